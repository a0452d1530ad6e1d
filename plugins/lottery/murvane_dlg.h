#pragma once
// CMurvaneDlg: the lottery number generator view (form 3007), Murvane's first
// module. It holds the lottery kind's values, the draw store, the past-draw
// state, the games text and the bet sheets, the generator options, the print
// geometry and the controls of its form.
//
// The view's code is spread over files by topic: construction, start-up,
// keys, mouse, colours, number list and kind change (murvane_dlg.cpp), the
// form template and the layout (murvane_layout.cpp), the stored settings
// (murvane_settings.cpp), the small commands (murvane_commands.cpp), server
// jobs and the refresh thread (murvane_work.cpp), the settings dialog side
// (murvane_config.cpp), printing (murvane_print.cpp), combination and analysis
// (murvane_analysis.cpp), files, drops and the colour combo (murvane_files.cpp)
// and the generator modules (murvane_submodules.cpp).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base_views.h"
#include "bet_sheets.h"
#include "button_st.h"
#include "draw_store.h"
#include "lotto_kinds.h"
#include "my_report_ctrl.h"
#include "past_draws.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/kits/web/web_browser2.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"
#include "combination.h"
#include "game_generator.h"
#include "work_jobs.h"

struct app_run_setting_s;
struct login_info_s;
struct sqlite3;
struct NMHDR;
struct SharedWnds_s;

#define IDD_MURVANE_FORM 3007

// Controls of form 3007.
#define IDC_LOTTO_PRINT_NUMS 3000      // "로또 번호\n인쇄"
#define IDC_LOTTO_PRINT_SETTINGS 3001  // "인쇄\n환경 설정"
#define IDC_LOTTO_COMBINE 3002         // "조합하기"
#define IDC_LOTTO_RESET 3003           // "리셋"
#define IDC_LOTTO_TEST_SPACING 3004    // "시험 인쇄\n(간격확인)"
#define IDC_LOTTO_SAVE_NUMS 3005       // "번호\n저장"
#define IDC_LOTTO_TEST_FIRST 3006      // "시험 인쇄\n(첫게임)"
#define IDC_LOTTO_PREVIEW_SPACING 3007 // "인쇄 간격\n미리보기"
#define IDC_LOTTO_NAME_CARDS 3008      // "명함\n인쇄"
#define IDC_LOTTO_COUPONS 3009         // "쿠폰번호\n인쇄"
#define IDC_LOTTO_SAVE_SERVER 3010     // "임시저장"
#define IDC_LOTTO_BUY_PRINTER 3011     // "권장 프린터 구매"
#define IDC_LOTTO_GAMES 3012           // the games text
#define IDC_LOTTO_GENERATE 3013        // "로또/게임 번호\n랜덤 생성 (강추)"
#define IDC_LOTTO_LIST_3014 3014
#define IDC_LOTTO_OPEN_FILE 3015       // "파일\n열기"
#define IDC_LOTTO_SAVE_FILE 3016       // "파일\n저장"
#define IDC_LOTTO_GAME_COUNT 3017      // wanted game count
#define IDC_LOTTO_AD_TEXT 3018         // the user's advertisement text
#define IDC_LOTTO_COUNT_SPIN 3019      // game-count spin (5 to 30000)
#define IDC_LOTTO_PROGRESS 3020
#define IDC_LOTTO_NUM_LIST 3021        // candidate list (hidden under report 2017)
#define IDC_LOTTO_AD_RESULT 3022       // the advertisement text as printed
#define IDC_LOTTO_MIN_HITS 3024
#define IDC_LOTTO_LINE_COUNT 3025
#define IDC_LOTTO_AMOUNT 3026          // amount in units of 10,000 won
#define IDC_LOTTO_ODD_COMBINE 3027
#define IDC_LOTTO_LIST_3028 3028
#define IDC_LOTTO_WIN_NUMS 3029        // the selected draw's numbers
#define IDC_LOTTO_SEARCH 3030          // "검색"
#define IDC_LOTTO_SHOW_FROM3 3031
#define IDC_LOTTO_END_NUM 3032
#define IDC_LOTTO_START_NUM 3033
#define IDC_LOTTO_EXTRACT_CNT 3034
#define IDC_LOTTO_SPIN_3035 3035       // spin 1 to 100
#define IDC_LOTTO_SHOP_TEL 3036        // shop telephone (hidden)
#define IDC_LOTTO_EXCEL_FILE 3037      // browse edit for workbooks
#define IDC_LOTTO_AUTO_SCALE 3038      // "자동 배율 계산"
#define IDC_LOTTO_PRINT_PREVIEW 3039   // "인쇄 미리보기"
#define IDC_LOTTO_SWAP_NAME 3040
#define IDC_LOTTO_LOGO 3043            // logo picture
#define IDC_LOTTO_LINK 3044            // the maker's web site
#define IDC_LOTTO_RESULT_COMBO 3045    // past draws
#define IDC_LOTTO_ANALYSE 3046         // "분석"
#define IDC_LOTTO_UPLOAD_EXCEL 3047    // "당첨.F"
#define IDC_LOTTO_PRINT_AD 3048
#define IDC_LOTTO_NICKNAME 3049
#define IDC_LOTTO_KIND 3050            // lottery kind
#define IDC_LOTTO_MATCH_EXCLUDE 3051   // "%d개 일치 제외"
#define IDC_LOTTO_REFRESH_LOG 3052     // "조회"
#define IDC_LOTTO_ANALYSE_AT_ONCE 3053
#define IDC_LOTTO_RANK3_ONLY 3054      // "3등이상만"
#define IDC_LOTTO_MODULE 3055          // generator module
#define IDC_LOTTO_UPLOAD_WIN 3056      // "당첨.T"
#define IDC_LOTTO_OPTION1 3057
#define IDC_LOTTO_OPTION2 3058
#define IDC_LOTTO_OPTION3 3059
#define IDC_LOTTO_CHECKED_NUMS 3060
#define IDC_LOTTO_ONLY_MINE 3061       // "내 번호만"
#define IDC_LOTTO_LATEST_NUMS 3062
#define IDC_LOTTO_OPTION4 3063
#define IDC_LOTTO_SHOW_ALL 3065        // "전체"
#define IDC_LOTTO_CUR_DRAW 3502
#define IDC_LOTTO_FROM_PAGE 3503
#define IDC_LOTTO_TO_PAGE 3504
#define IDC_LOTTO_PRINTERS 4016
#define IDC_LOTTO_COLOUR 4017          // mark colour
#define IDC_LOTTO_RANDOM_MODE2 1067
#define IDC_LOTTO_EDIT_1063 1063
#define IDC_LOTTO_GROUP 1059           // group "번호 추출"
#define IDC_LOTTO_STATE 1061           // state text
#define IDC_LOTTO_CHECKED_CNT 1068     // "조합할 전체숫자: %d"
// Made at start.
#define IDC_LOTTO_WEB 975
#define IDC_LOTTO_UPPER_TAB 2010
#define IDC_LOTTO_PAST_DRAWS 2011
#define IDC_LOTTO_EXCLUDED 2012        // excluded games (upper tab) and detected numbers (lower tab)
#define IDC_LOTTO_LOWER_TAB 2015
#define IDC_LOTTO_BET_LIST 2016
#define IDC_LOTTO_NUM_REPORT 2017
#define IDR_LOTTO_TOOLBAR 3500
#define IDC_LOTTO_TOOLBAR 0xE800

namespace murvane {

class CConfigDlg;
class CColorPickerCB;
class CLottoBatNumRecord;

class SlipPrinter;

// The maker's link label: a static that opens its address with the shell when clicked.
class CHyperLink : public CStatic {
 public:
  void SetURL(const std::u16string& url) { m_strUrl = url; }
  const std::u16string& GetURL() const { return m_strUrl; }
  // Opens the address with the shell's "open" verb; false without one or when nothing opened it.
  bool Open(HWND owner) const;

 private:
  std::u16string m_strUrl;
};

// The slip geometry the view prints with (mm), the last copy of the settings
// dialog's layout query for the first game area.
struct ViewSlipLayout {
  double x = 0, y = 0;               // origin of the current block
  double x2 = 0, y2 = 0;             // origin of its special-number area
  double areaWidth = 0, areaHeight = 0;
  double colPitch = 0, rowPitch = 0; // number grid pitch
  double markWidth = 0, markHeight = 0;
  double gameSpacingX = 0, gameSpacingY = 0;  // the two block offsets
};

// A print range kept to the sheets there are: `from` at least 1, `to` of -1
// (or below 1, or past the last) the last sheet, `from` not past `to`. False,
// and the outputs untouched, when there is no sheet.
inline bool ClampPrintRange(int from, int to, int sheetCnt, int* first, int* last) {
  if (sheetCnt < 1) return false;
  if (to < 1 || to > sheetCnt) to = sheetCnt;
  if (from < 1) from = 1;
  if (from > to) from = to;
  if (first) *first = from;
  if (last) *last = to;
  return true;
}

class CMurvaneDlg : public CDbBaseFormView, public LottoKindState, public PastDrawState {
  DECLARE_DYNCREATE(CMurvaneDlg)

 public:
  CMurvaneDlg();
  ~CMurvaneDlg() override;

  // ---- form-view part -------------------------------------------------------------------------
  UINT GetCurDlgTemplateId() override { return IDD_MURVANE_FORM; }
  // Stores the two values, the second as the host window; returns 0.
  virtual int SetModuleValue(DWORD value, HWND hostWnd);
  virtual void OnFilePrintPreview();  // 57609 (murvane_print.cpp)
  virtual void OnFilePageSetup();     // 57605, does nothing (murvane_commands.cpp)

  BOOL DestroyWindow() override;
  void DoDataExchange(CDataExchange* dx) override;  // murvane_settings.cpp
  BOOL PreTranslateMessage(MSG* msg) override;
  void PostNcDestroy() override;
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;  // murvane_print.cpp
  void OnInitialUpdate() override;
  void OnDraw(CDC*) override {}
  BOOL OnPreparePrinting(CPrintInfo* info) override;            // murvane_print.cpp
  void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;     // murvane_print.cpp
  void OnPrint(CDC* dc, CPrintInfo* info) override;             // murvane_print.cpp
  void OnEndPrinting(CDC*, CPrintInfo*) override {}

  // ---- view-base part -------------------------------------------------------------------------
  // Type 1: (msg, wParam, lParam) sent to the view; type 2 with 109 (host closing):
  // the settings saved. Always 1.
  int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify) override;

  // ---- window messages ------------------------------------------------------------------------
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;  // the command table
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnSize(UINT type, int cx, int cy) override;              // murvane_layout.cpp
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  HBRUSH OnCtlColor(HDC dc, CWnd* control, UINT kind) override;
  void OnDropFiles(HDROP drop) override;                        // murvane_files.cpp
  void OnTimer(UINT_PTR id) override;                           // murvane_work.cpp (timer 101)

  // ---- command handlers (form 3007, toolbar 3500) ---------------------------------------------
  // murvane_print.cpp
  void OnPrintLottoNums();       // 3000
  void OnTestPrintSpacing();     // 3004
  void OnTestPrintFirstSheet();  // 3006
  void OnPreviewPrintSpacing();  // 3007
  void OnPrintCouponLabels();    // 3009
  void OnFilePrintCmd(UINT id);  // 57607, 57608: the view's standard print through OnPrint
  // murvane_config.cpp
  void OnPrintSettings();        // 3001
  void OnAutoScale();            // 3038
  void OnPrintPreviewCheck();    // 3039
  // murvane_analysis.cpp
  void OnCombineCheckedNums();   // 3002
  void OnSearchWinningNums();    // 3030
  void OnSelectDraw();           // 3045 selection change
  void OnAnalyseAllBets();       // 3046
  // murvane_commands.cpp
  void OnResetNums();            // 3003
  void OnSaveNums() {}           // 3005: does nothing
  void OnBuyPrinter();           // 3011
  void OnChangeGamesText();      // 3012 text changed
  void OnUpdateGameCount();      // 3017 text update
  void OnKillFocusAdText();      // 3018 focus lost
  void OnDeltaPosCountSpin(NMHDR* nm, LRESULT* result);  // 3019: accepts every change
  void OnUpdateAmount();         // 3026 text update
  void OnDblClkList3028() {}     // 3028: does nothing
  void OnShopTelCommand();       // 3036: controls to fields
  void OnClickLogo();            // 3043
  void OnSelChangeMatchExclude();  // 3051
  void OnRank3Only();            // 3054
  void OnShowAll() {}            // 3065: does nothing
  void OnSelChangeColour();      // 4017
  // murvane_files.cpp
  void OnPrintNameCards();       // 3008
  void OnOpenNumFile();          // 3015
  void OnSaveNumFile();          // 3016
  // murvane_work.cpp
  void OnSaveNewGames();         // 3010
  void OnGenerateGames();        // 3013
  void OnUploadWinNumsFromExcel();  // 3047
  void OnRefreshLogList();       // 3052
  void OnUploadWinNums();        // 3056
  void OnOnlyMine();             // 3061
  void OnBetRowButton(NMHDR* nm, LRESULT* result);  // reports, XTP_NM_REPORT_ITEMBUTTONCLICK
  // murvane_submodules.cpp
  void OnSelectSubModule();      // 3055
  // murvane_dlg.cpp
  void SelectLotteryKind();      // 3050
  void OnSelChangeNumList();     // 3021: CopySelectedNumsToClipboard, edit 3060
  void OnReportItemCheck(NMHDR* nm, LRESULT* result);  // reports, XTP_NM_REPORT_CHECKED

  // ---- view operations ------------------------------------------------------------------------
  // murvane_dlg.cpp: draw store, kind, number list
  bool OpenDataDb(bool create);  // the draw store at m_szDataFilePath; true when open
  // Steps 1 to 3 of a kind change: the kind and its title, the kind table's
  // values, the draw store's kind.
  void ChooseLotteryKind(int kind, const std::u16string& title);
  // The current kind's draws into combo 3045 and report 2011 when they exist;
  // the oldest draw number read, kept for the next call.
  int LoadPastDraws(int lowerNth, int limit);
  DrawStore& Store() { return m_store; }
  // Frees the sheets and reads `games` with the current kind's values.
  int ParseGameList(const std::u16string& games, int* gameCnt);
  void FreeBetSheets() { murvane::FreeBetSheets(m_mapBetSheets); }
  const LottoBetSheetMap& BetSheets() const { return m_mapBetSheets; }
  void FillNumberList(const std::u16string& chosen = std::u16string());
  void MarkNumsOfText();
  bool SetNumCount(int num, int count, int check);
  int CollectCheckedNums();  // also static 1068 and edit 3060
  void ShowCheckedNums(int count);  // static 1068 and edit 3060
  int OnNumberListCheck(int row);
  int CopySelectedNumsToClipboard();
  // The layout workbook for the current kind into the settings dialog and the
  // view's print geometry (kind change step 4); messages once shown.
  void LoadKindSlipLayout();
  void ResetSlipLayout();
  // "%02d.%02d.%02d" of today (two-digit year, month, day).
  static std::u16string TodayText();
  // Carriage returns removed, each "\n" made "\r\n".
  static std::u16string NormalizeLineBreaks(const std::u16string& text);
  // The text colour of control `id` (OnCtlColor), CLR_INVALID for the others.
  static COLORREF ControlTextColour(int id);
  // Program folder + "template\lotto\lotto_ui_guide.xlsx".
  std::u16string LayoutWorkbookPath() const;
  // The bet-log web page for the current only-mine state ("" without a web-API base).
  std::u16string MakeLogListUrl() const;
  // Edits 3503 and 3504 into m_nPrintFromPage and m_nPrintToPage, kept to the
  // sheets there are (1 to m_nSheetCnt; -1 or past the last: the last).
  // False when there is no sheet.
  bool ReadPrintRange();
  void FillKindCombo();          // combo 3050, m_nGameType or m_szCurGameTitle selected
  void FillMatchExcludeCombo();  // combo 3051
  void CreateFonts();
  void BringRowToTop();
  void SetButtonImages();
  void CreateBrowseEdit();

  // murvane_layout.cpp: the lower-tab row of controls and the tab rectangles
  void LayoutControls(int cx, int cy);
  void CreateTabsAndReports();  // start-up steps 18 to 20
  // The web view of the lower tab, made when its tab is first shown (the
  // browser engine starts then, not with the view); false when it cannot be made.
  bool EnsureWebView();
  // A tab's page area in the view's client coordinates.
  CRect TabPageRect(CXTPTabControl& tab) const;
  // Page `index` of tab 2010 or 2015 (null when not made).
  HWND TabPage(int tab, int index) const;
  void LayoutTabPages();
  void ShowTabPages();  // the selected pages shown, the others hidden

  // murvane_settings.cpp
  void LoadViewSettings();
  void SaveViewSettings();
  // Option edit `id` (at most 49 characters, commas removed) into `field`;
  // false (field kept) for an empty or missing edit.
  bool ReadOptionEdit(int id, int& field) const;

  // murvane_print.cpp
  void RefreshAdText(BOOL showMessages);

  // murvane_config.cpp: the settings dialog (created hidden at start)
  void CreateConfigDlg();
  void DeleteConfigDlg();
  std::u16string ConfigDlgAdText() const;
  void SetConfigDlgAdText(const std::u16string& text);
  // The kind's layout from `workbook` into the dialog; false when it cannot be read.
  bool LoadConfigSlipLayout(const std::u16string& workbook, const std::u16string& title);
  // The dialog's scaled layout of game area 0 into m_slip.
  void CopySlipLayoutFromConfigDlg();
  // The dialog's print-options block as "Lotto_PrintOptions" (80 bytes, section "Setting").
  void SavePrintOptions();

  // murvane_files.cpp: colour combo 4017 (subclassed, filled, m_rgbBox selected)
  void SetUpColourCombo();
  void FreeColourCombo();
  COLORREF SelectedColour() const;

  // murvane_submodules.cpp
  void LoadSubModule(const std::u16string& name);  // empty: the first module found
  void FreeSubModule();
  void FillModuleCombo();  // combo 3055 from m_szModuleList, m_szModuleName selected

  // murvane_work.cpp: the refresh thread
  int StartWorkThread(int job, int v1, int v2, int v3, BOOL ask);
  // Stops a running refresh thread and waits for it (DestroyWindow, before anything is freed).
  void AbortWorkThread();
  void EndWorkThread(BOOL timer);
  static unsigned WorkThreadProc(void* view);
  int FetchDrawsFromServer(int nth, BOOL store);
  int FetchBetLogList(int uidx, int nth, int cnt);

  // ---- data model -----------------------------------------------------------------------------
  app_run_setting_s* m_pRunSetting = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  HWND m_hHostWnd = nullptr;
  sqlite3* m_pSettingsDb = nullptr;  // the host's settings database (SharedWnds_s::m_db)
  DWORD m_dwModuleValue = 0;
  std::u16string m_szExeDir;        // 260
  std::u16string m_szDataFilePath;  // program folder + "Settings\data.db"
  CConfigDlg* m_pConfigDlg = nullptr;
  std::u16string m_szGames;
  std::u16string m_szUserPPLText;
  std::u16string m_szNickName;
  std::u16string m_szAdComTel;
  std::u16string m_szAdFormat;
  std::u16string m_szAdText;
  std::u16string m_szToday;          // "%02d.%02d.%02d"
  std::u16string m_szExcelDataFile;  // 260
  std::u16string m_szCurGameTitle;   // 200
  std::u16string m_szCurGameDllName; // 100
  int m_nLottoMaxCnt = 30;
  int m_nLineCnt = 0;
  int m_nMaxBlankGap = 20;
  int m_nGapMax = 15;
  int m_nGapCnt = 3;
  int m_nOption4 = 0;
  int m_nMinHits = 5;
  int m_nMaxMatchExclude = 4;
  int m_bRandomMode2 = 1;
  int m_bOddCombine = 1;
  int m_bShowFrom3 = 1;
  int m_bPrintAdMsg = 1;
  int m_bSwapEnglishLastName = 0;
  int m_bAutoScale = 0;
  int m_bPrintPreview = 0;
  int m_bOnlyMine = 0;
  int m_bRank3Only = 0;
  int m_bAnalyseAtOnce = 1;
  COLORREF m_rgbBox = 0x00FF0000;
  COLORREF m_rgbText = 0x00FF0000;
  COLORREF m_rgbFill = 0x00FF0000;
  int m_nMapMode = 3;
  int m_nPrintFromPage = 1;
  int m_nPrintToPage = -1;  // -1: to the last
  int m_nCurDrawNth = 0;
  int m_nPrintDrawNth = 1026;
  int m_nUploadBatType = 1;
  std::u16string m_szPrinterName;
  std::u16string m_szLogListUrl;     // 200
  std::u16string m_szPrinterShopUrl; // 500
  std::u16string m_szMakerSiteUrl;   // the maker's web site (link 3044, logo 3043)
  int m_bShownOnce = 0;
  int m_bDragHostWnd = 1;
  int m_bPriceGuard = 1;
  int m_bCountGuard = 1;
  double m_dPrice = 0;
  ViewSlipLayout m_slip;
  // engine state
  int m_bServerBusy = 0;
  int m_bNewGames = 0;
  int m_nJobKind = 0;
  int m_nSheetCnt = 0;
  int m_nGameCnt = 0;
  std::u16string m_szCheckedNums;
  std::u16string m_szModuleList;  // module names joined by ';'
  std::u16string m_szModuleName;  // 100
  std::u16string m_szModuleInfo;  // 300
  HANDLE m_hWorkThread = nullptr;
  // work buffers, zeroed, kept for the view's life
  static constexpr size_t kModuleOutputBytes = 10000000;
  static constexpr size_t kWorkTextBytes = 6000000;
  char* m_pModuleOutput = nullptr;
  char* m_pModuleOutput2 = nullptr;
  char* m_pWorkText = nullptr;

  // ---- controls -------------------------------------------------------------------------------
  CXTPToolBar m_wndToolBar;
  CEdit m_editGames;        // 3012
  CEdit m_editAdText;       // 3018
  CEdit m_editAdResult;     // 3022
  CEdit m_editMinHits;      // 3024
  CEdit m_editLineCnt;      // 3025
  CEdit m_editAmount;       // 3026
  CEdit m_editGameCount;    // 3017
  CEdit m_editWinNums;      // 3029
  CEdit m_editNickName;     // 3049
  CEdit m_editCheckedNums;  // 3060
  CEdit m_editLatestNums;   // 3062
  CEdit m_editCurDraw;      // 3502
  CEdit m_editFromPage;     // 3503
  CEdit m_editToPage;       // 3504
  CEdit m_editOption[4];    // 3057, 3058, 3059, 3063
  CEdit m_edit1063;         // 1063
  CComboBox m_comboResult;  // 3045
  CComboBox m_comboKind;    // 3050
  CComboBox m_comboMatch;   // 3051
  CComboBox m_comboModule;  // 3055
  CComboBox m_comboPrinters;  // 4016
  CColorPickerCB* m_pComboColour = nullptr;  // 4017 (murvane_files.cpp owns it)
  CListBox m_list3014;      // 3014
  CListBox m_listNums;      // 3021
  CListBox m_list3028;      // 3028
  CSpinButtonCtrl m_spinCount;  // 3019
  CSpinButtonCtrl m_spin3035;   // 3035
  CProgressCtrl m_progress;     // 3020
  CButtonST m_btnPrintNums;     // 3000
  CButtonST m_btnCombine;       // 3002
  CButtonST m_btnTestSpacing;   // 3004
  CButtonST m_btnSaveServer;    // 3010
  CButtonST m_btnGenerate;      // 3013
  CButtonST m_btnOpenFile;      // 3015
  CButtonST m_btnSaveFile;      // 3016
  CButtonST m_btnAnalyse;       // 3046
  CButton m_btnPrintSettings;   // 3001
  CButton m_btnSearch;          // 3030
  CButton m_btnRefreshLog;      // 3052
  CButton m_btnShowAll;         // 3065
  CButton m_checkAnalyseAtOnce; // 3053
  CButton m_checkRank3Only;     // 3054
  CButton m_checkOnlyMine;      // 3061
  CXTPBrowseEdit m_browseExcel; // 3037
  CHyperLink m_link;            // 3044
  CStatic m_staticGroup;        // 1059
  CStatic m_staticState;        // 1061
  CStatic m_staticCheckedCnt;   // 1068
  CXTPTabControl m_tabUpper;    // 2010
  CXTPTabControl m_tabLower;    // 2015
  CWebBrowser2 m_webView;       // 975
  CMyReportCtrl m_reportDraws;     // 2011
  CMyReportCtrl m_reportExcluded;  // 2012, upper tab
  CMyReportCtrl m_reportDetected;  // 2012, lower tab
  CMyReportCtrl m_reportBets;      // 2016
  CMyReportCtrl m_reportNums;      // 2017
  CFont m_fontPrint;   // Arial 330 x 140
  CFont m_fontGames;   // 30
  CFont m_fontCounts;  // 25
  CFont m_fontOptions; // 20

 protected:
  DrawStore m_store;
  LottoBetSheetMap m_mapBetSheets;
  bool m_bSetUp = false;
  bool m_bSettingsLoaded = false;

 public:
  // work thread and jobs (murvane_work.cpp)
  // Workers reach the view only through PostToView; the refresh thread and
  // the job are stopped (flag, join) when the window goes.
  void OnDestroy() override;
  // Runs `job` on a worker as the job of `kind` (1 to 3) when no job runs;
  // false, and nothing started, while one runs.
  bool StartJob(int kind, JobRunner::Job job);
  // Any thread: `call` runs on the UI thread unless the view went first.
  void PostToView(std::function<void()> call);
  // UI thread, before a job starts: the job's progress callback. It moves the
  // progress bar through PostToView, with at most one such call queued at a time.
  std::function<void(int, int)> ProgressToBar();
  // UI thread: makes a queued call wake the view (before a worker starts).
  void ArmWorkMail();
  // Stops the refresh thread and the job, then drops their queued calls.
  void StopWorkThreads();
  // The requests' values: run settings completed from the profile.
  LottoServerSettings ServerSettings() const;
  // The host's shared record (login request), or null.
  SharedWnds_s* HostShared() const;
  void ApplyRefreshDraws(const RefreshDraws& draws);
  void ApplyRefreshBetLog(const RefreshBetLog& betLog);
  void OnGenerateJobDone(const GenerateJobResult& result);
  // The generated games text into the sheets, the games edit, the line count and the amount.
  void ShowGeneratedGames(int wanted);
  // Asks for the host's login after kAskLoginText; true when asked.
  bool AskForLogin();
  bool IsMemberLoggedIn() const;
  // Parts in other files reached by the bet list's in-cell buttons: the
  // analysis job of one bet row (button 0; the games text is already in
  // m_pWorkText) and the checked-bet workbook of one row (button 2: path,
  // target draw, date text, games text, sheet title, game count; the rows
  // written). Set by the files that build them; unset, the button starts
  // nothing or reports that nothing was written.
  using BetRowAnalyseHook = bool (*)(CMurvaneDlg& view, CLottoBatNumRecord* row, int gameCnt);
  using BetRowWorkbookHook = int (*)(CMurvaneDlg& view, const std::u16string& path, int targetNth,
                                     const std::u16string& dateText, const std::u16string& games,
                                     const std::u16string& sheetTitle, int gameCnt);
  static BetRowAnalyseHook s_pfnBetRowAnalyse;
  static BetRowWorkbookHook s_pfnBetRowWorkbook;

  static constexpr UINT_PTR kWorkEndTimer = 101;   // set when a refresh ends
  static constexpr UINT_PTR kWorkMailTimer = 102;  // posted: run the workers' calls
  int m_nWorkJob = 0;  // job code and values of the last StartWorkThread
  int m_nWorkValue[3] = {};
  int m_nRedundantCnt = 0;
  std::vector<int> m_nNumHits;  // per number: accepted generated games holding it
  std::shared_ptr<WorkMailbox> m_pWorkMail = std::make_shared<WorkMailbox>();
  RefreshThread m_refresh{*m_pWorkMail};
  JobRunner m_jobs;

 public:
  // combination and analysis (murvane_analysis.cpp)
  // The combination job's end on the UI thread: games text, excluded-games rows, counts, new-games flag.
  void OnCombineJobDone(const CombineJobResult& result);
  // The analysis on the UI thread: every bet row against the chosen draw (the report rebuilt), or one games text
  // into `row` (or m_pAnalyseRow); *wins1To3 gets the row's wins of ranks 1 to 3. The count of rows / games.
  int AnalyseBetRows();
  int AnalyseGameList(const std::u16string& games, int gameCnt, CLottoBatNumRecord* row, int* wins1To3,
                      BOOL redraw);
  // The analysis job (kind 3) of m_bAnalyseAll / m_pAnalyseRow with m_pWorkText: inputs copied here, results
  // applied on the UI thread to the rows still in the bet list. False when a job runs.
  bool StartAnalyseJob();
  int m_nMaxGap = 25;    // widest gap of a combined game
  int m_nMinSpan = 23;   // narrowest span of a combined game
  int m_bAnalyseAll = 0;
  CLottoBatNumRecord* m_pAnalyseRow = nullptr;
  int m_nBetGameCnt = 0;

  // generator modules and files (murvane_submodules.cpp, murvane_files.cpp)
 public:
  struct SubModuleHostDeleter {
    void operator()(class SubModuleHost* host) const;
  };
  // The loaded module and its bindings over m_pModuleOutput/m_pModuleOutput2, made on first use.
  SubModuleHost* SubModules();
  // True while a module is loaded: the generate and combine jobs use it in place of the built-in code.
  bool HasSubModule() const;
  int m_nModuleSel = 0;  // module-selection index, 0 after a search
  // Fills the games edit from a list workbook; the rows taken.
  int ImportListFromExcel(const std::u16string& path);
  // What a drop of these paths does (OnDropFiles without the drop handle).
  void TakeDroppedFiles(const std::vector<std::u16string>& paths);
  // On the UI thread, what a module reported through its progress callback (posted by the job).
  void ApplyModuleProgress(int report, double value, const std::u16string& text);
  // On the UI thread, a generation through the module: the games, the candidate list (3021), the number
  // list's counts and checks, the chosen numbers (clipboard, edit 3060) and the new-games flag.
  void ApplyModuleGenerateResult(const struct ModuleGenerateResult& result);

 private:
  std::unique_ptr<SubModuleHost, SubModuleHostDeleter> m_pSubModules;

 public:
  // printing (murvane_print.cpp)
  // A slip printer over the view's fields, sheets and settings dialog; the
  // layout values and the advertisement text it ends with go back to the view.
  SlipPrinter MakeSlipPrinter();
  void TakeSlipPrinterState(const SlipPrinter& printer);
  // The print dialog, then PrintSheetsOnDC; 1 on success, 0 when cancelled or failed.
  int PrintSheetsDirect(CWnd* window, BOOL test);
  int PrintSheetsOnDC(HDC dc, CWnd* window, BOOL printing, BOOL test);
  // The printed games to the server ("lotto/log_up"): the record index, 0 when none.
  int UploadPrintedGames();
  // Steps shared by 3004, 3006 and 3007.
  void PrepareTestPrint(int kind);
};

}  // namespace murvane
