// The skin shared by the login windows.
#include "login_skin.h"

#include <cstdint>
#include <filesystem>
#include <vector>

#include "login_dlg.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/sys/resources.h"
#include "platform/ui/gdi.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "ui_image_region.h"
#include "window_helpers.h"

namespace kv_login {

namespace {

// The built-in background: a 420 x 292 panel with rounded corners (key
// colour outside), a thin dark border and a light band behind the inputs,
// as a 4-bit BMP.
constexpr int kBgWidth = 420;
constexpr int kBgHeight = 292;

std::vector<BYTE> MakeBuiltInBackground() {
  const int rowBytes = ((kBgWidth * 4 + 31) / 32) * 4;
  const int paletteBytes = 16 * 4;
  const uint32_t dataOffset = 14 + 40 + paletteBytes;
  const uint32_t fileSize = dataOffset + static_cast<uint32_t>(rowBytes * kBgHeight);
  std::vector<BYTE> b(fileSize, 0);
  auto put16 = [&](size_t at, uint32_t v) {
    b[at] = static_cast<BYTE>(v);
    b[at + 1] = static_cast<BYTE>(v >> 8);
  };
  auto put32 = [&](size_t at, uint32_t v) {
    put16(at, v & 0xFFFF);
    put16(at + 2, v >> 16);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, fileSize);
  put32(10, dataOffset);
  put32(14, 40);
  put32(18, kBgWidth);
  put32(22, kBgHeight);
  put16(26, 1);
  put16(28, 4);
  put32(34, static_cast<uint32_t>(rowBytes * kBgHeight));
  put32(46, 4);
  // Palette (blue, green, red, 0): 0 key, 1 white, 2 border, 3 band.
  const BYTE palette[4][3] = {{1, 1, 255}, {255, 255, 255}, {72, 64, 60}, {248, 242, 236}};
  for (int i = 0; i < 4; ++i)
    for (int c = 0; c < 3; ++c) b[54 + i * 4 + c] = palette[i][c];
  constexpr int radius = 14;
  auto colourAt = [&](int x, int y) -> int {
    const int cx = x < radius ? radius : x >= kBgWidth - radius ? kBgWidth - radius - 1 : x;
    const int cy = y < radius ? radius : y >= kBgHeight - radius ? kBgHeight - radius - 1 : y;
    const int dx = x - cx, dy = y - cy;
    const int d2 = dx * dx + dy * dy;
    if (d2 > radius * radius) return 0;
    if (d2 > (radius - 2) * (radius - 2) || x < 2 || y < 2 || x >= kBgWidth - 2 || y >= kBgHeight - 2) return 2;
    if (y >= 60 && y < 225) return 3;
    return 1;
  };
  for (int y = 0; y < kBgHeight; ++y) {
    BYTE* row = &b[dataOffset + static_cast<size_t>((kBgHeight - 1 - y) * rowBytes)];
    for (int x = 0; x < kBgWidth; ++x) {
      const int c = colourAt(x, y);
      row[x / 2] |= static_cast<BYTE>(x % 2 ? c : c << 4);
    }
  }
  return b;
}

const std::vector<BYTE> kBuiltInBackground = MakeBuiltInBackground();
const platform::ResourceRegistration kBuiltInBackgroundResource(RT_BITMAP, MAKEINTRESOURCE(IDB_LOGIN_DLG_BG),
                                                                kBuiltInBackground.data(),
                                                                static_cast<DWORD>(kBuiltInBackground.size()));

bool IsFile(LPCTSTR path) {
  if (!path || !*path) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(platform::ResolveExisting(platform::NativePath(path)), ec);
}

BOOL BitmapSize(HBITMAP bitmap, int* width, int* height) {
  BITMAP bm{};
  if (!bitmap || !GetObject(bitmap, sizeof bm, &bm)) return FALSE;
  *width = bm.bmWidth;
  *height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
  return TRUE;
}

}  // namespace

BOOL LoadBackground(LPCTSTR file, HBITMAP* bitmap, BOOL* alpha, int* width, int* height) {
  *bitmap = nullptr;
  *alpha = FALSE;
  *width = *height = 0;
  if (IsFile(file)) {
    CxImage image;
    if (image.Load(file, CXIMAGE_FORMAT_PNG)) {
      const bool valid = image.AlphaIsValid();
      if (HBITMAP b = image.MakeBitmap(nullptr, valid)) {
        *bitmap = b;
        *alpha = valid ? TRUE : FALSE;
        *width = static_cast<int>(image.GetWidth());
        *height = static_cast<int>(image.GetHeight());
        return TRUE;
      }
    }
  }
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCE(IDB_LOGIN_DLG_BG), RT_BITMAP);
  HBITMAP b = LoadBitmap(module ? module : AfxGetResourceHandle(), MAKEINTRESOURCE(IDB_LOGIN_DLG_BG));
  if (!b) return FALSE;
  if (!BitmapSize(b, width, height)) {
    DeleteObject(b);
    return FALSE;
  }
  *bitmap = b;
  return TRUE;
}

HRGN MakeRegion(HBITMAP bitmap, BOOL alpha) {
  if (!bitmap) return nullptr;
  const DWORD key = static_cast<DWORD>(GetRValue(kRegionKey)) << 16 | static_cast<DWORD>(GetGValue(kRegionKey)) << 8 |
                    GetBValue(kRegionKey);
  return GfxCreateRgnFromBitmap(bitmap, key, alpha ? FALSE : TRUE, FALSE, nullptr, nullptr);
}

void ApplyRegionAndCentre(HWND wnd, HRGN region, int width, int height) {
  if (!wnd || width <= 0 || height <= 0) return;
  if (region) {
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    if (copy && CombineRgn(copy, region, nullptr, RGN_COPY) != ERROR)
      SetWindowRgn(wnd, copy, TRUE);  // the window owns the copy
    else if (copy)
      DeleteObject(copy);
  }
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  SetWindowPos(wnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void PaintBackground(HDC dc, HBITMAP bitmap, int width, int height) {
  if (!dc || !bitmap) return;
  HDC mem = CreateCompatibleDC(dc);
  if (!mem) return;
  HGDIOBJ old = SelectObject(mem, bitmap);
  BitBlt(dc, 0, 0, width, height, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

void MakeFonts(HFONT* font16, HFONT* font20) {
  Release(font16);
  Release(font20);
  *font16 = CreateFont(16, 0, 0, 0, 300, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, u"Arial");
  *font20 = CreateFont(20, 0, 0, 0, 300, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, u"Arial");
}

void MakeBrush(HBRUSH* brush, COLORREF color) {
  Release(brush);
  *brush = CreateSolidBrush(color);
}

BOOL SkinPictureButton(CButtonST& button, CWnd* dialog, UINT id, const CString& exeDir, LPCTSTR normal,
                       LPCTSTR pressed, LPCTSTR tooltip) {
  if (!dialog || !dialog->m_hWnd) return FALSE;
  if (!button.m_hWnd && !button.SubclassDlgItem(id, dialog)) return FALSE;
  const CString normalPath = exeDir + normal;
  const CString pressedPath = exeDir + pressed;
  HBITMAP n = PNG2HBITMAP(normalPath.GetString(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr);
  HBITMAP p = PNG2HBITMAP(pressedPath.GetString(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr);
  if (n) {
    // Index 0 is the picture shown hovered or pressed, index 1 the normal one.
    if (p)
      button.SetBitmaps(p, kRegionKey, n, kRegionKey);
    else
      button.SetBitmaps(n, kRegionKey);
    button.SetWindowText(u"");
  } else if (p) {
    DeleteObject(p);
  }
  button.DrawBorder(FALSE, FALSE);
  button.SetFlat(TRUE, FALSE);
  if (tooltip && *tooltip) button.SetTooltipText(tooltip);
  return TRUE;
}

BOOL PlaceByArea(CWnd& control, const Box_s& area, int extraHeight) {
  if (!control.m_hWnd || area.width <= 0 || area.height <= 0) return FALSE;
  control.MoveWindow(area.x, area.y, area.width, area.height + extraHeight, TRUE);
  return TRUE;
}

void PlaceExitButton(CWnd& dialog, CWnd& button) {
  if (!dialog.m_hWnd || !button.m_hWnd) return;
  CRect client;
  dialog.GetClientRect(&client);
  constexpr int kSide = 18, kInset = 3;
  button.MoveWindow(client.right - kInset - kSide, client.top + kInset, kSide, kSide, TRUE);
}

void ResetDefaultAreas(app_run_setting_s* s) {
  if (!s) return;
  s->login_id_area = {129, 69, 198, 30};
  s->login_pwd_area = {129, 119, 198, 30};
  s->sub_pwd_area = {129, 155, 198, 30};
  s->info_text_area = {16, 234, 386, 23};
  s->login_btn_area = {333, 97, 73, 51};
  s->exit_btn_area = {368, 7, 43, 43};
  s->join_btn_area = {234, 252, 158, 32};
  s->paste_btn_area = {333, 65, 73, 34};
  s->id_suffix_area = {222, 190, 80, 125};
  s->login_type_area = {305, 190, 80, 125};
  s->agency_list_area = {305, 30, 80, 125};
  s->auto_login_area = {129, 190, 90, 25};
}

void StyleStateLabel(CLabel& label, int points) {
  if (!label.m_hWnd) return;
  label.SetBkColor(RGB(0, 0, 0));
  label.SetFontBold(TRUE);
  if (points > 0) label.SetFontSize(points);
  label.SetTextColor(RGB(0, 255, 0));
}

void SetLabelMessage(CLabel& label, LPCTSTR text, BOOL alert) {
  if (!label.m_hWnd) return;
  label.SetTextColor(alert ? RGB(255, 0, 0) : RGB(0, 255, 0));
  label.FlashText(alert ? TRUE : FALSE);
  label.SetText(CString(text ? text : u""));
}

BOOL HideStartingPopup(BOOL* restore) {
  HWND popup = FindWindow(LOGIN_STARTING_POPUP_CLASS, nullptr);
  if (!popup) return FALSE;
  if (restore) *restore = IsWindowVisible(popup);
  ShowWindow(popup, SW_HIDE);
  return TRUE;
}

void ShowStartingPopup() {
  if (HWND popup = FindWindow(LOGIN_STARTING_POPUP_CLASS, nullptr)) ShowWindow(popup, SW_SHOW);
}

void DragByBody(HWND wnd) {
  if (wnd) PostMessage(wnd, WM_NCLBUTTONDOWN, HTCAPTION, 0);
}

}  // namespace kv_login
