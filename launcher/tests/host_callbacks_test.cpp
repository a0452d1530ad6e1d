// The two callbacks plug-in views reach the launcher through: what each kind
// and code does and reports, seen by the recording test plug-in, the control
// program's stand-in (a second process), message boxes and the settings
// database's words.
#include <gtest/gtest.h>

#include "platform/ui/menu.h"
#include "png9_editor_dlg.h"

#include <sqlite3.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "halvern_process.h"
#include "korvath_app.h"
#include "launcher_process.h"
#include "login_info.h"
#include "main_wnd.h"
#include "main_wnd_env.h"
#include "platform/base/codepage.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "plugin_add_dlg.h"
#include "plugin_loader.h"
#include "report_column_packet.h"
#include "run_settings.h"
#include "search_condition.h"
#include "test_env.h"
#include "vexa_codes.h"
#include "window_shot.h"
#include "ximage_view.h"

namespace {

// One text lookup as the main window asked for it.
struct LookupCall {
  // A null text is stored as an empty string, so for the English text only englishNull tells null
  // from empty. A null key or Korean text can't be told from an empty one here.
  std::u16string key, english, korean;
  bool englishNull = false;
  int refId = 0, language = 0, project = 0;
  BOOL flag = FALSE;
};

// Sits between the main window and the application's own lookup: it notes each request and passes
// it on, so the texts the tests see are real database results. app has to be set before the first
// lookup, which SetUp does before the window exists.
struct LookupRecorder {
  CBXAppRegisterApp* app = nullptr;
  std::vector<LookupCall> calls;
  static TCHAR* Thunk(void* ctx, LPCTSTR key, LPCTSTR english, LPCTSTR korean, int refId, int language,
                      BOOL flag, int project, multilingual_values_s* values) {
    // ctx is the pointer handed to SetTextLookup together with Thunk, so the two must be set as a
    // pair.
    auto* self = static_cast<LookupRecorder*>(ctx);
    LookupCall c;
    c.key = key ? key : u"";
    c.english = english ? english : u"";
    c.englishNull = english == nullptr;
    c.korean = korean ? korean : u"";
    c.refId = refId;
    c.language = language;
    c.flag = flag;
    c.project = project;
    self->calls.push_back(c);
    // The caller's own pointers go on, not the recorded copies, so a null argument reaches the
    // lookup still null.
    return CBXAppRegisterApp::TextLookup(self->app, key, english, korean, refId, language, flag, project, values);
  }
};

// Reads a 32-bit number from a recorded packet. The bytes 1C 00 00 00 give 28: the loop starts at
// the highest byte and shifts 0, 0, 0 and then 0x1C into v.
int ReadInt(const QByteArray& bytes, int at) {
  // A packet too short for the field reads as 0, so callers compare against non-zero values or
  // check the length first.
  if (bytes.size() < at + 4) return 0;
  uint32_t v = 0;
  // Going through uint8_t keeps a byte of 0x80 or more from being sign-extended over the bytes
  // already in v.
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes.at(at + i));  // little-endian
  return static_cast<int>(v);
}

class HostCallbacksTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    platform::ui::EnsureApplication();
    // The control program's stand-in runs for the whole test program.
    record_ = new std::string(korvath::testing::MakeTempDir("halvern-cb") + "/record.txt");
    halvern_ = new halvern::Process(QString::fromStdString(KV_HALVERN_EXE), QString::fromStdString(*record_));
    // The result is only stored here; SetUp checks it, so a failed start shows up as a clear
    // message in each test.
    manager_ = halvern_->Start();
  }
  // The pointers go back to null so that a repeated run of the suite in the same process begins
  // from the same state.
  static void TearDownTestSuite() {
    delete halvern_;
    halvern_ = nullptr;
    delete record_;
    record_ = nullptr;
  }
  // The order matters: the plug-in and the words must be in the stage before the database is
  // opened and the window created, and the lookup and login hooks must be set before Create, which
  // already uses the login one. A failed ASSERT leaves SetUp early, but TearDown still runs.
  void SetUp() override {
    ASSERT_NE(manager_, nullptr) << "the control program's stand-in did not start";
    // DLL_PATH names the recording plug-in, which is copied to that place a few lines down, before
    // the window is created.
    stage_ = launcher_test::MakeStageCopy("callbacks", "DLL_PATH = PlugIn\\FrameTest.so\nWND_SYSTEM_UI_ON = 3\n");
    // Checked first because copy_file would throw on a missing source instead of failing with the
    // path in the message.
    ASSERT_TRUE(std::filesystem::exists(KV_FRAME_TEST_PLUGIN));
    std::filesystem::copy_file(KV_FRAME_TEST_PLUGIN, stage_ + "/PlugIn/FrameTest.so");
    AddWords(stage_ + "/Settings/app-settings.db");

    ASSERT_TRUE(app_.OpenSettingsDb(platform::Utf8ToWide(stage_ + "/Settings/app-settings.db").c_str()));
    // The default is 3 while most lookups below ask for 2, so a text that came through the default
    // shows: W_SAVE gives 保存 for 3 and 저장 for 2.
    app_.SetDefaultLanguage(3);
    lookups_.app = &app_;

    // The window gets the addresses of fixture members. Tests change settings_ and shared_ later
    // and expect the window to see it, and TearDown deletes the window before these members go
    // away.
    wnd_ = launcher_test::NewMainWnd(&settings_, &user_, &search_, &shared_);
    launcher_test::PlaceMainWnd(wnd_, stage_, &shared_);
    wnd_->SetTextLookup(&lookups_, &LookupRecorder::Thunk);
    // Takes the place of the login dialog: it notes the pre-fill text, with a marker for null so
    // that it differs from an empty text, and answers what loginOpens_ says at that moment.
    wnd_->SetLoginDialogOpener([this](LPCTSTR text) {
      logins_.push_back(text ? text : u"<null>");
      return loginOpens_;
    });
    const RECT rc{0, 0, 820, 720};
    ASSERT_TRUE(wnd_->Create(&rc, FALSE));
    logins_.clear();  // the stage's project opens the login dialog at start
    // Set only after Create, so boxes_ holds just what the test body causes. Answering IDOK at
    // once keeps a box from waiting for a user.
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return IDOK;
    });
  }
  void TearDown() override {
    // The hook captures this fixture and is global, so it must go before the fixture does.
    platform::ui::SetMessageBoxTestHook(nullptr);
    if (wnd_) {
      // There may be no handle, when SetUp failed before Create or the test closed the window
      // itself. The object is deleted in either case.
      if (wnd_->GetSafeHwnd()) wnd_->SendMessage(WM_CLOSE);
      delete wnd_;
    }
    // Comes after the window is deleted, because the window was given a pointer to these settings.
    GfxClearAppRunSettings(&settings_, 0);
    // Handles the messages still queued from this test, so that they don't run during the next
    // one.
    platform::ui::PumpMessages();
  }

  // Adds two words to project 2. W_SAVE has no reference id, W_OPEN has 41, which lets a test find
  // it by number under a key that matches nothing.
  static void AddWords(const std::string& path) {
    sqlite3* db = nullptr;
    // An ASSERT in a helper only leaves the helper: the failure is recorded, but SetUp goes on
    // after the call.
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO WORD_CODE (word_idx, project_idx, code, title, title_eng, title_kor, "
                           "  title_chn, ref_id) VALUES "
                           "(9001, 2, 'W_SAVE', 'Save', 'Save', '저장', '保存', 0),"
                           "(9002, 2, 'W_OPEN', 'Open', 'Open', '열기', '打开', 41);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }

  // Sends one notification as a plug-in view would and returns the success number the callback
  // wrote. The starting value -5 comes back if the callback wrote none, so it can't be taken for
  // an answer of 0.
  int Notify(int kind, int code, DWORD value, int* outValue = nullptr, TCHAR* outText = nullptr, double a = 0,
             double b = 0, LPCTSTR text1 = nullptr, LPCTSTR text2 = nullptr, void* data = nullptr, int cbId = 0) {
    int ok = -5;
    CMainWnd::callback_notify_msg(wnd_, kind, code, value, a, b, text1, text2, data, 0, outValue, &ok, outText, 0,
                                  0, nullptr, nullptr, cbId);
    return ok;
  }
  // Sends one service request and returns its success number, with -5 meaning none was written.
  // The callback's own return value is expected to be 0 whatever the outcome, so success shows
  // only in ok. No result packet is passed; tests that need one call the callback directly.
  int Service(int type, int code, DWORD d2 = 0, DWORD d3 = 0, LPCTSTR t1 = nullptr, LPCTSTR t2 = nullptr,
              LPCTSTR t3 = nullptr, TCHAR* outText = nullptr, int* outValue = nullptr) {
    int ok = -5;
    EXPECT_EQ(CMainWnd::callback_main_frame_func(wnd_, type, code, 7, d2, d3, t1, t2, t3, nullptr, outValue, &ok,
                                                 outText, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr),
              0);
    return ok;
  }
  // The command packets the stand-in has recorded so far.
  static size_t Commands28() {
    size_t n = 0;
    for (const halvern::Packet& p : halvern_->Read().packets)
      if (p.kind == 1 && p.length == 92 && ReadInt(p.bytes, 28) == 1 && ReadInt(p.bytes, 32) == 28) ++n;
    return n;
  }
  // The recording plug-in shows the last message it got as its window text, and this collects
  // those texts. A view without a window is left out, so the caller must check the size before it
  // loops over the result.
  std::vector<std::u16string> ModuleTexts() {
    std::vector<std::u16string> out;
    CPluginLoader* loader = wnd_->Loader();
    HINSTANCE h = loader->GetNthDllHandle(0);
    for (int i = 0; i < 2; ++i)  // the two record views; the plain third module takes no manager messages
      if (CWnd* w = loader->GetNthWndPtr(h, i)) out.push_back(w->GetWindowText());
    return out;
  }

  static inline std::string* record_ = nullptr;
  static inline halvern::Process* halvern_ = nullptr;
  static inline HWND manager_ = nullptr;

  CBXAppRegisterApp app_;
  LookupRecorder lookups_;
  std::string stage_;
  CMainWnd* wnd_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
  std::vector<std::u16string> logins_;
  // What the login opener answers; a test sets it to false to play a dialog that did not open.
  bool loginOpens_ = true;
  std::vector<platform::ui::MessageBoxRequest> boxes_;
};

TEST_F(HostCallbacksTest, NotificationsReportTheirTableAndSendCommand28ToTheControlProgram) {
  // ok is the success number expected back, and command28 says whether exactly one command packet
  // must reach the control program.
  struct Row {
    int kind, code;
    DWORD value;
    int ok;
    bool command28;
  };
  // The two results are independent: main frame code 10 sends the command but reports 0, code 2
  // with value 1 reports 1 and sends nothing, and the log notice sends for value 1 but not for 17,
  // though both report 1.
  const Row rows[] = {
      {VEXA_NOTI_TIME_CHECK, 0, 24, 0, false},
      {VEXA_NOTI_MAIN_FRAME, 1, 0, 0, false},
      {VEXA_NOTI_MAIN_FRAME, 2, 1, 1, false},
      {VEXA_NOTI_MAIN_FRAME, 2, 3, 0, false},
      {VEXA_NOTI_MAIN_FRAME, 2, 4, 1, false},
      {VEXA_NOTI_MAIN_FRAME, 2, 5, 1, false},
      {VEXA_NOTI_MAIN_FRAME, 3, 3, 1, false},
      {VEXA_NOTI_MAIN_FRAME, 3, 7, 1, false},
      {VEXA_NOTI_MAIN_FRAME, 3, 4, 0, false},
      {VEXA_NOTI_MAIN_FRAME, 5, 1, 0, false},
      {VEXA_NOTI_MAIN_FRAME, 19, 1, 0, false},
      {VEXA_NOTI_MAIN_FRAME, 10, 0, 0, true},
      {VEXA_NOTI_MAIN_FRAME, 13, 5, 1, false},
      {VEXA_NOTI_MAIN_FRAME, 14, 5, 1, false},
      {VEXA_NOTI_MAIN_FRAME, 20, 45, 1, false},
      {VEXA_NOTI_MAIN_FRAME, 20, 105, 1, false},
      {VEXA_NOTI_MAIN_FRAME, 20, 46, 0, false},
      {VEXA_NOTI_MAIN_FRAME, 0, 3, 1, true},
      {VEXA_NOTI_MAIN_FRAME, 6, 18, 1, false},
      {VEXA_NOTI_MAIN_FRAME, 0x0FFFFFFF, 1, 1, true},
      {VEXA_NOTI_MAIN_FRAME, 21, 22, 1, false},
      {VEXA_NOTI_LOG, 2, 1, 1, true},
      {VEXA_NOTI_LOG, 2, 17, 1, false},
      {VEXA_NOTI_SERVICE, 0, 50, 0, false},
      {9, 0, 1, 0, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << "kind " << r.kind << " code " << r.code << " value " << r.value);
    const size_t before = Commands28();
    // Must still be -7 afterwards: none of these notices may write to the value output.
    int outValue = -7;
    EXPECT_EQ(Notify(r.kind, r.code, r.value, &outValue), r.ok);
    EXPECT_EQ(outValue, -7);
    // The record is read right after the call without waiting, so the packet has to be recorded by
    // the time the callback returns.
    EXPECT_EQ(Commands28(), before + (r.command28 ? 1 : 0));
  }
  // The packet as the control program received it: code 1, values 1 and 28.
  const std::vector<halvern::Packet> packets = halvern_->Read().packets;
  // The last row that sends is the log notice with value 1, so its packet is expected at the end
  // of the record.
  ASSERT_FALSE(packets.empty());
  // Offset 12 holds the code; the two values at 28 and 32 were already checked by the count.
  EXPECT_EQ(ReadInt(packets.back().bytes, 12), 1);
  EXPECT_EQ(packets.back().senderPid, static_cast<uint32_t>(QCoreApplication::applicationPid()));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_TRUE(logins_.empty());
}

TEST_F(HostCallbacksTest, WithoutTheControlProgramNothingIsSentAndTheTableHolds) {
  halvern_->Stop();
  EXPECT_EQ(Notify(VEXA_NOTI_LOG, 2, 1), 1);
  EXPECT_EQ(Notify(VEXA_NOTI_MAIN_FRAME, 10, 0), 0);
  manager_ = halvern_->Start();  // for the tests after this one
  ASSERT_NE(manager_, nullptr);
}

TEST_F(HostCallbacksTest, LogoutServicesReachEveryModuleAndReportSuccess) {
  for (int code : {VEXA_MNGR_CMD_SESSION_LOGOUT, VEXA_MNGR_CMD_SESSION_LOGOUT2, VEXA_MNGR_CMD_USER_LOGOUT}) {
    SCOPED_TRACE(code);
    EXPECT_EQ(Service(VEXA_NOTI_SERVICE, code), 1);
    // The code is part of the text, so a message left over from the previous round can't satisfy
    // this one.
    const std::u16string expected = platform::Utf8ToWide("msg:" + std::to_string(VEXA_MSG_TYPE_MNGR_CMD) + ":" +
                                                         std::to_string(code) + ":0");
    const std::vector<std::u16string> texts = ModuleTexts();
    // Without this the loop below would pass on an empty list.
    ASSERT_EQ(texts.size(), 2u);
    for (const std::u16string& t : texts) EXPECT_EQ(t, expected);
  }
  // Another type, or a code the launcher does not serve: nothing, and no success.
  EXPECT_EQ(Service(3, VEXA_MNGR_CMD_USER_LOGOUT + 0), 0);
  EXPECT_EQ(Service(3, VEXA_SVC_GET_KEYWORD, 0, 2, u"W_SAVE", u"Save", u"저장", nullptr), 0);
  for (int code : {78, 80, 83, 87, VEXA_SVC_RUN_WEB, 108}) EXPECT_EQ(Service(VEXA_NOTI_SERVICE, code), 0) << code;
  EXPECT_TRUE(lookups_.calls.empty());

  // Without the main window as context nothing is served.
  int ok = -5;
  TCHAR out[8] = u"x";
  // The helpers pass wnd_ as the context, so both callbacks are called directly to hand them null.
  // ok is still -5 before this first call, so the 0 after it was written by the callback.
  CMainWnd::callback_main_frame_func(nullptr, VEXA_NOTI_SERVICE, VEXA_SVC_GET_KEYWORD, 0, 0, 2, u"W_SAVE", nullptr,
                                     nullptr, nullptr, nullptr, &ok, out, nullptr, nullptr, 0, nullptr, nullptr,
                                     nullptr, nullptr);
  EXPECT_EQ(ok, 0);
  CMainWnd::callback_notify_msg(nullptr, VEXA_NOTI_SERVICE, 0, VEXA_SVC_USER_LOGOUT, 0, 0, u"x", nullptr, nullptr, 0,
                                nullptr, &ok, nullptr, 0, 0, nullptr, nullptr, 0);
  EXPECT_EQ(ok, 0);
  EXPECT_TRUE(boxes_.empty());

  // Without plug-ins there is nobody to tell.
  wnd_->SendMessage(WM_CLOSE);
  // WM_CLOSE ends the plug-ins but leaves the C++ object, which TearDown deletes, so the context
  // is still usable. The same request reported 1 while the modules were loaded.
  EXPECT_EQ(Service(VEXA_NOTI_SERVICE, VEXA_MNGR_CMD_USER_LOGOUT), 0);
}

TEST_F(HostCallbacksTest, KeywordServiceCopiesTheFoundTextAndReportsWhetherOneWasFound) {
  TCHAR out[64];
  // expectLanguage is the number the lookup must receive, before the application swaps a value
  // below 1 for its default.
  struct Row {
    const char16_t* key;
    DWORD refId, language;
    const char16_t* text;  // null: none found
    int expectLanguage;
  };
  // The asked language also goes out as the project. W_SAVE belongs to project 2, so 2 finds its
  // Korean title and 3 looks in project 3 and finds nothing. With 0 no such project limit stops
  // the word, and the default language 3 picks the Chinese title.
  const Row rows[] = {
      {u"W_SAVE", 0, 2, u"저장", 2},
      {u"W_SAVE", 0, 3, nullptr, 3},                         // the language is the project too: not in 3
      {u"W_SAVE", 0, 0, u"保存", 0},                       // the application's default language (3)
      {u"nothing", 41, 2, u"열기", 2},                      // by reference id
      {u"W_NONE", 0, 2, nullptr, 2},                         // not found: empty, and no success
      {u"W_SAVE", 0, static_cast<DWORD>(-1), u"保存", -1},  // below 1 is the default too
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(platform::WideToUtf8(r.key));
    // Filled with x so that an empty text for a word not found must have been written by the
    // service. The closing zero keeps the comparison inside the buffer even if nothing was
    // written.
    std::fill(std::begin(out), std::end(out), u'x');
    out[63] = 0;
    lookups_.calls.clear();
    // Only the row with reference id 41 uses the second code. Its key matches no word, so 열기 can
    // only have come through the id of W_OPEN.
    const int code = r.refId ? VEXA_SVC_GET_KEYWORD2 : VEXA_SVC_GET_KEYWORD;
    EXPECT_EQ(Service(VEXA_NOTI_SERVICE, code, r.refId, r.language, r.key, u"English", u"한국어", out),
              r.text ? 1 : 0);
    EXPECT_EQ(std::u16string(out), r.text ? r.text : u"");
    ASSERT_EQ(lookups_.calls.size(), 1u);
    const LookupCall& c = lookups_.calls[0];
    EXPECT_EQ(c.key, r.key);
    EXPECT_EQ(c.english, u"English");
    EXPECT_EQ(c.korean, u"한국어");
    EXPECT_EQ(c.refId, static_cast<int>(r.refId));
    // The row's -1 travels as an unsigned DWORD and must arrive as -1 again, not as a large
    // number.
    EXPECT_EQ(c.language, r.expectLanguage);
    EXPECT_EQ(c.project, r.expectLanguage);  // the same number is the project
    EXPECT_EQ(c.flag, FALSE);
  }
  lookups_.calls.clear();
  EXPECT_EQ(Service(VEXA_NOTI_SERVICE, VEXA_SVC_GET_KEYWORD, 0, 2, u"W_SAVE", u"Save", u"저장", nullptr), 0);
  EXPECT_TRUE(lookups_.calls.empty());  // no buffer: nothing looked up
}

TEST_F(HostCallbacksTest, ServiceNotificationsLookUpShowErrorsAndOpenTheLogin) {
  TCHAR out[64] = u"untouched";
  // Keyword: text2 null makes text1 the English text; language from a (2 when 0),
  // record flag 1 for callback id 100, project from b.
  EXPECT_EQ(Notify(VEXA_NOTI_SERVICE, 0, VEXA_SVC_GET_KEYWORD, nullptr, out, 0, 0, u"W_SAVE", nullptr), 0);
  // The notification reports 0 even though the word was found; only the buffer shows the result.
  // Here a is 0, so language 2 gives the Korean title.
  EXPECT_EQ(std::u16string(out), u"저장");
  // The doubles are cut, not rounded: 3.9 becomes language 3 and 2.5 project 2, which gives the
  // Chinese title of W_OPEN.
  EXPECT_EQ(Notify(VEXA_NOTI_SERVICE, 0, VEXA_SVC_GET_KEYWORD2, nullptr, out, 3.9, 2.5, u"W_OPEN", u"Open",
                   nullptr, 100),
            0);
  EXPECT_EQ(std::u16string(out), u"打开");
  ASSERT_EQ(lookups_.calls.size(), 2u);
  // With no second text, text1 serves as key, English and Korean text at once.
  EXPECT_EQ(lookups_.calls[0].english, u"W_SAVE");
  EXPECT_FALSE(lookups_.calls[0].englishNull);
  EXPECT_EQ(lookups_.calls[0].korean, u"W_SAVE");
  EXPECT_EQ(lookups_.calls[0].language, 2);
  EXPECT_EQ(lookups_.calls[0].flag, FALSE);
  EXPECT_EQ(lookups_.calls[1].language, 3);
  EXPECT_EQ(lookups_.calls[1].project, 2);
  EXPECT_EQ(lookups_.calls[1].flag, TRUE);
  // A notification passes no reference id, so even the second keyword code finds W_OPEN by its
  // key.
  EXPECT_EQ(lookups_.calls[1].refId, 0);
  EXPECT_EQ(Notify(VEXA_NOTI_SERVICE, 0, VEXA_SVC_GET_KEYWORD, nullptr, nullptr, 0, 0, u"W_SAVE"), 0);
  EXPECT_EQ(lookups_.calls.size(), 2u);  // no buffer: nothing looked up

  // The logged-in and logout notices show text1 as an error owned by the main window.
  for (DWORD v : {79u, 81u, 82u, 83u, 84u}) EXPECT_EQ(Notify(VEXA_NOTI_SERVICE, 0, v, nullptr, nullptr, 0, 0, u"세션 종료"), 0);
  // One box for each of the five values. Value 80, sent further down, must not add a sixth.
  ASSERT_EQ(boxes_.size(), 5u);
  for (const auto& box : boxes_) {
    EXPECT_EQ(box.owner, wnd_->GetSafeHwnd());
    EXPECT_EQ(box.text, u"세션 종료");
    EXPECT_EQ(box.caption, u"ERROR");
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_TRUE(box.type & MB_SETFOREGROUND);
  }
  EXPECT_EQ(Notify(VEXA_NOTI_SERVICE, 0, 80, nullptr, nullptr, 0, 0, u"x"), 0);
  EXPECT_EQ(boxes_.size(), 5u);

  // Re-login: as a notification the data is the pre-fill, as a service the third text;
  // only the service reports whether the dialog opened.
  std::u16string prefill = u"kim\npass";
  EXPECT_EQ(Notify(VEXA_NOTI_SERVICE, 0, VEXA_SVC_RELOGIN, nullptr, nullptr, 0, 0, nullptr, nullptr,
                   prefill.data()),
            0);
  EXPECT_EQ(Notify(VEXA_NOTI_MAIN_FRAME, 15, VEXA_SVC_RELOGIN, nullptr, nullptr, 0, 0, nullptr, nullptr,
                   prefill.data()),
            1);
  // Value 78 also reports 1 but opens no login: of the three calls with the kim text, only two
  // appear in the expected list.
  EXPECT_EQ(Notify(VEXA_NOTI_MAIN_FRAME, 15, 78, nullptr, nullptr, 0, 0, nullptr, nullptr, prefill.data()), 1);
  EXPECT_EQ(Service(VEXA_NOTI_SERVICE, VEXA_SVC_RELOGIN, 0, 0, u"로그인", nullptr, u"lee\nsecret"), 1);
  // The opener notes its text before it answers, so the refused login is still in the list while
  // the service reports 0.
  loginOpens_ = false;
  EXPECT_EQ(Service(VEXA_NOTI_SERVICE, VEXA_SVC_RELOGIN, 0, 0, u"로그인", nullptr, u"park\nx"), 0);
  const std::vector<std::u16string> expected{u"kim\npass", u"kim\npass", u"lee\nsecret", u"park\nx"};
  EXPECT_EQ(logins_, expected);
}

// Two plain popup windows take the place of the editor and the registration dialog. Code 13 shows
// its window only for value 97 and code 14 only for 98. A wrong value reports 1 as well, so only
// the visibility tells them apart.
TEST_F(HostCallbacksTest, ToolWindowNoticesBringTheirWindowToTheFront) {
  CWnd editor, registration;
  // Made without WS_VISIBLE, so both start hidden.
  ASSERT_TRUE(editor.CreateEx(0, nullptr, u"editor", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  ASSERT_TRUE(registration.CreateEx(0, nullptr, u"plug-ins", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr));
  wnd_->SetDesignEditorWnd(&editor);
  wnd_->SetPluginRegisterWnd(&registration);
  EXPECT_EQ(Notify(VEXA_NOTI_MAIN_FRAME, 13, 98), 1);  // the wrong value for the editor
  EXPECT_EQ(Notify(VEXA_NOTI_MAIN_FRAME, 14, 97), 1);
  EXPECT_FALSE(editor.IsWindowVisible());
  EXPECT_FALSE(registration.IsWindowVisible());
  EXPECT_EQ(Notify(VEXA_NOTI_MAIN_FRAME, 13, 97), 1);
  EXPECT_TRUE(editor.IsWindowVisible());
  EXPECT_FALSE(registration.IsWindowVisible());
  EXPECT_EQ(Notify(VEXA_NOTI_MAIN_FRAME, 14, 98), 1);
  EXPECT_TRUE(registration.IsWindowVisible());
  // The main window holds plain pointers to these locals, so they are taken back before the
  // windows are destroyed.
  wnd_->SetDesignEditorWnd(nullptr);
  wnd_->SetPluginRegisterWnd(nullptr);
  editor.DestroyWindow();
  registration.DestroyWindow();
}

// Service 87: a view's column lists come from the prepared settings
// database's menu entry of its key, child window by the packet's value, in the
// asked language; an unknown key or child window answers nothing.
TEST_F(HostCallbacksTest, ColumnServiceAnswersFromThePreparedSettingsDatabase) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2((stage_ + "/Settings/app-settings.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  // From here the main window finds this handle through the shared structure it was given at
  // creation.
  shared_.m_db = db;
  // set goes into the packet's nValue and picks the child window; the same key can hold several
  // lists, as quordel does with 20 and 34 columns.
  struct Row {
    const char16_t* key;
    int set;
    int language;
    bool found;
    int columns;
    const char16_t* firstCaption;
  } rows[] = {
      {u"orlesk", 1, VEXA_LANG_ENGLISH, true, 8, u"No"},    {u"orlesk", 1, VEXA_LANG_KOREAN, true, 8, u"번호"},
      {u"quordel", 1, VEXA_LANG_ENGLISH, true, 20, u"No"},  {u"quordel", 2, VEXA_LANG_ENGLISH, true, 34, u"No"},
      {u"mfg.manager", 1, VEXA_LANG_ENGLISH, true, 6, u"No"}, {u"quordel", 3, VEXA_LANG_ENGLISH, false, 0, nullptr},
      {u"no.such.key", 1, VEXA_LANG_ENGLISH, false, 0, nullptr},
  };
  for (const Row& r : rows) {
    VexaResultPkt_s pkt{};
    pkt.nValue = r.set;
    int ok = -5;
    // Called directly because Service() has no way to pass a packet.
    CMainWnd::callback_main_frame_func(wnd_, VEXA_NOTI_SERVICE, VEXA_SVC_GET_DATA, 1, 0, r.language, r.key, nullptr,
                                       nullptr, nullptr, nullptr, &ok, nullptr, &pkt, nullptr, 0, nullptr, nullptr,
                                       nullptr, nullptr);
    EXPECT_EQ(ok, r.found ? 1 : 0) << platform::WideToUtf8(r.key) << " " << r.set;
    if (r.found) {
      const TCHAR* captions = pkt.pBuf[VEXA_PKT_BUF_COL_CAPTIONS];
      const TCHAR* widths = pkt.pBuf[VEXA_PKT_BUF_COL_WIDTHS];
      ASSERT_NE(captions, nullptr);
      ASSERT_NE(widths, nullptr);
      const std::u16string c(captions), w(widths);
      EXPECT_EQ(c.substr(0, c.find(u';')), r.firstCaption);
      // The captions are separated by semicolons, so 7 of them make 8 columns. The widths must
      // give the same number, since both lists describe the same columns.
      EXPECT_EQ(std::count(c.begin(), c.end(), u';') + 1, r.columns);
      EXPECT_EQ(std::count(w.begin(), w.end(), u';') + 1, r.columns);
    } else {
      // A failed request must leave the packet as it came, with each buffer null.
      for (TCHAR* b : pkt.pBuf) EXPECT_EQ(b, nullptr);
    }
    // The buffers filled by the launcher belong to the receiver of the packet, so each round frees
    // them.
    VEXA_RESULT_PKT_FREE(&pkt);
  }
  // The money list's choices: the in/out type column carries its options.
  VexaResultPkt_s pkt{};
  pkt.nValue = 2;
  // Fills a packet straight from the database function behind the list, without going through the
  // callback.
  ASSERT_TRUE(GfxFillColumnDefsPacket(db, 1, u"quordel", 2, VEXA_LANG_ENGLISH, &pkt));
  ASSERT_NE(pkt.pBuf[VEXA_PKT_BUF_COL_OPTIONS], nullptr);
  // Each option is a stored value, a colon and its label.
  EXPECT_NE(std::u16string(pkt.pBuf[VEXA_PKT_BUF_COL_OPTIONS]).find(u"2:지출"), std::u16string::npos);
  VEXA_RESULT_PKT_FREE(&pkt);
  // Cleared before the handle is closed, so the window keeps no pointer to a closed database. It
  // also sends the next request down the other path.
  shared_.m_db = nullptr;
  sqlite3_close(db);
  // Without a shared handle the launcher reads its own settings database.
  VexaResultPkt_s own{};
  own.nValue = 1;
  int ok = -5;
  CMainWnd::callback_main_frame_func(wnd_, VEXA_NOTI_SERVICE, VEXA_SVC_GET_DATA, 1, 0, VEXA_LANG_ENGLISH, u"orlesk",
                                     nullptr, nullptr, nullptr, nullptr, &ok, nullptr, &own, nullptr, 0, nullptr,
                                     nullptr, nullptr, nullptr);
  EXPECT_EQ(ok, 1);
  ASSERT_NE(own.pBuf[VEXA_PKT_BUF_COL_CAPTIONS], nullptr);
  // The same first caption as with the shared handle above.
  EXPECT_EQ(std::u16string(own.pBuf[VEXA_PKT_BUF_COL_CAPTIONS]).substr(0, 3), u"No;");
  VEXA_RESULT_PKT_FREE(&own);
}

TEST_F(HostCallbacksTest, TheApplicationsLookupOpensTheSettingsDatabaseAndUsesTheDefaultLanguage) {
  // A separate application object, because the fixture's one has its database open already and
  // could not show the case without a path.
  CBXAppRegisterApp app;
  app.SetDefaultLanguage(2);
  // No settings database path yet: nothing can be opened, no text.
  EXPECT_EQ(app.GetTextByLangId(u"W_SAVE", u"Save", nullptr, 0, 0, FALSE, 0, nullptr), nullptr);
  ASSERT_TRUE(app.OpenSettingsDb(platform::Utf8ToWide(stage_ + "/Settings/app-settings.db").c_str()));
  // Languages below 1 fall back to the default, here 2, so 0 and -3 both give the Korean title,
  // while 1 and 3 pick the English and Chinese ones.
  struct Row {
    int language;
    const char16_t* text;
  } rows[] = {{0, u"저장"}, {-3, u"저장"}, {1, u"Save"}, {3, u"保存"}};
  for (const Row& r : rows) {
    TCHAR* t = app.GetTextByLangId(u"W_SAVE", u"Save", nullptr, 0, r.language, FALSE, 0, nullptr);
    EXPECT_EQ(std::u16string(t ? t : u"<null>"), r.text) << r.language;
    // The text is allocated for the caller, who releases it with free; a null result is fine
    // there.
    free(t);
  }
  // The static form takes the application as its context and gives no text when that is null.
  EXPECT_EQ(CBXAppRegisterApp::TextLookup(nullptr, u"W_SAVE", nullptr, nullptr, 0, 2, FALSE, 0, nullptr), nullptr);
}

}  // namespace

// The design editor: made only when a launcher-mode bit asks for it, shown by
// menu command 929 and by the request 3/13/97, closed only hidden, deleted by the host.
// The editor the launcher makes holds its canvas; the document reloaded in
// it is drawn once the host shows the editor.
TEST_F(HostCallbacksTest, DesignEditorShownByTheHostDrawsItsCanvasPicture) {
  const std::string dir = korvath::testing::MakeTempDir("editor-canvas-host");
  // The left half is green and the right half magenta, 20 pixels each, so a few sampled points
  // show whether the picture is drawn, where, and at what size.
  QImage picture(40, 30, QImage::Format_ARGB32);
  picture.fill(QColor(0, 160, 0));
  for (int y = 0; y < 30; ++y)
    for (int x = 20; x < 40; ++x) picture.setPixelColor(x, y, QColor(200, 0, 200));
  // PNG is lossless, so the colours can be compared exactly later.
  ASSERT_TRUE(picture.save(QString::fromStdString(dir + "/pic.png")));
  // Set before the editor is asked for; without one of the two lowest bits none would be made.
  settings_.launcher_mode_flags = 0x01;
  wnd_->CreateDesignEditor();
  CPng9EditorDlg* dlg = wnd_->GetDesignEditor();
  ASSERT_NE(dlg, nullptr);
  CxImageView* view = dlg->GetImageView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(::GetDlgItem(dlg->GetSafeHwnd(), 540), view->m_hWnd);
  const std::string path = dir + "/pic.png";
  dlg->SetDocPath(std::u16string(path.begin(), path.end()).c_str());
  dlg->Refresh(0);
  EXPECT_EQ(Notify(VEXA_NOTI_MAIN_FRAME, 13, 97), 1);
  ASSERT_TRUE(dlg->IsWindowVisible());
  // Lets the waiting paint events run before the picture is taken from the window.
  QCoreApplication::processEvents();
  const QImage shot = korvath::testing::GrabImage(view->m_hWnd);
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(korvath::testing::ColourAt(shot, 5, 5), RGB(0, 160, 0));
  EXPECT_EQ(korvath::testing::ColourAt(shot, 30, 20), RGB(200, 0, 200));
  // The picture is 40 pixels wide, so x 45 lies beyond it. Magenta there would mean it was
  // stretched or shifted.
  EXPECT_NE(korvath::testing::ColourAt(shot, 45, 5), RGB(200, 0, 200));
  wnd_->DeleteDesignEditor(false);
  EXPECT_EQ(wnd_->GetDesignEditor(), nullptr);
  settings_.launcher_mode_flags = 0;
  std::filesystem::remove_all(dir);
}

TEST_F(HostCallbacksTest, DesignEditorIsCreatedShownAndDeletedThroughTheHost) {
  settings_.launcher_mode_flags = 0x04;  // neither of the two lowest bits
  wnd_->CreateDesignEditor();
  EXPECT_EQ(wnd_->GetDesignEditor(), nullptr);
  // Either bit alone is enough. The first round shows the editor by the plug-in request and the
  // second by the menu, so both ways are covered.
  for (BYTE flags : {BYTE(0x01), BYTE(0x02)}) {
    settings_.launcher_mode_flags = flags;
    wnd_->CreateDesignEditor();
    CPng9EditorDlg* dlg = wnd_->GetDesignEditor();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(::IsWindow(dlg->GetSafeHwnd()));
    EXPECT_FALSE(dlg->IsWindowVisible());
    if (flags == 0x01) {
      EXPECT_EQ(Notify(VEXA_NOTI_MAIN_FRAME, 13, 97), 1);
    } else {
      // The logo menu's command 929, chosen through the menu hook.
      platform::ui::SetPopupMenuTestHook([](const platform::ui::PopupMenuRequest&) -> UINT { return ID_KV_DESIGN_EDITOR; });
      // The logo command opens a popup menu, and the hook answers with the chosen command at once,
      // so no menu waits for a click.
      wnd_->SendMessage(WM_COMMAND, ID_KV_LOGO, 0);
      platform::ui::SetPopupMenuTestHook(nullptr);
    }
    EXPECT_TRUE(dlg->IsWindowVisible());
    dlg->SendMessage(WM_CLOSE, 0, 0);  // hides only
    EXPECT_TRUE(::IsWindow(dlg->GetSafeHwnd()));
    EXPECT_FALSE(dlg->IsWindowVisible());
    EXPECT_EQ(Notify(VEXA_NOTI_MAIN_FRAME, 13, 97), 1);
    EXPECT_TRUE(dlg->IsWindowVisible());
    // Kept because dlg is no longer valid after the deletion, while the handle can still be asked
    // about.
    const HWND h = dlg->GetSafeHwnd();
    // The window has to be gone for either value of the argument.
    wnd_->DeleteDesignEditor(flags == 0x01);
    EXPECT_EQ(wnd_->GetDesignEditor(), nullptr);
    EXPECT_FALSE(::IsWindow(h));
  }
  settings_.launcher_mode_flags = 0;
}

// The plug-in registration dialog: made only with the multi-language-editor
// byte, hidden until the host brings it to the front with a fresh settings
// database handle and its word tab reloaded, deleted on the exit command.
TEST_F(HostCallbacksTest, RegistrationDialogIsCreatedRefreshedAndDeletedByTheHost) {
  const std::string path = stage_ + "/Settings/app-settings.db";
  // Two handles on the same file, so that comparing pointers tells which one the dialog holds.
  sqlite3* first = nullptr;
  sqlite3* second = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &first), SQLITE_OK);
  ASSERT_EQ(sqlite3_open(path.c_str(), &second), SQLITE_OK);
  // The opener captures this by reference, so changing it decides which handle the dialog gets
  // next.
  sqlite3* handed = first;
  int opened = 0;
  wnd_->SetSettingsDbOpener([&]() {
    ++opened;
    return handed;
  });
  settings_.multi_lang_editor_on = 0;
  wnd_->CreatePluginRegisterDlg();
  EXPECT_EQ(wnd_->GetPluginRegisterDlg(), nullptr);
  // With the byte off the database isn't even opened.
  EXPECT_EQ(opened, 0);
  settings_.multi_lang_editor_on = 1;
  wnd_->CreatePluginRegisterDlg();
  CPlugInAddDlg* dlg = wnd_->GetPluginRegisterDlg();
  ASSERT_NE(dlg, nullptr);
  const HWND h = dlg->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(h));
  EXPECT_FALSE(dlg->IsWindowVisible());
  EXPECT_EQ(dlg->GetPluginLoader(), wnd_->Loader());
  EXPECT_EQ(dlg->m_pConfigDb, first);
  EXPECT_EQ(dlg->m_pConfig, &settings_);
  EXPECT_EQ(dlg->m_nTabAppearance, 10);
  // A second request keeps the existing dialog instead of making another.
  wnd_->CreatePluginRegisterDlg();  // once only
  EXPECT_EQ(wnd_->GetPluginRegisterDlg(), dlg);
  // To the front through the notice and the language button.
  handed = second;
  EXPECT_EQ(Notify(VEXA_NOTI_MAIN_FRAME, 14, 98), 1);
  EXPECT_TRUE(dlg->IsWindowVisible());
  // Coming to the front asked the opener again and replaced the handle from creation.
  EXPECT_EQ(dlg->m_pConfigDb, second);
  EXPECT_EQ(dlg->m_wndTab.GetCurSel(), 1);
  // Closing hides and keeps it; the exit command deletes it.
  dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_FALSE(dlg->IsWindowVisible());
  EXPECT_TRUE(::IsWindow(h));
  // Tab and handle are both changed first, so the checks below hold only if the language button
  // reloaded them.
  dlg->m_wndTab.SetCurSel(0);
  handed = first;
  wnd_->SendMessage(WM_COMMAND, ID_KV_LANG, 0);
  EXPECT_TRUE(dlg->IsWindowVisible());
  EXPECT_EQ(dlg->m_pConfigDb, first);
  EXPECT_EQ(dlg->m_wndTab.GetCurSel(), 1);
  // The fixture's hook answers IDOK, but confirming the exit takes IDYES.
  platform::ui::SetMessageBoxTestHook([](const platform::ui::MessageBoxRequest&) { return IDYES; });
  EXPECT_EQ(wnd_->ConfirmAppExit(), 1);
  EXPECT_EQ(wnd_->GetPluginRegisterDlg(), nullptr);
  EXPECT_FALSE(::IsWindow(h));
  settings_.multi_lang_editor_on = 0;
  // Closed only after the dialog is gone, since it was using one of them.
  sqlite3_close(first);
  sqlite3_close(second);
}
