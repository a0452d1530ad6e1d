// Murvane's module table, read by the plug-in frame.
#include "config_dlg.h"
#include "murvane_dlg.h"
#include "vexa_frame.h"
#include "label_print_dlg.h"

using labelprint::CLabelPrintDlg;
using murvane::CMurvaneDlg;

// Label pages are laid out in A4 units scaled to the printer's resolution.
static const bool kLabelScaler = (CLabelPrintDlg::SetPrinterDpiScaler(&murvane::ScaleToPrinterDpi), true);

const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"MURVANE", u"LABEL PRINT"};
const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"murvane", u"label.print"};
const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT] = {"lotto", "label"};

CRuntimeClass* VEXA_FrameViewClass(int id) {
  switch (id) {
    case VEXA_VIEW_MURVANE: return RUNTIME_CLASS(CMurvaneDlg);
    case VEXA_VIEW_LABEL_PRINT: return RUNTIME_CLASS(CLabelPrintDlg);
    default: return nullptr;
  }
}
