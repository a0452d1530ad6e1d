// The registration dialog's resources: dialog template 125 (every control at
// the origin; ResizeCtrls places them) and the icons of its buttons. The tab
// control, the two reports, the loading picture and the two file pickers are
// created by the dialog.
#include <iterator>
#include <vector>

#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/loadimage.h"
#include "plugin_add_dlg.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

namespace {

constexpr DWORD kCombo = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kEdit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kLabel = WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP;
constexpr DWORD kButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kProgress = WS_CHILD | WS_VISIBLE;

const DialogItemTemplate kItems[] = {
    {WC_COMBOBOX, u"", IDC_ADD_APP_KIND, 0, 0, 70, 100, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_ADD_PROJECT, 0, 0, 70, 100, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_ADD_WORD_FILTER, 0, 0, 70, 100, kCombo, 0},
    {WC_COMBOBOX, u"", IDC_ADD_LANGUAGE, 0, 0, 35, 100, kCombo, 0},
    {WC_BUTTON, u"Developer", IDC_ADD_CHK_DEVELOPER, 0, 0, 40, 10, kCheck, 0},
    {WC_EDIT, u"", IDC_ADD_SEARCH, 0, 0, 70, 12, kEdit, 0},
    {WC_BUTTON, u"Refresh", IDC_ADD_BTN_REFRESH, 0, 0, 35, 14, kButton, 0},
    {WC_BUTTON, u"Download", IDC_ADD_BTN_DOWNLOAD, 0, 0, 35, 14, kButton, 0},
    {WC_BUTTON, u"Save", IDC_ADD_BTN_SAVE, 0, 0, 35, 14, kButton, 0},
    {WC_BUTTON, u"서버에 저장", IDC_ADD_BTN_UPLOAD, 0, 0, 35, 14, kButton, 0},
    {WC_BUTTON, u"Delete", IDC_ADD_BTN_DELETE, 0, 0, 35, 14, kButton, 0},
    {WC_BUTTON, u"PDF...", IDC_ADD_BTN_PDF, 0, 0, 35, 14, kButton, 0},
    {WC_COMBOBOX, u"", IDC_ADD_PKG_TYPE, 0, 0, 70, 100, kCombo, 0},
    {WC_BUTTON, u"패키지명/버전 Sync", IDC_ADD_CHK_PKG_SYNC, 0, 0, 70, 10, kCheck, 0},
    {WC_STATIC, u"ID:", IDC_ADD_LBL_ID, 0, 0, 10, 10, kLabel, 0},
    {WC_EDIT, u"", IDC_ADD_PKG_CODE, 0, 0, 55, 12, kEdit, 0},
    {WC_STATIC, u"Ver:", IDC_ADD_LBL_VER, 0, 0, 12, 10, kLabel, 0},
    {WC_EDIT, u"", IDC_ADD_PKG_VERSION, 0, 0, 18, 10, kEdit | ES_NUMBER, 0},
    {WC_BUTTON, u"+", IDC_ADD_BTN_VERSION_UP, 0, 0, 5, 5, kButton, 0},
    {WC_BUTTON, u"-", IDC_ADD_BTN_VERSION_DOWN, 0, 0, 5, 5, kButton, 0},
    {WC_BUTTON, u"베타릴리즈", IDC_ADD_CHK_BETA, 0, 0, 40, 10, kCheck, 0},
    {WC_STATIC, u"최저:", IDC_ADD_LBL_MIN, 0, 0, 12, 10, kLabel, 0},
    {WC_EDIT, u"", IDC_ADD_MIN_VERSION, 0, 0, 18, 10, kEdit | ES_NUMBER, 0},
    {WC_BUTTON, u"DB포함", IDC_ADD_CHK_STORAGE_DB, 0, 0, 40, 10, kCheck, 0},
    {WC_BUTTON, u"선택파일만 릴리즈", IDC_ADD_CHK_SELECTED_ONLY, 0, 0, 70, 10, kCheck, 0},
    {WC_BUTTON, u"자동로그인 해제(*)", IDC_ADD_CHK_AUTO_LOGIN_RESET, 0, 0, 70, 10, kCheck, 0},
    {WC_STATIC, u"ZIP:", IDC_ADD_LBL_ZIP, 0, 0, 12, 10, kLabel, 0},
    {WC_STATIC, u"IMG:", IDC_ADD_LBL_IMG, 0, 0, 12, 10, kLabel, 0},
    {WC_EDIT, u"", IDC_ADD_RELEASE_NOTES, 0, 0, 70, 35,
     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 0},
    {PROGRESS_CLASS, u"", IDC_ADD_PROGRESS_STEP, 0, 0, 70, 4, kProgress, 0},
    {PROGRESS_CLASS, u"", IDC_ADD_PROGRESS_ALL, 0, 0, 70, 4, kProgress, 0},
    {WC_STATIC, u"--:--", IDC_ADD_STATUS, 0, 0, 70, 28, WS_CHILD | WS_VISIBLE | SS_LEFT, 0},
    {WC_BUTTON, u"DLL\nUpload", IDC_ADD_BTN_FILE_UPLOAD, 0, 0, 35, 18, kButton | BS_MULTILINE, 0},
    {WC_BUTTON, u"전체 업로드", IDC_ADD_BTN_FILE_UPLOAD_ALL, 0, 0, 35, 18, kButton, 0},
    {WC_BUTTON, u"Req. Build", IDC_ADD_BTN_REQ_BUILD, 0, 0, 70, 14, kButton, 0},
    {WC_BUTTON, u"Add Child", IDC_ADD_BTN_ADD_CHILD, 0, 0, 35, 14, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"Close", IDC_ADD_BTN_CLOSE, 0, 0, 35, 14, WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, 0},
};

const DialogTemplate kTemplate = {
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | DS_SETFONT,
    0,
    0,
    0,
    635,
    306,
    u"Add Plugin DLL",
    u"Arial",
    10,
    kItems,
    static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_PLUGIN_ADD_DLG), &kTemplate,
                                                       sizeof kTemplate);

// The buttons' icons: 16 x 16, one colour each. Ids the column-definition
// dialog registers too (147, 148, 164, 173, 184) resolve to the first module
// that has them; 154 is this dialog's own.
std::vector<BYTE> Icon(COLORREF colour) { return platform::ui::MakeSolidIconFile(colour, 16); }
const std::vector<BYTE> kIconUploadFile = Icon(RGB(0xB0, 0x5C, 0x2B));  // 154
const platform::ResourceRegistration kIconResource154(RT_GROUP_ICON, MAKEINTRESOURCE(154), kIconUploadFile.data(),
                                                      static_cast<DWORD>(kIconUploadFile.size()));

}  // namespace
