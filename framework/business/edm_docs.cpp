// Electronic documents: the document list into a report control, one
// document's detail, saving a document, the approval call and the cost text
// as an HTML table.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "business_call.h"
#include "doc_records.h"
#include "edm_docs.h"
#include "edm_docs_internal.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "str_number.h"

using namespace kv_business;

namespace {

bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

std::u16string Semicolons(std::u16string text) {
  for (char16_t& c : text)
    if (c == u';') c = u'>';
  return text;
}

// The title a document shows in the list: a vacation request with its dates
// and days.
CString ShownTitle(int type, const std::u16string& title, const SYSTEMTIME& start, const SYSTEMTIME& end,
                   double valueUse, int optionFlag) {
  CString shown(title.c_str());
  if (type != 3 || title.empty()) return shown;
  if (SameDay(start, end)) {
    const TCHAR* format = valueUse > 0                      ? u"%s (%d-%02d-%02d [1일])"
                          : (optionFlag & (0x10 | 0x40)) != 0 ? u"%s (%d-%02d-%02d [오전 반차])"
                                                             : u"%s (%d-%02d-%02d [오후 반차])";
    shown.Format(format, title.c_str(), start.wYear, start.wMonth, start.wDay);
  } else {
    shown.Format(u"%s (%d-%02d-%02d ~ %d-%02d-%02d [%.1lf])", title.c_str(), start.wYear, start.wMonth, start.wDay,
                 end.wYear, end.wMonth, end.wDay, valueUse);
  }
  return shown;
}

void FillInfo(edm_doc_info_s* info, const TiXmlElement* item) {
  GfxEDMDocInfoClear(info);
  info->idx = AttrInt(item, "idx");
  info->p_idx = AttrInt(item, "p_idx");
  info->user_idx = AttrInt(item, "user_idx");
  info->type = AttrByte(item, "type");
  info->req_type = AttrByte(item, "req_type");
  info->sent_state = AttrByte(item, "sent_state");
  info->approve_state = AttrByte(item, "approve_state");
  info->importance = AttrByte(item, "importance");
  info->is_finished = AttrByte(item, "is_finished");
  info->value_use = AttrDouble(item, "value_use");
  info->preserve_year = AttrDouble(item, "preserve_year");
  info->preserve_days = AttrDouble(item, "preserve_days");
  info->cost_unit = AttrInt(item, "cost_unit");
  info->cost_total = AttrDouble(item, "cost_total");
  info->reg_date = AttrDate(item, "reg_date");
  info->start_date = AttrDate(item, "start_date");
  info->end_date = AttrDate(item, "end_date");
  info->base_date = AttrDate(item, "base_date");
  info->base_date2 = info->base_date;
  info->code = AttrHeapText(item, "code");
  info->title = AttrHeapText(item, "title");
  info->contents = ElementHeapText(item->FirstChildElement("contents"));
  info->content2 = ElementHeapText(item->FirstChildElement("content2"));
  info->approver_ids = AttrHeapText(item, "approver_ids");
  info->approver_names =
      item->Attribute("approver_names") ? edm::HeapCopy(Semicolons(AttrText(item, "approver_names"))) : nullptr;
}

int LoadList(CURL* curl, const char* url, CMyReportCtrl* report, app_run_setting_s* settings, login_info_s* login,
             int docIdx, int formIdx, int docType, int sentGroup, int docFlag, int approveFilter,
             const TCHAR* search, const SYSTEMTIME* start, const SYSTEMTIME* end, BYTE showFinished,
             CString* contents, edm_doc_info_s* info, int perPage) {
  if (report) report->ResetContent();
  if (contents) contents->Empty();
  if (!curl || !login || !url || !url[0]) return 0;

  MimeRequest mime(curl);
  if (!mime.valid()) return 0;
  mime.Begin(login, settings);
  if (start) mime.Date("start", start);
  if (end) mime.Date("end", end);
  if (search) mime.Text("f", search);
  mime.ULong("reporter", login->user_idx);
  mime.Int("page", 1);
  mime.Int("cnt", perPage);
  mime.Int("it", docIdx);
  mime.Int("dt", docType);
  mime.Int("dtx", formIdx);
  mime.Int("approve", approveFilter);
  mime.Int("sent", sentGroup);
  mime.Int("doc_grp", sentGroup);
  mime.Int("doc_flag", docFlag);
  mime.Int("deep_search", 1);
  PostedReply posted;
  mime.Post(&posted, url, settings, kLongListTimeoutMs, nullptr);

  ReplyReader reader;
  // Document contents keep their tabs, line ends and runs of blanks.
  reader.KeepWhiteSpaceIn({"item", "contents", "content2"});
  reader.Read(posted, ReplyCodes::kList);
  const ListItems list = ReadList(reader, ListStyle::kMime, nullptr, nullptr);
  const TiXmlElement* error = reader.data() ? reader.data()->FirstChildElement("error") : nullptr;
  const bool messageGiven = error && error->Attribute("msg");

  int count = 0;
  for (const TiXmlElement* item : list.items) {
    const int idx = AttrInt(item, "idx");
    const int type = AttrInt(item, "type");
    const SYSTEMTIME base = AttrDate(item, "base_date");
    const SYSTEMTIME startDate = AttrDate(item, "start_date");
    const SYSTEMTIME endDate = AttrDate(item, "end_date");
    const double valueUse = AttrDouble(item, "value_use");
    const int isFinished = AttrInt(item, "is_finished");
    const int userIdx = AttrInt(item, "user_idx");
    if (count == 0 && messageGiven && contents) {
      const char* text = item->GetText();
      *contents = platform::Utf8ToWide(text ? text : "").c_str();
    }
    if (report) {
      const CString title =
          ShownTitle(type, AttrText(item, "title"), startDate, endDate, valueUse, AttrInt(item, "option_flag"));
      const double cost = AttrDouble(item, "cost_total");
      auto* record = new CDocRecord(
          idx, AttrText(item, "code").c_str(), AttrInt(item, "type_idx"), type, title.GetString(), userIdx,
          AttrText(item, "user_name").c_str(), &base, &startDate, &endDate, AttrInt(item, "approve_state"),
          AttrInt(item, "review_state"), AttrText(item, "approver_ids").c_str(),
          Semicolons(AttrText(item, "approver_names")).c_str(), AttrText(item, "approver_last").c_str(),
          AttrText(item, "approver_next").c_str(), AttrInt(item, "approved_cnt"), AttrInt(item, "sent_state"),
          AttrInt(item, "agree_state"), isFinished, static_cast<uint32_t>(userIdx) == login->user_idx,
          AttrInt(item, "file_cnt"), cost > 0 ? static_cast<UINT64>(cost) : 0,
          static_cast<BYTE>(AttrInt(item, "cost_unit")), static_cast<BYTE>(AttrInt(item, "receipt_status")));
      report->AddRecord(record);
      record->SetVisible(showFinished || !isFinished);
    }
    if (docIdx != 0 && info) FillInfo(info, item);
    ++count;
  }
  if (report) report->Populate();
  return count;
}

void Put(CString* out, const std::u16string& text) {
  if (out) *out = text.c_str();
}
void PutAttr(CString* out, const TiXmlElement* e, const char* name) {
  if (out) *out = AttrText(e, name).c_str();
}
void PutElementText(CString* out, const TiXmlElement* e) {
  if (!out) return;
  const char* text = e ? e->GetText() : nullptr;
  *out = platform::Utf8ToWide(text ? text : "").c_str();
}
void PutByte(BYTE* out, const TiXmlElement* e, const char* name) {
  if (out) *out = AttrByte(e, name);
}
void PutDate(SYSTEMTIME* out, const TiXmlElement* e, const char* name) {
  if (out) *out = AttrDate(e, name);
}

int LoadDetail(CURL* curl, const char* url, app_run_setting_s* settings, login_info_s* login, int docIdx,
               const edm_doc_detail_out_s* o, int* outCode) {
  if (outCode) *outCode = -1;
  if (o && o->contents) o->contents->Empty();
  if (!curl || !login || !url || !url[0]) return 0;
  MimeRequest mime(curl);
  if (!mime.valid()) return 0;
  mime.Begin(login, settings);
  mime.ULong("reporter", login->user_idx);
  mime.Int("page", 1);
  mime.Int("idx", docIdx);
  mime.Int("full", 1);
  mime.Int("pform", 1);
  PostedReply posted;
  mime.Post(&posted, url, settings, kLongListTimeoutMs, nullptr);

  ReplyReader reader;
  // The contents, print texts and the tab-separated cost lines come back as sent.
  reader.KeepWhiteSpaceIn({"item", "moneylog", "printout", "printform", "cost-detail"});
  const int code = reader.Read(posted, ReplyCodes::kList);
  if (outCode) *outCode = code;
  if (!reader.ok()) return 0;
  const TiXmlElement* data = reader.data();
  const ListItems list = Items(data, ListStyle::kMime);
  if (!o) return 1;
  if (const TiXmlElement* it = list.items.empty() ? nullptr : list.items.front()) {
    if (o->idx) *o->idx = AttrInt(it, "idx");
    PutByte(o->type, it, "type");
    PutByte(o->importance, it, "importance");
    PutByte(o->free_flag, it, "free");
    PutByte(o->is_finished, it, "is_finished");
    PutByte(o->approve_state, it, "approve_state");
    PutByte(o->option_flag, it, "option_flag");
    PutByte(o->approved_cnt, it, "approved_cnt");
    PutByte(o->agree_state, it, "agree_state");
    PutByte(o->sent_state, it, "sent_state");
    PutByte(o->review_state, it, "review_state");
    PutByte(o->req_type, it, "req_type");
    PutByte(o->receipt_status, it, "receipt_status");
    PutByte(o->file_cnt, it, "file_cnt");
    if (o->type_idx) *o->type_idx = AttrULong(it, "type_idx");
    if (o->user_idx) *o->user_idx = AttrULong(it, "user_idx");
    if (o->company) *o->company = AttrULong(it, "co");
    if (o->preserve_year) *o->preserve_year = AttrDouble(it, "preserve_year");
    if (o->cost_total) *o->cost_total = AttrDouble(it, "cost_total");
    if (o->value_use) *o->value_use = AttrDouble(it, "value_use");
    if (o->cost_unit) *o->cost_unit = AttrInt(it, "cost_unit");
    if (o->preserve_days) *o->preserve_days = AttrLong(it, "preserve_days");
    const struct {
      CString* out;
      const char* name;
    } texts[] = {{o->title, "title"},
                 {o->code, "code"},
                 {o->client_company, "client_company"},
                 {o->client_com_ceo, "client_com_ceo"},
                 {o->client_postcode, "client_postcode"},
                 {o->client_biz_num, "client_biz_num"},
                 {o->client_dept, "client_dept"},
                 {o->client_name, "client_name"},
                 {o->client_tel, "client_tel"},
                 {o->client_hphone, "client_hphone"},
                 {o->client_fax, "client_fax"},
                 {o->client_email, "client_email"},
                 {o->client_address, "client_address"},
                 {o->client_url, "client_url"},
                 {o->client_bank, "client_bank"},
                 {o->client_bank_acc_num, "client_bank_acc_num"},
                 {o->client_bank_owner, "client_bank_owner"},
                 {o->approver_ids, "approver_ids"},
                 {o->approver_last, "approver_last"},
                 {o->approver_next, "approver_next"},
                 {o->referer_ids, "referer_ids"},
                 {o->referer_names, "referer_names"},
                 {o->user_name, "user_name"},
                 {o->destination, "destination"},
                 {o->substituter_name, "substituter_name"},
                 {o->approve_states, "approve_states"},
                 {o->approve_comments, "approve_comments"},
                 {o->approve_dates, "approve_dates"}};
    for (const auto& t : texts) PutAttr(t.out, it, t.name);
    Put(o->approver_names, Semicolons(AttrText(it, "approver_names")));
    PutElementText(o->contents, it);
    PutDate(o->base_date, it, "base-date");
    PutDate(o->start_date, it, "start-date");
    PutDate(o->end_date, it, "end-date");
    PutDate(o->last_updated, it, "last-updated");
    PutDate(o->finish_date, it, "finish-date");
  }
  if (const TiXmlElement* informs = data->FirstChildElement("informs")) {
    if (const TiXmlElement* e = informs->FirstChildElement("moneylog")) PutElementText(o->moneylog, e);
    if (const TiXmlElement* e = informs->FirstChildElement("printout")) PutElementText(o->printout, e);
    PutElementText(o->printform, informs->FirstChildElement("printform"));
  }
  PutElementText(o->cost_detail, data->FirstChildElement("cost-detail"));
  return 1;
}

void AddDateTime(MimeRequest& mime, const char* name, const SYSTEMTIME& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  mime.Ansi(name, text);
}

uint32_t SaveDoc(CURL* curl, const char* url, app_run_setting_s* settings, login_info_s* login, int op,
                 const edm_doc_save_s* d, int* outAdd, int* outUpdate, int* outErr) {
  if (outErr) *outErr = -1;
  if (!curl || !login || !url || !url[0] || !d) return 0;
  MimeRequest mime(curl);
  if (!mime.valid()) return 0;
  mime.Begin(login, settings);
  mime.SaveKeys(op);
  mime.Int("idx", d->idx);
  mime.Int("route_idx", d->route_idx);
  mime.Int("dtx", d->dtx);
  mime.Int("tp", d->tp);
  mime.Int("sub", d->sub);
  mime.Int("req_type", d->req_type);
  mime.Int("importance", d->importance);
  mime.Int("options", d->options);
  mime.Int("free", d->free_flag);
  mime.Text("tit", d->tit);
  mime.Text("cts", d->cts);
  mime.Text("cts2", d->cts2);
  mime.Text("msg", d->msg);
  mime.Int("money_type", d->money_type);
  mime.Int("pay_type", d->pay_type);
  mime.Int("cost_add", d->cost_add);
  mime.Double("cost", d->cost);
  mime.Int("cost_unit", d->cost_unit);
  mime.Double("tax", d->tax);
  mime.Double("value_old", d->value_old);
  mime.Double("value_use", d->value_use);
  mime.Double("value_max", d->value_max);
  AddDateTime(mime, "base_date", d->base_date);
  AddDateTime(mime, "start_date", d->start_date);
  AddDateTime(mime, "end_date", d->end_date);
  mime.Int("preserve_days", d->preserve_days);
  mime.Double("preserve_year", d->preserve_year);
  mime.Int("substituter_idx", d->substituter_idx);
  mime.Int("next_approver_idx", d->next_approver_idx);
  mime.Text("next_approver", d->next_approver);
  mime.Text("attend_ids", d->attend_ids);
  mime.Text("attend_users", d->attend_users);
  mime.Int("approve_state", d->approve_state);
  mime.Int("agree_state", d->agree_state);
  mime.Int("sent_state", d->sent_state);
  mime.Int("review_state", d->review_state);
  mime.Int("approver_cnt", d->approver_cnt);
  mime.Text("approver_ids", d->approver_ids);
  mime.Text("approver_names", d->approver_names);
  mime.Text("approve_states", d->approve_states);
  mime.Text("referer_ids", d->referer_ids);
  mime.Text("referer_names", d->referer_names);
  mime.Text("destination", d->destination);
  mime.Int("client_idx", d->client_idx);
  const struct {
    const char* name;
    const TCHAR* text;
  } client[] = {{"client_com_ceo", d->client_com_ceo},   {"client_biz_num", d->client_biz_num},
                {"client_postcode", d->client_postcode}, {"client_name", d->client_name},
                {"client_name2", d->client_name2},       {"client_tel", d->client_tel},
                {"client_hphone", d->client_hphone},     {"client_email", d->client_email},
                {"client_fax", d->client_fax},           {"client_url", d->client_url},
                {"client_address", d->client_address},   {"client_bank", d->client_bank},
                {"client_bank_acc_num", d->client_bank_acc_num}, {"client_bank_owner", d->client_bank_owner}};
  for (const auto& c : client) mime.Text(c.name, c.text);
  PostedReply posted;
  mime.Post(&posted, url, settings, kSaveTimeoutMs, kBrowserAgent, false);
  return edm::ReadCountsReply(posted, outAdd, outUpdate, outErr);
}

int Approve(CURL* curl, const char* url, app_run_setting_s* settings, login_info_s* login, uint32_t docCompany,
            int docIdx, const TCHAR* password, int action, const TCHAR* comment, BYTE review, BYTE receipt,
            BYTE* outFinished, int* outCode) {
  if (outCode) *outCode = -1;
  const bool hasPassword = password && password[0];
  if (!curl || !settings || !login || !url || !url[0] || docIdx == 0 || docCompany != login->com_idx) return 0;
  if (!hasPassword && action != 3) return 0;
  if (hasPassword && !SecretMayTravelTo(url)) return 0;
  const char* letter = action == 3 ? "i" : action == 4 ? "R" : "A";

  MimeRequest mime(curl);
  if (!mime.valid()) return 0;
  mime.Begin(login, settings);
  mime.Ansi("prjc", "app");
  mime.Ansi("app", "app");
  mime.Text("pwd", password);
  mime.Ansi("sym", letter);
  mime.Text("cmt", comment);
  mime.Int("review", review);
  mime.Int("receipt", receipt);
  mime.Int("it", docIdx);
  PostedReply posted;
  mime.Post(&posted, url, settings, kSaveTimeoutMs, kBrowserAgent, false);

  ReplyReader reader;
  const int code = reader.Read(posted, ReplyCodes::kList);
  if (code == 0) {
    const ListItems list = Items(reader.data(), ListStyle::kMime);
    if (!list.items.empty() && outFinished) *outFinished = AttrByte(list.items.front(), "finished");
  }
  if (outCode) *outCode = code;
  return code == 0 ? 1 : 0;
}

}  // namespace

BRENNIC_CAPI int GfxLoadEDMDocList(CURL* curl, const char* url, CMyReportCtrl* report, app_run_setting_s* settings,
                                   login_info_s* login, int docIdx, int formIdx, int docType, int, int sentGroup,
                                   int docFlag, int approveFilter, const TCHAR* search, const SYSTEMTIME* start,
                                   const SYSTEMTIME* end, BYTE showFinished, CString* contents,
                                   edm_doc_info_s* info, int, int perPage) {
  try {
    return LoadList(curl, url, report, settings, login, docIdx, formIdx, docType, sentGroup, docFlag, approveFilter,
                    search, start, end, showFinished, contents, info, perPage);
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxLoadEDMDocDetail(CURL* curl, const char* url, app_run_setting_s* settings, login_info_s* login,
                                     int docIdx, const edm_doc_detail_out_s* out, int* outCode) {
  try {
    return LoadDetail(curl, url, settings, login, docIdx, out, outCode);
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI uint32_t GfxSaveEDMDocData(CURL* curl, const char* url, app_run_setting_s* settings, int,
                                        const void*, login_info_s* login, int op, const edm_doc_save_s* doc,
                                        int* outAdd, int* outUpdate, int* outErr) {
  try {
    return SaveDoc(curl, url, settings, login, op, doc, outAdd, outUpdate, outErr);
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxEDMDocApprove(CURL* curl, const char* url, app_run_setting_s* settings, login_info_s* login,
                                  uint32_t docCompany, int docIdx, const TCHAR* password, int action,
                                  const TCHAR* comment, BYTE review, BYTE receipt, int, BYTE* outFinished,
                                  int* outCode) {
  try {
    return Approve(curl, url, settings, login, docCompany, docIdx, password, action, comment, review, receipt,
                   outFinished, outCode);
  } catch (...) {
    return 0;
  }
}

BRENNIC_CAPI int GfxRefineHtmlTextUsingDocDetails(CString&, login_info_s*, void*) { return 0; }
