// The toolkit button and the folder browse dialog.
#include <string>

#include "platform/kits/propgrid/propgrid_controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/msgbox.h"

// Paints an owner-drawn push button and runs a modal folder choice. The button's window procedure
// keeps the check state itself and the next paint reads it, so a checked button looks like one
// held down. The browse dialog passes its title and current path to the platform's picker.
void CXTPButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!dis || !dis->hDC) return;
  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect rc(dis->rcItem);
  const BOOL pressed = (dis->itemState & ODS_SELECTED) || m_nChecked == BST_CHECKED;
  const BOOL disabled = (dis->itemState & ODS_DISABLED) != 0;
  dc->FillSolidRect(&rc, pressed ? RGB(0xCC, 0xE4, 0xF7) : (dis->itemState & ODS_HOTLIGHT) ? RGB(0xE5, 0xF1, 0xFB)
                                                                                             : RGB(0xF0, 0xF0, 0xF0));
  const COLORREF frame = pressed ? RGB(0x00, 0x54, 0x99) : RGB(0xAD, 0xAD, 0xAD);
  dc->Draw3dRect(&rc, frame, frame);
  const std::u16string text = GetWindowText();
  HFONT font = GetFont();
  // The DC comes from the caller, so the previous font is kept and selected back at the end; with
  // no font set, the DC's current one is used.
  HGDIOBJ old = font ? ::SelectObject(dis->hDC, font) : nullptr;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(disabled ? RGB(0x80, 0x80, 0x80) : RGB(0, 0, 0));
  CRect t = rc;
  if (pressed) t.OffsetRect(1, 1);
  dc->DrawText(CString(text.c_str(), static_cast<int>(text.size())), &t,
               DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  if (old) ::SelectObject(dis->hDC, old);
}

LRESULT CXTPButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case BM_SETCHECK:
      m_nChecked = static_cast<int>(wParam);
      if (m_hWnd) Invalidate(FALSE);
      return 0;
    case BM_GETCHECK: return m_nChecked;
    // The base class's checked bit gives way to the state kept here: BST_PUSHED (4) from the base
    // with m_nChecked 1 gives 5.
    case BM_GETSTATE: return (CButton::WindowProc(message, wParam, lParam) & ~BST_CHECKED) | (m_nChecked == BST_CHECKED ? BST_CHECKED : 0);
    default: return CButton::WindowProc(message, wParam, lParam);
  }
}

INT_PTR CXTPBrowseDialog::DoModal() {
  std::u16string folder;
  const std::u16string title(m_strTitle.GetString(), static_cast<size_t>(m_strTitle.GetLength()));
  const std::u16string initial(m_strSelPath.GetString(), static_cast<size_t>(m_strSelPath.GetLength()));
  if (!platform::ui::BrowseForFolder(m_pParent ? m_pParent->GetSafeHwnd() : nullptr, title, initial, folder))
    return IDCANCEL;
  // The system's path form, as the file dialogs give it.
  for (auto& c : folder)
    if (c == u'/') c = u'\\';
  // A picked "C:/a/b" is stored as "C:\a\b" and becomes the initial folder of the next DoModal.
  m_strSelPath = CString(folder.c_str(), static_cast<int>(folder.size()));
  return IDOK;
}
