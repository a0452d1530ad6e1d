// Talvoro's module table, read by the plug-in frame.
#include "stock_view.h"
#include "vexa_frame.h"

const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"stock"};
const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"stock"};
const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT] = {"stock"};

CRuntimeClass* VEXA_FrameViewClass(int id) {
  switch (id) {
    case VEXA_VIEW_STOCK: return RUNTIME_CLASS(CStockView);
    default: return nullptr;
  }
}
