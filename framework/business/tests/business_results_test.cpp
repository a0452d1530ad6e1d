// Save and delete results on the report, grid and track controls, the
// delete posts of their chosen rows (against the web-API stand-in), and the
// group-node reader.
#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>
#include <vector>

#include "business_replies.h"
#include "business_results.h"
#include "my_grid_ctrl.h"
#include "my_report_ctrl.h"
#include "my_track_ctrl.h"
#include "platform/base/codepage.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

std::string Narrow(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString(), s.GetLength())); }
std::string Narrow(const TCHAR* t) { return t ? platform::WideToUtf8(t) : std::string("(null)"); }

// Column 0 the marker, 1 the key, 2 a text, 3 a note, 4 the project.
CMyReportRecordBase* Row(int key, const char16_t* text, int project = 0) {
  auto* r = new CMyReportRecordBase;
  // Items take their column from the order of the AddItem calls, and the column arguments in the
  // tests rely on that order.
  r->AddItem(new CXTPReportRecordItemText(u""));
  r->AddItem(new CMyReportRecordItemNumber(key));
  r->AddItem(new CXTPReportRecordItemText(text));
  r->AddItem(new CXTPReportRecordItemText(u"note"));
  r->AddItem(new CMyReportRecordItemNumber(project));
  return r;
}

// A report of `n` rows, keys 100 + i, each marked updated ("*" in column 0).
void Fill(CMyReportCtrl& report, int n) {
  for (int i = 0; i < n; ++i) {
    CMyReportRecordBase* r = Row(100 + i, u"t");
    // The mark is what separates the two outcomes later: a confirmed row loses it, a refused row
    // keeps it.
    r->SetModified(1, 0, -1);
    report.AddRecord(r);
  }
  // Rows are built from the records here; without this call RecordAt would find no row to start
  // from.
  report.Populate();
}

// Goes by the row as displayed, not by the record's place in the record list. With rows 1 and 4 of
// five deleted, row 1 is the record with key 102. The row must exist, and the result is null for a
// record of another class.
CMyReportRecordBase* RecordAt(CXTPReportControl& c, int row) {
  return dynamic_cast<CMyReportRecordBase*>(c.GetRows()->GetAt(row)->GetRecord());
}

// Wraps a result list in a reply with error number 0. The charset matters only to lists with text
// outside ASCII.
std::string SaveReplyBody(const std::string& ids, ReplyCharset charset = ReplyCharset::kUtf8) {
  return BusinessSaveReply().Error(0).Results(ids).Body(charset);
}

TEST(SaveResults, ReportRowsTakeTheirIndexAndLoseTheirMarks) {
  // Both encodings must give the same Korean text. Each pass needs a fresh report because the
  // first one changes keys and marks.
  for (ReplyCharset charset : {ReplyCharset::kUtf8, ReplyCharset::kCp949}) {
    CMyReportCtrl report;
    Fill(report, 6);
    const std::string body = SaveReplyBody("3:1201:저장됨,5:0:refused,9:77:outside", charset);
    // Column 1 takes the key, column 2 the text, and column 3 is emptied: row 3 goes from 103, t,
    // note to 1201, 저장됨 and nothing. Entry 5 has key 0, so only entries 3 and 9 make up the 2.
    EXPECT_EQ(GfxParseSaveResultXMLWithReport(&report, body.c_str(), 1, 2, 3), 2);  // 9 is outside, still counted
    CMyReportRecordBase* saved = RecordAt(report, 3);
    EXPECT_EQ(saved->GetNumberValue(1), 1201);
    EXPECT_EQ(Narrow(saved->GetTextValue(2)), "저장됨");
    EXPECT_EQ(Narrow(saved->GetTextValue(3)), "");
    EXPECT_FALSE(saved->IsModified());
    EXPECT_EQ(Narrow(saved->GetTextValue(0)), "");
    CMyReportRecordBase* refused = RecordAt(report, 5);
    // Key 0 must not overwrite the row's own key, 100 + 5, and the text "refused" does not clear
    // the mark either.
    EXPECT_EQ(refused->GetNumberValue(1), 105);
    EXPECT_TRUE(refused->IsModified());
    EXPECT_EQ(Narrow(refused->GetTextValue(0)), "*");
  }
  // No result list, no XML, null: nothing changes.
  CMyReportCtrl report;
  Fill(report, 2);
  // In turn: well-formed XML without a list, a tag that is cut off, an empty text and no text at
  // all.
  for (const char* body : {"<data><error num=\"0\"/></data>", "<data", "", static_cast<const char*>(nullptr)})
    EXPECT_EQ(GfxParseSaveResultXMLWithReport(&report, body, 1, -1, -1), 0);
  EXPECT_TRUE(RecordAt(report, 0)->IsModified());
  // A list with an error number is applied all the same; a null control counts.
  const std::string withError = BusinessSaveReply().Error(3, "partly").Results("0:9:x", false).Body();
  EXPECT_EQ(GfxParseSaveResultXMLWithReport(&report, withError.c_str(), 1, -1, -1), 1);
  EXPECT_EQ(RecordAt(report, 0)->GetNumberValue(1), 9);
  EXPECT_EQ(GfxParseSaveResultXMLWithReport(nullptr, withError.c_str(), 1, -1, -1), 1);
}

// A result list far longer than any fixed buffer is applied to its last entry.
TEST(SaveResults, LongResultListsAreReadWhole) {
  CMyReportCtrl report;
  const int n = 12000;
  Fill(report, n);
  std::string ids;
  for (int i = 0; i < n; ++i) ids += (i ? "," : "") + std::to_string(i) + ":" + std::to_string(50000 + i) + ":ok";
  // Each entry has nine characters after its index, such as ":50000:ok". With the indexes (48,890
  // digits) and 11,999 commas the list comes to 168,889 characters.
  ASSERT_GT(ids.size(), 80000u);
  const std::string body = SaveReplyBody(ids);
  EXPECT_EQ(GfxParseSaveResultXMLWithReport(&report, body.c_str(), 1, -1, -1), n);
  // The last entry proves the most: a reader that stopped early would leave this row with key 100
  // + 11999 and its mark.
  EXPECT_EQ(RecordAt(report, n - 1)->GetNumberValue(1), 50000 + n - 1);
  EXPECT_FALSE(RecordAt(report, n - 1)->IsModified());

  // Deletes too: every listed row goes.
  std::string del;
  // These entries have an empty text after the second colon. The 300 of them come to 1,989
  // characters, and they name rows 0 to 299 of the 12,000 still shown.
  for (int i = 0; i < 300; ++i) del += (i ? "," : "") + std::to_string(i) + ":1:";
  ASSERT_GT(del.size(), 500u);
  EXPECT_EQ(GfxParseDeleteResultXMLWithReport(&report, SaveReplyBody(del).c_str()), 300);
  EXPECT_EQ(report.GetRows()->GetCount(), n - 300);
}

// A save reply addresses a track by row number, just as it does a report. Of three rows with key
// 0, only the middle one is named and gets key 88.
TEST(SaveResults, TrackRowsTakeTheirIndex) {
  CMyTrackCtrl track;
  for (int i = 0; i < 3; ++i) track.AddRecord(Row(0, u"new"));
  track.Populate();
  const std::string body = SaveReplyBody("1:88:done");
  EXPECT_EQ(GfxParseSaveResultXMLWithTrack(&track, body.c_str(), 1, 2, -1), 1);
  EXPECT_EQ(RecordAt(track, 1)->GetNumberValue(1), 88);
  EXPECT_EQ(Narrow(RecordAt(track, 1)->GetTextValue(2)), "done");
}

// A grid of `n` rows: column 0 the row's name, 1 the key, 2 a text, 3 the project.
void FillGrid(CMyGridCtrl& grid, int n, int columns = 4) {
  for (int c = 0; c < columns; ++c) grid.InsertColumn(c, u"c", 40);
  for (int i = 0; i < n; ++i) {
    CBCGPGridRow* row = grid.CreateRow();
    // Column 0 keeps the row's first position, so after a deletion its values tell which rows are
    // left.
    row->GetItem(0)->SetValue(_variant_t(static_cast<long>(i)), FALSE);
    // Row 0 gets key 0 and so stands for a row that was never saved; row 2, for example, gets 102.
    if (columns > 1) row->GetItem(1)->SetValue(_variant_t(static_cast<long>(i == 0 ? 0 : 100 + i)), FALSE);
    // The project is stored as text, not as a number, so the delete post has to read it from a
    // text cell.
    if (columns > 3) row->GetItem(3)->SetValue(_variant_t(u"7"), FALSE);
    row->SetModified(TRUE);
    grid.AddRow(row, FALSE);
  }
}
// Converts a copy to a 32-bit integer, so cells of other number or text types can be compared
// without changing them. The stored type therefore needs its own check, as in the save test.
long GridNumber(const CMyGridCtrl& grid, int row, int column) {
  _variant_t v;
  VariantChangeType(&v, &grid.GetRow(row)->GetItem(column)->GetValue(), 0, VT_I4);
  return v.lVal;
}

TEST(SaveResults, GridCellsTakeTheirIndex) {
  CMyGridCtrl grid;
  FillGrid(grid, 4);
  const std::string body = SaveReplyBody("2:1500:네,3:0:no,8:5:outside");
  // Of the three entries only row 2 counts: row 3 has key 0 and row 8 lies outside the four rows.
  // A report would count that last one.
  EXPECT_EQ(GfxParseSaveResultXMLWithGrid(&grid, body.c_str(), 1, 2, 3), 1);  // a row with no cell is not counted
  EXPECT_EQ(grid.GetRow(2)->GetItem(1)->GetValue().vt, VT_I4);
  EXPECT_EQ(GridNumber(grid, 2, 1), 1500);
  EXPECT_EQ(Narrow(grid.GetRow(2)->GetItem(2)->GetLabel()), "네");
  // The third column argument empties its cell, which held the project text 7.
  EXPECT_EQ(Narrow(grid.GetRow(2)->GetItem(3)->GetLabel()), "");
  EXPECT_FALSE(grid.GetRow(2)->IsModified());
  EXPECT_TRUE(grid.GetRow(3)->IsModified());
}

TEST(DeleteResults, ReportHidesTheListedRowsAndKeepsTheirRecords) {
  CMyReportCtrl report;
  Fill(report, 5);
  // The numbers refer to the rows as they stood before the call. If row 1 went first and the rest
  // moved up, index 4 would no longer exist among the four left.
  EXPECT_EQ(GfxParseDeleteResultXMLWithReport(&report, SaveReplyBody("1:101:,3:0:,4:104:").c_str()), 2);
  // All five records stay in the report although only three rows are shown, so the record count
  // cannot tell what was deleted.
  EXPECT_EQ(report.GetRecords()->GetCount(), 5);
  ASSERT_EQ(report.GetRows()->GetCount(), 3);
  std::vector<double> keys;
  for (int i = 0; i < 3; ++i) keys.push_back(RecordAt(report, i)->GetNumberValue(1));
  EXPECT_EQ(keys, (std::vector<double>{100, 102, 103}));
}

TEST(DeleteResults, GridRemovesHighestRowFirst) {
  CMyGridCtrl grid;
  FillGrid(grid, 9);
  // The list is deliberately out of order. Removing row 2 first would move old row 7 to position
  // 6, and index 7 would then hit old row 8. Row 5 has key 0 and stays.
  EXPECT_EQ(GfxParseDeleteResultXMLWithGrid(&grid, SaveReplyBody("2:1:,7:1:,4:1:,5:0:").c_str()), 3);
  std::vector<long> left;
  for (int i = 0; i < grid.GetRowCount(); ++i) left.push_back(GridNumber(grid, i, 0));
  EXPECT_EQ(left, (std::vector<long>{0, 1, 3, 5, 6, 8}));
}

// A row as Row() gives it with a track cell in column 5 whose blocks carry
// the keys.
CMyReportRecordBase* LaneRow(int key, std::vector<DWORD> blocks) {
  CMyReportRecordBase* r = Row(key, u"lane");
  // Row() fills columns 0 to 4, so this item lands in column 5, the column that is read back and
  // passed to the track delete.
  r->AddItem(new CXTPTrackControlItem);
  CXTPTrackControlItem* lane = r->GetTrackControlItem(5);
  for (DWORD b : blocks) r->AddTimeSchedule(lane, b, b, b + 1, u"", u"", u"", 0, 0, 0);
  return r;
}
// Lists the keys in the lane's own block order, which the comparisons depend on. The row is a
// position from 0, not the record's key.
std::vector<DWORD> Keys(CMyTrackCtrl& track, int row) {
  std::vector<DWORD> keys;
  CXTPTrackControlItem* lane = RecordAt(track, row)->GetTrackControlItem(5);
  for (int i = 0; i < lane->GetBlockCount(); ++i)
    keys.push_back(dynamic_cast<CXTPTrackBlockEx*>(lane->GetBlock(i))->m_dwData);
  return keys;
}

TEST(DeleteResults, TrackRemovesBlocksByKey) {
  CMyTrackCtrl track;
  track.AddRecord(LaneRow(1, {9, 5, 12}));
  track.AddRecord(LaneRow(2, {12, 0, 3}));
  track.Populate();
  // Blocks are found by key in all lanes: 12 leaves both rows although the entry starts with 1.
  // Three blocks go, but the result is 2, one for each entry with a key. The entry with key 0
  // removes nothing, so the unsaved block in the second lane stays.
  EXPECT_EQ(GfxParseDeleteResultXMLWithTrack(&track, SaveReplyBody("1:12:,1:5:,1:0:").c_str(), 5), 2);
  EXPECT_EQ(Keys(track, 0), (std::vector<DWORD>{9}));
  EXPECT_EQ(Keys(track, 1), (std::vector<DWORD>{0, 3}));
}

// ---- delete posts

class DeletePosts : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    login_.user_idx = 3;
    // This number comes back as in_co_1, in_co_2 and so on in the posts.
    login_.com_idx = 21;
    url_ = api_.url("/api/erp/item_del.php");
  }
  login_info_s login_{};
  std::string url_;
};

TEST_F(DeletePosts, ReportSendsTheSelectedKeyedRows) {
  SaveHandlerOptions confirm;
  confirm.first_item = 1;
  confirm.text = "";
  api_.AddHandler("erp/item_del", SaveResultHandler(confirm));
  CMyReportCtrl report;
  report.AddRecord(Row(0, u"unsaved"));
  report.AddRecord(Row(40, u"a", 6));
  report.AddRecord(Row(41, u"b"));
  report.AddRecord(Row(42, u"c", 8));
  report.Populate();
  // Row 0 is selected but has key 0, and row 2 has a key but is not selected, so only rows 1 and 3
  // may be sent.
  for (int i : {0, 1, 3}) report.GetRows()->GetAt(i)->SetSelected(TRUE);
  // A start value the call would not return shows that both outputs are really written, even when
  // the result is 0.
  int deleted = -5, second = -5;
  EXPECT_EQ(GfxDeleteReportItemsFromServer(&report, url_.c_str(), &login_, 1, 4, 1, &deleted, &second), 2);
  EXPECT_EQ(deleted, 2);
  EXPECT_EQ(second, 0);
  const RecordedRequest r = LastRequest();
  // The order counts as well as the values. The number in a field name runs from 1 over the rows
  // sent, while the value of in_row is the row's position from 0; in_cnt closes the list.
  const std::vector<std::pair<const char*, const char*>> want = {
      {"rsp", "xml"},    {"nth", "-1"},     {"op", "4"},       {"in_row_1", "1"}, {"in_pk_1", "40"},
      {"in_co_1", "21"}, {"in_prj_1", "6"}, {"in_row_2", "3"}, {"in_pk_2", "42"}, {"in_co_2", "21"},
      {"in_prj_2", "8"}, {"in_cnt", "2"}};
  size_t at = 0;
  while (at < r.parts.size() && r.parts[at].name != "rsp") ++at;
  // Parts before rsp are skipped, but from there on the counts must match, so an extra field at
  // the end fails the test.
  ASSERT_EQ(r.parts.size() - at, want.size());
  for (const auto& [name, value] : want) {
    EXPECT_EQ(r.parts[at].name, name);
    EXPECT_EQ(r.parts[at].content, value) << name;
    ++at;
  }
  ASSERT_EQ(report.GetRows()->GetCount(), 2);
  // The unsaved row stays in front, and the row with key 41 moves up from position 2 to 1.
  EXPECT_EQ(RecordAt(report, 1)->GetNumberValue(1), 41);
}

TEST_F(DeletePosts, NoKeyedRowPostsNothing) {
  CMyReportCtrl report;
  report.AddRecord(Row(0, u"a"));
  report.AddRecord(Row(55, u"b"));  // keyed but not selected
  report.Populate();
  report.GetRows()->GetAt(0)->SetSelected(TRUE);
  int deleted = -5, second = -5;
  EXPECT_EQ(GfxDeleteReportItemsFromServer(&report, url_.c_str(), &login_, 1, -1, 1, &deleted, &second), 0);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(second, 0);
  deleted = second = -5;
  EXPECT_EQ(GfxDeleteReportItemsFromServer(nullptr, url_.c_str(), &login_, 1, -1, 1, &deleted, &second), 0);
  EXPECT_EQ(deleted, 0);
  EXPECT_EQ(second, 0);
  CMyGridCtrl grid;
  FillGrid(grid, 3);
  grid.SelectRow(0);
  EXPECT_EQ(GfxDeleteGridItemsFromServer(&grid, url_.c_str(), &login_, 1, 3, 0, &deleted, &second), 0);
  // Covers all three calls above: the report, the null report and the grid, whose selected row 0
  // has key 0.
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(DeletePosts, GridSendsSelectedRowsAndRemovesConfirmedOnes) {
  // The server refuses the second row.
  SaveHandlerOptions refuseSecond;
  // Returning 0 refuses the row. The second one sent is grid row 4, which must therefore still be
  // there at the end.
  refuseSecond.item_for = [](int n, int, const RecordedRequest&) { return n == 2 ? 0 : 1; };
  api_.AddHandler("erp/item_del", SaveResultHandler(refuseSecond));
  CMyGridCtrl grid;
  FillGrid(grid, 6);
  // The value is above 2147483647, the largest signed 32-bit number; read as signed it would be
  // sent as -1294967296.
  grid.GetRow(5)->GetItem(1)->SetValue(_variant_t(3000000000UL), FALSE);  // unsigned keys stay unsigned
  // Selected as 4, 2, 5 but sent in row order, so in_row_1 is 2 and in_row_3 is 5.
  grid.SelectRow(4);
  grid.SelectRow(2);
  grid.SelectRow(5);
  int deleted = 0, second = -1;
  EXPECT_EQ(GfxDeleteGridItemsFromServer(&grid, url_.c_str(), &login_, 1, 3, 0, &deleted, &second), 2);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.Field("in_row_1").value_or(""), "2");
  EXPECT_EQ(r.Field("in_pk_1").value_or(""), "102");
  EXPECT_EQ(r.Field("in_prj_1").value_or(""), "7");
  EXPECT_EQ(r.Field("in_row_3").value_or(""), "5");
  EXPECT_EQ(r.Field("in_pk_3").value_or(""), "3000000000");
  EXPECT_EQ(r.Field("in_cnt").value_or(""), "3");
  std::vector<long> left;
  for (int i = 0; i < grid.GetRowCount(); ++i) left.push_back(GridNumber(grid, i, 0));
  EXPECT_EQ(left, (std::vector<long>{0, 1, 3, 4}));
}

TEST_F(DeletePosts, TrackRemovesUnsavedBlocksAtOnceAndSendsTheOthers) {
  api_.AddHandler("erp/item_del", [](const RecordedRequest& request) {
    // The server confirms by the block key it was sent.
    return BusinessSaveReply()
        .Error(0)
        .Results(request.Field("in_row_1").value_or("") + ":" + request.Field("in_pk_1").value_or("") + ":")
        .ToReply();
  });
  CMyTrackCtrl track;
  track.AddRecord(LaneRow(31, {9, 0, 12}));
  track.Populate();
  CXTPTrackControlItem* lane = RecordAt(track, 0)->GetTrackControlItem(5);
  lane->GetBlock(1)->SetSelected(TRUE);
  lane->GetBlock(2)->SetSelected(TRUE);
  int deleted = 0, second = -1;
  // Block 0 and block 12 both go, yet the result is 1: when something is sent, only the confirmed
  // block is counted.
  EXPECT_EQ(GfxDeleteTrackSelectedItemsFromServer(&track, url_.c_str(), &login_, 1, 4, 1, &deleted, &second), 1);
  EXPECT_EQ(deleted, 1);
  const RecordedRequest r = LastRequest();
  // For a track this is the key of the record, not its position 0, and in_grp_1 repeats it.
  EXPECT_EQ(r.Field("in_row_1").value_or(""), "31");
  EXPECT_EQ(r.Field("in_pk_1").value_or(""), "12");
  EXPECT_EQ(r.Field("in_grp_1").value_or(""), "31");
  EXPECT_EQ(r.Field("in_cnt").value_or(""), "1");
  EXPECT_EQ(Keys(track, 0), (std::vector<DWORD>{9}));
  // The removed blocks must leave the selection too, or a later delete would meet them again.
  EXPECT_TRUE(track.GetSelectedBlocks().empty());

  // Only unsaved blocks chosen: removed, counted, nothing sent.
  api_.ClearRequests();
  track.AddRecord(LaneRow(32, {0, 0, 4}));
  track.Populate();
  CXTPTrackControlItem* second_lane = RecordAt(track, 1)->GetTrackControlItem(5);
  second_lane->GetBlock(0)->SetSelected(TRUE);
  second_lane->GetBlock(1)->SetSelected(TRUE);
  // With nothing to send, the two unsaved blocks themselves make up the result.
  EXPECT_EQ(GfxDeleteTrackSelectedItemsFromServer(&track, url_.c_str(), &login_, 1, -1, 0, &deleted, &second), 2);
  EXPECT_EQ(Keys(track, 1), (std::vector<DWORD>{4}));
  EXPECT_EQ(api_.request_count(), 0u);
}

// ---- group nodes

TEST(GroupNodes, ReadsGroupsAndKeepsTheFirstOfARepeatedIndex) {
  TiXmlDocument doc;
  doc.Parse(
      "<data><groups><group idx=\"4\" co=\"9\" parent-idx=\"1\" lec-groupl=\"1\" id=\"g4\" title=\"넷\" "
      "brief=\"짧게\">본문</group><other/><group idx=\"4\" title=\"again\"/><group idx=\"6\"/></groups></data>",
      nullptr, TIXML_ENCODING_UTF8);
  group_info_map_t groups;
  // Zeroed heap memory gives the record null text pointers, so emptying the map has no stray text
  // to free. Key 1 must be gone afterwards.
  groups[1] = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));  // emptied first
  // Counts the three group elements, the repeated index included, while the map keeps two. The
  // other element is passed over.
  EXPECT_EQ(GfxParseGroupNodes(doc.RootElement(), &groups, u"groups", u"group"), 3);
  ASSERT_EQ(groups.size(), 2u);
  const group_info_s* g = groups.at(4);
  // Copied into locals because EXPECT_EQ takes its arguments by reference, which does not work for
  // fields of a packed record.
  const uint32_t company = g->com_idx, parent = g->parent;
  const int lecture = g->lec_group;
  EXPECT_EQ(company, 9u);
  EXPECT_EQ(parent, 1u);
  EXPECT_EQ(lecture, 1);
  EXPECT_EQ(Narrow(g->text[GROUP_INFO_TEXT_ID]), "g4");
  EXPECT_EQ(Narrow(g->text[GROUP_INFO_TEXT_NAME]), "넷");
  EXPECT_EQ(Narrow(g->text[GROUP_INFO_TEXT_BRIEF]), "짧게");
  EXPECT_EQ(Narrow(g->text[GROUP_INFO_TEXT_BODY]), "본문");
  const TCHAR* noTitle = groups.at(6)->text[GROUP_INFO_TEXT_NAME];  // a packed record: read by value
  // A missing attribute leaves a null pointer, not an empty text, so callers have to check before
  // reading it.
  EXPECT_EQ(noTitle, nullptr);
  // Missing list or items: an empty map, 0.
  EXPECT_EQ(GfxParseGroupNodes(doc.RootElement(), &groups, u"nothing", u"group"), 0);
  EXPECT_TRUE(groups.empty());
  EXPECT_EQ(GfxParseGroupNodes(nullptr, &groups, u"groups", u"group"), 0);
  EXPECT_EQ(GfxParseGroupNodes(doc.RootElement(), nullptr, u"groups", u"group"), 0);
  GfxGroupListClear(&groups);
}

}  // namespace
