#pragma once
// The row of the hub's command tables: one command that a serial, Modbus or
// Android simulator sends or answers, or one step of the build bot, with the
// send results in its last columns; and the packet a hub view hands to its
// worker thread with a copy of one row.
//
// Columns: 0 marker, 1 row number, 2 group (option cell in option mode, else
// the group title), 3 in use, 4 command type (option), 5 hex value, 6 copy
// mode, 7 repository update, 8 code position, 9 title, 10 code length, 11
// code bytes (hex), 12 command text (buttons "Copy ", "+ ", "Run "), 13 app
// code, 14 app name, 15 build target, 16 build mode (also the model group), 17
// model, 18 model version, 19 new GUI type, 20 base date, 21 version file
// (also the second comment), 22 source folder, 23 output folder, 24
// repository origin folder, 25 target folder, 26 device target folder, 27 exe
// name, 28 UI package files, 29 UI resource files, 30 git target folder, 31
// shared-object release folder, 32 to 36 the second exe name, UI package and
// resource files, git target and shared-object release folders, 37 command run
// before, 38 response delay, 39 code after (hex), 40 command run after, 41
// sleep time, 42 sent count, 43 sent message, 44 and 45 sent time.
#include "brennic_api.h"
#include "my_report_record.h"

class BRENNIC_API CCmdMessageRecord : public CMyReportRecordBase {
  MY_DECLARE_SERIAL_RECORD(CCmdMessageRecord)
 public:
  // Every number 0, code length 2, empty texts, no code bytes, no date,
  // response delay 0, sleep time 1, sent count 0.
  CCmdMessageRecord();
  // Texts may be empty (a null text gives an empty cell); `cmdCode` and
  // `postCmdCode` hold `cmdCodeLength` bytes or are null; a null `baseDate`
  // gives an invalid date.
  CCmdMessageRecord(int rowNo, int groupIndex, int optionMode, LPCTSTR groupTitle, int use, int cmdType,
                    int hexValue, int copyMode, int repoUpdate, int cmdCodePos, int cmdCodeLength, LPCTSTR cmdTitle,
                    const BYTE* cmdCode, LPCTSTR cmd, LPCTSTR appCode, LPCTSTR appName, LPCTSTR buildTarget,
                    LPCTSTR buildMode, LPCTSTR model, LPCTSTR modelVersion, int newGUIType, LPCTSTR exeFileName,
                    LPCTSTR uiPkgFiles, LPCTSTR uiResFiles, LPCTSTR soReleaseDir, LPCTSTR gitTargetDir,
                    LPCTSTR exeFileName2, LPCTSTR uiPkgFiles2, LPCTSTR uiResFiles2, LPCTSTR soReleaseDir2,
                    LPCTSTR gitTargetDir2, const SYSTEMTIME* baseDate, LPCTSTR srcDir, LPCTSTR outDir,
                    LPCTSTR repoOrgDir, LPCTSTR targetDir, LPCTSTR deviceTargetDir, LPCTSTR preCmd,
                    const BYTE* postCmdCode, LPCTSTR postCmd, LPCTSTR versionFile, double responseDelayTime,
                    double sleepTime, int sentCount, LPCTSTR sentMsg, LPCTSTR sentTime);
  ~CCmdMessageRecord() override;

  // The cells, then the group index and the option-mode flag.
  void Serialize(CArchive& ar) override;

  // The option value of column 2 in option mode, else the stored group index.
  int GetGroupIndex();
  // The option caption of column 2 (through `columns`) in option mode, else its text.
  CString GetGroupTitle(CXTPReportColumns* columns = nullptr);
  int IsOptionMode() const { return m_nOptionMode; }

  int IsUse() { return GetCheckValue(3); }
  DWORD GetCmdType() { return GetOptionsValue(4); }
  CString GetCmdTypeText(CXTPReportColumns* columns = nullptr) { return GetOptionsText(4, columns); }
  void SetCmdType(DWORD type) { SetOptionsValue(4, type); }
  int IsRecvCmd() { return GetCmdType() == 1 ? 1 : 0; }
  int IsBroadcastCmd() { return GetCmdType() == 2 ? 1 : 0; }
  int IsHexValueOn() { return GetCheckValue(5); }
  int IsCopyMode() { return GetCheckValue(6); }
  int IsRepoUpdate() { return GetCheckValue(7); }
  void SetRepoUpdate(int on) { SetCheckValue(7, on); }
  int IsNewGUIType() { return GetCheckValue(19); }

  int GetCmdCodePos();
  int GetCmdCodeLength();
  // The code bytes (a buffer of 8) or their hex text (a buffer of 24); 1, or
  // 0 when the cell is missing.
  int GetCmdCode(BYTE* out) { return GetHexNumberByBytes(11, out); }
  int GetCmdCode(TCHAR* out) { return GetHexNumberByText(11, out); }
  int GetPostCmdCode(BYTE* out) { return GetHexNumberByBytes(39, out); }
  int GetPostCmdCode(TCHAR* out) { return GetHexNumberByText(39, out); }

  CString GetCommandTitle() { return GetTextValue(9); }
  void SetCommandTitle(LPCTSTR text) { SetTextValue(9, text); }
  CString GetCmd() { return GetTextValue(12); }
  void SetCmd(LPCTSTR text) { SetTextValue(12, text); }
  CString GetAppCode() { return GetTextValue(13); }
  void SetAppCode(LPCTSTR text) { SetTextValue(13, text); }
  CString GetAppName() { return GetTextValue(14); }
  void SetAppName(LPCTSTR text) { SetTextValue(14, text); }
  CString GetBuildTarget() { return GetTextValue(15); }
  void SetBuildTarget(LPCTSTR text) { SetTextValue(15, text); }
  CString GetBuildMode() { return GetTextValue(16); }
  void SetBuildMode(LPCTSTR text) { SetTextValue(16, text); }
  CString GetModelGroup() { return GetTextValue(16); }
  void SetModelGroup(LPCTSTR text) { SetTextValue(16, text); }
  CString GetModel() { return GetTextValue(17); }
  void SetModel(LPCTSTR text) { SetTextValue(17, text); }
  CString GetModelVersion() { return GetTextValue(18); }
  void SetModelVersion(LPCTSTR text) { SetTextValue(18, text); }

  // 1 with the date of column 20, 0 (and a zero date) when it is not valid.
  int GetBaseDate(SYSTEMTIME& out) { return GetDateValue(20, out); }
  void SetBaseDate(SYSTEMTIME time) { SetDateValue(20, time); }

  CString GetVersionFile() { return GetTextValue(21); }
  void SetVersionFile(LPCTSTR text) { SetTextValue(21, text); }
  CString GetCommentText2() { return GetTextValue(21); }
  void SetCommentText2(LPCTSTR text) { SetTextValue(21, text); }
  CString GetSrcDir() { return GetTextValue(22); }
  void SetSrcDir(LPCTSTR text) { SetTextValue(22, text); }
  CString GetOutDir() { return GetTextValue(23); }
  void SetOutDir(LPCTSTR text) { SetTextValue(23, text); }
  CString GetRepoOrgDir() { return GetTextValue(24); }
  CString GetTargetDir() { return GetTextValue(25); }
  CString GetDeviceTargetDir() { return GetTextValue(26); }
  CString GetExeFileName() { return GetTextValue(27); }
  CString GetUiPkgFiles() { return GetTextValue(28); }
  CString GetUiResFiles() { return GetTextValue(29); }
  CString GetGitTargetDir() { return GetTextValue(30); }
  void SetGitTargetDir(LPCTSTR text) { SetTextValue(30, text); }
  CString GetSoReleaseDir() { return GetTextValue(31); }
  CString GetExeFileName2() { return GetTextValue(32); }
  CString GetUiPkgFiles2() { return GetTextValue(33); }
  CString GetUiResFiles2() { return GetTextValue(34); }
  CString GetGitTargetDir2() { return GetTextValue(35); }
  CString GetSoReleaseDir2() { return GetTextValue(36); }
  CString GetPreCmd() { return GetTextValue(37); }
  CString GetPostCmd() { return GetTextValue(40); }

  double GetResponseDelayTime() { return GetNumberValue(38); }
  double GetSleppTime() { return GetNumberValue(41); }  // the name callers bind
  double GetSentCount() { return GetNumberValue(42); }
  CString GetSentMsg() { return GetTextValue(43); }
  CString GetSentTime() { return GetTextValue(44); }

 protected:
  int m_nGroupIndex = 0;
  int m_nOptionMode = 0;
};

// The working copy of one command row that a hub view fills (after zeroing
// it) and hands to its worker thread. The seventeen heap members (the two
// blocks and the fifteen texts) are blocks of the C heap (malloc) or null.
struct cmd_msg_rec_pkt_s {
  BYTE* pSendBuffer;  // the bytes to send (serial views)
  BYTE* pRecvBuffer;
  int nSendLength;
  int nRecvLength;

  // The view's numbers, flags and code bytes.
  int nRowNo;
  int nGroupIndex;
  int bUse;
  DWORD dwCmdType;
  int bCmdType4;  // command type 4
  int bHexValue;
  int bCopyMode;
  int bRepoUpdate;
  int bNewGUIType;
  int nCmdCodePos;
  int nCmdCodeLength;
  BYTE cmdCode[10];
  BYTE postCmdCode[10];
  double dResponseDelayTime;  // seconds
  int nResponseDelayMs;
  double dSleepTime;  // seconds
  int nSleepMs;

  TCHAR* pszCmdBody;
  TCHAR* pszCmdArgs;
  TCHAR* pszText3;  // left empty by the build view
  TCHAR* pszPreCmd;
  TCHAR* pszPostCmd;
  TCHAR* pszText6;  // left empty by the build view
  TCHAR* pszAppCode;
  TCHAR* pszAppName;
  TCHAR* pszModelVersion;
  TCHAR* pszVersionFile;
  TCHAR* pszModel;
  TCHAR* pszBuildTarget;
  TCHAR* pszBuildMode;
  TCHAR* pszText14;  // left empty by the build view
  TCHAR* pszOutDir;

  CCmdMessageRecord* pRecord;  // the source row
  void* pOwner;                // the view's own object
};

// Frees each of the seventeen heap members that is not null and sets it to
// null; the packet itself stays (its owner deletes it). A null packet does nothing.
BRENNIC_CAPI void GfxClearCmdMsgRecPacket(cmd_msg_rec_pkt_s* packet);
