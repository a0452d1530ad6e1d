// The date picker and colour popups of the report kit, as Qt popup widgets.
#include <QApplication>
#include <QCalendarWidget>
#include <QEventLoop>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/kits/report/report_popups.h"
#include "platform/ui/window.h"
#include <algorithm>

namespace {

// Shows a calendar, a colour palette and a small text editor as top-level Qt windows, and hands
// the user's choice back to Win32-style callers. The calendar and the text editor block: the entry
// function shows the widget, runs its local QEventLoop and reads the result field once the loop
// quits. In both, the first outcome wins, because hiding the window also reports an end. The
// palette does not block; it closes itself and then reports the colour through a callback, window
// messages and OnSelEndOK. Without a QApplication instance no window is made and the caller gets a
// zero result.
class DatePopup : public QWidget {
 public:
  DatePopup() : QWidget(nullptr, Qt::Popup) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    calendar = new QCalendarWidget(this);
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    layout->addWidget(calendar);
    // One user action may raise both clicked and activated; Finish ignores the second call.
    QObject::connect(calendar, &QCalendarWidget::clicked, this, [this](QDate d) { Finish(1, d); });
    QObject::connect(calendar, &QCalendarWidget::activated, this, [this](QDate d) { Finish(1, d); });
  }
  // The result is set before hide(), because hide() triggers hideEvent, which would otherwise see
  // -1 and record a cancel.
  void Finish(int r, QDate d) {
    if (result >= 0) return;
    result = r;
    picked = d;
    hide();
    loop.quit();
  }
  QCalendarWidget* calendar;
  QEventLoop loop;
  // -1 while open, 0 for cancelled, 1 for a picked date.
  int result = -1;
  QDate picked;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) return Finish(0, QDate());
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return Finish(1, calendar->selectedDate());
    QWidget::keyPressEvent(e);
  }
  void hideEvent(QHideEvent* e) override {
    QWidget::hideEvent(e);
    // A click outside closes a Qt popup: that cancels.
    if (result < 0) {
      result = 0;
      loop.quit();
    }
  }
};

}  // namespace

// Measures a throwaway calendar set up without week numbers, like the popup's own. The larger of
// the two hints is taken for each dimension; the popup's 5-pixel layout margins are not included.
SIZE CXTPDatePickerControl::GetMinReqRect() {
  if (!QApplication::instance()) return SIZE{0, 0};
  QCalendarWidget probe;
  probe.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  const QSize s = probe.minimumSizeHint().expandedTo(probe.sizeHint());
  return SIZE{s.width(), s.height()};
}

// Returns 1 and writes date only when a valid day was picked; on 0 the caller's date is untouched.
// A size that is not positive in both directions leaves Qt's own size in force.
int CXTPDatePickerControl::RunPopup(POINT topLeft, SIZE size, COleDateTime& date, int firstDayOfWeek) {
  if (!QApplication::instance()) return 0;
  DatePopup popup;
  // The caller counts from 1 = Sunday, Qt from 1 = Monday to 7 = Sunday. So 1 becomes 7, 2 becomes
  // 1 and 7 becomes 6; anything below 1 is also taken as Sunday.
  popup.calendar->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(firstDayOfWeek <= 1 ? 7 : firstDayOfWeek - 1));
  SYSTEMTIME st;
  QDate start = QDate::currentDate();
  // A date that is not valid or cannot be converted opens the calendar on today.
  if (date.GetStatus() == COleDateTime::valid && date.GetAsSystemTime(st)) start = QDate(st.wYear, st.wMonth, st.wDay);
  popup.calendar->setSelectedDate(start);
  popup.calendar->setCurrentPage(start.year(), start.month());
  popup.move(topLeft.x, topLeft.y);
  if (size.cx > 0 && size.cy > 0) popup.resize(size.cx, size.cy);
  popup.show();
  popup.calendar->setFocus();
  // The popup may already have been hidden while it was being shown; entering the loop then would
  // wait for a quit() that has already happened.
  if (popup.result < 0) popup.loop.exec();
  if (popup.result != 1 || !popup.picked.isValid()) return 0;
  // Only the day is kept: the time of day becomes midnight.
  date = COleDateTime(popup.picked.year(), popup.picked.month(), popup.picked.day(), 0, 0, 0);
  return 1;
}

// ---- colour popup ----------------------------------------------------------------
namespace {

// The popup lays these out five to a row in this order, so 20 entries make four rows.
// CXTPColorPopup::Palette hands out a pointer to this same array.
const COLORREF kPalette[] = {
    RGB(0, 0, 0),       RGB(128, 128, 128), RGB(192, 192, 192), RGB(255, 255, 255), RGB(128, 0, 0),
    RGB(255, 0, 0),     RGB(255, 128, 0),   RGB(255, 255, 0),   RGB(128, 128, 0),   RGB(0, 128, 0),
    RGB(0, 255, 0),     RGB(0, 128, 128),   RGB(0, 255, 255),   RGB(0, 0, 128),     RGB(0, 0, 255),
    RGB(128, 0, 128),   RGB(255, 0, 255),   RGB(255, 192, 203), RGB(181, 203, 231), RGB(224, 224, 224),
};

class ColorPopup : public QWidget {
 public:
  ColorPopup(COLORREF current, std::function<void(COLORREF)> onPick)
      : QWidget(nullptr, Qt::Popup), pick_(std::move(onPick)) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(3, 3, 3, 3);
    grid->setSpacing(2);
    int i = 0;
    for (COLORREF c : kPalette) {
      auto* b = new QToolButton(this);
      b->setFixedSize(18, 18);
      const QColor q(GetRValue(c), GetGValue(c), GetBValue(c));
      // The button equal to the current colour gets the thicker black border. A current colour
      // outside the palette marks none.
      b->setStyleSheet(QString("background:%1;border:%2").arg(q.name(), c == current ? "2px solid black" : "1px solid gray"));
      QObject::connect(b, &QToolButton::clicked, this, [this, c] { Pick(c); });
      // Entry 7 lands in row 1, column 2, counted from 0.
      grid->addWidget(b, i / 5, i % 5);
      ++i;
    }
    // close() also schedules the widget's deletion, so it must be created with new, and its owner
    // holds it through a QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
  }
  // Takes the callback out before closing, so a second pick finds it empty and reports nothing.
  // The local copy runs after close(), when the popup is already hidden, so the receiver can open
  // another one.
  void Pick(COLORREF c) {
    auto pick = pick_;
    pick_ = nullptr;
    close();
    if (pick) pick(c);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) {
      pick_ = nullptr;
      close();
      return;
    }
    QWidget::keyPressEvent(e);
  }

 private:
  std::function<void(COLORREF)> pick_;
};

}  // namespace

// The QPointer turns null by itself once the closed popup is deleted, so later calls don't reach a
// dead widget.
struct ReportColorPopupImpl {
  QPointer<ColorPopup> popup;
};

CXTPColorPopup::CXTPColorPopup() : m_pImpl(new ReportColorPopupImpl) {}
CXTPColorPopup::~CXTPColorPopup() {
  Close();
  delete m_pImpl;
}

const COLORREF* CXTPColorPopup::Palette(int* count) {
  if (count) *count = static_cast<int>(sizeof kPalette / sizeof kPalette[0]);
  return kPalette;
}

// Returns at once; the choice arrives later through onPick first and Deliver second. The callback
// captures this, so the destructor closes the popup before the object goes away.
BOOL CXTPColorPopup::ShowPopup(const RECT& screenRect, COLORREF current, COLORREF defaultColor, DWORD styleFlags,
                               std::function<void(COLORREF)> onPick) {
  if (!QApplication::instance()) return FALSE;
  // Only one palette is open per object: the earlier one goes before the pointer is replaced.
  Close();
  m_dwStyle = styleFlags;
  m_clrCurrent = current;
  m_clrDefault = defaultColor;
  auto* popup = new ColorPopup(current, [this, onPick = std::move(onPick)](COLORREF c) {
    if (onPick) onPick(c);
    Deliver(c);
  });
  popup->move(screenRect.left, screenRect.bottom);
  popup->show();
  popup->setFocus();
  m_pImpl->popup = popup;
  return TRUE;
}

BOOL CXTPColorPopup::Create(const RECT& screenRect, CWnd* parent, DWORD style, COLORREF current,
                            COLORREF defaultColor) {
  m_pParent = parent;
  return ShowPopup(screenRect, current, defaultColor, style, nullptr);
}

void CXTPColorPopup::AddListener(HWND listener) {
  // Null handles and repeats are dropped, so a listener gets one message per pick.
  if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
    m_listeners.push_back(listener);
}

void CXTPColorPopup::SetFocus() {
  if (m_pImpl->popup) {
    m_pImpl->popup->activateWindow();
    m_pImpl->popup->setFocus();
  }
}

LRESULT CXTPColorPopup::OnSelEndOK(WPARAM, LPARAM) { return 0; }

// Sends CPN_XTP_SELENDOK with the colour in WPARAM to the registered windows in the order they
// were added. The window check is made just before each send, since an earlier listener may have
// destroyed a later one.
void CXTPColorPopup::Deliver(COLORREF color) {
  // Copies: a listener may close or reopen the popup.
  const std::vector<HWND> listeners = m_listeners;
  for (HWND h : listeners)
    if (::IsWindow(h)) ::SendMessage(h, CPN_XTP_SELENDOK, static_cast<WPARAM>(color), 0);
  if (m_bSelfListener) OnSelEndOK(static_cast<WPARAM>(color), 0);
}

BOOL CXTPColorPopup::IsOpen() const { return m_pImpl->popup && m_pImpl->popup->isVisible(); }

void CXTPColorPopup::Close() {
  if (m_pImpl->popup) m_pImpl->popup->close();
}

// Picks from code take the same path as a button click, including closing the popup; with no popup
// open nothing happens.
void CXTPColorPopup::Pick(COLORREF color) {
  if (m_pImpl->popup) m_pImpl->popup->Pick(color);
}

// ---- text popup ------------------------------------------------------------------------
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

class TextPopup : public QPlainTextEdit {
 public:
  TextPopup() : QPlainTextEdit(nullptr) {
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setFrameShape(QFrame::Box);
  }
  // 0 while open, 1 for accepted, 2 for cancelled by Escape.
  int result = 0;
  QEventLoop loop;
  // Room under the text (for the confirm button).
  void ReserveBottom(int height) { setViewportMargins(0, 0, 0, height); }
  // Later calls are ignored, so the focus loss and hide that follow an Escape cannot turn the
  // cancel into an accept.
  void End(int r) {
    if (result) return;
    result = r;
    loop.quit();
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Escape) return End(2);
    // Enter is consumed even in a read-only text; it adds a line and does not close the popup.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      if (!isReadOnly()) insertPlainText(QStringLiteral("\r\n"));
      return;
    }
    QPlainTextEdit::keyPressEvent(e);
  }
  // Leaving the text accepts it, unlike the calendar, where a click outside cancels.
  void focusOutEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusOutEvent(e);
    End(1);
  }
  void hideEvent(QHideEvent* e) override {
    QPlainTextEdit::hideEvent(e);
    End(1);
  }
  // Another window became active: the popup lost the focus.
  void changeEvent(QEvent* e) override {
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) End(1);
  }
};

}  // namespace

// Returns 0 without a QApplication, 2 on Escape with text unchanged, and 1 otherwise, with text
// replaced by the editor's content even when it is read-only.
int platform::report::RunTextPopup(POINT topLeft, SIZE size, CString& text, bool readOnly, bool confirmButton) {
  if (!QApplication::instance()) return 0;
  // Guarded, because the widget that had the focus may be deleted while the loop runs.
  QPointer<QWidget> before = QApplication::focusWidget();
  TextPopup popup;
  popup.setPlainText(QString::fromUtf16(text.GetString(), text.GetLength()));
  popup.setReadOnly(readOnly);
  popup.move(topLeft.x, topLeft.y);
  popup.resize(size.cx > 0 ? size.cx : 200, size.cy > 0 ? size.cy : 80);
  if (confirmButton) {
    // Under the text, at the right; it leaves the focus in the text.
    auto* button = new QPushButton(QStringLiteral("확인"), &popup);
    button->setObjectName(QStringLiteral("confirm"));
    // If the button took the focus, focusOutEvent would end the popup before the click was
    // handled.
    button->setFocusPolicy(Qt::NoFocus);
    const QSize hint = button->sizeHint();
    // The margin is reserved before the button is placed, so the text area ends above it.
    popup.ReserveBottom(hint.height() + 2);
    button->setGeometry(popup.width() - hint.width() - 2, popup.height() - hint.height() - 1, hint.width(),
                        hint.height());
    QObject::connect(button, &QPushButton::clicked, &popup, [&popup] { popup.End(1); });
  }
  popup.show();
  popup.activateWindow();
  popup.setFocus();
  // No selection; the caret at the end and in view.
  QTextCursor cursor = popup.textCursor();
  cursor.movePosition(QTextCursor::End);
  popup.setTextCursor(cursor);
  popup.ensureCursorVisible();
  if (!popup.result) popup.loop.exec();
  const QString now = popup.toPlainText();
  // Text and result are read before hide(), so closing the window cannot influence them.
  const int result = popup.result;
  popup.hide();
  if (before) before->setFocus();
  if (result != 1) return 2;
  text = CString(reinterpret_cast<const char16_t*>(now.utf16()), static_cast<int>(now.size()));
  return 1;
}
