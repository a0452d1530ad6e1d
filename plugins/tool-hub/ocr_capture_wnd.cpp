// areawnd placeholder
#include "ocr_capture_wnd.h"
