// Quordel's module table, read by the plug-in frame.
#include "quordel_view.h"
#include "vexa_frame.h"

using quordel::CQuordelView;

const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"현금 출납부", u"Personal Accounting"};
const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"quordel", u"inout.category"};
const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT] = {"money", "person"};
// One menu code for both modules.
const TCHAR* const g_arVEXAModuleInfoKeys[VEXA_FRAME_MODULE_CNT] = {u"quordel", u"quordel"};

CRuntimeClass* VEXA_FrameViewClass(int id) {
  switch (id) {
    case VEXA_VIEW_MONEY:
      return RUNTIME_CLASS(CQuordelView);
    case VEXA_VIEW_PERSON:
      return RUNTIME_CLASS(CDbBaseNormalView);
    default:
      return nullptr;
  }
}
