// The grid with a header of several lines.
#include "my_grid_ctrl.h"

namespace {

// Adds a header of several lines to the base grid and keeps its layout between runs. The header
// calls are routed through m_ColumnsEx before or after the base class does its work, and OnCreate
// loads the state that OnDestroy saves under this one name.
constexpr const TCHAR* kStateName = u"MultiLineHeaderGrid";

}  // namespace

// ---- CMyGridCtrl -------------------------------------------------------------------------
IMPLEMENT_DYNCREATE(CMyGridCtrl, CObject)

CMyGridCtrl::CMyGridCtrl() { m_ColumnsEx.SetOwner(this); }

CMyGridCtrl::~CMyGridCtrl() {
  // Destroyed here, while OnDestroy is still this class's: the layout is saved.
  DestroyWindow();
}

int CMyGridCtrl::OnCreate(LPCREATESTRUCT cs) {
  if (CBCGPGridCtrl::OnCreate(cs) == -1) return -1;
  EnableMarkSortedColumn(TRUE, FALSE);
  EnableHeader(TRUE, 5);
  m_bReadOnly = FALSE;
  m_bWholeRowSel = TRUE;
  EnableRowHeader(TRUE, static_cast<DWORD>(-1), 30);
  LoadState(kStateName, 0);
  AdjustLayout();
  return 0;
}

void CMyGridCtrl::OnDestroy() {
  // Saved before the base class tears the grid down.
  SaveState(kStateName, 0);
  CBCGPGridCtrl::OnDestroy();
}

void CMyGridCtrl::OnPosSizeChanged() {
  CBCGPGridCtrl::OnPosSizeChanged();
  m_ColumnsEx.ReposHeaderItems();
}

void CMyGridCtrl::OnDrawHeader(CDC* dc) {
  m_ColumnsEx.PrepareDrawHeader();
  CBCGPGridCtrl::OnDrawHeader(dc);
}

CRect CMyGridCtrl::OnGetHeaderRect(CDC* dc, const CRect& rectGrid) {
  CRect r = CBCGPGridCtrl::OnGetHeaderRect(dc, rectGrid);
  // The base height is that of one line: 20 pixels and three lines give 60.
  r.bottom = r.top + r.Height() * m_ColumnsEx.GetHeaderLineCount();
  return r;
}

void CMyGridCtrl::OnPrintHeader(CDC* dc, CPrintInfo* info) {
  m_ColumnsEx.PreparePrintHeader();
  CBCGPGridCtrl::OnPrintHeader(dc, info);
}
