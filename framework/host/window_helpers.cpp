// Window, screen, image, profile-rectangle and small text helpers.
#include "window_helpers.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/sys/module.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "platform/kits/ximage.h"
#include "str_geometry.h"
#include "ui_nine_patch.h"

using platform::ui::CreateBitmap32;
using platform::ui::GetBitmapPixel;
using platform::ui::GetBitmapSize;
using platform::ui::LoadBitmapFile;
using platform::ui::SetBitmapPixel;

namespace {

std::mutex g_folderMutex;
TCHAR g_exeFolder[MAX_PATH] = {};  // 259 characters and the NUL

bool IsAbsolute(const std::u16string& p) {
  if (p.empty()) return false;
  if (p[0] == u'\\' || p[0] == u'/') return true;
  return p.size() >= 2 && p[1] == u':';
}

// The path resolved against the executable folder when that is set.
std::u16string Resolve(LPCTSTR path) {
  std::u16string p = path ? path : u"";
  std::lock_guard lock(g_folderMutex);
  if (!g_exeFolder[0] || IsAbsolute(p)) return p;
  std::u16string folder = g_exeFolder;
  if (folder.back() != u'\\' && folder.back() != u'/') folder += u'\\';
  return folder + p;
}

HINSTANCE ThisModule() {
  static int anchor;
  return platform::ModuleFromAddress(&anchor);
}

}  // namespace

// ---- windows and task bar ----------------------------------------------------------------------

int GfxCenterWindow(HWND wnd, HWND ref, HWND insertAfter) {
  if (!wnd || !IsWindow(wnd)) return 0;
  if (!ref) ref = GetParent(wnd);
  if (!ref || !IsWindow(ref)) return 0;
  RECT rw{}, rr{};
  GetWindowRect(wnd, &rw);
  GetWindowRect(ref, &rr);
  const int w = rw.right - rw.left, h = rw.bottom - rw.top;
  int left = std::max(0, static_cast<int>(rr.left + ((rr.right - rr.left) - w) / 2));
  int top = std::max(0, static_cast<int>(rr.top + ((rr.bottom - rr.top) - h) / 2));
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  if (left + w > sw) left = sw - w;
  if (top + h > sh) top = sh - h;
  // Child windows are placed in their parent's client coordinates.
  if (GetWindowLongPtr(wnd, GWL_STYLE) & WS_CHILD) {
    POINT p{left, top};
    ScreenToClient(GetParent(wnd), &p);
    left = p.x;
    top = p.y;
  }
  UINT flags = SWP_NOSIZE | SWP_SHOWWINDOW | SWP_FRAMECHANGED;
  if (!insertAfter) flags |= SWP_NOZORDER;
  SetWindowPos(wnd, insertAfter, left, top, 0, 0, flags);
  return 1;
}

HWND GfxEnableWndById(HWND dialog, UINT id, BOOL enable) {
  HWND item = dialog ? GetDlgItem(dialog, static_cast<int>(id)) : nullptr;
  if (item) EnableWindow(item, enable);
  return item;
}

int GfxShowWinTaskBar(BOOL show, BOOL startButton) {
  HWND bar = FindWindow(u"Shell_TrayWnd", nullptr);
  if (!bar) return 0;
  if (startButton) {
    HWND button = FindWindowEx(bar, nullptr, u"Button", nullptr);
    if (!button) button = FindWindowEx(nullptr, nullptr, u"Button", nullptr);
    if (button) ShowWindow(button, show ? SW_SHOW : SW_HIDE);
  }
  SetWindowPos(bar, show ? HWND_TOPMOST : HWND_BOTTOM, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  return 1;
}

int GfxHideWinTaskBar(BOOL startButton) { return GfxShowWinTaskBar(FALSE, startButton); }

BOOL GfxWinTaskBarIsVisible(void) {
  HWND bar = FindWindow(u"Shell_TrayWnd", nullptr);
  return bar ? IsWindowVisible(bar) : FALSE;
}

int GfxMonitorGetScreenRect(int mode, RECT* rect, POINT* origin, SIZE* size) {
  const int count = GetSystemMetrics(SM_CMONITORS);
  int x = 0, y = 0, w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  if (count >= 2 && (mode == 2 || mode == 3)) {
    const int vx = GetSystemMetrics(SM_XVIRTUALSCREEN), vy = GetSystemMetrics(SM_YVIRTUALSCREEN);
    w = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    h = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (mode == 2) {
      x = vx;
      y = vy;
      w -= std::abs(vx);
      h -= std::abs(vy);
    }
  }
  if (rect) *rect = RECT{x, y, x + w, y + h};
  if (origin) *origin = POINT{x, y};
  if (size) *size = SIZE{w, h};
  return count;
}

int GfxRegisterCustomWndClass(LPCTSTR className, HINSTANCE instance, UINT classStyle, HCURSOR cursor) {
  if (!className || !className[0]) return 0;
  if (!instance) instance = ThisModule();
  WNDCLASS wc{};
  if (GetClassInfo(instance, className, &wc)) return 1;
  wc.style = classStyle;
  // CWnd::Create routes a window's messages to its object and keeps the
  // class's procedure as the default one, so the class's own procedure is the
  // default procedure (the routing procedure there would call itself).
  wc.lpfnWndProc = &::DefWindowProc;
  wc.hInstance = instance;
  wc.hCursor = cursor ? cursor : LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_WINDOW + 1));
  wc.lpszClassName = className;
  return RegisterClass(&wc) != 0 ? 1 : 0;
}

// ---- images ----------------------------------------------------------------------------------------

void GfxSetExeFolder(LPCTSTR folder) {
  std::lock_guard lock(g_folderMutex);
  g_exeFolder[0] = 0;
  if (folder) tcsncpy(g_exeFolder, folder, MAX_PATH - 1), g_exeFolder[MAX_PATH - 1] = 0;
}

LPCTSTR GfxGetExeFolder(void) { return g_exeFolder; }

HBITMAP GfxLoadDIBitmap(LPCTSTR path) {
  if (!path || !path[0]) return nullptr;
  return LoadBitmapFile(Resolve(path).c_str());
}

HBITMAP PNG2HBITMAP(LPCTSTR path, int* width, int* height, HBITMAP* content, StartEnd_t* hRange, StartEnd_t* vRange,
                    RECT* padding, int* contentWidth, int* contentHeight) {
  if (width) *width = 0;
  if (height) *height = 0;
  if (content) *content = nullptr;
  if (hRange) *hRange = StartEnd_t{0, 0};
  if (vRange) *vRange = StartEnd_t{0, 0};
  if (padding) *padding = RECT{0, 0, 0, 0};
  if (contentWidth) *contentWidth = 0;
  if (contentHeight) *contentHeight = 0;
  if (!path || !path[0]) return nullptr;
  CxImage image;
  if (!image.Load(Resolve(path).c_str(), CXIMAGE_FORMAT_UNKNOWN)) return nullptr;

  // The frame as the nine-patch reader sees it; the inner image is cut out.
  CxImage inner;
  StartEnd_t hs{0, 0}, vs{0, 0};
  RECT pad{0, 0, 0, 0};
  int cw = 0, ch = 0;
  if (GfxImageParse9PatchInfo2(&image, &inner, nullptr, 1, &hs, &vs, &pad, nullptr, nullptr, 1, &cw, &ch) != 1) {
    if (width) *width = static_cast<int>(image.GetWidth());
    if (height) *height = static_cast<int>(image.GetHeight());
    return image.MakeBitmap(nullptr, true);
  }
  if (hRange) *hRange = hs;
  if (vRange) *vRange = vs;
  if (padding) *padding = pad;
  if (contentWidth) *contentWidth = cw;
  if (contentHeight) *contentHeight = ch;
  if (content) *content = inner.MakeBitmap(nullptr, true);
  return nullptr;
}

HBITMAP PNG2HBITMAP3(LPCTSTR path, HBITMAP background, int x, int y, int* width, int* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  if (!path || !path[0]) return nullptr;
  HBITMAP image = LoadBitmapFile(Resolve(path).c_str());
  if (!image) return nullptr;
  SIZE sz{};
  GetBitmapSize(image, &sz);
  if (width) *width = sz.cx;
  if (height) *height = sz.cy;
  SIZE bg{};
  if (!background || !GetBitmapSize(background, &bg) || x < 0 || y < 0 || x + sz.cx > bg.cx || y + sz.cy > bg.cy)
    return image;  // no background, or the area cannot be cut out of it: the image alone
  HBITMAP blend = CreateBitmap32(sz.cx, sz.cy, RGB(255, 255, 255), 255);
  if (!blend) return image;
  for (int j = 0; j < sz.cy; ++j)
    for (int i = 0; i < sz.cx; ++i) {
      COLORREF under = RGB(255, 255, 255), over = 0;
      BYTE ua = 255, oa = 0;
      GetBitmapPixel(background, x + i, y + j, &under, &ua);
      GetBitmapPixel(image, i, j, &over, &oa);
      auto mix = [oa](int o, int u) { return static_cast<BYTE>((o * oa + u * (255 - oa) + 127) / 255); };
      SetBitmapPixel(blend, i, j,
                     RGB(mix(GetRValue(over), GetRValue(under)), mix(GetGValue(over), GetGValue(under)),
                         mix(GetBValue(over), GetBValue(under))),
                     255);
    }
  DeleteObject(image);
  return blend;
}

HBITMAP PNG2HBITMAP2(LPCTSTR path, HBITMAP background, int x, int y, int* width, int* height) {
  if (width) *width = 0;
  if (height) *height = 0;
  if (!background || !path || !path[0]) return nullptr;
  return PNG2HBITMAP3(path, background, x, y, width, height);
}

// ---- rectangles in the application profile -------------------------------------------------------------

void REG_WRITE_RECT_VALUE4(LPCTSTR section, LPCTSTR key, int left, int top, int right, int bottom, BOOL textForm) {
  if (!section || !key) return;
  platform::ApplicationProfile& profile = platform::AppProfile();
  if (textForm) {
    const std::u16string text = platform::StrFormatW(u"%d,%d,%d,%d", left, top, right, bottom);
    profile.WriteProfileString(section, key, text.c_str());
    return;
  }
  const std::u16string k = key;
  profile.WriteProfileInt(section, (k + u"-Left").c_str(), left);
  profile.WriteProfileInt(section, (k + u"-Top").c_str(), top);
  profile.WriteProfileInt(section, (k + u"-Right").c_str(), right);
  profile.WriteProfileInt(section, (k + u"-Bottom").c_str(), bottom);
}

void REG_WRITE_RECT_VALUE(LPCTSTR section, LPCTSTR key, const RECT* rect, BOOL textForm) {
  if (rect) REG_WRITE_RECT_VALUE4(section, key, rect->left, rect->top, rect->right, rect->bottom, textForm);
}

void REG_READ_RECT_VALUE4(LPCTSTR section, LPCTSTR key, int& left, int& top, int& right, int& bottom,
                          BOOL textForm) {
  if (!section || !key) return;
  platform::ApplicationProfile& profile = platform::AppProfile();
  if (textForm) {
    const std::u16string text = profile.GetProfileString(section, key, u"");
    RECT r{left, top, right, bottom};
    if (!text.empty() && Str2Rect(text.c_str(), &r, u',', nullptr)) {
      left = r.left;
      top = r.top;
      right = r.right;
      bottom = r.bottom;
    }
    return;
  }
  const std::u16string k = key;
  left = static_cast<int>(profile.GetProfileInt(section, (k + u"-Left").c_str(), left));
  top = static_cast<int>(profile.GetProfileInt(section, (k + u"-Top").c_str(), top));
  right = static_cast<int>(profile.GetProfileInt(section, (k + u"-Right").c_str(), right));
  bottom = static_cast<int>(profile.GetProfileInt(section, (k + u"-Bottom").c_str(), bottom));
}

void REG_READ_RECT_VALUE(LPCTSTR section, LPCTSTR key, RECT* rect, BOOL textForm) {
  if (!rect) return;
  int l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
  REG_READ_RECT_VALUE4(section, key, l, t, r, b, textForm);
  *rect = RECT{l, t, r, b};
}

// ---- texts and numbers ------------------------------------------------------------------------------------

int GfxGetLanguageIndexByCode(LPCTSTR code) {
  if (!code || !code[0]) return 0;
  static const struct {
    const char16_t* code;
    int index;
  } kCodes[] = {
      {u"en_US", 1}, {u"en_UK", 1}, {u"eng", 1}, {u"ko_KR", 2}, {u"ko_KP", 2}, {u"kor", 2}, {u"zh_CN", 3},
      {u"chn", 3},   {u"ja_JP", 4}, {u"jpn", 4}, {u"vi_VN", 5}, {u"vtn", 5},   {u"th_TH", 6}, {u"tha", 6},
      {u"es_ES", 8}, {u"esp", 8},   {u"de_DE", 9}, {u"hi_IN", 10}, {u"id_ID", 11}, {u"ru_RU", 12}, {u"rus", 12},
  };
  for (const auto& c : kCodes)
    if (tcsicmp(code, c.code) == 0) return c.index;
  return 0;
}

LPCTSTR GfxGetWeekDayTitle(int a, int b) {
  static const char16_t kDays[7][5] = {u"일", u"월", u"화", u"수", u"목", u"금", u"토"};
  const long long slot = static_cast<long long>(a) + b;
  return slot >= 0 && slot < 7 ? kDays[slot] : u"";
}

double GfxGetAngleBy3Pts(int x1, int y1, int x2, int y2, int x3, int y3, BOOL roundIt) {
  const double ax = static_cast<double>(x2) - x1, ay = static_cast<double>(y2) - y1;
  const double bx = static_cast<double>(x2) - x3, by = static_cast<double>(y2) - y3;
  const double angle = std::atan2(ax * by - ay * bx, ax * bx + ay * by) * 180.0 / M_PI;
  return roundIt ? std::floor(angle + 0.5) : angle;
}

DWORD GfxGetWindowsOsMajorVersionNumber(void) {
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return 0;
  DWORD type = 0, value = 0, size = sizeof value;
  const LSTATUS rc =
      RegQueryValueEx(key, u"CurrentMajorVersionNumber", nullptr, &type, reinterpret_cast<LPBYTE>(&value), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS && type == REG_DWORD ? value : 0;
}

// ---- the operating system -------------------------------------------------------------------------------------

int GfxGetOSbitType(TCHAR* text) {
  SYSTEM_INFO si{};
  GetSystemInfo(&si);
  const bool ia64 = (si.wProcessorArchitecture & 0x6) != 0;
  if (text) tcscpy(text, ia64 ? u"IA64" : u"x86 (32bit)");
  return ia64 ? 3 : 1;
}

namespace {

void PutText(TCHAR* out, std::u16string_view text) {
  if (!out) return;
  const size_t n = std::min<size_t>(text.size(), MAX_PATH - 1);
  std::copy_n(text.data(), n, out);
  out[n] = 0;
}

// The native system information; false when the processor is not known.
bool SafeGetNativeSystemInfo(SYSTEM_INFO* si) {
  *si = SYSTEM_INFO{};
  GetNativeSystemInfo(si);
  return si->wProcessorArchitecture != PROCESSOR_ARCHITECTURE_UNKNOWN;
}

const char16_t* ProductEdition(DWORD type) {
  switch (type) {
    case 1: return u"Ultimate Edition";
    case 2: return u"Home Basic Edition";
    case 3: return u"Home Premium Edition";
    case 4:
    case 10: return u"Enterprise Edition";
    case 6: return u"Business Edition";
    case 7: return u"Standard Edition";
    case 8: return u"Datacenter Edition";
    case 9: return u"Small Business Server";
    case 11: return u"Starter Edition";
    case 12: return u"Datacenter Edition (core installation)";
    case 13: return u"Standard Edition (core installation)";
    case 14: return u"Enterprise Edition (core installation)";
    case 15: return u"Enterprise Edition for Itanium-based Systems";
    case 17: return u"Web Server Edition";
    case 18: return u"Cluster Server Edition";
    case 25: return u"Small Business Server Premium Edition";
    default: return u"";
  }
}

// A Windows Server 2003 edition by processor and suite.
const char16_t* Server2003Edition(WORD arch, WORD suite) {
  if (arch == PROCESSOR_ARCHITECTURE_IA64) {
    if (suite & VER_SUITE_DATACENTER) return u"Datacenter Edition for Itanium-based Systems";
    if (suite & VER_SUITE_ENTERPRISE) return u"Enterprise Edition for Itanium-based Systems";
    return u"";
  }
  if (arch == PROCESSOR_ARCHITECTURE_AMD64) {
    if (suite & VER_SUITE_DATACENTER) return u"Datacenter x64 Edition";
    if (suite & VER_SUITE_ENTERPRISE) return u"Enterprise x64 Edition";
    return u"Standard x64 Edition";
  }
  if (suite & VER_SUITE_COMPUTE_SERVER) return u"Compute Cluster Edition";
  if (suite & VER_SUITE_DATACENTER) return u"Datacenter Edition";
  if (suite & VER_SUITE_ENTERPRISE) return u"Enterprise Edition";
  if (suite & VER_SUITE_BLADE) return u"Web Edition";
  return u"Standard Edition";
}

}  // namespace

BOOL GfxGetOSDisplayString(TCHAR* name, TCHAR* edition, TCHAR* arch, TCHAR* servicePack, int* osCode, int* archCode,
                           DWORD* build, TCHAR* error) {
  PutText(error, u"");
  if (build) *build = 0;
  if (!name || !edition || !arch || !servicePack || !osCode || !archCode) {
    PutText(error, u"Insufficient Parameter");
    return FALSE;
  }
  name[0] = edition[0] = arch[0] = servicePack[0] = 0;
  *osCode = *archCode = 0;

  OSVERSIONINFOEXW v{};
  v.dwOSVersionInfoSize = sizeof v;
  if (!GetVersionEx(reinterpret_cast<LPOSVERSIONINFOW>(&v))) {
    PutText(error, u"Error : Cannot check OS Version");
    return FALSE;
  }
  v.szCSDVersion[127] = 0;
  PutText(servicePack, v.szCSDVersion);
  if (build) *build = v.dwBuildNumber;
  auto unknown = [&]() {
    const std::u16string text = platform::StrFormatW(u"Unknown Windows (%d, %d)", static_cast<int>(v.dwPlatformId),
                                                     static_cast<int>(v.dwMajorVersion));
    PutText(name, text);
    PutText(error, text);
    return FALSE;
  };
  if (v.dwPlatformId != VER_PLATFORM_WIN32_NT || v.dwMajorVersion < 5 || v.dwMajorVersion > 6) return unknown();
  if (v.dwMajorVersion == 5 && v.dwMinorVersion > 2) return unknown();

  SYSTEM_INFO si{};
  const bool native = SafeGetNativeSystemInfo(&si);
  switch (si.wProcessorArchitecture) {
    case PROCESSOR_ARCHITECTURE_AMD64: PutText(arch, u"64-bit(AMD)"), *archCode = 2; break;
    case PROCESSOR_ARCHITECTURE_IA64: PutText(arch, u"64-bit(IA)"), *archCode = 3; break;
    case PROCESSOR_ARCHITECTURE_ALPHA64: PutText(arch, u"64-bit"), *archCode = 4; break;
    case PROCESSOR_ARCHITECTURE_INTEL: PutText(arch, u"32-bit"), *archCode = 1; break;
    default: break;
  }
  if (!native)
    PutText(error, platform::StrFormatW(u"Error SafeGetNativeSystemInfo (%d, %d)",
                                        static_cast<int>(si.wProcessorArchitecture),
                                        static_cast<int>(si.dwNumberOfProcessors)));

  const bool workstation = v.wProductType == VER_NT_WORKSTATION;
  const WORD suite = v.wSuiteMask;
  std::u16string os;
  if (v.dwMajorVersion == 6) {
    if (v.dwMinorVersion == 0) {
      os = workstation ? u"Windows Vista" : u"Windows Server 2008";
      *osCode = 3;
    } else if (v.dwMinorVersion == 1) {
      os = workstation ? u"Windows 7" : u"Windows Unknown";
      *osCode = 4;
    } else if (v.dwMinorVersion == 2) {
      // Windows 10 reports 6.2 to programs that do not declare it; the registry knows.
      if (GfxGetWindowsOsMajorVersionNumber() == 10) {
        os = u"Windows 10";
        *osCode = 6;
      } else {
        os = workstation ? u"Windows 8" : u"Windows 8 or 10";
        *osCode = 5;
      }
    } else {
      os = u"Windows Unknown";
    }
    DWORD product = PRODUCT_UNDEFINED;
    if (GetProductInfo(v.dwMajorVersion, v.dwMinorVersion, 0, 0, &product)) PutText(edition, ProductEdition(product));
  } else if (v.dwMinorVersion == 0) {
    os = u"Windows 2000";
    *osCode = 1;
    if (workstation)
      PutText(edition, u"Professional");
    else if (suite & VER_SUITE_DATACENTER)
      PutText(edition, u"Datacenter Server");
    else if (suite & VER_SUITE_ENTERPRISE)
      PutText(edition, u"Advanced Server");
    else
      PutText(edition, u"Server");
  } else if (v.dwMinorVersion == 1) {
    os = u"Windows XP";
    *osCode = 2;
    PutText(edition, suite & VER_SUITE_PERSONAL ? u"Home Edition" : u"Professional");
  } else {
    *osCode = 2;
    if (platform::IsServerR2())
      os = u"Windows Server 2003 R2";
    else if (suite & VER_SUITE_STORAGE_SERVER)
      os = u"Windows Storage Server 2003";
    else if (workstation && si.wProcessorArchitecture == PROCESSOR_ARCHITECTURE_AMD64)
      os = u"Windows XP Professional x64 Edition";
    else
      os = u"Windows Server 2003";
    if (!workstation) PutText(edition, Server2003Edition(si.wProcessorArchitecture, suite));
  }
  PutText(name, u"Microsoft " + os);
  return TRUE;
}
