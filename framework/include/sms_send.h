#pragma once
// Sending one SMS through the web API, and copying a module resource into a
// buffer of its own.
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/types.h"

// Sends one message (form post, 10 s, the browser user agent; no web-API
// headers). Nothing is sent, the result 0, *outStatus -1 and *outCredit 0,
// without a URL, a message or a title. Form: the login fields, "rsp" (when
// given), "ssx", "cnt" 1, "it", "seq", "msg" and "tit" (ANSI converted to
// UTF-8 unless `noConversion`; then the bytes as they are), "msglen" 0,
// "key", "from", "to", "os", "osver", and the file part "img" when
// `imagePath` names a file. "key" and "to" are ANSI converted to UTF-8.
// "from" is the caller's `from`, else the login's mobile number when it
// starts with '0' or '1', else its telephone number when that does; it goes
// out with its digits and '-' only (other characters are dropped) and is
// left out when no digit remains or no number applies.
// `sessionKey` and `unused` are not read.
// *outStatus: -2 after a failed post or a reply without a status, -5 for
// HTTP 404. With `rsp` "json" the reply is read with jsoncpp: "err" (a
// number or a text holding one) is the status, "sms_remain" goes to
// *outCredit; a send with status 0 gives the reply's "idx" when above 0,
// else 1. Any other `rsp` (also none) reads the XML save grammar: a reply
// without a "data" root gives the status 1; the status is "error"."num" (0
// when missing); when it is 0 the result is "data"."idx", and "cash" and
// "com_cash" become the login's SMS credit counts ("cash" also *outCredit).
// Outputs may be null.
BRENNIC_CAPI int GfxSMSSend(const char* url, int os, int osVersion, int unused, login_info_s* login, int it,
                            int seq, const char* title, const char* message, const char* from, const char* to,
                            int ssx, const char* sessionKey, const char* key, const char* rsp, LPCTSTR imagePath,
                            BOOL noConversion, int* outCredit, int* outStatus);
// GfxSMSSend that also gives the message index the reply carried (JSON
// "idx", XML "data"."idx" of an accepted send; 0 when it carried none) in
// *outMessageIdx (may be null): the "it" of the session's next messages.
BRENNIC_CAPI int GfxSMSSendEx(const char* url, int os, int osVersion, int unused, login_info_s* login, int it,
                              int seq, const char* title, const char* message, const char* from, const char* to,
                              int ssx, const char* sessionKey, const char* key, const char* rsp, LPCTSTR imagePath,
                              BOOL noConversion, int* outCredit, int* outStatus, int* outMessageIdx);

// A mail send beside the SMS send: it takes nothing and sends nothing; 0.
BRENNIC_CAPI int GfxMailSend();

// The module's resource (type, number `id`: its low 16 bits; null module:
// the program): its size goes to *outSize and, with `outBuffer`, a new malloc
// copy of size + 1 bytes (the data and a zero byte) to *outBuffer; the result
// is 1 then. Without `outBuffer` the result is 0 (the size is still given).
// A missing or empty resource gives a null buffer, size 0 and 0. The caller
// frees the copy with free().
BRENNIC_CAPI int GfxExtractResourceToBuffer(HMODULE module, UINT id, LPCTSTR type, BYTE** outBuffer, DWORD* outSize);
