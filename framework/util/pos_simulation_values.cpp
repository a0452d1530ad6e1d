// A GPS record built from its values.
#include "pos_simulation_values.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "pos_simulation.h"

namespace {

// A double cut toward zero into an integer field; values beyond the field's
// range give its limit, NaN gives 0.
template <class T>
T Cut(double v) {
  if (std::isnan(v)) return 0;
  v = std::trunc(v);
  if (v <= static_cast<double>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (v >= static_cast<double>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}

}  // namespace

LRESULT GfxSendGpsPosSimulationValues(HWND target, HWND sender, double coord1, double coord2, double value3,
                                      double value4, int value5, int value6, BYTE byte1, BYTE byte2, short value7,
                                      short value8, short value9, BYTE byte3, BYTE byte4) {
  if (!target || !sender) return 0;
  gps_log_data_s rec{};
  rec.coord1 = Cut<int32_t>(coord1);
  rec.coord2 = Cut<int32_t>(coord2);
  rec.value3 = Cut<int16_t>(value3);
  rec.value4 = Cut<int16_t>(value4);
  rec.value5 = value5;
  rec.value6 = value6;
  rec.byte1 = byte1;
  rec.byte2 = byte2;
  rec.value7 = value7;
  rec.value8 = value8;
  rec.value9 = value9;
  rec.byte3 = byte3;
  rec.byte4 = byte4;
  rec.reserved = 0;
  return GfxSendGpsPosSimulationData(target, sender, &rec, static_cast<int>(sizeof rec));
}
