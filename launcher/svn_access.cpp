// The Subversion page's access files (svnserve.conf, passwd, authz) and its
// tables: the group list, the access rows and the stored rules.
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "svn_server_dlg.h"
#include "text_cipher.h"

namespace {

using Bytes = std::string;

std::string Native(const std::u16string& systemPath) { return platform::NativePath(systemPath); }

std::u16string U16(const std::string& utf8) { return platform::Utf8ToWide(utf8); }
std::string U8(const std::u16string& wide) { return platform::WideToUtf8(wide); }

std::string NowDbText() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  return buf;
}

std::string StampMs() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%02d(%03d)", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond, t.wMilliseconds);
  return buf;
}

// The root without its trailing '\'.
std::u16string RootBase(std::u16string root) {
  while (!root.empty() && (root.back() == u'\\' || root.back() == u'/')) root.pop_back();
  return root;
}

bool Exists(const std::string& native) {
  struct stat st{};
  return lstat(native.c_str(), &st) == 0;
}

// Writes `bytes` to a new file of mode `mode` (the mode is set even when a
// file of that name appeared meanwhile). False when it cannot be created.
bool WriteNewFile(const std::string& native, const std::string& bytes, mode_t mode) {
  int fd = ::open(native.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, mode);
  if (fd < 0) return false;
  fchmod(fd, mode);
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  if (::close(fd) != 0) ok = false;
  return ok;
}

// Text mode as the files were always written: every "\n" becomes CR LF.
std::string TextMode(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

// A secret access file's old version moved aside; the backup keeps mode 0600.
bool MoveAsideSecret(const std::string& from, const std::string& to) {
  if (!Exists(from)) return true;
  if (std::rename(from.c_str(), to.c_str()) != 0) return false;
  chmod(to.c_str(), 0600);
  return true;
}

// Replaces a secret access file: the old version is moved to `backup` first;
// when the new one cannot be written, the partial file goes and the old one
// comes back, so a failed save never leaves the server without its file.
bool ReplaceSecretFile(const std::string& native, const std::string& backup, const std::string& bytes) {
  const bool hadOld = Exists(native);
  const bool movedAside = MoveAsideSecret(native, backup);
  if (WriteNewFile(native, bytes, 0600)) return true;
  if (hadOld && movedAside) {
    std::remove(native.c_str());
    std::rename(backup.c_str(), native.c_str());
  }
  return false;
}

bool HasControl(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

// A text that can stand in an authz or passwd line as a name or value.
bool LineSafe(const std::string& s) { return !HasControl(s); }
bool NameSafe(const std::string& s) {
  return !s.empty() && LineSafe(s) && s.find_first_of("=[]#") == std::string::npos;
}

// ---- Statements

class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) {
    if (db && sqlite3_prepare_v2(db, sql, -1, &s_, nullptr) != SQLITE_OK) s_ = nullptr;
  }
  ~Stmt() { sqlite3_finalize(s_); }
  explicit operator bool() const { return s_ != nullptr; }
  Stmt& Bind(int i, int v) {
    if (s_) sqlite3_bind_int(s_, i, v);
    return *this;
  }
  Stmt& Bind(int i, const std::string& v) {
    if (s_) sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  bool Row() { return s_ && sqlite3_step(s_) == SQLITE_ROW; }
  bool Done() { return s_ && sqlite3_step(s_) == SQLITE_DONE; }
  int Int(int c) const { return sqlite3_column_int(s_, c); }
  std::string Text(int c) const {
    const unsigned char* t = sqlite3_column_text(s_, c);
    return t ? std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(sqlite3_column_bytes(s_, c))) : "";
  }

 private:
  sqlite3_stmt* s_ = nullptr;
};

// A Subversion password deciphered under the settings key and the date of
// the user's mod_date; empty when it cannot be read.
std::string DecipherSvnPassword(const std::string& cipher, const std::string& modDate) {
  if (cipher.empty()) return "";
  int y = 0, m = 0, d = 0;
  if (std::sscanf(modDate.c_str(), "%d-%d-%d", &y, &m, &d) != 3) y = m = d = 0;
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int length = 0;
  char* plain = GfxCipherDecrypt2A(cipher.c_str(), key, &length, static_cast<WORD>(y), static_cast<WORD>(m),
                                   static_cast<WORD>(d), 0, 0, 0, 0, 0, 0, FALSE);
  std::memset(key, 0, sizeof key);
  if (!plain) return "";
  std::string out(plain, static_cast<size_t>(length > 0 ? length : 0));
  std::memset(plain, 0, std::strlen(plain));
  std::free(plain);
  return out;
}

// ---- The shared line reader of password and authz files

struct IniLine {
  std::u16string section;  // current section, empty outside one
  std::u16string text;     // the line without comment, trimmed at the right
};

void TrimRight(std::u16string& s) {
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\t' || s.back() == u'\r' || s.back() == u'\n'))
    s.pop_back();
}

std::u16string Trim(std::u16string s) {
  TrimRight(s);
  size_t b = 0;
  while (b < s.size() && (s[b] == u' ' || s[b] == u'\t')) ++b;
  return s.substr(b);
}

// Calls `onLine` for every content line of the file's bytes (not for section lines).
template <class F>
void ParseIniLines(const std::string& bytes, F&& onLine) {
  std::u16string text;
  if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF &&
      static_cast<unsigned char>(bytes[1]) == 0xBB && static_cast<unsigned char>(bytes[2]) == 0xBF)
    text = platform::Utf8ToWide(std::string_view(bytes).substr(3));
  else
    text = platform::AnsiToWide(bytes);
  std::u16string section;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(u'\n', pos);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(pos, end - pos);
    pos = end + 1;
    size_t b = 0;
    while (b < line.size() && (line[b] == u' ' || line[b] == u'\t' || line[b] == u'\r')) ++b;
    line.erase(0, b);
    if (line.empty() || line.size() > 499) continue;  // longer lines are not used
    if (line[0] == u'#') continue;
    size_t hash = line.rfind(u'#');
    if (hash != std::u16string::npos) line.erase(hash);
    TrimRight(line);
    if (line.empty()) continue;
    if (line[0] == u'[') {
      size_t close = line.find(u']');
      if (close == std::u16string::npos) {
        section.clear();
      } else {
        section = line.substr(1, close - 1);
        TrimRight(section);
      }
      continue;
    }
    onLine(IniLine{section, line});
  }
}

template <class F>
void ReadIniLines(const std::u16string& path, F&& onLine) {
  std::ifstream in(Native(path), std::ios::binary);
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  ParseIniLines(ss.str(), onLine);
}

bool EqualsNoCase(const std::u16string& a, const char16_t* b) {
  size_t n = std::char_traits<char16_t>::length(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i) {
    char16_t x = a[i], y = b[i];
    if (x >= u'A' && x <= u'Z') x = static_cast<char16_t>(x + 32);
    if (y >= u'A' && y <= u'Z') y = static_cast<char16_t>(y + 32);
    if (x != y) return false;
  }
  return true;
}

const char* RightsText(int access) {
  switch (access & 3) {
    case 3: return "rw";
    case 2: return "w";
    case 1: return "r";
    default: return "";
  }
}

const char kAuthzAliases[] =
    "[aliases]\n"
    "# joe = /C=XZ/ST=Dessert/L=Snake City/O=Snake Oil, Ltd./OU=Research Institute/CN=Joe Average\n\n";

}  // namespace

// ---- Page state


std::u16string CSVNServerDlg::DefaultRootFolder(int typeIndex) {
  if (typeIndex <= 1) return u"C:\\Repo_Db\\";
  return U16("C:\\Repo_Db" + std::to_string(typeIndex) + "\\");
}

void CSVNServerDlg::SetRootFolder(const std::u16string& root) {
  m_strRoot = root.empty() ? DefaultRootFolder(m_nTypeIndex) : root;
  if (m_strRoot.back() != u'\\') m_strRoot += u'\\';
}

std::u16string CSVNServerDlg::SettingsKey(const char16_t* name) const {
  return std::u16string(name) + u"-" + U16(std::to_string(m_nTypeIndex));
}

WORD CSVNServerDlg::ParsePort(const std::u16string& text) {
  std::u16string t = Trim(text);
  unsigned long long v = 0;
  size_t i = 0;
  for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
    v = v * 10 + static_cast<unsigned>(t[i] - u'0');
    if (v > 65535) v = 65535;  // capped, never cut to 16 bits
  }
  return static_cast<WORD>(i == 0 ? 0 : v);
}

int CSVNServerDlg::Company() const {
  int c = m_pCompanyIndex ? *m_pCompanyIndex : 1;
  return c < 1 ? 1 : c;
}

bool CSVNServerDlg::IsPlainPathPart(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  if (name.find("..") != std::string::npos) return false;
  if (HasControl(name)) return false;
  return name.find_first_of("/\\\"'`:*?<>|[]=#") == std::string::npos;
}

bool CSVNServerDlg::IsPlainRepoPath(const std::string& path) {
  if (path.empty()) return false;
  size_t pos = 0;
  while (true) {
    size_t slash = path.find('/', pos);
    std::string part = path.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
    if (!IsPlainPathPart(part)) return false;
    if (slash == std::string::npos) return true;
    pos = slash + 1;
  }
}

std::u16string CSVNServerDlg::LogText() const {
  std::lock_guard<std::mutex> lock(m_logLock);
  return m_strLog;
}

int CSVNServerDlg::AppendLog(const std::u16string& text, const std::u16string* second, BOOL stamp) {
  if (text.empty()) return 0;
  std::u16string entry;
  if (stamp) {
    SYSTEMTIME t{};
    GetLocalTime(&t);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d-%02d-%02d %02d:%02d:%02d ", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wSecond);
    entry = U16(buf);
  }
  entry += text;
  if (entry.size() > 301) entry.resize(301);
  {
    std::lock_guard<std::mutex> lock(m_logLock);
    m_strLog += entry;
  }
  // The view gets the entry, then the second text (which the log text does not keep).
  PutLogView(entry);
  if (second && !second->empty()) PutLogView(*second);
  return 1;
}

// ---- svnserve.conf

int CSVNServerDlg::WriteSvnserveConf(const std::u16string& path, int repoDepth, BOOL anonRead, BOOL anonWrite) {
  if (path.empty()) return 0;
  std::u16string p = path;
  for (auto& c : p)
    if (c == u'/') c = u'\\';
  std::string native = Native(p);
  const std::string bak = native + ".bak";
  bool movedAside = false;
  if (Exists(native)) {
    std::remove(bak.c_str());
    movedAside = std::rename(native.c_str(), bak.c_str()) == 0;
  }
  std::string out = "#svnserver.conf Saved. " + StampMs() + "\r\n\r\n";
  out += "[general]\r\nanon-access = ";
  out += anonWrite ? "write" : (anonRead ? "read" : "none");
  out += "\r\nauth-access = write\r\n";
  switch (repoDepth) {
    case 1: out += "password-db = ../../_conf/passwd\r\nauthz-db = ../../_conf/authz\r\n"; break;
    case 2: out += "password-db = ../../../_conf/passwd\r\nauthz-db = ../../../_conf/authz\r\n"; break;
    case 3: out += "password-db = ../../../../_conf/passwd\r\nauthz-db = ../../../../_conf/authz\r\n"; break;
    default: out += "password-db = passwd\r\nauthz-db = authz\r\n"; break;
  }
  out += "# realm = My First Repository\r\n\r\n[sasl]\r\n# use-sasl = true\r\n# min-encryption = 0\r\n"
         "# max-encryption = 256\r\n";
  if (WriteNewFile(native, out, 0644)) return 1;
  // Without its file svnserve would serve the repository on its defaults:
  // the old configuration goes back in place.
  if (movedAside) {
    std::remove(native.c_str());
    std::rename(bak.c_str(), native.c_str());
  }
  return 0;
}

int CSVNServerDlg::ReadAnonymousAccess() {
  int groups = LoadUserGroups(TRUE);
  m_bAnonRead = m_bAnonWrite = FALSE;
  if (!m_strCurRepo.empty()) {
    std::ifstream in(Native(RootBase(m_strRoot) + u"\\" + m_strCurRepo + u"\\conf\\svnserve.conf"),
                     std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
      if (line.size() > 1024) line.resize(1024);
      size_t a = line.find("anon-access");
      if (a == std::string::npos) continue;
      size_t eq = line.find('=', a);
      if (eq == std::string::npos) continue;
      std::string value = line.substr(eq + 1);
      if (value.find("write") != std::string::npos)
        m_bAnonWrite = TRUE;
      else if (value.find("read") != std::string::npos)
        m_bAnonRead = TRUE;
    }
    LoadAccessRows(m_strRoot, m_strCurRepo, nullptr);
  }
  return groups;
}

// ---- Group list

int CSVNServerDlg::LoadUserGroups(BOOL enabled) {
  m_groups.clear();
  if (!m_pDb || !enabled) return 0;
  const int company = Company();
  SvnUserGroup admins{-2, "admins", 0, "", "administrators"};
  SvnUserGroup all{-1, "all", 0, "", "all users"};
  {
    Stmt q(m_pDb,
           "SELECT idx, branch_idx, div_idx, team_idx, user_id, svn_pwd, user_level, is_admin, is_approved, "
           "is_retired, mod_date FROM WX_USER_INFO WHERE com_idx = ? AND is_approved = 1 AND is_retired = 0 "
           "ORDER BY idx");
    q.Bind(1, company);
    while (q.Row()) {
      std::string id = q.Text(4);
      if (id.empty() || q.Int(8) != 1 || q.Int(9) != 0) continue;
      all.count++;
      if (!all.members.empty()) all.members += ", ";
      all.members += id;
      std::string pwd = DecipherSvnPassword(q.Text(5), q.Text(10));
      if (!pwd.empty() && q.Int(7) == 1) {
        admins.count++;
        if (!admins.members.empty()) admins.members += ", ";
        admins.members += id;
        if (m_adminId.empty()) {
          m_nAdminIdx = q.Int(0);
          m_adminId = id;
          m_adminPwd = pwd;
        }
      }
      std::fill(pwd.begin(), pwd.end(), '\0');
    }
  }
  if (admins.count > 0) m_groups.push_back(admins);
  if (all.count > 0) m_groups.push_back(all);
  Stmt d(m_pDb,
         "SELECT dept_idx, parent_idx, dept_code, dept_name FROM WX_DEPT_INFO WHERE com_idx = ? "
         "ORDER BY p_order, dept_level, dept_name");
  d.Bind(1, company);
  while (d.Row()) {
    int deptIdx = d.Int(0);
    std::string code = d.Text(2), name = d.Text(3);
    std::string group;
    if (!code.empty())
      group = "team_" + code;
    else if (deptIdx > 0)
      group = "team_" + std::to_string(deptIdx);
    else
      continue;
    SvnUserGroup g{deptIdx, group, 0, "", name};
    Stmt m(m_pDb,
           "SELECT user_id FROM WX_USER_INFO WHERE com_idx = ? AND dept_idx = ? AND is_approved = 1 AND "
           "is_retired = 0 ORDER BY idx");
    m.Bind(1, company).Bind(2, deptIdx);
    while (m.Row()) {
      std::string id = m.Text(0);
      if (id.empty()) continue;
      g.count++;
      if (!g.members.empty()) g.members += ", ";
      g.members += id;
    }
    if (g.count > 0) m_groups.push_back(g);
  }
  return static_cast<int>(m_groups.size());
}

// ---- Password and authz files

int CSVNServerDlg::CountPasswdUsers(const std::u16string& path) {
  std::ifstream in(Native(path), std::ios::binary);
  if (!in) return 0;
  std::stringstream ss;
  ss << in.rdbuf();
  return CountPasswdUsersInText(ss.str());
}

int CSVNServerDlg::CountPasswdUsersInText(const std::string& bytes) {
  int count = 0;
  ParseIniLines(bytes, [&](const IniLine& l) {
    if (!EqualsNoCase(l.section, u"users")) return;
    size_t eq = l.text.find(u'=');
    if (eq == std::u16string::npos || Trim(l.text.substr(0, eq)).empty()) return;
    ++count;
  });
  return count;
}

int CSVNServerDlg::ImportAuthzFile(const std::u16string& path, BOOL createFolders) {
  if (!m_pDb) return 0;
  const int company = Company();
  int stored = 0;
  std::u16string lastSection;
  std::string repo, folder;
  int repoIdx = 0, parentIdx = 0, dirIdx = 0;
  ReadIniLines(path, [&](const IniLine& l) {
    if (l.section.empty() || EqualsNoCase(l.section, u"aliases") || EqualsNoCase(l.section, u"groups")) return;
    if (l.section != lastSection) {
      lastSection = l.section;
      repoIdx = parentIdx = dirIdx = 0;
      size_t colon = l.section.find(u':');
      if (colon == std::u16string::npos) return;
      repo = U8(Trim(l.section.substr(0, colon)));
      folder = U8(Trim(l.section.substr(colon + 1)));
      if (!IsPlainRepoPath(repo) || folder.empty() || folder[0] != '/' || HasControl(folder)) return;
      parentIdx = 0;
      repoIdx = FindOrAddRepository(company, m_nTypeIndex, repo, 0, &parentIdx, 1, TRUE, nullptr);
      if (repoIdx > 0) dirIdx = FindOrAddFolder(company, m_nTypeIndex, repoIdx, folder, 0);
    }
    if (repoIdx <= 0 || dirIdx <= 0) return;
    size_t eq = l.text.find(u'=');
    if (eq == std::u16string::npos) return;
    std::u16string who = Trim(l.text.substr(0, eq));
    std::u16string rights = l.text.substr(eq + 1);
    int group = 0;
    if (who == u"@admins")
      group = -2;
    else if (who == u"@all")
      group = -1;
    else
      return;  // user lines and other groups are not taken
    int access = (rights.find(u'r') != std::u16string::npos ? 1 : 0) |
                 (rights.find(u'w') != std::u16string::npos ? 2 : 0);
    if (StoreAccessRule(company, m_nTypeIndex, repoIdx, parentIdx, repo, dirIdx, folder, 0, group, access) > 0) {
      ++stored;
      if (createFolders) {
        std::error_code ec;
        std::filesystem::create_directories(Native(RootBase(m_strRoot) + u"\\" + U16(repo)), ec);
      }
    }
  });
  return stored;
}

// ---- Access rows

int CSVNServerDlg::LoadAccessRows(const std::u16string& root, const std::u16string& repoName,
                                  std::u16string* error) {
  if (root.empty() || repoName.empty()) {
    AppendLog(repoName + u" ... Repo Check Error\r\n");
    if (error)
      *error = u"저장소 이름 혹은 저장소 위치를 지정하지 않았습니다.\n\n저장소 위치 : " + root + u"\n저장소 이름 : " +
               repoName;
    return 0;
  }
  m_accessRows.clear();
  int shown = 0;
  if (m_pDb) {
    const int company = Company();
    int repoIdx = 0;
    {
      Stmt q(m_pDb, "SELECT repo_idx FROM WX_SVN_REPOS WHERE com_idx = ? AND type_idx = ? AND repo_path = ?");
      q.Bind(1, company).Bind(2, m_nTypeIndex).Bind(3, U8(repoName));
      if (q.Row()) repoIdx = q.Int(0);
    }
    if (repoIdx > 0) {
      Stmt v(m_pDb,
             "SELECT repo_idx, parent_idx, dir_idx, user_idx, group_idx, auth_flag, dir_path, user_id, user_name "
             "FROM WX_SVN_AUTH_VIEW WHERE com_idx = ? AND type_idx = ? AND repo_idx = ? LIMIT 1000");
      v.Bind(1, company).Bind(2, m_nTypeIndex).Bind(3, repoIdx);
      while (v.Row()) {
        SvnAuthRow r;
        r.repoIdx = v.Int(0);
        r.parentIdx = v.Int(1);
        r.dirIdx = v.Int(2);
        r.userIdx = v.Int(3);
        int group = v.Int(4), flag = v.Int(5);
        r.folder = v.Text(6);
        r.read = (flag & 1) != 0;
        r.write = (flag & 2) != 0;
        r.flags = "O";
        std::string id = v.Text(7);
        if (group == 0 && !id.empty()) {
          r.id = id;
          r.userName = v.Text(8);
        } else if (group == -2) {
          r.id = "@admins";
          r.userName = "Admin Users";
        } else if (group == -1) {
          r.id = "@all";
          r.userName = "All Members";
        } else {
          continue;
        }
        m_accessRows.push_back(r);
        ++shown;
      }
    }
  }
  for (const char* folder : {"/", "/trunk", "/branches", "/tags"}) {
    SvnAuthRow t;
    t.folder = folder;
    t.read = t.write = true;
    m_accessRows.push_back(t);
  }
  return shown;
}

// ---- Access files

int CSVNServerDlg::WriteAccessFiles(int companyIndex, int typeIndex, const std::u16string* repoName,
                                    BOOL withPasswd) {
  if (!m_pDb) return 0;
  const int company = companyIndex < 1 ? 1 : companyIndex;
  const int type = Type(typeIndex);
  if (repoName && !repoName->empty()) {
    std::string repo = U8(*repoName);
    int parent = 0;
    if (IsPlainRepoPath(repo)) FindOrAddRepository(company, type, repo, 0, &parent, 1, TRUE, nullptr);
  }
  SYSTEMTIME t{};
  GetLocalTime(&t);
  char suffix[64];
  std::snprintf(suffix, sizeof suffix, ".%d%02d%02d_%02d%02d%02d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond);
  const std::u16string conf = RootBase(m_strRoot) + u"\\_conf\\";
  int written = 0;

  const std::string authz = Native(conf + u"authz");
  std::string text = "#Auth Saved. " + StampMs() + "\n" + kAuthzAliases + "[groups]\n";
  int groupLines = 0;
  for (const SvnUserGroup& g : m_groups) {
    if (!NameSafe(g.name) || !LineSafe(g.members)) continue;
    text += g.name + "=" + g.members + "\n";
    ++groupLines;
  }
  text += "\n#(" + std::to_string(groupLines) + "/" + std::to_string(m_groups.size()) +
          ") groups are  defined....!!!\n\n";
  {
    Stmt v(m_pDb,
           "SELECT repo_idx, dir_idx, user_idx, group_idx, auth_flag, user_id, repo_path, dir_path "
           "FROM WX_SVN_AUTH_VIEW WHERE com_idx = ? AND type_idx = ?");
    v.Bind(1, company).Bind(2, type);
    int lastRepo = -1, lastDir = -1;
    while (v.Row()) {
      std::string repoPath = v.Text(6), dirPath = v.Text(7), id = v.Text(5);
      if (!IsPlainRepoPath(repoPath) || dirPath.empty() || dirPath[0] != '/' || !LineSafe(dirPath) ||
          dirPath.find(']') != std::string::npos)
        continue;  // a stored path that would break the file's sections
      if (v.Int(0) != lastRepo || v.Int(1) != lastDir) {
        lastRepo = v.Int(0);
        lastDir = v.Int(1);
        text += "\n[" + repoPath + ":" + dirPath + "]\n";
      }
      int group = v.Int(3);
      const char* rights = RightsText(v.Int(4));
      if (group == 0 && !id.empty()) {
        if (!NameSafe(id)) continue;
        text += id + "=" + rights + "\n";
      } else if (group == -2) {
        text += std::string("@admins=") + rights + "\n";
      } else if (group == -1) {
        text += std::string("@all=") + rights + "\n";
      } else {
        continue;
      }
      ++written;
    }
  }
  // Rules count only when the file that carries them was written.
  if (!ReplaceSecretFile(authz, authz + suffix, TextMode(text))) written = 0;

  if (withPasswd) {
    const std::string passwd = Native(conf + u"passwd");
    std::string p = "#Password Saved. " + StampMs() + "\n[users]\n";
    int users = 0;
    Stmt q(m_pDb,
           "SELECT idx, user_id, svn_pwd, user_level, is_admin, mod_date FROM WX_USER_INFO "
           "WHERE com_idx = ? AND is_approved = 1 AND is_retired = 0 ORDER BY idx");
    q.Bind(1, company);
    while (q.Row()) {
      std::string id = q.Text(1);
      if (!NameSafe(id)) continue;
      std::string pwd = DecipherSvnPassword(q.Text(2), q.Text(5));
      if (!pwd.empty() && LineSafe(pwd)) {
        p += id + "=" + pwd + "\n";
        ++users;
      }
      std::fill(pwd.begin(), pwd.end(), '\0');
    }
    if (ReplaceSecretFile(passwd, passwd + suffix, TextMode(p))) written += users;
    std::fill(p.begin(), p.end(), '\0');
  }
  return written;
}

bool CSVNServerDlg::FillSectionTreeFromRules() {
  m_sectionTree.clear();
  if (!m_pDb) return false;
  Stmt v(m_pDb,
         "SELECT group_idx, auth_flag, user_id, repo_path, dir_path FROM WX_SVN_AUTH_VIEW "
         "WHERE com_idx = ? AND type_idx = ?");
  v.Bind(1, Company()).Bind(2, m_nTypeIndex);
  bool any = false;
  while (v.Row()) {
    std::string repoPath = v.Text(3), dirPath = v.Text(4), id = v.Text(2);
    if (!IsPlainRepoPath(repoPath) || dirPath.empty() || dirPath[0] != '/' || !LineSafe(dirPath) ||
        dirPath.find(']') != std::string::npos)
      continue;
    int group = v.Int(0);
    auth_info_s e;
    e.rights = v.Int(1) & 3;
    if (group == 0 && NameSafe(id))
      e.name = id;
    else if (group == -2)
      e.name = "@admins";
    else if (group == -1)
      e.name = "@all";
    else
      continue;
    // A group the group list does not define would make svnserve refuse the
    // whole file, so its entry is kept commented out.
    if (e.name[0] == '@') {
      bool defined = false;
      for (const SvnUserGroup& g : m_groups)
        if ("@" + g.name == e.name) defined = true;
      e.disabled = !defined;
    }
    std::u16string section = U16(repoPath + ":" + dirPath);
    CMyTreeItem& item = m_sectionTree[section];
    item.name = section;
    item.entries.push_back(e);
    any = true;
  }
  return any;
}

int CSVNServerDlg::WriteAuthzFromSectionTree() {
  LoadUserGroups(TRUE);
  if (!FillSectionTreeFromRules()) return 0;  // never replace the rules by a file without any
  const std::string authz = Native(RootBase(m_strRoot) + u"\\_conf\\authz");
  const std::string bak = authz + ".bak";
  bool movedAside = false;
  if (Exists(authz)) {
    std::remove(bak.c_str());
    std::u16string line = U16(authz) + u" >> " + U16(bak);
    movedAside = MoveAsideSecret(authz, bak);
    if (!movedAside) line += u" ** Failed **";
    AppendLog(line + u"\r\n");
  }
  AppendLog(u"\r\n", nullptr, TRUE);
  std::string text = "#Auth Saved. " + StampMs() + "\n" + kAuthzAliases + "[groups]\n";
  int groupLines = 0;
  for (const SvnUserGroup& g : m_groups) {
    if (!NameSafe(g.name) || !LineSafe(g.members)) continue;
    text += g.name + "=" + g.members + "\n";
    ++groupLines;
  }
  text += "#(" + std::to_string(groupLines) + "/" + std::to_string(m_groups.size()) +
          ") groups are  defined....!!!\n";
  int entries = 0;
  for (auto& [name, item] : m_sectionTree) {
    text += "\n[" + U8(name) + "]\n";
    for (auth_info_s& e : item.entries) {
      const char* rights = (e.rights & 3) == 3 ? "rw" : (e.rights & 1) ? "r" : (e.rights & 2) ? "w" : "";
      if (e.disabled)
        text += "#" + e.name + "=" + rights + "\n";
      else
        text += e.name + "=" + rights + "\n";
      e.written = false;
      ++entries;
    }
  }
  if (!WriteNewFile(authz, TextMode(text), 0600)) {
    // The old rules go back in place rather than a partial file.
    if (movedAside) {
      std::remove(authz.c_str());
      std::rename(bak.c_str(), authz.c_str());
    }
    return 0;
  }
  return entries;
}

// ---- Table operations

int CSVNServerDlg::FindOrAddRepository(int company, int type, const std::string& repoPath, int repoIdx,
                                       int* parentIdx, int depth, BOOL create, std::string* description) {
  if (!m_pDb || (repoPath.empty() && repoIdx <= 0)) return 0;
  company = company < 1 ? 1 : company;
  type = Type(type);
  {
    Stmt q(m_pDb, repoIdx > 0
                      ? "SELECT repo_idx, description, parent_idx, repo_depth FROM WX_SVN_REPOS "
                        "WHERE com_idx = ? AND type_idx = ? AND repo_idx = ?"
                      : "SELECT repo_idx, description, parent_idx, repo_depth FROM WX_SVN_REPOS "
                        "WHERE com_idx = ? AND type_idx = ? AND repo_path = ?");
    q.Bind(1, company).Bind(2, type);
    if (repoIdx > 0)
      q.Bind(3, repoIdx);
    else
      q.Bind(3, repoPath);
    if (q.Row()) {
      if (description) *description = q.Text(1);
      if (parentIdx) *parentIdx = q.Int(2);
      return q.Int(0);
    }
  }
  if (!create || repoPath.empty()) return 0;
  int next = 1;
  {
    Stmt m(m_pDb, "SELECT COALESCE(MAX(repo_idx), 0) FROM WX_SVN_REPOS WHERE com_idx = ?");
    m.Bind(1, company);
    if (m.Row()) next = m.Int(0) + 1;
  }
  const std::string now = NowDbText();
  Stmt ins(m_pDb,
           "INSERT INTO WX_SVN_REPOS (com_idx, type_idx, repo_idx, parent_idx, repo_path, repo_depth, status, "
           "is_deleted, reg_date, mod_date, description) VALUES (?, ?, ?, ?, ?, ?, 0, 0, ?, ?, '')");
  ins.Bind(1, company).Bind(2, type).Bind(3, next).Bind(4, parentIdx ? *parentIdx : 0).Bind(5, repoPath);
  ins.Bind(6, depth & 0xFF).Bind(7, now).Bind(8, now);
  return ins.Done() ? next : 0;
}

int CSVNServerDlg::FindOrAddFolder(int company, int type, int repoIdx, const std::string& dirPath, int dirIdx) {
  if (!m_pDb || repoIdx <= 0 || (dirPath.empty() && dirIdx <= 0)) return 0;
  company = company < 1 ? 1 : company;
  type = Type(type);
  {
    Stmt q(m_pDb, dirIdx > 0 ? "SELECT dir_idx FROM WX_SVN_REPOS_DIR WHERE com_idx = ? AND type_idx = ? AND "
                               "repo_idx = ? AND dir_idx = ?"
                             : "SELECT dir_idx FROM WX_SVN_REPOS_DIR WHERE com_idx = ? AND type_idx = ? AND "
                               "repo_idx = ? AND dir_path = ?");
    q.Bind(1, company).Bind(2, type).Bind(3, repoIdx);
    if (dirIdx > 0)
      q.Bind(4, dirIdx);
    else
      q.Bind(4, dirPath);
    if (q.Row()) return q.Int(0);
  }
  if (dirPath.empty()) return 0;
  int next = 1;
  {
    Stmt m(m_pDb, "SELECT COALESCE(MAX(dir_idx), 0) FROM WX_SVN_REPOS_DIR WHERE com_idx = ?");
    m.Bind(1, company);
    if (m.Row()) next = m.Int(0) + 1;
  }
  const std::string now = NowDbText();
  Stmt ins(m_pDb,
           "INSERT INTO WX_SVN_REPOS_DIR (com_idx, type_idx, repo_idx, dir_idx, dir_path, status, reg_date, "
           "mod_date, description) VALUES (?, ?, ?, ?, ?, 0, ?, ?, '')");
  ins.Bind(1, company).Bind(2, type).Bind(3, repoIdx).Bind(4, next).Bind(5, dirPath).Bind(6, now).Bind(7, now);
  return ins.Done() ? next : 0;
}

int CSVNServerDlg::StoreRuleRow(int company, int type, int repoIdx, int dirIdx, int userIdx, int groupIdx,
                                int access) {
  if (!m_pDb || repoIdx < 1 || dirIdx < 1 || (userIdx == 0 && groupIdx == 0)) return 0;
  company = company < 1 ? 1 : company;
  type = Type(type);
  const bool user = userIdx >= 1;
  bool found = false;
  {
    Stmt q(m_pDb, user ? "SELECT 1 FROM WX_SVN_REPOS_AUTH WHERE com_idx = ? AND type_idx = ? AND repo_idx = ? "
                         "AND dir_idx = ? AND user_idx = ?"
                       : "SELECT 1 FROM WX_SVN_REPOS_AUTH WHERE com_idx = ? AND type_idx = ? AND repo_idx = ? "
                         "AND dir_idx = ? AND user_idx = 0 AND group_idx = ?");
    q.Bind(1, company).Bind(2, type).Bind(3, repoIdx).Bind(4, dirIdx).Bind(5, user ? userIdx : groupIdx);
    found = q.Row();
  }
  const std::string now = NowDbText();
  if (found) {
    Stmt u(m_pDb, user ? "UPDATE WX_SVN_REPOS_AUTH SET auth_flag = ?, mod_date = ?, description = '' WHERE "
                         "com_idx = ? AND type_idx = ? AND repo_idx = ? AND dir_idx = ? AND user_idx = ?"
                       : "UPDATE WX_SVN_REPOS_AUTH SET auth_flag = ?, mod_date = ?, description = '' WHERE "
                         "com_idx = ? AND type_idx = ? AND repo_idx = ? AND dir_idx = ? AND user_idx = 0 AND "
                         "group_idx = ?");
    u.Bind(1, access).Bind(2, now).Bind(3, company).Bind(4, type).Bind(5, repoIdx).Bind(6, dirIdx);
    u.Bind(7, user ? userIdx : groupIdx);
    return u.Done() ? 1 : 0;
  }
  Stmt ins(m_pDb,
           "INSERT INTO WX_SVN_REPOS_AUTH (com_idx, type_idx, repo_idx, dir_idx, user_idx, group_idx, auth_flag, "
           "reg_date, mod_date, description) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, '')");
  ins.Bind(1, company).Bind(2, type).Bind(3, repoIdx).Bind(4, dirIdx).Bind(5, user ? userIdx : 0);
  ins.Bind(6, user ? 0 : groupIdx).Bind(7, access).Bind(8, now).Bind(9, now);
  return ins.Done() ? 1 : 0;
}

int CSVNServerDlg::SaveRepositoryRow(int company, int type, int repoIdx, int parentIdx, const std::string& path,
                                     const std::string& comment, int depth, int status) {
  if (!m_pDb || path.empty()) return 0;
  company = company < 1 ? 1 : company;
  type = Type(type);
  int parent = parentIdx;
  int found = FindOrAddRepository(company, type, repoIdx > 0 ? std::string() : path, repoIdx, &parent, depth,
                                  FALSE, nullptr);
  if (found <= 0 && repoIdx > 0) found = FindOrAddRepository(company, type, path, 0, &parent, depth, FALSE, nullptr);
  const std::string now = NowDbText();
  if (found > 0) {
    Stmt u(m_pDb,
           "UPDATE WX_SVN_REPOS SET repo_path = ?, status = ?, is_deleted = 0, mod_date = ?, description = ? "
           "WHERE com_idx = ? AND type_idx = ? AND repo_idx = ?");
    u.Bind(1, path).Bind(2, status).Bind(3, now).Bind(4, comment).Bind(5, company).Bind(6, type).Bind(7, found);
    return u.Done() ? found : 0;
  }
  int next = 1;
  {
    Stmt m(m_pDb, "SELECT COALESCE(MAX(repo_idx), 0) FROM WX_SVN_REPOS WHERE com_idx = ?");
    m.Bind(1, company);
    if (m.Row()) next = m.Int(0) + 1;
  }
  Stmt ins(m_pDb,
           "INSERT INTO WX_SVN_REPOS (com_idx, type_idx, repo_idx, parent_idx, repo_path, repo_depth, status, "
           "is_deleted, reg_date, mod_date, description) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)");
  ins.Bind(1, company).Bind(2, type).Bind(3, next).Bind(4, parentIdx).Bind(5, path).Bind(6, depth & 0xFF);
  ins.Bind(7, status).Bind(8, now).Bind(9, now).Bind(10, comment);
  return ins.Done() ? next : 0;
}

int CSVNServerDlg::StoreAccessRule(int company, int type, int repoIdx, int parentIdx, const std::string& repoPath,
                                   int dirIdx, const std::string& dirPath, int userIdx, int groupIdx, int access) {
  if (!m_pDb || repoPath.empty() || dirPath.empty() || (userIdx <= 0 && groupIdx == 0)) return 0;
  int parent = parentIdx;
  int repo = FindOrAddRepository(company, type, repoPath, repoIdx, &parent, 1, TRUE, nullptr);
  if (repo <= 0) return 0;
  int dir = FindOrAddFolder(company, type, repo, dirPath, dirIdx);
  if (dir <= 0) return 0;
  return StoreRuleRow(company, type, repo, dir, userIdx, groupIdx, access);
}

// ---- Common permissions

BOOL CSVNServerDlg::IsSvnRepositoryFolder(const std::u16string& folder) {
  std::u16string base = RootBase(folder);
  for (const char16_t* part : {u"\\format", u"\\db\\format", u"\\db\\fsfs.conf", u"\\conf\\svnserve.conf",
                               u"\\conf\\authz"}) {
    struct stat st{};
    if (stat(Native(base + part).c_str(), &st) != 0) return FALSE;
  }
  return TRUE;
}

void CSVNServerDlg::RewriteLevel(const std::u16string& folder, int level, int* count) {
  std::error_code ec;
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(Native(folder), ec)) {
    if (!e.is_directory(ec) || e.is_symlink(ec)) continue;
    std::string name = e.path().filename().string();
    if (name.empty() || name[0] == '.') continue;  // hidden (".svn" among them)
    std::u16string w = U16(name);
    if (EqualsNoCase(w, u"_conf") || EqualsNoCase(w, u"_backup_files") || EqualsNoCase(w, u"cvs")) continue;
    names.push_back(name);
  }
  for (const std::string& name : names) {
    if (m_bScanStop) return;
    std::u16string sub = RootBase(folder) + u"\\" + U16(name);
    if (IsSvnRepositoryFolder(sub)) {
      if (!m_bSharedAccessFiles) continue;
      AppendLog(sub);
      if (WriteSvnserveConf(sub + u"\\conf\\svnserve.conf", level, m_bAnonRead, m_bAnonWrite)) {
        if (WriteAuthzFromSectionTree() > 0)
          ++*count;
        else
          AppendLog(u" **Error**\r\n");
      } else {
        AppendLog(u" **svnserve.conf Error**\r\n");
      }
    } else if (level < m_nMaxDepth) {
      RewriteLevel(sub, level + 1, count);
    }
  }
}

int CSVNServerDlg::RewriteRepositoryConfigs() {
  m_bScanStop = FALSE;
  int count = 0;
  RewriteLevel(m_strRoot, 1, &count);
  return count;
}

// ---- Editing the access list

int CSVNServerDlg::OnAccessRowChecked(size_t row) {
  if (row >= m_accessRows.size()) return 0;
  SvnAuthRow& r = m_accessRows[row];
  int group = 0, user = r.userIdx;
  if (r.id == "@all")
    group = -1, user = 0;
  else if (r.id == "@admins")
    group = -2, user = 0;
  std::string repo = U8(m_strSelPath);
  if (!IsPlainRepoPath(repo)) return 0;
  int stored = StoreAccessRule(Company(), m_nTypeIndex, r.repoIdx, r.parentIdx, repo, r.dirIdx, r.folder, user,
                               group, r.Access());
  r.isNew = false;
  return stored;
}

void CSVNServerDlg::OnAccessRowValueChanged(size_t row, const std::string& folder) {
  if (row >= m_accessRows.size()) return;
  std::u16string t = Trim(U16(folder));
  if (t.size() > 1 && t.back() == u'/') t.pop_back();
  m_accessRows[row].folder = U8(t);
  SvnAuthRow added;
  added.folder = U8(t);
  added.read = added.write = true;
  added.isNew = true;
  m_accessRows.insert(m_accessRows.begin() + static_cast<long>(row) + 1, added);
}

// ---- Save accounts

int CSVNServerDlg::SaveAccounts(std::u16string* message, std::u16string* caption) {
  if (RootBase(m_strRoot).empty()) {
    if (message) *message = u"Please enter repository folder.";
    if (caption) *caption = u"ERROR";
    return 0;
  }
  const std::u16string conf = RootBase(m_strRoot) + u"\\_conf";
  std::error_code ec;
  std::filesystem::create_directories(Native(conf), ec);
  if (ec) AppendLog(conf + u" -- Failed to create folder\r\n");
  int groups = LoadUserGroups(TRUE);
  AppendLog(conf + u" -- Group Folder \r\n");
  SYSTEMTIME t{};
  GetLocalTime(&t);
  char head[96];
  std::snprintf(head, sizeof head, "#Users Saved. %d-%02d-%02d %02d:%02d:%02d\n[users]\n", t.wYear, t.wMonth, t.wDay,
                t.wHour, t.wMinute, t.wSecond);
  WriteNewFile(Native(conf + u"\\passwd.new"), TextMode(head), 0600);
  const int accounts = 0;  // the accounts stay in passwd, written by the access-file writer
  if (accounts <= 0) {
    if (message) *message = u"저장된 계정이 없습니다";
    if (caption) *caption = u"저장된 계정이 없습니다";
  } else {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d개 그룹과, %d개 계정이 저장되었습니다.", groups, accounts);
    if (message) *message = U16(buf);
    if (caption) *caption = u"계정 저장";
  }
  return accounts;
}
