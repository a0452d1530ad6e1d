#pragma once
// Packed version numbers and the versions of program files.
//
// A packed version is a 32-bit number in one of two layouts: four parts
// 8.8.8.8 (major in bits 31-24, minor 23-16, build 15-8, revision 7-0) or
// three parts 8.8.16 (major, minor, build in bits 15-0). Only the low 8 bits of
// a byte part survive. 0 means "no version". Which layout a number uses is not
// stored in it: the caller says so, or it follows from the text (a fourth
// part) or the file (a revision other than 0). The dotted texts of the other
// version readers are in str_version.h.
//
// File versions come from the fixed part of a Windows program file's version
// resource (VS_FIXEDFILEINFO, read by platform/sys/version.h): major and minor
// are the high and low 16 bits of dwFileVersionMS, build and revision those of
// dwFileVersionLS. Version blocks above 4,094 bytes are not read. This
// system's own ELF programs and libraries carry no version resource: every
// file-version function gives 0 (or an empty text) for them.
//
// Text outputs are caller's buffers; version texts need at most 24 characters.
// Every pointer output may be null (then it is not written).
#include <string>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/sys/version.h"

// 0 for the number 0 (or a null output), which leaves `out` untouched; else 1
// and "%d.%d.%d.%d" (fourParts) or "%d.%d.%d" (major, minor, 16-bit build).
BRENNIC_CAPI int GfxConvertVersionToText(DWORD version, TCHAR* out, BYTE fourParts);
// Up to three parts are cut off at '.' from the front, each read as a decimal
// number of at most 29 characters; what follows the third '.' (or the whole
// text without '.') is read as the next part, so "1.2.3.4.5" gives 1, 2, 3, 4.
// An empty last piece is no part ("1.2." has two). The 16-bit outputs receive
// the parts (0 for parts not given); *number is packed 8.8.8.8 with four
// parts, else 8.8.16. 1 when at least one part was read, else 0 (an empty or
// null text; the outputs then receive 0).
BRENNIC_CAPI int GfxConvertVersionToNumber(const TCHAR* text, DWORD* number, WORD* major, WORD* minor, WORD* build,
                                           WORD* revision);
// The packed number of GfxConvertVersionToNumber, or 0.
BRENNIC_CAPI DWORD GfxConvertVersionToNumber2(const TCHAR* text);

// 1 when the file's version block (1 to 4,094 bytes) was read and its fixed
// part copied to *info; else 0 and *info untouched.
BRENNIC_CAPI int GfxGetFileVersion(const TCHAR* path, VS_FIXEDFILEINFO* info);
// 1 when the version was read (also with a null array); fills major, minor,
// build and revision into parts[0..count-1] as far as `count` (at most 4) goes.
BRENNIC_CAPI int GfxGetFileVersion2(const TCHAR* path, WORD* parts, int count);
// 3 or 4, the number of parts used, or 0 when there is no readable version
// (outputs untouched). The text is "%d.%d.%d" (major, minor, build) when the
// revision is 0, else "%d.%d.%d.%d"; the packed number 8.8.16 when the
// revision is 0, else 8.8.8.8. A version of 1.0.0.0 gives "1.0.0" and 3.
BRENNIC_CAPI int GfxGetFileVersion4(const TCHAR* path, TCHAR* text, DWORD* number, WORD* major, WORD* minor,
                                    WORD* build, WORD* revision);

// ---- Text-object forms (C++ callers)

// The text of GfxConvertVersionToText; for the number 0 the fallback (null:
// an empty text).
BRENNIC_API std::u16string GfxConvertVersionToText2(DWORD version, const TCHAR* fallback, BYTE fourParts);
// The version text of GfxGetFileVersion4 (and its packed number), or an empty
// text with *number untouched.
BRENNIC_API std::u16string GfxGetFileVersion2(const TCHAR* path, DWORD* number);
