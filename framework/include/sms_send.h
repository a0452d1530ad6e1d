#pragma once
// Sending one SMS through the web API, and copying a module resource into a
// buffer of its own.
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/types.h"

// Sends one message (form post, 10 s, the browser user agent; no web-API
// headers). Nothing is sent, the result 0 and *outStatus -1, without a URL,
// a message or a title. Form: the login fields, "rsp" (when given), "ssx",
// "cnt" 1, "it", "seq", "msg" and "tit" (ANSI converted to UTF-8 unless
// `noConversion`; then the bytes as they are), "msglen" 0, "key", "from"
// (without a sender: the login's mobile number when it starts with '0' or
// '1', else its telephone number when that does, else no "from"), "to",
// "os", "osver", and the file part "img" when `imagePath` names a file.
// `sessionKey` and `unused` are not read.
// *outStatus: -2 after a failed post or a reply without a status, -5 for
// HTTP 404. A "json" reply (also when `rsp` is null or empty) is read with
// jsoncpp: its "err" (a number or a text holding one) is the status,
// "sms_remain" goes to *outCredit, the result is 0. Another reply kind is
// read as the XML save grammar: the status is "error"."num"; when it is 0
// the result is "data"."idx", and "cash" and "com_cash" become the login's
// SMS credit counts ("cash" also *outCredit). Outputs may be null.
BRENNIC_CAPI int GfxSMSSend(const char* url, int os, int osVersion, int unused, login_info_s* login, int it,
                            int seq, const char* title, const char* message, const char* from, const char* to,
                            int ssx, const char* sessionKey, const char* key, const char* rsp, LPCTSTR imagePath,
                            BOOL noConversion, int* outCredit, int* outStatus);

// The module's resource (type, number `id`: its low 16 bits; null module:
// the program): its size goes to *outSize and, with `outBuffer`, a new malloc
// copy of size + 1 bytes (the data and a zero byte) to *outBuffer; the result
// is 1 then. Without `outBuffer` the result is 0 (the size is still given).
// A missing or empty resource gives a null buffer, size 0 and 0. The caller
// frees the copy with free().
BRENNIC_CAPI int GfxExtractResourceToBuffer(HMODULE module, UINT id, LPCTSTR type, BYTE** outBuffer, DWORD* outSize);
