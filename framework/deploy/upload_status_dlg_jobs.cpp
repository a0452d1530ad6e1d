// The release upload dialog's worker: the FTP upload of the release files,
// the packing of a list file's files into a private temporary archive, the
// progress callback and the text helpers both sources share.
#include <openssl/crypto.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "file_data.h"
#include "ftp_client.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/base/tchar.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "platform/ui/window.h"
#include "text_cipher.h"
#include "upload_status_dlg.h"
#include "upload_status_dlg_parts.h"
#include "zip_archive.h"
#include "zip_check.h"

// The run settings' fields read here (the record keeps them by name, not by
// the packed offsets of other systems): ftp_ip the server host, ftp_port,
// ftp_uid / ftp_pwd the cipher texts, mod_date their cipher date.

namespace kv_upload {

void CopyField(TCHAR* field, size_t width, const TCHAR* text) {
  if (!field || width == 0) return;
  size_t n = 0;
  if (text)
    while (n + 1 < width && text[n]) {
      field[n] = text[n];
      ++n;
    }
  field[n] = 0;
}

size_t TextLength(const TCHAR* text, size_t max) {
  size_t n = 0;
  while (text && n < max && text[n]) ++n;
  return n;
}

std::u16string FieldText(const TCHAR* field, size_t width) {
  return field ? std::u16string(field, TextLength(field, width)) : std::u16string();
}

void CopyWholeNames(TCHAR* field, size_t width, const std::u16string& names) {
  if (!field || width == 0) return;
  std::u16string kept = names;
  while (kept.size() + 1 > width) {
    const size_t cut = kept.rfind(GFX_ZIP_CHECK_NAME_SEPARATOR);
    kept.resize(cut == std::u16string::npos ? 0 : cut);
  }
  CopyField(field, width, kept.c_str());
}

std::u16string ServerHost(const app_run_setting_s* settings) {
  return settings ? FieldText(settings->ftp_ip, std::size(settings->ftp_ip)) : std::u16string();
}

namespace {

// The piece after the last '\' or '/'.
std::u16string LastPiece(const std::u16string& path) {
  const size_t cut = path.find_last_of(u"\\/");
  return cut == std::u16string::npos ? path : path.substr(cut + 1);
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

std::u16string LowerText(std::u16string t) {
  for (auto& c : t) c = Lower(c);
  return t;
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xFEFF; }

std::u16string_view Trim(std::u16string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

TCHAR* HeapText(const std::u16string& t) {
  auto* p = static_cast<TCHAR*>(std::calloc(t.size() + 1, sizeof(TCHAR)));
  if (p && !t.empty()) std::memcpy(p, t.data(), t.size() * sizeof(TCHAR));
  return p;
}

void Wipe(char* secret) {
  if (secret) OPENSSL_cleanse(secret, std::strlen(secret));
  std::free(secret);
}

// The part of a URL from the first '/' after "://" (after the start without
// one); empty when there is none.
std::u16string UrlPath(const std::u16string& url) {
  const size_t scheme = url.find(u"://");
  const size_t slash = url.find(u'/', scheme == std::u16string::npos ? 0 : scheme + 3);
  return slash == std::u16string::npos ? std::u16string() : url.substr(slash);
}

// A new empty archive file of this user alone, "<temp>my_temp_upload_file-XXXXXX.zip",
// in the system's path form; empty when it cannot be made.
std::u16string MakePrivateArchive() {
  TCHAR temp[MAX_PATH] = {};
  const DWORD n = GetTempPathW(MAX_PATH, temp);
  if (n == 0 || n >= MAX_PATH) return std::u16string();
  std::string native = platform::NativePath(temp);
  if (native.empty() || native.back() != '/') native += '/';
  native += platform::WideToUtf8(UPLOAD_STATUS_PACK_NAME) + "-XXXXXX.zip";
  std::vector<char> name(native.begin(), native.end());
  name.push_back('\0');
  const int fd = ::mkstemps(name.data(), 4);  // O_EXCL, mode 0600
  if (fd < 0) return std::u16string();
  ::close(fd);
  const std::string made(name.data());
  const std::u16string path = std::u16string(temp) + platform::Utf8ToWide(made.substr(made.rfind('/') + 1));
  if (path.size() >= 260) {
    ::unlink(name.data());
    return std::u16string();
  }
  return path;
}

}  // namespace

std::u16string BuildTargetUrl(const std::u16string& format, const std::u16string& localFile, int fileNumber,
                              const std::u16string& model, const std::u16string& version, bool beta,
                              const std::u16string& host) {
  if (localFile.empty()) return std::u16string();
  const std::u16string name = LastPiece(localFile);
  if (format.empty()) return platform::StrFormatT(u"http://%s/dist/product/%s", host, name);
  const size_t dot = name.rfind(u'.');
  const std::u16string ext = dot == std::u16string::npos ? std::u16string() : name.substr(dot + 1);
  const std::u16string number = fileNumber >= 2 ? platform::StrFormatT(u"_%d", fileNumber) : std::u16string();
  struct Placeholder {
    std::u16string_view key;
    const std::u16string* value;
  };
  const std::u16string betaMark = beta ? u"_b" : u"";
  const Placeholder keys[] = {{u"{model}", &model}, {u"{v}", &version}, {u"{n}", &number},
                              {u"{b}", &betaMark},  {u"{x}", &ext}};
  // One pass over the format: a replacement is never scanned again.
  std::u16string out;
  for (size_t i = 0; i < format.size();) {
    bool replaced = false;
    if (format[i] == u'{')
      for (const auto& k : keys)
        if (format.compare(i, k.key.size(), k.key) == 0) {
          out += *k.value;
          i += k.key.size();
          replaced = true;
          break;
        }
    if (!replaced) out += format[i++];
  }
  return out;
}

void EnsureCurlReady() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void RemoveFileQuietly(const std::u16string& path) {
  if (!path.empty()) ::unlink(platform::NativePath(path).c_str());
}

}  // namespace kv_upload

using namespace kv_upload;

// ---- the packing list

std::vector<std::u16string> CUploadStatusDlg::ParseListText(std::u16string_view text) {
  std::vector<std::u16string> names;
  std::vector<std::u16string> seen;  // lower case
  std::u16string current;
  bool open = false, dropped = false;
  auto take = [&] {
    if (open && !dropped && !current.empty()) {
      std::u16string key = LowerText(current);
      bool dup = false;
      for (const auto& s : seen) dup = dup || s == key;
      if (!dup) {
        seen.push_back(std::move(key));
        names.push_back(current);
      }
    }
    open = false;
  };
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    const std::u16string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    if (line.empty() || line.front() == u'#') continue;
    const size_t colon = line.find(u':');
    if (colon == std::u16string_view::npos) continue;
    const std::u16string_view key = Trim(line.substr(0, colon));
    const std::u16string_view value = Trim(line.substr(colon + 1));
    if (key == u"file_name") {
      take();
      current.assign(value);
      open = true;
      dropped = false;
    } else if (key == u"is_download" && open) {
      dropped = LowerText(std::u16string(value)) != u"true";
    }
  }
  take();
  return names;
}

bool CUploadStatusDlg::IsSafeListName(std::u16string_view name) {
  if (name.empty() || name.front() == u'\\' || name.front() == u'/' || name.find(u':') != std::u16string_view::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    size_t end = name.find_first_of(u"\\/", start);
    if (end == std::u16string_view::npos) end = name.size();
    if (name.substr(start, end - start) == u"..") return false;
    start = end + 1;
  }
  return true;
}

// ---- the worker

DWORD CUploadStatusDlg::MakeZip_Proc(void* self) {
  auto* dlg = static_cast<CUploadStatusDlg*>(self);
  if (!dlg) return 0;
  if (dlg->m_nWorkerJob == UPLOAD_JOB_UPLOAD)
    dlg->UploadFiles();
  else if (dlg->m_szListFilePath[0])
    dlg->MakeZip();
  dlg->SetThreadEnded();
  return 0;
}

int CUploadStatusDlg::callback_work_progress2(void* context, int a, int, double, double, int, DWORD, int,
                                              LPCTSTR text, int h, void*) {
  auto* dlg = static_cast<CUploadStatusDlg*>(context);
  if (!dlg) return 0;
  dlg->SetBar(dlg->m_barCurrent, false, a, 0);
  if (text && *text) dlg->AddLogText(text, h > 0 ? h : -1, -1, u"\r\n", 2);
  return dlg->m_nRunning.load() == -1 ? -1 : 0;
}

int CUploadStatusDlg::UploadFiles() {
  const app_run_setting_s* settings = m_pAppRunSetting;
  char* user = nullptr;
  char* password = nullptr;
  int port = 0;
  if (settings) {
    char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
    GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
    const SYSTEMTIME& d = settings->mod_date;
    const std::u16string uid = FieldText(settings->ftp_uid, std::size(settings->ftp_uid));
    const std::u16string pwd = FieldText(settings->ftp_pwd, std::size(settings->ftp_pwd));
    int n = 0;
    user = GfxCipherDecrypt2W(uid.c_str(), key, &n, d.wYear, d.wMonth, d.wDay, 0, 0, 0, 0, 0, 0, FALSE);
    password = GfxCipherDecrypt2W(pwd.c_str(), key, &n, d.wYear, d.wMonth, d.wDay, 0, 0, 0, 0, 0, 0, FALSE);
    OPENSSL_cleanse(key, sizeof key);
    port = settings->ftp_port;
  }
  SetBar(m_barFiles, true, 0, 2);
  SetBar(m_barFiles, false, 0, 0);
  SetBar(m_barCurrent, true, 0, 100);
  SetBar(m_barCurrent, false, 0, 0);
  AddLogText(u"File Uploading...\r\nPlease wait...\r\n", -1, -1, nullptr, 0);
  const bool account = user && password;
  if (!account) AddLogText(u"The FTP account of the settings cannot be read.\r\n", -1, 1, nullptr, 0);

  int results[2] = {0, 0};
  std::u16string names[2], paths[2];
  const WCHAR* files[2] = {m_szFile1, m_szFile2};
  const WCHAR* targets[2] = {m_szTargetUrl1, m_szTargetUrl2};
  for (int i = 0; i < 2; ++i) {
    const std::u16string file = FieldText(files[i], 260);
    const std::u16string target = FieldText(targets[i], UPLOAD_STATUS_URL_WIDTH);
    if (file.empty() || target.empty()) continue;
    if (!account || m_nRunning.load() == -1) break;  // a stop starts no further transfer
    const size_t slash = target.rfind(u'/');
    const std::u16string folder = slash == std::u16string::npos ? target : target.substr(0, slash);
    names[i] = slash == std::u16string::npos ? LastPiece(file) : target.substr(slash + 1);
    paths[i] = UrlPath(target);
    const std::u16string line =
        platform::StrFormatT(i == 0 ? u"1st file (%s) uploading...\r\nPlease wait...\r\n"
                                    : u"2nd file (%s) uploading...\r\nPlease wait...\r\n",
                             names[i]);
    AddLogText(line.c_str(), -1, -1, nullptr, 0);
    std::string address = platform::WideToAnsi(folder);
    const size_t scheme = address.find("://");
    if (scheme != std::string::npos) address = address.substr(scheme + 3);
    address = "ftp://" + address;
    int code = -1;
    results[i] = GfxFtpUploadFileUsingCurl(file.c_str(), address.c_str(), names[i].c_str(), port, user, password,
                                           &code, i + 1, 0, this, &CUploadStatusDlg::callback_work_progress2);
    if (results[i] <= 0) {
      const std::u16string why =
          code == -1 ? std::u16string(u"the file or the account was refused")
                     : platform::AnsiToWide(curl_easy_strerror(static_cast<CURLcode>(code)));
      const std::u16string failed = platform::StrFormatT(u"Upload failed (%s) : %s\r\n", names[i], why);
      AddLogText(failed.c_str(), -1, 1, nullptr, 0);
    }
    SetBar(m_barFiles, false, i + 1, 0);
  }
  Wipe(user);
  Wipe(password);

  if (results[0] > 0 || results[1] > 0) {
    auto* r = new upload_result_s{};
    r->result = m_nResult;
    r->reserved = 0;
    r->result1 = results[0];
    r->result2 = results[1];
    r->beta = m_bBeta;
    r->second_value = m_nSecondValue;
    CopyField(r->file1, std::size(r->file1), m_szFile1);
    CopyField(r->file2, std::size(r->file2), m_szFile2);
    TCHAR** nameOut[2] = {&r->file_name1, &r->file_name2};
    TCHAR** pathOut[2] = {&r->url_path1, &r->url_path2};
    for (int i = 0; i < 2; ++i) {
      *nameOut[i] = names[i].empty() ? nullptr : HeapText(names[i]);
      *pathOut[i] = paths[i].empty() ? nullptr : HeapText(paths[i]);
    }
    const std::u16string model = FieldText(m_szModel, std::size(m_szModel));
    const std::u16string version = FieldText(m_szVersion, std::size(m_szVersion));
    r->model = HeapText(model);
    r->version = HeapText(version);
    r->comment = HeapText(m_strComment.GetString());
    WorkerOp op;
    op.kind = WorkerOp::Notify;
    op.text = model.empty() ? platform::StrFormatT(u"Release App %s", version)
                            : platform::StrFormatT(u"%s %s", model, version);
    op.record = r;
    Queue(std::move(op));
  }
  SetBar(m_barFiles, false, 2, 0);
  AddLogText(u"\r\nUploading finished...\r\n", -1, 1, nullptr, 0);
  return (results[0] > 0 ? 1 : 0) + (results[1] > 0 ? 1 : 0);
}

int CUploadStatusDlg::MakeZip() {
  AddLogText(u"Start Compress from Text file...\r\n-------------------------------\r\n", -1, -1, nullptr, 0);
  const std::u16string list = FieldText(m_szListFilePath, std::size(m_szListFilePath));
  FILE* probe = std::fopen(platform::NativePath(list).c_str(), "rb");
  if (!probe) {
    const std::u16string line = platform::StrFormatT(u"Cannot read %s\r\n", list);
    AddLogText(line.c_str(), -1, 1, nullptr, 0);
    return 0;
  }
  std::fclose(probe);
  TCHAR* wide = nullptr;
  GfxLoadFileTextData(list.c_str(), &wide, nullptr, nullptr, nullptr, nullptr);
  const std::u16string text = wide ? std::u16string(wide) : std::u16string();
  std::free(wide);

  const size_t cut = list.find_last_of(u"\\/");
  const std::u16string folder = cut == std::u16string::npos ? std::u16string() : list.substr(0, cut + 1);
  const std::u16string listName = cut == std::u16string::npos ? list : list.substr(cut + 1);
  std::vector<std::u16string> items;
  if (m_nIncludeListFile) items.push_back(listName);
  for (const auto& name : ParseListText(text)) {
    if (!IsSafeListName(name)) {
      const std::u16string line = platform::StrFormatT(u"Skipped (outside the list's folder) : %s\r\n", name);
      AddLogText(line.c_str(), -1, 1, nullptr, 0);
      continue;
    }
    if (m_nIncludeListFile && LowerText(name) == LowerText(listName)) continue;
    items.push_back(name);
  }

  const std::u16string archive = MakePrivateArchive();
  if (archive.empty()) {
    AddLogText(u"Cannot create the archive in the temporary folder.\r\n", -1, 1, nullptr, 0);
    return 0;
  }
  m_madeArchives.push_back(archive);
  CopyField(m_szZipPath, std::size(m_szZipPath), archive.c_str());
  AddLogText(archive.c_str(), -1, -1, u"\r\n--------------------------------\r\n", -1);
  SetBar(m_barCurrent, true, 0, static_cast<int>(items.size()));

  std::vector<TCHAR*> files;
  for (const auto& item : items) files.push_back(HeapText(item));
  const int added = GfxCreateZipFile(archive.c_str(), folder.empty() ? nullptr : folder.c_str(), &files,
                                     m_strZipPassword.empty() ? nullptr : m_strZipPassword.c_str(), this,
                                     &CUploadStatusDlg::callback_work_progress2, 1);
  for (TCHAR* f : files) std::free(f);
  if (added <= 0) {
    RemoveFileQuietly(archive);
    m_szZipPath[0] = 0;
  } else {
    WorkerOp op;
    op.kind = WorkerOp::File2Edit;
    op.text = archive;
    Queue(std::move(op));
  }
  AddLogText(u"Ended...\r\n", -1, 1, nullptr, 0);
  return 0;
}
