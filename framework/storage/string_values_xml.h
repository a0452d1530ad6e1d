#pragma once
// The reader of XML value files as a function of bytes to entries (not
// installed), so that it can be tested and fuzzed without files.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace kv_string_values {

// Key and value (UTF-16) of each entry in document order, keys not repeated.
using Entries = std::vector<std::pair<std::u16string, std::u16string>>;

// Work limits of the reader, in UTF-16 units.
constexpr size_t kMaxKey = 299;
constexpr size_t kMaxValue = 2999;
constexpr size_t kMaxLine = 99;
constexpr int kMaxDepth = 256;

// Reads the file's bytes (a UTF-8 mark skipped; UTF-8 when well-formed, else
// ANSI). The tag and attribute names are UTF-8; `lineTag` may be null. False
// when the text is not well-formed XML, declares a document type or nests
// deeper than kMaxDepth; `out` is then empty.
bool ParseStringValues(const char* bytes, size_t size, const char* root, const char* item, const char* attr,
                       const char* lineTag, Entries* out);

}  // namespace kv_string_values
