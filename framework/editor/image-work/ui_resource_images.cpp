// Resource images built from a group's background picture: the five state
// sheets ("T_ui_ctrls_n/p/d/c/q.png"), the controls' own state images, a
// plain background, a padded background, transparency by rectangle, the
// watermark and the screen capture the sheets can be made from
// (commands 1142 and 1143). All images are written as PNG.
#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/wnd.h"
#include "png9_editor_dlg.h"
#include "ui_image_cuts_internal.h"
#include "ui_image_work.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using D = CPng9EditorDlg;
namespace fs = std::filesystem;

// These values are compared with ctrl_type. CreateBgImageFile insists on type 1, and
// GeneratePressedImages makes the two checked looks for types 20 and 23 only.
constexpr int kTypeBackground = 1;
constexpr int kTypeRadioButton = 20;
constexpr int kTypeCheckBox = 23;

std::u16string Text(const TCHAR* t) { return t ? std::u16string(t) : std::u16string(); }

// An empty folder, a leading separator or a colon in second place makes `rel` win unchanged.
// Otherwise a '\' goes in only when the folder lacks a separator, so "out" and "out\" joined with
// "n.png" both give "out\n.png".
std::u16string JoinPath(const std::u16string& dir, const std::u16string& rel) {
  if (dir.empty() || (!rel.empty() && (rel[0] == u'\\' || rel[0] == u'/')) || (rel.size() > 1 && rel[1] == u':'))
    return rel;
  const char16_t last = dir.back();
  return (last == u'\\' || last == u'/') ? dir + rel : dir + u"\\" + rel;
}

fs::path Native(const std::u16string& p) { return fs::path(platform::NativePath(p)); }
// The error_code overload makes a failed lookup count as "not there" instead of throwing. A folder
// of that name also gives false.
bool FileThere(const std::u16string& p) {
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(Native(p), ec);
}
// False also means there was nothing to delete. The callers ignore the result, so a missing file
// does not stop them.
bool RemoveFile(const std::u16string& p) {
  std::error_code ec;
  return fs::remove(Native(p), ec);
}
// The answer comes from is_directory because create_directories returns false for a folder that
// already exists. An empty name stands for the current folder and needs no work.
bool MakeFolder(const std::u16string& dir) {
  if (dir.empty()) return true;
  std::error_code ec;
  fs::create_directories(Native(dir), ec);
  return fs::is_directory(Native(dir), ec);
}

// Names of written files come from the layout: they may only name a place
// inside the folder they are joined to (relative, no drive, no ".." part).
bool InsideFolder(const TCHAR* name) { return kv_cuts::IsContainedRelative(kv_cuts::Backslashed(Text(name))); }

// One character replaces one character, so "btn_*.png" with 'p' becomes "btn_p.png" and later
// stars stay. Without a star every letter would give the same path, which is why
// GeneratePressedImages checks for one first.
std::u16string ReplaceFirstStar(std::u16string s, char16_t letter) {
  const size_t star = s.find(u'*');
  if (star != std::u16string::npos) s[star] = letter;
  return s;
}

// The folder part (with its separator) and the title of folder + name.
struct OutNames {
  // Folder "out" and name "img\bg.png" give dir "out\img\" and title "bg". With(u".bmp") is then
  // "out\img\bg.bmp" and Sheet(u'n') is "out\img\bg_ui_ctrls_n.png".
  std::u16string dir, title;
  OutNames(const TCHAR* folder, const TCHAR* name) {
    const std::u16string full = JoinPath(Text(folder), Text(name));
    const size_t sep = full.find_last_of(u"\\/");
    dir = sep == std::u16string::npos ? std::u16string() : full.substr(0, sep + 1);
    title = sep == std::u16string::npos ? full : full.substr(sep + 1);
    // The dot is looked for in the title alone, so a dot in a folder name is never taken for the
    // start of an extension.
    const size_t dot = title.find_last_of(u'.');
    if (dot != std::u16string::npos) title.resize(dot);
  }
  std::u16string With(const char16_t* suffix) const { return dir + title + suffix; }
  std::u16string Sheet(char16_t letter) const {
    return dir + title + u"_ui_ctrls_" + std::u16string(1, letter) + u".png";
  }
};

// Values are clamped before the cast because a bare cast to BYTE would wrap: 300 would become 44
// instead of 255. The alpha travels in rgbReserved.
RGBQUAD Rgba(int r, int g, int b, int a) {
  RGBQUAD q;
  q.rgbRed = static_cast<BYTE>(std::clamp(r, 0, 255));
  q.rgbGreen = static_cast<BYTE>(std::clamp(g, 0, 255));
  q.rgbBlue = static_cast<BYTE>(std::clamp(b, 0, 255));
  q.rgbReserved = static_cast<BYTE>(std::clamp(a, 0, 255));
  return q;
}

// Width and height are made signed so that they can be compared with coordinates that may be
// negative. Against an unsigned size, -1 would turn into a huge number.
long W(const CxImage& i) { return static_cast<long>(i.GetWidth()); }
long H(const CxImage& i) { return static_cast<long>(i.GetHeight()); }

// Every pixel of the area (clipped to the picture) set to the colour, alpha included.
int FillRect(CxImage& img, long x, long y, long w, long h, RGBQUAD colour) {
  // Clipping trims both ends: x = -5 with w = 20 fills columns 0 to 14. The right and bottom
  // limits are exclusive.
  const long x0 = std::max(0L, x), y0 = std::max(0L, y);
  const long x1 = std::min(W(img), x + w), y1 = std::min(H(img), y + h);
  // A return of 0 tells the caller that no pixel was inside. SetTransparentOfFileByRect adds these
  // results up to learn whether anything changed.
  if (x0 >= x1 || y0 >= y1) return 0;
  for (long yy = y0; yy < y1; ++yy)
    for (long xx = x0; xx < x1; ++xx) img.SetPixelColor(xx, yy, colour);
  return 1;
}

// The area of `src` at (sx, sy) onto `dst` at (dx, dy), colour and alpha, clipped to both.
void CopyPixels(const CxImage& src, long sx, long sy, CxImage& dst, long dx, long dy, long w, long h) {
  // Both positions are tested for each pixel, so source and target stay in step when either area
  // hangs over an edge. Skipped pixels keep what `dst` already held, and a negative target offset
  // simply cuts that part of the source away.
  for (long y = 0; y < h; ++y) {
    const long syy = sy + y, dyy = dy + y;
    if (syy < 0 || syy >= H(src) || dyy < 0 || dyy >= H(dst)) continue;
    for (long x = 0; x < w; ++x) {
      const long sxx = sx + x, dxx = dx + x;
      if (sxx < 0 || sxx >= W(src) || dxx < 0 || dxx >= W(dst)) continue;
      dst.SetPixelColor(dxx, dyy, src.GetPixelColor(sxx, syy, true));
    }
  }
}

// A picture with alpha is written with its alpha (32 bits).
bool SavePng(const CxImage& img, const std::u16string& path) {
  return img.Save(path.c_str(), CXIMAGE_FORMAT_PNG, img.AlphaIsValid() ? 32 : 0);
}

// The derived looks: pressed, checked and checked-pressed shift the channels, disabled is grey.
struct Look {
  // The letter becomes part of the written file's name. The three shifts are signed amounts per
  // channel and are not used when `grey` is set.
  char16_t letter;
  long r, g, b;
  bool grey;
};
// With this look a pixel of (100, 100, 100) turns into (80, 100, 180): less red, the same green
// and more blue.
constexpr Look kPressed{u'p', -20, 0, 80, false};
constexpr Look kDisabled{u'd', 0, 0, 0, true};
constexpr Look kChecked{u'c', -20, 20, 40, false};
constexpr Look kCheckedPressed{u'q', -120, 0, 80, false};

// The change is made on a copy, so one base serves several looks in a row and their shifts never
// add up. For grey, Colorize with saturation 0 and full blend drops the colour and keeps the
// brightness.
CxImage Derived(const CxImage& base, const Look& look) {
  CxImage out(base);
  if (look.grey)
    out.Colorize(0, 0, 1.0f);
  else
    out.ShiftRGB(look.r, look.g, look.b);
  return out;
}

// Only an explicit Yes counts as consent; No and a message box that could not be shown both give
// false.
bool AskYesNo(HWND owner, const std::u16string& text) {
  return ::MessageBox(owner, text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES;
}
void ShowError(HWND owner, const std::u16string& text) {
  ::MessageBox(owner, text.c_str(), u"ERROR", MB_OK | MB_ICONSTOP | MB_SETFOREGROUND);
}

// The monitors in the desktop's order with their handles.
std::vector<HMONITOR> Monitors() {
  // The callback is a plain function pointer and cannot capture, so the address of the list is
  // passed through the LPARAM. Positions in this list are the screen numbers CaptureBgImageFile
  // works with.
  std::vector<HMONITOR> list;
  ::EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR m, HDC, LPRECT, LPARAM lp) -> BOOL {
        reinterpret_cast<std::vector<HMONITOR>*>(lp)->push_back(m);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&list));
  return list;
}

// Nothing refers to these two objects by name. Their constructors take a command number and its
// handler when the static objects are initialised, so they must stay although they look idle.
const D::CommandRoute kResGenRoute(1142, &D::OnUiResGenFromBG);
const D::CommandRoute kCaptureRoute(1143, &D::OnUiResGenFromCapture);

}  // namespace

int CPng9EditorDlg::WriteWaterMark(CxImage* image, const TCHAR* text) {
  if (!image || !image->IsValid() || !text || !text[0]) return 0;
  CXTEXTINFO info;
  CxImage::InitTextInfo(&info);
  // The text is cut one short of the buffer to leave room for the terminating zero written below.
  const std::u16string t = Text(text).substr(0, std::size(info.text) - 1);
  std::copy(t.begin(), t.end(), info.text);
  info.text[t.size()] = 0;
  const std::u16string font = u"Times New Roman";
  std::copy(font.begin(), font.end(), info.font);
  info.font[font.size()] = 0;
  // 20-pixel text on a filled box with a 3-pixel margin, right- and
  // bottom-aligned (2 | 8) on the bottom-right corner.
  info.size = 20;
  info.align = 2 | 8;
  info.margin = 3;
  info.fcolor = 0xA0FFFF;
  info.opaque = 1;
  info.bcolor = 0xA05000;
  // The string is drawn first because the columns and rows to make opaque are worked out
  // afterwards, from the returned width and from info.rect.
  const long w = W(*image), h = H(*image);
  const long textWidth = image->DrawStringEx(nullptr, w, h - 1, &info, false);
  // The text keeps the alpha below it; where the sheet is transparent the
  // watermark's columns become opaque so that it stays visible.
  const long top = info.rect.top, height = info.rect.bottom - info.rect.top;
  // On a sheet 200 wide with a text width of 60, columns 140 to 199 are visited; a text wider than
  // the sheet starts at column 0. Only pixels with alpha 0 are raised, so partly transparent ones
  // keep their value.
  for (long x = std::max(0L, w - textWidth); x < w; ++x)
    for (long y = std::max(0L, top); y < std::min(h, top + height); ++y)
      if (image->AlphaGet(x, y) == 0) image->AlphaSet(x, y, 255);
  return 1;
}

// Works in two stages: make sure the 'n' file exists, cutting it from the background picture if
// need be, then load that file and derive the other states from it. The result is the number of
// files written, a newly cut 'n' file included.
int CPng9EditorDlg::GeneratePressedImages(ui_res_info_s* bgCtrl, ui_res_info_s* ctrl, const TCHAR* folder, BOOL ask,
                                          BOOL overwrite) {
  if (!ctrl || !ctrl->image_path || Text(ctrl->image_path).find(u'*') == std::u16string::npos) return 0;
  if (!InsideFolder(ctrl->image_path)) return 0;
  const std::u16string path = JoinPath(Text(folder), Text(ctrl->image_path));
  if (ask && !AskYesNo(m_hWnd, platform::StrFormatT(u"눌림 이미지등을 생성할까요?\n----\n기준 : %s", path.c_str())))
    return 0;
  int written = 0;
  const std::u16string normal = ReplaceFirstStar(path, u'n');
  // An existing 'n' file is never replaced, not even with `overwrite` set, because it is the
  // source of all the other looks.
  if (!FileThere(normal) && bgCtrl && bgCtrl->image_path && bgCtrl->image_path[0]) {
    CxImage bg;
    CxImage cut;
    // Right and bottom are position plus size: a 30x40 control at (10, 20) is cut as (10, 20, 40,
    // 60). The file is counted only when loading, cutting and saving all succeed.
    if (bg.Load(JoinPath(Text(folder), Text(bgCtrl->image_path)).c_str(), CXIMAGE_FORMAT_UNKNOWN) &&
        bg.Crop(ctrl->pos.x, ctrl->pos.y, ctrl->pos.x + ctrl->size.cx, ctrl->pos.y + ctrl->size.cy, &cut) &&
        SavePng(cut, normal))
      ++written;
  }
  // Looking again covers both ways of having no base: no background to cut from, and a cut that
  // failed.
  if (!FileThere(normal)) return written;
  CxImage base;
  if (!base.Load(normal.c_str(), CXIMAGE_FORMAT_UNKNOWN)) return written;
  std::vector<Look> looks{kPressed, kDisabled};
  if (ctrl->ctrl_type == kTypeCheckBox || ctrl->ctrl_type == kTypeRadioButton) {
    looks.push_back(kChecked);
    looks.push_back(kCheckedPressed);
  }
  for (const Look& look : looks) {
    const std::u16string target = ReplaceFirstStar(path, look.letter);
    if (FileThere(target) && !overwrite) continue;
    if (SavePng(Derived(base, look), target)) ++written;
  }
  return written;
}

// Collects the controls' areas from one source picture on a transparent sheet, then writes that
// sheet in five looks. Mode 1 reads the .bmp that CaptureBgImageFile has just written; other modes
// read the named PNG. The result counts all files written, the controls' own state images
// included, and is 0 when the source cannot be loaded.
int CPng9EditorDlg::CreateAllCtrlsImages(int sourceMode, ui_res_group_info_s* group, ui_res_info_s* bgCtrl, int width,
                                         int height, const TCHAR* folder, const TCHAR* name, const TCHAR* waterMark,
                                         int, int) {
  if (!group || !bgCtrl || !InsideFolder(name)) return 0;
  const OutNames names(folder, name);
  // The sheet: transparent white.
  CxImage sheet;
  if (!sheet.Create(static_cast<DWORD>(std::max(0, width)), static_cast<DWORD>(std::max(0, height)), 32,
                    CXIMAGE_FORMAT_PNG))
    return 0;
  FillRect(sheet, 0, 0, W(sheet), H(sheet), Rgba(255, 255, 255, 0));
  CxImage source;
  if (sourceMode == 1) {
    if (!source.Load(names.With(u".bmp").c_str(), CXIMAGE_FORMAT_BMP)) return 0;
    GfxCopyCxImageToClipboard(&source);
  } else if (!source.Load(JoinPath(Text(folder), Text(name)).c_str(), CXIMAGE_FORMAT_PNG)) {
    return 0;
  }
  // CopyPixels carries alpha along, so a source without an alpha channel first gets an opaque one.
  if (!source.AlphaIsValid()) source.AlphaCreate();

  int written = 0, copied = 0;
  if (group->ctrls) {
    for (ui_res_info_s* c : *group->ctrls) {
      // The background is left out because its area would bring the whole picture onto the sheet
      // and hide the gaps between the controls.
      if (!c || c == bgCtrl || c->size.cx <= 0 || c->size.cy <= 0) continue;
      const long x = c->pos.x, y = c->pos.y, w = c->size.cx, h = c->size.cy;
      CopyPixels(source, x, y, sheet, x, y, w, h);
      ++copied;
      // Both flags are FALSE: the user is not asked once per control, and state files that already
      // exist are kept. A missing 'n' file is cut from the group's background, not from `source`.
      written += GeneratePressedImages(group->bg_ctrl, c, folder, FALSE, FALSE);
      // The text area (the control less its padding) refilled from the
      // source's column left of it or row above it.
      const long left = x + c->text_padding[0], top = y + c->text_padding[1];
      // The padding is ordered left, top, right, bottom. A control at x = 10, 100 wide, with
      // paddings 8 and 12 has its text area from column 18 and 80 columns wide.
      const long areaW = w - c->text_padding[0] - c->text_padding[2];
      const long areaH = h - c->text_padding[1] - c->text_padding[3];
      switch (c->text_bg_refill_dir) {
        // One source column is repeated across the area: with left = 18 and areaW = 80, column 17
        // lands on columns 18 to 97, wiping out text in the picture. If that column lies outside
        // the picture, CopyPixels skips it and the control's pixels stay.
        case u'H': case u'h': case u'X': case u'x': {
          const long rows = std::labs(areaH);
          for (long col = 0; col < areaW && rows > 0; ++col) CopyPixels(source, left - 1, top, sheet, left + col, top, 1, rows);
          break;
        }
        // The same idea downwards: the row just above the text area is repeated on each of its
        // rows.
        case u'V': case u'v': case u'Y': case u'y':
          for (long row = 0; row < areaH && areaW > 0; ++row) CopyPixels(source, left, top - 1, sheet, left, top + row, areaW, 1);
          break;
        default:
          break;
      }
    }
  }
  CxImage pressedBase;
  if (copied > 0) {
    // This copy must be taken before the watermark is drawn. The pressed and checked sheets are
    // derived from it and stay unmarked, while the normal and disabled sheets come from the marked
    // one.
    pressedBase = sheet;
    if (waterMark && waterMark[0]) {
      WriteWaterMark(&source, waterMark);
      WriteWaterMark(&sheet, waterMark);
    }
  } else {
    // With no control copied the sheet would be blank, so the whole source is used for all five
    // looks, without a watermark.
    sheet = source;
    pressedBase = sheet;
  }
  if (SavePng(sheet, names.Sheet(u'n'))) ++written;
  if (SavePng(Derived(sheet, kDisabled), names.Sheet(u'd'))) ++written;
  for (const Look& look : {kPressed, kChecked, kCheckedPressed})
    if (SavePng(Derived(pressedBase, look), names.Sheet(look.letter))) ++written;
  // A captured source exists only as a temporary .bmp, so it is kept here as the PNG background.
  if (sourceMode == 1 && SavePng(source, names.With(u".png"))) ++written;
  return written;
}

// The result has three meanings that OnUiResGenFromCapture relies on: -1 when the request is
// refused or cancelled before capturing, 0 when the capture or the sheets fail, and otherwise the
// number of files written.
int CPng9EditorDlg::CaptureBgImageFile(ui_res_group_info_s* group, ui_res_info_s* bgCtrl, int width, int height,
                                       const TCHAR* folder, const TCHAR* name, const TCHAR* waterMark) {
  if (!bgCtrl || !InsideFolder(name)) return -1;
  int index = m_nScreenIndex;
  if (HWND combo = m_hWnd ? ::GetDlgItem(m_hWnd, 1125) : nullptr) {
    const LRESULT sel = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
    // The screen number is the item's data, not its row in the list. Without a selection
    // m_nScreenIndex stays in force.
    if (sel >= 0) index = static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, sel, 0));
  }
  const std::vector<HMONITOR> monitors = Monitors();
  HMONITOR monitor = index >= 0 && index < static_cast<int>(monitors.size()) ? monitors[index] : nullptr;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  // An unknown screen leaves all its rectangles at zero; the messages then show zeros.
  if (!monitor || !::GetMonitorInfo(monitor, &mi)) mi = MONITORINFO{};
  const RECT& work = mi.rcWork;
  const int workW = work.right - work.left, workH = work.bottom - work.top;
  if (width < 10 || height < 10) {
    ShowError(m_hWnd, platform::StrFormatT(u"캡쳐 화면 : %d(%d,%d,%dx%d)\n캡쳐 영역 : %d x %d\n---------------------\n\n"
                                           u"* 영역은 최소 10 x 10 이상 입니다.\n* 영역을 수정하신 후, 다시 시도해 주세요.",
                                           index + 1, static_cast<int>(work.left), static_cast<int>(work.top), workW,
                                           workH, width, height));
    return -1;
  }
  const std::u16string question = platform::StrFormatT(
      u"화면%d(%d,%d,%dx%d)에서 영역(%dx%d)을 캡쳐할까요?\n-----------------\n경로 : %s\n파일1 : %s\n파일2 : "
      u"bg_ui_ctrls_n/p/d.png\n워터마크 : %s\n-----------------\n\n영역을 캡쳐할까요? ",
      index + 1, static_cast<int>(work.left), static_cast<int>(work.top), workW, workH, width, height,
      Text(folder).c_str(), Text(name).c_str(), Text(waterMark).c_str());
  if (!AskYesNo(m_hWnd, question)) return -1;
  const OutNames names(folder, name);
  // The folder has to exist before the capture, since the .bmp is written into it.
  MakeFolder(names.dir);
  HDC dc = monitor ? ::CreateMonitorDC(monitor) : nullptr;
  if (!dc) return 0;
  // The monitor's picture starts at its own top-left corner: the work area
  // is placed in it by its distance from the monitor's origin, so a capture
  // on a monitor right of or below the first one reads its own pixels.
  const int x = bgCtrl->pos.x + (work.left - mi.rcMonitor.left);
  // A monitor whose top is 1080 and whose work area starts at 1120 adds 40 here, not 1120.
  const int y = bgCtrl->pos.y + (work.top - mi.rcMonitor.top);
  const std::u16string bmp = names.With(u".bmp");
  int result = 0;
  // The same folder and name are passed on so that CreateAllCtrlsImages builds the same .bmp path.
  // The file may only be removed after that call.
  if (GfxCaptureScreenDCToBmpFile(dc, bmp.c_str(), x, y, width, height))
    result = CreateAllCtrlsImages(1, group, bgCtrl, width, height, folder, name, nullptr);
  ::DeleteMonitorDC(dc);
  RemoveFile(bmp);
  return result;
}

int CPng9EditorDlg::CreateDimmingImageOfFileBySize(ui_res_group_info_s*, ui_res_info_s*, const TCHAR* folder,
                                                   const TCHAR* name, int newWidth, int newHeight, int red, int green,
                                                   int blue, int opacity, int* outX, int* outY) {
  if (!InsideFolder(name)) return 0;
  const OutNames names(folder, name);
  const std::u16string bgPath = names.With(u".png");
  CxImage old;
  if (!old.Load(bgPath.c_str(), CXIMAGE_FORMAT_PNG)) return 0;
  const int w = static_cast<int>(old.GetWidth()), h = static_cast<int>(old.GetHeight());
  // The old picture is centred: going from 100 to 140 gives an offset of 20, and from 100 to 60
  // gives -20, which trims 20 pixels from each side. Both offsets are handed out before the later
  // checks, so the caller gets them even when nothing is written.
  const int ox = (newWidth - w) / 2, oy = (newHeight - h) / 2;
  if (outX) *outX = ox;
  if (outY) *outY = oy;
  if (w == newWidth && h == newHeight) {
    ShowError(m_hWnd, u"동일 크기는 DIMMING 처리 할 수 없습니다.");
    return 0;
  }
  // The opacity only selects the wording here; the fill below works the same way for both.
  const std::u16string mode = opacity > 0 ? u"*디밍처리*" : u"*투명처리*";
  if (!AskYesNo(m_hWnd, platform::StrFormatT(u"(%dx%d) -> (%dx%d)을 %s 할까요?\n-----------------\n경로 : %s\n파일 : "
                                             u"%s\n-----------------\n\n영역을 %s 할까요? ",
                                             w, h, newWidth, newHeight, mode.c_str(), Text(folder).c_str(),
                                             Text(name).c_str(), mode.c_str())))
    return 0;
  CxImage padded;
  if (!padded.Create(static_cast<DWORD>(std::max(0, newWidth)), static_cast<DWORD>(std::max(0, newHeight)), 32,
                     CXIMAGE_FORMAT_PNG))
    return 0;
  // The fill has to come before the copy, or it would cover the old picture.
  FillRect(padded, 0, 0, newWidth, newHeight, Rgba(red, green, blue, opacity));
  CopyPixels(old, 0, 0, padded, ox, oy, w, h);
  const std::u16string bak = names.With(u".bak.png");
  RemoveFile(bak);
  // The old background is only replaced once its copy exists.
  std::error_code ec;
  if (!fs::copy_file(Native(bgPath), Native(bak), fs::copy_options::overwrite_existing, ec) || ec) return 0;
  return SavePng(padded, bgPath) ? 1 : 0;
}

int CPng9EditorDlg::CreateBgImageFile(CxUICtlDefRecord* row, ui_res_info_s* ctrl, const TCHAR* folder,
                                      const TCHAR* name, BOOL ask) {
  if (!row) return 0;
  if (!ctrl || ctrl->ctrl_type != kTypeBackground) {
    ShowError(m_hWnd, u"컨트롤 속성을 배경으로 설정해 주세요");
    return 0;
  }
  if (!InsideFolder(name)) return 0;
  CFileDialog dialog(TRUE, u"png", u"bg.png", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     u"Image files (*.png;*.jpg;*.jpeg;*.bmp)|*.png;*.jpg;*.jpeg;*.bmp|All Files (*.*)|*.*||", this);
  if (dialog.DoModal() != IDOK) return 0;
  const std::u16string chosen = dialog.GetPathName();
  const OutNames names(folder, name);
  if (!ask) return 0;
  if (!AskYesNo(m_hWnd, platform::StrFormatT(u"선택한 이미지를 %s.png와 %s_ui_ctrls_n.png 파일을 생성할까요?\n(배경 이미지 "
                                             u"1장만 선택하시고, 쉽게 개발을 시작하세요)\n-----\n선택한 파일: %s\n대상폴더 "
                                             u": %s\n-----\n\n배경 이미지들을 생성할까요?",
                                             names.title.c_str(), names.title.c_str(), chosen.c_str(),
                                             Text(folder).c_str())))
    return 0;
  MakeFolder(names.dir);
  CxImage picture;
  // The picture is read into memory before anything is written, so choosing the very file that is
  // about to be replaced still works.
  if (!picture.Load(chosen.c_str(), CXIMAGE_FORMAT_UNKNOWN)) return 0;
  const long w = W(picture), h = H(picture);
  // The corner colour met most often; among equal counts the lowest value.
  std::map<COLORREF, int> counts;
  const long corners[4][2] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
  for (const auto& p : corners) {
    const RGBQUAD q = picture.GetPixelColor(p[0], p[1], false);
    ++counts[RGB(q.rgbRed, q.rgbGreen, q.rgbBlue)];
  }
  // White, white, black and blue corners give white. Four different corners give the lowest
  // COLORREF, which holds red in its low byte, so pure red (0x0000FF) comes before pure blue
  // (0xFF0000).
  COLORREF best = 0;
  int bestCount = 0;
  for (const auto& [colour, n] : counts)  // ascending colour values: a later tie never wins
    if (n > bestCount) best = colour, bestCount = n;
  CxImage plain;
  int saved = 0;
  if (plain.Create(static_cast<DWORD>(w), static_cast<DWORD>(h), 32, CXIMAGE_FORMAT_PNG)) {
    FillRect(plain, 0, 0, w, h, Rgba(GetRValue(best), GetGValue(best), GetBValue(best), 255));
    if (SavePng(plain, names.With(u".png"))) ++saved;
  }
  // The chosen picture itself becomes the normal sheet, lying over the plain background of the
  // same size. The two saves are independent, so the result is 0, 1 or 2.
  if (SavePng(picture, names.Sheet(u'n'))) ++saved;
  return saved;
}

int CPng9EditorDlg::SetTransparentOfFileByRect(ui_res_group_info_s*, ui_res_info_s*, const TCHAR* folder,
                                               const TCHAR* name, RECT rect, int opacity, BOOL outside) {
  if (!InsideFolder(name)) return 0;
  // Taking the smaller edge as top and the absolute height lets a rectangle given bottom-up work
  // as well.
  const long left = rect.left, top = std::min(rect.top, rect.bottom);
  const long w = rect.right - rect.left, h = std::labs(rect.bottom - rect.top);
  if (!AskYesNo(m_hWnd, platform::StrFormatT(u"(%d,%d,%dx%d)%s을 투명처리 할까요?\n-----------------\n경로 : %s\n파일 : "
                                             u"%s\n-----------------\n\n영역을 투명처리 할까요? ",
                                             static_cast<int>(rect.left), static_cast<int>(rect.top),
                                             static_cast<int>(w), static_cast<int>(h),
                                             outside ? u"의 반대영역" : u"영역", Text(folder).c_str(),
                                             Text(name).c_str())))
    return 0;
  const OutNames names(folder, name);
  const std::u16string path = names.With(u".png");
  CxImage img;
  if (!img.Load(path.c_str(), CXIMAGE_FORMAT_PNG)) return 0;
  // The fill replaces the colour as well as the alpha: the pixels turn black with the given
  // opacity, and their old colour is gone from the saved file.
  const RGBQUAD colour = Rgba(0, 0, 0, opacity);
  if (!outside) {
    FillRect(img, left, top, w, h, colour);
    return SavePng(img, path) ? 1 : 0;
  }
  const long iw = W(img), ih = H(img), right = left + w, bottom = top + h;
  // The edges split the picture into a 3x3 grid. For 100x80 and a rectangle from (10, 20) to (40,
  // 50), the columns are 0-10, 10-40, 40-100 and the rows 0-20, 20-50, 50-80.
  const long xs[3][2] = {{0, left}, {left, right}, {right, iw}};
  const long ys[3][2] = {{0, top}, {top, bottom}, {bottom, ih}};
  int set = 0;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      if (r == 1 && c == 1) continue;  // the rectangle itself stays
      set += FillRect(img, xs[c][0], ys[r][0], xs[c][1] - xs[c][0], ys[r][1] - ys[r][0], colour);
    }
  // A rectangle covering the whole picture leaves no outer cell, so the file is not rewritten.
  // Otherwise the result is the number of cells filled: 8 at most, 5 when the rectangle touches
  // just one edge.
  if (set == 0) return 0;
  return SavePng(img, path) ? set : 0;
}

// ---- commands 1142 and 1143

void CPng9EditorDlg::OnUiResGenFromBG() {
  // The view's current group goes before the dialog's own, which is used when there is no view or
  // the view has none.
  ui_res_group_info_s* group = m_pImgView && m_pImgView->GetCurGroupObj() ? m_pImgView->GetCurGroupObj() : m_pCurGroup;
  const ui_res_info_list_pkg_s* pkg = m_pImgView ? m_pImgView->GetCurPkg() : nullptr;
  if (!group || !group->bg_ctrl || !pkg || !pkg->res_dir || !pkg->res_dir[0]) return;
  if (!AskYesNo(m_hWnd, u"모든 컨트롤의 Normal/Pushed 이미지를 생성할까요?")) return;
  ui_res_info_s* bg = group->bg_ctrl;
  // Mode 0 uses the background's existing picture as the source, and the sheets take its size and
  // file name.
  const int n = CreateAllCtrlsImages(0, group, bg, bg->size.cx, bg->size.cy, pkg->layout_dir, bg->image_path,
                                     m_szWaterMarkText);
  if (n < 1)
    ShowError(m_hWnd, u"생성된 컨트롤 이미지가 없습니다.");
  else
    ::MessageBox(m_hWnd, platform::StrFormatT(u"%d개의 컨트롤 이미지가 생성되었습니다.", n).c_str(), u"INFORMATION",
                 MB_OK | MB_ICONINFORMATION);
}

void CPng9EditorDlg::OnUiResGenFromCapture() {
  ui_res_group_info_s* group = m_pImgView && m_pImgView->GetCurGroupObj() ? m_pImgView->GetCurGroupObj() : m_pCurGroup;
  const ui_res_info_list_pkg_s* pkg = m_pImgView ? m_pImgView->GetCurPkg() : nullptr;
  if (!group || !group->bg_ctrl || !pkg || !pkg->res_dir || !pkg->res_dir[0]) return;
  // The watermark text is read from its field now so that the question in CaptureBgImageFile shows
  // what is currently typed.
  if (HWND wm = m_hWnd ? ::GetDlgItem(m_hWnd, 1127) : nullptr)
    ::GetWindowText(wm, m_szWaterMarkText, static_cast<int>(std::size(m_szWaterMarkText)));
  if (HWND gap = m_hWnd ? ::GetDlgItem(m_hWnd, 1128) : nullptr)
    m_bUiBtnBg1PxGapOn = ::SendMessage(gap, BM_GETCHECK, 0, 0) == BST_CHECKED ? TRUE : FALSE;
  ui_res_info_s* bg = group->bg_ctrl;
  const int n = CaptureBgImageFile(group, bg, bg->size.cx, bg->size.cy, pkg->layout_dir, bg->image_path,
                                   m_szWaterMarkText);
  // A result of -1 matches neither branch, so a user who cancelled or has already seen an error
  // gets no second message.
  if (n == 0) {
    ShowError(m_hWnd, u"화면을 캡쳐하지 못했습니다.\n다시 시도해 주세요");
  } else if (n > 0 &&
             AskYesNo(m_hWnd, u"정상적으로 화면을 캡쳐하여, 배경을 생성했습니다.\n------------------\n주1 : 새로고침 하면 "
                              u"결과를 볼 수 있습니다.\n주2 : 저장하지 않은 것이 있으면, [취소]후, 먼저 저장해 "
                              u"주세요.\n------------------\n\n새로고침 할까요?")) {
    Refresh(0);
  }
}
