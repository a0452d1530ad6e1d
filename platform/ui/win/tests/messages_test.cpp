// Messages: posted order, cross-thread sends, time-outs, registered numbers,
// PreTranslateMessage, and timers on the manual clock.
#include <atomic>
#include <thread>

#include "platform/base/lasterror.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

class MessageTest : public UiTest {};

std::vector<Received> UserMessages(HWND h) {
  std::vector<Received> out;
  for (const auto& r : Recorder::Log())
    if (r.hwnd == h && r.msg >= WM_USER && r.msg < WM_USER + 100) out.push_back(r);
  return out;
}

TEST_F(MessageTest, SendIsDirectPostIsQueuedInOrder) {
  HWND w = TopLevel();
  EXPECT_TRUE(PostMessage(w, WM_USER + 1, 1, 0));
  EXPECT_TRUE(PostMessage(w, WM_USER + 2, 2, 0));
  SendMessage(w, WM_USER + 3, 3, 0);  // handled before the posted ones: it does not queue
  EXPECT_EQ(UserMessages(w).size(), 1u);
  platform::ui::PumpMessages();
  const auto got = UserMessages(w);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].msg, WM_USER + 3u);
  EXPECT_EQ(got[1].msg, WM_USER + 1u);
  EXPECT_EQ(got[2].msg, WM_USER + 2u);
  // Posted to a window destroyed before the queue drains: dropped.
  HWND gone = TopLevel();
  PostMessage(gone, WM_USER + 4, 0, 0);
  DestroyWindow(gone);
  platform::ui::PumpMessages();
  EXPECT_TRUE(UserMessages(gone).empty());
}

TEST_F(MessageTest, WorkerThreadsPostAndSendInOrder) {
  HWND w = TopLevel();
  std::atomic<LRESULT> sendResult{-1};
  std::thread worker([&] {
    for (WPARAM i = 0; i < 50; ++i) PostMessage(w, WM_USER + 5, i, 0);
    // Blocks until the UI thread handled it; every earlier post from this thread was queued first.
    sendResult = SendMessage(w, WM_GETTEXTLENGTH, 0, 0);
    PostMessage(w, WM_USER + 6, 0, 0);
  });
  ASSERT_TRUE(WaitFor([&] { return !UserMessages(w).empty() && UserMessages(w).back().msg == WM_USER + 6u; }));
  worker.join();
  EXPECT_EQ(sendResult.load(), 3);  // "top"
  const auto got = UserMessages(w);
  ASSERT_EQ(got.size(), 51u);
  for (WPARAM i = 0; i < 50; ++i) EXPECT_EQ(got[i].wParam, i);
}

LRESULT SlowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_USER + 7) return 42;
  return DefWindowProc(h, m, w, l);
}

TEST_F(MessageTest, CrossThreadSendResultAndTimeout) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &SlowProc;
  wc.lpszClassName = u"KvSlow";
  RegisterClass(&wc);
  HWND w = CreateWindowEx(0, u"KvSlow", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // The UI thread is busy (not pumping): the worker gives up after its time-out.
  DWORD_PTR result = 0;
  LRESULT ok = 1;
  DWORD error = 0;
  std::thread t1([&] {
    ok = SendMessageTimeout(w, WM_USER + 7, 0, 0, SMTO_NORMAL, 50, &result);
    error = GetLastError();
  });
  t1.join();
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(error, static_cast<DWORD>(ERROR_TIMEOUT));
  platform::ui::PumpMessages();  // the abandoned call still runs, harmlessly
  std::thread t2([&] { ok = SendMessageTimeout(w, WM_USER + 7, 0, 0, SMTO_NORMAL, 5000, &result); });
  ASSERT_TRUE(WaitFor([&] { return result == 42; }));
  t2.join();
  EXPECT_EQ(ok, 1);
  // A stale handle fails at once from a worker too.
  DestroyWindow(w);
  std::thread t3([&] { ok = SendMessageTimeout(w, WM_USER + 7, 0, 0, SMTO_NORMAL, 5000, &result); });
  t3.join();
  EXPECT_EQ(ok, 0);
}

TEST_F(MessageTest, RegisteredMessagesAreStableAndCaseInsensitive) {
  const UINT a = RegisterWindowMessage(u"MM_TARVEL_S_ONE_APP_CTRL_MSG_v1");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessage(u"mm_tarvel_s_one_app_ctrl_msg_V1"), a);
  EXPECT_NE(RegisterWindowMessage(u"another"), a);
  EXPECT_EQ(RegisterWindowMessage(u""), 0u);
}

class Eater : public CWnd {
 public:
  std::vector<UINT> seen;
  BOOL PreTranslateMessage(MSG* m) override {
    seen.push_back(m->message);
    return m->message == WM_USER + 9;  // eaten before dispatch
  }
};

TEST_F(MessageTest, PreTranslateSeesQueuedMessagesOfChildrenAndCanEatThem) {
  Eater parent;
  ASSERT_TRUE(parent.CreateEx(0, nullptr, u"p", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr));
  HWND child = CreateWindowEx(0, Recorder::ClassName(), u"c", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent.m_hWnd,
                              reinterpret_cast<HMENU>(1), nullptr, nullptr);
  PostMessage(child, WM_USER + 8, 0, 0);
  PostMessage(child, WM_USER + 9, 0, 0);
  platform::ui::PumpMessages();
  EXPECT_EQ(parent.seen, (std::vector<UINT>{WM_USER + 8, WM_USER + 9}));
  const auto got = UserMessages(child);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].msg, WM_USER + 8u);
  SendMessage(child, WM_USER + 9, 0, 0);  // a sent message is not translated
  EXPECT_EQ(parent.seen.size(), 2u);
  EXPECT_EQ(UserMessages(child).size(), 2u);
}

// ---- timers ----------------------------------------------------------------------------
class OneShot : public CWnd {
 public:
  std::vector<std::pair<UINT_PTR, ULONGLONG>> fired;
  void OnTimer(UINT_PTR id) override {
    fired.emplace_back(id, platform::ui::TimerClockNow());
    if (id == 2) KillTimer(id);  // a one-shot
  }
};

struct TimerCase {
  DWORD advance;
  size_t fastCount;  // timer 1, every 100 ms
  size_t oneShotCount;  // timer 2, 250 ms, killed in its handler
};

class TimerTest : public UiTest, public ::testing::WithParamInterface<TimerCase> {};

TEST_P(TimerTest, ManualClockFiresInDueOrder) {
  platform::ui::UseManualTimerClock(true);
  OneShot w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, u"t", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  EXPECT_EQ(w.SetTimer(1, 100), 1u);
  EXPECT_EQ(w.SetTimer(2, 250), 2u);
  platform::ui::AdvanceTimerClock(GetParam().advance);
  size_t fast = 0, slow = 0;
  ULONGLONG last = 0;
  for (auto& [id, at] : w.fired) {
    EXPECT_GE(at, last);  // due order
    last = at;
    (id == 1 ? fast : slow)++;
  }
  EXPECT_EQ(fast, GetParam().fastCount);
  EXPECT_EQ(slow, GetParam().oneShotCount);
  EXPECT_TRUE(w.KillTimer(1));
  EXPECT_EQ(w.KillTimer(2), GetParam().oneShotCount == 0 ? TRUE : FALSE);  // gone once it fired
  platform::ui::AdvanceTimerClock(1000);
  EXPECT_EQ(w.fired.size(), fast + slow);
  platform::ui::UseManualTimerClock(false);
}

INSTANTIATE_TEST_SUITE_P(Periods, TimerTest,
                         ::testing::Values(TimerCase{99, 0, 0}, TimerCase{100, 1, 0}, TimerCase{250, 2, 1},
                                           TimerCase{1000, 10, 1}));

TEST_F(MessageTest, TimersDieWithTheirWindowAndRunOnTheRealClock) {
  platform::ui::UseManualTimerClock(true);
  OneShot w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, u"t", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  w.SetTimer(5, 50);
  w.DestroyWindow();
  platform::ui::AdvanceTimerClock(500);
  EXPECT_TRUE(w.fired.empty());
  platform::ui::UseManualTimerClock(false);
  OneShot real;
  ASSERT_TRUE(real.CreateEx(0, nullptr, u"t", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  real.SetTimer(2, 20);
  ASSERT_TRUE(WaitFor([&] { return !real.fired.empty(); }));
  QTest::qWait(80);
  EXPECT_EQ(real.fired.size(), 1u);  // one-shot: killed in the handler
}

}  // namespace

namespace {

class Quitter : public CWnd {
 public:
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == WM_USER + 20) PostQuitMessage(static_cast<int>(w));
    return CWnd::WindowProc(m, w, l);
  }
};

TEST_F(MessageTest, MessageLoopRunsIdleHandlersAndEndsOnQuit) {
  Quitter w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, u"q", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
  std::vector<LONG> idleCounts;
  platform::ui::SetIdleHandler([&](LONG count) {
    idleCounts.push_back(count);
    if (count == 2) w.PostMessage(WM_USER + 20, 3);  // idle work done: the handler ends the loop
    return count < 2 ? TRUE : FALSE;
  });
  EXPECT_EQ(platform::ui::RunMessageLoop(), 3);
  platform::ui::SetIdleHandler(nullptr);
  ASSERT_GE(idleCounts.size(), 3u);
  EXPECT_EQ(idleCounts[0], 0);
  EXPECT_EQ(idleCounts[1], 1);
  EXPECT_EQ(idleCounts[2], 2);
}

}  // namespace

namespace {

TEST_F(MessageTest, WorkersFindWindowsAndBroadcastThroughTheUiThread) {
  HWND w = TopLevel(u"broadcast target");
  const UINT msg = RegisterWindowMessage(u"KV_TEST_BROADCAST");
  std::atomic<HWND> found{nullptr};
  std::atomic<LRESULT> sent{0};
  std::thread worker([&] {
    found = FindWindow(u"KvRecorder", u"broadcast target");
    DWORD_PTR r = 0;
    sent = SendMessageTimeout(HWND_BROADCAST, msg, 261, 0, SMTO_NORMAL, 5000, &r);
  });
  ASSERT_TRUE(WaitFor([&] { return sent.load() != 0; }));
  worker.join();
  EXPECT_EQ(found.load(), w);
  const auto got = Recorder::Of(msg);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].hwnd, w);
  EXPECT_EQ(got[0].wParam, 261u);
}

}  // namespace
