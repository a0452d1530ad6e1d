// The window-free rules behind the grid edits and the selectors of the
// column-definition dialog: derived field names and constraint keys,
// identifiers, width texts, versions, the hexadecimal flag, module item texts,
// the language filter and the image checks of the upload.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/base/codepage.h"
#include "plugin_coldef_dlg.h"
#include "test_env.h"

namespace {

using D = CPlugInColDefDlg;

std::u16string S(const CString& s) { return std::u16string(s.GetString()); }

TEST(EventsRules, FieldNamesAndConstraintKeys) {
  struct Case {
    const char16_t* in;
    const char16_t* field;
    const char16_t* key;
  } cases[] = {
      {u"Customer Name", u"Customer_Name", u"@Customer.Name.list="},
      {u"state", u"state", u"@state.list="},
      {u"user-id", u"user-id", u"@user.id.list="},
      {u"a,b.c\td\re\nf;g:h@i", u"a_b_c_d_e_f_g_h_i", u"@a,b.c.d.e.f.g:h@i.list="},
      {u"snake_case", u"snake_case", u"@snake.case.list="},
      {u"", u"", u"@.list="},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(S(D::MakeFieldName(c.in)), c.field) << std::string(platform::WideToUtf8(c.in));
    EXPECT_EQ(S(D::MakeConstraintKey(c.in)), c.key) << std::string(platform::WideToUtf8(c.in));
  }
  // Both are cut to 99 characters.
  const std::u16string longName(150, u'x');
  EXPECT_EQ(D::MakeFieldName(longName.c_str()).GetLength(), 99);
  const CString key = D::MakeConstraintKey(longName.c_str());
  EXPECT_EQ(key.GetLength(), 99);
  EXPECT_EQ(S(key).substr(0, 4), u"@xxx");
}

TEST(EventsRules, CleanTextIdentifiersAndWidths) {
  EXPECT_EQ(S(D::CleanCellText(u"  a;b; ")), u"ab");
  EXPECT_EQ(S(D::CleanCellText(nullptr)), u"");
  EXPECT_EQ(S(D::MakeIdentifier(u"Main Menu")), u"main.menu");
  EXPECT_EQ(S(D::MakeIdentifier(u"Customer List Title")), u"customer.list.title");
  EXPECT_LE(D::MakeIdentifier(std::u16string(60, u'a').append(u" ").append(60, u'b').c_str()).GetLength(), 99);

  struct W {
    const char16_t* text;
    int width;
  } widths[] = {{u"?80", 80}, {u"80", 80},  {u"5", 20},   {u"?", 20},
                {u"", 20},    {u"?15", 20}, {u"abc", 20}, {u"200", 200}};
  for (const W& w : widths) EXPECT_EQ(D::WidthFromText(w.text), w.width) << std::string(platform::WideToUtf8(w.text));
  EXPECT_EQ(S(D::WidthCellText(15)), u"0");
  EXPECT_EQ(S(D::WidthCellText(19)), u"0");
  EXPECT_EQ(S(D::WidthCellText(20)), u"20");
  EXPECT_EQ(S(D::WidthCellText(133)), u"133");
}

TEST(EventsRules, VersionsBecomeFourParts) {
  EXPECT_EQ(S(D::FourPartVersion(u"1.2")), u"1.2.0.0");
  EXPECT_EQ(S(D::FourPartVersion(u"2.1.0.5")), u"2.1.0.5");
  EXPECT_EQ(S(D::FourPartVersion(u"3")), u"3.0.0.0");
}

TEST(EventsRules, HexadecimalFlag) {
  struct Case {
    const char16_t* value;
    BOOL hex;
    int type;
    const char16_t* text;
    double number;
  } cases[] = {
      {u"255", TRUE, 7, u"0xFF", 255},                  // int checked
      {u"0xFF", FALSE, 7, u"255", 255},                 // cleared again
      {u"10", FALSE, 7, u"16", 16},                     // cleared on a value without 0x: read as hex
      {u" 0x10 ", TRUE, 3, u"0x10", 16},                // already hex, trimmed
      {u"-1", TRUE, 7, u"0xFFFFFFFF", -1},              // 32-bit form of a negative int
      {u"300", TRUE, 3, u"0x12C", 300},                 // byte reads as an integer
      {u"4294967296", TRUE, 11, u"0x0", 4294967296.0},  // long: the low 32 bits
      {u"1.5", TRUE, 14, u"0x1", 1.5},
      {u"0x2", FALSE, 15, u"2.000000", 2},  // floating types print "%f"
      {u"", FALSE, 7, u"0", 0},
  };
  for (const Case& c : cases) {
    double number = -7;
    EXPECT_EQ(S(D::HexFlagValueText(c.value, c.hex, c.type, &number)), c.text)
        << std::string(platform::WideToUtf8(c.value)) << " hex " << c.hex << " type " << c.type;
    EXPECT_DOUBLE_EQ(number, c.number) << std::string(platform::WideToUtf8(c.value));
  }
}

TEST(EventsRules, ModuleItemTexts) {
  CString code, version, shown;
  ASSERT_TRUE(D::SplitModuleItemText(u"+1.1 - Orders @com.acme.orders/2.1.0.5", &code, &version, &shown));
  EXPECT_EQ(S(code), u"com.acme.orders");
  EXPECT_EQ(S(version), u"2.1.0.5");
  EXPECT_EQ(S(shown), u"com.acme.orders/2.1.0.5");
  // The last '@' counts; a code of more than 99 and a version of more than 21 are cut.
  const std::u16string longItem = u"a@b @" + std::u16string(120, u'c') + u"/" + std::u16string(30, u'9');
  ASSERT_TRUE(D::SplitModuleItemText(longItem.c_str(), &code, &version, &shown));
  EXPECT_EQ(code.GetLength(), 99);
  EXPECT_EQ(version.GetLength(), 21);
  // Without a code the '@' is followed by the '/'.
  ASSERT_TRUE(D::SplitModuleItemText(u"x @/1.0.0.0", &code, &version, nullptr));
  EXPECT_EQ(S(code), u"");
  EXPECT_EQ(S(version), u"1.0.0.0");
  EXPECT_FALSE(D::SplitModuleItemText(u"no module here", &code, &version, &shown));
}

TEST(EventsRules, LanguageFilter) {
  for (int index = 0; index <= 7; ++index)
    for (int code = 1; code <= 7; ++code)
      EXPECT_EQ(D::LanguageRowVisible(index, code), index == 0 || index == code) << index << "/" << code;
  // Korean for all, English and Korean; the others only for their own language; My Locale hides all five.
  const bool expected[8][5] = {{1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0},
                               {0, 0, 1, 0, 0}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}};
  for (int index = 0; index <= 7; ++index)
    for (int column = 10; column <= 14; ++column)
      EXPECT_EQ(!!D::MenuTitleColumnVisible(index, column), expected[index][column - 10]) << index << "/" << column;
}

TEST(EventsRules, ImageChecksByContent) {
  const std::string png("\x89PNG\r\n\x1a\n....", 12), jpeg("\xFF\xD8\xFF\xE0rest", 8);
  EXPECT_EQ(D::ImageKindOfBytes(png.data(), png.size()), 1);
  EXPECT_EQ(D::ImageKindOfBytes(jpeg.data(), jpeg.size()), 2);
  EXPECT_EQ(D::ImageKindOfBytes(png.data(), 7), 0);  // cut signature
  EXPECT_EQ(D::ImageKindOfBytes("GIF89a", 6), 0);
  EXPECT_EQ(D::ImageKindOfBytes("\x00PNG\r\n\x1a\n", 8), 0);
  EXPECT_EQ(D::ImageKindOfBytes(nullptr, 8), 0);

  const std::string dir = korvath::testing::MakeTempDir("events_kinds");
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
    return platform::Utf8ToWide(dir + "/" + name);
  };
  EXPECT_EQ(D::ImageKindOfFile(write("a.bin", png).c_str()), 1);
  EXPECT_EQ(D::ImageKindOfFile(write("b.png", jpeg).c_str()), 2);  // the content decides, not the name
  EXPECT_EQ(D::ImageKindOfFile(write("c.png", "not a picture").c_str()), 0);
  EXPECT_EQ(D::ImageKindOfFile(platform::Utf8ToWide(dir + "/missing.png").c_str()), 0);
  EXPECT_EQ(D::ImageKindOfFile(platform::Utf8ToWide(dir).c_str()), 0);  // a folder

  EXPECT_TRUE(D::IsWebImageAddress(u"http://host/a.png"));
  EXPECT_TRUE(D::IsWebImageAddress(u"HTTPS://host/a.png"));
  EXPECT_FALSE(D::IsWebImageAddress(u"ftp://host/a.png"));
  EXPECT_FALSE(D::IsWebImageAddress(u"file:///etc/passwd"));
  EXPECT_FALSE(D::IsWebImageAddress(u"C:\\pics\\a.png"));

  const std::u16string tmp = S(D::TempImagePath(3, 17, 1));
  EXPECT_NE(tmp.find(u"tarvel_banner_img_3_17.png"), std::u16string::npos);
  EXPECT_EQ(tmp.substr(tmp.size() - 26), u"tarvel_banner_img_3_17.png");
  EXPECT_EQ(S(D::TempImagePath(3, 17, 2)).substr(tmp.size() - 26), u"tarvel_banner_img_3_17.jpg");
}

}  // namespace
