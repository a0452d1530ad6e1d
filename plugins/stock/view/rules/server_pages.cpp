// Window-free parts of the stock view's pages and account commands.
#include "server_pages.h"

#include <cstdio>
#include <iterator>

#include "md5_text.h"
#include "stock_web_query.h"
#include "view_services.h"

namespace talvoro {

namespace {

using F = page_format;

// The server pages in the order of the command table.
const server_page_s kPages[] = {
    {1341, u"founder/list", F::common, u"투자자 목록/약정서 보기", 17, false, true, -1},
    {3169, u"stock/users_term_list", F::common, u"고객 요금 할인율 보기", 17, false, true, -1},
    {3423, u"bbs/list", F::manual_board, u"문서 작성", 8, false, true, -1},
    {1258, u"stock/user_list", F::common, u"설치 사용자 목록", 2, false, true, -1},
    {1259, u"bbs/list", F::common, u"버그 리포트", 8, false, true, -1},
    {1260, u"stock/cafe_list", F::common, u"카페 리스트", 18, false, true, -1},
    {1251, u"stock/cafe_list", F::common, u"주포 카페 리스트", 19, false, true, -1},
    {1263, u"notice/list", F::common_app, u"공지사항 보기", 7, false, true, -1},
    {1322, u"stock/user_eq_pr", F::common_app, u"사용자 뽐내기 게시판 보기", 7, false, true, -1},
    {3171, u"stock/cafe_score_chart", F::common, u"카페 멤버/수익률 차트", 21, false, true, -1},
    {1249, u"stock/order_list", F::keyed, u"내 매매 내역 조회", 25, true, true, -1},
    {1242, u"stock/order_list", F::keyed, u"내 매매 내역 조회", 25, false, true, -1},
    {1286, u"stock/sms_list", F::keyed_short, u"내 매매 내역 조회", 25, false, true, -1},
    {1306, u"stock/user_score", F::keyed, u"자동매매 배틀 현황", 26, false, true, 0},
    {1506, u"stock/mystock", F::keyed, u"자동매매 설정 원격 제어", 26, false, true, -1},
    {3421, u"stock/user_accs_m", F::account, u"내 잔고 변동 내역 조회", 27, true, false, -1},
    {3435, u"stock/user_orders_m", F::account, u"내 잔고 변동 내역 조회", 27, true, false, -1},
    {956, u"stock/user_join", F::common, u"회원 가입", 3, false, true, -1},
    {950, u"app/dividend", F::common, u"앱 배포자 수익 조회(%s/%s 님)", 3, false, true, -1},
};

std::string Digits(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

// "co=&agc=&gdp=&deployer=&uidx=&tk=" of the common formats.
std::string MemberFields(const page_fields_s& f) {
  return "co=" + Digits(f.co) + "&agc=" + Digits(f.agc) + "&gdp=" + Digits(f.gdp) + "&deployer=" + Digits(f.deployer) +
         "&uidx=" + Digits(static_cast<int>(f.uidx)) + "&tk=" + EscapeQueryValue(f.tk);
}

void ReplaceAll(std::string* text, const std::string& what, const std::string& with) {
  for (size_t at = text->find(what); at != std::string::npos; at = text->find(what, at + with.size()))
    text->replace(at, what.size(), with);
}

bool IsEightLetters(const std::string& tag) {
  if (tag.size() != 8) return false;
  for (char c : tag)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  return true;
}

}  // namespace

const server_page_s* FindServerPage(UINT command) {
  for (const server_page_s& page : kPages)
    if (page.command == command) return &page;
  return nullptr;
}

int ServerPageCount() { return static_cast<int>(std::size(kPages)); }

const server_page_s& ServerPageAt(int index) { return kPages[index]; }

std::string BuildServerPageAddress(page_format format, const page_fields_s& f) {
  if (f.address.empty()) return {};
  const std::string identity = EscapeQueryPairs(f.identity_query);
  switch (format) {
    case F::common:
      return f.address + "?b2b=stock&rsp=html&" + MemberFields(f) + "&" + identity;
    case F::common_app:
      return f.address + "?b2b=stock&rsp=html&" + MemberFields(f) + "&" + identity + "&apk=" + EscapeQueryValue(f.apk);
    case F::manual_board:
      return f.address + "?b2b=stock&rsp=html&bcd=manual&&" + MemberFields(f) + "&" + identity;
    case F::account:
      return f.address + "?b2b=stock&rsp=html&" + MemberFields(f) + "&" +
             EscapeExtraQuery("uid2=" + f.identity_escaped);
    case F::keyed:
      return f.address + "?key=" + EscapeQueryValue(f.key) + "&tk=" + EscapeQueryValue(f.tk) +
             "&uidx=" + Digits(static_cast<int>(f.uidx)) + "&agc=" + Digits(f.agc) + "&gdp=" + Digits(f.gdp) +
             "&deployer=" + Digits(f.deployer) + "&" + identity;
    case F::keyed_short:
      return f.address + "?key=" + EscapeQueryValue(f.key) + "&tk=" + EscapeQueryValue(f.tk) +
             "&uidx=" + Digits(static_cast<int>(f.uidx)) + "&" + identity;
  }
  return {};
}

std::string BuildLoginCheckKey(const SYSTEMTIME& time, const std::string& tag, const std::string& format) {
  const std::string useTag = IsEightLetters(tag) ? tag : std::string(kLoginKeyTagDefault);
  std::string text = format.empty() ? std::string(kLoginKeyFormatDefault) : format;
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%X%02X%02X%02X", time.wYear % 10000u, time.wMonth % 100u, time.wDay % 100u,
                time.wHour % 100u);
  char part[8];
  ReplaceAll(&text, "{tag}", useTag);
  std::snprintf(part, sizeof part, "%04u", time.wYear % 10000u);
  ReplaceAll(&text, "{yyyy}", part);
  std::snprintf(part, sizeof part, "%02u", time.wMonth % 100u);
  ReplaceAll(&text, "{mm}", part);
  std::snprintf(part, sizeof part, "%02u", time.wDay % 100u);
  ReplaceAll(&text, "{dd}", part);
  std::snprintf(part, sizeof part, "%02u", time.wHour % 100u);
  ReplaceAll(&text, "{hh}", part);
  char digest[33] = {};
  MD5EncodeText(text.c_str(), digest);
  return useTag + stamp + digest;
}

std::u16string UpdateLoginIdSuffixes(const std::u16string& list, const std::u16string& loginId, bool* changed) {
  if (changed) *changed = false;
  const size_t at = loginId.find(u'@');
  if (at == std::u16string::npos) return list;
  const std::u16string suffix = loginId.substr(at);
  // The entries without their marks.
  std::u16string plain;
  for (char16_t c : list)
    if (c != u'*') plain.push_back(c);
  std::u16string out;
  bool found = false;
  size_t begin = 0;
  while (begin < plain.size()) {
    size_t end = plain.find(u';', begin);
    if (end == std::u16string::npos) end = plain.size();
    const std::u16string entry = plain.substr(begin, end - begin);
    if (!entry.empty()) {
      if (entry == suffix && !found) {
        out += u'*';
        found = true;
      }
      out += entry + u";";
    }
    begin = end + 1;
  }
  if (!found) {
    const std::u16string added = u"*" + suffix + u";";
    if (out.size() + added.size() > kLoginSuffixListMax) {
      // The new entry takes the first entry's place.
      const size_t firstEnd = out.find(u';');
      out = added + (firstEnd == std::u16string::npos ? std::u16string() : out.substr(firstEnd + 1));
    } else {
      out += added;
    }
  }
  if (changed) *changed = out != list;
  return out;
}

}  // namespace talvoro
