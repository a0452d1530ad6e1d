// The log window's text buffer.
#include "log_buffer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace siltra {

std::u16string JobLineTimeStamp(const SYSTEMTIME& t) {
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                t.wSecond, t.wMilliseconds);
  return std::u16string(text, text + std::strlen(text));  // ASCII only
}

std::u16string JobLineTimeStamp() {
  SYSTEMTIME t{};
  GetLocalTime(&t);
  return JobLineTimeStamp(t);
}

ToolLogBuffer::ToolLogBuffer(size_t capacity, size_t wrap) : capacity_(std::max<size_t>(capacity, 2)), wrap_(wrap) {}

void ToolLogBuffer::Reset() {
  std::vector<char16_t>().swap(data_);
  data_.assign(capacity_, 0);
  used_ = 0;
  shownUpTo_ = 0;
  wrappedSinceShown_ = true;  // the edit is cleared with the buffer
}

void ToolLogBuffer::Release() {
  std::vector<char16_t>().swap(data_);
  used_ = 0;
  shownUpTo_ = 0;
  wrappedSinceShown_ = true;
}

bool ToolLogBuffer::Allocated() const { return !data_.empty(); }

void ToolLogBuffer::SetWrap(size_t wrap) { wrap_ = wrap; }

size_t ToolLogBuffer::Room() const {
  // One place stays for the terminator; a wrap limit below the capacity
  // bounds what the log keeps.
  const size_t room = capacity_ - 1;
  return wrap_ > 0 ? std::min(room, wrap_) : room;
}

bool ToolLogBuffer::Append(const char16_t* text, size_t length, int lineMode) {
  if (data_.empty() || !text) return false;
  if (length == 0) length = std::char_traits<char16_t>::length(text);
  const bool crlf = lineMode == 2;
  const size_t added = length + (crlf ? 2 : 0);
  bool wrapped = false;
  if ((wrap_ > 0 && used_ + added >= wrap_) || used_ + added > capacity_ - 1) {
    used_ = 0;
    wrapped = true;
    wrappedSinceShown_ = true;
  }
  // An append longer than the room keeps its tail: the last `room`
  // characters of the text and its line end.
  const size_t room = Room();
  size_t skip = added > room ? added - room : 0;
  size_t from = std::min(skip, length);
  skip -= from;
  std::memcpy(&data_[used_], text + from, (length - from) * sizeof(char16_t));
  used_ += length - from;
  if (crlf) {
    static const char16_t kLineEnd[2] = {u'\r', u'\n'};
    for (size_t i = skip; i < 2; ++i) data_[used_++] = kLineEnd[i];
  }
  data_[used_] = 0;
  if (wrapped) shownUpTo_ = 0;
  return wrapped;
}

const char16_t* ToolLogBuffer::Data() const { return data_.empty() ? u"" : data_.data(); }

size_t ToolLogBuffer::Length() const { return used_; }

ToolLogBuffer::Change ToolLogBuffer::TakeChange() {
  Change change;
  change.wrapped = wrappedSinceShown_;
  change.from = wrappedSinceShown_ ? 0 : shownUpTo_;
  shownUpTo_ = used_;
  wrappedSinceShown_ = false;
  return change;
}

}  // namespace siltra
