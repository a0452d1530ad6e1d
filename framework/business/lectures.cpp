// Lectures and the items of their tables of contents from the web API.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "business_call.h"
#include "business_results.h"
#include "http_form.h"
#include "lecture_records.h"
#include "platform/base/codepage.h"
#include "str_date.h"
#include "str_geometry.h"

using namespace kv_business;

namespace {

// A heap copy of the attribute, null when absent or empty.
TCHAR* Text(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  return v && *v ? AttrHeapText(e, name) : nullptr;
}

// The text of the child element, null when absent or empty.
TCHAR* ChildText(const TiXmlElement* e, const char* name) {
  const TiXmlElement* child = e ? e->FirstChildElement(name) : nullptr;
  const char* v = child ? child->GetText() : nullptr;
  return v && *v ? ElementHeapText(child) : nullptr;
}

UINT64 AttrU64(const TiXmlElement* e, const char* name) {
  const char* v = e ? e->Attribute(name) : nullptr;
  unsigned long long n = 0;
  if (!v || std::sscanf(v, "%llu", &n) != 1) return 0;
  return n;
}

// A date without time; an unreadable one stays zero.
SYSTEMTIME AttrDay(const TiXmlElement* e, const char* name) {
  SYSTEMTIME st{};
  const char* v = e ? e->Attribute(name) : nullptr;
  if (!v) return st;
  const std::u16string w = platform::Utf8ToWide(v);
  if (!Str2Date(w.c_str(), &st, 0, 0, nullptr, nullptr)) st = SYSTEMTIME{};
  return st;
}

template <typename T>
void Put(T* place, T value) {
  if (place) *place = value;
}

lecture_info_s* ReadLecture(const TiXmlElement* e) {
  auto* l = static_cast<lecture_info_s*>(std::calloc(1, sizeof(lecture_info_s)));
  if (!l) return nullptr;
  l->idx = AttrULong(e, "idx");
  l->co_idx = AttrULong(e, "co");
  l->type_idx = AttrULong(e, "type-idx");
  l->grade_idx = AttrULong(e, "grade-idx");
  l->cate_idx = AttrULong(e, "cate-idx");
  l->group_idx = AttrULong(e, "group-idx");
  l->teacher_idx = AttrULong(e, "teacher-idx");
  l->user_idx = AttrULong(e, "user-idx");
  l->writer_idx = AttrULong(e, "writer-idx");
  l->pkg_idx = AttrULong(e, "pkg-idx");
  l->p_code = AttrULong(e, "p-code");
  l->plan_cnt = AttrULong(e, "plan-cnt");
  l->mfg_cnt = AttrULong(e, "mfg-cnt");
  l->input_cnt = AttrULong(e, "input-cnt");
  l->good_cnt = AttrULong(e, "good-cnt");
  l->bad_cnt = AttrULong(e, "bad-cnt");
  l->fail_cnt = AttrULong(e, "fail-cnt");
  l->daytime_work = AttrDouble(e, "daytime-work");
  l->night_work = AttrDouble(e, "night-work");
  l->score = AttrDouble(e, "score");
  l->bad_rate = AttrDouble(e, "bad-rate");
  l->importance = AttrByte(e, "importance");
  l->toc_cnt = AttrByte(e, "toc-cnt");
  l->valid = AttrByte(e, "valid");
  l->lec_group = AttrByte(e, "lec-group");
  l->lec_rate = AttrByte(e, "lec-rate");
  l->is_public = AttrByte(e, "is-public");
  l->on_sale = AttrByte(e, "on-sale");
  l->is_exam = AttrByte(e, "is-exam");
  l->free_ = AttrByte(e, "free");
  l->finished = AttrByte(e, "finished");
  l->confirmed = AttrByte(e, "confirmed");
  l->is_holiday = AttrByte(e, "is-holiday");
  l->option_cnt = AttrByte(e, "option-cnt");
  l->group_cnt = AttrByte(e, "group-cnt");
  l->p_group_cnt = AttrByte(e, "p-group-cnt");
  l->img_on = AttrByte(e, "img-on");
  l->img_cnt = AttrByte(e, "img-cnt");
  l->img_type = AttrByte(e, "img-type");
  l->detail_img_on = AttrByte(e, "detail-img-on");
  l->detail_img_cnt = AttrByte(e, "detail-img-cnt");
  l->detail_img_type = AttrByte(e, "detail-img-type");
  l->term = AttrByte(e, "term");
  l->currency_type = AttrByte(e, "currency-type");
  l->rental = AttrByte(e, "rental");
  l->year = static_cast<WORD>(AttrULong(e, "year"));
  l->lec_days = AttrInt(e, "lec-days");
  l->shipping_cost = AttrDouble(e, "shipping-cost");
  l->price = AttrDouble(e, "price");
  l->price2 = AttrDouble(e, "price2");
  l->price3 = AttrDouble(e, "price3");
  l->price_dc = AttrDouble(e, "price-dc");
  l->paid_money = AttrDouble(e, "paid-money");
  l->book_cost = AttrDouble(e, "book-cost");
  l->exam_fee = AttrDouble(e, "exam-fee");
  l->start_date = AttrDay(e, "start-date");
  l->end_date = AttrDay(e, "end-date");
  l->base_date = AttrDay(e, "base-date");
  l->reg_date = AttrDate(e, "reg-date");
  l->title = Text(e, "title");
  l->answers = Text(e, "answers");
  l->type = Text(e, "type");
  l->grade = Text(e, "grade");
  l->category = Text(e, "category");
  l->teacher = Text(e, "teacher");
  l->user_name = Text(e, "user-name");
  l->teacher_ids = Text(e, "teacher-ids");
  l->writer = Text(e, "writer");
  l->group_titles = Text(e, "group-titles");
  l->p_group_titles = Text(e, "p-group-titles");
  l->img1 = Text(e, "img1");
  l->img2 = Text(e, "img2");
  l->img3 = Text(e, "img3");
  l->detail_img1 = Text(e, "detail_img1");
  l->detail_img2 = Text(e, "detail_img2");
  l->detail_img3 = Text(e, "detail_img3");
  l->ref_url = Text(e, "ref-url");
  return l;
}

edm_mov_info_s* ReadTocItem(const TiXmlElement* e) {
  auto* m = static_cast<edm_mov_info_s*>(std::calloc(1, sizeof(edm_mov_info_s)));
  if (!m) return nullptr;
  m->idx = AttrULong(e, "idx");
  m->co_idx = AttrULong(e, "co");
  m->parent_idx = AttrULong(e, "parent-idx");
  m->writer_idx = AttrULong(e, "writer-idx");
  m->p_idx = AttrULong(e, "p-idx");
  m->cate_idx = AttrULong(e, "cate-idx");
  m->teacher_idx = AttrULong(e, "teacher-idx");
  m->reviewer_idx = AttrULong(e, "reviewer-idx");
  m->file_size = AttrU64(e, "file-size");
  m->importance = AttrByte(e, "importance");
  m->priority = AttrByte(e, "priority");
  m->on_mov = AttrByte(e, "on-mov");
  m->on_jpg = AttrByte(e, "on-jpg");
  m->file_type = AttrByte(e, "file-type");
  m->free_ = AttrByte(e, "free");
  m->uploaded = AttrByte(e, "uploaded");
  m->seq = AttrInt(e, "seq");
  m->seq2 = AttrInt(e, "seq2");
  m->seq3 = AttrInt(e, "seq3");
  m->seq4 = AttrInt(e, "seq4");
  m->crop_start = AttrInt(e, "crop-start");
  m->crop_duration = AttrInt(e, "crop-duration");
  m->thumbnail_pos = AttrInt(e, "thumbnail-pos");
  m->mov_start = AttrInt(e, "mov-start");
  m->mov_end = AttrInt(e, "mov-end");
  m->mov_idx = AttrInt(e, "mov-idx");
  if (const char* wxh = e->Attribute("mov-wxh")) {
    const std::u16string w = platform::Utf8ToWide(wxh);
    int width = 0, height = 0;
    Str2Size2(w.c_str(), &width, &height, u'x');
    m->width = width;
    m->height = height;
  }
  m->mov_size = AttrInt(e, "mov-size");
  m->play_time = AttrInt(e, "play-time");
  m->seqx = AttrU64(e, "seqx");
  m->file_time = AttrDate(e, "file-time");
  m->title = Text(e, "title");
  m->contents = ChildText(e, "contents");
  m->file_path = Text(e, "file-path");
  m->file_name = Text(e, "file-name");
  m->seq2_text = Text(e, "seq2");
  m->teacher = Text(e, "teacher");
  m->reviewer = Text(e, "reviewer");
  m->review = Text(e, "review");
  m->mov_link = Text(e, "mov-link");
  m->keyword = Text(e, "keyword");
  m->features = ChildText(e, "features");
  m->writer = Text(e, "writer");
  m->file_ext = Text(e, "file-ext");
  return m;
}

void FreeTocItem(edm_mov_info_s* m) {
  if (!m) return;
  for (TCHAR* t : {m->title, m->contents, m->file_path, m->file_name, m->folder, m->seq2_text, m->teacher, m->reviewer,
                   m->review, m->mov_link, m->keyword, m->features, m->writer, m->file_ext})
    std::free(t);
  std::free(m);
}

void ClearMovList(edm_mov_list_t* list) {
  if (!list) return;
  for (edm_mov_info_s* m : *list) FreeTocItem(m);
  list->clear();
}

// Dates of the lecture form: "%d-%02d-%02d", only for a year in 1901..2899.
void DateAt(FormRequest& f, const char* format, int i, SYSTEMTIME date) {
  CURL_FORMADD_DATE_FMT(f.first(), f.last(), format, i, date);
}
void TextAt(FormRequest& f, const char* format, int i, const TCHAR* text) {
  CURL_FORMADD_TEXT_FMTW(f.first(), f.last(), format, i, text, TRUE);
}
void DoubleAt(FormRequest& f, const char* format, int i, double value) {
  CURL_FORMADD_FLOAT_FMT(f.first(), f.last(), format, i, value);
}

// Posts a list form and reads the reply into `reader`; its "data" root, or null.
const TiXmlElement* PostListForm(FormRequest& form, ReplyReader* reader, const char* url) {
  PostedReply reply;
  form.Post(&reply, url, kLongListTimeoutMs, kBrowserAgent);
  reader->Read(reply, ReplyCodes::kPlain);
  return reader->data();
}

}  // namespace

// ---- release

void GfxLectureInfoClear(lecture_info_s* l) {
  if (!l) return;
  std::free(l->title);
  l->title = nullptr;
  std::free(l->answers);
  l->answers = nullptr;
  std::free(l->contents);
  l->contents = nullptr;
  std::free(l->type);
  l->type = nullptr;
  std::free(l->grade);
  l->grade = nullptr;
  std::free(l->category);
  l->category = nullptr;
  std::free(l->teacher);
  l->teacher = nullptr;
  std::free(l->user_name);
  l->user_name = nullptr;
  std::free(l->teacher_ids);
  l->teacher_ids = nullptr;
  std::free(l->writer);
  l->writer = nullptr;
  std::free(l->group_titles);
  l->group_titles = nullptr;
  std::free(l->p_group_titles);
  l->p_group_titles = nullptr;
  std::free(l->img1);
  l->img1 = nullptr;
  std::free(l->img2);
  l->img2 = nullptr;
  std::free(l->img3);
  l->img3 = nullptr;
  std::free(l->detail_img1);
  l->detail_img1 = nullptr;
  std::free(l->detail_img2);
  l->detail_img2 = nullptr;
  std::free(l->detail_img3);
  l->detail_img3 = nullptr;
  std::free(l->ref_url);
  l->ref_url = nullptr;
}

namespace {
void FreeLecture(lecture_info_s* l) {
  GfxLectureInfoClear(l);
  std::free(l);
}
}  // namespace

void GfxLectureMapClear(lecture_info_map_t* lectures) {
  if (!lectures) return;
  for (auto& [idx, l] : *lectures) FreeLecture(l);
  lectures->clear();
}

void GfxLectureTocListClear(edm_mov_list_t* toc) { ClearMovList(toc); }

void GfxLectureFileListClear(edm_mov_list_t* files) { ClearMovList(files); }

// ---- fetches

int GfxFetchLectureListData(const char* url, int, const login_info_s* login, lecture_info_map_t* lectures,
                            group_info_map_t* groups, group_info_map_t* grades, group_info_map_t* types, int my,
                            int lec, int px, int cx, int ct, int type, int year, int st, int exam, int valid, int sale,
                            const SYSTEMTIME* start, const SYSTEMTIME* end, const TCHAR* q, int cateOn, int page,
                            int cnt) {
  if (!login || !url || !*url || !lectures) return 0;
  try {
    FormRequest form;
    form.Begin(login, nullptr);
    form.Int("cate_on", cateOn);
    form.Int("page", page);
    form.Int("cnt", cnt);
    form.Int("st", st);
    form.Int("px", px);
    form.Int("cx", cx);
    form.Int("ct", ct);
    form.Int("type", type);
    form.Int("my", my);
    form.Int("lec", lec);
    form.Int("year", year);
    form.Int("exam", exam);
    form.Int("valid", valid);
    form.Int("sale", sale);
    form.Text("q", q);
    if (start) form.Date("start", start);
    if (end) form.Date("end", end);
    ReplyReader reader;
    const TiXmlElement* data = PostListForm(form, &reader, url);
    if (!data) return 0;
    GfxLectureMapClear(lectures);
    if (cateOn) {
      if (groups) GfxParseGroupNodes(data, groups, u"groups", u"group");
      if (grades) GfxParseGroupNodes(data, grades, u"grades", u"grade");
      if (types) GfxParseGroupNodes(data, types, u"types", u"type");
    }
    if (reader.code() != 0) return 0;
    const TiXmlElement* items = data->FirstChildElement("items");
    int count = 0;
    for (const TiXmlElement* e = items ? items->FirstChildElement("item") : nullptr; e; e = e->NextSiblingElement()) {
      lecture_info_s* l = ReadLecture(e);
      if (!l) break;
      ++count;
      if (!lectures->emplace(l->idx, l).second) FreeLecture(l);
    }
    return count;
  } catch (const std::exception&) {
    return 0;
  }
}

int GfxFetchLectureTocListData(const char* url, int, const login_info_s* login, int lec, int px, int cx,
                               edm_mov_list_t* toc, TCHAR* baseUrl, int st, int cnt) {
  if (px < 1 || !login || !url || !*url || !toc) return 0;
  try {
    FormRequest form;
    form.Begin(login, nullptr);
    form.Int("cnt", cnt);
    form.Int("st", st);
    form.Int("px", px);
    form.Int("cx", cx);
    form.Int("lec", lec);
    ReplyReader reader;
    const TiXmlElement* data = PostListForm(form, &reader, url);
    if (!data) return 0;
    GfxLectureTocListClear(toc);
    const TiXmlElement* items = data->FirstChildElement("items");
    if (reader.code() != 0 || !items) return 0;
    if (baseUrl) {
      const std::u16string base = AttrText(items, "mov-base-url");
      const size_t n = std::min<size_t>(base.size(), kLectureBaseUrlChars - 1);
      std::memcpy(baseUrl, base.data(), n * sizeof(TCHAR));
      baseUrl[n] = 0;
    }
    int count = 0;
    for (const TiXmlElement* e = items->FirstChildElement("item"); e; e = e->NextSiblingElement()) {
      edm_mov_info_s* m = ReadTocItem(e);
      if (!m) break;
      toc->push_back(m);
      ++count;
    }
    return count;
  } catch (const std::exception&) {
    return 0;
  }
}

// ---- save

int GfxSaveLectureList(const char* url, int, const login_info_s* login, int op, lecture_info_map_t* lectures, int, int,
                       int* added, int* updated, int* status) {
  Put(added, 0);
  Put(updated, 0);
  Put(status, -1);
  if (!login || !url || !*url) return 0;
  try {
    FormRequest f;
    f.Begin(login, "xml");
    f.SaveKeys(op);
    int i = 0;
    if (lectures) {
      for (const auto& [key, l] : *lectures) {
        if (!l || !l->save_mark) continue;
        ++i;
        f.ULongAt("in_idx_%d", i, l->idx);
        f.ULongAt("in_ct_%d", i, l->cate_idx);
        f.ULongAt("in_grade_%d", i, l->grade_idx);
        f.ULongAt("in_type_%d", i, l->type_idx);
        f.IntAt("in_year_%d", i, l->year);
        f.ULongAt("in_grp_%d", i, l->group_idx);
        f.IntAt("in_lec_group_%d", i, l->lec_group);
        DateAt(f, "in_base_date_%d", i, l->base_date);
        TextAt(f, "in_tit_%d", i, l->title);
        TextAt(f, "in_cts_%d", i, l->contents);
        TextAt(f, "in_ans_%d", i, l->answers);
        TextAt(f, "in_type_name_%d", i, l->type);
        TextAt(f, "in_teacher_ids_%d", i, l->teacher_ids);
        CURL_FORMADD_UINT64_FMT(f.first(), f.last(), "in_seq_%d", i, l->seq);
        f.IntAt("in_toc_cnt_%d", i, l->toc_cnt);
        f.IntAt("in_img_cnt_%d", i, l->img_cnt);
        f.IntAt("in_detail_img_cnt_%d", i, l->detail_img_cnt);
        TextAt(f, "in_img1_%d", i, l->img1);
        TextAt(f, "in_img2_%d", i, l->img2);
        TextAt(f, "in_img3_%d", i, l->img3);
        TextAt(f, "in_detail_img1_%d", i, l->detail_img1);
        TextAt(f, "in_detail_img2_%d", i, l->detail_img2);
        TextAt(f, "in_detail_img3_%d", i, l->detail_img3);
        TextAt(f, "in_ref_url_%d", i, l->ref_url);
        f.IntAt("in_option_cnt_%d", i, l->option_cnt);
        f.IntAt("in_importance_%d", i, l->importance);
        DoubleAt(f, "in_book_cost_%d", i, l->book_cost);
        DoubleAt(f, "in_exam_fee_%d", i, l->exam_fee);
        f.ULongAt("in_teacher_%d", i, l->teacher_idx);
        f.IntAt("in_currency_%d", i, l->currency_type);
        f.IntAt("in_rental_%d", i, l->rental);
        f.IntAt("in_term_%d", i, l->term);
        DoubleAt(f, "in_price_%d", i, l->price);
        DoubleAt(f, "in_price2_%d", i, l->price2);
        DoubleAt(f, "in_price3_%d", i, l->price3);
        DoubleAt(f, "in_price_dc_%d", i, l->price_dc);
        DoubleAt(f, "in_shipping_cost_%d", i, l->shipping_cost);
        f.IntAt("in_public_%d", i, l->is_public);
        f.IntAt("in_sale_%d", i, l->on_sale);
        f.IntAt("in_free_%d", i, l->free_);
        f.IntAt("in_exam_%d", i, l->is_exam);
        f.IntAt("in_valid_%d", i, l->valid);
      }
    }
    f.Int("in_cnt", i);
    f.Int("up_cnt", 0);
    PostedReply reply;
    f.Post(&reply, url, kSaveTimeoutMs, kBrowserAgent);
    if (reply.result == 1 && reply.status == 200 && (!reply.HasBody() || reply.length == 0)) {
      Put(status, -2);
      return 0;
    }
    ReplyReader reader;
    reader.Read(reply, ReplyCodes::kPlain);
    const TiXmlElement* data = reader.data();
    if (!data) return 0;
    const int a = AttrInt(data, "add-cnt");
    const int u = AttrInt(data, "up-cnt");
    Put(added, a);
    Put(updated, u);
    Put(status, reader.has_error_element() ? reader.code() : -1);
    return a + u;
  } catch (const std::exception&) {
    return 0;
  }
}
