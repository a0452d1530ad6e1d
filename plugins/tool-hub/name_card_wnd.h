#pragma once
// NameCardMngrWnd: the hub's name-card view (form 3009, hub module 2, control
// id 3690). The hub makes it hidden and never shows it.
#include "tool_view.h"

namespace siltra {

// ---- namecard (name_card_view.cpp, name_card_capture.cpp)
class NameCardMngrWnd : public CToolViewBase {
  DECLARE_DYNCREATE(NameCardMngrWnd)

 public:
  explicit NameCardMngrWnd(int unused = 0);
  ~NameCardMngrWnd() override;
  const char16_t* ProfilePrefix() const override { return u"BUILDBOT_"; }
};

}  // namespace siltra
