// The shop list's upload of edited rows and deletion of the selected ones
// against the web-API stand-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "business_replies.h"
#include "shop_list_env.h"

using namespace orlesk;
using namespace korvath::testing;

namespace {

// The handler numbers the saved rows upwards from this value: FirstItem(700) makes two uploaded
// rows come back as 700 and 701. The other options keep their defaults.
SaveHandlerOptions FirstItem(int first) {
  SaveHandlerOptions o;
  o.first_item = first;
  return o;
}

// Extends the list fixture with what a save needs: the upload address, a login id and a list
// grouped by category. The grouping matters because group rows take up positions of their own, and
// the upload identifies its rows by position.
class ShopSaveTest : public ShopListTest {
 protected:
  void SetUp() override {
    ShopListTest::SetUp();
    url_ = api_.base_url() + "/" + kCateUpPath;
    LOGIN_INFO_SET_W(login_, login_id, u"kim");
    // Grouped by the category, as the view shows the list.
    list_.GetColumns()->GetGroupsOrder()->Add(list_.GetColumns()->Find(kCellCategory));
  }
  // Adds the record without populating, so a test must call Populate or run a search before it
  // asks for rows or positions. The list owns the record; the returned pointer is for checks only.
  CCategoryRptCtlRecord* Add(int idx, LPCTSTR category, LPCTSTR title, bool modified, LPCTSTR ceo = u"Lee",
                             LPCTSTR date = u"'2024-03-05'") {
    auto* r =
        new CCategoryRptCtlRecord(idx, 9, u"https://shop.example/s", category, title, ceo, date, 1, modified ? 1 : 0);
    list_.AddRecord(r);
    return r;
  }
  // The position counts group rows as well and is -1 for a record that is not listed, for instance
  // one hidden by a search.
  int PositionOf(CXTPReportRecord* record) {
    CXTPReportRow* row = list_.GetRows()->Find(record);
    return row ? row->GetIndex() : -1;
  }
  // Keeps the order and any repeats of the parts as they stood in the body, so a test can compare
  // the exact sequence.
  static std::vector<std::string> Names(const RecordedRequest& r) {
    std::vector<std::string> names;
    for (const MultipartPart& p : r.parts) names.push_back(p.name);
    return names;
  }

  std::string url_;
};

TEST_F(ShopSaveTest, UploadSendsModifiedRowsInOrderWithTheirGroupedPositions) {
  api_.AddHandler("shop/cate-up", SaveResultHandler(FirstItem(700)));
  Add(0, u"도서", u"book 1", false);
  CCategoryRptCtlRecord* book2 = Add(0, u"도서", u"book 2", true);
  Add(0, u"쇼핑몰", u"mall 1", false);
  // This row already has the index 55, and its empty name and date make the upload leave out
  // in_contents_2 and in_reg_date_2.
  CCategoryRptCtlRecord* mall2 = Add(55, u"쇼핑몰", u"한빛 쇼핑", true, u"", u"");
  list_.Populate();
  // Two group rows head the four rows.
  ASSERT_EQ(list_.GetRows()->GetCount(), 6);
  // Taken before the upload, as these are the numbers the request must carry. The group row at the
  // top makes the first position greater than 0, and the second group's row keeps the two
  // positions more than one apart.
  const int pos1 = PositionOf(book2), pos2 = PositionOf(mall2);
  ASSERT_GT(pos1, 0);
  ASSERT_GT(pos2, pos1 + 1);
  // Members not set here keep their defaults, which is why co2 is expected as 0 next to dept2 as
  // 6.
  ShopUploadHead head;
  head.ct0 = 3;
  head.tp0 = 4;
  head.prj0 = 12;
  head.ptp0 = 10;
  head.dept2 = 6;
  EXPECT_EQ(UploadShopRows(&list_, &login_, head, url_), 2);

  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, "/api/shop/cate-up.aspx");
  EXPECT_EQ(r.Header("User-Agent").value_or(""), kSaveAgent);
  // The login fields (without the detail fields) come first, then the head
  // and the rows in this exact order; the empty texts of the second row are
  // absent.
  const std::vector<std::string> names = Names(r);
  // The field "rsp" opens the head, so everything before it belongs to the login. If it were
  // missing, the remainder would be empty and the comparison with the expected names would fail.
  const std::vector<std::string> login(names.begin(), std::find(names.begin(), names.end(), "rsp"));
  // An assertion and not an expectation, because the next check reads five names from the start of
  // the vector.
  ASSERT_GE(login.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(login.begin(), login.begin() + 5),
            (std::vector<std::string>{"co", "br", "div", "team", "dept"}));
  for (const char* detail : {"uname", "tel", "email", "biznum", "ctr", "corp"})
    EXPECT_EQ(std::count(login.begin(), login.end(), detail), 0) << detail;
  EXPECT_NE(std::find(login.begin(), login.end(), "uid"), login.end());
  const std::vector<std::string> rest(names.begin() + static_cast<long>(login.size()), names.end());
  // The number in a field's name counts the rows sent, from 1 without gaps. The row's position in
  // the list is the value of in_row and in_seq0, not part of the name.
  const std::vector<std::string> expected = {"rsp",
                                             "nth",
                                             "op",
                                             "ct0",
                                             "tp0",
                                             "prj0",
                                             "ptp0",
                                             "co2",
                                             "br2",
                                             "div2",
                                             "team2",
                                             "dept2",
                                             "in_row_1",
                                             "in_seq0_1",
                                             "in_listidx_1",
                                             "in_comidx_1",
                                             "in_code_1",
                                             "in_category_1",
                                             "in_listtitle_1",
                                             "in_contents_1",
                                             "in_reg_date_1",
                                             "in_valid_1",
                                             "in_row_2",
                                             "in_seq0_2",
                                             "in_listidx_2",
                                             "in_comidx_2",
                                             "in_code_2",
                                             "in_category_2",
                                             "in_listtitle_2",
                                             "in_valid_2",
                                             "in_cnt"};
  EXPECT_EQ(rest, expected);
  for (const auto& [name, value] :
       std::vector<std::pair<std::string, std::string>>{{"rsp", "xml"},
                                                        {"nth", "-1"},
                                                        {"op", "1"},
                                                        {"ct0", "3"},
                                                        {"tp0", "4"},
                                                        {"prj0", "12"},
                                                        {"ptp0", "10"},
                                                        {"co2", "0"},
                                                        {"dept2", "6"},
                                                        {"co", "9"},
                                                        {"uidx", "501"},
                                                        {"uid", "kim"},
                                                        {"in_row_1", std::to_string(pos1)},
                                                        {"in_seq0_1", std::to_string(pos1)},
                                                        {"in_listidx_1", "0"},
                                                        {"in_comidx_1", "9"},
                                                        {"in_code_1", "https://shop.example/s"},
                                                        {"in_category_1", "도서"},
                                                        {"in_listtitle_1", "book 2"},
                                                        {"in_contents_1", "Lee"},
                                                        {"in_reg_date_1", "'2024-03-05'"},
                                                        {"in_valid_1", "1"},
                                                        {"in_row_2", std::to_string(pos2)},
                                                        {"in_listidx_2", "55"},
                                                        {"in_listtitle_2", "한빛 쇼핑"},
                                                        {"in_category_2", "쇼핑몰"},
                                                        {"in_cnt", "2"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;

  // The reply's pairs addressed the same positions: server indexes in cell 1,
  // the rows no longer modified.
  EXPECT_EQ(book2->GetIdx(), 700);
  // The index from the reply replaces an existing one too: 55 becomes 701.
  EXPECT_EQ(mall2->GetIdx(), 701);
  EXPECT_FALSE(book2->IsModified());
  EXPECT_FALSE(mall2->IsModified());
  // The unmodified first row was not sent and keeps its index 0.
  EXPECT_EQ(Row(list_, 0)->GetIdx(), 0);
}

TEST_F(ShopSaveTest, UploadSendsModifiedRowsTheSearchHidAndKeepsThemHidden) {
  api_.AddHandler("shop/cate-up", SaveResultHandler(FirstItem(900)));
  CCategoryRptCtlRecord* hiddenEdit = Add(0, u"도서", u"book 1", true);
  Add(0, u"도서", u"book 2", false);
  CCategoryRptCtlRecord* shownEdit = Add(0, u"쇼핑몰", u"mall 1", true);
  // The search hides both books, one edited and one not, and leaves "mall 1" as the single listed
  // row.
  EXPECT_EQ(ApplyShopSearch(&list_, u"mall"), 1);
  ASSERT_EQ(list_.GetRows()->Find(hiddenEdit), nullptr);
  int added = 0, updated = 0;
  EXPECT_EQ(list_.GetModifiedCount(&added, &updated), 1);  // the shown rows only
  {
    // While a save runs every row is listed and counted.
    const ShopSaveScope scope(&list_);
    // Two rows are revealed although only one of them is modified: a single hidden edit is enough
    // to bring back all hidden rows for the time of the save.
    EXPECT_EQ(scope.RevealedCount(), 2);
    EXPECT_EQ(list_.GetModifiedCount(&added, &updated), 2);
  }
  // The scope ended with the block above, and its destructor has put the search's view back. The
  // upload below therefore starts from a list where the edit is hidden again.
  EXPECT_EQ(list_.GetRows()->Find(hiddenEdit), nullptr);

  EXPECT_EQ(UploadShopRows(&list_, &login_, {}, url_), 2);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.Field("in_cnt").value_or(""), "2");
  EXPECT_EQ(r.Field("in_listtitle_1").value_or(""), "book 1");
  EXPECT_EQ(r.Field("in_listtitle_2").value_or(""), "mall 1");
  // The reply's pairs reached the rows that were sent.
  EXPECT_EQ(hiddenEdit->GetIdx(), 900);
  // The indexes follow the order of sending, so the hidden row gets 900 and the shown one 901. A
  // reply matched against the filtered positions would miss these rows.
  EXPECT_EQ(shownEdit->GetIdx(), 901);
  EXPECT_FALSE(hiddenEdit->IsModified());
  EXPECT_FALSE(shownEdit->IsModified());
  // The search's view is back: only the matching row is listed.
  EXPECT_EQ(list_.GetRows()->Find(hiddenEdit), nullptr);
  EXPECT_NE(list_.GetRows()->Find(shownEdit), nullptr);
  // Record 1 is "book 2", which was revealed during the save without being sent; it must be hidden
  // again as well.
  EXPECT_FALSE(Row(list_, 1)->IsVisible());

  // Hidden rows that are not modified stay hidden: nothing is revealed.
  const ShopSaveScope none(&list_);
  // Both books are hidden at this point, but the upload cleared the modified flag of "book 1", so
  // there is no edit left to reveal them for.
  EXPECT_EQ(none.RevealedCount(), 0);
  EXPECT_EQ(list_.GetRows()->Find(hiddenEdit), nullptr);
}

TEST_F(ShopSaveTest, UploadSendsNothingWithoutRightsOrEdits) {
  api_.AddHandler("shop/cate-up", SaveResultHandler());
  Add(31, u"a", u"t", false);
  list_.Populate();
  // An unmodified row with a valid login and address is not enough to cause a request.
  EXPECT_EQ(UploadShopRows(&list_, &login_, {}, url_), 0);  // nothing modified
  CCategoryRptCtlRecord* edited = Add(32, u"a", u"u", true);
  list_.Populate();
  // Level 3 is refused and level 4, set further down, is accepted, which fixes the lowest level
  // that may upload.
  login_.level = 3;
  EXPECT_EQ(UploadShopRows(&list_, &login_, {}, url_), 0);
  EXPECT_EQ(UploadShopRows(&list_, nullptr, {}, url_), 0);
  EXPECT_EQ(UploadShopRows(&list_, &login_, {}, ""), 0);
  // Checked after all the refused calls together: each has to stop before the network, not merely
  // return 0.
  EXPECT_EQ(api_.request_count(), 0u);
  // A refused upload must not clear the flag, or the edit would be lost to the accepted upload
  // that follows.
  EXPECT_TRUE(edited->IsModified());
  login_.level = 4;
  EXPECT_EQ(UploadShopRows(&list_, &login_, {}, url_), 1);
  EXPECT_EQ(api_.request_count(), 1u);
}

TEST_F(ShopSaveTest, AFailedPostOrAReplyWithoutPairsLeavesTheRowsModified) {
  CCategoryRptCtlRecord* edited = Add(32, u"a", u"u", true);
  list_.Populate();
  // An error status without index pairs. The row must not count as saved, so the result is 0.
  api_.AddRoute("shop/cate-up", Reply::Status(500));
  EXPECT_EQ(UploadShopRows(&list_, &login_, {}, url_), 0);
  // Replaces the route with a well-formed save reply that names no rows. Success depends on the
  // pairs in the reply, not on the request having gone through.
  api_.AddRoute("shop/cate-up", BusinessSaveReply().ToReply());
  EXPECT_EQ(UploadShopRows(&list_, &login_, {}, url_), 0);
  // Both uploads did reach the server, so the zeros above come from the replies and not from a
  // refusal beforehand.
  EXPECT_EQ(api_.request_count(), 2u);
  // The row stays modified with its old index, and a later upload can send it again.
  EXPECT_TRUE(edited->IsModified());
  EXPECT_EQ(edited->GetIdx(), 32);
}

TEST_F(ShopSaveTest, DeleteCountsAndSendsTheSelectedRowsWithAnIndex) {
  api_.AddHandler("shop/cate-up", SaveResultHandler(FirstItem(1)));
  CCategoryRptCtlRecord* a = Add(81, u"a", u"t1", false);
  // Index 0 marks a row the server does not know yet, so there is nothing to delete there even
  // when the row is selected.
  CCategoryRptCtlRecord* unsaved = Add(0, u"a", u"t2", true);
  Add(83, u"a", u"t3", false);
  CCategoryRptCtlRecord* d = Add(84, u"a", u"t4", false);
  list_.Populate();
  // Nothing is selected yet; the count goes by the selection, not by the rows in the list.
  EXPECT_EQ(CountRowsToDelete(&list_), 0);
  for (CXTPReportRecord* r :
       {static_cast<CXTPReportRecord*>(a), static_cast<CXTPReportRecord*>(unsaved), static_cast<CXTPReportRecord*>(d)})
    list_.GetSelectedRows()->Add(list_.GetRows()->Find(r));
  // Three rows are selected but two count, as the one with index 0 is left out.
  EXPECT_EQ(CountRowsToDelete(&list_), 2);

  // Deleting needs more than level 3, as uploading does, and a refusal sends no request.
  login_.level = 3;
  EXPECT_EQ(DeleteShopRows(&list_, &login_, url_), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  login_.level = 5;
  EXPECT_EQ(DeleteShopRows(&list_, &login_, url_), 2);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(r.path, "/api/shop/cate-up.aspx");
  // The keys are numbered without a gap: the unsaved row lies between the two others, yet 84
  // follows 81 as in_pk_2.
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
           {"op", "4"}, {"rsp", "xml"}, {"in_cnt", "2"}, {"in_pk_1", "81"}, {"in_pk_2", "84"}})
    EXPECT_EQ(r.Field(name).value_or("<none>"), value) << name;
  EXPECT_FALSE(r.Field("in_pk_3"));
  // Deleted rows are hidden and their records stay in the list, so these pointers can still be
  // read here.
  EXPECT_FALSE(a->IsVisible());
  EXPECT_FALSE(d->IsVisible());
  // The selected row that was not sent must stay visible, with its unsaved edit.
  EXPECT_TRUE(unsaved->IsVisible());
}

}  // namespace
