// Between processes: a second process finds this one's window by class name
// and sends it WM_COPYDATA and a registered broadcast over the local socket.
#include <QProcess>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "../src/ipc_wire.h"
#include "ui_fixture.h"

using namespace uitest;
using platform::ui::detail::ParseWireFrame;
using platform::ui::detail::WireFrame;

namespace {

class MainWnd : public CWnd {
 public:
  UINT showMsg = RegisterWindowMessage(u"MM_TARVEL_S_ONE_APP_CTRL_MSG_v1");
  std::vector<std::string> got;
  HWND sender = nullptr;
  DWORD senderPid = 0;
  BOOL OnCopyData(CWnd* from, COPYDATASTRUCT* cds) override {
    sender = from ? from->m_hWnd : nullptr;
    senderPid = GetMessageSenderProcessId();
    got.push_back("copydata " + std::to_string(cds->dwData) + " " +
                  std::string(static_cast<const char*>(cds->lpData), cds->cbData));
    return 77;
  }
  LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
    if (m == showMsg) {
      got.push_back("show " + std::to_string(w));
      if (slowFor) slowFor();
    }
    return CWnd::WindowProc(m, w, l);
  }
  std::function<void()> slowFor;  // runs inside the broadcast's handler
};

// True once the process has ended (gone or a zombie), polling up to timeoutMs
// without running the event loop.
bool ProcessEnded(qint64 pid, int timeoutMs) {
  for (int waited = 0; waited < timeoutMs; waited += 20) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const size_t close = line.rfind(')');
    if (close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z') return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

void CreateMainWnd(MainWnd& main) {
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = u"DIRadadiduviMainWnd";
  RegisterClass(&wc);
  ASSERT_TRUE(main.CreateEx(0, u"DIRadadiduviMainWnd", u"DIRadadiduviMainWnd", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
}

// Runs the peer to its end; its exit code, -1 when it did not end in time.
int RunPeer(const QStringList& args) {
  QProcess peer;
  peer.start(QStringLiteral(KV_UI_IPC_PEER), args);
  if (!peer.waitForStarted(5000)) return -1;
  if (!WaitFor([&] { return peer.state() == QProcess::NotRunning; }, 20000)) return -1;
  return peer.exitStatus() == QProcess::NormalExit ? peer.exitCode() : -1;
}

class IpcTest : public UiTest {};

TEST_F(IpcTest, SecondProcessFindsWindowAndSendsCopyDataAndBroadcast) {
  MainWnd main;
  CreateMainWnd(main);

  QProcess peer;
  peer.start(QStringLiteral(KV_UI_IPC_PEER),
             {QStringLiteral("DIRadadiduviMainWnd"), QStringLiteral("hello 한글"), QStringLiteral("MM_TARVEL_S_ONE_APP_CTRL_MSG_v1")});
  ASSERT_TRUE(peer.waitForStarted(5000));
  const qint64 peerPid = peer.processId();
  ASSERT_TRUE(WaitFor([&] { return peer.state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(peer.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(peer.exitCode(), 0) << peer.readAllStandardError().toStdString();
  ASSERT_EQ(main.got.size(), 2u);
  EXPECT_EQ(main.got[0], "copydata 19286 hello 한글");
  EXPECT_EQ(main.got[1], "show 261");
  // The sender's handle names a window of the other process.
  DWORD pid = 0;
  ASSERT_TRUE(main.sender);
  GetWindowThreadProcessId(main.sender, &pid);
  EXPECT_EQ(pid, static_cast<DWORD>(peerPid));
  // The receiver learns the sending process from the connection itself.
  EXPECT_EQ(main.senderPid, static_cast<DWORD>(peerPid));
  EXPECT_EQ(GetMessageSenderProcessId(), static_cast<DWORD>(QCoreApplication::applicationPid()));
}

// A sender that stopped waiting for its answer (it gave up and ended while
// this process was busy) leaves the receiver whole: the late answer goes
// nowhere and the next sender is served.
TEST_F(IpcTest, AnswerToASenderThatGaveUpIsDroppedAndServingGoesOn) {
  MainWnd main;
  CreateMainWnd(main);
  const QString name = QStringLiteral("MM_TARVEL_S_ONE_APP_CTRL_MSG_v1");
  QProcess peer;
  main.slowFor = [&] {
    main.slowFor = nullptr;
    EXPECT_TRUE(ProcessEnded(peer.processId(), 20000));  // busy until the sender is gone
  };
  peer.start(QStringLiteral(KV_UI_IPC_PEER), {QStringLiteral("DIRadadiduviMainWnd"), QStringLiteral("one"), name,
                                              QStringLiteral("100")});
  ASSERT_TRUE(peer.waitForStarted(5000));
  ASSERT_TRUE(WaitFor([&] { return peer.state() == QProcess::NotRunning; }, 20000));
  EXPECT_EQ(peer.exitCode(), 0);
  ASSERT_EQ(main.got.size(), 2u);
  EXPECT_EQ(main.got[1], "show 261");
  // Let the dropped connection's events run, then serve another sender.
  WaitFor([] { return false; }, 200);
  EXPECT_EQ(RunPeer({QStringLiteral("DIRadadiduviMainWnd"), QStringLiteral("two"), name}), 0);
  ASSERT_EQ(main.got.size(), 4u);
  EXPECT_EQ(main.got[2], "copydata 19286 two");
  EXPECT_EQ(main.got[3], "show 261");
}

TEST_F(IpcTest, NoOtherProcessNoWindow) {
  EXPECT_EQ(FindWindow(u"NoSuchClassAnywhere", nullptr), nullptr);
}

struct WireCase {
  const char* name;
  std::string bytes;
  long long expected;  // > 0: a frame of that length; 0: more needed; -1: refused
};

std::string Frame(uint32_t magic, uint32_t kind, uint32_t nameUnits, uint32_t dataBytes, size_t bodyBytes) {
  platform::ui::detail::WireHeader h{magic, kind, 1, WM_COPYDATA, 0, 0, 1, 2, nameUnits, dataBytes, 7};
  std::string s(reinterpret_cast<const char*>(&h), sizeof h);
  s.append(bodyBytes, 'x');
  return s;
}

TEST(IpcWire, ParsesOnlyWellFormedFrames) {
  const WireCase cases[] = {
      {"complete", Frame(platform::ui::detail::kWireMagic, 1, 2, 3, 7), 44 + 7},
      {"header only, body missing", Frame(platform::ui::detail::kWireMagic, 1, 2, 3, 6), 0},
      {"short header", Frame(platform::ui::detail::kWireMagic, 1, 0, 0, 0).substr(0, 20), 0},
      {"bad magic", Frame(0x12345678, 1, 0, 0, 0), -1},
      {"unknown kind", Frame(platform::ui::detail::kWireMagic, 9, 0, 0, 0), -1},
      {"name too long", Frame(platform::ui::detail::kWireMagic, 1, 100000, 0, 0), -1},
      {"data too large", Frame(platform::ui::detail::kWireMagic, 1, 0, 0xFFFFFFFFu, 0), -1},
  };
  for (const auto& c : cases) {
    WireFrame f;
    EXPECT_EQ(ParseWireFrame(c.bytes.data(), c.bytes.size(), f), c.expected) << c.name;
  }
  WireFrame f{};
  f.header.kind = 1;
  f.name = u"MM_X";
  f.data = std::string("\0\1\2", 3);
  const std::string enc = platform::ui::detail::EncodeWireFrame(f);
  WireFrame back;
  ASSERT_EQ(ParseWireFrame(enc.data(), enc.size(), back), static_cast<long long>(enc.size()));
  EXPECT_EQ(back.name, u"MM_X");
  EXPECT_EQ(back.data, f.data);
}

}  // namespace
