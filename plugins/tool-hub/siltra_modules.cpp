// Siltra's module table, read by the plug-in frame.
#include "hub_dlg.h"
#include "label_print_dlg.h"
#include "vexa_frame.h"

using labelprint::CLabelPrintDlg;
using siltra::CSiltraDlg;

const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"문서 관리/분류", u"SECOND DIALOG"};
const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"scourt.docs.manager",
                                                                            u"vexa.second.dialog"};
const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT] = {"lotto", "label"};

CRuntimeClass* VEXA_FrameViewClass(int id) {
  switch (id) {
    case VEXA_VIEW_SILTRA_HUB:
      return RUNTIME_CLASS(CSiltraDlg);
    case VEXA_VIEW_SECOND_DIALOG:
      return RUNTIME_CLASS(CLabelPrintDlg);
    default:
      return nullptr;
  }
}
