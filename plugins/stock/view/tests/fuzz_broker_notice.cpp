// libFuzzer target: the broker's order notices and message texts. The input
// is UTF-8: the first line is the notice's field-id list, every further line
// the value of the next listed id (the control's GetChejanData); the whole
// input is also read as a broker number and as a message. Checks: no memory
// fault, every fill handed on has a stock and the filled state, no more fills
// than listed ids, unsigned numbers never negative, real numbers finite,
// message codes within six digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "stock_event_rules.h"
#include "varnock/stock_records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::u16string text = platform::Utf8ToWide(std::string(reinterpret_cast<const char*>(data), size));
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  const std::vector<int> fids = talvoro::SplitFidList(lines[0]);
  if (fids.size() > lines[0].size()) abort();
  std::map<int, std::u16string> values;
  for (size_t i = 0; i < fids.size() && i + 1 < lines.size(); ++i) values.emplace(fids[i], lines[i + 1]);

  Stock_s stock{};
  stock.code[0] = u'1';
  int fills = 0;
  talvoro::ChejanFillReader reader([&](const std::u16string& code) { return code.size() < 8 ? &stock : nullptr; },
                                   [&](const talvoro::chejan_fill_s& f) {
                                     if (f.stock != &stock || f.state != talvoro::kChejanStateFilled) abort();
                                     ++fills;
                                   });
  reader.ReadAll(fids, [&](int fid) {
    auto it = values.find(fid);
    return it == values.end() ? std::u16string() : it->second;
  });
  if (fills > static_cast<int>(fids.size()) || reader.FillsHanded() != fills) abort();

  for (const std::u16string& line : lines) {
    if (talvoro::BrokerUnsignedInt(line) < 0) abort();
    if (!std::isfinite(talvoro::BrokerSignedReal(line))) abort();
    const int code = talvoro::BrokerMessageCode(line);
    if (code < -1 || code > 999999) abort();
  }
  talvoro::real_trade_s trade = talvoro::ApplyRealTradeFields(&stock, [&](int fid) {
    return static_cast<size_t>(fid) < lines.size() ? lines[static_cast<size_t>(fid)] : std::u16string();
  });
  if (trade.price < 0 || trade.day_volume < 0) abort();
  return 0;
}
