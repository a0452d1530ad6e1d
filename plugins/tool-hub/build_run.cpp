// The build of one packet on a view's worker thread: the commit of the
// solution's repository, the version stamp, devenv with its log file, the
// output check, the restore and, for automatic runs, the upload.
//
// Every command is a program with its arguments started in its own working
// folder (git in the repository root, devenv and the pre-processing command
// in the solution folder); the process's own folder never changes and no
// command goes through a shell.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "build_worker.h"
#include "file_checks.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "process_helpers.h"
#include "rel_path.h"

namespace siltra {

namespace {

namespace fs = std::filesystem;

std::u16string W(const char* utf8) { return platform::Utf8ToWide(utf8); }

bool IsFile(const std::u16string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(platform::NativePath(path), ec);
}

bool IsFolder(const std::u16string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(platform::NativePath(path), ec);
}

void RemoveFile(const std::u16string& path) {
  std::error_code ec;
  fs::remove(platform::NativePath(path), ec);
}

std::u16string Text(const TCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

void Log(build_env_s& env, const std::u16string& line) {
  if (env.log) env.log(line);
}

struct run_ctx_s {
  bool started = false;
};

int IgnoreOutput(void*, const char*, int, int, int, int) { return 0; }

// Notes that the program started (a failure after the start is a time-out).
int NoteStart(void* context, int, int event, DWORD, const char*, HANDLE, int, int) {
  if (event == 2) static_cast<run_ctx_s*>(context)->started = true;
  return 0;
}

struct run_result_s {
  bool started = false;
  bool ok = false;       // ran to its end (a stopped run: see `stopped`)
  bool stopped = false;  // ended by the stop switch
  std::string output;
};

// Runs argv in `folder`; with `keepOutput` the output is handed back, else
// it is discarded.
run_result_s RunArgs(build_env_s& env, const std::vector<std::string>& argv, const std::u16string& folder,
                     DWORD timeoutMs, bool keepOutput) {
  run_result_s r;
  console_run_opts_s opts;
  opts.folder = platform::NativePath(folder);
  opts.stop = env.stop;
  run_ctx_s ctx;
  int length = 0, ok = 0;
  char* out =
      GfxRunConsoleArgsEx(argv, opts, &length, &ok, timeoutMs, &ctx, keepOutput ? nullptr : IgnoreOutput, NoteStart);
  if (out) {
    r.output.assign(out, static_cast<size_t>(length));
    std::free(out);
  }
  r.started = ctx.started;
  r.ok = ok != 0 && ctx.started;
  r.stopped = env.stop && env.stop->load();
  return r;
}

std::string Native(const std::u16string& path) { return platform::NativePath(path); }

std::string Utf8(const std::u16string& text) { return platform::WideToUtf8(text); }

bool HasQuote(const std::u16string& text) { return text.find(u'"') != std::u16string::npos; }

// The first of the texts holding a '"' (empty when none does).
const std::u16string* FirstQuoted(std::initializer_list<const std::u16string*> texts) {
  for (const std::u16string* t : texts) {
    if (HasQuote(*t)) return t;
  }
  return nullptr;
}

std::u16string Number(const char* format, int a, int b = 0, int c = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b, c);
  return W(text);
}

int DefaultUpload(upload_ctx_s& ctx, const tool_packet_s& packet, const std::u16string& commit,
                  const std::u16string& outputFile, const std::u16string& logFile) {
  char* reply = nullptr;
  int replyLength = 0;
  const int result = UploadBuildResult(ctx, 1, 5, packet.nAppIndex, Text(packet.pszAppCode), Text(packet.pszAppName),
                                       commit, Text(packet.pszBuildTarget), Text(packet.pszBuildMode), outputFile,
                                       logFile, packet.stStart, packet.stEnd, packet.nResult, &reply, &replyLength);
  std::free(reply);
  return result;
}

}  // namespace

int RunBuildCommands(build_env_s& env, const tool_packet_s* packet, const std::vector<std::string>& argv) {
  const std::u16string folder = PathFolder(Text(packet->pszCmdBody));
  // 0: no time-out; at most about 49 days (the milliseconds must fit).
  const unsigned seconds = env.devenvTimeoutSec < 4000000u ? env.devenvTimeoutSec : 4000000u;
  const DWORD timeoutMs = seconds * 1000u;
  env.lastRunEnded = false;
  const std::u16string pre = Text(packet->pszPreCmd);
  if (!pre.empty()) {
    std::vector<std::string> preArgs;
    for (const std::u16string& a : GfxSplitCommandLine(pre.c_str())) preArgs.push_back(Utf8(a));
    if (!preArgs.empty()) {
      run_result_s r = RunArgs(env, preArgs, folder, timeoutMs, false);
      if (!r.ok) Log(env, JobLineTimeStamp() + u"> ■Pre-processing command failed. (" + pre + u")\r\n");
      if (r.stopped) {
        env.lastRunEnded = true;
        Log(env, JobLineTimeStamp() + u"> ■Build stopped. (" + Text(packet->pszCmdBody) + u")\r\n");
        return 0;
      }
    }
  }
  run_result_s r = RunArgs(env, argv, folder, timeoutMs, true);
  if (r.stopped) {
    env.lastRunEnded = true;
    Log(env, JobLineTimeStamp() + u"> ■Build stopped. (" + Text(packet->pszCmdBody) + u")\r\n");
    return 0;
  }
  if (!r.started) {
    Log(env, JobLineTimeStamp() + u"> ■Build command could not be started. (" + env.devenvPath + u")\r\n");
    return 0;
  }
  if (!r.ok) {
    env.lastRunEnded = true;
    Log(env, JobLineTimeStamp() + Number("> ■Build timed out after %d s.", static_cast<int>(env.devenvTimeoutSec)) +
                 u" (" + Text(packet->pszCmdBody) + u")\r\n");
    return 0;
  }
  return 1;
}

int BuildPacket(build_env_s& env, tool_packet_s* packet, int index, bool fetch, bool upload) {
  if (!packet) return 0;
  // The time that stamps the version file.
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::u16string dateText = Number("%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
  const std::u16string timeText = Number("%02d%02d%02d", now.wHour, now.wMinute, now.wSecond);

  // The packet in progress.
  env.previous = env.current;
  if (packet != env.current) {
    env.current = packet;
    packet->dwStartTick = GetTickCount();
    if (env.status) {
      char text[64];
      std::snprintf(text, sizeof text, "Len:%d BS:%.1f AS:%.1f (", packet->nSendLength, 0.0, 0.0);
      env.status(W(text) + Text(packet->pszCmdArgs) + u")");
    }
  }
  // The row waits; the packet's deadline.
  if (env.cell) env.cell(packet->nRowNo, 43, u"Wait");
  packet->dwDeadlineTick = GetTickCount() + static_cast<DWORD>(packet->nSleepMs);

  // The log file.
  const std::u16string logFile = BuildLogFileName(env.logFolder, now, index);
  const std::u16string cmdPath = Text(packet->pszCmdBody);

  // devenv and the solution must exist.
  if (!IsFile(env.devenvPath) || !IsFile(cmdPath)) {
    Log(env, u"* Skip build (File not found. " + cmdPath + u")\r\n");
    return 0;
  }
  // Folder and configuration.
  const std::u16string folder = PathFolder(cmdPath);
  const std::u16string mode = packet->pszBuildMode && *packet->pszBuildMode ? Text(packet->pszBuildMode) : u"Release";
  const std::u16string target =
      packet->pszBuildTarget && *packet->pszBuildTarget ? Text(packet->pszBuildTarget) : u"Win32";
  const std::u16string config = mode + u"|" + target;
  const std::u16string project = Text(packet->pszModel);
  const std::u16string pre = Text(packet->pszPreCmd);
  // A '"' in what reaches a command line is refused: nothing runs.
  if (const std::u16string* quoted = FirstQuoted({&env.devenvPath, &cmdPath, &config, &project, &pre})) {
    Log(env, u"* Skip build (A '\"' is not allowed. " + *quoted + u")\r\n");
    return 0;
  }
  RemoveFile(logFile);

  // The command: the one-line form for the log, the arguments to run.
  const std::u16string projectSwitch = project.empty() ? u" " : u" /project " + project;
  const std::u16string cmdLine = u"\"" + env.devenvPath + u"\" \"" + cmdPath + u"\" /Rebuild \"" + config + u"\" " +
                                 projectSwitch + u" /ProjectConfig \"" + config + u"\" /log \"" + logFile + u"\"";
  std::vector<std::string> argv = {Native(env.devenvPath), Native(cmdPath), "/Rebuild", Utf8(config)};
  if (!project.empty()) {
    argv.push_back("/project");
    argv.push_back(Utf8(project));
  }
  argv.insert(argv.end(), {"/ProjectConfig", Utf8(config), "/log", Native(logFile)});

  // The build starts.
  GetLocalTime(&packet->stStart);
  // The output expected.
  const std::u16string outputPattern = ExpandOutputPattern(Text(packet->pszOutDir), mode, target, project);

  // The commit of the solution's repository.
  std::u16string commit, shortCommit;
  if (!env.gitPath.empty()) {
    const std::string git = GfxResolveConsoleProgram(Native(env.gitPath));
    std::error_code ec;
    TCHAR root[MAX_PATH + 1] = {};
    if (fs::is_regular_file(git, ec) && GfxGetRepoDir(cmdPath.c_str(), root, u".git") && IsFolder(root)) {
      if (fetch) {
        RunArgs(env,
                {git, "-c", "diff.mnemonicprefix=false", "-c", "core.quotepath=false", "--no-optional-locks", "fetch",
                 "origin"},
                root, 600000, false);
      }
      run_result_s r = RunArgs(env, {git, "log", "-n1", "--pretty=format:%H"}, root, 60000, true);
      std::string id = r.ok ? r.output : std::string();
      while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
      // Only a commit id is taken (an error text is not).
      if (id.find_first_not_of("0123456789abcdef") == std::string::npos && id.size() >= 7) {
        commit = W(id.c_str());
        shortCommit = commit.substr(0, 7);
      }
    }
  }

  // The version file.
  const version_stamp_s stamp =
      StampVersionFile(env, Text(packet->pszVersionFile), folder, dateText, timeText, shortCommit);

  // The output: a stale one goes first.
  const std::u16string outputFile = outputPattern.empty() ? std::u16string() : Rel2Abs(outputPattern, folder);
  if (IsFile(outputFile)) {
    RemoveFile(outputFile);
    Log(env,
        JobLineTimeStamp() + u"> ▶Build(" + config + u") START (" + outputFile + u" Removed). (" + cmdPath + u")\r\n");
  } else {
    Log(env, JobLineTimeStamp() + u"> ▶Build(" + config + u") START. (" + cmdPath + u")\r\n");
  }

  // The pre-processing command and devenv.
  Log(env, JobLineTimeStamp() + u"> " + cmdLine + u"\r\n");
  int result = RunBuildCommands(env, packet, argv);

  // The result is the output's presence.
  GetLocalTime(&packet->stEnd);
  if (IsFile(outputFile)) {
    Log(env, JobLineTimeStamp() + u"> ◎Build(" + config + u") ENDED(SUCCESS) (" + outputFile + u").\r\n");
  } else {
    // A build that was ended (time-out, stop) stays 0: it did not finish.
    if (!env.lastRunEnded) result = 404;
    Log(env, JobLineTimeStamp() + u"> ■Build(" + config + u") FAILED (No output. " + outputFile + u").\r\n");
  }
  packet->nResult = result;
  // The row's post-processing command is carried but never run.
  if (packet->pszPostCmd && *packet->pszPostCmd) {
    Log(env, JobLineTimeStamp() + u"> Post-processing command not run. (" + Text(packet->pszPostCmd) + u")\r\n");
  }

  // The version file as it was.
  RestoreVersionFile(env, stamp);

  // Automatic runs report the result.
  if (upload) {
    const int upCnt = env.uploader ? env.uploader(env.upload, *packet, commit, outputFile, logFile)
                                   : DefaultUpload(env.upload, *packet, commit, outputFile, logFile);
    Log(env, JobLineTimeStamp() + Number("> □Result Reported.(upCnt=%d)\r\n", upCnt));
  }
  // The row shows what was built.
  if (env.cell) env.cell(packet->nRowNo, 43, cmdPath);
  return result;
}

}  // namespace siltra
