// The hub's resources: the task panel's captions and 64 x 64 item icons
// (drawn here), and toolbar 3500 of the label-print view (module 2).
#include <cstdint>
#include <optional>
#include <vector>

#include "hub_dlg.h"
#include "platform/sys/resources.h"
#include "platform/ui/view.h"

namespace siltra {

namespace {

const platform::StringResource kStrings[] = {
    {kHubGroupTools, u"Qt 코드 마법사"},
    {kHubGroupService, u"고객 서비스"},
    {kHubCmdSimulator, u"개발자/통신 도우미"},
    {kHubCmdUiEditor, u"Qt 디자인툴(UI 에디터)"},
    {kHubCmdMonitor, u"화면영역 감시"},
    {kHubCmdNameCard, u"명함 디자인 관리"},
    {kHubCmdBuildBot, u"자동빌드 설정 (VC++)"},
    {kHubCmdWeeklyReport, u"주간업무보고"},
    {kHubCmdCellMerge, u"엑셀 셀 병합"},
    {kHubCmdAttendance, u"근태내역추출"},
    {kHubCmdAnalysisLog, u"코드분석결과 엑셀변환"},
    {kHubCmdManual, u"사용방법"},
    {kHubCmdCustomer, u"고객정보"},
    {kHubCmdLogin, u"로그인"},
    {kHubCmdCourtDoc, u"송사 도우미"},
};
const platform::StringTableRegistration kStringTable(kStrings, sizeof kStrings / sizeof kStrings[0]);

// Toolbar 3500 (version 1, 16 x 16 buttons, item count, the commands; 0 a
// separator): the print commands the label-print view answers.
const WORD kLabelToolBar[] = {
    1, 16, 16, 5, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, 0, ID_FILE_PAGE_SETUP};
const platform::ResourceRegistration kLabelToolBarResource(RT_TOOLBAR, MAKEINTRESOURCE(3500), kLabelToolBar,
                                                           sizeof kLabelToolBar);

// ---- icons ------------------------------------------------------------------------------------------------

constexpr int kSide = 64;

// A 64 x 64 picture in BGRA, top row first.
struct Picture {
  std::vector<uint32_t> px = std::vector<uint32_t>(kSide * kSide, 0);
  void Fill(int x0, int y0, int x1, int y1, uint32_t argb) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (x >= 0 && y >= 0 && x < kSide && y < kSide) px[static_cast<size_t>(y * kSide + x)] = argb;
  }
  // A rounded tile (corner radius r).
  void Tile(int inset, int r, uint32_t argb) {
    const int lo = inset, hi = kSide - inset;
    for (int y = lo; y < hi; ++y)
      for (int x = lo; x < hi; ++x) {
        const int cx = x < lo + r ? lo + r : (x >= hi - r ? hi - r - 1 : x);
        const int cy = y < lo + r ? lo + r : (y >= hi - r ? hi - r - 1 : y);
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) px[static_cast<size_t>(y * kSide + x)] = argb;
      }
  }
};

constexpr uint32_t kWhite = 0xFFFFFFFF;

uint32_t Argb(COLORREF c) { return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

// One tool's picture: a coloured tile with a white sign of its kind.
enum Sign { kBars, kWindow, kEye, kCard, kGear, kCalendar, kGrid, kClock, kChart, kBook, kPerson };

Picture Draw(COLORREF colour, Sign sign) {
  Picture p;
  p.Tile(2, 12, Argb(colour));
  switch (sign) {
    case kBars:  // the simulator: frames on a line
      for (int i = 0; i < 4; ++i) p.Fill(14, 14 + i * 10, 50 - i * 6, 20 + i * 10, kWhite);
      break;
    case kWindow:  // the UI editor
      p.Fill(12, 14, 52, 50, kWhite);
      p.Fill(15, 22, 49, 47, Argb(colour));
      p.Fill(18, 26, 30, 43, kWhite);
      break;
    case kEye:  // the screen monitor
      p.Fill(12, 26, 52, 38, kWhite);
      p.Fill(26, 22, 38, 42, kWhite);
      p.Fill(29, 28, 35, 36, Argb(colour));
      break;
    case kCard:  // name cards
      p.Fill(10, 18, 54, 46, kWhite);
      p.Fill(14, 24, 28, 40, Argb(colour));
      p.Fill(32, 26, 50, 29, Argb(colour));
      p.Fill(32, 33, 46, 36, Argb(colour));
      break;
    case kGear:  // the build bot
      p.Fill(22, 12, 42, 52, kWhite);
      p.Fill(12, 22, 52, 42, kWhite);
      p.Fill(27, 27, 37, 37, Argb(colour));
      break;
    case kCalendar:  // the weekly report
      p.Fill(12, 14, 52, 50, kWhite);
      p.Fill(12, 14, 52, 22, 0xFF333333);
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) p.Fill(15 + c * 9, 25 + r * 8, 21 + c * 9, 30 + r * 8, Argb(colour));
      break;
    case kGrid:  // the cell merge
      p.Fill(12, 12, 52, 52, kWhite);
      for (int i = 0; i < 3; ++i) p.Fill(12, 22 + i * 10, 52, 24 + i * 10, Argb(colour));
      p.Fill(31, 12, 33, 52, Argb(colour));
      p.Fill(33, 24, 52, 42, kWhite);
      break;
    case kClock:  // attendance
      p.Tile(12, 20, kWhite);
      p.Fill(31, 18, 34, 34, Argb(colour));
      p.Fill(31, 31, 44, 34, Argb(colour));
      break;
    case kChart:  // the analysis log
      p.Fill(14, 40, 22, 50, kWhite);
      p.Fill(26, 28, 34, 50, kWhite);
      p.Fill(38, 16, 46, 50, kWhite);
      break;
    case kBook:  // the manual
      p.Fill(14, 14, 30, 50, kWhite);
      p.Fill(34, 14, 50, 50, kWhite);
      break;
    case kPerson:  // customer
      p.Fill(26, 12, 38, 26, kWhite);
      p.Fill(16, 30, 48, 50, kWhite);
      break;
  }
  return p;
}

// The picture as an icon file (one 32-bit image with an empty mask).
std::vector<BYTE> IconFile(const Picture& p) {
  const DWORD pixels = kSide * kSide * 4, mask = kSide * kSide / 8, image = 40 + pixels + mask;
  std::vector<BYTE> f(6 + 16 + image, 0);
  auto put16 = [&f](size_t at, WORD v) {
    f[at] = BYTE(v);
    f[at + 1] = BYTE(v >> 8);
  };
  auto put32 = [&f](size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i) f[at + static_cast<size_t>(i)] = BYTE(v >> (8 * i));
  };
  put16(2, 1);  // icon
  put16(4, 1);  // one image
  f[6] = kSide;
  f[7] = kSide;
  put16(10, 1);
  put16(12, 32);
  put32(14, image);
  put32(18, 22);
  put32(22, 40);  // BITMAPINFOHEADER
  put32(26, kSide);
  put32(30, kSide * 2);
  put16(34, 1);
  put16(36, 32);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const uint32_t v = p.px[static_cast<size_t>((kSide - 1 - y) * kSide + x)];  // bottom-up rows
      const size_t at = 62 + static_cast<size_t>((y * kSide + x) * 4);
      f[at] = BYTE(v);
      f[at + 1] = BYTE(v >> 8);
      f[at + 2] = BYTE(v >> 16);
      f[at + 3] = BYTE(v >> 24);
    }
  return f;
}

struct IconDef {
  UINT id;
  COLORREF colour;
  Sign sign;
};
const IconDef kIcons[] = {
    {3675, RGB(0x2B, 0x6C, 0xB0), kBars},  {2139, RGB(0x3C, 0x9A, 0x3C), kWindow},
    {2140, RGB(0x7A, 0x4C, 0xB8), kEye},   {2142, RGB(0xD8, 0x8A, 0x1C), kCard},
    {2138, RGB(0x55, 0x60, 0x6E), kGear},  {3671, RGB(0xC0, 0x39, 0x2B), kCalendar},
    {3704, RGB(0x16, 0x8A, 0x5A), kGrid},  {3681, RGB(0x1F, 0x8F, 0xB8), kClock},
    {3672, RGB(0xB8, 0x5C, 0x1F), kChart}, {139, RGB(0x4A, 0x6F, 0x8A), kBook},
    {134, RGB(0x9A, 0x3C, 0x9A), kPerson},
};
constexpr size_t kIconCount = sizeof kIcons / sizeof kIcons[0];

// Made on first use and kept for the module's life. The registrations sit in
// static storage: a registration belongs to the module that holds it.
struct Icons {
  std::vector<BYTE> files[kIconCount];
  std::optional<platform::ResourceRegistration> registered[kIconCount];
  int count = 0;
  Icons() {
    for (size_t i = 0; i < kIconCount; ++i) {
      files[i] = IconFile(Draw(kIcons[i].colour, kIcons[i].sign));
      registered[i].emplace(RT_GROUP_ICON, MAKEINTRESOURCE(kIcons[i].id), files[i].data(),
                            static_cast<DWORD>(files[i].size()));
      ++count;
    }
  }
};

}  // namespace

int RegisterHubIcons() {
  static Icons icons;
  return icons.count;
}

}  // namespace siltra
