// The Modbus request check and CRC-16 against a real RTU master: libmodbus
// writes its requests to a pseudo-terminal, the test reads them from the
// master side, checks them and answers with frames libmodbus verifies.
#include "serial_modbus.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <modbus.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <future>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// CRC-16/MODBUS bit by bit, as the serial line standard writes it out.
WORD BitwiseCrc(const BYTE* p, size_t n) {
  // The start value is also the result for no bytes at all, which the empty and null checks rely
  // on.
  WORD crc = 0xFFFF;
  for (size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    // The low bit leaves first, and a 1 leaving folds in the polynomial: 0xFFFF becomes 0x7FFF ^
    // 0xA001 = 0xDFFE, whose low bit is 0, so the next step only shifts, to 0x6FFF.
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<WORD>((crc >> 1) ^ 0xA001) : static_cast<WORD>(crc >> 1);
  }
  return crc;
}

// Appends the CRC low byte first, the order on the wire: 0x4B37 goes out as 0x37, 0x4B. It uses
// the bitwise loop and not the class, so an error in the class cannot cancel itself out in the
// built frames.
Bytes WithCrc(Bytes body) {
  const WORD crc = BitwiseCrc(body.data(), body.size());
  body.push_back(static_cast<BYTE>(crc & 0xFF));
  body.push_back(static_cast<BYTE>(crc >> 8));
  return body;
}

// The digits 1 to 9 are the usual check input for CRC algorithms, and 0x4B37 is the published
// value for this one.
TEST(SerialModbusCrc, CheckValueEmptyAndNull) {
  const BYTE digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
  BYTE low = 0, high = 0;
  EXPECT_EQ(CSerialModbus::CalcModbusCRC16(digits, 9, &low, &high), 0x4B37);
  EXPECT_EQ(low, 0x37);
  EXPECT_EQ(high, 0x4B);
  EXPECT_EQ(CSerialModbus::CalcModbusCRC(digits, 9), 0x4B37);
  EXPECT_EQ(CSerialModbus::CalcModbusCRC16(digits, 9, nullptr, nullptr), 0x4B37);

  EXPECT_EQ(CSerialModbus::CalcModbusCRC(digits, 0), 0xFFFF);
  EXPECT_EQ(CSerialModbus::CalcModbusCRC16(digits, 0, &low, &high), 0xFFFF);
  EXPECT_EQ(low, 0xFF);
  EXPECT_EQ(high, 0xFF);
  // A null pointer counts as no data whatever the length says, so the start value comes back.
  EXPECT_EQ(CSerialModbus::CalcModbusCRC(nullptr, 9), 0xFFFF);
  EXPECT_EQ(CSerialModbus::CalcModbusCRC16(nullptr, 9, &low, &high), 0xFFFF);
}

// Every length around the eight-byte steps and the 16-bit count limit.
TEST(SerialModbusCrc, BothMethodsMatchTheBitwiseLoop) {
  // 65535 is the largest count that fits the WORD length parameter.
  Bytes data(65535);
  unsigned seed = 12345;
  // A fixed seed gives the same bytes on every run. The shift takes higher bits because the low
  // bits of such a generator repeat after short periods; the unsigned multiplication may wrap.
  for (BYTE& b : data) b = static_cast<BYTE>((seed = seed * 1103515245u + 12345u) >> 16);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 40; ++n) lengths.push_back(n);
  for (size_t n : {255u, 256u, 257u, 4095u, 65534u, 65535u}) lengths.push_back(n);
  for (size_t n : lengths) {
    // Offset 3 moves the data to a different alignment, which matters for code that reads several
    // bytes at once.
    for (size_t offset : {0u, 3u}) {
      // The two longest lengths do not fit behind offset 3 and run from offset 0 only.
      if (offset + n > data.size()) continue;
      const BYTE* p = data.data() + offset;
      const WORD want = BitwiseCrc(p, n);
      BYTE low = 0, high = 0;
      EXPECT_EQ(CSerialModbus::CalcModbusCRC(p, static_cast<WORD>(n)), want) << n;
      EXPECT_EQ(CSerialModbus::CalcModbusCRC16(p, static_cast<WORD>(n), &low, &high), want) << n;
      EXPECT_EQ(low | (high << 8), want) << n;
    }
  }
}

// What the check hands out; `values` only where the result is 0.
struct Outcome {
  // 0 accepts the request, and 1, 2 and 3 are the Modbus exception codes to send back. The tables
  // also expect -1 for a malformed frame, 19 for a register write at a refused start, and 21 for
  // an ignored broadcast.
  int result;
  BYTE function;
  WORD start;
  WORD quantity;
  // Set only for an accepted function 16, as 40001 plus the start address: 448 gives 40449 and
  // 6000 gives 46001. Otherwise the tables expect 0.
  WORD reg;
};

Outcome Check(BYTE slave, const Bytes& frame, WORD wanted = 0, WORD* values = nullptr) {
  // The 0xEE patterns mark outputs the check did not touch. Rows for malformed frames and ignored
  // broadcasts expect to find them again, so these values must match the ones in the tables.
  Outcome o{-99, 0xEE, 0xEEEE, 0xEEEE, 0xEEEE};
  o.result = CSerialModbus::ModbusDataParsing(slave, frame.data(), static_cast<int>(frame.size()), &o.function,
                                              &o.start, &o.quantity, &o.reg, wanted, values);
  return o;
}

// --- A libmodbus RTU master on a pseudo-terminal -------------------------

class SerialModbusMaster : public ::testing::Test {
 protected:
  void SetUp() override {
    char name[128] = {};
    // libmodbus opens the slave end by its name while the test reads and writes the master end.
    // The test keeps its own slave descriptor open too, since on Linux reading the master fails
    // once no slave is open.
    ASSERT_EQ(openpty(&master_, &slave_, name, nullptr, nullptr), 0) << strerror(errno);
    ctx_ = modbus_new_rtu(name, 19200, 'N', 8, 1);
    ASSERT_NE(ctx_, nullptr);
    ASSERT_EQ(modbus_connect(ctx_), 0) << modbus_strerror(errno);
    // Limits a call that gets no answer to 300 ms; without an answer or a limit, waiting for its
    // result would not end.
    modbus_set_response_timeout(ctx_, 0, 300000);
  }
  // googletest runs this even after a failed ASSERT in SetUp, so each handle is tested before it
  // is released. The context is closed first, because freeing it does not close the port.
  void TearDown() override {
    if (ctx_) {
      modbus_close(ctx_);
      modbus_free(ctx_);
    }
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
  }

  // The bytes of one request: everything until the line is quiet for 50 ms.
  Bytes ReadRequest() {
    Bytes out;
    // The first byte may take up to two seconds, since the request is sent from another thread
    // that has yet to start.
    int wait = 2000;
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      // A timeout and an error both end the loop, and the bytes read so far are returned. If
      // nothing came, the caller's size check fails.
      if (poll(&p, 1, wait) <= 0) break;
      BYTE buf[512];
      const ssize_t n = read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.insert(out.end(), buf, buf + n);
      // A frame can arrive in several pieces, so silence marks its end. This pause has to stay
      // well below the 300 ms response timeout, because the answer is sent only after it.
      wait = 50;
    }
    return out;
  }

  void Answer(const Bytes& body) {
    Bytes frame = body;
    BYTE low = 0, high = 0;
    // The CRC comes from the class under test here, so a reply libmodbus accepts also confirms the
    // byte order of low and high.
    CSerialModbus::CalcModbusCRC16(body.data(), static_cast<WORD>(body.size()), &low, &high);
    frame.push_back(low);
    frame.push_back(high);
    ASSERT_EQ(write(master_, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
  }

  // The device's answer to a checked request: the data asked for, the echo
  // of a write, or the exception the result names.
  void AnswerChecked(const Bytes& req, const Outcome& o) {
    // An exception reply is the function code with its top bit set, then the code: function 3
    // refused with 2 becomes 0x83, 0x02. Other nonzero results send nothing.
    if (o.result == 1 || o.result == 2 || o.result == 3) {
      Answer({req[0], static_cast<BYTE>(req[1] | 0x80), static_cast<BYTE>(o.result)});
    } else if (o.result == 0 && (o.function == 3 || o.function == 4)) {
      // The byte count has to fit one byte; the largest accepted read, 125 registers, gives 250.
      Bytes body{req[0], o.function, static_cast<BYTE>(2 * o.quantity)};
      for (WORD i = 0; i < o.quantity; ++i) {
        // Each register holds its own address, sent high byte first: 6000 goes out as 0x17, 0x70.
        const WORD v = static_cast<WORD>(o.start + i);
        body.push_back(static_cast<BYTE>(v >> 8));
        body.push_back(static_cast<BYTE>(v & 0xFF));
      }
      Answer(body);
    } else if (o.result == 0 && (o.function == 5 || o.function == 16)) {
      // The reply to a write repeats the first six bytes: slave, function, address, and the value
      // or quantity. The register data of function 16 is not sent back.
      Answer(Bytes(req.begin(), req.begin() + 6));
    }
  }

  int master_ = -1;
  int slave_ = -1;
  modbus_t* ctx_ = nullptr;
};

struct MasterCase {
  const char* name;
  int slave;
  std::function<int(modbus_t*)> send;  // a libmodbus call; its result
  // False for raw sends, which return without reading a reply, and for requests a device stays
  // silent on, such as broadcasts and writes with result 19.
  bool answered;                        // the call waits for the device's answer
  Outcome want;
  // Not compared in rows that are not answered.
  int libmodbusResult;                  // what the call returns once answered
};

const WORD kRegs[4] = {0x1234, 0x5678, 0x9ABC, 0xDEF0};
// Large enough for the longest read in the table, 125 registers. It is static so that the lambdas
// need no capture, and its contents are not checked.
uint16_t g_read[130];

// Sends bytes as given, with libmodbus adding only the CRC. This gets requests onto the line that
// its own calls refuse, such as a read of 126 registers, above its limit of 125.
int Raw(modbus_t* ctx, Bytes req) { return modbus_send_raw_request(ctx, req.data(), static_cast<int>(req.size())); }

TEST_F(SerialModbusMaster, EveryFunctionFromARealMaster) {
  // Neighbouring rows mark the limits: 4 registers from 6000 are accepted and 5 give result 2, and
  // the same holds for function 4 from 2980. A broadcast is accepted at 6002 but ignored at 448,
  // where slave 1 may write.
  const MasterCase cases[] = {
      {"f3 6000x4", 1, [](modbus_t* c) { return modbus_read_registers(c, 6000, 4, g_read); }, true, {0, 3, 6000, 4, 0}, 4},
      {"f3 6000x5", 1, [](modbus_t* c) { return modbus_read_registers(c, 6000, 5, g_read); }, true, {2, 3, 6000, 5, 0}, -1},
      {"f3 0x125", 1, [](modbus_t* c) { return modbus_read_registers(c, 0, 125, g_read); }, true, {0, 3, 0, 125, 0}, 125},
      {"f3 quantity 0", 1, [](modbus_t* c) { return Raw(c, {1, 3, 0x17, 0x70, 0, 0}); }, false, {3, 3, 6000, 0, 0}, 0},
      {"f3 quantity 126", 1, [](modbus_t* c) { return Raw(c, {1, 3, 0, 0, 0, 126}); }, false, {3, 3, 0, 126, 0}, 0},
      {"f4 2980x4", 1, [](modbus_t* c) { return modbus_read_input_registers(c, 2980, 4, g_read); }, true, {0, 4, 2980, 4, 0}, 4},
      {"f4 2980x5", 1, [](modbus_t* c) { return modbus_read_input_registers(c, 2980, 5, g_read); }, true, {2, 4, 2980, 5, 0}, -1},
      {"f4 odd start", 1, [](modbus_t* c) { return modbus_read_input_registers(c, 1, 2, g_read); }, true, {2, 4, 1, 2, 0}, -1},
      {"f5 on", 1, [](modbus_t* c) { return modbus_write_bit(c, 17, 1); }, true, {0, 5, 17, 0, 0}, 1},
      {"f5 off", 1, [](modbus_t* c) { return modbus_write_bit(c, 17, 0); }, true, {3, 5, 17, 0, 0}, -1},
      {"f16 448x2", 1, [](modbus_t* c) { return modbus_write_registers(c, 448, 2, kRegs); }, true, {0, 16, 448, 2, 40449}, 2},
      {"f16 6012x4", 1, [](modbus_t* c) { return modbus_write_registers(c, 6012, 4, kRegs); }, true, {0, 16, 6012, 4, 46013}, 4},
      {"f16 449", 1, [](modbus_t* c) { return modbus_write_registers(c, 449, 2, kRegs); }, false, {19, 16, 449, 2, 0}, 0},
      {"f16 byte count 3", 1, [](modbus_t* c) { return Raw(c, {1, 16, 1, 0xC0, 0, 2, 3, 0, 1, 0}); }, false, {3, 16, 448, 2, 0}, 0},
      {"f21 file record", 1, [](modbus_t* c) { return Raw(c, {1, 21, 7, 6, 0, 4, 0, 1, 0, 1, 0x12, 0x34}); }, false, {0, 21, 0x0706, 0, 0}, 0},
      {"f1 read coils", 1, [](modbus_t* c) { uint8_t b[8]; return modbus_read_bits(c, 0, 8, b); }, true, {1, 1, 0, 0, 0}, -1},
      {"f2 read inputs", 1, [](modbus_t* c) { uint8_t b[8]; return modbus_read_input_bits(c, 0, 8, b); }, true, {1, 2, 0, 0, 0}, -1},
      {"f6 write register", 1, [](modbus_t* c) { return modbus_write_register(c, 448, 7); }, true, {1, 6, 0, 0, 0}, -1},
      {"f15 write coils", 1, [](modbus_t* c) { const uint8_t b[2] = {1, 0}; return modbus_write_bits(c, 0, 2, b); }, true, {1, 15, 0, 0, 0}, -1},
      {"f22 mask write", 1, [](modbus_t* c) { return modbus_mask_write_register(c, 448, 0xFF, 0); }, true, {1, 22, 0, 0, 0}, -1},
      {"f23 write and read", 1, [](modbus_t* c) { return modbus_write_and_read_registers(c, 448, 2, kRegs, 0, 2, g_read); }, true, {1, 23, 0, 0, 0}, -1},
      {"broadcast f3", 0, [](modbus_t* c) { return modbus_read_registers(c, 6000, 4, g_read); }, false, {21, 0xEE, 0xEEEE, 0xEEEE, 0xEEEE}, 0},
      {"broadcast f16 448", 0, [](modbus_t* c) { return modbus_write_registers(c, 448, 2, kRegs); }, false, {21, 0xEE, 0xEEEE, 0xEEEE, 0xEEEE}, 0},
      {"broadcast f16 6002", 0, [](modbus_t* c) { return modbus_write_registers(c, 6002, 2, kRegs); }, false, {0, 16, 6002, 2, 46003}, 0},
      {"broadcast f16 6001", 0, [](modbus_t* c) { return modbus_write_registers(c, 6001, 2, kRegs); }, false, {19, 16, 6001, 2, 0}, 0},
  };
  for (const MasterCase& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(modbus_set_slave(ctx_, c.slave), 0);
    // The libmodbus call blocks until it is answered, so it runs on its own thread while this one
    // plays the device. errno belongs to a thread and has to be carried back with the result. The
    // future waits in its destructor, so the captured references stay valid even if an ASSERT
    // below leaves the loop body.
    auto call = std::async(std::launch::async, [&] {
      errno = 0;
      const int rc = c.send(ctx_);
      return std::make_pair(rc, errno);
    });
    const Bytes req = ReadRequest();
    ASSERT_GE(req.size(), 4u);
    EXPECT_EQ(req[0], c.slave);

    // The CRC libmodbus put on the frame.
    const WORD sent = static_cast<WORD>(req[req.size() - 2] | (req[req.size() - 1] << 8));
    BYTE low = 0, high = 0;
    // The last two bytes are the CRC itself and are left out of the sum.
    EXPECT_EQ(CSerialModbus::CalcModbusCRC(req.data(), static_cast<WORD>(req.size() - 2)), sent);
    EXPECT_EQ(CSerialModbus::CalcModbusCRC16(req.data(), static_cast<WORD>(req.size() - 2), &low, &high), sent);
    EXPECT_EQ(low, req[req.size() - 2]);
    EXPECT_EQ(high, req[req.size() - 1]);

    const Outcome o = Check(req[0], req);
    EXPECT_EQ(o.result, c.want.result);
    EXPECT_EQ(o.function, c.want.function);
    EXPECT_EQ(o.start, c.want.start);
    EXPECT_EQ(o.quantity, c.want.quantity);
    EXPECT_EQ(o.reg, c.want.reg);

    // Has to come before call.get(), which would otherwise wait until the call times out.
    if (c.answered) AnswerChecked(req, o);
    const auto [rc, err] = call.get();
    if (c.answered) {
      // libmodbus took the answer: its CRC matched, and an exception came
      // through as the code the check gave.
      EXPECT_EQ(rc, c.libmodbusResult) << modbus_strerror(err);
      if (c.libmodbusResult < 0) {
        // libmodbus reports exception n as MODBUS_ENOBASE + n, so an illegal function, result 1,
        // arrives as MODBUS_ENOBASE + 1.
        EXPECT_EQ(err, MODBUS_ENOBASE + o.result) << modbus_strerror(err);
      }
    }
    // Drops bytes left on the line, so that the next row does not read them as part of its reply.
    modbus_flush(ctx_);
  }
}

// --- The check on frames built here ---------------------------------------

TEST(SerialModbusCheck, HandsOutRegisterValuesOfTheWantedBlock) {
  // 0x01C0 is 448, so the two registers start at 40449, the block the first call asks for.
  const Bytes frame = WithCrc({1, 16, 0x01, 0xC0, 0, 2, 4, 0x12, 0x34, 0xAB, 0xCD});
  // An accepted request writes 16 words, zeros included, so the array must hold that many even for
  // a short frame.
  WORD values[16];
  std::fill(std::begin(values), std::end(values), 0xAAAA);
  Outcome o = Check(1, frame, 40449, values);
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.reg, 40449);
  EXPECT_EQ(values[0], 0x1234);
  EXPECT_EQ(values[1], 0xABCD);
  for (int i = 2; i < 16; ++i) EXPECT_EQ(values[i], 0) << i;

  // Another wanted register: the request is still accepted, the words are zero.
  std::fill(std::begin(values), std::end(values), 0xAAAA);
  o = Check(1, frame, 40249, values);
  EXPECT_EQ(o.result, 0);
  EXPECT_EQ(o.reg, 40449);
  for (WORD v : values) EXPECT_EQ(v, 0);

  // A coil switched on: its value in the first word.
  std::fill(std::begin(values), std::end(values), 0xAAAA);
  // Function 5 hands out its value although the wanted register is 0; the register filter applies
  // to function 16.
  EXPECT_EQ(Check(1, WithCrc({1, 5, 0, 17, 0xFF, 0x00}), 0, values).result, 0);
  EXPECT_EQ(values[0], 0xFF00);
  for (int i = 1; i < 16; ++i) EXPECT_EQ(values[i], 0) << i;

  // A refused request leaves the words alone.
  std::fill(std::begin(values), std::end(values), 0xAAAA);
  EXPECT_EQ(Check(1, WithCrc({1, 5, 0, 17, 0x00, 0x00}), 0, values).result, 3);
  for (WORD v : values) EXPECT_EQ(v, 0xAAAA);

  // More than 16 registers: only 16 are copied.
  Bytes big{1, 16, 0x17, 0x70, 0, 20, 40};
  // Numbering the registers from 1 shows both the order of the copy and where it stops: word 15
  // must hold 16.
  for (int i = 0; i < 20; ++i) {
    big.push_back(0);
    big.push_back(static_cast<BYTE>(i + 1));
  }
  EXPECT_EQ(Check(1, WithCrc(big), 46001, values).result, 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(values[i], i + 1) << i;

  // Every output may be null.
  EXPECT_EQ(CSerialModbus::ModbusDataParsing(1, frame.data(), static_cast<int>(frame.size()), nullptr, nullptr,
                                             nullptr, nullptr, 40449, nullptr),
            0);
}

TEST(SerialModbusCheck, MalformedRequests) {
  const Bytes good3 = WithCrc({1, 3, 0x17, 0x70, 0, 4});
  Bytes badCrc = good3;
  // The frame has 8 bytes, so index 7 is the high CRC byte; one flipped bit must be enough to
  // reject it.
  badCrc[7] ^= 0x01;
  Bytes swappedCrc = good3;
  std::swap(swappedCrc[6], swappedCrc[7]);
  struct Row {
    const char* name;
    Bytes frame;
    Outcome want;
  };
  // A malformed frame gives -1 and leaves the outputs untouched, whereas a refused request still
  // reports the function code.
  const Outcome none{-1, 0xEE, 0xEEEE, 0xEEEE, 0xEEEE};
  const Outcome ignored{21, 0xEE, 0xEEEE, 0xEEEE, 0xEEEE};
  // Some rows fix the order of the checks. Function 4 with an odd start and quantity 0 gives 3, so
  // the quantity is judged before the start; a broadcast with an unknown function gives 1 and not
  // 21. In the row with quantity 200, the byte count 144 is what remains of 400 in one byte.
  const Row rows[] = {
      {"empty", {}, none},
      {"one byte", {1}, none},
      {"address and CRC only", WithCrc({1}), none},
      {"f3 without quantity", WithCrc({1, 3, 0x17, 0x70}), none},
      {"f3 cut before CRC", Bytes(good3.begin(), good3.end() - 1), none},
      {"f16 without byte count", WithCrc({1, 16, 0x01, 0xC0, 0, 2}), none},
      {"f21 without address", WithCrc({1, 21, 7}), none},
      {"wrong CRC", badCrc, none},
      {"CRC high byte first", swappedCrc, none},
      {"unknown function 0", WithCrc({1, 0}), {1, 0, 0, 0, 0}},
      {"unknown function 6", WithCrc({1, 6, 0x01, 0xC0, 0, 7}), {1, 6, 0, 0, 0}},
      {"exception reply as request", WithCrc({1, 0x83, 2}), {1, 0x83, 0, 0, 0}},
      {"f3 quantity 0xFFFF", WithCrc({1, 3, 0, 0, 0xFF, 0xFF}), {3, 3, 0, 0xFFFF, 0}},
      {"f3 start 0xFFFF", WithCrc({1, 3, 0xFF, 0xFF, 0, 1}), {2, 3, 0xFFFF, 1, 0}},
      {"f3 6003x1", WithCrc({1, 3, 0x17, 0x73, 0, 1}), {0, 3, 6003, 1, 0}},
      {"f4 quantity 126", WithCrc({1, 4, 0, 2, 0, 126}), {3, 4, 2, 126, 0}},
      {"f4 odd start, quantity 0", WithCrc({1, 4, 0, 1, 0, 0}), {3, 4, 1, 0, 0}},
      {"f4 2982x2", WithCrc({1, 4, 0x0B, 0xA6, 0, 2}), {0, 4, 2982, 2, 0}},
      {"f5 value 0x00FF", WithCrc({1, 5, 0, 1, 0x00, 0xFF}), {3, 5, 1, 0, 0}},
      {"f16 byte count 3", WithCrc({1, 16, 0x01, 0xC0, 0, 2, 3, 0, 1, 0}), {3, 16, 448, 2, 0}},
      {"f16 quantity 200", WithCrc({1, 16, 0x01, 0xC0, 0, 200, 144}), {3, 16, 448, 200, 0}},
      {"f16 count claims more than the frame", WithCrc({1, 16, 0x17, 0x70, 0, 8, 16, 0, 1}), {0, 16, 6000, 8, 46001}},
      {"f16 at 6008", WithCrc({1, 16, 0x17, 0x78, 0, 1, 2, 0, 1}), {19, 16, 6008, 1, 0}},
      {"broadcast f4", WithCrc({0, 4, 0, 2, 0, 1}), ignored},
      {"broadcast unknown function", WithCrc({0, 6, 0, 2, 0, 1}), {1, 6, 0, 0, 0}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    WORD values[16];
    std::fill(std::begin(values), std::end(values), 0xAAAA);
    // The slave address is taken from the frame so that it matches; an empty frame has no first
    // byte to read.
    const BYTE slave = r.frame.empty() ? 1 : r.frame[0];
    Outcome o = Check(slave, r.frame, 46001, values);
    EXPECT_EQ(o.result, r.want.result);
    EXPECT_EQ(o.function, r.want.function);
    EXPECT_EQ(o.start, r.want.start);
    EXPECT_EQ(o.quantity, r.want.quantity);
    EXPECT_EQ(o.reg, r.want.reg);
    if (o.result != 0) {
      for (WORD v : values) EXPECT_EQ(v, 0xAAAA);
    }
  }
  // The short frame's values stop at the CRC: one register, the rest zero.
  WORD values[16];
  // The frame announces 8 registers in 16 bytes but carries only one, and is accepted all the
  // same.
  EXPECT_EQ(Check(1, WithCrc({1, 16, 0x17, 0x70, 0, 8, 16, 0, 9}), 46001, values).result, 0);
  EXPECT_EQ(values[0], 9);
  for (int i = 1; i < 16; ++i) EXPECT_EQ(values[i], 0) << i;

  EXPECT_EQ(CSerialModbus::ModbusDataParsing(1, nullptr, 8, nullptr, nullptr, nullptr, nullptr, 0, nullptr), -1);
  EXPECT_EQ(CSerialModbus::ModbusDataParsing(1, good3.data(), -8, nullptr, nullptr, nullptr, nullptr, 0, nullptr), -1);
  // The same frame with its true length and null outputs passes, so the -1 results above come from
  // the null data and the negative length.
  EXPECT_EQ(CSerialModbus::ModbusDataParsing(1, good3.data(), 8, nullptr, nullptr, nullptr, nullptr, 0, nullptr), 0);
}

}  // namespace
