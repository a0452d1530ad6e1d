// The command row of the hub's command tables and its worker packet.
#include "cmd_message_record.h"

#include <cstdlib>

#include "row_helpers.h"

namespace {
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr DWORD kHexColor = 0xE0E0E0;
CXTPReportRecordItem* Number(double value) { return report::NewNumberCell(value); }
CXTPReportRecordItem* Text(LPCTSTR text) { return report::NewTextCell(text); }

// A check whose background has `color` when set and white when not.
CXTPReportRecordItem* Check(int on, COLORREF color) {
  auto* item = new CMyReportRecordItemCheck(on);
  item->SetBackgroundColor(on ? color : kWhite);
  return item;
}

using report::Colored;
}  // namespace

MY_IMPLEMENT_SERIAL_RECORD(CCmdMessageRecord)

CCmdMessageRecord::CCmdMessageRecord()
    : CCmdMessageRecord(0, 0, 0, u"", 0, 0, 0, 0, 0, 0, 2, u"", nullptr, u"", u"", u"", u"", u"", u"", u"", 0, u"", u"",
                        u"", u"", u"", u"", u"", u"", u"", u"", nullptr, u"", u"", u"", u"", u"", u"", nullptr, u"",
                        u"", 0.0, 1.0, 0, u"", u"") {}

CCmdMessageRecord::CCmdMessageRecord(
    int rowNo, int groupIndex, int optionMode, LPCTSTR groupTitle, int use, int cmdType, int hexValue, int copyMode,
    int repoUpdate, int cmdCodePos, int cmdCodeLength, LPCTSTR cmdTitle, const BYTE* cmdCode, LPCTSTR cmd,
    LPCTSTR appCode, LPCTSTR appName, LPCTSTR buildTarget, LPCTSTR buildMode, LPCTSTR model, LPCTSTR modelVersion,
    int newGUIType, LPCTSTR exeFileName, LPCTSTR uiPkgFiles, LPCTSTR uiResFiles, LPCTSTR soReleaseDir,
    LPCTSTR gitTargetDir, LPCTSTR exeFileName2, LPCTSTR uiPkgFiles2, LPCTSTR uiResFiles2, LPCTSTR soReleaseDir2,
    LPCTSTR gitTargetDir2, const SYSTEMTIME* baseDate, LPCTSTR srcDir, LPCTSTR outDir, LPCTSTR repoOrgDir,
    LPCTSTR targetDir, LPCTSTR deviceTargetDir, LPCTSTR preCmd, const BYTE* postCmdCode, LPCTSTR postCmd,
    LPCTSTR versionFile, double responseDelayTime, double sleepTime, int sentCount, LPCTSTR sentMsg, LPCTSTR sentTime)
    : m_nGroupIndex(groupIndex), m_nOptionMode(optionMode) {
  AddItem(Text(u""));
  AddItem(Number(rowNo));
  if (optionMode)
    AddItem(new CMyRecItemOptions(static_cast<DWORD>(groupIndex)));
  else
    AddItem(Text(groupTitle));
  AddItem(Check(use, 0x0000FF));
  AddItem(new CMyRecItemOptions(static_cast<DWORD>(cmdType)));
  AddItem(new CMyReportRecordItemCheck(hexValue));
  AddItem(Check(copyMode, 0xFF00FF));
  AddItem(Check(repoUpdate, 0x9FC6F3));
  AddItem(Number(cmdCodePos));
  AddItem(Colored(Text(cmdTitle), 0x9FE7F9));
  AddItem(Number(cmdCodeLength));
  AddItem(Colored(new CMyReportRecordItemHexNum(cmdCode, cmdCodeLength, kHexColor), 0xEBF2D1));
  CXTPReportRecordItem* command = AddItem(Text(cmd));
  report::AddRowButton(command, u"Copy ", 3, 40, 0, 2, 1);
  report::AddRowButton(command, u"+ ", 2, 20, 0, 2, 1);
  report::AddRowButton(command, u"Run ", 1, 35, 0, 2, 1);
  AddItem(Text(appCode));
  AddItem(Text(appName));
  AddItem(Text(buildTarget));
  AddItem(Text(buildMode));
  CXTPReportRecordItem* modelCell = AddItem(Text(model));
  if (newGUIType) {
    modelCell->SetTextColor(0x0000FF);
    modelCell->SetBackgroundColor(0x6FDCF7);
  } else {
    modelCell->SetTextColor(0);
    modelCell->SetBackgroundColor(kWhite);
  }
  AddItem(Text(modelVersion))->SetTextColor(newGUIType ? 0x0000FF : 0);
  AddItem(Check(newGUIType, 0xFF00FF));
  AddItem(new CMyReportRecordItemDate(baseDate, u"%Y-%m-%d"));
  AddItem(Text(versionFile));
  AddItem(Text(srcDir));
  AddItem(Text(outDir));
  AddItem(Text(repoOrgDir));
  AddItem(Text(targetDir));
  AddItem(Text(deviceTargetDir));
  AddItem(Text(exeFileName));
  AddItem(Text(uiPkgFiles));
  AddItem(Text(uiResFiles));
  AddItem(Text(gitTargetDir));
  AddItem(Text(soReleaseDir));
  AddItem(Text(exeFileName2));
  AddItem(Text(uiPkgFiles2));
  AddItem(Text(uiResFiles2));
  AddItem(Text(gitTargetDir2));
  AddItem(Text(soReleaseDir2));
  AddItem(Text(preCmd));
  AddItem(new CMyReportRecordItemNumber(responseDelayTime, 3, u"%.3lf", u"", kHexColor, 0));
  AddItem(Colored(new CMyReportRecordItemHexNum(postCmdCode, cmdCodeLength, kHexColor), 0xCFF3FC));
  AddItem(Text(postCmd));
  AddItem(new CMyReportRecordItemNumber(sleepTime, 3, u"%.3lf"));
  AddItem(Number(sentCount));
  AddItem(Text(sentMsg));
  AddItem(Text(sentTime));
  AddItem(Text(sentTime));
}

CCmdMessageRecord::~CCmdMessageRecord() = default;

void CCmdMessageRecord::Serialize(CArchive& ar) {
  CMyReportRecordBase::Serialize(ar);
  if (ar.IsStoring())
    ar << m_nGroupIndex << m_nOptionMode;
  else
    ar >> m_nGroupIndex >> m_nOptionMode;
}

int CCmdMessageRecord::GetGroupIndex() {
  return m_nOptionMode ? static_cast<int>(GetOptionsValue(2)) : m_nGroupIndex;
}

CString CCmdMessageRecord::GetGroupTitle(CXTPReportColumns* columns) {
  return m_nOptionMode ? GetOptionsText(2, columns) : GetTextValue(2);
}

int CCmdMessageRecord::GetCmdCodePos() { return report::TruncToInt(GetNumberValue(8)); }
int CCmdMessageRecord::GetCmdCodeLength() { return report::TruncToInt(GetNumberValue(10)); }

void GfxClearCmdMsgRecPacket(cmd_msg_rec_pkt_s* packet) {
  if (!packet) return;
  auto release = [](auto*& block) {
    if (block) {
      std::free(block);
      block = nullptr;
    }
  };
  release(packet->pSendBuffer);
  release(packet->pRecvBuffer);
  for (TCHAR** text : {&packet->pszCmdBody, &packet->pszCmdArgs, &packet->pszText3, &packet->pszPreCmd,
                       &packet->pszPostCmd, &packet->pszText6, &packet->pszAppCode, &packet->pszAppName,
                       &packet->pszModelVersion, &packet->pszVersionFile, &packet->pszModel, &packet->pszBuildTarget,
                       &packet->pszBuildMode, &packet->pszText14, &packet->pszOutDir})
    release(*text);
}
