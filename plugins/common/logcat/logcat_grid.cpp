// The log grid (placeholder until the grid lands).
#include "logcat_grid.h"

namespace kvlog {

IMPLEMENT_DYNCREATE(CFilterBarGridCtrl, CObject)

CFilterBarGridCtrl::~CFilterBarGridCtrl() = default;

int CFilterBarGridCtrl::OnCreate(LPCREATESTRUCT cs) { return CBCGPGridCtrl::OnCreate(cs); }

void CFilterBarGridCtrl::OnDestroy() { CBCGPGridCtrl::OnDestroy(); }

BOOL CFilterBarGridCtrl::IsItemFilteredByFilterBar(CBCGPGridItem* item, int column, const CString& filter) {
  return CBCGPGridCtrl::IsItemFilteredByFilterBar(item, column, filter);
}

int AddLogcatRecordRow(CBCGPGridCtrl*, const logcat_record_s*, BOOL) { return 1; }

int AddLogcatRecordRows(CBCGPGridCtrl*, const logcat_record_s* const*, const logcat_record_s* const*) { return 0; }

}  // namespace kvlog
