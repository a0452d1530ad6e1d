// The binary (.xls) writer, read back by the layer's own reader (freexl) and
// by python3 xlrd.
#include <gtest/gtest.h>

#include "platform/kits/workbook.h"
#include "test_util.h"

namespace {

namespace wb = platform::workbook;
using korvath::testing::MakeTempDir;
using wb::Book;
using wb::BookKind;

TEST(XlsWrite, Smoke) {
  const std::string dir = MakeTempDir("xls_smoke");
  auto book = Book::CreateForPath(u"a.xls");
  wb::Sheet* s = book->addSheet(u"S");
  s->writeStr(0, 0, u"hello");
  s->writeNum(1, 0, 2.5);
  s->writeFormulaNum(2, 0, u"A2*2", 5.0);
  ASSERT_TRUE(book->saveUtf8(dir + "/a.xls")) << book->errorMessage();
  auto back = Book::Create(BookKind::Xml);
  ASSERT_TRUE(back->loadUtf8(dir + "/a.xls")) << back->errorMessage();
  EXPECT_EQ(back->sheet(0)->readStrUtf8(0, 0), "hello");
  EXPECT_EQ(back->sheet(0)->readNum(1, 0), 2.5);
  std::printf("%s\n", wbtest::RunPython(dir, "import sys, xlrd\nb = xlrd.open_workbook(sys.argv[1], formatting_info=True)\ns=b.sheet_by_index(0)\nprint([[c.ctype for c in r] for r in s.get_rows()], s.cell_value(2,0))\n", dir + "/a.xls").output.c_str());
}

}  // namespace
