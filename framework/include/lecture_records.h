#pragma once
// Lectures (the web API's products) and the items of their tables of
// contents (movies and documents), fetched from the web API into the
// caller's containers and saved back.
//
// Both records are byte-packed and made zeroed on the heap; their wide texts
// are malloc'd copies, null when the reply had no or an empty value. Read
// and write their members directly; never take the address of one (it may
// be misaligned). A lecture map owns its records (GfxLectureMapClear), a TOC
// list or file list owns its records (GfxLectureTocListClear,
// GfxLectureFileListClear). A fetch refills its container only once a reply
// with a "data" root was read; a failed fetch leaves it as it was.
//
// The calls block their thread for the length of the post and lock nothing.
#include <cstdint>
#include <map>
#include <vector>

#include "brennic_api.h"
#include "edm_mov_info.h"
#include "login_info.h"
#include "member_records.h"
#include "platform/base/types.h"

#pragma pack(push, 1)
struct lecture_info_s {
  DWORD idx;          // "idx": the map key
  DWORD co_idx;       // "co"
  DWORD type_idx;     // "type-idx"
  DWORD grade_idx;    // "grade-idx"
  DWORD cate_idx;     // "cate-idx"
  DWORD group_idx;    // "group-idx"
  DWORD teacher_idx;  // "teacher-idx"
  DWORD user_idx;     // "user-idx"
  DWORD writer_idx;   // "writer-idx"
  DWORD pkg_idx;      // "pkg-idx"
  DWORD p_code;       // "p-code"
  DWORD plan_cnt, mfg_cnt, input_cnt, good_cnt, bad_cnt, fail_cnt;
  double daytime_work, night_work, score, bad_rate;
  BYTE importance;
  BYTE toc_cnt;
  BYTE valid;
  BYTE lec_group;
  BYTE lec_rate;
  BYTE is_public;
  BYTE on_sale;
  BYTE is_exam;
  BYTE free_;  // "free"
  BYTE finished, confirmed, is_holiday;
  BYTE option_cnt;
  BYTE save_mark;  // set by the editor: GfxSaveLectureList sends only these
  BYTE group_cnt, p_group_cnt;
  BYTE img_on, img_cnt, img_type;
  BYTE detail_img_on, detail_img_cnt, detail_img_type;
  BYTE term;
  BYTE currency_type;
  BYTE rental;
  WORD year;
  UINT64 seq;  // order key, sent as "in_seq_%d"
  int lec_days;
  double shipping_cost, price, price2, price3, price_dc, paid_money, book_cost, exam_fee;
  SYSTEMTIME start_date, end_date, base_date;
  SYSTEMTIME reg_date;
  TCHAR* title;
  TCHAR* answers;
  TCHAR* contents;  // sent as "in_cts_%d"; not in the reply
  TCHAR* type;
  TCHAR* grade;
  TCHAR* category;
  TCHAR* teacher;
  TCHAR* user_name;
  TCHAR* teacher_ids;
  TCHAR* writer;
  TCHAR* group_titles;
  TCHAR* p_group_titles;
  TCHAR* img1;
  TCHAR* img2;
  TCHAR* img3;
  TCHAR* detail_img1;
  TCHAR* detail_img2;
  TCHAR* detail_img3;
  TCHAR* ref_url;
};

#pragma pack(pop)

using lecture_info_map_t = std::map<DWORD, lecture_info_s*>;
using edm_mov_list_t = std::vector<edm_mov_info_s*>;

// The base URL of a lecture's movies: at most 99 characters and the NUL.
inline constexpr int kLectureBaseUrlChars = 100;

// Posts the login fields and "cate_on", "page", "cnt", "st", "px", "cx", "ct",
// "type", "my", "lec", "year", "exam", "valid", "sale", "q", "start", "end"
// (30 s). A reply with "data" empties the lecture map and, with cate_on, refills
// the group maps given ("groups", "grades", "types"), whatever its error
// number; with error 0 every "item" of "items" becomes a lecture (the first
// of a repeated "idx" stays; all count). Result: items read, 0 on failure.
BRENNIC_CAPI int GfxFetchLectureListData(const char* url, int flag, const login_info_s* login,
                                         lecture_info_map_t* lectures, group_info_map_t* groups,
                                         group_info_map_t* grades, group_info_map_t* types, int my, int lec, int px,
                                         int cx, int ct, int type, int year, int st, int exam, int valid, int sale,
                                         const SYSTEMTIME* start, const SYSTEMTIME* end, const TCHAR* q, int cateOn,
                                         int page, int cnt);
// px under 1: nothing sent, 0. Posts "cnt", "st", "px", "cx", "lec" (30 s).
// A reply with "data" empties the list; with error 0 and "items" the base URL
// ("mov-base-url", cut to 99 characters) goes to baseUrl (may be null) and
// every item is appended. Result: items read.
BRENNIC_CAPI int GfxFetchLectureTocListData(const char* url, int flag, const login_info_s* login, int lec, int px,
                                            int cx, edm_mov_list_t* toc, TCHAR* baseUrl, int st, int cnt);
// Sends every lecture with its save mark, in key order, as rows "in_*_%d"
// from 1, then "in_cnt" and "up_cnt" 0 (10 s). added / updated: the reply's
// "add-cnt" / "up-cnt" (0 otherwise). status: -1 without user or URL, for a
// failed post or a reply that is no XML with a "data" root; -2 for a
// status-200 reply with an empty body; else the reply's error number ("num"
// of "error", -1 without one). Result: added + updated.
BRENNIC_CAPI int GfxSaveLectureList(const char* url, int flag, const login_info_s* login, int op,
                                    lecture_info_map_t* lectures, int spare1, int spare2, int* added, int* updated,
                                    int* status);
// Frees the record's texts and nulls them; the record stays.
BRENNIC_CAPI void GfxLectureInfoClear(lecture_info_s* lecture);
BRENNIC_CAPI void GfxLectureMapClear(lecture_info_map_t* lectures);
BRENNIC_CAPI void GfxLectureTocListClear(edm_mov_list_t* toc);
BRENNIC_CAPI void GfxLectureFileListClear(edm_mov_list_t* files);
