// The member import's workbook rows and log lines, and the group pages'
// addresses.
#include "cafe_member_import.h"

#include <algorithm>
#include <cstdio>

#include "codegen_excel.h"
#include "platform/base/codepage.h"
#include "stock_web_query.h"
#include "str_date.h"

namespace talvoro {
namespace {

// Turns a workbook sheet into member rows and log lines, and builds the query texts and one full
// address for the group's web pages. ReadCafeMemberRows walks the sheet and leaves the date column
// to CafeMemberDate; the log functions only format what they are given. The three query functions
// put the same site and identity values through CWebQuery, while CafeAdminPageUrl first compares
// two parsed addresses and gives an empty text when a check fails. Nothing is kept between calls,
// so they need no order.
std::u16string Lower(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return out;
}

// Only A to Z change, so the result does not depend on the locale and UTF-8 bytes above 0x7F stay
// as they are.
std::string LowerA(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

std::string U8(std::u16string_view text) { return platform::WideToUtf8(std::u16string(text)); }
std::u16string W(std::string_view text) { return platform::Utf8ToWide(std::string(text)); }

// The scheme ("http" or "https", lower case) and the host (lower case, no
// port) of an absolute address; false for anything else or an address with
// user information.
bool SplitWebAddress(std::string_view url, std::string* scheme, std::string* host) {
  // The outputs are filled step by step, so after a false result they may hold part of an address
  // and must not be used.
  const size_t colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  *scheme = LowerA(url.substr(0, colon));
  if (*scheme != "http" && *scheme != "https") return false;
  std::string_view rest = url.substr(colon + 3);
  const size_t end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, end);
  // Text before '@' is user information, and some address parsers take a backslash as a slash;
  // with either, the host read here could differ from the one that is opened.
  if (authority.find('@') != std::string_view::npos || authority.find('\\') != std::string_view::npos) return false;
  // A bracketed IPv6 host has colons of its own, so it is cut after ']' and not at the first ':'.
  // Any other host ends at its port: "Host:8443" becomes "host".
  if (!authority.empty() && authority.front() == '[') {
    const size_t close = authority.find(']');
    if (close == std::string_view::npos) return false;
    authority = authority.substr(0, close + 1);
  } else if (const size_t port = authority.find(':'); port != std::string_view::npos) {
    authority = authority.substr(0, port);
  }
  *host = LowerA(authority);
  return !host->empty();
}

void AddIdentity(CWebQuery* q, const CafePageIdentity& id) {
  q->AddInt("uidx", id.uidx);
  q->Add("tk", id.tk);
  q->Add("uid2", U8(id.uid2));
  q->Add("uname2", U8(id.uname2));
}

void AddSite(CWebQuery* q, const CafePageIdentity& id) {
  q->AddInt("co", id.co);
  q->AddInt("agc", id.agc);
  q->AddInt("gdp", id.gdp);
  q->AddInt("deployer", id.deployer);
}

}  // namespace

platform::workbook::BookKind CafeMemberBookKind(std::u16string_view path) {
  // The folder part goes first, so a dot in a folder name is not taken for the extension:
  // "a.xlsx\list" leaves "list", which has no dot and opens as Binary.
  const size_t slash = path.find_last_of(u"/\\");
  const std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = name.find_last_of(u'.');
  const bool xml = dot != std::u16string_view::npos && Lower(name.substr(dot + 1)) == u"xlsx";
  return xml ? platform::workbook::BookKind::Xml : platform::workbook::BookKind::Binary;
}

int CafeMemberKindOfSheet(std::u16string_view sheetName, int commandKind) {
  if (sheetName == u"고객목록") return kCafeMemberUsers;
  if (sheetName == u"직원명부" || sheetName == u"직원목록") return kCafeMemberStaff;
  return commandKind;
}

std::u16string CafeMemberDate(const platform::workbook::Sheet* sheet, int row, int col) {
  if (!sheet) return {};
  SYSTEMTIME date{};
  if (!CodeGenGetDateValueFromExcelCell(sheet, row, col, &date, nullptr, 0, 0) || date.wYear == 0) {
    // A failed or yearless cell read may have left values in the structure, so it is cleared
    // before the text is tried. A year of 0 marks "no date" from here on.
    date = SYSTEMTIME{};
    const char16_t* text = sheet->readStr(row, col);
    if (!text || !text[0] || !Str2Date(text, &date, 0, 0, nullptr, nullptr)) date.wYear = 0;
  }
  if (date.wYear == 0) return {};
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", date.wYear, date.wMonth, date.wDay);
  return W(buf);
}

std::vector<CafeMemberRow> ReadCafeMemberRows(const platform::workbook::Sheet* sheet, int firstRow) {
  std::vector<CafeMemberRow> rows;
  if (!sheet) return rows;
  // lastRow() is one past the last used row, hence the strict comparison.
  for (int r = std::max(firstRow, 0); r < sheet->lastRow(); ++r) {
    const char16_t* name = sheet->readStr(r, 1);
    if (!name || !name[0]) continue;
    CafeMemberRow row;
    // Rows without a name are skipped, so the position in the vector can differ from the row in
    // the sheet; the sheet's own row is kept here.
    row.row = r;
    row.name = name;
    if (const char16_t* tel = sheet->readStr(r, 2)) {
      row.tel = tel;
    } else if (sheet->cellType(r, 2) == platform::workbook::CellType::Number) {
      // A number typed into the telephone column: its digits.
      char buf[64];
      // "%.0f" writes neither exponent nor decimals: 1012345678.0 becomes "1012345678". A zero
      // typed in front is not part of a number cell's value and so cannot appear.
      std::snprintf(buf, sizeof buf, "%.0f", sheet->readNum(r, 2));
      row.tel = W(buf);
    }
    row.regDate = CafeMemberDate(sheet, r, 3);
    rows.push_back(std::move(row));
  }
  return rows;
}

std::u16string CafeMemberLogLine(int file, int files, int count, int sheetIndex, std::u16string_view sheetName,
                                 std::u16string_view name, std::u16string_view tel, std::string_view err,
                                 std::string_view msg) {
  // File 1 of 2, running count 5 and sheet 0 start the line as "> [1/2](5) : 0:". The err and msg
  // texts are taken as UTF-8 and widened at the end.
  std::u16string line = u"> [" + W(std::to_string(file)) + u"/" + W(std::to_string(files)) + u"](" +
                        W(std::to_string(count)) + u") : " + W(std::to_string(sheetIndex)) + u":";
  line += sheetName;
  line += u" [";
  line += name;
  line += u" / ";
  line += tel;
  line += u"] --> ERR:" + W(err) + u"/" + W(msg) + u"\r\n";
  return line;
}

std::u16string CafeMemberFinishedLine(std::u16string_view fileName, int count) {
  return u"-----------------\r\nFinished. " + std::u16string(fileName) + u" : (" + W(std::to_string(count)) + u")\r\n";
}

std::string CafeAddGroupQuery(const CafePageIdentity& id) {
  CWebQuery q;
  q.Add("b2b", "stock");
  q.Add("rsp", "html");
  AddSite(&q, id);
  AddIdentity(&q, id);
  return "?" + q.Text();
}

std::string CafeGroupStocksQuery(const CafePageIdentity& id, int group) {
  CWebQuery q;
  q.Add("b2b", "stock");
  q.Add("rsp", "html");
  AddSite(&q, id);
  q.AddInt("cafe", group);
  q.Add("opcmd", "list");
  AddIdentity(&q, id);
  return "?" + q.Text();
}

std::string CafeJoinGroupQuery(const CafePageIdentity& id, int group) {
  CWebQuery q;
  q.Add("b2b", "stock");
  q.Add("rsp", "html");
  q.Add("opcmd", "join");
  q.AddInt("cafe", group);
  AddSite(&q, id);
  AddIdentity(&q, id);
  return "?" + q.Text();
}

std::string CafeAdminPageUrl(std::string_view adminUrl, std::string_view apiUrl, int co, int agc, int gdp, int deployer,
                             int group, std::string_view token) {
  std::string scheme, host, apiScheme, apiHost;
  if (!SplitWebAddress(adminUrl, &scheme, &host) || !SplitWebAddress(apiUrl, &apiScheme, &apiHost)) return {};
  // Only the hosts have to match, in lower case; a different port or scheme on the same host
  // passes this check.
  if (host != apiHost) return {};
  // The token goes only over TLS or to this machine.
  if (!IsTrustedApiUrl(adminUrl)) return {};
  // The cast keeps bytes above 0x7F from counting as negative where char is signed; without it
  // they would be refused along with blanks and control characters.
  for (char c : adminUrl)
    if (static_cast<unsigned char>(c) <= ' ' || c == '"') return {};
  CWebQuery q;
  q.AddInt("co", co);
  q.AddInt("agc", agc);
  q.AddInt("gdp", gdp);
  q.AddInt("deployer", deployer);
  q.AddInt("cafe", group);
  q.Add("tk", token);
  return std::string(adminUrl) + "?" + q.Text();
}

}  // namespace talvoro
