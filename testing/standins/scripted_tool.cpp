// scripted_tool: a stand-in for outside programs (adb, aapt ...) that records
// how it was started and answers as a script tells it.
//
// Use: copy the built program (KV_SCRIPTED_TOOL) into a test folder under the
// name of the program it stands for (a copy, not a symbolic link: the console
// runner resolves links), e.g. <dir>/adb, and write <dir>/adb.script beside
// it. The script is found as
//   1. the program path as started (argv[0], or /proc/self/exe when argv[0]
//      holds no '/') followed by ".script";
//   2. else the file named by the environment variable KORVATH_SCRIPTED_TOOL_SCRIPT.
// Without a script every run prints nothing and exits with 0.
//
// Record: every run appends one line to the record file (see
// scripted_tool_record.h for the quoting; korvath_standin::ReadRecords reads
// it back), argv[0] first. The record file is the one named by a `record`
// line of the script, else by KORVATH_STANDIN_RECORD, else the program path
// followed by ".record". The record is written before the script's actions run.
//
// Script: lines; blank lines and lines beginning with '#' are skipped.
//   record <path>          where records go (anywhere in the file)
//   when <word>...         begins a rule matched against argv[1..]: each word
//                          is a glob (fnmatch) for one argument; an unquoted
//                          "**" matches any number of arguments (also none).
//                          Words are separated by blanks; "..." quotes a word
//                          with the escapes below. `when` alone matches a run
//                          without arguments.
//   program <glob>         the rule holds only when the file name of argv[0]
//                          matches (for one script shared through the variable)
//   times <n>              the rule is used at most n times (uses are counted
//                          in the file <script>.count)
//   stdout <text>          writes text and '\n' to standard output
//   stdout-raw <text>      writes text without '\n'
//   stdout-file <word>     writes the bytes of the file named (nothing when
//                          it cannot be read), in pieces as a pipe takes them
//   stderr <text>, stderr-raw <text>   the same on standard error
//   sleep <ms>             waits (output written before is flushed)
//   delete <word>          removes the file named
//   append <word> <word>   appends the second text to the file named by the first
//   exit <n>               the exit status (0 by default)
// The first rule whose `when` (and `program`, `times`) fit is run; its
// actions run in their order, `exit` applies at the end. When no rule fits
// the run prints "scripted_tool: no rule for: <record line>" on standard
// error and exits with 1.
// Texts (the rest of the line after one blank) and quoted words take the
// escapes \n \r \t \\ \" \xHH and the substitutions {N} (argument N, 0 is
// argv[0]; empty when missing), {size:N} (byte size of the file named by
// argument N, -1 when it cannot be read) and {{ (a '{').
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "scripted_tool_record.h"

namespace {

using Args = std::vector<std::string>;

std::string ProgramPath(const char* argv0) {
  if (argv0 != nullptr && std::strchr(argv0, '/') != nullptr) return argv0;
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return argv0 != nullptr ? argv0 : "";
  buf[n] = '\0';
  return buf;
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::string Substitute(const std::string& text, const Args& argv) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '{') {
      out.push_back(c);
      continue;
    }
    if (i + 1 < text.size() && text[i + 1] == '{') {
      out.push_back('{');
      ++i;
      continue;
    }
    const size_t close = text.find('}', i);
    if (close == std::string::npos) {
      out.push_back(c);
      continue;
    }
    const std::string key = text.substr(i + 1, close - i - 1);
    bool size = false;
    std::string num = key;
    if (key.rfind("size:", 0) == 0) {
      size = true;
      num = key.substr(5);
    }
    if (num.empty() || num.find_first_not_of("0123456789") != std::string::npos) {
      out.push_back(c);
      continue;
    }
    const size_t n = static_cast<size_t>(std::strtoul(num.c_str(), nullptr, 10));
    const std::string arg = n < argv.size() ? argv[n] : std::string();
    if (size) {
      struct stat st {};
      out += (!arg.empty() && ::stat(arg.c_str(), &st) == 0) ? std::to_string(static_cast<long long>(st.st_size))
                                                             : std::string("-1");
    } else {
      out += arg;
    }
    i = close;
  }
  return out;
}

// Escapes of a text (\n \r \t \\ \" \xHH).
std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 >= text.size()) {
      out.push_back(text[i]);
      continue;
    }
    const char e = text[++i];
    switch (e) {
      case 'n': out.push_back('\n'); break;
      case 'r': out.push_back('\r'); break;
      case 't': out.push_back('\t'); break;
      case 'x':
        if (i + 2 < text.size() + 0 && korvath_standin::HexDigit(text[i + 1]) >= 0 &&
            korvath_standin::HexDigit(text[i + 2]) >= 0) {
          out.push_back(static_cast<char>(korvath_standin::HexDigit(text[i + 1]) * 16 +
                                          korvath_standin::HexDigit(text[i + 2])));
          i += 2;
        } else {
          out.push_back('x');
        }
        break;
      default: out.push_back(e);
    }
  }
  return out;
}

struct Word {
  std::string text;
  bool quoted = false;
};

// Blank-separated words; "..." groups with escapes.
std::vector<Word> SplitWords(const std::string& line) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    Word w;
    if (line[i] == '"') {
      w.quoted = true;
      std::string raw;
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size()) raw.push_back(line[i++]);
        raw.push_back(line[i++]);
      }
      ++i;  // the closing quote
      w.text = Unescape(raw);
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t') w.text.push_back(line[i++]);
    }
    words.push_back(std::move(w));
  }
  return words;
}

bool MatchFrom(const std::vector<Word>& pattern, size_t p, const Args& args, size_t a) {
  if (p == pattern.size()) return a == args.size();
  if (!pattern[p].quoted && pattern[p].text == "**") {
    for (size_t k = a; k <= args.size(); ++k)
      if (MatchFrom(pattern, p + 1, args, k)) return true;
    return false;
  }
  if (a >= args.size()) return false;
  if (::fnmatch(pattern[p].text.c_str(), args[a].c_str(), 0) != 0) return false;
  return MatchFrom(pattern, p + 1, args, a + 1);
}

struct Action {
  std::string verb, rest;
};

struct Rule {
  int index = 0;
  std::vector<Word> when;
  std::string program;
  long times = -1;
  std::vector<Action> actions;
};

void Parse(const std::string& script, std::string& record, std::vector<Rule>& rules) {
  std::istringstream in(script);
  std::string line;
  Rule* cur = nullptr;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t s = 0;
    while (s < line.size() && (line[s] == ' ' || line[s] == '\t')) ++s;
    if (s >= line.size() || line[s] == '#') continue;
    const size_t sp = line.find(' ', s);
    const std::string verb = line.substr(s, sp == std::string::npos ? std::string::npos : sp - s);
    const std::string rest = sp == std::string::npos ? std::string() : line.substr(sp + 1);
    if (verb == "record") {
      record = rest;
    } else if (verb == "when") {
      rules.emplace_back();
      cur = &rules.back();
      cur->index = static_cast<int>(rules.size()) - 1;
      cur->when = SplitWords(rest);
    } else if (cur == nullptr) {
      continue;
    } else if (verb == "program") {
      cur->program = rest;
    } else if (verb == "times") {
      cur->times = std::strtol(rest.c_str(), nullptr, 10);
    } else {
      cur->actions.push_back({verb, rest});
    }
  }
}

std::map<int, long> ReadCounts(const std::string& path) {
  std::map<int, long> counts;
  std::ifstream in(path);
  int rule = 0;
  long n = 0;
  while (in >> rule >> n) counts[rule] = n;
  return counts;
}

void WriteCounts(const std::string& path, const std::map<int, long>& counts) {
  std::ofstream out(path, std::ios::trunc);
  for (const auto& [rule, n] : counts) out << rule << ' ' << n << '\n';
}

void Write(FILE* f, const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), f);
  std::fflush(f);
}

}  // namespace

int main(int argc, char** argv) {
  Args args(argv, argv + argc);
  const std::string program = ProgramPath(argc > 0 ? argv[0] : nullptr);

  std::string scriptPath = program + ".script";
  std::string script;
  if (!ReadFile(scriptPath, script)) {
    const char* env = std::getenv("KORVATH_SCRIPTED_TOOL_SCRIPT");
    scriptPath = env != nullptr ? env : "";
    if (scriptPath.empty() || !ReadFile(scriptPath, script)) scriptPath.clear(), script.clear();
  }
  std::string record;
  std::vector<Rule> rules;
  Parse(script, record, rules);
  if (record.empty()) {
    const char* env = std::getenv("KORVATH_STANDIN_RECORD");
    record = (env != nullptr && *env != '\0') ? env : program + ".record";
  }
  const std::string line = korvath_standin::RecordLine(args);
  if (FILE* f = std::fopen(record.c_str(), "ab")) {
    Write(f, line);
    std::fclose(f);
  }
  if (scriptPath.empty()) return 0;

  const Args rest(args.begin() + (args.empty() ? 0 : 1), args.end());
  std::string base = program;
  if (const size_t slash = base.rfind('/'); slash != std::string::npos) base = base.substr(slash + 1);
  const std::string countPath = scriptPath + ".count";
  std::map<int, long> counts = ReadCounts(countPath);
  const Rule* chosen = nullptr;
  for (const Rule& r : rules) {
    if (!r.program.empty() && ::fnmatch(r.program.c_str(), base.c_str(), 0) != 0) continue;
    if (r.times >= 0 && counts[r.index] >= r.times) continue;
    if (!MatchFrom(r.when, 0, rest, 0)) continue;
    chosen = &r;
    break;
  }
  if (chosen == nullptr) {
    Write(stderr, "scripted_tool: no rule for: " + line);
    return 1;
  }
  if (chosen->times >= 0) {
    ++counts[chosen->index];
    WriteCounts(countPath, counts);
  }
  int status = 0;
  for (const Action& a : chosen->actions) {
    const std::string text = Substitute(Unescape(a.rest), args);
    if (a.verb == "stdout") {
      Write(stdout, text + "\n");
    } else if (a.verb == "stdout-raw") {
      Write(stdout, text);
    } else if (a.verb == "stdout-file") {
      const std::vector<Word> words = SplitWords(a.rest);
      std::string bytes;
      if (!words.empty() && ReadFile(Substitute(words[0].text, args), bytes)) Write(stdout, bytes);
    } else if (a.verb == "stderr") {
      Write(stderr, text + "\n");
    } else if (a.verb == "stderr-raw") {
      Write(stderr, text);
    } else if (a.verb == "sleep") {
      const long ms = std::strtol(a.rest.c_str(), nullptr, 10);
      struct timespec ts {ms / 1000, (ms % 1000) * 1000000L};
      while (::nanosleep(&ts, &ts) != 0 && errno == EINTR) {
      }
    } else if (a.verb == "delete" || a.verb == "append") {
      const std::vector<Word> words = SplitWords(a.rest);
      if (words.empty()) continue;
      const std::string target = Substitute(words[0].text, args);
      if (a.verb == "delete") {
        std::remove(target.c_str());
      } else if (FILE* f = std::fopen(target.c_str(), "ab")) {
        if (words.size() > 1) Write(f, Substitute(words[1].text, args));
        std::fclose(f);
      }
    } else if (a.verb == "exit") {
      status = static_cast<int>(std::strtol(a.rest.c_str(), nullptr, 10));
    }
  }
  return status;
}
