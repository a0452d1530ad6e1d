// The report-list scaffold through a two-list master/detail dialog against
// the web-API stand-in: the per-list loads, saves and deletes on the wire,
// the dispatchers, the dummy row, the selection reload, the width text, the
// handled edits and the right-click state.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "business_call.h"
#include "business_replies.h"
#include "business_test_env.h"
#include "my_report_ctrl.h"
#include "my_report_items.h"
#include "platform/ui/menu.h"
#include "report_list_scaffold.h"
#include "web_page_wnd.h"

using namespace korvath::testing;

namespace {

// Drives a scaffold subclass holding two report controls and checks both ends of its work: the
// requests that arrive at the test server and the rows, flags and hook calls left in the dialog.
// The dialog registers one descriptor per control; load, save, delete and notification calls look
// a descriptor up by control id or by position and take their scripts, masks and column sets from
// it. Replies become rows through MakeRow, and rows go back out as numbered form fields. Tests
// that send requests first lend the dialog the fixture's login and settings through Attach.
constexpr UINT kMasterId = 2026;
constexpr UINT kDetailId = 2028;

// Marker, key, title, day, check box.
class CScafRow : public CMyReportRecordBase {
 public:
  // The order of the AddItem calls fixes each item's index, and the descriptor's row fields,
  // column sets and Notify all address items by that index. Inserting an item in the middle would
  // shift every later one. With the defaults the key in item 1 is 0, which is how an unsaved or
  // dummy row looks.
  explicit CScafRow(int idx = 0, LPCTSTR title = u"", const SYSTEMTIME* day = nullptr, int on = 0) {
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CMyReportRecordItemNumber(idx));
    AddItem(new CXTPReportRecordItemText(title ? title : u""));
    AddItem(new CMyReportRecordItemDate(day, u"%Y-%m-%d"));
    AddItem(new CMyReportRecordItemCheck(on));
  }
};

// Serves as the descriptor's row factory. A null item gives a blank row with key 0; otherwise the
// reply's attributes fill key, title, day and check box.
CMyReportRecordBase* MakeRow(const TiXmlElement* item) {
  if (!item) return new CScafRow();
  const std::u16string title = kv_business::AttrText(item, "title");
  const SYSTEMTIME day = kv_business::AttrDate(item, "day");
  return new CScafRow(kv_business::AttrInt(item, "idx"), title.c_str(), &day, kv_business::AttrInt(item, "on"));
}

// A dialog of two lists: the master (approvers) reloads the detail (referers).
class TwoListDlg : public CReportListScaffold {
 public:
  // The descriptors keep addresses of this dialog's own members, so the dialog has to stay where
  // it was built for as long as the lists are used. Both lists share one form, which decides how
  // their scripts are written.
  explicit TwoListDlg(ReportListForm form) : CReportListScaffold(form) {
    for (int c = 0; c < 5; ++c) {
      // The master's widths come out as 20, 40, 60, 80 and 100, all different, so the width text
      // shows which column each number came from.
      m_master.AddColumn(new CXTPReportColumn(c, u"c", 20 * (c + 1)));
      m_detail.AddColumn(new CXTPReportColumn(c, u"c", 30));
    }
    // MIME scripts are short relative names, while form-post scripts are absolute paths that need
    // the script host set by the fixture.
    const bool mime = form == ReportListForm::kMime;
    ReportListDesc master;
    master.id = kMasterId;
    master.nth = 0;
    master.report = &m_master;
    master.make = MakeRow;
    // Each list owns one bit: 1 for the master, 2 for the detail. The dialog's m_bAddDummyRecord
    // and m_bRootNodeAdd are tested against these bits, so a value of 3 switches the feature on
    // for both lists.
    master.dummyMask = 1;
    master.rootMask = 1;
    // Zero-based position of the submenu an item right-click opens: with submenus starting at
    // 9000, 9100 and 9200, position 1 opens the one with 9100.
    master.menuPos = 1;
    master.widthSlot = 1;
    master.dateColumns = {3};
    master.buttonColumns = {2};
    master.comboColumns = {2};
    master.checkColumns = {4};
    // Edits in columns 1 to 3 answer the control with 1; an edit in column 4 answers 0 here, since
    // that column is listed as a check column instead.
    for (int c : {1, 2, 3}) master.handledEdits.set(c);
    master.loadScript = mime ? u"erp/approver_list" : u"/api/lec/approver-list.aspx";
    master.saveScript = mime ? u"erp/approver_up" : u"/api/lec/approver-up.aspx";
    // The delete script is the same for both forms, so even a MIME dialog deletes through the
    // absolute path.
    master.deleteScript = u"/api/lec/approver-del.aspx";
    // Each entry ties a form field to a record item. The name is wrapped on saving, so "title" of
    // the first saved row travels as in_title_1 and is read from item 2.
    master.rowFields = {{"idx", ReportRowField::kNumber, 1},
                        {"title", ReportRowField::kText, 2},
                        {"day", ReportRowField::kDate, 3},
                        {"on", ReportRowField::kCheck, 4}};
    // The scaffold stores the list's latest dummy row here, which lets the tests compare it with
    // the record found in the control.
    master.added = &m_pAddedApproverRptCtlRec;
    AddReportList(master);
    // Copied after the master is complete, so whatever is not overwritten below stays shared: the
    // row factory, column sets, row fields, and the save and delete scripts. A new per-list
    // setting must be overwritten here too, or the detail list takes the master's.
    ReportListDesc detail = master;
    detail.id = kDetailId;
    detail.nth = 1;
    detail.report = &m_detail;
    detail.dummyMask = 2;
    detail.rootMask = 2;
    detail.menuPos = 2;
    detail.widthSlot = 2;
    detail.loadScript = mime ? u"erp/referer_list" : u"/api/lec/referer-list.aspx";
    detail.added = &m_pAddedRefererRptCtlRec;
    AddReportList(detail);
    // These two ids link the lists: a selection change in the first reloads the second, using the
    // selected row's key as the group.
    m_nMasterListID = kMasterId;
    m_nDetailListID = kDetailId;
  }

  // The macros generate per-list members such as Load_ApproverRptCtl_List. The MIME variant takes
  // a curl handle as its first argument; the form-post variant used for the other list starts with
  // the group instead.
  REPORT_LIST_MEMBERS_MIME(ApproverRptCtl, kMasterId)
  REPORT_LIST_MEMBERS_FORM(RefererRptCtl, kDetailId)

  int _OnNewItemParsed(UINT id, int n, CXTPReportRecord*) override {
    // Records list id and item number; the number counts from 1 in reply order.
    parsed.push_back({static_cast<int>(id), n});
    return 0;
  }
  // The second value tells what caused the dummy row: 0 when a load appended it, 1 when editing
  // the previous dummy row did.
  void _OnNewDummyRecordAdded(UINT id, CXTPReportRecord* edited, CXTPReportRecord*) override {
    dummies.push_back({static_cast<int>(id), edited ? 1 : 0});
  }
  // A TRUE answer keeps the popup menu closed, though the click state has been recorded by then.
  BOOL _OnReportRowRClicked(UINT, CXTPReportRow*, CXTPReportRecordItem*, POINT) override { return suppress; }
  // Key and button share one integer, so key 101 with button 3 is stored as 10103. That stays
  // unambiguous while buttons are below 100.
  BOOL OnReportItemInPlaceButtonClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int column, CXTPReportColumn*, int key,
                                        int button, CXTPReportRecord*, CXTPReportRecordItem*) override {
    buttons.push_back({column, key * 100 + button});
    return FALSE;
  }
  BOOL OnReportItemComboBoxClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int column, CXTPReportColumn*, int,
                                   int button, CXTPReportRecord*, CXTPReportRecordItem*) override {
    combos.push_back({column, button});
    return FALSE;
  }

  CMyReportCtrl m_master, m_detail;
  CXTPReportRecord* m_pAddedApproverRptCtlRec = nullptr;
  CXTPReportRecord* m_pAddedRefererRptCtlRec = nullptr;
  std::vector<std::pair<int, int>> parsed, dummies, combos, buttons;
  BOOL suppress = FALSE;
};

// Each match overwrites the one before, so the last part of that name wins. This matters for names
// sent twice in one request; an absent field gives "(none)".
std::string LastField(const RecordedRequest& r, const char* name) {
  std::string value = "(none)";
  for (const MultipartPart& p : r.parts)
    if (p.name == name) value = p.content;
  return value;
}

class ScaffoldTest : public BusinessApiTest {
 protected:
  // The base set-up has to come first because the script host is taken from its server's address.
  // Level 5 lies above the gate for saving and deleting, so tests that are not about the gate pass
  // it.
  void SetUp() override {
    BusinessApiTest::SetUp();
    settings_.b2b_mode = HeapText(u"b2b-x");
    login_.level = 5;
    login_.ctr_idx = 82;
    login_.corp_type = 2;
    GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
  }
  // The script host and the menu hook live outside the fixture, and one hook captures a local
  // vector by reference. Clearing both here keeps the next test from using a finished server or a
  // dead local.
  void TearDown() override {
    GfxSetReportListScriptHost(nullptr);
    platform::ui::SetPopupMenuTestHook(nullptr);
    BusinessApiTest::TearDown();
  }
  // The dialog only borrows these pointers. A test can therefore change login_ after attaching, as
  // the level test does, and the dialog sees the new value at its next call.
  void Attach(TwoListDlg& dlg) {
    dlg.m_pLoginInfo = &login_;
    dlg.m_pAppRunSetting = &settings_;
  }
  // The total of 40 differs from the three items on purpose, so a mix-up of total and loaded count
  // shows. Rows 8 and 9 leave attributes out and exercise the missing-value path of MakeRow.
  static BusinessListReply ThreeRows() {
    return BusinessListReply()
        .Total(40)
        .Item({{"idx", "7"}, {"title", "김결재"}, {"day", "2024-05-02"}, {"on", "1"}})
        .Item({{"idx", "8"}, {"title", "이검토"}})
        .Item({{"idx", "9"}});
  }
  // Rows with keys 100.. under no root; `changed` display rows marked modified.
  static void Fill(CMyReportCtrl& report, int count, std::initializer_list<int> changed) {
    // Row i gets key 100 + i, day i + 1 of June and a check mark when i is odd; row 5 is thus key
    // 105, 2024-06-06, checked. The save test relies on these sums.
    for (int i = 0; i < count; ++i) {
      const SYSTEMTIME day{2024, 6, 0, static_cast<WORD>(i + 1), 0, 0, 0, 0};
      auto* row = new CScafRow(100 + i, u"행", &day, i % 2);
      for (int c : changed)
        if (c == i) row->SetModified(1, 0, -1);
      report.AddRecord(row);
    }
    // Rows exist only after Populate has built them from the records; GetRows()->GetAt would not
    // find the new ones before it.
    report.Populate();
  }
};

TEST_F(ScaffoldTest, MimeLoadSendsTheListFieldsAndFillsUnderTheRoot) {
  api_.AddRoute("erp/approver_list", ThreeRows().SumGroup(3, {{{"name", "합계"}, {"value", "2"}}}).ToReply());
  TwoListDlg dlg(ReportListForm::kMime);
  Attach(dlg);
  // Bit 1 matches the master's root mask, so the load returns a root record and hangs the rows
  // below it; they are counted through GetChilds.
  dlg.m_bRootNodeAdd = 1;
  dlg.m_nCateIdx = 4;
  dlg.m_nPrjIdx = 6;
  dlg.m_nPrjType = 2;
  dlg.m_nSelectedTeamIdx = 11;
  dlg.m_isListAll = 1;
  dlg.m_nBaseYear = 2024;
  dlg.m_nBaseMonth = 5;
  // The third initializer is the weekday, so this is 31 May at 09:30. The request must carry
  // 23:59:59 instead, which makes the last day count in full.
  dlg.m_tmEndDate = SYSTEMTIME{2024, 5, 5, 31, 9, 30, 0, 0};
  dlg.m_pEndDate = &dlg.m_tmEndDate;
  summary_data_group_map_t groups;
  // Starting at -1 shows that the load really wrote both counts, even where the expected value is
  // 0.
  int loaded = -1, total = -1;
  CXTPReportRecord* root =
      dlg._LoadList(curl_, 0, 0, 17, FALSE, 25, 3, u"김", &groups, nullptr, &loaded, &total);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(loaded, 3);
  EXPECT_EQ(total, 40);
  EXPECT_EQ(root->GetChilds()->GetCount(), 3);
  EXPECT_EQ(groups.count(3), 1u);
  EXPECT_EQ(dlg.parsed, (std::vector<std::pair<int, int>>{{2026, 1}, {2026, 2}, {2026, 3}}));
  // The busy flag has to be released at the end, since a load that finds it set does nothing.
  EXPECT_FALSE(dlg.m_bIsWorking);
  const RecordedRequest r = LastRequest();
  EXPECT_NE(r.path.find("erp/approver_list"), std::string::npos);
  const std::vector<std::pair<const char*, const char*>> fields = {
      {"grp0", "17"}, {"ct0", "4"}, {"tp0", "0"},   {"prj0", "6"},      {"ptp0", "2"},    {"team2", "11"},
      {"all", "1"},   {"year", "2024"}, {"month", "5"}, {"b2b", "b2b-x"}, {"cnt", "25"},  {"page", "3"},
      {"ctr", "82"},  {"corp", "2"}};
  // The fetch condition carries its own "year" first: the list's value is the last part of the name.
  for (const auto& [name, value] : fields) EXPECT_EQ(LastField(r, name), value) << name;
  EXPECT_NE(Field(r, "end").find("23:59:59"), std::string::npos) << Field(r, "end");
  // No start pointer was set, so the field is left out altogether rather than sent empty.
  EXPECT_EQ(Field(r, "start"), "(none)");
  // The caller owns the groups a load puts into the map and releases them with this call.
  GfxFreeSummaryDataGroupMap(&groups);
}

TEST_F(ScaffoldTest, LoadErrorsBusyDialogAndNoLoadLeaveOnlyTheDummyRow) {
  // The reply carries three usable rows besides error 5, so an empty list proves that the error
  // number, not a lack of data, stopped the filling.
  api_.AddRoute("erp/approver_list", ThreeRows().Error(5, "no").ToReply());
  TwoListDlg dlg(ReportListForm::kMime);
  Attach(dlg);
  summary_data_group_map_t groups;
  int loaded = -1, total = -1;
  // An error number adds no rows and leaves the summary map alone; the dummy row follows.
  EXPECT_EQ(dlg._LoadList(curl_, kMasterId, -1, 1, TRUE, 100, 1, nullptr, &groups, nullptr, &loaded, &total),
            nullptr);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(dlg.m_master.GetRecords()->GetCount(), 1);
  EXPECT_EQ(dlg.m_master.GetRecords()->GetAt(0), dlg.m_pAddedApproverRptCtlRec);
  // No load: nothing sent, the list emptied but for a fresh dummy row.
  const size_t before = api_.requests().size();
  // Three old rows are put in first; otherwise a call that forgot to empty the list would pass as
  // well.
  Fill(dlg.m_master, 3, {});
  EXPECT_EQ(dlg.Load_ApproverRptCtl_List(curl_, 0, FALSE, TRUE, 100, 1, nullptr, nullptr, nullptr, &loaded, &total),
            nullptr);
  EXPECT_EQ(dlg.m_master.GetRecords()->GetCount(), 1);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(total, 0);
  EXPECT_EQ(api_.requests().size(), before);
  // A 404 of the script: no rows, the dummy row only.
  api_.AddRoute("referer-list", Reply::Status(404, ThreeRows().Body()));
  dlg.m_bAddDummyRecord = 2;
  dlg.Load_RefererRptCtl_List(0, TRUE, TRUE, 100, 1, nullptr, nullptr, &loaded, &total);
  EXPECT_EQ(loaded, 0);
  EXPECT_EQ(dlg.m_detail.GetRecords()->GetCount(), 1);
  EXPECT_EQ(dlg.m_detail.GetRecords()->GetAt(0), dlg.m_pAddedRefererRptCtlRec);
  // Taken after the 404 request, so the comparison below covers just the call made while busy.
  const size_t sent = api_.requests().size();
  // A load while another runs touches nothing.
  dlg.m_bIsWorking = TRUE;
  EXPECT_EQ(dlg._LoadList(curl_, kMasterId, -1, 1, TRUE, 100, 1, nullptr, nullptr, nullptr, &loaded, &total),
            nullptr);
  // The earlier dummy row is still the single record: a busy load returns before it clears the
  // list or appends another row.
  EXPECT_EQ(dlg.m_master.GetRecords()->GetCount(), 1);
  EXPECT_EQ(api_.requests().size(), sent);
}

TEST_F(ScaffoldTest, DispatchersChooseByIdThenPosition) {
  api_.AddRoute("erp/referer_list", ThreeRows().ToReply());
  api_.AddRoute("erp/approver_list", BusinessListReply().Item({{"idx", "1"}}).ToReply());
  TwoListDlg dlg(ReportListForm::kMime);
  Attach(dlg);
  // An id other than 0 takes precedence: the detail id with position 0 still fills the detail
  // list. An unknown id such as 2027 does not fall back to position 0, and position 5 lies past
  // the two lists, so both load nothing. Three rows against one tell the two scripts' replies
  // apart.
  struct Case {
    UINT id;
    int nth;
    int masterRows, detailRows;
  };
  for (const Case& c : {Case{0, 1, 0, 3}, Case{kDetailId, 0, 0, 3}, Case{0, 0, 1, 0}, Case{2027, 0, 0, 0},
                        Case{0, 5, 0, 0}}) {
    // Both lists are emptied for each case, so rows counted afterwards come from this one call.
    dlg.m_master.ResetContent(TRUE);
    dlg.m_detail.ResetContent(TRUE);
    dlg._LoadList(curl_, c.id, c.nth);
    EXPECT_EQ(dlg.m_master.GetRecords()->GetCount(), c.masterRows) << c.id << "/" << c.nth;
    EXPECT_EQ(dlg.m_detail.GetRecords()->GetCount(), c.detailRows) << c.id << "/" << c.nth;
  }
  EXPECT_EQ(dlg._SaveList(curl_, 2027), 0);
  EXPECT_EQ(dlg._DeleteList(0, 9), 0);
}

TEST_F(ScaffoldTest, SaveNumbersTheChangedRowsAndAppliesTheResult) {
  SaveHandlerOptions options;
  options.first_item = 500;
  // The two forms spell the script differently, with an underscore and with a hyphen, so each
  // needs its own route.
  api_.AddHandler("approver_up", SaveResultHandler(options));
  api_.AddHandler("approver-up", SaveResultHandler(options));
  for (ReportListForm form : {ReportListForm::kMime, ReportListForm::kFormPost}) {
    api_.ClearRequests();
    TwoListDlg dlg(form);
    Attach(dlg);
    dlg.m_nCateIdx = 3;
    // Ten rows with three scattered changes make the running number differ from the row position
    // in each saved row.
    Fill(dlg.m_master, 10, {2, 5, 9});
    int added = -1, updated = -1, failed = -1;
    EXPECT_EQ(dlg._SaveList(curl_, kMasterId, -1, &added, &updated, &failed), 3);
    EXPECT_EQ(added, 3);
    EXPECT_EQ(updated, 0);
    EXPECT_EQ(failed, 0);
    const RecordedRequest r = LastRequest();
    EXPECT_EQ(Field(r, "in_cnt"), "3");
    EXPECT_EQ(Field(r, "op"), "1");
    EXPECT_EQ(Field(r, "nth"), "-1");
    EXPECT_EQ(Field(r, "ct0"), "3");
    // The b2b text goes along with a MIME save but not with a form post.
    EXPECT_EQ(Field(r, "b2b"), form == ReportListForm::kMime ? "b2b-x" : "(none)");
    EXPECT_EQ(Field(r, "ctr"), "(none)");
    const char* rows[] = {"2", "5", "9"};
    // Field suffixes run 1, 2, 3 without gaps, while the values keep the place in the list: the
    // second changed row is sent as in_row_2 = 5, in_seq0_2 = 5 and in_idx_2 = 105.
    for (int n = 1; n <= 3; ++n) {
      const std::string s = std::to_string(n);
      EXPECT_EQ(Field(r, ("in_row_" + s).c_str()), rows[n - 1]);
      EXPECT_EQ(Field(r, ("in_seq0_" + s).c_str()), rows[n - 1]);
      EXPECT_EQ(Field(r, ("in_idx_" + s).c_str()), std::to_string(100 + std::stoi(rows[n - 1])));
    }
    EXPECT_EQ(Field(r, "in_title_1"), "행");
    // Second saved row is display row 5, hence day 6 and, being odd, a set check box; the first is
    // row 2, hence unchecked.
    EXPECT_EQ(Field(r, "in_day_2"), "2024-06-06");
    EXPECT_EQ(Field(r, "in_on_2"), "1");
    EXPECT_EQ(Field(r, "in_on_1"), "0");
    // The save result took the rows' marks away: saving again sends nothing.
    const size_t sent = api_.requests().size();
    EXPECT_EQ(dlg._SaveList(curl_, kMasterId), 0);
    EXPECT_EQ(api_.requests().size(), sent);
  }
}

TEST_F(ScaffoldTest, LevelGateAndOneRowSave) {
  api_.AddHandler("approver-up", SaveResultHandler());
  api_.AddHandler("approver-del", SaveResultHandler());
  TwoListDlg dlg(ReportListForm::kFormPost);
  Attach(dlg);
  Fill(dlg.m_master, 3, {0, 1});
  const ReportListDesc& list = *dlg.FindReportList(kMasterId);
  // Level 3 is refused and level 4 accepted further down, which pins the gate exactly between
  // them.
  login_.level = 3;
  int added = -1, failed = -1;
  EXPECT_EQ(dlg._SaveList(nullptr, kMasterId, -1, &added), 0);
  EXPECT_EQ(added, 0);
  // With a saved row selected, the 0 from the delete can come from the level alone and not from an
  // empty selection.
  dlg.m_master.GetSelectedRows()->Select(dlg.m_master.GetRows()->GetAt(0));
  EXPECT_EQ(dlg._DeleteList(kMasterId, -1, -1, &failed), 0);
  EXPECT_EQ(failed, 0);
  auto* rec = static_cast<CMyReportRecordBase*>(dlg.m_master.GetRows()->GetAt(1)->GetRecord());
  EXPECT_EQ(dlg.SaveRecord(list, nullptr, &dlg.m_master, 0, 1, 101, rec, TRUE, 1, 2, 3, 4, nullptr, FALSE, nullptr,
                           nullptr),
            0);
  // Covers the list save, the delete and the one-row save together: the gate acts before anything
  // is sent.
  EXPECT_TRUE(api_.requests().empty());
  // An editor's one-row save sends its own request: row number raised to 1.
  login_.level = 4;
  EXPECT_EQ(dlg.SaveRecord(list, nullptr, &dlg.m_master, 0, 1, 101, rec, TRUE, 1, 2, 3, 4, nullptr, FALSE, nullptr,
                           nullptr),
            1);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(Field(r, "in_cnt"), "1");
  EXPECT_EQ(Field(r, "in_row_1"), "1");
  EXPECT_EQ(Field(r, "in_idx_1"), "101");
  // The four numbers passed as 1, 2, 3, 4 must keep their order; the last one arrives as ptp0.
  EXPECT_EQ(Field(r, "ptp0"), "4");
  EXPECT_EQ(r.path, "/api/lec/approver-up.aspx");
}

TEST_F(ScaffoldTest, DeleteGoesToTheFixedAddressAndCountsSavedSelectionsOnly) {
  SaveHandlerOptions options;
  options.first_item = 100;
  api_.AddHandler("approver-del", SaveResultHandler(options));
  TwoListDlg dlg(ReportListForm::kMime);
  Attach(dlg);
  dlg.m_bAddDummyRecord = 1;
  Fill(dlg.m_master, 3, {});
  // Key 0 marks this row as not saved, so it has nothing on the server to delete.
  auto* dummy = new CScafRow();
  dlg.m_master.AddRecord(dummy);
  dlg.m_master.Populate();
  CXTPReportRows* rows = dlg.m_master.GetRows();
  // Select starts the selection and Add extends it. Rows 0, 2 and 3 are selected, but row 3 is the
  // dummy, so the counts and the delete give 2.
  dlg.m_master.GetSelectedRows()->Select(rows->GetAt(0));
  dlg.m_master.GetSelectedRows()->Add(rows->GetAt(2));
  dlg.m_master.GetSelectedRows()->Add(rows->GetAt(3));
  const ReportListDesc& list = *dlg.FindReportList(kMasterId);
  EXPECT_EQ(dlg.GetSelectedCount(list, TRUE), 2);
  EXPECT_EQ(dlg.Get_ApproverRptCtl_SelectedCount(FALSE), 2);
  int failed = -1;
  EXPECT_EQ(dlg._DeleteList(kMasterId, -1, -1, &failed), 2);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/lec/approver-del.aspx");
  // Numbering follows the selected rows, not their positions: keys 100 and 102 become in_pk_1 and
  // in_pk_2, and the unselected 101 is passed over.
  EXPECT_EQ(Field(r, "in_pk_1"), "100");
  EXPECT_EQ(Field(r, "in_pk_2"), "102");
  // Without the setting the scheme is https, on the maker's web host.
  GfxSetReportListScriptHost(nullptr);
  GfxSetMakerWebHost(u"maker.example:8443");
  TCHAR host[64] = {};
  // The result is the text length without the closing zero: 8 for the scheme, 13 for the name and
  // 5 for the port make 26.
  EXPECT_EQ(GfxGetReportListScriptHost(host, 64), 26);
  EXPECT_EQ(std::u16string(host), u"https://maker.example:8443");
  // TearDown does not reset this host, so the test has to do it itself.
  GfxSetMakerWebHost(nullptr);
}

TEST_F(ScaffoldTest, FormPostLoadReadsTheDashedReplyAndCallsTheDummyHook) {
  api_.AddRoute("approver-list", ThreeRows().Dashed().SumGroup(2, {{{"name", "x"}}}).ToReply());
  TwoListDlg dlg(ReportListForm::kFormPost);
  Attach(dlg);
  dlg.m_bAddDummyRecord = 3;
  // Weekday 3, day 1, hour 8: the request keeps the date 2024-05-01 but must move the time back to
  // 00:00:00.
  dlg.m_tmStartDate = SYSTEMTIME{2024, 5, 3, 1, 8, 0, 0, 0};
  dlg.m_pStartDate = &dlg.m_tmStartDate;
  summary_data_group_map_t groups;
  tax_rate_list_t rates;
  int loaded = -1, total = -1;
  dlg._LoadList(nullptr, kMasterId, -1, 5, TRUE, 100, 1, nullptr, &groups, &rates, &loaded, &total);
  EXPECT_EQ(loaded, 3);
  EXPECT_EQ(total, 40);
  EXPECT_EQ(groups.size(), 1u);
  EXPECT_TRUE(rates.empty());
  // Three reply rows plus the dummy row. The loaded count stays 3 because the dummy is not part of
  // it.
  EXPECT_EQ(dlg.m_master.GetRecords()->GetCount(), 4);
  EXPECT_EQ(dlg.dummies, (std::vector<std::pair<int, int>>{{2026, 0}}));
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/lec/approver-list.aspx");
  EXPECT_EQ(Field(r, "grp0"), "5");
  EXPECT_NE(Field(r, "start").find("2024-05-01"), std::string::npos) << Field(r, "start");
  EXPECT_NE(Field(r, "start").find("00:00:00"), std::string::npos) << Field(r, "start");
  GfxFreeSummaryDataGroupMap(&groups);
}

// Builds the notification a control would send. A negative row leaves row and item null, as for a
// click on the header; the column is still found. The pointers refer to live rows, so build a new
// notification once the rows have been rebuilt.
XTP_NM_REPORTRECORDITEM Notify(CMyReportCtrl& report, int row, int column) {
  XTP_NM_REPORTRECORDITEM nm{};
  nm.pRow = row >= 0 ? report.GetRows()->GetAt(row) : nullptr;
  nm.pColumn = report.GetColumns()->Find(column);
  nm.pItem = nm.pRow && nm.pRow->GetRecord() ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
  nm.pt = POINT{40, 50};
  return nm;
}

TEST_F(ScaffoldTest, EditsMarkTheRowAndTheDummyRowGrows) {
  TwoListDlg dlg(ReportListForm::kMime);
  Attach(dlg);
  dlg.m_bAddDummyRecord = 1;
  dlg.LoadList(*dlg.FindReportList(kMasterId), nullptr, 0, FALSE, TRUE, 100, 1, nullptr, nullptr, nullptr, nullptr,
               nullptr);
  ASSERT_EQ(dlg.m_master.GetRows()->GetCount(), 1);
  // Trace: row 0 starts as the dummy, and editing it appends a new one, giving 2 rows. Row 0 is
  // then ordinary, so column 4 adds nothing and answers 0. Row 1 is now the dummy, and its edit
  // gives 3 rows; the last edit hits row 0 again and leaves 3.
  struct Case {
    int row, column;
    LRESULT result;
    int rowsAfter;
  };
  // The dummy row, edited twice, then an ordinary row; handled columns 1-3.
  for (const Case& c : {Case{0, 2, 1, 2}, Case{0, 4, 0, 2}, Case{1, 1, 1, 3}, Case{0, 3, 1, 3}}) {
    XTP_NM_REPORTRECORDITEM nm = Notify(dlg.m_master, c.row, c.column);
    auto* edited = static_cast<CMyReportRecordBase*>(nm.pRow->GetRecord());  // the rows are rebuilt by a new dummy
    LRESULT result = -1;
    dlg._OnReportValueChanged(kMasterId, &nm.hdr, &result);
    EXPECT_EQ(result, c.result) << c.row << "/" << c.column;
    EXPECT_EQ(dlg.m_master.GetRows()->GetCount(), c.rowsAfter) << c.row << "/" << c.column;
    EXPECT_TRUE(edited->IsModified());
  }
  // Just the two dummy edits reach the hook, both with the edited row; the load without a server
  // call handed over none and was suppressed from neither count nor list.
  EXPECT_EQ(dlg.dummies, (std::vector<std::pair<int, int>>{{2026, 1}, {2026, 1}}));
  // The detail list's mask (2) is clear: its edits append nothing.
  dlg.LoadList(*dlg.FindReportList(kDetailId), nullptr, 0, FALSE, TRUE, 100, 1, nullptr, nullptr, nullptr, nullptr,
               nullptr);
  // The load above did append a dummy row although the detail bit is clear: its own argument asks
  // for that row, while the mask governs growth on edits.
  XTP_NM_REPORTRECORDITEM nm = Notify(dlg.m_detail, 0, 2);
  LRESULT result = -1;
  dlg._OnReportValueChanged(kDetailId, &nm.hdr, &result);
  EXPECT_EQ(dlg.m_detail.GetRows()->GetCount(), 1);
  // Check boxes: column 4 handled, another column not and left unmarked; no row: 0.
  Fill(dlg.m_detail, 2, {});
  for (auto [row, column, expect] : {std::tuple{2, 4, 1}, std::tuple{1, 2, 0}}) {
    // The dummy row still stands at position 0, so rows 1 and 2 are the two filled ones.
    XTP_NM_REPORTRECORDITEM check = Notify(dlg.m_detail, row, column);
    dlg._OnReportValueChecked(kDetailId, &check.hdr, &result);
    EXPECT_EQ(result, expect);
    EXPECT_EQ(static_cast<CMyReportRecordBase*>(check.pRow->GetRecord())->IsModified() != 0, expect == 1);
  }
  XTP_NM_REPORTRECORDITEM none = Notify(dlg.m_detail, -1, 2);
  dlg._OnReportValueChanged(kDetailId, &none.hdr, &result);
  EXPECT_EQ(result, 0);
  // Unknown list: 0, nothing marked.
  XTP_NM_REPORTRECORDITEM other = Notify(dlg.m_detail, 0, 2);
  dlg._OnReportValueChanged(2027, &other.hdr, &result);
  EXPECT_EQ(result, 0);
}

TEST_F(ScaffoldTest, CellButtonsComboAndRequestEdit) {
  TwoListDlg dlg(ReportListForm::kMime);
  Fill(dlg.m_master, 2, {});
  XTP_NM_REPORTINPLACEBUTTON nm{};
  CXTPReportInplaceButton button(XTP_ID_REPORT_COMBOBUTTON, TRUE);
  nm.pButton = &button;
  // Row 1 has key 101, which the button hook receives.
  nm.pRow = dlg.m_master.GetRows()->GetAt(1);
  nm.pColumn = dlg.m_master.GetColumns()->Find(2);
  LRESULT result = -1;
  dlg._OnReportInPlaceButtonClick(kMasterId, &nm.hdr, &result);
  EXPECT_EQ(result, 0);  // the control still opens its list
  EXPECT_EQ(dlg.combos, (std::vector<std::pair<int, int>>{{2, 0}}));
  // A cell button: the hook with the row key and the control's icon index; other columns and no control: 0.
  CXTPReportRecordItemControl control;
  // The hook is given the icon index as its button number, so this 3 is what comes back in the
  // packed value.
  control.SetIconIndex(0, 3);
  for (auto [column, withControl, expect] : {std::tuple{2, true, 1}, std::tuple{4, true, 0}, std::tuple{2, false, 0}}) {
    XTP_NM_REPORTITEMCONTROL click{};
    click.pRow = nm.pRow;
    click.pColumn = dlg.m_master.GetColumns()->Find(column);
    click.pItem = nm.pRow->GetRecord()->GetItem(column);
    click.pItemControl = withControl ? &control : nullptr;
    dlg._OnReportButtonClick(kMasterId, &click.hdr, &result);
    EXPECT_EQ(result, expect) << column;
  }
  // One entry for three clicks: a column outside the button set and a click without a control both
  // stop before the hook.
  EXPECT_EQ(dlg.buttons, (std::vector<std::pair<int, int>>{{2, 101 * 100 + 3}}));
  XTP_NM_REPORTREQUESTEDIT edit{};
  edit.pRow = nm.pRow;
  edit.pColumn = nm.pColumn;
  // Set beforehand to show that the handler clears it and thereby lets the edit go on.
  edit.bCancel = TRUE;
  dlg._OnReportRequestEdit(kMasterId, &edit.hdr, &result);
  EXPECT_EQ(result, 1);
  EXPECT_FALSE(edit.bCancel);
}

TEST_F(ScaffoldTest, SelectingAMasterRowReloadsTheDetailList) {
  api_.AddRoute("erp/referer_list", ThreeRows().ToReply());
  TwoListDlg dlg(ReportListForm::kMime);
  Attach(dlg);
  dlg.m_nFetchCnt = 30;
  dlg.m_bAddDummyRecord = 1;  // any bit asks the detail list for a dummy row
  // The master rows' keys 17 and 0 stand for a saved group and one that has no details on the
  // server yet.
  dlg.m_master.AddRecord(new CScafRow(17));
  dlg.m_master.AddRecord(new CScafRow(0));
  dlg.m_master.Populate();
  LRESULT result = -1;
  dlg.m_master.GetSelectedRows()->Select(dlg.m_master.GetRows()->GetAt(0));
  // The notification pointer is null, so the handler has to find the row through the control's
  // selection.
  dlg._OnReportSelChanged(kMasterId, nullptr, &result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(dlg.m_nGroupIdx, 17);
  // Three rows from the reply and the detail list's dummy row.
  EXPECT_EQ(dlg.m_detail.GetRecords()->GetCount(), 4);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(Field(r, "grp0"), "17");
  EXPECT_EQ(Field(r, "cnt"), "30");
  // Key 0 only empties the detail list and appends its dummy row.
  const size_t sent = api_.requests().size();
  dlg.m_master.GetSelectedRows()->Select(dlg.m_master.GetRows()->GetAt(1));
  dlg._OnReportSelChanged(kMasterId, nullptr, &result);
  EXPECT_EQ(dlg.m_nGroupIdx, 0);
  EXPECT_EQ(dlg.m_detail.GetRecords()->GetCount(), 1);
  EXPECT_EQ(api_.requests().size(), sent);
  // A load that is running reloads nothing.
  dlg.m_bIsWorking = TRUE;
  dlg.m_master.GetSelectedRows()->Select(dlg.m_master.GetRows()->GetAt(0));
  dlg._OnReportSelChanged(kMasterId, nullptr, &result);
  // The count is still the single dummy row left by key 0, where a completed reload would have
  // given 4.
  EXPECT_EQ(dlg.m_detail.GetRecords()->GetCount(), 1);
}

TEST_F(ScaffoldTest, WidthTextMarksHiddenColumnsAndSkipsTheMarker) {
  TwoListDlg dlg(ReportListForm::kMime);
  // Columns 0-4 of 20, 40, 60 (hidden), 80, 100.
  dlg.m_master.GetColumns()->Find(2)->SetVisible(FALSE);
  int slot = 0;
  CString widths(u"old");
  // The return value counts all five columns, while the text has four entries: column 0 is left
  // out and hidden column 2 keeps its width behind a question mark.
  EXPECT_EQ(dlg._GetReportColumnWidth(kMasterId, &slot, &widths), 5);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(std::u16string(widths.GetString()), u"40;?60;80;100");
  EXPECT_EQ(dlg._GetReportColumnWidth(2027, &slot, &widths), 0);
  // An unknown list also clears the text, so a caller cannot store widths left over from an
  // earlier call.
  EXPECT_TRUE(widths.IsEmpty());
  EXPECT_EQ(dlg._GetReportColumnWidth(kMasterId, &slot, nullptr), 0);
}

TEST_F(ScaffoldTest, RightClicksRecordTheStateAndOpenTheListMenu) {
  TwoListDlg dlg(ReportListForm::kMime);
  Fill(dlg.m_master, 3, {});
  std::vector<UINT> opened;
  // The first item's id identifies which submenu was opened. Returning 0 means that no command was
  // chosen.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& req) {
    EXPECT_EQ(req.flags, static_cast<UINT>(TPM_LEFTALIGN | TPM_RIGHTBUTTON));
    opened.push_back(::GetMenuItemID(req.menu, 0));
    return 0u;
  });
  // Without a menu only the state is recorded.
  XTP_NM_REPORTRECORDITEM nm = Notify(dlg.m_master, 2, 3);
  LRESULT result = 0;
  dlg._OnReportItemRClick(kMasterId, &nm.hdr, &result);
  EXPECT_EQ(dlg.m_nRClickedCtrlID, kMasterId);
  EXPECT_EQ(dlg.m_nRClickedRow, 2);
  EXPECT_EQ(dlg.m_nRClickedCol, 3);
  EXPECT_EQ(dlg.m_pRClickedRec, nm.pRow->GetRecord());
  EXPECT_TRUE(opened.empty());
  dlg.m_popup_menu.CreatePopupMenu();
  for (UINT first : {9000u, 9100u, 9200u}) {
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, first, u"x");
    // Detach gives the submenu's handle to the parent menu; otherwise the CMenu destructor would
    // destroy it at the end of each pass.
    dlg.m_popup_menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), u"s");
  }
  dlg._OnReportItemRClick(kMasterId, &nm.hdr, &result);
  dlg.suppress = TRUE;
  dlg._OnReportItemRClick(kMasterId, &nm.hdr, &result);
  // Row -1 gives the notification of a header click, with a column but no row.
  XTP_NM_REPORTRECORDITEM header = Notify(dlg.m_master, -1, 1);
  dlg._OnReportHeaderRClick(kDetailId, &header.hdr, &result);
  EXPECT_EQ(dlg.m_nRClickedCtrlID, kDetailId);
  EXPECT_EQ(dlg.m_nRClickedRow, -1);
  EXPECT_EQ(dlg.m_nRClickedCol, 1);
  // A header click resets the row to -1 but leaves the record of the previous click in place, so
  // code using the record should look at the row first.
  EXPECT_EQ(dlg.m_pRClickedRec, nm.pRow->GetRecord());
  // The item click opened position 1. The suppressed click opened nothing, and the header click
  // opened position 0, not the detail list's own position 2.
  EXPECT_EQ(opened, (std::vector<UINT>{9100u, 9000u}));
  // Without a column the notification is ignored; the flag is raised once a column is named.
  XTP_NM_REPORTCOLUMNRESIZE resize{};
  dlg._OnReportColumnWidthChanged(kMasterId, &resize.hdr, &result);
  EXPECT_FALSE(dlg.m_bColWidthChanged);
  resize.pColumn = dlg.m_master.GetColumns()->Find(1);
  dlg._OnReportColumnWidthChanged(kMasterId, &resize.hdr, &result);
  EXPECT_TRUE(dlg.m_bColWidthChanged);
}

}  // namespace
