// The rows of the automatic-trade statistics lists.
#include "eq_analyze_record.h"

CStockEqAnalyzeRecord::CStockEqAnalyzeRecord(int, int32_t, int32_t, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR,
                                             int32_t, int32_t, int32_t, int32_t, double, double, double, double,
                                             int32_t, int32_t, int32_t) {}
CStockEqAnalyzeRecord::~CStockEqAnalyzeRecord() = default;
