// libFuzzer target: bytes as a simulation log (text form). Checks: no memory
// fault, every entry's length and compare length agree with its bytes, and
// delays are never negative.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "sim_log_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  siltra::SimItemList items;
  siltra::sim_log_stats_s stats;
  const int kept = siltra::ParseSimulationLogText(reinterpret_cast<const char*>(data), size, &items, &stats);
  if (kept != static_cast<int>(items.size()) || kept != stats.kept) std::abort();
  for (const siltra::uart_sim_item_s* e : items) {
    if (e->length != static_cast<int>(e->data.size())) std::abort();
    if (e->compare_length != siltra::SimCompareLength(e->length)) std::abort();
    if (e->delay_before_ms < 0 || e->delay_after_ms < 0) std::abort();
  }
  siltra::ClearSimItemList(&items);
  return 0;
}
