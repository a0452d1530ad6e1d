// The issue list view's project list from the web API, against the web-API
// stand-in: the list query's form in its order, the reply's items as project
// rows, the empty entry row, and the replies that add nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "gelphin_test_host.h"
#include "issue_records.h"
#include "issue_view.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
using olvesk::CIssueListView;

constexpr char kScript[] = "/api/prj/list.aspx";

// Only the id, name and type vary; the other values are fixed so that a row can be checked column
// by column. Item(9, "베타", 8) gives prj 9, project-id "id9" and type 8, with co 3, br 4 and uidx
// 12. The name goes in unescaped, so it must hold no XML markup.
std::string Item(int prj, const std::string& name, int type) {
  return "<item><prj>" + std::to_string(prj) + "</prj><co>3</co><br>4</br><valid>1</valid><project-type>" +
         std::to_string(type) + "</project-type><project-name>" + name + "</project-name><project-id>id" +
         std::to_string(prj) +
         "</project-id><access-level>2</access-level><model-id>M-1</model-id><project-owner>Kim</project-owner>"
         "<dest-dir>/out</dest-dir><dest-file-name>a.bin</dest-file-name><project-desc>Desc</project-desc>"
         "<uidx>12</uidx></item>";
}
// Opening tags only: none is closed, so the result is one chain nested as deep as the number asked
// for.
std::string Deep(int levels) {
  std::string s;
  for (int i = 0; i < levels; ++i) s += "<item>";
  return s;
}
// total-cnt is 41 while three items follow, which keeps the server's total apart from the number
// of items received. The ids 5, 9, 2 are unsorted, so a list that sorted them would fail the order
// check.
std::string Reply3() {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?><data err=\"0\"><items total-cnt=\"41\">" + Item(5, "Alpha", 3) +
         Item(9, "베타", 8) + Item(2, "Gamma", 4) + "</items></data>";
}

class OlveskWebListTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  // The base comes first because api_ must be up before its address is used, and the address is
  // set before the plug-in loads. A failed ASSERT here skips the test body but not TearDown(),
  // which must therefore cope with a null view_.
  void SetUp() override {
    WebApiTest::SetUp();
    OpenHost();
    UseWebApi(api_.base_url());
    // Heap text owned by the fixture; TearDown() frees it. The slash is added because base_url()
    // is used without one.
    settings_.erp_api_url = korvath::testing::HeapText(platform::Utf8ToWide(api_.base_url() + "/"));
    ASSERT_TRUE(LoadPlugin(platform::Utf8ToWide(KV_OLVESK_PLUGIN)));
    ASSERT_GE(CreatePluginModules("issue.manage"), 1);
    view_ = PluginView<CIssueListView>(0, "CIssueListView");
    ASSERT_NE(view_, nullptr);
    ASSERT_TRUE(view_->m_wndProjects.GetSafeHwnd());
    // Drops whatever was requested while the host and view came up, so that a test counts its own
    // requests alone.
    api_.ClearRequests();
  }
  void TearDown() override {
    // combo_ is a member of the fixture, not of the view. The view gets its own pointer back
    // before the host closes, so it does not go on pointing at the test's combo.
    if (view_ && view_->m_cbProjectType == &combo_) view_->m_cbProjectType = saved_;
    CloseHost();
    std::free(settings_.erp_api_url);
    settings_.erp_api_url = nullptr;
    WebApiTest::TearDown();
  }
  // Fixes the arguments most tests share. They can be seen in the form that is sent: -1 as "grp0",
  // 100 as "cnt" and 1 as "page". The two null pointers stand where the summary groups and tax
  // rates would go.
  CXTPReportRecord* Fetch(int* items = nullptr, int* total = nullptr, int addEmptyRow = 0) {
    return view_->FetchServerList(olvesk::kProjectListId, -1, addEmptyRow, 100, 1, u"", nullptr, nullptr, items, total);
  }
  int Rows() { return view_->m_wndProjects.GetRecords()->GetCount(); }
  // The cast is unchecked and the index must be below Rows(), which is why the tests assert the
  // row count before they read a row.
  olvesk::CProjectRptCtlRecord* Row(int i) {
    return static_cast<olvesk::CProjectRptCtlRecord*>(view_->m_wndProjects.GetRecords()->GetAt(i));
  }
  // The part names from "cnt" on.
  static std::vector<std::string> QueryParts(const RecordedRequest& r) {
    // A vector keeps the order and the repeats; "year" is sent twice and both have to show.
    std::vector<std::string> names;
    bool on = false;
    for (const auto& p : r.parts) {
      on = on || p.name == "cnt";
      if (on) names.push_back(p.name);
    }
    return names;
  }

  CIssueListView* view_ = nullptr;
  CXTPControlComboBox combo_;
  // Stays null outside the combo test; there it holds the view's own combo until TearDown() puts
  // it back.
  CXTPControlComboBox* saved_ = nullptr;
};

TEST_F(OlveskWebListTest, TheQueryFormInItsOrder) {
  api_.AddRoute(kScript, Reply::Ok(Reply3()));
  // Mostly different numbers, so a swapped field shows: 11 goes out as "ct" and "ct0", 13 as "tp",
  // 12 as "grd", 2025 and 6 as the last "year" and "month", and 3, 4, 5, 6 as "co2" to "team2".
  // The 8, 1 and 4 set below go out as "dept2", "all" and "ptp0".
  const int words[9] = {11, 12, 13, 2025, 6, 3, 4, 5, 6};  // ct grd tp year month co br div team
  std::copy(std::begin(words), std::end(words), view_->m_nViewWords2);
  view_->m_nViewWords1[0] = 8;
  view_->m_nViewByte = 1;
  view_->m_nProjectType = 4;
  SYSTEMTIME day{};
  day.wYear = 2026;
  day.wMonth = 4;
  day.wDay = 7;
  // A time of 13:14 that must not reach the form: the start is sent with 00:00:00 and the end with
  // 23:55:55.
  day.wHour = 13;
  day.wMinute = 14;
  struct Case {
    bool start, end;
  } cases[] = {{false, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    api_.ClearRequests();
    // Both dates are filled in for each case, so the two flags alone decide whether a date is
    // sent. They are set anew each time, so a change made by one fetch cannot carry over.
    view_->m_stStart = view_->m_stEnd = day;
    view_->m_bStartSet = c.start;
    view_->m_bEndSet = c.end;
    Fetch();
    const auto sent = api_.RequestsTo(kScript);
    ASSERT_EQ(sent.size(), 1u);
    const RecordedRequest& r = sent[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, kScript);
    EXPECT_FALSE(r.Header("X-TARVEL-API-Key").has_value());
    EXPECT_EQ(r.Field("uidx").value_or(""), "12");  // the login fields come first
    EXPECT_FALSE(r.Part("uname"));
    std::vector<std::string> expected = {"cnt", "page", "it",  "ct", "tp",   "grd", "cx", "px",
                                         "gx",  "pkg",  "tid", "st", "year", "rsp", "fmt"};
    // The dates sit between "fmt" and "grp0", and a date that is not set leaves out its part
    // altogether instead of sending it empty.
    if (c.start) expected.push_back("start");
    if (c.end) expected.push_back("end");
    for (const char* n :
         {"grp0", "ct0", "tp0", "prj0", "ptp0", "co2", "br2", "div2", "team2", "dept2", "all", "year", "month"})
      expected.push_back(n);
    EXPECT_EQ(QueryParts(r), expected);
    std::vector<std::string> values;
    bool on = false;
    for (const auto& p : r.parts) {
      on = on || p.name == "cnt";
      // Leaving the dates out lets one list of values serve all three cases. "year" gives two
      // values: 0 in the first group and 2025 near the end.
      if (on && p.name != "start" && p.name != "end") values.push_back(p.content);
    }
    EXPECT_EQ(values, (std::vector<std::string>{"100", "1", "0", "11",  "13",  "12", "0",    "0", "0", "0",
                                                "0",   "0", "0", "xml", "xml", "-1", "11",   "0", "0", "4",
                                                "3",   "4", "5", "6",   "8",   "1",  "2025", "6"}));
    // The day is compared as a prefix and the time is searched for, so the test does not fix what
    // stands between them.
    if (c.start) {
      const std::string start = r.Part("start")->content;
      EXPECT_EQ(start.substr(0, 10), "2026-04-07") << start;
      EXPECT_NE(start.find("00:00:00"), std::string::npos) << start;
    }
    if (c.end) {
      const std::string end = r.Part("end")->content;
      EXPECT_EQ(end.substr(0, 10), "2026-04-07") << end;
      EXPECT_NE(end.find("23:55:55"), std::string::npos) << end;
    }
  }
}

// Choosing an entry stores its type in the view in each case, but 0 and -2 send no request. The
// handler is called directly after the selection is set.
TEST_F(OlveskWebListTest, TheProjectTypeComboFetchesOnlyForATypeAboveZero) {
  api_.AddRoute(kScript, Reply::Ok(Reply3()));
  saved_ = view_->m_cbProjectType;
  // The type travels as item data, an unsigned pointer-sized value; -2 wraps going in and must
  // come out of the view as -2 again.
  for (int value : {0, -2, 6}) combo_.SetItemData(combo_.AddString(u"type"), static_cast<DWORD_PTR>(value));
  view_->m_cbProjectType = &combo_;
  struct Case {
    int sel;
    int type;
    // A running total, since requests are not cleared between the cases: 0, 0, then 1.
    size_t posts;
  } cases[] = {{0, 0, 0}, {1, -2, 0}, {2, 6, 1}};
  for (const Case& c : cases) {
    combo_.SetCurSel(c.sel);
    view_->OnProjectTypeChosen();
    EXPECT_EQ(view_->m_nProjectType, c.type);
    ASSERT_EQ(api_.RequestsTo(kScript).size(), c.posts) << c.sel;
  }
  // Index 0 exists because the last case asserted one request. The fields show that the handler
  // asks for the same first page of 100 with group -1 as Fetch() does.
  const RecordedRequest r = api_.RequestsTo(kScript)[0];
  EXPECT_EQ(r.Field("ptp0").value_or(""), "6");
  EXPECT_EQ(r.Field("grp0").value_or(""), "-1");
  EXPECT_EQ(r.Field("cnt").value_or(""), "100");
  EXPECT_EQ(r.Field("page").value_or(""), "1");
  EXPECT_EQ(Rows(), 3);
}

TEST_F(OlveskWebListTest, TheReplysItemsBecomeRowsInOrder) {
  api_.AddRoute(kScript, Reply::Ok(Reply3()));
  // A right-clicked project row goes with the list.
  view_->m_nClickedList = olvesk::kProjectListId;
  // The clicked row and record refer to a record that the fetch removes, so both must be reset, to
  // -1 and null; a pointer left behind would outlive its record.
  view_->m_nClickedRow = 0;
  view_->m_pClickedRecord = view_->m_wndProjects.AddRecord(new olvesk::CProjectRptCtlRecord(77));
  for (BYTE flags : {0, 1}) {
    view_->m_nFetchRowFlags = flags;
    // Starts at -1 so that a count the fetch never wrote cannot pass for a real 0.
    int items = -1;
    int total = -1;
    CXTPReportRecord* empty = Fetch(&items, &total);
    // Counts the reply's items and not the empty entry row: with the flag set it is still 3 while
    // the list holds 4 rows.
    EXPECT_EQ(items, 3);
    EXPECT_EQ(total, 41);
    ASSERT_EQ(Rows(), flags ? 4 : 3);
    EXPECT_FALSE(view_->m_bBusy);
    EXPECT_EQ(view_->m_pClickedRecord, nullptr);
    EXPECT_EQ(view_->m_nClickedRow, -1);
    const int ids[] = {5, 9, 2};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Row(i)->GetProjectId(), ids[i]);
      // Filling a row from the reply must not mark it as edited by the user.
      EXPECT_FALSE(view_->m_wndProjects.IsModified(Row(i)));
    }
    // Row 1 comes from Item(9, "베타", 8): column 5 holds the type 8, column 7 "id9" and column 14
    // the uidx 12. Number columns and options columns have separate getters, and the latter
    // compare as unsigned.
    olvesk::CProjectRptCtlRecord* second = Row(1);
    EXPECT_EQ(std::u16string(second->GetName().GetString()), u"베타");
    EXPECT_EQ(second->GetNumberValue(2), 3);
    EXPECT_EQ(second->GetNumberValue(3), 4);
    EXPECT_EQ(second->GetOptionsValue(5), 8u);
    EXPECT_EQ(std::u16string(second->GetTextValue(7).GetString()), u"id9");
    EXPECT_EQ(second->GetNumberValue(8), 2);
    EXPECT_EQ(std::u16string(second->GetTextValue(9).GetString()), u"M-1");
    EXPECT_EQ(std::u16string(second->GetTextValue(13).GetString()), u"Desc");
    EXPECT_EQ(second->GetOptionsValue(14), 12u);
    if (flags) {
      // The empty entry row was put in first and the items before it.
      EXPECT_EQ(empty, Row(3));
      EXPECT_EQ(view_->m_pEmptyProject, empty);
      EXPECT_EQ(Row(3)->GetProjectId(), 0);
      EXPECT_EQ(std::u16string(Row(3)->GetName().GetString()), u"");
    } else {
      EXPECT_EQ(empty, nullptr);
    }
  }
  // Asked for, an entry row follows the items.
  view_->m_nFetchRowFlags = 0;
  // The two ways to get an empty row differ in the result: the flag returns the row, while the
  // argument adds it, keeps it in m_pEmptyProject and returns null.
  EXPECT_EQ(Fetch(nullptr, nullptr, 1), nullptr);
  ASSERT_EQ(Rows(), 4);
  EXPECT_EQ(view_->m_pEmptyProject, Row(3));
}

// Each reply must leave no item behind, whatever it carries. The 404 and 500 cases send the
// complete Reply3() body, so the status alone has to turn it away. Only the well-formed empty list
// keeps its total, 7; a refused reply reports 0 even where total-cnt says 3.
TEST_F(OlveskWebListTest, RepliesThatAddNoRows) {
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  struct Case {
    const char* what;
    Reply reply;
    int total;
  } cases[] = {
      {"num 0 without items", Reply::Ok(head + "<data><error num=\"0\"/></data>"), 0},
      {"empty items", Reply::Ok(head + "<data err=\"0\"><items total-cnt=\"7\"/></data>"), 7},
      {"404", Reply::Status(404, Reply3()), 0},
      {"500", Reply::Status(500, Reply3()), 0},
      {"bad XML", Reply::Ok(head + "<data err=\"0\"><items total-cnt=\"3\"><item><prj>1</prj>"), 0},
      {"error number",
       Reply::Ok(head + "<data err=\"0\"><error num=\"3\" msg=\"no\"/><items total-cnt=\"3\">" + Item(1, "A", 3) +
                 "</items></data>"),
       0},
      {"err attribute",
       Reply::Ok(head + "<data err=\"-1\"><items total-cnt=\"3\">" + Item(1, "A", 3) + "</items></data>"), 0},
      {"other root", Reply::Ok(head + "<list><items total-cnt=\"3\">" + Item(1, "A", 3) + "</items></list>"), 0},
      {"too deep", Reply::Ok(head + "<data err=\"0\"><items total-cnt=\"3\">" + Deep(5000) + "</items></data>"), 0},
      {"empty body", Reply::Ok(""), 0},
  };
  for (BYTE flags : {0, 1}) {
    view_->m_nFetchRowFlags = flags;
    for (const Case& c : cases) {
      // The earlier route has to go first so that the case's own reply answers.
      api_.ClearRoutes();
      api_.AddRoute(kScript, c.reply);
      // What the list held before goes.
      view_->m_wndProjects.AddRecord(new olvesk::CProjectRptCtlRecord(77));
      int items = -1;
      int total = -1;
      Fetch(&items, &total);
      EXPECT_EQ(items, 0) << c.what;
      EXPECT_EQ(total, c.total) << c.what;
      // With the flag set the one row left is the empty entry row. Its id 0 tells it from the old
      // record, which had 77.
      ASSERT_EQ(Rows(), flags ? 1 : 0) << c.what;
      if (flags) {
        EXPECT_EQ(Row(0)->GetProjectId(), 0) << c.what;
      }
      // The flag must be cleared on the failing paths too, or it would keep out the next fetch.
      EXPECT_FALSE(view_->m_bBusy) << c.what;
    }
  }
}

TEST_F(OlveskWebListTest, UntrustedValuesAndTheBusyFlag) {
  // Numbers past 32 bits read 0; an unknown list id fetches nothing.
  api_.AddRoute(kScript, Reply::Ok("<?xml version=\"1.0\" encoding=\"utf-8\"?><data err=\"0\"><items total-cnt=\"x\">"
                                   "<item><prj>99999999999</prj><project-name>" +
                                   std::string(100000, 'n') + "</project-name></item></items></data>"));
  // The id 99999999999 is above 4294967295 and total-cnt is "x"; both read as 0, yet the item
  // still makes a row. Its name of 100000 characters must arrive uncut, and the fields it lacks do
  // not stop it.
  int items = -1;
  int total = -1;
  Fetch(&items, &total);
  EXPECT_EQ(items, 1);
  EXPECT_EQ(total, 0);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Row(0)->GetProjectId(), 0);
  EXPECT_EQ(Row(0)->GetName().GetLength(), 100000);
  // A reply that is not UTF-8 is read in the ANSI code page.
  api_.ClearRoutes();
  api_.AddRoute(kScript,
                Reply::Ok(platform::WideToAnsi(u"<?xml version=\"1.0\"?><data err=\"0\"><items total-cnt=\"1\">"
                                               u"<item><prj>4</prj><project-name>베타</project-name></item>"
                                               u"</items></data>"),
                          "text/xml"));
  Fetch(&items, &total);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Row(0)->GetProjectId(), 4);
  EXPECT_EQ(std::u16string(Row(0)->GetName().GetString()), u"베타");
  // Cleared once for both checks below: neither the other list id nor the busy fetch may send
  // anything.
  api_.ClearRequests();
  EXPECT_EQ(view_->FetchServerList(olvesk::kIssueListId, -1, 0, 100, 1, u"", nullptr, nullptr, &items, &total),
            nullptr);
  EXPECT_EQ(items, 0);
  EXPECT_TRUE(api_.RequestsTo(kScript).empty());
  // A fetch under way keeps a second one out.
  view_->m_bBusy = TRUE;
  EXPECT_EQ(Fetch(&items, &total), nullptr);
  EXPECT_TRUE(api_.RequestsTo(kScript).empty());
  // The refused call leaves the old row in place and the flag set, because the flag belongs to the
  // fetch that is taken to be running. The test then clears it by hand.
  EXPECT_EQ(Rows(), 1);
  EXPECT_TRUE(view_->m_bBusy);
  view_->m_bBusy = FALSE;
}

// Fetch() passes null for both containers, so this test calls FetchServerList() itself. The null
// total shows that a caller may leave out a count it does not need.
TEST_F(OlveskWebListTest, SummaryGroupsAndTaxRatesOnlyWhenAskedFor) {
  api_.AddRoute(kScript,
                Reply::Ok("<?xml version=\"1.0\" encoding=\"utf-8\"?><data err=\"0\"><items total-cnt=\"1\">" +
                          Item(5, "Alpha", 3) +
                          "</items><sum-groups><sum-group idx=\"2\"><sum name=\"Open\" idx=\"4\" value=\"1.5\"/>"
                          "</sum-group></sum-groups><tax-rates><tax-rate title=\"VAT\" idx=\"1\" rate=\"10\" "
                          "is-rate=\"1\" upper=\"1000\"/></tax-rates></data>"));
  summary_data_group_map_t sums;
  tax_rate_list_t taxes;
  // The list holds owning pointers. One entry after the fetch, not two, shows that this one was
  // removed rather than added to.
  taxes.push_back(new tax_rate_s{});  // old content goes first
  int items = 0;
  view_->FetchServerList(olvesk::kProjectListId, -1, 0, 100, 1, u"", &sums, &taxes, &items, nullptr);
  EXPECT_EQ(items, 1);
  ASSERT_EQ(sums.size(), 1u);
  // Asserted before sums[2] is used, because operator[] would insert a null pointer for a missing
  // group and the next line would dereference it.
  ASSERT_EQ(sums.count(2), 1u);
  ASSERT_EQ(sums[2]->size(), 1u);
  EXPECT_EQ(std::u16string((*sums[2])[0]->name), u"Open");
  EXPECT_EQ((*sums[2])[0]->idx, 4u);
  EXPECT_DOUBLE_EQ((*sums[2])[0]->value, 1.5);
  ASSERT_EQ(taxes.size(), 1u);
  EXPECT_EQ(std::u16string(taxes[0]->title), u"VAT");
  EXPECT_DOUBLE_EQ(taxes[0]->rate, 10);
  EXPECT_EQ(taxes[0]->is_rate, 1);
  EXPECT_DOUBLE_EQ(taxes[0]->upper, 1000);
  // A refused reply leaves them empty.
  api_.ClearRoutes();
  // The containers still hold the first reply's content here, so finding them empty proves that
  // they are cleared even when nothing new comes in.
  view_->FetchServerList(olvesk::kProjectListId, -1, 0, 100, 1, u"", &sums, &taxes, &items, nullptr);
  EXPECT_TRUE(sums.empty());
  EXPECT_TRUE(taxes.empty());
  // Normally there is nothing left to free; if an EXPECT above failed, the entries still held are
  // released here.
  GfxFreeSummaryDataGroupMap(&sums);
  GfxFreeTaxRateList(&taxes);
}

}  // namespace
