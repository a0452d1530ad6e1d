// CWaitConfirmDlg: the OK and Cancel buttons, the Close box, and the
// foreground strip built from a GIF.
#include "wait_confirm_dlg.h"

#include <filesystem>
#include <string>

#include "platform/fs/path.h"
#include "window_helpers.h"

// The window layer's CWnd has no run-time class of its own; CObject stands for it.
IMPLEMENT_DYNAMIC(CWaitConfirmDlg, CObject)

namespace {

bool IsFile(LPCTSTR path) {
  if (!path || !*path) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::ResolveExisting(platform::NativePath(path)), ec);
}

bool Inside(const CRect& r, CPoint p) { return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom; }

}  // namespace

CWaitConfirmDlg::CWaitConfirmDlg(BOOL autoDelete, HWND parent, app_run_setting_s* settings, LPCTSTR resourceFolder)
    : CKvShapedPopup(autoDelete, parent), m_pSettings(settings) {
  KvCopyCut(m_szResFolder, kPathSize, resourceFolder);
  m_rcClose = CRect(0, 0, 150, 30);
}

CWaitConfirmDlg::~CWaitConfirmDlg() {
  // The buttons go before the images they draw.
  if (m_btnOk.m_hWnd) m_btnOk.DestroyWindow();
  if (m_btnCancel.m_hWnd) m_btnCancel.DestroyWindow();
  for (HBITMAP b : {m_hOkNormal, m_hOkPressed, m_hCancelNormal, m_hCancelPressed})
    if (b) DeleteObject(b);
  delete m_pBgImage;
}

BOOL CWaitConfirmDlg::Create(HWND parent, LPCTSTR className, LPCTSTR text, DWORD countdownSeconds, DWORD style) {
  return CKvShapedPopup::Create(parent, className, text, countdownSeconds, style);
}

int CWaitConfirmDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CKvShapedPopup::OnCreate(cs) == -1) return -1;
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  struct Spec {
    CMyButton* button;
    UINT id;
    const char16_t* normal;
    const char16_t* pressed;
    HBITMAP* normalImage;
    HBITMAP* pressedImage;
    int* width;
    int* height;
  };
  const Spec specs[] = {
      {&m_btnCancel, 2, u"res\\confirm_cancel_n.png", u"res\\confirm_cancel_p.png", &m_hCancelNormal,
       &m_hCancelPressed, &m_nCancelWidth, &m_nCancelHeight},
      {&m_btnOk, 1, u"res\\confirm_ok_n.png", u"res\\confirm_ok_p.png", &m_hOkNormal, &m_hOkPressed, &m_nOkWidth,
       &m_nOkHeight},
  };
  for (const Spec& s : specs) {
    const std::u16string normal = std::u16string(m_szResFolder) + s.normal;
    const std::u16string pressed = std::u16string(m_szResFolder) + s.pressed;
    int w = 0, h = 0;
    *s.normalImage = PNG2HBITMAP(normal.c_str(), &w, &h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    *s.pressedImage = PNG2HBITMAP(pressed.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                  nullptr);
    *s.width = w;
    *s.height = h;
    if (s.button->Create(0, 0, w, h, this, s.id, 0x20)) {
      s.button->SetButtonStyle(0x10);
      s.button->SetCheck(0, TRUE, FALSE);
      s.button->SetSkin(nullptr, *s.normalImage, nullptr, *s.pressedImage, nullptr, nullptr, nullptr, 2);
    }
  }
  PlaceButtons();
  return 0;
}

void CWaitConfirmDlg::PlaceButtons() {
  const int w = m_nBgWidth, h = m_nBgHeight;
  m_nOkX = w / 2 - m_nOkWidth - 5;
  m_nOkY = h - m_nOkHeight - 10;
  m_nCancelX = w / 2 + 5;
  m_nCancelY = h - m_nCancelHeight - 10;
  if (m_btnOk.m_hWnd) m_btnOk.MoveWindow(m_nOkX, m_nOkY, m_nOkWidth, m_nOkHeight, TRUE);
  if (m_btnCancel.m_hWnd) m_btnCancel.MoveWindow(m_nCancelX, m_nCancelY, m_nCancelWidth, m_nCancelHeight, TRUE);
}

void CWaitConfirmDlg::OnBackgroundTaken() { PlaceButtons(); }

int CWaitConfirmDlg::Show(BOOL modal, int workMs, int countdownSeconds, DWORD framePeriodMs, int fadeMode,
                          int timeoutResult) {
  return CKvShapedPopup::Show(modal, workMs, countdownSeconds, framePeriodMs, fadeMode, timeoutResult);
}

void CWaitConfirmDlg::OnShowValues(BOOL modal, int timeoutResult) {
  m_bShownModally = modal;
  m_nTimeoutResult = timeoutResult;
  for (CMyButton* b : {&m_btnOk, &m_btnCancel})
    if (b->m_hWnd) b->ShowWindow(modal ? SW_SHOW : SW_HIDE);
}

void CWaitConfirmDlg::Hide(BOOL destroy, int modalResult) {
  if (!m_hWnd) return;
  const bool fading = HideAndEndLoop(modalResult, destroy != FALSE);
  if (destroy) DestroyAfterHide(fading);
}

BOOL CWaitConfirmDlg::SetBitmap(LPCTSTR file, COLORREF key, int a, int b) {
  if (!CKvShapedPopup::SetBitmap(file, key, a, b)) return FALSE;
  if (!m_pBgImage) m_pBgImage = new CxImage;
  if (!m_pBgImage->Load(file, CxImage::TypeFromName(file))) {
    delete m_pBgImage;
    m_pBgImage = nullptr;
  }
  return TRUE;
}

void CWaitConfirmDlg::SetCloseButtonText(LPCTSTR text, BOOL show) {
  m_bCloseBox = show;
  KvCopyCut(m_szCloseText, kBoxTextSize, text);
}

void CWaitConfirmDlg::SetConfirmNotiCallback(CWnd* context, callbackdef_on_work_noti callback) {
  m_pConfirmContext = context;
  m_pfnConfirm = callback;
}

void CWaitConfirmDlg::SetTextRect(int left, int top, int right, int bottom, BOOL redraw, BOOL belowForeground) {
  if (!belowForeground) {
    CKvShapedPopup::SetTextRect(left, top, right, bottom, redraw);
    return;
  }
  m_rcText = CRect(m_nFgX, m_nFgY + m_nFrameHeight, m_nFgX + m_nFrameWidth, m_nBgHeight - 10);
  if (redraw && m_hWnd) Redraw();
}

void CWaitConfirmDlg::PlaceBoxes(int width, int height) {
  const int c = width / 2, h = height;
  m_rcClose = CRect(c - 75, h - 35, c + 75, h - 5);
}

void CWaitConfirmDlg::DrawBoxes(HDC dc) {
  if (m_bCloseBox && m_szCloseText[0]) DrawBox(dc, m_rcClose, m_szCloseText, true);
}

void CWaitConfirmDlg::OnCountdownEnd() { Hide(m_bDestroyOnHide, m_nTimeoutResult); }

void CWaitConfirmDlg::Decide(bool ok) {
  if (m_pfnConfirm && m_pConfirmContext) {
    const HWND self = m_hWnd;
    m_pfnConfirm(m_pConfirmContext, 1, 0, ok ? 0x4000 : 0x800000, ok ? u"CONFIRMED" : u"CANCELLED", nullptr,
                 nullptr, nullptr);
    if (!IsWindow(self) || CWnd::FromHandlePermanent(self) != this) return;  // the owner closed it
  }
  Hide(FALSE, ok ? 1 : 2);
}

BOOL CWaitConfirmDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (HIWORD(wParam) == 0 && (id == 1 || id == 2)) {
    Decide(id == 1);
    return TRUE;
  }
  return CKvShapedPopup::OnCommand(wParam, lParam);
}

void CWaitConfirmDlg::OnLButtonDown(UINT, CPoint point) {
  if (m_bCloseBox && Inside(m_rcClose, point))
    Hide(m_bDestroyOnHide, 2);
  else
    DragByBody(point);
}

BOOL CWaitConfirmDlg::PreTranslateMessage(MSG* msg) {
  // Presses on the buttons stay theirs; keys close from anywhere in the window.
  const bool key = msg && (msg->message == WM_KEYDOWN || msg->message == WM_SYSKEYDOWN);
  if ((m_dwStyle & 0x20) && !m_bCloseBox && msg && IsClosingInput(msg->message) && (key || msg->hwnd == m_hWnd)) {
    Hide(m_bDestroyOnHide, 2);
    return TRUE;
  }
  return CKvShapedPopup::PreTranslateMessage(msg);
}

int CWaitConfirmDlg::SetBgImageAndFgByGif(LPCTSTR backgroundFile, COLORREF key, LPCTSTR gifFile, LPCTSTR stripFile,
                                          BOOL rebuild, BOOL blendBackground, int cropX, int cropY, int offsetX,
                                          int offsetY, int maxFrameHeight) {
  if (!IsFile(backgroundFile)) return 0;
  SetBitmap(backgroundFile, key);
  if (!IsFile(gifFile)) return 0;
  CxImage gif;
  gif.SetRetreiveAllFrames(true);
  if (!gif.Load(gifFile, CXIMAGE_FORMAT_GIF)) return 0;

  const int n = static_cast<int>(gif.GetNumFrames());
  const int w = static_cast<int>(gif.GetWidth());
  int h = static_cast<int>(gif.GetHeight());
  if (maxFrameHeight > 0 && maxFrameHeight < h) h = maxFrameHeight;
  int dw = w, dh = h;
  bool scaled = false;
  if (w >= 201) {
    const double s = 200.0 / w;
    const int sw = static_cast<int>(w * s), sh = static_cast<int>(h * s);
    if (sw > 0 && sh > 0) {
      dw = sw;
      dh = sh;
      scaled = true;
    }
  }
  const int x = offsetX + (m_nBgWidth - dw) / 2;
  const int y = offsetY + (m_nBgHeight - dh) / 2;

  if (!stripFile || !*stripFile) return 0;
  if (!IsFile(stripFile) || rebuild) {
    CxImage strip;
    if (n < 1 || !strip.Create(static_cast<DWORD>(n) * static_cast<DWORD>(w), static_cast<DWORD>(h), 32,
                               CXIMAGE_FORMAT_BMP))
      return 0;
    CxImage crop;
    bool haveCrop = false;
    if (blendBackground && m_pBgImage) {
      const int cx = cropX < 0 ? x : cropX, cy = cropY < 0 ? y : cropY;
      haveCrop = m_pBgImage->Crop(cx, cy, cx + w, cy + h, &crop);
    }
    if (!haveCrop) strip.FloodFill(0, 0, RGBQUAD{255, 255, 255, 255});
    int p = 0;
    for (int i = 0; i < n; ++i) {
      const CxImage* frame = gif.GetFrame(i);
      if (!frame) continue;
      if (haveCrop) strip.Mix2(crop, OpBlendOnColor, p, 0, w, h, 0xFFFFFF);
      strip.Mix2(*frame, OpBlendOnColor, p, 0, w, h, 0xFFFFFF);
      p += w;
    }
    if (scaled) strip.Resample2(static_cast<long>(n) * dw, dh, IM_BICUBIC2, OM_REPEAT);
    if (!strip.Save(stripFile, CXIMAGE_FORMAT_BMP)) return 0;
  }
  if (IsFile(stripFile) && n >= 1) return SetForegroundAtlasImageByPath(stripFile, dw, dh, n, x, y, 0, 0xFFFFFFFF);
  return 0;
}
