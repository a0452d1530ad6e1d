// The update dialog's background work: the module rows and the setup package,
// streamed to temporary files, checked and moved into place; the target
// folders and the unpacking of archives.
#include <openssl/evp.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app_run_setting.h"
#include "download_dlg.h"
#include "file_checks.h"
#include "http_client.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/ui/controls.h"
#include "search_condition.h"
#include "zip_archive.h"

namespace fs = std::filesystem;

namespace {

// The worker sends these instead of posting them. SendMessage returns after the UI thread has
// handled the message, so the RowJob or StatusMsg on the worker's stack is still alive while it is
// read.
constexpr UINT WM_DL_ROW_BEGIN = WM_APP + 0x31;
constexpr UINT WM_DL_ROW_END = WM_APP + 0x32;
constexpr UINT WM_DL_STATUS = WM_APP + 0x33;
constexpr UINT WM_DL_MODULES_DONE = WM_APP + 0x34;
// Both limits are milliseconds: 5 minutes for a module, 10 minutes for the package.
constexpr int kModuleTimeoutMs = 300000;
constexpr int kPackageTimeoutMs = 600000;

struct StatusMsg {
  const std::u16string* text;  // null: unchanged
  int pos;                     // -1: unchanged
  int range;                   // 0: unchanged
};

// A plain file name: no folder part, no drive, not "." or "..".
bool IsPlainName(const std::u16string& name) {
  // These two names would turn the target into the folder itself or its parent once appended.
  if (name.empty() || name == u"." || name == u"..") return false;
  return name.find_first_of(u"/\\:") == std::u16string::npos;
}

// The folder in the lexical and the link-resolved form, for the inside test.
fs::path Normal(const std::string& native) {
  std::error_code ec;
  fs::path p = fs::path(native).lexically_normal();
  // weakly_canonical resolves links in the part of the path that exists and treats the rest as
  // text, so it also works for a folder still to be created. A link that leads out of the root
  // shows up in the result.
  fs::path c = fs::weakly_canonical(p, ec);
  return ec ? p : c;
}

// Compares whole path pieces, not characters: "/app/database" is not inside "/app/data" although
// the text begins the same way. A path equal to the root counts as inside.
bool IsInside(const fs::path& root, const fs::path& path) {
  auto r = root.begin(), p = path.begin();
  for (; r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // the empty piece of a trailing separator
    if (p == path.end() || *r != *p) return false;
  }
  return true;
}

std::u16string SystemForm(const fs::path& p) {
  std::u16string s = platform::Utf8ToWide(p.string());
  // Callers append a file name directly to the result, so it must end in a separator.
  if (s.empty() || (s.back() != u'/' && s.back() != u'\\')) s += u'\\';
  return s;
}

std::string Hex(const unsigned char* bytes, unsigned n) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned i = 0; i < n; ++i) {
    // High half first: the byte 0xAF becomes "af".
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
  }
  return out;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // Letter case is ignored because Hex writes lower case while the reply may use capitals. The
  // cast matters, as tolower is undefined for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string Trimmed(std::string s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t i = 0;
  while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i]))) ++i;
  // Text made of blanks alone becomes empty, which RunPackage treats as a missing checksum.
  return s.substr(i);
}

// Unpacks the archive into a staging folder inside `folder` and moves its
// files into place only when every entry unpacked. The unpacker's count, or
// 0 (and *error) when the archive failed.
int UnpackStaged(const std::string& archive, const std::u16string& folder, const std::u16string& password,
                 int* error) {
  *error = 0;
  const std::string target = platform::NativePath(folder);
  // The folder must already exist, which RunModuleRows sees to with GfxCreateDirs. Staging below
  // the target keeps both on one file system in the usual case, which rename needs.
  std::string tmpl = (fs::path(target) / ".kvupd-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) {
    *error = GFX_UNZIP_ERR_WRITE;
    return 0;
  }
  const fs::path staging(tmpl);
  std::vector<TCHAR*> names;
  const std::string pwd = platform::WideToUtf8(password);
  const std::u16string archiveW = platform::Utf8ToWide(archive);
  const std::u16string stagingW = platform::Utf8ToWide(staging.string()) + u"/";
  int count = GfxUnzipFiles(archiveW.c_str(), stagingW.c_str(), pwd.empty() ? nullptr : pwd.c_str(), &names, nullptr,
                            0, nullptr, error, 1, 0);
  std::error_code ec;
  if (count >= 1 && *error == 0) {
    for (TCHAR* name : names) {
      const std::string rel = platform::WideToUtf8(name);
      const fs::path from = staging / rel, to = fs::path(target) / rel;
      // Entries for folders are passed over; the folders that files need are created just before
      // the move.
      if (!fs::is_regular_file(from, ec)) continue;
      fs::create_directories(to.parent_path(), ec);
      // rename replaces an existing file. If one move fails the loop stops and reports an error,
      // but files moved before it stay in place.
      if (::rename(from.c_str(), to.c_str()) != 0) {
        *error = GFX_UNZIP_ERR_WRITE;
        count = 0;
        break;
      }
    }
  } else {
    count = 0;
  }
  // The name strings belong to this function on success and failure alike. Removing the staging
  // folder then clears whatever was not moved.
  for (TCHAR* name : names) std::free(name);
  fs::remove_all(staging, ec);
  return count;
}

}  // namespace

// One row's trip between the threads: OnRowBegin fills it from the list, the worker downloads and
// sets the outcome, OnRowEnd shows it. No lock is needed, as the worker waits inside SendMessage
// while the UI thread uses it.
struct CDownloadDlg::RowJob {
  int row = 0;
  int rowCount = 0;
  // Stays false for a row that is not to be fetched; the worker then moves on without counting it
  // as a failure.
  bool take = false;
  int fileIndex = 0, subIndex = 0, version = 0, unzip = 0;
  double size = 0;
  std::u16string dir, name, url, code, title, versionName, password;
  bool fetched = false, installed = false;
  // Handed to the module callback: 1 for a plain file, the unpacker's count for an archive.
  int unpackResult = 1;
  const char16_t* result = nullptr;  // "OK", "ERR", "FAIL"
};

// The context of the write callback for one transfer. The function that opens the file also closes
// it.
struct CDownloadDlg::Transfer {
  CDownloadDlg* dlg = nullptr;
  FILE* file = nullptr;
  // Null for module rows, which are not hashed; RunPackage sets it.
  EVP_MD_CTX* sha = nullptr;
  long long bytes = 0;
  bool writeFailed = false;
};

BRENNIC_CAPI int GfxResolveDownloadFolder(LPCTSTR installDir, LPCTSTR exeFolder, const search_condition_s* search,
                                          TCHAR* out, int capacity) {
  // Cleared before any test, so a refused folder leaves an empty string rather than old content.
  if (out && capacity > 0) out[0] = 0;
  if (!out || capacity < 2 || !exeFolder || !exeFolder[0]) return 0;
  std::u16string dir = installDir ? installDir : u"";
  std::u16string root = exeFolder, rest = dir;
  // A '$' anywhere calls for a known placeholder at the very start: "${EXE}\plug" gives the root
  // exeFolder and the rest "plug", while "plug$1" and "${EXE}\a$b" are refused.
  if (dir.find(u'$') != std::u16string::npos) {
    struct Mark {
      const char16_t* name;
      const TCHAR* value;
    } marks[] = {{u"${EXE}", exeFolder},
                 {u"${DOC}", search ? search->text1 : nullptr},
                 {u"${CFG}", search ? search->text2 : nullptr},
                 {u"${VEXA}", search ? search->text3 : nullptr}};
    bool found = false;
    for (const Mark& m : marks) {
      const std::u16string name = m.name;
      if (dir.compare(0, name.size(), name) != 0) continue;
      // Refusing here matters, since an empty root would leave the rest of the path without a
      // base.
      if (!m.value || !m.value[0]) return 0;  // a placeholder that names nothing
      root = m.value;
      rest = dir.substr(name.size());
      found = true;
      break;
    }
    if (!found || rest.find(u'$') != std::u16string::npos) return 0;
    // "${EXE}\\plug" and "${EXE}plug" name the same folder.
    while (!rest.empty() && (rest[0] == u'\\' || rest[0] == u'/')) rest.erase(0, 1);
  } else {
    // A leading '\\' is relative to the program folder; a leading '/' names this system's root and is refused.
    while (!rest.empty() && rest[0] == u'\\') rest.erase(0, 1);
  }
  // "C:\x" or "/x" in the rest would leave the root: refused by the inside test.
  if (rest.size() >= 2 && rest[1] == u':') return 0;
  const std::string nativeRoot = platform::NativePath(root);
  if (nativeRoot.empty()) return 0;
  std::string nativeRest = platform::NativePath(rest);
  // Root and target pass through the same normalisation, or the piece by piece comparison would
  // fail on spelling alone. A rest of "..\x" is resolved first and then falls outside the root.
  const fs::path rootPath = Normal(nativeRoot);
  const fs::path full = Normal((fs::path(nativeRoot) / fs::path(nativeRest).relative_path()).string());
  if (!nativeRest.empty() && nativeRest[0] == '/') return 0;
  if (!IsInside(rootPath, full)) return 0;
  const std::u16string result = SystemForm(full);
  // The terminator needs one unit too, so a result of exactly capacity units is refused instead of
  // cut.
  if (static_cast<int>(result.size()) >= capacity) return 0;
  std::memcpy(out, result.c_str(), (result.size() + 1) * sizeof(TCHAR));
  return 1;
}

size_t CDownloadDlg::callback_curl_response_write(char* data, size_t size, size_t count, void* context) {
  auto* t = static_cast<Transfer*>(context);
  // Returning fewer items than offered makes libcurl end the transfer, so 0 is how a cancel takes
  // effect in the middle of a file.
  if (!t || !t->file || (t->dlg && t->dlg->m_bCancelled.load())) return 0;
  const size_t n = size * count;
  if (n && std::fwrite(data, 1, n, t->file) != n) {
    t->writeFailed = true;
    return 0;
  }
  // Hashing the data as it arrives spares a second pass over the finished package.
  if (t->sha && n) EVP_DigestUpdate(t->sha, data, n);
  t->bytes += static_cast<long long>(n);
  return count;
}

int CDownloadDlg::StartBackgroundCmdByThread() {
  // A call during a run asks it to stop instead of starting a second one.
  if (m_nRunState.load() & 1) {
    StopBackgroundCmd();
    return 1;
  }
  // Assigning to a std::thread that is still joinable ends the program, so a finished worker is
  // joined first.
  if (m_thread.joinable()) m_thread.join();
  m_bStopped = FALSE;
  m_bCancelled = false;
  m_nDownloaded = 0;
  m_nFailed = 0;
  m_nInstalled = 0;
  m_strPkgFilePath.Empty();
  m_strPkgPartPath.Empty();
  m_pkgPartW.clear();
  // Taken here on the UI thread, so the worker can loop over the rows without touching the list
  // control.
  m_nListRows = m_wndList.GetRows() ? m_wndList.GetRows()->GetCount() : 0;
  if (m_nFullInstall == 1 && !m_strPkgUrl.IsEmpty()) {
    std::u16string url = m_strPkgUrl.GetString();
    // The query is cut before the name is taken: "files/setup.exe?v=2" gives "setup.exe". If no
    // plain name remains, m_pkgPartW stays empty and RunPackage counts a failure.
    url = url.substr(0, url.find_first_of(u"?#"));
    const size_t slash = url.find_last_of(u"/\\");
    const std::u16string name = slash == std::u16string::npos ? url : url.substr(slash + 1);
    if (IsPlainName(name)) {
      m_pkgPartW = std::u16string(m_szExeFolder) + name + u".~part";
      m_strPkgPartPath = m_pkgPartW.c_str();
    }
  }
  // Set before the thread starts, so IsRunning does not depend on how soon the worker gets going.
  m_nRunState = 1;
  try {
    // An exception leaving the thread function would end the program, so it is caught and the
    // finish message goes out either way. That message is posted, not sent: its handler joins this
    // thread, and each would wait for the other.
    m_thread = std::thread([this] {
      try {
        StartBackgroundCmd();
      } catch (...) {
      }
      ::PostMessage(m_hWnd, WM_BACKGROUND_CMD_THREAD_FINISHED, 0, 0);
    });
  } catch (...) {
    m_nRunState &= ~1u;
    return 0;
  }
  return 1;
}

void CDownloadDlg::SetBackgroundCmdEnded() {
  // Closing is left to timer 1 in OnTimer, 100 ms later.
  if (m_hWnd) SetTimer(1, 100);
}

LRESULT CDownloadDlg::OnThreadFinished() {
  // The finish message is the worker's last act, so the wait is short. After the join the counters
  // and paths below belong to the UI thread alone.
  if (m_thread.joinable()) m_thread.join();
  // Read before the reset to 0, which would lose the stop request that OnTimer checks through
  // m_bStopped.
  const unsigned state = m_nRunState.load();
  if (state & 4) m_bStopped = TRUE;
  m_nRunState = 0;
  // A count above 0 means that the package was checked and renamed, so its final path is the
  // partial one without the 6 units of ".~part".
  if (m_nFullInstall == 1 && m_nDownloaded > 0 && !m_strPkgPartPath.IsEmpty())
    m_strPkgFilePath = m_strPkgPartPath.Left(m_strPkgPartPath.GetLength() - 6);
  SetBackgroundCmdEnded();
  return 0;
}

int CDownloadDlg::StartBackgroundCmd() {
  if (m_nFullInstall == 1) {
    // Without a package URL nothing is counted as downloaded, so OnTimer ends the dialog with
    // IDCANCEL.
    if (!m_strPkgUrl.IsEmpty()) RunPackage();
    return 1;
  }
  RunModuleRows();
  return 1;
}

// Uses SendMessage despite its name, because the message points at locals that must outlive the
// handler.
void CDownloadDlg::PostStatus(const CString& text, int progress) {
  const std::u16string t = text.GetString();
  StatusMsg m{&t, progress, 0};
  ::SendMessage(m_hWnd, WM_DL_STATUS, 0, reinterpret_cast<LPARAM>(&m));
}

void CDownloadDlg::RunModuleRows() {
  {
    // The bar counts rows here, not percent. The range is at least 1, since 0 in StatusMsg means
    // "leave it as it is".
    StatusMsg m{nullptr, 0, m_nListRows > 0 ? m_nListRows : 1};
    ::SendMessage(m_hWnd, WM_DL_STATUS, 0, reinterpret_cast<LPARAM>(&m));
  }
  const app_run_setting_s* s = m_pSettings;
  // The stop bit is looked at between rows; within a row the m_bCancelled flag does the work.
  for (int i = 0; i < m_nListRows && !(m_nRunState.load() & 4); ++i) {
    RowJob job;
    job.row = i;
    job.rowCount = m_nListRows;
    ::SendMessage(m_hWnd, WM_DL_ROW_BEGIN, 0, reinterpret_cast<LPARAM>(&job));
    if (!job.take) continue;
    // Failure is assumed until a step proves otherwise, so the early exits need not set a result.
    job.result = u"FAIL";
    TCHAR folder[MAX_PATH * 2] = {};
    if (!IsPlainName(job.name) ||
        !GfxResolveDownloadFolder(job.dir.c_str(), m_szExeFolder, m_pSearch, folder, MAX_PATH * 2)) {
      ++m_nFailed;
      ::SendMessage(m_hWnd, WM_DL_ROW_END, 0, reinterpret_cast<LPARAM>(&job));
      continue;
    }
    GfxCreateDirs(folder, FALSE, 0);
    const std::u16string target = std::u16string(folder) + job.name;
    // The partial file lies beside its target, so the final rename stays in one folder and the old
    // module remains in place until the new one is complete.
    const std::string part = platform::NativePath(target) + ".~part";
    Transfer t;
    t.dlg = this;
    t.file = std::fopen(part.c_str(), "wb");
    int status = 0, ret = 0;
    if (t.file) {
      const std::string url = platform::WideToUtf8(job.url);
      ret = GfxHttpGetDataByCurlWithCallbackFx(url.c_str(), kModuleTimeoutMs, &status, s ? s->http_c_api_key : nullptr,
                                               s ? s->http_c_api_uid : nullptr, s ? s->http_c_api_uidx : 0,
                                               s ? s->http_c_api_token : 0, nullptr, nullptr, &t,
                                               &CDownloadDlg::callback_curl_response_write, DOWNLOAD_AGENT);
      // fclose writes out the last buffered bytes, so a full disk may show up only here. It has to
      // come before the file is unpacked or renamed.
      if (std::fclose(t.file) != 0) t.writeFailed = true;
    }
    // An empty body counts as a failure too, even with status 200.
    if (!t.file || ret != 1 || status != 200 || t.bytes <= 0 || t.writeFailed || m_bCancelled.load()) {
      ::unlink(part.c_str());
      ++m_nFailed;
      ::SendMessage(m_hWnd, WM_DL_ROW_END, 0, reinterpret_cast<LPARAM>(&job));
      continue;
    }
    // Fetched and installed are kept apart: an archive that arrives but does not unpack shows
    // progress 100 with "ERR", and counts as both downloaded and failed.
    job.fetched = true;
    ++m_nDownloaded;
    if (job.unzip) {
      int error = 0;
      const int count = UnpackStaged(part, folder, job.password, &error);
      ::unlink(part.c_str());
      if (count < 1 || error != 0) {
        job.result = u"ERR";
        job.unpackResult = count;
        ++m_nFailed;
      } else {
        job.result = u"OK";
        job.unpackResult = count;
        job.installed = true;
      }
    } else if (::rename(part.c_str(), platform::NativePath(target).c_str()) != 0) {
      ::unlink(part.c_str());
      ++m_nFailed;
    } else {
      job.result = u"OK";
      job.installed = true;
    }
    ::SendMessage(m_hWnd, WM_DL_ROW_END, 0, reinterpret_cast<LPARAM>(&job));
  }
  ::SendMessage(m_hWnd, WM_DL_MODULES_DONE, 0, 0);
}

void CDownloadDlg::RunPackage() {
  const app_run_setting_s* s = m_pSettings;
  if (m_pkgPartW.empty()) {  // the URL names no file
    ++m_nFailed;
    return;
  }
  const std::string part = platform::NativePath(m_pkgPartW);
  // The suffix is plain ASCII, so it is 6 bytes here just as it is 6 units in the wide name.
  const std::string path = part.substr(0, part.size() - 6);
  {
    const std::u16string file = m_pkgPartW.substr(0, m_pkgPartW.size() - 6);
    const CString shown = file.substr(file.find_last_of(u"/\\") + 1).c_str();
    CString text;
    text.Format(u"PKG(%s) Download -> (0/%d Bytes)", shown.GetString(), m_nPkgSize);
    const std::u16string t = text.GetString();
    // The range is 100 because OnTimer reports the package as a percentage.
    StatusMsg m{&t, 0, 100};
    ::SendMessage(m_hWnd, WM_DL_STATUS, 0, reinterpret_cast<LPARAM>(&m));
  }
  Transfer t;
  t.dlg = this;
  t.file = std::fopen(part.c_str(), "wb");
  if (!t.file) {
    ++m_nFailed;
    return;
  }
  t.sha = EVP_MD_CTX_new();
  // The hash is set up before the request, so a failure here skips the download altogether.
  bool ok = t.sha && EVP_DigestInit_ex(t.sha, EVP_sha256(), nullptr) == 1;
  int status = 0;
  const std::string url = platform::WideToUtf8(m_strPkgUrl.GetString());
  const int ret = ok ? GfxHttpGetDataByCurlWithCallbackFx(
                           url.c_str(), kPackageTimeoutMs, &status, s ? s->http_c_api_key : nullptr,
                           s ? s->http_c_api_uid : nullptr, s ? s->http_c_api_uidx : 0, s ? s->http_c_api_token : 0,
                           nullptr, nullptr, &t, &CDownloadDlg::callback_curl_response_write, DOWNLOAD_AGENT)
                     : 0;
  // Closed before the rename below, so the data is written out and a late write error is still
  // noticed.
  if (std::fclose(t.file) != 0) t.writeFailed = true;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned n = 0;
  ok = ok && EVP_DigestFinal_ex(t.sha, digest, &n) == 1;
  EVP_MD_CTX_free(t.sha);
  const std::string expected = Trimmed(platform::WideToUtf8(m_strChecksum.GetString()));
  // The rename is the last link of the chain, so the file gets its final name only after transfer,
  // size and SHA-256 checks have passed. The checksum must be 64 hex digits in either case; a
  // missing one fails the package.
  ok = ok && ret == 1 && status == 200 && !t.writeFailed && !m_bCancelled.load() && t.bytes > 0 && !expected.empty() &&
       EqualNoCase(Hex(digest, n), expected) && ::rename(part.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(part.c_str());
    ++m_nFailed;
    return;
  }
  // Reached after the rename, so OnThreadFinished may take a count above 0 as "the file is there".
  ++m_nDownloaded;
}

// ---- the UI thread's side of the work -------------------------------------------------------------
LRESULT CDownloadDlg::OnRowBegin(RowJob* job) {
  CXTPReportRows* rows = m_wndList.GetRows();
  CXTPReportRow* row = rows ? rows->GetAt(job->row) : nullptr;
  // A missing row or one with another kind of record gives null, and the job is returned untaken.
  auto* r = row ? dynamic_cast<CDownloadFileRecord*>(row->GetRecord()) : nullptr;
  if (!r) return 0;
  auto* parent = dynamic_cast<CDownloadFileRecord*>(r->GetParentRecord());
  // Three things leave a row out: its own check, its parent's check and a file index of 0.
  // Clearing the first file of a bundle thus drops the whole bundle.
  if (!r->IsDownloadable() || (parent && !parent->IsDownloadable()) || r->GetFileIndex() == 0) return 0;
  job->take = true;
  job->fileIndex = r->GetFileIndex();
  job->subIndex = r->GetSubIndex();
  job->version = r->GetVersion();
  job->unzip = r->IsUnzipDeploy() ? 1 : 0;
  job->size = r->GetFileSize();
  // The texts are copied into the job, so the worker does not read the list's records during the
  // download.
  job->dir = r->GetFileDir().GetString();
  job->name = r->GetFileName().GetString();
  CString url = r->GetFileUrl();
  if (url.Find(u"://") < 0) url = m_strBaseUrl + url;
  job->url = url.GetString();
  job->code = r->GetModuleCode().GetString();
  job->title = r->GetFileTitle().GetString();
  job->versionName = r->GetVersionName().GetString();
  job->password = r->GetFilePassword().GetString();
  m_wndList.SetFocusedRow(row);
  CString text;
  // Rows count from 0 but are shown from 1: the first of five with 2048 bytes reads "1/5 : 2.0
  // KB".
  text.Format(u"모듈(%d/%d : %.1f KB) Downloading", job->row + 1, job->rowCount, job->size / 1024.0);
  SetDlgItemText(IDC_DOWNLOAD_STATUS, text);
  ::SendMessage(::GetDlgItem(m_hWnd, IDC_DOWNLOAD_PROGRESS), PBM_SETPOS, static_cast<WPARAM>(job->row + 1), 0);
  return 1;
}

LRESULT CDownloadDlg::OnRowEnd(RowJob* job) {
  CXTPReportRows* rows = m_wndList.GetRows();
  CXTPReportRow* row = rows ? rows->GetAt(job->row) : nullptr;
  auto* r = row ? dynamic_cast<CDownloadFileRecord*>(row->GetRecord()) : nullptr;
  if (r) {
    if (job->fetched) r->SetProgress(100);
    r->SetFinishText(job->result ? job->result : u"FAIL");
    m_wndList.RedrawControl();
  }
  // A row that was not installed changes just its own cells: no module callback, no version
  // update, no count.
  if (!job->installed) return 0;
  if (m_pfnModule) {
    const login_info_s* u = m_pUser;
    // Runs on the UI thread while the worker waits in SendMessage, so a slow callback also delays
    // the next download. Without a user the ids are passed as 0.
    m_pfnModule(m_pModuleContext, 12, m_nModuleCallbackType, u ? static_cast<int>(u->com_idx) : 0,
                u ? static_cast<int>(u->branch_idx) : 0, u ? static_cast<int>(u->user_idx) : 0,
                u ? u->project_idx : 0, job->subIndex, job->code.c_str(), job->title.c_str(),
                job->versionName.c_str(), job->fileIndex, job->version, job->unpackResult);
  }
  // Keeps the highest version whatever the row order; OnTimer writes it to the profile at the end.
  if (m_pSettings && job->version > m_pSettings->last_version) m_pSettings->last_version = job->version;
  ++m_nInstalled;
  return 1;
}

LRESULT CDownloadDlg::OnStatus(const CString* text, int progress) {
  if (text) SetDlgItemText(IDC_DOWNLOAD_STATUS, *text);
  if (progress >= 0) ::SendMessage(::GetDlgItem(m_hWnd, IDC_DOWNLOAD_PROGRESS), PBM_SETPOS, progress, 0);
  return 0;
}

LRESULT CDownloadDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DL_ROW_BEGIN:
      return OnRowBegin(reinterpret_cast<RowJob*>(lParam));
    case WM_DL_ROW_END:
      return OnRowEnd(reinterpret_cast<RowJob*>(lParam));
    case WM_DL_STATUS: {
      const auto* m = reinterpret_cast<const StatusMsg*>(lParam);
      // The range is set before the position, because a progress bar clamps a position to the
      // range it has at that moment.
      if (m->range > 0) ::SendMessage(::GetDlgItem(m_hWnd, IDC_DOWNLOAD_PROGRESS), PBM_SETRANGE32, 0, m->range);
      const CString text = m->text ? CString(m->text->c_str()) : CString();
      return OnStatus(m->text ? &text : nullptr, m->pos);
    }
    case WM_DL_MODULES_DONE: {
      ::SendMessage(::GetDlgItem(m_hWnd, IDC_DOWNLOAD_PROGRESS), PBM_SETPOS, static_cast<WPARAM>(m_nListRows), 0);
      if (m_nInstalled > 0) {
        // Flagged only after at least one real installation, so a run without changes leaves the
        // settings as they were.
        if (m_pSettings) m_pSettings->change_flags = 1;
        CString text;
        text.Format(u"Finished(%d)", m_nInstalled);
        SetDlgItemText(IDC_DOWNLOAD_STATUS, text);
      }
      return 0;
    }
    case WM_BACKGROUND_CMD_THREAD_FINISHED:
      return OnThreadFinished();
    default:
      return CDialog::WindowProc(message, wParam, lParam);
  }
}
