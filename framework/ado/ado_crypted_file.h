#pragma once
// The enciphered connection file (internal to libBrennic.so), read by
// CADODatabase::OpenUsingCryptedFile.
//
// From the outside in:
//   1. the file is standard base64 text (line breaks and blanks are skipped)
//      of the bytes of a zip archive;
//   2. the archive is protected by the archive password (setting
//      GFX_CRYPTED_ZIP_PASSWORD) and holds an item "kvorn.data.dat" (name
//      compared ignoring case); other items are ignored;
//   3. the item is AES-128 cipher text in ECB mode: its whole 16-byte blocks,
//      at most 2000 of them, are deciphered under the first 16 bytes of the
//      caller's key text (zero bytes after a shorter one) or, without a key
//      text, of the default key text (setting GFX_CRYPTED_DEFAULT_KEY);
//   4. the plain text ends at its first zero byte and is base64 text again;
//   5. its decoded bytes are ANSI text: an optional first line with a DBMS
//      type (1, 2, 3 or 5), a line feed, and the connection string; any other
//      first line is itself the connection string (type 1), and so is a text
//      without a line feed.
//
// Weakness: ZipCrypto falls to known-plain-text attacks, ECB shows equal
// blocks as equal and the default key is built in; the format keeps casual
// readers out, nothing more. It stays as the tools that make such files
// write it.
#include <cstddef>
#include <string>

#include "platform/base/types.h"

namespace korvath::ado {

// Error codes of the reader.
constexpr int kCryptedFileOk = 0;
constexpr int kCryptedFileNoOpen = -1;     // the file cannot be opened
constexpr int kCryptedFileEmpty = -2;      // the file is empty
constexpr int kCryptedFileNoRead = -3;     // nothing could be read from it
constexpr int kCryptedFileNotBase64 = -4;  // its content is not base64
constexpr int kCryptedFileNoArchive = 404; // not a zip archive, or the wrong archive password
constexpr int kCryptedFileBad = 405;       // no item, empty item, unpacking, the cipher text, or no connection string

constexpr size_t kCryptedFileMaxDeciphered = 32000;  // bytes (2000 blocks)
constexpr size_t kCryptedFileMaxConnection = 511;    // UTF-16 units of the connection string

struct CryptedConnection {
  int dbmsType = 0;             // set once the text was split (step 5), else 0
  std::u16string connection;    // the connection string; empty on failure
};

// The whole file.
int ReadCryptedConnectionFile(const TCHAR* path, const char* keyText, CryptedConnection* out);
// Layer 1 on: the file's content.
int ReadCryptedConnectionContent(const char* content, size_t size, const char* keyText, CryptedConnection* out);
// Layer 2 on: the zip bytes.
int ReadCryptedConnectionArchive(const void* zipBytes, size_t size, const char* keyText, CryptedConnection* out);
// Layer 5: the decoded text (up to its first zero byte). kCryptedFileBad for an
// empty or too long connection string.
int SplitCryptedConnectionText(const char* text, size_t size, CryptedConnection* out);

}  // namespace korvath::ado
