// Timers by window and id, on the real clock or on a manual test clock.
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/ui/app.h"
#include "wnd_impl.h"

using namespace platform::ui::detail;

namespace {
// Identified by hwnd and id together; a null hwnd marks a thread timer. The due time is in
// milliseconds of whichever clock Now() reads.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT period;
  ULONGLONG due;
  TIMERPROC proc;
  uint64_t seq;  // order of setting, for timers due at the same time
};
std::vector<Timer> g_timers;
uint64_t g_seq = 0;
bool g_manual = false;
ULONGLONG g_manualNow = 0;
// Incremented before use, so the first id given out is 0x7001.
UINT_PTR g_nextThreadTimerId = 0x7000;
QTimer* g_qtimer = nullptr;

ULONGLONG RealNow() {
  return static_cast<ULONGLONG>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
}
ULONGLONG Now() { return g_manual ? g_manualNow : RealNow(); }

void Arm();

// Fires every timer due at `now`, earliest first. Each fires once per call
// (the desktop's timers coalesce), then is due one period later.
void FireDue(ULONGLONG now) {
  for (;;) {
    auto it = std::min_element(g_timers.begin(), g_timers.end(), [](const Timer& a, const Timer& b) {
      return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    if (it == g_timers.end() || it->due > now) break;
    // Work on a copy: the callback may set or kill timers, which can move or erase the vector's
    // elements. For the same reason the next due time is stored before the call. With period 100,
    // due 100 and now 350, the timer fires once and is next due at 450, past now, so the loop
    // ends.
    Timer t = *it;
    it->due = std::max(now, t.due) + std::max<UINT>(t.period, 1);
    if (!g_manual) it->due = now + std::max<UINT>(t.period, 1);
    it->seq = ++g_seq;
    MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), static_cast<DWORD>(now), {0, 0}};
    if (t.hwnd && !Lookup(t.hwnd)) continue;
    if (!t.hwnd) {
      if (t.proc) t.proc(nullptr, WM_TIMER, t.id, static_cast<DWORD>(now));
      continue;
    }
    // The message is dispatched only if no pre-translate step has consumed it.
    if (!PreTranslateChain(&m)) DispatchMessage(&m);
  }
}

// Points the single-shot Qt timer at the earliest due time. Call it after a change that could
// bring that time forward; on the manual clock it does nothing.
void Arm() {
  if (g_manual) return;
  if (!g_qtimer) {
    g_qtimer = new QTimer;
    g_qtimer->setSingleShot(true);
    g_qtimer->setTimerType(Qt::PreciseTimer);
    QObject::connect(g_qtimer, &QTimer::timeout, [] {
      FireDue(Now());
      Arm();
    });
  }
  if (g_timers.empty()) {
    g_qtimer->stop();
    return;
  }
  ULONGLONG next = g_timers.front().due;
  for (const Timer& t : g_timers) next = std::min(next, t.due);
  const ULONGLONG now = Now();
  // An overdue timer gives a delay of 0, and a long wait is cut to what an int holds. Waking early
  // is harmless, as FireDue finds nothing due and Arm runs again.
  g_qtimer->start(static_cast<int>(next > now ? std::min<ULONGLONG>(next - now, 0x7fffffff) : 0));
}
}  // namespace

// Needs no Arm: a wake-up left behind finds nothing due and re-arms for the remaining timers.
void platform::ui::detail::KillAllTimers(HWND hwnd) {
  g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(), [&](const Timer& t) { return t.hwnd == hwnd; }),
                 g_timers.end());
}

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
  platform::ui::EnsureApplication();
  if (!platform::ui::IsUiThread()) return 0;
  if (hwnd && !Lookup(hwnd)) return 0;
  if (!hwnd) {
    // A thread timer: a new id unless an existing thread timer is named.
    bool known = false;
    for (const Timer& t : g_timers) known = known || (!t.hwnd && t.id == id);
    if (!known) id = ++g_nextThreadTimerId;
  }
  const UINT period = std::max<UINT>(elapseMs, 10);  // the desktop's minimum resolution
  // Setting an existing timer again restarts its period and replaces its callback instead of
  // adding a second entry.
  for (Timer& t : g_timers) {
    if (t.hwnd == hwnd && t.id == id) {
      t.period = period;
      t.due = Now() + period;
      t.proc = proc;
      t.seq = ++g_seq;
      Arm();
      return id;
    }
  }
  g_timers.push_back(Timer{hwnd, id, period, Now() + period, proc, ++g_seq});
  Arm();
  // Zero means failure, so a new window timer with id 0 reports 1 while staying stored under 0.
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  const size_t before = g_timers.size();
  g_timers.erase(std::remove_if(g_timers.begin(), g_timers.end(),
                                [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; }),
                 g_timers.end());
  Arm();
  return g_timers.size() != before ? TRUE : FALSE;
}

void platform::ui::UseManualTimerClock(bool manual) {
  if (manual == g_manual) return;
  // Read before the switch, so each timer keeps its remaining time: one due 250 ms from now gets
  // due 250 on the manual clock, which starts at 0. Overdue timers become due at once.
  const ULONGLONG old = Now();
  g_manual = manual;
  if (manual) g_manualNow = 0;
  const ULONGLONG now = Now();
  for (Timer& t : g_timers) t.due = now + (t.due > old ? t.due - old : 0);
  if (manual && g_qtimer) g_qtimer->stop();
  Arm();
}

void platform::ui::AdvanceTimerClock(DWORD ms) {
  if (!g_manual) return;
  const ULONGLONG target = g_manualNow + ms;
  for (;;) {
    // target + 1 means nothing is due within the span. The clock steps to each due time, so
    // callbacks see their own time and timers they set can still fire: period 100 advanced by 350
    // fires at 100, 200 and 300.
    ULONGLONG next = target + 1;
    for (const Timer& t : g_timers) next = std::min(next, t.due);
    if (next > target) break;
    g_manualNow = next;
    FireDue(next);
  }
  g_manualNow = target;
}

ULONGLONG platform::ui::TimerClockNow() { return Now(); }
