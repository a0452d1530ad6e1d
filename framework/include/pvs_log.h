#pragma once
// PVS-Studio analyser logs (".plog" XML) turned into code-inspection
// deviation workbooks.
//
// A log is an XML document with the root "NewDataSet": an optional
// "Solution_Path" (children "SolutionPath", "ModificationDate") and one
// "PVS-Studio_Analysis_Log" element per finding (children "Project", "Level",
// "ErrorCode", "SAST", "Message", "File", "ShortFile", "Line", "FalseAlarm",
// "CWECode"). The file's bytes are decoded as UTF-8 behind a mark EF BB BF,
// else as UTF-8 when they are well-formed UTF-8, else from the ANSI code page;
// the text passes the framework's XML guard (nesting, no DTD) before TinyXML
// parses it. Element texts are cut at the widths below, never refused.
//
// The workbook ("<title>_YYYYMMDD_HHMMSS.xlsx" beside the log, local time of
// the call) has three sheets: "PVS-STUDIO LOG" (every finding and the
// severity and CWE counts), "3.Deviation리포트(실행)-그룹별" (one row per
// rule, the rule's first finding) and "3.Deviation리포트(실행)-전체" (one row
// per finding), both deviation sheets ending with the excluded-files block
// (one row per source file, its first finding). The book is built in memory
// and saved once at the end: a log that fails leaves no file behind.
//
// Texts are UTF-16. Nothing here throws.
#include <cstddef>
#include <string>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

// Widths (characters) at which texts are cut.
#define PVS_LOG_FIELD_MAX 100    // every finding field but File and Message; ModificationDate
#define PVS_LOG_FILE_MAX 260     // File, SolutionPath
#define PVS_LOG_MESSAGE_MAX 300  // Message
#define PVS_LOG_LIST_MAX 999     // the ';'-separated list of log paths, in all
#define PVS_LOG_PATH_MAX 259     // one log path of that list
#define PVS_LOG_TYPE_MAX 49      // the deviation type read back from a grouped-row text

// One "PVS-Studio_Analysis_Log" element: its child texts (empty when missing).
struct pvs_finding_s {
  std::u16string project, level, errorCode, sast, message, file, shortFile, line, falseAlarm, cweCode;
};

// A whole log: the solution part (hasSolution when "Solution_Path" is
// present) and the elements from the first "PVS-Studio_Analysis_Log" on, each
// following sibling element in document order (an element of another name
// reads as a finding without texts).
struct pvs_log_s {
  bool hasSolution = false;
  std::u16string solutionPath, modificationDate;
  std::vector<pvs_finding_s> findings;
};

// Reads a log from the file's bytes (`size` bytes, or up to a zero byte before
// that). 1 with *out filled; 0 (and *out empty) for null or empty bytes, text
// that converts to nothing, a document the guard refuses, a parse error or a
// root element other than "NewDataSet". A document without findings is read (1).
BRENNIC_API int PvsReadLogText(const char* bytes, size_t size, pvs_log_s* out);

// ---- Severity and rules

// Level 1 "HIGH"/"L0", 2 "MEDIUM"/"L1", 3 "LOW"/"L2"; any other level gives
// two empty texts and 0. Returns the level (1..3) or 0.
BRENNIC_API int PvsSeverityOfLevel(int level, const TCHAR** text, const TCHAR** code);

#define PVS_RULE_BLACK 0
#define PVS_RULE_BLUE 1
#define PVS_RULE_RED 2

// One row of the rule table: the code (such as u"V522"), deviation type
// ("5)기타" or "3)성능최적화"), default justification and its colour.
struct pvs_rule_s {
  const TCHAR* code;
  const TCHAR* type;
  const TCHAR* comment;
  int color;  // PVS_RULE_*
};

// The table in its fixed order (65 rows); null past the end.
BRENNIC_API int PvsRuleCount(void);
BRENNIC_API const pvs_rule_s* PvsRuleAt(int index);
// The row of a code, compared without case; for a null code or one not in
// the table a row with that code (or empty), "5)기타", an empty comment and
// black. Never null; the texts are static.
BRENNIC_API pvs_rule_s PvsLookupRule(const TCHAR* code);

// ---- The conversion

// Converts each log of `files` (a ';'-separated list; blanks after a ';' are
// skipped; the list is cut at PVS_LOG_LIST_MAX characters and each path at
// PVS_LOG_PATH_MAX) into its workbook. A null or empty list asks for one log
// with the open-file dialog (Cancel: nothing happens). A log that cannot be
// read is passed over silently; a log that is not a readable document, or a
// workbook that cannot be saved, shows "엑셀 생성에 실패했습니다." (ERROR,
// stop icon). After each saved workbook a QUESTION box (Yes/No) offers to open
// it, and Yes hands it to the desktop's "open". `unused` is not read.
// Returns the number of findings written for the last log of the list (0
// when that one failed or was passed over).
BRENNIC_CAPI int GfxConvertPVSStudioLogToExcel(HWND owner, const TCHAR* files, int unused);
