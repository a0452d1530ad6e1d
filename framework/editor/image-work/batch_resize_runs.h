#pragma once
// The batch resize and cut runs' link to the editor's worker (internal): the
// dialog whose worker runs them on this thread, asked between two steps
// whether the run was stopped.
class CPng9EditorDlg;

namespace kv_batch {

// Sets (null clears) the dialog of the current thread's run.
void SetRunOwner(const CPng9EditorDlg* dlg);
// True when the current thread's run was told to stop (never on a thread without an owner).
bool StopRequested();

// Clears the owner of the current thread when it goes out of scope.
class ScopedRunOwner {
 public:
  explicit ScopedRunOwner(const CPng9EditorDlg* dlg) { SetRunOwner(dlg); }
  ~ScopedRunOwner() { SetRunOwner(nullptr); }
  ScopedRunOwner(const ScopedRunOwner&) = delete;
  ScopedRunOwner& operator=(const ScopedRunOwner&) = delete;
};

}  // namespace kv_batch
