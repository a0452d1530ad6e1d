#pragma once
// The launcher as a real process for the tests: a copy of the stage as its
// program folder, its standard output and error read line by line while it runs.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace launcher_test {

// A copy of the built stage (program, library, plug-ins, settings) in a new
// temporary folder; `initRun` replaces Settings/vexa_init_run.txt when not empty.
std::string MakeStageCopy(const std::string& hint, const std::string& initRun);

class LauncherProcess {
 public:
  LauncherProcess() = default;
  ~LauncherProcess();  // ends a process that still runs
  LauncherProcess(const LauncherProcess&) = delete;
  LauncherProcess& operator=(const LauncherProcess&) = delete;

  bool Start(const std::string& programFolder, const std::vector<std::string>& args);
  // Waits until a line containing `text` arrived; false on time-out or end of output.
  bool WaitForLine(const std::string& text, std::chrono::milliseconds timeout);
  // The exit code, or -1 when the process did not end in time (it is then killed).
  int Wait(std::chrono::milliseconds timeout);
  std::vector<std::string> Lines() const;
  std::string Output() const;  // all lines joined with '\n'
  // The index of the first line containing `text` at or after `from`; -1 when none.
  int IndexOf(const std::string& text, int from = 0) const;
  int pid() const { return pid_; }

 private:
  int pid_ = 0;
  int fd_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<std::string> lines_;
  bool eof_ = false;
  bool reaped_ = false;
  int exitCode_ = -1;
};

}  // namespace launcher_test
