// Hestral's module table, read by the plug-in frame.
#include "doc_view.h"
#include "vexa_frame.h"

using hestral::CEDMDocView;

const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"doc.approval", u"doc.category"};
// Not handed out (no VEXA_GetWndPtrByCode, titles only from the sub-window count).
const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"doc.approval", u"doc.category"};
const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT] = {"doc", "doc.cate"};
// One menu code for both modules.
const TCHAR* const g_arVEXAModuleInfoKeys[VEXA_FRAME_MODULE_CNT] = {u"doc.approval", u"doc.approval"};

CRuntimeClass* VEXA_FrameViewClass(int id) {
  switch (id) {
    case VEXA_VIEW_DOC_APPROVAL: return RUNTIME_CLASS(CEDMDocView);
    case VEXA_VIEW_DOC_CATEGORY: return RUNTIME_CLASS(CDbBaseNormalView);
    default: return nullptr;
  }
}
