// CRC-16/MODBUS and the request check of the simulated Modbus device.
#include "serial_modbus.h"

#include <array>
#include <cstddef>

namespace {

constexpr WORD kPolynomial = 0xA001;

// Slices of the CRC table: slice k holds the CRC of a byte followed by k zero
// bytes, so eight bytes fold into the register with eight independent
// look-ups instead of a chain of eight. Slice 0 is the table of the
// standard.
constexpr int kSlices = 8;
using WordTables = std::array<std::array<WORD, 256>, kSlices>;

constexpr WordTables MakeWordTables() {
  WordTables t{};
  for (int i = 0; i < 256; ++i) {
    WORD crc = static_cast<WORD>(i);
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<WORD>((crc >> 1) ^ kPolynomial) : static_cast<WORD>(crc >> 1);
    t[0][i] = crc;
  }
  for (int k = 1; k < kSlices; ++k)
    for (int i = 0; i < 256; ++i) t[k][i] = static_cast<WORD>((t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF]);
  return t;
}

// The standard's form of the same tables: the high and the low byte of
// each entry apart, so the register is kept as two bytes.
struct ByteTables {
  std::array<std::array<BYTE, 256>, kSlices> hi;
  std::array<std::array<BYTE, 256>, kSlices> lo;
};

constexpr ByteTables MakeByteTables(const WordTables& w) {
  ByteTables t{};
  for (int k = 0; k < kSlices; ++k)
    for (int i = 0; i < 256; ++i) {
      t.hi[k][i] = static_cast<BYTE>(w[k][i] >> 8);
      t.lo[k][i] = static_cast<BYTE>(w[k][i] & 0xFF);
    }
  return t;
}

constexpr WordTables kCrcTable = MakeWordTables();
constexpr ByteTables kCrcBytes = MakeByteTables(kCrcTable);
static_assert(kCrcTable[0][1] == 0xC0C1 && kCrcTable[0][255] == 0x4040);

WORD ReadBig(const BYTE* p) { return static_cast<WORD>((p[0] << 8) | p[1]); }

// Start addresses a master may write with function 16.
constexpr WORD kWritableBlocks[] = {248, 448, 648, 6000, 6002, 6004, 6006, 6010, 6012};

bool IsWritable(WORD start) {
  for (WORD block : kWritableBlocks)
    if (block == start) return true;
  return false;
}

// Bytes a request of the function must hold before its CRC.
int FieldBytes(BYTE function) {
  switch (function) {
    case 16: return 7;
    case 21: return 4;
    default: return 6;
  }
}

}  // namespace

WORD CSerialModbus::CalcModbusCRC16(const BYTE* bytes, WORD count, BYTE* low, BYTE* high) {
  BYTE crcHi = 0xFF;
  BYTE crcLo = 0xFF;
  if (bytes) {
    const BYTE* p = bytes;
    size_t left = count;
    const auto& hi = kCrcBytes.hi;
    const auto& lo = kCrcBytes.lo;
    for (; left >= kSlices; left -= kSlices, p += kSlices) {
      const BYTE a = static_cast<BYTE>(crcLo ^ p[0]);
      const BYTE b = static_cast<BYTE>(crcHi ^ p[1]);
      crcLo = static_cast<BYTE>(lo[7][a] ^ lo[6][b] ^ lo[5][p[2]] ^ lo[4][p[3]] ^ lo[3][p[4]] ^ lo[2][p[5]] ^
                                lo[1][p[6]] ^ lo[0][p[7]]);
      crcHi = static_cast<BYTE>(hi[7][a] ^ hi[6][b] ^ hi[5][p[2]] ^ hi[4][p[3]] ^ hi[3][p[4]] ^ hi[2][p[5]] ^
                                hi[1][p[6]] ^ hi[0][p[7]]);
    }
    for (; left > 0; --left) {
      const BYTE index = static_cast<BYTE>(crcLo ^ *p++);
      crcLo = static_cast<BYTE>(crcHi ^ lo[0][index]);
      crcHi = hi[0][index];
    }
  }
  if (low) *low = crcLo;
  if (high) *high = crcHi;
  return static_cast<WORD>((crcHi << 8) | crcLo);
}

WORD CSerialModbus::CalcModbusCRC(const BYTE* bytes, WORD count) {
  if (!bytes) return 0xFFFF;
  const auto& t = kCrcTable;
  WORD crc = 0xFFFF;
  const BYTE* p = bytes;
  size_t left = count;
  for (; left >= kSlices; left -= kSlices, p += kSlices) {
    const WORD x = static_cast<WORD>(crc ^ (p[0] | (p[1] << 8)));
    crc = static_cast<WORD>(t[7][x & 0xFF] ^ t[6][x >> 8] ^ t[5][p[2]] ^ t[4][p[3]] ^ t[3][p[4]] ^ t[2][p[5]] ^
                            t[1][p[6]] ^ t[0][p[7]]);
  }
  for (; left > 0; --left) crc = static_cast<WORD>((crc >> 8) ^ t[0][(crc ^ *p++) & 0xFF]);
  return crc;
}

int CSerialModbus::ModbusDataParsing(BYTE slaveAddress, const BYTE* frame, int frameLength, BYTE* functionCode,
                                     WORD* startAddress, WORD* quantity, WORD* regNumber, WORD wantedRegNumber,
                                     WORD* values) {
  // Address, function and CRC at least; the CRC covers everything before it.
  if (!frame || frameLength < 4 || frameLength > 0xFFFF + 2) return MODBUS_NOT_A_FRAME;
  const int body = frameLength - 2;
  const WORD crc = CalcModbusCRC(frame, static_cast<WORD>(body));
  if (frame[body] != (crc & 0xFF) || frame[body + 1] != (crc >> 8)) return MODBUS_NOT_A_FRAME;

  const BYTE function = frame[1];
  auto handOut = [&](WORD start, WORD count, WORD reg) {
    if (functionCode) *functionCode = function;
    if (startAddress) *startAddress = start;
    if (quantity) *quantity = count;
    if (regNumber) *regNumber = reg;
  };
  if (function != 3 && function != 4 && function != 5 && function != 16 && function != 21) {
    handOut(0, 0, 0);
    return MODBUS_ILLEGAL_FUNCTION;
  }
  if (body < FieldBytes(function)) return MODBUS_NOT_A_FRAME;

  const WORD start = ReadBig(frame + 2);
  if (slaveAddress == 0 && !(function == 16 && start >= 6000)) return MODBUS_BROADCAST_IGNORED;

  const WORD count = (function == 5 || function == 21) ? 0 : ReadBig(frame + 4);
  WORD words[kModbusValueWords] = {};
  WORD reg = 0;
  int result = MODBUS_ACCEPTED;
  switch (function) {
    case 3:
      if (count < 1 || count > 125) result = MODBUS_ILLEGAL_VALUE;
      else if (start + count > 6004) result = MODBUS_ILLEGAL_ADDRESS;
      break;
    case 4:
      if (count < 1 || count > 125) result = MODBUS_ILLEGAL_VALUE;
      else if ((start & 1) != 0 || start + count > 2984) result = MODBUS_ILLEGAL_ADDRESS;
      break;
    case 5: {
      const WORD value = ReadBig(frame + 4);
      if (value != 0xFF00) result = MODBUS_ILLEGAL_VALUE;
      else words[0] = value;
      break;
    }
    case 16:
      if (frame[6] != 2 * count) {
        result = MODBUS_ILLEGAL_VALUE;
      } else if (!IsWritable(start)) {
        result = MODBUS_NOT_WRITABLE;
      } else {
        reg = static_cast<WORD>(start + 40001);
        if (reg == wantedRegNumber) {
          // The values stop at the CRC even when the byte count claims more.
          int n = count < kModbusValueWords ? count : kModbusValueWords;
          const int inFrame = (body - 7) / 2;
          if (n > inFrame) n = inFrame;
          for (int i = 0; i < n; ++i) words[i] = ReadBig(frame + 7 + 2 * i);
        }
      }
      break;
    default:  // 21: every file record is taken
      break;
  }
  if (result == MODBUS_ACCEPTED && values)
    for (int i = 0; i < kModbusValueWords; ++i) values[i] = words[i];
  handOut(start, count, reg);
  return result;
}
