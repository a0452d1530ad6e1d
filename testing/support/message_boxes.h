#pragma once
// The message boxes a test's code shows, recorded instead of shown: questions
// (MB_YESNO) take the queued `answers` first, then `answer`; every other box
// is answered with IDOK. One recorder at a time; it unhooks when it goes.
// Header only; link Brennic.
#include <deque>
#include <string>
#include <vector>

#include "platform/ui/msgbox.h"

namespace korvath::testing {

struct MessageBoxes {
  std::vector<platform::ui::MessageBoxRequest> shown;
  std::deque<int> answers;
  int answer = IDYES;
  MessageBoxes() {
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      shown.push_back(r);
      if ((r.type & 0xF) != MB_YESNO) return IDOK;
      if (answers.empty()) return answer;
      const int a = answers.front();
      answers.pop_front();
      return a;
    });
  }
  ~MessageBoxes() { platform::ui::SetMessageBoxTestHook(nullptr); }
  MessageBoxes(const MessageBoxes&) = delete;
  MessageBoxes& operator=(const MessageBoxes&) = delete;
  std::vector<std::u16string> Texts() const {
    std::vector<std::u16string> t;
    for (const auto& b : shown) t.push_back(b.text);
    return t;
  }
  std::u16string Last() const { return shown.empty() ? u"<none>" : shown.back().text; }
  std::u16string LastCaption() const { return shown.empty() ? u"<none>" : shown.back().caption; }
};

}  // namespace korvath::testing
