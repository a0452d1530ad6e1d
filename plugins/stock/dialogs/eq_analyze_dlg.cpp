// The shared window of the automatic-trade analysis dialogs: template 3166,
// toolbar 3167 with its controls, layout, show gating, commands, the cell
// button of the detail list and the worker switch.
#include "eq_analyze_dlg.h"

#include <chrono>
#include <condition_variable>
#include <iterator>

#include "eq_analyze_page.h"
#include "eq_analyze_record.h"
#include "platform/base/codepage.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "stock_view.h"
#include "toolbar_helpers.h"

namespace {

// ---- template 3166 (580 x 351 dialog units, no controls)
const platform::ui::DialogTemplate kTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT,
    0,
    0,
    0,
    580,
    351,
    u"내 조건식 검증/분석",
    u"MS Shell Dlg",
    8,
    nullptr,
    0};
// Registers the template under its dialog id during static initialization, which lets CreateHidden
// find it by that id.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_STOCK_EQ_ANALYZE_DLG), &kTemplate,
                                                       sizeof kTemplate);

// ---- toolbar 3167 (version 1, 16 x 16 images, count, commands; 0 a separator)
const WORD kToolbar[] = {1,   16, 16,  13,  352, 57603,          0,           ID_EQ_CONDITION_COMBO, ID_EQ_ANALYZE, 499,
                         661, 0,  597, 670, 0,   ID_EQ_PROGRESS, ID_EQ_STATUS};
// The fourth word must equal the number of entries after it, separators included: here 13. Adding
// or removing a command means changing that word as well.
const platform::ResourceRegistration kToolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_EQ_ANALYZE_TOOLBAR), kToolbar,
                                                      sizeof kToolbar);

// RecalcLayout gives the toolbar this fixed height and starts the chart directly below it.
constexpr int kToolbarHeight = 42;
constexpr char16_t kReady[] = u"준비중";

// The state choices of column 5.
void FillStateChoices(CMyReportCtrl* list) {
  // A list without this column is left as it is. The values add up like flags: 1 is buy, 2 is
  // sell, and 3 is both.
  CXTPReportColumn* column = list->GetColumns()->Find(talvoro::kEqCellState);
  if (!column) return;
  CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
  options->GetConstraints()->RemoveAll();
  options->AddConstraint(u"", 0);
  options->AddConstraint(u"매수", 1);
  options->AddConstraint(u"매도", 2);
  options->AddConstraint(u"매수+매도", 3);
  options->m_bConstraintEdit = TRUE;
}

}  // namespace

// Only the three maps are allocated here; the window and its toolbar come later, through
// CreateHidden. The object owns the maps, while the parent, view, login and run settings are only
// pointed to.
CEqAnalyzeDlgBase::CEqAnalyzeDlgBase(CWnd* parent, CStockView* view, login_info_s* login, app_run_setting_s* runSetting)
    : CStockHiddenDlg(IDD_STOCK_EQ_ANALYZE_DLG, u"내 조건식 검증/분석"),
      m_pParentWnd(parent),
      m_pView(view),
      m_pLoginInfo(login),
      m_pRunSetting(runSetting),
      m_pAnalysisMap(new StockAnalyzeMap),
      m_pResultConditions(new talvoro::ResultConditionMap),
      m_pSummaryMap(new summary_data_map_t) {}

CEqAnalyzeDlgBase::~CEqAnalyzeDlgBase() {
  // The worker must end before anything it uses is freed. If the window exists, DestroyWindow then
  // frees the members and sets them to null, so the deletes below take effect only for what is
  // left, for example when the window was never created.
  StopWorker();
  if (m_hWnd) CEqAnalyzeDlgBase::DestroyWindow();
  // Work still queued for the view's thread checks this flag and does nothing once it is false.
  m_pAlive->store(false);
  if (m_pAnalysisMap) {
    // The entries are released by the helper first; deleting the map alone would not run that
    // cleanup.
    GfxStockAnalyzeDataFree(m_pAnalysisMap);
    delete m_pAnalysisMap;
  }
  if (m_pSummaryMap) {
    GfxFreeSummaryDataMap(m_pSummaryMap);
    delete m_pSummaryMap;
  }
  delete m_pResultConditions;
  delete m_pToolBar;
  delete m_pChart;
  delete m_pTab;
}

// ---- creation ----------------------------------------------------------------------------------------------

BOOL CEqAnalyzeDlgBase::CreateHidden(CWnd* parent) {
  // A second call keeps the existing window and reports success.
  if (m_hWnd) return TRUE;
  // A parent given to the constructor wins; the argument only fills in a missing one.
  if (!m_pParentWnd) m_pParentWnd = parent;
  CDialog::m_pParentWnd = m_pParentWnd;
  // The registered template is preferred, and the built-in one serves as a fallback when the
  // lookup finds nothing.
  const platform::ui::DialogTemplate* tmpl = platform::ui::FindDialogTemplate(IDD_STOCK_EQ_ANALYZE_DLG);
  return CreateIndirect(tmpl ? tmpl : &kTemplate, parent) && m_hWnd;
}

int CEqAnalyzeDlgBase::OnCreate(LPCREATESTRUCT cs) {
  const int result = CStockHiddenDlg::OnCreate(cs);
  // Passing on -1 makes Windows abandon the creation, so no toolbar is built for a window that
  // will not exist.
  if (result == -1) return -1;
  if (!m_pToolBar) {
    m_pToolBar = new CXTPToolBar;
    // Loading the toolbar makes it ask this window for its special controls, which arrive as
    // WM_XTP_CREATECONTROL and are built in CreateToolbarControl. This happens before
    // OnInitDialog, which already uses the progress and status controls.
    if (m_pToolBar->CreateToolBar(WS_CHILD | WS_VISIBLE, this, XTP_IDW_TOOLBAR))
      m_pToolBar->LoadToolBar(IDR_EQ_ANALYZE_TOOLBAR, FALSE);
  }
  return result;
}

// Supplies the controls that are more than plain buttons and keeps a pointer to each for later
// use. FALSE, for an unlisted id or a failed creation, leaves the item to the toolkit's default.
BOOL CEqAnalyzeDlgBase::CreateToolbarControl(XTP_CREATECONTROLSTRUCT* cs) {
  if (!cs) return FALSE;
  switch (cs->nID) {
    case ID_EQ_PROGRESS: {
      CXTPControlProgress* progress = GfxCreateXTPToolbarProgressCtrl(60, u"Progress", xtpButtonCaption);
      if (progress) {
        progress->SetTooltip(u"Progress");
        progress->SetCaption(u"진행률");
        progress->SetRange(0, 100);
      }
      // The structure hands the control to the toolbar, while the member is what SetProgress uses;
      // DestroyWindow resets it together with the toolbar.
      cs->pControl = m_pProgress = progress;
      return progress != nullptr;
    }
    case ID_EQ_CONDITION_COMBO:
      cs->pControl = m_pConditionCombo =
          GfxCreateXTPToolbarComboBox(220, u"조건식", u"분석할 조건식을 선택합니다", xtpButtonCaption, TRUE);
      return m_pConditionCombo != nullptr;
    case ID_EQ_FIND_EDIT:
      cs->pControl = m_pFindEdit =
          GfxCreateXTPToolbarEditCtrl(120, u"찾기", u"", u"키워드 입력", xtpButtonCaption, TRUE, 0, FALSE, 0);
      return m_pFindEdit != nullptr;
    case ID_EQ_STATUS:
      cs->pControl = m_pStatusEdit =
          GfxCreateXTPToolbarEditCtrl(180, u"상태", u"", kReady, xtpButtonCaption, FALSE, 0, FALSE, 0);
      return m_pStatusEdit != nullptr;
    default:
      return FALSE;
  }
}

BOOL CEqAnalyzeDlgBase::CreateAnalysisList(CMyReportCtrl* list, UINT id, const char16_t* columns) {
  // The list becomes a child of the tab control, so the tab's window has to exist first.
  if (!list || !m_pTab || !m_pTab->m_hWnd) return FALSE;
  const RECT rect{0, 0, 100, 100};
  if (!GfxInitReportCtrl2(list, rect, m_pTab, id, WS_BORDER, 1, 0, 0, 1, 0, 0, -1, 4, 0, columns, 80, u';', 1, 0, 1) ||
      !list->m_hWnd)
    return FALSE;
  // The first four columns stay in place while the others scroll sideways.
  list->SetFreezeColumnsCount(4);
  FillStateChoices(list);
  return TRUE;
}

BOOL CEqAnalyzeDlgBase::OnInitDialog() {
  CStockHiddenDlg::OnInitDialog();
  // Gives the window its own taskbar button although it has a parent.
  ModifyStyleEx(0, WS_EX_APPWINDOW);
  // Nothing is moved or resized; SWP_FRAMECHANGED only makes Windows take up the changed style.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  // Controls come before the layout, because RecalcLayout passes over a chart or tab that has no
  // window yet.
  InitWindowControls();
  RecalcLayout();
  SetProgress(0);
  if (m_pProgress) m_pProgress->SetRange(0, 100);
  SetStatusText(kReady);
  return TRUE;
}

// ---- layout ------------------------------------------------------------------------------------------------

void CEqAnalyzeDlgBase::RecalcLayout() {
  if (!m_hWnd) return;
  // Painting is held back while several children move, which avoids flicker. Both halves of the
  // pair must run, and the closing Invalidate paints what was held back.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  CRect client;
  GetClientRect(&client);
  const int scrollX = ::GetScrollPos(m_hWnd, SB_HORZ), scrollY = ::GetScrollPos(m_hWnd, SB_VERT);
  // A scrolled window shifts its content origin: at a horizontal position of 30 the left edge
  // becomes -30 and the width grows by 30.
  if (scrollX > 0) client.left -= scrollX;
  if (scrollY > 0) client.top -= scrollY;
  int top = client.top;
  if (m_pToolBar && m_pToolBar->m_hWnd) {
    top = kToolbarHeight;
    m_pToolBar->CalcDynamicLayout(client.Width(), 0);
    m_pToolBar->MoveWindow(0, 0, client.Width(), kToolbarHeight, TRUE);
    m_pToolBar->Invalidate(TRUE);
  }
  // The chart takes half of the space below the toolbar less 40 pixels, and the tab takes the
  // rest. With a top of 42 and a bottom of 642, h is 600, the chart gets 260 and the tab 340.
  const int h = client.bottom - top;
  const int chartHeight = h / 2 - 40;
  if (m_pChart && m_pChart->m_hWnd) m_pChart->MoveWindow(client.left, top, client.Width(), chartHeight, TRUE);
  if (m_pTab && m_pTab->m_hWnd)
    m_pTab->MoveWindow(client.left, top + chartHeight, client.Width(), client.bottom - (top + chartHeight), TRUE);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  Invalidate(TRUE);
}

void CEqAnalyzeDlgBase::OnSize(UINT type, int cx, int cy) {
  CStockHiddenDlg::OnSize(type, cx, cy);
  // Sizes also arrive before the controls exist; RecalcLayout tests each of them for that reason.
  RecalcLayout();
}

// ---- showing, closing --------------------------------------------------------------------------------------

int CEqAnalyzeDlgBase::ShowDialog(CWnd* owner, int modal) {
  // The window must have been created with CreateHidden before; otherwise nothing is shown and the
  // result is 0.
  if (!m_hWnd) return 0;
  // Has to be set before SetWindowPos, since OnWindowPosChanging removes the show flag while this
  // is 0.
  m_bShowAllowed = 1;
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  CenterWindow();
  SetForegroundWindow();
  m_pOwnerWnd = owner ? owner : m_pParentWnd;
  m_bModal = static_cast<BYTE>(modal ? 1 : 0);
  // A modal showing needs an owner to disable; without one the window is shown modeless and 0 is
  // returned at once. RunModalLoop returns when OnClose ends the loop, with IDCANCEL as the
  // result.
  if (m_pOwnerWnd && m_bModal) {
    if (m_pOwnerWnd->m_hWnd) m_pOwnerWnd->EnableWindow(FALSE);
    const int result = RunModalLoop(0);
    m_bModal = 0;
    return result;
  }
  return 0;
}

void CEqAnalyzeDlgBase::OnClose() {
  // The owner is enabled again before this window is hidden, so that Windows can give the
  // activation back to it.
  if (m_pOwnerWnd && m_pOwnerWnd->m_hWnd) m_pOwnerWnd->EnableWindow(TRUE);
  // From here on only ShowDialog can make the window visible again.
  m_bShowAllowed = 0;
  // Hidden, not destroyed; a modal showing ends with the cancel code.
  CDialog::OnCancel();
  // Ends the loop ShowDialog is waiting in; a modeless showing has no loop to end.
  if (m_bModal) EndModalLoop(IDCANCEL);
}

void CEqAnalyzeDlgBase::OnWindowPosChanging(WINDOWPOS* pos) {
  // Keeps the window hidden while it is created and set up: a show request is stripped of its
  // flag, while moves and size changes still pass.
  if (pos && !m_bShowAllowed) pos->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
  CStockHiddenDlg::OnWindowPosChanging(pos);
}

// ---- commands, notifications, keys -------------------------------------------------------------------------

BOOL CEqAnalyzeDlgBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_EQ_ANALYZE:
      OnAnalyzeCommand();
      return TRUE;
    // Both standard commands are swallowed, so the dialog's default handling cannot close the
    // window; closing goes through OnClose.
    case IDOK:
    case IDCANCEL:
      return TRUE;
    default:
      return CStockHiddenDlg::OnCommand(wParam, lParam);
  }
}

BOOL CEqAnalyzeDlgBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* nm = reinterpret_cast<NMHDR*>(lParam);
  if (!nm) return CStockHiddenDlg::OnNotify(wParam, lParam, result);
  // Choosing an entry in the condition box acts like pressing the analyze button.
  if (nm->code == CBN_XTP_EXECUTE && nm->idFrom == ID_EQ_CONDITION_COMBO) {
    OnAnalyzeCommand();
    if (result) *result = 0;
    return TRUE;
  }
  if (nm->code == XTP_NM_REPORT_ITEMBUTTONCLICK &&
      (nm->idFrom == IDC_EQ_STATS_LIST || nm->idFrom == IDC_EQ_DETAIL_LIST)) {
    auto* click = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(nm);
    // A click in the statistics list passes a null list, which OnReportItemButton ignores, so only
    // the detail list reacts; the notification counts as handled either way.
    CMyReportCtrl* list = nm->idFrom == IDC_EQ_DETAIL_LIST ? &m_wndDetailList : nullptr;
    if (click->pRow && click->pColumn && click->pItemControl)
      OnReportItemButton(list, click->pRow->GetRecord(), click->pColumn->GetItemIndex(),
                         click->pItemControl->GetIconIndex());
    if (result) *result = 0;
    return TRUE;
  }
  return CStockHiddenDlg::OnNotify(wParam, lParam, result);
}

BOOL CEqAnalyzeDlgBase::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN) {
    // TRUE drops the key before it is dispatched, so neither Enter nor Escape reaches the dialog
    // or the control with the focus.
    if (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE) return TRUE;
    // The high bit of GetKeyState tells that Ctrl is down. The message still goes on to the base
    // class afterwards.
    if (msg->wParam == 'K' && (::GetKeyState(VK_CONTROL) & 0x8000)) OnControlK();
  }
  return CStockHiddenDlg::PreTranslateMessage(msg);
}

LRESULT CEqAnalyzeDlgBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The result tells the toolkit whether a control was supplied, so it must be returned directly
  // and not passed to the base class.
  if (message == WM_XTP_CREATECONTROL) return CreateToolbarControl(reinterpret_cast<XTP_CREATECONTROLSTRUCT*>(lParam));
  return CStockHiddenDlg::WindowProc(message, wParam, lParam);
}

void CEqAnalyzeDlgBase::OnControlK() {
  if (m_pView) m_pView->OnRemoteControlPage();
}

void CEqAnalyzeDlgBase::OnReportItemButton(CMyReportCtrl* list, CXTPReportRecord* record, int column, int icon) {
  // Only the info button in the code column of the detail list leads on; clicks on other columns
  // or icons end here.
  if (!list || list != &m_wndDetailList || column != talvoro::kEqCellCode || icon != talvoro::kEqInfoButtonIcon) return;
  auto* row = dynamic_cast<CMyReportRecordBase*>(record);
  if (!row || !m_pView) return;
  const std::u16string code(row->GetTextValue(talvoro::kEqCellCode));
  // The page address is built from the view's domestic address setting and the row's code; an
  // empty result means there is nothing to open.
  const std::string address = talvoro::StockPageAddress(m_pView->m_strInfoUrlDomestic, code);
  if (address.empty()) return;
  ::ShellExecute(m_hWnd, u"open", platform::Utf8ToWide(address).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// ---- the toolbar's status and progress ---------------------------------------------------------------------

void CEqAnalyzeDlgBase::SetStatusText(const char16_t* text) {
  // The text is copied because the job may run later on another thread, when the caller's buffer
  // may be gone. Null is treated as empty text.
  std::u16string copy(text ? text : u"");
  RunWindowWork([this, copy]() {
    if (m_pStatusEdit) m_pStatusEdit->SetEditText(copy.c_str());
  });
}

void CEqAnalyzeDlgBase::SetProgress(int value) {
  // The pointer is tested inside the job, at the time it runs, because the toolbar can be torn
  // down between posting and running.
  RunWindowWork([this, value]() {
    if (m_pProgress) m_pProgress->SetPos(value);
  });
}

// ---- the worker --------------------------------------------------------------------------------------------

void CEqAnalyzeDlgBase::RunWindowWork(std::function<void()> job) {
  if (!job) return;
  // On the window's thread, or without a view to post through, the job runs at once and is
  // finished on return; otherwise it is queued and the caller does not wait.
  if (platform::ui::IsUiThread() || !m_pView) {
    job();
    return;
  }
  // The lambda holds its own share of the flag, so it can still be read after the dialog object
  // has been deleted. Capturing the dialog instead would touch freed memory.
  std::shared_ptr<std::atomic<bool>> alive = m_pAlive;
  m_pView->RunOnViewThread([alive, job = std::move(job)]() {
    if (alive->load()) job();
  });
}

bool CEqAnalyzeDlgBase::RunWindowWorkAndWait(std::function<void()> job) {
  // The wait state is shared because the caller may give up on a stop request while the job is
  // still queued; the job then signals a state that it keeps alive itself.
  struct wait_s {
    std::mutex lock;
    std::condition_variable done_cv;
    bool done = false;
  };
  auto wait = std::make_shared<wait_s>();
  RunWindowWork([wait, job = std::move(job)]() {
    // The job runs before the lock is taken, so the waiting thread can keep checking for a stop
    // meanwhile. When called on the window's thread, the job has already run here and the loop
    // below is not entered.
    job();
    std::lock_guard<std::mutex> hold(wait->lock);
    wait->done = true;
    wait->done_cv.notify_all();
  });
  std::unique_lock<std::mutex> hold(wait->lock);
  while (!wait->done) {
    // A stop request (the window's thread joins this worker) ends the wait.
    if (!m_bRunFlag.load()) return false;
    // The short timeout is needed because StopWorker only clears the run flag and does not signal
    // this condition; the flag is therefore looked at about every 20 milliseconds. A job dropped
    // because the window has gone never signals either.
    wait->done_cv.wait_for(hold, std::chrono::milliseconds(20));
  }
  return true;
}

void CEqAnalyzeDlgBase::OnAnalyzeCommand() {
  // While a run is active, the same command offers to stop it.
  if (IsWorkerRunning()) {
    ToggleAnalysisWorker(1);
    return;
  }
  if (m_pConditionCombo && m_pConditionCombo->GetCount() > 0 && m_nAnalyzedCount > 0) {
    // The selected entry is read; a later press has nothing more to do.
    const int selected = m_pConditionCombo->GetCurSel();
    (void)selected;
    return;
  }
  if (::MessageBox(m_hWnd, kEqAnalyzeQuestion, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  // The question has just been answered, so 0 keeps ToggleAnalysisWorker from asking again.
  ToggleAnalysisWorker(0);
}

// Stops a running worker or starts a new one; ask adds a confirmation in either direction. The
// result is 0 in all cases, so callers have to look at IsWorkerRunning.
int CEqAnalyzeDlgBase::ToggleAnalysisWorker(int ask) {
  if (IsWorkerRunning()) {
    if (ask && ::MessageBox(m_hWnd, u"Stop Thread?\n\nStop?", u"QUESTION", MB_YESNO) != IDYES) return 0;
    StopWorker();
    return 0;
  }
  if (ask && ::MessageBox(m_hWnd, u"Start Sell Monitoring ?", u"QUESTION", MB_YESNO) != IDYES) return 0;
  // A run that ended by itself leaves its thread joinable, and assigning a new thread over a
  // joinable one terminates the program.
  if (m_worker.joinable()) m_worker.join();
  // The run reads its own copy of the condition names.
  m_pRunConditions = m_pConditionNumbers ? std::make_shared<const ConditionNumberMap>(*m_pConditionNumbers)
                                         : std::make_shared<const ConditionNumberMap>();
  // Both flags are set before the thread starts; set afterwards, they could overwrite the false
  // that a very short run stores at its end.
  m_bRunFlag = 1;
  m_bWorkerRunning = true;
  m_worker = std::thread([this]() {
    RunAnalysis();
    m_bWorkerRunning = false;
  });
  return 0;
}

// Asks the worker to stop and waits until it has. The wait ends only when RunAnalysis returns, so
// long steps there have to watch m_bRunFlag. Calling this without a worker does no harm.
void CEqAnalyzeDlgBase::StopWorker() {
  m_bRunFlag = 0;
  if (m_worker.joinable()) {
    // A thread cannot join itself, so when the call comes from the worker the thread is detached
    // instead.
    if (m_worker.get_id() == std::this_thread::get_id())
      m_worker.detach();
    else
      m_worker.join();
  }
  m_bWorkerRunning = false;
}

// ---- teardown ----------------------------------------------------------------------------------------------

BOOL CEqAnalyzeDlgBase::DestroyWindow() {
  // The worker uses the maps and the lists: it ends first; what it posted
  // finds the window gone.
  StopWorker();
  // Set once the worker has ended, so that jobs it left in the queue return without touching the
  // members freed below.
  m_pAlive->store(false);
  if (m_pSummaryMap) {
    GfxFreeSummaryDataMap(m_pSummaryMap);
    delete m_pSummaryMap;
    // Each pointer is set to null after its delete, because the destructor and a repeated call go
    // through the same members.
    m_pSummaryMap = nullptr;
  }
  m_best = {};
  if (m_pResultConditions) {
    m_pResultConditions->clear();
    delete m_pResultConditions;
    m_pResultConditions = nullptr;
  }
  if (m_pAnalysisMap) {
    GfxStockAnalyzeDataFree(m_pAnalysisMap);
    delete m_pAnalysisMap;
    m_pAnalysisMap = nullptr;
  }
  if (m_pTab) {
    // The window goes before its object in each of these blocks, so no message can reach an object
    // already deleted.
    if (m_pTab->m_hWnd) m_pTab->DestroyWindow();
    delete m_pTab;
    m_pTab = nullptr;
  }
  if (m_pChart) {
    if (m_pChart->m_hWnd) m_pChart->DestroyWindow();
    delete m_pChart;
    m_pChart = nullptr;
  }
  // This pointer is only reset, not deleted, and must not be used once the chart is gone.
  m_pChartTitle = nullptr;
  if (m_pToolBar) {
    if (m_pToolBar->m_hWnd) m_pToolBar->DestroyWindow();
    delete m_pToolBar;
    m_pToolBar = nullptr;
  }
  // The controls go away with the toolbar; SetProgress, SetStatusText and OnAnalyzeCommand test
  // these pointers for null.
  m_pProgress = nullptr;
  m_pConditionCombo = nullptr;
  m_pFindEdit = m_pStatusEdit = nullptr;
  // The dialog's own window is destroyed last, after its children. If there is no window, the
  // cleanup above has still been done and the call reports success.
  return m_hWnd ? CStockHiddenDlg::DestroyWindow() : TRUE;
}
