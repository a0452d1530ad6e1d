// The release upload dialog: the window, its settings, the Upload and Txt
// buttons and the queue through which the worker reaches the window. The
// worker's jobs are in upload_status_dlg_jobs.cpp.
#include "upload_status_dlg.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>

#include "platform/base/format.h"
#include "platform/base/sync.h"
#include "platform/base/tchar.h"
#include "platform/fs/files.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "upload_status_dlg_parts.h"
#include "zip_check.h"

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;
using namespace kv_upload;

// file1 and file2 take 520 bytes each (24 + 520 = 544, 544 + 520 = 1064), and the 56 bytes from
// file_name1 on hold the seven text pointers of 8 bytes that FreeRecord releases.
static_assert(offsetof(upload_result_s, file1) == 24 && offsetof(upload_result_s, file2) == 544);
static_assert(offsetof(upload_result_s, file_name1) == 1064 && sizeof(upload_result_s) == 1120,
              "upload_result_s crosses to the host");

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// These positions are dialog units and last until Layout places the controls in pixels. The two
// path edits are not in the table, because OnInitDialog creates them.
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"File 1 :", IDC_UPST_LABEL_FILE1, 0, 0, 33, 14, kChild | SS_LEFT, 0},
    {WC_STATIC, u"File 2 :", IDC_UPST_LABEL_FILE2, 0, 14, 33, 14, kChild | SS_LEFT, 0},
    {WC_BUTTON, u"Txt", IDC_UPST_BTN_TXT, 310, 14, 15, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
    {PROGRESS_CLASS, u"", IDC_UPST_PROGRESS_FILES, 33, 30, 280, 12, kChild | PBS_SMOOTH, 0},
    {PROGRESS_CLASS, u"", IDC_UPST_PROGRESS_CUR, 33, 42, 280, 12, kChild | PBS_SMOOTH, 0},
    {WC_STATIC, u"Msg :", IDC_UPST_LABEL_MSG, 0, 54, 33, 14, kChild | SS_LEFT, 0},
    {WC_EDIT, u"", IDC_UPST_EDIT_COMMENT, 33, 54, 280, 46,
     kChild | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL, 0},
    {WC_EDIT, u"", IDC_UPST_EDIT_STATUS, 33, 100, 280, 80,
     kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY, 0},
    {WC_BUTTON, u"Upload", IDOK, 120, 184, 45, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 175, 184, 45, 14, kChild | WS_TABSTOP | BS_PUSHBUTTON, 0},
};
// WS_THICKFRAME lets the user resize the window, which is why OnSize lays the controls out again.
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  330,
                                  200,
                                  UPLOAD_STATUS_DEFAULT_TITLE,
                                  u"굴림",
                                  9,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
// Registered during static initialization, before a dialog can ask for IDD_UPLOAD_STATUS_DLG. The
// template points to kItems, so both must live as long as the program.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(IDD_UPLOAD_STATUS_DLG), &kTemplate,
                                                       sizeof kTemplate);

const char16_t kLine[] = u"-----------------------------";

// A control that does not exist yet reads as empty text.
std::u16string EditText(const CEdit& edit) { return edit.m_hWnd ? edit.GetWindowText() : std::u16string(); }

// Does nothing before the control exists. The setters therefore keep their values in fields as
// well, and OnInitDialog shows them later.
void SetEditText(CEdit& edit, const std::u16string& text) {
  if (edit.m_hWnd) edit.SetWindowText(text.c_str());
}

// The texts are C heap copies and go back through free, while the record comes from new and needs
// delete. Null texts are fine for free.
void FreeRecord(upload_result_s* r) {
  if (!r) return;
  for (TCHAR* t : {r->file_name1, r->file_name2, r->url_path1, r->url_path2, r->model, r->version, r->comment})
    std::free(t);
  delete r;
}

}  // namespace

// The login and settings pointers are stored as they are, so both objects must outlive the dialog.
// The last argument is ignored.
CUploadStatusDlg::CUploadStatusDlg(CWnd* parent, login_info_s* login, app_run_setting_s* settings, DWORD)
    : CDialog(IDD_UPLOAD_STATUS_DLG, parent), m_pLoginInfo(login), m_pAppRunSetting(settings) {
  CopyField(m_szWndTitle, std::size(m_szWndTitle), UPLOAD_STATUS_DEFAULT_TITLE);
  CopyField(m_szForbiddenExts, std::size(m_szForbiddenExts), UPLOAD_STATUS_FORBIDDEN_EXTS);
  CopyField(m_szUploadableExts, std::size(m_szUploadableExts), UPLOAD_STATUS_UPLOADABLE_EXTS);
  m_queue = new std::deque<WorkerOp>();
  // Done here, while no worker thread of this dialog can exist yet.
  EnsureCurlReady();
}

CUploadStatusDlg::~CUploadStatusDlg() {
  // Must come first: the worker uses this object and its queue until it has been joined.
  StopAndWaitWorker();
  // Ops that were never drained may still own a record. It is freed here without calling the host.
  for (auto& op : *m_queue) FreeRecord(op.record);
  delete m_queue;
  m_queue = nullptr;
  // Comes after the join, so that no archive is removed while a job may still be using it.
  for (const auto& path : m_madeArchives) RemoveFileQuietly(path);
}

// ---- settings

void CUploadStatusDlg::SetModelAndVersion(LPCTSTR model, LPCTSTR version, int secondValue, int beta) {
  // Null texts and a second value of -1 keep what was set before, but the beta flag is overwritten
  // by each call.
  if (model) CopyField(m_szModel, std::size(m_szModel), model);
  if (version) CopyField(m_szVersion, std::size(m_szVersion), version);
  if (secondValue != -1) m_nSecondValue = secondValue;
  m_bBeta = beta ? 1 : 0;
}

void CUploadStatusDlg::SetTargetUrlFmt(LPCTSTR format) { CopyField(m_szUrlFmt, std::size(m_szUrlFmt), format); }

// OnOK empties both URLs and builds them again from the format, so values set here do not outlast
// a press of Upload.
void CUploadStatusDlg::SetTargetUrl(LPCTSTR url1, LPCTSTR url2) {
  CopyField(m_szTargetUrl1, std::size(m_szTargetUrl1), url1);
  CopyField(m_szTargetUrl2, std::size(m_szTargetUrl2), url2);
}

// Goes to the fields and to the edits, because OnOK reads the edits back into the fields before it
// uses them.
void CUploadStatusDlg::SetSourceFile(LPCTSTR file1, LPCTSTR file2) {
  CopyField(m_szFile1, std::size(m_szFile1), file1);
  CopyField(m_szFile2, std::size(m_szFile2), file2);
  SetEditText(m_editFile1, m_szFile1);
  SetEditText(m_editFile2, m_szFile2);
}

void CUploadStatusDlg::SetForbiddenFileExt(LPCTSTR list) {
  // Null keeps the current list. An empty text replaces it, and with an empty list the archive
  // check finds nothing forbidden.
  if (list) CopyField(m_szForbiddenExts, std::size(m_szForbiddenExts), list);
}

void CUploadStatusDlg::SetUploadableFileExt(LPCTSTR list) {
  if (list) CopyField(m_szUploadableExts, std::size(m_szUploadableExts), list);
}

void CUploadStatusDlg::SetCommentMsg(LPCTSTR text) {
  m_strComment = text ? text : u"";
  SetEditText(m_editComment, m_strComment.GetString());
}

// Length -1 means up to the NUL, and mode 0 makes ApplyLog replace the whole status text.
void CUploadStatusDlg::SetStatusMsg(LPCTSTR text) { AddLogText(text ? text : u"", -1, 0, nullptr, 0); }

// Clears the controls and leaves the fields alone, but OnOK takes the file paths and the comment
// from the edits, so the next upload sees them empty.
void CUploadStatusDlg::ResetStatus(LPCTSTR text) {
  SetBar(m_barFiles, false, 0, 0);
  SetBar(m_barCurrent, false, 0, 0);
  SetEditText(m_editFile1, u"");
  SetEditText(m_editFile2, u"");
  SetEditText(m_editComment, u"");
  AddLogText(text ? text : u"", -1, 0, nullptr, 0);
}

void CUploadStatusDlg::SetWindowTitle(LPCTSTR title) {
  CopyField(m_szWndTitle, std::size(m_szWndTitle), title);
  if (m_hWnd) SetWindowText(m_szWndTitle);
}

void CUploadStatusDlg::SetWindowTitle(LPCTSTR model, LPCTSTR version, int beta) {
  const std::u16string title = platform::StrFormatT(u"Upload : %s - %s %s", model ? model : u"",
                                                    version ? version : u"",
                                                    beta ? u"(*Beta/QA* Release)" : u"(Official Release)");
  SetWindowTitle(title.c_str());
}

// DrainQueue makes the call on the window thread. The window pointer is handed over as given, so
// it must stay valid until the end notice has gone out.
void CUploadStatusDlg::SetWorkEndedCallback(CWnd* wnd, callbackdef_upload_work_ended callback, DWORD value) {
  m_pWorkEndedWnd = wnd;
  m_pfnWorkEnded = callback;
  m_dwWorkEndedValue = value;
}

void CUploadStatusDlg::SetExeDir(LPCTSTR dir) { CopyField(m_szExeDir, std::size(m_szExeDir), dir); }

void CUploadStatusDlg::SetListFilePath(LPCTSTR path) {
  CopyField(m_szListFilePath, std::size(m_szListFilePath), path);
}

std::u16string CUploadStatusDlg::ReleaseName() const { return m_bBeta ? u"*Beta/QA*" : u"Official"; }

// ---- job state

void CUploadStatusDlg::SetThreadEnded() {
  // On the worker the end can only be announced: joining from here would make the thread wait for
  // itself.
  if (!platform::ui::IsUiThread()) {
    WorkerOp op;
    op.kind = WorkerOp::Ended;
    Queue(std::move(op));
    return;
  }
  // A worker still at its job queues this itself when it is done; the window
  // thread never waits for a job here.
  if (m_hWorkThread && WaitForSingleObject(m_hWorkThread, 0) == WAIT_TIMEOUT) {
    if (m_btnUpload.m_hWnd) m_btnUpload.EnableWindow(TRUE);
    return;
  }
  FinishWorker();
}

// Joins the worker and makes the dialog ready for the next job. Clearing the handle is the
// essential part, since StartWorker, OnOK, OnCancel and OnBnClickedTxt take a non-null handle to
// mean that a job is running.
void CUploadStatusDlg::FinishWorker() {
  // The handle is already null when StopAndWaitWorker has joined the thread and an Ended op is
  // drained afterwards, as can happen in OnDestroy.
  if (m_hWorkThread) {
    WaitForSingleObject(m_hWorkThread, INFINITE);  // it has queued its end and is returning
    CloseHandle(m_hWorkThread);
    m_hWorkThread = nullptr;
    m_dwWorkThreadId = 0;
  }
  m_nRunning.store(0);
  if (m_btnUpload.m_hWnd) m_btnUpload.EnableWindow(TRUE);
}

// Asks for a stop and returns without waiting. m_nRunning is 1 while a job runs, -1 once a stop is
// wanted and 0 when idle.
void CUploadStatusDlg::SetThreadStop() {
  int running = 1;
  // The exchange succeeds from 1 alone, so a stop without a job leaves 0 and a repeated stop
  // leaves -1.
  m_nRunning.compare_exchange_strong(running, -1);
  if (platform::ui::IsUiThread() && m_btnUpload.m_hWnd) m_btnUpload.EnableWindow(TRUE);
}

bool CUploadStatusDlg::StartWorker(int job) {
  // One job at a time: a finished worker still counts as running until its handle has been closed.
  if (m_hWorkThread) return false;
  // Set before CreateThread, so the new thread finds its job in place.
  m_nWorkerJob = job;
  m_nRunning.store(1);  // before the thread exists, so that an early stop is never lost
  if (m_btnUpload.m_hWnd) m_btnUpload.EnableWindow(TRUE);  // it stops the job while it runs
  DWORD id = 0;
  // The thread gets a bare pointer to this dialog, which is why the destructor and OnDestroy both
  // wait for it.
  m_hWorkThread = CreateThread(nullptr, 0, &CUploadStatusDlg::MakeZip_Proc, this, 0, &id);
  m_dwWorkThreadId = id;
  if (!m_hWorkThread) {
    m_nRunning.store(0);
    return false;
  }
  return true;
}

// Used when the window or the object goes away. Unlike FinishWorker it does not expect the job to
// be over, so it asks for a stop before it waits.
void CUploadStatusDlg::StopAndWaitWorker() {
  if (!m_hWorkThread) return;
  SetThreadStop();
  // Blocks the window thread. The worker can still finish, because Queue posts its message and
  // does not wait for an answer.
  WaitForSingleObject(m_hWorkThread, INFINITE);
  CloseHandle(m_hWorkThread);
  m_hWorkThread = nullptr;
  m_dwWorkThreadId = 0;
  m_nRunning.store(0);
}

// ---- the worker's window work

void CUploadStatusDlg::Queue(WorkerOp&& op) {
  bool post = false;
  {
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_queue->push_back(std::move(op));
    // At most one message is under way: the first op after a drain posts it, and later ones just
    // join the queue. Three log lines queued before the window gets its turn cost one message and
    // one drain.
    if (!m_drainPosted) m_drainPosted = post = true;
  }
  // Posted after the lock is released, so the window thread can start draining without running
  // into it.
  if (post && !(m_hWnd && ::PostMessage(m_hWnd, UPLOAD_STATUS_WM_WORKER, 0, 0))) {
    // No window to carry it: the ops wait for the next post, or for the destructor.
    std::lock_guard<std::mutex> lock(m_queueLock);
    m_drainPosted = false;
  }
}

void CUploadStatusDlg::DrainQueue() {
  std::deque<WorkerOp> ops;
  {
    std::lock_guard<std::mutex> lock(m_queueLock);
    // The ops are taken out under the lock and carried out after it, so the worker can go on
    // queuing and a host callback may queue as well. Clearing the flag in the same step means that
    // an op added from now on posts a new message.
    ops.swap(*m_queue);
    m_drainPosted = false;
  }
  for (auto& op : ops) {
    switch (op.kind) {
      case WorkerOp::Log: ApplyLog(op.text, op.mode, op.job); break;
      case WorkerOp::Range: SetBar(op.bar ? m_barCurrent : m_barFiles, true, op.a, op.b); break;
      case WorkerOp::Pos: SetBar(op.bar ? m_barCurrent : m_barFiles, false, op.a, 0); break;
      case WorkerOp::File2Edit: SetEditText(m_editFile2, op.text); break;
      case WorkerOp::Notify:
        if (m_pfnWorkEnded)
          m_pfnWorkEnded(m_pWorkEndedWnd, m_dwWorkEndedValue, 2, 0, op.text.c_str(), op.record, 0, 0);
        // Also runs when no callback is set. A host that wants to keep any of the texts has to
        // copy them during the call.
        FreeRecord(op.record);  // the heap copies live as long as the callback
        op.record = nullptr;
        break;
      case WorkerOp::Ended: FinishWorker(); break;
    }
  }
}

// Sets either the range a to b or the position a. Off the window thread it only queues the
// request, so the worker can call it directly.
void CUploadStatusDlg::SetBar(CProgressCtrl& bar, bool range, int a, int b) {
  if (!platform::ui::IsUiThread()) {
    WorkerOp op;
    op.kind = range ? WorkerOp::Range : WorkerOp::Pos;
    // The op carries 1 for the current bar and 0 for the files bar, which DrainQueue turns back
    // into the control.
    op.bar = &bar == &m_barCurrent ? 1 : 0;
    op.a = a;
    op.b = b;
    Queue(std::move(op));
    return;
  }
  if (!bar.m_hWnd) return;
  if (range)
    bar.SetRange32(a, b);
  else
    bar.SetPos(a);
}

// Joins text and suffix into a string of its own before anything is queued, so the caller's
// buffers may go as soon as it returns. A negative length means up to the NUL.
void CUploadStatusDlg::AddLogText(LPCTSTR text, int length, int mode, LPCTSTR suffix, int suffixLength) {
  std::u16string all;
  if (text) all.assign(text, length >= 0 ? TextLength(text, size_t(length)) : tcslen(text));
  if (suffix) all.append(suffix, suffixLength >= 0 ? TextLength(suffix, size_t(suffixLength)) : tcslen(suffix));
  const bool ui = platform::ui::IsUiThread();
  // The job is noted at the time of the call, because another one may be set by the time the op is
  // drained. On the window thread with no worker it is UPLOAD_JOB_NONE.
  const int job = !ui || m_hWorkThread ? m_nWorkerJob : UPLOAD_JOB_NONE;
  if (!ui) {
    WorkerOp op;
    op.kind = WorkerOp::Log;
    op.text = std::move(all);
    op.mode = mode;
    op.job = job;
    Queue(std::move(op));
    return;
  }
  ApplyLog(all, mode, job);
}

// Mode 0 replaces the text, mode -1 replaces it for an upload job and appends otherwise, and other
// modes append. A line sent with -1 therefore overwrites the last one while uploading but adds to
// the log while packing.
void CUploadStatusDlg::ApplyLog(const std::u16string& text, int mode, int job) {
  if (!m_editStatus.m_hWnd) return;
  const bool replace = mode == 0 || (mode == -1 && job == UPLOAD_JOB_UPLOAD);
  if (replace) {
    m_editStatus.SetWindowText(text.c_str());
    return;
  }
  const int end = m_editStatus.GetWindowTextLength();
  // An empty selection at the end makes ReplaceSel insert there and leaves the earlier text as it
  // is.
  m_editStatus.SetSel(end, end);
  m_editStatus.ReplaceSel(text.c_str());
}

// ---- the target URL

void CUploadStatusDlg::ReformatUrlWithModelAndVersion(LPCTSTR localFile, TCHAR* targetOut, int fileNumber) {
  if (!targetOut) return;
  std::u16string target = BuildTargetUrl(FieldText(m_szUrlFmt, std::size(m_szUrlFmt)), localFile ? localFile : u"",
                                         fileNumber, FieldText(m_szModel, std::size(m_szModel)),
                                         FieldText(m_szVersion, std::size(m_szVersion)), m_bBeta != 0,
                                         ServerHost(m_pAppRunSetting));
  // No size is passed in, so the caller's buffer must hold UPLOAD_STATUS_URL_WIDTH characters.
  CopyField(targetOut, UPLOAD_STATUS_URL_WIDTH, target.c_str());
}

// ---- window

void CUploadStatusDlg::DoDataExchange(CDataExchange* dx) {
  // Binds the controls that come from the template. The two path edits are missing here because
  // they do not exist until OnInitDialog creates them.
  DDX_Control(dx, IDC_UPST_LABEL_FILE1, m_lblFile1);
  DDX_Control(dx, IDC_UPST_LABEL_FILE2, m_lblFile2);
  DDX_Control(dx, IDC_UPST_LABEL_MSG, m_lblMsg);
  DDX_Control(dx, IDC_UPST_BTN_TXT, m_btnTxt);
  DDX_Control(dx, IDC_UPST_PROGRESS_FILES, m_barFiles);
  DDX_Control(dx, IDC_UPST_PROGRESS_CUR, m_barCurrent);
  DDX_Control(dx, IDC_UPST_EDIT_COMMENT, m_editComment);
  DDX_Control(dx, IDC_UPST_EDIT_STATUS, m_editStatus);
  DDX_Control(dx, IDOK, m_btnUpload);
  DDX_Control(dx, IDCANCEL, m_btnCancel);
}

int CUploadStatusDlg::OnCreate(LPCREATESTRUCT cs) { return CDialog::OnCreate(cs); }

BOOL CUploadStatusDlg::OnInitDialog() {
  // The base call attaches the template controls through DoDataExchange, so it has to come before
  // the bars and edits are used.
  CDialog::OnInitDialog();
  // A placeholder size; Layout gives both edits their real places below.
  const RECT none = {0, 0, 10, 10};
  const DWORD pathStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL;
  m_editFile1.Create(pathStyle, none, this, IDC_UPST_EDIT_FILE1);
  m_editFile2.Create(pathStyle, none, this, IDC_UPST_EDIT_FILE2);
  // Shows what the setters stored before there was a window.
  SetEditText(m_editFile1, m_szFile1);
  SetEditText(m_editFile2, m_szFile2);
  SetEditText(m_editComment, m_strComment.GetString());
  m_barFiles.SetRange32(0, 2);
  m_barFiles.SetPos(0);
  m_barCurrent.SetRange32(0, 100);
  m_barCurrent.SetPos(0);
  SetWindowText(m_szWndTitle);
  RECT client{};
  GetClientRect(&client);
  // Called directly, because a size message that arrives before the controls are attached makes
  // Layout return at once.
  Layout(client.right - client.left, client.bottom - client.top);
  return TRUE;
}

void CUploadStatusDlg::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  Layout(cx, cy);
}

// Fixed sizes in pixels, with the widths following W and the status text taking the spare height.
// With H = 400 the status text runs from 174 for 197 pixels and ends at 371, where the buttons
// begin (H - 29).
void CUploadStatusDlg::Layout(int W, int H) {
  if (!m_btnUpload.m_hWnd || W <= 0 || H <= 0) return;
  // Drawing is off during the moves, so the window is painted once by Invalidate instead of after
  // each control.
  SendMessage(WM_SETREDRAW, FALSE, 0);
  struct Place {
    CWnd* wnd;
    int x, y, cx, cy;
  } places[] = {
      {&m_lblFile1, 0, 0, 50, 24},
      {&m_editFile1, 50, 0, W - 95, 24},
      {&m_lblFile2, 0, 24, 50, 24},
      {&m_editFile2, 50, 24, W - 95, 24},
      {&m_btnTxt, W - 24, 24, 23, 24},
      {&m_barFiles, 50, 52, W - 70, 21},
      {&m_barCurrent, 50, 73, W - 70, 21},
      {&m_lblMsg, 0, 94, 50, 24},
      {&m_editComment, 50, 94, W - 70, 80},
      {&m_editStatus, 50, 174, W - 70, H - 203},
      {&m_btnUpload, W / 2 - 45, H - 29, 70, 24},
      {&m_btnCancel, W / 2 + 45, H - 29, 70, 24},
  };
  // A small window gives negative sizes, which become 0: with H = 150 the status height would be
  // -53.
  for (const auto& p : places)
    if (p.wnd->m_hWnd) p.wnd->MoveWindow(p.x, p.y, p.cx > 0 ? p.cx : 0, p.cy > 0 ? p.cy : 0, FALSE);
  SendMessage(WM_SETREDRAW, TRUE, 0);
  Invalidate();
}

BOOL CUploadStatusDlg::PreTranslateMessage(MSG* msg) {
  // Swallows Enter and Escape for the whole dialog, so neither key starts an upload or closes the
  // window. Enter adds no new line in the comment edit either.
  if (msg && msg->message == WM_KEYDOWN && (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

LRESULT CUploadStatusDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The message carries no data; it just brings the window thread to the queue.
  if (message == UPLOAD_STATUS_WM_WORKER) {
    DrainQueue();
    return 0;
  }
  return CDialog::WindowProc(message, wParam, lParam);
}

BOOL CUploadStatusDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == IDC_UPST_BTN_TXT && HIWORD(wParam) == BN_CLICKED) {
    OnBnClickedTxt();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

void CUploadStatusDlg::OnDestroy() {
  // Joined before the drain, so that nothing can be queued after the last round.
  StopAndWaitWorker();
  DrainQueue();  // the worker's last texts; a pending end notice still reaches the host
  CDialog::OnDestroy();
}

void CUploadStatusDlg::OnCancel() {
  // While a job runs, Cancel asks it to stop and leaves the window open. Closing takes another
  // press once the worker has ended.
  if (m_hWorkThread) {
    SetThreadStop();
    return;
  }
  CDialog::OnCancel();
}

void CUploadStatusDlg::OnOK() {
  // The same button stops a running job. m_nJob is reset here, while m_nWorkerJob keeps its value
  // so that late log lines are still treated as part of that job.
  if (m_hWorkThread) {
    SetThreadStop();
    m_nJob = UPLOAD_JOB_NONE;
    return;
  }
  m_strComment = EditText(m_editComment).c_str();
  CopyField(m_szFile1, std::size(m_szFile1), EditText(m_editFile1).c_str());
  CopyField(m_szFile2, std::size(m_szFile2), EditText(m_editFile2).c_str());
  // Emptied first, so that URLs from an earlier press cannot be used again when no format is set.
  m_szTargetUrl1[0] = 0;
  m_szTargetUrl2[0] = 0;
  m_szForbiddenNames[0] = 0;
  if (m_szUrlFmt[0]) {
    ReformatUrlWithModelAndVersion(m_szFile1, m_szTargetUrl1, 1);
    ReformatUrlWithModelAndVersion(m_szFile2, m_szTargetUrl2, 2);
  }
  const std::u16string model = FieldText(m_szModel, std::size(m_szModel));
  const std::u16string version = FieldText(m_szVersion, std::size(m_szVersion));
  // The test looks at the URLs and not at the paths: without a URL format both stay empty even if
  // files were chosen.
  if (!m_szTargetUrl1[0] && !m_szTargetUrl2[0]) {
    const std::u16string text = platform::StrFormatT(u"Please select upload files.\n%s\nModel : %s\nVersion : %s\nRelease : %s\n%s",
                                                     kLine, model, version, ReleaseName(), kLine);
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  // The archive check of both files; the names found of both go to the forbidden names.
  int forbidden = 0;
  std::u16string names;
  for (const WCHAR* file : {m_szFile1, m_szFile2}) {
    if (!file[0]) continue;
    // Filled with NULs at the full width of the field, and cut back to the text length after the
    // call.
    std::u16string found(std::size(m_szForbiddenNames), u'\0');
    int count = 0;
    GfxCheckZipFileInfo(file, m_szForbiddenExts, nullptr, 0, nullptr, nullptr, nullptr, found.data(),
                        static_cast<int>(found.size()), &count);
    // The count does not depend on the buffer, so it stays right when the names are too many for
    // the text. A file that is no archive adds 0.
    forbidden += count;
    found.resize(tcslen(found.c_str()));
    if (!found.empty()) names = names.empty() ? found : names + GFX_ZIP_CHECK_NAME_SEPARATOR + found;
  }
  CopyWholeNames(m_szForbiddenNames, std::size(m_szForbiddenNames), names);
  // One forbidden entry in either file stops the upload of both.
  if (forbidden >= 1) {
    const std::u16string text = platform::StrFormatT(
        u"Cannot upload selected file (Forbidden %d files).\n%s\nModel : %s\nVersion : %s\nRelease : %s\n%s", forbidden,
        kLine, model, version, ReleaseName(), kLine);
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONERROR);
    return;
  }
  const std::u16string question = platform::StrFormatT(
      u"Upload to Files?\n%s\nModel : %s\nVersion : %s\nRelease : %s\nFile 1 = %s\nFile 2 = %s\n%s\n\nDo you want to "
      u"upload files?",
      kLine, model, version, ReleaseName(), FieldText(m_szFile1, std::size(m_szFile1)),
      FieldText(m_szFile2, std::size(m_szFile2)), kLine);
  // Any answer but Yes leaves the dialog as it is, with the paths and comment already stored.
  if (AfxMessageBox(question.c_str(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  m_nJob = UPLOAD_JOB_UPLOAD;
  StartWorker(UPLOAD_JOB_UPLOAD);
}

void CUploadStatusDlg::OnBnClickedTxt() {
  // While a job runs, this button stops it just as Upload does, whichever of the two started it.
  if (m_hWorkThread) {
    SetThreadStop();
    m_nJob = UPLOAD_JOB_NONE;
    return;
  }
  CFileDialog dialog(TRUE, u"txt", u"filelist.txt", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     u"Text Files (*.txt)|*.txt|All Files (*.*)|*.*||", this);
  if (dialog.DoModal() != IDOK) return;
  // Stored before the worker starts, so the path is in place when the job begins.
  SetListFilePath(dialog.GetPathName().c_str());
  m_nJob = UPLOAD_JOB_PACK;
  StartWorker(UPLOAD_JOB_PACK);
}
