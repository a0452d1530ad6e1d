// The Subversion page's settings, folders, status clock, tree selection and
// menu rules.
#include <cstdio>

#include "app_run_setting.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "svn_server_dlg.h"

namespace {

std::u16string U16(const char* utf8) { return platform::Utf8ToWide(utf8); }

constexpr const char16_t* kSection = u"Settings";

}  // namespace

void CSVNServerDlg::LoadSettings() {
  platform::ApplicationProfile& p = platform::AppProfile();
  m_strLocalRepo = p.GetProfileString(kSection, SettingsKey(u"SVN-LocalRepoDir").c_str(), m_strLocalRepo.c_str());
  m_strRoot = p.GetProfileString(kSection, SettingsKey(u"SVN-WorkFolder").c_str(), m_strRoot.c_str());
  m_bStartServerOnCreated = static_cast<BOOL>(
      p.GetProfileInt(kSection, SettingsKey(u"SVN-StartServerOnCreated").c_str(), m_bStartServerOnCreated));
  m_nMaxDepth = static_cast<int>(p.GetProfileInt(kSection, SettingsKey(u"SVN-m_nMaxSvnDirDepth").c_str(), m_nMaxDepth));
  UINT port = p.GetProfileInt(kSection, SettingsKey(u"SVN-m_nSvnPort").c_str(), m_nPort);
  m_nPort = static_cast<WORD>(port > 65535 ? 65535 : port);
  m_bSharedAccessFiles = static_cast<BOOL>(
      p.GetProfileInt(kSection, SettingsKey(u"SVN-m_bSvnCommonConfFile").c_str(), m_bSharedAccessFiles));
}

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
  if (m_strLocalRepo.empty() && m_pRunSettings) m_strLocalRepo = m_pRunSettings->work_src_path;
  SetRootFolder(m_strRoot);
  m_strToolsDir.clear();
  if (m_pRunSettings) {
    std::u16string exe = m_pRunSettings->svn_exe_path;
    size_t cut = exe.find_last_of(u"\\/");
    if (cut != std::u16string::npos) m_strToolsDir = exe.substr(0, cut);
    if (!m_strToolsDir.empty()) m_strToolsDir += u'\\';
  }
  m_strSvnadmin = m_strToolsDir + u"svnadmin.exe";
}

std::u16string CSVNServerDlg::StatusClockText(const SYSTEMTIME& now) const {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d [Sch:%02d:%02d:%02d/완:%04d-%02d-%02d)]", now.wHour, now.wMinute,
                now.wSecond, m_schedTime.wHour, m_schedTime.wMinute, m_schedTime.wSecond, m_lastBackup.wYear,
                m_lastBackup.wMonth, m_lastBackup.wDay);
  std::string text = buf;
  if (m_nSchedule > 1) {
    if (m_nShutdownKind > 1) {
      std::snprintf(buf, sizeof buf, "\n[자동 %s예정]%02d:%02d:%02d (DN : %d)(%d,%d)",
                    m_nShutdownKind == 2 ? "종료 " : "재부팅 ", m_shutdownTime.wHour, m_shutdownTime.wMinute,
                    m_shutdownTime.wSecond, 2 - m_nCountdown, m_nRepoDepth, m_nDeepestRepo);
      text += buf;
    }
  } else {
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d [자동 백업 Stop됨(완료:%04d-%02d-%02d)]", now.wHour, now.wMinute,
                  now.wSecond, m_lastBackup.wYear, m_lastBackup.wMonth, m_lastBackup.wDay);
    text = buf;
    if (m_nShutdownKind > 1) {
      std::snprintf(buf, sizeof buf, "\n[자동 %s예정]%02d:%02d:%02d (카운트다운 : %d)",
                    m_nShutdownKind == 2 ? "종료 " : "재부팅 ", m_shutdownTime.wHour, m_shutdownTime.wMinute,
                    m_shutdownTime.wSecond, m_nCountdown);
      text += buf;
    } else {
      text += "\n[자동 종료/재부팅 안함]";
    }
  }
  return U16(text.c_str());
}

std::u16string CSVNServerDlg::SelectTreeRow(const std::vector<std::u16string>& names) {
  m_strSelPath.clear();
  m_nSelDepth = 0;
  for (const std::u16string& n : names) {
    if (m_nSelDepth >= 21) break;
    if (!m_strSelPath.empty()) m_strSelPath += u'/';
    m_strSelPath += n;
    ++m_nSelDepth;
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, ":%d == %d (%d)", m_nSelDepth, m_nRepoDepth, m_nMaxDepth);
  AppendLog(m_strSelPath + U16(buf));
  if (m_nSelDepth == m_nRepoDepth) {
    LoadAccessRows(m_strRoot, m_strSelPath, nullptr);
    return u"Auth Users : " + m_strSelPath;
  }
  m_accessRows.clear();
  return u"Auth Users * Please select repository *";
}

BOOL CSVNServerDlg::MenuCommandEnabled(UINT command, BOOL current) const {
  switch (command) {
    case 321:
    case 579:
    case 595: return m_nSelDepth >= m_nMaxDepth;
    case 322: return m_nSelDepth < m_nMaxDepth;
    case 543: return !(m_nSelDepth > 2 || m_nMaxDepth < 3);
    default: return current;
  }
}

std::u16string CSVNServerDlg::AddChildRefusal() const {
  if (m_nSelDepth < m_nMaxDepth) return u"";
  char buf[160];
  std::snprintf(buf, sizeof buf, "자식 노드를 추가할 수 없습니다. (Cannot add child more than %d-depth node)", m_nMaxDepth);
  return U16(buf);
}
