// Work-log entries, logcat lines and console output of build tools.
#include "str_worklog.h"
#include "text_common.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/base/tchar.h"
#include "str_encoding.h"
#include "str_parts.h"

namespace {

using brennic_text::IsBlank;
using brennic_text::Len;
using brennic_text::Mut;
using U16View = std::u16string_view;

constexpr size_t kIdMax = 199;       // issue id of a status tag
constexpr size_t kInsideMax = 1989;  // inside of a status tag, behind the '#'
constexpr size_t kSectionMax = 999;  // each work-log section and title
constexpr size_t kTagMax = 99;       // logcat tag
constexpr int kTailMax = 100;        // end of abbreviated console output

// True when `p` starts with `what`; reads `p` only while the two agree, so never past its NUL.
bool StartsWith(const TCHAR* p, U16View what) {
  for (size_t i = 0; i < what.size(); ++i)
    if (p[i] != what[i]) return false;
  return true;
}

const TCHAR* SkipBlanks(const TCHAR* p) {
  while (IsBlank(*p)) ++p;
  return p;
}

U16View TrimView(U16View v) {
  while (!v.empty() && IsBlank(v.front())) v.remove_prefix(1);
  while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
  return v;
}

U16View TrimRightView(U16View v) {
  while (!v.empty() && IsBlank(v.back())) v.remove_suffix(1);
  return v;
}

U16View Cut(U16View v, size_t max) { return v.size() > max ? v.substr(0, max) : v; }

void Put(TCHAR* out, U16View v) {
  if (!out) return;
  if (!v.empty()) std::memcpy(out, v.data(), v.size() * sizeof(TCHAR));
  out[v.size()] = 0;
}

void Clear(TCHAR* out) {
  if (out) out[0] = 0;
}

// ---- status tags

struct StatusMarker {
  U16View text;
  int progress;
};

// "[진행중" before "[진행", which it starts with.
constexpr StatusMarker kStatusMarkers[] = {
    {u"[진행중", 10}, {u"[ISSUE", 20},    {u"[issue", 20}, {u"[진행", 20},     {u"[해결", 100},
    {u"[RESOLVED", 100}, {u"[절반", 50}, {u"[반절", 50},  {u"[완료", 100},    {u"[FIXED", 100},
    {u"[거의완료", 90},
};

// The markers at which a work-log entry's leading tag is skipped.
constexpr U16View kEntryTagMarkers[] = {u"[진행중", u"[진행", u"[ISSUE", u"[issue",
                                        u"[해결",   u"[절반", u"[완료",  u"[거의완료"};

int MarkerProgressAt(const TCHAR* p) {
  for (const auto& m : kStatusMarkers)
    if (StartsWith(p, m.text)) return m.progress;
  return -1;
}

// The first '[' from `p` on at which a status marker starts.
const TCHAR* FindStatusTag(const TCHAR* p, int* progress) {
  for (p = tcschr(p, u'['); p; p = tcschr(p + 1, u'[')) {
    const int percent = MarkerProgressAt(p);
    if (percent >= 0) {
      *progress = percent;
      return p;
    }
  }
  return nullptr;
}

// Up to the next status tag.
U16View UpToNextTag(const TCHAR* from) {
  int ignored = 0;
  const TCHAR* next = FindStatusTag(from, &ignored);
  return next ? U16View(from, static_cast<size_t>(next - from)) : U16View(from);
}

const TCHAR* SkipTitleMarker(const TCHAR* p) {
  p = SkipBlanks(p);
  for (U16View marker : {U16View(u"[제목]"), U16View(u"제목]")})
    if (StartsWith(p, marker)) return SkipBlanks(p + marker.size());
  return p;
}

// Leading decimal number (blanks first), saturating instead of overflowing.
int LeadingNumber(U16View v, bool* found = nullptr) {
  size_t i = 0;
  while (i < v.size() && IsBlank(v[i])) ++i;
  long long n = 0;
  const size_t start = i;
  for (; i < v.size() && v[i] >= u'0' && v[i] <= u'9'; ++i)
    if (n < 1000000000) n = n * 10 + (v[i] - u'0');
  if (found) *found = i > start;
  return n > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(n);
}

// "<n>d<n>h<n>m", each unit optional and read from behind the one before it.
double HoursOf(U16View v) {
  int value[3] = {0, 0, 0};
  const char16_t units[3][2] = {{u'd', u'D'}, {u'h', u'H'}, {u'm', u'M'}};
  for (int u = 0; u < 3; ++u) {
    for (size_t i = 0; i < v.size(); ++i) {
      if (v[i] == units[u][0] || v[i] == units[u][1]) {
        value[u] = LeadingNumber(v.substr(0, i));
        v.remove_prefix(i + 1);
        break;
      }
    }
  }
  return value[0] * 8.0 + value[1] + value[2] / 60.0;
}

int CategoryOf(U16View v) {
  struct Keyword {
    const TCHAR* text;
    int category;
  };
  static constexpr Keyword kKeywords[] = {
      {u"RnD", 1},        {u"R&D", 1},         {u"DevNote", 2},   {u"Note", 2},   {u"DayReport", 3},
      {u"WeekReport", 4}, {u"MonthReport", 5}, {u"중요", 6},      {u"No.Report", 7}, {u"No", 7},
      {u"Skip", 7},       {u"Not", 7},
  };
  const std::u16string field(v);
  for (const auto& k : kKeywords)
    if (tcsicmp(field.c_str(), k.text) == 0) return k.category;
  return 0;
}

bool IsIdEnd(TCHAR c) { return c == u' ' || c == u',' || c == u'\t' || c == u'\r' || c == u'\n' || c == u')'; }

// ---- work-log sections

constexpr U16View kCauseMarkers[] = {u"\n원인:", u"\n원인 :", u" 원인:"};
constexpr U16View kImprovementMarkers[] = {
    u"[개선내역]",  u"[개선 내역]",  u"\n개선 내역:", u"\n개선내역:", u"\n개선내역 :", u" 개선내역:",  u"\n개선내용:",
    u"\n개선내용 :", u" 개선내용:",  u"\n개발내용:",  u"\n개발내용 :", u"\n개선사항:",  u"\n개선사항 :", u" 개선사항:",
    u"[개선사항]",  u"[개선 사항]", u"[개선 내용]", u"[개발내용]",  u"[개발 내용]", u"[구현내용]",  u"[구현 내용]"};
constexpr U16View kRemainingMarkers[] = {u"[남은일]", u"\n남은일:", u" 남은일:", u"[todo]",   u"[TO DO]", u"[to do]",
                                         u"\nTODO:",  u" TODO:",    u"\ntodo:",   u" todo:",   u"\nTODO :", u"\ntodo :"};
constexpr U16View kAttachmentMarkers[] = {u"[첨부파일]", u"[파일첨부]", u"[연구그림]", u"[설명그림]"};

struct Found {
  const TCHAR* at = nullptr;  // the marker's position
  size_t length = 0;
};

Found FindIn(const TCHAR* body, U16View marker) {
  Found f;
  if (marker.empty()) return f;
  const std::u16string m(marker);
  f.at = tcsstr(body, m.c_str());
  if (f.at) f.length = marker.size();
  return f;
}

// The caller's marker, else the first built-in alternative that occurs.
template <size_t N>
Found FindSection(const TCHAR* body, const TCHAR* own, const U16View (&builtIn)[N]) {
  if (own && *own) {
    Found f = FindIn(body, own);
    if (f.at) return f;
  }
  for (U16View alt : builtIn) {
    Found f = FindIn(body, alt);
    if (f.at) return f;
  }
  return {};
}

Found FindSection(const TCHAR* body, const TCHAR* own) {
  return (own && *own) ? FindIn(body, own) : Found{};
}

void PutSection(TCHAR* out, U16View text) {
  const TCHAR* p = text.data();
  const TCHAR* end = p + text.size();
  while (p < end && IsBlank(*p)) ++p;
  Put(out, TrimRightView(Cut(U16View(p, static_cast<size_t>(end - p)), kSectionMax)));
}

// ---- logcat lines

template <class C>
bool IsLevel(C c) {
  return c == C('D') || c == C('E') || c == C('F') || c == C('I') || c == C('V') || c == C('W');
}

template <class C>
void PutA(C* out, const C* from, size_t n) {
  if (!out) return;
  std::memcpy(out, from, n * sizeof(C));
  out[n] = 0;
}

// Units of the text up to its NUL, at most `length` of them (below 1: no limit).
template <class C>
size_t Extent(const C* text, int length) {
  if (length < 1) return Len(text);
  if constexpr (sizeof(C) == 1) {
    const void* nul = std::memchr(text, 0, static_cast<size_t>(length));
    return nul ? static_cast<size_t>(static_cast<const C*>(nul) - text) : static_cast<size_t>(length);
  } else {
    size_t n = 0;
    while (n < static_cast<size_t>(length) && text[n]) ++n;
    return n;
  }
}

// The first `ch` in [p, end), or end.
template <class C>
const C* Find(const C* p, const C* end, C ch) {
  if constexpr (sizeof(C) == 1) {
    const void* hit = std::memchr(p, ch, static_cast<size_t>(end - p));
    return hit ? static_cast<const C*>(hit) : end;
  } else {
    while (p < end && *p != ch) ++p;
    return p;
  }
}

template <class C>
C* PhelmorLine(const C* line, int length, int* layout, int* level, C* tag, C* date, C* time) {
  if (layout) *layout = PHELMOR_LAYOUT_NONE;
  if (level) *level = 0;
  if (tag) tag[0] = 0;
  if (date) date[0] = 0;
  if (time) time[0] = 0;
  if (!line) return nullptr;
  // The line's extent: never past a NUL or the given length.
  const size_t n = Extent(line, length);
  if (n <= 31) return nullptr;
  if (line[2] != C('-') || line[5] != C(' ') || line[8] != C(':') || line[11] != C(':') || line[14] != C('.') ||
      line[18] != C(' '))
    return nullptr;
  PutA(date, line, 5);
  PutA(time, line + 6, 12);

  int kind;
  size_t levelAt, tagAt;
  if (line[20] == C('/')) {
    kind = PHELMOR_LAYOUT_TIME;
    levelAt = 19;
    tagAt = 21;
  } else if (line[30] == C(' ') && n > 32 && line[32] == C(' ')) {
    kind = PHELMOR_LAYOUT_THREADTIME;
    levelAt = 31;
    tagAt = 33;
  } else {
    return nullptr;
  }
  if (!IsLevel(line[levelAt])) return nullptr;
  if (layout) *layout = kind;
  if (level) *level = static_cast<unsigned char>(line[levelAt]);

  const C* start = line + tagAt;
  const C* end = line + n;
  if (!tag) return Mut(start);
  const C* p = start;
  while (p < end && IsBlank(*p)) ++p;
  const C* colon = Find(p, end, C(':'));
  if (colon == end) return Mut(start);
  const C* tagEnd = colon;
  while (tagEnd > p && IsBlank(tagEnd[-1])) --tagEnd;
  size_t tagLen = static_cast<size_t>(tagEnd - p);
  if (tagLen > kTagMax) tagLen = kTagMax;
  PutA(tag, p, tagLen);
  const C* message = colon + 1;
  while (message < end && IsBlank(*message)) ++message;
  return Mut(message);
}

}  // namespace

TCHAR* StrGetLogIssueSymbolTextPos(const TCHAR* text, int* progress) {
  if (progress) *progress = 0;
  if (!text) return nullptr;
  const TCHAR* open = tcschr(text, u'[');
  if (!open) return nullptr;
  const int percent = MarkerProgressAt(open);
  if (percent < 0) return nullptr;
  if (progress) *progress = percent;
  return Mut(open);
}

TCHAR* StrGetLogTagStartPos(const TCHAR* text, TCHAR* id, TCHAR* title, int* progress, double* hours,
                            int* category) {
  U16View outId, outTitle;
  int outProgress = 0, outCategory = 0;
  double outHours = 0;
  const TCHAR* tag = text ? FindStatusTag(text, &outProgress) : nullptr;
  if (text && !tag) {
    outTitle = SkipTitleMarker(text);
  } else if (tag) {
    const TCHAR* close = tcschr(tag, u']');
    const TCHAR* hash = tcschr(tag, u'#');
    if (!close) {
      outTitle = SkipTitleMarker(text);
    } else {
      outTitle = UpToNextTag(SkipBlanks(close + 1));
    }
    if (close && hash && hash < close) {
      const U16View inside = TrimView(Cut(U16View(hash + 1, static_cast<size_t>(close - hash - 1)), kInsideMax));
      size_t sep = 0;
      while (sep < inside.size() && !IsIdEnd(inside[sep])) ++sep;
      outId = Cut(inside.substr(0, sep), kIdMax);
      if (sep < inside.size()) {
        // Up to three fields at ',', a '-' just before a ',' dropped.
        const std::u16string rest(TrimView(inside.substr(sep + 1)));
        TCHAR parts[3][kInsideMax + 1];
        StrSplitText3(rest.c_str(), parts[0], parts[1], parts[2], u',', u',', 3);
        const U16View field[3] = {TrimView(parts[0]), TrimView(parts[1]), TrimView(parts[2])};
        bool hasNumber = false;
        const int percent = LeadingNumber(field[0], &hasNumber);
        if (hasNumber) outProgress = percent;
        outHours = HoursOf(field[1]);
        outCategory = CategoryOf(field[2]);
      }
    }
  }
  Put(id, outId);
  Put(title, Cut(outTitle, kSectionMax));
  if (progress) *progress = outProgress;
  if (hours) *hours = outHours;
  if (category) *category = outCategory;
  return Mut(tag);
}

int StrSplitLogText(const TCHAR* entry, TCHAR* title, TCHAR* cause, TCHAR* improvement, TCHAR* fourth,
                    TCHAR* remaining, TCHAR* attachments, void* /*unused*/, const TCHAR* causeMarker,
                    const TCHAR* improvementMarker, const TCHAR* fourthMarker, const TCHAR* remainingMarker,
                    const TCHAR* attachmentMarker, int* progress) {
  for (TCHAR* out : {title, cause, improvement, fourth, remaining, attachments}) Clear(out);
  if (progress) *progress = -1;
  if (!entry) return 0;
  auto given = [](const TCHAR* m) { return m && *m; };
  const TCHAR* body = SkipBlanks(entry);
  if (!*body || !given(causeMarker) || !given(improvementMarker) || !given(fourthMarker) ||
      !given(remainingMarker) || !attachmentMarker)
    return 0;

  for (U16View marker : kEntryTagMarkers) {
    if (!StartsWith(body, marker)) continue;
    const TCHAR* close = tcschr(body, u']');
    const TCHAR* hash = tcschr(body, u'#');
    if (close && hash && hash < close) {
      const TCHAR* after = body + 3;  // behind "[진행"
      if (StartsWith(body, u"[진행") && *after >= u'0' && *after <= u'9' && progress)
        *progress = LeadingNumber(U16View(after, static_cast<size_t>(close - after)));
      body = SkipBlanks(close + 1);
    }
    break;
  }

  // In the order the sections are expected in an entry.
  const Found found[5] = {
      FindSection(body, causeMarker, kCauseMarkers),
      FindSection(body, improvementMarker, kImprovementMarkers),
      FindSection(body, fourthMarker),
      FindSection(body, remainingMarker, kRemainingMarkers),
      FindSection(body, attachmentMarker, kAttachmentMarkers),
  };
  TCHAR* outs[5] = {cause, improvement, fourth, remaining, attachments};
  const TCHAR* entryEnd = body + Len(body);

  const TCHAR* titleEnd = entryEnd;
  for (const Found& f : found)
    if (f.at && f.at < titleEnd) titleEnd = f.at;
  const TCHAR* titleStart = SkipTitleMarker(body);
  if (titleStart > titleEnd) titleStart = titleEnd;
  PutSection(title, U16View(titleStart, static_cast<size_t>(titleEnd - titleStart)));

  for (int s = 0; s < 5; ++s) {
    if (!found[s].at) continue;
    const TCHAR* start = found[s].at + found[s].length;
    const TCHAR* end = entryEnd;
    for (int next = s + 1; next < 5; ++next) {
      if (!found[next].at) continue;
      if (found[next].at >= start) end = found[next].at;
      break;
    }
    PutSection(outs[s], U16View(start, static_cast<size_t>(end - start)));
  }
  return 0;
}

TCHAR* StrIsPhelmorMsgLine(const TCHAR* line, int length, int* layout, int* level, TCHAR* tag, TCHAR* date,
                           TCHAR* time) {
  return PhelmorLine(line, length, layout, level, tag, date, time);
}

char* StrIsPhelmorMsgLineA(const char* line, int length, int* layout, int* level, char* tag, char* date,
                           char* time) {
  return PhelmorLine(line, length, layout, level, tag, date, time);
}

int StrParseResultLogMsgA(const char* text, int length, TCHAR* out, int* outLength, int maxLength) {
  if (out) out[0] = 0;
  if (outLength) *outLength = 0;
  if (!text) return 0;
  const size_t n = Extent(text, length);
  const std::string_view all(text, n);
  int ok = 1;
  for (std::string_view start : {"error:", "cannot", "failed", "Invalid"})
    if (all.substr(0, start.size()) == start) ok = 0;
  if (all.find("failed to ") != std::string_view::npos) ok = 0;
  if (!out || maxLength < 1 || n == 0) return ok;

  int units = 0;
  TCHAR* wide = StrUTF8toWideChar(text, static_cast<int>(n), TRUE, &units);
  if (!wide) return ok;
  const U16View converted(wide, static_cast<size_t>(units));
  std::u16string result(Cut(converted, static_cast<size_t>(maxLength)));
  if (converted.size() > static_cast<size_t>(maxLength)) {
    result += u"\n....(**abbreviated**)....\n";
    const size_t last = converted.rfind(u'\n');
    if (last != U16View::npos) {
      const size_t before = last > 0 ? converted.rfind(u'\n', last - 1) : U16View::npos;
      const size_t from = (before != U16View::npos ? before : last) + 1;
      result += Cut(converted.substr(from), kTailMax);
    }
  }
  std::free(wide);
  Put(out, result);
  if (outLength) *outLength = static_cast<int>(result.size());
  return ok;
}
