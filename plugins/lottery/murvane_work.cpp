// The generator view's server jobs and its refresh thread: the refresh of the
// draws and the bet list, the generate job, the games upload, the
// winning-number uploads and the in-cell buttons of the bet list.
//
// Workers never touch the view: the refresh thread and the job read copies
// made on the UI thread and hand their results back through the mailbox,
// whose calls run here on the UI thread (timer message kWorkMailTimer).
#include "murvane_dlg.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <set>

#include "app_run_setting.h"
#include "lotto_records.h"
#include "login_info.h"
#include "msg_input_box.h"
#include "sub_modules.h"
#include "wait_cursor.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "sub_modules.h"
#include "vexa_contract.h"

namespace murvane {
namespace {

// Runs the view's slow refresh and generation on worker threads and brings their results back to
// the UI thread as calls queued in m_pWorkMail, which OnTimer drains. StartWorkThread gives
// m_refresh a request built from copies, and StartJob gives m_jobs a closure; ArmWorkMail has to
// run before either starts, so that a posted call can wake the window. The uploads instead run on
// the UI thread under a wait cursor, after a login check and a question. m_bNewGames ties
// generating to saving: a generation sets it, and a successful upload or taking over a listed bet
// clears it.
const TCHAR* T(const std::u16string& s) { return reinterpret_cast<const TCHAR*>(s.c_str()); }

std::u16string Trimmed(std::u16string s) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  // Trailing blanks are gone by now, so a text of blanks alone is already empty. i never passes
  // the size, which keeps substr(i) valid.
  size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

int Ask(HWND owner, const std::u16string& text) {
  return ::MessageBox(owner, T(text), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION);
}
void Error(HWND owner, const std::u16string& text) {
  ::MessageBox(owner, T(text), MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
}
void Inform(HWND owner, const std::u16string& text) {
  ::MessageBox(owner, T(text), MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
}

// An id the dialog does not have is skipped, so callers need not know which layout is open.
void EnableItem(HWND dialog, int id) {
  if (HWND item = ::GetDlgItem(dialog, id)) ::EnableWindow(item, TRUE);
}

void LocalDate(int* year, int* month, int* day) {
  const std::time_t now = std::time(nullptr);
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and January as 1.
  std::tm tm{};
  localtime_r(&now, &tm);
  *year = tm.tm_year + 1900;
  *month = tm.tm_mon + 1;
  *day = tm.tm_mday;
}

}  // namespace

// Both hooks start out null and OnBetRowButton tests them before calling. A null workbook hook
// counts as nothing written, a null analyse hook does nothing.
CMurvaneDlg::BetRowAnalyseHook CMurvaneDlg::s_pfnBetRowAnalyse = nullptr;
CMurvaneDlg::BetRowWorkbookHook CMurvaneDlg::s_pfnBetRowWorkbook = nullptr;

// ---- plumbing ---------------------------------------------------------------------------------------

void CMurvaneDlg::OnDestroy() {
  // The workers are stopped while the window still exists, because the calls they post use this
  // view and its controls.
  StopWorkThreads();
  CDbBaseFormView::OnDestroy();
}

void CMurvaneDlg::AbortWorkThread() { StopWorkThreads(); }

// Both producers are stopped before the mailbox is cleared. Cleared first, it could still receive
// a call from a running worker, and that call would later run against a view that is closing.
void CMurvaneDlg::StopWorkThreads() {
  m_refresh.Stop();
  m_jobs.Stop();
  m_pWorkMail->Clear();
  m_hWorkThread = nullptr;
  // The clear may have dropped the posted call that updates the job kind, so it is set to idle by
  // hand.
  m_nJobKind = kJobIdle;
}

void CMurvaneDlg::ArmWorkMail() {
  HWND hwnd = GetSafeHwnd();
  // The closure captures the window handle by value and not the view, so a worker that wakes the
  // window reads no member. The message is a posted WM_TIMER carrying the mail id; no real timer
  // runs for it, hence no KillTimer in OnTimer.
  m_pWorkMail->SetWake([hwnd] {
    if (hwnd) ::PostMessage(hwnd, WM_TIMER, kWorkMailTimer, 0);
  });
}

void CMurvaneDlg::PostToView(std::function<void()> call) { m_pWorkMail->Post(std::move(call)); }

// Merges fast progress reports so that the queue does not fill with them. If a job reports 1 to 50
// before the UI thread gets to drain, one call is waiting and it sets the bar to 50.
std::function<void(int, int)> CMurvaneDlg::ProgressToBar() {
  // Shared ownership, because the returned function and the queued calls go on using both values
  // after this method has returned.
  auto position = std::make_shared<std::atomic<int>>(0);
  auto pending = std::make_shared<std::atomic<bool>>(false);
  return [this, position, pending](int pos, int) {
    // The position is stored before the flag is tested. When the flag is already up, the waiting
    // call has not yet read the position and will pick up this one.
    position->store(pos);
    if (!pending->exchange(true))
      PostToView([this, position, pending] {
        // Lowered before the position is read: a report arriving in between then queues a new
        // call. The other way round, the last position could be missed.
        pending->store(false);
        SendDlgItemMessage(IDC_LOTTO_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(position->load()), 0);
      });
  };
}

void CMurvaneDlg::OnTimer(UINT_PTR id) {
  if (id == kWorkMailTimer) {
    m_pWorkMail->Drain();
    return;
  }
  // SetTimer repeats until it is killed, so killing it on the first tick makes this a single shot.
  if (id == kWorkEndTimer) {
    // One tick after a refresh: only the end of the refresh is marked.
    KillTimer(kWorkEndTimer);
    m_pWorkMail->Drain();
    return;
  }
  CDbBaseFormView::OnTimer(id);
}

// Returns false when the runner does not take the job; m_nJobKind then keeps its value.
bool CMurvaneDlg::StartJob(int kind, JobRunner::Job job) {
  ArmWorkMail();
  // The closure posts instead of writing m_nJobKind from the worker. It reads Kind() only when it
  // runs, so a job started in the meantime keeps its own kind.
  if (!m_jobs.Start(kind, std::move(job), [this] { PostToView([this] { m_nJobKind = m_jobs.Kind(); }); }))
    return false;
  // This cannot overwrite a newer value: the posted update runs on this same thread, after the
  // present handler has returned to the message loop.
  m_nJobKind = kind;
  return true;
}

LottoServerSettings CMurvaneDlg::ServerSettings() const { return ViewServerSettings(m_pRunSetting); }

// The shared windows come first; the configuration pointer of the embedded views is used only when
// there are none.
SharedWnds_s* CMurvaneDlg::HostShared() const {
  if (SharedWnds_s* shared = GetSharedWnds()) return shared;
  return static_cast<SharedWnds_s*>(GfxGetEmbededViewsCfgDataPtr());
}

// Having login data is not enough: a user_idx of 0 counts as not logged in.
bool CMurvaneDlg::IsMemberLoggedIn() const { return m_pLoginInfo && m_pLoginInfo->user_idx > 0; }

// The callers here return after this whatever the answer, so the user has to repeat the save or
// upload once logged in.
bool CMurvaneDlg::AskForLogin() {
  if (Ask(GetSafeHwnd(), kAskLoginText) != IDYES) return false;
  return RequestHostLogin(HostShared());
}

// ---- the refresh thread -----------------------------------------------------------------------------

int CMurvaneDlg::StartWorkThread(int job, int v1, int v2, int v3, BOOL ask) {
  // Read before the question only to choose its wording: stopping a running refresh or starting
  // one. Callers that have already asked pass 0 for ask.
  const bool running = m_refresh.Running();
  if (ask == 1 && Ask(GetSafeHwnd(), running ? kStopThreadQuestion : kStartWorkQuestion) != IDYES) return 0;
  // The job and its three values are only recorded here; the request below is built from the
  // view's state.
  m_nWorkJob = job;
  m_nWorkValue[0] = v1;
  m_nWorkValue[1] = v2;
  m_nWorkValue[2] = v3;

  // The view's own connection waits for the worker's writes as well.
  WaitWhenBusy(m_store);
  // Everything the worker needs is copied into the request, the login data by value, so later
  // changes in the view do not reach a running refresh.
  RefreshRequest request;
  request.settings = ServerSettings();
  if (m_pLoginInfo) request.login = *m_pLoginInfo;
  // The path stays empty while the view's own store is closed.
  if (m_store.IsOpen()) request.dataDbPath = m_szDataFilePath;
  request.kind = m_nGameType;
  request.onlyMine = m_bOnlyMine != 0;
  request.betLogCount = 100;
  request.lowerNth = m_nLowerDrawNth;
  request.pastLimit = 2000;

  RefreshSink ui;
  ui.draws = [this](const RefreshDraws& d) { ApplyRefreshDraws(d); };
  ui.betLog = [this](const RefreshBetLog& b) { ApplyRefreshBetLog(b); };
  // Past draws are loaded at the end, through the view's own store, with the limits the request
  // was started with rather than the members' present values.
  ui.done = [this](const RefreshRequest& r) {
    LoadPastDraws(r.lowerNth, r.pastLimit);
    EndWorkThread(TRUE);
  };
  // A refresh still running is stopped first and this one replaces it, so a
  // kind change loads the new kind's draws.
  ArmWorkMail();
  // Each of the two Apply methods lowers this again, so it can already be 0 before the refresh has
  // ended.
  m_bServerBusy = 1;
  // The thread is a std::thread of m_refresh (m_hWorkThread, a Win32 handle, stays null).
  m_refresh.Start(std::move(request), std::move(ui));
  return 0;
}

void CMurvaneDlg::EndWorkThread(BOOL timer) {
  m_hWorkThread = nullptr;
  m_bServerBusy = 0;
  // Without a window there is nothing to deliver the tick to, so the timer is set only when one
  // exists.
  if (timer && GetSafeHwnd()) SetTimer(kWorkEndTimer, 100);
}

unsigned CMurvaneDlg::WorkThreadProc(void* view) {
  // UI thread only: the refresh as one synchronous pass. The view itself runs
  // the refresh on m_refresh (StartWorkThread), whose worker touches nothing here.
  auto* self = static_cast<CMurvaneDlg*>(view);
  if (!self) return 0;
  self->FetchDrawsFromServer(0, TRUE);
  // A user index of 0 stands in when nobody is logged in. The counts 100 and 2000 are the ones
  // StartWorkThread puts into its request.
  self->FetchBetLogList(self->IsMemberLoggedIn() ? static_cast<int>(self->m_pLoginInfo->user_idx) : 0, 0, 100);
  self->LoadPastDraws(self->m_nLowerDrawNth, 2000);
  self->EndWorkThread(TRUE);
  return 0;
}

int CMurvaneDlg::FetchDrawsFromServer(int nth, BOOL store) {
  LottoServerSync sync(ServerSettings(), m_pLoginInfo);
  RefreshDraws d;
  // A store is passed only when the caller wants the draws kept and the data file is open;
  // otherwise the pointer is null.
  d.read = sync.FetchDrawsFromServer(m_nGameType, nth, store && m_store.IsOpen() ? &m_store : nullptr, &d.rows,
                                     &d.totalCnt, &d.maxNth);
  if (nth >= 1) {
    // One draw: the current draw number stays as it is.
    m_bServerBusy = 0;
    EnableItem(GetSafeHwnd(), IDC_LOTTO_KIND);
    return d.read;
  }
  ApplyRefreshDraws(d);
  return d.read;
}

void CMurvaneDlg::ApplyRefreshDraws(const RefreshDraws& d) {
  // With no draw read, the current draw number and the state text stay as they are; the busy mark
  // and the kind combo are still released below.
  if (d.read > 0) {
    const std::u16string total = platform::StrFormatW(u"%d", d.totalCnt);
    SetDlgItemText(IDC_LOTTO_STATE, T(total));
    SendDlgItemMessage(IDC_LOTTO_PROGRESS, PBM_SETRANGE32, 0, d.totalCnt);
    SendDlgItemMessage(IDC_LOTTO_PROGRESS, PBM_SETPOS, 0, 0);
    for (const LottoDrawRow& row : d.rows) {
      SetDlgItemText(IDC_LOTTO_STATE, T(platform::StrFormatW(u"%d> %hs", row.nth, row.nums.c_str())));
      SendDlgItemMessage(IDC_LOTTO_PROGRESS, PBM_STEPIT, 0, 0);
    }
    // The current draw is the one after the latest known: a maxNth of 1100 gives 1101.
    m_nCurDrawNth = d.maxNth + 1;
    SetDlgItemText(IDC_LOTTO_CUR_DRAW, T(platform::StrFormatW(u"%d", m_nCurDrawNth)));
    // Puts the total back, since the loop has overwritten it with each draw's line.
    SetDlgItemText(IDC_LOTTO_STATE, T(total));
  }
  m_bServerBusy = 0;
  EnableItem(GetSafeHwnd(), IDC_LOTTO_KIND);
}

// Returns the number of rows; a failed fetch and an empty list both give 0.
int CMurvaneDlg::FetchBetLogList(int uidx, int nth, int cnt) {
  LottoServerSync sync(ServerSettings(), m_pLoginInfo);
  RefreshBetLog b;
  b.ok = sync.FetchBetLogList(m_nGameType, uidx, nth, cnt, m_bOnlyMine != 0, &b.rows, &b.totalCnt);
  ApplyRefreshBetLog(b);
  return b.ok ? static_cast<int>(b.rows.size()) : 0;
}

void CMurvaneDlg::ApplyRefreshBetLog(const RefreshBetLog& b) {
  // A failed fetch keeps the old list on screen. Passing FALSE holds back the redraw until
  // Populate shows the new records together.
  if (b.ok && m_reportBets.GetSafeHwnd()) {
    m_reportBets.ResetContent(FALSE);
    for (const LottoBetLogEntry& e : b.rows) m_reportBets.AddRecord(MakeBetLogRecord(e, m_store));
    m_reportBets.Populate();
  }
  m_bServerBusy = 0;
  EnableItem(GetSafeHwnd(), IDC_LOTTO_KIND);
  EnableItem(GetSafeHwnd(), IDC_LOTTO_MODULE);
}

// ---- the web tab and the bet list --------------------------------------------------------------------

void CMurvaneDlg::OnRefreshLogList() {
  // The check is read before the question because the question's wording, the page address and the
  // refresh request depend on it.
  if (::GetDlgItem(GetSafeHwnd(), IDC_LOTTO_ONLY_MINE))
    m_bOnlyMine = IsDlgButtonChecked(IDC_LOTTO_ONLY_MINE) == BST_CHECKED ? 1 : 0;
  if (Ask(GetSafeHwnd(), RefreshQuestionText(m_bOnlyMine != 0, m_pLoginInfo)) != IDYES) return;
  LottoServerSync sync(ServerSettings(), m_pLoginInfo);
  m_szLogListUrl = platform::Utf8ToWide(sync.LogListPageUrl(m_bOnlyMine != 0));
  // The user has just agreed, so ask is 0 and no second question appears. The web page loads while
  // the refresh runs.
  StartWorkThread(1, 1, 1, 0, 0);
  if (m_webView.GetSafeHwnd()) m_webView.Navigate(m_szLogListUrl.empty() ? u"about:blank" : T(m_szLogListUrl));
}

void CMurvaneDlg::OnOnlyMine() { OnRefreshLogList(); }

// ---- generating -------------------------------------------------------------------------------------

void CMurvaneDlg::OnGenerateGames() {
  UpdateData(TRUE);
  if (::GetDlgItem(GetSafeHwnd(), IDC_LOTTO_GAME_COUNT))
    m_nLottoMaxCnt = GameCountFromText(GetDlgItemText(IDC_LOTTO_GAME_COUNT), m_nLottoMaxCnt);
  // Leaves before anything is cleared, so a running job's display is not disturbed.
  if (m_jobs.Kind() != kJobIdle) return;
  // A loaded module generates instead of the built-in generator; its information goes into the question.
  SubModuleHost* module = HasSubModule() ? SubModules() : nullptr;
  if (module)
    m_szModuleInfo = module->RefreshInfo();
  else
    m_szModuleInfo.clear();
  const std::u16string question = GenerateQuestion(m_nLottoMaxCnt, m_szModuleName, m_szModuleInfo);
  if (Ask(GetSafeHwnd(), question) == IDYES) {
    GeneratorRequest request;
    request.low = m_nLimitStartNum;
    request.high = m_nLimitEndNum;
    request.perGame = m_nExtractNumCnt;
    request.wanted = m_nLottoMaxCnt;
    request.maxMatchExclude = m_nMaxMatchExclude;
    request.minHits = m_nMinHits;
    request.kind = m_nGameType;
    // Bounds that cannot run are refused before a job (no endless draw, no overrun).
    const std::string refused = CheckGeneratorBounds(request.low, request.high, request.perGame);
    if (!refused.empty()) {
      Error(GetSafeHwnd(), platform::Utf8ToWide(refused));
    } else {
      // The old games are dropped only after the user's yes and the bounds check, so a refused
      // request leaves them in place.
      m_nRedundantCnt = 0;
      m_szGames.clear();
      SetDlgItemText(IDC_LOTTO_GAMES, u"");
      if (m_reportExcluded.GetSafeHwnd()) m_reportExcluded.ResetContent();
      SendDlgItemMessage(IDC_LOTTO_NUM_LIST, LB_RESETCONTENT, 0, 0);
      FillNumberList();
      // Capped like the count later given to ShowGeneratedGames on the module path, so that the
      // bar ends exactly full.
      SendDlgItemMessage(IDC_LOTTO_PROGRESS, PBM_SETRANGE32, 0, std::min(request.wanted, kMaxGames));
      SendDlgItemMessage(IDC_LOTTO_PROGRESS, PBM_SETPOS, 0, 0);
      // The path is copied for the worker; it stays empty when the store is closed, and the job
      // then runs with an unopened store of its own.
      const std::u16string dbPath = m_store.IsOpen() ? m_szDataFilePath : std::u16string();
      auto barProgress = ProgressToBar();
      const bool randomMode2 = m_bRandomMode2 != 0;
      // The closure takes the request and the options by value and uses the view only to post
      // calls back to it.
      StartJob(kJobGenerate, [this, request, dbPath, barProgress, module, randomMode2](
                                 const std::atomic<bool>& stop) {
        // The job reads the kind's draws through a connection of its own.
        DrawStore store;
        if (!dbPath.empty() && store.OpenDataDb(dbPath, false)) WaitWhenBusy(store);
        if (module) {
          // The module runs on this worker; the view stops the job before the module goes.
          const ModuleProgress progress = [this](int report, double value, const std::u16string& text) {
            // These reports are queued one by one and not merged as in ProgressToBar, because each
            // may carry a text of its own.
            PostToView([this, report, value, text] { ApplyModuleProgress(report, value, text); });
          };
          // Shared, because the posted call reads the result after the job's own frame is gone.
          auto result = std::make_shared<ModuleGenerateResult>();
          std::string error = RunModuleGenerateJob(*module, request, randomMode2, store, progress, *result);
          // A stopped job posts nothing, so its games cannot appear after the view has moved on.
          if (stop.load()) return;
          PostToView([this, error = std::move(error), result, wanted = std::min(request.wanted, kMaxGames)] {
            if (!error.empty()) {
              Error(GetSafeHwnd(), platform::Utf8ToWide(error));
              return;
            }
            // This has to come first: it sets m_szGames, from which ShowGeneratedGames works out
            // the line count and the amount.
            ApplyModuleGenerateResult(*result);
            ShowGeneratedGames(wanted);
          });
          return;
        }
        GeneratorHooks hooks;
        // The generator is given the runner's own stop flag, so it can see a stop request during a
        // long run.
        hooks.stop = &stop;
        hooks.progress = barProgress;
        SystemRandom random;
        GenerateJobResult result = RunGenerateJob(request, std::u16string(), store, random, hooks);
        if (stop.load()) return;
        PostToView([this, result = std::move(result)] { OnGenerateJobDone(result); });
      });
    }
  }
  // Reached on each path past the idle check: after a no or a refusal it shows the kept games,
  // after a start the emptied text.
  SetDlgItemText(IDC_LOTTO_GAMES, T(m_szGames));
}

// Takes over a built-in generation on the UI thread. On an error it returns before changing a
// member, and the games stay empty as OnGenerateGames left them.
void CMurvaneDlg::OnGenerateJobDone(const GenerateJobResult& r) {
  const GeneratorResult& run = r.run;
  if (!run.error.empty()) {
    Error(GetSafeHwnd(), platform::Utf8ToWide(run.error));
    return;
  }
  if (run.wanted != m_nLottoMaxCnt) {
    // A wanted count above the cap runs as the cap, which the count field then shows.
    m_nLottoMaxCnt = run.wanted;
    SetDlgItemText(IDC_LOTTO_GAME_COUNT, T(platform::StrFormatW(u"%d", m_nLottoMaxCnt)));
  }
  m_szGames = r.games;
  // Every generation path marks its games as not yet uploaded.
  if (run.newGames) m_bNewGames = 1;
  // The count is that of the excluded list, so it agrees with the rows shown in the report below.
  m_nRedundantCnt = static_cast<int>(run.excluded.size());
  m_nNumHits = run.numHits;
  if (m_reportExcluded.GetSafeHwnd()) {
    // The report owns the records added to it and frees them on a reset, so the new objects below
    // need no delete.
    m_reportExcluded.ResetContent(FALSE);
    for (const ExcludedGame& g : run.excluded)
      m_reportExcluded.AddRecord(new CRedundantLottoNumRecord(g.no, T(platform::Utf8ToWide(g.key)), g.shared, g.nth,
                                                              T(platform::Utf8ToWide(g.reason))));
    m_reportExcluded.Populate();
  }
  SendDlgItemMessage(IDC_LOTTO_NUM_LIST, LB_RESETCONTENT, 0, 0);
  for (const Candidate& c : run.candidates) {
    const std::u16string text = platform::Utf8ToWide(c.text);
    const LRESULT index = SendDlgItemMessage(IDC_LOTTO_NUM_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(T(text)));
    // A negative index means the row was not added; using it for the item data or the selection
    // would address the wrong row.
    if (index < 0) continue;
    SendDlgItemMessage(IDC_LOTTO_NUM_LIST, LB_SETITEMDATA, static_cast<WPARAM>(index), c.number);
    if (c.selected) SendDlgItemMessage(IDC_LOTTO_NUM_LIST, LB_SETSEL, TRUE, index);
  }
  ShowGeneratedGames(run.wanted);
}

// The common end of both generation paths. m_szGames must already hold the new games.
void CMurvaneDlg::ShowGeneratedGames(int wanted) {
  SendDlgItemMessage(IDC_LOTTO_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(wanted), 0);
  ParseGameList(m_szGames, nullptr);
  if (::GetDlgItem(GetSafeHwnd(), IDC_LOTTO_GAMES)) {
    SetDlgItemText(IDC_LOTTO_GAMES, T(m_szGames));
    // The amount is derived from the line count, so the two fields have to be refreshed together
    // and in this order.
    m_nLineCnt = GamesLineCount(m_szGames);
    m_dPrice = GamesAmount(m_nLineCnt);
    SetDlgItemText(IDC_LOTTO_LINE_COUNT, T(platform::StrFormatW(u"%d", m_nLineCnt)));
    SetDlgItemText(IDC_LOTTO_AMOUNT, T(platform::StrFormatW(u"%.1f", m_dPrice)));
  }
}

// ---- saving the games on the server ------------------------------------------------------------------

void CMurvaneDlg::OnSaveNewGames() {
  HWND owner = GetSafeHwnd();
  // The edit and not the last generation is the source, so changes the user made by hand are
  // uploaded as well.
  m_szGames = GetDlgItemText(IDC_LOTTO_GAMES);
  BOOL translated = FALSE;
  const int entry = static_cast<int>(GetDlgItemInt(IDC_LOTTO_CUR_DRAW, &translated, TRUE));
  // An entry that is not a number is passed as 0 together with the previous draw number.
  m_nCurDrawNth = SaveDrawNth(translated ? entry : 0, m_nCurDrawNth);
  m_nPrintDrawNth = m_nCurDrawNth;
  ParseGameList(m_szGames, nullptr);
  CopySelectedNumsToClipboard();
  SetDlgItemText(IDC_LOTTO_CHECKED_NUMS, T(m_szCheckedNums));
  m_szNickName = Trimmed(GetDlgItemText(IDC_LOTTO_NICKNAME));
  m_szUserPPLText = Trimmed(GetDlgItemText(IDC_LOTTO_AD_TEXT));

  // Checked before the login, so nobody is asked to log in when there is nothing to save.
  if (!CanSaveGames(m_bNewGames != 0, m_nGameCnt)) {
    Error(owner, kNoNewGamesText);
    return;
  }
  if (!IsMemberLoggedIn()) {
    AskForLogin();
    return;
  }
  if (Ask(owner, SaveGamesQuestion(m_nCurDrawNth, m_nGameCnt)) != IDYES) return;
  int idx = 0;
  {
    // The block ends the wait cursor before a message box can open.
    WaitCursor wait;
    const LottoServerSettings settings = ServerSettings();
    LottoServerSync sync(settings, m_pLoginInfo);
    LottoBetLogUpload up;
    int month = 0, day = 0;
    // The month and day are only there to satisfy LocalDate; the upload takes just the year.
    LocalDate(&up.year, &month, &day);
    up.co = settings.company;
    up.uidx = static_cast<int>(m_pLoginInfo->user_idx);
    up.targetNth = m_nCurDrawNth;
    up.nums = m_szGames;
    up.numsFull = m_szGames;
    up.numCnt = m_nGameCnt;
    up.printed = 0;
    up.baseNums = m_szCheckedNums;
    up.founders = m_szNickName;
    up.printMsg = m_szUserPPLText;
    up.adsOn = m_bPrintAdMsg != 0;
    // The handle belongs to this method. curl_easy_init may return null, hence the test before the
    // cleanup.
    CURL* curl = curl_easy_init();
    idx = sync.UploadBetLog(curl, up, m_bNewGames != 0);
    if (curl) curl_easy_cleanup(curl);
  }
  // Only an upload that got a record index back clears the new-games mark.
  if (idx < 1) {
    Error(owner, kSaveGamesFailed);
    return;
  }
  m_bNewGames = 0;
  // Stored at once under the keys LoadViewSettings reads, and only after a successful upload.
  platform::AppProfile().WriteProfileString(u"Setting", u"Lotto-m_szNickName", T(m_szNickName));
  platform::AppProfile().WriteProfileString(u"Setting", u"Lotto-m_szUserPPLText", T(m_szUserPPLText));
}

// ---- winning numbers to the server --------------------------------------------------------------------

void CMurvaneDlg::OnUploadWinNums() {
  HWND owner = GetSafeHwnd();
  BOOL translated = FALSE;
  const int nth = static_cast<int>(GetDlgItemInt(IDC_LOTTO_CUR_DRAW, &translated, TRUE));
  // Winning numbers go to the server only for a logged-in member.
  if (!IsMemberLoggedIn()) {
    AskForLogin();
    return;
  }
  // One element more than the longest input, for the closing NUL; the same size is given to the
  // input box.
  TCHAR text[kWinNumsInputMax + 1] = {};
  const std::u16string title = WinNumsInputTitle(nth);
  const std::u16string prompt = WinNumsInputPrompt(nth);
  if (CMsgInputBox::InputBox(owner, T(title), T(prompt), text, kWinNumsInputMax + 1, 0) != 1) return;
  LottoWinNums draw;
  if (!ParseWinNumsText(std::u16string(reinterpret_cast<const char16_t*>(text)), draw.num, &draw.num7)) {
    Error(owner, kWinNumsCountText);
    return;
  }
  // The question is built from the parsed numbers, so the user confirms what will be sent and not
  // what was typed.
  if (Ask(owner, WinNumsQuestionText(nth, draw.num, draw.num7)) != IDYES) return;
  int stored = 0;
  {
    WaitCursor wait;
    draw.nth = nth;
    LocalDate(&draw.year, &draw.month, &draw.day);
    LottoServerSync sync(ServerSettings(), m_pLoginInfo);
    // Only a result of exactly 1 counts as stored; anything else leads to the message that nothing
    // was stored.
    stored = sync.UploadWinNums(draw) == 1 ? 1 : 0;
  }
  if (stored > 0)
    Inform(owner, platform::StrFormatW(kStoredFmt, stored));
  else
    Error(owner, kNothingStoredText);
}

void CMurvaneDlg::OnUploadWinNumsFromExcel() {
  HWND owner = GetSafeHwnd();
  m_szGames = GetDlgItemText(IDC_LOTTO_GAMES);
  if (!IsMemberLoggedIn()) {
    AskForLogin();
    return;
  }
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kWinBookOpenFilter, this);
  if (dialog.DoModal() != IDOK) return;
  const std::u16string path = dialog.GetPathName();
  std::vector<LottoWinNums> rows;
  const int lastRow = ReadWinNumsWorkbook(path, &rows);
  // A negative last row means the workbook could not be read as winning numbers.
  if (lastRow < 0) {
    Error(owner, kBadWorkbookText);
    return;
  }
  if (Ask(owner, WinNumsWorkbookQuestion(lastRow - kWinBookFirstRow)) != IDYES) return;
  int stored = 0;
  {
    WaitCursor wait;
    LottoServerSync sync(ServerSettings(), m_pLoginInfo);
    // A negative result is raised to 0, so a failure is reported like an upload that stored
    // nothing.
    stored = std::max(0, sync.UploadWinNumsRows(rows));
  }
  if (stored > 0)
    Inform(owner, platform::StrFormatW(kStoredFmt, stored));
  else
    Error(owner, kNothingStoredText);
}

// ---- the bet list's in-cell buttons --------------------------------------------------------------------

void CMurvaneDlg::OnBetRowButton(NMHDR* nm, LRESULT* result) {
  // FALSE stands until the click is known to belong to a games column. From then on it is TRUE,
  // even if the user cancels in a later dialog.
  if (result) *result = FALSE;
  auto* item = reinterpret_cast<XTP_NM_REPORTITEMCONTROL*>(nm);
  if (!item || nm->idFrom != IDC_LOTTO_BET_LIST || !item->pItemControl || !item->pItem || !item->pRow ||
      !item->pColumn)
    return;
  auto* row = static_cast<CLottoBatNumRecord*>(item->pRow->GetRecord());
  if (!row) return;
  const int column = item->pColumn->GetItemIndex();
  const int button = item->pItemControl->GetIndex();  // the button's index in its cell (0, 1, 2)
  BOOL translated = FALSE;
  const int typedNth = static_cast<int>(GetDlgItemInt(IDC_LOTTO_CUR_DRAW, &translated, TRUE));
  const std::u16string games = row->GetTextValue(kBatColGames).GetString();
  const std::u16string baseNums = row->GetTextValue(kBatColBaseNums).GetString();
  const std::u16string dateText = row->GetTextValue(kBatColRegDate).GetString();
  const int gameCnt = static_cast<int>(row->GetNumberValue(kBatColGameCnt));
  const int targetNth = static_cast<int>(row->GetNumberValue(kBatColTargetNth));
  if (column != kBatColGamesShort && column != kBatColGames) return;
  if (result) *result = TRUE;
  HWND owner = GetSafeHwnd();

  if (button == kBatButtonSaveExcel) {
    const BetRowExportNames names = MakeBetRowExportNames(targetNth, gameCnt, dateText);
    CFileDialog dialog(FALSE, u"xlsx", T(names.fileName), OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, kBetRowSaveFilter,
                       this);
    if (dialog.DoModal() != IDOK) return;
    const std::u16string path = dialog.GetPathName();
    // The checked-bet workbook of the row (the files' topic).
    const int written =
        s_pfnBetRowWorkbook ? s_pfnBetRowWorkbook(*this, path, targetNth, dateText, games, names.sheetTitle, gameCnt)
                            : 0;
    // Also the way out when no workbook hook is set, as the count is then 0.
    if (written < 1) {
      Error(owner, kBetRowExportFailed);
      return;
    }
    if (Ask(owner, platform::StrFormatW(kBetRowOpenQuestionFmt, path.c_str())) == IDYES)
      ShellExecute(owner, u"open", T(path), nullptr, T(m_szExeDir), SW_SHOWNORMAL);
    return;
  }
  if (button == kBatButtonPrint) {
    if (Ask(owner, kBetRowReprintQuestion) != IDYES) return;
    // These games come from the bet list, so they are not marked as new for OnSaveNewGames.
    m_bNewGames = 0;
    m_szGames = games;
    SetDlgItemText(IDC_LOTTO_GAMES, T(games));
    m_szCheckedNums = baseNums;
    SetDlgItemText(IDC_LOTTO_CHECKED_NUMS, T(baseNums));
    MarkNumsOfText();
    return;
  }
  if (button == kBatButtonAnalyse) {
    if (Ask(owner, BetRowAnalyseQuestion(typedNth, m_szDrawNums, m_nDrawBonus)) != IDYES) return;
    if (m_pWorkText) {
      // The limit is in UTF-8 bytes and keeps one for the NUL, which the copy of size() + 1 bytes
      // includes.
      const std::string text = platform::WideToUtf8(games).substr(0, kWorkTextBytes - 1);
      std::memcpy(m_pWorkText, text.c_str(), text.size() + 1);
    }
    if (s_pfnBetRowAnalyse) s_pfnBetRowAnalyse(*this, row, gameCnt);
  }
}

}  // namespace murvane
