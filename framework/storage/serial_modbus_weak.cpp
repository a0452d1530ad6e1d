// Bit-by-bit stand-ins for the Modbus members of CSerialComm, built only
// where the Modbus module (serial_modbus.h, the table-driven CRC) is not; weak,
// so that a definition of the module wins at link time in any case.
#include "serial_comm.h"

#if !KV_SERIAL_MODBUS_BASE

namespace {

// Computes the Modbus CRC-16 bit by bit and checks request frames. Both CRC members share one loop
// that starts at 0xFFFF and takes each byte lowest bit first, so an empty input yields 0xFFFF. The
// frame parser does not look at the CRC itself: HandleChunk compares the two trailing bytes first,
// then delivers the frame when the parser returns 0.
WORD CrcBitwise(const BYTE* bytes, WORD count) {
  WORD crc = 0xFFFF;
  for (WORD i = 0; i < count; ++i) {
    crc ^= bytes[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? WORD((crc >> 1) ^ 0xA001) : WORD(crc >> 1);
  }
  return crc;
}

WORD Be16(const BYTE* p) { return WORD((p[0] << 8) | p[1]); }

}  // namespace

__attribute__((weak)) WORD CSerialComm::CalcModbusCRC16(const BYTE* bytes, WORD count, BYTE* low, BYTE* high) {
  WORD crc = bytes ? CrcBitwise(bytes, count) : 0xFFFF;
  if (low) *low = BYTE(crc & 0xFF);
  if (high) *high = BYTE(crc >> 8);
  return crc;
}

__attribute__((weak)) WORD CSerialComm::CalcModbusCRC(const BYTE* bytes, WORD count) {
  return bytes ? CrcBitwise(bytes, count) : 0xFFFF;
}

__attribute__((weak)) int CSerialComm::ModbusDataParsing(BYTE slave, const BYTE* frame, int length, BYTE* function,
                                                         WORD* startAddress, WORD* quantity, WORD* registerNo,
                                                         WORD wantedRegister, WORD* values) {
  if (!frame || length < 6) return 3;
  BYTE fn = frame[1];
  // Null outputs are skipped. The returns for a short frame and for a refused slave 0 do not come
  // through here and leave the outputs as they were.
  auto handOut = [&](WORD start, WORD qty, WORD reg) {
    if (function) *function = fn;
    if (startAddress) *startAddress = start;
    if (quantity) *quantity = qty;
    if (registerNo) *registerNo = reg;
  };
  if (fn != 3 && fn != 4 && fn != 5 && fn != 16 && fn != 21) {
    handOut(0, 0, 0);
    return 1;
  }
  WORD start = Be16(frame + 2);
  if (slave == 0 && !(fn == 16 && start >= 6000)) return 21;
  WORD qty = Be16(frame + 4);
  WORD words[16] = {};
  WORD reg = 0;
  int result = 0;
  switch (fn) {
    case 3:
      // With start 6000, quantity 4 reaches 6004 and passes, while quantity 5 gives 2.
      if (qty < 1 || qty > 125) result = 3;
      else if (int(start) + qty > 6004) result = 2;
      break;
    case 4:
      if (qty < 1 || qty > 125) result = 3;
      else if ((start & 1) || int(start) + qty > 2984) result = 2;
      break;
    case 5:
      if (qty != 0xFF00) result = 3;
      else words[0] = qty;
      break;
    case 16: {
      static const WORD kWritable[] = {248, 448, 648, 6000, 6002, 6004, 6006, 6010, 6012};
      if (length < 7 || frame[6] != 2 * qty) {
        result = 3;
        break;
      }
      bool writable = false;
      for (WORD w : kWritable) writable = writable || w == start;
      if (!writable) {
        result = 19;
        break;
      }
      // Start 248 becomes 40249. The data words are copied when this equals wantedRegister; for
      // another register the result is still 0 and values receives zeros.
      reg = WORD(start + 40001);
      if (reg == wantedRegister) {
        for (int i = 0; i < qty && i < 16 && 7 + 2 * i + 1 < length; ++i) words[i] = Be16(frame + 7 + 2 * i);
      }
      break;
    }
    default:
      break;
  }
  // The caller's array needs room for 16 words however small the quantity is; a refusal leaves it
  // unwritten.
  if (result == 0 && values)
    for (int i = 0; i < 16; ++i) values[i] = words[i];
  // In function 5 this field carries the coil value, so no quantity is reported for it.
  handOut(start, (fn == 5 || fn == 21) ? 0 : qty, reg);
  return result;
}

#endif  // !KV_SERIAL_MODBUS_BASE
