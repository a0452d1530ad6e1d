// The lottery settings dialog.
#include "config_dlg.h"

namespace murvane {

const ConfigKindEntry kConfigKinds[6] = {
    {1, u"1.KR-로또(6/45)"},      {4, u"4.VN-Xổ số Mega 6/45 Vietnam"}, {5, u"5.US-PowerBall"},
    {6, u"6.워싱턴-PowerBall"}, {7, u"7.US-메가 밀리언"},             {8, u"8.워싱턴-메가 밀리언"},
};
const char16_t kLayoutListColumns[] =
    u":?;No:#20;형태:?58;구분:#80;원형:25;X:45;Y:45;폭(Width):60;높이(Height):60;보정(Offset)-X;보정(Offset)-Y;비고:200";

CConfigDlg::CConfigDlg() {}
CConfigDlg::~CConfigDlg() {}
BOOL CConfigDlg::Create(CWnd*) { return FALSE; }
BOOL CConfigDlg::OnInitDialog() { return TRUE; }
void CConfigDlg::DoDataExchange(CDataExchange*) {}
BOOL CConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam) { return CDialog::OnCommand(wParam, lParam); }
BOOL CConfigDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CDialog::OnNotify(wParam, lParam, result);
}
void CConfigDlg::OnCancel() {}
void CConfigDlg::FillLayoutList() {}
void CConfigDlg::LoadKindPicture() {}
BOOL CConfigDlg::SelectKindByValue(int) { return FALSE; }
void CConfigDlg::OnLayoutCellEdited(int, int, double) {}
void CConfigDlg::DrawTestPage(CDC*, int, int) {}
void CConfigDlg::OnRefreshList() {}
void CConfigDlg::OnKindChanged() {}
void CConfigDlg::OnSaveLayout() {}
void CConfigDlg::OnResetOptions() {}
void CConfigDlg::OnOrientation(int) {}
void CConfigDlg::OnChooseFont() {}
void CConfigDlg::OnTestPrint() {}
void CConfigDlg::OnLogin() {}
void CConfigDlg::OnPaint() { CDialog::OnPaint(); }
void CConfigDlg::UpdateOrientationControls() {}
bool ScaleToPrinterDpi(HDC, SIZE*) { return false; }

}  // namespace murvane
