// CLabel: a static control painted with its own colours, font and effects.
#include "label_ctrl.h"

#include <algorithm>

#include "link_target.h"
#include "platform/ui/shell.h"

namespace {

constexpr UINT_PTR kFlashTimer = 1;
constexpr UINT kFlashPeriodMs = 500;
constexpr int kGradientSteps = 100;

COLORREF BrushColor(HBRUSH brush) {
  LOGBRUSH lb{};
  return ::GetObject(brush, sizeof lb, &lb) ? lb.lbColor : 0;
}

}  // namespace

CLabel::CLabel() : m_crText(::GetSysColor(COLOR_WINDOWTEXT)) {
  m_hwndBrush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
}

CLabel::~CLabel() {
  if (m_hwndBrush) ::DeleteObject(m_hwndBrush);
  if (m_hBackBrush) ::DeleteObject(m_hBackBrush);
}

void CLabel::PreSubclassWindow() {
  CStatic::PreSubclassWindow();
  HFONT font = GetFont();
  if (!font) font = static_cast<HFONT>(::GetStockObject(SYSTEM_FONT));
  if (!font || !::GetObject(font, sizeof m_lf, &m_lf)) m_lf = LOGFONT{};
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&m_lf);
}

LRESULT CLabel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SYSCOLORCHANGE) {
    OnSysColorChange();
    return 0;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}

// ---- surface --------------------------------------------------------------------------------
void CLabel::UpdateSurface() {
  if (!m_hWnd || !::IsWindow(m_hWnd)) return;
  CRect rc;
  GetWindowRect(&rc);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  if (CWnd* parent = GetParent()) {
    parent->ScreenToClient(&rc);
    parent->InvalidateRect(&rc, TRUE);
    parent->UpdateWindow();
  }
}

void CLabel::ReconstructFont() {
  m_font.DeleteObject();
  m_font.CreateFontIndirect(&m_lf);
}

void CLabel::SetNotifyStyle(BOOL link, BOOL notifyParent) {
  m_bNotifyParent = notifyParent;
  if (!m_hWnd) return;
  if (link)
    ModifyStyle(0, SS_NOTIFY);
  else
    ModifyStyle(SS_NOTIFY, 0);
}

// ---- setters --------------------------------------------------------------------------------
CLabel& CLabel::SetBkColor(COLORREF crBkgnd, COLORREF crBkgndHigh, BackFillMode mode) {
  m_crLoColor = crBkgnd;
  m_crHiColor = crBkgndHigh;
  m_fillMode = mode;
  if (m_hBackBrush) ::DeleteObject(std::exchange(m_hBackBrush, nullptr));
  if (m_fillMode == Normal) m_hBackBrush = ::CreateSolidBrush(crBkgnd);
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetTextColor(COLORREF crText) {
  m_crText = crText;
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetText(const CString& text) {
  if (m_hWnd && ::IsWindow(m_hWnd)) {
    SetWindowText(text.GetString());
    UpdateSurface();
  }
  return *this;
}

CLabel& CLabel::SetFontBold(BOOL bold) {
  m_lf.lfWeight = bold ? FW_BOLD : FW_NORMAL;
  ReconstructFont();
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetFontName(const CString& face, BYTE charSet) {
  m_lf.lfCharSet = charSet;
  // The record holds 31 characters and the terminator; a longer name is cut.
  const int n = std::min(face.GetLength(), LF_FACESIZE - 1);
  std::copy_n(face.GetString(), n, m_lf.lfFaceName);
  m_lf.lfFaceName[n] = 0;
  ReconstructFont();
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetFontUnderline(BOOL underline) {
  m_lf.lfUnderline = static_cast<BYTE>(underline ? 1 : 0);
  ReconstructFont();
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetFontItalic(BOOL italic) {
  m_lf.lfItalic = static_cast<BYTE>(italic ? 1 : 0);
  ReconstructFont();
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetFontSize(int points) {
  CFont probe;
  if (probe.CreatePointFont(points * 10, m_lf.lfFaceName)) {
    LOGFONT lf{};
    probe.GetLogFont(&lf);
    m_lf.lfHeight = lf.lfHeight;
    m_lf.lfWidth = lf.lfWidth;
  }
  ReconstructFont();
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetFont(LOGFONT lf) {
  m_lf = lf;
  m_lf.lfFaceName[LF_FACESIZE - 1] = 0;
  ReconstructFont();
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetRotationAngle(UINT degrees, BOOL rotate) {
  m_lf.lfEscapement = m_lf.lfOrientation = static_cast<LONG>(degrees * 10);
  m_bRotation = rotate;
  ReconstructFont();
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetFont3D(BOOL on, Type3D type) {
  m_bFont3d = on;
  m_3dType = type;
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetText3DHiliteColor(COLORREF color) {
  m_crHiLight = color;
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetBorder(BOOL border) {
  if (m_hWnd) {
    if (border)
      ModifyStyle(0, WS_BORDER, SWP_FRAMECHANGED);
    else
      ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
  }
  return *this;
}

CLabel& CLabel::SetSunken(BOOL sunken) {
  if (m_hWnd) {
    if (sunken)
      ModifyStyleEx(0, WS_EX_STATICEDGE, SWP_FRAMECHANGED);
    else
      ModifyStyleEx(WS_EX_STATICEDGE, 0, SWP_FRAMECHANGED);
  }
  return *this;
}

CLabel& CLabel::SetTransparent(BOOL transparent) {
  m_bTransparent = transparent;
  if (m_hWnd) ModifyStyleEx(0, WS_EX_TRANSPARENT);
  UpdateSurface();
  return *this;
}

CLabel& CLabel::SetLink(BOOL link, BOOL notifyParent) {
  m_nLinkKind = link ? HyperLink : LinkNone;
  SetNotifyStyle(link, notifyParent);
  return *this;
}

CLabel& CLabel::SetMailLink(BOOL link, BOOL notifyParent) {
  m_nLinkKind = link ? MailLink : LinkNone;
  SetNotifyStyle(link, notifyParent);
  return *this;
}

CLabel& CLabel::SetHyperLink(const CString& link) {
  m_sLink = link;
  return *this;
}

CLabel& CLabel::SetLinkCursor(HCURSOR cursor) {
  m_hCursor = cursor;
  return *this;
}

// ---- flashing -------------------------------------------------------------------------------
CLabel& CLabel::FlashText(BOOL activate) {
  if (activate) {
    if (m_bFlashMode && m_hWnd) KillTimer(kFlashTimer);
    m_bState = FALSE;
    m_bFlashMode = TRUE;
    if (m_hWnd) SetTimer(kFlashTimer, kFlashPeriodMs);
    m_nFlashType = Text;
  } else {
    if (m_bFlashMode && m_hWnd) KillTimer(kFlashTimer);
    m_nFlashType = None;
    UpdateSurface();  // a text hidden by the last phase shows again
  }
  return *this;
}

CLabel& CLabel::FlashBackground(BOOL activate) {
  if (activate) {
    if (m_bFlashMode && m_hWnd) KillTimer(kFlashTimer);
    m_bState = FALSE;
    m_bFlashMode = TRUE;
    if (m_hWnd) SetTimer(kFlashTimer, kFlashPeriodMs);
    m_nFlashType = Background;
  } else if (m_bFlashMode && m_hWnd) {
    KillTimer(kFlashTimer);
  }
  return *this;
}

void CLabel::OnTimer(UINT_PTR id) {
  m_bState = !m_bState;
  UpdateSurface();
  CStatic::OnTimer(id);
}

// ---- messages -------------------------------------------------------------------------------
BOOL CLabel::OnEraseBkgnd(HDC) { return TRUE; }

void CLabel::OnSysColorChange() {
  if (m_hwndBrush) ::DeleteObject(m_hwndBrush);
  m_hwndBrush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
  UpdateSurface();
}

BOOL CLabel::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (m_hCursor) {
    ::SetCursor(m_hCursor);
    return TRUE;
  }
  return CStatic::OnSetCursor(wnd, hitTest, message);
}

void CLabel::OnLButtonDown(UINT flags, CPoint point) {
  if (m_bNotifyParent) {
    const int id = GetDlgCtrlID();
    NMHDR nm{m_hWnd, static_cast<UINT_PTR>(id), NM_LINKCLICK};
    if (HWND parent = ::GetParent(m_hWnd))
      ::SendMessage(parent, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&nm));
  } else if (m_nLinkKind == HyperLink) {
    const CString target = m_sLink.IsEmpty() ? CString(GetWindowText().c_str()) : m_sLink;
    if (brennic::controls::IsOpenableLinkTarget(target.GetString()))
      ::ShellExecute(nullptr, u"open", target.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
  } else if (m_nLinkKind == MailLink) {
    const CString target = CString(u"mailto:") + CString(GetWindowText().c_str());
    if (brennic::controls::IsOpenableLinkTarget(target.GetString()))
      ::ShellExecute(nullptr, nullptr, target.GetString(), nullptr, nullptr, SW_SHOWNORMAL);
  }
  CStatic::OnLButtonDown(flags, point);
}

// ---- painting -------------------------------------------------------------------------------
void CLabel::DrawGradientFill(CDC* dc, const CRect* rect, COLORREF start, COLORREF end, int steps) {
  if (!dc || !rect) return;
  const int width = rect->Width();
  const int bands = std::min(width, steps);
  if (bands < 1) return;
  int r = GetRValue(start) * 256, g = GetGValue(start) * 256, b = GetBValue(start) * 256;
  const int dr = ((GetRValue(end) - GetRValue(start)) * 256) / bands;
  const int dg = ((GetGValue(end) - GetGValue(start)) * 256) / bands;
  const int db = ((GetBValue(end) - GetBValue(start)) * 256) / bands;
  const int bandWidth = width / bands;
  // Each band is what a pen-less rectangle one pixel wider to the right fills
  // with a solid brush of the band's colour: the band's own columns and every
  // row but the last (pen-less rectangles leave out their right and bottom
  // edges). Filled directly, without a brush object per band.
  const COLORREF oldBk = ::GetBkColor(*dc);
  for (int i = 0; i < bands; ++i) {
    const int left = rect->left + i * bandWidth;
    const int right = i == bands - 1 ? rect->right : left + bandWidth;
    const RECT band{left, rect->top, right, rect->bottom - 1};
    platform::ui::FillSolidRect(*dc, &band, RGB(r / 256, g / 256, b / 256));
    r += dr;
    g += dg;
    b += db;
  }
  ::SetBkColor(*dc, oldBk);
}

void CLabel::OnPaint() {
  PAINTSTRUCT ps{};
  HDC screen = ::BeginPaint(m_hWnd, &ps);
  if (!screen) return;
  CRect rc;
  GetClientRect(&rc);
  const std::u16string text = GetWindowText();

  CDC* screenDC = CDC::FromHandle(screen);
  CDC memDC;
  CBitmap bitmap;
  HGDIOBJ oldBitmap = nullptr;
  CDC* dc = screenDC;
  if (!m_bTransparent) {
    memDC.CreateCompatibleDC(screenDC);
    bitmap.CreateCompatibleBitmap(screenDC, std::max(1, rc.Width()), std::max(1, rc.Height()));
    oldBitmap = ::SelectObject(memDC, bitmap);
    dc = &memDC;
  }

  const int oldMode = dc->SetBkMode(TRANSPARENT);
  const COLORREF oldText = dc->SetTextColor(m_crText);
  HGDIOBJ oldFont = ::SelectObject(*dc, m_font.GetSafeHandle());

  const HBRUSH fill = m_hBackBrush ? m_hBackBrush : m_hwndBrush;
  if (!m_bTransparent) {
    if (m_fillMode != Normal)
      DrawGradientFill(dc, &rc, m_crLoColor, m_crHiColor, kGradientSteps);
    else
      ::FillRect(*dc, &rc, fill);
  }
  if (m_nFlashType == Text && !m_bState) dc->SetTextColor(BrushColor(fill));

  const DWORD style = GetStyle();
  const DWORD type = style & SS_TYPEMASK;
  UINT format = type == SS_CENTER             ? (DT_CENTER | DT_WORDBREAK)
                : type == SS_RIGHT            ? (DT_RIGHT | DT_WORDBREAK)
                : type == SS_LEFTNOWORDWRAP   ? DT_LEFT
                                              : (DT_LEFT | DT_WORDBREAK);
  if (text.find(u'\t') != std::u16string::npos) format |= DT_EXPANDTABS;
  if ((style & SS_CENTERIMAGE) && text.find(u"\r\n") == std::u16string::npos) format |= DT_VCENTER | DT_SINGLELINE;

  if (m_bRotation) {
    const UINT oldAlign = dc->SetTextAlign(TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
    POINT oldOrg{0, 0};
    ::SetViewportOrgEx(*dc, rc.Width() / 2, rc.Height() / 2, &oldOrg);
    ::TextOut(*dc, 0, 0, text.c_str(), static_cast<int>(text.size()));
    ::SetViewportOrgEx(*dc, oldOrg.x, oldOrg.y, nullptr);
    dc->SetTextAlign(oldAlign);
  } else {
    CRect textRect = rc;
    ::DrawText(*dc, text.c_str(), static_cast<int>(text.size()), &textRect, format);
    if (m_bFont3d) {
      dc->SetTextColor(m_crHiLight);
      CRect offset = rc;
      if (m_3dType != Raised)
        offset.OffsetRect(1, 1);
      else
        offset.OffsetRect(-1, -1);
      ::DrawText(*dc, text.c_str(), static_cast<int>(text.size()), &offset, format);
    }
  }

  dc->SetBkMode(oldMode);
  ::SelectObject(*dc, oldFont);
  dc->SetTextColor(oldText);

  if (!m_bTransparent) {
    ::BitBlt(screen, 0, 0, rc.Width(), rc.Height(), memDC, 0, 0, SRCCOPY);
    ::SelectObject(memDC, oldBitmap);
  }
  ::EndPaint(m_hWnd, &ps);
}
