#pragma once
// ---- cbook (court_book.cpp)
#include <string>
#include <vector>

namespace siltra::court {}  // namespace siltra::court
