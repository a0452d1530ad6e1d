// The tool views' resources: the empty forms 3007, 3009 and 3010, toolbar
// 3053 and the context menu 1188.
#include <iterator>
#include <vector>

#include "platform/sys/resources.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "tool_view.h"

namespace siltra {
namespace {

using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

// The forms: no controls (every control is made in code), 455 x 298 dialog
// units, font 9 "굴림".
constexpr DWORD kFormStyle = WS_CHILD | DS_SETFONT | DS_CONTROL;
const platform::ui::DialogTemplate kForm = {kFormStyle, 0, 0, 0, 455, 298, u"", u"굴림", 9, nullptr, 0};
const platform::ResourceRegistration kFormUartResource(RT_DIALOG, MAKEINTRESOURCE(kFormUart), &kForm, sizeof kForm);
const platform::ResourceRegistration kFormToolsResource(RT_DIALOG, MAKEINTRESOURCE(kFormTools), &kForm, sizeof kForm);
const platform::ResourceRegistration kFormCourtResource(RT_DIALOG, MAKEINTRESOURCE(kFormCourt), &kForm, sizeof kForm);

// Toolbar 3053 (version 1, 32 x 32 buttons, item count, then the ids; 0 is a
// separator).
const WORD kToolBar[] = {1,   32,  32,  47,  296, 409, 413, 0,    836, 57601, 57603, 399,  947, 586,  379,  390,  302,
                         303, 415, 417, 0,   400, 412, 404, 0,    420, 406,   419,   0,    416, 1539, 0,    418,  405,
                         565, 0,   899, 834, 0,   597, 640, 3054, 670, 0,     3055,  3056, 0,   3057, 3058, 3059, 980};
static_assert(std::size(kToolBar) == 4 + 47, "the toolbar's item count");
const platform::ResourceRegistration kToolBarRes(RT_TOOLBAR, MAKEINTRESOURCE(kToolBarResource), kToolBar,
                                                 sizeof kToolBar);

// Menu 1188: 42 sub-menus; 32, 33, 34, 36 and 41 hold the row commands of
// the right click (41 also 639), the others hold a separator only.
#define KV_EMPTY_POPUP(name) \
  {MF_POPUP, 0, name}, { MF_SEPARATOR | MF_END, 0, nullptr }
#define KV_ROW_COMMANDS                                                             \
  {MF_STRING, 866, u"1. 명령 실행하기(&Run)"},                                      \
      {MF_STRING, 1356, u"2. 명령 실행하기(클린 빌드/APK 설치모드. &Clean + Run)"}, \
      {MF_STRING, 1350, u"3. 명령 실행하기-콘솔모드(&DOS-Console)"},                \
      {MF_STRING, 1348, u"&4. REVERSE 명령 실행하기(★유익 + 주의 필요★)"},          \
      {MF_STRING, 1349, u"5. 탐색기에서 현재 셀(Cell) 경로위치 열기(&E)"},          \
      {MF_STRING, 1318, u"6. 명령 실행하기(Run-&6) - *.* 파일 검색후, 실행"},       \
      {MF_STRING, 1319, u"7. 명령 실행하기(Run-&7) - *.* 디렉토리 검색후, 실행"}, { \
    MF_STRING, 374, u"★ 로그 파싱(&Log Parsing)"                              \
  }
const MenuItemTemplate kContextItems[] = {
    KV_EMPTY_POPUP(u"0"),
    KV_EMPTY_POPUP(u"1"),
    KV_EMPTY_POPUP(u"2"),
    KV_EMPTY_POPUP(u"3"),
    KV_EMPTY_POPUP(u"4"),
    KV_EMPTY_POPUP(u"5"),
    KV_EMPTY_POPUP(u"6"),
    KV_EMPTY_POPUP(u"7"),
    KV_EMPTY_POPUP(u"8"),
    KV_EMPTY_POPUP(u"9"),
    KV_EMPTY_POPUP(u"10"),
    KV_EMPTY_POPUP(u"11"),
    KV_EMPTY_POPUP(u"12"),
    KV_EMPTY_POPUP(u"13"),
    KV_EMPTY_POPUP(u"14"),
    KV_EMPTY_POPUP(u"15"),
    KV_EMPTY_POPUP(u"16"),
    KV_EMPTY_POPUP(u"17"),
    KV_EMPTY_POPUP(u"18"),
    KV_EMPTY_POPUP(u"19"),
    KV_EMPTY_POPUP(u"20"),
    KV_EMPTY_POPUP(u"21"),
    KV_EMPTY_POPUP(u"22"),
    KV_EMPTY_POPUP(u"23"),
    KV_EMPTY_POPUP(u"24"),
    KV_EMPTY_POPUP(u"25"),
    KV_EMPTY_POPUP(u"26"),
    KV_EMPTY_POPUP(u"27"),
    KV_EMPTY_POPUP(u"28"),
    KV_EMPTY_POPUP(u"29"),
    KV_EMPTY_POPUP(u"30"),
    KV_EMPTY_POPUP(u"31"),
    // 32: the commands of a plain row.
    {MF_POPUP, 0, u"32"},
    KV_ROW_COMMANDS,
    {MF_STRING | MF_END, 783, u"9. 동영상 변환 (&MP4 변환)"},
    // 33: type 14.
    {MF_POPUP, 0, u"33"},
    KV_ROW_COMMANDS,
    {MF_STRING | MF_END, 783, u"9. 동영상 변환 (&MP4 변환)"},
    // 34: type 11.
    {MF_POPUP, 0, u"34"},
    KV_ROW_COMMANDS,
    {MF_STRING | MF_END, 783, u"9. 동영상 변환 (&MP4 변환)"},
    KV_EMPTY_POPUP(u"35"),
    // 36: types 16 and 17.
    {MF_POPUP, 0, u"36"},
    KV_ROW_COMMANDS,
    {MF_STRING | MF_END, 783, u"9. 동영상 변환 (&MP4 변환)"},
    KV_EMPTY_POPUP(u"37"),
    KV_EMPTY_POPUP(u"38"),
    KV_EMPTY_POPUP(u"39"),
    KV_EMPTY_POPUP(u"40"),
    // 41: type 5, with the play command.
    {MF_POPUP | MF_END, 0, u"41"},
    KV_ROW_COMMANDS,
    {MF_STRING, 783, u"9. 동영상 변환 (&MP4 변환)"},
    {MF_STRING | MF_END, 639, u"2. 파일 재생(&Play)"},
};
#undef KV_ROW_COMMANDS
#undef KV_EMPTY_POPUP
const MenuTemplate kContextMenuTemplate = {kContextItems, static_cast<UINT>(std::size(kContextItems))};
const platform::ResourceRegistration kContextMenuRes(RT_MENU, MAKEINTRESOURCE(kContextMenuResource),
                                                     &kContextMenuTemplate, sizeof kContextMenuTemplate);

}  // namespace

// The pictures of the toolbar's visible buttons, drawn as 32 x 32 images of a
// few filled rectangles on the mask colour (no bitmap strip comes with the
// toolbar resource): open (57601), save (57603), refresh (379), start/stop
// (415), connect (302) and disconnect (303) of the simulator's port.
int SetToolBarIcons(CXTPToolBar& toolBar) {
  struct Box {
    int left, top, right, bottom;
    COLORREF colour;
  };
  constexpr COLORREF kMask = RGB(255, 0, 255);
  constexpr COLORREF kFolder = RGB(0xE8, 0xB0, 0x30), kFolderDark = RGB(0xB8, 0x80, 0x10);
  constexpr COLORREF kDisk = RGB(0x30, 0x60, 0xB0), kPaper = RGB(0xF4, 0xF4, 0xF4);
  constexpr COLORREF kGreen = RGB(0x2E, 0x9B, 0x3C), kRun = RGB(0x20, 0x80, 0x20);
  constexpr COLORREF kPlug = RGB(0x20, 0x70, 0x30), kUnplug = RGB(0xC0, 0x30, 0x30);
  const std::vector<std::vector<Box>> icons = {
      // open: a folder with its tab
      {{4, 8, 14, 12, kFolderDark}, {4, 11, 28, 26, kFolder}, {6, 15, 30, 26, kFolderDark}},
      // save: a disk with its label and shutter
      {{5, 5, 27, 27, kDisk}, {9, 5, 23, 13, kPaper}, {18, 6, 21, 12, kDisk}, {9, 18, 23, 27, kPaper}},
      // refresh: a ring with an arrow head
      {{8, 6, 24, 9, kGreen},
       {8, 23, 24, 26, kGreen},
       {5, 9, 8, 23, kGreen},
       {24, 9, 27, 23, kGreen},
       {20, 2, 23, 13, kGreen},
       {17, 4, 26, 7, kGreen}},
      // start/stop: a play triangle drawn in rows
      {},
      // connect: a plug, prongs up, on its cable
      {{10, 4, 13, 12, kPlug}, {19, 4, 22, 12, kPlug}, {7, 12, 25, 22, kPlug}, {14, 22, 18, 29, kPlug}},
      // disconnect: the plug pulled apart
      {{10, 3, 13, 9, kUnplug},
       {19, 3, 22, 9, kUnplug},
       {7, 9, 25, 14, kUnplug},
       {7, 19, 25, 24, kUnplug},
       {14, 24, 18, 30, kUnplug}},
  };
  const int count = static_cast<int>(icons.size());
  HBITMAP strip = platform::ui::CreateBitmap32(32 * count, 32, kMask, 255);
  if (!strip) return 0;
  for (int i = 0; i < count; ++i)
    for (const Box& b : icons[i])
      for (int y = b.top; y < b.bottom; ++y)
        for (int x = b.left; x < b.right; ++x) platform::ui::SetBitmapPixel(strip, 32 * i + x, y, b.colour, 255);
  for (int y = 6; y < 26; ++y) {  // the triangle of the last picture
    const int half = y < 16 ? y - 6 : 25 - y;
    for (int x = 9; x <= 9 + 2 * half && x < 28; ++x) platform::ui::SetBitmapPixel(strip, 32 * 3 + x, y, kRun, 255);
  }
  static const UINT kCommands[] = {kCmdImport, kCmdExport, kCmdRefresh, kCmdRunToggle, 302, 303};
  const int set = toolBar.SetIcons(strip, kCommands, count, kMask);
  ::DeleteObject(strip);
  return set;
}

}  // namespace siltra
