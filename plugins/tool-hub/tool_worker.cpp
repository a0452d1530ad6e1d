// The worker thread of a tool view.
#include "tool_worker.h"

#include <chrono>

namespace siltra {

namespace {
constexpr int kStop = 0;
constexpr int kRunAll = 1;
constexpr int kRunOne = 2;
}  // namespace

ToolWorker::ToolWorker(Jobs jobs) : jobs_(std::move(jobs)) {
  for (HANDLE& event : events_) {
    event = ::CreateEvent(nullptr, TRUE, FALSE, nullptr);
    if (event) ::ResetEvent(event);
  }
}

ToolWorker::~ToolWorker() {
  StopAndJoin();
  for (HANDLE& event : events_) {
    if (event) ::CloseHandle(event);
    event = nullptr;
  }
}

void ToolWorker::Start() {
  if (thread_.joinable() || !events_[kStop] || !events_[kRunAll] || !events_[kRunOne]) return;
  keepRunning_.store(true);
  thread_ = std::thread([this] { Run(); });
}

void ToolWorker::SignalStop() {
  if (events_[kStop]) ::SetEvent(events_[kStop]);
}
void ToolWorker::SignalRunAll() {
  if (events_[kRunAll]) ::SetEvent(events_[kRunAll]);
}
void ToolWorker::SignalRunOne() {
  if (events_[kRunOne]) ::SetEvent(events_[kRunOne]);
}

void ToolWorker::StopAndJoin() {
  keepRunning_.store(false);
  SignalStop();
  if (thread_.joinable()) thread_.join();
}

bool ToolWorker::Running() const { return thread_.joinable(); }

void ToolWorker::Run() {
  while (keepRunning_.load()) {
    // The lowest signalled event wins: stop, then run-all, then run-one.
    const DWORD woke = ::WaitForMultipleObjects(3, events_, FALSE, INFINITE);
    if (woke == WAIT_OBJECT_0 + kStop) {
      ::ResetEvent(events_[kStop]);
      break;
    }
    if (woke == WAIT_OBJECT_0 + kRunAll) {
      ::ResetEvent(events_[kRunAll]);
      if (jobs_.runAll) jobs_.runAll();
    } else if (woke == WAIT_OBJECT_0 + kRunOne) {
      ::ResetEvent(events_[kRunOne]);
      if (jobs_.runOne) jobs_.runOne();
    } else {
      break;  // a failed wait ends the thread rather than spin
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace siltra
