#pragma once
// CUploadStatusDlg: the release upload dialog (template 135, resizable). It
// uploads one or two release files by FTP into folders named by a URL
// format, refusing archives that hold forbidden entries, and packs the files
// of a list text file into a temporary ZIP archive.
//
// Contract
//   - The host sets model, version, URL format and files, then shows the
//     dialog. Upload checks both files with GfxCheckZipFileInfo (zip_check.h)
//     against the forbidden extension list, asks, and uploads on a worker.
//   - URL format placeholders, each occurrence replaced: {model} the model,
//     {v} the version, {n} nothing for file 1 and "_<number>" from file 2 on,
//     {b} "_b" for a beta release, {x} the local file's extension without its
//     dot (empty when it has none). Without a format the target is
//     "http://<run settings' server host>/dist/product/<local name>". Targets
//     are cut at UPLOAD_STATUS_URL_WIDTH characters with the NUL.
//   - The FTP address of a file is its target's folder (before the last '/')
//     with the scheme replaced by "ftp://"; the port and the enciphered user
//     and password come from the run settings (settings cipher key, the
//     record's modification date). The plain texts live only inside the
//     worker's job, are wiped before they are freed and are never logged.
//   - Threads: one worker at a time. The worker never touches a window: its
//     status lines, bar positions and the end of its job are queued and
//     applied on the window thread (UPLOAD_STATUS_WM_WORKER), so the window
//     thread may wait for it. The running flag is the one field both sides
//     change (atomic): 1 running, -1 stop asked, 0 idle. A stop ends the
//     transfer at its next progress report; no later file is started. The
//     worker reads the dialog's settings, so the host leaves them alone while
//     a job runs.
//   - Setters cut texts at their fields' widths. A null text empties its
//     field, except for the two extension lists (kept) and
//     SetModelAndVersion (see there).
//   - Work-ended callback: after an upload with at least one result above 0,
//     on the window thread, with (window, value, 2, 0, release text,
//     upload_result_s*, 0, 0). The record and its heap texts belong to the
//     dialog and are freed when the callback returns.
//   - Packing: the list file's lines "key: value" ('#' comments, lines without
//     ':' ignored); "file_name" starts an entry (relative to the list file's
//     folder), "is_download" "true" (any case) keeps it, another value drops
//     it; an entry not dropped is taken at the next "file_name" or the end,
//     each name once. Names that are absolute or climb out of the list file's
//     folder ("..") are passed over. The archive is a new file of this user
//     alone (mode 0600) with a unique name, "my_temp_upload_file-XXXXXX.zip"
//     in the temporary folder; the dialog deletes the archives it made when
//     it is destroyed.
#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"

#define IDD_UPLOAD_STATUS_DLG 135
enum : UINT {
  IDC_UPST_LABEL_FILE1 = 298,
  IDC_UPST_LABEL_FILE2 = 280,
  IDC_UPST_LABEL_MSG = 216,
  IDC_UPST_EDIT_FILE1 = 469,  // created at run time
  IDC_UPST_EDIT_FILE2 = 249,  // created at run time
  IDC_UPST_BTN_TXT = 318,     // the packing job
  IDC_UPST_PROGRESS_FILES = 980,
  IDC_UPST_PROGRESS_CUR = 317,
  IDC_UPST_EDIT_COMMENT = 571,
  IDC_UPST_EDIT_STATUS = 900,
};

// Jobs of the worker.
#define UPLOAD_JOB_NONE 0
#define UPLOAD_JOB_PACK 1
#define UPLOAD_JOB_UPLOAD 2

// Window message of the worker's queued window work (no arguments).
#define UPLOAD_STATUS_WM_WORKER (WM_APP + 0x2A3)

#define UPLOAD_STATUS_DEFAULT_TITLE u"Upload..."
#define UPLOAD_STATUS_FORBIDDEN_EXTS u".c.cpp.h.cs.vb.java.asp.aspx.php.jsp.vcproj.vcxproj.dwg.psd."
#define UPLOAD_STATUS_UPLOADABLE_EXTS u".zip.img.bin.hex.dat."
#define UPLOAD_STATUS_PACK_NAME u"my_temp_upload_file"
#define UPLOAD_STATUS_URL_WIDTH 200  // target URLs and the URL format, with the NUL

// What the host hears of a finished upload. The texts are heap copies owned
// by the dialog (null when there is none).
struct upload_result_s {
  int result;          // the dialog's result value
  int reserved;        // 0
  int result1;         // GfxFtpUploadFileUsingCurl of file 1 (above 0: uploaded)
  int result2;         // the same of file 2
  int beta;            // 1: beta/QA release
  int second_value;    // the second release value
  WCHAR file1[260];
  WCHAR file2[260];
  TCHAR* file_name1;   // remote names (after the target's last '/')
  TCHAR* file_name2;
  TCHAR* url_path1;    // the target from the first '/' after "://"
  TCHAR* url_path2;
  TCHAR* model;
  TCHAR* version;
  TCHAR* comment;
};

// (window, value, kind 2, 0, release text, upload_result_s*, 0, 0).
typedef int (*callbackdef_upload_work_ended)(CWnd* wnd, DWORD value, int kind, int number, LPCTSTR text,
                                            void* record, int first, int second);

class BRENNIC_API CUploadStatusDlg : public CDialog {
 public:
  CUploadStatusDlg(CWnd* parent, login_info_s* login, app_run_setting_s* settings, DWORD unused = 0);
  ~CUploadStatusDlg() override;

  // ---- settings (null texts: see each)
  // A null text leaves its field, an empty one empties it; `secondValue` -1 keeps the old one.
  void SetModelAndVersion(LPCTSTR model, LPCTSTR version, int secondValue, int beta);
  void SetTargetUrlFmt(LPCTSTR format);
  void SetTargetUrl(LPCTSTR url1, LPCTSTR url2);
  void SetSourceFile(LPCTSTR file1, LPCTSTR file2);  // also into the path edits
  void SetForbiddenFileExt(LPCTSTR list);
  void SetUploadableFileExt(LPCTSTR list);  // kept for the host only
  void SetCommentMsg(LPCTSTR text);         // also into the comment edit
  void SetStatusMsg(LPCTSTR text);          // replaces the status pane's text
  // Both bars to 0, both path edits and the comment emptied, the status pane set to `text` or emptied.
  void ResetStatus(LPCTSTR text);
  void SetWindowTitle(LPCTSTR title);
  // "Upload : <model> - <version> (*Beta/QA* Release)" or "... (Official Release)".
  void SetWindowTitle(LPCTSTR model, LPCTSTR version, int beta);
  void SetWorkEndedCallback(CWnd* wnd, callbackdef_upload_work_ended callback, DWORD value);
  void SetExeDir(LPCTSTR dir);
  void SetLoginInfo(login_info_s* login) { m_pLoginInfo = login; }
  login_info_s* GetLoginInfo() { return m_pLoginInfo; }
  void SetIncludeListFile(int include) { m_nIncludeListFile = include; }
  void SetZipPassword(const char* password) { m_strZipPassword = password ? password : ""; }
  void SetListFilePath(LPCTSTR path);

  // ---- job state (any thread)
  // Job over: running flag 0, Upload enabled, the worker's handle closed (a
  // worker still at its job ends it itself when done).
  void SetThreadEnded();
  void SetThreadStop();   // running flag -1 (a running transfer stops at its next report), Upload enabled
  int GetRunning() const { return m_nRunning.load(); }
  bool IsWorkerAlive() const { return m_hWorkThread != nullptr; }

  // Status pane: mode 0 replaces its text, 1 appends, -1 appends except
  // during an upload job (then replaces); the suffix goes with the text.
  // Lengths below 0 mean "up to the NUL". From the worker the change is queued.
  void AddLogText(LPCTSTR text, int length, int mode, LPCTSTR suffix, int suffixLength);
  // The target URL of `localFile` (see the contract) into `targetOut`
  // (UPLOAD_STATUS_URL_WIDTH characters); empty for an empty local file.
  void ReformatUrlWithModelAndVersion(LPCTSTR localFile, TCHAR* targetOut, int fileNumber);

  // ---- worker bodies
  int MakeZip();                      // the packing job; 0
  int UploadFiles();                  // the upload job; the number of files uploaded
  static DWORD MakeZip_Proc(void* self);   // the worker: its job, then SetThreadEnded
  static int callback_work_progress2(void* context, int a, int b, double c, double d, int e, DWORD f, int g,
                                     LPCTSTR text, int h, void* data);
  // The file names of a packing list text, in order, each once (names
  // differing only in ASCII case are one name), as written in the list.
  static std::vector<std::u16string> ParseListText(std::u16string_view text);
  // A list name that stays inside the list file's folder (not absolute, no
  // drive, no ".." piece).
  static bool IsSafeListName(std::u16string_view name);

  // ---- fields
  login_info_s* m_pLoginInfo = nullptr;           // not owned
  app_run_setting_s* m_pAppRunSetting = nullptr;  // not owned
  WCHAR m_szWndTitle[200] = {};
  WCHAR m_szExeDir[260] = {};
  WCHAR m_szForbiddenNames[6002] = {};
  WCHAR m_szForbiddenExts[500] = {};
  WCHAR m_szUploadableExts[200] = {};
  int m_nResult = 0;
  BYTE m_bBeta = 0;
  int m_nSecondValue = 1;
  WCHAR m_szModel[100] = {};
  WCHAR m_szVersion[100] = {};
  int m_nIncludeListFile = 1;
  std::string m_strZipPassword;
  WCHAR m_szListFilePath[260] = {};
  WCHAR m_szZipPath[260] = {};
  WCHAR m_szFile1[260] = {};
  WCHAR m_szFile2[260] = {};
  WCHAR m_szUrlFmt[UPLOAD_STATUS_URL_WIDTH] = {};
  WCHAR m_szTargetUrl1[UPLOAD_STATUS_URL_WIDTH] = {};
  WCHAR m_szTargetUrl2[UPLOAD_STATUS_URL_WIDTH] = {};
  HANDLE m_hWorkThread = nullptr;
  DWORD m_dwWorkThreadId = 0;
  int m_nJob = UPLOAD_JOB_NONE;
  std::atomic<int> m_nRunning{0};
  CString m_strComment;
  CWnd* m_pWorkEndedWnd = nullptr;
  callbackdef_upload_work_ended m_pfnWorkEnded = nullptr;
  DWORD m_dwWorkEndedValue = 0;

  CStatic m_lblFile1, m_lblFile2, m_lblMsg;
  CEdit m_editFile1, m_editFile2;
  CButton m_btnTxt, m_btnUpload, m_btnCancel;
  CProgressCtrl m_barFiles, m_barCurrent;
  CEdit m_editComment, m_editStatus;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* msg) override;  // Enter and Escape are swallowed
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;
  void OnOK() override;      // Upload, or stop a running job
  void OnCancel() override;  // stop a running job, else close
  void OnBnClickedTxt();     // pick a list file and pack, or stop a running job

 private:
  // One piece of window work the worker queued.
  struct WorkerOp {
    enum Kind { Log, Range, Pos, File2Edit, Notify, Ended } kind = Log;
    int bar = 0;  // 0 the files bar, 1 the transfer bar
    int a = 0, b = 0;
    int mode = 0;
    int job = 0;
    std::u16string text;
    upload_result_s* record = nullptr;  // Notify: owned by the op until applied
  };
  void Layout(int cx, int cy);
  bool StartWorker(int job);
  void StopAndWaitWorker();
  void FinishWorker();
  void Queue(WorkerOp&& op);
  void DrainQueue();
  void ApplyLog(const std::u16string& text, int mode, int job);
  void SetBar(CProgressCtrl& bar, bool range, int a, int b);
  std::u16string ReleaseName() const;
  int m_nWorkerJob = UPLOAD_JOB_NONE;  // the running worker's job; set before it starts
  std::mutex m_queueLock;
  std::deque<WorkerOp>* m_queue = nullptr;  // worker ops not yet applied
  bool m_drainPosted = false;               // under m_queueLock
  std::deque<std::u16string> m_madeArchives;
};
