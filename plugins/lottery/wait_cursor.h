#pragma once
// The wait cursor for the length of a step on the UI thread (a print job, a
// request); the previous cursor comes back when it goes out of scope.
#include "platform/ui/shell.h"

namespace murvane {

class WaitCursor {
 public:
  WaitCursor() : previous_(::SetCursor(::LoadCursor(nullptr, IDC_WAIT))) {}
  ~WaitCursor() { ::SetCursor(previous_); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  HCURSOR previous_;
};

}  // namespace murvane
