// Exact money and the money-list fetch: the request form, the post and the
// reply read into money rows, summary groups and tax brackets.
#include <tinyxml.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include "app_run_setting.h"
#include "http_client.h"
#include "http_form.h"
#include "money_book.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "str_date.h"
#include "str_encoding.h"
#include "str_webapi.h"
#include "xml_bounds.h"

namespace quordel {

// ---- exact money

namespace {

template <typename Char>
bool IsBlank(Char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The one reader behind ParseMilli and ParseMilliA: integer digits (groups of
// three after the first when ',' separates them), an optional fraction, an
// optional sign, blanks around the whole; the magnitude is gathered unsigned
// with an overflow check, so no text can wrap.
template <typename Char>
bool ParseMilliT(const Char* p, const Char* end, int64_t* out) {
  while (p < end && IsBlank(*p)) ++p;
  while (end > p && IsBlank(end[-1])) --end;
  if (p == end) return false;
  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  constexpr uint64_t kLimit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + 1;  // |INT64_MIN|
  uint64_t units = 0;
  int digits = 0;     // integer digits read
  int groupRun = -1;  // digits since the last ',' (-1: no ',' seen)
  for (; p < end && *p != '.'; ++p) {
    if (*p == ',') {
      // A separator needs digits before it and, after the first, exactly three.
      if (digits == 0 || groupRun == 0 || (groupRun > 0 && groupRun != 3)) return false;
      if (groupRun < 0 && digits > 3) return false;
      groupRun = 0;
      continue;
    }
    if (*p < '0' || *p > '9') return false;
    const unsigned d = static_cast<unsigned>(*p - '0');
    if (units > (kLimit / kMilli - d) / 10) return false;
    units = units * 10 + d;
    ++digits;
    if (groupRun >= 0) ++groupRun;
  }
  if (groupRun >= 0 && groupRun != 3) return false;
  uint64_t fraction = 0;
  int fractionDigits = 0;
  bool roundUp = false;
  if (p < end) {  // '.'
    ++p;
    for (; p < end; ++p) {
      if (*p < '0' || *p > '9') return false;
      const unsigned d = static_cast<unsigned>(*p - '0');
      if (fractionDigits < 3) {
        fraction = fraction * 10 + d;
      } else if (fractionDigits == 3) {
        roundUp = d >= 5;  // half away from zero: the fourth decimal decides
      }
      ++fractionDigits;
    }
  }
  if (digits == 0 && fractionDigits == 0) return false;
  for (int i = fractionDigits; i < 3; ++i) fraction *= 10;
  uint64_t magnitude = units * static_cast<uint64_t>(kMilli) + fraction + (roundUp ? 1 : 0);
  if (magnitude > (negative ? kLimit : kLimit - 1)) return false;
  *out = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return true;
}

}  // namespace

bool ParseMilli(std::u16string_view text, int64_t* out) {
  if (!out) return false;
  return ParseMilliT(text.data(), text.data() + text.size(), out);
}

bool ParseMilliA(std::string_view text, int64_t* out) {
  if (!out) return false;
  return ParseMilliT(text.data(), text.data() + text.size(), out);
}

int64_t DoubleToMilli(double value) {
  if (std::isnan(value)) return 0;
  const double scaled = std::round(value * static_cast<double>(kMilli));
  // 2^63 is exactly representable; anything at or past it is cut to the range.
  if (scaled >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
  if (scaled <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(scaled);
}

std::string MilliToText(int64_t milli) {
  const bool negative = milli < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(milli) : static_cast<uint64_t>(milli);
  std::string text = std::to_string(magnitude / kMilli);
  unsigned fraction = static_cast<unsigned>(magnitude % kMilli);
  if (fraction) {
    char digits[4] = {static_cast<char>('0' + fraction / 100), static_cast<char>('0' + fraction / 10 % 10),
                      static_cast<char>('0' + fraction % 10), 0};
    for (int i = 2; i > 0 && digits[i] == '0'; --i) digits[i] = 0;
    text += '.';
    text += digits;
  }
  return negative ? "-" + text : text;
}

// ---- the money-list reply

namespace {

// Elements of a reply nest at most this deep ("data", "items", "item" need three).
constexpr int kMaxReplyDepth = 32;

// ---- attribute readings (absent or unreadable: 0, the empty text, a zero date)

const char* SkipBlanks(const char* v) {
  while (*v && IsBlank(*v)) ++v;
  return v;
}

// A decimal integer from the start of the text; outside 32 bits: 0.
int IntOf(const char* v) {
  if (!v) return 0;
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(v, &end, 10);
  if (end == v || errno == ERANGE || n < std::numeric_limits<int32_t>::min() || n > std::numeric_limits<int32_t>::max())
    return 0;
  return static_cast<int>(n);
}

// An unsigned decimal from the start of the text; a signed text reads 0
// instead of wrapping round.
uint64_t UInt64Of(const char* v) {
  if (!v) return 0;
  v = SkipBlanks(v);
  if (*v == '-') return 0;
  errno = 0;
  char* end = nullptr;
  const unsigned long long n = std::strtoull(v, &end, 10);
  return end == v || errno == ERANGE ? 0 : n;
}

uint32_t UIntOf(const char* v) {
  const uint64_t n = UInt64Of(v);
  return n > std::numeric_limits<uint32_t>::max() ? 0 : static_cast<uint32_t>(n);
}

// A decimal real, read the same in every locale; not finite: 0.
double RealOf(const char* v) {
  if (!v) return 0;
  v = SkipBlanks(v);
  if (*v == '+') ++v;
  double d = 0;
  const auto r = std::from_chars(v, v + std::strlen(v), d);
  return r.ec != std::errc() || !std::isfinite(d) ? 0 : d;
}

std::u16string TextOf(const char* v) { return v ? platform::Utf8ToWide(v) : std::u16string(); }

// A malloc'd UTF-16 copy, as the framework's release functions expect.
TCHAR* HeapTextOf(const char* v) {
  if (!v) return nullptr;
  const std::u16string text = platform::Utf8ToWide(v);
  auto* copy = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!copy) return nullptr;
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
  return copy;
}

SYSTEMTIME DateOf(const char* v) {
  SYSTEMTIME st{};
  if (!v) return st;
  const std::u16string text = platform::Utf8ToWide(v);
  if (Str2DateTimeW(text.c_str(), &st, nullptr, 0, nullptr, 0) <= 0) st = SYSTEMTIME{};
  return st;
}

int IntAttr(const TiXmlElement* e, const char* name) { return e ? IntOf(e->Attribute(name)) : 0; }
uint32_t UIntAttr(const TiXmlElement* e, const char* name) { return e ? UIntOf(e->Attribute(name)) : 0; }
double RealAttr(const TiXmlElement* e, const char* name) { return e ? RealOf(e->Attribute(name)) : 0; }

// The reply as UTF-8 for the parser: well-formed UTF-8 as it is (a byte-order
// mark dropped), anything else read as the ANSI code page. Bytes after a NUL
// are not text.
std::string ReplyText(const char* body, size_t length) {
  if (!body || length == 0) return {};
  std::string text(body, strnlen(body, length));
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
      static_cast<unsigned char>(text[2]) == 0xBF)
    text.erase(0, 3);
  return StrIsUTF8TextDetected(text.c_str()) ? text : platform::AnsiToUtf8(text);
}

}  // namespace

// The attributes of one "item", by the cell they fill (null: absent).
struct MoneyItem {
  std::array<const char*, 35> cell{};
};

namespace {

// Reply attribute -> money cell (1-34).
const std::unordered_map<std::string_view, int>& CellsByAttribute() {
  static const std::unordered_map<std::string_view, int> cells = {
      {"outlay-idx", 1},      {"co", 2},           {"br", 3},           {"prj", 4},           {"uidx", 5},
      {"plan-date", 6},       {"pay-date", 7},     {"income-type", 8},  {"cate-idx", 9},      {"title", 10},
      {"user-name", 11},      {"description", 12}, {"outlay", 13},      {"outlay-sum", 14},   {"remainder", 15},
      {"comment", 16},        {"store-idx", 17},   {"store-name", 18},  {"store-biznum", 19}, {"store-tel", 20},
      {"pay-method-idx", 21}, {"pay-result", 22},  {"real-outlay", 23}, {"tax", 24},          {"tax-included", 25},
      {"card-idx", 26},       {"card-name", 27},   {"card-num", 28},    {"card-key", 29},     {"card-owner", 30},
      {"installment", 31},    {"favor", 32},       {"pay-type", 33},    {"noti-type", 34},
  };
  return cells;
}

// One pass over the item's attributes (a name appears once: the parser
// refuses a repeated one).
MoneyItem ReadItem(const TiXmlElement* e) {
  MoneyItem item;
  const auto& cells = CellsByAttribute();
  for (const TiXmlAttribute* a = e->FirstAttribute(); a; a = a->Next()) {
    const auto it = cells.find(std::string_view(a->Name()));
    if (it != cells.end()) item.cell[static_cast<size_t>(it->second)] = a->Value();
  }
  return item;
}

CMoneyRptCtlRecord* NewMoneyRow(const MoneyItem& item) {
  const auto& c = item.cell;
  const SYSTEMTIME planDate = DateOf(c[6]);
  const SYSTEMTIME payDate = DateOf(c[7]);
  int64_t outlay = 0;
  if (c[13] && !ParseMilliA(c[13], &outlay)) outlay = 0;
  auto* row = new CMoneyRptCtlRecord(
      IntOf(c[1]), IntOf(c[2]), IntOf(c[3]), IntOf(c[4]), IntOf(c[5]), &planDate, &payDate, UIntOf(c[8]), UIntOf(c[9]),
      TextOf(c[10]).c_str(), TextOf(c[11]).c_str(), TextOf(c[12]).c_str(), MilliToDouble(outlay), UInt64Of(c[14]),
      RealOf(c[15]), TextOf(c[16]).c_str(), IntOf(c[17]), TextOf(c[18]).c_str(), TextOf(c[19]).c_str(),
      TextOf(c[20]).c_str(), UIntOf(c[21]), TextOf(c[22]).c_str(), RealOf(c[23]), RealOf(c[24]), IntOf(c[25]),
      UIntOf(c[26]), TextOf(c[27]).c_str(), TextOf(c[28]).c_str(), TextOf(c[29]).c_str(), TextOf(c[30]).c_str(),
      UIntOf(c[31]), IntOf(c[32]), IntOf(c[33]), IntOf(c[34]), 0);
  row->SetOutlayMilli(outlay);
  return row;
}

void ReadSumGroups(const TiXmlElement* data, summary_data_group_map_t* sums) {
  const TiXmlElement* all = data->FirstChildElement("sum-groups");
  for (const TiXmlElement* g = all ? all->FirstChildElement("sum-group") : nullptr; g;
       g = g->NextSiblingElement("sum-group")) {
    const uint32_t key = UIntAttr(g, "idx");
    if (sums->count(key)) continue;  // the first list of an index stays
    auto* list = new std::vector<summary_data_s*>();
    (*sums)[key] = list;
    for (const TiXmlElement* s = g->FirstChildElement("sum"); s; s = s->NextSiblingElement("sum")) {
      auto* entry = new summary_data_s{};
      entry->name = HeapTextOf(s->Attribute("name"));
      entry->idx = UIntAttr(s, "idx");
      entry->big = IntAttr(s, "big");
      entry->mid = IntAttr(s, "mid");
      entry->type = IntAttr(s, "type");
      entry->cate = IntAttr(s, "cate");
      entry->value = RealAttr(s, "value");
      entry->value2 = RealAttr(s, "value2");
      entry->value3 = RealAttr(s, "value3");
      list->push_back(entry);
    }
  }
}

void ReadTaxRates(const TiXmlElement* data, tax_rate_list_t* taxes) {
  const TiXmlElement* all = data->FirstChildElement("tax-rates");
  for (const TiXmlElement* t = all ? all->FirstChildElement("tax-rate") : nullptr; t;
       t = t->NextSiblingElement("tax-rate")) {
    auto* rate = new tax_rate_s{};
    rate->title = HeapTextOf(t->Attribute("title"));
    rate->idx = UIntAttr(t, "idx");
    rate->country_idx = IntAttr(t, "country-idx");
    rate->corp_type = IntAttr(t, "corp-type");
    rate->rate = RealAttr(t, "rate");
    rate->is_rate = static_cast<BYTE>(UIntAttr(t, "is-rate"));
    rate->lower = RealAttr(t, "lower");
    rate->upper = RealAttr(t, "upper");
    rate->base_tax = RealAttr(t, "base-tax");
    taxes->push_back(rate);
  }
}

// A picker's date with the time of day the request sends; null when there is
// no valid date.
const SYSTEMTIME* RangeDate(const SYSTEMTIME* date, SYSTEMTIME* copy, bool end) {
  if (!date || date->wYear <= 1900 || date->wMonth < 1 || date->wMonth > 12 || date->wDay < 1 || date->wDay > 31)
    return nullptr;
  *copy = *date;
  copy->wHour = end ? 23 : 0;
  copy->wMinute = copy->wSecond = end ? 59 : 0;
  copy->wMilliseconds = 0;
  return copy;
}

}  // namespace

int CMoneyBook::ReadMoneyListReply(const char* body, size_t length, CXTPReportRecord* parent,
                                   summary_data_group_map_t* sums, tax_rate_list_t* taxes, int* outItems,
                                   int* outTotal) {
  if (outItems) *outItems = 0;
  if (outTotal) *outTotal = 0;
  // What a reply fills is emptied first: a refused reply leaves nothing of the last one.
  if (sums) GfxFreeSummaryDataGroupMap(sums);
  if (taxes) GfxFreeTaxRateList(taxes);
  const std::string text = ReplyText(body, length);
  if (text.empty() || !kv_xml::IsBoundedXml(text, kMaxReplyDepth)) return -1;
  TiXmlDocument doc;
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) return -1;
  const TiXmlElement* data = doc.RootElement();
  if (!data || std::strcmp(data->Value(), "data") != 0) return -1;
  int error = IntAttr(data, "err");
  if (const TiXmlElement* e = data->FirstChildElement("error")) error = IntAttr(e, "num");
  if (error != 0) return error;

  const TiXmlElement* items = data->FirstChildElement("items");
  if (outTotal) *outTotal = IntAttr(items, "total-cnt");
  if (sums) ReadSumGroups(data, sums);
  if (taxes) ReadTaxRates(data, taxes);
  CXTPReportRecords* target = parent ? parent->GetChilds() : m_pMoneyReport ? m_pMoneyReport->GetRecords() : nullptr;
  int n = 0;
  for (const TiXmlElement* e = items && target ? items->FirstChildElement("item") : nullptr; e;
       e = e->NextSiblingElement("item")) {
    CMoneyRptCtlRecord* row = NewMoneyRow(ReadItem(e));
    target->Add(row);
    OnMoneyRowParsed(n++, row);
  }
  if (outItems) *outItems = n;
  return 0;
}

std::string CMoneyBook::MoneyInOutUrl() const {
  if (!m_pBookSettings || !m_pBookSettings->web_api_url || !m_pBookSettings->web_api_url[0]) return {};
  const std::u16string base(m_pBookSettings->web_api_url);
  const std::u16string path(kMoneyInOutPath);
  // Room for the UTF-8 of base and path, a scheme, separators and an extension.
  std::string url((base.size() + path.size()) * 3 + 64, '\0');
  StrMakeScriptApiUrl(url.data(), base.c_str(), path.c_str(), m_pBookSettings->server_script_type, "", nullptr,
                      nullptr);
  url.resize(std::strlen(url.c_str()));
  return url;
}

curl_httppost* CMoneyBook::MakeMoneyListForm(int group, int rows, int page, const TCHAR* search) const {
  curl_httppost* first = nullptr;
  curl_httppost* last = nullptr;
  GfxHttpFillLoginData(&first, &last, m_pBookLogin, 0, -1, 0, -1, -1, -1, -1, -1);
  SYSTEMTIME start{}, end{};
  GfxHttpFillFetchCondition(&first, &last, nullptr, m_filter.ct, m_filter.grd, m_filter.tp, 0, rows, page, 0, 0, search,
                            RangeDate(m_pStart, &start, false), RangeDate(m_pEnd, &end, true), 0, 0, 0, 0, 0, "xml",
                            "xml");
  const std::pair<const char*, int> fields[] = {
      {"grp0", group},
      {"ct0", m_filter.ct},
      {"tp0", 0},
      {"prj0", m_nSelType},
      {"ptp0", m_nSecondNumber},
      {"co2", m_filter.co},
      {"br2", m_filter.br},
      {"div2", m_filter.div},
      {"team2", m_filter.team},
      {"dept2", m_filter.dept},
      {"all", m_filter.all ? 1 : 0},
      {"year", m_filter.year},
      {"month", m_filter.month & 0xFF},
  };
  for (const auto& [name, value] : fields) CURL_FORMADD_INT(&first, &last, name, value);
  return first;
}

CXTPReportRecord* CMoneyBook::FetchMoneyList(int group, int query, int addEmptyRow, int rows, int page,
                                             const TCHAR* search, summary_data_group_map_t* sums,
                                             tax_rate_list_t* taxes, int* outItems, int* outTotal) {
  if (outItems) *outItems = 0;
  if (outTotal) *outTotal = 0;
  if (m_bFetchBusy) return nullptr;
  m_bFetchBusy = TRUE;
  // The rows go with the list, the empty row among them.
  m_pMoneyEmptyRow = nullptr;
  if (m_pMoneyReport) m_pMoneyReport->ResetContent();
  CMoneyRptCtlRecord* parent = nullptr;
  int items = 0;
  int total = 0;
  if (query) {
    OnBeforeMoneyFetch();
    if (sums) GfxFreeSummaryDataGroupMap(sums);
    if (taxes) GfxFreeTaxRateList(taxes);
    char* reply = nullptr;
    size_t length = 0;
    int status = 0;
    int result = -1;
    const std::string url = MoneyInOutUrl();
    // Nothing is sent without an address or a login record.
    if (!url.empty() && m_pBookLogin) {
      curl_httppost* form = MakeMoneyListForm(group, rows, page, search);
      result = GfxHttpPostDataUsingCurl7(url.c_str(), form, TRUE, &reply, &length, &status, kMoneyFetchTimeoutMs,
                                         nullptr, nullptr, nullptr);
    }
    if (m_pMoneyReport && (m_nListOption & 0x02)) {
      parent = new CMoneyRptCtlRecord();
      parent->SetExpanded(TRUE);
      m_pMoneyReport->AddRecord(parent);
    }
    int error = -1;
    if (result >= 0 && status == 404)
      error = 404;
    else if (result >= 0 && status == 200 && reply)
      error = ReadMoneyListReply(reply, length, parent, sums, taxes, &items, &total);
    std::free(reply);
    m_nLastError = error;
  }
  if (addEmptyRow && m_pMoneyReport) {
    auto* row = new CMoneyRptCtlRecord();
    if (parent)
      parent->GetChilds()->Add(row);
    else
      m_pMoneyReport->AddRecord(row);
    m_pMoneyEmptyRow = row;
    OnMoneyEmptyRow(row);
  }
  if (m_pMoneyReport) m_pMoneyReport->Populate();
  m_bFetchBusy = FALSE;
  if (outItems) *outItems = items;
  if (outTotal) *outTotal = total;
  return parent;
}

}  // namespace quordel
