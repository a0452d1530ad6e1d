// The shop list: its row class, the list request and the reader of its reply,
// the title search and the column width text. The upload and the deletion
// are in shop_list_save.cpp.
#include "shop_list.h"

#include <tinyxml.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app_run_setting.h"
#include "http_client.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "str_date.h"
#include "str_encoding.h"
#include "str_webapi.h"
#include "xml_bounds.h"

namespace orlesk {
namespace {

// How deep a list reply may nest (data/items/item is three levels); deeper
// markup is refused before the recursive parser sees it.
constexpr int kReplyMaxDepth = 64;
// Room of the date text that Str2DateTimeW writes.
constexpr int kDateTextRoom = 40;

CXTPReportRecordItem* TextCell(LPCTSTR text) { return new CXTPReportRecordItemText(text ? text : u""); }
CXTPReportRecordItem* IndexCell(int value) {
  return new CMyReportRecordItemNumber(value, 0, u"%.0lf", u"", 0xE0E0E0, 0);
}

// The number truncated toward zero, held to the int range (NaN reads 0).
int TruncToInt(double value) {
  if (!(value == value)) return 0;
  if (value >= 2147483647.0) return INT_MAX;
  if (value <= -2147483648.0) return INT_MIN;
  return static_cast<int>(value);
}

std::u16string TextOf(const TCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

// The reply bytes (up to the first NUL) as UTF-16: UTF-8 after a mark when
// the body is longer than the mark, UTF-8 when well formed, else the ANSI
// code page.
std::u16string DecodeReply(const char* body, size_t length) {
  const std::string bytes(body, ::strnlen(body, length));
  if (bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
      static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
    return platform::Utf8ToWide(std::string_view(bytes).substr(3));
  if (StrIsUTF8TextDetected(bytes.c_str())) return platform::Utf8ToWide(bytes);
  return platform::AnsiToWide(bytes);
}

// A decimal attribute; missing, not a number or outside the int range: 0.
int AttrInt(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  if (!v) return 0;
  errno = 0;
  char* end = nullptr;
  const long long n = std::strtoll(v, &end, 10);
  if (end == v || errno == ERANGE || n < INT_MIN || n > INT_MAX) return 0;
  return static_cast<int>(n);
}

std::u16string AttrText(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? platform::Utf8ToWide(v) : std::u16string();
}

// The quoted SQL date text of an attribute ("null" when it is empty or
// missing), at most kRegDateTextMax characters.
std::u16string DateText(const TiXmlElement* e, const char* name) {
  const std::u16string text = AttrText(e, name);
  TCHAR sql[kDateTextRoom + 1] = {};
  SYSTEMTIME st{};
  Str2DateTimeW(text.c_str(), &st, sql, 0, nullptr, 0);
  sql[kRegDateTextMax] = 0;
  return sql;
}

}  // namespace

// ---- the row

CCategoryRptCtlRecord::CCategoryRptCtlRecord(int idx, int comIdx, LPCTSTR shopUrl, LPCTSTR category, LPCTSTR title,
                                             LPCTSTR ceoName, LPCTSTR regDate, int valid, int modified) {
  ReserveItems(kShopCellCount);
  AddItem(TextCell(u""));
  AddItem(IndexCell(idx));
  AddItem(IndexCell(comIdx));
  AddItem(TextCell(title));
  AddItem(TextCell(category));
  AddItem(TextCell(shopUrl));
  AddItem(TextCell(ceoName));
  AddItem(TextCell(regDate));
  AddItem(new CMyReportRecordItemCheck(valid));
  SetModified(modified, -1, -1);
}

CCategoryRptCtlRecord::~CCategoryRptCtlRecord() = default;

int CCategoryRptCtlRecord::GetIdx() { return TruncToInt(GetNumberValue(kCellIdx)); }
int CCategoryRptCtlRecord::GetComIdx() { return TruncToInt(GetNumberValue(kCellComIdx)); }
CString CCategoryRptCtlRecord::GetTitle() { return GetTextValue(kCellTitle); }
CString CCategoryRptCtlRecord::GetCategory() { return GetTextValue(kCellCategory); }
CString CCategoryRptCtlRecord::GetShopUrl() { return GetTextValue(kCellShopUrl); }
CString CCategoryRptCtlRecord::GetCeoName() { return GetTextValue(kCellCeoName); }
CString CCategoryRptCtlRecord::GetRegDate() { return GetTextValue(kCellRegDate); }
int CCategoryRptCtlRecord::GetValid() { return GetCheckValue(kCellValid); }

// ---- addresses

std::string ServiceUrl(std::u16string_view base, std::string_view path) {
  std::string url = platform::WideToUtf8(base);
  while (!url.empty() && url.back() == '/') url.pop_back();
  if (url.empty()) return {};
  if (url.find("://") == std::string::npos) url.insert(0, "http://");
  size_t skip = 0;
  while (skip < path.size() && path[skip] == '/') ++skip;
  url += '/';
  url.append(path.substr(skip));
  return url;
}

std::string ScriptApiUrl(std::u16string_view base, std::u16string_view pathKeyword, int scriptType) {
  if (base.empty() || pathKeyword.empty()) return {};
  // As StrMakeScriptApiUrl writes it (the base in the ANSI code page, "http://"
  // in front of a base without a scheme, one '/', the keyword without a
  // leading '/', the script extension), without its cut of a long base.
  std::string url = platform::WideToAnsi(base);
  if (url.find("://") == std::string::npos) url.insert(0, "http://");
  if (url.back() != '/') url += '/';
  if (pathKeyword.front() == u'/') pathKeyword.remove_prefix(1);
  url += platform::WideToAnsi(pathKeyword);
  char ext[16] = {};
  StrGetScriptFileExt(scriptType, ext, '.');
  url += ext;
  return url;
}

ShopAddresses ShopAddressesFor(const app_run_setting_s* settings, int project) {
  ShopAddresses a;
  if (!settings) return a;
  const std::u16string base = TextOf(settings->web_api_url);
  const std::string script = ScriptApiUrl(base, kShopListPath, settings->server_script_type);
  // kShopListQuery: "%s?rsp=xml&prj=%d".
  if (!script.empty()) a.listUrl = script + "?rsp=xml&prj=" + std::to_string(project);
  const std::u16string shop = TextOf(settings->shop_api_url);
  a.cateUpUrl = ServiceUrl(shop.empty() ? base : shop, kCateUpPath);
  return a;
}

// ---- the list

int ReadShopListReply(const char* body, size_t length, const TCHAR* category, CMyReportCtrl* report) {
  if (!body || length == 0 || !report) return 0;
  const std::string text = platform::WideToUtf8(DecodeReply(body, length));
  if (!kv_xml::IsBoundedXml(text, kReplyMaxDepth)) return 0;
  TiXmlDocument doc;
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) return 0;
  const TiXmlElement* data = doc.FirstChildElement("data");
  if (!data) return 0;
  // An "error" beside the items is not reported: the items are read.
  const TiXmlElement* items = data->FirstChildElement("items");
  if (!items) return 0;
  const std::u16string cate = TextOf(category);
  int added = 0;
  for (const TiXmlElement* item = items->FirstChildElement("item"); item; item = item->NextSiblingElement("item")) {
    const std::u16string title = AttrText(item, "title");
    const std::u16string shopUrl = AttrText(item, "shop-url");
    const std::u16string ceo = AttrText(item, "ceo-name");
    const std::u16string date = DateText(item, "reg-date");
    report->AddRecord(new CCategoryRptCtlRecord(AttrInt(item, "idx"), AttrInt(item, "co"), shopUrl.c_str(),
                                                cate.c_str(), title.c_str(), ceo.c_str(), date.c_str(), 1, 0));
    ++added;
  }
  return added;
}

int FetchShopList(CMyReportCtrl* report, const app_run_setting_s* settings, int project, const TCHAR* category) {
  if (!report) return 0;
  report->ResetContent(FALSE);
  const std::string url = ShopAddressesFor(settings, project).listUrl;
  int added = 0;
  if (!url.empty()) {
    char* body = nullptr;
    size_t length = 0;
    int status = 0;
    GfxHttpGetDataUsingCurl(url.c_str(), kShopListTimeoutMs, &body, &length, &status,
                            reinterpret_cast<const TCHAR*>(settings->http_c_api_key),
                            reinterpret_cast<const TCHAR*>(settings->http_c_api_uid), settings->http_c_api_uidx,
                            settings->http_c_api_token, nullptr, nullptr, kShopListAgent, nullptr, nullptr);
    // The body counts whatever the status said.
    if (body) added = ReadShopListReply(body, length, category, report);
    std::free(body);
  }
  report->Populate();
  return added;
}

// ---- search

int ApplyShopSearch(CMyReportCtrl* report, const CString& search) {
  if (!report) return 0;
  CString trimmed = search;
  trimmed.Trim();
  const std::u16string_view needle(trimmed.GetString(), static_cast<size_t>(trimmed.GetLength()));
  const bool all = needle.empty();
  CXTPReportRecords* records = report->GetRecords();
  int shown = 0;
  for (int i = 0; records && i < records->GetCount(); ++i) {
    CXTPReportRecord* record = records->GetAt(i);
    if (!record) continue;
    bool show = all;
    if (!show) {
      auto* title = dynamic_cast<CXTPReportRecordItemText*>(record->GetItem(kCellTitle));
      const char16_t* value = title ? title->GetValuePtr() : nullptr;
      show = value && std::u16string_view(value).find(needle) != std::u16string_view::npos;
    }
    record->SetVisible(show ? TRUE : FALSE);
    if (show) ++shown;
  }
  report->Populate();
  return shown;
}

// ---- column widths

std::u16string ColumnWidthText(CMyReportCtrl* report) {
  std::u16string text;
  CXTPReportColumns* columns = report ? report->GetColumns() : nullptr;
  if (!columns) return text;
  for (int i = 1; i < columns->GetCount(); ++i) {
    CXTPReportColumn* column = columns->GetAt(i);
    if (!column) continue;
    if (!text.empty()) text += u';';
    if (!column->IsVisible()) text += u'?';
    const std::string width = std::to_string(column->GetWidth());
    text.append(width.begin(), width.end());
  }
  return text;
}

}  // namespace orlesk
