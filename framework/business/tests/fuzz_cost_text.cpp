// Cost texts from arbitrary bytes (read as UTF-8, as the server sends them):
// reading them into a list and writing the list back must never read or
// write out of bounds, and the totals stay finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "doc_records.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  CMyReportCtrl report;
  // Fewer columns than a cost line has fields, so a header may run past them.
  const int columns = size ? data[0] % 18 : 0;
  for (int i = 0; i < columns; ++i) report.AddColumn(new CXTPReportColumn(i, u"c", 40));
  int lines = 0;
  double totals = 0, taxes = 0, average = 0;
  GfxFillCostDetailsToReport(&report, text.c_str(), &lines, &totals, &taxes, &average);
  if (!std::isfinite(totals) || !std::isfinite(taxes) || !std::isfinite(average)) std::abort();
  if (lines != report.GetRecords()->GetCount()) std::abort();
  report.Populate();
  CString written;
  GfxCalcCostSum(&report, &written, &totals, &taxes, &average);
  if (!std::isfinite(totals) || !std::isfinite(taxes) || !std::isfinite(average)) std::abort();
  CMyReportCtrl again;
  GfxFillCostDetailsToReport(&again, written.GetString(), &lines, &totals, &taxes, &average);
  return 0;
}
