#pragma once
// ---- cfiles (court_listing.cpp)
#include <string>
#include <vector>

namespace siltra::court {}  // namespace siltra::court
