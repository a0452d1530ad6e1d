// Zintaro as the launcher uses it: loaded from the stage, its modules created
// under a real window, its task panel clicked, its page fetched from the web
// API stand-in over https, its form printed to PDF.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "base_views.h"
#include "event_spin.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/taskpanel/taskpanel.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/view.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "vexa_codes.h"
#include "web_engine_env.h"
#include "webapi_standin.h"
#include "window_shot.h"

namespace {

using korvath::testing::Reply;
using korvath::testing::Spin;

const std::u16string kZintaro = platform::Utf8ToWide(KV_ZINTARO_PLUGIN);

struct Notice {
  int kind, code;
  DWORD value;
  std::u16string title, text;
};
// A plain function pointer carries no captured state, so OnNotify records into this global. SetUp
// empties it, which lets each test count from zero.
std::vector<Notice> g_notices;

// Null texts are stored as empty strings, so a test that compares with u"" accepts both. The texts
// are copied because the pointers need not outlive the call.
int OnNotify(void*, int kind, int code, DWORD value, double, double, LPCTSTR t1, LPCTSTR t2, void*, int, int*, int*,
             TCHAR*, int, int, CWnd*, callbackdef_vexa_result, int) {
  g_notices.push_back({kind, code, value, t1 ? t1 : u"", t2 ? t2 : u""});
  return 0;
}

// Fixture that plays the host. SetUp fills the shared block the plug-in's views read, LoadAndBind
// creates the views under main_, and TearDown unloads the plug-in before the window and the
// settings go away. Message boxes and host notices are recorded instead of shown, so a test can
// run unattended.
class ZintaroTest : public korvath::testing::WebApiHttpsTest {
 protected:
  void SetUp() override {
    WebApiHttpsTest::SetUp();
    setenv("KORVATH_CA_BUNDLE", api_.ca_cert_path().c_str(), 1);
    platform::ui::EnsureApplication();
    // The program folder is the stage, with the composition module the web view needs.
    platform::SetProgramFolderForTesting(KV_STAGE_DIR);
    // Answering IDOK at once keeps a modal box from stalling the run. The lambda holds this, so
    // TearDown has to remove the hook before the fixture is destroyed.
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return IDOK;
    });
    g_notices.clear();
    ASSERT_TRUE(main_.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 820, 720, nullptr, nullptr));
    GfxClearAppRunSettings(&settings_, 0);
    const std::string api = api_.url("/api");
    // Copying byte by byte into UTF-16 is right only for ASCII, which a local URL is. The
    // temporary string dies at the end of the statement, hence the heap copy.
    settings_.web_api_url = tcsdup(std::u16string(api.begin(), api.end()).c_str());
    settings_.server_script_type = 3;
    settings_.site_idx = 4;
    tcscpy(search_.text1, u"C:\\docs");
    // The block holds addresses of fixture members, not copies. They must stay valid until the
    // views are gone, which is why unloading comes early in TearDown.
    shared_.mainwnd = &main_;
    shared_.user = &user_;
    shared_.config_data = &settings_;
    shared_.search = &search_;
    shared_.notiwnd = this;
    shared_.OnNotifyMsg = &OnNotify;
    api_.AddRoute("apps/zintaro",
                  Reply::Ok("<html><body style='margin:0;background:#00ff00'>zintaro start</body></html>", "text/html"));
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    dir_ = std::filesystem::temp_directory_path() / ("zintaro-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    platform::ui::SetPrintDialogHook(nullptr);
    // The plug-in goes first, while the message box hook is still in place, so a box raised during
    // unloading is recorded too. The short spin then lets queued events run before main_ is
    // destroyed.
    loader_.UnloadAllDLLs();
    Spin(50);
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::SetProgramFolderForTesting("");
    // Any message box a test did not expect fails it here. A test that provokes one must check it
    // and clear boxes_ itself.
    EXPECT_TRUE(boxes_.empty()) << platform::WideToUtf8(boxes_.empty() ? u"" : boxes_.front());
    main_.DestroyWindow();
    GfxClearAppRunSettings(&settings_, 0);
    std::filesystem::remove_all(dir_);
    WebApiHttpsTest::TearDown();
  }
  // Returns the number of modules created: 2 for an empty modulesOn and 1 for "lotto" in the tests
  // below, or 0 when loading fails. EXPECT is used because a gtest ASSERT can't return from a
  // function with a result.
  int LoadAndBind(const char* modulesOn) {
    int code = -1;
    HINSTANCE h = loader_.LoadDLL(kZintaro.c_str(), &code, nullptr);
    EXPECT_NE(h, nullptr);
    if (!h) return 0;
    h_ = h;
    return loader_.CreateAllSubModules(h, kZintaro.c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main_, &shared_, 0,
                                       modulesOn, u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1);
  }
  HWND Child(CWnd* view, int id) { return ::GetDlgItem(view->GetSafeHwnd(), id); }
  // The result is null both when the child is missing and when it is another kind of window, so
  // callers assert on it before use.
  CXTPTaskPanel* Panel(CWnd* view) { return dynamic_cast<CXTPTaskPanel*>(CWnd::FromHandle(Child(view, 9999))); }

  CWnd main_;
  CPluginLoader loader_;
  HINSTANCE h_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  std::filesystem::path dir_;
  std::vector<std::u16string> boxes_;
};

TEST_F(ZintaroTest, TwoModulesWithTheSampleTitlesAndCodes) {
  ASSERT_EQ(LoadAndBind(""), 2);
  TCHAR titles[1024] = {}, codes[1024] = {}, sep = u'\n';
  int pos = 0;
  // Asking for the second module's code has to set pos to its zero-based index, 1. The lists come
  // back joined by tabs although sep goes in as a newline.
  EXPECT_EQ(loader_.GetSubWindowCount(h_, u"vexa.second.dialog", &pos, titles, codes, &sep, nullptr, nullptr), 2);
  EXPECT_EQ(std::u16string(titles), u"DIALOG SAMPLE\tSECOND DIALOG");
  EXPECT_EQ(std::u16string(codes), u"vexa.dialog.sample\tvexa.second.dialog");
  EXPECT_EQ(pos, 1);
  CRuntimeClass* first = loader_.GetPlugInRuntimeClass(h_, 0, nullptr);
  CRuntimeClass* second = loader_.GetPlugInRuntimeClass(h_, 1, nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_STREQ(first->m_lpszClassName, "CZintaroDlg");
  EXPECT_STREQ(second->m_lpszClassName, "CLabelPrintDlg");
  EXPECT_EQ(loader_.UnloadDLL(h_), 1);
}

TEST_F(ZintaroTest, TaskPanelHasTheGroupsAndItemsOfTheStringTable) {
  ASSERT_EQ(LoadAndBind("lotto"), 1);
  CWnd* view = loader_.GetNthWndPtr(h_, 0);
  ASSERT_NE(view, nullptr);
  CXTPTaskPanel* panel = Panel(view);
  ASSERT_NE(panel, nullptr);
  struct Row {
    int group;
    const char16_t* caption;
    std::vector<std::pair<int, std::u16string>> items;
  };
  const Row rows[] = {
      {146, u"QT 코드 마법사", {{131, u"QT 디자인 에디터"}}},
      {147, u"고객 서비스", {{144, u"펌웨어 다운로드"}, {139, u"사용방법"}, {134, u"고객정보"}}},
  };
  ASSERT_EQ(panel->GetGroupCount(), 2);
  // One flat list for both groups, read through n, which is not reset between them: the first
  // group takes 0, the second takes 13, 8 and 3.
  const int images[] = {0, 13, 8, 3};
  int n = 0;
  for (int g = 0; g < 2; ++g) {
    CXTPTaskPanelGroup* group = panel->GetAt(g);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetID(), rows[g].group);
    EXPECT_EQ(std::u16string(group->GetCaption()), rows[g].caption);
    ASSERT_EQ(group->GetItemCount(), static_cast<int>(rows[g].items.size()));
    for (size_t i = 0; i < rows[g].items.size(); ++i) {
      CXTPTaskPanelGroupItem* item = group->GetAt(static_cast<int>(i));
      EXPECT_EQ(item->GetID(), rows[g].items[i].first);
      EXPECT_EQ(std::u16string(item->GetCaption()), rows[g].items[i].second);
      EXPECT_EQ(item->GetIconIndex(), images[n++]);
    }
  }
  // Each item's icon resource is in the panel's image manager under the item's id.
  ASSERT_NE(panel->GetImageManager(), nullptr);
  // The key is the item's id, not the icon's resource id. They differ for the designer item, whose
  // icon is resource 2139 but is looked up as 131.
  for (UINT id : {131u, 144u, 139u, 134u}) EXPECT_TRUE(panel->GetImageManager()->Lookup(id)) << id;
  EXPECT_TRUE(panel->GetAt(0)->IsExpanded());
  EXPECT_TRUE(panel->IsAllowDrag());
  // The toolbar of resource 3500: print, direct print, preview, page setup.
  auto* bar = dynamic_cast<CXTPToolBar*>(CWnd::FromHandle(Child(view, 0xE800)));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetControls()->GetCount(), 4);  // the separator is no control
  // The browse edit is the file field.
  EXPECT_NE(Child(view, 3037), nullptr);
  // Layout: the panel takes the left 120 pixels, the web view the rest below 50.
  main_.ShowWindow(SW_SHOW);
  view->ShowWindow(SW_SHOW);
  // Resizing the view runs its OnSize, which places the children measured below.
  view->MoveWindow(0, 0, 700, 500);
  CRect pr, wr;
  ::GetWindowRect(panel->GetSafeHwnd(), &pr);
  ::GetWindowRect(Child(view, 5001), &wr);
  // GetWindowRect gives screen coordinates. Converting them to the view's client area makes the
  // check independent of where the main window stands.
  view->ScreenToClient(&pr);
  view->ScreenToClient(&wr);
  EXPECT_EQ(pr, CRect(0, 0, 120, 500));
  EXPECT_EQ(wr, CRect(120, 50, 700, 500));
}

TEST_F(ZintaroTest, OnlyTheDesignerItemReachesTheHost) {
  ASSERT_EQ(LoadAndBind("lotto"), 1);
  CWnd* view = loader_.GetNthWndPtr(h_, 0);
  ASSERT_NE(view, nullptr);
  CXTPTaskPanel* panel = Panel(view);
  ASSERT_NE(panel, nullptr);
  // These items have no action in the view: the click is answered with 0 and no notice may reach
  // the host.
  for (int id : {144, 139, 134})
    EXPECT_EQ(view->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_CLICK, reinterpret_cast<LPARAM>(panel->FindItem(id))),
              0);
  EXPECT_TRUE(g_notices.empty());
  CXTPTaskPanelItem* designer = panel->FindItem(131);
  ASSERT_NE(designer, nullptr);
  EXPECT_EQ(view->SendMessage(XTPWM_TASKPANEL_NOTIFY, XTP_TPN_RCLICK, reinterpret_cast<LPARAM>(designer)), 1);
  // 9 stands for a notification code the view has no case for, so the default answer 0 is
  // expected.
  EXPECT_EQ(view->SendMessage(XTPWM_TASKPANEL_NOTIFY, 9, reinterpret_cast<LPARAM>(designer)), 0);
  EXPECT_TRUE(g_notices.empty());
  // A click of the mouse on the designer item, as a user makes it.
  main_.ShowWindow(SW_SHOW);
  view->ShowWindow(SW_SHOW);
  // The earlier messages were sent straight to the view. This click lands in the middle of the
  // item's rectangle, so the panel's own hit test and notification are covered as well.
  const CRect r = designer->GetItemRect();
  QTest::mouseClick(platform::ui::WidgetOf(panel->GetSafeHwnd()), Qt::LeftButton, {},
                    QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  platform::ui::PumpMessages();
  ASSERT_EQ(g_notices.size(), 1u);
  EXPECT_EQ(g_notices[0].kind, VEXA_NOTI_MAIN_FRAME);
  EXPECT_EQ(g_notices[0].code, 13);
  // 97 is the value OnTaskPanelNotify passes on. The view hands over no kind, so the kind checked
  // above was added on the way to the callback.
  EXPECT_EQ(g_notices[0].value, 97u);
  EXPECT_EQ(g_notices[0].title, u"");
  EXPECT_EQ(g_notices[0].text, u"");
}

TEST_F(ZintaroTest, WebViewFetchesTheStartPage) {
  ASSERT_EQ(LoadAndBind("lotto"), 1);
  CWnd* view = loader_.GetNthWndPtr(h_, 0);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(Child(view, 5001), nullptr);
  main_.ShowWindow(SW_SHOW);
  view->ShowWindow(SW_SHOW);
  bool asked = false;
  // Stops as soon as the request is seen. asked never falls back to false, so one match in the
  // list is enough.
  Spin(30000, [&] {
    for (const auto& r : api_.requests()) asked = asked || r.path == "/api/apps/zintaro.php";
    return asked;
  });
  EXPECT_TRUE(asked);
  const auto seen = api_.RequestsTo("apps/zintaro");
  ASSERT_FALSE(seen.empty());
  EXPECT_NE(seen.front().target.find("rsp=html"), std::string::npos);
  // The page is on screen in the web view, with the stage's composition module.
  HWND web = Child(view, 5001);
  QImage shot;
  // The request arrives well before the page is painted, so the picture is polled separately. The
  // centre is sampled because the text sits at the top left and leaves the background colour
  // there.
  Spin(15000, [&] {
    shot = korvath::testing::GrabImage(web);
    return !shot.isNull() && korvath::testing::ColourAt(shot, shot.width() / 2, shot.height() / 2) == RGB(0, 255, 0);
  });
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(korvath::testing::ColourAt(shot, shot.width() / 2, shot.height() / 2), RGB(0, 255, 0));
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(ZintaroTest, FormPrintsToPdf) {
  ASSERT_EQ(LoadAndBind("lotto"), 1);
  CWnd* view = loader_.GetNthWndPtr(h_, 0);
  ASSERT_NE(view, nullptr);
  const std::string file = (dir_ / "form.pdf").string();
  const std::u16string port(file.begin(), file.end());
  int asked = 0;
  // Stands in for the user in the print dialog. If the PDF device is refused the answer is cancel,
  // no file is written and the exists check fails. The port carries the output path.
  platform::ui::SetPrintDialogHook([&](CPrintDialog& dlg) -> INT_PTR {
    ++asked;
    return dlg.SetPrinter(PRINTER_PDF_DEVICE, port.c_str()) ? IDOK : IDCANCEL;
  });
  // The toolbar's first button is the print command.
  main_.ShowWindow(SW_SHOW);
  view->ShowWindow(SW_SHOW);
  auto* bar = dynamic_cast<CXTPToolBar*>(CWnd::FromHandle(Child(view, 0xE800)));
  ASSERT_NE(bar, nullptr);
  const CRect r = bar->GetControlRect(0);
  QTest::mouseClick(platform::ui::WidgetOf(bar->GetSafeHwnd()), Qt::LeftButton, {},
                    QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
  platform::ui::PumpMessages();
  EXPECT_EQ(asked, 1);
  ASSERT_TRUE(std::filesystem::exists(file));
  // One page: the view's page count is 0, and a print job has at least one.
  char line[256] = {};
  std::string info;
  // If pdfinfo can't be run, info stays empty and the expectation fails rather than passing
  // unnoticed. The search text depends on the spacing pdfinfo prints after "Pages:".
  if (FILE* p = popen(("pdfinfo '" + file + "' 2>/dev/null").c_str(), "r")) {
    while (std::fgets(line, sizeof line, p)) info += line;
    pclose(p);
  }
  EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << info;
}

// The preview opens the layer's preview window; when it cannot start (a queue
// that does not exist), the command-failure message is shown once.
TEST_F(ZintaroTest, PreviewOpensOrShowsTheCommandFailure) {
  // The application object holds the selected printer, so it has to exist before SelectPrinter is
  // called.
  CWinApp app(u"zintarotest");
  ASSERT_EQ(LoadAndBind("lotto"), 1);
  CWnd* view = loader_.GetNthWndPtr(h_, 0);
  ASSERT_NE(view, nullptr);
  auto printer = [](LPCTSTR device, LPCTSTR driver, const std::string& port) {
    platform::ui::PrinterInfo p;
    p.deviceName = device;
    p.driverName = driver;
    p.portName = platform::Utf8ToWide(port);
    return p;
  };
  const auto pdf = printer(PRINTER_PDF_DEVICE, PRINTER_PDF_DRIVER, (dir_ / "preview.pdf").string());
  app.SelectPrinter(platform::ui::MakeDevNames(pdf), platform::ui::MakeDevMode(pdf));
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  CPrintPreviewWnd* preview = CPrintPreviewWnd::GetActive();
  ASSERT_NE(preview, nullptr);
  EXPECT_TRUE(boxes_.empty());
  // Closed before the second attempt, otherwise GetActive could still return this window and the
  // null check would prove nothing.
  preview->Close();

  const auto missing = printer(u"NoSuchQueue", PRINTER_CUPS_DRIVER, "NoSuchQueue");
  app.SelectPrinter(platform::ui::MakeDevNames(missing), platform::ui::MakeDevMode(missing));
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  EXPECT_EQ(CPrintPreviewWnd::GetActive(), nullptr);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], u"Command failed.");
  // The one expected box has been checked. Left in the list, it would fail the test in TearDown.
  boxes_.clear();
}

}  // namespace
