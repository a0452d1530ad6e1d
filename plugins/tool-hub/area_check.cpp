// ocrengine placeholder
#include "area_check.h"
