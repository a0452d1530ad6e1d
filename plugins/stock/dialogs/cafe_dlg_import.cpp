// The member import from workbooks and the group's web pages.
#include "cafe_dlg.h"

void CCafeDlg::ShowGroupMenu() {}
BOOL CCafeDlg::OnGroupCommand(UINT) { return FALSE; }
void CCafeDlg::OpenAddGroupPage(int) {}
void CCafeDlg::OpenGroupStocksPage(int) {}
void CCafeDlg::OpenJoinGroupPage(int) {}
int CCafeDlg::ImportMembersFromFiles(LPCTSTR, int, int) { return 0; }
int CCafeDlg::UploadMembersFromWorkbooks(std::vector<TCHAR*>*, int, int) { return 0; }
