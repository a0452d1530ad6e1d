// The standard controls over Qt widgets: each keeps its Win32 messages and
// sends its parent the notifications the desktop's control would send.
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTextBlock>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <climits>
#include <set>

#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "wnd_impl.h"

namespace platform::ui::detail {

namespace {

// Looks the window up anew at each call; null means the handle is unknown or has no control state.
// The cast is unchecked, so S must be the state type that the window's own factory stored.
template <class S>
S* StateOf(HWND h) {
  Wnd* w = Lookup(h);
  return w ? static_cast<S*>(w->control.get()) : nullptr;
}

// Guards programmatic changes: Qt signals raised meanwhile send no notification.
struct Quiet {
  // The old value is saved and put back instead of cleared, so guards nest: an inner Quiet that
  // starts with the flag true leaves it true until the outer one ends.
  explicit Quiet(bool& flag) : flag_(flag), saved_(flag) { flag_ = true; }
  ~Quiet() { flag_ = saved_; }
  bool& flag_;
  bool saved_;
};

// Takes a handle instead of a Wnd pointer, because a parent may destroy the control while it
// handles an earlier notification; an unknown handle sends nothing.
void Notify(HWND h, UINT code) {
  if (Wnd* w = Lookup(h)) NotifyCommand(w, code);
}

// A null pointer counts as empty text, so CB_ADDSTRING with a zero lParam adds a blank item.
std::u16string TextArg(LPARAM l) { return l ? std::u16string(reinterpret_cast<LPCTSTR>(l)) : std::u16string(); }

bool StartsWithNoCase(const QString& s, const QString& prefix) { return s.startsWith(prefix, Qt::CaseInsensitive); }

// Win32 string search: from after+1 to the end, then wrapping to after.
int FindIn(int count, int after, const QString& text, bool exact, const std::function<QString(int)>& item) {
  if (count <= 0) return -1;
  // With 5 items and after = 2 the order is 3, 4, 0, 1, 2, so the item at after is tried last and
  // repeated searches move on. With after = 4 start is 5, which the modulo turns into 0; -1 or a
  // value past the end starts at 0.
  const int start = (after < 0 || after >= count) ? 0 : after + 1;
  for (int k = 0; k < count; ++k) {
    const int i = (start + k) % count;
    const QString s = item(i);
    // Both comparisons ignore case. An exact search needs the whole string; otherwise a prefix is
    // enough, and empty search text matches the first item tried.
    if (exact ? s.compare(text, Qt::CaseInsensitive) == 0 : StartsWithNoCase(s, text)) return i;
  }
  return -1;
}

// Finds the first item that sorts after text, ignoring case. Equal items are passed over, so a
// duplicate goes behind those already there: adding b to a, B, c gives position 2. The items must
// already be in this order for the result to mean anything.
int SortedPos(int count, const QString& text, const std::function<QString(int)>& item) {
  int i = 0;
  while (i < count && item(i).compare(text, Qt::CaseInsensitive) <= 0) ++i;
  return i;
}

// wDayOfWeek is ignored. An impossible date such as 30 February gives an invalid QDateTime, which
// is what ValidSystemTime tests for.
QDateTime FromSystemTime(const SYSTEMTIME& st) {
  return QDateTime(QDate(st.wYear, st.wMonth, st.wDay), QTime(st.wHour, st.wMinute, st.wSecond, st.wMilliseconds));
}
SYSTEMTIME ToSystemTime(const QDateTime& dt) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(dt.date().year());
  st.wMonth = static_cast<WORD>(dt.date().month());
  st.wDay = static_cast<WORD>(dt.date().day());
  // Qt numbers the days from Monday 1 to Sunday 7, SYSTEMTIME from Sunday 0 to Saturday 6. The
  // modulo turns 7 into 0 and leaves the others as they are.
  st.wDayOfWeek = static_cast<WORD>(dt.date().dayOfWeek() % 7);
  st.wHour = static_cast<WORD>(dt.time().hour());
  st.wMinute = static_cast<WORD>(dt.time().minute());
  st.wSecond = static_cast<WORD>(dt.time().second());
  st.wMilliseconds = static_cast<WORD>(dt.time().msec());
  return st;
}
bool ValidSystemTime(const SYSTEMTIME& st) { return FromSystemTime(st).isValid(); }


// ===== static ========================================================================
struct StaticState : ControlState {
  QLabel* label = nullptr;
  // The handle last set by STM_SETIMAGE or STM_SETICON. The control only remembers it and hands it
  // back when it is replaced; freeing it stays with the caller.
  HBITMAP image = nullptr;
  bool SetText(const std::u16string& text) override {
    // The style is read through the window at the time of the call, so a change of SS_NOPREFIX
    // takes effect with the next text.
    Wnd* w = Lookup(platform::ui::WindowOf(label));
    const QString t = ToQ(text);
    label->setText(w && (w->style & SS_NOPREFIX) ? t : StripMnemonic(t));
    return false;
  }
};

class StaticWidget : public Host<QLabel> {
 public:
  using Host<QLabel>::Host;

 protected:
  void paintEvent(QPaintEvent* e) override {
    // With SS_OWNERDRAW the parent draws the whole client area and the label's own painting is
    // skipped. The DC wraps the local painter, so it is deleted while p still exists, and the
    // parent may use dis only during the message.
    if (wnd && (wnd->style & SS_TYPEMASK) == SS_OWNERDRAW && wnd->parent) {
      QPainter p(this);
      HDC dc = platform::ui::CreatePainterDC(&p, this);
      DRAWITEMSTRUCT dis{ODT_STATIC, static_cast<UINT>(wnd->id), 0, ODA_DRAWENTIRE, isEnabled() ? 0u : ODS_DISABLED,
                         wnd->handle, dc, RECT{0, 0, width(), height()}, 0};
      SendMessage(wnd->parent->handle, WM_DRAWITEM, static_cast<WPARAM>(wnd->id), reinterpret_cast<LPARAM>(&dis));
      platform::ui::DeletePainterDC(dc);
      return;
    }
    Host<QLabel>::paintEvent(e);
  }
};

QWidget* MakeStatic(Wnd* w, QWidget* parent) {
  auto* label = new StaticWidget(parent);
  auto st = std::make_unique<StaticState>();
  st->label = label;
  // The type is one value inside the SS_TYPEMASK bits and is compared with ==, while
  // SS_CENTERIMAGE, SS_SUNKEN and SS_NOPREFIX are separate flags that can be combined with it.
  const DWORD type = w->style & SS_TYPEMASK;
  Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop;
  if (type == SS_CENTER) a = Qt::AlignHCenter | Qt::AlignTop;
  if (type == SS_RIGHT) a = Qt::AlignRight | Qt::AlignTop;
  // Keeps the horizontal part chosen above and replaces just the vertical one: SS_RIGHT with
  // SS_CENTERIMAGE ends up right-aligned and vertically centred.
  if (w->style & SS_CENTERIMAGE) a = (a & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
  label->setAlignment(a);
  label->setWordWrap(type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
  // By default a QLabel guesses the format, and a caption that looks like HTML would be rendered
  // as rich text.
  label->setTextFormat(Qt::PlainText);
  if (type == SS_ETCHEDHORZ) label->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  if (w->style & SS_SUNKEN) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  if (type == SS_BLACKRECT) {
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, Qt::black);
    label->setPalette(pal);
  }
  // Picture, icon, filled and line types show no caption; the window text of such a control is not
  // put on the label.
  if (type != SS_BITMAP && type != SS_ICON && type != SS_BLACKRECT && type != SS_ETCHEDHORZ) {
    const QString t = ToQ(w->text);
    label->setText((w->style & SS_NOPREFIX) ? t : StripMnemonic(t));
  }
  w->control = std::move(st);
  return label;
}

LRESULT StaticProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<StaticState>(h);
  Wnd* w = Lookup(h);
  // Messages that come while no state is stored for the window get the default handling.
  if (!st || !w) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case STM_SETIMAGE:
    case STM_SETICON: {
      HBITMAP old = st->image;
      // STM_SETICON carries its handle in wParam and STM_SETIMAGE in lParam. Both end up in the
      // same field, so either getter returns whichever was set last.
      st->image = reinterpret_cast<HBITMAP>(msg == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
      const QImage* img = platform::ui::ImageOf(st->image);
      if (img) {
        st->label->setPixmap(QPixmap::fromImage(*img));
        st->label->setAlignment((w->style & SS_CENTERIMAGE) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop);
      } else {
        // A handle with no image behind it, null included, empties the label, and that removes its
        // text as well.
        st->label->clear();
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case STM_GETIMAGE:
    case STM_GETICON: return reinterpret_cast<LRESULT>(st->image);
    // Mouse and enable notices depend on SS_NOTIFY, read at each message. These cases return 0
    // without passing the message on, whether or not a notice went out.
    case WM_LBUTTONUP:
      if (w->style & SS_NOTIFY) NotifyCommand(w, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (w->style & SS_NOTIFY) NotifyCommand(w, STN_DBLCLK);
      return 0;
    case WM_ENABLE:
      if (w->style & SS_NOTIFY) NotifyCommand(w, wParam ? STN_ENABLE : STN_DISABLE);
      return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ===== button ==========================================================================
struct ButtonState : ControlState {
  DWORD type = BS_PUSHBUTTON;
  // MakeButton sets either button or group. A group box is not a QAbstractButton, so button is
  // null for it and has to be tested before use.
  QAbstractButton* button = nullptr;
  QGroupBox* group = nullptr;
  HANDLE image = nullptr;
  bool SetText(const std::u16string& text) override {
    // A button receives its text with the mnemonic marker in place, while a group box title has it
    // stripped.
    if (button) button->setText(ToQ(text));
    if (group) group->setTitle(StripMnemonic(ToQ(text)));
    return false;
  }
};

bool IsAuto(DWORD t) { return t == BS_AUTOCHECKBOX || t == BS_AUTO3STATE || t == BS_AUTORADIOBUTTON; }
bool IsRadio(DWORD t) { return t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON; }
bool IsCheck(DWORD t) { return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_3STATE || t == BS_AUTO3STATE; }

// Unchecks the other automatic radio buttons of w's group (WS_GROUP to WS_GROUP).
void UncheckGroupSiblings(Wnd* w) {
  if (!w->parent) return;
  auto& sib = w->parent->children;
  auto me = std::find(sib.begin(), sib.end(), w);
  if (me == sib.end()) return;
  // The walk back starts at w itself and stops at the nearest control with WS_GROUP, or at the
  // parent's first child when none has it.
  auto first = me;
  while (first != sib.begin() && !((*first)->style & WS_GROUP)) --first;
  for (auto it = first; it != sib.end(); ++it) {
    // Another WS_GROUP starts the next group. With children A (WS_GROUP), B, C and D (WS_GROUP), a
    // click on C visits A, B and C and stops at D.
    if (it != first && ((*it)->style & WS_GROUP)) break;
    if (*it == w) continue;
    // Siblings can be controls of another kind or have no state at all; the dynamic cast gives
    // null for those and they are passed over.
    auto* st = dynamic_cast<ButtonState*>((*it)->control.get());
    if (st && st->type == BS_AUTORADIOBUTTON && st->button) {
      QSignalBlocker b(st->button);
      st->button->setChecked(false);
    }
  }
}

// A subclassed button's own WM_PAINT comes first, as on the desktop, where
// the class procedure (and with it owner drawing) runs only when the subclass
// leaves the message to it. True when the subclass left it (or the window is
// not subclassed): the button's own painting follows.
bool SubclassLeftPaint(QWidget* self, Wnd* wnd, QPaintEvent* e, bool* delivered) {
  *delivered = false;
  // A window that still runs its class's own procedure has no subclass to ask, so nothing is sent
  // and the caller paints as usual.
  if (!wnd || !wnd->cls || wnd->proc == wnd->cls->proc) return true;
  const HWND h = wnd->handle;
  QPainter painter(self);
  // The painter and the update region are placed on the Wnd while WM_PAINT is being handled. The
  // painter is a local variable, so the pointer has to be taken back before this function returns.
  wnd->painter = &painter;
  wnd->invalid = e->region();
  bool eaten = false;
  const bool def = DeliverInput(h, WM_PAINT, 0, 0, &eaten);
  // The handler may have destroyed the window, hence the new lookup instead of the old wnd
  // pointer.
  if (Wnd* w = Lookup(h)) {
    w->painter = nullptr;
    w->invalid = QRegion();
  }
  painter.end();
  *delivered = true;
  // False means the subclass kept the message or the window is gone. In both cases the caller must
  // paint nothing more.
  return def && Lookup(h);
}

// A button whose style became BS_OWNERDRAW (set at creation, or switched by a
// class that subclasses it) is drawn by its parent's WM_DRAWITEM; the style
// decides at each paint. False: Qt paints the button.
bool PaintOwnerDrawn(QAbstractButton* self, Wnd* wnd) {
  if (!wnd || (wnd->style & BS_TYPEMASK) != BS_OWNERDRAW || !wnd->parent) return false;
  QPainter p(self);
  HDC dc = platform::ui::CreatePainterDC(&p, self);
  UINT state = 0;
  // The state bits add up: a pressed button that has the focus reports ODS_SELECTED | ODS_FOCUS.
  if (self->isDown()) state |= ODS_SELECTED;
  if (self->hasFocus()) state |= ODS_FOCUS;
  if (!self->isEnabled()) state |= ODS_DISABLED;
  if (self->isChecked()) state |= ODS_CHECKED;
  if (self->underMouse()) state |= ODS_HOTLIGHT;
  DRAWITEMSTRUCT dis{ODT_BUTTON, static_cast<UINT>(wnd->id), 0, ODA_DRAWENTIRE, state, wnd->handle, dc,
                     RECT{0, 0, self->width(), self->height()}, 0};
  const HWND parent = wnd->parent->handle;
  SendMessage(parent, WM_DRAWITEM, static_cast<WPARAM>(wnd->id), reinterpret_cast<LPARAM>(&dis));
  platform::ui::DeletePainterDC(dc);
  return true;
}

// BS_OWNERDRAW is a value and not a flag. Its bits overlap those of other button types, so the
// type has to be masked out and compared as a whole.
bool IsOwnerDrawStyle(const Wnd* wnd) { return wnd && (wnd->style & BS_TYPEMASK) == BS_OWNERDRAW; }

// An owner-drawn check box or radio button: the subclass's WM_PAINT, then the
// parent's WM_DRAWITEM. False: the ordinary painting runs.
bool PaintCheckLikeOwnerDrawn(QAbstractButton* self, Wnd* wnd, QPaintEvent* e) {
  if (!IsOwnerDrawStyle(wnd)) return false;
  bool delivered = false;
  // The result is true even when the subclass kept WM_PAINT, because the ordinary face must not be
  // drawn over what it painted.
  if (SubclassLeftPaint(self, wnd, e, &delivered)) PaintOwnerDrawn(self, wnd);
  return true;
}

class CheckWidget : public Host<QCheckBox> {
 public:
  using Host<QCheckBox>::Host;
  // Set once by MakeButton. BM_SETSTYLE changes the window style of a check box but not this copy,
  // so its behaviour on a click stays the same.
  DWORD type = BS_AUTOCHECKBOX;

 protected:
  // Qt calls this during a click before it emits clicked, so the parent finds the new state in
  // place when BN_CLICKED arrives.
  void nextCheckState() override {
    if (!IsAuto(type)) return;  // the parent decides the state of a plain check box
    if (type == BS_AUTO3STATE) {
      // unchecked -> checked -> indeterminate -> unchecked
      const Qt::CheckState s = checkState();
      setCheckState(s == Qt::Unchecked ? Qt::Checked : s == Qt::Checked ? Qt::PartiallyChecked : Qt::Unchecked);
      return;
    }
    setChecked(!isChecked());
  }
  void paintEvent(QPaintEvent* e) override {
    if (!PaintCheckLikeOwnerDrawn(this, wnd, e)) Host<QCheckBox>::paintEvent(e);
  }
};

class RadioWidget : public Host<QRadioButton> {
 public:
  using Host<QRadioButton>::Host;
  DWORD type = BS_AUTORADIOBUTTON;

 protected:
  void nextCheckState() override {
    if (type != BS_AUTORADIOBUTTON) return;
    // A click on a checked radio button leaves it checked. The siblings are cleared here because
    // Qt's own exclusivity is switched off in MakeButton, and it happens before BN_CLICKED goes
    // out.
    setChecked(true);
    if (wnd) UncheckGroupSiblings(wnd);
  }
  void paintEvent(QPaintEvent* e) override {
    if (!PaintCheckLikeOwnerDrawn(this, wnd, e)) Host<QRadioButton>::paintEvent(e);
  }
};

class PushWidget : public Host<QPushButton> {
 public:
  using Host<QPushButton>::Host;

 protected:
  // The parent (or, reflected, the button's own CWnd) answers WM_CTLCOLORBTN
  // with the brush that fills the button's rectangle before its face is
  // drawn; a null or hollow brush fills nothing, so the parent's pixels show
  // wherever the face (or the owner's drawing) leaves them.
  void paintEvent(QPaintEvent* e) override {
    // Without a parent there is nobody to ask for a brush or for owner drawing, so Qt paints the
    // button alone.
    if (!wnd || !wnd->parent) {
      Host<QPushButton>::paintEvent(e);
      return;
    }
    const HWND self = wnd->handle;
    bool delivered = false;
    // For an owner-drawn button the subclass gets WM_PAINT first. When it keeps the message, or
    // the window dies in its handler, not even the background is filled.
    if (IsOwnerDrawStyle(wnd) && !SubclassLeftPaint(this, wnd, e, &delivered)) return;
    {
      // The inner scope ends this painter before the base class paints below, since a widget can
      // have just one active painter at a time.
      QPainter p(this);
      HDC dc = platform::ui::CreatePainterDC(&p, this);
      const LRESULT r = SendMessage(wnd->parent->handle, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                    reinterpret_cast<LPARAM>(self));
      // WM_CTLCOLORBTN runs the program's code, which may destroy or detach the button. The handle
      // is tested first, so the member wnd is read only while the window still exists.
      if (!Lookup(self) || !wnd || !wnd->parent) {
        platform::ui::DeletePainterDC(dc);
        return;
      }
      if (auto* brush = reinterpret_cast<HBRUSH>(r); brush && platform::ui::BrushOf(brush).style() != Qt::NoBrush) {
        const RECT rc{0, 0, width(), height()};
        FillRect(dc, &rc, brush);
      }
      // The style decides at each paint: a button subclassed after creation
      // switches itself to owner-draw with SetWindowLong or BM_SETSTYLE.
      if (IsOwnerDrawStyle(wnd)) {
        UINT state = 0;
        if (isDown()) state |= ODS_SELECTED;
        if (hasFocus()) state |= ODS_FOCUS;
        if (!isEnabled()) state |= ODS_DISABLED;
        if (isChecked()) state |= ODS_CHECKED;
        if (underMouse()) state |= ODS_HOTLIGHT;
        DRAWITEMSTRUCT dis{ODT_BUTTON, static_cast<UINT>(wnd->id), 0, ODA_DRAWENTIRE, state, self, dc,
                           RECT{0, 0, width(), height()}, 0};
        SendMessage(wnd->parent->handle, WM_DRAWITEM, static_cast<WPARAM>(wnd->id), reinterpret_cast<LPARAM>(&dis));
        platform::ui::DeletePainterDC(dc);
        return;
      }
      platform::ui::DeletePainterDC(dc);
    }
    Host<QPushButton>::paintEvent(e);
  }
};

QWidget* MakeButton(Wnd* w, QWidget* parent) {
  auto st = std::make_unique<ButtonState>();
  st->type = w->style & BS_TYPEMASK;
  QWidget* widget = nullptr;
  const QString text = ToQ(w->text);
  // The type picks the widget: group box, check box, radio button, and a push button for whatever
  // remains, BS_OWNERDRAW included.
  if (st->type == BS_GROUPBOX) {
    auto* g = new Host<QGroupBox>(StripMnemonic(text), parent);
    // Mouse events pass through the box to the widget beneath it, so it does not swallow clicks
    // meant for the controls it frames.
    g->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    st->group = g;
    widget = g;
  } else if (IsCheck(st->type)) {
    auto* c = new CheckWidget(text, parent);
    c->type = st->type;
    // Without this Qt would refuse the third state, and BM_SETCHECK also asks isTristate before it
    // sets it.
    c->setTristate(st->type == BS_3STATE || st->type == BS_AUTO3STATE);
    st->button = c;
    widget = c;
  } else if (IsRadio(st->type)) {
    auto* r = new RadioWidget(text, parent);
    r->type = st->type;
    r->setAutoExclusive(false);  // groups follow WS_GROUP, not Qt's parent-wide exclusivity
    st->button = r;
    widget = r;
  } else {
    auto* b = new PushWidget(text, parent);
    // In a dialog Qt would otherwise make the focused push button the default one; here only
    // BS_DEFPUSHBUTTON decides.
    b->setAutoDefault(false);
    b->setDefault(st->type == BS_DEFPUSHBUTTON);
    if (w->style & BS_FLAT) b->setFlat(true);
    st->button = b;
    widget = b;
  }
  if (st->button) {
    const HWND h = w->handle;
    // The handler captures the handle and not w, so a click that comes after the window has gone
    // finds nothing in Notify and is dropped.
    QObject::connect(st->button, &QAbstractButton::clicked, st->button, [h] { Notify(h, BN_CLICKED); });
    // Without WS_TABSTOP a click can still give the button the focus, but the Tab key passes it
    // by.
    st->button->setFocusPolicy((w->style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  }
  w->control = std::move(st);
  return widget;
}

LRESULT ButtonProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<ButtonState>(h);
  Wnd* w = Lookup(h);
  if (!st || !w) return DefWindowProc(h, msg, wParam, lParam);
  QAbstractButton* b = st->button;
  switch (msg) {
    case BM_GETCHECK:
      if (!b || !b->isCheckable()) return BST_UNCHECKED;
      // A check box is asked for its full state because isChecked is also true for a partly
      // checked one and could not tell the two apart.
      if (auto* c = qobject_cast<QCheckBox*>(b)) {
        const Qt::CheckState s = c->checkState();
        return s == Qt::Checked ? BST_CHECKED : s == Qt::PartiallyChecked ? BST_INDETERMINATE : BST_UNCHECKED;
      }
      return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK: {
      if (!b || !b->isCheckable()) return 0;
      QSignalBlocker blocker(b);
      // BST_INDETERMINATE works only on a three-state box and unchecks a two-state one. For a
      // radio button only this button changes; the others in its group are left as they are.
      if (auto* c = qobject_cast<QCheckBox*>(b))
        c->setCheckState(wParam == BST_CHECKED ? Qt::Checked
                         : (wParam == BST_INDETERMINATE && c->isTristate()) ? Qt::PartiallyChecked
                                                                             : Qt::Unchecked);
      else
        b->setChecked(wParam == BST_CHECKED);
      return 0;
    }
    case BM_GETSTATE: {
      LRESULT s = 0;
      if (b) {
        if (b->isCheckable()) s = b->isChecked() ? BST_CHECKED : 0;
        if (b->isDown()) s |= BST_PUSHED;
        if (b->hasFocus()) s |= BST_FOCUS;
      }
      return s;
    }
    case BM_SETSTATE:
      if (b) b->setDown(wParam != 0);
      return 0;
    case BM_SETSTYLE: {
      // The type bits of the style are replaced; the other bits stay. Within
      // push buttons (plain, default, owner-drawn) the widget follows; a type
      // of another family only changes the style bits.
      const DWORD type = static_cast<DWORD>(wParam) & BS_TYPEMASK;
      w->style = (w->style & ~static_cast<DWORD>(BS_TYPEMASK)) | type;
      // The cast gives null for check boxes, radio buttons and group boxes, so for those only the
      // style bits change.
      auto* p = dynamic_cast<PushWidget*>(b);
      if (p && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW)) {
        // The stored type follows the style so that WM_GETDLGCODE reports the new default or
        // non-default kind.
        st->type = type;
        p->setDefault(type == BS_DEFPUSHBUTTON);
      }
      if (lParam && b) b->update();
      return 0;
    }
    case BM_CLICK:
      if (b && b->isEnabled() && b->isVisible()) b->click();
      else if (b && b->isEnabled()) {
        // A hidden button still "clicks" for its parent, as on the desktop.
        b->click();
      }
      return 0;
    case BM_SETIMAGE: {
      HANDLE old = st->image;
      // The handle is kept even when no image is found for it, so BM_GETIMAGE returns exactly what
      // was set; the button then shows no icon. The replaced handle goes back to the caller and is
      // not freed.
      st->image = reinterpret_cast<HANDLE>(lParam);
      if (b) {
        const QImage* img = platform::ui::ImageOf(reinterpret_cast<HBITMAP>(lParam));
        b->setIcon(img ? QIcon(QPixmap::fromImage(*img)) : QIcon());
        // The icon size is set to the image's own, since Qt would shrink a larger picture to the
        // style's default icon size.
        if (img) b->setIconSize(img->size());
      }
      return reinterpret_cast<LRESULT>(old);
    }
    case BM_GETIMAGE: return reinterpret_cast<LRESULT>(st->image);
    case WM_GETDLGCODE:
      if (st->type == BS_GROUPBOX) return DLGC_STATIC;
      if (IsRadio(st->type)) return DLGC_RADIOBUTTON | DLGC_BUTTON;
      if (IsCheck(st->type)) return DLGC_BUTTON;
      // What remains is the push button family. An owner-drawn button is reported as a push button
      // that is not the default.
      return (st->type == BS_DEFPUSHBUTTON ? DLGC_DEFPUSHBUTTON : DLGC_UNDEFPUSHBUTTON) | DLGC_BUTTON;
    case WM_SETFOCUS:
      if (w->style & BS_NOTIFY) NotifyCommand(w, BN_SETFOCUS);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_KILLFOCUS:
      if (w->style & BS_NOTIFY) NotifyCommand(w, BN_KILLFOCUS);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_LBUTTONDBLCLK:
      // Radio and owner-drawn buttons report a double click without BS_NOTIFY; the other types
      // need the style.
      if ((w->style & BS_NOTIFY) || IsRadio(st->type) || st->type == BS_OWNERDRAW) NotifyCommand(w, BN_DOUBLECLICKED);
      return DefWindowProc(h, msg, wParam, lParam);
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ===== edit ==============================================================================
struct EditState : ControlState {
  // MakeEdit sets exactly one of line and multi. The code tests line and takes multi for granted
  // when it is null, so this must stay true for the life of the state.
  QLineEdit* line = nullptr;
  QPlainTextEdit* multi = nullptr;
  // Counted in UTF-16 units, like QString::size. It binds what the user types, while SetText may
  // put longer text into a single-line edit.
  UINT limit = 0;
  bool quiet = false;
  bool GetText(std::u16string& out) override {
    out = FromQ(line ? line->text() : multi->toPlainText());
    return true;
  }
  bool SetText(const std::u16string& text) override {
    if (line) {
      // Text set by the program is not cut to the user's limit.
      line->setMaxLength(static_cast<int>(std::max<size_t>(std::min<UINT>(limit, INT_MAX), text.size())));
      // The maximum is raised first because QLineEdit cuts text to it: with a limit of 10 and a
      // text of 25 characters it becomes 25. No Quiet is used here, so a single-line edit does
      // send EN_CHANGE when the text changes.
      line->setText(ToQ(text));
      line->setModified(false);
    } else {
      Quiet q(quiet);  // a multi-line edit sends no EN_CHANGE for WM_SETTEXT
      multi->setPlainText(ToQ(text));
      multi->document()->setModified(false);
    }
    return true;
  }
  // A multi-line edit's length without copying its text (a log window asks
  // after every line): the document's characters less its last paragraph end.
  int Length() const {
    return static_cast<int>(line ? line->text().size() : std::max(0, multi->document()->characterCount() - 1));
  }
  int SelLength() const {
    return static_cast<int>(line ? line->selectedText().size() : multi->textCursor().selectedText().size());
  }
};

QWidget* MakeEdit(Wnd* w, QWidget* parent) {
  auto st = std::make_unique<EditState>();
  const HWND h = w->handle;
  QWidget* widget;
  Qt::Alignment align = (w->style & ES_CENTER) ? Qt::AlignHCenter : (w->style & ES_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
  if (w->style & ES_MULTILINE) {
    auto* m = new Host<QPlainTextEdit>(parent);
    m->setPlainText(ToQ(w->text));
    m->setReadOnly(w->style & ES_READONLY);
    // Tab moves on to the next control instead of entering a tab character.
    m->setTabChangesFocus(true);
    // ES_AUTOHSCROLL asks for scrolling sideways, which rules out wrapping at the widget's edge.
    m->setLineWrapMode((w->style & ES_AUTOHSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    st->multi = m;
    st->limit = 0x7FFFFFFE;
    // Moving the unique_ptr into w->control later does not move the object, so this pointer stays
    // good for the handlers while the state lives there.
    EditState* raw = st.get();
    QObject::connect(m, &QPlainTextEdit::textChanged, m, [h, raw] {
      if (raw->quiet) return;
      // Covers every way text gets in, pasting and EM_REPLACESEL included. With a limit of 5 and
      // the text abcdefg, abcde stays, the caret goes to the end and EN_MAXTEXT is sent before
      // EN_CHANGE. setPlainText raises textChanged again, and Quiet makes that nested call return
      // at once.
      if (raw->Length() > static_cast<int>(raw->limit)) {
        Quiet q(raw->quiet);
        QString t = raw->multi->toPlainText();
        t.truncate(static_cast<qsizetype>(raw->limit));
        raw->multi->setPlainText(t);
        raw->multi->moveCursor(QTextCursor::End);
        Notify(h, EN_MAXTEXT);
      }
      Notify(h, EN_CHANGE);
    });
    widget = m;
  } else {
    auto* l = new Host<QLineEdit>(ToQ(w->text), parent);
    l->setAlignment(align | Qt::AlignVCenter);
    l->setReadOnly(w->style & ES_READONLY);
    if (w->style & ES_PASSWORD) l->setEchoMode(QLineEdit::Password);
    // The star also accepts an empty field. The validator covers pasted text too, while the
    // WM_CHAR case in EditProc drops a single wrong key before Qt sees it.
    if (w->style & ES_NUMBER) l->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_qs), l));
    l->setFrame((w->style & WS_BORDER) || (w->exStyle & WS_EX_CLIENTEDGE) || w->parent == nullptr || true);
    st->line = l;
    st->limit = 30000;  // the desktop's default for a single-line edit
    l->setMaxLength(static_cast<int>(st->limit));
    EditState* raw = st.get();
    QObject::connect(l, &QLineEdit::textChanged, l, [h, raw] {
      if (!raw->quiet) Notify(h, EN_CHANGE);
    });
    if (w->style & (ES_UPPERCASE | ES_LOWERCASE)) {
      const bool upper = w->style & ES_UPPERCASE;
      // textEdited reports the user's edits only, so the setText below does not bring this handler
      // up again.
      QObject::connect(l, &QLineEdit::textEdited, l, [l, upper](const QString& t) {
        const QString c = upper ? t.toUpper() : t.toLower();
        if (c != t) {
          // setText puts the caret at the end; without restoring it, typing in the middle of a
          // word would jump there after the first letter.
          const int pos = l->cursorPosition();
          l->setText(c);
          l->setCursorPosition(pos);
        }
      });
    }
    widget = l;
  }
  widget->setFocusPolicy(Qt::StrongFocus);
  w->control = std::move(st);
  return widget;
}

LRESULT EditProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<EditState>(h);
  Wnd* w = Lookup(h);
  if (!st || !w) return DefWindowProc(h, msg, wParam, lParam);
  QLineEdit* l = st->line;
  QPlainTextEdit* m = st->multi;
  switch (msg) {
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // lParam holds the message the dialog asks about, or null for a general question. Only Enter
      // is claimed this way, so for Tab the flag is not added and the dialog can use the key to
      // move on.
      if (m && (w->style & ES_WANTRETURN)) {
        auto* msgp = reinterpret_cast<MSG*>(lParam);
        if (!msgp || msgp->wParam == VK_RETURN) code |= DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_CHAR: {
      const char16_t c = static_cast<char16_t>(wParam);
      // Control characters such as Backspace are below 0x20 and do not count as text, so neither
      // the limit nor ES_NUMBER stops them. A carriage return is text only in a multi-line edit.
      const bool printable = c >= 0x20 || (m && c == u'\r');
      // With a selection the typed character replaces it, so the limit is checked only when
      // nothing is selected. With a limit of 5 and five characters present, a sixth sends
      // EN_MAXTEXT and is dropped.
      if (printable && !(l ? l->isReadOnly() : m->isReadOnly()) && st->SelLength() == 0 &&
          st->Length() >= static_cast<int>(st->limit)) {
        NotifyCommand(w, EN_MAXTEXT);
        return 0;
      }
      if ((w->style & ES_NUMBER) && printable && !(c >= u'0' && c <= u'9')) return 0;
      return DefWindowProc(h, msg, wParam, lParam);
    }
    case EM_LIMITTEXT: {
      UINT n = static_cast<UINT>(wParam);
      // Zero asks for the largest limit in use here, the same value a multi-line edit starts with.
      if (n == 0) n = 0x7FFFFFFE;
      st->limit = n;
      // A multi-line edit has no such property in Qt. Its limit is enforced by the textChanged
      // handler in MakeEdit, so text already present stays until the next change.
      if (l) l->setMaxLength(static_cast<int>(std::min<UINT>(n, INT_MAX)));
      return 0;
    }
    case EM_GETLIMITTEXT: return st->limit;
    case EM_SETSEL: {
      int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
      const int len = st->Length();
      // A start of -1 removes the selection and leaves the caret where it is.
      if (start == -1) {
        if (l) l->deselect();
        else {
          QTextCursor c = m->textCursor();
          c.clearSelection();
          m->setTextCursor(c);
        }
        return 0;
      }
      // A negative end means the end of the text, so 0 and -1 select everything: with 12
      // characters the range is 0 to 12. Larger values are cut to the length, and a reversed pair
      // is swapped because setSelection below gets a start and a length.
      if (end < 0 || end > len) end = len;
      if (start > len) start = len;
      if (start > end) std::swap(start, end);
      if (l) {
        l->setSelection(start, end - start);
      } else {
        QTextCursor c = m->textCursor();
        // The first call sets the anchor and the second extends from it, which leaves the caret at
        // end.
        c.setPosition(start);
        c.setPosition(end, QTextCursor::KeepAnchor);
        m->setTextCursor(c);
      }
      return 0;
    }
    case EM_GETSEL: {
      int start, end;
      if (l) {
        // Without a selection both values are the caret position.
        start = l->hasSelectedText() ? l->selectionStart() : l->cursorPosition();
        end = l->hasSelectedText() ? l->selectionEnd() : start;
      } else {
        const QTextCursor c = m->textCursor();
        start = c.selectionStart();
        end = c.selectionEnd();
      }
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
      // The return value has 16 bits for each position. Larger ones are complete only through the
      // two pointers, either of which may be null.
      return MAKELONG(start, end);
    }
    case EM_REPLACESEL:
      // Inserting replaces the selection, if there is one. No Quiet is set, so the change sends
      // EN_CHANGE just as typing does.
      if (l) l->insert(ToQ(TextArg(lParam)));
      else m->insertPlainText(ToQ(TextArg(lParam)));
      return 0;
    case WM_GETTEXTLENGTH: return st->Length();
    case EM_SCROLLCARET:
      if (m) m->ensureCursorVisible();
      return TRUE;
    case EM_GETLINECOUNT: return l ? 1 : std::max(1, m->document()->blockCount());
    case EM_GETLINE: {
      auto* buf = reinterpret_cast<LPTSTR>(lParam);
      if (!buf) return 0;
      // On entry the first WORD of the buffer holds its size in characters, so it has to be read
      // before the copy overwrites it.
      const int size = *reinterpret_cast<WORD*>(buf);
      // A single-line edit ignores the line number. A number past the last line finds an invalid
      // block, whose text is empty, and the result is 0.
      QString line = l ? l->text() : m->document()->findBlockByNumber(static_cast<int>(wParam)).text();
      // The copy is cut to the buffer and gets no terminating zero: size 4 and the line hello give
      // hell and a result of 4, and the caller must go by the count.
      const int n = std::min<int>(static_cast<int>(line.size()), size);
      for (int i = 0; i < n; ++i) buf[i] = line[i].unicode();
      return n;
    }
    case EM_SETREADONLY:
      if (l) l->setReadOnly(wParam != 0);
      else m->setReadOnly(wParam != 0);
      // The style bit is kept in step with the widget, so whoever reads w->style learns the
      // current state.
      if (wParam)
        w->style |= ES_READONLY;
      else
        w->style &= ~static_cast<DWORD>(ES_READONLY);
      return TRUE;
    case EM_SETPASSWORDCHAR:
      if (l) l->setEchoMode(wParam ? QLineEdit::Password : QLineEdit::Normal);
      return 0;
    // Only the fact that masking is on is kept, not the character, so the answer is an asterisk
    // whichever non-zero character was set.
    case EM_GETPASSWORDCHAR: return (l && l->echoMode() == QLineEdit::Password) ? u'*' : 0;
    case EM_SETCUEBANNER:
      if (!l) return FALSE;
      l->setPlaceholderText(lParam ? QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam)) : QString());
      return TRUE;
    case EM_GETCUEBANNER: {
      auto* out = reinterpret_cast<char16_t*>(wParam);
      const int size = static_cast<int>(lParam);
      if (!l || !out || size <= 0) return FALSE;
      const QString cue = l->placeholderText();
      const int n = std::min(static_cast<int>(cue.size()), size - 1);  // cut to the buffer, always ended
      std::copy_n(reinterpret_cast<const char16_t*>(cue.utf16()), n, out);
      out[n] = 0;
      return TRUE;
    }
    case EM_GETMODIFY: return l ? l->isModified() : m->document()->isModified();
    case EM_SETMODIFY:
      if (l) l->setModified(wParam != 0);
      else m->document()->setModified(wParam != 0);
      return 0;
    case EM_CANUNDO: return l ? l->isUndoAvailable() : m->document()->isUndoAvailable();
    case EM_UNDO:
    case WM_UNDO:
      if (l) l->undo();
      else m->undo();
      return TRUE;
    case WM_CUT:
      if (l) l->cut();
      else m->cut();
      return 0;
    case WM_COPY:
      if (l) l->copy();
      else m->copy();
      return 0;
    case WM_PASTE:
      if (l) l->paste();
      else m->paste();
      return 0;
    case WM_CLEAR:
      if (l) l->del();
      else m->textCursor().removeSelectedText();
      return 0;
    case WM_SETFOCUS:
      // An edit reports focus changes whatever its style, unlike a button, which needs BS_NOTIFY,
      // or a list box, which needs LBS_NOTIFY.
      NotifyCommand(w, EN_SETFOCUS);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_KILLFOCUS:
      NotifyCommand(w, EN_KILLFOCUS);
      return DefWindowProc(h, msg, wParam, lParam);
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ===== combo box ========================================================================
struct ComboState : ControlState {
  QComboBox* box = nullptr;
  bool sorted = false;
  // True while the program itself changes the box; the signal handlers in MakeCombo then send
  // nothing.
  bool quiet = false;
  bool ownerDrawn = false;  // CBS_OWNERDRAWFIXED / CBS_OWNERDRAWVARIABLE: the parent draws the items
  int itemHeight = 0;       // list items; 0 until the parent was asked (WM_MEASUREITEM)
  int fieldHeight = 0;      // the selection field's item (CB_SETITEMHEIGHT -1)
  bool GetText(std::u16string& out) override {
    out = FromQ(box->isEditable() ? box->currentText() : (box->currentIndex() >= 0 ? box->currentText() : QString()));
    return true;
  }
  bool SetText(const std::u16string& text) override {
    Quiet q(quiet);
    if (box->isEditable()) {
      box->setEditText(ToQ(text));
    } else {
      // A drop-down list holds no free text. Setting its text selects the item that equals it in
      // full, ignoring case, and changes nothing when there is none.
      const int i = box->findText(ToQ(text), Qt::MatchFixedString);
      if (i >= 0) box->setCurrentIndex(i);
    }
    return true;
  }
};

// Sends the parent WM_DRAWITEM for one item of an owner-drawn combo box, drawn on `painter`.
void SendComboDrawItem(Wnd* w, QPainter* painter, int index, UINT state, const QRect& rect, ULONG_PTR data) {
  if (!w || !w->parent) return;
  HDC dc = platform::ui::CreatePainterDC(painter, painter->device());
  // An index below 0 becomes an itemID of all ones, the Win32 sign for no item. QRect::right is
  // the last pixel inside while RECT::right is one past it, hence the + 1: a rectangle 100 wide at
  // 0 has right() 99 and gives 100.
  DRAWITEMSTRUCT dis{ODT_COMBOBOX, static_cast<UINT>(w->id), index < 0 ? static_cast<UINT>(-1) : static_cast<UINT>(index),
                     ODA_DRAWENTIRE, state, w->handle, dc,
                     RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1}, data};
  SendMessage(w->parent->handle, WM_DRAWITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&dis));
  platform::ui::DeletePainterDC(dc);
}

ULONG_PTR ComboItemData(const QComboBox* box, int index) {
  // An item that was never given data also yields 0, because an empty QVariant converts to 0.
  return index < 0 ? 0 : static_cast<ULONG_PTR>(box->itemData(index, Qt::UserRole).toULongLong());
}

// The item height of an owner-drawn combo box: asked of the parent once (WM_MEASUREITEM), else the font's.
int ComboItemHeight(Wnd* w, ComboState* st) {
  if (st->itemHeight > 0) return st->itemHeight;
  // The structure starts with the font's height plus 2, so a parent that does not answer
  // WM_MEASUREITEM leaves a usable value behind.
  MEASUREITEMSTRUCT mis{ODT_COMBOBOX, static_cast<UINT>(w->id), 0, 0,
                        static_cast<UINT>(QFontMetrics(st->box->font()).height() + 2), 0};
  if (w->parent) SendMessage(w->parent->handle, WM_MEASUREITEM, static_cast<WPARAM>(w->id), reinterpret_cast<LPARAM>(&mis));
  // At least 1, so that the test at the top finds the cached value and the parent is not asked
  // again. CB_SETITEMHEIGHT writes the same field, and after it the parent is not asked at all.
  st->itemHeight = std::max(1, static_cast<int>(mis.itemHeight));
  return st->itemHeight;
}

// The list items of an owner-drawn combo box go to the parent's WM_DRAWITEM.
class OwnerDrawComboDelegate : public QStyledItemDelegate {
 public:
  OwnerDrawComboDelegate(HWND combo, QObject* parent) : QStyledItemDelegate(parent), combo_(combo) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The delegate keeps a handle and looks it up at each paint. If the combo box has no window or
    // state any more, Qt's own item drawing takes over.
    Wnd* w = Lookup(combo_);
    auto* st = StateOf<ComboState>(combo_);
    if (!w || !st) return QStyledItemDelegate::paint(painter, option, index);
    UINT state = 0;
    if (option.state & QStyle::State_Selected) state |= ODS_SELECTED;
    if (option.state & QStyle::State_HasFocus) state |= ODS_FOCUS;
    if (!(option.state & QStyle::State_Enabled)) state |= ODS_DISABLED;
    SendComboDrawItem(w, painter, index.row(), state, option.rect, ComboItemData(st->box, index.row()));
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    Wnd* w = Lookup(combo_);
    auto* st = StateOf<ComboState>(combo_);
    // The width stays Qt's; only the height comes from the parent or from CB_SETITEMHEIGHT.
    if (w && st) size.setHeight(ComboItemHeight(w, st));
    return size;
  }

 private:
  HWND combo_;
};

class ComboWidget : public Host<QComboBox> {
 public:
  using Host<QComboBox>::Host;

 protected:
  // An owner-drawn combo box draws its frame and button; the parent draws the selected item in the field.
  void paintEvent(QPaintEvent* e) override {
    auto* st = wnd ? static_cast<ComboState*>(wnd->control.get()) : nullptr;
    // An editable box shows its text in a line edit of its own, so the parent draws only the list
    // items there and not the field.
    if (!st || !st->ownerDrawn || isEditable()) return Host<QComboBox>::paintEvent(e);
    if (HostPaint(this, e)) return;
    QStylePainter painter(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The item's text and icon are taken out of the option so that the style draws nothing of them
    // under the parent's drawing.
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, opt);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    // ODS_COMBOBOXEDIT tells the parent that it draws the selection field and not a row of the
    // list. With nothing selected the index passed below is -1.
    UINT state = ODS_COMBOBOXEDIT;
    if (hasFocus()) state |= ODS_SELECTED | ODS_FOCUS;
    if (!isEnabled()) state |= ODS_DISABLED;
    SendComboDrawItem(wnd, &painter, currentIndex(), state, field, ComboItemData(this, currentIndex()));
  }

 public:
  void showPopup() override {
    // Sent before the list opens, so the parent can still fill it. CBN_CLOSEUP, in contrast, goes
    // out after the list has closed.
    if (wnd) Notify(wnd->handle, CBN_DROPDOWN);
    Host<QComboBox>::showPopup();
  }
  void hidePopup() override {
    Host<QComboBox>::hidePopup();
    if (wnd) Notify(wnd->handle, CBN_CLOSEUP);
  }
};

QWidget* MakeCombo(Wnd* w, QWidget* parent) {
  auto st = std::make_unique<ComboState>();
  auto* box = new ComboWidget(parent);
  // The low two bits hold one value from 1 to 3 and are not flags: CBS_DROPDOWNLIST is 3 and has
  // both bits set, so it must be compared as a whole.
  const DWORD kind = w->style & 0x3;
  box->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
  if (box->isEditable()) {
    // Left alone, Qt would add typed text to the list on Enter and complete words during typing;
    // this line and the next turn both off.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
  }
  box->setFocusPolicy(Qt::StrongFocus);
  // A drop-down combo's window height includes its list; on screen only the
  // selection field shows while the list is closed.
  if (kind != CBS_SIMPLE) box->setMaximumHeight(box->sizeHint().height());
  st->box = box;
  st->sorted = w->style & CBS_SORT;
  st->ownerDrawn = (w->style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
  // The box is the delegate's parent and frees it; setItemDelegate itself takes no ownership.
  if (st->ownerDrawn) box->setItemDelegate(new OwnerDrawComboDelegate(w->handle, box));
  const HWND h = w->handle;
  ComboState* raw = st.get();
  QObject::connect(box, &QComboBox::currentIndexChanged, box, [h, raw](int) {
    if (!raw->quiet) Notify(h, CBN_SELCHANGE);
  });
  // lineEdit() is null unless the box is editable. textEdited reports typing only, so a
  // setEditText by the program sends neither of the two notices.
  if (box->lineEdit()) {
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box, [h, raw](const QString&) {
      if (raw->quiet) return;
      Notify(h, CBN_EDITUPDATE);
      Notify(h, CBN_EDITCHANGE);
    });
  }
  w->control = std::move(st);
  return box;
}

LRESULT ComboProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<ComboState>(h);
  Wnd* w = Lookup(h);
  if (!st || !w) return DefWindowProc(h, msg, wParam, lParam);
  QComboBox* box = st->box;
  auto item = [box](int i) { return box->itemText(i); };
  switch (msg) {
    case CB_ADDSTRING:
    case CB_INSERTSTRING: {
      // Covers the whole case: inserting and restoring may move the current index, and none of
      // that may reach the parent as CBN_SELCHANGE.
      Quiet q(st->quiet);
      const QString t = ToQ(TextArg(lParam));
      int pos = box->count();
      if (msg == CB_ADDSTRING && st->sorted) pos = SortedPos(box->count(), t, item);
      // CB_INSERTSTRING ignores CBS_SORT. Position -1 appends, count itself is still valid and
      // also appends, and anything larger is refused.
      if (msg == CB_INSERTSTRING && static_cast<int>(wParam) >= 0) {
        if (static_cast<int>(wParam) > box->count()) return CB_ERR;
        pos = static_cast<int>(wParam);
      }
      // Qt selects the first item added to an empty box. The old index tells whether that has to
      // be undone, and the saved edit text brings back what the user had typed if the index change
      // replaced it.
      const int before = box->currentIndex();
      const QString editText = box->isEditable() ? box->currentText() : QString();
      box->insertItem(pos, t);
      // The desktop's combo box selects nothing until told to.
      if (before < 0) box->setCurrentIndex(-1);
      if (box->isEditable()) box->setEditText(editText);
      return pos;
    }
    case CB_DELETESTRING: {
      const int i = static_cast<int>(wParam);
      if (i < 0 || i >= box->count()) return CB_ERR;
      Quiet q(st->quiet);
      box->removeItem(i);
      return box->count();
    }
    case CB_RESETCONTENT: {
      Quiet q(st->quiet);
      box->clear();
      if (box->isEditable()) box->setEditText(QString());
      return 0;  // CB_OKAY
    }
    case CB_GETCOUNT: return box->count();
    case CB_GETCURSEL: return box->currentIndex();
    case CB_SETCURSEL: {
      const int i = static_cast<int>(wParam);
      Quiet q(st->quiet);
      // An index out of range clears the selection. Passing -1 is the usual way to do that, and it
      // returns CB_ERR all the same.
      if (i < 0 || i >= box->count()) {
        box->setCurrentIndex(-1);
        if (box->isEditable()) box->setEditText(QString());
        return CB_ERR;
      }
      box->setCurrentIndex(i);
      return i;
    }
    case CB_GETLBTEXT: {
      const int i = static_cast<int>(wParam);
      if (i < 0 || i >= box->count() || !lParam) return CB_ERR;
      const std::u16string t = FromQ(box->itemText(i));
      // The message carries no buffer size, so the caller must provide room for CB_GETLBTEXTLEN
      // plus one: the text abc writes four units and returns 3.
      std::copy(t.begin(), t.end(), reinterpret_cast<LPTSTR>(lParam));
      reinterpret_cast<LPTSTR>(lParam)[t.size()] = 0;
      return static_cast<LRESULT>(t.size());
    }
    case CB_GETLBTEXTLEN: {
      const int i = static_cast<int>(wParam);
      if (i < 0 || i >= box->count()) return CB_ERR;
      return box->itemText(i).size();
    }
    case CB_SETITEMDATA: {
      const int i = static_cast<int>(wParam);
      if (i < 0 || i >= box->count()) return CB_ERR;
      // Stored as 64 bits, so a pointer in lParam comes back whole from CB_GETITEMDATA. Its own
      // role keeps it apart from the item's text.
      box->setItemData(i, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)), Qt::UserRole);
      return 0;
    }
    case CB_GETITEMDATA: {
      const int i = static_cast<int>(wParam);
      if (i < 0 || i >= box->count()) return CB_ERR;
      return static_cast<LRESULT>(box->itemData(i, Qt::UserRole).toULongLong());
    }
    case CB_FINDSTRING:
    case CB_FINDSTRINGEXACT:
      // The -1 that FindIn returns for no match is also the value of CB_ERR.
      return FindIn(box->count(), static_cast<int>(wParam), ToQ(TextArg(lParam)), msg == CB_FINDSTRINGEXACT, item);
    case CB_SELECTSTRING: {
      const int i = FindIn(box->count(), static_cast<int>(wParam), ToQ(TextArg(lParam)), false, item);
      if (i < 0) return CB_ERR;
      Quiet q(st->quiet);
      box->setCurrentIndex(i);
      return i;
    }
    case CB_LIMITTEXT:
      // Zero brings back the default of 30000 characters. A box without a line edit ignores the
      // limit but still reports success.
      if (box->lineEdit()) box->lineEdit()->setMaxLength(wParam ? static_cast<int>(std::min<WPARAM>(wParam, INT_MAX)) : 30000);
      return TRUE;
    case CB_SHOWDROPDOWN:
      if (wParam)
        box->showPopup();
      else
        box->hidePopup();
      return TRUE;
    case CB_GETDROPPEDSTATE: return box->view() && box->view()->isVisible();
    case CB_SETITEMHEIGHT: {
      const int i = static_cast<int>(wParam);
      const int height = static_cast<int>(lParam);
      if (height < 1 || height > 255) return CB_ERR;
      // Index -1 means the selection field. Any other index sets the one height that the whole
      // list shares, so rows cannot differ.
      if (i == -1)
        st->fieldHeight = height;
      else
        st->itemHeight = height;
      // The list must be laid out again, because the delegate is asked for its size hint only
      // then.
      if (box->view()) box->view()->doItemsLayout();
      return 0;
    }
    case CB_GETITEMHEIGHT: {
      const int i = static_cast<int>(wParam);
      if (i == -1) return st->fieldHeight > 0 ? st->fieldHeight : box->height();
      return st->ownerDrawn ? ComboItemHeight(w, st) : QFontMetrics(box->font()).height() + 2;
    }
    case CB_GETEDITSEL: {
      QLineEdit* e = box->lineEdit();
      // The same rule as for an edit: without a selection both positions are the caret, and
      // without a line edit both are 0.
      const int s = e ? (e->hasSelectedText() ? e->selectionStart() : e->cursorPosition()) : 0;
      const int en = e ? (e->hasSelectedText() ? e->selectionEnd() : s) : 0;
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(s);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(en);
      return MAKELONG(s, en);
    }
    case CB_SETEDITSEL:
      if (QLineEdit* e = box->lineEdit()) {
        // The positions are signed 16-bit halves, so 0xFFFF reads as -1. A start of -1 removes the
        // selection and an end of -1 stands for the end of the text: 0 and -1 on eight characters
        // select all eight.
        const int s = static_cast<SHORT>(LOWORD(lParam)), en = static_cast<SHORT>(HIWORD(lParam));
        if (s < 0) e->deselect();
        else e->setSelection(s, (en < 0 ? static_cast<int>(e->text().size()) : en) - s);
        return TRUE;
      }
      return CB_ERR;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (box->isEditable() ? DLGC_HASSETSEL : 0);
    case WM_SETFOCUS:
      NotifyCommand(w, CBN_SETFOCUS);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_KILLFOCUS:
      NotifyCommand(w, CBN_KILLFOCUS);
      return DefWindowProc(h, msg, wParam, lParam);
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ===== list box ==========================================================================
struct ListState : ControlState {
  QListWidget* list = nullptr;
  bool sorted = false;
  // LBS_NOTIFY at creation; without it the list box sends its parent none of its notices.
  bool notify = false;
  bool multi = false;
  bool quiet = false;
};

QWidget* MakeList(Wnd* w, QWidget* parent) {
  auto st = std::make_unique<ListState>();
  auto* list = new Host<QListWidget>(parent);
  st->list = list;
  st->sorted = w->style & LBS_SORT;
  st->notify = w->style & LBS_NOTIFY;
  st->multi = w->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL);
  // When several bits are set the first match wins: LBS_NOSEL, then LBS_EXTENDEDSEL, then
  // LBS_MULTIPLESEL.
  list->setSelectionMode((w->style & LBS_NOSEL)              ? QAbstractItemView::NoSelection
                         : (w->style & LBS_EXTENDEDSEL)      ? QAbstractItemView::ExtendedSelection
                         : (w->style & LBS_MULTIPLESEL)      ? QAbstractItemView::MultiSelection
                                                             : QAbstractItemView::SingleSelection);
  list->setFocusPolicy(Qt::StrongFocus);
  const HWND h = w->handle;
  ListState* raw = st.get();
  QObject::connect(list, &QListWidget::itemSelectionChanged, list, [h, raw] {
    // Program changes made under Quiet are left out. The double-click handler below has no such
    // test, since only the user can cause that signal.
    if (!raw->quiet && raw->notify) Notify(h, LBN_SELCHANGE);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, list, [h, raw](QListWidgetItem*) {
    if (raw->notify) Notify(h, LBN_DBLCLK);
  });
  w->control = std::move(st);
  return list;
}

LRESULT ListProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<ListState>(h);
  Wnd* w = Lookup(h);
  if (!st || !w) return DefWindowProc(h, msg, wParam, lParam);
  QListWidget* list = st->list;
  // Valid only for rows from 0 to count - 1, where list->item gives a pointer; SortedPos and
  // FindIn stay inside that range.
  auto item = [list](int i) { return list->item(i)->text(); };
  // Taken before the message acts, so a case that adds or removes rows must ask the list again for
  // the new count, as LB_DELETESTRING does.
  const int count = list->count();
  const int i = static_cast<int>(wParam);
  switch (msg) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING: {
      Quiet q(st->quiet);
      const QString t = ToQ(TextArg(lParam));
      int pos = count;
      if (msg == LB_ADDSTRING && st->sorted) pos = SortedPos(count, t, item);
      // As with the combo box, -1 appends, a row past count is an error, and LBS_SORT does not
      // apply to an explicit position.
      if (msg == LB_INSERTSTRING && i >= 0) {
        if (i > count) return LB_ERR;
        pos = i;
      }
      list->insertItem(pos, t);
      return pos;
    }
    case LB_DELETESTRING: {
      if (i < 0 || i >= count) return LB_ERR;
      Quiet q(st->quiet);
      // takeItem only detaches the item from the list; deleting it is then up to the caller.
      delete list->takeItem(i);
      return list->count();
    }
    case LB_RESETCONTENT: {
      Quiet q(st->quiet);
      list->clear();
      return 0;
    }
    case LB_GETCOUNT: return count;
    case LB_GETCURSEL: {
      // With multiple selection the answer is the row that has the focus, selected or not. With
      // single selection it is the selected row, or LB_ERR when there is none.
      if (st->multi) return list->currentRow();
      const auto sel = list->selectedItems();
      return sel.isEmpty() ? LB_ERR : list->row(sel.front());
    }
    case LB_SETCURSEL: {
      if (st->multi) return LB_ERR;
      Quiet q(st->quiet);
      if (i < 0 || i >= count) {
        list->clearSelection();
        list->setCurrentRow(-1);
        return i == -1 ? LB_ERR : LB_ERR;
      }
      // Qt keeps the current row and the selection apart. Both are set so that the arrow keys go
      // on from the row that is shown as selected.
      list->setCurrentRow(i);
      list->item(i)->setSelected(true);
      list->scrollToItem(list->item(i));
      return i;
    }
    case LB_GETSEL: return (i >= 0 && i < count) ? (list->item(i)->isSelected() ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
      if (!st->multi) return LB_ERR;
      Quiet q(st->quiet);
      // Here the row is in lParam and wParam holds the new state, so the i taken from wParam above
      // must not be used as an index. Row -1 means the whole list.
      const int index = static_cast<int>(lParam);
      if (index == -1) {
        for (int k = 0; k < count; ++k) list->item(k)->setSelected(wParam != 0);
        return 0;
      }
      if (index < 0 || index >= count) return LB_ERR;
      list->item(index)->setSelected(wParam != 0);
      return 0;
    }
    case LB_GETSELCOUNT: return st->multi ? list->selectedItems().size() : LB_ERR;
    case LB_GETSELITEMS: {
      if (!st->multi) return LB_ERR;
      auto* out = reinterpret_cast<int*>(lParam);
      int n = 0;
      // For this message i is the capacity of the buffer in ints: with rows 1, 4 and 6 selected
      // and i = 2, it writes 1 and 4 and returns 2.
      for (int k = 0; k < count && n < i; ++k)
        if (list->item(k)->isSelected()) out[n++] = k;
      return n;
    }
    case LB_GETTEXT: {
      if (i < 0 || i >= count || !lParam) return LB_ERR;
      const std::u16string t = FromQ(list->item(i)->text());
      // As in CB_GETLBTEXT, the buffer's size is unknown here and must be at least the
      // LB_GETTEXTLEN result plus one.
      std::copy(t.begin(), t.end(), reinterpret_cast<LPTSTR>(lParam));
      reinterpret_cast<LPTSTR>(lParam)[t.size()] = 0;
      return static_cast<LRESULT>(t.size());
    }
    case LB_GETTEXTLEN: return (i >= 0 && i < count) ? list->item(i)->text().size() : LB_ERR;
    case LB_SETITEMDATA:
      if (i < 0 || i >= count) return LB_ERR;
      list->item(i)->setData(Qt::UserRole, QVariant::fromValue<qulonglong>(static_cast<qulonglong>(lParam)));
      return 0;
    case LB_GETITEMDATA:
      if (i < 0 || i >= count) return LB_ERR;
      return static_cast<LRESULT>(list->item(i)->data(Qt::UserRole).toULongLong());
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT: return FindIn(count, i, ToQ(TextArg(lParam)), msg == LB_FINDSTRINGEXACT, item);
    case LB_SELECTSTRING: {
      const int k = FindIn(count, i, ToQ(TextArg(lParam)), false, item);
      if (k < 0) return LB_ERR;
      Quiet q(st->quiet);
      list->setCurrentRow(k);
      list->item(k)->setSelected(true);
      return k;
    }
    case LB_GETTOPINDEX: {
      // Asks for the item at a point just inside the top left corner of the view; an empty list
      // answers 0.
      QListWidgetItem* top = list->itemAt(QPoint(2, 2));
      return top ? list->row(top) : 0;
    }
    case LB_SETTOPINDEX:
      if (i < 0 || i >= count) return LB_ERR;
      list->scrollToItem(list->item(i), QAbstractItemView::PositionAtTop);
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      if (st->notify) NotifyCommand(w, LBN_SETFOCUS);
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_KILLFOCUS:
      if (st->notify) NotifyCommand(w, LBN_KILLFOCUS);
      return DefWindowProc(h, msg, wParam, lParam);
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ===== progress bar =======================================================================
struct ProgressState : ControlState {
  QProgressBar* bar = nullptr;
  int min = 0, max = 100, pos = 0, step = 10;
  void Apply() {
    // A max below min is treated as an empty range at min, because std::clamp needs its bounds in
    // order.
    bar->setRange(min, std::max(min, max));
    bar->setValue(std::clamp(pos, min, std::max(min, max)));
  }
};

QWidget* MakeProgress(Wnd* w, QWidget* parent) {
  auto st = std::make_unique<ProgressState>();
  auto* bar = new Host<QProgressBar>(parent);
  bar->setTextVisible(false);
  bar->setOrientation((w->style & PBS_VERTICAL) ? Qt::Vertical : Qt::Horizontal);
  st->bar = bar;
  st->Apply();
  w->control = std::move(st);
  return bar;
}

LRESULT ProgressProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<ProgressState>(h);
  if (!st) return DefWindowProc(h, msg, wParam, lParam);
  // Returns the position before the change, which is the answer Win32 expects from PBM_SETPOS and
  // PBM_DELTAPOS.
  auto setPos = [st](int p) {
    const int old = st->pos;
    st->pos = std::clamp(p, st->min, std::max(st->min, st->max));
    st->Apply();
    return old;
  };
  switch (msg) {
    case PBM_SETRANGE: {
      const LRESULT old = MAKELONG(st->min, st->max);
      // The halves are read as signed 16-bit numbers, so a LOWORD of 0xFFF6 is -10 and not 65526.
      st->min = static_cast<SHORT>(LOWORD(lParam));
      st->max = static_cast<SHORT>(HIWORD(lParam));
      // Setting the old position again fits it into the new range: 80 becomes 50 when the range
      // shrinks to 0 to 50. It also passes the range on to the bar.
      setPos(st->pos);
      return old;
    }
    case PBM_SETRANGE32: {
      const LRESULT old = MAKELONG(st->min, st->max);
      st->min = static_cast<int>(wParam);
      st->max = static_cast<int>(lParam);
      setPos(st->pos);
      return old;
    }
    case PBM_GETRANGE: {
      struct PBRANGE {
        int iLow, iHigh;
      };
      // Both limits go to the structure when one is given; wParam only chooses which of them is
      // returned as well.
      if (lParam) *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{st->min, st->max};
      return wParam ? st->min : st->max;
    }
    case PBM_SETPOS: return setPos(static_cast<int>(wParam));
    case PBM_DELTAPOS: return setPos(st->pos + static_cast<int>(wParam));
    case PBM_GETPOS: return st->pos;
    case PBM_SETSTEP: {
      const int old = st->step;
      st->step = static_cast<int>(wParam);
      return old;
    }
    case PBM_STEPIT: {
      const int old = st->pos;
      // With the range 0 to 100, position 95 and step 10 give 105, which wraps to 0 + 5 = 5; from
      // 3 with step -10 the sum is -7, which wraps to 100 - 7 = 93. The max with 1 keeps the
      // modulo from dividing by zero when the range is empty.
      int next = st->pos + st->step;
      // Past the end the bar starts over from the beginning.
      if (next > st->max) next = st->min + (next - st->max) % std::max(1, st->max - st->min);
      if (next < st->min) next = st->max - (st->min - next) % std::max(1, st->max - st->min);
      st->pos = next;
      st->Apply();
      return old;
    }
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ===== slider (trackbar) ===================================================================
struct SliderState : ControlState {
  QSlider* slider = nullptr;
  bool quiet = false;
  // Becomes true with TBM_SETPAGESIZE. From then on a new range leaves the page step alone.
  bool pageSet = false;
};

void SliderScroll(HWND h, UINT code, int pos) {
  Wnd* w = Lookup(h);
  if (!w || !w->parent) return;
  const UINT msg = (w->style & TBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  // Only the two thumb codes carry the position, in 16 bits. For the other codes it is 0 and the
  // parent asks for it with TBM_GETPOS.
  const WPARAM wp = MAKEWPARAM(code, (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) ? pos : 0);
  SendMessage(w->parent->handle, msg, wp, reinterpret_cast<LPARAM>(h));
}

// The slider paints as the desktop's trackbar does: the parent first hears of
// the paint (NM_CUSTOMDRAW, CDDS_PREPAINT) and may draw it all itself
// (CDRF_SKIPDEFAULT) or ask for each part (CDRF_NOTIFYITEMDRAW: channel, tics,
// thumb, each skippable); then WM_CTLCOLORSTATIC gives the brush that fills the
// background (a null or hollow brush fills nothing, so the parent's pixels
// show) and the text colour of the tics.
class SliderWidget : public Host<QSlider> {
 public:
  using Host<QSlider>::Host;

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (!wnd || !wnd->parent) {
      Host<QSlider>::paintEvent(e);
      return;
    }
    if (HostPaint(this, e)) return;  // a subclass painted it
    const HWND self = wnd->handle;
    QPainter p(this);
    HDC dc = platform::ui::CreatePainterDC(&p, this);
    platform::ui::SharePainterDC(dc);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect client = rect();
    // The + 1 turns Qt's last pixel inside into the exclusive edge of a RECT.
    auto toRect = [](const QRect& r) { return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1}; };
    NMCUSTOMDRAW nm{};
    nm.hdc = dc;
    nm.rc = toRect(client);
    if (hasFocus()) nm.uItemState |= CDIS_FOCUS;
    if (!isEnabled()) nm.uItemState |= CDIS_DISABLED;
    // Sends one stage; false when the slider went away meanwhile.
    auto stage = [&](DWORD drawStage, DWORD_PTR item, const QRect& r, UINT state, LRESULT* reply) {
      nm.dwDrawStage = drawStage;
      nm.dwItemSpec = item;
      nm.rc = toRect(r);
      nm.uItemState = state;
      const LRESULT res = wnd->parent ? NotifyParent(wnd, &nm.hdr, NM_CUSTOMDRAW) : 0;
      if (reply) *reply = res;
      platform::ui::HandBackPainter(dc);
      // Each stage runs the parent's code, which may destroy the slider, so the caller must stop
      // at false and touch nothing but the DC.
      return Lookup(self) != nullptr && wnd && wnd->parent;
    };
    // Saved because stage overwrites nm.uItemState with the state of a single part; CDDS_POSTPAINT
    // needs the value for the whole control again.
    const UINT baseState = nm.uItemState;
    LRESULT global = CDRF_DODEFAULT;
    // After CDRF_SKIPDEFAULT the parent has drawn everything: there is no WM_CTLCOLORSTATIC, no
    // part is drawn and no CDDS_POSTPAINT follows.
    if (!stage(CDDS_PREPAINT, 0, client, baseState, &global) || (global & CDRF_SKIPDEFAULT)) {
      platform::ui::DeletePainterDC(dc);
      return;
    }
    // Read before WM_CTLCOLORSTATIC for comparison. Only if the parent picked another text colour
    // is the palette changed; otherwise the style's own colours stay.
    const COLORREF defaultText = GetTextColor(dc);
    const LRESULT brushReply = SendMessage(wnd->parent->handle, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(self));
    if (!Lookup(self) || !wnd || !wnd->parent) {
      platform::ui::DeletePainterDC(dc);
      return;
    }
    const COLORREF text = GetTextColor(dc);
    if (auto* brush = reinterpret_cast<HBRUSH>(brushReply);
        brush && platform::ui::BrushOf(brush).style() != Qt::NoBrush) {
      const RECT rc = toRect(client);
      FillRect(dc, &rc, brush);
    }
    platform::ui::HandBackPainter(dc);
    if (text != defaultText) {
      const QColor tc = platform::ui::ToQColor(text);
      for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) opt.palette.setColor(role, tc);
    }
    QStyle* st = style();
    struct Part {
      DWORD_PTR spec;
      QStyle::SubControl control;
    } parts[] = {{TBCD_CHANNEL, QStyle::SC_SliderGroove}, {TBCD_TICS, QStyle::SC_SliderTickmarks},
                 {TBCD_THUMB, QStyle::SC_SliderHandle}};
    // The order matters, since later parts cover earlier ones: the thumb is drawn last and lies on
    // top of the channel and the tics.
    for (const Part& part : parts) {
      if (part.control == QStyle::SC_SliderTickmarks && opt.tickPosition == QSlider::NoTicks) continue;
      const QRect r =
          part.control == QStyle::SC_SliderTickmarks ? client : st->subControlRect(QStyle::CC_Slider, &opt, part.control, this);
      UINT state = CDIS_DEFAULT;
      if (part.spec == TBCD_THUMB) {
        if (isSliderDown()) state |= CDIS_SELECTED;
        if (underMouse()) state |= CDIS_HOT;
      }
      LRESULT item = CDRF_DODEFAULT;
      // When the parent did not ask for the parts, item stays CDRF_DODEFAULT and the part is drawn
      // without a message.
      if ((global & CDRF_NOTIFYITEMDRAW) && !stage(CDDS_ITEMPREPAINT, part.spec, r, state, &item)) {
        platform::ui::DeletePainterDC(dc);
        return;
      }
      if (item & CDRF_SKIPDEFAULT) continue;
      // Each call draws a single sub-control, which is what lets the parent skip one part and keep
      // the others. Saving the painter keeps the style's changes from reaching the next part.
      opt.subControls = part.control;
      p.save();
      st->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
      p.restore();
      if ((item & CDRF_NOTIFYPOSTPAINT) && !stage(CDDS_ITEMPOSTPAINT, part.spec, r, state, nullptr)) {
        platform::ui::DeletePainterDC(dc);
        return;
      }
    }
    // The reply does not matter at this point, because only the DC is touched afterwards.
    if (global & CDRF_NOTIFYPOSTPAINT) stage(CDDS_POSTPAINT, 0, client, baseState, nullptr);
    platform::ui::DeletePainterDC(dc);
  }
};

QWidget* MakeSlider(Wnd* w, QWidget* parent) {
  auto st = std::make_unique<SliderState>();
  auto* s = new SliderWidget((w->style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
  if (w->style & TBS_VERT) {
    // The desktop's vertical slider has its minimum at the top.
    s->setInvertedAppearance(true);
    // The line above flips the drawing, this one the keys and the wheel. Together they make the
    // Down key move the thumb down and raise the value.
    s->setInvertedControls(true);
  }
  s->setRange(0, 100);
  // A fifth of the range 0 to 100, the same rule autoPage in SliderProc applies to later ranges.
  s->setPageStep(20);
  s->setSingleStep(1);
  s->setTickPosition((w->style & TBS_NOTICKS) ? QSlider::NoTicks : QSlider::TicksBelow);
  s->setTickInterval((w->style & TBS_AUTOTICKS) ? 1 : 0);
  s->setFocusPolicy(Qt::StrongFocus);
  st->slider = s;
  const HWND h = w->handle;
  SliderState* raw = st.get();
  // The signal comes from the user's keys, wheel, clicks and dragging. Adding maps to the DOWN
  // codes and subtracting to the UP codes, as a trackbar's value grows downwards or to the right.
  QObject::connect(s, &QAbstractSlider::actionTriggered, s, [h, raw](int action) {
    if (raw->quiet) return;
    UINT code;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: code = TB_LINEDOWN; break;
      case QAbstractSlider::SliderSingleStepSub: code = TB_LINEUP; break;
      case QAbstractSlider::SliderPageStepAdd: code = TB_PAGEDOWN; break;
      case QAbstractSlider::SliderPageStepSub: code = TB_PAGEUP; break;
      case QAbstractSlider::SliderToMinimum: code = TB_TOP; break;
      case QAbstractSlider::SliderToMaximum: code = TB_BOTTOM; break;
      case QAbstractSlider::SliderMove: code = TB_THUMBTRACK; break;
      default: return;
    }
    // The position is already the new one (sliderPosition), as the parent reads it.
    SliderScroll(h, code, raw->slider->sliderPosition());
    // A step is over as soon as it is made, so TB_ENDTRACK follows at once. A drag ends only with
    // sliderReleased, which sends TB_THUMBPOSITION first. The lookup is needed because the first
    // message may have destroyed the slider.
    if (code != TB_THUMBTRACK && Lookup(h)) SliderScroll(h, TB_ENDTRACK, 0);
  });
  QObject::connect(s, &QAbstractSlider::sliderReleased, s, [h, raw] {
    if (raw->quiet) return;
    SliderScroll(h, TB_THUMBPOSITION, raw->slider->sliderPosition());
    if (Lookup(h)) SliderScroll(h, TB_ENDTRACK, 0);
  });
  w->control = std::move(st);
  return s;
}

LRESULT SliderProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<SliderState>(h);
  if (!st) return DefWindowProc(h, msg, wParam, lParam);
  QSlider* s = st->slider;
  auto autoPage = [st, s] {
    // A range of 0 to 50 gives a page of 10. A range of 0 to 3 would give 0, which the max raises
    // to 1 so that the page keys still move the thumb.
    if (!st->pageSet) s->setPageStep(std::max(1, (s->maximum() - s->minimum()) / 5));
  };
  switch (msg) {
    case TBM_GETPOS: return s->sliderPosition();
    case TBM_SETPOS: {
      Quiet q(st->quiet);
      // A move by the program must not look like one by the user, so no scroll message goes out.
      // QSlider itself keeps the value inside the range.
      QSignalBlocker b(s);
      s->setValue(static_cast<int>(lParam));
      s->setSliderPosition(s->value());
      s->update();
      return 0;
    }
    case TBM_GETRANGEMIN: return s->minimum();
    case TBM_GETRANGEMAX: return s->maximum();
    case TBM_SETRANGE: {
      Quiet q(st->quiet);
      QSignalBlocker b(s);
      s->setRange(static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
      autoPage();
      return 0;
    }
    case TBM_SETRANGEMIN: {
      Quiet q(st->quiet);
      QSignalBlocker b(s);
      s->setMinimum(static_cast<int>(lParam));
      autoPage();
      return 0;
    }
    case TBM_SETRANGEMAX: {
      Quiet q(st->quiet);
      QSignalBlocker b(s);
      s->setMaximum(static_cast<int>(lParam));
      autoPage();
      return 0;
    }
    case TBM_SETTICFREQ: s->setTickInterval(static_cast<int>(wParam)); return 0;
    case TBM_SETPAGESIZE: {
      const int old = s->pageStep();
      // Marks the page step as chosen by the program, which stops autoPage from replacing it when
      // the range changes.
      st->pageSet = true;
      s->setPageStep(static_cast<int>(lParam));
      return old;
    }
    case TBM_GETPAGESIZE: return s->pageStep();
    case TBM_SETLINESIZE: {
      const int old = s->singleStep();
      s->setSingleStep(static_cast<int>(lParam));
      return old;
    }
    case TBM_GETLINESIZE: return s->singleStep();
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ===== spin (up-down) ======================================================================
struct SpinState : ControlState {
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;
  int lower = 100, upper = 0, pos = 0;  // the desktop's default range runs from 100 to 0
  HWND buddy = nullptr;
  DWORD style = 0;

  // The range may run backwards, so clamping uses Low and High. SpinStep compares the raw lower
  // and upper to find the direction.
  int Low() const { return std::min(lower, upper); }
  int High() const { return std::max(lower, upper); }
  void UpdateBuddy() {
    if (!buddy || !(style & UDS_SETBUDDYINT)) return;
    QString text = QString::number(pos);
    if (!(style & UDS_NOTHOUSANDS) && std::abs(pos) >= 1000) {
      const bool neg = pos < 0;
      QString digits = QString::number(std::abs(pos));
      // Works from the right in threes: 1234567 gets a comma at 4 and then at 1, giving 1,234,567.
      // Stopping before 0 keeps 123456 from starting with a comma. The sign is set aside first so
      // that it does not count as a digit.
      for (qsizetype i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u',');
      text = neg ? u'-' + digits : digits;
    }
    SetWindowText(buddy, FromQ(text).c_str());
  }
  bool ReadBuddy() {
    // Without a buddy, or without UDS_SETBUDDYINT, pos alone counts and the reading is a success.
    if (!buddy || !(style & UDS_SETBUDDYINT)) return true;
    QString t = ToQ(GetWindowTextString(buddy)).trimmed();
    // Removes the separators that UpdateBuddy puts in, so its own output can be read back.
    t.remove(u',');
    bool ok = false;
    const int v = t.toInt(&ok);
    // Text that is no number, or one outside the range, leaves pos as it was. The false result
    // reaches the program through UDM_GETPOS and UDM_GETPOS32.
    if (ok && v >= Low() && v <= High()) {
      pos = v;
      return true;
    }
    return false;
  }
  void Created(Wnd* w) override {
    if ((style & UDS_AUTOBUDDY) && w->parent) {
      // The buddy is the control created just before the spin.
      auto& sib = w->parent->children;
      auto me = std::find(sib.begin(), sib.end(), w);
      // A spin that is the parent's first child has nothing before it and stays without a buddy.
      if (me != sib.end() && me != sib.begin()) buddy = (*(me - 1))->handle;
    }
    Align(w);
    UpdateBuddy();
  }
  void Align(Wnd* w) {
    Wnd* b = Lookup(buddy);
    if (!b || !(style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) || !b->widget || !w->widget) return;
    QRect br = b->widget->geometry();
    // At most 18 pixels wide, or 16 when the spin was created without a width.
    const int sw = w->widget->width() > 0 ? std::min(w->widget->width(), 18) : 16;
    if (style & UDS_ALIGNRIGHT) {
      // The spin takes its strip from the buddy. A buddy at x 10 and 100 wide with sw = 18 leaves
      // the spin at 92 and the buddy 82 wide, so together they cover the old area.
      w->widget->setGeometry(br.right() + 1 - sw, br.top(), sw, br.height());
      br.setWidth(br.width() - sw);
    } else {
      w->widget->setGeometry(br.left(), br.top(), sw, br.height());
      br.setLeft(br.left() + sw);
    }
    b->widget->setGeometry(br);
    // Both windows get their new geometry recorded in lastRect in the same step, so the records
    // match the widgets.
    w->lastRect = w->widget->geometry();
    b->lastRect = br;
  }
};

void SpinStep(HWND h, bool upArrow) {
  Wnd* w = Lookup(h);
  auto* st = StateOf<SpinState>(h);
  if (!w || !st) return;
  // Takes in what the user typed into the buddy, so the step starts from there; unreadable text
  // leaves the last known position as the start.
  st->ReadBuddy();
  // The up arrow moves towards upper. With the default range of 100 to 0 upper is the smaller one,
  // so dir is -1 and the up arrow counts down.
  const int dir = st->upper == st->lower ? 0 : (st->upper > st->lower ? 1 : -1);
  NMUPDOWN nm{};
  nm.iPos = st->pos;
  nm.iDelta = upArrow ? dir : -dir;
  if (NotifyParent(w, &nm.hdr, UDN_DELTAPOS)) return;  // the parent refused the change
  // The parent's handler may have destroyed the spin, so the state is fetched again.
  if (!(st = StateOf<SpinState>(h))) return;
  // nm.iDelta is read back after the notification, so the parent can change the size of the step
  // as well as refuse it.
  int next = st->pos + nm.iDelta;
  // With the range 0 to 10 and the position 10, a step of 1 gives 11, which becomes 0 with
  // UDS_WRAP and 10 without it.
  if (next > st->High()) next = (st->style & UDS_WRAP) ? st->Low() : st->High();
  if (next < st->Low()) next = (st->style & UDS_WRAP) ? st->High() : st->Low();
  st->pos = next;
  st->UpdateBuddy();
  // Writing to the buddy can make it notify the parent, so the window is looked up once more. By
  // the time the scroll messages go out, both pos and the buddy's text are current.
  if (!(w = Lookup(h)) || !w->parent) return;
  const UINT msg = (st->style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  SendMessage(w->parent->handle, msg, MAKEWPARAM(SB_THUMBPOSITION, next), reinterpret_cast<LPARAM>(h));
  if ((w = Lookup(h)) && w->parent)
    SendMessage(w->parent->handle, msg, MAKEWPARAM(SB_ENDSCROLL, next), reinterpret_cast<LPARAM>(h));
}

class SpinWidget : public Host<QWidget> {
 public:
  using Host<QWidget>::Host;
  QToolButton* up = nullptr;
  QToolButton* down = nullptr;
  bool horizontal = false;

 protected:
  void resizeEvent(QResizeEvent* e) override {
    Host<QWidget>::resizeEvent(e);
    // A resize can come before MakeSpin has created the arrow buttons.
    if (!up) return;
    if (horizontal) {
      down->setGeometry(0, 0, width() / 2, height());
      // The second button takes the odd pixel: a width of 17 is split into 8 and 9, with no gap.
      up->setGeometry(width() / 2, 0, width() - width() / 2, height());
    } else {
      up->setGeometry(0, 0, width(), height() / 2);
      down->setGeometry(0, height() / 2, width(), height() - height() / 2);
    }
  }
};

QWidget* MakeSpin(Wnd* w, QWidget* parent) {
  auto st = std::make_unique<SpinState>();
  auto* widget = new SpinWidget(parent);
  widget->horizontal = w->style & UDS_HORZ;
  widget->up = new QToolButton(widget);
  widget->down = new QToolButton(widget);
  widget->up->setArrowType(widget->horizontal ? Qt::RightArrow : Qt::UpArrow);
  widget->down->setArrowType(widget->horizontal ? Qt::LeftArrow : Qt::DownArrow);
  widget->up->setObjectName(u"up"_qs);
  widget->down->setObjectName(u"down"_qs);
  for (QToolButton* b : {widget->up, widget->down}) {
    // Holding an arrow down repeats the click, and each repeat is a full SpinStep that the parent
    // can refuse. Without focus of their own the buttons leave the caret in the field being
    // edited.
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
  }
  st->up = widget->up;
  st->down = widget->down;
  // A copy from creation time: later changes to w->style do not reach the wrap, buddy and
  // alignment rules.
  st->style = w->style;
  const HWND h = w->handle;
  QObject::connect(widget->up, &QToolButton::clicked, widget, [h] { SpinStep(h, true); });
  QObject::connect(widget->down, &QToolButton::clicked, widget, [h] { SpinStep(h, false); });
  w->control = std::move(st);
  return widget;
}

LRESULT SpinProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<SpinState>(h);
  Wnd* w = Lookup(h);
  if (!st || !w) return DefWindowProc(h, msg, wParam, lParam);
  auto clampPos = [st] { st->pos = std::clamp(st->pos, st->Low(), st->High()); };
  switch (msg) {
    case UDM_SETRANGE:
      // The packed message has upper in the low half and lower in the high half, the reverse of
      // the order in UDM_SETRANGE32.
      st->upper = static_cast<SHORT>(LOWORD(lParam));
      st->lower = static_cast<SHORT>(HIWORD(lParam));
      clampPos();
      return 0;
    case UDM_GETRANGE: return MAKELONG(st->upper, st->lower);
    case UDM_SETRANGE32:
      st->lower = static_cast<int>(wParam);
      st->upper = static_cast<int>(lParam);
      clampPos();
      return 0;
    case UDM_GETRANGE32:
      if (wParam) *reinterpret_cast<int*>(wParam) = st->lower;
      if (lParam) *reinterpret_cast<int*>(lParam) = st->upper;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      const int old = st->pos;
      st->pos = msg == UDM_SETPOS ? static_cast<SHORT>(LOWORD(lParam)) : static_cast<int>(lParam);
      clampPos();
      st->UpdateBuddy();
      return old;
    }
    case UDM_GETPOS: {
      const bool ok = st->ReadBuddy();
      // The high half is 0 when the buddy held a valid number and 1 when it did not; the low half
      // is then the last good position.
      return MAKELONG(st->pos, ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
      const bool ok = st->ReadBuddy();
      if (lParam) *reinterpret_cast<BOOL*>(lParam) = ok ? FALSE : TRUE;
      return st->pos;
    }
    case UDM_SETBUDDY: {
      HWND old = st->buddy;
      st->buddy = reinterpret_cast<HWND>(wParam);
      // A new buddy is narrowed to make room for the spin, then it receives the current position
      // as text.
      st->Align(w);
      st->UpdateBuddy();
      return reinterpret_cast<LRESULT>(old);
    }
    case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(st->buddy);
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ===== tab control =========================================================================
struct TabState : ControlState {
  QTabBar* bar = nullptr;
  // One value per tab under the same index as in bar. A change that adds or removes tabs must
  // change both, or later lookups return another tab's value.
  std::vector<LPARAM> data;
  bool bottom = false;
};

// The tab row across the control's top, or its bottom with TCS_BOTTOM.
void PlaceTabBar(QTabBar* bar, bool bottom) {
  QWidget* host = bar ? bar->parentWidget() : nullptr;
  if (!host) return;
  const int h = bar->sizeHint().height();
  // At the bottom, a host 200 high with a bar of 24 puts the bar at y = 176. The max keeps it at 0
  // when the host is lower than the bar.
  bar->setGeometry(0, bottom ? std::max(0, host->height() - h) : 0, host->width(), h);
}

class TabWidget : public Host<QWidget> {
 public:
  using Host<QWidget>::Host;
  QTabBar* bar = nullptr;
  bool bottom = false;  // TCS_BOTTOM: the tabs sit below the display area

 protected:
  void resizeEvent(QResizeEvent* e) override {
    Host<QWidget>::resizeEvent(e);
    PlaceTabBar(bar, bottom);
  }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int barH = bar ? bar->sizeHint().height() : 0;
    p.setPen(palette().color(QPalette::Mid));
    // The frame surrounds just the display area and leaves out the tab row. drawRect's outline
    // reaches one pixel beyond the given size, hence the - 1.
    if (bottom)
      p.drawRect(0, 0, width() - 1, height() - barH - 1);
    else
      p.drawRect(0, barH, width() - 1, height() - barH - 1);
  }
};

QWidget* MakeTab(Wnd* w, QWidget* parent) {
  auto st = std::make_unique<TabState>();
  auto* widget = new TabWidget(parent);
  widget->bar = new QTabBar(widget);
  widget->bottom = (w->style & TCS_BOTTOM) != 0;
  if (widget->bottom) widget->bar->setShape(QTabBar::RoundedSouth);
  widget->bar->setDrawBase(false);
  widget->bar->setExpanding(false);
  // The focus belongs to the TabWidget, so the arrow keys arrive at TabProc, where the parent can
  // refuse the change.
  widget->bar->setFocusPolicy(Qt::NoFocus);
  widget->setFocusPolicy(Qt::StrongFocus);
  st->bar = widget->bar;
  st->bottom = widget->bottom;
  w->control = std::move(st);
  return widget;
}

// A user's change of tab: TCN_SELCHANGING (the parent may refuse), then TCN_SELCHANGE.
void TabUserSelect(HWND h, int index) {
  Wnd* w = Lookup(h);
  auto* st = StateOf<TabState>(h);
  // An index out of range or the tab already shown is ignored before a notification goes out, so
  // callers need not check the ends of the row.
  if (!w || !st || index < 0 || index >= st->bar->count() || index == st->bar->currentIndex()) return;
  NMHDR hdr{};
  if (NotifyParent(w, &hdr, TCN_SELCHANGING)) return;
  // The parent's answer to TCN_SELCHANGING runs its own code, which may have destroyed the
  // control.
  if (!(st = StateOf<TabState>(h))) return;
  {
    QSignalBlocker b(st->bar);
    st->bar->setCurrentIndex(index);
  }
  if ((w = Lookup(h))) {
    NMHDR done{};
    NotifyParent(w, &done, TCN_SELCHANGE);
  }
}

LRESULT TabProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<TabState>(h);
  Wnd* w = Lookup(h);
  if (!st || !w) return DefWindowProc(h, msg, wParam, lParam);
  QTabBar* bar = st->bar;
  const int i = static_cast<int>(wParam);
  switch (msg) {
    case TCM_INSERTITEM: {
      auto* item = reinterpret_cast<TCITEM*>(lParam);
      if (!item) return -1;
      // An index outside the row is moved to its nearest end, so the returned position can differ
      // from the one asked for.
      const int pos = std::clamp(i, 0, bar->count());
      QSignalBlocker b(bar);
      bar->insertTab(pos, (item->mask & TCIF_TEXT) && item->pszText ? ToQ(item->pszText) : QString());
      // Inserted at the same place as the tab, with 0 when the caller gave no lParam, so that both
      // lists keep the same length.
      st->data.insert(st->data.begin() + pos, (item->mask & TCIF_PARAM) ? item->lParam : 0);
      if (bar->count() == 1) bar->setCurrentIndex(0);
      if (auto* tw = dynamic_cast<TabWidget*>(w->widget)) tw->update();
      bar->setGeometry(0, 0, w->widget->width(), bar->sizeHint().height());
      return pos;
    }
    case TCM_GETITEM: {
      auto* item = reinterpret_cast<TCITEM*>(lParam);
      if (!item || i < 0 || i >= bar->count()) return FALSE;
      if ((item->mask & TCIF_TEXT) && item->pszText) CopyOut(FromQ(bar->tabText(i)), item->pszText, item->cchTextMax);
      if (item->mask & TCIF_PARAM) item->lParam = st->data[static_cast<size_t>(i)];
      return TRUE;
    }
    case TCM_SETITEM: {
      auto* item = reinterpret_cast<TCITEM*>(lParam);
      if (!item || i < 0 || i >= bar->count()) return FALSE;
      if ((item->mask & TCIF_TEXT) && item->pszText) bar->setTabText(i, ToQ(item->pszText));
      if (item->mask & TCIF_PARAM) st->data[static_cast<size_t>(i)] = item->lParam;
      return TRUE;
    }
    case TCM_DELETEITEM: {
      if (i < 0 || i >= bar->count()) return FALSE;
      QSignalBlocker b(bar);
      bar->removeTab(i);
      st->data.erase(st->data.begin() + i);
      return TRUE;
    }
    case TCM_DELETEALLITEMS: {
      QSignalBlocker b(bar);
      while (bar->count()) bar->removeTab(0);
      st->data.clear();
      return TRUE;
    }
    case TCM_GETITEMCOUNT: return bar->count();
    case TCM_GETCURSEL:
    case TCM_GETCURFOCUS: return bar->currentIndex();
    case TCM_SETCURSEL:
    case TCM_SETCURFOCUS: {
      if (i < 0 || i >= bar->count()) return -1;
      // The previous tab is the answer. A change by the program sends neither TCN_SELCHANGING nor
      // TCN_SELCHANGE.
      const int old = bar->currentIndex();
      QSignalBlocker b(bar);
      bar->setCurrentIndex(i);
      return old;
    }
    case TCM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r || i < 0 || i >= bar->count()) return FALSE;
      PlaceTabBar(bar, st->bottom);  // the widget may not have had its resize event yet
      // tabRect counts from the bar's corner, while the caller expects coordinates of the whole
      // control.
      const QRect tr = bar->tabRect(i).translated(bar->pos());
      *r = RECT{tr.left(), tr.top(), tr.right() + 1, tr.bottom() + 1};
      return TRUE;
    }
    case TCM_ADJUSTRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return 0;
      // The display area leaves a 2-pixel frame and the tab row on its side.
      const int tabs = bar->sizeHint().height() + 2;
      const int top = st->bottom ? 2 : tabs, bottom = st->bottom ? tabs : 2;
      // A non-zero wParam turns a display area into the window that surrounds it; zero goes the
      // other way. With a bar of 24 on top, the window 0, 0, 200, 100 gives the display area 2,
      // 26, 198, 98.
      if (wParam) {
        r->left -= 2, r->right += 2, r->top -= top, r->bottom += bottom;
      } else {
        r->left += 2, r->right -= 2, r->top += top, r->bottom -= bottom;
      }
      return 0;
    }
    case WM_LBUTTONDOWN: {
      const QPoint p = ClientPosFromLParam(lParam) - bar->pos();
      // The tab is found before SetFocus, whose handlers run the program's code. TabUserSelect
      // then looks the window up again and checks the index against the current count.
      const int index = bar->tabAt(p);
      SetFocus(h);
      if (index >= 0) TabUserSelect(h, index);
      return 0;
    }
    case WM_KEYDOWN:
      if (wParam == VK_LEFT || wParam == VK_RIGHT) {
        // At the first or last tab the new index falls outside the row, and TabUserSelect ignores
        // it.
        TabUserSelect(h, bar->currentIndex() + (wParam == VK_LEFT ? -1 : 1));
        return 0;
      }
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_MOUSEWHEEL:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return 0;  // Qt's own tab switching would skip the notifications
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ===== date-time picker and month calendar ===================================================
struct DateTimeState : ControlState {
  QDateTimeEdit* edit = nullptr;
  bool none = false;
  bool showNone = false;
  bool quiet = false;
  // Qt shows the special text only while the value equals the minimum, so an empty picker is a
  // blank text plus the minimum date. Without Quiet, dateTimeChanged would set none back to false
  // and report a valid date to the parent.
  void SetNone(bool n) {
    none = n;
    Quiet q(quiet);
    if (n) {
      edit->setSpecialValueText(u" "_qs);
      edit->setDateTime(edit->minimumDateTime());
    } else {
      edit->setSpecialValueText(QString());
    }
  }
};

QString DateFormatFromDesktop(const QString& f) {
  // The picker's format letters match Qt's except the AM/PM marker.
  QString out = f;
  // For example, hh:mm tt becomes hh:mm AP.
  out.replace(u"tt"_qs, u"AP"_qs);
  return out;
}

QWidget* MakeDateTime(Wnd* w, QWidget* parent) {
  auto st = std::make_unique<DateTimeState>();
  auto* e = new Host<QDateTimeEdit>(QDateTime::currentDateTime(), parent);
  // DTS_TIMEFORMAT consists of several bits and shares one with DTS_UPDOWN, so a test for any
  // common bit would take an up-down date picker for a time picker.
  const bool time = (w->style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT;
  e->setCalendarPopup(!(w->style & DTS_UPDOWN) && !time);
  e->setDisplayFormat(time ? u"HH:mm:ss"_qs : (w->style & DTS_LONGDATEFORMAT) ? u"yyyy-MM-dd dddd"_qs : u"yyyy-MM-dd"_qs);
  // SetNone uses the minimum as its place for no date, so the picker needs one from the start.
  e->setMinimumDateTime(QDateTime(QDate(1752, 9, 14), QTime(0, 0)));
  e->setFocusPolicy(Qt::StrongFocus);
  st->edit = e;
  st->showNone = w->style & DTS_SHOWNONE;
  const HWND h = w->handle;
  DateTimeState* raw = st.get();
  QObject::connect(e, &QDateTimeEdit::dateTimeChanged, e, [h, raw](const QDateTime& dt) {
    if (raw->quiet) return;
    // A date chosen by the user ends the empty state, and removing the special text makes the
    // minimum an ordinary date again.
    raw->none = false;
    raw->edit->setSpecialValueText(QString());
    Wnd* wnd = Lookup(h);
    if (!wnd) return;
    NMDATETIMECHANGE nm{};
    nm.dwFlags = GDT_VALID;
    nm.st = ToSystemTime(dt);
    NotifyParent(wnd, &nm.nmhdr, DTN_DATETIMECHANGE);
  });
  w->control = std::move(st);
  return e;
}

LRESULT DateTimeProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<DateTimeState>(h);
  if (!st) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case DTM_GETSYSTEMTIME: {
      // The caller's structure is left untouched when there is no date, so the return value must
      // be checked first.
      if (st->none) return GDT_NONE;
      if (lParam) *reinterpret_cast<SYSTEMTIME*>(lParam) = ToSystemTime(st->edit->dateTime());
      return GDT_VALID;
    }
    case DTM_SETSYSTEMTIME: {
      if (wParam == GDT_NONE) {
        if (!st->showNone) return FALSE;
        st->SetNone(true);
        return TRUE;
      }
      auto* t = reinterpret_cast<const SYSTEMTIME*>(lParam);
      // The time is checked before anything changes, so a bad one leaves both the date and the
      // empty state as they were.
      if (!t || !ValidSystemTime(*t)) return FALSE;
      st->SetNone(false);
      Quiet q(st->quiet);
      st->edit->setDateTime(FromSystemTime(*t));
      return TRUE;
    }
    case DTM_SETFORMAT:
      if (lParam)
        st->edit->setDisplayFormat(DateFormatFromDesktop(ToQ(reinterpret_cast<LPCTSTR>(lParam))));
      return TRUE;
    case DTM_SETRANGE: {
      auto* t = reinterpret_cast<const SYSTEMTIME*>(lParam);
      if (!t) return FALSE;
      Quiet q(st->quiet);
      // The array holds the minimum first and the maximum second; an entry whose flag is missing
      // is not read.
      if (wParam & GDTR_MIN) st->edit->setMinimumDateTime(FromSystemTime(t[0]));
      if (wParam & GDTR_MAX) st->edit->setMaximumDateTime(FromSystemTime(t[1]));
      return TRUE;
    }
    case DTM_GETRANGE: {
      auto* t = reinterpret_cast<SYSTEMTIME*>(lParam);
      if (!t) return 0;
      t[0] = ToSystemTime(st->edit->minimumDateTime());
      t[1] = ToSystemTime(st->edit->maximumDateTime());
      return GDTR_MIN | GDTR_MAX;
    }
    case WM_KEYDOWN:
      // Delete empties a picker that allows no date, as unticking its box does on the desktop.
      if (wParam == VK_DELETE && st->showNone) {
        if (!st->none) {
          // SetNone is silent, so the parent is told by hand below, and only when the picker was
          // not already empty.
          st->SetNone(true);
          if (Wnd* wnd = Lookup(h)) {
            NMDATETIMECHANGE nm{};
            nm.dwFlags = GDT_NONE;
            NotifyParent(wnd, &nm.nmhdr, DTN_DATETIMECHANGE);
          }
        }
        return 0;
      }
      return DefWindowProc(h, msg, wParam, lParam);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

struct MonthState : ControlState {
  QCalendarWidget* cal = nullptr;
  bool quiet = false;
};

void MonthNotify(HWND h, UINT code, const QDate& d) {
  Wnd* w = Lookup(h);
  if (!w) return;
  NMSELCHANGE nm{};
  // Only a single day can be selected, so start and end are the same date at midnight.
  nm.stSelStart = nm.stSelEnd = ToSystemTime(QDateTime(d, QTime(0, 0)));
  NotifyParent(w, &nm.nmhdr, code);
}

QWidget* MakeMonth(Wnd* w, QWidget* parent) {
  auto st = std::make_unique<MonthState>();
  auto* c = new Host<QCalendarWidget>(parent);
  c->setGridVisible(false);
  c->setVerticalHeaderFormat((w->style & MCS_WEEKNUMBERS) ? QCalendarWidget::ISOWeekNumbers
                                                          : QCalendarWidget::NoVerticalHeader);
  st->cal = c;
  const HWND h = w->handle;
  MonthState* raw = st.get();
  QObject::connect(c, &QCalendarWidget::selectionChanged, c, [h, raw] {
    // A date set through MCM_SETCURSEL or moved by MCM_SETRANGE is quiet; only the user's choice
    // is reported.
    if (!raw->quiet) MonthNotify(h, MCN_SELCHANGE, raw->cal->selectedDate());
  });
  QObject::connect(c, &QCalendarWidget::clicked, c, [h, raw](QDate d) {
    if (!raw->quiet) MonthNotify(h, MCN_SELECT, d);
  });
  QObject::connect(c, &QCalendarWidget::activated, c, [h, raw](QDate d) {
    if (!raw->quiet) MonthNotify(h, MCN_SELECT, d);
  });
  w->control = std::move(st);
  return c;
}

LRESULT MonthProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<MonthState>(h);
  if (!st) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case MCM_GETCURSEL:
      if (!lParam) return FALSE;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = ToSystemTime(QDateTime(st->cal->selectedDate(), QTime(0, 0)));
      return TRUE;
    case MCM_SETCURSEL: {
      auto* t = reinterpret_cast<const SYSTEMTIME*>(lParam);
      // Only year, month and day are looked at; the time fields may hold anything.
      if (!t || !QDate(t->wYear, t->wMonth, t->wDay).isValid()) return FALSE;
      Quiet q(st->quiet);
      st->cal->setSelectedDate(QDate(t->wYear, t->wMonth, t->wDay));
      return TRUE;
    }
    case MCM_SETRANGE: {
      auto* t = reinterpret_cast<const SYSTEMTIME*>(lParam);
      if (!t) return FALSE;
      Quiet q(st->quiet);
      if (wParam & GDTR_MIN) st->cal->setMinimumDate(QDate(t[0].wYear, t[0].wMonth, t[0].wDay));
      if (wParam & GDTR_MAX) st->cal->setMaximumDate(QDate(t[1].wYear, t[1].wMonth, t[1].wDay));
      return TRUE;
    }
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

// ===== tooltips ===========================================================================
struct Tool {
  HWND owner;
  // A number within the owner, or a window handle when flags has TTF_IDISHWND. In that case rect
  // plays no part.
  UINT_PTR id;
  UINT flags;
  RECT rect;
  std::u16string text;
  // The text is then asked of the owner each time the tip is to appear, and the stored text stays
  // empty.
  bool callback;
  LPARAM lParam;
};
struct TipState : ControlState {
  std::vector<Tool> tools;
  bool active = true;
  int maxWidth = -1;
};
// The tooltip windows that HandleToolTipEvent searches. MakeTip adds a handle and ForgetToolWindow
// has to take it out when the window goes.
std::set<HWND> g_tipWindows;

// A tool is known by its owner and id together. The pointer leads into the vector and is good only
// until tools changes.
Tool* FindTool(TipState* st, const TOOLINFO* ti) {
  for (Tool& t : st->tools)
    if (t.owner == ti->hwnd && t.id == ti->uId) return &t;
  return nullptr;
}

QWidget* MakeTip(Wnd* w, QWidget* parent) {
  auto* widget = new Host<QWidget>(parent);
  w->control = std::make_unique<TipState>();
  g_tipWindows.insert(w->handle);
  return widget;
}

LRESULT TipProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* st = StateOf<TipState>(h);
  if (!st) return DefWindowProc(h, msg, wParam, lParam);
  auto* ti = reinterpret_cast<TOOLINFO*>(lParam);
  switch (msg) {
    case TTM_ADDTOOL: {
      if (!ti) return FALSE;
      // LPSTR_TEXTCALLBACK is a marker value and no readable string, so it must be recognised
      // before lpszText is copied.
      Tool t{ti->hwnd, ti->uId, ti->uFlags, ti->rect, {}, ti->lpszText == LPSTR_TEXTCALLBACK, ti->lParam};
      if (!t.callback && ti->lpszText) t.text = ti->lpszText;
      // Adding a known tool replaces it, which keeps the pair of owner and id unique.
      if (Tool* old = FindTool(st, ti))
        *old = t;
      else
        st->tools.push_back(t);
      return TRUE;
    }
    case TTM_DELTOOL:
      if (!ti) return 0;
      st->tools.erase(std::remove_if(st->tools.begin(), st->tools.end(),
                                     [ti](const Tool& t) { return t.owner == ti->hwnd && t.id == ti->uId; }),
                      st->tools.end());
      return 0;
    case TTM_UPDATETIPTEXT:
      if (Tool* t = ti ? FindTool(st, ti) : nullptr) {
        t->callback = ti->lpszText == LPSTR_TEXTCALLBACK;
        t->text = (!t->callback && ti->lpszText) ? ti->lpszText : u"";
      }
      return 0;
    case TTM_GETTEXT:
      if (Tool* t = ti ? FindTool(st, ti) : nullptr; t && ti->lpszText) {
        CopyOut(t->text, ti->lpszText, wParam ? static_cast<int>(wParam) : 80);
        // Reports the number of characters that fit without the terminating zero: 100 characters
        // and a wParam of 50 give 49. A zero wParam stands for a buffer of 80.
        return static_cast<LRESULT>(std::min<size_t>(t->text.size(), wParam ? wParam - 1 : 79));
      }
      return 0;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(st->tools.size());
    case TTM_ACTIVATE: st->active = wParam != 0; if (!st->active) QToolTip::hideText(); return 0;
    case TTM_SETMAXTIPWIDTH: {
      const int old = st->maxWidth;
      st->maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_POP: QToolTip::hideText(); return 0;
    case TTM_RELAYEVENT:
    case TTM_SETDELAYTIME: return 0;
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

void RegisterOne(LPCTSTR name, WNDPROC proc, WidgetFactory factory) {
  auto e = std::make_unique<ClassEntry>();
  e->name = name;
  e->proc = proc;
  e->factory = factory;
  // Windows of a class without CS_DBLCLKS get no WM_LBUTTONDBLCLK, which several of these
  // procedures turn into notifications.
  e->style = CS_DBLCLKS;
  e->builtin = true;
  AddClass(std::move(e));
}

}  // namespace

bool HandleToolTipEvent(Wnd* w, QWidget* widget, QEvent* e) {
  // The cast is unchecked, so the caller must pass in tooltip events only.
  auto* he = static_cast<QHelpEvent*>(e);
  const HWND target = w->handle;
  // Works on a copy, so the loop does not depend on the set staying the same while a
  // TTN_GETDISPINFO handler runs.
  for (HWND tipHwnd : std::vector<HWND>(g_tipWindows.begin(), g_tipWindows.end())) {
    auto* st = StateOf<TipState>(tipHwnd);
    if (!st || !st->active) continue;
    for (Tool& t : st->tools) {
      const bool byWindow = t.flags & TTF_IDISHWND;
      // The right and bottom edges are exclusive: a rectangle from 0 to 20 is hit by 0 to 19. The
      // position is relative to the widget of the owner window.
      const bool hit = byWindow ? reinterpret_cast<HWND>(t.id) == target
                                : (t.owner == target && he->pos().x() >= t.rect.left && he->pos().x() < t.rect.right &&
                                   he->pos().y() >= t.rect.top && he->pos().y() < t.rect.bottom);
      if (!hit) continue;
      std::u16string text = t.text;
      if (t.callback) {
        NMTTDISPINFO di{};
        di.hdr.hwndFrom = tipHwnd;
        di.hdr.idFrom = t.id;
        di.hdr.code = TTN_GETDISPINFO;
        di.uFlags = t.flags;
        di.lParam = t.lParam;
        const HWND notifyTo = t.owner ? t.owner : GetParent(tipHwnd);
        // The owner's handler may add or remove tools, so t is not used after this message.
        SendMessage(notifyTo, WM_NOTIFY, t.id, reinterpret_cast<LPARAM>(&di));
        // The owner answers either by pointing lpszText at a string of its own or by filling
        // szText. The structure starts zeroed, so no answer at all gives empty text.
        if (di.lpszText && di.lpszText != LPSTR_TEXTCALLBACK)
          text = di.lpszText;
        else
          text = di.szText;
      }
      // The first tool hit settles the event: empty text hides a tip that is showing, and the
      // event still counts as handled.
      if (text.empty())
        QToolTip::hideText();
      else
        QToolTip::showText(he->globalPos(), ToQ(text), widget);
      return true;
    }
  }
  return false;
}

void ForgetToolWindow(HWND hwnd) { g_tipWindows.erase(hwnd); }

void RegisterBuiltinControls() {
  // EnsureApplication can come here more than once; the flag keeps the classes from being added
  // twice.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterOne(WC_STATIC, &StaticProc, &MakeStatic);
  RegisterOne(WC_BUTTON, &ButtonProc, &MakeButton);
  RegisterOne(WC_EDIT, &EditProc, &MakeEdit);
  RegisterOne(WC_COMBOBOX, &ComboProc, &MakeCombo);
  RegisterOne(WC_LISTBOX, &ListProc, &MakeList);
  RegisterOne(PROGRESS_CLASS, &ProgressProc, &MakeProgress);
  RegisterOne(TRACKBAR_CLASS, &SliderProc, &MakeSlider);
  RegisterOne(UPDOWN_CLASS, &SpinProc, &MakeSpin);
  RegisterOne(WC_TABCONTROL, &TabProc, &MakeTab);
  RegisterOne(DATETIMEPICK_CLASS, &DateTimeProc, &MakeDateTime);
  RegisterOne(MONTHCAL_CLASS, &MonthProc, &MakeMonth);
  RegisterOne(TOOLTIPS_CLASS, &TipProc, &MakeTip);
  RegisterOne(WC_IPADDRESS, &IpAddressProc, &MakeIpAddress);
}

}  // namespace platform::ui::detail
