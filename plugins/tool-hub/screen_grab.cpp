// areawnd placeholder
#include "screen_grab.h"
