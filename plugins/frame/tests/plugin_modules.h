#pragma once
// The test plug-in's modules: a normal view, a form view and a window that is
// no view (a plain CView).
enum plugin_vtnw_index { VEXA_VIEW_RECORD_NORMAL = 1, VEXA_VIEW_RECORD_FORM, VEXA_VIEW_PLAIN, VEXA_VIEW_PAGE_MAX_CNT };
#define VEXA_VIEW_TEXT_LEN 255
