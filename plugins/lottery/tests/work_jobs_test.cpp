// The generator view's background work against the web-API stand-in: the
// refresh thread (a kind change while a request hangs, closing during a
// hanging request), the one-job-at-a-time claim and the mailbox.
#include "work_jobs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <sqlite3.h>
#include <unistd.h>

#include "platform/sys/profile.h"
#include "sealed_text.h"
#include "str_webapi.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using korvath::testing::WebApiTest;
using namespace std::chrono_literals;

// Runs during static initialisation, before main and so before the tests start their threads. Left
// to the first transfer, curl's global set-up could happen on a worker thread.
const bool kCurlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;

// Draw numbers are built from the kind, 101 and 102 for kind 1 or 201 and 202 for kind 2, so the
// highest number received tells a test whose draws arrived.
std::string DrawsOfKind(int kind) {
  const std::string k = std::to_string(kind);
  return "{\"total_cnt\":\"2\",\"list\":["
         "{\"nth\":\"" + std::to_string(kind * 100 + 1) + "\",\"bat_type\":\"" + k +
         "\",\"bat_date\":\"2024-01-06\",\"nums\":\"01,02,03,04,05,06\",\"num7\":\"7\"},"
         "{\"nth\":\"" + std::to_string(kind * 100 + 2) + "\",\"bat_type\":\"" + k +
         "\",\"bat_date\":\"2024-01-13\",\"nums\":\"11,12,13,14,15,16\",\"num7\":\"17\"}]}";
}

constexpr char kBetLog[] =
    "{\"total_cnt\":\"1\",\"list\":[{\"idx\":\"5\",\"reg_date\":\"2024-01-01 10:00:00\",\"target_nth\":\"102\","
    "\"num_cnt\":\"5\",\"printed\":\"0\",\"base_nums\":\"1,2\",\"founders\":\"x\",\"nums\":\"[1, 2, 3, 4, 5, 6]\"}]}";

// Waits until `pred` holds, draining the mailbox as the UI thread would.
template <class Pred>
bool DrainUntil(murvane::WorkMailbox& box, Pred pred, std::chrono::milliseconds limit = 5000ms) {
  // The steady clock keeps the limit unaffected by changes of the system time.
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    // The sink's calls run inside Drain on the calling thread, so `pred` can read what they
    // recorded without a lock.
    box.Drain();
    if (pred()) return true;
    std::this_thread::sleep_for(5ms);
  }
  // Calls posted during the last sleep would otherwise be missed, so one more drain runs before
  // the final answer.
  box.Drain();
  return pred();
}

class WorkRefreshTest : public WebApiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kCurlReady);
    WebApiTest::SetUp();
    // The process id and the test name keep tests that run in parallel from sharing one data.db.
    // Removing the directory first clears what an interrupted run with the same id left behind.
    dir_ = std::filesystem::temp_directory_path() / ("murvane_work_" + std::to_string(getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    WebApiTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  murvane::RefreshRequest Request(int kind) const {
    murvane::RefreshRequest r;
    const std::string base = api_.base_url() + "/api";
    // Copies the address character by character into the wider string, which is correct as long as
    // it is plain ASCII.
    r.settings.webApiBase.assign(base.begin(), base.end());
    r.settings.scriptType = SCRIPT_TYPE_PHP;
    // The tests open this same file themselves to see what the worker stored.
    r.dataDbPath = (dir_ / "data.db").u16string();
    r.kind = kind;
    r.login.user_idx = 12;
    return r;
  }
  // A sink that records what reached the UI thread.
  struct Seen {
    std::vector<murvane::RefreshDraws> draws;
    std::vector<murvane::RefreshBetLog> betLogs;
    std::vector<int> doneKinds;
  };
  // The callbacks hold a reference to `seen`, so it has to outlive every drain that may still run
  // them. They need no lock because the mailbox runs them on the draining thread, not on the
  // worker.
  murvane::RefreshSink SinkTo(Seen& seen) {
    murvane::RefreshSink s;
    s.draws = [&seen](const murvane::RefreshDraws& d) { seen.draws.push_back(d); };
    s.betLog = [&seen](const murvane::RefreshBetLog& b) { seen.betLogs.push_back(b); };
    s.done = [&seen](const murvane::RefreshRequest& r) { seen.doneKinds.push_back(r.kind); };
    return s;
  }
  std::filesystem::path dir_;
};

TEST_F(WorkRefreshTest, RefreshStoresTheKindsDrawsThenPostsBetLogAndDone) {
  api_.AddRoute("lotto/nums", Reply::Ok(DrawsOfKind(1), "application/json"));
  api_.AddRoute("lotto/log_list", Reply::Ok(kBetLog, "application/json"));
  murvane::WorkMailbox box;
  // Atomic because the wake function is called on the thread that posts, here the worker.
  std::atomic<int> wakes{0};
  box.SetWake([&wakes] { ++wakes; });
  Seen seen;
  {
    murvane::RefreshThread refresh(box);
    refresh.Start(Request(1), SinkTo(seen));
    ASSERT_TRUE(DrainUntil(box, [&] { return !seen.doneKinds.empty(); }));
    // After posting `done` the thread may still need a moment to finish, so Running() alone is not
    // checked. What must not happen is a live thread with calls still waiting after the last one
    // was seen.
    EXPECT_FALSE(refresh.Running() && box.Pending() > 0);
  }
  ASSERT_EQ(seen.draws.size(), 1u);
  EXPECT_EQ(seen.draws[0].read, 2);
  EXPECT_EQ(seen.draws[0].maxNth, 102);
  ASSERT_EQ(seen.betLogs.size(), 1u);
  ASSERT_TRUE(seen.betLogs[0].ok);
  ASSERT_EQ(seen.betLogs[0].rows.size(), 1u);
  EXPECT_EQ(seen.betLogs[0].rows[0].targetNth, 102);
  EXPECT_EQ(seen.doneKinds, std::vector<int>{1});
  // The exact number depends on timing: each time a drain empties the mailbox before the next
  // post, another wake follows.
  EXPECT_GE(wakes.load(), 1);
  // The worker wrote the draws through its own connection into the file.
  murvane::DrawStore store;
  ASSERT_TRUE(store.OpenDataDb((dir_ / "data.db").u16string(), false));
  EXPECT_EQ(store.LoadKindDraws(1).size(), 2u);
  // The bet log was asked for the member's index.
  const auto logs = api_.RequestsTo("lotto/log_list");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0].QueryParam("uidx").value_or(""), "12");
}

TEST_F(WorkRefreshTest, FailedDownloadsStillEndTheRefresh) {
  // Both downloads fail in different ways, one with an error status and one with an empty body.
  // Each still posts its result, 0 draws read and a bet log that is not ok, and `done` follows, so
  // code that waits for the end of a refresh is not left waiting.
  api_.AddRoute("lotto/nums", Reply::Status(500));
  api_.AddRoute("lotto/log_list", Reply::Ok("", "application/json"));
  murvane::WorkMailbox box;
  Seen seen;
  murvane::RefreshThread refresh(box);
  refresh.Start(Request(1), SinkTo(seen));
  ASSERT_TRUE(DrainUntil(box, [&] { return !seen.doneKinds.empty(); }));
  ASSERT_EQ(seen.draws.size(), 1u);
  EXPECT_EQ(seen.draws[0].read, 0);
  ASSERT_EQ(seen.betLogs.size(), 1u);
  EXPECT_FALSE(seen.betLogs[0].ok);
}

TEST_F(WorkRefreshTest, KindChangeDuringARefreshLoadsTheNewKindsDraws) {
  // Kind 1's request hangs; kind 2's is answered.
  api_.AddHandler("lotto/nums", [](const RecordedRequest& r) {
    // The "gt" parameter carries the kind, which lets one route hang for kind 1 and answer for
    // kind 2.
    if (r.QueryParam("gt").value_or("") == "1") return Reply::NeverAnswer();
    return Reply::Ok(DrawsOfKind(2), "application/json");
  });
  api_.AddRoute("lotto/log_list", Reply::Ok(kBetLog, "application/json"));
  murvane::WorkMailbox box;
  Seen seen;
  murvane::RefreshThread refresh(box);
  refresh.Start(Request(1), SinkTo(seen));
  // The first request must have reached the server before the restart. Otherwise the first run
  // could be stopped before sending anything, and the count of two requests below would not hold.
  ASSERT_TRUE(api_.WaitForRequests(1, 5s));
  EXPECT_TRUE(refresh.Running());
  const auto before = std::chrono::steady_clock::now();
  // Starting again while a run is active ends that run first. Nothing of kind 1 reaches the sink,
  // not even its `done`.
  refresh.Start(Request(2), SinkTo(seen));
  EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);  // the hanging request was aborted
  ASSERT_TRUE(DrainUntil(box, [&] { return !seen.doneKinds.empty(); }));
  EXPECT_EQ(seen.doneKinds, std::vector<int>{2});
  ASSERT_EQ(seen.draws.size(), 1u);
  EXPECT_EQ(seen.draws[0].maxNth, 202);
  murvane::DrawStore store;
  ASSERT_TRUE(store.OpenDataDb((dir_ / "data.db").u16string(), false));
  EXPECT_EQ(store.LoadKindDraws(2).size(), 2u);
  // The aborted run stored no draws, and the two requests counted below show that it was not tried
  // again.
  EXPECT_TRUE(store.LoadKindDraws(1).empty());
  const auto nums = api_.RequestsTo("lotto/nums");
  ASSERT_EQ(nums.size(), 2u);
  EXPECT_EQ(nums[1].QueryParam("gt").value_or(""), "2");
}

TEST_F(WorkRefreshTest, ClosingDuringAHangingRequestEndsAtOnceAndPostsNothing) {
  api_.AddRoute("lotto/nums", Reply::NeverAnswer());
  murvane::WorkMailbox box;
  Seen seen;
  murvane::RefreshThread refresh(box);
  refresh.Start(Request(1), SinkTo(seen));
  ASSERT_TRUE(api_.WaitForRequests(1, 5s));
  // Past curl's first progress ticks: from here on it looks at its callback only
  // about once a second, so only the socket shut down ends the wait at once.
  std::this_thread::sleep_for(300ms);
  const auto before = std::chrono::steady_clock::now();
  refresh.Stop();
  // The limit lies below the one-second interval of curl's callback, so an abort that relied on
  // the callback alone would usually miss it.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
  EXPECT_FALSE(refresh.Running());
  // Anything the stopped run had queued would reach the sink here.
  box.Drain();
  EXPECT_TRUE(seen.draws.empty());
  EXPECT_TRUE(seen.doneKinds.empty());
  // The bet log is requested after the draws, so a run stopped during the draws never gets that
  // far.
  EXPECT_EQ(api_.RequestsTo("lotto/log_list").size(), 0u);
}

TEST_F(WorkRefreshTest, CallsQueuedByARestartedRunAreDropped) {
  api_.AddRoute("lotto/nums", Reply::Ok(DrawsOfKind(1), "application/json"));
  api_.AddRoute("lotto/log_list", Reply::Ok(kBetLog, "application/json"));
  murvane::WorkMailbox box;
  Seen seen;
  murvane::RefreshThread refresh(box);
  refresh.Start(Request(1), SinkTo(seen));
  // Let the first run finish without draining: its calls wait in the mailbox.
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (refresh.Running() && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
  ASSERT_FALSE(refresh.Running());
  // The three waiting calls are the draws, the bet log and `done`; with no drain so far, none has
  // reached the sink.
  EXPECT_EQ(box.Pending(), 3u);
  api_.ClearRoutes();
  // The second run hangs on its first request and can post nothing, so whatever the drain
  // delivered would have to come from the first run.
  api_.AddRoute("lotto/nums", Reply::NeverAnswer());
  refresh.Start(Request(3), SinkTo(seen));
  // The first run had ended normally, yet its calls are void once a new run starts. Without that,
  // draws of the previous kind would show up after the change.
  box.Drain();
  EXPECT_TRUE(seen.draws.empty());
  EXPECT_TRUE(seen.doneKinds.empty());
  refresh.Stop();
}

TEST_F(WorkRefreshTest, DrawsAreWrittenAfterAReaderOfTheUiThreadLetsGo) {
  api_.AddRoute("lotto/nums", Reply::Ok(DrawsOfKind(1), "application/json"));
  api_.AddRoute("lotto/log_list", Reply::Ok(kBetLog, "application/json"));
  // The UI thread's connection is in the middle of a read when the refresh writes.
  murvane::DrawStore ui;
  // Opening the file here first also provides the table that the SELECT below reads.
  ASSERT_TRUE(ui.OpenDataDb((dir_ / "data.db").u16string(), true));
  // In SQLite a plain BEGIN takes no lock yet. The SELECT takes the read lock, and the open
  // transaction holds it until the COMMIT.
  ASSERT_EQ(sqlite3_exec(ui.Handle(), "BEGIN; SELECT count(*) FROM WX_LOTTO_NUMS;", nullptr, nullptr, nullptr),
            SQLITE_OK);
  murvane::WorkMailbox box;
  Seen seen;
  murvane::RefreshThread refresh(box);
  refresh.Start(Request(1), SinkTo(seen));
  // Gives the worker time to reach its write while the lock is held. With an immediate COMMIT the
  // two connections might never meet.
  std::this_thread::sleep_for(300ms);
  ASSERT_EQ(sqlite3_exec(ui.Handle(), "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
  ASSERT_TRUE(DrainUntil(box, [&] { return !seen.doneKinds.empty(); }));
  EXPECT_EQ(ui.LoadKindDraws(1).size(), 2u);  // waited for the lock, nothing lost
}

// ---- jobs ----

TEST(JobRunnerTest, OneJobAtATimeClaimedAtomically) {
  murvane::JobRunner jobs;
  std::mutex m;
  std::condition_variable cv;
  bool release = false;
  // This job ignores its stop flag and waits for `release`, so the runner stays busy for exactly
  // as long as the test wants.
  ASSERT_TRUE(jobs.Start(murvane::kJobAnalyse, [&](const std::atomic<bool>&) {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return release; });
  }));
  EXPECT_EQ(jobs.Kind(), murvane::kJobAnalyse);
  // Generating while an analysis runs starts nothing, from any thread.
  std::atomic<int> started{0};
  std::vector<std::thread> askers;
  for (int i = 0; i < 8; ++i)
    askers.emplace_back([&] {
      // `started` goes up both when a claim is granted and when the job body runs, so either one
      // would make the check for 0 fail.
      if (jobs.Start(murvane::kJobGenerate, [&](const std::atomic<bool>&) { ++started; })) ++started;
    });
  for (auto& t : askers) t.join();
  EXPECT_EQ(started.load(), 0);
  {
    // `release` is changed under the mutex the job waits with, so the change cannot slip in
    // between its test of the condition and its sleep and leave the notification unheard.
    std::lock_guard<std::mutex> lock(m);
    release = true;
  }
  cv.notify_all();
  jobs.Wait();
  EXPECT_EQ(jobs.Kind(), murvane::kJobIdle);
  // Idle is the state between jobs and is refused as the kind of a job.
  EXPECT_FALSE(jobs.Start(murvane::kJobIdle, [](const std::atomic<bool>&) {}));

  // Once idle, of many askers at the same time exactly one gets the claim.
  std::atomic<int> ran{0}, won{0};
  // Holds the threads back until all eight exist, so that their Start calls come as close together
  // as possible.
  std::atomic<bool> go{false};
  askers.clear();
  for (int i = 0; i < 8; ++i)
    askers.emplace_back([&] {
      while (!go.load()) std::this_thread::yield();
      // The job runs until it is told to stop and so keeps the claim while the other askers try. A
      // short job could end early and let a second asker win fairly.
      if (jobs.Start(murvane::kJobCombine, [&](const std::atomic<bool>& stop) {
            while (!stop.load()) std::this_thread::sleep_for(1ms);
            ++ran;
          }))
        ++won;
    });
  go = true;
  for (auto& t : askers) t.join();
  EXPECT_EQ(won.load(), 1);
  EXPECT_EQ(jobs.Kind(), murvane::kJobCombine);
  jobs.Stop();  // the stop flag ends the job, the join waits for it
  // The job adds to `ran` only after leaving its loop, so 1 proves that Stop waited for the body
  // to finish.
  EXPECT_EQ(ran.load(), 1);
  EXPECT_EQ(jobs.Kind(), murvane::kJobIdle);
}

TEST(WorkMailboxTest, RunsCallsInOrderAndWakesOncePerEmptyToFull) {
  murvane::WorkMailbox box;
  int wakes = 0;
  box.SetWake([&] { ++wakes; });
  std::vector<int> order;
  box.Post([&] {
    order.push_back(1);
    // Posting from inside a call works only because Drain does not hold a lock that Post needs
    // while it runs the call.
    box.Post([&] { order.push_back(3); });  // queued while draining: run in the same drain
  });
  box.Post([&] { order.push_back(2); });
  EXPECT_EQ(wakes, 1);
  // Drain returns how many calls it ran, including the one added on the way.
  EXPECT_EQ(box.Drain(), 3);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  box.Post([&] { order.push_back(4); });
  // The first pair of posts caused one wake, the post made during the drain caused none, and this
  // post into the empty mailbox causes the second.
  EXPECT_EQ(wakes, 2);
  // Clear drops call 4 without running it, so `order` keeps its three entries.
  box.Clear();
  EXPECT_EQ(box.Drain(), 0);
  EXPECT_EQ(order.size(), 3u);
}

TEST(BetRowNamesTest, DateSeparatorsBecomeDots) {
  // Slashes and colons are not allowed in Windows file names or in Excel sheet titles. The title
  // below leaves out the game count and is 31 characters long, exactly Excel's limit for a sheet
  // name.
  const auto names = murvane::MakeBetRowExportNames(1102, 15, u"2024/01/02 10:30:00");
  EXPECT_EQ(names.fileName, u"LOTTO_1102회(15게임)_2024.01.02 10.30.00.xlsx");
  EXPECT_EQ(names.sheetTitle, u"LOTTO_1102회_2024.01.02 10.30.00");
}

TEST(ViewServerSettingsTest, ProfileCompletesTheRunSettingsAndTheSignatureHasNoDefault) {
  // The profile is shared by the whole process, so the entries written here stay set for tests
  // that run later.
  platform::ApplicationProfile& p = platform::AppProfile();
  // Writing a null value removes the entry, so a signature left by earlier code cannot hide a
  // built-in default.
  p.WriteProfileString(murvane::kLottoProfileSection, murvane::kLottoCksEntry, nullptr);
  const murvane::LottoServerSettings none = murvane::ViewServerSettings(nullptr);
  EXPECT_TRUE(none.cksText.empty());  // no built-in signature text
  // This is 2^64 - 1, the largest unsigned 64-bit value; a signed conversion would not hold it. It
  // is stored as text because a profile integer is too small.
  p.WriteProfileString(murvane::kLottoProfileSection, murvane::kLottoMacIdEntry, u"18446744073709551615");
  p.WriteProfileString(murvane::kLottoProfileSection, murvane::kLottoMacId2Entry, u"42");
  p.WriteProfileInt(murvane::kLottoProfileSection, murvane::kLottoGroupEntry, 7);
  p.WriteProfileString(murvane::kLottoProfileSection, murvane::kLottoAppCodeEntry, u"lotto-pc");
  p.WriteProfileString(murvane::kLottoProfileSection, murvane::kLottoMacAddrEntry, u"00-11-22-33-44-55");
  std::u16string sealed;
  ASSERT_TRUE(GfxSealText(reinterpret_cast<LPCTSTR>(u"seven77"), &sealed));
  p.WriteProfileString(murvane::kLottoProfileSection, murvane::kLottoCksEntry, sealed.c_str());
  const murvane::LottoServerSettings s = murvane::ViewServerSettings(nullptr);
  EXPECT_EQ(s.macId, 18446744073709551615ull);
  EXPECT_EQ(s.macId2, 42u);
  EXPECT_EQ(s.group, 7);
  EXPECT_EQ(s.appCode, "lotto-pc");
  EXPECT_EQ(s.macAddr, "00-11-22-33-44-55");
  EXPECT_EQ(s.cksText, "seven77");  // stored sealed, opened for the request
}

}  // namespace
