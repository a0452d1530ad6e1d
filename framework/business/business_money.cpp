// Money-log categories, the client list and the document list of the web API,
// and the save of changed client rows (business_money.h).
#include "business_money.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "business_call.h"
#include "business_money_rows.h"
#include "business_records.h"
#include "business_results.h"
#include "http_client.h"
#include "my_report_ctrl.h"

namespace {

using namespace kv_business;

constexpr int kMoneyLogTimeoutMs = 10000;
constexpr int kClientListTimeoutMs = 3000;
constexpr int kDocListTimeoutMs = 8000;
// Users at or below this level do not save client rows.
constexpr int kClientSaveMinLevel = 3;

// A number cell sent as an integer: truncated, held to the int range (NaN: 0).
int WholeNumber(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return 2147483647;
  if (value <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(value);
}

void SetCount(int* place, int value) {
  if (place) *place = value;
}

TCHAR* HeapCopy(const std::u16string& text) {
  auto* copy = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (copy) std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
  return copy;
}

// The login fields with country and corporation, then the fetch condition
// the client and document lists share.
void FillListCondition(MimeRequest& mime, const login_info_s* login, int category, int grade, int type, int group,
                       int item, int count, int page, const TCHAR* find, const SYSTEMTIME* start,
                       const SYSTEMTIME* end) {
  mime.Login(login, LoginFields{login->ctr_idx, login->corp_type, 0});
  GfxHttpFillFetchConditionMimePtr(mime.mime(), nullptr, category, grade, type, group, item, count, page, 0, 0, find,
                                   start, end, 0, 0, 0, 0, 0, "xml", "xml");
}

void FillListTail(MimeRequest& mime, const app_run_setting_s* settings, int category, int listAll, int baseYear,
                  int baseMonth) {
  mime.Rsp(settings, "xml");
  mime.Int("ct0", category);
  mime.Int("tp0", 0);
  mime.Int("all", listAll);
  mime.Int("year", baseYear);
  mime.Int("month", baseMonth);
}

TCHAR* DetailText(const TiXmlElement* item, const char* name) { return AttrHeapText(item, name); }

void ReadDetail(const TiXmlElement* item, DocsRptCtlRecordData_s* d) {
  d->code = DetailText(item, "code");
  d->title = DetailText(item, "title");
  d->reporter = DetailText(item, "reporter");
  d->approval_line = DetailText(item, "approval_line");
  d->next_approver = DetailText(item, "next_approver");
  d->last_approver = DetailText(item, "last_approver");
  d->attachment = DetailText(item, "attachment");
  d->doc_print = DetailText(item, "doc_print");
  d->contents = ElementHeapText(item);
}

// A list reply worth reading: the post went out and came back 200 with a body.
bool ListAnswered(const PostedReply& posted) {
  return posted.result == 1 && posted.HasBody() && posted.status == 200;
}

// The expanded parent row the list rows go under, when `flags` ask for one.
template <typename Row>
Row* AddParentRow(CMyReportCtrl* report, DWORD flags) {
  if (!(flags & ERP_LIST_FLAG_PARENT_ROW)) return nullptr;
  auto* parent = new Row();
  report->AddRecord(parent);
  parent->SetExpanded(TRUE);
  return parent;
}

// The empty row after the list when asked for (returned), then the report shown.
template <typename Row>
Row* EndList(CMyReportCtrl* report, CXTPReportRecord* parent, BOOL trailingRow) {
  Row* trailing = nullptr;
  if (trailingRow) {
    trailing = new Row();
    AddListRow(report, parent, trailing);
  }
  report->Populate();
  return trailing;
}

}  // namespace

void GfxFreeDocsRptCtlRecordData(DocsRptCtlRecordData_s* d) {
  if (!d) return;
  for (TCHAR** t : {&d->code, &d->title, &d->reporter, &d->approval_line, &d->next_approver, &d->last_approver,
                    &d->attachment, &d->doc_print, &d->contents}) {
    std::free(*t);
    *t = nullptr;
  }
}

int ErpFetchMoneyLogs(void* curl, const char* url, int /*reserved*/, const app_run_setting_s* settings,
                      const login_info_s* login, group_info_map_t* categories, int* status, const TCHAR* find,
                      int page, int count) {
  SetCount(status, -1);
  if (!curl || !login || !settings || !url || !*url) return 0;
  try {
    PostedReply posted;
    {
      MimeRequest mime(static_cast<CURL*>(curl));
      if (!mime.valid()) return 0;
      mime.Begin(login, settings, "xml");
      mime.Int("page", page);
      mime.Int("cnt", count);
      mime.Text("q", find);
      mime.Post(&posted, url, settings, kMoneyLogTimeoutMs, kBrowserAgent);
    }
    if (posted.result != 1 || !posted.HasBody() || posted.status != 200) return 0;
    ReplyReader reader;
    const int code = reader.Read(posted, ReplyCodes::kList);
    if (!reader.data() && code != 501) return 0;  // no reply or no XML: the map stays
    if (categories) GfxGroupListClear(categories);
    const TiXmlElement* data = reader.data();
    const TiXmlElement* error = data ? data->FirstChildElement("error") : nullptr;
    if (!error) {
      SetCount(status, 0);
      return 0;
    }
    const int num = AttrInt(error, "num");
    int read = 0;
    for (const TiXmlElement* it : Items(data, ListStyle::kMime).items) {
      ++read;
      if (!categories) continue;
      const uint32_t idx = AttrULong(it, "idx");
      if (categories->count(idx)) continue;
      auto* g = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
      if (!g) continue;
      g->idx = idx;
      g->com_idx = AttrULong(it, "co");
      g->type = AttrByte(it, "type");
      g->category = AttrByte(it, "cate");
      g->valid = AttrByte(it, "valid");
      g->text[4] = HeapCopy(AttrText(it, "title"));
      g->text[6] = ElementHeapText(it);
      if (!g->text[6]) g->text[6] = HeapCopy(u"");
      (*categories)[idx] = g;
    }
    SetCount(status, num == -1 ? -1 : 0);
    return read;
  } catch (...) {
    return 0;
  }
}

CClientsRptCtlRecord* ErpLoad_Clients_List(void* curl, CMyReportCtrl* report, const app_run_setting_s* settings,
                                           const login_info_s* login, int category, int grade, int type, int group,
                                           int item, int listAll, BOOL trailingRow, int count, int page,
                                           const TCHAR* find, const SYSTEMTIME* start, const SYSTEMTIME* end,
                                           int baseYear, int baseMonth, DWORD flags,
                                           summary_data_group_map_t* summary, tax_rate_list_t* taxRates,
                                           int* loaded, int* total) {
  SetCount(loaded, 0);
  SetCount(total, 0);
  if (!report || !curl || !settings || !login) return nullptr;
  CClientsRptCtlRecord* trailing = nullptr;
  try {
    report->ResetContent(TRUE);
    const std::string url = ScriptUrl(settings, u"erp/clients_list");
    PostedReply posted;
    {
      MimeRequest mime(static_cast<CURL*>(curl));
      FillListCondition(mime, login, category, grade, type, group, item, count, page, find, start, end);
      mime.Int("grp0", group);
      FillListTail(mime, settings, category, listAll, baseYear, baseMonth);
      if (!url.empty()) mime.Post(&posted, url.c_str(), settings, kClientListTimeoutMs, nullptr);
    }
    CClientsRptCtlRecord* parent = AddParentRow<CClientsRptCtlRecord>(report, flags);
    int rows = 0;
    int listed = 0;
    if (ListAnswered(posted)) {
      ReplyReader reader;
      reader.Read(posted, ReplyCodes::kList);
      if (reader.ok()) {
        const ListItems list = ReadList(reader, ListStyle::kMime, summary, taxRates);
        listed = list.total;
        rows = AddClientRows(report, parent, list.items);
      }
    }
    trailing = EndList<CClientsRptCtlRecord>(report, parent, trailingRow);
    SetCount(loaded, rows);
    SetCount(total, listed);
  } catch (...) {
    return nullptr;
  }
  return trailing;
}

CDocsRptCtlRecord* ErpLoad_DocsList(void* curl, CMyReportCtrl* report, const app_run_setting_s* settings,
                                    const login_info_s* login, int category, int grade, int type, int group,
                                    int item, int listAll, BOOL trailingRow, int count, int page, const TCHAR* find,
                                    const SYSTEMTIME* start, const SYSTEMTIME* end, int baseYear, int baseMonth,
                                    DWORD flags, DocsRptCtlRecordData_s* detail, summary_data_group_map_t* summary,
                                    tax_rate_list_t* taxRates, int* loaded, int* total) {
  SetCount(loaded, 0);
  SetCount(total, 0);
  if (!report || !curl || !settings || !login) return nullptr;
  const bool single = item > 0;
  CDocsRptCtlRecord* trailing = nullptr;
  try {
    if (!single) report->ResetContent(TRUE);
    const std::string url = ScriptUrl(settings, u"erp/docs_list");
    PostedReply posted;
    {
      MimeRequest mime(static_cast<CURL*>(curl));
      FillListCondition(mime, login, category, grade, type, group, item, count, page, find, start, end);
      FillListTail(mime, settings, category, listAll, baseYear, baseMonth);
      if (!url.empty()) mime.Post(&posted, url.c_str(), settings, kDocListTimeoutMs, nullptr);
    }
    CDocsRptCtlRecord* parent = single ? nullptr : AddParentRow<CDocsRptCtlRecord>(report, flags);
    int rows = 0;
    int listed = 0;
    if (ListAnswered(posted)) {
      ReplyReader reader;
      // One document's contents come back as sent (tabs, line ends).
      if (single && detail) reader.KeepWhiteSpaceIn({"item"});
      reader.Read(posted, ReplyCodes::kList);
      if (reader.ok()) {
        const ListItems list =
            single ? Items(reader.data(), ListStyle::kMime) : ReadList(reader, ListStyle::kMime, summary, taxRates);
        listed = list.total;
        for (const TiXmlElement* it : list.items) {
          ++rows;
          if (!single) {
            AddListRow(report, parent, NewDocRow(it));
          } else if (detail) {
            ReadDetail(it, detail);
            break;
          }
        }
      }
    }
    if (!single) trailing = EndList<CDocsRptCtlRecord>(report, parent, trailingRow);
    SetCount(loaded, rows);
    SetCount(total, listed);
  } catch (...) {
    return nullptr;
  }
  return trailing;
}

int ErpSave_Clients_List(void* curl, CMyReportCtrl* report, const app_run_setting_s* settings,
                         const login_info_s* login, int category, int type, int project, int projectType, int* saved,
                         int* second, int* third) {
  SetCount(saved, 0);
  SetCount(second, 0);
  SetCount(third, 0);
  if (!report || !curl || !settings || !login) return 0;
  if (login->level <= kClientSaveMinLevel) return 0;
  int result = 0;
  try {
    const std::string url = ScriptUrl(settings, u"erp/clients_up");
    MimeRequest mime(static_cast<CURL*>(curl));
    mime.Login(login, LoginFields{login->ctr_idx, login->corp_type, 0});
    mime.Ansi("rsp", "xml");
    mime.SaveKeys(1);
    mime.Int("ct0", category);
    mime.Int("tp0", type);
    mime.Int("prj0", project);
    mime.Int("ptp0", projectType);
    static constexpr const char* kNumberCells[] = {"in_idx_%d", "in_co_%d", "in_br_%d", "in_prj_%d"};
    static constexpr const char* kTextCells[] = {"in_title_%d",     "in_biz_num_%d",   "in_ceo_%d",
                                                 "in_tel_%d",       "in_inner_tel_%d", nullptr,
                                                 "in_bank_name_%d", "in_bank_num_%d",  "in_bank_owner_%d",
                                                 "in_address_%d",   "in_description_%d"};
    char name[64];
    auto at = [&name](const char* format, int n) {
      std::snprintf(name, sizeof name, format, n);
      return name;
    };
    int n = 0;
    CXTPReportRows* rows = report->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i) {
      CXTPReportRow* row = rows->GetAt(i);
      auto* record = row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
      if (!record || !record->IsModified()) continue;
      ++n;
      mime.IntAt("in_row_%d", n, i);
      mime.IntAt("in_seq0_%d", n, i);
      for (int c = 0; c < 4; ++c) mime.IntAt(kNumberCells[c], n, WholeNumber(record->GetNumberValue(c + 1)));
      mime.IntAt("in_valid_%d", n, record->GetCheckValue(5));
      mime.IntAt("in_client_type_%d", n, static_cast<int>(record->GetOptionsValue(6)));
      for (int c = 7; c <= 17; ++c) {
        if (c == 12) {
          mime.IntAt("in_bank_idx_%d", n, WholeNumber(record->GetNumberValue(12)));
          continue;
        }
        const CString text = record->GetTextValue(c);
        mime.Text(at(kTextCells[c - 7], n), text.GetString());
      }
      mime.IntAt("in_country_code_%d", n, static_cast<int>(record->GetOptionsValue(18)));
      mime.IntAt("in_is_favor_%d", n, record->GetCheckValue(19));
      SYSTEMTIME reg{};
      record->GetDateValue(20, reg);
      mime.Date(at("in_reg_date_%d", n), &reg);
    }
    if (n > 0 && !url.empty()) {
      mime.Int("in_cnt", n);
      PostedReply posted;
      mime.Post(&posted, url.c_str(), settings, kSaveTimeoutMs, kBrowserAgent, false);
      if (posted.HasBody()) result = GfxParseSaveResultXMLWithReport(report, posted.body, 1, -1, -1);
    }
  } catch (...) {
    result = 0;
  }
  SetCount(saved, result);
  return result;
}
