// The Android target deploy dialog under the offscreen platform: the window
// and its controls, the log pane, dropped files, the device list and the adb
// restart on the scripted adb stand-in, and StartOperationCmd's checks and
// commands (the converter and adb stand-ins record what they were given).
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <QWidget>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "event_spin.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/kits/ximage.h"
#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "scripted_tool_record.h"
#include "target_select_dlg.h"
#include "test_helpers.h"

using namespace korvath::testing;
namespace fs = std::filesystem;

namespace {

// What the host's callbacks saw.
struct Host {
  // The strings are copied out of the callback's arguments, so a record stays readable after the
  // dialog has freed or reused its buffers.
  struct Check {
    std::u16string userId, statement;
    int kind, value;
  };
  std::vector<Check> checks;
  // This is what OpCheck answers: with 1 the tests see the operation run, with 0 the dialog shows
  // "Operation not allowed." and starts no worker.
  int allow = 1;
  struct Noti {
    void* window;
    UINT code;
    int first, second;
    std::u16string text;
    // True only when the second text, the reply pointer and the length pointer were all null in
    // the call.
    bool nulls;
  };
  std::vector<Noti> notis;

  // Static because the dialog takes a plain function pointer, so the Host comes back through ctx.
  // The arguments go by position, and only the user id, kind, value and statement are kept.
  static int OpCheck(void* ctx, int, LPCTSTR, LPCTSTR userId, LPCTSTR, LPCTSTR, int kind, int value, int, int,
                     BYTE, LPCTSTR statement, int*) {
    auto* h = static_cast<Host*>(ctx);
    // A null string is recorded as an empty one, because building a u16string from a null pointer
    // is undefined.
    h->checks.push_back({userId ? userId : u"", statement ? statement : u"", kind, value});
    return h->allow;
  }
  // The context here arrives as the window pointer given to SetWorkEndedNotiCallback, which
  // WithHost sets to the Host itself. The raw pointer is stored too, so a test can check that it
  // came back unchanged.
  static int Ended(void* ctx, UINT code, int first, int second, LPCTSTR text, LPCTSTR text2, char** reply,
                   int* length) {
    static_cast<Host*>(ctx)->notis.push_back(
        {ctx, code, first, second, text ? text : u"", text2 == nullptr && reply == nullptr && length == nullptr});
    return 0;
  }
};

// Gives each test its own folder tree, settings, recording host and dialog. The usual order is to
// write the tool scripts, call Make, call the setters, call Show and then start the operation,
// because Show already lists devices in device mode and may begin an automatic run.
class TargetSelectDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs the application object before any widget is created, so this comes ahead of
    // everything else.
    platform::ui::EnsureApplication();
    // The process id keeps test processes running at the same time apart. Tests within one process
    // share the path, which is why leftovers are removed before the folders are created.
    dir_ = fs::temp_directory_path() / ("target_select_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "res");
    fs::create_directories(dir_ / "tools" / "platform-tools");
    // Clearing has to come before the tools folder is written, or it would wipe that field again.
    GfxClearAppRunSettings(&settings_, 0);
    const std::u16string tools = W((dir_ / "tools").string() + "/");
    // One character more than the size is copied so that the terminating NUL goes along.
    std::memcpy(settings_.android_sdk_dir, tools.c_str(), (tools.size() + 1) * sizeof(char16_t));
  }
  void TearDown() override {
    // The dialog was given a pointer to settings_, so it goes before the settings are cleared and
    // before its tool files are deleted.
    dlg_.reset();
    GfxClearAppRunSettings(&settings_, 0);
    std::error_code ec;
    // The overload with an error code does not throw, so a file that cannot be removed does not
    // fail the test during clean-up.
    fs::remove_all(dir_, ec);
  }

  // The adb stand-in of the tools folder (tools/platform-tools/adb) with its script.
  fs::path Adb(const std::string& script) {
    // The executable is copied once, while the script beside it is overwritten on each call. A
    // test can therefore change the answers in mid-run, and the runs recorded so far stay in
    // place.
    const fs::path adb = dir_ / "tools" / "platform-tools" / "adb";
    if (!fs::exists(adb)) fs::copy_file(KV_SCRIPTED_TOOL, adb);
    std::ofstream(adb.string() + ".script") << script;
    return adb;
  }
  // A converter stand-in elsewhere (its system path is handed to the dialog).
  fs::path Tool(const std::string& name, const std::string& script) {
    const fs::path p = dir_ / name;
    if (!fs::exists(p)) fs::copy_file(KV_SCRIPTED_TOOL, p);
    std::ofstream(p.string() + ".script") << script;
    return p;
  }
  // One entry per run of the tool, in the order of the runs and counted since its record file was
  // last removed.
  static std::vector<std::vector<std::string>> Records(const fs::path& tool) {
    return korvath_standin::ReadRecords(tool.string() + ".record");
  }
  // Drops element 0, which is not an argument. In the raw record of "-s R58M12345 push ..." the
  // word push is therefore at index 3, which is where the tests look for it. The record must not
  // be empty.
  static std::vector<std::string> Args(const std::vector<std::string>& record) {
    return std::vector<std::string>(record.begin() + 1, record.end());
  }
  // The name may contain subfolders, such as "pics/sub/b.jpg", and these are created first. Binary
  // mode keeps the file size equal to the length of the given text, on which the size tests rely.
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  // The separator at the end matters, because the dialog appends "res\target_dlg_bg.png" directly
  // to this text.
  std::u16string ExeDir() const { return W(dir_.string() + "/"); }

  // The new dialog is built before the assignment destroys the old one, so tests that loop reset
  // dlg_ themselves to avoid two dialogs alive at once. The folder text is a temporary that ends
  // with this statement.
  void Make(int mode = TSD_MODE_DEVICE) {
    dlg_ = std::make_unique<CTargetSelectDlg>(nullptr, &settings_, mode, ExeDir().c_str());
  }
  // Anything that should be in force when the window is created has to be set before this call. A
  // failed ASSERT here leaves only this helper, not the calling test.
  void Show() {
    ASSERT_TRUE(dlg_->Create(nullptr));
    dlg_->ShowWindow(SW_SHOW);
    // Runs the event loop briefly so that work queued by showing the window is done before the
    // test looks at it.
    Spin(20);
  }
  void WithHost(int allow) {
    host_.allow = allow;
    dlg_->SetUserOperationCheckCallback(&host_, &Host::OpCheck);
    // The cast only carries the Host's address through a parameter typed as a window. Host::Ended
    // casts it back, so nothing in the tests uses it as a CWnd.
    dlg_->SetWorkEndedNotiCallback(reinterpret_cast<CWnd*>(&host_), &Host::Ended);
  }
  QWidget* Widget(UINT id) { return platform::ui::WidgetOf(::GetDlgItem(dlg_->m_hWnd, static_cast<int>(id))); }
  void Click(UINT id) { QTest::mouseClick(Widget(id), Qt::LeftButton); }
  std::u16string Log() { return std::u16string(dlg_->GetLogText().GetString()); }
  void WaitForWorker(int ms = 20000) {
    // The wait ends as soon as the worker is done, so the 20 seconds are an upper bound and not a
    // delay.
    Spin(ms, [&] { return !dlg_->IsWorkerRunning(); });
    ASSERT_FALSE(dlg_->IsWorkerRunning());
    // Log texts from the worker reach the pane through window messages, so the loop turns a little
    // longer to let the last ones in.
    Spin(30);
  }
  CRect ChildRect(UINT id) {
    CRect r;
    ::GetWindowRect(::GetDlgItem(dlg_->m_hWnd, static_cast<int>(id)), &r);
    // GetWindowRect gives screen coordinates. They are turned into client coordinates so that the
    // expected places do not depend on where the window stands.
    dlg_->ScreenToClient(&r);
    return r;
  }
  std::vector<std::u16string> TargetEntries() {
    std::vector<std::u16string> out;
    for (int i = 0; i < dlg_->m_comboTarget.GetCount(); ++i) out.push_back(dlg_->m_comboTarget.GetLBText(i));
    return out;
  }
  // Sends the drag-enter and drop events straight to the top-level widget, as Qt would for a real
  // drop. sendEvent is synchronous and does not take ownership, so the events and the mime data
  // can live on the stack.
  void Drop(const std::vector<std::string>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& f : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(f)));
    mime.setUrls(urls);
    QWidget* w = platform::ui::WidgetOf(dlg_->m_hWnd);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
    Spin(10);
  }

  fs::path dir_;
  app_run_setting_s settings_{};
  Host host_;
  // Declared after settings_ and host_, so it is destroyed before the objects it holds pointers
  // to.
  std::unique_ptr<CTargetSelectDlg> dlg_;
};

// Two attached devices in the form of "adb devices -l". The first word of a line becomes the
// serial and the model: value the description, so the first entry gives R58M12345 and SM_A505.
constexpr const char* kTwoDevices =
    "when devices -l\n"
    "stdout List of devices attached\n"
    "stdout R58M12345 device usb:1-1 product:a50 model:SM_A505 device:a50\n"
    "stdout emulator-5554 device product:sdk model:Pixel_7 device:emu\n";

// ---- the window -----------------------------------------------------------------------------

TEST_F(TargetSelectDlgTest, ShowingLaysOutTheSkinnedWindow) {
  Adb(kTwoDevices);
  Make();
  Show();
  // The built-in background (no picture file): its size and its key-colour corners.
  CRect wr;
  dlg_->GetWindowRect(&wr);
  EXPECT_EQ(wr.Width(), dlg_->m_nBgWidth);
  EXPECT_EQ(wr.Height(), dlg_->m_nBgHeight);
  EXPECT_GT(dlg_->m_nBgWidth, 0);
  // GetWindowRgn copies into a region that must already exist, and the copy stays with the caller,
  // hence the empty region here and the DeleteObject below.
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  // ERROR is what comes back for a window without a region, so this also proves that a shape was
  // set at all.
  ASSERT_NE(GetWindowRgn(dlg_->m_hWnd, rgn), ERROR);
  EXPECT_FALSE(PtInRegion(rgn, 0, 0));
  EXPECT_TRUE(PtInRegion(rgn, dlg_->m_nBgWidth / 2, dlg_->m_nBgHeight / 2));
  DeleteObject(rgn);
  EXPECT_EQ(dlg_->GetWindowText(), u"Select Target");
  // Controls at their places; the tab control fills the rest.
  EXPECT_EQ(ChildRect(IDC_TSD_DEVICE_LABEL), CRect(15, 15, 85, 40));
  // The rectangles are left, top, right, bottom, so this button is 433 - 385 = 48 wide and 63 - 15
  // = 48 high.
  EXPECT_EQ(ChildRect(IDC_TSD_START_BUTTON), CRect(385, 15, 433, 63));
  EXPECT_EQ(ChildRect(IDC_TSD_SOURCE_EDIT), CRect(85, 65, 380, 85));
  EXPECT_EQ(ChildRect(IDC_TSD_POST_CMD_CHECK), CRect(380, 65, 480, 85));
  CRect client;
  dlg_->GetClientRect(&client);
  // The tab reaches to 15 pixels from the right and bottom edges, so its size follows the
  // background. The other places are fixed.
  EXPECT_EQ(ChildRect(IDC_TSD_TAB), CRect(15, 65, client.Width() - 15, client.Height() - 15));
  EXPECT_EQ(dlg_->m_tabLog.GetItemCount(), 1);
  EXPECT_TRUE(dlg_->m_editSource.GetStyle() & ES_READONLY);
  EXPECT_FALSE(::IsWindowVisible(dlg_->m_editLoginId.m_hWnd));
  EXPECT_FALSE(dlg_->m_chkRunPostCmd.IsWindowEnabled());  // no post command
  // Mode 1 lists the devices (first selected).
  EXPECT_EQ(dlg_->m_comboDevice.GetCount(), 2);
  EXPECT_EQ(std::u16string(dlg_->m_szDeviceSerial), u"R58M12345");
  EXPECT_EQ(std::u16string(dlg_->m_szDeviceDesc), u"SM_A505");
  // The default targets, the first selected.
  const std::vector<std::u16string> entries = TargetEntries();
  // An ASSERT, because the lines below index up to entry 18 and would read past a shorter list.
  ASSERT_EQ(entries.size(), 19u);
  EXPECT_EQ(entries[0], u"/sdcard/");
  EXPECT_EQ(entries[7], u"/data/ancsettings/");
  // Converter entries have the form of a bracketed name, options, '@' and an output pattern. Plain
  // entries are device folders, and one list holds both kinds.
  EXPECT_EQ(entries[9], u"[to JPG] 100% @ %s.jpg");
  EXPECT_EQ(entries[18], u"[Start from 10s] -vf scale=-1:720 -ss 00:00:10 -vcodec libx264 -f mp4 @ %s.n.mp4");
  EXPECT_EQ(dlg_->m_comboTarget.GetCurSel(), 0);
  // The log starts with the security notice.
  EXPECT_NE(Log().find(u"SECURITY NOTICE"), std::u16string::npos);
  EXPECT_NE(Log().find(u"보안 안내"), std::u16string::npos);
}

TEST_F(TargetSelectDlgTest, BackgroundPictureGivesSizeAndKeyColourShape) {
  QImage img(500, 300, QImage::Format_RGB32);
  img.fill(QColor(200, 210, 220));
  // The first 20 pixels of the top row get the key colour. A COLORREF is laid out as 0x00BBGGRR,
  // so red 255, green 1 and blue 1 give 0x0101FF. PNG is lossless, so the exact value survives
  // saving.
  for (int x = 0; x < 20; ++x) img.setPixelColor(x, 0, QColor(255, 1, 1));  // the key colour 0x0101FF
  ASSERT_TRUE(img.save(QString::fromStdString((dir_ / "res" / "target_dlg_bg.png").string())));
  Make(TSD_MODE_IMAGE);
  dlg_->SetWndTitle(u"Deploy");
  Show();
  CRect wr;
  dlg_->GetWindowRect(&wr);
  EXPECT_EQ(wr.Width(), 500);
  EXPECT_EQ(wr.Height(), 300);
  HRGN rgn = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(dlg_->m_hWnd, rgn), ERROR);
  // x = 5 lies within the 20 keyed pixels and is cut out of the window, while x = 25 in the same
  // row lies beyond them and belongs to it.
  EXPECT_FALSE(PtInRegion(rgn, 5, 0));
  EXPECT_TRUE(PtInRegion(rgn, 25, 0));
  DeleteObject(rgn);
  EXPECT_EQ(dlg_->GetWindowText(), u"Deploy");
  EXPECT_EQ(dlg_->m_comboDevice.GetCount(), 0);  // no device listing outside mode 1
}

TEST_F(TargetSelectDlgTest, TargetListEntriesAreCutAndTheCurrentOneSelected) {
  Make(TSD_MODE_IMAGE);
  const std::u16string longEntry(600, u'x');
  // The text is 642 characters long, below the 701 the dialog keeps, so only the 600-character
  // entry itself is cut. The leading '*' is dropped and the empty entry between the two semicolons
  // is skipped, which leaves four entries.
  dlg_->SetTargetList((u"*/sdcard/A/;;/sdcard/b/;" + longEntry + u";[to PNG] @ %s.png").c_str());
  // Set before the window exists and written in another case than the list: the match ignores case
  // and picks entry 1, "/sdcard/b/".
  dlg_->SetCurTargetUrl(u"/SDCARD/B/", 0);
  Show();
  const std::vector<std::u16string> entries = TargetEntries();
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0], u"/sdcard/A/");
  EXPECT_EQ(entries[2].size(), 499u);
  EXPECT_EQ(dlg_->m_comboTarget.GetCurSel(), 1);
  // The target list itself is cut to its width.
  dlg_->SetTargetList(std::u16string(800, u'y').c_str());
  EXPECT_EQ(std::char_traits<char16_t>::length(dlg_->m_szTargetList), 701u);
  ASSERT_EQ(TargetEntries().size(), 1u);
  EXPECT_EQ(TargetEntries()[0].size(), 499u);
}

TEST_F(TargetSelectDlgTest, MediaModeNoticeByTheSourceExtension) {
  // The extension is compared without regard to case, as "b.M4A" shows, and a name without one
  // counts as a movie.
  struct Row {
    const char* file;
    bool audio;
  } rows[] = {{"a.wav", true}, {"b.M4A", true}, {"c.wma", true}, {"d.mp3", true}, {"e.mov", false}, {"f", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    Make(TSD_MODE_MEDIA);
    dlg_->SetSourceFilePath(Win(WriteFile(r.file, "x")).c_str());
    Show();
    const std::u16string log = Log();
    // rfind with position 0 can match only at the very start, so this tests a prefix. The tests
    // below use the same form.
    EXPECT_EQ(log.rfind(r.audio ? u"Audio file converting..\r\n" : u"Movie file converting..\r\n", 0), 0u) << U(log);
    EXPECT_EQ(log.find(u"SECURITY NOTICE"), std::u16string::npos);
    dlg_.reset();
  }
}

// ---- the log pane ---------------------------------------------------------------------------

TEST_F(TargetSelectDlgTest, LogPaneAppendsUntilItHoldsMoreThan29999Characters) {
  Make(TSD_MODE_IMAGE);
  Show();
  // The length is checked before the new text is added. A pane holding 29999 characters therefore
  // grows to 30005 with "next" and its line break, while one holding 30000 is emptied first and
  // keeps only the new line.
  struct Row {
    size_t held;
    bool replaced;
  } rows[] = {{10, false}, {29999, false}, {30000, true}, {45000, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.held);
    dlg_->m_editLog.SetWindowText(std::u16string(r.held, u'a').c_str());
    // A length of -1 takes the text up to its NUL, and TRUE adds "\r\n" after it.
    dlg_->AddLogMsgW(u"next", -1, TRUE);
    EXPECT_EQ(Log(), r.replaced ? u"next\r\n" : std::u16string(r.held, u'a') + u"next\r\n");
  }
  // A length cuts the text; the 8-bit form comes from the ANSI code page.
  dlg_->m_editLog.SetWindowText(u"");
  // Only "abc" is taken and no line break follows, so the next texts continue on the same line and
  // the pane ends up as "abcxy한글" plus one break.
  dlg_->AddLogMsgW(u"abcdef", 3, FALSE);
  // A text of a given length needs no NUL (the sanitizer build sees a read past it).
  const auto unterminated = std::make_unique<char16_t[]>(2);
  unterminated[0] = u'x';
  unterminated[1] = u'y';
  dlg_->AddLogMsgW(unterminated.get(), 2, FALSE);
  const std::string ansi = Ansi(u"한글");
  dlg_->AddLogMsg(reinterpret_cast<const BYTE*>(ansi.c_str()), -1, TRUE);
  EXPECT_EQ(Log(), u"abcxy한글\r\n");
  // Texts from another thread arrive in order through the window's messages.
  std::thread worker([&] {
    // Each string is a temporary that ends with the call, so the dialog has to keep its own copy
    // until the window's thread shows it.
    for (int i = 0; i < 50; ++i) dlg_->AddLogMsgW((u"#" + W(std::to_string(i))).c_str(), -1, FALSE);
  });
  // This thread handles no messages while it waits here, so the call in the worker must not wait
  // for the window, or both threads would hang.
  worker.join();
  // "#49" is the last text sent, so with the order kept its arrival means that all fifty are
  // there.
  Spin(2000, [&] { return Log().find(u"#49") != std::u16string::npos; });
  std::u16string expected = u"abcxy한글\r\n";
  for (int i = 0; i < 50; ++i) expected += u"#" + W(std::to_string(i));
  EXPECT_EQ(Log(), expected);
}

// ---- dropped files --------------------------------------------------------------------------

TEST_F(TargetSelectDlgTest, DropsTakeTheFirstItemAndRefuseSourceFiles) {
  Adb(kTwoDevices);
  const std::string apk = WriteFile("app.apk", "not really an apk");
  const std::string second = WriteFile("second.mp4", "x");
  const std::string cpp = WriteFile("main.cpp", "int main() {}\n");
  const std::string upper = WriteFile("Main.CPP", "int main() {}\n");
  const fs::path folder = dir_ / "photos";
  fs::create_directories(folder);
  // A zip holding a Java source. Dropped paths arrive in the native form.
  const std::string zip = (dir_ / "src.zip").string();
  // Needs python3 on the path. The zip's path is passed as an argument in single quotes, and the
  // empty output expected shows that the script raised no error.
  ASSERT_EQ(Shell("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); "
                  "z.writestr('src/A.java','class A {}'); z.writestr('r.txt','hi'); z.close()\" '" + zip + "'"),
            "");
  Make();
  Show();
  // The rows build on each other in one window: a refused drop must leave the source of the row
  // before it, so their order matters. In the first row main.cpp comes last and goes unnoticed,
  // since only the first item counts.
  struct Row {
    std::vector<std::string> files;
    bool refused;
    std::u16string source;  // after the drop
    const char16_t* logged;
  } rows[] = {
      {{apk, second, cpp}, false, W(apk), u"File Added : "},
      {{cpp}, true, W(apk), nullptr},
      {{zip}, true, W(apk), nullptr},
      {{upper}, false, W(upper), u"File Added : "},  // the drop check compares as written
      {{folder.string()}, false, W(folder.string()) + u"\\*.*", u"Directory Added : "},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.files[0]);
    MessageBoxes boxes;
    // Emptied for each row so that the checks below see only what this drop wrote.
    dlg_->m_editLog.SetWindowText(u"");
    Drop(r.files);
    EXPECT_EQ(std::u16string(dlg_->m_szSrcPath), r.source);
    EXPECT_EQ(dlg_->m_editSource.GetWindowText(), r.source);
    if (r.refused) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.LastCaption(), u"Forbidden");
      EXPECT_EQ(boxes.Last().rfind(u"*******************************\r\n***** WARNING. FORBIDDEN *****", 0), 0u);
      // The pane gets the same warning text as the message box, and nothing else.
      EXPECT_EQ(Log(), boxes.Last());
    } else {
      EXPECT_TRUE(boxes.shown.empty());
      EXPECT_EQ(Log().rfind(r.logged, 0), 0u) << U(Log());
    }
  }
}

TEST_F(TargetSelectDlgTest, MediaModeTakesAnyDroppedFile) {
  // This extension is refused in device mode, so accepting it shows that the source check depends
  // on the mode.
  const std::string cpp = WriteFile("clip.cpp", "x");
  Make(TSD_MODE_MEDIA);
  Show();
  MessageBoxes boxes;
  Drop({cpp});
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(std::u16string(dlg_->m_szSrcPath), W(cpp));
}

// ---- devices and the adb restart --------------------------------------------------------------

TEST_F(TargetSelectDlgTest, RefreshListsDevicesThroughTheToolPath) {
  const fs::path adb = Adb(kTwoDevices);
  Make();
  Show();
  // The script changes while the window is open, so the next listing reports one device. A count
  // of 1 then shows that the combo box is refilled and not added to.
  Adb("when devices -l\nstdout List of devices attached\nstdout emulator-5554 device model:Pixel_7\n");
  Click(IDC_TSD_REFRESH_BUTTON);
  EXPECT_EQ(dlg_->m_comboDevice.GetCount(), 1);
  EXPECT_EQ(std::u16string(dlg_->m_szDeviceSerial), u"emulator-5554");
  EXPECT_EQ(std::u16string(dlg_->m_szDeviceDesc), u"Pixel_7");
  const auto records = Records(adb);
  // One run came from showing the window and one from the button.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(Args(records[1]), (std::vector<std::string>{"devices", "-l"}));
  // A tool path with a quote is never run.
  dlg_->SetAdbPath(u"C:\\x\" devices \"y", nullptr);
  Click(IDC_TSD_REFRESH_BUTTON);
  EXPECT_EQ(Records(adb).size(), 2u);
}

TEST_F(TargetSelectDlgTest, RestartAdbAsksThenRunsKillServerAndRoot) {
  const fs::path adb = Adb(std::string(kTwoDevices) +
                           "when kill-server\nstdout * server killed *\n"
                           "when root\nstdout restarting adbd as root\n");
  Make();
  Show();
  {
    MessageBoxes boxes;
    // Answering no leaves the single record of the device listing made when the window opened.
    boxes.answer = IDNO;
    Click(IDC_TSD_RESTART_BUTTON);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.Last(), u"ReStart Daemon Application?\n\nRestarting operation is needs a little time, please "
                            u"wait a moment.");
    EXPECT_EQ(boxes.LastCaption(), u"Question");
    EXPECT_EQ(Records(adb).size(), 1u);
  }
  // The default answer accepts the question, so this second click goes through.
  MessageBoxes boxes;
  Click(IDC_TSD_RESTART_BUTTON);
  const auto records = Records(adb);
  // The listing from opening the window, then kill-server, then root. The restart does not list
  // the devices again by itself.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(Args(records[1]), std::vector<std::string>{"kill-server"});
  EXPECT_EQ(Args(records[2]), std::vector<std::string>{"root"});
  const std::u16string log = Log();
  EXPECT_EQ(log.rfind(u"Restart Daemon Application @ (", 0), 0u) << U(log);
  EXPECT_EQ(log.find(u"SECURITY NOTICE"), std::u16string::npos);  // replaced
  const std::u16string tool = dlg_->m_szToolPath;
  // Each command line is logged with the quoted tool path, followed by what the tool printed.
  EXPECT_NE(log.find(u"\"" + tool + u"\" kill-server\r\n* server killed *\r\n"), std::u16string::npos) << U(log);
  EXPECT_NE(log.find(u"\"" + tool + u"\" root\r\nrestarting adbd as root\r\n"), std::u16string::npos);
}

// ---- StartOperationCmd ------------------------------------------------------------------------

TEST_F(TargetSelectDlgTest, MissingToolShowsTheModesTextAndClearsAutoClose) {
  // In device mode the install flag chooses between the installer and the download text. Mode 3
  // has no text of its own and ends without a box.
  struct Row {
    int mode, install;
    const char16_t* text;
  } rows[] = {
      {TSD_MODE_DEVICE, 1, u"Cannot find installer application. please check application file."},
      {TSD_MODE_DEVICE, 0, u"Cannot find download application. please check application file."},
      {TSD_MODE_MEDIA, 0, u"Cannot find MP4 convert application. please check application file."},
      {TSD_MODE_IMAGE, 0, u"Cannot find image convert application. please check application file."},
      {3, 0, nullptr},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    Make(r.mode);
    dlg_->SetTargetDeviceType(r.mode, r.install);
    dlg_->SetAdbPath(W((dir_ / "none.exe").string()).c_str(), nullptr);
    // Asks only for closing after the run, not for starting automatically. The bit must be gone
    // after the failure, so that the window stays open.
    dlg_->SetAutoRun(0, 1);
    Show();
    MessageBoxes boxes;
    dlg_->StartOperationCmd(0);
    // Comparing the whole list also catches an extra box, and for mode 3 any box.
    EXPECT_EQ(boxes.Texts(), r.text ? std::vector<std::u16string>{r.text} : std::vector<std::u16string>{});
    EXPECT_EQ(dlg_->m_nAutoRun & TSD_AUTORUN_CLOSE, 0);
    EXPECT_FALSE(dlg_->IsWorkerRunning());
    dlg_.reset();
  }
}

TEST_F(TargetSelectDlgTest, DeviceModeChecksDeviceSourceAndTarget) {
  const std::string file = WriteFile("movie.mp4", "12345");
  // Each row lacks exactly one thing, in turn the device, the source and the target, so each
  // message has a single cause.
  struct Row {
    const char* script;
    bool source;
    std::u16string target;
    std::u16string box;
  } rows[] = {
      {"when devices -l\nstdout List of devices attached\n", true, u"/sdcard/", u"Please select Android device."},
      {kTwoDevices, false, u"/sdcard/", u"Please select source file.\nYou can drag file and drop to this window."},
      {kTwoDevices, true, u"", u"Please select target directory."},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(U(r.box));
    Adb(r.script);
    Make();
    WithHost(1);
    if (r.source) dlg_->SetSourceFilePath(Win(file).c_str());
    dlg_->SetCmdsFmt(u"push", nullptr, nullptr);
    Show();
    // In these tests the second argument is 1 for calls made while the window is open and 0 for
    // calls made before it is created.
    dlg_->SetCurTargetUrl(r.target.c_str(), 1);
    MessageBoxes boxes;
    // With 0 the operation asks before it starts, with 1 it skips that question. Here it stops at
    // the failed check, so the only box is the one for the missing value.
    dlg_->StartOperationCmd(0);
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{r.box});
    EXPECT_FALSE(dlg_->IsWorkerRunning());
    EXPECT_TRUE(host_.checks.empty());
    dlg_.reset();
  }
}

TEST_F(TargetSelectDlgTest, DeviceTargetRefusesShellAndPatternCharacters) {
  const fs::path adb = Adb(kTwoDevices);
  const std::string file = WriteFile("movie.mp4", "12345");
  Make();
  WithHost(1);
  dlg_->SetSourceFilePath(Win(file).c_str());
  dlg_->SetCmdsFmt(u"push", nullptr, nullptr);
  Show();
  // One window serves all the targets, so a refusal must not affect the next attempt. Each target
  // holds a character that a shell or a file pattern would treat specially.
  for (const char16_t* target : {u"/sdcard/a&b", u"/sdcard/*", u"/sdcard/^", u"/sdcard/%", u"/sdcard/$HOME",
                                 u"/sdcard/#", u"/sdcard/@", u"/sdcard/!", u"/sdcard/~", u"/sdcard/;reboot",
                                 u"/sdcard/|sh", u"/sdcard/`id`", u"/sdcard/\"x\""}) {
    SCOPED_TRACE(U(target));
    dlg_->SetCurTargetUrl(target, 1);
    MessageBoxes boxes;
    dlg_->StartOperationCmd(1);
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"Destination folder is invalid.\nBad : " +
                                                         std::u16string(target)});
    EXPECT_FALSE(dlg_->IsWorkerRunning());
  }
  EXPECT_TRUE(host_.checks.empty());
  // The only command that reached the tool is the listing made on opening the window.
  for (const auto& r : Records(adb)) EXPECT_EQ(Args(r), (std::vector<std::string>{"devices", "-l"}));
}

TEST_F(TargetSelectDlgTest, SizeZeroAndSizeOverTheLimitEndTheCall) {
  Adb(kTwoDevices);
  // 1 MB is 1048576 bytes, exactly the size of the second file. The limit itself is therefore
  // already refused, and a file has to be smaller to pass.
  settings_.adb_transfer_limit_mb = 1;
  struct Row {
    size_t bytes;
    const char16_t* log;
  } rows[] = {{0, u"Error : Bad file...\r\n"}, {1048576, u"Error : File size is over limit size.\r\n"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.bytes);
    const std::string file = WriteFile("f" + std::to_string(r.bytes) + ".mp4", std::string(r.bytes, 'x'));
    Make();
    WithHost(1);
    dlg_->SetSourceFilePath(Win(file).c_str());
    dlg_->SetCmdsFmt(u"push", nullptr, nullptr);
    dlg_->SetCurTargetUrl(u"/sdcard/", 0);
    Show();
    // Drops the opening notice, so the whole pane can be compared with the one expected line.
    dlg_->m_editLog.SetWindowText(u"");
    MessageBoxes boxes;
    dlg_->StartOperationCmd(1);
    EXPECT_EQ(Log(), r.log);
    EXPECT_FALSE(dlg_->IsWorkerRunning());
    EXPECT_TRUE(host_.checks.empty());
    dlg_.reset();
  }
}

TEST_F(TargetSelectDlgTest, PushAsksTheHostAndRunsWithTheFolderTarget) {
  const fs::path adb = Adb(std::string(kTwoDevices) +
                           "when -s * push * *\nstdout {4}: 1 file pushed. (5 bytes in 0.001s)\n");
  const std::string file = WriteFile("movie.mp4", "12345");
  Make();
  WithHost(1);
  dlg_->SetSourceFilePath(Win(file).c_str());
  dlg_->SetCmdsFmt(u"push", nullptr, nullptr);
  Show();
  ::SetWindowText(dlg_->m_comboTarget.m_hWnd, u"/sdcard/Download");
  MessageBoxes boxes;
  Click(IDC_TSD_START_BUTTON);
  ASSERT_FALSE(boxes.shown.empty());
  // The question shows the target as typed, without the closing slash. The slash is added to
  // m_szTarget, as checked after the run.
  EXPECT_EQ(boxes.shown[0].text, u"Start Copy file to Android device ? \n------------\nDevice : R58M12345\nFile : " +
                                     Win(file) + u"\nDestination : /sdcard/Download\n");
  EXPECT_EQ(boxes.shown[0].caption, u"Question");
  WaitForWorker();
  EXPECT_EQ(std::u16string(dlg_->m_szTarget), u"/sdcard/Download/");
  // The output path is the folder with its slash plus the file name of the source.
  EXPECT_EQ(std::u16string(dlg_->m_szOutputPath), u"/sdcard/Download/movie.mp4");
  ASSERT_FALSE(host_.checks.empty());
  EXPECT_EQ(host_.checks[0].kind, 4);
  // The record also holds the device listing, so the push is picked out by its third argument.
  std::vector<std::string> push;
  for (const auto& r : Records(adb))
    if (r.size() > 3 && r[3] == "push") push = Args(r);
  // The serial goes with the command, so the push reaches the chosen device although two are
  // attached. The file is passed in its system form, not the Windows form shown in the question.
  EXPECT_EQ(push, (std::vector<std::string>{"-s", "R58M12345", "push", file, "/sdcard/Download/"}));
  const std::u16string log = Log();
  EXPECT_NE(log.find(u"Please wait...\r\nDownloading movie.mp4 (0.0 MB)...\r\n"), std::u16string::npos) << U(log);
}

TEST_F(TargetSelectDlgTest, RefusedOrUncheckedOperationsDoNotRun) {
  const fs::path adb = Adb(std::string(kTwoDevices) + "when -s * push * *\nstdout pushed\n");
  const std::string file = WriteFile("movie.mp4", "12345");
  // A push needs a yes from the host: having no callback at all is treated like a callback that
  // answers 0.
  for (int withHost : {0, 1}) {
    SCOPED_TRACE(withHost);
    Make();
    if (withHost) WithHost(0);
    dlg_->SetSourceFilePath(Win(file).c_str());
    dlg_->SetCmdsFmt(u"push", nullptr, nullptr);
    dlg_->SetCurTargetUrl(u"/sdcard/", 0);
    Show();
    MessageBoxes boxes;
    dlg_->StartOperationCmd(1);
    EXPECT_FALSE(dlg_->IsWorkerRunning());
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"Operation not allowed."});
    EXPECT_EQ(boxes.LastCaption(), u"Fatal Error");
    EXPECT_NE(Log().find(u"Fatal Error.\r\nPlease check internet connect.\r\n"), std::u16string::npos);
    dlg_.reset();
  }
  // Two attempts but one record, because the first round had no callback to call.
  EXPECT_EQ(host_.checks.size(), 1u);
  for (const auto& r : Records(adb)) EXPECT_EQ(Args(r), (std::vector<std::string>{"devices", "-l"}));
}

TEST_F(TargetSelectDlgTest, SourcesWithQuotesOrSourceCodeNeverRun) {
  const fs::path adb = Adb(std::string(kTwoDevices) + "when -s * push * *\nstdout pushed\n");
  const std::string java = WriteFile("Main.java", "class Main {}");
  // A quote is legal in a file name on this platform, so the file can really exist and the refusal
  // has to come from the path check.
  const std::string quoted = WriteFile("a\"b.mp4", "12345");
  const std::string zip = (dir_ / "lib.jar").string();
  ASSERT_EQ(Shell("python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1],'w'); "
                  "z.writestr('x/Y.cpp','int y;'); z.close()\" '" + zip + "'"),
            "");
  // An empty box text stands for the long warning, which is then checked by a part of it instead
  // of in full.
  struct Row {
    std::string file;
    std::u16string box, caption;
  } rows[] = {
      {java, u"", u"Forbidden"},
      {zip, u"", u"Forbidden"},
      {quoted, u"Invalid path.\nBad : " + Win(quoted), u"Error"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.file);
    Make();
    WithHost(1);
    dlg_->SetSourceFilePath(Win(r.file).c_str());
    dlg_->SetCmdsFmt(u"push", nullptr, nullptr);
    dlg_->SetCurTargetUrl(u"/sdcard/", 0);
    Show();
    MessageBoxes boxes;
    dlg_->StartOperationCmd(1);
    EXPECT_FALSE(dlg_->IsWorkerRunning());
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.LastCaption(), r.caption);
    if (!r.box.empty()) EXPECT_EQ(boxes.Last(), r.box);
    else EXPECT_NE(boxes.Last().find(u"***** WARNING. FORBIDDEN *****"), std::u16string::npos);
    dlg_.reset();
  }
  // The source is checked before the host is asked, so a refused file never reaches the callback.
  EXPECT_TRUE(host_.checks.empty());
  for (const auto& r : Records(adb)) EXPECT_EQ(Args(r), (std::vector<std::string>{"devices", "-l"}));
}

TEST_F(TargetSelectDlgTest, AutoCloseEndsTheDialogAfterARunWithoutTheByteCount) {
  const std::string file = WriteFile("movie.mp4", "12345");
  // The file is 5 bytes long. Output that names 3 bytes lets auto-close end the dialog, and output
  // that names the file's own 5 bytes keeps it open.
  struct Row {
    const char* bytes;
    bool closed;
  } rows[] = {{"(3 bytes in 0.001s)", true}, {"(5 bytes in 0.001s)", false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.bytes);
    Adb(std::string(kTwoDevices) + "when -s * push * *\nstdout 1 file pushed. " + r.bytes + "\n");
    Make();
    WithHost(1);
    dlg_->SetSourceFilePath(Win(file).c_str());
    dlg_->SetCmdsFmt(u"push", nullptr, nullptr);
    dlg_->SetCurTargetUrl(u"/sdcard/", 0);
    dlg_->SetAutoRun(1, 1);
    Show();
    // The worker is also idle before the automatic start, so waiting for it alone would end at
    // once. The recorded host check proves that the run has begun.
    Spin(3000, [&] { return !host_.checks.empty() && !dlg_->IsWorkerRunning(); });
    // For the row that stays open there is no event to wait for, so a short fixed time has to show
    // that nothing closes.
    Spin(r.closed ? 3000 : 300, [&] { return !dlg_->IsWindowVisible(); });
    EXPECT_EQ(!dlg_->IsWindowVisible(), r.closed) << U(Log());
    EXPECT_TRUE(host_.notis.empty());  // no "CANCELLED" for a finished run
    // The host outlives the dialog. With old checks left in it, the wait in the next row would end
    // before its run had started.
    host_.checks.clear();
    dlg_.reset();
  }
}

TEST_F(TargetSelectDlgTest, FolderSourcesStartTheWorkerInFolderMode) {
  const fs::path adb = Adb(std::string(kTwoDevices) + "when -s * push * *\nstdout pushed\n");
  WriteFile("pics/a.png", "png");
  WriteFile("pics/sub/b.jpg", "jpg");
  struct Row {
    int mode;
    const char16_t* text;
  } rows[] = {
      {TSD_MODE_DEVICE, u"Please wait...\r\nDownloading/Installing %s (DIRECTORY SELECTED)\r\n> Violation check will "
                        u"be started in DIR mode...\r\n"},
      {TSD_MODE_IMAGE, u"Please wait...\r\nConverting %s (DIRECTORY SELECTED)\r\n> Violation check will be started in "
                       u"DIR mode...\r\n"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.mode);
    Make(r.mode);
    WithHost(1);
    dlg_->SetAdbPath(Win(adb.string()).c_str(), nullptr);
    dlg_->SetSourceFilePath(Win((dir_ / "pics").string()).c_str());
    dlg_->SetCmdsFmt(u"push", nullptr, nullptr);
    dlg_->SetCurTargetUrl(r.mode == TSD_MODE_DEVICE ? u"/sdcard/Pictures" : u"[to BMP] @ %s.bmp", 0);
    Show();
    const std::u16string source = Win((dir_ / "pics").string()) + u"\\*.*";
    EXPECT_EQ(std::u16string(dlg_->m_szSrcPath), source);  // a folder is kept as folder + "\*.*"
    dlg_->StartOperationCmd(1);
    // Read right after the start: a folder sets m_bFolder, clears m_bSingleFile and gives a size
    // of 1 in place of a byte count, so it does not count as an empty file.
    EXPECT_EQ(dlg_->m_bFolder, 1);
    EXPECT_EQ(dlg_->m_bSingleFile, 0);
    EXPECT_EQ(dlg_->m_nSize, 1u);
    WaitForWorker();
    std::u16string text = r.text;
    // The expected texts hold "%s" as a plain mark, and its two characters are replaced here by
    // the folder pattern that the dialog logs.
    text.replace(text.find(u"%s"), 2, source);
    EXPECT_NE(Log().find(text), std::u16string::npos) << U(Log());
    dlg_.reset();
  }
}

TEST_F(TargetSelectDlgTest, ApkWithTheInstallFlagIsInstalled) {
  const fs::path adb = Adb(std::string(kTwoDevices) + "when -s * install -r -t -d *\nstdout Success\n" +
                           "when -s * uninstall *\nstdout Success\n");
  const std::string apk = WriteFile("Game.APK", "apk bytes");
  Make();
  WithHost(1);
  // The flag makes the difference: a file ending in .APK, in any case, is then installed and not
  // copied.
  dlg_->SetTargetDeviceType(TSD_MODE_DEVICE, 1);
  dlg_->SetSourceFilePath(Win(apk).c_str());
  dlg_->SetCmdsFmt(u"install", nullptr, nullptr);
  dlg_->SetCurTargetUrl(u"/sdcard/", 0);
  Show();
  dlg_->StartOperationCmd(1);
  EXPECT_EQ(std::u16string(dlg_->m_szApkPath), Win(apk));
  WaitForWorker();
  std::vector<std::string> install;
  for (const auto& r : Records(adb))
    if (r.size() > 3 && r[3] == "install") install = Args(r);
  // The target folder set above does not appear, because an install takes only the device, the
  // options and the package.
  EXPECT_EQ(install, (std::vector<std::string>{"-s", "R58M12345", "install", "-r", "-t", "-d", apk}));
  EXPECT_NE(Log().find(u"*Installing R58M12345/Game.APK (0.0 MB)...\r\n"), std::u16string::npos) << U(Log());
}

TEST_F(TargetSelectDlgTest, MediaPresetsSplitIntoConverterArguments) {
  const fs::path ffmpeg = Tool("ffmpeg", "when **\nstdout done\n");
  const std::string movie = WriteFile("v/a.mov", "movie");
  // The bracketed name is dropped, the text up to '@' is split at spaces into options, and "%s"
  // after it becomes the source. "[720p] -vf scale=-1:720 ... @ %s.n.mp4" for a.mov thus writes
  // a.mov.n.mp4. Without an output pattern the ending is ".n.mp4".
  struct Row {
    std::u16string preset;
    std::vector<std::string> options;
    std::string output;  // after the source path
  } rows[] = {
      {u"[720p] -vf scale=-1:720 -vcodec libx264 -f mp4 @ %s.n.mp4",
       {"-vf", "scale=-1:720", "-vcodec", "libx264", "-f", "mp4"}, ".n.mp4"},
      {u"[MP3] -vn -ss 00:01:30 -t 60 -acodec copy -f mp3 -i @ %s.n.mp3",
       {"-vn", "-ss", "00:01:30", "-t", "60", "-acodec", "copy", "-f", "mp3", "-i"}, ".n.mp3"},
      {u"-an @   ", {"-an"}, ".n.mp4"},           // no ']': all before '@'; empty output name
      {u"[Mute] -an -f mp4", {"-an", "-f", "mp4"}, ".n.mp4"},  // no '@'
      {u"[x] -vf a;b|c @ %s.out", {"-vf", "a;b|c"}, ".out"},   // no shell: the text is one argument
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(U(r.preset));
    // The tool stays in the folder across rows, so its record is removed to make the count of one
    // run hold for each of them.
    fs::remove(ffmpeg.string() + ".record");
    Make(TSD_MODE_MEDIA);
    dlg_->SetAdbPath(Win(ffmpeg.string()).c_str(), nullptr);
    dlg_->SetSourceFilePath(Win(movie).c_str());
    dlg_->SetCmdsFmt(u"convert", nullptr, nullptr);
    dlg_->SetCurTargetUrl(r.preset.c_str(), 0);
    Show();
    // No host callback is set, and the converter still runs. Unlike a push to a device, this
    // conversion does not need the host's consent.
    dlg_->StartOperationCmd(1);
    WaitForWorker();
    // The input and the overwrite and thread options always come first, then those of the preset,
    // and the output file last.
    std::vector<std::string> expected{"-i", movie, "-y", "-threads", "2"};
    expected.insert(expected.end(), r.options.begin(), r.options.end());
    expected.push_back(movie + r.output);
    const auto records = Records(ffmpeg);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Args(records[0]), expected);
    EXPECT_EQ(std::u16string(dlg_->m_szOutputPath), Win(movie) + W(r.output));
    dlg_.reset();
  }
}

// A preset longer than the target's room is cut to 199 characters; the options are what is left of it.
TEST_F(TargetSelectDlgTest, LongPresetsAreCutToTheTargetsRoom) {
  const fs::path ffmpeg = Tool("ffmpeg", "when **\nstdout done\n");
  const std::string movie = WriteFile("a.mov", "movie");
  Make(TSD_MODE_MEDIA);
  dlg_->SetAdbPath(Win(ffmpeg.string()).c_str(), nullptr);
  dlg_->SetSourceFilePath(Win(movie).c_str());
  dlg_->SetCmdsFmt(u"convert", nullptr, nullptr);
  // 397 characters. With "[big] " in front taking 6 of the 199, 193 of them remain, and the " -an"
  // behind is cut off entirely.
  const std::u16string option = u"-x" + std::u16string(395, u'y');
  dlg_->SetCurTargetUrl((u"[big] " + option + u" -an").c_str(), 0);  // no '@'
  Show();
  dlg_->StartOperationCmd(1);
  WaitForWorker();
  const auto records = Records(ffmpeg);
  ASSERT_EQ(records.size(), 1u);
  const std::vector<std::string> args = Args(records[0]);
  // Five fixed arguments, the one shortened option and the output file.
  ASSERT_EQ(args.size(), 7u);
  EXPECT_EQ(args[5], U(option.substr(0, 199 - 6)));
  EXPECT_EQ(args[6], movie + ".n.mp4");
}

TEST_F(TargetSelectDlgTest, ImagePresetsChooseFormatAndJpegQuality) {
  const fs::path tool = Tool("imgtool", "when **\n");
  // The bracket chooses the format, and PNG is used when there is none or it is unknown. The
  // percentage is held between 10 and 100, so 5 becomes 10 and 150 becomes 100, and a target
  // without one gives 100.
  struct Row {
    const char16_t* target;
    int format, quality;
  } rows[] = {
      {u"[to JPG] 80% @ %s.jpg", CXIMAGE_FORMAT_JPG, 80},  {u"[to JPG] 5% @ %s.jpg", CXIMAGE_FORMAT_JPG, 10},
      {u"[to JPG] 150% @ %s.jpg", CXIMAGE_FORMAT_JPG, 100}, {u"[to JPG] @ %s.jpg", CXIMAGE_FORMAT_JPG, 100},
      {u"[to BMP] @ %s.bmp", CXIMAGE_FORMAT_BMP, 100},     {u"[to GIF]", CXIMAGE_FORMAT_GIF, 100},
      {u"[to PNG] @ %s.png", CXIMAGE_FORMAT_PNG, 100},     {u"no bracket", CXIMAGE_FORMAT_PNG, 100},
      {u"[other] x", CXIMAGE_FORMAT_PNG, 100},
  };
  QImage img(8, 8, QImage::Format_RGB32);
  img.fill(QColor(10, 200, 30));
  const std::string pic = (dir_ / "pic.png").string();
  ASSERT_TRUE(img.save(QString::fromStdString(pic)));
  for (const Row& r : rows) {
    SCOPED_TRACE(U(r.target));
    Make(TSD_MODE_IMAGE);
    dlg_->SetAdbPath(Win(tool.string()).c_str(), nullptr);
    dlg_->SetSourceFilePath(Win(pic).c_str());
    dlg_->SetCmdsFmt(u"convert", nullptr, nullptr);
    dlg_->SetCurTargetUrl(r.target, 0);
    Show();
    dlg_->StartOperationCmd(1);
    // Format and quality are settled before StartOperationCmd returns, so they can be read while
    // the worker may still be busy.
    EXPECT_EQ(dlg_->m_nTargetImgFormat, r.format);
    EXPECT_EQ(dlg_->m_nJpegQuality, r.quality);
    WaitForWorker();
    dlg_.reset();
  }
}

TEST_F(TargetSelectDlgTest, OtherModesRunTheToolWithTheDeviceAsInput) {
  // The tool also lists the devices.
  const fs::path tool = Tool("runner", std::string(kTwoDevices) + "when -i **\nstdout ok\n");
  const std::string file = WriteFile("in.dat", "data");
  // Mode 3 is neither device, media nor image mode. It still needs a device, and the path given as
  // the adb path serves both for the listing and for the run.
  Make(3);
  WithHost(1);
  dlg_->SetAdbPath(Win(tool.string()).c_str(), nullptr);
  dlg_->SetSourceFilePath(Win(file).c_str());
  dlg_->SetCmdsFmt(u"run", nullptr, nullptr);
  Show();
  dlg_->SetCurTargetUrl(u"/sdcard/out", 1);
  dlg_->StartOperationCmd(1);
  WaitForWorker();
  std::vector<std::string> run;
  for (const auto& r : Records(tool))
    if (r.size() > 1 && r[1] == "-i") run = Args(r);
  // The command word "run" is not passed on. The tool gets "-i", the serial, the file and the
  // target, which has gained its closing slash.
  EXPECT_EQ(run, (std::vector<std::string>{"-i", "R58M12345", file, "/sdcard/out/"}));
  EXPECT_NE(Log().find(u"\"" + Win(tool.string()) + u"\" -i \"R58M12345\" " + Win(file) + u" \"/sdcard/out/\"\r\n"),
            std::u16string::npos)
      << U(Log());
}

TEST_F(TargetSelectDlgTest, StartWhileRunningAsksToStopAndStops) {
  const fs::path adb = Adb(std::string(kTwoDevices) + "when -s * push * *\nsleep 20000\nstdout late\n");
  const std::string file = WriteFile("movie.mp4", "12345");
  Make();
  WithHost(1);
  dlg_->SetSourceFilePath(Win(file).c_str());
  dlg_->SetCmdsFmt(u"push", nullptr, nullptr);
  dlg_->SetCurTargetUrl(u"/sdcard/", 0);
  Show();
  dlg_->StartOperationCmd(1);
  ASSERT_TRUE(dlg_->IsWorkerRunning());
  // Gives the worker time to launch the tool, so that the stop meets a running process.
  Spin(300);
  {
    MessageBoxes boxes;
    boxes.answer = IDNO;
    dlg_->StartOperationCmd(0);
    EXPECT_EQ(boxes.Texts(), std::vector<std::u16string>{u"Stop Operation?\n"});
    // Answering no leaves the running operation alone.
    EXPECT_TRUE(dlg_->IsWorkerRunning());
  }
  MessageBoxes boxes;
  const auto before = std::chrono::steady_clock::now();
  dlg_->StartOperationCmd(0);
  // The worker has already ended when the call returns, with no event loop in between, and in well
  // under the time the tool would have taken.
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  EXPECT_TRUE(dlg_->m_queuePaths.empty());
  Spin(50);
  EXPECT_NE(Log().find(u">> Operation stopped.\r\n"), std::u16string::npos);
}

TEST_F(TargetSelectDlgTest, ExitAndCloseTellCancelledAndReadTheTarget) {
  for (int viaClose : {0, 1}) {
    SCOPED_TRACE(viaClose);
    // The host is shared by both rounds, so the record of the first must go before the count of 1
    // is checked.
    host_.notis.clear();
    Make(TSD_MODE_IMAGE);
    WithHost(1);
    Show();
    ::SetWindowText(dlg_->m_comboTarget.m_hWnd, u"/sdcard/Typed/");
    if (viaClose)
      dlg_->SendMessage(WM_CLOSE);
    else
      Click(IDC_TSD_EXIT_BUTTON);
    ASSERT_EQ(host_.notis.size(), 1u);
    EXPECT_EQ(host_.notis[0].window, &host_);
    EXPECT_EQ(host_.notis[0].code, 1u);
    EXPECT_EQ(host_.notis[0].first, 0);
    EXPECT_EQ(host_.notis[0].second, 0x800000);
    EXPECT_EQ(host_.notis[0].text, u"CANCELLED");
    EXPECT_TRUE(host_.notis[0].nulls);
    TCHAR target[TSD_TARGET_CHARS] = {};
    // The text was only typed into the combo box, so it has to be taken over while the window
    // closes. 14 is the length of "/sdcard/Typed/" without its NUL.
    EXPECT_EQ(dlg_->GetCurTargetUrl(target), 14);
    EXPECT_EQ(std::u16string(target), u"/sdcard/Typed/");
    dlg_.reset();
  }
}

TEST_F(TargetSelectDlgTest, AutoRunStartsOnceShown) {
  const fs::path adb = Adb(std::string(kTwoDevices) + "when -s * push * *\nstdout pushed\n");
  const std::string file = WriteFile("movie.mp4", "12345");
  Make();
  WithHost(1);
  dlg_->SetSourceFilePath(Win(file).c_str());
  dlg_->SetCmdsFmt(u"push", nullptr, nullptr);
  dlg_->SetCurTargetUrl(u"/sdcard/Movies", 0);
  dlg_->SetAutoRun(1, 0);
  // Has to exist before Show, because the automatic run may start while Show is turning the event
  // loop, and a box appearing then must be caught.
  MessageBoxes boxes;
  Show();
  Spin(2000, [&] { return !host_.checks.empty(); });
  WaitForWorker();
  EXPECT_TRUE(boxes.shown.empty());  // no question
  bool pushed = false;
  for (const auto& r : Records(adb)) pushed = pushed || (r.size() > 3 && r[3] == "push");
  EXPECT_TRUE(pushed);
}

TEST_F(TargetSelectDlgTest, SettersKeepTheirFieldsWithinBounds) {
  Make();
  dlg_->SetAdbPath(u"C:\\adb.exe", u"C:\\aapt.exe");
  // A null first path clears the tool path, while a null second path leaves the aapt path as it
  // was.
  dlg_->SetAdbPath(nullptr, nullptr);
  EXPECT_EQ(std::u16string(dlg_->m_szToolPath), u"");
  EXPECT_EQ(std::u16string(dlg_->m_szAaptPath), u"C:\\aapt.exe");
  dlg_->SetPostCmdsFmt(u"\"%s\" -s %s shell ls \"%s\"");
  // Setting a format also switches the post command on, and a null format switches it off and
  // empties the text.
  EXPECT_EQ(dlg_->m_bRunPostCmd, 1);
  dlg_->SetPostCmdsFmt(nullptr);
  EXPECT_EQ(dlg_->m_bRunPostCmd, 0);
  EXPECT_EQ(std::u16string(dlg_->m_szPostCmdFmt), u"");
  dlg_->SetCurTargetUrl(std::u16string(300, u't').c_str(), 0);
  // 300 characters are cut to 199, and a null buffer asks only for the length.
  EXPECT_EQ(dlg_->GetCurTargetUrl(nullptr), 199);
  dlg_->SetAutoRun(1, 1);
  // Both requests are bits of one field, so starting and closing together give 3.
  EXPECT_EQ(dlg_->m_nAutoRun, 3);
  EXPECT_EQ(std::u16string(dlg_->m_szToolsDir), W((dir_ / "tools").string() + "/"));
  EXPECT_EQ(std::u16string(dlg_->m_szBgFilePath), ExeDir() + u"res\\target_dlg_bg.png");
  // A tools folder without its separator gets '\'.
  const std::u16string tools = u"C:\\sdk";
  std::memcpy(settings_.android_sdk_dir, tools.c_str(), (tools.size() + 1) * sizeof(char16_t));
  dlg_->SetAppRunSettingInfo(&settings_);
  EXPECT_EQ(std::u16string(dlg_->m_szToolsDir), u"C:\\sdk\\");
  // The login fields and the post command are set before the window exists and must appear in its
  // controls once it is created.
  dlg_->SetLoginId(u"kim");
  dlg_->SetLoginPwd(u"pw");
  dlg_->SetPostCmdsFmt(u"post");
  Show();
  EXPECT_EQ(dlg_->m_editLoginId.GetWindowText(), u"kim");
  EXPECT_EQ(dlg_->m_editLoginPwd.GetWindowText(), u"pw");
  EXPECT_TRUE(dlg_->m_chkRunPostCmd.IsWindowEnabled());
  EXPECT_EQ(dlg_->m_chkRunPostCmd.GetCheck(), BST_CHECKED);
  // The check box starts ticked because a post command was set, so a single click turns the run
  // flag off.
  Click(IDC_TSD_POST_CMD_CHECK);
  EXPECT_EQ(dlg_->m_bRunPostCmd, 0);
}

}  // namespace
