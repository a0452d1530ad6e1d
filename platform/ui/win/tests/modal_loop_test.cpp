// CWnd::RunModalLoop / EndModalLoop: results, nesting, and windows that go
// away while their loop runs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ui/app.h"
#include "platform/ui/wnd.h"
#include "ui_fixture.h"

namespace {

constexpr UINT kRun = WM_USER + 1;  // runs the window's action

// A popup whose action (set by the test) runs when it receives kRun.
class LoopWnd : public CWnd {
 public:
  std::function<void(LoopWnd&)> action;
  bool deleteOnDestroy = false;
  bool* deleted = nullptr;

  BOOL Make() {
    return CreateEx(0, AfxRegisterWndClass(0), u"loop", WS_POPUP, 0, 0, 50, 40, nullptr, nullptr);
  }
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == kRun) {
      // A copy: the action may set the next one.
      if (auto run = action) run(*this);
      return 0;
    }
    return CWnd::WindowProc(msg, w, l);
  }
  void PostNcDestroy() override {
    if (deleteOnDestroy) {
      if (deleted) *deleted = true;
      delete this;
    }
  }
};

class ModalLoopTest : public uitest::UiTest {};

TEST_F(ModalLoopTest, ReturnsTheResultGivenToEndModalLoop) {
  LoopWnd w;
  ASSERT_TRUE(w.Make());
  w.action = [](LoopWnd& self) {
    EXPECT_TRUE(self.ContinueModal());
    self.EndModalLoop(7);
    EXPECT_FALSE(self.ContinueModal());
  };
  w.PostMessage(kRun);
  EXPECT_FALSE(w.ContinueModal());
  EXPECT_EQ(w.RunModalLoop(MLF_NOIDLEMSG), 7);
  EXPECT_EQ(w.m_nModalResult, 7);
  EXPECT_TRUE(IsWindow(w.m_hWnd));
  EXPECT_FALSE(w.IsWindowVisible());

  // MLF_SHOWONIDLE shows the hidden window as the loop begins.
  bool visibleInLoop = false;
  w.action = [&](LoopWnd& self) {
    visibleInLoop = self.IsWindowVisible() != FALSE;
    self.EndModalLoop(-3);
  };
  w.PostMessage(kRun);
  EXPECT_EQ(w.RunModalLoop(MLF_SHOWONIDLE), -3);
  EXPECT_TRUE(visibleInLoop);
}

TEST_F(ModalLoopTest, NestedLoopsEndInnermostFirst) {
  LoopWnd outer, inner;
  ASSERT_TRUE(outer.Make());
  ASSERT_TRUE(inner.Make());
  std::vector<int> returned;
  outer.action = [&](LoopWnd&) {
    // Inside the outer loop: the inner loop ends the outer one first, then itself later.
    inner.action = [&](LoopWnd&) {
      outer.EndModalLoop(1);
      inner.action = [](LoopWnd& self) { self.EndModalLoop(2); };
      inner.PostMessage(kRun);
    };
    inner.PostMessage(kRun);
    returned.push_back(inner.RunModalLoop());
    returned.push_back(100);  // still inside the outer loop's handler
  };
  outer.PostMessage(kRun);
  returned.push_back(outer.RunModalLoop());
  EXPECT_EQ(returned, (std::vector<int>{2, 100, 1}));

  // Two loops of one window: EndModalLoop ends the inner one only.
  std::vector<int> same;
  outer.action = [&](LoopWnd& self) {
    self.action = [](LoopWnd& s) { s.EndModalLoop(4); };
    self.PostMessage(kRun);
    same.push_back(self.RunModalLoop());
    EXPECT_TRUE(self.ContinueModal());  // the outer loop goes on
    self.EndModalLoop(5);
  };
  outer.PostMessage(kRun);
  same.push_back(outer.RunModalLoop());
  EXPECT_EQ(same, (std::vector<int>{4, 5}));
}

TEST_F(ModalLoopTest, AWindowDestroyedInItsLoopEndsIt) {
  // Destroyed without a result: -1.
  LoopWnd w;
  ASSERT_TRUE(w.Make());
  w.action = [](LoopWnd& self) { self.DestroyWindow(); };
  w.PostMessage(kRun);
  EXPECT_EQ(w.RunModalLoop(), -1);
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_EQ(w.RunModalLoop(), -1);  // no window: at once

  // An object that deletes itself with its window, after a result.
  bool deleted = false;
  auto* self = new LoopWnd;
  self->deleteOnDestroy = true;
  self->deleted = &deleted;
  ASSERT_TRUE(self->Make());
  self->action = [](LoopWnd& s) {
    s.EndModalLoop(9);
    s.DestroyWindow();
  };
  self->PostMessage(kRun);
  EXPECT_EQ(self->RunModalLoop(), 9);
  EXPECT_TRUE(deleted);
}

TEST_F(ModalLoopTest, ContinueModalCanEndTheLoop) {
  struct Counting : LoopWnd {
    int asked = 0;
    BOOL ContinueModal() override { return ++asked < 3 && LoopWnd::ContinueModal(); }
  } w;
  ASSERT_TRUE(w.Make());
  EXPECT_EQ(w.RunModalLoop(), -1);
  EXPECT_GE(w.asked, 3);
}

}  // namespace
