// The price simulation of the stock view.
#include "stock_simulation.h"

#include <varnock/stock_records.h>

namespace talvoro {

double AdvanceSimulatedRate(simulated_rate_s* sim) {
  if (!sim) return 0;
  sim->rate += sim->step;
  if (sim->step > 0) {
    if (sim->rate > 30) {
      sim->step = -1;
      ++sim->falls;
    }
  } else {
    // The first fall turns at 20, the second below 0, and so on.
    const bool turn = (sim->falls % 2 == 1) ? sim->rate <= 20 : sim->rate < 0;
    if (turn) sim->step = 1;
  }
  return sim->rate;
}

void ApplySimulatedTick(Stock_s* stock, double rate) {
  if (!stock) return;
  stock->rate = rate;
  ++stock->tick_count;
  stock->tick_changed = 1;
  stock->price = stock->base_price * (1 + rate / 100);
  stock->change = stock->price - stock->base_price;
}

}  // namespace talvoro
