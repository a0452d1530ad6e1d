#pragma once
// Connecting a CADODatabase from an enciphered connection file or a plain
// connection string.
//
// The connection file: base64 text of a zip archive (ZipCrypto, archive
// password GFX_CRYPTED_ZIP_PASSWORD of crypted_file_keys.h) whose item
// "kvorn.data.dat" is AES-128-ECB cipher text (key: the first 16 bytes of the
// key text, zero-padded; default GFX_CRYPTED_DEFAULT_KEY) of base64 text of
// "[type\n]connection string" in the ANSI code page. ZipCrypto and ECB are
// weak and the default secrets are built in: such a file keeps casual readers
// out, nothing more.
#include "ado_database.h"
#include "brennic_api.h"
#include "platform/base/types.h"

// Room the error text buffer of GfxConnectDbServerUsingADODB must have, in
// UTF-16 units with the NUL; a longer text is cut to fit.
#define GFX_ADO_ERROR_TEXT_MAX 1024

// Connects `pDB` from the file `lpszSource` (bFile not 0; `lpszKey` its key
// text, null for the default key) or from the connection string `lpszSource`.
// An open connection, or one the caller's *pbConnected says is open, is closed
// first (*pdwConnectTime := 0). A file that does not exist gives code 404 and
// "File not found.\r\nPath : <path>". On success: *pdwConnectTime := the tick
// count, code 0, *pdwConnectedPeriod := nPeriod (30 when below 1). Otherwise
// the connection's last error code and text (passwords masked). *pbConnected
// := the result. A provider failure during the open throws CADOException and
// updates no output. Outputs other than pbConnected and pdwConnectTime may be
// null; 0 without those two or a live pDB.
BRENNIC_API int GfxConnectDbServerUsingADODB(CADODatabase* pDB, LPCTSTR lpszSource, int bFile, LPCSTR lpszKey,
                                             int* pbConnected, DWORD* pdwConnectTime, DWORD* pdwConnectedPeriod,
                                             int nPeriod, LPTSTR lpszErrorText, DWORD* pdwErrorCode);
