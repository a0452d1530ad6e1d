// Lecture and table-of-contents services against the web-API stand-in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lecture_records.h"
#include "member_records.h"
#include "platform/base/codepage.h"
#include "business_test_env.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {


// The names of the request's fields after the login fields (which end with "lid").
std::vector<std::string> FieldsAfter(const RecordedRequest& r, const std::string& last) {
  std::vector<std::string> out;
  bool after = false;
  for (const MultipartPart& p : r.parts) {
    if (after) out.push_back(p.name);
    if (p.name == last) after = true;
  }
  return out;
}

lecture_info_s* NewLecture(DWORD idx) {
  auto* l = static_cast<lecture_info_s*>(std::calloc(1, sizeof(lecture_info_s)));
  l->idx = idx;
  return l;
}

class LecturesTest : public WebApiTest {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    FillTestLogin(login_);
    login_.branch_idx = 4;
    url_ = api_.base_url() + "/api/product/item_list.php";
    tocUrl_ = api_.base_url() + "/api/product/toc_list.php";
  }
  void TearDown() override {
    GfxLectureMapClear(&lectures_);
    GfxLectureTocListClear(&toc_);
    GfxGroupListClear(&groups_);
    GfxGroupListClear(&grades_);
    GfxGroupListClear(&types_);
    WebApiTest::TearDown();
  }
  int FetchLectures(int cateOn, const SYSTEMTIME* start = nullptr) {
    return GfxFetchLectureListData(url_.c_str(), 1, &login_, &lectures_, &groups_, &grades_, &types_, 1, 2, 3, 4, 5, 6,
                                   2026, 7, 0, 1, 1, start, nullptr, u"수학", cateOn, 1, 50);
  }
  int FetchToc(int px, TCHAR* baseUrl) {
    return GfxFetchLectureTocListData(tocUrl_.c_str(), 1, &login_, 2, px, 0, &toc_, baseUrl, 0, 100);
  }
  // The name of the last login field, for FieldsAfter.
  std::string LastLoginField() {
    api_.ClearRequests();
    api_.AddRoute("product/item_list", Reply::Ok("<data/>"));
    FetchLectures(0);
    const RecordedRequest r = LastRequest();
    for (size_t i = 0; i < r.parts.size(); ++i)
      if (r.parts[i].name == "cate_on") return i ? r.parts[i - 1].name : std::string();
    return {};
  }

  login_info_s login_{};
  std::string url_, tocUrl_;
  lecture_info_map_t lectures_;
  edm_mov_list_t toc_;
  group_info_map_t groups_, grades_, types_;
};

constexpr char kLectureReply[] =
    "<data><error num=\"0\"/>"
    "<groups><group idx=\"1\" title=\"G\"/></groups><grades><grade idx=\"2\"/><grade idx=\"3\"/></grades>"
    "<types><type idx=\"4\"/></types><items>"
    "<item idx=\"10\" co=\"9\" type-idx=\"3\" cate-idx=\"7\" teacher-idx=\"4000000000\" year=\"2026\" "
    "toc-cnt=\"300\" valid=\"1\" is-exam=\"1\" lec-days=\"-3\" price=\"12000.5\" price-dc=\"500\" "
    "start-date=\"2026-03-02\" end-date=\"no date\" reg-date=\"2026-02-01 09:30:15\" title=\"미적분 Ⅰ\" "
    "answers=\"\" teacher=\"Park\" ref-url=\"https://x/y\" img1=\"a.png\"/>"
    "<item idx=\"11\"/>"
    "<item idx=\"10\" title=\"second\"/>"
    "</items></data>";

// Fields in order, records read attribute by attribute, the first of a
// repeated index kept and every item counted, the group lists refilled.
TEST_F(LecturesTest, FetchLectureListReadsItems) {
  const std::string lastLogin = LastLoginField();
  ASSERT_FALSE(lastLogin.empty());
  api_.ClearRequests();
  api_.AddRoute("product/item_list", Reply::Ok(kLectureReply));
  lectures_[99] = NewLecture(99);
  SYSTEMTIME start{};
  start.wYear = 2026;
  start.wMonth = 1;
  start.wDay = 5;
  EXPECT_EQ(FetchLectures(1, &start), 3);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(FieldsAfter(r, lastLogin),
            (std::vector<std::string>{"cate_on", "page", "cnt", "st", "px", "cx", "ct", "type", "my", "lec", "year",
                                      "exam", "valid", "sale", "q", "start"}));
  EXPECT_EQ(Field(r, "q"), "수학");
  EXPECT_EQ(Field(r, "start"), "2026-01-05");
  EXPECT_EQ(Field(r, "rsp"), "(none)");
  ASSERT_EQ(lectures_.size(), 2u);
  const lecture_info_s* l = lectures_.at(10);
  EXPECT_EQ(+l->co_idx, 9u);
  EXPECT_EQ(+l->cate_idx, 7u);
  EXPECT_EQ(+l->teacher_idx, 4000000000u);
  EXPECT_EQ(+l->year, 2026);
  EXPECT_EQ(+l->toc_cnt, 300 & 0xFF);
  EXPECT_EQ(+l->is_exam, 1);
  EXPECT_EQ(+l->lec_days, -3);
  EXPECT_DOUBLE_EQ(+l->price, 12000.5);
  EXPECT_EQ(+l->start_date.wYear, 2026);
  EXPECT_EQ(+l->start_date.wDay, 2);
  EXPECT_EQ(+l->end_date.wYear, 0);  // unreadable: zero
  EXPECT_EQ(+l->reg_date.wHour, 9);
  EXPECT_EQ(+l->reg_date.wSecond, 15);
  EXPECT_EQ(Narrow(l->title), "미적분 Ⅰ");
  EXPECT_EQ(Narrow(l->answers), "(null)");  // empty: no copy
  EXPECT_EQ(Narrow(l->ref_url), "https://x/y");
  EXPECT_EQ(Narrow(l->img1), "a.png");
  const lecture_info_s* bare = lectures_.at(11);
  EXPECT_EQ(+bare->year, 0);
  EXPECT_EQ(+bare->valid, 0);
  EXPECT_EQ(Narrow(bare->title), "(null)");
  EXPECT_EQ(groups_.size(), 1u);
  EXPECT_EQ(grades_.size(), 2u);
  EXPECT_EQ(types_.size(), 1u);
}

// An error number empties the map and still replaces the group lists;
// failed posts and replies without "data" keep everything.
TEST_F(LecturesTest, FetchLectureListOutcomes) {
  struct Case {
    const char* name;
    Reply reply;
    size_t lecturesAfter;
    size_t gradesAfter;
  } cases[] = {
      {"error number",
       Reply::Ok("<data><error num=\"3\"/><grades><grade idx=\"8\"/></grades>"
                 "<items><item idx=\"1\"/></items></data>"),
       0, 1},
      {"err of data", Reply::Ok("<data err=\"2\"><items><item idx=\"1\"/></items></data>"), 0, 0},
      {"status 404", Reply::Status(404, kLectureReply), 1, 5},
      {"no XML", Reply::Ok("<data><items"), 1, 5},
      {"no data root", Reply::Ok("<result><items><item idx=\"1\"/></items></result>"), 1, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GfxLectureMapClear(&lectures_);
    lectures_[99] = NewLecture(99);
    GfxGroupListClear(&grades_);
    for (uint32_t i = 1; i <= 5; ++i) grades_[i] = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
    api_.AddRoute("product/item_list", c.reply);
    EXPECT_EQ(FetchLectures(1), 0);
    EXPECT_EQ(+lectures_.size(), c.lecturesAfter);
    EXPECT_EQ(grades_.size(), c.gradesAfter);
  }
}

// The TOC items of a lecture with their base URL; index 0 sends nothing.
TEST_F(LecturesTest, FetchTocList) {
  TCHAR base[kLectureBaseUrlChars];
  std::u16string longUrl(130, u'u');
  auto* kept = static_cast<edm_mov_info_s*>(std::calloc(1, sizeof(edm_mov_info_s)));
  kept->title = HeapText(u"kept");
  toc_.push_back(kept);
  EXPECT_EQ(FetchToc(0, base), 0);
  EXPECT_EQ(api_.request_count(), 0u);
  ASSERT_EQ(toc_.size(), 1u);

  api_.AddRoute("product/toc_list",
                Reply::Ok("<data><items mov-base-url=\"" + platform::WideToUtf8(longUrl) +
                          "\"><item idx=\"5\" p-idx=\"10\" file-size=\"6000000000\" seqx=\"18446744073709551615\" "
                          "seq2=\"-4\" mov-wxh=\"1280x720\" file-time=\"2026-04-01 12:00:05\" free=\"1\" "
                          "title=\"1강\" file-ext=\"mp4\"><features>요점</features><contents>본문</contents></item>"
                          "<item idx=\"6\"/></items></data>"));
  EXPECT_EQ(FetchToc(10, base), 2);
  const RecordedRequest r = LastRequest();
  EXPECT_EQ(Field(r, "px"), "10");
  EXPECT_EQ(Field(r, "cnt"), "100");
  EXPECT_EQ(Field(r, "lec"), "2");
  EXPECT_EQ(std::u16string(base), longUrl.substr(0, 99));
  ASSERT_EQ(toc_.size(), 2u);
  const edm_mov_info_s* m = toc_[0];
  EXPECT_EQ(+m->idx, 5u);
  EXPECT_EQ(+m->p_idx, 10u);
  EXPECT_EQ(+m->file_size, 6000000000ull);
  EXPECT_EQ(+m->seqx, 18446744073709551615ull);
  EXPECT_EQ(+m->seq2, -4);
  EXPECT_EQ(Narrow(m->seq2_text), "-4");
  EXPECT_EQ(+m->width, 1280);
  EXPECT_EQ(+m->height, 720);
  EXPECT_EQ(+m->file_time.wSecond, 5);
  EXPECT_EQ(+m->free_, 1);
  EXPECT_EQ(Narrow(m->features), "요점");
  EXPECT_EQ(Narrow(m->contents), "본문");
  EXPECT_EQ(Narrow(m->file_ext), "mp4");
  EXPECT_EQ(+m->cx, 0u);
  EXPECT_EQ(Narrow(toc_[1]->title), "(null)");

  // An error number empties the list and reads nothing.
  api_.AddRoute("product/toc_list", Reply::Ok("<data><error num=\"1\"/><items><item idx=\"7\"/></items></data>"));
  EXPECT_EQ(FetchToc(10, nullptr), 0);
  EXPECT_TRUE(toc_.empty());
}

// Marked lectures only, texts and dates only when set, the counts of the reply.
TEST_F(LecturesTest, SaveLectureList) {
  lecture_info_s* marked = NewLecture(20);
  marked->save_mark = 1;
  marked->cate_idx = 7;
  marked->year = 2026;
  marked->seq = 9000000000ull;
  marked->price = 1.5;
  marked->is_public = 1;
  marked->title = HeapText(u"새 강좌");
  marked->contents = HeapText(u"");
  marked->base_date.wYear = 1900;  // outside 1901..2899: not sent
  marked->base_date.wMonth = 1;
  marked->base_date.wDay = 1;
  lecture_info_s* second = NewLecture(30);
  second->save_mark = 1;
  second->base_date.wYear = 2026;
  second->base_date.wMonth = 7;
  second->base_date.wDay = 9;
  lectures_[20] = marked;
  lectures_[25] = NewLecture(25);  // not marked
  lectures_[30] = second;
  api_.AddRoute("product/save", Reply::Ok("<data add-cnt=\"1\" up-cnt=\"1\"><error num=\"0\"/></data>"));
  const std::string url = api_.base_url() + "/api/product/save.php";
  int added = -5, updated = -5, status = -5;
  EXPECT_EQ(GfxSaveLectureList(url.c_str(), 1, &login_, 2, &lectures_, 0, 0, &added, &updated, &status), 2);
  EXPECT_EQ(added, 1);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(status, 0);
  RecordedRequest r = LastRequest();
  EXPECT_EQ(r.Header("User-Agent").value_or(""),
            "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko");
  for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{{"rsp", "xml"},
                                                                                    {"nth", "-1"},
                                                                                    {"op", "2"},
                                                                                    {"in_cnt", "2"},
                                                                                    {"up_cnt", "0"},
                                                                                    {"in_idx_1", "20"},
                                                                                    {"in_ct_1", "7"},
                                                                                    {"in_year_1", "2026"},
                                                                                    {"in_seq_1", "9000000000"},
                                                                                    {"in_price_1", "1.500000"},
                                                                                    {"in_public_1", "1"},
                                                                                    {"in_tit_1", "새 강좌"},
                                                                                    {"in_cts_1", "(none)"},
                                                                                    {"in_ans_1", "(none)"},
                                                                                    {"in_img1_1", "(none)"},
                                                                                    {"in_base_date_1", "(none)"},
                                                                                    {"in_idx_2", "30"},
                                                                                    {"in_base_date_2", "2026-07-09"},
                                                                                    {"in_idx_3", "(none)"}})
    EXPECT_EQ(Field(r, name), value) << name;

  // Nothing marked still posts; an empty body and a reply without error number.
  for (auto& [idx, l] : lectures_) l->save_mark = 0;
  struct Case {
    Reply reply;
    int status;
  } cases[] = {{Reply::Ok(""), -2}, {Reply::Ok("<data add-cnt=\"0\"/>"), -1}, {Reply::Status(500, "x"), -1}};
  for (const Case& c : cases) {
    api_.ClearRequests();
    api_.AddRoute("product/save", c.reply);
    EXPECT_EQ(GfxSaveLectureList(url.c_str(), 1, &login_, 2, &lectures_, 0, 0, &added, &updated, &status), 0);
    EXPECT_EQ(status, c.status);
    r = LastRequest();
    EXPECT_EQ(Field(r, "in_cnt"), "0");
    EXPECT_EQ(Field(r, "up_cnt"), "0");
  }
  api_.ClearRequests();
  EXPECT_EQ(GfxSaveLectureList(nullptr, 1, &login_, 2, &lectures_, 0, 0, &added, &updated, &status), 0);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(api_.request_count(), 0u);
}

// Clearing null and empty containers does nothing; full ones are released.
TEST(LectureRecords, ClearReleasesRecords) {
  GfxLectureInfoClear(nullptr);
  GfxLectureMapClear(nullptr);
  GfxLectureTocListClear(nullptr);
  GfxLectureFileListClear(nullptr);
  lecture_info_s one{};
  one.title = HeapText(u"t");
  one.ref_url = HeapText(u"u");
  GfxLectureInfoClear(&one);
  EXPECT_EQ(+one.title, nullptr);
  EXPECT_EQ(+one.ref_url, nullptr);
  edm_mov_list_t files;
  auto* m = static_cast<edm_mov_info_s*>(std::calloc(1, sizeof(edm_mov_info_s)));
  m->folder = HeapText(u"d");
  m->file_ext = HeapText(u"e");
  files.push_back(m);
  GfxLectureFileListClear(&files);
  EXPECT_TRUE(files.empty());
  GfxLectureFileListClear(&files);
}

}  // namespace

namespace {

// A marked lecture with every text and a valid base date sends every row
// field, in the server's order, then the counts.
TEST_F(LecturesTest, SaveLectureFieldOrder) {
  lecture_info_s* l = NewLecture(20);
  l->save_mark = 1;
  l->base_date.wYear = 2026;
  l->base_date.wMonth = 2;
  l->base_date.wDay = 3;
  l->title = HeapText(u"t");
  l->contents = HeapText(u"c");
  l->answers = HeapText(u"a");
  l->type = HeapText(u"ty");
  l->teacher_ids = HeapText(u"1.2");
  l->img1 = HeapText(u"1");
  l->img2 = HeapText(u"2");
  l->img3 = HeapText(u"3");
  l->detail_img1 = HeapText(u"4");
  l->detail_img2 = HeapText(u"5");
  l->detail_img3 = HeapText(u"6");
  l->ref_url = HeapText(u"r");
  lectures_[20] = l;
  api_.AddRoute("product/save", Reply::Ok("<data/>"));
  const std::string url = api_.base_url() + "/api/product/save.php";
  GfxSaveLectureList(url.c_str(), 1, &login_, 1, &lectures_, 0, 0, nullptr, nullptr, nullptr);
  std::vector<std::string> expected;
  for (const char* n : {"idx",
                        "ct",
                        "grade",
                        "type",
                        "year",
                        "grp",
                        "lec_group",
                        "base_date",
                        "tit",
                        "cts",
                        "ans",
                        "type_name",
                        "teacher_ids",
                        "seq",
                        "toc_cnt",
                        "img_cnt",
                        "detail_img_cnt",
                        "img1",
                        "img2",
                        "img3",
                        "detail_img1",
                        "detail_img2",
                        "detail_img3",
                        "ref_url",
                        "option_cnt",
                        "importance",
                        "book_cost",
                        "exam_fee",
                        "teacher",
                        "currency",
                        "rental",
                        "term",
                        "price",
                        "price2",
                        "price3",
                        "price_dc",
                        "shipping_cost",
                        "public",
                        "sale",
                        "free",
                        "exam",
                        "valid"})
    expected.push_back(std::string("in_") + n + "_1");
  expected.push_back("in_cnt");
  expected.push_back("up_cnt");
  EXPECT_EQ(FieldsAfter(LastRequest(), "op"), expected);
}

}  // namespace
