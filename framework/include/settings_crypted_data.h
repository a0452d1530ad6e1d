#pragma once
// Enciphered rows of the settings databases: private notes and saved login
// data in a note table (WX_USER_DATA of Settings\app-settings.db), and the
// per-application enciphered record of APP_LIST.
//
// Values are enciphered texts (text_cipher.h) under the settings cipher key
// with an all-zero IV. Their key stamp is the date of the date-time stored
// beside them, with zero time, so each value deciphers from its row alone:
//  - note table: mod_date "%d-%d-%d %d:%d:%d" (no zero padding);
//  - APP_LIST: crypt_time "%d-%02d-%02d %02d:%02d:%02d".
//
// Note table layout (the name is the caller's constant; it must be a plain
// identifier, letters, digits and '_'):
//   com_idx (1 at least), user_idx, code (unique per company and user),
//   mod_date, title, description (UTF-8), crypted_data (base64).
//
// Results are SQLite result codes (SQLITE_OK = 0). Every value is bound as a
// parameter. Texts handed out are new on the C heap and released by the
// caller with free(); the database handle stays the caller's.
#include "brennic_api.h"
#include "platform/base/types.h"

struct sqlite3;

// Enciphers `plain` (UTF-16, converted to ANSI) under the settings key and the
// date of `when` (null: the current local time) and stores it in the row of
// company (below 1: 1), user and code: the row is updated when it exists,
// else added. An absent title or description, or an empty plain text, is
// stored as the empty text. *cipherOut (may be null) receives the 8-bit base64
// text (null for an empty plain text), also when the write failed; *cipherLen
// (may be null) its length.
// Returns the result of the write; -1 (no cipher text, length 0) when the
// code is null or empty; SQLITE_ERROR for a table name that is not a plain
// identifier; SQLITE_MISUSE without a database.
BRENNIC_CAPI int GfxSaveDataByEncrypted(sqlite3* db, const TCHAR* table, int comIdx, int userIdx, const TCHAR* code,
                                        const SYSTEMTIME* when, const TCHAR* title, const TCHAR* description,
                                        const TCHAR* plain, char** cipherOut, int* cipherLen);

// Reads the row of company (below 1: 1), user and code. Each out may be null
// and starts as null (the date as zeros); with a row, *when receives the date
// of mod_date (time fields 0), *titleOut and *descriptionOut new UTF-16 texts,
// *cipherOut the enciphered text as a new 8-bit ANSI text. Decipher it with
// GfxCipherDecrypt2A, the settings key and the date read here.
// Returns the result of preparing the lookup: 0 also when there is no row
// (callers test the enciphered text); -1 without a database or code;
// SQLITE_ERROR for a table name that is not a plain identifier.
BRENNIC_CAPI int GfxLoadCryptedData(sqlite3* db, const TCHAR* table, int comIdx, int userIdx, const TCHAR* code,
                                    SYSTEMTIME* when, TCHAR** titleOut, TCHAR** descriptionOut, char** cipherOut);

// Stores the enciphered record of application `appIdx` (below 1: 1) in
// APP_LIST with crypt_time = `when`. A null or empty text stores the empty
// text; with `encipher` the text (ANSI) is enciphered under the settings key
// and the date of `when`, else it is stored as given (already enciphered).
// Returns the result of the update; 1 without a database; SQLITE_MISUSE
// without a date-time.
BRENNIC_CAPI int GfxSaveCryptedDataToDbWithTimeA(sqlite3* db, int appIdx, const char* text, const SYSTEMTIME* when,
                                                 BOOL encipher);

// Prepares a copy of a settings database (by its system path) for a setup
// package: every secret column of every APP_LIST row becomes NULL (the
// enciphered record and secret_data among them) and every row of the note
// table WX_USER_DATA is removed, in one transaction; then freed pages are
// overwritten and the file is rebuilt (VACUUM), so no cleared byte stays in
// it. A missing file is not created. Returns 0.
BRENNIC_CAPI int GfxSettingsDbCryptedDataClear(const TCHAR* dbPath);
