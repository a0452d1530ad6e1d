// Window, screen, image and profile helpers.
#include <gtest/gtest.h>

#include <string>

#include <sys/utsname.h>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/sys/registry.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/gdi.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "test_env.h"
#include "window_helpers.h"

namespace {

TEST(WindowHelpersTest, LanguageIndexByCode) {
  struct Row {
    const char16_t* code;
    int index;
  };
  const Row rows[] = {{u"en_US", 1}, {u"en_UK", 1}, {u"eng", 1},   {u"ko_KR", 2}, {u"KO_kr", 2}, {u"ko_KP", 2},
                      {u"kor", 2},   {u"zh_CN", 3}, {u"chn", 3},   {u"ja_JP", 4}, {u"jpn", 4},   {u"vi_VN", 5},
                      {u"vtn", 5},   {u"th_TH", 6}, {u"tha", 6},   {u"es_ES", 8}, {u"ESP", 8},   {u"de_DE", 9},
                      {u"hi_IN", 10}, {u"id_ID", 11}, {u"ru_RU", 12}, {u"rus", 12}, {u"tai", 0},  {u"fr_FR", 0},
                      {u"", 0}};
  for (const Row& r : rows) EXPECT_EQ(GfxGetLanguageIndexByCode(r.code), r.index) << platform::WideToUtf8(r.code);
  EXPECT_EQ(GfxGetLanguageIndexByCode(nullptr), 0);
}

TEST(WindowHelpersTest, WeekdaysAndAngles) {
  EXPECT_EQ(std::u16string(GfxGetWeekDayTitle(0, 0)), u"일");
  EXPECT_EQ(std::u16string(GfxGetWeekDayTitle(4, 2)), u"토");
  EXPECT_EQ(std::u16string(GfxGetWeekDayTitle(7, 0)), u"");
  EXPECT_EQ(std::u16string(GfxGetWeekDayTitle(-1, 0)), u"");
  EXPECT_DOUBLE_EQ(GfxGetAngleBy3Pts(1, 0, 0, 0, 0, 1, TRUE), 90.0);
  EXPECT_DOUBLE_EQ(GfxGetAngleBy3Pts(0, 1, 0, 0, 1, 0, TRUE), -90.0);
  EXPECT_NEAR(GfxGetAngleBy3Pts(1, 0, 0, 0, 1, 1, FALSE), 45.0, 1e-9);
  EXPECT_DOUBLE_EQ(GfxGetAngleBy3Pts(3, 0, 0, 0, 2, 1, TRUE), 27.0);  // 26.565 rounds to 27
}

TEST(WindowHelpersTest, ProfileRectanglesInBothForms) {
  REG_WRITE_RECT_VALUE4(u"Settings", u"Box", 10, 20, 30, 40, TRUE);
  int l = 0, t = 0, r = 0, b = 0;
  REG_READ_RECT_VALUE4(u"Settings", u"Box", l, t, r, b, TRUE);
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{10, 20, 30, 40}));

  const RECT four{-5, 6, 700, 800};
  REG_WRITE_RECT_VALUE(u"Settings", u"Wnd", &four, FALSE);
  RECT back{1, 1, 1, 1};
  REG_READ_RECT_VALUE(u"Settings", u"Wnd", &back, FALSE);
  EXPECT_EQ(back.left, -5);
  EXPECT_EQ(back.bottom, 800);
  // Missing entries keep what the references held.
  RECT kept{7, 8, 9, 10};
  REG_READ_RECT_VALUE(u"Settings", u"Missing", &kept, FALSE);
  EXPECT_EQ(kept.left, 7);
  EXPECT_EQ(kept.bottom, 10);
  REG_READ_RECT_VALUE(u"Settings", u"Missing", &kept, TRUE);
  EXPECT_EQ(kept.top, 8);
  REG_WRITE_RECT_VALUE(u"Settings", u"Null", nullptr, TRUE);  // nothing for a null rectangle
  REG_READ_RECT_VALUE(u"Settings", u"Null", nullptr, TRUE);
}

class WindowPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ui::EnsureApplication(); }
};

TEST_F(WindowPlacementTest, CenterOverTheReferenceAndClampToTheScreen) {
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  CWnd ref, wnd, wide;
  ASSERT_TRUE(ref.CreateEx(0, AfxRegisterWndClass(0), u"ref", WS_POPUP, 100, 50, 400, 300, nullptr, nullptr));
  ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), u"w", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  EXPECT_EQ(GfxCenterWindow(wnd.GetSafeHwnd(), ref.GetSafeHwnd(), nullptr), 1);
  RECT rc{};
  wnd.GetWindowRect(&rc);
  EXPECT_EQ(rc.left, 200);
  EXPECT_EQ(rc.top, 150);
  EXPECT_EQ(rc.right - rc.left, 200);  // the size is kept
  EXPECT_TRUE(wnd.IsWindowVisible());

  ASSERT_TRUE(wide.CreateEx(0, AfxRegisterWndClass(0), u"wide", WS_POPUP, 0, 0, sw + 100, 100, nullptr, nullptr));
  EXPECT_EQ(GfxCenterWindow(wide.GetSafeHwnd(), ref.GetSafeHwnd(), nullptr), 1);
  wide.GetWindowRect(&rc);
  EXPECT_EQ(rc.left, -100);  // screen width - window width
  EXPECT_LE(rc.bottom, sh);

  EXPECT_EQ(GfxCenterWindow(nullptr, ref.GetSafeHwnd(), nullptr), 0);
  EXPECT_EQ(GfxCenterWindow(wnd.GetSafeHwnd(), nullptr, nullptr), 0);  // a popup without parent: no reference
}

TEST_F(WindowPlacementTest, ClassesControlsScreenAndTaskBar) {
  EXPECT_EQ(GfxRegisterCustomWndClass(u"KvHelperTestClass", nullptr, CS_HREDRAW, nullptr), 1);
  EXPECT_EQ(GfxRegisterCustomWndClass(u"KvHelperTestClass", nullptr, CS_HREDRAW, nullptr), 1);  // exists
  CWnd w;
  ASSERT_TRUE(w.CreateEx(0, u"KvHelperTestClass", u"t", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr));
  HWND button = CreateWindowEx(0, u"Button", u"b", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, w.GetSafeHwnd(),
                               reinterpret_cast<HMENU>(static_cast<uintptr_t>(77)), nullptr, nullptr);
  EXPECT_EQ(GfxEnableWndById(w.GetSafeHwnd(), 77, FALSE), button);
  EXPECT_FALSE(IsWindowEnabled(button));
  EXPECT_EQ(GfxEnableWndById(w.GetSafeHwnd(), 78, FALSE), nullptr);

  RECT rc{};
  POINT origin{9, 9};
  SIZE size{};
  EXPECT_GE(GfxMonitorGetScreenRect(1, &rc, &origin, &size), 1);
  EXPECT_EQ(origin.x, 0);
  EXPECT_EQ(size.cx, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(rc.bottom, GetSystemMetrics(SM_CYSCREEN));
  // This desktop has no task bar window of the system.
  EXPECT_EQ(GfxShowWinTaskBar(FALSE, TRUE), 0);
  EXPECT_FALSE(GfxWinTaskBarIsVisible());
}

TEST(ImageHelpersTest, PlainAndNinePatchImagesRelativeToTheExeFolder) {
  const std::string dir = korvath::testing::MakeTempDir("images");
  // A plain 6x4 image.
  HBITMAP plain = platform::ui::CreateBitmap32(6, 4, RGB(10, 20, 30), 255);
  ASSERT_TRUE(platform::ui::SaveBitmapPngUtf8(plain, (dir + "/plain.png").c_str()));
  DeleteObject(plain);
  // A 7x6 nine-patch: transparent frame, stretch marks at framed x 2..3 and y 3,
  // content marks at x 1..4 (bottom) and y 2..4 (right).
  HBITMAP nine = platform::ui::CreateBitmap32(7, 6, RGB(200, 0, 0), 255);
  for (int x = 0; x < 7; ++x) {
    platform::ui::SetBitmapPixel(nine, x, 0, 0, 0);
    platform::ui::SetBitmapPixel(nine, x, 5, 0, 0);
  }
  for (int y = 0; y < 6; ++y) {
    platform::ui::SetBitmapPixel(nine, 0, y, 0, 0);
    platform::ui::SetBitmapPixel(nine, 6, y, 0, 0);
  }
  for (int x : {2, 3}) platform::ui::SetBitmapPixel(nine, x, 0, RGB(0, 0, 0), 255);
  platform::ui::SetBitmapPixel(nine, 0, 3, RGB(0, 0, 0), 255);
  for (int x = 1; x <= 4; ++x) platform::ui::SetBitmapPixel(nine, x, 5, RGB(0, 0, 0), 255);
  for (int y = 2; y <= 4; ++y) platform::ui::SetBitmapPixel(nine, 6, y, RGB(0, 0, 0), 255);
  ASSERT_TRUE(platform::ui::SaveBitmapPngUtf8(nine, (dir + "/bg.9.png").c_str()));
  DeleteObject(nine);

  std::u16string folder = platform::Utf8ToWide(dir) + u"/";
  GfxSetExeFolder(folder.c_str());
  int w = 0, h = 0, cw = 0, ch = 0;
  HBITMAP content = nullptr;
  StartEnd_t hr{}, vr{};
  RECT pad{};
  HBITMAP b = PNG2HBITMAP(u"plain.png", &w, &h, &content, &hr, &vr, &pad, &cw, &ch);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(w, 6);
  EXPECT_EQ(h, 4);
  EXPECT_EQ(content, nullptr);
  DeleteObject(b);

  EXPECT_EQ(PNG2HBITMAP(u"bg.9.png", &w, &h, &content, &hr, &vr, &pad, &cw, &ch), nullptr);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(h, 0);
  // Ranges in inner pixels, end exclusive; vertical values one row lower.
  EXPECT_EQ(hr.start, 1);
  EXPECT_EQ(hr.end, 3);
  EXPECT_EQ(vr.start, 1);
  EXPECT_EQ(vr.end, 2);
  EXPECT_EQ(cw, 5);
  EXPECT_EQ(ch, 4);
  // The content rectangle of the bottom row and the right column.
  EXPECT_EQ(pad.left, 0);
  EXPECT_EQ(pad.right, 4);
  EXPECT_EQ(pad.top, 0);
  EXPECT_EQ(pad.bottom, 3);
  // The inner image, not the framed one.
  ASSERT_NE(content, nullptr);
  SIZE sz{};
  platform::ui::GetBitmapSize(content, &sz);
  EXPECT_EQ(sz.cx, 5);
  EXPECT_EQ(sz.cy, 4);
  COLORREF c = 0;
  BYTE a = 0;
  platform::ui::GetBitmapPixel(content, 0, 0, &c, &a);
  EXPECT_EQ(c, RGB(200, 0, 0));
  EXPECT_EQ(a, 255);
  platform::ui::GetBitmapPixel(content, 4, 3, &c, &a);
  EXPECT_EQ(c, RGB(200, 0, 0));  // the last inner pixel, not a frame mark
  EXPECT_EQ(a, 255);
  DeleteObject(content);

  EXPECT_EQ(PNG2HBITMAP(u"missing.png", &w, &h, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(w, 0);

  // Blend over a background: an opaque image covers it.
  HBITMAP bg = platform::ui::CreateBitmap32(20, 20, RGB(0, 0, 255), 255);
  b = PNG2HBITMAP3(u"plain.png", bg, 2, 3, &w, &h);
  ASSERT_NE(b, nullptr);
  platform::ui::GetBitmapPixel(b, 1, 1, &c, &a);
  EXPECT_EQ(c, RGB(10, 20, 30));
  DeleteObject(b);
  EXPECT_EQ(PNG2HBITMAP2(u"plain.png", nullptr, 0, 0, &w, &h), nullptr);  // needs a background
  DeleteObject(bg);

  GfxSetExeFolder(nullptr);
  EXPECT_EQ(GfxGetExeFolder()[0], 0);
  EXPECT_EQ(GfxLoadDIBitmap(u"plain.png"), nullptr);  // now relative to the current folder
  HBITMAP abs = GfxLoadDIBitmap((folder + u"plain.png").c_str());
  EXPECT_NE(abs, nullptr);
  DeleteObject(abs);
}

TEST(WindowHelpersTest, OsMajorVersionFromTheRegistryStore) { EXPECT_EQ(GfxGetWindowsOsMajorVersionNumber(), 0u); }

// Restores the system's own version answers and registry after a test.
struct VersionScope {
  ~VersionScope() {
    platform::SetSystemVersionForTesting(nullptr);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, KEY_ALL_ACCESS,
                     &key) == ERROR_SUCCESS) {
      RegDeleteValue(key, u"CurrentMajorVersionNumber");
      RegCloseKey(key);
    }
  }
};

void SetRegistryMajorVersion(DWORD major) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, u"CurrentMajorVersionNumber", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&major),
                          sizeof major),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST(WindowHelpersTest, OsTextsOfThisSystem) {
  TCHAR name[MAX_PATH], edition[MAX_PATH], arch[MAX_PATH], sp[MAX_PATH], error[MAX_PATH];
  int os = -1, archCode = -1;
  DWORD build = 0;
  utsname u{};
  ASSERT_EQ(uname(&u), 0);
  const std::string expected = "Unknown Windows (19544, " + std::to_string(std::atoi(u.release)) + ")";
  EXPECT_FALSE(GfxGetOSDisplayString(name, edition, arch, sp, &os, &archCode, &build, error));
  EXPECT_EQ(platform::WideToUtf8(name), expected);
  EXPECT_EQ(platform::WideToUtf8(error), expected);
  EXPECT_EQ(os, 0);
  EXPECT_EQ(archCode, 0);
  // Every output but the build and the error text must be given.
  EXPECT_FALSE(GfxGetOSDisplayString(name, nullptr, arch, sp, &os, &archCode, nullptr, error));
  EXPECT_EQ(std::u16string(error), u"Insufficient Parameter");

  VersionScope scope;
  platform::SystemVersionForTesting fails;
  fails.versionFails = TRUE;
  platform::SetSystemVersionForTesting(&fails);
  EXPECT_FALSE(GfxGetOSDisplayString(name, edition, arch, sp, &os, &archCode, nullptr, error));
  EXPECT_EQ(std::u16string(error), u"Error : Cannot check OS Version");
}

TEST(WindowHelpersTest, OsTextsOfWindowsVersions) {
  VersionScope scope;
  constexpr BYTE W = VER_NT_WORKSTATION, S = VER_NT_SERVER;
  struct Row {
    DWORD platform, major, minor;
    BYTE type;
    WORD suite;
    DWORD product;
    BOOL r2;
    int architecture;
    DWORD registryMajor;
    const char16_t *name, *edition, *arch;
    int os, archCode;
    BOOL ok;
  };
  const Row rows[] = {
      {2, 6, 1, W, 0, 1, 0, PROCESSOR_ARCHITECTURE_AMD64, 0, u"Microsoft Windows 7", u"Ultimate Edition",
       u"64-bit(AMD)", 4, 2, TRUE},
      {2, 6, 0, S, 0, 12, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Microsoft Windows Server 2008",
       u"Datacenter Edition (core installation)", u"32-bit", 3, 1, TRUE},
      {2, 6, 0, W, 0, 3, 0, PROCESSOR_ARCHITECTURE_IA64, 0, u"Microsoft Windows Vista", u"Home Premium Edition",
       u"64-bit(IA)", 3, 3, TRUE},
      {2, 6, 1, S, 0, 17, 0, PROCESSOR_ARCHITECTURE_ALPHA64, 0, u"Microsoft Windows Unknown", u"Web Server Edition",
       u"64-bit", 4, 4, TRUE},
      {2, 6, 2, W, 0, 4, 0, PROCESSOR_ARCHITECTURE_AMD64, 10, u"Microsoft Windows 10", u"Enterprise Edition",
       u"64-bit(AMD)", 6, 2, TRUE},
      {2, 6, 2, W, 0, 0, 0, PROCESSOR_ARCHITECTURE_AMD64, 0, u"Microsoft Windows 8", u"", u"64-bit(AMD)", 5, 2, TRUE},
      {2, 6, 2, S, 0, 0, 0, PROCESSOR_ARCHITECTURE_AMD64, 0, u"Microsoft Windows 8 or 10", u"", u"64-bit(AMD)", 5, 2,
       TRUE},
      {2, 6, 3, W, 0, 0, 0, PROCESSOR_ARCHITECTURE_AMD64, 0, u"Microsoft Windows Unknown", u"", u"64-bit(AMD)", 0, 2,
       TRUE},
      {2, 5, 0, W, 0, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Microsoft Windows 2000", u"Professional", u"32-bit", 1,
       1, TRUE},
      {2, 5, 0, S, VER_SUITE_DATACENTER, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Microsoft Windows 2000",
       u"Datacenter Server", u"32-bit", 1, 1, TRUE},
      {2, 5, 0, S, VER_SUITE_ENTERPRISE, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Microsoft Windows 2000",
       u"Advanced Server", u"32-bit", 1, 1, TRUE},
      {2, 5, 0, S, 0, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Microsoft Windows 2000", u"Server", u"32-bit", 1, 1,
       TRUE},
      {2, 5, 1, W, VER_SUITE_PERSONAL, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Microsoft Windows XP",
       u"Home Edition", u"32-bit", 2, 1, TRUE},
      {2, 5, 1, W, 0, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Microsoft Windows XP", u"Professional", u"32-bit", 2, 1,
       TRUE},
      {2, 5, 2, S, VER_SUITE_ENTERPRISE, 0, TRUE, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Microsoft Windows Server 2003 R2",
       u"Enterprise Edition", u"32-bit", 2, 1, TRUE},
      {2, 5, 2, S, VER_SUITE_STORAGE_SERVER, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0,
       u"Microsoft Windows Storage Server 2003", u"Standard Edition", u"32-bit", 2, 1, TRUE},
      {2, 5, 2, W, 0, 0, 0, PROCESSOR_ARCHITECTURE_AMD64, 0, u"Microsoft Windows XP Professional x64 Edition", u"",
       u"64-bit(AMD)", 2, 2, TRUE},
      {2, 5, 2, S, VER_SUITE_DATACENTER, 0, 0, PROCESSOR_ARCHITECTURE_IA64, 0, u"Microsoft Windows Server 2003",
       u"Datacenter Edition for Itanium-based Systems", u"64-bit(IA)", 2, 3, TRUE},
      {2, 5, 2, S, 0, 0, 0, PROCESSOR_ARCHITECTURE_AMD64, 0, u"Microsoft Windows Server 2003", u"Standard x64 Edition",
       u"64-bit(AMD)", 2, 2, TRUE},
      {2, 5, 2, S, VER_SUITE_COMPUTE_SERVER | VER_SUITE_DATACENTER, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0,
       u"Microsoft Windows Server 2003", u"Compute Cluster Edition", u"32-bit", 2, 1, TRUE},
      {2, 5, 2, S, VER_SUITE_BLADE, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Microsoft Windows Server 2003",
       u"Web Edition", u"32-bit", 2, 1, TRUE},
      {2, 5, 3, W, 0, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Unknown Windows (2, 5)", u"", u"", 0, 0, FALSE},
      {1, 4, 10, W, 0, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Unknown Windows (1, 4)", u"", u"", 0, 0, FALSE},
      {2, 4, 0, W, 0, 0, 0, PROCESSOR_ARCHITECTURE_INTEL, 0, u"Unknown Windows (2, 4)", u"", u"", 0, 0, FALSE},
  };
  for (const Row& r : rows) {
    platform::SystemVersionForTesting v;
    v.version.dwPlatformId = r.platform;
    v.version.dwMajorVersion = r.major;
    v.version.dwMinorVersion = r.minor;
    v.version.dwBuildNumber = 7601;
    tcscpy(v.version.szCSDVersion, u"Service Pack 1");
    v.version.wProductType = r.type;
    v.version.wSuiteMask = r.suite;
    v.productType = r.product;
    v.serverR2 = r.r2;
    v.architecture = r.architecture;
    platform::SetSystemVersionForTesting(&v);
    if (r.registryMajor) SetRegistryMajorVersion(r.registryMajor);
    TCHAR name[MAX_PATH], edition[MAX_PATH], arch[MAX_PATH], sp[MAX_PATH], error[MAX_PATH];
    int os = -1, archCode = -1;
    DWORD build = 0;
    const std::string label = platform::WideToUtf8(r.name) + " / " + platform::WideToUtf8(r.edition);
    EXPECT_EQ(GfxGetOSDisplayString(name, edition, arch, sp, &os, &archCode, &build, error), r.ok) << label;
    EXPECT_EQ(std::u16string(name), r.name) << label;
    EXPECT_EQ(std::u16string(edition), r.edition) << label;
    EXPECT_EQ(std::u16string(arch), r.arch) << label;
    EXPECT_EQ(os, r.os) << label;
    EXPECT_EQ(archCode, r.archCode) << label;
    EXPECT_EQ(std::u16string(sp), u"Service Pack 1") << label;
    EXPECT_EQ(build, 7601u) << label;
    EXPECT_EQ(std::u16string(error), r.ok ? u"" : r.name) << label;
    if (r.registryMajor) {
      HKEY key = nullptr;
      ASSERT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", 0,
                             KEY_ALL_ACCESS, &key),
                ERROR_SUCCESS);
      RegDeleteValue(key, u"CurrentMajorVersionNumber");
      RegCloseKey(key);
    }
  }

  // A processor the system cannot name: recognised, with the reader's error.
  platform::SystemVersionForTesting v;
  v.version.dwPlatformId = VER_PLATFORM_WIN32_NT;
  v.version.dwMajorVersion = 6;
  v.version.dwMinorVersion = 1;
  v.version.wProductType = VER_NT_WORKSTATION;
  v.architecture = PROCESSOR_ARCHITECTURE_UNKNOWN;
  platform::SetSystemVersionForTesting(&v);
  TCHAR name[MAX_PATH], edition[MAX_PATH], arch[MAX_PATH], sp[MAX_PATH], error[MAX_PATH];
  int os = 0, archCode = -1;
  EXPECT_TRUE(GfxGetOSDisplayString(name, edition, arch, sp, &os, &archCode, nullptr, error));
  EXPECT_EQ(std::u16string(name), u"Microsoft Windows 7");
  EXPECT_EQ(archCode, 0);
  EXPECT_EQ(platform::WideToUtf8(error).rfind("Error SafeGetNativeSystemInfo (65535, ", 0), 0u)
      << platform::WideToUtf8(error);
}

TEST(WindowHelpersTest, OsBitTypeByProcessorArchitecture) {
  VersionScope scope;
  struct Row {
    int architecture;
    int result;
    const char16_t* text;
  };
  const Row rows[] = {{PROCESSOR_ARCHITECTURE_INTEL, 1, u"x86 (32bit)"},
                      {PROCESSOR_ARCHITECTURE_IA64, 3, u"IA64"},
                      {PROCESSOR_ARCHITECTURE_AMD64, 1, u"x86 (32bit)"}};
  for (const Row& r : rows) {
    platform::SystemVersionForTesting v;
    v.architecture = r.architecture;
    platform::SetSystemVersionForTesting(&v);
    TCHAR text[32] = {};
    EXPECT_EQ(GfxGetOSbitType(text), r.result) << r.architecture;
    EXPECT_EQ(std::u16string(text), r.text) << r.architecture;
    EXPECT_EQ(GfxGetOSbitType(nullptr), r.result);
  }
}

}  // namespace
