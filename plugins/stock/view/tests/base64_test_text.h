#pragma once
// Base64 texts as the web API's replies carry them, for the server tests.
// Header only.
#include <cstdlib>
#include <string>

#include "str_base64.h"

namespace talvoro_test {

inline std::string B64(const std::string& bytes) {
  char* out = nullptr;
  const int n = base64_encode_alloc(bytes.data(), static_cast<int>(bytes.size()), &out);
  std::string text = out && n > 0 ? std::string(out, static_cast<size_t>(n)) : std::string();
  std::free(out);
  return text;
}

inline std::string Unb64(const std::string& text) {
  char* out = nullptr;
  int count = 0;
  if (!base64_decode_alloc(text.c_str(), static_cast<int>(text.size()), &out, &count)) return {};
  std::string bytes(out, static_cast<size_t>(count));
  std::free(out);
  return bytes;
}

}  // namespace talvoro_test
