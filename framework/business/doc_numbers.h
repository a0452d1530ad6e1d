#pragma once
// Money arithmetic of the document rows and the cost text (not exported).
#include <cmath>

namespace doc {
// A value that overflowed (or was read as "inf"/"nan") counts as 0, so a bad
// amount never spreads into totals and averages.
inline double Finite(double value) { return std::isfinite(value) ? value : 0; }
}  // namespace doc
