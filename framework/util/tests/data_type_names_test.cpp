#include "str_datatype.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using U16 = std::u16string;

TEST(DataTypeNamesTest, IndexByName) {
  const struct {
    const char* name;
    int type;
  } cases[] = {
      {"bit", 1},       {"char", 2},     {"BYTE", 3},     {"short", 5},   {"int", 7},     {"UInt", 8},
      {"INT64", 9},     {"float", 14},   {"double", 15},  {"date", 18},   {"datetime", 20}, {"string", 22},
      {"Color", 24},    {"long", 0},     {"", 0},         {"int6", 0},    {"int644", 0},  {"Strings", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(StrGetDataTypeIndexByNameA(c.name), c.type) << c.name;
    const U16 wide(c.name, c.name + std::char_traits<char>::length(c.name));
    EXPECT_EQ(StrGetDataTypeIndexByName(wide.c_str()), c.type) << c.name;
  }
  EXPECT_EQ(StrGetDataTypeIndexByName(nullptr), 0);
  EXPECT_EQ(StrGetDataTypeIndexByNameA(nullptr), 0);
  EXPECT_EQ(StrGetDataTypeIndexByName(u"날짜"), 0);
}

TEST(DataTypeNamesTest, NameByIndex) {
  const struct {
    int type;
    const TCHAR *name, *suffix;
  } cases[] = {
      {2, u"char", u"(byte)"}, {3, u"byte", u"(byte)"},  {5, u"short", u""},   {7, u"int", u""},
      {8, u"uint", u""},       {9, u"int64", u""},       {11, u"long", u""},   {14, u"float", u""},
      {15, u"double", u""},    {18, u"Date", u""},       {20, u"DateTime", u""}, {24, u"Color", u""},
      {1, u"String", u""},     {22, u"String", u""},     {0, u"String", u""},  {-4, u"String", u""},
  };
  for (const auto& c : cases) {
    TCHAR name[16] = u"junk", suffix[16] = u"junk";
    StrGetDataTypeNameByIndex(c.type, name, suffix);
    EXPECT_EQ(U16(name), c.name) << c.type;
    EXPECT_EQ(U16(suffix), c.suffix) << c.type;
  }
  TCHAR name[16] = u"junk", suffix[16] = u"keep";
  StrGetDataTypeNameByIndex(3, name, nullptr);
  EXPECT_EQ(U16(name), u"byte");
  StrGetDataTypeNameByIndex(3, nullptr, suffix);  // a null name does nothing
  EXPECT_EQ(U16(suffix), u"keep");
}

TEST(DataTypeNamesTest, FormatsOfFieldTypes) {
  const struct {
    int type, size;
    BOOL quoted;
    int dateKind;
    const TCHAR *format, *cType, *sqlType;
    BYTE code;
  } cases[] = {
      {2, 0, FALSE, 0, u"%d", u"short", u"int", 5},
      {3, 4, TRUE, 0, u"%d", u"int", u"int", 7},
      {4, 0, FALSE, 0, u"%f", u"float", u"float", 12},
      {5, 0, FALSE, 0, u"%lf", u"double", u"real", 13},
      {139, 0, FALSE, 0, u"%lf", u"double", u"real", 13},
      {6, 0, FALSE, 0, u"%d", u"BOOL", u"int", 4},
      {7, 0, TRUE, 6, u"'%d-%d-%d %d:%d:%d'", u"SYSTEMTIME", u"datetime", 17},
      {7, 0, FALSE, 3, u"%d-%d-%d", u"SYSTEMTIME", u"datetime", 17},
      {135, 0, FALSE, 5, u"%d-%d-%d %d:%d", u"SYSTEMTIME", u"datetime", 17},
      {135, 0, TRUE, 3, u"'%d-%d-%d'", u"SYSTEMTIME", u"datetime", 17},
      {135, 0, TRUE, 5, u"'%d-%d-%d %d:%d'", u"SYSTEMTIME", u"datetime", 17},
      {7, 0, TRUE, 4, u"'%s'", u"SYSTEMTIME", u"datetime", 17},  // an unknown date kind: the text format
      {200, 50, FALSE, 0, u"%s", u"CString", u"varchar(50)", 20},
      {200, 300, TRUE, 0, u"'%s'", u"CString", u"longtext", 20},
      {203, 255, FALSE, 0, u"%s", u"CString", u"varchar(255)", 20},
      {202, 256, FALSE, 0, u"%s", u"CString", u"longtext", 20},
      {8, 10, FALSE, 0, u"%s", u"CString", u"varchar(10)", 20},
      {28, 1, FALSE, 0, u"%s", u"CString", u"varchar(1)", 20},
      {201, -1, FALSE, 0, u"%s", u"CString", u"longtext", 20},
      {11, 0, FALSE, 0, u"%d", u"BOOL", u"tinyint", 4},
      {17, 0, FALSE, 0, u"%d", u"BYTE", u"tinyint", 3},
      {19, 0, FALSE, 0, u"%u", u"DWORD", u"int", 10},
      {20, 0, FALSE, 0, u"%ld", u"long", u"int", 9},
      {204, 16, TRUE, 0, u"'%s'", u"CString", u"varbinary(16)", 19},
      {204, 1000, FALSE, 0, u"%s", u"CString", u"varbinary(1000)", 19},
      {205, 1000, FALSE, 0, u"%s", u"CString", u"image", 19},
      {72, 16, TRUE, 0, u"'%s'", u"int", u"int", 0},
      {0, 0, FALSE, 0, u"%s", u"int", u"int", 0},
  };
  for (const auto& c : cases) {
    TCHAR format[24] = u"junk", cType[24] = u"junk", sqlType[24] = u"junk";
    EXPECT_EQ(StrGetFieldTypeNumFormatString(c.type, c.size, format, cType, sqlType, c.quoted, c.dateKind), c.code)
        << c.type;
    EXPECT_EQ(U16(format), c.format) << c.type;
    EXPECT_EQ(U16(cType), c.cType) << c.type;
    EXPECT_EQ(U16(sqlType), c.sqlType) << c.type << " " << c.size;
  }
  EXPECT_EQ(StrGetFieldTypeNumFormatString(200, 50, nullptr, nullptr, nullptr, FALSE, 0), 20);
}

TEST(DataTypeNamesTest, FormatsOfCTypeNames) {
  const struct {
    const TCHAR* name;
    int size;
    BOOL quoted;
    int dateKind;
    const TCHAR* format;
    BYTE code;
  } cases[] = {
      {u"bit", 1, FALSE, 0, u"%d", 1},
      {u"byte", 1, FALSE, 0, u"%d", 3},
      {u"BOOL", 4, FALSE, 0, u"%d", 4},
      {u"DWORD", 4, FALSE, 0, u"%u", 10},
      {u"dword64", 8, FALSE, 0, u"%u", 10},
      {u"enum", 4, FALSE, 0, u"%u", 11},
      {u"ENUM", 4, FALSE, 0, u"%u", 11},
      {u"enumType", 4, FALSE, 0, u"%s", 20},
      {u"int", 4, FALSE, 0, u"%d", 7},
      {u"int", 8, FALSE, 0, u"%d", 9},
      {u"int unsigned", 4, FALSE, 0, u"%d", 8},
      {u"int64 unsigned", 8, FALSE, 0, u"%d", 10},
      {u"unsigned int", 4, TRUE, 0, u"'%s'", 20},  // does not begin with "int"
      {u"char", 1, FALSE, 0, u"%c", 2},
      {u"char *", 4, TRUE, 0, u"'%c'", 2},
      {u"short", 2, FALSE, 0, u"%d", 5},
      {u"long", 4, FALSE, 0, u"%ld", 9},
      {u"float", 4, FALSE, 0, u"%f", 12},
      {u"double", 8, FALSE, 0, u"%lf", 13},
      {u"REAL", 8, FALSE, 0, u"%lf", 13},
      {u"url", 0, TRUE, 0, u"'%s'", 20},
      {u"CString", 0, FALSE, 0, u"%s", 20},
      {u"string", 0, FALSE, 0, u"%s", 20},
      {u"DATE", 0, FALSE, 3, u"%d-%d-%d", 17},
      {u"SYSTEMTIME", 0, TRUE, 6, u"'%d-%d-%d %d:%d:%d'", 17},
      {u"datetime", 0, TRUE, 5, u"'%d-%d-%d %d:%d'", 17},
      {u"SYSTEMTIME", 0, TRUE, 0, u"'%s'", 17},
      {u"bitmap", 0, FALSE, 0, u"%d", 1},  // the first matching prefix decides
      {u"COLORREF", 4, TRUE, 0, u"'%s'", 20},
      {u"", 0, FALSE, 0, u"%s", 20},
  };
  for (const auto& c : cases) {
    TCHAR format[24] = u"junk";
    EXPECT_EQ(StrGetFieldTypeTextFormatString(c.name, c.size, format, c.quoted, c.dateKind), c.code)
        << std::string(c.name, c.name + std::char_traits<TCHAR>::length(c.name));
    EXPECT_EQ(U16(format), c.format);
  }
  TCHAR format[24] = u"keep";
  EXPECT_EQ(StrGetFieldTypeTextFormatString(nullptr, 4, format, FALSE, 0), 0);
  EXPECT_EQ(U16(format), u"keep");
  EXPECT_EQ(StrGetFieldTypeTextFormatString(u"int", 4, nullptr, FALSE, 0), 7);
}

TEST(DataTypeNamesTest, ExcelColumnNames) {
  const struct {
    int column;
    const TCHAR* name;
    int letters;
  } cases[] = {
      {1, u"A", 1},    {26, u"Z", 1},     {27, u"AA", 2},   {28, u"AB", 2},         {52, u"AZ", 2},
      {53, u"BA", 2},  {702, u"ZZ", 2},   {703, u"AAA", 3}, {18278, u"ZZZ", 3},     {0, u"", 0},
      {-5, u"", 0},    {2147483647, u"FXSHRXW", 7},
  };
  for (const auto& c : cases) {
    TCHAR name[8] = u"junk";
    EXPECT_EQ(StrGetExcelColumnName(c.column, name), c.letters) << c.column;
    EXPECT_EQ(U16(name), c.name) << c.column;
  }
  EXPECT_EQ(StrGetExcelColumnName(28, nullptr), 2);
}

TEST(DataTypeNamesTest, ArrayCopiesWithinTheArray) {
  const struct {
    int from, count, to;
    std::vector<int> after;
  } cases[] = {
      {0, 3, 1, {1, 1, 2, 3, 5}},  // overlapping forward
      {2, 3, 0, {3, 4, 5, 4, 5}},  // overlapping backward
      {0, 2, 3, {1, 2, 3, 1, 2}},
      {1, 0, 0, {1, 2, 3, 4, 5}},  // nothing for a count below 1
      {1, -2, 0, {1, 2, 3, 4, 5}},
      {-1, 2, 0, {1, 2, 3, 4, 5}},  // nor for a negative index
  };
  for (const auto& c : cases) {
    std::vector<int> ints{1, 2, 3, 4, 5};
    std::vector<double> reals{1, 2, 3, 4, 5};
    EXPECT_EQ(GfxArrayIntCopy(ints.data(), c.from, c.count, c.to), 0);
    EXPECT_EQ(GfxArrayDoubleCopy(reals.data(), c.from, c.count, c.to), 0);
    EXPECT_EQ(ints, c.after) << c.from << " " << c.count << " " << c.to;
    EXPECT_EQ(reals, std::vector<double>(c.after.begin(), c.after.end()));
  }
  EXPECT_EQ(GfxArrayIntCopy(nullptr, 0, 3, 1), 0);
  EXPECT_EQ(GfxArrayDoubleCopy(nullptr, 0, 3, 1), 0);
}

TEST(DataTypeNamesTest, ExportedByName) {
  for (const char* name : {"StrGetDataTypeIndexByName", "StrGetDataTypeIndexByNameA", "StrGetDataTypeNameByIndex",
                           "StrGetFieldTypeNumFormatString", "StrGetFieldTypeTextFormatString",
                           "StrGetExcelColumnName", "GfxArrayIntCopy", "GfxArrayDoubleCopy"})
    EXPECT_NE(dlsym(RTLD_DEFAULT, name), nullptr) << name;
}

}  // namespace
