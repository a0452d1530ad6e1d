#pragma once
// The upload job of the lecture manager, apart from its window: the changed
// TOC rows are saved to the web service ("product/toc_update"), the indexes
// the server gives them written back, their media files converted and
// uploaded (GfxMovieFileUploadWithConversion), and the uploads reported.
//
// Threads: the job runs on a worker. It reads the TOC records it was given
// (the window keeps the lists disabled meanwhile) and never writes them or
// touches a window: every change of a row, the progress bars and the label is
// posted to the window thread (PostToWindowThread) and applied there through
// the UploadJobView, which the window implements. The run flag is atomic; the
// ffmpeg process record is guarded by its lock; a stop ends ffmpeg (TERM,
// then KILL) and lets the worker run out, never ends a thread.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "lecture_rows.h"
#include "login_info.h"
#include "platform/base/types.h"
#include "process_helpers.h"

namespace kv_lecture {

// The window side of a job; every call comes on the window thread.
class UploadJobView {
 public:
  virtual ~UploadJobView() = default;
  // The record of a TOC row (null when the row is gone).
  virtual CTocItemsRptCtlRecord* TocRecordAt(int row) = 0;
  // One progress report of a conversion or transfer (report type, message
  // kind, row, percent, value, message).
  virtual void ShowProgress(int type, DWORD kind, int row, int percent, int value, const std::u16string& msg) = 0;
  virtual void SetTotalProgress(int percent) = 0;
  virtual void EnsureRowVisible(int row) = 0;
  // Rows changed: redraw the TOC list.
  virtual void RedrawRows() = 0;
};

// Runs `fn` on the window thread: at once when called there, else queued to
// its event loop.
BRENNIC_API void PostToWindowThread(std::function<void()> fn);

// What the window and the worker share. The window owns it (shared with the
// worker) and clears `view_alive` before its view goes, so that late posts do
// nothing.
struct UploadJobShared {
  BYTE run = 0;                  // the run flag: read and written atomically (running, SetRunning)
  PROCESS_INFORMATION ffmpeg{};  // the running ffmpeg, under the media calls' lock
  UploadJobView* view = nullptr; // window thread only
  bool view_alive = true;        // window thread only

  std::atomic<BYTE>* window_flag = nullptr;  // the window's own run flag, when it keeps one
  bool running() {
    return std::atomic_ref<BYTE>(run).load() == 1 && (window_flag == nullptr || window_flag->load() == 1);
  }
  void SetRunning(bool on) { std::atomic_ref<BYTE>(run).store(on ? 1 : 0); }
  // Ends the job: the run flag becomes 0 and a running ffmpeg gets SIGTERM,
  // then SIGKILL after `graceMs` (GfxMovieConversionStop). 1 when a process
  // was signalled.
  BRENNIC_API int Stop(DWORD graceMs = 2000);
};

// The job's input, filled on the window thread before it starts.
struct UploadJobInput {
  int mode = 1;  // 1 save, convert and upload; 3 convert only
  const login_info_s* login = nullptr;
  const app_run_setting_s* settings = nullptr;
  std::vector<CTocItemsRptCtlRecord*> rows;  // the TOC list's records in row order
  std::u16string ffmpeg_path;
  std::u16string work_dir;
  std::u16string ftp_host;   // the lecture FTP host, without a scheme
  int ftp_port = 0;          // the transfers' port (movie port less the offset)
  int convert_only_port = 0; // the run settings' FTP port (mode 3)
  int current_lecture = 0;
  bool mp3_extract = false;
  bool drop_audio = false;
  // The local files the user brought in through the window (dropped, picked
  // or added): a row's file is uploaded only when it is one of them, never
  // because a server reply named a local path.
  std::vector<std::u16string> chosen_files;
};

// What a job did.
struct UploadJobResult {
  int indexed = 0;   // rows that got an index from the server
  int uploaded = 0;  // rows whose file was converted and uploaded without error
  int failed = 0;    // rows marked FAIL
  bool stopped = false;
};

// Runs the job on the calling thread (the worker, or the window thread for
// the detail save). The window's refresh, busy picture and list states are
// the caller's.
BRENNIC_API UploadJobResult RunUploadJob(const UploadJobInput& input, const std::shared_ptr<UploadJobShared>& shared);

// The fields of one TOC row in a save form (numbered `number`, row index
// `row`), as pairs of name and value, in the order sent. `currentLecture`
// fills "in_px" when the row has none.
BRENNIC_API std::vector<std::pair<std::string, std::string>> TocSaveFields(CTocItemsRptCtlRecord* record, int number,
                                                                           int row, const login_info_s* login,
                                                                           int currentLecture);

}  // namespace kv_lecture
