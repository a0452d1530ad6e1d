#pragma once
// edm_mov_info_s: one TOC item of a lecture (a movie or document), as the
// web API's TOC list gives it (lecture_records.h fetches it), held by the
// callers in a std::vector<edm_mov_info_s*>. Byte-packed, made zeroed on the
// heap; its wide texts are malloc'd copies (null when absent). Never take the
// address of a member (it may be misaligned). The FTP deletions
// (ftp_client.h) read p_idx, idx and file_type to name an item's package
// files "lec_<p_idx>_<idx>.zip" and so on (file type 5: a ".mov" movie).
#include "platform/base/types.h"

#pragma pack(push, 1)
struct edm_mov_info_s {
  DWORD idx;
  DWORD co_idx;
  DWORD parent_idx;
  DWORD writer_idx;
  DWORD p_idx;  // the lecture
  DWORD cate_idx;
  DWORD cx;  // not in the reply; read by the movie upload
  DWORD teacher_idx;
  DWORD reviewer_idx;
  UINT64 file_size;
  BYTE importance;
  BYTE priority;
  BYTE on_mov;
  BYTE on_jpg;
  BYTE file_type;
  BYTE free_;  // "free"
  BYTE uploaded;
  int seq, seq2, seq3, seq4;
  int crop_start, crop_duration;
  int thumbnail_pos;
  int mov_start, mov_end;
  int mov_idx;
  int width, height;  // "mov-wxh"
  int resize_option;  // not in the reply
  int mov_size;
  int play_time;
  UINT64 seqx;
  SYSTEMTIME file_time;
  TCHAR* title;
  TCHAR* contents;  // text of the child "contents"
  TCHAR* file_path;
  TCHAR* file_name;
  TCHAR* folder;     // not in the reply; read by the movie upload
  TCHAR* seq2_text;  // "seq2" as text
  TCHAR* teacher;
  TCHAR* reviewer;
  TCHAR* review;
  TCHAR* mov_link;
  TCHAR* keyword;
  TCHAR* features;  // text of the child "features"
  TCHAR* writer;
  TCHAR* file_ext;
};
#pragma pack(pop)
