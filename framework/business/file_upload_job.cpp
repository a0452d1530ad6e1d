// The lecture manager's upload job: the changed TOC rows are saved to the web
// service, their media files converted and uploaded on a worker thread with
// progress in the rows, the uploads reported back; the lecture rows are saved
// and the conversion options kept.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "business_call.h"
#include "file_checks.h"
#include "file_kinds.h"
#include "lecture_file_rules.h"
#include "lecture_media.h"
#include "lecture_upload_job.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/fs/path.h"
#include "platform/ui/window.h"
#include "str_date.h"

namespace kv_lecture {

// Takes the digits after the first x, X or *, so "1920x1080" gives 1080. A text with no separator,
// such as "1920", gives 0, and so does one with no digit right after the separator and its blanks.
// Callers treat 0 as an unknown height.
int WxhHeight(std::u16string_view wxh) {
  size_t x = wxh.find_first_of(u"xX*");
  if (x == std::u16string_view::npos) return 0;
  long long value = 0;
  size_t i = x + 1;
  while (i < wxh.size() && wxh[i] == u' ') ++i;
  size_t digits = 0;
  // Reading ends after nine digits, so the largest value, 999999999, still fits the int that is
  // returned. Further digits are ignored and do not turn the text into an error.
  for (; i < wxh.size() && wxh[i] >= u'0' && wxh[i] <= u'9' && digits < 9; ++i, ++digits)
    value = value * 10 + (wxh[i] - u'0');
  return digits == 0 ? 0 : static_cast<int>(value);
}

namespace {

// Reads the leading digits and needs no separator: "1920" gives a width of 1920 although WxhHeight
// gives 0 for the same text.
int WxhWidth(std::u16string_view wxh) {
  long long value = 0;
  size_t i = 0, digits = 0;
  while (i < wxh.size() && wxh[i] == u' ') ++i;
  for (; i < wxh.size() && wxh[i] >= u'0' && wxh[i] <= u'9' && digits < 9; ++i, ++digits)
    value = value * 10 + (wxh[i] - u'0');
  return digits == 0 ? 0 : static_cast<int>(value);
}

}  // namespace

// Builds the height part of the converter's scale argument. The -1 leaves the width to be worked
// out from the aspect ratio. From 1 to 100 resize is a percentage of the source height, above 100
// it is the height itself: a 1080 line source gives "-1:540" for 50 and "-1:720" for 720.
std::u16string CanvasArgument(int frameHeight, std::u16string_view wxh, int resize) {
  // No size chosen ("*Origin*", 0) keeps the source canvas: no scale argument at all.
  if (resize <= 0) return {};
  // The height measured from the movie wins over the one written in the row's text, which serves
  // when nothing could be measured.
  int height = frameHeight > 0 ? frameHeight : WxhHeight(wxh);
  if (resize >= 1 && resize <= 100) {
    // A percentage of an unknown height has no meaning, so the canvas is left alone. A fixed
    // height needs no source height and skips this test.
    if (height <= 0) return {};
    height = static_cast<int>(static_cast<long long>(height) * resize / 100);
  } else {
    height = resize;
  }
  return platform::StrFormatW(u"-1:%d", height);
}

// Scales both numbers for percentages from 1 to 99, so "1920x1080" at 50 becomes "960x540", with
// fractions cut off. At 100, at a fixed height such as 720, or when no height can be read, the
// text comes back unchanged.
std::u16string ScaledWxh(std::u16string_view wxh, int resize) {
  int height = WxhHeight(wxh);
  if (resize < 1 || resize > 99 || height <= 0) return std::u16string(wxh);
  long long width = WxhWidth(wxh);
  return platform::StrFormatW(u"%dx%d", static_cast<int>(width * resize / 100),
                              static_cast<int>(static_cast<long long>(height) * resize / 100));
}

// Counts the semicolons that stand between titles, which is one less than the number of titles.
// "A;B;C" gives 2, and "A;B;C; " also gives 2, because a last semicolon followed by blanks alone
// is taken off again. A text without a semicolon gives 0.
int GroupTitleCount(std::u16string_view titles) {
  int count = 0;
  size_t last = std::u16string_view::npos;
  for (size_t i = 0; i < titles.size(); ++i) {
    if (titles[i] == u';') {
      ++count;
      last = i;
    }
  }
  if (last != std::u16string_view::npos) {
    bool blanksOnly = true;
    for (size_t i = last + 1; i < titles.size(); ++i) {
      if (titles[i] != u' ' && titles[i] != u'\t' && titles[i] != u'\r' && titles[i] != u'\n') blanksOnly = false;
    }
    if (blanksOnly) --count;
  }
  return count;
}

std::u16string UploadQuestionText(int count, double megabytes, int sizeLimit, int canvasSize, int audioBitRate,
                                  bool dropAudio) {
  // Uses the same border as CanvasArgument: values up to 100 are shown as a percentage, larger
  // ones as a height, so 50 reads "50 %" and 720 reads "720p".
  std::u16string canvas = canvasSize <= 100 ? platform::StrFormatW(u"%d %%", canvasSize)
                                            : platform::StrFormatW(u"%dp", canvasSize);
  return platform::StrFormatW(
      u"Do you want to upload ? (%d items(Whole length is %.0fMB)\n\n"
      u"- 1 File Upload Size : 1KB ~ Max 300MB(Muliti file upload is Allowed)\n"
      u"- MP4 max File Size : %dMB\n- MP4 max Canvas Size : %s(0 is origin size)\n- Audio Bit Rate : %dkbps\n"
      u"%s - MOV/MP4/AVI movie will be converted to MP4(H.264). \n* Caution : Origin file will not be uploaded.\n"
      u" - (Please keep origin file to local drive)\n\nDo you want to converting & upload?",
      count, megabytes, sizeLimit, canvas.c_str(), audioBitRate,
      dropAudio ? u" - Remove Audio(*Caution*)\n" : u" - Audio Enabled(*)\n");
}


// ---- the job ------------------------------------------------------------------------------------

void PostToWindowThread(std::function<void()> fn) {
  if (!fn) return;
  QCoreApplication* app = QCoreApplication::instance();
  // On the window thread, or with no application object to queue to, the function runs before this
  // call returns. A job run on the window thread therefore sees its row edits at once, while the
  // worker's edits take effect some time later.
  if (app == nullptr || platform::ui::IsUiThread()) {
    fn();
    return;
  }
  // Queued, so the caller does not wait. The function must own what it uses or hold it through a
  // shared pointer, because the caller's locals may be gone by the time it runs.
  QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

// Acts on the same process record and run flag that Convert hands to the conversion, which lets
// the window thread end a converter that the worker started.
int UploadJobShared::Stop(DWORD graceMs) { return GfxMovieConversionStop(&ffmpeg, &run, graceMs); }

namespace {

using kv_business::FormRequest;
using kv_business::PostedReply;
using kv_business::ReplyCodes;
using kv_business::ReplyReader;

// A local file's length and modification time (local time).
struct LocalFile {
  bool exists = false;
  unsigned long long length = 0;
  SYSTEMTIME time{};
};

// Leaves exists false for an empty path, a failed stat and anything that is not a regular file,
// such as a folder. Callers test the length as well, since an empty file does exist here.
LocalFile StatLocal(const std::u16string& path) {
  LocalFile out;
  if (path.empty()) return out;
  struct stat st {};
  if (::stat(platform::NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return out;
  out.exists = true;
  out.length = static_cast<unsigned long long>(st.st_size);
  struct tm local {};
  time_t t = st.st_mtime;
  // The reentrant form fills a local structure instead of the C library's shared one, which
  // matters because this runs on the worker as well as on the window thread.
  localtime_r(&t, &local);
  // The C structure counts years from 1900 and months from 0, SYSTEMTIME counts the real year and
  // months from 1: 123 and 0 become 2023 and 1.
  out.time.wYear = static_cast<WORD>(local.tm_year + 1900);
  out.time.wMonth = static_cast<WORD>(local.tm_mon + 1);
  out.time.wDay = static_cast<WORD>(local.tm_mday);
  out.time.wHour = static_cast<WORD>(local.tm_hour);
  out.time.wMinute = static_cast<WORD>(local.tm_min);
  out.time.wSecond = static_cast<WORD>(local.tm_sec);
  return out;
}

std::u16string Cell(CTocItemsRptCtlRecord* r, int column) {
  CString t = r->GetTextValue(column);
  return std::u16string(static_cast<LPCTSTR>(t));
}

std::string Utf8Cell(CTocItemsRptCtlRecord* r, int column) { return platform::WideToUtf8(Cell(r, column)); }

std::string Num(long long v) { return std::to_string(v); }

// The time of a local file for the save: the date-time in its name (from its
// first "20"), else its modification time.
SYSTEMTIME NamedFileTime(const std::u16string& name, const LocalFile& file) {
  // Parsing starts at the first "20" and no later one is tried. In "lec_20230415.mp4" that is the
  // start of the date. When the result is below 3 or the year is before 1970, the modification
  // time is used instead.
  size_t at = name.find(u"20");
  if (at != std::u16string::npos) {
    SYSTEMTIME st{};
    if (Str2DateTimeW(name.c_str() + at, &st, nullptr, 2, nullptr, 0) >= 3 && st.wYear >= 1970) return st;
  }
  return file.time;
}

}  // namespace

// Makes the numbered form fields for one row. n is the row's place among the rows sent, starting
// at 1, and row is its place in the list: the second changed row, standing at list position 5,
// sends in_row_2 with the value 5. The server's answer names the list position, so the two must
// not be mixed up. A null record or login gives no fields.
std::vector<std::pair<std::string, std::string>> TocSaveFields(CTocItemsRptCtlRecord* r, int n, int row,
                                                               const login_info_s* login, int currentLecture) {
  std::vector<std::pair<std::string, std::string>> f;
  if (r == nullptr || login == nullptr) return f;
  auto key = [n](const char* format) { return platform::StrFormatA(format, n); };
  int px = static_cast<int>(r->GetNumberValue(4));
  // A row with no lecture of its own is saved under the current one. RunUploadJob writes the same
  // number into the record afterwards.
  if (px < 1) px = currentLecture;
  f.emplace_back(key("in_idx_%d"), Num(static_cast<long long>(r->GetNumberValue(1))));
  f.emplace_back(key("in_row_%d"), Num(row));
  f.emplace_back(key("in_seqx_%d"), platform::StrFormatA("%llu", static_cast<unsigned long long>(r->GetVersionNumValue(8))));
  f.emplace_back(key("in_seq_%d"), Num(static_cast<long long>(r->GetNumberValue(9))));
  f.emplace_back(key("in_seq2_%d"), Num(static_cast<long long>(r->GetNumberValue(10))));
  f.emplace_back(key("in_seq3_%d"), Num(static_cast<long long>(r->GetNumberValue(11))));
  f.emplace_back(key("in_co_%d"), Num(login->com_idx));
  f.emplace_back(key("in_br_%d"), Num(login->branch_idx));
  f.emplace_back(key("in_ct_%d"), Num(static_cast<long long>(r->GetNumberValue(3))));
  f.emplace_back(key("in_grp_%d"), "0");
  f.emplace_back(key("in_parent_%d"), "0");
  f.emplace_back(key("in_px_%d"), Num(px));
  f.emplace_back(key("in_valid_%d"), Num(r->GetCheckValue(6) ? 1 : 0));
  f.emplace_back(key("in_free_%d"), Num(r->GetCheckValue(20) ? 1 : 0));
  f.emplace_back(key("in_crop_pos_%d"), Num(r->GetTimeSeconds(41)));
  f.emplace_back(key("in_crop_time_%d"), Num(r->GetTimeSeconds(42)));
  f.emplace_back(key("in_thumbnail_pos_%d"), Num(r->GetTimeSeconds(43)));
  f.emplace_back(key("in_teacher_%d"), Num(static_cast<long long>(r->GetNumberValue(15))));
  f.emplace_back(key("in_reviewer_%d"), Num(static_cast<long long>(r->GetNumberValue(17))));
  f.emplace_back(key("in_tit_%d"), Utf8Cell(r, 12));
  f.emplace_back(key("in_features_%d"), Utf8Cell(r, 14));
  f.emplace_back(key("in_keyword_%d"), Utf8Cell(r, 13));
  f.emplace_back(key("in_review_%d"), Utf8Cell(r, 19));
  // The saved size text follows the percentage chosen in column 44, in step with the scale that
  // Convert asks for.
  f.emplace_back(key("in_wxh_%d"),
                 platform::WideToUtf8(ScaledWxh(Cell(r, 26), static_cast<int>(r->GetOptionsValue(44)))));
  std::u16string localPath = Cell(r, 29);
  // There are four cases here. No local path sends a size of -1. A file whose time differs from
  // the stored one sends its time, size, type, name and path. A file with the same time sends none
  // of these. A path whose file is missing or empty sends just the name from column 23.
  if (localPath.empty()) {
    f.emplace_back(key("in_fsize_%d"), "-1");
  } else {
    LocalFile file = StatLocal(localPath);
    if (file.exists && file.length > 0) {
      SYSTEMTIME t = NamedFileTime(Cell(r, 30), file);
      SYSTEMTIME stored{};
      r->GetDateValue(27, stored);
      // Column 27 holds the file time already stored. The comparison keeps an untouched file from
      // being announced as new when other cells of the row were changed.
      if (!SameFileTime(t, stored, true)) {
        f.emplace_back(key("in_ftime_%d"), platform::StrFormatA("%d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth,
                                                                 t.wDay, t.wHour, t.wMinute, t.wSecond));
        f.emplace_back(key("in_fsize_%d"), Num(static_cast<long long>(file.length)));
        f.emplace_back(key("in_ftype_%d"), Num(r->GetOptionsValue(33)));
        f.emplace_back(key("in_fname_%d"), Utf8Cell(r, 30));
        f.emplace_back(key("in_fpath_%d"), platform::WideToUtf8(localPath));
      }
    } else {
      f.emplace_back(key("in_fname_%d"), Utf8Cell(r, 23));
    }
  }
  f.emplace_back(key("in_play_time_%d"), Num(r->GetTimeSeconds(40)));
  return f;
}

namespace {

// The state of one conversion, shared with its progress callback (both on
// the worker).
struct RowProgress {
  // The structure lives on Convert's stack and is passed as the callback's owner, so it is valid
  // just for the length of the conversion call. What must outlast that call goes through the
  // shared pointer.
  std::shared_ptr<UploadJobShared> shared;
  int final_code = -1;  // the value of the 100 % report; -1: none came
  bool final_seen = false;
};

// Posts one report to the window.
void PostProgress(const std::shared_ptr<UploadJobShared>& shared, int type, DWORD kind, int row, int percent,
                  int value, std::u16string msg) {
  // The view is tested inside the posted function, when it runs, and not when it is posted,
  // because the dialog may close in between. The message is moved in so that the text belongs to
  // the post.
  PostToWindowThread([shared, type, kind, row, percent, value, msg = std::move(msg)] {
    if (shared->view_alive && shared->view != nullptr) shared->view->ShowProgress(type, kind, row, percent, value, msg);
  });
}

int RowProgressCallback(void* owner, int percent, int row, double, double, int type, DWORD kind, int value,
                        LPCTSTR msg, int, void*) {
  auto* p = static_cast<RowProgress*>(owner);
  if (p == nullptr) return 0;
  // The transfer's own reports carry the report type in the first number
  // place and no kind: they show as plain steps.
  if (percent >= 100 && (type == 2 || type == 3)) {
    p->final_code = value;
    p->final_seen = true;
  }
  PostProgress(p->shared, type, kind, row, percent, value, msg != nullptr ? std::u16string(msg) : std::u16string());
  // The return value carries the job's run state back to the conversion: 0 while the job runs, -1
  // once it was stopped.
  return p->shared->running() ? 0 : -1;
}

// Edits a row on the window thread, when it still holds the record.
void PostRowEdit(const std::shared_ptr<UploadJobShared>& shared, int row, CTocItemsRptCtlRecord* record,
                 std::function<void(CTocItemsRptCtlRecord*)> edit) {
  // The record's address is compared with what the row holds now, before anything is read through
  // it, so an edit for a row that has since been replaced is dropped. From the worker the edit is
  // delayed: the job must not count on reading the new value back from the record right after this
  // call.
  PostToWindowThread([shared, row, record, edit = std::move(edit)] {
    if (!shared->view_alive || shared->view == nullptr) return;
    if (shared->view->TocRecordAt(row) != record) return;
    edit(record);
    shared->view->RedrawRows();
  });
}

void PostTotal(const std::shared_ptr<UploadJobShared>& shared, int percent, int visibleRow) {
  PostToWindowThread([shared, percent, visibleRow] {
    if (!shared->view_alive || shared->view == nullptr) return;
    // A negative argument leaves out that half: the call with -1 and a row just scrolls, the call
    // with a percentage and -1 just moves the bar.
    if (visibleRow >= 0) shared->view->EnsureRowVisible(visibleRow);
    if (percent >= 0) shared->view->SetTotalProgress(percent);
  });
}

// The two job modes judge success differently: an upload goes by ok, a pure conversion by a length
// above 0.
struct ConversionOutcome {
  INT64 length = 0;
  BYTE kind = 0;
  bool ok = false;  // the final report's code was 0
};

// Converts (and, with a remote folder, uploads) one row's local file.
ConversionOutcome Convert(const UploadJobInput& in, const std::shared_ptr<UploadJobShared>& shared,
                          CTocItemsRptCtlRecord* r, int row, int idx, const std::string& remoteUrl, int port) {
  ConversionOutcome out;
  std::u16string source = Cell(r, 29);
  LocalFile file = StatLocal(source);
  // A missing or empty file returns the default outcome, with length 0 and ok false, without
  // starting the converter.
  if (!file.exists || file.length == 0) return out;
  TCHAR ext[MAX_PATH] = {0};
  size_t dot = source.rfind(u'.');
  std::u16string sourceExt = dot == std::u16string::npos ? std::u16string() : source.substr(dot + 1);
  int type = GfxGetAssociatedFileExtAndType(sourceExt.c_str(), ext);
  // Type 3 gets 4 whatever the MP3 option says. Other types get 3, or 7 with the option on.
  BYTE flags = type == 3 ? 4 : (in.mp3_extract ? 7 : 3);
  std::u16string thumb = source + u".n.jpg";
  int frameHeight = 0;
  {
    int w = 0, h = 0, d = 0;
    TCHAR info[MAX_PATH] = {0};
    // The frame height is measured just when the picture beside the source exists, "a.mp4.n.jpg"
    // for "a.mp4". Otherwise frameHeight stays 0 and CanvasArgument falls back on the size text in
    // column 26.
    if (GfxIsExistFile(thumb.c_str()) && GfxFfMpegGetFrameInfoAndExtractJpg(source.c_str(), &w, &h, &d, info, thumb.c_str(), 1, 100) > 0)
      frameHeight = h;
  }
  std::u16string scale = CanvasArgument(frameHeight, Cell(r, 26), static_cast<int>(r->GetOptionsValue(44)));
  // The limit is in units of 1000000 bytes, so 300 becomes 300000000. The product is an int, which
  // holds limits up to 2147.
  int maxSize = static_cast<int>(r->GetOptionsValue(45)) * 1000000;
  int px = static_cast<int>(r->GetNumberValue(4));
  if (px < 1) px = in.current_lecture;
  TCHAR outPath[MAX_PATH] = {0}, outThumb[MAX_PATH] = {0};
  BYTE kind = 0;
  int result = 0;
  void* reserved = nullptr;
  RowProgress progress{shared};
  // The length is passed as two 32 bit halves: 5000000000 bytes go as 705032704 in the low half
  // and 1 in the high half. A null address stands for an empty remoteUrl, as the pure conversion
  // passes it. The row number is handed through so that progress reports can name their row.
  INT64 length = GfxMovieFileUploadWithConversion(
      in.login, in.ffmpeg_path.c_str(), source.c_str(), in.work_dir.c_str(), thumb.c_str(), nullptr,
      static_cast<DWORD>(file.length & 0xFFFFFFFFu), static_cast<DWORD>(file.length >> 32), 0,
      remoteUrl.empty() ? nullptr : remoteUrl.c_str(), port, u"lec_", px, idx,
      static_cast<int>(r->GetTimeSeconds(41)), static_cast<int>(r->GetTimeSeconds(42)),
      static_cast<int>(r->GetTimeSeconds(43)), flags, 0, outPath, scale.c_str(), maxSize, in.drop_audio ? 1 : 0,
      outThumb, &kind, &result, &reserved, row, 2, &shared->ffmpeg, &shared->run, nullptr, &progress,
      RowProgressCallback);
  out.length = length;
  out.kind = kind;
  // A length alone is not enough: a final report must also have come, with code 0. A conversion
  // that ended without such a report is therefore not counted as uploaded.
  out.ok = length > 0 && progress.final_seen && progress.final_code == 0;
  return out;
}

}  // namespace

// Mode 1 saves the changed rows in one form, then walks the index pairs in the reply, converting
// and uploading row by row, and at the end sends a second form listing the uploads. Mode 3 just
// converts. Other modes, and mode 1 without a user index, return an empty result. Controls and
// records are changed through posted functions, so the same code serves the worker and the window
// thread.
UploadJobResult RunUploadJob(const UploadJobInput& in, const std::shared_ptr<UploadJobShared>& shared) {
  UploadJobResult result;
  if (!shared) return result;
  const int count = static_cast<int>(in.rows.size());
  if (in.mode == 1 && in.login != nullptr && in.login->user_idx != 0) {
    // Both forms are filled side by side but numbered separately: save counts the changed rows,
    // report counts the finished uploads.
    FormRequest save, report;
    save.Begin(in.login, "xml");
    save.SaveKeys(1);
    save.Int("mini", 1);
    report.Begin(in.login, "xml");
    report.Int("op", 2);
    report.Int("mini", 2);
    int sent = 0;
    for (int row = 0; row < count && shared->running(); ++row) {
      CTocItemsRptCtlRecord* r = in.rows[row];
      // Column 12 is the title, sent as in_tit; a row without one is not saved even if it was
      // changed.
      if (r == nullptr || Cell(r, 12).empty()) continue;
      PostTotal(shared, -1, row);
      if (!r->IsModified()) continue;
      // Raised before the fields are made, so numbering starts at 1 without gaps and the final
      // value can be sent as in_cnt.
      ++sent;
      for (const auto& field : TocSaveFields(r, sent, row, in.login, in.current_lecture))
        save.Ansi(field.first.c_str(), field.second.c_str());
      if (r->GetNumberValue(4) < 1) {
        int lecture = in.current_lecture;
        // The lecture number is captured by value, since the edit may run after this loop has
        // moved on.
        PostRowEdit(shared, row, r, [lecture](CTocItemsRptCtlRecord* rec) { rec->SetNumberValue(4, lecture); });
      }
    }
    // A stop during the collecting loop means that nothing is posted, so the server does not
    // receive half of the rows.
    if (sent > 0 && shared->running()) {
      save.Int("in_cnt", sent);
      save.Int("up_cnt", 0);
      PostedReply reply;
      save.Post(&reply, kv_business::ScriptUrl(in.settings, u"product/toc_update").c_str(), kv_business::kSaveTimeoutMs);
      ReplyReader reader;
      int reported = 0;
      reader.Read(reply, ReplyCodes::kPlain);
      const bool parsed = reader.data() != nullptr;
      if (parsed) {
        const TiXmlElement* error = reader.data()->FirstChildElement("error");
        int num = error ? kv_business::AttrInt(error, "num") : 0;
        int cnt = error ? kv_business::AttrInt(error, "cnt") : 0;
        // Both numbers must be 0 for the uploads to begin. A reply without an error element counts
        // as success.
        if (num == 0 && cnt == 0) {
          std::string host = platform::WideToUtf8(in.ftp_host);
          size_t scheme = host.find("://");
          // The scheme is cut off because the upload address below puts its own in front of the
          // host.
          if (scheme != std::string::npos) host = host.substr(scheme + 3);
          // In each pair, row is the list position sent as in_row and item is the index the server
          // gave to that row.
          std::vector<kv_business::ResultEntry> pairs =
              kv_business::SplitResultList(kv_business::AttrText(reader.data(), "result-ids"));
          int done = 0;
          for (const kv_business::ResultEntry& pair : pairs) {
            if (!shared->running()) {
              result.stopped = true;
              break;
            }
            // Counted before the pair is checked, so a skipped pair still moves the total on. With
            // four rows sent, the third pair shows 75 percent even if the second was skipped.
            ++done;
            // The row number comes from the server and is used as a vector index, so it is checked
            // against the bounds first. An item of 0 or less means that no index was given.
            if (pair.row < 0 || pair.row >= count || in.rows[pair.row] == nullptr || pair.item <= 0) continue;
            CTocItemsRptCtlRecord* r = in.rows[pair.row];
            const int row = static_cast<int>(pair.row);
            const int idx = static_cast<int>(pair.item);
            ++result.indexed;
            // idx stays in a local for the rest of the loop body, because the posted edit may not
            // have reached column 1 when the conversion needs the number.
            PostRowEdit(shared, row, r, [idx](CTocItemsRptCtlRecord* rec) { rec->SetNumberValue(1, idx); });
            bool failed = false;
            // Rows under 1024 in column 31 or without a local path are saved but not uploaded.
            // That is no failure: their changed mark is still cleared below.
            if (r->GetUInt64Value(31) >= 1024 && !Cell(r, 29).empty()) {
              const std::u16string local = Cell(r, 29);
              LocalFile file = StatLocal(local);
              // The path must match an entry of the chosen list exactly, and the check in column
              // 36 must be set as well. A path in the row alone does not start an upload.
              const bool chosen =
                  std::find(in.chosen_files.begin(), in.chosen_files.end(), local) != in.chosen_files.end();
              if (r->GetCheckValue(36) && chosen && file.exists && file.length > 0) {
                PostRowEdit(shared, row, r,
                            [](CTocItemsRptCtlRecord* rec) { rec->SetTextValue(38, u"Convert/Uploading"); });
                int px = static_cast<int>(r->GetNumberValue(4));
                // Worked out again here, since the edit that stores the current lecture in the
                // record may still be waiting in the window's queue.
                if (px < 1) px = in.current_lecture;
                // Uploads are sorted by user and lecture: user 7 and lecture 42 give a folder
                // ending in users/user7/prod42/.
                std::string url =
                    platform::StrFormatA("ftp://%s/users/user%d/prod%d/", host.c_str(), in.login->user_idx, px);
                ConversionOutcome c = Convert(in, shared, r, row, idx, url, in.ftp_port);
                if (c.ok) {
                  ++result.uploaded;
                  std::u16string name = Cell(r, 30);
                  INT64 length = c.length;
                  BYTE kind = c.kind;
                  // Name, length and kind are copied into the edit because it outlives this block.
                  // Clearing the check in column 36 keeps the next job from uploading the same
                  // file again, and column 23 takes over the local name from column 30.
                  PostRowEdit(shared, row, r, [kind, length, name](CTocItemsRptCtlRecord* rec) {
                    rec->SetOptionsValue(25, kind);
                    rec->SetCheckValue(36, 0);
                    rec->SetNumberValue(28, static_cast<UINT64>(length));
                    rec->SetTextValue(23, name.c_str());
                    rec->SetTextValue(38, u"OK");
                  });
                  // Counts finished uploads alone, so if the third saved row is the first one
                  // uploaded, its report keys end in _1.
                  ++reported;
                  auto key = [reported](const char* format) { return platform::StrFormatA(format, reported); };
                  report.Int(key("in_idx_%d").c_str(), idx);
                  report.Int(key("in_row_%d").c_str(), row);
                  report.Int(key("in_px_%d").c_str(), px);
                  report.ULong(key("in_co_%d").c_str(), in.login->com_idx);
                  report.ULong(key("in_br_%d").c_str(), in.login->branch_idx);
                  report.Int(key("in_seq_%d").c_str(), static_cast<int>(r->GetNumberValue(9)));
                  report.Ansi(key("in_seqx_%d").c_str(),
                              platform::StrFormatA("%llu", static_cast<unsigned long long>(r->GetVersionNumValue(8))).c_str());
                  report.Int(key("in_valid_%d").c_str(), r->GetCheckValue(6) ? 1 : 0);
                  report.Int(key("in_free_%d").c_str(), r->GetCheckValue(20) ? 1 : 0);
                  report.Int(key("in_play_time_%d").c_str(), static_cast<int>(r->GetTimeSeconds(40)));
                  report.Ansi(key("in_fsize_%d").c_str(), std::to_string(length).c_str());
                  report.Int(key("in_ftype_%d").c_str(), kind);
                  report.Ansi(key("in_fname_%d").c_str(), "");
                  report.Ansi(key("in_fext_%d").c_str(), "");
                  report.Int(key("in_uploaded_%d").c_str(), 1);
                } else {
                  failed = true;
                }
              }
            }
            if (failed) {
              ++result.failed;
              PostRowEdit(shared, row, r, [](CTocItemsRptCtlRecord* rec) { rec->SetTextValue(38, u"FAIL"); });
            }
            // A stopped job marks no further row, the row in hand included.
            if (!shared->running()) {
              result.stopped = true;
              break;
            }
            // The divisor is the number of rows sent, not the number of pairs returned, so the bar
            // stays short of 100 when the server confirms fewer rows. Multiplying in long long
            // avoids an overflow.
            int total = static_cast<int>(done * 100LL / (sent > 0 ? sent : 1));
            PostTotal(shared, total, -1);
            // A failed row keeps its changed mark and its check in column 36, so the next job
            // saves it and tries the upload again.
            if (!failed) PostRowEdit(shared, row, r, [](CTocItemsRptCtlRecord* rec) { rec->SetModified(0, 0, -1); });
          }
        }
      }
      // The report goes out even when nothing was uploaded, with in_cnt 0, but not after a stop.
      // Its answer is not evaluated.
      if (parsed && !result.stopped && shared->running()) {
        report.Int("in_cnt", reported);
        PostedReply ignored;
        report.Post(&ignored, kv_business::ScriptUrl(in.settings, u"product/toc_update").c_str(),
                    kv_business::kSaveTimeoutMs);
      }
    }
    // Catches a stop that came outside the upload loop, for example while the rows were being
    // collected or the save was posted.
    if (!shared->running()) result.stopped = true;
  } else if (in.mode == 3) {
    for (int row = 0; row < count; ++row) {
      if (!shared->running()) {
        result.stopped = true;
        break;
      }
      CTocItemsRptCtlRecord* r = in.rows[row];
      // Unlike the upload, this mode takes rows with a title whether or not they were changed. It
      // saves nothing and leaves the changed marks as they are.
      if (r == nullptr || Cell(r, 12).empty()) continue;
      LocalFile file = StatLocal(Cell(r, 29));
      if (file.exists && file.length > 0) {
        // The empty address keeps the result local. The index comes from the record, since no
        // server reply supplies one here.
        ConversionOutcome c = Convert(in, shared, r, row, static_cast<int>(r->GetNumberValue(1)), std::string(),
                                      in.convert_only_port);
        // A row whose file is missing or empty does not reach this line and is not counted as
        // failed.
        if (c.length <= 0) ++result.failed;
      }
      PostTotal(shared, static_cast<int>(row * 100LL / count), row);
    }
  }
  return result;
}

}  // namespace kv_lecture

// ---- the dialog's upload job -------------------------------------------------------------------

#include "file_upload_dlg.h"
#include "file_upload_text.h"
#include "platform/base/sync.h"
#include "platform/ui/msgbox.h"
#include "ftp_client.h"
#include "text_cipher.h"

namespace {

using kv_lecture::PostToWindowThread;

// The dialog's side of a job: its TOC rows and its progress controls.
class DialogJobView : public kv_lecture::UploadJobView {
 public:
  explicit DialogJobView(CFileUploadDlg* dlg) : dlg_(dlg) {}
  CTocItemsRptCtlRecord* TocRecordAt(int row) override {
    CXTPReportRows* rows = dlg_->GetTocReport().GetRows();
    // A row number from a queued post can be out of date, so it is checked against the present
    // count. Null makes PostRowEdit drop its edit.
    if (!rows || row < 0 || row >= rows->GetCount()) return nullptr;
    CXTPReportRow* r = rows->GetAt(row);
    return r ? dynamic_cast<CTocItemsRptCtlRecord*>(r->GetRecord()) : nullptr;
  }
  void ShowProgress(int type, DWORD kind, int row, int percent, int value, const std::u16string& msg) override {
    dlg_->SetProgressMsgToReportCtrl(type, kind, row, percent, value, kv_lecture::MemberText<WCHAR>(msg).c_str());
  }
  void SetTotalProgress(int percent) override {
    // The window handle is tested because the control may not have been created, or may already be
    // gone, when a queued report arrives.
    if (dlg_->m_wndTotalProgress.m_hWnd) dlg_->m_wndTotalProgress.SetPos(percent);
  }
  void EnsureRowVisible(int row) override {
    CXTPReportRows* rows = dlg_->GetTocReport().GetRows();
    if (!dlg_->GetTocReport().m_hWnd || !rows || row < 0 || row >= rows->GetCount()) return;
    dlg_->GetTocReport().EnsureVisible(rows->GetAt(row));
  }
  void RedrawRows() override { dlg_->GetTocReport().RedrawControl(); }

 private:
  CFileUploadDlg* dlg_;
};

int Ask(CFileUploadDlg* dlg, const std::u16string& text) {
  return ::MessageBox(dlg->m_hWnd, text.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION);
}
void Tell(CFileUploadDlg* dlg, const std::u16string& text, const char16_t* caption, UINT icon) {
  ::MessageBox(dlg->m_hWnd, text.c_str(), caption, MB_OK | icon);
}

// The TOC list's records in row order.
std::vector<CTocItemsRptCtlRecord*> TocRows(CFileUploadDlg* dlg) {
  std::vector<CTocItemsRptCtlRecord*> out;
  CXTPReportRows* rows = dlg->GetTocReport().GetRows();
  for (int i = 0; rows && i < rows->GetCount(); ++i) {
    CXTPReportRow* r = rows->GetAt(i);
    // A row without a TOC record is kept as null and not left out, so that the vector index equals
    // the report row. The save form, the server's pairs and TocRecordAt all depend on that.
    out.push_back(r ? dynamic_cast<CTocItemsRptCtlRecord*>(r->GetRecord()) : nullptr);
  }
  return out;
}

bool HasUserIndex(const CFileUploadDlg* dlg) { return dlg->m_pUserInfo && dlg->m_pUserInfo->user_idx != 0; }

void SetRunning(CFileUploadDlg* dlg, bool on) {
  // Two flags are kept in step: the job's own and the dialog's, which the job also watches through
  // window_flag. Raising just one of them would leave the job looking stopped.
  dlg->m_jobState.shared->SetRunning(on);
  dlg->m_bFtpUploadRunning.store(on ? 1 : 0);
}

void EnableLists(CFileUploadDlg* dlg, BOOL on) {
  if (dlg->GetTocReport().m_hWnd) dlg->GetTocReport().EnableWindow(on);
  if (dlg->GetProductReport().m_hWnd) dlg->GetProductReport().EnableWindow(on);
}

void BusyPicture(CFileUploadDlg* dlg, bool on) {
  if (!dlg->m_wndBusyPicture.m_hWnd) return;
  dlg->m_wndBusyPicture.StartTimer(on ? TRUE : FALSE, 100, on ? 1 : 0);
}

void RestartTimer(CFileUploadDlg* dlg, bool on) {
  if (!dlg->m_hWnd) return;
  // The old timer is killed first, so a second start does not leave two settings behind.
  // m_nTimerID is 0 while no timer runs.
  dlg->KillTimer(FUD_JOB_TIMER_ID);
  dlg->m_nTimerID = on ? dlg->SetTimer(FUD_JOB_TIMER_ID, FUD_JOB_TIMER_MS) : 0;
}

// Step 1 of a job, on the window thread.
void BeginJob(CFileUploadDlg* dlg) {
  // Prepares the window before a job is run or its thread created. The lists are disabled so that
  // the user cannot change rows the job is reading, and the process records are cleared before the
  // run flags go up, so that a stop cannot act on the process of an earlier job.
  dlg->m_jobState.shared->view_alive = true;
  EnableLists(dlg, FALSE);
  {
    std::lock_guard<std::mutex> lock(dlg->m_ffmpegLock);
    dlg->m_ffmpegPi = PROCESS_INFORMATION{};
  }
  dlg->m_jobState.shared->ffmpeg = PROCESS_INFORMATION{};
  SetRunning(dlg, true);
  RestartTimer(dlg, true);
  BusyPicture(dlg, true);
}

// The last step of a job, on the window thread.
void FinishJob(CFileUploadDlg* dlg) {
  // Undoes BeginJob. It is also the way back when the worker thread could not be created.
  EnableLists(dlg, TRUE);
  BusyPicture(dlg, false);
  RestartTimer(dlg, false);
  SetRunning(dlg, false);
}

// The job's input from the dialog, on the window thread.
std::shared_ptr<kv_lecture::UploadJobInput> JobInput(CFileUploadDlg* dlg) {
  // The options and texts are copied at the start, so changing them in the dialog while a job runs
  // has no effect on it. Login, settings and records are plain pointers and must stay valid until
  // the job has ended.
  auto in = std::make_shared<kv_lecture::UploadJobInput>();
  in->mode = dlg->m_nJobMode;
  in->login = dlg->m_pUserInfo;
  in->settings = dlg->m_pRunSetting;
  in->rows = TocRows(dlg);
  in->ffmpeg_path = kv_lecture::SysText(dlg->m_szFfmpegPath);
  in->work_dir = kv_lecture::SysText(dlg->m_szWorkDir);
  in->ftp_host = dlg->LectureFtpHost();
  in->ftp_port = dlg->LectureFtpPort();
  in->convert_only_port = dlg->m_pRunSetting ? dlg->m_pRunSetting->ftp_port : 0;
  in->current_lecture = dlg->m_nCurLectureIdx;
  in->mp3_extract = dlg->m_bMp3Extract != 0;
  in->drop_audio = dlg->m_bAudioRemove != 0;
  in->chosen_files = dlg->m_jobState.chosen_files;
  return in;
}

// The number of changed TOC rows and their length in MB.
int ChangedTocRows(CFileUploadDlg* dlg, double* megabytes) {
  int count = 0;
  double mb = 0;
  for (CTocItemsRptCtlRecord* r : TocRows(dlg)) {
    if (!r || !r->IsModified()) continue;
    ++count;
    // Column 28 is a length in bytes, so 157286400 adds 150 MB to the sum shown in the question.
    mb += static_cast<double>(r->GetUInt64Value(28)) / 1048576.0;
  }
  if (megabytes) *megabytes = mb;
  return count;
}

// The stop of either upload button; the upload button's stop does more.
void StopJob(CFileUploadDlg* dlg, bool full) {
  if (Ask(dlg, u"중지할까요?") != IDYES) return;
  EnableLists(dlg, TRUE);
  // Lowering the flags is enough to end the job at its next check. The thread handle is left alone
  // here: SetFtpFileUploadEnded waits for the worker and closes it. The full stop goes on to end
  // the converter process instead of waiting for it to notice.
  SetRunning(dlg, false);
  if (!full) return;
  RestartTimer(dlg, false);
  dlg->m_jobState.shared->Stop(2000);  // TERM, then KILL
  dlg->GetTocReport().RedrawControl();
  dlg->GetProductReport().RedrawControl();
  BusyPicture(dlg, false);
  Tell(dlg, u"Stopped", u"INFORMATION", MB_ICONINFORMATION);
}

// A toolbar combo's selected item data, when the sender is one with a selection.
bool ComboSelection(NMHDR* hdr, int* value) {
  if (!hdr) return false;
  auto* notify = reinterpret_cast<NMXTPCONTROL*>(hdr);
  auto* combo = dynamic_cast<CXTPControlComboBox*>(notify->pControl);
  // On false the value is left untouched, so callers must not use it unless the result is true.
  if (!combo || combo->GetCurSel() < 0) return false;
  *value = static_cast<int>(combo->GetItemData(combo->GetCurSel()));
  return true;
}

BOOL JobCommand(CFileUploadDlg* dlg, UINT id, UINT) {
  // TRUE reports the command as handled; an id that is not in the list gives FALSE.
  switch (id) {
    case IDC_FUD_UPLOAD_BUTTON: dlg->OnBnClickedFtpFileUploadButton(); return TRUE;
    case ID_FUD_UPLOAD_ALL: dlg->OnBnClickedFtpFileUploadAllButton(); return TRUE;
    case ID_FUD_DETAIL_DB_UPDATE: dlg->OnBnClickedFtpRemoteDetailDbUpdateButton(); return TRUE;
    case ID_FUD_SAVE: dlg->OnBnClickedFtpRemoteCategoryDbUpdateButton(); return TRUE;
    case ID_FUD_REFRESH: dlg->OnBnClickedFtpCategoryRefreshButton(); return TRUE;
    case ID_FUD_LOCAL_FILE_SYNC: dlg->OnBnClickedFtpLocalFileSyncButton(); return TRUE;
    case ID_FUD_FTP_LOGIN: dlg->OnBnClickedFtpLoginButton(); return TRUE;
    case ID_FUD_MP3_EXTRACT: dlg->OnMp3ExtractCheck(); return TRUE;
    case ID_FUD_AUDIO_NO_OUT: dlg->OnAudioRemoveCheck(); return TRUE;
    case ID_FUD_MP4_CONVERT: dlg->OnMovieH264Convert(); return TRUE;
    case ID_FUD_FULLSCREEN: dlg->OnMoviePlayFullScreen(); return TRUE;
    case ID_FUD_SKIP_GEN_FILE: dlg->OnNewMp4FileSkip(); return TRUE;
    default: return FALSE;
  }
}

BOOL JobUpdateCommand(CFileUploadDlg* dlg, CCmdUI* cmd, UINT id) {
  switch (id) {
    case ID_FUD_MP3_EXTRACT: dlg->OnUpdateMp3ExtractCheck(cmd); return TRUE;
    case ID_FUD_AUDIO_NO_OUT: dlg->OnUpdateAudioRemoveCheck(cmd); return TRUE;
    case ID_FUD_MP4_CONVERT: dlg->OnUpdateMovieH264Convert(cmd); return TRUE;
    case ID_FUD_FULLSCREEN: dlg->OnUpdateMoviePlayFullScreen(cmd); return TRUE;
    case ID_FUD_SKIP_GEN_FILE: dlg->OnUpdateNewMp4FileSkip(cmd); return TRUE;
    default: return FALSE;
  }
}

// Constructing this object registers the functions that the dialog calls through its hooks, so no
// other code has to name them.
const CFileUploadDlg::PartRegistration kJobPart([](CFileUploadDlg::PartHooks& h) {
  h.command = JobCommand;
  h.update_command = JobUpdateCommand;
  h.ftp_login = [](CFileUploadDlg* dlg) { return dlg->DoFtpLogin(nullptr, nullptr, nullptr); };
  h.save_lectures = [](CFileUploadDlg* dlg, int ask, int complain) { return dlg->SaveCategoryListDb(ask, complain); };
});

}  // namespace

CFileUploadDlg::JobState::JobState(CFileUploadDlg* owner)
    : dlg(owner),
      shared(std::make_shared<kv_lecture::UploadJobShared>()),
      view(std::make_shared<DialogJobView>(owner)) {
  // The shared block gets a plain pointer, while this object owns the view. Queued posts can keep
  // the block alive longer than the dialog, which is why they must test view_alive before they
  // touch the view.
  shared->view = view.get();
  // A stop of the frame's own (the phone capture's) ends the job too.
  shared->window_flag = &owner->m_bFtpUploadRunning;
}

namespace {

// Stops a running job and waits for its worker; later posts do nothing.
void StopAndWait(CFileUploadDlg* dlg) {
  auto& state = dlg->m_jobState;
  // Cleared first, so that posts already in the queue do nothing when they run later. Then the
  // flag is lowered and the converter ended, because otherwise the wait below could last for a
  // whole conversion. The worker's posts are queued and do not need this thread, so waiting for it
  // here does not deadlock.
  state.shared->view_alive = false;
  if (dlg->m_hFtpUploadThread) {
    dlg->m_bFtpUploadRunning.store(0);
    state.shared->Stop(2000);
    WaitForSingleObject(dlg->m_hFtpUploadThread, INFINITE);
    CloseHandle(dlg->m_hFtpUploadThread);
    // The cleared handle makes a second call skip the wait. That happens when both the shutdown
    // hook and the destructor come here.
    dlg->m_hFtpUploadThread = nullptr;
    dlg->m_dwFtpUploadThreadId = 0;
  }
  state.input.reset();
}

const CFileUploadDlg::PartRegistration kJobShutdown([](CFileUploadDlg::PartHooks& h) { h.shutdown = StopAndWait; });

}  // namespace

CFileUploadDlg::JobState::~JobState() { StopAndWait(dlg); }

std::u16string CFileUploadDlg::LectureFtpHost() const {
  std::u16string host = m_pRunSetting && m_pRunSetting->app_server ? m_pRunSetting->app_server : u"";
  size_t scheme = host.find(u"://");
  if (scheme != std::u16string::npos) host = host.substr(scheme + 3);
  return host;
}

int CFileUploadDlg::LectureFtpPort() const {
  return m_pUserInfo ? m_pUserInfo->mov_port - GFX_LECTURE_FTP_PORT_OFFSET : 0;
}

void CFileUploadDlg::OnBnClickedFtpFileUploadButton() {
  // The button has two roles: while a worker handle exists it offers to stop, otherwise it starts
  // a job.
  if (m_hFtpUploadThread) {
    StopJob(this, true);
    return;
  }
  // The lecture rows are saved first, without a question and without a message when none were
  // changed.
  SaveCategoryListDb(0, 0);
  double mb = 0;
  const int count = ChangedTocRows(this, &mb);
  if (count == 0) {
    Tell(this, u"Nothing changed.", u"ERROR", MB_ICONERROR);
    return;
  }
  if (Ask(this, kv_lecture::UploadQuestionText(count, mb, m_nFileLimitSize, m_nItemWxH, m_nMp3BitRate,
                                               m_bAudioRemove != 0)) != IDYES)
    return;
  if (!HasUserIndex(this))
    Tell(this, u"You have no user index: the files are converted only, nothing is uploaded.", u"INFORMATION",
         MB_ICONINFORMATION);
  FtpFileUploadThreadStart(HasUserIndex(this) ? FUD_JOB_MODE_UPLOAD : FUD_JOB_MODE_CONVERT);
}

void CFileUploadDlg::OnBnClickedFtpFileUploadAllButton() {
  // This button's stop lowers the run flags and leaves the converter process to end by itself,
  // unlike the upload button's stop.
  if (m_hFtpUploadThread) {
    StopJob(this, false);
    return;
  }
  int checked = 0;
  CXTPReportRecords* records = GetProductReport().GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* r = dynamic_cast<CProductRptCtlRecord*>(records->GetAt(i));
    if (r && r->GetCheckValue(14)) ++checked;
  }
  if (checked == 0) {
    Tell(this, u"체크한 파일이 없어서, 업로드를 진행하지 못합니다.", u"ERROR", MB_ICONERROR);
    return;
  }
  if (Ask(this, platform::StrFormatW(u"체크된 (%d개) 강의를 계속해서 업로드 할까요?\n\n진행 할까요?", checked)) != IDYES)
    return;
  FtpFileUploadThreadStart(FUD_JOB_MODE_UPLOAD);
}

void CFileUploadDlg::OnBnClickedFtpRemoteDetailDbUpdateButton() {
  if (IsJobRunning()) return;  // the worker owns the rows and the process record until it ends
  const int count = ChangedTocRows(this, nullptr);
  if (count == 0) {
    Tell(this, u"수정된게 없습니다.", u"ERROR", MB_ICONERROR);
    return;
  }
  if (Ask(this, platform::StrFormatW(u"%d개가 수정되었습니다.\n(업로드에 시간이 많이 걸립니다.)\n\n저장 & 업로드 할까요?",
                                     count)) != IDYES)
    return;
  // Called from the window thread, so the window does not respond until the whole job is done. The
  // question above warns that it takes long.
  SaveDetailListToDb(nullptr);
}

void CFileUploadDlg::OnBnClickedFtpRemoteCategoryDbUpdateButton() { SaveCategoryListDb(1, 0); }

void CFileUploadDlg::OnBnClickedFtpCategoryRefreshButton() { LoadList(); }

void CFileUploadDlg::OnBnClickedFtpLocalFileSyncButton() {
  if (IsJobRunning()) return;
  SyncLocalFile(nullptr, nullptr, nullptr);
}

// A running job keeps the MP3 and audio options it copied at its start; switching them here
// affects the next one.
void CFileUploadDlg::OnMp3ExtractCheck() { m_bMp3Extract = !m_bMp3Extract; }
void CFileUploadDlg::OnAudioRemoveCheck() { m_bAudioRemove = !m_bAudioRemove; }
void CFileUploadDlg::OnMovieH264Convert() { m_bH264Convert = !m_bH264Convert; }
void CFileUploadDlg::OnMoviePlayFullScreen() { m_bPlayFullScreen = !m_bPlayFullScreen; }
void CFileUploadDlg::OnNewMp4FileSkip() { m_bNewMp4FileSkip = !m_bNewMp4FileSkip; }
void CFileUploadDlg::OnUpdateMp3ExtractCheck(CCmdUI* cmd) { if (cmd) cmd->SetCheck(m_bMp3Extract ? 1 : 0); }
void CFileUploadDlg::OnUpdateAudioRemoveCheck(CCmdUI* cmd) { if (cmd) cmd->SetCheck(m_bAudioRemove ? 1 : 0); }
void CFileUploadDlg::OnUpdateMovieH264Convert(CCmdUI* cmd) { if (cmd) cmd->SetCheck(m_bH264Convert ? 1 : 0); }
void CFileUploadDlg::OnUpdateMoviePlayFullScreen(CCmdUI* cmd) { if (cmd) cmd->SetCheck(m_bPlayFullScreen ? 1 : 0); }
void CFileUploadDlg::OnUpdateNewMp4FileSkip(CCmdUI* cmd) { if (cmd) cmd->SetCheck(m_bNewMp4FileSkip ? 1 : 0); }

void CFileUploadDlg::OnCbnSelchangeToolbarOutputBitRateCombo(NMHDR* hdr, LRESULT* result) {
  int value = 0;
  // If the sender is no combo box or has nothing selected, the earlier setting stays in force.
  if (ComboSelection(hdr, &value)) m_nMp3BitRate = value;
  if (result) *result = 0;
}
void CFileUploadDlg::OnCbnSelchangeToolbarOutputFileSizeCombo(NMHDR* hdr, LRESULT* result) {
  int value = 0;
  if (ComboSelection(hdr, &value)) m_nFileLimitSize = value;
  if (result) *result = 0;
}
void CFileUploadDlg::OnCbnSelchangeToolbarOutputWxHCombo(NMHDR* hdr, LRESULT* result) {
  int value = 0;
  if (ComboSelection(hdr, &value)) m_nItemWxH = value;
  if (result) *result = 0;
}

int CFileUploadDlg::FtpFileUploadThreadStart(int mode) {
  if (m_hFtpUploadThread) return 0;  // one job at a time
  m_nJobMode = mode;
  // The order matters. The run flags must be up before the thread starts, or the job would end at
  // its first check, and the input must be stored before then too, because the worker takes it
  // from m_jobState.
  BeginJob(this);
  m_jobState.input = JobInput(this);
  DWORD id = 0;
  m_hFtpUploadThread = CreateThread(nullptr, 0, &CFileUploadDlg::FtpFileUploadThread_Proc, this, 0, &id);
  m_dwFtpUploadThreadId = id;
  if (!m_hFtpUploadThread) FinishJob(this);
  return 1;
}

// Runs on the worker. Both calls see that they are off the window thread: the first does the job
// here, the second just posts itself to the window and returns, which lets this thread end so that
// the window can wait for it.
DWORD CFileUploadDlg::FtpFileUploadThread_Proc(void* arg) {
  auto* dlg = static_cast<CFileUploadDlg*>(arg);
  if (!dlg) return 0;
  dlg->SaveDetailListToDb(nullptr);
  dlg->SetFtpFileUploadEnded();
  return 0;
}

// The calling thread decides the path: the window thread prepares, runs and finishes the job in
// one call, the worker just runs what FtpFileUploadThreadStart prepared. Both return the number of
// rows for which the server gave an index.
int CFileUploadDlg::SaveDetailListToDb(const WCHAR*) {
  if (platform::ui::IsUiThread()) {
    // The detail save: the whole job here, blocking the window.
    BeginJob(this);
    std::shared_ptr<kv_lecture::UploadJobInput> in = JobInput(this);
    kv_lecture::UploadJobResult result = kv_lecture::RunUploadJob(*in, m_jobState.shared);
    FinishJob(this);
    return result.indexed;
  }
  // On the worker: the window gave the input; the last step is posted back.
  std::shared_ptr<kv_lecture::UploadJobInput> in = m_jobState.input;
  // Held locally so that the shared block outlives the job and the post that follows it.
  std::shared_ptr<kv_lecture::UploadJobShared> shared = m_jobState.shared;
  if (!in) return 0;
  kv_lecture::UploadJobResult result = kv_lecture::RunUploadJob(*in, shared);
  CFileUploadDlg* dlg = this;
  // Posted ahead of the closing step from the thread procedure, so the lists are usable again
  // before the worker's handle is closed.
  PostToWindowThread([shared, dlg] {
    if (shared->view_alive) FinishJob(dlg);
  });
  return result.indexed;
}

void CFileUploadDlg::SetFtpFileUploadEnded() {
  // Off the window thread the call posts itself and returns. The worker must not go further, since
  // it would be waiting for its own end.
  if (!platform::ui::IsUiThread()) {
    std::shared_ptr<kv_lecture::UploadJobShared> shared = m_jobState.shared;
    CFileUploadDlg* dlg = this;
    PostToWindowThread([shared, dlg] {
      if (shared->view_alive) dlg->SetFtpFileUploadEnded();
    });
    return;
  }
  if (m_hFtpUploadThread) {
    WaitForSingleObject(m_hFtpUploadThread, INFINITE);  // the worker has returned from its job
    CloseHandle(m_hFtpUploadThread);
    m_hFtpUploadThread = nullptr;
    m_dwFtpUploadThreadId = 0;
  }
  m_jobState.input.reset();
  GetTocReport().RedrawControl();
  GetProductReport().RedrawControl();
  RestartTimer(this, false);
  BusyPicture(this, false);
  SetRunning(this, false);
  // The message comes last because it keeps its own message loop running while it is open. By then
  // the handle, the input and the run flags have been cleared, so the dialog is already ready for
  // another job.
  Tell(this, u"Finished", u"INFORMATION", MB_ICONINFORMATION);
}

void CFileUploadDlg::SetProgressMsgToReportCtrl(int type, DWORD kind, int row, int percent, int value,
                                                const WCHAR* msg) {
  if (type != 2 && type != 3) return;
  const std::u16string text = kv_lecture::SysText(msg);
  if (m_wndFileProgress.m_hWnd) m_wndFileProgress.SetPos(percent);
  if (m_wndStatusLabel.m_hWnd) m_wndStatusLabel.SetWindowText(text.c_str());
  // For these three kinds the message is taken as a path, and the part after the last backslash
  // becomes the file name: "C:\lec\a.mp4" gives "a.mp4". Other kinds clear the names so that an
  // old one does not linger.
  if (kind == 1 || kind == 2 || kind == 4) {
    m_strCurFilePath = text.c_str();
    size_t slash = text.find_last_of(u'\\');
    m_strCurFileName = (slash == std::u16string::npos ? text : text.substr(slash + 1)).c_str();
    m_nCurMsgKind = static_cast<int>(kind);
  } else {
    m_strCurFilePath.Empty();
    m_strCurFileName.Empty();
    m_nCurMsgKind = 0;
  }
  CXTPReportRows* rows = GetTocReport().GetRows();
  if (rows && row >= 0 && row < rows->GetCount()) {
    auto* r = rows->GetAt(row) ? dynamic_cast<CTocItemsRptCtlRecord*>(rows->GetAt(row)->GetRecord()) : nullptr;
    if (r) {
      r->SetTextValue(38, text.c_str());
      // Type 3 reports also store their value in column 31, the column RunUploadJob compares with
      // 1024. A negative value is stored as 0, because the cast to an unsigned type would make it
      // huge.
      if (type == 3) r->SetNumberValue(31, static_cast<UINT64>(value < 0 ? 0 : value));
    }
  }
  GetTocReport().RedrawControl();
}

int CFileUploadDlg::callback_work_progress2(void* owner, int percent, int row, double, double, int type, DWORD kind,
                                            int value, const WCHAR* msg, int, void*) {
  auto* dlg = static_cast<CFileUploadDlg*>(owner);
  if (!dlg) return 0;
  if (platform::ui::IsUiThread()) {
    dlg->SetProgressMsgToReportCtrl(type, kind, row, percent, value, msg);
    return 0;
  }
  std::shared_ptr<kv_lecture::UploadJobShared> shared = dlg->m_jobState.shared;
  // The text is copied before posting, since the caller's buffer need not last beyond this call. A
  // null message becomes an empty text.
  std::u16string text = msg ? msg : u"";
  PostToWindowThread([shared, dlg, type, kind, row, percent, value, text] {
    if (shared->view_alive) dlg->SetProgressMsgToReportCtrl(type, kind, row, percent, value, text.c_str());
  });
  // Returns 0 whatever the job's state, so unlike RowProgressCallback this one does not ask the
  // sender to stop.
  return 0;
}

int CFileUploadDlg::DoFtpLogin(const char*, const char*, int* error) {
  // The code reported when there are no settings to log in with; the state is 0 in that case. The
  // two text arguments are not used, the login data come from the settings.
  int code = 2;
  int state = m_pRunSetting ? GfxFtpLogin(m_pRunSetting, &code, nullptr) : 0;
  m_nFtpLoginState = state;
  if (error) *error = code;
  return state;
}

void CFileUploadDlg::SetFfmpegDir(const WCHAR* folder) {
  std::u16string dir = kv_lecture::SysText(folder);
  if (!dir.empty() && dir.back() != u'\\' && dir.back() != u'/') dir += u'\\';
  // With MAX_PATH at 260, a folder of up to 247 characters passes. Adding the ten of "ffmpeg.exe"
  // and the closing zero gives 258, which still fits. A longer folder empties all three members,
  // so no cut-off path is ever run.
  if (dir.size() >= MAX_PATH - 12) dir.clear();
  kv_lecture::CopyToMember(m_szFfmpegDir, dir);
  kv_lecture::CopyToMember(m_szFfmpegPath, dir.empty() ? std::u16string() : dir + u"ffmpeg.exe");
  kv_lecture::CopyToMember(m_szFfplayPath, dir.empty() ? std::u16string() : dir + u"ffplay.exe");
}

void CFileUploadDlg::SetFtpLocalDir(const WCHAR* folder) {
  kv_lecture::CopyToMember(m_szFtpLocalDir, kv_lecture::SysText(folder));
}

int CFileUploadDlg::FtpFileUploadCurCategoryProc(int, int* out1, int* out2) {
  if (out1) *out1 = 0;
  if (out2) *out2 = 0;
  return 0;
}

// Posts the changed lecture records in one form and then clears the changed mark on those the
// server confirms. ask puts a question first, complain shows a message when there is nothing to
// save. The result is the number of confirmed records, and 0 also stands for nothing changed, a
// refusal or no user index.
int CFileUploadDlg::SaveCategoryListDb(int ask, int complain) {
  std::vector<std::pair<int, CProductRptCtlRecord*>> changed;
  CXTPReportRecords* records = GetProductReport().GetRecords();
  for (int i = 0; records && i < records->GetCount(); ++i) {
    auto* r = dynamic_cast<CProductRptCtlRecord*>(records->GetAt(i));
    // The position in the record list is kept, not the visible row, because the reply is matched
    // against the same list further down.
    if (r && r->IsModified()) changed.emplace_back(i, r);
  }
  if (changed.empty()) {
    if (complain) Tell(this, u"Nothing modified", u"ERROR", MB_ICONERROR);
    return 0;
  }
  if (ask && Ask(this, platform::StrFormatW(u"%d개의 강의(상품)가 수정되었습니다.\n\n강의를 저장 할까요?",
                                            static_cast<int>(changed.size()))) != IDYES)
    return 0;
  if (!HasUserIndex(this)) return 0;
  kv_business::FormRequest form;
  form.Begin(m_pUserInfo, "xml");
  form.SaveKeys(1);
  int n = 0;
  for (const auto& entry : changed) {
    const int index = entry.first;
    CProductRptCtlRecord* r = entry.second;
    ++n;
    // The suffix counts the records sent from 1, while in_row carries the list position. The
    // helpers below build on this one and read the record of the current pass.
    auto key = [n](const char* format) { return platform::StrFormatA(format, n); };
    auto num = [&](const char* format, int column) {
      form.Ansi(key(format).c_str(), std::to_string(static_cast<long long>(r->GetNumberValue(column))).c_str());
    };
    auto text = [&](const char* format, int column) {
      form.Ansi(key(format).c_str(), platform::WideToUtf8(static_cast<LPCTSTR>(r->GetTextValue(column))).c_str());
    };
    auto option = [&](const char* format, int column) {
      form.Ansi(key(format).c_str(), std::to_string(r->GetOptionsValue(column)).c_str());
    };
    auto money = [&](const char* format, int column) {
      // Amounts go out with six decimals, so 15000 is sent as "15000.000000". Columns sent through
      // num lose their fraction instead.
      form.Ansi(key(format).c_str(), platform::StrFormatA("%lf", r->GetNumberValue(column)).c_str());
    };
    auto check = [&](const char* format, int column) {
      form.Ansi(key(format).c_str(), r->GetCheckValue(column) ? "1" : "0");
    };
    auto date = [&](const char* format, int column) {
      SYSTEMTIME st{};
      // Starts zeroed, so a date that is not filled in goes out as "0-00-00".
      r->GetDateValue(column, st);
      form.Ansi(key(format).c_str(), platform::StrFormatA("%d-%02d-%02d", st.wYear, st.wMonth, st.wDay).c_str());
    };
    form.Ansi(key("in_row_%d").c_str(), std::to_string(index).c_str());
    num("in_idx_%d", 1);
    option("in_ct_%d", 5);
    option("in_grade_%d", 8);
    option("in_type_%d", 9);
    option("in_grp_%d", 6);
    num("in_year_%d", 10);
    option("in_lec_group_%d", 4);
    date("in_base_date_%d", 49);
    date("in_start_%d", 47);
    date("in_end_%d", 48);
    text("in_tit_%d", 7);
    form.Ansi(key("in_grp_cnt_%d").c_str(),
              std::to_string(kv_lecture::GroupTitleCount(static_cast<LPCTSTR>(r->GetTextValue(41)))).c_str());
    text("in_grp_tit_%d", 41);
    text("in_ans_%d", 42);
    form.Ansi(key("in_seq_%d").c_str(),
              platform::StrFormatA("%llu", static_cast<unsigned long long>(r->GetVersionNumValue(3))).c_str());
    num("in_toc_cnt_%d", 30);
    num("in_lec_day_%d", 31);
    num("in_lec_rate_%d", 43);
    num("in_option_cnt_%d", 39);
    num("in_importance_%d", 44);
    option("in_currency_%d", 32);
    money("in_book_cost_%d", 37);
    money("in_exam_fee_%d", 38);
    num("in_teacher_%d", 12);
    num("in_writer_%d", 45);
    money("in_price_%d", 33);
    money("in_price2_%d", 34);
    money("in_price3_%d", 35);
    money("in_shipping_cost_%d", 36);
    check("in_public_%d", 15);
    check("in_free_%d", 18);
    check("in_rental_%d", 19);
    check("in_sale_%d", 17);
    check("in_exam_%d", 16);
    check("in_valid_%d", 14);
    num("in_term_%d", 11);
  }
  form.Int("in_cnt", n);
  form.Int("up_cnt", 0);
  kv_business::PostedReply reply;
  form.Post(&reply, kv_business::ScriptUrl(m_pRunSetting, u"product/item_update").c_str(),
            kv_business::kSaveTimeoutMs);
  int count = 0;
  kv_business::ReplyReader reader;
  reader.Read(reply, kv_business::ReplyCodes::kPlain);
  if (reader.data() != nullptr) {
    const TiXmlElement* error = reader.data()->FirstChildElement("error");
    if ((!error || (kv_business::AttrInt(error, "num") == 0 && kv_business::AttrInt(error, "cnt") == 0))) {
      for (const kv_business::ResultEntry& pair :
           kv_business::SplitResultList(kv_business::AttrText(reader.data(), "result-ids"))) {
        // The position comes from the server, so it is checked against the list before use, and
        // pairs without a valid index are passed over.
        if (pair.item <= 0 || !records || pair.row < 0 || pair.row >= records->GetCount()) continue;
        auto* r = dynamic_cast<CProductRptCtlRecord*>(records->GetAt(static_cast<int>(pair.row)));
        if (!r) continue;
        ++count;
        r->SetNumberValue(1, static_cast<int>(pair.item));
        // Records missing from the reply keep their mark and are sent again with the next save.
        r->SetModified(0, 0, -1);
      }
    }
  }
  GetProductReport().RedrawControl();
  return count;
}
