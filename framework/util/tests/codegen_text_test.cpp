#include "str_codegen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct VarCase {
  const TCHAR* name;
  int type;
  BOOL prefix, capital;
  const TCHAR *variable, *typeName, *format, *initializer;
  int result;
};

TEST(CodegenTest, VariableNamesByType) {
  const VarCase cases[] = {
      {u"item count", 10, TRUE, TRUE, u"dwItemCount", u"DWORD", u"%u", u"=0", 11},
      {u"item count", 10, TRUE, FALSE, u"dwitemCount", u"DWORD", u"%u", u"=0", 11},
      {u"item count", 6, TRUE, TRUE, u"wItemCount", u"UINT", u"%d", u"=0", 10},
      {u"user_name", 19, TRUE, TRUE, u"szUserName", u"CString", u"'%s'", u"", 10},
      {u"user_name", 19, FALSE, FALSE, u"userName", u"CString", u"'%s'", u"", 8},
      {u"USER.NAME,x", 4, TRUE, TRUE, u"bUserNameX", u"BOOL", u"%d", u"=FALSE", 10},
      {u"flag", 2, TRUE, FALSE, u"cflag", u"char", u"'%c'", u"=0", 5},
      {u"a\tb", 9, TRUE, TRUE, u"nAB", u"long", u"%ld", u"=0", 3},
      {u"rate", 12, TRUE, TRUE, u"fRate", u"float", u"%lf", u"=0", 5},
      {u"rate", 13, TRUE, TRUE, u"fRate", u"double", u"%lf", u"=0", 5},
      {u"no 2nd", 7, TRUE, TRUE, u"nNo2Nd", u"int", u"%d", u"=0", 6},      // a word's first letter is upper
      {u"고객 id", 5, TRUE, TRUE, u"n고객Id", u"short", u"%d", u"=0", 5},  // Korean copied unchanged
      {u"x", 0, TRUE, TRUE, u"X", u"", u"", u"", 1},
      {u"memo", 14, TRUE, TRUE, u"nMemo", u"CString14", u"keep", u"", 5},  // format untouched
  };
  for (const auto& c : cases) {
    TCHAR var[64] = u"junk", args[64] = u"junk", type[32] = u"junk", init[32] = u"junk", format[32] = u"keep",
          plain[64] = u"junk";
    EXPECT_EQ(StrReplaceTextToCppVarType(c.name, var, args, type, init, format, plain, c.type, c.prefix, c.capital),
              c.result)
        << c.type;
    EXPECT_EQ(std::u16string(var), c.variable);
    EXPECT_EQ(std::u16string(args), c.variable);
    EXPECT_EQ(std::u16string(type), c.typeName);
    EXPECT_EQ(std::u16string(format), c.format);
    EXPECT_EQ(std::u16string(init), c.initializer);
    EXPECT_EQ(std::u16string(var).substr(std::u16string(var).size() - std::u16string(plain).size()), plain);
  }
}

TEST(CodegenTest, SystemTimeVariables) {
  TCHAR var[64], args[300], init[64] = u"junk", plain[64];
  EXPECT_EQ(StrReplaceTextToCppVarType(u"reg date", var, args, nullptr, init, nullptr, plain, 17, TRUE, TRUE), 8);
  EXPECT_EQ(std::u16string(var), u"tRegDate");
  EXPECT_EQ(std::u16string(plain), u"RegDate");
  EXPECT_EQ(std::u16string(args),
            u"tRegDate.wYear, tRegDate.wMonth, tRegDate.wDay, tRegDate.wHour, tRegDate.wMinute, tRegDate.wSecond");
  EXPECT_EQ(std::u16string(init), u"; GetLocalTime(&tRegDate)");
  // Without an argument-list out the initializer is not written.
  EXPECT_EQ(StrReplaceTextToCppVarType(u"reg date", nullptr, nullptr, nullptr, init, nullptr, nullptr, 16, TRUE, TRUE),
            8);
  EXPECT_EQ(init[0], 0);
  EXPECT_EQ(StrReplaceTextToCppVarType(nullptr, var, args, nullptr, init, nullptr, plain, 17, TRUE, TRUE), 0);
  EXPECT_EQ(var[0], 0);
}

TEST(CodegenTest, FunctionAndConstantNames) {
  TCHAR out[64];
  EXPECT_EQ(StrReplaceTextToCppFuncType(u"get_user name", out, TRUE), 11);
  EXPECT_EQ(std::u16string(out), u"GetUserName");
  EXPECT_EQ(StrReplaceTextToCppFuncType(u"get_user name", out, FALSE), 11);
  EXPECT_EQ(std::u16string(out), u"getUserName");
  struct Case {
    const TCHAR* name;
    const TCHAR* def;
  } cases[] = {{u"ABCdef", u"ABC_DEF"}, {u"myValue", u"MY_V_ALUE"}, {u"MY_VALUE", u"MY_VALUE"},
               {u"a_Bc", u"A_B_C"},     {u"x1", u"X1"},            {u"", u""}};
  for (const auto& c : cases) {
    EXPECT_EQ(StrReplaceTextToCppDefType(c.name, out), static_cast<int>(std::u16string(c.name).size()));
    EXPECT_EQ(std::u16string(out), c.def);
  }
}

struct StatementCase {
  int columnType, itemKind;
  BOOL ownNumber;
  const TCHAR* statement;
  const TCHAR* getter;
};

TEST(CodegenTest, ReportRecordStatements) {
  const StatementCase cases[] = {
      {2, 5, FALSE, u"\tAddItem(new CMyRecItemOptions(m_v));\r\n",
       u"\t\tDWORD GetName(){return GetOptionsValue(COL_X);}\r\n"},
      {3, 9, FALSE, u"\tAddItem(new CXTPReportRecordItemNumber(m_v));\r\n",
       u"\t\tBYTE GetName(){return (BYTE)GetNumberValue(COL_X);}\r\n"},
      {2, 10, FALSE, u"\tAddItem(new CXTPReportRecordItemText(m_v));\r\n",
       u"\t\tCString GetName(){return GetTextValue(COL_X);}\r\n"},
      {2, 0, FALSE, u"\tAddItem(new CMyReportRecordItemCheck(m_v));\r\n",
       u"\t\tBOOL GetName(){return GetCheckValue(COL_X);}\r\n"},
      {4, 9, FALSE, u"\tAddItem(new CMyReportRecordItemCheck(m_v));\r\n",
       u"\t\tBOOL GetName(){return GetCheckValue(COL_X);}\r\n"},
      {7, 5, FALSE, u"\tAddItem(new CMyRecItemOptions(m_v));\r\n",
       u"\t\tDWORD GetName(){return GetOptionsValue(COL_X);}\r\n"},
      {7, 0, TRUE, u"\tAddItem(new CMyReportRecordItemNumber(m_v));\r\n",
       u"\t\tDWORD GetName(){return (DWORD)GetNumberValue(COL_X);}\r\n"},
      {10, 0, FALSE, u"\tAddItem(new CXTPReportRecordItemNumber(m_v));\r\n",
       u"\t\tDWORD GetName(){return (DWORD)GetNumberValue(COL_X);}\r\n"},
      {11, 0, FALSE, u"\tAddItem(new CMyRecItemOptions(m_v));\r\n",
       u"\t\tDWORD GetName(){return GetOptionsValue(COL_X);}\r\n"},
      {13, 0, TRUE, u"\tAddItem(new CMyReportRecordItemNumber(m_v));\r\n",
       u"\t\tdouble GetName(){return GetNumberValue(COL_X);}\r\n"},
      {17, 0, FALSE, u"\tAddItem(new CMyReportRecordItemDateTime(m_v));\r\n",
       u"\t\tBOOL GetName(COleDateTime &dtVal){return GetDateValue(COL_X, dtVal);}\r\n"
       u"\t\tBOOL GetName(SYSTEMTIME &dtVal){return GetDateValue(COL_X, dtVal);}\r\n"},
      {20, 0, FALSE, u"\tpItem = AddItem(new CXTPReportRecordItemText(m_v));\r\n",
       u"\t\tCString GetName(){return GetTextValue(COL_X);}\r\n"},
      {21, 0, FALSE,
       u"\tpItem = AddItem(new CXTPReportRecordItemText(m_v));\r\n\t\t\tpItem->AddHyperlink(new "
       u"CXTPReportHyperlink(0, 255));\r\n",
       u"\t\tCString GetName(){return GetTextValue(COL_X);}\r\n"},
      {24, 0, FALSE,
       u"\tpItem = AddItem(new CXTPReportRecordItemText(m_v));\r\n\t\t\tpItem->SetTooltip(_T(\"\"));\r\n",
       u"\t\tCString GetName(){return GetTextValue(COL_X);}\r\n"},
      {99, 0, FALSE, u"\tAddItem(new CXTPReportRecordItemText(m_v));\r\n",
       u"\t\tCString GetName(){return GetTextValue(COL_X);}\r\n"},
  };
  for (const auto& c : cases) {
    TCHAR statement[300], getter[300];
    EXPECT_EQ(StrGetReportRecordAddItemStatement(c.columnType, u"m_v", u"Name", u"COL_X", statement, getter, 1, 2,
                                                 c.itemKind, c.ownNumber, TRUE),
              1);
    EXPECT_EQ(std::u16string(statement), c.statement) << c.columnType;
    EXPECT_EQ(std::u16string(getter), c.getter) << c.columnType;
  }
  TCHAR statement[300], getter[300];
  StrGetReportRecordAddItemStatement(12, u"v", u"N", u"C", statement, getter, 500, -3, 0, FALSE, FALSE);
  EXPECT_EQ(std::u16string(statement), std::u16string(80, u'\t') + u"AddItem(new CXTPReportRecordItemNumber(v));");
  EXPECT_EQ(std::u16string(getter), u"double GetN(){return GetNumberValue(C);}");
  EXPECT_EQ(StrGetReportRecordAddItemStatement(12, nullptr, nullptr, nullptr, nullptr, getter, 0, 0, 0, 0, 0), 1);
  EXPECT_EQ(std::u16string(getter), u"double Get(){return GetNumberValue();}");
}

TEST(CodegenTest, BlockCommentsOverwritten) {
  char a[] = "a/*b*/c";
  EXPECT_EQ(StrRemoveBlockCommentA(a, '#'), 1);
  EXPECT_STREQ(a, "a#####c");
  char open[] = "x/**/y/* z";
  EXPECT_EQ(StrRemoveBlockCommentA(open, ' '), 1);
  EXPECT_STREQ(open, "x    y/* z");
  TCHAR w[] = u"/* 주석 */ int a; /*/ x */";
  EXPECT_EQ(StrRemoveBlockComment(w, u' '), 2);
  EXPECT_EQ(std::u16string(w), u"         int a;         ");  // "/*/" does not close itself
  EXPECT_EQ(StrRemoveBlockComment(nullptr, u' '), 0);
}

TEST(CodegenTest, CodeCommentsRemoved) {
  struct Case {
    const TCHAR* text;
    const TCHAR* result;
    int lines;
  } cases[] = {
      {u"a=1; // x\nb=2; /* y\nz */c=3;", u"a=1; \nb=2; c=3;", 1},
      {u"a; // x\r\nb;", u"a; \r\nb;", 1},
      {u"/* a\n\n */x\n// end", u"x\n", 1},
      {u"x /* open\n", u"x ", 0},
      {u"a/b*c", u"a/b*c", 0},
      {u"", u"", 0},
  };
  for (const auto& c : cases) {
    std::u16string text(c.text);
    TCHAR out[64] = u"junk";
    int lines = -1;
    EXPECT_EQ(StrRemoveCodeCommentsBlockFromText(text.data(), &lines, out),
              static_cast<int>(std::u16string(c.result).size()));
    EXPECT_EQ(std::u16string(out), c.result);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(text, c.text);  // the source stays with a separate out
    EXPECT_EQ(StrRemoveCodeCommentsBlockFromText(text.data(), nullptr, nullptr),
              static_cast<int>(std::u16string(c.result).size()));
    EXPECT_EQ(std::u16string(text.c_str()), c.result);
  }
}

TEST(CodegenTest, BroadcastExtras) {
  struct Case {
    const TCHAR* text;
    const TCHAR* out;
    int extras;
  } cases[] = {
      {u"i:count=5;name=abc", u" --ei count 5 --es name abc", 2},
      {u"hello", u"hello", 0},
      {u"  Bool : on = true \nurl=http://x/?a=b", u" --eb on true --es url http://x/?a=b", 2},
      {u"k=a:b", u" --es k a:b", 1},                // a ':' in the value is no type
      {u"x=\r y = 2 \r=3\rl:=1", u" --es y 2", 1},  // CR separates; empty key or value skipped
      {u"이름=홍길동", u" --es 이름 홍길동", 1},
      {u"", u"", 0},
  };
  for (const auto& c : cases) {
    TCHAR out[200] = u"";
    EXPECT_EQ(StrTextToAndroidBroadcastCmdParams(c.text, out), c.extras) << (&c - cases);
    EXPECT_EQ(std::u16string(out), c.out);
  }
  // Items are read up to 199 characters: the rest of a longer item is lost.
  const std::u16string item = u"k=" + std::u16string(250, u'v');
  TCHAR out[400] = u"";
  EXPECT_EQ(StrTextToAndroidBroadcastCmdParams(item.c_str(), out), 1);
  EXPECT_EQ(std::u16string(out), u" --es k " + std::u16string(197, u'v'));
  EXPECT_EQ(StrTextToAndroidBroadcastCmdParams(nullptr, out), 0);
}

TEST(CodegenTest, FileExtensionParameters) {
  struct Case {
    const TCHAR* list;
    const TCHAR* format;
    int order;
    const TCHAR* wildcard;
    const TCHAR* out;
    int pieces;
  } cases[] = {
      {u"*.cpp;*.h", u"%s%s ", 0, u"-x", u"*.cpp-x *.h-x ", 2},
      {u"*.cpp;*.h", u"%s%s ", 1, u"-x", u"-x*.cpp -x*.h ", 2},
      {u"*.cpp;Makefile", u"[%s|%s]", 0, nullptr, u"[*.cpp|][Makefile|]", 2},
      {u"a;;b;", u"<%s%s>", 0, u"w", u"<a><><b>", 3},
      {u"", u"%s%s", 0, u"w", u"", 0},
  };
  for (const auto& c : cases) {
    TCHAR out[200] = u"";
    EXPECT_EQ(StrMakeFileExtToCommandParam(c.list, out, c.format, c.order, c.wildcard, u';'), c.pieces) << (&c - cases);
    EXPECT_EQ(std::u16string(out), c.out);
  }
  TCHAR out[300] = u"pre:";
  const std::u16string longItem = std::u16string(150, u'e') + u";x";
  EXPECT_EQ(StrMakeFileExtToCommandParam(longItem.c_str(), out, u"%s%s!", 0, u"", u';'), 2);
  EXPECT_EQ(std::u16string(out), u"pre:" + std::u16string(99, u'e') + u"x!");  // item and piece cut at 99
}

}  // namespace
