#pragma once
// The plug-in registration dialog: the developer's console that edits the menu
// tree of an application (groups, modules and sub-modules), a document's table
// of contents and the multilingual word table, keeps them in the local settings
// and data databases, exchanges them with the web API and releases plug-in
// distribution packages to the server.
//
// The launcher constructs it at start-up, creates the modeless window when its
// run settings ask for it, refreshes it and deletes it on exit. The two report
// controls are row models without windows until the dialog is created, so the
// menu, contents, word and upload steps also run on a dialog that was never
// created.
//
// Header sections: each "// ---- <topic> (<file>.cpp)" block belongs to the
// source file named there.
#include <atomic>
#include <map>
#include <thread>

#include "brennic_api.h"
#include "button_st.h"
#include "my_report_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "shared_records.h"

struct sqlite3;
struct app_run_setting_s;
struct login_info_s;
struct SharedWnds_s;
class CPluginLoader;
class CPictureCtrl;
class CXTPBrowseEdit;
class CXTPReportRow;
class CXTPReportRecord;
class CXTPReportColumn;

#define IDD_PLUGIN_ADD_DLG 125

// Control ids of the registration dialog.
enum : UINT {
  IDC_ADD_TAB = 906,
  IDC_ADD_MENU_REPORT = 816,
  IDC_ADD_WORD_REPORT = 837,
  IDC_ADD_LOADING = 985,
  IDC_ADD_APP_KIND = 268,
  IDC_ADD_PROJECT = 203,
  IDC_ADD_WORD_FILTER = 891,
  IDC_ADD_LANGUAGE = 286,
  IDC_ADD_CHK_DEVELOPER = 885,
  IDC_ADD_SEARCH = 597,
  IDC_ADD_BTN_REFRESH = 481,
  IDC_ADD_BTN_DOWNLOAD = 332,
  IDC_ADD_BTN_SAVE = 1,
  IDC_ADD_BTN_UPLOAD = 394,
  IDC_ADD_BTN_DELETE = 576,
  IDC_ADD_BTN_PDF = 336,
  IDC_ADD_PKG_TYPE = 715,
  IDC_ADD_CHK_PKG_SYNC = 390,
  IDC_ADD_LBL_ID = 298,
  IDC_ADD_PKG_CODE = 638,
  IDC_ADD_LBL_VER = 280,
  IDC_ADD_PKG_VERSION = 813,
  IDC_ADD_BTN_VERSION_UP = 611,
  IDC_ADD_BTN_VERSION_DOWN = 607,
  IDC_ADD_CHK_BETA = 550,
  IDC_ADD_LBL_MIN = 270,
  IDC_ADD_MIN_VERSION = 719,
  IDC_ADD_CHK_STORAGE_DB = 902,
  IDC_ADD_CHK_SELECTED_ONLY = 396,
  IDC_ADD_CHK_AUTO_LOGIN_RESET = 934,
  IDC_ADD_LBL_ZIP = 742,
  IDC_ADD_PKG_FILE = 469,
  IDC_ADD_LBL_IMG = 823,
  IDC_ADD_IMG_FILE = 284,
  IDC_ADD_RELEASE_NOTES = 754,
  IDC_ADD_PROGRESS_STEP = 317,
  IDC_ADD_PROGRESS_ALL = 980,
  IDC_ADD_STATUS = 998,
  IDC_ADD_BTN_FILE_UPLOAD = 506,
  IDC_ADD_BTN_FILE_UPLOAD_ALL = 507,
  IDC_ADD_BTN_REQ_BUILD = 254,
  IDC_ADD_BTN_ADD_CHILD = 256,
  IDC_ADD_BTN_CLOSE = 2,
};

class BRENNIC_API CPlugInAddDlg : public CDialog {
 public:
  // The dialog keeps every pointer and owns none. Null texts leave the paths
  // empty; a tab appearance of 0 means 10.
  CPlugInAddDlg(CWnd* parent, CWnd* loader, sqlite3* configDb, sqlite3* dataDb, LPCTSTR configDbPath,
                app_run_setting_s* config, login_info_s* user, SharedWnds_s* shared, LPCTSTR programFolder,
                LPCTSTR sourceFolder, LPCTSTR thirdFolder, int tabAppearance);
  ~CPlugInAddDlg() override;
  CPlugInAddDlg(const CPlugInAddDlg&) = delete;
  CPlugInAddDlg& operator=(const CPlugInAddDlg&) = delete;

  // ---- window, controls, settings and commands (add_dlg.cpp)
  BOOL Create(CWnd* parent);
  using CDialog::Create;
  void Refresh(int tab, int unused);
  BOOL DestroyWindow() override;
  void Clear();
  LPCTSTR GetPathName() const { return m_szPathName; }
  CPluginLoader* GetPluginLoader() const { return m_pLoader; }
  void SetConfigDbPtr(sqlite3* db) { m_pConfigDb = db; }
  void SetDataDbPtr(sqlite3* db) { m_pDataDb = db; }
  void SetUserInfo(login_info_s* user) { m_pUser = user; }
  int DoDataDownload();
  int DoDataUpload(int appKind, int revision, int reset, int* error, int* failures);
  int SetPDFProgress(int done, int total, LPCTSTR name);
  void SetUploadProgressStatus() {}
  void GenerateCardReceiptXLS() {}
  void OnVexaMenuReportButtonClick() {}
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  // Save and Delete need a logged-in user of a level other than 0; otherwise
  // the developer-only question is asked (and the login requested on yes).
  // TRUE when the user may go on.
  BOOL CheckDeveloperUser();
  // Message boxes of the dialog go through here (tests answer them).
  int ShowMessage(LPCTSTR text, LPCTSTR caption, UINT type);

  // The string resource of the deployment that gives the maker's support
  // address shown by the developer-only question (empty when none).
  static constexpr UINT kSupportAddressStringId = 61790;
  // A report notification handler that another file of the dialog provides;
  // TRUE when it took the notification. Registered at static initialisation
  // for one report id (816 or 837) and notification code.
  using ReportNotifyHandler = BOOL (*)(CPlugInAddDlg& dlg, NMHDR* header, LRESULT* result);
  static bool AddReportNotifyHandler(UINT reportId, UINT code, ReportNotifyHandler handler);

  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnTimer(UINT_PTR id) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  // Places the controls for a client area of that size.
  void ResizeCtrls(int width, int height);
  // The command handlers.
  void OnBnClickedItemRefresh();
  void OnBnClickedAppRestart() {}
  void OnBnClickedBetaRelease();
  void OnBnClickedStorageDb();
  void OnBnClickedUploadSelectedFileOnly();
  void OnBnClickedPkgCodeSync();
  void OnBnClickedAutoLoginReset();
  void OnBnClickedVersionUp();
  void OnBnClickedVersionDown();
  void OnBnClickedDataUpload();
  void OnBnClickedDataDownload();
  void OnBnClickedShowDeveloperMode();
  void OnBnClickedShowMarkedOnly();
  void OnCbnSelchangeCategoryCombo();
  void OnCbnSelchangeAppListCombo();
  void OnCbnSelchangeProjectListCombo();
  void OnReportCheckItem(NMHDR* header, LRESULT* result);
  void OnReportBeginDrag(NMHDR*, LRESULT*) {}
  // Reloads the menu tree, or the contents for application kind 4.
  int ReloadMenuOrContents();
  // Ctrl+V in the image picker: a bitmap on the clipboard becomes
  // "<program folder>temp\clipboard.png"; FALSE when the clipboard has none.
  BOOL PasteClipboardImageToPicker();
  // The two picker paths from the profile (their keys carry the agency number).
  void ReadPickerPathsFromProfile();
  void WriteProfileKeys(BOOL withAppKind);

  // -- end of window, controls, settings and commands --

  // ---- menu tree rows and their storage (add_menu_rows.cpp)
  // Makes the menu report's columns (window-free; the dialog calls it before
  // creating the report's window and whenever the application kind changes).
  void SetupMenuReport();
  int LoadSettingsFromFile(sqlite3* db, LPCTSTR configDbPath, char* unused);
  int LoadSettingsFromFile(LPCTSTR path, char* unused) { return 0; }
  int SaveMenuDataToFile(sqlite3* db, int* failures);
  int SaveMenuDataToFile(LPCTSTR path);
  void ApplyReportRecordChanged(CXTPReportRow* row, CXTPReportRecord* record, CXTPReportColumn* column);
  void RefreshMenuGridColumns(int appKind);
  // Rows for the DLLs of <folder>PlugIn\ and 30 empty rows; the number of DLLs.
  int RefreshModuleHeaderFiles(LPCTSTR folder, LPCTSTR unused);
  // The menu report as an HTML table to the PDF file and the clipboard; the
  // clipboard's result (0 for an empty report).
  int DoDataExport(LPCTSTR pdfPath);
  CString GenerateDllVersionDefineText(LPCTSTR company, LPCTSTR moduleName, DWORD version);
  // Delete (576), files dropped, item buttons and drops of the menu report.
  void OnBnClickedDataDelete();
  void OnBnClickedDataExport();
  void OnDropFiles(HDROP drop) override;
  // Report 816's notifications: value changed, item button, drop.
  void OnVexaMenuReportValueChanged(NMHDR* header, LRESULT* result);
  void _OnReportButtonClick(UINT id, NMHDR* header, LRESULT* result);
  void _OnReportRecordDrop(NMHDR* header, LRESULT* result);
  void _OnReportBeginDrag(NMHDR*, LRESULT* result) {
    if (result) *result = 0;
  }
  // The steps behind the handlers, without dialogs of their own.
  // The dropped records move before `target` among its siblings (the end of
  // the target's parent when it is not among them; the top level without a
  // parent); the siblings' positions are renumbered 1, 2, ... Returns the
  // number moved (0 for an empty drop).
  int MoveMenuRecords(CXTPReportRecords* dropped, CXTPReportRecord* target);
  // Files chosen for a row's "DLL" (module) or "IMG" (image) cell.
  void ApplyModuleFile(CXTPReportRecord* record, LPCTSTR path);
  void ApplyImageFile(CXTPReportRecord* record, LPCTSTR path);
  // "[+]": one more in the row's release version.
  void StepReleaseVersion(CXTPReportRecord* record);
  // "Def.": the version resource text of the row's module to the clipboard
  // once the user agrees; 1 copied, 0 failed, -1 declined.
  int CopyModuleVersionText(CXTPReportRecord* record);
  // "C++": fills the source-generation request of a module row; 0 with the
  // message to show when the row has no valid title and code.
  int MakeSrcGenPacket(CXTPReportRecord* record, struct IOPVexaPkt_s* packet, CString* error);
  int SendSrcGenPacket(CXTPReportRecord* record);
  // New top-level rows for dropped files (files of size 0 are passed over);
  // the number added.
  int AddDroppedFiles(const CStringArray& paths);
  // Deletes the selected rows (menu or word tab) that are stored; the number
  // deleted.
  int DeleteSelectedRows(sqlite3* db, int wordTab);
  // The program's settings folder, which stored module and image paths are
  // relative to.
  CString GetMenuSettingsFolder() const;

  // -- end of menu tree rows --

  // ---- document table of contents (add_doc_toc.cpp)
  int LoadDocTocFromFile(sqlite3* db, LPCTSTR configDbPath, int page, int pageSize, char* unused);
  int SaveDocTocDataToFile(sqlite3* db, int* failures);

  // -- end of document table of contents --

  // ---- word table (add_words.cpp)
  // Makes the word report's columns (window-free, as SetupMenuReport).
  void SetupWordReport();
  int LoadLanguageCodeList(int filter, int download);
  int SaveLanguageCodeList(int upload, TCHAR* message);
  // Value change of the word report (837): the edit rules below, then the
  // row is marked updated and its group gets a new blank row when needed.
  void OnWordReportValueChanged(NMHDR* header, LRESULT* result);
  // The edit rules of a word row whose cell `column` changed (window-free).
  void ApplyWordRecordChanged(CXTPReportRow* row, CXTPReportRecord* record, int column);
  // Appends a blank row for a new word of the group (0..3) and remembers it.
  CXTPReportRecord* AppendBlankWordRow(int group);

  // -- end of word table --

  // ---- distribution package upload (add_upload.cpp)
  void OnBnClickedFtpFileUpload();
  void OnBnClickedFtpFileUploadAll();
  void OnBnClickedRequestSrcBuild();
  int CheckFtpFileUploadCnt(char* randomHex, const SYSTEMTIME* now, TCHAR* question, int* pkgVersion,
                            TCHAR* releaseName);
  int RequestServerSrcBuild();
  void RefreshUploadProgressStatus(double sentMb);
  void SetFtpFileUploadThreadEnded();
  // One upload run: a single upload of `pkgFile`, or with `perDeployer` and a
  // deployer map one signed setup package per deployer. The fourth and third
  // arguments and `unusedMap` are not read. Broadcasts the upload state 1 and
  // 0 around the run; returns the successes, *outError the run's first error.
  int DoFtpFileUpload(BOOL showResult, int unused, char* unusedText, LPCTSTR pkgFile, BOOL perDeployer,
                      int pkgVersion, LPCTSTR releaseName, int moduleCount, LPCTSTR releaseNotes,
                      std::map<int, CString>* unusedMap, std::map<int, CString>* deployers,
                      std::map<int, CString>* titles, int* outError, int* outSuccess);
  // Starts the expert-upload worker (after "Start Upload files?" when `ask`);
  // a running worker is offered to be stopped instead. TRUE when it started.
  BOOL StartFtpFileUploadThread(BOOL ask);
  // The worker's body; the parameter is the dialog.
  static DWORD DoFtpFileUpload_Proc(LPVOID param);
  // One multipart post of `filePath` to `url` (the form of the release);
  // `deployerIdx` is the deployer's user index of an expert upload, -1 for a
  // single upload. Returns 0 for success, the server's "err", -1 for a reply
  // without it, else the HTTP status (449 without one). *group and *index
  // (may be null) take the reply's "grp" and "idx" when present.
  int UploadFileByHttp(const char* url, LPCTSTR filePath, int deployerIdx, int group, int pkgVersion,
                       LPCTSTR releaseName, LPCTSTR releaseNotes, int* outGroup, int* outIndex);
  // libcurl's transfer-progress callback; the context is the upload's own.
  static int callback_curl_xferinfo(void* context, long long downloadTotal, long long downloaded,
                                    long long uploadTotal, long long uploaded);
  // Stops a running worker after "Stop Upload files?\n\nStop?"; TRUE when it
  // was stopped (or none ran).
  BOOL StopFtpFileUploadThread(BOOL ask);
  // What the dialog shows of the current upload (kept also without a window):
  // the status text (998) and the positions of the bars 317 and 980.
  CString GetUploadStatusText() const;
  int GetUploadProgressPos(UINT barId) const;

  // -- end of distribution package upload --

  // ---- state shared by the files of the dialog (add_dlg.cpp)
  CPluginLoader* m_pLoader = nullptr;
  sqlite3* m_pConfigDb = nullptr;
  sqlite3* m_pDataDb = nullptr;
  TCHAR m_szConfigDbPath[260] = {};
  TCHAR m_szProgramFolder[260] = {};
  TCHAR m_szPathName[260] = {};
  TCHAR m_szSourceFolder[260] = {};  // chosen module and image files are made relative to it
  TCHAR m_szThirdFolder[260] = {};   // kept, not used
  app_run_setting_s* m_pConfig = nullptr;
  login_info_s* m_pUser = nullptr;
  SharedWnds_s* m_pShared = nullptr;
  int m_nTabAppearance = 10;
  int m_nAppKind = 4;      // 1 PC application menu, 2 web page menu, 4 document contents
  int m_nLanguage = 1042;  // 0 all, else a Windows language id
  int m_nWordFilter = 0;   // 0 all, 16 under review, 32 reviewed, 1 app words, 2 doc keywords, 3 name lists
  TCHAR m_szPkgCode[50] = {};
  int m_nPkgType = 2;        // 1 firmware, 2 ordinary application, 3 trip application, 4 other
  int m_nProjectFilter = 0;  // 0 all, 1 basic project, 2 own work project
  int m_nPkgVersion = 0;
  int m_nMinVersion = 0;
  BOOL m_bBetaRelease = FALSE;
  BOOL m_bStorageDb = FALSE;
  BOOL m_bPkgCodeSync = FALSE;
  BOOL m_bUploadSelectedOnly = FALSE;
  BOOL m_bAutoLoginReset = FALSE;
  int m_nAutoLoginResetDate = 0;  // year*10000 + month*100 + day, else 0
  TCHAR m_szUploadImgPath[260] = {};
  TCHAR m_szPkgFilePath[260] = {};
  BOOL m_bDeveloperColumns = FALSE;
  CString m_strSearchText;
  std::map<TCHAR*, multilingual_values_s*, cmp_str>* m_pLangCodeMap = nullptr;
  std::map<int, CString>* m_pDeployerMap = nullptr;
  std::map<int, CString>* m_pTitleMap = nullptr;
  CXTPReportRecord* m_pGroupPlaceholders[12] = {};
  // The two reports: menu tree or contents (816) and word table (837).
  CMyReportCtrl m_wndMenuReport;
  CMyReportCtrl m_wndWordReport;
  // The upload worker (add_upload.cpp).
  std::thread m_uploadThread;
  std::atomic<bool> m_bUploadStop{false};
  std::atomic<bool> m_bUploadRunning{false};
  int m_nUploadError = 0;
  int m_nUploadSuccess = 0;

  // ---- window members (add_dlg.cpp)
  CXTPTabControl m_wndTab;
  CPictureCtrl* m_pLoadingPicture = nullptr;
  HBITMAP m_hLoadingBitmap = nullptr;
  CComboBox m_cmbAppKind, m_cmbProject, m_cmbWordFilter, m_cmbLanguage, m_cmbPkgType;
  CEdit m_edtSearch, m_edtPkgCode, m_edtPkgVersion, m_edtMinVersion, m_edtReleaseNotes;
  CButton m_chkDeveloper, m_chkPkgSync, m_chkBeta, m_chkStorageDb, m_chkSelectedOnly, m_chkAutoLoginReset;
  CButton m_btnVersionUp, m_btnVersionDown;
  CButtonST m_btnClose, m_btnSave, m_btnAddChild, m_btnReqBuild, m_btnDelete, m_btnRefresh, m_btnUploadAll,
      m_btnFileUpload, m_btnUpload, m_btnDownload, m_btnPdf;
  CProgressCtrl m_prgStep, m_prgAll;
  CXTPBrowseEdit* m_pPkgFilePicker = nullptr;
  CXTPBrowseEdit* m_pImgFilePicker = nullptr;

  // -- end of window members --

  // ---- members of the menu tree rows (add_menu_rows.cpp)

  // -- end of members of the menu tree rows --

  // ---- members of the contents and words (add_doc_toc.cpp, add_words.cpp)
  // The blank row of each word group 0..3 for a new word (rows of 837).
  CXTPReportRecord* m_pWordBlankRows[4] = {};
  // The document number of the contents (the largest WX_DOCUMENTS idx, at
  // least 1), found at every contents load.
  int m_nDocIdx = 1;

  // -- end of members of the contents and words --

  // ---- members of the upload (add_upload.cpp)
  // The release notes when the dialog has no window (else edit 754).
  CString m_strReleaseNotes;
  // The worker's parameters, the run statistics and the hand-over of progress
  // to the UI thread; made at the first upload, released after the destructor
  // has joined the worker.
  struct upload_state_s;
  struct upload_state_deleter_s {
    void operator()(upload_state_s* state) const;
  };
  std::unique_ptr<upload_state_s, upload_state_deleter_s> m_pUploadState;
  upload_state_s& UploadState();

  // -- end of members of the upload --
};
