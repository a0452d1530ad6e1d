// Opened processes and their records from /proc, for this test program and a
// child it starts; the power requests that must refuse.
#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/lasterror.h"
#include "platform/base/sync.h"
#include "process_helpers.h"

namespace {

ULONG_PTR OwnAffinity() {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  ULONG_PTR mask = 0;
  for (unsigned i = 0; i < sizeof mask * 8; ++i)
    if (CPU_ISSET(i, &set)) mask |= ULONG_PTR{1} << i;
  return mask;
}

// A text of the byte-packed record (it may sit at an odd address).
std::u16string Field(const void* field, size_t chars) {
  std::u16string text(chars, u'\0');
  std::memcpy(text.data(), field, chars * sizeof(TCHAR));
  return text.substr(0, text.find(u'\0'));
}
std::u16string ImagePath(const process_cmd_info_s& r) { return Field(r.szImgPath, MAX_PATH); }
std::u16string CommandLine(const process_cmd_info_s& r) { return Field(r.szCmdLine, PROCESS_CMD_LINE_SIZE); }

// The shell as the child's command line names it.
std::u16string Shell() { return platform::Utf8ToWide(GfxResolveConsoleProgram("sh")); }

// A shell child that stays until it is ended, started with an argument that
// holds a blank (and more when given). It leads its own process group, which
// goes with it.
struct Child {
  PROCESS_INFORMATION pi{};
  explicit Child(const std::u16string& extra = u"") {
    const std::u16string cmd = u"sh -c \"sleep 30; :\" \"two words\"" + extra;
    DWORD code = 0;
    EXPECT_EQ(GfxCreateProcess2(nullptr, cmd.c_str(), FALSE, 0, &pi, &code), 1);
    // The start returns once the child has left this program's memory; the
    // kernel puts its new arguments in place a moment later.
    const std::string cmdline = "/proc/" + std::to_string(pi.dwProcessId) + "/cmdline";
    for (int i = 0; i < 500 && pi.hProcess; ++i) {
      std::ifstream in(cmdline, std::ios::binary);
      if (in.get() != std::char_traits<char>::eof()) break;
      usleep(2000);
    }
  }
  ~Child() {
    if (!pi.hProcess) return;
    kill(-static_cast<pid_t>(pi.dwProcessId), SIGKILL);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hProcess);
  }
};

TEST(ProcessInfoTest, RecordsOfThisProcessAndOfAChild) {
  process_cmd_info_s self{};
  HANDLE h = GfxGetNtProcessInfo(&NtQueryInformationProcess, GetCurrentProcessId(), &self, FALSE, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(self.dwPID, static_cast<DWORD>(getpid()));
  EXPECT_EQ(self.dwParentPID, static_cast<DWORD>(getppid()));
  EXPECT_EQ(self.nExitStatus, STILL_ACTIVE);
  EXPECT_EQ(self.dwAffinityMask, OwnAffinity());
  const int nice = getpriority(PRIO_PROCESS, 0);
  EXPECT_EQ(self.nBasePriority, nice == 0 ? 8 : nice < 0 ? (nice <= -15 ? 13 : 10) : (nice < 15 ? 6 : 4));
  EXPECT_NE(self.dwPEBBaseAddress, 0u);  // our own memory is ours to read
  EXPECT_EQ(self.bBeingDebugged, 0);
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
  EXPECT_EQ(platform::WideToUtf8(ImagePath(self)), exe);
  EXPECT_NE(CommandLine(self).find(u"host_tests"), std::u16string::npos)
      << platform::WideToUtf8(CommandLine(self));
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(h, &code));
  EXPECT_EQ(code, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_EQ(WaitForSingleObject(h, 0), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_TRUE(CloseHandle(h));

  // The child: its parent is this process, its arguments come back quoted by
  // the Windows rules, and the handle the record came with can end it.
  const std::u16string longArg(700, u'x');
  Child child(u" " + longArg);
  process_cmd_info_s rec{};
  h = GfxGetNtProcessInfo(&NtQueryInformationProcess, child.pi.dwProcessId, &rec, FALSE, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(rec.dwPID, child.pi.dwProcessId);
  EXPECT_EQ(rec.dwParentPID, static_cast<DWORD>(getpid()));
  EXPECT_EQ(ImagePath(rec), std::filesystem::canonical(platform::WideToUtf8(Shell())).u16string());
  const std::u16string line = CommandLine(rec);
  EXPECT_EQ(line.size(), 499u);  // cut to the record's size
  const std::u16string expected = Shell() + u" -c \"sleep 30; :\" \"two words\" " + longArg;
  EXPECT_EQ(line, expected.substr(0, 499));
  EXPECT_TRUE(TerminateProcess(h, 7));
  EXPECT_EQ(WaitForSingleObject(h, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_TRUE(GetExitCodeProcess(h, &code));
  EXPECT_EQ(code, 7u);
  EXPECT_FALSE(TerminateProcess(h, 7));  // already ended
  EXPECT_EQ(WaitForSingleObject(child.pi.hProcess, 5000), static_cast<DWORD>(WAIT_OBJECT_0));
  EXPECT_TRUE(CloseHandle(h));

  // Closed at once on request: the handle given back no longer works.
  Child second;
  h = GfxGetNtProcessInfo(&NtQueryInformationProcess, second.pi.dwProcessId, &rec, TRUE, nullptr);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(rec.dwPID, second.pi.dwProcessId);
  EXPECT_FALSE(GetExitCodeProcess(h, &code));
}

TEST(ProcessInfoTest, AnEndedChildNotYetReapedGivesItsStatusAndTheCallersImageText) {
  // A zombie has no executable left to read: the caller's image text stands in.
  setenv("KV_PROCINFO_ROOT", "/opt/kv", 1);
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) _exit(5);
  process_cmd_info_s rec{};
  HANDLE h = nullptr;
  for (int i = 0; i < 200; ++i) {  // until the child has ended
    if (h) CloseHandle(h);
    h = GfxGetNtProcessInfo(&NtQueryInformationProcess, static_cast<DWORD>(pid), &rec, FALSE,
                            u"%KV_PROCINFO_ROOT%\\bin\\ended.exe");
    if (h && rec.nExitStatus != STILL_ACTIVE) break;
    usleep(10000);
  }
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(rec.nExitStatus, 5);
  EXPECT_EQ(ImagePath(rec), u"/opt/kv\\bin\\ended.exe");
  EXPECT_EQ(CommandLine(rec), u"");
  EXPECT_EQ(WaitForSingleObject(h, 1000), static_cast<DWORD>(WAIT_OBJECT_0));
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(h, &code));
  EXPECT_EQ(code, 5u);
  EXPECT_FALSE(TerminateProcess(h, 1));
  CloseHandle(h);
  int status = 0;
  EXPECT_EQ(waitpid(pid, &status, 0), pid);
}

TEST(ProcessInfoTest, QueryAndOpenRefuseWhatTheyCannotAnswer) {
  Child child;
  HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, child.pi.dwProcessId);
  ASSERT_NE(h, nullptr);
  PROCESS_BASIC_INFORMATION pbi{};
  ULONG needed = 0;
  EXPECT_EQ(NtQueryInformationProcess(h, ProcessBasicInformation, &pbi, 8, &needed), STATUS_INFO_LENGTH_MISMATCH);
  EXPECT_EQ(needed, sizeof pbi);
  EXPECT_EQ(NtQueryInformationProcess(h, static_cast<PROCESSINFOCLASS>(7), &pbi, sizeof pbi, &needed),
            STATUS_INVALID_INFO_CLASS);
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(NtQueryInformationProcess(event, ProcessBasicInformation, &pbi, sizeof pbi, &needed),
            STATUS_INVALID_HANDLE);
  CloseHandle(event);
  // The started child's own handle answers too.
  ASSERT_EQ(NtQueryInformationProcess(child.pi.hProcess, ProcessBasicInformation, &pbi, sizeof pbi, &needed),
            STATUS_SUCCESS);
  EXPECT_EQ(pbi.UniqueProcessId, child.pi.dwProcessId);
  CloseHandle(h);

  process_cmd_info_s rec{};
  struct Row {
    pfnNtQueryInformationProcess query;
    DWORD pid;
    const char* why;
  };
  std::vector<Row> rows = {{nullptr, GetCurrentProcessId(), "no query function"},
                           {&NtQueryInformationProcess, 0, "id 0"},
                           {&NtQueryInformationProcess, 0x7FFFFFF0u, "no such process"}};
  if (getuid() != 0) rows.push_back({&NtQueryInformationProcess, 1, "another user's process"});
  for (const Row& r : rows) EXPECT_EQ(GfxGetNtProcessInfo(r.query, r.pid, &rec, FALSE, nullptr), nullptr) << r.why;
  EXPECT_EQ(GfxGetNtProcessInfo(&NtQueryInformationProcess, GetCurrentProcessId(), nullptr, FALSE, nullptr), nullptr);
  if (getuid() != 0) {
    EXPECT_EQ(OpenProcess(PROCESS_TERMINATE, FALSE, 1), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  }
}

struct Listing {
  std::vector<std::u16string> lines;
  int unread = 0;
  int stopAfter = 0;
  static int OnProcess(void* context, int tag, int number, int zero, LPCTSTR cmdLine, HANDLE process, void* a,
                       void* b) {
    auto* self = static_cast<Listing*>(context);
    EXPECT_EQ(tag, 42);
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(a, nullptr);
    EXPECT_EQ(b, nullptr);
    if (cmdLine) {
      EXPECT_EQ(number, static_cast<int>(self->lines.size()));
      DWORD code = 0;
      EXPECT_TRUE(GetExitCodeProcess(process, &code));  // the handle is open during the call
      self->lines.push_back(cmdLine);
    } else {
      EXPECT_EQ(process, nullptr);
      ++self->unread;
    }
    return self->stopAfter && static_cast<int>(self->lines.size()) + self->unread >= self->stopAfter ? -1 : 0;
  }
};

TEST(ProcessInfoTest, EnumerationReportsEveryProcessAndStopsOnRequest) {
  Child child;
  std::vector<process_cmd_info_s> records(4096);
  Listing all;
  static int anchor;
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(&anchor);
  const int listed = GfxEnumAllProcesses(instance, &NtQueryInformationProcess, records.data(),
                                         static_cast<int>(records.size()), 42, &all, &Listing::OnProcess, nullptr);
  EXPECT_EQ(listed, static_cast<int>(all.lines.size()) + all.unread);
  bool sawSelf = false, sawChild = false;
  for (size_t i = 0; i < all.lines.size(); ++i) {
    EXPECT_EQ(all.lines[i], CommandLine(records[i]));
    sawSelf = sawSelf || records[i].dwPID == GetCurrentProcessId();
    sawChild = sawChild || (records[i].dwPID == child.pi.dwProcessId &&
                            all.lines[i] == Shell() + u" -c \"sleep 30; :\" \"two words\"");
  }
  EXPECT_TRUE(sawSelf);
  EXPECT_TRUE(sawChild);

  Listing three;
  three.stopAfter = 3;
  EXPECT_GT(GfxEnumAllProcesses(instance, &NtQueryInformationProcess, records.data(), 4096, 42, &three,
                                &Listing::OnProcess, nullptr),
            3);  // all ids are still listed; other programs come and go meanwhile
  EXPECT_EQ(static_cast<int>(three.lines.size()) + three.unread, 3);
  // At most as many ids as the array holds.
  Listing two;
  EXPECT_EQ(GfxEnumAllProcesses(instance, &NtQueryInformationProcess, records.data(), 2, 42, &two,
                                &Listing::OnProcess, nullptr),
            2);
  EXPECT_EQ(static_cast<int>(two.lines.size()) + two.unread, 2);
  EXPECT_EQ(GfxEnumAllProcesses(nullptr, &NtQueryInformationProcess, records.data(), 4096, 0, nullptr, nullptr,
                                nullptr),
            0);
  EXPECT_EQ(GfxEnumAllProcesses(instance, nullptr, records.data(), 4096, 0, nullptr, nullptr, nullptr), 0);
}

TEST(ProcessInfoTest, PrivilegeAndPowerRequestsRefuse) {
  SetLastError(0);
  EXPECT_FALSE(GfxSetPrivilegeEnabled());
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRIVILEGE_NOT_HELD));
  for (int mode : {1, 2, 0, 3}) {
    SetLastError(0);
    EXPECT_FALSE(GfxTurnOffComputerByProcess(mode)) << mode;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PRIVILEGE_NOT_HELD)) << mode;
    EXPECT_FALSE(GfxTurnOffComputerByProcess2(nullptr, mode)) << mode;
  }
}

}  // namespace
