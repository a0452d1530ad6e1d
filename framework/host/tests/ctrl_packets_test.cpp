// Packets to the control program: every kind as the Halvern stand-in (a
// second process) recorded it, refused calls, missing and hung receivers, and
// starting the program.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <cstring>

#include "ctrl_tower_packets.h"
#include "halvern_process.h"
#include "login_info.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "platform/base/sync.h"
#include "process_helpers.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace {

struct Got {
  DWORD kind;
  QByteArray bytes;
  DWORD pid;
};
std::vector<Got>& Received() {
  static std::vector<Got> got;
  return got;
}
UINT g_broadcastMsg = 0;
std::vector<std::pair<WPARAM, LPARAM>> g_broadcasts;

LRESULT SenderProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COPYDATA) {
    const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    Received().push_back({static_cast<DWORD>(cds->dwData),
                          QByteArray(static_cast<const char*>(cds->lpData), static_cast<qsizetype>(cds->cbData)),
                          GetMessageSenderProcessId()});
    return 0;
  }
  if (g_broadcastMsg && msg == g_broadcastMsg) g_broadcasts.emplace_back(wParam, lParam);
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

QByteArray Le32(uint32_t v) {
  QByteArray b(4, '\0');
  for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(v >> (8 * i));
  return b;
}
// `size` zero bytes with the given 32-bit numbers placed.
QByteArray Zeros(int size, std::initializer_list<std::pair<int, uint32_t>> numbers) {
  QByteArray b(size, '\0');
  for (const auto& [offset, v] : numbers) b.replace(offset, 4, Le32(v));
  return b;
}
QByteArray Utf16(std::u16string_view s) {
  QByteArray b;
  for (char16_t c : s) {
    b += static_cast<char>(c & 0xFF);
    b += static_cast<char>(c >> 8);
  }
  return b;
}
uint32_t HandleValue(HWND h) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(h)); }

class CtrlPacketsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    Received().clear();
    dir = QString::fromStdString(korvath::testing::MakeTempDir("ctrl_packets"));
    WNDCLASS wc{};
    wc.lpfnWndProc = &SenderProc;
    wc.lpszClassName = u"KvCtrlPacketsSender";
    RegisterClass(&wc);
    sender = CreateWindowEx(0, u"KvCtrlPacketsSender", u"sender", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                            nullptr);
    ASSERT_TRUE(sender);
  }
  void TearDown() override {
    halvern::CloseManager(nullptr);
    if (sender) DestroyWindow(sender);
  }
  QString dir;
  HWND sender = nullptr;
};

TEST_F(CtrlPacketsTest, EveryKindArrivesAsItsTableSays) {
  halvern::Process manager(QStringLiteral(KV_HALVERN_EXE), dir + "/record.txt");
  const HWND mgr = manager.Start();
  ASSERT_TRUE(mgr);

  QByteArray raw40(40, '\0'), raw92(92, '\0'), src(kVexaSrcGenPktSize, '\0'), doc(kDocPktSize, '\0'),
      sms(kSmsPktSize, '\xAB');
  for (int i = 0; i < src.size(); ++i) src[i] = static_cast<char>(i * 7);
  for (int i = 0; i < 92; ++i) raw92[i] = static_cast<char>(200 - i);
  for (int i = 0; i < 40; ++i) raw40[i] = static_cast<char>(i + 1);
  for (int i = 0; i < doc.size(); ++i) doc[i] = static_cast<char>(i ^ 0x5A);
  login_info_s login{};
  login.user_idx = 42;
  LOGIN_INFO_SET_W(login, login_id, u"kim");

  // SMS texts: the first is cut to 29 units; its 29th unit would start a pair, so it stops at 28.
  std::u16string longFirst(28, u'a');
  longFirst += u"\U0001F600tail";
  QByteArray smsTexts = Zeros(kSmsPktSize, {{0, 1}, {4, 2}, {8, 3}, {12, 4}, {16, 5}});
  smsTexts.replace(21, 56, Utf16(std::u16string(28, u'a')));
  smsTexts.replace(81, 4, Utf16(u"둘째"));
  QByteArray smsWhole = sms;
  smsWhole.replace(0, 20, Zeros(20, {{0, 9}, {4, 8}, {8, 7}, {12, 6}, {16, 5}}));
  // The result text: 259 units kept of 300.
  QByteArray result = Zeros(kResultMsgPktSize, {{0, 11}, {4, 12}, {8, 13}, {12, 43}, {28, 2}, {32, 77}, {88, 77}});
  result.replace(92, 518, Utf16(std::u16string(259, u'가')));

  struct Case {
    const char* name;
    std::function<int()> send;
    uint32_t kind;
    QByteArray bytes;
  };
  const std::vector<Case> cases = {
      {"command 28", [&] { return GfxSendCtrlCmdToManagerWnd(sender, 1, 28, 1, 0, 0, 0); }, 1,
       Zeros(92, {{12, 1}, {28, 1}, {32, 28}})},
      {"command with leading numbers", [&] { return GfxSendCtrlCmdToManagerWnd(sender, 7, 8, 35, 11, 12, 13); }, 35,
       Zeros(92, {{0, 11}, {4, 12}, {8, 13}, {12, 35}, {28, 7}, {32, 8}})},
      {"command 2 with code 0", [&] { return GfxSendCtrlCmdToManagerWnd2(sender, 99, 3, 4, 0); }, 0,
       Zeros(92, {{28, 3}, {32, 4}})},
      {"command packet, short", [&] { return GfxSendCtrlCmdPktToManagerWnd(sender, raw40.constData(), 40); }, 1, raw40},
      {"command packet 2, whole", [&] { return GfxSendCtrlCmdPktToManagerWnd2(sender, 5, raw92.constData(), 92); }, 1,
       raw92},
      {"source generation", [&] { return GfxSendVexaSrcGenPktToManagerWnd(sender, src.constData(), src.size()); }, 13,
       src},
      {"SMS from texts",
       [&] { return GfxSendSMSPktToTargetWnd(sender, 1, 2, 3, 4, 5, longFirst.c_str(), u"둘째", nullptr, nullptr); },
       20, smsTexts},
      {"SMS whole packet",
       [&] { return GfxSendSMSPktToTargetWnd(sender, 9, 8, 7, 6, 5, u"ignored", nullptr, nullptr, sms.constData()); },
       20, smsWhole},
      {"result message without text",
       [&] { return GfxSendResultMsgToTargetWnd(sender, mgr, 1, 5, 6, nullptr, 2, 3); }, 43,
       Zeros(kResultMsgPktSize, {{0, 1}, {4, 2}, {8, 3}, {12, 43}, {28, 5}, {32, 6}, {88, 6}})},
      {"result message, text cut",
       [&] {
         return GfxSendResultMsgToTargetWnd(sender, mgr, 11, 2, 77, std::u16string(300, u'가').c_str(), 12, 13);
       },
       43, result},
      {"document packet", [&] { return GfxSendDocPktToTargetWnd(sender, mgr, doc.constData(), 77); }, 77, doc},
      {"module status", [&] { return GfxSendModuleStatusToTargetWnd(sender, mgr, 0xBEEF, 55); }, 55,
       QByteArray("\xEF\xBE\0\0", 4)},
      {"login record", [&] { return GfxSendLoginPktToTargetWnd(sender, mgr, &login); }, 7,
       QByteArray(reinterpret_cast<const char*>(&login), sizeof login)},
      // Last: the stand-in answers it with a send of its own, which this process takes only when it waits no more.
      {"login-info request", [&] { return GfxRequestLoginInfoToManagerWnd(sender, 1, 2, 99, 3); }, 6,
       Zeros(12, {{0, HandleValue(sender)}, {4, 3}, {8, 0x0201}})},
  };
  for (const Case& c : cases) EXPECT_EQ(c.send(), c.bytes.size()) << c.name;  // the stand-in answers the length

  const halvern::Record rec = manager.Read();
  ASSERT_EQ(rec.packets.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(rec.packets[i].kind, cases[i].kind);
    EXPECT_EQ(rec.packets[i].length, static_cast<uint32_t>(cases[i].bytes.size()));
    EXPECT_EQ(rec.packets[i].bytes.toHex().toStdString(), cases[i].bytes.toHex().toStdString());
    EXPECT_EQ(rec.packets[i].senderPid, static_cast<uint32_t>(QCoreApplication::applicationPid()));
  }
  // The login-info request was answered with a kind-7 record to the requester.
  ASSERT_TRUE(halvern::WaitUntil([] { return !Received().empty(); }, 5000));
  EXPECT_EQ(Received()[0].kind, 7u);
  ASSERT_EQ(Received()[0].bytes.size(), kLoginPktSize);
  login_info_s answer{};
  std::memcpy(&answer, Received()[0].bytes.constData(), sizeof answer);
  EXPECT_EQ(answer.user_idx, 5u);
  EXPECT_EQ(LOGIN_INFO_GET_W(answer, login_id), u"halvern");
  EXPECT_EQ(Received()[0].pid, static_cast<DWORD>(manager.Pid()));
}

TEST_F(CtrlPacketsTest, RefusedCallsSendNothing) {
  halvern::Process manager(QStringLiteral(KV_HALVERN_EXE), dir + "/record.txt");
  const HWND mgr = manager.Start();
  ASSERT_TRUE(mgr);
  const QByteArray big(kVexaSrcGenPktSize + 1, '\1');
  login_info_s login{};
  const struct {
    const char* name;
    int result;
  } cases[] = {
      {"command packet too long", GfxSendCtrlCmdPktToManagerWnd(sender, big.constData(), 93)},
      {"command packet negative length", GfxSendCtrlCmdPktToManagerWnd(sender, big.constData(), -1)},
      {"command packet null", GfxSendCtrlCmdPktToManagerWnd2(sender, 0, nullptr, 10)},
      {"command value 0", GfxSendCtrlCmdToManagerWnd(sender, 0, 28, 1, 0, 0, 0)},
      {"command code 0", GfxSendCtrlCmdToManagerWnd(sender, 1, 28, 0, 0, 0, 0)},
      {"command 2 value 0", GfxSendCtrlCmdToManagerWnd2(sender, 0, 0, 28, 1)},
      {"request without requester", GfxRequestLoginInfoToManagerWnd(nullptr, 1, 1, 0, 0)},
      {"source generation too long", GfxSendVexaSrcGenPktToManagerWnd(sender, big.constData(), big.size())},
      {"source generation null", GfxSendVexaSrcGenPktToManagerWnd(sender, nullptr, 10)},
      {"SMS without sender", GfxSendSMSPktToTargetWnd(nullptr, 1, 2, 3, 4, 5, u"a", u"b", u"c", nullptr)},
      {"SMS third number 0", GfxSendSMSPktToTargetWnd(sender, 1, 2, 0, 4, 5, u"a", u"b", u"c", nullptr)},
      {"result code 0", GfxSendResultMsgToTargetWnd(sender, mgr, 1, 0, 1, u"x", 0, 0)},
      {"result without target", GfxSendResultMsgToTargetWnd(sender, nullptr, 1, 1, 1, u"x", 0, 0)},
      {"login without target", GfxSendLoginPktToTargetWnd(sender, nullptr, &login)},
      {"login without record", GfxSendLoginPktToTargetWnd(sender, mgr, nullptr)},
      {"document without packet", GfxSendDocPktToTargetWnd(sender, mgr, nullptr, 1)},
      {"document without target", GfxSendDocPktToTargetWnd(sender, nullptr, big.constData(), 1)},
      {"status without target", GfxSendModuleStatusToTargetWnd(sender, nullptr, 1, 1)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.result, -1) << c.name;
  EXPECT_TRUE(manager.Read().packets.empty());
}

TEST_F(CtrlPacketsTest, MissingManagerGivesMinusOne) {
  ASSERT_EQ(GfxFindManagerWnd(), nullptr);
  const char raw[92] = {};
  EXPECT_EQ(GfxSendCtrlCmdToManagerWnd(sender, 1, 28, 1, 0, 0, 0), -1);
  EXPECT_EQ(GfxSendCtrlCmdToManagerWnd2(sender, 0, 1, 28, 1), -1);
  EXPECT_EQ(GfxSendCtrlCmdPktToManagerWnd(sender, raw, 92), -1);
  EXPECT_EQ(GfxRequestLoginInfoToManagerWnd(sender, 1, 1, 0, 0), -1);
  EXPECT_EQ(GfxSendVexaSrcGenPktToManagerWnd(sender, raw, 92), -1);
  EXPECT_EQ(GfxSendSMSPktToTargetWnd(sender, 1, 2, 3, 4, 5, u"a", u"b", u"c", nullptr), -1);
}

TEST_F(CtrlPacketsTest, HungManagerGivesMinusOneWithinTheBound) {
  halvern::Process manager(QStringLiteral(KV_HALVERN_EXE), dir + "/record.txt");
  ASSERT_TRUE(manager.Start({QStringLiteral("--hang-ms"), QStringLiteral("7000")}));
  QElapsedTimer t;
  t.start();
  EXPECT_EQ(GfxSendCtrlCmdToManagerWnd(sender, 1, 28, 1, 0, 0, 0), -1);
  EXPECT_GE(t.elapsed(), 4500);
  EXPECT_LT(t.elapsed(), 7500);
}

TEST_F(CtrlPacketsTest, StartTQManagerAppStartsItHiddenOrAsksIt) {
  const QString record = dir + "/record.txt";
  const QString script = dir + "/halvern.sh";
  korvath::testing::WriteFile(script.toStdString(), "#!/bin/sh\nexec '" + std::string(KV_HALVERN_EXE) +
                                                        "' --record '" + record.toStdString() + "' \"$@\"\n");
  QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const std::u16string path = script.toStdU16String();

  for (const BOOL hidden : {TRUE, FALSE}) {
    SCOPED_TRACE(hidden ? "hidden" : "shown");
    QFile::remove(record);
    Received().clear();
    PROCESS_INFORMATION pi{};
    ASSERT_EQ(GfxStartTQManagerApp(sender, path.c_str(), &pi, hidden), 1);
    EXPECT_NE(pi.dwProcessId, 0u);
    ASSERT_TRUE(halvern::WaitForManager());
    DWORD pid = 0;
    GetWindowThreadProcessId(GfxFindManagerWnd(), &pid);
    EXPECT_EQ(pid, pi.dwProcessId);
    // Running already: it is asked for the login and not started again.
    EXPECT_EQ(GfxStartTQManagerApp(sender, path.c_str(), nullptr, hidden), 1);
    ASSERT_TRUE(halvern::WaitUntil([] { return !Received().empty(); }, 5000));
    EXPECT_EQ(Received()[0].kind, 7u);
    const halvern::Record rec = halvern::ReadRecord(record);
    ASSERT_EQ(rec.starts.size(), 1u);
    EXPECT_EQ(rec.starts[0], hidden ? "/h" : "");
    ASSERT_EQ(rec.packets.size(), 1u);
    EXPECT_EQ(rec.packets[0].kind, 6u);
    EXPECT_EQ(rec.packets[0].bytes.toHex().toStdString(),
              Zeros(12, {{0, HandleValue(sender)}, {8, 0x0101}}).toHex().toStdString());
    halvern::CloseManager(nullptr);
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 5000), WAIT_OBJECT_0);
    CloseHandle(pi.hProcess);
  }
  EXPECT_EQ(GfxStartTQManagerApp(sender, u"", nullptr, TRUE), 0);
  EXPECT_EQ(GfxStartTQManagerApp(sender, std::u16string(600, u'x').c_str(), nullptr, TRUE), 0);
  EXPECT_EQ(GfxStartTQManagerApp(sender, (dir + "/missing-program").toStdU16String().c_str(), nullptr, TRUE), 0);
  // A quote in the path would end the program name and pass the rest on as
  // arguments: nothing is started.
  QFile::remove(record);
  const std::u16string injected = path + u"\" /h --user 99";
  EXPECT_EQ(GfxStartTQManagerApp(sender, injected.c_str(), nullptr, FALSE), 0);
  EXPECT_FALSE(QFile::exists(record));
  EXPECT_EQ(GfxFindManagerWnd(), nullptr);
}

TEST_F(CtrlPacketsTest, LoginToAllReachesTopLevelWindows) {
  g_broadcastMsg = RegisterWindowMessage(u"KV_TEST_LOGIN_BROADCAST");
  g_broadcasts.clear();
  login_info_s login{};
  login.user_idx = 31;
  EXPECT_EQ(GfxSendLoginPktToAll(0, g_broadcastMsg, &login), 1);
  ASSERT_EQ(g_broadcasts.size(), 1u);
  EXPECT_EQ(g_broadcasts[0], (std::pair<WPARAM, LPARAM>(7, 31)));
  EXPECT_EQ(GfxSendLoginPktToAll(0, 0, &login), -1);
  EXPECT_EQ(GfxSendLoginPktToAll(0, g_broadcastMsg, nullptr), -1);
  g_broadcastMsg = 0;
}

}  // namespace
