// The "Edit/Add Item" dialog: its template, the controls made at opening, the
// fixed layout, the project and assignee choices, Save, and dropped files.
#include "data_edit_dlg.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "issue_view.h"
#include "platform/base/codepage.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "str_path.h"

namespace olvesk {
namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

constexpr DWORD kButton = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
// CBS_SORT makes the list order differ from the map's, which is why FillCombo stores each id as
// item data instead of relying on positions.
constexpr DWORD kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_SORT;

// Template 1053; the tabs, grids and the content pane are made at opening.
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"Title :", kTitleLabelId, 0, 20, 30, 8, kLabel, 0},
    {WC_EDIT, u"", kTitleEditId, 30, 20, 150, 14, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 0},
    {WC_BUTTON, u"Save", kEditSaveId, 150, 335, 40, 18, kButton, 0},
    {WC_BUTTON, u"Close", IDCANCEL, 210, 335, 40, 18, kButton, 0},
    {WC_STATIC, u"Assignee :", kAssigneeLabelId, 185, 20, 40, 8, kLabel, 0},
    {WC_COMBOBOX, u"", kAssigneeComboId, 225, 20, 175, 100, kDropList, 0},
    {WC_COMBOBOX, u"", kProjectComboId, 30, 3, 120, 100, kDropList, 0},
    {WC_STATIC, u"Project :", kProjectLabelId, 0, 5, 30, 8, kLabel, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  405,
                                  359,
                                  u"Edit/Add Item",
                                  u"MS Shell Dlg",
                                  8,
                                  kItems,
                                  static_cast<UINT>(sizeof kItems / sizeof kItems[0])};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(kEditDlgTemplate), &kTemplate,
                                                       sizeof kTemplate);

constexpr DWORD kContentTabStyle = 0x16000000;   // visible, clip siblings and children
constexpr DWORD kContentPaneStyle = 0x16800000;  // the same with a border
constexpr DWORD kSideTabStyle = 0x06000000;      // clip siblings and children
constexpr int kSideWidth = 208;
constexpr int kSideHeight = 154;
constexpr int kColumnWidth = 80;
constexpr DWORD kDragFlags = 7;
constexpr int kKeywordChars = 1000;
constexpr int kPathChars = 260;

}  // namespace

// An owner that is not a CIssueListView leaves m_pOwner null: texts stay English, the side grids
// get no columns from its lookup and a project change fetches no members. The packet is nulled
// here because the destructor frees it even when the dialog was never opened.
CDataEditDlg::CDataEditDlg(CWnd* owner, int)
    : CXTPResizeDialog(kEditDlgTemplate, owner), m_wndContent(nullptr, nullptr, nullptr, nullptr) {
  m_pOwner = dynamic_cast<CIssueListView*>(owner);
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
}

CDataEditDlg::~CDataEditDlg() {
  VEXA_RESULT_PKT_FREE(&m_resultPkt);
  if (m_hWnd) DestroyWindow();
}

// ---- the owner's contract

int CDataEditDlg::RefreshUITextByLanguageId(int) { return 0; }
int CDataEditDlg::OnReqGetZoom() { return 0; }
BOOL CDataEditDlg::CanCloseDialog() { return TRUE; }
int CDataEditDlg::OnReqSetZoom(int) { return 0; }
int CDataEditDlg::OnReqShowWindow(int) { return 0; }
int CDataEditDlg::OnReceivedMsgFromOwner(int, WPARAM, LPARAM) { return 0; }
void CDataEditDlg::OnOwnerStateChanged(int) {}
void CDataEditDlg::OnOwnerClosing() {}
int CDataEditDlg::RefreshWindow(int) { return 0; }

// Keeps the pointer, not a copy, so the map has to stay alive while the dialog is open. Calling
// this on an open dialog does not refill the combo: the list is read at opening and after a
// project change.
void CDataEditDlg::SetMemberList(vexa_string_map_t* members, int assigneeId) {
  m_pMembers = members;
  m_nAssigneeId = assigneeId;
}

void CDataEditDlg::SetProjectList(vexa_string_map_t* projects, int projectId) {
  m_pProjects = projects;
  m_nProjectId = projectId;
}

// Without an owner, with a failed lookup or with an empty result the English text is returned, and
// a null default becomes an empty string.
CString CDataEditDlg::Keyword(const char16_t* key, const char16_t* english) {
  TCHAR text[kKeywordChars] = {};
  long code = 0;
  if (m_pOwner &&
      m_pOwner->GetKeywordFromDbByLanguage(key, english, english, kKeywordChars, m_nLanguageId, text, &code, nullptr) &&
      text[0]) {
    text[kKeywordChars - 1] = 0;
    return CString(text);
  }
  return CString(english ? english : u"");
}

// ---- opening

void CDataEditDlg::DoDataExchange(CDataExchange* dx) {
  CXTPResizeDialog::DoDataExchange(dx);
  DDX_Control(dx, kTitleEditId, m_editTitle);
  DDX_Control(dx, kTitleLabelId, m_stTitle);
  DDX_Control(dx, kAssigneeLabelId, m_stAssignee);
  DDX_Control(dx, kProjectLabelId, m_stProject);
  DDX_Control(dx, kProjectComboId, m_cbProject);
  DDX_Control(dx, kAssigneeComboId, m_cbAssignee);
  DDX_Control(dx, kEditSaveId, m_btnSave);
  DDX_Control(dx, IDCANCEL, m_btnClose);
}

// Makes the tab, has the grid set up on it with its columns, and then either adds the grid to the
// tab as a page or destroys the grid's window. A tab whose pane is switched off stays, without
// that page.
void CDataEditDlg::SetUpSideGrid(CMyReportCtrl& grid, CXTPTabControl& tab, UINT tabId, UINT gridId, int set,
                                 const char16_t* format, BYTE showBit, const char16_t* caption) {
  if (tab.Create(kSideTabStyle, CRect(0, 0, kSideWidth, kSideHeight), this, tabId)) {
    // A new window: the tabs of an earlier opening named windows now gone.
    tab.DeleteAllItems();
    tab.EnableToolTips(TRUE);
    tab.SetPosition(xtpTabPositionTop);
  }
  const int company = m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0;
  const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
  if (GfxInitReportCtrlByDb2(&grid, nullptr, company, kModuleKey, set, nullptr, nullptr, 0, 0, kSideWidth, kSideHeight,
                             &tab, gridId, 0, 0, 1, 1, 1, 0, 0, -1, -1, 3, m_nLanguageId, kColumnWidth, 1, 4)) {
    long code = 0;
    if (m_pOwner && m_pOwner->GetDataFromDbByLanguage(static_cast<DWORD>(company), user, kModuleKey, set, m_nLanguageId,
                                                      &m_resultPkt, &code))
      grid.InitReportColumns3(m_resultPkt.pBuf[VEXA_PKT_BUF_COL_CAPTIONS], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_OPTIONS],
                              m_resultPkt.pBuf[VEXA_PKT_BUF_COL_TYPES], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_MODIFIERS],
                              m_resultPkt.pBuf[VEXA_PKT_BUF_COL_WIDTHS], kColumnWidth, 1, 1);
    grid.EnableDragDrop(format, kDragFlags, 1);
    // Both side grids load their columns through the same packet, so it is emptied after the
    // columns are read and before the next call fills it.
    VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  }
  // The options are a bit mask: 0x11 shows both panes, 0x01 the watchers alone, in which case the
  // attachment grid loses its window.
  if ((m_nDisplayOptions & showBit) && tab.GetSafeHwnd() && grid.GetSafeHwnd())
    tab.InsertItem(tab.GetItemCount(), caption, grid.GetSafeHwnd(), -1);
  else if (grid.GetSafeHwnd())
    grid.DestroyWindow();  // the grid object stays and still collects rows
}

// Runs at each opening. The member objects survive between openings but their windows do not, so
// tab pages and places are set up anew. The tabs must exist before ArrangeControls, which skips an
// id without a control.
BOOL CDataEditDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  DragAcceptFiles(TRUE);

  // The attachments of an earlier opening were sent with that issue: a new
  // issue starts without them.
  m_wndAttachments.ResetContent(FALSE);

  // The content tab and the pane in it.
  if (m_wndContentTab.Create(kContentTabStyle, CRect(0, 0, kSideWidth, kSideHeight), this, kContentTabId)) {
    if (m_wndContent.Create(u"STATIC", nullptr, kContentPaneStyle, CRect(0, 0, kSideWidth, kSideHeight),
                            &m_wndContentTab, kContentPaneId)) {
      m_wndContentTab.DeleteAllItems();
      m_wndContentTab.InsertItem(0, Keyword(u"content", u"Content"), m_wndContent.GetSafeHwnd(), -1);
    }
  }
  m_wndContent.m_pLogin = m_pLogin;

  SetUpSideGrid(m_wndWatchers, m_wndWatcherTab, kWatcherTabId, kWatcherGridId, kWatcherColumnSet, kWatcherDragFormat,
                kShowWatchers, u"Watcher");
  SetUpSideGrid(m_wndAttachments, m_wndAttachmentTab, kAttachmentTabId, kAttachmentGridId, kAttachmentColumnSet,
                kFilesDragFormat, kShowAttachments, u"Attachements");
  // The side tabs are created without the visible bit, unlike the content tab, so this call is
  // what shows them.
  ShowSidePanes();
  ArrangeControls();

  if (m_stAssignee.GetSafeHwnd()) m_stAssignee.SetWindowText(Keyword(u"assignee", u"Assignee"));
  if (m_btnSave.GetSafeHwnd()) m_btnSave.SetFlat(FALSE, TRUE);
  if (m_btnClose.GetSafeHwnd()) m_btnClose.SetFlat(FALSE, TRUE);

  // The anchors say how much of a size change each corner follows. Save, Close and the attachments
  // move with the lower right corner and keep their size, the watchers keep their width at the
  // right edge and grow downwards, and the content pane grows both ways.
  SetResize(IDCANCEL, {1, 1}, {1, 1});
  SetResize(kEditSaveId, {1, 1}, {1, 1});
  SetResize(kWatcherTabId, {1, 0}, {1, 1});
  SetResize(kAttachmentTabId, {1, 1}, {1, 1});
  SetResize(kContentTabId, {0, 0}, {1, 1});

  // Must come before the two FillCombo calls, as FillCombo returns at once for a combo that has no
  // window attached.
  UpdateData(FALSE);
  FillCombo(m_cbProject, m_pProjects, m_nProjectId);
  FillCombo(m_cbAssignee, m_pMembers, m_nAssigneeId);
  return TRUE;
}

void CDataEditDlg::FillCombo(CComboBox& combo, const vexa_string_map_t* map, int selectId) {
  if (!combo.GetSafeHwnd()) return;
  combo.ResetContent();
  if (!map) return;
  for (const auto& [id, name] : *map) {
    const int at = combo.AddString(name ? name : u"");
    if (at < 0) continue;
    // The index is good only until the next AddString, since a later name may sort in before it.
    combo.SetItemData(at, static_cast<DWORD_PTR>(id));
  }
  // Sorted by text: the selected entry is found by its id once all are in.
  for (int i = 0; i < combo.GetCount(); ++i)
    if (static_cast<int>(combo.GetItemData(i)) == selectId) {
      combo.SetCurSel(i);
      break;
    }
}

void CDataEditDlg::ShowSidePanes() {
  for (CXTPTabControl* tab : {&m_wndWatcherTab, &m_wndAttachmentTab}) {
    if (!tab->GetSafeHwnd()) continue;
    tab->ShowWindow(SW_SHOW);
    tab->EnableWindow(TRUE);
  }
}

void CDataEditDlg::ArrangeControls() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width();
  // Worked for a client of 800 by 694: a = 600, t = 200 and m = 400. The content runs from y 64 to
  // 644, the watchers from 64 to 444, the attachments from 464 to 664, and the buttons from 649 to
  // 679 on either side of the middle.
  const int a = client.Height() - 94;
  const int t = a / 3;
  const int m = w / 2;
  // For the combo boxes the height includes the dropped-down list, hence 167 and 172. The project
  // label is not listed and stays where the template put it.
  const struct {
    UINT id;
    int x, y, cx, cy;
  } places[] = {
      {kProjectComboId, 50, 5, 200, 167},
      {kTitleLabelId, 0, 32, 50, 13},
      {kTitleEditId, 50, 32, w - 435, 22},
      {kAssigneeLabelId, w - 365, 32, 100, 22},
      {kAssigneeComboId, w - 300, 32, 300, 172},
      {kContentTabId, 0, 64, w - 300, a - 20},
      {kWatcherTabId, w - 300, 64, 300, 2 * t - 20},
      {kAttachmentTabId, w - 300, 2 * t + 64, 300, t},
      {kEditSaveId, m - 80, 3 * t + 49, 60, 30},
      {IDCANCEL, m + 20, 3 * t + 49, 60, 30},
  };
  for (const auto& p : places) {
    // Finds direct children only, so the table lists the tabs and not the panes inside them.
    const HWND control = ::GetDlgItem(m_hWnd, static_cast<int>(p.id));
    if (!control) continue;
    ::MoveWindow(control, p.x, p.y, p.cx, p.cy, TRUE);
  }
}

// ---- choices

void CDataEditDlg::OnProjectChanged() {
  const int sel = m_cbProject.GetCurSel();
  if (sel < 0) return;
  m_nProjectId = static_cast<int>(m_cbProject.GetItemData(sel));
  const std::u16string name = m_cbProject.GetLBText(sel);
  // The project of that name; of several, the one with the highest id.
  int fetchId = m_nProjectId;
  if (m_pProjects)
    for (const auto& [id, text] : *m_pProjects)
      if (text && name == text) fetchId = static_cast<int>(id);
  if (m_pOwner) m_pMembers = m_pOwner->FetchProjectMembers(fetchId);
  // An assignee chosen in the old project is no member of the new one.
  m_nAssigneeId = 0;
  FillCombo(m_cbAssignee, m_pMembers, 0);
  // FillCombo would select a member whose id happens to be 0. This removes the selection, so the
  // combo shows nobody.
  if (m_cbAssignee.GetSafeHwnd()) m_cbAssignee.SetCurSel(-1);
}

void CDataEditDlg::OnAssigneeChanged() {
  const int sel = m_cbAssignee.GetCurSel();
  if (sel >= 0) m_nAssigneeId = static_cast<int>(m_cbAssignee.GetItemData(sel));
}

// ---- Save, Enter, Close

void CDataEditDlg::OnSave() {
  // Both texts are copied while the controls still exist, because the owner reads them after
  // DoModal has ended. They are also overwritten when the title turns out empty and the dialog
  // stays open.
  m_strContent = m_wndContent.GetSafeHwnd() ? CString(m_wndContent.GetWindowText().c_str()) : CString();
  m_strTitle = m_editTitle.GetSafeHwnd() ? CString(m_editTitle.GetWindowText().c_str()) : CString();
  if (!m_strTitle.IsEmpty()) {
    // Calls the base directly: this class's own OnOK is empty and would leave the dialog open.
    CDialog::OnOK();
    return;
  }
  MessageBox(Keyword(u"title.or.description.nothing", u"Title or Description nothing\n\nPlease Fill title."), u"ERROR",
             MB_OK | MB_ICONERROR);
}

// Enter reaches a dialog as IDOK, and the base version would close it without taking the title and
// content.
void CDataEditDlg::OnOK() {}

void CDataEditDlg::OnCancel() { CXTPResizeDialog::OnCancel(); }

BOOL CDataEditDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kEditSaveId && code == BN_CLICKED) {
    OnSave();
    return TRUE;
  }
  // CBN_SELCHANGE is sent for the user's choice and not for SetCurSel, so filling the combos does
  // not set off these handlers.
  if (id == kProjectComboId && code == CBN_SELCHANGE) {
    OnProjectChanged();
    return TRUE;
  }
  if (id == kAssigneeComboId && code == CBN_SELCHANGE) {
    OnAssigneeChanged();
    return TRUE;
  }
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

// ---- dropped files

void CDataEditDlg::AddAttachment(const TCHAR* path) {
  TCHAR folder[kPathChars + 1] = {}, name[kPathChars + 1] = {}, parent[kPathChars + 1] = {}, title[kPathChars + 1] = {},
                            ext[kPathChars + 1] = {}, state[kPathChars + 1] = {}, suffix[kPathChars + 1] = {},
                            last[kPathChars + 1] = {};
  GfxSplitFileName(path, folder, name, parent, title, ext, u'\\', FALSE, state, suffix, last);
  // A folder, or a file whose status can't be read, counts 0 bytes.
  double size = 0;
  std::error_code ec;
  const std::filesystem::path file(platform::WideToUtf8(path));
  // The error_code forms return instead of throwing. file_size gives a huge value on failure, so
  // ec is checked before the size is taken.
  if (std::filesystem::is_regular_file(file, ec)) {
    const auto bytes = std::filesystem::file_size(file, ec);
    if (!ec) size = static_cast<double>(bytes);
  }
  const int company = m_pLogin ? static_cast<int>(m_pLogin->com_idx) : 0;
  m_wndAttachments.AddRecord(new CFilesRptCtlRecord(0, company, title, path, size, u"", u"", 0, 1));
}

void CDataEditDlg::OnDropFiles(HDROP drop) {
  // The index 0xFFFFFFFF asks for the number of files instead of a path.
  const UINT count = ::DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    TCHAR path[kPathChars + 1] = {};
    // A path that cannot be read is skipped, and the others are still added.
    if (!::DragQueryFile(drop, i, path, kPathChars + 1)) continue;
    path[kPathChars] = 0;
    AddAttachment(path);
  }
  ::DragFinish(drop);
  // Done once for the whole drop, as AddAttachment only adds records.
  m_wndAttachments.Populate();
}

}  // namespace olvesk
