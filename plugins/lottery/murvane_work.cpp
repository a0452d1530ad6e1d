// The generator view's server jobs and its refresh thread.
#include "murvane_dlg.h"

namespace murvane {

void CMurvaneDlg::OnTimer(UINT_PTR id) { CDbBaseFormView::OnTimer(id); }
void CMurvaneDlg::OnSaveNewGames() {}
void CMurvaneDlg::OnGenerateGames() {}
void CMurvaneDlg::OnUploadWinNumsFromExcel() {}
void CMurvaneDlg::OnRefreshLogList() {}
void CMurvaneDlg::OnUploadWinNums() {}
void CMurvaneDlg::OnOnlyMine() {}
void CMurvaneDlg::OnBetRowButton(NMHDR*, LRESULT*) {}
int CMurvaneDlg::StartWorkThread(int, int, int, int, BOOL) { return 0; }
void CMurvaneDlg::EndWorkThread(BOOL) {}
void CMurvaneDlg::AbortWorkThread() {}
unsigned CMurvaneDlg::WorkThreadProc(void*) { return 0; }
int CMurvaneDlg::FetchDrawsFromServer(int, BOOL) { return 0; }
int CMurvaneDlg::FetchBetLogList(int, int, int) { return 0; }

}  // namespace murvane
