#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "login_settings.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/sys/registry.h"
#include "test_env.h"
#include "text_cipher.h"

namespace {

constexpr TCHAR kKey[] = u"Software\\Tarvel\\Korvath\\Login";
constexpr DWORD kMarch9 = 2024 * 65536 + 3 * 256 + 9;

int64_t LocalMs(WORD y, WORD m, WORD d, WORD h = 9, WORD mi = 3, WORD s = 1) {
  return platform::SystemTimeToUnixMs(SYSTEMTIME{y, m, 0, d, h, mi, s, 0});
}

// The saved login on its own registry file and a manual clock at 2024-03-09 09:03:01.
class LoginSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetRegistryFileForTesting(korvath::testing::MakeTempDir("login-settings") + "/registry.db");
  }
  void TearDown() override { platform::SetRegistryFileForTesting(""); }

  // Raw access to the key, as another program would see it.
  struct Raw {
    HKEY key = nullptr;
    Raw() { RegCreateKeyEx(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr); }
    ~Raw() { RegCloseKey(key); }
    // The stored text and its stored size ("<missing>" when absent).
    std::string Text(const char* name, DWORD* size = nullptr) {
      char buf[512] = {};
      DWORD type = 0, n = sizeof(buf) - 1;
      if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buf), &n) != ERROR_SUCCESS)
        return "<missing>";
      if (size) *size = n;
      return std::string(buf, n);
    }
    long long Number(const char* name) {
      DWORD v = 0, type = 0, n = sizeof(v);
      if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(&v), &n) != ERROR_SUCCESS) return -999;
      return v;
    }
    void SetNumber(const char* name, DWORD v) {
      RegSetValueExA(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof(v));
    }
    void SetText(const char* name, const std::string& v) {
      RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(v.data()), static_cast<DWORD>(v.size()));
    }
  };

  platform::ManualClock clock_{LocalMs(2024, 3, 9), 0, 0};
  platform::ScopedTestClock scoped_{&clock_};
};

std::string Decipher(const std::string& cipher, DWORD loginTime) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_CREDENTIAL, key);
  int n = 0;
  char* plain = GfxCipherDecrypt2A(cipher.c_str(), key, &n, static_cast<WORD>(loginTime >> 16),
                                   (loginTime >> 8) & 0xFF, loginTime & 0xFF, 0, 0, 0, GFX_LOGIN_SETTINGS_IV0,
                                   GFX_LOGIN_SETTINGS_IV1, GFX_LOGIN_SETTINGS_IV15, FALSE);
  std::string out = plain ? plain : "<null>";
  free(plain);
  return out;
}

struct Read {
  int com = -7, user = -7, server = -7;
  TCHAR id[GFX_LOGIN_ID_CHARS], pwd[GFX_LOGIN_ID_CHARS];
  char session[GFX_LOGIN_SESSION_BYTES], cvc[GFX_LOGIN_CVC_BYTES], cvc2[GFX_LOGIN_CVC_BYTES],
      serverName[GFX_LOGIN_SERVER_BYTES];
  BYTE type = 0xEE, autoLogin = 0xEE;
  int result = -1;
  Read() {
    for (TCHAR& c : id) c = u'#';
    for (TCHAR& c : pwd) c = u'#';
    memset(session, '#', sizeof(session));
    memset(cvc, '#', sizeof(cvc));
    memset(cvc2, '#', sizeof(cvc2));
    memset(serverName, '#', sizeof(serverName));
  }
  static Read From(const TCHAR* path = kKey) {
    Read r;
    r.result = GfxReadLoginSettings(path, &r.com, &r.user, r.id, r.pwd, r.session, r.cvc, r.cvc2, r.serverName,
                                    &r.type, &r.autoLogin, &r.server);
    return r;
  }
  void ExpectDefaults() const {
    EXPECT_EQ(com, 0);
    EXPECT_EQ(user, 0);
    EXPECT_EQ(server, 0);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(autoLogin, 0);
    EXPECT_EQ(std::u16string(id), u"");
    EXPECT_EQ(std::u16string(pwd), u"");
    EXPECT_STREQ(session, "");
    EXPECT_STREQ(cvc, "");
    EXPECT_STREQ(cvc2, "");
    EXPECT_STREQ(serverName, "");
  }
};

const char kToken[] = "0123456789abcdef0123456789abcdef0123456789abcde";  // 47 bytes

int SaveSample() {
  return GfxSaveLoginSettings(kKey, 3, 1207, u"kim.minsu", u"p@ss:워드", kToken, "CVC-1234567890ABCDE", "cvc2-x", 0x105,
                              1, "Seoul-1", 2, 64);
}

TEST_F(LoginSettingsTest, SavedLoginReadsBackTheSameDayAndAfter) {
  ASSERT_EQ(SaveSample(), 1);
  for (int day = 0; day < 2; ++day) {
    SCOPED_TRACE(day);
    Read r = Read::From();
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.com, 3);
    EXPECT_EQ(r.user, 1207);
    EXPECT_EQ(std::u16string(r.id), u"kim.minsu");
    EXPECT_EQ(std::u16string(r.pwd), u"p@ss:워드");
    EXPECT_STREQ(r.session, kToken);
    EXPECT_STREQ(r.cvc, "CVC-1234567890ABCDE");
    EXPECT_STREQ(r.cvc2, "cvc2-x");
    EXPECT_EQ(r.type, 0x05);  // the low byte
    EXPECT_EQ(r.autoLogin, 1);
    EXPECT_STREQ(r.serverName, "Seoul-1");
    EXPECT_EQ(r.server, 2);
    clock_.Advance(86400000ull * 40);  // the key date is the stored one, not today
  }
}

TEST_F(LoginSettingsTest, StoredValuesAreEncipheredUnderTheLoginDate) {
  ASSERT_EQ(SaveSample(), 1);
  Raw raw;
  EXPECT_EQ(raw.Number("Login Time"), kMarch9);
  EXPECT_EQ(raw.Number("Login Crypt Type"), 64);
  EXPECT_EQ(raw.Number("Login User Type"), 0x105);
  EXPECT_EQ(raw.Number("Login Auto Allowed"), 1);
  EXPECT_EQ(raw.Number("Login Selected Server Index"), 2);
  EXPECT_EQ(raw.Number("Login ComIndex"), 3);
  EXPECT_EQ(raw.Number("Login UserIndex"), 1207);
  const struct {
    const char* name;
    std::string plain;
  } secrets[] = {
      {"Login Id", "kim.minsu"},
      {"Login Pwd", platform::WideToAnsi(u"p@ss:워드")},
      {"Login Session Pwd", kToken},
      {"Login Cvc", "CVC-1234567890ABCDE"},  // enciphered like the id
      {"Login Cvc2", "cvc2-x"},
  };
  for (const auto& s : secrets) {
    SCOPED_TRACE(s.name);
    DWORD size = 0;
    const std::string stored = raw.Text(s.name, &size);
    EXPECT_EQ(size, stored.size());  // byte count, no NUL
    EXPECT_EQ(stored.find(s.plain), std::string::npos);
    EXPECT_EQ(Decipher(stored, kMarch9), s.plain);
    EXPECT_NE(Decipher(stored, kMarch9 + 1), s.plain);
  }
  DWORD size = 0;
  EXPECT_EQ(raw.Text("Login Selected Server", &size), "Seoul-1");
  EXPECT_EQ(size, 7u);
  // Cipher texts of the longest allowed texts fit their read sizes.
  EXPECT_EQ(raw.Text("Login Id").size(), 24u);
  EXPECT_EQ(raw.Text("Login Cvc").size(), 44u);
  EXPECT_EQ(raw.Text("Login Session Pwd").size(), 64u);
}

TEST_F(LoginSettingsTest, AnotherLoginTimeNoLongerDeciphers) {
  ASSERT_EQ(SaveSample(), 1);
  Raw().SetNumber("Login Time", kMarch9 + 1);
  Read r = Read::From();
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(std::u16string(r.id), u"");
  EXPECT_EQ(std::u16string(r.pwd), u"");
  EXPECT_STREQ(r.session, "");
  EXPECT_STREQ(r.cvc, "");
  EXPECT_STREQ(r.cvc2, "");
  EXPECT_EQ(r.com, 3);  // the numbers stay readable
  EXPECT_STREQ(r.serverName, "Seoul-1");
}

TEST_F(LoginSettingsTest, EmptyAndMissingTextsAreLengthZeroValues) {
  ASSERT_EQ(GfxSaveLoginSettings(kKey, 1, 2, nullptr, u"", nullptr, "", nullptr, 0, 0, nullptr, 0, 64), 1);
  Raw raw;
  for (const char* name : {"Login Id", "Login Pwd", "Login Session Pwd", "Login Cvc", "Login Cvc2",
                           "Login Selected Server"}) {
    DWORD size = 99;
    EXPECT_EQ(raw.Text(name, &size), "") << name;
    EXPECT_EQ(size, 0u) << name;
  }
  Read r = Read::From();
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(r.user, 2);
  EXPECT_EQ(std::u16string(r.id), u"");
}

TEST_F(LoginSettingsTest, MissingKeyIsCreatedAndReadsDefaults) {
  {
    HKEY probe = nullptr;
    ASSERT_NE(RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &probe), ERROR_SUCCESS);
  }
  Read r = Read::From();
  EXPECT_EQ(r.result, 1);
  r.ExpectDefaults();
  HKEY probe = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &probe), ERROR_SUCCESS);
  RegCloseKey(probe);

  int com = -7, user = -7, server = -7;
  BYTE type = 9, autoLogin = 9;
  char name[GFX_LOGIN_SERVER_BYTES] = "stale";
  EXPECT_EQ(GfxReadAppUserLoginFlags(u"Software\\Tarvel\\Other", &com, &user, &type, &autoLogin, name, &server), 1);
  EXPECT_EQ(com + user + server + type + autoLogin, 0);
  EXPECT_STREQ(name, "");
}

TEST_F(LoginSettingsTest, FlagsWriteOnlyWhatIsPassed) {
  ASSERT_EQ(SaveSample(), 1);
  EXPECT_EQ(GfxSaveAppUserLoginFlags(kKey, -1, -1, 7, 0, nullptr, -1), 1);
  Raw raw;
  EXPECT_EQ(raw.Number("Login ComIndex"), 3);
  EXPECT_EQ(raw.Number("Login UserIndex"), 1207);
  EXPECT_EQ(raw.Number("Login Selected Server Index"), 2);
  EXPECT_EQ(raw.Text("Login Selected Server"), "Seoul-1");
  EXPECT_EQ(raw.Number("Login User Type"), 7);
  EXPECT_EQ(raw.Number("Login Auto Allowed"), 0);

  EXPECT_EQ(GfxSaveAppUserLoginFlags(kKey, 4, 5, -1, -1, "Busan", 6), 1);
  int com = 0, user = 0, server = 0;
  BYTE type = 0, autoLogin = 9;
  char name[GFX_LOGIN_SERVER_BYTES];
  EXPECT_EQ(GfxReadAppUserLoginFlags(kKey, &com, &user, &type, &autoLogin, name, &server), 1);
  EXPECT_EQ(com, 4);
  EXPECT_EQ(user, 5);
  EXPECT_EQ(type, 7);
  EXPECT_EQ(autoLogin, 0);
  EXPECT_STREQ(name, "Busan");
  EXPECT_EQ(server, 6);
  // Null outputs are skipped.
  EXPECT_EQ(GfxReadAppUserLoginFlags(kKey, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  // The full read still deciphers the id saved before.
  EXPECT_EQ(std::u16string(Read::From().id), u"kim.minsu");
}

TEST_F(LoginSettingsTest, TextsLongerThanTheirReadSizeReadAsEmpty) {
  const std::string server29(29, 'S'), server30(30, 'S');
  struct Case {
    std::string stored;
    std::string expected;
  } cases[] = {{server29, server29}, {server30, ""}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored.size());
    Raw().SetText("Login Selected Server", c.stored);
    char name[GFX_LOGIN_SERVER_BYTES];
    memset(name, '#', sizeof(name));
    ASSERT_EQ(GfxReadAppUserLoginFlags(kKey, nullptr, nullptr, nullptr, nullptr, name, nullptr), 1);
    EXPECT_EQ(std::string(name), c.expected);
    Read r = Read::From();
    EXPECT_EQ(std::string(r.serverName), c.expected);
  }
  // An id value past its 50-byte read, and numbers of the wrong type, give defaults.
  Raw raw;
  raw.SetText("Login Id", std::string(51, 'A'));
  raw.SetText("Login ComIndex", "12");
  Read r = Read::From();
  EXPECT_EQ(r.result, 1);
  EXPECT_EQ(std::u16string(r.id), u"");
  EXPECT_EQ(r.com, 0);
}

TEST_F(LoginSettingsTest, DecipheredTextsAreCutToTheCallersBuffers) {
  const std::string token50(50, 't');
  ASSERT_EQ(GfxSaveLoginSettings(kKey, 1, 1, u"abcdefghijklmnopqrstuvwxyz01234", nullptr, token50.c_str(), nullptr,
                                 nullptr, 0, 0, nullptr, 0, 64),
            1);
  Read r = Read::From();
  EXPECT_EQ(std::u16string(r.id), u"abcdefghijklmnopqrstuvwxyz01234");  // 31 characters
  EXPECT_EQ(std::string(r.session), token50.substr(0, GFX_LOGIN_SESSION_BYTES - 1));
}

TEST_F(LoginSettingsTest, UnusableKeysGiveZeroAndDefaults) {
  EXPECT_EQ(GfxSaveLoginSettings(nullptr, 1, 1, u"a", u"b", "", "", "", 0, 0, "", 0, 64), 0);
  EXPECT_EQ(GfxSaveAppUserLoginFlags(u"", 1, 1, 1, 1, "x", 1), 0);
  Read none = Read::From(nullptr);
  EXPECT_EQ(none.result, 0);
  none.ExpectDefaults();

  // A registry that cannot be opened at all.
  platform::SetRegistryFileForTesting("/proc/korvath-no-such-folder/registry.db");
  EXPECT_EQ(SaveSample(), 0);
  EXPECT_EQ(GfxSaveAppUserLoginFlags(kKey, 1, 1, 1, 1, "x", 1), 0);
  Read r = Read::From();
  EXPECT_EQ(r.result, 0);
  r.ExpectDefaults();
  int com = -7;
  char name[GFX_LOGIN_SERVER_BYTES] = "stale";
  EXPECT_EQ(GfxReadAppUserLoginFlags(kKey, &com, nullptr, nullptr, nullptr, name, nullptr), 0);
  EXPECT_EQ(com, 0);
  EXPECT_STREQ(name, "");
}

}  // namespace
