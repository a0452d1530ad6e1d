#pragma once
// Value-type names and field formats of the plug-in authoring and
// code-generating tools: the type numbers of a definition sheet's type names,
// the printf format, C type and SQL type that generated code uses for a
// database field type or a C type name, spreadsheet column names, and moves of
// a run of values inside an array. No state; nothing allocated but the
// temporary buffer of the array moves.
//
// UTF-16 text except StrGetDataTypeIndexByNameA. The outs carry no capacity:
// a format out holds 24 characters, a C or SQL type out 24, a name out 16, a
// column-name out 8. Null outs are skipped.
//
// Type numbers of the definition sheets:
//   1 bit, 2 char, 3 byte, 5 short, 7 int, 8 uint, 9 int64, 11 long (named
//   only), 14 float, 15 double, 18 Date, 20 DateTime, 22 String, 24 Color.
//
// Format codes (one byte) of the field-format functions:
//   1 bit, 2 char, 3 BYTE, 4 BOOL, 5 short, 7 int, 8 unsigned int, 9 long or
//   64-bit int, 10 DWORD or unsigned 64-bit, 11 enum, 12 float, 13 double,
//   17 date/time, 19 binary, 20 text, 0 other.
//
// The text format is "%s", or "'%s'" with `quoted`. The date format follows
// the date kind: 3 "%d-%d-%d", 5 "%d-%d-%d %d:%d", 6 "%d-%d-%d %d:%d:%d" (each
// in single quotes with `quoted`); any other kind gives the text format.
#include "brennic_api.h"
#include "platform/base/types.h"

// The type number of a definition sheet's type name, compared without regard
// to case ("INT64" 9, "datetime" 20); 0 for null or a name not in the list
// ("long" is not).
BRENNIC_CAPI int StrGetDataTypeIndexByName(const TCHAR* name);
BRENNIC_CAPI int StrGetDataTypeIndexByNameA(const char* name);
// Writes the type's name ("String" for every number not named, 1 and 22
// among them) and into `suffix` (may be null) "(byte)" for 2 and 3, else an
// empty text. A null `name` does nothing.
BRENNIC_CAPI void StrGetDataTypeNameByIndex(int type, TCHAR* name, TCHAR* suffix);

// For a database field type (ADO DataTypeEnum, and 28 as a text) the format,
// C type and SQL type of generated code; returns the format code:
//   2 "%d" short int 5; 3 "%d" int int 7; 4 "%f" float float 12;
//   5, 139 "%lf" double real 13; 6 "%d" BOOL int 4;
//   7, 135 date format, SYSTEMTIME, datetime, 17;
//   8, 28, 200-203 text format, CString, "varchar(<size>)" for a size below
//     256 (a negative size counts as a large one) else "longtext", 20;
//   11 "%d" BOOL tinyint 4; 17 "%d" BYTE tinyint 3; 19 "%u" DWORD int 10;
//   20 "%ld" long int 9; 204 text format, CString, "varbinary(<size>)", 19;
//   205 text format, CString, image, 19; other: text format, int, int, 0.
BRENNIC_CAPI BYTE StrGetFieldTypeNumFormatString(int fieldType, int fieldSize, TCHAR* format, TCHAR* cType,
                                                 TCHAR* sqlType, BOOL quoted, int dateKind);
// For a C type name the format; returns the format code. The first of these
// prefixes (without regard to case) that the name begins with decides:
//   "bit" "%d" 1; "BYTE" "%d" 3; "BOOL" "%d" 4; "DWORD" "%u" 10;
//   "enum" (the whole name) "%u" 11; "int" "%d" 7 for a size below 5 else 9,
//   one more when the name holds "unsigned"; "char" "%c" ("'%c'" quoted) 2;
//   "short" "%d" 5; "long" "%ld" 9; "float" "%f" 12; "double", "real" "%lf"
//   13; "url", "CString", "String" text format 20; "DATE", "SYSTEMTIME" date
//   format 17; anything else text format 20 ("unsigned int" among them).
// A null name writes nothing and gives 0.
BRENNIC_CAPI BYTE StrGetFieldTypeTextFormatString(const TCHAR* cTypeName, int size, TCHAR* format, BOOL quoted,
                                                  int dateKind);

// The spreadsheet name of a column numbered from 1 (1 "A", 26 "Z", 27 "AA",
// 702 "ZZ", 703 "AAA"); returns the number of letters. An empty text and 0
// for a number below 1.
BRENNIC_CAPI int StrGetExcelColumnName(int column, TCHAR* out);

// Copy `count` values from index `from` to index `to` of the same array,
// overlapping runs included (through a temporary buffer). Nothing for a null
// array, a count below 1 or a negative index. Always returns 0.
BRENNIC_CAPI int GfxArrayIntCopy(int* values, int from, int count, int to);
BRENNIC_CAPI int GfxArrayDoubleCopy(double* values, int from, int count, int to);
