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

namespace {

// The row class of the fixed folders: a category row that marks itself, so
// that an upload or a delete can tell it from a row the user added.
class CDocFolderRecord : public CCategoryRptCtlRecord {
 public:
  using CCategoryRptCtlRecord::CCategoryRptCtlRecord;
};

void CollectRows(CXTPReportRecords* records, bool modifiedOnly, std::vector<CCategoryRptCtlRecord*>* out) {
  if (!records) return;
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* record = records->GetAt(i);
    if (!record) continue;
    auto* row = dynamic_cast<CCategoryRptCtlRecord*>(record);
    if (row && !IsFixedDocFolder(row) && (!modifiedOnly || row->IsModified())) out->push_back(row);
    if (record->HasChildren()) CollectRows(record->GetChilds(), modifiedOnly, out);
  }
}

}  // namespace

int FillDocFolders(CMyReportCtrl* report, uint32_t company, const DocKeywordFn& text) {
  if (!report) return 0;
  report->ResetContent(FALSE);
  if (CXTPReportColumn* tree = report->GetColumns()->Find(kFolderColTitle)) tree->SetTreeColumn(TRUE);
  CXTPReportRecord* parent = nullptr;
  int made = 0;
  for (int i = 0; i < kDocFolderCount; ++i) {
    const DocFolderDef& def = kDocFolders[i];
    const std::u16string title = text ? text(def.key, def.english, def.korean) : std::u16string(def.english);
    auto* row = new CDocFolderRecord(made + 1, static_cast<int>(company), title.c_str(), def.type, def.flag, 0, 0);
    ++made;
    if (def.top) {
      // The group above is complete: show it before the next one starts.
      if (parent) report->Populate();
      report->AddRecordEx(row, nullptr);
      parent = row;
    } else {
      report->AddRecordEx(row, parent);
    }
  }
  report->Populate();
  return made;
}

bool IsFixedDocFolder(const CXTPReportRecord* record) {
  return record && dynamic_cast<const CDocFolderRecord*>(record) != nullptr;
}

std::vector<CCategoryRptCtlRecord*> FolderRowsToSend(CMyReportCtrl* report, bool modifiedOnly) {
  std::vector<CCategoryRptCtlRecord*> rows;
  if (report) CollectRows(report->GetRecords(), modifiedOnly, &rows);
  return rows;
}

bool FolderFilterOf(CXTPReportRecord* record, int* type, int* flag) {
  auto* row = dynamic_cast<CCategoryRptCtlRecord*>(record);
  if (!row) return false;
  if (type) *type = row->GetTypeIdx();
  if (flag) *flag = row->GetFlag();
  return true;
}

}  // namespace hestral
