// Halvern stand-in: the control program as the system's tests meet it, run as
// a second process.
//
//   halvern [--record FILE] [--user N] [--login-id TEXT] [--hang-ms N] [/h]
//   halvern --plant CLASS [--user N] [--login-id TEXT]
//
// The first form opens a window of class "TARVEL_CTRL_TOWER_APP_CLS_v1" and
// appends to FILE one line "start ARGS" and then, for every WM_COPYDATA it
// receives, "packet KIND LENGTH SENDER-PID HEX-BYTES" (written and flushed
// before the answer). Every packet is answered with its length. A login-info
// request (kind 6) is answered afterwards with a kind-7 packet (a login
// record with user index N and login id TEXT, default 5 and "halvern") sent
// to the requesting window. --hang-ms blocks the window for that long on
// every packet before handling it, as a hung program would. WM_CLOSE ends it.
//
// The second form sends that login record once to the first window of class
// CLASS, as a program other than the one the receiver started would, and
// exits with 0 when the send was answered.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ctrl_tower_packets.h"
#include "login_info.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"

namespace {

constexpr UINT kAnswerLogin = WM_APP + 61;

QString g_record;
int g_hangMs = 0;
login_info_s g_login{};

void Append(const QByteArray& line) {
  if (g_record.isEmpty()) return;
  QFile f(g_record);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  f.write(line);
  f.write("\n");
  f.flush();
}

LRESULT Proc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COPYDATA: {
      if (g_hangMs > 0) QThread::msleep(static_cast<unsigned long>(g_hangMs));
      const auto* cds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      if (!cds) return 0;
      const QByteArray bytes(static_cast<const char*>(cds->lpData), cds->lpData ? static_cast<qsizetype>(cds->cbData) : 0);
      Append(QByteArray("packet ") + QByteArray::number(static_cast<qulonglong>(cds->dwData)) + ' ' +
             QByteArray::number(static_cast<qulonglong>(cds->cbData)) + ' ' +
             QByteArray::number(static_cast<qulonglong>(GetMessageSenderProcessId())) + ' ' + bytes.toHex());
      // The requester waits for this answer, so the login follows once it has it.
      if (cds->dwData == MNGR_PKT_LOGIN_INFO_REQ && wParam) PostMessage(hwnd, kAnswerLogin, wParam, 0);
      return static_cast<LRESULT>(cds->cbData);
    }
    case kAnswerLogin:
      GfxSendLoginPktToTargetWnd(hwnd, reinterpret_cast<HWND>(wParam), &g_login);
      return 0;
    case WM_CLOSE:
      PostQuitMessage(0);
      return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

std::u16string U16(const char* s) { return QString::fromLocal8Bit(s).toStdU16String(); }

}  // namespace

int main(int argc, char** argv) {
  platform::ui::EnsureApplication();
  g_login.user_idx = 5;
  LOGIN_INFO_SET_W(g_login, login_id, u"halvern");
  QByteArrayList args;  // as they came, without the record file
  const char* plant = nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool more = i + 1 < argc;
    if (a == "--record" && more) {
      g_record = QString::fromLocal8Bit(argv[++i]);
      continue;
    }
    args += argv[i];
    if (a == "--user" && more) {
      g_login.user_idx = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    } else if (a == "--login-id" && more) {
      LOGIN_INFO_SET_W(g_login, login_id, U16(argv[i + 1]));
    } else if (a == "--hang-ms" && more) {
      g_hangMs = std::atoi(argv[i + 1]);
    } else if (a == "--plant" && more) {
      plant = argv[i + 1];
    } else {
      continue;
    }
    args += argv[++i];
  }

  if (plant) {
    const HWND target = FindWindow(U16(plant).c_str(), nullptr);
    return target && GfxSendLoginPktToTargetWnd(nullptr, target, &g_login) >= 0 ? 0 : 1;
  }

  WNDCLASS wc{};
  wc.lpfnWndProc = &Proc;
  wc.lpszClassName = TARVEL_CTRL_TOWER_APP_CLASS;
  if (!RegisterClass(&wc)) return 2;
  const HWND wnd = CreateWindowEx(0, TARVEL_CTRL_TOWER_APP_CLASS, u"Halvern", WS_POPUP, 0, 0, 10, 10, nullptr,
                                  nullptr, nullptr, nullptr);
  if (!wnd) return 3;
  Append("start " + args.join(' '));
  return platform::ui::RunMessageLoop();
}
