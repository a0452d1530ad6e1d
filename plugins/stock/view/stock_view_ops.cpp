// The view's services: the trade log, the candles and the price simulation,
// the marks on the holdings, the sounds, the sell orders, the broker login and
// its identity texts, the daily login record, the condition searches, and the
// request hooks.
#include <varnock/stock_records.h>

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "app_run_setting.h"
#include "broker/kh_open_api.h"
#include "ftp_client.h"
#include "md5_text.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/files.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/sound.h"
#include "settings_crypted_data.h"
#include "stock_list_records.h"
#include "stock_text.h"
#include "stock_view.h"
#include "str_base64.h"
#include "str_webapi.h"
#include "text_cipher.h"
#include "trade_options.h"

namespace {

constexpr int kSoundBuy = 0;
constexpr int kSoundSell = 1;

std::u16string Cut(LPCTSTR text, size_t limit) {
  std::u16string out;
  if (!text) return out;
  for (size_t n = 0; n < limit && text[n]; ++n) out.push_back(text[n]);
  return out;
}

}  // namespace

// ---- price simulation
// --------------------------------------------------------------

// ---- options
// ------------------------------------------------------------------------------------

// ---- lookups and marks
// --------------------------------------------------------------------------

// ---- sounds
// -------------------------------------------------------------------------------------

int CStockView::PlayPendingSound() {
  for (size_t i = 0; i < m_arSounds.size(); ++i) {
    stock_sound_s& sound = m_arSounds[i];
    if (!sound.play_pending) continue;
    sound.play_pending = 0;
    // The bytes stay in the sound list while the sound plays; a sound that is
    // missing or not a WAVE file stays silent, as does a PC without audio.
    if (!sound.data.empty()) {
      m_bSoundStarted = 1;
      PlaySound(reinterpret_cast<LPCTSTR>(sound.data.data()), nullptr, SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
    }
    return static_cast<int>(i);
  }
  return -1;
}

void CStockView::StopSounds() {
  if (!m_bSoundStarted) return;
  PlaySound(nullptr, nullptr, SND_PURGE);
  m_bSoundStarted = 0;
}

int CStockView::WebWindowCallback(void* context, int code, DWORD value, LPCTSTR /*text*/, void* /*data*/) {
  auto* view = static_cast<CStockView*>(context);
  if (!view) return 0;
  // The server pages' events are handled with the view's commands; the view
  // notes the event's code and value only: a page's text may carry the
  // login token in its address.
  view->WriteTradeLogForRecord(code, nullptr, u"웹창.이벤트", u"", u"", 0, 0, static_cast<int>(value));
  OnWebWindowNotice(view, code);
  return 1;
}

// ---- the request hooks
// --------------------------------------------------------------------------

void CStockView::BindRequestHooks() {
  m_requests.watch_sources = [this](stock_watch_sources_s& sources) {
    CSingleLockGuard lock(this);
    for (StockTrade_s* entry : m_stocks.Holdings()) {
      if (!entry) continue;
      if (!entry->stock) entry->stock = m_stocks.FindStock(entry->code);
      if (entry->stock) sources.holdings.push_back(entry->stock);
    }
    for (const auto& item : m_stocks.Monitored())
      if (item.second) sources.monitored.push_back(item.second);
    // The stock selected in the view is the order panel's.
    if (m_pOrderDlg) sources.selected = Cut(m_pOrderDlg->SelectedCode().c_str(), 20);
    for (const auto& item : m_stocks.Interest())
      if (item.second == 0 && item.first) sources.favorites.emplace_back(Cut(item.first, 20));
  };
  m_requests.main_stocks = [this] {
    CSingleLockGuard lock(this);
    std::vector<Stock_s*> stocks;
    stocks.reserve(m_stocks.Main().size());
    for (const auto& item : m_stocks.Main())
      if (item.second) stocks.push_back(item.second);
    return stocks;
  };
  m_requests.stamp_holdings = [this](int32_t checkNumber) {
    // The request logs the stamp and writes its event itself.
    CSingleLockGuard lock(this);
    int count = 0;
    for (StockTrade_s* entry : m_stocks.Holdings())
      if (entry) {
        entry->check_number = checkNumber;
        ++count;
      }
    return count;
  };
  m_requests.order_refused = [this](int result, Stock_s* stock, const std::u16string& what, double quantity) {
    LogRefusedOrder(result, stock, what, quantity);
  };
  m_requests.query_blocked = [] { return talvoro::BrokerWindows().FindTopLevel(talvoro::kMessageWindowTitle) != 0; };
  m_requests.queue_sound = [this](int index) { QueueSound(index == 1 ? kSoundSell : kSoundBuy, 1); };
  m_requests.upload_order = [this](const stock_order_s& order) { UploadOrder(order); };
  m_requests.add_order_row = [this](const stock_order_s& order) {
    // An order of a holdings entry takes its row from the entry, any other
    // one from its stock.
    if (order.holding)
      AddOrderListRow(order.holding, order.order_type, FALSE);
    else
      AddOrderResultRecord(order.stock, order.order_type, order.quantity, order.auto_flag, order.credit, 0, 0);
  };
}
