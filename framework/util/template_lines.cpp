// Template line expansion and markup escapes.
#include "template_lines.h"

#include <sys/stat.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "file_find.h"
#include "platform/base/tchar.h"
#include "platform/fs/find.h"
#include "platform/fs/path.h"
#include "str_encoding.h"
#include "str_split_lists.h"
#include "template_lines_internal.h"
#include "text_common.h"

namespace brennic_tmpl {

namespace {

bool Given(LPCTSTR text) { return text && *text; }

// The progress placeholder the template uses (the first of the list found), or null.
LPCTSTR ProgressKey(const CString& templ) {
  static const TCHAR* const kKeys[] = {_T("{PERCENTAGE}"), _T("{PERCENT}"), _T("{PROGRESS}"), _T("{PROGRESS_MSG}"),
                                       _T("{STATUS}")};
  for (const TCHAR* key : kKeys)
    if (templ.Find(key) >= 0) return key;
  return nullptr;
}

double FileMegabytes(const CString& path) {
  struct stat st {};
  std::string native = platform::ResolveExisting(platform::NativePath(path.GetString()));
  if (stat(native.c_str(), &st) != 0) return 0.0;
  return static_cast<double>(st.st_size) / 1048576.0;
}

CString NamePart(const CString& path) {
  int cut = std::max(path.ReverseFind(_T('\\')), path.ReverseFind(_T('/')));
  return path.Mid(cut + 1);
}

bool Refuse(LineGuard* guard, std::initializer_list<const TCHAR*> values) {
  if (!guard) return false;
  for (const TCHAR* v : values)
    if (HasCommandChars(v)) return true;
  return false;
}

void WriteRefused(FILE* file, LPCTSTR templ, BOOL utf8, LineGuard* guard) {
  CString line(_T("REM "));
  line += templ;
  WriteLine(file, line, utf8);
  ++guard->refused;
}

}  // namespace

bool HasCommandChars(const TCHAR* text) {
  if (!text) return false;
  for (const TCHAR* p = text; *p; ++p) {
    switch (*p) {
      case '"': case '&': case '|': case '<': case '>': case '^': case '%': case '`': case '$': case ';':
      case '\r': case '\n':
        return true;
      default:
        break;
    }
  }
  return false;
}

void WriteLine(FILE* file, const TCHAR* line, BOOL utf8) {
  if (utf8)
    FPRINT_UTF8W(file, _T("%s\r\n"), line);
  else
    FPRINT_W2A(file, _T("%s\r\n"), line);
}

int Expand5Keywords(LPCTSTR templ, FILE* file, LPCTSTR key, LPCTSTR values, const LPCTSTR pairs[8], TCHAR separator,
                    BOOL utf8, LineGuard* guard) {
  if (!file || !templ || !values || !Given(key)) return 0;
  CString pattern(templ);
  if (pattern.Find(key) < 0) return 0;
  int lines = 0;
  const TCHAR* p = values;
  while (*p) {
    const TCHAR* end = p;
    while (*end && *end != separator) ++end;
    // The value: from its first non-blank, trimmed at its end, at most 499 characters.
    const TCHAR* b = p;
    while (b < end && brennic_text::IsBlank(*b)) ++b;
    const TCHAR* e = end;
    while (e > b && brennic_text::IsBlank(e[-1])) --e;
    int length = static_cast<int>(e - b);
    if (length > 499) {
      length = 499;
      while (length > 0 && brennic_text::IsBlank(b[length - 1])) --length;
    }
    if (length > 0) {
      CString value(b, length);
      bool refused = Refuse(guard, {value.GetString()});
      for (int i = 0; i < 4 && !refused; ++i)
        if (Given(pairs[2 * i]) && Given(pairs[2 * i + 1])) refused = Refuse(guard, {pairs[2 * i + 1]});
      if (refused) {
        WriteRefused(file, templ, utf8, guard);
      } else {
        CString line(pattern);
        line.Replace(key, value);
        for (int i = 0; i < 4; ++i)
          if (Given(pairs[2 * i]) && Given(pairs[2 * i + 1])) line.Replace(pairs[2 * i], pairs[2 * i + 1]);
        WriteLine(file, line, utf8);
      }
      ++lines;
    }
    if (!*end) break;
    p = end + 1;
  }
  return lines;
}

int ExpandFilePaths(LPCTSTR templ, FILE* file, LPCTSTR pathKey, LPCTSTR baseFolder, LPCTSTR nameKey,
                    LPCTSTR slashDirKey, LPCTSTR backslashDirKey, const CStringArray* files,
                    const CStringArray* folders, BOOL utf8, LineGuard* guard) {
  if (!files || !file || !templ || !baseFolder || !Given(pathKey)) return 0;
  CString base(baseFolder);
  if (base.IsEmpty() || (base[base.GetLength() - 1] != '\\' && base[base.GetLength() - 1] != '/')) base += _T('\\');
  else if (base[base.GetLength() - 1] == '/') base.SetAt(base.GetLength() - 1, _T('\\'));
  CString pattern(templ);
  int lines = 0;
  if (pattern.Find(pathKey) >= 0) {
    LPCTSTR progressKey = ProgressKey(pattern);
    const int count = static_cast<int>(files->GetSize());
    for (int n = 1; n <= count; ++n) {
      CString rel = files->GetAt(n - 1);
      CString full = base + rel;
      if (Refuse(guard, {rel.GetString()})) {
        WriteRefused(file, templ, utf8, guard);
        ++lines;
        continue;
      }
      CString progress;
      if (progressKey)
        progress.Format(_T("[%02.1f %%%% (%d/%d)] %s (%.1f MB)"), n * 100.0 / count, n, count,
                        NamePart(rel).GetString(), FileMegabytes(full));
      int cut = std::max(rel.ReverseFind(_T('\\')), rel.ReverseFind(_T('/')));
      CString dir = cut > 0 ? rel.Left(std::min(cut, 259)) : CString();
      CString dirBack(dir), dirSlash(dir);
      dirBack.Replace(_T('/'), _T('\\'));
      dirSlash.Replace(_T('\\'), _T('/'));
      CString line(pattern);
      line.Replace(pathKey, full);
      if (Given(slashDirKey)) {
        if (dir.IsEmpty()) {
          line.Replace(CString(_T("/")) + slashDirKey, nullptr);
          line.Replace(slashDirKey, nullptr);
        } else {
          line.Replace(slashDirKey, dirSlash);
        }
      }
      if (Given(backslashDirKey)) {
        if (dir.IsEmpty()) {
          line.Replace(CString(_T("\\")) + backslashDirKey, nullptr);
          line.Replace(backslashDirKey, nullptr);
        } else {
          line.Replace(backslashDirKey, dirBack);
        }
      }
      if (Given(nameKey)) line.Replace(nameKey, rel);
      if (progressKey) line.Replace(progressKey, progress);
      WriteLine(file, line, utf8);
      ++lines;
    }
  } else if ((Given(slashDirKey) && pattern.Find(slashDirKey) >= 0) ||
             (Given(backslashDirKey) && pattern.Find(backslashDirKey) >= 0)) {
    if (!folders) return 0;
    for (INT_PTR i = 0; i < folders->GetSize(); ++i) {
      CString dir = folders->GetAt(i);
      if (Refuse(guard, {dir.GetString()})) {
        WriteRefused(file, templ, utf8, guard);
        ++lines;
        continue;
      }
      CString dirBack(dir), dirSlash(dir);
      dirBack.Replace(_T('/'), _T('\\'));
      dirSlash.Replace(_T('\\'), _T('/'));
      CString line(pattern);
      if (Given(slashDirKey)) line.Replace(slashDirKey, dirSlash);
      if (Given(backslashDirKey)) line.Replace(backslashDirKey, dirBack);
      WriteLine(file, line, utf8);
      ++lines;
    }
  }
  return lines;
}

int ExpandFileNames(LPCTSTR templ, FILE* file, LPCTSTR nameKey, LPCTSTR dirKey, LPCTSTR folder, LPCTSTR filter,
                    int walkFlags, BOOL utf8, LineGuard* guard) {
  if (!file || !templ || !folder || !Given(nameKey)) return 0;
  std::u16string top(folder);
  if (top.empty() || (top.back() != u'\\' && top.back() != u'/')) top += u'\\';
  // The names come relative to the top folder; folders themselves are not listed.
  std::vector<TCHAR*> found;
  GfxTraverseFilesForAllSubsDir(1, top.c_str(), static_cast<int>(top.size()), filter, nullptr, nullptr, &found,
                                nullptr, nullptr, walkFlags);
  CString pattern(templ);
  int lines = 0;
  for (const TCHAR* name : found) {
    CString rel(name);
    if (Refuse(guard, {rel.GetString()})) {
      WriteRefused(file, templ, utf8, guard);
      ++lines;
      continue;
    }
    CString line(pattern);
    line.Replace(nameKey, rel);
    if (Given(dirKey)) {
      int cut = rel.ReverseFind(_T('\\'));
      if (cut < 0) cut = rel.ReverseFind(_T('/'));
      if (cut >= 0) {
        CString dir = rel.Left(cut + 1);
        dir.Replace(_T('\\'), _T('/'));
        line.Replace(dirKey, dir);
      }
    }
    WriteLine(file, line, utf8);
    ++lines;
  }
  StrFreeStringList(&found);
  return lines;
}

}  // namespace brennic_tmpl

// ---- exported forms

int StrReplace5KeyWords(LPCTSTR templ, FILE* file, LPCTSTR key, LPCTSTR values, LPCTSTR key1, LPCTSTR value1,
                        LPCTSTR key2, LPCTSTR value2, LPCTSTR key3, LPCTSTR value3, LPCTSTR key4, LPCTSTR value4,
                        TCHAR separator, BOOL utf8) {
  const LPCTSTR pairs[8] = {key1, value1, key2, value2, key3, value3, key4, value4};
  return brennic_tmpl::Expand5Keywords(templ, file, key, values, pairs, separator, utf8, nullptr);
}

int StrReplaceFilePathWithNames(LPCTSTR templ, FILE* file, LPCTSTR pathKey, LPCTSTR baseFolder, LPCTSTR nameKey,
                                LPCTSTR slashDirKey, LPCTSTR backslashDirKey, const CStringArray* files,
                                const CStringArray* folders, BOOL utf8) {
  return brennic_tmpl::ExpandFilePaths(templ, file, pathKey, baseFolder, nameKey, slashDirKey, backslashDirKey, files,
                                       folders, utf8, nullptr);
}

int StrReplaceWithFileNames(LPCTSTR templ, FILE* file, LPCTSTR nameKey, LPCTSTR dirKey, LPCTSTR folder,
                            LPCTSTR filter, int walkFlags, BOOL utf8) {
  return brennic_tmpl::ExpandFileNames(templ, file, nameKey, dirKey, folder, filter, walkFlags, utf8, nullptr);
}

void StrReplaceHTMLChars(CString& text, BOOL escape) {
  if (escape)
    text.Replace(_T("&"), _T("&amp;"));
  else
    text.Replace(_T("&amp;"), _T("&"));
}

void StrReplaceHtmlChars(LPCTSTR text, CString* out) {
  if (!text || !*text || !out) return;
  CString s(text);
  s.Replace(_T("&"), _T("&amp;"));
  s.Replace(_T("<"), _T("&lt;"));
  s.Replace(_T(">"), _T("&gt;"));
  *out = s;
}

void StrReplaceLangCodes(LPCTSTR text, CString* out) {
  if (!text || !*text || !out) return;
  static const TCHAR* const kCodes[][2] = {{_T("chn"), _T("zh_CN")}, {_T("kor"), _T("ko_KR")},
                                           {_T("eng"), _T("en_US")}, {_T("jpn"), _T("ja_JP")},
                                           {_T("vtn"), _T("vi_VN")}, {_T("tha"), _T("th_TH")},
                                           {_T("tai"), _T("th_TH")}};
  CString s(text);
  for (const auto& code : kCodes) s.Replace(code[0], code[1]);
  *out = s;
}

int StrReplaceSqlQuoteChar(LPCTSTR text, CString* out) {
  if (!text || !*text || !out) return 0;
  CString s(text);
  int quotes = s.Replace(_T("'"), _T("''"));
  *out = s;
  return quotes;
}

int StrReplaceText4SVGHTML(CString* document, LPCTSTR placeholder, LPCTSTR value, double lineHeight) {
  if (!document || !placeholder || !*placeholder || !value || document->Find(placeholder) < 0) return 0;
  CString text(value);
  if (text.FindOneOf(_T("&<>\n'\"")) < 0) {
    document->Replace(placeholder, text);
    return 1;
  }
  text.Replace(_T("&"), _T("&amp;"));
  text.Replace(_T("<"), _T("&lt;"));
  text.Replace(_T(">"), _T("&gt;"));
  text.Replace(_T("'"), _T("&#39;"));
  text.Replace(_T("\""), _T("&quot;"));
  if (text.Find(_T('\n')) >= 0) {
    CStringArray lines;
    StrSplitText2StringArray(text, &lines, _T('\n'), TRUE, FALSE);
    if (lines.GetSize() > 0) {
      CString joined;
      for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        if (i == 0)
          joined.AppendFormat(_T("<tspan x=\"0\" dy=\"%dem\">%s</tspan>"), 0, lines.GetAt(i).GetString());
        else
          joined.AppendFormat(_T("<tspan x=\"0\" dy=\"%.2fem\">%s</tspan>"), lineHeight, lines.GetAt(i).GetString());
      }
      text = joined;
    }
  }
  document->Replace(placeholder, text);
  return 1;
}
