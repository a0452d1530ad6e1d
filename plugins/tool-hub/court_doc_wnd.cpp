// The court-document view: its controls, lists and tabs, the layout, the
// colours, the settings, the page link and the command dispatch. The
// workbook, the document listing and the seizure claim live in their own
// files (court_doc_lawsuits.cpp, court_doc_files.cpp, court_doc_seizure.cpp).
#include "court_doc_wnd.h"

#include <initializer_list>
#include <optional>
#include <vector>

#include "app_run_setting.h"
#include "platform/base/format.h"
#include "platform/kits/ximage.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/loadimage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "report_popups.h"
#include "report_setup.h"
#include "str_webapi.h"

namespace siltra {
namespace {

constexpr char16_t kSection[] = u"Settings";
constexpr char16_t kKeyDocOutDir[] = u"SCOURT_DOC_DocOutDir";
constexpr char16_t kKeyDocSrcDir[] = u"SCOURT_DOC_DocSrcDir";
constexpr char16_t kKeyWebReportUrl[] = u"SCOURT_DOC_WebReportUrl";
constexpr char16_t kKeyLogWndOn[] = u"SCOURT_DOC_LogWndOn";
constexpr char16_t kKeyZipBackupOn[] = u"SCOURT_DOC_m_bZipBackupOn";

// Text limits of the members.
constexpr size_t kFolderChars = 260;
constexpr size_t kUrlChars = 200;
constexpr size_t kPageLinkChars = 260;

// The buttons' 24 x 24 icons.
constexpr UINT kIconNewLawsuit = 3338;
constexpr UINT kIconSeizure = 3342;
constexpr UINT kIconClassify = 3337;

constexpr char16_t kZipNotice[] =
    u"ZIP 파일로 보관하면, 원본 파일은 분리된 폴더로 이동됩니다.\n원본파일은 ZIP 파일로 보관되므로, 압축 해제하시면 "
    u"됩니다.";

// The lists: tab page caption, icon, column definitions, drag name, control
// switch and frozen columns.
struct ListSpec {
  UINT id;
  const char16_t* caption;
  int icon;
  const char16_t* columns;
  const char16_t* dragName;
  int controlSwitch;
  int frozen;
};
const ListSpec kDocList = {kDocListId,
                           u"소송문서",
                           0,
                           u":#5;:#25;그룹:?65; 문서분류:#80;갑/을:-35;증번호:-40; 파일명:480;제출일:#80;제출자:#80",
                           u"CMD_SIMUL_REPORT",
                           1,
                           6};
const ListSpec kPlaintiffList = {
    kPlaintiffListId,
    u"원고 당사자/변호인",
    1,
    u":#5;:#20;사용:?30;사건번호:?60;카테고리:?;코드:?;원고측(이름/법인):95;주민번호:100;주소:200;",
    u"DOC_GAB_REPORT",
    0,
    5};
const ListSpec kDefendantList = {
    kDefendantListId,
    u"피고 당사자/변호인",
    2,
    u":#5;:#20;사용:?30;사건번호:?60;카테고리:?;코드:?;피고측(이름/법인):95;주민번호:100;주소:200",
    u"DOC_EUL_REPORT",
    0,
    5};
const ListSpec kKeywordList = {kKeywordListId,
                               u"소송 관련 문서 타이틀",
                               3,
                               u":#5;:#20;사용:?30;분류:#80;카테고리:?;코드:?;문서명:340;비고:?80;비고:?40;",
                               u"DOC_KEYWORD_REPORT",
                               1,
                               5};
constexpr int kLogPageIcon = 4;
// The toolbar's layout for the view's width: horizontal, docked, committed.
constexpr DWORD kToolbarLayoutMode = 0x4A;
// The keyword list's "상세" column.
constexpr int kKeywordDetailColumn = 6;

std::u16string Cut(std::u16string text, size_t limit) {
  if (text.size() > limit) text.resize(limit);
  return text;
}

// 24 x 24 pictures of a few filled rectangles (left, top, right, bottom from
// the top-left corner) on a transparent ground, kept as icon files while the
// views are loaded.
struct IconPart {
  RECT box;
  COLORREF colour;
};
std::vector<BYTE> DrawIcon(std::initializer_list<IconPart> parts) {
  constexpr int kSize = 24;
  CxImage image;
  if (!image.Create(kSize, kSize, 32)) return {};
  for (const IconPart& part : parts)
    for (LONG y = part.box.top; y < part.box.bottom; ++y)
      for (LONG x = part.box.left; x < part.box.right; ++x) {
        image.SetPixelColor(x, kSize - 1 - y, part.colour);  // rows count from the bottom
        image.AlphaSet(x, kSize - 1 - y, 255);
      }
  BYTE* data = nullptr;
  long size = 0;
  if (!image.Encode(data, size, CXIMAGE_FORMAT_ICO)) return {};
  std::vector<BYTE> file(data, data + size);
  CxImage::FreeMemory(data);
  return file;
}

class ButtonIcons {
 public:
  ButtonIcons() {
    const COLORREF paper = RGB(0xF8, 0xF8, 0xF8), ink = RGB(0x50, 0x58, 0x60), green = RGB(0x2E, 0x8B, 0x3C);
    const COLORREF gold = RGB(0xE0, 0xA8, 0x30), red = RGB(0xC8, 0x30, 0x30), folder = RGB(0xF0, 0xC0, 0x48);
    // A sheet with a green plus: a new lawsuit.
    Register(0, kIconNewLawsuit,
             DrawIcon({{{3, 2, 17, 22}, ink},
                       {{4, 3, 16, 21}, paper},
                       {{6, 6, 14, 7}, ink},
                       {{6, 9, 14, 10}, ink},
                       {{6, 12, 11, 13}, ink},
                       {{12, 15, 23, 18}, green},
                       {{16, 11, 19, 22}, green}}));
    // A stack of coins under a red seal: a seizure claim.
    Register(1, kIconSeizure,
             DrawIcon({{{3, 16, 15, 20}, gold},
                       {{4, 12, 16, 16}, gold},
                       {{3, 8, 15, 12}, gold},
                       {{3, 11, 15, 12}, ink},
                       {{4, 15, 16, 16}, ink},
                       {{14, 3, 22, 11}, red},
                       {{17, 11, 19, 21}, red},
                       {{13, 20, 23, 22}, red}}));
    // Two folders, one blue and one yellow: sorting into folders.
    Register(2, kIconClassify,
             DrawIcon({{{1, 4, 8, 6}, RGB(0x30, 0x70, 0xC0)},
                       {{1, 6, 12, 14}, RGB(0x48, 0x90, 0xE0)},
                       {{11, 10, 18, 12}, RGB(0xC8, 0x96, 0x28)},
                       {{11, 12, 23, 21}, folder},
                       {{13, 8, 15, 10}, ink},
                       {{9, 15, 11, 17}, ink}}));
  }

 private:
  void Register(int slot, UINT id, const std::vector<BYTE>& file) {
    // An icon the program carries already (another view may own the id) stays.
    if (file.empty() || platform::FindResourceInChain(MAKEINTRESOURCE(id), RT_GROUP_ICON, nullptr)) return;
    files_[slot] = file;
    // In place: a registration belongs to the module its own address lies in.
    registered_[slot].emplace(RT_GROUP_ICON, MAKEINTRESOURCE(id), files_[slot].data(),
                              static_cast<DWORD>(files_[slot].size()));
  }
  std::vector<BYTE> files_[3];
  std::optional<platform::ResourceRegistration> registered_[3];
};

// The 24 x 24 icon `id` as the button's image; the bitmap stays the view's.
void SetButtonIcon(CButton& button, UINT id, HBITMAP& keep) {
  static ButtonIcons icons;
  if (!button.GetSafeHwnd()) return;
  HMODULE module = nullptr;
  if (!platform::FindResourceInChain(MAKEINTRESOURCE(id), RT_GROUP_ICON, &module)) return;
  HICON icon = static_cast<HICON>(::LoadImage(module, MAKEINTRESOURCE(id), IMAGE_ICON, 24, 24, LR_SHARED));
  if (!icon) return;
  const QImage image = platform::ui::IconImageOf(icon);
  if (image.isNull()) return;
  if (keep) ::DeleteObject(keep);
  keep = platform::ui::BitmapFromImage(image);
  button.SetBitmap(keep);
}

void ToTop(CWnd& wnd) {
  if (wnd.GetSafeHwnd()) ::SetWindowPos(wnd.GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace

IMPLEMENT_DYNCREATE(CSCourtDocWnd, CToolViewBase)

CSCourtDocWnd::CSCourtDocWnd(int) : CToolViewBase(kFormCourt) {}

CSCourtDocWnd::~CSCourtDocWnd() {
  for (HBITMAP& bitmap : m_hButtonImages)
    if (bitmap) {
      ::DeleteObject(bitmap);
      bitmap = nullptr;
    }
}

// ---- settings

void CSCourtDocWnd::LoadViewSettings() {
  platform::ApplicationProfile& profile = platform::AppProfile();
  m_szDocOutDir = Cut(profile.GetProfileString(kSection, kKeyDocOutDir, m_szDocOutDir.c_str()), kFolderChars);
  m_szDocSrcDir = Cut(profile.GetProfileString(kSection, kKeyDocSrcDir, m_szDocSrcDir.c_str()), kFolderChars);
  m_szWebReportUrl = Cut(profile.GetProfileString(kSection, kKeyWebReportUrl, m_szWebReportUrl.c_str()), kUrlChars);
  m_bLogWndOn = static_cast<int>(profile.GetProfileInt(kSection, kKeyLogWndOn, m_bLogWndOn));
  m_bZipBackupOn = static_cast<int>(profile.GetProfileInt(kSection, kKeyZipBackupOn, m_bZipBackupOn));
}

void CSCourtDocWnd::SaveViewSettings(int) {
  if (m_editSourceFolder.GetSafeHwnd())
    m_szDocSrcDir = Cut(std::u16string(m_editSourceFolder.GetPath().GetString()), kFolderChars);
  if (m_editResultFolder.GetSafeHwnd())
    m_szDocOutDir = Cut(std::u16string(m_editResultFolder.GetPath().GetString()), kFolderChars);
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileString(kSection, kKeyDocOutDir, m_szDocOutDir.c_str());
  profile.WriteProfileString(kSection, kKeyDocSrcDir, m_szDocSrcDir.c_str());
  profile.WriteProfileString(kSection, kKeyWebReportUrl, m_szWebReportUrl.c_str());
  profile.WriteProfileInt(kSection, kKeyLogWndOn, m_bLogWndOn);
  profile.WriteProfileInt(kSection, kKeyZipBackupOn, m_bZipBackupOn);
}

void CSCourtDocWnd::ApplyRunSettingDefaults() {
  if (m_szWebReportUrl.empty() && m_pRunSettings && m_pRunSettings->web_api_url)
    m_szWebReportUrl = Cut(m_pRunSettings->web_api_url, kUrlChars);
}

void CSCourtDocWnd::OnLogFolderReady() {
  m_szWorkbookPath = m_szExeDir + u"law_doc_config.xlsx";
  char ext[16] = {};
  if (m_pRunSettings) StrGetScriptFileExt(m_pRunSettings->server_script_type, ext, '.');
  m_szPageLink = u"doc/law_doc";
  for (const char* c = ext; *c; ++c) m_szPageLink.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
}

// ---- controls

void CSCourtDocWnd::CreateStatusRow() {
  const HFONT font = static_cast<HFONT>(m_font.GetSafeHandle());
  const CRect none(0, 0, 0, 0);
  const DWORD child = WS_CHILD | WS_VISIBLE;
  auto withFont = [font](CWnd& wnd, BOOL made) {
    if (made && wnd.GetSafeHwnd() && font) wnd.SetFont(font, FALSE);
  };

  // The first row.
  withFont(m_lbl3659,
           m_lbl3659.Create(u"소송", child | WS_BORDER | SS_CENTER | SS_CENTERIMAGE, none, this, kLabel3659));
  withFont(m_cmbLawsuits, m_cmbLawsuits.Create(child | CBS_DROPDOWN | WS_VSCROLL, none, this, kLawsuitComboId));
  withFont(m_btnNewLawsuit, m_btnNewLawsuit.Create(u"새 소송", child | BS_PUSHBUTTON, none, this, kNewLawsuitId));
  SetButtonIcon(m_btnNewLawsuit, kIconNewLawsuit, m_hButtonImages[0]);
  withFont(m_btnComplete,
           m_btnComplete.Create(u"완료처리", child | BS_PUSHBUTTON | WS_TABSTOP, none, this, kCompleteLawsuitId));
  withFont(m_btnSeizure,
           m_btnSeizure.Create(u"채권압류 신청", child | BS_PUSHBUTTON | WS_TABSTOP, none, this, kSeizureId));
  SetButtonIcon(m_btnSeizure, kIconSeizure, m_hButtonImages[1]);
  if (m_editWebUrl.Create(child | WS_BORDER | ES_AUTOHSCROLL, none, this, kWebUrlEditId)) {
    withFont(m_editWebUrl, TRUE);
    m_editWebUrl.SetWindowText(m_szWebReportUrl.c_str());
    m_editWebUrl.SetSel(0, 0);  // the address shown from its start
  }
  withFont(m_lbl3679, m_lbl3679.Create(m_szPageLink.c_str(), child | WS_BORDER | SS_LEFTNOWORDWRAP | SS_CENTERIMAGE,
                                       none, this, kLabel3679));
  withFont(m_btnPageLink, m_btnPageLink.Create(u"업로드", child | BS_PUSHBUTTON, none, this, kPageLinkId));
  if (m_chkZip.Create(u"ZIP 보관", child | BS_AUTOCHECKBOX | WS_TABSTOP, none, this, kZipOptionId)) {
    withFont(m_chkZip, TRUE);
    m_chkZip.SetCheck(m_bZipBackupOn ? BST_CHECKED : BST_UNCHECKED);
  }
  if (m_chkLogFull.Create(u"로그창", child | BS_AUTOCHECKBOX, none, this, kCheckLogFullId)) {
    withFont(m_chkLogFull, TRUE);
    m_chkLogFull.SetCheck(m_bLogWndOn ? BST_CHECKED : BST_UNCHECKED);
  }

  // The folder row on the documents tab's header line.
  withFont(m_lblSourceTitle, m_lblSourceTitle.Create(u"문서폴더", child | WS_BORDER | SS_CENTER | SS_CENTERIMAGE, none,
                                                     this, kLabelDelayId));
  if (m_editSourceFolder.Create(child | WS_BORDER, none, this, kSourceFolderId)) {
    withFont(m_editSourceFolder, TRUE);
    m_editSourceFolder.SetBrowseStyle(BES_XTP_CHOOSEDIR);
    m_editSourceFolder.SetPath(m_szDocSrcDir.c_str());
  }
  withFont(m_btnRefreshDocs, m_btnRefreshDocs.Create(u"새로고침", child | BS_PUSHBUTTON, none, this, kRefreshDocsId));
  withFont(m_btnClassify, m_btnClassify.Create(u"문서분류", child | BS_PUSHBUTTON, none, this, kClassifyId));
  SetButtonIcon(m_btnClassify, kIconClassify, m_hButtonImages[2]);
  withFont(m_lblResultTitle,
           m_lblResultTitle.Create(u"결과", child | WS_BORDER | SS_CENTER | SS_CENTERIMAGE, none, this, kLabelDelayId));
  if (m_editResultFolder.Create(child | WS_BORDER, none, this, kResultFolderId)) {
    withFont(m_editResultFolder, TRUE);
    m_editResultFolder.SetBrowseStyle(BES_XTP_CHOOSEDIR);
    m_editResultFolder.SetPath(m_szDocOutDir.c_str());
  }
  withFont(m_btnOpenResult, m_btnOpenResult.Create(u"GO", child | BS_PUSHBUTTON, none, this, kOpenResultId));

  // The template's status widgets keep their first contents.
  if (m_wndProgress.Create(child, none, this, kProgressId)) {
    withFont(m_wndProgress, TRUE);
    m_wndProgress.SetShowText(TRUE, u"%.0f%%");
    m_wndProgress.SetBarColour(RGB(0, 0, 255));
    m_wndProgress.SetBgColour(RGB(255, 255, 255));
  }
  withFont(m_lblCount, m_lblCount.Create(u"--/--", child, none, this, kLabelCountId));
  withFont(m_lblValue, m_lblValue.Create(u"0", child, none, this, kLabelValueId));
  withFont(m_lblDelay, m_lblDelay.Create(u"지연", WS_CHILD, none, this, kLabelDelayId));
  if (m_editDelay.Create(WS_CHILD | WS_BORDER, none, this, kEditDelayId)) {
    withFont(m_editDelay, TRUE);
    m_editDelay.SetWindowText(std::u16string(platform::StrFormatT(u"%d", m_nDelayValue)).c_str());
  }
  withFont(m_lblStatus, m_lblStatus.Create(u"", child | SS_LEFTNOWORDWRAP, none, this, kLabelStatusId));
}

void CSCourtDocWnd::CreateViewReports() {
  const DWORD tabStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  for (CXTPTabControl* tab : {&m_wndPlaintiffTab, &m_wndDefendantTab, &m_wndKeywordTab}) {
    const UINT id = tab == &m_wndPlaintiffTab   ? kPlaintiffTabId
                    : tab == &m_wndDefendantTab ? kDefendantTabId
                                                : kKeywordTabId;
    if (tab->Create(tabStyle, CRect(0, 0, 0, 0), this, id)) {
      // A new child lies under its elder siblings, so the status widgets
      // made before stay visible over the tab headers.
      ::SetWindowPos(tab->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      tab->SetPosition(xtpTabPositionTop);
      // The lists' notifications go on to the view.
      tab->SetForwardPageMessages(TRUE);
    }
  }
  struct Made {
    CMyReportCtrl* list;
    CXTPTabControl* tab;
    const ListSpec* spec;
  };
  const Made lists[] = {{&m_wndDocList, &m_wndMainTab, &kDocList},
                        {&m_wndPlaintiffs, &m_wndPlaintiffTab, &kPlaintiffList},
                        {&m_wndDefendants, &m_wndDefendantTab, &kDefendantList},
                        {&m_wndKeywords, &m_wndKeywordTab, &kKeywordList}};
  for (const Made& made : lists) {
    if (!made.tab->GetSafeHwnd()) continue;
    if (made.tab == &m_wndMainTab) made.tab->SetForwardPageMessages(TRUE);
    CRect page(0, 0, 0, 0);
    if (!GfxInitReportCtrl2(made.list, page, made.tab, made.spec->id, WS_BORDER, 1, 1, made.spec->controlSwitch, 1, 0,
                            0, -1, -1, made.spec->frozen, made.spec->columns, 80, u';', 0, 0, 1) ||
        !made.list->GetSafeHwnd())
      continue;
    made.list->EnableDragDrop(made.spec->dragName, 7, 1);
  }
}

void CSCourtDocWnd::FillMainTabPages() {
  struct Page {
    CXTPTabControl* tab;
    CMyReportCtrl* list;
    const ListSpec* spec;
  };
  const Page pages[] = {{&m_wndMainTab, &m_wndDocList, &kDocList},
                        {&m_wndPlaintiffTab, &m_wndPlaintiffs, &kPlaintiffList},
                        {&m_wndDefendantTab, &m_wndDefendants, &kDefendantList},
                        {&m_wndKeywordTab, &m_wndKeywords, &kKeywordList}};
  // Every tab control of the view shows the tab icons of the program folder.
  HBITMAP icons = nullptr;
  const std::u16string iconFile = m_szExeDir + u"res\\tab_icons.bmp";
  if (m_tabImages.GetImageCount() > 0)
    icons = static_cast<HBITMAP>(::LoadImage(nullptr, iconFile.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  for (const Page& page : pages) {
    if (!page.tab->GetSafeHwnd()) continue;
    if (page.tab != &m_wndMainTab && icons) page.tab->SetIcons(icons, CSize(16, 16), RGB(0, 255, 0));
    if (page.tab->GetItemCount() == 0 && page.list->GetSafeHwnd())
      page.tab->InsertItem(0, page.spec->caption, page.list->GetSafeHwnd(), page.spec->icon);
  }
  if (icons) ::DeleteObject(icons);
}

void CSCourtDocWnd::OnControlsBuilt() {
  // The log page (made by the template after the view's pages) has icon 4 here.
  if (m_pLogPage) m_pLogPage->SetImageIndex(kLogPageIcon);
  LoadLawsuitBook();
  RefreshDocuments(u".pdf.");
}

// ---- layout

void CSCourtDocWnd::RecalcLayout() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  const int L = client.left, W = client.right, B = client.bottom;

  // Drawing waits until every control has its place.
  SendMessage(WM_SETREDRAW, FALSE);

  if (m_wndToolBar.GetSafeHwnd()) {
    m_wndToolBar.CalcDynamicLayout(W, kToolbarLayoutMode);
    m_wndToolBar.MoveWindow(0, 0, W, 42, TRUE);
  }

  // The first row: a control that does not exist takes no room.
  struct Cell {
    CWnd* wnd;
    int width;
  };
  const Cell row[] = {{&m_lbl3659, 30},     {&m_cmbLawsuits, 360}, {&m_btnNewLawsuit, 70}, {&m_btnComplete, 60},
                      {&m_btnSeizure, 100}, {&m_editWebUrl, 100},  {&m_lbl3679, 90},       {&m_btnPageLink, 40},
                      {&m_chkZip, 65},      {&m_chkLogFull, 60}};
  int x = L;
  bool rowExists = false;
  for (const Cell& cell : row) {
    if (!cell.wnd->GetSafeHwnd()) continue;
    cell.wnd->MoveWindow(x, 42, cell.width, 24, TRUE);
    x += cell.width;
    rowExists = true;
  }

  // The status widgets.
  MoveIfExists(m_lblDelay, W - 350, 66, 30, 18);
  MoveIfExists(m_editDelay, W - 320, 66, 50, 18);
  MoveIfExists(m_lblCount, W - 270, 45, 75, 18);
  MoveIfExists(m_lblValue, W - 290, 68, 45, 18);
  MoveIfExists(m_wndProgress, W - 245, 68, 60, 18);
  MoveIfExists(m_lblStatus, W - 185, 68, 195, 18);

  // The party and keyword tabs.
  const int top = 42 + (rowExists ? 24 : 0);
  const int upperHeight = 160;
  for (CXTPTabControl* tab : {&m_wndPlaintiffTab, &m_wndDefendantTab, &m_wndKeywordTab}) {
    if (!tab->GetSafeHwnd()) continue;
    const int left = tab == &m_wndPlaintiffTab ? L : tab == &m_wndDefendantTab ? L + 200 : L + 400;
    const int width = tab == &m_wndKeywordTab ? W - left : 200;
    tab->MoveWindow(left, top, width, upperHeight, TRUE);
    if (!tab->IsWindowVisible()) tab->ShowWindow(SW_SHOW);
  }

  // The documents tab, and the log tab under it when the log window is on.
  const int docsTop = top + upperHeight;
  if (m_bLogWndOn) {
    MoveIfExists(m_wndMainTab, L, docsTop, W - L, B - 120 - 2 - docsTop);
    if (m_wndLogTab.GetSafeHwnd()) {
      m_wndLogTab.MoveWindow(L, B - 120, W - L, 120, TRUE);
      m_wndLogTab.ShowWindow(SW_SHOW);
    }
  } else {
    if (m_wndLogTab.GetSafeHwnd()) m_wndLogTab.ShowWindow(SW_HIDE);
    MoveIfExists(m_wndMainTab, L, docsTop, W - L, B - docsTop);
  }
  if (m_wndMainTab.GetSafeHwnd() && !m_wndMainTab.IsWindowVisible()) m_wndMainTab.ShowWindow(SW_SHOW);

  // The folder row on the documents tab's header line, right of its tab.
  struct Place {
    CWnd* wnd;
    int width;
    int advance;
  };
  const Place folders[] = {{&m_lblSourceTitle, 50, 50}, {&m_editSourceFolder, 180, 200},
                           {&m_btnRefreshDocs, 55, 58}, {&m_btnClassify, 85, 88},
                           {&m_lblResultTitle, 30, 30}, {&m_editResultFolder, 180, 200},
                           {&m_btnOpenResult, 35, 35}};
  x = L + 200;
  for (const Place& place : folders) {
    MoveIfExists(*place.wnd, x, docsTop + 1, place.width, 20);
    x += place.advance;
  }

  // Z-order: the status widgets (but 3665 and 3664) and the folder row above the tabs.
  for (CWnd* wnd : {static_cast<CWnd*>(&m_lblDelay), static_cast<CWnd*>(&m_editDelay), static_cast<CWnd*>(&m_lblValue),
                    static_cast<CWnd*>(&m_lblStatus)})
    ToTop(*wnd);
  for (const Place& place : folders) ToTop(*place.wnd);

  SendMessage(WM_SETREDRAW, TRUE);
  Invalidate(TRUE);
}

// ---- commands

BOOL CSCourtDocWnd::OnViewCommand(UINT id, UINT code) {
  switch (id) {
    case kCmdRefresh:
      LoadLawsuitBook();
      return TRUE;
    case kCompleteLawsuitId:
      if (code == BN_CLICKED) OnCompleteLawsuit();
      return TRUE;
    case kSeizureId:
      if (code == BN_CLICKED) OnSeizureClaim();
      return TRUE;
    case kZipOptionId:
      if (code == BN_CLICKED) OnZipOption();
      return TRUE;
    case kCheckLogFullId:
      if (code == BN_CLICKED) OnLogWindowOption();
      return TRUE;
    case kLawsuitComboId:
      if (code == CBN_SELCHANGE) OnLawsuitChosen();
      return code == CBN_SELCHANGE;
    case kRefreshDocsId:
      if (code == BN_CLICKED) RefreshDocuments(u".pdf.");
      return TRUE;
    case kOpenResultId:
      if (code == BN_CLICKED) OnOpenResultFolder();
      return TRUE;
    case kClassifyId:
      if (code == BN_CLICKED) OnClassifyDocuments();
      return TRUE;
    case kNewLawsuitId:
      if (code == BN_CLICKED) OnNewLawsuit();
      return TRUE;
    case kPageLinkId:
      if (code == BN_CLICKED) OpenPageLink();
      return TRUE;
    default:
      return FALSE;
  }
}

void CSCourtDocWnd::OnExportList() { SaveLawsuitBook(); }

void CSCourtDocWnd::OnZipOption() {
  m_bZipBackupOn = m_bZipBackupOn ? 0 : 1;
  if (m_chkZip.GetSafeHwnd()) m_chkZip.SetCheck(m_bZipBackupOn ? BST_CHECKED : BST_UNCHECKED);
  if (m_bZipBackupOn) ::MessageBox(GetSafeHwnd(), kZipNotice, u"NOTIFICATION", MB_OK | MB_ICONWARNING);
}

void CSCourtDocWnd::OnLogWindowOption() {
  if (m_chkLogFull.GetSafeHwnd()) m_bLogWndOn = m_chkLogFull.GetCheck() == BST_CHECKED ? 1 : 0;
  RecalcLayout();
  platform::AppProfile().WriteProfileInt(kSection, kKeyLogWndOn, m_bLogWndOn);
}

void CSCourtDocWnd::OpenPageLink() {
  if (m_editWebUrl.GetSafeHwnd()) m_szWebReportUrl = Cut(m_editWebUrl.GetWindowText(), kUrlChars);
  if (m_lbl3679.GetSafeHwnd()) m_szPageLink = Cut(m_lbl3679.GetWindowText(), kPageLinkChars);
  const std::u16string link = m_szWebReportUrl + m_szPageLink;
  if (link.empty()) return;
  ::ShellExecute(GetSafeHwnd(), u"open", link.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// ---- reports

LRESULT CSCourtDocWnd::OnToolReportNotify(UINT id, NMHDR* nm) {
  // This view's lists are 3061 to 3065.
  if (id > kKeywordListId) return 0;
  if (!nm || (nm->code != XTP_NM_REPORT_VALUECHANGED && nm->code != XTP_NM_REPORT_CHECKED))
    return CToolViewBase::OnToolReportNotify(id, nm);
  // A value or check change marks the row modified; the party and keyword
  // lists are redrawn.
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  CMyReportCtrl* list = ReportById(id);
  if (!list || !item->pItem || !item->pColumn || !item->pRow) return 0;
  CXTPReportRecord* record = item->pRow->GetRecord();
  if (!record) return 0;
  list->SetModified(record, 1, 0, 0, 0, 0, 0, nullptr);
  if (id == kPlaintiffListId || id == kDefendantListId || id == kKeywordListId) list->RedrawControl();
  return 1;
}

BOOL CSCourtDocWnd::OnReportItemButton(UINT listId, CXTPReportRecord* record, CXTPReportRecordItem* item, int column,
                                       int) {
  if (listId != kKeywordListId || !record || !item) return FALSE;
  CXTPReportColumn* col = m_wndKeywords.GetColumns()->Find(column);
  if (!col) col = m_wndKeywords.GetColumns()->GetAt(column);
  if (!col || col->GetItemIndex() != kKeywordDetailColumn) return FALSE;
  CXTPReportRow* row = m_wndKeywords.GetRows()->Find(record);
  if (!row) return FALSE;
  GfxShowReportCtrlEditPopup(&m_wndKeywords, kKeywordListId, row, col, record, item, 400, 100, 0);
  return TRUE;
}

CMyReportCtrl* CSCourtDocWnd::ReportById(UINT id) {
  switch (id) {
    case kDocListId:
      return &m_wndDocList;
    case kPlaintiffListId:
      return &m_wndPlaintiffs;
    case kDefendantListId:
      return &m_wndDefendants;
    case kKeywordListId:
      return &m_wndKeywords;
    default:
      return nullptr;
  }
}

// ---- messages

HBRUSH CSCourtDocWnd::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  // The template colours 3667 (blue) and 3669 (red) on a transparent ground.
  HBRUSH brush = CToolViewBase::OnCtlColor(dc, control, kind);
  if (dc && control && control->GetSafeHwnd() && control->GetSafeHwnd() == m_chkZip.GetSafeHwnd())
    ::SetTextColor(dc, RGB(255, 0, 255));
  return brush;
}

LRESULT CSCourtDocWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The host's start-up message reaches this view only by mistake: nothing to do.
  if (message == WM_VEXA_INITIALIZED) return 0;
  return CToolViewBase::WindowProc(message, wParam, lParam);
}

}  // namespace siltra
