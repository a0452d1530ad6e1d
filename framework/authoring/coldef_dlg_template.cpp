// The column-definition dialog's resources: dialog template 124 (every control
// overlaps at the origin; ResizeCtrls places them), the popup menu 191 of its
// grids and the icons of its buttons. The drop-down menus 192, 196 and 211 are
// the host's and are not registered here.
#include <iterator>
#include <vector>

#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/menu.h"
#include "plugin_coldef_dlg.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;
using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

namespace {

// CBS_DROPDOWNLIST lets the user pick but not type, so the selection handlers can rely on list
// indexes alone.
constexpr DWORD kCombo = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
// ES_AUTOHSCROLL lets the user type past the visible width; without it, input would stop at the
// right edge.
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFT;
constexpr DWORD kLabelOneLine = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP;
// Buttons with this style do not answer Enter from another control; that is left to Find, which
// has its own style in the table below.
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
// An automatic check box flips its own state on a click, so a handler reads the new state rather
// than setting it.
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// The order of the rows is also the order in which the Tab key walks through the controls, so
// moving a row changes keyboard navigation. A combo box's height of 100 includes its opened list.
// Find carries BS_DEFPUSHBUTTON, which makes Enter press it; the SQL text box needs ES_WANTRETURN
// so that Enter starts a new line there instead of reaching Find.
const DialogItemTemplate kItems[] = {
    {WC_COMBOBOX, u"", IDC_COLDEF_MENU_TYPE, 0, 0, 80, 100, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_COLDEF_LANGUAGE, 0, 0, 80, 100, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_COLDEF_MODULES, 0, 0, 80, 100, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_COLDEF_SCREENS, 0, 0, 30, 100, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_COLDEF_TABS, 0, 0, 60, 100, kCombo, 0},
    {WC_EDIT, u"", IDC_COLDEF_MODULE_CODE, 0, 0, 80, 12, kEdit, 0},
    {WC_EDIT, u"", IDC_COLDEF_KEYWORD, 0, 0, 40, 12, kEdit, 0},
    {WC_EDIT, u"", IDC_COLDEF_COL_COUNT, 0, 0, 20, 12, kEdit, 0},
    {WC_EDIT, u"", IDC_COLDEF_REVISION, 0, 0, 20, 12, kEdit | ES_RIGHT, 0},
    {WC_EDIT, u"", IDC_COLDEF_SQL_TEXT, 0, 0, 80, 40,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0},
    {WC_STATIC, u"Col Count:", IDC_COLDEF_LBL_COL_COUNT, 0, 0, 40, 10, kLabel, 0},
    // The two labels that take Korean texts stay on one line, cut at the edge.
    {WC_STATIC, u"Tab Count:", IDC_COLDEF_LBL_TAB_COUNT, 0, 0, 40, 10, kLabelOneLine, 0},
    {WC_STATIC, u"Code:", IDC_COLDEF_LBL_CODE, 0, 0, 30, 10, kLabelOneLine, 0},
    {WC_STATIC, u"Keyword:", IDC_COLDEF_LBL_KEYWORD, 0, 0, 30, 10, kLabel, 0},
    {WC_STATIC, u"Rev:", IDC_COLDEF_LBL_REV, 0, 0, 20, 10, kLabel, 0},
    {WC_BUTTON, u"Save", IDC_COLDEF_BTN_SAVE, 0, 0, 40, 14, kButton, 0},
    {WC_BUTTON, u"RUN", IDC_COLDEF_BTN_RUN, 0, 0, 40, 14, kButton, 0},
    {WC_BUTTON, u"Delete", IDC_COLDEF_BTN_DELETE, 0, 0, 40, 14, kButton, 0},
    {WC_BUTTON, u"Upload", IDC_COLDEF_BTN_UPLOAD, 0, 0, 40, 14, kButton, 0},
    {WC_BUTTON, u"Find", IDC_COLDEF_BTN_FIND, 0, 0, 40, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Refresh", IDC_COLDEF_BTN_REFRESH, 0, 0, 40, 14, kButton, 0},
    {WC_BUTTON, u"Download", IDC_COLDEF_BTN_DOWNLOAD, 0, 0, 40, 14, kButton, 0},
    {WC_BUTTON, u"Show Hidden Column", IDC_COLDEF_CHK_SHOW_HIDDEN, 0, 0, 80, 10, kCheck, 0},
    {WC_BUTTON, u"Show Left Panel", IDC_COLDEF_CHK_LEFT_PANEL, 0, 0, 80, 10, kCheck, 0},
    {WC_BUTTON, u"Generate DLL", IDC_COLDEF_BTN_GENERATE, 0, 0, 80, 14, kButton, 0},
    {WC_BUTTON, u"SVN Repository. Operation", IDC_COLDEF_BTN_SVN, 0, 0, 80, 14, kButton, 0},
    {WC_BUTTON, u"웹사이트(Web) 방문", IDC_COLDEF_BTN_WEB, 0, 0, 80, 14, kButton, 0},
};

// The item count comes from the array, so a control can be added or removed in kItems alone. Sizes
// are in dialog units, which scale with the font named here, and DS_SETFONT is what makes that
// font count. Changing the font or its size therefore changes the real size of the dialog.
const DialogTemplate kTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT,
    0,
    0,
    0,
    650,
    300,
    u"Add Plugin DLL",
    u"Arial",
    10,
    kItems,
    static_cast<UINT>(std::size(kItems))};
// The registration happens while static objects are being initialised. The size given is that of
// the structure only; the controls are reached through its pointer to kItems, so that array must
// live as long as the template is in use.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_PLUGIN_COLDEF_DLG), &kTemplate,
                                                       sizeof kTemplate);

// Sub-menu 0 is not used by the dialog; 1 is the field-definition grid's, 2
// the error-code grid's, 3 the words-dictionary grid's.
using D = CPlugInColDefDlg;
// The menu tree is written flat: a MF_POPUP row opens a sub-menu, the rows after it are its
// entries, and the row with MF_END closes it. MF_END on the "Words" row closes the top level
// instead. A new last entry must take MF_END over from the old one, or the following sub-menu is
// read wrongly. Sub-menus are addressed by position, so the unused first one has to stay. Some
// ids, such as the one for pasting text, occur in several sub-menus, so the id alone does not tell
// which grid was clicked. Text after a TAB is shown as a key hint and creates no shortcut.
const MenuItemTemplate kPopupItems[] = {
    {MF_POPUP, 0, u"0"},
    {MF_SEPARATOR | MF_END, 0, nullptr},
    {MF_POPUP, 0, u"Columns"},
    {MF_STRING, D::ID_COLDEF_INSERT_COLUMN, u"Insert Column"},
    {MF_STRING, D::ID_COLDEF_ADD_COLUMN, u"Add Column"},
    {MF_STRING, D::ID_COLDEF_REMOVE_COLUMN, u"Remove Column"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, D::ID_COLDEF_COPY_CELL, u"Copy Cell(&C)\tCtrl+C"},
    {MF_STRING, D::ID_COLDEF_CUT_CELL, u"Cut Cell(&X)\tCtrl+X"},
    {MF_STRING, D::ID_COLDEF_DELETE_CELL, u"Delete Cell(&D)\tDel Key"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, D::ID_COLDEF_COPY_ROW, u"Copy Row(&R)"},
    {MF_STRING, D::ID_COLDEF_PASTE_ROW, u"Paste Row(&V)\tCtrl+V"},
    {MF_STRING | MF_END, D::ID_COLDEF_PASTE_TEXT, u"Paste SQL(&Q)"},
    {MF_POPUP, 0, u"Error Codes"},
    {MF_STRING, D::ID_COLDEF_IMPORT_EXCEL, u"Import Excel File..."},
    {MF_STRING, D::ID_COLDEF_PASTE_TEXT, u"Paste Text from Clipboard (&V)"},
    {MF_STRING, D::ID_COLDEF_CLEAR_TEXT, u"Clear Text (&R)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, D::ID_COLDEF_SORT_ASCENDING, u"Sort &Ascending"},
    {MF_STRING, D::ID_COLDEF_SORT_DESCENDING, u"Sort &Descending"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, D::ID_COLDEF_FILL_CURRENT, u"Fill Number with Current Value &0"},
    {MF_STRING, D::ID_COLDEF_FILL_INCREMENT, u"Fill Number Increment (+1) &1"},
    {MF_STRING, D::ID_COLDEF_FILL_DECREMENT, u"Fill Number Decrement (-1) &2"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, D::ID_COLDEF_TO_LOWER, u"To &Lower Text"},
    {MF_STRING, D::ID_COLDEF_TO_UPPER, u"To &Upper Text"},
    {MF_STRING, D::ID_COLDEF_TO_HEX, u"To &Hexa-Decimal"},
    {MF_STRING, D::ID_COLDEF_TO_DECIMAL, u"To &Decimal"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, D::ID_COLDEF_EXPORT_JAVA, u"Export &JAVA class..."},
    {MF_STRING, D::ID_COLDEF_EXPORT_CSHARP, u"Export C-&Sharp class..."},
    {MF_STRING, D::ID_COLDEF_EXPORT_CPP, u"Export C/C++ Define File..."},
    {MF_STRING, D::ID_COLDEF_COPY_CPP, u"Copy C/C++ Define to Clipboard..."},
    {MF_STRING | MF_END, D::ID_COLDEF_EXPORT_EXCEL, u"Export Excel File..."},
    {MF_POPUP | MF_END, 0, u"Words"},
    {MF_STRING, D::ID_COLDEF_IMPORT_XML, u"Import Language &XML..."},
    {MF_STRING, D::ID_COLDEF_PASTE_TEXT, u"Paste Text from Clipboard (&V)"},
    {MF_STRING, D::ID_COLDEF_CLEAR_TEXT, u"Clear Text (&R)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, D::ID_COLDEF_TO_LOWER, u"To &Lower Text"},
    {MF_STRING, D::ID_COLDEF_TO_UPPER, u"To &Upper Text"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, D::ID_COLDEF_EXPORT_XML, u"Export Language &XML..."},
    {MF_STRING | MF_END, D::ID_COLDEF_EXPORT_EXCEL, u"Export Excel File..."},
};
// The count covers every row of the flat list, separators and nested entries included, not just
// the top-level menus.
const MenuTemplate kPopupMenu = {kPopupItems, static_cast<UINT>(std::size(kPopupItems))};
// As with the dialog template, only the small structure is registered by size, and its rows are
// reached through the pointer it holds.
const platform::ResourceRegistration kPopupMenuResource(RT_MENU, MAKEINTRESOURCE(D::IDR_COLDEF_POPUP_MENU), &kPopupMenu,
                                                        sizeof kPopupMenu);

// The buttons' icons: 16 x 16, one colour each.
std::vector<BYTE> Icon(COLORREF colour) { return platform::ui::MakeSolidIconFile(colour, 16); }
// The byte vectors are built at start-up in the order written here, and the registrations below
// take their data pointers, so the vectors have to stay above them. Being const, they never
// reallocate and the pointers stay valid. The number beside each is the resource id it is
// registered under.
const std::vector<BYTE> kIconDelete = Icon(RGB(0xC8, 0x3C, 0x3C));    // 147
const std::vector<BYTE> kIconDownload = Icon(RGB(0x3C, 0x9A, 0x3C));  // 148
const std::vector<BYTE> kIconGenerate = Icon(RGB(0x8A, 0x4C, 0xB8));  // 160
const std::vector<BYTE> kIconRefresh = Icon(RGB(0x2B, 0x8C, 0xB0));   // 164
const std::vector<BYTE> kIconSave = Icon(RGB(0x2B, 0x6C, 0xB0));      // 173
const std::vector<BYTE> kIconSvn = Icon(RGB(0x70, 0x70, 0x70));       // 179
const std::vector<BYTE> kIconUpload = Icon(RGB(0xD8, 0x8A, 0x1C));    // 184
const std::vector<BYTE> kIconWeb = Icon(RGB(0x1C, 0xA0, 0x8A));       // 185
// The id is pasted into the object's name, giving for example kIconResource147, so using the same
// id twice fails to compile instead of registering two icons under one number. The size is taken
// from the vector at start-up.
#define KV_COLDEF_ICON(id, bytes)                                                                          \
  const platform::ResourceRegistration kIconResource##id(RT_GROUP_ICON, MAKEINTRESOURCE(id), bytes.data(), \
                                                         static_cast<DWORD>(bytes.size()))
// Each id here must agree with the number noted beside its vector, since nothing else ties the two
// together.
KV_COLDEF_ICON(147, kIconDelete);
KV_COLDEF_ICON(148, kIconDownload);
KV_COLDEF_ICON(160, kIconGenerate);
KV_COLDEF_ICON(164, kIconRefresh);
KV_COLDEF_ICON(173, kIconSave);
KV_COLDEF_ICON(179, kIconSvn);
KV_COLDEF_ICON(184, kIconUpload);
KV_COLDEF_ICON(185, kIconWeb);
#undef KV_COLDEF_ICON

}  // namespace
