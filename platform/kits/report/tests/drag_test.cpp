// Dragging rows between and inside report controls (offscreen Qt, the mouse
// through the views): reordering, moves and copies by the flags, the marker,
// the owner's notifications and refusals, and the dragged records' bytes.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/kits/report/report_control.h"
#include "platform/ui/app.h"
#include "platform/ui/dragdrop.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

// The owner of both lists: records the drag notifications and answers them.
class Owner : public CWnd {
 public:
  // Copies of the notification's fields, so a test can read them after the drag, when the records
  // may have moved or gone.
  struct Seen {
    UINT id;
    UINT code;
    // -1 when the notification came without a record list.
    int records;
    // Caption of the target record's first item, empty when there is no target.
    CString target;
    int pos;
    // The effect as the control sent it, before any override from the map below.
    DWORD effect;
  };
  std::vector<Seen> seen;
  // A code that isn't in the map gets 0, which lets the drag go on; the tests use -1 to refuse.
  std::map<UINT, LRESULT> answer;  // result by code
  std::map<UINT, DWORD> effect;    // dropEffect written back by code
  BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* result) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    *result = 0;
    const UINT code = hdr->code;
    // Only these five codes are read as the drag structure. Others, such as selection changes from
    // the mouse presses, are answered with 0 and kept out of the record, so the expected sequences
    // hold drag codes alone.
    if (code != XTP_NM_REPORT_BEGINDRAG && code != XTP_NM_REPORT_DRAGOVER && code != XTP_NM_REPORT_DROP &&
        code != XTP_NM_REPORT_RECORDS_DROPPED && code != XTP_NM_REPORT_DRAGDROP_COMPLETED)
      return TRUE;
    auto* nm = reinterpret_cast<XTP_NM_REPORTDRAGDROP*>(hdr);
    CString target = nm->pTargetRecord ? nm->pTargetRecord->GetItem(0)->GetCaption() : CString();
    seen.push_back({static_cast<UINT>(hdr->idFrom), code, nm->pRecords ? nm->pRecords->GetCount() : -1, target,
                    nm->nDropPos, nm->dropEffect});
    // After the push, so that the entry keeps the incoming effect while the control gets the
    // changed one.
    if (auto it = effect.find(code); it != effect.end()) nm->dropEffect = it->second;
    if (auto it = answer.find(code); it != answer.end()) *result = it->second;
    return TRUE;
  }
  // The codes seen, drag-over repeats folded into one.
  std::vector<UINT> Codes() const {
    // Begin, over, over, over, drop becomes begin, over, drop. Repeats of the other codes stay, so
    // a drop reported twice fails the comparison.
    std::vector<UINT> out;
    for (const Seen& s : seen)
      if (out.empty() || out.back() != s.code || s.code != XTP_NM_REPORT_DRAGOVER) out.push_back(s.code);
    return out;
  }
  // The latest entry with this code, or null. The pointer goes into the vector, so the next
  // notification or a clear makes it invalid.
  const Seen* Last(UINT code) const {
    for (auto it = seen.rbegin(); it != seen.rend(); ++it)
      if (it->code == code) return &*it;
    return nullptr;
  }
};

// Adds to what the list already holds; tests that refill call ResetContent first. With prefix "a"
// and count 5 the captions are a0 to a4 and the values 0, 10, 20, 30 and 40.
void Fill(CXTPReportControl& report, const char16_t* prefix, int count) {
  for (int r = 0; r < count; ++r) {
    auto* record = new CXTPReportRecord;
    CString text;
    text.Format(u"%s%d", prefix, r);
    record->AddItem(new CXTPReportRecordItemText(text));
    record->AddItem(new CXTPReportRecordItemNumber(r * 10.0));
    report.AddRecord(record);
  }
  report.Populate();
}

// Reads the rows and not the record list, so this is the order on screen. Each row needs a record
// with at least one item, so it doesn't suit a grouped list.
std::vector<CString> Order(CXTPReportControl& report) {
  std::vector<CString> out;
  for (int i = 0; i < report.GetRows()->GetCount(); ++i)
    out.push_back(report.GetRows()->GetAt(i)->GetRecord()->GetItem(0)->GetCaption());
  return out;
}

// Two lists side by side under one owner, with control ids 1 and 2, five rows on the left and
// three on the right.
class RowDrag : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"o", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr,
                               nullptr));
    ASSERT_TRUE(left.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 300}, &owner, 1));
    ASSERT_TRUE(right.Create(WS_CHILD | WS_VISIBLE, RECT{300, 0, 600, 300}, &owner, 2));
    for (CXTPReportControl* r : {&left, &right}) {
      r->AddColumn(new CXTPReportColumn(0, u"name", 100));
      r->AddColumn(new CXTPReportColumn(1, u"value", 100));
      // Both lists use the same format name, so that rows of one can be dropped on the other.
      // Tests call this again to change the flags or the marker.
      r->EnableDragDrop(u"KvRowDragTest", xtpReportAllowDrop | xtpReportAllowDrag, xtpReportDropBetween);
    }
    Fill(left, u"a", 5);
    Fill(right, u"b", 3);
  }
  void TearDown() override {
    // Lets queued events and timers run while the windows they refer to still exist.
    QApplication::processEvents();
    left.DestroyWindow();
    right.DestroyWindow();
    owner.DestroyWindow();
  }
  // The viewport is the widget that receives the mouse in a scroll area, and row rectangles are in
  // its coordinates.
  static QWidget* View(CXTPReportControl& r) {
    return platform::ui::WidgetOf(r.GetSafeHwnd())->findChild<QAbstractScrollArea*>()->viewport();
  }
  static QPoint RowCenter(CXTPReportControl& r, int index) {
    const CRect rect = r.GetRowRect(r.GetRows()->GetAt(index));
    // x 40 lies in the first column, which is 100 pixels wide.
    return QPoint(40, (rect.top + rect.bottom) / 2);
  }
  // The point on the line above row `index` of the list (the gap before it).
  static QPoint Gap(CXTPReportControl& r, int index) {
    const CRect rect = r.GetRowRect(r.GetRows()->GetAt(index));
    // Two pixels inside the row's upper half, where the nearest gap is the one before it: index 1
    // gives the gap between rows 0 and 1.
    return QPoint(40, rect.top + 2);
  }
  // Presses on row `row` of `from`, moves past the drag threshold and lets
  // `script` move the mouse inside the drag.
  void Drag(CXTPReportControl& from, int row, std::function<void()> script) {
    const QPoint start = RowCenter(from, row);
    QTest::mousePress(View(from), Qt::LeftButton, {}, start);
    // Queued before the move, because the move that starts a drag doesn't return until the drag is
    // over; the timer fires in the event loop that runs meanwhile. The script has to release the
    // button, which ends the drag.
    QTimer::singleShot(0, script);
    // Eight pixels down from the press. The -1 asks QTest for no delay.
    QTest::mouseMove(View(from), start + QPoint(0, 8), -1);
    // Running it here also keeps the script from firing after the test's locals, which it captures
    // by reference, are gone.
    QApplication::processEvents();  // a script left over when no drag started
    EXPECT_FALSE(platform::ui::IsDragging());
  }
  // The two moves are one pixel apart, so the last one is a real change of position even if the
  // mouse was already there. The modifiers go with the release alone, so the choice between copy
  // and move has to follow the keys held at the drop.
  void DropAt(CXTPReportControl& to, QPoint at, Qt::KeyboardModifiers keys = {}) {
    QTest::mouseMove(View(to), at - QPoint(0, 1), -1);
    QTest::mouseMove(View(to), at, -1);
    QTest::mouseRelease(View(to), Qt::LeftButton, keys, at);
  }

  // Declared before the lists and so destroyed after them.
  Owner owner;
  CXTPReportControl left, right;
};

TEST_F(RowDrag, ReordersInsideOneListWithTheMarkerOnTheWay) {
  CXTPReportRecord* moved = left.GetRows()->GetAt(0)->GetRecord();
  const QPoint gap = Gap(left, 3);
  QColor marker, before;
  // A pixel on the top line of row 3, at x 150 in the second column. The same spot is compared
  // before, during and after the drag.
  before = View(left)->grab().toImage().pixelColor(150, gap.y() - 2);
  Drag(left, 0, [&] {
    QTest::mouseMove(View(left), gap, -1);
    marker = View(left)->grab().toImage().pixelColor(150, gap.y() - 2);
    DropAt(left, gap);
  });
  EXPECT_EQ(marker, QColor(0, 0, 0));
  EXPECT_NE(before, QColor(0, 0, 0));
  // Dropped before a3, a0 ends at index 2 and not 3, because taking it out of index 0 moves the
  // rows above the gap up by one.
  EXPECT_EQ(Order(left), (std::vector<CString>{u"a1", u"a2", u"a0", u"a3", u"a4"}));
  EXPECT_EQ(left.GetRecords()->GetCount(), 5);  // moved, no copy left
  // The same object: a move inside one list keeps the record, so pointers to it stay good.
  EXPECT_EQ(left.GetRows()->GetAt(2)->GetRecord(), moved);
  EXPECT_TRUE(left.GetRows()->GetAt(2)->IsSelected());
  EXPECT_EQ(View(left)->grab().toImage().pixelColor(150, gap.y() - 2), before);  // the marker is gone
  EXPECT_EQ(owner.Codes(), (std::vector<UINT>{XTP_NM_REPORT_BEGINDRAG, XTP_NM_REPORT_DRAGOVER, XTP_NM_REPORT_DROP,
                                              XTP_NM_REPORT_RECORDS_DROPPED, XTP_NM_REPORT_DRAGDROP_COMPLETED}));
  const Owner::Seen* drop = owner.Last(XTP_NM_REPORT_DROP);
  ASSERT_NE(drop, nullptr);
  // Gap 3 is reported as "before a3", the row below the gap.
  EXPECT_EQ(drop->target, u"a3");
  EXPECT_EQ(drop->pos, xtpReportDropBefore);
  EXPECT_EQ(drop->effect, DWORD{DROPEFFECT_MOVE});
  // At the start both effects are on offer; by the drop the choice has been narrowed to a move.
  EXPECT_EQ(owner.Last(XTP_NM_REPORT_BEGINDRAG)->effect, DWORD{DROPEFFECT_COPY | DROPEFFECT_MOVE});

  // Below the last row: after it.
  Drag(left, 0, [&] {
    // Row 0 is now a1. The point is in the lower half of the last row, so the nearest gap is the
    // one below it.
    const CRect last = left.GetRowRect(left.GetRows()->GetAt(4));
    DropAt(left, QPoint(40, last.bottom - 2));
  });
  EXPECT_EQ(Order(left), (std::vector<CString>{u"a2", u"a0", u"a3", u"a4", u"a1"}));
  // No row follows this gap, so it is named by the last row and "after".
  EXPECT_EQ(owner.Last(XTP_NM_REPORT_DROP)->pos, xtpReportDropAfter);
  EXPECT_EQ(owner.Last(XTP_NM_REPORT_DROP)->target, u"a4");
}

TEST_F(RowDrag, TheSelectMarkerFramesTheTargetRow) {
  right.EnableDragDrop(u"KvRowDragTest", 7, xtpReportDropSelect);
  // Taken before the drag, since the drop inserts a row above b1 and moves it down.
  const CRect row = right.GetRowRect(right.GetRows()->GetAt(1));
  QImage during;
  Drag(left, 0, [&] {
    QTest::mouseMove(View(right), Gap(right, 1), -1);
    during = View(right)->grab().toImage();
    DropAt(right, Gap(right, 1));
  });
  // Still null if the script didn't run; the pixel checks would then mean nothing.
  ASSERT_FALSE(during.isNull());
  const int middle = (row.top + row.bottom) / 2;
  EXPECT_EQ(during.pixelColor(1, middle), QColor(0, 0, 0));          // the frame's left side
  EXPECT_NE(during.pixelColor(150, row.top - 1), QColor(0, 0, 0));  // no line over the gap
  // The drop still goes between b0 and b1: this mode changes how the target is shown, not where
  // the row lands.
  EXPECT_EQ(Order(right), (std::vector<CString>{u"b0", u"a0", u"b1", u"b2"}));
}

TEST_F(RowDrag, DraggingAtTheBottomEdgeScrollsTheTarget) {
  right.ResetContent();
  // Forty rows are more than a 300-pixel window can show, so there is something to scroll.
  Fill(right, u"b", 40);
  ASSERT_EQ(right.GetTopRowIndex(), 0);
  const QPoint bottom(40, View(right)->height() - 3);
  Drag(left, 0, [&] {
    // The y coordinate alternates by one pixel to make each step a real move. Each of the three
    // has to scroll by at least one row, hence the 3 below.
    for (int i = 0; i < 3; ++i) QTest::mouseMove(View(right), bottom - QPoint(0, i % 2), -1);
    QTest::mouseRelease(View(right), Qt::LeftButton, {}, bottom);
  });
  EXPECT_GE(right.GetTopRowIndex(), 3);
  // Dropped at the bottom of the rows now in view.
  const std::vector<CString> order = Order(right);
  ASSERT_EQ(order.size(), 41u);
  const int at = static_cast<int>(std::find(order.begin(), order.end(), CString(u"a0")) - order.begin());
  // Counting from the rows in view at the time of the drop: a target computed from the position
  // before scrolling would give a smaller index.
  EXPECT_GT(at, 3);
  EXPECT_GE(at, right.GetTopRowIndex());
  EXPECT_LE(at, right.GetTopRowIndex() + right.GetVisibleRowsCount() + 1);  // below a row cut by the edge
}

TEST_F(RowDrag, BetweenListsCopiesOrMovesByTheFlagsAndKeys) {
  // Flags of both lists, the keys at the release, and what must come out: the effect reported to
  // the source's owner and the order of both lists.
  struct Case {
    DWORD sourceFlags;
    DWORD targetFlags;
    Qt::KeyboardModifiers keys;
    DWORD effect;
    std::vector<CString> left, right;
  };
  // Each case drags a1 to the gap before b1. With both effects allowed a plain drop moves and Ctrl
  // copies; with one allowed, that one wins whatever the keys.
  const Case cases[] = {
      {7, 7, {}, DROPEFFECT_MOVE, {u"a0", u"a2", u"a3", u"a4"}, {u"b0", u"a1", u"b1", u"b2"}},
      {7, 7, Qt::ControlModifier, DROPEFFECT_COPY, {u"a0", u"a1", u"a2", u"a3", u"a4"}, {u"b0", u"a1", u"b1", u"b2"}},
      {xtpReportAllowDrop | xtpReportAllowDragCopy, 7, {}, DROPEFFECT_COPY, {u"a0", u"a1", u"a2", u"a3", u"a4"},
       {u"b0", u"a1", u"b1", u"b2"}},
      {xtpReportAllowDrop | xtpReportAllowDragMove, 7, Qt::ControlModifier, DROPEFFECT_MOVE,
       {u"a0", u"a2", u"a3", u"a4"}, {u"b0", u"a1", u"b1", u"b2"}},
      // The target takes no drops; the source does not drag.
      {7, xtpReportAllowDrag, {}, DROPEFFECT_NONE, {u"a0", u"a1", u"a2", u"a3", u"a4"}, {u"b0", u"b1", u"b2"}},
      {xtpReportAllowDrop, 7, {}, DROPEFFECT_NONE, {u"a0", u"a1", u"a2", u"a3", u"a4"}, {u"b0", u"b1", u"b2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sourceFlags << "/" << c.targetFlags << "/" << c.keys.toInt());
    left.ResetContent();
    right.ResetContent();
    Fill(left, u"a", 5);
    Fill(right, u"b", 3);
    // Otherwise Last could find the completed notification of the case before.
    owner.seen.clear();
    left.EnableDragDrop(u"KvRowDragTest", c.sourceFlags, xtpReportDropBetween);
    right.EnableDragDrop(u"KvRowDragTest", c.targetFlags, xtpReportDropBetween);
    Drag(left, 1, [&] { DropAt(right, Gap(right, 1), c.keys); });
    EXPECT_EQ(Order(left), c.left);
    EXPECT_EQ(Order(right), c.right);
    const Owner::Seen* done = owner.Last(XTP_NM_REPORT_DRAGDROP_COMPLETED);
    // Any drag flag counts, copy or move. Such a source hears of the end even when the target
    // refused, then with no effect.
    if (c.sourceFlags & xtpReportAllowDrag) {
      ASSERT_NE(done, nullptr);
      EXPECT_EQ(done->effect, c.effect);
    } else {
      // A list that may not drag sends nothing, not even the begin notification.
      EXPECT_EQ(owner.seen.size(), 0u);
    }
  }
  // The copy is a copy of the record: its items keep their classes and values.
  CXTPReportRecord* copy = right.GetRows()->GetAt(1)->GetRecord();
  auto* number = dynamic_cast<CXTPReportRecordItemNumber*>(copy->GetItem(1));
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->GetValue(), 10.0);
  EXPECT_NE(copy, left.GetRows()->GetAt(1)->GetRecord());
}

TEST_F(RowDrag, SeveralSelectedRowsMoveTogetherInTheirOrder) {
  QTest::mouseClick(View(left), Qt::LeftButton, {}, RowCenter(left, 3));
  // Selected in the order 3, 1; the drop below must still give a1 before a3, the order in the
  // list.
  QTest::mouseClick(View(left), Qt::LeftButton, Qt::ControlModifier, RowCenter(left, 1));
  ASSERT_EQ(left.GetSelectedRows()->GetCount(), 2);
  // Pressing on a row that is already selected keeps the whole selection until the release, so the
  // drag takes both rows.
  Drag(left, 3, [&] { DropAt(right, Gap(right, 0)); });
  EXPECT_EQ(Order(left), (std::vector<CString>{u"a0", u"a2", u"a4"}));
  EXPECT_EQ(Order(right), (std::vector<CString>{u"a1", u"a3", u"b0", u"b1", u"b2"}));
  EXPECT_EQ(owner.Last(XTP_NM_REPORT_RECORDS_DROPPED)->records, 2);
  // The dropped rows are the new selection of the target.
  EXPECT_EQ(right.GetSelectedRows()->GetCount(), 2);

  // A press and release on one of several selected rows selects it alone.
  QTest::mouseClick(View(right), Qt::LeftButton, {}, RowCenter(right, 1));
  EXPECT_EQ(right.GetSelectedRows()->GetCount(), 1);
  EXPECT_TRUE(right.GetRows()->GetAt(1)->IsSelected());
}

TEST_F(RowDrag, TheOwnerRefusesAtEveryStep) {
  // The step at which the owner steps in, how it does so (a result, or an effect of none written
  // back), the codes that must be seen, and the record counts of both lists afterwards.
  struct Case {
    UINT code;
    LRESULT result;
    bool setsNoEffect;
    std::vector<UINT> codes;
    size_t left, right;
  };
  const UINT B = XTP_NM_REPORT_BEGINDRAG, O = XTP_NM_REPORT_DRAGOVER, D = XTP_NM_REPORT_DROP,
             R = XTP_NM_REPORT_RECORDS_DROPPED, C = XTP_NM_REPORT_DRAGDROP_COMPLETED;
  // A refusal at the beginning ends everything there. Once the drag has begun, the completed
  // notification comes last however it ends, and the one for dropped records comes only after a
  // drop that was carried out.
  const Case cases[] = {
      {B, -1, false, {B}, 5, 3},
      {B, 0, true, {B}, 5, 3},  // no effect left to drag with
      {O, 0, true, {B, O, C}, 5, 3},
      {O, -1, false, {B, O, C}, 5, 3},
      {D, -1, false, {B, O, D, C}, 5, 3},
      {D, 0, true, {B, O, D, C}, 5, 3},
      // The drop happened, but the owner keeps the source's rows.
      {C, 0, true, {B, O, D, R, C}, 5, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.code));
    left.ResetContent();
    right.ResetContent();
    Fill(left, u"a", 5);
    Fill(right, u"b", 3);
    owner.seen.clear();
    // The answers of the previous case would otherwise refuse this one at the wrong step.
    owner.answer.clear();
    owner.effect.clear();
    if (c.setsNoEffect) owner.effect[c.code] = DROPEFFECT_NONE;
    // A result of 0 needs no entry, since it is what OnNotify gives by default.
    if (c.result) owner.answer[c.code] = c.result;
    Drag(left, 0, [&] { DropAt(right, Gap(right, 1)); });
    std::vector<UINT> codes;
    for (const auto& s : owner.Codes()) codes.push_back(s);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(static_cast<size_t>(left.GetRecords()->GetCount()), c.left);
    EXPECT_EQ(static_cast<size_t>(right.GetRecords()->GetCount()), c.right);
  }
}

TEST_F(RowDrag, AClickWithoutADragStillEdits) {
  left.AllowEdit(TRUE);
  QTest::mousePress(View(left), Qt::LeftButton, {}, RowCenter(left, 2));
  EXPECT_FALSE(left.IsEditMode());  // not yet: the press may become a drag
  QTest::mouseRelease(View(left), Qt::LeftButton, {}, RowCenter(left, 2));
  EXPECT_TRUE(left.IsEditMode());
  // Closes the editor, so that the check after the next press can't pass on a leftover one.
  left.EndEdit(FALSE);
  // Without dragging the editor opens on the press, as before.
  left.EnableDragDrop(u"KvRowDragTest", xtpReportAllowDrop, xtpReportDropBetween);
  QTest::mousePress(View(left), Qt::LeftButton, {}, RowCenter(left, 3));
  // This list accepts drops but doesn't drag, so the press has nothing to wait for.
  EXPECT_TRUE(left.IsEditMode());
  QTest::mouseRelease(View(left), Qt::LeftButton, {}, RowCenter(left, 3));
  left.EndEdit(FALSE);
}

TEST(DragRecords, BytesRoundTripAndDamagedBytesAreRefused) {
  CXTPReportRecords records(TRUE);
  CXTPReportRecord a, b;
  // Text outside ASCII, to show that captions survive the trip through a byte string.
  a.AddItem(new CXTPReportRecordItemText(u"한글 이름"));
  a.AddItem(new CXTPReportRecordItemNumber(42));
  b.AddItem(new CXTPReportRecordItemText(u"b"));
  // A child record, so that nesting is written and read back too.
  b.GetChilds()->Add(new CXTPReportRecord);
  records.Add(&a);
  records.Add(&b);
  const std::string bytes = platform::report::WriteDragRecords(&records);
  ASSERT_FALSE(bytes.empty());
  std::vector<CXTPReportRecord*> out;
  ASSERT_TRUE(platform::report::ReadDragRecords(bytes, &out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0]->GetItem(0)->GetCaption(), u"한글 이름");
  EXPECT_EQ(out[0]->GetItem(1)->GetCaption(), u"42");
  EXPECT_EQ(out[1]->GetChilds()->GetCount(), 1);
  // The records that were read belong to the caller.
  for (auto* r : out) delete r;

  // Every cut, and bytes changed here and there, give nothing (and leak nothing).
  out.clear();
  // Each proper prefix, from the empty string up to all but the last byte.
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_FALSE(platform::report::ReadDragRecords(bytes.substr(0, n), &out)) << n;
  for (size_t at : {size_t{0}, size_t{4}, size_t{8}, size_t{12}}) {
    std::string bad = bytes;
    // XOR with a value other than zero changes the byte whatever it held, so the copy is sure to
    // differ.
    bad[at] = static_cast<char>(bad[at] ^ 0x5A);
    EXPECT_FALSE(platform::report::ReadDragRecords(bad, &out)) << at;
  }
  // None of the failed reads may leave a partly read record behind in the output.
  EXPECT_TRUE(out.empty());
  // No list and an empty list both give an empty string, which the loop above shows the reader
  // refuses.
  EXPECT_TRUE(platform::report::WriteDragRecords(nullptr).empty());
  CXTPReportRecords none(TRUE);
  EXPECT_TRUE(platform::report::WriteDragRecords(&none).empty());
}

}  // namespace
