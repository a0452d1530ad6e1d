#pragma once
// CWaitingModalDlg: a shaped dialog that runs one job (a command line) on a
// worker thread while it shows a background picture, a title and an
// information text, then reports "USER_OK" to its owner and closes (modal
// run) or hides (modeless run).
//
// Contract:
//  - The template comes from the caller's resources (id 106 by default) and
//    holds a push button with id 240 (the dialog's own button, "확인"); an
//    optional exit button of the caller's template is named by
//    SetExitButtonCtrlId.
//  - The job: without the shell flag the command line is split into an
//    argument vector by the Windows quoting rules and the program started
//    directly (no shell: quotes group, nothing else is special); with it the
//    command line goes whole to "/bin/sh -c", so pipes, redirections and
//    several commands work. Either way the process leads a process group of
//    its own, and its exit code becomes the result code. Result codes: 404
//    nothing started (no command), 409 the process could not be started, 401
//    a shell run that could not be waited for, else the exit code (1 for a job
//    that was stopped).
//  - The worker thread only starts the process, waits for it and posts
//    WM_BACKGROUND_CMD_THREAD_FINISHED (wParam the run's number, lParam 0) to
//    the dialog when the wait returns. The end message of the current run
//    (others are ignored) joins the thread (a short bounded wait: the worker
//    has posted already) and starts timer 1
//    (100 ms); timer 1 calls the result callback with (context, code or 3 when
//    it is 0, 0x10000, 0, "USER_OK", null, null, null) and closes or hides.
//  - Stopping: StopBackgroundCmd, Yes to the stop question of the exit button
//    (process mode) and Yes to "작업이 실행중입니다." (shell mode, where no
//    process id is known) end the job's process and its whole group
//    (SIGTERM, then SIGKILL after 2 s); the wait returns and the normal end
//    above runs. No thread is ever killed. The dialog's destruction stops a
//    job still running and waits for its worker.
//  - The process id (GetProcessId) is the running process's id in process
//    mode, 0 when none is known; it is the one value the UI thread reads while
//    the worker runs, and is atomic.
#include <atomic>
#include <memory>

#include "brennic_api.h"
#include "process_helpers.h"
#include "work_callback.h"
#include "platform/base/cstring.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"

// Posted by a window's background command thread to its window when it ends.
#define WM_BACKGROUND_CMD_THREAD_FINISHED 0x800B

class BRENNIC_API CWaitingModalDlg : public CDialog, public CObject {
  DECLARE_DYNAMIC(CWaitingModalDlg)

 public:
  enum { IDD = 106, IDC_OWN_BUTTON = 240 };
  // Job flags.
  enum { kJobRunning = 0x1, kJobStopRequested = 0x4 };

  explicit CWaitingModalDlg(UINT templateId = IDD, CWnd* parent = nullptr);
  ~CWaitingModalDlg() override;

  BOOL DestroyWindow() override;
  INT_PTR DoModal() override;
  // Clears the shown-modally flag, then shows or hides the window.
  virtual BOOL ShowWindow(int command);

  // Null information text or stop question become empty; the second text is
  // kept for the caller and not used by the run.
  void SetProcessCmd(LPCTSTR cmdLine, LPCTSTR cmdLine2, BOOL showWindow, BOOL viaShell, LPCTSTR infoText,
                     LPCTSTR stopQuestion);
  // Runs the command on the calling thread and waits for it; 1 when it started.
  int StartBackgroundCmd();
  // Starts the worker thread on the command; 1 on success.
  int StartBackgroundCmdByThread();
  // Ends a running job (see the contract); called on the UI thread.
  void StopBackgroundCmd();
  void SetBackgroundCmdEnded(int unused);  // starts timer 1 (100 ms)
  DWORD GetResultCode() const { return m_dwResultCode.load(); }
  DWORD GetProcessId() const { return m_dwProcessId.load(); }
  int GetJobFlags() const { return m_nJobFlags; }
  void SetNotiCallback(CWnd* context, callbackdef_on_work_noti callback, UINT code);

  void SetInfoText(LPCTSTR text);
  // "<title> (<text>)\nEngine : <engine>(<detail>)<suffix>", without a detail
  // "<title> (<text>)\nEngine : <engine><suffix>"; title = string 0xE000 of the resources.
  void SetInfoText(LPCTSTR text, LPCTSTR engine, LPCTSTR engineDetail, LPCTSTR suffix);
  // height >= 1 becomes the font height (and the remembered one); < 1 takes
  // the remembered height; a given rectangle becomes the information area.
  void SetInfoTextArea(const RECT* rect, int height);
  void SetTitleText(LPCTSTR text);
  // height >= 1 becomes the title font height; a given rectangle the title area.
  void SetTitleTextArea(const RECT* rect, int height);
  void SetTextColor(COLORREF color) { m_clrInfo = color; }
  void SetTransparentColor(COLORREF color) { m_clrTransparent = color; }
  void SetBgImageFilePath(LPCTSTR path);
  void SetExitButtonCtrlId(UINT id, int bottomMargin, BOOL hideAtStart);
  void SetExitButtonImage(LPCTSTR path, const RECT* rect);
  void SetExitButton(UINT id, int bottomMargin, BOOL hideAtStart, LPCTSTR path, const RECT* rect);
  // Arial, weight 300, Swiss family, that height; the face is not used.
  BOOL CreateTextFont(CFont* font, int height, LPCTSTR face);
  void RefreshAndMoveExitButton();

  const CRect& GetTitleRect() const { return m_rcTitle; }
  const CRect& GetInfoRect() const { return m_rcInfo; }
  const CRect& GetExitButtonRect() const { return m_rcExitBtn; }
  const CString& GetInfoText() const { return m_strInfoText; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnTimer(UINT_PTR id) override;
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  LRESULT OnBackgroundCmdThreadFinished(WPARAM wParam, LPARAM lParam);

 private:
  struct Job;
  void LoadImages();
  void CreateBmpRegion();
  void Clear();
  void RunOkAction();
  void EndJobProcess();  // ends a process another run of this dialog waits for
  int RunJob();
  static DWORD WorkerMain(LPVOID param);

  int m_bHideExitBtnAtStart = 1;
  int m_bShellCmd = 0;
  UINT m_nExitBtnCtrlId = 0;
  int m_nInfoFontHeight = 16;
  int m_nExitBtnBottomMargin = 30;
  int m_bBgAlpha = 0;
  int m_bShowProcessWnd = 1;
  CRect m_rcTitle;
  CRect m_rcInfo;
  int m_nTitleFontHeight = 20;
  int m_nInfoHeightSaved = 15;
  CFont m_fontInfo;
  CFont m_fontTitle;
  CWnd* m_pExitBtn = nullptr;
  CButton m_btnOwn;
  CString m_strCmdLine;
  CString m_strCmdLine2;
  CString m_strStopQuestion;
  CString m_strInfoText;
  CString m_strTitleText;
  CString m_strBgImagePath;
  CString m_strExitImagePath;
  PROCESS_INFORMATION m_pi{};
  std::atomic<DWORD> m_dwProcessId{0};
  std::atomic<DWORD> m_dwResultCode{0};
  COLORREF m_clrTitle = 0x0000FF;
  COLORREF m_clrInfo = 0xFF0000;
  COLORREF m_clrTransparent = 0x0101FF;
  HCURSOR m_hWaitCursor = nullptr;
  HCURSOR m_hHandCursor = nullptr;
  CWnd* m_pNotiContext = nullptr;
  callbackdef_on_work_noti m_pfnNoti = nullptr;
  UINT m_nNotiCode = 0;
  SIZE m_sizeBg{0, 0};
  HBITMAP m_hBgBitmap = nullptr;
  CRect m_rcExitBtn;
  SIZE m_sizeExit{0, 0};
  HBITMAP m_hExitBitmap = nullptr;
  int m_bShownModal = 0;
  HANDLE m_hThread = nullptr;
  UINT m_nRun = 0;  // the number of the latest worker's run
  int m_nJobFlags = 0;
  HRGN m_hRgn = nullptr;
  bool m_bRgnApplied = false;
  std::unique_ptr<Job> m_job;  // what the worker and the UI thread share
};
