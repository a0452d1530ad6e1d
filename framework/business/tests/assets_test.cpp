// Assets and reservations against the web-API stand-in: what each call
// sends, how the replies fill the caller's maps, and the slot numbers of
// reservation times.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "asset_records.h"
#include "platform/base/codepage.h"
#include "business_test_env.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {


struct CallbackLog {
  std::vector<std::string> calls;
  static int Record(void* ctx, int value, int kind, int co, int br, int type, int asset, int reserved,
                    const TCHAR* code, const TCHAR* name, const void* contents, DWORD zero, int status, int capacity) {
    auto* self = static_cast<CallbackLog*>(ctx);
    self->calls.push_back(std::to_string(value) + "/" + std::to_string(kind) + "/" + std::to_string(co) + "/" +
                          std::to_string(br) + "/" + std::to_string(type) + "/" + std::to_string(asset) + "/" +
                          std::to_string(reserved) + "/" + Narrow(code) + "/" + Narrow(name) + "/" +
                          Narrow(static_cast<const TCHAR*>(contents)) + "/" + std::to_string(zero) + "/" +
                          std::to_string(status) + "/" + std::to_string(capacity));
    return 1;
  }
};

class AssetsTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    FillTestLogin(login_);
    login_.branch_idx = 4;
    url_ = api_.base_url() + "/api/asset/list.php";
  }
  void TearDown() override {
    GfxAssetListClear(&assets_);
    GfxAssetReserveListClear(&reserves_, 0);
    WebApiTest::TearDown();
  }
  void Answer(const std::string& xml) {
    api_.ClearRequests();
    api_.AddRoute("asset/list", Reply::Ok(xml));
  }
  int LoadAssets(CallbackLog* log, int* status, int* deleted = nullptr) {
    SYSTEMTIME start{};
    start.wYear = 2026;
    start.wMonth = 3;
    start.wDay = 2;
    SYSTEMTIME bad{};  // year 0: not sent
    return GfxLoadAssetList(url_.c_str(), 42, &login_, 7, 3, 2, nullptr, nullptr, u"회의실", 1, &start, &bad, &assets_,
                            &reserves_, nullptr, log, log ? &CallbackLog::Record : nullptr, nullptr, nullptr, deleted,
                            nullptr, status);
  }

  login_info_s login_{};
  std::string url_;
  asset_info_map_t assets_;
  asset_reserve_map_t reserves_;
};

constexpr char kAssetReply[] =
    "<data><error num=\"0\" del-cnt=\"2\"/><items>"
    "<item idx=\"5\" co=\"9\" br=\"4\" capacity=\"12\" status=\"1\" type=\"3\" valid=\"1\" id=\"R-5\" "
    "name=\"큰 회의실\">빔 프로젝터</item>"
    "<item idx=\"2\" co=\"9\" br=\"4\" capacity=\"4\" status=\"0\" type=\"3\" valid=\"0\" id=\"R-2\" name=\"Small\"/>"
    "<item idx=\"5\" co=\"9\" br=\"4\" capacity=\"99\" type=\"4\" id=\"dup\" name=\"Second\"/>"
    "</items></data>";

// Fields in order, every item counted and handed to the callback, the first
// of a repeated index kept, an empty reservation record per asset.
TEST_F(AssetsTest, LoadAssetListFillsMapsAndCallsBack) {
  Answer(kAssetReply);
  reserves_[77] = new asset_reserve_s{77, new std::vector<reserve_time_s*>{new reserve_time_s{}}};
  CallbackLog log;
  int status = 5, deleted = 0;
  EXPECT_EQ(LoadAssets(&log, &status, &deleted), 3);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(deleted, 2);
  const RecordedRequest r = LastRequest();
  std::vector<std::string> tail;
  bool after = false;
  for (const MultipartPart& p : r.parts) {
    if (p.name == "rsp") after = true;
    if (after) tail.push_back(p.name + "=" + p.content);
  }
  EXPECT_EQ(tail, (std::vector<std::string>{"rsp=xml", "it=7", "nth=-1", "tp=3", "grp=2", "op=1", "start=2026-03-02",
                                            "name=회의실"}));
  ASSERT_EQ(assets_.size(), 2u);
  const asset_info_s* a = GfxGetAssetData(&assets_, 5);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Narrow(a->code), "R-5");
  EXPECT_EQ(Narrow(a->name), "큰 회의실");
  EXPECT_EQ(Narrow(a->contents), "빔 프로젝터");
  EXPECT_EQ(a->capacity, 12);
  EXPECT_EQ(a->co_idx, 9u);
  EXPECT_EQ(a->branch_idx, 4u);
  EXPECT_EQ(a->valid, 1);
  EXPECT_EQ(Narrow(GfxGetAssetData(&assets_, 2)->contents), "(null)");
  EXPECT_EQ(GfxGetAssetData(&assets_, 3), nullptr);
  ASSERT_EQ(reserves_.size(), 2u);  // the earlier record 77 is gone
  ASSERT_NE(GfxGetAssetReserveData(&reserves_, 2), nullptr);
  EXPECT_TRUE(GfxGetAssetReserveData(&reserves_, 2)->list->empty());
  EXPECT_EQ(log.calls, (std::vector<std::string>{"42/3/9/4/3/5/0/R-5/큰 회의실/빔 프로젝터/0/1/12",
                                                 "42/3/9/4/3/2/0/R-2/Small/(null)/0/0/4",
                                                 "42/3/9/4/4/5/0/dup/Second/(null)/0/0/99"}));
}

// Failed calls leave the maps alone; a reply without "error" empties them
// and reads nothing; error number -1 is reported.
TEST_F(AssetsTest, LoadAssetListOutcomes) {
  struct Case {
    const char* name;
    Reply reply;
    int result;
    int status;
    size_t assetsAfter;
  } cases[] = {
      {"status 500", Reply::Status(500, kAssetReply), 0, -1, 1},
      {"empty body", Reply::Ok(""), 0, -1, 1},
      {"no XML", Reply::Ok("<data><items>"), 0, -1, 1},
      {"no error element", Reply::Ok("<data><items><item idx=\"3\"/></items></data>"), 0, 0, 0},
      {"error -1", Reply::Ok("<data><error num=\"-1\"/><items><item idx=\"3\"/></items></data>"), 1, -1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GfxAssetListClear(&assets_);
    assets_[1] = new asset_info_s{};
    api_.AddRoute("asset/list", c.reply);
    int status = 7;
    EXPECT_EQ(LoadAssets(nullptr, &status), c.result);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(assets_.size(), c.assetsAfter);
  }
  // Without user or URL nothing is sent.
  api_.ClearRequests();
  int status = 7;
  EXPECT_EQ(GfxLoadAssetList("", 0, &login_, 0, 0, 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &assets_,
                             &reserves_, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &status),
            0);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(GfxLoadAssetReserveList(url_.c_str(), 0, nullptr, 0, 0, 0, nullptr, 0, 0, &assets_, &reserves_, 1, nullptr,
                                    nullptr, &status),
            0);
  EXPECT_EQ(api_.request_count(), 0u);
}

constexpr char kReserveReply[] =
    "<data project-idx=\"3\"><error num=\"4\" del-cnt=\"1\" msg=\"x\"/>"
    "<groups><group idx=\"5\" name=\"Room\"/><group idx=\"6\" name=\"Car\"/></groups><items>"
    "<item asset=\"5\" co=\"9\" idx=\"100\" writer-idx=\"501\" owner-idx=\"502\" cc-cnt=\"1\" member-cnt=\"2\" "
    "seat=\"3\" start-time=\"9.5\" end-time=\"11.25\" owner=\"Lee\" title=\"주간 회의\" member-ids=\"a.b\" "
    "member-names=\"A.B\" cc-ids=\"c\" cc-names=\"C\">agenda</item>"
    "<item asset=\"8\" idx=\"101\" start-time=\"13\" end-time=\"14\"/>"
    "<note asset=\"5\" idx=\"102\"/>"
    "</items></data>";

// The reservations of a reply (read whatever the error number), with the
// assets reloaded from "groups"; an asset without a record gets one.
TEST_F(AssetsTest, LoadReserveListReadsEveryReservation) {
  api_.AddRoute("asset/list", Reply::Ok(kReserveReply));
  SYSTEMTIME base{};
  base.wYear = 2026;
  base.wMonth = 12;
  base.wDay = 1;
  int status = 9;
  EXPECT_EQ(GfxLoadAssetReserveList(url_.c_str(), 0, &login_, 5, 3, 2, &base, 1, 4, &assets_, &reserves_, 1, nullptr,
                                    nullptr, &status),
            3);
  EXPECT_EQ(status, 0);
  const RecordedRequest r = LastRequest();
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"it", "5"},
                                                                                    {"nth", "-1"},
                                                                                    {"tp", "3"},
                                                                                    {"grp", "2"},
                                                                                    {"grp_in", "1"},
                                                                                    {"monthly", "1"},
                                                                                    {"op", "4"},
                                                                                    {"base", "2026-12-01"},
                                                                                    {"rsp", "xml"}})
    EXPECT_EQ(Field(r, name), value) << name;
  EXPECT_EQ(assets_.size(), 2u);
  ASSERT_EQ(reserves_.size(), 2u);  // 5 and 8: the empty record of 6 went with the parse
  const asset_reserve_s* room = GfxGetAssetReserveData(&reserves_, 5);
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->list->size(), 2u);
  const reserve_time_s* t = GfxFindReserveTimeByIndex(room->list, 100);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->co_idx, 9u);
  EXPECT_EQ(t->writer_idx, 501u);
  EXPECT_EQ(t->owner_idx, 502);
  EXPECT_EQ(t->cc_cnt, 1);
  EXPECT_EQ(t->member_cnt, 2);
  EXPECT_EQ(t->seat, 3);
  EXPECT_DOUBLE_EQ(t->start_time, 9.5);
  EXPECT_DOUBLE_EQ(t->end_time, 11.25);
  EXPECT_EQ(Narrow(t->title), "주간 회의");
  EXPECT_EQ(Narrow(t->text), "agenda");
  EXPECT_EQ(Narrow(t->member_names), "A.B");
  EXPECT_EQ(Narrow(t->cc_names), "C");
  EXPECT_NE(GfxFindReserveTimeByIndex(room->list, 102), nullptr);  // any following sibling element
  EXPECT_EQ(GfxFindReserveTimeByIndex(room->list, 101), nullptr);
  EXPECT_EQ(GfxFindReserveTimeByIndex(nullptr, 100), nullptr);
  EXPECT_EQ(GfxGetAssetReserveData(&reserves_, 8)->list->at(0)->idx, 101);
  // Null parent or name: nothing read, the map kept.
  EXPECT_EQ(GfxAssetReserveNodesParse(nullptr, u"item", &reserves_, 0), 0);
  EXPECT_EQ(reserves_.size(), 2u);
}

// Save-all rows from the modified assets, then one from the arguments; the
// new asset of a plain save joins the map.
TEST_F(AssetsTest, SaveAssetListRowsAndNewAsset) {
  assets_[3] = new asset_info_s{3, 8, 2, 0, 1, 1, 9, 4, HeapText(u"C-3"), HeapText(u"Laptop"), nullptr, 1};
  assets_[4] = new asset_info_s{4, 8, 2, 0, 1, 0, 9, 4, HeapText(u"C-4"), HeapText(u"Old"), nullptr, 1};
  Answer("<data idx=\"0\" add-cnt=\"1\" up-cnt=\"1\"><error num=\"0\" cnt=\"0\"/></data>");
  int newIdx = 5, updated = 0, status = 5;
  EXPECT_EQ(GfxSaveAssetList(url_.c_str(), 0, &login_, 0, 2, 8, 1, u"C-9", u"Desk", u"by the window", 2, 1, 77, nullptr,
                             1, &assets_, nullptr, nullptr, &newIdx, &updated, &status),
            2);
  EXPECT_EQ(newIdx, 0);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(status, 0);
  RecordedRequest r = LastRequest();
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"manager", "77"},
                                                                                    {"tit", "Desk"},
                                                                                    {"cts", "by the window"},
                                                                                    {"in_cnt", "2"},
                                                                                    {"in_asset_1", "3"},
                                                                                    {"in_id_1", "C-3"},
                                                                                    {"in_tit_1", "Laptop"},
                                                                                    {"in_grp_1", "8"},
                                                                                    {"in_asset_2", "0"},
                                                                                    {"in_code_2", "C-9"},
                                                                                    {"in_tit_2", "Desk"},
                                                                                    {"in_capacity_2", "2"},
                                                                                    {"in_cts_1", "(none)"}})
    EXPECT_EQ(Field(r, name), value) << name;

  // Save-all with nothing modified and no title still posts, with no row.
  assets_[3]->modified = 0;
  Answer("<data up-cnt=\"0\"><error num=\"0\" cnt=\"0\"/></data>");
  EXPECT_EQ(GfxSaveAssetList(url_.c_str(), 0, &login_, 0, 2, 8, 1, nullptr, nullptr, nullptr, 0, 1, 0, nullptr, 1,
                             &assets_, nullptr, nullptr, nullptr, nullptr, nullptr),
            0);
  EXPECT_EQ(Field(LastRequest(), "in_cnt"), "0");

  // A plain save of a new asset.
  Answer("<data idx=\"12\" id=\"N-12\" add-cnt=\"1\"><error num=\"0\" cnt=\"0\"/></data>");
  EXPECT_EQ(GfxSaveAssetList(url_.c_str(), 0, &login_, 0, 6, 8, 1, nullptr, u"Van", nullptr, 0, 1, 0, nullptr, 0,
                             &assets_, nullptr, nullptr, &newIdx, &updated, &status),
            1);
  EXPECT_EQ(newIdx, 12);
  const asset_info_s* van = GfxGetAssetData(&assets_, 12);
  ASSERT_NE(van, nullptr);
  EXPECT_EQ(Narrow(van->name), "Van");
  EXPECT_EQ(Narrow(van->code), "N-12");
  EXPECT_EQ(van->type, 6);
  EXPECT_EQ(van->co_idx, 9u);
  EXPECT_EQ(van->branch_idx, 4u);
}

// The saved rows of reservations, the "RESERVE" title, the counted ids, and
// the refill of the map from the results.
TEST_F(AssetsTest, SaveReserveListRows) {
  SYSTEMTIME day{};
  day.wYear = 2026;
  day.wMonth = 5;
  day.wDay = 7;
  auto* untitled = new reserve_time_s{};
  untitled->idx = 40;
  untitled->asset = 0;  // takes the record's asset index
  untitled->start = untitled->end = day;
  untitled->start_time = 9.5;
  untitled->end_time = 10;
  untitled->modified = 1;
  auto* kept = new reserve_time_s{};
  kept->idx = 41;
  reserves_[5] = new asset_reserve_s{5, new std::vector<reserve_time_s*>{kept, untitled}};
  Answer(
      "<data idx=\"40\" up-cnt=\"1\" add-cnt=\"0\"><error num=\"0\" cnt=\"0\"/>"
      "<results><result asset=\"5\" idx=\"40\" title=\"RESERVE\"/></results></data>");
  int idx = 0, updated = 0, status = 3;
  EXPECT_EQ(GfxSaveAssetReserveList(url_.c_str(), 0, &login_, 5, 0, 0, 2, 1, 0, nullptr, nullptr, nullptr, &day, 0,
                                    &day, 0, 1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, &reserves_, nullptr,
                                    nullptr, &idx, &updated, &status),
            1);
  EXPECT_EQ(idx, 40);
  EXPECT_EQ(status, 0);
  RecordedRequest r = LastRequest();
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"in_cnt", "1"},
                                                                                    {"in_resv_1", "40"},
                                                                                    {"in_asset_1", "5"},
                                                                                    {"in_tit_1", "RESERVE"},
                                                                                    {"in_start_1", "9.500000"},
                                                                                    {"in_end_1", "10.000000"},
                                                                                    {"in_start_date_1", "2026-05-07"},
                                                                                    {"in_resv_date_1", "2026-05-07"},
                                                                                    {"base", "2026-05-07"},
                                                                                    {"monthly", "0"}})
    EXPECT_EQ(Field(r, name), value) << name;
  ASSERT_EQ(reserves_.size(), 1u);
  ASSERT_EQ(reserves_[5]->list->size(), 1u);  // refilled from the results
  EXPECT_EQ(Narrow(reserves_[5]->list->at(0)->title), "RESERVE");

  // One row from the arguments, with the entries of the id lists counted.
  Answer("<data up-cnt=\"0\" add-cnt=\"1\"><error num=\"0\" cnt=\"1\"/></data>");
  EXPECT_EQ(GfxSaveAssetReserveList(url_.c_str(), 0, &login_, 5, 0, 2, 2, 1, 502, u"Lee", u"Review", u"notes", &day,
                                    14.5, &day, 15, 0, 0, u"a..b.", u"A.B", u".c", u"C", nullptr, &reserves_, nullptr,
                                    nullptr, &idx, &updated, &status),
            1);
  r = LastRequest();
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"in_cnt", "1"},
                                                                                    {"in_owner_idx_1", "502"},
                                                                                    {"in_owner_1", "Lee"},
                                                                                    {"in_tit_1", "Review"},
                                                                                    {"in_seat_1", "2"},
                                                                                    {"in_mem_cnt_1", "2"},
                                                                                    {"in_cc_cnt_1", "1"},
                                                                                    {"in_end_date_1", "2026-05-07"},
                                                                                    {"in_start_1", "14.500000"}})
    EXPECT_EQ(Field(r, name), value) << name;
  EXPECT_EQ(reserves_[5]->list->size(), 1u);  // error count 1: the map is not refilled

  // Owner index 0 without save-all: no row.
  Answer("<data/>");
  GfxSaveAssetReserveList(url_.c_str(), 0, &login_, 5, 0, 2, 2, 1, 0, u"Lee", u"Review", nullptr, &day, 14.5, &day, 15,
                          0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, &reserves_, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
  r = LastRequest();
  EXPECT_EQ(Field(r, "in_cnt"), "0");
  EXPECT_EQ(Field(r, "in_resv_1"), "(none)");
}

// Slot numbers that stored reservations rely on.
TEST(AssetSlicedTime, SliceNumbers) {
  const struct {
    double hours;
    int slices;
    int slot;
  } cases[] = {{9.5, 2, 19}, {9.25, 2, 18}, {8.29, 2, 16}, {8.3, 2, 17},  {8.75, 4, 33},  {0.3, 2, 1},
               {2.3, 4, 9},  {4.3, 2, 9},   {17.3, 4, 69}, {12.0, 2, 24}, {23.99, 2, 47}, {0.0, 0, 0}};
  for (const auto& c : cases) EXPECT_EQ(GfxConvertTimeToSlicedValue(c.hours, c.slices), c.slot) << c.hours;
}

// Clearing null or empty maps does nothing; full maps are released (the
// sanitizer build reports what is left).
TEST(AssetRecords, ClearReleasesRecords) {
  GfxAssetListClear(nullptr);
  GfxAssetReserveListClear(nullptr, 0);
  asset_info_map_t assets;
  assets[1] = new asset_info_s{1, 0, 0, 0, 0, 0, 0, 0, HeapText(u"a"), HeapText(u"b"), HeapText(u"c"), 0};
  GfxAssetListClear(&assets);
  EXPECT_TRUE(assets.empty());
  asset_reserve_map_t reserves;
  auto* t = new reserve_time_s{};
  t->title = HeapText(u"x");
  reserves[1] = new asset_reserve_s{1, new std::vector<reserve_time_s*>{t}};
  reserves[2] = new asset_reserve_s{2, nullptr};
  GfxAssetReserveListClear(&reserves, 0);
  EXPECT_TRUE(reserves.empty());
  EXPECT_EQ(GfxGetAssetData(nullptr, 1), nullptr);
  EXPECT_EQ(GfxGetAssetReserveData(nullptr, 1), nullptr);
}

}  // namespace

namespace {

// The row of a single reservation goes in the server's order.
TEST_F(AssetsTest, SaveReserveArgumentRowOrder) {
  SYSTEMTIME day{};
  day.wYear = 2026;
  day.wMonth = 5;
  day.wDay = 7;
  Answer("<data/>");
  GfxSaveAssetReserveList(url_.c_str(), 0, &login_, 5, 9, 1, 2, 1, 502, u"o", u"t", u"c", &day, 9, &day, 10, 0, 1, u"m",
                          u"M", u"cc", u"CC", nullptr, &reserves_, nullptr, nullptr, nullptr, nullptr, nullptr);
  const RecordedRequest r = LastRequest();
  std::vector<std::string> names;
  bool after = false;
  for (const MultipartPart& p : r.parts) {
    if (p.name == "it") after = true;
    if (after) names.push_back(p.name);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"it",
                                             "nth",
                                             "grp",
                                             "op",
                                             "monthly",
                                             "base",
                                             "in_resv_1",
                                             "in_start_1",
                                             "in_end_1",
                                             "in_asset_1",
                                             "in_seat_1",
                                             "in_start_date_1",
                                             "in_end_date_1",
                                             "in_tit_1",
                                             "in_owner_idx_1",
                                             "in_owner_1",
                                             "in_cts_1",
                                             "in_mem_ids_1",
                                             "in_mem_names_1",
                                             "in_cc_ids_1",
                                             "in_cc_names_1",
                                             "in_cc_cnt_1",
                                             "in_mem_cnt_1",
                                             "in_cnt"}));
}

}  // namespace
