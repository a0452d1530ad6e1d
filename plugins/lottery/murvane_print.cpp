// The generator view's printing: bet slips printed directly (3000, the
// spacing test 3004) or through the view's print loop and preview (3006,
// 3007, 57607-57609), and coupon labels sent raw to the label printer (3009).
// The pages themselves are drawn by SlipPrinter (slip_print.h).
#include <algorithm>
#include <string>
#include <vector>

#include "config_dlg.h"
#include "file_checks.h"
#include "host_records.h"
#include "label_print.h"
#include "lotto_server.h"
#include "murvane_dlg.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "platform/sys/resources.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/shell.h"
#include "slip_print.h"
#include "wait_cursor.h"

namespace murvane {

namespace {

// OnPrintCouponLabels copies the whole array into a buffer of LABEL_PRINTER_NAME_SIZE characters
// without a length check, so a longer name must still fit there with its terminating zero.
constexpr char16_t kLabelPrinter[] = u"Xprinter XP-370B";
constexpr char16_t kLabelDocName[] = u"Label-Print";
// 203 dots per inch are about 8 dots per millimetre, so the gap of 2 mm below comes to about 16
// dots.
constexpr int kLabelDpi = 203;
constexpr double kLabelGapMm = 2.0;
constexpr int kNickNameChars = 259;  // the nickname buffer of 260
// Characters read from a page edit after trimming; the rest is ignored.
constexpr int kPageEditChars = 18;
// The price of one game in won; amounts are shown in units of 10,000 won.
constexpr double kGamePrice = 1000.0;

// Removes blanks, tabs and line ends at both ends and keeps those inside. A text of nothing else
// becomes empty.
std::u16string Trim(std::u16string s) {
  auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  size_t at = 0;
  while (at < s.size() && blank(s[at])) ++at;
  // If nothing is left, at equals the size, which substr accepts and answers with an empty string.
  return s.substr(at);
}

// Controls are reached by their ids in the form, bound to a member or not.
std::u16string ItemText(HWND view, int id) {
  // A missing view or control reads as empty text, which EditInt in turn reads as 0.
  HWND item = view ? ::GetDlgItem(view, id) : nullptr;
  return item ? platform::ui::GetWindowTextString(item) : std::u16string();
}

// Does nothing when the view has no window or the form lacks the control.
void SetItemText(HWND view, int id, const std::u16string& text) {
  if (HWND item = view ? ::GetDlgItem(view, id) : nullptr) ::SetWindowText(item, text.c_str());
}

// The integer a short edit holds (at most `chars` characters read; 0 when none).
int EditInt(HWND view, int id, size_t chars) {
  // Trimmed before cutting, so leading blanks do not use up the allowed characters.
  const std::u16string text = Trim(ItemText(view, id)).substr(0, chars);
  long value = 0;
  bool negative = false;
  size_t at = 0;
  // One sign at most, and only in front: "-1" gives -1, while "--1" stops at the second sign and
  // gives 0.
  if (at < text.size() && (text[at] == u'-' || text[at] == u'+')) negative = text[at++] == u'-';
  // Reading ends at the first character that is no digit, so "12a" gives 12 and "abc" gives 0.
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
    value = value * 10 + (text[at] - u'0');
    if (value > 1000000000L) break;  // far beyond any page or draw
  }
  return static_cast<int>(negative ? -value : value);
}

bool FileExists(const std::u16string& path) { return FILEEXISTS_W(path.c_str()) != 0; }

// The format must have exactly one placeholder, for the program directory.
std::u16string LayoutMessage(const char16_t* format, const std::u16string& exeDir) {
  return platform::StrFormatT(format, exeDir);
}

}  // namespace

// ---- the slip printer of the view's fields ---------------------------------------------------------

SlipPrinter CMurvaneDlg::MakeSlipPrinter() {
  // Copies the view's fields into a printer object for one job or one page. The bet sheets are not
  // copied but pointed to, and showAdText holds this, so the object must not outlive the view and
  // m_mapBetSheets must stay unchanged while it prints. What printing alters comes back through
  // TakeSlipPrinterState.
  SlipPrinter p;
  p.style.box = m_rgbBox;
  p.style.text = m_rgbText;
  p.style.fillMarks = m_bFillMarks != 0;
  p.style.kindPrintMode = m_nKindPrintMode;
  p.style.printAdMsg = m_bPrintAdMsg != 0;
  p.style.font = SlipPrintFont();
  // The default font set just before stays in force unless a print font has been created.
  if (m_fontPrint.m_hObject) ::GetObject(m_fontPrint.m_hObject, sizeof(LOGFONT), &p.style.font);
  p.style.markWidth = m_nMarkWidth;
  p.style.markHeight = m_nMarkHeight;
  p.style.slipCols = m_nSlipCols;
  p.style.slipRows = m_nSlipRows;
  p.style.limitEndNum = m_nLimitEndNum;
  p.style.extractNumCnt = m_nExtractNumCnt;
  p.style.bonusNumLimit = m_nBonusNumLimit;
  p.style.bonusCnt = m_nBonusCnt;
  // Without the settings dialog the source keeps its default values.
  if (m_pConfigDlg) p.source = SlipSourceOf(*m_pConfigDlg);
  // Layout fields carry other names in the printer: x2 becomes specialX, colPitch pitchX,
  // gameSpacingX offsetX. TakeSlipPrinterState reverses the same twelve pairs, so a field added
  // here has to be added there too or its change is lost.
  p.layout.x = m_slip.x;
  p.layout.y = m_slip.y;
  p.layout.specialX = m_slip.x2;
  p.layout.specialY = m_slip.y2;
  p.layout.width = m_slip.areaWidth;
  p.layout.height = m_slip.areaHeight;
  p.layout.pitchX = m_slip.colPitch;
  p.layout.pitchY = m_slip.rowPitch;
  p.layout.markWidth = m_slip.markWidth;
  p.layout.markHeight = m_slip.markHeight;
  p.layout.offsetX = m_slip.gameSpacingX;
  p.layout.offsetY = m_slip.gameSpacingY;
  p.sheets = &m_mapBetSheets;
  p.sheetCnt = m_nSheetCnt;
  p.fromPage = m_nPrintFromPage;
  p.toPage = m_nPrintToPage;
  p.printKind = m_nPrintKind;
  p.mapMode = m_nMapMode;
  // An empty format leaves the printer's own default in place.
  if (!m_szAdFormat.empty()) p.adFormat = m_szAdFormat;
  p.userText = m_szUserPPLText;
  p.adText = m_szAdText;
  p.showAdText = [this](const std::u16string& text) { SetItemText(m_hWnd, IDC_LOTTO_AD_RESULT, text); };
  return p;
}

// Takes back only the advertisement text and the layout, which the next MakeSlipPrinter passes on.
// Style, page range, print kind and map mode flow one way, from the view to the printer.
void CMurvaneDlg::TakeSlipPrinterState(const SlipPrinter& p) {
  m_szAdText = p.adText;
  m_slip.x = p.layout.x;
  m_slip.y = p.layout.y;
  m_slip.x2 = p.layout.specialX;
  m_slip.y2 = p.layout.specialY;
  m_slip.areaWidth = p.layout.width;
  m_slip.areaHeight = p.layout.height;
  m_slip.colPitch = p.layout.pitchX;
  m_slip.rowPitch = p.layout.pitchY;
  m_slip.markWidth = p.layout.markWidth;
  m_slip.markHeight = p.layout.markHeight;
  m_slip.gameSpacingX = p.layout.offsetX;
  m_slip.gameSpacingY = p.layout.offsetY;
}

// ---- direct printing -------------------------------------------------------------------------------

int CMurvaneDlg::PrintSheetsDirect(CWnd* window, BOOL test) {
  // FALSE asks for the print dialog and not the printer setup. Page numbers and selection are
  // switched off because the range comes from the view's own page edits.
  CPrintDialog dialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                      window ? window : this);
  // Cancelling returns 0, the same as a missing device context. OnPrintLottoNums goes on only with
  // 1, so it then ends without a message.
  if (dialog.DoModal() != IDOK) return 0;
  HDC dc = dialog.GetPrinterDC();  // deleted with the dialog
  if (!dc) return 0;
  return PrintSheetsOnDC(dc, window, TRUE, test);
}

// Runs one whole job on the given device context: build the printer, print, take its state back. A
// null window stands for the view itself.
int CMurvaneDlg::PrintSheetsOnDC(HDC dc, CWnd* window, BOOL printing, BOOL test) {
  CWnd* wnd = window ? window : this;
  // Stays 0 x 0 when there is no window to measure.
  RECT client{0, 0, 0, 0};
  if (wnd->m_hWnd) ::GetClientRect(wnd->m_hWnd, &client);
  SlipPrinter printer = MakeSlipPrinter();
  const int result =
      printer.PrintSheetsOnDC(dc, SIZE{client.right - client.left, client.bottom - client.top}, printing, test);
  // Done whatever the result is, so a failed job hands back its layout as well.
  TakeSlipPrinterState(printer);
  return result;
}

void CMurvaneDlg::RefreshAdText(BOOL showMessages) {
  const SYSTEMTIME today = [] {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    return t;
  }();
  // The standard format stands in when the user has set none.
  const std::u16string format = m_szAdFormat.empty() ? std::u16string(kSlipAdFormat) : m_szAdFormat;
  if (m_pConfigDlg) {
    const std::u16string path = LayoutWorkbookPath();
    if (FileExists(path)) {
      // The layout is loaded in either case; showMessages decides only whether a failure is
      // reported.
      if (!LoadConfigSlipLayout(path, m_szCurGameTitle) && showMessages)
        ::MessageBox(m_hWnd, LayoutMessage(kSlipLayoutInvalidFmt, m_szExeDir).c_str(), u"ERROR",
                     MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
      CopySlipLayoutFromConfigDlg();
    } else if (showMessages) {
      ::MessageBox(m_hWnd, LayoutMessage(kSlipLayoutMissingFmt, m_szExeDir).c_str(), u"ERROR",
                   MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    }
    m_szAdText = FormatAdText(format, m_szUserPPLText, FormatSlipDate(today, true), 1, 0, m_nSheetCnt);
  } else {
    // Without the settings dialog the user's own text is left out of the advertisement line.
    m_szAdText = FormatAdText(format, u"", FormatSlipDate(today, false), 1, 0, m_nSheetCnt);
  }
  SetItemText(m_hWnd, IDC_LOTTO_AD_TEXT, m_szUserPPLText);
  SetItemText(m_hWnd, IDC_LOTTO_AD_RESULT, m_szAdText);
}

// ---- 3000: the games printed on bet slips, then uploaded ---------------------------------------------

void CMurvaneDlg::OnPrintLottoNums() {
  // Brings the controls' contents into the members first, since the steps below read both.
  UpdateData(TRUE);
  m_nCurDrawNth = SaveDrawNth(EditInt(m_hWnd, IDC_LOTTO_CUR_DRAW, 18), m_nCurDrawNth);
  // Fixed here for the whole job: the question shows this draw and UploadPrintedGames sends it.
  m_nPrintDrawNth = m_nCurDrawNth;
  m_szGames = Trim(ItemText(m_hWnd, IDC_LOTTO_GAMES));
  // Returns the number of sheets and stores the number of games through the pointer.
  m_nSheetCnt = ParseGameList(m_szGames, &m_nGameCnt);

  // A user index of 0 counts as not logged in.
  if (!m_pLoginInfo || m_pLoginInfo->user_idx == 0) {
    SharedWnds_s* shared = GetSharedWnds();
    if (!shared) {
      ::MessageBox(m_hWnd, (std::u16string(kPrintNoSharedText) + m_szMakerSiteUrl).c_str(), u"ERROR",
                   MB_OK | MB_ICONERROR);
      return;
    }
    if (::MessageBox(m_hWnd, kPrintMemberOnlyText, u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES)
      RequestHostLogin(shared);
    // Returns after either answer. Even when a login was requested, the user has to start printing
    // again.
    return;
  }

  m_rgbBox = m_rgbText = SelectedColour();
  if (m_nSheetCnt <= 0) {
    ::MessageBox(m_hWnd, kPrintNoGamesText, u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }

  // Five games cost 5000 won and are shown as 0.5.
  const double amount = m_nGameCnt * kGamePrice / 10000.0;
  std::u16string adState = u"인쇄안함";
  if (m_bPrintAdMsg) {
    double w = 0, h = 0;
    // Without the settings dialog the size is shown as 0.0 x 0.0.
    if (m_pConfigDlg) {
      // The box in mm: the layout's 0.01 mm times the sheet scale.
      const LottoSlipLayout& l = m_pConfigDlg->m_layout;
      // A box 5000 units wide at a sheet scale of 1.0 gives 50.0 mm.
      w = (l.rcAdArea.right - l.rcAdArea.left) * l.dSheetScale / 100.0;
      // The bottom may lie above or below the top depending on the direction of the y axis, so the
      // difference is taken without its sign.
      h = std::abs(l.rcAdArea.bottom - l.rcAdArea.top) * l.dSheetScale / 100.0;
    }
    adState = platform::StrFormatT(u"인쇄함 (%.1f x %.1f)", w, h);
  }
  m_szUserPPLText = Trim(ItemText(m_hWnd, IDC_LOTTO_AD_TEXT));
  m_szNickName = Trim(ItemText(m_hWnd, IDC_LOTTO_NICKNAME)).substr(0, kNickNameChars);
  m_nPrintFromPage = EditInt(m_hWnd, IDC_LOTTO_FROM_PAGE, kPageEditChars);
  m_nPrintToPage = EditInt(m_hWnd, IDC_LOTTO_TO_PAGE, kPageEditChars);
  // Worked out for the question only. m_nPrintToPage keeps what was typed, such as -1, and goes to
  // the printer in that form.
  const int lastPage = AskedLastPage(m_nPrintFromPage, m_nPrintToPage, m_nGameCnt);

  const std::u16string question = PrintQuestionText(m_nPrintDrawNth, m_nGameCnt, m_szCurGameTitle, m_nPrintFromPage,
                                                    lastPage, adState, amount, m_nSheetCnt,
                                                    static_cast<int>(m_mapBetSheets.size()));
  // Anything but yes stops before printing, though the texts and pages read so far stay in the
  // members.
  if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;

  m_nPrintKind = kPrintBetSheets;
  m_nKindPrintMode = 0;
  // After the user's text was read and before printing, because MakeSlipPrinter copies the
  // finished advertisement text.
  RefreshAdText(TRUE);
  // Uploading and saving follow only a successful print of more than four games: with 4 games the
  // method ends here, with 5 it goes on.
  if (PrintSheetsDirect(this, FALSE) != 1 || m_nGameCnt <= 4) return;

  {
    WaitCursor wait;
    const int idx = UploadPrintedGames();
    // Only a stored upload makes the games old; the user hears of a failed one.
    if (idx > 0)
      m_bNewGames = 0;
    else
      ::MessageBox(m_hWnd, kPrintUploadFailedText, u"ERROR", MB_OK | MB_ICONERROR);
  }
  // Reached after a failed upload too, so the nickname and the text are kept for the next time.
  platform::AppProfile().WriteProfileString(u"Setting", u"Lotto-m_szNickName", m_szNickName.c_str());
  platform::AppProfile().WriteProfileString(u"Setting", u"Lotto-m_szUserPPLText", m_szUserPPLText.c_str());
}

// Sends the games just printed to the server. The result of UploadBetLog is passed on; 0 stands
// for no login or no curl handle, and the caller treats anything not above 0 as a failure.
int CMurvaneDlg::UploadPrintedGames() {
  if (!m_pLoginInfo || m_pLoginInfo->user_idx == 0) return 0;
  const LottoServerSettings settings = ServerSettings();
  LottoServerSync sync(settings, m_pLoginInfo);
  LottoBetLogUpload up;
  SYSTEMTIME today{};
  GetLocalTime(&today);
  up.year = today.wYear;
  up.co = settings.company;
  up.uidx = static_cast<int>(m_pLoginInfo->user_idx);
  // The draw that was confirmed and printed, not whatever the edit shows by now.
  up.targetNth = m_nPrintDrawNth;
  up.nums = m_szGames;
  up.numsFull = m_szGames;
  up.numCnt = m_nGameCnt;
  up.printed = 1;
  up.baseNums = m_szCheckedNums;
  up.founders = m_szNickName;
  up.printMsg = m_szUserPPLText;
  up.adsOn = m_bPrintAdMsg != 0;
  CURL* curl = curl_easy_init();
  if (!curl) return 0;
  // The games were printed: they go up whatever the new-games flag says.
  const int idx = sync.UploadBetLog(curl, up, true);
  // The handle belongs to this method; it is released before the result is returned.
  curl_easy_cleanup(curl);
  return idx;
}

// ---- 3004, 3006, 3007: the spacing tests and the first-sheet test --------------------------------------

void CMurvaneDlg::PrepareTestPrint(int kind) {
  UpdateData(TRUE);
  // MakeSlipPrinter passes the kind on, so it must be set before any printing or page count.
  m_nPrintKind = kind;
  SYSTEMTIME today{};
  GetLocalTime(&today);
  const std::u16string format = m_szAdFormat.empty() ? std::u16string(kSlipAdFormat) : m_szAdFormat;
  m_szAdText = FormatAdText(format, m_szUserPPLText, FormatSlipDate(today, false), 1, 0, m_nSheetCnt);
  SetItemText(m_hWnd, IDC_LOTTO_AD_TEXT, m_szUserPPLText);
  SetItemText(m_hWnd, IDC_LOTTO_AD_RESULT, m_szAdText);
  const std::u16string path = LayoutWorkbookPath();
  // Nothing is reported here if the workbook is missing, unlike RefreshAdText(TRUE).
  if (m_pConfigDlg && FileExists(path)) LoadConfigSlipLayout(path, m_szCurGameTitle);
}

void CMurvaneDlg::OnTestPrintSpacing() {
  PrepareTestPrint(kPrintSpacingTest);
  m_rgbBox = m_rgbText = SelectedColour();
  // A test needs no login and uploads nothing, so the result is not looked at.
  PrintSheetsDirect(this, TRUE);
}

void CMurvaneDlg::OnTestPrintFirstSheet() {
  PrepareTestPrint(kPrintFirstSheet);
  // Parsed again from the edit, so that the print loop counts pages from the games now on screen.
  m_szGames = Trim(ItemText(m_hWnd, IDC_LOTTO_GAMES));
  m_nSheetCnt = ParseGameList(m_szGames, &m_nGameCnt);
  if (m_bPrintPreview)
    OnFilePrintPreview();
  else
    CDbBaseFormView::OnFilePrint();
}

// Same kind of test as OnTestPrintSpacing, but through the view's print loop or preview, where
// OnPreparePrinting and OnPrint do the work.
void CMurvaneDlg::OnPreviewPrintSpacing() {
  PrepareTestPrint(kPrintSpacingTest);
  if (m_bPrintPreview)
    OnFilePrintPreview();
  else
    CDbBaseFormView::OnFilePrint();
}

// ---- the view's print loop (57607, 57608) and preview (57609) ------------------------------------------

void CMurvaneDlg::OnFilePrintCmd(UINT id) {
  // Set on each command, so an earlier direct print does not carry over to the next ordinary one.
  m_bPrintDirect = id == ID_FILE_PRINT_DIRECT;
  CDbBaseFormView::OnFilePrint();
}

void CMurvaneDlg::OnFilePrintPreview() {
  if (CPrintPreviewWnd::Open(this)) return;
  // The framework's own message for a command that failed.
  TCHAR text[256] = {};
  AfxLoadString(AFX_IDP_COMMAND_FAILURE, text, 256);
  AfxMessageBox(text, MB_OK | MB_ICONERROR);
}

BOOL CMurvaneDlg::OnPreparePrinting(CPrintInfo* info) {
  if (!info) return FALSE;
  // Set before DoPreparePrinting, so the dialog already knows the range. The limit matters because
  // -1 as UINT would be 4294967295 pages.
  info->SetMaxPage(static_cast<UINT>(std::max(0, MakeSlipPrinter().LastPage(false))));
  if (!DoPreparePrinting(info)) return FALSE;
  // The preview shows one page at a time.
  info->m_nNumPreviewPages = 1;
  return TRUE;
}

void CMurvaneDlg::OnBeginPrinting(CDC*, CPrintInfo* info) {
  // The page limit is set a second time when the job starts, now from LastPage(true).
  if (info) info->SetMaxPage(static_cast<UINT>(MakeSlipPrinter().LastPage(true)));
}

void CMurvaneDlg::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  CDbBaseFormView::OnPrepareDC(dc, info);
  // After the base class, whose settings would otherwise replace the mapping. The framework passes
  // no print info when it draws on the screen, so the view's normal display is left alone.
  if (dc && info) SlipPrinter::PrepareMetricDC(dc->m_hDC);
}

// Called once per page. Each page gets a new printer object, and changes to the layout or the
// advertisement text reach the next page through the members.
void CMurvaneDlg::OnPrint(CDC* dc, CPrintInfo* info) {
  if (!dc || !info) return;
  SlipPrinter printer = MakeSlipPrinter();
  // The page is drawn without writing to the form's edit; the text still arrives in m_szAdText.
  printer.showAdText = nullptr;
  printer.PrintPage(dc->m_hDC, static_cast<int>(info->m_nCurPage));
  TakeSlipPrinterState(printer);
}

// ---- 3009: coupon labels -------------------------------------------------------------------------------

void CMurvaneDlg::OnPrintCouponLabels() {
  CFileDialog open(TRUE, u"xlsx", u"쿠폰번호.xlsx", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                   u"Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||", this);
  if (open.DoModal() != IDOK) return;
  const std::u16string path = open.GetPathName();
  // The jobs are raw pointers that this method has to release, through GfxFreePrintRawDataList at
  // the end.
  std::vector<print_raw_data_s*> jobs;
  ui_res_group_info_s group{};
  TCHAR printer[LABEL_PRINTER_NAME_SIZE] = {};
  // Copies the terminating zero as well, as the array includes it.
  std::copy(std::begin(kLabelPrinter), std::end(kLabelPrinter), printer);
  char header[LABEL_HEADER_SIZE] = {};
  int headerLen = 0, widthMm = 0, heightMm = 0;
  const int pages =
      GfxGetPrintingWorkDataToText2(m_pRunSetting, path.c_str(), 1, kLabelDpi, kLabelGapMm, &jobs, &group, printer,
                                    nullptr, nullptr, nullptr, 0, &widthMm, &heightMm, header, &headerLen, 0, 0, 0);
  // No page, a refusal and a finished print all run on to the two release calls below, so no
  // branch may return early.
  if (pages <= 0) {
    ::MessageBox(m_hWnd, u"Nothing to print", u"ERROR", MB_OK | MB_ICONERROR);
  } else if (::MessageBox(m_hWnd, platform::StrFormatT(u"%d 개(페이지) 라벨을 인쇄할까요?", pages).c_str(), u"QUESTION",
                          MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // The header length is limited to the buffer, so no more than LABEL_HEADER_SIZE bytes are read
    // from it.
    const int printed =
        GfxPrintUsingRawDataList(printer, &jobs, kLabelDocName, 0, reinterpret_cast<const BYTE*>(header),
                                 std::clamp(headerLen, 0, LABEL_HEADER_SIZE), nullptr, 0, this, nullptr);
    // A printer that was not reached printed nothing: that is said, not reported as done.
    if (printed <= 0)
      ::MessageBox(m_hWnd, platform::StrFormatT(kCouponNotPrintedFmt, printer).c_str(), u"ERROR",
                   MB_OK | MB_ICONERROR);
    else
      ::MessageBox(m_hWnd, platform::StrFormatT(kCouponPrintedFmt, pages, widthMm, heightMm).c_str(),
                   u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  }
  // The only early return, a cancelled file dialog, comes before anything was built.
  GfxFreePrintRawDataList(&jobs);
  GfxFreeUIResGroupInfo(&group);
}

}  // namespace murvane
