// The document writing dialog: the approver and referer rows, the approval
// route (its default from the server, its compact texts both ways) and the
// leave days of a vacation document.
#include "doc_input_dlg.h"
#include "doc_input_records.h"

#include "../report/record_cells_local.h"

namespace {

constexpr LPCTSTR kDateFormat = u"%Y-%m-%d";

CXTPReportRecordItem* DateCell(const SYSTEMTIME* date) { return new CMyReportRecordItemDate(date, kDateFormat); }

CXTPReportRecordItem* Option(int value) { return new CMyRecItemOptions(static_cast<DWORD>(value)); }

// Columns 1-7, shared by both rows.
void AddPersonCells(CMyReportRecordBase* row, int userIdx, int companyIdx, int seq, int on, LPCTSTR userName,
                    int officePos, int approveType) {
  row->AddItem(report::NewTextCell(u""));
  row->AddItem(report::NewIndexCell(userIdx));
  row->AddItem(report::NewIndexCell(companyIdx));
  row->AddItem(report::NewIndexCell(seq));
  row->AddItem(new CMyReportRecordItemCheck(on ? 1 : 0));
  row->AddItem(report::NewTextCell(userName));
  row->AddItem(Option(officePos));
  row->AddItem(Option(approveType));
}

// The route letter of an approval type.
TCHAR RouteTypeLetter(int type) {
  switch (type) {
    case 1:
      return u'a';
    case 2:
      return u'g';
    default:
      return u'x';
  }
}

}  // namespace

// ---- rows -----------------------------------------------------------------------------

CApproverRptCtlRecord::CApproverRptCtlRecord(int userIdx, int companyIdx, int seq, int on, LPCTSTR userName,
                                             int officePos, int approveType, int approveState, LPCTSTR comment,
                                             const SYSTEMTIME* approveDate, const SYSTEMTIME* agreeDate,
                                             BOOL modified) {
  AddPersonCells(this, userIdx, companyIdx, seq, on, userName, officePos, approveType);
  AddItem(Option(approveState));
  AddItem(report::NewTextCell(comment));
  AddItem(DateCell(approveDate));
  AddItem(DateCell(agreeDate));
  if (modified) SetModified(1, 0, -1);
}

CApproverRptCtlRecord::~CApproverRptCtlRecord() = default;

int CApproverRptCtlRecord::GetIntValue(int column) { return report::TruncToInt(GetNumberValue(column)); }

CRefererRptCtlRecord::CRefererRptCtlRecord(int userIdx, int companyIdx, int seq, int on, LPCTSTR userName,
                                           int officePos, int approveType, LPCTSTR approveState, LPCTSTR comment,
                                           const SYSTEMTIME* agreeDate, BOOL modified) {
  AddPersonCells(this, userIdx, companyIdx, seq, on, userName, officePos, approveType);
  AddItem(report::NewTextCell(approveState));
  AddItem(report::NewTextCell(comment));
  AddItem(DateCell(agreeDate));
  if (modified) SetModified(1, 0, -1);
}

CRefererRptCtlRecord::~CRefererRptCtlRecord() = default;

int CRefererRptCtlRecord::GetIntValue(int column) { return report::TruncToInt(GetNumberValue(column)); }

// ---- route texts ----------------------------------------------------------------------

int CDocInputDlg::GetApproveRouteString(CXTPReportControl* report, int* userIdx, CString* userName, CString* ids,
                                        CString* names, CString* types) {
  if (ids) ids->Empty();
  if (names) names->Empty();
  if (types) types->Empty();
  if (!report) return 0;
  int count = 0;
  CXTPReportRows* rows = report->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    auto* rec = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
    if (!rec) continue;
    const int idx = report::TruncToInt(rec->GetNumberValue(1));
    const CString name = rec->GetTextValue(5);
    if (idx == 0 && name.IsEmpty()) continue;
    if (ids) ids->AppendFormat(count == 0 ? u".%d." : u"%d.", idx);
    if (names) {
      if (count > 0) names->AppendChar(u';');
      names->Append(name);
    }
    if (types) types->AppendChar(RouteTypeLetter(static_cast<int>(rec->GetOptionsValue(7))));
    if (count == 0) {
      if (userIdx) *userIdx = idx;
      if (userName) *userName = name;
    }
    ++count;
  }
  return count;
}
