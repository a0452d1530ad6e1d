#pragma once
// Sealed texts: small secrets (session ids, check codes) kept in settings as
// AES-256-GCM text under a key of the user's own.
//
// A sealed text is "kvseal1:" + base64(12-byte nonce | cipher text | 16-byte
// tag) of the UTF-8 plain text. The 32-byte key lives in a key file readable
// by the user only (mode 0600, in a folder of mode 0700), made on the first
// seal: $KORVATH_SEAL_KEY_FILE, else $XDG_CONFIG_HOME/korvath/seal.key, else
// ~/.config/korvath/seal.key (GfxSetSealKeyFile overrides them).
//
// Opening a text without the prefix gives it back unchanged: values written
// before sealing was introduced still read. A sealed text that does not open
// (another key, altered bytes) gives an empty text and FALSE.
#include <string>

#include "brennic_api.h"
#include "platform/base/types.h"

#define GFX_SEALED_TEXT_PREFIX u"kvseal1:"

// The key file to use in this process (null or empty: the environment's or
// the default place). Thread-safe.
BRENNIC_API void GfxSetSealKeyFile(LPCTSTR path);
// The key file in use.
BRENNIC_API std::u16string GfxGetSealKeyFile();

// `plain` sealed; an empty plain text stays empty. FALSE (and *sealed empty)
// when the key file cannot be read or made, or for a null output.
BRENNIC_API BOOL GfxSealText(LPCTSTR plain, std::u16string* sealed);
// The plain text of `text` into *plain: a sealed text opened, any other text
// copied. FALSE (and *plain empty) when a sealed text does not open.
BRENNIC_API BOOL GfxOpenSealedText(LPCTSTR text, std::u16string* plain);
// TRUE when `text` carries the sealed prefix.
BRENNIC_API BOOL GfxIsSealedText(LPCTSTR text);
