#pragma once
// The build bot's daily watch, window-free: the next run time, the countdown
// text and when a run is due.
#include <cstdint>
#include <string>

#include "platform/base/systime.h"

namespace siltra {

// ---- bbview (watch_schedule.cpp)

}  // namespace siltra
