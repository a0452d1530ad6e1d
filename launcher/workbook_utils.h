#pragma once
// The workbook utility commands of the main window's logo menu as functions
// over chosen files: the test-result merge into the "113.xls" template, the
// card-sales merge and the source-code analysis. Each writes its result
// workbook only when something was written.
#include <string>
#include <vector>

#include "platform/base/types.h"
#include "platform/kits/workbook.h"

namespace kvbook {

enum : UINT {
  kCmdMergeTestResults = 32796,
  kCmdMergeTestCases = 32795,
  kCmdMergeSales = 32790,
  kCmdAnalyzeSources = 32791,
  kCmdGitWorkReport = 1023,
};

// The shared cell formats of the result workbooks (Times New Roman 9, centred,
// thin black borders, word wrap, unless said otherwise).
struct Formats {
  platform::workbook::Format* body = nullptr;
  platform::workbook::Format* leftBody = nullptr;  // left and top aligned
  platform::workbook::Format* header = nullptr;    // ivory fill (26)
  platform::workbook::Format* redHeader = nullptr; // ivory fill, red font
  platform::workbook::Format* alert = nullptr;     // red fill (10), white font
  platform::workbook::Format* title = nullptr;     // 25 % gray fill (22), Arial 20 bold
  platform::workbook::Format* redBody = nullptr;   // red font
};
Formats MakeFormats(platform::workbook::Book& book);

// "<folder><title>_YYYYMMDD_HHMMSS.xlsx": the title is the chosen file's name
// without extension, or the folder's own name when several files were chosen.
std::u16string ResultWorkbookPath(const std::vector<std::u16string>& paths, const SYSTEMTIME& now);
// The folder of a path with its closing separator.
std::u16string FolderOf(const std::u16string& path);

// The question of the merges: its first line, the number of files and the last
// name, the closing line.
std::u16string MergeQuestion(LPCTSTR first, const std::vector<std::u16string>& paths, LPCTSTR last);

// Test-result merge in `folder`: "113.xls" and the test data workbook (an xlsx
// book) are read, the data's items written to sheet 1 of the template from row
// 5, and the template saved as the test result workbook (xls). The number of
// items; 0 when a workbook or sheet is missing or nothing was taken (nothing
// is saved then).
int MergeTestResultFolder(const std::u16string& folder, const std::u16string& dataName,
                          const std::u16string& resultName);

// Test-case merge of the files' "Raw Data" sheets into a new workbook saved at
// `resultPath` (the local time `now` in its head). Workbooks loaded, data rows
// seen and rows written; nothing is saved without a written row.
struct TestCaseCounts {
  int loaded = 0;
  int dataRows = 0;
  int written = 0;
};
TestCaseCounts MergeTestCaseFileList(const std::vector<std::u16string>& paths, const std::u16string& resultPath,
                                     const SYSTEMTIME& now);

// Card-sales merge of the files into a new workbook saved at `resultPath`. The
// running number (every source row counts); 0 when no source row was seen
// (nothing saved).
int MergeSalesFileList(const std::vector<std::u16string>& paths, const std::u16string& resultPath);

// Source analysis: totals of the files read.
struct SourceTotals {
  int files = 0;
  int size = 0;
  int newLength = 0;
  int lines = 0;
  int functions = 0;
};
// Each readable file's comment-free text goes to "<folder><title>_refined.<ext>.txt";
// the rows and the total row to a new workbook saved at `resultPath` when at
// least one file was read.
SourceTotals AnalyzeSourceFileList(const std::vector<std::u16string>& paths, const std::u16string& resultPath);

// The Git-log weekly report's period for the local time `now`: the seven days
// that start (weekday + 1) days before it, the weekday counting from 0 on
// Sunday (asked on a Wednesday: from the Saturday before to the Friday after
// it). Only the date fields and the weekday are set; the times are 0.
void WeeklyReportPeriod(const SYSTEMTIME& now, SYSTEMTIME* first, SYSTEMTIME* last);
// The default output file of the weekly report shown in the parameter editor.
inline constexpr char16_t kWeeklyReportOutput[] = u"C:\\WORK\\WeeklyReport_{DATE}.xlsx";

}  // namespace kvbook
