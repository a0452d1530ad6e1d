/*
 * Exercises the loader of the start-up text file by writing real files into a temporary folder and
 * reading them back. The fixture holds the records and output buffers that are passed to the
 * loader; a test seeds the fields it cares about, calls Write, then Read, then compares. One large
 * text covers the mix of line kinds, a table of short texts covers single rules, and the remaining
 * tests cover encodings, overlong lines, empty or absent files, null arguments and the settings
 * file in the stage folder.
 */
#include "startup_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "run_settings.h"
#include "test_env.h"

namespace {

// A null pointer becomes a visible text, so a failed comparison prints it instead of reading
// through null.
std::u16string Str(const TCHAR* t) { return t ? std::u16string(t) : u"<null>"; }

class StartupFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = korvath::testing::MakeTempDir("startup");
    // The trailing separator is needed: the tests expect a DLL path to be this folder with the
    // file's value appended directly.
    folderW_ = platform::Utf8ToWide(folder_) + u"\\";
    GfxClearAppRunSettings(&s_, 0);
    memset(&login_, 0, sizeof(login_));
  }
  void TearDown() override { GfxClearAppRunSettings(&s_, 0); }

  void Write(const std::string& bytes) { korvath::testing::WriteFile(folder_ + "/Settings/vexa_init_run.txt", bytes); }
  // Gives 1 once the file could be read, even if it held no setting, and 0 when it is absent.
  // Several calls in one test work on the same record, so fields from an earlier load stay until a
  // line overwrites them.
  int Read() { return GfxLoadVexaSettingsFromTextFile(&s_, &login_, folderW_.c_str(), dll_, first_, dll2_); }

  std::string folder_;
  std::u16string folderW_;
  app_run_setting_s s_{};
  login_info_s login_{};
  // The three buffers start as "old" rather than empty, so a test that finds a NUL in the first
  // unit knows that the loader itself emptied them.
  TCHAR dll_[MAX_PATH] = u"old";
  TCHAR dll2_[MAX_PATH] = u"old";
  TCHAR first_[100] = u"old";
};

// Every kind of line in one file: comments, blanks, CRLF, '\' paths, malformed
// lines, unknown keys, repeated keys.
const char kFixture[] =
    "\xEF\xBB\xBF# Start-up settings\r\n"
    "\r\n"
    "   \t  \r\n"
    "dll_path = PlugIn\\Frewmont.dll   # the plug-in\r\n"
    "DLL_PATH2=PlugIn\\Zintaro.dll\r\n"
    "INIT_WND_ID = LOTTO_MAIN\r\n"
    "this line has no equals sign\r\n"
    "= value without a key\r\n"
    "EMPTY_VALUE =   \r\n"
    "NO_SUCH_KEY = 42\r\n"
    "COM_IDX = 3\r\n"
    "AGENCY_IDX = 12abc\r\n"
    "SCREEN_WIDTH = 1024\r\n"
    "SCREEN_HEIGHT = 768\r\n"
    "TRAY_ANIMATION = x\r\n"
    "DOC_NUM_ON = 257\r\n"
    "SVN_PW_CRYPT = 1\r\n"
    "COM_ID = tarvel\r\n"
    "WEB_API_URL = http://127.0.0.1:8080/api/\r\n"
    "APP_TITLE = 코르바스 작업대\r\n"
    "APP_VERSION_NAME = 1.2.3.4\r\n"
    "BALLOON_MSG = first\r\n"
    "BALLOON_MSG = second wins\r\n"
    "PRINTER_NAME = Label Printer\r\n"
    "PRINTER_FONT_KOR = 나눔고딕\r\n"
    "ANT_DIR = C:\\tools\\ant\r\n"
    "SVN_USER_ID = builder\r\n"
    "SVN_PW_CRYPT = 1\r\n"
    "SVN_USER_PASSWORD = plain\r\n"
    "WEB_C_API_KEY = 0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef"
    "0123456789abcdef0123456789abcdef\r\n"
    "LOG_WND_SHOW = OFF\r\n"
    "WND_RESIZE_ON = true\r\n"
    "TIME_SHOW_ON = 1\r\n"
    "APP_ALWAYS_ON_TOP = 1\r\n"
    "GIT_START_ON = On\r\n"
    "GIT_SERVER_WND = show\r\n"
    "SVN_SERVER_WND = no\r\n"
    "THRESHOLD_COLOR = FF8000\r\n"
    "ANDROID_BOOT_BG_COLOR = 255\r\n"
    "APP_WND_SIZE = 820,720\r\n"
    "APP_WND_POS = 10,20\r\n"
    "WND_FULLSCREEN_OFFSET = 1,2,3,4\r\n"
    "WEB_API_TYPE = jsp\r\n"
    "WND_SYSTEM_UI_ON = 0x1F\r\n"
    "USER_IDX = 77\r\n"
    "USER_ID = kim@tarvel\r\n"
    "URL_WITH_HASH = http://x/#frag\r\n"
    "DEMO_LOGIN_ID = demo#not part of it\r\n"
    "LAST_LINE_WITHOUT_END = 1";

TEST_F(StartupFileTest, ReadsEveryKindOfLine) {
  // Set before the load so that the results below come from the lines: jsp has to move the script
  // type from 2 to 4, and OFF has to leave the log switch at 0.
  s_.log_wnd_show = 0;
  s_.server_script_type = 2;
  Write(kFixture);
  ASSERT_EQ(Read(), 1);
  // The key was written in lower case, and the blanks and the comment after the value are gone.
  // The value's backslash is kept as it stands.
  EXPECT_EQ(Str(dll_), folderW_ + u"PlugIn\\Frewmont.dll");
  EXPECT_EQ(Str(dll2_), folderW_ + u"PlugIn\\Zintaro.dll");
  EXPECT_EQ(Str(first_), u"LOTTO_MAIN");
  EXPECT_EQ(s_.site_idx, 3);
  // Number parsing stops at the first character that is no digit, so "12abc" gives 12. A value
  // with no leading digit, like the "x" of TRAY_ANIMATION, gives 0.
  EXPECT_EQ(s_.stock_agency, 12);
  EXPECT_EQ(s_.app_wnd_size.cx, 820);  // APP_WND_SIZE came later than SCREEN_WIDTH
  EXPECT_EQ(s_.app_wnd_size.cy, 720);
  EXPECT_EQ(s_.tray_icon_timer, 0);
  EXPECT_EQ(s_.doc_num_on, 1);  // the low byte of 257
  EXPECT_EQ(Str(s_.sid), u"tarvel");
  EXPECT_EQ(Str(s_.web_api_url), u"http://127.0.0.1:8080/api/");
  EXPECT_EQ(Str(s_.app_title_file), u"코르바스 작업대");
  EXPECT_EQ(Str(s_.app_version), u"1.2.3.4");
  EXPECT_EQ(Str(s_.tooltip_msg), u"second wins");
  EXPECT_EQ(Str(s_.print_option.device_name), u"Label Printer");
  EXPECT_EQ(Str(s_.print_option.font_name_kor), u"나눔고딕");
  EXPECT_EQ(Str(s_.ant_path), u"C:\\tools\\ant");
  EXPECT_EQ(Str(s_.svn_uid), u"builder");
  EXPECT_EQ(Str(s_.svn_pwd), u"plain");
  EXPECT_EQ(s_.svn_pw_crypt, 0);  // the password line came after SVN_PW_CRYPT
  EXPECT_EQ(tcslen(s_.http_c_api_key), 99u);  // cut to its 100-unit buffer
  EXPECT_EQ(s_.log_wnd_show, 0);
  EXPECT_EQ(s_.wnd_resize_on, 1);
  EXPECT_EQ(s_.time_show_on, 1);
  EXPECT_EQ(s_.app_always_on_top, 0);  // "1" is not accepted for this switch
  EXPECT_EQ(s_.git_server_on, 1);
  // The field is a set of bits shared by two keys. "show" adds the Git bit and "no" adds nothing
  // for SVN, so exactly one bit is left.
  EXPECT_EQ(s_.server_wnds, APP_RUN_GIT_SERVER_WND);
  // The text is in red, green, blue order, but the stored colour has red in its low byte: FF 80 00
  // becomes 0x0080FF.
  EXPECT_EQ(static_cast<DWORD>(s_.threshold_color), 0x0080FFu);
  // Without a 0x prefix this key is read as a decimal number and its bytes are not swapped, unlike
  // the hexColour case further down.
  EXPECT_EQ(s_.android_boot_bg_color, 255);
  EXPECT_EQ(s_.app_wnd_pos.x, 10);
  EXPECT_EQ(s_.app_wnd_pos.y, 20);
  EXPECT_EQ(s_.wnd_fullscreen_offset.left, 1);
  EXPECT_EQ(s_.wnd_fullscreen_offset.bottom, 4);
  EXPECT_EQ(s_.server_script_type, 4);
  EXPECT_EQ(s_.wnd_system_ui_on, 31);
  EXPECT_EQ(login_.user_idx, 77u);
  EXPECT_EQ(LOGIN_INFO_GET_W(login_, login_id), u"kim@tarvel");
  // A '#' starts a comment even with no blank in front of it, so a value cannot contain one.
  EXPECT_EQ(Str(s_.default_login_id), u"demo");
}

// One row of the table: the line is the whole content of the file, and the name becomes the suffix
// of the test's name, so it must be unique and made of letters, digits or underscores.
struct LineCase {
  const char* name;
  const char* line;
  // A getter instead of a value lets one test body check fields of different types, each converted
  // to int.
  int (*read)(const app_run_setting_s&);
  int expected;
};

int ScriptType(const app_run_setting_s& s) { return s.server_script_type; }
int SystemUi(const app_run_setting_s& s) { return s.wnd_system_ui_on; }
int LogShow(const app_run_setting_s& s) { return s.log_wnd_show; }
int LoginShow(const app_run_setting_s& s) { return s.show_login_dlg; }
int SvnWnd(const app_run_setting_s& s) { return s.server_wnds; }
int Color(const app_run_setting_s& s) { return s.android_boot_bg_color; }
int Width(const app_run_setting_s& s) { return s.time_show_size.cx; }
int Threshold(const app_run_setting_s& s) { return s.threshold_color; }

class StartupFileLine : public StartupFileTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(StartupFileLine, Applies) {
  // SetUp has already cleared the record. The 2 is a value that none of the jsp, php and asp rows
  // expect, so the CGI row can show that an unknown type leaves the field alone.
  s_.server_script_type = 2;
  s_.show_login_dlg = 0;
  Write(GetParam().line);
  ASSERT_EQ(Read(), 1);
  EXPECT_EQ(GetParam().read(s_), GetParam().expected);
}

// Rows that look alike differ in one rule. APP_LOGIN_DLG_SHOW refuses "1" while LOGIN_WND_SHOW
// takes it, though both set the same field. 0x1FF is cut to its low byte, 255. For the boot
// colour, 0x0000FF is swapped to 0xFF0000, the too short 0xF falls back to white, and "#0000FF" is
// an empty value followed by a comment, hence 0. THRESHOLD_COLOR reads "12" as hex, giving 18. The
// line-end rows put the tested key in the middle or at the end, so a missed break would lose it.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartupFileLine,
    ::testing::Values(LineCase{"jsp", "WEB_API_TYPE=jsp", ScriptType, 4}, LineCase{"php", "web_api_type = PHP", ScriptType, 3},
                      LineCase{"asp", "WEB_API_TYPE = Asp", ScriptType, 1},
                      LineCase{"cgiKeeps", "WEB_API_TYPE = CGI", ScriptType, 2},
                      LineCase{"uiHex", "WND_SYSTEM_UI_ON = 0x1F", SystemUi, 31},
                      LineCase{"uiDecimal", "WND_SYSTEM_UI_ON = 31", SystemUi, 31},
                      LineCase{"uiLowByte", "WND_SYSTEM_UI_ON = 0x1FF", SystemUi, 255},
                      LineCase{"logOn", "LOG_WND_SHOW = on", LogShow, 1},
                      LineCase{"logOffKeeps", "LOG_WND_SHOW = OFF", LogShow, 0},
                      LineCase{"loginDlgOn", "APP_LOGIN_DLG_SHOW = TRUE", LoginShow, 1},
                      LineCase{"loginDlgOneRefused", "APP_LOGIN_DLG_SHOW = 1", LoginShow, 0},
                      LineCase{"loginWndOne", "LOGIN_WND_SHOW = 1", LoginShow, 1},
                      LineCase{"svnWndShow", "SVN_SERVER_WND = SHOW", SvnWnd, APP_RUN_SVN_SERVER_WND},
                      LineCase{"badColour", "ANDROID_BOOT_BG_COLOR = 0xF", Color, 0xFFFFFF},
                      LineCase{"hexColour", "ANDROID_BOOT_BG_COLOR = 0x0000FF", Color, 0xFF0000},
                      LineCase{"hashIsAComment", "ANDROID_BOOT_BG_COLOR = #0000FF", Color, 0},
                      LineCase{"thresholdAlwaysHex", "THRESHOLD_COLOR = 12", Threshold, 0x12},
                      LineCase{"size", "TIME_SHOW_SIZE = 120,30", Width, 120},
                      LineCase{"lfOnly", "A=1\nLOG_WND_SHOW=1\nB=2", LogShow, 1},
                      LineCase{"crOnly", "A=1\rLOG_WND_SHOW=1\rB=2", LogShow, 1},
                      LineCase{"mixedEnds", "A=1\nB=2\r\nLOG_WND_SHOW=1\n", LogShow, 1},
                      LineCase{"hashCutsValue", "LOG_WND_SHOW=1#0", LogShow, 1},
                      LineCase{"commentedOut", "# LOG_WND_SHOW=1", LogShow, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Neither text starts with a byte order mark, so the loader has to tell UTF-8 from the ANSI code
// page by the bytes alone.
TEST_F(StartupFileTest, Utf8WithoutMarkAndCp949) {
  Write("APP_TITLE = 무표시 UTF-8\n");
  ASSERT_EQ(Read(), 1);
  EXPECT_EQ(Str(s_.app_title_file), u"무표시 UTF-8");

  Write(platform::WideToAnsi(u"APP_TITLE = 완성형 한글\r\n"));  // the ANSI code page is CP949 here
  ASSERT_EQ(Read(), 1);
  EXPECT_EQ(Str(s_.app_title_file), u"완성형 한글");
}

TEST_F(StartupFileTest, LongLinesAreCutAndStayBounded) {
  std::string longValue(3000, 'v');
  // Each value is longer than its target, and the expected lengths leave one unit for the NUL: 259
  // of MAX_PATH, 99 of 100. For the DLL path the folder in front counts too. The later keys also
  // show that the rest of a cut line is not taken for a new one.
  Write("LOG_WND_TITLE = " + longValue + "\nDLL_PATH = " + std::string(600, 'p') + "\nINIT_WND_ID = " +
        std::string(300, 'm') + "\n");
  ASSERT_EQ(Read(), 1);
  EXPECT_EQ(tcslen(s_.log_wnd_title), 499u);
  EXPECT_EQ(tcslen(dll_), 259u);
  EXPECT_EQ(tcslen(first_), 99u);
}

TEST_F(StartupFileTest, CommentsOnlyChangesNothing) {
  // A file without settings is a success that leaves the record alone, yet the output buffers are
  // emptied. A file of zero bytes counts as read as well.
  Write("# nothing\n\n   # still nothing\n");
  s_.app_idx = 5;
  ASSERT_EQ(Read(), 1);
  EXPECT_EQ(s_.app_idx, 5);
  EXPECT_EQ(dll_[0], 0);
  EXPECT_EQ(first_[0], 0);
  Write("");
  EXPECT_EQ(Read(), 1);
}

TEST_F(StartupFileTest, MissingFileOrArguments) {
  s_.app_idx = 5;
  // No Write came before, so there is no file. The result is 0 and the record keeps its 5, but the
  // three buffers are emptied all the same.
  EXPECT_EQ(Read(), 0);
  EXPECT_EQ(s_.app_idx, 5);
  EXPECT_EQ(dll_[0], 0);
  EXPECT_EQ(dll2_[0], 0);
  EXPECT_EQ(first_[0], 0);
  EXPECT_EQ(GfxLoadVexaSettingsFromTextFile(nullptr, nullptr, folderW_.c_str(), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(GfxLoadVexaSettingsFromTextFile(&s_, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST_F(StartupFileTest, LoginKeysNeedALoginRecord) {
  // With no login record the USER_IDX line is passed over and reading goes on, so COM_IDX after it
  // still counts. The output buffers may be null too.
  Write("USER_IDX = 5\nCOM_IDX = 2\n");
  EXPECT_EQ(GfxLoadVexaSettingsFromTextFile(&s_, nullptr, folderW_.c_str(), nullptr, nullptr, nullptr), 1);
  EXPECT_EQ(s_.site_idx, 2);
}

TEST_F(StartupFileTest, ShippedFileNamesTheLotteryPlugIn) {
  std::error_code ec;
  std::filesystem::path dir = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path();
  std::string stage;
  // Climbs from the running program's folder towards the root until a folder holds the stage tree.
  // If the link can't be read, the path is empty, the loop is skipped and the assertion below
  // fails the test.
  for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path())
    if (std::filesystem::exists(dir / "stage" / "Settings" / "vexa_init_run.txt")) {
      stage = (dir / "stage").string();
      break;
    }
  ASSERT_FALSE(stage.empty());
  // Here the folder ends in '/', while the fixture uses a backslash; the loader has to accept
  // both.
  std::u16string folder = platform::Utf8ToWide(stage) + u"/";
  EXPECT_EQ(GfxLoadVexaSettingsFromTextFile(&s_, nullptr, folder.c_str(), dll_, first_, nullptr), 1);
  EXPECT_EQ(Str(dll_), folder + u"PlugIn\\Murvane.dll");
}

}  // namespace
