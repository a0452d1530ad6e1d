// Process helpers: programs started from argument vectors with posix_spawn,
// console commands with their output read through a pipe, /proc look-ups.
#include "process_helpers.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/base/lasterror.h"
#include "platform/base/sync.h"
#include "platform/base/systime.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/ui/ctrls.h"
#include "foreign_process.h"

extern char** environ;

namespace {

// ---- process objects ------------------------------------------------------------------------

// A started child. One watcher thread per child waits for it (waitpid) and
// signals the object; the thread ends when the child ends and is never killed.
class ProcessObject : public platform::Waitable {
 public:
  explicit ProcessObject(pid_t pid) : pid_(pid) {}
  bool IsSignaledFor(DWORD) const override { return exited_; }
  pid_t Pid() const { return pid_; }

  // Called with the wait lock held.
  bool Exited() const { return exited_; }
  DWORD ExitCode() const { return exitCode_; }

  static void Watch(const std::shared_ptr<ProcessObject>& self) {
    // The thread holds its own shared_ptr, so the object outlives a closed handle and the child is
    // still reaped when nobody keeps a handle to it.
    std::thread([self] {
      int status = 0;
      pid_t r;
      // waitpid runs without the wait lock, because it blocks for the child's whole life and
      // holding the lock here would stall every other user of it. A signal that interrupts the
      // call is no result, so EINTR repeats it.
      do r = ::waitpid(self->pid_, &status, 0);
      while (r < 0 && errno == EINTR);
      platform::WaitLock lock;
      // The order sets the priority: a code requested by Terminate or SignalGroup wins over the
      // real status, then the program's own exit code, then 128 plus the signal number. A child
      // killed by SIGKILL (9) from elsewhere reports 137. If waitpid itself failed, the code is
      // 0xFFFFFFFF.
      if (self->forcedCode_ >= 0)
        self->exitCode_ = static_cast<DWORD>(self->forcedCode_);
      else if (r == self->pid_ && WIFEXITED(status))
        self->exitCode_ = static_cast<DWORD>(WEXITSTATUS(status));
      else if (r == self->pid_ && WIFSIGNALED(status))
        self->exitCode_ = static_cast<DWORD>(128 + WTERMSIG(status));
      else
        self->exitCode_ = 0xFFFFFFFFu;
      // Set after exitCode_ and under the same lock, so whoever sees exited_ true under the lock
      // also sees the final code. Waiters are woken last, when both fields are in place.
      self->exited_ = true;
      self->NotifyWaiters();
    }).detach();
  }

  // Ends the child's whole process group (it leads one: see Spawn) while the
  // child is not reaped, so that the id cannot belong to another process yet.
  void KillGroup() {
    platform::WaitLock lock;
    // A negative id makes kill address the process group of that number instead of one process.
    if (!exited_) ::kill(-pid_, SIGKILL);
  }

  // Sends `sig` to the child's whole process group; false once the child has
  // ended. The exit code becomes `code` when the child ends after this (its
  // real status is not kept: the caller ended it).
  bool SignalGroup(int sig, UINT code) {
    platform::WaitLock lock;
    // A child that has already ended keeps the code it ended with: forcedCode_ is written only
    // while exited_ is false.
    if (exited_) return false;
    forcedCode_ = static_cast<long long>(code);
    return ::kill(-pid_, sig) == 0;
  }

  // Ends the child.
  bool Terminate(UINT code) {
    {
      platform::WaitLock lock;
      if (exited_) return false;
      forcedCode_ = static_cast<long long>(code);
    }
    return ::kill(pid_, SIGKILL) == 0;
  }

 private:
  const pid_t pid_;
  bool exited_ = false;
  DWORD exitCode_ = STILL_ACTIVE;
  // -1 means that no code was forced. The type is wider than UINT so that every requested code,
  // 0xFFFFFFFF included, stays distinct from that mark.
  long long forcedCode_ = -1;
};

// Gives the child behind a handle, or null with ERROR_INVALID_HANDLE set. Handles to processes not
// started here fail the cast, so functions that accept both kinds ask ForeignProcessOf first.
std::shared_ptr<ProcessObject> ProcessOf(HANDLE h) {
  auto object = std::dynamic_pointer_cast<ProcessObject>(platform::ReferenceHandle(h));
  if (!object) SetLastError(ERROR_INVALID_HANDLE);
  return object;
}

// ---- command lines -----------------------------------------------------------------------------

bool EndsWithNoCase(const std::string& s, const char* suffix) {
  const size_t n = std::strlen(suffix);
  // The length test comes first because the pointer arithmetic would otherwise start before the
  // string.
  return s.size() >= n && strncasecmp(s.c_str() + s.size() - n, suffix, n) == 0;
}

// The regular-file test matters because folders usually carry the execute permission too, and a
// folder named like the program may sit in a PATH entry.
bool IsExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Asks for no execute permission: ResolveProgram uses it for names given with a folder, where a
// script that /bin/sh will read need not be executable.
bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The native program path for a program name of the system: an existing file
// as named, else without a final ".exe"; names without a folder on PATH.
std::string ResolveProgram(const std::u16string& name) {
  std::string native = platform::NativePath(name);
  if (native.empty()) return native;
  // The candidates are tried in order, so the exact name wins: "tool.exe" is looked for first and
  // "tool" second.
  std::vector<std::string> candidates{native};
  if (EndsWithNoCase(native, ".exe")) candidates.push_back(native.substr(0, native.size() - 4));
  if (native.find('/') != std::string::npos) {
    for (const auto& c : candidates) {
      const std::string resolved = platform::ResolveExisting(c);
      if (IsRegularFile(resolved)) return resolved;
    }
    // Not where the path says: the file name on PATH ("C:\\tools\\7z.exe" is "7z" here).
    const std::string base = native.substr(native.rfind('/') + 1);
    if (base.empty()) return native;
    candidates = {base};
    if (EndsWithNoCase(base, ".exe")) candidates.push_back(base.substr(0, base.size() - 4));
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // Unlike the search for bare names below, this one skips empty PATH entries instead of reading
    // them as the current folder.
    while (start < dirs.size()) {
      size_t end = dirs.find(':', start);
      if (end == std::string::npos) end = dirs.size();
      if (end > start) {
        for (const auto& c : candidates) {
          const std::string full = dirs.substr(start, end - start) + "/" + c;
          if (IsExecutableFile(full)) return full;
        }
      }
      start = end + 1;
    }
    // With nothing found the name goes back unchanged, so a caller cannot tell from the result
    // alone that the search failed; the failure shows when the program is started.
    return native;
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  // The comparison includes the end so that an empty last entry counts. For PATH "/bin:" the first
  // round ends at 4 and sets start to 5, which equals the size, and the second round yields ".".
  // For "/bin" start becomes 5 with a size of 4 and the loop stops.
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    // An empty PATH entry stands for the current folder, as in a POSIX shell.
    std::string dir = end > start ? dirs.substr(start, end - start) : std::string(".");
    for (const auto& c : candidates) {
      std::string full = dir;
      full.push_back('/');
      full.append(c);
      if (IsExecutableFile(full)) return full;
    }
    start = end + 1;
  }
  return native;
}

// The argument vector to spawn for a command line; empty when there is no program.
std::vector<std::string> BuildArgv(LPCTSTR cmdLine) {
  std::vector<std::string> argv;
  if (!cmdLine) return argv;
  std::vector<std::u16string> parts = GfxSplitCommandLine(cmdLine);
  if (parts.empty() || parts[0].empty()) return argv;
  // The extension test below works on the resolved path, so "run.sh -v" becomes "/bin/sh", the
  // path found for run.sh, and "-v".
  const std::string program = ResolveProgram(parts[0]);
  // A batch or command file the caller named is the one thing run by the shell.
  if (EndsWithNoCase(program, ".sh") || EndsWithNoCase(program, ".bat") || EndsWithNoCase(program, ".cmd")) {
    argv.push_back("/bin/sh");
  }
  argv.push_back(program);
  // Arguments are only converted to UTF-8. They are not mapped to native paths, since nothing here
  // tells a path from any other text.
  for (size_t i = 1; i < parts.size(); ++i) argv.push_back(platform::WideToUtf8(parts[i]));
  return argv;
}

// The descriptors are borrowed: Spawn duplicates them into the child and leaves closing them to
// the caller. The env vector has to live until Spawn returns.
struct SpawnOptions {
  std::string folder;       // empty: this process's current folder
  int stdinFd = -1;         // -1: /dev/null
  int stdoutFd = -1;        // -1: inherited
  int stderrFd = -1;        // -1: the same as standard output
  // KillGroup, SignalGroup and TerminateProcessGroup signal the group numbered like the child,
  // which exists only when this is true.
  bool newProcessGroup = true;
  const std::vector<std::string>* env = nullptr;  // "NAME=value" added to or replacing this process's
};

// Starts the program; 0 on failure.
pid_t Spawn(const std::vector<std::string>& args, const SpawnOptions& opt) {
  if (args.empty()) return 0;
  // The array points into the strings of args, which must stay unchanged until posix_spawn
  // returns. The const_cast only satisfies its signature, as it does not modify the strings.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attr);
  short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
  if (opt.newProcessGroup) {
    flags |= POSIX_SPAWN_SETPGROUP;
    // Group 0 means a new group whose id is the child's own pid.
    posix_spawnattr_setpgroup(&attr, 0);
  }
  // Blocked and ignored signals survive an exec, so without this reset a child could start deaf to
  // SIGTERM or SIGPIPE because of the thread that spawned it. SIGKILL and SIGSTOP leave the set
  // because their handling cannot be changed.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  sigdelset(&all, SIGKILL);
  sigdelset(&all, SIGSTOP);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, flags);

  // dup2 clears the close-on-exec flag on the copy only. The pipe ends opened with O_CLOEXEC thus
  // reach the child as descriptors 0 to 2, while the originals vanish at the exec.
  if (opt.stdinFd >= 0)
    posix_spawn_file_actions_adddup2(&actions, opt.stdinFd, STDIN_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // stderrFd counts only together with stdoutFd. Without a stdoutFd both streams are inherited.
  if (opt.stdoutFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, opt.stdoutFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, opt.stderrFd >= 0 ? opt.stderrFd : opt.stdoutFd, STDERR_FILENO);
  }
  if (!opt.folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, opt.folder.c_str());

  // The child's environment: this process's, with the given variables added or replaced.
  std::vector<char*> envp;
  if (opt.env && !opt.env->empty()) {
    // The name is the part before the first "=", so "LANG=C" replaces an existing "LANG=de_DE" but
    // leaves "LANGUAGE=de" alone.
    auto nameOf = [](const char* item) { return std::string_view(item, std::strcspn(item, "=")); };
    for (char** e = environ; e && *e; ++e) {
      bool replaced = false;
      for (const auto& v : *opt.env) replaced = replaced || nameOf(v.c_str()) == nameOf(*e);
      if (!replaced) envp.push_back(*e);
    }
    for (const auto& v : *opt.env) envp.push_back(const_cast<char*>(v.c_str()));
    // The terminating null also keeps envp from being empty once variables were merged. An empty
    // envp is how the call below recognises that environ is to be passed as it is.
    envp.push_back(nullptr);
  }
  pid_t pid = 0;
  // posix_spawn, unlike posix_spawnp, does not search PATH, which is why callers run the program
  // name through ResolveProgram first. It returns the error number instead of setting errno.
  const int rc = ::posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), envp.empty() ? environ : envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return rc == 0 ? pid : 0;
}

// Call this once for each spawned pid: the watcher it starts is what reaps the child. Closing the
// handle neither ends the child nor stops the watcher.
HANDLE NewProcessHandle(pid_t pid) {
  auto object = std::make_shared<ProcessObject>(pid);
  ProcessObject::Watch(object);
  return platform::AddHandle(object);
}

std::string FolderOf(LPCTSTR folder) {
  // An empty result makes Spawn keep this process's current folder.
  if (!folder || !folder[0]) return {};
  return platform::ResolveExisting(platform::NativePath(folder));
}

// ---- /proc -------------------------------------------------------------------------------------------

using korvath::host::ExePathOf;

// The process's command name when its executable cannot be read (another user's process).
std::string CommOf(pid_t pid) {
  char file[64];
  std::snprintf(file, sizeof file, "/proc/%d/comm", static_cast<int>(pid));
  FILE* f = std::fopen(file, "r");
  if (!f) return {};
  char buf[64] = {};
  const bool ok = std::fgets(buf, sizeof buf, f) != nullptr;
  std::fclose(f);
  if (!ok) return {};
  std::string s = buf;
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
  return s;
}

// Appends to `out` and then sorts all of it. False means that /proc could not be opened.
bool ListProcesses(std::vector<pid_t>& out) {
  DIR* d = ::opendir("/proc");
  if (!d) return false;
  while (dirent* e = ::readdir(d)) {
    char* end = nullptr;
    const long v = std::strtol(e->d_name, &end, 10);
    // Only entries that are digits to the last character are processes. "self" converts to 0 and a
    // name such as "12x" stops before its end, so both are left out.
    if (end && *end == 0 && v > 0) out.push_back(static_cast<pid_t>(v));
  }
  ::closedir(d);
  // Ascending order makes searches repeatable: GfxFindProcess reports the match with the lowest
  // id.
  std::sort(out.begin(), out.end());
  return true;
}

// Whether a process other than a zombie still has `group` as its process group.
bool GroupHasLiveMembers(pid_t group) {
  std::vector<pid_t> pids;
  // An unreadable /proc counts as no live members, so TerminateProcessGroup does not wait for
  // something it cannot observe.
  if (!ListProcesses(pids)) return false;
  for (pid_t p : pids) {
    char file[64];
    std::snprintf(file, sizeof file, "/proc/%d/stat", static_cast<int>(p));
    FILE* f = std::fopen(file, "r");
    // The process may have ended between the listing and this open, which is no error.
    if (!f) continue;
    char buf[512] = {};
    // One byte is held back so that the zeroed buffer stays a terminated string for strrchr.
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    // "pid (comm) state ppid pgrp ...": the command name may hold blanks and
    // parentheses, so the fields are read after its last ')'.
    const char* close = n ? std::strrchr(buf, ')') : nullptr;
    if (!close) continue;
    char state = 0;
    int ppid = 0, pgrp = 0;
    // For "412 (my (x)) S 1 400" the scan starts after the last parenthesis and reads state S,
    // parent 1 and group 400. Zombies and dead entries do not count, as they run nothing and
    // cannot be killed again.
    if (std::sscanf(close + 1, " %c %d %d", &state, &ppid, &pgrp) == 3 && pgrp == group && state != 'Z' &&
        state != 'X')
      return true;
  }
  return false;
}

std::string BaseName(const std::string& path) {
  const size_t p = path.find_last_of('/');
  return p == std::string::npos ? path : path.substr(p + 1);
}

bool NameMatches(const std::string& fileName, const std::string& wanted) {
  // The comparison ignores case and the ".exe" is optional in one direction only: a wanted
  // "App.exe" matches the files "app.exe" and "app", while a wanted "app" does not match
  // "app.exe".
  if (strcasecmp(fileName.c_str(), wanted.c_str()) == 0) return true;
  if (EndsWithNoCase(wanted, ".exe")) {
    const std::string bare = wanted.substr(0, wanted.size() - 4);
    return strcasecmp(fileName.c_str(), bare.c_str()) == 0;
  }
  return false;
}

// The matching rule of GfxFindProcess over one process.
bool ProcessMatches(pid_t pid, const std::string& exeName, const std::string& prefix, bool withSep) {
  std::string exe = ExePathOf(pid);
  // An executable path that cannot be read is no match, so processes whose link this user may not
  // read are passed over.
  if (exe.empty()) return false;
  if (!NameMatches(BaseName(exe), exeName)) return false;
  if (prefix.empty()) return true;
  const size_t slash = exe.find_last_of('/');
  // The length compared is that of the executable's folder, not of the prefix. For "/opt/app/tool"
  // it is 8 characters ("/opt/app"), or 9 with the separator, and the prefix has to begin with
  // them. A prefix "/opt/app" therefore matches without the separator and is too short with it.
  size_t len = slash == std::string::npos ? exe.size() : slash + (withSep ? 1 : 0);
  if (prefix.size() < len) return false;
  return strncasecmp(exe.c_str(), prefix.c_str(), len) == 0;
}

std::string PrefixOf(LPCTSTR prefix) { return prefix && prefix[0] ? platform::NativePath(prefix) : std::string(); }

// The buffer must have room for `capacity` characters, MAX_PATH unless stated. Longer text is cut
// to capacity - 1 so that the terminator fits, and a null buffer is ignored.
void CopyOut(TCHAR* out, const std::u16string& text, size_t capacity = MAX_PATH) {
  if (!out) return;
  const size_t n = std::min(text.size(), capacity - 1);
  std::copy_n(text.data(), n, out);
  out[n] = 0;
}

// ---- console commands ------------------------------------------------------------------------------

// Every running console command, so that GfxStopConsoleCmd can reach each.
struct ConsoleRun {
  // Atomic because GfxStopConsoleCmd clears it from another thread while the run's loop reads it.
  std::atomic<bool> running{true};
  std::atomic<bool>* stop = nullptr;  // this run's own switch, when the caller gave one
  bool Running() const { return running && !(stop && stop->load()); }
};
// Guards g_runs and also the lifetime of its entries: a run cannot leave the set, and so cannot be
// destroyed, while GfxStopConsoleCmd is writing to it.
std::mutex g_runsMutex;
std::set<ConsoleRun*> g_runs;

// Removes the run on every way out of RunConsole. It must be declared after the ConsoleRun it
// points to, so that it is destroyed first and the set never holds a dangling pointer.
struct RunRegistration {
  explicit RunRegistration(ConsoleRun* r) : run(r) {
    std::lock_guard lock(g_runsMutex);
    g_runs.insert(run);
  }
  ~RunRegistration() {
    std::lock_guard lock(g_runsMutex);
    g_runs.erase(run);
  }
  ConsoleRun* run;
};

// Resetting the variable to -1 makes a second call harmless, which lets the error paths and the
// final clean-up close the same descriptors without tracking which are still open.
void CloseFd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

// ---- process handles --------------------------------------------------------------------------------

BOOL GetExitCodeProcess(HANDLE process, LPDWORD exitCode) {
  // Asked first because ProcessOf would set ERROR_INVALID_HANDLE for an opened process that is not
  // a child.
  if (auto opened = korvath::host::ForeignProcessOf(process)) {
    if (!exitCode) return FALSE;
    *exitCode = opened->ExitCode();
    return TRUE;
  }
  auto object = ProcessOf(process);
  if (!object || !exitCode) return FALSE;
  // The watcher writes the code and the flag under this lock, so the pair read here belongs
  // together.
  platform::WaitLock lock;
  *exitCode = object->Exited() ? object->ExitCode() : static_cast<DWORD>(STILL_ACTIVE);
  return TRUE;
}

BOOL TerminateProcess(HANDLE process, UINT exitCode) {
  if (auto opened = korvath::host::ForeignProcessOf(process)) return opened->Terminate(exitCode) ? TRUE : FALSE;
  auto object = ProcessOf(process);
  return object && object->Terminate(exitCode) ? TRUE : FALSE;
}

// Works for children and for opened processes alike, and gives 0 for a handle of another kind.
pid_t korvath::host::ProcessIdOfHandle(HANDLE h) {
  std::shared_ptr<platform::KernelObject> object = platform::ReferenceHandle(h);
  if (auto child = std::dynamic_pointer_cast<ProcessObject>(object)) return child->Pid();
  if (auto opened = std::dynamic_pointer_cast<ForeignProcess>(object)) return opened->Pid();
  return 0;
}

BOOL TerminateProcessGroup(HANDLE process, UINT exitCode, DWORD graceMs) {
  // Only children started here qualify, since only they are known to lead a group of their own.
  auto object = ProcessOf(process);
  if (!object) return FALSE;
  const pid_t group = object->Pid();
  // False here also covers a leader that has already ended, even if other members of its group
  // still run. From this call on, the child reports exitCode when it ends.
  if (!object->SignalGroup(SIGTERM, exitCode)) return FALSE;
  // One deadline covers both waits. With a grace of 3000 ms and a leader that ends after 1200 ms,
  // the other members have the remaining 1800 ms.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
  // The leader first (its watcher reaps it), then whatever else of the group
  // still runs; zombies of orphaned members are their new parent's to reap.
  WaitForSingleObject(process, graceMs);
  while (GroupHasLiveMembers(group) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // A group id stays taken while any member (a zombie too) holds it, so the
  // kill cannot reach a group that a new process made with a reused number
  // unless the whole group is gone, when it reaches nobody.
  if (!object->SignalGroup(SIGKILL, exitCode) && GroupHasLiveMembers(group)) ::kill(-group, SIGKILL);
  return TRUE;
}

// ---- argument vectors ---------------------------------------------------------------------------------

std::vector<std::u16string> GfxSplitCommandLine(LPCTSTR cmdLine) {
  // Splits by the quoting rules of the Microsoft C runtime, so command lines written for Windows
  // give the same arguments here.
  std::vector<std::u16string> out;
  if (!cmdLine) return out;
  const char16_t* p = cmdLine;
  for (;;) {
    while (*p == u' ' || *p == u'\t' || *p == u'\r' || *p == u'\n') ++p;
    if (!*p) break;
    std::u16string arg;
    bool quoted = false;
    // Quotes switch the mode without ending the argument, so a"b c"d is the single argument ab cd.
    // A quote that is never closed runs to the end of the text.
    while (*p) {
      if (!quoted && (*p == u' ' || *p == u'\t' || *p == u'\r' || *p == u'\n')) break;
      if (*p == u'\\') {
        size_t n = 0;
        while (p[n] == u'\\') ++n;
        if (p[n] == u'"') {
          // Backslashes are special only directly before a quote, where each pair yields one.
          // Three and a quote give one backslash and a literal quote. Two and a quote give one
          // backslash, and the quote is left for the next round, where it opens or closes quoting.
          arg.append(n / 2, u'\\');
          p += n;
          if (n % 2) {
            arg.push_back(u'"');
            ++p;
          }
        } else {
          // Not followed by a quote, the whole run is literal, so C:\\dir keeps both of its
          // backslashes.
          arg.append(n, u'\\');
          p += n;
        }
        continue;
      }
      if (*p == u'"') {
        // Inside quotes, a doubled quote is a literal quote.
        if (quoted && p[1] == u'"') {
          arg.push_back(u'"');
          p += 2;
          continue;
        }
        quoted = !quoted;
        ++p;
        continue;
      }
      arg.push_back(*p++);
    }
    // Reached for an empty pair of quotes too, which therefore yields an empty argument instead of
    // none.
    out.push_back(std::move(arg));
  }
  return out;
}

// ---- starting programs ---------------------------------------------------------------------------------

int GfxCreateProcess2(LPCTSTR folder, LPCTSTR cmdLine, BOOL show, DWORD wait, PROCESS_INFORMATION* pi,
                      DWORD* exitCode) {
  // The results are cleared before anything can fail. `pi` is filled only when wait is 0, so after
  // a waiting call it stays zeroed and holds no handle to close.
  if (pi) std::memset(pi, 0, sizeof *pi);
  if (exitCode) *exitCode = 0xFFFFFFFFu;
  const std::vector<std::string> args = BuildArgv(cmdLine);
  SpawnOptions opt;
  opt.folder = FolderOf(folder);
  const pid_t pid = Spawn(args, opt);
  if (pid <= 0) return 0;
  HANDLE h = NewProcessHandle(pid);
  if (wait == 0) {
    if (pi) {
      // The handle now belongs to the caller, who has to close it.
      pi->hProcess = h;
      pi->dwProcessId = static_cast<DWORD>(pid);
      // On Linux the first thread's id equals the process id.
      pi->dwThreadId = static_cast<DWORD>(pid);
    } else {
      CloseHandle(h);
    }
    return 1;
  }
  // A wait of 1 means no time limit and any other value is in milliseconds. Running out of time
  // does not end the program: it goes on, exitCode receives STILL_ACTIVE, and the result is still
  // 1.
  WaitForSingleObject(h, wait == 1 ? INFINITE : wait);
  if (exitCode) GetExitCodeProcess(h, exitCode);
  CloseHandle(h);
  return 1;
}

int GfxCreateProcess(LPCTSTR cmdLine, BOOL show, DWORD wait, PROCESS_INFORMATION* pi, DWORD* exitCode) {
  return GfxCreateProcess2(nullptr, cmdLine, show, wait, pi, exitCode);
}

// Returns 1 once the program was started, even if it had to be killed. In that case exitCode keeps
// 0xFFFFFFFF. waitMs goes to the wait as it is, so the special values 0 and 1 of GfxCreateProcess2
// do not apply here.
int GfxRunProgram(const std::vector<std::string>& args, DWORD waitMs, DWORD* exitCode) {
  if (exitCode) *exitCode = 0xFFFFFFFFu;
  if (args.empty() || args[0].empty()) return 0;
  std::vector<std::string> argv = args;
  argv[0] = ResolveProgram(platform::Utf8ToWide(args[0]));
  const pid_t pid = Spawn(argv, SpawnOptions{});
  if (pid <= 0) return 0;
  HANDLE h = NewProcessHandle(pid);
  if (WaitForSingleObject(h, waitMs) != WAIT_OBJECT_0) {
    // The group is killed so that helpers started by the program end with it. The second wait
    // returns once the watcher has reaped the child.
    if (auto object = ProcessOf(h)) object->KillGroup();
    WaitForSingleObject(h, INFINITE);
    CloseHandle(h);
    return 1;
  }
  if (exitCode) GetExitCodeProcess(h, exitCode);
  CloseHandle(h);
  return 1;
}

int GfxStartProgram(const std::vector<std::string>& args, bool quiet, PROCESS_INFORMATION* pi) {
  // A place for the handle is required, because the caller gets the running program only through
  // it.
  if (!pi) return 0;
  std::memset(pi, 0, sizeof *pi);
  if (args.empty() || args[0].empty()) return 0;
  std::vector<std::string> argv = args;
  argv[0] = ResolveProgram(platform::Utf8ToWide(args[0]));
  SpawnOptions opt;
  int devNull = -1;
  if (quiet) {
    // If the open fails, the descriptor stays -1, which Spawn reads as inherited output, and the
    // program starts all the same.
    devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    opt.stdoutFd = devNull;
  }
  const pid_t pid = Spawn(argv, opt);
  // The child has its own duplicates by now, so this process's descriptor is no longer needed.
  if (devNull >= 0) ::close(devNull);
  if (pid <= 0) return 0;
  pi->hProcess = NewProcessHandle(pid);
  pi->dwProcessId = static_cast<DWORD>(pid);
  pi->dwThreadId = static_cast<DWORD>(pid);
  return 1;
}

int GfxCreateProcessByShellCmd2(LPCTSTR folder, LPCTSTR file, BOOL show, DWORD wait, DWORD* first,
                                DWORD* exitCode) {
  if (first) *first = 0;
  if (exitCode) *exitCode = 0;
  if (!file || !file[0]) return 0;
  // The file is one argument of its own and no shell reads it, so blanks and quotes in the name
  // need no escaping.
  std::vector<std::string> args{ResolveProgram(u"xdg-open"), platform::NativePath(file)};
  SpawnOptions opt;
  opt.folder = FolderOf(folder);
  const pid_t pid = Spawn(args, opt);
  if (pid <= 0) return 0;
  HANDLE h = NewProcessHandle(pid);
  int result = 1;
  if (wait) {
    // The process waited for is xdg-open itself, not the program it hands the file to. On a
    // timeout it is left running and the call reports 0.
    if (WaitForSingleObject(h, wait == 1 ? INFINITE : wait) != WAIT_OBJECT_0) {
      if (exitCode) *exitCode = 401;
      result = 0;
    } else if (exitCode) {
      GetExitCodeProcess(h, exitCode);
    }
  }
  CloseHandle(h);
  return result;
}

int GfxCreateProcessByShellCmd(LPCTSTR file, BOOL show, DWORD wait, DWORD* first, DWORD* exitCode) {
  return GfxCreateProcessByShellCmd2(nullptr, file, show, wait, first, exitCode);
}

int GfxRunExeCmds(LPCTSTR text) {
  if (!text) return 0;
  int lines = 0, started = 0;
  const char16_t* p = text;
  while (*p) {
    const char16_t* end = p;
    while (*end && *end != u'\n') ++end;
    // A line is cut to 999 characters. The rest is dropped and not run as a command of its own,
    // because p moves on from the real end of the line.
    std::u16string line(p, std::min<size_t>(static_cast<size_t>(end - p), 999));
    ++lines;
    p = *end ? end + 1 : end;
    while (!line.empty() && (line.back() == u' ' || line.back() == u'\t' || line.back() == u'\r')) line.pop_back();
    size_t lead = 0;
    while (lead < line.size() && (line[lead] == u' ' || line[lead] == u'\t')) ++lead;
    line.erase(0, lead);
    if (line.empty() || line[0] == u'#') continue;
    // Started without waiting and without a PROCESS_INFORMATION, so GfxCreateProcess2 closes the
    // handle itself.
    if (GfxCreateProcess(line.c_str(), FALSE, 0, nullptr, nullptr)) ++started;
  }
  // The sum counts every line, blank ones and "#" lines included, plus each program started: one
  // "#" line and two commands that both start give 3 + 2 = 5.
  return lines + started;
}

// ---- console commands ----------------------------------------------------------------------------------

namespace {

// The console runner behind GfxRunConsoleCmd and GfxRunConsoleArgs. With
// `input` the bytes are written to the child's standard input by a writer
// thread (so that a child that answers before it has read everything cannot
// block the run) and the pipe is closed after them. With `inputFile` (a
// native path, used when `input` is null) the child reads that file as its
// standard input directly, however large it is.
char* RunConsole(const std::vector<std::string>& argv, const std::string* input, int* length, int* ok,
                 DWORD timeoutMs, void* context, callbackdef_console_output output,
                 callbackdef_console_status status, std::string* errors = nullptr, DWORD* exitCode = nullptr,
                 const std::vector<std::string>* env = nullptr, const std::string& folder = std::string(),
                 std::atomic<bool>* stop = nullptr, const std::string& inputFile = std::string()) {
  if (length) *length = 0;
  if (ok) *ok = 0;
  if (exitCode) *exitCode = 0xFFFFFFFFu;
  // The callback is used only with a non-null context. Without one the output is collected and
  // returned, even if a callback was passed.
  const bool toCallback = output && context;
  std::string buffer;
  // The block comes from malloc and the caller releases it with free. The length leaves out the
  // added terminator, and no output gives an empty string, not null. In callback mode the result
  // is null, so success shows only in *ok.
  auto result = [&]() -> char* {
    if (toCallback) return nullptr;
    char* out = static_cast<char*>(std::malloc(buffer.size() + 1));
    if (!out) return nullptr;
    std::memcpy(out, buffer.data(), buffer.size());
    out[buffer.size()] = 0;
    if (length) *length = static_cast<int>(buffer.size());
    return out;
  };

  int outPipe[2] = {-1, -1};
  int inPipe[2] = {-1, -1};
  // Close-on-exec keeps these ends out of programs that other threads start meanwhile. A stray
  // copy of the write end would keep the output from ever reaching end of file.
  if (::pipe2(outPipe, O_CLOEXEC) != 0) return nullptr;
  if (::pipe2(inPipe, O_CLOEXEC) != 0) {
    CloseFd(outPipe[0]);
    CloseFd(outPipe[1]);
    return nullptr;
  }

  int errPipe[2] = {-1, -1};
  // Without `errors` the pair stays -1, and Spawn then sends standard error into the output pipe.
  if (errors && ::pipe2(errPipe, O_CLOEXEC) != 0) {
    for (int* fd : {&outPipe[0], &outPipe[1], &inPipe[0], &inPipe[1]}) CloseFd(*fd);
    return nullptr;
  }

  int fileFd = -1;
  if (!input && !inputFile.empty()) {
    fileFd = ::open(inputFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fileFd < 0) {
      for (int* fd : {&outPipe[0], &outPipe[1], &inPipe[0], &inPipe[1], &errPipe[0], &errPipe[1]}) CloseFd(*fd);
      return result();  // *ok stays 0: nothing ran
    }
  }

  ConsoleRun run;
  run.stop = stop;
  // Registered before the spawn, so a stop that arrives while the program is starting is kept: the
  // read loop below is then skipped and the group killed.
  RunRegistration registration(&run);
  SpawnOptions opt;
  opt.folder = folder;
  opt.stdinFd = fileFd >= 0 ? fileFd : inPipe[0];
  opt.stdoutFd = outPipe[1];
  opt.stderrFd = errPipe[1];
  opt.env = env;
  const pid_t pid = Spawn(argv, opt);
  // The child's ends must be closed here. While this process held a write end, read would never
  // report end of output.
  CloseFd(inPipe[0]);
  CloseFd(outPipe[1]);
  CloseFd(errPipe[1]);
  CloseFd(fileFd);
  if (pid <= 0) {
    CloseFd(inPipe[1]);
    CloseFd(outPipe[0]);
    CloseFd(errPipe[0]);
    return result();  // *ok stays 0: nothing ran
  }
  // Standard error read apart, on its own thread, until the run is over
  // (a process the child left behind may hold the pipe open).
  std::atomic<bool> collecting{true};
  std::thread errorReader;
  if (errors) {
    const int errFd = errPipe[0];
    // This thread alone touches `errors` until it is joined below, so the string needs no lock.
    errorReader = std::thread([&collecting, errFd, errors] {
      char buf[512];
      for (;;) {
        pollfd pfd{errFd, POLLIN, 0};
        const int pr = ::poll(&pfd, 1, 100);
        if (pr < 0 && errno == EINTR) continue;
        if (pr < 0) break;
        if (pr == 0) {
          // The flag is looked at only after 100 ms of silence, so text already in the pipe when
          // the run ends is still collected.
          if (!collecting) break;
          continue;
        }
        const ssize_t n = ::read(errFd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        errors->append(buf, static_cast<size_t>(n));
      }
    });
  }
  auto child = std::make_shared<ProcessObject>(pid);
  ProcessObject::Watch(child);
  HANDLE process = platform::AddHandle(child);
  // The handle passed to the callback is closed before this function returns, so it must not be
  // kept beyond the run.
  if (status) status(context, 1, 2, static_cast<DWORD>(pid), nullptr, process, 0, 0);

  // Input forwarding from this process's terminal, one byte at a time; the
  // forwarder polls so that it notices the end of the run within 100 ms.
  std::atomic<bool> forwarding{true};
  std::thread forwarder;
  if (input) {
    // The writer thread takes over the descriptor and closes it after the last byte, which gives
    // the child its end of file. Setting the variable to -1 keeps the clean-up at the end from
    // closing that number again.
    const int writeFd = inPipe[1];
    inPipe[1] = -1;
    forwarder = std::thread([&forwarding, writeFd, input] {
      int inFd = writeFd;
      // A child that exits without reading makes the write fail with EPIPE;
      // the signal it raises stays blocked on this thread and dies with it.
      sigset_t pipeSet;
      sigemptyset(&pipeSet);
      sigaddset(&pipeSet, SIGPIPE);
      pthread_sigmask(SIG_BLOCK, &pipeSet, nullptr);
      size_t done = 0;
      while (forwarding && done < input->size()) {
        pollfd pfd{inFd, POLLOUT, 0};
        const int pr = ::poll(&pfd, 1, 100);
        if (pr < 0 && errno == EINTR) continue;
        // POLLERR on the write end means that no reader is left, so the rest of the input is
        // dropped.
        if (pr < 0 || (pr > 0 && (pfd.revents & (POLLERR | POLLHUP)))) break;
        if (pr == 0) continue;
        const ssize_t n = ::write(inFd, input->data() + done, input->size() - done);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) break;
        // A write may take only part of the data, and the next round goes on from this offset.
        done += static_cast<size_t>(n);
      }
      CloseFd(inFd);
    });
  } else if (inputFile.empty() && ::isatty(STDIN_FILENO)) {
    // Here the descriptor stays with the outer function, which closes it only after this thread is
    // joined.
    const int inFd = inPipe[1];
    forwarder = std::thread([&forwarding, inFd] {
      while (forwarding) {
        pollfd pfd{STDIN_FILENO, POLLIN, 0};
        if (::poll(&pfd, 1, 100) <= 0) continue;
        char c;
        if (::read(STDIN_FILENO, &c, 1) != 1) break;
        if (::write(inFd, &c, 1) != 1) break;
      }
    });
  } else {
    CloseFd(inPipe[1]);  // the child reads end of file
  }

  // A timeout of 100 ms or less means no limit at all: 0 and 100 run unbounded, 101 is the
  // smallest real limit.
  const bool bounded = timeoutMs > 100;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool timedOut = false;
  char chunk[255];
  while (run.Running()) {
    int waitMs = 100;
    if (bounded) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
      if (left <= 0) {
        timedOut = true;
        break;
      }
      // The poll never sleeps past the deadline, and never above 100 ms so that a stop request is
      // noticed soon: with 3000 ms left it waits 100, with 40 left it waits 40.
      waitMs = static_cast<int>(std::min<long long>(left, 100));
    }
    pollfd pfd{outPipe[0], POLLIN, 0};
    const int pr = ::poll(&pfd, 1, waitMs);
    if (pr < 0 && errno == EINTR) continue;
    if (pr < 0) break;
    if (pr == 0) {
      // The child is gone and nothing more came within 100 ms: a process it
      // left behind may hold the pipe open, which must not hold the caller.
      if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0) break;
      continue;
    }
    const ssize_t n = ::read(outPipe[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // end of output: the child and every holder of the pipe closed it
    if (toCallback)
      output(context, chunk, static_cast<int>(n), 0, 0, 2);
    else
      buffer.append(chunk, static_cast<size_t>(n));
  }

  // Both threads refer to local variables of this function, so they must be told to finish and be
  // joined before any return.
  forwarding = false;
  if (forwarder.joinable()) forwarder.join();
  collecting = false;
  if (errorReader.joinable()) errorReader.join();
  // Closed only after the join, as the reader thread polls this descriptor by number.
  CloseFd(errPipe[0]);
  bool failed = false;
  if (timedOut || !run.Running()) {
    // Stopped or out of time: end the child's whole process group.
    child->KillGroup();
    failed = timedOut;
  }
  // The child has closed its output; wait for it to be reaped (bounded, so
  // that a child which closed its output but lingers cannot hold the caller).
  if (WaitForSingleObject(process, bounded ? std::max<DWORD>(timeoutMs, 1000) : INFINITE) != WAIT_OBJECT_0) {
    // A limit below one second is raised for this wait: a timeout of 500 allows 1000 ms, one of
    // 30000 allows 30000. A child still alive after that is killed, and the second wait has no
    // limit.
    child->KillGroup();
    WaitForSingleObject(process, INFINITE);
    failed = true;
  }
  if (failed && status) status(context, 1, 1, 0, "..FAILED..\r\n", process, 0, 0);
  // Read after the child was reaped and before the handle is closed, so the value is the final one
  // and not STILL_ACTIVE.
  if (exitCode) GetExitCodeProcess(process, exitCode);
  CloseHandle(process);
  CloseFd(inPipe[1]);
  CloseFd(outPipe[0]);
  // Tells whether the run kept to its time, not whether the command succeeded: a program that
  // exits with code 3 in time gives 1 here.
  if (ok) *ok = failed ? 0 : 1;
  return result();
}

}  // namespace

char* GfxRunConsoleCmd(LPCTSTR cmdLine, int* length, int* ok, DWORD timeoutMs, void* context,
                       callbackdef_console_output output, callbackdef_console_status status, BOOL waitFlag) {
  (void)waitFlag;
  return RunConsole(BuildArgv(cmdLine), nullptr, length, ok, timeoutMs, context, output, status);
}

char* GfxRunConsoleCmdWithInput(LPCTSTR cmdLine, const char* input, int inputLength, int* length, int* ok,
                                DWORD timeoutMs, void* context, callbackdef_console_output output,
                                callbackdef_console_status status) {
  std::string bytes;
  if (input && inputLength > 0) bytes.assign(input, static_cast<size_t>(inputLength));
  // The address of `bytes` is passed even when it is empty. The child then reads end of file at
  // once, whereas a null pointer could connect it to this process's terminal.
  return RunConsole(BuildArgv(cmdLine), &bytes, length, ok, timeoutMs, context, output, status);
}

char* GfxRunConsoleArgs(const std::vector<std::string>& args, const std::string* input, int* length, int* ok,
                        DWORD timeoutMs, void* context, callbackdef_console_output output,
                        callbackdef_console_status status, std::string* errors, DWORD* exitCode,
                        const std::vector<std::string>* env) {
  if (length) *length = 0;
  if (ok) *ok = 0;
  // RunConsole is not reached from here, so the results it would clear are set above. Null without
  // a callback thus also stands for an empty program name.
  if (args.empty() || args[0].empty()) return nullptr;
  std::vector<std::string> argv = args;
  argv[0] = ResolveProgram(platform::Utf8ToWide(args[0]));
  if (errors) errors->clear();
  return RunConsole(argv, input, length, ok, timeoutMs, context, output, status, errors, exitCode, env);
}

char* GfxRunConsoleArgsEx(const std::vector<std::string>& args, const console_run_opts_s& opts, int* length, int* ok,
                          DWORD timeoutMs, void* context, callbackdef_console_output output,
                          callbackdef_console_status status) {
  if (length) *length = 0;
  if (ok) *ok = 0;
  if (opts.exitCode) *opts.exitCode = 0xFFFFFFFFu;
  if (args.empty() || args[0].empty()) return nullptr;
  std::vector<std::string> argv = args;
  argv[0] = ResolveProgram(platform::Utf8ToWide(args[0]));
  if (opts.errors) opts.errors->clear();
  // Folder and input file arrive as UTF-8 and take the detour through the wide form because
  // NativePath expects that.
  const std::string folder =
      opts.folder.empty() ? std::string() : platform::ResolveExisting(platform::NativePath(platform::Utf8ToWide(opts.folder)));
  const std::string inputFile =
      opts.inputFile.empty() ? std::string()
                             : platform::ResolveExisting(platform::NativePath(platform::Utf8ToWide(opts.inputFile)));
  // If both input and inputFile are given, RunConsole uses the input bytes and does not open the
  // file.
  return RunConsole(argv, opts.input, length, ok, timeoutMs, context, output, status, opts.errors, opts.exitCode,
                    opts.env, folder, opts.stop, inputFile);
}

std::string GfxResolveConsoleProgram(const std::string& program) {
  return program.empty() ? program : ResolveProgram(platform::Utf8ToWide(program));
}

void GfxStopConsoleCmd(void) {
  std::lock_guard lock(g_runsMutex);
  // Only sets a flag. Each run sees it in its own loop, within about 100 ms, and ends its process
  // group itself. Runs that register later are not affected.
  for (ConsoleRun* r : g_runs) r->running = false;
}

// ---- finding and ending processes --------------------------------------------------------------------

int GfxFindProcess(LPCTSTR prefix, LPCTSTR exeName, DWORD skipPid, DWORD* pid, BOOL withSep) {
  // The result tells the cases apart: 1 for a match, 0 for none or an empty name, -1 when /proc
  // cannot be opened, -2 when it lists no process. *pid is written only on a match.
  if (!exeName || !exeName[0]) return 0;
  std::vector<pid_t> pids;
  if (!ListProcesses(pids)) return -1;
  if (pids.empty()) return -2;
  const std::string name = platform::WideToUtf8(exeName);
  const std::string folder = PrefixOf(prefix);
  for (pid_t p : pids) {
    if (static_cast<DWORD>(p) == skipPid) continue;
    if (ProcessMatches(p, name, folder, withSep)) {
      if (pid) *pid = static_cast<DWORD>(p);
      return 1;
    }
  }
  return 0;
}

int GfxKillRunningProcess(LPCTSTR prefix, LPCTSTR exeName, DWORD skipPid, BOOL withSep, int* ended, int* failed,
                          DWORD waitMs) {
  if (ended) *ended = 0;
  if (failed) *failed = 0;
  if (!exeName || !exeName[0]) return 0;
  std::vector<pid_t> pids;
  if (!ListProcesses(pids)) return 0;
  const std::string name = platform::WideToUtf8(exeName);
  const std::string folder = PrefixOf(prefix);
  std::vector<pid_t> matches;
  // All matches are gathered before the first kill, so ending one process cannot influence which
  // others are found. This process is left out even when skipPid names another.
  for (pid_t p : pids)
    if (static_cast<DWORD>(p) != skipPid && p != ::getpid() && ProcessMatches(p, name, folder, withSep))
      matches.push_back(p);
  int nEnded = 0, nFailed = 0;
  for (pid_t p : matches) (::kill(p, SIGKILL) == 0 ? nEnded : nFailed)++;
  if (ended) *ended = nEnded;
  if (failed) *failed = nFailed;
  // kill returns before the process is gone, so the pause gives the ended ones time to disappear.
  // It is skipped when nothing was ended.
  if (nEnded > 0 && waitMs) Sleep(waitMs);
  // The number of matches, which is the sum of the ended and the failed ones.
  return static_cast<int>(matches.size());
}

int GfxKillProcessById(DWORD pid, DWORD waitMs) {
  // kill gives special meaning to 0 and negative ids, which address groups, and an id above
  // 0x7FFFFFFF would turn negative in pid_t. Process 1 and this process are refused as well.
  if (pid <= 1 || pid > 0x7FFFFFFFu || static_cast<pid_t>(pid) == ::getpid()) return -1;
  // Signal 0 only tests for existence. A process of another user fails with EPERM, not ESRCH, so
  // it passes this line and gives 0 at the real kill, while -1 means refused or not there.
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return -1;
  if (::kill(static_cast<pid_t>(pid), SIGKILL) != 0) return 0;
  if (waitMs) Sleep(waitMs);
  return 1;
}

int GfxKillProcessByName(LPCTSTR exeName, BOOL enable, pfnNtQueryInformationProcess query) {
  if (!enable || !query || !exeName || !exeName[0]) return 0;
  std::vector<pid_t> pids;
  // Every process is looked at: a fixed count of the first ones missed a
  // match that started late on a busy system.
  if (!ListProcesses(pids)) return 0;
  const std::string name = platform::WideToUtf8(exeName);
  int n = 0;
  for (pid_t p : pids) {
    if (p <= 1 || p == ::getpid()) continue;
    const std::string exe = ExePathOf(p);
    if (exe.empty() || !NameMatches(BaseName(exe), name)) continue;
    // Ended through an opened handle: the process the query answered for,
    // never a later one that took its id.
    HANDLE h = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, FALSE, static_cast<DWORD>(p));
    if (!h) continue;
    PROCESS_BASIC_INFORMATION pbi{};
    ULONG got = 0;
    // Three conditions in a row: the query must succeed, the process must still be active, and the
    // termination must work. Only then is it counted, so the result is the number really ended
    // here.
    if (query(h, ProcessBasicInformation, &pbi, sizeof pbi, &got) == STATUS_SUCCESS && pbi.ExitStatus == STILL_ACTIVE &&
        TerminateProcess(h, 1000))
      ++n;
    CloseHandle(h);
  }
  return n;
}

int GfxIsProcessRunning(DWORD pid, TCHAR* exeName) {
  if (pid == 0 || pid > 0x7FFFFFFFu) return 0;
  if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) return 0;
  std::string exe = ExePathOf(static_cast<pid_t>(pid));
  // The command name is the second choice because the kernel cuts it to 15 characters, while the
  // executable's file name is complete.
  std::string name = exe.empty() ? CommOf(static_cast<pid_t>(pid)) : BaseName(exe);
  if (name.empty()) {
    char file[64];
    std::snprintf(file, sizeof file, "/proc/%u", pid);
    if (::access(file, F_OK) != 0) return 0;  // gone, or a zombie's entry removed meanwhile
  }
  CopyOut(exeName, platform::Utf8ToWide(name));
  return 1;
}

int GfxGetProcessFilePath(DWORD pid, TCHAR* path, int* error) {
  if (error) *error = 0;
  // Separates the two failures: -1 when /proc is not available at all, -2 when only this process's
  // path cannot be read or the id is out of range.
  if (::access("/proc/self", F_OK) != 0) {
    if (error) *error = -1;
    return 0;
  }
  const std::string exe = pid > 0 && pid <= 0x7FFFFFFFu ? ExePathOf(static_cast<pid_t>(pid)) : std::string();
  if (exe.empty()) {
    if (error) *error = -2;
    return 0;
  }
  CopyOut(path, platform::Utf8ToWide(exe));
  return 1;
}

// ---- devices -----------------------------------------------------------------------------------------

std::vector<adb_device_s> GfxParseAdbDeviceList(const char* text, size_t length) {
  std::vector<adb_device_s> out;
  if (!text) return out;
  std::string all(text, length);
  const std::string head = "List of devices attached";
  const size_t at = all.find(head);
  if (at == std::string::npos) return out;
  // Parsing starts behind the heading, so notices that adb prints before it are ignored. Without
  // the heading the list is empty.
  size_t pos = at + head.size();
  while (pos < all.size()) {
    size_t end = all.find('\n', pos);
    if (end == std::string::npos) end = all.size();
    // At most 199 characters of a line are looked at. The next line is still found correctly,
    // since pos is taken from the real end.
    std::string line = all.substr(pos, std::min<size_t>(end - pos, 199));
    pos = end + 1;
    const char* blanks = " \t\r\n";
    const size_t b = line.find_first_not_of(blanks);
    if (b == std::string::npos) continue;
    line = line.substr(b, line.find_last_not_of(blanks) - b + 1);
    // Lines that begin with "*" are notices of the adb daemon, not devices.
    if (line.empty() || line[0] == '*') continue;
    // For "R58 device usb:1 model:Pixel_7" the serial is "R58", the rest starts at "device", the
    // model is "Pixel_7" and the item becomes "R58/Pixel_7".
    const size_t cut = line.find_first_of(" \t\r");
    adb_device_s d;
    const std::string serial = line.substr(0, cut);
    std::string rest = cut == std::string::npos ? std::string() : line.substr(cut);
    const size_t rb = rest.find_first_not_of(" \t");
    rest = rb == std::string::npos ? std::string() : rest.substr(rb);
    std::string model;
    const size_t m = rest.find("model:");
    if (m != std::string::npos) {
      const size_t s = m + 6;
      // When the model is the last word, the search gives npos. The count is then larger than what
      // is left, and substr stops at the end of the text.
      model = rest.substr(s, rest.find_first_of(" \t\r", s) - s);
    }
    d.serial = platform::Utf8ToWide(serial);
    d.model = platform::Utf8ToWide(model);
    std::string item;
    if (m != std::string::npos)
      item = serial + (rest.rfind("device", 0) == 0 ? "/" : "/@") + model;
    else
      item = serial + "/*";
    d.item = platform::Utf8ToWide(item);
    out.push_back(std::move(d));
  }
  return out;
}

int GfxCheckAndroidDevices(CComboBox* combo, CListBox* list, LPCTSTR adbPath, TCHAR* serial, TCHAR* model,
                           LPCTSTR preferred) {
  // The window check matters because a control object may exist before its window does, or after
  // it is gone.
  if (combo && combo->GetSafeHwnd()) combo->ResetContent();
  if (list && list->GetSafeHwnd()) list->ResetContent();
  if (serial) serial[0] = 0;
  if (model) model[0] = 0;
  if (!adbPath || !adbPath[0]) return 0;
  // The quotes keep an adb path with blanks together as the first argument when
  // GfxSplitCommandLine takes the line apart.
  std::u16string cmd = u"\"";
  cmd += adbPath;
  cmd += u"\" devices -l";
  int len = 0, ok = 0;
  char* reply = GfxRunConsoleCmd(cmd.c_str(), &len, &ok, 5000, nullptr, nullptr, nullptr, TRUE);
  // A reply can also be an empty string, for instance when adb could not be started. The parser
  // then finds no heading and the count is 0.
  if (!reply) return 0;
  const std::vector<adb_device_s> devices = GfxParseAdbDeviceList(reply, static_cast<size_t>(len));
  std::free(reply);
  int count = 0;
  for (const auto& d : devices) {
    int ci = -1, li = -1;
    if (combo && combo->GetSafeHwnd()) ci = combo->AddString(d.item.c_str());
    if (list && list->GetSafeHwnd()) li = list->AddString(d.item.c_str());
    // The first device is taken as the default and a later one replaces it when its serial equals
    // `preferred`, ignoring case. With A, B, C and preferred "b", A is selected first and B in the
    // end.
    const bool select = count == 0 || (preferred && tcsicmp(d.serial.c_str(), preferred) == 0);
    if (select) {
      if (!d.model.empty()) CopyOut(model, d.model);
      // AddString returns a negative value on failure, and ci also stays -1 without a window, so
      // the test covers both.
      if (ci >= 0) combo->SetCurSel(ci);
      if (li >= 0) list->SetCurSel(li);
      CopyOut(serial, d.serial);
    }
    ++count;
  }
  return count;
}
