// Olvesk's module table, read by the plug-in frame.
#include "issue_view.h"
#include "vexa_frame.h"

using olvesk::CIssueListView;

const TCHAR g_arVEXAViewTitles[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"issue.manage", u"issue.schedule"};
const TCHAR g_arVEXAViewCodes[VEXA_FRAME_MODULE_CNT][VEXA_VIEW_TEXT_LEN] = {u"issue.manage", u"issue.schedule"};
const char* const g_arVEXAModuleKeys[VEXA_FRAME_MODULE_CNT] = {"issue.manage", "issue.schedule"};
const TCHAR* const g_arVEXAModuleInfoKeys[VEXA_FRAME_MODULE_CNT] = {u"issue.manager", nullptr};

CRuntimeClass* VEXA_FrameViewClass(int id) { return id == VEXA_VIEW_ISSUE ? RUNTIME_CLASS(CIssueListView) : nullptr; }
