// Build scripts and Qt tools of the code generators.
#include "codegen_build_script.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace {

// Finds Qt tools, quotes shell arguments and writes sh scripts. CodeGenWriteShellScript joins
// commands whose arguments passed through CodeGenShellQuote, and CodeGenShellScriptArgs gives the
// argument list that runs the result. CodeGenQtToolPath reduces a tool name and tries its folders
// in turn until IsProgram accepts a regular, executable file.
bool IsProgram(const std::string& path) {
  struct stat st{};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat st{};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The Qt 6 name of a Windows tool name: no folder, no ".exe", qmake as qmake6.
std::string ToolName(std::u16string_view tool) {
  // The folder goes first, then the extension, then the rename: "C:\Qt\bin\qmake.EXE" becomes
  // qmake.EXE, qmake and at last qmake6.
  std::string name = platform::WideToUtf8(tool);
  const size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  if (name.size() > 4) {
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    if (ext == ".exe") name.resize(name.size() - 4);
  }
  if (name == "qmake") name = "qmake6";
  return name;
}

}  // namespace

BRENNIC_API std::string CodeGenShellQuote(const std::string& arg) {
  std::string out = "'";
  for (char c : arg) {
    // A single-quoted sh string can't contain a quote, so the string is closed, an escaped quote
    // added and the string reopened: it's becomes 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  out += '\'';
  return out;
}

BRENNIC_API std::string CodeGenShellQuote(std::u16string_view arg) { return CodeGenShellQuote(platform::WideToUtf8(arg)); }

BRENNIC_API std::u16string CodeGenQtToolPath(const TCHAR* qtCoreDir, const TCHAR* tool) {
  if (!tool || !*tool) return {};
  const std::string name = ToolName(tool);
  if (name.empty()) return {};
  std::string dir = qtCoreDir && *qtCoreDir ? platform::NativePath(qtCoreDir) : std::string();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // The given folder goes before the system's. An empty one fails this test, which keeps the
  // search out of /bin and /libexec.
  if (IsFolder(dir)) {
    for (const char* sub : {"/bin/", "/libexec/"})
      if (IsProgram(dir + sub + name)) return platform::Utf8ToWide(dir + sub + name);
  }
  for (const char* sub : {"/usr/lib/qt6/bin/", "/usr/lib/qt6/libexec/"})
    if (IsProgram(sub + name)) return platform::Utf8ToWide(sub + name);
  return {};
}

BRENNIC_API BOOL CodeGenWriteShellScript(const TCHAR* path, const std::vector<std::vector<std::u16string>>& commands) {
  if (!path || !*path) return FALSE;
  // With set -e the script stops at the first command that fails, so later steps don't run on its
  // missing results.
  std::string text = "#!/bin/sh\nset -e\n";
  for (const auto& command : commands) {
    if (command.empty()) continue;
    std::string line;
    for (const auto& arg : command) {
      if (!line.empty()) line += ' ';
      line += CodeGenShellQuote(std::u16string_view(arg));
    }
    text += line + "\n";
  }
  const std::string native = platform::NativePath(path);
  if (!platform::WriteFileAtomically(native, text.data(), text.size())) return FALSE;
  // A failed chmod returns FALSE although the script has been written.
  return ::chmod(native.c_str(), 0755) == 0 ? TRUE : FALSE;
}

BRENNIC_API std::vector<std::string> CodeGenShellScriptArgs(const TCHAR* path) {
  return {"/bin/sh", platform::NativePath(path ? path : u"")};
}

std::u16string CodeGenFileNamePart(const TCHAR* name, const char16_t* fallback) {
  std::u16string out = name ? name : u"";
  // Separators and control characters become '_', so "a/b:c" gives a_b_c. "." and ".." are refused
  // below because they name folders.
  for (char16_t& c : out)
    if (c == u'\\' || c == u'/' || c == u':' || c < 0x20 || c == 0x7F) c = u'_';
  if (out.empty() || out == u"." || out == u"..") return fallback ? fallback : u"";
  return out;
}
