#include "platform/sys/autostart.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "object_names.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"

namespace platform {
namespace {

// Characters that make an Exec argument need quotes.
bool Reserved(char c) {
  static const std::string kReserved = " \t\n\"'\\><~|&;$*?#()`";
  return kReserved.find(c) != std::string::npos;
}

// Command-line words: double quotes group blanks, and are not part of the word.
std::vector<std::string> SplitCommand(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (char c : text) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word.push_back(c);
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

// The general escapes of a string value (applied after the quoting rule).
std::string EscapeValue(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

bool MakeFolders(const std::string& folder) {
  std::string partial;
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i == folder.size() || folder[i] == '/') {
      partial = folder.substr(0, i);
      if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  struct stat st;
  return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::string AutostartFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/autostart";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.config/autostart";
}

// Registry value names compare without letter case (ASCII, Latin-1, Greek
// and Cyrillic letters), so the entry's file name is made from the name in
// lower case: every spelling of one value finds the same entry.
std::u16string LowerFold(std::u16string name) {
  for (char16_t& c : name) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) ||
        (c >= 0x410 && c <= 0x42F))
      c = static_cast<char16_t>(c + 0x20);
    else if (c >= 0x400 && c <= 0x40F)
      c = static_cast<char16_t>(c + 0x50);
  }
  return name;
}

std::string AutostartEntryPath(const std::u16string& valueName) {
  return AutostartFolder() + "/" + detail::ObjectFileName("korvath-", LowerFold(valueName), false) + ".desktop";
}

std::string AutostartExecLine(const std::u16string& command) {
  std::string text = WideToUtf8(command);
  struct stat st;
  std::vector<std::string> words;
  if (::stat(NativePath(command).c_str(), &st) == 0)
    words.push_back(NativePath(command));  // a path with blanks, unquoted
  else
    words = SplitCommand(text);
  std::string exec;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i) exec.push_back(' ');
    std::string arg;
    bool quote = words[i].empty();
    for (char c : words[i]) quote = quote || Reserved(c);
    if (quote) arg.push_back('"');
    for (char c : words[i]) {
      if (c == '%') {
        arg += "%%";
        continue;
      }
      if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) arg.push_back('\\');
      arg.push_back(c);
    }
    if (quote) arg.push_back('"');
    exec += arg;
  }
  return EscapeValue(exec);
}

bool WriteAutostartEntry(const std::u16string& valueName, const std::u16string& command) {
  if (valueName.empty()) return false;
  const std::string folder = AutostartFolder();
  if (!MakeFolders(folder)) return false;
  std::string entry = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
  entry += "Name=" + EscapeValue(WideToUtf8(valueName)) + "\n";
  entry += "Exec=" + AutostartExecLine(command) + "\n";
  entry += "Terminal=false\nX-GNOME-Autostart-enabled=true\n";
  return WriteFileAtomically(AutostartEntryPath(valueName), entry.data(), entry.size());
}

bool RemoveAutostartEntry(const std::u16string& valueName) {
  if (valueName.empty()) return false;
  return ::unlink(AutostartEntryPath(valueName).c_str()) == 0 || errno == ENOENT;
}

}  // namespace platform
