#pragma once
// Enciphered package files (internal to libBrennic.so): one 8-bit text payload
// carried inside a password-protected zip archive.
//
// From the outside in:
//   1. flag 2: base64 text of the zip bytes; otherwise the zip bytes themselves;
//   2. a zip archive under the zip password (ZipCrypto), with one item under a
//      given name (looked up ignoring case);
//   3. the item: the payload, or (flag 1) its base64 text, which (flag 4)
//      is enciphered with AES-128 in ECB mode under a key text (its first 16
//      bytes, zero-padded) and padded with zero bytes to whole 16-byte blocks.
// A reader deciphers only the whole blocks of the item's own bytes; the plain
// text ends at its first zero byte.
//
// Weakness: ZipCrypto falls to known-plain-text attacks and ECB shows equal
// blocks as equal; the format keeps casual readers out, nothing more. It
// stays as the system's peers write it.
//
// Payloads and package bytes handed out are new blocks on the C heap (one
// zero byte behind them), released with free().
#include "platform/base/types.h"
#include "platform/kits/zip.h"

#define CRYPTED_PACKAGE_BASE64_ITEM 1  // the item holds base64 text of the payload
#define CRYPTED_PACKAGE_BASE64 2       // the package is base64 text of the zip bytes
#define CRYPTED_PACKAGE_ENCIPHERED 4   // the item is enciphered

// Error codes.
#define CRYPTED_PACKAGE_OK 0
#define CRYPTED_PACKAGE_NO_ITEM (-1)         // reader: item not found
#define CRYPTED_PACKAGE_NO_ARCHIVE 404       // reader: the archive did not open (or its item did not unpack)
#define CRYPTED_PACKAGE_NOT_BASE64 1792      // reader: the item's text is not base64
#define CRYPTED_PACKAGE_FILE_OPEN 255        // reader, flag 2: the package file does not open
#define CRYPTED_PACKAGE_FILE_EMPTY 254       // reader, flag 2: it is empty
#define CRYPTED_PACKAGE_FILE_READ 253        // reader, flag 2: it gave no bytes
#define CRYPTED_PACKAGE_FILE_NOT_BASE64 252  // reader, flag 2: it is not base64 text
#define CRYPTED_PACKAGE_ARGS 4               // writer: payload, zip password or key text missing or empty
#define CRYPTED_PACKAGE_ENCODE (-2)          // writer: base64 encoding failed
#define CRYPTED_PACKAGE_ENCIPHER 1           // writer: enciphering failed
#define CRYPTED_PACKAGE_WRITE 2              // writer: archive not made or package file not written
#define CRYPTED_PACKAGE_CHECK 3              // writer: the self-check failed

// The writer. `zipOption` 1 stores the item name as UTF-8 (with the flag),
// 0 in the ANSI code page. With `writeFile` the package goes to `packagePath`
// (all or nothing). 1 when *error is 0, else 0; the outputs may be null.
int GfxWriteCryptedPackage(const char* payload, const TCHAR* itemName, const char* zipPassword, const char* keyText,
                           char** packageBytes, int* packageCount, int flags, int zipOption, const TCHAR* packagePath,
                           BOOL writeFile, int* error);
int GfxWriteCryptedPackageFile(const char* payload, const TCHAR* packagePath, const TCHAR* itemName,
                               const char* zipPassword, const char* keyText, int flags, int zipOption, int* error);

// The reader core: takes the item out of an opened archive and closes it.
// A null key text uses the package default key (GFX_CRYPTED_PACKAGE_KEY).
// `bufferSize` bounds the deciphered bytes (below 1: ten times the item's
// size); only the item's own bytes are ever deciphered. 1 when a payload was
// handed out, else 0.
int GfxReadCryptedPackageCore(HZIP zip, const TCHAR* itemName, const char* keyText, char** payload, int* payloadLength,
                              int flags, int bufferSize, int* error);
int GfxReadCryptedPackageFile(const TCHAR* packagePath, const TCHAR* itemName, const char* zipPassword,
                              const char* keyText, char** payload, int* payloadLength, int flags, int bufferSize,
                              int* error);
int GfxReadCryptedPackageMemory(const void* packageBytes, int count, const TCHAR* itemName, const char* zipPassword,
                                const char* keyText, char** payload, int* payloadLength, int flags, int bufferSize,
                                int* error);
