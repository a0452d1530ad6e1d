#pragma once
// ScriptedWindows: the broker's windows (upgrader, message window, greeting,
// login window and their texts) as a test sets them up, behind the process's
// talvoro::BrokerWindows() while it lives. It records every query in order.
// Like the real finder it offers no way to close a window.
#include <string>
#include <vector>

#include "broker/broker_windows.h"

namespace korvath::testing {

class ScriptedWindows : public talvoro::BrokerWindowFinder {
 public:
  ScriptedWindows();  // installs itself
  ~ScriptedWindows() override;
  ScriptedWindows(const ScriptedWindows&) = delete;
  ScriptedWindows& operator=(const ScriptedWindows&) = delete;

  talvoro::BrokerWindowId AddTopLevel(const std::u16string& title, bool visible = true);
  talvoro::BrokerWindowId AddChild(talvoro::BrokerWindowId parent, const std::u16string& text, bool visible = true);
  // Removes the window and everything inside it.
  void Remove(talvoro::BrokerWindowId id);

  struct Query {
    std::string what;  // "find" or "children"
    std::u16string title;
    talvoro::BrokerWindowId id = 0;
  };
  std::vector<Query> queries;

  talvoro::BrokerWindowId FindTopLevel(const std::u16string& title) override;
  std::vector<talvoro::BrokerWindowInfo> ChildWindows(talvoro::BrokerWindowId top) override;

 private:
  std::vector<talvoro::BrokerWindowInfo> windows_;  // in creation order; parent 0 = top level
  talvoro::BrokerWindowId next_id_ = 0x1000;
};

}  // namespace korvath::testing
