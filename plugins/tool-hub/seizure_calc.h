#pragma once
// ---- cfiles (seizure_calc.cpp)
#include <string>
#include <vector>

namespace siltra::court {}  // namespace siltra::court
