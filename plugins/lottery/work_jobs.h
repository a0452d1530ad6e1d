#pragma once
// The generator view's background work, free of any window: the refresh
// thread (draws and bet log from the server, then the past draws), the jobs
// (generating, combining, analysing; one at a time), the stop of a transfer in
// flight, and the mailbox through which workers reach the view.
//
// Threads: every worker is a std::thread that is stopped by a flag and a
// join, never killed. A worker touches no control: it posts calls to the
// view's mailbox, and the view runs them on the UI thread. The job kind is
// claimed with one atomic exchange, so two jobs never run at once whatever
// thread asks. A refresh started while one runs stops that one first (its
// request in flight is aborted) and then starts over, so the newest start
// (for example a kind change) decides what is loaded; calls the stopped
// refresh had posted are dropped.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "lotto_server.h"

namespace murvane {

// ---- the mailbox ----------------------------------------------------------------------------------

// Calls queued by workers for the UI thread, run in the order posted.
class WorkMailbox {
 public:
  using Call = std::function<void()>;
  // Called on the posting thread when a call is queued into an empty mailbox
  // (the view posts itself a message that makes it Drain).
  void SetWake(std::function<void()> wake);
  void Post(Call call);
  // Runs the queued calls, also those queued while running; the count run.
  int Drain();
  // Drops every queued call (after the workers were joined).
  void Clear();
  size_t Pending() const;

 private:
  mutable std::mutex m_mutex;
  std::deque<Call> m_calls;
  std::function<void()> m_wake;
};

// ---- stopping a transfer --------------------------------------------------------------------------

// The stop of one worker's transfers. Arm() hooks a curl handle: its progress
// callback ends the transfer once Abort() was called, and the handle's
// socket is shut down at Abort(), so a request that hangs ends at once
// instead of at curl's next progress tick (about a second apart).
class TransferStop {
 public:
  // Prepares `curl` for the next transfer (every transfer: curl resets the
  // handle's options afterwards).
  void Arm(CURL* curl);
  // Any thread: ends the transfer in flight and every later one.
  void Abort();
  bool Aborted() const { return m_aborted.load(); }
  const std::atomic<bool>& Flag() const { return m_aborted; }
  // Forgets a socket of a finished transfer (called after each transfer).
  void Disarm();

 private:
  static int Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
  static curl_socket_t OpenSocket(void* self, curlsocktype purpose, struct curl_sockaddr* address);
  static int CloseSocket(void* self, curl_socket_t socket);

  std::atomic<bool> m_aborted{false};
  std::mutex m_mutex;
  std::vector<curl_socket_t> m_sockets;  // open sockets of the armed handles
};

// ---- worker threads -------------------------------------------------------------------------------

// One worker at a time on a std::thread.
class WorkerThread {
 public:
  using Body = std::function<void(TransferStop& stop)>;
  WorkerThread() = default;
  ~WorkerThread() { Stop(); }
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts `body` on a new thread; a worker still running is stopped first
  // (flag, transfer aborted, join). Returns the new run's generation.
  uint64_t Start(Body body);
  // Sets the stop flag, aborts the transfer in flight and joins; returns at
  // once when nothing runs.
  void Stop();
  // The body has not returned yet.
  bool Running() const { return m_running.load(); }
  // The generation of the newest start (0 before the first); a call posted by
  // an older run is stale.
  uint64_t Generation() const { return m_generation.load(); }

 private:
  std::thread m_thread;
  std::shared_ptr<TransferStop> m_stop;
  std::atomic<bool> m_running{false};
  std::atomic<uint64_t> m_generation{0};
};

// The view's job kinds.
enum LottoJobKind : int { kJobIdle = 0, kJobGenerate = 1, kJobCombine = 2, kJobAnalyse = 3 };

// Generation, combination and analysis: one job at a time, marked by its kind.
class JobRunner {
 public:
  using Job = std::function<void(const std::atomic<bool>& stop)>;
  JobRunner() = default;
  ~JobRunner() { Stop(); }
  JobRunner(const JobRunner&) = delete;
  JobRunner& operator=(const JobRunner&) = delete;

  // 0 idle, else the kind of the running job.
  int Kind() const { return m_kind.load(); }
  // Claims `kind` when no job holds the claim and runs `job` on a new thread;
  // the claim returns to 0 when the job ends. False (nothing started) while a
  // job runs or for kind 0. `ended` (may be empty) runs on the job's thread
  // once the claim is free again.
  bool Start(int kind, Job job, std::function<void()> ended = {});
  // Asks the job to stop and joins it.
  void Stop();
  // Joins a job that has ended (or waits for the running one).
  void Wait();

 private:
  std::atomic<int> m_kind{kJobIdle};
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
  std::mutex m_threadMutex;
};

// ---- the draw store between threads -------------------------------------------------------------

// Each thread has its own connection to the draw store file; a connection that
// meets another's lock waits for it up to this long instead of failing at
// once (a draw the refresh could not write would be lost without a word).
inline constexpr int kDrawStoreBusyMs = 5000;
void WaitWhenBusy(DrawStore& store, int ms = kDrawStoreBusyMs);

// ---- the refresh ----------------------------------------------------------------------------------

// What one refresh needs, copied on the UI thread when it starts.
struct RefreshRequest {
  LottoServerSettings settings;
  login_info_s login{};         // the host's record as it was at the start
  std::u16string dataDbPath;    // the draw store (the worker opens its own connection); empty: not stored
  int kind = 1;                 // m_nGameType
  bool onlyMine = false;        // m_bOnlyMine
  int betLogCount = 100;        // rows of the bet log asked for
  int lowerNth = -1;            // kept lower draw number for LoadPastDraws
  int pastLimit = 2000;         // LoadPastDraws' limit
};

// What the refresh posts to the view, step by step.
struct RefreshDraws {
  int read = 0;      // records read, 0 when the request failed
  int totalCnt = 0;  // the reply's total_cnt
  int maxNth = 0;    // highest draw number read (the view's next draw is maxNth + 1)
  std::vector<LottoDrawRow> rows;
};
struct RefreshBetLog {
  bool ok = false;  // false: the request failed, the list stays as it is
  int totalCnt = 0;
  std::vector<LottoBetLogEntry> rows;
};
struct RefreshSink {
  std::function<void(const RefreshDraws&)> draws;
  std::function<void(const RefreshBetLog&)> betLog;
  // Last: the view loads the past draws (lowerNth, pastLimit) and ends the
  // refresh (timer 101). Not called for a stopped refresh.
  std::function<void(const RefreshRequest&)> done;
};

// The refresh thread's body: draws of the kind (all, stored through a
// connection of its own), then the bet log of the member (or user index 0),
// each result handed to `sink` on this thread. Stops between steps and inside
// a transfer when `stop` is aborted.
void RunRefresh(const RefreshRequest& request, TransferStop& stop, const RefreshSink& sink);

// The view's refresh thread: RunRefresh on a WorkerThread, its results
// handed to `ui` on the UI thread through the mailbox. Only the newest run's
// calls reach `ui`; a stopped or restarted run's queued calls are dropped.
class RefreshThread {
 public:
  explicit RefreshThread(WorkMailbox& mailbox) : m_mailbox(mailbox) {}
  ~RefreshThread() { Stop(); }
  // Starts a refresh; one still running is stopped first (its transfer
  // aborted) and joined, so this request decides what is loaded.
  void Start(RefreshRequest request, RefreshSink ui);
  // Stops and joins the running refresh; nothing it posted reaches `ui` later.
  void Stop();
  bool Running() const { return m_worker.Running(); }

 private:
  WorkMailbox& m_mailbox;
  WorkerThread m_worker;
  std::shared_ptr<std::atomic<uint64_t>> m_current = std::make_shared<std::atomic<uint64_t>>(0);
};

// ---- settings of the requests ---------------------------------------------------------------------

// Profile section and entries (application profile) of the request values
// the run settings do not hold. Machine ids are decimal texts; without them
// the first two network adapters' MAC numbers stand in, and without a MAC
// address text the first adapter's. The signature text has no built-in value
// and may be stored sealed (GfxSealText).
inline constexpr char16_t kLottoProfileSection[] = u"Setting";
inline constexpr char16_t kLottoMacIdEntry[] = u"Lotto-MacId";
inline constexpr char16_t kLottoMacId2Entry[] = u"Lotto-MacId2";
inline constexpr char16_t kLottoGroupEntry[] = u"Lotto-Group";
inline constexpr char16_t kLottoAppCodeEntry[] = u"Lotto-AppCode";
inline constexpr char16_t kLottoMacAddrEntry[] = u"Lotto-MacAddr";
inline constexpr char16_t kLottoCksEntry[] = u"Lotto-Cks";
// MakeLottoServerSettings of `run` completed from the profile.
LottoServerSettings ViewServerSettings(const app_run_setting_s* run);

// ---- bet-row commands -----------------------------------------------------------------------------

// The texts of a bet-row workbook export: the proposed file name
// "LOTTO_%d회(%d게임)_%s.xlsx" and the sheet title "LOTTO_%d회_%s", the date's
// ':' and '/' turned into '.'.
struct BetRowExportNames {
  std::u16string fileName;
  std::u16string sheetTitle;
};
BetRowExportNames MakeBetRowExportNames(int targetNth, int gameCnt, const std::u16string& dateText);

// The question of each in-cell button of the bet list.
std::u16string BetRowAnalyseQuestion(int drawNth, const std::u16string& drawNums, int bonus);
std::u16string SaveGamesQuestion(int drawNth, int gameCnt);
std::u16string WinNumsInputTitle(int drawNth);
std::u16string WinNumsInputPrompt(int drawNth);
std::u16string WinNumsWorkbookQuestion(int rowCount);

inline constexpr char16_t kStopThreadQuestion[] = u"Stop Thread?\n\nStop?";
inline constexpr char16_t kStartWorkQuestion[] = u"작업을 시작할까요?";
inline constexpr char16_t kBetRowReprintQuestion[] =
    u"배팅번호를 다시 인쇄할까요?\n\n현재 추출한 번호가 사라지고 인쇄되게 됩니다.\n\n[예]를 눌러서, 먼저 번호를 조회하세요."
    u"\n\n이후에 오른쪽 파란색의 [로또 번호 인쇄] 버튼을 눌려주세요";
inline constexpr char16_t kBetRowExportFailed[] = u"엑셀로 저장하지 못했습니다.";
inline constexpr char16_t kBetRowOpenQuestionFmt[] =
    u"엑셀을 열어볼까요?\n\n파일 : %s\n\n엑셀이 설치되어 있으면, 자동으로 열립니다.";
inline constexpr char16_t kBetRowSaveFilter[] = u"Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||";
inline constexpr char16_t kWinBookOpenFilter[] =
    u"Excel files (*.xlsx)|*.xlsx|이전 Excel files (*.xls)|*.xls|All Files (*.*)|*.*||";
// A games upload that got no record index back.
inline constexpr char16_t kSaveGamesFailed[] =
    u"서버에 저장하지 못했습니다.\n\n잠시 후에 다시 시도해 주세요.";
inline constexpr int kWinNumsInputMax = 100;

}  // namespace murvane
