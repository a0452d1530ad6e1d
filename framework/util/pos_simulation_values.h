#pragma once
// A GPS record built from its values and sent (internal to the library).
#include "platform/base/types.h"

// Builds a gps_log_data_s (the doubles cut toward zero into the first four
// fields, clamped to their range, NaN as 0; the rest in order, reserved 0)
// and sends its 32 bytes as GfxSendGpsPosSimulationData does. 0 when a window
// is null.
LRESULT GfxSendGpsPosSimulationValues(HWND target, HWND sender, double coord1, double coord2, double value3,
                                      double value4, int value5, int value6, BYTE byte1, BYTE byte2, short value7,
                                      short value8, short value9, BYTE byte3, BYTE byte4);
