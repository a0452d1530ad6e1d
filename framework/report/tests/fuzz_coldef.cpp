// Column-definition texts and constraint lists from arbitrary bytes (read
// as UTF-16 units): the parsers must never read or write out of bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "my_report_ctrl.h"
#include "report_coldef.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i + 1 < size; i += 2) text += static_cast<char16_t>(data[i] | (data[i + 1] << 8));
  const char16_t separator = size ? (data[0] & 1 ? u',' : u';') : u';';
  report::ParseColumnSpec(text.c_str(), nullptr, 80);
  report::ParseColumnSpec(text.c_str(), text.c_str() + text.size() / 2, 80);
  report::SplitColumnDefinition(text.c_str(), separator);
  std::vector<report::Constraint> constraints;
  report::ParseConstraintList(text.c_str(), &constraints);
  CMyReportCtrl report;
  report.InitReportColumns2(text.c_str(), 80, separator, 1, 3, static_cast<int>(size % 4) - 1);
  report.InitReportColumns3(text.c_str(), text.c_str(), text.c_str(), text.c_str(), text.c_str(), 80, 1, 1);
  report.ResetColumnWidthByText(text.c_str(), 1, 80, 30, 1, separator);
  report.ResetColumnsCaptionAndWidth(text.c_str(), 80, 0);
  return 0;
}
