#pragma once
// CFileUploadDlg: the lecture manager. A resizable dialog (template 117) in
// which a teacher or shop keeper keeps lectures (the web API's products) with
// their packages and tables of contents (TOC: the movies and documents of a
// lecture), converts movie files with ffmpeg, uploads them by FTP and makes
// product pages.
//
// A host constructs it, hands it the login record, the run settings, its
// callbacks and folders, creates it (Create) and shows it. The first showing
// logs in to FTP and loads the lists; LoadList reloads them.
//
// The dialog's sources:
//   file_upload_dlg.cpp    frame: controls, settings, layout, login state,
//                          lecture and TOC fetches, the frame's commands;
//   file_upload_pages.cpp  product filters, product pages, document HTML;
//   file_upload_job.cpp    the upload job (FTP worker, conversion, saves);
//   file_upload_files.cpp  file intake, sync, playing, download, deletes;
//   file_upload_lists.cpp  the packages, products and TOC lists' server forms.
// The job and files parts hook into the frame's message handling through
// PartHooks (see below), so that each source links on its own.
//
// Every member runs on the dialog's UI thread unless said otherwise.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "button_st.h"
#include "lecture_records.h"
#include "lecture_rows.h"
#include "login_info.h"
#include "member_records.h"
#include "my_report_ctrl.h"
#include "picture_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/base/systime.h"
#include "platform/base/types.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "process_helpers.h"
#include "report_list_scaffold.h"
#include "text_progress_ctrl.h"
#include "vexa_result_pkt.h"
#include "xtp_resize_dialog.h"

// ---- resources
#define IDD_FILE_UPLOAD_DLG 117
#define IDR_FILE_UPLOAD_TOOLBAR 988
#define IDC_FILE_UPLOAD_COMMANDBAR 0xE800

// ---- controls of the dialog
#define IDC_FUD_NOTICE_EDIT 239         // read-only upload notice
#define IDC_FUD_FILE_PROGRESS 317       // current file, "%.0f%%"
#define IDC_FUD_TOTAL_PROGRESS 980      // whole job, "Total %.0f%%"
#define IDC_FUD_STATUS_LABEL 998
#define IDC_FUD_HELP_BUTTON 512         // icon 150
#define IDC_FUD_MENU_BUTTON 193         // icon 167, button menu 194
#define IDR_FUD_BUTTON_MENU 194
#define IDC_FUD_UPLOAD_BUTTON 395       // "저장 및\n업로드", icon 184
#define IDI_FUD_HELP_BUTTON 150
#define IDI_FUD_MENU_BUTTON 167
#define IDI_FUD_UPLOAD_BUTTON 184
#define IDC_FUD_LEFT_TAB 984            // "Product" and "Pkg List"
#define IDC_FUD_TOC_TAB 986             // "TOC (Table Of Contents)"
#define IDC_FUD_BUSY_PICTURE 985        // 42x42, six frames
#define IDC_FUD_PKG_RPT 439
#define IDC_FUD_PRODUCT_RPT 440
#define IDC_FUD_TOC_RPT 442

// ---- toolbar 988 commands (left to right)
#define ID_FUD_SHOW_LEFT 987            // "show.left"
#define ID_FUD_SAVE 57603               // "save" (the framework's save command)
#define ID_FUD_REFRESH 481              // "refresh"
#define ID_FUD_DOWNLOAD 332             // "download" (hidden)
#define ID_FUD_UPLOAD 394               // "upload"
#define ID_FUD_CATE_DELETE 559          // "cate.delete" (hidden)
#define ID_FUD_GROUP_ON 591             // "group.on"
#define ID_FUD_HTML 710                 // "html" (hidden)
#define ID_FUD_ON_SALE 622              // "on.sale"
#define ID_FUD_PHONE_ON 527             // "phone.on" (hidden)
#define ID_FUD_WEB_SYNC 977             // "web.sync" (hidden)
#define ID_FUD_CATEGORY_COMBO 557       // "category", width 100
#define ID_FUD_GROUPS_COMBO 589         // "group", width 80 (category 70 only)
#define ID_FUD_TYPE_COMBO 715           // "type", width 100 (the current group)
#define ID_FUD_SUBTYPE_COMBO 702        // "subtype", width 70: "Lecture" / "Exam"
#define ID_FUD_SHOW_MY_ITEMS 683        // "show.my.items" (hidden)
#define ID_FUD_KEYWORD_EDIT 597         // "keyword", width 80
#define ID_FUD_SEARCH 670               // "search"
#define ID_FUD_OUTPUT_WXH_COMBO 786     // "output.wxh", width 60
#define ID_FUD_FILE_SIZE_COMBO 776      // "file.size", width 60
#define ID_FUD_SKIP_GEN_FILE 688        // "skip.gen.file"
#define ID_FUD_IMG_EXTRACT 777          // "img.extract"
#define ID_FUD_MP3_EXTRACT 781          // "mp3.extract"
#define ID_FUD_BITRATE_COMBO 774        // "bitrate", width 60
#define ID_FUD_MP4_CONVERT 783          // "mp4.convert"
#define ID_FUD_AUDIO_NO_OUT 773         // "audio.no.out"
#define ID_FUD_FULLSCREEN 814           // "fullscreen"
// The toolbar's control factory also makes these (toolbar 988 holds none).
#define ID_FUD_END_DATE 434
#define ID_FUD_START_DATE 899
#define ID_FUD_SPARE_COMBO1 787
#define ID_FUD_SPARE_COMBO2 788

// ---- other commands of the dialog
#define ID_FUD_SHOW_GRID 887
#define ID_FUD_APP_RESET 255
#define ID_FUD_ITEM_VIEW_DETAIL 722
#define ID_FUD_FILE_DELETE 451
#define ID_FUD_FILE_PKG_DELETE 637
#define ID_FUD_FILE_DOC_EDIT 578
#define ID_FUD_BANNER_IMAGE_FIRST 825   // 825-828
#define ID_FUD_BANNER_IMAGE_LAST 828
#define ID_FUD_PRODUCT_IMAGE_FIRST 830  // 830-833
#define ID_FUD_PRODUCT_IMAGE_LAST 833
#define ID_FUD_UPLOAD_ALL 507
#define ID_FUD_DETAIL_DB_UPDATE 858
#define ID_FUD_LOCAL_FILE_SYNC 744
#define ID_FUD_FTP_LOGIN 508
#define WM_FUD_UPDATE_SHELL 0x273C      // wParam 3: a repaint

// ---- the job's timer and kinds
#define FUD_JOB_TIMER_ID 1
#define FUD_JOB_TIMER_MS 1000
#define FUD_JOB_MODE_UPLOAD 1   // save the TOC rows, convert and upload their files
#define FUD_JOB_MODE_CAPTURE 2  // phone capture (not available on this system)
#define FUD_JOB_MODE_CONVERT 3  // convert only, nothing is sent
#define FUD_OUTPUT_MP4 1
#define FUD_OUTPUT_JPEG 2
#define FUD_OUTPUT_MP3 4

// ---- the settings of the dialog (application profile)
#define FUD_REG_SECTION_UPLOAD u"UPLOAD-Settings"
#define FUD_REG_SECTION_SETTINGS u"Settings"

// Lists of the settings database: key "file.manager", numbers 1-3.
#define FUD_LIST_KEY u"file.manager"
#define FUD_LIST_PRODUCTS 1
#define FUD_LIST_TOC 2
#define FUD_LIST_PACKAGES 3

// The name of the remote file list in the temporary folder.
#define FUD_REMOTE_FILE_LIST_NAME u"tarvelapp-remote-filelist.txt"

// Host callbacks (plain function pointers; the context comes back first).
// Keyword: (context, key, Korean text, English text, int, language, out
// text, int); a non-null *outText is the answer, malloc'd (the dialog frees it).
typedef int (*file_upload_keyword_callback_t)(void* context, const TCHAR* key, const TCHAR* korean,
                                              const TCHAR* english, int flags, int language, WCHAR** outText,
                                              int mode);
// Data: (context, list id, list number, key, language, packet); 1 is success.
typedef int (*file_upload_data_callback_t)(void* context, DWORD listId, int listNo, const TCHAR* key, int language,
                                           VexaResultPkt_s* pkt);

class CFileUploadDlg;
struct sqlite3;
// -- upload job and file intake (file_upload_job.cpp, file_upload_files.cpp)
namespace kv_lecture {
struct UploadJobShared;
class UploadJobView;
struct UploadJobInput;
}  // namespace kv_lecture

// A tab control that hands its pages' report notifications (lists 439, 440
// and 442) on to its parent, the dialog.
class BRENNIC_API CFileUploadTabCtrl : public CXTPTabControl {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class BRENNIC_API CFileUploadDlg : public CXTPResizeDialog, public CReportListScaffold {
 public:
  // `key` and `flag` are kept and not read; `docKind` is the document kind
  // the document HTML functions read. Creates no window.
  explicit CFileUploadDlg(CWnd* parent = nullptr, DWORD key = 0, BYTE flag = 0, BYTE docKind = 0);
  ~CFileUploadDlg() override;

  // The modeless dialog from template 117; the dialog base's result.
  BOOL Create(CWnd* parent = nullptr);
  using CXTPResizeDialog::Create;
  BOOL DestroyWindow() override;

  // ---- the host's setters
  void SetUserInfo(login_info_s* login);
  login_info_s* GetUserInfo() const { return m_pUserInfo; }
  void SetAppRunSettingInfo(app_run_setting_s* settings);
  app_run_setting_s* GetAppRunSettingInfo() const { return m_pRunSetting; }
  void SetCurCompany(long company) { m_nCurCompany = company; }
  long GetCurCompany() const { return m_nCurCompany; }
  void SetGetDataFxCallback(void* context, file_upload_keyword_callback_t keyword, file_upload_data_callback_t data);
  // Copies of the path (cut to 259 characters); null empties it.
  void SetExeDir(const WCHAR* path);
  void SetVexaDir(const WCHAR* path);
  void SetDocFolder(const WCHAR* path);
  void SetWorkDir(const WCHAR* path);
  const WCHAR* GetExeDir() const { return m_szExeDir; }
  const WCHAR* GetVexaDir() const { return m_szVexaDir; }
  const WCHAR* GetDocFolder() const { return m_szDocFolder; }
  const WCHAR* GetWorkDir() const { return m_szWorkDir; }
  void SetTrackerPos(int pos) { m_nVerTrackerPosX = pos; }
  int GetCurTrackerPos() const { return m_nVerTrackerPosX; }
  // The product types offered in the lecture list's column 4 (a bit mask of
  // the types of GfxFillProductTypeToConstraints); setting
  // "Settings"/"FTP-ProductTypeMask", 0xFFFF unless set.
  void SetProductTypeMask(WORD mask) { m_nProductTypeMask = mask; }
  WORD GetProductTypeMask() const { return m_nProductTypeMask; }
  // The settings database (borrowed) whose "file.manager" lists 1-3 give the
  // lists their columns; set it before Create. Without one (and without a
  // data callback) the lists stay without columns.
  void SetSettingsDb(sqlite3* db) { m_pSettingsDb = db; }
  sqlite3* GetSettingsDb() const { return m_pSettingsDb; }

  // ---- lists
  // Reloads the lectures (2000) and the TOC of the first; nothing while a job runs.
  void LoadList();
  using CReportListScaffold::LoadList;  // the scaffold's per-list load
  // The lecture list for the filters into list 440; the first lecture's index, 0 when none.
  int FetchGroupData(int category, int group, int exam, int valid, int onSale, int count);
  // One lecture's TOC into list 442; the number of TOC items (0 for an index under 1).
  int FetchDetailData(int category, int lectureIdx);
  // Marks an edited TOC row and keeps a new row at the end.
  void ApplyReportRecordChanged(CXTPReportRow* row, CTocItemsRptCtlRecord* rec, int column);
  // Marks an edited lecture row and keeps a new row at the end.
  void ApplyReportRecordChanged2(CXTPReportRow* row, CProductRptCtlRecord* rec, int column);

  // ---- scenes, layout and state
  int ChangeSceneMode(int nCurMode, int nOldMode = -1, int nCurGroup = 0xFF, int nShowUI = SW_SHOW,
                      BOOL bMoveWnd = FALSE, HWND hWndPos = nullptr, BOOL bForce = FALSE);
  // Scene 1: bit 0x01 the toolbar, 0x10 the left tab control, 0x20 the TOC tab control.
  int RefreshCtrls(int nCurMode, int nCurGroup = -1, int nShowMode = SW_SHOW, int nEnableGroup = 0xFF,
                   int nHideGroup = 0xFF, BOOL bRefresh = TRUE);
  void RefreshComboBox();
  void RefreshUserLoginState();
  // Lays out the toolbar only (width and height over 50); the third int is ignored.
  void ResizeCtrls(int width, int height, int unused);
  void ResizeCtrls() {}
  // The working layout (every size change).
  void _ResizeCtrls();
  // 1 grid vertical bar, 2 grid horizontal bar, 3 left-panel splitter, 0 elsewhere.
  int HitTest(CPoint point) const;
  void LoadSettingsFromRegistry();
  void SaveSettingsToRegistry();
  void InitVars();
  // Releases the lists, maps and result packet (twice is harmless).
  void FreeResources();
  BOOL GetDataFromDbByLanguage(DWORD passThrough, DWORD reserved, const TCHAR* key, int listNo, int language,
                               VexaResultPkt_s* pkt, long* out);
  // They look nothing up: 0, and *out 0.
  int GetKeywordFromDbByLanguage(const TCHAR* key, const TCHAR* english, const TCHAR* korean, int language,
                                 TCHAR* out, long* outCode);
  int GetKeywordFromDbByLanguage(DWORD passThrough, DWORD reserved, const TCHAR* key, const TCHAR* english,
                                 const TCHAR* korean, int reserved2, int language, TCHAR* out, long* outCode);
  // Transfers the controls' data into the members; 0.
  int DoApproveDoc(const TCHAR* text, BYTE mode, CString& msg);
  int GetLanguageId() const { return m_nLanguageId; }

  // The members no message reaches (they act when called).
  void OnVexaModuleColumnDefine() {}
  void OnBnClickedOk() {}
  void OnCbnSelchangeCategoryCombo() {}
  void _ResetContextMenuItems(int) {}
  void _OnReportItemDblClick(UINT, NMHDR*, LRESULT*) {}
  void OnItemGrouping();
  void OnUpdateItemGrouping(CCmdUI* cmd);
  void OnReportRequestEdit(UINT id, NMHDR* hdr, LRESULT* result);

  // ---- the frame's command handlers
  void OnShowLeftPanel();
  void OnShowGridButton();
  void OnAppReset();
  void OnCbnSelchangeToolbarLecTypeCombo();
  void OnCbnSelchangeToolbarTypeCombo();
  void OnCbnSelchangeToolbarSubTypeCombo();
  void OnItemViewDetail();
  void OnFileDeleteButton();
  void OnFilePkgDeleteButton();
  void OnBnClickedHelpEULAButton();
  void OnAppHwPhoneOn();  // command 527: stops the running job, or runs the phone capture
  void OnAndroidPhoneCapture();
  LRESULT OnUpdateShell(WPARAM wParam, LPARAM lParam);

  // ---- product pages and document HTML (file_upload_pages.cpp)
  void OnShowProductMyItemsOnly();
  void OnUpdateShowProductMyItemsOnly(CCmdUI* cmd);
  void OnShowProductOnSaleOnly();
  void OnUpdateShowProductOnSaleOnly(CCmdUI* cmd);
  void OnProductImageEdit(UINT id);
  void OnUpdateProductImageEdit(CCmdUI* cmd);
  void OnProductBannerImageEdit(UINT id);
  void OnUpdateProductBannerImageEdit(CCmdUI* cmd);
  void OnFileDocEdit();
  void OnProductToHtml();
  // The archive path command 578 made last (empty before).
  const CString& GetDocArchivePath() const { return m_strDocArchivePath; }
  // Replaces the document placeholders of an HTML template with the
  // document-detail members.
  void RefineHtmlTextUsingDocDetails(CString& html) const;
  // Appends the HTML table of a cost text to `out` (the second text is not read).
  void ReformatTextToHTML(LPCTSTR costText, LPCTSTR unused, CString& out) const;

  // ---- the upload job (file_upload_job.cpp)
  void OnBnClickedFtpFileUploadButton();
  void OnBnClickedFtpFileUploadAllButton();
  void OnBnClickedFtpRemoteDetailDbUpdateButton();
  void OnBnClickedFtpRemoteCategoryDbUpdateButton();
  void OnBnClickedFtpCategoryRefreshButton();
  void OnBnClickedFtpLocalFileSyncButton();
  void OnBnClickedFtpLoginButton() {}
  void OnBnClickedDataDownloadButton() {}
  void OnMp3ExtractCheck();
  void OnAudioRemoveCheck();
  void OnMovieH264Convert();
  void OnMoviePlayFullScreen();
  void OnNewMp4FileSkip();
  void OnUpdateMp3ExtractCheck(CCmdUI* cmd);
  void OnUpdateAudioRemoveCheck(CCmdUI* cmd);
  void OnUpdateMovieH264Convert(CCmdUI* cmd);
  void OnUpdateMoviePlayFullScreen(CCmdUI* cmd);
  void OnUpdateNewMp4FileSkip(CCmdUI* cmd);
  void OnCbnSelchangeToolbarOutputBitRateCombo(NMHDR* hdr, LRESULT* result);
  void OnCbnSelchangeToolbarOutputFileSizeCombo(NMHDR* hdr, LRESULT* result);
  void OnCbnSelchangeToolbarOutputWxHCombo(NMHDR* hdr, LRESULT* result);
  int FtpFileUploadThreadStart(int mode);
  static DWORD FtpFileUploadThread_Proc(void* dlg);
  int SaveDetailListToDb(const WCHAR* unused);
  int SaveCategoryListDb(int ask, int complain);
  void SetFtpFileUploadEnded();
  void SetProgressMsgToReportCtrl(int type, DWORD kind, int row, int percent, int value, const WCHAR* msg);
  static int callback_work_progress2(void* owner, int percent, int row, double d1, double d2, int type, DWORD kind,
                                     int value, const WCHAR* msg, int i1, void* p1);
  int DoFtpLogin(const char* unused1, const char* unused2, int* error);
  void SetFfmpegDir(const WCHAR* folder);
  void SetFtpLocalDir(const WCHAR* folder);
  int FtpFileUploadProc() { return 0; }
  int FtpFileUploadCurCategoryProc(int, int* out1, int* out2);
  LRESULT OnFTPUploadStatus(WPARAM, LPARAM) { return 0; }

  // ---- file intake, sync, playing, download and deletes (file_upload_files.cpp)
  DWORD AddUploadFile(const WCHAR* path, int unused);
  int IsFileUploadedOrAdded(const WCHAR* name, SYSTEMTIME time, int length);
  int SyncLocalFile(int* validCount, int* changedCount, double* megabytes);
  int SyncLocalFileAndRemoteFile(const WCHAR* picture, CProductRptCtlRecord* product, int column, int number,
                                 int* error, int unused);
  void PlayMovieByRecord(CTocItemsRptCtlRecord* rec);
  void OnFileDownloadButton();
  void OnFileUploadButton();
  int do_lecture_delete(int row, CXTPReportRow* reportRow, CProductRptCtlRecord* rec);
  int do_lecture_toc_delete(int row, CXTPReportRow* reportRow, CTocItemsRptCtlRecord* rec);
  void OnFtpCategoryReportButtonClick(NMHDR* hdr, LRESULT* result);
  void OnFtpCategoryReportSelChanged(NMHDR* hdr, LRESULT* result);
  void OnFtpDetailReportButtonClick(NMHDR* hdr, LRESULT* result);
  void OnFtpDetailReportDrop(NMHDR* hdr, LRESULT* result);
  void OnFtpDetailReportValueChanged(NMHDR* hdr, LRESULT* result);
  void OnFtpDetailReportValueChecked(NMHDR* hdr, LRESULT* result);

  // ---- the controls (for the parts and tests)
  CXTPToolBar& GetToolBar() { return m_wndToolBar; }
  CMyReportCtrl& GetProductReport() { return m_wndProductRpt; }
  CMyReportCtrl& GetPkgReport() { return m_wndPkgRpt; }
  CMyReportCtrl& GetTocReport() { return m_wndTocRpt; }
  CXTPTabControl& GetLeftTab() { return m_wndLeftTab; }
  CXTPTabControl& GetTocTab() { return m_wndTocTab; }
  CXTPControlComboBox* GetCategoryCombo() const { return m_pCategoryCombo; }
  CXTPControlComboBox* GetGroupCombo() const { return m_pTypeCombo; }
  CXTPControlComboBox* GetGroupsListCombo() const { return m_pGroupsCombo; }
  CXTPControlComboBox* GetSubTypeCombo() const { return m_pSubTypeCombo; }
  CXTPControl* GetToolbarControl(int id) const;

  // ---- report hooks of the scaffold
  BOOL OnReportItemInPlaceButtonClicked(CMyReportCtrl* report, UINT id, CXTPReportRow* row, int columnIndex,
                                        CXTPReportColumn* column, int rowKey, int icon, CXTPReportRecord* record,
                                        CXTPReportRecordItem* item) override;
  BOOL OnReportItemComboBoxClicked(CMyReportCtrl* report, UINT id, CXTPReportRow* row, int columnIndex,
                                   CXTPReportColumn* column, int rowKey, int icon, CXTPReportRecord* record,
                                   CXTPReportRecordItem* item) override;
  BOOL _IsReportItemCellEditable(CMyReportCtrl* report, UINT id, CXTPReportRow* row, int columnIndex,
                                 CXTPReportColumn* column, CXTPReportRecord* record,
                                 CXTPReportRecordItem* item) override;
  BOOL OnReportRowSelChanged(CMyReportCtrl* report, UINT id, CXTPReportRow* row, CXTPReportRecord* record) override;
  void _OnNewDummyRecordAdded(UINT id, CXTPReportRecord* edited, CXTPReportRecord* added) override;
  int _OnNewItemParsed(UINT id, int count, CXTPReportRecord* record) override;
  virtual int _OnNewItemValueAutoSearched(UINT id, CXTPReportRecord* record, CXTPReportRecordItem* item) {
    return 0;
  }
  BOOL _OnReportRowRClicked(UINT id, CXTPReportRow* row, CXTPReportRecordItem* item, POINT pt) override;
  HWND ScaffoldOwnerWindow() override { return m_hWnd; }

  // The server lists of the scaffold (file_upload_lists.cpp describes them).
  REPORT_LIST_MEMBERS_FORM(PkgRptCtl, IDC_FUD_PKG_RPT)
  REPORT_LIST_MEMBERS_FORM(ProductRptCtl, IDC_FUD_PRODUCT_RPT)
  REPORT_LIST_MEMBERS_FORM(TocItemsRptCtl, IDC_FUD_TOC_RPT)

  // ---- the parts' hooks
  // The job and files parts register their entry points once, at load time:
  //   static const CFileUploadDlg::PartRegistration kPart([](CFileUploadDlg::PartHooks& h) { h.command = ...; });
  // Commands, command-UI updates and the drop go to every registered part
  // until one takes them (TRUE); the other slots are taken from the first
  // part that fills them. The frame does nothing for an empty slot.
  struct PartHooks {
    BOOL (*command)(CFileUploadDlg* dlg, UINT id, UINT code) = nullptr;      // TRUE: handled
    BOOL (*update_command)(CFileUploadDlg* dlg, CCmdUI* cmd, UINT id) = nullptr;
    // Toolbar notifications the frame does not take (the output combos'
    // CBN_XTP_EXECUTE with its NMXTPCONTROL); TRUE: handled, *result set.
    BOOL (*notify)(CFileUploadDlg* dlg, UINT id, NMHDR* hdr, LRESULT* result) = nullptr;
    // Ends the running job when the phone command is asked to stop it (after
    // its question): lists back, timer and busy picture off, ffmpeg ended.
    void (*stop_job)(CFileUploadDlg* dlg) = nullptr;
    // Before the window and the lists go (DestroyWindow, the destructor):
    // stops a running job and waits for its worker. Called again is harmless.
    void (*shutdown)(CFileUploadDlg* dlg) = nullptr;
    BOOL (*drop_files)(CFileUploadDlg* dlg, HDROP drop) = nullptr;
    int (*ftp_login)(CFileUploadDlg* dlg) = nullptr;                         // on every showing
    int (*sync_picture)(CFileUploadDlg* dlg, const WCHAR* picture, CProductRptCtlRecord* product, int column,
                        int number, int* error) = nullptr;
    void (*play_record)(CFileUploadDlg* dlg, CTocItemsRptCtlRecord* rec) = nullptr;
    int (*delete_lecture)(CFileUploadDlg* dlg, int row, CXTPReportRow* reportRow,
                          CProductRptCtlRecord* rec) = nullptr;
    int (*delete_toc_item)(CFileUploadDlg* dlg, int row, CXTPReportRow* reportRow,
                           CTocItemsRptCtlRecord* rec) = nullptr;
    int (*save_lectures)(CFileUploadDlg* dlg, int ask, int complain) = nullptr;  // Ctrl+S
    // At construction: describes the dialog's server lists to the scaffold (AddReportList).
    void (*describe_lists)(CFileUploadDlg* dlg) = nullptr;
  };
  struct BRENNIC_API PartRegistration {
    explicit PartRegistration(void (*fill)(PartHooks& hooks));
  };
  static const std::vector<PartHooks>& Parts();

  // ---- the members, by role
  // host links (borrowed)
  login_info_s* m_pUserInfo = nullptr;
  app_run_setting_s* m_pRunSetting = nullptr;
  long m_nCurCompany = 0;
  void* m_pCallbackContext = nullptr;
  file_upload_keyword_callback_t m_pfnKeywordCallback = nullptr;
  file_upload_data_callback_t m_pfnDataCallback = nullptr;
  VexaResultPkt_s m_resultPkt{};
  int m_nLanguageId = 1;
  sqlite3* m_pSettingsDb = nullptr;
  DWORD m_dwDocKey = 0;  // kept, not read
  BYTE m_nDocFlag = 0;   // kept, not read
  BYTE m_nDocKind = 0;   // read by the document HTML functions

  // folders and paths (MAX_PATH wide characters each)
  WCHAR m_szExeDir[MAX_PATH] = {};
  WCHAR m_szVexaDir[MAX_PATH] = {};
  WCHAR m_szDocFolder[MAX_PATH] = {};
  WCHAR m_szWorkDir[MAX_PATH] = {};
  WCHAR m_szFtpLocalDir[MAX_PATH] = {};
  WCHAR m_szFfmpegDir[MAX_PATH] = {};  // with a trailing backslash, or empty
  WCHAR m_szFfmpegPath[MAX_PATH] = {};
  WCHAR m_szFfplayPath[MAX_PATH] = {};
  CString m_szLocalRepoDir;  // setting "m_szLocalRepoDir"
  WCHAR m_szRemoteFileListPath[MAX_PATH] = {};

  // controls
  CXTPToolBar m_wndToolBar;
  CFileUploadTabCtrl m_wndLeftTab;  // 984: "Product" (440), "Pkg List" (439)
  CFileUploadTabCtrl m_wndTocTab;   // 986: "TOC (Table Of Contents)" (442)
  CMyReportCtrl m_wndProductRpt;
  CMyReportCtrl m_wndPkgRpt;
  CMyReportCtrl m_wndTocRpt;
  CPictureCtrl m_wndBusyPicture;  // 985
  CEdit m_wndNoticeEdit;          // 239
  CTextProgressCtrl m_wndFileProgress;   // 317
  CTextProgressCtrl m_wndTotalProgress;  // 980
  CStatic m_wndStatusLabel;              // 998
  CButtonST m_btnHelp;    // 512
  CButtonST m_btnMenu;    // 193
  CButtonST m_btnUpload;  // 395
  CXTPControlComboBox* m_pCategoryCombo = nullptr;  // 557
  CXTPControlComboBox* m_pGroupsCombo = nullptr;    // 589
  CXTPControlComboBox* m_pTypeCombo = nullptr;      // 715
  CXTPControlComboBox* m_pSubTypeCombo = nullptr;   // 702
  CXTPControlComboBox* m_pOutputWxHCombo = nullptr; // 786
  CXTPControlComboBox* m_pFileSizeCombo = nullptr;  // 776
  CXTPControlComboBox* m_pBitRateCombo = nullptr;   // 774
  CXTPControlEdit* m_pKeywordEdit = nullptr;        // 597
  CXTPControl* m_pSubTypeControl = nullptr;         // 702, remembered for RefreshComboBox

  // filters and options
  int m_nCurCategoryType = 0;  // "FTP-CurCategoryType": the lecture type (combo 557)
  int m_nCurItemType = 0;      // "FTP-CurItemType": the current group (combo 715)
  int m_nCurSubType = 1;       // "FTP-CurSubType": 1 lecture, 2 exam (combo 702)
  int m_nExamFilter = 0;
  int m_nValidFilter = -1;
  int m_bOnSaleOnly = 1;       // "FTP-OnSale"
  int m_bMyItemsOnly = 0;
  int m_nPage = 1;
  int m_nFileLimitSize = 50;   // "FTP-FileLimitSize", MB
  int m_nItemWxH = 100;        // "FTP-ItemWxH": a height, or a percentage when 100 or less
  int m_nMp3BitRate = 192;     // "FTP-Mp3BitRate", kbps
  int m_bNewMp4FileSkip = 0;   // "FTP-NewMp4FileSkip"
  int m_bH264Convert = 1;      // command 783
  int m_bMp3Extract = 0;       // command 781
  int m_bAudioRemove = 0;      // command 773
  int m_bImgExtract = 0;       // command 777
  int m_bPlayFullScreen = 0;   // command 814
  WORD m_nProductTypeMask = 0xFFFF;

  // lists and records (owned)
  lecture_info_map_t* m_pLectureMap = nullptr;
  group_info_map_t* m_pGroupMap = nullptr;
  group_info_map_t* m_pGradeMap = nullptr;
  group_info_map_t* m_pTypeMap = nullptr;
  int m_nGroupCnt = 0, m_nGradeCnt = 0, m_nTypeCnt = 0;
  int m_nFirstGroupIdx = 0, m_nFirstGradeIdx = 0, m_nFirstTypeIdx = 0;
  edm_mov_list_t* m_pTocList = nullptr;
  edm_mov_list_t* m_pFileList = nullptr;
  TCHAR m_szMovBaseUrl[kLectureBaseUrlChars] = {};
  int m_nCurLectureIdx = 0;   // the lecture whose TOC is shown
  int m_nLastTocFetchIdx = 0; // the lecture of the last TOC fetch (the group combo's value)
  int m_nNextSeq = 1;
  CXTPReportRecord* m_pAddedPkgRptCtlRec = nullptr;
  CXTPReportRecord* m_pAddedProductRptCtlRec = nullptr;
  CXTPReportRecord* m_pAddedTocItemsRptCtlRec = nullptr;
  // new lecture row defaults
  double m_fDefPrice = 10000.0, m_fDefPrice2 = 5000.0, m_fDefPrice3 = 3000.0, m_fDefShippingCost = 3000.0;
  int m_nDefLecDays = 30;
  DWORD m_nDefCurrency = 7;
  int m_nDefRental = 0;
  int m_nDefImgCnt = 0, m_nDefDetailImgCnt = 0;
  // counters of the file intake
  int m_nSkippedCnt = 0, m_nDuplicatedCnt = 0;

  // layout
  int m_nTrackerPos = 400;      // "m_nTrackerPos": the left-panel splitter
  int m_nVerTrackerPosX = 200;  // "m_nVerTrackerPosX": grid mode vertical bar
  int m_nHorTrackerPosY = 200;  // "m_nHorTrackerPosY": grid mode horizontal bar
  int m_nLastTrackerPos = 400;
  int m_nTopMargin = 0;
  int m_nBottomMargin = 60;
  CRect m_rcTracker{0, 0, 0, 0};
  int m_bGridMode = 0;
  int m_bShowLeftPanel = 1;
  int m_bGrouping = 0;
  HCURSOR m_hCursorVer = nullptr;  // 9970
  HCURSOR m_hCursorHor = nullptr;  // 9971
  int m_nCurSceneMode = 0;
  int m_nCurSceneGroup = 0;
  BOOL m_bFirstShown = FALSE;
  BOOL m_bTracking = FALSE;  // the splitter is being dragged
  int m_nTrackX = 0;         // the dragged bar's left edge

  // job state (the upload job; its worker reads and writes only what is said)
  int m_nJobMode = FUD_JOB_MODE_UPLOAD;
  HANDLE m_hFtpUploadThread = nullptr;
  DWORD m_dwFtpUploadThreadId = 0;
  UINT_PTR m_nTimerID = 0;
  std::atomic<BYTE> m_bFtpUploadRunning{0};  // the run flag: 1 while a job runs
  std::mutex m_ffmpegLock;                   // guards m_ffmpegPi
  PROCESS_INFORMATION m_ffmpegPi{};          // the running ffmpeg
  PROCESS_INFORMATION m_ffplayPi{};
  int m_nFtpLoginState = 0;
  CString m_strCurFilePath;  // the output file being written
  CString m_strCurFileName;
  int m_nCurMsgKind = 0;     // 1 MP4, 2 JPEG, 4 MP3, 0 none

  // document-detail members (read by the document HTML functions only)
  struct DocDetails {
    BYTE doc_kind = 0;     // the constructor's document kind
    BYTE option_flag = 0;  // half-day bits 0x10 / 0x40: the morning
    BYTE req_type = 0;     // 1: a vacation bonus was asked for
    SYSTEMTIME last_updated{}, start_date{}, end_date{};
    double value_use = 0;  // vacation days used
    double cost_total = 0;
    CString code, title, contents, user_name, referer_names, destination, substituter_name, cost_detail;
    CString client_company, client_biz_num, client_address, client_url, client_tel, client_hphone, client_fax,
        client_email, client_dept, client_name;
  };
  DocDetails m_docDetails;
  CString m_strDocArchivePath;

  // -- upload job and file intake (file_upload_job.cpp, file_upload_files.cpp)
  // What the job shares with its worker, the window side of its posts, the
  // input of the running job, and the local pictures the user chose here.
  // Its destructor (first of the members) stops a running job and waits for
  // its worker, so that nothing the worker posts reaches a gone dialog.
  struct BRENNIC_API JobState {
    explicit JobState(CFileUploadDlg* dlg);
    ~JobState();
    JobState(const JobState&) = delete;
    JobState& operator=(const JobState&) = delete;
    CFileUploadDlg* dlg;
    std::shared_ptr<kv_lecture::UploadJobShared> shared;
    std::shared_ptr<kv_lecture::UploadJobView> view;
    std::shared_ptr<kv_lecture::UploadJobInput> input;
    std::vector<std::u16string> chosen_pictures;
    std::vector<std::u16string> chosen_files;  // TOC files brought in here (the only ones uploaded)
  };
  JobState m_jobState{this};
  // The lecture FTP host: the run settings' application server without its scheme.
  std::u16string LectureFtpHost() const;
  // The FTP port of the lecture server: the login's movie port less the offset.
  int LectureFtpPort() const;
  // Remembers a local picture that the user chose in this dialog (only those are uploaded).
  void RememberChosenPicture(const WCHAR* path);
  // Remembers a TOC file that the user brought in here (dropped, picked or added).
  void RememberChosenFile(const WCHAR* path);

  // The state of a toolbar toggle (for the command-UI updates).
  int IsJobRunning() const { return m_hFtpUploadThread != nullptr || m_bFtpUploadRunning.load() != 0; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnEraseBkgnd(HDC dc) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;
  void OnTimer(UINT_PTR id) override;
  void OnWindowPosChanged(WINDOWPOS* pos) override;
  void OnDropFiles(HDROP drop) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT cs);
  void CreateReportTab(CXTPTabControl& tab, UINT tabId, CMyReportCtrl& report, UINT reportId, int listNo,
                       const char* dragFormat, const TCHAR* caption);
  CProductRptCtlRecord* NewLectureRow(const SYSTEMTIME& today, int group, int grade, int type, int exam);
  CTocItemsRptCtlRecord* NewTocRow(int px);
  BOOL CanAddRows() const;
  void UpdateCommandUI();
  BOOL OnReportNotify(UINT id, NMHDR* hdr, LRESULT* result);
  void RememberEditedPicture(UINT id, NMHDR* hdr);
  void StopJobFromUi();
  void LocateFfmpeg();
  void FillLectureColumnOptions(int category, int group);
  static void Today(SYSTEMTIME* today, SYSTEMTIME* endDate);
};
