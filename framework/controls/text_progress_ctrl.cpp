// CTextProgressCtrl: the progress bar with a two-colour text over it.
#include "text_progress_ctrl.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mem_dc.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"

namespace {

constexpr COLORREF kDefaultColour = 0xFF000000u;
constexpr int kTextBuffer = 100;  // characters, the terminating NUL included
constexpr BYTE kOutCharacterPrecis = 2;
constexpr BYTE kClipCharacterPrecis = 1;

struct ProgressRange {
  int low;
  int high;
};

// A DC wrapper that does not own its handle.
class BorrowedDC : public CDC {
 public:
  explicit BorrowedDC(HDC dc) { m_hDC = m_hAttribDC = dc; }
  ~BorrowedDC() override { m_hDC = m_hAttribDC = nullptr; }
};

}  // namespace

CTextProgressCtrl::CTextProgressCtrl(int fontHeight) : m_nFontHeight(fontHeight), m_strFormat(u"%.2f %%") {}

CTextProgressCtrl::~CTextProgressCtrl() = default;

BOOL CTextProgressCtrl::DestroyWindow() {
  m_font.DeleteObject();
  return CProgressCtrl::DestroyWindow();
}

void CTextProgressCtrl::SetRange(int lower, int upper) {
  m_nMin = lower;
  m_nMax = upper;
}

void CTextProgressCtrl::GetRange(int& lower, int& upper) const {
  lower = m_nMin;
  upper = m_nMax;
}

int CTextProgressCtrl::FilledExtent(int pos) const {
  if (m_nMax == m_nMin || !m_hWnd) return 0;
  RECT rc{0, 0, 0, 0};
  ::GetClientRect(m_hWnd, &rc);
  const bool vertical = (GetStyle() & PBS_VERTICAL) != 0;
  const int length = vertical ? rc.bottom - rc.top : rc.right - rc.left;
  const double fraction = static_cast<double>(pos - m_nMin) / static_cast<double>(m_nMax - m_nMin);
  return static_cast<int>(fraction * length);
}

int CTextProgressCtrl::SetPos(int pos) {
  if (!m_hWnd || !::IsWindow(m_hWnd)) return -1;
  const int old = m_nPos;
  m_nPos = pos;
  UpdateText();
  const int filled = FilledExtent(pos);
  if (filled != m_nLastFilled) {
    m_nLastFilled = filled;
    Invalidate(TRUE);
    UpdateWindow();
  }
  return old;
}

int CTextProgressCtrl::SetStep(int step) { return std::exchange(m_nStepSize, step); }

void CTextProgressCtrl::Init(DWORD upper) {
  if (upper == 0) return;
  ShowWindow(SW_SHOW);
  SetRange(0, static_cast<int>(std::min<DWORD>(upper, 0x7FFFFFFF)));
  SetPos(0);
}

void CTextProgressCtrl::Hide(bool hide) { ShowWindow(hide ? SW_HIDE : SW_SHOW); }

COLORREF CTextProgressCtrl::SetBarColour(COLORREF colour) {
  const COLORREF old = std::exchange(m_colBar, colour);
  if (m_hWnd && ::IsWindow(m_hWnd)) Invalidate(TRUE);
  return old;
}

COLORREF CTextProgressCtrl::SetBgColour(COLORREF colour) {
  const COLORREF old = std::exchange(m_colBk, colour);
  if (m_hWnd && ::IsWindow(m_hWnd)) Invalidate(TRUE);
  return old;
}

void CTextProgressCtrl::SetColours(COLORREF background, COLORREF bar, COLORREF textOverBar,
                                   COLORREF textOverBackground) {
  m_colBk = background;
  m_colBar = bar;
  m_colTextFore = textOverBar;
  m_colTextBk = textOverBackground;
}

void CTextProgressCtrl::SetTextColour(COLORREF textOverBar, COLORREF textOverBackground) {
  m_colTextFore = textOverBar;
  m_colTextBk = textOverBackground;
}

void CTextProgressCtrl::SetTextFormat(LPCTSTR format, int fontHeight) {
  if (format) m_strFormat = format;
  if (fontHeight > 0) m_nFontHeight = fontHeight;
}

void CTextProgressCtrl::SetShowText(BOOL show, LPCTSTR format, BOOL percent, BOOL singleLine, int fontHeight,
                                    BOOL focusRect) {
  const BOOL changed = (show != 0) != (m_bShowText != 0);
  m_bShowText = show;
  if (format) m_strFormat = format;
  m_bPercent = percent;
  m_bSingleLine = singleLine;
  if (fontHeight > 0) m_nFontHeight = fontHeight;
  m_bFocusRect = focusRect;
  if (changed && m_hWnd && ::IsWindow(m_hWnd)) Invalidate(TRUE);
}

void CTextProgressCtrl::SetFontSize(int height, LPCTSTR face) {
  if (height < 1 || height == m_nFontHeight) return;
  m_nFontHeight = height;
  TCHAR name[LF_FACESIZE] = {0};
  if (face) tcsncpy(name, face, LF_FACESIZE - 1);
  m_font.DeleteObject();
  m_font.CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, kOutCharacterPrecis, kClipCharacterPrecis,
                    DEFAULT_QUALITY, DEFAULT_PITCH, name);
}

void CTextProgressCtrl::SetBaseNum(double base, double divisor) {
  m_dBaseNum = base;
  m_dDivisor = divisor;
}

void CTextProgressCtrl::UpdateText() {
  double value = 0.0;
  if (m_bPercent) {
    if (m_nMax >= 1) value = static_cast<double>(static_cast<float>(m_nPos) * 100.0f / static_cast<float>(m_nMax));
  } else {
    value = m_nPos;
    if (m_dBaseNum > 0.0) value = (m_nPos - m_dBaseNum) / m_dDivisor;
  }
  TCHAR text[kTextBuffer] = {0};
  FormatT(text, kTextBuffer, m_strFormat.GetString(), value);
  if (m_hWnd) ::SetWindowText(m_hWnd, text);
}

LRESULT CTextProgressCtrl::OnSetText(LPCTSTR text) {
  const LRESULT result = Default();
  bool changed = false;
  if (!text) {
    if (!m_strText.IsEmpty()) {
      m_strText = CString();
      changed = true;
    }
  } else if (m_strText.Compare(text) != 0) {
    m_strText = text;
    changed = true;
  }
  if (changed) Invalidate(TRUE);
  return result;
}

LRESULT CTextProgressCtrl::OnGetText(WPARAM size, LPTSTR buffer) const {
  if (!buffer || size == 0) return 0;
  const size_t n = std::min<size_t>(static_cast<size_t>(m_strText.GetLength()), size - 1);
  std::memcpy(buffer, m_strText.GetString(), n * sizeof(TCHAR));
  buffer[n] = 0;
  return static_cast<LRESULT>(n);
}

BOOL CTextProgressCtrl::OnEraseBkgnd(HDC) { return TRUE; }

void CTextProgressCtrl::OnSize(UINT type, int cx, int cy) {
  CProgressCtrl::OnSize(type, cx, cy);
  m_nLastFilled = -1;
}

void CTextProgressCtrl::OnPaint() {
  PAINTSTRUCT ps;
  HDC hdc = ::BeginPaint(m_hWnd, &ps);
  if (!hdc) return;
  if (m_nMin < m_nMax) {
    BorrowedDC target(hdc);
    RECT client{0, 0, 0, 0};
    ::GetClientRect(m_hWnd, &client);
    CMemDC mem(&target);
    DrawBar(&mem, client);
  }
  ::EndPaint(m_hWnd, &ps);
}

void CTextProgressCtrl::DrawBar(CDC* dc, const CRect& client) {
  if (m_nMin >= m_nMax || !dc || !dc->GetSafeHdc()) return;
  const COLORREF bar = m_colBar == kDefaultColour ? ::GetSysColor(COLOR_HIGHLIGHT) : m_colBar;
  const COLORREF back = m_colBk == kDefaultColour ? ::GetSysColor(COLOR_WINDOW) : m_colBk;
  const COLORREF textOverBar = m_colTextFore == kDefaultColour ? ::GetSysColor(COLOR_WINDOW) : m_colTextFore;
  const COLORREF textOverBack = m_colTextBk == kDefaultColour ? textOverBar : m_colTextBk;

  const double fraction = static_cast<double>(m_nPos - m_nMin) / static_cast<double>(m_nMax - m_nMin);
  const bool vertical = (GetStyle() & PBS_VERTICAL) != 0;
  CRect filled = client, empty = client;
  if (vertical) {
    const int h = std::clamp(static_cast<int>(client.Height() * fraction), 0, client.Height());
    filled.top = client.bottom - h;
    empty.bottom = filled.top;
  } else {
    const int w = std::clamp(static_cast<int>(client.Width() * fraction), 0, client.Width());
    filled.right = client.left + w;
    empty.left = filled.right;
  }
  dc->FillSolidRect(&filled, bar);
  dc->FillSolidRect(&empty, back);

  if (!m_bShowText) return;
  CString text = m_strText;
  if (text.IsEmpty()) text.Format(u"%d%%", static_cast<int>(fraction * 100.0));
  const bool multiLine = text.Find(u'\n') >= 0;
  const int half = multiLine ? m_nFontHeight : m_nFontHeight / 2;
  const int middle = client.top + client.Height() / 2;
  CRect band(client.left, middle - half, client.right, middle + half);

  CFont* oldFont = m_font.GetSafeHandle() ? dc->SelectObject(&m_font) : nullptr;
  const int oldMode = dc->SetBkMode(TRANSPARENT);
  UINT format = DT_CENTER;
  if (vertical && m_bSingleLine) format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  const COLORREF oldColour = dc->GetTextColor();
  for (int pass = 0; pass < 2; ++pass) {
    const CRect& part = pass == 0 ? filled : empty;
    if (part.IsRectEmpty()) continue;
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(&part);
    dc->SetTextColor(pass == 0 ? textOverBar : textOverBack);
    CRect r = band;
    dc->DrawText(text, &r, format);
    dc->RestoreDC(saved);
  }
  if (m_bFocusRect) dc->DrawFocusRect(&band);
  dc->SetTextColor(oldColour);
  dc->SetBkMode(oldMode);
  if (oldFont) dc->SelectObject(oldFont);
}

LRESULT CTextProgressCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: return OnSetText(reinterpret_cast<LPCTSTR>(lParam));
    case WM_GETTEXT: return OnGetText(wParam, reinterpret_cast<LPTSTR>(lParam));
    case PBM_SETPOS: return SetPos(static_cast<int>(wParam));
    case PBM_DELTAPOS: return OffsetPos(static_cast<int>(wParam));
    case PBM_STEPIT: return StepIt();
    case PBM_SETSTEP: return SetStep(static_cast<int>(wParam));
    case PBM_GETPOS: return m_nPos;
    case PBM_SETRANGE: {
      const LRESULT old = MAKELONG(static_cast<WORD>(m_nMin), static_cast<WORD>(m_nMax));
      SetRange(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
      return old;
    }
    case PBM_SETRANGE32: {
      const LRESULT old = MAKELONG(static_cast<WORD>(m_nMin), static_cast<WORD>(m_nMax));
      SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
      return old;
    }
    case PBM_GETRANGE: {
      if (auto* range = reinterpret_cast<ProgressRange*>(lParam)) *range = ProgressRange{m_nMin, m_nMax};
      return wParam ? m_nMin : m_nMax;
    }
    default: return CProgressCtrl::WindowProc(message, wParam, lParam);
  }
}
