// The threadtime parser: one pass of index scanning over the line; the only
// allocations are the record and its tag and message copies.
#include "logcat_record.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace kvlog {

namespace {

// A "threadtime" line: "MM-DD HH:MM:SS.mmm  PID  TID L tag: message", the
// process and thread ids right-aligned in five-character fields.
constexpr int kThreadtimeMinLength = 34;
constexpr int kThreadtimeBlanks[] = {5, 18, 24, 30, 32};
constexpr int kLevelPosition = 31;

// Characters kept of the six words (the buffers hold one more for the end).
constexpr size_t kDateChars = 9;
constexpr size_t kTimeChars = 20;
constexpr size_t kIdChars = 9;
constexpr size_t kLevelChars = 9;
constexpr size_t kTagChars = 99;

bool IsWordSeparator(char16_t c) { return c == u' ' || c == u'\t'; }

// What the tag copy loses at both ends.
bool IsTrimmed(char16_t c) { return c == u' ' || c == u'\r' || c == u'\n' || c == u'\t'; }

bool IsLevelLetter(char16_t c) { return c == u'I' || c == u'W' || c == u'D' || c == u'V' || c == u'E' || c == u'F'; }

bool IsThreadtimeLine(const char16_t* line, size_t length) {
  if (length < static_cast<size_t>(kThreadtimeMinLength)) return false;
  for (int at : kThreadtimeBlanks)
    if (line[at] != u' ') return false;
  return IsLevelLetter(line[kLevelPosition]);
}

// One word of a line: [begin, end) as indexes.
struct Word {
  size_t begin = 0;
  size_t end = 0;
};

// The next word at or after `*at`; false when only separators are left.
// `*at` is left just behind the word.
bool NextWord(const char16_t* line, size_t length, size_t* at, Word* word) {
  size_t i = *at;
  while (i < length && IsWordSeparator(line[i])) ++i;
  if (i >= length) {
    *at = length;
    return false;
  }
  word->begin = i;
  while (i < length && !IsWordSeparator(line[i])) ++i;
  word->end = i;
  *at = i;
  return true;
}

// Copies at most `limit` characters of the word into `out` (limit + 1 long).
void CopyWord(const char16_t* line, const Word& word, char16_t* out, size_t limit) {
  const size_t n = std::min(word.end - word.begin, limit);
  std::memcpy(out, line + word.begin, n * sizeof(char16_t));
  out[n] = u'\0';
}

// A new zero-terminated copy of [text, text + n).
char16_t* CopyText(const char16_t* text, size_t n) {
  auto* out = new char16_t[n + 1];
  std::memcpy(out, text, n * sizeof(char16_t));
  out[n] = u'\0';
  return out;
}

// A copy of [begin, end) without the trimmed characters at both ends.
char16_t* CopyTrimmed(const char16_t* text, size_t begin, size_t end) {
  while (begin < end && IsTrimmed(text[begin])) ++begin;
  while (end > begin && IsTrimmed(text[end - 1])) --end;
  return CopyText(text + begin, end - begin);
}

struct RecordDeleter {
  void operator()(logcat_record_s* record) const {
    delete[] record->tag;
    delete[] record->message;
    delete record;
  }
};

}  // namespace

logcat_record_s* ParseLogcatLine(LogcatRecordList* list, const char16_t* line, int length) {
  if (!list || !line) return nullptr;
  const size_t size = length < 0 ? std::char_traits<char16_t>::length(line) : static_cast<size_t>(length);

  std::unique_ptr<logcat_record_s, RecordDeleter> record(new logcat_record_s{});
  record->line = static_cast<int>(list->size());

  // The tag text [tagBegin, tagEnd) and, for a threadtime line, the message
  // from messageBegin to the end of the line (none when messageBegin is size).
  size_t tagBegin = 0;
  size_t tagEnd = size;
  size_t messageBegin = size;
  if (IsThreadtimeLine(line, size)) {
    struct {
      char16_t* out;
      size_t limit;
    } const fields[] = {{record->date, kDateChars},
                        {record->time, kTimeChars},
                        {record->pid, kIdChars},
                        {record->tid, kIdChars},
                        {record->level, kLevelChars}};
    size_t at = 0;
    Word word;
    for (const auto& field : fields)
      if (NextWord(line, size, &at, &word)) CopyWord(line, word, field.out, field.limit);
    tagBegin = tagEnd = at;
    if (NextWord(line, size, &at, &word)) {
      // The tag word keeps at most its first 99 characters and ends at its first ':'.
      tagBegin = word.begin;
      tagEnd = std::min(word.end, word.begin + kTagChars);
      for (size_t i = tagBegin; i < tagEnd; ++i) {
        if (line[i] == u':') {
          tagEnd = i;
          break;
        }
      }
      size_t rest = word.end;
      while (rest < size && IsWordSeparator(line[rest])) ++rest;
      messageBegin = rest;
    }
  }

  if (tagEnd > tagBegin) record->tag = CopyTrimmed(line, tagBegin, tagEnd);
  if (messageBegin < size) record->message = CopyText(line + messageBegin, size - messageBegin);

  list->push_back(record.get());
  return record.release();
}

void FreeLogcatRecords(LogcatRecordList* list) {
  if (!list) return;
  for (logcat_record_s* record : *list)
    if (record) RecordDeleter()(record);
  list->clear();
}

}  // namespace kvlog
