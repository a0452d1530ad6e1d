// The release upload dialog under the offscreen platform: the target URLs,
// the archive check before an upload, uploads to a pyftpdlib server on
// 127.0.0.1, a stop during a transfer, and the packing of a list file.
#include "upload_status_dlg.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "event_spin.h"
#include "ftp_server.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/kits/zip.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "run_settings.h"
#include "test_env.h"
#include "test_helpers.h"
#include "text_cipher.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::FtpServer;
using korvath::testing::FtpServerOptions;
using korvath::testing::MakeTempDir;
using korvath::testing::Spin;
using korvath::testing::U;
using korvath::testing::W;
using korvath::testing::Win;
using korvath::testing::WriteFile;
using Boxes = korvath::testing::MessageBoxes;

// One server serves the whole test process. The lambda behind the static runs Start on the first
// call and is skipped afterwards, so later tests reuse the same port, tree and command log. A
// failed start is recorded against the test that made the first call, and the server object is
// still returned.
FtpServer& Ftp() {
  static FtpServer server;
  static const bool started = [] {
    std::string error;
    const bool ok = server.Start(FtpServerOptions{}, &error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
  }();
  (void)started;
  return server;
}

// The separator inside the expected message box texts; the comparisons are exact, so its length
// matters.
const char16_t kLine[] = u"-----------------------------";

// A text as a multi-line edit holds it: CR LF as LF.
std::u16string N(std::u16string t) {
  // Expected literals are written with CR LF and passed through here too, so both sides of a
  // comparison have the same line ends. A lone CR is dropped as well.
  std::erase(t, u'\r');
  return t;
}

// What the host heard, copied while the callback ran.
struct Heard {
  int calls = 0;
  CWnd* wnd = nullptr;
  DWORD value = 0;
  int kind = -1, number = -1, first = -1, second = -1;
  std::u16string text;
  // A plain struct copy, so any pointer in it still refers to the caller's memory. The texts
  // behind such pointers are therefore copied one by one into the strings below.
  upload_result_s record{};
  std::u16string name1, name2, path1, path2, model, version, comment;
  bool null_name2 = false, null_path2 = false;
  // The callback is a plain function without a capture, so it finds its receiver through this
  // static. SetUp points it at the fixture's heard_ and TearDown clears it; Fx dereferences it
  // unchecked, so a callback has to arrive between the two.
  static Heard* current;
  // A null pointer becomes "<null>", which lets a test tell a missing text from an empty one:
  // without a second file name2 is "<null>", while an unset model arrives as "".
  static std::u16string Copy(const TCHAR* t) { return t ? std::u16string(t) : std::u16string(u"<null>"); }
  static int Fx(CWnd* wnd, DWORD value, int kind, int number, LPCTSTR text, void* record, int first, int second) {
    Heard* h = current;
    ++h->calls;
    h->wnd = wnd;
    h->value = value;
    h->kind = kind;
    h->number = number;
    h->first = first;
    h->second = second;
    h->text = text ? text : u"<null>";
    const auto* r = static_cast<const upload_result_s*>(record);
    h->record = *r;
    h->name1 = Copy(r->file_name1);
    h->name2 = Copy(r->file_name2);
    h->path1 = Copy(r->url_path1);
    h->path2 = Copy(r->url_path2);
    h->model = Copy(r->model);
    h->version = Copy(r->version);
    h->comment = Copy(r->comment);
    return 0;
  }
};
Heard* Heard::current = nullptr;

class UploadStatusDlgTest : public ::testing::Test {
 protected:
  // Fills the settings that dlg_ already points to. They are cleared first, because the clear
  // would wipe anything written before it.
  void SetUp() override {
    platform::ui::EnsureApplication();
    GfxClearAppRunSettings(&settings_, 0);
    // 20 bytes are the nine characters of the address and the terminator, at two bytes each.
    std::memcpy(settings_.ftp_ip, u"127.0.0.1", 20);
    settings_.ftp_port = Ftp().port();
    // The same date goes into the cipher call below, so change the two together.
    settings_.mod_date.wYear = 2026;
    settings_.mod_date.wMonth = 12;
    settings_.mod_date.wDay = 20;
    char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    // std::pair turns the array members into pointers, so field points into settings_ and the
    // memcpy below fills the real settings rather than a copy.
    for (auto [plain, field] : {std::pair{Ftp().user(), settings_.ftp_uid}, std::pair{Ftp().password(), settings_.ftp_pwd}}) {
      int length = 0;
      char* text = GfxCipherEncrypt2A(plain.c_str(), key, &length, 2026, 12, 20, 0, 0, 0, 0, 0, 0, FALSE);
      // A fatal failure here ends SetUp, and gtest then skips the test body.
      ASSERT_NE(text, nullptr);
      const std::u16string wide = W(text);
      // The + 1 copies the terminator too. The cipher text itself is a C allocation that this loop
      // has to free.
      std::memcpy(field, wide.c_str(), (wide.size() + 1) * sizeof(char16_t));
      std::free(text);
    }
    // The server outlives each test, so files and commands of an earlier one would otherwise show
    // up in Stored() and Commands().
    Ftp().ClearTree();
    Ftp().ClearCommands();
    Heard::current = &heard_;
    dir_ = MakeTempDir("upload");
  }
  // heard_ goes away with the fixture; the static must not keep pointing at it.
  void TearDown() override { Heard::current = nullptr; }

  // The dialog as a modeless window, shown.
  CUploadStatusDlg& Open() {
    // The callback is registered before the window exists. 77 is an arbitrary tag that has to come
    // back unchanged as Heard::value.
    dlg_.SetWorkEndedCallback(&owner_, &Heard::Fx, 77);
    EXPECT_TRUE(dlg_.Create(IDD_UPLOAD_STATUS_DLG, nullptr));
    dlg_.ShowWindow(SW_SHOW);
    return dlg_;
  }
  // Sends a real mouse click to the Qt widget behind the control, so the button's own handling is
  // tested. The click is delivered before this returns, which is why tests can look at the message
  // boxes directly after it.
  void Click(UINT id) { QTest::mouseClick(platform::ui::WidgetOf(::GetDlgItem(dlg_.m_hWnd, int(id))), Qt::LeftButton); }
  // Runs the window's events until the worker is gone (and its queue applied).
  void WaitIdle(int ms = 20000) {
    // The first Spin ends when the worker is gone or the time is up. The second gives events that
    // the worker queued just before its end time to reach the window; without it the status text
    // or the host callback could still be pending. A failed ASSERT here leaves this helper, not
    // the calling test.
    Spin(ms, [&] { return !dlg_.IsWorkerAlive(); });
    Spin(50);
    ASSERT_FALSE(dlg_.IsWorkerAlive());
  }
  // The status pane's text; its multi-line edit keeps line ends as LF.
  std::u16string Status() { return N(dlg_.m_editStatus.GetWindowText()); }
  std::string Local(const std::string& name, const std::string& bytes) { return WriteFile(dir_ + "/" + name, bytes); }
  std::vector<std::string> Stored() {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(Ftp().root()))
      if (e.is_regular_file()) out.push_back(fs::relative(e.path(), Ftp().root()).string());
    // Directory iteration has no fixed order, so the paths are sorted before they are compared
    // with a literal list.
    std::sort(out.begin(), out.end());
    return out;
  }

  // Declared before dlg_, which keeps a pointer to it. The members below are destroyed in reverse
  // order, so the dialog goes first and its pointers stay valid until then.
  app_run_setting_s settings_{};
  login_info_s login_{};
  CWnd owner_;
  Heard heard_;
  std::string dir_;
  // Constructed before SetUp runs, when the settings are still empty. What SetUp or a test writes
  // to settings_ later reaches the dialog through the pointer.
  CUploadStatusDlg dlg_{nullptr, &login_, &settings_, 0};
};

std::vector<std::u16string> ZipNames(const std::u16string& path) {
  std::vector<std::u16string> names;
  const std::string bytes = korvath::testing::ReadFile(platform::NativePath(path));
  HZIP z = ZipOpenBuffer(bytes.data(), unsigned(bytes.size()), nullptr);
  // An archive that cannot be opened gives an empty list, so the caller's comparison fails instead
  // of the helper crashing.
  if (!z) return names;
  ZIPENTRY e{};
  // Index -1 asks about the archive as a whole and leaves the number of entries in e.index, which
  // bounds the loop below.
  ZipGetItem(z, -1, &e);
  const int n = e.index;
  for (int i = 0; i < n; ++i) {
    ZipGetItem(z, i, &e);
    names.push_back(e.name);
  }
  UnzipClose(z);
  return names;
}

// Each entry holds the single byte "x", since the upload check under test looks at entry names.
// The path is returned so that a call can stand where the path is needed.
std::string MakeZip(const std::string& path, const std::vector<const char*>& names) {
  HZIP z = ZipCreate(W(path).c_str(), nullptr);
  for (const char* n : names) ZipAddBuffer(z, W(n).c_str(), "x", 1, 1);
  EXPECT_EQ(ZipClose(z), ZR_OK);
  return path;
}

// The first half runs with no window, so the setters must work on the fields alone and take null
// arguments. After Open the same calls have to show up in the controls.
TEST_F(UploadStatusDlgTest, DefaultsAndSetters) {
  EXPECT_EQ(std::u16string(dlg_.m_szWndTitle), u"Upload...");
  EXPECT_EQ(std::u16string(dlg_.m_szForbiddenExts), u".c.cpp.h.cs.vb.java.asp.aspx.php.jsp.vcproj.vcxproj.dwg.psd.");
  EXPECT_EQ(std::u16string(dlg_.m_szUploadableExts), u".zip.img.bin.hex.dat.");
  EXPECT_EQ(dlg_.m_nSecondValue, 1);
  EXPECT_EQ(dlg_.m_nIncludeListFile, 1);
  EXPECT_EQ(dlg_.m_nResult, 0);
  EXPECT_EQ(dlg_.GetRunning(), 0);
  EXPECT_EQ(dlg_.m_nJob, UPLOAD_JOB_NONE);

  dlg_.SetModelAndVersion(u"A1", u"2.0", 5, 1);
  dlg_.SetModelAndVersion(nullptr, nullptr, -1, 0);  // leaves both texts and the second value
  EXPECT_EQ(std::u16string(dlg_.m_szModel), u"A1");
  EXPECT_EQ(std::u16string(dlg_.m_szVersion), u"2.0");
  EXPECT_EQ(dlg_.m_nSecondValue, 5);
  EXPECT_EQ(dlg_.m_bBeta, 0);
  // An empty text does replace the old one, unlike null, and 0 is stored as a second value while
  // -1 leaves it as it was.
  dlg_.SetModelAndVersion(u"", u"3.1", 0, 1);
  EXPECT_EQ(std::u16string(dlg_.m_szModel), u"");
  EXPECT_EQ(std::u16string(dlg_.m_szVersion), u"3.1");
  EXPECT_EQ(dlg_.m_nSecondValue, 0);
  // Long texts are cut at their fields, never written past.
  const std::u16string longText(1000, u'm');
  dlg_.SetModelAndVersion(longText.c_str(), longText.c_str(), -1, 0);
  // 1000 characters are cut to 99, which leaves room for the terminator.
  EXPECT_EQ(std::u16string(dlg_.m_szModel).size(), 99u);
  dlg_.SetTargetUrlFmt(longText.c_str());
  EXPECT_EQ(std::u16string(dlg_.m_szUrlFmt).size(), 199u);
  // Null keeps the default list rather than emptying it.
  dlg_.SetForbiddenFileExt(nullptr);
  EXPECT_EQ(std::u16string(dlg_.m_szForbiddenExts), u".c.cpp.h.cs.vb.java.asp.aspx.php.jsp.vcproj.vcxproj.dwg.psd.");
  dlg_.SetSourceFile(nullptr, nullptr);
  dlg_.SetTargetUrl(nullptr, nullptr);
  dlg_.SetCommentMsg(nullptr);
  dlg_.SetStatusMsg(nullptr);
  dlg_.ResetStatus(nullptr);
  dlg_.AddLogText(nullptr, 5, 1, nullptr, 3);
  dlg_.ReformatUrlWithModelAndVersion(u"x", nullptr, 1);

  Open();
  dlg_.SetWindowTitle(u"A1", u"2.0", 1);
  EXPECT_EQ(dlg_.GetWindowText(), u"Upload : A1 - 2.0 (*Beta/QA* Release)");
  dlg_.SetWindowTitle(u"A1", u"2.0", 0);
  EXPECT_EQ(dlg_.GetWindowText(), u"Upload : A1 - 2.0 (Official Release)");
  dlg_.SetWindowTitle(u"Release");
  EXPECT_EQ(dlg_.GetWindowText(), u"Release");

  // The status pane: replace, append, the suffix, lengths.
  dlg_.SetStatusMsg(u"one\r\n");
  // The lengths cut both texts: 3 characters of the first give "two", 3 of the suffix give "!"
  // with CR LF, so "two!" and a line end are appended to "one".
  dlg_.AddLogText(u"two-and-more", 3, 1, u"!\r\nignored", 3);
  EXPECT_EQ(Status(), N(u"one\r\ntwo!\r\n"));
  dlg_.AddLogText(u"three", -1, -1, nullptr, 0);  // no upload running: appends
  EXPECT_EQ(Status(), N(u"one\r\ntwo!\r\nthree"));
  // A third argument of 0 replaces the whole pane, and the length -1 takes the text or suffix up
  // to its terminator.
  dlg_.AddLogText(u"four", -1, 0, u"\r\n", -1);
  EXPECT_EQ(Status(), N(u"four\r\n"));

  dlg_.SetSourceFile(u"C:\\out\\app.hex", u"C:\\out\\img.bin");
  dlg_.SetCommentMsg(u"note");
  EXPECT_EQ(dlg_.m_editFile1.GetWindowText(), u"C:\\out\\app.hex");
  EXPECT_EQ(dlg_.m_editFile2.GetWindowText(), u"C:\\out\\img.bin");
  EXPECT_EQ(dlg_.m_editComment.GetWindowText(), u"note");
  // Moved off 0 first, so that the reset below has something to undo.
  dlg_.m_barFiles.SetPos(2);
  dlg_.ResetStatus(u"ready");
  EXPECT_EQ(dlg_.m_editFile1.GetWindowText(), u"");
  EXPECT_EQ(dlg_.m_editFile2.GetWindowText(), u"");
  EXPECT_EQ(dlg_.m_editComment.GetWindowText(), u"");
  EXPECT_EQ(Status(), u"ready");
  EXPECT_EQ(dlg_.m_barFiles.GetPos(), 0);
  dlg_.DestroyWindow();
}

TEST_F(UploadStatusDlgTest, LayoutFollowsTheClientSize) {
  Open();
  dlg_.SetWindowPos(nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER);
  Spin(20);
  RECT client{};
  // The expected geometry comes from the client area that the window really got, not from the 700
  // by 500 asked for, so a frame would not upset it.
  dlg_.GetClientRect(&client);
  const int w = client.right, h = client.bottom;
  struct Row {
    UINT id;
    int x, y, cx, cy;
  } rows[] = {
      {IDC_UPST_LABEL_FILE1, 0, 0, 50, 24},         {IDC_UPST_EDIT_FILE1, 50, 0, w - 95, 24},
      {IDC_UPST_LABEL_FILE2, 0, 24, 50, 24},        {IDC_UPST_EDIT_FILE2, 50, 24, w - 95, 24},
      {IDC_UPST_BTN_TXT, w - 24, 24, 23, 24},       {IDC_UPST_PROGRESS_FILES, 50, 52, w - 70, 21},
      {IDC_UPST_PROGRESS_CUR, 50, 73, w - 70, 21},  {IDC_UPST_LABEL_MSG, 0, 94, 50, 24},
      {IDC_UPST_EDIT_COMMENT, 50, 94, w - 70, 80},  {IDC_UPST_EDIT_STATUS, 50, 174, w - 70, h - 203},
      {IDOK, w / 2 - 45, h - 29, 70, 24},           {IDCANCEL, w / 2 + 45, h - 29, 70, 24},
  };
  // The columns follow the width and the status pane takes the spare height. With a client area of
  // 700 by 500 the status edit starts at 174 and is 500 - 203 = 297 high, so it ends at 471,
  // exactly where the button row at h - 29 begins.
  for (const Row& r : rows) {
    QWidget* widget = platform::ui::WidgetOf(::GetDlgItem(dlg_.m_hWnd, int(r.id)));
    ASSERT_NE(widget, nullptr) << r.id;
    EXPECT_EQ(widget->geometry(), QRect(r.x, r.y, r.cx, r.cy)) << r.id;
  }
  EXPECT_EQ(dlg_.GetDlgItemText(IDOK), u"Upload");
  EXPECT_EQ(dlg_.GetDlgItemText(IDC_UPST_BTN_TXT), u"Txt");
  EXPECT_EQ(dlg_.GetDlgItemText(IDC_UPST_LABEL_FILE1), u"File 1 :");
  EXPECT_EQ(dlg_.GetDlgItemText(IDC_UPST_LABEL_MSG), u"Msg :");
  dlg_.DestroyWindow();
}

// By default a dialog turns these keys into Cancel and OK. Both checks are needed, as a modeless
// dialog that is ended may just be hidden while its window still exists.
TEST_F(UploadStatusDlgTest, EnterAndEscapeAreSwallowed) {
  Open();
  for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
    QTest::keyClick(platform::ui::WidgetOf(dlg_.m_editComment.m_hWnd), Qt::Key(key));
    Spin(20);
    EXPECT_TRUE(::IsWindow(dlg_.m_hWnd));
    EXPECT_TRUE(::IsWindowVisible(dlg_.m_hWnd)) << key;
  }
  dlg_.DestroyWindow();
}

TEST_F(UploadStatusDlgTest, TargetUrlPlaceholders) {
  struct Row {
    const char16_t* format;
    const char16_t* model;
    const char16_t* version;
    int beta;
    const char16_t* file;
    // File number 1 leaves {n} empty, while 2 gives "_2" and 3 gives "_3"; {b} is "_b" for a beta
    // and empty otherwise.
    int number;
    // {x} is what follows the last dot of the file name: "a.tar.gz" gives "gz", and "C:\d.v1\f"
    // gives nothing, as its dot belongs to a folder. Inserted text is not expanded again, so a
    // model of "{v}" stays as it is, and so do unknown or unclosed placeholders. An empty file
    // gives an empty target; an empty format falls back to a default folder with the file's own
    // name.
    const char16_t* target;
  } rows[] = {
      {u"ftp://h/fw/{model}_{v}{b}{n}.{x}", u"A1", u"2.0", 1, u"C:\\out\\img.bin", 2, u"ftp://h/fw/A1_2.0_b_2.bin"},
      {u"ftp://h/fw/{model}_{v}{b}{n}.{x}", u"A1", u"2.0", 0, u"C:\\out\\app.hex", 1, u"ftp://h/fw/A1_2.0.hex"},
      {u"ftp://h/fw/{model}_{v}{n}.{x}", u"A1", u"2.0", 0, u"C:\\out\\README", 3, u"ftp://h/fw/A1_2.0_3."},
      {u"http://h/{model}/{model}-{v}{b}/{v}.{x}", u"Z", u"9", 1, u"a.tar.gz", 1, u"http://h/Z/Z-9_b/9.gz"},
      {u"http://h/{model}/{b}{b}{x}{x}", u"{v}", u"1", 1, u"C:\\d.v1\\f", 1, u"http://h/{v}/_b_b"},
      {u"http://h/{unknown}/{v", u"M", u"1", 0, u"f.bin", 1, u"http://h/{unknown}/{v"},
      {u"ftp://h/{model}", u"M", u"1", 0, u"", 1, u""},
      {u"", u"M", u"1", 0, u"C:\\out\\app.hex", 1, u"http://127.0.0.1/dist/product/app.hex"},
  };
  for (const Row& r : rows) {
    dlg_.SetTargetUrlFmt(r.format);
    dlg_.SetModelAndVersion(r.model, r.version, -1, r.beta);
    TCHAR out[UPLOAD_STATUS_URL_WIDTH + 4];
    // The filler makes a missing terminator visible, because the text read back would then run on
    // into '#'.
    std::fill(std::begin(out), std::end(out), u'#');
    dlg_.ReformatUrlWithModelAndVersion(r.file, out, r.number);
    EXPECT_EQ(std::u16string(out), r.target) << U(r.format) << " / " << U(r.file);
  }
  // A long result is cut at the target's width.
  dlg_.SetTargetUrlFmt(u"ftp://h/{model}{model}{model}");
  // The uncut text would have 8 + 3 * 99 = 305 characters. That has to exceed
  // UPLOAD_STATUS_URL_WIDTH, or this case no longer cuts anything.
  const std::u16string model(99, u'm');
  dlg_.SetModelAndVersion(model.c_str(), u"1", -1, 0);
  TCHAR out[UPLOAD_STATUS_URL_WIDTH + 4];
  std::fill(std::begin(out), std::end(out), u'#');
  dlg_.ReformatUrlWithModelAndVersion(u"f.bin", out, 1);
  EXPECT_EQ(std::u16string(out).size(), size_t(UPLOAD_STATUS_URL_WIDTH - 1));
  // The four characters behind the target's width must still hold the filler, which shows that
  // nothing was written past the end.
  for (int i = UPLOAD_STATUS_URL_WIDTH; i < UPLOAD_STATUS_URL_WIDTH + 4; ++i) EXPECT_EQ(out[i], u'#');
}

TEST_F(UploadStatusDlgTest, UploadsOneFileIntoTheUrlFolder) {
  Boxes boxes;
  const std::string bytes(3000, 'h');
  const std::u16string file1 = Win(Local("app.hex", bytes));
  // The scheme is http and no port is given, yet the file goes to the FTP server of the settings.
  // The path after the host decides the folder and name on the server; the tree is empty at this
  // point, so the folders have to be created on the way.
  dlg_.SetTargetUrlFmt(u"http://127.0.0.1/fw/{model}{b}/{model}_{v}{b}{n}.{x}");
  dlg_.SetModelAndVersion(u"A1", u"2.0", -1, 0);
  // File and comment are set before the window is created and must still reach the upload and the
  // host.
  dlg_.SetSourceFile(file1.c_str(), nullptr);
  dlg_.SetCommentMsg(u"first release");
  Open();
  Click(IDOK);
  WaitIdle();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), std::u16string(u"Upload to Files?\n") + kLine + u"\nModel : A1\nVersion : 2.0\nRelease : Official\nFile 1 = " +
                              file1 + u"\nFile 2 = \n" + kLine + u"\n\nDo you want to upload files?");
  EXPECT_EQ(Stored(), std::vector<std::string>{"fw/A1/A1_2.0.hex"});
  std::string back;
  ASSERT_TRUE(Ftp().ReadFile("fw/A1/A1_2.0.hex", &back));
  EXPECT_EQ(back, bytes);
  EXPECT_EQ(std::u16string(dlg_.m_szTargetUrl1), u"http://127.0.0.1/fw/A1/A1_2.0.hex");
  EXPECT_EQ(std::u16string(dlg_.m_szTargetUrl2), u"");

  ASSERT_EQ(heard_.calls, 1);
  EXPECT_EQ(heard_.wnd, &owner_);
  EXPECT_EQ(heard_.value, 77u);
  EXPECT_EQ(heard_.kind, 2);
  EXPECT_EQ(heard_.number, 0);
  EXPECT_EQ(heard_.first, 0);
  EXPECT_EQ(heard_.second, 0);
  EXPECT_EQ(heard_.text, u"A1 2.0");
  EXPECT_EQ(heard_.record.result, 0);
  EXPECT_EQ(heard_.record.reserved, 0);
  // The result of a file is the number of bytes sent, 3000 here; the absent second file reports 0.
  EXPECT_EQ(heard_.record.result1, 3000);
  EXPECT_EQ(heard_.record.result2, 0);
  EXPECT_EQ(heard_.record.beta, 0);
  // The -1 given to SetModelAndVersion kept the default of 1.
  EXPECT_EQ(heard_.record.second_value, 1);
  EXPECT_EQ(std::u16string(heard_.record.file1), file1);
  EXPECT_EQ(std::u16string(heard_.record.file2), u"");
  EXPECT_EQ(heard_.name1, u"A1_2.0.hex");
  EXPECT_EQ(heard_.name2, u"<null>");
  EXPECT_EQ(heard_.path1, u"/fw/A1/A1_2.0.hex");
  EXPECT_EQ(heard_.path2, u"<null>");
  EXPECT_EQ(heard_.model, u"A1");
  EXPECT_EQ(heard_.version, u"2.0");
  EXPECT_EQ(heard_.comment, u"first release");

  const std::u16string status = Status();
  // 23 characters are the 21 of the message and the two line ends, each a single LF after N.
  EXPECT_EQ(status.substr(status.size() - 23), N(u"\r\nUploading finished...\r\n"));
  // The log shows the FTP dialogue to the user, so neither part of the account may appear in it in
  // plain text.
  EXPECT_EQ(status.find(W(Ftp().password())), std::u16string::npos);
  EXPECT_EQ(status.find(W(Ftp().user())), std::u16string::npos);
  // The files bar ends at 2 even when one file was given.
  EXPECT_EQ(dlg_.m_barFiles.GetPos(), 2);
  EXPECT_EQ(dlg_.GetRunning(), 0);
  EXPECT_TRUE(::IsWindowEnabled(dlg_.m_btnUpload.m_hWnd));
  dlg_.DestroyWindow();
}

TEST_F(UploadStatusDlgTest, UploadsTwoFilesOfABetaRelease) {
  Boxes boxes;
  const std::u16string file1 = Win(Local("app.hex", std::string(1000, '1')));
  const std::u16string file2 = Win(Local("img.bin", std::string(2000, '2')));
  dlg_.SetTargetUrlFmt(u"ftp://localhost/fw/{model}{b}/{model}_{v}{b}{n}.{x}");
  // With a null model the field keeps its initial empty text, so {model}{b} becomes "_b" and the
  // first file "_2.0_b.hex". The host text then uses "Release App" in place of the model.
  dlg_.SetModelAndVersion(nullptr, u"2.0", 7, 1);
  dlg_.SetSourceFile(file1.c_str(), file2.c_str());
  Open();
  Click(IDOK);
  WaitIdle();
  EXPECT_EQ(Stored(), (std::vector<std::string>{"fw/_b/_2.0_b.hex", "fw/_b/_2.0_b_2.bin"}));
  ASSERT_EQ(heard_.calls, 1);
  EXPECT_EQ(heard_.text, u"Release App 2.0");
  EXPECT_EQ(heard_.record.result1, 1000);
  EXPECT_EQ(heard_.record.result2, 2000);
  EXPECT_EQ(heard_.record.beta, 1);
  EXPECT_EQ(heard_.record.second_value, 7);
  EXPECT_EQ(std::u16string(heard_.record.file2), file2);
  EXPECT_EQ(heard_.name2, u"_2.0_b_2.bin");
  EXPECT_EQ(heard_.path2, u"/fw/_b/_2.0_b_2.bin");
  EXPECT_EQ(heard_.model, u"");
  EXPECT_NE(boxes.Last().find(u"Release : *Beta/QA*\nFile 1 = " + file1 + u"\nFile 2 = " + file2), std::u16string::npos);
  dlg_.DestroyWindow();
}

TEST_F(UploadStatusDlgTest, RefusedUploadsSendNothing) {
  Boxes boxes;
  // Three of these five entries have a forbidden extension, one here and two in the next archive;
  // the message has to give the sum over both.
  const std::string z1 = MakeZip(dir_ + "/one.zip", {"src/a.cpp", "readme.txt"});
  const std::string z2 = MakeZip(dir_ + "/two.zip", {"B.java", "plan.dwg", "ok.bin"});
  dlg_.SetModelAndVersion(u"A1", u"2.0", -1, 1);
  dlg_.SetSourceFile(Win(z1).c_str(), Win(z2).c_str());
  Open();
  // No URL format: no target, nothing uploaded.
  Click(IDOK);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), std::u16string(u"Please select upload files.\n") + kLine +
                              u"\nModel : A1\nVersion : 2.0\nRelease : *Beta/QA*\n" + kLine);
  // One forbidden entry in file 1, two in file 2.
  dlg_.SetTargetUrlFmt(u"ftp://127.0.0.1/fw/{model}{n}.{x}");
  // Null texts keep A1 and 2.0, but the beta flag is written regardless, so the next message says
  // Official.
  dlg_.SetModelAndVersion(nullptr, nullptr, -1, 0);
  Click(IDOK);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.Last(), std::u16string(u"Cannot upload selected file (Forbidden 3 files).\n") + kLine +
                              u"\nModel : A1\nVersion : 2.0\nRelease : Official\n" + kLine);
  // Names are joined with ';' in archive order, file 1 first, and keep their folder inside the
  // archive.
  EXPECT_EQ(std::u16string(dlg_.m_szForbiddenNames), u"src/a.cpp;B.java;plan.dwg");
  EXPECT_FALSE(dlg_.IsWorkerAlive());
  // Clean archives, but the question answered No.
  const std::string ok = MakeZip(dir_ + "/ok.zip", {"fw.bin"});
  dlg_.SetSourceFile(Win(ok).c_str(), nullptr);
  boxes.answer = IDNO;
  Click(IDOK);
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.Last().substr(0, 17), u"Upload to Files?\n");
  // Each check starts with an empty list, so the names of the refused attempt are gone.
  EXPECT_EQ(std::u16string(dlg_.m_szForbiddenNames), u"");
  // Gives a worker that was started by mistake time to appear before the checks below.
  Spin(100);
  EXPECT_FALSE(dlg_.IsWorkerAlive());
  // Not even a login reached the server, so the refusals come before a connection is made.
  EXPECT_TRUE(Ftp().Commands().empty());
  EXPECT_TRUE(Stored().empty());
  EXPECT_EQ(heard_.calls, 0);
  dlg_.DestroyWindow();
}

TEST_F(UploadStatusDlgTest, UploadStopsAtTheNextProgressReport) {
  Boxes boxes;
  const std::string big = dir_ + "/big.img";
  {
    std::ofstream f(big, std::ios::binary);
  }
  fs::resize_file(big, 768ull << 20);  // sparse: read fast, far from done when the stop comes
  dlg_.SetTargetUrlFmt(u"ftp://127.0.0.1/fw/{model}{n}.{x}");
  dlg_.SetModelAndVersion(u"A1", u"2.0", -1, 0);
  const std::u16string second = Win(Local("second.bin", "2"));
  dlg_.SetSourceFile(Win(big).c_str(), second.c_str());
  Open();
  Click(IDOK);
  // Waits for the first progress line, so the stop arrives in the middle of a transfer rather than
  // before it.
  Spin(20000, [&] { return Status().find(u"UP> ") != std::u16string::npos; });
  // Fails if the transfer has already finished; the rest of the test needs a running worker.
  ASSERT_TRUE(dlg_.IsWorkerAlive());
  EXPECT_EQ(dlg_.GetRunning(), 1);
  dlg_.SetThreadEnded();  // the host's call while the job runs never waits for it
  EXPECT_TRUE(dlg_.IsWorkerAlive());
  EXPECT_EQ(dlg_.GetRunning(), 1);
  Click(IDOK);  // Upload while running: stop
  // The job is cleared at once, while the worker itself may go on until its next progress report.
  EXPECT_EQ(dlg_.m_nJob, UPLOAD_JOB_NONE);
  WaitIdle();
  EXPECT_TRUE(::IsWindowVisible(dlg_.m_hWnd));
  EXPECT_TRUE(::IsWindowEnabled(dlg_.m_btnUpload.m_hWnd));
  EXPECT_EQ(dlg_.GetRunning(), 0);
  EXPECT_EQ(heard_.calls, 0);
  // The part already sent does not remain on the server under the target name.
  EXPECT_FALSE(Ftp().Exists("fw/A1.img"));
  EXPECT_FALSE(Ftp().Exists("fw/A1_2.bin"));  // no file is started after a stop
  EXPECT_NE(Status().find(u"Upload failed (A1.img)"), std::u16string::npos);
  // Cancel while idle closes the dialog.
  Click(IDCANCEL);
  Spin(20);
  // Cancel hides the modeless window without destroying it, hence the DestroyWindow that follows.
  EXPECT_FALSE(::IsWindowVisible(dlg_.m_hWnd));
  dlg_.DestroyWindow();
}

TEST_F(UploadStatusDlgTest, FailedUploadsTellTheHostNothing) {
  Boxes boxes;
  const std::u16string file = Win(Local("app.hex", "data"));
  const std::u16string missing = Win(dir_ + "/missing.hex");
  // Each row changes the live settings_ that the dialog reads, so a good copy is kept to start
  // again from.
  const app_run_setting_s good = settings_;
  struct Row {
    const char* what;
    // Makes one change to fresh settings. The password row copies 34 bytes, 16 characters and the
    // terminator.
    std::function<void(app_run_setting_s&)> spoil;
    std::u16string file;
    const char16_t* status;
  } rows[] = {
      {"account that does not decipher", [](app_run_setting_s& s) { std::memcpy(s.ftp_pwd, u"bm90IGEgY2lwaGVy", 34); },
       file, u"The FTP account of the settings cannot be read."},
      {"no server on the port", [](app_run_setting_s& s) { s.ftp_port = 1; }, file, u"Upload failed (A1.hex) : "},
      {"missing local file", [](app_run_setting_s&) {}, missing, u"Upload failed (A1.hex) : "},
  };
  Open();
  dlg_.SetTargetUrlFmt(u"ftp://127.0.0.1/fw/{model}{n}.{x}");
  dlg_.SetModelAndVersion(u"A1", u"2.0", -1, 0);
  for (const Row& r : rows) {
    // Restored before every row, so that each failure has a single cause.
    settings_ = good;
    r.spoil(settings_);
    dlg_.SetSourceFile(r.file.c_str(), nullptr);
    Click(IDOK);
    WaitIdle();
    EXPECT_NE(Status().find(r.status), std::u16string::npos) << r.what << ": " << U(Status());
    EXPECT_EQ(heard_.calls, 0) << r.what;
    EXPECT_EQ(dlg_.GetRunning(), 0);
  }
  // The question comes before the account, the connection or the local file is tried, so each of
  // the three rows shows it.
  EXPECT_EQ(boxes.shown.size(), 3u);  // the three questions
  EXPECT_TRUE(Stored().empty());
  settings_ = good;
  dlg_.DestroyWindow();
}

TEST_F(UploadStatusDlgTest, ProgressCallbackMovesTheBarAndAnswersAStop) {
  Open();
  // Without a dialog the callback does nothing and answers 0, which lets the transfer go on.
  EXPECT_EQ(CUploadStatusDlg::callback_work_progress2(nullptr, 5, 0, 0, 0, 0, 0, 0, u"x", 1, nullptr), 0);
  // The length 4 cuts the text to "UP> ", and the callback adds the line end itself.
  EXPECT_EQ(CUploadStatusDlg::callback_work_progress2(&dlg_, 40, 0, 0, 0, 0, 0, 0, u"UP> part", 4, nullptr), 0);
  EXPECT_EQ(dlg_.m_barCurrent.GetPos(), 40);
  EXPECT_EQ(Status(), N(u"UP> \r\n"));
  // -1 in m_nRunning is the request to stop. The callback hands it back as its return value, and
  // that is how a stop reaches the transfer.
  dlg_.m_nRunning.store(-1);
  EXPECT_EQ(CUploadStatusDlg::callback_work_progress2(&dlg_, 50, 0, 0, 0, 0, 0, 0, nullptr, 0, nullptr), -1);
  dlg_.m_nRunning.store(0);
  dlg_.DestroyWindow();
}

// ---- packing

TEST(UploadListTest, ParsesEntriesAsTheyAreConfirmed) {
  // A name is taken when true follows it, or when the next name or the end of the text comes
  // without a flag. In the first row b.bin is dropped by false and c.bin is taken at the end. In
  // the third, e.bin is taken by the later True, E.BIN is a duplicate because case is ignored, and
  // "f:g" is split at its first colon. Comments, lines without a colon, empty names and a flag
  // before the first name have no effect.
  struct Row {
    const char16_t* text;
    std::vector<std::u16string> names;
  } rows[] = {
      {u"file_name: a.bin\nis_download: true\nfile_name: b.bin\nis_download: false\nfile_name: c.bin\n",
       {u"a.bin", u"c.bin"}},
      {u"  # file_name: x\r\nno colon here\r\n file_name :  d d.bin  \r\nis_download:TRUE\r\nother: 1\r\n",
       {u"d d.bin"}},
      {u"is_download: true\nfile_name: e.bin\nis_download: no\nis_download: True\nfile_name:E.BIN\nfile_name: f:g",
       {u"e.bin", u"f:g"}},
      {u"file_name:\nis_download: true\nfile_name : sub\\h.bin", {u"sub\\h.bin"}},
      {u"", {}},
  };
  for (const Row& r : rows) EXPECT_EQ(CUploadStatusDlg::ParseListText(r.text), r.names) << U(r.text);
  // Refused are absolute paths with either slash, drive letters, empty names and a ".." step
  // anywhere in the path.
  for (const char16_t* bad : {u"..\\x", u"a/../../x", u"/etc/passwd", u"\\x", u"C:\\x", u""})
    EXPECT_FALSE(CUploadStatusDlg::IsSafeListName(bad)) << U(bad);
  // Two dots inside a longer name are allowed; what counts is a path step that is exactly "..".
  for (const char16_t* good : {u"a.bin", u"sub\\b.bin", u"..a", u"a..b/c"})
    EXPECT_TRUE(CUploadStatusDlg::IsSafeListName(good)) << U(good);
}

TEST_F(UploadStatusDlgTest, PacksTheListedFilesIntoAPrivateArchive) {
  Local("a.bin", "AAAA");
  Local("b.bin", "BBBB");
  Local("c.bin", "CCCC");
  // The file really exists one folder up, so its absence from the archive comes from the name
  // check and not from a failed read.
  WriteFile(fs::path(dir_).parent_path().string() + "/secret.txt", "not for upload");
  const std::string list = Local("filelist.txt",
                                 "# release\nfile_name: a.bin\nis_download: true\nfile_name: b.bin\nis_download: false\n"
                                 "file_name: c.bin\nfile_name: ../secret.txt\nfile_name: a.bin\n");
  std::vector<platform::ui::FileDialogRequest> asked;
  // The hook holds this by reference, so assigning a new path changes what the next click on Txt
  // picks.
  std::u16string pick = Win(list);
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
    asked.push_back(r);
    chosen.push_back(pick);
    return true;
  });
  Open();
  Click(IDC_UPST_BTN_TXT);
  WaitIdle();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].open);
  EXPECT_EQ(asked[0].defaultExt, u"txt");
  EXPECT_EQ(asked[0].initialName, u"filelist.txt");
  ASSERT_EQ(asked[0].filters.size(), 2u);
  EXPECT_EQ(asked[0].filters[0].first, u"Text Files (*.txt)");
  const std::u16string first = dlg_.m_szZipPath;
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(dlg_.m_editFile2.GetWindowText(), first);
  // The list file comes first, then the names in list order. b.bin is switched off, the secret
  // lies outside the folder and the second a.bin is a duplicate.
  EXPECT_EQ(ZipNames(first), (std::vector<std::u16string>{u"filelist.txt", u"a.bin", u"c.bin"}));
  const std::string native = platform::NativePath(first);
  // rfind from position 0 tests for a prefix; the rest of the name differs from one archive to the
  // next.
  EXPECT_EQ(fs::path(native).filename().string().rfind("my_temp_upload_file-", 0), 0u) << native;
  struct stat st {};
  ASSERT_EQ(::stat(native.c_str(), &st), 0);
  // Read and write for the owner and nothing for others, since the archive lies on disk until the
  // dialog is gone.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  const std::u16string status = Status();
  EXPECT_EQ(status.rfind(N(u"Start Compress from Text file...\r\n-------------------------------\r\n"), 0), 0u);
  EXPECT_NE(status.find(first + N(u"\r\n--------------------------------\r\n")), std::u16string::npos);
  EXPECT_NE(status.find(u"Skipped (outside the list's folder) : ../secret.txt"), std::u16string::npos);
  EXPECT_EQ(status.substr(status.size() - 9), N(u"Ended...\r\n"));
  // The bar stops at 3, the number of entries in this archive.
  EXPECT_EQ(dlg_.m_barCurrent.GetPos(), 3);

  // Without the list file, from a UTF-16 list: a new archive of its own name.
  dlg_.SetIncludeListFile(0);
  // The literal is split after the byte order mark because a hex escape takes every hex digit that
  // follows, and the f of file_name would become part of it.
  const std::u16string utf16 = u"\xFEFF" u"file_name: c.bin\r\nis_download: true\r\nfile_name: a.bin\r\n";
  pick = Win(Local("list16.txt", std::string(reinterpret_cast<const char*>(utf16.data()), utf16.size() * 2)));
  Click(IDC_UPST_BTN_TXT);
  WaitIdle();
  const std::u16string second = dlg_.m_szZipPath;
  EXPECT_NE(second, first);
  EXPECT_EQ(ZipNames(second), (std::vector<std::u16string>{u"c.bin", u"a.bin"}));

  // A list that cannot be read packs nothing.
  pick = Win(dir_ + "/missing.txt");
  // Emptied so that the message found below must come from this run.
  dlg_.SetStatusMsg(u"");
  Click(IDC_UPST_BTN_TXT);
  WaitIdle();
  EXPECT_NE(Status().find(u"Cannot read "), std::u16string::npos);
  EXPECT_EQ(std::u16string(dlg_.m_szZipPath), second);  // unchanged
  // The hook refers to locals of this test, so it has to be removed before they go out of scope.
  platform::ui::SetFileDialogTestHook(nullptr);
  dlg_.DestroyWindow();
  // Destroying the window is not enough to delete the archives; they belong to the dialog object.
  EXPECT_TRUE(fs::exists(platform::NativePath(first)));
  // The archives the dialog made go with it.
  dlg_.~CUploadStatusDlg();
  // The fixture destroys dlg_ again at its own end, so a live object has to be put back in the
  // same place.
  new (&dlg_) CUploadStatusDlg(nullptr, &login_, &settings_, 0);
  EXPECT_FALSE(fs::exists(platform::NativePath(first)));
  EXPECT_FALSE(fs::exists(platform::NativePath(second)));
}

}  // namespace
