#pragma once
// The stock page of a detail row's "정보" button: the view's stock-page
// template with its one placeholder replaced by the escaped code.
#include <string>

namespace talvoro {

// Room of the page address (characters).
inline constexpr size_t kStockPageAddressChars = 199;

// The address for `code`: the template's first "%s" (also "%hs", "%ls",
// "%S") becomes the percent-escaped UTF-8 code, "%%" becomes '%', nothing
// else is read as a field. Empty when the result is not an http or https
// address or does not fit the room.
std::string StockPageAddress(const std::u16string& templ, const std::u16string& code);

}  // namespace talvoro
