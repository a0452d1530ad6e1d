// Typed form fields (form list and mime styles) and query parameters.
#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include "http_form.h"

#include <sys/stat.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/path.h"
#include "str_webapi.h"

namespace {

constexpr size_t kNameChars = 31;          // formatted field names
constexpr size_t kText2Bytes = 4999;       // CURL_MIMEADD_TEXT2A value
constexpr size_t kText2Units = 1024;       // CURL_MIMEADD_TEXT2W value

bool ValidYear(int year) { return year >= 1901 && year <= 2899; }

std::string FormatName(const char* nameFormat, int index) {
  std::string name = platform::StrFormatT(nameFormat, index);
  if (name.size() > kNameChars) name.resize(kNameChars);
  return name;
}

std::string DateText(int y, int m, int d) { return platform::StrFormatT("%d-%02d-%02d", y, m, d); }
std::string DateTimeText(int y, int m, int d, int hh, int mm, int ss) {
  return platform::StrFormatT("%d-%02d-%02d %02d:%02d:%02d", y, m, d, hh, mm, ss);
}
std::string DateText(const SYSTEMTIME& t) { return DateText(t.wYear, t.wMonth, t.wDay); }
std::string DateTimeText(const SYSTEMTIME& t) {
  return DateTimeText(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}
std::string TimeText(const SYSTEMTIME& t) { return platform::StrFormatT("%02d:%02d:%02d", t.wHour, t.wMinute, t.wSecond); }

std::string Utf8OfUnit(TCHAR c) { return platform::WideToUtf8(std::u16string_view(&c, 1)); }

// One text element; libcurl copies name and contents.
int FormAdd(curl_httppost** first, curl_httppost** last, const char* name, const std::string& value) {
  if (!first || !last || !name) return CURL_FORMADD_NULL;
  return curl_formadd(first, last, CURLFORM_COPYNAME, name, CURLFORM_COPYCONTENTS, value.c_str(),
                      CURLFORM_CONTENTSLENGTH, static_cast<long>(value.size()), CURLFORM_END);
}

int MimeAdd(curl_mime* mime, const char* name, const std::string& value) {
  if (!mime) return CURLE_BAD_FUNCTION_ARGUMENT;
  curl_mimepart* part = curl_mime_addpart(mime);
  if (!part) return CURLE_OUT_OF_MEMORY;
  CURLcode rc = curl_mime_name(part, name);
  if (rc == CURLE_OK) rc = curl_mime_data(part, value.data(), value.size());
  return rc;
}

int FormAddFmt(curl_httppost** first, curl_httppost** last, const char* nameFormat, int index,
               const std::string& value) {
  if (!nameFormat) return CURL_FORMADD_NULL;
  return FormAdd(first, last, FormatName(nameFormat, index).c_str(), value);
}
int MimeAddFmt(curl_mime* mime, const char* nameFormat, int index, const std::string& value) {
  if (!nameFormat) return CURLE_BAD_FUNCTION_ARGUMENT;
  return MimeAdd(mime, FormatName(nameFormat, index).c_str(), value);
}

std::string Num(int v) { return std::to_string(v); }
std::string Num(unsigned v) { return std::to_string(v); }
std::string Num64(UINT64 v) { return std::to_string(v); }
std::string Flt(double v) { return platform::StrFormatT("%f", v); }

// The text a text member sends; empty when it converts to nothing.
std::string ConvertA(const char* text, BOOL convert) { return convert ? platform::AnsiToUtf8(text) : std::string(text); }
std::string ConvertW(const TCHAR* text, BOOL toUtf8) {
  return toUtf8 ? platform::WideToUtf8(text) : platform::WideToAnsi(text);
}

bool Empty(const char* s) { return !s || !*s; }
bool Empty(const TCHAR* s) { return !s || !*s; }

bool IsFile(const std::string& native) {
  struct stat st;
  return stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int FormAddFile(curl_httppost** first, curl_httppost** last, const char* name, const std::string& native) {
  if (!first || !last || !name) return CURL_FORMADD_NULL;
  if (native.empty()) return CURL_FORMADD_INCOMPLETE;
  const std::string path = platform::ResolveExisting(native);
  return curl_formadd(first, last, CURLFORM_COPYNAME, name, CURLFORM_FILE, path.c_str(), CURLFORM_END);
}

int MimeAddFile(curl_mime* mime, const char* name, const std::string& native) {
  if (!mime) return CURLE_BAD_FUNCTION_ARGUMENT;
  const std::string path = platform::ResolveExisting(native);
  if (native.empty() || !IsFile(path)) return CURLE_READ_ERROR;
  curl_mimepart* part = curl_mime_addpart(mime);
  if (!part) return CURLE_OUT_OF_MEMORY;
  CURLcode rc = curl_mime_name(part, name);
  if (rc == CURLE_OK) rc = curl_mime_filedata(part, path.c_str());
  return rc;
}

void AppendPair(std::string& query, const char* name, const std::string& value, BOOL startAnew) {
  std::string pair = std::string(name ? name : "") + "=" + value;
  if (startAnew || query.empty())
    query = pair;
  else
    query += "&" + pair;
}

}  // namespace

#define FORM curl_httppost **first, curl_httppost **last

// ---- Numbers
BRENNIC_CAPI int CURL_FORMADD_INT(FORM, const char* name, int value) { return FormAdd(first, last, name, Num(value)); }
BRENNIC_CAPI int CURL_FORMADD_INT_FMT(FORM, const char* f, int i, int value) {
  return FormAddFmt(first, last, f, i, Num(value));
}
BRENNIC_CAPI int CURL_FORMADD_UINT(FORM, const char* name, UINT value) { return FormAdd(first, last, name, Num(value)); }
BRENNIC_CAPI int CURL_FORMADD_UINT_FMT(FORM, const char* f, int i, UINT value) {
  return FormAddFmt(first, last, f, i, Num(value));
}
BRENNIC_CAPI int CURL_FORMADD_LONG(FORM, const char* name, LONG value) { return FormAdd(first, last, name, Num(value)); }
BRENNIC_CAPI int CURL_FORMADD_LONG_FMT(FORM, const char* f, int i, LONG value) {
  return FormAddFmt(first, last, f, i, Num(value));
}
BRENNIC_CAPI int CURL_FORMADD_ULONG(FORM, const char* name, ULONG value) { return FormAdd(first, last, name, Num(value)); }
BRENNIC_CAPI int CURL_FORMADD_ULONG_FMT(FORM, const char* f, int i, ULONG value) {
  return FormAddFmt(first, last, f, i, Num(value));
}
BRENNIC_CAPI int CURL_FORMADD_UINT64(FORM, const char* name, UINT64 value) {
  return FormAdd(first, last, name, Num64(value));
}
BRENNIC_CAPI int CURL_FORMADD_UINT64_FMT(FORM, const char* f, int i, UINT64 value) {
  return FormAddFmt(first, last, f, i, Num64(value));
}
BRENNIC_CAPI int CURL_FORMADD_FLOAT(FORM, const char* name, double value) { return FormAdd(first, last, name, Flt(value)); }
BRENNIC_CAPI int CURL_FORMADD_FLOAT_FMT(FORM, const char* f, int i, double value) {
  return FormAddFmt(first, last, f, i, Flt(value));
}

BRENNIC_CAPI int CURL_MIMEADD_INT(curl_mime* m, const char* name, int value) { return MimeAdd(m, name, Num(value)); }
BRENNIC_CAPI int CURL_MIMEADD_INT_FMT(curl_mime* m, const char* f, int i, int value) {
  return MimeAddFmt(m, f, i, Num(value));
}
BRENNIC_CAPI int CURL_MIMEADD_UINT(curl_mime* m, const char* name, UINT value) { return MimeAdd(m, name, Num(value)); }
BRENNIC_CAPI int CURL_MIMEADD_UINT_FMT(curl_mime* m, const char* f, int i, UINT value) {
  return MimeAddFmt(m, f, i, Num(value));
}
BRENNIC_CAPI int CURL_MIMEADD_LONG(curl_mime* m, const char* name, LONG value) { return MimeAdd(m, name, Num(value)); }
BRENNIC_CAPI int CURL_MIMEADD_LONG_FMT(curl_mime* m, const char* f, int i, LONG value) {
  return MimeAddFmt(m, f, i, Num(value));
}
BRENNIC_CAPI int CURL_MIMEADD_ULONG(curl_mime* m, const char* name, ULONG value) { return MimeAdd(m, name, Num(value)); }
BRENNIC_CAPI int CURL_MIMEADD_ULONG_FMT(curl_mime* m, const char* f, int i, ULONG value) {
  return MimeAddFmt(m, f, i, Num(value));
}
BRENNIC_CAPI int CURL_MIMEADD_UINT64(curl_mime* m, const char* name, UINT64 value) {
  return MimeAdd(m, name, Num64(value));
}
BRENNIC_CAPI int CURL_MIMEADD_UINT64_FMT(curl_mime* m, const char* f, int i, UINT64 value) {
  return MimeAddFmt(m, f, i, Num64(value));
}
BRENNIC_CAPI int CURL_MIMEADD_FLOAT(curl_mime* m, const char* name, double value) { return MimeAdd(m, name, Flt(value)); }
BRENNIC_CAPI int CURL_MIMEADD_FLOAT_FMT(curl_mime* m, const char* f, int i, double value) {
  return MimeAddFmt(m, f, i, Flt(value));
}

// ---- Characters
BRENNIC_CAPI int CURL_FORMADD_CHAR(FORM, const char* name, char value) {
  return FormAdd(first, last, name, std::string(1, value));
}
BRENNIC_CAPI int CURL_FORMADD_TCHAR(FORM, const char* name, TCHAR value) {
  return FormAdd(first, last, name, Utf8OfUnit(value));
}
BRENNIC_CAPI int CURL_MIMEADD_CHAR(curl_mime* m, const char* name, char value) {
  return MimeAdd(m, name, std::string(1, value));
}
BRENNIC_CAPI int CURL_MIMEADD_TCHAR(curl_mime* m, const char* name, TCHAR value) {
  return MimeAdd(m, name, Utf8OfUnit(value));
}

// ---- Dates, form list
BRENNIC_CAPI int CURL_FORMADD_DATE(FORM, const char* name, SYSTEMTIME d) {
  return ValidYear(d.wYear) ? FormAdd(first, last, name, DateText(d)) : 0;
}
BRENNIC_CAPI int CURL_FORMADD_DATE_FMT(FORM, const char* f, int i, SYSTEMTIME d) {
  return ValidYear(d.wYear) ? FormAddFmt(first, last, f, i, DateText(d)) : 0;
}
BRENNIC_CAPI int CURL_FORMADD_DATE2(FORM, const char* name, int year, int month, int day) {
  return ValidYear(year) ? FormAdd(first, last, name, DateText(year, month, day)) : 0;
}
BRENNIC_CAPI int CURL_FORMADD_DATE_PTR(FORM, const char* name, const SYSTEMTIME* d) {
  return (d && ValidYear(d->wYear)) ? FormAdd(first, last, name, DateText(*d)) : 0;
}
BRENNIC_CAPI int CURL_FORMADD_DATE_PTR_FMT(FORM, const char* f, int i, const SYSTEMTIME* d) {
  return (d && ValidYear(d->wYear)) ? FormAddFmt(first, last, f, i, DateText(*d)) : 0;
}
BRENNIC_CAPI int CURL_FORMADD_DATETIME(FORM, const char* name, SYSTEMTIME d) {
  return FormAdd(first, last, name, DateTimeText(d));
}
BRENNIC_CAPI int CURL_FORMADD_DATETIME_FMT(FORM, const char* f, int i, SYSTEMTIME d) {
  return ValidYear(d.wYear) ? FormAddFmt(first, last, f, i, DateTimeText(d)) : 0;
}
BRENNIC_CAPI int CURL_FORMADD_DATETIME2(FORM, const char* name, int year, int month, int day, int hour, int minute,
                                        int second, BOOL dateOnly) {
  if (!first || !last || !name) return 0;
  FormAdd(first, last, name,
          dateOnly ? DateText(year, month, day) : DateTimeText(year, month, day, hour, minute, second));
  return 1;
}
BRENNIC_CAPI int CURL_FORMADD_DATETIMEPTR(FORM, const char* name, const SYSTEMTIME* d, BOOL dateOnly) {
  if (!d) return 0;
  return CURL_FORMADD_DATETIME2(first, last, name, d->wYear, d->wMonth, d->wDay, d->wHour, d->wMinute, d->wSecond,
                                dateOnly);
}
BRENNIC_CAPI int CURL_FORMADD_DATETIME_PTR(FORM, const char* name, const SYSTEMTIME* d) {
  return FormAdd(first, last, name, d ? DateTimeText(*d) : std::string());
}

// ---- Dates, mime
BRENNIC_CAPI int CURL_MIMEADD_DATE(curl_mime* m, const char* name, SYSTEMTIME d) {
  return ValidYear(d.wYear) ? MimeAdd(m, name, DateText(d)) : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_DATE_FMT(curl_mime* m, const char* f, int i, SYSTEMTIME d) {
  return ValidYear(d.wYear) ? MimeAddFmt(m, f, i, DateText(d)) : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_DATE2(curl_mime* m, const char* name, int year, int month, int day) {
  return ValidYear(year) ? MimeAdd(m, name, DateText(year, month, day)) : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_DATE_PTR(curl_mime* m, const char* name, const SYSTEMTIME* d) {
  return (d && ValidYear(d->wYear)) ? MimeAdd(m, name, DateText(*d)) : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_DATE_PTR_FMT(curl_mime* m, const char* f, int i, const SYSTEMTIME* d) {
  return (d && ValidYear(d->wYear)) ? MimeAddFmt(m, f, i, DateText(*d)) : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_DATETIME(curl_mime* m, const char* name, SYSTEMTIME d) {
  return ValidYear(d.wYear) ? MimeAdd(m, name, DateTimeText(d)) : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_DATETIME_FMT(curl_mime* m, const char* f, int i, SYSTEMTIME d) {
  return ValidYear(d.wYear) ? MimeAddFmt(m, f, i, DateTimeText(d)) : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_DATETIME2(curl_mime* m, const char* name, int year, int month, int day, int hour,
                                        int minute, int second, BOOL dateOnly) {
  if (!m || !name) return 0;
  MimeAdd(m, name, dateOnly ? DateText(year, month, day) : DateTimeText(year, month, day, hour, minute, second));
  return 1;
}
BRENNIC_CAPI int CURL_MIMEADD_DATETIMEPTR(curl_mime* m, const char* name, const SYSTEMTIME* d, BOOL dateOnly) {
  if (!d) return 0;
  return CURL_MIMEADD_DATETIME2(m, name, d->wYear, d->wMonth, d->wDay, d->wHour, d->wMinute, d->wSecond, dateOnly);
}
BRENNIC_CAPI int CURL_MIMEADD_DATETIME_PTR(curl_mime* m, const char* name, const SYSTEMTIME* d) {
  return (d && ValidYear(d->wYear)) ? MimeAdd(m, name, DateTimeText(*d)) : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_TIME(curl_mime* m, const char* name, SYSTEMTIME d) {
  return ValidYear(d.wYear) ? MimeAdd(m, name, TimeText(d)) : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_TIME_PTR(curl_mime* m, const char* name, const SYSTEMTIME* d) {
  return (d && ValidYear(d->wYear)) ? MimeAdd(m, name, TimeText(*d)) : 0;
}

// ---- Texts, form list
BRENNIC_CAPI int CURL_FORMADD_TEXTA(FORM, const char* name, const char* text, BOOL convert) {
  if (!text) return 0;
  const std::string value = ConvertA(text, convert);
  if (convert && value.empty()) return 0;
  FormAdd(first, last, name, value);
  return 1;
}
BRENNIC_CAPI int CURL_FORMADD_TEXTA_UTF8(FORM, const char* name, const char* text, int* outLen) {
  if (outLen) *outLen = 0;
  if (Empty(text)) return 0;
  const std::string value = platform::AnsiToUtf8(text);
  if (outLen) *outLen = static_cast<int>(value.size());
  if (!value.empty()) FormAdd(first, last, name, value);
  return 1;
}
BRENNIC_CAPI int CURL_FORMADD_TEXTW(FORM, const char* name, const TCHAR* text, BOOL toUtf8) {
  if (Empty(text)) return 0;
  const std::string value = ConvertW(text, toUtf8);
  if (!value.empty()) FormAdd(first, last, name, value);
  return 0;
}
BRENNIC_CAPI int CURL_FORMADD_TEXTW_UTF8(FORM, const char* name, const TCHAR* text, int* outLen) {
  if (outLen) *outLen = 0;
  if (Empty(text)) return 0;
  const std::string value = platform::WideToUtf8(text);
  if (outLen) *outLen = static_cast<int>(value.size());
  if (!value.empty()) FormAdd(first, last, name, value);
  return 1;
}
BRENNIC_CAPI int CURL_FORMADD_TEXT_FMTA(FORM, const char* f, int i, const char* text, BOOL convert) {
  if (Empty(text)) return 0;
  const std::string value = ConvertA(text, convert);
  if (value.empty()) return 0;
  FormAddFmt(first, last, f, i, value);
  return 1;
}
BRENNIC_CAPI int CURL_FORMADD_TEXT_FMTW(FORM, const char* f, int i, const TCHAR* text, BOOL toUtf8) {
  if (Empty(text)) return 0;
  const std::string value = ConvertW(text, toUtf8);
  if (value.empty()) return 0;
  FormAddFmt(first, last, f, i, value);
  return 1;
}

// ---- Texts, mime
BRENNIC_CAPI int CURL_MIMEADD_TEXTA(curl_mime* m, const char* name, const char* text, BOOL convert) {
  if (Empty(text)) return 0;
  const std::string value = ConvertA(text, convert);
  if (value.empty()) return 0;
  return MimeAdd(m, name, value) == CURLE_OK ? 1 : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_TEXTA_UTF8(curl_mime* m, const char* name, const char* text, int* outLen) {
  if (outLen) *outLen = 0;
  if (Empty(text)) return 0;
  const std::string value = platform::AnsiToUtf8(text);
  if (outLen) *outLen = static_cast<int>(value.size());
  if (!value.empty()) MimeAdd(m, name, value);
  return 1;
}
BRENNIC_CAPI int CURL_MIMEADD_TEXTW(curl_mime* m, const char* name, const TCHAR* text, BOOL toUtf8) {
  if (Empty(text)) return 0;
  const std::string value = ConvertW(text, toUtf8);
  if (value.empty()) return 0;
  return MimeAdd(m, name, value) == CURLE_OK ? 1 : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_TEXTW_UTF8(curl_mime* m, const char* name, const TCHAR* text, int* outLen) {
  if (outLen) *outLen = 0;
  if (Empty(text)) return 0;
  const std::string value = platform::WideToUtf8(text);
  if (outLen) *outLen = static_cast<int>(value.size());
  if (!value.empty()) MimeAdd(m, name, value);
  return 1;
}
BRENNIC_CAPI int CURL_MIMEADD_TEXT_FMTA(curl_mime* m, const char* f, int i, const char* text, BOOL convert) {
  if (Empty(text)) return 0;
  const std::string value = ConvertA(text, convert);
  if (value.empty()) return 0;
  return MimeAddFmt(m, f, i, value) == CURLE_OK ? 1 : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_TEXT_FMTW(curl_mime* m, const char* f, int i, const TCHAR* text, BOOL toUtf8) {
  if (Empty(text)) return 0;
  const std::string value = ConvertW(text, toUtf8);
  if (value.empty()) return 0;
  return MimeAddFmt(m, f, i, value) == CURLE_OK ? 1 : 0;
}
BRENNIC_CAPI int CURL_MIMEADD_TEXT2A(curl_mime* m, const char* name, const char* valueFormat, int argument,
                                     BOOL convert) {
  if (!valueFormat || argument == 0) return 0;
  std::string value = platform::StrFormatT(valueFormat, argument);
  if (value.size() > kText2Bytes) value.resize(kText2Bytes);
  return CURL_MIMEADD_TEXTA(m, name, value.c_str(), convert);
}
BRENNIC_CAPI int CURL_MIMEADD_TEXT2W(curl_mime* m, const char* name, const TCHAR* valueFormat, int argument,
                                     BOOL toUtf8) {
  if (!valueFormat || argument == 0) return 0;
  std::u16string value = platform::StrFormatT(valueFormat, argument);
  if (value.size() > kText2Units) value.resize(kText2Units);
  return CURL_MIMEADD_TEXTW(m, name, value.c_str(), toUtf8);
}

// ---- Files and buffers
BRENNIC_CAPI int CURL_FORMADD_FILE(FORM, const char* name, const TCHAR* path) {
  return FormAddFile(first, last, name, Empty(path) ? std::string() : platform::NativePath(path));
}
BRENNIC_CAPI int CURL_FORMADD_FILEA(FORM, const char* name, const char* path) {
  return FormAddFile(first, last, name, Empty(path) ? std::string() : platform::NativePathFromAnsi(path));
}
BRENNIC_CAPI int CURL_MIMEADD_FILE(curl_mime* m, const char* name, const TCHAR* path) {
  return MimeAddFile(m, name, Empty(path) ? std::string() : platform::NativePath(path));
}
BRENNIC_CAPI int CURL_MIMEADD_FILEA(curl_mime* m, const char* name, const char* path) {
  return MimeAddFile(m, name, Empty(path) ? std::string() : platform::NativePathFromAnsi(path));
}
BRENNIC_CAPI int CURL_FORMADD_BUFFER(FORM, const char* name, const void* buffer, int length) {
  if (!first || !last || !name) return CURL_FORMADD_NULL;
  static const char kEmpty = 0;
  return curl_formadd(first, last, CURLFORM_COPYNAME, name, CURLFORM_BUFFER, "data", CURLFORM_BUFFERPTR,
                      buffer ? buffer : &kEmpty, CURLFORM_BUFFERLENGTH,
                      static_cast<long>(buffer && length > 0 ? length : 0), CURLFORM_END);
}
BRENNIC_CAPI int CURL_FORMADD_RESV_LIST_FMT(FORM, const char* nameFormat, int count, const void* list) {
  return list ? 1 : 0;
}

#undef FORM

// ---- Query parameters
BRENNIC_API void GfxHttpAppendParamA(std::string& query, const char* name, const char* value, BOOL startAnew) {
  char* escaped = nullptr;
  StrReplaceUsingPercentEscapes(value ? value : "", 0, &escaped, nullptr);
  AppendPair(query, name, escaped ? escaped : "", startAnew);
  std::free(escaped);
}
BRENNIC_API void GfxHttpAppendParam(std::string& query, const char* name, std::u16string value, BOOL startAnew) {
  GfxHttpAppendParamA(query, name, platform::WideToAnsi(value).c_str(), startAnew);
}
BRENNIC_API void GfxHttpAppendParamLong(std::string& query, const char* name, LONG value, BOOL startAnew) {
  AppendPair(query, name, std::to_string(value), startAnew);
}
BRENNIC_API void GfxHttpAppendParamDWord(std::string& query, const char* name, ULONG value, BOOL startAnew) {
  AppendPair(query, name, std::to_string(static_cast<int32_t>(value)), startAnew);
}
BRENNIC_API void GfxHttpAppendParamFloat(std::string& query, const char* name, double value, BOOL startAnew) {
  AppendPair(query, name, Flt(value), startAnew);
}
BRENNIC_API void GfxHttpAppendParamFloat2(std::string& query, const char* name, int integerPart, int fractionPart,
                                          BOOL startAnew) {
  AppendPair(query, name, platform::StrFormatT("%d.%d", integerPart, fractionPart), startAnew);
}
BRENNIC_API void GfxHttpAppendParamDate(std::string& query, const char* name, int year, int month, int day,
                                        BOOL startAnew) {
  AppendPair(query, name, DateText(year, month, day), startAnew);
}
