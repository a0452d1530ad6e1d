// The lecture manager's upload job: the changed TOC rows are saved to the web
// service, their media files converted and uploaded on a worker thread with
// progress in the rows, the uploads reported back; the lecture rows are saved
// and the conversion options kept.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QMetaObject>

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

int WxhHeight(std::u16string_view wxh) {
  size_t x = wxh.find_first_of(u"xX*");
  if (x == std::u16string_view::npos) return 0;
  long long value = 0;
  size_t i = x + 1;
  while (i < wxh.size() && wxh[i] == u' ') ++i;
  size_t digits = 0;
  for (; i < wxh.size() && wxh[i] >= u'0' && wxh[i] <= u'9' && digits < 9; ++i, ++digits)
    value = value * 10 + (wxh[i] - u'0');
  return digits == 0 ? 0 : static_cast<int>(value);
}

namespace {

int WxhWidth(std::u16string_view wxh) {
  long long value = 0;
  size_t i = 0, digits = 0;
  while (i < wxh.size() && wxh[i] == u' ') ++i;
  for (; i < wxh.size() && wxh[i] >= u'0' && wxh[i] <= u'9' && digits < 9; ++i, ++digits)
    value = value * 10 + (wxh[i] - u'0');
  return digits == 0 ? 0 : static_cast<int>(value);
}

}  // namespace

std::u16string CanvasArgument(int frameHeight, std::u16string_view wxh, int resize) {
  int height = frameHeight > 0 ? frameHeight : WxhHeight(wxh);
  if (resize >= 1 && resize <= 100) {
    if (height <= 0) return {};
    height = static_cast<int>(static_cast<long long>(height) * resize / 100);
  } else {
    height = resize;
  }
  return platform::StrFormatW(u"-1:%d", height);
}

std::u16string ScaledWxh(std::u16string_view wxh, int resize) {
  int height = WxhHeight(wxh);
  if (resize < 1 || resize > 99 || height <= 0) return std::u16string(wxh);
  long long width = WxhWidth(wxh);
  return platform::StrFormatW(u"%dx%d", static_cast<int>(width * resize / 100),
                              static_cast<int>(static_cast<long long>(height) * resize / 100));
}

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
  if (app == nullptr || platform::ui::IsUiThread()) {
    fn();
    return;
  }
  QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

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

LocalFile StatLocal(const std::u16string& path) {
  LocalFile out;
  if (path.empty()) return out;
  struct stat st {};
  if (::stat(platform::NativePath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return out;
  out.exists = true;
  out.length = static_cast<unsigned long long>(st.st_size);
  struct tm local {};
  time_t t = st.st_mtime;
  localtime_r(&t, &local);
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
  size_t at = name.find(u"20");
  if (at != std::u16string::npos) {
    SYSTEMTIME st{};
    if (Str2DateTimeW(name.c_str() + at, &st, nullptr, 2, nullptr, 0) >= 3 && st.wYear >= 1970) return st;
  }
  return file.time;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> TocSaveFields(CTocItemsRptCtlRecord* r, int n, int row,
                                                               const login_info_s* login, int currentLecture) {
  std::vector<std::pair<std::string, std::string>> f;
  if (r == nullptr || login == nullptr) return f;
  auto key = [n](const char* format) { return platform::StrFormatA(format, n); };
  int px = static_cast<int>(r->GetNumberValue(4));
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
  f.emplace_back(key("in_wxh_%d"),
                 platform::WideToUtf8(ScaledWxh(Cell(r, 26), static_cast<int>(r->GetOptionsValue(44)))));
  std::u16string localPath = Cell(r, 29);
  if (localPath.empty()) {
    f.emplace_back(key("in_fsize_%d"), "-1");
  } else {
    LocalFile file = StatLocal(localPath);
    if (file.exists && file.length > 0) {
      SYSTEMTIME t = NamedFileTime(Cell(r, 30), file);
      SYSTEMTIME stored{};
      r->GetDateValue(27, stored);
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
  std::shared_ptr<UploadJobShared> shared;
  int final_code = -1;  // the value of the 100 % report; -1: none came
  bool final_seen = false;
};

// Posts one report to the window.
void PostProgress(const std::shared_ptr<UploadJobShared>& shared, int type, DWORD kind, int row, int percent,
                  int value, std::u16string msg) {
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
  return p->shared->running() ? 0 : -1;
}

// Edits a row on the window thread, when it still holds the record.
void PostRowEdit(const std::shared_ptr<UploadJobShared>& shared, int row, CTocItemsRptCtlRecord* record,
                 std::function<void(CTocItemsRptCtlRecord*)> edit) {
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
    if (visibleRow >= 0) shared->view->EnsureRowVisible(visibleRow);
    if (percent >= 0) shared->view->SetTotalProgress(percent);
  });
}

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
  if (!file.exists || file.length == 0) return out;
  TCHAR ext[MAX_PATH] = {0};
  size_t dot = source.rfind(u'.');
  std::u16string sourceExt = dot == std::u16string::npos ? std::u16string() : source.substr(dot + 1);
  int type = GfxGetAssociatedFileExtAndType(sourceExt.c_str(), ext);
  BYTE flags = type == 3 ? 4 : (in.mp3_extract ? 7 : 3);
  std::u16string thumb = source + u".n.jpg";
  int frameHeight = 0;
  {
    int w = 0, h = 0, d = 0;
    TCHAR info[MAX_PATH] = {0};
    if (GfxIsExistFile(thumb.c_str()) && GfxFfMpegGetFrameInfoAndExtractJpg(source.c_str(), &w, &h, &d, info, thumb.c_str(), 1, 100) > 0)
      frameHeight = h;
  }
  std::u16string scale = CanvasArgument(frameHeight, Cell(r, 26), static_cast<int>(r->GetOptionsValue(44)));
  int maxSize = static_cast<int>(r->GetOptionsValue(45)) * 1000000;
  int px = static_cast<int>(r->GetNumberValue(4));
  if (px < 1) px = in.current_lecture;
  TCHAR outPath[MAX_PATH] = {0}, outThumb[MAX_PATH] = {0};
  BYTE kind = 0;
  int result = 0;
  void* reserved = nullptr;
  RowProgress progress{shared};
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
  out.ok = length > 0 && progress.final_seen && progress.final_code == 0;
  return out;
}

}  // namespace

UploadJobResult RunUploadJob(const UploadJobInput& in, const std::shared_ptr<UploadJobShared>& shared) {
  UploadJobResult result;
  if (!shared) return result;
  const int count = static_cast<int>(in.rows.size());
  if (in.mode == 1 && in.login != nullptr && in.login->user_idx != 0) {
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
      if (r == nullptr || Cell(r, 12).empty()) continue;
      PostTotal(shared, -1, row);
      if (!r->IsModified()) continue;
      ++sent;
      for (const auto& field : TocSaveFields(r, sent, row, in.login, in.current_lecture))
        save.Ansi(field.first.c_str(), field.second.c_str());
      if (r->GetNumberValue(4) < 1) {
        int lecture = in.current_lecture;
        PostRowEdit(shared, row, r, [lecture](CTocItemsRptCtlRecord* rec) { rec->SetNumberValue(4, lecture); });
      }
    }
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
        if (num == 0 && cnt == 0) {
          std::string host = platform::WideToUtf8(in.ftp_host);
          size_t scheme = host.find("://");
          if (scheme != std::string::npos) host = host.substr(scheme + 3);
          std::vector<kv_business::ResultEntry> pairs =
              kv_business::SplitResultList(kv_business::AttrText(reader.data(), "result-ids"));
          int done = 0;
          for (const kv_business::ResultEntry& pair : pairs) {
            if (!shared->running()) {
              result.stopped = true;
              break;
            }
            ++done;
            if (pair.row < 0 || pair.row >= count || in.rows[pair.row] == nullptr || pair.item <= 0) continue;
            CTocItemsRptCtlRecord* r = in.rows[pair.row];
            const int row = static_cast<int>(pair.row);
            const int idx = static_cast<int>(pair.item);
            ++result.indexed;
            PostRowEdit(shared, row, r, [idx](CTocItemsRptCtlRecord* rec) { rec->SetNumberValue(1, idx); });
            bool failed = false;
            if (r->GetUInt64Value(31) >= 1024 && !Cell(r, 29).empty()) {
              LocalFile file = StatLocal(Cell(r, 29));
              if (r->GetCheckValue(36) && file.exists && file.length > 0) {
                PostRowEdit(shared, row, r,
                            [](CTocItemsRptCtlRecord* rec) { rec->SetTextValue(38, u"Convert/Uploading"); });
                int px = static_cast<int>(r->GetNumberValue(4));
                if (px < 1) px = in.current_lecture;
                std::string url =
                    platform::StrFormatA("ftp://%s/users/user%d/prod%d/", host.c_str(), in.login->user_idx, px);
                ConversionOutcome c = Convert(in, shared, r, row, idx, url, in.ftp_port);
                if (c.ok) {
                  ++result.uploaded;
                  std::u16string name = Cell(r, 30);
                  INT64 length = c.length;
                  BYTE kind = c.kind;
                  PostRowEdit(shared, row, r, [kind, length, name](CTocItemsRptCtlRecord* rec) {
                    rec->SetOptionsValue(25, kind);
                    rec->SetCheckValue(36, 0);
                    rec->SetNumberValue(28, static_cast<UINT64>(length));
                    rec->SetTextValue(23, name.c_str());
                    rec->SetTextValue(38, u"OK");
                  });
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
            int total = static_cast<int>(done * 100LL / (sent > 0 ? sent : 1));
            PostTotal(shared, total, -1);
            if (!failed) PostRowEdit(shared, row, r, [](CTocItemsRptCtlRecord* rec) { rec->SetModified(0, 0, -1); });
          }
        }
      }
      if (parsed && !result.stopped && shared->running()) {
        report.Int("in_cnt", reported);
        PostedReply ignored;
        report.Post(&ignored, kv_business::ScriptUrl(in.settings, u"product/toc_update").c_str(),
                    kv_business::kSaveTimeoutMs);
      }
    }
    if (!shared->running()) result.stopped = true;
  } else if (in.mode == 3) {
    for (int row = 0; row < count; ++row) {
      if (!shared->running()) {
        result.stopped = true;
        break;
      }
      CTocItemsRptCtlRecord* r = in.rows[row];
      if (r == nullptr || Cell(r, 12).empty()) continue;
      LocalFile file = StatLocal(Cell(r, 29));
      if (file.exists && file.length > 0) {
        ConversionOutcome c = Convert(in, shared, r, row, static_cast<int>(r->GetNumberValue(1)), std::string(),
                                      in.convert_only_port);
        if (c.length <= 0) ++result.failed;
      }
      PostTotal(shared, static_cast<int>(row * 100LL / count), row);
    }
  }
  return result;
}

}  // namespace kv_lecture
