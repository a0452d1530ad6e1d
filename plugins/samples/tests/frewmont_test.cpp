// Frewmont as the launcher uses it: loaded from the stage by the plug-in
// loader, its modules created under a real window, looked at as a user would.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "app_run_setting.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/shell.h"
#include "platform/ui/view.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"

namespace {

// Loads the plug-in named by KV_FREWMONT_PLUGIN through the real loader, binds its modules to a
// popup main window, and drives them with window messages, mouse clicks and keys. The fixture owns
// the window, the loader and the host records, and the modules reach those records through
// shared_. A test first calls LoadAndBind, or SampleView when it needs the first module on screen.
// Hooks stand in for the print dialog and message boxes, so no test waits for a user.
const std::u16string kFrewmont = platform::Utf8ToWide(KV_FREWMONT_PLUGIN);

// pdfinfo's "Pages:" of a file; -1 when it is no PDF.
int PdfPages(const std::string& path) {
  // Stays empty when the pipe cannot be opened or pdfinfo fails, since its error text is
  // discarded; the search below then finds nothing and the result is -1.
  std::string out;
  if (FILE* p = ::popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  const size_t at = out.find("Pages:");
  // The 6 skips the length of "Pages:", and atoi passes over the padding blanks, so "Pages:   1"
  // gives 1.
  return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + 6);
}

platform::ui::PrinterInfo Printer(LPCTSTR device, LPCTSTR driver, const std::string& port) {
  platform::ui::PrinterInfo p;
  p.deviceName = device;
  p.driverName = driver;
  p.portName = platform::Utf8ToWide(port);
  return p;
}

class FrewmontTest : public ::testing::Test {
 protected:
  // A failed window creation ends the set-up at once, and the test body is then not run. The
  // settings are cleared before their fields are filled, because clearing later would lose the
  // values.
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(main_.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 820, 720, nullptr, nullptr));
    GfxClearAppRunSettings(&settings_, 0);
    settings_.web_api_url = tcsdup(u"http://127.0.0.1:9/api");
    settings_.server_script_type = 3;
    settings_.site_idx = 4;
    settings_.app_pkg_name = tcsdup(u"vexa.app");
    tcscpy(search_.text1, u"C:\\docs");
    // These are pointers into the fixture, not copies, so the records have to stay valid until the
    // modules are unloaded.
    shared_.mainwnd = &main_;
    shared_.user = &user_;
    shared_.config_data = &settings_;
    shared_.search = &search_;
  }
  // The order matters. The hooks go first because they capture locals of the test body, which no
  // longer exist here. The modules are unloaded while their parent window and the settings they
  // were given still exist, and only then are those two torn down.
  void TearDown() override {
    platform::ui::SetPrintDialogHook(nullptr);
    platform::ui::SetMessageBoxTestHook(nullptr);
    if (auto* preview = CPrintPreviewWnd::GetActive()) preview->Close();
    loader_.UnloadAllDLLs();
    main_.DestroyWindow();
    GfxClearAppRunSettings(&settings_, 0);
  }
  // Returns the number of modules created, or 0 when the plug-in does not load. The tests below
  // rely on null and "" both creating the two modules, while "label" creates one. The rectangle
  // leaves the top 36 pixels of the 820 by 720 window free, so a module gets 820 by 684.
  int LoadAndBind(const char* modulesOn) {
    int code = -1;
    HINSTANCE h = loader_.LoadDLL(kFrewmont.c_str(), &code, nullptr);
    EXPECT_NE(h, nullptr);
    if (!h) return 0;
    h_ = h;
    return loader_.CreateAllSubModules(h, kFrewmont.c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main_, &shared_, 0,
                                       modulesOn, u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1);
  }

  // The sample module, created, shown and set up by the host's tab selection.
  CView* SampleView() {
    // Any count but 2 gives null, and so does a window that is no CView, so a caller needs just
    // one null check.
    if (LoadAndBind(nullptr) != 2) return nullptr;
    CWnd* sample = loader_.GetNthWndPtr(h_, 0);
    main_.ShowWindow(SW_SHOW);
    if (sample) sample->ShowWindow(SW_SHOW);
    return dynamic_cast<CView*>(sample);
  }
  std::string TempDir() {
    // The process id keeps test programs running at the same time apart. Within one process the
    // folder is shared, so the tests that write to it remove it when they finish.
    const std::string dir = std::filesystem::temp_directory_path() / ("frewmont_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
  }

  CWnd main_;
  CPluginLoader loader_;
  HINSTANCE h_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
};

TEST_F(FrewmontTest, TwoModulesWithTheSampleTitlesAndCodes) {
  ASSERT_EQ(LoadAndBind(""), 2);
  TCHAR titles[1024] = {}, codes[1024] = {}, sep = u'\n';
  int pos = 0;
  // The key is the second module's code, hence position 1. The separator starts as a line feed so
  // that the tab checked below must have been written by the call.
  EXPECT_EQ(loader_.GetSubWindowCount(h_, u"vexa.second.dialog", &pos, titles, codes, &sep, nullptr, nullptr), 2);
  EXPECT_EQ(std::u16string(titles), u"DIALOG SAMPLE\tSECOND DIALOG");
  EXPECT_EQ(std::u16string(codes), u"vexa.dialog.sample\tvexa.second.dialog");
  EXPECT_EQ(sep, u'\t');
  EXPECT_EQ(pos, 1);
  CRuntimeClass* first = loader_.GetPlugInRuntimeClass(h_, 0, nullptr);
  CRuntimeClass* second = loader_.GetPlugInRuntimeClass(h_, 1, nullptr);
  ASSERT_TRUE(first && second);
  EXPECT_STREQ(first->m_lpszClassName, "CFrewmontDlg");
  EXPECT_STREQ(second->m_lpszClassName, "CLabelPrintDlg");
}

TEST_F(FrewmontTest, LabelKeyCreatesOnlyTheLabelView) {
  ASSERT_EQ(LoadAndBind("label"), 1);
  // A module keeps its index even when others are not created: the label view is still at 1, and
  // slot 0 is null.
  EXPECT_EQ(loader_.GetNthWndPtr(h_, 0), nullptr);
  EXPECT_NE(loader_.GetNthWndPtr(h_, 1), nullptr);
}

TEST_F(FrewmontTest, SampleViewTakesTheHostRecordsAndShowsItsForm) {
  ASSERT_EQ(LoadAndBind(nullptr), 2);
  CWnd* sample = loader_.GetNthWndPtr(h_, 0);
  ASSERT_NE(sample, nullptr);
  EXPECT_FALSE(sample->IsWindowVisible());  // created hidden
  // The form's controls come from template 3007 of the plug-in.
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(sample->GetSafeHwnd(), 3030)), u"DIALOG SAMPLE");
  EXPECT_NE(::GetDlgItem(sample->GetSafeHwnd(), 3037), nullptr);
  // The link is built from the host records: the base address is web_api_url, co=4 matches
  // site_idx, and app is the package name.
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(sample->GetSafeHwnd(), 3044)),
            u"http://127.0.0.1:9/api/ads/view.php?rsp=html&macid=0&macid2=0&co=4&agc=0&gdp=0&deployer=0&app=vexa.app");
  CWnd* label = loader_.GetNthWndPtr(h_, 1);
  ASSERT_NE(label, nullptr);
  // The label-print view's form 3008: its print button and the tab control made with it.
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(label->GetSafeHwnd(), 3009)), u"라벨/QR\n인쇄");
  EXPECT_NE(::GetDlgItem(label->GetSafeHwnd(), 2013), nullptr);

  // Reads the label view's own style bit, because IsWindowVisible would also be false merely for a
  // hidden parent. The second check shows that showing the main window does not turn the bit on.
  EXPECT_EQ(::GetWindowLongPtr(label->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE, 0);
  main_.ShowWindow(SW_SHOW);
  EXPECT_EQ(::GetWindowLongPtr(label->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE, 0);
  sample->ShowWindow(SW_SHOW);
  EXPECT_TRUE(sample->IsWindowVisible());
  EXPECT_FALSE(label->IsWindowVisible());
  const std::string png = std::string(KV_SCREENSHOT_DIR) + "/frewmont_sample.png";
  EXPECT_TRUE(platform::ui::SaveWindowPng(main_.GetSafeHwnd(), png));
}

TEST_F(FrewmontTest, UnloadDestroysTheModules) {
  ASSERT_EQ(LoadAndBind(nullptr), 2);
  // The handle is taken before unloading because the view object cannot be used afterwards, while
  // IsWindow can still be asked about a handle.
  HWND sample = loader_.GetNthWndPtr(h_, 0)->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(sample));
  EXPECT_EQ(loader_.UnloadDLL(h_), 1);
  EXPECT_FALSE(::IsWindow(sample));
  EXPECT_EQ(loader_.GetDLLCount(), 0);
}

// The toolbar comes from the plug-in's resource 3500: print, direct print,
// preview, a separator, page setup; a click reaches the view as its command.
TEST_F(FrewmontTest, ToolbarButtonsComeFromResource3500) {
  CView* view = SampleView();
  ASSERT_NE(view, nullptr);
  auto* bar = dynamic_cast<CXTPToolBar*>(CWnd::FromHandle(::GetDlgItem(view->GetSafeHwnd(), 0xE800)));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(::GetWindowLongPtr(bar->GetSafeHwnd(), GWL_STYLE) & 0x50000000, 0x50000000);  // a visible child
  CXTPControls* controls = bar->GetControls();
  // The separator is not a control of its own: it is the begin-group flag on the fourth button,
  // index 3, so the count is 4.
  ASSERT_EQ(controls->GetCount(), 4);
  const int ids[] = {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_FILE_PAGE_SETUP};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(controls->GetAt(i)->GetID(), ids[i]);
    EXPECT_EQ(controls->GetAt(i)->GetBeginGroup(), i == 3) << i;
  }
  // The print button asks the print dialog of the view printing layer.
  int asked = 0;
  // Cancelling ends the command before anything is printed; the counter alone shows that the click
  // arrived.
  platform::ui::SetPrintDialogHook([&asked](CPrintDialog&) -> INT_PTR {
    ++asked;
    return IDCANCEL;
  });
  const CRect print = bar->GetControlRect(0);
  QWidget* w = platform::ui::WidgetOf(bar->GetSafeHwnd());
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(print.CenterPoint().x, print.CenterPoint().y));
  // Lets a command that was queued by the click run before the counter is read.
  platform::ui::PumpMessages();
  EXPECT_EQ(asked, 1);
}

// File print asks the dialog with the view's page count as the last page (at
// least 1) and writes that many pages; direct print then goes to the chosen
// printer without the dialog.
TEST_F(FrewmontTest, FilePrintAndDirectPrintWriteThePagesToPdf) {
  CWinApp app(u"frewmonttest");
  CView* view = SampleView();
  ASSERT_NE(view, nullptr);
  const std::string file = TempDir() + "/print.pdf";
  // A file left from an earlier run would satisfy the page check without any printing.
  std::filesystem::remove(file);
  int asked = 0;
  UINT maxPage = 0;
  const std::u16string port = platform::Utf8ToWide(file);
  // The PDF device takes the output path as its port. If the printer cannot be set, the answer is
  // cancel, no file is written, and PdfPages gives -1.
  platform::ui::SetPrintDialogHook([&](CPrintDialog& dlg) -> INT_PTR {
    ++asked;
    maxPage = dlg.m_pd.nMaxPage;
    return dlg.SetPrinter(PRINTER_PDF_DEVICE, port.c_str()) ? IDOK : IDCANCEL;
  });
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(maxPage, 1u);
  EXPECT_EQ(PdfPages(file), 1);

  // Deleted again so that the next page count can only come from the direct print; asked staying
  // at 1 shows that no second dialog came up.
  std::filesystem::remove(file);
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(PdfPages(file), 1);
  std::filesystem::remove_all(TempDir());
}

// The preview opens the layer's preview window without a dialog; when it cannot
// start (no printer can be made), the command-failure message is shown instead.
TEST_F(FrewmontTest, PreviewOpensOrShowsTheCommandFailure) {
  CWinApp app(u"frewmonttest");
  CView* view = SampleView();
  ASSERT_NE(view, nullptr);
  std::vector<std::u16string> boxes;
  platform::ui::SetMessageBoxTestHook([&boxes](const platform::ui::MessageBoxRequest& r) {
    boxes.push_back(r.text);
    return IDOK;
  });
  const std::string file = TempDir() + "/preview.pdf";
  auto pdf = Printer(PRINTER_PDF_DEVICE, PRINTER_PDF_DRIVER, file);
  // The preview shows no dialog, so the printer it works with has to be selected in the
  // application beforehand.
  app.SelectPrinter(platform::ui::MakeDevNames(pdf), platform::ui::MakeDevMode(pdf));
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  CPrintPreviewWnd* preview = CPrintPreviewWnd::GetActive();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetPageCount(), 1);
  EXPECT_TRUE(boxes.empty());
  // Closed here so that the null check after the second attempt cannot be upset by this first
  // window.
  preview->Close();

  auto missing = Printer(u"NoSuchQueue", PRINTER_CUPS_DRIVER, "NoSuchQueue");
  app.SelectPrinter(platform::ui::MakeDevNames(missing), platform::ui::MakeDevMode(missing));
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  EXPECT_EQ(CPrintPreviewWnd::GetActive(), nullptr);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], u"Command failed.");
  std::filesystem::remove_all(TempDir());
}

// Ctrl+C and Ctrl+V in the focused edit copy and paste, once each.
TEST_F(FrewmontTest, CtrlCAndCtrlVReachTheFocusedEdit) {
  CView* view = SampleView();
  ASSERT_NE(view, nullptr);
  HWND edit = ::GetDlgItem(view->GetSafeHwnd(), 3037);
  ASSERT_NE(edit, nullptr);
  ::SetWindowText(edit, u"book.xlsx");
  QWidget* w = platform::ui::WidgetOf(edit);
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  w->setFocus();
  // Focus may arrive only after several rounds of messages, so up to 50 are pumped; the assertion
  // after the loop stops the test if it never came.
  for (int i = 0; i < 50 && ::GetFocus() != edit; ++i) platform::ui::PumpMessages();
  ASSERT_EQ(::GetFocus(), edit);
  // Emptied first, so "book" can only have come from the copy of characters 0 to 4.
  platform::ui::SetClipboardText(u"");
  ::SendMessage(edit, EM_SETSEL, 0, 4);
  QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(platform::ui::GetClipboardText(), u"book");
  ::SendMessage(edit, EM_SETSEL, 9, 9);
  // The caret is at 9, the end of "book.xlsx", so the paste appends. A key handled twice would
  // leave "book.xlsxbookbook".
  QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(platform::ui::GetWindowTextString(edit), u"book.xlsxbook");
}

}  // namespace
