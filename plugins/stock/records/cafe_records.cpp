// The rows of the expert group window's recommendation and member lists.
#include "cafe_records.h"

namespace talvoro {

COLORREF CafeSignColor(double value) {
  if (value >= 0.1) return 0x0000FF;   // RGB 255, 0, 0
  if (value <= -0.1) return 0xFF0000;  // RGB 0, 0, 255
  return 0x000000;
}

}  // namespace talvoro

CCafeStockRecord::CCafeStockRecord(int, int, int, const char*, int, LPCTSTR, LPCTSTR, int, int, int, int, double,
                                   double, double, double, double, double, double, double, LPCTSTR, LPCTSTR, LPCTSTR,
                                   int, LPCTSTR, int, LPCTSTR, LPCTSTR, Stock_s* stock, int, double, double, double,
                                   double, double, int, BYTE)
    : m_pStock(stock) {}

CCafeStockRecord::~CCafeStockRecord() = default;

CCafeUserRecord::CCafeUserRecord(int, int, int, int, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, int, int,
                                 int, int, LPCTSTR) {}

CCafeUserRecord::~CCafeUserRecord() = default;
