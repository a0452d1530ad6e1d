#pragma once
// Readers of the web API's XML replies: the login reply into login_info_s,
// the result-and-error reply of save, delete and change calls, and small
// element readers.
//
// Replies are outside input. The readers take the reply decoded to UTF-16
// (str_encoding.h, decoding rule), parse it with TinyXML as UTF-8 and copy
// values into fixed arrays, cut at the array's size: no reply can overrun
// the record or a caller's buffer.
//
// Login reply: root "data" (or "users") with "project", "project_idx",
// "date", "api_server", "msg_server"; child "error" with "num" (0 = success)
// and "msg"; child "user" with the user's attributes.
//
// Login codes (out code):
//   TinyXML error id  the reply is not well-formed XML
//   501               no "data"/"users" root or no "error" element
//   "num"             the server refused the login (any value but 0)
//   410               no user element (or no record)
//   411               "idx" missing or not above 0, or "id", "token" or "cvc" missing or empty
//   412               the checksum did not match, could not be computed, or was
//                     required (XMLSetLoginChecksumRequired) and missing
//
// Checksum: when the user element carries "checksum", it must equal the MD5
// digest text (md5_text.h, lower-case hex) of the UTF-8 text
//   cvc + "." + token + "." + decimal idx
// after every '-' has been removed from "checksum"; compared byte by byte.
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/types.h"

class TiXmlElement;

// Capacity (with the NUL) that the reply readers assume for the caller's
// text buffers: project name and message of XMLParseLoginData (UTF-16 units),
// code text and message of XMLParseResultAndErrorCode (bytes). Longer values
// are cut.
constexpr int kXmlReplyTextCapacity = 256;

// Reads a login reply into `login` (zeroed first, also when the reply turns
// out to be malformed). `length` is not used (the text is NUL-terminated);
// `suffix` (the caller's client selector) does not change what is read.
// `encoding` (a TiXmlEncoding) is accepted for the callers' sake: the text is
// always parsed as UTF-8 after conversion. 1 when a user was logged in.
BRENNIC_CAPI int XMLParseLoginData(const TCHAR* reply, int length, login_info_s* login, const TCHAR* suffix,
                                   TCHAR* outProject, TCHAR* outMessage, int* outCode, int encoding);

// Reads the "user" element into `login`; 1 when the user was accepted
// (user_idx set), else 0 with user_idx 0 and the code of the table above.
// `suffix` is not read.
BRENNIC_CAPI int XMLParseUserInfoBasic2(const TiXmlElement* user, login_info_s* login, const TCHAR* suffix,
                                        int* outCode);

// Process-wide: when set, a login reply whose user element has no "checksum"
// is refused with code 412. Off by default (the server may not sign).
// Returns the previous setting.
BRENNIC_CAPI BOOL XMLSetLoginChecksumRequired(BOOL required);

// Reads a result reply: root "data" with "year", "idx", "cnt", "seq",
// "total-cnt", "date"; child "error" with "num", "code" and the message as
// its text. Every output may be null; numbers start at 0, the error number at
// -1, texts empty (code and message as ANSI, cut to kXmlReplyTextCapacity).
// 1 when the root "data" exists (also when the error number is not 0).
BRENNIC_CAPI int XMLParseResultAndErrorCode(const TCHAR* reply, int encoding, int* outErrorNum, char* outCode,
                                            char* outMessage, int* outYear, int* outIdx, int* outSeq, int* outCnt,
                                            int* outTotalCnt, SYSTEMTIME* outDate);

// The first child element `child` of `element`: its text as a new UTF-16
// copy in *outText (null when missing or empty; nothing is done without
// outText), and, when attrName and outAttr are given, a copy of that
// attribute (null when missing or empty; set only once the child was found).
// Copies are released with free(). Always 0.
BRENNIC_CAPI int XML_GET_TEXT(const TiXmlElement* element, const char* child, TCHAR** outText, const char* attrName,
                              TCHAR** outAttr);
// As XML_GET_TEXT, two levels down: child, then the child's child.
BRENNIC_CAPI int XML_GET_TEXT2(const TiXmlElement* element, const char* child, const char* grandchild,
                               TCHAR** outText, const char* attrName, TCHAR** outAttr);
// As XML_GET_TEXT, with the attribute read as an int (0 when missing) and the
// text copied only when outText is given.
BRENNIC_CAPI int XML_GET_TEXT_INT(const TiXmlElement* element, const char* child, TCHAR** outText,
                                  const char* attrName, int* outValue);
// The UTF-8 text of the first child element `child`, inside the document
// (not a copy; valid while the document lives), or null.
BRENNIC_CAPI const char* GfxGetXmlNodesText(const TiXmlElement* element, const char* child);
