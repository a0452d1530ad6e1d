#pragma once
// The column-definition dialog of the plug-in authoring tools: for one plug-in
// application of the settings database it edits the menu tree, the words
// dictionary, the error-code list and, per module and screen tab, the list
// columns, keeps them in the settings database and exchanges them with the
// web API.
//
// CPlugInColDefCore is the window-free part: the dialog's state, the stored
// texts of the current module, the rows of its grids (the grids are report
// controls whose windows the dialog creates; without windows they are plain
// row models), the contents of its selector lists and edit fields, and the load
// and save steps. It runs and is tested without a window. CPlugInColDefDlg is
// the window: it creates the controls over the core's state, shows what the
// core holds and turns the user's commands into core steps.
//
// Header sections: each "// ---- <topic> (<file>.cpp)" block belongs to the
// source file named there.
#include <initializer_list>
#include <map>
#include <vector>

#include "brennic_api.h"
#include "my_report_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/commandbars/splitter_tracker.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "button_st.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "shared_records.h"
#include "vexa_src_gen_packet.h"

struct sqlite3;
struct app_run_setting_s;
struct login_info_s;
struct SharedWnds_s;
class CVexaColsRecord;
class CVexaTabTitleRecord;
class CVexaColDefReportRecord;
class CLanguageCodeRecord2;
class CDefineCodeRecord;
class CXTPReportColumns;
class QRubberBand;

#define IDD_PLUGIN_COLDEF_DLG 124

// Control ids of the dialog.
enum : UINT {
  IDC_COLDEF_LEFT_TAB = 906,
  IDC_COLDEF_WORK_TAB = 986,
  IDC_COLDEF_MENU_TYPE = 268,
  IDC_COLDEF_LANGUAGE = 738,
  IDC_COLDEF_MODULES = 815,
  IDC_COLDEF_SCREENS = 709,
  IDC_COLDEF_TABS = 855,
  IDC_COLDEF_MODULE_CODE = 568,
  IDC_COLDEF_KEYWORD = 597,
  IDC_COLDEF_COL_COUNT = 617,
  IDC_COLDEF_REVISION = 813,
  IDC_COLDEF_SQL_TEXT = 748,
  IDC_COLDEF_LBL_COL_COUNT = 820,
  IDC_COLDEF_LBL_TAB_COUNT = 753,
  IDC_COLDEF_LBL_CODE = 214,
  IDC_COLDEF_LBL_KEYWORD = 298,
  IDC_COLDEF_LBL_REV = 280,
  IDC_COLDEF_BTN_SAVE = 1,
  IDC_COLDEF_BTN_RUN = 866,
  IDC_COLDEF_BTN_DELETE = 331,
  IDC_COLDEF_BTN_UPLOAD = 394,
  IDC_COLDEF_BTN_FIND = 670,
  IDC_COLDEF_BTN_REFRESH = 481,
  IDC_COLDEF_BTN_DOWNLOAD = 332,
  IDC_COLDEF_CHK_SHOW_HIDDEN = 682,
  IDC_COLDEF_CHK_LEFT_PANEL = 987,
  IDC_COLDEF_BTN_GENERATE = 841,
  IDC_COLDEF_BTN_SVN = 746,
  IDC_COLDEF_BTN_WEB = 978,
  IDC_COLDEF_MENU_GRID = 819,
  IDC_COLDEF_WORD_GRID = 837,
  IDC_COLDEF_CODE_GRID = 840,
  IDC_COLDEF_FIELD_GRID = 817,
  IDC_COLDEF_TAB_GRID = 821,
};

// The profile section of the dialog's settings.
#define COLDEF_PROFILE_SECTION u"VEXA-Settings"

// The twelve rows of the field-definition grid, in this order.
enum : int {
  COLDEF_ROW_ENG = 0,
  COLDEF_ROW_KOR,
  COLDEF_ROW_CHN,
  COLDEF_ROW_JPN,
  COLDEF_ROW_VTN,
  COLDEF_ROW_THA,
  COLDEF_ROW_MY,
  COLDEF_ROW_TYPES,
  COLDEF_ROW_FIELDS,
  COLDEF_ROW_WIDTHS,
  COLDEF_ROW_FLAGS,
  COLDEF_ROW_CONSTRAINTS,
  COLDEF_ROW_COUNT
};

// The stored texts of the current module (heap texts, freed with free()).
enum : int {
  COLDEF_TEXT_ENG = 0,  // child_titles_eng ... child_titles_my, in the order of the language rows
  COLDEF_TEXT_KOR,
  COLDEF_TEXT_CHN,
  COLDEF_TEXT_JPN,
  COLDEF_TEXT_VTN,
  COLDEF_TEXT_THA,
  COLDEF_TEXT_MY,
  COLDEF_TEXT_TYPES,        // col_types
  COLDEF_TEXT_FIELDS,       // col_fields
  COLDEF_TEXT_WIDTHS,       // child_cols
  COLDEF_TEXT_FLAGS,        // col_flags
  COLDEF_TEXT_CONSTRAINTS,  // col_constraints
  COLDEF_TEXT_TAB_TITLES,   // tab_titles
  COLDEF_TEXT_CONTEXT,      // context_menu
  COLDEF_TEXT_TITLE,        // menu_title
  COLDEF_TEXT_COUNT
};

// The window-free contents of a drop-down list: items with their data and the
// selection. The dialog mirrors it into its combo box and back.
struct BRENNIC_API coldef_list_s {
  struct item_s {
    CString text;
    DWORD_PTR data = 0;
  };
  std::vector<item_s> items;
  int sel = -1;

  void Reset() {
    items.clear();
    sel = -1;
  }
  int Add(const CString& text, DWORD_PTR data) {
    items.push_back({text, data});
    return static_cast<int>(items.size()) - 1;
  }
  int Count() const { return static_cast<int>(items.size()); }
  // Selects the first item with the data; -1 (nothing changed) when none has it.
  int SelectByData(DWORD_PTR data);
  DWORD_PTR SelData(DWORD_PTR fallback) const { return sel >= 0 && sel < Count() ? items[sel].data : fallback; }
  CString SelText() const { return sel >= 0 && sel < Count() ? items[sel].text : CString(); }
};

class BRENNIC_API CPlugInColDefCore {
 public:
  CPlugInColDefCore(app_run_setting_s* config, SharedWnds_s* shared);
  virtual ~CPlugInColDefCore();
  CPlugInColDefCore(const CPlugInColDefCore&) = delete;
  CPlugInColDefCore& operator=(const CPlugInColDefCore&) = delete;

  // ---- inputs and shared state (plugin_coldef_core.cpp)
  void SetConfigDbPath(LPCTSTR path);
  void SetConfigDbPtr(sqlite3* db) { m_pConfigDb = db; }
  void SetConfigPtr(app_run_setting_s* config) { m_pConfig = config; }
  void SetUserInfo(login_info_s* user) { m_pUser = user; }
  void SetUIMode(int mode) { m_nUIMode = mode; }
  void SetVexaDir(LPCTSTR folder);
  LPCTSTR GetPathName() const { return m_szLastDir; }
  // The user's level byte (0 without a user).
  int UserLevel() const;
  // Frees the stored texts of the current module (nulls them).
  void FreeKeptTexts();
  // Makes the columns of the five grids and the rows of the field-definition
  // and tab-title grids, without windows (the dialog creates the windows of
  // the same controls afterwards); called by the constructor's owner once.
  void SetUpGrids();

  app_run_setting_s* m_pConfig = nullptr;
  SharedWnds_s* m_pShared = nullptr;
  login_info_s* m_pUser = nullptr;
  TCHAR m_szConfigDbPath[260] = {};
  sqlite3* m_pConfigDb = nullptr;
  TCHAR m_szLastDir[260] = {};       // plug-in work folder ("Last-Dir")
  TCHAR m_szSettingsFile[260] = {};  // base of the menu tree's relative paths
  int m_nUIMode = 0;

  int m_nMenuType = 1;
  int m_nLangIdx = 0;
  int m_nScreenCount = 4;
  int m_nTabIdx = -1;
  int m_nTabValue = -1;
  int m_nCurMenuIdx = -1;
  int m_nContextGrid = 0;
  int m_nClickedRow = -1;
  int m_nClickedCol = -1;
  int m_nColCount = 125;
  CString m_strModuleCode;
  CString m_strSearchKeyword;
  CString m_strDllName;
  CString m_strDllVersion = u"1.0.0.1";
  DWORD m_dwDllVersion = 0x01000001;
  CString m_strLastModules;
  BOOL m_bLeftPanel = TRUE;
  int m_nTrackerPos = 200;
  int m_nTrackerPosSaved = -1;
  CRect m_rcTrackerHot;
  BOOL m_bShowHidden = TRUE;
  BOOL m_bSettingsLoaded = FALSE;
  int m_nItemCount = 0;

  IOPVexaPkt_s m_curModule = {};  // the current-module record

  // Stored definition of the current module (COLDEF_TEXT_*), null until loaded.
  TCHAR* m_pszKept[COLDEF_TEXT_COUNT] = {};
  // Screen texts of the tab titles and the context menus, four each.
  CString m_strScreenTabTitles[4];
  CString m_strScreenContextMenus[4];

  // The grids (windows made by the dialog; row models without it).
  CMyReportCtrl m_wndMenuGrid;      // 819, CVexaColDefReportRecord rows
  CMyReportCtrl m_wndWordGrid;      // 837, CLanguageCodeRecord2 rows
  CMyReportCtrl m_wndCodeGrid;      // 840, CDefineCodeRecord rows
  CMyReportCtrl m_wndFieldGrid;     // 817, the twelve CVexaColsRecord rows
  CMyReportCtrl m_wndTabTitleGrid;  // 821, the seven CVexaTabTitleRecord rows
  CVexaColsRecord* m_pColsRows[COLDEF_ROW_COUNT] = {};
  CVexaTabTitleRecord* m_pTabRows[7] = {};
  // Blank new rows: one per menu group number 1-10, one per word group 0-3.
  CVexaColDefReportRecord* m_pNewMenuRows[10] = {};
  CLanguageCodeRecord2* m_pNewWordRows[4] = {};
  // The row last selected in the field-definition grid and its last cell.
  int m_nLastSelRow = -1;
  int m_nLastSelCell = -1;

  // Code maps filled by the word and error-code steps.
  std::map<TCHAR*, multilingual_values_s*, cmp_str>* m_pLangCodeMap = nullptr;
  std::map<TCHAR*, str_code_value_s*, cmp_str>* m_pStrCodeMap1 = nullptr;
  std::map<TCHAR*, str_code_value_s*, cmp_str>* m_pStrCodeMap2 = nullptr;

  // Contents of the selector lists and edit fields (mirrored by the dialog).
  coldef_list_s m_lstMenuType;  // 268
  coldef_list_s m_lstLanguage;  // 738
  coldef_list_s m_lstModules;   // 815
  coldef_list_s m_lstScreens;   // 709
  coldef_list_s m_lstTabs;      // 855
  CString m_strCodeField;       // 568: code, '/', version
  CString m_strKeywordField;    // 597
  CString m_strColCountField;   // 617
  CString m_strRevisionField;   // 813
  CString m_strSqlField;        // 748

  // Called by the core after it changed the lists, fields or grids, so that a
  // window shows the new contents; the core alone does nothing.
  virtual void OnCoreStateChanged() {}
  // Message boxes of the steps go through here (the dialog passes its window).
  virtual int ShowMessage(LPCTSTR text, LPCTSTR caption, UINT type);

  // ---- field definitions (coldef_fields.cpp)
  int OpenConfigDB();
  void CloseConfigDB();
  void LoadData(int menuIndex, int tab);
  void LoadDataFromDb(sqlite3* db, int menuIndex, int tab);
  void RefreshFieldDefines(int tab, int unused, int showVersion);
  int SaveFieldDefines(int tab, int toDb, int* menuResult, int* wordCount);
  int SaveFieldDefinesByText(int tab, LPCTSTR statement, int toDb, int* unused1, int* unused2);
  void OnRunSqlCmdBtn();
  int PasteColumnSqlTexts(CXTPReportColumns* columns);
  void SetUpFieldGrids();  // columns and rows of grids 817 and 821
  static int FillTabTitleRecords(LPCTSTR text, int cell, CVexaTabTitleRecord** rows, TCHAR separator);
  // Refills the tab list (855) for the screen count and selects the tab index.
  void ResetTabList();
  // Rows whose stored line the last refresh refused (a piece over its
  // limit): they show empty, and a save keeps the stored line unless the row
  // was edited since.
  bool m_bLineRefused[COLDEF_ROW_COUNT] = {};

  // ---- words dictionary (coldef_words.cpp)
  void SetUpWordGrids();  // columns of grids 837 and 840
  int LoadLanguageCodeList(sqlite3* db, int filter, int download);
  int SaveLanguageCodeList(sqlite3* db, int upload);
  int LoadWordCodeListFromText(TCHAR* text, int language, int reset);
  int LoadWordCodeListFromClipboard(int reset);
  // Appends the four blank rows for new words (groups 0 to 3), numbered from
  // firstRowNum, and remembers them in m_pNewWordRows.
  void AppendBlankWordRows(int firstRowNum);
  // The resource map of the strings-file imports is m_pStrCodeMap2 (dimension
  // and colour names); m_pStrCodeMap1 is the code map of the code download.

  // ---- error codes and terminology (coldef_codes.cpp)
  int LoadProjectCodeList(sqlite3* db, int projectIndex, int filter, int download);
  int LoadDefineCodeListFromClipboard(int reset);
  // Imports constants from source text (as LoadDefineCodeListFromClipboard
  // does with the clipboard's text); the same result.
  int LoadDefineCodeListFromText(const TCHAR* text, int reset);
  // Appends the blank row for a new code in `group` and remembers it.
  void AppendBlankCodeRow(int group);
  CDefineCodeRecord* m_pNewCodeRow = nullptr;  // the blank row for a new code

  // ---- menu tree (coldef_menu_tree.cpp)
  void SetUpMenuGrid();  // columns of grid 819
  int LoadSettingsFromFile(int withLists, char* unused);
  int LoadSettingsFromFile(sqlite3* db, LPCTSTR folderPath, char* unused);
  int SaveMenuDataToFile(int* failures);
  int SaveMenuDataToFile(sqlite3* db, int* failures);
  void LoadMenuGroupsFromDb(sqlite3* db);
  void LoadMenuGroupsFromDb();
  // The column-definition text of grid 819 (';'-separated, column 0 first).
  static LPCTSTR MenuGridColumnText();
  // The constraint list of the "Style" column (29).
  static LPCTSTR MenuStyleConstraints();
  // The folder the last tree load resolved the module links and image paths
  // against (with a trailing separator); the save makes paths relative to it.
  CString m_strMenuBaseFolder;

  // ---- grid and list commands (coldef_grid_cmds.cpp)
  // The focused row of the field-definition grid: its record (null without a
  // focused row); *row the row's place among the twelve rows and *column the
  // focused column's cell index, both -1 unless the grid has a focused row,
  // column and record. Either pointer may be null.
  CVexaColsRecord* FocusedFieldCell(int* row, int* column);
  // Cell commands of the field-definition grid; 1 when something was done.
  int CopyFocusedCell();
  int DeleteFocusedCell();
  int PasteTextToFocusedCell();
  // Pastes the clipboard's column list into the focused row of `grid` (the
  // field-definition grid): with `rowForm` as "caption:type/field/width"
  // pieces cut at `separator` (0: TAB when the text has one, else ';'),
  // without it the whole text into the focused cell. Always 0.
  int PasteColumnTexts(CMyReportCtrl* grid, int rowForm, TCHAR separator);
  // Over the error-code grid's selected rows (with `runToEnd` and at most one
  // selected row: from that row, or the first, to the end); rows whose CODE
  // is empty are passed over with `skipUnnamed`. The number of rows changed.
  int FillDataWithSameValue(CMyReportCtrl* grid, int skipUnnamed, int runToEnd);
  int FillNumDataByGap(CMyReportCtrl* grid, int step, int skipUnnamed, int runToEnd);
  // The popup-menu commands (window-free; the dialog dispatches to them).
  void OnCopyCell();
  void OnDeleteCell();
  void OnCopy();
  void OnPaste();
  void OnPasteTextData();
  void OnClearText();
  void OnDataAscending();
  void OnDataDescending();
  void OnDataFillDownCurColumn();
  void OnDataFillIncrement();
  void OnDataFillDecrement();
  void OnDataToLower();
  void OnDataToUpper();
  void OnDataToHexaDecimal();
  void OnDataToDecimal();
  // Deletes the selected rows of the words grid (`wordRows`) or of the
  // menu-tree grid from the settings database after asking; the rows deleted.
  int DeleteSelectedRows(int wordRows);
  // Runs the command `id` of the lists above; FALSE when it is none of them.
  // `wordTab`: the left panel shows the words dictionary (for Delete).
  BOOL RunGridCommand(UINT id, int wordTab);
  // The Ctrl+V key of the field-definition grid: the clipboard text into the
  // focused cell (PasteColumnTexts without the row form); 1 when pasted.
  int PasteTextByKey();

  // ---- server commands (coldef_server_cmds.cpp)
  // (members of the server commands)
  // The downloads and uploads of the menu tables and the word table with the
  // web API, and the web-site command. Each runs on the calling thread under
  // the wait cursor, asks first and shows its result in a message box. All
  // but the web site need a user of level 50 or more.
  void OnBnClickedDataDownload();          // 332: the menu type's menu tables
  void OnBnClickedDataDownloadAll();       // 333: every menu table
  void OnBnClickedDataDownloadKeywords();  // 421: the error codes and terminology
  void OnBnClickedDataUpload();            // 396: the menu type's menu tables
  void OnBnClickedDataUploadAll();         // 395: every application's menu tables
  void OnBnClickedUploadWord();            // 932: the word table
  void OnWebSiteVisit();                   // 978
  // Saves the pending edits (the shown tab's definitions, else the modified
  // menu-tree rows), then sends the menu tables of `appIdx` (0: all) with
  // `version`. *saved gets what the save stored, *error the upload's error
  // (-1 when the database did not open); `msg` (msgLength characters) is
  // handed to the upload. The rows the server accepted.
  int DoDataUpload(int appIdx, DWORD version, int* saved, int* error, TCHAR* msg, int msgLength);
  // The revision box read as the version of an upload: TRUE and *version for
  // a whole decimal number of 1 or more (blanks around it allowed); FALSE for
  // anything else (*version 0 for no number at all).
  static BOOL ReadUploadVersion(LPCTSTR text, int* version);
  // Whether the field-definition grid refuses to edit a cell: the blank,
  // index, use and language columns (0-3) everywhere, the title (4) from row
  // 7 on.
  static BOOL IsFieldCellLocked(int row, int column);
  // The addresses the commands use (UTF-8), empty without a user or host: the
  // menu list of the downloads, the word-table script and the web site.
  std::string MenuListAddress() const;
  std::string WordTableAddress() const;
  std::string WebSiteAddress() const;
  // Takes a module from a source-generation packet: a whole module record
  // when its menu index is not 0, else only its code text (when not empty)
  // and application index. Null does nothing.
  void TakeModulePacket(const IOPVexaPkt_s* packet);
  // The window that owns the commands' boxes and pickers (none in the core).
  virtual HWND CommandOwner() const { return nullptr; }
  // Puts the focus on the revision box (the window has one; the core none).
  virtual void FocusRevisionBox() {}

  // -- end of server commands --

  // ---- local repository commands (coldef_repo.cpp)
  // (members of the repository commands)
  // Working copies of the repositories of the run settings' list, kept with
  // the Subversion client of the settings and its account (deciphered only
  // for a run, given on the client's standard input).
  enum : int { REPO_CHECKOUT = 1, REPO_UPDATE = 2, REPO_COMMIT = 3, REPO_CLEANUP = 5 };
  // One line of the repository list: "address@folder"; the folder lies
  // below the work folder, with '\' separators.
  struct repo_line_s {
    CString address;
    CString folder;
  };
  // The lines of the list that name an address and a folder, in order.
  static std::vector<repo_line_s> ParseRepositoryList(LPCTSTR text);
  // The client's arguments after the program for one line and kind (native
  // paths, UTF-8); empty for a kind that runs nothing. The password is never
  // among them.
  static std::vector<std::string> RepositoryCommandArgs(int kind, const std::string& address,
                                                        const std::string& target, const std::string& message,
                                                        const std::string& user);
  // Runs `kind` for every line below `baseFolder`; the number of client runs
  // that started (0 when nothing ran). *failures (may be null) gets the lines
  // that did not end well: a folder not made, a client not started or a
  // nonzero exit.
  int InitRepositorySrc(LPCTSTR baseFolder, int kind, LPCTSTR message, int* failures = nullptr);
  void OnLocalRepoInit();    // 903: asks for the work folder, checks out or updates
  void OnLocalRepoUpdate();  // 905
  void OnLocalRepoCommit();  // 904: with an empty message

  // -- end of repository commands --

  // ---- interface source and project generation (coldef_gen_source.cpp, coldef_gen_project.cpp)
  // One module of a generated plug-in: its name (the English tab title as
  // written), the view class stem (the name's identifier and "View") and its
  // title (the other languages' titles, ';'-separated; the name when there
  // are none), and the titles as written (empty when there are none).
  struct gen_module_s {
    CString name;
    CString stem;
    CString title;
    CString listTitle;
  };
  // The forms of a dotted plug-in name ("task.board"): itself, the
  // identifier (TaskBoard), upper identifier (TASKBOARD), upper underscore
  // form (TASK_BOARD) and lower hyphen form (task-board).
  struct gen_names_s {
    CString dotted;
    CString ident;
    CString upperIdent;
    CString upperUnderscore;
    CString lowerHyphen;
  };
  static gen_names_s GenNameForms(LPCTSTR name);
  // The identifier form of a free text (empty when it has no letters).
  static CString GenIdentifier(LPCTSTR name);
  // The text as the inside of a C string literal.
  static CString EscapeCText(LPCTSTR text);
  // The text as XML character data or attribute value.
  static CString EscapeXmlText(LPCTSTR text);
  // A module code that may name a project (letters, digits, '.', '_', '-').
  static BOOL IsValidModuleCode(LPCTSTR code);
  // The used module lines 1 to `count` of a tab-titles text (lines separated
  // by CR): a line with ';' and a name whose identifier is not empty.
  static std::vector<gen_module_s> InterfaceModules(LPCTSTR modules, int count);
  // The interface source text (before its conversion to the ANSI code page).
  static CString InterfaceSourceText(LPCTSTR modules, int moduleCount, const SYSTEMTIME& when);
  // Writes the interface source in text mode; nothing when the path cannot
  // be opened. The plug-in name and the context menus are not read.
  void WriteVexaInterfaceSourceFile(LPCTSTR path, LPCTSTR pluginName, LPCTSTR modules, LPCTSTR contextMenus,
                                    int moduleCount);
  void WriteVexaInterfaceSourceFile(FILE* stream, LPCTSTR pluginName, LPCTSTR modules, LPCTSTR contextMenus,
                                    int moduleCount);
  // The same with the time of the file comment given.
  void WriteVexaInterfaceSourceFile(FILE* stream, LPCTSTR pluginName, LPCTSTR modules, LPCTSTR contextMenus,
                                    int moduleCount, const SYSTEMTIME& when);
  // The code-generation batch file; 1 when written, 0 when the file cannot be
  // written or the program folder holds '"' or '%' (a batch line cannot carry them).
  int WriteCodeGenBatchFile(LPCTSTR path, LPCTSTR programFolder, LPCTSTR projectFolder, LPCTSTR text);
  // Creates an empty file at the path (or empties it); 0.
  int CreateVexaModuleFile(LPCTSTR path, CString& text, LPCTSTR a, LPCTSTR b, LPCTSTR c, int n, UINT u, int x, int y);
  // Empties the field-definition grid, counts "<folder><ident>\src\*.h",
  // sets the item counter and repopulates the grid; the count.
  int RefreshModuleHeaderFiles(LPCTSTR folder, LPCTSTR identifier);
  // Downloads the template archive and generates the project in
  // "<target><identifier of newName>"; the entries handled, 0 on failure,
  // GEN_DECLINED when the user kept the existing files.
  int GenerateVexaLibSample(LPCTSTR target, LPCTSTR sample, LPCTSTR newName, LPCTSTR newIdent, DWORD version,
                            int overwrite, int firstResId);
  // The same over a template archive on disk (no download).
  int GenerateFromTemplate(LPCTSTR zipPath, LPCTSTR target, LPCTSTR sample, LPCTSTR newName, DWORD version,
                           int overwrite);
  enum : int { GEN_DECLINED = -1 };
  // The "Generate DLL" command without the window: asks, generates and
  // reports; the generation's result (0 when nothing ran).
  int RunGenerateDll();
  // The program folder (a trailing '\'; the framework's program folder when
  // the host set none) and the settings database's folder.
  CString GenProgramFolder() const;
  CString GenSettingsFolder() const;
  // Texts a host may fill (nothing in the dialog sets them).
  TCHAR m_szProgramFolder[260] = {};   // meant to end with '\'
  TCHAR m_szSettingsPath[260] = {};    // the settings file (its folder holds app-settings.db)
  TCHAR m_szDefaultWorkDir[260] = {};  // the work folder when the run settings have none
  // The code generator's argument vector of the last generation (args[0] the program).
  std::vector<CString> m_lastCodeGenArgs;

  // -- end of generation --

  // ---- UI position files (coldef_gen_ui_files.cpp)
  // (members of the UI position files)
  // The UI position texts of a generated project (see coldef_gen_ui_files.h):
  // the main file, the ".rc2" file and the module files; then one resource
  // file copied into every module's resource folder (`dottedName` unused).
  // The report lines use m_strUIPosApiBase, or the run setting's application
  // server when that is empty.
  void WriteUIPosMainTextFile(LPCTSTR projectFolder, LPCTSTR dottedName, LPCTSTR identifier, LPCTSTR modelId,
                              const std::vector<CString>& moduleNames, DWORD dllVersion);
  void WriteUIPosResourceFiles(LPCTSTR projectFolder, LPCTSTR dottedName, LPCTSTR fileName, const BYTE* bytes,
                               size_t count, const std::vector<CString>& moduleNames);
  // The web API base of the report lines (with a trailing '/').
  CString UIPosApiBase() const;
  CString m_strUIPosApiBase;

  // -- end of UI position files --

  // ---- definition exports and imports (coldef_export.cpp)
  // (members of the exports and imports)
  // The error-code list as C/C++ defines (with an enumeration for reference)
  // into the file `path` stamped with `time`, or without a path onto the
  // clipboard; only while the context grid is the error-code grid. Shows
  // "Success" or "Nothing Saved"; the number of rows written.
  int ExportCppDefineToFileOrClipboard(LPCTSTR path, const SYSTEMTIME* time);
  // The error-code list as a class of constants named after the file: the
  // form of `javaForm` 0 (the C-Sharp command) or 1 (the JAVA command, with
  // quoted texts and a time stamp). The number of rows written.
  int ExportDefineClassFile(LPCTSTR path, int javaForm, const SYSTEMTIME* time);
  // The words dictionary as string resource files, one per language folder
  // beside the folder of `path` (such as ...\res\values-ko\strings.xml). 0.
  int ExportLanguageXMLs(LPCTSTR path);
  // Reads the string resource files of every language folder beside the
  // folder of `path` into the words dictionary; the number of files read.
  int ImportLanguageXMLs(LPCTSTR path);
  // Appends the constants of the first sheet of a workbook (.xlsx or .xls) to
  // the error-code grid, naming the groups in its "Group" column's list.
  // Nothing while the context grid is neither the error-code nor the words
  // grid, or when the workbook cannot be read. The number of rows appended.
  int ImportDefineCodesFromWorkbook(LPCTSTR path);
  // The comment line naming the developer at the head of the exports.
  CString ExportDeveloperLine() const;

  // -- end of exports and imports --
};

class BRENNIC_API CPlugInColDefDlg : public CDialog, public CPlugInColDefCore {
 public:
  CPlugInColDefDlg(CWnd* parent, app_run_setting_s* config, SharedWnds_s* shared);
  ~CPlugInColDefDlg() override;

  // ---- window, controls and commands (coldef_dlg.cpp)
  // Commands of the popup menus (menu 191) and of the host's drop-down menus.
  enum : UINT {
    IDR_COLDEF_POPUP_MENU = 191,
    IDR_COLDEF_DOWNLOAD_MENU = 192,  // host menus: the dialog works without them
    IDR_COLDEF_UPLOAD_MENU = 196,
    IDR_COLDEF_SVN_MENU = 211,
    ID_COLDEF_INSERT_COLUMN = 596,
    ID_COLDEF_ADD_COLUMN = 544,
    ID_COLDEF_REMOVE_COLUMN = 653,
    ID_COLDEF_COPY_CELL = 563,
    ID_COLDEF_CUT_CELL = 57635,
    ID_COLDEF_DELETE_CELL = 564,
    ID_COLDEF_COPY_ROW = 57634,
    ID_COLDEF_PASTE_ROW = 57637,
    ID_COLDEF_PASTE_TEXT = 804,
    ID_COLDEF_IMPORT_EXCEL = 364,
    ID_COLDEF_CLEAR_TEXT = 567,
    ID_COLDEF_SORT_ASCENDING = 690,
    ID_COLDEF_SORT_DESCENDING = 691,
    ID_COLDEF_FILL_CURRENT = 355,
    ID_COLDEF_FILL_INCREMENT = 356,
    ID_COLDEF_FILL_DECREMENT = 354,
    ID_COLDEF_TO_LOWER = 923,
    ID_COLDEF_TO_UPPER = 924,
    ID_COLDEF_TO_HEX = 392,
    ID_COLDEF_TO_DECIMAL = 391,
    ID_COLDEF_EXPORT_JAVA = 349,
    ID_COLDEF_EXPORT_CSHARP = 345,
    ID_COLDEF_EXPORT_CPP = 346,
    ID_COLDEF_COPY_CPP = 336,
    ID_COLDEF_EXPORT_EXCEL = 352,
    ID_COLDEF_IMPORT_XML = 363,
    ID_COLDEF_EXPORT_XML = 350,
    ID_COLDEF_UPLOAD_MENU_DATA = 396,
    ID_COLDEF_UPLOAD_ALL = 395,
    ID_COLDEF_UPLOAD_WORDS = 932,
    ID_COLDEF_DOWNLOAD_KEYWORDS = 421,
    ID_COLDEF_DOWNLOAD_ALL = 333,
    ID_COLDEF_REPO_INIT = 903,
    ID_COLDEF_REPO_UPDATE = 905,
    ID_COLDEF_REPO_COMMIT = 904,
  };
  // Key actions routed through the command table like commands (no menu or
  // control has these ids): Delete, Ctrl+C and Ctrl+V in the field-definition grid.
  enum : UINT {
    ID_COLDEF_KEY_DELETE_CELL = 0xE901,
    ID_COLDEF_KEY_COPY_CELL = 0xE902,
    ID_COLDEF_KEY_PASTE_COLUMNS = 0xE903,  // TRUE from the handler when something was pasted
  };
  // The handlers the other files of the dialog serve (grid and list commands,
  // selectors, search and refresh) register here by control or command id and
  // notification code (BN_CLICKED 0 for buttons and menu commands,
  // CBN_SELCHANGE for the selectors, EN_CHANGE ...), at static
  // initialisation: static const bool kAdded = CPlugInColDefDlg::AddCommandHandlers({{id, code, handler}, ...});
  // A handler returns TRUE when it took the command.
  struct command_handler_s {
    UINT id;
    UINT code;
    BOOL (*handler)(CPlugInColDefDlg& dlg);
  };
  static bool AddCommandHandlers(std::initializer_list<command_handler_s> handlers);
  // Runs the registered handler of (id, code); FALSE when none is registered.
  BOOL RouteCommand(UINT id, UINT code = 0);
  BOOL Create(CWnd* parent);
  using CDialog::Create;
  void Refresh(int unused);
  CVexaColsRecord* GetFocusedRecordAndCell(int* row, int* column);
  void OnBnClickedCancel();
  void OnBnClickedItemAdd() {}
  void OnBnClickedOk();
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDropFiles(HDROP drop) override;
  void OnCoreStateChanged() override;
  int ShowMessage(LPCTSTR text, LPCTSTR caption, UINT type) override;
  // The two directions between the core and the controls: PushControls shows
  // the core's selector lists and edit fields in the controls (what
  // OnCoreStateChanged does), PullControls copies the controls' selections and
  // texts back into the core before a core step runs. Both do nothing before
  // the window exists.
  void PushControls();
  void PullControls();
  // The grid of a control id (817, 819, 821, 837, 840), null for other ids.
  CMyReportCtrl* GridOf(UINT id);
  // Saves the shown tab without a question or message (Ctrl+S).
  int SaveShownTabQuietly();
  // Reads a dropped ".xls" workbook into the grid of the context grid; the
  // workbook import comes with the definition exports and imports, until then
  // nothing is read (0).
  virtual int ImportExcelFile(LPCTSTR path);

  CXTPTabControl m_wndLeftTab;  // 906: menu tree, words, error codes
  CXTPTabControl m_wndWorkTab;  // 986: tab titles, field definitions
  CComboBox m_cmbMenuType, m_cmbLanguage, m_cmbModules, m_cmbScreens, m_cmbTabs;
  CEdit m_edtCode, m_edtKeyword, m_edtColCount, m_edtRevision, m_edtSql;
  CButtonST m_btnSave, m_btnDelete, m_btnUpload, m_btnFind, m_btnRefresh, m_btnDownload, m_btnGenerate, m_btnSvn,
      m_btnWeb;
  CButton m_btnRun, m_chkShowHidden, m_chkLeftPanel;
  CMenu m_menuPopup;
  HCURSOR m_hSplitterCursor = nullptr;
  BOOL m_bPushing = FALSE;  // set while PushControls writes the controls

  // ---- layout and column display (coldef_dlg_layout.cpp)
  // Where ResizeCtrls puts everything for a client size: a pure function of
  // the size, the left-panel flag, the splitter position and the menu type.
  struct layout_s {
    BOOL moveLeftTab = FALSE;  // tab control 906 is moved only while the left panel shows
    CRect leftTab, workTab, hot;
    struct place_s {
      UINT id;
      CRect rect;
    };
    std::vector<place_s> controls;  // the right column and the selector strip
    CRect Of(UINT id) const;        // the rectangle of a control, empty when not placed
  };
  static layout_s ColDefLayout(int cx, int cy, BOOL leftPanel, int trackerPos, int menuType);
  // The splitter bar as painted and hit-tested.
  static CRect SplitterBarRect(int cy, BOOL leftPanel, int trackerPos);
  void ResizeCtrls(int cx, int cy);
  void ResizeCtrlsWithLeftPanel(int show);
  void RefreshMenuGridColumns();
  int HitTest(CPoint point);
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  void OnDestroy() override;
  void OnShowLeftPanel();
  void OnShowHiddenCol();
  void OnUpdateItemNum();
  void OnReportInsertColumn();
  void OnReportAddColumn();
  void OnReportRemoveColumn();
  // The kept widths text of the shown tab applied to the field-definition grid.
  void ApplyColumnWidths();
  // Routes the mouse and keys of a running splitter drag; TRUE when taken.
  BOOL TrackSplitterMessage(UINT message, WPARAM wParam, LPARAM lParam);
  CXTPSplitterTracker m_tracker;
  QRubberBand* m_pRubberBand = nullptr;  // shows the bar while it is dragged
  CRect m_rcLastDrag;                    // the final rectangle of the last completed drag (client)

  // ---- grid editing events (coldef_dlg_events.cpp)
  // The grids' notifications (WM_NOTIFY of grids 817-840) dispatched to the
  // handlers below; FALSE for a code or grid they do not take.
  BOOL OnGridNotify(UINT id, NMHDR* header, LRESULT* result);
  void _OnReportItemRClick(UINT id, NMHDR* header, LRESULT* result);
  void _OnReportValueChanged(UINT id, NMHDR* header, LRESULT* result);
  void _OnReportButtonClick(UINT id, NMHDR* header, LRESULT* result);
  void _OnReportRecordDrop(NMHDR* header, LRESULT* result);
  void _OnReportSelChanged(UINT id, NMHDR* header, LRESULT* result);
  void _OnReportValueChecked(UINT id, NMHDR* header, LRESULT* result);
  void OnFtpDetailReportButtonClick(NMHDR* header, LRESULT* result);
  void OnFtpDetailReportColChanged(NMHDR* header, LRESULT* result);
  void OnFtpDetailReportColOrderChanged(NMHDR* header, LRESULT* result);
  void OnReportBeginDrag(NMHDR* header, LRESULT* result);
  // Every menu-tree edit ends here: marks the row (and its parents) and keeps
  // a blank new row at the end of its group.
  void ApplyReportRecordChanged(CXTPReportRow* row, CXTPReportRecord* record, CXTPReportColumn* column);
  // Posts the image of a menu-tree row's "Image Ref" (27) or "Banner" (28)
  // cell; the reply's error number, -1 when nothing was sent or no reply came.
  int UploadMenuImage(CVexaColDefReportRecord* record, int column);

  // Window-free rules of the edits.
  // Trimmed, every ';' removed.
  static CString CleanCellText(LPCTSTR text);
  // ' ', ',', '.', TAB, CR, LF, ';', ':' and '@' become '_' (99 characters at most).
  static CString MakeFieldName(LPCTSTR caption);
  // "@<name>.list=" with '_', '-', ';', ' ', TAB, CR and LF as '.' (99 characters at most).
  static CString MakeConstraintKey(LPCTSTR name);
  // An identifier: Str2VarName with '.', lower-cased (99 characters at most).
  static CString MakeIdentifier(LPCTSTR text);
  // The width a width-row text asks for: its integer ("?80": the one after
  // the '?'), at least 20.
  static int WidthFromText(LPCTSTR text);
  // The width-row text of a grid column's width: "%d" from 20 on, else "0".
  static CString WidthCellText(int width);
  // A four-part dotted version text.
  static CString FourPartVersion(LPCTSTR text);
  // The value text of the error-code grid for its hexadecimal flag and type;
  // *number gets the value.
  static CString HexFlagValueText(LPCTSTR value, BOOL hex, int type, double* number);
  // Image kinds by content: 1 PNG, 2 JPEG, 0 anything else (also unreadable).
  static int ImageKindOfBytes(const char* bytes, size_t length);
  static int ImageKindOfFile(LPCTSTR path);
  // "http://" or "https://" at the start (letter case ignored).
  static BOOL IsWebImageAddress(LPCTSTR text);
  // "<temp folder>tarvel_banner_img_<group>_<menu>.png" or ".jpg" for kind 1 or 2.
  static CString TempImagePath(int group, int menuIndex, int kind);

  // ---- selectors and navigation (coldef_dlg_select.cpp)
  void OnCbnSelchangeAppListCombo();
  void OnCbnSelchangeLanguageCombo();
  void OnCbnSelchangeVexaMenuCombo();
  void OnCbnSelchangeTotalCntCombo();
  void OnCbnSelchangeCategoryCombo();
  void RefreshData(int save);
  void OnRefresh();
  void OnSearch();
  // Selects the module of that menu index in the module list (815) without
  // running its handler; the item index, -1 when none carries it (nothing
  // selected then) or for menu index 0 (nothing changed).
  int SetCurMenuIdx(int menuIndex);
  // Whether any of the seven tab-title rows or twelve field rows is modified.
  BOOL IsShownTabModified();
  // The module text after the last '@' of a module item: code (99
  // characters at most) and version (21 at most); FALSE without an '@'.
  static BOOL SplitModuleItemText(LPCTSTR itemText, CString* code, CString* version, CString* shown);
  // Whether language row `code` (1-7) shows for the language filter.
  static BOOL LanguageRowVisible(int languageIndex, int code);
  // Whether menu-tree title column 10-14 shows for the language filter.
  static BOOL MenuTitleColumnVisible(int languageIndex, int column);

  // ---- grid and list commands (coldef_grid_cmds.cpp)
  // The "Delete" button: the rows of the grid the left panel shows. The
  // popup-menu commands of the grids (the core's On* commands) and the keys
  // of the field-definition grid reach the core through the command table.
  void OnDelete();
  // Runs a grid or list command by id with the left panel's tab (Delete acts
  // on the words grid when it shows the words dictionary); FALSE for other ids.
  BOOL OnGridCommand(UINT id);

  // ---- server commands, window side (coldef_server_cmds.cpp)
  // (window members of the server commands)
  // The title and the controls that need a logged-in user, the module of a
  // source-generation packet, the left panel (bit 0 of a nonzero `kind`) and
  // the reload of the current module (tab 1 with bit 5 of `kind`, else -1).
  void RefreshLoginState(IOPVexaPkt_s* packet, LPCTSTR unused, BYTE kind, int unused2, DWORD unused3);
  // The title and the login-dependent controls alone, without the reload.
  void ApplyLoginSwitches();
  // Recounts the module headers of the plug-in work folder's project; no
  // command reaches it.
  void OnBnClickedAppRestart();
  // The request-edit notice of the field-definition grid: sets its cancel
  // flag for the locked cells (IsFieldCellLocked).
  void OnDownloadReportRequestEdit(NMHDR* header, LRESULT* result);
  HWND CommandOwner() const override { return m_hWnd; }
  void FocusRevisionBox() override;

  // -- end of server commands, window side --

  // ---- local repository commands, window side (coldef_repo.cpp)
  // (window members of the repository commands)

  // -- end of repository commands, window side --

  // ---- generation, window side (coldef_gen_source.cpp, coldef_gen_project.cpp)
  // The "Generate DLL" button (command 841): the controls' state into the
  // core, then the generation with the dialog blocked until it ends.
  void OnGenerateDLL();

  // -- end of generation, window side --

  // ---- exports and imports, window side (coldef_export.cpp)
  // (window members of the exports and imports)
  // The menu commands: each asks for a file, then runs the core step.
  void OnExportCppDefine();
  void OnExportCppDefineToClipboard();
  void OnExportCSharp();
  void OnExportJava();
  void OnExportExcel();
  void OnExportLanguageXML();
  void OnImportExcelFile();
  void OnImportLanguageXML();

  // -- end of exports and imports, window side --
};
