// Placeholder: the tool view owner replaces it (forms 3007/3009/3010,
// toolbar 3053, menu 1188).
#include "tool_view.h"
