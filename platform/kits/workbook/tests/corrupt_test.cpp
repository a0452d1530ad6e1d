// Damaged and hostile files: every one is an error result, none a crash, and
// nothing of a package reaches the file system.
#include <gtest/gtest.h>
#include <tinyxml.h>
#include <zip.h>
#include <zlib.h>

#include <filesystem>
#include <functional>

#include "platform/kits/workbook.h"
#include "test_env.h"
#include "test_util.h"

namespace wb = platform::workbook;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::WriteFile;
using wb::Book;
using wb::BookKind;
using wb::Error;

namespace {

const std::string kNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

std::string Sheet(const std::string& data) {
  return "<worksheet xmlns=\"" + kNs + "\"><sheetData>" + data + "</sheetData></worksheet>";
}

// A zip entry whose header claims `declared` bytes while its data expand to
// `real` bytes of 'A'.
bool MakeLyingZip(const std::string& path, const std::string& name, uint64_t declared, size_t real) {
  const std::string plain(real, 'A');
  z_stream zs{};
  if (deflateInit2(&zs, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  std::string packed(deflateBound(&zs, plain.size()), '\0');
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
  zs.avail_in = static_cast<uInt>(plain.size());
  zs.next_out = reinterpret_cast<Bytef*>(packed.data());
  zs.avail_out = static_cast<uInt>(packed.size());
  deflate(&zs, Z_FINISH);
  packed.resize(zs.total_out);
  deflateEnd(&zs);
  const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(plain.data()), static_cast<uInt>(plain.size()));

  auto entries = wbtest::MinimalPackage(Sheet(""));
  entries.erase(entries.begin() + 4);  // the sheet comes raw below
  std::erase_if(entries, [&](const auto& e) { return e.first == name; });
  const std::string tmp = path + ".part";
  if (!wbtest::MakeZip(tmp, entries)) return false;
  zipFile zf = zipOpen64(tmp.c_str(), APPEND_STATUS_ADDINZIP);
  if (!zf) return false;
  zip_fileinfo zi{};
  bool good = zipOpenNewFileInZip2_64(zf, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 9, 1,
                                      1) == ZIP_OK;
  good = good && zipWriteInFileInZip(zf, packed.data(), static_cast<unsigned>(packed.size())) == ZIP_OK;
  good = good && zipCloseFileInZipRaw64(zf, declared, crc) == ZIP_OK;
  good = zipClose(zf, nullptr) == ZIP_OK && good;
  std::filesystem::rename(tmp, path);
  return good;
}

TEST(WorkbookCorrupt, EveryDamagedFileIsAnErrorResult) {
  const std::string dir = MakeTempDir("corrupt");
  // A valid book to cut pieces from.
  const std::string good = dir + "/good.xlsx";
  {
    auto book = Book::Create(BookKind::Xml);
    wb::Sheet* sheet = book->addSheet(u"S");
    for (int r = 0; r < 200; ++r) sheet->writeNum(r, 0, r);
    ASSERT_TRUE(book->saveUtf8(good));
  }
  const std::string goodBytes = ReadFile(good);
  ASSERT_GT(goodBytes.size(), 1000u);

  const std::string laughs =
      "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
      "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>";

  struct Case {
    const char* name;
    std::function<bool(const std::string&)> make;  // writes the file at the path
    Error expected;
  } const cases[] = {
      {"missing", [](const std::string&) { return true; }, Error::FileNotFound},
      {"empty", [](const std::string& p) { return !WriteFile(p, "").empty(); }, Error::NotWorkbook},
      {"text", [](const std::string& p) { return !WriteFile(p, "No.;Name;\n1;x;\n").empty(); }, Error::NotWorkbook},
      {"truncated",
       [&](const std::string& p) { return !WriteFile(p, goodBytes.substr(0, goodBytes.size() / 2)).empty(); },
       Error::BadPackage},
      {"tail cut",
       [&](const std::string& p) { return !WriteFile(p, goodBytes.substr(0, goodBytes.size() - 10)).empty(); },
       Error::BadPackage},
      {"zip without a workbook",
       [](const std::string& p) { return wbtest::MakeZip(p, {{"hello.txt", "hello"}}); }, Error::Malformed},
      {"workbook not XML",
       [](const std::string& p) {
         auto e = wbtest::MinimalPackage(Sheet(""), "<workbook><sheets><sheet");
         return wbtest::MakeZip(p, e);
       },
       Error::Malformed},
      {"sheet not XML",
       [](const std::string& p) { return wbtest::MakeZip(p, wbtest::MinimalPackage("<worksheet><sheetData><row>")); },
       Error::Malformed},
      {"sheet part missing",
       [](const std::string& p) {
         auto e = wbtest::MinimalPackage(Sheet(""));
         e.pop_back();
         return wbtest::MakeZip(p, e);
       },
       Error::Malformed},
      {"entity bomb in a sheet",
       [&](const std::string& p) {
         return wbtest::MakeZip(p, wbtest::MinimalPackage(laughs + Sheet("<row><c t=\"inlineStr\"><is><t>&lol2;</t></is></c></row>")));
       },
       Error::Malformed},
      {"entity bomb in the workbook",
       [&](const std::string& p) {
         return wbtest::MakeZip(p, wbtest::MinimalPackage(Sheet(""), laughs + "<workbook xmlns=\"" + kNs + "\"/>"));
       },
       Error::Malformed},
      {"undeclared entity",
       [](const std::string& p) {
         return wbtest::MakeZip(p, wbtest::MinimalPackage(Sheet("<row><c t=\"inlineStr\"><is><t>&foo;</t></is></c></row>")));
       },
       Error::Malformed},
      {"column beyond XFD",
       [](const std::string& p) { return wbtest::MakeZip(p, wbtest::MinimalPackage(Sheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"))); },
       Error::Malformed},
      {"row beyond the sheet",
       [](const std::string& p) { return wbtest::MakeZip(p, wbtest::MinimalPackage(Sheet("<row r=\"1048577\"><c><v>1</v></c></row>"))); },
       Error::Malformed},
      {"deeply nested workbook",
       [](const std::string& p) {
         std::string deep = "<workbook xmlns=\"" + kNs + "\">";
         for (int i = 0; i < 200000; ++i) deep += "<a>";
         return wbtest::MakeZip(p, wbtest::MinimalPackage(Sheet(""), deep));
       },
       Error::Malformed},
      {"mismatched tags",
       [](const std::string& p) { return wbtest::MakeZip(p, wbtest::MinimalPackage(Sheet("<row><c><v>1</c></v></row>"))); },
       Error::Malformed},
      // Reading stops at the declared size; the checksum then shows the lie.
      {"entry larger than it declares",
       [](const std::string& p) { return MakeLyingZip(p, "xl/worksheets/sheet1.xml", 100, 1 << 20); },
       Error::BadPackage},
      {"entry declaring more than the bound",
       [](const std::string& p) { return MakeLyingZip(p, "xl/worksheets/sheet1.xml", 300ull << 20, 1000); },
       Error::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/case.xlsx";
    std::filesystem::remove(path);
    ASSERT_TRUE(c.make(path));
    for (BookKind kind : {BookKind::Xml, BookKind::Binary}) {
      auto book = Book::Create(kind);
      EXPECT_FALSE(book->loadUtf8(path));
      EXPECT_EQ(book->lastError(), c.expected) << book->errorMessage();
      // A failed load leaves an empty, usable book.
      EXPECT_EQ(book->sheetCount(), 0);
      EXPECT_NE(book->addSheet(u"after"), nullptr);
    }
  }
  // A binary-looking file that is not one.
  WriteFile(dir + "/fake.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'));
  auto book = Book::Create(BookKind::Binary);
  EXPECT_FALSE(book->loadUtf8(dir + "/fake.xls"));
  EXPECT_EQ(book->lastError(), Error::BadPackage);
  // A folder is not a workbook.
  EXPECT_FALSE(book->loadUtf8(dir));
  EXPECT_EQ(book->lastError(), Error::ReadFailed);
}

// A damaged compound file on which freexl reads past its buffers: the reader
// runs in a child process, so the load fails and this process goes on. Good
// binary books still load the same way afterwards.
TEST(CorruptBook, BinaryReaderFaultEndsOnlyTheChild) {
  const std::string corpus = KV_WORKBOOK_CORPUS "/fuzz_xls_read/";
  auto bad = Book::Create(BookKind::Binary);
  EXPECT_FALSE(bad->loadUtf8(corpus + "freexl_overread.xls"));
  EXPECT_EQ(bad->lastError(), Error::BadPackage);
  EXPECT_EQ(bad->sheetCount(), 0);

  auto good = Book::Create(BookKind::Binary);
  ASSERT_TRUE(good->loadUtf8(corpus + "two_sheets.xls")) << good->errorMessage();
  EXPECT_EQ(good->sheetCount(), 2);
}

TEST(WorkbookCorrupt, EntryNamesNeverReachTheFileSystem) {
  const std::string dir = MakeTempDir("traversal");
  const std::string inner = dir + "/a/b";
  std::filesystem::create_directories(inner);
  auto entries = wbtest::MinimalPackage(Sheet("<row><c><v>1</v></c></row>"));
  entries.emplace_back("../../evil.txt", "written outside");
  entries.emplace_back("/tmp/absolute-evil.txt", "written outside");
  const std::string path = inner + "/book.xlsx";
  ASSERT_TRUE(wbtest::MakeZip(path, entries));
  auto book = Book::Create(BookKind::Xml);
  ASSERT_TRUE(book->loadUtf8(path)) << book->errorMessage();
  ASSERT_TRUE(book->saveUtf8(inner + "/again.xlsx"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/evil.txt"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/a/evil.txt"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/absolute-evil.txt"));
  std::vector<std::string> files = wbtest::FilesIn(inner);
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"again.xlsx", "book.xlsx"}));
}

TEST(WorkbookCorrupt, MissingSheetsAndCellsOutOfRangeAreResults) {
  auto book = Book::Create(BookKind::Xml);
  EXPECT_EQ(book->sheet(0), nullptr);
  EXPECT_EQ(book->lastError(), Error::SheetNotFound);
  EXPECT_EQ(book->findSheet(u"비용관리"), nullptr);
  wb::Sheet* s = book->addSheet(u"S");
  EXPECT_EQ(s->readStr(-5, 3), nullptr);
  EXPECT_EQ(s->readNum(wb::kMaxRows, 0), 0.0);
  EXPECT_EQ(s->cellFormat(0, wb::kMaxCols), nullptr);
  EXPECT_FALSE(s->getMerge(-1, -1, nullptr, nullptr, nullptr, nullptr));
  EXPECT_FALSE(s->setCol(5, 2, 10.0));
  EXPECT_FALSE(s->setRow(-1, 10.0));
  EXPECT_FALSE(s->setMerge(0, wb::kMaxRows, 0, 1));
}

// The layer refuses document type declarations before TinyXML sees a part;
// TinyXML itself (2.6) does not expand entities it does not know either.
TEST(WorkbookCorrupt, TinyXmlDoesNotExpandDeclaredEntities) {
  TiXmlDocument doc;
  doc.Parse("<!DOCTYPE x [<!ENTITY a \"EXPANDED\">]><x>&a;</x>", nullptr, TIXML_ENCODING_UTF8);
  // TinyXML takes the declaration for an unknown node and loses the element
  // behind it, or keeps "&a;" unexpanded: either way no "EXPANDED".
  const TiXmlElement* x = doc.RootElement();
  const char* text = x ? x->GetText() : nullptr;
  EXPECT_TRUE(text == nullptr || std::string(text).find("EXPANDED") == std::string::npos) << text;
  TiXmlDocument plain;
  plain.Parse("<x>&a;</x>", nullptr, TIXML_ENCODING_UTF8);
  ASSERT_TRUE(plain.RootElement());
  EXPECT_EQ(std::string(plain.RootElement()->GetText()).find("EXPANDED"), std::string::npos);
}

// The layer's public check of XML text from outside, as other readers use it
// in front of TinyXML.
TEST(WorkbookCorrupt, XmlCheckRefusesWhatTheParserMustNotSee) {
  std::string deep;
  for (int i = 0; i < 257; ++i) deep += "<a>";
  for (int i = 0; i < 257; ++i) deep += "</a>";
  std::string bounded;
  for (int i = 0; i < 256; ++i) bounded += "<a>";
  for (int i = 0; i < 256; ++i) bounded += "</a>";
  struct Case {
    const char* what;
    std::string xml;
    bool ok;
  };
  const Case cases[] = {
      {"plain", "<?xml version=\"1.0\"?><r a=\"1 &amp; &#x41;\"><!-- c --><![CDATA[<x>]]>t</r>", true},
      {"256 deep", bounded, true},
      {"257 deep", deep, false},
      {"doctype", "<!DOCTYPE r [<!ENTITY e \"x\">]><r>&e;</r>", false},
      {"entity in text", "<r>&e;</r>", false},
      {"entity in attribute", "<r a=\"&e;\"/>", false},
      {"truncated", "<r><b>", false},
      {"cut character", "<r/>\xE2\x82", false},
      {"empty", "", false},
      // TinyXML ends a processing instruction at its first '>', the check at
      // "?>": the elements in between would be nested past the bound unseen.
      {"'>' inside a processing instruction", "<r><?x >" + deep + "?></r>", false},
      {"'>' inside the declaration", "<?xml version=\"1.0\" a=\">\"?><r/>", false},
      // A lead byte without its continuation bytes: TinyXML steps over the
      // "<!" after it, so the comment the check skipped is elements to it.
      {"broken sequence before a comment", "<r>\xE0<!--" + deep + "--></r>", false},
      {"broken sequence in an attribute", "<r a=\"\xC3\"><b/></r>", false},
      {"well-formed characters", "<r a=\"\xC3\xA9\">\xED\x95\x9C\xF0\x9F\x98\x80</r>", true},
      {"instruction and declaration", "<?xml version=\"1.0\"?><?pi data?><r><?q?></r>", true},
  };
  for (const Case& c : cases) {
    std::string why = "unset";
    EXPECT_EQ(wb::CheckXmlText(c.xml, &why), c.ok) << c.what;
    EXPECT_EQ(why.empty(), c.ok) << c.what << ": " << why;
  }
}

}  // namespace
