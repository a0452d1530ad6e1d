#pragma once
// Template line expansion and markup escapes.
//
// Expansion: a template is one line with placeholders; every occurrence of a
// placeholder is replaced (case-sensitive, left to right) and the template
// itself is never changed. Each generated line goes to an open stdio stream as
// "%s\r\n", in UTF-8 (without a mark: the caller writes one when the file
// should have it) when `utf8` is set, else in the ANSI code page. Open the
// stream in binary mode ("wb") so the CR LF is written as it stands. Each
// expansion returns the number of lines written; null or empty essentials
// (stream, template, key) give 0 and write nothing.
//
// Limits: a list value of StrReplace5KeyWords is cut at 499 characters; the
// folder part of a relative path is cut at 259 characters. Relative paths and
// lines themselves have no limit (they are held in CStrings).
//
// Progress placeholders of StrReplaceFilePathWithNames, the first of these
// found in the template deciding: "{PERCENTAGE}", "{PERCENT}", "{PROGRESS}",
// "{PROGRESS_MSG}", "{STATUS}". The n-th of count files gets
//   "[%02.1f %%%% (%d/%d)] %s (%.1f MB)"
// (n * 100 / count, n, count, the name behind the last '\' or '/', the size
// in MB, 0 when the file cannot be read), which leaves "%%" in the line for a
// batch file to echo as one '%'.
//
// Escapes: the out forms write nothing for a null or empty text or a null out.
#include <cstdio>

#include "brennic_api.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

// One line per value of the list cut at `separator` (each value from its first
// non-blank, trimmed at its end; empty values passed over): the template with
// `key` replaced by the value, then each (placeholder, value) pair whose both
// texts are non-empty applied in the order given. 0 when the template lacks
// the key or the list is null.
BRENNIC_CAPI int StrReplace5KeyWords(LPCTSTR templ, FILE* file, LPCTSTR key, LPCTSTR values, LPCTSTR key1,
                                     LPCTSTR value1, LPCTSTR key2, LPCTSTR value2, LPCTSTR key3, LPCTSTR value3,
                                     LPCTSTR key4, LPCTSTR value4, TCHAR separator, BOOL utf8);

// With `pathKey` in the template: one line per relative file path (base folder
// with a trailing '\' + relative path for `pathKey`, the relative path for
// `nameKey`, its folder part in '/' form for `slashDirKey` and in '\' form for
// `backslashDirKey`; an empty folder part also removes the separator written
// before the placeholder, so "base/{D}" becomes "base"), progress placeholder
// filled. Without `pathKey` but with a given folder placeholder: one line per
// item of `folders` (may be null then: 0). Null key texts are left alone.
BRENNIC_CAPI int StrReplaceFilePathWithNames(LPCTSTR templ, FILE* file, LPCTSTR pathKey, LPCTSTR baseFolder,
                                             LPCTSTR nameKey, LPCTSTR slashDirKey, LPCTSTR backslashDirKey,
                                             const CStringArray* files, const CStringArray* folders, BOOL utf8);

// One line per file found under `folder` (walk flags: 1 folders, 2 files,
// 4 into subfolders, to depth 15; hidden entries included; `filter` an
// extension list such as ".txt.c." or null for all): `nameKey` becomes the
// path relative to the folder, `dirKey` (may be null) its folder part up to and
// including the last separator, in '/' form; a file directly in the folder
// leaves `dirKey` standing. Files without a '.' in their name are not listed.
BRENNIC_CAPI int StrReplaceWithFileNames(LPCTSTR templ, FILE* file, LPCTSTR nameKey, LPCTSTR dirKey, LPCTSTR folder,
                                         LPCTSTR filter, int walkFlags, BOOL utf8);

// With `escape` every "&" becomes "&amp;", without it every "&amp;" becomes "&".
BRENNIC_CAPI void StrReplaceHTMLChars(CString& text, BOOL escape);
// out = text with "&" -> "&amp;", then "<" -> "&lt;", then ">" -> "&gt;".
BRENNIC_CAPI void StrReplaceHtmlChars(LPCTSTR text, CString* out);
// out = text with "chn" -> "zh_CN", "kor" -> "ko_KR", "eng" -> "en_US",
// "jpn" -> "ja_JP", "vtn" -> "vi_VN", "tha" -> "th_TH", "tai" -> "th_TH".
BRENNIC_CAPI void StrReplaceLangCodes(LPCTSTR text, CString* out);
// out = text with each "'" doubled; returns the number of quotes (0 and out
// unchanged for a null or empty text or a null out).
BRENNIC_CAPI int StrReplaceSqlQuoteChar(LPCTSTR text, CString* out);

// Puts `value` in place of every `placeholder` of an SVG or HTML document.
// A value holding '&', '<', '>', '\'', '"' or a line feed is escaped first
// ("&amp;", "&lt;", "&gt;", "&#39;", "&quot;", so the rendered text reads as
// the value); with line feeds it becomes one tspan element per trimmed line:
// "<tspan x=\"0\" dy=\"0em\">first</tspan>" then dy "%.2fem" of lineHeight.
// 1 when the placeholder was replaced; 0 for a null document, placeholder or
// value, or a document without the placeholder.
BRENNIC_CAPI int StrReplaceText4SVGHTML(CString* document, LPCTSTR placeholder, LPCTSTR value, double lineHeight);
