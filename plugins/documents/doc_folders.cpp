// The fixed document folders of the approval view.
#include "doc_folders.h"

#include "business_records.h"
#include "my_report_ctrl.h"

namespace hestral {

const DocFolderDef kDocFolders[kDocFolderCount] = {
    {true, u"sent.docs", u"Sent Docs", u"상신 문서함", 2, 2},
    {false, u"sent.docs", u"Sent Docs", u"상신 문서함", 2, 2},
    {false, u"reviewing.docs", u"Reviewing Docs", u"리뷰 요청된 문서", 2, 8},
    {false, u"temporary.saved", u"Temporary Saved", u"임시 보관함", 2, 1},
    {true, u"docs.to.me", u"Docs to Me", u"내가 결제할 문서", 4, 2},
    {false, u"approving.docs", u"Approving Docs", u"미결함(결제할 문서)", 4, 2},
    {false, u"next.approving.docs", u"Next Approving Docs", u"예결함(다음 결제 문서", 8, 2},
    {false, u"already.approved", u"Already Approved", u"후결함(이미 결제된 문서)", 16, 2},
    {true, u"approved.docs.by.me", u"Approved Docs by Me", u"내가 결제한 문서들", 4, 128},
    {false, u"approved.docs", u"Approved Docs", u"기결함(결제 완료 문서)", 4, 128},
    {false, u"reviewing.docs", u"Reviewing Docs", u"정보보강/리뷰요청 문서", 4, 8},
    {false, u"rejected.docs", u"Rejected Docs", u"반려한 문서", 8, 4},
    {true, u"cc.docs.to.me", u"CC Docs to Me", u"수신 참조함", 128, 2},
};

int FillDocFolders(CMyReportCtrl*, uint32_t, const DocKeywordFn&) { return 0; }
bool IsFixedDocFolder(const CXTPReportRecord*) { return false; }
std::vector<CCategoryRptCtlRecord*> FolderRowsToSend(CMyReportCtrl*, bool) { return {}; }
bool FolderFilterOf(CXTPReportRecord*, int*, int*) { return false; }

}  // namespace hestral
