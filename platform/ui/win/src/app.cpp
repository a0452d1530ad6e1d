// The application object, the message loops and idle processing.
#include <QApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "platform/ui/app.h"
#include "wnd_impl.h"

namespace platform::ui::detail {
void CreatePump();
void InstallInputTranslation(QApplication* app);
int QuitCode();
void ClearQuit();
}  // namespace platform::ui::detail

using namespace platform::ui::detail;

namespace {
std::atomic<std::thread::id> g_uiThread{};
// True just on the thread that owns the QApplication; other threads keep their own false copy.
thread_local bool t_isUi = false;
CWinApp* g_app = nullptr;
std::function<BOOL(LONG)> g_idleHandler;

// Idle processing: after the queue drains, OnIdle(0), OnIdle(1), ... until it
// returns FALSE; re-armed by the next event that reaches a window.
class IdleRunner : public QObject {
 public:
  IdleRunner() {
    timer_.setSingleShot(true);
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Run(); });
  }
  void Arm() {
    // While a pass is pending a second Arm does nothing, so count_ is not reset in the middle of
    // an OnIdle sequence.
    if (!active_ || armed_) return;
    armed_ = true;
    count_ = 0;
    timer_.start();
  }
  void SetActive(bool a) {
    active_ = a;
    if (a) Arm();
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (!armed_ && active_ && e->type() >= QEvent::User) Arm();
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::KeyPress:
      case QEvent::Timer:
        if (!armed_ && active_) Arm();
        break;
      default: break;
    }
    return false;
  }

 private:
  void Run() {
    BOOL more = FALSE;
    // The call stands left of the || so that it runs even when more is already TRUE; the handler
    // on the next line therefore gets its turn whatever OnIdle returned.
    if (g_app) more = g_app->OnIdle(count_) || more;
    if (g_idleHandler) more = g_idleHandler(count_) || more;
    ++count_;
    if (more && active_)
      timer_.start();
    else
      armed_ = false;
  }
  QTimer timer_;
  bool active_ = false;
  bool armed_ = false;
  LONG count_ = 0;
};
IdleRunner* g_idle = nullptr;

// QApplication keeps references to argc and argv for its whole life, so these must be static and
// writable.
char g_argv0[] = "korvath";
char* g_argv[] = {g_argv0, nullptr};
int g_argc = 1;
}  // namespace

void platform::ui::EnsureApplication() {
  if (t_isUi) return;
  if (!QCoreApplication::instance()) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Qt WebEngine shares its OpenGL contexts with the widgets; set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The application lives for the rest of the process.
    new QApplication(g_argc, g_argv);
    QApplication::setQuitOnLastWindowClosed(false);
  }
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  // A thread that did not create the application leaves here with t_isUi still false.
  if (!app || QThread::currentThread() != app->thread()) return;
  // Set before the setup calls below, so a nested EnsureApplication returns at once.
  t_isUi = true;
  g_uiThread = std::this_thread::get_id();
  InstallInputTranslation(app);
  RegisterBuiltinControls();
  if (!g_idle) {
    g_idle = new IdleRunner;
    app->installEventFilter(g_idle);
  }
  CreatePump();
}

bool platform::ui::IsUiThread() { return t_isUi; }

CWinApp::CWinApp(LPCTSTR appName) : m_pszAppName(appName) { g_app = this; }
CWinApp::~CWinApp() {
  // A CWinApp built later may have taken over g_app; then it must stay registered.
  if (g_app == this) g_app = nullptr;
  if (m_hDevNames) GlobalFree(m_hDevNames);
  if (m_hDevMode) GlobalFree(m_hDevMode);
}
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return QuitCode(); }
int CWinApp::Run() {
  platform::ui::RunMessageLoop();
  return ExitInstance();
}
BOOL CWinApp::OnIdle(LONG) { return FALSE; }
BOOL CWinApp::PreTranslateMessage(MSG*) { return FALSE; }
CWinApp* AfxGetApp() { return g_app; }
CWnd* AfxGetMainWnd() { return g_app ? g_app->m_pMainWnd : nullptr; }

int platform::ui::RunMessageLoop() {
  EnsureApplication();
  // A quit requested before the loop began ends it without running an event.
  if (QuitRequested()) {
    ClearQuit();
    return QuitCode();
  }
  g_idle->SetActive(true);
  QEventLoop loop;
  while (!QuitRequested()) loop.exec(QEventLoop::AllEvents);
  g_idle->SetActive(false);
  // QuitCode is read after ClearQuit, and CWinApp::ExitInstance reads it once more, so clearing
  // the request must leave the code in place.
  ClearQuit();
  return QuitCode();
}

void platform::ui::PumpMessages() {
  EnsureApplication();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  // Objects released with deleteLater are not freed by processEvents outside a running event loop,
  // so their events are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool platform::ui::RunModalLoop(const std::function<bool()>& done) {
  EnsureApplication();
  WakeQueue();  // messages queued before the loop began run inside it, in order
  QEventLoop loop;
  QTimer poll;
  // The loop ends from within a handler; the check runs after every event batch.
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done() || QuitRequested()) loop.quit();
  });
  // The 5 ms tick wakes WaitForMoreEvents, so a done() that turns true without an event of its own
  // is still noticed.
  poll.start(5);
  while (!done() && !QuitRequested()) loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  poll.stop();
  // False means a quit ended the loop. The request is not cleared here, so the outer
  // RunMessageLoop sees it and ends too.
  return !QuitRequested();
}

void platform::ui::SetIdleHandler(std::function<BOOL(LONG)> handler) { g_idleHandler = std::move(handler); }
