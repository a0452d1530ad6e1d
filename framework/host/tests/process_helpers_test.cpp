// Process helpers over real child processes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/base/sync.h"
#include "platform/base/tchar.h"
#include "process_helpers.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using namespace std::chrono_literals;
using korvath::testing::W;

// Runs the command with neither callback set, so the output comes back as one malloc'd buffer that
// is freed here. A null result becomes "<null>", which keeps it apart from a command that printed
// nothing. Both numbers start at -1, so a call that leaves ok unwritten shows in the caller's
// check.
std::string RunCapture(const std::u16string& cmd, int* ok = nullptr, DWORD timeoutMs = 10000) {
  int len = -1, okValue = -1;
  char* out = GfxRunConsoleCmd(cmd.c_str(), &len, &okValue, timeoutMs, nullptr, nullptr, nullptr, TRUE);
  if (ok) *ok = okValue;
  if (!out) return "<null>";
  // Copied by length, so zero bytes inside the output survive. The null check has to come first:
  // len may still be -1, which as a size_t would be enormous.
  std::string s(out, static_cast<size_t>(len));
  EXPECT_EQ(out[len], 0);
  std::free(out);
  return s;
}

TEST(ProcessHelpersTest, CommandLinesSplitByTheWindowsRules) {
  struct Row {
    const char16_t* line;
    std::vector<std::u16string> args;
  };
  // Backslashes count as escapes when they stand before a quote. In the third row two of them give
  // one backslash and the quote then opens a quoted part, so the blank in "b c" does not split. In
  // the fourth a single one makes the quote literal, and in the fifth no quote follows, so they
  // stay as they are. A doubled quote inside quotes gives one quote. Blanks alone give no
  // argument, but "" gives an empty one.
  const Row rows[] = {
      {u"adb devices -l", {u"adb", u"devices", u"-l"}},
      {u"\"C:\\Program Files\\7-Zip\\7z.exe\" a \"out dir\\x.zip\"", {u"C:\\Program Files\\7-Zip\\7z.exe", u"a", u"out dir\\x.zip"}},
      {u"a\\\\\"b c\" d", {u"a\\b c", u"d"}},
      {u"a\\\"b", {u"a\"b"}},
      {u"a\\b\\ c", {u"a\\b\\", u"c"}},
      {u"\"say \"\"hi\"\"\"", {u"say \"hi\""}},
      {u"  \t ", {}},
      {u"x \"\" y", {u"x", u"", u"y"}},
  };
  for (const Row& row : rows) EXPECT_EQ(GfxSplitCommandLine(row.line), row.args) << platform::WideToUtf8(row.line);
  EXPECT_TRUE(GfxSplitCommandLine(nullptr).empty());
}

TEST(ProcessHelpersTest, ConsoleInputReachesTheChildAndArgumentsStayWhole) {
  // Bytes given as input arrive on the child's standard input and nowhere else.
  int len = 0, ok = 0;
  // 7 is the byte count of "secret\n", without the terminating zero.
  char* out = GfxRunConsoleCmdWithInput(u"cat", "secret\n", 7, &len, &ok, 10000, nullptr, nullptr, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(out, static_cast<size_t>(len)), "secret\n");
  EXPECT_EQ(ok, 1);
  std::free(out);

  // 4 MiB through cat: the writer and the reader run side by side, so a
  // child that answers while it reads cannot block the run.
  std::string big(4u << 20, 'x');
  // Marks the start of each 4096-byte block with a letter, a to z in turn: block 0 gets 'a', block
  // 27 gets 'b'. A run of equal bytes would hide two neighbouring blocks that changed places.
  for (size_t i = 0; i < big.size(); i += 4096) big[i] = static_cast<char>('a' + (i / 4096) % 26);
  out = GfxRunConsoleArgs({"cat"}, &big, &len, &ok, 0, nullptr, nullptr, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(static_cast<size_t>(len), big.size());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both 4 MiB strings on a failure.
  EXPECT_TRUE(std::string(out, static_cast<size_t>(len)) == big);
  std::free(out);

  // A child that never reads its input: the run ends, this process lives on.
  out = GfxRunConsoleArgs({"true"}, &big, &len, &ok, 0, nullptr, nullptr, nullptr);
  // Writing to a pipe whose reader has gone raises SIGPIPE, whose default action would end the
  // whole test program. Input that could not be delivered does not count as a failed run either:
  // ok is 1.
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(ok, 1);
  std::free(out);

  // Argument vectors: quotes, blanks and shell characters reach the program as given.
  const std::vector<std::string> args = {"printf", "[%s]", "a b", "\"q\"", "$HOME;echo x", "--author=x\\\""};
  out = GfxRunConsoleArgs(args, nullptr, &len, &ok, 10000, nullptr, nullptr, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(out, static_cast<size_t>(len)), "[a b][\"q\"][$HOME;echo x][--author=x\\\"]");
  std::free(out);
  // An empty vector gives null, unlike a command naming an unknown program, which gives an empty
  // buffer. Both report ok 0.
  EXPECT_EQ(GfxRunConsoleArgs({}, nullptr, &len, &ok, 0, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(ok, 0);

  // Standard error apart from the output, or in the same stream without a place for it.
  const std::vector<std::string> both = {"/bin/sh", "-c", "echo out; echo err >&2; echo out2"};
  // Starts with old text to show that the run replaces the string and does not append to it.
  std::string errors = "old";
  out = GfxRunConsoleArgs(both, nullptr, &len, &ok, 10000, nullptr, nullptr, nullptr, &errors);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(out, static_cast<size_t>(len)), "out\nout2\n");
  EXPECT_EQ(errors, "err\n");
  std::free(out);
  out = GfxRunConsoleArgs(both, nullptr, &len, &ok, 10000, nullptr, nullptr, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(out, static_cast<size_t>(len)), "out\nerr\nout2\n");
  std::free(out);

  // Variables for the command alone: added or replacing this process's, the rest inherited.
  ::setenv("KV_ENV_KEPT", "kept", 1);
  ::setenv("KV_ENV_SWAP", "before", 1);
  // The second value holds a blank and another '=': the name ends at the first one, and the rest
  // is the value.
  const std::vector<std::string> env = {"KV_ENV_SWAP=after", "KV_ENV_NEW=a b=c"};
  const std::vector<std::string> show = {"/bin/sh", "-c",
                                         "printf '%s|%s|%s' \"$KV_ENV_KEPT\" \"$KV_ENV_SWAP\" \"$KV_ENV_NEW\""};
  out = GfxRunConsoleArgs(show, nullptr, &len, &ok, 10000, nullptr, nullptr, nullptr, nullptr, nullptr, &env);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(out, static_cast<size_t>(len)), "kept|after|a b=c");
  std::free(out);
  // The replacement must be made for the child alone. Changing this process's environment, even
  // for a moment, would also reach other threads and any child they start.
  EXPECT_STREQ(std::getenv("KV_ENV_SWAP"), "before");  // this process's own stays
  ::unsetenv("KV_ENV_KEPT");
  ::unsetenv("KV_ENV_SWAP");
}

TEST(ProcessHelpersTest, ConsoleCommandsRunWithoutAShell) {
  int ok = 0;
  // A shell would run the second command and expand the variable.
  EXPECT_EQ(RunCapture(u"printf \"%s|%s\" \"a;echo b\" \"$HOME\"", &ok), "a;echo b|$HOME");
  EXPECT_EQ(ok, 1);
  // Standard error comes in the same stream.
  EXPECT_EQ(RunCapture(u"sh -c \"echo out; echo err 1>&2\""), "out\nerr\n");
  // Nothing printed: one zero byte, length 0.
  EXPECT_EQ(RunCapture(u"true", &ok), "");
  EXPECT_EQ(ok, 1);
  // A program that cannot be started: empty output, ok 0 (nothing ran).
  EXPECT_EQ(RunCapture(u"no-such-program-kv --x", &ok), "");
  EXPECT_EQ(ok, 0);
  // "x.exe" that does not exist is "x".
  EXPECT_EQ(RunCapture(u"echo.exe hello"), "hello\n");
  // Standard input is not the caller's: a reader gets end of file at once.
  EXPECT_EQ(RunCapture(u"cat", &ok, 3000), "");
  // A reader still waiting after 3000 ms would be ended by the time-out and give ok 0, so 1 shows
  // that cat really met the end of its input.
  EXPECT_EQ(ok, 1);
}

TEST(ProcessHelpersTest, ABatchFileTheUserNamedRunsThroughTheShell) {
  const std::string dir = korvath::testing::MakeTempDir("batch");
  korvath::testing::WriteFile(dir + "/job.sh", "echo batch \"$1\"\n");  // not executable: the shell reads it
  // The path is quoted so that a temporary folder with a blank in its name stays one argument. The
  // word after it must arrive as the script's $1.
  EXPECT_EQ(RunCapture(W("\"" + dir + "/job.sh\" first")), "batch first\n");
}

TEST(ProcessHelpersTest, TheTimeOutEndsTheChildAndReportsTheFailure) {
  // Collects the status calls of one run. Event 2 comes first and brings the process id; event 1
  // comes last and brings the result text.
  struct Status {
    std::vector<int> events;
    std::vector<std::string> texts;
    DWORD pid = 0;
  } st;
  // Without captures the lambda converts to a plain function pointer, so its state has to come in
  // through ctx. The checks inside are EXPECT, as ASSERT needs a function that returns void.
  auto status = [](void* ctx, int kind, int event, DWORD pid, const char* text, HANDLE, int, int) {
    auto* s = static_cast<Status*>(ctx);
    EXPECT_EQ(kind, 1);
    s->events.push_back(event);
    // Building a std::string from null is undefined. The empty text also keeps texts and events
    // the same length.
    s->texts.push_back(text ? text : "");
    if (event == 2) s->pid = pid;
    return 0;
  };
  int len = -1, ok = -1;
  const auto start = std::chrono::steady_clock::now();
  char* out = GfxRunConsoleCmd(u"sleep 30", &len, &ok, 300, &st, nullptr, status, TRUE);
  // The limit is 300 ms and the child would sleep for 30 s, so anything under 5 s means it was cut
  // short, with room for a slow machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  ASSERT_NE(out, nullptr);
  std::free(out);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(st.events, (std::vector<int>{2, 1}));
  EXPECT_EQ(st.texts.back(), "..FAILED..\r\n");
  ASSERT_NE(st.pid, 0u);
  // The child must be gone by the time the call returns, not merely have been sent a signal.
  EXPECT_FALSE(GfxIsProcessRunning(st.pid, nullptr));
}

TEST(ProcessHelpersTest, OutputGoesToTheCallbackWhenOneIsGiven) {
  struct Sink {
    std::string data;
    int chunks = 0;
  } sink;
  auto output = [](void* ctx, const char* data, int n, int a, int b, int stage) {
    auto* s = static_cast<Sink*>(ctx);
    EXPECT_EQ(stage, 2);
    // The numbers 1 to 400 with their newlines take 18 + 270 + 1204 = 1492 bytes. At 255 bytes a
    // call that needs at least six calls, which is why more than one chunk is expected below.
    EXPECT_LE(n, 255);
    s->data.append(data, static_cast<size_t>(n));
    ++s->chunks;
    return 0;
  };
  int len = -1, ok = -1;
  const std::u16string cmd = u"seq 1 400";
  // With an output callback nothing is gathered: the result is null and the length 0, while ok
  // still reports the run. RunCapture would turn this into "<null>".
  EXPECT_EQ(GfxRunConsoleCmd(cmd.c_str(), &len, &ok, 10000, &sink, output, nullptr, TRUE), nullptr);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(ok, 1);
  std::string expected;
  for (int i = 1; i <= 400; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(sink.data, expected);
  EXPECT_GT(sink.chunks, 1);
}

// Every call has its own state: runs at the same time keep their outputs apart.
TEST(ProcessHelpersTest, ConcurrentRunsKeepTheirOwnOutput) {
  std::vector<std::thread> threads;
  // Sized before the threads start and not resized while they run. Each thread writes its own
  // element, so no lock is needed; the joins must come before the elements are read.
  std::vector<std::string> outputs(6);
  for (int i = 0; i < 6; ++i)
    threads.emplace_back([i, &outputs] {
      // The pauses stretch each run to about 100 ms, so that the six overlap.
      const std::u16string cmd = u"sh -c \"for n in 1 2 3 4 5; do echo t" + W(std::to_string(i)) + u"; sleep 0.02; done\"";
      outputs[static_cast<size_t>(i)] = RunCapture(cmd);
    });
  for (auto& t : threads) t.join();
  for (int i = 0; i < 6; ++i) {
    std::string expected;
    for (int n = 0; n < 5; ++n) expected += "t" + std::to_string(i) + "\n";
    EXPECT_EQ(outputs[static_cast<size_t>(i)], expected);
  }
}

TEST(ProcessHelpersTest, StopEndsARunningCommandFromAnotherThread) {
  std::atomic<bool> done{false};
  std::thread runner([&] {
    int ok = -1;
    // Time-out 0 does not end the run at once: the check after 300 ms expects it to be still
    // going. What ends it early here is the stop call.
    RunCapture(u"sleep 30", &ok, 0);
    done = true;
  });
  // The stop call names no run, so the command must already be under way when it is made.
  std::this_thread::sleep_for(300ms);
  EXPECT_FALSE(done);
  GfxStopConsoleCmd();
  const auto start = std::chrono::steady_clock::now();
  while (!done && std::chrono::steady_clock::now() - start < 5s) std::this_thread::sleep_for(20ms);
  // Polled before the join, because join has no time limit: after a stop without effect it would
  // sit through the rest of the 30 s, and this check records the failure first.
  EXPECT_TRUE(done);
  runner.join();
}

TEST(ProcessHelpersTest, CreateProcessWaitsAndReportsTheExitCode) {
  DWORD code = 0;
  PROCESS_INFORMATION pi{};
  // With wait 1 the call returns after the program has ended. The result 1 says that it was
  // started; the program's own exit code comes through the last argument.
  EXPECT_EQ(GfxCreateProcess(u"sh -c \"exit 3\"", FALSE, 1, &pi, &code), 1);
  EXPECT_EQ(code, 3u);
  EXPECT_EQ(pi.hProcess, nullptr);  // closed after the wait

  // wait 0: at once, the exit code stays -1 and the handle is the caller's.
  code = 0;
  // The short sleep keeps the shell alive long enough for the next query to find it still active.
  ASSERT_EQ(GfxCreateProcess(u"sh -c \"sleep 0.2; exit 4\"", FALSE, 0, &pi, &code), 1);
  EXPECT_EQ(code, 0xFFFFFFFFu);
  ASSERT_NE(pi.hProcess, nullptr);
  DWORD running = 0;
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &running));
  EXPECT_EQ(running, static_cast<DWORD>(STILL_ACTIVE));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 4u);
  EXPECT_TRUE(CloseHandle(pi.hProcess));

  // A wait of a number of milliseconds, and ending the process.
  ASSERT_EQ(GfxCreateProcess(u"sleep 30", FALSE, 0, &pi, nullptr), 1);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 100), static_cast<DWORD>(WAIT_TIMEOUT));
  // The 9 given here is what the handle reports as the exit code once the process has ended.
  EXPECT_TRUE(TerminateProcess(pi.hProcess, 9));
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 5000), WAIT_OBJECT_0);
  EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
  EXPECT_EQ(code, 9u);
  CloseHandle(pi.hProcess);

  EXPECT_EQ(GfxCreateProcess(u"no-such-program-kv", FALSE, 1, &pi, &code), 0);
  EXPECT_EQ(GfxCreateProcess(u"", FALSE, 1, nullptr, nullptr), 0);
}

// Whether a process other than a zombie still belongs to the process group.
bool GroupRuns(pid_t group) {
  // Walks the process list in /proc, since the members of a group other than its leader are not
  // children of this process and cannot be waited for.
  for (const auto& e : std::filesystem::directory_iterator("/proc")) {
    const std::string name = e.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    FILE* f = std::fopen((e.path() / "stat").c_str(), "r");
    // A process may end between the listing and the opening of its file; it is then simply passed
    // over.
    if (!f) continue;
    char buf[512] = {};
    // Reads one byte less than the buffer holds. The zero that is left ends the text for strrchr
    // and sscanf.
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    // The program's name stands in parentheses and may itself hold blanks or a ')', so the fields
    // are read from behind the last one. For "42 (a) b) S 1 40" this gives state S, parent 1 and
    // group 40.
    const char* close = n ? std::strrchr(buf, ')') : nullptr;
    char state = 0;
    int ppid = 0, pgrp = 0;
    if (close && std::sscanf(close + 1, " %c %d %d", &state, &ppid, &pgrp) == 3 && pgrp == group && state != 'Z')
      return true;
  }
  return false;
}

TEST(ProcessHelpersTest, TerminateProcessGroupEndsTheChildrenToo) {
  // The first group ends on SIGTERM. In the second the shell ignores it, and an ignored signal
  // stays ignored in the programs it starts, so sleep holds out too and the group goes when it is
  // killed after the grace time.
  struct Case {
    const char16_t* cmd;
    DWORD graceMs;
    bool needsKill;  // the group ignores SIGTERM
  } cases[] = {
      {u"sh -c \"sleep 30 & sleep 30 & wait\"", 2000, false},
      {u"sh -c \"trap '' TERM; sleep 30 & wait\"", 300, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::WideToUtf8(c.cmd));
    PROCESS_INFORMATION pi{};
    ASSERT_EQ(GfxCreateProcess(c.cmd, FALSE, 0, &pi, nullptr), 1);
    // The process id serves as the group id, which holds because the started child leads a group
    // of its own.
    const auto group = static_cast<pid_t>(pi.dwProcessId);
    std::this_thread::sleep_for(200ms);  // the shell starts its children
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(TerminateProcessGroup(pi.hProcess, 1, c.graceMs));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 5000), WAIT_OBJECT_0);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(pi.hProcess, &code));
    EXPECT_EQ(code, 1u);
    // A killed member may take a moment to go once the signal is sent.
    const auto gone = std::chrono::steady_clock::now() + 3s;
    while (GroupRuns(group) && std::chrono::steady_clock::now() < gone) std::this_thread::sleep_for(10ms);
    EXPECT_FALSE(GroupRuns(group));
    // A group that ignores the signal must get its whole grace time, here 300 ms. One that obeys
    // must not be made to wait for it: 1500 ms is below that case's 2000.
    if (c.needsKill)
      EXPECT_GE(took, std::chrono::milliseconds(c.graceMs));
    else
      EXPECT_LT(took, 1500ms);
    EXPECT_FALSE(TerminateProcessGroup(pi.hProcess, 1, 0));  // already ended
    CloseHandle(pi.hProcess);
    EXPECT_FALSE(TerminateProcessGroup(pi.hProcess, 1, 0));  // closed handle
  }
  EXPECT_FALSE(TerminateProcessGroup(nullptr, 1, 0));
}

TEST(ProcessHelpersTest, CreateProcessInAWorkingFolder) {
  const std::string dir = korvath::testing::MakeTempDir("cwd");
  DWORD code = 1;
  // The relative name here.txt shows where the shell really ran. code starts at 1, so the 0
  // checked next must have been written by the call.
  ASSERT_EQ(GfxCreateProcess2(W(dir).c_str(), u"sh -c \"pwd > here.txt\"", FALSE, 1, nullptr, &code), 1);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(korvath::testing::ReadFile(dir + "/here.txt"), std::filesystem::canonical(dir).string() + "\n");
}

TEST(ProcessHelpersTest, RunProgramPassesEveryArgumentAsItStandsAndBoundsTheWait) {
  const std::string dir = korvath::testing::MakeTempDir("argv");
  const std::string out = dir + "/out.txt";
  const std::string odd = "it's \"quoted\" %d $HOME `id` ; x";
  DWORD code = 0;
  // After "sh -c script" the next word becomes $0 and the following ones $1 and $2. The output
  // path is therefore $0, the odd text $1 and "-x" $2, and none of them is parsed as part of the
  // script.
  ASSERT_EQ(GfxRunProgram({"sh", "-c", "printf '%s|%s' \"$1\" \"$2\" > \"$0\"", out, odd, "-x"}, INFINITE, &code), 1);
  EXPECT_EQ(code, 0u);
  EXPECT_EQ(korvath::testing::ReadFile(out), odd + "|-x");
  ASSERT_EQ(GfxRunProgram({"/bin/sh", "-c", "exit 7"}, INFINITE, &code), 1);
  EXPECT_EQ(code, 7u);

  const auto start = std::chrono::steady_clock::now();
  // Still 1 when the wait runs out, because the program did start. The exit code of -1 tells that
  // it had not finished in time.
  ASSERT_EQ(GfxRunProgram({"/bin/sh", "-c", "sleep 30"}, 200, &code), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_EQ(code, 0xFFFFFFFFu);

  EXPECT_EQ(GfxRunProgram({"/nonexistent/program"}, INFINITE, &code), 0);
  EXPECT_EQ(GfxRunProgram({}, INFINITE, &code), 0);
}

TEST(ProcessHelpersTest, RunExeCmdsStartsEveryLineButCommentsAndCountsLinesPlusStarts) {
  const std::string dir = korvath::testing::MakeTempDir("cmds");
  const std::u16string text = W("touch " + dir + "/a\n# touch " + dir + "/b\n   touch " + dir + "/c   \n");
  // Three lines, the comment included, plus two started programs make 5.
  EXPECT_EQ(GfxRunExeCmds(text.c_str()), 5);
  // The commands may still be running when the call returns, so the files are waited for, up to
  // 100 times 20 ms.
  for (int i = 0; i < 100 && !(std::filesystem::exists(dir + "/a") && std::filesystem::exists(dir + "/c")); ++i)
    std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(std::filesystem::exists(dir + "/a"));
  EXPECT_FALSE(std::filesystem::exists(dir + "/b"));
  EXPECT_TRUE(std::filesystem::exists(dir + "/c"));
  EXPECT_EQ(GfxRunExeCmds(u""), 0);
}

TEST(ProcessHelpersTest, FindAndEndProcessesByNameAndFolder) {
  const std::string dir = korvath::testing::MakeTempDir("procs");
  // The process id in the name keeps the searches without a folder from matching a program of
  // another test run.
  const std::string name = "kvsleeper" + std::to_string(::getpid());
  std::filesystem::copy_file("/bin/sleep", dir + "/" + name);
  ::chmod((dir + "/" + name).c_str(), 0755);
  PROCESS_INFORMATION pi{};
  ASSERT_EQ(GfxCreateProcess(W("\"" + dir + "/" + name + "\" 30").c_str(), FALSE, 0, &pi, nullptr), 1);
  // The child has replaced its image once /proc shows the program's name.
  DWORD found = 0;
  for (int i = 0; i < 100 && GfxFindProcess(nullptr, W(name).c_str(), 0, &found, FALSE) != 1; ++i)
    std::this_thread::sleep_for(10ms);
  EXPECT_EQ(found, pi.dwProcessId);
  // A name with ".exe" finds the program that runs without it, and the folder narrows the search:
  // another folder, as in the next check, gives 0.
  EXPECT_EQ(GfxFindProcess(W(dir).c_str(), W(name + ".exe").c_str(), 0, &found, FALSE), 1);
  EXPECT_EQ(GfxFindProcess(W("/elsewhere").c_str(), W(name).c_str(), 0, &found, FALSE), 0);
  EXPECT_EQ(GfxFindProcess(nullptr, W(name).c_str(), pi.dwProcessId, &found, FALSE), 0);  // the one skipped

  TCHAR exe[MAX_PATH] = {};
  EXPECT_EQ(GfxIsProcessRunning(pi.dwProcessId, exe), 1);
  // This call gives the bare file name, while GfxGetProcessFilePath below gives the whole path
  // with symbolic links resolved.
  EXPECT_EQ(std::u16string(exe), W(name));
  int error = 0;
  TCHAR path[MAX_PATH] = {};
  EXPECT_EQ(GfxGetProcessFilePath(pi.dwProcessId, path, &error), 1);
  EXPECT_EQ(std::u16string(path), W(std::filesystem::canonical(dir).string() + "/" + name));

  int ended = -1, failed = -1;
  EXPECT_EQ(GfxKillRunningProcess(W(dir).c_str(), W(name).c_str(), 0, FALSE, &ended, &failed, 0), 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(failed, 0);
  // Waiting before the last search makes sure that the process has ended, so that the search
  // cannot still meet it.
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 5000), WAIT_OBJECT_0);
  CloseHandle(pi.hProcess);
  EXPECT_EQ(GfxFindProcess(nullptr, W(name).c_str(), 0, &found, FALSE), 0);
}

TEST(ProcessHelpersTest, KillByIdRefusesWhatItMustNotEnd) {
  EXPECT_EQ(GfxKillProcessById(0, 0), -1);  // would be the whole process group
  EXPECT_EQ(GfxKillProcessById(1, 0), -1);
  EXPECT_EQ(GfxKillProcessById(static_cast<DWORD>(::getpid()), 0), -1);
  // The number lies above the highest process id Linux hands out, yet is still positive as a
  // pid_t. A negative one would name a process group in kill().
  EXPECT_EQ(GfxKillProcessById(0x7FFFFFF0u, 0), -1);  // no such process
  PROCESS_INFORMATION pi{};
  ASSERT_EQ(GfxCreateProcess(u"sleep 30", FALSE, 0, &pi, nullptr), 1);
  EXPECT_EQ(GfxKillProcessById(pi.dwProcessId, 0), 1);
  EXPECT_EQ(WaitForSingleObject(pi.hProcess, 5000), WAIT_OBJECT_0);
  CloseHandle(pi.hProcess);
  EXPECT_EQ(GfxKillProcessByName(u"x", FALSE), 0);
  EXPECT_EQ(GfxIsProcessRunning(0x7FFFFFF0u, nullptr), 0);
  int error = 0;
  EXPECT_EQ(GfxGetProcessFilePath(0x7FFFFFF0u, nullptr, &error), 0);
  EXPECT_EQ(error, -2);
}

TEST(ProcessHelpersTest, AdbDeviceLines) {
  // Holds what the parser has to cope with: notices before and after the list, a tab or a blank
  // behind the serial, and both kinds of line end.
  const std::string text =
      "* daemon not running; starting now at tcp:5037\n"
      "List of devices attached\n"
      "ABC123\tdevice usb:1-1 product:p model:P5 device:d\r\n"
      "DEF456 unauthorized usb:1-2 model:P6\n"
      "GHI789 offline\n"
      "* daemon started successfully\n"
      "\n";
  const auto devices = GfxParseAdbDeviceList(text.data(), text.size());
  ASSERT_EQ(devices.size(), 3u);
  // An item is the serial, a slash and the model. '@' goes before the model of the unauthorized
  // device, and the offline one, which names no model, gets '*'.
  EXPECT_EQ(devices[0].item, u"ABC123/P5");
  EXPECT_EQ(devices[1].item, u"DEF456/@P6");
  EXPECT_EQ(devices[2].item, u"GHI789/*");
  EXPECT_EQ(devices[1].serial, u"DEF456");
  EXPECT_TRUE(GfxParseAdbDeviceList("ABC device", 10).empty());  // no header

  // A stand-in adb that prints the recorded list.
  const std::string dir = korvath::testing::MakeTempDir("adb");
  korvath::testing::WriteFile(dir + "/list.txt", text);
  // Answers to "devices -l" alone; with other arguments it prints nothing and fails.
  korvath::testing::WriteFile(dir + "/adb", "#!/bin/sh\n[ \"$1 $2\" = \"devices -l\" ] && cat \"" + dir + "/list.txt\"\n");
  ::chmod((dir + "/adb").c_str(), 0755);
  TCHAR serial[MAX_PATH] = u"old", model[MAX_PATH] = u"old";
  // Returns the number of devices listed, not the position of the match. The wanted serial is
  // compared without regard to case, and the model comes back without the '@' it has in the item.
  // With no serial wanted, as below, the first device is taken.
  EXPECT_EQ(GfxCheckAndroidDevices(nullptr, nullptr, W(dir + "/adb").c_str(), serial, model, u"def456"), 3);
  EXPECT_EQ(std::u16string(serial), u"DEF456");
  EXPECT_EQ(std::u16string(model), u"P6");
  EXPECT_EQ(GfxCheckAndroidDevices(nullptr, nullptr, W(dir + "/adb").c_str(), serial, model, nullptr), 3);
  EXPECT_EQ(std::u16string(serial), u"ABC123");
  EXPECT_EQ(GfxCheckAndroidDevices(nullptr, nullptr, W(dir + "/none").c_str(), serial, model, nullptr), 0);
  // When adb cannot be run the old serial is cleared, so a caller does not go on with a device
  // from an earlier call.
  EXPECT_EQ(serial[0], 0);
}

}  // namespace

// A run with its own working folder, its own stop switch and bytes for its input.
TEST(ProcessHelpersTest, ARunHasItsOwnFolderStopAndInput) {
  const std::string dir = korvath::testing::MakeTempDir("runopts");
  // The working folder belongs to the whole process, so moving it for one run would also shift the
  // relative paths of other threads.
  char before[4096];
  ASSERT_NE(::getcwd(before, sizeof before), nullptr);
  int len = -1, ok = -1;
  console_run_opts_s opts;
  opts.folder = dir;
  const std::string input = "secret\n";
  // The options hold a pointer, so the string must live until the run has ended.
  opts.input = &input;
  char* out = GfxRunConsoleArgsEx({"/bin/sh", "-c", "read x; pwd; echo \"$x\""}, opts, &len, &ok, 10000, nullptr,
                                  nullptr, nullptr);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(std::string(out, static_cast<size_t>(len)), platform::ResolveExisting(dir) + "\nsecret\n");
  std::free(out);
  EXPECT_EQ(ok, 1);
  char after[4096];
  ASSERT_NE(::getcwd(after, sizeof after), nullptr);
  EXPECT_STREQ(before, after);  // the process's own folder never moves

  // A folder that does not exist: the program cannot start.
  opts.folder = dir + "/missing";
  opts.input = nullptr;
  // Starts at 0, which would read as success, so that the -1 checked below must have been written
  // by the call.
  DWORD code = 0;
  opts.exitCode = &code;
  out = GfxRunConsoleArgsEx({"true"}, opts, &len, &ok, 10000, nullptr, nullptr, nullptr);
  // free accepts null, so the buffer can be released without looking at what a failed start
  // returns.
  std::free(out);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(code, 0xFFFFFFFFu);

  // The stop switch ends its own run and leaves another one running.
  std::atomic<bool> stopA{false}, stopB{false};
  console_run_opts_s a, b;
  a.stop = &stopA;
  b.stop = &stopB;
  int okA = -1, okB = -1;
  std::atomic<bool> aDone{false};
  std::thread ta([&] {
    std::free(GfxRunConsoleArgsEx({"sleep", "30"}, a, &len, &okA, 0, nullptr, nullptr, nullptr));
    aDone = true;
  });
  std::atomic<bool> bDone{false};
  std::thread tb([&] {
    // A length of its own: the other thread writes to len, and two threads writing one int would
    // be a data race.
    int l = 0;
    std::free(GfxRunConsoleArgsEx({"sleep", "30"}, b, &l, &okB, 0, nullptr, nullptr, nullptr));
    bDone = true;
  });
  std::this_thread::sleep_for(300ms);
  const auto start = std::chrono::steady_clock::now();
  stopA = true;
  ta.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_TRUE(aDone);
  // Gives the second run time to end by mistake, should the first switch reach it as well.
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(bDone);
  // Must come before the join, which would otherwise wait for the rest of the 30 s.
  stopB = true;
  tb.join();
}

TEST(ProcessHelpersTest, AFileIsReadAsStandardInput) {
  const std::string dir = korvath::testing::MakeTempDir("runinput");
  std::string bytes(300000, 'x');  // larger than a pipe holds
  bytes += "\nend\n";
  korvath::testing::WriteFile(dir + "/in.dump", bytes);
  console_run_opts_s opts;
  opts.inputFile = dir + "/in.dump";
  int len = -1, ok = -1;
  char* out = GfxRunConsoleArgsEx({"wc", "-c"}, opts, &len, &ok, 10000, nullptr, nullptr,
                                  nullptr);
  ASSERT_NE(out, nullptr);
  // wc prints the bare number when it reads standard input: 300000 + 5 bytes give "300005".
  EXPECT_EQ(std::string(out, static_cast<size_t>(len)), std::to_string(bytes.size()) + "\n");
  std::free(out);
  EXPECT_EQ(ok, 1);
  // A file that cannot be opened starts nothing.
  DWORD code = 0;
  opts.exitCode = &code;
  opts.inputFile = dir + "/missing.dump";
  out = GfxRunConsoleArgsEx({"cat"}, opts, &len, &ok, 10000, nullptr, nullptr, nullptr);
  std::free(out);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(code, 0xFFFFFFFFu);
}

TEST(ProcessHelpersTest, AProgramNameIsTriedAsGivenWithoutExeThenOnPath) {
  const std::string dir = korvath::testing::MakeTempDir("resolve");
  korvath::testing::WriteFile(dir + "/tool.exe", "#!/bin/sh\n");
  korvath::testing::WriteFile(dir + "/plain", "#!/bin/sh\n");
  // Looked up first, because the table expects the same path for the Windows-style name:
  // "C:\nowhere\sh.exe" is cut to sh.exe, then to sh, and that is found on PATH.
  const std::string sh = GfxResolveConsoleProgram("sh");
  struct Case {
    std::string given, expected;
  } cases[] = {
      {dir + "/tool.exe", dir + "/tool.exe"},            // as given
      {dir + "/plain.exe", dir + "/plain"},              // without ".exe"
      {"C:\\nowhere\\sh.exe", sh},                       // the file name on PATH
      {"/no/such/folder/no-such-tool-kv", "/no/such/folder/no-such-tool-kv"},  // nothing: as given
  };
  // Must stop the test on an empty result, as the next line reads the first character.
  ASSERT_FALSE(sh.empty());
  EXPECT_EQ(sh[0], '/');
  for (const auto& c : cases) EXPECT_EQ(GfxResolveConsoleProgram(c.given), c.expected) << c.given;
}
