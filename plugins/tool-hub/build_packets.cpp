// The parts of a build packet taken from a row's texts: the command text's
// path and parameters, the output pattern and the log file name.
#include <cstdio>

#include "build_worker.h"
#include "platform/base/codepage.h"

namespace siltra {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trim(const std::u16string& text) {
  size_t from = 0, to = text.size();
  while (from < to && IsBlank(text[from])) ++from;
  while (to > from && IsBlank(text[to - 1])) --to;
  return text.substr(from, to - from);
}

void ReplaceAll(std::u16string& text, const std::u16string& what, const std::u16string& with) {
  if (what.empty()) return;
  size_t at = 0;
  while ((at = text.find(what, at)) != std::u16string::npos) {
    text.replace(at, what.size(), with);
    at += with.size();
  }
}

}  // namespace

build_command_s ParseBuildCommandText(const std::u16string& text) {
  const std::u16string t = Trim(text);
  build_command_s out;
  const size_t gt = t.find(u'>');
  if (gt == std::u16string::npos) {
    out.path = t;  // a '?' is part of the path here
    return out;
  }
  size_t i = gt + 1;
  while (i < t.size() && IsBlank(t[i])) ++i;
  if (i < t.size() && (t[i] == u':' || t[i] == u'=' || t[i] == u'>')) {
    ++i;
    while (i < t.size() && IsBlank(t[i])) ++i;
  }
  const size_t q = t.find(u'?', i);
  if (q == std::u16string::npos) {
    out.path = Trim(t.substr(i));
  } else {
    out.path = Trim(t.substr(i, q - i));
    out.params = t.substr(q + 1);
  }
  return out;
}

std::u16string ExpandOutputPattern(const std::u16string& pattern, const std::u16string& mode,
                                   const std::u16string& target, const std::u16string& project) {
  std::u16string out = pattern;
  ReplaceAll(out, u"${BUILDMODE}", mode);
  ReplaceAll(out, u"${TARGET}", target);
  if (!project.empty()) ReplaceAll(out, u"${PRJ_NAME}", project);
  return out;
}

std::u16string BuildLogFileName(const std::u16string& logFolder, const SYSTEMTIME& t, int index) {
  char name[64];
  std::snprintf(name, sizeof name, "%04d%02d%02d_%02d%02d%02d_%d.xml", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond, index);
  return logFolder + platform::Utf8ToWide(name);
}

std::u16string PathFolder(const std::u16string& path) {
  const size_t at = path.find_last_of(u"\\/");
  return at == std::u16string::npos ? std::u16string() : path.substr(0, at);
}

}  // namespace siltra
