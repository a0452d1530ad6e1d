// Between processes: a second process finds this one's window by class name
// and sends it WM_COPYDATA and a registered broadcast over the local socket.
#include <QProcess>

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
    if (m == showMsg) got.push_back("show " + std::to_string(w));
    return CWnd::WindowProc(m, w, l);
  }
};

class IpcTest : public UiTest {};

TEST_F(IpcTest, SecondProcessFindsWindowAndSendsCopyDataAndBroadcast) {
  MainWnd main;
  WNDCLASS wc{};
  wc.lpfnWndProc = &DefWindowProc;
  wc.lpszClassName = u"DIRadadiduviMainWnd";
  RegisterClass(&wc);
  ASSERT_TRUE(main.CreateEx(0, u"DIRadadiduviMainWnd", u"DIRadadiduviMainWnd", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));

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
