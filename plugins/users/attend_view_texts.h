#pragma once
// The attendance view's own texts: the string-table entries (registered by
// the plug-in, attend_view_commands.cpp) and the fixed prompts and titles;
// the save result and the refresh question are the plug-in's (gelphin_texts.h).
#include "gelphin_texts.h"
#include "platform/base/cstring.h"

namespace gelphin {

class CAttendanceManageView;

inline constexpr UINT kAttendStrDeleteAsk = 5001;
inline constexpr UINT kAttendStrNoSelection = 5005;
inline constexpr char16_t kAttendTextDeleteAsk[] = u"Do you want to delete for seleted %d items?";
inline constexpr char16_t kAttendTextNoSelection[] = u"No Items are selected";

inline constexpr char16_t kAttendTextNothingChanged[] = u"Nothing changed";
inline constexpr char16_t kAttendTextSaveAsk[] =
    u"Do you want to save changes ? \nLeft Modified : %d\nLeft 2 Modified : %d\nRight Changed = %d(Add : %d, "
    u"Update : %d)\n You can save changed items all at once.You don't need to save every time.  Do you still want "
    u"to save?";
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

// The attendance sheet from column 4 as an HTML table titled "ATTENDANCE" in
// the user's favourite font ("Times New Roman" is written into an empty one).
CString AttendanceSheetHtml(CAttendanceManageView& view);

}  // namespace gelphin
