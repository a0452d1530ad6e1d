// The print options block, the slip layout workbook's reader and writer and
// the layout query.
#include "slip_layout.h"

namespace murvane {

std::array<uint8_t, kPrintOptionsBytes> PrintOptionsToBytes(const LottoPrintOptions&) { return {}; }
bool ApplyPrintOptionsBytes(LottoPrintOptions&, const uint8_t*, size_t) { return false; }
void ResetPrintOptions(LottoPrintOptions&) {}
std::u16string FormatSlipPoint(const FPoint_s&) { return {}; }
std::u16string FormatSlipSize(const FSize_s&) { return {}; }
std::u16string FormatSlipRect(const tagFRECT&) { return {}; }
bool ParseSlipPoint(const std::u16string&, FPoint_s*) { return false; }
bool ParseSlipSize(const std::u16string&, FSize_s*) { return false; }
bool ParseSlipRect(const std::u16string&, tagFRECT*) { return false; }
void ReadSlipLayoutSheet(const platform::workbook::Sheet&, LottoSlipLayout&) {}
bool WriteSlipLayoutSheet(platform::workbook::Sheet&, const LottoSlipLayout&, bool) { return false; }
std::u16string SlipSheetName(const std::u16string& kindTitle) { return kindTitle; }
bool SlipSettings::LoadSlipLayout(const std::u16string&, const std::u16string&) { return false; }
bool SlipSettings::SaveSlipLayout(const std::u16string&, const std::u16string&) { return false; }
int SlipSettings::GetSlipLayout(double*, double*, double*, double*, double*, double*, double*, double*, double*,
                                double*, double*, double*, int, int) const {
  return 1;
}
int SlipSettings::GetSlipLayout(SlipGeometry&, int, int) const { return 1; }
bool SlipSettings::ApplyLayoutEdit(int, int, double) { return false; }
void CalcSlipCellRect(int, const RECT&, int, int, int, int, RECT*, int) {}

}  // namespace murvane
