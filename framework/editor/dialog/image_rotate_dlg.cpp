// The needle rotation utility: needle images for every scale position of a gauge or clock,
// their preview over the background, per-position corrections and the outside test handshake.
#include "image_rotate_dlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "base_views.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/fs/copy.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/fs/files.h"
#include "platform/kits/ximage.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "text_progress_ctrl.h"
#include "ximage_view.h"

namespace {

using platform::StrFormatT;
using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr const char16_t* kSection = u"Setting";
// Pairs of description and pattern split by bars, with a double bar closing the list, as MFC file
// dialogs expect.
constexpr const char16_t* kFilter = u"이미지 파일(*.png;*.jpg;*.bmp)|*.png;*.jpg;*.bmp|모든 파일(*.*)|*.*||";
constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kLabel = WS_VISIBLE;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kText = WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;

// The IDs tie these boxes to the handlers below, so a changed ID has to change there too. The two
// up-down controls carry no buddy or integer style, so they do not change the offset edits by
// themselves; WindowProc does that on their notification. The four path edits here only reserve a
// place and are replaced in OnInitDialog.
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"배경", -1, 4, 6, 60, 10, kLabel, 0},
    {WC_EDIT, u"", IDC_ROTATE_BG_PATH, 66, 4, 220, 12, kEdit, 0},
    {WC_STATIC, u"1차 바늘(시침)", -1, 4, 20, 60, 10, kLabel, 0},
    {WC_EDIT, u"", IDC_ROTATE_NEEDLE_PATH1, 66, 18, 220, 12, kEdit, 0},
    {WC_STATIC, u"2차 바늘(분침)", -1, 4, 34, 60, 10, kLabel, 0},
    {WC_EDIT, u"", IDC_ROTATE_NEEDLE_PATH2, 66, 32, 220, 12, kEdit, 0},
    {WC_STATIC, u"3차 바늘(초침)", -1, 4, 48, 60, 10, kLabel, 0},
    {WC_EDIT, u"", IDC_ROTATE_NEEDLE_PATH3, 66, 46, 220, 12, kEdit, 0},
    {WC_COMBOBOX, u"", IDC_ROTATE_KIND, 290, 4, 60, 60, WS_VISIBLE | WS_DISABLED | CBS_DROPDOWNLIST, 0},
    {WC_EDIT, u"", IDC_ROTATE_START_PT, 4, 62, 50, 12, kEdit, 0},
    {WC_EDIT, u"", IDC_ROTATE_CENTER_PT, 58, 62, 50, 12, kEdit, 0},
    {WC_EDIT, u"", IDC_ROTATE_END_PT, 112, 62, 50, 12, kEdit, 0},
    {WC_BUTTON, u"교환", IDC_ROTATE_SWAP, 166, 62, 30, 12, kButton, 0},
    {WC_BUTTON, u"바늘\n사이각\n계산\n>>", IDC_ROTATE_CALC_ANGLE, 200, 62, 40, 40, kButton | BS_MULTILINE, 0},
    {WC_EDIT, u"", IDC_ROTATE_FIRST_NUM, 4, 78, 30, 12, kEdit | ES_NUMBER, 0},
    {WC_EDIT, u"", IDC_ROTATE_LAST_NUM, 38, 78, 30, 12, kEdit | ES_NUMBER, 0},
    {WC_EDIT, u"", IDC_ROTATE_NEEDLE_CNT, 72, 78, 30, 12, kEdit | ES_NUMBER, 0},
    {WC_EDIT, u"", IDC_ROTATE_TOTAL_ANGLE, 244, 62, 50, 12, kEdit, 0},
    {WC_EDIT, u"", IDC_ROTATE_ONE_ANGLE, 244, 78, 50, 12, kEdit, 0},
    {WC_EDIT, u"0", IDC_ROTATE_OFFSET_X, 4, 94, 30, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_ROTATE_SPIN_X, 34, 94, 10, 12, WS_VISIBLE, 0},
    {WC_EDIT, u"0", IDC_ROTATE_OFFSET_Y, 48, 94, 30, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_ROTATE_SPIN_Y, 78, 94, 10, 12, WS_VISIBLE, 0},
    {WC_BUTTON, u"저장", IDC_ROTATE_SAVE, 92, 94, 30, 12, kButton, 0},
    {WC_BUTTON, u"적용", IDC_ROTATE_APPLY2, 126, 94, 30, 12, kButton, 0},
    {WC_BUTTON, u"눈금 생성", IDOK, 298, 62, 56, 14, kButton, 0},
    {WC_BUTTON, u"눈금 시뮬레이션", IDC_ROTATE_SIMULATE, 298, 78, 56, 14, kButton, 0},
    {WC_BUTTON, u"<", IDC_ROTATE_PREV, 298, 94, 26, 12, kButton, 0},
    {WC_BUTTON, u">", IDC_ROTATE_NEXT, 328, 94, 26, 12, kButton, 0},
    {WC_BUTTON, u"새로\n고침", IDC_ROTATE_REFRESH, 290, 20, 30, 24, kButton | BS_MULTILINE, 0},
    {WC_BUTTON, u"적용", IDC_ROTATE_APPLY, 324, 20, 30, 24, kButton, 0},
    {PROGRESS_CLASS, u"", IDC_ROTATE_PROGRESS, 4, 110, 200, 10, WS_VISIBLE, 0},
    {WC_BUTTON, u"+", IDC_ROTATE_ZOOM_IN, 208, 110, 14, 10, kButton, 0},
    {WC_BUTTON, u"-", IDC_ROTATE_ZOOM_OUT, 224, 110, 14, 10, kButton, 0},
    {TRACKBAR_CLASS, u"확대", IDC_ROTATE_ZOOM, 240, 110, 70, 12, WS_VISIBLE | TBS_AUTOTICKS, 0},
    {WC_BUTTON, u"중심표시", IDC_ROTATE_SHOW_CENTER, 312, 110, 40, 10, kCheck, 0},
    {WC_BUTTON, u"빠르게", IDC_ROTATE_SPEED_UP, 312, 122, 40, 10, kCheck, 0},
    {WC_EDIT, u"", IDC_ROTATE_LOG, 4, 124, 200, 40, kText, 0},
    {WC_EDIT, u"", IDC_ROTATE_INFO, 208, 124, 100, 40, kText, 0},
    {WC_BUTTON, u"이미지 미리보기", IDC_ROTATE_PREVIEW, 4, 168, 350, 200, WS_VISIBLE | BS_GROUPBOX, 0},
};
// The last member is worked out from the array, so a row can be added to kItems without keeping a
// count in step.
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  360,
                                  372,
                                  u"시계/계기판 눈금 회전 유틸리티",
                                  u"굴림",
                                  9,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_IMAGE_ROTATE_DLG), &kTemplate,
                                                       sizeof kTemplate);

// True for a file but not for a folder of that name; an empty path is refused before the system is
// asked.
bool FileExists(const std::u16string& path) {
  if (path.empty()) return false;
  const DWORD a = ::GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

// Folder (with its separator) and title (name without extension) of a path.
void SplitPath(const std::u16string& path, std::u16string* dir, std::u16string* title) {
  // Both separators count. For "C:\img\clock_00.png" the folder is "C:\img\" and the title
  // "clock_00"; with no separator the folder is empty and the whole path is the name.
  const size_t slash = path.find_last_of(u"/\\");
  *dir = slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
  std::u16string name = slash == std::u16string::npos ? path : path.substr(slash + 1);
  // The dot is sought in the name alone, so a dot in a folder name is not taken for the start of
  // an extension.
  const size_t dot = name.rfind(u'.');
  if (dot != std::u16string::npos) name.resize(dot);
  *title = name;
}

int Box(HWND owner, const std::u16string& text, const char16_t* caption, UINT type) {
  return ::MessageBox(owner, text.c_str(), caption, type);
}
void ErrorBox(HWND owner, const std::u16string& text) { Box(owner, text, u"ERROR", MB_OK | MB_ICONERROR); }
void InfoBox(HWND owner, const std::u16string& text) {
  Box(owner, text, u"INFORMATION", MB_OK | MB_ICONINFORMATION);
}
bool Ask(HWND owner, const std::u16string& text) {
  return Box(owner, text, u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Halves go up on both sides of zero: 2.5 gives 3 and -2.5 gives -2. A plain cast would cut
// towards zero instead.
long RoundHalfUp(double v) { return static_cast<long>(std::floor(v + 0.5)); }

}  // namespace

CImageRotateDlg::CImageRotateDlg(CWnd* parent, app_run_setting_s* settings)
    : CDialog(IDD_IMAGE_ROTATE_DLG, parent), m_pSettings(settings) {}

// The window has to go while this class is still whole: the WM_DESTROY branch of WindowProc saves
// the settings and uses the members, and the base destructor could no longer reach that override.
CImageRotateDlg::~CImageRotateDlg() {
  if (m_hWnd) DestroyWindow();
}

// Builds the window straight from the template in memory; the resource ID is used by the
// constructor and the registration above.
BOOL CImageRotateDlg::Create(CWnd* parent) { return CreateIndirect(&kTemplate, parent); }

// Fills the members only; WriteBoxes has to follow to show them. The keys must match those in
// SaveSettings word for word, or a value is written under one name and its default read back under
// another.
void CImageRotateDlg::LoadSettings() {
  const platform::ApplicationProfile& p = platform::AppProfile();
  auto text = [&](const char16_t* key, const CString& def) {
    return CString(p.GetProfileString(kSection, key, def.GetString()).c_str());
  };
  m_szNeedleStartPt = text(u"m_szNeedleStartPt", u"50, 112");
  m_szNeedleEndPt = text(u"m_szNeedleEndPt", u"299, 307");
  m_szNeedleCenterPt = text(u"m_szNeedleCenterPt", u"180, 187");
  m_szGaugeBgPath = text(u"m_szGaugeBgPath", u"");
  m_szGaugeNeedlePath = text(u"m_szGaugeNeedlePath", u"");
  m_szGaugeNeedlePath2 = text(u"m_szGaugeNeedlePath2", u"");
  m_szGaugeNeedlePath3 = text(u"m_szGaugeNeedlePath3", u"");
  m_szGaugeInnerAngleTotal = text(u"m_szGaugeInnerAngleTotal", u"");
  m_szGaugeOneAngle = text(u"m_szGaugeOneAngle", u"");
  m_nNeedleStartNum = static_cast<int>(p.GetProfileInt(kSection, u"m_nNeedleStartNum", 0));
  m_nNeedleEndNum = static_cast<int>(p.GetProfileInt(kSection, u"m_nNeedleEndNum", 59));
  // This value lasts until the first ReadBoxes, which replaces it with last number minus first
  // number.
  m_nNeedleCnt = static_cast<int>(p.GetProfileInt(kSection, u"m_nNeedleCnt", 60));
  m_bShowCenterMark = static_cast<int>(p.GetProfileInt(kSection, u"m_bShowCenterMark", 0));
  m_bNeedleSpeedUp = static_cast<int>(p.GetProfileInt(kSection, u"m_bNeedleSpeedUp", 1));
}

// Stores the members as they stand, so ReadBoxes has to run first to catch what was typed. The
// per-position corrections are not stored here; they last as long as the window unless
// SaveCorrection works them into the image files.
void CImageRotateDlg::SaveSettings() {
  platform::ApplicationProfile& p = platform::AppProfile();
  const struct {
    const char16_t* key;
    const CString* value;
  } texts[] = {{u"m_szNeedleStartPt", &m_szNeedleStartPt},
               {u"m_szNeedleEndPt", &m_szNeedleEndPt},
               {u"m_szNeedleCenterPt", &m_szNeedleCenterPt},
               {u"m_szGaugeBgPath", &m_szGaugeBgPath},
               {u"m_szGaugeNeedlePath", &m_szGaugeNeedlePath},
               {u"m_szGaugeNeedlePath2", &m_szGaugeNeedlePath2},
               {u"m_szGaugeNeedlePath3", &m_szGaugeNeedlePath3},
               {u"m_szGaugeInnerAngleTotal", &m_szGaugeInnerAngleTotal},
               {u"m_szGaugeOneAngle", &m_szGaugeOneAngle}};
  for (const auto& t : texts) p.WriteProfileString(kSection, t.key, t.value->GetString());
  p.WriteProfileInt(kSection, u"m_nNeedleStartNum", m_nNeedleStartNum);
  p.WriteProfileInt(kSection, u"m_nNeedleEndNum", m_nNeedleEndNum);
  p.WriteProfileInt(kSection, u"m_nNeedleCnt", m_nNeedleCnt);
  p.WriteProfileInt(kSection, u"m_bShowCenterMark", m_bShowCenterMark);
  p.WriteProfileInt(kSection, u"m_bNeedleSpeedUp", m_bNeedleSpeedUp);
}

// The order matters: the browse edits must exist before WriteBoxes fills the path boxes by ID, and
// the settings must be loaded before the progress range and check marks are taken from them.
BOOL CImageRotateDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The four picture boxes become browse edits choosing a file, in the template boxes' places.
  const int pathIds[4] = {IDC_ROTATE_BG_PATH, IDC_ROTATE_NEEDLE_PATH1, IDC_ROTATE_NEEDLE_PATH2,
                          IDC_ROTATE_NEEDLE_PATH3};
  for (int i = 0; i < 4; ++i) {
    CWnd* plain = GetDlgItem(pathIds[i]);
    if (!plain) continue;
    CRect rc;
    // GetWindowRect gives screen coordinates, while a child window is placed in its parent's
    // client coordinates, hence the conversion before Create.
    plain->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The template's edit goes first, so that two children never share one ID and GetDlgItem finds
    // the browse edit.
    plain->DestroyWindow();
    m_pPathEdits[i] = std::make_unique<CXTPBrowseEdit>();
    if (m_pPathEdits[i]->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, rc, this,
                                static_cast<UINT>(pathIds[i]))) {
      m_pPathEdits[i]->SetBrowseStyle(BES_XTP_CHOOSEFILE);
      m_pPathEdits[i]->SetDlgOpenFile(TRUE);
      m_pPathEdits[i]->SetDlgFilter(kFilter);
    }
  }
  m_pProgress = std::make_unique<CTextProgressCtrl>();
  if (!m_pProgress->SubclassDlgItem(IDC_ROTATE_PROGRESS, this)) {
    // A null pointer stands for "no progress bar", and the later uses test for it.
    m_pProgress.reset();
  } else {
    m_pProgress->SetTextColour(RGB(255, 0, 0), RGB(255, 0, 0));
    m_pProgress->SetShowText(TRUE);
  }
  LoadSettings();
  WriteBoxes();
  CRect box;
  if (CWnd* group = GetDlgItem(IDC_ROTATE_PREVIEW)) {
    group->GetWindowRect(&box);
    ScreenToClient(&box);
  }
  // The 15 pixels leave the group box caption visible above the view. LayoutPreview uses the same
  // figure, so change both together.
  const CRect area(box.left, box.top + 15, box.right, box.bottom);
  CWnd* wnd = nullptr;
  // A view that cannot be created is not fatal: the pointer stays null, the code below tests it,
  // and needle generation works without a preview.
  try {
    wnd = GfxCreateEmbededView(nullptr, RUNTIME_CLASS(CxImageView), area, this, IDC_ROTATE_CANVAS,
                               WS_CHILD | WS_VISIBLE, nullptr);
  } catch (CResourceException* e) {
    e->Delete();
    wnd = nullptr;
  }
  // A plain pointer that this class never deletes. It is valid until WM_DESTROY sets it to null.
  m_pView = dynamic_cast<CxImageView*>(wnd);
  // A frame window would normally send this to its view; the view sits directly in a dialog here,
  // so the dialog has to send it itself.
  if (m_pView) m_pView->SendMessage(WM_INITIALUPDATE, 0, 0);
  if (CWnd* zoom = GetDlgItem(IDC_ROTATE_ZOOM)) {
    // The slider counts in percent, 50 to 300, and its position divided by 100.0 is the zoom
    // factor handed to the view.
    zoom->SendMessage(TBM_SETRANGE, TRUE, MAKELPARAM(50, 300));
    zoom->SendMessage(TBM_SETTICFREQ, 50, 0);
    zoom->SendMessage(TBM_SETPOS, TRUE, 100);
  }
  if (m_pProgress) m_pProgress->SetRange(m_nNeedleStartNum, m_nNeedleEndNum);
  CheckDlgButton(IDC_ROTATE_SHOW_CENTER, m_bShowCenterMark ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_ROTATE_SPEED_UP, m_bNeedleSpeedUp ? BST_CHECKED : BST_UNCHECKED);
  return TRUE;
}

// Copies members to boxes, the reverse of ReadBoxes. A new setting needs a line in both, or the
// next ReadBoxes leaves it out of date.
void CImageRotateDlg::WriteBoxes() {
  if (!m_hWnd) return;
  SetDlgItemText(IDC_ROTATE_START_PT, m_szNeedleStartPt.GetString());
  SetDlgItemText(IDC_ROTATE_END_PT, m_szNeedleEndPt.GetString());
  SetDlgItemText(IDC_ROTATE_CENTER_PT, m_szNeedleCenterPt.GetString());
  SetDlgItemText(IDC_ROTATE_BG_PATH, m_szGaugeBgPath.GetString());
  SetDlgItemText(IDC_ROTATE_NEEDLE_PATH1, m_szGaugeNeedlePath.GetString());
  SetDlgItemText(IDC_ROTATE_NEEDLE_PATH2, m_szGaugeNeedlePath2.GetString());
  SetDlgItemText(IDC_ROTATE_NEEDLE_PATH3, m_szGaugeNeedlePath3.GetString());
  SetDlgItemText(IDC_ROTATE_TOTAL_ANGLE, m_szGaugeInnerAngleTotal.GetString());
  SetDlgItemText(IDC_ROTATE_ONE_ANGLE, m_szGaugeOneAngle.GetString());
  SetDlgItemInt(IDC_ROTATE_FIRST_NUM, static_cast<UINT>(m_nNeedleStartNum), TRUE);
  SetDlgItemInt(IDC_ROTATE_LAST_NUM, static_cast<UINT>(m_nNeedleEndNum), TRUE);
  SetDlgItemInt(IDC_ROTATE_NEEDLE_CNT, static_cast<UINT>(m_nNeedleCnt), TRUE);
  SetDlgItemInt(IDC_ROTATE_OFFSET_X, static_cast<UINT>(m_nOffsetX), TRUE);
  SetDlgItemInt(IDC_ROTATE_OFFSET_Y, static_cast<UINT>(m_nOffsetY), TRUE);
  CheckDlgButton(IDC_ROTATE_SHOW_CENTER, m_bShowCenterMark ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_ROTATE_SPEED_UP, m_bNeedleSpeedUp ? BST_CHECKED : BST_UNCHECKED);
}

// While the window exists the boxes are the authority and overwrite the members, so a member
// changed in code must also be written to its box or the change is lost at the next call. Without
// a window the members stand, and just the folder, title and count are derived again.
void CImageRotateDlg::ReadBoxes() {
  if (m_hWnd) {
    auto text = [&](int id) { return CString(GetDlgItemText(id).c_str()); };
    // Text that is not a number reads as 0, since the success flag is not asked for.
    auto number = [&](int id) { return static_cast<int>(GetDlgItemInt(id, nullptr, TRUE)); };
    m_szNeedleStartPt = text(IDC_ROTATE_START_PT);
    m_szNeedleEndPt = text(IDC_ROTATE_END_PT);
    m_szNeedleCenterPt = text(IDC_ROTATE_CENTER_PT);
    m_szGaugeBgPath = text(IDC_ROTATE_BG_PATH);
    m_szGaugeNeedlePath = text(IDC_ROTATE_NEEDLE_PATH1);
    m_szGaugeNeedlePath2 = text(IDC_ROTATE_NEEDLE_PATH2);
    m_szGaugeNeedlePath3 = text(IDC_ROTATE_NEEDLE_PATH3);
    m_szGaugeInnerAngleTotal = text(IDC_ROTATE_TOTAL_ANGLE);
    m_szGaugeOneAngle = text(IDC_ROTATE_ONE_ANGLE);
    m_nNeedleStartNum = number(IDC_ROTATE_FIRST_NUM);
    m_nNeedleEndNum = number(IDC_ROTATE_LAST_NUM);
    m_nOffsetX = number(IDC_ROTATE_OFFSET_X);
    m_nOffsetY = number(IDC_ROTATE_OFFSET_Y);
    m_bShowCenterMark = IsDlgButtonChecked(IDC_ROTATE_SHOW_CENTER) == BST_CHECKED ? 1 : 0;
    m_bNeedleSpeedUp = IsDlgButtonChecked(IDC_ROTATE_SPEED_UP) == BST_CHECKED ? 1 : 0;
  }
  std::u16string title;
  SplitPath(m_szGaugeNeedlePath.GetString(), &m_strNeedleDir, &title);
  // The title is cut at its first underscore because NeedleFile adds its own number: "clock_00"
  // becomes "clock". A name with an earlier underscore, such as "my_clock_00", is cut to "my".
  const size_t cut = title.find(u'_');
  m_strNeedleTitle = cut == std::u16string::npos ? title : title.substr(0, cut);
  // This counts steps between needles, not needles: numbers 0 to 59 give 59, and GenerateNeedles
  // runs from 0 through 59 to reach 60 positions. Whatever was typed in the count box is
  // overwritten here.
  m_nNeedleCnt = m_nNeedleEndNum - m_nNeedleStartNum;
  if (m_hWnd) {
    SetDlgItemInt(IDC_ROTATE_NEEDLE_CNT, static_cast<UINT>(m_nNeedleCnt), TRUE);
    if (m_pProgress) m_pProgress->SetRange(m_nNeedleStartNum, m_nNeedleEndNum);
  }
}

// Takes "x, y" text: "50, 112" gives x 50 and y 112, as strtol skips the blank after the comma.
// Without a comma the whole text is x and y is 0; a part with no leading number gives 0, so bad
// input is not reported.
POINT CImageRotateDlg::ParsePoint(const CString& text) {
  const std::u16string s = text.GetString();
  const size_t comma = s.find(u',');
  auto value = [](const std::u16string& part) {
    const std::string narrow(part.begin(), part.end());
    return static_cast<LONG>(std::strtol(narrow.c_str(), nullptr, 10));
  };
  POINT pt{};
  pt.x = value(s.substr(0, comma));
  pt.y = comma == std::u16string::npos ? 0 : value(s.substr(comma + 1));
  return pt;
}

// Angle swept clockwise on screen from start to end around the centre, from 0 up to 360 degrees.
// Order matters: swapping start and end gives the rest of the circle. Start and end in the same
// direction give 0, so a full turn cannot be told from none.
double CImageRotateDlg::TotalAngle(POINT start, POINT centre, POINT end) {
  const double a1 = std::atan2(static_cast<double>(start.y - centre.y), static_cast<double>(start.x - centre.x));
  const double a2 = std::atan2(static_cast<double>(end.y - centre.y), static_cast<double>(end.x - centre.x));
  double deg = (a2 - a1) * 180.0 / M_PI;
  // The signed angle in (-180, 180]; y grows downwards, so positive is clockwise on screen.
  while (deg > 180.0) deg -= 360.0;
  while (deg <= -180.0) deg += 360.0;
  // With start (50,112), centre (180,187) and end (299,307) the two directions are about -150.02
  // and 45.24 degrees. Their difference, 195.26, is first folded to -164.74 and comes back here as
  // 195.26.
  if (deg < 0) deg += 360.0;
  return deg;
}

// Relies on the folder and title set by the last ReadBoxes. The number is padded to at least three
// digits: title "clock" and number 7 give "clock_007.png", while 1234 keeps its four digits.
std::u16string CImageRotateDlg::NeedleFile(int number) const {
  return StrFormatT(u"%s%s_%03d.png", m_strNeedleDir.c_str(), m_strNeedleTitle.c_str(), number);
}

// Uses find rather than the index operator, so asking about a position without a correction gives
// zero and adds no entry to the map.
SIZE CImageRotateDlg::GetCorrection(int number) const {
  const auto it = m_mapOffsets.find(number);
  return it == m_mapOffsets.end() ? SIZE{0, 0} : it->second;
}

void CImageRotateDlg::SetCorrection(int number, SIZE offset) { m_mapOffsets[number] = offset; }

// Takes a name pattern whose first '*' stands for the varying part: "clock_*" gives "clock_bg.png"
// as background and "clock_00.png" as base needle. With no star, or with apply off, nothing
// changes.
void CImageRotateDlg::SetBaseImagePath(const TCHAR* baseDir, const TCHAR* subDir, const TCHAR* name, BOOL apply) {
  // The system's separator, as the browse boxes write paths; the file layer reads either.
  std::u16string folder = baseDir ? baseDir : u"";
  if (!folder.empty() && folder.back() != u'/' && folder.back() != u'\\') folder += u'\\';
  // The test for an empty subfolder also keeps folder.back() legal below, as the folder holds at
  // least one character by then.
  if (subDir && subDir[0]) {
    folder += subDir;
    if (folder.back() != u'/' && folder.back() != u'\\') folder += u'\\';
  }
  const std::u16string image = name ? name : u"";
  const size_t star = image.find(u'*');
  if (!apply || star == std::u16string::npos) return;
  std::u16string bg = image, needle = image;
  bg.replace(star, 1, u"bg.png");
  needle.replace(star, 1, u"00.png");
  m_szGaugeBgPath = (folder + bg).c_str();
  m_szGaugeNeedlePath = (folder + needle).c_str();
  // The boxes must be set before RefreshView, because its ReadBoxes would otherwise copy the old
  // paths back over the two members.
  if (m_hWnd) {
    SetDlgItemText(IDC_ROTATE_BG_PATH, m_szGaugeBgPath.GetString());
    SetDlgItemText(IDC_ROTATE_NEEDLE_PATH1, m_szGaugeNeedlePath.GetString());
  }
  RefreshView();
}

// Returns 0 for empty text and 1 otherwise, even when there is no window to show it. No line break
// is added, so the caller ends the text with "\r\n" if the next message is to start on its own
// line.
int CImageRotateDlg::AddLogMsg(const TCHAR* text, const TCHAR* text2, BOOL timeStamp, BOOL replace) {
  if (!text || !text[0]) return 0;
  std::u16string line;
  if (timeStamp) {
    SYSTEMTIME st{};
    ::GetLocalTime(&st);
    line = StrFormatT(u"%d-%02d-%02d %02d:%02d:%02d %s", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
                      st.wSecond, text);
  } else {
    line = text;
  }
  if (text2 && text2[0]) line += text2;
  if (!m_hWnd) return 1;
  // The whole text is read and written back with the new part at its end; starting from an empty
  // string is what makes replace drop the earlier messages.
  const std::u16string now = replace ? std::u16string() : GetDlgItemText(IDC_ROTATE_LOG);
  SetDlgItemText(IDC_ROTATE_LOG, (now + line).c_str());
  return 1;
}

void CImageRotateDlg::ShowSizes(SIZE bg, SIZE fg) {
  if (!m_hWnd) return;
  SetDlgItemText(IDC_ROTATE_INFO, StrFormatT(u"BG: %dx%d\r\nFG: %dx%d\r\n", static_cast<int>(bg.cx),
                                             static_cast<int>(bg.cy), static_cast<int>(fg.cx),
                                             static_cast<int>(fg.cy))
                                      .c_str());
}

// Shows the base needle, not a numbered file, over the background. It works from members, so
// callers run ReadBoxes first.
void CImageRotateDlg::PrepareCanvas() {
  std::u16string title;
  SplitPath(m_szGaugeBgPath.GetString(), &m_strBgDir, &title);
  if (!m_pView) return;
  m_pView->SetSimulateMode(1);
  const POINT c = ParsePoint(m_szNeedleCenterPt);
  const SIZE off = GetCorrection(m_nCurNum);
  m_pView->SetCenterOffset(static_cast<int>(off.cx), static_cast<int>(off.cy), FALSE);
  SIZE fg{}, bg{};
  m_pView->LoadSingleImageWithBg(nullptr, m_szGaugeNeedlePath.GetString(), &fg, m_szGaugeBgPath.GetString(), &bg,
                                 FALSE, 3);
  ShowSizes(bg, fg);
  m_pView->SetCenterPos(static_cast<int>(c.x), static_cast<int>(c.y), FALSE, m_bShowCenterMark ? 2 : 0);
  m_pView->SetBgMergeMode(1);
}

// Leaves the position at the first number, so with numbers from 0 the next forward step shows 1.
int CImageRotateDlg::RefreshView() {
  ReadBoxes();
  PrepareCanvas();
  m_nCurNum = m_nNeedleStartNum;
  return 1;
}

// Returns 0 if the user declines and 1 once the angles are filled in. It changes no image;
// GenerateNeedles later picks up the step angle from its box.
int CImageRotateDlg::CalcAngle() {
  ReadBoxes();
  const POINT c = ParsePoint(m_szNeedleCenterPt), s = ParsePoint(m_szNeedleStartPt), e = ParsePoint(m_szNeedleEndPt);
  const std::u16string ask = StrFormatT(
      u"3점의 사잇각을 계산할까요?\n--------\n시작 좌표 1 : %d, %d\n중간 좌표 2 : %d, %d\n끝 좌표 3 : %d, %d\n--------\n\n"
      u"계산할까요?",
      static_cast<int>(s.x), static_cast<int>(s.y), static_cast<int>(c.x), static_cast<int>(c.y),
      static_cast<int>(e.x), static_cast<int>(e.y));
  if (!Ask(m_hWnd, ask)) return 0;
  const double total = TotalAngle(s, c, e);
  const int steps = m_nNeedleEndNum - m_nNeedleStartNum;
  // A range without steps gives 0 instead of a division by zero. Otherwise the sweep is shared
  // among the steps: 195.26 degrees over 59 steps is about 3.31 each.
  const double one = steps > 0 ? total / steps : 0.0;
  // The angles are kept as text with six decimals, and GenerateNeedles computes from that text.
  // The rounding is at most 0.0000005 degrees a step, far below anything visible even at the last
  // needle.
  m_szGaugeInnerAngleTotal = StrFormatT(u"%f", total).c_str();
  m_szGaugeOneAngle = StrFormatT(u"%f", one).c_str();
  // Written to the boxes as well, since the next ReadBoxes would put the old angles back.
  if (m_hWnd) {
    SetDlgItemText(IDC_ROTATE_TOTAL_ANGLE, m_szGaugeInnerAngleTotal.GetString());
    SetDlgItemText(IDC_ROTATE_ONE_ANGLE, m_szGaugeOneAngle.GetString());
  }
  InfoBox(m_hWnd, StrFormatT(u"계산된 결과 입니다.\n---------\n3점의 총 사잇각 : %f(도)\n총 바늘수 : %d\n각 바늘 사이 각도 : %f(도)",
                             total, steps, one));
  return 1;
}

// Sets the base needle in a square canvas, turns that canvas by a multiple of the step angle for
// each position, and cuts a piece of the needle's own size from the middle. Thus the images all
// have equal size and can replace one another in the preview. Returns the number of files saved, 0
// on refusal or failure.
int CImageRotateDlg::GenerateNeedles() {
  ReadBoxes();
  const std::u16string bgPath = m_szGaugeBgPath.GetString(), needlePath = m_szGaugeNeedlePath.GetString();
  // The background must exist too, though no pixel of it goes into the needle files.
  if (!FileExists(bgPath) || !FileExists(needlePath)) {
    ErrorBox(m_hWnd, StrFormatT(u"배경/바늘 이미지가 없습니다.\n--------\n배경 : %s\n기준 바늘 이미지 : %s",
                                bgPath.c_str(), needlePath.c_str()));
    return 0;
  }
  const POINT c = ParsePoint(m_szNeedleCenterPt);
  // The angle comes from its box, so a value typed by hand counts as much as one from CalcAngle.
  // Empty text gives 0, and then no needle is turned.
  const double one = std::strtod(platform::WideToUtf8(m_szGaugeOneAngle.GetString()).c_str(), nullptr);
  const std::u16string ask = StrFormatT(
      u"바늘 이미지를 생성할까요?\n--------\n배경 : %s\n기준 바늘 이미지 : %s\n바늘 개수 : %d\n바늘당 회전각 : %f(도)\n"
      u"--------\n\n생성할까요?",
      bgPath.c_str(), needlePath.c_str(), m_nNeedleCnt, one);
  if (!Ask(m_hWnd, ask)) return 0;
  AddLogMsg(u"바늘 이미지를 생성\r\n");
  AddLogMsg(StrFormatT(u"%d : 좌표차이(%d, %d) / %f(도)\r\n", 0, 0, 0, 0.0).c_str());

  CxImage needle;
  int saved = 0;
  if (needle.Load(needlePath.c_str(), CxImage::TypeFromName(needlePath.c_str()))) {
    const long w = static_cast<long>(needle.GetWidth()), h = static_cast<long>(needle.GetHeight());
    // The canvas side is twice the larger centre coordinate: centre (180,187) gives max(360, 374)
    // = 374. The needle image is put in its middle, so a 360 wide image starts at (374 - 360) / 2
    // = 7. An image larger than the canvas gets a negative start.
    const long side = std::max(2 * static_cast<long>(c.x), 2 * static_cast<long>(c.y));
    const long px = (side - w) / 2, py = (side - h) / 2;
    CxImage work;
    if (side > 0 && work.Create(static_cast<DWORD>(side), static_cast<DWORD>(side), 32, CXIMAGE_FORMAT_PNG)) {
      work.Mix2(needle, OpSrcCopy, px, py);
      // The end is included because the count is a number of steps: 59 steps make 60 images.
      for (int i = 0; i <= m_nNeedleCnt; ++i) {
        const std::u16string out = NeedleFile(m_nNeedleStartNum + i);
        CxImage turned;
        const CxImage* source = &work;
        if (i == 0) {
          if (out == needlePath) continue;  // the needle itself is position 0 already
          // Without any margin the canvas would hold just the needle, so the image is saved
          // directly and skips the canvas and the cut.
          if (px == 0 && py == 0) {
            if (needle.Save(out.c_str(), CXIMAGE_FORMAT_PNG)) ++saved;
            continue;
          }
        } else {
          // Turns the untouched canvas by the full angle each time rather than the previous result
          // by one step, so that blurring from interpolation does not build up. The last argument
          // lets the result grow to hold the turned corners. A failure skips this position and the
          // others go on.
          if (!work.Rotate2(static_cast<float>(i * one), &turned, IM_BILINEAR, OM_BACKGROUND, nullptr, true, false))
            continue;
          source = &turned;
        }
        const double W = static_cast<double>(source->GetWidth()), H = static_cast<double>(source->GetHeight());
        // The two halves add up to (W - w) / 2, the left edge of a piece of width w centred in the
        // turned image. With side 374, w 360 and a turned width of 400 this is 13 + 7 = 20, so
        // columns 20 to 380 are kept.
        const long x = RoundHalfUp((W - side) / 2.0 + (side - w) / 2.0);
        const long y = RoundHalfUp((H - side) / 2.0 + (side - h) / 2.0);
        CxImage cut;
        // The piece goes to cut, not back into the source, because work is needed whole for the
        // positions that follow.
        if (const_cast<CxImage*>(source)->Crop(x, y, x + w, y + h, &cut) && cut.Save(out.c_str(), CXIMAGE_FORMAT_PNG))
          ++saved;
      }
    }
  }
  if (!saved) {
    ErrorBox(m_hWnd, u"바늘을 생성 할 수 없습니다.");
    return 0;
  }
  InfoBox(m_hWnd, StrFormatT(u"%d개 이미지가 성공적으로 생성했습니다", saved));
  return saved;
}

// Moves by step within the number range, wrapping at both ends, and shows that needle with its
// correction. Returns -1 when the needle file is absent, 0 when it is too early or there is no
// view, and otherwise what the view's load returned.
int CImageRotateDlg::ShowNextImage(int step, BOOL force) {
  const ULONGLONG now = ::GetTickCount64();
  // The timer ticks more often than the needle should move, so early ticks are dropped here. The
  // buttons pass force and are not held back.
  if (!force && m_tLastStep && now - m_tLastStep < static_cast<ULONGLONG>(m_nStepMs)) return 0;
  // Noted before the file is looked for, so a gap in the files is passed at the normal pace and
  // does not log on every tick.
  m_tLastStep = now;
  if (m_nCurNum < 0) {
    m_nCurNum = m_nNeedleEndNum;
  } else {
    m_nCurNum += step;
    // With numbers 0 to 59, a step from 59 gives 60 and wraps to 0; a step back from 0 gives -1
    // and wraps to 59.
    if (m_nCurNum > m_nNeedleEndNum) m_nCurNum = m_nNeedleStartNum;
    if (m_nCurNum < m_nNeedleStartNum) m_nCurNum = m_nNeedleEndNum;
  }
  const std::u16string file = NeedleFile(m_nCurNum);
  // The position has already moved on, so one absent file is logged and the next step tries the
  // number after it.
  if (!FileExists(file)) {
    AddLogMsg(StrFormatT(u"파일 없음 : %s\r\n", file.c_str()).c_str());
    return -1;
  }
  if (m_pProgress) m_pProgress->SetPos(m_nCurNum);
  const SIZE off = GetCorrection(m_nCurNum);
  m_nOffsetX = static_cast<int>(off.cx);
  m_nOffsetY = static_cast<int>(off.cy);
  // The offset boxes must follow the position, or the next ReadBoxes would take the previous
  // needle's offset and MoveCorrection would store it for this one.
  if (m_hWnd) {
    SetDlgItemInt(IDC_ROTATE_OFFSET_X, static_cast<UINT>(m_nOffsetX), TRUE);
    SetDlgItemInt(IDC_ROTATE_OFFSET_Y, static_cast<UINT>(m_nOffsetY), TRUE);
  }
  if (!m_pView) return 0;
  m_pView->SetCenterOffset(m_nOffsetX, m_nOffsetY, FALSE);
  SIZE fg{}, bg{};
  const int loaded =
      m_pView->LoadSingleImageWithBg(nullptr, file.c_str(), &fg, m_szGaugeBgPath.GetString(), &bg, TRUE, 2);
  ShowSizes(bg, fg);
  return loaded;
}

// Starts or stops the simulation after a question; the result is 1 if it runs afterwards and 0 if
// not. Refusing to stop therefore returns 1.
int CImageRotateDlg::ToggleSimulation() {
  ReadBoxes();
  if (!m_nTimer) {
    const std::u16string ask =
        StrFormatT(u"시뮬레이션 할까요?\n--------\n배경 : %s\n바늘 : %s\n--------\n\n시뮬레이션 할까요?",
                   m_szGaugeBgPath.GetString(), m_szGaugeNeedlePath.GetString());
    if (!Ask(m_hWnd, ask)) return 0;
    PrepareCanvas();
    m_nCurNum = m_nNeedleStartNum;
    m_nStepMs = m_bNeedleSpeedUp ? 300 : 500;
    // Starting the clock now keeps the first needle on show for a full step before it moves.
    m_tLastStep = ::GetTickCount64();
    // The tick is shorter than either step time. At 300 ms the needle moves on the first tick that
    // finds 300 ms gone, and a new speed takes hold without restarting the timer.
    m_nTimer = SetTimer(kSimTimer, 100, nullptr);
    return m_nTimer ? 1 : 0;
  }
  if (!Ask(m_hWnd, u"시뮬레이션을 중지할까요?")) return 1;
  KillTimer(kSimTimer);
  m_nTimer = 0;
  return 0;
}

// Adds to what the boxes hold, so a typed offset is the starting point: 3 in the X box and a step
// of +1 store 4 for the current position.
void CImageRotateDlg::MoveCorrection(int dx, int dy) {
  ReadBoxes();
  m_nOffsetX += dx;
  m_nOffsetY += dy;
  SetCorrection(m_nCurNum, SIZE{m_nOffsetX, m_nOffsetY});
  if (m_hWnd) {
    SetDlgItemInt(IDC_ROTATE_OFFSET_X, static_cast<UINT>(m_nOffsetX), TRUE);
    SetDlgItemInt(IDC_ROTATE_OFFSET_Y, static_cast<UINT>(m_nOffsetY), TRUE);
  }
  if (m_pView) m_pView->SetCenterOffset(m_nOffsetX, m_nOffsetY, TRUE);
}

// Works the current offset into the pixels of the needle file, leaving the previous file beside it
// as ".bak". A later GenerateNeedles writes the numbered files afresh from the base needle,
// without these shifts.
int CImageRotateDlg::SaveCorrection() {
  ReadBoxes();
  if (m_nCurNum < 0) {
    ErrorBox(m_hWnd, u"먼저 배경/눈금을 선택해 주세요.");
    return 0;
  }
  std::u16string file = NeedleFile(m_nCurNum);
  // When the numbered file is absent, the base needle takes its place and is the file that gets
  // changed; the question below shows which one it is.
  if (!FileExists(file)) file = m_szGaugeNeedlePath.GetString();
  if (!FileExists(file)) {
    ErrorBox(m_hWnd, StrFormatT(u"눈금 파일이 없습니다.\n--------\n바늘 이미지 : %s\n바늘 인덱스 : %d", file.c_str(),
                                m_nCurNum));
    return 0;
  }
  const std::u16string ask = StrFormatT(
      u"바늘 이미지를 저장할까요?\n--------\n바늘 이미지 : %s\n바늘 인덱스 : %d\n바늘당 오프셋 : %d, %d\n--------\n\n"
      u"저장할까요?",
      file.c_str(), m_nCurNum, m_nOffsetX, m_nOffsetY);
  if (!Ask(m_hWnd, ask)) return 0;
  const std::u16string tmp = file + u".tmp", bak = file + u".bak";
  CxImage src, dst;
  // The needle file is replaced only once its corrected copy is safely written; a failed rename puts it back.
  bool ok = src.Load(file.c_str(), CxImage::TypeFromName(file.c_str())) &&
            dst.Create(src.GetWidth(), src.GetHeight(), 32, src.GetType());
  if (ok) {
    // The new image has the old one's size, so whatever the shift pushes over an edge is cut off.
    dst.Mix2(src, OpBlendAlpha, m_nOffsetX, m_nOffsetY);
    // The format is named outright because the ".tmp" ending says nothing about it.
    ok = dst.Save(tmp.c_str(), CXIMAGE_FORMAT_PNG);
  }
  if (ok) {
    ::DeleteFileW(bak.c_str());
    // MoveFileW refuses a target that exists, which is why an older backup is deleted just before.
    // One earlier state is kept, not a series.
    ok = ::MoveFileW(file.c_str(), bak.c_str()) != FALSE;
    if (ok && !::MoveFileW(tmp.c_str(), file.c_str())) {
      ::MoveFileW(bak.c_str(), file.c_str());
      ok = false;
    }
  }
  // The correction stays in the map on this path, so the user can try again without setting it
  // anew.
  if (!ok) {
    ::DeleteFileW(tmp.c_str());
    ErrorBox(m_hWnd, u"파일을 저장하지 못했습니다.");
    return 0;
  }
  // The shift is in the pixels now; keeping the correction as well would apply it twice the next
  // time this needle is shown.
  SetCorrection(m_nCurNum, SIZE{0, 0});
  m_nOffsetX = m_nOffsetY = 0;
  if (m_hWnd) {
    SetDlgItemInt(IDC_ROTATE_OFFSET_X, 0, TRUE);
    SetDlgItemInt(IDC_ROTATE_OFFSET_Y, 0, TRUE);
  }
  InfoBox(m_hWnd, StrFormatT(u"파일을 성공적으로 저장했습니다.\n--------\n바늘 이미지 : %s\n바늘 인덱스 : %d", file.c_str(),
                             m_nCurNum));
  return 1;
}

void CImageRotateDlg::ZoomBy(int delta) {
  CWnd* zoom = m_hWnd ? GetDlgItem(IDC_ROTATE_ZOOM) : nullptr;
  if (!zoom) return;
  int pos = static_cast<int>(zoom->SendMessage(TBM_GETPOS, 0, 0)) + delta;
  // Stops at the slider's upper end: 290 plus 25 would be 315 and becomes 300, a factor of 3.0.
  if (delta > 0) pos = std::min(pos, 300);
  if (delta < 0 && pos < 50) pos = 25;
  zoom->SendMessage(TBM_SETPOS, TRUE, pos);
  if (m_pView) m_pView->SetZoomFactor(pos / 100.0);
}

// Keeps the top left corner of the preview and stretches it to the window's right and bottom
// edges. For a client area of 700 by 600 and a group at (6, 300), the group becomes 694 by 300 and
// the view inside it 285 high.
void CImageRotateDlg::LayoutPreview(int cx, int cy) {
  CWnd* group = GetDlgItem(IDC_ROTATE_PREVIEW);
  // WM_SIZE can arrive before the controls have been created, so a missing group box is normal
  // here.
  if (!group) return;
  CRect box;
  group->GetWindowRect(&box);
  ScreenToClient(&box);
  // At least one pixel is kept, as a very small or minimised window would otherwise give a zero or
  // negative size.
  group->MoveWindow(box.left, box.top, std::max(1, cx - box.left), std::max(1, cy - box.top));
  if (m_pView) m_pView->MoveWindow(box.left, box.top + 15, std::max(1, cx - box.left), std::max(1, cy - box.top - 15));
}

// Compares the process owning the window with the one that sent the message now being handled. The
// owner stays 0 if the system cannot tell, and that counts as no match.
bool CImageRotateDlg::IsSenderWindow(HWND wnd) {
  if (!wnd || !::IsWindow(wnd)) return false;
  DWORD owner = 0;
  ::GetWindowThreadProcessId(wnd, &owner);
  return owner != 0 && owner == ::GetMessageSenderProcessId();
}

LRESULT CImageRotateDlg::OnTestStart(WPARAM wParam) {
  // Only a window of this system that belongs to the sender; the step goes to it alone.
  HWND wnd = reinterpret_cast<HWND>(wParam);
  if (!IsSenderWindow(wnd)) return 0;
  m_hTestWnd = wnd;
  ::GetWindowThreadProcessId(wnd, &m_dwTestPid);
  // Steps count from 1. A new start takes over from a test still running, as the window, process
  // and step are all replaced.
  m_nTestStep = 1;
  ::PostMessage(m_hTestWnd, WM_ROTATE_TEST_STEP, static_cast<WPARAM>(m_nTestStep), reinterpret_cast<LPARAM>(m_hWnd));
  return 0;
}

// Drives the rest of the exchange: the answer to step 1 brings step 2, and so on up to
// m_nTestLastStep. After the last answer the step number lies one past the end and nothing more is
// posted.
LRESULT CImageRotateDlg::OnTestResult(WPARAM wParam) {
  // The window is checked again on each answer because it may have closed since the start; the
  // answer must also come from the process noted then.
  if (!m_hTestWnd || !::IsWindow(m_hTestWnd) || ::GetMessageSenderProcessId() != m_dwTestPid) return 0;
  // Just the answer to the step now open counts, so a repeated or late one cannot push the test
  // ahead.
  if (static_cast<int>(wParam) != m_nTestStep) return 0;
  ++m_nTestStep;
  if (m_nTestStep <= m_nTestLastStep)
    ::PostMessage(m_hTestWnd, WM_ROTATE_TEST_STEP, static_cast<WPARAM>(m_nTestStep), reinterpret_cast<LPARAM>(m_hWnd));
  return 0;
}

// TRUE means the command is dealt with; FALSE lets the base dialog have it.
BOOL CImageRotateDlg::HandleCommand(UINT id, UINT code) {
  switch (id) {
    // The OK button generates needles. Returning TRUE keeps the base class from treating it as the
    // usual OK that closes a dialog.
    case IDOK: GenerateNeedles(); return TRUE;
    case IDC_ROTATE_CALC_ANGLE: CalcAngle(); return TRUE;
    case IDC_ROTATE_SIMULATE: ToggleSimulation(); return TRUE;
    case IDC_ROTATE_NEXT:
    case IDC_ROTATE_PREV:
      ReadBoxes();
      // Stepping by hand ends a running simulation without asking, or the timer would move the
      // needle away from the one just chosen.
      if (m_nTimer) {
        KillTimer(kSimTimer);
        m_nTimer = 0;
      }
      ShowNextImage(id == IDC_ROTATE_NEXT ? 1 : -1, TRUE);
      return TRUE;
    case IDC_ROTATE_REFRESH:
    case IDC_ROTATE_APPLY: RefreshView(); return TRUE;
    case IDC_ROTATE_APPLY2: return TRUE;
    // Swaps the texts in the boxes and lets ReadBoxes bring them to the members. The angles are
    // not worked out again: a sweep of 195.26 degrees would now be 164.74, which CalcAngle has to
    // fill in.
    case IDC_ROTATE_SWAP: {
      const std::u16string a = GetDlgItemText(IDC_ROTATE_START_PT), b = GetDlgItemText(IDC_ROTATE_END_PT);
      SetDlgItemText(IDC_ROTATE_START_PT, b.c_str());
      SetDlgItemText(IDC_ROTATE_END_PT, a.c_str());
      ReadBoxes();
      return TRUE;
    }
    case IDC_ROTATE_SAVE: SaveCorrection(); return TRUE;
    case IDC_ROTATE_ZOOM_IN: ZoomBy(25); return TRUE;
    case IDC_ROTATE_ZOOM_OUT: ZoomBy(-25); return TRUE;
    case IDC_ROTATE_SHOW_CENTER:
      // The box has already changed its own mark by the time this arrives, so ReadBoxes picks up
      // the new state.
      ReadBoxes();
      if (m_pView) m_pView->ShowCenterPosMark(m_bShowCenterMark ? 2 : 0);
      return TRUE;
    case IDC_ROTATE_SPEED_UP:
      ReadBoxes();
      // A running simulation follows at once, since the step time is compared on each timer tick.
      m_nStepMs = m_bNeedleSpeedUp ? 300 : 500;
      return TRUE;
    default: break;
  }
  (void)code;
  return FALSE;
}

LRESULT CImageRotateDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (HandleCommand(LOWORD(wParam), HIWORD(wParam))) return 0;
      break;
    case WM_TIMER:
      if (wParam == kSimTimer) {
        ShowNextImage(1, FALSE);
        return 0;
      }
      break;
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      // The notification code is checked before the cast below, as only this one carries an
      // NMUPDOWN.
      if (hdr && hdr->code == UDN_DELTAPOS && (hdr->idFrom == IDC_ROTATE_SPIN_X || hdr->idFrom == IDC_ROTATE_SPIN_Y)) {
        const auto* ud = reinterpret_cast<const NMUPDOWN*>(lParam);
        // No range is set here, and an up-down control then counts downwards on its up arrow. The
        // sign is turned round so that the up arrow adds 1. Just the sign is used, so holding the
        // button does not make the steps larger.
        const int d = ud->iDelta < 0 ? 1 : -1;
        if (hdr->idFrom == IDC_ROTATE_SPIN_X)
          MoveCorrection(d, 0);
        else
          MoveCorrection(0, d);
        return 0;
      }
      break;
    }
    case WM_HSCROLL:
      // Acts at the end of a slider movement, so the view is scaled once and not at each point of
      // a drag.
      if (reinterpret_cast<HWND>(lParam) && ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam)) == IDC_ROTATE_ZOOM &&
          LOWORD(wParam) == TB_ENDTRACK) {
        // The position is asked from the control because the message carries one only for thumb
        // movements, not for TB_ENDTRACK.
        const int pos = static_cast<int>(::SendMessage(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0));
        if (m_pView) m_pView->SetZoomFactor(pos / 100.0);
        return 0;
      }
      break;
    case WM_SIZE: {
      // The base class handles the new size first; the preview is then fitted to the client size
      // carried in the message.
      const LRESULT r = CDialog::WindowProc(message, wParam, lParam);
      LayoutPreview(LOWORD(lParam), HIWORD(lParam));
      return r;
    }
    case WM_DESTROY:
      // The child controls still exist when a parent receives WM_DESTROY, so this is the last
      // chance to read them. Reading must come before saving, or the last edits are lost.
      ReadBoxes();
      SaveSettings();
      if (m_nTimer) {
        KillTimer(kSimTimer);
        m_nTimer = 0;
      }
      if (m_pView) m_pView->ClearAll();
      // The view goes away with its parent window, so the pointer is dropped here to keep later
      // calls from using it.
      m_pView = nullptr;
      // Corrections not yet saved into the image files end here; a window opened again starts
      // without any.
      m_mapOffsets.clear();
      break;
    case WM_ROTATE_TEST_START: return OnTestStart(wParam);
    case WM_ROTATE_TEST_RESULT: return OnTestResult(wParam);
    default: break;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}
