// libFuzzer target: the launcher's command line. The input is UTF-8 with one
// argument per line (or NUL); every argument goes through the switch table.
// Checks: no fault, and every text field ends with a NUL inside its capacity.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cmdline_info.h"
#include "platform/base/codepage.h"

namespace {

template <size_t N>
void CheckField(const TCHAR (&field)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (field[i] == 0) return;
  __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 8192) return 0;
  std::vector<std::u16string> args;
  std::string arg;
  for (size_t i = 0; i <= size; ++i) {
    if (i == size || data[i] == '\n' || data[i] == 0) {
      args.push_back(platform::Utf8ToWide(arg));
      arg.clear();
    } else {
      arg += static_cast<char>(data[i]);
    }
  }
  CMyAppSharedCmdLineInfo info;
  info.ParseCommandLine(args);
  // A second pass over the same record: replaced heap texts are freed.
  info.ParseCommandLine(args);
  CheckField(info.m_szDll), CheckField(info.m_szDll2), CheckField(info.m_szSendTo), CheckField(info.m_szDest);
  CheckField(info.m_szPostRun), CheckField(info.m_szPkgSrc), CheckField(info.m_szUid), CheckField(info.m_szIp);
  CheckField(info.m_szTitle), CheckField(info.m_szPkgPwd), CheckField(info.m_szPkgName);
  CheckField(info.m_szDeployer), CheckField(info.m_szPkgEula), CheckField(info.m_szKillProc);
  CheckField(info.m_szCoName), CheckField(info.m_szCoId), CheckField(info.m_szComUrl);
  CheckField(info.m_szDownload), CheckField(info.m_szPkgVer), CheckField(info.m_szAutoRun);
  CheckField(info.m_szAutoRunArgs), CheckField(info.m_szNextApp), CheckField(info.m_szClass);
  CheckField(info.m_szFile), CheckField(info.m_szImg1), CheckField(info.m_szImg2);
  return 0;
}
