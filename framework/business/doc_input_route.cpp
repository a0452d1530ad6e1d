// The document writing dialog: the approver and referer rows, the approval
// route (its default from the server, its compact texts both ways) and the
// leave days of a vacation document.
#include "doc_input_dlg.h"
#include "doc_input_records.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include <tinyxml.h>

#include "../report/record_cells_local.h"
#include "business_call.h"
#include "doc_grid_items.h"
#include "http_client.h"
#include "member_records.h"
#include "platform/base/codepage.h"
#include "platform/base/oledatetime.h"
#include "propgrid_items.h"
#include "str_date.h"
#include "str_webapi.h"

namespace {

constexpr LPCTSTR kDateFormat = u"%Y-%m-%d";

CXTPReportRecordItem* DateCell(const SYSTEMTIME* date) { return new CMyReportRecordItemDate(date, kDateFormat); }

CXTPReportRecordItem* Option(int value) { return new CMyRecItemOptions(static_cast<DWORD>(value)); }

// Columns 0-7, the same in both rows.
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

MY_IMPLEMENT_SERIAL_RECORD(CApproverRptCtlRecord)
MY_IMPLEMENT_SERIAL_RECORD(CRefererRptCtlRecord)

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

int GfxGetApproveRouteString(CXTPReportControl* report, BOOL countNamed, int* userIdx, CString* userName,
                             CString* ids, CString* names, CString* types) {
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
    if (idx == 0 && (!countNamed || name.IsEmpty())) continue;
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

int CDocInputDlg::GetApproveRouteString(CXTPReportControl* report, int* userIdx, CString* userName, CString* ids,
                                        CString* names, CString* types) {
  return GfxGetApproveRouteString(report, TRUE, userIdx, userName, ids, names, types);
}

// ---- leave days -------------------------------------------------------------------------

namespace {

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool IsValidDay(const SYSTEMTIME& t) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (t.wYear < 1 || t.wYear > 9999 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1) return false;
  const int days = kDays[t.wMonth - 1] + (t.wMonth == 2 && IsLeapYear(t.wYear) ? 1 : 0);
  return t.wDay <= days;
}

int64_t DayNumber(const SYSTEMTIME& t) { return platform::DaysFromCivil(t.wYear, t.wMonth, t.wDay); }

// Monday to Friday (1970-01-01, day 0, was a Thursday).
bool IsWeekday(int64_t day) {
  const int64_t weekday = ((day + 4) % 7 + 7) % 7;  // 0 Sunday
  return weekday != 0 && weekday != 6;
}

int64_t CountWeekdays(int64_t first, int64_t last) {
  if (last < first) return 0;
  const int64_t span = last - first + 1;
  int64_t count = span / 7 * 5;
  for (int64_t d = first + span / 7 * 7; d <= last; ++d)
    if (IsWeekday(d)) ++count;
  return count;
}

bool DateOfItem(CXTPPropertyGridItem* item, SYSTEMTIME* out) {
  auto* date = dynamic_cast<CXTPPropertyGridItemDate*>(item);
  if (!date) return false;
  const COleDateTime value = date->GetDate();
  return value.GetStatus() == COleDateTime::valid && value.GetAsSystemTime(*out) && IsValidDay(*out);
}

void WriteNumberItem(CXTPPropertyGridItem* item, double value) {
  if (auto* d = dynamic_cast<CXTPPropertyGridItemDouble*>(item)) {
    d->SetDouble(value);
  } else if (auto* n = dynamic_cast<CXTPPropertyGridItemNumber*>(item)) {
    n->SetNumber(static_cast<long>(value));
  } else {
    CString text;
    text.Format(u"%.1lf", value);
    item->SetValue(text);
  }
}

}  // namespace

double GfxCountLeaveWorkDays(const SYSTEMTIME* start, SYSTEMTIME* end, BOOL correctEnd, int* corrected,
                             BYTE halfFlags) {
  if (!start || !end || !IsValidDay(*start) || !IsValidDay(*end)) return 0;
  const int64_t first = DayNumber(*start);
  int64_t last = DayNumber(*end);
  if (last < first && correctEnd) {
    *end = *start;
    last = first;
    if (corrected) *corrected = 1;
  }
  const int64_t counted = CountWeekdays(first, last);
  const int endHalf = (halfFlags & 0x30) == 0x10 || (halfFlags & 0x30) == 0x20;
  const int startHalf = (halfFlags & 0x03) == 0x01 || (halfFlags & 0x03) == 0x02;
  const int halves = endHalf + startHalf;
  if (counted == 0) return 0;
  if (counted == 1) return halves ? 0.5 : 1.0;
  return static_cast<double>(counted) - 0.5 * halves;
}

double CDocInputDlg::CalcWorkDaysFromStartToEnd(const SYSTEMTIME* start, SYSTEMTIME* end, BOOL correctEnd,
                                                int* corrected, BYTE halfFlags) {
  return GfxCountLeaveWorkDays(start, end, correctEnd, corrected, halfFlags);
}

CXTPPropertyGridItem* CDocInputDlg::RouteGridItem(UINT id) {
  if (m_pGridItems) {
    const auto it = m_pGridItems->find(id);
    if (it != m_pGridItems->end() && it->second) return it->second;
  }
  return m_wndPropGrid.FindItem(id);
}

int CDocInputDlg::WriteLeaveDays(BOOL correctEnd, BYTE halfFlags) {
  CXTPPropertyGridItem* valueItem = RouteGridItem(11);
  CXTPPropertyGridItem* startItem = RouteGridItem(8);
  CXTPPropertyGridItem* endItem = RouteGridItem(9);
  if (!valueItem || !startItem || !endItem) return 0;
  SYSTEMTIME start{}, end{};
  const bool valid = DateOfItem(startItem, &start) && DateOfItem(endItem, &end);
  int corrected = 0;
  const double days = valid ? CalcWorkDaysFromStartToEnd(&start, &end, correctEnd, &corrected, halfFlags) : 0;
  if (corrected) {
    if (auto* endDate = dynamic_cast<CXTPPropertyGridItemDate*>(endItem)) endDate->SetDate(COleDateTime(end));
  }
  WriteNumberItem(valueItem, days);
  return 1;
}

int CDocInputDlg::CalcWorkDaysFromStartToEndById(UINT id, CXTPPropertyGridItem* item, BYTE halfFlags, BOOL force) {
  switch (id) {
    case 8: {
      SYSTEMTIME start{};
      if (DateOfItem(item ? item : RouteGridItem(8), &start)) {
        CXTPReportRecords* records = m_wndCostRpt.GetRecords();
        for (int i = 0; records && i < records->GetCount(); ++i)
          if (auto* rec = dynamic_cast<CMyReportRecordBase*>(records->GetAt(i))) rec->SetDateValue(2, start);
        m_wndCostRpt.RedrawControl();
      }
      return WriteLeaveDays(TRUE, halfFlags);
    }
    case 9:
      return WriteLeaveDays(FALSE, halfFlags);
    case 50: {
      // The flags as the item now holds them (its bound value may follow later).
      auto* option = dynamic_cast<CXTPPropertyGridItemOptionByte*>(item ? item : RouteGridItem(50));
      return WriteLeaveDays(FALSE, option ? option->GetOption() : halfFlags);
    }
    case 15:
      CheckSubstitute(item ? item : RouteGridItem(15));
      return 0;
    default:
      return force ? WriteLeaveDays(FALSE, halfFlags) : 0;
  }
}

int GfxDocLookupSubstitute(app_run_setting_s* settings, login_info_s* login, const TCHAR* loginId,
                           CString* outName) {
  if (!settings || !login || !loginId) return 0;
  TCHAR uid[kMemberTextCapacity] = {}, found[kMemberTextCapacity] = {}, reg[kMemberTextCapacity] = {},
        tel[kMemberTextCapacity] = {}, hphone[kMemberTextCapacity] = {}, email[kMemberTextCapacity] = {},
        pos[kMemberTextCapacity] = {}, unused[kMemberTextCapacity] = {}, address[kMemberTextCapacity] = {},
        msg[kMemberTextCapacity] = {};
  TCHAR* detail = nullptr;
  int idx = 0, code = 0;
  BYTE position = 0, level = 0;
  GfxLoginIdExistCheck(nullptr, settings, login, 0, 0, 0, static_cast<int>(login->com_idx), 0,
                       static_cast<int>(login->user_idx), loginId, uid, found, reg, tel, hphone, email, pos, unused,
                       address, &detail, 5, 8, 15, 0, &idx, &position, &level, &code, msg, kv_business::kBrowserAgent);
  free(detail);
  if (idx > 0 && outName) *outName = found;
  return idx;
}

int CDocInputDlg::CheckSubstitute(CXTPPropertyGridItem* nameItem) {
  if (!nameItem || !m_pRunSetting || !m_pLoginInfo) return 0;
  CString found;
  const int idx = GfxDocLookupSubstitute(m_pRunSetting, m_pLoginInfo, nameItem->GetValue().GetString(), &found);
  if (CXTPPropertyGridItem* idxItem = RouteGridItem(14)) {
    if (auto* d = dynamic_cast<CXTPPropertyGridItemNumberDWord*>(idxItem)) {
      d->SetNumber(idx > 0 ? static_cast<DWORD>(idx) : 0, 0, 1);
    } else if (auto* n = dynamic_cast<CXTPPropertyGridItemNumber*>(idxItem)) {
      n->SetNumber(idx);
    } else {
      CString text;
      text.Format(u"%d", idx);
      idxItem->SetValue(text);
    }
  }
  if (idx > 0) nameItem->SetValue(found);
  return idx;
}

// ---- the default route from the server ------------------------------------------------

namespace {

constexpr char kRouteAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";
constexpr int kRouteTimeoutMs = 5000;

// A fixed-size text of the login record (not always NUL-terminated).
std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The value percent-encoded for a query (letters, digits, '-' and '_' kept).
std::string QueryValue(const std::string& value) {
  char* escaped = nullptr;
  StrReplaceUsingPercentEscapes(value.c_str(), static_cast<int>(value.size()), &escaped, nullptr);
  std::string out = escaped ? escaped : "";
  free(escaped);
  return out;
}

CApproverRptCtlRecord* RouteApprover(const TiXmlElement* e, int companyIdx) {
  const std::u16string name = kv_business::AttrText(e, "name");
  return new CApproverRptCtlRecord(kv_business::AttrInt(e, "idx"), companyIdx, kv_business::AttrInt(e, "seq"), 1,
                                   name.c_str(), kv_business::AttrInt(e, "office-pos"),
                                   kv_business::AttrInt(e, "approve-type"), 0, u"", nullptr, nullptr, FALSE);
}

CRefererRptCtlRecord* RouteReferer(const TiXmlElement* e) {
  const std::u16string name = kv_business::AttrText(e, "name");
  return new CRefererRptCtlRecord(kv_business::AttrInt(e, "idx"), 0, kv_business::AttrInt(e, "seq"), 1,
                                  name.c_str(), kv_business::AttrInt(e, "office-pos"),
                                  kv_business::AttrInt(e, "approve-type"), u"", u"", nullptr, FALSE);
}

}  // namespace

int CDocInputDlg::LoadApproversReport(int /*companyIdx*/, int /*userIdx*/) {
  if (!m_pRunSetting || !m_pLoginInfo) return 0;
  const std::string base = kv_business::ScriptUrl(m_pRunSetting, u"erp/approver_list");
  if (base.empty()) return 0;
  const login_info_s& login = *m_pLoginInfo;
  std::string token = Bounded(login.token, sizeof login.token);
  if (token.empty()) token = Bounded(login.token2, sizeof login.token2);
  const std::string url = base + "?tk=" + QueryValue(token) + "&cvc=" +
                          QueryValue(Bounded(login.cvc, sizeof login.cvc)) + "&cvc2=" +
                          QueryValue(Bounded(login.cvc2, sizeof login.cvc2)) + "&co=" +
                          std::to_string(static_cast<int>(login.com_idx)) + "&uidx=" +
                          std::to_string(static_cast<int>(login.user_idx)) + "&rsp=xml";
  char* body = nullptr;
  size_t length = 0;
  int status = 0;
  GfxHttpGetDataUsingCurl(url.c_str(), kRouteTimeoutMs, &body, &length, &status, m_pRunSetting->http_c_api_key,
                          m_pRunSetting->http_c_api_uid, m_pRunSetting->http_c_api_uidx,
                          m_pRunSetting->http_c_api_token, nullptr, nullptr, kRouteAgent, nullptr, nullptr);
  if (body && length > 0) {
    const std::u16string text = platform::Utf8ToWide(kv_business::ReplyToUtf8(body, length));
    ParseApproversXMLData(text.c_str(), 2);
  }
  free(body);
  return 0;
}

int CDocInputDlg::ParseApproversXMLData(const TCHAR* xml, int /*parseFlag*/) {
  m_wndApproverRpt.ResetContent(TRUE);
  m_wndRefererRpt.ResetContent(TRUE);
  m_pAddedApproverRptCtlRec = m_pAddedRefererRptCtlRec = nullptr;  // their rows are gone
  int added = 0;
  if (xml && *xml) {
    const std::string text = platform::WideToUtf8(xml);
    kv_business::ReplyReader reader;
    reader.ReadBody(text.data(), text.size(), kv_business::ReplyCodes::kPlain);
    if (reader.ok()) {
      const TiXmlElement* data = reader.data();
      if (const TiXmlElement* approvers = data->FirstChildElement("approvers")) {
        const int companyIdx = kv_business::AttrInt(approvers, "co");
        for (const TiXmlElement* e = approvers->FirstChildElement("approver"); e;
             e = e->NextSiblingElement("approver")) {
          m_wndApproverRpt.AddRecord(RouteApprover(e, companyIdx));
          ++added;
        }
      }
      if (const TiXmlElement* referers = data->FirstChildElement("referers")) {
        for (const TiXmlElement* e = referers->FirstChildElement("referer"); e; e = e->NextSiblingElement("referer"))
          m_wndRefererRpt.AddRecord(RouteReferer(e));
      }
    }
  }
  m_wndApproverRpt.Populate();
  m_wndRefererRpt.Populate();
  return added;
}

// ---- a route text into a list --------------------------------------------------------

namespace {

// Walks one route text piece by piece.
class RoutePieces {
 public:
  explicit RoutePieces(const TCHAR* text) : p_(text) {}
  bool used_up() const { return !p_ || !*p_; }
  // The next piece up to `separator` (consumed), cut to `width` characters.
  std::u16string Next(TCHAR separator, size_t width) {
    std::u16string piece;
    if (used_up()) return piece;
    while (*p_ && *p_ != separator) {
      if (piece.size() < width) piece.push_back(*p_);
      ++p_;
    }
    if (*p_ == separator) ++p_;
    return piece;
  }
  // One character (0 when used up).
  TCHAR NextChar() { return used_up() ? 0 : *p_++; }

 private:
  const TCHAR* p_;
};

// The leading number of a piece (blanks skipped, an optional sign); 0 without one.
int PieceNumber(const std::u16string& piece) {
  size_t i = 0;
  while (i < piece.size() && (piece[i] == u' ' || piece[i] == u'\t')) ++i;
  bool negative = false;
  if (i < piece.size() && (piece[i] == u'-' || piece[i] == u'+')) negative = piece[i++] == u'-';
  long long value = 0;
  for (; i < piece.size() && piece[i] >= u'0' && piece[i] <= u'9'; ++i) {
    value = value * 10 + (piece[i] - u'0');
    if (value > 2147483647LL) return 0;  // not an index
  }
  return static_cast<int>(negative ? -value : value);
}

int RouteTypeOf(TCHAR letter) {
  switch (letter) {
    case u'A':
    case u'a':
      return 1;
    case u'G':
    case u'g':
      return 2;
    case u'i':
      return 3;
    default:
      return 0;
  }
}

constexpr size_t kIdWidth = 19, kNameWidth = 19, kDateWidth = 30, kCommentWidth = 511;

}  // namespace

int CDocInputDlg::FillApproveRouteToReport(CXTPReportControl* report, const TCHAR* ids, const TCHAR* names,
                                           const TCHAR* types, const TCHAR* comments, const TCHAR* dates) {
  if (!report || !ids || !*ids) return 0;
  RoutePieces idPieces(ids[0] == u'.' ? ids + 1 : ids), namePieces(names), typeLetters(types), datePieces(dates),
      commentPieces(comments);
  const int companyIdx = m_pLoginInfo ? static_cast<int>(m_pLoginInfo->com_idx) : 0;
  int added = 0;
  while (!idPieces.used_up()) {
    const int userIdx = PieceNumber(idPieces.Next(u'.', kIdWidth));
    const std::u16string name = namePieces.Next(u';', kNameWidth);
    const int type = RouteTypeOf(typeLetters.NextChar());
    const std::u16string date = datePieces.Next(u';', kDateWidth);
    const std::u16string comment = commentPieces.Next(u'\n', kCommentWidth);
    if (userIdx <= 0 && name.empty()) continue;
    SYSTEMTIME approved{};
    const bool hasDate = !date.empty() && Str2Date(date.c_str(), &approved, 0, 0, nullptr, nullptr) == 1;
    ++added;
    report->AddRecord(new CApproverRptCtlRecord(userIdx, companyIdx, added, 1, name.c_str(), 0, type, 0,
                                                comment.c_str(), hasDate ? &approved : nullptr, nullptr, FALSE));
  }
  if (added) report->Populate();
  return added;
}

int CDocInputDlg::FillRefererRouteToReport(CXTPReportControl* report, const TCHAR* ids, const TCHAR* names) {
  if (!report || !ids || !*ids) return 0;
  RoutePieces idPieces(ids[0] == u'.' ? ids + 1 : ids), namePieces(names);
  const int companyIdx = m_pLoginInfo ? static_cast<int>(m_pLoginInfo->com_idx) : 0;
  int added = 0;
  while (!idPieces.used_up()) {
    const int userIdx = PieceNumber(idPieces.Next(u'.', kIdWidth));
    const std::u16string name = namePieces.Next(u';', kNameWidth);
    if (userIdx <= 0 && name.empty()) continue;
    ++added;
    report->AddRecord(new CRefererRptCtlRecord(userIdx, companyIdx, added, 1, name.c_str()));
  }
  if (added) report->Populate();
  return added;
}

// ---- the approvers and referers lists ---------------------------------------------------

namespace {

CMyReportRecordBase* ApproverFromItem(const TiXmlElement* item) {
  using namespace kv_business;
  if (!item) return new CApproverRptCtlRecord();
  const std::u16string name = AttrText(item, "user-name"), comment = AttrText(item, "comment");
  const SYSTEMTIME approved = AttrDate(item, "approve-date"), agreed = AttrDate(item, "agree-date");
  return new CApproverRptCtlRecord(AttrInt(item, "uidx"), AttrInt(item, "co"), AttrInt(item, "seq"),
                                   AttrInt(item, "on"), name.c_str(), AttrInt(item, "office-pos"),
                                   AttrInt(item, "approve-type"), AttrInt(item, "approve-state"), comment.c_str(),
                                   &approved, &agreed, FALSE);
}

CMyReportRecordBase* RefererFromItem(const TiXmlElement* item) {
  using namespace kv_business;
  if (!item) return new CRefererRptCtlRecord();
  const std::u16string name = AttrText(item, "user-name"), state = AttrText(item, "approve-state"),
                       comment = AttrText(item, "comment");
  const SYSTEMTIME agreed = AttrDate(item, "agree-date");
  return new CRefererRptCtlRecord(AttrInt(item, "uidx"), AttrInt(item, "co"), AttrInt(item, "seq"),
                                  AttrInt(item, "on"), name.c_str(), AttrInt(item, "office-pos"),
                                  AttrInt(item, "approve-type"), state.c_str(), comment.c_str(), &agreed, FALSE);
}

// Both lists talk only to the document scripts: the approvers are read from
// the route script and saved with the document; deletes of either go to the
// document delete address.
constexpr char16_t kDocSaveScript[] = u"erp/docs_up";
constexpr char16_t kDocDeleteScript[] = u"api/groupware/edm-update.aspx";

}  // namespace

void CDocInputDlg::AddRouteLists() {
  CReportListScaffold::m_pLoginInfo = m_pLoginInfo;
  m_pAppRunSetting = m_pRunSetting;
  m_nMasterListID = IDC_DOC_INPUT_APPROVER_RPT;
  m_nDetailListID = IDC_DOC_INPUT_REFERER_RPT;

  ReportListDesc approvers;
  approvers.id = IDC_DOC_INPUT_APPROVER_RPT;
  approvers.nth = 0;
  approvers.report = &m_wndApproverRpt;
  approvers.make = ApproverFromItem;
  approvers.dummyMask = approvers.rootMask = 1;
  approvers.menuPos = 1;
  approvers.widthSlot = 1;
  approvers.dateColumns = {10, 11};
  approvers.comboColumns = {6, 7, 8};
  approvers.checkColumns = {4};
  for (int c : {1, 2, 3, 4, 5, 9, 10, 11}) approvers.handledEdits.set(static_cast<size_t>(c));
  approvers.loadScript = u"erp/approver_list";
  approvers.saveScript = kDocSaveScript;
  approvers.deleteScript = kDocDeleteScript;
  approvers.rowFields = {{"uidx", ReportRowField::kNumber, 1},          {"co", ReportRowField::kNumber, 2},
                         {"seq", ReportRowField::kNumber, 3},           {"on", ReportRowField::kCheck, 4},
                         {"uname", ReportRowField::kText, 5},           {"office_pos", ReportRowField::kOption, 6},
                         {"approve_type", ReportRowField::kOption, 7},  {"approve_state", ReportRowField::kOption, 8},
                         {"comment", ReportRowField::kText, 9},         {"approve_date", ReportRowField::kDate, 10},
                         {"agree_date", ReportRowField::kDate, 11}};
  approvers.loadTimeoutMs = kv_business::kLongListTimeoutMs;
  approvers.added = &m_pAddedApproverRptCtlRec;
  AddReportList(std::move(approvers));

  ReportListDesc referers;
  referers.id = IDC_DOC_INPUT_REFERER_RPT;
  referers.nth = 1;
  referers.report = &m_wndRefererRpt;
  referers.make = RefererFromItem;
  referers.dummyMask = referers.rootMask = 2;
  referers.menuPos = 2;
  referers.widthSlot = 2;
  referers.dateColumns = {10};
  referers.comboColumns = {6, 7};
  referers.checkColumns = {4};
  for (int c : {1, 2, 3, 4, 5, 8, 9, 10}) referers.handledEdits.set(static_cast<size_t>(c));
  referers.loadScript = u"erp/docs_list";
  referers.saveScript = kDocSaveScript;
  referers.deleteScript = kDocDeleteScript;
  referers.rowFields = {{"uidx", ReportRowField::kNumber, 1},         {"co", ReportRowField::kNumber, 2},
                        {"seq", ReportRowField::kNumber, 3},          {"on", ReportRowField::kCheck, 4},
                        {"uname", ReportRowField::kText, 5},          {"office_pos", ReportRowField::kOption, 6},
                        {"approve_type", ReportRowField::kOption, 7}, {"approve_state", ReportRowField::kText, 8},
                        {"comment", ReportRowField::kText, 9},        {"agree_date", ReportRowField::kDate, 10}};
  referers.loadTimeoutMs = kv_business::kLongListTimeoutMs;
  referers.added = &m_pAddedRefererRptCtlRec;
  AddReportList(std::move(referers));
}
