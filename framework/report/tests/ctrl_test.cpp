// CMyReportCtrl without a window: modified tracking, the five column lists,
// width lists, caption-and-width texts and the settings-database source.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "settings_test_db.h"
#include "test_env.h"

namespace {

class Rec : public CMyReportRecordBase {
 public:
  explicit Rec(double amount = 0, int checked = 0) {
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CMyReportRecordItemText(u"name"));
    AddItem(new CMyReportRecordItemNumber(amount));
    AddItem(new CMyReportRecordItemCheck(checked));
    AddItem(new CMyReportRecordItemUInt64(static_cast<UINT64>(amount)));
  }
};

class Fixture : public ::testing::Test {
 protected:
  void SetUp() override { report.InitReportColumns2(u":#5;Name:80;Amount:>60;On:30;Big:60", 80, u';', 0, -1, 0); }
  Rec* Add(double amount, int checked = 0) {
    auto* r = new Rec(amount, checked);
    report.AddRecord(r);
    return r;
  }
  CMyReportCtrl report;
};

TEST_F(Fixture, DirtyBitsOfTheControl) {
  Rec* a = Add(1);
  a->m_vtBookmark.lVal = 0x10;
  EXPECT_EQ(report.IsAdded(a), 0);  // 0x10 without 0x200
  a->m_vtBookmark.lVal = 0x210;
  EXPECT_EQ(report.IsAdded(a), 1);
  BYTE newRow = 0;
  EXPECT_EQ(report.IsModified(a, &newRow), 1);
  EXPECT_EQ(newRow, 1);
  a->m_vtBookmark.lVal = 0x500;
  EXPECT_EQ(report.IsModified(a, &newRow), 0);
  EXPECT_EQ(report.IsRedundant(a), 1);
  EXPECT_EQ(report.IsInvalid(a), 1);
  EXPECT_EQ(report.IsDeleted(a), 0);
  a->m_vtBookmark.lVal = 0;
  EXPECT_EQ(report.SetModified(a, 1, 0, 0, 0, 0, 0, nullptr), 1);
  EXPECT_EQ(a->m_vtBookmark.lVal, 0xF0);
  EXPECT_EQ(report.SetModified(a, 1, 0, 0, 0, 0, 0, nullptr), 0);
  EXPECT_EQ(report.IsUpdated(a), 1);
  EXPECT_EQ(report.IsDeleted(a), 1);
}

TEST_F(Fixture, SetRecordModifiedRules) {
  Rec* a = Add(1);
  Rec* b = Add(2);
  report.Populate();
  CXTPReportRow* rowA = report.GetRows()->GetAt(0);
  CXTPReportRow* rowB = report.GetRows()->GetAt(1);
  // updated 1, added left: sets 0x20 and writes "*"; again: nothing.
  EXPECT_EQ(report.SetRecordModified(0, rowA, a, 1, -1, 0), 1);
  EXPECT_EQ(a->m_vtBookmark.lVal, 0x20);
  EXPECT_EQ(a->GetItem(0)->GetCaption(nullptr), u"*");
  a->GetItem(0)->SetCaption(u"x");
  EXPECT_EQ(report.SetRecordModified(0, rowA, a, 1, -1, 0), 0);
  EXPECT_EQ(a->GetItem(0)->GetCaption(nullptr), u"x");
  // A flagged record with added 0: clears 0x10 and writes "*".
  b->m_vtBookmark.lVal = 0xF0;
  BYTE last = 0;
  EXPECT_EQ(report.SetRecordModified(0, rowB, b, -1, 0, 0, &last), 1);
  EXPECT_EQ(b->m_vtBookmark.lVal, 0xE0);
  EXPECT_EQ(b->GetItem(0)->GetCaption(nullptr), u"*");
  EXPECT_EQ(last, 1);  // rowB is the last row
  last = 0;
  EXPECT_EQ(report.SetRecordModified(0, rowA, a, 0, -1, 0, &last), 1);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(a->GetItem(0)->GetCaption(nullptr), u"");
  EXPECT_EQ(report.SetRecordModified(0, rowA, nullptr, 1, 1, 0), 0);
}

TEST_F(Fixture, ModifiedCountsAndSums) {
  Rec* added = Add(10, 1);
  Rec* updated = Add(20);
  Rec* deleted = Add(30, 1);
  Add(40);  // clean
  Rec* marked = Add(50);
  added->m_vtBookmark.lVal = 0x10;
  updated->m_vtBookmark.lVal = 0x20;
  deleted->m_vtBookmark.lVal = 0x60;
  marked->SetModified(1, 0, -1);  // 0xF0: added and flagged
  report.Populate();
  int a = -1, u = -1, d = -1, checked = -1, flagged = -1;
  double sum = 0;
  EXPECT_EQ(report.GetModifiedCount(&a, &u, &d, 3, &checked, &flagged, 2, &sum, 0, FALSE), 4);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(u, 2);
  EXPECT_EQ(d, 1);
  EXPECT_EQ(checked, 2);
  EXPECT_EQ(flagged, 1);
  EXPECT_DOUBLE_EQ(sum, 110);  // a divisor of 0 adds the raw values
  EXPECT_EQ(report.GetModifiedCount(nullptr, nullptr, nullptr, -1, nullptr, nullptr, 4, &sum, 10, TRUE), 4);
  EXPECT_DOUBLE_EQ(sum, 11);
  EXPECT_EQ(report.GetModifiedCount(), 4);
}

TEST_F(Fixture, ValidRowsFindAndSelectionChecks) {
  Add(1)->SetTextValue(1, u"  ab  ");
  Add(2)->SetTextValue(1, u"abc");
  Add(3)->SetTextValue(1, u" ");
  report.Populate();
  EXPECT_EQ(report.GetValidRowsCount(1, 2), 2);
  EXPECT_EQ(report.GetValidRowsCount(1, 3), 1);
  EXPECT_EQ(report.GetValidRowsCount(-1, 0), 0);
  EXPECT_EQ(report.FindRecordByNum(0, 2, 2), report.GetRecords()->GetAt(1));
  EXPECT_EQ(report.FindRecordByNum(1, 2, 1), nullptr);
  EXPECT_EQ(report.FindRecordByNum(9, 2, 1), nullptr);
  EXPECT_EQ(report.SetFocusedRowByRecord(report.GetRecords()->GetAt(2), 0), 1);
  EXPECT_EQ(report.GetFocusedRow()->GetRecord(), report.GetRecords()->GetAt(2));
  EXPECT_EQ(report.SetFocusedRowByRecord(nullptr, 0), 0);

  auto* r0 = static_cast<CMyReportRecordBase*>(report.GetRecords()->GetAt(0));
  auto* r1 = static_cast<CMyReportRecordBase*>(report.GetRecords()->GetAt(1));
  r0->SetModified(1, 0, -1);
  r1->SetNumberValue(2, 0.0);
  r1->SetModified(1, 0, -1);
  report.GetSelectedRows()->Select(report.GetRows()->GetAt(0));
  report.GetSelectedRows()->Add(report.GetRows()->GetAt(1));
  report.GetSelectedRows()->Add(report.GetRows()->GetAt(2));
  int with = -1, modWith = -1, modWithout = -1;
  EXPECT_EQ(GfxCheckModifiedOfReport(&report, 2, &with, &modWith, &modWithout), 0);
  EXPECT_EQ(with, 2);
  EXPECT_EQ(modWith, 1);
  EXPECT_EQ(modWithout, 1);
  EXPECT_EQ(GfxCheckModifiedOfReport(nullptr, 2, &with, &modWith, &modWithout), 0);
  EXPECT_EQ(with + modWith + modWithout, 0);
}

TEST_F(Fixture, RangeVisibilityAndPlusMinus) {
  report.SetColumnVisibleWithRange(1, 9, 2, 0, 5);
  EXPECT_FALSE(report.GetColumns()->GetAt(1)->IsVisible());
  EXPECT_EQ(report.GetColumns()->GetAt(1)->GetWidth(), 5);
  EXPECT_TRUE(report.GetColumns()->GetAt(2)->IsVisible());
  report.SetColumnVisibleWithRange(0, 4, -1, 1, -1);
  EXPECT_EQ(report.GetColumns()->GetVisibleColumnsCount(), 5);
  report.SetPlusMinusColumnWithIndex(1, 3, 1, 1);
  EXPECT_FALSE(report.GetColumns()->GetAt(1)->IsExpanded());
  EXPECT_FALSE(report.GetColumns()->GetAt(2)->IsVisible());
  EXPECT_FALSE(report.GetColumns()->GetAt(3)->IsVisible());
  report.SetPlusMinusColumn(1, 2, 1, 1);
  EXPECT_TRUE(report.GetColumns()->GetAt(1)->IsExpanded());
  EXPECT_TRUE(report.GetColumns()->GetAt(3)->IsVisible());
  report.SetPlusMinusColumn(1, 2, 1, 2);
  EXPECT_TRUE(report.GetColumns()->GetAt(1)->IsExpanded());
}

// ---- the five lists ----------------------------------------------------------------
TEST(ColumnLists, BuildAndUpdateMode) {
  CMyReportCtrl report;
  // Two captions with an empty item between them: item indexes 0 and 2.
  EXPECT_EQ(report.InitReportColumns3(u"이름;;메모", nullptr, nullptr, nullptr, u"50;;?40", 80, 0, 1), 3);
  ASSERT_EQ(report.GetColumns()->GetCount(), 2);
  EXPECT_EQ(report.GetColumns()->GetAt(0)->GetItemIndex(), 0);
  EXPECT_EQ(report.GetColumns()->GetAt(1)->GetItemIndex(), 2);
  EXPECT_FALSE(report.GetColumns()->GetAt(1)->IsVisible());
  EXPECT_EQ(report.GetColumns()->GetAt(1)->GetWidth(), 40);

  EXPECT_EQ(report.InitReportColumns3(u"종류;상태;금액;암호", u"1:a;2:b\t(null)", u"c;D;r;p", u"#;?;>;*", u";30;?60;40",
                                      80, 2, 1),
            6);
  CXTPReportColumns* cols = report.GetColumns();
  ASSERT_EQ(cols->GetCount(), 6);
  EXPECT_EQ(cols->GetAt(0)->GetWidth(), 8);
  EXPECT_FALSE(cols->GetAt(1)->IsVisible());
  CXTPReportColumn* kind = cols->Find(2);
  EXPECT_EQ(kind->GetWidth(), 80);
  EXPECT_FALSE(kind->IsEditable());
  EXPECT_EQ(kind->GetEditOptions()->GetConstraints()->GetCount(), 2);
  ASSERT_EQ(kind->GetEditOptions()->GetButtonCount(), 1);
  EXPECT_FALSE(kind->GetEditOptions()->GetButton(0)->IsInsideCellButton());
  EXPECT_FALSE(cols->Find(3)->IsVisible());
  EXPECT_EQ(cols->Find(3)->GetEditOptions()->GetConstraints()->GetCount(), 0);
  EXPECT_EQ(cols->Find(4)->GetAlignment(), DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  EXPECT_FALSE(cols->Find(4)->IsVisible());
  EXPECT_TRUE(cols->Find(5)->GetEditOptions()->m_dwEditStyle & ES_PASSWORD);

  // A language change: same columns and records, new captions, widths, constraints.
  auto* record = new CMyReportRecordBase;
  report.AddRecord(record);
  CXTPReportColumn* before = cols->Find(2);
  EXPECT_EQ(report.ResetColumns(u"Kind;State;Amount;Secret", u"1:x\t\t\t", nullptr, nullptr, u"70;30;60;40", 80, 2),
            6);
  EXPECT_EQ(cols->Find(2), before);
  EXPECT_EQ(before->GetCaption(), u"Kind");
  EXPECT_EQ(before->GetWidth(), 70);
  EXPECT_EQ(before->GetEditOptions()->GetConstraints()->GetCount(), 1);
  EXPECT_TRUE(cols->Find(3)->IsVisible());
  EXPECT_EQ(report.GetRecords()->GetCount(), 1);
}

TEST(WidthLists, WrittenAndRestored) {
  CMyReportCtrl report;
  report.InitReportColumns2(u":#8;A:30;B:40;C:80", 80, u';', 0, -1, 0);
  report.GetColumns()->GetAt(2)->SetVisible(FALSE);
  CString widths;
  int first = 0;
  EXPECT_EQ(GfxReportGetColumnWidth(&report, &first, widths), 4);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(widths, u"30;?40;80");

  report.GetColumns()->GetAt(1)->SetWidth(99);
  report.GetColumns()->GetAt(2)->SetVisible(TRUE);
  report.GetColumns()->GetAt(3)->SetWidth(5);
  EXPECT_EQ(report.ResetColumnWidthByText(widths, 1, 80, 33, 0), 4);
  EXPECT_EQ(report.GetColumns()->GetAt(1)->GetWidth(), 30);
  EXPECT_FALSE(report.GetColumns()->GetAt(2)->IsVisible());
  EXPECT_EQ(report.GetColumns()->GetAt(2)->GetWidth(), 33);  // the number after '?' is not read
  EXPECT_EQ(report.GetColumns()->GetAt(3)->GetWidth(), 80);

  EXPECT_EQ(report.ResetColumnWidthByText(u"?;제목:0;x", 1, 0, 44, 1), 4);
  EXPECT_FALSE(report.GetColumns()->GetAt(1)->IsVisible());
  EXPECT_EQ(report.GetColumns()->GetAt(1)->GetWidth(), 44);
  EXPECT_EQ(report.GetColumns()->GetAt(2)->GetWidth(), 44);
  EXPECT_EQ(report.GetColumns()->GetAt(2)->GetCaption(), u"제목");
  EXPECT_EQ(report.GetColumns()->GetAt(3)->GetCaption(), u"x");

  EXPECT_EQ(report.ResetColumnWidthByText2(u"가;나", u"25;0", 1, 80, 15, 1), 3);
  EXPECT_EQ(report.GetColumns()->GetAt(1)->GetCaption(), u"가");
  EXPECT_EQ(report.GetColumns()->GetAt(1)->GetWidth(), 25);
  EXPECT_EQ(report.GetColumns()->GetAt(2)->GetWidth(), 15);
  CString none;
  EXPECT_EQ(GfxReportGetColumnWidth(nullptr, nullptr, none), 0);
  EXPECT_TRUE(none.IsEmpty());
}

TEST(CaptionAndWidthText, KeepsRenamesAndRemoves) {
  CMyReportCtrl report;
  report.InitReportColumns2(u"a;b;c;d;e;f", 80, u';', 0, -1, 0);
  EXPECT_EQ(report.ResetColumnsCaptionAndWidth(u"번호:-30;이름:g50;숨김:?40;메모", 70, 0), 4);
  CXTPReportColumns* cols = report.GetColumns();
  ASSERT_EQ(cols->GetCount(), 4);
  EXPECT_EQ(cols->GetAt(0)->GetCaption(), u"번호");
  EXPECT_EQ(cols->GetAt(0)->GetAlignment() & 3, DT_CENTER);
  EXPECT_EQ(cols->GetGroupsOrder()->IndexOf(cols->GetAt(1)), 0);
  EXPECT_FALSE(cols->GetAt(2)->IsVisible());
  EXPECT_EQ(cols->GetAt(3)->GetWidth(), 70);
  EXPECT_EQ(report.ResetColumnsCaptionAndWidth(u"x:10,y:20,z:30,w:40,v:50", 70, 0), 5);
  EXPECT_EQ(cols->GetCount(), 5);
  EXPECT_EQ(cols->GetAt(4)->GetCaption(), u"v");
}

// ---- settings database -----------------------------------------------------------------
class MenuDb : public ::testing::Test {
 protected:
  void SetUp() override {
    path = settings_test::CopyOfStagedDatabase("menu_db");
    ASSERT_FALSE(path.empty()) << "staged settings database not found";
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(
        "INSERT INTO APP_MENU_INFO (menu_idx, menu_code, is_valid, child_cnt, child_col_cnt, child_cols, col_types, "
        "col_constraints, child_titles_kor, child_titles_eng) VALUES (7, 'shop.items', 1, 2, 4, "
        "'30;60;?40\n50;50\n', ';c;\n;;\n', '\t1:신규;2:완료\t\nSTATE_WORDS @ 1:new;2:done\n', "
        "'번호;상태;메모\n이름;값\n', 'No;State;Memo\nName;Value\n');"
        "INSERT INTO APP_MENU_INFO (menu_idx, menu_code, is_valid, child_titles_eng) VALUES (3, 'shop.items', 0, "
        "'old\n');"
        "INSERT INTO WORD_CODE (word_idx, code, title, title_eng) VALUES (1, 'STATE_WORDS', 'x', '5:five;6:six');");
  }
  void TearDown() override { sqlite3_close(db); }
  void Exec(const char* sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  }
  std::string path;
  sqlite3* db = nullptr;
};

TEST_F(MenuDb, ColumnsByLanguageFromTheMenuRow) {
  CMyReportCtrl report;
  int children = 0, childColumns = 0;
  EXPECT_EQ(report.InitReportColumnsByLangId(db, 1, u"shop.items", 2, 1, &children, &childColumns, 80, 1, 1), 7);
  EXPECT_EQ(children, 2);
  EXPECT_EQ(childColumns, 4);
  CXTPReportColumns* cols = report.GetColumns();
  ASSERT_EQ(cols->GetCount(), 4);
  EXPECT_EQ(cols->GetAt(1)->GetCaption(), u"번호");
  EXPECT_EQ(cols->GetAt(1)->GetWidth(), 30);
  EXPECT_EQ(cols->GetAt(2)->GetCaption(), u"상태");
  EXPECT_EQ(cols->GetAt(2)->GetEditOptions()->GetConstraints()->GetCount(), 2);
  EXPECT_EQ(cols->GetAt(2)->GetEditOptions()->GetConstraints()->GetAt(1)->m_strConstraint, u"완료");
  EXPECT_FALSE(cols->GetAt(3)->IsVisible());

  // English, line 2: the word key's text from WORD_CODE; update mode keeps the columns.
  CMyReportCtrl second;
  EXPECT_EQ(second.InitReportColumnsByLangId(db, 1, u"shop.items", 1, 2, nullptr, nullptr, 80, 0, 1), 7);
  ASSERT_EQ(second.GetColumns()->GetCount(), 2);
  EXPECT_EQ(second.GetColumns()->GetAt(0)->GetCaption(), u"Name");
  EXPECT_EQ(second.GetColumns()->GetAt(0)->GetEditOptions()->GetConstraints()->GetAt(0)->m_strConstraint, u"five");
  CXTPReportColumn* keep = second.GetColumns()->GetAt(0);
  EXPECT_EQ(second.ResetColumnsByLangId(db, 1, u"shop.items", 2, nullptr, nullptr, 2, 80, 0), 7);
  EXPECT_EQ(second.GetColumns()->GetAt(0), keep);
  EXPECT_EQ(keep->GetCaption(), u"이름");

  EXPECT_EQ(report.InitReportColumnsByLangId(db, 1, u"none", 2, 1, nullptr, nullptr, 80, 0, 1), 0);
  EXPECT_EQ(report.InitReportColumnsByLangId(nullptr, 1, u"shop.items", 2, 1, nullptr, nullptr, 80, 0, 1), 0);
}

TEST_F(MenuDb, UnknownWordIsAddedWithItsDefault) {
  Exec("UPDATE APP_MENU_INFO SET col_constraints = 'NEW_WORDS @ 1:a;2:b\n' WHERE menu_idx = 7");
  CMyReportCtrl report;
  report.InitReportColumnsByLangId(db, 3, u"shop.items", 2, 1, nullptr, nullptr, 80, 0, 1);
  EXPECT_EQ(report.GetColumns()->GetAt(0)->GetEditOptions()->GetConstraints()->GetCount(), 2);
  sqlite3_stmt* st = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT com_idx, title, project_idx FROM WORD_CODE WHERE code = 'NEW_WORDS'", -1,
                               &st, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
  EXPECT_EQ(sqlite3_column_int(st, 0), 3);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "1:a;2:b");
  EXPECT_EQ(sqlite3_column_int(st, 2), 2);
  sqlite3_finalize(st);
}

}  // namespace

// The staged database carries the issue tracker's lists ("project.manager"):
// one column per cell of the row after the marker column, in both languages.
TEST(StagedMenuDb, IssueTrackerListsHaveAColumnPerCell) {
  const std::string path = settings_test::CopyOfStagedDatabase("menu_db_issues");
  ASSERT_FALSE(path.empty()) << "staged settings database not found";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  const struct {
    int line;
    int cells;
    int probe;
    const char16_t* english;
    const char16_t* korean;
  } cases[] = {{1, 14, 6, u"Project", u"프로젝트"}, {2, 36, 9, u"Subject", u"제목"},
               {2, 36, 28, u"Done %", u"진척도"},   {2, 36, 36, u"Author Name", u"작성자 이름"},
               {3, 5, 5, u"Watch", u"참관"},        {4, 8, 4, u"Path", u"경로"},
               {7, 19, 19, u"QA On", u"QA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "line " << c.line << " column " << c.probe);
    for (int language : {1, 2}) {
      CMyReportCtrl report;
      int children = 0;
      EXPECT_GT(
          report.InitReportColumnsByLangId(db, 1, u"project.manager", language, c.line, &children, nullptr, 80, 1, 1),
          0);
      EXPECT_EQ(children, 7);
      CXTPReportColumns* cols = report.GetColumns();
      ASSERT_EQ(cols->GetCount(), c.cells + 1);
      CXTPReportColumn* probe = cols->Find(c.probe);
      ASSERT_NE(probe, nullptr);
      EXPECT_EQ(std::u16string(probe->GetCaption()), language == 2 ? c.korean : c.english);
    }
  }
  // The unused lines give no columns.
  CMyReportCtrl empty;
  empty.InitReportColumnsByLangId(db, 1, u"project.manager", 1, 5, nullptr, nullptr, 80, 1, 1);
  EXPECT_LE(empty.GetColumns()->GetCount(), 1);
  sqlite3_close(db);
}
