#pragma once
// CDbViewBase: the mixin that every plug-in view carries beside its window
// class (base_views.h combines the two). It holds what the host lends a view
// (shared record, login and search records, run settings, database,
// document), the view's company, branch, module id, language and show mode,
// one worker-thread slot for a long job, the report-control hooks that derived
// views override, and the view's requests to the host through the callbacks of
// SharedWnds_s. The frame reaches a view only through the virtual operations.
//
// Every request to the host returns failure without calling anything when the
// shared record, the callback or its context is missing. A request succeeds
// only when the host stores 1 in out-ok; an output code receives out-value.
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "vexa_contract.h"
#include "vexa_result_pkt.h"
#include "work_progress.h"

class CMyReportCtrl;
class CXTPReportRow;
class CXTPReportColumn;
class CXTPReportRecord;
class CXTPReportRecordItem;

// Progress of a job body: callbackdef_work_progress (work_progress.h).

#define VEXA_VIEW_STATE_INITIALIZED 0x10000  // bit 16 of the state flags
#define VEXA_VIEW_HEAP_TEXTS 7

class BRENNIC_API CDbViewBase {
 public:
  CDbViewBase();
  // Releases the heap texts and the file list. Stops a job that is still
  // running first (the view bases already stop it when their window goes).
  virtual ~CDbViewBase();
  CDbViewBase(const CDbViewBase&) = delete;
  CDbViewBase& operator=(const CDbViewBase&) = delete;

  // ---- the job thread ----------------------------------------------------------------------
  // One job at a time. While a job runs, asks whether to stop it ("%s 를 중지할
  // 까요 ?"); Yes stops it (the running flag is cleared and the thread waited
  // for; it is never killed). Otherwise: mode 0 starts at once; modes 1 and 2
  // let the user choose Excel files (2: several), ask "%s 작업을 시작할까요?" and
  // start on Yes. Returns the number of files chosen (0 in mode 0 or when cancelled).
  virtual int DoWorkJobByThreadNum(HWND owner, int jobNum, LPCTSTR jobName, int param, int fileMode);
  // Runs on the worker as its last act: clears the thread handle and id.
  virtual void SetThreadEnded();
  // The job body, on the worker thread. It reads the job number, parameter and
  // file list, tests IsWorkJobRunning() often and returns when it is FALSE, and
  // reaches windows only by posting messages or through the progress callback.
  virtual int DoThread_Proc(LPCTSTR name, int n, void* data, callbackdef_work_progress progress) = 0;
  virtual int SetLoginInfo2(void* user, void* base, BOOL refresh);
  virtual int AddErrorLogMsg(double a, LPCTSTR text1, LPCTSTR text2);
  virtual int AddLogMsg(BYTE level, DWORD value, double a, LPCTSTR text1, LPCTSTR text2, BYTE flag);

  // ---- report-control hooks (called by a report control the view registered with) -----------
  virtual int OnReportItemInPlaceButtonClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                               CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                               CXTPReportRecordItem* item);
  virtual int OnReportItemComboBoxClicked(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                          CXTPReportColumn* column, DWORD b, int c, CXTPReportRecord* record,
                                          CXTPReportRecordItem* item);
  virtual int OnReportRowSelChanged(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, CXTPReportRecord* record);
  virtual int RefreshUITextByLanguageId(int language);
  virtual int _OnNewItemParsed(UINT id, int a, CXTPReportRecord* record);
  virtual void _OnNewDummyRecordAdded(UINT id, CXTPReportRecord* record, CXTPReportRecord* previous);
  virtual void _OnNewItemValueAutoSearched(UINT id, CXTPReportRecord* record, int a, UINT b, LPCTSTR t1, LPCTSTR t2,
                                           LPCTSTR t3, LPCTSTR t4, LPCTSTR t5, LPCTSTR t6, LPCTSTR t7);
  virtual int _OnReportRowRClicked(UINT id, CXTPReportRow* row, CXTPReportRecordItem* item, POINT point);
  virtual int _IsReportItemCellEditable(CMyReportCtrl* report, DWORD id, CXTPReportRow* row, int a,
                                        CXTPReportColumn* column, CXTPReportRecord* record,
                                        CXTPReportRecordItem* item);  // 1: editable

  // ---- what the frame forwards ----------------------------------------------------------------
  virtual CWnd* GetModuleWndOnWorkspaceWnd();
  virtual CWnd* CreateModuleWndOnWorkspaceWnd(CWnd* parent, void* data, TCHAR separator);
  virtual int ReConnectUserDbOnTimeCheck(int n);  // time-check notification: code 0, value 24
  virtual int GetCurState(int scene);
  virtual int GetModifiedItemCount(int scene);
  virtual int RefreshWindowAll();
  virtual int RefreshWindow(int scene, int msgCode, SYSTEMTIME* start, SYSTEMTIME* end, LPCTSTR keyword,
                            void* params, TCHAR separator, BYTE paramType);  // -1
  virtual int OnReceivedMsgFromManager(int msgType, UINT msg, WPARAM wParam, LPARAM lParam, void* notify);  // -1
  virtual int OnReqSetZoom(int zoom);
  virtual int OnReqGetZoom();
  virtual int OnReqShowWindow(int showMode, DWORD data, void* params, BYTE paramType);
  virtual int OnReceivedParamsFromManager(DWORD data, void* params, TCHAR separator, BYTE type);
  virtual int OnReceivedParams(DWORD data, void* params, TCHAR separator, BYTE type);
  virtual int SetDoc(CDocument* doc, int value, BOOL refresh);
  virtual int Refresh(int value);
  virtual int Refresh(CDocument* doc, int value);
  virtual void SetCurComIdx(DWORD company);
  virtual void SetCurBranchIdx(DWORD company, DWORD branch);
  virtual void SetCurBranchIdx(DWORD branch);
  virtual DWORD GetCurComIdx();
  virtual DWORD GetCurBranchIdx();

  // ---- records lent by the host ----------------------------------------------------------------
  void SetLoginInfo(void* user, search_condition_s* search, DWORD moduleId);  // module id only when non-zero
  void SetDatabasePtr(sqlite3* db) { m_pDb = db; }
  void SetSharedData(CDocument* doc, SharedWnds_s* shared, void* config);
  void SetSharedData(void* config) { m_pSharedData = config; }
  void SetSharedWnds(SharedWnds_s* shared) { m_pSharedWnds = shared; }
  void SetModuelID(DWORD id) { m_dwModuleId = id; }
  DWORD GetModuelID() const { return m_dwModuleId; }
  void SetCurLanguage(int language) { m_nCurLanguage = language; }
  int GetCurLanguage() const { return m_nCurLanguage; }
  void SetInitialFlag(DWORD flag) { m_dwInitialFlag = flag; }
  void SetInitialized(BOOL on);
  BOOL IsInitialized() const { return (m_dwStateFlags & VEXA_VIEW_STATE_INITIALIZED) ? TRUE : FALSE; }
  BOOL IsFullScreenMode() const { return m_nShowMode == VEXA_SHOW_FULL_SCREEN; }
  BOOL IsNormalViewMode() const { return m_nShowMode != VEXA_SHOW_FULL_SCREEN; }
  login_info_s* GetLoginInfo() const { return m_pLoginInfo; }
  search_condition_s* GetSearchCondition() const { return m_pSearch; }
  void* GetSharedData() const { return m_pSharedData; }
  SharedWnds_s* GetSharedWnds() const { return m_pSharedWnds; }
  CDocument* GetDoc() const { return m_pDocument; }
  sqlite3* GetDatabasePtr() const { return m_pDb; }
  void SetWorkProgressCallback(void* context, callbackdef_work_progress cb);

  // ---- the job as the body and the owner see it --------------------------------------------------
  BOOL IsWorkJobRunning() const;  // the running flag: FALSE once a stop was asked
  BOOL IsWorkThreadActive() const;  // thread handle and id both set
  int GetWorkJobNum() const { return m_nJobNum; }
  int GetWorkJobParam() const { return m_nJobParam; }
  // The chosen files (heap texts owned by the view); null before the first job.
  const std::vector<TCHAR*>* GetWorkFileList() const { return m_pFileList; }
  // Stops a running job cooperatively (clears the flag, waits while handling
  // the UI thread's messages) and releases its thread. Safe when none runs.
  void StopWorkJob();

  // ---- user tests (all false without a login record) ------------------------------------------
  BOOL IsUserLogined() const;
  BOOL IsUserLevelAdmin() const;
  BOOL IsUserLevelManager() const;
  BOOL IsUserLevelBranchManager() const;
  BOOL IsUserLevelEditor(BOOL staffOnly = FALSE) const;
  BOOL IsUserLevelEditor2(BYTE level) const { return level > VEXA_USER_LEVEL_EDITOR; }
  BOOL IsUserLevelViewer() const;
  BOOL IsUserLevelBriefViewer() const;
  BOOL IsUserLevelBriefViewer(BYTE level) const { return level == VEXA_USER_LEVEL_VIEWER; }
  BOOL IsUserLevelMember() const;
  BOOL IsUserLevelEmployee() const;

  // ---- requests to the host ------------------------------------------------------------------------
  BOOL ShowNotiMsgToManager(LPCTSTR title, LPCTSTR text, long* code);
  BOOL GetKeywordFromDbByLanguage(DWORD company, DWORD d2, LPCTSTR key, LPCTSTR english, LPCTSTR korean, int n,
                                  int language, TCHAR* out, long* code, void* extra);
  BOOL GetKeywordFromDbByLanguage(LPCTSTR key, LPCTSTR english, LPCTSTR korean, int n, int language, TCHAR* out,
                                  long* code, void* extra);
  BOOL GetKeywordFromDbByLanguage(LPCTSTR key, LPCTSTR english, LPCTSTR korean, int n, TCHAR* out, long* code,
                                  void* extra);
  BOOL GetDataFromDbByLanguage(DWORD company, DWORD branch, LPCTSTR key, int value, int language,
                               VexaResultPkt_s* pkt, long* code);
  BOOL GetDataFromDbByLanguage(LPCTSTR key, int value, int language, VexaResultPkt_s* pkt, long* code);
  BOOL SaveReportColumnWidthToDb(DWORD company, DWORD branch, TCHAR* tableKey, int n, LPCTSTR widths, long* code);
  BOOL ShowUserProfile(DWORD company, DWORD branch, int user, long* code);
  BOOL DoEDMDocApprove(DWORD d1, DWORD d2, DWORD d3, void* data, long* code, void* context,
                       callbackdef_vexa_result cb);
  BOOL ShowPasswordConfirmDlg(DWORD d1, DWORD d2, LPCTSTR text, long* code);
  BOOL ShowPasswordChangeDlg(DWORD d1, DWORD d2, LPCTSTR text, TCHAR* out, long* code);
  BOOL SendSMS(DWORD company, DWORD branch, LPCTSTR t1, LPCTSTR t2, const char* message, long* code);
  BOOL SendChatMsg(void* data, DWORD length, DWORD target, LPCTSTR t1, LPCTSTR t2, long* code);
  BOOL RunWebOnMainFrame(DWORD d1, DWORD d2, LPCTSTR t1, LPCTSTR t2);
  BOOL RunAppOnMainFrame(DWORD d1, DWORD d2, LPCTSTR t1, LPCTSTR t2);
  BOOL RunBackgoundAppOnMainFrame(DWORD d1, DWORD d2, LPCTSTR t1, LPCTSTR t2);
  BOOL RunMainFrameFunction(DWORD code, DWORD d1, DWORD d2, LPCTSTR t1, LPCTSTR t2, LPCTSTR t3, TCHAR* outText,
                            void* data, int n, int d3, void* context, callbackdef_vexa_result cb);
  void ShowWaitingWnd(LPCTSTR title, LPCTSTR text, int a, int b, BYTE flag, int c);
  void HideWaitingWnd();
  int SelectUserOrDataFromManagerWnd(int d2, LPCTSTR t1, LPCTSTR t2, DWORD d1, void* t3, int d3, void* data,
                                     void* context, callbackdef_vexa_result cb);
  BOOL SendFullScreenNotificationToMainFrame(void* data, DWORD length);
  BOOL GetAppVars(void* data, DWORD length, TCHAR* out);
  BOOL ShowSecretDataEditWnd(void* data, LPCTSTR title, int a, int b);
  BOOL SendLockJobToMainFrame(void* data, DWORD length);
  BOOL ShowConfigDlgOfMain(void* data, DWORD length, CWnd* parent, int page);
  // The host's answer is a window handle value (null when nothing was sent).
  HWND SendNotifyMsgToMainFrame(BYTE code, DWORD value, double a, double b, LPCTSTR title, LPCTSTR text, void* data,
                                int e, int f, CWnd* window, callbackdef_vexa_result cb, int id);
  HWND SendLogMsgToMainFrame(DWORD value, LPCTSTR text1, LPCTSTR text2, double a, CWnd* window,
                             callbackdef_vexa_result cb, int id);

  // ---- settings-database look-ups (FALSE or 0 without a database) --------------------------------
  // *out: a new 8-bit text in the ANSI code page; the caller frees it with free().
  BOOL LoadColumnTitlesByModuleId(int unused, int menuIdx, char** out, int language);
  BOOL LoadStringByLangId(const char* code, char** out, int language);
  // Returns the row's menu_idx (0 without a row). Outputs may be null; buffers must hold the texts.
  int GetVexaChildTitlesAll(int unused, int menuIdx, char* menuCode, int* childColCnt, char* childCols,
                            char* colTypes, char* colFields, char* titleKor, char* kor, char* eng, char* jpn,
                            char* chn, char* vtn, char* tai);
  int GetVexaChildTitleByLang(int unused, int menuIdx, char* menuCode, int* childColCnt, char* childCols,
                              char* colTypes, char* colFields, char* titleKor, char* out, int language, int line);

  // Reads the filter's two date controls (when created): a chosen start date
  // from 00:00:00.000, an end date up to 23:59:59.999; an empty control makes
  // its pointer null.
  void UpdateFilterDateValues();
  // GfxCheckModifiedOfReport of the view's report control, with the same arguments.
  int CheckModifiedOfReport(CMyReportCtrl* report, int column, int* withValue, int* modifiedWithValue,
                            int* modifiedWithoutValue);

 protected:
  // Service request (kind 2); false when nothing was sent. *ok: the host stored 1.
  bool CallService(int code, DWORD d1, DWORD d2, DWORD d3, LPCTSTR t1, LPCTSTR t2, LPCTSTR t3, void* t4,
                   long* outCode, TCHAR* outText, VexaResultPkt_s* pkt, void* data, int n, void* cbContext,
                   callbackdef_vexa_result cb, void* cbContext2, callbackdef_vexa_result cb2, bool* ok,
                   int* result = nullptr);
  // Notification (kinds 1, 3, 4); false when nothing was sent.
  bool CallNotify(int kind, int code, DWORD value, double a, double b, LPCTSTR text1, LPCTSTR text2, void* data,
                  TCHAR* outText, int e, int f, CWnd* window, callbackdef_vexa_result cb, int id, bool* ok,
                  int* result = nullptr);
  static DWORD WorkThreadProc(LPVOID view);
  void StartWorkThread();
  void ClearFileList();

 public:
  // Members in the contract's order; the view state words are kept for derived views.
  HANDLE m_hWorkThread = nullptr;
  DWORD m_dwWorkThreadId = 0;
  int m_nJobParam = 0;
  BYTE m_nJobNum = 0;
  BYTE m_bWorkRunning = 0;
  std::vector<TCHAR*>* m_pFileList = nullptr;
  callbackdef_work_progress m_pfnProgress = nullptr;
  void* m_pProgressContext = nullptr;
  CDocument* m_pDocument = nullptr;
  SharedWnds_s* m_pSharedWnds = nullptr;
  void* m_pSharedData = nullptr;  // the host's app_run_setting_s
  int m_nRefreshValue = 0;
  int m_nViewValue2 = 100;
  DWORD m_dwCurComIdx = 0;
  DWORD m_dwCurBranchIdx = 0;
  DWORD m_dwModuleId = 0;
  DWORD m_dwWord1 = 0;
  DWORD m_dwWord2 = 0xFFFF;
  BYTE m_nShowMode = 0;
  DWORD m_dwStateFlags = 0;
  DWORD m_dwInitialFlag = 0;
  SYSTEMTIME m_stFilterStart{};
  SYSTEMTIME m_stFilterEnd{};
  SYSTEMTIME* m_pFilterStart = nullptr;
  SYSTEMTIME* m_pFilterEnd = nullptr;
  CDateTimeCtrl m_dtFilterStart;  // created by derived views
  CDateTimeCtrl m_dtFilterEnd;
  int m_nViewWords1[5] = {};
  BYTE m_nViewByte = 0;
  int m_nViewWords2[9] = {};
  int m_nViewWords3[8] = {-1, 0, 0, 100, 1, 0, 0, 10};
  int m_nCurLanguage = VEXA_LANG_ENGLISH;
  int m_nViewWords4[10] = {-1, -1, 0, 0, 0, 0, 5, 0, 0x30000, 257};
  login_info_s* m_pLoginInfo = nullptr;
  search_condition_s* m_pSearch = nullptr;
  TCHAR* m_pszHeapTexts[VEXA_VIEW_HEAP_TEXTS] = {};  // [0] folder, [1] file name of the first chosen file
  DWORD m_dwWord3 = 0;
  sqlite3* m_pDb = nullptr;

 private:
  HANDLE m_hJobThread = nullptr;  // the UI side's handle of the last job, waited for and closed by it
};
