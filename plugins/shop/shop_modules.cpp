// The module table of Orlesk, or of Rimbald when built with KV_SHOP_RIMBALD,
// read by the plug-in frame.
#include "shop_view.h"
#include "vexa_frame.h"

#ifdef KV_SHOP_RIMBALD
const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"Rimbald"};
const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"rimbald"};
const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT] = {"doc"};
const TCHAR* const g_arVEXAModuleInfoKeys[VEXA_FRAME_MODULE_CNT] = {u"rimbald"};
#else
const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"Orlesk"};
// Not handed out (titles only from the sub-window count, no code exports).
const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"orlesk"};
const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT] = {"shop"};
const TCHAR* const g_arVEXAModuleInfoKeys[VEXA_FRAME_MODULE_CNT] = {u"orlesk"};
#endif

using orlesk::SHOP_VIEW_CLASS;
// RUNTIME_CLASS pastes its argument: expand the build's class name first.
#define SHOP_RUNTIME_CLASS(name) RUNTIME_CLASS(name)

CRuntimeClass* VEXA_FrameViewClass(int id) {
  return id == VEXA_VIEW_SHOP ? SHOP_RUNTIME_CLASS(SHOP_VIEW_CLASS) : nullptr;
}
