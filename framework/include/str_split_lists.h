#pragma once
// Separated texts cut into the shared containers (shared_records.h) or into
// the framework's arrays: string and number arrays, maps from names to numbers
// or positions, id-to-text maps, cell-reference maps, path components and a
// CSV-like table; and the lookups that search such lists by name.
//
// Items are the pieces between separator characters; the text behind the last
// separator is the last item, so a separator at the very end adds no item.
// Unless a function says otherwise an item starts at its first non-blank
// character and is trimmed at its end (blanks: space, TAB, CR, LF), and an
// item left empty is passed over and not counted.
//
// Ownership: keys and texts put into maps and vectors are new heap copies
// (malloc) owned by the container; empty the containers with the release
// functions of shared_records.h (StrFreeStrIntMapList, StrClearStringList,
// StrFreeCellRefsMap, StrFreeRowColumnTextMatrixList ...). A key that is
// already present keeps its first entry; the later item still counts.
//
// Work limits, in characters: an item longer than its limit (after trimming)
// keeps its first characters up to the limit:
//   127  number arrays, the int map
//   199  name and position maps, the cpu-usage map, the cell-reference map,
//        the id-text map, the name-index lists, the case-insensitive
//        name-and-number map
//   999  the case-sensitive name-and-number map
//   499  the string-pointer list, the formatted join (item and piece)
//    99  the brief part and the full name of a brief-word entry; the prefix
//        and text of an id-text entry together
//   259  file names, patterns and paths of the file-name tests
//   49,999 / 4,999  a table row / a table cell (cut before the cell is trimmed)
//
// Bad input: null texts, outputs or containers give 0 (-1 for the index
// lookups) and change nothing; texts are read up to their NUL only.
#include <map>
#include <vector>

#include "brennic_api.h"
#include "platform/base/arrays.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "shared_records.h"

// ---- Arrays and lists

// Appends every item (also empty ones) to the array, trimmed on both sides
// with `trim`; the last item only when it is not empty or with `keepEmptyLast`.
// Returns the number appended ('a, b,,' at ',' with trim: "a", "b", "" = 3).
BRENNIC_CAPI int StrSplitText2StringArray(const TCHAR* text, CStringArray* array, TCHAR separator, BOOL trim,
                                          BOOL keepEmptyLast);
// Item i goes to items[i] for i below `count` (the caller's array size): from
// its first non-blank, trimmed at its end; empty items count too. Nothing is
// stored past items[count - 1]. Returns the number of items stored.
BRENNIC_CAPI int StrSplitText2StringPtr(const TCHAR* text, CString* items, TCHAR separator, int count);
// Each item read as a number (an empty item gives 0) and appended; an empty
// last item is not. Returns the number appended.
BRENNIC_CAPI int StrSplitText2DWordArray(const TCHAR* text, CDWordArray* array, TCHAR separator);
BRENNIC_CAPI int StrSplitText2UIntArray(const TCHAR* text, CUIntArray* array, TCHAR separator);
// Path components (non-empty pieces between separators) pushed in order: with
// `copy` as malloc copies, otherwise each separator of the caller's text
// becomes a NUL and the components point into it. ".." removes the component
// pushed last by this call (freed with `copy`) and is dropped; with none left
// to remove the work stops. "." is dropped (the 8-bit form also drops a last
// "\.\"). Returns the number of components in the vector.
BRENNIC_CAPI int StrSplitTextToStringArrays(TCHAR* path, TCHAR separator, std::vector<TCHAR*>* parts, BOOL copy);
BRENNIC_CAPI int StrSplitTextToStringArraysA(char* path, char separator, std::vector<char*>* parts, BOOL copy);
// For each item cut at any character of `separators`: the piece is `joiner`
// (once a piece was appended by this call and the joiner is not empty) and the
// item put through `format` (one %s; null: the item itself); every occurrence
// of `remove` (may be null) is deleted from it; the piece is appended unless
// the output already contains it. Returns the number of pieces appended.
BRENNIC_CAPI int StrSplitTextToCStringWithFormat(CString* out, const TCHAR* text, const TCHAR* separators,
                                                 const TCHAR* format, const TCHAR* remove, const TCHAR* joiner);

// ---- Maps

// Each item read as a number (empty gives 0) is inserted with `value` when
// absent; the map is not emptied first; an empty last item is not counted.
BRENNIC_CAPI int StrSplitText2IntMap(const TCHAR* text, std::map<int, int>* map, TCHAR separator, int value);
// The map is emptied first. An item holding `numberSeparator` has the number
// behind it; without `keep`, or when that number is below 1, the key is the
// item cut at the separator, else the whole item. Items without one get 0.
// ('apple=3; pear ; plum=0' at '=' and ';': apple 3, pear 0, plum 0.)
// `unused` is not read. Returns the number of items.
BRENNIC_CAPI int StrSplitTextAndNumberList(const TCHAR* text, std::map<TCHAR*, int, cmp_str>* map,
                                           TCHAR numberSeparator, TCHAR itemSeparator, TCHAR unused, BOOL keep);
BRENNIC_CAPI int StrSplitTextAndNumberList2(const TCHAR* text, std::map<TCHAR*, int, cmp_str_nocase>* map,
                                            TCHAR numberSeparator, TCHAR itemSeparator, TCHAR unused, BOOL keep);
// The map is emptied first; an item starting with `comment` (0: none) is
// passed over. The value is the item's position among the counted items
// (0, 1, 2 ...) with `withIndex`, else 0. Returns the number of items.
BRENNIC_CAPI int StrSplitTextAndPosIndexList(const TCHAR* text, std::map<TCHAR*, int, cmp_str>* map, TCHAR separator,
                                             TCHAR comment, BOOL withIndex);
// The same with a new zero-filled record per key, whose two ints hold the
// position with `withIndex`.
BRENNIC_CAPI int StrSplitCpuMemUsageTextAndPosIndexList(const TCHAR* text,
                                                        std::map<TCHAR*, cpu_mem_usage_s*, cmp_str>* map,
                                                        TCHAR separator, TCHAR comment, BOOL withIndex);
// The map is emptied first. Items are numbered from 1 and every one counts
// (a separator at the very end adds none). "id<idSeparator>text" gives the id
// read from the text before the separator, otherwise the id is the item's
// number and the text the whole item. The text from its first non-blank, with
// `prefix` (may be null) in front, cut at 99 characters and trimmed at its end,
// is inserted under the id unless the id is present; an item of blanks is not
// inserted. ('3:red;green' gives 3 "red" and 2 "green".) Returns the items.
BRENNIC_CAPI int StrSplitIdTextList(const TCHAR* text, std::map<DWORD, TCHAR*>* map, TCHAR idSeparator,
                                    TCHAR itemSeparator, const TCHAR* prefix);
// New keys get a record: index = new entries before it (from 0), number =
// index + 1, the block zero-filled, the six references -1. With `clear` the
// map is emptied first. Returns the number of new entries.
BRENNIC_CAPI int StrSplitTextToCellRefs(const TCHAR* text, std::map<TCHAR*, cell_ref_s*, cmp_str>* map,
                                        TCHAR separator, BOOL clear);

// ---- Two parts

// Tokens: blanks skipped; a token opening with '"' or '\'' runs to the same
// quote (with `stripQuotes` the text between, else the opening quote and the
// text without the closing one; never closed: to the end); others end at a
// character of `separators` or the end. The first token goes to *first, a
// further one to *second unless it starts with separators[0] (passed over);
// at a third token *rest (may be null) receives the text from its start (behind
// its opening quote with stripQuotes) and the work ends. The outputs start
// empty. Returns the tokens stored (0-2); 0 when an output or the separators
// are null.
BRENNIC_CAPI int StrSplitText2_(const TCHAR* text, CString* first, CString* second, const TCHAR* separators,
                                BOOL stripQuotes, CString* rest);

// ---- Lookups

// Items "index<indexSeparator>name" or "name" (index = the item's number from
// 1); separators 0 mean ';' and ':'. The index of the first item whose name
// equals `name` ignoring case; -1 when none or for a null or empty list/name.
BRENNIC_CAPI int StrFindNameIndexFromString(const TCHAR* list, const TCHAR* name, TCHAR itemSeparator,
                                            TCHAR indexSeparator);
// Entries "brief;full name" examined in order (numbered from 0; entries without
// ';' or with an empty brief part are passed over). The first whose brief part
// occurs in the text (case counts) copies its full name (from its first
// non-blank; a leading '$' left out, which makes *kind "기업", else "개인")
// into fullName (room for 100 characters) and kind (room for 3; may be null)
// and gives its number; -1 when none or when text, entries or fullName is null.
BRENNIC_CAPI int StrFindFullNameByBriefWord(const TCHAR* text, std::vector<TCHAR*>* entries, TCHAR* fullName,
                                            TCHAR* kind);
// 1 when a pattern ("*.c", "res*.*", "abc.h") matches title and extension: the
// name part (before the first '*' when it precedes the last '.', else before
// the last '.', else the whole pattern) must start the title; the extension
// part (behind the last '.'; up to the last '*' when one follows) must start
// the extension ignoring case. An empty part always matches.
BRENNIC_CAPI int StrIsFileNameDetected2(std::vector<TCHAR*>* patterns, const TCHAR* title, const TCHAR* ext);
// The same after splitting the name at its last '.' (none: empty extension).
BRENNIC_CAPI int StrIsFileNameDetected(std::vector<TCHAR*>* patterns, const TCHAR* fileName);
BRENNIC_CAPI int StrIsFilePathDetected(std::vector<TCHAR*>* patterns, const TCHAR* filePath);
// 1 when the paths name the same file apart from the extension: the bases
// (before the last '.', "\.\" read as "\") equal ignoring case, and, when
// `extensions` (may be null) is given, the first path's extension with its
// '.' occurs in it (ignoring case). Paths without any '.' are compared whole.
BRENNIC_CAPI int StrIsLinkedFileTypes(const TCHAR* first, const TCHAR* second, const TCHAR* extensions);

// ---- Table

// Rows cut at `rowSeparator` (a CR ending a row removed; a separator at the
// very end adds no row), each appended to *rows as a new vector (also an empty
// row, which has no cells); each cell (cut at `columnSeparator`) is copied,
// trimmed of blanks and appended. With `keys`: the non-empty cell of column
// `keyColumn` (from 0) of each row numbered (from 1) above `keyStartRow` is
// inserted as a copy with the value keyColumn, unless present. Returns the
// number of rows read; 0 for a null or empty text, null rows or a separator 0.
BRENNIC_CAPI int StrParseCsvTextByRowAndColumns(const TCHAR* text, std::vector<std::vector<TCHAR*>*>* rows,
                                                std::map<TCHAR*, int, cmp_str>* keys, TCHAR rowSeparator,
                                                TCHAR columnSeparator, int keyStartRow, int keyColumn);
