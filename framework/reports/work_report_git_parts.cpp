// The pure pieces of the Git work report: the log reader, the name-status
// lines, file classes, the repository list, the argument vectors and the
// subject segmentation (see work_report_git.h).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "str_encoding.h"
#include "str_worklog.h"
#include "work_report_git.h"

namespace {

using U16View = std::u16string_view;

// GfxReadGitLog searches for the record mark a second time as the literal "\n\x1e", so a change
// here has to be made there and in GIT_WORK_LOG_FORMAT as well.
constexpr char16_t kRecordMark = 0x1E;
constexpr char16_t kFieldMark = 0x1F;

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

U16View Trim(U16View v) {
  while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
  return v;
}

U16View Cut(U16View v, size_t max) { return v.size() > max ? v.substr(0, max) : v; }

// ---- log text

std::u16string DecodeLog(const char* bytes, size_t length) {
  // Detection reads up to a NUL; whatever follows one decodes with
  // replacement characters where it is not UTF-8.
  const std::string copy(bytes, length);
  if (StrIsUTF8TextDetected(copy.c_str())) return platform::Utf8ToWide(copy);
  return platform::AnsiToWide(copy);
}

bool IsHexId(U16View v) {
  // Accepts abbreviated ids as well as full SHA-1 (40 digits) and SHA-256 (64 digits) ones.
  // ReadHeader needs the date test beside it, since a plain word such as "beef" passes too.
  if (v.size() < 4 || v.size() > 64) return false;
  for (char16_t c : v)
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
  return true;
}

// "YYYY-MM-DD HH:MM:SS +hhmm", as %ai prints it.
bool IsGitDate(U16View v) {
  // A 9 stands for any digit and + for either sign; other characters must match as they are.
  // "2024-03-05 10:20:30 -0500" passes, a one-digit month fails on length. The shape is checked,
  // not the calendar.
  static constexpr char16_t kShape[] = u"9999-99-99 99:99:99 +9999";
  if (v.size() != std::size(kShape) - 1) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    const char16_t s = kShape[i], c = v[i];
    if (s == u'9' ? !(c >= u'0' && c <= u'9') : s == u'+' ? !(c == u'+' || c == u'-') : c != s) return false;
  }
  return true;
}

std::u16string Join(const std::vector<U16View>& fields, size_t from, size_t to) {
  std::u16string out;
  for (size_t i = from; i < to; ++i) {
    if (i > from) out += kFieldMark;
    out.append(fields[i]);
  }
  return out;
}

// One header line (without its record mark and LF) into the entry.
bool ReadHeader(U16View header, git_log_entry_s* e) {
  std::vector<U16View> fields;
  for (size_t from = 0;;) {
    const size_t at = header.find(kFieldMark, from);
    if (at == U16View::npos) {
      fields.push_back(header.substr(from));
      break;
    }
    fields.push_back(header.substr(from, at - from));
    from = at + 1;
  }
  // Seven fields, each ended by a mark: the piece behind the last is empty.
  if (fields.size() < 8 || !fields.back().empty()) return false;
  // Four fields come before the id, hence the start at 4, and the bound leaves room for date,
  // subject and the empty last piece. A plain header has 8 pieces and id 4. A mark inside the
  // author's name makes 9 pieces and moves id to 5, so pieces 0 and 1 are joined as the author and
  // piece 2 is the email.
  size_t id = 4;
  while (id + 4 <= fields.size() && !(IsHexId(fields[id]) && IsGitDate(fields[id + 1]))) ++id;
  if (id + 4 > fields.size()) return false;
  // Marks inside the names go to the author, the first field.
  e->author = Join(fields, 0, id - 3);
  e->email = fields[id - 3];
  e->committer = fields[id - 2];
  e->committerEmail = fields[id - 1];
  e->commitId = fields[id];
  e->dateText = fields[id + 1];
  e->subject = Join(fields, id + 2, fields.size() - 1);
  return true;
}

// ---- file names

// A name that git quoted ("a\"b\\c\037.cpp"): the C escapes undone; octal
// bytes are gathered as UTF-8.
std::u16string Unquote(U16View v) {
  if (v.size() < 2 || v.front() != u'"' || v.back() != u'"') return std::u16string(v);
  v = v.substr(1, v.size() - 2);
  std::u16string out;
  std::string bytes;
  auto flush = [&] {
    if (!bytes.empty()) out += platform::Utf8ToWide(bytes);
    bytes.clear();
  };
  for (size_t i = 0; i < v.size(); ++i) {
    if (v[i] != u'\\' || i + 1 == v.size()) {
      flush();
      out += v[i];
      continue;
    }
    const char16_t c = v[++i];
    // Octal bytes are held back until another character comes, because one letter may span
    // several: \303\251 gives the bytes 195 and 169, which decode to é only together. Flushing
    // after each byte would lose the letter.
    if (c >= u'0' && c <= u'7') {
      int value = 0, digits = 0;
      while (digits < 3 && i < v.size() && v[i] >= u'0' && v[i] <= u'7') value = value * 8 + (v[i++] - u'0'), ++digits;
      --i;
      bytes += static_cast<char>(value & 0xFF);
      continue;
    }
    flush();
    switch (c) {
      case u'a': out += u'\a'; break;
      case u'b': out += u'\b'; break;
      case u'f': out += u'\f'; break;
      case u'n': out += u'\n'; break;
      case u'r': out += u'\r'; break;
      case u't': out += u'\t'; break;
      case u'v': out += u'\v'; break;
      default: out += c; break;
    }
  }
  flush();
  return out;
}

void AppendName(TCHAR** list, U16View name, const TCHAR* separator) {
  std::u16string text = *list ? std::u16string(*list) : std::u16string();
  if (text.size() >= GIT_WORK_NAME_LIST_MAX) return;
  if (*list && separator) text += separator;
  text.append(name);
  if (text.size() > GIT_WORK_NAME_LIST_MAX) text.resize(GIT_WORK_NAME_LIST_MAX);
  // The new text is allocated before the old one is freed, so a failed malloc keeps the names
  // gathered so far. malloc matches the std::free in GfxReadGitNameStatus.
  auto* copy = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!copy) return;
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
  std::free(*list);
  *list = copy;
}

// ---- subjects

struct TagInfo {
  TCHAR issue[GIT_WORK_ERROR_MAX + 1] = {};
  int progress = 0;
  double hours = 0;
  int kind = 0;
};

const TCHAR* NextTag(const TCHAR* from, TagInfo* info) {
  return StrGetLogTagStartPos(from, info->issue, nullptr, &info->progress, &info->hours, &info->kind);
}

git_subject_item_s MakeItem(const TagInfo& info, U16View text) {
  git_subject_item_s item;
  item.issue = info.issue;
  item.text = std::u16string(Cut(text, GIT_WORK_ITEM_TEXT_MAX));
  item.progress = info.progress;
  item.hours = info.hours;
  item.tagged = true;
  return item;
}

std::string ClientArg(const TCHAR* client) {
  if (!client) return std::string();
  const U16View c(client);
  if (c.find(u'\\') == U16View::npos && c.find(u'/') == U16View::npos) return platform::WideToUtf8(c);
  return platform::NativePath(c);
}

// Options of git itself must stand before the subcommand, which the callers append. The -c pairs
// override the user's configuration for this run; quotepath=false leaves non-ASCII names
// unescaped. Each argument is its own element, so a folder with blanks gets no quotes.
std::vector<std::string> GitBase(const TCHAR* client, const TCHAR* folder) {
  return {ClientArg(client),
          "-C",
          platform::NativePath(folder ? U16View(folder) : U16View()),
          "-c",
          "diff.mnemonicprefix=false",
          "-c",
          "core.quotepath=false",
          "--no-optional-locks"};
}

// The offset is taken for that very day and time, so a period across a change of daylight saving
// can have a different one at each end. In a +09:00 zone 4 March 2024 gives
// "--after=2024-03-04T00:00:00+09:00".
std::string DateArg(const char* option, const SYSTEMTIME& st, int hour, int minute, int second) {
  char buf[96];
  const std::string offset =
      platform::WideToUtf8(GfxGetLocalUtcOffsetText(st.wYear, st.wMonth, st.wDay, hour, minute, second));
  std::snprintf(buf, sizeof buf, "%s=%04d-%02d-%02dT%02d:%02d:%02d%s", option, st.wYear, st.wMonth, st.wDay, hour,
                minute, second, offset.c_str());
  return buf;
}

}  // namespace

// A record is a header line opened by the mark, followed by its name-status lines up to the next
// mark at a line start. Null, empty or blank input is a valid log without commits. One bad header
// rejects the whole log and clears the entries read before it.
bool GfxReadGitLog(const char* bytes, size_t length, std::vector<git_log_entry_s>* entries) {
  if (!entries) return false;
  entries->clear();
  if (!bytes || length == 0) return true;
  const std::u16string text = DecodeLog(bytes, length);
  const U16View all(text);
  size_t pos = 0;
  while (pos < all.size() && IsBlank(all[pos])) ++pos;
  if (pos == all.size()) return true;
  if (all[pos] != kRecordMark) return false;
  while (pos < all.size()) {
    size_t headerEnd = all.find(u'\n', pos);
    if (headerEnd == U16View::npos) headerEnd = all.size();
    // The search starts on the LF that ends the header, so a commit without files, whose next
    // record follows at once, is found too. The + 1 below then puts pos on the mark itself.
    size_t next = all.find(U16View(u"\n\x1e", 2), headerEnd);
    next = next == U16View::npos ? all.size() : next + 1;
    git_log_entry_s e;
    if (!ReadHeader(all.substr(pos + 1, headerEnd - pos - 1), &e)) {
      entries->clear();
      return false;
    }
    e.nameStatus = std::u16string(Cut(Trim(all.substr(headerEnd, next - headerEnd)), GIT_WORK_NAME_STATUS_MAX));
    entries->push_back(std::move(e));
    pos = next;
  }
  return true;
}

int GfxGetGitFileClass(const TCHAR* name) {
  if (!name) return GIT_FILE_NONE;
  const U16View n(name);
  const size_t dot = n.rfind(u'.');
  if (dot == U16View::npos) return GIT_FILE_NONE;
  std::u16string ext(n.substr(dot));
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  // With a dot on both sides only a whole entry matches: "Report.DOC" becomes ".doc.", which is
  // not found inside ".docx.". A name ending in a dot gives ".." and falls to GIT_FILE_OTHER.
  ext += u'.';
  struct ClassList {
    int kind;
    U16View list;
  };
  static constexpr ClassList kLists[] = {
      {GIT_FILE_DOCUMENT, u".txt.doc.docx.xls.xlsx.ppt.pptx.pdf.hwp.hwpx.pot.eml."},
      {GIT_FILE_SOURCE,
       u".c.cxx.cpp.sql.m.mm.cs.css.html.php.ui.qml.inl.inc.rc.qrc.rc2.asp.aspx.js.jsp.xml.json.ts.java.kt.py."},
      {GIT_FILE_HEADER, u".h.hxx.hpp."},
      {GIT_FILE_PROJECT, u".pro.sln.vcw.vcproj.vcxproj.filters.dsw.dsp."},
      {GIT_FILE_ARCHIVE, u".z.zip.7z.alz.tar.gz.egg."},
      {GIT_FILE_OBJECT, u".o.obj.pdb.pch.ilk.idb.ncp.opt."},
      {GIT_FILE_EXECUTABLE, u".exe.bat.com.apk.aab.cmd."},
      {GIT_FILE_LIBRARY, u".lib.dll.a.so.jar.war."},
      {GIT_FILE_IMAGE, u".png.bmp.gif.jpg.jpeg.tiff.psd.ico."},
  };
  for (const ClassList& l : kLists)
    if (l.list.find(ext) != U16View::npos) return l.kind;
  return GIT_FILE_OTHER;
}

void GfxCountGitFileChange(commit_log_s* rec, TCHAR status, const TCHAR* name) {
  if (!rec) return;
  // A status other than M and D is counted as added where the class has such a counter, so renames
  // (R100) and copies land there too.
  const bool modified = status == u'M', deleted = status == u'D';
  switch (GfxGetGitFileClass(name)) {
    case GIT_FILE_DOCUMENT:
      ++(modified ? rec->documents_modified : deleted ? rec->documents_deleted : rec->documents_added);
      break;
    case GIT_FILE_SOURCE:
      ++(modified ? rec->sources_modified : deleted ? rec->sources_deleted : rec->sources_added);
      break;
    case GIT_FILE_OBJECT: ++(deleted ? rec->objects_deleted : rec->object_files); break;
    // From here down to the other files, added and modified files share one counter, and a
    // deletion adds 0.
    case GIT_FILE_HEADER: rec->header_files += !deleted; break;
    case GIT_FILE_PROJECT: rec->project_files += !deleted; break;
    case GIT_FILE_ARCHIVE: rec->archive_files += !deleted; break;
    case GIT_FILE_EXECUTABLE: rec->executable_files += !deleted; break;
    case GIT_FILE_LIBRARY: rec->library_files += !deleted; break;
    case GIT_FILE_IMAGE: rec->image_files += !deleted; break;
    case GIT_FILE_OTHER: rec->other_files += !deleted; break;
    default: break;
  }
}

int GfxReadGitNameStatus(const TCHAR* block, int maxNames, const TCHAR* separator, commit_log_s* head) {
  if (!head) return 0;
  std::free(head->added_names);
  std::free(head->modified_names);
  head->added_names = head->modified_names = nullptr;
  head->added_count = head->modified_count = 0;
  if (!block) return 0;
  int lines = 0, addedListed = 0, modifiedListed = 0;
  for (U16View rest(block); !rest.empty();) {
    const size_t lf = rest.find(u'\n');
    U16View line = Trim(Cut(rest.substr(0, lf), GIT_WORK_NAME_LINE_MAX));
    rest = lf == U16View::npos ? U16View() : rest.substr(lf + 1);
    // A name-status line has a TAB behind its status; anything else (a
    // warning git wrote to the shared pipe) is not a file.
    if (line.empty() || line.find(u'\t') == U16View::npos) continue;
    const TCHAR status = line.front();
    // The status field ("M", "R100") and its blanks; of "old<TAB>new" the new path.
    size_t at = 0;
    while (at < line.size() && !IsBlank(line[at])) ++at;
    U16View path = Trim(line.substr(at));
    const size_t tab = path.rfind(u'\t');
    if (tab != U16View::npos) path = Trim(path.substr(tab + 1));
    // Unquoting comes before the folder is cut, since the closing quote would stay on the name and
    // the backslash of an escape could be taken for a separator.
    std::u16string name = Unquote(path);
    size_t slash = name.rfind(u'/');
    if (slash == std::u16string::npos) slash = name.rfind(u'\\');
    if (slash != std::u16string::npos) name.erase(0, slash + 1);
    GfxCountGitFileChange(head, status, name.c_str());
    ++lines;
    if (status == u'M') {
      // The count goes on past the name limit: with maxNames 2 and three modified files it is 3
      // while the list gets two names. A negative limit lists all names, 0 lists none.
      ++head->modified_count;
      if (maxNames < 0 || modifiedListed < maxNames) ++modifiedListed, AppendName(&head->modified_names, name, separator);
    } else if (status == u'A') {
      ++head->added_count;
      if (maxNames < 0 || addedListed < maxNames) ++addedListed, AppendName(&head->added_names, name, separator);
    }
  }
  return lines;
}

std::vector<git_repo_entry_s> GfxSplitGitRepoList(const TCHAR* list) {
  std::vector<git_repo_entry_s> out;
  if (!list) return out;
  U16View rest(list);
  while (!rest.empty()) {
    while (!rest.empty() && IsBlank(rest.front())) rest.remove_prefix(1);
    const size_t semi = rest.find(u';');
    U16View entry = Cut(rest.substr(0, semi), GIT_WORK_REPO_ENTRY_MAX);
    rest = semi == U16View::npos ? U16View() : rest.substr(semi + 1);
    git_repo_entry_s e;
    const size_t tab = entry.find(u'\t');
    if (tab != U16View::npos) {
      e.label = std::u16string(Trim(entry.substr(tab + 1)));
      entry = entry.substr(0, tab);
    }
    entry = Trim(entry);
    // One trailing separator is removed so that the search for the last one finds the name. The
    // folder gets a backslash back below, on which GfxCreateWorkReportByGitLog relies when it
    // appends ".git".
    if (!entry.empty() && (entry.back() == u'\\' || entry.back() == u'/')) entry.remove_suffix(1);
    if (entry.empty()) continue;
    const size_t sep = entry.find_last_of(u"\\/");
    e.name = std::u16string(sep == U16View::npos ? entry : entry.substr(sep + 1));
    e.folder = std::u16string(entry) + u'\\';
    out.push_back(std::move(e));
  }
  return out;
}

std::u16string GfxGetLocalUtcOffsetText(int year, int month, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  // -1 lets mktime find out whether daylight saving applies at that time. If mktime fails, offset
  // stays 0 and the text is "+00:00".
  tm.tm_isdst = -1;
  long offset = 0;
  const std::time_t t = std::mktime(&tm);
  std::tm local{};
  if (t != static_cast<std::time_t>(-1) && localtime_r(&t, &local)) offset = local.tm_gmtoff;
  // Zones lie within a day of UTC.
  const int minutes = static_cast<int>(std::min<long>(offset < 0 ? -offset : offset, 86399) / 60);
  char buf[32];
  // The sign is printed apart from the absolute value: an offset of -12600 seconds is 210 minutes
  // and gives "-03:30".
  std::snprintf(buf, sizeof buf, "%c%02d:%02d", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return platform::Utf8ToWide(buf);
}

std::vector<std::string> GfxMakeGitFetchArgs(const TCHAR* client, const TCHAR* folder) {
  std::vector<std::string> args = GitBase(client, folder);
  args.insert(args.end(), {"fetch", "origin"});
  return args;
}

std::vector<std::string> GfxMakeGitLogArgs(const TCHAR* client, const TCHAR* folder, const TCHAR* author,
                                           int maxCommits, const SYSTEMTIME* start, const SYSTEMTIME* end) {
  std::vector<std::string> args = GitBase(client, folder);
  args.insert(args.end(), {"log", "--branches=*", "--pretty=format:" GIT_WORK_LOG_FORMAT, "--name-status"});
  if (author && *author) args.push_back("--author=" + platform::WideToUtf8(author));
  if (maxCommits >= 1) args.push_back("-n" + std::to_string(maxCommits));
  // The period runs from the first second of the start day to the last second of the end day, both
  // days included. A missing date or a year of 0 leaves that side open.
  if (start && start->wYear) args.push_back(DateArg("--after", *start, 0, 0, 0));
  if (end && end->wYear) args.push_back(DateArg("--until", *end, 23, 59, 59));
  return args;
}

std::vector<git_subject_item_s> GfxSplitGitSubject(const TCHAR* subject) {
  std::vector<git_subject_item_s> items;
  if (!subject) return items;
  TagInfo info;
  const TCHAR* tag = NextTag(subject, &info);
  if (!tag) {
    git_subject_item_s item;
    item.text = std::u16string(Cut(U16View(subject), GIT_WORK_ITEM_TEXT_MAX));
    items.push_back(std::move(item));
    return items;
  }
  // Each item runs from its tag up to the next one, tag included; text ahead of the first tag goes
  // into no item. Searching from tag + 1 keeps the same tag from being found again.
  while (tag) {
    TagInfo nextInfo;
    const TCHAR* next = NextTag(tag + 1, &nextInfo);
    const U16View segment = next ? U16View(tag, static_cast<size_t>(next - tag)) : U16View(tag);
    items.push_back(MakeItem(info, segment));
    tag = next;
    info = nextInfo;
  }
  return items;
}

// Called commit after commit with the same repo, it returns items only for issues not met before.
// If one commit names an issue twice with progress 30 and 60, the item has the first text and 60.
// A later commit with 80 raises the tally but yields no item.
std::vector<git_subject_item_s> GfxPlanGitSkipItems(const std::vector<git_subject_item_s>& segments,
                                                    git_repo_issues_s* repo) {
  std::vector<git_subject_item_s> items;
  const bool anyTag = std::any_of(segments.begin(), segments.end(), [](const auto& s) { return s.tagged; });
  // An untagged commit is not tallied, so it gets its one item however many such commits came
  // before.
  if (!anyTag) {
    if (!segments.empty()) {
      git_subject_item_s whole = segments.front();
      whole.progress = 0;
      whole.hours = 0;
      items.push_back(std::move(whole));
    }
    return items;
  }
  // The commit's issues, each with its first text.
  std::map<std::u16string, const git_subject_item_s*> commitIssues;
  git_repo_issues_s scratch;
  if (!repo) repo = &scratch;
  for (const git_subject_item_s& s : segments) {
    if (!s.tagged) continue;
    git_issue_tally_s& tally = repo->issues[s.issue];
    tally.progress = std::max(tally.progress, s.progress);
    tally.hours = std::max(tally.hours, s.hours);
    // emplace keeps the first segment of an issue. The stored pointers reach into segments, which
    // outlives this map.
    commitIssues.emplace(s.issue, &s);
  }
  // commitIssues holds an issue once however often the commit names it, so the tally counts
  // commits and not segments. Items come out in the order of the issue texts, not in that of the
  // subject.
  for (const auto& [issue, first] : commitIssues) {
    git_issue_tally_s& tally = repo->issues[issue];
    if (++tally.commits > 1) continue;
    git_subject_item_s item = *first;
    item.progress = tally.progress;
    items.push_back(std::move(item));
  }
  return items;
}
