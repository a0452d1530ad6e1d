// The SMS window's frame: template, toolbar and menu, the tab controls and
// their lists, scenes and layout, login state, settings, host messages,
// command routing and keyboard handling.
#include "sms_dlg.h"

#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "report_list_scaffold.h"
#include "report_setup.h"
#include "sealed_text.h"
#include "str_number.h"
#include "str_split_lists.h"
#include "str_webapi.h"
#include "toolbar_helpers.h"
#include "window_helpers.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;
using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

IMPLEMENT_DYNCREATE(CSMSDlg, CObject)

namespace {

// The SMS web site when no "SMS-WebHost" is set: the host of the fixed
// scripts (https and the maker's host unless the host program set another).
CString DefaultSmsWebHost() {
  TCHAR host[512] = {0};
  GfxGetReportListScriptHost(host, static_cast<int>(std::size(host)));
  return CString(host);
}

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"문자 내용 및 수신자 목록", IDC_SMS_MSG_GROUP_BOX, 2, 22, 150, 297, kChild | BS_GROUPBOX, 0},
    {WC_COMBOBOX, u"", IDC_SMS_MSG_TEMPLATE_COMBO, 6, 32, 70, 80, kChild | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
     0},
    {WC_EDIT, u"**MMS TITLE**", IDC_SMS_MMS_TITLE_EDIT, 78, 32, 70, 12, kChild | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
     0},
    {WC_EDIT, u"", IDC_SMS_MSG_EDIT, 6, 46, 142, 84,
     kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL, 0},
    {WC_STATIC, u"※90자(한글45자)씩 자동분할(최대320)", IDC_SMS_MSG_RULE_LABEL, 6, 132, 142, 10, kChild | SS_LEFT, 0},
    {WC_STATIC, u"0/0", IDC_SMS_MSG_LENGTH_LABEL, 6, 144, 60, 10, kChild | SS_LEFT, 0},
    {WC_STATIC, u"----", IDC_SMS_CREDIT_LABEL, 68, 144, 80, 10, kChild | SS_RIGHT, 0},
    {PROGRESS_CLASS, u"", IDC_SMS_SEND_PROGRESS, 6, 270, 142, 6, kChild, 0},
    {WC_BUTTON, u"<", IDC_SMS_RECIPIENT_ADD_BUTTON, 154, 120, 14, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"<<", IDC_SMS_RECIPIENT_GROUP_ADD_BUTTON, 154, 138, 14, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"미리보기", IDC_SMS_PREVIEW_BUTTON, 60, 280, 50, 28, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {WC_BUTTON, u"송신", IDC_SMS_SEND_BUTTON, 6, 280, 50, 28, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  395,
                                  321,
                                  u"BX-SMS",
                                  u"굴림",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_SMS_DLG), &kTemplate,
                                                       sizeof kTemplate);

// Charge, login, open, save addresses, print, refresh, delete | 375 | group, keyword, search.
const WORD kToolbar[] = {1,
                         32,
                         32,
                         13,
                         ID_SMS_FILL,
                         ID_SMS_LOGIN,
                         ID_SMS_FILE_OPEN,
                         ID_SMS_ADDRESS_SAVE,
                         ID_SMS_FILE_PRINT,
                         ID_SMS_ADDRESS_REFRESH,
                         ID_SMS_ADDRESS_DELETE,
                         0,
                         ID_SMS_TOOL_375,
                         0,
                         IDC_SMS_GROUP_COMBO,
                         IDC_SMS_KEYWORD_EDIT,
                         ID_SMS_SEARCH};
static_assert(std::size(kToolbar) == 4 + 13);
const platform::ResourceRegistration kToolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_SMS_TOOLBAR), kToolbar,
                                                      sizeof kToolbar);

// The toolbar's pictures: one 32 x 32 cell per resource entry (separators
// included), drawn here as a 24-bit bottom-up BMP with magenta as the
// transparent key.
constexpr int kIcon = 32;
constexpr int kIconCells = 13;
struct Rgb {
  BYTE r, g, b;
};
constexpr Rgb kKey{255, 0, 255};

bool InCircle(int x, int y, int cx, int cy, int r) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; }
bool InRing(int x, int y, int cx, int cy, int r1, int r2) { return InCircle(x, y, cx, cy, r2) && !InCircle(x, y, cx, cy, r1); }
bool InBox(int x, int y, int l, int t, int r, int b) { return x >= l && x < r && y >= t && y < b; }
bool OnLine(int x, int y, int x0, int y0, int x1, int y1, int w) {
  // distance from the segment, squared, against the half width
  const int dx = x1 - x0, dy = y1 - y0;
  const int len2 = dx * dx + dy * dy;
  int t = len2 ? ((x - x0) * dx + (y - y0) * dy) * 1000 / len2 : 0;
  t = t < 0 ? 0 : t > 1000 ? 1000 : t;
  const int px = x0 * 1000 + t * dx, py = y0 * 1000 + t * dy;
  const long long ex = x * 1000LL - px, ey = y * 1000LL - py;
  return ex * ex + ey * ey <= static_cast<long long>(w) * w * 250000LL;
}

Rgb IconPixel(int cell, int x, int y) {
  switch (cell) {
    case 0:  // charge: a gold coin with a plus
      if (InBox(x, y, 14, 9, 18, 23) || InBox(x, y, 9, 14, 23, 18)) return {255, 255, 255};
      if (InCircle(x, y, 16, 16, 12)) return InCircle(x, y, 16, 16, 10) ? Rgb{240, 190, 40} : Rgb{170, 120, 10};
      return kKey;
    case 1:  // login: a key
      if (InRing(x, y, 10, 16, 3, 7)) return {200, 150, 30};
      if (InBox(x, y, 16, 14, 29, 18) || InBox(x, y, 24, 18, 27, 23) || InBox(x, y, 19, 18, 22, 21))
        return {200, 150, 30};
      return kKey;
    case 2:  // open: a folder
      if (InBox(x, y, 4, 7, 14, 11)) return {220, 170, 50};
      if (InBox(x, y, 4, 10, 28, 26)) return InBox(x, y, 5, 11, 27, 25) ? Rgb{250, 205, 80} : Rgb{170, 120, 20};
      return kKey;
    case 3:  // save addresses: a disk
      if (InBox(x, y, 10, 5, 22, 13)) return {230, 230, 230};
      if (InBox(x, y, 9, 18, 23, 27)) return {255, 255, 255};
      if (InBox(x, y, 5, 4, 27, 28)) return {40, 80, 170};
      return kKey;
    case 4:  // print: a printer with its paper
      if (InBox(x, y, 9, 4, 23, 13) || InBox(x, y, 10, 20, 22, 29)) return {255, 255, 255};
      if (InBox(x, y, 4, 12, 28, 23)) return InBox(x, y, 22, 14, 25, 16) ? Rgb{60, 200, 60} : Rgb{110, 110, 120};
      return kKey;
    case 5:  // refresh: a ring with an arrow head
      if (InRing(x, y, 16, 16, 7, 11) && !(x > 16 && y < 16)) return {40, 150, 60};
      if (y >= 3 && y <= 12 && x >= 16 && x - 16 <= (y - 3) && x <= 26) return {40, 150, 60};
      return kKey;
    case 6:  // delete: a red cross
      if (OnLine(x, y, 7, 7, 25, 25, 3) || OnLine(x, y, 25, 7, 7, 25, 3)) return {210, 40, 40};
      return kKey;
    case 8:  // a message: an envelope
      if (InBox(x, y, 4, 8, 28, 24)) {
        if (OnLine(x, y, 4, 8, 16, 18, 1) || OnLine(x, y, 28, 8, 16, 18, 1)) return {90, 90, 140};
        return InBox(x, y, 5, 9, 27, 23) ? Rgb{250, 250, 255} : Rgb{90, 90, 140};
      }
      return kKey;
    case 10:  // group: two heads
      if (InCircle(x, y, 11, 11, 4) || InCircle(x, y, 21, 11, 4)) return {70, 120, 200};
      if ((InCircle(x, y, 11, 25, 7) || InCircle(x, y, 21, 25, 7)) && y >= 19 && y < 29) return {70, 120, 200};
      return kKey;
    case 11:  // keyword: a pencil
      if (OnLine(x, y, 8, 24, 24, 8, 3)) return {230, 170, 40};
      if (OnLine(x, y, 5, 27, 8, 24, 2)) return {60, 60, 60};
      return kKey;
    case 12:  // search: a magnifier
      if (InRing(x, y, 13, 13, 6, 9)) return {60, 60, 70};
      if (InCircle(x, y, 13, 13, 6)) return {200, 225, 250};
      if (OnLine(x, y, 20, 20, 27, 27, 2)) return {60, 60, 70};
      return kKey;
    default:  // separators
      return kKey;
  }
}

std::vector<BYTE> MakeToolbarStrip() {
  const int width = kIcon * kIconCells, height = kIcon;
  const int rowBytes = (width * 3 + 3) & ~3;
  const int dataOffset = 14 + 40;
  std::vector<BYTE> b(static_cast<size_t>(dataOffset + rowBytes * height), 0);
  auto put16 = [&](size_t at, uint16_t v) { b[at] = BYTE(v), b[at + 1] = BYTE(v >> 8); };
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = BYTE(v >> (8 * i));
  };
  b[0] = 'B', b[1] = 'M';
  put32(2, static_cast<uint32_t>(b.size()));
  put32(10, dataOffset);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  put16(26, 1);
  put16(28, 24);
  put32(34, static_cast<uint32_t>(rowBytes * height));
  for (int y = 0; y < height; ++y) {
    BYTE* row = &b[static_cast<size_t>(dataOffset + (height - 1 - y) * rowBytes)];
    for (int x = 0; x < width; ++x) {
      const Rgb c = IconPixel(x / kIcon, x % kIcon, y);
      row[x * 3] = c.b, row[x * 3 + 1] = c.g, row[x * 3 + 2] = c.r;
    }
  }
  return b;
}

const std::vector<BYTE> kToolbarStrip = MakeToolbarStrip();
const platform::ResourceRegistration kToolbarStripResource(RT_BITMAP, MAKEINTRESOURCE(IDR_SMS_TOOLBAR),
                                                           kToolbarStrip.data(),
                                                           static_cast<DWORD>(kToolbarStrip.size()));

// Submenu 0: the column headers; 1 to 4: the personal, shared, result and
// recipient lists (the scaffold's menu positions follow the list order).
const MenuItemTemplate kPopupItems[] = {
    {MF_POPUP, 0, u"Column"},
    {MF_STRING, 592, u"Hide Column"},
    {MF_STRING, 679, u"Show all hidden columns"},
    {MF_STRING, 309, u"Copy column's caption"},
    {MF_STRING | MF_END, 311, u"Copy all column's caption(with width)"},
    {MF_POPUP, 0, u"개인 주소록"},
    {MF_STRING, ID_SMS_ITEM_ADD, u"새 주소"},
    {MF_STRING, IDC_SMS_RECIPIENT_ADD_BUTTON, u"수신자로 추가"},
    {MF_STRING, ID_SMS_ADDRESS_COPY, u"복사"},
    {MF_STRING, ID_SMS_ADDRESS_PASTE, u"붙여넣기"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SMS_GROUP_ADD, u"그룹 추가"},
    {MF_STRING, ID_SMS_GROUP_DELETE, u"그룹 삭제"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SMS_FILE_SAVE, u"저장"},
    {MF_STRING | MF_END, ID_SMS_FILE_DELETE, u"삭제"},
    {MF_POPUP, 0, u"공용 주소록"},
    {MF_STRING, IDC_SMS_RECIPIENT_ADD_BUTTON, u"수신자로 추가"},
    {MF_STRING | MF_END, ID_SMS_ADDRESS_COPY, u"복사"},
    {MF_POPUP, 0, u"송신 결과"},
    {MF_STRING, ID_SMS_ADDRESS_COPY, u"복사"},
    {MF_STRING | MF_END, ID_SMS_FILE_REFRESH, u"새로 고침"},
    {MF_POPUP | MF_END, 0, u"수신 번호"},
    {MF_STRING, ID_SMS_ADDRESS_PASTE, u"붙여넣기"},
    {MF_STRING | MF_END, ID_SMS_FILE_DELETE, u"삭제"},
};
const MenuTemplate kPopupMenu = {kPopupItems, static_cast<UINT>(std::size(kPopupItems))};
const platform::ResourceRegistration kPopupMenuResource(RT_MENU, MAKEINTRESOURCE(IDR_SMS_POPUP_MENU), &kPopupMenu,
                                                        sizeof kPopupMenu);

struct Routes {
  std::map<std::pair<UINT, UINT>, sms_command_handler_t> commands;  // (id, code)
  std::map<UINT, sms_update_handler_t> updates;
  std::map<std::pair<UINT, int>, sms_notify_handler_t> notifies;
};
Routes& TheRoutes() {
  static Routes routes;
  return routes;
}

// The record is packed: its UTF-16 texts are read through copies.
bool HasLoginId(const login_info_s* login) { return login && !LOGIN_INFO_GET_W(*login, login_id).empty(); }

bool IsSmsListId(UINT id) {
  return id == IDC_SMS_USER_BUDDY_RPT || id == IDC_SMS_SHARED_BUDDY_RPT || id == IDC_SMS_RESULT_RPT ||
         id == IDC_SMS_RECIPIENTS_RPT;
}

}  // namespace

CSMSDlg::CommandRoute::CommandRoute(UINT id, sms_command_handler_t handler, UINT code) {
  TheRoutes().commands[{id, code}] = handler;
}
CSMSDlg::UpdateRoute::UpdateRoute(UINT id, sms_update_handler_t handler) { TheRoutes().updates[id] = handler; }
CSMSDlg::NotifyRoute::NotifyRoute(UINT id, int code, sms_notify_handler_t handler) {
  TheRoutes().notifies[{id, code}] = handler;
}
CSMSDlg::PartHooks& CSMSDlg::Hooks() {
  static PartHooks hooks;
  return hooks;
}

LRESULT CSMSTabCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && lParam && m_hWnd) {
    const NMHDR* hdr = reinterpret_cast<const NMHDR*>(lParam);
    if (hdr->hwndFrom != m_hWnd && IsSmsListId(static_cast<UINT>(hdr->idFrom))) {
      if (HWND parent = ::GetParent(m_hWnd)) return ::SendMessage(parent, message, wParam, lParam);
    }
  }
  return CXTPTabControl::WindowProc(message, wParam, lParam);
}

CSMSDlg::CSMSDlg(CWnd*, const TCHAR* exeFolder, app_run_setting_s* settings, login_info_s* login)
    : CXTPResizeDialog(IDD_SMS_DLG, nullptr), CReportListScaffold(ReportListForm::kFormPost) {
  if (exeFolder) GfxSetExeFolder(exeFolder);
  m_pRunSetting = settings;
  CReportListScaffold::m_pAppRunSetting = settings;
  CVexaBase::m_pLoginInfo = login;
  CReportListScaffold::m_pLoginInfo = login;
  m_pGroupList = new group_info_map_t;
  m_pUserList = new user_info_map_t;
  std::memset(&m_tmStart, 0, sizeof m_tmStart);
  std::memset(&m_tmEnd, 0, sizeof m_tmEnd);
  m_nCurSceneMode = 0;
  InitVars();
  if (Hooks().describeLists) (this->*Hooks().describeLists)();
}

CSMSDlg::~CSMSDlg() {
  CSMSDlg::DestroyWindow();
  if (m_pGroupList) {
    GfxGroupListClear(m_pGroupList);
    delete m_pGroupList;
    m_pGroupList = nullptr;
  }
  if (m_pUserList) {
    GfxUserListClear(m_pUserList);
    delete m_pUserList;
    m_pUserList = nullptr;
  }
  m_pSmsUserTree.reset();
  m_pSmsNameTree.reset();
  if (m_hBkBrush) {
    ::DeleteObject(m_hBkBrush);
    m_hBkBrush = nullptr;
  }
}

void CSMSDlg::InitVars() {
  m_pStatusContext = m_pMainCallbackContext = m_pSearchContext = m_pKeywordContext = nullptr;
  m_pfnStatus = nullptr;
  m_pMainCallbacks = nullptr;
  m_pfnSearchAddressBook = nullptr;
  m_pfnKeywordCheck = nullptr;
  m_nSplitterWidth = 100;
  m_nSplitterLeft = m_nSplitterTop = m_nSplitterRight = m_nSplitterBottom = 0;
  m_bSkipWiredNumbers = TRUE;
  m_chSeparator = u',';
  m_bAutoLogin = FALSE;
  m_nNextGroupIdx = 0;
  m_pKeywordEdit = nullptr;
  m_pGroupCombo = m_pCombo557 = m_pCombo586 = m_pCombo715 = m_pPageCombo = nullptr;
  m_strSmsWebHost = DefaultSmsWebHost();
  m_strChargePage = SMS_CHARGE_PAGE;
  // the sending state
  m_strSendMsg.Empty();
  m_nMsgLength = m_nRecipientCount = m_nSentCount = m_nBatchIdx = 0;
  m_nSequence = 1;
  m_nSessionNum = 0;
  std::memset(m_szSessionKey, 0, sizeof m_szSessionKey);
  std::memset(m_szBizKey, 0, sizeof m_szBizKey);
  m_bLongMsg = FALSE;
  m_bSendRunning = false;
}

BOOL CSMSDlg::Create(CWnd* parent) {
  if (m_hWnd) return FALSE;
  return CXTPResizeDialog::Create(IDD_SMS_DLG, parent);
}

BOOL CSMSDlg::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  SaveSettings();
  if (m_pGroupList) GfxGroupListClear(m_pGroupList);
  if (m_pUserList) GfxUserListClear(m_pUserList);
  m_pSmsUserTree.reset();
  m_pSmsNameTree.reset();
  m_pKeywordEdit = nullptr;
  m_pGroupCombo = m_pCombo557 = m_pCombo586 = m_pCombo715 = m_pPageCombo = nullptr;
  return CXTPResizeDialog::DestroyWindow();
}

// ---- host setters

int CSMSDlg::SetUserInfo(login_info_s* login) {
  if (!login) return 1;
  CVexaBase::m_pLoginInfo = login;
  CReportListScaffold::m_pLoginInfo = login;
  if (m_labelCredit.GetSafeHwnd()) {
    int32_t cash = 0;
    std::memcpy(&cash, login->reserved_3249, sizeof cash);
    CString text;
    text.Format(u"%d", cash);
    m_labelCredit.SetWindowText(text);
  }
  return 1;
}

void CSMSDlg::SetAppRunSettingInfo(app_run_setting_s* settings) {
  m_pRunSetting = settings;
  CReportListScaffold::m_pAppRunSetting = settings;
}

int CSMSDlg::SetMainCallbackFuncPtrs(void* context, vexa_callbacks_s* callbacks) {
  m_pMainCallbackContext = context;
  m_pMainCallbacks = callbacks;
  return 1;
}

int CSMSDlg::SetStatusCallback(void* context, callbackdef_sms_status callback) {
  m_pStatusContext = context;
  m_pfnStatus = callback;
  return 1;
}

int CSMSDlg::SetAddressBookSearchCallback(void* context, callbackdef_sms_search_address_book callback) {
  m_pSearchContext = context;
  m_pfnSearchAddressBook = callback;
  return 1;
}

void CSMSDlg::SetKeywordCheckCallback(void* context, callbackdef_sms_keyword_check callback) {
  m_pKeywordContext = context;
  m_pfnKeywordCheck = callback;
}

CString CSMSDlg::LookupText(const TCHAR* key, const TCHAR* english, const TCHAR* korean) {
  TCHAR buffer[200] = {};
  if (m_pfnKeywordCheck && key) {
    long length = 0;
    m_pfnKeywordCheck(m_pKeywordContext, key, english, korean, nullptr, 0, 0, buffer, &length);
    buffer[std::size(buffer) - 1] = 0;
    if (buffer[0]) return buffer;
  }
  return english ? CString(english) : CString();
}

// ---- login state

int CSMSDlg::IsLogined() const {
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  return login && login->user_idx > 0 ? 1 : 0;
}

int CSMSDlg::IsEnabledCommand(UINT id) const {
  if (id != IDC_SMS_PREVIEW_BUTTON && id != IDC_SMS_SEND_BUTTON && id != ID_SMS_LOGIN) return 0;
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  return HasLoginId(login) ? 1 : 0;
}

void CSMSDlg::FillNumberedRecipients(const TCHAR* name, const TCHAR* tel) {
  CMyReportCtrl& list = m_wndRecipientsRpt;
  if (!list.GetSafeHwnd()) return;
  list.ResetContent(FALSE);
  m_pAddedRecipientsRptCtlRec = nullptr;
  const ReportListDesc* desc = FindReportList(IDC_SMS_RECIPIENTS_RPT);
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  const int company = login ? static_cast<int>(login->com_idx) : 0;
  if (desc && desc->make) {
    for (int i = 1; i <= SMS_RECIPIENT_ROWS; ++i) {
      TiXmlElement item("item");
      item.SetAttribute("recv-num", i);
      item.SetAttribute("is-group", company);
      item.SetAttribute("uidx", 0);
      if (i == 1) {
        item.SetAttribute("user-name", platform::WideToUtf8(name ? name : u"").c_str());
        item.SetAttribute("recv-tel", platform::WideToUtf8(tel ? tel : u"").c_str());
      }
      if (CMyReportRecordBase* rec = desc->make(&item)) m_pAddedRecipientsRptCtlRec = list.AddRecord(rec);
    }
  }
  list.Populate();
  list.RedrawControl();
}

void CSMSDlg::ReloadAddressLists() {
  for (UINT id : {UINT(IDC_SMS_USER_BUDDY_RPT), UINT(IDC_SMS_SHARED_BUDDY_RPT)})
    _LoadList(id, -1, 2000, FALSE, 100, 1, u"", nullptr, nullptr, nullptr);
}

void CSMSDlg::RefreshLoginState(const TCHAR* name, const TCHAR* tel, const TCHAR* msg, int resetRecipients,
                                int reloadLists) {
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  const bool logged = login && login->user_idx > 0 && HasLoginId(login);
  if (m_wndToolBar.GetSafeHwnd()) m_wndToolBar.OnUpdateCmdUI();
  if (logged) {
    const int credit = static_cast<int>(login->sms_cash);
    CString label, title;
    label.Format(u"S:%d건/M:%d건", credit, credit / 3);
    const std::u16string loginId = LOGIN_INFO_GET_W(*login, login_id);
    const std::u16string userName = LOGIN_INFO_GET_W(*login, user_name);
    title.Format(u"BX-SMS : %s/%s (SMS:%d/MMS:%d)", loginId.c_str(), userName.c_str(), credit, credit / 3);
    if (m_labelCredit.GetSafeHwnd()) m_labelCredit.SetWindowText(label);
    if (m_hWnd) SetWindowText(title);
    if (msg && msg[0]) {
      m_strMsg = msg;
      if (m_editMsg.GetSafeHwnd()) m_editMsg.SetWindowText(msg);
    }
    if (!resetRecipients) {
      if (tel && tel[0] && Hooks().addReceiver)
        (this->*Hooks().addReceiver)(static_cast<int>(login->com_idx), 0, name ? name : u"", u"", tel, nullptr,
                                     FALSE, TRUE, TRUE);
    } else {
      FillNumberedRecipients(name, tel);
    }
    if (reloadLists) ReloadAddressLists();
  } else {
    if (m_labelCredit.GetSafeHwnd()) m_labelCredit.SetWindowText(u"Not Logined");
    if (m_hWnd) SetWindowText(u"BX-SMS : Not Logined");
    for (CMyReportCtrl* list : {&m_wndUserBuddyRpt, &m_wndSharedBuddyRpt, &m_wndResultRpt}) {
      if (!list->GetSafeHwnd()) continue;
      list->ResetContent(FALSE);
      list->Populate();
    }
    m_pAddedUserBuddyRptCtlRec = m_pAddedSharedBuddyRptCtlRec = m_pAddedSmsResultRptCtlRec = nullptr;
    FillNumberedRecipients(u"", u"");
    m_strMsg = msg ? msg : u"";
    if (m_editMsg.GetSafeHwnd()) m_editMsg.SetWindowText(m_strMsg);
  }
  if (CXTPControls* controls = m_wndToolBar.GetSafeHwnd() ? m_wndToolBar.GetControls() : nullptr) {
    if (CXTPControl* c = controls->FindControl(ID_SMS_LOGIN)) c->SetEnabled(logged ? FALSE : TRUE);
    if (CXTPControl* c = controls->FindControl(ID_SMS_LOGOUT)) c->SetEnabled(logged ? TRUE : FALSE);
  }
  if (m_wndToolBar.GetSafeHwnd()) m_wndToolBar.OnUpdateCmdUI();
  if (m_editMsg.GetSafeHwnd()) m_editMsg.EnableWindow(logged);
  if (m_wndAddressTab.GetSafeHwnd()) m_wndAddressTab.EnableWindow(logged);
  if (m_wndRecipientsTab.GetSafeHwnd()) m_wndRecipientsTab.EnableWindow(logged);
}

int CSMSDlg::RefreshWindow(int, int, SYSTEMTIME*, SYSTEMTIME*, const TCHAR*, void*, TCHAR, unsigned char) {
  RefreshMetrics(1);
  if (m_hWnd) {
    Invalidate();
    UpdateWindow();
  }
  RefreshLoginState(u"", u"", u"", 0, 0);
  return 0;
}

void CSMSDlg::RefreshMetrics(int) {
  if (m_hBkBrush) ::DeleteObject(m_hBkBrush);
  m_hBkBrush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
  m_labelRule.SetTheme(5);
  m_labelLength.SetTheme(7);
  m_labelCredit.SetTheme(7);
  m_editMsg.SetTheme(5);
}

void CSMSDlg::OnLogout() {
  login_info_s* login = CVexaBase::m_pLoginInfo;
  if (!login) return;
  static_assert(sizeof(login_info_s) == SMS_LOGIN_RECORD_SIZE);
  std::memset(login, 0, sizeof *login);
  RefreshLoginState(u"", u"", u"", 0, 0);
}

// ---- scenes and layout

int CSMSDlg::RefreshCtrls(int scene, int flags, int show, int enable, int hide, int repaint) {
  if (scene == 1) {
    struct Group {
      CWnd* wnd;
      int bit;
    };
    const Group groups[] = {{&m_wndToolBar, SMS_GROUP_TOOLBAR},
                            {&m_wndAddressTab, SMS_GROUP_ADDRESS_TAB},
                            {&m_wndRecipientsTab, SMS_GROUP_RECIPIENTS_TAB}};
    for (const Group& g : groups) {
      if (!g.wnd->GetSafeHwnd()) continue;
      if (flags & g.bit) {
        g.wnd->ShowWindow(show);
        g.wnd->EnableWindow((enable & g.bit) ? TRUE : FALSE);
      } else if (hide & g.bit) {
        g.wnd->ShowWindow(SW_HIDE);
      }
    }
  }
  if (show == SW_SHOW) {
    m_nCurSceneMode = scene;
    m_nCurSceneFlags = flags;
  }
  if (repaint && m_hWnd) Invalidate();
  return 0;
}

int CSMSDlg::ChangeSceneMode(int scene, int previous, int flags, int show, int move, HWND insertAfter, int force) {
  if (previous < 0) previous = m_nCurSceneMode;
  if (scene == previous && force != 1) return 0;
  if (previous >= 1) {
    RefreshCtrls(previous, -1, 0, 255, 255, 1);
    if (scene < 1) return 0;
  } else {
    if (scene == 1) RefreshCtrls(2, -1, 0, 255, 255, 1);
    if (scene == 2) RefreshCtrls(1, -1, 0, 255, 255, 1);
    if (scene < 1) return 0;
  }
  RefreshCtrls(scene, flags, show, 255, 255, 1);
  if (show) {
    m_nCurSceneMode = scene;
    m_nCurSceneFlags = flags;
    m_nCurSceneShow = show;
  }
  if (move && scene >= 1 && scene <= 4 && m_hWnd) {
    int x = 0, width = 800;
    if (scene == 2) {
      x = 400;
      width = 400;
    } else if (scene >= 3) {
      x = 200;
      width = 600;
    }
    SetWindowPos(CWnd::FromHandle(insertAfter), x, 0, width, 480,
                 (insertAfter ? 0 : SWP_NOZORDER) | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
    m_rcScene = CRect(x, 0, 800, 480);
  }
  if (show && m_hWnd) {
    Invalidate();
    SetForegroundWindow();
  }
  return 1;
}

void CSMSDlg::ResizeCtrls() {
  if (!m_hWnd || !m_groupBox.GetSafeHwnd()) return;
  CRect client, group, credit;
  GetClientRect(&client);
  m_groupBox.GetWindowRect(&group);
  ScreenToClient(&group);
  if (m_labelCredit.GetSafeHwnd()) {
    m_labelCredit.GetWindowRect(&credit);
    ScreenToClient(&credit);
  }
  const int bottom = client.bottom;
  group.bottom = bottom;
  m_groupBox.MoveWindow(group);
  if (m_progress.GetSafeHwnd()) m_progress.MoveWindow(group.left, bottom - 50, group.Width(), 10);
  if (m_btnSend.GetSafeHwnd()) m_btnSend.MoveWindow(group.left + 30, bottom - 40, 80, 45);
  if (m_btnPreview.GetSafeHwnd()) m_btnPreview.MoveWindow(group.left + 130, bottom - 40, 80, 45);
  if (m_wndRecipientsTab.GetSafeHwnd()) {
    m_wndRecipientsTab.MoveWindow(0, credit.bottom + 2, group.right - 5, bottom - 50 - (credit.bottom + 2));
    m_wndRecipientsTab.ShowWindow(SW_SHOW);
  }
  if (m_wndAddressTab.GetSafeHwnd())
    m_wndAddressTab.MoveWindow(group.right + 30, group.top, client.right - (group.right + 30),
                               client.bottom - group.top);
}

void CSMSDlg::_ResizeCtrls() {
  if (!m_hWnd) return;
  constexpr int kToolbarHeight = 42;
  constexpr int kSplitterBar = 5;
  CRect client;
  GetClientRect(&client);
  SendMessage(WM_SETREDRAW, FALSE, 0);
  if (m_wndToolBar.GetSafeHwnd()) {
    m_wndToolBar.CalcDynamicLayout(client.Width(), 74);
    m_wndToolBar.MoveWindow(0, 0, client.Width(), kToolbarHeight);
  }
  if (m_nSplitterWidth <= 2) m_nSplitterWidth = client.Width() / 2;
  // Positions in a scrolled window are shifted by its scroll positions.
  const int scrollX = ::GetScrollPos(m_hWnd, SB_HORZ);
  const int scrollY = ::GetScrollPos(m_hWnd, SB_VERT);
  m_nSplitterLeft = m_nSplitterWidth - scrollX;
  m_nSplitterTop = 0;
  m_nSplitterRight = m_nSplitterLeft + kSplitterBar;
  m_nSplitterBottom = client.Height();
  const int top = kToolbarHeight - scrollY;
  m_rcLeftPane = CRect(client.left - scrollX, top, m_nSplitterLeft, client.bottom);
  m_rcRightPane = CRect(m_nSplitterRight, top, client.right, client.bottom);
  SendMessage(WM_SETREDRAW, TRUE, 0);
}

void CSMSDlg::_ResetToolbarTooltips(int) {
  CXTPControls* controls = m_wndToolBar.GetSafeHwnd() ? m_wndToolBar.GetControls() : nullptr;
  if (!controls) return;
  for (UINT id : {336u, 451u, 481u, 597u, 670u, 715u, 805u, 948u, 949u, 57601u, 57603u, 57607u})
    if (CXTPControl* c = controls->FindControl(static_cast<int>(id))) c->SetTooltip(u"");
}

void CSMSDlg::OnSize(UINT type, int cx, int cy) {
  CXTPResizeDialog::OnSize(type, cx, cy);
  m_nSplitterLeft = m_nSplitterWidth;
  m_nSplitterTop = 0;
  m_nSplitterRight = m_nSplitterWidth + 5;
  m_nSplitterBottom = cy;
  if (m_hWnd) _ResizeCtrls();
}

// ---- host messages and parameters

int CSMSDlg::OnReceivedMsgFromManager(int type, UINT message, UINT wParam, LONG lParam, void* data) {
  if (type == 1) {
    if (m_hWnd) SendMessage(message, wParam, lParam);
  } else if (type == 2 && message >= 4 && message <= 13) {
    RefreshWindow(0, static_cast<int>(wParam), nullptr, nullptr, nullptr, data, data ? 1 : 0, 0);
  } else if (type == 2 && message == 94 && data) {
    // The control program's SMS packet: numbers from byte 0, the name (30
    // units) at byte 21 and the number (230 units) at byte 81.
    const BYTE* p = static_cast<const BYTE*>(data);
    int32_t company = 0, user = 0;
    std::memcpy(&company, p, sizeof company);
    std::memcpy(&user, p + 8, sizeof user);
    TCHAR name[31] = {}, tel[231] = {};
    std::memcpy(name, p + 21, 30 * sizeof(TCHAR));
    std::memcpy(tel, p + 81, 230 * sizeof(TCHAR));
    if (Hooks().addReceiver)
      (this->*Hooks().addReceiver)(company, user, name, u"", tel, nullptr, FALSE, TRUE, TRUE);
  }
  return 1;
}

int CSMSDlg::OnReceivedParamsFromManager(unsigned long, void*, TCHAR, unsigned char) { return 1; }

int CSMSDlg::OnReqShowWindow(int show, unsigned long, void*, unsigned char) {
  if (m_hWnd) {
    UpdateWindow();
    ShowWindow(show);
  }
  return 1;
}

int CSMSDlg::OnCurWndPrepareInitializing(UINT_PTR text, LONG_PTR) {
  if (text) StrSplitText2StringArray(reinterpret_cast<const TCHAR*>(text), &m_arrInitTexts, m_chSeparator, TRUE, FALSE);
  return 0;
}

int CSMSDlg::OnCurWndSetParameters(UINT_PTR separator, LONG_PTR text) {
  if (separator) m_chSeparator = static_cast<TCHAR>(separator);
  if (text) StrSplitText2StringArray(reinterpret_cast<const TCHAR*>(text), &m_arrParamTexts, m_chSeparator, TRUE, FALSE);
  return 0;
}

// ---- settings

namespace {

CString ReadSealed(const platform::ApplicationProfile& profile, LPCTSTR key) {
  const std::u16string stored = profile.GetProfileString(SMS_PROFILE_SECTION, key, u"");
  std::u16string plain;
  if (!GfxOpenSealedText(stored.c_str(), &plain)) return CString();
  return CString(plain.c_str());
}

BOOL WriteSealed(platform::ApplicationProfile& profile, LPCTSTR key, const CString& value) {
  std::u16string sealed;
  // A value that cannot be sealed is not written in the clear.
  if (!GfxSealText(value, &sealed)) return FALSE;
  return profile.WriteProfileString(SMS_PROFILE_SECTION, key, sealed.c_str());
}

}  // namespace

int CSMSDlg::LoadSettings() {
  const platform::ApplicationProfile& profile = platform::AppProfile();
  m_bAutoLogin = static_cast<int>(profile.GetProfileInt(SMS_PROFILE_SECTION, SMS_KEY_AUTO_LOGIN, 0));
  m_strSmsUid = profile.GetProfileString(SMS_PROFILE_SECTION, SMS_KEY_UID, u"").c_str();
  m_strSmsSsid = ReadSealed(profile, SMS_KEY_SSID);
  m_strSmsCvc1 = ReadSealed(profile, SMS_KEY_CVC1);
  m_strSmsCvc2 = ReadSealed(profile, SMS_KEY_CVC2);
  m_strSmsComId = profile.GetProfileString(SMS_PROFILE_SECTION, SMS_KEY_COMID, u"").c_str();
  const std::u16string host = profile.GetProfileString(SMS_PROFILE_SECTION, SMS_KEY_WEB_HOST, u"");
  m_strSmsWebHost = host.empty() ? DefaultSmsWebHost() : CString(host.c_str());
  return 1;
}

int CSMSDlg::SaveSettings() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileInt(SMS_PROFILE_SECTION, SMS_KEY_AUTO_LOGIN, m_bAutoLogin ? 1 : 0);
  profile.WriteProfileString(SMS_PROFILE_SECTION, SMS_KEY_UID, m_strSmsUid);
  WriteSealed(profile, SMS_KEY_SSID, m_strSmsSsid);
  WriteSealed(profile, SMS_KEY_CVC1, m_strSmsCvc1);
  WriteSealed(profile, SMS_KEY_CVC2, m_strSmsCvc2);
  profile.WriteProfileString(SMS_PROFILE_SECTION, SMS_KEY_COMID, m_strSmsComId);
  return 1;
}

void CSMSDlg::SetDefaultStyleOfEdit(CXTPControlEdit* edit, XTPButtonStyle style, int width) {
  if (!edit) return;
  if (edit->GetStyle() != style) {
    edit->SetStyle(style);
    if (m_wndToolBar.GetSafeHwnd()) m_wndToolBar.RecalcLayout();
  }
  edit->SetWidth(width);
  edit->SetFlags(8);
}

void CSMSDlg::LoadXMLString(CXTPPropExchangeXMLNode* px, const TCHAR* name, CString& value) {
  if (!px || !name) return;
  CString text;
  if (!px->ReadString(name, text)) return;
  // The stored form writes line breaks as "\n" and tabs as "\t".
  text.Replace(u"\\n", u"\n");
  text.Replace(u"\\t", u"\t");
  value = text;
}

CMyReportCtrl* CSMSDlg::GetCurAddressBookReportCtrl(int* tab) {
  const int sel = m_wndAddressTab.GetSafeHwnd() ? m_wndAddressTab.GetCurSel() : -1;
  if (tab) *tab = sel;
  switch (sel) {
    case 0:
      return &m_wndUserBuddyRpt;
    case 1:
      return &m_wndSharedBuddyRpt;
    case 2:
      return &m_wndResultRpt;
    default:
      return nullptr;
  }
}

// ---- file commands

void CSMSDlg::OnFileSave() {
  int added = 0, updated = 0, deleted = 0;
  if (m_wndUserBuddyRpt.GetSafeHwnd()) m_wndUserBuddyRpt.GetModifiedCount(&added, &updated, &deleted);
  const CString question = LookupText(u"save.confirm", u"Do you want to save changes?", u"저장할까요?");
  if (::MessageBox(m_hWnd, question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  int spare = 0;
  const int result = _SaveList(IDC_SMS_USER_BUDDY_RPT, 0, &added, &updated, &spare, &spare);
  if (result < 1) {
    ::MessageBox(m_hWnd, LookupText(u"save.failed", u"Failed to save.", u"저장에 실패했습니다."), u"ERROR",
                 MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  } else {
    ::MessageBox(m_hWnd, LookupText(u"save.success", u"Successfully saved.", u"성공적으로 저장되었습니다."),
                 u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  }
}

void CSMSDlg::OnFileRefresh() { ReloadAddressLists(); }

void CSMSDlg::OnFileDelete() {
  int tab = -1;
  GetCurAddressBookReportCtrl(&tab);
  CMyReportCtrl& list = tab == 0 ? m_wndUserBuddyRpt : m_wndRecipientsRpt;
  const UINT id = tab == 0 ? IDC_SMS_USER_BUDDY_RPT : IDC_SMS_RECIPIENTS_RPT;
  const int count = list.GetSafeHwnd() ? list.GetSelectedRows()->GetCount() : 0;
  if (count < 1) {
    ::MessageBox(m_hWnd, u"Nothing selected.", u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  CString question;
  question.Format(u"Do you want to delete %d items?", count);
  if (::MessageBox(m_hWnd, question, nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  _DeleteList(id, -1, -1, nullptr, nullptr);
}

void CSMSDlg::OnFileOpen() {
  const auto it = TheRoutes().commands.find({UINT(ID_SMS_FILE_OPEN), 0u});
  if (it != TheRoutes().commands.end() && it->second) (this->*(it->second))();
}

void CSMSDlg::OnBnClickedSmsAutoLoginCheck() { m_bAutoLogin = m_bAutoLogin ? FALSE : TRUE; }

void CSMSDlg::OnUpdateSmsAutoLoginCheck(CCmdUI* ui) {
  if (ui) ui->SetCheck(m_bAutoLogin ? 1 : 0);
}

void CSMSDlg::OnUpdateLogined(CCmdUI* ui) {
  if (ui) ui->Enable(IsLogined());
}

void CSMSDlg::OnUpdateAlways(CCmdUI* ui) {
  if (ui) ui->Enable(TRUE);
}

int CSMSDlg::QueryCommandEnabled(UINT id) {
  switch (id) {
    case ID_SMS_FILL:
    case ID_SMS_ADDRESS_REFRESH:
    case ID_SMS_TOOL_318:
    case ID_SMS_ADDRESS_DELETE:
    case ID_SMS_GROUP_ADD:
    case ID_SMS_GROUP_DELETE:
    case IDC_SMS_RECIPIENT_ADD_BUTTON:
    case IDC_SMS_RECIPIENT_GROUP_ADD_BUTTON:
    case IDC_SMS_PREVIEW_BUTTON:
      return IsLogined();
    case ID_SMS_FILE_SAVE:
    case ID_SMS_FILE_OPEN:
      return 1;
    case ID_SMS_LOGIN: {
      // Follows the login state, as RefreshLoginState set it: an update that
      // always enabled it would undo that on the next pass.
      const login_info_s* login = CVexaBase::m_pLoginInfo;
      return login && login->user_idx > 0 && HasLoginId(login) ? 0 : 1;
    }
    default:
      return -1;
  }
}

BOOL CSMSDlg::RouteCommand(UINT id) {
  switch (id) {
    case ID_SMS_PAYPAL:
      OnPayPal();
      return TRUE;
    case ID_SMS_LOGOUT:
      OnLogout();
      return TRUE;
    case ID_SMS_LOGIN:
      OnLogin();
      return TRUE;
    case ID_SMS_AUTO_LOGIN:
      OnBnClickedSmsAutoLoginCheck();
      return TRUE;
    case ID_SMS_FILE_SAVE:
      OnFileSave();
      return TRUE;
    case ID_SMS_FILE_REFRESH:
      OnFileRefresh();
      return TRUE;
    case ID_SMS_FILE_DELETE:
      OnFileDelete();
      return TRUE;
    default:
      break;
  }
  const auto it = TheRoutes().commands.find({id, 0u});
  if (it == TheRoutes().commands.end() || !it->second) return FALSE;
  (this->*(it->second))();
  return TRUE;
}

// ---- handlers no message map binds

// Enter in the toolbar's keyword edit runs the search.
void CSMSDlg::OnKeywordChanged(NMHDR*, LRESULT* result) {
  OnSearch();
  if (result) *result = 0;
}

void CSMSDlg::OnBnClickedSmsJoinButton() {
  const login_info_s* login = CVexaBase::m_pLoginInfo;
  char page[2048] = {};
  if (m_pRunSetting && m_pRunSetting->web_api_url)
    StrMakeScriptApiUrl(page, m_pRunSetting->web_api_url, u"sms/sms-join", m_pRunSetting->server_script_type, nullptr,
                        nullptr, nullptr);
  CStringA url;
  url.Format("%s?rsp=html&co=%d&uidx=%d&tk=%s", page, login ? static_cast<int>(login->com_idx) : 0,
             login ? static_cast<int>(login->user_idx) : 0, login ? login->token : "");
  m_strJoinUrl = url;  // built, not opened
}

void CSMSDlg::OnUpdateSmsJoinButton(CCmdUI* ui) {
  if (ui) ui->Enable(IsLogined() ? FALSE : TRUE);
}

void CSMSDlg::OnReportCheckItem(NMHDR* hdr, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm || !nm->pColumn || nm->pColumn->GetItemIndex() != 6 || !nm->pRow) return;
  m_wndUserBuddyRpt.SetRecordModified(0, nm->pRow, nm->pRow->GetRecord(), 1, 0, 0);
}

void CSMSDlg::OnReportCheckItem2(NMHDR* hdr, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm || !nm->pColumn || nm->pColumn->GetItemIndex() != 6 || !nm->pRow) return;
  m_wndSharedBuddyRpt.SetRecordModified(0, nm->pRow, nm->pRow->GetRecord(), 1, 0, 0);
}

void CSMSDlg::OnBuddyReportValueChanged(NMHDR* hdr, LRESULT*) {
  auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(hdr);
  if (!nm || !nm->pColumn || !nm->pRow || !nm->pItem) return;
  const int column = nm->pColumn->GetItemIndex();
  if (column != 7 && column != 8) return;
  auto* text = dynamic_cast<CXTPReportRecordItemText*>(nm->pItem);
  if (!text) return;
  const CString value = text->GetValue();
  TCHAR* formatted = StrFormatTel(value, nullptr);
  if (!formatted) return;
  text->SetValue(formatted);
  free(formatted);
  m_wndUserBuddyRpt.SetRecordModified(0, nm->pRow, nm->pRow->GetRecord(), 1, 0, 0);
}

// ---- creation

const TCHAR* const CSMSDlg::kUserBuddyColumns =
    u"IDX:?n/buddy_idx/10;   co:?n/co/;  br:?n/br/;  등록자:?n/user_idx; 등록자:?n/ref_buddy_idx; 등록자:?n/ref_user_idx; "
    u"그룹:?n/group_idx/60; 그룹:g/group_name/60; 동아리:?C/club_idx; 기수:n/seq_idx/20;  이름:/buddy_name/60; "
    u"영문이름:/name_eng; 호칭:/call_name/60; 전화번호:/tel/100;전화번호2:/tel2/100; 휴대전화:/hphone/100;"
    u"휴대전화2:/hphone2/100; 이메일:/email/100; 이메일2:/email2/100; 팩스:/fax;  우편번호:/post_code/; "
    u"주소:/buddy_addr/;  메모:/buddy_desc/100;  등록일:D/reg_date; 공유:x/is_public/30; 존칭:x/respect_type/40; "
    u"사용:x/is_valid/40; ";
const TCHAR* const CSMSDlg::kSharedBuddyColumns =
    u"IDX:?n/buddy_idx/10;   co:?n/co/;  br:?n/br/;  등록자:?n/user_idx; 등록자:?n/ref_buddy_idx; 등록자:?n/ref_user_idx; "
    u"그룹:?/group_idx/60; 그룹:g/group_name/60; 동아리:?C/club_idx; 기수:n/seq_idx/20;  이름:/buddy_name/60; "
    u"영문이름:/name_eng; 호칭:?/call_name/60; 전화번호:p/tel/100;전화번호2:p/tel2/100; 휴대전화:p/hphone/100;"
    u"휴대전화2:p/hphone2/100; 이메일:p/email/100; 이메일2:p/email2/100; 팩스:p/fax;  우편번호:p/post_code/; "
    u"주소:p/buddy_addr/;  메모:?/buddy_desc/100;  등록일:D/reg_date; 공유:?x/is_public/30; 존칭:?x/respect_type/40; "
    u"사용:?x/is_valid; ";
const TCHAR* const CSMSDlg::kSmsResultColumns =
    u"IDX:?n/sent_idx/10; 그룹:n/group_idx/20;  성공:x/sent_flag/; 메시지:/msg/90; 송신건수:n/sent_cnt/30; "
    u"수신자:/recipient/90; 송신자:/sender/50; 에러:/error_msg; 날짜:d/sent_date/90; ";
const TCHAR* const CSMSDlg::kRecipientsColumns =
    u"No:#n/recv_num/30; 그룹:?n/is_group; 사용자:?n/user_idx; 이름/그룹:/user_name/65; 호칭:?/call_name; "
    u"전화번호:/recv_tel/95;실제전화:?/hidden_tel/90;X:$#b/is_valid/18";

int CSMSDlg::CreateReportInTab(CXTPTabControl& tab, CMyReportCtrl& report, UINT id, const TCHAR* columns,
                               const char* clipboardFormat) {
  if (!tab.GetSafeHwnd()) return 0;
  if (!GfxInitReportCtrl4(&report, 0, 0, 208, 154, &tab, id, 0, 0, 1, 1, 1, 0, 0, -1, -1, 3, columns, 80, u';', 1, 1,
                          1))
    return 0;
  report.EnableDragDrop(platform::Utf8ToWide(clipboardFormat).c_str(), 7, 1);
  VEXA_RESULT_PKT_FREE2(&m_pkt);
  return 1;
}

int CSMSDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CXTPResizeDialog::OnCreate(cs) == -1) return -1;
  if (m_wndToolBar.CreateToolBar(0x50402810, this, IDC_SMS_TOOLBAR_ID)) m_wndToolBar.LoadToolBar(IDR_SMS_TOOLBAR);
  const DWORD tabStyle = 0x06800000 | WS_CHILD | WS_VISIBLE;
  if (m_wndAddressTab.Create(tabStyle, CRect(0, 0, 208, 154), this, IDC_SMS_ADDRESS_TAB)) {
    m_wndAddressTab.EnableToolTips(TRUE);
    m_wndAddressTab.SetPosition(xtpTabPositionTop);
    m_wndAddressTab.DeleteAllItems();
    CreateReportInTab(m_wndAddressTab, m_wndUserBuddyRpt, IDC_SMS_USER_BUDDY_RPT, kUserBuddyColumns,
                      "SMS_WND_USER_BUDDY_RPT_CTL_Report");
    CreateReportInTab(m_wndAddressTab, m_wndSharedBuddyRpt, IDC_SMS_SHARED_BUDDY_RPT, kSharedBuddyColumns,
                      "SMS_WND_SHARED_BUDDY_RPT_CTL_Report");
    CreateReportInTab(m_wndAddressTab, m_wndResultRpt, IDC_SMS_RESULT_RPT, kSmsResultColumns,
                      "SMS_WND_SMS_RESULT_RPT_CTL_Report");
    m_wndAddressTab.InsertItem(0, u"개인 주소록", m_wndUserBuddyRpt.GetSafeHwnd());
    m_wndAddressTab.InsertItem(1, u"공용 주소록", m_wndSharedBuddyRpt.GetSafeHwnd());
    m_wndAddressTab.InsertItem(2, u"송신 결과", m_wndResultRpt.GetSafeHwnd());
  }
  if (m_wndRecipientsTab.Create(tabStyle, CRect(0, 0, 208, 154), this, IDC_SMS_RECIPIENTS_TAB)) {
    m_wndRecipientsTab.EnableToolTips(TRUE);
    m_wndRecipientsTab.SetPosition(xtpTabPositionTop);
    m_wndRecipientsTab.DeleteAllItems();
    CreateReportInTab(m_wndRecipientsTab, m_wndRecipientsRpt, IDC_SMS_RECIPIENTS_RPT, kRecipientsColumns,
                      "SMS_WND_RECIPIENTS_RPT_CTL_Report");
    m_wndRecipientsTab.InsertItem(0, u"수신 번호", m_wndRecipientsRpt.GetSafeHwnd());
  }
  if (m_wndSharedBuddyRpt.GetSafeHwnd()) m_wndSharedBuddyRpt.AllowEdit(FALSE);
  m_popup_menu.LoadMenu(IDR_SMS_POPUP_MENU);
  if (m_wndUserBuddyRpt.GetSafeHwnd()) {
    if (CXTPReportColumn* group = m_wndUserBuddyRpt.GetColumns()->Find(7)) {
      m_pUserGroupEditOptions = group->GetEditOptions();
      m_pUserGroupEditOptions->m_bConstraintEdit = FALSE;
    }
  }
  ChangeSceneMode(1, -1, 255, SW_SHOW, FALSE, nullptr, TRUE);
  ::DragAcceptFiles(m_hWnd, TRUE);
  return 0;
}

BOOL CSMSDlg::OnInitDialog() {
  CXTPResizeDialog::OnInitDialog();
  SetWindowText(u"BX-SMS");
  ModifyStyleEx(0, WS_EX_APPWINDOW, SWP_FRAMECHANGED);
  CenterWindow();
  m_strMmsTitle = u"**MMS TITLE**";
  if (m_editMmsTitle.GetSafeHwnd()) m_editMmsTitle.SetWindowText(m_strMmsTitle);
  LoadSettings();
  m_strMsg = u"{이름}님, 안녕하세요. 식사 맛있게 하세요~ \r\n{송신자}";
  if (m_comboTemplate.GetSafeHwnd()) {
    m_comboTemplate.ResetContent();
    const struct {
      const TCHAR* text;
      DWORD data;
    } templates[] = {{u"*샘플*", 0}, {u"부고", 1}, {u"결혼", 2}, {u"모임", 3}, {u"홍보", 4}};
    for (const auto& t : templates) {
      const int at = m_comboTemplate.AddString(t.text);
      if (at >= 0) m_comboTemplate.SetItemData(at, t.data);
    }
    m_comboTemplate.SetCurSel(0);
  }
  ReloadAddressLists();
  login_info_s* login = CVexaBase::m_pLoginInfo;
  if (login && Hooks().getUserCash) {
    const int32_t cash = (this->*Hooks().getUserCash)();
    std::memcpy(login->reserved_3249, &cash, sizeof cash);
  }
  if (m_pKeywordEdit) m_pKeywordEdit->SetEditText(m_strSmsUid);
  ResizeCtrls();
  RefreshMetrics(1);
  CString credit;
  credit.Format(u"%d", login ? static_cast<int>(login->sms_cash) : 0);
  if (m_labelCredit.GetSafeHwnd()) m_labelCredit.SetWindowText(credit);
  RefreshLoginState(u"", u"", nullptr, 0, 0);
  if (m_wndSharedBuddyRpt.GetSafeHwnd()) {
    if (CXTPReportColumn* group = m_wndSharedBuddyRpt.GetColumns()->Find(7)) {
      m_pSharedGroupEditOptions = group->GetEditOptions();
      m_pSharedGroupEditOptions->m_bConstraintEdit = TRUE;
      m_pSharedGroupEditOptions->m_bAllowEdit = FALSE;
    }
  }
  if (m_btnPreview.GetSafeHwnd()) m_btnPreview.SetIcon(IDI_SMS_PREVIEW);
  if (m_btnSend.GetSafeHwnd()) m_btnSend.SetIcon(IDI_SMS_SEND);
  UpdateData(FALSE);
  SetResize(IDC_SMS_ADDRESS_TAB, {0, 0}, {1, 1});
  for (UINT id : {UINT(IDC_SMS_RECIPIENTS_TAB), UINT(IDC_SMS_MSG_GROUP_BOX)}) SetResize(id, {0, 0}, {0, 1});
  for (UINT id : {UINT(IDC_SMS_SEND_PROGRESS), UINT(IDC_SMS_PREVIEW_BUTTON), UINT(IDC_SMS_SEND_BUTTON)})
    SetResize(id, {0, 1}, {0, 1});
  return TRUE;
}

void CSMSDlg::DoDataExchange(CDataExchange* dx) {
  CXTPResizeDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_SMS_MSG_EDIT, m_editMsg);
  DDX_Control(dx, IDC_SMS_MMS_TITLE_EDIT, m_editMmsTitle);
  DDX_Control(dx, IDC_SMS_MSG_RULE_LABEL, m_labelRule);
  DDX_Control(dx, IDC_SMS_MSG_LENGTH_LABEL, m_labelLength);
  DDX_Control(dx, IDC_SMS_CREDIT_LABEL, m_labelCredit);
  DDX_Control(dx, IDC_SMS_MSG_GROUP_BOX, m_groupBox);
  DDX_Control(dx, IDC_SMS_SEND_PROGRESS, m_progress);
  DDX_Control(dx, IDC_SMS_SEND_BUTTON, m_btnSend);
  DDX_Control(dx, IDC_SMS_PREVIEW_BUTTON, m_btnPreview);
  DDX_Control(dx, IDC_SMS_MSG_TEMPLATE_COMBO, m_comboTemplate);
  if (dx->m_bSaveAndValidate) {
    m_strMsg = m_editMsg.GetWindowText().c_str();
    m_strMmsTitle = m_editMmsTitle.GetWindowText().c_str();
  } else {
    m_editMsg.SetWindowText(m_strMsg);
    m_editMmsTitle.SetWindowText(m_strMmsTitle);
  }
}

BOOL CSMSDlg::OnCreateControl(LPCREATECONTROLSTRUCT cs) {
  if (!cs) return FALSE;
  CXTPControl* control = nullptr;
  switch (cs->nID) {
    case IDC_SMS_KEYWORD_EDIT:
      control = m_pKeywordEdit =
          GfxCreateXTPToolbarEditCtrl(140, u"찾기", u"", u"키워드를 입력하세요", xtpButtonAutomatic, TRUE, 0, FALSE, 0);
      break;
    case IDC_SMS_GROUP_COMBO:
      control = m_pGroupCombo =
          GfxCreateXTPToolbarComboBox(150, u"그룹", u"그룹을 선택하세요.", xtpButtonAutomatic, FALSE);  // a new group's name is typed here
      break;
    case IDC_SMS_COMBO_557:
    case IDC_SMS_COMBO_586:
    case IDC_SMS_COMBO_715: {
      CXTPControlComboBox* combo =
          GfxCreateXTPToolbarComboBox(100, nullptr, nullptr, xtpButtonAutomatic, cs->nID != IDC_SMS_COMBO_715);
      if (combo) combo->SetDropDownWidth(100);
      if (cs->nID == IDC_SMS_COMBO_557) m_pCombo557 = combo;
      if (cs->nID == IDC_SMS_COMBO_586) m_pCombo586 = combo;
      if (cs->nID == IDC_SMS_COMBO_715) m_pCombo715 = combo;
      control = combo;
      break;
    }
    case IDC_SMS_PAGE_COMBO:
      control = m_pPageCombo = GfxCreateXTPToolbarComboBox(90, u"Page", u"Page", xtpButtonAutomatic, TRUE);
      break;
    case IDC_SMS_START_DATE:
      control = GfxCreateXTPToolbarDateCtrl(cs->nID, &m_dtStart, this, 100, 22, xtpButtonAutomatic, -1, FALSE);
      if (control) m_dtStart.SetTime(&m_tmStart);
      break;
    case IDC_SMS_END_DATE:
      control = GfxCreateXTPToolbarDateCtrl(cs->nID, &m_dtEnd, this, 100, 22, xtpButtonAutomatic, -1, FALSE);
      if (control) m_dtEnd.SetTime(&m_tmEnd);
      break;
    default:
      return FALSE;
  }
  if (!control) return FALSE;
  cs->pControl = control;
  return TRUE;
}

// ---- messages

void CSMSDlg::OnCancel() {
  if (m_hWnd) ShowWindow(SW_HIDE);
}

HBRUSH CSMSDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) { return CXTPResizeDialog::OnCtlColor(dc, control, kind); }

void CSMSDlg::OnDropFiles(HDROP drop) {
  if (Hooks().dropFiles) {
    (this->*Hooks().dropFiles)(drop);
    return;
  }
  CXTPResizeDialog::OnDropFiles(drop);
}

BOOL CSMSDlg::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    const UINT key = static_cast<UINT>(msg->wParam);
    HWND focus = ::GetFocus();
    const int id = focus ? ::GetDlgCtrlID(focus) : 0;
    if (id == IDC_SMS_MSG_EDIT || id == IDC_SMS_HOST_EDIT1 || id == IDC_SMS_HOST_EDIT2) {
      switch (key) {
        case 'A':
          ::SendMessage(focus, EM_SETSEL, 0, ::GetWindowTextLength(focus));
          ::SendMessage(focus, EM_SCROLLCARET, 0, 0);
          return TRUE;
        case 'C':
          ::SendMessage(focus, WM_COPY, 0, 0);
          return TRUE;
        case 'V':
          ::SendMessage(focus, WM_PASTE, 0, 0);
          return TRUE;
        case 'X':
          ::SendMessage(focus, WM_CUT, 0, 0);
          return TRUE;
        default:
          break;
      }
    } else if (id == IDC_SMS_ADDRESS_PASTE_EDIT && key == 'V') {
      const std::u16string text = platform::ui::GetClipboardText();
      if (Hooks().pasteAddress)
        (this->*Hooks().pasteAddress)(&m_wndUserBuddyRpt, text.c_str(), TRUE, nullptr);
      return TRUE;
    }
  }
  return CXTPResizeDialog::PreTranslateMessage(msg);
}

BOOL CSMSDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (code != 0) {
    // Control notifications (EN_CHANGE of the message edit, CBN_SELCHANGE of
    // the template combo) go to the handlers registered under their code.
    const auto it = TheRoutes().commands.find({id, code});
    if (it != TheRoutes().commands.end() && it->second) {
      (this->*(it->second))();
      return TRUE;
    }
    // A handler registered as a notification of the control (no NMHDR here).
    const auto nt = TheRoutes().notifies.find({id, static_cast<int>(code)});
    if (nt != TheRoutes().notifies.end() && nt->second) {
      (this->*(nt->second))(nullptr, nullptr);
      return TRUE;
    }
    return CXTPResizeDialog::OnCommand(wParam, lParam);
  }
  if (RouteCommand(id)) return TRUE;
  return CXTPResizeDialog::OnCommand(wParam, lParam);
}

BOOL CSMSDlg::OnReportNotify(UINT id, NMHDR* hdr, LRESULT* result) {
  // A handler registered for this list and code comes first.
  for (const std::pair<UINT, int>& key : {std::pair<UINT, int>{id, static_cast<int>(hdr->code)},
                                         std::pair<UINT, int>{0u, static_cast<int>(hdr->code)}}) {
    const auto it = TheRoutes().notifies.find(key);
    if (it != TheRoutes().notifies.end() && it->second) {
      (this->*(it->second))(hdr, result);
      return TRUE;
    }
  }
  // Value changes of the address-book and result lists are marked for saving.
  if (hdr->code == XTP_NM_REPORT_VALUECHANGED && id != IDC_SMS_RECIPIENTS_RPT) {
    _OnReportValueChanged(id, hdr, result);
    return TRUE;
  }
  if (id < IDC_SMS_RECIPIENTS_RPT || id > IDC_SMS_USER_BUDDY_RPT) return FALSE;
  switch (hdr->code) {
    case XTP_NM_REPORT_INPLACEBUTTONDOWN:
      _OnReportInPlaceButtonClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_ITEMBUTTONCLICK:
      _OnReportButtonClick(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_SELCHANGED:
      _OnReportSelChanged(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_CHECKED:
      _OnReportValueChecked(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_BEGINDRAG:
      _OnReportRecordBeginDrag(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_RECORDS_DROPPED:
      _OnReportRecordDrop(id, hdr, result);
      return TRUE;
    case XTP_NM_REPORT_REQUESTEDIT:
      _OnReportRequestEdit(id, hdr, result);
      return TRUE;
    case NM_RCLICK:
      _OnReportItemRClick(id, hdr, result);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CSMSDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  NMHDR* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr) {
    const UINT id = static_cast<UINT>(hdr->idFrom);
    if (IsSmsListId(id)) {
      LRESULT r = 0;
      if (OnReportNotify(id, hdr, &r)) {
        if (result) *result = r;
        return TRUE;
      }
    } else if (id == IDC_SMS_KEYWORD_EDIT && hdr->code == CBN_XTP_EXECUTE) {
      OnKeywordChanged(hdr, result);
      return TRUE;
    }
  }
  return CXTPResizeDialog::OnNotify(wParam, lParam, result);
}

LRESULT CSMSDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_XTP_CREATECONTROL) return OnCreateControl(reinterpret_cast<LPCREATECONTROLSTRUCT>(lParam));
  if (message == WM_XTP_UPDATECMDUI && lParam) {
    CCmdUI* ui = reinterpret_cast<CCmdUI*>(lParam);
    const UINT id = ui->m_nID;
    if (id == ID_SMS_AUTO_LOGIN) {
      OnUpdateSmsAutoLoginCheck(ui);
      return TRUE;
    }
    const auto it = TheRoutes().updates.find(id);
    if (it != TheRoutes().updates.end() && it->second) {
      (this->*(it->second))(ui);
      return TRUE;
    }
    const int enabled = QueryCommandEnabled(id);
    if (enabled >= 0) {
      ui->Enable(enabled);
      return TRUE;
    }
    return FALSE;
  }
  return CXTPResizeDialog::WindowProc(message, wParam, lParam);
}
