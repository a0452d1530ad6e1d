#include "scripted_windows.h"

#include <algorithm>

namespace korvath::testing {

ScriptedWindows::ScriptedWindows() { talvoro::SetBrokerWindowFinder(this); }
ScriptedWindows::~ScriptedWindows() { talvoro::SetBrokerWindowFinder(nullptr); }

talvoro::BrokerWindowId ScriptedWindows::AddTopLevel(const std::u16string& title, bool visible) {
  windows_.push_back({++next_id_, 0, title.substr(0, 500), visible});
  return next_id_;
}

talvoro::BrokerWindowId ScriptedWindows::AddChild(talvoro::BrokerWindowId parent, const std::u16string& text,
                                                  bool visible) {
  windows_.push_back({++next_id_, parent, text.substr(0, 500), visible});
  return next_id_;
}

void ScriptedWindows::Remove(talvoro::BrokerWindowId id) {
  std::vector<talvoro::BrokerWindowId> gone{id};
  for (std::size_t i = 0; i < gone.size(); ++i)
    for (const auto& w : windows_)
      if (w.parent == gone[i]) gone.push_back(w.id);
  std::erase_if(windows_, [&gone](const talvoro::BrokerWindowInfo& w) {
    return std::find(gone.begin(), gone.end(), w.id) != gone.end();
  });
}

talvoro::BrokerWindowId ScriptedWindows::FindTopLevel(const std::u16string& title) {
  queries.push_back({"find", title, 0});
  for (const auto& w : windows_)
    if (w.parent == 0 && w.text == title) return w.id;
  return 0;
}

std::vector<talvoro::BrokerWindowInfo> ScriptedWindows::ChildWindows(talvoro::BrokerWindowId top) {
  queries.push_back({"children", {}, top});
  std::vector<talvoro::BrokerWindowInfo> found;
  if (top == 0) return found;
  std::vector<talvoro::BrokerWindowId> inside{top};
  for (const auto& w : windows_) {  // parents are created before their children
    if (std::find(inside.begin(), inside.end(), w.parent) == inside.end()) continue;
    found.push_back(w);
    inside.push_back(w.id);
  }
  return found;
}

}  // namespace korvath::testing
