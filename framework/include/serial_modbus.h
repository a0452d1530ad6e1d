#pragma once
// Modbus RTU support of the serial port class: the CRC-16 of a frame and the
// check that decides whether the simulated device accepts a request.
//
// CRC-16/MODBUS: polynomial 0xA001 (reflected), register starting at 0xFFFF,
// no final XOR. The value is high byte x 256 + low byte; a frame carries the
// low byte first. Check value of "123456789": 0x4B37.
//
// The request check reads one RTU request (big-endian fields):
//   0 slave address (0 = broadcast)   1 function code   2-3 start address
//   4-5 quantity (3, 4, 16) or output value (5)   6 byte count (16)
//   7.. register values (16)          last two bytes: CRC, low byte first
// and answers with a MODBUS_* result below. The device's register map:
//   3  read holding registers   1 <= quantity <= 125, start + quantity <= 6004
//   4  read input registers     1 <= quantity <= 125, even start, start + quantity <= 2984
//   5  write single coil        value 0xFF00 only
//   16 write multiple registers start 248, 448, 648, 6000, 6002, 6004, 6006,
//                               6010 or 6012, byte count = 2 x quantity
//   21 write file record        always
// A frame that is null, shorter than the fields its function needs, or whose
// CRC does not match its last two bytes is no request: MODBUS_NOT_A_FRAME,
// and nothing is handed out.
#include "brennic_api.h"
#include "platform/base/types.h"

enum : int {
  MODBUS_NOT_A_FRAME = -1,
  MODBUS_ACCEPTED = 0,
  MODBUS_ILLEGAL_FUNCTION = 1,      // Modbus exception 1
  MODBUS_ILLEGAL_ADDRESS = 2,       // Modbus exception 2
  MODBUS_ILLEGAL_VALUE = 3,         // Modbus exception 3: quantity, byte count or value
  MODBUS_NOT_WRITABLE = 19,         // function 16 to an address that is not writable
  MODBUS_BROADCAST_IGNORED = 21,    // broadcast the device does not answer
};

// Number of register values the check hands out.
inline constexpr int kModbusValueWords = 16;

// The Modbus members of CSerialComm, which derives from this class.
class BRENNIC_API CSerialModbus {
 public:
  // The table method of the Modbus standard (a high and a low byte
  // table). Each of low and high may be null. Null bytes: 0xFFFF.
  static WORD CalcModbusCRC16(const BYTE* bytes, WORD count, BYTE* low, BYTE* high);
  // The single-table method (256 16-bit entries); the same value. Null bytes: 0xFFFF.
  static WORD CalcModbusCRC(const BYTE* bytes, WORD count);

  // Checks one request for the device at `slaveAddress` (0 = broadcast).
  // Unless the result is MODBUS_BROADCAST_IGNORED or MODBUS_NOT_A_FRAME, the
  // function code, start address, quantity (0 for functions 5 and 21) and
  // register number are handed out. The register number is start + 40001
  // (modulo 65536) for an accepted function-16 request, else 0; when it equals
  // `wantedRegNumber` the request's register values (at most 16) fill the
  // first words of `values`. On MODBUS_ACCEPTED all 16 words of `values` are
  // written: zero but for those registers or the value of a function-5
  // request in the first word. Every pointer may be null.
  static int ModbusDataParsing(BYTE slaveAddress, const BYTE* frame, int frameLength, BYTE* functionCode,
                               WORD* startAddress, WORD* quantity, WORD* regNumber, WORD wantedRegNumber,
                               WORD* values);
};
