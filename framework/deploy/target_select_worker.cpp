// CTargetSelectDlg, the transfer worker: the work of one operation on the
// worker thread (folder scan under the company file rule, the queue, the
// per-file transfers, APK installs, the in-process image conversion, the
// post command), the host's user-operation check and its log rows.
//
// Every outside program runs from an argument vector through the console
// runner (GfxRunConsoleArgs), never through a shell; the log shows the
// command as the desktop tool line it stands for. A path, serial or target
// holding '"' is refused before anything runs.
#include <atomic>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/sync.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/kits/ximage.h"
#include "file_find.h"
#include "ftp_client.h"
#include "process_helpers.h"
#include "target_select_dlg.h"
#include "target_select_internal.h"
#include "zip_check.h"

namespace {

namespace fs = std::filesystem;

constexpr DWORD kBadgingTimeoutMs = 10000;
constexpr DWORD kUninstallTimeoutMs = 30000;
constexpr uint64_t k4GiB = 0x100000000ull;

std::u16string Take(const TCHAR* s) { return s ? std::u16string(s) : std::u16string(); }

// Copies `text` into a buffer of `cap` characters, cut to fit.
void Put(TCHAR* out, size_t cap, std::u16string_view text) {
  if (!out || cap == 0) return;
  const size_t n = text.size() < cap ? text.size() : cap - 1;
  std::memcpy(out, text.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

std::string Utf8(std::u16string_view s) { return platform::WideToUtf8(s); }
std::u16string Wide(std::string_view s) { return platform::Utf8ToWide(s); }

bool HasQuote(std::u16string_view s) { return s.find(u'"') != std::u16string_view::npos; }

// Size of a file, or -1 when it is no readable regular file.
int64_t FileSize(const std::u16string& path) {
  std::error_code ec;
  const fs::path p(platform::ResolveExisting(platform::NativePath(path)));
  if (!fs::is_regular_file(p, ec)) return -1;
  const auto n = fs::file_size(p, ec);
  return ec ? -1 : static_cast<int64_t>(n);
}

std::u16string Lower(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return s;
}

// The extension after the last '.' of the last path piece, empty without one.
std::u16string ExtOf(std::u16string_view path) {
  const size_t sep = path.find_last_of(u"\\/");
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string_view::npos || (sep != std::u16string_view::npos && dot < sep)) return {};
  return std::u16string(path.substr(dot + 1));
}

// The number before "bytes" after the last '(' of adb push's output ("... (98765
// bytes in 0.012s)"), or -1.
int64_t PushedBytes(std::string_view out) {
  const size_t open = out.rfind('(');
  if (open == std::string_view::npos) return -1;
  const size_t word = out.find("bytes", open);
  if (word == std::string_view::npos) return -1;
  size_t end = word;
  while (end > open + 1 && out[end - 1] == ' ') --end;
  size_t begin = end;
  while (begin > open + 1 && out[begin - 1] >= '0' && out[begin - 1] <= '9') --begin;
  if (begin == end || end - begin > 18) return -1;
  int64_t n = 0;
  for (size_t i = begin; i < end; ++i) n = n * 10 + (out[i] - '0');
  return n;
}

// Android's rule for an application id: two or more segments joined by '.',
// each beginning with an ASCII letter and holding letters, digits and '_'.
bool IsAndroidPackageName(std::string_view name) {
  if (name.empty() || name.size() > 255) return false;
  int segments = 0;
  size_t i = 0;
  while (i <= name.size()) {
    const size_t dot = name.find('.', i);
    const std::string_view seg = name.substr(i, dot == std::string_view::npos ? std::string_view::npos : dot - i);
    if (seg.empty()) return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(seg[0])) return false;
    for (char c : seg)
      if (!letter(c) && !(c >= '0' && c <= '9') && c != '_') return false;
    ++segments;
    if (dot == std::string_view::npos) break;
    i = dot + 1;
  }
  return segments >= 2;
}

// SQL text value: single quotes doubled.
std::u16string SqlText(const TCHAR* s) {
  std::u16string out;
  if (!s) return out;
  for (; *s; ++s) {
    out.push_back(*s);
    if (*s == u'\'') out.push_back(u'\'');
  }
  return out;
}
std::u16string SqlText(const std::u16string& s) { return SqlText(s.c_str()); }
std::u16string SqlText8(const char* s) { return SqlText(Wide(s ? s : "").c_str()); }

// The image format a file holds by its extension (JPEG for "jpg"/"jpeg").
DWORD FormatOfExt(const std::u16string& ext) {
  const std::u16string e = Lower(ext);
  if (e == u"png") return CXIMAGE_FORMAT_PNG;
  if (e == u"jpg" || e == u"jpeg") return CXIMAGE_FORMAT_JPG;
  if (e == u"bmp") return CXIMAGE_FORMAT_BMP;
  if (e == u"gif") return CXIMAGE_FORMAT_GIF;
  return CXIMAGE_FORMAT_UNKNOWN;
}

const char16_t* ExtOfFormat(DWORD format) {
  switch (format) {
    case CXIMAGE_FORMAT_JPG: return u".jpg";
    case CXIMAGE_FORMAT_BMP: return u".bmp";
    case CXIMAGE_FORMAT_GIF: return u".gif";
    default: return u".png";
  }
}

// A console run: its collected (or streamed) output, whether it ran to its
// end and its exit status.
struct RunResult {
  std::string output;
  bool completed = false;
  DWORD exitCode = 0xFFFFFFFFu;
  bool Succeeded() const { return completed && exitCode == 0; }
};

}  // namespace

// ---- the console runs --------------------------------------------------------------------------

namespace target_select_worker {

// Runs `args` to its end. With `stream` every chunk of output goes to the log
// as it comes (and is kept as well).
struct StreamSink {
  CTargetSelectDlg* dlg;
  std::string* kept;
};

int StreamOut(void* context, const char* data, int length, int, int, int) {
  auto* sink = static_cast<StreamSink*>(context);
  if (!sink || !data || length <= 0) return 0;
  sink->kept->append(data, static_cast<size_t>(length));
  CTargetSelectDlg::callback_adb_log_text(sink->dlg, data, length, 0, 0, 2);
  return 0;
}

// The status callback sees the runner's texts ("..FAILED..") with the dialog as context.
int StreamStatus(void* context, int kind, int event, DWORD processId, const char* text, HANDLE process, int a,
                 int b) {
  auto* sink = static_cast<StreamSink*>(context);
  return sink ? CTargetSelectDlg::callback_work_progress2(sink->dlg, kind, event, processId, text, process, a, b) : 0;
}

RunResult Run(CTargetSelectDlg* dlg, const std::vector<std::string>& argv, DWORD timeoutMs, bool stream) {
  RunResult r;
  if (argv.empty() || argv[0].empty()) return r;
  int length = 0, ok = 0;
  StreamSink sink{dlg, &r.output};
  if (stream) {
    GfxRunConsoleArgs(argv, nullptr, &length, &ok, timeoutMs, &sink, StreamOut, StreamStatus, nullptr, &r.exitCode);
  } else {
    // Without an output callback the runner collects the output; the status
    // texts still reach the log.
    char* out = GfxRunConsoleArgs(argv, nullptr, &length, &ok, timeoutMs, &sink, nullptr, StreamStatus, nullptr,
                                  &r.exitCode);
    if (out) {
      r.output.assign(out, static_cast<size_t>(length > 0 ? length : 0));
      std::free(out);
    }
  }
  r.completed = ok != 0;
  return r;
}

RunResult Run(CTargetSelectDlg* dlg, const std::vector<std::u16string>& args, DWORD timeoutMs, bool stream) {
  std::vector<std::string> argv;
  argv.reserve(args.size());
  for (const auto& a : args) argv.push_back(Utf8(a));
  return Run(dlg, argv, timeoutMs, stream);
}

}  // namespace target_select_worker

using target_select_worker::Run;

// ---- the log ---------------------------------------------------------------------------------------

void CTargetSelectDlg::WorkerLog(const std::u16string& text) {
  if (!text.empty()) AddLogMsgW(text.c_str(), static_cast<int>(text.size()), 0);
}

void CTargetSelectDlg::WorkerLog8(const std::string& bytes) {
  if (bytes.empty()) return;
  // Console output is in the ANSI code page, as the tools print it.
  AddLogMsg(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<int>(bytes.size()), 0);
}

int CTargetSelectDlg::callback_adb_log_text(void* context, const char* data, int length, int, int, int) {
  auto* dlg = static_cast<CTargetSelectDlg*>(context);
  if (!dlg || !data || length <= 0) return 0;
  dlg->WorkerLog8(std::string(data, static_cast<size_t>(length)));
  return 0;
}

int CTargetSelectDlg::callback_work_progress2(void* context, int kind, int event, DWORD processId, const char* text,
                                              HANDLE process, int a, int b) {
  (void)kind, (void)event, (void)processId, (void)process, (void)a, (void)b;
  auto* dlg = static_cast<CTargetSelectDlg*>(context);
  if (!dlg || !text || !text[0]) return 0;
  dlg->WorkerLog8(std::string(text) + "\r\n");
  return 0;
}

// ---- the queue -------------------------------------------------------------------------------------

int CTargetSelectDlg::AddFileToCmdQueue(LPCTSTR path, DWORD size) {
  const size_t n = m_queuePaths.size();
  if (!path || m_queueZipNames.size() != n || m_queueForbiddenNames.size() != n || m_queueSizes.size() != n ||
      m_queueForbiddenCnts.size() != n)
    return 0;
  const auto orBlank = [](const TCHAR* s) { return s && s[0] ? std::u16string(s) : std::u16string(u" "); };
  m_queuePaths.emplace_back(path);
  m_queueZipNames.push_back(orBlank(m_szZipEntryNames));
  m_queueForbiddenNames.push_back(orBlank(m_szForbiddenNames));
  m_queueSizes.push_back(size);
  m_queueForbiddenCnts.push_back(m_nForbiddenCnt);
  return static_cast<int>(m_queuePaths.size());
}

void CTargetSelectDlg::ClearFileCmdQueue() {
  m_queuePaths.clear();
  m_queueZipNames.clear();
  m_queueForbiddenNames.clear();
  m_queueSizes.clear();
  m_queueForbiddenCnts.clear();
}

void CTargetSelectDlg::Clear() {
  ReleaseGdiObjects();
  ClearFileCmdQueue();
}

// ---- checks ----------------------------------------------------------------------------------------

int CTargetSelectDlg::IsFileSizeLimited(DWORD size) {
  // A limit of 0 is none (a transfer without a limit refuses nothing).
  const uint64_t limit = static_cast<uint64_t>(m_nSizeLimit);
  return limit != 0 && (limit >> 32) == 0 && static_cast<DWORD>(limit) < size ? 1 : 0;
}

int CTargetSelectDlg::IsViolated(LPCTSTR path) {
  m_szZipEntryNames[0] = 0;
  m_szForbiddenNames[0] = 0;
  m_nZipEntryCnt = m_nSrcFileCnt = m_nDwgFileCnt = m_nForbiddenCnt = 0;
  if (!path || !path[0]) return 0;
  GfxCheckZipFileInfo(path, TSD_FORBIDDEN_EXTS_DROP, m_szZipEntryNames, static_cast<int>(std::size(m_szZipEntryNames)),
                      &m_nZipEntryCnt, &m_nSrcFileCnt, &m_nDwgFileCnt, m_szForbiddenNames,
                      static_cast<int>(std::size(m_szForbiddenNames)), &m_nForbiddenCnt);
  return m_nSrcFileCnt > 0 || m_nDwgFileCnt > 0 || m_nForbiddenCnt > 0 ? 1 : 0;
}

int CTargetSelectDlg::IsUserOpAllowed(int kind, DWORD tick, int detail, int number, LPCTSTR path,
                                      LPCTSTR name, LPCTSTR ext, DWORD size, UINT64 total,
                                      LPCTSTR target, LPCTSTR zipNames, int zipCount, int srcCount,
                                      int dwgCount, LPCTSTR forbiddenNames, int forbiddenCount) {
  if (!m_pfnUserOpCheck) return 0;
  SYSTEMTIME st{};
  GetLocalTime(&st);
  const std::u16string now = platform::StrFormatT(u"%d-%d-%d %d:%d:%d", st.wYear, st.wMonth, st.wDay, st.wHour,
                                                  st.wMinute, st.wSecond);
  const DWORD pid = GetCurrentProcessId();
  if (!m_bMacTaken) TakeMacList();
  const login_info_s* login = m_pLoginInfo;
  // The record is packed: its login id is copied out before it is read.
  std::u16string userId;
  if (login) {
    char16_t id[sizeof(login_info_s::login_id) / sizeof(char16_t)] = {};
    std::memcpy(id, reinterpret_cast<const char*>(login) + offsetof(login_info_s, login_id), sizeof id);
    size_t n = 0;
    while (n + 1 < std::size(id) && id[n]) ++n;
    userId.assign(id, n);
  }
  const unsigned userIdx = login ? login->user_idx : 0;
  const auto q = [](const std::u16string& s) { return u"'" + s + u"'"; };
  const auto num = [](auto v) { return platform::StrFormatT(u"%s", v); };
  std::u16string sql;
  if (detail == 0) {
    sql = u"INSERT INTO WX_ADB_LOG (exec_time, req_time, req_status, exec_tick, cmd_type, process_id, user_idx, "
          u"user_id, file_path, dest_dir, file_name, file_size, child_cnt, total_size, file_body, zip_in_filenames, "
          u"zip_in_files, src_file_cnt, dwg_file_cnt, file_format, ref_idx, mac_id, mac_ids, local_ip) VALUES (";
    sql += q(now) + u", " + q(now) + u", 1, " + num(tick) + u", " + num(kind) + u", " + num(pid) + u", " +
           num(userIdx) + u", " + q(SqlText(userId)) + u", " + q(SqlText(path)) + u", " + q(SqlText(target)) +
           u", " + q(SqlText(name)) + u", " + num(size) + u", " + num(number) + u", " + num(total) + u", '', " +
           q(SqlText(zipNames)) + u", " + num(zipCount) + u", " + num(srcCount) + u", " + num(dwgCount) + u", " +
           q(SqlText(ext)) + u", 1, " + num(m_nMacNumber) + u", " + q(SqlText8(m_szMacList)) + u", " +
           q(SqlText8(m_szLocalIp)) + u")";
  } else {
    sql = u"INSERT INTO WX_ADB_LOG_DETAIL (exec_time, exec_tick, cmd_type, mac_id, process_id, file_path, "
          u"file_name, file_size, num, file_body, zip_in_filenames, zip_in_files, src_file_cnt, dwg_file_cnt, "
          u"file_format, forbidden_filenames, forbidden_file_cnt) VALUES (";
    sql += q(now) + u", " + num(tick) + u", " + num(kind) + u", " + num(m_nMacNumber) + u", " + num(pid) + u", " +
           q(SqlText(path)) + u", " + q(SqlText(name)) + u", " + num(size) + u", " + num(number) + u", '', " +
           q(SqlText(zipNames)) + u", " + num(zipCount) + u", " + num(srcCount) + u", " + num(dwgCount) + u", " +
           q(SqlText(ext)) + u", " + q(SqlText(forbiddenNames)) + u", " + num(forbiddenCount) + u")";
  }
  const int hostValue = m_pRunSetting ? m_pRunSetting->adb_host_check_value : 0;
  m_nHostWorkArea = 0;
  return m_pfnUserOpCheck(m_pUserOpContext, 0, u"", userId.c_str(), nullptr, nullptr, 4, hostValue, 0, 0, 0,
                          sql.c_str(), &m_nHostWorkArea);
}

// ---- the folder scan -------------------------------------------------------------------------------

int CTargetSelectDlg::callback_check_file_op(void* context, int callerInt, const TCHAR* folder, const TCHAR* name,
                                             const TCHAR* ext, const TCHAR* path, DWORD size, DWORD attributes,
                                             int mark) {
  (void)callerInt, (void)folder, (void)ext, (void)attributes;
  auto* dlg = static_cast<CTargetSelectDlg*>(context);
  if (!dlg || !path) return 0;
  return dlg->CheckScannedFile(name, path, size, mark);
}

int CTargetSelectDlg::CheckScannedFile(const TCHAR* name, const TCHAR* path, DWORD size, int mark) {
  // The walk ends at the first refused file (and when the operation is stopped).
  if (m_bScanStopped || (m_nStopRequest.load() != 0)) return 0;
  ++m_nFileCnt;
  WorkerLog(platform::StrFormatT(u"%d : %s(%d)\r\n", m_nFileCnt, name ? name : u"", mark));
  if (mark != 0) {
    ++m_nViolationCnt;
    return 1;
  }
  const std::u16string full = Take(path);
  // The queued size is 32-bit; the total counts the whole size.
  const int64_t real = FileSize(full);
  const uint64_t whole = real >= 0 ? static_cast<uint64_t>(real) : size;
  m_nTotalSize += whole;
  const bool quoted = HasQuote(full);
  if (!quoted && (m_nMode == 6 || (!IsFileSizeLimited(size) && whole < k4GiB && !IsViolated(path)))) {
    const size_t cut = m_nBaseDirLen > 0 && static_cast<size_t>(m_nBaseDirLen) <= full.size()
                           ? static_cast<size_t>(m_nBaseDirLen)
                           : 0;
    if (m_nMode == 6) {
      m_szZipEntryNames[0] = m_szForbiddenNames[0] = 0;
      m_nZipEntryCnt = m_nSrcFileCnt = m_nDwgFileCnt = m_nForbiddenCnt = 0;
    }
    AddFileToCmdQueue(full.c_str() + cut, size);
    return 1;
  }
  ++m_nViolationCnt;
  m_bScanStopped = true;
  return 0;
}

// ---- APK packages ----------------------------------------------------------------------------------

// The package name aapt reports for the APK; empty when there is no aapt,
// no name, or the name breaks Android's rule (it goes into a command).
std::u16string CTargetSelectDlg::ApkPackageName(const std::u16string& apkPath) {
  if (!kv_tsd::ToolExists(m_szAaptPath) || HasQuote(m_szAaptPath) || HasQuote(apkPath)) return {};
  const RunResult r = Run(this, {Take(m_szAaptPath), u"dump", u"badging", Wide(platform::NativePath(apkPath))},
                          kBadgingTimeoutMs, false);
  const std::string& out = r.output;
  const std::string key = "package: name='";
  const size_t at = out.find(key);
  if (at == std::string::npos) return {};
  const size_t begin = at + key.size();
  const size_t end = out.find('\'', begin);
  if (end == std::string::npos) return {};
  const std::string name = out.substr(begin, end - begin);
  if (!IsAndroidPackageName(name)) return {};
  return Wide(name);
}

int CTargetSelectDlg::UninstallAPK(LPCTSTR apk_path, LPCTSTR device) {
  m_bUninstallRan = false;
  if (!apk_path || !apk_path[0]) return 0;
  const std::u16string dev = Take(device);
  if (HasQuote(dev) || HasQuote(m_szToolPath)) return 0;
  const std::u16string pkg = ApkPackageName(apk_path);
  if (pkg.empty()) return 0;
  WorkerLog(platform::StrFormatT(u"  >> Uninstall (%s)...\r\n", pkg));
  std::vector<std::u16string> args{Take(m_szToolPath)};
  if (!dev.empty()) args.insert(args.end(), {u"-s", dev});
  args.insert(args.end(), {u"uninstall", pkg});
  WorkerLog((dev.empty() ? platform::StrFormatT(u"\"%s\" uninstall \"%s\"", args[0], pkg)
                         : platform::StrFormatT(u"\"%s\" -s %s uninstall \"%s\"", args[0], dev, pkg)) +
            u"\r\n");
  const RunResult r = Run(this, args, kUninstallTimeoutMs, false);
  m_bUninstallRan = true;
  WorkerLog8(r.output);
  WorkerLog(platform::StrFormatT(r.output.empty() ? u"  >> Install (%s)...\r\n" : u"\r\n  >> Install (%s)...\r\n",
                                 Take(apk_path)));
  return r.output.empty() ? 0 : 1;
}

// adb reports a refused install as "Failure [...]" (older versions with exit status 0).
static bool InstallSucceeded(const RunResult& r) {
  return r.Succeeded() && r.output.find("Failure") == std::string::npos;
}

// Installs the APK, replacing an installed copy (its data kept). Only when
// that install is refused is the old package removed and the install tried
// once more.
bool CTargetSelectDlg::InstallApk(const std::u16string& apkPath, bool stream, std::string* output) {
  const std::vector<std::u16string> args{Take(m_szToolPath), u"-s",  Take(m_szDeviceSerial),
                                         u"install",         u"-r",  u"-t",
                                         u"-d",              Wide(platform::NativePath(apkPath))};
  // Collected output goes to the log after each run (streamed output is there already).
  RunResult r = Run(this, args, 0, stream);
  if (output) *output += r.output;
  if (!stream) WorkerLog8(r.output);
  if (InstallSucceeded(r) || (m_nStopRequest.load() != 0)) return InstallSucceeded(r);
  UninstallAPK(apkPath.c_str(), m_szDeviceSerial);
  if (!m_bUninstallRan || (m_nStopRequest.load() != 0)) return false;
  r = Run(this, args, 0, stream);
  if (output) *output += r.output;
  if (!stream) WorkerLog8(r.output);
  return InstallSucceeded(r);
}

// ---- image conversion (mode 7) ---------------------------------------------------------------------

// Converts the picture to the chosen format beside it (the extension changed);
// false when it already is in that format or cannot be read or written.
bool CTargetSelectDlg::ConvertImage(const std::u16string& path, std::u16string* outPath) {
  const DWORD want = m_nTargetImgFormat == CXIMAGE_FORMAT_JPG || m_nTargetImgFormat == CXIMAGE_FORMAT_BMP ||
                             m_nTargetImgFormat == CXIMAGE_FORMAT_GIF
                         ? static_cast<DWORD>(m_nTargetImgFormat)
                         : static_cast<DWORD>(CXIMAGE_FORMAT_PNG);
  CxImage image;
  if (!image.Load(path.c_str())) return false;
  const DWORD have = image.GetType() != CXIMAGE_FORMAT_UNKNOWN ? image.GetType() : FormatOfExt(ExtOf(path));
  if (have == want) return false;
  std::u16string out = path;
  const size_t sep = out.find_last_of(u"\\/");
  const size_t dot = out.rfind(u'.');
  if (dot != std::u16string::npos && (sep == std::u16string::npos || dot > sep)) out.resize(dot);
  out += ExtOfFormat(want);
  int quality = m_nJpegQuality;
  if (quality < 10) quality = 10;
  if (quality > 100) quality = 100;
  image.SetJpegQuality(static_cast<BYTE>(quality));
  if (!image.Save(out.c_str(), want)) return false;
  if (outPath) *outPath = out;
  return true;
}

// ---- conversion presets (mode 6) -------------------------------------------------------------------

// The converter's arguments for one source from the target preset ("[label]
// options @ output format", as the dialog reads it); the options are split
// into arguments by the command-line rules.
std::vector<std::u16string> CTargetSelectDlg::ConverterArgs(const std::u16string& source, std::u16string* output) {
  std::u16string options, out;
  kv_tsd::ParseMediaPreset(Take(m_szTarget), source, &options, &out);
  if (output) *output = out;
  if (HasQuote(out)) return {};
  std::vector<std::u16string> args{Take(m_szToolPath), u"-i", Wide(platform::NativePath(source)), u"-y",
                                   u"-threads", u"2"};
  for (std::u16string& o : GfxSplitCommandLine(options.c_str())) args.push_back(std::move(o));
  args.push_back(Wide(platform::NativePath(out)));
  return args;
}

// ---- the batch -------------------------------------------------------------------------------------

int CTargetSelectDlg::DownloadQueuedFilesToDevice() {
  const size_t n = m_queuePaths.size();
  WorkerLog(platform::StrFormatT(u"Download/Installing [%d/%d]...\r\n", m_nViolationCnt, static_cast<int>(n)));
  if (m_queueZipNames.size() != n || m_queueForbiddenNames.size() != n || m_queueSizes.size() != n ||
      m_queueForbiddenCnts.size() != n) {
    ClearFileCmdQueue();
    WorkerLog(u"Download/Installing finished.\r\n");
    return 0;
  }
  int allowed = IsUserOpAllowed(4, m_dwOpTick, 0, static_cast<int>(n), m_szSrcPath, m_szSrcName, u"",
                                static_cast<DWORD>(m_nSize), m_nTotalSize, m_szTarget, m_szZipEntryNames, m_nZipEntryCnt,
                                m_nSrcFileCnt, m_nDwgFileCnt, m_szForbiddenNames, m_nForbiddenCnt);
  const std::u16string base = Take(m_szBaseDir);
  const std::u16string target = Take(m_szTarget);
  const std::u16string tool = Take(m_szToolPath);
  const std::u16string device = Take(m_szDeviceSerial);
  bool failedBefore = false;  // a missing file or a failed transfer: the rest is not tried
  int done = 0;
  for (size_t i = 0; i < n; ++i) {
    const int no = static_cast<int>(i) + 1;
    const std::u16string rel = m_queuePaths[i];
    if ((m_nStopRequest.load() != 0)) {
      WorkerLog(platform::StrFormatT(u"> Stopped [%d] %s...\r\n", no, rel));
      continue;
    }
    if (failedBefore) {
      WorkerLog(platform::StrFormatT(u"> Failed [%d @501] %s...\r\n", no, rel));
      continue;
    }
    if (!allowed) {
      WorkerLog(platform::StrFormatT(u"Failed [%d @403] %s...\r\n", no, rel));
      continue;
    }
    const std::u16string full = base + rel;
    std::u16string devicePath = rel;
    for (char16_t& c : devicePath)
      if (c == u'\\') c = u'/';
    const int64_t now = FileSize(full);
    if (now < 0) {
      WorkerLog(platform::StrFormatT(u"> Failed [%d @501] %s...\r\n", no, rel));
      failedBefore = true;
      continue;
    }
    if (static_cast<uint64_t>(now) >= k4GiB || static_cast<DWORD>(now) != m_queueSizes[i]) {
      WorkerLog(platform::StrFormatT(u"> Failed [%d @502] %s...\r\n", no, rel));
      continue;
    }
    const std::u16string ext = ExtOf(rel);
    if (ext.empty()) {
      WorkerLog(platform::StrFormatT(u"> Failed [%d @503] %s...\r\n", no, rel));
      continue;
    }
    const double mb = static_cast<double>(now) / 1048576.0;
    const bool install = m_bInstall && Lower(ext) == u"apk" && m_nMode != 6 && m_nMode != 7;
    std::u16string shown;
    if (install) {
      WorkerLog(platform::StrFormatT(u"> Installing * [%d] %s (%.2lf MB)...\r\n", no, rel, mb));
      shown = platform::StrFormatT(u"\"%s\" -s %s install -r -t -d \"%s\"", tool, device, full);
    } else if (m_nMode == 7 || m_nMode == 6) {
      WorkerLog(platform::StrFormatT(u"> Converting [%d] %s (%.2lf MB)...\r\n", no, rel, mb));
    } else {
      WorkerLog(platform::StrFormatT(u"> Downloading [%d] %s (%.2lf MB)...\r\n", no, rel, mb));
      shown = platform::StrFormatT(u"\"%s\" -s %s push \"%s\" \"%s%s\"", tool, device, full, target, devicePath);
    }
    const size_t sep = rel.find_last_of(u"\\/");
    const std::u16string name = sep == std::u16string::npos ? rel : rel.substr(sep + 1);
    allowed = IsUserOpAllowed(4, m_dwOpTick, 1, no, rel.c_str(), name.c_str(), ext.c_str(), m_queueSizes[i],
                              m_nTotalSize, m_szTarget, m_queueZipNames[i].c_str(), m_nZipEntryCnt,
                              m_nSrcFileCnt, m_nDwgFileCnt, m_queueForbiddenNames[i].c_str(), m_queueForbiddenCnts[i]);
    if (!allowed) {
      WorkerLog(platform::StrFormatT(u"Failed [%d @403] %s...\r\n", no, rel));
      continue;
    }
    bool good = false;
    if (m_nMode == 7) {
      good = ConvertImage(full, nullptr);
    } else if (m_nMode == 6) {
      std::u16string out;
      const std::vector<std::u16string> args = ConverterArgs(full, &out);
      WorkerLog(JoinForLog(args) + u"\r\n");
      good = Run(this, args, 0, true).Succeeded();
    } else if (install) {
      WorkerLog(shown + u"\r\n");
      good = InstallApk(full, true, nullptr);
    } else {
      WorkerLog(shown + u"\r\n");
      good = Run(this, {tool, u"-s", device, u"push", Wide(platform::NativePath(full)), target + devicePath}, 0, true)
                 .Succeeded();
    }
    if (good) {
      ++m_nSuccessCnt;
      ++done;
    } else if (!(m_nStopRequest.load() != 0)) {
      failedBefore = true;
    }
  }
  ClearFileCmdQueue();
  WorkerLog(u"Download/Installing finished.\r\n");
  return done;
}

// The converter's arguments as a command line for the log (arguments with
// blanks in double quotes).
std::u16string CTargetSelectDlg::JoinForLog(const std::vector<std::u16string>& args) {
  std::u16string line;
  for (size_t i = 0; i < args.size(); ++i) {
    if (i) line.push_back(u' ');
    const bool quote = i == 0 || args[i].find_first_of(u" \t") != std::u16string::npos || args[i].empty();
    line += quote ? u"\"" + args[i] + u"\"" : args[i];
  }
  return line;
}

// ---- the operation ---------------------------------------------------------------------------------

DWORD CTargetSelectDlg::RunCmd(int* warning, WCHAR* warning_text) {
  return RunCmdBounded(warning, warning_text, warning_text ? kWarningTextChars : 0);
}

DWORD CTargetSelectDlg::RunCmdBounded(int* warning, WCHAR* warning_text, size_t warning_cap) {
  m_nRunState = TSD_RUN_FAILED;
  m_nViolationCnt = m_nSuccessCnt = m_nFileCnt = 0;
  m_nBaseDirLen = 0;
  m_nTotalSize = 0;
  m_bScanStopped = false;
  m_collectedOutput.clear();
  if (warning) *warning = 0;
  if (warning_text && warning_cap) warning_text[0] = 0;
  const bool folder = m_bFolder != 0;
  const std::u16string source = Take(m_szSrcPath);
  // Nothing that goes into a command may hold a double quote.
  const bool quoted = HasQuote(m_szToolPath) || HasQuote(m_szDeviceSerial) || HasQuote(m_szTarget) ||
                      HasQuote(source) || HasQuote(m_szApkPath) || HasQuote(m_szOutputPath);
  const bool noCommand = !folder && (!m_szCmd[0] || (m_nMode != TSD_MODE_IMAGE && m_cmdArgs.empty()));
  if (noCommand || quoted) {
    WorkerLog(u">> Cannot run command. Please check...\r\n");
    m_szCmd[0] = 0;
    return 0;
  }

  int64_t pushed = -1;
  if (folder) {
    WorkerLog(u">> Checking folder.. (Please wait)...\r\n");
    const size_t star = source.find(u'*');
    const std::u16string base = star == std::u16string::npos ? source : source.substr(0, star);
    Put(m_szBaseDir, std::size(m_szBaseDir), base);
    m_nBaseDirLen = static_cast<int>(std::char_traits<char16_t>::length(m_szBaseDir));
    const char16_t* wanted = m_nMode == TSD_MODE_IMAGE   ? TSD_WANTED_EXTS_IMAGE
                             : m_nMode == TSD_MODE_MEDIA ? TSD_WANTED_EXTS_MEDIA
                                                         : nullptr;
    ClearFileCmdQueue();
    GfxCheckFilesWithDirRecursive(m_szBaseDir, wanted, TSD_FORBIDDEN_EXTS_SCAN, 3, this, callback_check_file_op);
    WorkerLog(u"------------< Checking folder was ended >------------\r\n");
  } else {
    m_nTotalSize = m_nSize;
  }
  if (m_nStopRequest.load()) {
    ClearFileCmdQueue();
    m_szCmd[0] = 0;
    return 0;
  }
  const bool overLimit = m_nSizeLimit > 0 && m_nTotalSize >= m_nSizeLimit;
  if (m_nViolationCnt > 0 || m_nTotalSize == 0 || overLimit) {
    ClearFileCmdQueue();
    WorkerLog(u">> Cannot download some files violate to security policy...\r\n");
    m_szCmd[0] = 0;
    return 0;
  }

  WorkerLog(u">> Run command...(Please wait. Processing status may not shown.)\r\n");
  // The other modes' commands are in the log already.
  if (!folder && m_nMode == TSD_MODE_DEVICE) WorkerLog(Take(m_szCmd) + u"\r\n");
  if (folder) {
    DownloadQueuedFilesToDevice();
  } else if (m_nMode == TSD_MODE_IMAGE) {
    std::u16string out;
    if (ConvertImage(source, &out)) {
      Put(m_szOutputPath, std::size(m_szOutputPath), out);
      m_nSuccessCnt = 1;
    }
  } else if (m_szApkPath[0]) {
    const bool good = InstallApk(Take(m_szApkPath), false, &m_collectedOutput);
    pushed = PushedBytes(m_collectedOutput);
    if (good) m_nSuccessCnt = 1;
  } else {
    const bool stream = m_nMode == TSD_MODE_MEDIA;
    const RunResult r = Run(this, m_cmdArgs, 0, stream);
    m_collectedOutput = r.output;
    if (!stream) WorkerLog8(r.output);
    pushed = PushedBytes(r.output);
    if (r.Succeeded()) m_nSuccessCnt = 1;
  }

  m_szCmd[0] = 0;
  // The byte count adb printed decides the full success, of a command that succeeded.
  if (!folder && m_nSuccessCnt > 0 && pushed >= 0 && static_cast<UINT64>(pushed) == m_nSize) {
    WorkerLog(u"\r\n>> Command finished (** Successfully **)\r\n");
    m_nRunState = TSD_RUN_BYTES_MATCHED;
  } else {
    WorkerLog(u"\r\n>> Command finished \r\n(if any error is occurred, please check error manually)\r\n");
    m_nRunState = m_nSuccessCnt > 0 ? TSD_RUN_FINISHED : TSD_RUN_FAILED;
  }

  if (m_szPostCmdFmt[0] && m_nSuccessCnt > 0 && !m_nStopRequest.load()) {
    if (m_bRunPostCmd) {
      RunPostCmd(warning, warning_text, warning_cap);
      WorkerLog(u"\r\n>> Post Command finished \r\n>> Some errors may be occurred. Please check.\r\n");
    } else {
      WorkerLog(u">> Post command Skipped (post command was defined. but not executed)...\r\n");
    }
  }
  return static_cast<DWORD>(m_collectedOutput.size());
}

// The post command: the format's arguments (split by the command-line rules)
// with its first "%s" filled with the device serial and the second with the
// output path; "%%" is a '%'.
void CTargetSelectDlg::RunPostCmd(int* warning, WCHAR* warning_text, size_t warning_cap) {
  const std::u16string fmt = Take(m_szPostCmdFmt);
  const std::u16string values[2] = {Take(m_szDeviceSerial), Take(m_szOutputPath)};
  int used = 0;
  std::vector<std::u16string> args;
  for (const std::u16string& part : GfxSplitCommandLine(fmt.c_str())) {
    std::u16string arg;
    for (size_t i = 0; i < part.size(); ++i) {
      if (part[i] == u'%' && i + 1 < part.size() && part[i + 1] == u'%') {
        arg.push_back(u'%');
        ++i;
      } else if (part[i] == u'%' && i + 1 < part.size() && part[i + 1] == u's') {
        if (used < 2) arg += values[used];
        ++used;
        ++i;
      } else {
        arg.push_back(part[i]);
      }
    }
    args.push_back(std::move(arg));
  }
  WorkerLog(u">> Run Post command...\r\n");
  WorkerLog(platform::StrFormatT(fmt.c_str(), values[0], values[1]) + u"\r\n");
  const RunResult r = Run(this, args, 0, false);
  WorkerLog8(r.output);
  const size_t at = r.output.find("Warning:");
  if (at == std::string::npos) return;
  m_nRunState |= 0x4000;
  if (warning) *warning = 1;
  if (warning_text && warning_cap) {
    const std::string rest = r.output.substr(at + 8);
    Put(warning_text, warning_cap, Wide(rest));
  }
}

// ---- the thread ------------------------------------------------------------------------------------

DWORD CTargetSelectDlg::RunCmd_Proc(LPVOID param) {
  auto* dlg = static_cast<CTargetSelectDlg*>(param);
  if (!dlg) return 0;
  int warning = 0;
  WCHAR text[kWarningTextChars] = {};
  dlg->RunCmd(&warning, text);
  dlg->SetThreadEnded();
  return 0;
}

// The thread's handle is closed on the UI thread (NotifyWorkerEnded). Timers
// belong to the UI thread: the end message arms the close timer there, after
// the last log texts, so a stop in between can still cancel the close.
void CTargetSelectDlg::SetThreadEnded() {
  const int low = m_nRunState & 3;
  const bool close = (low == 1 || low == 2) && (m_nAutoRun & TSD_AUTORUN_CLOSE) && !m_nStopRequest.load();
  if (close) {
    m_nAutoRun &= ~TSD_AUTORUN_CLOSE;
    WorkerLog(u"\r\n---ENDED---...\r\n-----------\r\nThis window will be closed.\r\nThanks.");
  } else {
    WorkerLog(u"\r\n---ENDED---...\r\nThanks.");
  }
  m_bCloseAfterEnd.store(close);
  NotifyWorkerEnded();
}
