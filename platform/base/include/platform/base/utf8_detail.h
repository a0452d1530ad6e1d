#pragma once
// Internal to the UTF-8 codec, the library's converters and the codec's
// tests: the portable reference forms of platform::DecodeUtf8 / EncodeUtf8
// (no vector instructions), which the fast forms must match unit for unit and
// byte for byte on every input, and the counting passes of the fast forms.
// Same contracts as DecodeUtf8/EncodeUtf8 in codepage.h; a null `out` only
// counts.
#include <cstddef>

#include "platform/base/api.h"

namespace platform::detail {

PLATFORM_API size_t DecodeUtf8Portable(const char* s, size_t n, char16_t* out);
PLATFORM_API size_t EncodeUtf8Portable(const char16_t* s, size_t n, char* out);
PLATFORM_API size_t DecodeUtf8Count(const char* s, size_t n);
PLATFORM_API size_t EncodeUtf8Count(const char16_t* s, size_t n);

}  // namespace platform::detail
