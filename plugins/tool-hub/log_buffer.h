#pragma once
// The log window's text: a preallocated buffer that an append fills from its
// end and that starts over at the beginning when the wrap limit is reached.
// Window-free; the view shows what it holds.
#include <cstddef>
#include <string>
#include <vector>

#include "platform/base/systime.h"

namespace siltra {

// The stamp that starts every job line of the tool views' logs:
// "%04d-%02d-%02d %02d:%02d:%02d.%03d" of `t`, or of the local time now.
std::u16string JobLineTimeStamp(const SYSTEMTIME& t);
std::u16string JobLineTimeStamp();

class ToolLogBuffer {
 public:
  // `capacity` characters are allocated at Reset; `wrap` is where an append starts over.
  ToolLogBuffer(size_t capacity, size_t wrap);

  // Frees and reallocates the buffer zeroed; the used length becomes 0.
  void Reset();
  // Drops the buffer (appends are then ignored).
  void Release();
  bool Allocated() const;
  // Where an append starts over (a view may keep a shorter log).
  void SetWrap(size_t wrap);
  size_t Wrap() const { return wrap_; }
  size_t Capacity() const { return capacity_; }
  // The most an append keeps: the capacity less the terminator, at most the
  // wrap limit. A longer append keeps its tail.
  size_t Room() const;

  // Appends `text` (`length` 0: up to its terminator); line mode 2 adds CR LF.
  // When the used length and the text reach the wrap limit the buffer
  // starts over with the text. Returns true when the append wrapped (the
  // earlier text was dropped).
  bool Append(const char16_t* text, size_t length, int lineMode);

  const char16_t* Data() const;
  size_t Length() const;
  // How the text changed since the last call of TakeChange: the characters
  // appended (`wrapped` false), or a wrap (the whole text is new).
  struct Change {
    bool wrapped = false;
    size_t from = 0;  // first new character
  };
  Change TakeChange();

 private:
  // ---- tool_view owner (log_buffer.cpp)
  size_t capacity_;
  size_t wrap_;
  std::vector<char16_t> data_;
  size_t used_ = 0;
  size_t shownUpTo_ = 0;
  bool wrappedSinceShown_ = false;
};

}  // namespace siltra
