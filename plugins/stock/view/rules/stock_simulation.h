#pragma once
// The price simulation of the stock view: a rate that walks up by one per
// step until it exceeds 30, then down; the turn back up comes alternately
// when it reaches 20 and when it goes below 0. Window-free.
struct Stock_s;

namespace talvoro {

struct simulated_rate_s {
  double rate = 0;
  int step = 1;   // +1 rising, -1 falling
  int falls = 0;  // falls begun so far
};

// Moves the rate one step and returns it.
double AdvanceSimulatedRate(simulated_rate_s* sim);

}  // namespace talvoro
