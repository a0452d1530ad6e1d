// Placeholder: replaced by its owner.
#include "issue_view.h"

namespace olvesk {}  // namespace olvesk
