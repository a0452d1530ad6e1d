#include "stock_text.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "platform/base/codepage.h"

namespace talvoro {

std::u16string StockFormat(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::vector<char> buffer(n > 0 ? static_cast<size_t>(n) + 1 : 1, '\0');
  if (n > 0) std::vsnprintf(buffer.data(), buffer.size(), format, args);
  va_end(args);
  return platform::Utf8ToWide(buffer.data());
}

}  // namespace talvoro
