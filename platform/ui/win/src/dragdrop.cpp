// Drag and drop between this process's windows: a modal loop of the source
// that follows the pointer through the application's mouse events and talks
// to the drop targets registered on windows.
#include "platform/ui/dragdrop.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <map>

#include "platform/ui/messages.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

void platform::ui::DragData::SetData(UINT format, const void* bytes, size_t size) {
  blocks_[format] = size ? std::string(static_cast<const char*>(bytes), size) : std::string();
}

const std::string* platform::ui::DragData::GetData(UINT format) const {
  auto it = blocks_.find(format);
  return it == blocks_.end() ? nullptr : &it->second;
}

namespace {

using platform::ui::DragData;
using platform::ui::DropTarget;

std::map<HWND, DropTarget*> g_targets;
bool g_dragging = false;

// The window under the screen point that has a target (itself or its nearest
// ancestor), with that target.
std::pair<HWND, DropTarget*> TargetAt(POINT screen) {
  for (HWND h = WindowFromPoint(screen); h; h = ::GetParent(h)) {
    auto it = g_targets.find(h);
    if (it != g_targets.end() && IsWindow(h)) return {h, it->second};
  }
  return {nullptr, nullptr};
}

DWORD KeyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
  DWORD state = 0;
  if (buttons & Qt::LeftButton) state |= MK_LBUTTON;
  if (buttons & Qt::RightButton) state |= MK_RBUTTON;
  if (buttons & Qt::MiddleButton) state |= MK_MBUTTON;
  if (modifiers & Qt::ShiftModifier) state |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) state |= MK_CONTROL;
  return state;
}

// One drag: eats the application's mouse and key events while it runs.
class DragLoop : public QObject {
 public:
  DragLoop(const DragData& data, DWORD allowed) : data_(data), allowed_(allowed) {}

  DWORD Run(QWidget* grabber) {
    grabber_ = grabber;
    qApp->installEventFilter(this);
    // The offscreen platform has no pointer to grab (its events come to the
    // widgets they are sent to, and the filter sees them all).
    if (grabber_ && grabber_->isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen"))
      grabber_->grabMouse();
    loop_.exec();
    if (grabber_ && QWidget::mouseGrabber() == grabber_) grabber_->releaseMouse();
    qApp->removeEventFilter(this);
    return result_;
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(e);
        const POINT pt = ScreenPoint(me);
        const DWORD keys = KeyStateOf(me->buttons(), me->modifiers());
        if (!(keys & MK_LBUTTON)) {
          Finish(pt, keys, false);  // the button went up where we did not see it
        } else {
          Move(pt, keys);
        }
        return true;
      }
      case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (me->button() != Qt::LeftButton) return true;
        Finish(ScreenPoint(me), KeyStateOf(me->buttons(), me->modifiers()), true);
        return true;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) Cancel();
        return true;
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) Cancel();
        return true;
      case QEvent::ShortcutOverride:
      case QEvent::KeyRelease:
      case QEvent::Wheel:
        return true;
      default:
        return false;
    }
  }

 private:
  static POINT ScreenPoint(QMouseEvent* me) {
    const QPoint g = me->globalPosition().toPoint();
    return POINT{g.x(), g.y()};
  }

  // The target under the pointer, re-checked at every step: a target may be
  // revoked (its window destroyed) while the drag runs.
  DropTarget* Current() {
    if (!hwnd_) return nullptr;
    auto it = g_targets.find(hwnd_);
    if (it == g_targets.end() || it->second != target_ || !IsWindow(hwnd_)) {
      hwnd_ = nullptr;
      target_ = nullptr;
    }
    return target_;
  }

  void Move(POINT pt, DWORD keys) {
    const auto [hwnd, target] = TargetAt(pt);
    DropTarget* current = Current();
    if (hwnd != hwnd_ || target != current) {
      if (current) current->DragLeave();
      hwnd_ = hwnd;
      target_ = target;
      effect_ = target ? Allowed(target->DragEnter(data_, keys, pt, allowed_)) : DROPEFFECT_NONE;
    } else if (current) {
      effect_ = Allowed(current->DragOver(keys, pt, allowed_));
    }
  }

  void Finish(POINT pt, DWORD keys, bool released) {
    if (done_) return;
    if (released) Move(pt, keys | MK_LBUTTON);
    DropTarget* target = Current();
    if (target && effect_ != DROPEFFECT_NONE && released) {
      done_ = true;  // a target's Drop may run message loops of its own
      result_ = Allowed(target->Drop(data_, keys & ~static_cast<DWORD>(MK_LBUTTON), pt, allowed_));
    } else if (target) {
      target->DragLeave();
    }
    End();
  }

  void Cancel() {
    if (done_) return;
    if (DropTarget* target = Current()) target->DragLeave();
    result_ = DROPEFFECT_NONE;
    End();
  }

  void End() {
    done_ = true;
    hwnd_ = nullptr;
    target_ = nullptr;
    loop_.quit();
  }

  // One allowed bit: the answer itself when it is one, else move, copy, link
  // in that order of what it names.
  DWORD Allowed(DWORD effect) const {
    effect &= allowed_;
    for (DWORD bit : {DWORD{DROPEFFECT_MOVE}, DWORD{DROPEFFECT_COPY}, DWORD{DROPEFFECT_LINK}})
      if (effect & bit) return bit;
    return DROPEFFECT_NONE;
  }

  const DragData& data_;
  DWORD allowed_;
  QEventLoop loop_;
  QPointer<QWidget> grabber_;
  HWND hwnd_ = nullptr;
  DropTarget* target_ = nullptr;
  DWORD effect_ = DROPEFFECT_NONE;
  DWORD result_ = DROPEFFECT_NONE;
  bool done_ = false;
};

}  // namespace

BOOL platform::ui::RegisterDropTarget(HWND hwnd, DropTarget* target) {
  if (!target || !IsWindow(hwnd) || !WidgetOf(hwnd)) return FALSE;
  g_targets[hwnd] = target;
  return TRUE;
}

BOOL platform::ui::RevokeDropTarget(HWND hwnd) { return g_targets.erase(hwnd) ? TRUE : FALSE; }

BOOL platform::ui::IsDragging() { return g_dragging ? TRUE : FALSE; }

DWORD platform::ui::DoDragDrop(HWND source, const DragData& data, DWORD allowed) {
  allowed &= DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
  if (!allowed || g_dragging || !qApp) return DROPEFFECT_NONE;
  QPointer<QWidget> grabber = source ? WidgetOf(source) : nullptr;
  g_dragging = true;
  DragLoop loop(data, allowed);
  const DWORD effect = loop.Run(grabber.data());
  g_dragging = false;
  return effect;
}
