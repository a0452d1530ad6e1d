// String tables of the code generators: the workbook sheets read and written
// back, Linguist files written (read back with TinyXML) and read, the layout
// controls' captions, and the build scripts and Qt tool paths.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <tinyxml.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "codegen_build_script.h"
#include "codegen_string_table.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "process_helpers.h"
#include "test_env.h"
#include "ui_layout_model.h"

namespace {

using platform::workbook::Book;
using platform::workbook::Sheet;

std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }
// A null text becomes a readable marker instead of a crash. Compared with a real text it fails and
// is printed, while two null texts compare equal, which the export test relies on for unset
// languages.
std::string U8(const TCHAR* s) { return s ? platform::WideToUtf8(s) : std::string("<null>"); }

// Owns the records of one test. The tests hang calloc'd strings on the records and leave them to
// the destructor, which hands the whole map to GfxLanguageCodeMapClear.
struct Table {
  multilingual_values_map_t map;
  ~Table() { GfxLanguageCodeMapClear(&map); }
  // Looks a record up by its key: class name, an @ sign and the source text, or the source text
  // alone when there is no class. The cast is needed because the map's key type is a non-const
  // pointer; the lookup works because keys compare by characters and not by address.
  multilingual_values_s* At(const std::u16string& key) {
    auto it = map.find(const_cast<TCHAR*>(key.c_str()));
    return it == map.end() ? nullptr : it->second;
  }
};

class StringTableTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = korvath::testing::MakeTempDir("strtable"); }
  std::u16string P(const std::string& name) const { return W(dir_ + "/" + name); }

  // A workbook with a "String Table" sheet: a title, the column titles in row 3
  // (in a moved order) and the rows from row 4, plus a sheet of its own.
  std::u16string WriteWorkbook(const std::string& name) {
    auto book = Book::CreateForPath(P(name));
    Sheet* other = book->addSheet(u"Notes");
    other->writeStr(0, 0, u"kept");
    Sheet* s = book->addSheet(u"String Table");
    s->writeStr(0, 0, u"STRING TABLE");
    // The key comes first and the class title has blanks around it, so the loader has to find
    // columns by trimmed title and not by position. Rows are zero-based here: the titles are in
    // index 3, the fourth row, and the 4 passed to loader and exporter goes with that.
    const char16_t* titles[] = {u"Key", u" class ", u"USE", u"Line", u"en_US", u"ko_KR", u"ja_JP", u"Comment"};
    for (int c = 0; c < 8; ++c) s->writeStr(3, c, titles[c]);
    auto row = [&](int r, std::vector<const char16_t*> cells) {
      for (int c = 0; c < static_cast<int>(cells.size()); ++c)
        if (cells[c]) s->writeStr(r, c, cells[c]);
    };
    row(4, {u"확인", u"MainWnd", u"O", nullptr, u"OK", u"확인", u"はい", u"button"});
    row(5, {u"취소", u"MainWnd", u"x", nullptr, u"Cancel"});  // not used
    // An empty use cell still counts as used, unlike the x above. Key and English text carry CR LF
    // and blanks for the line-break option.
    row(6, {u"안녕\r\n   하세요", u"", u"", nullptr, u"Hello\r\n  there"});
    row(7, {nullptr, u"MainWnd", u"O", nullptr, u"no key"});
    s->writeNum(4, 3, 12);
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and do not compile
    // in a function that returns a string.
    EXPECT_TRUE(book->save(P(name)));
    return P(name);
  }

  std::string dir_;
};

TEST_F(StringTableTest, WorkbookRowsLoadByColumnTitles) {
  const std::u16string path = WriteWorkbook("st.xlsx");
  Table t;
  // Four data rows give 2: the row marked x and the row without a key drop out. The sheet is asked
  // for in lower case, so its name has to match without regard to case.
  EXPECT_EQ(CodeGenLoadStringTableFromExcelFile(&t.map, path.c_str(), u"string table", u"ui", 4, TRUE, TRUE), 2);
  ASSERT_EQ(t.map.size(), 2u);
  multilingual_values_s* ok = t.At(u"MainWnd@확인");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(U8(ok->class_name), "MainWnd");
  EXPECT_EQ(U8(ok->title_eng), "OK");
  EXPECT_EQ(U8(ok->title_kor), "확인");
  EXPECT_EQ(U8(ok->title_jpn), "はい");
  EXPECT_EQ(U8(ok->comment), "button");
  EXPECT_EQ(ok->line_num, 12);
  EXPECT_EQ(U8(ok->locations), "MainWnd.ui");  // no location cell: the class's source file
  // The line-break option: CR LF to LF, the blanks after it gone (also in the key).
  multilingual_values_s* hello = t.At(u"안녕\n하세요");
  ASSERT_NE(hello, nullptr) << "keys are trimmed, line breaks of the text kept";
  EXPECT_EQ(U8(hello->title_eng), "Hello\nthere");
  EXPECT_EQ(hello->class_name, nullptr);

  // Without the option the texts stay as written; entries already there keep their texts.
  Table again;
  multilingual_values_s* pre = CodeGenStringTableEntry(&again.map, u"MainWnd", u"확인", nullptr);
  pre->title_eng = static_cast<TCHAR*>(std::calloc(4, sizeof(TCHAR)));
  pre->title_eng[0] = u'Y';
  // The result counts new entries: row 6 adds one, while row 4 meets the entry made above and adds
  // none. That entry keeps its English Y but still gains the Korean text it lacked.
  EXPECT_EQ(CodeGenLoadStringTableFromExcelFile(&again.map, path.c_str(), u"String Table", nullptr, 4, FALSE, FALSE), 1);
  EXPECT_EQ(U8(again.At(u"MainWnd@확인")->title_eng), "Y");
  EXPECT_EQ(U8(again.At(u"MainWnd@확인")->title_kor), "확인");
  EXPECT_EQ(again.At(u"MainWnd@확인")->locations, nullptr);
}

TEST_F(StringTableTest, UnreadableWorkbookOrMissingSheetLeavesTheTable) {
  const std::u16string path = WriteWorkbook("st.xlsx");
  korvath::testing::WriteFile(dir_ + "/broken.xlsx", "PK\x03\x04 not a zip");
  struct Case {
    std::u16string path, sheet;
  } cases[] = {{P("missing.xlsx"), u"String Table"}, {P("broken.xlsx"), u"String Table"}, {path, u"Error Code"}};
  for (const auto& c : cases) {
    Table t;
    // One entry beforehand makes a failed load visible either way: a size of 0 would mean the
    // table was cleared, 2 or more that rows slipped in.
    CodeGenStringTableEntry(&t.map, u"A", u"b", nullptr);
    EXPECT_EQ(CodeGenLoadStringTableFromExcelFile(&t.map, c.path.c_str(), c.sheet.c_str(), u"ui", 4, TRUE, TRUE), -1);
    EXPECT_EQ(t.map.size(), 1u) << U8(c.path.c_str());
  }
}

TEST_F(StringTableTest, ExportWritesRowsBackAndKeepsOtherSheets) {
  const std::u16string path = WriteWorkbook("st.xlsx");
  Table t;
  ASSERT_EQ(CodeGenLoadStringTableFromExcelFile(&t.map, path.c_str(), u"String Table", u"ui", 4, TRUE, TRUE), 2);
  // The key is made of characters that XML reserves. An xlsx sheet is stored as XML, so unescaped
  // output would spoil the file or change the key on reading back.
  multilingual_values_s* added = CodeGenStringTableEntry(&t.map, u"Dlg", u"<&\"'>", nullptr);
  added->title_eng = static_cast<TCHAR*>(std::calloc(3, sizeof(TCHAR)));
  added->title_eng[0] = u'x';
  added->line_num = 7;
  EXPECT_EQ(CodeGenExportStringTableToExcel(&t.map, path.c_str(), u"String Table", 4, FALSE), 3);

  auto book = Book::CreateForPath(path);
  ASSERT_TRUE(book->load(path));
  ASSERT_NE(book->findSheet(u"Notes"), nullptr);
  EXPECT_EQ(U8(book->findSheet(u"Notes")->readStr(0, 0)), "kept");
  const Sheet* s = book->findSheet(u"String Table");
  EXPECT_EQ(U8(s->readStr(0, 0)), "STRING TABLE");  // rows above the titles stay
  EXPECT_EQ(U8(s->readStr(3, 2)), "Key");           // the titles in their own order now
  // lastRow is one past the last used row: titles in 3, entries in 4, 5 and 6, hence 7. Leaving
  // the old row 7 in place would give 8.
  EXPECT_EQ(s->lastRow(), 7);                       // three rows; the old fourth is gone

  // Read back: the same entries with the same texts.
  Table back;
  EXPECT_EQ(CodeGenLoadStringTableFromExcelFile(&back.map, path.c_str(), u"String Table", nullptr, 4, FALSE, TRUE), 3);
  // Checks each original record against the one read back. The added entry has no Korean text and
  // no location, so an unset field must come back as null and not as an empty text, or the marker
  // from U8 would not match.
  for (auto& [key, rec] : t.map) {
    multilingual_values_s* b = back.At(key);
    ASSERT_NE(b, nullptr) << U8(key);
    EXPECT_EQ(U8(b->title_eng), U8(rec->title_eng));
    EXPECT_EQ(U8(b->title_kor), U8(rec->title_kor));
    EXPECT_EQ(U8(b->locations), U8(rec->locations));
    EXPECT_EQ(b->line_num, rec->line_num);
  }

  // A copy holds the table's sheet only.
  EXPECT_EQ(CodeGenExportStringTableToExcel(&t.map, P("copy.xlsx").c_str(), u"String Table", 4, TRUE), 3);
  auto copy = Book::CreateForPath(P("copy.xlsx"));
  ASSERT_TRUE(copy->load(P("copy.xlsx")));
  EXPECT_EQ(copy->sheetCount(), 1);
  // A file that is no workbook is not replaced.
  korvath::testing::WriteFile(dir_ + "/broken.xlsx", "not a workbook");
  // The exporter has to read the target before it writes; when that fails it gives -1 and leaves
  // the bytes alone.
  EXPECT_EQ(CodeGenExportStringTableToExcel(&t.map, P("broken.xlsx").c_str(), u"String Table", 4, FALSE), -1);
  EXPECT_EQ(korvath::testing::ReadFile(dir_ + "/broken.xlsx"), "not a workbook");
}

// The Linguist files: one context per listed class, escaped texts, unfinished marks; read back the same.
TEST_F(StringTableTest, LinguistFilesWrittenAndReadBack) {
  Table t;
  auto add = [&](const char16_t* cls, const char16_t* key, const char16_t* kor, const char16_t* eng) {
    multilingual_values_s* r = CodeGenStringTableEntry(&t.map, cls, key, nullptr);
    // The comma operator keeps allocation and copy under the one if. Copying at most 63 characters
    // into 64 zeroed ones leaves the terminator in place.
    if (kor) r->title_kor = static_cast<TCHAR*>(std::calloc(64, sizeof(TCHAR))), std::u16string(kor).copy(r->title_kor, 63);
    if (eng) r->title_eng = static_cast<TCHAR*>(std::calloc(64, sizeof(TCHAR))), std::u16string(eng).copy(r->title_eng, 63);
    return r;
  };
  add(u"MainWnd", u"확인", u"확인", u"OK")->locations = static_cast<TCHAR*>(std::calloc(32, sizeof(TCHAR)));
  std::u16string(u"mainwnd.ui:14;main.cpp").copy(t.At(u"MainWnd@확인")->locations, 31);
  add(u"MainWnd", u"a < b & \"c\"\nline two", nullptr, u"A < B\n  two");
  add(u"Setup", u"저장", u"저장", nullptr);
  add(u"Other", u"무시", u"무시", u"ignored");  // not in the class list

  // The proj folder does not exist yet, so the writer has to create the path. Classes are split by
  // semicolons, and the trailing one must not yield an empty context. Languages use the separator
  // passed last, and the blank after the comma must not become part of a file name.
  ASSERT_EQ(CodeGenCreateQtLangFiles(P("proj").c_str(), u"Setup;MainWnd;", &t.map, u"ko_KR, en_US", u"lang", u','), 2);
  TiXmlDocument doc((dir_ + "/proj/lang/en_US.ts").c_str());
  ASSERT_TRUE(doc.LoadFile(TIXML_ENCODING_UTF8)) << doc.ErrorDesc();
  const TiXmlElement* ts = doc.RootElement();
  ASSERT_NE(ts, nullptr);
  EXPECT_STREQ(ts->Value(), "TS");
  EXPECT_STREQ(ts->Attribute("language"), "en_US");
  EXPECT_NE(korvath::testing::ReadFile(dir_ + "/proj/lang/en_US.ts").find("<!DOCTYPE TS>"), std::string::npos);
  std::vector<std::string> contexts;
  for (const TiXmlElement* c = ts->FirstChildElement("context"); c; c = c->NextSiblingElement("context"))
    contexts.push_back(c->FirstChildElement("name")->GetText());
  // The order follows the class list and not the add calls, which began with MainWnd. Other is in
  // the table but not in the list, so it gets no context.
  EXPECT_EQ(contexts, (std::vector<std::string>{"Setup", "MainWnd"}));
  const TiXmlElement* setupMsg = ts->FirstChildElement("context")->FirstChildElement("message");
  EXPECT_STREQ(setupMsg->FirstChildElement("source")->GetText(), "저장");
  EXPECT_STREQ(setupMsg->FirstChildElement("translation")->Attribute("type"), "unfinished");
  const TiXmlElement* mainCtx = ts->FirstChildElement("context")->NextSiblingElement("context");
  int messages = 0;
  for (const TiXmlElement* m = mainCtx->FirstChildElement("message"); m; m = m->NextSiblingElement("message")) {
    ++messages;
    if (std::string(m->FirstChildElement("source")->GetText()) == "확인") {
      const TiXmlElement* loc = m->FirstChildElement("location");
      EXPECT_STREQ(loc->Attribute("filename"), "mainwnd.ui");
      EXPECT_STREQ(loc->Attribute("line"), "14");
      EXPECT_STREQ(loc->NextSiblingElement("location")->Attribute("filename"), "main.cpp");
      EXPECT_EQ(loc->NextSiblingElement("location")->Attribute("line"), nullptr);
      EXPECT_STREQ(m->FirstChildElement("translation")->GetText(), "OK");
    }
  }
  EXPECT_EQ(messages, 2);

  // Read back into an empty table: the texts with their line breaks and blanks.
  Table back;
  // Three entries from two files: a key found in both the Korean and the English file is one entry
  // and counts once. ja_JP.ts was not written, and a missing language must not fail the call.
  EXPECT_EQ(CodeGenLoadStringTableFromQtTsFile(&back.map, P("proj/lang").c_str(), u"ko_KR;en_US;ja_JP", u';', nullptr,
                                               0, 0),
            3);
  multilingual_values_s* multi = back.At(u"MainWnd@a < b & \"c\"\nline two");
  ASSERT_NE(multi, nullptr);
  EXPECT_EQ(U8(multi->title_eng), "A < B\n  two");
  EXPECT_EQ(multi->title_kor, nullptr);
  multilingual_values_s* ok = back.At(u"MainWnd@확인");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(U8(ok->title_kor), "확인");
  EXPECT_EQ(U8(ok->locations), "mainwnd.ui:14;main.cpp");
  // line_num was not set in the written table; the reader takes it from the first location,
  // mainwnd.ui:14.
  EXPECT_EQ(ok->line_num, 14);
  EXPECT_EQ(back.At(u"Other@무시"), nullptr);
}

// Bad Linguist files are skipped; obsolete messages too.
TEST_F(StringTableTest, LinguistReaderSkipsBadFilesAndObsoleteMessages) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
  std::string deep = head + "<TS>";
  // Thousands of nested elements, none of them closed: a parser that recurses per level would use
  // stack for each. The reader must give the file up without crashing.
  for (int i = 0; i < 5000; ++i) deep += "<context>";
  korvath::testing::WriteFile(dir_ + "/ko_KR.ts", deep);
  // Declares an entity inside the document type. The file must add nothing, neither under the
  // expanded text boom nor under the bare reference.
  korvath::testing::WriteFile(dir_ + "/en_US.ts",
                              head + "<!DOCTYPE TS [<!ENTITY x \"boom\">]><TS><context><name>A</name><message>"
                                     "<source>&x;</source><translation>t</translation></message></context></TS>");
  korvath::testing::WriteFile(dir_ + "/ja_JP.ts", "garbage <<<");
  korvath::testing::WriteFile(dir_ + "/zh_CN.ts",
                              head + "<!DOCTYPE TS>\n<TS version=\"2.1\"><context><name>A</name>"
                                     "<message><source>old</source><translation type=\"obsolete\">x</translation></message>"
                                     "<message><source>new</source><translation>新</translation></message>"
                                     "</context></TS>");
  Table t;
  EXPECT_EQ(CodeGenLoadStringTableFromQtTsFile(&t.map, W(dir_).c_str(), u"ko_KR;en_US;ja_JP;zh_CN;vi_VN", u';', u"ts",
                                               0, 0),
            1);
  ASSERT_NE(t.At(u"A@new"), nullptr);
  EXPECT_EQ(U8(t.At(u"A@new")->title_chn), "新");
}

TEST_F(StringTableTest, LayoutCaptionsJoinTheTable) {
  CxUILayoutModel model;
  ASSERT_NE(model.AddNewUICtrlPkg(1), nullptr);
  // The package's class name differs from the group's name. The keys expected below start with
  // MainWnd, so a caption is filed under its group and not under the package.
  model.GetUIPkgObj(1)->class_name = static_cast<TCHAR*>(std::calloc(8, sizeof(TCHAR)));
  std::u16string(u"Pkg").copy(model.GetUIPkgObj(1)->class_name, 7);
  ASSERT_NE(model.AddNewUIScene(1, 1, u"Main", 0, 0, 800, 480), nullptr);
  ASSERT_NE(model.AddNewUIGroup(1, 1, 1, u"MainWnd", 0, 0, 800, 480), nullptr);
  auto setText = [](TCHAR** field, const char16_t* text) {
    *field = static_cast<TCHAR*>(std::calloc(64, sizeof(TCHAR)));
    std::u16string(text).copy(*field, 63);
  };
  ui_res_info_s* button = model.AddNewUICtrl(12, 1, 1, 1, 0, u"ok_btn", u"Button", u"m_ok", 0, 0, 100, 40);
  ui_res_info_s* label = model.AddNewUICtrl(7, 1, 1, 1, 0, u"title", u"TextView", u"m_title", 0, 50, 100, 40);
  ui_res_info_s* image = model.AddNewUICtrl(10, 1, 1, 1, 0, u"logo", u"ImageView", u"m_logo", 0, 90, 100, 40);
  ASSERT_TRUE(button && label && image);
  setText(&button->caption, u" 확인 ");
  setText(&label->caption, u"제목");
  (void)image;  // no caption: no entry

  Table t;
  multilingual_values_s* kept = CodeGenStringTableEntry(&t.map, u"MainWnd", u"제목", nullptr);
  setText(&kept->title_eng, u"Title");
  // Counts new entries, so the button alone adds to it: the label's key is in the table already.
  // The workbook loader would fill that entry's empty texts, this one does not.
  EXPECT_EQ(CodeGenLoadStringTableFromUiCtrls(&t.map, model.GetCurPkgs(), 0), 1);
  ASSERT_EQ(t.map.size(), 2u);
  multilingual_values_s* ok = t.At(u"MainWnd@확인");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(U8(ok->title_kor), "확인");
  EXPECT_EQ(U8(ok->comment), "ok_btn");
  EXPECT_EQ(U8(ok->locations), "MainWnd.ui");
  EXPECT_EQ(U8(t.At(u"MainWnd@제목")->title_eng), "Title");
  EXPECT_EQ(t.At(u"MainWnd@제목")->title_kor, nullptr);  // an entry already there is left alone
}

TEST(StringTableLangField, CodesMapOntoTheRecordsTexts) {
  multilingual_values_s r{};
  // Locale codes, two-letter and three-letter forms lead to the same fields, and tai and th_TH
  // share one. Unknown and empty codes give null, so a caller has to check the result before
  // writing through it.
  struct Case {
    const char16_t* code;
    TCHAR** field;
  } cases[] = {{u"ko_KR", &r.title_kor}, {u"KOR", &r.title_kor}, {u"en", &r.title_eng}, {u"ja_JP", &r.title_jpn},
               {u"chn", &r.title_chn}, {u"vi_VN", &r.title_vtn}, {u"tai", &r.title_tai}, {u"th_TH", &r.title_tai},
               {u"es_ES", &r.title_esp}, {u"id_ID", &r.title_ind}, {u"my_MM", &r.title_my}, {u"xx_YY", nullptr},
               {u"", nullptr}};
  for (const auto& c : cases) EXPECT_EQ(CodeGenStringTableLangField(&r, c.code), c.field) << U8(c.code);
}

// ---- build scripts and Qt tools

TEST(BuildScript, ArgumentsReachTheProgramExactly) {
  const std::string dir = korvath::testing::MakeTempDir("buildscript");
  const std::u16string script = W(dir + "/1.run_lang_update.bat");
  // The arguments hold what a shell would act on: blanks, quotes, backticks, a semicolon,
  // backslashes. If the command substitution ran, it would create the file pwned.
  const std::vector<std::u16string> odd = {u"a b", u"it's", u"$(touch " + W(dir) + u"/pwned)", u"`id`;\"q\"",
                                           u"\\back\\", u"한글"};
  // printf repeats its format for each further argument, so every one comes out in brackets on a
  // line of its own and a split or lost one shows. The backslash and n reach printf as two
  // characters, and printf makes the line break.
  std::vector<std::u16string> printer = {u"/usr/bin/printf", u"[%s]\\n"};
  printer.insert(printer.end(), odd.begin(), odd.end());
  ASSERT_TRUE(CodeGenWriteShellScript(script.c_str(), {{u"cd", W(dir)}, {}, printer}));
  const std::string text = korvath::testing::ReadFile(dir + "/1.run_lang_update.bat");
  // rfind with position 0 tests for a prefix. set -e ends the script at the first failing command,
  // so nothing runs in the wrong folder when cd fails.
  EXPECT_EQ(text.rfind("#!/bin/sh\nset -e\n'cd' ", 0), 0u) << text;
  // A single quote cannot stand inside single quotes, so the quoted text is closed, an escaped
  // quote added and the text opened again.
  EXPECT_NE(text.find("'it'\\''s'"), std::string::npos);
  struct stat st{};
  ASSERT_EQ(::stat((dir + "/1.run_lang_update.bat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0755u);

  int length = 0, ok = 0;
  DWORD exitCode = 0;
  char* out = GfxRunConsoleArgs(CodeGenShellScriptArgs(script.c_str()), nullptr, &length, &ok, 10000, nullptr,
                                nullptr, nullptr, nullptr, &exitCode);
  ASSERT_NE(out, nullptr);
  const std::string printed(out, static_cast<size_t>(length));
  std::free(out);
  EXPECT_EQ(exitCode, 0u);
  std::string expected;
  for (const auto& a : odd) expected += "[" + platform::WideToUtf8(a) + "]\n";
  EXPECT_EQ(printed, expected);
  EXPECT_FALSE(std::filesystem::exists(dir + "/pwned"));
  EXPECT_EQ(CodeGenShellQuote(std::string("")), "''");
}

TEST(QtToolPath, WindowsNamesMapOntoQt6) {
  const std::string dir = korvath::testing::MakeTempDir("qttools");
  korvath::testing::WriteFile(dir + "/qt/bin/lrelease", "#!/bin/sh\n");
  ::chmod((dir + "/qt/bin/lrelease").c_str(), 0755);
  korvath::testing::WriteFile(dir + "/qt/bin/uic", "not executable");
  const std::u16string own = W(dir + "/qt/");
  // Tool names lose their .exe and a leading bin folder, qmake becomes qmake6, and some tools are
  // expected in libexec instead of bin. A Windows folder as the core path falls through to the
  // system's Qt. A tool found nowhere gives an empty path.
  struct Case {
    std::u16string core;
    const char16_t* tool;
    std::string expected;
  } cases[] = {
      {u"C:\\Qt\\5.15.2\\msvc2019_64\\", u"lrelease.exe", "/usr/lib/qt6/bin/lrelease"},
      {u"", u"lupdate-pro.exe", "/usr/lib/qt6/libexec/lupdate-pro"},
      {u"", u"bin\\qmake.exe", "/usr/lib/qt6/bin/qmake6"},
      {own, u"lrelease.exe", dir + "/qt/bin/lrelease"},       // a Qt folder of this system first
      {own, u"uic.exe", "/usr/lib/qt6/libexec/uic"},           // a file that cannot run is passed over
      {own, u"no-such-tool.exe", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::WideToUtf8(CodeGenQtToolPath(c.core.c_str(), c.tool)), c.expected) << U8(c.tool);
}

}  // namespace
