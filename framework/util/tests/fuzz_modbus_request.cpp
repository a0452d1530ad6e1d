// Bytes off a serial line through the Modbus request check. The first byte is
// the device's address, the second picks whether a matching CRC is put behind
// the rest (so the check's field reading is reached, not only its CRC test);
// the frame lies in a buffer of its exact size.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "serial_modbus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 600) return 0;
  const BYTE slave = data[0];
  const bool sealed = (data[1] & 1) != 0;
  std::vector<BYTE> frame(data + 2, data + size);
  const WORD crc = CSerialModbus::CalcModbusCRC(frame.data(), static_cast<WORD>(frame.size()));
  BYTE low = 0, high = 0;
  if (CSerialModbus::CalcModbusCRC16(frame.data(), static_cast<WORD>(frame.size()), &low, &high) != crc ||
      (low | (high << 8)) != crc)
    std::abort();
  if (sealed) {
    frame.push_back(low);
    frame.push_back(high);
  }
  BYTE* exact = frame.empty() ? nullptr : static_cast<BYTE*>(std::malloc(frame.size()));
  if (exact)
    for (size_t i = 0; i < frame.size(); ++i) exact[i] = frame[i];
  WORD values[16];
  for (WORD& v : values) v = 0xAAAA;
  BYTE function = 0;
  WORD start = 0, quantity = 0, reg = 0;
  const int result = CSerialModbus::ModbusDataParsing(slave, exact, static_cast<int>(frame.size()), &function,
                                                      &start, &quantity, &reg, static_cast<WORD>(data[1] << 8),
                                                      values);
  switch (result) {
    case -1: case 0: case 1: case 2: case 3: case 19: case 21: break;
    default: std::abort();
  }
  if (result != 0)
    for (WORD v : values)
      if (v != 0xAAAA) std::abort();
  std::free(exact);
  return 0;
}
