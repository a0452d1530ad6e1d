#pragma once
// Rewriting text files by tables and removing or replacing bytes in files and
// folder trees.
//
// Tables: the replacement table maps UTF-16 key texts to value texts and the
// code table maps key texts to str_code_value_s records (shared_records.h);
// both are walked in key order. With marked keys the first character of each
// key and value is a mark, not part of the text, and a used key's mark becomes
// '+' in place (the map's order is not restored: walk such a map, do not look
// keys up in it afterwards). With a quote character the text sought is the key
// between two of them and the text put is the value between two of them.
//
// Encodings: a source is read as UTF-8 behind the mark, else by the encoding
// argument (0 ANSI, 1 UTF-8, any other value: detected). It is written back in
// the form it was read in: UTF-8 with its mark, UTF-8 without a mark, or ANSI.
// Every rewrite goes through a temporary file beside the target that is moved
// over it once complete; a failed write leaves the target as it was.
//
// Progress: each table row is reported to the work-progress callback (may be
// null) as (context, n, N, (n - 1) * 100 / N, progress, caller int, n, 0,
// line, 0, null); a result of -1 stops the run at once: result 0, nothing
// written.
//
// Byte sets are NUL-terminated byte texts (null: empty); the zero byte is a
// member of every set. Missing or unreadable files are passed over.
#include <map>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "shared_records.h"
#include "work_progress.h"

// Lines of the table runs.
#define GFX_REPLACE_LINE_SKIP "[SKIP : %d/%d @%.1f] \"%s\" -> \"%s\" @ %s"
#define GFX_REPLACE_LINE_CHANGING "[CHANGING : %d/%d @%.1f] \"%s\" -> \"%s\" @ %s"
#define GFX_REPLACE_LINE_CODE_SKIP "[%d/%d @%.1f (SKIP)] %s -> %s @ %s"
#define GFX_REPLACE_LINE_CODE_CHANGING "[%d/%d @%.1f (CHANGING)] \"%s\" -> \"%s\" @ %s"

// Flag bits of a code record set by the code-table run.
#define GFX_CODE_FLAG_FOUND 1
#define GFX_CODE_FLAG_CHANGED 2
#define GFX_CODE_FLAG_SCANNED 4

// Replaces every key of the table by its value in the source text (a row with
// a null or empty key or value is passed over; a row whose key equals its
// value is reported as skipped). Each row that was found counts one pass per
// quote character. When passes were made and an output path is given (it may
// be the source), the text is written there. Returns the passes; 0 for a null
// table, a missing or empty source, or a stop by the callback. The two ints
// have no effect.
BRENNIC_CAPI int GfxStrReplaceTextsByStrigTable(LPCTSTR sourcePath, LPCTSTR outputPath,
                                                std::map<TCHAR*, TCHAR*, cmp_str>* table, BOOL markedKeys,
                                                int sourceEncoding, int callerValue, TCHAR quote1, TCHAR quote2,
                                                int unused1, int unused2, double progress, void* context,
                                                callbackdef_work_progress callback);

// The same with a code table: a record is changed (`code` -> `replace_code`)
// only when it is valid and both texts are non-empty and differ; on each
// replacement it gets its found and changed marks, flag bits 1 and 2 and the
// file-kind code when it has none. Every other record is scanned: flag bit 4,
// and when its code occurs (between quote 1, else between quote 2) its found
// mark, flag bit 1 and the file-kind code when it has none. Null records are
// passed over. File-kind codes, from the source's extension (case ignored):
// 6 h/hpp, 7 c, 8 cpp/cxx, 9 cs, 10 java, 14 php, 15 jsp, 16 asp/aspx,
// 17 htm/html, 18 doc/docx, 19 xls/xlsx, 20 ppt/pptx/hwp/hwt, 21 txt, 22 csv,
// 23 sln, 24 vcxproj, 25 exsln, 26 exview, 27 other; 0 without an extension
// after the last separator. The byte and the two ints have no effect.
BRENNIC_CAPI int GfxStrReplaceTextsByStrigTable2(LPCTSTR sourcePath, LPCTSTR outputPath,
                                                 std::map<TCHAR*, str_code_value_s*, cmp_str>* table, BYTE unused,
                                                 int sourceEncoding, int callerValue, TCHAR quote1, TCHAR quote2,
                                                 int unused1, int unused2, double progress, void* context,
                                                 callbackdef_work_progress callback);

// Copies the file into "<path>.tmp" replacing each byte of the set by the
// replacement bytes (dropped when the replacement is null or empty); a
// replacement of two or more bytes whose first byte equals the last byte
// written before it is written without that first byte, so LF -> CR LF leaves
// an existing CR LF alone. When bytes were written the new file replaces the
// old one, otherwise it is removed. Returns the bytes written (0 for a missing
// file, which is left alone).
BRENNIC_CAPI int GfxReplaceChars(LPCTSTR path, const char* set, const char* replacement);

// Files of a folder: a '*' in the folder text ends the folder and the text
// after it (with a '.' added) is the extension filter of that folder, else the
// extension list (with a '.' added: ".cpp.h" or ".cpp.h." both work) is; no
// filter takes every file. Hidden files are passed over; subfolders are walked
// with the extension list.
// GfxReplaceChars on every such file of the tree; returns the files that came
// out non-empty.
BRENNIC_CAPI int GfxReplaceCharsWithDirRecursive(LPCTSTR folder, LPCTSTR extList, const char* set,
                                                 const char* replacement);
// In the one folder: every byte of the set is left out of each taken file
// (through "<name>.tmp"); the full path of each subfolder goes to `folders`
// (heap texts, may be null; release with StrFreeStringList). Returns the
// files rewritten.
BRENNIC_CAPI int GfxRemoveCharsWithOneDir(LPCTSTR folder, LPCTSTR extList, const char* set,
                                          std::vector<TCHAR*>* folders);

// Applies GfxStrReplaceTextsByStrigTable in place (source = output, encoding
// detected, first int as the caller value, progress = the file's number) to
// every file whose name matches `pattern` ('*' and '?', case ignored; null or
// empty: "*.*") in the folder and in its subfolders (not hidden) down to level
// 8 (the folder is level 1). Before each file *stop (may be null) is read: not
// 0 ends the walk. A callback stop ends the walk too. Returns the files
// changed; 0 for a null or empty folder or a null table. The second int has
// no effect.
BRENNIC_CAPI int GfxStrReplaceTextFilesWithSubDir(LPCTSTR folder, LPCTSTR pattern, const BOOL* stop,
                                                  std::map<TCHAR*, TCHAR*, cmp_str>* table, int callerValue,
                                                  int unused, TCHAR quote1, TCHAR quote2, void* context,
                                                  callbackdef_work_progress callback);
