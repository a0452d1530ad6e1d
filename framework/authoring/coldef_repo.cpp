// Local repository commands of the column-definition dialog: working copies
// of the run settings' repository list checked out, updated, committed or
// cleaned up with the Subversion client of the settings.
//
// The client runs from an argument vector (no shell). The account is stored
// enciphered; it is deciphered for one command run, the user name goes on
// the command line and the password on the client's standard input, and both
// are wiped when the run ends. Neither is ever logged or shown.
#include <openssl/crypto.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app_run_setting.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "plugin_coldef_dlg.h"
#include "process_helpers.h"
#include "text_cipher.h"

namespace fs = std::filesystem;

namespace {

constexpr UINT kErrorBox = MB_ICONERROR | MB_SETFOREGROUND;
constexpr UINT kInfoBox = MB_ICONINFORMATION;

// A WCHAR array of the run settings up to its first NUL.
CString FieldText(const WCHAR* field, size_t count) {
  size_t n = 0;
  while (n < count && field[n]) ++n;
  return CString(field, static_cast<int>(n));
}

CString WithTrailingSeparator(const CString& folder) {
  CString f = folder;
  if (!f.IsEmpty() && f[f.GetLength() - 1] != u'\\' && f[f.GetLength() - 1] != u'/') f += u'\\';
  return f;
}

bool IsFolder(const std::string& native) {
  std::error_code ec;
  return fs::is_directory(native, ec);
}

bool IsFile(const std::string& native) {
  std::error_code ec;
  return fs::is_regular_file(native, ec);
}

// Makes the folder with all its levels; whether it exists afterwards.
bool MakeFolder(const std::string& native) {
  if (native.empty()) return false;
  std::error_code ec;
  fs::create_directories(native, ec);
  return IsFolder(native);
}

// A deciphered secret: wiped and freed when it goes.
class Secret {
 public:
  Secret() = default;
  ~Secret() { Clear(); }
  Secret(const Secret&) = delete;
  Secret& operator=(const Secret&) = delete;
  // Deciphers an enciphered settings text (the ANSI plain text becomes UTF-8).
  void Decipher(const CString& enciphered, const char* key, const uint16_t stamp[3]) {
    Clear();
    if (enciphered.IsEmpty()) return;
    int length = 0;
    char* plain = GfxCipherDecrypt2W(enciphered, key, &length, stamp[0], stamp[1], stamp[2], 0, 0, 0, 0, 0, 0, FALSE);
    if (!plain) return;
    std::u16string wide = platform::AnsiToWide(std::string_view(plain, length > 0 ? static_cast<size_t>(length) : 0));
    OPENSSL_cleanse(plain, static_cast<size_t>(length > 0 ? length : 0));
    std::free(plain);
    text_ = platform::WideToUtf8(wide);
    OPENSSL_cleanse(wide.data(), wide.size() * sizeof(char16_t));
  }
  void Clear() {
    if (!text_.empty()) OPENSSL_cleanse(text_.data(), text_.size());
    text_.clear();
  }
  const std::string& text() const { return text_; }
  bool empty() const { return text_.empty(); }

 private:
  std::string text_;
};

}  // namespace

// ---- the list and the commands -------------------------------------------------------------------

std::vector<CPlugInColDefCore::repo_line_s> CPlugInColDefCore::ParseRepositoryList(LPCTSTR text) {
  std::vector<repo_line_s> lines;
  const CString all(text);
  int start = 0;
  while (start <= all.GetLength()) {
    int end = all.Find(u'\n', start);
    if (end < 0) end = all.GetLength();
    CString line = all.Mid(start, end - start);
    start = end + 1;
    line.TrimRight(u'\r');
    const int at = line.Find(u'@');
    if (at < 0) continue;
    repo_line_s r;
    r.address = line.Left(at);
    r.address.TrimRight();
    r.folder = line.Mid(at + 1);
    r.folder.Trim();
    r.folder.Replace(u'/', u'\\');
    if (r.folder.IsEmpty()) continue;
    lines.push_back(r);
  }
  return lines;
}

std::vector<std::string> CPlugInColDefCore::RepositoryCommandArgs(int kind, const std::string& address,
                                                                  const std::string& target, const std::string& message,
                                                                  const std::string& user) {
  std::vector<std::string> args;
  switch (kind) {
    case REPO_CHECKOUT:
      args = {"co", address, target};
      break;
    case REPO_UPDATE:
      args = {"up", target};
      break;
    case REPO_COMMIT:
      args = {"commit", target, "-m", message};
      break;
    case REPO_CLEANUP:
      args = {"cleanup", target};
      break;
    default:
      return args;
  }
  args.insert(args.end(), {"--no-auth-cache", "--username", user, "--password-from-stdin"});
  return args;
}

int CPlugInColDefCore::InitRepositorySrc(LPCTSTR baseFolder, int kind, LPCTSTR message, int* failures) {
  if (failures) *failures = 0;
  if (!m_pConfig || !baseFolder || !baseFolder[0]) return 0;
  if (kind != REPO_CHECKOUT && kind != REPO_UPDATE && kind != REPO_COMMIT && kind != REPO_CLEANUP) return 0;
  const CString base = WithTrailingSeparator(CString(baseFolder));
  const std::string nativeBase = platform::NativePath(base.GetString());
  MakeFolder(nativeBase);
  const std::string client =
      platform::NativePath(FieldText(m_pConfig->svn_exe_path, std::size(m_pConfig->svn_exe_path)).GetString());
  if (!IsFile(client) || !IsFolder(nativeBase)) return 0;

  // The settings cipher with the date the user record carries for it.
  if (!m_pUser) return 0;
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  const uint16_t stamp[3] = {m_pUser->cipher_time[0], m_pUser->cipher_time[1], m_pUser->cipher_time[2]};
  Secret user, password;
  user.Decipher(FieldText(m_pConfig->svn_uid, std::size(m_pConfig->svn_uid)), key, stamp);
  password.Decipher(FieldText(m_pConfig->svn_pwd, std::size(m_pConfig->svn_pwd)), key, stamp);
  OPENSSL_cleanse(key, sizeof key);
  if (user.empty() || password.empty()) return 0;

  const std::string note = message ? platform::WideToUtf8(message) : std::string();
  std::string input = password.text() + "\n";
  int started = 0, failed = 0;
  for (const repo_line_s& line : ParseRepositoryList(m_pConfig->svn_scripts)) {
    const CString targetFolder = base + line.folder;
    const std::string target = platform::NativePath(targetFolder.GetString());
    if (!MakeFolder(target)) {
      ++failed;
      continue;
    }
    int lineKind = kind;
    // A check-out over an existing working copy updates it.
    if (kind == REPO_CHECKOUT && IsFile(target + "/.svn/wc.db")) lineKind = REPO_UPDATE;
    std::vector<std::string> args =
        RepositoryCommandArgs(lineKind, platform::WideToUtf8(line.address.GetString()), target, note, user.text());
    args.insert(args.begin(), client);
    int length = 0, ok = 0;
    DWORD exitCode = 0xFFFFFFFF;
    char* output = GfxRunConsoleArgs(args, &input, &length, &ok, 0, nullptr, nullptr, nullptr, nullptr, &exitCode);
    std::free(output);
    if (ok) ++started;
    if (!ok || exitCode != 0) ++failed;
  }
  OPENSSL_cleanse(input.data(), input.size());
  if (failures) *failures = failed;
  return started;
}

namespace {

// The checks all three commands make first; false after telling the user.
bool RepositorySettingsUsable(CPlugInColDefCore& core) {
  const app_run_setting_s* s = core.m_pConfig;
  if (!s || !s->svn_exe_path[0] || !s->svn_uid[0] || !s->svn_pwd[0]) {
    core.ShowMessage(u"SVN Path/Account/Pasword not entered.\nPlease modify configuration.", u"ERROR", kErrorBox);
    return false;
  }
  if (!IsFile(platform::NativePath(FieldText(s->svn_exe_path, std::size(s->svn_exe_path)).GetString()))) {
    core.ShowMessage(u"SVN execution file does not exist.\nPlease modify configuration.", u"ERROR", kErrorBox);
    return false;
  }
  return true;
}

// Runs the operation under the wait cursor and shows how it ended: every
// client run started and exited 0, or not.
void RunAndReport(CPlugInColDefCore& core, LPCTSTR folder, int kind, LPCTSTR message) {
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  int failures = 0;
  const int started = core.InitRepositorySrc(folder, kind, message, &failures);
  ::SetCursor(previous);
  if (started >= 1 && failures == 0)
    core.ShowMessage(u"SUCCESS", u"INFORMATION", kInfoBox);
  else
    core.ShowMessage(u"FAILED", u"ERROR", kErrorBox);
}

// Gives the settings' work folder its trailing separator.
CString NormalisedWorkFolder(app_run_setting_s* s) {
  CString folder = FieldText(s->work_src_path, std::size(s->work_src_path));
  if (folder.IsEmpty()) return folder;
  folder = WithTrailingSeparator(folder);
  if (folder.GetLength() < static_cast<int>(std::size(s->work_src_path))) {
    std::memset(s->work_src_path, 0, sizeof s->work_src_path);
    std::memcpy(s->work_src_path, folder.GetString(), sizeof(WCHAR) * folder.GetLength());
  }
  return folder;
}

}  // namespace

void CPlugInColDefCore::OnLocalRepoInit() {
  if (!m_pConfig) return;
  const CString current = FieldText(m_pConfig->work_src_path, std::size(m_pConfig->work_src_path));
  if (!current.IsEmpty()) {
    const std::string native = platform::NativePath(current.GetString());
    if (!IsFolder(native)) MakeFolder(native);
  }
  if (!RepositorySettingsUsable(*this)) return;
  CString title;
  title.Format(u"Select Work Folder : \n%s", current.GetString());
  std::u16string picked;
  if (!platform::ui::BrowseForFolder(CommandOwner(), title.GetString(), current.GetString(), picked)) return;
  const CString chosen = WithTrailingSeparator(CString(picked.c_str()));
  if (chosen.CompareNoCase(current) != 0 &&
      chosen.GetLength() < static_cast<int>(std::size(m_pConfig->work_src_path))) {
    std::memset(m_pConfig->work_src_path, 0, sizeof m_pConfig->work_src_path);
    std::memcpy(m_pConfig->work_src_path, chosen.GetString(), sizeof(WCHAR) * chosen.GetLength());
    m_pConfig->change_flags |= 1;
  }
  RunAndReport(*this, chosen, REPO_CHECKOUT, nullptr);
}

void CPlugInColDefCore::OnLocalRepoUpdate() {
  if (!m_pConfig) return;
  const CString folder = NormalisedWorkFolder(m_pConfig);
  if (!RepositorySettingsUsable(*this)) return;
  RunAndReport(*this, folder, REPO_UPDATE, nullptr);
}

void CPlugInColDefCore::OnLocalRepoCommit() {
  if (!m_pConfig) return;
  const CString folder = NormalisedWorkFolder(m_pConfig);
  if (!RepositorySettingsUsable(*this)) return;
  RunAndReport(*this, folder, REPO_COMMIT, u"");
}

// ---- commands ------------------------------------------------------------------------------------

namespace {

template <void (CPlugInColDefCore::*command)()>
BOOL RunRepositoryCommand(CPlugInColDefDlg& dlg) {
  (dlg.*command)();
  return TRUE;
}

const bool kRepositoryCommandsAdded = CPlugInColDefDlg::AddCommandHandlers({
    {CPlugInColDefDlg::ID_COLDEF_REPO_INIT, BN_CLICKED, &RunRepositoryCommand<&CPlugInColDefCore::OnLocalRepoInit>},
    {CPlugInColDefDlg::ID_COLDEF_REPO_UPDATE, BN_CLICKED, &RunRepositoryCommand<&CPlugInColDefCore::OnLocalRepoUpdate>},
    {CPlugInColDefDlg::ID_COLDEF_REPO_COMMIT, BN_CLICKED, &RunRepositoryCommand<&CPlugInColDefCore::OnLocalRepoCommit>},
});

}  // namespace
