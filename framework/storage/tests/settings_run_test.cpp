/*
 * Checks how a run-settings record is cleared and how its version is stepped. The clear function
 * frees the record's heap texts before it resets the fields, so each test starts from a
 * zero-initialized record and ends with a clear. Its second argument chooses between the defaults
 * and plain zeros. The version tests put a heap text and a counter in the record, step both, and
 * read back the text, the counter and the change flag.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/tchar.h"
#include "run_settings.h"

namespace {

TEST(RunSettingsClear, SetsTheDefaults) {
  // The braces zero every pointer. Without them the clear would free garbage addresses.
  app_run_setting_s s{};
  // Values other than the expected ones go in first, so a clear that left the fields alone would
  // fail.
  s.app_idx = 9;
  s.svn_port = 1;
  GfxClearAppRunSettings(&s, 1);
  EXPECT_EQ(s.app_idx, 0);
  EXPECT_EQ(s.svn_port, 0);
  EXPECT_EQ(s.show_login_dlg, 1);
  EXPECT_EQ(s.dbcon_mode, 2);
  EXPECT_EQ(s.login_mode, 1);
  EXPECT_EQ(s.late_allow_time, 5);
  EXPECT_EQ(s.server_script_type, 2);
  EXPECT_EQ(s.use_branch, 1);
  EXPECT_EQ(s.use_splash, 1);
  EXPECT_EQ(s.splash_text_area.left, 20);
  EXPECT_EQ(s.splash_text_area.top, 230);
  EXPECT_EQ(s.splash_text_area.right, -20);
  EXPECT_EQ(s.splash_text_area.bottom, -20);
  EXPECT_EQ(s.second_screen_area.top, 200);
  EXPECT_EQ(s.second_screen_area.bottom, 220);
  EXPECT_EQ(s.app_wnd_size.cx, 800);
  EXPECT_EQ(s.app_wnd_size.cy, 600);
  EXPECT_EQ(s.transparent_color, 0x0101FF);
  EXPECT_EQ(s.bg_color, 0xBFBFBF);
  // The print defaults are not applied.
  EXPECT_EQ(s.print_option.print_copies, 0);
  EXPECT_EQ(s.uart_option.baud_rate, 0u);
  // With 0 the defaults are dropped as well: use_branch goes from 1 back to 0.
  GfxClearAppRunSettings(&s, 0);
  EXPECT_EQ(s.use_branch, 0);
}

TEST(RunSettingsClear, ReleasesEveryHeapTextAndIsHarmlessTwice) {
  app_run_setting_s s{};
  GfxClearAppRunSettings(&s, 0);
  // A sample of every kind of heap field: texts, 8-bit texts, the start-up
  // file's title, the other subsystems' texts and the print preset's texts.
  s.log_wnd_title = tcsdup(u"log");
  s.login_salt = tcsdup(u"salt");
  s.crypted_data = strdup("cipher");
  s.dbcon_string = strdup("Server=x");
  s.device_restrict = strdup("dev");
  s.app_title_file = tcsdup(u"title");
  s.com_name = tcsdup(u"Tarvel");
  s.contact_msg = tcsdup(u"contact");
  s.extra_texts[0] = tcsdup(u"a");
  s.extra_texts[2] = tcsdup(u"c");
  s.print_option.device_name = tcsdup(u"printer");
  s.print_option.demo_text = tcsdup(u"demo");
  GfxClearAppRunSettings(&s, 0);  // a leak here fails the sanitizer build
  EXPECT_EQ(s.log_wnd_title, nullptr);
  EXPECT_EQ(s.crypted_data, nullptr);
  EXPECT_EQ(s.print_option.device_name, nullptr);
  // The pointers were nulled by the previous call, so this one has nothing left to free. A null
  // record is accepted too.
  GfxClearAppRunSettings(&s, 0);
  GfxClearAppRunSettings(nullptr, 0);
}

struct VersionCase {
  const char16_t* version;
  int step;
  const char16_t* expected;
};

class RunSettingsVersion : public ::testing::TestWithParam<VersionCase> {};

TEST_P(RunSettingsVersion, StepsTheLastPartBelow255) {
  const VersionCase& c = GetParam();
  app_run_setting_s s{};
  GfxClearAppRunSettings(&s, 0);
  s.app_version = tcsdup(c.version);
  s.last_version = 10;
  // The new counter is the return value: from 10, step 1 gives 11 and step -1 gives 9.
  EXPECT_EQ(GfxAppConfigVersionUpDown(&s, c.step), 10 + c.step);
  ASSERT_NE(s.app_version, nullptr);
  EXPECT_EQ(std::u16string(s.app_version), c.expected);
  EXPECT_TRUE(s.change_flags & APP_RUN_CHANGED_VERSION);
  GfxClearAppRunSettings(&s, 0);
}

// A last part of 255 stays and the part before it moves, so 1.2.255 becomes 1.3.255, while 254 may
// still reach 255. A two-part version gains a third part: 1.2 with step 2 gives 1.4.0.
INSTANTIATE_TEST_SUITE_P(Cases, RunSettingsVersion,
                         ::testing::Values(VersionCase{u"1.2.3", 1, u"1.2.4"},
                                           VersionCase{u"1.2.3.4", 1, u"1.2.3.5"},
                                           VersionCase{u"1.2.3.4", -1, u"1.2.3.3"},
                                           VersionCase{u"1.2.255", 1, u"1.3.255"},
                                           VersionCase{u"1.2", 2, u"1.4.0"},
                                           VersionCase{u"2.0.254", 1, u"2.0.255"}));

TEST(RunSettingsVersion, StepZeroOrNoRecordChangesNothing) {
  app_run_setting_s s{};
  GfxClearAppRunSettings(&s, 0);
  s.app_version = tcsdup(u"1.2.3");
  s.last_version = 4;
  // Step 0 returns 0, not the current counter of 4.
  EXPECT_EQ(GfxAppConfigVersionUpDown(&s, 0), 0);
  EXPECT_EQ(std::u16string(s.app_version), u"1.2.3");
  EXPECT_EQ(s.last_version, 4);
  EXPECT_EQ(s.change_flags, 0);
  EXPECT_EQ(GfxAppConfigVersionUpDown(nullptr, 1), 0);
  GfxClearAppRunSettings(&s, 0);
}

}  // namespace
