// The one-shot tools' parameter texts (tool_params.h).
#include "tool_params.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/base/systime.h"

namespace siltra {

const char16_t kAttendanceDefaultParams[] =
    u"출입기록엑셀=C:\\WORK\\근태\\출입기록_${Y}년${M}월.xlsx;"
    u"ERP엑셀=C:\\WORK\\근태\\근태내역_${Y}년${M}월.xlsx;"
    u"결과파일=C:\\WORK\\근태\\근태결과_${DATE}.xlsx;";
const char16_t kNameCardDefaultParams[] =
    u"명함.디자인=C:\\WORK\\명함\\명함_디자인.svg;"
    u"명함.엑셀=C:\\WORK\\명함\\명함.xlsx;"
    u"자료.시작.행=6;"
    u"자료.시작.열=1;"
    u"줄.간격(%)=120;"
    u"영어.전화.0.숨김=1;"
    u"한글 2자 이름 공백수=3;"
    u"한글 3자 이름 공백수=2;"
    u"한글 4자 이름 공백수=1;"
    u"이름별 파일 생성=0;"
    u"이미지 모으기(Y 간격)=180;";
const char16_t kCellMergeDefaultParams[] =
    u"엑셀파일=C:\\WORK\\병합.xlsx;"
    u"시작.행=3;"
    u"작업.열=A B;";

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string TrimRight(std::u16string s) {
  while (!s.empty() && IsBlank(s.back())) s.pop_back();
  return s;
}

char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameKey(const std::u16string& a, const char16_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return i == a.size() && !b[i];
}

// The leading number of a value as atoi reads it (0 when there is none).
int IntOf(const std::u16string& value) {
  size_t i = 0;
  while (i < value.size() && IsBlank(value[i])) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == u'-' || value[i] == u'+')) negative = value[i++] == u'-';
  int64_t n = 0;
  for (; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
    n = n * 10 + (value[i] - u'0');
    if (n > INT32_MAX) n = INT32_MAX;
  }
  return static_cast<int>(negative ? -n : n);
}

double DoubleOf(const std::u16string& value) {
  std::string ascii;
  for (char16_t c : value) {
    if (c > 0x7F) break;
    ascii.push_back(static_cast<char>(c));
  }
  return std::strtod(ascii.c_str(), nullptr);
}

// Rows and columns count from 1 in the text, from 0 inside.
int IndexOf(const std::u16string& value) { return std::max(0, IntOf(value) - 1); }

std::u16string Num(const char* format, int value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, format, value);
  return std::u16string(buf, buf + std::char_traits<char>::length(buf));
}

void ReplaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to) {
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

int WeekdayOf(const SYSTEMTIME& date) {
  const int64_t days = platform::DaysFromCivil(date.wYear, date.wMonth, date.wDay);
  // 1970-01-01 was a Thursday.
  return static_cast<int>(((days % 7) + 11) % 7);
}

SYSTEMTIME AddDays(const SYSTEMTIME& date, int days) {
  SYSTEMTIME out = date;
  int64_t year = 0;
  unsigned month = 0, day = 0;
  platform::CivilFromDays(platform::DaysFromCivil(date.wYear, date.wMonth, date.wDay) + days, year, month, day);
  out.wYear = static_cast<WORD>(year);
  out.wMonth = static_cast<WORD>(month);
  out.wDay = static_cast<WORD>(day);
  out.wDayOfWeek = static_cast<WORD>(WeekdayOf(out));
  return out;
}

SYSTEMTIME WeeklyBaseDate(const SYSTEMTIME& today) { return AddDays(today, -(WeekdayOf(today) + 1)); }

std::vector<ToolParamEntry> SplitToolParams(const std::u16string& text) {
  std::vector<ToolParamEntry> entries;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(u';', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string entry = text.substr(start, std::min(end - start, kToolEntryMax));
    start = end + 1;
    size_t b = 0;
    while (b < entry.size() && IsBlank(entry[b])) ++b;
    entry.erase(0, b);
    if (entry.empty()) continue;
    ToolParamEntry e;
    const size_t eq = entry.find(u'=');
    if (eq == std::u16string::npos) {
      e.key = TrimRight(entry);
    } else {
      e.key = TrimRight(entry.substr(0, eq));
      size_t v = eq + 1;
      while (v < entry.size() && IsBlank(entry[v])) ++v;
      e.value = entry.substr(v);
      e.hasValue = true;
    }
    entries.push_back(std::move(e));
  }
  return entries;
}

NameCardParams ParseNameCardParams(const std::u16string& text) {
  NameCardParams p;
  for (const ToolParamEntry& e : SplitToolParams(text)) {
    if (!e.hasValue) {
      // A bare path names the card workbook; an unticked row ('?') names nothing.
      if (e.key[0] != u'?') p.workbook = e.key;
      continue;
    }
    const std::u16string& v = e.value;
    if (SameKey(e.key, u"명함.디자인")) {
      p.designFile = TrimRight(v);
    } else if (SameKey(e.key, u"명함.엑셀")) {
      p.workbook = TrimRight(v);
    } else if (SameKey(e.key, u"키워드.행")) {
      p.keywordRow = IndexOf(v);
    } else if (SameKey(e.key, u"자료.시작.행")) {
      p.dataRow = IndexOf(v);
    } else if (SameKey(e.key, u"자료.시작.열")) {
      p.dataColumn = IndexOf(v);
    } else if (SameKey(e.key, u"이름별 파일 생성")) {
      p.filePerName = IntOf(v) != 0;
    } else if (SameKey(e.key, u"이미지 모으기(Y 간격)")) {
      p.imageGap = IntOf(v) > 0 ? IntOf(v) : 180;
    } else if (SameKey(e.key, u"한글 2자 이름 공백수")) {
      p.spacing[0] = IntOf(v) > 0 ? IntOf(v) : 1;
    } else if (SameKey(e.key, u"한글 3자 이름 공백수")) {
      p.spacing[1] = IntOf(v) > 0 ? IntOf(v) : 1;
    } else if (SameKey(e.key, u"한글 4자 이름 공백수")) {
      p.spacing[2] = IntOf(v) > 0 ? IntOf(v) : 1;
    } else if (SameKey(e.key, u"영어.전화.0.숨김")) {
      p.englishPhone = std::max(0, IntOf(v));
    } else if (SameKey(e.key, u"줄.간격(%)")) {
      p.lineSpacing = std::max(0.0, DoubleOf(v));
    }
  }
  return p;
}

CellMergeParams ParseCellMergeParams(const std::u16string& text) {
  CellMergeParams p;
  for (const ToolParamEntry& e : SplitToolParams(text)) {
    if (!e.hasValue) {
      if (e.key[0] != u'?') p.workbook = e.key;
      continue;
    }
    if (SameKey(e.key, u"엑셀파일")) {
      p.workbook = TrimRight(e.value);
    } else if (SameKey(e.key, u"시작.행")) {
      p.startRow = IndexOf(e.value);
    } else if (SameKey(e.key, u"작업.열")) {
      p.columns.clear();
      for (char16_t c : e.value) {
        if (p.columns.size() >= kMergeColumnsMax) break;
        if (c >= u'A' && c <= u'Z') p.columns.push_back(c - u'A');
        if (c >= u'a' && c <= u'z') p.columns.push_back(c - u'a');
      }
    }
  }
  return p;
}

std::u16string ReplaceAttendancePlaceholders(const std::u16string& text, const SYSTEMTIME& base,
                                             const SYSTEMTIME& now) {
  std::u16string out = text;
  ReplaceAll(out, u"${MONTH}", Num("%d", base.wMonth));
  ReplaceAll(out, u"${M}", Num("%d", base.wMonth));
  ReplaceAll(out, u"${Y}", Num("%04d", base.wYear));
  ReplaceAll(out, u"${y}", Num("%d", base.wYear % 100));
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d_%02d%02d%02d", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  ReplaceAll(out, u"${DATE}", std::u16string(stamp, stamp + std::char_traits<char>::length(stamp)));
  return out;
}

}  // namespace siltra
