#pragma once
// The enciphered-text format in which the system keeps and exchanges its
// secrets (passwords, ids, server credentials, private notes).
//
// Enciphered text = standard base64 (RFC 4648, '=' padding, no line breaks) of
// AES-256-CBC/PKCS#7 cipher bytes of an ANSI plain text without its NUL. The
// text carries nothing else: the base key, the time stamp and the IV bytes
// are the caller's to keep beside it.
//
// Key: a 65-byte zero-filled buffer receives "%s%04x%02x%02x%02x%02x%02x"
// (base key, then the six 16-bit stamp values year, month, day, hour, minute,
// second in lower-case hex); the AES key is its first 32 bytes. Base keys hold
// at most 50 characters.
// IV: 16 zero bytes except [0] = iv0, [1] = iv1, [15] = iv15 and, when
// `ivFlag` is not 0, [14] = (month + day) mod 256 of the stamp.
//
// Failures give null and an out-length of 0: a missing base key or text, a
// text that is not base64, a failed conversion, a cipher error, and on
// deciphering a wrong key, stamp or IV wherever the result shows it (the
// padding does not check out, or the deciphered bytes hold a zero byte, which
// no plain text of this format can). Every text returned is new on the C heap
// and released by the caller with free().
#include "brennic_api.h"
#include "platform/base/types.h"

// ---- Shared base keys
// Two base keys are system-wide settings. Their values come, in this order of
// precedence, from GfxSetCipherBaseKey, the environment variables
// KORVATH_SETTINGS_CIPHER_KEY / KORVATH_CREDENTIAL_CIPHER_KEY (read once, at
// first use), and the built-in defaults that all existing data was written
// under. Data enciphered under one key is read back only under the same key.
#define GFX_CIPHER_KEY_SETTINGS 0    // settings columns, launcher passwords, broker accounts, FTP settings
#define GFX_CIPHER_KEY_CREDENTIAL 1  // saved login in the registry, login record's server credentials
#define GFX_CIPHER_BASE_KEY_MAX 50   // characters, without the NUL

// Sets a shared base key for this process; null or empty goes back to the
// environment's or built-in value. 1 on success, 0 for an unknown key number
// or a key longer than GFX_CIPHER_BASE_KEY_MAX. Thread-safe.
BRENNIC_CAPI int GfxSetCipherBaseKey(int which, const char* baseKey);
// Copies the current value of a shared base key into `out` (room for
// GFX_CIPHER_BASE_KEY_MAX + 1 bytes); returns its length, 0 (and an empty
// text) for an unknown key number or a null output.
BRENNIC_CAPI int GfxGetCipherBaseKey(int which, char* out);

// ---- Explicit-stamp functions (what callers all over the system use)

BRENNIC_CAPI char* GfxCipherEncrypt2A(const char* plain, const char* baseKey, int* outLen, WORD year, WORD month,
                                      WORD day, WORD hour, WORD minute, WORD second, BYTE iv0, BYTE iv1, BYTE iv15,
                                      BOOL ivFlag);
// The plain text is converted to the ANSI code page first; the result is the
// same 8-bit base64 text as GfxCipherEncrypt2A gives.
BRENNIC_CAPI char* GfxCipherEncrypt2W(const TCHAR* plain, const char* baseKey, int* outLen, WORD year, WORD month,
                                      WORD day, WORD hour, WORD minute, WORD second, BYTE iv0, BYTE iv1, BYTE iv15,
                                      BOOL ivFlag);
// New ANSI plain text; *outLen its length.
BRENNIC_CAPI char* GfxCipherDecrypt2A(const char* base64, const char* baseKey, int* outLen, WORD year, WORD month,
                                      WORD day, WORD hour, WORD minute, WORD second, BYTE iv0, BYTE iv1, BYTE iv15,
                                      BOOL ivFlag);
BRENNIC_CAPI char* GfxCipherDecrypt2W(const TCHAR* base64, const char* baseKey, int* outLen, WORD year, WORD month,
                                      WORD day, WORD hour, WORD minute, WORD second, BYTE iv0, BYTE iv1, BYTE iv15,
                                      BOOL ivFlag);

// ---- Record-stamp functions
// Encipher: stamp = the record's year, month, day, hour, minute, second.
// Decipher: stamp = the record's year, month, day and zero time, so a text
// enciphered with a non-zero time is read back with GfxCipherDecrypt2A/W.
// Without a record all six stamp values are 0.

BRENNIC_CAPI char* GfxCipherEncryptA(const char* plain, const char* baseKey, int* outLen, const SYSTEMTIME* stamp,
                                     BYTE iv0, BYTE iv1, BYTE iv15, BOOL ivFlag);
BRENNIC_CAPI char* GfxCipherEncryptW(const TCHAR* plain, const char* baseKey, int* outLen, const SYSTEMTIME* stamp,
                                     BYTE iv0, BYTE iv1, BYTE iv15, BOOL ivFlag);
BRENNIC_CAPI char* GfxCipherDecryptA(const char* base64, const char* baseKey, int* outLen, const SYSTEMTIME* stamp,
                                     BYTE iv0, BYTE iv1, BYTE iv15, BOOL ivFlag);
BRENNIC_CAPI char* GfxCipherDecryptW(const TCHAR* base64, const char* baseKey, int* outLen, const SYSTEMTIME* stamp,
                                     BYTE iv0, BYTE iv1, BYTE iv15, BOOL ivFlag);

// ---- The engine underneath
// `stamp` is read as six 16-bit values in storage order (wYear, wMonth,
// wDayOfWeek, wDay, wHour, wMinute), which the explicit-stamp functions fill
// with year, month, day, hour, minute, second; null means six zeros. `iv14`
// is the IV byte 14 itself.
// Encipher: *cipherBytes (when given) receives the raw cipher bytes (new heap
// block, released with free()), *cipherCount their count (0 when there is no
// plain text), *base64Len the result's length.
BRENNIC_CAPI char* _Aes256EncryptByOpenSSL(const char* baseKey, BYTE iv0, BYTE iv1, BYTE iv15, BYTE iv14,
                                           const SYSTEMTIME* stamp, const char* plain, unsigned char** cipherBytes,
                                           int* cipherCount, int* base64Len);
BRENNIC_CAPI char* _Aes256DecryptByOpenSSL(const char* baseKey, BYTE iv0, BYTE iv1, BYTE iv15, BYTE iv14,
                                           const SYSTEMTIME* stamp, const char* base64, int* plainLen);

// AES-256-CBC with PKCS#7 padding on caller-given key (32 bytes) and IV (16
// bytes). The output holds count + 17 bytes (encipher) or count + 1 (decipher);
// a zero byte is written behind the result. Returns the bytes written, 0 when
// the cipher cannot be set up or run, and (decipher only) -1 with an empty
// output when the padding of the last block does not check out.
BRENNIC_CAPI int GfxEncryptByAES256(const unsigned char* bytes, int count, const unsigned char* key,
                                    const unsigned char* iv, unsigned char* out);
BRENNIC_CAPI int GfxDecryptByAES256(const unsigned char* bytes, int count, const unsigned char* key,
                                    const unsigned char* iv, unsigned char* out);
