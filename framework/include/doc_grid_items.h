#pragma once
// The form grid of the document input dialogs: its categories (1 basic, 2
// reporter (hidden), 3 client, 46 bank) and items (4-16 and 49-83) with
// their keywords and built-in texts, the captions that depend on the
// document type, the emptying of the values, and the leave-day count of the
// start and end dates. A dialog binds each item to a member of its own.
#include <functional>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/systime.h"
#include "platform/base/types.h"
#include "propgrid_builders.h"

struct app_run_setting_s;
struct login_info_s;

// One choice of an option item: value, keyword, English and Korean texts.
struct DocGridOption {
  BYTE value;
  const TCHAR* key;
  const TCHAR* english;
  const TCHAR* korean;
};

// The member item `id` is bound to, in the item's type: CString for the
// texts, COleDateTime for the dates (8, 9, 10, 56), double for 11-13 and 55,
// DWORD for the indexes 14, 62 and 78, long for the preservation days (54),
// BYTE for the importance (57), the choices and flags (49-53) and int for
// the use flag (58). An item whose member is null is left out.
using DocGridBinding = std::function<void*(DWORD id)>;

// The four categories as top-level rows of `grid`, entered in `map`.
BRENNIC_API void GfxDocGridAddCategories(PropGridItemMap* map, CXTPPropertyGrid* grid, int language, CWnd* context,
                                         PropGridTextLookupFn lookup);
// Every item in table order under its category (taken from `map`);
// `leaveTypes` (9 choices; null: GfxDocGridLeaveTypes()) are item 49's.
BRENNIC_API void GfxDocGridAddItems(PropGridItemMap* map, const DocGridBinding& bound, int language, CWnd* context,
                                    PropGridTextLookupFn lookup, const DocGridOption* leaveTypes);
// Categories 1, 2 and 3 expanded, 46 collapsed.
BRENNIC_API void GfxDocGridExpandCategories(PropGridItemMap* map);
// Every category and item captioned again in `language`, and the choices of
// items 49, 50 and 53 (`leaveTypes` as for GfxDocGridAddItems).
BRENNIC_API void GfxDocGridRetitle(PropGridItemMap* map, int language, CWnd* context, PropGridTextLookupFn lookup,
                                   const DocGridOption* leaveTypes);
// Items 10 and 4 read-only; for document type 1 the approval captions of
// items 5 and 6 and the seller caption of category 3 (category 2 hidden and
// read-only), for any other type the plain captions of items 5 and 6.
BRENNIC_API void GfxDocGridSetTitlesByType(PropGridItemMap* map, BYTE docType, int language, CWnd* context,
                                           PropGridTextLookupFn lookup);
// The values of items 4 to 16, of every item of categories 2 and 3 and of
// the items of category 46 from its second one on become empty.
BRENNIC_API void GfxDocGridResetValues(PropGridItemMap* map);
// The nine built-in leave-type choices of item 49.
BRENNIC_API const DocGridOption* GfxDocGridLeaveTypes();

// The leave days from `start` to `end`, both counted: 1 for every Monday to
// Friday, 0 for Saturdays and Sundays; a span within one day counts that
// day once. Half-day flags: exactly one of 1 and 2 is a half at the start,
// exactly one of 16 and 32 a half at the end; a single counted day with a
// half is 0.5, more days lose 0.5 for each end with a half. With
// `correctEnd` an end before the start becomes the start (*corrected, when
// given, 1); otherwise such a range counts 0. Invalid or missing dates: 0.
BRENNIC_API double GfxCountLeaveWorkDays(const SYSTEMTIME* start, SYSTEMTIME* end, BOOL correctEnd, int* corrected,
                                         BYTE halfFlags);

// The substitute's login id `loginId` looked up on the web service for the
// login's company: the user index found (0 or less: none) and, when found,
// the user's name in `outName` (may be null).
BRENNIC_API int GfxDocLookupSubstitute(app_run_setting_s* settings, login_info_s* login, const TCHAR* loginId,
                                       CString* outName);
