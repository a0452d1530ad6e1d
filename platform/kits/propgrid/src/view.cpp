// The painted Qt view of the property grid: paints the rows on screen through
// a DC over its painter; input reaches the view window as window messages.
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "canvas.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/win_qt.h"

namespace {
struct CanvasWidget : QWidget {
  CanvasWidget(CXTPPropertyGridView* view, QWidget* parent) : QWidget(parent), view_(view) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    lower();  // under the in-place controls
  }
  void paintEvent(QPaintEvent* e) override {
    QPainter p(this);
    HDC hdc = platform::ui::CreatePainterDC(&p, this);
    if (!hdc) return;
    {
      CDC dc;
      dc.m_hDC = dc.m_hAttribDC = hdc;
      const QRect r = e->rect();
      view_->PaintRows(&dc, CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
      dc.m_hDC = dc.m_hAttribDC = nullptr;
    }
    platform::ui::DeletePainterDC(hdc);
  }
  CXTPPropertyGridView* view_;
};
}  // namespace

// The view's handle of its canvas. The widget is a child of the view's
// window and dies with it, which may happen before the view object goes (a
// parent window destroyed first): the handle then finds it gone.
struct PropGridCanvas {
  QPointer<CanvasWidget> widget;
};

PropGridCanvas* CreatePropGridCanvas(CXTPPropertyGridView* view) {
  QWidget* host = view ? platform::ui::WidgetOf(view->m_hWnd) : nullptr;
  if (!host) return nullptr;
  auto* widget = new CanvasWidget(view, host);
  widget->setGeometry(host->rect());
  widget->show();
  widget->lower();
  return new PropGridCanvas{widget};
}

void DestroyPropGridCanvas(PropGridCanvas* canvas) {
  if (!canvas) return;
  delete canvas->widget.data();
  delete canvas;
}

void PropGridCanvasResize(PropGridCanvas* canvas, int width, int height) {
  if (canvas && canvas->widget) canvas->widget->setGeometry(0, 0, width, height);
}

void PropGridCanvasUpdate(PropGridCanvas* canvas, const RECT* rect) {
  if (!canvas || !canvas->widget) return;
  if (rect)
    canvas->widget->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
  else
    canvas->widget->update();
}

void PropGridCanvasRepaintNow(PropGridCanvas* canvas) {
  if (canvas && canvas->widget) canvas->widget->repaint();
}

bool PropGridShiftDown() { return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier; }
bool PropGridControlDown() { return QGuiApplication::keyboardModifiers() & Qt::ControlModifier; }
bool PropGridAltDown() { return QGuiApplication::keyboardModifiers() & Qt::AltModifier; }
