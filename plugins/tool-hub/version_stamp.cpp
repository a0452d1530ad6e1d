// Placeholder: the build worker owner replaces it.
#include "build_worker.h"
