// The view's own windows: hidden popups that keep what the view sets, and
// the busy animation.
#include "view_windows.h"

#include <cstdio>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/sys/resources.h"
#include "platform/ui/gdi.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/styles.h"

namespace {

// A picture larger than this is not one of ours.
constexpr size_t kMaxPictureBytes = 32u << 20;

// Bytes of a file, empty when it cannot be read or is larger than
// kMaxPictureBytes.
std::vector<unsigned char> ReadFileBytes(const std::u16string& path) {
  std::vector<unsigned char> bytes;
  if (FILE* f = std::fopen(platform::NativePath(path).c_str(), "rb")) {
    unsigned char chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) {
      if (bytes.size() + n > kMaxPictureBytes) {
        bytes.clear();
        break;
      }
      bytes.insert(bytes.end(), chunk, chunk + n);
    }
    std::fclose(f);
  }
  return bytes;
}

}  // namespace

CStockPopupWnd::~CStockPopupWnd() {
  if (m_hWnd) DestroyWindow();
}

BOOL CStockPopupWnd::CreateHidden(LPCTSTR name, CWnd* owner) {
  if (m_hWnd) return TRUE;
  m_strName = name ? name : u"";
  LPCTSTR windowClass = AfxRegisterWndClass(0);
  return CreateEx(0, windowClass, m_strName.c_str(), WS_POPUP, CRect(0, 0, 320, 240), owner, 0) && m_hWnd;
}

BOOL CxMsgBoxWnd::Create(CWnd* callbackTarget) {
  m_pCallbackTarget = callbackTarget;
  return CreateHidden(u"", callbackTarget);
}

void CxMsgBoxWnd::SetMessage(const std::u16string& title, const std::u16string& text, UINT type) {
  m_strTitle = title;
  m_strText = text;
  m_nType = type;
}

BOOL CWaitConfirmDlg::Create(CWnd* owner, const std::u16string& programFolder) {
  const std::u16string path = programFolder + STOCK_CONFIRM_PICTURE;
  m_picture = ReadFileBytes(path);
  if (!m_picture.empty()) {
    m_strPicturePath = path;
    m_nPictureResource = 0;
  } else {
    // The picture built into the module.
    m_strPicturePath.clear();
    m_nPictureResource = STOCK_CONFIRM_PICTURE_RESOURCE;
    if (HRSRC res = FindResource(nullptr, MAKEINTRESOURCE(STOCK_CONFIRM_PICTURE_RESOURCE), u"PNG")) {
      const DWORD size = SizeofResource(nullptr, res);
      HGLOBAL block = LoadResource(nullptr, res);
      const auto* bytes = static_cast<const unsigned char*>(block ? LockResource(block) : nullptr);
      if (bytes && size) m_picture.assign(bytes, bytes + size);
    }
  }
  return CreateHidden(STOCK_CONFIRM_WND_NAME, owner);
}

CPictureCtrl::~CPictureCtrl() {
  for (HBITMAP frame : m_arFrames) ::DeleteObject(frame);
  m_arFrames.clear();
}

BOOL CPictureCtrl::CreateAnimation(CWnd* parent, UINT id, const std::u16string& framesFile) {
  if (!Create(u"", WS_CHILD | SS_BITMAP, CRect(0, 0, STOCK_BUSY_SIZE, STOCK_BUSY_SIZE), parent, id)) return FALSE;
  auto strip = static_cast<HBITMAP>(LoadImage(nullptr, framesFile.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  if (!strip) return TRUE;
  BITMAP info{};
  ::GetObject(strip, sizeof info, &info);
  const int width = info.bmWidth / STOCK_BUSY_FRAME_COUNT;
  if (width > 0 && info.bmHeight > 0) {
    HDC source = ::CreateCompatibleDC(nullptr);
    HDC target = ::CreateCompatibleDC(nullptr);
    HGDIOBJ oldSource = ::SelectObject(source, strip);
    for (int i = 0; i < STOCK_BUSY_FRAME_COUNT; ++i) {
      HBITMAP frame = ::CreateCompatibleBitmap(source, width, info.bmHeight);
      if (!frame) break;
      HGDIOBJ oldTarget = ::SelectObject(target, frame);
      ::BitBlt(target, 0, 0, width, info.bmHeight, source, i * width, 0, SRCCOPY);
      ::SelectObject(target, oldTarget);
      m_arFrames.push_back(frame);
    }
    ::SelectObject(source, oldSource);
    ::DeleteDC(target);
    ::DeleteDC(source);
  }
  ::DeleteObject(strip);
  if (!m_arFrames.empty()) SetBitmap(m_arFrames[0]);
  return TRUE;
}

void CPictureCtrl::Start() {
  m_bBusy = TRUE;
  if (!m_hWnd) return;
  ShowWindow(SW_SHOW);
  if (!m_arFrames.empty()) SetTimer(kFrameTimer, kFrameMs, nullptr);
}

void CPictureCtrl::Stop() {
  m_bBusy = FALSE;
  m_nFrame = 0;
  if (m_hWnd) {
    KillTimer(kFrameTimer);
    if (!m_arFrames.empty()) SetBitmap(m_arFrames[0]);
    ShowWindow(SW_HIDE);
  }
}

LRESULT CPictureCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_TIMER && wParam == kFrameTimer) {
    if (m_bBusy) Step();
    return 0;
  }
  return CStatic::WindowProc(message, wParam, lParam);
}
