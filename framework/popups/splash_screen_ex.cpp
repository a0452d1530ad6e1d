// CSplashScreenEx: the OK and Close boxes, hiding with the result callback.
#include "splash_screen_ex.h"

// The window layer's CWnd has no run-time class of its own; CObject stands for it.
IMPLEMENT_DYNAMIC(CSplashScreenEx, CObject)

CSplashScreenEx::CSplashScreenEx(int autoDelete, HWND parent) : CKvShapedPopup(autoDelete, parent) {}

CSplashScreenEx::~CSplashScreenEx() = default;

BOOL CSplashScreenEx::Create(HWND parent, LPCTSTR className, LPCTSTR text, DWORD countdownSeconds, DWORD style) {
  return CKvShapedPopup::Create(parent, className, text, countdownSeconds, style);
}

int CSplashScreenEx::Show(BOOL modal, int workMs, int countdownSeconds, DWORD framePeriodMs, int fadeMode,
                          int extra) {
  return CKvShapedPopup::Show(modal, workMs, countdownSeconds, framePeriodMs, fadeMode, extra);
}

// Hiding and ending the modal loop come first, then the callback, and destruction last, so the
// callback still finds a window. The value from HideAndEndLoop is passed on so that
// DestroyAfterHide can allow for a running fade.
void CSplashScreenEx::Hide(BOOL destroy, int modalResult, int notifyValue) {
  if (!m_hWnd) return;
  const bool fading = HideAndEndLoop(modalResult, destroy != FALSE);
  // A negative notifyValue hides without telling the owner; a zero code or a null callback or
  // context does the same.
  if (m_pfnCallback && m_pCallbackContext && m_nCallbackCode && notifyValue >= 0) {
    // The window may go away inside the callback (its owner deletes it): nothing of it is used after.
    const HWND self = m_hWnd;
    m_pfnCallback(m_pCallbackContext, static_cast<UINT>(m_nCallbackCode), notifyValue, 0, m_szSrcPath, nullptr,
                  nullptr, nullptr);
    // Only the saved handle and the pointer's value are used here, because the object itself may
    // be gone. The map lookup also catches a handle that now belongs to another object.
    if (!IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;
  }
  if (destroy) DestroyAfterHide(fading);
}

void CSplashScreenEx::SetBitmapSrcFilePath(LPCTSTR file, BYTE type) {
  KvCopyCut(m_szSrcPath, kPathSize, file);
  m_nSrcType = type;
}

void CSplashScreenEx::SetOkCloseButtonText(LPCTSTR okText, LPCTSTR closeText, int buttonBits, CWnd* context,
                                           callbackdef_on_work_noti callback, int code) {
  m_nButtons = buttonBits;
  KvCopyCut(m_szOkText, kBoxTextSize, okText);
  KvCopyCut(m_szCloseText, kBoxTextSize, closeText);
  // A code below 1 keeps the callback already set, so the texts can change alone.
  if (code >= 1) {
    m_nCallbackCode = code;
    m_pCallbackContext = context;
    m_pfnCallback = callback;
  }
}

void CSplashScreenEx::SetWorkEndedCallback(CWnd* context, callbackdef_on_work_noti callback, UINT code) {
  m_pCallbackContext = context;
  m_pfnCallback = callback;
  m_nCallbackCode = static_cast<int>(code);
}

// For 400 by 300, c is 200: OK spans x 125 to 245, Close 275 to 395, both y 265 to 295. Below a
// width of 390 Close runs past the right edge.
void CSplashScreenEx::PlaceBoxes(int width, int height) {
  const int c = width / 2, h = height;
  m_rcOk = CRect(c - 75, h - 35, c + 45, h - 5);
  m_rcClose = CRect(c + 75, h - 35, c + 195, h - 5);
}

void CSplashScreenEx::DrawBoxes(HDC dc) {
  if (m_szCloseText[0]) DrawBox(dc, m_rcClose, m_szCloseText, true);
  if (m_szOkText[0]) DrawBox(dc, m_rcOk, m_szOkText, false);
}

void CSplashScreenEx::OnCountdownEnd() { Hide(m_bDestroyOnHide, 2, 0); }

namespace {
// All four edges count as inside, whereas PtInRect leaves out the right and bottom ones.
bool Inside(const CRect& r, CPoint p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }
}  // namespace

// Bit 1 of m_nButtons enables OK and bit 2 Close. Both end the loop with 2; the owner tells them
// apart by the notify value, 1 or 0.
void CSplashScreenEx::OnLButtonDown(UINT, CPoint point) {
  if ((m_nButtons & 1) && Inside(m_rcOk, point)) {
    Hide(m_bDestroyOnHide, 2, 1);
  } else if ((m_nButtons & 2) && Inside(m_rcClose, point)) {
    Hide(m_bDestroyOnHide, 2, 0);
  } else {
    DragByBody(point);
  }
}

BOOL CSplashScreenEx::PreTranslateMessage(MSG* msg) {
  if ((m_dwStyle & 0x20) && m_nButtons == 0 && msg && IsClosingInput(msg->message)) {
    Hide(m_bDestroyOnHide, 2, 0);
    return TRUE;
  }
  return CKvShapedPopup::PreTranslateMessage(msg);
}
