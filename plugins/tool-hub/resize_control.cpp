// areawnd placeholder
#include "resize_control.h"
