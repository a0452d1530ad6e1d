#pragma once
// The worker thread of a tool view: one std::thread waiting on three
// manual-reset events. Stop comes first, then run-all, then run-one (the
// lowest signalled event wins). Window-free: the view hands in what each job
// does.
#include <atomic>
#include <functional>
#include <thread>

#include "platform/base/sync.h"

namespace siltra {

class ToolWorker {
 public:
  struct Jobs {
    std::function<void()> runAll;  // reset already; runs the packet list
    std::function<void()> runOne;  // reset already; runs the single packet
  };
  explicit ToolWorker(Jobs jobs);
  // Signals stop and joins.
  ~ToolWorker();

  void Start();
  void SignalStop();
  void SignalRunAll();
  void SignalRunOne();
  // Signals stop and waits for the thread to end.
  void StopAndJoin();
  bool Running() const;

 private:
  // ---- tool_view owner (tool_worker.cpp)
  void Run();
  Jobs jobs_;
  HANDLE events_[3] = {};  // stop, run all, run one
  std::thread thread_;
  std::atomic<bool> keepRunning_{true};
};

}  // namespace siltra
