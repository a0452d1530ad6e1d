// Client and document rows of the list replies (business_money_rows.h).
#include "business_money_rows.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "business_call.h"
#include "business_records.h"
#include "my_report_ctrl.h"

namespace kv_business {

namespace {

uint64_t AttrUInt64(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  if (!v) return 0;
  unsigned long long value = 0;
  return std::sscanf(v, "%llu", &value) == 1 ? value : 0;
}

}  // namespace

CClientsRptCtlRecord* NewClientRow(const TiXmlElement* it) {
  const SYSTEMTIME reg = AttrDate(it, "reg_date");
  return new CClientsRptCtlRecord(
      AttrInt(it, "idx"), AttrInt(it, "co"), AttrInt(it, "br"), AttrInt(it, "prj"), AttrInt(it, "valid"),
      AttrULong(it, "client_type"), AttrText(it, "title").c_str(), AttrText(it, "biz_num").c_str(),
      AttrText(it, "ceo").c_str(), AttrText(it, "tel").c_str(), AttrText(it, "inline_tel").c_str(),
      AttrInt(it, "bank_idx"), AttrText(it, "bank_name").c_str(), AttrText(it, "bank_acc_num").c_str(),
      AttrText(it, "bank_owner").c_str(), AttrText(it, "address").c_str(), AttrText(it, "description").c_str(),
      AttrULong(it, "country_code"), AttrInt(it, "favor"), &reg, 0);
}

CDocsRptCtlRecord* NewDocRow(const TiXmlElement* it) {
  const SYSTEMTIME reg = AttrDate(it, "reg_date");
  const SYSTEMTIME start = AttrDate(it, "start_date");
  const SYSTEMTIME end = AttrDate(it, "end_date");
  TCHAR* contents = ElementHeapText(it);
  auto* row = new CDocsRptCtlRecord(
      AttrInt(it, "idx"), AttrInt(it, "co"), AttrText(it, "code").c_str(), AttrULong(it, "doc_cate"),
      AttrULong(it, "doc_type"), AttrText(it, "title").c_str(), AttrInt(it, "reporter_idx"),
      AttrText(it, "reporter").c_str(), &reg, &start, &end, AttrUInt64(it, "cost_total"),
      AttrULong(it, "report_state"), AttrULong(it, "approve_state"), AttrULong(it, "review_state"),
      AttrInt(it, "approval_line_idx"), AttrText(it, "approval_line").c_str(), AttrInt(it, "finished"),
      AttrText(it, "next_approver").c_str(), AttrInt(it, "approve_cnt"), AttrULong(it, "agree_state"),
      AttrText(it, "last_approver").c_str(), AttrText(it, "attachment").c_str(), AttrText(it, "doc_print").c_str(),
      contents ? contents : u"", AttrULong(it, "on_receipt"), 0);
  std::free(contents);
  return row;
}

void AddListRow(CMyReportCtrl* report, CXTPReportRecord* parent, CXTPReportRecord* row) {
  if (parent)
    parent->GetChilds()->Add(row);
  else
    report->AddRecord(row);
}

int AddClientRows(CMyReportCtrl* report, CXTPReportRecord* parent, const std::vector<const TiXmlElement*>& items) {
  int added = 0;
  for (const TiXmlElement* it : items) {
    AddListRow(report, parent, NewClientRow(it));
    ++added;
  }
  return added;
}

}  // namespace kv_business
