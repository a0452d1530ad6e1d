// The cash book view's command table, the command states, the refresh with
// its question, the import jobs, the column commands, the settings request,
// the search, the toolbar tips and pop-up menu texts, and printing of the
// lists and the charts.
#include <cstring>
#include <iterator>
#include <string>

#include "platform/base/format.h"
#include "platform/kits/report/report_control.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "quordel_view.h"

namespace quordel {

namespace {

// One text under its look-up key. Keyword and KeywordIn are given the three members in this order:
// key, English default, Korean default.
struct Text {
  const char16_t* key;
  const char16_t* english;
  const char16_t* korean;
};

// Toolbar tips: the key (also the English default) and the Korean default.
struct Tip {
  // Compared with GetID of each toolbar control; a control whose id is not in the table keeps the
  // tip it has.
  UINT id;
  const char16_t* key;
  const char16_t* korean;
};
constexpr Tip kTips[] = {
    {267, u"timer.on", nullptr},      {352, u"export.xls", nullptr},
    {428, u"copy.selected", nullptr}, {434, u"end.date", u"종료일"},
    {481, u"refresh", u"새로고침"},   {542, u"add", u"추가"},
    {557, u"category", u"카테고리"},  {558, u"category.add", nullptr},
    {572, u"setting", u"환경설정"},   {597, u"keyword", u"키워드"},
    {670, u"search", u"검색"},        {702, u"sub.type", nullptr},
    {715, u"type", nullptr},          {787, u"page", nullptr},
    {899, u"start.date", u"시작일"},  {987, u"show.left.panel", nullptr},
    {57601, u"open", u"열기"},        {57603, u"save", u"저장"},
    {57607, u"print", u"인쇄"},
};

// Menu 205: pop-up 0 the column header's, 1 the left pane's rows, 2 the right pane's rows.
struct MenuItem {
  int popup;
  Text text;
  UINT id;
};
constexpr MenuItem kMenuItems[] = {
    {0, {u"hide.column", u"Hide Column", u"열 숨기기"}, kCmdHideColumn},
    {0, {u"show.all.hidden.column", u"Show all hidden columns", u"숨겨진 열 보이기"}, kCmdShowColumns},
    {0, {u"copy.column.caption", u"Copy column's caption", u"열 타이틀 복사"}, 309},
    {0, {u"copy.column.caption.width", u"Copy all column's caption(with width)", u"전체 열 타이틀 복사"}, 311},
    {1, {u"add", u"add", u"추가"}, kCmdImport},
    {1, {u"edit", u"edit", nullptr}, kCmdEditMoney},
    {1, {u"delete", u"delete", u"삭제"}, kCmdDelete},
    {2, {u"add", u"add", u"추가"}, kCmdImport},
    {2, {u"edit", u"edit", nullptr}, kCmdEditMoney},
    {2, {u"delete", u"delete", u"삭제"}, kCmdDelete},
};
// One more than the highest popup value in the table. RefreshMenuTexts counts up to it, so rows
// added for a pop-up 3 would be skipped until this is raised.
constexpr int kMenuPopups = 3;

constexpr Text kRefreshConfirm{
    u"refresh.confirm.fmt", u"Do you want to refresh?\nModified %d items will be discarded.\n\nDo you want to refresh?",
    u"새로고침 할까요?"};

// The host's settings dialog: a request block with the user index first,
// the flag at 105 and the module code from 106; the whole block is sent.
constexpr int kSettingsBlockBytes = 2626;
constexpr int kSettingsFlagOffset = 105;
constexpr int kSettingsKeyOffset = 106;
constexpr BYTE kSettingsFlag = 1;

constexpr int kJobMembers = 10;
constexpr int kJobMoneyLogs = 11;

}  // namespace

// ---- the command table ------------------------------------------------------------------------------

BOOL CQuordelView::OnViewCommand(UINT id) {
  // TRUE means the id belongs to this table, even when the command itself did nothing, such as a
  // copy while the money list has no window.
  switch (id) {
    case kCmdSave:
      OnSaveCommand();
      return TRUE;
    case kCmdDelete:
      OnDeleteCommand();
      return TRUE;
    case kCmdRefresh:
      RefreshWithConfirm();
      return TRUE;
    case kCmdAddClient:
      OnAddClientCommand();
      return TRUE;
    case kCmdEditMoney:
      OnEditMoneyCommand();
      return TRUE;
    case kCmdImport:
      StartImportJobs();
      return TRUE;
    case kCmdCopyAll:
      if (m_wndMoney.GetSafeHwnd())
        m_wndMoney.CopyAllRecordsTextToClipboard(u"CQuordelView", u"Arial", CString(), 1, 1, 1, 1, nullptr, 1);
      return TRUE;
    case kCmdCopy:
      // The qualified name runs the base control's own Copy and passes over any override in
      // CMyReportCtrl; Paste below does the same.
      if (m_wndMoney.GetSafeHwnd()) m_wndMoney.CXTPReportControl::Copy();
      return TRUE;
    case kCmdPaste:
      if (m_wndMoney.GetSafeHwnd()) m_wndMoney.CXTPReportControl::Paste();
      return TRUE;
    case kCmdReceiptWatch:
      ToggleReceiptWatch();
      return TRUE;
    case kCmdToggleLeft:
      ToggleLeftPane();
      return TRUE;
    case kCmdSettings:
      ShowSettings();
      return TRUE;
    case kCmdSearch:
      OnSearch();
      return TRUE;
    case kCmdHideColumn:
      HideClickedColumn();
      return TRUE;
    case kCmdShowColumns:
      ShowAllHiddenColumns();
      return TRUE;
    case kCmdPrint:
    case kCmdPrint2:
    case kCmdPrint3:
      // Forgets the last right-clicked list, so that ChoosePrintTarget goes by the right tab.
      // kCmdPrintTarget and the previews keep it. The column commands read the same field and find
      // no list until the next right-click.
      m_nClickedList = 0;
      ChoosePrintTarget();
      PrintTarget();
      return TRUE;
    case kCmdPrintTarget:
      ChoosePrintTarget();
      PrintTarget();
      return TRUE;
    case kCmdPreview:
    case kCmdPreview2:
      ChoosePrintTarget();
      PreviewTarget();
      return TRUE;
    default:
      return FALSE;
  }
}

// Ids without a case keep the state they come with. Save and delete follow the user's editor
// level; the two toggles mirror the view's own flags.
void CQuordelView::OnUpdateViewCommand(UINT id, CCmdUI* cmd) {
  if (!cmd) return;
  switch (id) {
    case kCmdSave:
    case kCmdDelete:
      cmd->Enable(IsUserLevelEditor(0) ? TRUE : FALSE);
      break;
    case kCmdReceiptWatch:
      cmd->SetCheck(m_bWatching ? 1 : 0);
      break;
    case kCmdToggleLeft:
      cmd->SetCheck(m_bLeftShown ? 1 : 0);
      break;
    default:
      break;
  }
}

// Asks only when the money list holds modified records. Without a list window the count is 0 and
// the refresh runs at once; any answer but Yes leaves the lists as they are.
void CQuordelView::RefreshWithConfirm() {
  const int modified = m_wndMoney.GetSafeHwnd() ? m_wndMoney.GetModifiedCount() : 0;
  if (modified > 0) {
    // The count is the sole argument, so a looked-up text may hold no placeholder beyond one
    // integer.
    const std::u16string ask = platform::StrFormatT(
        Keyword(kRefreshConfirm.key, kRefreshConfirm.english, kRefreshConfirm.korean).GetString(), modified);
    if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  }
  RefreshWithWaiting();
}

void CQuordelView::StartImportJobs() {
  DoWorkJobByThreadNum(m_hWnd, kJobMembers, u"직원정보 등록", 0, 2);
  DoWorkJobByThreadNum(m_hWnd, kJobMoneyLogs, u"입출금내역 등록", 0, 2);
}

// The keyword is stored before the reload starts, and a missing edit box counts as an empty one.
// The waiting window stays up until RefreshAllData returns, so an early exit between the two calls
// would leave it on screen.
void CQuordelView::OnSearch() {
  m_strSearch = m_editKeyword ? m_editKeyword->GetEditText() : CString();
  ShowWaitingWnd(Keyword(u"fetching.data", u"Fetching data", u"데이터를 조회중입니다.").GetString(),
                 Keyword(u"please.wait", u"Please wait.....", u"잠시만 기다려 주세요").GetString(), -1, 100, 0, -1);
  RefreshAllData();
  HideWaitingWnd();
}

// Fills a zeroed block: bytes 0 to 3 take the user index, byte 105 the flag, and the module key
// starts at 106, which leaves it 2520 bytes at most. The rest stays zero. Without a login the
// index sent is 0.
void CQuordelView::ShowSettings() {
  BYTE block[kSettingsBlockBytes] = {};
  const DWORD user = m_pLogin ? m_pLogin->user_idx : 0;
  std::memcpy(block, &user, sizeof user);
  block[kSettingsFlagOffset] = kSettingsFlag;
  std::memcpy(block + kSettingsKeyOffset, kModuleKey, sizeof kModuleKey);
  ShowConfigDlgOfMain(block, kSettingsBlockBytes, this, kSettingsPage);
}

// ---- columns ----------------------------------------------------------------------------------------

CMyReportCtrl* CQuordelView::ClickedColumnList() {
  // Only the money and clients lists can come out of here. After a right-click on the categories,
  // or once kCmdPrint has cleared the field, the result is null and the column commands do
  // nothing.
  if (m_nClickedList == static_cast<int>(kMoneyListId)) return &m_wndMoney;
  if (m_nClickedList == static_cast<int>(kClientsListId)) return &m_wndClients;
  return nullptr;
}

void CQuordelView::HideClickedColumn() {
  CMyReportCtrl* list = ClickedColumnList();
  if (!list || !list->GetSafeHwnd() || m_nClickedCol < 0) return;
  // Find goes by item index, the same number OnListNotify stored, so the right column is hidden
  // even after the user has dragged columns into another order.
  if (CXTPReportColumn* column = list->GetColumns()->Find(m_nClickedCol)) {
    column->SetVisible(FALSE);
    m_bColumnsChanged = TRUE;
  }
}

void CQuordelView::ShowAllHiddenColumns() {
  CMyReportCtrl* list = ClickedColumnList();
  if (!list || !list->GetSafeHwnd()) return;
  CXTPReportColumns* columns = list->GetColumns();
  // A hidden column comes back only if its width is above 0; one of width 0 stays hidden even
  // here. The layout flag is set afterwards whether or not a column changed.
  for (int i = 0; i < columns->GetCount(); ++i)
    if (CXTPReportColumn* column = columns->GetAt(i); column && !column->IsVisible() && column->GetWidth() > 0)
      column->SetVisible(TRUE);
  m_bColumnsChanged = TRUE;
}

// ---- language texts ---------------------------------------------------------------------------------

void CQuordelView::RefreshToolbarTips(int language) {
  if (!m_wndToolBar.GetSafeHwnd()) return;
  CXTPControls* controls = m_wndToolBar.GetControls();
  for (int i = 0; controls && i < controls->GetCount(); ++i) {
    CXTPControl* control = controls->GetAt(i);
    if (!control) continue;
    for (const Tip& t : kTips)
      if (static_cast<int>(t.id) == control->GetID())
        control->SetTooltip(KeywordIn(language, t.key, t.key, t.korean).GetString());
  }
}

// Empties each pop-up and builds it again in table order, so a second language change does not
// double the items. The loop deletes position 0 each time because the remaining items move up.
void CQuordelView::RefreshMenuTexts(int language) {
  if (!m_menuContext.GetSafeHmenu()) return;
  for (int p = 0; p < kMenuPopups; ++p) {
    CMenu* popup = m_menuContext.GetSubMenu(p);
    if (!popup) continue;
    while (popup->GetMenuItemCount() > 0) popup->DeleteMenu(0, MF_BYPOSITION);
    for (const MenuItem& item : kMenuItems)
      if (item.popup == p)
        popup->AppendMenu(MF_STRING, item.id,
                          KeywordIn(language, item.text.key, item.text.english, item.text.korean).GetString());
  }
}

// ---- printing ---------------------------------------------------------------------------------------

CWnd* CQuordelView::ChoosePrintTarget() {
  if (m_nClickedList == static_cast<int>(kMoneyListId)) return m_pPrintTarget = &m_wndMoney;
  if (m_nClickedList == static_cast<int>(kClientsListId)) return m_pPrintTarget = &m_wndClients;
  // The order must follow the tabs: tab n prints charts[n - 1], so tab 3 gives m_chartCategory.
  // Tab 0, a missing tab control or a chart without a window falls back to the money list.
  CXTPChartControl* charts[] = {&m_chartMonth, &m_chartInOut, &m_chartCategory, &m_chartStore, &m_chartUser};
  const int tab = m_wndRightTab.GetSafeHwnd() ? m_wndRightTab.GetCurSel() : -1;
  m_pPrintTarget = &m_wndMoney;
  if (tab >= 1 && tab <= 5 && charts[tab - 1]->GetSafeHwnd()) m_pPrintTarget = charts[tab - 1];
  return m_pPrintTarget;
}

// The printing overrides below get their target here, so one job keeps the window chosen at its
// start even if the tab changes meanwhile.
CWnd* CQuordelView::PrintTargetOrChoose() { return m_pPrintTarget ? m_pPrintTarget : ChoosePrintTarget(); }

// Passes no target: the base class runs the job, and the overrides below find the window through
// m_pPrintTarget.
void CQuordelView::PrintTarget() { CDbBaseNormalView::OnFilePrint(); }

void CQuordelView::PreviewTarget() {
  PrintTargetOrChoose();
  if (CPrintPreviewWnd::Open(this)) return;
  ::MessageBox(m_hWnd, u"Cannot Preview", u"ERROR", MB_OK | MB_ICONERROR);
}

BOOL CQuordelView::OnPreparePrinting(CPrintInfo* info) {
  if (!info) return FALSE;
  auto* list = dynamic_cast<CMyReportCtrl*>(PrintTargetOrChoose());
  // PD_NOSELECTION greys out the Selection choice in the print dialog. It is cleared only when
  // rows are selected, and before DoPreparePrinting, which brings that dialog up.
  if (list && info->m_pPD && list->GetSelectedRows()->GetCount() > 0)
    info->m_pPD->m_pd.Flags &= ~static_cast<DWORD>(PD_NOSELECTION);
  if (!list) {
    // A chart is drawn whole on a single page, so the page range is fixed at 1 to 1.
    info->SetMinPage(1);
    info->SetMaxPage(1);
  }
  const BOOL prepared = DoPreparePrinting(info);
  if (list) list->OnPreparePrinting(info);
  return prepared;
}

void CQuordelView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CDbBaseNormalView::OnPrepareDC(dc, info);
  if (!info || !dc) return;
  if (auto* list = dynamic_cast<CMyReportCtrl*>(PrintTargetOrChoose())) {
    list->OnPrepareDC(dc, info);
    return;
  }
  // A chart lays out in 1/96 inch on the device's pixels.
  dc->SetMapMode(MM_ANISOTROPIC);
  // On a 600 dpi printer 96 units span 600 pixels, 6.25 pixels each, so a chart keeps its size in
  // inches on each device. The mapping mode has to be set first, because the fixed modes ignore
  // both extents.
  dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
  dc->SetWindowExt(96, 96);
  dc->SetWindowOrg(0, 0);
}

void CQuordelView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
  if (auto* list = dynamic_cast<CMyReportCtrl*>(PrintTargetOrChoose())) list->OnBeginPrinting(dc, info);
}

void CQuordelView::OnPrint(CDC* dc, CPrintInfo* info) {
  CWnd* target = PrintTargetOrChoose();
  if (auto* list = dynamic_cast<CMyReportCtrl*>(target))
    list->OnPrint(dc, info);
  else if (auto* chart = dynamic_cast<CXTPChartControl*>(target); chart && dc && info)
    chart->PrintToDC(dc->GetSafeHdc(), info->m_rectDraw);
}

void CQuordelView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  if (auto* list = dynamic_cast<CMyReportCtrl*>(PrintTargetOrChoose())) list->OnEndPrinting(dc, info);
  // Cleared last, after the list has ended its part, so that the next job chooses afresh instead
  // of reusing this window.
  m_pPrintTarget = nullptr;
}

}  // namespace quordel
