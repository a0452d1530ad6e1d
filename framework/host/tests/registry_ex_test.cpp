/*
 * Exercises CRegistryEx against a registry database kept in a temporary directory of the running
 * test. Values are written through the class and checked twice, once by reading the raw type and
 * bytes with the plain registry API and once through the class's own readers. The other tests
 * cover limits and failures, copying and resetting the object, and flushing, which is seen from
 * the size of the "-wal" file beside the database. The edge-case table shares one object and one
 * key between its rows, so they must run in the order listed.
 */
#include "registry_ex.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/sys/registry.h"
#include "test_env.h"

namespace {

constexpr const char16_t* kPath = u"Software\\KvRegEx\\Settings";

class RegistryExTest : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so the registry starts out empty and checks
  // such as "11 values" or "this key is missing" do not depend on other tests.
  void SetUp() override {
    file_ = korvath::testing::MakeTempDir("registry_ex") + "/registry.db";
    platform::SetRegistryFileForTesting(file_);
  }
  // Also runs after a failed ASSERT, so the next test does not inherit this test's file path.
  void TearDown() override { platform::SetRegistryFileForTesting(""); }

  // The raw type and bytes of a value under kPath of HKEY_CURRENT_USER.
  static std::string Raw(const char16_t* name, DWORD* type) {
    HKEY key = nullptr;
    // The text in angle brackets stands in for the bytes, so a failed open shows up as a readable
    // mismatch in the caller's EXPECT_EQ; the type is not set in that case.
    if (RegOpenKeyEx(HKEY_CURRENT_USER, kPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return "<no key>";
    char buffer[1024];
    // Goes in as the capacity and comes back as the stored byte count. A value over 1024 bytes
    // fails the query and is reported as "<no value>".
    DWORD size = sizeof buffer;
    const LSTATUS rc = RegQueryValueEx(key, name, nullptr, type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    // Built from pointer and length because the data holds zero bytes, which would cut a string
    // built from the pointer alone.
    return rc == ERROR_SUCCESS ? std::string(buffer, size) : "<no value>";
  }
  // Returns -1 for a missing file, so a check for exactly 0 demands a journal that exists and has
  // been emptied, and a check for more than 0 fails if there is none.
  long WalSize() const {
    struct stat st {};
    return ::stat((file_ + "-wal").c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
  }

  std::string file_;
};

// Copies the object representation in native byte order. Use it on types without padding, since
// padding bytes need not match; composite values are therefore put together from their members.
template <typename T>
std::string BytesOf(const T& v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

TEST_F(RegistryExTest, EveryFormIsStoredAsItsBytesAndReadsBack) {
  CRegistryEx reg;
  // The key has to be created first, because the writes do not create it themselves.
  ASSERT_TRUE(reg.SetKey(kPath, TRUE));
  COleDateTime when(2026, 12, 20, 6, 30, 15);
  const DATE whenValue = when;
  // A negative number and one above 65535 show that the coordinates keep their sign and full 32
  // bits.
  const CPoint point(-3, 70000);
  const CSize size(640, 480);
  const CRect rect(1, 2, 3, 4);
  CFont font;
  ASSERT_TRUE(font.CreatePointFont(120, u"DejaVu Sans"));
  LOGFONTW lf;
  // The font's own LOGFONTW becomes the expected byte image of the "Font" row, so it must be
  // filled before the table is built.
  ASSERT_EQ(font.GetLogFont(&lf), static_cast<int>(sizeof lf));

  // A date-time is expected as 8 bytes of DATE followed by this 4-byte status, 12 bytes in all;
  // joining the two pieces keeps any tail padding of a struct out of the comparison.
  const int32_t status = 0;
  // One row per stored form: the write to perform, then the registry type and exact bytes it must
  // leave behind.
  struct Case {
    const char16_t* name;
    std::function<BOOL()> write;
    DWORD type;
    std::string bytes;
  };
  // The rows are stored as REG_BINARY except for the text. "Grüße" is 5 UTF-16 units plus a
  // terminator, so its row expects 6 * 2 = 12 bytes. The lambdas capture by reference and run
  // later in the loop, while the locals are still alive.
  const Case cases[] = {
      {u"Bool", [&] { return reg.WriteBool(u"Bool", TRUE); }, REG_BINARY, BytesOf(int32_t{1})},
      {u"Int", [&] { return reg.WriteInt(u"Int", -5); }, REG_BINARY, BytesOf(int32_t{-5})},
      {u"Dword", [&] { return reg.WriteDword(u"Dword", 0xDEADBEEF); }, REG_BINARY, BytesOf(uint32_t{0xDEADBEEF})},
      {u"Color", [&] { return reg.WriteColor(u"Color", 0x8080C4); }, REG_BINARY, BytesOf(uint32_t{0x8080C4})},
      {u"Float", [&] { return reg.WriteFloat(u"Float", 2.5); }, REG_BINARY, BytesOf(2.5)},
      {u"When", [&] { return reg.WriteDateTime(u"When", when); }, REG_BINARY, BytesOf(whenValue) + BytesOf(status)},
      {u"Point", [&] { return reg.WritePoint(u"Point", point); }, REG_BINARY,
       BytesOf(int32_t{-3}) + BytesOf(int32_t{70000})},
      {u"Size", [&] { return reg.WriteSize(u"Size", size); }, REG_BINARY, BytesOf(int32_t{640}) + BytesOf(int32_t{480})},
      {u"Rect", [&] { return reg.WriteRect(u"Rect", rect); }, REG_BINARY,
       BytesOf(int32_t{1}) + BytesOf(int32_t{2}) + BytesOf(int32_t{3}) + BytesOf(int32_t{4})},
      {u"Font", [&] { return reg.WriteFont(u"Font", &font); }, REG_BINARY, BytesOf(lf)},
      {u"Text", [&] { return reg.WriteString(u"Text", u"Grüße"); }, REG_SZ,
       std::string(reinterpret_cast<const char*>(u"Grüße"), 12)},
  };
  for (const Case& c : cases) {
    // Narrows the name unit by unit for the failure message, which works because the names are
    // plain ASCII.
    SCOPED_TRACE(std::string(c.name, c.name + std::char_traits<char16_t>::length(c.name)));
    ASSERT_TRUE(c.write());
    // Reset for each row, so a failed query cannot pass with the type left by the previous row.
    DWORD type = 0;
    EXPECT_EQ(Raw(c.name, &type), c.bytes);
    EXPECT_EQ(type, c.type);
    EXPECT_EQ(reg.GetDataType(c.name), c.type);
    EXPECT_EQ(reg.GetDataSize(c.name), static_cast<int>(c.bytes.size()));
    EXPECT_TRUE(reg.ValueExists(c.name));
  }
  // The eleven rows use eleven different names. This has to come before "Bad" is written further
  // down, which adds a twelfth value.
  EXPECT_EQ(reg.GetValueCount(), 11);

  // The defaults passed to these reads differ from what was stored, so a read that fell back to
  // its default would be noticed.
  EXPECT_EQ(reg.ReadBool(u"Bool", FALSE), TRUE);
  EXPECT_EQ(reg.ReadInt(u"Int", 0), -5);
  EXPECT_EQ(reg.ReadDword(u"Dword", 0), 0xDEADBEEFu);
  EXPECT_EQ(reg.ReadColor(u"Color", 0), 0x8080C4u);
  EXPECT_EQ(reg.ReadFloat(u"Float", 0), 2.5);
  EXPECT_EQ(reg.ReadDateTime(u"When", COleDateTime()), when);
  CPoint p;
  CSize s;
  CRect r;
  ASSERT_TRUE(reg.ReadPoint(u"Point", &p));
  ASSERT_TRUE(reg.ReadSize(u"Size", &s));
  ASSERT_TRUE(reg.ReadRect(u"Rect", &r));
  EXPECT_EQ(p, point);
  EXPECT_EQ(s, size);
  EXPECT_EQ(r, rect);
  EXPECT_EQ(reg.ReadString(u"Text", u"none"), CString(u"Grüße"));

  // ReadFont replaces the font object's GDI font without deleting the old one.
  CFont target;
  ASSERT_TRUE(target.CreatePointFont(80, u"DejaVu Serif"));
  // Saved before the read because the font object no longer holds this handle afterwards. The
  // DeleteObject call below then proves the handle was still alive and also releases it.
  HGDIOBJ old = target.GetSafeHandle();
  ASSERT_TRUE(reg.ReadFont(u"Font", &target));
  EXPECT_NE(target.GetSafeHandle(), old);
  LOGFONTW back;
  ASSERT_EQ(target.GetLogFont(&back), static_cast<int>(sizeof back));
  EXPECT_EQ(back.lfHeight, lf.lfHeight);
  // Converting to strings compares the face names up to the terminator and ignores what follows it
  // in the fixed arrays.
  EXPECT_EQ(std::u16string(back.lfFaceName), std::u16string(lf.lfFaceName));
  EXPECT_TRUE(::DeleteObject(old));  // still a live font: it was only detached

  // A date-time keeps its status.
  COleDateTime bad;
  bad.SetStatus(COleDateTime::invalid);
  ASSERT_TRUE(reg.WriteDateTime(u"Bad", bad));
  // The default given here is a valid date, so an invalid status can only have come from the
  // stored value.
  EXPECT_EQ(reg.ReadDateTime(u"Bad", when).GetStatus(), COleDateTime::invalid);
}

// The rows form one sequence on a shared object: the key is missing until the create row, later
// rows reuse "Int", "Text" and "Dw", and the key is deleted near the end. Moving or removing a row
// can break those after it.
TEST_F(RegistryExTest, EdgeCases) {
  CRegistryEx reg;
  const CRect untouched(9, 9, 9, 9);
  struct Case {
    const char* what;
    std::function<bool()> check;
  };
  const Case cases[] = {
      {"a foreign root handle is refused and HKEY_CURRENT_USER stays",
       [&] {
         return !reg.SetRootKey(reinterpret_cast<HKEY>(static_cast<uintptr_t>(0x80000005u))) &&
                !reg.SetRootKey(nullptr) && reg.GetRootKey() == HKEY_CURRENT_USER;
       }},
      {"the four roots are accepted",
       [&] {
         bool ok = true;
         // HKEY_CURRENT_USER comes last so that the object is back on that root for the rows that
         // follow.
         for (HKEY root : {HKEY_CLASSES_ROOT, HKEY_LOCAL_MACHINE, HKEY_USERS, HKEY_CURRENT_USER})
           ok = ok && reg.SetRootKey(root) && reg.GetRootKey() == root;
         return ok;
       }},
      {"no path: not valid", [&] { return !reg.PathIsValid() && reg.GetCurrentPath().IsEmpty(); }},
      {"opening a missing key fails, keeps the path and records the error",
       [&] {
         // Depends on running before the key is created. The error is examined after SetKey
         // because && evaluates from left to right.
         return !reg.SetKey(kPath, FALSE) && reg.m_nLastError == ERROR_FILE_NOT_FOUND && !reg.PathIsValid();
       }},
      {"writes never create keys",
       [&] {
         CRegistryEx other;
         // Assigning the field directly bypasses SetKey and gives the object a path whose key does
         // not exist.
         other.m_strCurrentPath = kPath;
         return !other.WriteInt(u"Int", 1) && !other.WriteString(u"Text", u"x") && !reg.KeyExists(kPath);
       }},
      {"SetKey with the create flag makes the key",
       [&] {
         // Leaves the object positioned on the new key with "Int" = 7, which the later rows rely
         // on.
         return reg.SetKey(kPath, TRUE) && reg.PathIsValid() && reg.GetCurrentPath() == CString(kPath) &&
                reg.KeyExists(kPath) && reg.WriteInt(u"Int", 7) && reg.ReadInt(u"Int", 0) == 7;
       }},
      {"a 254-character text is written and read back whole",
       [&] {
         const CString text(u'w', 254);
         // 254 characters plus the terminator are 255 units, or 510 bytes. With the next row this
         // marks the limit of WriteString: 254 is accepted, 255 is refused and the old text stays.
         return reg.WriteString(u"Text", text) && reg.ReadString(u"Text", u"") == text &&
                reg.GetDataSize(u"Text") == 510;
       }},
      {"a 255-character text is not written and leaves the value",
       [&] { return !reg.WriteString(u"Text", CString(u'x', 255)) && reg.ReadString(u"Text", u"") == CString(u'w', 254); }},
      {"a stored 255-character text is read, a 256-character one gives the default",
       [&] {
         HKEY key = nullptr;
         // Goes through the plain API because WriteString refuses texts this long.
         if (RegOpenKeyEx(HKEY_CURRENT_USER, kPath, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return false;
         const std::u16string t255(255, u'y'), t256(256, u'z');
         // 255 characters plus the terminator fill 256 units, 512 bytes, the longest text that
         // ReadString returns; the 514 bytes of the next value give the default.
         RegSetValueEx(key, u"T255", 0, REG_SZ, reinterpret_cast<const BYTE*>(t255.c_str()), 512);
         RegSetValueEx(key, u"T256", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(t256.c_str()), 514);
         // 6 characters plus the terminator are 14 bytes. The text comes back as written, without
         // the variable being expanded.
         RegSetValueEx(key, u"Expand", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(u"%HOME%"), 14);
         RegCloseKey(key);
         return reg.ReadString(u"T255", u"d") == CString(t255.c_str()) && reg.ReadString(u"T256", u"d") == u"d" &&
                reg.ReadString(u"Expand", u"d") == u"%HOME%";
       }},
      {"a 256-character text stored without its terminator reads as its first 255",
       [&] {
         HKEY key = nullptr;
         if (RegOpenKeyEx(HKEY_CURRENT_USER, kPath, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return false;
         const std::u16string t256(256, u'u');
         // The size leaves out the terminator, so 256 characters take the same 512 bytes as
         // "T255". The value passes the size limit, but only 255 characters come back.
         RegSetValueEx(key, u"Bare", 0, REG_SZ, reinterpret_cast<const BYTE*>(t256.c_str()), 512);
         RegCloseKey(key);
         return reg.ReadString(u"Bare", u"d") == CString(u'u', 255);
       }},
      {"a REG_DWORD value is no text",
       [&] {
         HKEY key = nullptr;
         if (RegOpenKeyEx(HKEY_CURRENT_USER, kPath, 0, KEY_WRITE, &key) != ERROR_SUCCESS) return false;
         const DWORD v = 42;
         RegSetValueEx(key, u"Dw", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);
         RegCloseKey(key);
         return reg.ReadString(u"Dw", u"default") == u"default" && reg.GetDataType(u"Dw") == REG_DWORD;
       }},
      {"a missing value gives the defaults and leaves objects unchanged",
       [&] {
         CRect r = untouched;
         CPoint p(5, 5);
         // Cleared first so that the final check shows the failed lookups themselves recorded the
         // error.
         reg.m_nLastError = 0;
         const bool ok = reg.ReadInt(u"Missing", -9) == -9 && reg.ReadFloat(u"Missing", 1.5) == 1.5 &&
                         !reg.ReadRect(u"Missing", &r) && r == untouched && !reg.ReadPoint(u"Missing", &p) &&
                         p == CPoint(5, 5) && reg.GetDataType(u"Missing") == 0 && reg.GetDataSize(u"Missing") == -1 &&
                         !reg.ValueExists(u"Missing");
         return ok && reg.m_nLastError == ERROR_FILE_NOT_FOUND;
       }},
      {"a value of another size is not read into a form",
       [&] {
         // "Int" holds 4 bytes, while a rectangle needs 16 and a float value 8, so the rectangle
         // stays as it was and the default 3.0 is returned.
         CRect r = untouched;
         return !reg.ReadRect(u"Int", &r) && r == untouched && reg.ReadFloat(u"Int", 3.0) == 3.0 &&
                !reg.ReadFont(u"Int", nullptr);
       }},
      {"null objects are refused",
       [&] { return !reg.ReadRect(u"Int", nullptr) && !reg.WriteFont(u"F", nullptr) && !reg.ReadSize(u"Int", nullptr); }},
      {"DeleteValue removes one value", [&] { return reg.DeleteValue(u"Dw") && !reg.ValueExists(u"Dw") && !reg.DeleteValue(u"Dw"); }},
      {"RenameValue does nothing",
       [&] { return !reg.RenameValue(u"Int", u"Renamed") && reg.ValueExists(u"Int") && !reg.ValueExists(u"Renamed"); }},
      {"sub-keys are counted; a missing current key gives -1",
       [&] {
         CRegistryEx parent;
         // Opens without the create flag: making the longer path earlier also made this parent
         // key.
         if (!parent.SetKey(u"Software\\KvRegEx", FALSE)) return false;
         CRegistryEx missing;
         // Set directly because SetKey would refuse a missing key. The counts are then -1, which
         // tells "no such key" from the 0 of an empty one.
         missing.m_strCurrentPath = u"Software\\Nowhere";
         return parent.GetSubKeyCount() == 1 && parent.GetValueCount() == 0 && missing.GetSubKeyCount() == -1 &&
                missing.GetValueCount() == -1;
       }},
      {"a key with sub-keys is not deleted; a missing one counts as deleted",
       [&] {
         // The order matters: the parent is refused while "Settings" is still below it, then that
         // key goes although it still holds values, and deleting it again still succeeds.
         return !reg.DeleteKey(u"Software\\KvRegEx") && reg.DeleteKey(u"Software\\KvRegEx\\Never") &&
                reg.DeleteKey(kPath) && !reg.KeyExists(kPath) && reg.DeleteKey(kPath);
       }},
      {"CreateKey makes the key and moves the path",
       [&] { return reg.CreateKey(u"Software\\KvRegEx\\Made") && reg.GetCurrentPath() == u"Software\\KvRegEx\\Made"; }},
      {"KeyExists looks under the root it is given",
       [&] {
         CRegistryEx machine;
         machine.SetRootKey(HKEY_LOCAL_MACHINE);
         // The key exists under one root only, so the lookup without a root, made while the object
         // is on HKEY_CURRENT_USER, and the one under HKEY_USERS must both miss it.
         return machine.CreateKey(u"Software\\OnlyHere") && reg.KeyExists(u"Software\\OnlyHere", HKEY_LOCAL_MACHINE) &&
                !reg.KeyExists(u"Software\\OnlyHere") && !reg.KeyExists(u"Software\\OnlyHere", HKEY_USERS);
       }},
      {"an empty path empties the current path", [&] { return reg.SetKey(u"", FALSE) && !reg.PathIsValid(); }},
  };
  // EXPECT lets the remaining rows run after a failure. As they build on each other, look at the
  // first failing row before the later ones.
  for (const Case& c : cases) EXPECT_TRUE(c.check()) << c.what;
}

TEST_F(RegistryExTest, CopiesCarryAllFourFieldsAndClearKeyResets) {
  CRegistryEx reg;
  // The root is chosen before SetKey so that the key is created under HKEY_USERS. The fields get
  // values other than those ClearKey restores, so a field left out of a copy would show.
  ASSERT_TRUE(reg.SetRootKey(HKEY_USERS));
  ASSERT_TRUE(reg.SetKey(u"S-1-5-18\\Software\\KvRegEx", TRUE));
  reg.m_bLazyWrite = FALSE;
  // Set by hand and followed by a successful write; the copies still expect it, so success does
  // not clear the recorded error.
  reg.m_nLastError = ERROR_ACCESS_DENIED;
  ASSERT_TRUE(reg.WriteInt(u"Users", 3));

  const CRegistryEx copy(reg);
  CRegistryEx assigned;
  assigned = reg;
  // The list type is spelled out because the two pointers differ in constness and a bare braced
  // list could not be deduced.
  for (const CRegistryEx* r : std::initializer_list<const CRegistryEx*>{&copy, &assigned}) {
    EXPECT_EQ(r->GetRootKey(), HKEY_USERS);
    EXPECT_EQ(r->GetCurrentPath(), u"S-1-5-18\\Software\\KvRegEx");
    EXPECT_EQ(r->m_bLazyWrite, FALSE);
    EXPECT_EQ(r->m_nLastError, ERROR_ACCESS_DENIED);
    // Reading the value through the copy shows that its root and path work together, beyond the
    // fields being equal.
    EXPECT_EQ(const_cast<CRegistryEx*>(r)->ReadInt(u"Users", 0), 3);
  }
  CRegistryEx user;  // the same path under HKEY_CURRENT_USER does not exist
  user.m_strCurrentPath = u"S-1-5-18\\Software\\KvRegEx";
  EXPECT_EQ(user.ReadInt(u"Users", -1), -1);

  EXPECT_TRUE(reg.ClearKey());
  EXPECT_EQ(reg.GetRootKey(), HKEY_CURRENT_USER);
  EXPECT_TRUE(reg.GetCurrentPath().IsEmpty());
  EXPECT_EQ(reg.m_bLazyWrite, TRUE);
}

TEST_F(RegistryExTest, WritesAreFlushedOnlyWithoutLazyWriting) {
  CRegistryEx reg;
  ASSERT_TRUE(reg.SetKey(kPath, TRUE));
  ASSERT_TRUE(reg.WriteInt(u"Lazy", 1));
  // A fresh object writes lazily, so the value is stored but the journal has not been emptied yet.
  EXPECT_GT(WalSize(), 0);  // the change waits in the journal
  reg.m_bLazyWrite = FALSE;
  ASSERT_TRUE(reg.WriteInt(u"Eager", 2));
  // One eager write empties the journal of the earlier lazy change as well.
  EXPECT_EQ(WalSize(), 0);
  reg.m_bLazyWrite = TRUE;
  ASSERT_TRUE(reg.WriteString(u"Lazy2", u"x"));
  EXPECT_GT(WalSize(), 0);
  reg.m_bLazyWrite = FALSE;
  // Creating a key obeys the flag just as writing a value does.
  ASSERT_TRUE(reg.CreateKey(u"Software\\KvRegEx\\Other"));
  EXPECT_EQ(WalSize(), 0);
}

}  // namespace
