// Placeholder: the tool view owner replaces it.
#include "tool_view.h"

namespace siltra {
void CToolViewBase::ResetLogBuffer() {}
BOOL CToolViewBase::AppendLogText(const char16_t*, int, int, BOOL) { return FALSE; }
void CToolViewBase::AddLogLine(const char16_t*, int, BOOL, BOOL) {}
std::u16string CToolViewBase::LogTimeStamp() { return u""; }
BOOL CToolViewBase::OpenLogFile(const std::u16string&) { return FALSE; }
void CToolViewBase::CloseLogFile() {}
}  // namespace siltra
