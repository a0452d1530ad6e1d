#pragma once
// Text builders of the code-generating tools: variable names and declarations
// from column names and data types, the record-class statements of generated
// report code, source text without comments, and command-line parameters of
// the Android command tool.
//
// UTF-16 text unless the name ends in A. The functions write into the
// caller's buffers, which carry no capacity: each out must hold what is said
// beside the function. Null outs are skipped; a null name or text gives empty
// outs and a result of 0 (StrGetReportRecordAddItemStatement always returns 1).
//
// Data types of StrReplaceTextToCppVarType (prefix / type name / format /
// initializer):
//   0: none / "" / "" / ""            1, 3: "b" / "BYTE" / "%d" / "=0"
//   2: "c" / "char" / "'%c'" / "=0"   4: "b" / "BOOL" / "%d" / "=FALSE"
//   5: "n" / "short" / "%d" / "=0"    6, 8: "w" / "UINT" / "%d" / "=0"
//   7: "n" / "int" / "%d" / "=0"      9: "n" / "long" / "%ld" / "=0"
//   10, 11: "dw" / "DWORD" / "%u" / "=0"
//   12: "f" / "float" / "%lf" / "=0"  13: "f" / "double" / "%lf" / "=0"
//   16, 17, 18: "t" / "SYSTEMTIME" / "'%d-%d-%d %d:%d:%d'" / "; GetLocalTime(&var)"
//   19, 20, 21, 23, 24: "sz" / "CString" / "'%s'" / ""
//   other: "n" / "CString<type>" ("CString14") / format out untouched / ""
#include "brennic_api.h"
#include "platform/base/types.h"

// Column name to a C++ variable in camel case: blanks, ',', '.' and '_' are
// dropped and start a word; a word's first ASCII letter is upper case, other
// ASCII letters lower case, the very first letter upper case only with
// `capital`; other characters are copied. With `prefix` the variable starts
// with the type's prefix ("user_name", type 19: "szUserName"). `plainName`
// gets the name without prefix; `argList` a copy of the variable, or for the
// SYSTEMTIME types "var.wYear, var.wMonth, var.wDay, var.wHour, var.wMinute,
// var.wSecond" (and only then is their initializer written). Outs hold the
// name's length plus 3 (the argument list: 6 times that plus 60). Returns the
// variable's length (prefix included).
BRENNIC_CAPI int StrReplaceTextToCppVarType(const TCHAR* name, TCHAR* variable, TCHAR* argList, TCHAR* typeName,
                                            TCHAR* initializer, TCHAR* format, TCHAR* plainName, int type,
                                            BOOL prefix, BOOL capital);
// The name in camel case into `out` (type 0, no prefix); returns its length.
BRENNIC_CAPI int StrReplaceTextToCppFuncType(const TCHAR* name, TCHAR* out, BOOL capital);
// Constant-style name: ASCII letters upper-cased, a '_' inserted where the case
// (upper or not) changes, a '_' of the name copied and starting afresh
// ("ABCdef" -> "ABC_DEF", "myValue" -> "MY_V_ALUE"; `out` holds twice the name).
// Returns the number of name characters read.
BRENNIC_CAPI int StrReplaceTextToCppDefType(const TCHAR* name, TCHAR* out);

// The AddItem statement and the getter of a generated report record for a
// column type (2-24) and item kind (5 options, 9 number, 10 text, else check).
// Each out starts with its indent in TABs (at most 80); lines end in CR LF with
// `lineEnd`. Null expressions count as empty texts. Returns 1.
BRENNIC_CAPI int StrGetReportRecordAddItemStatement(int columnType, const TCHAR* valueExpr, const TCHAR* getterName,
                                                    const TCHAR* columnExpr, TCHAR* statement, TCHAR* getter,
                                                    int statementIndent, int getterIndent, int itemKind,
                                                    BOOL ownNumberItem, BOOL lineEnd);

// Overwrites every "/*" ... "*/" block, marks included, with `fill`; positions
// and length stay. An unterminated "/*" ends the work. Returns the blocks done.
BRENNIC_CAPI int StrRemoveBlockComment(TCHAR* text, TCHAR fill);
BRENNIC_CAPI int StrRemoveBlockCommentA(char* text, char fill);
// Drops "//" line comments (their CR and ending LF stay) and "/*...*/" blocks
// (line breaks inside included), into `out` or, when null, in place. *lineCount
// gets the LFs kept. Returns the new length.
BRENNIC_CAPI int StrRemoveCodeCommentsBlockFromText(TCHAR* text, int* lineCount, TCHAR* out);

// Items "type:key=value" (separated by LF, else CR, else ';'; each read up to
// 199 characters) become extras " --e<t> key value" appended to `out`, t the
// lower-cased first non-blank of the type ('s' without one). Items without
// '=', key or value are skipped. Without any extra `out` receives the text.
// Returns the number of extras.
BRENNIC_CAPI int StrTextToAndroidBroadcastCmdParams(const TCHAR* text, TCHAR* out);
// For each item of the list cut at `separator` (each up to 99 characters; an
// empty item before a separator counts, an empty last one does not), the
// format gets (item, second) or with order 1 (second, item), where second is
// the wildcard text (null: empty) for an item holding '*', else empty; each
// piece (cut at 99 characters) is appended to `out`. Returns the pieces.
BRENNIC_CAPI int StrMakeFileExtToCommandParam(const TCHAR* list, TCHAR* out, const TCHAR* format, int order,
                                              const TCHAR* wildcard, TCHAR separator);
