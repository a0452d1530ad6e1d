// The login splash waiting for the login that the Halvern stand-in (a second
// process) sends, and dropping one planted by another process.
#include <QFile>
#include <QProcess>
#include <cstring>

#include "halvern_process.h"
#include "login_info.h"
#include "login_splash_wnd.h"
#include "platform/sys/resources.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "test_env.h"

#include <gtest/gtest.h>

namespace {

constexpr const char16_t* kClass = u"KvLoginSplashTestWnd";

class LoginSplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir = QString::fromStdString(korvath::testing::MakeTempDir("login_splash"));
    record = dir + "/record.txt";
  }
  void TearDown() override { halvern::CloseManager(nullptr); }
  // A program path that starts the stand-in with its record file and `args`.
  std::u16string Script(const std::string& args) {
    const QString script = dir + "/halvern.sh";
    korvath::testing::WriteFile(script.toStdString(), "#!/bin/sh\nexec '" + std::string(KV_HALVERN_EXE) +
                                                          "' --record '" + record.toStdString() + "' " + args +
                                                          " \"$@\"\n");
    // A newly written file has no execute bit, and the shell must also be able to read the script.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script.toStdU16String();
  }
  QString dir, record;
};

TEST_F(LoginSplashTest, StartsHalvernAndEndsOnItsLogin) {
  // Declared before the window because the window writes to it through the pointer for as long as
  // it lives.
  login_info_s login{};
  // The string Script returns is destroyed at the end of this statement, so the path pointer is
  // good only during the constructor.
  CLoginSplashWnd splash(Script("--user 5 --login-id kim").c_str(), &login, nullptr, nullptr, TRUE);
  ASSERT_TRUE(splash.Create(nullptr, kClass, u"Waiting for the login", 20, 0));
  ASSERT_NE(splash.GetManagerProcess().dwProcessId, 0u);
  splash.StartLoginCheckTimer(TRUE, 50);
  EXPECT_EQ(splash.GetLoginCheckTimerInterval(), 50u);
  // Show takes the check period from its work argument.
  EXPECT_EQ(splash.Show(TRUE, 50, 20, 0, 0, 0), 1);
  EXPECT_TRUE(splash.GetLoginState() & KV_LOGIN_STATE_LOGINED);
  EXPECT_TRUE(splash.IsRequestSent());
  EXPECT_EQ(login.user_idx, 5u);
  EXPECT_EQ(LOGIN_INFO_GET_W(login, login_id), u"kim");
  const halvern::Record rec = halvern::ReadRecord(record);
  ASSERT_EQ(rec.starts.size(), 1u);
  // The script supplies everything but the last word; "/h" comes from the window through "$@".
  EXPECT_EQ(rec.starts[0], "--user 5 --login-id kim /h");
  ASSERT_FALSE(rec.packets.empty());
  EXPECT_EQ(rec.packets[0].kind, 6u);
  splash.DestroyWindow();
}

TEST_F(LoginSplashTest, DropsALoginPlantedByAnotherProcess) {
  login_info_s login{};
  // Without a program path the window starts no manager, so a login can only come from the
  // processes below.
  CLoginSplashWnd splash(nullptr, &login, nullptr, nullptr, FALSE);
  ASSERT_TRUE(splash.Create(nullptr, kClass, u"Waiting", 30, 0));
  ASSERT_EQ(splash.Show(FALSE, 40, 30, 0, 0, 0), 0);

  QProcess planter;
  planter.start(QStringLiteral(KV_HALVERN_EXE),
                {QStringLiteral("--plant"), QString::fromStdU16String(kClass), QStringLiteral("--user"),
                 QStringLiteral("9"), QStringLiteral("--login-id"), QStringLiteral("mallory")});
  ASSERT_TRUE(planter.waitForStarted(5000));
  // The window belongs to this thread, so the planter gets its answer only while this wait lets
  // messages through.
  ASSERT_TRUE(halvern::WaitUntil([&] { return planter.state() == QProcess::NotRunning; }, 10000));
  EXPECT_EQ(planter.exitCode(), 0);  // it reached the window, which answered
  EXPECT_FALSE(splash.GetLoginState() & KV_LOGIN_STATE_LOGINED);
  // The planted login carried user 9; the record still holds the zero it was initialised with.
  EXPECT_EQ(login.user_idx, 0u);

  // A Halvern the splash asks (started by someone else) is believed.
  halvern::Process manager(QStringLiteral(KV_HALVERN_EXE), record);
  ASSERT_TRUE(manager.Start({QStringLiteral("--user"), QStringLiteral("6"), QStringLiteral("--login-id"),
                             QStringLiteral("lee")}));
  ASSERT_TRUE(halvern::WaitUntil([&] { return (splash.GetLoginState() & KV_LOGIN_STATE_LOGINED) != 0; }, 10000));
  EXPECT_EQ(login.user_idx, 6u);
  EXPECT_EQ(LOGIN_INFO_GET_W(login, login_id), u"lee");
  splash.DestroyWindow();
  // The state and the record outlive the window.
  EXPECT_TRUE(splash.GetLoginState() & KV_LOGIN_STATE_LOGINED);
  EXPECT_EQ(login.user_idx, 6u);
}

TEST_F(LoginSplashTest, PacketsAndControlMessagesSetTheState) {
  login_info_s login{};
  CLoginSplashWnd splash(nullptr, &login, nullptr, nullptr, FALSE);
  ASSERT_TRUE(splash.Create(nullptr, kClass, u"Waiting", 30, 0));
  WNDCLASS wc{};
  ASSERT_TRUE(GetClassInfo(AfxGetInstanceHandle(), kClass, &wc));
  // The mask leaves other class style bits free and demands just these two.
  EXPECT_EQ(wc.style & (CS_HREDRAW | CS_VREDRAW), static_cast<UINT>(CS_HREDRAW | CS_VREDRAW));
  const HWND w = splash.m_hWnd;
  // RegisterWindowMessage gives equal numbers only for equal strings, so this spelling has to
  // match the window's letter for letter.
  const UINT ctrl = RegisterWindowMessage(u"MM_TARVEL_MAIN_APP_CTRL_MSG_v1");
  ASSERT_EQ(splash.GetCtrlMessage(), ctrl);

  login_info_s in{};
  in.user_idx = 5;
  LOGIN_INFO_SET_W(in, login_id, u"park");
  // Has a valid user index but an empty login id, so the missing id alone decides how the window
  // treats it.
  login_info_s noId{};
  noId.user_idx = 5;
  // SendMessage returns only after the window has handled the packet, so the local COPYDATASTRUCT
  // and the data it points to stay valid long enough.
  auto packet = [&](DWORD kind, const void* data, DWORD size) {
    COPYDATASTRUCT cds{kind, size, const_cast<void*>(data)};
    return SendMessage(w, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds));
  };
  struct Step {
    const char* name;
    std::function<LRESULT()> send;
    LRESULT answer;
    DWORD state;
    uint32_t userIdx;
  };
  // The rows depend on their order, as each starts from the state the one before left. Kind 4 sets
  // 4, the login adds its bit, and the login without an id takes the bit away, leaving 4 again.
  // The control value 3 is ignored while the bit is set and accepted once it is gone. A login
  // without an id still stores its user index 5, while an empty one resets it to 0.
  const std::vector<Step> steps = {
      {"kind 3", [&] { return packet(3, nullptr, 0); }, 0, 3, 0},
      {"kind 4", [&] { return packet(4, nullptr, 0); }, 0, 4, 0},
      {"login", [&] { return packet(7, &in, sizeof in); }, 0, 4 | KV_LOGIN_STATE_LOGINED, 5},
      {"short login ignored", [&] { return packet(7, &noId, 100); }, 0, 4 | KV_LOGIN_STATE_LOGINED, 5},
      {"other kind ignored", [&] { return packet(9, &noId, sizeof noId); }, 0, 4 | KV_LOGIN_STATE_LOGINED, 5},
      {"wParam 1 changes nothing", [&] { return SendMessage(w, ctrl, 1, 4); }, 1, 4 | KV_LOGIN_STATE_LOGINED, 5},
      {"3 while logged in", [&] { return SendMessage(w, ctrl, 2, 3); }, 1, 4 | KV_LOGIN_STATE_LOGINED, 5},
      {"unknown value", [&] { return SendMessage(w, ctrl, 2, 77); }, 1, 4 | KV_LOGIN_STATE_LOGINED, 5},
      {"login without id clears", [&] { return packet(7, &noId, sizeof noId); }, 0, 4, 5},
      {"0x400000", [&] { return SendMessage(w, ctrl, 2, 0x400000); }, 1, 0x400000, 5},
      {"3", [&] { return SendMessage(w, ctrl, 2, 3); }, 1, 3, 5},
      {"login again", [&] { return packet(7, &in, sizeof in); }, 0, 3 | KV_LOGIN_STATE_LOGINED, 5},
      {"empty login zero-fills", [&] { return packet(7, nullptr, 0); }, 0, 3, 0},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.send(), s.answer) << s.name;
    EXPECT_EQ(splash.GetLoginState(), s.state) << s.name;
    EXPECT_EQ(login.user_idx, s.userIdx) << s.name;
  }
  splash.DestroyWindow();
}

TEST_F(LoginSplashTest, RequestTimerEndsTheWaitWithoutAManager) {
  login_info_s login{};
  CLoginSplashWnd splash(nullptr, &login, nullptr, nullptr, FALSE);
  ASSERT_TRUE(splash.Create(nullptr, kClass, u"Waiting", 0, 0));
  EXPECT_EQ(splash.Show(FALSE, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(splash.RequestLoginInfoToManagerWnd(TRUE), 1);
  EXPECT_TRUE(splash.IsRequestSent());
  splash.StartLoginCheckTimer(TRUE, 5);  // below the least period: nothing
  // A refused start leaves the interval at 0, where the 50 in the first test was taken over.
  EXPECT_EQ(splash.GetLoginCheckTimerInterval(), 0u);
  // This fixture does not switch to the manual timer clock, so the window's timer runs in real
  // time and has up to 5 seconds to hide it.
  ASSERT_TRUE(halvern::WaitUntil([&] { return !splash.IsWindowVisible(); }, 5000));
  EXPECT_FALSE(splash.GetLoginState() & KV_LOGIN_STATE_LOGINED);
  splash.DestroyWindow();
}

}  // namespace
