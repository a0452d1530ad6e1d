#include "ado_crypted_file.h"

#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "../util/aes_ecb.h"
#include "crypted_file_keys.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/kits/zip.h"
#include "str_base64.h"

namespace korvath::ado {

namespace {

constexpr char16_t kItemName[] = u"kvorn.data.dat";

struct FreeDeleter {
  void operator()(void* p) const { free(p); }
};
using HeapBytes = std::unique_ptr<char, FreeDeleter>;

// Wipes a secret's copy on every way out.
struct Wiped {
  std::string bytes;
  ~Wiped() {
    volatile char* p = bytes.data();
    for (size_t i = 0; i < bytes.size(); ++i) p[i] = 0;
  }
};

bool DecodeBase64(const char* text, size_t size, HeapBytes* out, int* count) {
  const std::string clean = korvath::crypt::Base64Text(text, size);
  if (clean.empty() || clean.size() > static_cast<size_t>(INT_MAX)) return false;
  char* bytes = nullptr;
  if (!base64_decode_alloc(clean.data(), static_cast<int>(clean.size()), &bytes, count) || !bytes) {
    free(bytes);
    return false;
  }
  out->reset(bytes);
  return true;
}

}  // namespace

int SplitCryptedConnectionText(const char* text, size_t size, CryptedConnection* out) {
  out->connection.clear();
  const size_t n = strnlen(text, size);
  const std::string whole(text, n);
  std::string connection = whole;
  int type = 1;
  const size_t lf = whole.find('\n');
  if (lf != std::string::npos) {
    const std::string first = whole.substr(0, lf);
    const long number = strtol(first.c_str(), nullptr, 10);
    if (number == 1 || number == 2 || number == 3 || number == 5) {
      type = static_cast<int>(number);
      connection = whole.substr(lf + 1);
    } else {
      connection = first;
    }
  }
  out->dbmsType = type;
  if (connection.empty()) return kCryptedFileBad;
  std::u16string wide = platform::AnsiToWide(connection);
  // A longer string does not fit the connection's buffer; cutting it would connect elsewhere.
  if (wide.empty() || wide.size() > kCryptedFileMaxConnection) return kCryptedFileBad;
  out->connection = std::move(wide);
  return kCryptedFileOk;
}

int ReadCryptedConnectionArchive(const void* zipBytes, size_t size, const char* keyText, CryptedConnection* out) {
  if (!zipBytes || size == 0 || size > UINT_MAX) return kCryptedFileNoArchive;
  char password[GFX_CRYPTED_KEY_MAX + 1];
  GfxGetCryptedFileKey(GFX_CRYPTED_ZIP_PASSWORD, password);
  HZIP zip = ZipOpenBuffer(zipBytes, static_cast<unsigned>(size), password);
  memset(password, 0, sizeof password);
  if (!zip) return kCryptedFileNoArchive;
  struct Closer {
    HZIP zip;
    ~Closer() { UnzipClose(zip); }
  } closer{zip};

  ZIPENTRY entry{};
  if (ZipGetItem(zip, -1, &entry) != ZR_OK || entry.index < 1) return kCryptedFileBad;
  const int count = entry.index;
  int found = -1;
  for (int i = 0; i < count && found < 0; ++i) {
    ZIPENTRY e{};
    if (ZipGetItem(zip, i, &e) == ZR_OK && tcsicmp(e.name, kItemName) == 0) {
      found = i;
      entry = e;
    }
  }
  if (found < 0 || entry.unc_size < 1) return kCryptedFileBad;
  // Only the item's own bytes, and no more of them than are ever deciphered.
  const size_t itemSize = static_cast<size_t>(entry.unc_size);
  const size_t take = itemSize < kCryptedFileMaxDeciphered ? itemSize : kCryptedFileMaxDeciphered;
  Wiped item;
  item.bytes.assign(take + 1, '\0');
  const ZRESULT r = UnzipItemBuffer(zip, found, item.bytes.data(), static_cast<unsigned>(take));
  if (r == ZR_PASSWORD) return kCryptedFileNoArchive;  // the archive password does not fit
  if (r != ZR_OK && !(r == ZR_MORE && take < itemSize)) return kCryptedFileBad;

  char defaultKey[GFX_CRYPTED_KEY_MAX + 1];
  if (!keyText) {
    GfxGetCryptedFileKey(GFX_CRYPTED_DEFAULT_KEY, defaultKey);
    keyText = defaultKey;
  }
  const size_t blocks = take / 16;
  auto* p = reinterpret_cast<unsigned char*>(item.bytes.data());
  const bool deciphered = korvath::crypt::EcbRun(false, keyText, p, blocks, p);
  memset(defaultKey, 0, sizeof defaultKey);
  if (!deciphered) return kCryptedFileBad;
  memset(p + blocks * 16, 0, item.bytes.size() - blocks * 16);  // a partial block stays out

  HeapBytes decoded;
  int decodedCount = 0;
  if (!DecodeBase64(item.bytes.data(), strnlen(item.bytes.data(), blocks * 16), &decoded, &decodedCount)) {
    return kCryptedFileBad;
  }
  Wiped text;
  text.bytes.assign(decoded.get(), static_cast<size_t>(decodedCount));
  memset(decoded.get(), 0, static_cast<size_t>(decodedCount));
  return SplitCryptedConnectionText(text.bytes.data(), text.bytes.size(), out);
}

int ReadCryptedConnectionContent(const char* content, size_t size, const char* keyText, CryptedConnection* out) {
  HeapBytes zipBytes;
  int count = 0;
  if (!content || !DecodeBase64(content, size, &zipBytes, &count)) return kCryptedFileNotBase64;
  return ReadCryptedConnectionArchive(zipBytes.get(), static_cast<size_t>(count), keyText, out);
}

int ReadCryptedConnectionFile(const TCHAR* path, const char* keyText, CryptedConnection* out) {
  out->dbmsType = 0;
  out->connection.clear();
  if (!path || !*path) return kCryptedFileNoOpen;
  const std::string native = platform::ResolveExisting(platform::NativePath(path));
  struct stat st;
  if (stat(native.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return kCryptedFileNoOpen;
  FILE* f = fopen(native.c_str(), "rb");
  if (!f) return kCryptedFileNoOpen;
  struct FileCloser {
    FILE* f;
    ~FileCloser() { fclose(f); }
  } closer{f};
  if (fseek(f, 0, SEEK_END) != 0) return kCryptedFileNoRead;
  const long length = ftell(f);
  if (length < 1) return kCryptedFileEmpty;
  if (length > INT_MAX / 2 || fseek(f, 0, SEEK_SET) != 0) return kCryptedFileNoRead;
  std::string content(static_cast<size_t>(length) + 1, '\0');
  const size_t got = fread(content.data(), 1, static_cast<size_t>(length), f);
  if (got < 1) return kCryptedFileNoRead;
  return ReadCryptedConnectionContent(content.data(), got, keyText, out);
}

}  // namespace korvath::ado
