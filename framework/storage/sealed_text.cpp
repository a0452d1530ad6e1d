// Sealed texts: AES-256-GCM under a per-user key file.
#include "sealed_text.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "str_base64.h"

namespace {

constexpr size_t kKeySize = 32;
constexpr size_t kNonceSize = 12;
constexpr size_t kTagSize = 16;

std::mutex& KeyMutex() {
  static std::mutex m;
  return m;
}
std::string& KeyFileOverride() {
  static std::string path;
  return path;
}

std::string KeyFilePath() {
  if (!KeyFileOverride().empty()) return KeyFileOverride();
  if (const char* env = std::getenv("KORVATH_SEAL_KEY_FILE"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return std::string(xdg) + "/korvath/seal.key";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.config/korvath/seal.key";
  return std::string();
}

// Makes the missing folders of `path` (mode 0700 for the ones made here).
bool MakeParents(const std::string& path) {
  for (size_t at = path.find('/', 1); at != std::string::npos; at = path.find('/', at + 1)) {
    const std::string dir = path.substr(0, at);
    if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool ReadKey(const std::string& path, unsigned char* key) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st {};
  // A key others could read (or replace) is not trusted.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
            (st.st_mode & 077) == 0 && st.st_size == static_cast<off_t>(kKeySize);
  ok = ok && ::read(fd, key, kKeySize) == static_cast<ssize_t>(kKeySize);
  ::close(fd);
  return ok;
}

// The key of the file, made (32 random bytes, mode 0600) when there is none.
bool LoadKey(unsigned char* key, bool create) {
  const std::string path = KeyFilePath();
  if (path.empty()) return false;
  std::lock_guard<std::mutex> lock(KeyMutex());
  if (ReadKey(path, key)) return true;
  if (!create || ::access(path.c_str(), F_OK) == 0) return false;
  if (!MakeParents(path)) return false;
  unsigned char fresh[kKeySize];
  if (RAND_bytes(fresh, sizeof fresh) != 1) return false;
  const std::string temp = path + ".new";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0 && ::write(fd, fresh, sizeof fresh) == static_cast<ssize_t>(sizeof fresh) &&
            ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  // link() keeps a key another process made first.
  ok = ok && ::link(temp.c_str(), path.c_str()) == 0;
  ::unlink(temp.c_str());
  OPENSSL_cleanse(fresh, sizeof fresh);
  return ok && ReadKey(path, key);
}

}  // namespace

void GfxSetSealKeyFile(LPCTSTR path) {
  std::lock_guard<std::mutex> lock(KeyMutex());
  KeyFileOverride() = path && *path ? platform::WideToUtf8(path) : std::string();
}

std::u16string GfxGetSealKeyFile() {
  std::lock_guard<std::mutex> lock(KeyMutex());
  return platform::Utf8ToWide(KeyFilePath());
}

BOOL GfxIsSealedText(LPCTSTR text) {
  if (!text) return FALSE;
  const std::u16string_view prefix = GFX_SEALED_TEXT_PREFIX;
  return std::u16string_view(text).substr(0, prefix.size()) == prefix ? TRUE : FALSE;
}

BOOL GfxSealText(LPCTSTR plain, std::u16string* sealed) {
  if (!sealed) return FALSE;
  sealed->clear();
  if (!plain || !*plain) return TRUE;
  unsigned char key[kKeySize];
  if (!LoadKey(key, true)) return FALSE;
  std::string utf8 = platform::WideToUtf8(plain);
  std::vector<unsigned char> out(kNonceSize + utf8.size() + kTagSize);
  bool ok = RAND_bytes(out.data(), kNonceSize) == 1;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  int len = 0, total = 0;
  ok = ok && ctx && EVP_EncryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
       EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
       EVP_EncryptInit_ex(ctx, nullptr, nullptr, key, out.data()) == 1 &&
       EVP_EncryptUpdate(ctx, out.data() + kNonceSize, &len, reinterpret_cast<const unsigned char*>(utf8.data()),
                         static_cast<int>(utf8.size())) == 1;
  total = len;
  ok = ok && EVP_EncryptFinal_ex(ctx, out.data() + kNonceSize + total, &len) == 1;
  total += len;
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, kTagSize, out.data() + kNonceSize + total) == 1;
  EVP_CIPHER_CTX_free(ctx);
  OPENSSL_cleanse(key, sizeof key);
  OPENSSL_cleanse(utf8.data(), utf8.size());
  if (!ok) return FALSE;
  char* text = nullptr;
  base64_encode_alloc(out.data(), static_cast<int>(out.size()), &text);
  if (!text) return FALSE;
  *sealed = GFX_SEALED_TEXT_PREFIX + platform::Utf8ToWide(text);
  std::free(text);
  return TRUE;
}

BOOL GfxOpenSealedText(LPCTSTR text, std::u16string* plain) {
  if (!plain) return FALSE;
  plain->clear();
  if (!text) return TRUE;
  if (!GfxIsSealedText(text)) {
    *plain = text;  // a value stored before sealing
    return TRUE;
  }
  const std::string b64 = platform::WideToUtf8(std::u16string_view(text).substr(std::size(GFX_SEALED_TEXT_PREFIX) - 1));
  char* bytes = nullptr;
  int count = 0;
  if (!base64_decode_alloc(b64.c_str(), static_cast<int>(b64.size()), &bytes, &count) || !bytes) return FALSE;
  const auto* in = reinterpret_cast<const unsigned char*>(bytes);
  bool ok = count >= static_cast<int>(kNonceSize + kTagSize);
  unsigned char key[kKeySize];
  ok = ok && LoadKey(key, false);
  const int cipherLen = ok ? count - static_cast<int>(kNonceSize + kTagSize) : 0;
  std::vector<unsigned char> out(static_cast<size_t>(cipherLen) + 1);
  EVP_CIPHER_CTX* ctx = ok ? EVP_CIPHER_CTX_new() : nullptr;
  int len = 0, total = 0;
  ok = ok && ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
       EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) == 1 &&
       EVP_DecryptInit_ex(ctx, nullptr, nullptr, key, in) == 1 &&
       EVP_DecryptUpdate(ctx, out.data(), &len, in + kNonceSize, cipherLen) == 1;
  total = len;
  ok = ok && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_SET_TAG, kTagSize,
                                 const_cast<unsigned char*>(in + kNonceSize + cipherLen)) == 1 &&
       EVP_DecryptFinal_ex(ctx, out.data() + total, &len) == 1;
  total += len;
  if (ctx) EVP_CIPHER_CTX_free(ctx);
  OPENSSL_cleanse(key, sizeof key);
  std::free(bytes);
  if (ok) *plain = platform::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(out.data()), total));
  OPENSSL_cleanse(out.data(), out.size());
  return ok ? TRUE : FALSE;
}
