// The price simulation of the stock view.
#include "stock_simulation.h"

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

}  // namespace talvoro
