// Resources of the report kit's printing: the page-setup template with the
// page header and footer edits and their format-code buttons, and the two
// captions of its margins group.
#include "platform/kits/report/report_print.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/styles.h"

namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

// Shared base style: an item is a child window, shown as soon as it is made. WS_GROUP is not part
// of it, since where a group starts depends on the item. Portrait carries it and Landscape does
// not, which puts the two radio buttons in one group, so checking one clears the other.
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// ES_AUTOHSCROLL lets the text run past the visible width of the box, so a header or footer longer
// than its 158 units can still be typed.
constexpr DWORD kEdit = kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;

// Ids of the page-setup dialog's own items (paper, orientation, margins,
// printer) are the desktop's, which the window layer's dialog fills and reads.
const DialogItemTemplate kPageSetupItems[] = {
    {WC_BUTTON, u"Paper", 1073, 7, 7, 226, 46, kChild | BS_GROUPBOX, 0},
    {WC_STATIC, u"Si&ze:", 1089, 14, 20, 40, 8, kChild | SS_LEFT, 0},
    {WC_COMBOBOX, u"", 1137, 58, 18, 168, 80, kChild | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, 0},
    {WC_STATIC, u"&Source:", 1090, 14, 36, 40, 8, kChild | SS_LEFT, 0},
    {WC_COMBOBOX, u"", 1138, 58, 34, 168, 80, kChild | WS_TABSTOP | WS_GROUP | CBS_DROPDOWNLIST, 0},
    {WC_BUTTON, u"Orientation", 1072, 7, 58, 70, 46, kChild | BS_GROUPBOX, 0},
    {WC_BUTTON, u"P&ortrait", 1056, 14, 72, 56, 12, kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON, 0},
    {WC_BUTTON, u"L&andscape", 1057, 14, 86, 56, 12, kChild | BS_AUTORADIOBUTTON, 0},
    {WC_BUTTON, u"Margins (millimeters)", 1075, 84, 58, 149, 46, kChild | BS_GROUPBOX, 0},
    {WC_STATIC, u"&Left:", 1102, 90, 72, 28, 8, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", 1155, 120, 70, 32, 12, kEdit | WS_GROUP, 0},
    {WC_STATIC, u"&Right:", 1103, 160, 72, 28, 8, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", 1157, 192, 70, 32, 12, kEdit | WS_GROUP, 0},
    {WC_STATIC, u"&Top:", 1104, 90, 88, 28, 8, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", 1156, 120, 86, 32, 12, kEdit | WS_GROUP, 0},
    {WC_STATIC, u"&Bottom:", 1105, 160, 88, 30, 8, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", 1158, 192, 86, 32, 12, kEdit | WS_GROUP, 0},
    {WC_BUTTON, u"Header and Footer", 1076, 7, 109, 226, 50, kChild | BS_GROUPBOX, 0},
    {WC_STATIC, u"&Header:", 1106, 14, 124, 34, 8, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", 100, 50, 122, 158, 12, kEdit | WS_GROUP, 0},
    {WC_BUTTON, u">", 102, 210, 122, 16, 12, kChild | WS_TABSTOP, 0},
    {WC_STATIC, u"&Footer:", 1107, 14, 140, 34, 8, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", 101, 50, 138, 158, 12, kEdit | WS_GROUP, 0},
    {WC_BUTTON, u">", 103, 210, 138, 16, 12, kChild | WS_TABSTOP, 0},
    {WC_BUTTON, u"OK", IDOK, 75, 166, 50, 14, kChild | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 129, 166, 50, 14, kChild | WS_TABSTOP, 0},
    {WC_BUTTON, u"&Printer...", 1026, 183, 166, 50, 14, kChild | WS_TABSTOP, 0},
};

// The extent follows from the items, with 7 units of margin kept on each side: the boxes end at 7
// + 226 = 233, giving a width of 240, and the button row ends at 166 + 14 = 180, giving a height
// of 187. An item added below that row needs a larger height here. The item count is taken from
// the array, so it follows such an addition by itself.
const DialogTemplate kPageSetup = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    0,
    0,
    0,
    240,
    187,
    u"Page Setup",
    nullptr,
    9,
    kPageSetupItems,
    sizeof kPageSetupItems / sizeof kPageSetupItems[0],
};

// The size covers the template head alone; the items are reached through its pointer. Both arrays
// have static storage, so the registered address holds for the life of the program.
const platform::ResourceRegistration kPageSetupResource(RT_DIALOG, MAKEINTRESOURCE(XTP_IDD_REPORT_PRINT_PAGE_SETUP),
                                                        &kPageSetup, sizeof kPageSetup);

// The millimeter text is the same as that of group box 1075 in the template, so a change of
// wording belongs in both places.
const platform::StringResource kStrings[] = {
    {XTP_IDS_REPORT_MARGINS_MM, u"Margins (millimeters)"},
    {XTP_IDS_REPORT_MARGINS_INCH, u"Margins (inches)"},
};
const platform::StringTableRegistration kStringTable(kStrings, sizeof kStrings / sizeof kStrings[0]);

}  // namespace
