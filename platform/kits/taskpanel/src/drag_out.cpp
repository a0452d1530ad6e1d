/*
 * Drags text out of a window through Qt, blocking until the drop, and returns 1 only if a target
 * copied it.
 */
#include "drag_out.h"

#include <QDrag>
#include <QMimeData>
#include <QPointer>
#include <QWidget>

#include "platform/ui/win_qt.h"

namespace korvath_taskpanel {

DWORD DragTextOut(HWND source, const CString& text) {
  QWidget* widget = platform::ui::WidgetOf(source);
  if (!widget || text.IsEmpty()) return 0;
  // Events run during exec and may destroy the widget, which takes its child drag with it.
  QPointer<QWidget> guard(widget);
  auto* drag = new QDrag(widget);
  auto* mime = new QMimeData;
  mime->setText(QString::fromUtf16(text.GetString(), text.GetLength()));
  drag->setMimeData(mime);
  const Qt::DropAction action = drag->exec(Qt::CopyAction);
  if (guard) drag->deleteLater();
  return action == Qt::CopyAction ? 1u : 0u;  // DROPEFFECT_COPY
}

}  // namespace korvath_taskpanel
