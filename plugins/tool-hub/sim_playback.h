#pragma once
// The playback of a simulation log, one step at a time: written lines go out
// with their recorded gaps, read lines wait for the device's answer (or the
// response time-out), and after the last line the first comes again.
// Window-free and thread-free: the time is passed in, and what a step does
// to the port, the log panel and the displays goes through SimPlaybackIo.
//
// The stepper works on the view's schedule fields (entries, index, current
// and previous entry); the caller holds the schedule's lock around every
// call, so the reader thread's comparison and the send thread's step never
// meet half-way.
//
// Times are 32-bit millisecond ticks; differences are taken modulo 2^32, so
// the tick counter's wrap-around does not stall a wait.
#include <cstdint>
#include <string>

#include "sim_schedule.h"

namespace siltra {

class SimPlaybackIo {
 public:
  virtual ~SimPlaybackIo() = default;
  // Whether written entries go to the port (operation mode 1, port open).
  virtual bool CanWrite() = 0;
  // Writes the entry's bytes; the count written (or handed to the port).
  virtual int Write(const uart_sim_item_s& item) = 0;
  // Whether the playback still runs (run state 3).
  virtual bool Running() = 0;
  // The local time as "%04d-%02d-%02d %02d:%02d:%02d.%03d".
  virtual std::u16string TimeText() = 0;
  // A line for the log panel (its line break included).
  virtual void Log(std::u16string line) = 0;
  // The index reached: the progress bar's position and "%d/%d" with the total.
  virtual void ShowIndex(int index, int total) = 0;
  // "%.1f/%.1f": time spent on the entry and its planned delay, in seconds.
  virtual void ShowTimes(double elapsedSeconds, double delaySeconds) = 0;
  // "Len:%d BS:%.1f AS:%.1f (%s)" of the entry that became current.
  virtual void ShowEntry(const uart_sim_item_s& item) = 0;
};

struct sim_playback_options_s {
  int forced_delay_ms = 0;
  int response_timeout_ms = 300;
  bool wait_for_packet = true;
  bool reverse = false;
  bool loop = true;
};

// Texts of the displays.
std::u16string SimIndexText(int index, int total);          // "%d/%d"
std::u16string SimTimesText(double elapsed, double delay);  // "%.1f/%.1f"
std::u16string SimEntryText(const uart_sim_item_s& item);   // "Len:%d BS:%.1f AS:%.1f (%s)"
// Two-digit upper-case hex separated by blanks.
std::u16string SimHexText(const BYTE* bytes, int count);

class SimPlayback {
 public:
  SimPlayback(SimItemList& items, int& index, uart_sim_item_s*& current, uart_sim_item_s*& previous,
              const sim_playback_options_s& options)
      : items_(items), index_(index), current_(current), previous_(previous), options_(options) {}

  // Whether the entry waits for a frame (a read line; a written one in reverse mode).
  bool IsWait(const uart_sim_item_s* item) const { return item && ((item->is_receive != 0) != options_.reverse); }

  // One pass of the send thread.
  void Step(uint32_t now, SimPlaybackIo& io);

  // A received frame (reader thread): when the current entry waits, compares
  // the frame with the previous entry's bytes (the current one's when there is
  // no previous), stamps the wait's match_tick and sets matched on a match.
  // True when it matched.
  bool Compare(const BYTE* frame, int length, uint32_t now);

  // Skips to the next entry (the confirmation is the caller's): false when
  // the next index is outside the schedule.
  bool Skip(uint32_t now, SimPlaybackIo& io);

 private:
  void BeginWait(uart_sim_item_s* item, uint32_t now, SimPlaybackIo& io);
  void MakeCurrent(uart_sim_item_s* item, uint32_t now);
  int Total() const { return static_cast<int>(items_.size()); }

  SimItemList& items_;
  int& index_;
  uart_sim_item_s*& current_;
  uart_sim_item_s*& previous_;
  sim_playback_options_s options_;
};

}  // namespace siltra
