#pragma once
// Runs the Qt event loop of a test for a while: up to `ms` milliseconds, or
// until `done` (asked after each round of events) says so. Not a nested exec:
// after a quit message every exec ends at once. Header only; link Qt6::Core.
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <functional>

namespace korvath::testing {

inline void Spin(int ms, const std::function<bool()>& done = nullptr) {
  QDeadlineTimer deadline(ms);
  QEventLoop loop;
  QTimer wake;  // wakes the wait now and then to ask `done` again
  wake.start(10);
  while (!(done && done()) && !deadline.hasExpired())
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

}  // namespace korvath::testing
