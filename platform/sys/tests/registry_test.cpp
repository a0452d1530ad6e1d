/*
 * Checks the Windows-style registry calls, and the profile calls that store program settings
 * through them, against a database file in a temporary directory. The fixture first points the
 * registry at that file and then opens a working key below HKEY_CURRENT_USER; tests write through
 * one handle or path and read through another to show what is really stored. Setting the file a
 * second time closes and reopens the store, which separates lasting data from handles that die
 * with the connection. One test also runs a helper program on the same file to show that two
 * processes see each other's writes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "process_util.h"
#include "test_env.h"

namespace {

// Takes an explicit length, so zeros inside the data are kept and a comparison covers every byte.
std::string Bytes(const void* p, size_t n) { return std::string(static_cast<const char*>(p), n); }
// The length is counted in bytes, two for each char16_t. A terminator is included only if the view
// holds one: u"abc" gives 6 bytes and no NUL.
std::string WideBytes(std::u16string_view s) { return Bytes(s.data(), s.size() * sizeof(char16_t)); }

// Gives each test a registry file and one open key in it. ProfileTest inherits it for the file
// alone and reaches its data by paths from the root.
class RegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file_ = korvath::testing::MakeTempDir("registry") + "/registry.db";
    platform::SetRegistryFileForTesting(file_);
    // The file has to be chosen before the key is created, because handles do not survive a change
    // of file.
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"Software\\KvTest", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                             nullptr),
              ERROR_SUCCESS);
  }
  void TearDown() override {
    // Closed while its file is still the current one; after the switch below the handle would no
    // longer be known.
    RegCloseKey(key_);
    platform::SetRegistryFileForTesting("");
  }
  std::string file_;
  // Full-access handle of Software\KvTest. A test that sets the registry file again must reopen
  // this handle or null it before TearDown.
  HKEY key_ = nullptr;
};

// Writes all the values before reading any back, so two names that wrongly shared one entry would
// show up as a mismatch.
TEST_F(RegistryTest, ValuesRoundTripByteForByte) {
  const DWORD dword = 0xDEADBEEF;
  const QWORD qword = 0x0123456789ABCDEFull;
  const BYTE binary[] = {0, 1, 0, 0xFF, 0x7F};
  // The rows cover a text without NUL, an empty value, zeros inside the data, and quotes in both a
  // name and a text, which would break a statement put together by joining strings. The
  // multi-string passes its length, 3+1+3+1+1 = 9, because a plain pointer constructor would stop
  // at the first NUL.
  struct Case {
    const char16_t* name;
    DWORD type;
    // The exact bytes to store; nothing is added to them or dropped on the way back.
    std::string data;
  } cases[] = {
      {u"Text", REG_SZ, WideBytes(std::u16string(u"\uD55C\uAE00 text") + u'\0')},
      {u"Text without NUL", REG_SZ, WideBytes(u"abc")},
      {u"Number", REG_DWORD, Bytes(&dword, 4)},
      {u"Big", REG_QWORD, Bytes(&qword, 8)},
      {u"Blob", REG_BINARY, Bytes(binary, sizeof binary)},
      {u"Empty", REG_BINARY, ""},
      {u"Multi", REG_MULTI_SZ, WideBytes(std::u16string(u"one\0two\0\0", 9))},
      {u"Path", REG_EXPAND_SZ, WideBytes(std::u16string(u"%HOME%\\x") + u'\0')},
      {u"x'); DROP TABLE reg_keys; --", REG_SZ, WideBytes(std::u16string(u"'\"") + u'\0')},
      {u"", REG_SZ, WideBytes(std::u16string(u"default value") + u'\0')},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(RegSetValueEx(key_, c.name, 0, c.type, reinterpret_cast<const BYTE*>(c.data.data()),
                            static_cast<DWORD>(c.data.size())),
              ERROR_SUCCESS);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.name));
    DWORD type = 0, size = 0;
    // A null data pointer asks for the type and size only, and the size then sets the length of
    // the real buffer.
    ASSERT_EQ(RegQueryValueEx(key_, c.name, nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(size, c.data.size());
    // Filled with 0x55 so that bytes the call reports but does not write differ from the expected
    // data.
    std::string out(size, '\x55');
    ASSERT_EQ(RegQueryValueEx(key_, c.name, nullptr, &type, reinterpret_cast<LPBYTE>(out.data()), &size),
              ERROR_SUCCESS);
    EXPECT_EQ(out, c.data);
  }
  // The null name is the default value, the same as the empty one.
  DWORD size = 0;
  EXPECT_EQ(RegQueryValueEx(key_, nullptr, nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
  // "default value" has 13 characters; with the NUL that makes 14, at two bytes each 28.
  EXPECT_EQ(size, 28u);
}

// The size argument carries the capacity in bytes on the way in and the stored size on the way
// out, both on success and on ERROR_MORE_DATA.
TEST_F(RegistryTest, QuerySizeProtocol) {
  const std::u16string text = u"hello";  // stored without its NUL
  ASSERT_EQ(RegSetValueEx(key_, u"Greeting", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.data()), 10),
            ERROR_SUCCESS);
  char16_t buf[8];
  // The text takes 5 * 2 = 10 bytes. A capacity of 9 is one byte short, 10 fits exactly although
  // no terminator can follow, and 16 leaves room for one, yet the reported size stays 10.
  struct Case {
    DWORD given;
    LONG rc;
    DWORD sizeAfter;
  } cases[] = {{4, ERROR_MORE_DATA, 10}, {9, ERROR_MORE_DATA, 10}, {10, ERROR_SUCCESS, 10}, {16, ERROR_SUCCESS, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    // Refilled for each row so that text from an earlier row cannot pass. The terminator check
    // after the loop reads what the 16-byte row left here, so that row must stay last.
    std::fill(std::begin(buf), std::end(buf), u'#');
    DWORD size = c.given;
    EXPECT_EQ(RegQueryValueEx(key_, u"Greeting", nullptr, nullptr, reinterpret_cast<LPBYTE>(buf), &size), c.rc);
    EXPECT_EQ(size, c.sizeAfter);
    if (c.rc == ERROR_SUCCESS) {
      EXPECT_EQ(std::u16string(buf, 5), text);
    }
  }
  // With room behind it the text comes back terminated.
  EXPECT_EQ(buf[5], u'\0');
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueEx(key_, u"Missing", nullptr, nullptr, reinterpret_cast<LPBYTE>(buf), &size),
            ERROR_FILE_NOT_FOUND);
}

// Look-ups ignore case for keys and values alike, while enumeration gives back the spelling used
// at creation.
TEST_F(RegistryTest, NamesAreCaseInsensitiveAndKeepTheirCase) {
  HKEY sub = nullptr;
  DWORD disposition = 0;
  // Neither Settings nor MainWnd exists yet; one call creates both levels.
  ASSERT_EQ(RegCreateKeyEx(key_, u"Settings\\MainWnd", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  const DWORD v = 7;
  ASSERT_EQ(RegSetValueEx(sub, u"WindowX", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_SUCCESS);
  RegCloseKey(sub);

  // The same key by its full path in another spelling. Creating it must open the existing key, or
  // the value set above would not be found.
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, u"SOFTWARE\\kvtest\\settings\\MAINWND", 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &sub, &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
  DWORD got = 0, size = 4;
  EXPECT_EQ(RegQueryValueEx(sub, u"windowx", nullptr, nullptr, reinterpret_cast<LPBYTE>(&got), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(got, 7u);
  WCHAR name[32];
  // Counted in characters, not bytes: the capacity going in, the length without the NUL coming
  // out, here 7.
  DWORD nameSize = 32;
  ASSERT_EQ(RegEnumValue(sub, 0, name, &nameSize, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name, nameSize), u"WindowX");
  RegCloseKey(sub);
}

// Sub-keys come back in name order although beta is created before Alpha; values come back in the
// order they were set.
TEST_F(RegistryTest, Enumeration) {
  for (const char16_t* k : {u"beta", u"Alpha", u"gamma"}) {
    HKEY sub;
    ASSERT_EQ(RegCreateKey(key_, k, &sub), ERROR_SUCCESS);
    RegCloseKey(sub);
  }
  // Null data with length 0 makes a valid empty value; only the names matter here.
  for (const char16_t* v : {u"z", u"a", u"m"}) RegSetValueEx(key_, v, 0, REG_BINARY, nullptr, 0);

  std::vector<std::u16string> keys, values;
  WCHAR name[64];
  // The index runs until ERROR_NO_MORE_ITEMS. The assertion leaves the test on any other error, so
  // a failing call cannot make this loop endless.
  for (DWORD i = 0;; ++i) {
    // Must be set again in each round, because the call replaces the capacity with the length of
    // the name it found.
    DWORD n = 64;
    const LONG rc = RegEnumKeyEx(key_, i, name, &n, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(rc, ERROR_SUCCESS);
    keys.emplace_back(name, n);
  }
  for (DWORD i = 0;; ++i) {
    DWORD n = 64;
    const LONG rc = RegEnumValue(key_, i, name, &n, nullptr, nullptr, nullptr, nullptr);
    if (rc == ERROR_NO_MORE_ITEMS) break;
    ASSERT_EQ(rc, ERROR_SUCCESS);
    values.emplace_back(name, n);
  }
  EXPECT_EQ(keys, (std::vector<std::u16string>{u"Alpha", u"beta", u"gamma"}));
  EXPECT_EQ(values, (std::vector<std::u16string>{u"z", u"a", u"m"}));
  DWORD small = 3;  // "Alpha" needs 6 with its NUL
  // On failure the count includes the NUL, 5 + 1 = 6, whereas a successful call reports 5 for the
  // same name.
  EXPECT_EQ(RegEnumKeyEx(key_, 0, name, &small, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  EXPECT_EQ(small, 6u);
}

// The handles grandchild and readOnly stay open while their keys are deleted, to show that such a
// handle reports ERROR_KEY_DELETED until it is closed.
TEST_F(RegistryTest, DeletionAccessAndMissingKeys) {
  HKEY child, grandchild, readOnly;
  ASSERT_EQ(RegCreateKey(key_, u"Parent\\Child", &grandchild), ERROR_SUCCESS);
  ASSERT_EQ(RegOpenKeyEx(key_, u"Parent", 0, KEY_READ, &readOnly), ERROR_SUCCESS);
  const DWORD v = 1;
  EXPECT_EQ(RegSetValueEx(readOnly, u"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4),
            ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegOpenKeyEx(key_, u"Parent\\Nobody", 0, KEY_READ, &child), ERROR_FILE_NOT_FOUND);

  EXPECT_EQ(RegDeleteKey(key_, u"Parent"), ERROR_ACCESS_DENIED);  // has a sub-key
  EXPECT_EQ(RegSetValueEx(grandchild, u"v", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_SUCCESS);
  // Value names match without case, so "V" removes "v" and the next call finds nothing left.
  EXPECT_EQ(RegDeleteValue(grandchild, u"V"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(grandchild, u"v"), ERROR_FILE_NOT_FOUND);
  // Goes by path from the working key while grandchild still holds the same key open; an open
  // handle does not prevent the deletion.
  EXPECT_EQ(RegDeleteKey(key_, u"parent\\child"), ERROR_SUCCESS);
  DWORD size = 4;
  EXPECT_EQ(RegQueryValueEx(grandchild, u"v", nullptr, nullptr, nullptr, &size), ERROR_KEY_DELETED);
  RegCloseKey(grandchild);

  // Two levels below Parent, so the tree deletion has to descend, where RegDeleteKey refused a
  // parent with a single child.
  ASSERT_EQ(RegCreateKey(key_, u"Parent\\A\\B", &child), ERROR_SUCCESS);
  RegCloseKey(child);
  EXPECT_EQ(RegDeleteTree(key_, u"Parent"), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyEx(key_, u"Parent\\A", 0, KEY_READ, &child), ERROR_FILE_NOT_FOUND);
  // This handle was opened on Parent before the tree was removed. The deleted key is reported
  // although the name pointers are null.
  EXPECT_EQ(RegEnumKeyEx(readOnly, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), ERROR_KEY_DELETED);
  RegCloseKey(readOnly);
  // Closing forgets the handle, so a second close is refused.
  EXPECT_EQ(RegCloseKey(readOnly), ERROR_INVALID_HANDLE);
  // An empty sub-key name means the key itself, and a root cannot be deleted.
  EXPECT_EQ(RegDeleteKey(HKEY_CURRENT_USER, u""), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegOpenKeyEx(reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000005u)), u"x", 0, KEY_READ, &child),
            ERROR_INVALID_HANDLE);
}

// The A forms convert text between the ANSI code page and the stored UTF-16, so the same value has
// a different size in each form.
TEST_F(RegistryTest, AnsiFormsConvertTexts) {
  platform::SetAnsiCodeSetForTesting("CP949");
  const char ansi[] = "\xC7\xD1\xB1\xDB";  // two Hangul syllables in CP949, with the NUL: 5 bytes
  ASSERT_EQ(RegSetValueExA(key_, "Login Id", 0, REG_SZ, reinterpret_cast<const BYTE*>(ansi), 5), ERROR_SUCCESS);
  char16_t wide[8] = {};
  DWORD size = sizeof wide;
  ASSERT_EQ(RegQueryValueEx(key_, u"Login Id", nullptr, nullptr, reinterpret_cast<LPBYTE>(wide), &size),
            ERROR_SUCCESS);
  // Two syllables and the NUL make three UTF-16 units, 6 bytes, against 5 bytes in CP949.
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(std::u16string(wide), u"\uD55C\uAE00");
  char back[8] = {};
  // Room for the first syllable only. The failed call puts the needed 5 here, and the next call
  // uses that as its capacity.
  DWORD backSize = 2;
  EXPECT_EQ(RegQueryValueExA(key_, "Login Id", nullptr, nullptr, reinterpret_cast<LPBYTE>(back), &backSize),
            ERROR_MORE_DATA);
  EXPECT_EQ(backSize, 5u);
  ASSERT_EQ(RegQueryValueExA(key_, "Login Id", nullptr, nullptr, reinterpret_cast<LPBYTE>(back), &backSize),
            ERROR_SUCCESS);
  EXPECT_STREQ(back, ansi);
  platform::SetAnsiCodeSetForTesting("");
}

// The helper opens the same file while this process keeps its own connection open, once to read
// and once to write.
TEST_F(RegistryTest, SecondProcessSeesWritesBothWays) {
  const std::u16string text = u"written by the first";
  // The length is in bytes and counts the terminator, hence the added one before doubling.
  ASSERT_EQ(RegSetValueEx(key_, u"From", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * 2)),
            ERROR_SUCCESS);
  std::string out;
  // Run returns after the helper has exited, so its output is complete. The names are spelled in
  // another case on purpose.
  EXPECT_EQ(kvtest::Run({"reg-get", file_, "software\\KVTEST", "from"}, &out), 0);
  EXPECT_EQ(out, "written by the first");

  // The helper creates the key Other as well as the value. Its arguments are UTF-8: the three
  // escaped bytes are U+D55C, which is read back as a single UTF-16 unit.
  EXPECT_EQ(kvtest::Run({"reg-set", file_, "Software\\KvTest\\Other", "Reply", "\xED\x95\x9C answer"}), 0);
  HKEY other;
  ASSERT_EQ(RegOpenKeyEx(key_, u"Other", 0, KEY_READ, &other), ERROR_SUCCESS);
  char16_t buf[32] = {};
  DWORD size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(other, u"Reply", nullptr, nullptr, reinterpret_cast<LPBYTE>(buf), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(buf), u"\uD55C answer");
  RegCloseKey(other);
}

// Reopening the same file keeps the values but makes handles from before it unknown.
TEST_F(RegistryTest, DataOutliveTheConnectionAndOldHandlesDoNot) {
  const DWORD v = 99;
  ASSERT_EQ(RegSetValueEx(key_, u"Kept", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_SUCCESS);
  platform::SetRegistryFileForTesting(file_);  // closes and reopens
  DWORD size = 4, got = 0;
  EXPECT_EQ(RegQueryValueEx(key_, u"Kept", nullptr, nullptr, reinterpret_cast<LPBYTE>(&got), &size),
            ERROR_INVALID_HANDLE);
  // Stored in key_ again, so that TearDown closes a live handle.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\KvTest", 0, KEY_ALL_ACCESS, &key_), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryValueEx(key_, u"Kept", nullptr, nullptr, reinterpret_cast<LPBYTE>(&got), &size),
            ERROR_SUCCESS);
  EXPECT_EQ(got, 99u);
  // HKEY_LOCAL_MACHINE is a separate tree.
  HKEY machine;
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, u"Software\\KvTest", 0, KEY_READ, &machine), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, FourRootsAreSeparateTreesAlsoInOlderFiles) {
  // key_ took id 3 or later in this file before the two newer roots were
  // known; reopening must keep it a plain key of HKEY_CURRENT_USER.
  const DWORD v = 7;
  ASSERT_EQ(RegSetValueEx(key_, u"Mine", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4), ERROR_SUCCESS);
  platform::SetRegistryFileForTesting(file_);
  HKEY roots[] = {HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS};
  // Each round fills a root, empties it and fills it again. Roots filled in earlier rounds must
  // survive the emptying of later ones, which is why the check waits for a second loop.
  for (HKEY root : roots) {
    HKEY k = nullptr;
    ASSERT_EQ(RegCreateKeyEx(root, u"Software\\Roots", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    // The root's own handle value marks its tree, so data that ended up under another root is
    // recognised.
    const DWORD tag = static_cast<DWORD>(reinterpret_cast<uintptr_t>(root));
    ASSERT_EQ(RegSetValueEx(k, u"Root", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&tag), 4), ERROR_SUCCESS);
    EXPECT_EQ(RegFlushKey(k), ERROR_SUCCESS);
    RegCloseKey(k);
    // Closing a root succeeds but does not end its use; the calls below go on with the same
    // handle.
    EXPECT_EQ(RegCloseKey(root), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteTree(root, nullptr), ERROR_SUCCESS);  // empties, keeps the root
    ASSERT_EQ(RegCreateKeyEx(root, u"Software\\Roots", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueEx(k, u"Root", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&tag), 4), ERROR_SUCCESS);
    RegCloseKey(k);
  }
  for (HKEY root : roots) {
    HKEY k = nullptr;
    ASSERT_EQ(RegOpenKeyEx(root, u"Software\\Roots", 0, KEY_READ, &k), ERROR_SUCCESS);
    DWORD got = 0, size = 4;
    ASSERT_EQ(RegQueryValueEx(k, u"Root", nullptr, nullptr, reinterpret_cast<LPBYTE>(&got), &size), ERROR_SUCCESS);
    EXPECT_EQ(got, static_cast<DWORD>(reinterpret_cast<uintptr_t>(root)));
    RegCloseKey(k);
    EXPECT_EQ(RegDeleteKey(root, u""), ERROR_ACCESS_DENIED);  // a root is never deleted
  }
  // HKEY_CURRENT_USER was emptied above; the other handles are unknown.
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\KvTest", 0, KEY_READ, &key_), ERROR_FILE_NOT_FOUND);
  HKEY k = nullptr;
  EXPECT_EQ(RegOpenKeyEx(reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000004u)), u"Software", 0, KEY_READ, &k),
            ERROR_INVALID_HANDLE);
  // The old handle ended with the reopening above, so TearDown is given a null handle instead.
  key_ = nullptr;
}

// Longest names are counted in characters without the NUL, "LongerName" giving 10 and "Seven" 5,
// and the longest data in bytes, 7.
TEST_F(RegistryTest, QueryInfoKeyCountsSubKeysAndValues) {
  HKEY sub = nullptr;
  ASSERT_EQ(RegCreateKeyEx(key_, u"LongerName", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_SUCCESS);
  RegCloseKey(sub);
  ASSERT_EQ(RegCreateKeyEx(key_, u"B", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &sub, nullptr), ERROR_SUCCESS);
  RegCloseKey(sub);
  const BYTE data[7] = {};
  ASSERT_EQ(RegSetValueEx(key_, u"Seven", 0, REG_BINARY, data, 7), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key_, u"X", 0, REG_BINARY, data, 1), ERROR_SUCCESS);
  DWORD subKeys = 0, maxSub = 0, values = 0, maxName = 0, maxData = 0;
  ASSERT_EQ(RegQueryInfoKey(key_, nullptr, nullptr, nullptr, &subKeys, &maxSub, nullptr, &values, &maxName, &maxData,
                            nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 2u);
  EXPECT_EQ(maxSub, 10u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(maxName, 5u);
  EXPECT_EQ(maxData, 7u);
  HKEY writeOnly = nullptr;
  // The right to set values does not include the right to query, so even the count of sub-keys is
  // refused.
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\KvTest", 0, KEY_SET_VALUE, &writeOnly), ERROR_SUCCESS);
  EXPECT_EQ(RegQueryInfoKey(writeOnly, nullptr, nullptr, nullptr, &subKeys, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, nullptr),
            ERROR_ACCESS_DENIED);
  RegCloseKey(writeOnly);
}

// XDG_CONFIG_HOME must be set in the environment of the tests, since a std::string cannot be built
// from a null pointer.
TEST(RegistryFile, DefaultsToTheUsersConfigFolder) {
  platform::SetRegistryFileForTesting("");
  EXPECT_EQ(platform::RegistryFile(), std::string(std::getenv("XDG_CONFIG_HOME")) + "/korvath/registry.db");
}

class ProfileTest : public RegistryTest {};

// Settings are stored at Software, then the registry key name, the profile name and the section;
// the direct registry calls below check that path.
TEST_F(ProfileTest, ReadsAndWritesUnderMakerProgramSection) {
  platform::ApplicationProfile app;
  app.SetRegistryKey(u"TARVEL");
  app.SetProfileName(u"Korvath");
  EXPECT_TRUE(app.WriteProfileInt(u"Settings", u"Left", -20));
  EXPECT_TRUE(app.WriteProfileString(u"Settings", u"Server", u"\uC11C\uBC84 1"));
  BYTE blob[] = {9, 0, 8};
  EXPECT_TRUE(app.WriteProfileBinary(u"Settings", u"Placement", blob, 3));

  // The result is unsigned, so the cast is needed to get -20 back.
  EXPECT_EQ(static_cast<int>(app.GetProfileInt(u"Settings", u"Left", 5)), -20);
  EXPECT_EQ(app.GetProfileInt(u"Settings", u"Top", 5), 5u);
  EXPECT_EQ(app.GetProfileString(u"Settings", u"Server"), u"\uC11C\uBC84 1");
  EXPECT_EQ(app.GetProfileString(u"Settings", u"Nothing", u"fallback"), u"fallback");
  EXPECT_EQ(app.GetProfileInt(u"Settings", u"Server", 3), 3u);  // a text is not an integer
  // On success the call hands over a buffer that the caller releases with free. On failure it sets
  // the pointer to null, so the address freed below does not linger.
  LPBYTE data = nullptr;
  UINT bytes = 0;
  ASSERT_TRUE(app.GetProfileBinary(u"Settings", u"Placement", &data, &bytes));
  EXPECT_EQ(Bytes(data, bytes), Bytes(blob, 3));
  free(data);
  EXPECT_FALSE(app.GetProfileBinary(u"Settings", u"Nothing", &data, &bytes));
  EXPECT_EQ(data, nullptr);

  // Where it lives, as other programs of the system read it.
  HKEY key;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\TARVEL\\Korvath\\Settings", 0, KEY_READ, &key),
            ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueEx(key, u"Server", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  // Four characters and the NUL, at two bytes each.
  EXPECT_EQ(size, 10u);  // with the NUL
  RegCloseKey(key);

  // A null text removes the entry; a null entry name, further down, removes the whole section key.
  EXPECT_TRUE(app.WriteProfileString(u"Settings", u"Server", nullptr));
  EXPECT_EQ(app.GetProfileString(u"Settings", u"Server", u"gone"), u"gone");
  EXPECT_TRUE(app.WriteProfileString(u"Settings", nullptr, nullptr));
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, u"Software\\TARVEL\\Korvath\\Settings", 0, KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
}

// Without SetProfileName the name comes from the running program, so renaming the test executable
// means changing the text here.
TEST_F(ProfileTest, ProgramNameDefaultsToTheExecutable) {
  EXPECT_EQ(platform::ApplicationProfile().ProfileName(), u"platform_sys_tests");
}

}  // namespace
