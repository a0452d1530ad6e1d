#include "shared_records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

TCHAR* Dup(const TCHAR* s) { return tcsdup(s); }

std::u16string W(const TCHAR* s) { return s ? std::u16string(s) : u"<null>"; }

// Every release function is run on a filled container and on the emptied one;
// the sanitizer build reports anything left behind or freed twice.
TEST(SharedRecordsTest, KeyOrders) {
  cmp_str lt;
  EXPECT_TRUE(lt(u"B", u"a"));
  EXPECT_FALSE(lt(u"a", u"B"));
  EXPECT_TRUE(lt(u"ab", u"abc"));  // a prefix comes first
  EXPECT_FALSE(lt(u"abc", u"abc"));
  EXPECT_TRUE(lt(u"z", u"\uAC00"));  // code units compared unsigned
  EXPECT_TRUE(lt(u"\uAC00", u"\uFFFF"));
  EXPECT_TRUE(lt(nullptr, u""));
  EXPECT_FALSE(lt(u"", nullptr));

  std::map<TCHAR*, int, cmp_str> exact;
  std::map<TCHAR*, int, cmp_str_nocase> nocase;
  for (const TCHAR* k : {u"ABC", u"abc", u"B", u"a"}) {
    TCHAR* e = Dup(k);
    if (!exact.emplace(e, 1).second) free(e);
    TCHAR* n = Dup(k);
    if (!nocase.emplace(n, 1).second) free(n);
  }
  EXPECT_EQ(exact.size(), 4u);
  EXPECT_EQ(W(exact.begin()->first), u"ABC");
  EXPECT_EQ(W(std::next(exact.begin())->first), u"B");  // "B" before "a"
  EXPECT_EQ(nocase.size(), 3u);                          // "ABC" and "abc" are one key
  EXPECT_EQ(W(nocase.begin()->first), u"a");
  StrFreeStrIntMapList(&exact);
  StrFreeStrIntMap2List(&nocase);
  EXPECT_TRUE(exact.empty());
  EXPECT_TRUE(nocase.empty());
}

TEST(SharedRecordsTest, IndexKeyOrdersCompareTheIndexFirst) {
  idx_str_key_s a{1, 5, 9, const_cast<TCHAR*>(u"b"), nullptr};
  idx_str_key_s b{2, 0, 0, const_cast<TCHAR*>(u"a"), nullptr};
  idx_str_key_s c{1, 6, 8, const_cast<TCHAR*>(u"B"), nullptr};
  EXPECT_TRUE(cmp_idx_str()(&a, &b));
  EXPECT_TRUE(cmp_idx_str()(&c, &a));  // same index: "B" before "b"
  EXPECT_FALSE(cmp_idx_str_nocase()(&c, &a));
  EXPECT_FALSE(cmp_idx_str_nocase()(&a, &c));  // one key without case
  EXPECT_TRUE(cmp_idx_key_idx()(&a, &c));
  EXPECT_TRUE(cmp_idx_user_idx()(&c, &a));
  EXPECT_TRUE(cmp_idx_user_idx()(&a, &b));
}

TEST(SharedRecordsTest, TextListsAndMaps) {
  std::vector<TCHAR*> texts{Dup(u"a"), Dup(u"한글"), nullptr};
  StrFreeStringList(&texts);
  EXPECT_TRUE(texts.empty());
  StrFreeStringList(&texts);
  StrFreeStringList(nullptr);

  std::vector<char*> atexts{strdup("a"), strdup("b")};
  StrFreeStringListA(&atexts);
  EXPECT_TRUE(atexts.empty());
  StrFreeStringListA(nullptr);

  std::vector<BYTE*> bufs{static_cast<BYTE*>(malloc(8)), nullptr};
  StrFreeByteBufList(&bufs);
  EXPECT_TRUE(bufs.empty());
  StrFreeByteBufList(nullptr);

  std::map<DWORD, BYTE*> bufMap{{1, static_cast<BYTE*>(malloc(4))}, {2, nullptr}};
  StrFreeByteBufMap(&bufMap);
  EXPECT_TRUE(bufMap.empty());
  StrFreeByteBufMap(nullptr);

  std::map<DWORD, TCHAR*> idText{{3, Dup(u"x")}, {1, Dup(u"y")}};
  StrClearStringList(&idText);
  EXPECT_TRUE(idText.empty());
  StrClearStringList(&idText);
  StrClearStringList(nullptr);  // like every other release function

  auto* row1 = new std::vector<TCHAR*>{Dup(u"r1c1"), Dup(u"r1c2")};
  auto* row2 = new std::vector<TCHAR*>{};
  std::vector<std::vector<TCHAR*>*> rows{row1, row2, nullptr};
  StrFreeRowColumnTextMatrixList(&rows);
  EXPECT_TRUE(rows.empty());
  StrFreeRowColumnTextMatrixList(nullptr);

  std::map<TCHAR*, UINT, cmp_str> uints{{Dup(u"k"), 1u}};
  StrFreeStrUIntMapList(&uints);
  EXPECT_TRUE(uints.empty());
  std::map<TCHAR*, double, cmp_str> doubles{{Dup(u"k"), 1.0}};
  StrFreeStrDoubleMapList(&doubles);
  std::map<TCHAR*, double, cmp_str_nocase> doubles2{{Dup(u"k"), 1.0}};
  StrFreeStrDoubleMap2List(&doubles2);
  std::map<TCHAR*, SYSTEMTIME, cmp_str> times{{Dup(u"k"), SYSTEMTIME{}}};
  StrFreeStrTimeMapList(&times);
  std::map<TCHAR*, SYSTEMTIME, cmp_str_nocase> times2{{Dup(u"k"), SYSTEMTIME{}}};
  StrFreeStrTimeMap2List(&times2);
  std::map<TCHAR*, TCHAR*, cmp_str> strs{{Dup(u"k"), Dup(u"v")}, {Dup(u"k2"), nullptr}};
  StrFreeStrStrMapList(&strs);
  EXPECT_TRUE(doubles.empty() && doubles2.empty() && times.empty() && times2.empty() && strs.empty());
  StrFreeStrUIntMapList(nullptr);
  StrFreeStrDoubleMapList(nullptr);
  StrFreeStrDoubleMap2List(nullptr);
  StrFreeStrTimeMapList(nullptr);
  StrFreeStrTimeMap2List(nullptr);
  StrFreeStrStrMapList(nullptr);
  StrFreeStrIntMap2List(nullptr);
}

TEST(SharedRecordsTest, VoidMapsFreeValuesOnlyWhenAsked) {
  char kept[4] = "abc";
  std::map<TCHAR*, void*, cmp_str> map{{Dup(u"k"), kept}};
  StrFreeStrVoidMapList(&map, 0);  // the value is not ours
  EXPECT_TRUE(map.empty());
  map.emplace(Dup(u"k"), malloc(16));
  StrFreeStrVoidMapList(&map, 1);
  EXPECT_TRUE(map.empty());
  std::map<TCHAR*, void*, cmp_str_nocase> map2{{Dup(u"k"), malloc(1)}, {Dup(u"K2"), nullptr}};
  StrFreeStrVoidMap2List(&map2, 1);
  EXPECT_TRUE(map2.empty());
  StrFreeStrVoidMapList(nullptr, 1);
  StrFreeStrVoidMap2List(nullptr, 1);
}

commit_log_s* NewCommit(const TCHAR* subject) {
  auto* rec = new commit_log_s();
  rec->subject = Dup(subject);
  rec->author = Dup(u"dev");
  rec->picture = Dup(u"p");
  return rec;
}

TEST(SharedRecordsTest, CommitRecordsAndChains) {
  // A head with two chained items: the list release frees all of it.
  commit_log_s* head = NewCommit(u"head");
  head->next = NewCommit(u"item 2");
  head->next->next = NewCommit(u"item 3");
  std::vector<commit_log_s*> list{head, nullptr};
  StrFreeCommitLogList(&list, 1);
  EXPECT_TRUE(list.empty());

  // Without the flag the records are left alone.
  commit_log_s* kept = NewCommit(u"kept");
  list.push_back(kept);
  StrFreeCommitLogList(&list, 0);
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(W(kept->subject), u"kept");

  // SubAll frees the chain behind the record but not the record's texts.
  kept->next = NewCommit(u"chained");
  StrFreeCommitLogDataSubAll(kept, 0);
  EXPECT_EQ(kept->next, nullptr);
  EXPECT_EQ(W(kept->subject), u"kept");
  StrFreeCommitLogData(kept, 0);
  EXPECT_EQ(kept->subject, nullptr);
  EXPECT_EQ(kept->author, nullptr);
  EXPECT_EQ(kept->picture, nullptr);
  StrFreeCommitLogDataSubAll(kept, 1);  // deletes it
  StrFreeCommitLogData(nullptr, 1);
  StrFreeCommitLogDataSubAll(nullptr, 1);
  StrFreeCommitLogList(nullptr, 1);

  std::map<TCHAR*, commit_log_s*, cmp_str_nocase> map;
  map.emplace(Dup(u"a"), NewCommit(u"a"));
  map[Dup(u"b")] = NewCommit(u"b");
  map.begin()->second->next = NewCommit(u"a2");
  StrFreeCommitLogMap(&map, 1);
  EXPECT_TRUE(map.empty());
  commit_log_s* other = NewCommit(u"c");
  map.emplace(Dup(u"c"), other);
  StrFreeCommitLogMap(&map, 0);
  StrFreeCommitLogData(other, 1);
  StrFreeCommitLogMap(nullptr, 1);
}

TEST(SharedRecordsTest, UsersEvidenceIssuesAndLogMessages) {
  std::map<TCHAR*, commit_user_s*, cmp_str_nocase> users;
  auto* user = new commit_user_s();
  user->user_name = Dup(u"홍길동");
  user->modified_names = Dup(u"m");
  users.emplace(Dup(u"dev1"), user);
  StrFreeCommitUserMap(&users, 1);
  EXPECT_TRUE(users.empty());
  StrFreeCommitUserMap(nullptr, 1);
  StrFreeCommitUserData(nullptr, 1);

  auto newEvidence = [](double n) {
    auto* e = new evidence_info_s();
    e->number = n;
    e->title = Dup(u"갑 제1호증");
    e->note = Dup(u"n");
    return e;
  };
  evidence_info_s* first = newEvidence(1.0);
  first->next = newEvidence(1.1);
  first->next->next = newEvidence(1.2);
  std::map<double, evidence_info_s*> evidence{{1.0, first}, {2.0, newEvidence(2.0)}};
  StrFreeEvidenceDataMap(&evidence, 1);
  EXPECT_TRUE(evidence.empty());
  std::vector<evidence_info_s*> evidenceList{newEvidence(3.0)};
  evidenceList[0]->next = newEvidence(3.1);
  StrFreeEvidenceDataList(&evidenceList, 1);
  EXPECT_TRUE(evidenceList.empty());
  evidence_info_s* alone = newEvidence(4.0);
  alone->next = newEvidence(4.1);
  StrFreeEvidenceDataSubAll(alone, 0);
  EXPECT_EQ(alone->next, nullptr);
  EXPECT_EQ(W(alone->title), u"갑 제1호증");
  StrFreeEvidenceData(alone, 1);
  StrFreeEvidenceDataMap(nullptr, 1);
  StrFreeEvidenceDataList(nullptr, 1);

  auto newIssue = [] {
    auto* i = new work_issue_data_s();
    i->subject = Dup(u"s");
    i->updated = Dup(u"u");
    return i;
  };
  std::vector<work_issue_data_s*> issues{newIssue(), nullptr};
  StrFreeWorkIssuesList(&issues);
  std::map<TCHAR*, work_issue_data_s*, cmp_str_nocase> issueMap{{Dup(u"#1"), newIssue()}};
  StrFreeWorkIssuesMap(&issueMap);
  EXPECT_TRUE(issues.empty() && issueMap.empty());
  StrFreeWorkIssuesList(nullptr);
  StrFreeWorkIssuesMap(nullptr);

  // Log messages: the texts go, the records stay with their creator.
  log_msg_data_s msgs[3] = {};
  for (auto& m : msgs) {
    m.tag = Dup(u"ActivityManager");
    m.text = Dup(u"text");
    m.time_text = Dup(u"12:00");
  }
  std::vector<log_msg_data_s*> msgList{&msgs[0]};
  StrFreeLogMsgList(&msgList);
  EXPECT_TRUE(msgList.empty());
  EXPECT_EQ(msgs[0].tag, nullptr);
  EXPECT_EQ(msgs[0].time_text, nullptr);
  std::map<DWORD, log_msg_data_s*> msgMap{{7, &msgs[1]}};
  StrFreeLogMsgMap(&msgMap);
  EXPECT_EQ(msgs[1].text, nullptr);
  std::map<TCHAR*, log_msg_data_s*, cmp_str_nocase> strMsgMap{{Dup(u"tag"), &msgs[2]}};
  StrFreeStrLogMsgMap(&strMsgMap);
  EXPECT_EQ(msgs[2].tag, nullptr);
  EXPECT_TRUE(msgMap.empty() && strMsgMap.empty());
  StrFreeLogMsgData(&msgs[0]);  // already empty
  StrFreeLogMsgData(nullptr);
  StrFreeLogMsgList(nullptr);
  StrFreeLogMsgMap(nullptr);
  StrFreeStrLogMsgMap(nullptr);
}

lang_text_s* NewLangText(const TCHAR* text) {
  auto* e = new lang_text_s();
  e->text = Dup(text);
  return e;
}

idx_str_key_s* NewKey(int idx, const TCHAR* key) {
  auto* k = new idx_str_key_s();
  k->idx = idx;
  k->key = Dup(key);
  k->text = Dup(u"t");
  return k;
}

TEST(SharedRecordsTest, LanguageTextsCellsAndOtherRecords) {
  std::vector<lang_text_s*> langList{NewLangText(u"확인"), NewLangText(u"OK")};
  StrFreeLangTextsList(&langList);
  std::map<int, lang_text_s*> langMap{{1, NewLangText(u"a")}, {2, nullptr}};
  StrFreeLangTextsMap(&langMap);
  EXPECT_TRUE(langList.empty() && langMap.empty());

  std::map<TCHAR*, std::vector<lang_text_s*>*, cmp_str> langLists;
  langLists.emplace(Dup(u"IDS_OK"), new std::vector<lang_text_s*>{NewLangText(u"확인"), NewLangText(u"OK")});
  StrFreeStrLangTextsMapList(&langLists);
  EXPECT_TRUE(langLists.empty());

  auto* pkg = new lang_text_list_pkg_s();
  pkg->texts = new std::map<int, lang_text_s*>{{0, NewLangText(u"x")}, {1, NewLangText(u"y")}};
  pkg->name = Dup(u"pkg");
  pkg->path = Dup(u"/tmp/pkg");
  std::map<TCHAR*, lang_text_list_pkg_s*, cmp_str> pkgs{{Dup(u"pkg"), pkg}, {Dup(u"none"), nullptr}};
  StrFreeStrLangTextsPkgMap(&pkgs);
  EXPECT_TRUE(pkgs.empty());

  std::map<TCHAR*, cell_ref_s*, cmp_str> cellRefs{{Dup(u"A1"), new cell_ref_s()}};
  StrFreeCellRefsMap(&cellRefs);
  std::map<int, cell_ref_s*> intCells{{1, new cell_ref_s()}};
  StrFreeIntCellsMap(&intCells);
  std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_str> keys1{{NewKey(1, u"a"), new cell_ref_s()},
                                                           {NewKey(1, u"A"), new cell_ref_s()}};
  EXPECT_EQ(keys1.size(), 2u);
  StrFreeCellKeysMap(&keys1);
  std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_str_nocase> keys2{{NewKey(1, u"a"), new cell_ref_s()}};
  StrFreeCellKeys2Map(&keys2);
  std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_key_idx> keys3{{NewKey(2, u"a"), new cell_ref_s()}};
  StrFreeIdxAndKeyIdxCellsMap(&keys3);
  std::map<idx_str_key_s*, cell_ref_s*, cmp_idx_user_idx> keys4{{NewKey(3, u"a"), new cell_ref_s()}};
  StrFreeIdxAndUserIdxCellsMap(&keys4);
  std::map<idx_str_key_s*, std::map<int, cell_ref_s*>*, cmp_idx_str_nocase> nested;
  nested.emplace(NewKey(1, u"sheet"), new std::map<int, cell_ref_s*>{{0, new cell_ref_s()}, {1, new cell_ref_s()}});
  nested.emplace(NewKey(2, u"empty"), nullptr);
  StrFreeStrIntCellsMap(&nested);
  EXPECT_TRUE(cellRefs.empty() && intCells.empty() && keys1.empty() && keys2.empty() && keys3.empty() &&
              keys4.empty() && nested.empty());

  std::map<TCHAR*, cpu_mem_usage_s*, cmp_str> usage{{Dup(u"cpu"), new cpu_mem_usage_s()}};
  GfxCpuRamUsageMapClear(&usage);
  auto* word = new multilingual_values_s();
  word->code = Dup(u"IDS_OK");
  word->title_kor = Dup(u"확인");
  word->extra_text2 = Dup(u"z");
  std::map<TCHAR*, multilingual_values_s*, cmp_str> words{{Dup(u"OK"), word}};
  GfxLanguageCodeMapClear(&words);
  auto* code = new str_code_value_s();
  code->title = Dup(u"t");
  code->replace_code = Dup(u"r");
  code->sample = Dup(u"s");
  std::map<TCHAR*, str_code_value_s*, cmp_str> codes{{Dup(u"CODE"), code}};
  GfxStringWithCodesMapClear(&codes);
  auto* group = new str_int_value_s();
  group->text1 = Dup(u"n");
  group->text2 = Dup(u"t");
  std::map<TCHAR*, str_int_value_s*, cmp_str> groups{{Dup(u"g"), group}};
  GfxStringWithIntValueMapClear(&groups);
  std::vector<gps_log_data_s*> gps{new gps_log_data_s()};
  GfxFreeGpsLogDataList(&gps);
  std::vector<gps_dr_log_s*> dr{new gps_dr_log_s()};
  GfxFreeGpsDrLogList(&dr);
  std::map<DWORD, gps_log_data_s*> gpsMap{{1, new gps_log_data_s()}};
  GfxFreeGpsLogDataMap(&gpsMap);
  EXPECT_TRUE(usage.empty() && words.empty() && codes.empty() && groups.empty() && gps.empty() && dr.empty() &&
              gpsMap.empty());

  StrFreeLangTextsList(nullptr);
  StrFreeLangTextsMap(nullptr);
  StrFreeStrLangTextsMapList(nullptr);
  StrFreeStrLangTextsPkgMap(nullptr);
  StrFreeCellRefsMap(nullptr);
  StrFreeIntCellsMap(nullptr);
  StrFreeCellKeysMap(nullptr);
  StrFreeCellKeys2Map(nullptr);
  StrFreeIdxAndKeyIdxCellsMap(nullptr);
  StrFreeIdxAndUserIdxCellsMap(nullptr);
  StrFreeStrIntCellsMap(nullptr);
  GfxCpuRamUsageMapClear(nullptr);
  GfxLanguageCodeMapClear(nullptr);
  GfxStringWithCodesMapClear(nullptr);
  GfxStringWithIntValueMapClear(nullptr);
  GfxFreeGpsLogDataList(nullptr);
  GfxFreeGpsDrLogList(nullptr);
  GfxFreeGpsLogDataMap(nullptr);
}

TEST(SharedRecordsTest, CopyCommitLogCountCopiesTheCountersOnly) {
  commit_log_s from{}, to{};
  from.header_files = 1;
  from.image_files = 12;
  from.extra_files2 = 14;
  from.library_files = 17;
  from.added_count = 99;
  to.modified_count = 5;
  to.object_files = 3;
  StrCopyCommitLogCount(&from, &to);
  EXPECT_EQ(to.header_files, 1);
  EXPECT_EQ(to.image_files, 12);
  EXPECT_EQ(to.extra_files2, 14);
  EXPECT_EQ(to.library_files, 17);
  EXPECT_EQ(to.object_files, 0);
  EXPECT_EQ(to.added_count, 0);
  EXPECT_EQ(to.modified_count, 5);
  StrCopyCommitLogCount(nullptr, &to);
  StrCopyCommitLogCount(&from, nullptr);
}

TEST(SharedRecordsTest, UpdateUsersCommitCount) {
  std::map<TCHAR*, commit_user_s*, cmp_str_nocase> users;
  commit_log_s first{};
  first.commit_time.wHour = 9;
  first.commit_time.wMinute = 5;
  first.added_count = 2;
  first.modified_count = 3;
  first.extra_count = 1;
  first.sources_added = 2;
  first.library_files = 1;
  commit_log_s second = first;
  second.commit_time.wHour = 18;
  second.commit_time.wMinute = 40;
  second.header_files = 4;

  // A date-only text: the time of day comes from the record.
  EXPECT_EQ(StrUpdateUsersCommitCount(&users, u"korvath", u"dev1", u"홍길동", u"dev1@example.kr", u"2024-03-05",
                                      0, &first),
            0);
  EXPECT_EQ(StrUpdateUsersCommitCount(&users, u"korvath", u"DEV1", u"홍길동", u"dev1@example.kr", u"2024-03-06",
                                      0, &second),
            0);
  ASSERT_EQ(users.size(), 1u);
  commit_user_s* u = users.begin()->second;
  EXPECT_EQ(W(users.begin()->first), u"dev1");
  EXPECT_EQ(u->commit_count, 2);
  EXPECT_EQ(W(u->project), u"korvath");
  EXPECT_EQ(W(u->user_name), u"홍길동");
  EXPECT_EQ(W(u->email), u"dev1@example.kr");
  EXPECT_EQ(W(u->first_commit_text), u"2024-03-05");
  EXPECT_EQ(u->first_commit.wYear, 2024);
  EXPECT_EQ(u->first_commit.wMonth, 3);
  EXPECT_EQ(u->first_commit.wDay, 5);
  EXPECT_EQ(u->earliest_hhmm, 905);
  EXPECT_EQ(u->latest_hhmm, 1840);
  EXPECT_EQ(u->added_count, 4);
  EXPECT_EQ(u->modified_count, 6);
  EXPECT_EQ(u->extra_count, 2);
  EXPECT_EQ(u->sources_added, 4);
  EXPECT_EQ(u->header_files, 4);
  EXPECT_EQ(u->library_files, 2);

  // Without a record only the count grows; a null map, key, name or e-mail does nothing.
  StrUpdateUsersCommitCount(&users, u"korvath", u"Dev1", u"홍길동", u"dev1@example.kr", u"2024-03-07", 0, nullptr);
  EXPECT_EQ(u->commit_count, 3);
  EXPECT_EQ(u->earliest_hhmm, 905);
  StrUpdateUsersCommitCount(nullptr, u"p", u"dev1", u"n", u"e", u"2024-03-07", 0, &first);
  StrUpdateUsersCommitCount(&users, u"p", nullptr, u"n", u"e", u"2024-03-07", 0, &first);
  StrUpdateUsersCommitCount(&users, u"p", u"dev2", nullptr, u"e", u"2024-03-07", 0, &first);
  StrUpdateUsersCommitCount(&users, u"p", u"dev2", u"n", nullptr, u"2024-03-07", 0, &first);
  EXPECT_EQ(users.size(), 1u);
  EXPECT_EQ(u->commit_count, 3);

  // A new user without a record and without a time text starts at 0000.
  StrUpdateUsersCommitCount(&users, nullptr, u"dev2", u"kim", u"kim@example.kr", nullptr, 0, nullptr);
  ASSERT_EQ(users.size(), 2u);
  commit_user_s* kim = users.find(const_cast<TCHAR*>(u"DEV2"))->second;
  EXPECT_EQ(kim->commit_count, 1);
  EXPECT_EQ(kim->project, nullptr);
  EXPECT_EQ(kim->earliest_hhmm, 0);
  StrFreeCommitUserMap(&users, 1);
}

TEST(SharedRecordsTest, UpdateUsersCommitCountShiftsTheFirstCommitTime) {
  // With a time in the text the time of day is that of the shifted time.
  std::map<TCHAR*, commit_user_s*, cmp_str_nocase> users;
  commit_log_s rec{};
  rec.commit_time.wHour = 23;
  StrUpdateUsersCommitCount(&users, u"p", u"dev", u"n", u"e", u"2023-12-31 20:00:00", 900, &rec);
  commit_user_s* u = users.begin()->second;
  EXPECT_EQ(u->first_commit.wYear, 2024);
  EXPECT_EQ(u->first_commit.wMonth, 1);
  EXPECT_EQ(u->first_commit.wDay, 1);
  EXPECT_EQ(u->first_commit.wHour, 5);
  EXPECT_EQ(u->first_commit.wDayOfWeek, 1);
  EXPECT_EQ(u->earliest_hhmm, 500);
  EXPECT_EQ(u->latest_hhmm, 500);  // the shifted time of day stands for the record's
  StrFreeCommitUserMap(&users, 1);
}

TEST(SharedRecordsTest, Lookups) {
  std::map<DWORD, TCHAR*> names{{5, Dup(u"Alpha")}, {2, Dup(u"beta")}, {9, Dup(u"BETA")}, {4, nullptr}};
  EXPECT_EQ(StrFindIndexByName(&names, u"BETA"), 2u);  // the first in key order
  EXPECT_EQ(StrFindIndexByName(&names, u"alpha"), 5u);
  EXPECT_EQ(StrFindIndexByName(&names, u"gamma"), 0u);
  EXPECT_EQ(StrFindIndexByName(nullptr, u"alpha"), 0u);
  EXPECT_EQ(StrFindIndexByName(&names, nullptr), 0u);

  log_msg_data_s a{const_cast<TCHAR*>(u"ActivityManager"), nullptr, nullptr};
  log_msg_data_s b{const_cast<TCHAR*>(u"카메라"), nullptr, nullptr};
  std::vector<log_msg_data_s*> msgs{nullptr, &a, &b};
  EXPECT_EQ(StrFindLogMsgDataByTagName(&msgs, u"activitymanager"), &a);
  EXPECT_EQ(StrFindLogMsgDataByTagName(&msgs, u"카메라"), &b);
  EXPECT_EQ(StrFindLogMsgDataByTagName(&msgs, u"Activity"), nullptr);
  EXPECT_EQ(StrFindLogMsgDataByTagName(nullptr, u"a"), nullptr);
  EXPECT_EQ(StrFindLogMsgDataByTagName(&msgs, nullptr), nullptr);

  std::vector<TCHAR*> list{Dup(u"Hello"), nullptr, Dup(u"세계")};
  EXPECT_EQ(StrIsStringExist(&list, u"hello"), 1);
  EXPECT_EQ(StrIsStringExist(&list, u"세계"), 1);
  EXPECT_EQ(StrIsStringExist(&list, u"Hell"), 0);
  EXPECT_EQ(StrIsStringExist(&list, u""), 0);
  EXPECT_EQ(StrIsStringExist(&list, nullptr), 0);
  EXPECT_EQ(StrIsStringExist(nullptr, u"hello"), 0);
  std::vector<TCHAR*> empty;
  EXPECT_EQ(StrIsStringExist(&empty, u"hello"), 0);

  std::map<DWORD, TCHAR*> patterns{{1, Dup(u"error")}, {2, Dup(u"경고")}};
  EXPECT_EQ(StrIsExistTextInList(u"an error here", &patterns), 1);
  EXPECT_EQ(StrIsExistTextInList(u"빌드 경고 1건", &patterns), 1);
  EXPECT_EQ(StrIsExistTextInList(u"an ERROR here", &patterns), 0);  // case counts
  EXPECT_EQ(StrIsExistTextInList(nullptr, &patterns), 0);
  EXPECT_EQ(StrIsExistTextInList(u"error", nullptr), 0);

  StrClearStringList(&names);
  StrFreeStringList(&list);
  StrClearStringList(&patterns);
}

TEST(SharedRecordsTest, ExistTextInList2Table) {
  struct Case {
    const TCHAR* text;
    const TCHAR* pattern;
    int flags;
    int result;
  } cases[] = {
      {u"Debug/app.obj", u"debug", 0, 1},   // begins with, case ignored
      {u"src/Debug/app.obj", u"debug", 0, 0},
      {u"src/Debug/app.obj", u"debug", 4, 0},  // contains, case counts
      {u"src/Debug/app.obj", u"Debug", 4, 1},
      {u"src/Debug/app.obj", u"*Debug", 0, 1},  // a contains pattern
      {u"src/Debug/app.obj", u"*debug", 0, 0},
      {u"app.obj", u"app*.obj", 0, 1},  // cut at the next '*'
      {u"lib.obj", u"app*.obj", 0, 0},
      {u"anything", u"*", 0, 0},  // empty remainder passed over
      {u"anything", u"**x", 0, 0},
      {u"빌드/한글.txt", u"빌드", 0, 1},
      {u"x/빌드", u"*빌드", 0, 1},
  };
  for (const auto& c : cases) {
    std::map<DWORD, TCHAR*> patterns{{1, Dup(c.pattern)}};
    EXPECT_EQ(StrIsExistTextInList2(c.text, &patterns, c.flags), c.result) << "case " << (&c - cases);
    StrClearStringList(&patterns);
  }
  // Patterns are examined as their first 999 characters.
  std::u16string longPattern(999, u'a');
  std::map<DWORD, TCHAR*> patterns{{1, Dup((longPattern + u"b").c_str())}};
  EXPECT_EQ(StrIsExistTextInList2((longPattern + u"c").c_str(), &patterns, 0), 1);
  EXPECT_EQ(StrIsExistTextInList2(longPattern.substr(1).c_str(), &patterns, 0), 0);
  EXPECT_EQ(StrIsExistTextInList2(nullptr, &patterns, 0), 0);
  EXPECT_EQ(StrIsExistTextInList2(u"a", nullptr, 0), 0);
  StrClearStringList(&patterns);
}

TEST(SharedRecordsTest, FindNumberInStrDoubleMap) {
  std::map<TCHAR*, double, cmp_str> map;
  int changed = -1;
  EXPECT_EQ(StrFindNumberInStrDoubleMap(&map, u"k", 1, 2.5, &changed), 2.5);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(StrFindNumberInStrDoubleMap(&map, u"k", 1, 2.5, &changed), 5.0);  // twice the value
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(StrFindNumberInStrDoubleMap(&map, u"k", 0, 7.0, &changed), 5.0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(StrFindNumberInStrDoubleMap(&map, u"K", 0, 7.0, &changed), 7.0);  // case counts; not inserted
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(map.size(), 1u);
  EXPECT_EQ(StrFindNumberInStrDoubleMap(nullptr, u"k", 1, 3.0, &changed), 3.0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(StrFindNumberInStrDoubleMap(&map, nullptr, 1, 3.0, nullptr), 3.0);
  StrFreeStrDoubleMapList(&map);

  std::map<TCHAR*, double, cmp_str_nocase> map2;
  EXPECT_EQ(StrFindNumberInStrDoubleMap2(&map2, u"합계", 1, 1.0, nullptr), 1.0);
  EXPECT_EQ(StrFindNumberInStrDoubleMap2(&map2, u"Key", 1, 1.0, nullptr), 1.0);
  EXPECT_EQ(StrFindNumberInStrDoubleMap2(&map2, u"KEY", 1, 1.0, &changed), 2.0);
  EXPECT_EQ(map2.size(), 2u);
  StrFreeStrDoubleMap2List(&map2);
}

TEST(SharedRecordsTest, Swaps) {
  BYTE b1 = 1, b2 = 2;
  SwapValueByte(b1, b2);
  int i1 = -1, i2 = 7;
  SwapValueInt(i1, i2);
  LONG l1 = 10, l2 = 20;
  SwapValueLong(l1, l2);
  float f1 = 1.5f, f2 = -2.5f;
  SwapValueFloat(f1, f2);
  double d1 = 0.25, d2 = 1e300;
  SwapValueDouble(d1, d2);
  EXPECT_EQ(b1, 2);
  EXPECT_EQ(b2, 1);
  EXPECT_EQ(i1, 7);
  EXPECT_EQ(i2, -1);
  EXPECT_EQ(l1, 20);
  EXPECT_EQ(f1, -2.5f);
  EXPECT_EQ(d1, 1e300);
  EXPECT_EQ(d2, 0.25);
}

}  // namespace
