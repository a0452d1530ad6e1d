#pragma once
// The broker's own windows (its upgrader, its message and greeting windows,
// its login window), which the stock view watches by their titles and texts.
// The finder only reads them: it has no way to close, move or message a
// window of another program. On Linux the broker has no windows, so the
// process's finder finds none; a test puts a scripted one in its place.
#include <cstdint>
#include <string>
#include <vector>

namespace talvoro {

using BrokerWindowId = std::uint64_t;  // 0 = no window

struct BrokerWindowInfo {
  BrokerWindowId id = 0;
  BrokerWindowId parent = 0;  // the window it sits in
  std::u16string text;        // its title or text, at most 500 characters
  bool visible = true;
};

class BrokerWindowFinder {
 public:
  virtual ~BrokerWindowFinder() = default;
  // The top-level window of exactly this title, or 0.
  virtual BrokerWindowId FindTopLevel(const std::u16string& title) = 0;
  // Every window inside `top`, at any depth, in order (hidden ones too).
  virtual std::vector<BrokerWindowInfo> ChildWindows(BrokerWindowId top) = 0;
};

// The process's finder (one that finds nothing unless a test set another).
BrokerWindowFinder& BrokerWindows();
// Null restores the default; the caller keeps the finder alive while it is set.
void SetBrokerWindowFinder(BrokerWindowFinder* finder);

}  // namespace talvoro
