#pragma once
// AES-128 in ECB mode under a key text, as the enciphered file formats use it
// (internal to libBrennic.so). The key is the first 16 bytes of the key text
// with zero bytes after a shorter one. ECB shows equal plain blocks as equal
// cipher blocks: the formats keep casual readers out, nothing more.
#include <cstddef>
#include <cstring>
#include <string>

#include "aes_block.h"

namespace korvath::crypt {

inline void KeyFromText(const char* keyText, unsigned char key[16]) {
  memset(key, 0, 16);
  if (keyText) memcpy(key, keyText, strnlen(keyText, 16));
}

// Enciphers or deciphers `blocks` whole blocks; in and out may be the same buffer.
inline bool EcbRun(bool encipher, const char* keyText, const unsigned char* in, size_t blocks, unsigned char* out) {
  unsigned char key[16];
  KeyFromText(keyText, key);
  aes_context ctx;
  const bool ok = aes_set_key(&ctx, key, 128) == 0;
  memset(key, 0, sizeof key);
  if (!ok) return false;
  for (size_t b = 0; b < blocks; ++b) {
    if (encipher) {
      aes_encrypt(&ctx, in + 16 * b, out + 16 * b);
    } else {
      aes_decrypt(&ctx, in + 16 * b, out + 16 * b);
    }
  }
  memset(&ctx, 0, sizeof ctx);
  return true;
}

// The base64 text of a file without its line breaks and blanks (the base64
// tool wraps its lines; the formats' own writers write one line).
inline std::string Base64Text(const char* bytes, size_t n) {
  std::string text;
  text.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n' && c != ' ' && c != '\t') text += c;
  }
  return text;
}

}  // namespace korvath::crypt
