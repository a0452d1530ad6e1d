// The SMS address book: the dedupe trees, the address book from JSON, XML,
// clipboard text and workbooks, and the group posts on the wire.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QTest>
#include <QWidget>

#include "login_info.h"
#include "my_report_ctrl.h"
#include "my_report_items.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "sms_dlg.h"
#include "str_clipboard.h"
#include "run_settings.h"
#include "sms_address_book.h"
#include "test_helpers.h"
#include "webapi_standin.h"

using namespace korvath::testing;
namespace wb = platform::workbook;

namespace {

// ---- trees

template <class T>
int CheckedHeight(const CAVLNode<T>* n, bool* ok) {
  // Works from the leaves up: each call returns the height of its subtree and compares right minus
  // left with the stored balance. The flag is cleared on a fault and not set again, so the caller
  // must start it as true. One walk thus checks parent links, balances and heights together.
  if (!n) return 0;
  if ((n->left && n->left->parent != n) || (n->right && n->right->parent != n)) *ok = false;
  const int l = CheckedHeight(n->left, ok), r = CheckedHeight(n->right, ok);
  if (r - l != n->balance || r - l > 1 || l - r > 1) *ok = false;
  return 1 + (l > r ? l : r);
}

TEST(SmsAddressBookTree, StaysBalancedAndRefusesDuplicates) {
  // Ascending, descending and zig-zag insertions force single and double rotations.
  const std::vector<std::vector<int>> orders = {
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
      {15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1},
      {50, 10, 40, 20, 30, 90, 60, 80, 70, 5, 7, 6},
  };
  for (const auto& order : orders) {
    CAVLTree<CString> tree;
    for (int k : order) {
      CString key;
      // The zero padding makes text order equal number order; without it "10" would sort before
      // "2" and the insertion orders above would not force the intended rotations.
      key.Format(u"%04d", k);
      EXPECT_TRUE(tree.Insert(new CString(key)));
      EXPECT_FALSE(tree.Insert(new CString(key)));  // the duplicate is refused (and freed)
    }
    bool ok = true;
    const int height = CheckedHeight(tree.GetRoot(), &ok);
    EXPECT_TRUE(ok);
    // The third order has 12 nodes, which can also reach 5. A height of 6 would need at least 20
    // nodes.
    EXPECT_LE(height, 5);  // 15 nodes: an AVL tree is at most 5 high
    // CheckedHeight looks at the links of children, so the root's own parent needs this separate
    // check; a rotation at the top could leave it pointing at the old root.
    EXPECT_EQ(tree.GetRoot()->parent, nullptr);
    for (int k : order) {
      CString key;
      key.Format(u"%04d", k);
      // Asserted rather than expected, because the next line dereferences what a lookup of the
      // same key returns.
      ASSERT_NE(tree.Find(key), nullptr);
      EXPECT_EQ(*tree.Lookup(key)->item, key);
    }
    EXPECT_EQ(tree.Find(CString(u"9999")), nullptr);
    tree.RemoveAll();
    EXPECT_TRUE(tree.IsEmpty());
  }
}

// The phone number is the key, and an empty number equals nothing, not even another empty one.
// Recipients without a number can therefore all be inserted, but cannot be found again by a
// search.
TEST(SmsAddressBookTree, RecipientsWithoutANumberAreAllKept) {
  CAVLTree<CMySMSUserItem> tree;
  EXPECT_TRUE(tree.Insert(new CMySMSUserItem(u"Kim", u"01012345678", u"Mr")));
  EXPECT_FALSE(tree.Insert(new CMySMSUserItem(u"Kim again", u"01012345678", u"")));
  EXPECT_TRUE(tree.Insert(new CMySMSUserItem(u"A", u"", u"")));
  EXPECT_TRUE(tree.Insert(new CMySMSUserItem(u"B", u"", u"")));
  const CMySMSUserItem noNumber(u"C", u"", u"");
  EXPECT_EQ(tree.Find(noNumber), nullptr);
  const CMySMSUserItem kim(u"", u"01012345678", u"");
  ASSERT_NE(tree.Find(kim), nullptr);
  // The refused insert must not have changed the stored item: the name is still that of the first
  // recipient with this number.
  EXPECT_EQ(tree.Find(kim)->item->m_strName, u"Kim");
  // More numbered recipients after those without a number are still found.
  for (const char16_t* n : {u"01", u"02", u"03", u"04", u"05"}) EXPECT_TRUE(tree.Insert(new CMySMSUserItem(u"", n, u"")));
  // Searches from both sides of the numberless items: had they been placed among the numbers, a
  // search could turn the wrong way at one of them and miss an existing key, and the duplicate
  // insert would then succeed.
  for (const char16_t* n : {u"01", u"03", u"05", u"01012345678"}) {
    EXPECT_NE(tree.Find(CMySMSUserItem(u"", n, u"")), nullptr) << platform::WideToUtf8(n);
    EXPECT_FALSE(tree.Insert(new CMySMSUserItem(u"dup", n, u"")));
  }
  // Numbers compare as text: "2" is greater than "01012345678" although its numeric value is
  // smaller.
  EXPECT_EQ(CMySMSUserItem(u"", u"2", u"").Compare(&kim), 1);
  // An item with a number comes before one without, which keeps the numberless items together at
  // the end of the order.
  EXPECT_EQ(kim.Compare(&noNumber), -1);
}

// ---- replies

TEST(SmsAddressBookReplies, GroupListFromJson) {
  // Mixes quoted and bare numbers, an unknown key, an element without "co" and an element that is
  // no object. The reader has to accept both number forms and pass over the unusable elements
  // without giving up the reply.
  const std::string body = R"({ // comments are allowed
    "data": [
      {"idx":"7","title":"동창회","cafe-idx":"3","co":"9","level":"2","start-date":"2026-01-05",
       "end-date":"2026-12-31","annual-fee":"120000","monthly-fee":"10000","discount-fee":"500.5","x":"y"},
      {"idx":"8","title":"no company","cafe-idx":"3"},
      {"idx":7,"title":"동창회 again","cafe-idx":3,"co":9},
      "not an object"
    ]})";
  std::vector<SmsGroupEntry> groups;
  ASSERT_TRUE(SmsReadGroupListReply(body.data(), body.size(), &groups));
  // The bare string is skipped as well. The two records left share index 7, since the reader does
  // not remove duplicates; that is left to the map below.
  ASSERT_EQ(groups.size(), 2u);  // the element without "co" is skipped
  EXPECT_EQ(groups[0].idx, 7);
  EXPECT_EQ(groups[0].title, u"동창회");
  EXPECT_EQ(groups[0].level, 2);
  EXPECT_DOUBLE_EQ(groups[0].annualFee, 120000);
  EXPECT_DOUBLE_EQ(groups[0].monthlyFee, 10000);
  EXPECT_DOUBLE_EQ(groups[0].discountFee, 500.5);
  EXPECT_EQ(groups[0].start.wYear, 2026);
  EXPECT_EQ(groups[0].start.wDay, 5);
  EXPECT_EQ(groups[0].end.wMonth, 12);

  // A known index adds no second record.
  group_info_map_t map;
  EXPECT_TRUE(SmsAddGroupRecord(&map, groups[0]));
  // This record came with a bare 7 and the first with "7"; both have to end as the same key.
  EXPECT_FALSE(SmsAddGroupRecord(&map, groups[1]));
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(std::u16string(map[7]->text[GROUP_INFO_TEXT_NAME]), u"동창회");
  EXPECT_DOUBLE_EQ(map[7]->amount[0], 120000);
  EXPECT_EQ(map[7]->date[1].wYear, 2026);
  GfxGroupListClear(&map);

  // The vector still holds the two groups of the good reply when the loop starts, so a failed read
  // has to empty it. {"data":{}} is valid JSON but is refused because its data is no array.
  for (const std::string bad : {"", "{", "[1,2]", R"({"data":{}})", "<xml/>"}) {
    EXPECT_FALSE(SmsReadGroupListReply(bad.data(), bad.size(), &groups)) << bad;
    EXPECT_TRUE(groups.empty());
  }
}

TEST(SmsAddressBookReplies, GroupMembersFromJson) {
  const std::string body =
      R"({"data":[{"uidx":"41","uname":"이순신","cafe-idx":"3","co":"9","grp":"12","tel":"0212345678",)"
      R"("mobile":"01098765432","email":"lee@example.com","approved":"1"},{"uidx":"42","cafe-idx":"3","co":"9"}]})";
  std::vector<SmsGroupMember> members;
  // The second element has indexes but no name or group, and is left out while the reply as a
  // whole succeeds.
  ASSERT_TRUE(SmsReadGroupMemberReply(body.data(), body.size(), &members));
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0].uidx, 41);
  EXPECT_EQ(members[0].uname, u"이순신");
  EXPECT_EQ(members[0].grp, 12);
  // Phone digits stay as the server sent them here; the XML reader below is the one that adds
  // hyphens.
  EXPECT_EQ(members[0].mobile, u"01098765432");
  EXPECT_EQ(members[0].email, u"lee@example.com");
}

TEST(SmsAddressBookReplies, AddressBookFromXml) {
  // CP949 bytes: the ANSI code page of the reply.
  const std::string xml = platform::WideToAnsi(
      u"<?xml version=\"1.0\"?><buddyList><error num=\"0\"/>"
      u"<groups><group name=\" 가족 \" idx=\"4\"/><group name=\"\" idx=\"9\"/><group name=\"회사\" idx=\"2\"/></groups>"
      u"<users public=\"1\"><user idx=\"10\" group_idx=\"4\" owner=\"501\" kisu=\"3\" group_name=\"가족\" name=\"홍길동\""
      u" tel=\"0212345678\" hphone=\"01098765432\" email=\"h@x.kr\" desc=\"memo\"/>"
      u"<user idx=\"11\" owner=\"77\" name=\"other\"/></users>"
      u"<users><user idx=\"12\" name=\"mine\"/></users></buddyList>");
  SmsAddressBook book;
  // The XML declaration names no encoding, so the Korean names come out right only if the reader
  // takes the bytes as the ANSI code page.
  ASSERT_EQ(SmsReadAddressBookXml(reinterpret_cast<const BYTE*>(xml.data()), static_cast<DWORD>(xml.size()), &book),
            1);
  ASSERT_EQ(book.groups.size(), 2u);  // the group without a name is left out
  // The blanks around the name in the reply are trimmed.
  EXPECT_EQ(book.groups[0].name, u"가족");
  EXPECT_EQ(book.groups[1].idx, 2);
  // The unnamed group makes no entry, but its 9 still counts: 9 + 1 = 10.
  EXPECT_EQ(book.nextGroupIdx, 10);  // the highest idx seen, named or not
  ASSERT_EQ(book.sections.size(), 2u);
  EXPECT_EQ(book.sections[0].isPublic, 1);
  ASSERT_EQ(book.sections[0].users.size(), 2u);
  const SmsBookUser& u = book.sections[0].users[0];
  EXPECT_EQ(u.name, u"홍길동");
  // Hyphens are set by the kind of number: after two digits for 02 and, in the next check, after
  // three for 010.
  EXPECT_EQ(u.tel, u"02-1234-5678");
  EXPECT_EQ(u.hphone, u"010-9876-5432");
  EXPECT_EQ(u.owner, 501u);
  EXPECT_EQ(u.kisu, 3);
  // A users element without the "public" attribute counts as private.
  EXPECT_EQ(book.sections[1].isPublic, 0);
  EXPECT_EQ(book.sections[1].users[0].name, u"mine");

  const std::string empty = "<buddyList/>";
  // Reads into the book filled above, so the 1 below also shows that the old groups and the old
  // next index of 10 are dropped. A root without children is a valid, empty book.
  ASSERT_EQ(SmsReadAddressBookXml(reinterpret_cast<const BYTE*>(empty.data()), empty.size(), &book), 1);
  EXPECT_EQ(book.nextGroupIdx, 1);
  // The last text has the right root, yet is refused for its document type with an entity
  // declaration.
  for (const std::string bad : {"", "<other/>", "<buddyList>", "not xml",
                                "<!DOCTYPE a [<!ENTITY x \"y\">]><buddyList/>"})
    EXPECT_EQ(SmsReadAddressBookXml(reinterpret_cast<const BYTE*>(bad.data()), bad.size(), &book), 0) << bad;
}

// ---- text forms

TEST(SmsAddressBookText, RecipientLinesFromClipboardText) {
  // The first line is taken as a header whatever it holds. Blank lines use up no number, so the
  // recipients count 1, 2, 3. A TAB parts name and call name; the comma in "Park, J" belongs to
  // the name.
  const auto lines = SmsRecipientLinesFromText(u"Header\nKim\tMr\n\n Park, J \t Dr \r\nLee\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].number, 1);
  EXPECT_EQ(lines[0].name, u"Kim");
  EXPECT_EQ(lines[0].callName, u"Mr");
  EXPECT_EQ(lines[1].number, 2);
  EXPECT_EQ(lines[1].name, u"Park, J");
  EXPECT_EQ(lines[1].callName, u"Dr");
  EXPECT_EQ(lines[2].number, 3);
  EXPECT_EQ(lines[2].name, u"Lee");
  EXPECT_TRUE(lines[2].callName.empty());
  EXPECT_TRUE(SmsRecipientLinesFromText(u"Kim\tMr").empty());  // no line feed: only a header
  EXPECT_TRUE(SmsRecipientLinesFromText(nullptr).empty());
  // Long lines and parts are cut, not refused.
  const auto cut = SmsRecipientLinesFromText((u"h\n" + std::u16string(80, u'a') + u"\t" + std::u16string(80, u'b')).c_str());
  ASSERT_EQ(cut.size(), 1u);
  // The name loses 31 of its 80 characters, yet the call name still starts right after the TAB:
  // the line is split first and the parts are cut afterwards.
  EXPECT_EQ(cut[0].name.size(), 49u);
  EXPECT_EQ(cut[0].callName.size(), 18u);  // 99 characters of the line: 80 + TAB + 18
}

// A row of `tabs` TAB-separated fields with field 3 `number`, 5 `name`, 7 and 8 phones.
std::u16string AddressRow(int tabs, const std::u16string& number = u"5,678", const std::u16string& name = u"'Kim'") {
  // A TAB follows each field, so `tabs` TABs make tabs + 1 fields, the last of them "tail". With 3
  // TABs the loop ends before field 3, and the row has neither number nor name. The default number
  // and name carry a thousands comma and quotes that the parser has to remove.
  std::u16string row;
  for (int i = 0; i < tabs; ++i) {
    if (i == 3) row += number;
    if (i == 5) row += name;
    if (i == 7) row += u"0212345678";
    if (i == 8) row += u"01098765432";
    row += u'\t';
  }
  return row + u"tail";
}

// A row needs at least 12 TABs, that is 13 fields, to be taken. A field of 2048 characters is too
// long: the row is refused and the overflow count goes up by one. With 2047 the row is taken, and
// its text, being no number, gives 0.
TEST(SmsAddressBookText, PastedAddressRows) {
  struct Case {
    const char* name;
    std::u16string row;
    int made;
    DWORD overflow;
    long number;
  } cases[] = {
      {"11 tabs", AddressRow(11), 0, 0, 0},
      {"12 tabs", AddressRow(12), 1, 0, 5678},
      {"quotes and blanks", AddressRow(14, u"\" 1 2 \""), 1, 0, 12},
      {"long field", AddressRow(12, std::u16string(2048, u'9')), 0, 1, 0},
      {"field just short", AddressRow(12, std::u16string(2047, u'x')), 1, 0, 0},
  };
  for (const Case& c : cases) {
    SmsPastedAddress a;
    DWORD overflow = 0;
    EXPECT_EQ(SmsParseAddressRow(c.row.data(), c.row.data() + c.row.size(), &a, &overflow), c.made) << c.name;
    EXPECT_EQ(overflow, c.overflow) << c.name;
    EXPECT_EQ(a.number, c.number) << c.name;
    // The cases with a number are the ones whose name and phones are checked; there the name has
    // lost its quotes and the phones have gained hyphens.
    if (c.made && c.number) {
      EXPECT_EQ(a.name, u"Kim") << c.name;
      EXPECT_EQ(a.tel1, u"02-1234-5678") << c.name;
      EXPECT_EQ(a.tel2, u"010-9876-5432") << c.name;
    }
  }

  // A whole text into a list: two good rows, one short row; the last row has no line feed.
  CMyReportCtrl list;
  const std::u16string text = AddressRow(12) + u"\n" + AddressRow(3) + u"\n" + AddressRow(13, u"42", u"Lee");
  // Starts at 7 so that the 0 expected below proves the paste sets the count itself rather than
  // adding to it.
  DWORD overflow = 7;
  EXPECT_EQ(SmsPasteAddressRows(&list, text.c_str(), 0, &overflow), 2);
  EXPECT_EQ(overflow, 0u);
  ASSERT_EQ(list.GetRecords()->GetCount(), 2);
  auto* second = list.GetRecords()->GetAt(1);
  // Item i of the record holds field i of the row, which is why 42 is looked for in item 3 and the
  // name in item 5. The text after the twelfth TAB gets no item beyond the 13.
  ASSERT_EQ(second->GetItemCount(), 13);
  EXPECT_DOUBLE_EQ(static_cast<CXTPReportRecordItemNumber*>(second->GetItem(3))->GetValue(), 42);
  EXPECT_EQ(static_cast<CXTPReportRecordItemText*>(second->GetItem(5))->GetValue(), u"Lee");
  EXPECT_EQ(static_cast<CXTPReportRecordItemText*>(second->GetItem(7))->GetValue(), u"02-1234-5678");
  EXPECT_EQ(static_cast<CXTPReportRecordItemText*>(second->GetItem(0))->GetValue(), u"");

  // A row of 2048 characters or more ends the cut: the rest is one last row.
  const std::u16string longText = AddressRow(12) + u"\n" + std::u16string(2100, u'z') + u"\n" + AddressRow(12);
  overflow = 0;
  // Three lines give two rows: the good first one, and a second that holds the 2100 characters
  // together with everything after them.
  EXPECT_EQ(SmsCutAddressRows(longText.c_str(), &overflow).size(), 2u);
  EXPECT_EQ(overflow, 1u);
}

TEST(SmsAddressBookText, MaskedAddressRecord) {
  CAddressBookReportRecord masked(1, 2, 3, u"n", u"a", u"b", u"c", u"d", u"e", 1, 1, 1, 1);
  ASSERT_EQ(masked.GetItemCount(), 13);
  EXPECT_EQ(static_cast<CXTPReportRecordItemText*>(masked.GetItem(0))->GetValue(), u"*");
  // Checks the type of the item, not its text: the phone and text cells of a masked record must be
  // password items.
  for (int i = 7; i <= 11; ++i) EXPECT_NE(dynamic_cast<CMyReportRecordItemPassword*>(masked.GetItem(i)), nullptr);
  EXPECT_EQ(masked.GetCheckValue(4), 0);
  EXPECT_EQ(masked.GetCheckValue(6), 1);
  EXPECT_EQ(masked.GetCheckValue(12), 1);
}

// ---- the web API

class SmsAddressBookWebTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    GfxClearAppRunSettings(&settings_, 0);
    // The settings hold a plain pointer to heap text, which TearDown releases with std::free.
    settings_.web_api_url = HeapText(platform::Utf8ToWide(api_.host_port() + "/api"));
    settings_.server_script_type = 3;
    login_.com_idx = 9;
    login_.branch_idx = 2;
    login_.user_idx = 501;
    login_.cf = 33;
    login_.agency_idx = 4;
    // The '&' and '=' here, and the blank, '#' and '=' in the token, would split or end a query
    // string if they were sent unescaped. The checks on the wire depend on these values.
    LOGIN_INFO_SET_W(login_, login_id, u"kim&uidx=1");
    std::snprintf(login_.token, sizeof login_.token, "t k#=1");
  }
  void TearDown() override {
    std::free(settings_.web_api_url);
    settings_.web_api_url = nullptr;
    WebApiTest::TearDown();
  }
  // Returns copies of the recorded requests of any method, GET included, whose path contains the
  // keyword. The keyword must be specific enough: "cafe-group-list" does not match
  // "cafe-group-member-list".
  std::vector<RecordedRequest> PostsTo(const std::string& keyword) {
    std::vector<RecordedRequest> out;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find(keyword) != std::string::npos) out.push_back(r);
    return out;
  }
  app_run_setting_s settings_{};
  login_info_s login_{};
};

TEST_F(SmsAddressBookWebTest, GroupFetchesEscapeTheirQuery) {
  api_.AddRoute("stock/cafe-group-list",
                Reply::Ok(R"({"data":[{"idx":"3","title":"가족","cafe-idx":"1","co":"9"}]})", "application/json"));
  api_.AddRoute("stock/cafe-group-member-list",
                Reply::Ok(R"({"data":[{"uidx":"8","uname":"홍","cafe-idx":"1","co":"9"}]})", "application/json"));
  std::vector<SmsGroupEntry> groups;
  ASSERT_TRUE(SmsFetchGroupList(&settings_, &login_, &groups));
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].title, u"가족");
  std::vector<SmsGroupMember> members;
  // The group index -1 is not dropped or replaced; it goes out as grp=-1, checked below.
  ASSERT_TRUE(SmsFetchGroupMembers(&settings_, &login_, -1, &members));
  ASSERT_EQ(members.size(), 1u);

  // Both requests must be on record before their fields are read.
  ASSERT_TRUE(api_.WaitForRequests(2, std::chrono::seconds(5)));
  const auto list = PostsTo("cafe-group-list");
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].method, "GET");
  std::vector<std::string> names;
  for (const HttpField& f : list[0].query_params) names.push_back(f.name);
  // Pins names and order. An unescaped '&' in the login id would add an eighth name, a second
  // "uidx".
  EXPECT_EQ(names, (std::vector<std::string>{"rsp", "br", "cf", "agc", "uidx", "tk", "uid"}));
  EXPECT_EQ(list[0].QueryParam("uid").value_or(""), "kim&uidx=1");  // one value, not a second uidx
  EXPECT_EQ(list[0].QueryParam("tk").value_or(""), "t k#=1");
  EXPECT_EQ(list[0].QueryParam("uidx").value_or(""), "501");
  const auto member = PostsTo("cafe-group-member-list");
  ASSERT_EQ(member.size(), 1u);
  EXPECT_EQ(member[0].QueryParam("grp").value_or(""), "-1");
  EXPECT_EQ(member[0].QueryParam("agc").value_or(""), "4");

  // A silent or broken server gives no groups.
  api_.ClearRoutes();
  api_.AddRoute("stock/cafe-group-list", Reply::Ok("{broken"));
  // The vector still holds the group fetched above, so the check after this one shows that a
  // failed fetch empties it.
  EXPECT_FALSE(SmsFetchGroupList(&settings_, &login_, &groups));
  EXPECT_TRUE(groups.empty());
}

// In these posts op 1 adds a group by title and op 4 deletes one by index. An add learns the new
// index from the reply, where it comes as the quoted text "77".
TEST_F(SmsAddressBookWebTest, GroupPostsOnTheWire) {
  api_.AddRoute("stock/cafe-group-up", Reply::Ok(R"({"err":"0","msg":"ok","idx":"77"})", "application/json"));
  const SmsPostOutcome added = SmsPostAddressGroup(&settings_, &login_, 1, u"새 그룹", 0, 0);
  EXPECT_TRUE(added.ok);
  EXPECT_EQ(added.idx, 77);
  EXPECT_EQ(added.msg, u"ok");
  // A delete needs no title; the last argument names the group.
  const SmsPostOutcome deleted = SmsPostAddressGroup(&settings_, &login_, 4, nullptr, 0, 77);
  EXPECT_TRUE(deleted.ok);
  ASSERT_TRUE(api_.WaitForRequests(2, std::chrono::seconds(5)));
  const auto posts = PostsTo("stock/cafe-group-up");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[0].method, "POST");
  EXPECT_EQ(posts[0].Field("op").value_or(""), "1");
  EXPECT_EQ(posts[0].Field("tit").value_or(""), "새 그룹");
  EXPECT_EQ(posts[0].Field("co").value_or(""), "9");
  EXPECT_EQ(posts[0].Field("cf").value_or(""), "33");
  EXPECT_EQ(posts[0].Field("uid").value_or(""), "kim&uidx=1");
  EXPECT_EQ(posts[1].Field("op").value_or(""), "4");
  EXPECT_EQ(posts[1].Field("idx").value_or(""), "77");

  // Refusals and failures come back as such; nothing goes without a name.
  struct Case {
    const char* name;
    Reply reply;
    std::string err;
  } cases[] = {
      {"refused", Reply::Ok(R"({"err":"5","msg":"exists"})"), "5"},
      {"server error", Reply::Status(500), "500"},
  };
  for (const Case& c : cases) {
    api_.ClearRoutes();
    api_.AddRoute("stock/cafe-group-up", c.reply);
    const SmsPostOutcome o = SmsPostAddressGroup(&settings_, &login_, 1, u"g", 0, 0);
    EXPECT_FALSE(o.ok) << c.name;
    EXPECT_EQ(o.err, c.err) << c.name;
  }
  // The count is taken after the failing posts, so an unchanged value shows that an empty title is
  // turned down before a request goes out.
  const size_t before = api_.requests().size();
  EXPECT_FALSE(SmsPostAddressGroup(&settings_, &login_, 1, u"", 0, 0).ok);
  EXPECT_EQ(api_.requests().size(), before);
}

// A workbook with the named sheets; `fill` writes each sheet's rows.
std::string MakeBook(const std::string& name,
                     const std::vector<std::pair<std::u16string, std::function<void(wb::Sheet*)>>>& sheets) {
  // Rows 0 to 3 of each sheet hold a header text, so the data starts at row index 4, which the
  // import reports as row 5. The callers remove the file.
  auto book = wb::Book::Create(wb::BookKind::Xml);
  for (const auto& [title, fill] : sheets) {
    wb::Sheet* s = book->addSheet(title);
    for (int r = 0; r < 4; ++r) s->writeStr(r, 0, u"header");
    fill(s);
  }
  const std::string path = (std::filesystem::temp_directory_path() / name).string();
  // A fatal gtest assertion cannot be used in a function that returns a value, hence EXPECT.
  EXPECT_TRUE(book->saveUtf8(path));
  return path;
}

TEST_F(SmsAddressBookWebTest, WorkbookImportPostsGroupsMembersAndEmployees) {
  api_.AddRoute("stock/cafe-group-up", Reply::Ok(R"({"err":"0","idx":"55"})"));
  api_.AddRoute("stock/cafe-group-member-up", Reply::Ok(R"({"err":"0"})"));
  api_.AddRoute("stock/cafe-employee-up", Reply::Status(500));
  const std::string path = MakeBook(
      "sms_ab_import.xlsx",
      {{u"그룹 정보",
        [](wb::Sheet* s) {
          // Column 1 holds the title. This row has text in column 2 alone, so it is skipped and
          // does not count among the two group rows.
          s->writeStr(4, 2, u"row without a title");
          s->writeStr(5, 1, u"동창");
          s->writeStr(5, 2, u"comment");
          s->writeNum(5, 3, 2);
          s->writeNum(5, 4, 1000);
          s->writeNum(5, 5, 12000);
          s->writeNum(5, 6, 50.5);
          s->writeStr(5, 7, u"2026-03-01");
          // Has nothing but a title, so the optional fields must be missing from its post rather
          // than sent empty.
          s->writeStr(6, 1, u"회사");
        }},
       {u"회원목록",
        [](wb::Sheet* s) {
          s->writeStr(4, 1, u"홍길동");
          s->writeStr(4, 3, u"agency");
          s->writeStr(4, 5, u"01012345678");
          s->writeStr(4, 13, u"카드");
          // Column 14 takes a word or a date. This word for "done" goes out as paid=1; the date in
          // the next row goes out as pay_date with paid=0.
          s->writeStr(4, 14, u"완료");
          s->writeStr(5, 1, u"임꺽정");
          s->writeStr(5, 13, u"현금");
          s->writeStr(5, 14, u"2026-02-03");
        }},
       {u"직원명부", [](wb::Sheet* s) { s->writeStr(4, 1, u"staff"); }}});
  SmsExcelImportResult result;
  // The return value is 0 here although a row failed, and 0 again for a null path in the next
  // test. The outcome has to be read from the result.
  EXPECT_EQ(SmsExcelImport(platform::Utf8ToWide(path).c_str(), &settings_, &login_, &result), 0);
  EXPECT_TRUE(result.loaded);
  EXPECT_EQ(result.groupRows, 2);
  EXPECT_EQ(result.memberRows, 2);
  // A row counts here once it has been tried, even if its post failed, so the same row appears in
  // failedRows too.
  EXPECT_EQ(result.employeeRows, 1);
  EXPECT_EQ(result.failedRows, 1);  // the employee post got a server error
  ASSERT_EQ(result.failures.size(), 1u);
  EXPECT_NE(result.failures[0].find(u"직원명부 row 5"), std::u16string::npos);
  ASSERT_EQ(result.groups.size(), 2u);
  // The index comes from the server's reply, not from the workbook.
  EXPECT_EQ(result.groups[0].idx, 55);
  EXPECT_EQ(result.groups[0].title, u"동창");

  const auto groups = PostsTo("stock/cafe-group-up");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].Field("tit").value_or(""), "동창");
  // A marker on the first post alone: it follows the first row that is really sent, so the skipped
  // row above must not use it up.
  EXPECT_EQ(groups[0].Field("reset").value_or(""), "1");  // the first posted row, though it is row 5
  EXPECT_FALSE(groups[1].Field("reset").has_value());
  EXPECT_EQ(groups[0].Field("level").value_or(""), "2");
  EXPECT_EQ(groups[0].Field("start_date").value_or(""), "2026-03-01");
  // The sheet has no end date, and the start date goes out in its place.
  EXPECT_EQ(groups[0].Field("end_date").value_or(""), "2026-03-01");
  EXPECT_FALSE(groups[1].Field("start_date").has_value());
  // Amounts are sent with six decimals, so 12000 reads "12000.000000".
  EXPECT_EQ(groups[0].Field("annual_fee").value_or(""), "12000.000000");
  EXPECT_EQ(groups[0].Field("discount_fee").value_or(""), "50.500000");
  EXPECT_EQ(groups[0].Field("tk").value_or(""), "t k#=1");

  const auto members = PostsTo("stock/cafe-group-member-up");
  ASSERT_EQ(members.size(), 2u);
  EXPECT_EQ(members[0].Field("uname").value_or(""), "홍길동");
  EXPECT_EQ(members[0].Field("paid").value_or(""), "1");
  // The method is sent as a code: the word for card in column 13 gives 2, the word for cash gives
  // 1.
  EXPECT_EQ(members[0].Field("pay_method").value_or(""), "2");
  EXPECT_EQ(members[0].Field("grp").value_or(""), "0");
  EXPECT_EQ(members[1].Field("paid").value_or(""), "0");
  EXPECT_EQ(members[1].Field("pay_method").value_or(""), "1");
  EXPECT_EQ(members[1].Field("pay_date").value_or(""), "2026-02-03");
  EXPECT_EQ(PostsTo("stock/cafe-employee-up").size(), 1u);
  std::filesystem::remove(path);
}

TEST_F(SmsAddressBookWebTest, WorkbookWithoutNamedSheetsOrUnreadable) {
  api_.AddRoute("stock/", Reply::Ok(R"({"err":"0"})"));
  // Only an employee sheet: its rows go to the employee script, nothing else.
  const std::string staff =
      MakeBook("sms_ab_staff.xlsx", {{u"직원목록", [](wb::Sheet* s) { s->writeStr(4, 1, u"a"); }}});
  SmsExcelImportResult result;
  SmsExcelImport(platform::Utf8ToWide(staff).c_str(), &settings_, &login_, &result);
  EXPECT_EQ(result.employeeRows, 1);
  EXPECT_EQ(result.memberRows + result.groupRows, 0);
  ASSERT_TRUE(api_.WaitForRequests(1, std::chrono::seconds(5)));
  EXPECT_EQ(PostsTo("cafe-employee-up").size(), 1u);
  // From here on the count must stand still: none of the files below may cause a request.
  const size_t before = api_.requests().size();

  const std::string other =
      MakeBook("sms_ab_other.xlsx", {{u"Sheet1", [](wb::Sheet* s) { s->writeStr(4, 1, u"a"); }}});
  const std::string junk = (std::filesystem::temp_directory_path() / "sms_ab_junk.xls").string();
  std::FILE* f = std::fopen(junk.c_str(), "wb");
  std::fputs("not a workbook", f);
  std::fclose(f);
  // Three ways to find nothing: a workbook whose sheet name is not recognised, a file that is no
  // workbook, and a path that does not exist. The result still holds the employee row of the first
  // import, so each call has to reset it.
  for (const std::string& p : {other, junk, std::string("/nonexistent/x.xlsx")}) {
    SmsExcelImport(platform::Utf8ToWide(p).c_str(), &settings_, &login_, &result);
    EXPECT_EQ(result.groupRows + result.memberRows + result.employeeRows, 0) << p;
  }
  EXPECT_EQ(SmsExcelImport(nullptr, &settings_, &login_, &result), 0);
  EXPECT_EQ(api_.requests().size(), before);
  for (const std::string& p : {staff, other, junk}) std::filesystem::remove(p);
}

// ---- the window's address book

class SmsAddressBookDlgTest : public SmsAddressBookWebTest {
 protected:
  // The order matters: the base class fills settings_ and login_, the dialog is given pointers to
  // both, and its window needs an existing parent.
  void SetUp() override {
    SmsAddressBookWebTest::SetUp();
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 700,
                                 nullptr, 0));
    dlg_ = std::make_unique<CSMSDlg>(nullptr, nullptr, &settings_, &login_);
    ASSERT_TRUE(dlg_->Create(&parent_));
    ASSERT_NE(dlg_->GetGroupCombo(), nullptr);
    // Requests sent while the window was created must not count in the tests.
    api_.ClearRequests();
    // Message boxes do not wait for a click: the hook records the text and returns answer_, which
    // a test can change to IDNO.
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back(r.text);
      return answer_;
    });
  }
  // Undoes SetUp in reverse. The hook goes first because it captures this object, and the dialog
  // goes before the base class frees the URL in the settings it points to.
  void TearDown() override {
    platform::ui::SetMessageBoxTestHook(nullptr);
    dlg_->DestroyWindow();
    dlg_.reset();
    parent_.DestroyWindow();
    SmsAddressBookWebTest::TearDown();
  }
  // The constraints of column 7 are the choice of groups offered in the list, so they have to
  // follow the combo.
  CXTPReportRecordItemConstraints* Constraints(CMyReportCtrl& list) {
    return list.GetColumns()->Find(7)->GetEditOptions()->GetConstraints();
  }
  std::vector<std::u16string> ComboTexts() {
    std::vector<std::u16string> out;
    for (int i = 0; i < dlg_->GetGroupCombo()->GetCount(); ++i) out.push_back(dlg_->GetGroupCombo()->GetLBText(i).GetString());
    return out;
  }
  CWnd parent_;
  std::unique_ptr<CSMSDlg> dlg_;
  std::vector<std::u16string> boxes_;
  int answer_ = IDYES;
};

TEST_F(SmsAddressBookDlgTest, ServerGroupsFillComboMapAndConstraints) {
  api_.AddRoute("stock/cafe-group-list",
                Reply::Ok(R"({"data":[{"idx":"0","title":"전체","cafe-idx":"1","co":"9"},)"
                          R"({"idx":"7","title":"동창","cafe-idx":"1","co":"9","annual-fee":"100"},)"
                          R"({"idx":"8","title":"no co","cafe-idx":"1"},)"
                          R"({"idx":"7","title":"동창","cafe-idx":"1","co":"9"}]})"));
  int first = -1;
  EXPECT_EQ(dlg_->FetchGroupList(&first, 0), 0);
  EXPECT_EQ(first, 7);  // the first non-zero index
  // The group without "co" is missing, and the repeated index 7 appears once.
  EXPECT_EQ(ComboTexts(), (std::vector<std::u16string>{u"전체", u"동창"}));
  // Each combo entry carries its group index as item data, which is how a chosen text leads back
  // to the server's group.
  EXPECT_EQ(dlg_->GetGroupCombo()->GetItemData(1), 7u);
  EXPECT_EQ(dlg_->m_pGroupList->size(), 2u);
  EXPECT_DOUBLE_EQ(dlg_->m_pGroupList->at(7)->amount[0], 100);
  EXPECT_EQ(Constraints(dlg_->GetSharedBuddyReport())->GetCount(), 3);  // a known index still adds its constraint

  // A broken reply leaves everything emptied.
  api_.ClearRoutes();
  api_.AddRoute("stock/cafe-group-list", Reply::Ok("not json"));
  // The return value is 0 for the broken reply as for the good one, so failure shows in the
  // emptied data and in the first index falling from 7 back to 0.
  EXPECT_EQ(dlg_->FetchGroupList(&first, 0), 0);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(dlg_->GetGroupCombo()->GetCount(), 0);
  EXPECT_TRUE(dlg_->m_pGroupList->empty());
  EXPECT_EQ(Constraints(dlg_->GetSharedBuddyReport())->GetCount(), 0);
}

TEST_F(SmsAddressBookDlgTest, AddressBookReplyRebuildsGroups) {
  std::string xml =
      "<buddyList><groups><group name=\"가족\" idx=\"4\"/><group name=\"회사\" idx=\"12\"/></groups>"
      "<users public=\"1\"><user idx=\"1\" owner=\"501\" name=\"a\"/><user idx=\"2\" owner=\"9\" name=\"b\"/></users>"
      "<users><user idx=\"3\" name=\"c\"/></users></buddyList>";
  EXPECT_EQ(dlg_->ParseAddressBookList(reinterpret_cast<BYTE*>(xml.data()), static_cast<DWORD>(xml.size()), nullptr),
            1);
  EXPECT_EQ(ComboTexts(), (std::vector<std::u16string>{u"가족", u"회사"}));
  // One above the highest index in the reply, 12.
  EXPECT_EQ(dlg_->m_nNextGroupIdx, 13);
  EXPECT_EQ(Constraints(dlg_->GetUserBuddyReport())->GetCount(), 2);
  // Both users of the public section land here, whoever owns them. User 1 is also in the personal
  // list because its owner, 501, is the logged-in user.
  EXPECT_EQ(dlg_->GetSharedBuddyReport().GetRecords()->GetCount(), 2);
  EXPECT_EQ(dlg_->GetUserBuddyReport().GetRecords()->GetCount(), 2);  // own public one and the private one
  // The record was stored as "c", so the search by name ignores case.
  EXPECT_NE(dlg_->IsExistAddressBookRecord(u"C", nullptr, nullptr), nullptr);
  std::string junk = "<other/>";
  EXPECT_EQ(dlg_->ParseAddressBookList(reinterpret_cast<BYTE*>(junk.data()), 8, nullptr), 0);
}

TEST_F(SmsAddressBookDlgTest, GroupButtonsPostAndReport) {
  api_.AddRoute("stock/cafe-group-up", Reply::Ok(R"({"err":"0","idx":"77"})"));
  CXTPControlComboBox* combo = dlg_->GetGroupCombo();
  combo->SetDropDownListStyle(FALSE);  // a new group's name is typed into the combo
  // Blanks alone count as no name: the message appears and no request is sent.
  combo->SetEditText(u"   ");
  dlg_->OnBnClickedAddressGroupAddButton();
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back(), u"그룹명을 입력해주세요.");
  EXPECT_TRUE(api_.requests().empty());

  combo->SetEditText(u" 동창 ");
  dlg_->OnBnClickedAddressGroupAddButton();
  // A successful add shows two boxes, the question and then the result, so the question is the
  // last but one. The typed blanks are already trimmed in it.
  EXPECT_EQ(boxes_[boxes_.size() - 2], u"그룹을(동창) 추가 할까요?");
  EXPECT_EQ(boxes_.back(), u"그룹을(동창) 추가했습니다.");
  ASSERT_EQ(ComboTexts(), (std::vector<std::u16string>{u"동창"}));
  EXPECT_EQ(combo->GetItemData(0), 77u);
  ASSERT_EQ(Constraints(dlg_->GetUserBuddyReport())->GetCount(), 1);
  EXPECT_EQ(Constraints(dlg_->GetUserBuddyReport())->GetAt(0)->m_dwData, 77u);
  ASSERT_EQ(api_.requests().size(), 1u);
  EXPECT_EQ(api_.requests()[0].Field("op").value_or(""), "1");
  EXPECT_EQ(api_.requests()[0].Field("tit").value_or(""), "동창");

  combo->SetCurSel(0);
  // The known name is caught locally: the request count of 2 after the delete below leaves no room
  // for a post from this click.
  dlg_->OnBnClickedAddressGroupAddButton();
  EXPECT_EQ(boxes_.back(), u"이미 추가된 그룹입니다.");

  // Delete: the server is asked first, then the combo and constraints follow.
  combo->SetEditText(u"동창");
  dlg_->OnBnClickedAddressGroupDeleteButton();
  EXPECT_EQ(boxes_.back(), u"그룹을 삭제했습니다.");
  ASSERT_EQ(api_.requests().size(), 2u);
  EXPECT_EQ(api_.requests()[1].Field("op").value_or(""), "4");
  EXPECT_EQ(api_.requests()[1].Field("idx").value_or(""), "77");
  EXPECT_EQ(combo->GetCount(), 0);
  EXPECT_EQ(Constraints(dlg_->GetUserBuddyReport())->GetCount(), 0);
  // The combo is empty after the delete, so there is no group to act on and the user is asked to
  // choose one.
  dlg_->OnBnClickedAddressGroupDeleteButton();
  EXPECT_EQ(boxes_.back(), u"그룹을 선택 후, 삭제 버튼을 눌러 주세요.");

  // A refusal is reported with the server's message and changes nothing.
  api_.ClearRoutes();
  api_.AddRoute("stock/cafe-group-up", Reply::Ok(R"({"err":"3","msg":"duplicate"})"));
  combo->SetEditText(u"회사");
  dlg_->OnBnClickedAddressGroupAddButton();
  EXPECT_EQ(boxes_.back(), u"그룹을 추가하지 못했습니다.\nduplicate");
  EXPECT_EQ(combo->GetCount(), 0);
  // "No" posts nothing.
  const size_t posted = api_.requests().size();
  answer_ = IDNO;
  dlg_->OnBnClickedAddressGroupAddButton();
  EXPECT_EQ(api_.requests().size(), posted);
}

// The toolbar's group combo takes a typed name, and "Add group" adds it.
TEST_F(SmsAddressBookDlgTest, AddGroupTakesANameTypedIntoTheToolbarCombo) {
  api_.AddRoute("stock/cafe-group-up", Reply::Ok(R"({"err":"0","idx":"41"})"));
  CWnd* window = dlg_->GetToolBar().GetControlWindow(dlg_->GetGroupCombo());
  ASSERT_NE(window, nullptr);
  // The two low style bits hold the combo type. CBS_DROPDOWN (2) has an edit field, while
  // CBS_DROPDOWNLIST (3) would take no typed name.
  EXPECT_EQ(::GetWindowLong(window->GetSafeHwnd(), GWL_STYLE) & 3, CBS_DROPDOWN);
  QWidget* w = platform::ui::WidgetOf(window->GetSafeHwnd());
  ASSERT_NE(w, nullptr);
  // Sends real key events to the widget instead of calling SetEditText, so the path from keyboard
  // to combo text is covered as well.
  QTest::keyClicks(w, "friends");
  EXPECT_EQ(dlg_->GetGroupCombo()->GetEditText(), CString(u"friends"));
  ::SendMessage(dlg_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(ID_SMS_GROUP_ADD, 0), 0);
  // Guards the next line: with fewer than two boxes the unsigned size() - 2 would wrap around.
  ASSERT_GE(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[boxes_.size() - 2], u"그룹을(friends) 추가 할까요?");
  EXPECT_EQ(boxes_.back(), u"그룹을(friends) 추가했습니다.");
  ASSERT_EQ(api_.requests().size(), 1u);
  EXPECT_EQ(api_.requests()[0].Field("tit").value_or(""), "friends");
  EXPECT_EQ(ComboTexts(), (std::vector<std::u16string>{u"friends"}));
}

TEST_F(SmsAddressBookDlgTest, WorkbookImportRebuildsGroupsAndReportsFailedRows) {
  api_.AddRoute("stock/cafe-group-up", Reply::Ok(R"({"err":"0","idx":"31"})"));
  api_.AddRoute("stock/cafe-group-member-up", Reply::Ok(R"({"err":"9","msg":"bad phone"})"));
  // An entry from before the import; its absence from the list below shows that the groups are
  // rebuilt, not added to.
  dlg_->GetGroupCombo()->AddString(u"old");
  // The sheet names differ from those of the import test above, and have to be recognised all the
  // same.
  const std::string path = MakeBook("sms_ab_dlg.xlsx", {{u"회원그룹정보", [](wb::Sheet* s) { s->writeStr(4, 1, u"새그룹"); }},
                                                        {u"회원정보", [](wb::Sheet* s) { s->writeStr(4, 1, u"kim"); }}});
  EXPECT_EQ(dlg_->DoExcelOpen(platform::Utf8ToWide(path).c_str()), 0);
  EXPECT_EQ(ComboTexts(), (std::vector<std::u16string>{u"새그룹"}));
  EXPECT_EQ(dlg_->m_pGroupList->count(31), 1u);
  ASSERT_EQ(boxes_.size(), 1u);
  // One box sums up the failures: the count, then a line with sheet, row number and the server's
  // message. Row index 4 is shown as row 5.
  EXPECT_EQ(boxes_[0], u"1행을 올리지 못했습니다.\n회원정보 row 5: bad phone");
  EXPECT_EQ(dlg_->DoExcelOpen(nullptr), 0);
  std::filesystem::remove(path);
}

TEST_F(SmsAddressBookDlgTest, DepthDeleteAndPastedRows) {
  CMyReportCtrl list;
  auto* top = new CAddressBookReportRecord(0, 0, 1, u"top", u"", u"", u"", u"", u"", 0, 0, 0, 0);
  top->GetChilds()->Add(new CAddressBookReportRecord(0, 0, 2, u"child", u"", u"", u"", u"", u"", 0, 0, 0, 0));
  list.AddRecord(top);
  list.Populate();
  ASSERT_EQ(list.GetRows()->GetCount(), 2);
  // No row gives depth 0, a top row 1 and its child 2.
  EXPECT_EQ(dlg_->GetDepth(&list, nullptr), 0);
  EXPECT_EQ(dlg_->GetDepth(&list, list.GetRows()->GetAt(0)), 1);
  EXPECT_EQ(dlg_->GetDepth(&list, list.GetRows()->GetAt(1)), 2);

  // Rows pasted as text land in the given list through the window's paste hook.
  const std::u16string text = AddressRow(12) + u"\n";
  DWORD overflow = 0;
  EXPECT_EQ((dlg_.get()->*CSMSDlg::Hooks().pasteAddress)(&list, text.c_str(), TRUE, &overflow), 1);
  // One of the two is the record from above with its child, which does not count at this level;
  // the other is the pasted row.
  EXPECT_EQ(list.GetRecords()->GetCount(), 2);

  // Delete asks with the count and marks the selected rows deleted.
  CMyReportCtrl& personal = dlg_->GetUserBuddyReport();
  personal.AddRecord(new CAddressBookReportRecord(0, 0, 5, u"x", u"", u"", u"", u"", u"", 0, 0, 0, 0));
  personal.Populate();
  personal.GetSelectedRows()->Select(personal.GetRows()->GetAt(personal.GetRows()->GetCount() - 1));
  // Fetched before the click, because the checks afterwards need the record itself: deleting flags
  // and hides it but leaves it in existence.
  auto* picked = personal.GetSelectedRows()->GetAt(0)->GetRecord();
  dlg_->OnBnClickedAddressDelButton();
  EXPECT_EQ(boxes_.back(), u"Do you want to delete 1 items?");
  EXPECT_TRUE(picked->m_vtBookmark.lVal & MY_REPORT_FLAG_DELETED);
  EXPECT_FALSE(picked->IsVisible());
}

TEST_F(SmsAddressBookDlgTest, RecipientsFromClipboardAndNewAddresses) {
  CMyReportCtrl& recipients = dlg_->GetRecipientsReport();
  // Later counts are relative to this one, so the test holds whatever rows the list already
  // contains.
  const int before = recipients.GetRecords()->GetCount();
  ASSERT_TRUE(StrCopyTextToClipboard(u"Kim\tMr", dlg_->m_hWnd));
  dlg_->OnBnClickedAddressPasteButton();
  EXPECT_EQ(recipients.GetRecords()->GetCount(), before);  // a header line alone gives no recipient
  ASSERT_TRUE(StrCopyTextToClipboard(u"Header\nKim\tMr\nLee\n", dlg_->m_hWnd));
  dlg_->OnBnClickedAddressPasteButton();
  ASSERT_EQ(recipients.GetRecords()->GetCount(), before + 2);
  auto* kim = static_cast<CMyReportRecordBase*>(recipients.GetRecords()->GetAt(before));
  EXPECT_DOUBLE_EQ(kim->GetNumberValue(1), 1);
  EXPECT_EQ(kim->GetTextValue(4), u"Kim");
  EXPECT_EQ(kim->GetTextValue(5), u"Mr");
  // The dialog remembers the last recipient added, here Lee, not the first.
  EXPECT_EQ(dlg_->m_pAddedRecipientsRptCtlRec, recipients.GetRecords()->GetAt(before + 1));

  // A new personal address: marked added (0xF0) under its name; empty rows on request.
  CMyReportCtrl& personal = dlg_->GetUserBuddyReport();
  const int rows = personal.GetRecords()->GetCount();
  dlg_->OnItemAdd();
  ASSERT_EQ(personal.GetRecords()->GetCount(), rows + 1);
  CXTPReportRecord* added = personal.GetRecords()->GetAt(rows);
  EXPECT_EQ(added->m_vtBookmark.lVal, 0xF0);
  EXPECT_EQ(static_cast<CMyReportRecordBase*>(added)->GetTextValue(11), u"새 이름");
  EXPECT_EQ(dlg_->IsExistAddressBookRecord(u"새 이름", nullptr, nullptr), added);
  EXPECT_EQ(dlg_->RefreshAddressBookList(2), 0);
  // One row from OnItemAdd and two from the call above make three.
  EXPECT_EQ(personal.GetRecords()->GetCount(), rows + 3);
}

}  // namespace
