// The generator view's background work: mailbox, transfer stop, worker
// threads, the job claim and the refresh.
#include "work_jobs.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

#include <sqlite3.h>

#include "ftp_client.h"
#include "platform/base/format.h"
#include "platform/sys/profile.h"
#include "sealed_text.h"

namespace murvane {

// ---- WorkMailbox ----------------------------------------------------------------------------------

void WorkMailbox::SetWake(std::function<void()> wake) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_wake = std::move(wake);
}

void WorkMailbox::Post(Call call) {
  if (!call) return;
  std::function<void()> wake;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool wasEmpty = m_calls.empty();
    m_calls.push_back(std::move(call));
    if (wasEmpty) wake = m_wake;
  }
  if (wake) wake();
}

int WorkMailbox::Drain() {
  int ran = 0;
  for (;;) {
    Call call;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_calls.empty()) return ran;
      call = std::move(m_calls.front());
      m_calls.pop_front();
    }
    call();
    ++ran;
  }
}

void WorkMailbox::Clear() {
  std::deque<Call> dropped;
  std::lock_guard<std::mutex> lock(m_mutex);
  dropped.swap(m_calls);
}

size_t WorkMailbox::Pending() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calls.size();
}

// ---- TransferStop ---------------------------------------------------------------------------------

void TransferStop::Arm(CURL* curl) {
  if (!curl) return;
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TransferStop::Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETFUNCTION, &TransferStop::OpenSocket);
  curl_easy_setopt(curl, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, &TransferStop::CloseSocket);
  curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, this);
}

void TransferStop::Abort() {
  m_aborted.store(true);
  // Shutting the socket down wakes curl's wait at once; the socket itself is
  // closed by curl (through CloseSocket), so its number is never reused while
  // it is listed here.
  std::lock_guard<std::mutex> lock(m_mutex);
  for (curl_socket_t s : m_sockets) ::shutdown(s, SHUT_RDWR);
}

void TransferStop::Disarm() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_sockets.clear();
}

int TransferStop::Progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<TransferStop*>(self)->m_aborted.load() ? 1 : 0;
}

curl_socket_t TransferStop::OpenSocket(void* self, curlsocktype, struct curl_sockaddr* address) {
  auto* stop = static_cast<TransferStop*>(self);
  if (stop->m_aborted.load()) return CURL_SOCKET_BAD;
  const curl_socket_t s = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (s == CURL_SOCKET_BAD) return s;
  std::lock_guard<std::mutex> lock(stop->m_mutex);
  // An Abort between the check above and this lock has already shut down the
  // listed sockets and would miss this one: the transfer would wait for
  // curl's next progress tick. Abort sets the flag before it takes the lock,
  // so it is seen here.
  if (stop->m_aborted.load()) {
    ::close(s);
    return CURL_SOCKET_BAD;
  }
  stop->m_sockets.push_back(s);
  return s;
}

int TransferStop::CloseSocket(void* self, curl_socket_t socket) {
  auto* stop = static_cast<TransferStop*>(self);
  std::lock_guard<std::mutex> lock(stop->m_mutex);
  stop->m_sockets.erase(std::remove(stop->m_sockets.begin(), stop->m_sockets.end(), socket), stop->m_sockets.end());
  return ::close(socket);
}

// ---- WorkerThread ---------------------------------------------------------------------------------

uint64_t WorkerThread::Start(Body body) {
  Stop();
  const uint64_t generation = m_generation.fetch_add(1) + 1;
  auto stop = std::make_shared<TransferStop>();
  m_stop = stop;
  m_running.store(true);
  m_thread = std::thread([this, stop, body = std::move(body)] {
    if (body) body(*stop);
    m_running.store(false);
  });
  return generation;
}

void WorkerThread::Stop() {
  if (m_stop) m_stop->Abort();
  if (m_thread.joinable()) m_thread.join();
  m_stop.reset();
  m_running.store(false);
}

// ---- JobRunner ------------------------------------------------------------------------------------

bool JobRunner::Start(int kind, Job job, std::function<void()> ended) {
  if (kind == kJobIdle) return false;
  int idle = kJobIdle;
  if (!m_kind.compare_exchange_strong(idle, kind)) return false;
  std::lock_guard<std::mutex> lock(m_threadMutex);
  // The claim was free, so a thread object left here belongs to an ended job.
  if (m_thread.joinable()) m_thread.join();
  m_stop.store(false);
  m_thread = std::thread([this, job = std::move(job), ended = std::move(ended)] {
    if (job) job(m_stop);
    m_kind.store(kJobIdle);
    if (ended) ended();
  });
  return true;
}

void JobRunner::Stop() {
  m_stop.store(true);
  Wait();
}

void JobRunner::Wait() {
  std::lock_guard<std::mutex> lock(m_threadMutex);
  if (m_thread.joinable()) m_thread.join();
}

// ---- the draw store between threads -------------------------------------------------------------

void WaitWhenBusy(DrawStore& store, int ms) {
  if (store.IsOpen()) sqlite3_busy_timeout(store.Handle(), ms);
}

// ---- the refresh ----------------------------------------------------------------------------------

void RunRefresh(const RefreshRequest& request, TransferStop& stop, const RefreshSink& sink) {
  LottoServerSync sync(request.settings, &request.login);
  // The hook lives as long as this function; the sync is local to it.
  struct Hook final : LottoTransferHook {
    explicit Hook(TransferStop& s) : stop(s) {}
    void Arm(CURL* curl) override { stop.Arm(curl); }
    void Disarm() override { stop.Disarm(); }
    TransferStop& stop;
  } hook(stop);
  sync.SetTransferHook(&hook);

  // 1. The kind's draws, written through this thread's own connection.
  {
    DrawStore store;
    if (!request.dataDbPath.empty() && store.OpenDataDb(request.dataDbPath, true)) WaitWhenBusy(store);
    store.SetGameType(request.kind);
    RefreshDraws draws;
    draws.read = sync.FetchDrawsFromServer(request.kind, 0, store.IsOpen() ? &store : nullptr, &draws.rows,
                                           &draws.totalCnt, &draws.maxNth);
    if (stop.Aborted()) return;
    if (sink.draws) sink.draws(draws);
  }
  // 2. The bet log of the member (the user index of the login at the start).
  RefreshBetLog betLog;
  betLog.ok = sync.FetchBetLogList(request.kind, static_cast<int>(request.login.user_idx), 0, request.betLogCount,
                                   request.onlyMine, &betLog.rows, &betLog.totalCnt);
  if (stop.Aborted()) return;
  if (sink.betLog) sink.betLog(betLog);
  // 3. The view reloads its past draws and ends the refresh.
  if (sink.done) sink.done(request);
}

void RefreshThread::Start(RefreshRequest request, RefreshSink ui) {
  m_current->store(0);
  m_worker.Stop();
  auto current = m_current;
  WorkMailbox* mailbox = &m_mailbox;
  // The generation the new run gets is the next one; calls posted by it run
  // only while it is still the current run.
  const uint64_t generation = m_worker.Generation() + 1;
  auto shared = std::make_shared<const RefreshSink>(std::move(ui));
  auto post = [current, mailbox, generation](std::function<void()> call) {
    mailbox->Post([current, generation, call = std::move(call)] {
      if (current->load() == generation) call();
    });
  };
  RefreshSink sink;
  sink.draws = [post, shared](const RefreshDraws& d) {
    if (shared->draws) post([shared, d] { shared->draws(d); });
  };
  sink.betLog = [post, shared](const RefreshBetLog& b) {
    if (shared->betLog) post([shared, b] { shared->betLog(b); });
  };
  sink.done = [post, shared](const RefreshRequest& r) {
    if (shared->done) post([shared, r] { shared->done(r); });
  };
  m_current->store(generation);
  m_worker.Start([request = std::move(request), sink = std::move(sink)](TransferStop& stop) {
    RunRefresh(request, stop, sink);
  });
}

void RefreshThread::Stop() {
  m_current->store(0);
  m_worker.Stop();
}

// ---- settings of the requests ---------------------------------------------------------------------

namespace {

std::string Narrow(const std::u16string& s) {
  std::string out;
  for (char16_t c : s)
    if (c < 0x80) out += static_cast<char>(c);
  return out;
}

uint64_t ProfileUint64(const char16_t* entry) {
  const std::u16string text = platform::AppProfile().GetProfileString(kLottoProfileSection, entry, u"");
  uint64_t value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') break;
    value = value * 10 + static_cast<uint64_t>(c - u'0');
  }
  return value;
}

}  // namespace

LottoServerSettings ViewServerSettings(const app_run_setting_s* run) {
  LottoServerSettings s = MakeLottoServerSettings(run);
  const platform::ApplicationProfile& profile = platform::AppProfile();
  s.macId = ProfileUint64(kLottoMacIdEntry);
  s.macId2 = ProfileUint64(kLottoMacId2Entry);
  s.group = static_cast<int>(profile.GetProfileInt(kLottoProfileSection, kLottoGroupEntry, 0));
  s.appCode = Narrow(profile.GetProfileString(kLottoProfileSection, kLottoAppCodeEntry, u""));
  s.macAddr = Narrow(profile.GetProfileString(kLottoProfileSection, kLottoMacAddrEntry, u""));
  if (s.macId == 0 || s.macId2 == 0 || s.macAddr.empty()) {
    char mac[32] = {}, ip[32] = {}, list[512] = {};
    UINT64 n1 = 0, n2 = 0, n3 = 0;
    if (GfxGetMacAddressListOnPC(mac, ip, &n1, list, &n2, &n3) > 0) {
      if (s.macId == 0) s.macId = n1;
      if (s.macId2 == 0) s.macId2 = n2;
      if (s.macAddr.empty()) s.macAddr = mac;
    }
  }
  std::u16string cks;
  const std::u16string stored = profile.GetProfileString(kLottoProfileSection, kLottoCksEntry, u"");
  if (GfxOpenSealedText(reinterpret_cast<LPCTSTR>(stored.c_str()), &cks)) s.cksText = Narrow(cks);
  return s;
}

// ---- bet-row commands -----------------------------------------------------------------------------

BetRowExportNames MakeBetRowExportNames(int targetNth, int gameCnt, const std::u16string& dateText) {
  std::u16string date = dateText;
  std::replace(date.begin(), date.end(), u':', u'.');
  std::replace(date.begin(), date.end(), u'/', u'.');
  BetRowExportNames names;
  names.fileName = platform::StrFormatW(u"LOTTO_%d회(%d게임)_%s.xlsx", targetNth, gameCnt, date.c_str());
  names.sheetTitle = platform::StrFormatW(u"LOTTO_%d회_%s", targetNth, date.c_str());
  return names;
}

std::u16string BetRowAnalyseQuestion(int drawNth, const std::u16string& drawNums, int bonus) {
  return platform::StrFormatW(u"배팅번호를 로또 %d 회차 기준으로 당첨을 분석할까요?\n---\n당첨번호 : %s / 보너스 : %d",
                              drawNth, drawNums.c_str(), bonus);
}

std::u16string SaveGamesQuestion(int drawNth, int gameCnt) {
  return platform::StrFormatW(u"%d회차 %d 게임을 서버에 저장할까요?\n서버에 저장후, 나중에 인쇄할 수 있습니다.", drawNth,
                              gameCnt);
}

std::u16string WinNumsInputTitle(int drawNth) { return platform::StrFormatW(u"%d회 로또 당첨 번호", drawNth); }

std::u16string WinNumsInputPrompt(int drawNth) {
  return platform::StrFormatW(u"%d회 로또 당첨 번호를 적어주세요.\n - 1, 2, 3, 4, 5, 6, 7\n - 1  2  3  4  5  6  7",
                              drawNth);
}

std::u16string WinNumsWorkbookQuestion(int rowCount) {
  return platform::StrFormatW(u"%d 개의 당첨 번호를 서버에 입력할까요?", rowCount);
}

}  // namespace murvane
