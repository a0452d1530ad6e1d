// Placeholder: the build bot view owner replaces it.
#include "watch_schedule.h"
