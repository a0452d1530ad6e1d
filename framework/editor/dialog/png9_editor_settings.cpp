// The editor's options: section "Settings" of the application profile (read
// at initialisation, written when the editor or the launcher closes), the
// panel and toolbar controls that show them, and the switches that change
// one option or one field of the current package or group.
#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string>

#include "choice_helpers.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/sys/profile.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "toolbar_helpers.h"
#include "ui_res_records.h"

namespace {

using D = CPng9EditorDlg;
using platform::StrFormatT;

// Keeps the editor's options in step between the dialog's members, the application profile and the
// controls. LoadSettings fills the members from the profile, ApplySettingsToCtrls and
// FillOptionCombos show them, the command handlers copy a control back into its member, and
// SaveSettings writes the members out. The handlers do not write the profile, so a changed option
// lasts beyond the session once SaveSettings runs. A second group of handlers edits fields of the
// current package or group instead, and most of these do nothing while none is current. The small
// helpers in front accept a missing window or control, so the members can be loaded and saved
// without a window.
constexpr const char16_t* kSection = u"Settings";

// Items of the option combos (value, colon, text, semicolon).
constexpr const char16_t* kOutputTypeItems = u"1:Android;2:Visual C++;5:QT-5;6:QT-5 (QML);";
// Odd values are the release variants and even ones the debug variants, in pairs 1/2, 3/4 and 5/6.
// The string-table code tests for 1 and 2, so renumbering the items changes what it generates.
constexpr const char16_t* kCompileModeItems =
    u"2:Debug; 1:Release; 4: Debug-Lib; 3: Release-Lib;  6: Debug-DLL; 5: Release-DLL";
// The value in front of the colon is stored in a BYTE of the package, so new items must stay
// within 0 to 255.
constexpr const char16_t* kSingletonItems = u"0:0.중복실행가능;1 : 1.싱글톤;2 : 2.IPC통신;3 : 3.싱글톤+IPC통신;";
constexpr const char16_t* kAnimationItems =
    u"0:*None*;1 : Fade-In;2 : Fade-Out; 3: Slide(to Left); 4: Slide(to Right);5: Slide(to Up);6: Slide(to Down);";
// The number in the visible text is one higher than the stored value: value 0 is shown as 1, value
// 2 as 3. The modal handler compares the value, not the label.
constexpr const char16_t* kModalItems = u"0:1.모드리스;1 : 2.모달 창;2 : 3.옵션 모달창;";

// Qt window flags the style and position combos carry.
constexpr int kQtWindowTitleButtons = 0x800D000;  // title, minimise, maximise, close
constexpr int kQtFrameless = 0x800;
// The frameless bit plus 0x2. It must differ from kQtFrameless, because the combo tells its items
// apart by their value.
constexpr int kQtFramelessDialog = 0x802;
// The three position values are single bits, so they can be joined with OR: on top with full
// screen gives 0x40000 | 0x400000 = 0x440000.
constexpr int kQtStaysOnTop = 0x40000;
constexpr int kQtStaysOnBottom = 0x4000000;
constexpr int kQtFullScreen = 0x400000;

// A const view for the readers; the two writers below go to platform::AppProfile() directly.
const platform::ApplicationProfile& Profile() { return platform::AppProfile(); }

// The member's present value is handed in as the default, so a key that is not in the profile
// leaves the member as it was.
int ReadInt(const char16_t* key, int current) {
  return static_cast<int>(Profile().GetProfileInt(kSection, key, current));
}
// Any stored number except 0 becomes TRUE, so a stored 5 still compares equal to TRUE later.
BOOL ReadBool(const char16_t* key, BOOL current) { return ReadInt(key, current ? 1 : 0) ? TRUE : FALSE; }

// A missing value keeps the current one.
void ReadText(const char16_t* key, std::u16string& value) {
  // This text stands for "no such key". An empty default would not do, because an empty string is
  // a legal stored value and has to replace the current one.
  static const char16_t kMissing[] = u"\x01missing\x01";
  std::u16string v = Profile().GetProfileString(kSection, key, kMissing);
  if (v != kMissing) value = std::move(v);
}

// The text cut to the buffer (capacity - 1 characters and a NUL).
void ReadText(const char16_t* key, TCHAR* buffer, size_t capacity) {
  // Starts from the buffer's own text, so that a key that is not stored copies the same characters
  // back.
  std::u16string v = buffer;
  ReadText(key, v);
  // The capacity must be at least 1, since 0 - 1 would wrap to a huge size_t. With a capacity of
  // 260, a stored text of 300 characters is cut to 259.
  const size_t n = std::min(v.size(), capacity - 1);
  std::copy_n(v.data(), n, buffer);
  // copy_n adds no terminator, and the buffer may still hold the tail of a longer text.
  buffer[n] = 0;
}

void WriteInt(const char16_t* key, int value) { platform::AppProfile().WriteProfileInt(kSection, key, value); }
// A null pointer is stored as an empty text. The next load then finds the key and sets the option
// empty, instead of keeping its default.
void WriteText(const char16_t* key, const char16_t* value) {
  platform::AppProfile().WriteProfileString(kSection, key, value ? value : u"");
}

// "%d,%d,%d,%d"; FALSE unless four numbers stand there.
BOOL ParseRect(const std::u16string& text, CRect& rc) {
  long v[4] = {};
  // strtol needs 8-bit characters. Cutting each unit to a char is enough for the digits, signs and
  // commas that SaveSettings writes.
  const std::string s(text.begin(), text.end());
  const char* p = s.c_str();
  for (int i = 0; i < 4; ++i) {
    char* end = nullptr;
    v[i] = std::strtol(p, &end, 10);
    // strtol leaves end at p when it finds no digits, as for an empty field in "10,,30,40".
    if (end == p) return FALSE;
    p = end;
    if (i < 3) {
      // A comma must follow each of the first three numbers directly. Blanks in front of a number
      // pass, because strtol skips them, and text behind the fourth number is ignored.
      if (*p != ',') return FALSE;
      ++p;
    }
  }
  // The rectangle is assigned once four numbers are read, so a failed parse leaves the caller's
  // value untouched.
  rc = CRect(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]));
  return TRUE;
}

// Gives null before the window exists as well as for an unknown id, so the callers need one test
// for both.
HWND Item(const D* dlg, UINT id) { return dlg->m_hWnd ? ::GetDlgItem(dlg->m_hWnd, static_cast<int>(id)) : nullptr; }

// A control that is not there reads as FALSE, and so does a three-state box in its indeterminate
// state.
BOOL IsChecked(const D* dlg, UINT id) {
  HWND h = Item(dlg, id);
  return h && ::SendMessage(h, BM_GETCHECK, 0, 0) == BST_CHECKED ? TRUE : FALSE;
}

// BM_SETCHECK sends no BN_CLICKED to the parent, so showing an option does not run its click
// handler.
void SetChecked(const D* dlg, UINT id, BOOL on) {
  if (HWND h = Item(dlg, id)) ::SendMessage(h, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The item data of a panel combo's selection; `fallback` without one.
int ComboValue(const D* dlg, UINT id, int fallback) {
  HWND h = Item(dlg, id);
  if (!h) return fallback;
  // CB_GETCURSEL answers CB_ERR, which is -1, when nothing is selected.
  const LRESULT sel = ::SendMessage(h, CB_GETCURSEL, 0, 0);
  if (sel < 0) return fallback;
  // The result is the value attached to the item, not its position. In the compile mode list, for
  // example, the first item carries the value 2.
  return static_cast<int>(::SendMessage(h, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
}

// Finds the item by its value and selects the first match; without a match the selection stays.
// CB_SETCURSEL sends no CBN_SELCHANGE, so a change handler can call this without running itself
// again.
void SelectComboValue(const D* dlg, UINT id, int value) {
  HWND h = Item(dlg, id);
  if (!h) return;
  const LRESULT n = ::SendMessage(h, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < n; ++i)
    if (static_cast<int>(::SendMessage(h, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == value) {
      ::SendMessage(h, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      return;
    }
}

// The filling helper wants a CComboBox, so one is attached to the dialog's control for the length
// of the call.
void FillPanelCombo(const D* dlg, UINT id, const char16_t* items, int current) {
  HWND h = Item(dlg, id);
  if (!h) return;
  CComboBox combo;
  combo.Attach(h);
  GfxComboBoxResetConstraints(&combo, items, nullptr, current, nullptr, nullptr, FALSE);
  // The control belongs to the dialog, so the temporary wrapper gives the handle up before it is
  // destroyed.
  combo.Detach();
}

// Without the toolbar combo the caller gets its own value back, and the option stays unchanged.
int ToolbarComboValue(CXTPControlComboBox* combo, int fallback) {
  return combo ? GfxXTPComboBoxGetCurValue(combo, fallback) : fallback;
}

// Connects each control id to its handler. The check box handlers read the box by the same number
// again, so an id changed here must be changed in the handler and in ApplySettingsToCtrls too.
// Panel combos react to CBN_SELCHANGE; rows without a third field take the default notification
// code of CommandRoute.
const D::CommandRoute kSwitchRoutes[] = {
    {582, &D::OnBnClickedColExpand},
    {1195, &D::OnBnClickedCrLfAfterSpcRemoveBtn},
    {1174, &D::OnBnClickedCtrlUidAutoGen},
    {650, &D::OnBnClickedRealtimeRefresh},
    {1121, &D::OnBnClickedUtf8BomOn},
    {602, &D::OnBnClickedVarSuffixAdd},
    {1168, &D::OnResFolderNameOn},
    {1169, &D::OnExcelCellMergeOn},
    {1134, &D::OnBnClickedShowLogWndOn},
    {457, &D::OnBnClickedFileLockOn},
    {IDC_PNG9_TB_OUTPUT_TYPE, &D::OnCbnSelchangeOutputTypeCombo},
    {IDC_PNG9_TB_COMPILE_MODE, &D::OnCbnSelchangeCompileModeCombo},
    {221, &D::OnCbnSelchangeSingletonApp, CBN_SELCHANGE},
    {1163, &D::OnSerialCommOn},
    {1164, &D::OnSplashScreenOn},
    {902, &D::OnBnClickedDbUseCheck},
    {1133, &D::OnBnClickedStackedWndOn},
    {1155, &D::OnCbnSelchangeAnimationTypeCombo, CBN_SELCHANGE},
    {1157, &D::OnCbnSelchangeWndStyleFlagCombo, CBN_SELCHANGE},
    {1158, &D::OnCbnSelchangeWndPosFlagCombo, CBN_SELCHANGE},
    {1156, &D::OnCbnSelchangeWndModalModeCombo, CBN_SELCHANGE},
};

}  // namespace

// ---- profile

void CPng9EditorDlg::LoadSettings() {
  (void)kSwitchRoutes;
  // Each key here must match the one in SaveSettings letter for letter. A key that differs is
  // never found, and the member silently keeps its starting value.
  m_nTrackerPos = ReadInt(u"UI-Editor-TrackerPos", m_nTrackerPos);
  m_nTrackerWidth = ReadInt(u"UI-Editor-TrackerWidth", m_nTrackerWidth);
  m_nTargetResizeRatio = ReadInt(u"UI-Editor-TargetResizeRatio", m_nTargetResizeRatio);
  m_nBaseSizeRatio = ReadInt(u"UI-Editor-BaseSizeRatio", m_nBaseSizeRatio);
  m_nOutSrcType = ReadInt(u"UI-Editor-OutSrcType", m_nOutSrcType);
  m_nCompileMode = ReadInt(u"UI-Editor-CompileMode", m_nCompileMode);
  ReadText(u"IMG-EDIT-DB-SCRIPT", m_strDbScript);
  ReadText(u"IMG-EDIT-m_szQtStringFiles", m_strQtStringFiles);
  ReadText(u"IMG-EDIT-m_szQtStringOutputDir", m_szQtStringOutputDir, std::size(m_szQtStringOutputDir));
  ReadText(u"IMG-EDIT-m_szQtStringOutputDir2", m_szQtStringOutputDir2, std::size(m_szQtStringOutputDir2));
  ReadText(u"IMG-EDIT-m_szQtStringLastDir", m_strQtStringLastDir);
  ReadText(u"IMG-EDIT-MRU-FILE", m_strMruFile);
  ReadText(u"IMG-BASE-RATIO", m_szBaseRatio, std::size(m_szBaseRatio));
  ReadText(u"IMG-TARGET-RATIO", m_szTargetRatio, std::size(m_szTargetRatio));
  // Stays empty when the key is not stored, which the test below takes as "no saved position".
  std::u16string rect;
  ReadText(u"IMG-EDIT-WND-RECT", rect);
  CRect rc;
  // The saved rectangle is replaced after a complete parse, never by a half-read one.
  if (!rect.empty() && ParseRect(rect, rc)) m_rcSavedWnd = rc;
  m_nZoomFactor = ReadInt(u"IMG-EDIT-ZoomFactor", m_nZoomFactor);
  m_bVarSuffixOn = ReadBool(u"IMG-EDIT-VAR-SUFFIX", m_bVarSuffixOn);
  m_bZoom1x1 = ReadBool(u"IMG-EDIT-VAR-ZOOM_1X1", m_bZoom1x1);
  m_bStartPkgOn = ReadBool(u"IMG-EDIT-StartPkgOn", m_bStartPkgOn);
  m_bStackedWnd = ReadBool(u"IMG-EDIT-StackedWnd", m_bStackedWnd);
  m_bShowLogWnd = ReadBool(u"IMG-EDIT-ShowLogWnd", m_bShowLogWnd);
  m_bBgGenerateOn = ReadBool(u"IMG-EDIT-BG-GENERATE", m_bBgGenerateOn);
  m_bGridColumnExpand = ReadBool(u"IMG-EDIT-GRID-COLUMN-EXPAND", m_bGridColumnExpand);
  m_bCtrlUidAutoGen = ReadBool(u"IMG-EDIT-CTRL-UID-AUTO-GEN", m_bCtrlUidAutoGen);
  m_bUICtrlMultiSelectOn = ReadBool(u"IMG-EDIT-UICtrlMultiSelectOn", m_bUICtrlMultiSelectOn);
  ReadText(u"IMG-EDIT-TransparentRect", m_szTransparentRect, std::size(m_szTransparentRect));
  ReadText(u"IMG-EDIT-ImgResizeWidthHeight", m_szImgResizeWidthHeight, std::size(m_szImgResizeWidthHeight));
  ReadText(u"IMG-EDIT-WaterMarkText", m_szWaterMarkText, std::size(m_szWaterMarkText));
  m_bUiBtnBg1PxGapOn = ReadBool(u"IMG-EDIT-UiBtnBg1PxGapOn", m_bUiBtnBg1PxGapOn);
  m_bResourceFolderNameAllowed = ReadBool(u"IMG-EDIT-ResourceFolderNameAllowed", m_bResourceFolderNameAllowed);
  m_bExcelCellMergeOn = ReadBool(u"IMG-EDIT-ExcelCellMergeOn", m_bExcelCellMergeOn);
  m_nQuality = ReadInt(u"IMG-EDIT-Quality", m_nQuality);
  m_bToJpeg = ReadBool(u"IMG-EDIT-ToJPEG", m_bToJpeg);
  m_bAutoCalcImageBoundBox = ReadBool(u"IMG-EDIT-AutoCalcImageBoundBox", m_bAutoCalcImageBoundBox);
  m_bShowCtrlsLayout = ReadBool(u"IMG-EDIT-ShowCtrlsLayout", m_bShowCtrlsLayout);
  m_bAddSurfaceViewBg = ReadBool(u"IMG-EDIT-AddSurfaceViewBg", m_bAddSurfaceViewBg);
  m_bSrcUtf8ModeOn = ReadBool(u"IMG-EDIT-m_bSrcUtf8ModeOn", m_bSrcUtf8ModeOn);
  m_bCrLfAfterSpcRemove = ReadBool(u"IMG-EDIT-m_bCrLfAfterSpcRemove", m_bCrLfAfterSpcRemove);
  m_bLockPwdEnable = ReadBool(u"IMG-EDIT-LockPwdEnable", m_bLockPwdEnable);
}

// With all set to 0 the function stops after the first block; any other value writes the second
// block as well.
void CPng9EditorDlg::SaveSettings(int all) {
  // While the window lives, these values are taken from the controls, because the watermark edit
  // has no change handler among the routes above. Without a window the members are written as they
  // stand.
  if (m_hWnd) {
    m_bResourceFolderNameAllowed = IsChecked(this, 1168);
    m_bExcelCellMergeOn = IsChecked(this, 1169);
    if (HWND wm = Item(this, 1127)) ::GetWindowText(wm, m_szWaterMarkText, static_cast<int>(std::size(m_szWaterMarkText)));
  }
  WriteInt(u"UI-Editor-TrackerPos", m_nTrackerPos);
  WriteInt(u"UI-Editor-TrackerWidth", m_nTrackerWidth);
  WriteInt(u"UI-Editor-TargetResizeRatio", m_nTargetResizeRatio);
  WriteInt(u"UI-Editor-BaseSizeRatio", m_nBaseSizeRatio);
  WriteInt(u"UI-Editor-OutSrcType", m_nOutSrcType);
  WriteInt(u"UI-Editor-CompileMode", m_nCompileMode);
  WriteText(u"IMG-EDIT-DB-SCRIPT", m_strDbScript.c_str());
  WriteText(u"IMG-EDIT-m_szQtStringFiles", m_strQtStringFiles.c_str());
  WriteText(u"IMG-EDIT-m_szQtStringOutputDir", m_szQtStringOutputDir);
  WriteText(u"IMG-EDIT-m_szQtStringOutputDir2", m_szQtStringOutputDir2);
  WriteText(u"IMG-EDIT-m_szQtStringLastDir", m_strQtStringLastDir.c_str());
  WriteText(u"IMG-EDIT-TransparentRect", m_szTransparentRect);
  WriteText(u"IMG-EDIT-ImgResizeWidthHeight", m_szImgResizeWidthHeight);
  WriteText(u"IMG-EDIT-WaterMarkText", m_szWaterMarkText);
  WriteInt(u"IMG-EDIT-UiBtnBg1PxGapOn", m_bUiBtnBg1PxGapOn ? 1 : 0);
  WriteInt(u"IMG-EDIT-ResourceFolderNameAllowed", m_bResourceFolderNameAllowed ? 1 : 0);
  WriteInt(u"IMG-EDIT-ExcelCellMergeOn", m_bExcelCellMergeOn ? 1 : 0);
  // The ratio texts, window position, zoom and view switches below keep their stored values on a
  // partial save.
  if (!all) return;

  WriteText(u"IMG-EDIT-MRU-FILE", m_strMruFile.c_str());
  WriteText(u"IMG-BASE-RATIO", m_szBaseRatio);
  WriteText(u"IMG-TARGET-RATIO", m_szTargetRatio);
  // Room enough: four 32-bit numbers take at most 11 characters each, and with three commas and
  // the NUL that makes 48.
  TCHAR rect[80];
  // The order left, top, right, bottom is the one ParseRect reads back, so a window from 10,20 to
  // 810,620 is stored as "10,20,810,620".
  FormatT(rect, std::size(rect), u"%d,%d,%d,%d", static_cast<int>(m_rcSavedWnd.left), static_cast<int>(m_rcSavedWnd.top),
          static_cast<int>(m_rcSavedWnd.right), static_cast<int>(m_rcSavedWnd.bottom));
  WriteText(u"IMG-EDIT-WND-RECT", rect);
  WriteInt(u"IMG-EDIT-ZoomFactor", m_nZoomFactor);
  WriteInt(u"IMG-EDIT-VAR-SUFFIX", m_bVarSuffixOn ? 1 : 0);
  WriteInt(u"IMG-EDIT-VAR-ZOOM_1X1", m_bZoom1x1 ? 1 : 0);
  WriteInt(u"IMG-EDIT-StartPkgOn", m_bStartPkgOn ? 1 : 0);
  WriteInt(u"IMG-EDIT-StackedWnd", m_bStackedWnd ? 1 : 0);
  WriteInt(u"IMG-EDIT-ShowLogWnd", m_bShowLogWnd ? 1 : 0);
  WriteInt(u"IMG-EDIT-BG-GENERATE", m_bBgGenerateOn ? 1 : 0);
  WriteInt(u"IMG-EDIT-GRID-COLUMN-EXPAND", m_bGridColumnExpand ? 1 : 0);
  WriteInt(u"IMG-EDIT-CTRL-UID-AUTO-GEN", m_bCtrlUidAutoGen ? 1 : 0);
  WriteInt(u"IMG-EDIT-UICtrlMultiSelectOn", m_bUICtrlMultiSelectOn ? 1 : 0);
  WriteInt(u"IMG-EDIT-Quality", m_nQuality);
  WriteInt(u"IMG-EDIT-ToJPEG", m_bToJpeg ? 1 : 0);
  WriteInt(u"IMG-EDIT-AutoCalcImageBoundBox", m_bAutoCalcImageBoundBox ? 1 : 0);
  WriteInt(u"IMG-EDIT-ShowCtrlsLayout", m_bShowCtrlsLayout ? 1 : 0);
  WriteInt(u"IMG-EDIT-AddSurfaceViewBg", m_bAddSurfaceViewBg ? 1 : 0);
  WriteInt(u"IMG-EDIT-m_bSrcUtf8ModeOn", m_bSrcUtf8ModeOn ? 1 : 0);
  WriteInt(u"IMG-EDIT-m_bCrLfAfterSpcRemove", m_bCrLfAfterSpcRemove ? 1 : 0);
  WriteInt(u"IMG-EDIT-LockPwdEnable", m_bLockPwdEnable ? 1 : 0);
}

// ---- controls

void CPng9EditorDlg::ApplySettingsToCtrls() {
  // Nothing is flushed from the log queue either while there is no window; the queue waits for a
  // later call.
  if (!m_hWnd) return;
  // Pairs of control id and option. A few of them, such as m_bUICtrlEditing and m_bDbUse, are not
  // read by LoadSettings and show the state of this session.
  const std::pair<UINT, BOOL> checks[] = {
      {602, m_bVarSuffixOn},          {1162, m_bZoom1x1},           {1057, m_bStartPkgOn},
      {1133, m_bStackedWnd},          {1134, m_bShowLogWnd},        {777, m_bBgGenerateOn},
      {582, m_bGridColumnExpand},     {1174, m_bCtrlUidAutoGen},    {612, m_bUICtrlMultiSelectOn},
      {1128, m_bUiBtnBg1PxGapOn},     {1168, m_bResourceFolderNameAllowed}, {1169, m_bExcelCellMergeOn},
      {1165, m_bToJpeg},              {650, m_bAutoCalcImageBoundBox}, {678, m_bShowCtrlsLayout},
      {1121, m_bSrcUtf8ModeOn},       {1195, m_bCrLfAfterSpcRemove}, {580, m_bUICtrlEditing},
      {685, m_bShowOptimizedRect},    {624, m_bImageOverlay},       {902, m_bDbUse},
  };
  for (const auto& [id, on] : checks) SetChecked(this, id, on);
  if (HWND wm = Item(this, 1127)) ::SetWindowText(wm, m_szWaterMarkText);
  // The quality setting can be changed while JPEG output is on.
  if (m_pCbQuality) m_pCbQuality->SetEnabled(m_bToJpeg);
  if (m_pEdZipPwd) m_pEdZipPwd->SetEnabled(m_bLockPwdEnable);
  if (m_menuPopup.m_hMenu)
    ::CheckMenuItem(m_menuPopup.m_hMenu, 457, MF_BYCOMMAND | (m_bLockPwdEnable ? MF_CHECKED : MF_UNCHECKED));
  // The stored ratio is used as an item position, so it is checked against the filled list first:
  // with 5 items, 0 to 4 are accepted and a stored 7 leaves the selection alone.
  if (m_pCbBaseRatio && m_nBaseSizeRatio >= 0 && m_nBaseSizeRatio < m_pCbBaseRatio->GetCount())
    m_pCbBaseRatio->SetCurSel(m_nBaseSizeRatio);
  if (m_pCbTargetRatio && m_nTargetResizeRatio >= 0 && m_nTargetResizeRatio < m_pCbTargetRatio->GetCount())
    m_pCbTargetRatio->SetCurSel(m_nTargetResizeRatio);
  if (m_pDbScriptEdit && m_pDbScriptEdit->m_hWnd) ::SetWindowText(m_pDbScriptEdit->m_hWnd, m_strDbScript.c_str());
  // Appends queued before the window existed reach the log edit now.
  FlushLogEditQueue();
}

// The toolbar combos open with the option members. The panel combos open with value 0, because
// what they show belongs to a package or group and not to the profile.
void CPng9EditorDlg::FillOptionCombos() {
  if (m_pCbOutputType) GfxXTPComboBoxResetConstraints(m_pCbOutputType, kOutputTypeItems, u';', nullptr, m_nOutSrcType, TRUE, -1);
  if (m_pCbCompileMode)
    GfxXTPComboBoxResetConstraints(m_pCbCompileMode, kCompileModeItems, u';', nullptr, m_nCompileMode, TRUE, -1);
  FillPanelCombo(this, 221, kSingletonItems, 0);
  FillPanelCombo(this, 1155, kAnimationItems, 0);
  // The flags are printed in decimal in front of the colon, here 134270976, 2048 and 2050. The
  // formatted string is a temporary that lives until the call returns, so the pointer must not be
  // kept.
  FillPanelCombo(this, 1157,
                 StrFormatT(u"0:*None*;%d : 1.일반 창;%d : 2.Flat 창;%d : 3.Flat 모달창;", kQtWindowTitleButtons,
                            kQtFrameless, kQtFramelessDialog)
                     .c_str(),
                 0);
  // The last two items carry joined bits: 262144 + 4194304 = 4456448 for on top with full screen,
  // and 71303168 for on bottom with full screen.
  FillPanelCombo(this, 1158,
                 StrFormatT(u"0 : 1.일반 ;%d : 2.최상단 위치;%d : 3.최하단 위치;%d : 4.전체화면;%d : 5.최상단+전체화면;%d : "
                            u"6.최하단+전체화면;",
                            kQtStaysOnTop, kQtStaysOnBottom, kQtFullScreen, kQtStaysOnTop | kQtFullScreen,
                            kQtStaysOnBottom | kQtFullScreen)
                     .c_str(),
                 0);
  FillPanelCombo(this, 1156, kModalItems, 0);
}

// ---- option switches

void CPng9EditorDlg::OnBnClickedColExpand() {
  m_bGridColumnExpand = IsChecked(this, 582);
  // The hook is an optional member function pointer. The option is set before the call, so the
  // hook already finds the new value.
  if (Hooks().setupDesignReport) (this->*Hooks().setupDesignReport)();
}
void CPng9EditorDlg::OnBnClickedCrLfAfterSpcRemoveBtn() { m_bCrLfAfterSpcRemove = IsChecked(this, 1195); }
void CPng9EditorDlg::OnBnClickedCtrlUidAutoGen() { m_bCtrlUidAutoGen = IsChecked(this, 1174); }
// Box 650 drives the automatic bounding box option, in spite of the handler's name;
// ApplySettingsToCtrls uses the same pairing.
void CPng9EditorDlg::OnBnClickedRealtimeRefresh() { m_bAutoCalcImageBoundBox = IsChecked(this, 650); }
void CPng9EditorDlg::OnBnClickedUtf8BomOn() { m_bSrcUtf8ModeOn = IsChecked(this, 1121); }
void CPng9EditorDlg::OnBnClickedVarSuffixAdd() { m_bVarSuffixOn = IsChecked(this, 602); }
void CPng9EditorDlg::OnResFolderNameOn() { m_bResourceFolderNameAllowed = IsChecked(this, 1168); }
void CPng9EditorDlg::OnExcelCellMergeOn() { m_bExcelCellMergeOn = IsChecked(this, 1169); }

void CPng9EditorDlg::OnBnClickedShowLogWndOn() {
  m_bShowLogWnd = IsChecked(this, 1134);
  // The flag must be set before the layout is computed again.
  RecalcLayout();
}

// This is a menu command as well, with no check box to read, so the member itself is flipped. The
// password edit and the check mark of item 457 then follow it, as in ApplySettingsToCtrls.
void CPng9EditorDlg::OnBnClickedFileLockOn() {
  m_bLockPwdEnable = m_bLockPwdEnable ? FALSE : TRUE;
  if (m_pEdZipPwd) m_pEdZipPwd->SetEnabled(m_bLockPwdEnable);
  if (m_menuPopup.m_hMenu)
    ::CheckMenuItem(m_menuPopup.m_hMenu, 457, MF_BYCOMMAND | (m_bLockPwdEnable ? MF_CHECKED : MF_UNCHECKED));
}

// The present value is the fallback, so a combo that is absent changes nothing.
void CPng9EditorDlg::OnCbnSelchangeOutputTypeCombo() { m_nOutSrcType = ToolbarComboValue(m_pCbOutputType, m_nOutSrcType); }
void CPng9EditorDlg::OnCbnSelchangeCompileModeCombo() {
  m_nCompileMode = ToolbarComboValue(m_pCbCompileMode, m_nCompileMode);
}

// ---- switches of the layout model

void CPng9EditorDlg::OnCbnSelchangeSingletonApp() {
  if (!m_pCurPkg) return;
  // The list offers 0 to 3, so the cast to BYTE loses nothing; without a selection the package
  // keeps its mode.
  m_pCurPkg->singleton_mode = static_cast<BYTE>(ComboValue(this, 221, m_pCurPkg->singleton_mode));
  m_bSheetChanged = TRUE;
}

void CPng9EditorDlg::OnSerialCommOn() {
  if (!m_pCurPkg) return;
  m_pCurPkg->use_serial = IsChecked(this, 1163) ? 1 : 0;
  m_bSheetChanged = TRUE;
}

void CPng9EditorDlg::OnSplashScreenOn() {
  if (!m_pCurPkg) return;
  m_pCurPkg->use_splash = IsChecked(this, 1164) ? 1 : 0;
  m_bSheetChanged = TRUE;
}

void CPng9EditorDlg::OnBnClickedDbUseCheck() {
  // The dialog's own flag follows the box even when no package is open.
  m_bDbUse = IsChecked(this, 902);
  if (m_pCurPkg) m_pCurPkg->use_db = m_bDbUse ? 1 : 0;
}

void CPng9EditorDlg::OnBnClickedStackedWndOn() {
  if (!m_pCurGroup) return;
  const BOOL on = IsChecked(this, 1133);
  m_pCurGroup->stacked_wnd = on ? 1 : 0;
  // Both fields describe the same choice and change together: kind 4 goes with a stacked window,
  // kind 3 with a plain one. The dialog's option is set too, so the choice also reaches the
  // profile.
  m_pCurGroup->group_kind = on ? 4 : 3;
  m_bStackedWnd = on;
}

void CPng9EditorDlg::OnCbnSelchangeAnimationTypeCombo() {
  if (!m_pCurGroup) return;
  m_pCurGroup->cell_num_1 = static_cast<BYTE>(ComboValue(this, 1155, m_pCurGroup->cell_num_1));
  SetModified(TRUE);
}

void CPng9EditorDlg::OnCbnSelchangeWndStyleFlagCombo() {
  if (!m_pCurGroup) return;
  // Stored without a cast to BYTE, unlike the animation type: 0x800D000 would not fit.
  m_pCurGroup->cell_num_3 = ComboValue(this, 1157, m_pCurGroup->cell_num_3);
  SetModified(TRUE);
}

void CPng9EditorDlg::OnCbnSelchangeWndPosFlagCombo() {
  if (!m_pCurGroup) return;
  m_pCurGroup->cell_num_4 = ComboValue(this, 1158, m_pCurGroup->cell_num_4);
  SetModified(TRUE);
}

// A modal window of the Qt targets must derive from QDialog: the base class is
// changed with the user's consent, or the mode goes back to modeless.
void CPng9EditorDlg::OnCbnSelchangeWndModalModeCombo() {
  if (!m_pCurGroup) return;
  const int mode = ComboValue(this, 1156, m_pCurGroup->cell_num_2);
  // Output types 5 and 6 are the two Qt entries of the output list. Mode 0 never asks, and other
  // targets take the mode as it is.
  if (mode != 0 && (m_nOutSrcType == 5 || m_nOutSrcType == 6)) {
    TCHAR base[260] = {};
    if (HWND h = Item(this, 1141)) ::GetWindowText(h, base, static_cast<int>(std::size(base)));
    // The comparison ignores case, so "qdialog" passes without a question. If control 1141 is
    // absent, base stays empty and the question is asked.
    if (tcsicmp(base, u"QDialog") != 0) {
      const std::u16string question = StrFormatT(
          u"모달(modal)로 동작하게 하려면 Base클래스가 QDialog 여야 합니다.\n---------\n상속 : %s -> "
          u"QDialog\n----------\n\n모달로 설정할까요?",
          base);
      if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        SelectComboValue(this, 1156, 0);
        return;
      }
      if (HWND h = Item(this, 1141)) ::SetWindowText(h, u"QDialog");
      // The group owns this text as a C heap string, so the old one is released with free before
      // tcsdup supplies a new one. Pointers taken from the field earlier are invalid afterwards.
      free(m_pCurGroup->cell_text_1);
      m_pCurGroup->cell_text_1 = tcsdup(u"QDialog");
    }
  }
  m_pCurGroup->cell_num_2 = static_cast<BYTE>(mode);
  SetModified(TRUE);
}
