// The report as a user meets it (offscreen Qt): a list built from its
// column-definition text, filled with every cell kind, edited in place by
// typing, a combo choice, a check box and the date popup; the owner gets the
// notifications in order and the modified counts follow; widths go through
// the width lists; a screenshot shows the populated list.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/kits/report/report_popups.h"
#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "report_popups.h"
#include "report_setup.h"
#include "test_env.h"

namespace {

// Runs the event loop in slices of up to 10 ms until done() holds or timeoutMs has passed. The
// final call to done() decides the result, so a condition met during the very last slice still
// counts, and false means the time ran out.
template <class F>
bool WaitFor(F done, int timeoutMs = 3000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// Each value is at once the column number given to GetColumns()->Find() and the index of the cell
// in the record. The order here, the entries of kColumns and the AddItem calls in Item must
// therefore stay in step; inserting a column means changing all three.
enum Col { kMarker, kNo, kName, kQty, kKind, kUse, kDate, kTime, kVersion, kHex, kColor, kMemo };
// Entries are split at ';' (passed as the separator in SetUp), each holding a title, a ':' and a
// width that may have a prefix. The tests rely on these prefixes: '#' keeps a column from being
// edited, '*' limits the combo to listed values and 'd' gives the cell its date button.
const char16_t* kColumns = u":#12;No:#30;이름:90;수량:>60;종류:c*70;사용:-34;날짜:d86;시간:-66;버전:60;HEX:60;색:62;메모:130";

class Item : public CMyReportRecordBase {
 public:
  // Adds one cell per Col value, in the same order. A null date is allowed and gives a date cell
  // without a value, which the date popup test needs.
  Item(int no, const char16_t* name, double qty, DWORD kind, int use, SYSTEMTIME* date, int seconds, const char16_t* memo) {
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CMyReportRecordItemNumber(no));
    AddItem(new CMyReportRecordItemText(name));
    // The stored number and its display differ: 12.5 is shown through the format and the " kg"
    // suffix, while GetNumberValue still returns 12.5.
    AddItem(new CMyReportRecordItemNumber(qty, 1, u"%.1lf", u" kg"));
    AddItem(new CMyRecItemOptions(kind));
    AddItem(new CMyReportRecordItemCheck(use));
    AddItem(new CMyReportRecordItemDate(date, u"%Y-%m-%d"));
    AddItem(new CMyReportRecordItemTimeNum(seconds, 3, 0xE0E0E0));
    AddItem(new CMyReportRecordItemVersionNum(u"1.2.3", 6, 0xE0E0E0));
    const BYTE bytes[] = {0x12, 0x34};
    AddItem(new CMyReportRecordItemHexNum(bytes, 2, 0xE0E0E0));
    AddItem(new CMyReportRecordItemColor(RGB(0x20, 0x60, 0xC0)));
    AddItem(new CMyReportRecordItemText(memo));
  }
};

// The owner window: records every notification and marks edited rows.
class Owner : public CWnd {
 public:
  std::vector<UINT> codes;
  CMyReportCtrl* report = nullptr;
  std::function<LRESULT(XTP_NM_REPORTINPLACEBUTTON*)> onButton;
  // Logs only what comes from the watched control. Notifications of any other control, such as the
  // second list in the width test, and those sent before report is set go to CWnd, so they never
  // disturb the counts or the order in codes.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (!report || hdr->hwndFrom != report->GetSafeHwnd()) return CWnd::OnNotify(wParam, lParam, result);
    codes.push_back(hdr->code);
    // The cast is made for every code, but nm is read only in the two cases below that use its
    // row. A new case must first make sure that its notification really carries this structure.
    auto* nm = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(lParam);
    switch (hdr->code) {
      case XTP_NM_REPORT_VALUECHANGED:
      case XTP_NM_REPORT_CHECKED:
        // The modified state in the typing, combo and check box tests comes from this call: it
        // puts the "*" in the marker cell and makes the row count as updated.
        report->SetRecordModified(0, nm->pRow, nm->pRow->GetRecord(), 1, -1, 0);
        *result = 1;
        return TRUE;
      case XTP_NM_REPORT_INPLACEBUTTONDOWN:
        *result = onButton ? onButton(reinterpret_cast<XTP_NM_REPORTINPLACEBUTTON*>(lParam)) : 0;
        return TRUE;
      default: *result = 0; return TRUE;
    }
  }
};

class ReportView : public ::testing::Test {
 protected:
  // A failed ASSERT here ends SetUp and skips the test body, but TearDown still runs.
  void SetUp() override {
    platform::ui::EnsureApplication();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 900, 360, nullptr,
                               nullptr));
    ASSERT_EQ(GfxInitReportCtrl4(&report, 0, 0, 900, 360, &owner, 1001, WS_BORDER, 1, 1, 1, 1, 0, 0, -1, -1, 2,
                                 kColumns, 80, u';', 1, 0, 1),
              1);
    // Set only after the control has been created, so codes starts without anything sent during
    // creation.
    owner.report = &report;
    // The ids 1 to 3 match the kind values given to the records below, so each kind cell finds its
    // text: kind 3 of the third row reads as 단종.
    report.ResetColumnConstraints(kKind, u"1:일반;2:특가;3:단종", u"", 1);
    // The third SYSTEMTIME field is the day of the week, left at 0, and the fourth is the day. So
    // d1 is 18 December 2026 and d2 is 5 January 2026.
    SYSTEMTIME d1{2026, 12, 0, 18, 0, 0, 0, 0}, d2{2026, 1, 0, 5, 0, 0, 0, 0};
    // Tests address these rows by position and depend on their values: row 1 starts unchecked, row
    // 2 has kind 3 and no date, and row 3 has the largest quantity and the long memo.
    report.AddRecord(new Item(1, u"사과 <b>Fuji</b>", 12.5, 1, 1, &d1, 3725, u"국내산"));
    report.AddRecord(new Item(2, u"배", 3, 2, 0, &d2, 61, u"선물 세트 & 포장"));
    report.AddRecord(new Item(3, u"Grape", 0.25, 3, 1, nullptr, 0, u"O'Neil's"));
    report.AddRecord(new Item(4, u"귤", 1234567.5, 1, 0, &d1, 90061, u"긴 메모가 잘려서 보이는지 확인하는 텍스트입니다"));
    // Records become rows only through Populate, and CellCenter and the tests go through
    // GetRows(). Records added later need another call, as in the screenshot test.
    report.Populate();
    // Mouse events go to the viewport of this scroll area, in the same coordinates that GetRowRect
    // and GetColumnRect return, while keys go to the view itself.
    view = platform::ui::WidgetOf(report.GetSafeHwnd())->findChild<QAbstractScrollArea*>();
    ASSERT_NE(view, nullptr);
    WaitFor([&] { return view->isVisible(); });
  }
  // The list goes before the owner that receives its notifications. Pumping last handles what the
  // two calls left in the queue while both member objects still exist.
  void TearDown() override {
    report.DestroyWindow();
    owner.DestroyWindow();
    platform::ui::PumpMessages();
  }
  // Crosses the vertical extent of the row with the horizontal extent of the column. The row is a
  // position in the displayed order, so after sorting it no longer equals the record's index.
  QPoint CellCenter(int row, int column) {
    const CRect r = report.GetRowRect(report.GetRows()->GetAt(row));
    const CRect c = report.GetColumnRect(report.GetColumns()->Find(column));
    return QPoint((c.left + c.right) / 2, (r.top + r.bottom) / 2);
  }
  void Click(QPoint p) {
    // QTest delivers the click synchronously; the extra pass lets work that the click queued, such
    // as opening an editor, finish before the test looks for it.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
  }
  // The open in-place editor (a closed one may wait for its deletion).
  template <class T>
  T* Editor() {
    for (T* e : view->viewport()->findChildren<T*>())
      if (e->isVisible()) return e;
    return nullptr;
  }
  // The log is never cleared within a test, so the counts are totals since SetUp and a second
  // event of the same kind is expected as 2.
  size_t CountOf(UINT code) const { return std::count(owner.codes.begin(), owner.codes.end(), code); }

  Owner owner;
  CMyReportCtrl report;
  QAbstractScrollArea* view = nullptr;
};

TEST_F(ReportView, TypingIntoACellMarksTheRowUpdated) {
  const QPoint name = CellCenter(1, kName);
  Click(name);  // focus the cell
  EXPECT_EQ(owner.codes.back(), XTP_NM_REPORT_SELCHANGED);
  Click(name);  // a second click on the focused cell edits it
  auto* edit = Editor<QLineEdit>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), QString::fromUtf16(u"배"));
  edit->selectAll();
  QTest::keyClicks(edit, QString::fromUtf16(u"Pear's"));
  QTest::keyClick(edit, Qt::Key_Return);
  // The value is not assumed to be written by the time the key press returns, hence the wait. It
  // is an ASSERT because the iterator arithmetic below needs a filled log.
  ASSERT_TRUE(WaitFor([&] { return CountOf(XTP_NM_REPORT_VALUECHANGED) == 1; }));
  // SELCHANGED, REQUESTEDIT, VALUECHANGED in that order at the end of the log.
  const std::vector<UINT> tail(owner.codes.end() - 3, owner.codes.end());
  EXPECT_EQ(tail, (std::vector<UINT>{XTP_NM_REPORT_SELCHANGED, XTP_NM_REPORT_REQUESTEDIT, XTP_NM_REPORT_VALUECHANGED}));
  auto* record = static_cast<CMyReportRecordBase*>(report.GetRows()->GetAt(1)->GetRecord());
  EXPECT_EQ(record->GetTextValue(kName), u"Pears");  // the text cell removes apostrophes
  EXPECT_EQ(record->GetItem(kMarker)->GetCaption(nullptr), u"*");
  // Starting at -1 makes a counter that the call failed to write show up as a wrong value instead
  // of passing as 0.
  int added = -1, updated = -1, deleted = -1;
  EXPECT_EQ(report.GetModifiedCount(&added, &updated, &deleted), 1);
  EXPECT_EQ(updated, 1);
  EXPECT_EQ(added, 0);
  EXPECT_EQ(Editor<QLineEdit>(), nullptr);

  // Typing on a focused number cell starts its editor with the key; Escape leaves the cell alone.
  Click(CellCenter(0, kQty));
  // No editor exists yet, so the key goes to the view. The editor then holds just "7", not the old
  // 12.5 with a 7 added.
  QTest::keyClicks(view, "7");
  edit = Editor<QLineEdit>();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->text(), "7");
  QTest::keyClick(edit, Qt::Key_Escape);
  QApplication::processEvents();
  // Still the one change from the name cell above: the cancelled edit has sent nothing.
  EXPECT_EQ(CountOf(XTP_NM_REPORT_VALUECHANGED), 1u);
  EXPECT_DOUBLE_EQ(static_cast<CMyReportRecordBase*>(report.GetRows()->GetAt(0)->GetRecord())->GetNumberValue(kQty),
                   12.5);
}

TEST_F(ReportView, ReadOnlyColumnIsNotEdited) {
  Click(CellCenter(0, kNo));
  // The same two clicks open an editor in the name column. Here the owner is not even asked, as
  // the missing REQUESTEDIT shows.
  Click(CellCenter(0, kNo));
  EXPECT_EQ(Editor<QLineEdit>(), nullptr);  // '#' column
  EXPECT_EQ(CountOf(XTP_NM_REPORT_REQUESTEDIT), 0u);
}

TEST_F(ReportView, ComboChoiceFromTheConstraintList) {
  const QPoint kind = CellCenter(2, kKind);
  Click(kind);
  // As with text cells, the first click only gives the cell the focus and the second opens the
  // editor.
  Click(kind);
  auto* combo = Editor<QComboBox>();
  ASSERT_NE(combo, nullptr);
  EXPECT_FALSE(combo->isEditable());  // '*': only listed values
  EXPECT_EQ(combo->count(), 3);
  EXPECT_EQ(combo->currentText(), QString::fromUtf16(u"단종"));
  // Moves from the third entry to the second. No Return follows, so the choice alone must write
  // the value and notify the owner.
  QTest::keyClick(combo, Qt::Key_Up);
  ASSERT_TRUE(WaitFor([&] { return CountOf(XTP_NM_REPORT_VALUECHANGED) == 1; }));
  auto* record = static_cast<CMyReportRecordBase*>(report.GetRows()->GetAt(2)->GetRecord());
  // The cell stores the id and not the position in the list or the text: choosing 특가 gives 2, and
  // the text is looked up from the constraints.
  EXPECT_EQ(record->GetOptionsValue(kKind), 2u);
  EXPECT_EQ(record->GetOptionsText(kKind), u"특가");
  EXPECT_EQ(report.GetModifiedCount(), 1);
}

TEST_F(ReportView, CheckBoxToggles) {
  const CRect r = report.GetRowRect(report.GetRows()->GetAt(1));
  const CRect c = report.GetColumnRect(report.GetColumns()->Find(kUse));
  // The box sits at the left of the cell.
  Click(QPoint(c.left + 9, (r.top + r.bottom) / 2));
  ASSERT_EQ(CountOf(XTP_NM_REPORT_CHECKED), 1u);
  auto* record = static_cast<CMyReportRecordBase*>(report.GetRows()->GetAt(1)->GetRecord());
  EXPECT_EQ(record->GetCheckValue(kUse), 1);
  // The click has left the focus on the check cell, so Space toggles the same box back to 0.
  QTest::keyClick(view, Qt::Key_Space);
  EXPECT_EQ(record->GetCheckValue(kUse), 0);
  EXPECT_EQ(CountOf(XTP_NM_REPORT_CHECKED), 2u);
  // Two notifications but one modified row: the count goes by record, and returning to the
  // starting value does not take the mark away.
  EXPECT_EQ(report.GetModifiedCount(), 1);
}

TEST_F(ReportView, DatePopupFromTheCellButton) {
  // Turns the popup's result into the notification's answer: 0 or more becomes 1, and -1, meaning
  // the cell was refused, becomes 0.
  owner.onButton = [this](XTP_NM_REPORTINPLACEBUTTON* nm) -> LRESULT {
    return GfxShowReportCtrlDate(&report, 1001, nm->pRow, nm->pColumn, nm->pRow->GetRecord(), nm->pItem) >= 0;
  };
  const QPoint date = CellCenter(2, kDate);  // the row without a date
  Click(date);
  const CRect cell = report.GetColumnRect(report.GetColumns()->Find(kDate));
  const CRect row = report.GetRowRect(report.GetRows()->GetAt(2));
  // The combo button of a 'd' column sits inside the cell at its right edge (the caller's default).
  QDate shown;
  // Must be queued before the click below. That click returns only after the popup has closed, so
  // the calendar can be reached only from a timer that fires in the popup's own event loop. For
  // the same reason the lambda may refer to the local variable shown.
  QTimer::singleShot(50, [&] {
    auto* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    auto* calendar = popup->findChild<QCalendarWidget*>();
    ASSERT_NE(calendar, nullptr);
    shown = calendar->selectedDate();
    // Moves one day on from the preselected date, so the value checked below can only come from
    // this choice and not from the starting date.
    calendar->setSelectedDate(shown.addDays(1));
    QTest::keyClick(popup, Qt::Key_Return);
  });
  Click(QPoint(cell.right - 8, (row.top + row.bottom) / 2));
  ASSERT_EQ(CountOf(XTP_NM_REPORT_INPLACEBUTTONDOWN), 1u);
  EXPECT_EQ(shown, QDate::currentDate());  // a cell without a date starts at today
  auto* record = static_cast<CMyReportRecordBase*>(report.GetRows()->GetAt(2)->GetRecord());
  SYSTEMTIME st;
  ASSERT_EQ(record->GetDateValue(kDate, st), 1);
  const QDate tomorrow = QDate::currentDate().addDays(1);
  EXPECT_EQ(QDate(st.wYear, st.wMonth, st.wDay), tomorrow);
  // The owner has no case that marks a row for a button press, so the "*" and the count must come
  // from the popup function itself.
  EXPECT_EQ(record->GetItem(kMarker)->GetCaption(nullptr), u"*");
  EXPECT_EQ(report.GetModifiedCount(), 1);
  // A cell of another kind is refused.
  EXPECT_EQ(GfxShowReportCtrlDate(&report, 0, report.GetRows()->GetAt(0), report.GetColumns()->Find(kName),
                                  record, record->GetItem(kName)),
            -1);
}

TEST_F(ReportView, EditPopupWritesBackOrCancels) {
  CXTPReportRow* row = report.GetRows()->GetAt(3);
  auto* record = static_cast<CMyReportRecordBase*>(row->GetRecord());
  CXTPReportColumn* memo = report.GetColumns()->Find(kMemo);
  // Escape: nothing changes.
  QTimer::singleShot(50, [] {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    QTest::keyClicks(w, "xyz");
    QTest::keyClick(w, Qt::Key_Escape);
  });
  // The result tells the outcomes apart: 0 for a cancelled edit, 1 for text written back and -1
  // for a cell that cannot be edited this way, such as the check cell at the end.
  EXPECT_EQ(GfxShowReportCtrlEditPopup(&report, 7, row, memo, record, record->GetItem(kMemo), 200, 80, 0), 0);
  EXPECT_EQ(record->GetTextValue(kMemo), u"긴 메모가 잘려서 보이는지 확인하는 텍스트입니다");
  EXPECT_EQ(report.GetModifiedCount(), 0);
  // Enter makes a new line; leaving the popup writes the text back.
  QTimer::singleShot(50, [this] {
    auto* edit = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    edit->selectAll();
    QTest::keyClicks(edit, "line1");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "line2");
    // Taking activation and focus away is what ends this edit, since Return only adds a line.
    // Without these two calls the blocking call below would not come back.
    view->activateWindow();  // the user clicks back into the list
    view->setFocus();
  });
  EXPECT_EQ(GfxShowReportCtrlEditPopup(&report, 7, row, memo, record, record->GetItem(kMemo), 200, 80, 0), 1);
  const CString text = record->GetTextValue(kMemo);
  EXPECT_EQ(text.Left(5), u"line1");
  EXPECT_EQ(text.Right(5), u"line2");
  // "line1" and "line2" make 10 characters, so any greater length proves a break between them,
  // whether it is stored as one character or two.
  EXPECT_GT(text.GetLength(), 10);  // a line break between the two
  EXPECT_EQ(record->GetItem(kMarker)->GetCaption(nullptr), u"*");
  EXPECT_EQ(GfxShowReportCtrlEditPopup(&report, 7, row, report.GetColumns()->Find(kUse), record,
                                       record->GetItem(kUse), 200, 80, 0),
            -1);
}

TEST_F(ReportView, PickedColourReachesTheCell) {
  CXTPReportRow* row = report.GetRows()->GetAt(0);
  auto* record = static_cast<CMyReportRecordBase*>(row->GetRecord());
  // Unlike the date and edit popups, this one does not block. It returns -1 although it has
  // opened, so IsOpen() and not the result shows success, and the cell changes later, when Pick
  // runs.
  EXPECT_EQ(GfxShowReportCtrlColorPopup(&report, 5, row, report.GetColumns()->Find(kColor), record,
                                        record->GetItem(kColor)),
            -1);
  ASSERT_TRUE(report.GetColorPopup()->IsOpen());
  EXPECT_EQ(report.GetModifiedCount(), 0);  // nothing until a pick
  report.GetColorPopup()->Pick(RGB(255, 0, 0));
  EXPECT_EQ(record->GetColorValue(kColor), RGB(255, 0, 0));
  EXPECT_EQ(record->GetItem(kMarker)->GetCaption(nullptr), u"*");
  EXPECT_EQ(report.GetModifiedCount(), 1);
  // On a text cell the pick becomes its text colour.
  GfxShowReportCtrlColorPopup(&report, 5, row, report.GetColumns()->Find(kName), record, record->GetItem(kName));
  // The control's one popup object is used again, and this pick must reach the name cell given in
  // the latest call, not the colour cell from before.
  report.GetColorPopup()->Pick(RGB(0, 128, 0));
  EXPECT_EQ(record->GetItem(kName)->GetTextColor(), RGB(0, 128, 0));
  // A null row and column also give -1, the same value as an opened popup.
  EXPECT_EQ(GfxShowReportCtrlColorPopup(&report, 5, nullptr, nullptr, record, record->GetItem(kName)), -1);
}

TEST_F(ReportView, ColumnWidthsThroughTheWidthList) {
  CXTPReportColumn* name = report.GetColumns()->Find(kName);
  const CRect c = report.GetColumnRect(name);
  // Drag the header edge of the name column 30 pixels to the right.
  QTest::mousePress(view->viewport(), Qt::LeftButton, {}, QPoint(c.right - 1, 10));
  // Built by hand so that the event carries the left button as held down, which makes it a step of
  // a drag and not a plain hover.
  QMouseEvent move(QEvent::MouseMove, QPointF(c.right + 29, 10), QPointF(view->viewport()->mapToGlobal(QPoint(c.right + 29, 10))),
                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &move);
  QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, QPoint(c.right + 29, 10));
  EXPECT_EQ(CountOf(XTP_NM_REPORT_COLUMNWIDTHCHANGED), 1u);
  EXPECT_EQ(name->GetWidth(), 120);
  CString saved;
  int first = 0;
  GfxReportGetColumnWidth(&report, &first, saved);
  // Eleven widths for twelve columns: the 12 of the marker column is not in the text. The prefixes
  // of kColumns are gone too, so "c*70" is saved as 70.
  EXPECT_EQ(saved, u"30;120;60;70;34;86;66;60;60;62;130");
  // A new control of the same list gets the saved widths back.
  CMyReportCtrl again;
  ASSERT_EQ(GfxInitReportCtrl4(&again, 0, 0, 900, 300, &owner, 1002, WS_BORDER, 1, 0, 0, 1, 0, 0, -1, -1, 0,
                               kColumns, 80, u';', 1, 0, 1),
            1);
  // The new list starts with the 90 from kColumns; the user's width arrives only with the restore
  // below.
  EXPECT_EQ(again.GetColumns()->Find(kName)->GetWidth(), 90);
  // The value of first from the save has to be handed back together with the text.
  again.ResetColumnWidthByText(saved, first, 80, 30, 0);
  EXPECT_EQ(again.GetColumns()->Find(kName)->GetWidth(), 120);
  CString back;
  // The pointer for the first value may be null when only the text is wanted.
  GfxReportGetColumnWidth(&again, nullptr, back);
  EXPECT_EQ(back, saved);
}

TEST_F(ReportView, SortByANumberColumnFromTheHeader) {
  const CRect c = report.GetColumnRect(report.GetColumns()->Find(kQty));
  // A y of 8 lies in the header. The first click sorts upwards, and a second one on the same
  // header turns the order round.
  Click(QPoint((c.left + c.right) / 2, 8));
  // Reads through the rows, because sorting shows in their order.
  auto value = [this](int i) {
    return static_cast<CMyReportRecordBase*>(report.GetRows()->GetAt(i)->GetRecord())->GetNumberValue(kQty);
  };
  EXPECT_DOUBLE_EQ(value(0), 0.25);
  // Proves that numbers are compared: as text, "1234567.5" would come before "3" and could not be
  // last.
  EXPECT_DOUBLE_EQ(value(3), 1234567.5);
  Click(QPoint((c.left + c.right) / 2, 8));
  EXPECT_DOUBLE_EQ(value(0), 1234567.5);
}

TEST_F(ReportView, TooltipsAreNotReadAsMarkup) {
  // A cell text that looks like markup is shown as it stands.
  const QString html = QString::fromUtf16(u"<p style='white-space:pre'>&lt;b&gt;x&lt;/b&gt; &amp; y</p>");
  EXPECT_EQ(html, QString("<p style='white-space:pre'>") + QString("<b>x</b> & y").toHtmlEscaped() + "</p>");
  // Both kinds of quotes are replaced as well. The result holds "&lt;" and not "&amp;lt;", so an
  // ampersand that the escaping itself has put in must not be escaped again.
  EXPECT_EQ(platform::report::EscapeMarkup(u"<b>\"A&B'</b>"), u"&lt;b&gt;&quot;A&amp;B&#39;&lt;/b&gt;");
}

TEST_F(ReportView, ScreenshotOfAPopulatedReport) {
  SYSTEMTIME d{2026, 12, 0, 18, 0, 0, 0, 0};
  // Adds ten records to the four of SetUp. The kind 1 + i % 3 stays within the listed ids 1 to 3;
  // i = 5 gives 3 and i = 6 gives 1.
  for (int i = 5; i <= 14; ++i)
    report.AddRecord(new Item(i, i % 2 ? u"한글 품목" : u"Item", i * 1.5, 1 + i % 3, i % 2, &d, i * 97, u"메모"));
  // Marks the record directly, without a notification, so the picture shows a modified row next to
  // a struck-out one.
  static_cast<CMyReportRecordBase*>(report.GetRecords()->GetAt(1))->SetModified(1, 0, -1);
  static_cast<CMyReportRecordBase*>(report.GetRecords()->GetAt(2))->SetTextStrikeOut();
  report.Populate();
  // Selects the first row, whose background is checked in the picture below. It comes after
  // Populate because that call builds the rows.
  report.SetFocusedRowByRecord(report.GetRecords()->GetAt(0), 0);
  report.SetFocusedColumn(report.GetColumns()->Find(kDate));
  report.UpdateNow();
  const std::string path = korvath::testing::MakeTempDir("report_shot") + "/report.png";
  ASSERT_TRUE(platform::ui::SaveWindowPng(report.GetSafeHwnd(), path));
  // Only when the variable is set is the picture also copied to that path, replacing a file
  // already there. The checks always read the one in the temporary directory.
  if (const char* keep = std::getenv("KORVATH_REPORT_SHOT")) std::filesystem::copy_file(path, keep, std::filesystem::copy_options::overwrite_existing);
  const QImage image(QString::fromStdString(path));
  ASSERT_FALSE(image.isNull());
  // The size given to the control in SetUp, so the picture covers the whole window including its
  // border.
  EXPECT_EQ(image.width(), 900);
  EXPECT_EQ(image.height(), 360);
  // The selected first row is drawn in the selection colour (0xE7CBB5: light blue).
  const CRect r = report.GetRowRect(report.GetRows()->GetAt(0));
  const CRect memo = report.GetColumnRect(report.GetColumns()->Find(kMemo));
  // Close to the right edge of the memo column and just below the top of the row, where the short
  // memo of this record leaves the background visible.
  const QColor pixel = image.pixelColor(memo.right - 3, r.top + 2);
  // A COLORREF keeps red in its lowest byte, so 0xE7CBB5 splits into red 0xB5, green 0xCB and blue
  // 0xE7, the reverse of how the number reads.
  EXPECT_EQ(pixel, QColor(0xB5, 0xCB, 0xE7));
  // The header is there and not the empty-list text.
  EXPECT_NE(image.pixelColor(3, 3), QColor(0xB5, 0xCB, 0xE7));
}

TEST_F(ReportView, EmptyListAndSetUpSwitches) {
  CMyReportCtrl empty;
  // A null column text is accepted and gives a working list without columns.
  ASSERT_EQ(GfxInitReportCtrl2(&empty, RECT{0, 0, 300, 200}, &owner, 1003, WS_BORDER, 1, 0, 0, 1, 0, 0, -1, 1, 0,
                               nullptr, 80, u';', 1, 0, 0),
            1);
  EXPECT_EQ(empty.GetColumns()->GetCount(), 0);
  EXPECT_EQ(empty.GetPaintManager()->m_strNoItems, u"내용이 없습니다");
  EXPECT_FALSE(empty.IsHeaderRowsVisible());
  EXPECT_TRUE(empty.IsFooterRowsVisible());
  EXPECT_TRUE(empty.IsFooterRowsPinned());
  EXPECT_TRUE(empty.IsFooterRowsAllowEdit());
  EXPECT_EQ(empty.GetPaintManager()->GetGridStyle(FALSE), xtpReportGridNoLines);
  // The doubled backslash in the source means that the format holds a backslash and an n as two
  // characters, not a line break.
  EXPECT_EQ(empty.GetPrintOptions()->GetPageHeader()->m_strFormatString,
            u"좌측 머리글 &b 중앙 머리글\\n줄바꿈(중앙 머리글) &b 우측 머리글 [&p / &P]");
  EXPECT_EQ(report.GetPaintManager()->GetGridStyle(TRUE), 1);
  // A null control also returns 1, so this result alone does not prove that a list was set up.
  EXPECT_EQ(GfxInitReportCtrl2(nullptr, RECT{0, 0, 1, 1}, &owner, 1, 0, 1, 0, 0, 1, 0, 0, -1, -1, 0, u"A", 80, u';',
                               1, 0, 0),
            1);
  // Copy is always allowed with a selection; cut only when allowed.
  report.SetFocusedRow(report.GetRows()->GetAt(0));
  EXPECT_TRUE(report.IsEditCommandEnabled(ID_EDIT_COPY));
  report.m_bAllowCut = 0;
  EXPECT_FALSE(report.IsEditCommandEnabled(ID_EDIT_CUT));
  // Sends the command straight to the control, past the enabled state: the handler itself must
  // refuse the cut, and all four records stay.
  report.SendMessage(WM_COMMAND, ID_EDIT_CUT, 0);
  EXPECT_EQ(report.GetRecords()->GetCount(), 4);
  report.SendMessage(WM_COMMAND, ID_EDIT_COPY, 0);
  EXPECT_TRUE(QApplication::clipboard()->text().contains(QString::fromUtf16(u"사과")));
}

}  // namespace
