#pragma once
// Typed field builders of web-API posts, for libcurl's two form styles, and
// query-parameter appenders for GET requests.
//
// CURL_FORMADD_* add one element to a form list given by the caller's
// pointers to its first and last element (both start null). CURL_MIMEADD_*
// add one part to a mime form the caller created on its easy handle.
// libcurl copies names and values: the caller's texts may be released right
// after a call.
//
// Names: as given, or in the _FMT members printf(nameFormat, index) cut to
// 31 characters. Values: "%d", "%u", "%lld"..., doubles "%f" (six decimals);
// dates "%d-%02d-%02d", date-times "%d-%02d-%02d %02d:%02d:%02d", times
// "%02d:%02d:%02d". Where a member checks the year it accepts 1901..2899 and
// adds nothing otherwise.
//
// Text conversion flag: 8-bit text, set = ANSI converted to UTF-8, clear =
// bytes as they are; UTF-16 text, set = UTF-8, clear = ANSI.
//
// Results: the number, character, date and file members return libcurl's
// form-add (CURLFORMcode) or mime (CURLcode) code, which callers need not
// read; the text and date-time members document theirs.
#include <cstdint>
#include <string>

// The form-list style is part of the system's interface although libcurl
// marks it deprecated.
#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "brennic_api.h"
#include "platform/base/types.h"

#define KV_FORM_ARGS curl_httppost **first, curl_httppost **last

// ---- Numbers
BRENNIC_CAPI int CURL_FORMADD_INT(KV_FORM_ARGS, const char* name, int value);
BRENNIC_CAPI int CURL_FORMADD_INT_FMT(KV_FORM_ARGS, const char* nameFormat, int index, int value);
BRENNIC_CAPI int CURL_FORMADD_UINT(KV_FORM_ARGS, const char* name, UINT value);
BRENNIC_CAPI int CURL_FORMADD_UINT_FMT(KV_FORM_ARGS, const char* nameFormat, int index, UINT value);
BRENNIC_CAPI int CURL_FORMADD_LONG(KV_FORM_ARGS, const char* name, LONG value);
BRENNIC_CAPI int CURL_FORMADD_LONG_FMT(KV_FORM_ARGS, const char* nameFormat, int index, LONG value);
BRENNIC_CAPI int CURL_FORMADD_ULONG(KV_FORM_ARGS, const char* name, ULONG value);
BRENNIC_CAPI int CURL_FORMADD_ULONG_FMT(KV_FORM_ARGS, const char* nameFormat, int index, ULONG value);
BRENNIC_CAPI int CURL_FORMADD_UINT64(KV_FORM_ARGS, const char* name, UINT64 value);
BRENNIC_CAPI int CURL_FORMADD_UINT64_FMT(KV_FORM_ARGS, const char* nameFormat, int index, UINT64 value);
BRENNIC_CAPI int CURL_FORMADD_FLOAT(KV_FORM_ARGS, const char* name, double value);
BRENNIC_CAPI int CURL_FORMADD_FLOAT_FMT(KV_FORM_ARGS, const char* nameFormat, int index, double value);

BRENNIC_CAPI int CURL_MIMEADD_INT(curl_mime* mime, const char* name, int value);
BRENNIC_CAPI int CURL_MIMEADD_INT_FMT(curl_mime* mime, const char* nameFormat, int index, int value);
BRENNIC_CAPI int CURL_MIMEADD_UINT(curl_mime* mime, const char* name, UINT value);
BRENNIC_CAPI int CURL_MIMEADD_UINT_FMT(curl_mime* mime, const char* nameFormat, int index, UINT value);
BRENNIC_CAPI int CURL_MIMEADD_LONG(curl_mime* mime, const char* name, LONG value);
BRENNIC_CAPI int CURL_MIMEADD_LONG_FMT(curl_mime* mime, const char* nameFormat, int index, LONG value);
BRENNIC_CAPI int CURL_MIMEADD_ULONG(curl_mime* mime, const char* name, ULONG value);
BRENNIC_CAPI int CURL_MIMEADD_ULONG_FMT(curl_mime* mime, const char* nameFormat, int index, ULONG value);
BRENNIC_CAPI int CURL_MIMEADD_UINT64(curl_mime* mime, const char* name, UINT64 value);
BRENNIC_CAPI int CURL_MIMEADD_UINT64_FMT(curl_mime* mime, const char* nameFormat, int index, UINT64 value);
BRENNIC_CAPI int CURL_MIMEADD_FLOAT(curl_mime* mime, const char* name, double value);
BRENNIC_CAPI int CURL_MIMEADD_FLOAT_FMT(curl_mime* mime, const char* nameFormat, int index, double value);

// ---- Characters (a UTF-16 character goes out as its UTF-8 bytes)
BRENNIC_CAPI int CURL_FORMADD_CHAR(KV_FORM_ARGS, const char* name, char value);
BRENNIC_CAPI int CURL_FORMADD_TCHAR(KV_FORM_ARGS, const char* name, TCHAR value);
BRENNIC_CAPI int CURL_MIMEADD_CHAR(curl_mime* mime, const char* name, char value);
BRENNIC_CAPI int CURL_MIMEADD_TCHAR(curl_mime* mime, const char* name, TCHAR value);

// ---- Dates (year checked unless noted)
BRENNIC_CAPI int CURL_FORMADD_DATE(KV_FORM_ARGS, const char* name, SYSTEMTIME date);
BRENNIC_CAPI int CURL_FORMADD_DATE_FMT(KV_FORM_ARGS, const char* nameFormat, int index, SYSTEMTIME date);
BRENNIC_CAPI int CURL_FORMADD_DATE2(KV_FORM_ARGS, const char* name, int year, int month, int day);
BRENNIC_CAPI int CURL_FORMADD_DATE_PTR(KV_FORM_ARGS, const char* name, const SYSTEMTIME* date);
BRENNIC_CAPI int CURL_FORMADD_DATE_PTR_FMT(KV_FORM_ARGS, const char* nameFormat, int index, const SYSTEMTIME* date);
// No year check.
BRENNIC_CAPI int CURL_FORMADD_DATETIME(KV_FORM_ARGS, const char* name, SYSTEMTIME dateTime);
BRENNIC_CAPI int CURL_FORMADD_DATETIME_FMT(KV_FORM_ARGS, const char* nameFormat, int index, SYSTEMTIME dateTime);
// No year check; a date text when dateOnly is set. 0 (nothing added) when
// first, last or the name is null, else 1.
BRENNIC_CAPI int CURL_FORMADD_DATETIME2(KV_FORM_ARGS, const char* name, int year, int month, int day, int hour,
                                        int minute, int second, BOOL dateOnly);
// As CURL_FORMADD_DATETIME2 from a record; 0 for a null record.
BRENNIC_CAPI int CURL_FORMADD_DATETIMEPTR(KV_FORM_ARGS, const char* name, const SYSTEMTIME* dateTime, BOOL dateOnly);
// No year check; a null record adds the field with an empty value.
BRENNIC_CAPI int CURL_FORMADD_DATETIME_PTR(KV_FORM_ARGS, const char* name, const SYSTEMTIME* dateTime);

BRENNIC_CAPI int CURL_MIMEADD_DATE(curl_mime* mime, const char* name, SYSTEMTIME date);
BRENNIC_CAPI int CURL_MIMEADD_DATE_FMT(curl_mime* mime, const char* nameFormat, int index, SYSTEMTIME date);
BRENNIC_CAPI int CURL_MIMEADD_DATE2(curl_mime* mime, const char* name, int year, int month, int day);
BRENNIC_CAPI int CURL_MIMEADD_DATE_PTR(curl_mime* mime, const char* name, const SYSTEMTIME* date);
BRENNIC_CAPI int CURL_MIMEADD_DATE_PTR_FMT(curl_mime* mime, const char* nameFormat, int index, const SYSTEMTIME* date);
BRENNIC_CAPI int CURL_MIMEADD_DATETIME(curl_mime* mime, const char* name, SYSTEMTIME dateTime);
BRENNIC_CAPI int CURL_MIMEADD_DATETIME_FMT(curl_mime* mime, const char* nameFormat, int index, SYSTEMTIME dateTime);
// No year check; 0 (nothing added) when the mime form or the name is null, else 1.
BRENNIC_CAPI int CURL_MIMEADD_DATETIME2(curl_mime* mime, const char* name, int year, int month, int day, int hour,
                                        int minute, int second, BOOL dateOnly);
BRENNIC_CAPI int CURL_MIMEADD_DATETIMEPTR(curl_mime* mime, const char* name, const SYSTEMTIME* dateTime,
                                          BOOL dateOnly);
BRENNIC_CAPI int CURL_MIMEADD_DATETIME_PTR(curl_mime* mime, const char* name, const SYSTEMTIME* dateTime);
BRENNIC_CAPI int CURL_MIMEADD_TIME(curl_mime* mime, const char* name, SYSTEMTIME dateTime);
BRENNIC_CAPI int CURL_MIMEADD_TIME_PTR(curl_mime* mime, const char* name, const SYSTEMTIME* dateTime);

// ---- Texts
// Form: flag clear sends the bytes (an empty text as an empty field), 1; flag
// set adds nothing and returns 0 when the text converts to nothing. Null: 0.
BRENNIC_CAPI int CURL_FORMADD_TEXTA(KV_FORM_ARGS, const char* name, const char* text, BOOL convert);
// ANSI to UTF-8; *outLen (may be null) receives the UTF-8 length. 0 for a null or empty text, else 1.
BRENNIC_CAPI int CURL_FORMADD_TEXTA_UTF8(KV_FORM_ARGS, const char* name, const char* text, int* outLen);
// Nothing for a null or empty text; always 0.
BRENNIC_CAPI int CURL_FORMADD_TEXTW(KV_FORM_ARGS, const char* name, const TCHAR* text, BOOL toUtf8);
BRENNIC_CAPI int CURL_FORMADD_TEXTW_UTF8(KV_FORM_ARGS, const char* name, const TCHAR* text, int* outLen);
// 0 and nothing for a null or empty text, else 1.
BRENNIC_CAPI int CURL_FORMADD_TEXT_FMTA(KV_FORM_ARGS, const char* nameFormat, int index, const char* text,
                                        BOOL convert);
BRENNIC_CAPI int CURL_FORMADD_TEXT_FMTW(KV_FORM_ARGS, const char* nameFormat, int index, const TCHAR* text,
                                        BOOL toUtf8);

// Mime: 0 and nothing for a null or empty text, else 1.
BRENNIC_CAPI int CURL_MIMEADD_TEXTA(curl_mime* mime, const char* name, const char* text, BOOL convert);
BRENNIC_CAPI int CURL_MIMEADD_TEXTA_UTF8(curl_mime* mime, const char* name, const char* text, int* outLen);
BRENNIC_CAPI int CURL_MIMEADD_TEXTW(curl_mime* mime, const char* name, const TCHAR* text, BOOL toUtf8);
BRENNIC_CAPI int CURL_MIMEADD_TEXTW_UTF8(curl_mime* mime, const char* name, const TCHAR* text, int* outLen);
BRENNIC_CAPI int CURL_MIMEADD_TEXT_FMTA(curl_mime* mime, const char* nameFormat, int index, const char* text,
                                        BOOL convert);
BRENNIC_CAPI int CURL_MIMEADD_TEXT_FMTW(curl_mime* mime, const char* nameFormat, int index, const TCHAR* text,
                                        BOOL toUtf8);
// printf(valueFormat, argument) (at most 4,999 bytes; UTF-16: 1,024 units),
// then as CURL_MIMEADD_TEXTA/W. 0 and nothing when the format is null or the
// argument is 0. The argument is typed: a text specifier prints it in decimal.
BRENNIC_CAPI int CURL_MIMEADD_TEXT2A(curl_mime* mime, const char* name, const char* valueFormat, int argument,
                                     BOOL convert);
BRENNIC_CAPI int CURL_MIMEADD_TEXT2W(curl_mime* mime, const char* name, const TCHAR* valueFormat, int argument,
                                     BOOL toUtf8);

// ---- Files (read by libcurl at transfer time; paths in the system's form, '\' allowed)
BRENNIC_CAPI int CURL_FORMADD_FILE(KV_FORM_ARGS, const char* name, const TCHAR* path);
BRENNIC_CAPI int CURL_FORMADD_FILEA(KV_FORM_ARGS, const char* name, const char* path);
// Nothing for a null or empty path or one that does not exist.
BRENNIC_CAPI int CURL_MIMEADD_FILE(curl_mime* mime, const char* name, const TCHAR* path);
BRENNIC_CAPI int CURL_MIMEADD_FILEA(curl_mime* mime, const char* name, const char* path);
// The bytes as a file part named "data". The bytes are not copied: they must
// stay valid until the form has been posted.
BRENNIC_CAPI int CURL_FORMADD_BUFFER(KV_FORM_ARGS, const char* name, const void* buffer, int length);
// Adds nothing: reserved time slots have no field form. 1 when a list is given, else 0.
BRENNIC_CAPI int CURL_FORMADD_RESV_LIST_FMT(KV_FORM_ARGS, const char* nameFormat, int count, const void* list);

#undef KV_FORM_ARGS

// ---- Query parameters for GET requests
// The pair replaces the query when `startAnew` is set or the query is empty,
// else "&" and the pair are appended. The query object is a C++ 8-bit string
// (these members have C++ linkage).
// name "=" the value percent-escaped (StrReplaceUsingPercentEscapes); name "=" alone when that gives nothing.
BRENNIC_API void GfxHttpAppendParamA(std::string& query, const char* name, const char* value, BOOL startAnew);
// The value converted to ANSI, then as GfxHttpAppendParamA.
BRENNIC_API void GfxHttpAppendParam(std::string& query, const char* name, std::u16string value, BOOL startAnew);
BRENNIC_API void GfxHttpAppendParamLong(std::string& query, const char* name, LONG value, BOOL startAnew);
// Printed as a signed number ("%d").
BRENNIC_API void GfxHttpAppendParamDWord(std::string& query, const char* name, ULONG value, BOOL startAnew);
BRENNIC_API void GfxHttpAppendParamFloat(std::string& query, const char* name, double value, BOOL startAnew);
// "%s=%d.%d"
BRENNIC_API void GfxHttpAppendParamFloat2(std::string& query, const char* name, int integerPart, int fractionPart,
                                          BOOL startAnew);
// "%s=%d-%02d-%02d"
BRENNIC_API void GfxHttpAppendParamDate(std::string& query, const char* name, int year, int month, int day,
                                        BOOL startAnew);
