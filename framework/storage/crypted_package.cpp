#include "crypted_package.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "../util/aes_ecb.h"
#include "crypted_file_keys.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "str_base64.h"

namespace {

void SetError(int* error, int code) {
  if (error) *error = code;
}

// A new zero-terminated copy of `n` bytes.
char* HeapCopy(const void* bytes, size_t n) {
  auto* p = static_cast<char*>(malloc(n + 1));
  if (!p) return nullptr;
  if (n) memcpy(p, bytes, n);
  p[n] = 0;
  return p;
}

// The item bytes padded with zero bytes to whole blocks and enciphered.
bool Encipher(const std::string& plain, const char* keyText, std::string* out) {
  const size_t blocks = (plain.size() + 15) / 16;
  out->assign(blocks * 16, '\0');
  memcpy(out->data(), plain.data(), plain.size());
  auto* p = reinterpret_cast<unsigned char*>(out->data());
  return korvath::crypt::EcbRun(true, keyText, p, blocks, p);
}

bool ReadWholeFile(const std::string& native, std::string* bytes, int* code) {
  FILE* f = fopen(native.c_str(), "rb");
  if (!f) {
    *code = CRYPTED_PACKAGE_FILE_OPEN;
    return false;
  }
  bytes->clear();
  char buf[65536];
  size_t n;
  bool failed = false;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) {
    bytes->append(buf, n);
    if (bytes->size() > static_cast<size_t>(INT_MAX) / 2) {
      failed = true;
      break;
    }
  }
  const bool readError = ferror(f) != 0;
  fclose(f);
  if (bytes->empty()) {
    *code = readError ? CRYPTED_PACKAGE_FILE_READ : CRYPTED_PACKAGE_FILE_EMPTY;
    return false;
  }
  if (failed || readError) {
    *code = CRYPTED_PACKAGE_FILE_READ;
    return false;
  }
  return true;
}

// The zip bytes of an archive with the one item, made in a private temporary folder.
bool BuildArchive(const TCHAR* itemName, const char* zipPassword, const std::string& item, int zipOption,
                  std::string* zipBytes) {
  const char* tmp = getenv("TMPDIR");
  std::string folder = std::string((tmp && *tmp) ? tmp : "/tmp") + "/kvpkg-XXXXXX";
  if (!mkdtemp(folder.data())) return false;
  const std::string path = folder + "/package.zip";
  bool ok = false;
  HZIP zip = ZipCreate(platform::Utf8ToWide(path).c_str(), zipPassword);
  if (zip) {
    const bool added =
        ZipAddBuffer(zip, itemName, item.data(), static_cast<unsigned>(item.size()), zipOption ? 1 : 0) == ZR_OK;
    ok = ZipClose(zip) == ZR_OK && added;
  }
  int code = 0;
  ok = ok && ReadWholeFile(path, zipBytes, &code);
  unlink(path.c_str());
  rmdir(folder.c_str());
  return ok;
}

}  // namespace

int GfxWriteCryptedPackage(const char* payload, const TCHAR* itemName, const char* zipPassword, const char* keyText,
                           char** packageBytes, int* packageCount, int flags, int zipOption, const TCHAR* packagePath,
                           BOOL writeFile, int* error) {
  if (packageBytes) *packageBytes = nullptr;
  if (packageCount) *packageCount = 0;
  if (!payload || !*payload || !zipPassword || !*zipPassword || !keyText || !*keyText || !itemName || !*itemName) {
    SetError(error, CRYPTED_PACKAGE_ARGS);
    return 0;
  }
  const size_t payloadLength = strlen(payload);
  if (payloadLength > static_cast<size_t>(INT_MAX) / 2) {
    SetError(error, CRYPTED_PACKAGE_ENCODE);
    return 0;
  }
  std::string plainItem;
  if (flags & CRYPTED_PACKAGE_BASE64_ITEM) {
    char* text = nullptr;
    const int n = base64_encode_alloc(payload, static_cast<int>(payloadLength), &text);
    if (!text || n <= 0) {
      free(text);
      SetError(error, CRYPTED_PACKAGE_ENCODE);
      return 0;
    }
    plainItem.assign(text, static_cast<size_t>(n));
    free(text);
  } else {
    plainItem.assign(payload, payloadLength);
  }
  std::string item = plainItem;
  const bool enciphered = (flags & CRYPTED_PACKAGE_ENCIPHERED) != 0;
  if (enciphered && !Encipher(plainItem, keyText, &item)) {
    SetError(error, CRYPTED_PACKAGE_ENCIPHER);
    return 0;
  }
  if (writeFile && (!packagePath || !*packagePath)) {
    SetError(error, CRYPTED_PACKAGE_WRITE);
    return 0;
  }

  std::string package;
  if (!writeFile || (flags & CRYPTED_PACKAGE_BASE64)) {
    if (!BuildArchive(itemName, zipPassword, item, zipOption, &package)) {
      SetError(error, CRYPTED_PACKAGE_WRITE);
      return 0;
    }
    if (flags & CRYPTED_PACKAGE_BASE64) {
      char* text = nullptr;
      const int n = base64_encode_alloc(package.data(), static_cast<int>(package.size()), &text);
      if (!text || n <= 0) {
        free(text);
        SetError(error, CRYPTED_PACKAGE_WRITE);
        return 0;
      }
      package.assign(text, static_cast<size_t>(n));
      free(text);
    }
    if (writeFile && !platform::WriteFileAtomically(platform::NativePath(packagePath), package.data(), package.size())) {
      SetError(error, CRYPTED_PACKAGE_WRITE);
      return 0;
    }
  } else {
    HZIP zip = ZipCreate(packagePath, zipPassword);
    if (!zip) {
      SetError(error, CRYPTED_PACKAGE_WRITE);
      return 0;
    }
    if (ZipAddBuffer(zip, itemName, item.data(), static_cast<unsigned>(item.size()), zipOption ? 1 : 0) != ZR_OK) {
      ZipClose(zip);  // nothing added: the close writes no archive
      SetError(error, CRYPTED_PACKAGE_WRITE);
      return 0;
    }
    if (ZipClose(zip) != ZR_OK) {
      SetError(error, CRYPTED_PACKAGE_WRITE);
      return 0;
    }
    if (packageBytes || packageCount) {
      int code = 0;
      if (!ReadWholeFile(platform::NativePath(packagePath), &package, &code)) {
        SetError(error, CRYPTED_PACKAGE_WRITE);
        return 0;
      }
    }
  }

  // Self-check: the enciphered item deciphers to the item's text.
  if (enciphered) {
    std::string back = item;
    auto* p = reinterpret_cast<unsigned char*>(back.data());
    if (!korvath::crypt::EcbRun(false, keyText, p, back.size() / 16, p) ||
        back.compare(0, plainItem.size(), plainItem) != 0 ||
        back.find_first_not_of('\0', plainItem.size()) != std::string::npos) {
      SetError(error, CRYPTED_PACKAGE_CHECK);
      return 0;
    }
  }
  if (packageBytes) {
    *packageBytes = HeapCopy(package.data(), package.size());
    if (!*packageBytes) {
      SetError(error, CRYPTED_PACKAGE_WRITE);
      return 0;
    }
  }
  if (packageCount) *packageCount = static_cast<int>(package.size());
  SetError(error, CRYPTED_PACKAGE_OK);
  return 1;
}

int GfxWriteCryptedPackageFile(const char* payload, const TCHAR* packagePath, const TCHAR* itemName,
                               const char* zipPassword, const char* keyText, int flags, int zipOption, int* error) {
  return GfxWriteCryptedPackage(payload, itemName, zipPassword, keyText, nullptr, nullptr, flags, zipOption,
                                packagePath, TRUE, error);
}

int GfxReadCryptedPackageCore(HZIP zip, const TCHAR* itemName, const char* keyText, char** payload, int* payloadLength,
                              int flags, int bufferSize, int* error) {
  if (payload) *payload = nullptr;
  if (payloadLength) *payloadLength = 0;
  if (!zip) {
    SetError(error, CRYPTED_PACKAGE_NO_ARCHIVE);
    return 0;
  }
  struct Closer {
    HZIP zip;
    ~Closer() { UnzipClose(zip); }
  } closer{zip};

  ZIPENTRY entry{};
  int count = 0;
  if (ZipGetItem(zip, -1, &entry) == ZR_OK) count = entry.index;
  int found = -1;
  for (int i = 0; itemName && *itemName && i < count; ++i) {
    ZIPENTRY e{};
    if (ZipGetItem(zip, i, &e) == ZR_OK && tcsicmp(e.name, itemName) == 0) {
      found = i;
      entry = e;
      break;
    }
  }
  if (found < 0) {
    SetError(error, CRYPTED_PACKAGE_NO_ITEM);
    return 0;
  }
  if (entry.unc_size < 0 || entry.unc_size > INT_MAX / 16) {
    SetError(error, CRYPTED_PACKAGE_NO_ARCHIVE);
    return 0;
  }
  const size_t itemSize = static_cast<size_t>(entry.unc_size);
  std::string item(itemSize + 1, '\0');
  if (itemSize > 0 && UnzipItemBuffer(zip, found, item.data(), static_cast<unsigned>(itemSize)) != ZR_OK) {
    SetError(error, CRYPTED_PACKAGE_NO_ARCHIVE);
    return 0;
  }
  size_t plainSize = itemSize;
  if (flags & CRYPTED_PACKAGE_ENCIPHERED) {
    // Only whole blocks of the item's own bytes, and no more than the buffer size.
    size_t limit = bufferSize < 1 ? itemSize * 10 : static_cast<size_t>(bufferSize);
    const size_t blocks = (limit < itemSize ? limit : itemSize) / 16;
    char defaultKey[GFX_CRYPTED_KEY_MAX + 1];
    if (!keyText) {
      GfxGetCryptedFileKey(GFX_CRYPTED_PACKAGE_KEY, defaultKey);
      keyText = defaultKey;
    }
    auto* p = reinterpret_cast<unsigned char*>(item.data());
    if (!korvath::crypt::EcbRun(false, keyText, p, blocks, p)) {
      SetError(error, CRYPTED_PACKAGE_NO_ARCHIVE);
      return 0;
    }
    memset(&item[blocks * 16], 0, item.size() - blocks * 16);
    if (keyText == defaultKey) memset(defaultKey, 0, sizeof defaultKey);
    plainSize = blocks * 16;
    if (!(flags & CRYPTED_PACKAGE_BASE64_ITEM)) plainSize = itemSize;  // the item's size, as handed out
  }
  if (flags & CRYPTED_PACKAGE_BASE64_ITEM) {
    char* out = nullptr;
    int n = 0;
    const std::string text = korvath::crypt::Base64Text(item.data(), strnlen(item.data(), plainSize));
    if (text.empty() || !base64_decode_alloc(text.data(), static_cast<int>(text.size()), &out, &n) || !out) {
      free(out);
      SetError(error, CRYPTED_PACKAGE_NOT_BASE64);
      return 0;
    }
    if (payload) {
      *payload = out;
    } else {
      free(out);
    }
    if (payloadLength) *payloadLength = n;
  } else {
    if (payload) {
      *payload = HeapCopy(item.data(), plainSize);
      if (!*payload) {
        SetError(error, CRYPTED_PACKAGE_NO_ARCHIVE);
        return 0;
      }
    }
    if (payloadLength) *payloadLength = static_cast<int>(plainSize);
  }
  SetError(error, CRYPTED_PACKAGE_OK);
  return 1;
}

int GfxReadCryptedPackageMemory(const void* packageBytes, int count, const TCHAR* itemName, const char* zipPassword,
                                const char* keyText, char** payload, int* payloadLength, int flags, int bufferSize,
                                int* error) {
  if (payload) *payload = nullptr;
  if (payloadLength) *payloadLength = 0;
  if (!packageBytes || count < 1) {
    SetError(error, CRYPTED_PACKAGE_NO_ARCHIVE);
    return 0;
  }
  HZIP zip = nullptr;
  if (flags & CRYPTED_PACKAGE_BASE64) {
    char* bytes = nullptr;
    int n = 0;
    const std::string text = korvath::crypt::Base64Text(static_cast<const char*>(packageBytes), static_cast<size_t>(count));
    if (text.empty() || !base64_decode_alloc(text.data(), static_cast<int>(text.size()), &bytes, &n) || !bytes) {
      free(bytes);
      SetError(error, CRYPTED_PACKAGE_FILE_NOT_BASE64);
      return 0;
    }
    zip = ZipOpenBuffer(bytes, static_cast<unsigned>(n), zipPassword);
    free(bytes);
  } else {
    zip = ZipOpenBuffer(packageBytes, static_cast<unsigned>(count), zipPassword);
  }
  if (!zip) {
    SetError(error, CRYPTED_PACKAGE_NO_ARCHIVE);
    return 0;
  }
  return GfxReadCryptedPackageCore(zip, itemName, keyText, payload, payloadLength, flags, bufferSize, error);
}

int GfxReadCryptedPackageFile(const TCHAR* packagePath, const TCHAR* itemName, const char* zipPassword,
                              const char* keyText, char** payload, int* payloadLength, int flags, int bufferSize,
                              int* error) {
  if (payload) *payload = nullptr;
  if (payloadLength) *payloadLength = 0;
  if (!packagePath || !*packagePath) {
    SetError(error, (flags & CRYPTED_PACKAGE_BASE64) ? CRYPTED_PACKAGE_FILE_OPEN : CRYPTED_PACKAGE_NO_ARCHIVE);
    return 0;
  }
  const std::string native = platform::NativePath(packagePath);
  std::string bytes;
  int code = 0;
  if (flags & CRYPTED_PACKAGE_BASE64) {
    if (!ReadWholeFile(native, &bytes, &code)) {
      SetError(error, code);
      return 0;
    }
  } else {
    // The archive file itself; a missing or unreadable one is an archive that did not open.
    if (!ReadWholeFile(native, &bytes, &code)) {
      SetError(error, CRYPTED_PACKAGE_NO_ARCHIVE);
      return 0;
    }
  }
  return GfxReadCryptedPackageMemory(bytes.data(), static_cast<int>(bytes.size()), itemName, zipPassword, keyText,
                                     payload, payloadLength, flags, bufferSize, error);
}
