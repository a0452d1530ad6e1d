#pragma once
// Runs the tests' helper program as a real second process.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace kvtest {

struct Child {
  pid_t pid = -1;
  int in = -1;   // its standard input (write end)
  int out = -1;  // its standard output (read end)
};

inline Child Spawn(const std::vector<std::string>& args) {
  int toChild[2], fromChild[2];
  Child c;
  if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) return c;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  std::vector<char*> argv{const_cast<char*>(KV_SYS_TEST_HELPER)};
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  if (posix_spawn(&c.pid, KV_SYS_TEST_HELPER, &actions, nullptr, argv.data(), environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(toChild[0]);
  close(fromChild[1]);
  c.in = toChild[1];
  c.out = fromChild[0];
  return c;
}

inline std::string ReadLine(const Child& c) {
  std::string line;
  char ch;
  while (read(c.out, &ch, 1) == 1 && ch != '\n') line.push_back(ch);
  return line;
}

inline std::string ReadAll(const Child& c) {
  std::string s;
  char buf[256];
  ssize_t n;
  while ((n = read(c.out, buf, sizeof buf)) > 0) s.append(buf, static_cast<size_t>(n));
  return s;
}

// Closes the pipes and waits; the exit code, or 128 + signal.
inline int Finish(Child& c) {
  if (c.in >= 0) close(c.in);
  if (c.out >= 0) close(c.out);
  c.in = c.out = -1;
  int status = 0;
  if (c.pid <= 0 || waitpid(c.pid, &status, 0) != c.pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs to the end; returns the exit code and the output.
inline int Run(const std::vector<std::string>& args, std::string* output = nullptr) {
  Child c = Spawn(args);
  close(c.in);
  c.in = -1;
  std::string out = ReadAll(c);
  if (output) *output = out;
  return Finish(c);
}

}  // namespace kvtest
