// Phelmor's module table, read by the plug-in frame.
#include "label_print_dlg.h"
#include "phelmor_dlg.h"
#include "vexa_frame.h"

using labelprint::CLabelPrintDlg;

const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"DIALOG SAMPLE", u"SECOND DIALOG"};
const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"vexa.dialog.sample",
                                                                            u"vexa.second.dialog"};
// View ids begin at 1, so id 1 has row 0 in the titles, codes and keys; a new view needs its row
// in the three tables at the same place.
const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT] = {"lotto", "label"};

CRuntimeClass* VEXA_FrameViewClass(int id) {
  switch (id) {
    case VEXA_VIEW_DIALOG_SAMPLE:
      return RUNTIME_CLASS(CPhelmorDlg);
    case VEXA_VIEW_SECOND_DIALOG:
      return RUNTIME_CLASS(CLabelPrintDlg);
    default:
      // An unknown id gives null.
      return nullptr;
  }
}
