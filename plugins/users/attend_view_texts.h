#pragma once
// The attendance view's own texts: the string-table entries (registered by
// the plug-in, attend_view_commands.cpp) and the fixed prompts and titles.
#include "platform/base/cstring.h"

namespace gelphin {

class CAttendanceManageView;

inline constexpr UINT kAttendStrDeleteAsk = 5001;
inline constexpr UINT kAttendStrSaveResult = 5004;
inline constexpr UINT kAttendStrNoSelection = 5005;
inline constexpr char16_t kAttendTextDeleteAsk[] = u"Do you want to delete for seleted %d items?";
inline constexpr char16_t kAttendTextSaveResult[] =
    u"Total %d items saved(deleted : %d, added : %d, updated : %d, failed : %d, Error : %d)";
inline constexpr char16_t kAttendTextNoSelection[] = u"No Items are selected";

inline constexpr char16_t kAttendTextNothingChanged[] = u"Nothing changed";
inline constexpr char16_t kAttendTextSaveAsk[] =
    u"Do you want to save changes ? \nLeft Modified : %d\nLeft 2 Modified : %d\nRight Changed = %d(Add : %d, "
    u"Update : %d)\n You can save changed items all at once.You don't need to save every time.  Do you still want "
    u"to save?";
inline constexpr char16_t kAttendTextRefreshAsk[] =
    u"Do you want to refresh?\nModified %d items will be discarded.\n\nDo you want to refresh?";
inline constexpr char16_t kAttendTextWaitTitle[] = u"Fetching data.";
inline constexpr char16_t kAttendTextWaitText[] = u"Please wait.....";
inline constexpr char16_t kAttendTextDropInfo[] = u"Above : %d/%d/%d --> %d";
inline constexpr char16_t kAttendTextExportFailed[] = u"The PDF file \"%s\" was not written.\n%s";

inline constexpr char16_t kAttendCopyTitle[] = u"CAttendanceManageView";
inline constexpr char16_t kAttendCopyFont[] = u"맑은 고딕";
inline constexpr char16_t kAttendExportTitle[] = u"ATTENDANCE";
inline constexpr char16_t kAttendExportFont[] = u"Times New Roman";
inline constexpr char16_t kAttendExportDefExt[] = u"*.pdf";
inline constexpr char16_t kAttendExportFileName[] = u"export.pdf";
inline constexpr char16_t kAttendExportFilter[] = u"PDF files (*.pdf)|*.pdf||";

// String `id` of the string table, `fallback` when there is none.
CString AttendText(UINT id, const char16_t* fallback);
// The attendance sheet from column 4 as an HTML table titled "ATTENDANCE" in
// the user's favourite font ("Times New Roman" is written into an empty one).
CString AttendanceSheetHtml(CAttendanceManageView& view);

}  // namespace gelphin
