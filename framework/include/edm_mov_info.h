#pragma once
// edm_mov_info_s: one lecture movie entry of the business web services' lists,
// held by the callers in a std::vector<edm_mov_info_s*>. The FTP deletions
// (ftp_client.h) read the three fields below to name an entry's package files
// "lec_<p_idx>_<idx>.zip" and so on.
struct edm_mov_info_s {
  int p_idx;      // product index (reply attribute "p-idx")
  int idx;        // entry index ("idx")
  int file_type;  // "file-type": 5 is a ".mov" movie, any other value ".mp4"
};
