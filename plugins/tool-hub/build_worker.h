#pragma once
// The build of one packet, window-free: the Git commit, the version stamp and
// its restore, devenv with a log file, the output check and, for automatic
// runs, the upload. Runs on a view's worker thread; everything it shows goes
// through the sinks of build_env_s.
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "build_upload.h"
#include "log_buffer.h"
#include "tool_packet.h"

namespace siltra {

// ---- bworker (build_run.cpp, version_stamp.cpp, build_packets.cpp)

// What a build needs of its view, taken on the UI thread before the worker is
// signalled (the worker never reads the view's members).
struct build_env_s {
  std::u16string devenvPath;          // the run settings' devenv (VC_BUILD_TOOL)
  std::u16string gitPath;             // the run settings' Git program; empty: no Git
  std::u16string logFolder;           // the view's log folder, ending in a separator
  unsigned devenvTimeoutSec = 7200;   // devenv's time-out (0: none)
  std::atomic<bool>* stop = nullptr;  // set when the view goes: the running command is ended
  upload_ctx_s upload;                // the upload's context (a copy; the URL may get filled)

  // Sinks (called on the worker thread; they post to the UI thread).
  std::function<void(const std::u16string&)> log;                        // a job line with its CR LF
  std::function<void(int rowNo, int item, const std::u16string&)> cell;  // a cell of the row numbered rowNo
  std::function<void(const std::u16string&)> status;                     // label 3667
  // The upload; empty: UploadBuildResult.
  std::function<int(upload_ctx_s&, const tool_packet_s&, const std::u16string& commit, const std::u16string& outputFile,
                    const std::u16string& logFile)>
      uploader;

  // The packet in progress and the one before it (worker state; cleared
  // when the packet list is rebuilt).
  tool_packet_s* current = nullptr;
  tool_packet_s* previous = nullptr;
  // Set by RunBuildCommands when devenv was ended (time-out or stop).
  bool lastRunEnded = false;
};

// The path and the parameters of a row's command text (trimmed first): with a
// '>', the text before the first '>' is a label; after it blanks are skipped,
// then one ':', '=' or '>' and the blanks after it; a '?' ends the path and
// the rest are the parameters. Without '>' the whole text is the path (a '?'
// is not special then). Trailing blanks of the path are dropped.
struct build_command_s {
  std::u16string path;
  std::u16string params;
};
build_command_s ParseBuildCommandText(const std::u16string& text);

// The output pattern with ${BUILDMODE}, ${TARGET} and (when the project name
// is set) ${PRJ_NAME} replaced.
std::u16string ExpandOutputPattern(const std::u16string& pattern, const std::u16string& mode,
                                   const std::u16string& target, const std::u16string& project);

// "%s%04d%02d%02d_%02d%02d%02d_%d.xml" of the log folder, the time and the index.
std::u16string BuildLogFileName(const std::u16string& logFolder, const SYSTEMTIME& time, int index);

// The folder part of a path (before its last '\' or '/'), empty without one.
std::u16string PathFolder(const std::u16string& path);

// Builds one packet (worker thread): 1 when the commands ran and the output
// exists, 404 when the output is missing, 0 when the build was skipped,
// refused, timed out or stopped. `fetch` runs "git fetch origin" first; `upload` reports the result.
int BuildPacket(build_env_s& env, tool_packet_s* packet, int index, bool fetch, bool upload);

// Runs the packet's pre-processing command (split by the command-line rules,
// never through a shell) and then `argv`, both in the solution folder, with
// the env's time-out and stop switch. 1 when `argv` ran to its end, 0 when it
// could not start, timed out or was stopped.
int RunBuildCommands(build_env_s& env, const tool_packet_s* packet, const std::vector<std::string>& argv);

// The version file around a build (version_stamp.cpp).
struct version_stamp_s {
  std::u16string path;    // the version file, resolved against the solution folder
  std::u16string backup;  // path + ".bak"
  bool stamped = false;   // a backup was written and the file stamped
};
// Restores a backup left by a build that did not restore (logged), writes the
// new backup atomically, then stamps the file: "//#define AUTO_BUILD_ON"
// becomes "#define AUTO_BUILD_ON", ${DATE}, ${TIME} and ${COMMIT_ID} their
// values; the UTF-8 mark is kept. A missing file is left missing.
version_stamp_s StampVersionFile(build_env_s& env, const std::u16string& versionFile,
                                 const std::u16string& solutionFolder, const std::u16string& date,
                                 const std::u16string& time, const std::u16string& shortCommit);
// Copies the backup back over the version file (byte for byte) and removes
// it; logged. Nothing when there is no backup.
void RestoreVersionFile(build_env_s& env, const version_stamp_s& stamp);

}  // namespace siltra
