// The enciphered-text format: AES-256-CBC/PKCS#7 through OpenSSL EVP, key
// from a base key and a time stamp, base64 transport form.
#include "text_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

#include "str_base64.h"
#include "str_encoding.h"

namespace {

// ------------------------------------------------------------ shared base keys

struct BaseKeySetting {
  const char* environment;  // variable read once, at first use
  const char* builtIn;      // the value all existing data was enciphered under
};

// Index = GFX_CIPHER_KEY_*.
constexpr BaseKeySetting kBaseKeys[] = {
    {"KORVATH_SETTINGS_CIPHER_KEY", "7B3D90A4F15C82E6D0"},
    {"KORVATH_CREDENTIAL_CIPHER_KEY", "#KwPrN528316&%*#mQ"},
};
constexpr int kBaseKeyCount = static_cast<int>(sizeof(kBaseKeys) / sizeof(kBaseKeys[0]));

// Holds the two sources that can replace a built-in key; an empty string means "not set". They are
// kept apart so that dropping an override brings the environment value back. The lock guards all
// the other members.
struct BaseKeyState {
  std::mutex lock;
  bool environmentRead = false;
  std::string environment[kBaseKeyCount];
  std::string overridden[kBaseKeyCount];
};

BaseKeyState& KeyState() {
  // A local static is built on first use, and C++ makes that thread-safe, so the functions also
  // work when called during static initialisation elsewhere.
  static BaseKeyState state;
  return state;
}

// Caller holds the lock.
void ReadEnvironmentOnce(BaseKeyState& s) {
  if (s.environmentRead) return;
  // Set before the loop, so variables that are missing now are not looked up again, and later
  // changes to the environment have no effect.
  s.environmentRead = true;
  for (int i = 0; i < kBaseKeyCount; ++i) {
    const char* v = getenv(kBaseKeys[i].environment);
    // A value that is too long is ignored, not cut, so the built-in key stays in force.
    if (v && *v && strlen(v) <= GFX_CIPHER_BASE_KEY_MAX) s.environment[i] = v;
  }
}

// ------------------------------------------------------------ key and IV

constexpr int kKeyTextSize = 65;  // base key (at most 50) + 14 stamp digits + NUL
// AES-256 needs a 32-byte key; the CBC start vector is one 16-byte block.
constexpr int kKeySize = 32;
constexpr int kIvSize = 16;
constexpr int kBlock = 16;

// The destructor wipes key and IV on every way out of the engine functions, early returns
// included. OPENSSL_cleanse is used because a compiler may drop a plain memset on memory that is
// about to go away.
struct KeyMaterial {
  unsigned char key[kKeySize];
  unsigned char iv[kIvSize];
  ~KeyMaterial() {
    OPENSSL_cleanse(key, sizeof(key));
    OPENSSL_cleanse(iv, sizeof(iv));
  }
};

// The six stamp values are the record's first six 16-bit fields in storage order.
void StampValues(const SYSTEMTIME* stamp, unsigned v[6]) {
  if (!stamp) {
    for (int i = 0; i < 6; ++i) v[i] = 0;
    return;
  }
  v[0] = stamp->wYear;
  v[1] = stamp->wMonth;
  // The third value is the weekday field and wSecond is not read. StampRecord therefore puts day,
  // hour, minute and second one field early, so that the six values come out as year to second. A
  // calendar record handed straight to the engine contributes its weekday instead.
  v[2] = stamp->wDayOfWeek;
  v[3] = stamp->wDay;
  v[4] = stamp->wHour;
  v[5] = stamp->wMinute;
}

// Note the order iv15 before iv14: all four are BYTE, so a swapped pair would compile and silently
// give another IV.
void BuildKeyMaterial(const char* baseKey, BYTE iv0, BYTE iv1, BYTE iv15, BYTE iv14, const SYSTEMTIME* stamp,
                      KeyMaterial& km) {
  unsigned v[6];
  StampValues(stamp, v);
  // The key text is cut at 64 characters; only its first 32 bytes are the key,
  // and a shorter text leaves zero bytes at the end of the key.
  char keyText[kKeyTextSize] = {};
  // Year 2024, month 3, day 5, 14:30:09 gives "07e803050e1e09". After a base key of 18 characters,
  // such as the built-in ones, that makes exactly 32 bytes. Changing a width or the order would
  // make existing texts undecipherable.
  snprintf(keyText, sizeof(keyText), "%s%04x%02x%02x%02x%02x%02x", baseKey, v[0], v[1], v[2], v[3], v[4], v[5]);
  memcpy(km.key, keyText, kKeySize);
  OPENSSL_cleanse(keyText, sizeof(keyText));
  // Bytes 2 to 13 of the IV stay zero.
  memset(km.iv, 0, sizeof(km.iv));
  km.iv[0] = iv0;
  km.iv[1] = iv1;
  km.iv[14] = iv14;
  km.iv[15] = iv15;
}

// The explicit stamp stored in a record's first six fields, in argument order.
SYSTEMTIME StampRecord(WORD year, WORD month, WORD day, WORD hour, WORD minute, WORD second) {
  SYSTEMTIME st{};
  st.wYear = year;
  st.wMonth = month;
  st.wDayOfWeek = day;
  st.wDay = hour;
  st.wHour = minute;
  st.wMinute = second;
  return st;
}

// Month 12 and day 31 give 43. The mask matters only beyond calendar values: 250 + 10 = 260
// becomes 4.
BYTE Iv14(WORD month, WORD day, BOOL flag) { return flag ? static_cast<BYTE>((month + day) & 0xFF) : 0; }

// Runs the cipher in one direction. Returns the bytes written, or -1 when the
// context cannot be made, set up or run; `finalFailed` tells a failed last
// step (on deciphering: the padding does not check out) from the others.
int RunCipher(bool encrypt, const unsigned char* in, int count, const unsigned char* key, const unsigned char* iv,
              unsigned char* out, bool* finalFailed) {
  // Cleared before the argument check, so a refused call is never mistaken for a failed last step.
  if (finalFailed) *finalFailed = false;
  if (!key || !iv || !out || count < 0 || (count > 0 && !in)) return -1;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  if (!ctx) return -1;
  int total = -1;
  int len = 0;
  int ok = encrypt ? EVP_EncryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv)
                   : EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key, iv);
  if (ok == 1) {
    // The update step handles whole blocks and, when deciphering, holds the last one back, since
    // it carries the padding; the final step deals with what remains. Enciphering 20 bytes writes
    // 16 here and 16 in the final step, 32 in total.
    ok = encrypt ? EVP_EncryptUpdate(ctx, out, &len, in, count) : EVP_DecryptUpdate(ctx, out, &len, in, count);
  }
  if (ok == 1) {
    int tail = 0;
    ok = encrypt ? EVP_EncryptFinal_ex(ctx, out + len, &tail) : EVP_DecryptFinal_ex(ctx, out + len, &tail);
    if (ok == 1) {
      total = len + tail;
    } else if (finalFailed) {
      *finalFailed = true;
    }
  }
  // All paths after the context is made end here, so it is freed on failure too.
  EVP_CIPHER_CTX_free(ctx);
  return total;
}

void SetLen(int* p, int v) {
  if (p) *p = v;
}

// n must cover all the bytes that held secret text, because free does not erase them.
void FreeSecret(void* p, size_t n) {
  if (!p) return;
  OPENSSL_cleanse(p, n);
  free(p);
}

// Returns a heap copy that the caller frees, or null when the text is null, empty or converts to
// nothing; the wide functions then stop before any cipher work.
char* WideToAnsiHeap(const TCHAR* text) {
  if (!text || !*text) return nullptr;
  int n = 0;
  char* a = StrWideChar2MultiByteChar(text, &n, 0);
  if (a && !*a) {
    free(a);
    return nullptr;
  }
  return a;
}

}  // namespace

// ------------------------------------------------------------ settings

int GfxSetCipherBaseKey(int which, const char* baseKey) {
  if (which < 0 || which >= kBaseKeyCount) return 0;
  if (baseKey && strlen(baseKey) > GFX_CIPHER_BASE_KEY_MAX) return 0;
  BaseKeyState& s = KeyState();
  std::lock_guard<std::mutex> guard(s.lock);
  // Null and "" both drop the override, so the environment value or the built-in key applies
  // again. A refused call returns earlier and leaves the previous override in place.
  s.overridden[which] = baseKey ? baseKey : "";
  return 1;
}

// out needs room for GFX_CIPHER_BASE_KEY_MAX characters and the terminator. The override wins over
// the environment, which wins over the built-in key. An unknown index gives an empty text and 0.
int GfxGetCipherBaseKey(int which, char* out) {
  if (!out) return 0;
  out[0] = 0;
  if (which < 0 || which >= kBaseKeyCount) return 0;
  BaseKeyState& s = KeyState();
  std::lock_guard<std::mutex> guard(s.lock);
  ReadEnvironmentOnce(s);
  const std::string* v = &s.overridden[which];
  if (v->empty()) v = &s.environment[which];
  const char* text = v->empty() ? kBaseKeys[which].builtIn : v->c_str();
  size_t n = strlen(text);
  // Copied while the lock is held, because text may point into a shared string that a concurrent
  // GfxSetCipherBaseKey would replace.
  memcpy(out, text, n + 1);
  return static_cast<int>(n);
}

// ------------------------------------------------------------ raw cipher

int GfxEncryptByAES256(const unsigned char* bytes, int count, const unsigned char* key, const unsigned char* iv,
                       unsigned char* out) {
  // out needs the padded size plus one byte for the zero. Padding is added even to full blocks: 16
  // bytes become 32, so 33 are needed. The cipher bytes may contain zeros themselves, so callers
  // must go by the returned count.
  int n = RunCipher(true, bytes, count, key, iv, out, nullptr);
  if (n < 0) {
    if (out) out[0] = 0;
    return 0;
  }
  out[n] = 0;
  return n;
}

int GfxDecryptByAES256(const unsigned char* bytes, int count, const unsigned char* key, const unsigned char* iv,
                       unsigned char* out) {
  bool badPadding = false;
  // out must hold count + 1 bytes, since a failure wipes that many. A failed last step returns -1,
  // other failures 0; a text that consisted of padding alone also returns 0.
  int n = RunCipher(false, bytes, count, key, iv, out, &badPadding);
  if (n < 0) {
    // Whatever the update step wrote is not a plain text: wipe it.
    if (out) OPENSSL_cleanse(out, static_cast<size_t>(count > 0 ? count : 0) + 1);
    return badPadding ? -1 : 0;
  }
  out[n] = 0;
  return n;
}

// ------------------------------------------------------------ engine

char* _Aes256EncryptByOpenSSL(const char* baseKey, BYTE iv0, BYTE iv1, BYTE iv15, BYTE iv14, const SYSTEMTIME* stamp,
                              const char* plain, unsigned char** cipherBytes, int* cipherCount, int* base64Len) {
  // The outputs are reset before any check, so each failing return leaves a null pointer and zero
  // lengths.
  if (cipherBytes) *cipherBytes = nullptr;
  SetLen(cipherCount, 0);
  SetLen(base64Len, 0);
  if (!baseKey || !*baseKey || !plain || !*plain) return nullptr;
  size_t n = strlen(plain);
  // Keeps the length and the padding added to it within the int that the cipher calls take.
  if (n > static_cast<size_t>(INT_MAX - 2 * kBlock)) return nullptr;
  KeyMaterial km;
  BuildKeyMaterial(baseKey, iv0, iv1, iv15, iv14, stamp, km);
  // PKCS#7 adds 1 to 16 bytes and the closing zero takes one more: 32 bytes of text become 48 and
  // need 49.
  const size_t room = n + 17;
  auto* cipher = static_cast<unsigned char*>(calloc(room, 1));
  if (!cipher) return nullptr;
  int count = RunCipher(true, reinterpret_cast<const unsigned char*>(plain), static_cast<int>(n), km.key, km.iv,
                        cipher, nullptr);
  if (count <= 0) {
    free(cipher);
    return nullptr;
  }
  cipher[count] = 0;
  char* text = nullptr;
  int textLen = base64_encode_alloc(cipher, count, &text);
  if (!text) {
    free(cipher);
    return nullptr;
  }
  // With cipherBytes given, the buffer passes to the caller, who must free it; otherwise it ends
  // here. The returned base64 text belongs to the caller in both cases.
  if (cipherBytes) {
    *cipherBytes = cipher;
  } else {
    free(cipher);
  }
  SetLen(cipherCount, count);
  SetLen(base64Len, textLen);
  return text;
}

char* _Aes256DecryptByOpenSSL(const char* baseKey, BYTE iv0, BYTE iv1, BYTE iv15, BYTE iv14, const SYSTEMTIME* stamp,
                              const char* base64, int* plainLen) {
  SetLen(plainLen, 0);
  if (!baseKey || !*baseKey || !base64 || !*base64) return nullptr;
  KeyMaterial km;
  BuildKeyMaterial(baseKey, iv0, iv1, iv15, iv14, stamp, km);
  char* decoded = nullptr;
  int count = 0;
  if (!base64_decode_alloc2(base64, &decoded, &count) || !decoded || count < 1) {
    // The decoder can have produced a buffer even when its result is refused; free accepts null
    // when it has not.
    free(decoded);
    return nullptr;
  }
  const size_t room = static_cast<size_t>(count) + 1;
  auto* plain = static_cast<unsigned char*>(calloc(room, 1));
  if (!plain) {
    free(decoded);
    return nullptr;
  }
  int n = RunCipher(false, reinterpret_cast<const unsigned char*>(decoded), count, km.key, km.iv, plain, nullptr);
  free(decoded);
  // A plain text of this format never holds a zero byte: a deciphered zero is
  // as sure a sign of a wrong key, stamp or IV as a padding that fails.
  if (n < 0 || memchr(plain, 0, static_cast<size_t>(n)) != nullptr) {
    // Wipes the whole buffer, because a failed run may already have written part of a text into
    // it.
    FreeSecret(plain, room);
    return nullptr;
  }
  plain[n] = 0;
  SetLen(plainLen, n);
  return reinterpret_cast<char*>(plain);
}

// ------------------------------------------------------------ explicit stamps

char* GfxCipherEncrypt2A(const char* plain, const char* baseKey, int* outLen, WORD year, WORD month, WORD day,
                         WORD hour, WORD minute, WORD second, BYTE iv0, BYTE iv1, BYTE iv15, BOOL ivFlag) {
  SetLen(outLen, 0);
  if (!baseKey || !*baseKey || !plain || !*plain) return nullptr;
  SYSTEMTIME st = StampRecord(year, month, day, hour, minute, second);
  return _Aes256EncryptByOpenSSL(baseKey, iv0, iv1, iv15, Iv14(month, day, ivFlag), &st, plain, nullptr, nullptr,
                                 outLen);
}

char* GfxCipherEncrypt2W(const TCHAR* plain, const char* baseKey, int* outLen, WORD year, WORD month, WORD day,
                         WORD hour, WORD minute, WORD second, BYTE iv0, BYTE iv1, BYTE iv15, BOOL ivFlag) {
  SetLen(outLen, 0);
  if (!baseKey || !*baseKey) return nullptr;
  char* ansi = WideToAnsiHeap(plain);
  if (!ansi) return nullptr;
  char* r = GfxCipherEncrypt2A(ansi, baseKey, outLen, year, month, day, hour, minute, second, iv0, iv1, iv15, ivFlag);
  // The converted copy is the plain text, so it is wiped before it is freed. The deciphering
  // counterpart holds only base64 and uses a plain free.
  FreeSecret(ansi, strlen(ansi));
  return r;
}

char* GfxCipherDecrypt2A(const char* base64, const char* baseKey, int* outLen, WORD year, WORD month, WORD day,
                         WORD hour, WORD minute, WORD second, BYTE iv0, BYTE iv1, BYTE iv15, BOOL ivFlag) {
  SetLen(outLen, 0);
  if (!baseKey || !*baseKey) return nullptr;
  SYSTEMTIME st = StampRecord(year, month, day, hour, minute, second);
  return _Aes256DecryptByOpenSSL(baseKey, iv0, iv1, iv15, Iv14(month, day, ivFlag), &st, base64, outLen);
}

char* GfxCipherDecrypt2W(const TCHAR* base64, const char* baseKey, int* outLen, WORD year, WORD month, WORD day,
                         WORD hour, WORD minute, WORD second, BYTE iv0, BYTE iv1, BYTE iv15, BOOL ivFlag) {
  SetLen(outLen, 0);
  if (!baseKey || !*baseKey) return nullptr;
  char* ansi = WideToAnsiHeap(base64);
  if (!ansi) return nullptr;
  char* r = GfxCipherDecrypt2A(ansi, baseKey, outLen, year, month, day, hour, minute, second, iv0, iv1, iv15, ivFlag);
  free(ansi);
  return r;
}

// ------------------------------------------------------------ record stamps

char* GfxCipherEncryptA(const char* plain, const char* baseKey, int* outLen, const SYSTEMTIME* stamp, BYTE iv0,
                        BYTE iv1, BYTE iv15, BOOL ivFlag) {
  // A null stamp counts as all zeros. The fields are handed on by name, so wDay is used as the day
  // and the weekday of the record plays no part.
  SYSTEMTIME st = stamp ? *stamp : SYSTEMTIME{};
  return GfxCipherEncrypt2A(plain, baseKey, outLen, st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                            iv0, iv1, iv15, ivFlag);
}

char* GfxCipherEncryptW(const TCHAR* plain, const char* baseKey, int* outLen, const SYSTEMTIME* stamp, BYTE iv0,
                        BYTE iv1, BYTE iv15, BOOL ivFlag) {
  SYSTEMTIME st = stamp ? *stamp : SYSTEMTIME{};
  return GfxCipherEncrypt2W(plain, baseKey, outLen, st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                            iv0, iv1, iv15, ivFlag);
}

char* GfxCipherDecryptA(const char* base64, const char* baseKey, int* outLen, const SYSTEMTIME* stamp, BYTE iv0,
                        BYTE iv1, BYTE iv15, BOOL ivFlag) {
  SYSTEMTIME st = stamp ? *stamp : SYSTEMTIME{};
  return GfxCipherDecrypt2A(base64, baseKey, outLen, st.wYear, st.wMonth, st.wDay, 0, 0, 0, iv0, iv1, iv15, ivFlag);
}

char* GfxCipherDecryptW(const TCHAR* base64, const char* baseKey, int* outLen, const SYSTEMTIME* stamp, BYTE iv0,
                        BYTE iv1, BYTE iv15, BOOL ivFlag) {
  SYSTEMTIME st = stamp ? *stamp : SYSTEMTIME{};
  return GfxCipherDecrypt2W(base64, baseKey, outLen, st.wYear, st.wMonth, st.wDay, 0, 0, 0, iv0, iv1, iv15, ivFlag);
}
