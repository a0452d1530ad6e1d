#pragma once
// The lecture manager's work on single files, apart from its window: dropped
// media become TOC rows (duplicates recognised), the local copies of the
// server's files are looked up, a TOC item plays in ffplay, the files of TOC
// items are downloaded, product pictures are uploaded, and lectures and TOC
// items are deleted on the server with their FTP files. The window shows the
// messages; these functions only give results.
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "lecture_rows.h"
#include "login_info.h"
#include "platform/base/types.h"
#include "process_helpers.h"
#include "work_progress.h"

namespace kv_lecture {

// ---- dropped files
struct DropSettings {
  const login_info_s* login = nullptr;
  int current_lecture = 0;
  bool skip_made_files = false;  // "FTP-NewMp4FileSkip": x.n.* files are not added
  std::u16string work_dir;       // thumbnails go here when set
  int canvas_size = 100;         // "FTP-ItemWxH"
  int size_limit = 50;           // "FTP-FileLimitSize"
};
struct DropOutcome {
  std::vector<CTocItemsRptCtlRecord*> added;  // new rows (the caller takes them), in drop order
  int skipped = 0;                            // made files left out
  int duplicates = 0;                         // files the list holds already
  std::u16string status;                      // "Added : %d\n" or "Added : %d(X : %d(%d+%d))\n"
};
// Turns dropped paths into new TOC rows. `nextSeq` numbers files without a
// number of their own (incremented first). `existing` are the rows of the
// list; the rows added by this drop count as existing for the later paths.
BRENNIC_API DropOutcome TakeDroppedFiles(const std::vector<std::u16string>& paths, const DropSettings& settings,
                                         const std::vector<CTocItemsRptCtlRecord*>& existing, int* nextSeq);
// A new row for one file as AddUploadFile makes it (sequence 1, the file
// name as its title, unchanged); null for an empty or missing file. *length
// gets the file's length.
BRENNIC_API CTocItemsRptCtlRecord* NewUploadRow(const std::u16string& path, const DropSettings& settings,
                                                UINT64* length);
// Whether a row holds the file: the name (column 23, else 30) equal ignoring
// case, the length equal to column 28 or 31, the time to column 27 or 32 to
// the minute.
BRENNIC_API bool TocRowsHoldFile(const std::vector<CTocItemsRptCtlRecord*>& rows, const std::u16string& name,
                                 const SYSTEMTIME& time, UINT64 length);

// ---- local copies
struct SyncCounts {
  int found = 0;    // valid rows whose local copy exists
  int valid = 0;
  int changed = 0;
  double megabytes = 0;
};
// Looks up every row's local copy in the repository folder: column 38 gets
// "준비됨" and column 28 the length, or "X"; column 37 is cleared.
BRENNIC_API SyncCounts SyncLocalCopies(const std::vector<CTocItemsRptCtlRecord*>& rows, const std::u16string& repoDir);

// ---- playing
// 1: ffplay started (not waited for; its handle in *pi, which the caller
// closes); 0: it would not start; -1: nothing to play (no local file, or
// the file or ffplay missing). A row with only a play URL composes its
// command but starts nothing (-1).
BRENNIC_API int PlayTocRecord(CTocItemsRptCtlRecord* record, const std::u16string& ffplay, bool fullScreen,
                              PROCESS_INFORMATION* pi);

// ---- downloads
// Downloads the files of the rows (px and idx both 1 or more) from the
// lecture FTP host into `folder` (with its trailing separator) under their
// titles made plain file names. Returns the number downloaded without error.
BRENNIC_API int DownloadTocFiles(const std::vector<CTocItemsRptCtlRecord*>& rows, const login_info_s* login,
                                 const std::u16string& folder, const std::u16string& ftpHost, int port, void* owner,
                                 callbackdef_work_progress progress);

// ---- deletes (the caller makes the record invisible on success)
// Deletes a lecture's TOC item files and the lecture on the server: 1 when
// the server said error 0.
BRENNIC_API int DeleteLectureOnServer(const login_info_s* login, const app_run_setting_s* settings,
                                      const std::u16string& ftpHost, int port, int row, int lectureIdx,
                                      int lectureType);
BRENNIC_API int DeleteTocItemOnServer(const login_info_s* login, const app_run_setting_s* settings,
                                      const std::u16string& ftpHost, int port, int row, int px, int idx);

// ---- product pictures
// The picture file to send for a cell: a URL is fetched (only from the web
// API, with its identity headers, or the lecture host, without them) into
// "<temp folder>tarvel-<uid>/tarvel_tmp_img.<ext>" (a folder of the user's
// own, 0700); a local path is used only when `chosenHere`. Empty when
// nothing may be sent.
BRENNIC_API std::u16string PictureFileForCell(const std::u16string& cell, const app_run_setting_s* settings,
                                              const std::u16string& lectureHost, bool chosenHere,
                                              const TCHAR* apiKey, const TCHAR* apiUser, int apiUserIdx,
                                              int apiToken);
// Removes the file PictureFileForCell fetched for `cell` (never the user's own file).
BRENNIC_API void RemoveFetchedPicture(const std::u16string& cell, const std::u16string& file);
// Posts a picture of a product ("/api/app/design-upload-ex.aspx" on the web
// host): `fields` are the extra form fields after the login fields, `files`
// the file parts (field name, path). *error: the reply's error number, -1
// when nothing was sent or no reply came; *index the reply's "idx".
BRENNIC_API int PostProductPicture(const login_info_s* login, const std::u16string& webHost,
                                   const std::vector<std::pair<std::string, std::string>>& fields,
                                   const std::vector<std::pair<std::string, std::u16string>>& files, int* index,
                                   int* error);

}  // namespace kv_lecture

// Uploads a product picture (and its thumbnail) without the dialog: 1 when
// the server reported error number 0.
BRENNIC_API int GfxUploadProductImage(login_info_s* login, const TCHAR* picture, const TCHAR* thumbnail, int product,
                                      int package, int number, int detail, int* index, int* error,
                                      const TCHAR* apiKey, const TCHAR* apiUser, int apiUserIdx, int apiToken);
