// Release, lookup and parse helpers of the maps and lists handed across modules.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "host_records.h"
#include "platform/base/logfont.h"
#include "platform/base/tchar.h"
#include "platform/ui/window.h"
#include "platform/ui/dc.h"
#include "search_condition.h"
#include "vexa_contract.h"

namespace {

// Turns null into visible text, so a missing string can be compared and printed like any other.
std::u16string S(const TCHAR* text) { return text ? std::u16string(text) : u"<null>"; }

// The three maps point at the same records: one is keyed by user index, the others by id text and
// by name text.
struct UserMaps {
  std::map<DWORD, user_info_s*> users;
  user_info_text_map_t byId, byName;
  int Parse(const TCHAR* text, BOOL clear = TRUE) {
    return GfxParseUsersFromString(&users, &byId, &byName, text, clear, u',', u';');
  }
  // Cleaning up goes through the parser with null text and its clear flag on, so the fixture needs
  // no release code of its own.
  ~UserMaps() { Parse(nullptr); }
};

TEST(SharedMapsTest, ParseUsersFromString) {
  UserMaps m;
  EXPECT_EQ(m.Parse(u"1,7,0,u7,,,Tester"), 1);
  ASSERT_EQ(m.users.size(), 1u);
  // The second field, 7, is the map key; the first, 1, is the sequence number, the fourth the id
  // and the seventh the name.
  user_info_s* u = GfxGetUserByUserIdx(&m.users, 7);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(+u->seq_no, 1u);  // packed members are compared as values
  EXPECT_EQ(S(USER_TEXT(u, 1)), u"u7");
  EXPECT_EQ(S(USER_TEXT(u, 2)), u"Tester");
  EXPECT_TRUE(USER_TEXT(u, 12) == nullptr);
  // The cast is needed only because the key type is a non-const pointer; the lookup compares the
  // text, not the address.
  EXPECT_EQ(m.byId.at(const_cast<TCHAR*>(u"U7")), u);  // ids compare without case
  EXPECT_EQ(m.byName.at(const_cast<TCHAR*>(u"tester")), u);

  // Positions stand in for empty or non-positive numbers; blanks and empty records are skipped;
  // slot 14 becomes the id when none is given; fields after the tenth are ignored.
  EXPECT_EQ(m.Parse(u"  0 , , 3 , , s12 , s14 , Kim , s21 , s5 , s10 , extra ;;  ; ,-4,,,,,Lee"), 2);
  u = GfxGetUserByUserIdx(&m.users, 1);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(+u->seq_no, 1u);
  EXPECT_EQ(+u->number3, 3u);
  // The fourth field is empty, so "s14" shows up in slot 1 as well as in slot 14. Slot 3 is not
  // filled by this input and stays null.
  const std::pair<int, const char16_t*> slots[] = {{1, u"s14"}, {12, u"s12"}, {14, u"s14"}, {2, u"Kim"},
                                                   {21, u"s21"}, {5, u"s5"},   {10, u"s10"}, {3, u"<null>"}};
  for (auto [slot, text] : slots) EXPECT_EQ(S(USER_TEXT(u, slot)), text) << slot;
  // The blank records between the two real ones do not advance the position: the record with "Lee"
  // counts as the second, so its empty first field and its -4 both become 2.
  u = GfxGetUserByUserIdx(&m.users, 2);
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(+u->seq_no, 2u);
  EXPECT_TRUE(USER_TEXT(u, 1) == nullptr);
  // Only the first record ended up with an id; the second has none and is left out of this map.
  EXPECT_EQ(m.byId.size(), 1u);

  // A repeated user index stays out of the user map but enters the text-keyed maps;
  // without the clear flag the maps grow.
  EXPECT_EQ(m.Parse(u"5,1,0,dup,,,Dup", FALSE), 1);
  EXPECT_EQ(S(USER_TEXT(GfxGetUserByUserIdx(&m.users, 1), 2)), u"Kim");
  EXPECT_EQ(m.users.size(), 2u);
  // The new record is reachable only through the text-keyed maps, as index 1 still belongs to
  // "Kim".
  EXPECT_EQ(S(USER_TEXT(m.byName.at(const_cast<TCHAR*>(u"DUP")), 1)), u"dup");

  EXPECT_EQ(m.Parse(u""), 0);
  EXPECT_TRUE(m.users.empty() && m.byId.empty() && m.byName.empty());
  // Without a user map nothing is parsed, even though the other two maps are given.
  EXPECT_EQ(GfxParseUsersFromString(nullptr, &m.byId, &m.byName, u"1,2", TRUE, u',', u';'), 0);

  // A record is cut at 499 characters.
  const std::u16string longName(600, u'n');
  EXPECT_EQ(m.Parse((u"1,1,0,id,,," + longName).c_str()), 1);
  // The prefix "1,1,0,id,,," takes 11 of the 499 characters, so 488 of the 600 letters remain.
  EXPECT_EQ(tcslen(USER_TEXT(m.users.at(1), 2)), 499u - 11u);
}

TEST(SharedMapsTest, LookupsAndCreateOnDemand) {
  std::map<DWORD, POINT*> points;
  // Without the create flag a missing id gives null and adds no entry; the next call creates a
  // zeroed point.
  EXPECT_EQ(GfxGetPointObjById(4, &points, FALSE), nullptr);
  POINT* p = GfxGetPointObjById(4, &points, TRUE);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->x, 0);
  EXPECT_EQ(p->y, 0);
  p->x = 9;
  // Getting the same pointer back shows that the map keeps the object itself, so callers share
  // changes such as x = 9.
  EXPECT_EQ(GfxGetPointObjById(4, &points, FALSE), p);
  EXPECT_EQ(GfxGetPointObjById(4, nullptr, TRUE), nullptr);
  GfxFreePointMapList(&points);
  EXPECT_TRUE(points.empty());

  std::map<DWORD, SIZE*> sizes;
  SIZE* s = GfxGetSizeObjById(2, &sizes, TRUE);
  EXPECT_EQ(GfxGetSizeObjById(2, &sizes, TRUE), s);
  EXPECT_EQ(sizes.size(), 1u);
  GfxFreeSizeMapList(&sizes);
  GfxFreeSizeMapList(nullptr);

  // The text is a heap duplicate because the map's release function frees it.
  std::map<DWORD, TCHAR*> strings{{3, tcsdup(u"three")}};
  EXPECT_EQ(S(GfxFindString(&strings, 3)), u"three");
  EXPECT_EQ(GfxFindString(&strings, 4), nullptr);
  EXPECT_EQ(GfxFindString(nullptr, 3), nullptr);
  GfxFreeStringMapList(&strings);

  TCHAR a[] = u"Alpha", b[] = u"beta";
  // The null entry in the middle checks that the search steps over it and still reaches "beta".
  std::vector<TCHAR*> list{a, nullptr, b};
  EXPECT_EQ(GfxFindTextInStringList(&list, u"beta"), b);
  EXPECT_EQ(GfxFindTextInStringList(&list, u"alpha"), nullptr);  // exact comparison
  EXPECT_EQ(GfxFindTextInStringList(nullptr, u"beta"), nullptr);
  EXPECT_EQ(GfxFindTextInStringList(&list, nullptr), nullptr);
}

TEST(SharedMapsTest, FontsBySize) {
  // Set up before fonts are created or queried in this test.
  platform::ui::EnsureApplication();
  std::map<int, CFont*> fonts;
  LOGFONT caller{};
  CFont* f = GfxGetFontBySize(&fonts, 12, &caller, 96, nullptr);
  ASSERT_NE(f, nullptr);
  // The caller's structure receives the requested size, 12, while the font itself is made with 12
  // * 96 / 72 = 16 as a negative, meaning character, height.
  EXPECT_EQ(caller.lfHeight, 12);
  LOGFONT made{};
  ASSERT_GT(f->GetLogFont(&made), 0);
  EXPECT_EQ(made.lfHeight, -16);
  EXPECT_EQ(made.lfWeight, 400);
  EXPECT_EQ(std::u16string(made.lfFaceName), u"Times New Roman");
  // The map is keyed by size alone: a later request for size 12 gets the existing font, whatever
  // resolution or face name it passes.
  EXPECT_EQ(GfxGetFontBySize(&fonts, 12, nullptr, 300, u"Arial"), f);
  CFont* g = GfxGetFontBySize(&fonts, 9, nullptr, 100, u"Arial");
  ASSERT_NE(g, nullptr);
  ASSERT_GT(g->GetLogFont(&made), 0);
  EXPECT_EQ(made.lfHeight, -13);  // 9 * 100 / 72 = 12.5 rounds up
  EXPECT_EQ(std::u16string(made.lfFaceName), u"Arial");
  EXPECT_EQ(GfxGetFontBySize(&fonts, 0, nullptr, 96, nullptr), nullptr);
  EXPECT_EQ(GfxGetFontBySize(nullptr, 10, nullptr, 96, nullptr), nullptr);

  EXPECT_EQ(GfxClearIntFontObjMapBySize(&fonts, 30), 0);
  EXPECT_EQ(fonts.size(), 2u);
  // Returns how many entries were removed, 1 here and 0 for the unknown size above. The font
  // behind g must not be used after this.
  EXPECT_EQ(GfxClearIntFontObjMapBySize(&fonts, 9), 1);
  EXPECT_EQ(fonts.size(), 1u);
  EXPECT_EQ(GfxClearIntFontObjMapBySize(nullptr, 9), 0);
  GfxClearIntFontObjMap(&fonts);
  EXPECT_TRUE(fonts.empty());
}

TEST(SharedMapsTest, ReleaseFunctionsEmptyTheirCollections) {
  // The sanitizer build checks that every text, vector and record is released.
  std::map<BYTE, std::vector<BYTE>*> bytes{{1, new std::vector<BYTE>{1, 2}}};
  GfxFreeByteListMapList(&bytes);
  EXPECT_TRUE(bytes.empty());

  // Fills the text slots with heap copies, so one skipped by the release function shows up as a
  // leak.
  auto makeWnd = [] {
    auto* w = new cwnd_info_s();
    for (TCHAR*& t : w->texts) t = tcsdup(u"w");
    return w;
  };
  auto makeGroup = [] {
    auto* g = new cgroup_info_s();
    g->name = tcsdup(u"n");
    g->text2 = tcsdup(u"t");
    g->entries = new std::vector<DWORD>{1, 2, 3};
    return g;
  };
  std::vector<cwnd_info_s*> wndList{makeWnd(), makeWnd()};
  GfxFreeCWndInfoList(&wndList);
  std::map<DWORD, cwnd_info_s*> wndMap{{1, makeWnd()}};
  GfxFreeCWndInfoMapList(&wndMap);
  std::map<DWORD, cgroup_info_s*> groupMap{{1, makeGroup()}};
  GfxFreeCGroupInfoList(&groupMap);
  EXPECT_TRUE(wndList.empty() && wndMap.empty() && groupMap.empty());

  cwnd_info_s wnd{};
  wnd.texts[8] = tcsdup(u"last");
  // The record lives on the stack, so this function may release only the texts and must leave the
  // record alone; the list and map versions release heap records too.
  GfxFreeCWndInfo(&wnd);
  EXPECT_EQ(wnd.texts[8], nullptr);
  cgroup_info_s* g = makeGroup();
  GfxFreeCGroupInfo(g);
  EXPECT_TRUE(g->name == nullptr && g->text2 == nullptr && g->entries == nullptr);
  // The single-record function frees the members and nulls them, which leaves the record for its
  // owner to delete.
  delete g;

  user_info_s user{};
  // USER_TEXT counts its slots from 1, so the loop runs up to and including the count.
  for (int i = 1; i <= USER_INFO_TEXT_COUNT; ++i) USER_TEXT(&user, i) = tcsdup(u"x");
  GfxFreeUserInfoPtr(&user);
  for (int i = 1; i <= USER_INFO_TEXT_COUNT; ++i) EXPECT_TRUE(USER_TEXT(&user, i) == nullptr);
  // calloc zeroes the record, so the only text to release is the one set in slot 22.
  std::map<DWORD, user_info_s*> users{{1, static_cast<user_info_s*>(std::calloc(1, sizeof(user_info_s)))}};
  USER_TEXT(users[1], 22) = tcsdup(u"last");
  EXPECT_EQ(GfxFreeUserInfos(&users), 0);
  EXPECT_TRUE(users.empty());

  group_info_text_map_t groups;
  auto* group = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
  group->text[4] = tcsdup(u"name");
  group->text[9] = tcsdup(u"tenth");
  // The key is a heap copy of its own, so clearing the map has to release the key as well as the
  // record and its texts.
  groups[tcsdup(u"key")] = group;
  GfxGroupInfoMapClear(&groups);
  EXPECT_TRUE(groups.empty());

  SharedWnds_s shared{};
  shared.search = new search_condition_s();
  shared.heapBuf = std::malloc(16);
  // Filling only entries 0 and 4, one with a text and one empty, checks that gaps in the array and
  // empty maps are both handled.
  shared.strMaps[0] = new vexa_string_map_t{{1, tcsdup(u"a")}};
  shared.strMaps[4] = new vexa_string_map_t{};
  GfxFreeSharedWndsObj(&shared);
  EXPECT_TRUE(shared.search == nullptr && shared.heapBuf == nullptr && shared.strMaps[0] == nullptr &&
              shared.strMaps[4] == nullptr);
  GfxFreeSharedWndsObj(nullptr);

  int count = 5;
  EXPECT_EQ(GfxSMSFetchGroupList(nullptr, nullptr, &count, 0), 0);
  // The call reports no groups and leaves the caller's count as it was.
  EXPECT_EQ(count, 5);
}

}  // namespace
