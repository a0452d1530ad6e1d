// The rows of the generator view's reports.
#include "lotto_records.h"

#include "my_report_items.h"

namespace murvane {

CLottoNumRecord::CLottoNumRecord(int, LPCTSTR, int, LPCTSTR) {}
CLottoBatNumRecord::CLottoBatNumRecord(int, LPCTSTR, int, LPCTSTR, int, int, LPCTSTR, LPCTSTR, double) {}
CString CLottoBatNumRecord::GetGames() { return CString(); }
void CLottoBatNumRecord::SetRankCount(int, int) {}
void CLottoBatNumRecord::SetTotalPrize(double, double) {}
void CLottoBatNumRecord::SetBaseMatched(LPCTSTR) {}
CResultLottoNumRecord::CResultLottoNumRecord(int, LPCTSTR, int, int, int, double, LPCTSTR) {}
CRedundantLottoNumRecord::CRedundantLottoNumRecord(int, LPCTSTR, int, int, LPCTSTR) {}

}  // namespace murvane
