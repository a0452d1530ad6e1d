// The editor dialog's frame (frame commit: bodies follow).
#include "png9_editor_dlg.h"

#include "my_report_ctrl.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/ctrls.h"
#include "ruler_wnd.h"

int CPng9EditorDlg::s_nResultCode = 0;
CPng9EditorDlg::log_text2_fn CPng9EditorDlg::s_pLogMsgCallback = nullptr;
CWnd* CPng9EditorDlg::s_pLogMsgCallbackWnd = nullptr;

CPng9EditorDlg::CPng9EditorDlg(CWnd* parent, login_info_s* login, app_run_setting_s* runSettings,
                               SharedWnds_s* shared)
    : CDialog(IDD_PNG9_EDITOR_DLG, parent), m_pLoginInfo(login), m_pRunSetting(runSettings), m_pSharedWnds(shared) {
  InitializeCriticalSection(&m_csLog);
}
CPng9EditorDlg::~CPng9EditorDlg() { DeleteCriticalSection(&m_csLog); }
BOOL CPng9EditorDlg::Create(CWnd* parent) { return CDialog::Create(IDD_PNG9_EDITOR_DLG, parent); }
BOOL CPng9EditorDlg::DestroyWindow() { return CDialog::DestroyWindow(); }
BOOL CPng9EditorDlg::PreCreateWindow(CREATESTRUCT& cs) { return CDialog::PreCreateWindow(cs); }
BOOL CPng9EditorDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CDialog::OnNotify(wParam, lParam, result);
}
void CPng9EditorDlg::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }
BOOL CPng9EditorDlg::PreTranslateMessage(MSG* msg) { return CDialog::PreTranslateMessage(msg); }
BOOL CPng9EditorDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
BOOL CPng9EditorDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CDialog::OnCommand(wParam, lParam); }
LRESULT CPng9EditorDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDialog::WindowProc(message, wParam, lParam);
}
int CPng9EditorDlg::OnCreate(LPCREATESTRUCT cs) { return CDialog::OnCreate(cs); }
void CPng9EditorDlg::OnSize(UINT type, int cx, int cy) { CDialog::OnSize(type, cx, cy); }
void CPng9EditorDlg::OnPaint() { CDialog::OnPaint(); }
BOOL CPng9EditorDlg::OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) {
  return CDialog::OnSetCursor(wnd, hitTest, message);
}
HBRUSH CPng9EditorDlg::OnCtlColor(HDC dc, CWnd* wnd, UINT ctlColor) { return CDialog::OnCtlColor(dc, wnd, ctlColor); }
void CPng9EditorDlg::OnDropFiles(HDROP drop) { CDialog::OnDropFiles(drop); }
void CPng9EditorDlg::OnClose() { CDialog::OnClose(); }
void CPng9EditorDlg::OnTimer(UINT_PTR id) { CDialog::OnTimer(id); }
void CPng9EditorDlg::OnKeyDown(UINT key, UINT repeat, UINT flags) { CDialog::OnKeyDown(key, repeat, flags); }
void CPng9EditorDlg::OnLButtonDown(UINT flags, CPoint point) { CDialog::OnLButtonDown(flags, point); }
void CPng9EditorDlg::OnLButtonUp(UINT flags, CPoint point) { CDialog::OnLButtonUp(flags, point); }
void CPng9EditorDlg::OnMouseMove(UINT flags, CPoint point) { CDialog::OnMouseMove(flags, point); }
CPng9EditorDlg::PartHooks& CPng9EditorDlg::Hooks() {
  static PartHooks hooks;
  return hooks;
}
CPng9EditorDlg::CommandRoute::CommandRoute(UINT, command_handler_t, UINT) {}
CPng9EditorDlg::CommandRoute::CommandRoute(UINT, UINT, range_handler_t, UINT) {}
CPng9EditorDlg::UpdateRoute::UpdateRoute(UINT, update_handler_t) {}
CPng9EditorDlg::UpdateRoute::UpdateRoute(UINT, UINT, update_handler_t) {}
CPng9EditorDlg::NotifyRoute::NotifyRoute(UINT, UINT, int, notify_handler_t) {}
