// The group list, the members and the recommendations of a group from the web API.
//
// The replies are read by the window-free readers (cafe_replies.h); here they
// become the group map, the combo, the list rows and the monitored copies.
// Every load holds m_csLoad for its whole run, so a load of the UI thread and
// a poll of the monitor never overlap. A load may run on the monitor's
// thread: it changes the records only (no notification reaches a window),
// and the window work (repopulating the lists, the combo, the cursor) goes
// through RunWindowWork.
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "cafe_dlg.h"
#include "cafe_replies.h"
#include "filtered_stock_record.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "stock_rec_dlg.h"
#include "stock_view.h"
#include "stock_web_query.h"

namespace {

constexpr int kGroupListTimeoutMs = 5000;
constexpr int kListTimeoutMs = 10000;

// The query values every list call ends with: gdp, deployer, uidx, tk, uid2.
void AddIdentity(talvoro::CWebQuery* q, const CStockView* view, const app_run_setting_s* run) {
  q->AddInt("gdp", run ? run->g_deployer_idx : 0);
  q->AddInt("deployer", run ? run->distributor_idx : 0);
  q->AddInt("uidx", view->m_nServerUidx);
  q->Add("tk", view->m_strServerToken);
  q->Add("uid2", platform::WideToUtf8(view->m_strServerUid2));
}

// An owned copy of a text (malloc), null for an empty one.
TCHAR* DupText(const std::u16string& text) {
  if (text.empty()) return nullptr;
  auto* out = static_cast<TCHAR*>(std::calloc(text.size() + 1, sizeof(TCHAR)));
  if (out) std::memcpy(out, text.data(), text.size() * sizeof(TCHAR));
  return out;
}

uint8_t* DupBytes(const std::string& bytes, uint32_t* length) {
  *length = 0;
  if (bytes.empty()) return nullptr;
  auto* out = static_cast<uint8_t*>(std::calloc(bytes.size() + 1, 1));
  if (!out) return nullptr;
  std::memcpy(out, bytes.data(), bytes.size());
  *length = static_cast<uint32_t>(bytes.size());
  return out;
}

char* DupNarrow(const std::string& text) {
  if (text.empty()) return nullptr;
  auto* out = static_cast<char*>(std::calloc(text.size() + 1, 1));
  if (out) std::memcpy(out, text.data(), text.size());
  return out;
}

group_info_s* MakeGroupRecord(const talvoro::cafe_group_s& g) {
  auto* record = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
  if (!record) return nullptr;
  record->idx = static_cast<uint32_t>(g.idx);
  record->chat_id = static_cast<uint32_t>(g.chat_id);
  record->chat_token = DupBytes(g.chat_token, &record->chat_token_len);
  record->ps_rates = DupNarrow(g.ps_rates);
  record->manager_tel = DupBytes(g.manager_tel, &record->manager_tel_len);
  record->title = DupText(g.title);
  record->admin_url = DupText(g.admin_url);
  record->manager_name = DupText(g.manager_name);
  record->sub_manager_ids = DupText(g.sub_manager_ids);
  return record;
}

void CopyNation(char* out, size_t size, const std::string& nation) {
  std::memset(out, 0, size);
  std::memcpy(out, nation.data(), std::min(nation.size(), size - 1));
}

// Profit of a price against the recommended price, percent; 0 without both.
double ProfitRate(double price, double recPrice) {
  return price > 0 && recPrice > 0 ? (price - recPrice) / recPrice * 100.0 : 0.0;
}

// A number truncated to an int, kept within its range.
int TruncInt(double value) {
  if (!(value > -2147483647.0)) return value < 0 ? -2147483647 : 0;  // NaN: 0
  return value < 2147483647.0 ? static_cast<int>(value) : 2147483647;
}

// The summary rows' captions, in their order.
const char16_t* const kSummaryCaptions[4] = {u"추천중 수익률 합계(100% 몰빵시 수익)", u"추천중 수익률 평균",
                                             u"*완료:수익률 합계(100% 몰빵시 수익)", u"*완료:평균 수익률"};

}  // namespace

// Spare blocks kept at most (about 100 MB).
constexpr size_t kMaxSpareCopies = 2048;

CCafeDlg::CLoadsAlive::~CLoadsAlive() {
  flag->store(false);
  for (Stock_s* stock : spare) std::free(stock);
}

Stock_s* CCafeDlg::NewMonitoredCopy() {
  if (m_loadsAlive.spare.empty()) return static_cast<Stock_s*>(std::calloc(1, sizeof(Stock_s)));
  Stock_s* stock = m_loadsAlive.spare.back();
  m_loadsAlive.spare.pop_back();
  std::memset(static_cast<void*>(stock), 0, sizeof(Stock_s));
  return stock;
}

void CCafeDlg::FreeMonitoredCopies(StockMap* monitored) {
  if (!monitored) return;
  for (auto& [key, stock] : *monitored) {
    if (stock) {
      GfxStockDataFree(stock);
      if (m_loadsAlive.spare.size() < kMaxSpareCopies)
        m_loadsAlive.spare.push_back(stock);
      else
        std::free(stock);
    }
    std::free(key);
  }
  monitored->clear();
}

void CCafeDlg::RunWindowWork(std::function<void()> job) {
  if (!job) return;
  if (platform::ui::IsUiThread() || !m_pView) {
    job();
    return;
  }
  std::shared_ptr<std::atomic<bool>> alive = m_loadsAlive.flag;
  m_pView->RunOnViewThread([this, alive, job = std::move(job)]() {
    if (!alive->load()) return;
    std::lock_guard<std::recursive_mutex> lock(m_csLoad);
    if (alive->load()) job();
  });
}

BOOL CCafeDlg::FetchListReply(CURL* curl, const std::string& url, int timeoutMs, std::string* reply, int* status) {
  if (!m_bPrefetchOnly) {
    auto it = m_mapPrefetched.find(url);
    if (it != m_mapPrefetched.end()) {
      *reply = std::move(it->second.first);
      *status = it->second.second;
      m_mapPrefetched.erase(it);
      return FALSE;
    }
  }
  m_pView->WebGet(curl, url, timeoutMs, talvoro::kWebApiBrowserAgent, reply, status);
  if (!m_bPrefetchOnly) return FALSE;
  m_mapPrefetched[url] = {std::move(*reply), *status};
  return TRUE;
}

group_info_s* CCafeDlg::FindGroup(int group) {
  const auto it = m_mapGroups.find(static_cast<uint32_t>(group));
  return it == m_mapGroups.end() ? nullptr : it->second;
}

void CCafeDlg::UpdateRecommendComposer() {
  if (m_pComposer) m_pComposer->SetGroupInfo(m_pGroup, &m_mapMonitored, m_nGroup, m_nManager, m_nSubManager);
}

void CCafeDlg::LoadGroupList(CURL* curl, int requested, group_info_s** record, int* group, int* manager,
                             int* subManager) {
  std::lock_guard<std::recursive_mutex> lock(m_csLoad);
  group_info_s* chosen = nullptr;
  int chosenIndex = 0, chosenManager = 0, chosenSub = 0;
  const auto output = [&]() {
    if (record) *record = chosen;
    if (group) *group = chosenIndex;
    if (manager) *manager = chosenManager;
    if (subManager) *subManager = chosenSub;
  };
  if (!m_pView || m_pView->m_nServerUidx < 1) {
    output();
    return;
  }
  // 2. The call.
  talvoro::CWebQuery q;
  q.Add("b2b", "stock");
  q.Add("rsp", "json");
  q.AddInt("co", m_pView->m_nServerCo);
  q.AddInt("agc", m_pView->m_nAgc);
  AddIdentity(&q, m_pView, m_pRunSetting);
  const std::string base = m_pView->WebApiUrl(u"stock/cafe_list");
  std::string reply;
  int status = -1;
  if (!base.empty() && FetchListReply(curl, base + "?" + q.Text(), kGroupListTimeoutMs, &reply, &status)) {
    output();
    return;
  }
  talvoro::cafe_group_reply_s groups;
  const bool read = talvoro::ReadCafeGroupList(reply.data(), reply.size(), status, &groups);
  // 3. Whatever the outcome the old groups go: from the map now, their
  // records once the window work below has run (the window may still show
  // them until then).
  auto old = std::shared_ptr<CafeGroupMap>(new CafeGroupMap, [](CafeGroupMap* map) {
    GfxGroupListClear(map);
    delete map;
  });
  old->swap(m_mapGroups);
  m_pGroup = nullptr;
  // 4./5. The kept groups; the requested one wins over the first one.
  struct combo_item_s {
    std::u16string text, title;
    int idx;
  };
  std::vector<combo_item_s> items;
  int selected = -1;
  if (read) {
    for (const talvoro::cafe_group_s& g : groups.groups) {
      if (m_mapGroups.count(static_cast<uint32_t>(g.idx))) continue;
      group_info_s* made = MakeGroupRecord(g);
      if (!made) continue;
      items.push_back({g.title + u" (" + g.manager_name + u")", g.title, g.idx});
      if (!chosen || g.idx == requested) {
        chosen = made;
        chosenIndex = g.idx;
        chosenManager = g.manager_idx;
        chosenSub = g.sub_manager_idx;
        selected = static_cast<int>(items.size()) - 1;
      }
      m_mapGroups.emplace(static_cast<uint32_t>(g.idx), made);
    }
  }
  RunWindowWork([this, items = std::move(items), selected, old]() {
    if (m_pGroupCombo) {
      m_pGroupCombo->ResetContent();
      for (const combo_item_s& item : items) {
        const int at = m_pGroupCombo->AddString(item.text.c_str());
        m_pGroupCombo->SetItemData(at, static_cast<DWORD_PTR>(item.idx));
      }
      m_pGroupCombo->SetCurSel(selected);
    }
    if (CXTPReportColumn* column = m_wndRecList.GetColumns()->Find(talvoro::kCafeCellGroup)) {
      CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
      options->GetConstraints()->RemoveAll();
      options->m_bAllowEdit = FALSE;
      options->m_bConstraintEdit = TRUE;
      for (const combo_item_s& item : items)
        options->AddConstraint(item.title.c_str(), static_cast<DWORD_PTR>(item.idx));
    }
  });
  output();
}

void CCafeDlg::LoadMembers(CURL* curl, int group, int reload, int incremental) {
  std::lock_guard<std::recursive_mutex> lock(m_csLoad);
  m_bBusy = 1;
  const int user = UserIndex();
  m_bIsManager = user != 0 && (user == m_nManager || user == m_nSubManager) ? 1 : 0;
  if (group < 1 || !m_pView) {
    m_bBusy = 0;
    return;
  }
  talvoro::CWebQuery q;
  q.AddInt("all", 1);
  q.Add("b2b", "stock");
  q.Add("rsp", "json");
  q.AddInt("cafe", group);
  q.AddInt("co", m_pLoginInfo ? static_cast<int>(m_pLoginInfo->com_idx) : 0);
  q.AddInt("agc", m_pView->m_nAgc);
  AddIdentity(&q, m_pView, m_pRunSetting);
  std::string url = m_pView->WebApiUrl(u"stock/cafe_member_list");
  if (!url.empty()) {
    url += "?" + q.Text();
    if (incremental && !m_mapMonitored.empty() && !m_strModTimeQuery.empty())
      url += "&mtm=" + platform::WideToUtf8(m_strModTimeQuery);
    std::string reply;
    int status = -1;
    if (FetchListReply(curl, url, kListTimeoutMs, &reply, &status)) {
      m_bBusy = 0;
      return;
    }
    if (reload) m_wndMemberList.ResetContent(FALSE);
    talvoro::cafe_member_reply_s members;
    if (talvoro::ReadCafeMemberList(reply.data(), reply.size(), status, m_bIsManager != 0, &members)) {
      SYSTEMTIME local{};
      ::GetLocalTime(&local);
      if (!members.info.mod_time.empty())
        std::snprintf(m_szModTime, sizeof m_szModTime, "%s", members.info.mod_time.c_str());
      const SYSTEMTIME now = talvoro::CafeMemberNow(members.info.cur_time, local);
      int row = 0;
      for (const talvoro::cafe_member_s& m : members.members) {
        SYSTEMTIME start{}, end{};
        talvoro::ReadCafeDateTime(m.start_date, &start);
        talvoro::ReadCafeDateTime(m.end_date, &end);
        const int period = talvoro::CafeMemberPeriod(start, end, now);
        m_wndMemberList.AddRecord(new CCafeUserRecord(
            ++row, m.uidx, m.group, 0, m.uid.c_str(), m.uname.c_str(), nullptr, m.start_date.c_str(),
            m.end_date.c_str(), m.refund_date.c_str(), m.refunded, m.state, TruncInt(m.order_money), period, u""));
      }
    }
  }
  if (url.empty() && reload) m_wndMemberList.ResetContent(FALSE);
  if (m_szModTime[0]) m_strModTimeQuery = talvoro::CafeModTimeQuery(m_szModTime);
  RunWindowWork([this]() { m_wndMemberList.Populate(); });
  m_bMembersLoaded = 1;
  m_bBusy = 0;
}

void CCafeDlg::UnlinkRecords(CMyReportCtrl* list, int slot, int forget) {
  if (!list) return;
  CXTPReportRecords* records = list->GetRecords();
  for (int i = 0; i < records->GetCount(); ++i) {
    auto* row = dynamic_cast<CCafeStockRecord*>(records->GetAt(i));
    if (!row || !row->m_pStock) continue;
    Stock_s* stock = row->m_pStock;
    stock->cafe_group = 0;
    stock->cafe_rec_index = 0;
    stock->signal_cut_rate = -100.0;
    stock->signal_profit_rate1 = -100.0;
    if (slot >= 0)
      if (void** link = CafeRowLink(stock, slot)) *link = nullptr;
    if (forget) row->m_pStock = nullptr;
  }
}

Stock_s* CCafeDlg::AddMonitoredRecommendation(CMyReportCtrl* list, StockMap* monitored, int slot, Stock_s* viewStock,
                                              const talvoro::cafe_rec_s& row, int approved, double price,
                                              double profitRate, int interest, int likes, int populate, int* isNew) {
  if (isNew) *isNew = 0;
  if (!list || !monitored || !viewStock || row.code.empty()) return nullptr;
  // 1. Known already.
  // The code as a stock keeps it (20 units).
  const size_t n = std::min<size_t>(row.code.size(), 20);
  std::vector<char16_t> key(row.code.begin(), row.code.begin() + static_cast<std::ptrdiff_t>(n));
  key.push_back(0);
  const auto found = monitored->find(key.data());
  if (found != monitored->end()) return found->second;
  // 2. The copy with the recommendation's values.
  Stock_s* stock = NewMonitoredCopy();
  if (!stock) return nullptr;
  stock->rec_state = static_cast<uint8_t>(row.State());
  stock->cafe_rec_index = row.idx;
  stock->cafe_rec_index2 = row.idx;
  stock->cafe_group = row.group;
  stock->market = row.market;
  CopyNation(stock->nation, sizeof stock->nation, row.nation_code);
  const auto setRules = [&](Stock_s* s) {
    s->rule_rec_price = row.buy_price_cur;
    s->rule_cut_rate = row.losscut_rate;
    s->rule_profit_rate1 = row.min_profit_rate;
    s->rule_profit_rate2 = row.min_profit_rate2;
    s->rule_weight = row.buy_rate;
    s->rule_finish_days = row.finish_days;
    s->rule_profit_rate = profitRate;
  };
  setRules(stock);
  // 3. The view's stock gets the same values; the row stands for it.
  setRules(viewStock);
  if (row.group > 0) viewStock->cafe_group = row.group;
  auto* record = new CCafeStockRecord(
      row.idx, row.group, row.State(), row.nation_code.c_str(), row.market, row.code.c_str(), row.name.c_str(),
      row.buy_or_sell, interest, row.cur_days, row.finish_days, price, row.buy_price_cur, row.buy_rate,
      row.min_profit_rate, row.min_profit_rate2, row.target_price, row.losscut_rate, row.cut_price, row.title.c_str(),
      row.buy_msg.c_str(), row.sell_msg.c_str(), row.author_idx, row.author_name.c_str(), likes, row.rec_date.c_str(),
      row.sell_date.c_str(), viewStock, approved, viewStock->rate, profitRate, row.profit_rate, row.profit_rate_day, 0,
      TruncInt(viewStock->change), m_bIsManager);
  if (void** link = CafeRowLink(viewStock, slot)) *link = record;
  if (void** link = CafeRowLink(stock, slot)) *link = record;
  list->AddRecord(record);
  // 4. Code, price and name of the copy; into the map.
  std::memcpy(stock->code, row.code.data(), n * sizeof(char16_t));
  stock->price = price;
  stock->interest_flag = static_cast<uint8_t>(interest);
  stock->in_use = 1;
  stock->rule_profit_rate = profitRate;
  stock->name = DupText(row.name);
  stock->rec_hold = 0;
  auto* mapKey = static_cast<char16_t*>(std::calloc(n + 1, sizeof(char16_t)));
  if (mapKey) {
    std::memcpy(mapKey, stock->code, n * sizeof(char16_t));
    monitored->emplace(mapKey, stock);  // not there: looked up above
  }
  if (isNew) *isNew = 1;
  if (populate) RunWindowWork([list]() { list->Populate(); });
  return stock;
}

int CCafeDlg::LoadRecommendedStocks(CURL* curl, int group, int reload, int incremental, int* firstNew, int* newCount) {
  std::lock_guard<std::recursive_mutex> lock(m_csLoad);
  if (newCount) *newCount = 0;
  if (!m_pView || m_pView->m_nServerUidx < 1 || group < 1 || ViewLoginState() < 1) return 0;
  // 2. Busy; the sums.
  m_bBusy = 1;
  double openSum = 0, doneSum = 0, doneClosingSum = 0, doneDailySum = 0;
  int openCount = 0, doneCount = 0, processed = 0, added = 0;
  bool rebuilt = false;
  // 3. The call.
  talvoro::CWebQuery q;
  q.Add("b2b", "stock");
  q.Add("rsp", "json");
  q.AddInt("cafe", group);
  q.AddInt("mycafe", JoinedGroup());
  q.AddInt("co", m_pLoginInfo ? static_cast<int>(m_pLoginInfo->com_idx) : 0);
  q.AddInt("agc", m_pView->m_nAgc);
  AddIdentity(&q, m_pView, m_pRunSetting);
  std::string url = m_pView->WebApiUrl(u"stock/cafe_rec_items_list");
  std::string reply;
  int status = -1;
  if (!url.empty()) {
    url += "?" + q.Text();
    if (incremental && !m_mapMonitored.empty() && !m_strModTimeQuery.empty())
      url += "&mtm=" + platform::WideToUtf8(m_strModTimeQuery);
    // 4. The reply.
    if (FetchListReply(curl, url, kListTimeoutMs, &reply, &status)) {
      m_bBusy = 0;
      return 0;
    }
  }
  talvoro::cafe_rec_reply_s recs;
  if (talvoro::ReadCafeRecList(reply.data(), reply.size(), status, &recs)) {
    // 5. The modification mark.
    if (!recs.info.mod_time.empty()) std::snprintf(m_szModTime, sizeof m_szModTime, "%s", recs.info.mod_time.c_str());
    // 6. Rebuild: asked for, or the user is not approved.
    rebuilt = recs.info.approved != 0 ? reload != 0 : true;
    if (rebuilt) {
      UnlinkRecords(&m_wndRecList, kCafeSlotRecommendations, 1);
      UnlinkRecords(&m_wndOpenList, kCafeSlotOpen, 1);
      m_wndRecList.ResetContent(FALSE);
      m_wndRecList.GetFooterRecords()->RemoveAll();
      m_wndOpenList.ResetContent(FALSE);
      // The auto-bought dialog's expert list goes empty with them.
      if (m_pExpertBuyList) m_pExpertBuyList->ResetContent(FALSE);
      for (CCafeStockRecord*& summary : m_pSummaryRows) summary = nullptr;
      FreeMonitoredCopies(&m_mapMonitored);
      FreeMonitoredCopies(&m_mapMonitored2);
    }
    const int approved = recs.info.approved;
    // 7. The rows.
    for (const talvoro::cafe_rec_s& r : recs.rows) {
      Stock_s* viewStock = m_pView->FindStockByCode(r.code.c_str(), nullptr, 0, nullptr);
      double price = 0, profit = 0;
      int interest = 0;
      char market = r.market;
      if (viewStock) {
        price = viewStock->price;
        interest = viewStock->interest_flag;
        profit = ProfitRate(price, r.buy_price_cur);
        market = viewStock->market;
      }
      talvoro::cafe_rec_s row = r;
      row.market = market;
      const int state = row.State();
      if (row.buy_or_sell == 1) {
        openSum += profit;
        ++openCount;
      } else {
        doneSum += profit;
        doneClosingSum += row.profit_rate;
        doneDailySum += row.profit_rate_day;
        ++doneCount;
      }
      if (row.group != group) continue;
      int isNew = 0;
      Stock_s* copy = nullptr;
      if (!viewStock) {
        m_wndRecList.AddRecord(new CCafeStockRecord(
            row.idx, group, state, row.nation_code.c_str(), market, row.code.c_str(), row.name.c_str(), row.buy_or_sell,
            interest, row.cur_days, row.finish_days, price, row.buy_price_cur, row.buy_rate, row.min_profit_rate,
            row.min_profit_rate2, row.target_price, row.losscut_rate, row.cut_price, row.title.c_str(),
            row.buy_msg.c_str(), row.sell_msg.c_str(), row.author_idx, row.author_name.c_str(), 0, row.rec_date.c_str(),
            row.sell_date.c_str(), nullptr, approved, 0, profit, row.profit_rate, row.profit_rate_day, 0, 0,
            m_bIsManager));
      } else {
        copy = AddMonitoredRecommendation(&m_wndRecList, &m_mapMonitored, kCafeSlotRecommendations, viewStock, row,
                                          approved, price, profit, interest, row.good_cnt, 0, &isNew);
      }
      if (state != 1) continue;
      if (!viewStock) {
        m_wndOpenList.AddRecord(new CCafeStockRecord(
            row.idx, group, 1, row.nation_code.c_str(), market, row.code.c_str(), row.name.c_str(), row.buy_or_sell,
            interest, row.cur_days, row.finish_days, price, row.buy_price_cur, row.buy_rate, row.min_profit_rate,
            row.min_profit_rate2, row.target_price, row.losscut_rate, row.cut_price, row.title.c_str(),
            row.buy_msg.c_str(), row.sell_msg.c_str(), row.author_idx, row.author_name.c_str(), 0, row.rec_date.c_str(),
            row.sell_date.c_str(), nullptr, approved, 0, 0, 0, 0, 0, 0, 0));
      } else if (copy && isNew) {
        ++added;
        if (firstNew && *firstNew == 0) {
          *firstNew = row.idx;
          m_strNotice = row.title.empty() ? row.name + u" : 추천되었습니다" : row.name + u" : " + row.title;
        }
        auto* open = new CCafeStockRecord(
            row.idx, group, 1, copy->nation, market, row.code.c_str(), row.name.c_str(), row.buy_or_sell, interest,
            row.cur_days, row.finish_days, price, row.buy_price_cur, row.buy_rate, row.min_profit_rate,
            row.min_profit_rate2, row.target_price, row.losscut_rate, row.cut_price, row.title.c_str(),
            row.buy_msg.c_str(), row.sell_msg.c_str(), row.author_idx, row.author_name.c_str(), 0, row.rec_date.c_str(),
            row.sell_date.c_str(), copy, approved, viewStock->rate, profit, row.profit_rate, row.profit_rate_day, 0,
            TruncInt(viewStock->change), m_bIsManager);
        m_wndOpenList.AddRecord(open);
        copy->cafe_group = group;
        copy->cafe_rec_index = row.idx;
        copy->signal_cut_rate = row.losscut_rate;
        copy->signal_profit_rate1 = row.min_profit_rate;
        copy->signal_profit_rate2 = row.min_profit_rate2;
        if (void** link = CafeRowLink(copy, kCafeSlotOpen)) *link = open;
        copy->rec_free = row.is_free != 0 ? 1 : 0;
        copy->rule_rec_price = row.buy_price_cur;
        copy->rule_profit_rate = copy->price > 0 && row.buy_price_cur > 0
                                     ? (copy->price - row.buy_price_cur) * 100.0 / row.buy_price_cur
                                     : 0.0;
        copy->rule_weight = row.buy_rate;
        copy->rule_finish_days = row.finish_days;
        copy->rule_cut_rate = row.losscut_rate;
        copy->rule_profit_rate1 = row.min_profit_rate;
        copy->rule_profit_rate2 = row.min_profit_rate2;
      }
      ++processed;
    }
    // 8. The mark's query form.
    if (m_szModTime[0]) m_strModTimeQuery = talvoro::CafeModTimeQuery(m_szModTime);
  }
  // 9. The summary rows.
  if (reload || rebuilt) {
    const double openAverage = openCount >= 1 ? openSum / openCount : 0;
    const double doneAverage = doneCount >= 1 ? doneSum / doneCount : 0;
    const double doneClosingAverage = doneCount >= 1 ? doneClosingSum / doneCount : 0;
    const double doneDailyAverage = doneCount >= 1 ? doneDailySum / doneCount : 0;
    const double change[4] = {openSum, openAverage, doneSum, doneAverage};
    const double profit[4] = {0, 0, doneClosingSum, doneClosingAverage};
    const double closing[4] = {0, 0, doneDailySum, doneDailyAverage};
    for (int i = 0; i < 4; ++i) {
      if (m_pSummaryRows[i]) continue;
      m_pSummaryRows[i] = new CCafeStockRecord(0, group, 0, nullptr, 0, u"", kSummaryCaptions[i], i < 2 ? 1 : 2, 0, 0,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, u"", u"", u"", 0, u"", 0, u"", u"", nullptr,
                                               0, change[i], profit[i], closing[i], 0, 0, 0, 0);
      m_wndRecList.GetFooterRecords()->Add(m_pSummaryRows[i]);
    }
  }
  // 10. The lists.
  RunWindowWork([this]() {
    m_wndRecList.Populate();
    m_wndOpenList.Populate();
    if (m_pExpertBuyList) m_pExpertBuyList->Populate();
  });
  if (newCount) *newCount = added;
  m_bBusy = 0;
  m_nLastFetchTick = ::GetTickCount64();
  return processed;
}

void CCafeDlg::RefreshFromServer(int enable) {
  // 1. The monitor switch.
  if (enable >= 0) SetMonitorSwitch(enable != 0);
  // 2. Logged in.
  if (ViewLoginState() <= 0) return;
  std::lock_guard<std::recursive_mutex> lock(m_csLoad);
  // 3. The group of the combo.
  int selected = 0;
  if (m_pGroupCombo && m_pGroupCombo->GetCurSel() >= 0)
    selected = static_cast<int>(m_pGroupCombo->GetItemData(m_pGroupCombo->GetCurSel()));
  if (m_nFlags & 1) return;
  m_nFlags |= 1;
  HCURSOR cursor = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  CURL* curl = curl_easy_init();
  m_bBusy = 1;
  ::Sleep(200);
  // 4. The groups.
  group_info_s* record = nullptr;
  int group = 0, manager = 0, subManager = 0;
  LoadGroupList(curl, selected, &record, &group, &manager, &subManager);
  m_nGroup = group;
  m_pGroup = record;
  m_nManager = manager;
  m_nSubManager = subManager;
  // 5. The group's context.
  if (group) {
    m_nFlags |= 2;
    const int user = UserIndex();
    m_bIsManager = user != 0 && (user == manager || user == subManager) ? 1 : 0;
  }
  // 6. Its recommendations and members; the composer.
  if (curl) curl_easy_reset(curl);
  LoadRecommendedStocks(curl, group, 1, 0, nullptr, nullptr);
  if (curl) curl_easy_reset(curl);
  LoadMembers(curl, group, 1, 0);
  UpdateRecommendComposer();
  // 7. Done.
  m_bBusy = 0;
  if (curl) curl_easy_cleanup(curl);
  ApplyViewStocks(m_pView ? &m_pView->m_stocks.Monitored() : nullptr);
  m_nFlags &= ~1;
  ::SetCursor(cursor);
}
