// The Modbus poll definition dialog, run modally offscreen: its template, the
// values it shows and takes, the question of "확인", the values kept between
// runs, the function kept without a selection, typed numbers, and the test
// hub's button 1539.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "message_boxes.h"
#include "modbus_poll_dlg.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"
#include "platform/ui/win_qt.h"
#include "siltra_test_hub.h"

namespace {

using siltra::ModbusPollDefDlg;

// The five values the dialog keeps, gathered so that a test can compare them all at once. The
// order matters because every member is an int and the tables below fill them by position: {3, 17,
// 40001, 8, 5000} is function 3, slave 17, address 40001, length 8, scan rate 5000. Reordering the
// members would still compile and silently change every expectation.
struct Values {
  int function, slave, address, length, scan;
  bool operator==(const Values&) const = default;
};
Values Of(const ModbusPollDefDlg& d) { return {d.m_nFunction, d.m_nSlaveId, d.m_nAddress, d.m_nLength, d.m_nScanRate}; }
void Put(ModbusPollDefDlg& d, const Values& v) {
  d.m_nFunction = v.function;
  d.m_nSlaveId = v.slave;
  d.m_nAddress = v.address;
  d.m_nLength = v.length;
  d.m_nScanRate = v.scan;
}
// Lets a failed EXPECT_EQ, and PrintToString in a trace, show named values. It has to stay in the
// namespace of Values, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Values& v) {
  return os << "{fn " << v.function << ", slave " << v.slave << ", addr " << v.address << ", len " << v.length
            << ", scan " << v.scan << "}";
}

HWND Item(const CWnd& dlg, int id) { return ::GetDlgItem(dlg.m_hWnd, id); }
std::u16string Text(const CWnd& dlg, int id) { return platform::ui::GetWindowTextString(Item(dlg, id)); }
// Replaces the whole text of a box without any key events. The members change only when a button
// takes the boxes, so a test that types must press before it reads them.
void Type(const CWnd& dlg, int id, const std::u16string& text) { ::SetWindowText(Item(dlg, id), text.c_str()); }
// The tests read the members on the very next line, so they rely on the click being handled before
// SendMessage returns.
void Press(const CWnd& dlg, int id) { ::SendMessage(Item(dlg, id), BM_CLICK, 0, 0); }
// Gives the data of the selected entry, which is the function number, not its place in the list;
// -1 stands for no selection.
int Selected(const CWnd& dlg) {
  HWND combo = Item(dlg, siltra::kModbusFunctionCombo);
  const int sel = static_cast<int>(::SendMessage(combo, CB_GETCURSEL, 0, 0));
  // CB_GETCURSEL answers with a negative number when nothing is selected, and that must not go on
  // as an index to CB_GETITEMDATA.
  return sel < 0 ? -1 : static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
}
// Takes the zero-based place in the list, unlike Selected: after Select(dlg, 2) the entry "03
// HOLDING REGISTER" is chosen and Selected gives 3. An index of -1 clears the selection.
void Select(const CWnd& dlg, int index) {
  ::SendMessage(Item(dlg, siltra::kModbusFunctionCombo), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
// A missing window and a hidden one both count as closed, so this can be asked right after a
// button, while the modal call is still on the stack.
bool IsOpen(const CWnd& dlg) { return dlg.m_hWnd && ::IsWindowVisible(dlg.m_hWnd); }
// The four boxes in member order: slave id, address, length, scan rate.
std::vector<std::u16string> Boxes(const CWnd& dlg) {
  return {Text(dlg, siltra::kModbusSlaveIdEdit), Text(dlg, siltra::kModbusAddressEdit),
          Text(dlg, siltra::kModbusLengthEdit), Text(dlg, siltra::kModbusScanRateEdit)};
}

// Runs `start` modally (DoModal, or the hub's button) and does `action` once
// the dialog is up; a dialog still open afterwards is noted and cancelled.
INT_PTR RunWith(ModbusPollDefDlg& dlg, const std::function<INT_PTR()>& start, const std::function<void()>& action,
                bool* stillOpen = nullptr) {
  bool open = false, ran = false;
  // Queued before start() because start() blocks until the dialog ends. The zero timer fires once
  // an event loop runs, which is the dialog's own modal loop, so the action finds the window up.
  QTimer::singleShot(0, [&] {
    ran = true;
    action();
    // Noted before the cancel below, otherwise a dialog the action had left open would look like
    // one it had closed.
    open = IsOpen(dlg);
    // Without this, start() would never return and the test would hang. It also makes the result
    // IDCANCEL, so a test that wants IDOK has to close the dialog inside its action.
    if (open) Press(dlg, IDCANCEL);
  });
  const INT_PTR result = start();
  // Catches a start() that returns without ever running a loop, in which case none of the checks
  // inside the action would have been made.
  EXPECT_TRUE(ran) << "the dialog did not come up";
  if (stillOpen) *stillOpen = open;
  return result;
}
// The usual way to run: the result is that of DoModal, and stillOpen tells whether the action or
// the runner ended the dialog, which IDCANCEL alone cannot tell.
INT_PTR RunModal(ModbusPollDefDlg& dlg, const std::function<void()>& action, bool* stillOpen = nullptr) {
  return RunWith(
      dlg, [&] { return dlg.DoModal(); }, action, stillOpen);
}

// Googletest builds a new fixture for each test, so every test begins with the starting values and
// no recorded boxes. Within one test the same dlg_ is run several times, which is how the tests
// see values survive from one run to the next.
class ModbusDlgTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::ui::EnsureApplication(); }
  // Stands in for the user at message boxes: it records each one in `shown` and replies from
  // `answers` or `answer`. A test that sets neither gets yes.
  korvath::testing::MessageBoxes boxes_;
  ModbusPollDefDlg dlg_;
};

// Reads only the registered template data and opens no window, so it needs neither the fixture nor
// an application.
TEST(ModbusTemplate, RegisteredWithEveryControl) {
  const platform::ui::DialogTemplate* t = platform::ui::FindDialogTemplate(siltra::kModbusPollTemplate);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(std::u16string(t->caption), u"데이터 조회 주기 설정");
  EXPECT_EQ(std::u16string(t->fontName), u"MS Shell Dlg");
  EXPECT_EQ(t->pointSize, 8);
  EXPECT_EQ(t->cx, 211);
  EXPECT_EQ(t->cy, 102);
  EXPECT_EQ(t->style & WS_CHILD, 0u);
  // Compared with the full mask, not just tested for non-zero, because WS_CAPTION is itself made
  // of two bits and one of them alone would pass a looser test. Other style bits are left free.
  EXPECT_EQ(t->style & (WS_POPUP | WS_CAPTION | DS_MODALFRAME),
            static_cast<DWORD>(WS_POPUP | WS_CAPTION | DS_MODALFRAME));

  struct Want {
    int id;
    std::u16string cls, text, label;
    DWORD kind;  // the type bits that matter
  };
  // The ids are written as plain numbers so that the template is held to them even if the named
  // constants change along with it.
  const Want wants[] = {
      {3656, u"Edit", u"", u"Slave ID:", 0},
      {3658, u"ComboBox", u"", u"Function :", CBS_DROPDOWNLIST},
      {3657, u"Edit", u"", u"Address :", 0},
      {3659, u"Edit", u"", u"Length :", 0},
      {3660, u"Edit", u"", u"Scan Rate :", 0},
      {3661, u"Button", u"Auto Read Enable", u"", BS_AUTOCHECKBOX},
      {IDOK, u"Button", u"확인", u"", BS_DEFPUSHBUTTON},
      {3, u"Button", u"1회 읽기", u"", BS_PUSHBUTTON},
      {IDCANCEL, u"Button", u"취소", u"", BS_PUSHBUTTON},
  };
  auto find = [&](int id) -> const platform::ui::DialogItemTemplate* {
    for (UINT i = 0; i < t->itemCount; ++i)
      if (t->items[i].id == id) return &t->items[i];
    return nullptr;
  };
  // Labels share the id -1, so only their text can tell them apart.
  auto label = [&](const std::u16string& text) -> const platform::ui::DialogItemTemplate* {
    for (UINT i = 0; i < t->itemCount; ++i)
      if (t->items[i].id == -1 && text == t->items[i].text) return &t->items[i];
    return nullptr;
  };
  // Two items are on one row when their vertical spans overlap, so a label need not line up
  // exactly with its taller box: y 10 height 8 and y 8 height 12 match. Spans that merely touch do
  // not.
  auto sameRow = [](const platform::ui::DialogItemTemplate& a, const platform::ui::DialogItemTemplate& b) {
    return a.y < b.y + b.cy && b.y < a.y + a.cy;
  };
  for (UINT i = 0; i < t->itemCount; ++i) {  // everything inside the dialog
    const auto& it = t->items[i];
    EXPECT_TRUE(it.x >= 0 && it.y >= 0 && it.x + it.cx <= t->cx && it.y + it.cy <= t->cy) << i;
    EXPECT_TRUE(it.style & WS_VISIBLE) << i;
  }
  for (const Want& w : wants) {
    SCOPED_TRACE(w.id);
    const auto* it = find(w.id);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(std::u16string(it->className), w.cls);
    EXPECT_EQ(std::u16string(it->text), w.text);
    // For buttons and combo boxes the low four bits hold the kind of control. In an edit box the
    // same bits mean alignment and other options, so they are not compared.
    if (w.cls != u"Edit") {
      EXPECT_EQ(it->style & 0xF, w.kind);
    }
    EXPECT_TRUE(it->style & WS_TABSTOP);
    if (!w.label.empty()) {  // the label left of its control, on its row
      const auto* l = label(w.label);
      ASSERT_NE(l, nullptr) << "no label " << std::string(w.label.begin(), w.label.end());
      EXPECT_TRUE(sameRow(*l, *it));
      EXPECT_LE(l->x + l->cx, it->x);
    }
  }
  // "ms" follows the scan rate box.
  const auto* ms = label(u"ms");
  ASSERT_NE(ms, nullptr);
  // find(3660) needs no null check here, since the loop above has already left the test if that
  // item was absent.
  EXPECT_TRUE(sameRow(*ms, *find(3660)));
  EXPECT_GE(ms->x, find(3660)->x + find(3660)->cx);
  // The tab order runs down the values in the order of the rows.
  std::vector<int> order;
  // Items are created in template order and Tab follows it. Comparing the whole list also catches
  // a repeated id, and shows that the ids do not run in row order: 3658 comes before 3657.
  for (UINT i = 0; i < t->itemCount; ++i)
    if (t->items[i].id >= 3656 && t->items[i].id <= 3660) order.push_back(t->items[i].id);
  EXPECT_EQ(order, (std::vector<int>{3656, 3658, 3657, 3659, 3660}));
}

TEST_F(ModbusDlgTest, OpensWithTheMembersValues) {
  struct Case {
    Values members;
    int selected;
    std::vector<std::u16string> boxes;
  };
  // The thousands separator starts above 1000: the address 1000 is shown as "1000" while the scan
  // rate 1001 is shown as "1,001".
  const Case cases[] = {
      {{1, 1, 1, 10, 100}, 1, {u"1", u"1", u"10", u"100"}},  // the starting values
      {{3, 247, 1000, 125, 1001}, 3, {u"247", u"1000", u"125", u"1,001"}},
      {{4, 5, 40001, 2, 60000}, 4, {u"5", u"40,001", u"2", u"60,000"}},
      {{9, 1, 0, 1, 100}, -1, {u"1", u"0", u"1", u"100"}},  // a function the list does not hold
  };
  EXPECT_EQ(Of(dlg_), (Values{1, 1, 1, 10, 100}));
  // The same dialog object is opened for each case, so the list and the boxes must be filled
  // afresh from the members every time, with no entries left over from the run before.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.members));
    Put(dlg_, c.members);
    std::vector<std::pair<std::u16string, int>> entries;
    // The template's size in dialog units. MapDialogRect turns it into pixels while the window is
    // open, and the client area must come out at that size.
    CRect client, units(0, 0, 211, 102);
    bool still = false;
    RunModal(
        dlg_,
        [&] {
          HWND combo = Item(dlg_, siltra::kModbusFunctionCombo);
          const int n = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
          for (int i = 0; i < n; ++i)
            entries.emplace_back(dlg_.m_cbFunction.GetLBText(i), static_cast<int>(dlg_.m_cbFunction.GetItemData(i)));
          EXPECT_EQ(Selected(dlg_), c.selected);
          EXPECT_EQ(Boxes(dlg_), c.boxes);
          EXPECT_FALSE(::SendMessage(Item(dlg_, siltra::kModbusAutoReadCheck), BM_GETCHECK, 0, 0));
          ::GetClientRect(dlg_.m_hWnd, &client);
          dlg_.MapDialogRect(&units);
          EXPECT_EQ(platform::ui::GetWindowTextString(dlg_.m_hWnd), u"데이터 조회 주기 설정");
        },
        &still);
    EXPECT_TRUE(still);
    EXPECT_EQ(
        entries,
        (std::vector<std::pair<std::u16string, int>>{
            {u"01 COIL STATUS", 1}, {u"02 INPUT STATUS", 2}, {u"03 HOLDING REGISTER", 3}, {u"04 INPUT REGISTER", 4}}));
    EXPECT_EQ(client.Width(), units.Width());
    EXPECT_EQ(client.Height(), units.Height());
    EXPECT_EQ(Of(dlg_), c.members);  // only looking takes nothing
  }
  EXPECT_TRUE(boxes_.shown.empty());
}

TEST_F(ModbusDlgTest, ReadOnceTakesTheValuesAndStaysOpen) {
  bool still = false;
  const INT_PTR result = RunModal(
      dlg_,
      [&] {
        // Index 2 is the third entry, whose data is 3; hence the function 3 expected below.
        Select(dlg_, 2);
        Type(dlg_, siltra::kModbusSlaveIdEdit, u"17");
        Type(dlg_, siltra::kModbusAddressEdit, u"40001");
        Type(dlg_, siltra::kModbusLengthEdit, u"8");
        Type(dlg_, siltra::kModbusScanRateEdit, u"5000");
        Press(dlg_, siltra::kModbusReadOnceButton);
        EXPECT_TRUE(IsOpen(dlg_));
        EXPECT_EQ(Of(dlg_), (Values{3, 17, 40001, 8, 5000}));
        // The boxes show what was taken, in the dialog's number form.
        EXPECT_EQ(Boxes(dlg_), (std::vector<std::u16string>{u"17", u"40,001", u"8", u"5,000"}));
        // Read again as shown: "40,001" and "5,000" are whole numbers.
        Press(dlg_, siltra::kModbusReadOnceButton);
        EXPECT_EQ(Of(dlg_), (Values{3, 17, 40001, 8, 5000}));
      },
      &still);
  EXPECT_TRUE(still);  // cancelled by the runner: 취소 after 1회 읽기
  EXPECT_EQ(result, IDCANCEL);
  // 취소 does not undo an earlier read: it only leaves the boxes untaken.
  EXPECT_EQ(Of(dlg_), (Values{3, 17, 40001, 8, 5000}));
  EXPECT_TRUE(boxes_.shown.empty());
  // The next run shows them.
  RunModal(dlg_, [&] {
    EXPECT_EQ(Selected(dlg_), 3);
    EXPECT_EQ(Boxes(dlg_), (std::vector<std::u16string>{u"17", u"40,001", u"8", u"5,000"}));
  });
}

TEST_F(ModbusDlgTest, NoToTheQuestionKeepsItOpenWithTheValuesTaken) {
  boxes_.answer = IDNO;
  bool still = false;
  HWND window = nullptr;
  const INT_PTR result = RunModal(
      dlg_,
      [&] {
        // Saved while the dialog is open, because the owner of the question is compared after the
        // run, when m_hWnd can no longer be relied on.
        window = dlg_.m_hWnd;
        Select(dlg_, 1);
        Type(dlg_, siltra::kModbusSlaveIdEdit, u"2");
        Type(dlg_, siltra::kModbusAddressEdit, u"100");
        Type(dlg_, siltra::kModbusLengthEdit, u"16");
        Type(dlg_, siltra::kModbusScanRateEdit, u"250");
        Press(dlg_, IDOK);
        EXPECT_TRUE(IsOpen(dlg_));
        // The values are taken before the question is asked, so answering no prevents the closing
        // but not the taking.
        EXPECT_EQ(Of(dlg_), (Values{2, 2, 100, 16, 250}));
        Press(dlg_, IDCANCEL);
        EXPECT_FALSE(IsOpen(dlg_));
      },
      &still);
  EXPECT_FALSE(still);
  EXPECT_EQ(result, IDCANCEL);
  // Must stop the test if it fails, as shown[0] is read next. Exactly one box also shows that 취소
  // asked nothing.
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, u"설정할까요?");
  EXPECT_EQ(boxes_.shown[0].caption, u"QUESTION");
  EXPECT_EQ(boxes_.shown[0].type & (MB_TYPEMASK | MB_ICONMASK), static_cast<UINT>(MB_YESNO | MB_ICONQUESTION));
  EXPECT_EQ(boxes_.shown[0].owner, window);
  EXPECT_EQ(Of(dlg_), (Values{2, 2, 100, 16, 250}));
  RunModal(dlg_, [&] {
    EXPECT_EQ(Selected(dlg_), 2);
    EXPECT_EQ(Boxes(dlg_), (std::vector<std::u16string>{u"2", u"100", u"16", u"250"}));
  });
}

TEST_F(ModbusDlgTest, YesConfirmsAndTheNextRunShowsTheConfirmedValues) {
  // Used up in order, one for each press of 확인 below.
  boxes_.answers = {IDNO, IDYES};
  // Starts as true so that the EXPECT_FALSE after the run can only pass if the runner really wrote
  // it.
  bool still = true;
  const INT_PTR first = RunModal(
      dlg_,
      [&] {
        Type(dlg_, siltra::kModbusSlaveIdEdit, u"9");
        Press(dlg_, IDOK);  // no
        Type(dlg_, siltra::kModbusSlaveIdEdit, u"11");
        Type(dlg_, siltra::kModbusScanRateEdit, u"1,500");
        Select(dlg_, 3);
        Press(dlg_, IDOK);  // yes
      },
      &still);
  EXPECT_FALSE(still);
  EXPECT_EQ(first, IDOK);
  EXPECT_EQ(boxes_.shown.size(), 2u);
  // List index 3 gives function 4, slave 11 replaced the 9 taken at the first press, "1,500" was
  // read as 1500, and the untouched address and length kept 1 and 10.
  EXPECT_EQ(Of(dlg_), (Values{4, 11, 1, 10, 1500}));
  const INT_PTR second = RunModal(dlg_, [&] {
    EXPECT_EQ(Selected(dlg_), 4);
    EXPECT_EQ(Boxes(dlg_), (std::vector<std::u16string>{u"11", u"1", u"10", u"1,500"}));
    Press(dlg_, IDOK);  // the answer queue is empty: yes
  });
  EXPECT_EQ(second, IDOK);
  EXPECT_EQ(Of(dlg_), (Values{4, 11, 1, 10, 1500}));  // unchanged through a second confirmation
}

TEST_F(ModbusDlgTest, CancelAndCloseTakeNothing) {
  // Both ways must end with the same result, IDCANCEL, and leave the members alone.
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"취소", [&] { Press(dlg_, IDCANCEL); }},
      {"closing", [&] { ::SendMessage(dlg_.m_hWnd, WM_CLOSE, 0, 0); }},
  };
  for (const auto& [name, end] : ways) {
    SCOPED_TRACE(name);
    // Taken anew for each way, since dlg_ carries over from one turn to the next.
    const Values before = Of(dlg_);
    bool still = true;
    const INT_PTR result = RunModal(
        dlg_,
        [&] {
          Select(dlg_, 3);
          Type(dlg_, siltra::kModbusSlaveIdEdit, u"99");
          Type(dlg_, siltra::kModbusLengthEdit, u"3");
          end();
        },
        &still);
    EXPECT_FALSE(still);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Of(dlg_), before);
  }
  EXPECT_TRUE(boxes_.shown.empty());
}

// From the keyboard: Enter in a box is the default button 확인 (the
// question), Escape is 취소.
TEST_F(ModbusDlgTest, EnterAsksAndEscapeCancels) {
  boxes_.answer = IDNO;
  bool asked = false;
  const INT_PTR result = RunModal(dlg_, [&] {
    // Real key events need the Qt widget behind the handle; setting the text as Type does would
    // bypass the key handling under test.
    auto* box = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(Item(dlg_, siltra::kModbusScanRateEdit)));
    // Inside a lambda this leaves only the lambda. The runner then cancels the dialog and the
    // checks after RunModal still run.
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // With everything selected, the first key replaces the starting 100 instead of adding to it.
    box->selectAll();
    QTest::keyClicks(box, "2,500");
    QTest::keyClick(box, Qt::Key_Return);
    // Kept for after the run: one question was asked and the no left the dialog open.
    asked = boxes_.shown.size() == 1 && IsOpen(dlg_);
    EXPECT_EQ(dlg_.m_nScanRate, 2500);
    // Changes the box after the value was taken, so that Escape has something it could wrongly
    // take.
    QTest::keyClicks(box, "0");
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(IsOpen(dlg_));
  });
  EXPECT_TRUE(asked);
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg_.m_nScanRate, 2500);  // the Escape took nothing
}

TEST_F(ModbusDlgTest, NoSelectionKeepsTheFunction) {
  // A selection taken away keeps the current function.
  dlg_.m_nFunction = 3;
  RunModal(dlg_, [&] {
    Select(dlg_, -1);
    Press(dlg_, siltra::kModbusReadOnceButton);
    EXPECT_EQ(dlg_.m_nFunction, 3);
    // Index 1 is function 2: once something is selected again, the function is taken as usual.
    Select(dlg_, 1);
    Press(dlg_, siltra::kModbusReadOnceButton);
    EXPECT_EQ(dlg_.m_nFunction, 2);
  });
  // A function the list does not hold selects nothing and is kept through
  // a confirmation.
  dlg_.m_nFunction = 9;
  const INT_PTR result = RunModal(dlg_, [&] {
    EXPECT_EQ(Selected(dlg_), -1);
    Press(dlg_, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg_.m_nFunction, 9);
}

// Typed numbers: a whole number is taken (clamped to what a read request can
// carry); anything else keeps the current value. The box shows what was taken.
TEST_F(ModbusDlgTest, TypedNumbersAreTakenWholeOrNotAtAll) {
  struct Case {
    int id;
    std::u16string typed;
    int function;  // entry data to select first
    int taken;
    std::u16string shown;
  };
  constexpr int kSlave = siltra::kModbusSlaveIdEdit, kAddress = siltra::kModbusAddressEdit,
                kLength = siltra::kModbusLengthEdit, kScan = siltra::kModbusScanRateEdit;
  // A refused text shows the starting value, which is 100 for the scan rate. A whole number out of
  // range is moved to the nearest limit instead: slave 300 becomes 247, address -1 becomes 0. The
  // limit of the length depends on the function: 2001 becomes 2000 for function 2, while 126
  // becomes 125 for function 3.
  const Case cases[] = {
      {kScan, u"5,000", 1, 5000, u"5,000"},
      {kScan, u" 750 ", 1, 750, u"750"},
      {kScan, u"+20", 1, 20, u"20"},
      {kScan, u"12abc", 1, 100, u"100"},  // not a part of it
      {kScan, u"abc", 1, 100, u"100"},
      {kScan, u"", 1, 100, u"100"},
      {kScan, u"1,2", 1, 100, u"100"},
      {kScan, u"5 000", 1, 100, u"100"},
      {kScan, u"0", 1, 1, u"1"},
      {kScan, u"-50", 1, 1, u"1"},
      {kScan, u"99999999999", 1, INT_MAX, u"2,147,483,647"},
      {kSlave, u"0", 1, 1, u"1"},
      {kSlave, u"300", 1, 247, u"247"},
      {kSlave, u"-5", 1, 1, u"1"},
      {kSlave, u"247", 1, 247, u"247"},
      {kAddress, u"-1", 1, 0, u"0"},
      {kAddress, u"70000", 1, 65535, u"65,535"},
      {kAddress, u"65,535", 1, 65535, u"65,535"},
      {kLength, u"2,000", 1, 2000, u"2,000"},
      {kLength, u"2001", 2, 2000, u"2,000"},
      {kLength, u"126", 3, 125, u"125"},
      {kLength, u"200", 4, 125, u"125"},
      {kLength, u"0", 3, 1, u"1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed.begin(), c.typed.end()) + " in " + std::to_string(c.id));
    // A new dialog for each case, so that a refused text falls back to the starting value and not
    // to what the previous case took.
    ModbusPollDefDlg dlg;
    RunModal(dlg, [&] {
      // The function numbers 1 to 4 sit at list indexes 0 to 3.
      Select(dlg, c.function - 1);
      Type(dlg, c.id, c.typed);
      Press(dlg, siltra::kModbusReadOnceButton);
      const int taken = c.id == kSlave     ? dlg.m_nSlaveId
                        : c.id == kAddress ? dlg.m_nAddress
                        : c.id == kLength  ? dlg.m_nLength
                                           : dlg.m_nScanRate;
      EXPECT_EQ(taken, c.taken);
      EXPECT_EQ(Text(dlg, c.id), c.shown);
    });
  }
}

TEST_F(ModbusDlgTest, LengthStopsAtTheLastAddress) {
  RunModal(dlg_, [&] {
    Select(dlg_, 2);
    Type(dlg_, siltra::kModbusAddressEdit, u"65530");
    Type(dlg_, siltra::kModbusLengthEdit, u"10");
    Press(dlg_, siltra::kModbusReadOnceButton);
    EXPECT_EQ(dlg_.m_nAddress, 65530);
    // Addresses end at 65535, so from 65530 only 65535 - 65530 + 1 = 6 are left. The 10 typed is
    // well under the 125 allowed for function 3, so this cut comes from the address alone.
    EXPECT_EQ(dlg_.m_nLength, 6);
  });
}

TEST(ModbusNumber, WholeTokensOnly) {
  // Blanks around the number, a sign and commas between full groups of three are accepted. A
  // number too large for an int still succeeds and is held at the limit: 2147483648 is one above
  // INT_MAX and gives INT_MAX.
  const std::pair<std::u16string, long long> good[] = {
      {u"0", 0},
      {u"42", 42},
      {u"-7", -7},
      {u"\t12 ", 12},
      {u"1,234", 1234},
      {u"12,345,678", 12345678},
      {u"-1,000", -1000},
      {u"2147483648", INT_MAX},
      {u"-99999999999", static_cast<long long>(INT_MIN)},
  };
  for (const auto& [text, want] : good) {
    // A value no case expects, so a parse that succeeds without writing its result is noticed.
    long long n = -12345;
    EXPECT_TRUE(siltra::ModbusParseNumber(text, &n)) << std::string(text.begin(), text.end());
    EXPECT_EQ(n, want) << std::string(text.begin(), text.end());
  }
  // Commas must split the digits exactly: one to three first, then three each, so "1234,567" and
  // "1,2345" fail. Digits outside ASCII are refused too.
  const std::u16string bad[] = {u"",       u" ",     u"-",     u"+",   u"1,2", u"1234,567", u"1,2345", u",123", u"123,",
                                u"1,,234", u"12abc", u"abc12", u"1.5", u"1 2", u"--1",      u"0x10",   u"１２"};
  for (const std::u16string& text : bad) {
    long long n = -12345;
    EXPECT_FALSE(siltra::ModbusParseNumber(text, &n)) << std::string(text.begin(), text.end());
    // A failed parse must leave the output untouched.
    EXPECT_EQ(n, -12345);
  }
}

TEST_F(ModbusDlgTest, ModelessCreateShowsTheValues) {
  Put(dlg_, {2, 8, 30, 4, 2000});
  // Create returns at once with the window filled, so the checks can follow directly, without a
  // timer or the runner.
  ASSERT_TRUE(dlg_.Create(siltra::kModbusPollTemplate, nullptr));
  EXPECT_EQ(Selected(dlg_), 2);
  EXPECT_EQ(Boxes(dlg_), (std::vector<std::u16string>{u"8", u"30", u"4", u"2,000"}));
  EXPECT_FALSE(dlg_.Create(siltra::kModbusPollTemplate, nullptr));  // one window at a time
  // DoModal also refuses while the modeless window exists, and reports it with -1 instead of
  // blocking.
  EXPECT_EQ(dlg_.DoModal(), -1);
  dlg_.DestroyWindow();
  EXPECT_EQ(dlg_.m_hWnd, nullptr);
}

// The simulator's toolbar command 1539 runs the view's one Modbus poll
// dialog, which keeps its values between runs.
class ModbusHubTest : public siltra_test::HubFixture {};

TEST_F(ModbusHubTest, Command1539RunsTheSimulatorsDialogAndKeepsItsValues) {
  korvath::testing::MessageBoxes boxes;
  // A reference to the view's own member, so the checks see the very dialog the command opens.
  ModbusPollDefDlg& dlg = hub().simulator.m_dlgModbus;
  ASSERT_EQ(dlg.m_hWnd, nullptr);
  EXPECT_EQ(Of(dlg), (Values{1, 1, 1, 10, 100}));
  bool ran = false;
  auto command = [&]() -> INT_PTR {
    // Blocks until the dialog has ended, so `ran` is set only when the command has come back. It
    // gives no dialog result, which is why this returns a plain 0.
    hub().simulator.SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kCmdModbusPoll, BN_CLICKED), 0);
    ran = true;
    return 0;
  };
  bool still = true;
  RunWith(
      dlg, command,
      [&] {
        EXPECT_EQ(::GetAncestor(dlg.m_hWnd, GA_ROOT), dlg.m_hWnd);  // a window of its own
        Select(dlg, 3);
        Type(dlg, siltra::kModbusSlaveIdEdit, u"17");
        Type(dlg, siltra::kModbusScanRateEdit, u"1000");
        Press(dlg, IDOK);
      },
      &still);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(still);
  // Index 3 became function 4; address and length were not typed and keep 1 and 10.
  EXPECT_EQ(Of(dlg), (Values{4, 17, 1, 10, 1000}));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"설정할까요?");
  // Again: the confirmed values, then 취소 after 1회 읽기 keeps what was read.
  RunWith(dlg, command, [&] {
    EXPECT_EQ(Selected(dlg), 4);
    EXPECT_EQ(Boxes(dlg), (std::vector<std::u16string>{u"17", u"1", u"10", u"1000"}));
    Type(dlg, siltra::kModbusLengthEdit, u"20");
    Press(dlg, siltra::kModbusReadOnceButton);
    // The action closes the dialog itself, so the runner has nothing left to cancel.
    Press(dlg, IDCANCEL);
  });
  EXPECT_EQ(Of(dlg), (Values{4, 17, 1, 20, 1000}));
  EXPECT_EQ(dlg.m_hWnd, nullptr);
}

}  // namespace
