// The screen-area monitor: runs, the worker's cycles, captures.
#include "ocr_capture_mngr_wnd.h"

namespace siltra {

int OcrCaptureMngrWnd::ToggleMonitoring(int) { return 0; }
int OcrCaptureMngrWnd::StartStopMonitoring(int, int) { return 0; }
void OcrCaptureMngrWnd::StopMonitoring() {}
void OcrCaptureMngrWnd::RunAllJob() {}
void OcrCaptureMngrWnd::RunOneJob() {}
void OcrCaptureMngrWnd::RecogniseRow(int) {}

}  // namespace siltra
