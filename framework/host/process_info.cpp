// Opened processes, their information from /proc, the process listing with
// records, and the power requests a desktop program may not make here.
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "foreign_process.h"
#include "platform/base/codepage.h"
#include "platform/base/lasterror.h"
#include "platform/sys/sysinfo.h"
#include "process_helpers.h"

namespace korvath::host {

namespace {

// Called through syscall(), so a failure comes back as -1 with errno set, which Open and then
// OpenProcess depend on.
int PidfdOpen(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }
int PidfdSendSignal(int pidfd, int sig) { return static_cast<int>(::syscall(SYS_pidfd_send_signal, pidfd, sig, nullptr, 0)); }

// The fields of /proc/<pid>/stat after the command name, from field 3 (the
// state) on; the name may hold blanks and parentheses, so they start after
// its last ')'.
bool ReadStat(pid_t pid, std::vector<std::string>& fields) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  FILE* f = std::fopen(path, "re");
  if (!f) return false;
  char buf[2048];
  const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
  std::fclose(f);
  buf[n] = 0;
  const char* close = std::strrchr(buf, ')');
  if (!close) return false;
  fields.clear();
  for (const char* p = close + 1; *p;) {
    while (*p == ' ' || *p == '\n') ++p;
    const char* start = p;
    while (*p && *p != ' ' && *p != '\n') ++p;
    if (p > start) fields.emplace_back(start, p);
  }
  return !fields.empty();
}

// Field `number` of /proc/<pid>/stat as a number (fields counted from 1); 0 when absent.
unsigned long long StatField(const std::vector<std::string>& fields, size_t number) {
  // The test for number < 3 comes first because number - 3 is unsigned and would wrap to a huge
  // index. Field 4, the parent, is read from index 1.
  if (number < 3 || number - 3 >= fields.size()) return 0;
  return std::strtoull(fields[number - 3].c_str(), nullptr, 10);
}
// For fields that can be negative, such as the nice value in field 19.
long long StatSigned(const std::vector<std::string>& fields, size_t number) {
  if (number < 3 || number - 3 >= fields.size()) return 0;
  return std::strtoll(fields[number - 3].c_str(), nullptr, 10);
}

// Reads until end of file instead of asking for the size, since files in /proc report a size of 0.
// A file that can't be opened and an empty one both give an empty string.
std::string ReadSmallFile(const char* path, size_t limit) {
  FILE* f = std::fopen(path, "re");
  if (!f) return {};
  std::string out;
  char buf[4096];
  size_t n;
  while (out.size() < limit && (n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  // The loop reads blocks of up to 4096 bytes, so the last one may run past the limit.
  if (out.size() > limit) out.resize(limit);
  return out;
}

// One argument as the Windows rules read it back (GfxSplitCommandLine).
void AppendQuoted(std::u16string& out, const std::u16string& arg) {
  if (!arg.empty() && arg.find_first_of(u" \t\"") == std::u16string::npos) {
    out += arg;
    return;
  }
  out.push_back(u'"');
  size_t slashes = 0;
  for (char16_t c : arg) {
    if (c == u'\\') {
      ++slashes;
    } else if (c == u'"') {
      out.append(slashes * 2 + 1, u'\\');
      slashes = 0;
    } else {
      out.append(slashes, u'\\');
      slashes = 0;
    }
    if (c != u'\\') out.push_back(c);
  }
  out.append(slashes * 2, u'\\');
  out.push_back(u'"');
}

// The process's arguments as one command line.
std::u16string CommandLineOf(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/cmdline", static_cast<int>(pid));
  const std::string raw = ReadSmallFile(path, 64 * 1024);
  std::u16string line;
  size_t start = 0;
  while (start < raw.size()) {
    size_t end = raw.find('\0', start);
    // The last argument may lack its terminator, for instance when the text was cut at the 64 KB
    // limit; it then runs to the end.
    if (end == std::string::npos) end = raw.size();
    if (!line.empty()) line.push_back(u' ');
    AppendQuoted(line, platform::Utf8ToWide(std::string_view(raw).substr(start, end - start)));
    start = end + 1;
  }
  return line;
}

bool BeingTraced(pid_t pid) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  const std::string status = ReadSmallFile(path, 16 * 1024);
  // The leading newline ties the match to the start of a line. The 11 added below is the length of
  // this search text, and strtol skips the tab before the number. An unreadable file counts as not
  // traced.
  const size_t at = status.find("\nTracerPid:");
  return at != std::string::npos && std::strtol(status.c_str() + at + 11, nullptr, 10) != 0;
}

// The Windows base priority of the process's priority class.
LONG BasePriorityOf(const std::vector<std::string>& stat) {
  const unsigned long long policy = StatField(stat, 41);
  if (policy == SCHED_FIFO || policy == SCHED_RR) return 24;
  const long long nice = StatSigned(stat, 19);
  if (nice <= -15) return 13;
  if (nice < 0) return 10;
  if (nice == 0) return 8;
  if (nice < 15) return 6;
  return 4;
}

// The record is byte-packed, so its texts may sit at odd addresses: they are
// written and read as bytes.
void CopyText(void* out, size_t capacity, const std::u16string& text) {
  // Capacity counts characters, not bytes, and must be at least 1, or the subtraction wraps.
  // Longer text is cut to leave room for the terminator.
  const size_t n = std::min(text.size(), capacity - 1);
  std::memcpy(out, text.data(), n * sizeof(TCHAR));
  const TCHAR end = 0;
  std::memcpy(static_cast<char*>(out) + n * sizeof(TCHAR), &end, sizeof end);
}

std::u16string TextOf(const void* field, size_t capacity) {
  std::u16string text(capacity, u'\0');
  std::memcpy(text.data(), field, capacity * sizeof(TCHAR));
  // With no terminator in the field, find returns npos and the minimum keeps the whole capacity.
  text.resize(std::min(text.find(u'\0'), capacity));
  return text;
}

constexpr unsigned long long kKernelThreadFlag = 0x00200000;  // PF_KTHREAD

}  // namespace

std::string ExePathOf(pid_t pid) {
  char link[64];
  std::snprintf(link, sizeof link, "/proc/%d/exe", static_cast<int>(pid));
  char buf[4096];
  const ssize_t n = ::readlink(link, buf, sizeof buf - 1);
  // Fails for kernel threads, which have no executable, and for processes whose link may not be
  // read. readlink adds no terminator, so the string is built from the returned length.
  if (n <= 0) return {};
  std::string path(buf, static_cast<size_t>(n));
  // The kernel adds this suffix to the link once the running file has been unlinked; without
  // removing it the path would not be the one the program was started from.
  const std::string deleted = " (deleted)";
  if (path.size() > deleted.size() && path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0)
    path.resize(path.size() - deleted.size());
  return path;
}

// ---- opened processes -------------------------------------------------------------------------

ForeignProcess::ForeignProcess(pid_t pid, int pidfd, int wake) : pid_(pid), pidfd_(pidfd), wake_(wake) {}

// The descriptor keeps referring to this one process even if its number is reused later. Null is
// returned on failure, and the caller looks at errno for the cause.
std::shared_ptr<ForeignProcess> ForeignProcess::Open(pid_t pid) {
  const int fd = PidfdOpen(pid);
  if (fd < 0) return nullptr;
  const int wake = ::eventfd(0, EFD_CLOEXEC);
  if (wake < 0) {
    ::close(fd);
    return nullptr;
  }
  std::shared_ptr<ForeignProcess> object(new ForeignProcess(pid, fd, wake));
  try {
    // The thread gets a plain pointer because a shared one would keep the object alive, and the
    // destructor that stops the thread would not run. The pointer stays valid since the destructor
    // joins the thread first.
    object->watcher_ = std::thread([raw = object.get()] { raw->Watch(); });
  } catch (const std::system_error&) {
    // std::thread reports failure by exception, so errno is set here for OpenProcess, which turns
    // this value into ERROR_ACCESS_DENIED.
    errno = EAGAIN;
    return nullptr;  // the object closes both descriptors
  }
  return object;
}

ForeignProcess::~ForeignProcess() {
  // Writing to the eventfd makes poll in Watch return. The descriptors are closed only after the
  // join, because the thread is still polling them until then.
  const uint64_t one = 1;
  [[maybe_unused]] const ssize_t w = ::write(wake_, &one, sizeof one);
  if (watcher_.joinable()) watcher_.join();
  ::close(pidfd_);
  ::close(wake_);
}

void ForeignProcess::Watch() {
  pollfd fds[2] = {{pidfd_, POLLIN, 0}, {wake_, POLLIN, 0}};
  for (;;) {
    const int r = ::poll(fds, 2, -1);
    if (r < 0 && errno == EINTR) continue;
    // The wake descriptor is checked before the process, so an object being destroyed ends its
    // thread without notifying anyone, even if the process exits at the same moment.
    if (r < 0 || (fds[1].revents & POLLIN)) return;
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) break;
  }
  // The flag is set and the waiters are notified under the same lock that Terminate and ExitCode
  // take to read it.
  platform::WaitLock lock;
  exited_ = true;
  NotifyWaiters();
}

// A pidfd becomes readable when its process ends, even before it is reaped, so nothing ready
// within a zero timeout means it still runs. A poll error counts as not alive.
bool ForeignProcess::Alive() const {
  pollfd fd{pidfd_, POLLIN, 0};
  return ::poll(&fd, 1, 0) == 0;
}

bool ForeignProcess::Terminate(UINT code) {
  platform::WaitLock lock;
  // The flag alone isn't enough: the process may have ended before the watcher thread got to set
  // it.
  if (exited_ || !Alive()) return false;
  if (PidfdSendSignal(pidfd_, SIGKILL) != 0) return false;
  // SIGKILL can't carry an exit code, so the requested one is kept for ExitCode. The wider signed
  // type keeps 0xFFFFFFFF positive, leaving negative values to mean that no code was forced. True
  // means the signal was sent, not that the process is already gone.
  forcedCode_ = static_cast<long long>(code);
  return true;
}

DWORD ForeignProcess::ExitCode() const {
  {
    platform::WaitLock lock;
    // A forced code is reported only once the process has really ended; until then the answer is
    // STILL_ACTIVE.
    if (forcedCode_ >= 0 && (exited_ || !Alive())) return static_cast<DWORD>(forcedCode_);
  }
  if (Alive()) return STILL_ACTIVE;
  // This process's own child: its status without reaping it (its waiter does that).
  siginfo_t info{};
  if (::waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
      info.si_pid == pid_) {
    if (info.si_code == CLD_EXITED) return static_cast<DWORD>(info.si_status);
    // Ended by a signal, reported as a shell does: signal 9 gives 137.
    return static_cast<DWORD>(128 + info.si_status);
  }
  // Not a child, or already reaped, so its status can't be learned.
  return 0xFFFFFFFFu;
}

// Gives null for a handle to another kind of object, and leaves the caller's last error as it was.
std::shared_ptr<ForeignProcess> ForeignProcessOf(HANDLE h) {
  const DWORD saved = GetLastError();
  auto object = std::dynamic_pointer_cast<ForeignProcess>(platform::ReferenceHandle(h));
  SetLastError(saved);
  return object;
}

}  // namespace korvath::host

using korvath::host::ForeignProcess;

HANDLE OpenProcess(DWORD access, BOOL, DWORD processId) {
  // The upper bound keeps the cast to pid_t from going negative. To kill(), 0 and negative numbers
  // mean process groups, or with -1 every process it may signal.
  if (processId == 0 || processId > 0x7FFFFFFFu) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  const pid_t pid = static_cast<pid_t>(processId);
  if (access & (PROCESS_TERMINATE | PROCESS_VM_READ)) {
    // Signal 0 sends nothing but still checks existence and permission. Opening a pidfd does not
    // check permission, so without this a process of another user would be opened for terminating.
    if (::kill(pid, 0) != 0) {
      SetLastError(errno == EPERM ? ERROR_ACCESS_DENIED : ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  }
  auto object = ForeignProcess::Open(pid);
  if (!object) {
    SetLastError(errno == ESRCH ? ERROR_INVALID_PARAMETER : ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return platform::AddHandle(object);
}

NTSTATUS NtQueryInformationProcess(HANDLE process, PROCESSINFOCLASS infoClass, PVOID info, ULONG infoLength,
                                   ULONG* returnLength) {
  if (infoClass != ProcessBasicInformation) return STATUS_INVALID_INFO_CLASS;
  const pid_t pid = korvath::host::ProcessIdOfHandle(process);
  if (pid <= 0) return STATUS_INVALID_HANDLE;
  // Written before the size check so that a caller with a short buffer learns the size to retry
  // with, as GfxGetNtProcessInfo does.
  if (returnLength) *returnLength = sizeof(PROCESS_BASIC_INFORMATION);
  if (!info || infoLength < sizeof(PROCESS_BASIC_INFORMATION)) return STATUS_INFO_LENGTH_MISMATCH;
  std::vector<std::string> stat;
  if (!korvath::host::ReadStat(pid, stat)) return STATUS_PROCESS_IS_TERMINATING;
  PROCESS_BASIC_INFORMATION pbi{};
  const char state = stat[0].empty() ? '?' : stat[0][0];
  // For a zombie or dead process, field 52 holds a wait status with the exit code in its second
  // byte: 0x0300 gives 3. Death by a signal alone gives 0 here.
  if (state == 'Z' || state == 'X')
    pbi.ExitStatus = static_cast<NTSTATUS>((korvath::host::StatField(stat, 52) >> 8) & 0xFF);
  else
    pbi.ExitStatus = STILL_ACTIVE;
  // This is where the environment strings begin, not a Windows process block, so it must not be
  // read as one. It is 0 when the kernel withholds it.
  pbi.PebBaseAddress = reinterpret_cast<PVOID>(static_cast<uintptr_t>(korvath::host::StatField(stat, 50)));
  cpu_set_t set;
  CPU_ZERO(&set);
  // Bit i stands for CPU i, so CPUs 0 and 2 give 5. CPUs beyond the width of the mask are left
  // out, and a failed call leaves it 0.
  if (::sched_getaffinity(pid, sizeof set, &set) == 0)
    for (unsigned i = 0; i < sizeof(ULONG_PTR) * 8; ++i)
      if (CPU_ISSET(i, &set)) pbi.AffinityMask |= ULONG_PTR{1} << i;
  pbi.BasePriority = korvath::host::BasePriorityOf(stat);
  pbi.UniqueProcessId = static_cast<ULONG_PTR>(pid);
  pbi.InheritedFromUniqueProcessId = static_cast<ULONG_PTR>(korvath::host::StatField(stat, 4));
  std::memcpy(info, &pbi, sizeof pbi);
  return STATUS_SUCCESS;
}

HANDLE GfxGetNtProcessInfo(pfnNtQueryInformationProcess query, DWORD processId, process_cmd_info_s* info,
                           BOOL closeHandle, LPCTSTR imageText) {
  if (!query || !info) return nullptr;
  // Cleared before anything can fail, so a null result from here on leaves no old data in the
  // record.
  std::memset(info, 0, sizeof *info);
  // Asking for these rights triggers the permission check in OpenProcess, so a process the caller
  // may not signal gives null.
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ | PROCESS_TERMINATE, FALSE, processId);
  if (!process) return nullptr;
  // The query may ask for a larger record than ours; it is given one.
  std::vector<unsigned char> buffer(sizeof(PROCESS_BASIC_INFORMATION));
  NTSTATUS status = STATUS_INFO_LENGTH_MISMATCH;
  for (int attempt = 0; attempt < 4; ++attempt) {
    ULONG needed = 0;
    status = query(process, ProcessBasicInformation, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
    // Another try is made only when the query names a size larger than the buffer and no more than
    // 64 KB; any other result ends the loop.
    if (status != STATUS_INFO_LENGTH_MISMATCH || needed <= buffer.size() || needed > 64 * 1024) break;
    buffer.assign(needed, 0);
  }
  if (status != STATUS_SUCCESS) {
    CloseHandle(process);
    return nullptr;
  }
  PROCESS_BASIC_INFORMATION pbi{};
  std::memcpy(&pbi, buffer.data(), sizeof pbi);
  info->dwPID = static_cast<DWORD>(pbi.UniqueProcessId);
  info->dwParentPID = static_cast<DWORD>(pbi.InheritedFromUniqueProcessId);
  info->nExitStatus = pbi.ExitStatus;
  info->nBasePriority = pbi.BasePriority;
  info->dwAffinityMask = pbi.AffinityMask;
  info->dwPEBBaseAddress = reinterpret_cast<ULONG_PTR>(pbi.PebBaseAddress);

  // The process's own parameters: what it was started with.
  const pid_t pid = static_cast<pid_t>(processId);
  info->bBeingDebugged = korvath::host::BeingTraced(pid) ? 1 : 0;
  std::u16string image = platform::Utf8ToWide(korvath::host::ExePathOf(pid));
  if (image.empty()) {
    std::vector<std::string> stat;
    if (imageText && imageText[0]) {
      // The first call returns the length with its terminator, which is dropped after the second:
      // "abc" needs 4 and is resized to 3. A result of 0 leaves the path empty.
      const DWORD needed = ExpandEnvironmentStrings(imageText, nullptr, 0);
      std::u16string expanded(needed, u'\0');
      ExpandEnvironmentStrings(imageText, expanded.data(), needed);
      expanded.resize(needed ? needed - 1 : 0);
      image = expanded;
    } else if (korvath::host::ReadStat(pid, stat) && (korvath::host::StatField(stat, 9) & korvath::host::kKernelThreadFlag)) {
      // A kernel thread has no file of its own, so it is given the kernel image's path, built from
      // the release name without checking that it exists.
      utsname u{};
      if (::uname(&u) == 0) image = u"/boot/vmlinuz-" + platform::Utf8ToWide(u.release);
    }
  }
  korvath::host::CopyText(info->szImgPath, MAX_PATH, image);
  korvath::host::CopyText(info->szCmdLine, PROCESS_CMD_LINE_SIZE, korvath::host::CommandLineOf(pid));
  if (closeHandle) CloseHandle(process);
  // With closeHandle set, the handle is already closed and its value only tells success from
  // failure.
  return process;
}

int GfxEnumAllProcesses(HINSTANCE instance, pfnNtQueryInformationProcess query, process_cmd_info_s* records,
                        int count, int tag, void* context, callbackdef_process_enum callback, LPCTSTR imageText) {
  if (!instance || !query || !records || count <= 0) return 0;
  std::vector<DWORD> ids;
  if (DIR* d = ::opendir("/proc")) {
    while (dirent* e = ::readdir(d)) {
      char* end = nullptr;
      const unsigned long v = std::strtoul(e->d_name, &end, 10);
      // Keeps only entries whose whole name is a number; "self" stops at its first letter and is
      // dropped.
      if (end && *end == 0 && v > 0 && v <= 0x7FFFFFFFul) ids.push_back(static_cast<DWORD>(v));
    }
    ::closedir(d);
  }
  // readdir promises no order. Sorting before the cut means that the lowest ids are kept when
  // there are more than count.
  std::sort(ids.begin(), ids.end());
  if (ids.size() > static_cast<size_t>(count)) ids.resize(static_cast<size_t>(count));
  int filled = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    // The slot advances only on success, so a process that can't be opened leaves no gap: if the
    // second of three fails, the third fills records[1].
    process_cmd_info_s* record = &records[filled];
    HANDLE process = GfxGetNtProcessInfo(query, ids[i], record, FALSE, imageText);
    int answer = 0;
    if (process) {
      const int number = filled++;
      const std::u16string line = korvath::host::TextOf(record->szCmdLine, PROCESS_CMD_LINE_SIZE);
      // The callback gets an aligned copy of the text. Both the copy and the handle are good only
      // during the call, as the handle is closed right after it.
      if (callback) answer = callback(context, tag, number, 0, line.c_str(), process, nullptr, nullptr);
      CloseHandle(process);
    } else if (callback) {
      // For a failed process the number is its position in the id list, not a record index, and
      // the null text and handle mark the difference.
      answer = callback(context, tag, static_cast<int>(i), 0, nullptr, nullptr, nullptr, nullptr);
    }
    if (answer == -1) break;
  }
  // Counts the ids listed, including those that failed or were not reached after a callback
  // answered -1, so it can exceed the number of filled records.
  return static_cast<int>(ids.size());
}

// ---- shutting down ------------------------------------------------------------------------------

BOOL GfxSetPrivilegeEnabled(void) {
  SetLastError(ERROR_PRIVILEGE_NOT_HELD);
  return FALSE;
}

BOOL GfxTurnOffComputerByProcess2(HANDLE, int) {
  // The shutdown privilege is never held here, so there is no request to make.
  SetLastError(ERROR_PRIVILEGE_NOT_HELD);
  return FALSE;
}

BOOL GfxTurnOffComputerByProcess(int mode) { return GfxTurnOffComputerByProcess2(nullptr, mode); }
