// The Subversion page's settings, folders, status clock, tree selection and
// menu rules.
#include <cstdio>

#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "svn_server_dlg.h"

namespace {

// The messages below are formatted as narrow text, Korean included, and widened once at the end;
// their literals must therefore reach this call as UTF-8.
std::u16string U16(const char* utf8) { return platform::Utf8ToWide(utf8); }

constexpr const char16_t* kSection = u"Settings";

}  // namespace

// Each member's current value is passed as the default, so a missing key leaves that member as it
// was. Members need sensible values before this runs.
void CSVNServerDlg::LoadSettings() {
  platform::ApplicationProfile& p = platform::AppProfile();
  m_strLocalRepo = p.GetProfileString(kSection, SettingsKey(u"SVN-LocalRepoDir").c_str(), m_strLocalRepo.c_str());
  m_strRoot = p.GetProfileString(kSection, SettingsKey(u"SVN-WorkFolder").c_str(), m_strRoot.c_str());
  m_bStartServerOnCreated = static_cast<BOOL>(
      p.GetProfileInt(kSection, SettingsKey(u"SVN-StartServerOnCreated").c_str(), m_bStartServerOnCreated));
  m_nMaxDepth = static_cast<int>(p.GetProfileInt(kSection, SettingsKey(u"SVN-m_nMaxSvnDirDepth").c_str(), m_nMaxDepth));
  // The port is clamped while still a UINT, before it is narrowed to WORD. A stored 70000 becomes
  // 65535, where a plain cast would wrap it to 4464.
  UINT port = p.GetProfileInt(kSection, SettingsKey(u"SVN-m_nSvnPort").c_str(), m_nPort);
  m_nPort = static_cast<WORD>(port > 65535 ? 65535 : port);
  m_bSharedAccessFiles = static_cast<BOOL>(
      p.GetProfileInt(kSection, SettingsKey(u"SVN-m_bSvnCommonConfFile").c_str(), m_bSharedAccessFiles));
}

// Writes the same six keys that LoadSettings reads. A key renamed in one method must be renamed in
// the other, or the stored value falls back to the default on the next load.
void CSVNServerDlg::SaveSettings() const {
  platform::ApplicationProfile& p = platform::AppProfile();
  p.WriteProfileString(kSection, SettingsKey(u"SVN-LocalRepoDir").c_str(), m_strLocalRepo.c_str());
  p.WriteProfileString(kSection, SettingsKey(u"SVN-WorkFolder").c_str(), m_strRoot.c_str());
  p.WriteProfileInt(kSection, SettingsKey(u"SVN-StartServerOnCreated").c_str(), m_bStartServerOnCreated);
  p.WriteProfileInt(kSection, SettingsKey(u"SVN-m_nMaxSvnDirDepth").c_str(), m_nMaxDepth);
  p.WriteProfileInt(kSection, SettingsKey(u"SVN-m_nSvnPort").c_str(), m_nPort);
  p.WriteProfileInt(kSection, SettingsKey(u"SVN-m_bSvnCommonConfFile").c_str(), m_bSharedAccessFiles);
}

void CSVNServerDlg::InitFolders() {
  // The run settings fill the repository folder only when it is still empty, so a folder read by
  // LoadSettings wins if that ran first.
  if (m_strLocalRepo.empty() && m_pRunSettings) m_strLocalRepo = m_pRunSettings->work_src_path;
  SetRootFolder(m_strRoot);
  m_strToolsDir.clear();
  if (m_pRunSettings) {
    std::u16string exe = m_pRunSettings->svn_exe_path;
    size_t cut = exe.find_last_of(u"\\/");
    if (cut != std::u16string::npos) m_strToolsDir = exe.substr(0, cut);
    if (!m_strToolsDir.empty()) m_strToolsDir += u'\\';
  }
  // With an empty tools folder this is just the file name, without a path.
  m_strSvnadmin = m_strToolsDir + u"svnadmin.exe";
}

std::u16string CSVNServerDlg::StatusClockText(const SYSTEMTIME& now) const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d [Sch:%02d:%02d:%02d/완:%04d-%02d-%02d)]", now.wHour, now.wMinute,
                now.wSecond, m_schedTime.wHour, m_schedTime.wMinute, m_schedTime.wSecond, m_lastBackup.wYear,
                m_lastBackup.wMonth, m_lastBackup.wDay);
  // The first line is copied out because buf is used again for the second line.
  std::string text = buf;
  if (m_nSchedule > 1) {
    if (m_nShutdownKind > 1) {
      // Kind 2 prints the shutdown word and anything higher the restart word. The DN figure is 2
      // minus the countdown, so a countdown of 0 shows 2; the stopped form below prints the
      // countdown unchanged.
      std::snprintf(buf, sizeof buf, "\n[자동 %s예정]%02d:%02d:%02d (DN : %d)(%d,%d)",
                    m_nShutdownKind == 2 ? "종료 " : "재부팅 ", m_shutdownTime.wHour, m_shutdownTime.wMinute,
                    m_shutdownTime.wSecond, 2 - m_nCountdown, m_nRepoDepth, m_nDeepestRepo);
      text += buf;
    }
  } else {
    // With m_nSchedule at 1 or less this line replaces the one built above instead of following
    // it.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d [자동 백업 Stop됨(완료:%04d-%02d-%02d)]", now.wHour, now.wMinute,
                  now.wSecond, m_lastBackup.wYear, m_lastBackup.wMonth, m_lastBackup.wDay);
    text = buf;
    if (m_nShutdownKind > 1) {
      std::snprintf(buf, sizeof buf, "\n[자동 %s예정]%02d:%02d:%02d (카운트다운 : %d)",
                    m_nShutdownKind == 2 ? "종료 " : "재부팅 ", m_shutdownTime.wHour, m_shutdownTime.wMinute,
                    m_shutdownTime.wSecond, m_nCountdown);
      text += buf;
    } else {
      // Only the stopped form says that no shutdown is planned; the scheduled form just leaves out
      // its second line.
      text += "\n[자동 종료/재부팅 안함]";
    }
  }
  return U16(text.c_str());
}

// Takes the names from the top row down to the selected one and returns the caption for the access
// list. Names proj and lib give the path proj/lib and depth 2, which the menu rules then read; an
// empty list gives depth 0.
std::u16string CSVNServerDlg::SelectTreeRow(const std::vector<std::u16string>& names) {
  m_strSelPath.clear();
  m_nSelDepth = 0;
  for (const std::u16string& n : names) {
    // Names after the 21st are dropped, so path and depth both stop there.
    if (m_nSelDepth >= 21) break;
    if (!m_strSelPath.empty()) m_strSelPath += u'/';
    m_strSelPath += n;
    ++m_nSelDepth;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, ":%d == %d (%d)", m_nSelDepth, m_nRepoDepth, m_nMaxDepth);
  AppendLog(m_strSelPath + U16(buf));
  // Access rows are loaded only when the depth matches exactly; a row above or below the
  // repository level gets the prompt instead.
  if (m_nSelDepth == m_nRepoDepth) {
    LoadAccessRows(m_strRoot, m_strSelPath, nullptr);
    return u"Auth Users : " + m_strSelPath;
  }
  // Drops the rows of the repository selected before, which OnApplyCommonPermissions would
  // otherwise still count.
  m_accessRows.clear();
  return u"Auth Users * Please select repository *";
}

BOOL CSVNServerDlg::MenuCommandEnabled(UINT command, BOOL current) const {
  switch (command) {
    case 321:
    case 579:
    // The exact opposite of command 322: with a maximum depth of 3, a row at depth 3 enables these
    // three and disables 322.
    case 595: return m_nSelDepth >= m_nMaxDepth;
    // Same limit as in AddChildRefusal; keep the two in step.
    case 322: return m_nSelDepth < m_nMaxDepth;
    // Needs a selection depth of 2 or less and a maximum depth of at least 3.
    case 543: return !(m_nSelDepth > 2 || m_nMaxDepth < 3);
    // A command without a rule here keeps the state the caller passed in.
    default: return current;
  }
}

std::u16string CSVNServerDlg::AddChildRefusal() const {
  // An empty result means a child may be added. At depth 2 with a maximum of 3 it is empty; at
  // depth 3 the message names the limit.
  if (m_nSelDepth < m_nMaxDepth) return u"";
  char buf[160];
  std::snprintf(buf, sizeof buf, "자식 노드를 추가할 수 없습니다. (Cannot add child more than %d-depth node)", m_nMaxDepth);
  return U16(buf);
}

// ---- Commands of the access files


namespace {

// All three numbers are always passed and unused ones are ignored, so a format may hold at most
// three conversions, each for an int. Text beyond 1023 bytes is cut off.
std::u16string Fmt(const char* format, int a, int b = 0, int c = 0) {
  char buf[1024];
  std::snprintf(buf, sizeof buf, format, a, b, c);
  return U16(buf);
}

}  // namespace

int CSVNServerDlg::OnSaveAccessFiles() {
  if (::MessageBox(m_hWnd, u"Save all SVN repository's password & authentication ?\n\n", u"SAVE?",
                               MB_YESNO) != IDYES)
    return 0;
  // Falls back to index 1 when no company index is attached.
  int company = m_pCompanyIndex ? *m_pCompanyIndex : 1;
  int written = WriteAccessFiles(company, m_nTypeIndex, nullptr, TRUE);
  if (written <= 0)
    ::MessageBox(m_hWnd, u"Failed", u"Failed", MB_OK | MB_ICONERROR);
  else
    ::MessageBox(
        m_hWnd,
        Fmt("Saved %d.\n\nIf user account and authentication info chanaged, \nplease restart SVN server", written)
            .c_str(),
        u"SUCCESS", MB_OK | MB_ICONINFORMATION);
  // Passes the count on unchanged, so 0 can mean either a declined prompt or nothing written.
  return written;
}

int CSVNServerDlg::OnLoadPasswordFile(const std::u16string& path) {
  // Zero and negative counts both lead to the error box and are returned as they are.
  int users = CountPasswdUsers(path);
  if (users > 0)
    ::MessageBox(m_hWnd, Fmt("%d Users(with password) is loaded.", users).c_str(), MSGBOX_CAPTION_INFORMATION,
                             MB_OK | MB_ICONINFORMATION);
  else
    ::MessageBox(m_hWnd, u"User(with password) is none.", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
  return users;
}

int CSVNServerDlg::OnLoadAuthzFile(const std::u16string& path) {
  int rules = ImportAuthzFile(path, TRUE);
  if (rules > 0)
    ::MessageBox(m_hWnd, Fmt("%d Authentication is loaded.", rules).c_str(), MSGBOX_CAPTION_INFORMATION,
                             MB_OK | MB_ICONINFORMATION);
  else
    ::MessageBox(m_hWnd, u"Authentication is none.", MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR);
  return rules;
}

int CSVNServerDlg::OnApplyCommonPermissions(int repoCount) {
  int rules = 0;
  // Rows lacking a folder or an id do not count as rules: three rows, one with an empty id, give
  // 2.
  for (const SvnAuthRow& r : m_accessRows)
    if (!r.folder.empty() && !r.id.empty()) ++rules;
  if (repoCount <= 0 || rules <= 0) {
    ::MessageBox(m_hWnd,
                             Fmt("저장소 %d개, 접근 권한 %d개 입니다.\n모두 입력해주셔야 합니다.", repoCount, rules).c_str(),
                             u"에러", MB_OK | MB_ICONERROR);
    return 0;
  }
  // Formatted here rather than through Fmt, because the two anonymous-access states are strings
  // and Fmt passes only ints.
  char buf[2048];
  std::snprintf(buf, sizeof buf,
                "저장소 %d개 전체를 모두 같은 접근권한으로 설정할까요?\n==================================\n"
                "저장소 개수 : %d개\n접근권한 개수 : %d개\n익명의 사용자 읽기 : %s\n익명의 사용자 쓰기 : %s\n"
                "==================================\n(익명 사용자에게 읽기/쓰기를 주면, 소스가 유출되므로, 주의해 "
                "주세요)\n",
                repoCount, repoCount, rules, m_bAnonRead ? "읽기 *승인*" : "*읽기 금지됨*",
                m_bAnonWrite ? "쓰기 *승인*" : "*쓰기 금지됨*");
  if (::MessageBox(m_hWnd, U16(buf).c_str(), u"전체 접근권한을 설정할까요?", MB_YESNO) != IDYES) return 0;
  // Receives neither repoCount nor rules; those two serve the check and the messages. The number
  // reported as changed is this call's own result, shown beside repoCount as the total.
  int count = RewriteRepositoryConfigs();
  if (count < 1) {
    ::MessageBox(m_hWnd, u"저장&변경된 것이 없습니다.", u"에러", MB_OK | MB_ICONERROR);
    return 0;
  }
  ::MessageBox(
      m_hWnd,
      Fmt("SVN저장소 %d개(전체 %d개)에 %d개의 공통권한으로 설정되었습니다.\n\n이전 파일들은 *.bak 파일로 "
          "보관되었습니다.\n(유의사항)\n===================================\n사용자 정보는 자동으로 저장되지 "
          "않습니다.\n혹시, 수정된 계정은 저장되지 않았을수 있으므로, \n상단의 [계정 저장]을 눌러주셔야 합니다.\n",
          count, repoCount, rules)
          .c_str(),
      u"SUCCESS", MB_OK | MB_ICONINFORMATION);
  return count;
}
