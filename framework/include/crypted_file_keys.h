#pragma once
// The built-in secrets of the enciphered file formats (the connection file of
// CADODatabase::OpenUsingCryptedFile and the package files): the archive
// password and the default key texts, as process-wide settings.
//
// Each value comes, in this order of precedence, from GfxSetCryptedFileKey,
// an environment variable (read once, at first use) and the built-in default
// under which the files of the system's peers are written:
//   GFX_CRYPTED_ZIP_PASSWORD     KORVATH_CONNECTION_FILE_ZIP_PASSWORD  "tplow!Mira#5903kqzx"
//   GFX_CRYPTED_DEFAULT_KEY      KORVATH_CONNECTION_FILE_KEY           "q~:~:"
//   GFX_CRYPTED_PACKAGE_KEY      KORVATH_PACKAGE_FILE_KEY              "q~:~:"
// Only the first 16 bytes of a key text make the AES-128 key (zero bytes after
// a shorter text).
#include "brennic_api.h"

#define GFX_CRYPTED_ZIP_PASSWORD 0  // archive password of the connection file
#define GFX_CRYPTED_DEFAULT_KEY 1   // key text of the connection file when the caller gives none
#define GFX_CRYPTED_PACKAGE_KEY 2   // key text of the package readers when the caller gives none
#define GFX_CRYPTED_KEY_MAX 255     // characters, without the NUL

// Sets a value for this process; null or empty goes back to the environment's
// or built-in value. 1 on success, 0 for an unknown number or a text longer
// than GFX_CRYPTED_KEY_MAX. Thread-safe.
BRENNIC_CAPI int GfxSetCryptedFileKey(int which, const char* text);
// Copies the current value into `out` (room for GFX_CRYPTED_KEY_MAX + 1
// bytes); returns its length, 0 and an empty text for an unknown number, 0 for
// a null output.
BRENNIC_CAPI int GfxGetCryptedFileKey(int which, char* out);
