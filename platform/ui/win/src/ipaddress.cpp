// The IP-address control ("SysIPAddress32"): four octet fields painted by the
// control itself. Typing goes through the class procedure (WM_CHAR,
// WM_KEYDOWN), so keys sent as messages and keys typed by the user behave
// alike. A field holds up to three digits; the third digit or '.' moves on to
// the next field, backspace at a field's start goes back into the previous one.
// Leaving a field keeps its value in the field's range and tells the parent
// (IPN_FIELDCHANGED); typing sends EN_CHANGE; the focus entering and leaving
// the control sends EN_SETFOCUS / EN_KILLFOCUS.
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "wnd_impl.h"

namespace platform::ui::detail {

namespace {

constexpr int kFields = 4;

struct IpField {
  QString text;  // up to three digits; empty = blank
  int low = 0, high = 255;
  bool Blank() const { return text.isEmpty(); }
  int Value() const { return text.isEmpty() ? 0 : text.toInt(); }
};

struct IpState : ControlState {
  IpField field[kFields];
  int current = 0;     // the field with the caret
  int caret = 0;       // caret position in the current field
  bool selected = false;  // the current field's whole text is selected
  bool focused = false;
  QWidget* widget = nullptr;

  void SetValue(int i, int v) {
    v = std::clamp(v, field[i].low, field[i].high);
    field[i].text = QString::number(v);
  }
  int NonBlank() const {
    int n = 0;
    for (const IpField& f : field) n += f.Blank() ? 0 : 1;
    return n;
  }
  DWORD Address() const {
    return static_cast<DWORD>(MAKEIPADDRESS(field[0].Value(), field[1].Value(), field[2].Value(), field[3].Value()));
  }
  // Text of WM_GETTEXT: the four values with dots, blank fields as 0.
  bool GetText(std::u16string& out) override {
    QString s;
    for (int i = 0; i < kFields; ++i) {
      if (i) s += u'.';
      s += QString::number(field[i].Value());
    }
    out = FromQ(s);
    return true;
  }
  // WM_SETTEXT: "a.b.c.d"; a part that is no number leaves its field blank.
  bool SetText(const std::u16string& text) override {
    const QStringList parts = ToQ(text).split(u'.');
    for (int i = 0; i < kFields; ++i) {
      field[i].text.clear();
      if (i >= parts.size()) continue;
      bool ok = false;
      const QString p = parts[i].trimmed();
      const int v = p.size() <= 3 ? p.toInt(&ok) : 0;
      if (ok && v >= 0) SetValue(i, v);
    }
    caret = std::min(caret, static_cast<int>(field[current].text.size()));
    if (widget) widget->update();
    return true;
  }
  // The field under x (client coordinates).
  int FieldAt(int x) const {
    const int w = widget ? std::max(1, widget->width()) : 1;
    return std::clamp(x * kFields / w, 0, kFields - 1);
  }
};

IpState* IpOf(HWND h) {
  Wnd* w = Lookup(h);
  return w ? dynamic_cast<IpState*>(w->control.get()) : nullptr;
}

class IpWidget : public Host<QWidget> {
 public:
  using Host<QWidget>::Host;

 protected:
  void paintEvent(QPaintEvent* e) override {
    if (HostPaint(this, e)) return;  // a subclass painted it
    auto* st = wnd ? dynamic_cast<IpState*>(wnd->control.get()) : nullptr;
    if (!st) return;
    QPainter p(this);
    const bool enabled = isEnabled();
    p.fillRect(rect(), palette().color(enabled ? QPalette::Base : QPalette::Window));
    if (wnd && ((wnd->style & WS_BORDER) || (wnd->exStyle & WS_EX_CLIENTEDGE))) {
      p.setPen(palette().color(QPalette::Mid));
      p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    const QColor text = palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    const int cell = width() / kFields;
    const QFontMetrics fm(font());
    for (int i = 0; i < kFields; ++i) {
      const QRect r(i * cell, 0, cell, height());
      const IpField& f = st->field[i];
      const bool sel = st->focused && st->selected && i == st->current && !f.Blank();
      const int tw = fm.horizontalAdvance(f.text);
      const int x = r.center().x() - tw / 2;
      if (sel) {
        p.fillRect(QRect(x, r.top() + 2, tw, r.height() - 4), palette().color(QPalette::Highlight));
        p.setPen(palette().color(QPalette::HighlightedText));
      } else {
        p.setPen(text);
      }
      p.drawText(QRect(x, r.top(), tw + 1, r.height()), Qt::AlignLeft | Qt::AlignVCenter, f.text);
      if (i < kFields - 1) {
        p.setPen(text);
        p.drawText(QRect(r.right() - 2, r.top(), 5, r.height()), Qt::AlignCenter, u"."_qs);
      }
      if (st->focused && !sel && i == st->current) {
        const int cx = x + fm.horizontalAdvance(f.text.left(st->caret));
        p.setPen(text);
        p.drawLine(cx, r.top() + 3, cx, r.bottom() - 3);
      }
    }
  }
};

// Leaves the current field: keeps its value in range and tells the parent,
// whose answer may change the value.
void ConstrainField(Wnd* w, IpState* st, int i) {
  IpField& f = st->field[i];
  if (!f.Blank()) st->SetValue(i, f.Value());
  NMIPADDRESS nm{};
  nm.iField = i;
  nm.iValue = f.Blank() ? -1 : f.Value();
  const int sent = nm.iValue;
  const HWND h = w->handle;
  NotifyParent(w, &nm.hdr, IPN_FIELDCHANGED);
  if (!(st = IpOf(h))) return;
  if (nm.iValue != sent) {
    if (nm.iValue < 0) st->field[i].text.clear();
    else st->SetValue(i, nm.iValue);
    if (Wnd* again = Lookup(h)) NotifyCommand(again, EN_CHANGE);
  }
}

// Moves the caret to field `to` (its whole text selected, or the caret at
// `caret`: -1 the end), constraining the field it leaves.
void GoToField(HWND h, int to, int caret, bool select) {
  Wnd* w = Lookup(h);
  IpState* st = IpOf(h);
  if (!w || !st || to < 0 || to >= kFields) return;
  if (to != st->current) {
    ConstrainField(w, st, st->current);
    if (!(st = IpOf(h))) return;
  }
  st->current = to;
  const int len = static_cast<int>(st->field[to].text.size());
  st->caret = caret < 0 ? len : std::min(caret, len);
  st->selected = select && len > 0;
  if (select) st->caret = len;
  if (st->widget) st->widget->update();
}

void Changed(HWND h) {
  if (Wnd* w = Lookup(h)) NotifyCommand(w, EN_CHANGE);
  if (IpState* st = IpOf(h); st && st->widget) st->widget->update();
}

LRESULT OnChar(HWND h, IpState* st, char16_t c) {
  IpField& f = st->field[st->current];
  if (c >= u'0' && c <= u'9') {
    if (st->selected) {
      f.text.clear();
      st->caret = 0;
      st->selected = false;
    }
    if (f.text.size() >= 3) return 0;  // the last field is full
    f.text.insert(st->caret, QChar(c));
    ++st->caret;
    const int cur = st->current;
    Changed(h);
    if (!(st = IpOf(h))) return 0;
    if (st->field[cur].text.size() == 3 && st->caret == 3 && cur < kFields - 1) GoToField(h, cur + 1, 0, true);
    return 0;
  }
  if (c == u'.' || c == u' ') {
    if (!f.Blank() && !st->selected && st->current < kFields - 1) GoToField(h, st->current + 1, 0, true);
    return 0;
  }
  if (c == u'\b') {
    if (st->selected || (st->caret > 0)) {
      if (st->selected) {
        f.text.clear();
        st->caret = 0;
        st->selected = false;
      } else {
        f.text.remove(st->caret - 1, 1);
        --st->caret;
      }
      Changed(h);
      return 0;
    }
    if (st->current > 0) GoToField(h, st->current - 1, -1, false);
    return 0;
  }
  return 0;  // other characters have no place in an address
}

LRESULT OnKey(HWND h, IpState* st, UINT vk) {
  IpField& f = st->field[st->current];
  const int len = static_cast<int>(f.text.size());
  switch (vk) {
    case VK_LEFT:
      if (st->selected) st->caret = 0, st->selected = false;
      else if (st->caret > 0) --st->caret;
      else if (st->current > 0) return GoToField(h, st->current - 1, -1, false), 0;
      break;
    case VK_RIGHT:
      if (st->selected) st->caret = len, st->selected = false;
      else if (st->caret < len) ++st->caret;
      else if (st->current < kFields - 1) return GoToField(h, st->current + 1, 0, false), 0;
      break;
    case VK_HOME: return GoToField(h, 0, 0, false), 0;
    case VK_END: return GoToField(h, kFields - 1, -1, false), 0;
    case VK_DELETE:
      if (st->selected) {
        f.text.clear();
        st->caret = 0;
        st->selected = false;
        Changed(h);
      } else if (st->caret < len) {
        f.text.remove(st->caret, 1);
        Changed(h);
      }
      return 0;
    default: return 0;
  }
  if (st->widget) st->widget->update();
  return 0;
}

}  // namespace

QWidget* MakeIpAddress(Wnd* w, QWidget* parent) {
  auto* widget = new IpWidget(parent);
  widget->setFocusPolicy(Qt::StrongFocus);
  widget->setAttribute(Qt::WA_InputMethodEnabled, false);
  auto st = std::make_unique<IpState>();
  st->widget = widget;
  if (!w->text.empty()) st->SetText(w->text);
  w->control = std::move(st);
  return widget;
}

LRESULT IpAddressProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  IpState* st = IpOf(h);
  Wnd* w = Lookup(h);
  if (!st || !w) return DefWindowProc(h, msg, wParam, lParam);
  switch (msg) {
    case IPM_CLEARADDRESS:
      for (IpField& f : st->field) f.text.clear();
      st->caret = 0;
      st->selected = false;
      if (st->widget) st->widget->update();
      return 0;
    case IPM_SETADDRESS: {
      const auto a = static_cast<DWORD>(lParam);
      const int v[kFields] = {static_cast<int>(FIRST_IPADDRESS(a)), static_cast<int>(SECOND_IPADDRESS(a)),
                              static_cast<int>(THIRD_IPADDRESS(a)), static_cast<int>(FOURTH_IPADDRESS(a))};
      for (int i = 0; i < kFields; ++i) st->SetValue(i, v[i]);
      st->caret = std::min(st->caret, static_cast<int>(st->field[st->current].text.size()));
      if (st->widget) st->widget->update();
      return TRUE;
    }
    case IPM_GETADDRESS:
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = st->Address();
      return st->NonBlank();
    case IPM_SETRANGE: {
      if (wParam >= kFields) return FALSE;
      const int low = LOBYTE(lParam), high = HIBYTE(lParam);
      if (low > high) return FALSE;
      IpField& f = st->field[wParam];
      f.low = low;
      f.high = high;
      if (!f.Blank()) st->SetValue(static_cast<int>(wParam), f.Value());
      if (st->widget) st->widget->update();
      return TRUE;
    }
    case IPM_SETFOCUS: {
      int to = static_cast<int>(wParam);
      if (wParam >= kFields) {
        // The first blank field; the first field when none is blank.
        to = 0;
        for (int i = 0; i < kFields; ++i)
          if (st->field[i].Blank()) {
            to = i;
            break;
          }
      }
      SetFocus(h);
      if (!(st = IpOf(h))) return 0;
      st->current = to;
      st->caret = static_cast<int>(st->field[to].text.size());
      st->selected = st->caret > 0;
      if (st->widget) st->widget->update();
      return 0;
    }
    case IPM_ISBLANK: return st->NonBlank() == 0;
    case WM_CHAR: return OnChar(h, st, static_cast<char16_t>(wParam));
    case WM_KEYDOWN:
      if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_HOME || wParam == VK_END || wParam == VK_DELETE)
        return OnKey(h, st, static_cast<UINT>(wParam));
      return DefWindowProc(h, msg, wParam, lParam);  // the key's WM_CHAR follows
    case WM_LBUTTONDOWN: {
      const int to = st->FieldAt(static_cast<SHORT>(LOWORD(lParam)));
      if (GetFocus() != h) SetFocus(h);
      GoToField(h, to, -1, false);
      return 0;
    }
    case WM_SETFOCUS:
      st->focused = true;
      st->caret = static_cast<int>(st->field[st->current].text.size());
      st->selected = st->caret > 0;
      if (st->widget) st->widget->update();
      NotifyCommand(w, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      st->focused = false;
      st->selected = false;
      ConstrainField(w, st, st->current);
      if ((st = IpOf(h)) && st->widget) st->widget->update();
      if ((w = Lookup(h))) NotifyCommand(w, EN_KILLFOCUS);
      return 0;
    case WM_ENABLE:
      if (st->widget) st->widget->update();
      return 0;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_WANTARROWS;
    default: return DefWindowProc(h, msg, wParam, lParam);
  }
}

}  // namespace platform::ui::detail
