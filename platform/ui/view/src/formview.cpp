#include "platform/ui/formview.h"

#include "platform/ui/window.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)
IMPLEMENT_DYNAMIC(CFormView, CScrollView)

CScrollView::CScrollView() = default;

void CScrollView::SetScrollSizes(int mapMode, SIZE total, SIZE page, SIZE line) {
  m_nMapMode = mapMode;
  m_totalLog = total;
  m_pageDev = page;
  m_lineDev = line;
}

CFormView::CFormView(UINT templateId) : m_nIDTemplate(templateId) {}

namespace {
// Dialog units to pixels with the dialog base units (x/4 and y/8 of the
// dialog font's average character size).
RECT DialogUnitsToPixels(short x, short y, short cx, short cy) {
  const LONG units = GetDialogBaseUnits();
  const LONG bx = LOWORD(units), by = HIWORD(units);
  RECT r;
  r.left = x * bx / 4;
  r.top = y * by / 8;
  r.right = (x + cx) * bx / 4;
  r.bottom = (y + cy) * by / 8;
  return r;
}
}  // namespace

BOOL CFormView::Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       LPVOID param) {
  const platform::ui::DialogTemplate* tmpl = nullptr;
  if (m_nIDTemplate != 0) {
    tmpl = platform::ui::FindDialogTemplate(m_nIDTemplate);
    if (!tmpl) return FALSE;
  }
  if (!CScrollView::Create(className, windowName, style, rect, parent, id, param)) return FALSE;
  if (!tmpl) return TRUE;
  const RECT size = DialogUnitsToPixels(0, 0, tmpl->cx, tmpl->cy);
  SetScrollSizes(MM_TEXT, SIZE{size.right, size.bottom});
  const HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (UINT i = 0; i < tmpl->itemCount; ++i) {
    const platform::ui::DialogItemTemplate& item = tmpl->items[i];
    const RECT r = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
    HWND child = ::CreateWindowEx(item.exStyle, item.className, item.text, item.style | WS_CHILD, r.left, r.top,
                                  r.right - r.left, r.bottom - r.top, m_hWnd,
                                  reinterpret_cast<HMENU>(static_cast<uintptr_t>(item.id)), nullptr, nullptr);
    if (!child) {
      m_bAutoDelete = false;  // the creator releases a view whose creation failed
      DestroyWindow();
      m_bAutoDelete = true;
      return FALSE;
    }
    ::SendMessage(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  return TRUE;
}

void CFormView::OnInitialUpdate() {
  UpdateData(FALSE);
  CScrollView::OnInitialUpdate();
}

BOOL CFormView::UpdateData(BOOL saveAndValidate) {
  if (!m_hWnd) return FALSE;
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return dx.m_bFailed ? FALSE : TRUE;
}
