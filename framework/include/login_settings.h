#pragma once
// The saved login of the login dialogs: who logged in last and how, kept per
// user as named values under one registry key below HKEY_CURRENT_USER that
// the caller names (the application's own settings key).
//
// Values (32-bit numbers unless marked text; texts are 8-bit ANSI, written
// with their byte count and no NUL, a missing text as length 0):
//   "Login Time"                  year * 65536 + month * 256 + day of the last full save
//   "Login Crypt Type"            the caller's cipher kind number, stored and read back only
//   "Login Auto Allowed"          1 when automatic login is allowed
//   "Login User Type"             user type (low byte)
//   "Login Selected Server Index" index of the chosen server
//   "Login ComIndex", "Login UserIndex"
//   "Login Id", "Login Pwd"       text, enciphered
//   "Login Session Pwd"           text, session token (up to 50 bytes), enciphered
//   "Login Cvc", "Login Cvc2"     text, check values of the last login reply (up to 19), enciphered
//   "Login Selected Server"       text, name of the chosen server (up to 29)
//
// Enciphered values are enciphered texts (text_cipher.h) under the credential
// cipher key, stamped with the date of "Login Time" (zero time), with the IV
// bytes below and no flag. A value that does not decipher (another "Login
// Time", another key) reads as the empty text. A text longer than its read
// size reads as empty; a missing value keeps its default.
//
// Each function opens the key with full access and creates it when it does
// not exist (the readers too, and then read defaults). Results: 1 when the key
// was opened or created and every value written (savers) or read (readers);
// 0 for a null or empty key path or a key that can be neither opened nor
// created. Deciphered secrets are wiped from the heap once copied out.
#include "brennic_api.h"
#include "platform/base/types.h"

// The IV bytes 0, 1 and 15 of every enciphered value of the saved login.
#define GFX_LOGIN_SETTINGS_IV0 0x4B
#define GFX_LOGIN_SETTINGS_IV1 0x56
#define GFX_LOGIN_SETTINGS_IV15 0x37

// Caller buffer sizes of the readers.
#define GFX_LOGIN_ID_CHARS 32         // UTF-16 id and password buffers (31 + NUL)
#define GFX_LOGIN_SESSION_BYTES 50    // session token (49 + NUL)
#define GFX_LOGIN_CVC_BYTES 20        // each check value (19 + NUL)
#define GFX_LOGIN_SERVER_BYTES 30     // server name (29 + NUL)

// Saves the whole login with today's local date as "Login Time". Texts may be
// null (stored as length 0). The id and password are at most 31 bytes in the
// ANSI code page (longer ones do not read back).
BRENNIC_CAPI int GfxSaveLoginSettings(const TCHAR* keyPath, int comIdx, int userIdx, const TCHAR* loginId,
                                      const TCHAR* password, const char* sessionToken, const char* cvc,
                                      const char* cvc2, int userType, int autoLogin, const char* serverName,
                                      int serverIndex, int cryptType);

// Reads the saved login. Every pointer may be null; buffers hold the sizes
// above and are emptied first, numbers start at 0 ("Login Time" at today).
// The id and password come back deciphered into the UTF-16 buffers; the
// session token and the check values deciphered into the 8-bit buffers.
BRENNIC_CAPI int GfxReadLoginSettings(const TCHAR* keyPath, int* comIdx, int* userIdx, TCHAR* loginId,
                                      TCHAR* password, char* sessionToken, char* cvc, char* cvc2, char* serverName,
                                      BYTE* userType, BYTE* autoLogin, int* serverIndex);

// Writes only what is passed: each number that is not -1, the server name
// when it is not null.
BRENNIC_CAPI int GfxSaveAppUserLoginFlags(const TCHAR* keyPath, int comIdx, int userIdx, int userType, int autoLogin,
                                          const char* serverName, int serverIndex);
// Reads the five numbers and the server name; missing values give 0 and the
// empty text. Every pointer may be null.
BRENNIC_CAPI int GfxReadAppUserLoginFlags(const TCHAR* keyPath, int* comIdx, int* userIdx, BYTE* userType,
                                          BYTE* autoLogin, char* serverName, int* serverIndex);
