// The playback stepper of simulation logs.
#include "sim_playback.h"

#include <cstring>

#include "platform/base/format.h"

namespace siltra {
namespace {

// now - then, modulo 2^32.
uint32_t Since(uint32_t now, uint32_t then) { return now - then; }

}  // namespace

std::u16string SimIndexText(int index, int total) { return platform::StrFormatT(u"%d/%d", index, total); }

std::u16string SimTimesText(double elapsed, double delay) { return platform::StrFormatT(u"%.1f/%.1f", elapsed, delay); }

std::u16string SimEntryText(const uart_sim_item_s& item) {
  return platform::StrFormatT(u"Len:%d BS:%.1f AS:%.1f (%s)", item.length, item.delay_before_ms / 1000.0,
                              item.delay_after_ms / 1000.0, item.comment);
}

std::u16string SimHexText(const BYTE* bytes, int count) {
  static const char16_t kDigits[] = u"0123456789ABCDEF";
  std::u16string out;
  if (!bytes || count <= 0) return out;
  out.reserve(static_cast<size_t>(count) * 3);
  for (int i = 0; i < count; ++i) {
    if (i) out.push_back(u' ');
    out.push_back(kDigits[bytes[i] >> 4]);
    out.push_back(kDigits[bytes[i] & 0xF]);
  }
  return out;
}

void SimPlayback::BeginWait(uart_sim_item_s* item, uint32_t now, SimPlaybackIo& io) {
  item->wait_logged = 1;
  item->wait_tick = now;
  item->timed_out = 0;
  io.Log(platform::StrFormatT(u"%s\t%s :\t", io.TimeText(), item->matched ? u"RECV(R)" : u"WAIT(R)") +
         SimHexText(item->data.data(), item->length) + u"\r\n");
}

void SimPlayback::MakeCurrent(uart_sim_item_s* item, uint32_t now) {
  item->start_tick = now;
  previous_ = current_;
  current_ = item;
}

void SimPlayback::Step(uint32_t now, SimPlaybackIo& io) {
  const int forced = options_.forced_delay_ms;
  uart_sim_item_s* cur = current_;
  if (cur) {
    if (IsWait(cur)) {
      if (!cur->wait_logged) BeginWait(cur, now, io);
      const bool ready = cur->matched && Since(now, cur->match_tick) >= forced + cur->delay_after_ms;
      if (!cur->timed_out && !(cur->matched && ready)) {
        if (options_.wait_for_packet ||
            Since(now, cur->wait_tick) <= static_cast<uint32_t>(options_.response_timeout_ms)) {
          cur->elapsed_ms = static_cast<int32_t>(Since(now, cur->match_tick));
          io.ShowTimes(cur->elapsed_ms / 1000.0, cur->delay_before_ms / 1000.0);
          return;
        }
        cur->timed_out = 1;
        cur->wait_logged = 0;
      }
      ++index_;
      io.ShowIndex(index_, Total());
      cur->matched = 0;
      cur->timed_out = 0;
      cur->wait_logged = 0;
      cur->elapsed_ms = static_cast<int32_t>(Since(now, cur->match_tick));
      io.ShowTimes(cur->elapsed_ms / 1000.0, cur->delay_before_ms / 1000.0);
    } else {
      io.ShowTimes(Since(now, cur->start_tick) / 1000.0, cur->delay_before_ms / 1000.0);
    }
  } else if (index_ < 0) {
    index_ = Total() - 1;
  } else if (index_ >= Total()) {
    index_ = 0;
  }

  if (index_ >= Total() && options_.loop) index_ = 0;
  if (index_ < 0 || index_ >= Total()) return;

  uart_sim_item_s* item = items_[static_cast<size_t>(index_)];
  if (item != current_) MakeCurrent(item, now);
  if (IsWait(item)) {
    if (!item->wait_logged) BeginWait(item, now, io);
    return;
  }
  item->elapsed_ms = static_cast<int32_t>(Since(now, item->start_tick));
  if (item->elapsed_ms < forced + item->delay_before_ms) return;
  if (io.CanWrite()) {
    item->write_result = io.Write(*item);
    io.Log(platform::StrFormatT(u"%s\tSENT(W) :\t", io.TimeText()) + SimHexText(item->data.data(), item->length) +
           u"\r\n");
  }
  if (!io.Running()) return;
  ++index_;
  io.ShowIndex(index_, Total());
  if (index_ < Total()) {
    uart_sim_item_s* next = items_[static_cast<size_t>(index_)];
    MakeCurrent(next, now);
    io.ShowTimes(Since(now, next->start_tick) / 1000.0, next->delay_before_ms / 1000.0);
    io.ShowEntry(*next);
  }
}

bool SimPlayback::Compare(const BYTE* frame, int length, uint32_t now) {
  uart_sim_item_s* cur = current_;
  if (!cur || !IsWait(cur)) return false;
  const uart_sim_item_s* ref = previous_ ? previous_ : cur;
  const int L = ref->compare_length;
  bool match = false;
  if (frame && length > 0 && L > 1 && static_cast<int>(ref->data.size()) >= L) {
    const BYTE* data = ref->data.data();
    // The reference's first L bytes at the frame's start, or shifted by one
    // byte either way; a frame too short for a form does not match it.
    if (length >= L && std::memcmp(data, frame, static_cast<size_t>(L)) == 0)
      match = true;
    else if (length >= L && std::memcmp(data, frame + 1, static_cast<size_t>(L - 1)) == 0)
      match = true;
    else if (length >= L - 1 && std::memcmp(data + 1, frame, static_cast<size_t>(L - 1)) == 0)
      match = true;
  }
  cur->match_tick = now;
  if (match) cur->matched = 1;
  return match;
}

bool SimPlayback::Skip(uint32_t now, SimPlaybackIo& io) {
  const int next = index_ + 1;
  if (next < 0 || next >= Total()) return false;
  // The skipped entry waits afresh when the loop comes back to it.
  if (current_) {
    current_->matched = 0;
    current_->timed_out = 0;
    current_->wait_logged = 0;
  }
  index_ = next;
  io.ShowIndex(index_, Total());
  uart_sim_item_s* item = items_[static_cast<size_t>(index_)];
  MakeCurrent(item, now);
  io.ShowTimes(0.0, item->delay_before_ms / 1000.0);
  io.ShowEntry(*item);
  return true;
}

}  // namespace siltra
