// The package description reader: one row per description text, the fields
// it must leave, files in each encoding, values cut at their field.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/base/codepage.h"
#include "setup_pkg.h"
#include "test_env.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::WriteFile;

// Checks that description text fills a setup_pkg_info_s as the row table and the tests below
// expect. The rows hand bytes and a length straight to GfxParseSetupPkgInfo, while the file tests
// go through GfxLoadSetupPkgInfoFromFile, where the encoding matters too. Records are zeroed first
// and the rows then seed a version, a code and a title, so that a value left alone can be told
// from one written. Results are read back by offset as UTF-8 text, and the changed output is
// compared on its own.
std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }

// A field's text through its offset (members may be misaligned).
std::string Field(const setup_pkg_info_s& info, size_t offset, size_t bytes) {
  std::u16string text(bytes / 2, u'\0');
  // bytes is the whole field with its terminator. The version field, which holds 19 characters and
  // a NUL, copies 40 bytes into 20 units.
  std::memcpy(text.data(), reinterpret_cast<const BYTE*>(&info) + offset, bytes);
  // Cuts at the first NUL, so what lies behind the terminator is not compared. A field filled to
  // its last unit without a NUL keeps its full size and fails a test that expects one character
  // less.
  text.resize(text.find(u'\0') == std::u16string::npos ? text.size() : text.find(u'\0'));
  return platform::WideToUtf8(text);
}
// Takes offset and size from the member itself, so a field that grows or moves needs no change
// here; only the expected cut lengths in the tests do.
#define FIELD(info, f) Field(info, offsetof(setup_pkg_info_s, f), sizeof(setup_pkg_info_s::f))

// Copies the text with its terminator: "1.0.2" is 6 units, 12 bytes. Nothing is checked against
// the field's size, so v must fit app_version.
void SetVersion(setup_pkg_info_s* info, const char16_t* v, int code) {
  std::memcpy(reinterpret_cast<BYTE*>(info) + offsetof(setup_pkg_info_s, app_version), v,
              (std::char_traits<char16_t>::length(v) + 1) * 2);
  std::memcpy(reinterpret_cast<BYTE*>(info) + offsetof(setup_pkg_info_s, version_code), &code, 4);
}

// Copied byte by byte for the same reason as in Field: an int read through a misaligned address is
// undefined behaviour.
int VersionCode(const setup_pkg_info_s& info) {
  int v;
  std::memcpy(&v, reinterpret_cast<const BYTE*>(&info) + offsetof(setup_pkg_info_s, version_code), 4);
  return v;
}

struct read_case_s {
  const char* name;
  const char* text;
  const char* field;  // which text field to check ("auto" for auto_start, "code" for version_code)
  const char* expected;
  // Expected changed output. Only rows that end with another version or code want 1; a row that
  // empties the title or sets the company name still wants 0.
  int changed;
};

// Turns the row's field name into a value. A misspelt name gives "?", which no row expects, so the
// mistake shows up as a failed row.
std::string Check(const setup_pkg_info_s& info, const std::string& field) {
  if (field == "auto") return std::to_string(info.auto_start);
  if (field == "code") return std::to_string(VersionCode(info));
  if (field == "version") return FIELD(info, app_version);
  if (field == "company_id") return FIELD(info, company_id);
  if (field == "company_name") return FIELD(info, company_name);
  if (field == "install_dir") return FIELD(info, install_dir);
  if (field == "setup_exe") return FIELD(info, setup_exe);
  if (field == "pkg") return FIELD(info, pkg_file_name);
  if (field == "pre") return FIELD(info, pre_install_pkgs);
  if (field == "pfx") return FIELD(info, sign_pfx);
  if (field == "pwd") return FIELD(info, sign_pwd);
  if (field == "title") return FIELD(info, app_title);
  return "?";
}

// The stored record before each row: version "1.0.2", code 5, title "Old".
const read_case_s kReadCases[] = {
    {"on sets auto start", "APP_AUTO_START = on\r\n", "auto", "1", 0},
    {"TRUE sets auto start", "app_auto_start=TRUE\r\n", "auto", "1", 0},
    {"yes clears auto start", "APP_AUTO_START = yes\r\n", "auto", "0", 0},
    {"code 0 leaves the code", "SETUP_APP_VERSION_CODE = 0\r\n", "code", "5", 0},
    {"code 7 over 5", "SETUP_APP_VERSION_CODE = 7\r\n", "code", "7", 1},
    {"num key, leading number", "SETUP_APP_VERSION_NUM=12abc\r\n", "code", "12", 1},
    {"the same code is no change", "SETUP_APP_VERSION_CODE=5\r\n", "code", "5", 0},
    {"negative code ignored", "SETUP_APP_VERSION_CODE=-3\r\n", "code", "5", 0},
    {"huge code held at int", "SETUP_APP_VERSION_CODE=99999999999999\r\n", "code", "2147483647", 1},
    {"version without blanks", "SETUP_APP_VERSION=1.0.3\r\n", "version", "1.0.3", 1},
    {"the same version is no change", "SETUP_APP_VERSION = 1.0.2\r\n", "version", "1.0.2", 0},
    {"comment line", "#SETUP_APP_VERSION=9.9\r\n", "version", "1.0.2", 0},
    {"comment key after blanks", "  # SETUP_APP_TITLE = x\r\n", "title", "Old", 0},
    {"empty key", "=SETUP_APP_TITLE\r\n", "title", "Old", 0},
    {"keys without case, blanks trimmed", "\t company_name \t=  Acme Ltd  \r\n", "company_name", "Acme Ltd", 0},
    {"value keeps its own '='", "SIGN_PWD=a=b\r\n", "pwd", "a=b", 0},
    {"no '=' empties a known field", "SETUP_APP_TITLE\r\n", "title", "", 0},
    {"empty value empties", "SETUP_APP_TITLE=\r\n", "title", "", 0},
    {"unknown key ignored", "SETUP_APP_TITLEX=New\r\n", "title", "Old", 0},
    {"last line without CR", "SETUP_EXE=Viewer.exe", "setup_exe", "Viewer.exe", 0},
    {"bare LF file is one line", "SETUP_APP_TITLE=A\nSETUP_EXE=B.exe\n", "title", "A\nSETUP_EXE=B.exe", 0},
    {"several lines", "COMPANY_ID=acme\r\nSETUP_PKG_FILE_NAME=Setup_$TIME$.exe\r\n", "pkg", "Setup_$TIME$.exe", 0},
    {"company id cut at 49",
     "COMPANY_ID=0123456789012345678901234567890123456789012345678901234567890\r\n", "company_id",
     "0123456789012345678901234567890123456789012345678", 0},
    {"version cut at 19", "SETUP_APP_VERSION=1.2.3.4.5.6.7.8.9.10.11\r\n", "version", "1.2.3.4.5.6.7.8.9.1", 1},
    {"UTF-8 value", "SETUP_APP_TITLE=가나 Tool\r\n", "title", "가나 Tool", 0},
    {"NUL ends the text", "SETUP_APP_TITLE=A\r\n\0SETUP_EXE=x", "setup_exe", "", 0},
};

class SetupPkgInfoRead : public ::testing::TestWithParam<read_case_s> {};

// Parses one row over the seeded record, then checks the named field and the changed output. Rows
// for ignored input rely on the seed: a negative code has to leave the 5 in place.
TEST_P(SetupPkgInfoRead, Row) {
  const read_case_s& c = GetParam();
  setup_pkg_info_s info;
  std::memset(&info, 0, sizeof info);
  SetVersion(&info, u"1.0.2", 5);
  // "Old" is 3 characters and a NUL, 8 bytes in UTF-16.
  std::memcpy(reinterpret_cast<BYTE*>(&info) + offsetof(setup_pkg_info_s, app_title), u"Old", 8);
  // Neither expected value is -1, so a parser that leaves the output unwritten fails the row.
  int changed = -1;
  size_t len = std::strlen(c.text);
  // strlen stops at the NUL inside this row's literal. The 12 bytes added are that NUL and the 11
  // characters of "SETUP_EXE=x", so the parser is really given the second line and has to stop by
  // itself.
  if (std::string(c.name) == "NUL ends the text") len += 12;
  ASSERT_EQ(1, GfxParseSetupPkgInfo(c.text, static_cast<int>(len), &info, &changed));
  EXPECT_EQ(c.expected, Check(info, c.field));
  EXPECT_EQ(c.changed, changed);
}

INSTANTIATE_TEST_SUITE_P(Rows, SetupPkgInfoRead, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<read_case_s>& p) {
                           // gtest accepts only letters, digits and underscores here, so "code 7
                           // over 5" becomes code_7_over_5. Two row names that differ only in
                           // punctuation would collide.
                           std::string n;
                           for (const char* s = p.param.name; *s; ++s)
                             n += (std::isalnum(static_cast<unsigned char>(*s)) ? *s : '_');
                           return n;
                         });

TEST(SetupPkgInfo, EveryKeyFillsItsField) {
  // Starts with a UTF-8 byte order mark followed by a comment line, so the mark must be dropped
  // for the '#' to count as the line's first character.
  const std::string text =
      "\xEF\xBB\xBF# description\r\nAPP_AUTO_START=1\r\nSETUP_APP_VERSION=2.0\r\nSETUP_APP_VERSION_CODE=20\r\n"
      "COMPANY_ID=acme\r\nCOMPANY_NAME=Acme\r\nCOMPANY_URL=http://acme.example\r\nINSTALL_DIR=$PROGRAM_FILES$\\Acme\r\n"
      "SETUP_EXE=Viewer.exe\r\nSETUP_APP_TITLE=Viewer\r\nSETUP_PKG_FILE_NAME=V_$TIME$.exe\r\nSETUP_APP_PKG=com.acme\r\n"
      "PRE_INSTALL_PKGS=vc.exe /q;x.exe\r\nZIP_FILE_PATH=C:\\pkg\\v.zip\r\nSETUP_APP_DISTRIBUTOR=Dist\r\n"
      "EULA_FILE=eula.txt\r\nSIGN_PWD=pw\r\nSIGN_PFX=key.pfx\r\n";
  const std::string path = MakeTempDir("setup_pkg_info") + "/1_setup_pkg_info.txt";
  WriteFile(path, text);
  setup_pkg_info_s info;
  std::memset(&info, 0, sizeof info);
  int changed = 0;
  ASSERT_EQ(1, GfxLoadSetupPkgInfoFromFile(W(path).c_str(), &info, &changed));
  // The record began zeroed, so both the version (empty to "2.0") and the code (0 to 20) differ
  // from what was stored.
  EXPECT_EQ(1, changed);
  EXPECT_EQ(1, info.auto_start);
  EXPECT_EQ(20, VersionCode(info));
  EXPECT_EQ("2.0", FIELD(info, app_version));
  EXPECT_EQ("acme", FIELD(info, company_id));
  EXPECT_EQ("Acme", FIELD(info, company_name));
  EXPECT_EQ("http://acme.example", FIELD(info, company_url));
  EXPECT_EQ("$PROGRAM_FILES$\\Acme", FIELD(info, install_dir));
  EXPECT_EQ("Viewer.exe", FIELD(info, setup_exe));
  EXPECT_EQ("Viewer", FIELD(info, app_title));
  EXPECT_EQ("V_$TIME$.exe", FIELD(info, pkg_file_name));
  EXPECT_EQ("com.acme", FIELD(info, app_pkg));
  EXPECT_EQ("vc.exe /q;x.exe", FIELD(info, pre_install_pkgs));
  EXPECT_EQ("C:\\pkg\\v.zip", FIELD(info, zip_file_path));
  EXPECT_EQ("Dist", FIELD(info, distributor));
  EXPECT_EQ("eula.txt", FIELD(info, eula_file));
  EXPECT_EQ("pw", FIELD(info, sign_pwd));
  EXPECT_EQ("key.pfx", FIELD(info, sign_pfx));
  // Fields without a key stay untouched.
  EXPECT_EQ("", FIELD(info, setup_exe2));
  EXPECT_EQ("", FIELD(info, signtool_path));
}

TEST(SetupPkgInfo, AnsiFileAndFailures) {
  const std::string folder = MakeTempDir("setup_pkg_info_ansi");
  const std::string path = folder + "/1_setup_pkg_info.txt";
  // No byte order mark here: the two Hangul syllables are stored in the ANSI code page, and the
  // loader has to see that the bytes are not UTF-8.
  WriteFile(path, "SETUP_APP_TITLE=" + platform::WideToAnsi(u"\uAC00\uB098") + "\r\n");
  setup_pkg_info_s info;
  std::memset(&info, 0, sizeof info);
  // The changed output is optional; null is passed and the load still succeeds.
  ASSERT_EQ(1, GfxLoadSetupPkgInfoFromFile(W(path).c_str(), &info, nullptr));
  EXPECT_EQ("\xEA\xB0\x80\xEB\x82\x98", FIELD(info, app_title));

  // Null arguments and a missing file give 0 and leave the record alone.
  setup_pkg_info_s before = info;
  // Starts at 7 so that the 0 expected after the failed call must have been written by it.
  int changed = 7;
  EXPECT_EQ(0, GfxLoadSetupPkgInfoFromFile(nullptr, &info, &changed));
  EXPECT_EQ(0, changed);
  EXPECT_EQ(0, GfxLoadSetupPkgInfoFromFile(W(path).c_str(), nullptr, nullptr));
  EXPECT_EQ(0, GfxLoadSetupPkgInfoFromFile(W(folder + "/missing.txt").c_str(), &info, nullptr));
  EXPECT_EQ(0, std::memcmp(&before, &info, sizeof info));
  // An empty file is read and changes nothing.
  WriteFile(folder + "/empty.txt", "");
  EXPECT_EQ(1, GfxLoadSetupPkgInfoFromFile(W(folder + "/empty.txt").c_str(), &info, nullptr));
  // Success with no lines: the title loaded earlier is still there, so an empty file does not
  // clear the record.
  EXPECT_EQ(0, std::memcmp(&before, &info, sizeof info));
}

TEST(SetupPkgInfo, LongValuesNeverPassTheirField) {
  // A guard record after the one read: nothing may be written into it.
  struct {
    setup_pkg_info_s info;
    BYTE guard[64];
  } block;
  // Fills everything with 0xAB, then zeroes the record alone. One byte written past its end
  // changes the guard.
  std::memset(&block, 0xAB, sizeof block);
  std::memset(&block.info, 0, sizeof block.info);
  std::string text = "SIGN_PFX=" + std::string(3000, 'p') + "\r\nSETUP_APP_VERSION=" + std::string(500, '9') +
                     "\r\nPRE_INSTALL_PKGS=" + std::string(2000, 'q') + "\r\n";
  // A surrogate pair that would be cut in half at the field's end.
  text += "COMPANY_ID=" + std::string(48, 'c') + "\xF0\x9F\x98\x80" + "\r\n";
  int changed = 0;
  ASSERT_EQ(1, GfxParseSetupPkgInfo(text.data(), static_cast<int>(text.size()), &block.info, &changed));
  for (BYTE b : block.guard) ASSERT_EQ(0xAB, b);
  EXPECT_EQ(std::string(99, 'p'), FIELD(block.info, sign_pfx));
  EXPECT_EQ(std::string(19, '9'), FIELD(block.info, app_version));
  // The line is cut at 998 characters first: 998 - 17 ("PRE_INSTALL_PKGS=") left, then the field's 559.
  EXPECT_EQ(std::string(559, 'q'), FIELD(block.info, pre_install_pkgs));
  // The field holds 49 units and a NUL. After 48 letters one unit is free but the emoji needs two,
  // so the whole pair is dropped and no lone half is stored.
  EXPECT_EQ(std::string(48, 'c'), FIELD(block.info, company_id));
}

}  // namespace
