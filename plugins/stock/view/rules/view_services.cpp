// Window-free parts of the stock view's services.
#include "view_services.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "stock_option.h"
#include "stock_web_query.h"

namespace talvoro {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trimmed(const std::u16string& text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

char16_t Folded(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool EqualsNoCase(const char16_t* a, const std::u16string& b) {
  size_t i = 0;
  for (; a[i] && i < b.size(); ++i)
    if (Folded(a[i]) != Folded(b[i])) return false;
  return !a[i] && i == b.size();
}

bool StartsWith(const char16_t* name, const std::u16string& prefix) {
  for (size_t i = 0; i < prefix.size(); ++i)
    if (name[i] != prefix[i]) return false;  // also stops at the name's end
  return true;
}

// Each '&'-separated pair of a query text in the extra-query form, the
// leading '&' kept.
std::string EscapePairs(const std::string& text) {
  std::string out;
  size_t at = 0;
  while (at <= text.size()) {
    size_t end = text.find('&', at);
    if (end == std::string::npos) end = text.size();
    if (at > 0 || end > 0) {
      if (at > 0) out += '&';
      out += EscapeExtraQuery(std::string_view(text).substr(at, end - at));
    }
    if (end == text.size()) break;
    at = end + 1;
  }
  return out;
}

}  // namespace

std::u16string ConditionSlotName(const char16_t* names, int slot) {
  if (!names || slot < 0) return {};
  const std::u16string list(names);
  std::u16string first;
  size_t at = 0;
  for (int piece = 0; at <= list.size(); ++piece) {
    size_t end = list.find(u';', at);
    if (end == std::u16string::npos) end = list.size();
    const std::u16string name = Trimmed(list.substr(at, end - at));
    if (piece == 0) first = name;
    if (piece == slot) return name;
    if (end == list.size()) break;
    at = end + 1;
  }
  return first;
}

double StepSimulatedChange(double* rate, BYTE* down, int32_t* phase) {
  double r = *rate;
  if (r > 30) {
    *down = 1;
    *phase = *phase != 0 ? 2 : 1;
  } else if (r < 0) {
    *phase = 0;
    *down = 0;
  } else if (r <= 20) {
    if (!*down) {
      *rate = r + 1;
      return *rate;
    }
    if (*phase == 1) {
      *phase = 2;
      *down = 0;
    }
  }
  r += *down ? -1 : 1;
  *rate = r;
  return r;
}

const toolbar_option_list_s kToolbarOptionLists[kToolbarOptionListCount] = {
    {695,
     u"5:5초 분할매도;10:10초 분할매도;15:15초 분할매도;20:20초 분할매도;25:25초 분할매도;30:30초 분할매도;40:40초 "
     u"분할매도;50:50초 분할매도;60:60초 분할매도;120:120초 분할매도;"},
    {697,
     u"-2:#2%씩 분할매도;-3:#3%씩 분할매도;-4:#4%씩 분할매도;-5:#5%씩 분할매도;-6:#6%씩 분할매도;-7:#7%씩 "
     u"분할매도;-10:#10%씩 분할매도;-12:#12%씩 분할매도;-15:#15%씩 분할매도;-20:#20%씩 분할매도;-30:#30%씩 "
     u"분할매도;-40:#40%씩 분할매도;-50:#50%씩 분할매도;10:10만원씩 분할매도;15:15만원씩 분할매도;20:20만원씩 "
     u"분할매도;30:30만원씩 분할매도;40:40만원씩 분할매도;50:50만원씩 분할매도;60:60만원씩 분할매도;70:70만원씩 "
     u"분할매도;80:80만원씩 분할매도;90:90만원씩 분할매도;100:100만원씩 분할매도;125:125만원씩 "
     u"분할매도;150:150만원씩 분할매도;175:175만원씩 분할매도;200:200만원씩 분할매도;300:300만원씩 "
     u"분할매도;500:500만원씩 분할매도;1000:1000만원씩 분할매도"},
    {233, u"1530:오후 3시30분;1600:오후 4시00분;1630:오후 4시30분;"},
    {622, u"0:장종료전 매도안함;1:장종료 20분전 수익매도;2:장종료 20분전 문자;"},
    {719,
     u"-1000:*손절안함*;-10:-1% 손절;-15:-1.5% 손절;-20:-2% 손절;-25:-2.5% 손절;-30:-3% 손절;-35:-3.5% "
     u"손절;-40:-4% 손절;-45:-4.5% 손절;-50:-5% 손절;-60:-6% 손절;-65:-6.5% 손절;-70:-7% 손절;-75:-7.5% "
     u"손절;-80:-8% 손절;-85:-8.5% 손절;-90:-9% 손절;-100:-10% 손절;-110:-11% 손절;-120:-12% 손절;-130:-13% "
     u"손절;-140:-14% 손절;-150:-15% 손절;-160:-16% 손절;-170:-17% 손절;-180:-18% 손절;-190:-19% 손절;-200:-20% "
     u"손절;-250:-25% 손절;-300:-30% 손절;-400:-40% 손절;-500:-50% 손절;-600:-60% 손절;-700:-70% 손절;"},
    {896, u"0:*SMS 알림없음;1500:pm.3시 문자알림;1600:pm.4시 문자알림"},
    {3174,
     u"0:* 청산매도 시간 설정;930:am.9시30분 청산매도;950:am.9시50분 청산매도;1000:am.10시 청산매도;1510:pm."
     u"3시10분 청산매도;1610:pm.4시10분 청산매도;1900:pm.7시 청산매도(테스트)"},
    {3438,
     u"100:전량매도;90:90% 매도;80:80% 매도;70:70% 매도;60:60% 매도;50:50% 매도;40:40% 매도;30:30% 매도;20:20% "
     u"매도;10:10% 매도;"},
    {377,
     u"10:1% 익절;13:1.3% 익절;15:1.5% 익절;17:1.7% 익절;20:2% 익절;25:2.5% 익절;30:3% 익절;35:3.5% 익절;40:4% "
     u"익절;45:4.5% 익절;50:5% 익절;60:6% 익절;70:7% 익절;80:8% 익절;90:9% 익절;100:10% 익절;125:12.5% "
     u"익절;150:15% 익절;175:17.5% 익절;200:20% 익절;250:25% 익절;300:30% 익절;350:35% 익절;400:40% "
     u"익절;450:45% 익절;500:50% 익절;600:60% 익절;1000:100% 익절;"},
    {378,
     u"10:1% 간격;15:1.5% 간격;20:2% 간격(권장);25:2.5% 간격;30:3% 간격;35:3.5% 간격;40:4% 간격;45:4.5% "
     u"간격;50:5% 간격;60:6% 간격;70:7% 간격;80:8% 간격;90:9% 간격;100:10% 간격;120:12% 간격;150:15% "
     u"간격;170:17% 간격;200:20% 간격;300:30% 간격;400:40% 간격;500:50% 간격;"},
    {369, u"0:갭 없음;3:+0.3% 갭(보정);5:+0.5% 갭(보정);8:+0.8% 갭(보정);"},
    {646,
     u"0:안함(자동매수 금지);50:50만원;100:100만원;200:200만원;250:250만원;300:300만원;400:400만원;500:500만원;"
     u"600:600만원;700:700만원;800:800만원;1000:1,000만원;"},
};

int ClampAllowedBuyPriceRate(int rate) {
  if (rate < 5) return 10;
  if (rate > 20) return 20;
  return rate;
}

double SplitAmountOfMoney(double splitSellMoney) {
  // Whole units of 10,000 won; a count of 0 or less stays as it is.
  const double units = static_cast<double>(static_cast<int64_t>(splitSellMoney / 10000));
  return units <= 0 ? units : units * 10000;
}

void NormalizeReloadedOptions(stock_option_s* option) {
  if (!option) return;
  option->buy_eq_cnt_max = 4;
  option->sell_eq_cnt_max = 0;
  option->allowed_buy_price_rate = ClampAllowedBuyPriceRate(option->allowed_buy_price_rate);
}

std::string EscapeQueryPairs(const std::string& text) { return EscapePairs(text); }

std::string BuildPageQuery(const page_query_s& q) {
  char head[160];
  std::snprintf(head, sizeof head, "?b2b=stock&rsp=html&co=%d&agc=%d&gdp=%d&deployer=%d&uidx=%d&tk=", q.co, q.agc,
                q.gdp, q.deployer, static_cast<int>(q.uidx));
  std::string text = q.url + head + EscapeQueryValue(q.tk) + "&" + EscapePairs(q.extra_query);
  if (q.general) text += "&apk=" + EscapeQueryValue(q.apk) + EscapePairs(q.apk_extra);
  return text;
}

bool BuildPaymentNotice(int type, const char16_t* b2b, const std::u16string& account, int agc, int runAgc, int gdp,
                        int deployer, payment_notice_s* out) {
  if (!out) return false;
  payment_notice_s n;
  switch (type) {
    case 4:
      n.kind = 17;
      n.title = u"SMS요금결제";
      n.fee_key = u"sms.fee";
      break;
    case 5:
      n.kind = 17;
      n.title = u"CAFE요금결제";
      n.fee_key = u"stock.cafe.fee";
      break;
    case 6:
      n.kind = 18;
      n.title = u"이벤트";
      n.fee_key = account;
      break;
    default:
      return false;
  }
  n.service = (b2b && b2b[0]) ? std::u16string(b2b).substr(0, 19) : std::u16string(u"stock");
  n.agc = agc;
  n.run_agc = runAgc;
  n.type = type;
  n.gdp = gdp;
  n.deployer = deployer;
  *out = std::move(n);
  return true;
}

int SetOptionText(char** field, char* text, int copy, int freeIfUnchanged, BYTE* state) {
  if (!field) return 0;
  if (text) {
    if (*field && std::strcmp(*field, text) == 0) {
      if (!copy && freeIfUnchanged) std::free(text);
      return 0;
    }
    char* value = text;
    if (copy) {
      const size_t length = std::strlen(text);
      value = static_cast<char*>(std::malloc(length + 1));
      if (!value) return 0;
      std::memcpy(value, text, length + 1);
    }
    std::free(*field);
    *field = value;
  } else {
    if (!*field) return 0;
    std::free(*field);
    *field = nullptr;
  }
  if (state && !*state) *state = 2;
  return 1;
}

Stock_s* FindStockByNamePrefix(const StockMap& stocks, const char16_t* text, int market) {
  if (!text || !text[0]) return nullptr;
  const std::u16string wanted(text);
  Stock_s* prefix = nullptr;
  Stock_s* fallback = nullptr;
  for (const auto& item : stocks) {
    Stock_s* stock = item.second;
    if (!stock || !stock->name) continue;
    const bool inMarket = market <= 0 || static_cast<unsigned char>(stock->market) == market;
    const bool equal = EqualsNoCase(stock->name, wanted);
    if (equal && inMarket) return stock;
    const bool starts = StartsWith(stock->name, wanted);
    if (starts && inMarket) {
      prefix = stock;
    } else if (equal || starts) {
      if (!fallback || static_cast<unsigned char>(stock->market) < static_cast<unsigned char>(fallback->market))
        fallback = stock;
    }
  }
  return prefix ? prefix : fallback;
}

}  // namespace talvoro
