// The screen-area monitor: the area windows.
#include "ocr_capture_mngr_wnd.h"

namespace siltra {}  // namespace siltra
