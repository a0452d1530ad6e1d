// CxPicture and the wrapped standard controls of the framework's layouts.
#include "x_picture.h"

#include <algorithm>

#include "control_common.h"
#include "platform/base/format.h"

IMPLEMENT_DYNCREATE(CxPicture, CObject)

#ifndef CBS_DISABLENOSCROLL
#define CBS_DISABLENOSCROLL 0x0800L
#endif

namespace {
constexpr int kNumberBuffer = 50;  // SetNumber/SetTextWithInt: 49 characters and the terminator
constexpr int kIntReadBuffer = 30;  // GetIntValue: 29 characters and the terminator

// Creates a wrapped control of `cls` with the framework's flags and puts it on top.
template <class Ctl>
BOOL CreateWrapped(Ctl& ctl, LPCTSTR cls, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  if (!parent || ctl.m_hWnd) return FALSE;
  ctl.Remember(rect, id);
  if (!ctl.CWnd::Create(cls, u"", WS_CHILD | style, rect, parent, id)) return FALSE;
  kvctl::PutOnTop(ctl.m_hWnd);
  return TRUE;
}

template <class Ctl>
void MoveWrapped(Ctl& ctl, int x, int y, int w, int h, BOOL repaint) {
  ctl.Remember(RECT{x, y, x + w, y + h}, ctl.m_nID);
  if (ctl.m_hWnd) ctl.CWnd::MoveWindow(x, y, w, h, repaint);
}
}  // namespace

// ===== CxPicture =====================================================================
CxPicture::CxPicture(CWnd* owner) : m_pOwner(owner) {}

CxPicture::~CxPicture() { Clean(); }

void CxPicture::SetTextColor(COLORREF color, COLORREF second, BOOL repaint) {
  m_crText = color;
  m_crText2 = second == CLR_INVALID ? color : second;
  if (repaint && m_hWnd) Invalidate(FALSE);
}

int CxPicture::SetBitmap(LPCTSTR, BYTE) { return 0; }

BOOL CxPicture::Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags, CWnd* unused) {
  const RECT r{x, y, x + width, y + height};
  return Create(r, parent, id, flags, unused);
}

BOOL CxPicture::Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd*) {
  if (m_hWnd) return FALSE;
  m_pOwner = parent;
  m_nID = id;
  brennic::controls::StoreGeometry(rect, m_rcWindow, m_nX, m_nY, m_nWidth, m_nHeight);
  m_bFocusRect = (flags & kvctl::kCreateBorder) ? TRUE : FALSE;
  DWORD style = SS_BITMAP | kvctl::CommonStyle(flags, false);
  if (flags & kvctl::kCreateNotify) style |= SS_NOTIFY;
  if (parent) {
    m_dwStyle = WS_CHILD | style;
    // 0x10 is the focus frame here, not a border.
    return brennic::controls::CreateStaticChild(this, rect, parent, id, flags & ~kvctl::kCreateBorder, SS_BITMAP);
  }
  m_dwStyle = WS_POPUP | style;
  if (!CWnd::CreateEx(0, WC_STATIC, u"", m_dwStyle, rect, nullptr, 0)) return FALSE;
  kvctl::PutOnTop(m_hWnd);
  return TRUE;
}

void CxPicture::ShowWindow2(int show) {
  if (m_hWnd) ShowWindow(show ? SW_SHOW : SW_HIDE);
}

BOOL CxPicture::RedrawWindow(BOOL erase) {
  CWnd* host = m_pOwner ? m_pOwner : (m_hWnd ? GetParent() : nullptr);
  if (host && host->m_hWnd) host->InvalidateRect(&m_rcWindow, TRUE);
  if (m_hWnd) Invalidate(erase);
  return 1;
}

int CxPicture::SendUserDecision(int) { return 0; }

HBRUSH CxPicture::CtlColor(CDC* dc, UINT) {
  if (dc) dc->SetBkMode(TRANSPARENT);
  return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}

int CxPicture::SetBitmap(HBITMAP bitmap, int width, int height, int positionMode) {
  m_hBitmap = bitmap;
  m_nWidth = width;
  m_nHeight = height;
  m_nPosMode = positionMode;
  return 1;
}

void CxPicture::SetText(LPCTSTR text, BOOL repaint) {
  Clean();
  if (text && *text) {
    m_pszText = kvctl::DupText(text);
    m_nTextLen = static_cast<int>(tcslen(m_pszText));
  }
  if (repaint && m_hWnd) Invalidate(FALSE);
}

void CxPicture::SetTextWithInt(int value, BOOL repaint) {
  TCHAR buf[kNumberBuffer];
  FormatT(buf, kNumberBuffer, u"%d", value);
  SetText(buf, repaint);
}

void CxPicture::SetNumber(int n, BOOL repaint, LPCTSTR prefix, LPCTSTR suffix, int digits) {
  m_nNumber = n;
  const TCHAR* format = digits == 2 ? u"%s%02d%s" : digits == 3 ? u"%s%03d%s" : u"%s%d%s";
  TCHAR buf[kNumberBuffer];
  FormatT(buf, kNumberBuffer, format, prefix ? prefix : u"", n, suffix ? suffix : u"");  // cut at 49
  SetText(buf, repaint);
}

void CxPicture::SetTextArea(int x, int y, int w, int h, UINT format) {
  m_nTextX = x;
  m_nTextY = y;
  m_nTextW = w < 1 ? m_nWidth : w;
  m_nTextH = h < 1 ? m_nHeight : h;
  m_nTextFormat = format;
}

BOOL CxPicture::SetFontFace(LPCTSTR face, int height, BOOL bold, BYTE italic, BYTE underline, BYTE strikeOut,
                            BOOL antialiased) {
  if (!face || !*face) return m_Font.m_hObject ? 1 : 0;
  brennic::controls::MakeControlFont(m_Font, face, height, bold, italic, underline, strikeOut, antialiased);
  return m_Font.m_hObject ? 1 : 0;
}

void CxPicture::MoveWindow(int x, int y, int w, int h, BOOL repaint) {
  m_nX = x;
  m_nY = y;
  m_nWidth = w;
  m_nHeight = h;
  m_rcWindow.SetRect(x, y, x + w, y + h);
  if (m_nTextW <= 0 || m_nTextH <= 0) {
    m_nTextX = m_nTextY = 0;
    m_nTextW = w;
    m_nTextH = h;
  }
  if (m_hWnd) CWnd::MoveWindow(x, y, w, h, repaint);
}

LRESULT CxPicture::OnSetText(WPARAM wParam, LPARAM lParam) {
  if (!m_hWnd) return 0;
  const LRESULT r = DefWindowProc(WM_SETTEXT, wParam, lParam);
  if (CWnd* parent = GetParent()) {
    parent->InvalidateRect(&m_rcWindow, TRUE);
    parent->UpdateWindow();
  }
  return r;
}

BOOL CxPicture::OnEraseBkgnd(CDC* dc) {
  if (dc && m_hBitmap) {
    const SIZE s = kvctl::BitmapSize(m_hBitmap);
    const int sx = m_nPosMode ? m_nX : 0;
    const int sy = m_nPosMode ? m_nY : 0;
    kvctl::BlitBitmap(*dc, sx, sy, s.cx, s.cy, m_hBitmap, 0, 0);
  }
  return 1;
}

void CxPicture::Clean() {
  kvctl::FreeText(m_pszText);
  m_nTextLen = 0;
}

CRect CxPicture::TextRect() const {
  CRect client;
  GetClientRect(&client);
  if (m_nTextW > 0 && m_nTextH > 0) return CRect(m_nTextX, m_nTextY, m_nTextX + m_nTextW, m_nTextY + m_nTextH);
  return client;
}

void CxPicture::OnPaint() {
  kvctl::PaintScope paint(m_hWnd);
  if (!paint.dc()) return;
  CRect client;
  GetClientRect(&client);
  kvctl::Canvas canvas(client.Width(), client.Height());
  HDC dc = canvas.dc();
  if (m_hBitmap) {
    const int sx = m_nPosMode ? m_nX : 0;
    const int sy = m_nPosMode ? m_nY : 0;
    kvctl::BlitBitmap(dc, 0, 0, client.Width(), client.Height(), m_hBitmap, sx, sy);
  } else {
    canvas.Fill(::GetSysColor(COLOR_BTNFACE));
  }
  CRect text = TextRect();
  if (m_nTextLen > 0 && m_pszText) {
    ::SetBkMode(dc, TRANSPARENT);
    if (m_crText != CLR_INVALID) ::SetTextColor(dc, m_crText);
    HGDIOBJ old = m_Font.m_hObject ? ::SelectObject(dc, m_Font.m_hObject) : nullptr;
    RECT r = text;
    ::DrawText(dc, m_pszText, m_nTextLen, &r, m_nTextFormat);
    if (old) ::SelectObject(dc, old);
  }
  canvas.CopyTo(paint.dc());
  if (m_bFocusRect) ::DrawFocusRect(paint.dc(), &text);
}

// ===== wrapped standard controls =======================================================
CxEdit::~CxEdit() = default;
int CxEdit::SetBitmap(LPCTSTR, BYTE) { return 0; }

BOOL CxEdit::Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags, CWnd* unused) {
  const RECT r{x, y, x + width, y + height};
  return Create(r, parent, id, flags, unused);
}

BOOL CxEdit::Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd*) {
  DWORD style = ES_AUTOHSCROLL | kvctl::CommonStyle(flags, true);
  if (flags & 0x10000) style |= ES_MULTILINE | WS_VSCROLL | WS_HSCROLL | ES_WANTRETURN;
  if (flags & 0x20000) style |= ES_READONLY;
  if (flags & 0x1000000) style |= ES_PASSWORD;
  return CreateWrapped(*this, WC_EDIT, style, rect, parent, id);
}

void CxEdit::ShowWindow2(int show) {
  if (m_hWnd) ShowWindow(show ? SW_SHOW : SW_HIDE);
}

int CxEdit::GetIntValue() const {
  if (!m_hWnd) return 0;
  TCHAR buf[kIntReadBuffer] = {};
  GetWindowText(buf, kIntReadBuffer);
  return ttoi(buf);
}

void CxEdit::SetTextWithInt(int value) {
  if (!m_hWnd) return;
  TCHAR buf[kIntReadBuffer];
  FormatT(buf, kIntReadBuffer, u"%d", value);
  SetWindowText(buf);
}

void CxEdit::MoveWindow(int x, int y, int w, int h, BOOL repaint) { MoveWrapped(*this, x, y, w, h, repaint); }

CxComboBox::~CxComboBox() = default;
int CxComboBox::SetBitmap(LPCTSTR, BYTE) { return 0; }

BOOL CxComboBox::Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags, CWnd* unused) {
  const RECT r{x, y, x + width, y + height};
  return Create(r, parent, id, flags, unused);
}

BOOL CxComboBox::Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd*) {
  DWORD style = CBS_AUTOHSCROLL | WS_VSCROLL | CBS_DISABLENOSCROLL | kvctl::CommonStyle(flags, true);
  style |= (flags & 0x20000) ? CBS_DROPDOWNLIST : CBS_DROPDOWN;
  return CreateWrapped(*this, WC_COMBOBOX, style, rect, parent, id);
}

void CxComboBox::ShowWindow2(int show) {
  if (m_hWnd) ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CxComboBox::MoveWindow(int x, int y, int w, int h, BOOL repaint) { MoveWrapped(*this, x, y, w, h, repaint); }

CxListBox::~CxListBox() = default;
int CxListBox::SetBitmap(LPCTSTR, BYTE) { return 0; }

BOOL CxListBox::Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags, CWnd* unused) {
  const RECT r{x, y, x + width, y + height};
  return Create(r, parent, id, flags, unused);
}

BOOL CxListBox::Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd*) {
  return CreateWrapped(*this, WC_LISTBOX, kvctl::CommonStyle(flags, true), rect, parent, id);
}

void CxListBox::ShowWindow2(int show) {
  if (m_hWnd) ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void CxListBox::MoveWindow(int x, int y, int w, int h, BOOL repaint) { MoveWrapped(*this, x, y, w, h, repaint); }
