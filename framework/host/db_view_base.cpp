// The view base: host requests, the job thread, user tests and the
// settings-database look-ups.
#include "db_view_base.h"
#include "my_report_ctrl.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "login_info.h"
#include "platform/base/format.h"
#include "platform/base/sync.h"
#include "platform/base/tchar.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "search_condition.h"
#include "str_encoding.h"
#include "str_path.h"

namespace {

bool IsEmpty(LPCTSTR s) { return !s || !s[0]; }

// A host answer that is a window handle: handle values are 32-bit numbers.
HWND HandleFromResult(int value) {
  return reinterpret_cast<HWND>(static_cast<uintptr_t>(static_cast<uint32_t>(value)));
}

// The login id of the packed record is not empty (read without a misaligned access).
bool LoginIdPresent(const login_info_s* login) {
  char16_t first = 0;
  std::memcpy(&first, reinterpret_cast<const unsigned char*>(login) + offsetof(login_info_s, login_id),
              sizeof first);
  return first != 0;
}

}  // namespace

CDbViewBase::CDbViewBase() = default;

CDbViewBase::~CDbViewBase() {
  StopWorkJob();
  for (TCHAR*& text : m_pszHeapTexts) {
    std::free(text);
    text = nullptr;
  }
  ClearFileList();
  delete m_pFileList;
  m_pFileList = nullptr;
  m_dtFilterStart.DestroyWindow();
  m_dtFilterEnd.DestroyWindow();
}

// ---- the job thread ----------------------------------------------------------------------------

BOOL CDbViewBase::IsWorkJobRunning() const { return __atomic_load_n(&m_bWorkRunning, __ATOMIC_ACQUIRE) ? TRUE : FALSE; }

BOOL CDbViewBase::IsWorkThreadActive() const {
  return __atomic_load_n(&m_hWorkThread, __ATOMIC_ACQUIRE) && __atomic_load_n(&m_dwWorkThreadId, __ATOMIC_ACQUIRE)
             ? TRUE
             : FALSE;
}

void CDbViewBase::SetThreadEnded() {
  __atomic_store_n(&m_dwWorkThreadId, 0, __ATOMIC_RELEASE);
  __atomic_store_n(&m_hWorkThread, nullptr, __ATOMIC_RELEASE);
}

DWORD CDbViewBase::WorkThreadProc(LPVOID p) {
  auto* view = static_cast<CDbViewBase*>(p);
  view->DoThread_Proc(nullptr, 1, nullptr, nullptr);
  view->SetThreadEnded();
  return 0;
}

void CDbViewBase::StopWorkJob() {
  __atomic_store_n(&m_bWorkRunning, 0, __ATOMIC_RELEASE);
  if (!m_hJobThread) return;
  // The body may be sending to a window of this thread while it winds down:
  // keep handling this thread's messages while waiting for it.
  const bool ui = platform::ui::IsUiThread();
  while (WaitForSingleObject(m_hJobThread, ui ? 10 : INFINITE) == WAIT_TIMEOUT) platform::ui::PumpMessages();
  CloseHandle(m_hJobThread);
  m_hJobThread = nullptr;
  SetThreadEnded();
}

void CDbViewBase::ClearFileList() {
  if (!m_pFileList) return;
  for (TCHAR* text : *m_pFileList) std::free(text);
  m_pFileList->clear();
}

void CDbViewBase::StartWorkThread() {
  if (m_hJobThread) {  // the previous job's body has returned (it cleared its handle); release it
    WaitForSingleObject(m_hJobThread, INFINITE);
    CloseHandle(m_hJobThread);
    m_hJobThread = nullptr;
  }
  __atomic_store_n(&m_bWorkRunning, 1, __ATOMIC_RELEASE);
  DWORD id = 0;
  // Created suspended so that handle and id are stored before the body can end.
  HANDLE thread = CreateThread(nullptr, 0, &WorkThreadProc, this, CREATE_SUSPENDED, &id);
  if (!thread) {
    __atomic_store_n(&m_bWorkRunning, 0, __ATOMIC_RELEASE);
    return;
  }
  m_hJobThread = thread;
  __atomic_store_n(&m_hWorkThread, thread, __ATOMIC_RELEASE);
  __atomic_store_n(&m_dwWorkThreadId, id, __ATOMIC_RELEASE);
  ResumeThread(thread);
}

int CDbViewBase::DoWorkJobByThreadNum(HWND owner, int jobNum, LPCTSTR jobName, int param, int fileMode) {
  const std::u16string name = jobName ? jobName : u"";
  if (IsWorkThreadActive()) {
    const std::u16string question = platform::StrFormatW(u"%s 를 중지할까요 ?", name.c_str());
    if (MessageBox(owner, question.c_str(), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
    StopWorkJob();
    m_nJobParam = 0;
    m_nJobNum = 0;
    return 0;
  }
  m_nJobNum = static_cast<BYTE>(jobNum);
  m_nJobParam = param;
  if (!m_pFileList) m_pFileList = new std::vector<TCHAR*>;
  ClearFileList();
  if (fileMode == 0) {
    StartWorkThread();
    return 0;
  }

  DWORD flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  if (fileMode == 2) flags |= OFN_ALLOWMULTISELECT;
  CFileDialog dialog(TRUE, u"xlsx", nullptr, flags,
                     u"Excel files (*.xls;*.xlsx;*.csv)|*.xls;*.xlsx;*.csv|All Files (*.*)|*.*||",
                     CWnd::FromHandle(owner));
  std::vector<TCHAR> names(200000, 0);
  dialog.m_ofn.lpstrFile = names.data();
  dialog.m_ofn.nMaxFile = static_cast<DWORD>(names.size());
  if (dialog.DoModal() != IDOK) return 0;
  for (auto pos = dialog.GetStartPosition(); pos;) {
    const std::u16string path = dialog.GetNextPathName(pos);
    m_pFileList->push_back(tcsdup(path.c_str()));
  }
  const int count = static_cast<int>(m_pFileList->size());
  if (count > 0) {
    TCHAR folder[MAX_PATH * 2] = {}, file[MAX_PATH * 2] = {};
    GfxSplitFileName((*m_pFileList)[0], folder, file, nullptr, nullptr, nullptr, 0, FALSE, nullptr, nullptr,
                     nullptr);
    std::free(m_pszHeapTexts[0]);
    std::free(m_pszHeapTexts[1]);
    m_pszHeapTexts[0] = tcsdup(folder);
    m_pszHeapTexts[1] = tcsdup(file);
  }
  const std::u16string question = platform::StrFormatW(u"%s 작업을 시작할까요?", name.c_str());
  if (MessageBox(owner, question.c_str(), MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return count;
  StartWorkThread();
  return count;
}

// ---- defaults ---------------------------------------------------------------------------------------

int CDbViewBase::SetLoginInfo2(void* user, void*, BOOL refresh) {
  m_pLoginInfo = static_cast<login_info_s*>(user);
  if (refresh) RefreshWindowAll();
  return 1;
}

int CDbViewBase::AddErrorLogMsg(double a, LPCTSTR text1, LPCTSTR text2) {
  bool ok = false;
  return CallNotify(VEXA_NOTI_LOG, 0, 4, a, 0, text1, text2, nullptr, nullptr, 0, 0, nullptr, nullptr, 0, &ok) &&
         ok;
}

int CDbViewBase::AddLogMsg(BYTE level, DWORD value, double a, LPCTSTR text1, LPCTSTR text2, BYTE flag) {
  bool ok = false;
  return CallNotify(VEXA_NOTI_LOG, level, value, a, 0, text1, text2, nullptr, nullptr, 0, flag, nullptr, nullptr, 0,
                    &ok) &&
         ok;
}

int CDbViewBase::OnReportItemInPlaceButtonClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*,
                                                  DWORD, int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int CDbViewBase::OnReportItemComboBoxClicked(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*, DWORD,
                                             int, CXTPReportRecord*, CXTPReportRecordItem*) {
  return 0;
}
int CDbViewBase::OnReportRowSelChanged(CMyReportCtrl*, DWORD, CXTPReportRow*, CXTPReportRecord*) { return 0; }
int CDbViewBase::RefreshUITextByLanguageId(int) { return 0; }
int CDbViewBase::_OnNewItemParsed(UINT, int, CXTPReportRecord*) { return 0; }
void CDbViewBase::_OnNewDummyRecordAdded(UINT, CXTPReportRecord*, CXTPReportRecord*) {}
void CDbViewBase::_OnNewItemValueAutoSearched(UINT, CXTPReportRecord*, int, UINT, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR,
                                              LPCTSTR, LPCTSTR, LPCTSTR) {}
int CDbViewBase::_OnReportRowRClicked(UINT, CXTPReportRow*, CXTPReportRecordItem*, POINT) { return 0; }
int CDbViewBase::_IsReportItemCellEditable(CMyReportCtrl*, DWORD, CXTPReportRow*, int, CXTPReportColumn*,
                                           CXTPReportRecord*, CXTPReportRecordItem*) {
  return 1;
}
CWnd* CDbViewBase::GetModuleWndOnWorkspaceWnd() { return nullptr; }
CWnd* CDbViewBase::CreateModuleWndOnWorkspaceWnd(CWnd*, void*, TCHAR) { return nullptr; }

int CDbViewBase::ReConnectUserDbOnTimeCheck(int) {
  bool ok = false;
  return CallNotify(VEXA_NOTI_TIME_CHECK, 0, 24, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0,
                    &ok) &&
         ok;
}

int CDbViewBase::GetCurState(int) { return 0; }
int CDbViewBase::GetModifiedItemCount(int) { return 0; }
int CDbViewBase::RefreshWindowAll() { return 0; }
int CDbViewBase::RefreshWindow(int, int, SYSTEMTIME*, SYSTEMTIME*, LPCTSTR, void*, TCHAR, BYTE) { return -1; }
int CDbViewBase::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return -1; }
int CDbViewBase::OnReqSetZoom(int) { return 0; }
int CDbViewBase::OnReqGetZoom() { return 0; }
int CDbViewBase::OnReqShowWindow(int, DWORD, void*, BYTE) { return 0; }
int CDbViewBase::OnReceivedParamsFromManager(DWORD, void*, TCHAR, BYTE) { return 0; }
int CDbViewBase::OnReceivedParams(DWORD, void*, TCHAR, BYTE) { return 0; }

int CDbViewBase::SetDoc(CDocument* doc, int value, BOOL refresh) {
  m_pDocument = doc;
  m_nRefreshValue = value;
  if (refresh) Refresh(doc, value);
  return 1;
}

int CDbViewBase::Refresh(int value) { return Refresh(m_pDocument, value); }

int CDbViewBase::Refresh(CDocument* doc, int value) {
  m_nRefreshValue = value;
  return doc ? 1 : 0;
}

void CDbViewBase::SetCurComIdx(DWORD company) { m_dwCurComIdx = company; }
void CDbViewBase::SetCurBranchIdx(DWORD company, DWORD branch) {
  m_dwCurComIdx = company;
  m_dwCurBranchIdx = branch;
}
void CDbViewBase::SetCurBranchIdx(DWORD branch) { m_dwCurBranchIdx = branch; }
DWORD CDbViewBase::GetCurComIdx() { return m_dwCurComIdx; }
DWORD CDbViewBase::GetCurBranchIdx() { return m_dwCurBranchIdx; }

// ---- records lent by the host --------------------------------------------------------------------------

void CDbViewBase::SetLoginInfo(void* user, search_condition_s* search, DWORD moduleId) {
  m_pLoginInfo = static_cast<login_info_s*>(user);
  m_pSearch = search;
  if (moduleId) m_dwModuleId = moduleId;
}

void CDbViewBase::SetSharedData(CDocument* doc, SharedWnds_s* shared, void* config) {
  m_pDocument = doc;
  m_pSharedWnds = shared;
  m_pSharedData = config;
}

void CDbViewBase::SetInitialized(BOOL on) {
  m_dwStateFlags = on ? (m_dwStateFlags | VEXA_VIEW_STATE_INITIALIZED) : (m_dwStateFlags & ~DWORD{VEXA_VIEW_STATE_INITIALIZED});
}

void CDbViewBase::SetWorkProgressCallback(void* context, callbackdef_work_progress cb) {
  m_pProgressContext = context;
  m_pfnProgress = cb;
}

// ---- user tests -------------------------------------------------------------------------------------

BOOL CDbViewBase::IsUserLogined() const {
  return m_pLoginInfo && m_pLoginInfo->user_idx != 0 && LoginIdPresent(m_pLoginInfo);
}
BOOL CDbViewBase::IsUserLevelAdmin() const {
  return m_pLoginInfo && m_pLoginInfo->user_type == VEXA_USER_TYPE_STAFF &&
         m_pLoginInfo->level > VEXA_USER_LEVEL_ADMIN;
}
BOOL CDbViewBase::IsUserLevelManager() const {
  return m_pLoginInfo && m_pLoginInfo->user_type == VEXA_USER_TYPE_STAFF &&
         m_pLoginInfo->level > VEXA_USER_LEVEL_MANAGER;
}
BOOL CDbViewBase::IsUserLevelBranchManager() const {
  return m_pLoginInfo && m_pLoginInfo->user_type == VEXA_USER_TYPE_STAFF &&
         m_pLoginInfo->level > VEXA_USER_LEVEL_BRANCH;
}
BOOL CDbViewBase::IsUserLevelEditor(BOOL staffOnly) const {
  if (!m_pLoginInfo || m_pLoginInfo->level <= VEXA_USER_LEVEL_EDITOR) return FALSE;
  return !staffOnly || m_pLoginInfo->user_type == VEXA_USER_TYPE_STAFF;
}
BOOL CDbViewBase::IsUserLevelViewer() const { return m_pLoginInfo && m_pLoginInfo->level > VEXA_USER_LEVEL_VIEWER; }
BOOL CDbViewBase::IsUserLevelBriefViewer() const {
  return m_pLoginInfo && m_pLoginInfo->level == VEXA_USER_LEVEL_VIEWER;
}
BOOL CDbViewBase::IsUserLevelMember() const { return m_pLoginInfo && m_pLoginInfo->level != 0; }
BOOL CDbViewBase::IsUserLevelEmployee() const {
  return m_pLoginInfo && m_pLoginInfo->user_type == VEXA_USER_TYPE_STAFF && m_pLoginInfo->level != 0;
}

// ---- requests to the host -------------------------------------------------------------------------------

bool CDbViewBase::CallService(int code, DWORD d1, DWORD d2, DWORD d3, LPCTSTR t1, LPCTSTR t2, LPCTSTR t3, void* t4,
                              long* outCode, TCHAR* outText, VexaResultPkt_s* pkt, void* data, int n,
                              void* cbContext, callbackdef_vexa_result cb, void* cbContext2,
                              callbackdef_vexa_result cb2, bool* ok, int* result) {
  *ok = false;
  if (!m_pSharedWnds || !m_pSharedWnds->OnMainFrameFunc || !m_pSharedWnds->cbwnd) return false;
  int value = 0, okFlag = 0;
  const int r = m_pSharedWnds->OnMainFrameFunc(m_pSharedWnds->cbwnd, VEXA_NOTI_SERVICE, code, d1, d2, d3, t1, t2, t3,
                                               t4, &value, &okFlag, outText, pkt, data, n, cbContext, cb, cbContext2,
                                               cb2);
  if (outCode) *outCode = value;
  if (result) *result = r;
  *ok = okFlag == 1;
  return true;
}

bool CDbViewBase::CallNotify(int kind, int code, DWORD value, double a, double b, LPCTSTR text1, LPCTSTR text2,
                             void* data, TCHAR* outText, int e, int f, CWnd* window, callbackdef_vexa_result cb,
                             int id, bool* ok, int* result) {
  *ok = false;
  if (!m_pSharedWnds || !m_pSharedWnds->OnNotifyMsg || !m_pSharedWnds->notiwnd) return false;
  int outValue = 0, okFlag = 0;
  const int r = m_pSharedWnds->OnNotifyMsg(m_pSharedWnds->notiwnd, kind, code, value, a, b, text1, text2, data, 0,
                                           &outValue, &okFlag, outText, e, f, window, cb, id);
  if (result) *result = r;
  *ok = okFlag == 1;
  return true;
}

BOOL CDbViewBase::ShowNotiMsgToManager(LPCTSTR title, LPCTSTR text, long* code) {
  if (IsEmpty(text)) return FALSE;
  bool ok = false;
  CallService(VEXA_SVC_SHOW_NOTI_MSG, 0, 0, 0, title, text, nullptr, nullptr, code, nullptr, nullptr, nullptr, 0,
              nullptr, nullptr, nullptr, nullptr, &ok);
  return ok;
}

BOOL CDbViewBase::GetKeywordFromDbByLanguage(DWORD company, DWORD d2, LPCTSTR key, LPCTSTR english, LPCTSTR korean,
                                             int n, int language, TCHAR* out, long* code, void* extra) {
  if (!out) return FALSE;
  out[0] = 0;
  bool ok = false;
  CallService(VEXA_SVC_GET_KEYWORD, company, d2, static_cast<DWORD>(language), key, english, korean, extra, code, out,
              nullptr, nullptr, n, nullptr, nullptr, nullptr, nullptr, &ok);
  return ok;
}

BOOL CDbViewBase::GetKeywordFromDbByLanguage(LPCTSTR key, LPCTSTR english, LPCTSTR korean, int n, int language,
                                             TCHAR* out, long* code, void* extra) {
  const DWORD company = m_pLoginInfo ? m_pLoginInfo->com_idx : 0;
  return GetKeywordFromDbByLanguage(company, 0, key, english, korean, n, language < 1 ? m_nCurLanguage : language,
                                    out, code, extra);
}

BOOL CDbViewBase::GetKeywordFromDbByLanguage(LPCTSTR key, LPCTSTR english, LPCTSTR korean, int n, TCHAR* out,
                                             long* code, void* extra) {
  const DWORD company = m_pLoginInfo ? m_pLoginInfo->com_idx : 0;
  return GetKeywordFromDbByLanguage(company, 0, key, english, korean, n, -1, out, code, extra);
}

BOOL CDbViewBase::GetDataFromDbByLanguage(DWORD company, DWORD branch, LPCTSTR key, int value, int language,
                                          VexaResultPkt_s* pkt, long* code) {
  if (IsEmpty(key) || !pkt) return FALSE;
  const size_t n = tcsnlen(key, VEXA_RESULT_PKT_KEY_LEN - 1);
  std::memcpy(pkt->szKey, key, n * sizeof(TCHAR));
  pkt->szKey[n] = 0;
  pkt->nValue = value;
  bool ok = false;
  CallService(VEXA_SVC_GET_DATA, company, branch, static_cast<DWORD>(language), key, nullptr, nullptr, nullptr, code,
              nullptr, pkt, nullptr, 0, nullptr, nullptr, nullptr, nullptr, &ok);
  return ok;
}

BOOL CDbViewBase::GetDataFromDbByLanguage(LPCTSTR key, int value, int language, VexaResultPkt_s* pkt, long* code) {
  const DWORD company = m_pLoginInfo ? m_pLoginInfo->com_idx : 0;
  const DWORD user = m_pLoginInfo ? m_pLoginInfo->user_idx : 0;
  return GetDataFromDbByLanguage(company, user, key, value, language, pkt, code);
}

BOOL CDbViewBase::SaveReportColumnWidthToDb(DWORD company, DWORD branch, TCHAR* tableKey, int n, LPCTSTR widths,
                                            long* code) {
  if (IsEmpty(tableKey) || !widths) return FALSE;
  bool ok = false;
  CallService(VEXA_SVC_SAVE_COLUMN_WIDTH, company, branch, static_cast<DWORD>(n), tableKey, widths, nullptr, nullptr,
              code, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, &ok);
  return ok;
}

BOOL CDbViewBase::ShowUserProfile(DWORD company, DWORD branch, int user, long* code) {
  bool ok = false;
  CallService(VEXA_SVC_SHOW_USER_PROFILE, company, branch, static_cast<DWORD>(user), nullptr, nullptr, nullptr,
              nullptr, code, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, &ok);
  return ok;
}

BOOL CDbViewBase::DoEDMDocApprove(DWORD d1, DWORD d2, DWORD d3, void* data, long* code, void* context,
                                  callbackdef_vexa_result cb) {
  bool ok = false;
  CallService(VEXA_SVC_EDM_DOC_APPROVE, d1, d2, d3, nullptr, nullptr, nullptr, nullptr, code, nullptr, nullptr, data,
              0, nullptr, nullptr, context, cb, &ok);
  return ok;
}

BOOL CDbViewBase::ShowPasswordConfirmDlg(DWORD d1, DWORD d2, LPCTSTR text, long* code) {
  bool ok = false;
  CallService(VEXA_SVC_SHOW_PASSWORD_CONFIRM, d1, d2, 0, text, nullptr, nullptr, nullptr, code, nullptr, nullptr,
              nullptr, 0, nullptr, nullptr, nullptr, nullptr, &ok);
  return ok;
}

BOOL CDbViewBase::ShowPasswordChangeDlg(DWORD d1, DWORD d2, LPCTSTR text, TCHAR* out, long* code) {
  bool ok = false;
  CallService(VEXA_SVC_SHOW_PASSWORD_CHANGE, d1, d2, 0, text, nullptr, nullptr, nullptr, code, out, nullptr, nullptr,
              0, nullptr, nullptr, nullptr, nullptr, &ok);
  return ok;
}

BOOL CDbViewBase::SendSMS(DWORD company, DWORD branch, LPCTSTR t1, LPCTSTR t2, const char* message, long* code) {
  bool ok = false;
  // The message travels as 8-bit bytes in the third text argument.
  CallService(VEXA_SVC_SEND_SMS, company, branch, 0, t1, t2, reinterpret_cast<LPCTSTR>(message), nullptr, code,
              nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, &ok);
  return ok;
}

BOOL CDbViewBase::SendChatMsg(void* data, DWORD length, DWORD target, LPCTSTR t1, LPCTSTR t2, long* code) {
  bool ok = false;
  CallService(VEXA_SVC_SEND_CHAT_MSG, length, target, 0, t1, t2, nullptr, nullptr, code, nullptr, nullptr, data, 0,
              nullptr, nullptr, nullptr, nullptr, &ok);
  return ok;
}

BOOL CDbViewBase::RunMainFrameFunction(DWORD code, DWORD d1, DWORD d2, LPCTSTR t1, LPCTSTR t2, LPCTSTR t3,
                                       TCHAR* outText, void* data, int n, int d3, void* context,
                                       callbackdef_vexa_result cb) {
  bool ok = false;
  CallService(static_cast<int>(code), d1, d2, static_cast<DWORD>(d3), t1, t2, t3, nullptr, nullptr, outText, nullptr,
              data, n, context, cb, nullptr, nullptr, &ok);
  return ok;
}

BOOL CDbViewBase::RunWebOnMainFrame(DWORD d1, DWORD d2, LPCTSTR t1, LPCTSTR t2) {
  return RunMainFrameFunction(VEXA_SVC_RUN_WEB, d1, d2, t1, t2, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr);
}

BOOL CDbViewBase::RunAppOnMainFrame(DWORD d1, DWORD d2, LPCTSTR t1, LPCTSTR t2) {
  return RunMainFrameFunction(VEXA_SVC_RUN_APP, d1, d2, t1, t2, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr);
}

BOOL CDbViewBase::RunBackgoundAppOnMainFrame(DWORD d1, DWORD d2, LPCTSTR t1, LPCTSTR t2) {
  return RunMainFrameFunction(VEXA_SVC_RUN_BACKGROUND_APP, d1, d2, t1, t2, nullptr, nullptr, nullptr, 0, 0, nullptr,
                              nullptr);
}

void CDbViewBase::ShowWaitingWnd(LPCTSTR title, LPCTSTR text, int a, int b, BYTE flag, int c) {
  bool ok = false;
  CallService(flag ? VEXA_SVC_SHOW_WAITING_WND2 : VEXA_SVC_SHOW_WAITING_WND, static_cast<DWORD>(c),
              static_cast<DWORD>(a), static_cast<DWORD>(b), title, text, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr, 0, nullptr, nullptr, nullptr, nullptr, &ok);
}

void CDbViewBase::HideWaitingWnd() {
  bool ok = false;
  CallService(VEXA_SVC_HIDE_WAITING_WND, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
              nullptr, 0, nullptr, nullptr, nullptr, nullptr, &ok);
}

int CDbViewBase::SelectUserOrDataFromManagerWnd(int d2, LPCTSTR t1, LPCTSTR t2, DWORD d1, void* t3, int d3,
                                                void* data, void* context, callbackdef_vexa_result cb) {
  bool ok = false;
  int result = 0;
  CallService(VEXA_SVC_SELECT_USER_OR_DATA, d1, static_cast<DWORD>(d2), static_cast<DWORD>(d3), t1, t2,
              static_cast<LPCTSTR>(t3), nullptr, nullptr, nullptr, nullptr, data, 0, nullptr, nullptr, context, cb,
              &ok, &result);
  return result;
}

BOOL CDbViewBase::SendFullScreenNotificationToMainFrame(void* data, DWORD length) {
  bool ok = false;
  CallNotify(VEXA_NOTI_MAIN_FRAME, VEXA_MF_FULL_SCREEN, length, 0, 0, nullptr, nullptr, data, nullptr, 0, 0, nullptr,
             nullptr, 0, &ok);
  return ok;
}

BOOL CDbViewBase::GetAppVars(void* data, DWORD length, TCHAR* out) {
  bool ok = false;
  CallNotify(VEXA_NOTI_MAIN_FRAME, VEXA_MF_GET_APP_VARS, length, 0, 0, nullptr, nullptr, data, out, 0, 0, nullptr,
             nullptr, 0, &ok);
  return ok;
}

BOOL CDbViewBase::ShowSecretDataEditWnd(void* data, LPCTSTR title, int a, int b) {
  bool ok = false;
  CallNotify(VEXA_NOTI_MAIN_FRAME, VEXA_MF_SECRET_DATA_EDIT, static_cast<DWORD>(a), b, 0, nullptr, title, data,
             nullptr, 0, 0, nullptr, nullptr, 0, &ok);
  return ok;
}

BOOL CDbViewBase::SendLockJobToMainFrame(void* data, DWORD length) {
  bool ok = false;
  CallNotify(VEXA_NOTI_MAIN_FRAME, VEXA_MF_LOCK_JOB, length, 0, 0, nullptr, nullptr, data, nullptr, 0, 0, nullptr,
             nullptr, 0, &ok);
  return ok;
}

BOOL CDbViewBase::ShowConfigDlgOfMain(void* data, DWORD length, CWnd* parent, int page) {
  bool ok = false;
  CallNotify(VEXA_NOTI_MAIN_FRAME, VEXA_MF_LOCK_JOB, length, page, 0, nullptr, nullptr, data, nullptr, 0, 0, parent,
             nullptr, 0, &ok);
  return ok;
}

HWND CDbViewBase::SendNotifyMsgToMainFrame(BYTE code, DWORD value, double a, double b, LPCTSTR title, LPCTSTR text,
                                           void* data, int e, int f, CWnd* window, callbackdef_vexa_result cb,
                                           int id) {
  bool ok = false;
  int result = 0;
  if (!CallNotify(VEXA_NOTI_MAIN_FRAME, code, value, a, b, title, text, data, nullptr, e, f, window, cb, id, &ok,
                  &result))
    return nullptr;
  return HandleFromResult(result);
}

HWND CDbViewBase::SendLogMsgToMainFrame(DWORD value, LPCTSTR text1, LPCTSTR text2, double a, CWnd* window,
                                        callbackdef_vexa_result cb, int id) {
  bool ok = false;
  int result = 0;
  if (!CallNotify(VEXA_NOTI_MAIN_FRAME, VEXA_MF_LOG_MSG, value, a, 0, text1, text2, nullptr, nullptr, 0, 0, window, cb,
                  id, &ok, &result))
    return nullptr;
  return HandleFromResult(result);
}

// ---- settings-database look-ups -----------------------------------------------------------------------

namespace {

// Column suffixes by language: the chosen one and its fallback.
void LanguageColumns(int language, const char** first, const char** fallback) {
  switch (language) {
    case VEXA_LANG_KOREAN: *first = "kor"; *fallback = "eng"; break;
    case VEXA_LANG_CHINESE: *first = "chn"; *fallback = "eng"; break;
    case VEXA_LANG_JAPANESE: *first = "jpn"; *fallback = "eng"; break;
    case VEXA_LANG_VIETNAMESE: *first = "vtn"; *fallback = "eng"; break;
    case VEXA_LANG_THAI: *first = "tai"; *fallback = "eng"; break;
    default: *first = "eng"; *fallback = "kor"; break;
  }
}

// Runs a two-column select of one row and gives the first non-empty column as
// a new ANSI text; "(null)" counts as no text.
template <class Bind>
BOOL LookUpText(sqlite3* db, const std::string& sql, Bind bind, char** out) {
  if (!db || !out) return FALSE;
  *out = nullptr;
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return FALSE;
  bind(stmt);
  BOOL found = FALSE;
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    const char* text = nullptr;
    for (int col = 0; col < 2 && !text; ++col) {
      const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
      if (t && t[0]) text = t;
    }
    if (text && std::strcmp(text, "(null)") != 0) {
      *out = StrUTF8toANSI(text, -1, FALSE, nullptr);
      found = *out ? TRUE : FALSE;
    }
  }
  sqlite3_finalize(stmt);
  return found;
}

// Item `line` (0-based) of an 8-bit text: items split at `sep`, lines at LF;
// items are counted over the lines in order.
void TextItemByNumber(const char* text, int line, char sep, char* out) {
  out[0] = 0;
  if (!text || line < 0) return;
  int index = 0;
  const char* start = text;
  for (const char* p = text;; ++p) {
    if (*p == sep || *p == '\n' || *p == 0) {
      if (index == line) {
        size_t n = static_cast<size_t>(p - start);
        if (n && start[n - 1] == '\r') --n;
        std::memcpy(out, start, n);
        out[n] = 0;
        return;
      }
      if (*p == 0) return;
      ++index;
      start = p + 1;
    }
  }
}

}  // namespace

BOOL CDbViewBase::LoadColumnTitlesByModuleId(int, int menuIdx, char** out, int language) {
  const char *first, *fallback;
  LanguageColumns(language < 1 ? m_nCurLanguage : language, &first, &fallback);
  const std::string sql = std::string("SELECT child_titles_") + first + ", child_titles_" + fallback +
                          " FROM APP_MENU_INFO WHERE menu_idx = ?1 LIMIT 1";
  return LookUpText(m_pDb, sql, [&](sqlite3_stmt* s) { sqlite3_bind_int(s, 1, menuIdx); }, out);
}

BOOL CDbViewBase::LoadStringByLangId(const char* code, char** out, int language) {
  if (!code) return FALSE;
  const char *first, *fallback;
  LanguageColumns(language < 1 ? m_nCurLanguage : language, &first, &fallback);
  const std::string sql =
      std::string("SELECT title_") + first + ", title_" + fallback + " FROM WORD_CODE WHERE code = ?1 LIMIT 1";
  return LookUpText(m_pDb, sql, [&](sqlite3_stmt* s) { sqlite3_bind_text(s, 1, code, -1, SQLITE_TRANSIENT); }, out);
}

int CDbViewBase::GetVexaChildTitlesAll(int, int menuIdx, char* menuCode, int* childColCnt, char* childCols,
                                       char* colTypes, char* colFields, char* titleKor, char* kor, char* eng,
                                       char* jpn, char* chn, char* vtn, char* tai) {
  if (!m_pDb) return 0;
  const bool byCode = menuCode && menuCode[0];
  const std::string sql = std::string(
                              "SELECT menu_idx, child_col_cnt, menu_code, child_cols, col_types, col_fields, "
                              "title_kor, child_titles_kor2, child_titles_kor, child_titles_eng2, child_titles_eng, "
                              "child_titles_jpn2, child_titles_jpn, child_titles_chn2, child_titles_chn, "
                              "child_titles_vtn2, child_titles_vtn, child_titles_tai2, child_titles_tai "
                              "FROM APP_MENU_VIEW WHERE ") +
                          (byCode ? "menu_code = ?1" : "menu_idx = ?1") + " ORDER BY is_valid DESC LIMIT 1";
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(m_pDb, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return 0;
  if (byCode)
    sqlite3_bind_text(stmt, 1, menuCode, -1, SQLITE_TRANSIENT);
  else
    sqlite3_bind_int(stmt, 1, menuIdx);
  int result = 0;
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    auto text = [&](int col) { return reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)); };
    auto convert = [&](char* target, int col) {
      if (!target) return;
      target[0] = 0;
      if (const char* t = text(col)) StrUTF8toANSI2(t, target, FALSE, nullptr, ';');
    };
    // A language's titles: the column with the suffix 2 (a sub-menu's own) when it holds a text, else the
    // plain one.
    auto titles = [&](char* target, int col2) {
      if (!target) return;
      const char* second = text(col2);
      convert(target, second && *second ? col2 : col2 + 1);
    };
    result = sqlite3_column_int(stmt, 0);
    if (childColCnt) *childColCnt = sqlite3_column_int(stmt, 1);
    if (menuCode && !menuCode[0] && text(2)) std::strcpy(menuCode, text(2));
    if (childCols) {
      childCols[0] = 0;
      if (text(3)) std::strcpy(childCols, text(3));
    }
    convert(colTypes, 4);
    convert(colFields, 5);
    convert(titleKor, 6);
    titles(kor, 7);
    titles(eng, 9);
    titles(jpn, 11);
    titles(chn, 13);
    titles(vtn, 15);
    titles(tai, 17);
  }
  sqlite3_finalize(stmt);
  return result;
}

int CDbViewBase::GetVexaChildTitleByLang(int unused, int menuIdx, char* menuCode, int* childColCnt, char* childCols,
                                         char* colTypes, char* colFields, char* titleKor, char* out, int language,
                                         int line) {
  std::string titles(5000, '\0');
  char* t = titles.data();
  char* kor = language == VEXA_LANG_KOREAN ? t : nullptr;
  char* chn = language == VEXA_LANG_CHINESE ? t : nullptr;
  char* jpn = language == VEXA_LANG_JAPANESE ? t : nullptr;
  char* vtn = language == VEXA_LANG_VIETNAMESE ? t : nullptr;
  char* tai = language == VEXA_LANG_THAI ? t : nullptr;
  char* eng = (kor || chn || jpn || vtn || tai) ? nullptr : t;
  const int result = GetVexaChildTitlesAll(unused, menuIdx, menuCode, childColCnt, childCols, colTypes, colFields,
                                           titleKor, kor, eng, jpn, chn, vtn, tai);
  if (out) TextItemByNumber(t, line, ';', out);
  return result;
}

int CDbViewBase::CheckModifiedOfReport(CMyReportCtrl* report, int column, int* withValue, int* modifiedWithValue,
                                       int* modifiedWithoutValue) {
  return GfxCheckModifiedOfReport(report, column, withValue, modifiedWithValue, modifiedWithoutValue);
}

void CDbViewBase::UpdateFilterDateValues() {
  SYSTEMTIME st{};
  m_pFilterStart = nullptr;
  if (m_dtFilterStart.m_hWnd && m_dtFilterStart.GetTime(&st) == GDT_VALID) {
    m_stFilterStart = st;
    m_stFilterStart.wHour = m_stFilterStart.wMinute = m_stFilterStart.wSecond = m_stFilterStart.wMilliseconds = 0;
    m_pFilterStart = &m_stFilterStart;
  }
  m_pFilterEnd = nullptr;
  if (m_dtFilterEnd.m_hWnd && m_dtFilterEnd.GetTime(&st) == GDT_VALID) {
    m_stFilterEnd = st;
    m_stFilterEnd.wHour = 23;
    m_stFilterEnd.wMinute = 59;
    m_stFilterEnd.wSecond = 59;
    m_stFilterEnd.wMilliseconds = 999;
    m_pFilterEnd = &m_stFilterEnd;
  }
}
