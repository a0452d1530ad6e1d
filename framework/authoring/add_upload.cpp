// The registration dialog's distribution package upload.
#include "plugin_add_dlg.h"

void CPlugInAddDlg::OnBnClickedFtpFileUpload() {}
void CPlugInAddDlg::OnBnClickedFtpFileUploadAll() {}
void CPlugInAddDlg::OnBnClickedRequestSrcBuild() {}
int CPlugInAddDlg::CheckFtpFileUploadCnt(char*, const SYSTEMTIME*, TCHAR*, int*, TCHAR*) { return 0; }
int CPlugInAddDlg::RequestServerSrcBuild() { return 0; }
void CPlugInAddDlg::RefreshUploadProgressStatus(double) {}
void CPlugInAddDlg::SetFtpFileUploadThreadEnded() {}
