// The version file around a build: a backup written atomically before the
// file is stamped with the build's date, time and commit, and copied back
// byte for byte afterwards. A backup still on disk when a build starts was
// left by a build that never restored (a crash or a killed program): it holds
// the original and is restored first.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "build_worker.h"
#include "file_data.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "rel_path.h"

namespace siltra {

namespace {

namespace fs = std::filesystem;

bool IsFile(const std::u16string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(platform::NativePath(path), ec);
}

bool ReadBytes(const std::u16string& path, std::string* out) {
  std::ifstream in(platform::NativePath(path), std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  *out = s.str();
  return !in.bad();
}

bool WriteBytes(const std::u16string& path, const std::string& bytes) {
  return platform::WriteFileAtomically(platform::NativePath(path), bytes.data(), bytes.size());
}

void RemoveFile(const std::u16string& path) {
  std::error_code ec;
  fs::remove(platform::NativePath(path), ec);
}

void Log(build_env_s& env, const std::u16string& line) {
  if (env.log) env.log(line);
}

void ReplaceAll(std::u16string& text, const std::u16string& what, const std::u16string& with) {
  size_t at = 0;
  while ((at = text.find(what, at)) != std::u16string::npos) {
    text.replace(at, what.size(), with);
    at += with.size();
  }
}

// Copies the backup over the version file and removes the backup.
bool PutBackupBack(const version_stamp_s& stamp) {
  std::string bytes;
  if (!ReadBytes(stamp.backup, &bytes) || !WriteBytes(stamp.path, bytes)) return false;
  RemoveFile(stamp.backup);
  return true;
}

}  // namespace

version_stamp_s StampVersionFile(build_env_s& env, const std::u16string& versionFile,
                                 const std::u16string& solutionFolder, const std::u16string& date,
                                 const std::u16string& time, const std::u16string& shortCommit) {
  version_stamp_s stamp;
  if (versionFile.empty()) return stamp;
  stamp.path = Rel2Abs(versionFile, solutionFolder);
  if (stamp.path.empty()) return stamp;
  stamp.backup = stamp.path + u".bak";

  // A backup left behind holds the original: it goes back first.
  if (IsFile(stamp.backup)) {
    if (PutBackupBack(stamp)) {
      Log(env, JobLineTimeStamp() + u"> ▶Version file is restored from the backup of an unfinished build. (" +
                   stamp.backup + u")\r\n");
    } else {
      // Neither stamp nor touch a file whose original could not be put back.
      Log(env, JobLineTimeStamp() + u"> ■Version file not stamped (the backup " + stamp.backup +
                   u" could not be restored).\r\n");
      stamp.backup.clear();
      return stamp;
    }
  }
  // A missing version file stays missing.
  if (!IsFile(stamp.path)) return stamp;

  std::string original;
  if (!ReadBytes(stamp.path, &original) || !WriteBytes(stamp.backup, original)) {
    Log(env,
        JobLineTimeStamp() + u"> ■Version file not stamped (no backup could be written). (" + stamp.path + u")\r\n");
    RemoveFile(stamp.backup);
    return stamp;
  }

  TCHAR* wide = nullptr;
  BYTE mark = 0;
  int kind = 0;
  GfxLoadFileTextData(stamp.path.c_str(), &wide, nullptr, nullptr, &mark, &kind);
  if (!wide) {  // an empty file: nothing to stamp, the backup restores it as it is
    stamp.stamped = true;
    return stamp;
  }
  std::u16string text(wide);
  std::free(wide);
  ReplaceAll(text, u"//#define AUTO_BUILD_ON", u"#define AUTO_BUILD_ON");
  ReplaceAll(text, u"${DATE}", date);
  ReplaceAll(text, u"${TIME}", time);
  ReplaceAll(text, u"${COMMIT_ID}", shortCommit);
  std::string bytes = mark ? std::string("\xEF\xBB\xBF") : std::string();
  bytes += platform::WideToUtf8(text);
  stamp.stamped = true;
  if (!WriteBytes(stamp.path, bytes)) {
    Log(env, JobLineTimeStamp() + u"> ■Version file could not be written. (" + stamp.path + u")\r\n");
    return stamp;
  }
  Log(env, JobLineTimeStamp() + u"> ▶ APP Version : (" + date + u"_" + time + u"_" + shortCommit + u")\r\n");
  return stamp;
}

void RestoreVersionFile(build_env_s& env, const version_stamp_s& stamp) {
  if (stamp.backup.empty() || !IsFile(stamp.backup)) return;
  if (PutBackupBack(stamp)) {
    Log(env, JobLineTimeStamp() + u"> ▶Version file is restored.\r\n");
  } else {
    Log(env,
        JobLineTimeStamp() + u"> ■Version file could not be restored; the backup stays. (" + stamp.backup + u")\r\n");
  }
}

}  // namespace siltra
