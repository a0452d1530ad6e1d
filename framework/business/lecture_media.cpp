// Lecture media: conversion with ffmpeg, uploads to and deletions from the
// lecture FTP server, the TOC item delete on the web API, the JPEG writer.
#include "lecture_media.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <climits>
#include <cstddef>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

// jmorecfg.h would declare INT32 and INT16 of its own beside the platform's.
#ifndef XMD_H
#define XMD_H
#endif
#include <jpeglib.h>

#include "business_call.h"
#include "ftp_client.h"
#include "platform/base/codepage.h"
#include "platform/base/sync.h"
#include "platform/fs/path.h"
#include "text_cipher.h"

namespace {

using kv_business::AttrInt;
using kv_business::FormRequest;
using kv_business::PostedReply;

// ---- small helpers --------------------------------------------------------------------------

std::string Native(const TCHAR* path) { return path && path[0] ? platform::NativePath(path) : std::string(); }
std::u16string Wide(const std::string& utf8) { return platform::Utf8ToWide(utf8); }

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool EndsWithNoCase(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  return s.size() >= n && Lower(s.substr(s.size() - n)) == suffix;
}

struct FileState {
  bool exists = false;
  INT64 size = 0;
  struct stat st {};
};

FileState StateOf(const std::string& path) {
  FileState f;
  if (!path.empty() && ::stat(path.c_str(), &f.st) == 0 && S_ISREG(f.st.st_mode)) {
    f.exists = true;
    f.size = static_cast<INT64>(f.st.st_size);
  }
  return f;
}

// A program path as the process layer starts it: the file itself, or "x"
// for a missing "x.exe". Only a full path counts: a bare or relative name
// would be looked up in the current folder.
std::string ProgramPath(const TCHAR* path) { return GfxLectureProgramPath(path); }

// The file's mode and time stamps from `from` (a later run then finds it up to date).
void CopyFileStatus(const std::string& to, const struct stat& from) {
  ::chmod(to.c_str(), from.st_mode & 07777);
  const struct timespec times[2] = {from.st_atim, from.st_mtim};
  ::utimensat(AT_FDCWD, to.c_str(), times, 0);
}

std::u16string Clock(int seconds) {
  if (seconds < 0) seconds = 0;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return Wide(buf);
}

// "<w>:<h>" with integers of up to five digits (a leading '-' allowed).
bool ValidScale(const std::u16string& s) {
  size_t i = 0;
  auto number = [&] {
    if (i < s.size() && s[i] == u'-') ++i;
    const size_t from = i;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ++i;
    return i > from && i - from <= 5;
  };
  if (!number()) return false;
  if (i >= s.size() || s[i] != u':') return false;
  ++i;
  return number() && i == s.size();
}

void CopyOutPath(TCHAR* out, const std::string& path) {
  if (!out) return;
  out[0] = 0;
  const std::u16string w = Wide(path);
  if (w.size() >= MAX_PATH) return;
  std::copy(w.begin(), w.end(), out);
  out[w.size()] = 0;
}

bool RunOn(BYTE* runFlag) {
  return !runFlag || std::atomic_ref<BYTE>(*runFlag).load(std::memory_order_acquire) == 1;
}

// ---- movie credentials ----------------------------------------------------------------------

// The movie-server user and password of the login record, deciphered for the
// life of the object and wiped when it goes.
class MovieCredentials {
 public:
  explicit MovieCredentials(const login_info_s* login) {
    if (!login) return;
    char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    // The record is packed: its time stamp is copied out, never read in place.
    uint16_t stamp[6];
    std::memcpy(stamp, reinterpret_cast<const char*>(login) + offsetof(login_info_s, login_time), sizeof stamp);
    char text[sizeof login->mov_uid + 1];
    user_ = Decipher(login->mov_uid, sizeof login->mov_uid, stamp, key, text);
    password_ = Decipher(login->mov_pwd, sizeof login->mov_pwd, stamp, key, text);
    explicit_bzero(key, sizeof key);
  }
  ~MovieCredentials() {
    Wipe(user_);
    Wipe(password_);
  }
  MovieCredentials(const MovieCredentials&) = delete;
  MovieCredentials& operator=(const MovieCredentials&) = delete;

  bool present() const { return user_ && user_[0] && password_ && password_[0]; }
  const char* user() const { return user_ ? user_ : ""; }
  const char* password() const { return password_ ? password_ : ""; }

 private:
  static char* Decipher(const char* field, size_t size, const uint16_t* stamp, const char* key, char* text) {
    std::memcpy(text, field, size);
    text[size] = 0;
    if (!text[0]) return nullptr;
    int length = 0;
    return GfxCipherDecrypt2A(text, key, &length, stamp[0], stamp[1], stamp[2], stamp[3], stamp[4], stamp[5], 0, 0,
                              0, FALSE);
  }
  static void Wipe(char*& p) {
    if (!p) return;
    explicit_bzero(p, std::strlen(p));
    std::free(p);
    p = nullptr;
  }
  char* user_ = nullptr;
  char* password_ = nullptr;
};

// ---- running ffmpeg -------------------------------------------------------------------------

// Guards every process record that a conversion writes and a stop reads.
std::mutex& ProcessLock() {
  static std::mutex lock;
  return lock;
}

constexpr DWORD kStopGraceMs = 3000;

std::vector<std::string> Utf8Args(const std::vector<std::u16string>& args) {
  std::vector<std::string> out;
  out.reserve(args.size());
  for (size_t i = 0; i < args.size(); ++i) out.push_back(i == 0 ? platform::NativePath(args[0]) : platform::WideToUtf8(args[i]));
  return out;
}

// Runs the program hidden and waits for it, with the running process in
// `record` for a stop. *exitCode: its exit code. false when it did not start.
bool RunTracked(const std::vector<std::u16string>& args, PROCESS_INFORMATION* record, BYTE* runFlag,
                DWORD* exitCode) {
  *exitCode = 0xFFFFFFFFu;
  PROCESS_INFORMATION pi{};
  if (!GfxStartProgram(Utf8Args(args), true, &pi)) return false;
  {
    std::lock_guard<std::mutex> lock(ProcessLock());
    if (record) *record = pi;
    // A stop that came between the last check and the start finds no record.
    if (!RunOn(runFlag)) TerminateProcessGroup(pi.hProcess, 1, kStopGraceMs);
  }
  WaitForSingleObject(pi.hProcess, INFINITE);
  GetExitCodeProcess(pi.hProcess, exitCode);
  std::lock_guard<std::mutex> lock(ProcessLock());
  if (record) std::memset(record, 0, sizeof *record);
  CloseHandle(pi.hProcess);
  return true;
}

void Log(FILE* log, const char* kind, const std::vector<std::u16string>& args) {
  if (!log) return;
  std::fprintf(log, "echo %s\n%s\n", kind, platform::WideToUtf8(GfxMovieCommandLine(args)).c_str());
  std::fflush(log);
}

// ---- progress -------------------------------------------------------------------------------

struct Reporter {
  void* owner;
  callbackdef_work_progress fx;
  int row;
  int type;
  void operator()(int percent, DWORD kind, int value, const std::u16string& message, int reportType = -1) const {
    if (!fx) return;
    fx(owner, percent, row, percent, percent, reportType < 0 ? type : reportType, kind, value, message.c_str(), 0,
       nullptr);
  }
};

int CapInt(INT64 v) { return v > INT_MAX ? INT_MAX : (v < 0 ? 0 : static_cast<int>(v)); }

std::u16string Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::u16string Printf(const char* format, ...) {
  char buf[1024];
  va_list ap;
  va_start(ap, format);
  std::vsnprintf(buf, sizeof buf, format, ap);
  va_end(ap);
  return Wide(buf);
}

// ---- path parts -----------------------------------------------------------------------------

struct PathParts {
  std::string folder;  // with its trailing '/', may be empty
  std::string name;    // file name
  std::string title;   // name without its last extension
  std::string ext;     // without the dot, as written
};

PathParts Split(const std::string& path) {
  PathParts p;
  const size_t slash = path.rfind('/');
  p.folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  p.name = slash == std::string::npos ? path : path.substr(slash + 1);
  const size_t dot = p.name.rfind('.');
  p.title = dot == std::string::npos ? p.name : p.name.substr(0, dot);
  p.ext = dot == std::string::npos ? std::string() : p.name.substr(dot + 1);
  return p;
}

// `path` without its extension (the dot kept) followed by `tail`.
std::string ReplaceExt(const std::string& path, const char* tail) {
  const PathParts p = Split(path);
  const size_t dot = p.name.rfind('.');
  const std::string stem = dot == std::string::npos ? path + "." : path.substr(0, p.folder.size() + dot + 1);
  return stem + tail;
}

BYTE KindOfExt(const std::string& extension) {
  const std::string e = Lower(extension);
  if (e == "zip") return GFX_MEDIA_KIND_ARCHIVE;
  if (e == "jpg" || e == "jpeg" || e == "png" || e == "gif" || e == "bmp") return GFX_MEDIA_KIND_PICTURE;
  if (e == "m4a" || e == "amr" || e == "wma" || e == "3ga") return GFX_MEDIA_KIND_AUDIO;
  if (e == "mp4" || e == "mov" || e == "asf" || e == "wmv" || e == "3gp") return GFX_MEDIA_KIND_MOVIE;
  if (e == "pdf") return GFX_MEDIA_KIND_PDF;
  return GFX_MEDIA_KIND_UNKNOWN;
}

std::u16string RemoteName(const std::u16string& prefix, int px, int idx, const std::string& ext) {
  return prefix + Printf("%d_%d.%s", px, idx, ext.c_str());
}

// ---- one upload -----------------------------------------------------------------------------

struct Uploader {
  const char* url;
  int port;
  const MovieCredentials& creds;
  const Reporter& report;
  int failedCode = 0;          // libcurl's code of the failed transfer
  std::u16string failedName;   // its remote name

  bool operator()(const std::string& local, const std::u16string& remote) {
    int code = -1;
    const std::u16string path = Wide(local);
    GfxFtpUploadFileUsingCurl(path.c_str(), url, remote.c_str(), port, creds.user(), creds.password(), &code,
                              report.row, report.type, report.owner, report.fx);
    if (code == 0) return true;
    failedCode = code;
    failedName = remote;
    return false;
  }
};

}  // namespace

std::string GfxLectureProgramPath(const TCHAR* path) {
  std::string p = Native(path);
  if (p.empty() || p[0] != '/') return {};
  if (::access(p.c_str(), X_OK) == 0 && StateOf(p).exists) return p;
  if (EndsWithNoCase(p, ".exe")) {
    p.resize(p.size() - 4);
    if (::access(p.c_str(), X_OK) == 0 && StateOf(p).exists) return p;
  }
  return {};
}

// ---- argument vectors -------------------------------------------------------------------------

std::vector<std::u16string> GfxMovieConvertArgs(const TCHAR* ffmpeg, const TCHAR* source, const TCHAR* output,
                                                int cutStart, int cutDuration, const TCHAR* scale, int maxSize,
                                                BYTE dropAudio) {
  std::vector<std::u16string> a{ffmpeg ? ffmpeg : u"", u"-i", source ? source : u"", u"-vcodec", u"libx264",
                                u"-threads", u"2"};
  if (cutStart > 0) a.insert(a.end(), {u"-ss", Clock(cutStart)});
  if (cutDuration > 0) a.insert(a.end(), {u"-t", Clock(cutDuration)});
  const std::u16string s = scale ? scale : u"";
  if (ValidScale(s)) a.insert(a.end(), {u"-vf", u"scale=" + s});
  if (dropAudio == 1) a.push_back(u"-an");
  if (maxSize > 10) a.insert(a.end(), {u"-fs", Printf("%d", maxSize)});
  a.insert(a.end(), {u"-y", u"-f", u"mp4", output ? output : u""});
  return a;
}

std::vector<std::u16string> GfxMovieMp3Args(const TCHAR* ffmpeg, const TCHAR* source, const TCHAR* mp3,
                                            bool audioSource, int cutStart, int cutDuration) {
  std::vector<std::u16string> a{ffmpeg ? ffmpeg : u"", u"-i", source ? source : u""};
  if (audioSource && cutStart > 0) {
    a.insert(a.end(), {u"-ss", Clock(cutStart)});
    if (cutDuration > 0) a.insert(a.end(), {u"-t", Clock(cutDuration)});
  }
  // The audio is encoded as MP3: a copied AAC or WMA track is no MP3 stream
  // and the MP3 muxer refuses it.
  a.insert(a.end(), {u"-vn", u"-acodec", u"libmp3lame", u"-y", u"-f", u"mp3", mp3 ? mp3 : u""});
  return a;
}

std::u16string GfxMovieCommandLine(const std::vector<std::u16string>& args) {
  std::u16string line;
  for (const std::u16string& a : args) {
    if (!line.empty()) line += u' ';
    if (!a.empty() && a.find_first_of(u" \t\"") == std::u16string::npos) {
      line += a;
      continue;
    }
    line += u'"';
    for (char16_t c : a) {
      if (c == u'"') line += u'"';
      line += c;
    }
    line += u'"';
  }
  return line;
}

BYTE GfxLectureMediaKind(const TCHAR* path) {
  const std::string p = Native(path);
  return p.empty() ? GFX_MEDIA_KIND_UNKNOWN : KindOfExt(Split(p).ext);
}

int GfxMovieConversionStop(PROCESS_INFORMATION* process, BYTE* runFlag, DWORD graceMs) {
  if (runFlag) std::atomic_ref<BYTE>(*runFlag).store(0, std::memory_order_release);
  if (!process) return 0;
  std::lock_guard<std::mutex> lock(ProcessLock());
  if (!process->hProcess) return 0;
  return TerminateProcessGroup(process->hProcess, 1, graceMs) ? 1 : 0;
}

// ---- conversion and upload of one TOC item ---------------------------------------------------

INT64 GfxMovieFileUploadWithConversion(const login_info_s* login, const TCHAR* ffmpegPath, const TCHAR* sourcePath,
                                       const TCHAR* outputFolder, const TCHAR* thumbnailPath,
                                       const TCHAR* documentPath, DWORD lengthLow, DWORD lengthHigh, int,
                                       const char* remoteUrl, int port, const TCHAR* remotePrefix, int px, int idx,
                                       int cutStart, int cutDuration, int, BYTE jobFlags, int, TCHAR* outPath,
                                       const TCHAR* scale, int maxSize, BYTE dropAudio, TCHAR* outThumbPath,
                                       BYTE* outKind, int* outResult, void** outReserved, int row, int reportType,
                                       PROCESS_INFORMATION* process, BYTE* runFlag, FILE* log, void* owner,
                                       callbackdef_work_progress progress) {
  if (outReserved) *outReserved = nullptr;
  if (outResult) *outResult = 0;
  if (outKind) *outKind = GFX_MEDIA_KIND_UNKNOWN;
  if (outThumbPath) outThumbPath[0] = 0;
  if (outPath) outPath[0] = 0;
  const UINT64 sourceLength = (static_cast<UINT64>(lengthHigh) << 32) | lengthLow;
  const std::string source = Native(sourcePath);
  if (sourceLength == 0 || source.empty()) return 0;

  try {
    const Reporter report{owner, progress, row, reportType};
    MovieCredentials creds(login);
    const std::u16string prefix = remotePrefix ? remotePrefix : u"";
    const std::string ffmpeg = ProgramPath(ffmpegPath);
    const bool haveFfmpeg = !ffmpeg.empty();

    // Names.
    const PathParts src = Split(source);
    std::string outFolder = Native(outputFolder);
    if (!outFolder.empty() && outFolder.back() != '/') outFolder += '/';
    const bool elsewhere = !outFolder.empty() && outFolder != src.folder;
    const BYTE kind = KindOfExt(src.ext);
    const bool converted = kind == GFX_MEDIA_KIND_MOVIE && EndsWithNoCase(src.name, ".n.mp4");
    std::string output = elsewhere ? outFolder + src.name : ReplaceExt(source, "n.mp4");
    if (kind != GFX_MEDIA_KIND_MOVIE || converted) output = source;
    const bool wantConversion = kind == GFX_MEDIA_KIND_MOVIE && !converted;
    std::string mp3;
    if (kind == GFX_MEDIA_KIND_AUDIO)
      mp3 = elsewhere ? outFolder + src.title + ".mp3" : ReplaceExt(source, "n.mp3");
    else
      mp3 = output + ".n.mp3";
    std::string thumb = Native(thumbnailPath);
    if (kind == GFX_MEDIA_KIND_PICTURE) {
      const std::string e = Lower(src.ext);
      thumb = ReplaceExt(source, e == "jpg" || e == "jpeg" ? "n.jpg" : "n.png");
    }
    const std::string document = Native(documentPath);
    BYTE flags = jobFlags;
    if (!document.empty()) flags |= GFX_MEDIA_JOB_DOC;
    // Only movies and sound recordings have an audio track to extract.
    if (kind != GFX_MEDIA_KIND_MOVIE && kind != GFX_MEDIA_KIND_AUDIO) flags &= ~GFX_MEDIA_JOB_MP3;
    // Without ffmpeg nothing is extracted; an audio file then has nothing to upload.
    if (!haveFfmpeg) flags &= ~GFX_MEDIA_JOB_MP3;
    const bool needsFfmpeg = wantConversion || kind == GFX_MEDIA_KIND_AUDIO;
    std::string mainExt;
    switch (kind) {
      case GFX_MEDIA_KIND_ARCHIVE: mainExt = "zip"; break;
      case GFX_MEDIA_KIND_PICTURE: mainExt = Lower(src.ext); break;
      case GFX_MEDIA_KIND_MOVIE: mainExt = "mp4"; break;
      case GFX_MEDIA_KIND_PDF: mainExt = "pdf"; break;
      default: break;
    }
    const bool tooLong = Wide(output).size() >= MAX_PATH || Wide(mp3).size() >= MAX_PATH ||
                         Wide(thumb).size() >= MAX_PATH || Wide(source).size() >= MAX_PATH;

    const FileState sourceState = StateOf(source);
    int error = tooLong ? -4 : 0;

    // Conversion.
    if (wantConversion && haveFfmpeg && !tooLong && RunOn(runFlag)) {
      const FileState out = StateOf(output);
      bool upToDate = out.exists && out.size > 0 && sourceState.exists &&
                      out.st.st_mtim.tv_sec == sourceState.st.st_mtim.tv_sec;
      const std::u16string scaleText = scale ? scale : u"";
      if (ValidScale(scaleText) || maxSize > 10) upToDate = false;
      if (cutStart > 0 || cutDuration > 0 || !upToDate) {
        const std::vector<std::u16string> args = GfxMovieConvertArgs(
            Wide(ffmpeg).c_str(), Wide(source).c_str(), Wide(output).c_str(), cutStart, cutDuration, scale,
            maxSize, dropAudio);
        Log(log, "mp4", args);
        report(10, 1, 0, Wide(output));
        DWORD exitCode = 0;
        if (!RunTracked(args, process, runFlag, &exitCode)) {
          error = -2;
          report(40, 0, 0, u"ERR:mp4 not converted");
        } else {
          const FileState made = StateOf(output);
          if (exitCode == 0 && made.size > 0) {
            report(40, 0, CapInt(made.size), u"mp4 converted", 3);
            if (sourceState.exists) CopyFileStatus(output, sourceState.st);
          } else {
            // A failed or stopped run may leave a part of a movie: never taken for a converted one.
            error = -1;
            ::unlink(output.c_str());
          }
        }
      }
    }

    // Result length.
    INT64 result = 0;
    if (!tooLong) {
      if (kind == GFX_MEDIA_KIND_MOVIE || kind == GFX_MEDIA_KIND_ARCHIVE || kind == GFX_MEDIA_KIND_PDF)
        result = StateOf(output).size;
      else if (kind == GFX_MEDIA_KIND_PICTURE || kind == GFX_MEDIA_KIND_AUDIO)
        result = sourceState.size;
      if (wantConversion && (!haveFfmpeg || error != 0)) result = 0;
    }

    // MP3 extraction.
    if (result != 0 && error == 0 && (flags & GFX_MEDIA_JOB_MP3)) {
      const FileState m = StateOf(mp3);
      const bool upToDate = m.exists && m.size > 0 && sourceState.exists &&
                            m.st.st_mtim.tv_sec == sourceState.st.st_mtim.tv_sec;
      if (!upToDate && RunOn(runFlag)) {
        const std::vector<std::u16string> args =
            GfxMovieMp3Args(Wide(ffmpeg).c_str(), Wide(source).c_str(), Wide(mp3).c_str(),
                            kind == GFX_MEDIA_KIND_AUDIO, cutStart, cutDuration);
        Log(log, "mp3", args);
        report(50, 4, 0, Wide(mp3));
        DWORD exitCode = 0;
        const bool started = RunTracked(args, process, runFlag, &exitCode);
        if (started && exitCode == 0 && StateOf(mp3).size > 0) {
          if (sourceState.exists) CopyFileStatus(mp3, sourceState.st);
          report(85, 0, 0, u"mp3 ok");
        } else {
          ::unlink(mp3.c_str());
          error = started ? -3 : -2;
          report(85, 0, 0, u"ERR:mp3 not extracted");
        }
      }
      if (kind == GFX_MEDIA_KIND_AUDIO && error != 0) result = 0;
    }

    const bool upload = remoteUrl && remoteUrl[0];
    int code = GFX_MEDIA_DONE;
    std::u16string message;
    Uploader up{remoteUrl, port, creds, report, 0, {}};
    auto canceled = [&] {
      code = GFX_MEDIA_CANCELED;
      message = u"Canceled.";
    };
    auto failed = [&] {
      code = GFX_MEDIA_UPLOAD_FAILED;
      message = Printf("FAIL: %s not uploaded (code %d).", platform::WideToUtf8(up.failedName).c_str(),
                       up.failedCode);
    };
    const bool usable = result != 0 && error == 0 && (haveFfmpeg || !needsFfmpeg);
    if (usable) {
      if (!upload) {
        message = u"Converted.";
      } else if (!login || login->user_idx == 0) {
        message = u"Converted only: no user index, nothing uploaded.";
      } else if (!creds.present()) {
        code = GFX_MEDIA_NOT_AUTHORIZED;
        message = u"Failed. Not Authorized)";
      } else {
        report(85, 0, 0, u"file uploading.");
        bool ok = true;
        auto step = [&](auto&& body) {
          if (!ok) return;
          if (!RunOn(runFlag)) {
            ok = false;
            canceled();
            return;
          }
          if (!body()) {
            ok = false;
            failed();
          }
        };
        if (kind == GFX_MEDIA_KIND_ARCHIVE || kind == GFX_MEDIA_KIND_PICTURE || kind == GFX_MEDIA_KIND_MOVIE ||
            kind == GFX_MEDIA_KIND_PDF) {
          step([&] {
            report(90, 0, 0, kind == GFX_MEDIA_KIND_MOVIE ? u"MP4 Uploading." : u"File Uploading.");
            return up(output, RemoteName(prefix, px, idx, mainExt));
          });
        }
        if (flags & GFX_MEDIA_JOB_MP3) {
          step([&] {
            report(90, 0, 0, u"MP3 Uploading.");
            return up(mp3, RemoteName(prefix, px, idx, "mp3"));
          });
        }
        if ((kind == GFX_MEDIA_KIND_PICTURE || kind == GFX_MEDIA_KIND_MOVIE) && StateOf(thumb).exists) {
          step([&] {
            report(95, 0, 0, u"IMG Uploading.");
            return up(thumb, RemoteName(prefix, px, idx, "jpg"));
          });
        }
        if (flags & GFX_MEDIA_JOB_DOC) {
          step([&] {
            report(85, 0, 0, u"doc file uploading.");
            return up(document, RemoteName(prefix, px, idx, "1.zip"));
          });
        }
        if (ok) message = u"Uploading finished.";
      }
    } else if (!document.empty() && upload && creds.present() && login && login->user_idx != 0) {
      if (RunOn(runFlag)) {
        report(85, 0, 0, u"doc file uploading.");
        if (up(document, RemoteName(prefix, px, idx, "1.zip")))
          message = u"Uploading finished.";
        else
          failed();
      } else {
        canceled();
      }
    } else if (!RunOn(runFlag)) {
      canceled();
    } else {
      code = GFX_MEDIA_NOT_CONVERTED;
      message = Printf("Canceled[%d/%d/%llu].(ffmpeg (%s) not exist)", error, haveFfmpeg ? 1 : 0,
                       static_cast<unsigned long long>(result),
                       ffmpegPath ? platform::WideToUtf8(ffmpegPath).c_str() : "");
    }
    report(100, 0, code, message);

    CopyOutPath(outPath, kind == GFX_MEDIA_KIND_AUDIO ? mp3 : output);
    if (kind == GFX_MEDIA_KIND_MOVIE || kind == GFX_MEDIA_KIND_PICTURE) CopyOutPath(outThumbPath, thumb);
    if (outKind) *outKind = kind;
    if (outResult) *outResult = CapInt(result);
    return result;
  } catch (...) {
    return 0;
  }
}

// ---- batch upload ---------------------------------------------------------------------------------

int GfxMovieFilesUpload(const login_info_s* login, std::vector<edm_mov_info_s*>* records, const TCHAR* remoteBase,
                        const TCHAR* toolFolder, BYTE flags) {
  if (!login || !records || records->empty()) return 0;
  try {
    const std::u16string tools = toolFolder ? toolFolder : u"";
    std::string ffmpeg = ProgramPath((tools + u"ffmpeg.exe").c_str());
    if (ffmpeg.empty()) ffmpeg = ProgramPath((tools + u"ffmpeg\\ffmpeg.exe").c_str());
    if (ffmpeg.empty()) return 0;
    MovieCredentials creds(login);
    const int port = login->mov_port > GFX_LECTURE_FTP_PORT_OFFSET ? login->mov_port - GFX_LECTURE_FTP_PORT_OFFSET
                                                                    : 0;
    const std::u16string ff = Wide(ffmpeg);
    const std::string base = remoteBase ? platform::WideToUtf8(remoteBase) : std::string();
    const Reporter none{nullptr, nullptr, 0, 0};
    for (edm_mov_info_s* m : *records) {
      if (!m || !m->file_path || !m->file_path[0]) continue;
      const std::string file = Native(m->file_path);
      const bool isMp4 = Lower(Split(file).ext) == "mp4";
      const std::string mp4 = isMp4 ? file : ReplaceExt(file, "mp4");
      const std::string thumb = mp4 + ".n.jpg", mp3 = mp4 + ".n.mp3";
      const int seq = m->seq;
      const std::u16string remote = seq >= 1 ? Printf("%d_%d_%d.mp4", static_cast<int>(m->p_idx),
                                                      static_cast<int>(m->cx), seq)
                                             : Printf("%d_%d.mp4", static_cast<int>(m->p_idx), static_cast<int>(m->cx));
      DWORD exitCode = 0;
      if ((flags & 1) && !isMp4)
        RunTracked({ff, u"-i", Wide(file), u"-ar", u"44100", u"-vcodec", u"libx264", u"-ab", u"32", u"-crf", u"22",
                    u"-r", u"25", u"-y", u"-f", u"mp4", Wide(mp4)},
                   nullptr, nullptr, &exitCode);
      if (flags & 2)
        RunTracked({ff, u"-i", Wide(mp4), u"-ss", Clock(m->thumbnail_pos), u"-f", u"image2", u"-vframes", u"1",
                    Wide(thumb)},
                   nullptr, nullptr, &exitCode);
      if (flags & 4)
        RunTracked({ff, u"-i", Wide(mp4), u"-vn", u"-ar", u"44100", u"-ac", u"2", u"-ab", u"192k", u"-f", u"mp3",
                    Wide(mp3)},
                   nullptr, nullptr, &exitCode);
      if (!creds.present()) continue;
      const std::string folder = m->folder ? platform::WideToUtf8(m->folder) : std::string();
      char url[600];
      std::snprintf(url, sizeof url, "%susers/user%u/%s/", base.c_str(), login->user_idx, folder.c_str());
      Uploader up{url, port, creds, none, 0, {}};
      if (!up(mp4, remote)) continue;
      if (StateOf(mp3).exists) up(mp3, remote + u".mp3");
      if (StateOf(thumb).exists) up(thumb, remote + u".jpg");
    }
  } catch (...) {
  }
  return 0;
}

// ---- deletions ----------------------------------------------------------------------------------------

namespace {

void DeleteItemFiles(const login_info_s* login, const char* host, int px, int idx,
                     std::vector<edm_mov_info_s*>* items, int port, BOOL folder) {
  if (!login || !host || !host[0] || px <= 0 || port <= 0) return;
  MovieCredentials creds(login);
  if (!creds.present()) return;
  char path[64];
  std::snprintf(path, sizeof path, "/users/user%u/prod%d", login->user_idx, px);
  int code = -1;
  GfxFtpFileDeleteUsingCurl(host, path, folder, static_cast<DWORD>(idx >= 1 ? px : 0),
                            static_cast<DWORD>(idx >= 1 ? idx : 0), items, port, creds.user(), creds.password(), &code);
}

}  // namespace

int GfxLectureBaseFtpDeleteFiles(const login_info_s* login, const char* host, int px, int idx,
                                 std::vector<edm_mov_info_s*>* items, int port, int* out) {
  try {
    DeleteItemFiles(login, host, px, idx, items, port, FALSE);
  } catch (...) {
  }
  if (out) *out = -1;
  return 0;
}

int GfxLectureBaseFtpDirDelete(const login_info_s* login, const char* host, int px, int idx,
                               std::vector<edm_mov_info_s*>* items, int port, int* out) {
  try {
    DeleteItemFiles(login, host, px, idx, items, port, TRUE);
  } catch (...) {
  }
  if (out) *out = -1;
  return 0;
}

int GfxLectureTocDelete(const login_info_s* login, const char* url, const char* host, BYTE, const TCHAR*, int, int px,
                        int idx, int port, int* out) {
  if (out) *out = -1;
  try {
    if (!login || !url || !url[0] || px <= 0 || idx <= 0 || port <= 0) return 0;
    {
      MovieCredentials creds(login);
      if (!creds.present()) return 0;
    }
    DeleteItemFiles(login, host, px, idx, nullptr, port, FALSE);

    FormRequest form;
    form.Begin(login, "xml");
    form.Int("op", 4);
    form.Int("in_idx_1", idx);
    form.Int("in_px_1", px);
    form.Int("in_cnt", 1);
    PostedReply reply;
    form.Post(&reply, url, kv_business::kSaveTimeoutMs);
    if (reply.result != 1 || reply.status != 200 || !reply.HasBody() || reply.length == 0) {
      if (out) *out = -2;
      return 0;
    }
    kv_business::ReplyReader reader;
    reader.Read(reply, kv_business::ReplyCodes::kPlain);
    const TiXmlElement* data = reader.data();
    if (!data) {
      if (out) *out = 1;
      return 0;
    }
    int deleted = AttrInt(data, "del-cnt");
    const TiXmlElement* err = data->FirstChildElement("error");
    const int num = err ? AttrInt(err, "num") : 0;
    const int cnt = err ? AttrInt(err, "cnt") : 0;
    if (num == 0 && cnt == 0) ++deleted;
    if (out) *out = num;
    return deleted;
  } catch (...) {
    return 0;
  }
}

// ---- JPEG -------------------------------------------------------------------------------------------

namespace {

struct JpegError {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

[[noreturn]] void JpegErrorExit(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void JpegSilence(j_common_ptr) {}

}  // namespace

int GfxSaveRGBPixelsToJpg(const TCHAR* path, const BYTE* pixels, int width, int height, int quality) {
  if (!path || !path[0] || !pixels || width <= 0 || height <= 0 || width > 65500 || height > 65500) return 0;
  const std::string file = platform::NativePath(path);
  FILE* fp = std::fopen(file.c_str(), "wb");
  if (!fp) return 0;
  jpeg_compress_struct cinfo;
  JpegError jerr;
  cinfo.err = jpeg_std_error(&jerr.base);
  jerr.base.error_exit = JpegErrorExit;
  jerr.base.output_message = JpegSilence;
  if (setjmp(jerr.jump)) {
    jpeg_destroy_compress(&cinfo);
    std::fclose(fp);
    ::unlink(file.c_str());
    return 0;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, fp);
  cinfo.image_width = static_cast<JDIMENSION>(width);
  cinfo.image_height = static_cast<JDIMENSION>(height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  const size_t stride = static_cast<size_t>(width) * 3;
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW rowPointer = const_cast<JSAMPROW>(pixels + static_cast<size_t>(cinfo.next_scanline) * stride);
    jpeg_write_scanlines(&cinfo, &rowPointer, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  const bool closed = std::fclose(fp) == 0;
  if (!closed) ::unlink(file.c_str());
  return closed ? 1 : 0;
}

// ---- frame information ----------------------------------------------------------------------------

int GfxFfMpegGetFrameInfoAndExtractJpg(const TCHAR*, int*, int*, int*, TCHAR*, const TCHAR*, int, int) { return 0; }

int GfxFfMpegReadFirstFrame(void) { return 0; }
