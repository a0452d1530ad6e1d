// The build bot's packets and the worker's job: packets made from schedule
// rows on the UI thread, and the build of one packet on the worker thread,
// which reaches the window only by posting.
#include <cmath>
#include <cstdio>

#include "app_run_setting.h"
#include "build_bot_wnd.h"
#include "build_worker.h"
#include "cmd_message_record.h"
#include "platform/base/codepage.h"
#include "str_dup.h"

namespace siltra {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trimmed(const CString& text) {
  std::u16string t(static_cast<LPCTSTR>(text));
  size_t from = 0, to = t.size();
  while (from < to && IsBlank(t[from])) ++from;
  while (to > from && IsBlank(t[to - 1])) --to;
  return t.substr(from, to - from);
}

// A heap copy for the packet (null for an empty text).
TCHAR* Dup(const std::u16string& text) {
  if (text.empty()) return nullptr;
  return StrDup2W(text.c_str(), static_cast<int>(text.size()), nullptr, 0, nullptr, FALSE);
}

}  // namespace

void CBuildBotWnd::TakeBuildEnvSnapshot(build_env_s& env) {
  env.devenvPath.clear();
  env.gitPath.clear();
  if (m_pRunSettings) {
    if (m_pRunSettings->vc_build_tool) env.devenvPath = m_pRunSettings->vc_build_tool;
    if (m_pRunSettings->git_exe_path) env.gitPath = m_pRunSettings->git_exe_path;
  }
  env.logFolder = LogFolder();
  env.devenvTimeoutSec = m_nDevenvTimeoutSec > 0 ? static_cast<unsigned>(m_nDevenvTimeoutSec) : 7200u;
  env.stop = &m_bStopJobs;   // set when the view goes: a running build is ended
  env.upload = m_uploadCtx;  // a copy: the view's login record stays untouched
  env.upload.log = [this](const std::u16string& line) { PostLogLine(line, true, true); };
  env.log = [this](const std::u16string& line) { PostLogLine(line, true, true); };
  env.cell = [this](int rowNo, int item, const std::u16string& text) { PostCellText(rowNo, item, text); };
  env.status = [this](const std::u16string& text) {
    PostToUi([this, text] {
      if (m_lblStatus.GetSafeHwnd()) m_lblStatus.SetWindowText(text.c_str());
    });
  };
}

int CBuildBotWnd::MakeBuildPacket(std::vector<tool_packet_s*>* list, tool_packet_s** out, CCmdMessageRecord* record) {
  if (out) *out = nullptr;
  // A row in use.
  if (!record || !record->IsUse()) return 0;
  // Its trimmed texts.
  const DWORD cmdType = record->GetCmdType();
  const std::u16string command = Trimmed(record->GetCmd());
  const std::u16string appCode = Trimmed(record->GetAppCode());
  const std::u16string appName = Trimmed(record->GetAppName());
  const std::u16string outDir = Trimmed(record->GetOutDir());
  const std::u16string target = Trimmed(record->GetBuildTarget());
  const std::u16string mode = Trimmed(record->GetBuildMode());
  const std::u16string project = Trimmed(record->GetModel());
  const std::u16string version = Trimmed(record->GetModelVersion());
  const std::u16string versionFile = Trimmed(record->GetVersionFile());
  const std::u16string preCmd = Trimmed(record->GetPreCmd());
  const std::u16string postCmd = Trimmed(record->GetPostCmd());
  if (command.empty() && cmdType != 11) return 0;
  // The row's build results start over.
  record->SetTextValue(43, u"");
  record->SetTextValue(44, u"");
  record->SetNumberValue(42, 0);
  // Label, path and parameters.
  const build_command_s parsed = ParseBuildCommandText(command);
  // The packet: copies of the texts, the flags, the delays, the row.
  auto* packet = new tool_packet_s();
  packet->nRowNo = static_cast<int>(record->GetNumberValue(1));
  packet->nGroupIndex = record->GetGroupIndex();
  packet->bUse = 1;
  packet->dwCmdType = cmdType;
  packet->bCmdType4 = cmdType == 4 ? 1 : 0;
  packet->bHexValue = record->IsHexValueOn();
  packet->bCopyMode = record->IsCopyMode();
  packet->bRepoUpdate = record->IsRepoUpdate();
  packet->bNewGUIType = record->IsNewGUIType();
  packet->nCmdCodePos = record->GetCmdCodePos();
  packet->nCmdCodeLength = record->GetCmdCodeLength();
  BYTE code[24] = {};
  if (record->GetCmdCode(code)) std::copy(code, code + sizeof packet->cmdCode, packet->cmdCode);
  BYTE postCode[24] = {};
  if (record->GetPostCmdCode(postCode)) std::copy(postCode, postCode + sizeof packet->postCmdCode, packet->postCmdCode);
  packet->pszCmdBody = Dup(parsed.path);
  packet->nSendLength = static_cast<int>(parsed.path.size());
  packet->pszCmdArgs = Dup(parsed.params);
  packet->pszOutDir = Dup(outDir);
  packet->pszAppCode = Dup(appCode);
  packet->pszAppName = Dup(appName);
  packet->pszBuildTarget = Dup(target);
  packet->pszBuildMode = Dup(mode);
  packet->pszModel = Dup(project);
  packet->pszModelVersion = Dup(version);
  packet->pszVersionFile = Dup(versionFile);
  packet->pszPreCmd = Dup(preCmd);
  packet->pszPostCmd = Dup(postCmd);
  packet->dResponseDelayTime = record->GetResponseDelayTime();
  packet->nResponseDelayMs = static_cast<int>(std::lround(packet->dResponseDelayTime * 1000.0));
  packet->dSleepTime = record->GetSleppTime();
  packet->nSleepMs = static_cast<int>(std::lround(packet->dSleepTime * 1000.0));
  packet->pRecord = record;
  packet->pOwner = this;
  // Where the packet goes.
  m_dPacketDelaySum += packet->dSleepTime;
  // A manual build: its own snapshot (refused while any job runs, so the
  // worker is not reading it).
  if (!list && out && m_nJobWord.load() == 0) {
    TakeBuildEnvSnapshot(m_manualEnv);
    m_manualEnv.current = nullptr;
    m_manualEnv.previous = nullptr;
  }
  if (list) {
    list->push_back(packet);
  } else if (out) {
    *out = packet;
  } else {
    FreeToolPacket(packet);
  }
  return 1;
}

int CBuildBotWnd::MakeBuildPacketList(CCmdMessageRecord* record) {
  // The list belongs to the worker while it runs.
  if (m_nJobWord.load() & kJobAutomatic) return static_cast<int>(Packets().size());
  FreePackets();
  TakeBuildEnvSnapshot(m_buildEnv);
  m_buildEnv.current = nullptr;
  m_buildEnv.previous = nullptr;
  m_dPacketDelaySum = 0;
  if (record) return MakeBuildPacket(&Packets(), nullptr, record);
  int made = 0;
  if (!m_wndBuildList.GetSafeHwnd()) return 0;
  CXTPReportRows* rows = m_wndBuildList.GetRows();
  for (int i = 0; rows && i < rows->GetCount(); ++i) {
    CXTPReportRow* row = rows->GetAt(i);
    auto* rec = row ? dynamic_cast<CCmdMessageRecord*>(row->GetRecord()) : nullptr;
    if (!rec) continue;  // group rows
    made += MakeBuildPacket(&Packets(), nullptr, rec);
  }
  return made;
}

int CBuildBotWnd::RunPacket(tool_packet_s* packet, int index, bool automatic) {
  build_env_s& env = automatic ? m_buildEnv : m_manualEnv;
  const bool hadUrl = !env.upload.webReportUrl.empty();
  const int result = BuildPacket(env, packet, index, automatic, automatic);
  if (!hadUrl && !env.upload.webReportUrl.empty()) {
    std::u16string url = env.upload.webReportUrl;
    PostToUi([this, url] {
      m_szWebReportUrl = url;
      if (m_editServer.GetSafeHwnd()) m_editServer.SetWindowText(url.c_str());
    });
  }
  return result;
}

}  // namespace siltra
