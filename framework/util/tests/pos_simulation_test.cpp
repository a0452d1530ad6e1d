// GPS records and Virev frames: cut out of a stream in pieces, and sent to a
// window of another process.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QProcess>
#include <QStringList>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "../pos_simulation_values.h"
#include "platform/ui/styles.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "pos_simulation.h"

namespace {

using Bytes = std::vector<BYTE>;

struct Assembly {
  std::vector<BYTE> buffer;
  int fill = 0;
  explicit Assembly(int size) : buffer(static_cast<size_t>(size), 0xEE) {}
  // Feeds one piece; the frame out holds the buffer's size plus a guard.
  int Feed(const Bytes& piece, Bytes* frame = nullptr) {
    Bytes out(buffer.size() + 8, 0xCC);
    const int r = GfxMakeVirevDataOne(piece.data(), 0, static_cast<int>(piece.size()), buffer.data(),
                                      static_cast<int>(buffer.size()), &fill, out.data());
    if (frame) frame->assign(out.begin(), out.begin() + (r ? fill : 0));
    return r;
  }
  Bytes Held() const { return Bytes(buffer.begin(), buffer.begin() + fill); }
};

TEST(VirevFrames, WholeFrameInOnePiece) {
  Assembly a(16);
  Bytes frame;
  EXPECT_EQ(a.Feed({0x00, 0x81, 0x01, 0x02, 0x82, 0x00}, &frame), 1);
  EXPECT_EQ(frame, (Bytes{0x81, 0x01, 0x02, 0x82}));
  EXPECT_EQ(a.fill, 4);
}

TEST(VirevFrames, FrameAcrossPieces) {
  Assembly a(16);
  Bytes frame;
  EXPECT_EQ(a.Feed({0x81, 0x01}, &frame), 0);
  EXPECT_EQ(a.Feed({0x05, 0x06}, &frame), 0);  // no marks: appended
  EXPECT_EQ(a.Held(), (Bytes{0x81, 0x01, 0x05, 0x06}));
  EXPECT_EQ(a.Feed({0x02, 0x82, 0x07}, &frame), 1);
  EXPECT_EQ(frame, (Bytes{0x81, 0x01, 0x05, 0x06, 0x02, 0x82}));
  EXPECT_EQ(a.fill, 6);

  // A new start clears what was held.
  Assembly b(8);
  b.Feed({0x81, 0x01, 0x02});
  EXPECT_EQ(b.Feed({0x00, 0x81, 0x09}), 0);
  EXPECT_EQ(b.Held(), (Bytes{0x81, 0x09}));
  EXPECT_EQ(b.buffer, (Bytes{0x81, 0x09, 0, 0, 0, 0, 0, 0}));
}

TEST(VirevFrames, EndWithoutStartIsIgnored) {
  Assembly a(8);
  EXPECT_EQ(a.Feed({0x02, 0x82}), 0);
  EXPECT_EQ(a.fill, 0);
  EXPECT_EQ(a.buffer, Bytes(8, 0xEE));
  EXPECT_EQ(a.Feed({0x01, 0x02}), 0);
  EXPECT_EQ(a.buffer, Bytes(8, 0xEE));
}

// Pieces that do not fit behind the fill level drop the frame being
// assembled; nothing lands past the buffer.
TEST(VirevFrames, PieceThatDoesNotFitDropsTheFrame) {
  struct Case {
    const char* name;
    std::vector<Bytes> before;  // fed first
    Bytes piece;                // does not fit
  };
  const Case cases[] = {
      {"whole frame longer than the buffer", {}, {0x81, 1, 2, 3, 4, 5, 6, 7, 0x82}},
      {"start longer than the buffer", {}, {0x81, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"middle piece behind the fill level", {{0x81, 1, 2, 3, 4}}, {5, 6, 7, 8}},
      {"end piece behind the fill level", {{0x81, 1, 2, 3, 4}}, {5, 6, 7, 0x82}},
  };
  for (const Case& c : cases) {
    // The assembly buffer is the first 8 bytes of a larger block: the rest
    // must stay untouched.
    Bytes block(24, 0xEE);
    int fill = 0;
    Bytes frame(8, 0xCC);
    for (const Bytes& p : c.before)
      GfxMakeVirevDataOne(p.data(), 0, static_cast<int>(p.size()), block.data(), 8, &fill, frame.data());
    EXPECT_EQ(GfxMakeVirevDataOne(c.piece.data(), 0, static_cast<int>(c.piece.size()), block.data(), 8, &fill,
                                  frame.data()),
              0)
        << c.name;
    EXPECT_EQ(fill, 0) << c.name;
    EXPECT_EQ(Bytes(block.begin() + 8, block.end()), Bytes(16, 0xEE)) << c.name;
    EXPECT_EQ(frame, Bytes(8, 0xCC)) << c.name;
  }
  // Exactly full still works.
  Assembly a(4);
  Bytes frame;
  a.Feed({0x81, 1});
  EXPECT_EQ(a.Feed({0x02, 0x82}, &frame), 1);
  EXPECT_EQ(frame, (Bytes{0x81, 1, 2, 0x82}));
}

TEST(VirevFrames, BadArguments) {
  const Bytes piece{0x81, 1, 0x82};
  BYTE buffer[8] = {};
  BYTE frame[8] = {};
  int fill = 0;
  EXPECT_EQ(GfxMakeVirevDataOne(piece.data(), 0, 3, nullptr, 8, &fill, frame), 0);
  EXPECT_EQ(GfxMakeVirevDataOne(piece.data(), 0, 3, buffer, 8, nullptr, frame), 0);
  EXPECT_EQ(GfxMakeVirevDataOne(nullptr, 0, 3, buffer, 8, &fill, frame), 0);
  fill = 1000;  // beyond the buffer: counts as empty
  EXPECT_EQ(GfxMakeVirevDataOne(piece.data(), 0, 3, buffer, 8, &fill, nullptr), 0);
  EXPECT_EQ(fill, 3);  // the frame stays in the buffer
}

TEST(VirevFrames, KeySearchAndRawCount) {
  const BYTE data[] = {0x81, 0x10, 0x82, 0x20};
  WORD pos = 0;
  EXPECT_EQ(GfxGetVirevPosInVirevDataByKey(data, 4, 0x82, 0, &pos), 1);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(GfxGetVirevPosInVirevDataByKey(data, 4, 0x82, 2, &pos), 1);
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(GfxGetVirevPosInVirevDataByKey(data, 4, 0x82, 3, &pos), 0);
  EXPECT_EQ(pos, 0xFFFF);
  EXPECT_EQ(GfxGetVirevPosInVirevDataByKey(nullptr, 4, 0x82, 0, &pos), 0);
  EXPECT_EQ(pos, 0xFFFF);
  EXPECT_EQ(GfxGetVirevPosInVirevDataByKey(data, 4, 0x82, -1, nullptr), 0);
  EXPECT_EQ(GfxGetVirevPosInVirevDataByKey(data, 4, 0x20, 0, nullptr), 1);
  EXPECT_EQ(GfxGetVirevRawDataCount(300), 2);
  EXPECT_EQ(GfxGetVirevRawDataCount(127), 0);
  EXPECT_EQ(GfxGetVirevRawDataCount(256), 2);
}

std::string Hex(const void* bytes, size_t n) {
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    char two[3];
    std::snprintf(two, sizeof two, "%02x", static_cast<const unsigned char*>(bytes)[i]);
    s += two;
  }
  return s;
}

// The record as the receiving program reads it: little-endian at fixed offsets.
TEST(GpsRecord, LayoutOnTheWire) {
  gps_log_data_s rec{};
  rec.coord1 = 0x01020304;
  rec.value3 = 0x0506;
  rec.byte1 = 0x07;
  rec.value7 = 0x0809;
  rec.byte3 = 0x0A;
  rec.byte4 = 0x0B;
  const auto* b = reinterpret_cast<const unsigned char*>(&rec);
  EXPECT_EQ(Hex(b, 4), "04030201");
  EXPECT_EQ(Hex(b + 8, 2), "0605");
  EXPECT_EQ(b[20], 0x07);
  EXPECT_EQ(Hex(b + 22, 2), "0908");
  EXPECT_EQ(b[28], 0x0A);
  EXPECT_EQ(b[29], 0x0B);
}

class PositionReceiver : public ::testing::Test {
 protected:
  void SetUp() override { platform::ui::EnsureApplication(); }
  void TearDown() override {
    if (peer.state() != QProcess::NotRunning) {
      peer.kill();
      peer.waitForFinished(5000);
    }
    if (self) DestroyWindow(self);
  }
  // Starts the receiving program for `count` messages and finds its window.
  HWND Start(int count) {
    peer.start(QStringLiteral(KV_UTIL_COPYDATA_PEER), {QStringLiteral("PosReceiverWnd"), QString::number(count)});
    if (!peer.waitForStarted(5000)) return nullptr;
    HWND target = nullptr;
    for (int i = 0; i < 200 && !target; ++i) {
      target = FindWindow(u"PosReceiverWnd", nullptr);
      if (!target) std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    self = CreateWindowEx(0, AfxRegisterWndClass(0), u"position sender", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                          nullptr, nullptr);
    return target;
  }
  // The lines the receiver printed, once it ended.
  QStringList Received() {
    EXPECT_TRUE(peer.waitForFinished(20000));
    EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
    return QString::fromUtf8(peer.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  }
  QProcess peer;
  HWND self = nullptr;
};

TEST_F(PositionReceiver, RecordsAndFramesArriveByteForByte) {
  HWND target = Start(4);
  ASSERT_NE(target, nullptr);
  ASSERT_NE(self, nullptr);

  gps_log_data_s rec{};
  rec.coord1 = 37566535;
  rec.coord2 = -126977969;
  rec.value3 = -12;
  rec.value4 = 345;
  rec.value5 = 0x7FFFFFFF;
  rec.value6 = -1;
  rec.byte1 = 0xFF;
  rec.byte2 = 0x80;
  rec.value7 = -32768;
  rec.value8 = 1;
  rec.value9 = 0x1234;
  rec.byte3 = 0x00;
  rec.byte4 = 0x7F;
  EXPECT_EQ(GfxSendGpsPosSimulationData(target, self, &rec, 32), 1032);
  // Built from values: doubles cut toward zero, out of range clamped.
  EXPECT_EQ(GfxSendGpsPosSimulationValues(target, self, 37566535.9, -126977969.9, -12.7, 1e9, 0x7FFFFFFF, -1, 0xFF,
                                          0x80, -32768, 1, 0x1234, 0x00, 0x7F),
            1032);
  gps_log_data_s clamped = rec;
  clamped.value3 = -12;
  clamped.value4 = 32767;
  const BYTE frame[] = {0x81, 0x00, 0x01, 0x7F, 0x80, 0xFE, 0x82};
  EXPECT_EQ(GfxSendVirevPosSimulationData(target, self, frame, sizeof frame), 1007);
  EXPECT_EQ(GfxSendVirevPosSimulationData(target, self, nullptr, 5), 1000);

  const QStringList lines = Received();
  ASSERT_EQ(lines.size(), 4);
  const std::string me = " " + std::to_string(::getpid());
  EXPECT_EQ(lines[0].toStdString(), "1030 32 " + Hex(&rec, 32) + me);
  EXPECT_EQ(lines[1].toStdString(), "1030 32 " + Hex(&clamped, 32) + me);
  EXPECT_EQ(lines[2].toStdString(), "1052 7 8100017f80fe82" + me);
  EXPECT_EQ(lines[3].toStdString(), "1052 0 -" + me);
}

TEST_F(PositionReceiver, RefusedSendsReachNobody) {
  HWND target = Start(1);
  ASSERT_NE(target, nullptr);
  gps_log_data_s rec{};
  rec.coord1 = 1;
  EXPECT_EQ(GfxSendGpsPosSimulationData(nullptr, self, &rec, 32), 0);
  EXPECT_EQ(GfxSendGpsPosSimulationData(target, nullptr, &rec, 32), 0);
  EXPECT_EQ(GfxSendGpsPosSimulationData(target, self, nullptr, 32), 0);
  EXPECT_EQ(GfxSendGpsPosSimulationData(target, self, &rec, 33), 0);  // more than the record holds
  EXPECT_EQ(GfxSendGpsPosSimulationData(target, self, &rec, -1), 0);
  EXPECT_EQ(GfxSendVirevPosSimulationData(nullptr, self, nullptr, 0), 0);
  EXPECT_EQ(GfxSendVirevPosSimulationData(target, nullptr, nullptr, 0), 0);
  EXPECT_EQ(GfxSendGpsPosSimulationValues(target, nullptr, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
  // A shorter count sends the record's first bytes; this one ends the receiver.
  EXPECT_EQ(GfxSendGpsPosSimulationData(target, self, &rec, 4), 1004);
  const QStringList lines = Received();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0].toStdString(), "1030 4 01000000 " + std::to_string(::getpid()));
}

}  // namespace
