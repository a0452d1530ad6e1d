// Gelphin's user management view (module 1): construction, start-up, profile
// values, the toolbar's controls and texts, and the host's requests.
#include "user_view.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "../frame/vexa_frame.h"
#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "str_date.h"
#include "toolbar_helpers.h"
#include "vexa_codes.h"
#include "vexa_contract.h"
#include "window_helpers.h"

namespace gelphin {

namespace {

using platform::ui::MenuItemTemplate;
using platform::ui::MenuTemplate;

// The view's window class.
constexpr char16_t kViewClassName[] = u"GelphinView";
// The module key of the view's column sets and texts.
constexpr char16_t kModuleKey[] = u"gelphin";
constexpr char16_t kToolbarImageFile[] = u"res\\user\\toolbar1_merged_images.n.png";
// Style of the toolbar window.
constexpr DWORD kToolbarStyle = 0x50402810;
constexpr int kKeywordChars = 1024;

// Toolbar 3200 (version 1, 16 x 16 buttons, item count, then the commands; 0
// is a separator). The date pickers, combo boxes and the search edit are made
// by the view when the toolbar asks for them.
const WORD kToolbar[] = {1,     16,  16,  20,  57601, 57603, 57607, 0,   ID_GELPHIN_REFRESH, ID_GELPHIN_ADD,
                         ID_GELPHIN_SETTING, 0, ID_GELPHIN_START_DATE, ID_GELPHIN_END_DATE, ID_GELPHIN_MEMBER,
                         ID_GELPHIN_TYPE, ID_GELPHIN_FILTER, ID_GELPHIN_FILTER2, ID_GELPHIN_PAGE,
                         ID_GELPHIN_SEARCH_EDIT, ID_GELPHIN_FIND, ID_GELPHIN_RUN_CMDS, ID_GELPHIN_SERVER_START,
                         ID_GELPHIN_SMS};
const platform::ResourceRegistration kToolbarResource(RT_TOOLBAR, MAKEINTRESOURCE(IDR_GELPHIN_TOOLBAR), kToolbar,
                                                      sizeof kToolbar);

// Icons of toolbar 3200 (16 x 16 each, magenta transparent), one disc per command of the table above.
const unsigned char kToolbarImages[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 1, 32, 0, 0, 0, 16, 8, 2, 0, 0, 0, 57, 236,
    53, 206, 0, 0, 1, 112, 73, 68, 65, 84, 120, 218, 237, 218, 177, 13, 3, 49, 12, 67, 209, 91, 76, 27, 101, 36,
    143, 164, 157, 146, 206, 22, 162, 80, 249, 205, 5, 8, 64, 128, 165, 112, 5, 79, 175, 177, 125, 61, 175, 167,
    227, 56, 55, 229, 114, 5, 142, 243, 83, 96, 25, 177, 67, 62, 145, 143, 216, 65, 243, 43, 118, 208, 124, 198, 14,
    153, 95, 25, 59, 100, 254, 145, 177, 67, 230, 163, 20, 196, 230, 79, 65, 108, 254, 20, 196, 230, 79, 65, 104,
    190, 20, 132, 230, 75, 65, 104, 190, 20, 132, 250, 47, 5, 161, 255, 91, 10, 66, 251, 83, 10, 98, 243, 167, 32,
    54, 127, 10, 250, 2, 172, 210, 34, 204, 42, 45, 194, 172, 210, 34, 204, 42, 45, 194, 172, 210, 34, 204, 42, 45,
    194, 44, 68, 65, 132, 22, 97, 22, 162, 32, 66, 139, 48, 11, 81, 16, 161, 69, 152, 137, 245, 73, 66, 139, 48, 19,
    235, 147, 132, 22, 97, 38, 214, 103, 17, 90, 138, 217, 245, 85, 151, 50, 166, 116, 41, 99, 74, 151, 50, 166,
    116, 41, 99, 74, 151, 50, 166, 116, 41, 99, 49, 22, 196, 117, 41, 99, 49, 22, 196, 117, 41, 99, 49, 22, 196,
    117, 41, 99, 227, 250, 36, 215, 165, 140, 141, 235, 147, 92, 151, 50, 54, 174, 207, 226, 186, 222, 140, 25, 152,
    129, 25, 216, 253, 192, 102, 93, 221, 216, 172, 171, 27, 155, 117, 117, 99, 179, 174, 110, 108, 214, 213, 141,
    205, 186, 186, 177, 0, 5, 113, 93, 221, 88, 128, 130, 184, 174, 110, 44, 64, 65, 92, 87, 55, 6, 214, 39, 185,
    174, 110, 12, 172, 79, 114, 93, 221, 24, 88, 159, 197, 117, 85, 99, 6, 102, 96, 6, 102, 96, 6, 102, 96, 6, 102,
    96, 6, 102, 96, 159, 129, 249, 144, 195, 135, 28, 62, 228, 240, 41, 162, 129, 25, 216, 223, 2, 243, 69, 179, 47,
    154, 125, 209, 124, 227, 69, 179, 159, 74, 249, 169, 148, 159, 74, 221, 251, 84, 202, 113, 28, 191, 166, 119,
    156, 191, 201, 11, 227, 114, 101, 81, 59, 89, 55, 191, 0, 0, 0, 0, 73, 69, 78, 68, 174, 66, 96, 130
};
const platform::ResourceRegistration kToolbarImagesResource(RT_BITMAP, MAKEINTRESOURCE(IDR_GELPHIN_TOOLBAR),
                                                            kToolbarImages, sizeof kToolbarImages);

// Menu 205: the header menu and the two body menus of the lists, each holding
// a separator; the attendance view loads it too.
const MenuItemTemplate kPopupItems[] = {
    {MF_POPUP, 0, u"1-left Header"},         {MF_SEPARATOR | MF_END, 0, nullptr},
    {MF_POPUP, 0, u"1-left body"},           {MF_SEPARATOR | MF_END, 0, nullptr},
    {MF_POPUP | MF_END, 0, u"1-right body"}, {MF_SEPARATOR | MF_END, 0, nullptr},
};
const MenuTemplate kPopupMenu = {kPopupItems, static_cast<UINT>(std::size(kPopupItems))};
const platform::ResourceRegistration kPopupMenuResource(RT_MENU, MAKEINTRESOURCE(IDR_GELPHIN_POPUP_MENU), &kPopupMenu,
                                                        sizeof kPopupMenu);

// Images of the two tab controls (16 x 16 each, magenta transparent): organisation, employees, clients,
// attendance, vacation.
const unsigned char kTabImages[] = {
    137, 80, 78, 71, 13, 10, 26, 10, 0, 0, 0, 13, 73, 72, 68, 82, 0, 0, 0, 80, 0, 0, 0, 16, 8, 2, 0, 0, 0, 14, 43,
    111, 150, 0, 0, 0, 83, 73, 68, 65, 84, 120, 218, 99, 248, 207, 240, 127, 68, 33, 134, 17, 234, 97, 131, 130, 3,
    4, 17, 178, 54, 133, 5, 14, 4, 17, 178, 250, 7, 19, 20, 8, 34, 100, 245, 7, 12, 12, 8, 34, 100, 245, 5, 14, 27,
    8, 162, 81, 15, 143, 122, 120, 212, 195, 163, 30, 30, 245, 240, 168, 135, 71, 61, 60, 234, 225, 81, 15, 143,
    122, 152, 22, 30, 30, 237, 45, 13, 91, 4, 0, 239, 105, 251, 10, 72, 238, 62, 3, 0, 0, 0, 0, 73, 69, 78, 68, 174,
    66, 96, 130
};
const platform::ResourceRegistration kTabImagesResource(RT_BITMAP, MAKEINTRESOURCE(IDB_GELPHIN_TAB_IMAGES), kTabImages,
                                                        sizeof kTabImages);

// Tooltip keys of the toolbar's controls (the key is also both defaults).
struct TooltipKey {
  int id;
  const char16_t* key;
};
constexpr TooltipKey kTooltipKeys[] = {
    {ID_GELPHIN_REFRESH, u"refresh"},   {ID_GELPHIN_ADD, u"add"},
    {ID_GELPHIN_SETTING, u"setting"},   {ID_GELPHIN_SEARCH_EDIT, u"keyword"},
    {ID_GELPHIN_FIND, u"search"},       {ID_GELPHIN_TYPE, u"type"},
    {ID_GELPHIN_PAGE, u"pages"},        {ID_GELPHIN_RUN_CMDS, u"run.cmds"},
    {ID_GELPHIN_SERVER_START, u"server.start"}, {ID_GELPHIN_SMS, u"sms"},
    {ID_GELPHIN_MEMBER, u"user.type"},  {57601, u"open"},
    {57603, u"save"},                   {57607, u"print"},
};

// The right tab control's pages: list, keyword, English, Korean, image.
struct RightPage {
  CMyReportCtrl CGelphinView::*list;
  const char16_t* key;
  const char16_t* english;
  const char16_t* korean;
  int image;
};
const RightPage kRightPages[] = {
    {&CGelphinView::m_wndUserReport, u"employee.list", u"Employee List", u"직원 리스트", 1},
    {&CGelphinView::m_wndClientReport, u"client.list", u"Client List", u"고객 리스트", 2},
    {&CGelphinView::m_wndAttendReport, u"attendance.list", u"Attendance List", u"근태현황", 3},
    {&CGelphinView::m_wndVacationReport, u"vacation.list", u"Vacation List", u"휴가 현황", 4},
};

std::u16string FormatProfileTime(const COleDateTime& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", t.GetYear(), t.GetMonth(), t.GetDay(), t.GetHour(),
                t.GetMinute(), t.GetSecond());
  return platform::Utf8ToWide(text);
}

// A profile time text into `date`; false (date kept) for an empty or unreadable text.
bool ParseProfileTime(const std::u16string& text, COleDateTime* date) {
  if (text.empty()) return false;
  SYSTEMTIME st{};
  if (Str2DateTimeW(text.c_str(), &st, nullptr, 2, nullptr, 0) < 3) return false;
  const COleDateTime parsed(st);
  if (parsed.GetStatus() != COleDateTime::valid) return false;
  *date = parsed;
  return true;
}

}  // namespace

IMPLEMENT_DYNCREATE(CGelphinView, CDbBaseNormalView)

CGelphinView::CGelphinView() {
  m_hSplitCursor = ::LoadCursor(nullptr, IDC_SIZEWE);
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
}

CGelphinView::~CGelphinView() {
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  if (m_hToolbarImage) ::DeleteObject(m_hToolbarImage);
}

BOOL CGelphinView::PreCreateWindow(CREATESTRUCT& cs) {
  if (!CDbBaseNormalView::PreCreateWindow(cs)) return FALSE;
  HINSTANCE instance = vexa_frame::Instance();
  WNDCLASS wc{};
  if (!::GetClassInfo(instance, kViewClassName, &wc)) {
    wc = WNDCLASS{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &::DefWindowProc;
    wc.hInstance = instance;
    wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kViewClassName;
    if (!::RegisterClass(&wc)) return FALSE;
  }
  cs.lpszClass = kViewClassName;
  return TRUE;
}

int CGelphinView::OnCreate(LPCREATESTRUCT cs) {
  if (CDbBaseNormalView::OnCreate(cs) == -1) return -1;
  platform::ScopedResourceHandle resources(vexa_frame::Instance());
  LoadSettings();
  return 0;
}

void CGelphinView::LoadSettings() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  m_nTrackerPos = static_cast<int>(profile.GetProfileInt(GELPHIN_LAYOUT_SECTION, u"TrackerPos", m_nTrackerPos));
  m_bShowOnlyDepth1 =
      static_cast<int>(profile.GetProfileInt(GELPHIN_LAYOUT_SECTION, u"ShowOnlyDepth1", m_bShowOnlyDepth1));
  m_nScene = static_cast<int>(profile.GetProfileInt(GELPHIN_LAYOUT_SECTION, u"lastScene", m_nScene));
}

void CGelphinView::SaveSettings() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileInt(GELPHIN_LAYOUT_SECTION, u"TrackerPos", m_nTrackerPos);
  profile.WriteProfileInt(GELPHIN_LAYOUT_SECTION, u"ShowOnlyDepth1", m_bShowOnlyDepth1);
  profile.WriteProfileInt(GELPHIN_LAYOUT_SECTION, u"lastScene", m_nScene);
}

std::u16string CGelphinView::Keyword(LPCTSTR key, LPCTSTR english, LPCTSTR korean, int language) {
  TCHAR text[kKeywordChars] = {};
  long code = 0;
  if (GetKeywordFromDbByLanguage(key, english, korean, kKeywordChars, language < 1 ? m_nLanguageIdx : language,
                                 text, &code, nullptr) &&
      text[0])
    return text;
  return english ? english : u"";
}

bool CGelphinView::BuildColumns(CMyReportCtrl& list, int columnSet, int language, int build) {
  if (!list.m_hWnd) return false;
  VEXA_RESULT_PKT_NULL2(&m_resultPkt);
  long code = 0;
  const DWORD company = m_pLoginInfo ? m_pLoginInfo->com_idx : 0;
  const DWORD user = m_pLoginInfo ? m_pLoginInfo->user_idx : 0;
  const bool ok = GetDataFromDbByLanguage(company, user, kModuleKey, columnSet, language, &m_resultPkt, &code) != 0;
  if (ok)
    list.InitReportColumns3(m_resultPkt.pBuf[VEXA_PKT_BUF_COL_CAPTIONS], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_OPTIONS],
                            m_resultPkt.pBuf[VEXA_PKT_BUF_COL_TYPES], m_resultPkt.pBuf[VEXA_PKT_BUF_COL_MODIFIERS],
                            m_resultPkt.pBuf[VEXA_PKT_BUF_COL_WIDTHS], 80, 1, build);
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  return ok;
}

bool CGelphinView::SetUpList(CMyReportCtrl& list, CWnd* parent, UINT id, int visible, int editable, int controlSwitch,
                             int gridStyle, int columnSet, LPCTSTR clipboardFormat) {
  if (!parent || !parent->m_hWnd) return false;
  if (!GfxSetupReportCtrl(&list, RECT{0, 0, 208, 154}, parent, id, 0, visible, editable, controlSwitch, 1, 0, 0, -1,
                          -1, 3, gridStyle) ||
      !list.m_hWnd)
    return false;
  BuildColumns(list, columnSet, m_nLanguageIdx, 1);
  list.EnableDragDrop(clipboardFormat, 7, 1);
  return true;
}

void CGelphinView::CreateTabControl(CXTPTabControl& tab, UINT id) {
  if (!tab.Create(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 208, 154), this, id)) return;
  tab.EnableToolTips(TRUE);
  tab.SetPosition(xtpTabPositionTop);
  // The lists on its pages notify the view.
  tab.SetForwardPageMessages(TRUE);
}

void CGelphinView::OnInitialUpdate() {
  CDbBaseNormalView::OnInitialUpdate();
  // Everything below runs once; a repeated initial update keeps the user's date filter.
  if (IsInitialized()) return;
  SetInitialized(TRUE);
  platform::ScopedResourceHandle resources(vexa_frame::Instance());

  m_tStartDate = m_tEndDate = COleDateTime::GetCurrentTime();
  m_tStartDate = m_tEndDate - COleDateTimeSpan(30.0);

  if (SharedWnds_s* shared = GetSharedWnds()) {
    m_pLoginInfo = shared->user;
    m_pAppSetting = shared->config_data;
  }
  if (m_pAppSetting) m_nLanguageIdx = m_pAppSetting->language_type;

  const std::u16string image = platform::ProgramFolderW() + kToolbarImageFile;
  m_hToolbarImage = PNG2HBITMAP(image.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

  if (m_wndToolBar.CreateToolBar(kToolbarStyle, this, IDC_GELPHIN_TOOLBAR))
    m_wndToolBar.LoadToolBar(IDR_GELPHIN_TOOLBAR, TRUE);

  CreateTabControl(m_wndLeftTab, IDC_GELPHIN_LEFT_TAB);
  SetUpList(m_wndOrgReport, &m_wndLeftTab, IDC_GELPHIN_ORG_REPORT, 1, 0, 0, 0, 1, u"GELPHIN_COM_ORG_RPT_CTL_Report");
  CreateTabControl(m_wndRightTab, IDC_GELPHIN_RIGHT_TAB);
  SetUpList(m_wndUserReport, &m_wndRightTab, IDC_GELPHIN_USER_REPORT, 0, 1, 1, 4, 2, u"GELPHIN_USER_RPT_CTL_Report");
  SetUpList(m_wndClientReport, &m_wndRightTab, IDC_GELPHIN_CLIENT_REPORT, 0, 1, 1, 4, 4,
            u"GELPHIN_CLIENTS_RPT_CTL_Report");
  SetUpList(m_wndAttendReport, &m_wndRightTab, IDC_GELPHIN_ATTEND_REPORT, 0, 1, 1, 4, 5,
            u"GELPHIN_ATTEND_RPT_CTL_Report");
  SetUpList(m_wndVacationReport, &m_wndRightTab, IDC_GELPHIN_VACATION_REPORT, 0, 1, 1, 4, 5,
            u"GELPHIN_VACATION_RPT_CTL_Report");

  m_popup_menu.LoadMenu(IDR_GELPHIN_POPUP_MENU);

  platform::ApplicationProfile& profile = platform::AppProfile();
  ParseProfileTime(profile.GetProfileString(GELPHIN_PROFILE_SECTION, u"StartTime", u""), &m_tStartDate);
  ParseProfileTime(profile.GetProfileString(GELPHIN_PROFILE_SECTION, u"EndTime", u""), &m_tEndDate);
  m_nUserType = static_cast<int>(profile.GetProfileInt(GELPHIN_PROFILE_SECTION, u"UserType", m_nUserType));

  for (CXTPTabControl* tab : {&m_wndLeftTab, &m_wndRightTab})
    if (tab->m_hWnd) tab->SetIcons(IDB_GELPHIN_TAB_IMAGES, CSize(16, 16), RGB(255, 0, 255));

  if (m_wndLeftTab.m_hWnd) m_wndLeftTab.InsertItem(0, u"Organization", m_wndOrgReport.GetSafeHwnd(), 0);
  if (m_wndRightTab.m_hWnd) {
    int index = 0;
    for (const RightPage& page : kRightPages) {
      const std::u16string caption = Keyword(page.key, page.english, page.korean);
      m_wndRightTab.InsertItem(index++, caption.c_str(), (this->*page.list).GetSafeHwnd(), page.image);
    }
  }

  for (CMyReportCtrl* list : {&m_wndOrgReport, &m_wndUserReport, &m_wndClientReport})
    if (list->m_hWnd) list->FocusSubItems(FALSE);
  if (m_wndUserReport.m_hWnd) m_wndUserReport.SetFreezeColumnsCount(5);

  // Fonts 1 to 3; the other three stay empty.
  m_fonts[0].CreateFont(8, 0, 0, 0, 400, 0, 0, 0, 1, 2, 1, DEFAULT_QUALITY, 0, u"Times New Roman");
  m_fonts[1].CreateFont(8, 0, 0, 0, 400, 0, 0, 0, 1, 2, 1, DEFAULT_QUALITY, 2, u"Arial");
  m_fonts[2].CreateFont(8, 0, 0, 0, 400, 0, 0, 0, 163, 2, 1, DEFAULT_QUALITY, 2, u"Tahoma");
  if (m_wndLeftTab.m_hWnd) m_wndLeftTab.SetFont(static_cast<HFONT>(m_fonts[0].GetSafeHandle()), TRUE);
  if (m_wndUserReport.m_hWnd) m_wndUserReport.SetFont(static_cast<HFONT>(m_fonts[0].GetSafeHandle()), TRUE);

  ShowScene(1, -1, 0xFF, SW_SHOW, FALSE, nullptr, TRUE);
  m_nLevelMark = IsUserLevelBranchManager() ? 3 : 0;

  if (m_pMemberCombo) {
    m_pMemberCombo->ResetContent();
    GfxXTPComboBoxAddTextValue(m_pMemberCombo, Keyword(u"user", u"User", u"회원").c_str(), 1, m_nUserType);
    GfxXTPComboBoxAddTextValue(m_pMemberCombo, Keyword(u"employee", u"Employee", u"직원").c_str(), 2, m_nUserType);
  }
  SYSTEMTIME st{};
  if (m_dtFilterStart.m_hWnd && m_tStartDate.GetAsSystemTime(st)) m_dtFilterStart.SetTime(&st);
  if (m_dtFilterEnd.m_hWnd && m_tEndDate.GetAsSystemTime(st)) m_dtFilterEnd.SetTime(&st);

  RefreshUITextByLanguageId(m_nLanguageIdx);
  RecalcLayout();
}

void CGelphinView::FillMemberCombo() {
  if (!m_pMemberCombo) return;
  m_pMemberCombo->ResetContent();
  GfxXTPComboBoxAddTextValue(m_pMemberCombo, Keyword(u"employee.list", u"Employee List", u"직원 리스트").c_str(), 2,
                             m_nUserType);
}

int CGelphinView::RefreshUITextByLanguageId(int language) {
  BuildColumns(m_wndOrgReport, 1, language, 0);
  BuildColumns(m_wndUserReport, 2, language, 0);
  BuildColumns(m_wndClientReport, 4, language, 0);
  if (CXTPTabManagerItem* item = m_wndLeftTab.m_hWnd ? m_wndLeftTab.GetItem(0) : nullptr)
    item->SetCaption(Keyword(u"organization", u"Organization", u"조직도", language).c_str());
  if (CXTPTabManagerItem* item = m_wndRightTab.m_hWnd ? m_wndRightTab.GetItem(0) : nullptr)
    item->SetCaption(Keyword(u"user.list", u"User List", u"사용자 리스트", language).c_str());
  FillMemberCombo();
  SetToolbarTooltips(language);
  return 0;
}

void CGelphinView::SetToolbarTooltips(int language) {
  if (!m_wndToolBar.m_hWnd) return;
  CXTPControls* controls = m_wndToolBar.GetControls();
  for (int i = 0; i < controls->GetCount(); ++i) {
    CXTPControl* control = controls->GetAt(i);
    if (!control) continue;
    for (const TooltipKey& k : kTooltipKeys)
      if (k.id == control->GetID()) control->SetTooltip(Keyword(k.key, k.key, k.key, language).c_str());
  }
}

BOOL CGelphinView::OnCreateControl(XTP_CREATECONTROLSTRUCT* cs) {
  if (!cs) return FALSE;
  const XTPButtonStyle style = xtpButtonCaption;
  auto combo = [&](CXTPControlComboBox*& field, const char16_t* caption, const char16_t* tooltip) {
    field = GfxCreateXTPToolbarComboBox(100, caption, tooltip, style, FALSE);
    cs->pControl = field;
    return field != nullptr;
  };
  switch (cs->nID) {
    case ID_GELPHIN_START_DATE:
    case ID_GELPHIN_END_DATE: {
      const bool start = cs->nID == ID_GELPHIN_START_DATE;
      CDateTimeCtrl& picker = start ? m_dtFilterStart : m_dtFilterEnd;
      CXTPControlCustom* control = GfxCreateXTPToolbarDateCtrl(cs->nID, &picker, this, 100, 22, style, -1, FALSE);
      if (!control) return FALSE;
      SYSTEMTIME st{};
      if ((start ? m_tStartDate : m_tEndDate).GetAsSystemTime(st)) picker.SetTime(&st);
      cs->pControl = control;
      return TRUE;
    }
    case ID_GELPHIN_FILTER:
      combo(m_pFilterCombo, u"필터", u"필터");
      return TRUE;
    case ID_GELPHIN_FILTER2:
      return combo(m_pFilterCombo2, u"필터", u"필터");
    case ID_GELPHIN_SEARCH_EDIT:
      m_pSearchEdit = GfxCreateXTPToolbarEditCtrl(100, u"검색", u"", u"검색어를 입력해 주세요", style, TRUE, 0, FALSE, 0);
      cs->pControl = m_pSearchEdit;
      return m_pSearchEdit != nullptr;
    case ID_GELPHIN_TYPE:
      return combo(m_pTypeCombo, u"형태", u"형태");
    case ID_GELPHIN_PAGE:
      return combo(m_pPageCombo, u"Page", u"페이지를 변경하세요");
    case ID_GELPHIN_MEMBER:
      return combo(m_pMemberCombo, u"멤버", u"직원 형태를 선택해 주세요");
    default:
      return FALSE;
  }
}

BOOL CGelphinView::DestroyWindow() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileInt(GELPHIN_PROFILE_SECTION, u"UserType", m_nUserType);
  profile.WriteProfileString(GELPHIN_PROFILE_SECTION, u"StartTime", FormatProfileTime(m_tStartDate).c_str());
  profile.WriteProfileString(GELPHIN_PROFILE_SECTION, u"EndTime", FormatProfileTime(m_tEndDate).c_str());
  VEXA_RESULT_PKT_FREE2(&m_resultPkt);
  return CDbBaseNormalView::DestroyWindow();
}

void CGelphinView::OnDestroy() {
  SaveSettings();
  CDbBaseNormalView::OnDestroy();
}

LRESULT CGelphinView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_XTP_CREATECONTROL:
      return OnCreateControl(reinterpret_cast<XTP_CREATECONTROLSTRUCT*>(lParam));
    case WM_XTP_UPDATECMDUI:
      OnUpdateCommand(static_cast<UINT>(wParam), reinterpret_cast<CCmdUI*>(lParam));
      return 0;
    case WM_VEXA_INITIALIZED:
      return OnCurWndInitialized(wParam, lParam);
    case WM_VEXA_RUN_CMD:
      return OnCurWndRunCmd(wParam, lParam);
    case WM_VEXA_STATE_CHANGED:
      return OnCurWndStateChanged(wParam, lParam);
    default:
      if (OnSplitterMessage(message, wParam, lParam)) return 0;
      return CDbBaseNormalView::WindowProc(message, wParam, lParam);
  }
}

// ---- the host's requests ----------------------------------------------------------------------

LRESULT CGelphinView::OnCurWndInitialized(WPARAM, LPARAM) {
  if (IsInitialized() && !m_bFetched) {
    m_bFetched = 1;
    FetchAllFromServer(nullptr, GetCurComIdx(), GetCurBranchIdx(), m_nUserType, 0,
                       m_pLoginInfo ? static_cast<int>(m_pLoginInfo->user_idx) : 0, nullptr, nullptr, nullptr, 0);
  }
  return 0;
}

void CGelphinView::OnWindowPosChanged(WINDOWPOS* pos) {
  if (pos && (pos->flags & SWP_SHOWWINDOW) && !m_bFetched && m_pLoginInfo && m_pLoginInfo->user_idx != 0) {
    m_bFetched = 1;
    m_nLevelMark = IsUserLevelBranchManager() ? 3 : 0;
    FetchAllFromServer(nullptr, GetCurComIdx(), GetCurBranchIdx(), m_nUserType, m_nListKind,
                       static_cast<int>(m_pLoginInfo->user_idx), nullptr, nullptr, nullptr, 0);
  }
  CDbBaseNormalView::OnWindowPosChanged(pos);
}

LRESULT CGelphinView::OnCurWndRunCmd(WPARAM wParam, LPARAM lParam) {
  const auto* params = reinterpret_cast<const VexaRunCmdParams_s*>(lParam);
  if (params) SetCurBranchIdx(params->com_idx, params->branch_idx);
  if (wParam == 13 || wParam == 46) {
    ShowWaitingWnd(Keyword(u"fetching.data", u"Fetching data", u"").c_str(),
                   Keyword(u"please.wait", u"Please wait.....", u"").c_str(), -1, 100, 0, -1);
    FetchAllFromServer(nullptr, GetCurComIdx(), GetCurBranchIdx(), m_nUserType, 0,
                       m_pLoginInfo ? static_cast<int>(m_pLoginInfo->user_idx) : 0, nullptr, nullptr, nullptr, 0);
    HideWaitingWnd();
  }
  return 0;
}

LRESULT CGelphinView::OnCurWndStateChanged(WPARAM wParam, LPARAM lParam) {
  if (wParam == 15 && lParam > 0) {
    m_nLanguageIdx = static_cast<int>(lParam);
    RefreshUITextByLanguageId(static_cast<int>(lParam));
  }
  return 0;
}

int CGelphinView::OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM, LPARAM, void*) {
  if (msgType == 2 && msg == 79)
    FetchAllFromServer(nullptr, GetCurComIdx(), GetCurBranchIdx(), m_nUserType, m_nListKind,
                       m_pLoginInfo ? static_cast<int>(m_pLoginInfo->user_idx) : 0, nullptr, nullptr, nullptr, 0);
  return 0;
}

int CGelphinView::RefreshWindow(int scene, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) {
  m_nScene = scene;
  RecalcLayout();
  Invalidate();
  return 1;
}

int CGelphinView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CGelphinView::OnReqGetZoom() { return m_nZoom; }

int CGelphinView::OnReqShowWindow(int showMode, DWORD, void* params, BYTE) {
  UpdateWindow();
  ShowWindow(showMode);
  if (showMode == VEXA_SHOW_FULL_SCREEN && params) {
    auto* target = static_cast<CWnd*>(params);
    if (m_wndUserReport.m_hWnd && target->m_hWnd) {
      ::SetParent(m_wndUserReport.m_hWnd, target->m_hWnd);
      SendFullScreenNotificationToMainFrame(&m_wndUserReport, 33);
      m_nShowMode = VEXA_SHOW_FULL_SCREEN;
    }
  }
  return 1;
}

CMyReportCtrl* CGelphinView::GetSelectedTabReport() {
  if (!m_wndRightTab.m_hWnd) return nullptr;
  const int page = m_wndRightTab.GetCurSel();
  if (page < 0 || page >= static_cast<int>(std::size(kRightPages))) return nullptr;
  CMyReportCtrl* list = &(this->*kRightPages[page].list);
  return list->m_hWnd ? list : nullptr;
}

}  // namespace gelphin
