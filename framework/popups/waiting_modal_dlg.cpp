// The waiting dialog: a job run by a worker thread that starts one process,
// waits for it and posts its end to the dialog.
#include "waiting_modal_dlg.h"

#include <mutex>
#include <string>

#include "../controls/control_common.h"
#include "platform/base/sync.h"
#include "platform/base/tchar.h"
#include "platform/kits/ximage.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/region.h"
#include "platform/ui/shell.h"
#include "ui_image_region.h"

IMPLEMENT_DYNAMIC(CWaitingModalDlg, CObject)

namespace {

constexpr UINT_PTR kEndTimer = 1;
constexpr UINT kEndTimerMs = 100;
// How long a stopped job's processes get to end on SIGTERM before SIGKILL.
constexpr DWORD kStopGraceMs = 2000;
// The exit code of a stopped job, as a terminated process has on the desktop.
constexpr UINT kStoppedExitCode = 1;
constexpr UINT kAppTitleStringId = 0xE000;
// How long the UI thread waits for a worker that has posted its end (it only
// returns after the post).
constexpr DWORD kEndedWorkerJoinMs = 1000;

// One argument quoted so that the Windows splitting rules (GfxSplitCommandLine)
// give it back unchanged: backslashes are doubled only before a quote.
std::u16string QuoteArgument(const std::u16string& arg) {
  std::u16string out = u"\"";
  size_t backslashes = 0;
  for (char16_t c : arg) {
    if (c == u'\\') {
      ++backslashes;
      continue;
    }
    if (c == u'"') {
      out.append(backslashes * 2 + 1, u'\\');
    } else {
      out.append(backslashes, u'\\');
    }
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, u'\\');
  out.push_back(u'"');
  return out;
}

LPCTSTR OrEmpty(LPCTSTR text) { return text ? text : u""; }

// A COLORREF key as the region builder compares pixels: red * 65536 + green * 256 + blue.
DWORD RegionKeyOf(COLORREF color) {
  return (static_cast<DWORD>(GetRValue(color)) << 16) | (static_cast<DWORD>(GetGValue(color)) << 8) |
         GetBValue(color);
}

}  // namespace

// What the worker and the UI thread share: the command of the run (copied at
// its start, so the worker never reads the dialog's texts), the process the
// worker waits for and the event that asks it to end that process.
struct CWaitingModalDlg::Job {
  Job() : stopEvent(CreateEvent(nullptr, TRUE, FALSE, nullptr)) {}
  ~Job() { CloseHandle(stopEvent); }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;

  std::mutex lock;
  HANDLE stopEvent;
  HANDLE process = nullptr;  // under `lock`: the process a run waits for
  std::u16string cmdLine;
  bool viaShell = false;
  bool showWindow = true;
  HWND target = nullptr;  // where the worker posts its end
  UINT run = 0;           // the number of the worker's run, posted as wParam of its end
};

CWaitingModalDlg::CWaitingModalDlg(UINT templateId, CWnd* parent)
    : CDialog(templateId, parent),
      m_strStopQuestion(u"Do you want to Stop Operation?"),
      m_strBgImagePath(u"waiting.png"),
      m_hWaitCursor(LoadCursor(nullptr, IDC_WAIT)),
      m_hHandCursor(LoadCursor(nullptr, IDC_HAND)),
      m_job(std::make_unique<Job>()) {}

CWaitingModalDlg::~CWaitingModalDlg() {
  // A job still running is ended, and its worker waited for, before the
  // object it writes to goes away.
  if (m_hThread) {
    SetEvent(m_job->stopEvent);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
  }
  if (m_hWnd) CDialog::DestroyWindow();
  Clear();
}

// ---- showing -------------------------------------------------------------------------------

INT_PTR CWaitingModalDlg::DoModal() {
  m_bShownModal = 1;
  return CDialog::DoModal();
}

BOOL CWaitingModalDlg::ShowWindow(int command) {
  m_bShownModal = 0;
  return CWnd::ShowWindow(command);
}

BOOL CWaitingModalDlg::DestroyWindow() {
  m_fontInfo.DeleteObject();
  if (m_hBgBitmap) DeleteObject(m_hBgBitmap);
  if (m_hExitBitmap) DeleteObject(m_hExitBitmap);
  m_hBgBitmap = m_hExitBitmap = nullptr;
  m_sizeBg = m_sizeExit = SIZE{0, 0};
  return CDialog::DestroyWindow();
}

void CWaitingModalDlg::Clear() {
  m_fontInfo.DeleteObject();
  m_fontTitle.DeleteObject();
  if (m_hBgBitmap) DeleteObject(m_hBgBitmap);
  if (m_hExitBitmap) DeleteObject(m_hExitBitmap);
  if (m_hRgn) DeleteObject(m_hRgn);  // never handed to a window
  m_hBgBitmap = m_hExitBitmap = nullptr;
  m_hRgn = nullptr;
}

// ---- settings ---------------------------------------------------------------------------------

void CWaitingModalDlg::SetProcessCmd(LPCTSTR cmdLine, LPCTSTR cmdLine2, BOOL showWindow, BOOL viaShell,
                                     LPCTSTR infoText, LPCTSTR stopQuestion) {
  m_strCmdLine = OrEmpty(cmdLine);
  m_strCmdLine2 = OrEmpty(cmdLine2);
  m_bShowProcessWnd = showWindow;
  m_bShellCmd = viaShell;
  m_strInfoText = OrEmpty(infoText);
  m_strStopQuestion = OrEmpty(stopQuestion);
}

void CWaitingModalDlg::SetNotiCallback(CWnd* context, callbackdef_on_work_noti callback, UINT code) {
  m_pNotiContext = context;
  m_pfnNoti = callback;
  m_nNotiCode = code;
}

void CWaitingModalDlg::SetInfoText(LPCTSTR text) { m_strInfoText = OrEmpty(text); }

void CWaitingModalDlg::SetInfoText(LPCTSTR text, LPCTSTR engine, LPCTSTR engineDetail, LPCTSTR suffix) {
  TCHAR title[256] = {};
  AfxLoadString(kAppTitleStringId, title, 256);
  if (engineDetail && engineDetail[0])
    m_strInfoText.Format(u"%s (%s)\nEngine : %s(%s)%s", title, OrEmpty(text), OrEmpty(engine), engineDetail,
                         OrEmpty(suffix));
  else
    m_strInfoText.Format(u"%s (%s)\nEngine : %s%s", title, OrEmpty(text), OrEmpty(engine), OrEmpty(suffix));
}

void CWaitingModalDlg::SetInfoTextArea(const RECT* rect, int height) {
  if (height >= 1) {
    m_nInfoFontHeight = height;
    m_nInfoHeightSaved = height;
  } else {
    m_nInfoFontHeight = m_nInfoHeightSaved;
  }
  if (rect) m_rcInfo = *rect;
  CreateTextFont(&m_fontInfo, m_nInfoFontHeight, nullptr);
}

void CWaitingModalDlg::SetTitleText(LPCTSTR text) { m_strTitleText = OrEmpty(text); }

void CWaitingModalDlg::SetTitleTextArea(const RECT* rect, int height) {
  if (height >= 1) m_nTitleFontHeight = height;
  if (rect) m_rcTitle = *rect;
  CreateTextFont(&m_fontTitle, m_nTitleFontHeight, nullptr);
}

void CWaitingModalDlg::SetBgImageFilePath(LPCTSTR path) { m_strBgImagePath = OrEmpty(path); }

void CWaitingModalDlg::SetExitButtonCtrlId(UINT id, int bottomMargin, BOOL hideAtStart) {
  m_nExitBtnCtrlId = id;
  m_nExitBtnBottomMargin = bottomMargin;
  m_bHideExitBtnAtStart = hideAtStart;
}

void CWaitingModalDlg::SetExitButtonImage(LPCTSTR path, const RECT* rect) {
  m_strExitImagePath = OrEmpty(path);
  m_rcExitBtn = rect ? CRect(*rect) : CRect();
}

void CWaitingModalDlg::SetExitButton(UINT id, int bottomMargin, BOOL hideAtStart, LPCTSTR path, const RECT* rect) {
  SetExitButtonCtrlId(id, bottomMargin, hideAtStart);
  SetExitButtonImage(path, rect);
}

BOOL CWaitingModalDlg::CreateTextFont(CFont* font, int height, LPCTSTR) {
  if (!font) return FALSE;
  font->DeleteObject();
  return font->CreateFont(height, 0, 0, 0, 300, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                          DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, u"Arial");
}

// ---- images and shape -------------------------------------------------------------------------

void CWaitingModalDlg::LoadImages() {
  if (!m_hBgBitmap && !m_strBgImagePath.IsEmpty()) {
    CxImage image;
    if (image.Load(m_strBgImagePath.GetString())) {
      m_bBgAlpha = image.AlphaIsValid() ? 1 : 0;
      m_hBgBitmap = image.MakeBitmap(nullptr, m_bBgAlpha != 0);
      m_sizeBg = kvctl::BitmapSize(m_hBgBitmap);
    }
  }
  if (!m_hExitBitmap && !m_strExitImagePath.IsEmpty()) {
    CxImage image;
    if (image.Load(m_strExitImagePath.GetString())) {
      m_hExitBitmap = image.MakeBitmap(nullptr, image.AlphaIsValid());
      m_sizeExit = kvctl::BitmapSize(m_hExitBitmap);
    }
  }
}

void CWaitingModalDlg::CreateBmpRegion() {
  if (m_hRgn || !m_hBgBitmap) return;
  int w = 0, h = 0;
  m_hRgn = GfxCreateRgnFromBitmap(m_hBgBitmap, RegionKeyOf(m_clrTransparent), m_bBgAlpha ? FALSE : TRUE, FALSE, &w,
                                  &h);
}

// ---- messages ------------------------------------------------------------------------------------

int CWaitingModalDlg::OnCreate(LPCREATESTRUCT cs) {
  const int r = CDialog::OnCreate(cs);
  if (r == -1) return r;
  m_bRgnApplied = false;
  CreateTextFont(&m_fontInfo, m_nInfoFontHeight, nullptr);
  CreateTextFont(&m_fontTitle, m_nTitleFontHeight, nullptr);
  LoadImages();
  CreateBmpRegion();
  return r;
}

void CWaitingModalDlg::OnSize(UINT type, int cx, int cy) {
  if (m_hWnd && m_hBgBitmap && m_hRgn && !m_bRgnApplied) {
    m_bRgnApplied = true;
    SetWindowRgn(m_hRgn, TRUE);
    m_hRgn = nullptr;  // the window's from here on
    const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
    const int w = m_sizeBg.cx, h = m_sizeBg.cy;
    ::SetWindowPos(m_hWnd, HWND_TOP, sw / 2 - w / 2, sh / 2 - h / 2, w, h, 0);
  }
  CDialog::OnSize(type, cx, cy);
}

void CWaitingModalDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, IDC_OWN_BUTTON, m_btnOwn);
}

BOOL CWaitingModalDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect client;
  GetClientRect(&client);
  if (m_rcInfo.Width() == 0 || m_rcInfo.Height() == 0) {
    m_rcTitle = CRect(client.left + 20, client.top + 20, client.right - 20, client.top + 25 + m_nTitleFontHeight);
    m_rcInfo = CRect(client.left + 20, client.top + 20, client.right - 20, client.bottom - 20);
    if (m_rcInfo.top <= m_rcTitle.bottom) m_rcInfo.top = m_rcTitle.bottom + 2;
  }
  m_nJobFlags = 0;
  m_pExitBtn = nullptr;
  if (m_nExitBtnCtrlId) {
    m_pExitBtn = GetDlgItem(static_cast<int>(m_nExitBtnCtrlId));
    if (m_pExitBtn && m_bHideExitBtnAtStart) m_pExitBtn->ShowWindow(SW_HIDE);
  }
  RefreshAndMoveExitButton();
  if (HWND own = ::GetDlgItem(m_hWnd, IDC_OWN_BUTTON)) ::SetWindowText(own, u"확인");
  if (!m_strCmdLine.IsEmpty()) StartBackgroundCmdByThread();
  return TRUE;
}

void CWaitingModalDlg::RefreshAndMoveExitButton() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  int w = 60, h = 30;
  if (m_sizeExit.cx >= 1 && m_sizeExit.cx <= 199 && m_sizeExit.cy >= 1 && m_sizeExit.cy <= 99) {
    w = m_sizeExit.cx;
    h = m_sizeExit.cy;
  }
  const int left = client.left + (client.Width() - w) / 2;
  const int bottom = client.bottom - m_nExitBtnBottomMargin;
  const CRect r(left, bottom - h, left + w, bottom);
  if (m_pExitBtn && m_pExitBtn->m_hWnd) {
    if (m_rcExitBtn.IsRectEmpty()) m_rcExitBtn = r;
    m_pExitBtn->MoveWindow(&m_rcExitBtn);
    if (m_hExitBitmap) {
      m_pExitBtn->ModifyStyle(0, BS_BITMAP);
      m_pExitBtn->SendMessage(BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(m_hExitBitmap));
    } else {
      m_pExitBtn->ModifyStyle(BS_BITMAP, 0);
    }
  }
  if (HWND own = ::GetDlgItem(m_hWnd, IDC_OWN_BUTTON)) ::MoveWindow(own, r.left, r.top, r.Width(), r.Height(), TRUE);
}

void CWaitingModalDlg::OnOK() {}

void CWaitingModalDlg::OnCancel() { CDialog::OnCancel(); }

BOOL CWaitingModalDlg::PreTranslateMessage(MSG* msg) {
  if (!msg || !m_hWnd) return TRUE;
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CWaitingModalDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_BACKGROUND_CMD_THREAD_FINISHED) return OnBackgroundCmdThreadFinished(wParam, lParam);
  if (message == WM_CLOSE && (m_nJobFlags & kJobRunning)) {
    // A close while the job runs stops it, as Yes to the exit button's
    // question does; the job's normal end then reports and closes.
    m_dwProcessId = 0;
    StopBackgroundCmd();
    return 0;
  }
  if (message == WM_COMMAND && m_nExitBtnCtrlId && LOWORD(wParam) == m_nExitBtnCtrlId &&
      HIWORD(wParam) == BN_CLICKED) {
    if (GetProcessId() != 0) {
      const bool ask = !m_strStopQuestion.IsEmpty();
      if (!ask || ::MessageBox(m_hWnd, m_strStopQuestion.GetString(), MSGBOX_CAPTION_QUESTION,
                               MB_YESNO | MB_ICONQUESTION) == IDYES) {
        m_dwProcessId = 0;
        SetEvent(m_job->stopEvent);  // the run ends the process's group and returns
      }
    } else {
      RunOkAction();
    }
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

void CWaitingModalDlg::RunOkAction() {
  if (m_nJobFlags & kJobRunning) {
    if (::MessageBox(m_hWnd, u"작업이 실행중입니다.", MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
    // The job's processes end; its worker's end message then closes the dialog.
    StopBackgroundCmd();
    return;
  }
  SetTimer(kEndTimer, kEndTimerMs);
}

void CWaitingModalDlg::OnTimer(UINT_PTR id) {
  CDialog::OnTimer(id);
  if (id != kEndTimer) return;
  KillTimer(kEndTimer);
  if (m_pNotiContext && m_pfnNoti)
    m_pfnNoti(m_pNotiContext, m_nNotiCode ? m_nNotiCode : 3, 0x10000, 0, u"USER_OK", nullptr, nullptr, nullptr);
  if (!m_hWnd || !::IsWindow(m_hWnd)) return;
  if (m_bShownModal)
    SendMessage(WM_CLOSE);
  else
    ShowWindow(SW_HIDE);
}

void CWaitingModalDlg::SetBackgroundCmdEnded(int) {
  if (m_hWnd) SetTimer(kEndTimer, kEndTimerMs);
}

void CWaitingModalDlg::OnPaint() {
  kvctl::PaintScope paint(m_hWnd);
  if (!paint.dc()) return;
  CRect client;
  GetClientRect(&client);
  kvctl::Canvas canvas(client.Width(), client.Height());
  HDC dc = canvas.dc();
  canvas.Fill(GetSysColor(COLOR_BTNFACE));
  if (m_hBgBitmap) kvctl::BlitBitmap(dc, 0, 0, m_sizeBg.cx, m_sizeBg.cy, m_hBgBitmap, 0, 0);
  ::SetBkMode(dc, TRANSPARENT);
  auto drawText = [dc](const CString& text, HFONT font, COLORREF color, const CRect& area) {
    if (text.IsEmpty()) return;
    HGDIOBJ old = font ? ::SelectObject(dc, font) : nullptr;
    ::SetTextColor(dc, color);
    RECT r = area;
    ::DrawText(dc, text.GetString(), text.GetLength(), &r, DT_WORDBREAK);
    if (old) ::SelectObject(dc, old);
  };
  drawText(m_strTitleText, m_fontTitle, m_clrTitle, m_rcTitle);
  drawText(m_strInfoText, m_fontInfo, m_clrInfo, m_rcInfo);
  canvas.CopyTo(paint.dc());
}

BOOL CWaitingModalDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  if (hitTest != HTCLIENT) return CDialog::OnSetCursor(wnd, hitTest, message);
  POINT p{};
  ::GetCursorPos(&p);
  ::ScreenToClient(m_hWnd, &p);
  const bool wait = (m_nJobFlags & (kJobRunning | 0x2 | kJobStopRequested)) &&
                    (m_bHideExitBtnAtStart || !m_rcExitBtn.PtInRect(p));
  ::SetCursor(wait ? m_hWaitCursor : m_hHandCursor);
  return TRUE;
}

void CWaitingModalDlg::OnLButtonDown(UINT flags, CPoint point) {
  // A press on the body drags the window, as a press on a caption would.
  PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
  CDialog::OnLButtonDown(flags, point);
}

// ---- the job ---------------------------------------------------------------------------------------

int CWaitingModalDlg::StartBackgroundCmd() {
  {
    std::lock_guard lock(m_job->lock);
    m_job->cmdLine = m_strCmdLine.GetString();
    m_job->viaShell = m_bShellCmd != 0;
    m_job->showWindow = m_bShowProcessWnd != 0;
  }
  ResetEvent(m_job->stopEvent);
  return RunJob();
}

int CWaitingModalDlg::RunJob() {
  Job& job = *m_job;
  // A process still known from an earlier start is ended first.
  EndJobProcess();
  m_dwProcessId = 0;
  m_dwResultCode = 404;
  std::u16string cmd;
  bool viaShell, show;
  {
    std::lock_guard lock(job.lock);
    cmd = job.cmdLine;
    viaShell = job.viaShell;
    show = job.showWindow;
  }
  if (cmd.empty()) return 0;
  // The shell takes the whole line as its one command; otherwise the line is
  // the program's argument vector.
  const std::u16string line = viaShell ? u"/bin/sh -c " + QuoteArgument(cmd) : cmd;
  PROCESS_INFORMATION pi{};
  if (!GfxCreateProcess(line.c_str(), show ? TRUE : FALSE, 0, &pi, nullptr)) {
    m_dwResultCode = 409;
    return 0;
  }
  m_pi = pi;
  {
    std::lock_guard lock(job.lock);
    job.process = pi.hProcess;
  }
  // The shell's process is not the job's program: as with a desktop shell
  // start, no process id is known for it.
  if (!viaShell) m_dwProcessId = pi.dwProcessId;

  HANDLE waits[2] = {pi.hProcess, job.stopEvent};
  DWORD r = WaitForMultipleObjects(2, waits, FALSE, INFINITE);
  if (r == WAIT_OBJECT_0 + 1) {
    TerminateProcessGroup(pi.hProcess, kStoppedExitCode, kStopGraceMs);
    r = WaitForSingleObject(pi.hProcess, INFINITE);
  }
  int started = 1;
  DWORD code = 0;
  if (r == WAIT_FAILED) {
    if (viaShell) {
      code = 401;
      started = 0;
    } else {
      GetExitCodeProcess(pi.hProcess, &code);
    }
  } else {
    GetExitCodeProcess(pi.hProcess, &code);
  }
  {
    std::lock_guard lock(job.lock);
    job.process = nullptr;
  }
  CloseHandle(pi.hProcess);
  m_pi = PROCESS_INFORMATION{};
  m_dwProcessId = 0;
  m_dwResultCode = code;
  return started;
}

void CWaitingModalDlg::EndJobProcess() {
  HANDLE process;
  {
    std::lock_guard lock(m_job->lock);
    process = m_job->process;
  }
  // The run that waits for it sees the process end and returns; a handle it
  // closed meanwhile fails here harmlessly (handles are never reused).
  if (process) TerminateProcessGroup(process, kStoppedExitCode, kStopGraceMs);
}

DWORD CWaitingModalDlg::WorkerMain(LPVOID param) {
  auto* self = static_cast<CWaitingModalDlg*>(param);
  UINT run;
  {
    std::lock_guard lock(self->m_job->lock);
    run = self->m_job->run;
  }
  self->RunJob();
  HWND target;
  {
    std::lock_guard lock(self->m_job->lock);
    target = self->m_job->target;
  }
  ::PostMessage(target, WM_BACKGROUND_CMD_THREAD_FINISHED, static_cast<WPARAM>(run), 0);
  return 0;
}

int CWaitingModalDlg::StartBackgroundCmdByThread() {
  if (m_hThread) {
    // One worker per run: an earlier one is ended and waited for first.
    SetEvent(m_job->stopEvent);
    WaitForSingleObject(m_hThread, INFINITE);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
  }
  {
    std::lock_guard lock(m_job->lock);
    m_job->cmdLine = m_strCmdLine.GetString();
    m_job->viaShell = m_bShellCmd != 0;
    m_job->showWindow = m_bShowProcessWnd != 0;
    m_job->target = m_hWnd;
    // The end message of the earlier worker may still be queued: it carries
    // the old number and is ignored.
    m_job->run = ++m_nRun;
  }
  ResetEvent(m_job->stopEvent);
  m_hThread = CreateThread(nullptr, 0, &CWaitingModalDlg::WorkerMain, this, 0, nullptr);
  if (m_hThread) {
    m_nJobFlags |= kJobRunning;
    return 1;
  }
  m_nJobFlags &= ~kJobRunning;
  return 0;
}

void CWaitingModalDlg::StopBackgroundCmd() {
  m_nJobFlags |= kJobStopRequested;
  SetEvent(m_job->stopEvent);
}

LRESULT CWaitingModalDlg::OnBackgroundCmdThreadFinished(WPARAM wParam, LPARAM) {
  // The end of an earlier run, whose worker was already waited for.
  if (static_cast<UINT>(wParam) != m_nRun) return 0;
  if (m_hThread) {
    // The worker has posted this message as its last step: a short wait is
    // enough, and the UI thread never waits longer (the thread is detached).
    WaitForSingleObject(m_hThread, kEndedWorkerJoinMs);
    CloseHandle(m_hThread);
    m_hThread = nullptr;
  }
  m_nJobFlags &= ~(kJobRunning | 0x2 | kJobStopRequested);
  SetTimer(kEndTimer, kEndTimerMs);
  return 0;
}
