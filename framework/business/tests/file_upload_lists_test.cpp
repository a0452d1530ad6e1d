// The lecture manager's package, lecture and table-of-contents lists: the
// columns the staged settings database gives them, and their loads, saves and
// deletes on the wire against the web-API stand-in.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "business_replies.h"
#include "business_test_env.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/ui/window.h"
#include "report_setup.h"
#include "settings_test_db.h"

using namespace korvath::testing;

namespace {

std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }

// ---- the columns of the shipped settings database

class FileManagerColumnsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dbPath_ = settings_test::CopyOfStagedDatabase("file_manager");
    ASSERT_FALSE(dbPath_.empty()) << "staged settings database not found";
    ASSERT_EQ(sqlite3_open_v2(dbPath_.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP, 0, 0, 800, 600, nullptr, 0));
  }
  void TearDown() override {
    parent_.DestroyWindow();
    sqlite3_close_v2(db_);
  }
  // The list of `line` as the lecture manager sets it up.
  void Init(CMyReportCtrl& report, int line, int language) {
    ASSERT_TRUE(GfxInitReportCtrlByDb2(&report, db_, 0, u"file.manager", line, nullptr, nullptr, 0, 0, 300, 200,
                                       &parent_, static_cast<UINT>(400 + line), WS_TABSTOP | WS_BORDER, 1, 1, 1, 0, 0,
                                       0, -1, -1, 5, language, 80, 1, 1));
  }

  std::string dbPath_;
  sqlite3* db_ = nullptr;
  CWnd parent_;
};

TEST_F(FileManagerColumnsTest, EveryListGetsOneColumnPerCellOfItsRows) {
  struct ListCase {
    int line;
    int cells;  // of the list's row class, the marker included
    std::set<int> combos;
    int column;  // a column whose caption is checked
    const char* eng;
    const char* kor;
  };
  const ListCase lists[] = {
      {1, 50, {4, 5, 6, 8, 9, 32}, 7, "Title", "제목"},   // lectures
      {2, 48, {25, 33, 44, 45}, 30, "New File", "새 파일"},  // table of contents
      {3, 36, {}, 5, "Title", "제목"},                     // packages
  };
  for (int language : {1, 2}) {
    for (const ListCase& l : lists) {
      CMyReportCtrl report;
      Init(report, l.line, language);
      CXTPReportColumns* columns = report.GetColumns();
      ASSERT_EQ(columns->GetCount(), l.cells) << l.line;
      EXPECT_TRUE(columns->GetAt(0)->GetCaption().IsEmpty()) << l.line;  // the row marker
      EXPECT_FALSE(columns->Find(1)->IsVisible()) << l.line;             // the key
      EXPECT_EQ(U8(columns->Find(l.column)->GetCaption()), language == 2 ? l.kor : l.eng) << l.line;
      std::set<int> combos;
      for (int c = 1; c < l.cells; ++c) {
        ASSERT_NE(columns->Find(c), nullptr) << l.line << ":" << c;
        if (columns->Find(c)->GetEditOptions()->FindButton(XTP_ID_REPORT_COMBOBUTTON)) combos.insert(c);
      }
      EXPECT_EQ(combos, l.combos) << l.line;
      report.DestroyWindow();
    }
  }
}

TEST_F(FileManagerColumnsTest, FixedOptionColumnsCarryTheirChoices) {
  struct OptionCase {
    int line, column;
    DWORD value;
    const char* text;
  };
  const OptionCase options[] = {
      {1, 32, 7, "KRW"},     {2, 25, 4, "MP4"},  {2, 33, 2, "IMG"},
      {2, 44, 0, "*Origin*"}, {2, 44, 720, "720p"}, {2, 45, 0, "*No Limit*"}, {2, 45, 500, "500 MB"},
  };
  for (const OptionCase& o : options) {
    CMyReportCtrl report;
    Init(report, o.line, 1);
    CXTPReportColumn* column = report.GetColumns()->Find(o.column);
    ASSERT_NE(column, nullptr);
    CXTPReportRecordItemConstraint* c = column->GetEditOptions()->FindConstraint(static_cast<DWORD_PTR>(o.value));
    ASSERT_NE(c, nullptr) << o.line << ":" << o.column << ":" << o.value;
    EXPECT_EQ(U8(c->m_strConstraint), o.text);
    report.DestroyWindow();
  }
}

}  // namespace
