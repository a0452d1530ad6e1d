#include "xtp_resize_dialog.h"

#include <cmath>

CXTPResizeDialog::CXTPResizeDialog(UINT templateId, CWnd* parent, UINT flags)
    : CDialog(templateId, parent), m_resizeFlags(flags) {}

CXTPResizeDialog::~CXTPResizeDialog() = default;

BOOL CXTPResizeDialog::OnInitDialog() {
  m_items.clear();
  return CDialog::OnInitDialog();
}

BOOL CXTPResizeDialog::SetResize(UINT id, XTP_RESIZEPOINT topLeft, XTP_RESIZEPOINT bottomRight) {
  if (!m_hWnd) return FALSE;
  return SetResize(GetDlgItem(static_cast<int>(id)), topLeft, bottomRight);
}

BOOL CXTPResizeDialog::SetResize(CWnd* control, XTP_RESIZEPOINT topLeft, XTP_RESIZEPOINT bottomRight) {
  if (!m_hWnd || !control || !control->GetSafeHwnd() || ::GetParent(control->GetSafeHwnd()) != m_hWnd) return FALSE;
  Item item{control->GetSafeHwnd(), {}, {}, topLeft, bottomRight};
  control->GetWindowRect(&item.start);
  ScreenToClient(&item.start);
  RECT client{};
  GetClientRect(&client);
  item.client = {client.right - client.left, client.bottom - client.top};
  for (Item& old : m_items)
    if (old.hwnd == item.hwnd) {
      old = item;
      return TRUE;
    }
  m_items.push_back(item);
  return TRUE;
}

void CXTPResizeDialog::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  if (type == SIZE_MINIMIZED) return;
  for (const Item& item : m_items) {
    if (!::IsWindow(item.hwnd)) continue;
    const double dx = cx - item.client.cx;
    const double dy = cy - item.client.cy;
    const int left = item.start.left + static_cast<int>(std::lround(dx * item.topLeft.x));
    const int top = item.start.top + static_cast<int>(std::lround(dy * item.topLeft.y));
    const int right = item.start.right + static_cast<int>(std::lround(dx * item.bottomRight.x));
    const int bottom = item.start.bottom + static_cast<int>(std::lround(dy * item.bottomRight.y));
    ::MoveWindow(item.hwnd, left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0, TRUE);
  }
}
