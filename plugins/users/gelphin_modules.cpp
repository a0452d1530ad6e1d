// Gelphin's module table, read by the plug-in frame.
#include "gelphin_views.h"
#include "vexa_frame.h"

using gelphin::CAttendanceManageView;
using gelphin::CGelphinView;
using gelphin::CVocationManageView;

const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"gelphin", u"attendance", u"vocation"};
const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"gelphin", u"attendance", u"vocation"};
const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT] = {"user", "attend", nullptr};
// The key VEXA_GetModuleInfo hands out (a heap copy) per module; null: none.
const TCHAR* const g_arVEXAModuleInfoKeys[VEXA_FRAME_MODULE_CNT] = {u"gelphin", nullptr, nullptr};

CRuntimeClass* VEXA_FrameViewClass(int id) {
  switch (id) {
    case VEXA_VIEW_GELPHIN: return RUNTIME_CLASS(CGelphinView);
    case VEXA_VIEW_ATTENDANCE: return RUNTIME_CLASS(CAttendanceManageView);
    case VEXA_VIEW_VOCATION: return RUNTIME_CLASS(CVocationManageView);
    default: return nullptr;
  }
}
