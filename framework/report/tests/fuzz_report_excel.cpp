// Workbooks and communication logs from arbitrary bytes through the imports of
// watch areas, command tables and litigation data: no read or write out of
// bounds, no exception, whatever the cells hold.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "my_report_ctrl.h"
#include "report_excel.h"

namespace {

// Writes the input bytes to a workbook file and a log file, then runs the three imports on them
// with one shared report, so later imports meet the rows earlier ones left. The folder is made
// once per process and the files are overwritten on each run.
const std::string& Folder() {
  static const std::string folder = [] {
    char name[] = "/tmp/kv-fuzz-report-excel-XXXXXX";
    return std::string(mkdtemp(name) ? name : "/tmp");
  }();
  return folder;
}

bool Put(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool good = std::fwrite(data, 1, size, f) == size;
  // The file is closed even after a short write, and a failing close counts as failure.
  return std::fclose(f) == 0 && good;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string book = Folder() + "/in.xlsx", log = Folder() + "/in.csv";
  // A disk problem ends the run quietly, so it is not mistaken for a finding.
  if (!Put(book, data, size) || !Put(log, data, size)) return 0;
  const std::u16string bookW(book.begin(), book.end()), logW(log.begin(), log.end());
  CMyReportCtrl report;
  unsigned maxKey = 0;
  GfxImportCheckAreaFromExcel(bookW.c_str(), nullptr, 1, &maxKey, &report, 1, 0, 0);
  GfxImportSimulateDataFromExcel(bookW.c_str(), nullptr, 1, &report, 0, nullptr, 0, 0, 0);
  GfxImportSimulateDataFromExcel(bookW.c_str(), nullptr, 1, &report, 1, nullptr, 1, 0, 0);
  // The first byte selects 0, 1 or 2: 0x50 is 80, and 80 % 3 gives 2.
  GfxImportSimulateDataFromExcel(logW.c_str(), nullptr, 0, &report, 0, nullptr, 0, 0, size ? data[0] % 3 : 2);
  std::map<TCHAR*, TCHAR*, cmp_str> cases, keywords, plaintiffs, defendants;
  int counts[3];
  GfxImportLawDocDataFromExcel(bookW.c_str(), u"소송 목록", u"키워드", 1, &cases, u'*', &keywords, &plaintiffs,
                               &defendants, nullptr, nullptr, &report, &counts[0], &counts[1], &counts[2], 1, 0, 0);
  // The maps' strings are freed here, or they would pile up over the runs.
  for (auto* m : {&cases, &keywords, &plaintiffs, &defendants}) StrFreeStrStrMapList(m);
  return 0;
}
