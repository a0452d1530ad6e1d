// The outside nine-patch drawing tool (draw9patch.jar on Java).
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "file_checks.h"
#include "platform/base/codepage.h"
#include "platform/base/sync.h"
#include "platform/fs/path.h"
#include "process_helpers.h"
#include "ui_nine_patch.h"

namespace {

// A null or empty folder stays empty, so a name appended to it is relative. Otherwise one
// separator is added only where none ends the text: "C:\jdk" becomes "C:\jdk\", and "/opt/jdk/"
// stays as it is.
std::u16string WithSeparator(const TCHAR* folder) {
  std::u16string f = folder ? folder : u"";
  if (!f.empty() && f.back() != u'\\' && f.back() != u'/') f += u'\\';
  return f;
}

bool EndsWithExe(const std::u16string& p) {
  // The length test comes first because size() - 4 is unsigned and would wrap round for shorter
  // text.
  if (p.size() < 4) return false;
  std::u16string tail = p.substr(p.size() - 4);
  for (auto& c : tail)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return tail == u".exe";
}

bool IsProgram(const std::string& native) {
  return !native.empty() && ::access(native.c_str(), X_OK) == 0 && FILEEXISTS_A(native.c_str());
}

// The native path of a program given in the system's form: "X.exe" as it is
// or as "X", else "X" on PATH; empty when none is found.
std::string ProgramPath(const std::u16string& path) {
  if (path.empty()) return {};
  std::string native = platform::NativePath(path);
  if (IsProgram(native)) return native;
  std::u16string bare = EndsWithExe(path) ? path.substr(0, path.size() - 4) : path;
  native = platform::NativePath(bare);
  if (IsProgram(native)) return native;
  // The PATH search uses only the last component, so a folder that does not exist here still leads
  // to a program: "C:\jdk\bin\java.exe" is looked up as "java".
  const size_t sep = bare.find_last_of(u"\\/");
  const std::string name = platform::WideToUtf8(sep == std::u16string::npos ? bare : bare.substr(sep + 1));
  const char* env = std::getenv("PATH");
  if (name.empty() || !env) return {};
  const std::string dirs = env;
  size_t from = 0;
  // The bound includes dirs.size() so that a list ending in ':' ends normally: the last substr is
  // then empty and the loop breaks.
  while (from <= dirs.size()) {
    const size_t to = dirs.find(':', from);
    const std::string dir = dirs.substr(from, to == std::string::npos ? std::string::npos : to - from);
    // Empty entries, as in "/bin::/usr/bin", are passed over and do not stand for the current
    // folder.
    if (!dir.empty()) {
      const std::string candidate = dir + (dir.back() == '/' ? "" : "/") + name;
      if (IsProgram(candidate)) return candidate;
    }
    if (to == std::string::npos) break;
    from = to + 1;
  }
  return {};
}

}  // namespace

namespace {

// The Java program (native, empty when missing) and the archive (system form).
void ResolveTool(LPCTSTR java, LPCTSTR archive, LPCTSTR jdkFolder, LPCTSTR sdkFolder, LPCTSTR programFolder,
                 std::string& program, std::u16string& jar) {
  const std::u16string javaPath =
      java && java[0] ? std::u16string(java) : WithSeparator(jdkFolder) + u"bin\\java.exe";
  if (archive && archive[0]) {
    jar = archive;
  } else {
    jar = WithSeparator(sdkFolder) + u"tools\\lib\\draw9patch.jar";
    // The SDK copy counts only if a folder was given and the file is there. The program folder's
    // copy is then named unchecked, so callers must test jar themselves.
    if (!sdkFolder || !sdkFolder[0] || !FILEEXISTS_W(jar.c_str())) jar = WithSeparator(programFolder) + u"draw9patch.jar";
  }
  program = ProgramPath(javaPath);
}

}  // namespace

// Resolves through the same function as GfxOpenNinePatchTool, so both agree on which program and
// archive are meant. The image is not part of this test.
int GfxNinePatchToolExists(LPCTSTR java, LPCTSTR archive, LPCTSTR jdkFolder, LPCTSTR sdkFolder, LPCTSTR programFolder) {
  std::string program;
  std::u16string jar;
  ResolveTool(java, archive, jdkFolder, sdkFolder, programFolder, program, jar);
  return !program.empty() && FILEEXISTS_W(jar.c_str()) ? 1 : 0;
}

int GfxOpenNinePatchTool(LPCTSTR image, LPCTSTR java, LPCTSTR archive, LPCTSTR jdkFolder, LPCTSTR sdkFolder,
                         LPCTSTR programFolder) {
  std::string program;
  std::u16string jar;
  ResolveTool(java, archive, jdkFolder, sdkFolder, programFolder, program, jar);
  // Everything is checked before a process is started. The null test on image must stand before
  // the file check that reads it.
  if (program.empty() || !FILEEXISTS_W(jar.c_str()) || !image || !FILEEXISTS_W(image)) return 0;
  PROCESS_INFORMATION pi{};
  const std::vector<std::string> args{program, "-jar", platform::NativePath(jar), platform::NativePath(image)};
  if (!GfxStartProgram(args, true, &pi)) return 0;
  if (pi.hProcess) CloseHandle(pi.hProcess);
  return 1;
}
