#pragma once
// The build of one packet, window-free: the Git commit, the version stamp and
// its restore, devenv with a log file, the output check and, for automatic
// runs, the upload. Runs on a view's worker thread; everything it shows goes
// through the sinks of build_env_s.
#include <atomic>
#include <functional>
#include <string>

#include "tool_packet.h"

namespace siltra {

// ---- bworker (build_run.cpp, version_stamp.cpp, build_packets.cpp)

}  // namespace siltra
