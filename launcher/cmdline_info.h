#pragma once
// The launcher's command line: switches "/key", "-key", "/key:value" or
// "/key=value". The record keeps every switch; start-up acts on dll, dll2,
// cms/signage, text (with a value), coname, coid, prj, msg and msg2 and
// stores the rest for the commands that use them.
#include <string>
#include <vector>

#include "platform/base/types.h"

// Application kinds of the "app" switch.
#define KV_APP_KIND_SMS 5
#define KV_APP_KIND_FTP 6

class CMyAppSharedCmdLineInfo {
 public:
  CMyAppSharedCmdLineInfo();
  ~CMyAppSharedCmdLineInfo();
  CMyAppSharedCmdLineInfo(const CMyAppSharedCmdLineInfo&) = delete;
  CMyAppSharedCmdLineInfo& operator=(const CMyAppSharedCmdLineInfo&) = delete;

  // One argument with its prefix stripped (isSwitch) or as given.
  void ParseParam(LPCTSTR param, BOOL isSwitch, BOOL isLast);
  // Every argument after the program's name.
  void ParseCommandLine(const std::vector<std::u16string>& args);

  // ---- flags ----
  BYTE m_bFixed = 0, m_bInstall = 0, m_bBoot = 0, m_bSignage = 0, m_bText = 0;
  BYTE m_bNotepad = 0, m_bC = 0, m_bMakePkg = 0, m_bTopmost = 0, m_bHide = 0;
  BYTE m_bShowSplash = 1;  // the application framework's show-splash flag
  BYTE m_bNoUI = 0, m_bSingleton = 0, m_bFullScreen = 0, m_bHideOnExit = 0;
  // ---- numbers ----
  int m_nTextNum = 12;
  int m_nDebugLevel = 0;
  int m_nUnzip = 0, m_nHideTaskBar = 0, m_nIt = 0, m_nCo = 0, m_nBr = 0, m_nPx = 0, m_nPkg = 0, m_nUidx = 0;
  int m_nTrTime = 3000;
  int m_nAppKind = 0;
  POINT m_ptPos{-1, -1};
  SIZE m_szSize{0, 0};
  // ---- texts (capacities include the NUL; longer values are cut) ----
  TCHAR m_szDll[260] = {}, m_szDll2[260] = {};
  TCHAR m_szSendTo[50] = {}, m_szDest[260] = {}, m_szPostRun[260] = {};
  TCHAR m_szPkgSrc[260] = {}, m_szUid[30] = {}, m_szIp[30] = {}, m_szTitle[50] = {}, m_szPkgPwd[30] = {};
  TCHAR m_szPkgName[150] = {}, m_szDeployer[50] = {}, m_szPkgEula[260] = {}, m_szKillProc[260] = {};
  TCHAR m_szCoName[50] = {}, m_szCoId[30] = {}, m_szComUrl[100] = {}, m_szDownload[200] = {};
  TCHAR m_szPkgVer[100] = {}, m_szAutoRun[50] = {}, m_szAutoRunArgs[260] = {}, m_szNextApp[260] = {};
  TCHAR m_szClass[32] = {}, m_szFile[260] = {}, m_szImg1[260] = {}, m_szImg2[260] = {};
  // Heap texts (malloc; replaced copies are freed).
  TCHAR* m_pszMsg = nullptr;
  TCHAR* m_pszMsg2 = nullptr;
  TCHAR* m_pszPrj = nullptr;
  // ---- the framework's default handling ----
  std::u16string m_strFileName;                 // the first plain argument
  std::vector<std::u16string> m_otherSwitches;  // switches of no key above

 private:
  void DefaultParam(LPCTSTR param, BOOL isSwitch);
};
