// The generator view's form template, its toolbar and its layout.
#include "murvane_dlg.h"

#include <algorithm>

#include "report_setup.h"

#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/view.h"

namespace murvane {
namespace {

// A control shows at creation only if its style carries this bit. The phone edit
// IDC_LOTTO_SHOP_TEL is the one row of kItems without it.
constexpr DWORD kV = WS_VISIBLE;
constexpr DWORD kTab = WS_TABSTOP;
// BS_MULTILINE lets the "\n" in captions such as "파일\n열기" break the line; without it those
// two-line buttons would show one clipped line.
constexpr DWORD kPush = BS_PUSHBUTTON | BS_MULTILINE | kTab | kV;
// BS_AUTOCHECKBOX flips its own check mark on a click, so no click handler is needed for that.
constexpr DWORD kCheck = BS_AUTOCHECKBOX | kTab | kV;
constexpr DWORD kEdit = ES_AUTOHSCROLL | WS_BORDER | kTab | kV;
// ES_NUMBER refuses typed characters other than digits. Fields that may hold a sign or a point
// therefore use kEdit, as the last page ("-1") and the amount ("0.0") do.
constexpr DWORD kNumEdit = ES_AUTOHSCROLL | ES_NUMBER | WS_BORDER | kTab | kV;
// The user can pick from the list but not type. A combo's height in the template counts its
// dropped list, which is why combos are 80 to 112 units high although their rows are only 14 units
// apart.
constexpr DWORD kCombo = CBS_DROPDOWNLIST | WS_VSCROLL | kTab | kV;
// LBS_NOTIFY makes the list box report selection changes and double clicks to its parent, the
// view.
constexpr DWORD kList = LBS_NOTIFY | WS_BORDER | WS_VSCROLL | kTab | kV;
constexpr DWORD kLabel = SS_LEFT | kV;
// UDS_SETBUDDYINT writes the position into the buddy edit, but UDS_AUTOBUDDY is not set, so a spin
// has no buddy until code assigns one.
constexpr DWORD kSpin = UDS_ARROWKEYS | UDS_SETBUDDYINT | kV;

// Form 3007 in dialog units: the upper tab (games text, past draws, excluded
// games) takes the top-left corner, the toolbar the strip above group 1059,
// the group the top right with the number
// list, the generator column and the printing column; the lower tab (bet list,
// web page, detected numbers) takes the full width below the group. The row of
// controls along the lower tab's top edge is placed by OnSize.
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"번호 추출", IDC_LOTTO_GROUP, 140, 16, 265, 216, BS_GROUPBOX | kV, 0},
    // games text (shown in the upper tab's first page)
    {WC_EDIT, u"", IDC_LOTTO_GAMES, 4, 32, 132, 196,
     ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | kTab | kV, 0},
    // number column
    {WC_LISTBOX, u"", IDC_LOTTO_NUM_LIST, 143, 26, 60, 146, kList | LBS_EXTENDEDSEL, 0},
    {WC_LISTBOX, u"", IDC_LOTTO_LIST_3014, 143, 174, 60, 12, kList, 0},
    {WC_LISTBOX, u"", IDC_LOTTO_LIST_3028, 143, 188, 60, 12, kList, 0},
    // generator column
    {WC_COMBOBOX, u"", IDC_LOTTO_KIND, 206, 22, 98, 100, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_LOTTO_MODULE, 206, 36, 98, 100, kCombo, 0},
    {WC_EDIT, u"1", IDC_LOTTO_START_NUM, 206, 50, 18, 12, kNumEdit, 0},
    {WC_EDIT, u"45", IDC_LOTTO_END_NUM, 226, 50, 18, 12, kNumEdit, 0},
    {WC_EDIT, u"6", IDC_LOTTO_EXTRACT_CNT, 246, 50, 14, 12, kNumEdit, 0},
    {WC_EDIT, u"5", IDC_LOTTO_MIN_HITS, 262, 50, 20, 12, kNumEdit, 0},
    {WC_EDIT, u"", IDC_LOTTO_EDIT_1063, 284, 50, 20, 12, kEdit, 0},
    {WC_EDIT, u"30", IDC_LOTTO_GAME_COUNT, 206, 64, 30, 12, kEdit, 0},
    {UPDOWN_CLASS, u"", IDC_LOTTO_COUNT_SPIN, 236, 64, 9, 12, kSpin, 0},
    {WC_EDIT, u"0", IDC_LOTTO_LINE_COUNT, 247, 64, 24, 12, kNumEdit, 0},
    {WC_EDIT, u"0.0", IDC_LOTTO_AMOUNT, 273, 64, 31, 12, kEdit, 0},
    {WC_EDIT, u"20", IDC_LOTTO_OPTION1, 206, 78, 22, 12, kNumEdit, 0},
    {WC_EDIT, u"15", IDC_LOTTO_OPTION2, 231, 78, 22, 12, kNumEdit, 0},
    {WC_EDIT, u"3", IDC_LOTTO_OPTION3, 256, 78, 22, 12, kNumEdit, 0},
    {WC_EDIT, u"0", IDC_LOTTO_OPTION4, 281, 78, 23, 12, kNumEdit, 0},
    {WC_COMBOBOX, u"", IDC_LOTTO_MATCH_EXCLUDE, 206, 92, 62, 80, kCombo, 0},
    {UPDOWN_CLASS, u"", IDC_LOTTO_SPIN_3035, 270, 92, 9, 12, kSpin, 0},
    {WC_STATIC, u"", IDC_LOTTO_CHECKED_CNT, 281, 93, 23, 10, kLabel, 0},
    {WC_BUTTON, u"랜덤2", IDC_LOTTO_RANDOM_MODE2, 206, 106, 32, 10, kCheck, 0},
    {WC_BUTTON, u"홀짝", IDC_LOTTO_ODD_COMBINE, 240, 106, 28, 10, kCheck, 0},
    {WC_BUTTON, u"3개부터", IDC_LOTTO_SHOW_FROM3, 270, 106, 34, 10, kCheck, 0},
    {WC_BUTTON, u"로또/게임 번호\n랜덤 생성 (강추)", IDC_LOTTO_GENERATE, 206, 118, 98, 22, kPush, 0},
    {WC_BUTTON, u"조합하기", IDC_LOTTO_COMBINE, 206, 142, 48, 18, kPush, 0},
    {WC_BUTTON, u"리셋", IDC_LOTTO_RESET, 256, 142, 48, 18, kPush, 0},
    {WC_BUTTON, u"파일\n열기", IDC_LOTTO_OPEN_FILE, 206, 162, 48, 18, kPush, 0},
    {WC_BUTTON, u"파일\n저장", IDC_LOTTO_SAVE_FILE, 256, 162, 48, 18, kPush, 0},
    {WC_BUTTON, u"임시저장", IDC_LOTTO_SAVE_SERVER, 206, 182, 46, 16, kPush, 0},
    {WC_BUTTON, u"당첨.F", IDC_LOTTO_UPLOAD_EXCEL, 254, 182, 24, 16, kPush, 0},
    {WC_BUTTON, u"당첨.T", IDC_LOTTO_UPLOAD_WIN, 280, 182, 24, 16, kPush, 0},
    // printing column
    {WC_BUTTON, u"로또 번호\n인쇄", IDC_LOTTO_PRINT_NUMS, 307, 22, 46, 20, kPush, 0},
    {WC_BUTTON, u"인쇄\n환경 설정", IDC_LOTTO_PRINT_SETTINGS, 355, 22, 48, 20, kPush, 0},
    {WC_BUTTON, u"시험 인쇄\n(간격확인)", IDC_LOTTO_TEST_SPACING, 307, 44, 46, 20, kPush, 0},
    {WC_BUTTON, u"시험 인쇄\n(첫게임)", IDC_LOTTO_TEST_FIRST, 355, 44, 48, 20, kPush, 0},
    {WC_BUTTON, u"인쇄 간격\n미리보기", IDC_LOTTO_PREVIEW_SPACING, 307, 66, 46, 20, kPush, 0},
    {WC_BUTTON, u"쿠폰번호\n인쇄", IDC_LOTTO_COUPONS, 355, 66, 48, 20, kPush, 0},
    {WC_BUTTON, u"명함\n인쇄", IDC_LOTTO_NAME_CARDS, 307, 88, 30, 16, kPush, 0},
    {WC_BUTTON, u"번호\n저장", IDC_LOTTO_SAVE_NUMS, 339, 88, 30, 16, kPush, 0},
    {WC_BUTTON, u"권장 프린터 구매", IDC_LOTTO_BUY_PRINTER, 371, 88, 32, 16, kPush, 0},
    {WC_COMBOBOX, u"", IDC_LOTTO_PRINTERS, 307, 106, 96, 80, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_LOTTO_COLOUR, 307, 120, 46, 80, kCombo | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, 0},
    {WC_EDIT, u"1", IDC_LOTTO_FROM_PAGE, 355, 120, 22, 12, kEdit, 0},
    {WC_EDIT, u"-1", IDC_LOTTO_TO_PAGE, 379, 120, 24, 12, kEdit, 0},
    {WC_EDIT, u"0", IDC_LOTTO_CUR_DRAW, 307, 134, 30, 12, kNumEdit, 0},
    {WC_EDIT, u"", IDC_LOTTO_NICKNAME, 339, 134, 64, 12, kEdit, 0},
    {WC_EDIT, u"", IDC_LOTTO_AD_TEXT, 307, 148, 96, 20,
     ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_BORDER | kTab | kV, 0},
    {WC_EDIT, u"", IDC_LOTTO_AD_RESULT, 307, 170, 96, 12, ES_MULTILINE | ES_READONLY | WS_BORDER | kV, 0},
    {WC_BUTTON, u"자동 배율 계산", IDC_LOTTO_AUTO_SCALE, 307, 183, 50, 10, kCheck, 0},
    {WC_BUTTON, u"인쇄 미리보기", IDC_LOTTO_PRINT_PREVIEW, 357, 183, 46, 10, kCheck, 0},
    {WC_BUTTON, u"영문", IDC_LOTTO_SWAP_NAME, 307, 193, 50, 10, kCheck, 0},
    {WC_BUTTON, u"광고", IDC_LOTTO_PRINT_AD, 357, 193, 46, 10, kCheck, 0},
    // bottom strip of the group
    {WC_EDIT, u"", IDC_LOTTO_CHECKED_NUMS, 143, 205, 161, 12, kEdit, 0},
    {WC_EDIT, u"", IDC_LOTTO_LATEST_NUMS, 307, 205, 96, 12, kEdit | ES_READONLY, 0},
    {WC_STATIC, u"", IDC_LOTTO_STATE, 143, 219, 60, 10, kLabel, 0},
    {PROGRESS_CLASS, u"", IDC_LOTTO_PROGRESS, 206, 219, 60, 10, kV, 0},
    {WC_STATIC, u"", IDC_LOTTO_EXCEL_FILE, 268, 218, 70, 12, kLabel, 0},  // replaced by the browse edit
    {WC_STATIC, u"MURVANE", IDC_LOTTO_LINK, 341, 219, 40, 10, kLabel | SS_NOTIFY, 0},
    {WC_STATIC, u"", IDC_LOTTO_LOGO, 382, 218, 21, 12, SS_NOTIFY | kV, 0},
    {WC_EDIT, u"", IDC_LOTTO_SHOP_TEL, 143, 229, 1, 1, ES_AUTOHSCROLL, 0},  // hidden
    // the lower tab's top-edge row
    {WC_COMBOBOX, u"", IDC_LOTTO_RESULT_COMBO, 100, 236, 130, 112, kCombo, 0},
    {WC_BUTTON, u"조회", IDC_LOTTO_REFRESH_LOG, 233, 236, 25, 12, kPush, 0},
    {WC_BUTTON, u"전체", IDC_LOTTO_SHOW_ALL, 261, 236, 25, 12, kPush, 0},
    {WC_BUTTON, u"분석 즉시", IDC_LOTTO_ANALYSE_AT_ONCE, 289, 236, 35, 12, kCheck, 0},
    {WC_BUTTON, u"3등이상만", IDC_LOTTO_RANK3_ONLY, 327, 236, 40, 12, kCheck, 0},
    {WC_BUTTON, u"내 번호만", IDC_LOTTO_ONLY_MINE, 370, 236, 35, 12, kCheck, 0},
    {WC_BUTTON, u"분석", IDC_LOTTO_ANALYSE, 100, 250, 30, 12, kPush, 0},
    {WC_EDIT, u"", IDC_LOTTO_WIN_NUMS, 133, 250, 50, 12, kEdit, 0},
    {WC_BUTTON, u"검색", IDC_LOTTO_SEARCH, 186, 250, 25, 12, kPush, 0},
};
// WS_CHILD, because the form lives inside a view and is no window of its own. The width of 405 is
// the group's right edge, 140 + 265. The item count is computed from the array, so a row can be
// added to kItems without changing a number here.
const platform::ui::DialogTemplate kForm = {WS_CHILD, 0, 0, 0, 405, 335, u"", nullptr, 0, kItems,
                                            sizeof kItems / sizeof kItems[0]};
// The size given covers the template structure alone. The items hang from it by pointer, so kItems
// has to live as long as kForm, which its static storage ensures.
const platform::ResourceRegistration kFormResource(RT_DIALOG, MAKEINTRESOURCE(IDD_MURVANE_FORM), &kForm,
                                                   sizeof kForm);

// Toolbar 3500 (version 1, 16x16 buttons, item count, then the commands; 0 is
// a separator): print is the view's; the others have no handler here.
const WORD kToolbar[] = {1, 16, 16, 5, ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, 0,
                         ID_FILE_PAGE_SETUP};
// The item count in the data, 5, includes the separator. A command added to kToolbar needs a
// higher count and, unless it is a separator, one more 16 pixel image at the matching place in the
// strip.
const platform::ResourceRegistration kToolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_LOTTO_TOOLBAR), kToolbar,
                                                      sizeof kToolbar);

// Images of toolbar 3500 (16 x 16 each, magenta transparent): print, print direct, preview, page setup.
const unsigned char kToolbarImages[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 64, 0, 0, 0, 16, 8, 2, 0, 0, 0, 41, 133,
    238, 126, 0, 0, 0, 157, 73, 68, 65, 84, 120, 218, 237, 150, 209, 13, 128, 32, 12, 68, 59, 137, 131, 49, 157,
    227, 184, 21, 198, 160, 130, 165, 87, 136, 72, 160, 137, 151, 254, 144, 28, 225, 94, 168, 22, 242, 228, 77, 23,
    61, 214, 72, 104, 63, 178, 175, 20, 138, 249, 23, 183, 165, 165, 39, 115, 170, 6, 0, 176, 244, 69, 134, 35, 37,
    208, 0, 128, 152, 248, 82, 145, 97, 36, 0, 234, 28, 230, 210, 25, 2, 0, 101, 18, 0, 92, 181, 106, 186, 51, 247,
    139, 233, 83, 134, 214, 27, 248, 1, 58, 2, 76, 212, 66, 239, 190, 129, 41, 110, 160, 251, 95, 40, 158, 135, 55,
    136, 0, 149, 126, 101, 14, 156, 93, 241, 85, 11, 117, 5, 16, 39, 113, 140, 53, 243, 28, 40, 60, 102, 0, 131, 25,
    0, 196, 96, 9, 224, 102, 104, 126, 204, 25, 172, 29, 47, 179, 192, 207, 244, 224, 239, 252, 0, 0, 0, 0, 73, 69,
    78, 68, 174, 66, 96, 130
};
// Registered under the same id as the button table but as RT_BITMAP, since loading a toolbar looks
// up both resources by one id. The strip holds four images for five items, because the separator
// takes none.
const platform::ResourceRegistration kToolbarImagesResource(RT_BITMAP, MAKEINTRESOURCE(IDR_LOTTO_TOOLBAR),
                                                            kToolbarImages, sizeof kToolbarImages);

// Button images (32 x 32 PNG): a coloured disc per command.
const unsigned char kIcon3336[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 32, 0, 0, 0, 32, 8, 6, 0, 0, 0, 115, 122,
    122, 244, 0, 0, 0, 120, 73, 68, 65, 84, 120, 218, 237, 151, 75, 14, 0, 16, 12, 68, 157, 200, 194, 253, 156, 157,
    125, 19, 255, 214, 140, 104, 19, 91, 239, 133, 208, 105, 8, 175, 85, 25, 20, 4, 106, 42, 35, 55, 141, 57, 117,
    151, 154, 196, 42, 88, 85, 228, 4, 220, 19, 185, 14, 223, 146, 208, 134, 75, 9, 8, 124, 74, 194, 226, 232, 151,
    174, 194, 26, 62, 60, 5, 168, 192, 45, 120, 83, 130, 86, 64, 171, 92, 224, 93, 129, 127, 94, 129, 255, 132, 20,
    205, 8, 222, 142, 41, 2, 9, 69, 36, 131, 135, 82, 138, 88, 78, 49, 152, 208, 140, 102, 20, 195, 169, 101, 85,
    42, 136, 66, 186, 77, 154, 105, 78, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130
};
const unsigned char kIcon3332[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 32, 0, 0, 0, 32, 8, 6, 0, 0, 0, 115, 122,
    122, 244, 0, 0, 0, 127, 73, 68, 65, 84, 120, 218, 237, 151, 203, 13, 192, 32, 12, 67, 89, 130, 17, 217, 179,
    155, 209, 59, 149, 2, 117, 2, 54, 82, 34, 113, 131, 248, 241, 81, 112, 74, 185, 45, 250, 36, 40, 162, 91, 97,
    198, 164, 181, 61, 230, 8, 131, 248, 43, 28, 10, 226, 17, 182, 64, 142, 139, 67, 16, 232, 93, 175, 206, 15, 17,
    71, 0, 166, 16, 104, 50, 116, 141, 107, 247, 40, 128, 121, 10, 84, 0, 228, 213, 123, 234, 196, 7, 34, 1, 18, 32,
    1, 232, 0, 89, 9, 37, 62, 35, 250, 119, 44, 97, 72, 36, 44, 25, 221, 148, 74, 216, 114, 137, 198, 68, 166, 53,
    147, 104, 78, 119, 198, 11, 94, 196, 236, 190, 77, 26, 80, 227, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130
};
const unsigned char kIcon3333[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 32, 0, 0, 0, 32, 8, 6, 0, 0, 0, 115, 122,
    122, 244, 0, 0, 0, 120, 73, 68, 65, 84, 120, 218, 237, 151, 75, 14, 0, 16, 12, 68, 93, 198, 221, 93, 209, 138,
    125, 19, 255, 214, 140, 104, 19, 91, 239, 133, 208, 105, 8, 175, 85, 25, 20, 4, 106, 42, 35, 55, 205, 41, 118,
    151, 154, 196, 42, 88, 85, 228, 4, 220, 19, 185, 14, 223, 146, 208, 134, 75, 9, 8, 124, 74, 194, 226, 232, 151,
    174, 194, 26, 62, 60, 5, 168, 192, 45, 120, 83, 130, 86, 64, 171, 92, 224, 93, 129, 127, 94, 129, 255, 132, 20,
    205, 8, 222, 142, 41, 2, 9, 69, 36, 131, 135, 82, 138, 88, 78, 49, 152, 208, 140, 102, 20, 195, 169, 101, 85,
    147, 5, 236, 189, 143, 203, 103, 57, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130
};
const unsigned char kIcon3331[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 32, 0, 0, 0, 32, 8, 6, 0, 0, 0, 115, 122,
    122, 244, 0, 0, 0, 127, 73, 68, 65, 84, 120, 218, 237, 151, 203, 13, 192, 32, 12, 67, 217, 131, 13, 25, 169,
    203, 210, 59, 149, 2, 117, 2, 54, 82, 34, 113, 131, 248, 241, 81, 112, 74, 185, 45, 250, 36, 40, 162, 91, 97,
    198, 164, 173, 62, 230, 8, 131, 248, 43, 28, 10, 226, 17, 182, 64, 142, 139, 67, 16, 232, 93, 175, 206, 15, 17,
    71, 0, 166, 16, 104, 50, 116, 141, 107, 247, 40, 128, 121, 10, 84, 0, 228, 213, 123, 234, 196, 7, 34, 1, 18, 32,
    1, 232, 0, 89, 9, 37, 62, 35, 250, 119, 44, 97, 72, 36, 44, 25, 221, 148, 74, 216, 114, 137, 198, 68, 166, 53,
    147, 104, 78, 119, 198, 11, 25, 239, 187, 98, 17, 204, 150, 147, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130
};
const unsigned char kIcon3134[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 32, 0, 0, 0, 32, 8, 6, 0, 0, 0, 115, 122,
    122, 244, 0, 0, 0, 121, 73, 68, 65, 84, 120, 218, 237, 151, 91, 14, 0, 16, 12, 4, 29, 199, 253, 15, 225, 90,
    252, 75, 212, 171, 181, 219, 104, 19, 191, 102, 66, 232, 54, 37, 111, 85, 39, 5, 129, 154, 202, 244, 155, 150,
    156, 197, 165, 38, 177, 11, 86, 21, 185, 1, 75, 34, 207, 225, 71, 18, 218, 240, 94, 2, 2, 95, 146, 176, 56, 250,
    173, 171, 176, 134, 79, 79, 1, 42, 240, 10, 62, 148, 160, 21, 208, 170, 16, 240, 43, 240, 207, 43, 136, 159,
    144, 162, 25, 193, 219, 49, 69, 32, 161, 136, 100, 240, 80, 74, 17, 203, 41, 6, 19, 154, 209, 140, 98, 56, 181,
    172, 6, 219, 81, 170, 238, 118, 22, 240, 71, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130
};
const unsigned char kIcon3135[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 32, 0, 0, 0, 32, 8, 6, 0, 0, 0, 115, 122,
    122, 244, 0, 0, 0, 123, 73, 68, 65, 84, 120, 218, 237, 151, 109, 14, 0, 16, 12, 67, 221, 221, 1, 28, 153, 3, 72,
    134, 110, 180, 146, 45, 241, 143, 245, 249, 200, 116, 165, 252, 22, 125, 17, 20, 209, 171, 48, 83, 210, 218,
    204, 17, 6, 113, 42, 28, 10, 226, 17, 182, 64, 158, 139, 67, 16, 240, 93, 111, 206, 15, 17, 71, 0, 150, 16, 104,
    50, 116, 141, 107, 247, 40, 128, 121, 10, 84, 0, 228, 213, 123, 234, 196, 4, 145, 0, 9, 144, 0, 116, 128, 172,
    132, 18, 159, 17, 253, 59, 150, 48, 36, 18, 150, 140, 110, 74, 37, 108, 185, 68, 99, 34, 211, 154, 73, 52, 167,
    55, 99, 0, 184, 210, 163, 158, 203, 194, 68, 247, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130
};
const unsigned char kIcon3133[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 32, 0, 0, 0, 32, 8, 6, 0, 0, 0, 115, 122,
    122, 244, 0, 0, 0, 122, 73, 68, 65, 84, 120, 218, 237, 151, 75, 14, 0, 16, 12, 68, 221, 202, 214, 69, 220, 255,
    24, 236, 155, 248, 183, 102, 68, 155, 216, 122, 47, 132, 78, 67, 120, 173, 202, 160, 32, 80, 83, 25, 185, 105,
    78, 177, 187, 212, 36, 86, 193, 170, 34, 39, 224, 158, 200, 117, 248, 150, 132, 54, 92, 74, 64, 224, 83, 18, 22,
    71, 191, 116, 21, 214, 240, 225, 41, 64, 5, 110, 193, 155, 18, 180, 2, 90, 229, 2, 239, 10, 252, 243, 10, 252,
    39, 164, 104, 70, 240, 118, 76, 17, 72, 40, 34, 25, 60, 148, 82, 196, 114, 138, 193, 132, 102, 52, 163, 24, 78,
    45, 171, 2, 192, 11, 50, 70, 67, 77, 228, 207, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130
};
const unsigned char kIcon4018[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 32, 0, 0, 0, 32, 8, 6, 0, 0, 0, 115, 122,
    122, 244, 0, 0, 0, 127, 73, 68, 65, 84, 120, 218, 237, 151, 203, 13, 192, 32, 12, 67, 25, 130, 221, 152, 178,
    51, 210, 59, 149, 2, 117, 2, 54, 82, 34, 113, 131, 248, 241, 81, 112, 74, 185, 45, 250, 36, 40, 162, 91, 97,
    198, 164, 79, 109, 230, 8, 131, 248, 43, 28, 10, 226, 17, 182, 64, 142, 139, 67, 16, 232, 93, 175, 206, 15, 17,
    71, 0, 166, 16, 104, 50, 116, 141, 107, 247, 40, 128, 121, 10, 84, 0, 228, 213, 123, 234, 196, 7, 34, 1, 18, 32,
    1, 232, 0, 89, 9, 37, 62, 35, 250, 119, 44, 97, 72, 36, 44, 25, 221, 148, 74, 216, 114, 137, 198, 68, 166, 53,
    147, 104, 78, 119, 198, 11, 213, 184, 174, 150, 99, 15, 45, 19, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130
};
// Images of the form's buttons, as the plug-in's icon resources.
const platform::ResourceRegistration kIconResource3336(RT_GROUP_ICON, MAKEINTRESOURCE(3336), kIcon3336,
                                                   sizeof kIcon3336);
// An image is found by the number in MAKEINTRESOURCE. The number in the array's name only repeats
// it, so the two have to be changed together.
const platform::ResourceRegistration kIconResource3332(RT_GROUP_ICON, MAKEINTRESOURCE(3332), kIcon3332,
                                                   sizeof kIcon3332);
const platform::ResourceRegistration kIconResource3333(RT_GROUP_ICON, MAKEINTRESOURCE(3333), kIcon3333,
                                                   sizeof kIcon3333);
const platform::ResourceRegistration kIconResource3331(RT_GROUP_ICON, MAKEINTRESOURCE(3331), kIcon3331,
                                                   sizeof kIcon3331);
const platform::ResourceRegistration kIconResource3134(RT_GROUP_ICON, MAKEINTRESOURCE(3134), kIcon3134,
                                                   sizeof kIcon3134);
const platform::ResourceRegistration kIconResource3135(RT_GROUP_ICON, MAKEINTRESOURCE(3135), kIcon3135,
                                                   sizeof kIcon3135);
const platform::ResourceRegistration kIconResource3133(RT_GROUP_ICON, MAKEINTRESOURCE(3133), kIcon3133,
                                                   sizeof kIcon3133);
const platform::ResourceRegistration kIconResource4018(RT_GROUP_ICON, MAKEINTRESOURCE(4018), kIcon4018,
                                                   sizeof kIcon4018);

// Column definitions of the five reports.
const char16_t kPastDrawColumns[] = u":?;회차:-40;당첨번호(1등):120;보너스번호:-25;추첨일;";
// Entries are split at ';', the separator MakeReport hands to the report control, so a caption
// cannot contain that character. Within an entry a ':' parts the caption from its width.
const char16_t kExcludedColumns[] = u":?;No:24;중복 번호(제외됨):135;일치:-30;회차:-30;제외 이유:180";
// For the third page of the lower tab, the detected numbers.
const char16_t kDetectedColumns[] =
    u":?;No:25;당첨 번호:85;Page:30;행:30;일치수:30;당첨금:50;당첨금(5등제외):50;설명:40";
// For the report that covers the candidate list in the number column; it belongs to neither tab.
const char16_t kNumCountColumns[] = u":?;숫자:-30;검출수:-42;조합:30;비고:-30;";
// For the first page of the lower tab. Adjacent literals are joined by the compiler, so each piece
// but the last must end in ';' or two columns would run together.
const char16_t kBetListColumns[] =
    u":?;No:25;배팅일;회차:-40;배팅/추첨 번호:300;추첨번호:?;배팅수:-50;인쇄:25;후보숫자;후보군검증;멤버/닉네임;"
    u"1등당첨금:>85;1등당첨:-50;2등당첨:-50;3등당첨:-50;4등당첨:-50;5등당첨:-50;총당첨예상금:>85;"
    u"총당첨(5등제외):>85;";

// The lower tab's top-edge row: id and width, 5 pixels apart, from 200 pixels
// right of the tab's left edge, 23 pixels high.
struct RowItem {
  // Control id in the form. A control that is not found is skipped, but its place in the row stays
  // empty.
  int id;
  // In pixels, unlike the dialog units of kItems.
  int width;
};
// The order here is the order on screen, left to right. With the tab at x = 0 the combo spans 200
// to 460, the next button starts at 465, and the search button ends at 1030. The last three
// controls sit on a second line in the template; LayoutControls moves them up into this single
// row.
constexpr RowItem kLowerTabRow[] = {{IDC_LOTTO_RESULT_COMBO, 260}, {IDC_LOTTO_REFRESH_LOG, 50},
                                    {IDC_LOTTO_SHOW_ALL, 50},      {IDC_LOTTO_ANALYSE_AT_ONCE, 70},
                                    {IDC_LOTTO_RANK3_ONLY, 80},    {IDC_LOTTO_ONLY_MINE, 70},
                                    {IDC_LOTTO_ANALYSE, 60},       {IDC_LOTTO_WIN_NUMS, 100},
                                    {IDC_LOTTO_SEARCH, 50}};
// The headers of the tab's three pages share the same strip and begin at its left, so the row
// starts further right.
constexpr int kRowOffset = 200;
constexpr int kRowHeight = 23;
constexpr int kRowGap = 5;
// The combo's height includes its dropped list: 223 is the row height of 23 plus 200 for the list.
// Given only kRowHeight, the list would have no room to open.
constexpr int kResultDropHeight = 223;

// Gives the child's outer rectangle, borders included, in the parent's client coordinates. That is
// the form MoveWindow and Create expect for a child, so results can be passed straight on.
CRect ChildRect(HWND parent, HWND child) {
  // Zeroed so that a failed GetWindowRect leaves defined values instead of stack contents.
  RECT r{};
  ::GetWindowRect(child, &r);
  // ScreenToClient converts one point at a time, hence the two corners.
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ::ScreenToClient(parent, &a);
  ::ScreenToClient(parent, &b);
  return CRect(a.x, a.y, b.x, b.y);
}

// Creates one report as a child of the view and tells whether it is usable: the call must return 1
// and the window must exist. CreateTabsAndReports ignores the result for the four tab pages,
// because a report without a window has a null handle and TabPage's callers skip it.
bool MakeReport(CMyReportCtrl& report, const CRect& rect, CWnd* parent, UINT id, const char16_t* columns) {
  return GfxInitReportCtrl2(&report, rect, parent, id, 0, 0, 0, 0, 1, 0, 0, -1, -1, 0, columns, 80, u';', 1, 0, 0) ==
             1 &&
         report.GetSafeHwnd();
}

}  // namespace

// Returns the area inside a tab where a page goes, in view coordinates, because the pages are
// children of the view and not of the tab. The control itself reports the area relative to its own
// corner.
CRect CMurvaneDlg::TabPageRect(CXTPTabControl& tab) const {
  // Without a window the result is an empty rectangle at the origin.
  if (!tab.GetSafeHwnd()) return CRect();
  const CRect outer = ChildRect(m_hWnd, tab.GetSafeHwnd());
  CRect page = tab.GetPageRect();
  // For a tab at (0, 301) whose page area starts at (2, 24), the page lands at (2, 325).
  page.OffsetRect(outer.left, outer.top);
  return page;
}

// Builds the tabs, the reports and the headers in that order, then lays everything out and shows
// the current pages. The tabs come first because the reports are created from their page areas,
// and the headers must be in before the final layout.
void CMurvaneDlg::CreateTabsAndReports() {
  // A repeated call does nothing once the upper tab exists, so reports and headers are not created
  // twice.
  if (m_tabUpper.GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // The group box of the number controls decides both tabs.
  CRect group(client.right, 0, client.right, client.bottom / 2);
  // Without a group box the fallback applies: in a client area of 800 x 600 the group counts as an
  // empty strip at x = 800 down to y = 300, so the upper tab gets the whole top half and the lower
  // tab starts at 301.
  if (HWND g = ::GetDlgItem(m_hWnd, IDC_LOTTO_GROUP)) group = ChildRect(m_hWnd, g);
  // The upper tab fills the space left of the group, from the view's top to the group's bottom.
  // The limits keep both sizes from going negative.
  const CRect upper(0, 0, std::max<int>(group.left, 0), std::max<int>(group.bottom, 0));
  // Starts one pixel below the group. If the client area ends above that, say at 200 with the
  // group's bottom at 300, the bottom is raised to 301 and the height is 0 instead of negative.
  const CRect lower(0, group.bottom + 1, client.right, std::max<int>(client.bottom, group.bottom + 1));
  m_tabUpper.Create(WS_CHILD | WS_VISIBLE, upper, this, IDC_LOTTO_UPPER_TAB);
  m_tabLower.Create(WS_CHILD | WS_VISIBLE, lower, this, IDC_LOTTO_LOWER_TAB);

  // The pages are the view's own children over the tabs' page areas, so that
  // their notifications come to the view and their ids stay the view's.
  const CRect upperPage = TabPageRect(m_tabUpper);
  // Both areas are measured before the tabs have headers, so they serve only as starting sizes.
  // LayoutControls below measures them again.
  const CRect lowerPage = TabPageRect(m_tabLower);
  // These two reports share one area and would cover each other; ShowTabPages decides which of
  // them is seen.
  MakeReport(m_reportDraws, upperPage, this, IDC_LOTTO_PAST_DRAWS, kPastDrawColumns);
  MakeReport(m_reportExcluded, upperPage, this, IDC_LOTTO_EXCLUDED, kExcludedColumns);
  MakeReport(m_reportDetected, lowerPage, this, IDC_LOTTO_EXCLUDED, kDetectedColumns);
  MakeReport(m_reportBets, lowerPage, this, IDC_LOTTO_BET_LIST, kBetListColumns);
  // The number counts lie over the candidate list, which is hidden.
  if (HWND list = ::GetDlgItem(m_hWnd, IDC_LOTTO_NUM_LIST)) {
    // In view coordinates, so that the report can take exactly the place of the list.
    const CRect r = ChildRect(m_hWnd, list);
    ::ShowWindow(list, SW_HIDE);
    if (MakeReport(m_reportNums, r, this, IDC_LOTTO_NUM_REPORT, kNumCountColumns)) {
      // SW_SHOWNA shows the window without activating it, so the focus stays where it was.
      m_reportNums.ShowWindow(SW_SHOWNA);
      // Filled only when the report was created, since the rows need its window.
      FillNumberList();
    }
  }

  // The positions given here must match the cases in TabPage for the lower tab: 0 the bet list, 1
  // the web page, 2 the detected numbers. Reordering one side alone would show the wrong page
  // under a header.
  if (m_tabLower.GetSafeHwnd()) {
    m_tabLower.InsertItem(0, u"배팅 목록");
    m_tabLower.InsertItem(1, u"웹 화면");
    m_tabLower.InsertItem(2, u"검출된 번호");
  }
  // Same agreement with TabPage for the upper tab: 0 the games text, 1 the past draws, 2 the
  // excluded games.
  if (m_tabUpper.GetSafeHwnd()) {
    m_tabUpper.InsertItem(0, u"새 번호");
    m_tabUpper.InsertItem(1, u"당첨 번호");
    m_tabUpper.InsertItem(2, u"제외");
  }
  // Called directly, because a size message that came before the tabs existed was ignored by
  // LayoutControls.
  LayoutControls(client.Width(), client.Height());
  // Has to follow the layout, so that pages appear at their final size and the hidden ones are put
  // away.
  ShowTabPages();
}

// The single place that ties a header's position to a window. LayoutTabPages and ShowTabPages both
// ask it, so a new page needs a case here and a higher loop limit in those two. Any tab id other
// than the upper one is taken as the lower tab. A null result means there is no such page or its
// window does not exist yet, and callers skip it.
HWND CMurvaneDlg::TabPage(int tab, int index) const {
  if (tab == IDC_LOTTO_UPPER_TAB) {
    switch (index) {
      // This page is a control of the form itself, whereas the reports are created in
      // CreateTabsAndReports.
      case 0: return m_editGames.GetSafeHwnd();
      case 1: return m_reportDraws.GetSafeHwnd();
      case 2: return m_reportExcluded.GetSafeHwnd();
      default: return nullptr;
    }
  }
  switch (index) {
    case 0: return m_reportBets.GetSafeHwnd();
    // Null until EnsureWebView has created the browser, which happens when its page is first
    // shown.
    case 1: return m_webView.GetSafeHwnd();
    case 2: return m_reportDetected.GetSafeHwnd();
    default: return nullptr;
  }
}

// Fits every existing page to its tab, hidden ones too, so changing the page needs no new layout.
// It neither shows nor hides anything.
void CMurvaneDlg::LayoutTabPages() {
  for (CXTPTabControl* tab : {&m_tabUpper, &m_tabLower}) {
    if (!tab->GetSafeHwnd()) continue;
    // Read anew on each call, because the area changes with the tab's size.
    const CRect page = TabPageRect(*tab);
    // Three pages per tab, the indices 0 to 2 that TabPage knows.
    for (int i = 0; i < 3; ++i)
      if (HWND w = TabPage(tab == &m_tabUpper ? IDC_LOTTO_UPPER_TAB : IDC_LOTTO_LOWER_TAB, i))
        ::MoveWindow(w, page.left, page.top, page.Width(), page.Height(), TRUE);
  }
}

// Brings the windows in line with the selected headers: the current page of each tab is shown and
// raised, the others are hidden. It can be called at any time, for it reads the selection from the
// tabs and keeps no state.
void CMurvaneDlg::ShowTabPages() {
  for (CXTPTabControl* tab : {&m_tabUpper, &m_tabLower}) {
    if (!tab->GetSafeHwnd()) continue;
    const int id = tab == &m_tabUpper ? IDC_LOTTO_UPPER_TAB : IDC_LOTTO_LOWER_TAB;
    // A selection outside 0 to 2 matches no page, so all pages of that tab are hidden.
    const int cur = tab->GetCurSel();
    // The browser is created at the last moment, and before the loop, so that TabPage(id, 1)
    // already finds it. If that fails, the handle stays null and the tab simply shows no page.
    if (id == IDC_LOTTO_LOWER_TAB && cur == 1) EnsureWebView();
    for (int i = 0; i < 3; ++i) {
      HWND w = TabPage(id, i);
      if (!w) continue;
      // Page and tab are siblings under the view, so the page has to be raised above the tab or
      // the tab could paint over it. Showing it does not move the activation.
      if (i == cur) {
        ::ShowWindow(w, SW_SHOWNA);
        ::BringWindowToTop(w);
      } else {
        ::ShowWindow(w, SW_HIDE);
      }
    }
  }
  // Must come last: the pages were just raised above their siblings, and the row of controls over
  // the lower tab has to end up on top.
  BringRowToTop();
}

// Creates the browser on first use and returns whether it exists. Repeated calls are cheap once it
// is there; after a failure the next showing of the page tries again.
bool CMurvaneDlg::EnsureWebView() {
  if (m_webView.GetSafeHwnd()) return true;
  // The browser takes its place from the lower tab, so without that tab there is nowhere to put
  // it.
  if (!m_tabLower.GetSafeHwnd()) return false;
  const CRect page = TabPageRect(m_tabLower);
  // Created without WS_VISIBLE; ShowTabPages shows it right afterwards if its page is current.
  if (!m_webView.Create(nullptr, nullptr, WS_CHILD, page, this, IDC_LOTTO_WEB)) return false;
  // Keeps the browser from opening dialogs, such as script errors. Set before Navigate so that it
  // holds for the first page as well.
  m_webView.SetSilent(TRUE);
  // The address is read only here, at creation. A later change of m_szLogListUrl does not by
  // itself load another page.
  m_webView.Navigate(m_szLogListUrl.empty() ? u"about:blank" : m_szLogListUrl.c_str());
  return true;
}

// Size messages can arrive while the form is still being created. LayoutControls returns at once
// until the lower tab exists, so no check is needed here.
void CMurvaneDlg::OnSize(UINT type, int cx, int cy) {
  CDbBaseFormView::OnSize(type, cx, cy);
  LayoutControls(cx, cy);
}

// Places everything that depends on the view's size. cx and cy are the client size in pixels. The
// steps build on each other: the lower tab gets its size first, then the row and the toolbar are
// placed from the tabs, and the pages are fitted to the new tab areas.
void CMurvaneDlg::LayoutControls(int cx, int cy) {
  if (!m_hWnd || !m_tabLower.GetSafeHwnd()) return;
  // The lower tab keeps its top-left corner and takes the rest of the view.
  const CRect tab = ChildRect(m_hWnd, m_tabLower.GetSafeHwnd());
  // With the tab at y = 301 and a view only 250 pixels high the height would be -51; the limit
  // makes it 0.
  m_tabLower.MoveWindow(tab.left, tab.top, std::max(cx - tab.left, 0), std::max(cy - tab.top, 0), TRUE);
  // The row is tied to the tab's left edge and not to the view's width, so in a narrow view its
  // right end is cut off and nothing wraps.
  int x = tab.left + kRowOffset;
  for (const RowItem& item : kLowerTabRow) {
    if (HWND w = ::GetDlgItem(m_hWnd, item.id))
      ::MoveWindow(w, x, tab.top, item.width, item.id == IDC_LOTTO_RESULT_COMBO ? kResultDropHeight : kRowHeight, TRUE);
    // Advances even when the control was not found, so the remaining ones keep their places.
    x += item.width + kRowGap;
  }
  // The toolbar sits in the strip above the group box, right of the upper tab.
  if (m_wndToolBar.GetSafeHwnd() && m_tabUpper.GetSafeHwnd()) {
    // CreateTabsAndReports made the upper tab as wide as the space left of the group, so its right
    // edge is where the strip above the group begins.
    const CRect upper = ChildRect(m_hWnd, m_tabUpper.GetSafeHwnd());
    // Only its width and height are used; the toolbar keeps the size it has.
    const CRect bar = ChildRect(m_hWnd, m_wndToolBar.GetSafeHwnd());
    m_wndToolBar.MoveWindow(upper.right, 0, bar.Width(), bar.Height(), TRUE);
    m_wndToolBar.BringWindowToTop();
  }
  // After the lower tab's MoveWindow, because the page areas are read from the tabs' current
  // sizes.
  LayoutTabPages();
  // The row overlaps the lower tab and its pages as a sibling, so it is raised once they are in
  // place.
  BringRowToTop();
}

}  // namespace murvane
