#pragma once
// The query of a URL as the browser window's host reads it: the text after
// the first '?' split at '&' into pairs, each pair at its first '=' into a
// name and a value. In values '+' is a space and '%' with two characters
// behind it the character of that hexadecimal code (0-9, A-F, a-f; any other
// character counts as 0, and a code of 0 gives '%'); a '%' with fewer than two
// characters behind it stays. Names are kept as they stand. Window-free.
#include <string>
#include <string_view>
#include <vector>

struct WebformQueryPair {
  std::u16string name;
  std::u16string value;
};

// Decodes one value.
std::u16string WebformDecodeQueryValue(std::u16string_view value);
// The pairs of the URL's query in their order (none without a '?'; pairs without a
// name are left out).
std::vector<WebformQueryPair> WebformParseQuery(std::u16string_view url);
// The value of the first pair whose name equals `name` exactly; null when none.
const std::u16string* WebformFindQueryValue(const std::vector<WebformQueryPair>& pairs, std::u16string_view name);
