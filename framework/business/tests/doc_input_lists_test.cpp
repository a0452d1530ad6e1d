// The document writing dialog's cost table and files lists offscreen, on a
// copy of the staged settings database and the web-API stand-in: the cost
// arithmetic through the lists' notifications, rows from dropped files, the
// columns the settings database gives the four lists, the lists' server
// calls, and the save wire of a document.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "business_replies.h"
#include "business_test_env.h"
#include "doc_input_dlg.h"
#include "platform/base/codepage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "report_list_scaffold.h"
#include "settings_test_db.h"
#include "test_env.h"

using namespace korvath::testing;

namespace {

// Converts by pointer and length, not by terminator, so the whole string is compared, and failures
// print readable text next to the UTF-8 literals.
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }

// Sets one option and leaves the others at their defaults, so a call site names only the number it
// cares about.
SaveHandlerOptions FirstItem(int first) {
  SaveHandlerOptions o;
  o.first_item = first;
  return o;
}

// Fixture that owns what the dialog borrows: the settings copy, the open connection and a parent
// window. The dialog itself is made in each test through Make, because the document type and the
// database must be known before it is created.
class DocInputListsTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    BusinessApiTest::SetUp();
    // Language 1 gives the English captions and messages the tests compare with; the columns test
    // switches to 2 for the Korean ones.
    settings_.language_type = 1;
    login_.level = 5;
    // The name comes back in column 8 of dropped file rows and in their in_uname fields.
    LOGIN_INFO_SET_W(login_, user_name, u"김철수");
    // Works on a private copy because the connection below is opened for writing, and the staged
    // database must stay as it is.
    dbPath_ = settings_test::CopyOfStagedDatabase("doc_lists");
    // A fatal failure here skips the test body but not TearDown, so TearDown has to cope with a
    // null db_; sqlite3_close_v2 accepts null and does nothing.
    ASSERT_FALSE(dbPath_.empty()) << "staged settings database not found";
    ASSERT_EQ(sqlite3_open_v2(dbPath_.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"view", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900,
                                 nullptr, 0));
  }
  void TearDown() override {
    // The hook goes first because tests install lambdas that refer to their own locals or to the
    // fixture. The dialog follows, while the parent window and the connection it was given still
    // exist; closing the database earlier would leave it a dead handle.
    platform::ui::SetMessageBoxTestHook(nullptr);
    dlg_.reset();
    parent_.DestroyWindow();
    sqlite3_close_v2(db_);
    BusinessApiTest::TearDown();
  }
  // Replaces the current dialog. The assignment builds the new one before it destroys the old, so
  // tests that loop reset dlg_ first. The ASSERT returns only from this helper, not from the test
  // that called it.
  void Make(BYTE docType = 1, bool withDb = true) {
    dlg_ = std::make_unique<CDocInputDlg>(&parent_, &settings_, &login_, 0, 0, docType, 0);
    // The connection has to be there before Create: a dialog created without it has lists with no
    // configured columns.
    if (withDb) dlg_->SetSettingsDb(db_);
    ASSERT_TRUE(dlg_->Create(&parent_));
  }
  CMyReportCtrl& Cost() { return dlg_->GetCostReport(); }
  // Goes through the row at position i to its record and yields null if the record is of another
  // class. The report owns the record, so the pointer must not be kept across a reload.
  CMyReportRecordBase* CostRow(int i) {
    return dynamic_cast<CMyReportRecordBase*>(Cost().GetRows()->GetAt(i)->GetRecord());
  }
  // A notification as the report sends it: to its parent, the tab control.
  LRESULT Notify(CMyReportCtrl& report, UINT code, int row, int column, BOOL* cancel = nullptr) {
    // Zeroed so that a handler never reads stray pointers. A negative row or column leaves the
    // matching pointer null, which is how a click outside the rows or columns is imitated.
    XTP_NM_REPORTREQUESTEDIT nm{};
    nm.hdr.hwndFrom = report.GetSafeHwnd();
    nm.hdr.idFrom = static_cast<UINT_PTR>(::GetDlgCtrlID(report.GetSafeHwnd()));
    nm.hdr.code = code;
    nm.pRow = row >= 0 ? report.GetRows()->GetAt(row) : nullptr;
    // Find goes by the column's item index, the same number used for the record's cells, not by
    // its position on screen.
    nm.pColumn = column >= 0 ? report.GetColumns()->Find(column) : nullptr;
    nm.pItem = nm.pRow && nm.pColumn ? nm.pRow->GetRecord()->GetItem(nm.pColumn) : nullptr;
    const LRESULT r =
        ::SendMessage(::GetParent(report.GetSafeHwnd()), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    // SendMessage returns only after the handler has run, so the handler's verdict is already in
    // nm and can be copied out.
    if (cancel) *cancel = nm.bCancel;
    return r;
  }

  std::string dbPath_;
  // Owned by the fixture; the dialog only receives the raw pointer through SetSettingsDb.
  sqlite3* db_ = nullptr;
  CWnd parent_;
  std::unique_ptr<CDocInputDlg> dlg_;
};

// ---- the cost table

TEST_F(DocInputListsTest, CostTableStartsWithTwoHundredEmptyRowsTheLastOfThemTheDummy) {
  Make();
  // Rows are numbered 0 to 199, so the dummy record sits at index 199.
  ASSERT_EQ(Cost().GetRows()->GetCount(), 200);
  EXPECT_EQ(dlg_->GetCostDummyRecord(), Cost().GetRows()->GetAt(199)->GetRecord());
  CMyReportRecordBase* row = CostRow(0);
  ASSERT_NE(dynamic_cast<CDocCostRptCtlRecord*>(row), nullptr);
  EXPECT_EQ(row->GetItemCount(), 16);
  EXPECT_EQ(row->GetNumberValue(1), 0);
  EXPECT_EQ(row->GetNumberValue(10), 0);
  EXPECT_TRUE(row->GetTextValue(4).IsEmpty());
  // Blank rows must start unmodified, because a save sends the modified rows: the saving test
  // expects one cost row on the wire, not 200.
  EXPECT_FALSE(row->IsModified());
}

// Columns: 7 quantity, 8 base cost, 9 unit cost, 10 total, 11 discount rate, 12 tax included, 13
// VAT. An edited unit cost fills an empty base cost, and an edited base cost fills an empty unit
// cost. The total is quantity times unit cost, and VAT is a tenth of it, or 0 when tax is
// included.
TEST_F(DocInputListsTest, CostEditsRecomputeTheRow) {
  struct Case {
    const char* what;
    // The cell values put in the row before the notification; the want fields below are what the
    // handler must leave there.
    double qty, base, unit, total;
    int taxIncluded;
    int column;
    // The rate is the discount from base to unit cost in percent: (1250 - 1000) / 1250 gives 20.
    // It stays 0 where there is no base cost to compare with, or where both costs are equal.
    double wantBase, wantUnit, wantTotal, wantVat, wantRate;
  } cases[] = {
      {"unit cost, no base", 3, 0, 1000, 0, 0, 9, 1000, 1000, 3000, 300, 0},
      {"unit cost below the base", 3, 1250, 1000, 0, 0, 9, 1250, 1000, 3000, 300, 20},
      {"base cost, no unit cost", 2, 500, 0, 0, 0, 8, 500, 500, 1000, 100, 0},
      {"base cost beside a unit cost: unchanged", 3, 500, 400, 77, 0, 8, 500, 400, 77, 0, 0},
      {"tax ticked", 3, 0, 1000, 3000, 1, 12, 0, 1000, 3000, 0, 0},
      {"tax unticked", 3, 0, 1000, 3000, 0, 12, 0, 1000, 3000, 300, 0},
      {"typed total stays", 3, 0, 1000, 5000, 0, 10, 0, 1000, 5000, 500, 0},
      {"quantity", 4, 0, 250, 0, 0, 7, 0, 250, 1000, 100, 0},
      {"discount rate: unchanged", 3, 1250, 1000, 11, 0, 11, 1250, 1000, 11, 0, 0},
  };
  Make();
  // Each case gets a row of its own, so no result carries over, and nine cases stay far from the
  // dummy row at 199.
  int row = 0;
  for (const Case& c : cases) {
    CMyReportRecordBase* rec = CostRow(row);
    // Setting cells directly triggers no arithmetic; only the notification sent afterwards does.
    // That makes it possible to prepare any state, such as a total of 5000 beside 3 x 1000, and
    // then see which cells one edit rewrites.
    rec->SetNumberValue(7, c.qty);
    rec->SetNumberValue(8, c.base);
    rec->SetNumberValue(9, c.unit);
    rec->SetNumberValue(10, c.total);
    rec->SetCheckValue(12, c.taxIncluded);
    // The tax column is a check box and reports a tick with its own code; the other columns report
    // a changed value. A typed total of 5000 is kept and gives VAT 500, although 3 x 1000 would be
    // 3000.
    Notify(Cost(), c.column == 12 ? XTP_NM_REPORT_CHECKED : XTP_NM_REPORT_VALUECHANGED, row, c.column);
    EXPECT_DOUBLE_EQ(rec->GetNumberValue(8), c.wantBase) << c.what;
    EXPECT_DOUBLE_EQ(rec->GetNumberValue(9), c.wantUnit) << c.what;
    EXPECT_DOUBLE_EQ(rec->GetNumberValue(10), c.wantTotal) << c.what;
    EXPECT_DOUBLE_EQ(rec->GetNumberValue(13), c.wantVat) << c.what;
    EXPECT_DOUBLE_EQ(rec->GetNumberValue(11), c.wantRate) << c.what;
    // Expected in every case, also where the numbers stay as they were: an edit marks the row for
    // saving whether or not it led to a recalculation.
    EXPECT_TRUE(rec->IsModified()) << c.what;
    ++row;
  }
  EXPECT_TRUE(dlg_->IsListChanged());
  // No edit of a row above the dummy row adds a row.
  EXPECT_EQ(Cost().GetRows()->GetCount(), 200);
}

TEST_F(DocInputListsTest, CostTotalsReachTheSummaryRowAndTheDummyRowGrowsTheTable) {
  // Type 13 differs from type 1 in what the summary row shows, the average instead of the sum, and
  // in how a fractional quantity is displayed.
  for (BYTE type : {1, 13}) {
    Make(type);
    CDocCostRptCtlRecord* sum = dlg_->AddCostSummaryRecord();
    ASSERT_NE(sum, nullptr);
    // A second call hands back the existing record, so callers may ask repeatedly without adding
    // rows.
    EXPECT_EQ(dlg_->AddCostSummaryRecord(), sum);  // one summary row
    for (int i = 0; i < 2; ++i) {
      // Quantity 1.5 at 1000 and at 2000 gives 1500 and 3000. A fractional quantity shows that the
      // product is not cut to whole units.
      CostRow(i)->SetNumberValue(7, 1.5);
      CostRow(i)->SetNumberValue(9, 1000.0 * (i + 1));
      Notify(Cost(), XTP_NM_REPORT_VALUECHANGED, i, 9);
    }
    // 1500 + 3000; VAT 450; the summary row itself counts as no line.
    EXPECT_DOUBLE_EQ(dlg_->GetCostTotal(), 4500) << int(type);
    EXPECT_DOUBLE_EQ(dlg_->GetVatTotal(), 450) << int(type);
    // 4500 over the two filled lines gives 2250, so the remaining blank rows do not count as lines
    // either.
    EXPECT_DOUBLE_EQ(dlg_->GetCostAverage(), 2250) << int(type);
    EXPECT_EQ(U8(sum->GetTextValue(4)), type == 13 ? "Average" : "The sum");
    // For type 13 the total column of the summary row carries the average, while its VAT column
    // keeps the full 450 for both types.
    EXPECT_DOUBLE_EQ(sum->GetNumberValue(10), type == 13 ? 2250 : 4500);
    EXPECT_DOUBLE_EQ(sum->GetNumberValue(13), 450);
    // Compares two truth values: the caption must read "1.5" for type 13 and must not for type 1.
    EXPECT_EQ(U8(CostRow(0)->GetNumberCaption(7)) == "1.5", type == 13);

    // The dummy row (row 199) edited: a new empty row follows and becomes the dummy.
    CXTPReportRecord* dummy = dlg_->GetCostDummyRecord();
    // Counted with the summary row already in the table, so the row added by the edit is found at
    // index rows.
    const int rows = Cost().GetRows()->GetCount();
    Notify(Cost(), XTP_NM_REPORT_VALUECHANGED, 199, 4);
    EXPECT_EQ(Cost().GetRows()->GetCount(), rows + 1);
    EXPECT_NE(dlg_->GetCostDummyRecord(), dummy);
    EXPECT_EQ(dlg_->GetCostDummyRecord(), Cost().GetRows()->GetAt(rows)->GetRecord());
    // Closes this dialog before the next type is made, since Make would otherwise hold two at
    // once.
    dlg_.reset();
  }
}

// An edit request comes before the cell opens, and setting bCancel refuses it. For the types in
// the TRUE cases the total can only come from quantity and unit cost; the FALSE ones let the user
// type it over.
TEST_F(DocInputListsTest, OnlyTheseTypesMayTypeTheTotal) {
  const struct {
    BYTE type;
    BOOL cancelled;
  } cases[] = {{2, FALSE}, {5, FALSE}, {10, FALSE}, {15, FALSE}, {1, TRUE}, {3, TRUE}, {11, TRUE}, {16, TRUE}};
  for (const auto& c : cases) {
    Make(c.type);
    // Starts at 2, which is neither TRUE nor FALSE, so a value that was never written cannot match
    // either expectation.
    BOOL cancel = 2;
    Notify(Cost(), XTP_NM_REPORT_REQUESTEDIT, 0, 10, &cancel);
    EXPECT_EQ(cancel, c.cancelled) << int(c.type);
    cancel = 2;
    Notify(Cost(), XTP_NM_REPORT_REQUESTEDIT, 0, 9, &cancel);
    EXPECT_EQ(cancel, FALSE) << int(c.type);  // other columns keep the default
    dlg_.reset();
  }
}

// The row holds 3 x 10, so a recalculation would show 30 in the total column. The 0 that remains
// proves that a notification lacking its row or its column is dropped before any arithmetic, and
// that it adds no row.
TEST_F(DocInputListsTest, NotificationsWithoutRowOrColumnChangeNothing) {
  Make();
  CostRow(0)->SetNumberValue(7, 3.0);
  CostRow(0)->SetNumberValue(9, 10.0);
  Notify(Cost(), XTP_NM_REPORT_VALUECHANGED, -1, 9);
  Notify(Cost(), XTP_NM_REPORT_CHECKED, 0, -1);
  EXPECT_EQ(CostRow(0)->GetNumberValue(10), 0);
  EXPECT_EQ(Cost().GetRows()->GetCount(), 200);
}

TEST_F(DocInputListsTest, StoredCostTextFillsTheTable) {
  Make();
  CDocCostRptCtlRecord* sum = dlg_->AddCostSummaryRecord();
  // One line per row, cells parted by tabs. The leading tab makes field 0 empty, so a field's
  // position equals its column number: 2.0 in field 7 is the quantity, 500 in field 9 the unit
  // cost, 1000 in field 10 the total and 100 in field 13 the VAT.
  const std::u16string text =
      u"\t0\t2024-05-02\tACME\tPaper\tA4\t\t2.0\t0\t500\t1000\t0\t0\t100\t7\t\n"
      u"\t0\t2024-05-03\tACME\tPen\t\t\t1.0\t0\t300\t300\t0\t1\t0\t7\t\n";
  // Start at -1 so that a result the call did not write would show.
  double total = -1, vat = -1;
  EXPECT_EQ(dlg_->FillCostDetailsToReport(text.c_str(), &total, &vat), 2);
  // The totals add up the stored columns: 1000 + 300, and VAT 100 + 0, the second line being
  // ticked as tax included.
  EXPECT_DOUBLE_EQ(total, 1300);
  EXPECT_DOUBLE_EQ(vat, 100);
  EXPECT_EQ(Cost().GetRows()->GetCount(), 203);  // 200 empty rows, the summary, two lines
  // Filling the table also refreshes an existing summary row, without an edit notification.
  EXPECT_DOUBLE_EQ(sum->GetNumberValue(10), 1300);
  // Null text counts as no lines and still writes the result, so the caller does not keep the 1300
  // of the previous call.
  EXPECT_EQ(dlg_->FillCostDetailsToReport(nullptr, &total, &vat), 0);
  EXPECT_EQ(total, 0);
}

// ---- files

TEST_F(DocInputListsTest, DroppedFilesBecomeRowsOfTheUser) {
  const std::string dir = MakeTempDir("doc_drop");
  // The Korean name goes through the conversions between UTF-8 paths and UTF-16 cells in both
  // directions.
  const std::string small = dir + "/보고서.txt", empty = dir + "/empty.bin", big = dir + "/big.iso";
  std::ofstream(small) << "hello";
  std::ofstream(empty).close();
  std::ofstream(big).close();
  // Past 4 GiB: the size must not wrap (a sparse file takes no room).
  ASSERT_EQ(::truncate(big.c_str(), 5368709120LL), 0);
  // The date expected in column 13 is the day of the file's last modification in local time, so
  // the test works it out from stat and localtime_r.
  struct stat st {};
  ASSERT_EQ(::stat(small.c_str(), &st), 0);
  std::tm local{};
  localtime_r(&st.st_mtime, &local);

  Make();
  CMyReportCtrl& files = dlg_->GetFilesReport();
  const std::vector<std::u16string> paths = {platform::Utf8ToWide(small), platform::Utf8ToWide(empty),
                                             platform::Utf8ToWide(dir + "/missing.txt"), platform::Utf8ToWide(big)};
  // Four paths give two rows: the empty file and the path that does not exist are passed over
  // without stopping the others, and the order of the rest is kept.
  EXPECT_EQ(dlg_->AddFileRows(paths), 2);
  ASSERT_EQ(files.GetRows()->GetCount(), 2);
  auto* first = dynamic_cast<CFilesRptCtlRecord*>(files.GetRows()->GetAt(0)->GetRecord());
  auto* second = dynamic_cast<CFilesRptCtlRecord*>(files.GetRows()->GetAt(1)->GetRecord());
  // Fatal, because the checks below dereference both records.
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->GetNumberValue(1), 0);
  EXPECT_EQ(first->GetNumberValue(2), 9);  // the user's company
  EXPECT_EQ(U8(first->GetTextValue(3)), small);
  EXPECT_EQ(U8(first->GetTextValue(4)), "보고서.txt");
  EXPECT_TRUE(first->GetTextValue(5).IsEmpty());
  EXPECT_EQ(first->GetNumberValue(7), 501);
  EXPECT_EQ(U8(first->GetTextValue(8)), "김철수");
  EXPECT_EQ(first->GetNumberValue(10), 5);
  SYSTEMTIME reg{};
  ASSERT_TRUE(first->GetDateValue(13, reg));
  EXPECT_EQ(reg.wYear, local.tm_year + 1900);
  EXPECT_EQ(reg.wMonth, local.tm_mon + 1);
  EXPECT_EQ(reg.wDay, local.tm_mday);
  // New file rows start modified, unlike the blank cost rows; otherwise the save further down
  // would find nothing to send.
  EXPECT_TRUE(first->IsModified());
  EXPECT_EQ(U8(second->GetTextValue(4)), "big.iso");
  // 5 GiB. Held in 32 bits it would come out as 1073741824, the remainder after 4 GiB.
  EXPECT_EQ(second->GetNumberValue(10), 5368709120.0);
  EXPECT_TRUE(second->IsModified());

  // The rows go out with their 64-bit sizes.
  api_.AddHandler("erp/doc_files_up", SaveResultHandler(FirstItem(300)));
  // Field names on the wire end in the row's place in the request, counted from 1, so big.iso is
  // item 2 here although it was the fourth path.
  EXPECT_EQ(dlg_->Save_FilesRptCtl_List(curl_), 2);
  const std::vector<RecordedRequest> sent = api_.RequestsTo("erp/doc_files_up");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(Field(sent[0], "in_cnt"), "2");
  EXPECT_EQ(Field(sent[0], "in_file_size_1"), "5");
  EXPECT_EQ(Field(sent[0], "in_file_size_2"), "5368709120");
  EXPECT_EQ(Field(sent[0], "in_file_name_1"), "보고서.txt");
  EXPECT_EQ(Field(sent[0], "in_uname_2"), "김철수");
}

// The answer depends on three things: the clicked column must be 4, the row must have been built
// with a number other than 0, and the button's icon then decides between "Delete" for 1 and
// "Example" for 0.
TEST_F(DocInputListsTest, FileRowButtonsTellDeleteOrExample) {
  std::vector<std::u16string> shown;
  // Answers OK at once, so no box waits for a user, and collects the texts. It refers to the local
  // vector, which is why TearDown removes the hook before anything else.
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    shown.push_back(r.text);
    return IDOK;
  });
  Make();
  CMyReportCtrl& files = dlg_->GetFilesReport();
  // The report takes over the records made with new. The two rows differ in the constructor
  // number, 5 against 0, and only the first one reacts to its button.
  files.AddRecord(new CFilesRptCtlRecord(5));
  files.AddRecord(new CFilesRptCtlRecord(0));
  files.Populate();
  CXTPReportRecordItemControl button;
  const struct {
    int row, column, icon;
    const char16_t* text;  // null: nothing shown
  } cases[] = {{0, 4, 1, u"Delete"}, {0, 4, 0, u"Example"}, {0, 3, 1, nullptr}, {1, 4, 1, nullptr}};
  for (const auto& c : cases) {
    shown.clear();
    button.SetIconIndex(0, c.icon);
    // Built by hand because a button click carries its own structure with the pressed control,
    // which Notify does not fill.
    XTP_NM_REPORTITEMCONTROL nm{};
    nm.hdr.hwndFrom = files.GetSafeHwnd();
    nm.hdr.idFrom = IDC_DOC_INPUT_FILES_RPT;
    nm.hdr.code = XTP_NM_REPORT_ITEMBUTTONCLICK;
    nm.pRow = files.GetRows()->GetAt(c.row);
    nm.pColumn = files.GetColumns()->Find(c.column);
    nm.pItemControl = &button;
    ::SendMessage(::GetParent(files.GetSafeHwnd()), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    if (c.text) {
      // Fatal, since the next line reads the first element.
      ASSERT_EQ(shown.size(), 1u) << c.row << c.column;
      EXPECT_EQ(shown[0], c.text);
    } else {
      EXPECT_TRUE(shown.empty()) << c.row << c.column;
    }
  }
}

// ---- the user lists

TEST_F(DocInputListsTest, DroppedApproversAreRenumbered) {
  Make();
  CMyReportCtrl& approvers = dlg_->GetApproverReport();
  // After the drop the rows stand in the order 3, 2, 9 and must be numbered by position: 1, 2, 3.
  // The numbers themselves do not sort the rows.
  for (int seq : {3, 2, 9}) {
    auto* rec = new CMyReportRecordBase();
    // Twelve number cells, as many as the approver list has columns; only cell 3, the sequence,
    // matters here.
    for (int c = 0; c < 12; ++c) rec->AddItem(new CXTPReportRecordItemNumber(c == 3 ? seq : 0));
    approvers.AddRecord(rec);
  }
  approvers.Populate();
  XTP_NM_REPORTDRAGDROP nm{};
  nm.hdr.hwndFrom = approvers.GetSafeHwnd();
  nm.hdr.idFrom = IDC_DOC_INPUT_APPROVER_RPT;
  nm.hdr.code = XTP_NM_REPORT_RECORDS_DROPPED;
  ::SendMessage(::GetParent(approvers.GetSafeHwnd()), WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
  for (int i = 0; i < 3; ++i) {
    auto* rec = dynamic_cast<CMyReportRecordBase*>(approvers.GetRows()->GetAt(i)->GetRecord());
    EXPECT_EQ(rec->GetNumberValue(3), i + 1);
    // Rows whose number did not change must stay unmodified so that they are not sent without
    // need. The comparison with 0 turns the BOOL into a bool for EXPECT_EQ.
    EXPECT_EQ(rec->IsModified() != 0, i != 1) << i;  // the second row had its number already
  }
}

// ---- the settings database

TEST_F(DocInputListsTest, SettingsDatabaseGivesTheFourListsTheirColumns) {
  struct ListCase {
    // A pointer to the getter, not a reference to the list, because the dialog is made anew for
    // each language and the lists go with it.
    CMyReportCtrl& (CDocInputDlg::*report)();
    // The column count has to match the cells of the row class, as cells are addressed by column
    // number. For the cost and files lists it is read from a fresh record and so follows the
    // class.
    int cells;  // of the list's row class
    const char* format;
    const char* eng3;  // caption of column 3
    const char* kor3;
  };
  const ListCase lists[] = {
      {&CDocInputDlg::GetApproverReport, 12, "DOC_INPUT_APPROVER_RPT_CTL_Report", "Seq", "순서"},
      {&CDocInputDlg::GetRefererReport, 11, "DOC_INPUT_REFERER_RPT_CTL_Report", "Seq", "순서"},
      {&CDocInputDlg::GetCostReport, CDocCostRptCtlRecord().GetItemCount(), "DOC_INPUT_DOC_COST_RPT_CTL_Report",
       "Manufacturer", "제조사"},
      {&CDocInputDlg::GetFilesReport, CFilesRptCtlRecord().GetItemCount(), "DOC_INPUT_FILES_RPT_CTL_Report",
       "Path", "경로"},
  };
  for (int language : {1, 2}) {
    settings_.language_type = language;
    Make();
    for (const ListCase& l : lists) {
      // unique_ptr has no ->* operator, hence the detour through get().
      CMyReportCtrl& report = (dlg_.get()->*l.report)();
      CXTPReportColumns* columns = report.GetColumns();
      // Fatal, because the lookups below would return null in a list without its columns.
      ASSERT_EQ(columns->GetCount(), l.cells) << l.format;
      EXPECT_TRUE(columns->GetAt(0)->GetCaption().IsEmpty()) << l.format;  // the row marker
      EXPECT_FALSE(columns->Find(1)->IsVisible()) << l.format;             // the key
      EXPECT_EQ(U8(columns->Find(3)->GetCaption()), language == 2 ? l.kor3 : l.eng3) << l.format;
      // Each list has its own drag format name, which tells its dragged rows from those of the
      // other three.
      EXPECT_EQ(U8(report.GetDragDropFormatName()), l.format);
    }
    // Option columns carry their choices.
    CXTPReportColumn* currency = dlg_->GetCostReport().GetColumns()->Find(14);
    // The DWORD selects the lookup by stored value, not by caption: value 7 must be offered as
    // "KRW".
    ASSERT_NE(currency->GetEditOptions()->GetConstraints()->FindConstraint(DWORD(7)), nullptr);
    EXPECT_EQ(U8(currency->GetEditOptions()->GetConstraints()->FindConstraint(DWORD(7))->m_strConstraint), "KRW");
    dlg_.reset();
  }
  // Without a settings database the lists stay bare and take no drops.
  Make(1, false);
  EXPECT_LE(dlg_->GetCostReport().GetColumns()->GetCount(), 1);
  EXPECT_TRUE(dlg_->GetCostReport().GetDragDropFormatName().IsEmpty());
  // The blank rows do not depend on the settings database, unlike the columns.
  EXPECT_EQ(dlg_->GetCostReport().GetRows()->GetCount(), 200);
}

// ---- the lists' server calls

TEST_F(DocInputListsTest, CostRowsLoadSaveToTheDocumentScriptsAndDeleteAtTheDocumentAddress) {
  api_.AddRoute("erp/doc_cost_list", BusinessListReply()
                                         .Total(1)
                                         .Item({{"idx", "41"},
                                                {"item-date", "2024-05-02"},
                                                {"manufacturer", "ACME"},
                                                {"item-title", "종이"},
                                                {"quantity", "3"},
                                                {"unit-cost-org", "1250.5"},
                                                {"unit-cost", "1000"},
                                                {"total-cost", "3000"},
                                                {"dc-rate", "20"},
                                                {"tax-included", "1"},
                                                {"vat", "0"},
                                                {"currency-type", "7"},
                                                {"comment", "비고"}})
                                         .ToReply());
  Make();
  // Created before the load on purpose, so that the load has a summary record to throw away.
  ASSERT_NE(dlg_->AddCostSummaryRecord(), nullptr);
  int loaded = 0;
  // The 77 is the document whose lines are asked for; it goes out as grp0. Loading replaces the
  // 200 blank rows, so one row remains.
  dlg_->Load_DocCostRptCtl_List(curl_, 77, TRUE, FALSE, 100, 1, nullptr, nullptr, nullptr, &loaded);
  EXPECT_EQ(loaded, 1);
  ASSERT_EQ(Cost().GetRows()->GetCount(), 1);
  // The reload freed the summary row: the dialog forgot it, and an edit
  // without a dummy row appends the next empty row.
  EXPECT_EQ(dlg_->GetCostSummaryRecord(), nullptr);
  // Column 15, the comment, has no part in the arithmetic, so the loaded amounts stay as they are
  // while the edit still brings the new dummy row.
  Notify(Cost(), XTP_NM_REPORT_VALUECHANGED, 0, 15);
  ASSERT_EQ(Cost().GetRows()->GetCount(), 2);
  EXPECT_EQ(dlg_->GetCostDummyRecord(), Cost().GetRows()->GetAt(1)->GetRecord());
  CMyReportRecordBase* rec = CostRow(0);
  ASSERT_NE(dynamic_cast<CDocCostRptCtlRecord*>(rec), nullptr);
  EXPECT_EQ(rec->GetNumberValue(1), 41);
  EXPECT_EQ(U8(rec->GetDateValueAsText(2)), "2024-05-02");
  EXPECT_EQ(U8(rec->GetTextValue(4)), "종이");
  EXPECT_DOUBLE_EQ(rec->GetNumberValue(8), 1250.5);
  EXPECT_EQ(rec->GetCheckValue(12), 1);
  EXPECT_EQ(rec->GetOptionsValue(14), 7u);
  EXPECT_EQ(U8(rec->GetTextValue(15)), "비고");
  EXPECT_EQ(Field(api_.RequestsTo("erp/doc_cost_list").at(0), "grp0"), "77");

  api_.AddHandler("erp/doc_cost_up", SaveResultHandler(FirstItem(41)));
  // Makes sure the loaded row is marked for saving. The blank row appended after it is not sent,
  // so the save reports 1.
  rec->SetModified(1, 0, 0);
  EXPECT_EQ(dlg_->Save_DocCostRptCtl_List(curl_), 1);
  const std::vector<RecordedRequest> saved = api_.RequestsTo("erp/doc_cost_up");
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(api_.RequestsTo("erp/clients_up").empty());
  EXPECT_EQ(Field(saved[0], "in_idx_1"), "41");
  EXPECT_EQ(Field(saved[0], "in_quantity_1"), "3");
  EXPECT_EQ(Field(saved[0], "in_unit_cost_org_1"), "1250.500000");
  // Money goes out with six decimals, the quantity just above as a plain "3"; these strings are
  // part of what the server script reads.
  EXPECT_EQ(Field(saved[0], "in_total_cost_1"), "3000.000000");
  EXPECT_EQ(Field(saved[0], "in_tax_included_1"), "1");
  EXPECT_EQ(Field(saved[0], "in_currency_type_1"), "7");
  EXPECT_EQ(Field(saved[0], "in_item_title_1"), "종이");

  // The delete call takes no connection argument but uses this process-wide host, so it is pointed
  // at the test server first and set back to null right after, before it can affect other tests.
  GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
  api_.AddHandler("groupware/edm-update.aspx", SaveResultHandler(FirstItem(41)));
  // Deleting works on the selected rows, so the loaded one has to be selected first.
  Cost().GetRows()->GetAt(0)->SetSelected(TRUE);
  dlg_->Delete_DocCostRptCtl_List();
  GfxSetReportListScriptHost(nullptr);
  EXPECT_EQ(api_.RequestsTo("groupware/edm-update.aspx").size(), 1u);
  EXPECT_TRUE(api_.RequestsTo("member/com-clients-up.aspx").empty());
}

// ---- saving the document

int g_endedCalls = 0;
// The callback is a plain function and cannot capture the fixture, so its results go into globals,
// which SetUp clears for each test. The text is copied, as the pointer is only known to be good
// during the call.
std::u16string g_endedText;
// Checks its arguments with EXPECT because the fatal ASSERT forms need a function returning void.
// The value 44 is the one registered in MakeDocument and must come back unchanged.
int WorkEnded(CWnd*, unsigned value, int result, int reserved, const TCHAR* text, const TCHAR* text2, BYTE** data,
              int* length) {
  ++g_endedCalls;
  g_endedText = text ? text : u"";
  EXPECT_EQ(value, 44u);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(reserved, 0);
  EXPECT_EQ(text2, nullptr);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(length, nullptr);
  return 0;
}

// Adds a recorder for message boxes, so a test can count the questions and errors and choose the
// reply.
class DocInputSaveTest : public DocInputListsTest {
 protected:
  void SetUp() override {
    DocInputListsTest::SetUp();
    g_endedCalls = 0;
    g_endedText.clear();
    // Reads answer_ when a box appears, so a test may change the reply between two saves. The base
    // TearDown removes the hook while the fixture is still alive.
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return answer_;
    });
  }
  // A document of type 2 with two approvers, one referer and one cost line of 3 x 1000.
  void MakeDocument() {
    Make(2);
    // Shown first, so that IsWindowVisible afterwards tells whether the save closed the dialog.
    dlg_->ShowWindow(SW_SHOW);
    dlg_->SetWorkEndedNotiCallback(&parent_, WorkEnded, 44);
    // The three texts run in parallel: ids between dots, names parted by semicolons, one state
    // letter per approver. Two approvers are read, hence the 2.
    ASSERT_EQ(dlg_->FillApproveRouteToReport(&dlg_->GetApproverReport(), u".12.34.", u"이영희;박민수", u"ag",
                                             nullptr, nullptr),
              2);
    // Put in without a notification, so the list itself does not count as changed and a save sends
    // no request for it; the referer still travels in the document's own fields.
    dlg_->GetRefererReport().AddRecord(new CRefererRptCtlRecord(56, 9, 1, 1, u"최지우"));
    dlg_->GetRefererReport().Populate();
    CostRow(0)->SetNumberValue(7, 3.0);
    CostRow(0)->SetTextValue(4, u"종이");
    CostRow(0)->SetNumberValue(9, 1000.0);
    // Brings the total to 3000 and the VAT to 300 and marks row 0, the only row of the document to
    // be sent on its own.
    Notify(Cost(), XTP_NM_REPORT_VALUECHANGED, 0, 9);
    dlg_->m_doc.title = u"출장 보고";
    // Above the limit of 36500 on purpose, to show when and whether it is cut.
    dlg_->m_doc.preserve_days = 40000;
    // The third member of SYSTEMTIME is the day of the week, left at 0 here; the date is 2 May
    // 2024 at 9:00.
    dlg_->m_doc.start_date = SYSTEMTIME{2024, 5, 0, 2, 9, 0, 0, 0};
    api_.ClearRequests();  // the default route asked at creation is not the save's
  }
  // SendMessage runs the whole save before it returns, so tests can look at requests and boxes at
  // once.
  void Save() { ::SendMessage(dlg_->GetSafeHwnd(), WM_COMMAND, IDC_DOC_INPUT_SAVE, 0); }
  std::vector<std::string> Paths() {
    std::vector<std::string> paths;
    for (const RecordedRequest& r : api_.requests()) paths.push_back(r.path);
    return paths;
  }

  int answer_ = IDYES;
  std::vector<platform::ui::MessageBoxRequest> boxes_;
};

TEST_F(DocInputSaveTest, SendsTheDocumentThenItsChangedRowsAndTellsTheOwnerOnlyThen) {
  api_.AddRoute("erp/docs_up", BusinessSaveReply().Idx(901).ToReply());
  api_.AddHandler("erp/doc_cost_up", SaveResultHandler(FirstItem(7000)));
  MakeDocument();
  dlg_->m_grid.client_company = u"한빛상사";
  dlg_->m_grid.client_name = u"김철수";
  dlg_->m_grid.bank_acc_num = u"100-200";
  Save();

  ASSERT_EQ(boxes_.size(), 1u);  // the question, no error
  EXPECT_EQ(boxes_[0].caption, u"QUESTION");
  EXPECT_EQ(boxes_[0].text, u"Do you want to save the changes?");
  EXPECT_EQ(boxes_[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  const std::vector<std::string> paths = Paths();
  // The order matters: the rows carry the index the server gives the document, so the document has
  // to be stored first.
  ASSERT_EQ(paths.size(), 2u);  // the document first, then its rows; files and user lists unchanged
  EXPECT_NE(paths[0].find("erp/docs_up"), std::string::npos);
  EXPECT_NE(paths[1].find("erp/doc_cost_up"), std::string::npos);

  const RecordedRequest doc = api_.requests()[0];
  // Index 0 asks for a new document; the reply's 901 becomes its index.
  EXPECT_EQ(Field(doc, "idx"), "0");
  EXPECT_EQ(Field(doc, "tp"), "2");
  EXPECT_EQ(Field(doc, "dtx"), "2");
  EXPECT_EQ(Field(doc, "tit"), "출장 보고");
  EXPECT_EQ(Field(doc, "client_name"), "김철수");
  // The company goes out as client_name2 and the person as client_name, so the two are easily
  // swapped.
  EXPECT_EQ(Field(doc, "client_name2"), "한빛상사");
  EXPECT_EQ(Field(doc, "client_bank_acc_num"), "100-200");
  EXPECT_EQ(Field(doc, "approver_ids"), ".12.34.");
  EXPECT_EQ(Field(doc, "approver_names"), "이영희;박민수");
  EXPECT_EQ(Field(doc, "approve_states"), "ag");
  EXPECT_EQ(Field(doc, "approver_cnt"), "2");
  // Of the route 12, 34 the first approver goes out separately as the next one to act.
  EXPECT_EQ(Field(doc, "next_approver_idx"), "12");
  EXPECT_EQ(Field(doc, "next_approver"), "이영희");
  EXPECT_EQ(Field(doc, "referer_ids"), ".56.");
  EXPECT_EQ(Field(doc, "referer_names"), "최지우");
  EXPECT_EQ(Field(doc, "cost"), "3000.000000");
  EXPECT_EQ(Field(doc, "tax"), "300.000000");
  EXPECT_EQ(Field(doc, "preserve_days"), "36500");
  // The cost table travels twice: as text inside the document and as single rows in the second
  // request.
  const std::string costText = Field(doc, "cts2");
  EXPECT_NE(costText.find("종이"), std::string::npos) << costText;
  EXPECT_NE(costText.find("3000.000000"), std::string::npos) << costText;

  const RecordedRequest rows = api_.requests()[1];
  EXPECT_EQ(Field(rows, "in_cnt"), "1");
  EXPECT_EQ(Field(rows, "ct0"), "901");  // the saved document's index
  EXPECT_EQ(Field(rows, "in_item_title_1"), "종이");
  EXPECT_EQ(Field(rows, "in_total_cost_1"), "3000.000000");

  // The owner hears exactly once, after both requests have succeeded.
  EXPECT_EQ(g_endedCalls, 1);
  EXPECT_EQ(g_endedText, u"SAVED");
  EXPECT_FALSE(dlg_->IsWindowVisible());
  EXPECT_EQ(dlg_->GetSavedDocIdx(), 901u);
  EXPECT_EQ(Field(doc, "preserve_days"), "36500");
  EXPECT_FALSE(dlg_->IsListChanged());
  EXPECT_TRUE(dlg_->m_doc.title.IsEmpty());  // a stored document leaves a fresh grid
}

TEST_F(DocInputSaveTest, RefusedDocumentShowsTheErrorSendsNoRowsAndKeepsTheValues) {
  api_.AddRoute("erp/docs_up", BusinessSaveReply().Error(3, "denied").ToReply());
  MakeDocument();
  Save();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].caption, u"ERROR");
  EXPECT_EQ(boxes_[1].text, u"It could not be saved. Please try again");
  // The type also holds the button flags, so only the icon bits are compared.
  EXPECT_EQ(boxes_[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(Paths().size(), 1u);
  // Without a stored document there is no index to hang the rows on, so they are not tried, and
  // the row keeps its mark for the next attempt.
  EXPECT_TRUE(api_.RequestsTo("erp/doc_cost_up").empty());
  EXPECT_EQ(g_endedCalls, 0);
  EXPECT_TRUE(dlg_->IsWindowVisible());
  EXPECT_TRUE(dlg_->IsListChanged());
  EXPECT_TRUE(CostRow(0)->IsModified());
}

TEST_F(DocInputSaveTest, NoKeepsTheDialogAndItsValues) {
  api_.AddRoute("erp/docs_up", BusinessSaveReply().Idx(901).ToReply());
  MakeDocument();
  answer_ = IDNO;
  Save();
  ASSERT_EQ(boxes_.size(), 1u);  // only the question
  // Holds only because MakeDocument cleared the requests made while the dialog was created.
  EXPECT_TRUE(api_.requests().empty());
  EXPECT_EQ(g_endedCalls, 0);
  EXPECT_TRUE(dlg_->IsWindowVisible());
  EXPECT_TRUE(dlg_->IsListChanged());
  EXPECT_FALSE(dlg_->IsSaveRequested());
  // Still 40000: the days are cut to the limit after the user agrees, so a No leaves the typed
  // value alone.
  EXPECT_EQ(dlg_->m_doc.preserve_days, 40000);
  EXPECT_EQ(U8(dlg_->m_doc.title), "출장 보고");
  EXPECT_TRUE(CostRow(0)->IsModified());
}

TEST_F(DocInputSaveTest, NothingToSaveOrNoTypeIsToldAndNothingSent) {
  // No document type: the frame is made with type 0 and nothing chosen.
  Make(0);
  CString msg;
  // SaveDocData returns 0 and hands the reason back in the message; showing it is left to the
  // command handler, as the end of this test shows.
  EXPECT_EQ(dlg_->SaveDocData(&msg), 0);
  EXPECT_EQ(U8(msg), "Please select the type of document");
  // A type chosen in the combo counts even when the document has none.
  doc_form_data_s trip{};
  // The title is heap text released by GfxEDMDocFormDataClear below. The dialog is given the map
  // by pointer, so it is destroyed before the form data is cleared.
  trip.title = HeapText(u"출장");
  doc_form_map_t forms{{12, &trip}};
  dlg_->SetDocFormMap(&forms);
  // Fills the type combo from the map just set, so that entry 0 exists to be chosen.
  dlg_->OnRefreshButtonClicked();
  ASSERT_NE(dlg_->GetDocTypeCombo(), nullptr);
  dlg_->GetDocTypeCombo()->SetCurSel(0);
  // The message moves on from the missing type to the missing changes, which shows that the type
  // is checked first and that the combo's choice is enough to pass.
  EXPECT_EQ(dlg_->SaveDocData(&msg), 0);
  EXPECT_EQ(U8(msg), "No changes");
  dlg_.reset();
  GfxEDMDocFormDataClear(&trip);
  // A type but no change.
  Make(2);
  api_.ClearRequests();
  EXPECT_EQ(dlg_->SaveDocData(&msg), 0);
  EXPECT_EQ(U8(msg), "No changes");
  // Through the command the text is shown as the error.
  Save();
  // One box only: with nothing to save the question is never asked.
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"ERROR");
  EXPECT_EQ(boxes_[0].text, u"No changes");
  EXPECT_TRUE(api_.requests().empty());
}

TEST_F(DocInputSaveTest, PreservationDaysAreHeldToAHundredYears) {
  // A refused save keeps the dialog's values, so the clamped days and the end date can be read back.
  api_.AddRoute("erp/docs_up", BusinessSaveReply().Error(3, "denied").ToReply());
  const struct {
    int32_t days;
    int32_t want;
    int year, month, day;  // of the preservation end, from 2 May 2024
  } cases[] = {{-5, 0, 2024, 5, 2}, {100, 100, 2024, 8, 10}, {40000, 36500, 2124, 4, 8}};
  // From 2 May 2024, 100 days end on 10 August. 36500 days are 100 x 365; the 24 leap days up to
  // May 2124 are not covered, so the end falls 24 days before 2 May 2124, on 8 April. Negative
  // days become 0, and the end is the start.
  for (const auto& c : cases) {
    MakeDocument();
    dlg_->m_doc.preserve_days = c.days;
    CString msg;
    ASSERT_EQ(dlg_->SaveDocData(&msg), 0) << c.days;
    ASSERT_EQ(api_.RequestsTo("erp/docs_up").size(), 1u);
    EXPECT_EQ(Field(api_.RequestsTo("erp/docs_up")[0], "preserve_days"), std::to_string(c.want));
    EXPECT_EQ(dlg_->m_doc.preserve_days, c.want);
    const SYSTEMTIME& end = dlg_->m_doc.preserve_end_date;
    EXPECT_EQ(end.wYear, c.year) << c.days;
    EXPECT_EQ(end.wMonth, c.month) << c.days;
    EXPECT_EQ(end.wDay, c.day) << c.days;
    // The grid shows what was sent, and keeps it when it syncs back.
    EXPECT_EQ(dlg_->GetPropGridItemNumberValue(54), c.want);
    auto* endItem = dynamic_cast<CXTPPropertyGridItemDate*>(dlg_->GetPropGridItemById(56));
    ASSERT_NE(endItem, nullptr);
    const COleDateTime shown = endItem->GetDate();
    // Packs the date into one number, such as 20240810, so a single comparison covers year, month
    // and day.
    EXPECT_EQ(shown.GetYear() * 10000 + shown.GetMonth() * 100 + shown.GetDay(), c.year * 10000 + c.month * 100 + c.day);
    // Copies the grid back into the document. If the grid still held the typed 40000, it would
    // undo the limit here.
    dlg_->SyncGridToDocValues();
    EXPECT_EQ(dlg_->m_doc.preserve_days, c.want);
    dlg_.reset();
    // Each pass expects exactly one document request, so the log has to be emptied.
    api_.ClearRequests();
  }
}

// An opened document saved again: its route, referers and cost lines go back
// as they were read, under its own form index and type code.
TEST_F(DocInputSaveTest, OpenedDocumentKeepsItsRouteReferersAndCostLines) {
  api_.AddRoute("erp/docs_list",
                BusinessDetailReply({{"idx", "77"},
                                     {"type", "2"},
                                     {"type_idx", "22"},
                                     {"title", "출장 보고"},
                                     {"approver_ids", ".5.6."},
                                     {"approver_names", "이영희;박민수"},
                                     {"approve_states", "ag"},
                                     {"referer_ids", ".56."},
                                     {"referer_names", "최지우"}},
                                    "본문")
                    .Extra(XmlNode{"cost-detail", {},
                                   "\t0\t2024-05-02\tACME\t종이\tA4\t\t2.0\t0\t500\t1000\t0\t0\t100\t7\t\n", {}})
                    .ToReply());
  api_.AddRoute("erp/docs_up", BusinessSaveReply().Idx(77).ToReply());
  api_.AddHandler("erp/doc_cost_up", SaveResultHandler(FirstItem(7000)));
  // The form of the document has no type of its own (0): the document's type code stays.
  doc_form_data_s trip{};
  trip.cost_add = 1;
  doc_form_map_t forms{{22, &trip}};
  // Runs once without any form map and once with one; the document's type must come out the same.
  // The cast gives both list entries one type, which the braced list needs.
  for (doc_form_map_t* map : {static_cast<doc_form_map_t*>(nullptr), &forms}) {
    // Opened by index 77 with document type 0, so the type has to come from the loaded document.
    dlg_ = std::make_unique<CDocInputDlg>(&parent_, &settings_, &login_, 77, 0, 0, 0);
    dlg_->SetSettingsDb(db_);
    if (map) dlg_->SetDocFormMap(map);
    ASSERT_TRUE(dlg_->Create(&parent_));
    EXPECT_TRUE(api_.RequestsTo("erp/approver_list").empty()) << !!map;  // no default route over it
    dlg_->m_doc.title = u"출장 보고 (수정)";
    dlg_->m_grid.old_value = 12.5;
    // Setting the field alone marks nothing; the grid's change notification is what makes the
    // document count as changed.
    dlg_->OnGridNotify(XTP_PGN_ITEMVALUE_CHANGED, reinterpret_cast<LPARAM>(dlg_->GetPropGridItemById(5)));
    CString msg;
    ASSERT_EQ(dlg_->SaveDocData(&msg), 1) << U8(msg);
    const std::vector<RecordedRequest> sent = api_.RequestsTo("erp/docs_up");
    ASSERT_EQ(sent.size(), 1u);
    const RecordedRequest& doc = sent[0];
    EXPECT_EQ(Field(doc, "idx"), "77");
    // The form index 22 and the type code 2 are separate values here, whereas in the new document
    // above both were 2, so only this test would notice them being mixed up.
    EXPECT_EQ(Field(doc, "dtx"), "22") << !!map;
    EXPECT_EQ(Field(doc, "tp"), "2") << !!map;
    EXPECT_EQ(Field(doc, "value_old"), "12.500000");
    EXPECT_EQ(Field(doc, "approver_ids"), ".5.6.");
    EXPECT_EQ(Field(doc, "approver_names"), "이영희;박민수");
    EXPECT_EQ(Field(doc, "approve_states"), "ag");
    EXPECT_EQ(Field(doc, "referer_ids"), ".56.");
    EXPECT_EQ(Field(doc, "referer_names"), "최지우");
    const std::string costText = Field(doc, "cts2");
    EXPECT_NE(costText.find("종이"), std::string::npos) << costText;
    EXPECT_NE(costText.find("1000.000000"), std::string::npos) << costText;
    // The stored line, 2.0 x 500, is counted again without any edit to the cost table.
    EXPECT_EQ(Field(doc, "cost"), "1000.000000");
    dlg_.reset();
    api_.ClearRequests();
  }
}

// Rows the server did not take stay waiting: no SAVED, another try sends them
// again, to the document already stored.
TEST_F(DocInputSaveTest, RefusedRowsKeepTheListChangedAndAskForAnotherTry) {
  api_.AddRoute("erp/docs_up", BusinessSaveReply().Idx(901).ToReply());
  api_.AddRoute("erp/doc_cost_up", BusinessSaveReply().Error(3, "denied").ToReply());
  MakeDocument();
  Save();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].text, u"It could not be saved. Please try again");
  EXPECT_EQ(g_endedCalls, 0);
  EXPECT_TRUE(dlg_->IsWindowVisible());
  EXPECT_TRUE(dlg_->IsListChanged());
  EXPECT_TRUE(CostRow(0)->IsModified());
  // The document was stored although its rows were refused, and its index is remembered. The
  // second save below therefore updates 901 and does not create a duplicate.
  EXPECT_EQ(dlg_->GetSavedDocIdx(), 901u);
  Save();
  const std::vector<RecordedRequest> docs = api_.RequestsTo("erp/docs_up");
  ASSERT_EQ(docs.size(), 2u);
  EXPECT_EQ(Field(docs[1], "idx"), "901");
  EXPECT_EQ(api_.RequestsTo("erp/doc_cost_up").size(), 2u);
  EXPECT_EQ(g_endedCalls, 0);
}

// Dropped files, a new approver order and a ticked box are changes to save.
TEST_F(DocInputSaveTest, DropsReordersAndTicksAreChanges) {
  const std::string dir = MakeTempDir("doc_drop_save");
  const std::string file = dir + "/plan.txt";
  std::ofstream(file) << "plan";
  api_.AddRoute("erp/docs_up", BusinessSaveReply().Idx(902).ToReply());
  api_.AddHandler("erp/doc_files_up", SaveResultHandler(FirstItem(300)));
  Make(2);
  api_.ClearRequests();
  EXPECT_EQ(dlg_->AddFileRows({platform::Utf8ToWide(file)}), 1);
  CString msg;
  // The dropped file is the only change, and it alone is enough for a save to go ahead.
  ASSERT_EQ(dlg_->SaveDocData(&msg), 1) << U8(msg);
  const std::vector<RecordedRequest> files = api_.RequestsTo("erp/doc_files_up");
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(Field(files[0], "in_file_name_1"), "plan.txt");

  const struct {
    CMyReportCtrl& (CDocInputDlg::*report)();
    UINT code;
  } cases[] = {{&CDocInputDlg::GetApproverReport, XTP_NM_REPORT_RECORDS_DROPPED},
               {&CDocInputDlg::GetApproverReport, XTP_NM_REPORT_CHECKED},
               {&CDocInputDlg::GetRefererReport, XTP_NM_REPORT_CHECKED},
               {&CDocInputDlg::GetFilesReport, XTP_NM_REPORT_CHECKED}};
  for (const auto& c : cases) {
    dlg_.reset();
    Make(2);
    CMyReportCtrl& report = ((*dlg_).*c.report)();
    // Clears whatever the list holds after creation, so the two rows added next are the only ones,
    // and the drop handler has a wrong order to renumber.
    report.ResetContent(TRUE);
    // Two rows out of order (sequence 2, then 1).
    for (int seq : {2, 1}) report.AddRecord(new CRefererRptCtlRecord(10 + seq, 9, seq, 1, u"이영희"));
    report.Populate();
    // Guards the check after it: adding rows by code must not count as a change, so only the
    // notification can have caused it.
    ASSERT_FALSE(dlg_->IsListChanged());
    Notify(report, c.code, 0, 4);
    EXPECT_TRUE(dlg_->IsListChanged()) << ::GetDlgCtrlID(report.GetSafeHwnd()) << " " << c.code;
  }
}

TEST_F(DocInputSaveTest, ReviewAsksTheReviewQuestionAndTheTemporarySaveEndsTheDialog) {
  api_.AddRoute("erp/docs_up", BusinessSaveReply().Idx(77).ToReply());
  api_.AddHandler("erp/doc_cost_up", SaveResultHandler(FirstItem(7000)));
  MakeDocument();
  CString msg;
  answer_ = IDNO;
  // The last argument selects the other question. Declining gives -1, distinct from the 0 that
  // stands for a save that failed or had nothing to send.
  EXPECT_EQ(dlg_->SaveDocData(&msg, 0, 0, 0, 1), -1);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"After the review, you should request a re-payment?");
  answer_ = IDYES;
  ::SendMessage(dlg_->GetSafeHwnd(), WM_COMMAND, IDC_DOC_INPUT_SAVE_TEMP, 0);
  EXPECT_EQ(boxes_.back().text, u"Do you want to save the changes?");
  // One request in all: the declined attempt sent nothing.
  EXPECT_EQ(api_.RequestsTo("erp/docs_up").size(), 1u);
  EXPECT_FALSE(dlg_->IsWindowVisible());
  // The temporary save closes the dialog like a normal one but does not call the owner's callback.
  EXPECT_EQ(g_endedCalls, 0);
}

}  // namespace
