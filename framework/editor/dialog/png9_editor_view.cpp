// How the editor shows the layout rather than what it holds: the state,
// sheet/background, quality and flag combos of the command bar, the display
// check boxes, the file path typed by hand, the splitter between the canvas
// and the report pane, and the lock of the editing controls while a build
// runs. (The zoom combo and the 1:1 switch live with the canvas calls in
// png9_editor_canvas.cpp.)
#include <algorithm>
#include <cwctype>
#include <string>

#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/profile.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "png9_editor_dlg.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using D = CPng9EditorDlg;

const D::CommandRoute kViewRoutes[] = {
    {IDC_PNG9_TB_ITEM_STATE, &D::OnCbnSelchangeItemStatesCombo},
    {IDC_PNG9_TB_MODULE, &D::OnCbnSelchangeBgOrSheetChanged},
    {379, &D::OnBnClickedBgRefresh},
    {IDC_PNG9_TB_QUALITY, &D::OnCbnSelchangeQualityCombo},
    {IDC_PNG9_TB_HALIGN, &D::OnCbnSelchangeHorizontalFlagCombo},
    {IDC_PNG9_TB_VALIGN, &D::OnCbnSelchangeVerticalFlagCombo},
    {551, &D::OnBnClickedBgToTop},
    {685, &D::OnBnClickedShowOptimizedRect},
    {678, &D::OnBnClickedShowUICtrls},
    {777, &D::OnBnClickedBgGenerateOn},
    // The window layer reports every change of a single-line edit as EN_CHANGE
    // (the desktop sends EN_UPDATE just before it): both reach the handler.
    {IDC_PNG9_FILE_EDIT, &D::OnUpdateEdit, EN_UPDATE},
    {IDC_PNG9_FILE_EDIT, &D::OnUpdateEdit, EN_CHANGE},
};
const D::CommandRoute kResizeRoute(528, 532, &D::OnScreenUIButtonClicked);

// The canvas's left edge in the client area: the split x is the canvas pane's width.
constexpr int kLeftPaneOffset = 0;
// The drag bar: 3 pixels either side of the split, from below the command bar down.
constexpr int kBarHalf = 3;

// Controls disabled while a build runs, by kind (ids of the option panel).
constexpr UINT kLockedButtons[] = {384, 385, 1129, 1130, 1135, 1137, 1193, 1142, 1144,
                                   1171, 1143, 1078, 600, 608, 610, 607, 611};
constexpr UINT kLockedChecks[] = {1168, 1128, 1057, 1133, 1163, 1164};
constexpr UINT kLockedCombos[] = {1155, 1156, 1157, 1158, 1125, 221};
constexpr UINT kLockedEdits[] = {1139, 638, 1070, 553, 1054, 578, 1058, 1141, 1132, 786, 818, 820};
constexpr UINT kLockedToolbarCombos[] = {IDC_PNG9_TB_MODULE, IDC_PNG9_TB_ITEM_STATE, IDC_PNG9_TB_ZOOM};

// The wait cursor for the length of a load.
class WaitCursor {
 public:
  WaitCursor() : previous_(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { ::SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

std::u16string ComboText(CXTPControlComboBox* combo) {
  if (!combo) return {};
  const int sel = combo->GetCurSel();
  return (sel >= 0 ? combo->GetLBText(sel) : combo->GetEditText()).GetString();
}

// The whole number a combo's chosen text starts with (0 when it starts with none).
int ComboNumber(CXTPControlComboBox* combo) {
  const std::u16string text = ComboText(combo);
  return text.empty() ? 0 : ttoi(text.c_str());
}

std::u16string LowerExtension(const std::u16string& path) {
  const size_t sep = path.find_last_of(u"\\/");
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || (sep != std::u16string::npos && dot < sep)) return {};
  std::u16string ext = path.substr(dot);
  for (char16_t& c : ext)
    if (c < 128) c = static_cast<char16_t>(std::towlower(c));
  return ext;
}

bool Checked(HWND dlg, int id) { return ::SendMessage(::GetDlgItem(dlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void SetCheck(HWND dlg, int id, bool on) {
  ::SendMessage(::GetDlgItem(dlg, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

void SelectText(CXTPControlComboBox* combo, const TCHAR* text) {
  if (!combo || !text) return;
  for (int i = 0; i < combo->GetCount(); ++i)
    if (std::u16string(combo->GetLBText(i).GetString()) == text) {
      combo->SetCurSel(i);
      return;
    }
}

}  // namespace

// ---- canvas calls

int CPng9EditorDlg::ReplaceBgFile(const TCHAR* dir, int pkgNum, const TCHAR* file, int makePkg) {
  (void)kViewRoutes;
  (void)kResizeRoute;
  if (!m_pImgView) return -1;
  if (!m_pImgView->GetBgUICtrl()) {
    // No background record yet: the first form makes it, on the package's list.
    if (makePkg && pkgNum > 0 && !m_pImgView->GetUIPkgObj(pkgNum)) m_pImgView->AddNewUICtrlPkg(pkgNum);
    return m_pImgView->ReplaceBgImage(nullptr, nullptr, nullptr, dir, pkgNum, file, static_cast<TCHAR>(m_nItemState),
                                      TRUE, TRUE, 0, 0) > 0
               ? 1
               : 0;
  }
  return m_pImgView->ReplaceBgImage(dir, pkgNum, file, TRUE, makePkg ? TRUE : FALSE) ? 1 : 0;
}

int CPng9EditorDlg::ReloadImageWithBg(TCHAR letter) {
  if (!m_pImgView || !m_pCurGroup || !m_pCurGroup->bg_ctrl) return 0;
  if (!letter) letter = static_cast<TCHAR>(m_nItemState);
  return m_pImgView->ReplaceBgImage(m_pCurGroup, m_pCurGroup->bg_ctrl, m_pCurGroup->name_lower, m_szBgImageDir,
                                    m_pCurPkg ? m_pCurPkg->pkg_num : 0, m_szBgImageFile, letter, TRUE, TRUE, 0, 0);
}

void CPng9EditorDlg::SetCurSheetName(const TCHAR* name) { tcsncpy(m_szCurSheetName, name ? name : u"", 99); }

// ---- state and sheet combos

// 698: the chosen state letter; with a current group its background in that state.
void CPng9EditorDlg::OnCbnSelchangeItemStatesCombo() {
  if (!m_pCbItemState || m_pCbItemState->GetCurSel() < 0) return;
  m_nItemState = static_cast<int>(m_pCbItemState->GetItemData(m_pCbItemState->GetCurSel()));
  if (!m_pCurGroup) return;
  WaitCursor wait;
  ReloadImageWithBg(static_cast<TCHAR>(m_nItemState));
}

void CPng9EditorDlg::OnBnClickedBgRefresh() { OnCbnSelchangeBgOrSheetChanged(); }

// 557 (and 379): a picture document takes the chosen decoration as its
// background; a workbook loads the chosen sheet, offering to save a changed
// one first.
void CPng9EditorDlg::OnCbnSelchangeBgOrSheetChanged() {
  if (!m_pCbModule) return;
  const std::u16string path = GetDocPath();
  const std::u16string chosen = ComboText(m_pCbModule);
  const std::u16string ext = LowerExtension(path);
  if (ext != u".xls" && ext != u".xlsx") {
    SetCurSheetName(chosen.c_str());
    ReplaceBgFile(m_szDecorationDir, m_pCurPkg ? m_pCurPkg->pkg_num : 0, chosen.c_str(), 1);
    return;
  }
  if (m_bSheetChanged) {
    TCHAR text[1400];
    FormatT(text, 1400,
            u"현재 시트가 변경되었습니다.\n------------------\n경로: %s\n------------------\n\n설정을 저장할까요?\n\n(저장을 "
            u"원치 않으면, 아니오를 누르세요)",
            path.c_str());
    const int answer = ::MessageBox(m_hWnd, text, u"QUESTION", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) {
      // The sheet on show stays, and the combo says so again.
      SelectText(m_pCbModule, m_szCurSheetName);
      return;
    }
    if (answer == IDYES && !SaveLayoutWorkbook(TRUE)) {
      // Loading the other sheet now would drop the changes that could not be saved.
      SelectText(m_pCbModule, m_szCurSheetName);
      return;
    }
    m_bSheetChanged = FALSE;
  }
  SetCurSheetName(chosen.c_str());
  {
    WaitCursor wait;
    int mode = 0;
    m_nLastCtrlNum = ImportUIDataFromExcel(path.c_str(), chosen.empty() ? nullptr : chosen.c_str(),
                                           m_szSearchedClassName[0] ? m_szSearchedClassName : nullptr, &mode, FALSE,
                                           TRUE);
    // A sheet loaded as one window (mode 3) shows the group named like the sheet.
    ui_res_info_list_pkg_s* pkg = m_pImgView ? m_pImgView->GetCurPkg() : m_pCurPkg;
    if (mode == 3 && !chosen.empty())
      if (ui_res_group_info_s* bySheet = GetResGroupBySheetName(pkg, chosen.c_str())) m_pCurGroup = bySheet;
    if (m_pCurGroup && m_pImgView) m_pImgView->SetCurGroupObj(m_pCurGroup);
    if (Hooks().rebuildDesignReport) (this->*Hooks().rebuildDesignReport)();
  }
  // A load that named no group shows the sheet's first group (first scene, first group).
  if (!m_pCurGroup && m_pCurPkg && m_pCurPkg->scenes && m_pImgView) {
    for (const auto& [sceneNum, scene] : *m_pCurPkg->scenes) {
      if (scene && scene->groups && !scene->groups->empty()) {
        m_pCurGroup = m_pImgView->GetGroupObj(m_pCurPkg->pkg_num, sceneNum, scene->groups->begin()->first, TRUE);
        break;
      }
    }
  }
  if (m_pCurGroup && m_pCurGroup->bg_ctrl) {
    // The background's path is split into the background buffers and shown (in the current state).
    if (m_pImgView) m_pImgView->SetStateLetter(static_cast<TCHAR>(m_nItemState));
    ShowGroupBackground(m_pCurGroup);
    SetCheck(m_hWnd, 1057, m_pCurGroup->is_start_group != 0);
    SetCheck(m_hWnd, 1133, m_pCurGroup->is_sub_widget != 0);
    RefreshUICtrlTypes();
  } else {
    SetCheck(m_hWnd, 1057, false);
    SetCheck(m_hWnd, 1133, false);
  }
  if (Hooks().refreshGroupLists) (this->*Hooks().refreshGroupLists)();
}

// ---- quality and flag combos (hidden at creation)

void CPng9EditorDlg::OnCbnSelchangeQualityCombo() {
  const int q = ComboNumber(m_pCbQuality);
  if (q < 10 || q > 100) return;
  m_nQuality = q;
  if (m_pImgView) m_pImgView->SetJPEGQuality(static_cast<BYTE>(q));
}

void CPng9EditorDlg::OnCbnSelchangeHorizontalFlagCombo() {
  const int q = ComboNumber(m_pCbHAlign);
  if (q < 10 || q > 100) return;
  m_nQuality = q;
  if (m_pImgView) m_pImgView->SetJPEGQuality(static_cast<BYTE>(q));
}

void CPng9EditorDlg::OnCbnSelchangeVerticalFlagCombo() {
  const int q = ComboNumber(m_pCbVAlign);
  if (q < 10 || q > 100) return;
  if (m_pImgView) m_pImgView->SetJPEGQuality(static_cast<BYTE>(std::clamp(m_nQuality, 0, 255)));
}

// ---- display check boxes

// 551 "배경을 맨위로" (until the editor closes).
void CPng9EditorDlg::OnBnClickedBgToTop() {
  m_bBgToTop = Checked(m_hWnd, 551) ? TRUE : FALSE;
  if (m_pImgView) m_pImgView->SetBgToTop(m_bBgToTop, TRUE);
}

// 685 "최적화 영역-ON" (until the editor closes); the tracker callback reads the switch too.
void CPng9EditorDlg::OnBnClickedShowOptimizedRect() {
  m_bShowOptimizedRect = Checked(m_hWnd, 685) ? TRUE : FALSE;
  if (m_pImgView) m_pImgView->ShowOptimizedRect(m_bShowOptimizedRect, TRUE);
}

// 678 "UI 영역 표시" (kept with the settings).
void CPng9EditorDlg::OnBnClickedShowUICtrls() {
  ShowCtrlsLayout(Checked(m_hWnd, 678) ? TRUE : FALSE);
  if (m_pImgView) m_pImgView->ShowCtrlsLayout(m_bShowCtrlsLayout, TRUE);
}

// 777 "BG 생성 ON" (kept with the settings): only stored.
void CPng9EditorDlg::OnBnClickedBgGenerateOn() { m_bBgGenerateOn = Checked(m_hWnd, 777) ? TRUE : FALSE; }

// ---- image resize commands

// 528 resizes the control images with a variable ratio and 532 centres them
// at 1:1; both are batch runs of the image tools, which this build does not
// carry yet, so neither does anything. 529-531 (rotations) have no action.
// 528 resizes picture files by a ratio or to a size, 532 centres them into a
// size; the rotations 529-531 have no action.
void CPng9EditorDlg::OnScreenUIButtonClicked(UINT id) {
  if (id == 528) ResizeImagesWithRatio(0, 0);
  else if (id == 532) ResizeImagesWithRatio(50, 0);
}

// ---- the file path typed by hand

void CPng9EditorDlg::OnUpdateEdit() {
  // The editor's own writes (SetDocPath, and any write under the refresh
  // guard) are no path typed by the user: reloading them would loop.
  if (!m_bViewReady || m_bOwnPathWrite || m_bRefreshGuard) return;
  OnBnClickedFileRefresh();
  m_strMruFile = GetDocPath();
  platform::AppProfile().WriteProfileString(u"Settings", u"IMG-EDIT-MRU-FILE", m_strMruFile.c_str());
}

// ---- the splitter

BOOL CPng9EditorDlg::BeginSplitterDrag(CPoint point) {
  if (!m_rcSplitter.PtInRect(point)) return FALSE;
  CRect client;
  GetClientRect(&client);
  m_bSplitterDrag = TRUE;
  m_nSplitterDragStartX = point.x;
  m_rcSplitterBar = CRect(m_nTrackerPos - kBarHalf, PNG9_TOOLBAR_HEIGHT, m_nTrackerPos + kBarHalf, client.bottom);
  SetCapture();
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
  return TRUE;
}

void CPng9EditorDlg::MoveSplitterDrag(CPoint point) {
  if (!m_bSplitterDrag) return;
  const int left = m_nTrackerPos - kBarHalf + (point.x - m_nSplitterDragStartX);
  m_rcSplitterBar = CRect(left, m_rcSplitterBar.top, left + 2 * kBarHalf, m_rcSplitterBar.bottom);
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CPng9EditorDlg::EndSplitterDrag(CPoint point) {
  if (!m_bSplitterDrag) return;
  m_bSplitterDrag = FALSE;
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  const int dx = point.x - m_nSplitterDragStartX;
  const int left = m_nTrackerPos - kBarHalf + dx;
  const int x = dx > 0 ? left : left + kBarHalf;
  m_rcSplitterBar = CRect();
  if (x >= 100 && x <= 1100) {
    const int pos = x - kLeftPaneOffset;
    platform::AppProfile().WriteProfileInt(u"Settings", u"UI-Editor-TrackerPos", pos);
    platform::AppProfile().WriteProfileInt(u"Settings", u"UI-Editor-TrackerWidth", x);
    SetTrackerPos(pos);
    SetZoomFactor(m_nZoomFactor / 100.0, TRUE);
  }
  ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// ---- the build lock

void CPng9EditorDlg::LockUiCtrlsForBuild(BOOL on) {
  const BOOL enable = on ? TRUE : FALSE;
  m_bLockedForBuild = enable ? FALSE : TRUE;
  for (UINT id : kLockedToolbarCombos)
    if (CXTPControl* c = FindToolbarControl(id)) c->SetEnabled(enable);
  if (m_pTab && m_pTab->m_hWnd) ::EnableWindow(m_pTab->m_hWnd, enable);
  if (m_pImgView && m_pImgView->m_hWnd) ::EnableWindow(m_pImgView->m_hWnd, enable);
  auto enableAll = [this, enable](const auto& ids) {
    for (UINT id : ids)
      if (HWND h = ::GetDlgItem(m_hWnd, static_cast<int>(id))) ::EnableWindow(h, enable);
  };
  enableAll(kLockedButtons);
  enableAll(kLockedChecks);
  enableAll(kLockedCombos);
  enableAll(kLockedEdits);
  if (m_pToolBar && m_pToolBar->m_hWnd) m_pToolBar->Invalidate(FALSE);
}
