// The per-user secret data, enciphered in the note table of the settings database.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "member_records.h"
#include "platform/base/codepage.h"
#include "settings_crypted_data.h"
#include "settings_test_db.h"

namespace {

// The third member is the day of the week, left at 0; the day itself is the 21. The same value
// must be used for saving and reading, as it takes part in the cipher.
constexpr SYSTEMTIME kDay{2025, 11, 0, 21, 0, 0, 0, 0};
// Fields of a line: 1 (empty), 2 the key, 3..17 values v3..v17.
const char16_t kPlain[] =
    u"head line\n"
    u"\tbank\tv3\tv4\tv5\tv6\tv7\tv8\tv9\tv10\tv11\tv12\tv13\tv14\tv15\tv16\tv17\r\n"
    u"\tshort\ts3\n";

class SecretDataTest : public settings_test::StagedDatabaseTest {
 protected:
  void SetUp() override {
    OpenCopy("secret-data");
    rec_.com_idx = 3;
    rec_.user_idx = 44;
    char* cipher = nullptr;
    // The save both stores the row for company 3, user 44 and hands out the cipher text, so tests
    // can read from either. It returns 0 on success, while the read calls return 1.
    ASSERT_EQ(GfxSaveDataByEncrypted(db(), u"WX_USER_DATA", 3, 44, u"private.login.info", &kDay, nullptr, nullptr,
                                     kPlain, &cipher, nullptr),
              0);
    cipher_ = cipher ? cipher : "";
    std::free(cipher);
  }
  login_info_s rec_{};
  std::string cipher_;
  TCHAR o_[6][kMemberTextCapacity] = {};
  int ByKey(const char* cipher, const SYSTEMTIME* day, LPCTSTR key, int column) {
    // Marks the outputs first, so one that the call leaves alone shows as "x" and cannot pass for
    // empty.
    for (auto& o : o_) o[0] = u'x';
    return GfxGetSecretDataByKey(cipher, day, key, column, o_[0], o_[1], o_[2], o_[3], o_[4], o_[5]);
  }
  std::string Out(int i) { return platform::WideToUtf8(o_[i]); }
};

TEST_F(SecretDataTest, FieldsOfTheKeysLine) {
  // The column picks only the first output; the other five come from the fixed fields 8, 9, 10, 11
  // and 16. Field 1 is the empty text before the leading tab, so column 4 gives v4.
  ASSERT_EQ(ByKey(cipher_.c_str(), &kDay, u"bank", 4), 1);
  EXPECT_EQ(Out(0), "v4");
  EXPECT_EQ(Out(1), "v8");
  EXPECT_EQ(Out(2), "v9");
  EXPECT_EQ(Out(3), "v10");
  EXPECT_EQ(Out(4), "v11");
  EXPECT_EQ(Out(5), "v16");
  ASSERT_EQ(ByKey(cipher_.c_str(), &kDay, u"short", 3), 1);  // a short line: missing fields empty
  EXPECT_EQ(Out(0), "s3");
  EXPECT_EQ(Out(5), "");
  TCHAR one[kMemberTextCapacity];
  // Column 2 is the key itself.
  EXPECT_EQ(GfxGetSecretDataOneByKey(cipher_.c_str(), &kDay, u"bank", 2, one), 1);
  EXPECT_EQ(platform::WideToUtf8(one), "bank");

  ASSERT_EQ(GfxGetSecretDataLocalDb(db(), &rec_, u"bank", 17, o_[0], o_[1], o_[2], o_[3], o_[4], o_[5]), 1);
  EXPECT_EQ(Out(0), "v17");
}

TEST_F(SecretDataTest, MissingKeysTextsAndRowsGiveMinusOneAndEmptyOutputs) {
  const SYSTEMTIME otherDay{2025, 11, 0, 22, 0, 0, 0, 0};
  // "head" does occur in the text but not between tabs, so it is no key.
  const struct {
    const char* name;
    const char* cipher;
    const SYSTEMTIME* day;
    LPCTSTR key;
  } cases[] = {
      {"key not in the text", cipher_.c_str(), &kDay, u"card"},
      {"key without its tabs", cipher_.c_str(), &kDay, u"head"},
      {"other day", cipher_.c_str(), &otherDay, u"bank"},
      {"not base64", "%%%", &kDay, u"bank"},
      {"no text", nullptr, &kDay, u"bank"},
      {"no date", cipher_.c_str(), nullptr, u"bank"},
      {"empty key", cipher_.c_str(), &kDay, u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ByKey(c.cipher, c.day, c.key, 3), -1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Out(i), "");
  }
  login_info_s nobody = rec_;
  // User 0 and a user without a row both end in -1, and null outputs are accepted.
  nobody.user_idx = 0;
  EXPECT_EQ(GfxGetSecretDataLocalDb(db(), &nobody, u"bank", 3, o_[0], nullptr, nullptr, nullptr, nullptr, nullptr),
            -1);
  login_info_s other = rec_;
  other.user_idx = 45;
  EXPECT_EQ(GfxGetSecretDataLocalDb(db(), &other, u"bank", 3, o_[0], nullptr, nullptr, nullptr, nullptr, nullptr),
            -1);
  EXPECT_EQ(GfxGetSecretDataLocalDb(nullptr, &rec_, u"bank", 3, o_[0], nullptr, nullptr, nullptr, nullptr, nullptr),
            -1);
}

}  // namespace
