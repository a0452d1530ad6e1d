// The lottery number generator view: construction, start-up, the command
// table, keys, mouse, colours, the number list and the kind change.
#include "murvane_dlg.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "choice_helpers.h"
#include "lotto_server.h"
#include "number_list.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/view.h"
#include "str_clipboard.h"
#include "vexa_contract.h"
#include "vexa_frame.h"

namespace murvane {
namespace {

// The host's close command to its modules.
constexpr UINT kHostClosing = 109;
// The buttons' images are drawn at this size (the icons are 32 x 32).
constexpr int kButtonIconSize = 16;
// Pages the view opens with the shell (settings of the view).
const char16_t kPrinterShopUrl[] = u"https://www.tarvel.example/shop/printer";
const char16_t kMakerSiteUrl[] = u"https://www.tarvel.example/";

}  // namespace

// Lets the framework create the view from its run-time class, which is why the class needs a
// constructor without arguments.
IMPLEMENT_DYNCREATE(CMurvaneDlg, CDbBaseFormView)

CMurvaneDlg::CMurvaneDlg() : CDbBaseFormView(IDD_MURVANE_FORM) {
  // The trailing parentheses zero the buffers. Together the three take 26,000,000 bytes for each
  // view, and they are released only in the destructor, so the pointers can be used for the whole
  // life of the view.
  m_pModuleOutput = new char[kModuleOutputBytes]();
  m_pModuleOutput2 = new char[kModuleOutputBytes]();
  m_pWorkText = new char[kWorkTextBytes]();
  m_szToday = TodayText();
  // Takes two strings and then three integers, in that order; a changed text has to keep these
  // types and their sequence. Start-up fills it with an empty string, today's date and three
  // zeros, so the middle line ends in "(0@0/0)".
  m_szAdFormat = u"%s\r\n\r\n%s(%d@%d/%d)\r\n1등 당첨을 기원합니다.";
  m_szPrinterShopUrl = kPrinterShopUrl;
  m_szMakerSiteUrl = kMakerSiteUrl;
  m_szLogListUrl = kMakerSiteUrl;  // replaced at start
  ResetSlipLayout();
}

// Also covers a view that is deleted without DestroyWindow having run. After a normal close
// DeleteConfigDlg finds a null pointer and returns at once.
CMurvaneDlg::~CMurvaneDlg() {
  delete[] m_pModuleOutput;
  delete[] m_pModuleOutput2;
  delete[] m_pWorkText;
  m_pModuleOutput = m_pModuleOutput2 = m_pWorkText = nullptr;
  FreeBetSheets();
  DeleteConfigDlg();
  FreeColourCombo();
}

std::u16string CMurvaneDlg::TodayText() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  // Fills the caller's own structure instead of the C library's shared one, so a call on another
  // thread cannot change the result.
  localtime_r(&now, &tm);
  // tm_year counts from 1900 and tm_mon from 0. For 5 March 2024 they are 124 and 2, so 124 % 100
  // gives 24, 2 + 1 gives 3, and the text is "24.03.05".
  return platform::StrFormatW(u"%02d.%02d.%02d", tm.tm_year % 100, tm.tm_mon + 1, tm.tm_mday);
}

void CMurvaneDlg::ResetSlipLayout() {
  // A fresh structure sets every value to 0, so those not assigned below (y, the special-number
  // origin and the area size) do not keep numbers from an earlier layout.
  m_slip = ViewSlipLayout{};
  m_slip.x = 50.7;
  m_slip.colPitch = 4.1;
  m_slip.rowPitch = 6.8;
  m_slip.gameSpacingX = 28.9;
  m_slip.gameSpacingY = 17.8;
  m_slip.markWidth = 2.0;
  m_slip.markHeight = 4.0;
}

// The window stored here is the one OnLButtonDown drags. OnInitialUpdate replaces it when the
// shared record has a main window with a handle.
int CMurvaneDlg::SetModuleValue(DWORD value, HWND hostWnd) {
  m_dwModuleValue = value;
  m_hHostWnd = hostWnd;
  return 0;
}

std::u16string CMurvaneDlg::LayoutWorkbookPath() const { return m_szExeDir + u"template\\lotto\\lotto_ui_guide.xlsx"; }

// Selects the row of the stored kind, or failing that the row of the stored title. If m_nGameType
// matches row 2 and the title matches row 5, row 2 is selected and the title becomes that of row
// 2.
void CMurvaneDlg::FillKindCombo() {
  if (!m_comboKind.GetSafeHwnd()) return;
  m_comboKind.ResetContent();
  int byType = -1, byTitle = -1;
  for (const LotteryKindEntry& entry : LotteryKinds()) {
    const int index = m_comboKind.AddString(entry.title.c_str());
    if (index < 0) continue;
    // The kind travels as the item's data, so SelectLotteryKind can read it back from the selected
    // row without searching the kind table.
    m_comboKind.SetItemData(index, static_cast<DWORD_PTR>(entry.kind));
    if (byType < 0 && entry.kind == m_nGameType) byType = index;
    if (byTitle < 0 && !m_szCurGameTitle.empty() && entry.title == m_szCurGameTitle) byTitle = index;
  }
  const int sel = byType >= 0 ? byType : byTitle;
  if (sel < 0) return;  // a stored kind without an entry: nothing selected, the fields stay
  m_comboKind.SetCurSel(sel);
  // Both fields are read back from the selected row, so kind and title agree afterwards even when
  // only one of them had matched.
  m_nGameType = static_cast<int>(m_comboKind.GetItemData(sel));
  m_szCurGameTitle = m_comboKind.GetLBText(sel);
}

void CMurvaneDlg::FillMatchExcludeCombo() {
  if (!m_comboMatch.GetSafeHwnd()) return;
  m_comboMatch.ResetContent();
  int six = -1;
  // Adds rows for 4, 5 and 6 and stores the bare number as item data, so the wording of a row can
  // change without affecting its value.
  for (int n = 4; n <= 6; ++n) {
    const int index = m_comboMatch.AddString(platform::StrFormatW(u"%d개 일치 제외", n).c_str());
    m_comboMatch.SetItemData(index, static_cast<DWORD_PTR>(n));
    if (n == 6) six = index;
  }
  // The combo shows 6 while the exclusion keeps its 4 until the user picks an item.
  m_comboMatch.SetCurSel(six);
}

// The steps build on each other. The stored settings come before the kind combo, which selects by
// them; the draw store gets the kind the combo settled on; the settings dialog has to exist before
// the advertisement text is exchanged with it. The refresh starts last, when the store and the
// controls are in place.
void CMurvaneDlg::OnInitialUpdate() {
  CDbBaseFormView::OnInitialUpdate();
  // The framework may call this again for the same view. A repeated call gets no further than the
  // base class, so nothing is created or loaded twice.
  if (m_bSetUp) return;
  m_bSetUp = true;
  // 1. The plug-in's resources; what the host lends through the shared record.
  platform::ScopedResourceHandle resources(vexa_frame::Instance());
  // Paths are built by appending to this text with no separator in between, as in the "Settings"
  // path below, so it has to end in a backslash.
  m_szExeDir = platform::ProgramFolderW();
  // These pointers are borrowed from the host; the view keeps them but does not delete them.
  // Without a shared record they stay as they were, and so does the host window given to
  // SetModuleValue.
  if (SharedWnds_s* shared = GetSharedWnds()) {
    m_pRunSetting = shared->config_data;
    m_pSettingsDb = shared->m_db;
    m_pLoginInfo = shared->user;
    if (shared->mainwnd && shared->mainwnd->GetSafeHwnd()) m_hHostWnd = shared->mainwnd->GetSafeHwnd();
  }
  // 2. The toolbar.
  if (!m_wndToolBar.GetSafeHwnd() && m_wndToolBar.CreateToolBar(0x50402810, this, IDC_LOTTO_TOOLBAR))
    m_wndToolBar.LoadToolBar(IDR_LOTTO_TOOLBAR);
  // 3. The printers.
  if (m_comboPrinters.GetSafeHwnd()) GfxEnumPrinterList(&m_comboPrinters, m_szPrinterName.c_str());
  // 4. The browse edit for workbooks, over the template's place for it.
  CreateBrowseEdit();
  // 5. The past-draw match limit.
  FillMatchExcludeCombo();
  // 6. The games text takes (almost) any length.
  if (m_editGames.GetSafeHwnd()) m_editGames.SetLimitText(0x7FFFFFFE);
  // 7. The stored settings.
  LoadViewSettings();
  // 8. The lottery kinds.
  FillKindCombo();
  // 9. The draw store in the program's Settings folder (the stored path is not used).
  m_szDataFilePath = m_szExeDir + u"Settings\\data.db";
  // The store learns its kind before it is opened and before the refresh thread, started in the
  // last step, works with it.
  m_store.SetGameType(m_nGameType);
  OpenDataDb(true);
  // 10. The lottery settings dialog, hidden.
  if (!m_pConfigDlg) CreateConfigDlg();
  // 11.
  RefreshAdText(FALSE);
  // 12. Only-mine and the print range.
  if (m_checkOnlyMine.GetSafeHwnd()) m_checkOnlyMine.SetCheck(m_bOnlyMine ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemText(IDC_LOTTO_FROM_PAGE, platform::StrFormatW(u"%d", m_nPrintFromPage).c_str());
  // The default of -1 is shown as it stands; ReadPrintRange reads it back as "to the last sheet".
  SetDlgItemText(IDC_LOTTO_TO_PAGE, platform::StrFormatW(u"%d", m_nPrintToPage).c_str());
  // 13. The advertisement text: the view's own replaces the dialog's copy, else it takes it.
  if (!m_szUserPPLText.empty())
    SetConfigDlgAdText(m_szUserPPLText);
  else
    m_szUserPPLText = ConfigDlgAdText();
  // A Windows multi-line edit breaks a line only at "\r\n", so a text holding bare "\n" would
  // otherwise show as one line.
  m_szUserPPLText = NormalizeLineBreaks(m_szUserPPLText);
  // 14. Nickname and the bet-list checks.
  if (m_szNickName.empty()) m_szNickName = u"닉네임";
  SetDlgItemText(IDC_LOTTO_NICKNAME, m_szNickName.c_str());
  if (m_checkRank3Only.GetSafeHwnd()) m_checkRank3Only.SetCheck(m_bRank3Only ? BST_CHECKED : BST_UNCHECKED);
  if (m_checkAnalyseAtOnce.GetSafeHwnd())
    m_checkAnalyseAtOnce.SetCheck(m_bAnalyseAtOnce ? BST_CHECKED : BST_UNCHECKED);
  // 15. The web tab's page.
  m_szLogListUrl = MakeLogListUrl();
  // 16. Fonts.
  CreateFonts();
  // 17 to 20. Tabs, web view and reports; the lower tab's row stays on top of it.
  CreateTabsAndReports();
  BringRowToTop();
  // 21. Spins, link, browse edit, job kind.
  if (m_spinCount.GetSafeHwnd()) m_spinCount.SetRange32(5, 30000);
  if (m_spin3035.GetSafeHwnd()) m_spin3035.SetRange32(1, 100);
  m_link.SetURL(m_szMakerSiteUrl);
  if (m_browseExcel.GetSafeHwnd()) m_browseExcel.SetPath(m_szExcelDataFile.c_str());
  m_nJobKind = 0;
  // 22. Button images.
  SetButtonImages();
  // 23. The advertisement box as printed, before any game.
  m_szAdText = platform::StrFormatW(m_szAdFormat.c_str(), u"", m_szToday.c_str(), 0, 0, 0);
  SetDlgItemText(IDC_LOTTO_AD_TEXT, m_szUserPPLText.c_str());
  SetDlgItemText(IDC_LOTTO_AD_RESULT, m_szAdText.c_str());
  // 24. The mark colours.
  SetUpColourCombo();
  // 25. Counts and options; option 1 starts at 20 whatever was stored.
  SetDlgItemText(IDC_LOTTO_GAME_COUNT, platform::StrFormatW(u"%d", m_nLineCnt).c_str());
  // Both edits start from m_nLineCnt: the wanted game count here begins as the line count.
  SetDlgItemText(IDC_LOTTO_LINE_COUNT, platform::StrFormatW(u"%d", m_nLineCnt).c_str());
  SetDlgItemText(IDC_LOTTO_MIN_HITS, platform::StrFormatW(u"%d", m_nMinHits).c_str());
  m_nMaxBlankGap = 20;
  SetDlgItemText(IDC_LOTTO_OPTION1, u"20");
  SetDlgItemText(IDC_LOTTO_OPTION2, platform::StrFormatW(u"%d", m_nGapMax).c_str());
  SetDlgItemText(IDC_LOTTO_OPTION3, platform::StrFormatW(u"%d", m_nGapCnt).c_str());
  SetDlgItemText(IDC_LOTTO_OPTION4, platform::StrFormatW(u"%d", m_nOption4).c_str());
  // 26. Fields to controls; dropped files.
  UpdateData(FALSE);
  DragAcceptFiles(TRUE);
  // 27. The generator module.
  LoadSubModule(std::u16string());
  FillModuleCombo();
  // 28. The first fetch of draws and the bet list.
  StartWorkThread(1, 0, 0, 0, FALSE);
}

// Dropping each "\r" and then putting one before each "\n" makes the result the same however often
// it runs: "a\nb" and "a\r\nb" both become "a\r\nb". A "\r" with no "\n" after it disappears, so
// "a\rb" becomes "ab".
std::u16string CMurvaneDlg::NormalizeLineBreaks(const std::u16string& text) {
  std::u16string out;
  out.reserve(text.size() + 8);
  for (char16_t c : text) {
    if (c == u'\r') continue;
    if (c == u'\n') out += u'\r';
    out += c;
  }
  return out;
}

// The address reflects m_bOnlyMine at the time of the call; after that switch changes,
// m_szLogListUrl is out of date until this is called again.
std::u16string CMurvaneDlg::MakeLogListUrl() const {
  const LottoServerSync sync(MakeLottoServerSettings(m_pRunSetting), m_pLoginInfo);
  return platform::Utf8ToWide(sync.LogListPageUrl(m_bOnlyMine != 0));
}

void CMurvaneDlg::CreateFonts() {
  auto arial = [](CFont& font, int height, int width) {
    // An existing font is kept, so a second call does not replace a handle that controls are
    // already drawing with.
    if (!font.GetSafeHandle())
      font.CreateFont(height, width, 0, 0, FW_DONTCARE, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, u"Arial");
  };
  // The print font is only created here, while the other three are also handed to controls below.
  // A width of 0 lets the system choose the width that suits the height.
  arial(m_fontPrint, 330, 140);
  arial(m_fontGames, 30, 0);
  arial(m_fontCounts, 25, 0);
  arial(m_fontOptions, 20, 0);
  // WM_SETFONT passes the handle without giving up ownership, so the fonts are members that have
  // to outlive their use by the controls. An id with no control is skipped.
  auto use = [this](int id, CFont& font) {
    if (HWND h = ::GetDlgItem(m_hWnd, id))
      ::SendMessage(h, WM_SETFONT, reinterpret_cast<WPARAM>(font.GetSafeHandle()), TRUE);
  };
  use(IDC_LOTTO_GAMES, m_fontGames);
  for (int id : {IDC_LOTTO_GAME_COUNT, IDC_LOTTO_MIN_HITS, IDC_LOTTO_LINE_COUNT, IDC_LOTTO_AMOUNT})
    use(id, m_fontCounts);
  for (int id : {IDC_LOTTO_OPTION1, IDC_LOTTO_OPTION2, IDC_LOTTO_OPTION3, IDC_LOTTO_OPTION4}) use(id, m_fontOptions);
}

// Each call lifts one control above its siblings, so after the loop the row lies over the tab
// windows that share its area. It therefore has to run after those windows are made.
void CMurvaneDlg::BringRowToTop() {
  for (int id : {IDC_LOTTO_RESULT_COMBO, IDC_LOTTO_WIN_NUMS, IDC_LOTTO_SEARCH, IDC_LOTTO_ANALYSE, IDC_LOTTO_REFRESH_LOG,
                 IDC_LOTTO_ANALYSE_AT_ONCE, IDC_LOTTO_RANK3_ONLY, IDC_LOTTO_ONLY_MINE, IDC_LOTTO_SHOW_ALL})
    if (HWND h = ::GetDlgItem(m_hWnd, id)) ::BringWindowToTop(h);
}

void CMurvaneDlg::SetButtonImages() {
  // One row per button: the member, its icon resource and whether it is drawn flat. A further
  // button image needs only another row.
  struct Image {
    CButtonST* button;
    int icon;
    bool flat;
  } const images[] = {{&m_btnSaveServer, 3336, false}, {&m_btnSaveFile, 3332, false}, {&m_btnOpenFile, 3333, false},
                      {&m_btnCombine, 3331, true},     {&m_btnGenerate, 3134, true},  {&m_btnPrintNums, 3135, false},
                      {&m_btnTestSpacing, 3133, false}, {&m_btnAnalyse, 4018, true}};
  for (const Image& image : images) {
    // The form may lack a button; its member then has no window to draw on and is passed over.
    if (!image.button->GetSafeHwnd()) continue;
    image.button->SetIcon(image.icon, kButtonIconSize, kButtonIconSize);
    if (image.flat) image.button->SetFlat(TRUE);
  }
}

void CMurvaneDlg::CreateBrowseEdit() {
  // A second run would find the browse edit itself under this id, take it for the placeholder and
  // destroy it.
  if (m_browseExcel.GetSafeHwnd()) return;
  // Position and size used when the template has no placeholder under this id.
  RECT r{0, 0, 160, 24};
  if (HWND place = ::GetDlgItem(m_hWnd, IDC_LOTTO_EXCEL_FILE)) {
    ::GetWindowRect(place, &r);
    // GetWindowRect reports screen coordinates, while a child is created in its parent's client
    // coordinates. The rectangle has to be read before the placeholder is destroyed, and the
    // placeholder has to go because the new control takes over its id.
    ScreenToClient(&r);
    ::DestroyWindow(place);
  }
  if (!m_browseExcel.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, r, this, IDC_LOTTO_EXCEL_FILE)) return;
  m_browseExcel.SetBrowseStyle(BES_XTP_CHOOSEFILE);
  m_browseExcel.SetDlgOpenFile(TRUE);
  m_browseExcel.SetDlgDefExt(u"xlsx");
  // The filter is a series of pairs, the shown text and then its patterns, divided by "|" and
  // closed by "||".
  m_browseExcel.SetDlgFilter(u"Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||");
}

BOOL CMurvaneDlg::DestroyWindow() {
  // The refresh thread first: it works on the store and the view.
  AbortWorkThread();
  FreeBetSheets();
  m_store.Close();
  // Saved while the controls and the settings dialog still exist. PostNcDestroy saves once more
  // when both are gone, so SaveViewSettings has to work in either state.
  SaveViewSettings();
  DeleteConfigDlg();
  FreeSubModule();
  return CDbBaseFormView::DestroyWindow();
}

void CMurvaneDlg::PostNcDestroy() {
  // The controls are gone and so is the settings dialog: the fields are written as they stand.
  SaveViewSettings();
  CDbBaseFormView::PostNcDestroy();
}

// Type 1 is delivered with SendMessage, so the view has finished handling it before this returns;
// its result is dropped. Type 2 reacts to the closing command alone, and other types are ignored.
int CMurvaneDlg::OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void*) {
  if (msgType == 1) {
    if (m_hWnd) ::SendMessage(m_hWnd, msg, wParam, lParam);
  } else if (msgType == 2 && msg == kHostClosing) {
    SaveViewSettings();
  }
  return 1;
}

// Handles Ctrl with A, C and V before the message reaches the focused control. Ctrl+A works in the
// games edit alone and still goes on to the base class, while C and V end here if the focus is on
// the view or one of its children.
BOOL CMurvaneDlg::PreTranslateMessage(MSG* msg) {
  // The high bit of GetKeyState says that the key is down; the low bit is only its toggle state.
  if (msg && msg->message == WM_KEYDOWN && (::GetKeyState(VK_CONTROL) & 0x8000)) {
    HWND focus = ::GetFocus();
    const bool ours = focus && m_hWnd && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
    if (msg->wParam == 'A' && focus && m_editGames.GetSafeHwnd() == focus) {
      m_editGames.SetSel(0, -1);
      m_editGames.SendMessage(EM_SCROLLCARET);
    } else if ((msg->wParam == 'C' || msg->wParam == 'V') && ours) {
      // Consumed: passed on as well, an edit would paste twice.
      ::SendMessage(focus, msg->wParam == 'C' ? WM_COPY : WM_PASTE, 0, 0);
      return TRUE;
    }
  }
  return CDbBaseFormView::PreTranslateMessage(msg);
}

void CMurvaneDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  CDbBaseFormView::OnWindowPosChanged(pos);
  // Set once and not cleared here. LoadKindSlipLayout tests it to hold back its message boxes
  // until the view has been on screen.
  if (pos && (pos->flags & SWP_SHOWWINDOW)) m_bShownOnce = 1;
}

// The host receives the press as if it were made on its title bar, which makes Windows start
// moving it. The message is posted, so this handler returns before the move begins; IsWindow
// covers a host window that is already gone.
void CMurvaneDlg::OnLButtonDown(UINT flags, CPoint point) {
  CDbBaseFormView::OnLButtonDown(flags, point);
  // A drag on the background moves the launcher.
  if (m_bDragHostWnd && m_hHostWnd && ::IsWindow(m_hHostWnd))
    ::PostMessage(m_hHostWnd, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

COLORREF CMurvaneDlg::ControlTextColour(int id) {
  switch (id) {
    case IDC_LOTTO_STATE:
    case IDC_LOTTO_GAME_COUNT:
    case IDC_LOTTO_MIN_HITS:
    case IDC_LOTTO_AMOUNT:
    // A COLORREF is laid out as 0x00BBGGRR, so this value is red, 0x00FF0000 below is blue and
    // 0x00FF00FF is magenta.
    case IDC_LOTTO_LATEST_NUMS: return 0x000000FF;
    case IDC_LOTTO_NICKNAME:
    case IDC_LOTTO_CHECKED_NUMS:
    case IDC_LOTTO_CUR_DRAW: return 0x00FF0000;
    case IDC_LOTTO_OPTION1:
    case IDC_LOTTO_OPTION2:
    case IDC_LOTTO_OPTION3:
    case IDC_LOTTO_OPTION4: return 0x00FF00FF;
    // CLR_INVALID is no drawable colour, so it can stand for "leave the control as it is" in
    // OnCtlColor.
    default: return CLR_INVALID;
  }
}

HBRUSH CMurvaneDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  HBRUSH brush = CDbBaseFormView::OnCtlColor(dc, control, kind);
  // With no control the id is 0, which ControlTextColour answers with CLR_INVALID.
  const int id = control && control->GetSafeHwnd() ? ::GetDlgCtrlID(control->GetSafeHwnd()) : 0;
  const COLORREF colour = ControlTextColour(id);
  if (colour != CLR_INVALID && dc) {
    ::SetTextColor(dc, colour);
    ::SetBkMode(dc, TRANSPARENT);
  }
  // The background stays the base class's choice for coloured controls too; the transparent text
  // mode lets this brush show behind the letters.
  return brush;
}

// The command table of form 3007 and of toolbar 3500.
BOOL CMurvaneDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // The notification code is not tested for these ids, so the commands work alike from a menu, a
  // toolbar button (code 0) or an accelerator (code 1).
  switch (id) {
    case ID_FILE_PAGE_SETUP: OnFilePageSetup(); return TRUE;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT: OnFilePrintCmd(id); return TRUE;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); return TRUE;
    default: break;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_LOTTO_PRINT_NUMS: OnPrintLottoNums(); return TRUE;
      case IDC_LOTTO_PRINT_SETTINGS: OnPrintSettings(); return TRUE;
      case IDC_LOTTO_COMBINE: OnCombineCheckedNums(); return TRUE;
      case IDC_LOTTO_RESET: OnResetNums(); return TRUE;
      case IDC_LOTTO_TEST_SPACING: OnTestPrintSpacing(); return TRUE;
      case IDC_LOTTO_SAVE_NUMS: OnSaveNums(); return TRUE;
      case IDC_LOTTO_TEST_FIRST: OnTestPrintFirstSheet(); return TRUE;
      case IDC_LOTTO_PREVIEW_SPACING: OnPreviewPrintSpacing(); return TRUE;
      case IDC_LOTTO_NAME_CARDS: OnPrintNameCards(); return TRUE;
      case IDC_LOTTO_COUPONS: OnPrintCouponLabels(); return TRUE;
      case IDC_LOTTO_SAVE_SERVER: OnSaveNewGames(); return TRUE;
      case IDC_LOTTO_BUY_PRINTER: OnBuyPrinter(); return TRUE;
      case IDC_LOTTO_GENERATE: OnGenerateGames(); return TRUE;
      case IDC_LOTTO_OPEN_FILE: OnOpenNumFile(); return TRUE;
      case IDC_LOTTO_SAVE_FILE: OnSaveNumFile(); return TRUE;
      case IDC_LOTTO_SEARCH: OnSearchWinningNums(); return TRUE;
      case IDC_LOTTO_AUTO_SCALE: OnAutoScale(); return TRUE;
      case IDC_LOTTO_PRINT_PREVIEW: OnPrintPreviewCheck(); return TRUE;
      case IDC_LOTTO_ANALYSE: OnAnalyseAllBets(); return TRUE;
      case IDC_LOTTO_UPLOAD_EXCEL: OnUploadWinNumsFromExcel(); return TRUE;
      case IDC_LOTTO_REFRESH_LOG: OnRefreshLogList(); return TRUE;
      case IDC_LOTTO_RANK3_ONLY: OnRank3Only(); return TRUE;
      case IDC_LOTTO_UPLOAD_WIN: OnUploadWinNums(); return TRUE;
      case IDC_LOTTO_ONLY_MINE: OnOnlyMine(); return TRUE;
      case IDC_LOTTO_SHOW_ALL: OnShowAll(); return TRUE;
      default: break;
    }
  }
  if (id == IDC_LOTTO_LINK && code == STN_CLICKED) {
    m_link.Open(m_hWnd);
    return TRUE;
  }
  // STN_CLICKED is 0, the code of every plain command: the logo is a picture.
  if (id == IDC_LOTTO_LOGO && code == STN_CLICKED) {
    OnClickLogo();
    return TRUE;
  }
  // There is no test of the code, so each notification from this control that gets this far runs
  // the handler.
  if (id == IDC_LOTTO_SHOP_TEL) {
    OnShopTelCommand();
    return TRUE;
  }
  if (code == EN_CHANGE && id == IDC_LOTTO_GAMES) {
    OnChangeGamesText();
    return TRUE;
  }
  // The window layer reports every change of an edit as EN_CHANGE (the desktop
  // sends EN_UPDATE just before it): a change typed into one of the two linked
  // edits reaches its handler; texts the view writes itself do not.
  const bool typed = code == EN_CHANGE && ::GetFocus() == ::GetDlgItem(m_hWnd, id);
  if ((code == EN_UPDATE || typed) && id == IDC_LOTTO_GAME_COUNT) {
    OnUpdateGameCount();
    return TRUE;
  }
  if ((code == EN_UPDATE || typed) && id == IDC_LOTTO_AMOUNT) {
    OnUpdateAmount();
    return TRUE;
  }
  if (code == EN_KILLFOCUS && id == IDC_LOTTO_AD_TEXT) {
    OnKillFocusAdText();
    return TRUE;
  }
  // LBN_SELCHANGE and CBN_SELCHANGE are both 1, so the code alone cannot tell a list from a combo;
  // the id has to be tested with it.
  if (code == LBN_SELCHANGE && id == IDC_LOTTO_NUM_LIST) {
    OnSelChangeNumList();
    return TRUE;
  }
  if (code == LBN_DBLCLK && id == IDC_LOTTO_LIST_3028) {
    OnDblClkList3028();
    return TRUE;
  }
  if (code == CBN_SELCHANGE) {
    switch (id) {
      case IDC_LOTTO_RESULT_COMBO: OnSelectDraw(); return TRUE;
      case IDC_LOTTO_KIND: SelectLotteryKind(); return TRUE;
      case IDC_LOTTO_MATCH_EXCLUDE: OnSelChangeMatchExclude(); return TRUE;
      case IDC_LOTTO_MODULE: OnSelectSubModule(); return TRUE;
      case IDC_LOTTO_COLOUR: OnSelChangeColour(); return TRUE;
      default: break;
    }
  }
  // Whatever no branch above took goes to the base class, including clicks and selection changes
  // of ids missing from the tables.
  return CDbBaseFormView::OnCommand(wParam, lParam);
}

BOOL CMurvaneDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  NMHDR* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm) {
    const UINT_PTR id = nm->idFrom;
    // Both tabs share one handler, since ShowTabPages shows and hides the pages of the two
    // together.
    if ((id == IDC_LOTTO_UPPER_TAB || id == IDC_LOTTO_LOWER_TAB) && nm->code == TCN_SELCHANGE) {
      ShowTabPages();
      if (result) *result = 0;
      return TRUE;
    }
    if (id == IDC_LOTTO_COUNT_SPIN && nm->code == UDN_DELTAPOS) {
      OnDeltaPosCountSpin(nm, result);
      return TRUE;
    }
    // The range 2011 to 2017 holds the reports, but the lower tab, 2015, falls into it as well.
    // The two report codes inside make the choice, and any other notification goes on to the base
    // class.
    if (id >= IDC_LOTTO_PAST_DRAWS && id <= IDC_LOTTO_NUM_REPORT) {
      if (nm->code == XTP_NM_REPORT_CHECKED) {
        OnReportItemCheck(nm, result);
        return TRUE;
      }
      if (nm->code == XTP_NM_REPORT_ITEMBUTTONCLICK) {
        OnBetRowButton(nm, result);
        return TRUE;
      }
    }
  }
  return CDbBaseFormView::OnNotify(wParam, lParam, result);
}

// Opens whatever m_szDataFilePath holds at the time, so the path has to be set first, as start-up
// does.
bool CMurvaneDlg::OpenDataDb(bool create) { return m_store.OpenDataDb(m_szDataFilePath, create); }

// Changes fields and the store's kind only. The controls, the slip layout and the loaded draws
// still belong to the old kind until the caller renews them, as SelectLotteryKind does.
void CMurvaneDlg::ChooseLotteryKind(int kind, const std::u16string& title) {
  m_szCurGameTitle = title;
  ApplyLotteryKind(*this, kind);
  m_store.SetGameType(kind);
}

int CMurvaneDlg::LoadPastDraws(int lowerNth, int limit) {
  // The qualifier is needed because the member of the same name hides the free function. A combo
  // or report without a window is passed as null, and the view itself goes in to receive the
  // past-draw state.
  const int oldest = murvane::LoadPastDraws(m_store, lowerNth, limit,
                                            m_comboResult.GetSafeHwnd() ? &m_comboResult : nullptr,
                                            m_reportDraws.GetSafeHwnd() ? &m_reportDraws : nullptr, *this);
  // The selected draw's numbers and the newest draw's, as the combo now shows them.
  SetDlgItemText(IDC_LOTTO_WIN_NUMS, m_szDrawNums.c_str());
  SetDlgItemText(IDC_LOTTO_LATEST_NUMS, m_szLatestDrawNums.c_str());
  return oldest;
}

// The current kind's number counts steer the parsing, so a kind has to be chosen before a text is
// read. The sheet count is returned and the game count comes back through the pointer, which may
// be null.
int CMurvaneDlg::ParseGameList(const std::u16string& games, int* gameCnt) {
  m_nSheetCnt = murvane::ParseGameList(games, LottoParseKind{m_nExtractNumCnt, m_nBonusCnt}, m_mapBetSheets,
                                       &m_nGameCnt);
  if (gameCnt) *gameCnt = m_nGameCnt;
  return m_nSheetCnt;
}

bool CHyperLink::Open(HWND owner) const {
  if (m_strUrl.empty()) return false;
  // ShellExecute returns a number in the shape of a handle: above 32 means success, and 32 or less
  // is an error code.
  return reinterpret_cast<intptr_t>(::ShellExecute(owner, u"open", m_strUrl.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) >
         32;
}

// The kind's values are set first because both later steps rely on them: the layout is looked up
// by m_szCurGameTitle, and the refresh fetches draws for the new kind. With nothing selected the
// current kind stays untouched.
void CMurvaneDlg::SelectLotteryKind() {
  if (!m_comboKind.GetSafeHwnd()) return;
  const int sel = m_comboKind.GetCurSel();
  if (sel < 0) return;
  // 1 to 3: the kind, its title and the kind table's values.
  ChooseLotteryKind(static_cast<int>(m_comboKind.GetItemData(sel)), m_comboKind.GetLBText(sel));
  // 4. The kind's slip layout.
  if (m_pConfigDlg) LoadKindSlipLayout();
  // 5. Draws and bet list of the new kind; fields to controls.
  StartWorkThread(1, 1, 1, 0, 0);
  UpdateData(FALSE);
}

void CMurvaneDlg::LoadKindSlipLayout() {
  const std::u16string path = LayoutWorkbookPath();
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  // A folder that happens to have the workbook's name does not count as the file.
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
  if (exists) {
    // The load stands first in the condition, so it runs even before the view has been shown; only
    // the message depends on m_bShownOnce.
    if (!LoadConfigSlipLayout(path, m_szCurGameTitle) && m_bShownOnce)
      ::MessageBox(m_hWnd,
                   platform::StrFormatW(u"잘못된 설정 파일입니다.(Invalid setting file)\n-------\n%s\n\nPlease modify "
                                        u"'lotto_ui_guide.xlsx' file.",
                                        path.c_str())
                       .c_str(),
                   u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    // Either way the view prints with the first game area's layout as the dialog now has it.
    CopySlipLayoutFromConfigDlg();
  } else if (m_bShownOnce) {
    ::MessageBox(m_hWnd,
                 platform::StrFormatW(u"설정파일이 없습니다.(Setting file does not exist)\n-------\n%s\n\nPlease copy "
                                      u"'lotto_ui_guide.xlsx' file or create 'lotto_ui_guide.xlsx' file.",
                                      path.c_str())
                     .c_str(),
                 u"ERROR", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  }
}

// An edit missing from the form leaves its field's present value in use, while an empty edit means
// 1 for the start and -1 for the end.
bool CMurvaneDlg::ReadPrintRange() {
  auto read = [this](int id, int fallback) {
    const std::u16string text = GetDlgItemText(id);
    if (text.empty()) return fallback;
    const std::string narrow = platform::WideToUtf8(text);
    char* end = nullptr;
    const long v = std::strtol(narrow.c_str(), &end, 10);
    // If end has not moved, the text held no number and the fallback applies; "12abc" still gives
    // 12. Clamping before the cast keeps huge input within int: "99999999999" becomes 1000000,
    // which ClampPrintRange then cuts to the sheet count.
    return end == narrow.c_str() ? fallback : static_cast<int>(std::clamp(v, -1L, 1000000L));
  };
  const int from = ::GetDlgItem(m_hWnd, IDC_LOTTO_FROM_PAGE) ? read(IDC_LOTTO_FROM_PAGE, 1) : m_nPrintFromPage;
  const int to = ::GetDlgItem(m_hWnd, IDC_LOTTO_TO_PAGE) ? read(IDC_LOTTO_TO_PAGE, -1) : m_nPrintToPage;
  // With 5 sheets, a range of 3 to 9 becomes 3 to 5, and 8 to -1 becomes 5 to 5. With no sheets
  // both fields keep their old values.
  return ClampPrintRange(from, to, m_nSheetCnt, &m_nPrintFromPage, &m_nPrintToPage);
}

// ---- number list (report 2017, candidate list 3021) ----------------------------------------------

void CMurvaneDlg::FillNumberList(const std::u16string& chosen) {
  // Without the report a given choice is still remembered in m_szCheckedNums; an empty one leaves
  // the earlier text alone.
  if (!m_reportNums.GetSafeHwnd()) {
    if (!chosen.empty()) m_szCheckedNums = chosen;
    return;
  }
  murvane::FillNumberList(m_reportNums, m_szLatestDrawNums, chosen, m_szCheckedNums);
}

void CMurvaneDlg::MarkNumsOfText() {
  if (m_reportNums.GetSafeHwnd()) murvane::MarkNumsOfText(m_reportNums, m_szCheckedNums);
}

bool CMurvaneDlg::SetNumCount(int num, int count, int check) {
  return m_reportNums.GetSafeHwnd() && murvane::SetNumCount(m_reportNums, num, count, check);
}

void CMurvaneDlg::ShowCheckedNums(int count) {
  SetDlgItemText(IDC_LOTTO_CHECKED_CNT, platform::StrFormatW(u"조합할 전체숫자: %d", count).c_str());
  SetDlgItemText(IDC_LOTTO_CHECKED_NUMS, m_szCheckedNums.c_str());
}

// Rebuilds m_szCheckedNums from the report's check marks and shows it with the count. Without the
// report it returns 0 and leaves the text and both controls as they were.
int CMurvaneDlg::CollectCheckedNums() {
  if (!m_reportNums.GetSafeHwnd()) return 0;
  const int count = murvane::CollectCheckedNums(m_reportNums, m_szCheckedNums);
  ShowCheckedNums(count);
  return count;
}

int CMurvaneDlg::OnNumberListCheck(int row) {
  if (!m_reportNums.GetSafeHwnd()) return -1;
  const int count = murvane::OnNumberListCheck(m_reportNums, row, m_szCheckedNums);
  // A negative count means that the row was not taken, so the shown numbers stay as they are.
  if (count >= 0) ShowCheckedNums(count);
  return count;
}

void CMurvaneDlg::OnReportItemCheck(NMHDR* nm, LRESULT* result) {
  if (result) *result = 0;
  // Both the id and the sending window have to be those of the number report, since OnNotify
  // passes on check events from the other reports too.
  if (!nm || nm->idFrom != IDC_LOTTO_NUM_REPORT || nm->hwndFrom != m_reportNums.GetSafeHwnd()) return;
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(nm);
  // A notification can arrive without a row or record behind it, and then there is no number to
  // choose.
  if (!item->pRow || !item->pRow->GetRecord()) return;
  // Only the check cell (column 3) chooses a number.
  if (item->pColumn && item->pColumn->GetIndex() != 3) return;
  // Passes the record's index rather than the row's place on screen, as the two can differ once a
  // report is sorted.
  OnNumberListCheck(item->pRow->GetRecord()->GetIndex());
}

int CMurvaneDlg::CopySelectedNumsToClipboard() {
  std::vector<DWORD_PTR> data;
  if (m_listNums.GetSafeHwnd()) {
    const int selected = m_listNums.GetSelCount();
    if (selected > 0) {
      std::vector<int> items(static_cast<size_t>(selected));
      const int got = m_listNums.GetSelItems(selected, items.data());
      // Only the entries GetSelItems reports as filled are read. The number comes from the item's
      // data, so the row's text does not matter.
      for (int i = 0; i < got; ++i) data.push_back(m_listNums.GetItemData(items[static_cast<size_t>(i)]));
    } else if (selected < 0 && m_listNums.GetCurSel() >= 0) {  // a single-selection list
      data.push_back(m_listNums.GetItemData(m_listNums.GetCurSel()));
    }
  }
  int count = 0;
  // Runs even with nothing selected, so m_szCheckedNums is replaced in that case as well. The
  // clipboard is written only for at least one number and otherwise keeps what the user had there.
  m_szCheckedNums = JoinSelectedNums(data, &count);
  if (count > 0) StrCopyTextToClipboard(m_szCheckedNums.c_str(), m_hWnd);
  return count;
}

void CMurvaneDlg::OnSelChangeNumList() {
  CopySelectedNumsToClipboard();
  SetDlgItemText(IDC_LOTTO_CHECKED_NUMS, m_szCheckedNums.c_str());
}

}  // namespace murvane
