// Drag and drop between windows: the source's modal loop, the targets'
// answers, drops, cancelling and targets that go away while the drag runs.
#include <QTimer>
#include <functional>

#include "platform/ui/dragdrop.h"
#include "platform/ui/shell.h"
#include "ui_fixture.h"

using namespace uitest;

namespace {

// Stands in for a real drop target: it notes the calls it gets in order, so a test can compare a
// whole drag with one list of steps. The steps are never cleared here; a test that runs several
// drags clears them between runs.
class RecordingTarget : public platform::ui::DropTarget {
 public:
  // Returned unmasked from DragEnter and DragOver, so a test can offer effects the source does not
  // allow and see how the drag loop deals with them.
  DWORD answer = DROPEFFECT_MOVE;
  std::vector<std::string> steps;
  std::string dropped;
  // In screen coordinates, as the drag passes it; the tests run it through ScreenToClient before
  // comparing.
  POINT lastPoint{-1, -1};
  DWORD lastKeys = 0;
  UINT format = 0;

  DWORD DragEnter(const platform::ui::DragData& data, DWORD keys, POINT pt, DWORD) override {
    // A drag that arrives without the registered format gets a step name no test expects, so the
    // comparison of steps fails.
    steps.push_back(data.HasFormat(format) ? "enter" : "enter-no-format");
    lastPoint = pt, lastKeys = keys;
    return answer;
  }
  DWORD DragOver(DWORD keys, POINT pt, DWORD) override {
    // A run of DragOver calls counts as one step, so the lists do not depend on how many the loop
    // sends. After a "leave" or a new "enter" the next one is noted again.
    if (steps.empty() || steps.back() != "over") steps.push_back("over");
    lastPoint = pt, lastKeys = keys;
    return answer;
  }
  void DragLeave() override { steps.push_back("leave"); }
  DWORD Drop(const platform::ui::DragData& data, DWORD keys, POINT pt, DWORD allowed) override {
    steps.push_back("drop");
    // GetData gives null when the format is absent; `dropped` then keeps its old value.
    if (const std::string* bytes = data.GetData(format)) dropped = *bytes;
    lastPoint = pt, lastKeys = keys;
    // The result holds only allowed effects: an answer of copy and move (1 | 2 = 3) with copy (1)
    // allowed gives 3 & 1 = 1, copy.
    return answer & allowed;
  }
};

class DragDropTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    top = TopLevel(u"dd", WS_POPUP | WS_VISIBLE, 400, 200);
    // The source fills the left half of the 400 x 200 window and the target the right half.
    // `inner` is a child of the target and is never registered itself.
    source = CreateWindowEx(0, Recorder::ClassName(), u"s", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, top, nullptr,
                            nullptr, nullptr);
    target = CreateWindowEx(0, Recorder::ClassName(), u"t", WS_CHILD | WS_VISIBLE, 200, 0, 200, 200, top, nullptr,
                            nullptr, nullptr);
    inner = CreateWindowEx(0, Recorder::ClassName(), u"i", WS_CHILD | WS_VISIBLE, 100, 100, 50, 50, target,
                           nullptr, nullptr, nullptr);
    ASSERT_TRUE(source && target && inner);
    format = RegisterClipboardFormat(u"KvDragTest");
    receiver.format = format;
    // Four bytes, without the terminating NUL; the drop must bring back exactly "rows".
    data.SetData(format, "rows", 4);
    ASSERT_TRUE(platform::ui::RegisterDropTarget(target, &receiver));
  }
  void TearDown() override {
    // The receiver is a member of the fixture, so its registration must end before the fixture
    // does. This also runs after the test that has already revoked and destroyed the target.
    platform::ui::RevokeDropTarget(target);
    UiTest::TearDown();
  }
  QWidget* W(HWND h) { return platform::ui::WidgetOf(h); }
  // Presses the left button on the source, then runs the drag while `script`
  // moves the mouse from inside the drag's loop.
  DWORD Drag(DWORD allowed, std::function<void()> script) {
    QTest::mousePress(W(source), Qt::LeftButton, {}, QPoint(20, 20));
    // Queued before the drag because DoDragDrop blocks until the drag ends; the zero timer then
    // fires inside its loop. A script has to end the drag itself, which is why each one finishes
    // with a button release.
    QTimer::singleShot(0, script);
    return platform::ui::DoDragDrop(source, data, allowed);
  }

  HWND top = nullptr, source = nullptr, target = nullptr, inner = nullptr;
  UINT format = 0;
  RecordingTarget receiver;
  platform::ui::DragData data;
};

TEST_F(DragDropTest, DropsOnTheTargetWithTheEffectBothAllow) {
  struct Case {
    DWORD allowed;
    DWORD answer;
    Qt::KeyboardModifiers keys;
    DWORD effect;
    std::vector<std::string> steps;
  };
  // The drop follows from answer & allowed: in the fourth row move (2) & copy (1) is 0, so the
  // release gives "leave" instead of "drop".
  const Case cases[] = {
      {DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_MOVE, {}, DROPEFFECT_MOVE, {"enter", "over", "drop"}},
      {DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_COPY, Qt::ControlModifier, DROPEFFECT_COPY,
       {"enter", "over", "drop"}},
      // The target names more than the source allows: the allowed one.
      {DROPEFFECT_COPY, DROPEFFECT_COPY | DROPEFFECT_MOVE, {}, DROPEFFECT_COPY, {"enter", "over", "drop"}},
      // Only what the source does not allow, or nothing: no drop.
      {DROPEFFECT_COPY, DROPEFFECT_MOVE, {}, DROPEFFECT_NONE, {"enter", "over", "leave"}},
      {DROPEFFECT_COPY | DROPEFFECT_MOVE, DROPEFFECT_NONE, {}, DROPEFFECT_NONE, {"enter", "over", "leave"}},
  };
  for (const Case& c : cases) {
    // The receiver serves all rows, so what the previous drag left must go first.
    receiver.steps.clear();
    receiver.dropped.clear();
    receiver.answer = c.answer;
    const DWORD effect = Drag(c.allowed, [&] {
      // A move inside the source, which has no target registered: it must add no step before
      // "enter".
      QTest::mouseMove(W(source), QPoint(60, 20), -1);
      QTest::mouseMove(W(target), QPoint(30, 40), -1);
      QTest::mouseMove(W(target), QPoint(40, 50), -1);
      QTest::mouseRelease(W(target), Qt::LeftButton, c.keys, QPoint(40, 50));
    });
    EXPECT_EQ(effect, c.effect) << c.answer;
    EXPECT_EQ(receiver.steps, c.steps) << c.answer;
    // Without a drop there is no data to compare, and the position and keys are not part of what
    // those rows test.
    if (c.effect != DROPEFFECT_NONE) {
      EXPECT_EQ(receiver.dropped, "rows");
      POINT client = receiver.lastPoint;
      ScreenToClient(target, &client);
      EXPECT_EQ(client.x, 40);
      EXPECT_EQ(client.y, 50);
      // The key state must carry MK_CONTROL exactly when the release was made with Ctrl held, as
      // in the second row.
      EXPECT_EQ(receiver.lastKeys & MK_CONTROL, c.keys & Qt::ControlModifier ? DWORD{MK_CONTROL} : 0u);
    }
    EXPECT_FALSE(platform::ui::IsDragging());
  }
}

TEST_F(DragDropTest, ChildWindowsDropOnTheirAncestorsTarget) {
  receiver.answer = DROPEFFECT_COPY;
  const DWORD effect = Drag(DROPEFFECT_COPY, [&] {
    // One move and a release are enough for "enter", "over", "drop", while one move followed by
    // Escape gives no "over": the release asks the target once more before it drops.
    QTest::mouseMove(W(inner), QPoint(10, 10), -1);
    QTest::mouseRelease(W(inner), Qt::LeftButton, {}, QPoint(10, 10));
  });
  EXPECT_EQ(effect, DWORD{DROPEFFECT_COPY});
  EXPECT_EQ(receiver.steps, (std::vector<std::string>{"enter", "over", "drop"}));
  POINT client = receiver.lastPoint;
  ScreenToClient(target, &client);
  // The point is relative to the registered target, not to the child under the mouse: inner's
  // offset of 100 plus 10 inside it.
  EXPECT_EQ(client.x, 110);
  EXPECT_EQ(client.y, 110);
}

TEST_F(DragDropTest, EscapeLeavingAndVanishingTargetsDropNothing) {
  // Escape while over the target.
  DWORD effect = Drag(DROPEFFECT_MOVE, [&] {
    QTest::mouseMove(W(target), QPoint(30, 30), -1);
    QTest::keyClick(W(target), Qt::Key_Escape);
    // The button comes up after the cancel; the steps must still end with "leave", with no drop
    // added.
    QTest::mouseRelease(W(target), Qt::LeftButton, {}, QPoint(30, 30));
  });
  EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
  EXPECT_EQ(receiver.steps, (std::vector<std::string>{"enter", "leave"}));

  // Over the target and back to the source, released there.
  receiver.steps.clear();
  effect = Drag(DROPEFFECT_MOVE, [&] {
    QTest::mouseMove(W(target), QPoint(30, 30), -1);
    QTest::mouseMove(W(source), QPoint(30, 30), -1);
    QTest::mouseRelease(W(source), Qt::LeftButton, {}, QPoint(30, 30));
  });
  EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
  EXPECT_EQ(receiver.steps, (std::vector<std::string>{"enter", "leave"}));

  // The target window goes while the pointer is over it.
  receiver.steps.clear();
  effect = Drag(DROPEFFECT_MOVE, [&] {
    QTest::mouseMove(W(target), QPoint(30, 30), -1);
    // Fetched before the target is destroyed, since the release needs a living widget. It goes to
    // the top window at x = 200 + 30, the spot where the pointer already was.
    QWidget* topWidget = W(top);
    platform::ui::RevokeDropTarget(target);
    DestroyWindow(target);
    QTest::mouseRelease(topWidget, Qt::LeftButton, {}, QPoint(230, 30));
  });
  EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
  // No "leave" follows: once revoked, the receiver is not called again, even though the drag was
  // over it.
  EXPECT_EQ(receiver.steps, (std::vector<std::string>{"enter"}));
  EXPECT_FALSE(platform::ui::RegisterDropTarget(target, &receiver));  // a stale window
}

TEST_F(DragDropTest, NothingAllowedOrNestedDragsReturnAtOnce) {
  // No button is pressed and no script is queued here, so nothing would end a drag loop if this
  // call started one.
  EXPECT_EQ(platform::ui::DoDragDrop(source, data, 0), DWORD{DROPEFFECT_NONE});
  // A value that is no result of these calls, so a nested call that never ran would show up below.
  DWORD nested = 99;
  const DWORD effect = Drag(DROPEFFECT_COPY, [&] {
    nested = platform::ui::DoDragDrop(source, data, DROPEFFECT_COPY);
    QTest::mouseMove(W(target), QPoint(30, 30), -1);
    QTest::mouseRelease(W(target), Qt::LeftButton, {}, QPoint(30, 30));
  });
  EXPECT_EQ(nested, DWORD{DROPEFFECT_NONE});
  EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});  // the receiver answers move: not allowed
  // The same drag with an allowed answer now drops, which shows that the refused nested call left
  // no drag state behind.
  receiver.answer = DROPEFFECT_COPY;
  EXPECT_EQ(Drag(DROPEFFECT_COPY,
                 [&] {
                   QTest::mouseMove(W(target), QPoint(30, 30), -1);
                   QTest::mouseRelease(W(target), Qt::LeftButton, {}, QPoint(30, 30));
                 }),
            DWORD{DROPEFFECT_COPY});
  EXPECT_EQ(GetSystemMetrics(SM_CXDRAG), 4);
}

}  // namespace
