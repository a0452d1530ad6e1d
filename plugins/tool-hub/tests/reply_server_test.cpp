// The reply server end to end: the simulator in the hub, its port a "COM n"
// that the profile maps to one end of a pty pair, a scripted device on the
// other end sending frames and collecting the replies.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "cmd_message_record.h"
#include "message_boxes.h"
#include "platform/base/format.h"
#include "platform/sys/profile.h"
#include "pty_device.h"
#include "pty_link.h"
#include "serial_comm.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"
#include "toolbar_helpers.h"

namespace {

using Bytes = std::vector<uint8_t>;
using korvath::testing::MessageBoxes;
using siltra::CUARTSimulateWnd;

constexpr int kComNumber = 7;

// One command row: type, use, code length and code, response code, reply text.
struct RowSpec {
  int type = 4;
  int use = 1;
  int hex = 1;
  std::u16string command = u"AA";
  int codeLength = 2;
  Bytes code;
  Bytes responseCode;
  std::u16string reply;
  double delay = 0;  // before the response (column 38), s
  double sleep = 0;  // after it (column 41), s
};

CCmdMessageRecord* MakeRecord(int rowNo, const RowSpec& s) {
  BYTE code[10] = {}, response[10] = {};
  std::copy(s.code.begin(), s.code.end(), code);
  std::copy(s.responseCode.begin(), s.responseCode.end(), response);
  const int count = s.codeLength > 0 ? s.codeLength : 2;
  auto* rec = new CCmdMessageRecord(rowNo, 0, 0, u"", s.use, s.type, s.hex, 0, 0, 0, s.codeLength, u"", code,
                                    s.command.c_str(), u"", u"", u"", u"", u"", u"", 0, u"", u"", u"", u"", u"", u"",
                                    u"", u"", u"", u"", nullptr, u"", u"", u"", u"", u"", u"", response,
                                    s.reply.c_str(), u"", s.delay, s.sleep, 7, u"01-02", u"12:00");
  (void)count;
  return rec;
}

// Frames made by python3-pymodbus: one hex line per request.
std::vector<Bytes> PymodbusFrames(const std::string& requests) {
  const std::string script =
      "from pymodbus.framer.rtu_framer import ModbusRtuFramer\n"
      "from pymodbus.factory import ClientDecoder\n"
      "from pymodbus.register_read_message import ReadHoldingRegistersRequest, ReadInputRegistersRequest\n"
      "from pymodbus.bit_write_message import WriteSingleCoilRequest\n"
      "from pymodbus.register_write_message import WriteMultipleRegistersRequest\n"
      "f = ModbusRtuFramer(ClientDecoder())\n"
      "for r in [" +
      requests + "]:\n    print(f.buildPacket(r).hex())\n";
  const std::string path = korvath::testing::MakeTempDir("reply-pymodbus") + "/frames.py";
  korvath::testing::WriteFile(path, script);
  std::vector<Bytes> frames;
  if (FILE* p = ::popen(("/usr/bin/python3 " + path + " 2>/dev/null").c_str(), "r")) {
    char line[512];
    while (std::fgets(line, sizeof line, p)) {
      Bytes b;
      for (int i = 0; line[i] && line[i + 1] && line[i] != '\n'; i += 2)
        b.push_back(uint8_t(std::stoi(std::string(line + i, 2), nullptr, 16)));
      frames.push_back(b);
    }
    ::pclose(p);
  }
  return frames;
}

class ReplyServerTest : public siltra_test::HubFixture {
 protected:
  void BeforeOpen() override {
    ASSERT_TRUE(link_.ok());
    ASSERT_TRUE(platform::AppProfile().WriteProfileString(u"SerialPorts",
                                                          platform::StrFormatT(u"COM%d", kComNumber).c_str(),
                                                          korvath::testing::W(link_.PortPath()).c_str()));
    // The toolbar's port combo starts on it (the run's start reads the combo).
    ASSERT_TRUE(platform::AppProfile().WriteProfileInt(u"Settings", u"UART_ComPort", kComNumber));
    settings_.uart_option.use_stx_etx = 0;  // each read is one frame
  }
  void TearDown() override {
    device_.Stop();
    siltra_test::HubFixture::TearDown();
  }

  CUARTSimulateWnd& sim() { return hub().simulator; }

  // The port opened through the simulator (no question, no message).
  void Connect() {
    sim().m_nComPort = kComNumber;
    ASSERT_EQ(sim().ConnectComPort(FALSE, FALSE), 1);
    ASSERT_TRUE(sim().m_pSerial && sim().m_pSerial->IsOpened());
  }
  void SetRows(const std::vector<RowSpec>& rows) {
    CMyReportCtrl& list = sim().m_wndCmdList;
    list.ResetContent();
    int n = 1;
    for (const RowSpec& r : rows) list.AddRecord(MakeRecord(n++, r));
    list.Populate();
  }
  // No reply marks unless a test sets them.
  void NoMarks() {
    sim().m_nSotCount = 0;
    sim().m_nEotCount = 0;
  }
  // The reply server's toolbar button (417), its questions answered with Yes.
  void ServerButton() { sim().SendMessage(WM_COMMAND, MAKEWPARAM(417, BN_CLICKED), 0); }
  void StartServer() {
    MessageBoxes boxes;
    ServerButton();
    ASSERT_EQ(sim().m_nRunState.load(), siltra::kRunReplyServer)
        << (boxes.shown.empty() ? std::string("no box") : korvath::testing::U(boxes.Last()));
  }
  void StopServer() {
    MessageBoxes boxes;
    ServerButton();
    EXPECT_EQ(sim().m_nRunState.load(), siltra::kRunIdle);
    EXPECT_EQ(boxes.Last(), u"시뮬레이션을 종료할까요 ?");
  }
  // The comm mode combo (416): 1 general serial, 2 Modbus.
  void ChooseCommMode(int mode) {
    auto* combo = dynamic_cast<CXTPControlComboBox*>(sim().ToolControl(416));
    ASSERT_NE(combo, nullptr);
    ASSERT_GE(GfxXTPComboBoxSetCurSelByValue(combo, mode), 0);
    NMXTPCONTROL nm{};
    nm.hdr.idFrom = 416;
    nm.hdr.code = CBN_XTP_EXECUTE;
    nm.pControl = combo;
    sim().SendMessage(WM_NOTIFY, 416, reinterpret_cast<LPARAM>(&nm));
    ASSERT_EQ(sim().m_nCommMode, mode);
  }
  // Sends a frame and gives what came back within `ms` (the reply whole:
  // the device waits until nothing more arrives).
  Bytes Exchange(const Bytes& frame, size_t expect, int ms = 2000) {
    device_.Clear();
    device_.Send(frame);
    if (expect > 0) device_.WaitFor(expect, ms);
    device_.StaysQuiet(expect > 0 ? 30 : 150);
    return device_.Take();
  }
  std::u16string Log() {
    sim().DrainPosted();
    const auto& b = sim().LogBuffer();
    return std::u16string(b.Data(), b.Length());
  }
  bool LogHas(const std::u16string& text, int ms = 2000) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    do {
      if (Log().find(text) != std::u16string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    } while (std::chrono::steady_clock::now() < until);
    return false;
  }

  testing_support::PtyLink link_;
  testing_support::PtyDevice device_{link_};
};

TEST_F(ReplyServerTest, AnswersFromTheRulesInListOrder) {
  SetRows({
      {4, 1, 1, u"01 02", 2, {0x01, 0x02}, {0x00}, u"A1"},
      {4, 1, 1, u"01 02", 2, {0x01, 0x02}, {0x00}, u"A2"},                // same two bytes: never answers
      {4, 1, 1, u"07 08", 0, {0x07, 0x08}, {0x00}, u"Z"},                 // code length 0
      {4, 1, 1, u"05 06", 2, {0x05, 0x06}, {0x0A, 0x0B}, u"AB$(PARAM)"},  // echo code, text, parameter
      {4, 1, 1, u"09 09", 2, {0x09, 0x09}, {0x00}, u""},                  // matches, sends nothing
      {1, 1, 1, u"0C 0D", 2, {0x0C, 0x0D}, {0x00}, u"SEND"},              // not a RECV row
      {4, 0, 1, u"0E 0E", 2, {0x0E, 0x0E}, {0x00}, u"OFF"},               // not in use
      {4, 1, 1, u"", 2, {0x0F, 0x0F}, {0x00}, u"EMPTY"},                  // no command text
  });
  ASSERT_NO_FATAL_FAILURE(Connect());
  NoMarks();
  ASSERT_NO_FATAL_FAILURE(StartServer());
  EXPECT_EQ(sim().m_nTotalCount, 5);
  struct Case {
    const char* name;
    Bytes frame;
    Bytes reply;
  } cases[] = {
      {"first match wins", {0x01, 0x02, 0xFF}, {'A', '1'}},
      {"code length 0 never matches", {0x07, 0x08}, {}},
      {"$(PARAM) bytes", {0x05, 0x06, 0x33, 0x34}, {0x0A, 0x0B, 'A', 'B', 0x33, 0x34}},
      {"empty reply with code 0", {0x09, 0x09, 0x01}, {}},
      {"SEND rows are no rules", {0x0C, 0x0D}, {}},
      {"unused rows are no rules", {0x0E, 0x0E}, {}},
      {"rows without text are no rules", {0x0F, 0x0F}, {}},
      {"first match again", {0x01, 0x02}, {'A', '1'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Exchange(c.frame, c.reply.size()), c.reply);
  }
  EXPECT_EQ(sim().m_nRecvFrameCount.load(), 8);
  // Every frame is logged; the matched empty rule kept its copy.
  EXPECT_TRUE(LogHas(u"RECV(R) :\t\t09 09 01\r\n"));
  EXPECT_TRUE(LogHas(u"RECV(R) :\t\t07 08\r\n"));
  {
    std::lock_guard<std::mutex> lock(sim().m_schedLock);
    ASSERT_EQ(sim().m_vSimItems.size(), 5u);
    const siltra::uart_sim_item_s* empty = sim().m_vSimItems[4];
    EXPECT_EQ(empty->receive_count, 1);
    EXPECT_EQ(empty->received_length, 3);
    EXPECT_EQ(Bytes(empty->received.begin(), empty->received.begin() + 3), (Bytes{0x09, 0x09, 0x01}));
    EXPECT_EQ(empty->matched, 0);
    EXPECT_EQ(sim().m_vSimItems[1]->receive_count, 0);  // the second 01 02 rule
  }
  StopServer();
  EXPECT_EQ(Exchange({0x01, 0x02}, 0), Bytes{});  // stopped: no answer
}

TEST_F(ReplyServerTest, ReverseModeAnswersButKeepsNoCopy) {
  SetRows({{4, 1, 1, u"05 06", 2, {0x05, 0x06}, {0x00}, u"R$(PARAM)"}});
  ASSERT_NO_FATAL_FAILURE(Connect());
  NoMarks();
  sim().m_bReverseMode = 1;
  ASSERT_NO_FATAL_FAILURE(StartServer());
  // The received copy is not updated, so "$(PARAM)" has no bytes to give.
  EXPECT_EQ(Exchange({0x05, 0x06, 0x41}, 1), Bytes{'R'});
  std::lock_guard<std::mutex> lock(sim().m_schedLock);
  ASSERT_EQ(sim().m_vSimItems.size(), 1u);
  EXPECT_EQ(sim().m_vSimItems[0]->receive_count, 0);
  EXPECT_TRUE(sim().m_vSimItems[0]->received.empty());
}

TEST_F(ReplyServerTest, DefaultMarksFrameTheReply) {
  SetRows({{4, 1, 1, u"01 02", 2, {0x01, 0x02}, {0x01, 0x02}, u"OK"}});
  {
    MessageBoxes boxes;  // the connect question (Yes) and the success message
    sim().m_nComPort = kComNumber;
    ASSERT_EQ(sim().ConnectComPort(TRUE, FALSE), 1) << korvath::testing::U(boxes.Last());
  }
  EXPECT_EQ(sim().m_szSOT, u"#02 #03");
  EXPECT_EQ(sim().m_szEOT, u"#0C #0A");
  ASSERT_NO_FATAL_FAILURE(StartServer());
  EXPECT_EQ(Exchange({0x01, 0x02}, 8), (Bytes{0x02, 0x03, 0x01, 0x02, 'O', 'K', 0x0C, 0x0A}));
}

TEST_F(ReplyServerTest, OversizeRepliesAreLoggedNotSent) {
  SetRows({
      {4, 1, 1, u"01 01", 2, {0x01, 0x01}, {0x00}, std::u16string(1001, u'a')},
      {4, 1, 1, u"02 02", 2, {0x02, 0x02}, {0x00}, std::u16string(1000, u'b') + u"$(PARAM)"},
      {4, 1, 1, u"03 03", 2, {0x03, 0x03}, {0x00}, std::u16string(1000, u'c')},
  });
  ASSERT_NO_FATAL_FAILURE(Connect());
  NoMarks();
  ASSERT_NO_FATAL_FAILURE(StartServer());
  EXPECT_EQ(Exchange({0x01, 0x01}, 0), Bytes{});
  EXPECT_TRUE(LogHas(u"Not sent: the reply frame would hold 1001 bytes (at most 1000)."));
  EXPECT_EQ(Exchange({0x02, 0x02, 0x10}, 0), Bytes{});
  EXPECT_TRUE(LogHas(u"Not sent: the reply text before $(PARAM) holds 1000 characters (at most 999)."));
  EXPECT_EQ(Exchange({0x03, 0x03}, 1000).size(), 1000u);  // exactly 1000 goes out
  EXPECT_EQ(sim().m_nRepliesRefused.load(), 2);
}

TEST_F(ReplyServerTest, StartQuestionsAndMessages) {
  // No checked RECV row with a command text.
  SetRows({{1, 1, 1, u"01 02", 2, {0x01, 0x02}, {0x00}, u"x"}, {4, 0, 1, u"01 02", 2, {0x01, 0x02}, {0x00}, u"x"}});
  ASSERT_NO_FATAL_FAILURE(Connect());
  {
    MessageBoxes boxes;
    EXPECT_EQ(sim().StartStopRun(siltra::kRunReplyServer, TRUE, nullptr, nullptr), siltra::kRunIdle);
    EXPECT_EQ(
        boxes.Last(),
        u"Please add/edit Android/UART/Serial Commands\nAnd then check use check box.\n\nChecked command is none.");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
  SetRows({{4, 1, 1, u"01 02", 2, {0x01, 0x02}, {0x00}, u"x", 0.25, 2.01},
           {1, 1, 1, u"05 06", 2, {0x05, 0x06}, {0x00}, u"not a rule", 9, 9},
           {4, 1, 0, u"TEXT", 2, {0x03, 0x04}, {0x00}, u"y", 1.5, 0.5}});
  {
    MessageBoxes boxes;
    boxes.answer = IDNO;
    EXPECT_EQ(sim().StartStopRun(siltra::kRunReplyServer, TRUE, nullptr, nullptr), siltra::kRunIdle);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(
        boxes.Last(),
        u"응답 대기 서버모드를 시작할까요?\n------------------\n >  ...\n------------------\nTotal Commands Count: "
        u"2\n응답 지연시간 : 1.750\n응답후 Sleep 시간 : 2.510\nLoop = Infinite Test\n------------------\n\nStart?");
    EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  }
  // The displays show the schedule's size.
  EXPECT_EQ(sim().m_lblCount.GetWindowText(), u"0/2");
  EXPECT_EQ(sim().m_lblValue.GetWindowText(), u"0.0/0.0");
  int lower = -1, upper = -1;
  sim().m_wndProgress.GetRange(lower, upper);
  EXPECT_EQ(lower, 0);
  EXPECT_EQ(upper, 2);
  EXPECT_EQ(sim().m_wndProgress.GetPos(), 0);
  // The rules' send columns were cleared; the other row kept its own.
  CXTPReportRecords* records = sim().m_wndCmdList.GetRecords();
  ASSERT_EQ(records->GetCount(), 3);
  for (int i : {0, 2}) {
    auto* rec = static_cast<CCmdMessageRecord*>(records->GetAt(i));
    EXPECT_EQ(rec->GetSentCount(), 0) << i;
    EXPECT_EQ(rec->GetSentMsg(), CString(u"")) << i;
    EXPECT_EQ(rec->GetSentTime(), CString(u"")) << i;
  }
  auto* other = static_cast<CCmdMessageRecord*>(records->GetAt(1));
  EXPECT_EQ(other->GetSentCount(), 7);
  EXPECT_EQ(other->GetSentMsg(), CString(u"01-02"));
  ASSERT_NO_FATAL_FAILURE(StartServer());
  EXPECT_EQ(WaitForSingleObject(sim().m_hEvents[siltra::kEventReplyServer], 0), WAIT_OBJECT_0);
  EXPECT_TRUE(sim().m_bCmdListLocked);
  EXPECT_FALSE(sim().m_wndCmdList.IsWindowEnabled());
  sim().m_chkRun.SetCheck(BST_CHECKED);
  {
    MessageBoxes boxes;
    boxes.answer = IDNO;  // keep running
    EXPECT_EQ(sim().StartStopRun(siltra::kRunReplyServer, TRUE, nullptr, nullptr), siltra::kRunReplyServer);
    EXPECT_EQ(boxes.Last(), u"시뮬레이션을 종료할까요 ?");
  }
  StopServer();
  EXPECT_EQ(WaitForSingleObject(sim().m_hEvents[siltra::kEventReplyServer], 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_EQ(sim().m_nRunState.load(), siltra::kRunIdle);
  EXPECT_FALSE(sim().m_bCmdListLocked);
  EXPECT_TRUE(sim().m_wndCmdList.IsWindowEnabled());
  EXPECT_EQ(sim().m_chkRun.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(sim().m_vSimItems.size(), 2u);  // the schedule stays until the next build
}

TEST_F(ReplyServerTest, ClosedPortAtStart) {
  SetRows({{4, 1, 1, u"01 02", 2, {0x01, 0x02}, {0x00}, u"x"}});
  sim().m_nComPort = kComNumber;
  {
    MessageBoxes boxes;
    boxes.answer = IDNO;  // do not connect: the start ends silently
    EXPECT_EQ(sim().StartStopRun(siltra::kRunReplyServer, TRUE, nullptr, nullptr), siltra::kRunIdle);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.Last(), platform::StrFormatT(u"통신 포트(COM%d)를 먼저 연결할까요?", kComNumber));
  }
  {
    MessageBoxes boxes;  // connect: the port opens and the start goes on
    EXPECT_EQ(sim().StartStopRun(siltra::kRunReplyServer, TRUE, nullptr, nullptr), siltra::kRunReplyServer);
    EXPECT_TRUE(sim().m_pSerial->IsOpened());
  }
  StopServer();
  sim().m_pSerial->ClosePort();
  ASSERT_TRUE(platform::AppProfile().WriteProfileString(u"SerialPorts", u"COM7", u"/dev/no-such-tty"));
  {
    MessageBoxes boxes;
    EXPECT_EQ(sim().StartStopRun(siltra::kRunReplyServer, TRUE, nullptr, nullptr), siltra::kRunIdle);
    EXPECT_EQ(boxes.Last(), u"COM7 포트에 연결하지 못했습니다.");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  }
  // In operation mode 2 no port is asked for: the start question comes first.
  sim().m_nOperationMode = 2;
  {
    MessageBoxes boxes;
    boxes.answer = IDNO;
    EXPECT_EQ(sim().StartStopRun(siltra::kRunReplyServer, TRUE, nullptr, nullptr), siltra::kRunIdle);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.Last().rfind(u"응답 대기 서버모드를 시작할까요?", 0), 0u);
  }
  std::lock_guard<std::mutex> lock(sim().m_schedLock);
  ASSERT_EQ(sim().m_vSimItems.size(), 1u);
  EXPECT_EQ(sim().m_vSimItems[0]->length, 0);       // an Android entry: no frame bytes
  EXPECT_EQ(sim().m_vSimItems[0]->code_length, 2);  // its codes still match
  EXPECT_EQ(sim().m_vSimItems[0]->kind, 0);         // a RECV row names no Android command
}

TEST_F(ReplyServerTest, ModbusRequestsFromPymodbus) {
  const std::vector<Bytes> frames = PymodbusFrames(
      "ReadHoldingRegistersRequest(0x6B, 3, unit=0x11), ReadInputRegistersRequest(0, 2, unit=1), "
      "WriteSingleCoilRequest(0xAC, True, unit=1), WriteMultipleRegistersRequest(248, [1, 2], unit=1)");
  ASSERT_EQ(frames.size(), 4u) << "python3-pymodbus";
  EXPECT_EQ(frames[0], (Bytes{0x11, 0x03, 0x00, 0x6B, 0x00, 0x03, 0x76, 0x87}));  // the hand vector
  SetRows({
      {4, 1, 1, u"11 03", 2, {0x11, 0x03}, {0x11, 0x03}, u"H"},
      {4, 1, 1, u"01 04", 2, {0x01, 0x04}, {0x01, 0x04}, u"I"},
      {4, 1, 1, u"01 05", 2, {0x01, 0x05}, {0x01, 0x05}, u"C"},
      {4, 1, 1, u"01 10", 2, {0x01, 0x10}, {0x01, 0x10}, u"M"},
  });
  ASSERT_NO_FATAL_FAILURE(Connect());
  NoMarks();
  ASSERT_NO_FATAL_FAILURE(ChooseCommMode(2));
  ASSERT_NO_FATAL_FAILURE(StartServer());
  const char replies[] = {'H', 'I', 'C', 'M'};
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i);
    const Bytes& f = frames[i];
    EXPECT_EQ(Exchange(f, 3), (Bytes{f[0], f[1], uint8_t(replies[i])}));
    Bytes bad = f;
    bad.back() ^= 0x5A;
    EXPECT_EQ(Exchange(bad, 0), Bytes{});
  }
  // The valid requests were delivered and logged, the bad ones not.
  EXPECT_TRUE(LogHas(u"RECV(R) :\t\t11 03 00 6B 00 03 76 87\r\n"));
  const std::u16string log = Log();
  size_t lines = 0;
  for (size_t at = log.find(u"RECV(R)"); at != std::u16string::npos; at = log.find(u"RECV(R)", at + 1)) ++lines;
  EXPECT_EQ(lines, frames.size());
}

TEST_F(ReplyServerTest, AMatchWaitsForTheClosedPort) {
  SetRows({{4, 1, 1, u"01 02", 2, {0x01, 0x02}, {0x00}, u"x"}});
  ASSERT_NO_FATAL_FAILURE(Connect());
  NoMarks();
  ASSERT_NO_FATAL_FAILURE(StartServer());
  sim().m_pSerial->ClosePort();
  const BYTE frame[] = {0x01, 0x02};
  sim().OnSerialDataReceived(frame, 2);  // as the reader would have delivered it
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  {
    std::lock_guard<std::mutex> lock(sim().m_schedLock);
    ASSERT_EQ(sim().m_vSimItems.size(), 1u);
    EXPECT_EQ(sim().m_vSimItems[0]->matched, 1);  // still pending
    EXPECT_EQ(sim().m_pLastMatched, sim().m_vSimItems[0]);
  }
  ASSERT_EQ(sim().ConnectComPort(FALSE, FALSE), 1);
  EXPECT_TRUE(device_.WaitFor(1, 2000));
  EXPECT_EQ(device_.Take(), Bytes{'x'});
}

// In operation mode 2 a row's entry carries its Android command instead of bytes.
TEST_F(ReplyServerTest, AndroidRowsGiveKindsNotBytes) {
  sim().m_nOperationMode = 2;
  std::unique_ptr<CCmdMessageRecord> run(MakeRecord(1, {13, 1, 0, u"RUN com.example.app", 2, {0x01}, {0x00}, u""}));
  double delay = 0, sleep = 0;
  ASSERT_EQ(sim().BuildSimItems(0, &delay, &sleep, nullptr, run.get()), 1);
  {
    std::lock_guard<std::mutex> lock(sim().m_schedLock);
    const siltra::uart_sim_item_s* item = sim().m_vSimItems[0];
    EXPECT_EQ(item->kind, 13);
    EXPECT_EQ(item->param1, u"com.example.app");
    EXPECT_EQ(item->length, 0);
    EXPECT_EQ(item->row_record, run.get());
  }
  sim().ClearSimItems();
}

// Outside the reply server the current entry is compared with the frame.
TEST_F(ReplyServerTest, IdleFramesMeetTheCurrentEntry) {
  struct Case {
    const char* name;
    int isReceive;
    int reverse;
    Bytes frame;
    int matched;
    int copies;
  } cases[] = {
      {"same leading bytes, frame as long", 1, 0, {0x01, 0x02, 0x03}, 1, 1},
      {"same leading bytes, frame longer", 1, 0, {0x01, 0x02, 0x09, 0x09}, 1, 1},
      {"frame shorter than the entry", 1, 0, {0x01, 0x02}, 0, 1},
      {"other leading bytes", 1, 0, {0x01, 0x07, 0x03}, 0, 1},
      {"a sending entry keeps no copy", 0, 0, {0x01, 0x02, 0x03}, 1, 0},
      {"reverse: a sending entry waits", 0, 1, {0x01, 0x02, 0x03}, 1, 1},
      {"reverse: a receiving entry keeps no copy", 1, 1, {0x01, 0x02, 0x03}, 1, 0},
  };
  sim().m_fnTicks = [] { return 4321u; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* entry = new siltra::uart_sim_item_s();
    entry->data = {0x01, 0x02, 0x03};
    entry->length = 3;
    entry->is_receive = static_cast<BYTE>(c.isReceive);
    {
      std::lock_guard<std::mutex> lock(sim().m_schedLock);
      siltra::ClearSimItemList(&sim().m_vSimItems);
      sim().m_vSimItems.push_back(entry);
      sim().m_pCurItem = entry;
      sim().m_pLastMatched = nullptr;
    }
    sim().m_bReverseMode = c.reverse;
    sim().OnSerialDataReceived(c.frame.data(), static_cast<int>(c.frame.size()));
    std::lock_guard<std::mutex> lock(sim().m_schedLock);
    EXPECT_EQ(entry->matched, c.matched);
    EXPECT_EQ(entry->match_tick, c.matched ? 4321u : 0u);
    EXPECT_EQ(sim().m_pLastMatched, entry);
    EXPECT_EQ(entry->receive_count, c.copies);
    EXPECT_EQ(entry->received_length, c.copies ? static_cast<int>(c.frame.size()) : 0);
  }
  sim().ClearSimItems();
  EXPECT_TRUE(LogHas(u"RECV(R) :\t\t01 07 03\r\n"));
}

// Frames for two rules arriving back to back while the send thread answers:
// every reply is whole, and its code and parameter bytes come from the same
// frame (the reader's copy and the send thread's reads share one lock).
TEST_F(ReplyServerTest, RepliesUnderAStreamOfFramesStayWhole) {
  settings_.uart_option.use_stx_etx = 1;  // the port cuts frames at FD ... FE
  settings_.uart_option.start_mark = 0xFD;
  settings_.uart_option.end_mark = 0xFE;
  SetRows({{4, 1, 1, u"FD 01", 2, {0xFD, 0x01}, {0x0A, 0x0A}, u"$(PARAM)"},
           {4, 1, 1, u"FD 03", 2, {0xFD, 0x03}, {0x0B, 0x0B}, u"$(PARAM)"}});
  ASSERT_NO_FATAL_FAILURE(Connect());
  NoMarks();
  sim().m_eotBytes[0] = 0x0D;  // each reply ends with 0D
  sim().m_nEotCount = 1;
  ASSERT_NO_FATAL_FAILURE(StartServer());
  const Bytes a = {0xFD, 0x01, 0x02, 'a', 'a', 'a', 'a', 0xFE};
  const Bytes b = {0xFD, 0x03, 0x04, 'b', 'b', 'b', 'b', 0xFE};
  const Bytes replyA = {0x0A, 0x0A, 0x02, 'a', 'a', 'a', 'a', 0xFE};
  const Bytes replyB = {0x0B, 0x0B, 0x04, 'b', 'b', 'b', 'b', 0xFE};
  device_.Clear();
  for (int i = 0; i < 400; ++i) {
    device_.Send(i % 3 ? a : b);
    if (i % 4 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  device_.WaitFor(9, 2000);
  while (!device_.StaysQuiet(200)) {
  }
  const Bytes got = device_.Take();
  int replies = 0;
  Bytes piece;
  for (uint8_t byte : got) {
    if (byte != 0x0D) {
      piece.push_back(byte);
      continue;
    }
    EXPECT_TRUE(piece == replyA || piece == replyB) << "reply " << replies;
    ++replies;
    piece.clear();
  }
  EXPECT_TRUE(piece.empty());
  EXPECT_GE(replies, 10);  // frames that match before a pass share one reply
  EXPECT_LE(replies, 400);
}

TEST_F(ReplyServerTest, StopAndDestroyJoinTheSendThread) {
  SetRows({{4, 1, 1, u"01 02", 2, {0x01, 0x02}, {0x00}, u"x"}});
  ASSERT_NO_FATAL_FAILURE(Connect());
  NoMarks();
  ASSERT_NO_FATAL_FAILURE(StartServer());
  EXPECT_EQ(Exchange({0x01, 0x02}, 1), Bytes{'x'});
  EXPECT_TRUE(sim().m_sendThread.joinable());
  sim().StopSendThread();
  EXPECT_FALSE(sim().m_sendThread.joinable());
  sim().StopSendThread();  // twice is fine
  sim().StartSendThread();
  EXPECT_TRUE(sim().m_sendThread.joinable());
  // Destroying the hub with the server running ends the thread without a hang.
  const auto start = std::chrono::steady_clock::now();
  CloseHub();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
}

}  // namespace
