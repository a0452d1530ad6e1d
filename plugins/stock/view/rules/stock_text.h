#pragma once
// A narrow printf format whose texts are UTF-8, as a wide text: the form the
// stock view's log and trade-log texts are written in.
#include <string>

namespace talvoro {

std::u16string StockFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace talvoro
