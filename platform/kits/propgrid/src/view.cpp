// The painted Qt view of the property grid: paints the rows on screen through
// a DC over its painter; input reaches the view window as window messages.
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include "canvas.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/win_qt.h"

struct PropGridCanvas : QWidget {
  PropGridCanvas(CXTPPropertyGridView* view, QWidget* parent) : QWidget(parent), view_(view) {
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

PropGridCanvas* CreatePropGridCanvas(CXTPPropertyGridView* view) {
  QWidget* host = view ? platform::ui::WidgetOf(view->m_hWnd) : nullptr;
  if (!host) return nullptr;
  auto* canvas = new PropGridCanvas(view, host);
  canvas->setGeometry(host->rect());
  canvas->show();
  canvas->lower();
  return canvas;
}

void DestroyPropGridCanvas(PropGridCanvas* canvas) { delete canvas; }

void PropGridCanvasResize(PropGridCanvas* canvas, int width, int height) {
  if (canvas) canvas->setGeometry(0, 0, width, height);
}

void PropGridCanvasUpdate(PropGridCanvas* canvas, const RECT* rect) {
  if (!canvas) return;
  if (rect)
    canvas->update(QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top));
  else
    canvas->update();
}

void PropGridCanvasRepaintNow(PropGridCanvas* canvas) {
  if (canvas) canvas->repaint();
}

bool PropGridShiftDown() { return QGuiApplication::keyboardModifiers() & Qt::ShiftModifier; }
bool PropGridControlDown() { return QGuiApplication::keyboardModifiers() & Qt::ControlModifier; }
bool PropGridAltDown() { return QGuiApplication::keyboardModifiers() & Qt::AltModifier; }
