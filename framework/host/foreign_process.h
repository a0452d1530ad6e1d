#pragma once
// The object behind an OpenProcess handle (internal): a process this one did
// not start, held by a pidfd so that it stays the same process while the id
// is reused. A watcher thread per handle waits for the process to end and
// signals the object; it ends when the object goes.
#include <sys/types.h>

#include <memory>
#include <string>
#include <thread>

#include "platform/base/sync.h"
#include "platform/base/types.h"

namespace korvath::host {

class ForeignProcess : public platform::Waitable {
 public:
  // Null (errno set) when the process does not exist or cannot be watched.
  static std::shared_ptr<ForeignProcess> Open(pid_t pid);
  ~ForeignProcess() override;

  bool IsSignaledFor(DWORD) const override { return exited_; }
  pid_t Pid() const { return pid_; }
  // Whether the process still runs (a zombie has ended).
  bool Alive() const;
  // Ends the process; its exit code becomes `code`. False once it has ended.
  bool Terminate(UINT code);
  // STILL_ACTIVE while it runs, else the code Terminate gave, the status of
  // this process's own child, or 0xFFFFFFFF.
  DWORD ExitCode() const;

 private:
  ForeignProcess(pid_t pid, int pidfd, int wake);
  void Watch();

  const pid_t pid_;
  const int pidfd_;
  const int wake_;  // eventfd that ends the watcher
  bool exited_ = false;       // guarded by the wait lock
  long long forcedCode_ = -1;  // guarded by the wait lock
  std::thread watcher_;
};

// The foreign process of a handle, or null (no last error set).
std::shared_ptr<ForeignProcess> ForeignProcessOf(HANDLE h);
// The process id behind a process handle of either kind (a started child or
// an opened process); 0 when the handle is neither.
pid_t ProcessIdOfHandle(HANDLE h);
// The executable of a running process (/proc/<pid>/exe, without the kernel's
// " (deleted)" mark); empty when it cannot be read.
std::string ExePathOf(pid_t pid);

}  // namespace korvath::host
