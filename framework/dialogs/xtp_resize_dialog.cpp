#include "xtp_resize_dialog.h"

CXTPResizeDialog::CXTPResizeDialog(UINT templateId, CWnd* parent, UINT flags)
    : CDialog(templateId, parent), m_resizeFlags(flags) {}

CXTPResizeDialog::~CXTPResizeDialog() = default;

BOOL CXTPResizeDialog::OnInitDialog() {
  m_layout.Clear();
  return CDialog::OnInitDialog();
}

BOOL CXTPResizeDialog::SetResize(UINT id, XTP_RESIZEPOINT topLeft, XTP_RESIZEPOINT bottomRight) {
  if (!m_hWnd) return FALSE;
  return SetResize(GetDlgItem(static_cast<int>(id)), topLeft, bottomRight);
}

BOOL CXTPResizeDialog::SetResize(CWnd* control, XTP_RESIZEPOINT topLeft, XTP_RESIZEPOINT bottomRight) {
  if (!m_hWnd || !control || !control->GetSafeHwnd()) return FALSE;
  return m_layout.Add(m_hWnd, control->GetSafeHwnd(), {topLeft.x, topLeft.y}, {bottomRight.x, bottomRight.y})
             ? TRUE
             : FALSE;
}

void CXTPResizeDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (type == SIZE_MINIMIZED) return;
  m_layout.Apply(cx, cy);
}
