// The painted view of the grid control: header (drawn by the grid's header
// hooks through a DC over the painter), filter bar, row header and the rows
// on screen only; column resizing, sorting by header clicks, selection and
// the in-place editors of items and filter boxes.
#include "view.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

#include "platform/ui/gdi_qt.h"

namespace {

// Paints a grid control's header, filter bar and visible rows, and turns mouse and keyboard input
// into calls on the grid. Rows, columns, selection and filter texts stay in the grid; the view
// keeps only the scroll bars, a column drag in progress and at most one open editor. Painting, hit
// testing and editor placement share the same geometry helpers, so a click lands on what was
// drawn. Relayout must follow a change of size or content, because it renews the header rectangle
// and scroll ranges these helpers read. The ends of an edit shown here run through EndEdit, which
// hands the text back to the grid.
QColor ToQ(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
QString ToQ(const CString& s) {
  return QString::fromUtf16(reinterpret_cast<const char16_t*>(s.GetString()), s.GetLength());
}
// Source and result are both UTF-16, so the text is copied unit by unit; passing the size keeps
// the result independent of a terminator.
CString FromQ(const QString& s) { return CString(reinterpret_cast<const TCHAR*>(s.utf16()), static_cast<int>(s.size())); }

// An align value other than center or right gives left, so an unknown value still yields a usable
// flag.
Qt::Alignment AlignOf(int align) {
  const Qt::Alignment h = align == HDF_CENTER ? Qt::AlignHCenter : (align == HDF_RIGHT ? Qt::AlignRight : Qt::AlignLeft);
  return h | Qt::AlignVCenter;
}

constexpr COLORREF kBack = RGB(0xFF, 0xFF, 0xFF);
constexpr COLORREF kGridLine = RGB(0xD8, 0xD8, 0xD8);
constexpr COLORREF kHeaderBack = RGB(0xF0, 0xF0, 0xF0);
// Marks the full row in whole-row mode, otherwise just the selected cell; the rest of that cell's
// row then gets kSelCellRow.
constexpr COLORREF kSelRow = RGB(0x33, 0x99, 0xFF);
constexpr COLORREF kSelCellRow = RGB(0xDD, 0xEB, 0xFA);
constexpr COLORREF kFilterHint = RGB(0x90, 0x90, 0x90);

}  // namespace

GridView::GridView(CBCGPGridCtrl* grid, QWidget* parent) : QAbstractScrollArea(parent), grid_(grid) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt reports moves only while a button is down, and the resize cursor could
  // not appear on hover.
  viewport()->setMouseTracking(true);
  // Qt no longer clears the background, so paintEvent has to fill the whole viewport itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  QFont f = font();
  // A font set in pixels reports a point size of -1 and is left alone; only fonts above 10 points
  // are brought down to 9.
  if (f.pixelSize() <= 0 && f.pointSizeF() > 10) f.setPointSizeF(9);
  setFont(f);
  // The six extra pixels are room around the text. The filter bar and the cell editors take their
  // height from this value too.
  rowHeight_ = QFontMetrics(f).height() + 6;
}

GridView::~GridView() { EndEdit(false); }

int GridView::FilterBarHeight() const { return grid_->IsFilterBarEnabled() ? rowHeight_ : 0; }

// The area below header and filter bar. The height is held at zero when the viewport is shorter
// than those two.
QRect GridView::BodyRect() const {
  const CRect h = grid_->GetHeaderRect();
  const int top = h.bottom + FilterBarHeight();
  return QRect(0, top, viewport()->width(), std::max(0, viewport()->height() - top));
}

// Counts whole rows only: a body 215 high with rows of 20 gives 10, though an eleventh row is
// partly painted. The minimum of 1 keeps paging moving in a very small window.
int GridView::VisibleRows() const { return std::max(1, BodyRect().height() / std::max(1, rowHeight_)); }

void GridView::Relayout() {
  const CRect client(0, 0, viewport()->width(), viewport()->height());
  // Comes first because BodyRect, and through it VisibleRows and the vertical range below, start
  // from the header's bottom.
  grid_->m_rectHeader = grid_->OnGetHeaderRect(nullptr, client);
  int content = grid_->GetRowHeaderWidth();
  const CBCGPGridColumnsInfo& info = grid_->GetColumnsInfo();
  for (int c = 0; c < info.GetColumnCount(); ++c)
    if (info.GetColumnVisible(c)) content += info.GetColumnWidth(c);
  horizontalScrollBar()->setRange(0, std::max(0, content - viewport()->width()));
  horizontalScrollBar()->setPageStep(std::max(1, viewport()->width()));
  const int rows = grid_->GetShownRowCount();
  // The last scroll position still shows a full page: 40 rows with 10 visible give the range 0 to
  // 30. When all rows fit, the range is 0 and the bar stands still.
  verticalScrollBar()->setRange(0, std::max(0, rows - VisibleRows()));
  verticalScrollBar()->setPageStep(VisibleRows());
  // Called here as well as from scrollContentsBy, since a new layout need not move a scroll bar.
  // Header cells placed by this hook need the new header rectangle and scroll ranges, hence its
  // place after them.
  grid_->OnPosSizeChanged();
  PlaceEditorAgain();
}

// Keeps the open editor over its cell after scrolling or a layout change. If the row has left the
// body, or the column or filter box is gone, there is no rectangle and the edit ends with its text
// applied.
void GridView::PlaceEditorAgain() {
  if (!editor_) return;
  const QRect r = editPosition_ >= 0 ? CellRect(editPosition_, editColumn_) : FilterRect(editColumn_);
  if (r.isNull()) EndEdit(true);
  else editor_->setGeometry(r);
}

// Adds up the visible widths left of the column. With a row header of 30 and columns of 60, column
// 1 spans 90 to 150, and 50 to 110 after scrolling by 40. The right edge is exclusive. For a
// hidden or unknown column the result is false and both outputs stay untouched.
bool GridView::ColumnEdges(int column, int* left, int* right) const {
  const CBCGPGridColumnsInfo& info = grid_->GetColumnsInfo();
  if (column < 0 || column >= info.GetColumnCount() || !info.GetColumnVisible(column)) return false;
  int x = grid_->GetRowHeaderWidth() - horizontalScrollBar()->value();
  for (int c = 0; c < column; ++c)
    if (info.GetColumnVisible(c)) x += info.GetColumnWidth(c);
  *left = x;
  *right = x + info.GetColumnWidth(column);
  return true;
}

// The position counts shown rows, not all rows. Rows above the scroll position, past the end or
// below the body give a null rectangle, which callers take as "not on screen". A negative column
// asks for the whole row's strip.
QRect GridView::CellRect(int position, int column) const {
  const int top = verticalScrollBar()->value();
  if (position < top || position >= grid_->GetShownRowCount()) return QRect();
  const QRect body = BodyRect();
  const int y = body.top() + (position - top) * rowHeight_;
  if (y >= body.bottom()) return QRect();
  if (column < 0) return QRect(0, y, viewport()->width(), rowHeight_);
  int l = 0, r = 0;
  if (!ColumnEdges(column, &l, &r)) return QRect();
  return QRect(l, y, r - l, rowHeight_);
}

QRect GridView::FilterRect(int column) const {
  if (!grid_->IsFilterBarEnabled() || !grid_->HasFilterBox(column)) return QRect();
  int l = 0, r = 0;
  if (!ColumnEdges(column, &l, &r)) return QRect();
  return QRect(l, grid_->GetHeaderRect().bottom, r - l, FilterBarHeight());
}

int GridView::ColumnAt(int x) const {
  const CBCGPGridColumnsInfo& info = grid_->GetColumnsInfo();
  for (int c = 0; c < info.GetColumnCount(); ++c) {
    int l = 0, r = 0;
    // The half-open test gives a shared border to the right-hand column. Parts of a column
    // scrolled under the row header do not count as hit.
    if (ColumnEdges(c, &l, &r) && x >= l && x < r && x >= grid_->GetRowHeaderWidth()) return c;
  }
  return -1;
}

// Looks at right edges only, so dragging a border changes the column to its left. Where two edges
// are within reach, the lower column index wins.
int GridView::ResizeEdgeAt(int x) const {
  const CBCGPGridColumnsInfo& info = grid_->GetColumnsInfo();
  for (int c = 0; c < info.GetColumnCount(); ++c) {
    int l = 0, r = 0;
    if (ColumnEdges(c, &l, &r) && std::abs(x - r) <= 3) return c;
  }
  return -1;
}

// ---- painting --------------------------------------------------------------------------
void GridView::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const QRect all = viewport()->rect();
  p.fillRect(all, ToQ(kBack));
  p.setFont(font());
  const QRect body = BodyRect();
  p.save();
  p.setClipRect(body);
  const int first = verticalScrollBar()->value();
  // Starts at the scroll position and stops at the bottom of the body, so the cost depends on the
  // window height and not on the number of rows.
  for (int pos = first, y = body.top(); pos < grid_->GetShownRowCount() && y < body.bottom(); ++pos, y += rowHeight_)
    PaintRow(p, pos, QRect(0, y, all.width(), rowHeight_));
  p.restore();
  if (grid_->IsFilterBarEnabled())
    PaintFilterBar(p, QRect(0, grid_->GetHeaderRect().bottom, all.width(), FilterBarHeight()));
  if (!grid_->GetHeaderRect().IsRectEmpty()) {
    // The header through the grid's hook, on a DC over this painter.
    p.save();
    HDC hdc = platform::ui::CreatePainterDC(&p, viewport());
    if (hdc) {
      CDC dc;
      // The CDC only borrows the handle. Detach below takes it back before the CDC's destructor
      // could delete it, and DeletePainterDC releases it the way it was made.
      dc.m_hDC = dc.m_hAttribDC = hdc;
      grid_->OnDrawHeader(&dc);
      platform::ui::DeletePainterDC(dc.Detach());
    }
    p.restore();
  }
}

void GridView::PaintRow(QPainter& p, int position, const QRect& rect) {
  CBCGPGridRow* row = grid_->GetShownRow(position);
  if (!row) return;
  const CBCGPGridColumnsInfo& info = grid_->GetColumnsInfo();
  const bool selected = position == grid_->m_nSelPosition;
  const bool wholeRow = grid_->IsWholeRowSel();
  if (selected) p.fillRect(rect, ToQ(wholeRow ? kSelRow : kSelCellRow));
  p.setPen(ToQ(kGridLine));
  p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
  const int rowHeader = grid_->GetRowHeaderWidth();
  for (int c = 0; c < info.GetColumnCount(); ++c) {
    int l = 0, r = 0;
    // Skips columns wholly under the row header or beyond the right side; adding 1 is needed
    // because QRect::right() is the last pixel inside.
    if (!ColumnEdges(c, &l, &r) || r <= rowHeader || l >= rect.right() + 1) continue;
    const QRect cell(l, rect.top(), r - l, rect.height());
    // One pixel is left free at the right and bottom so that the grid lines stay visible.
    if (selected && !wholeRow && c == grid_->m_nSelColumn) p.fillRect(cell.adjusted(0, 0, -1, -1), ToQ(kSelRow));
    p.setPen(ToQ(kGridLine));
    p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    const CBCGPGridItem* item = row->GetItem(c);
    if (!item) continue;
    const bool light = selected && (wholeRow || c == grid_->m_nSelColumn);
    p.setPen(light ? Qt::white : Qt::black);
    p.drawText(cell.adjusted(4, 0, -4, 0), AlignOf(info.GetColumnAlign(c)) | Qt::TextSingleLine,
               ToQ(item->GetLabel()));
  }
  // Drawn after the cells on purpose: a column scrolled partly to the left reaches into this strip
  // and has to be covered.
  if (rowHeader > 0) {
    const QRect head(0, rect.top(), rowHeader, rect.height());
    p.fillRect(head, ToQ(kHeaderBack));
    p.setPen(ToQ(RGB(0xA0, 0xA0, 0xA0)));
    p.drawLine(head.right(), head.top(), head.right(), head.bottom());
    p.drawLine(head.left(), head.bottom(), head.right(), head.bottom());
    if (selected) {
      // The current-row mark: a small triangle pointing at the row.
      const int cx = head.center().x(), cy = head.center().y();
      const QPoint tri[3] = {QPoint(cx - 3, cy - 4), QPoint(cx - 3, cy + 4), QPoint(cx + 2, cy)};
      p.setBrush(Qt::black);
      p.setPen(Qt::NoPen);
      p.drawPolygon(tri, 3);
      p.setBrush(Qt::NoBrush);
    }
  }
}

void GridView::PaintFilterBar(QPainter& p, const QRect& rect) {
  p.fillRect(rect, ToQ(kBack));
  const CBCGPGridColumnsInfo& info = grid_->GetColumnsInfo();
  for (int c = 0; c < info.GetColumnCount(); ++c) {
    const QRect box = FilterRect(c);
    if (box.isNull()) continue;
    p.setPen(ToQ(kGridLine));
    // drawRect reaches one pixel past the rectangle's right and bottom. In a box 80 wide the
    // outline runs from pixel 1 to 78, leaving one pixel free on each side.
    p.drawRect(box.adjusted(1, 1, -2, -2));
    const CString text = grid_->GetFilterBarText(c);
    // An empty filter shows the grid's hint text in grey, a set filter its own text in black.
    p.setPen(text.IsEmpty() ? ToQ(kFilterHint) : QColor(Qt::black));
    p.drawText(box.adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               ToQ(text.IsEmpty() ? grid_->GetFilterBarEmptyText() : text));
  }
  if (grid_->GetRowHeaderWidth() > 0) p.fillRect(QRect(0, rect.top(), grid_->GetRowHeaderWidth(), rect.height()), ToQ(kHeaderBack));
  p.setPen(ToQ(RGB(0xA0, 0xA0, 0xA0)));
  p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
}

// ---- input ---------------------------------------------------------------------------------
void GridView::mousePressEvent(QMouseEvent* e) {
  // Precedes the button check, so any click takes the focus from an open editor. Its FocusOut then
  // applies the text before the click is turned into a row.
  setFocus();
  if (e->button() != Qt::LeftButton) return;
  const QPoint pt = e->position().toPoint();
  const CRect header = grid_->GetHeaderRect();
  if (pt.y() < header.bottom && pt.y() >= header.top) {
    // The edge is tried before the column: with a border at 80, a press from 77 to 83 starts a
    // resize and one at 40 sorts. If the grid refuses tracking, the press goes on to sorting.
    const int edge = ResizeEdgeAt(pt.x());
    if (edge >= 0 && grid_->OnTrackHeader()) {
      resizing_ = edge;
      resizeStartX_ = pt.x();
      resizeStartWidth_ = grid_->GetColumnsInfo().GetColumnWidth(edge);
      return;
    }
    const int column = ColumnAt(pt.x());
    if (column >= 0 && (grid_->GetHeaderFlags() & BCGP_GRID_HEADER_SORT)) {
      const CBCGPGridColumnsInfo& info = grid_->GetColumnsInfo();
      // A click on the current sort column reverses the order; another column starts ascending.
      grid_->Sort(column, info.GetSortColumn() == column ? !info.IsSortAscending() : TRUE);
    }
    return;
  }
  if (grid_->IsFilterBarEnabled() && pt.y() >= header.bottom && pt.y() < header.bottom + FilterBarHeight()) {
    const int column = ColumnAt(pt.x());
    if (column >= 0) BeginFilterEdit(column);
    return;
  }
  const QRect body = BodyRect();
  if (!body.contains(pt)) return;
  // Row on top plus rows down: scrolled to 5, with rows of 20, a click 45 pixels into the body
  // gives 5 + 2 = 7. Blank space below the last row is caught by the next check.
  const int position = verticalScrollBar()->value() + (pt.y() - body.top()) / rowHeight_;
  if (position >= grid_->GetShownRowCount()) return;
  // The column is -1 for a click on the row header or right of the last column.
  grid_->SetCurSel(position, ColumnAt(pt.x()));
}

void GridView::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  if (resizing_ >= 0) {
    // Measured from the press and not from the last move, so the border stays with the pointer
    // after the width was held at 4. A width of 80 pressed at 80 gives 50 at x = 50, even if the
    // pointer went to 0 in between.
    grid_->SetColumnWidth(resizing_, std::max(4, resizeStartWidth_ + pt.x() - resizeStartX_));
    return;
  }
  const CRect header = grid_->GetHeaderRect();
  const bool onEdge = pt.y() >= header.top && pt.y() < header.bottom && ResizeEdgeAt(pt.x()) >= 0 &&
                      grid_->OnTrackHeader();
  viewport()->setCursor(onEdge ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void GridView::mouseReleaseEvent(QMouseEvent*) { resizing_ = -1; }

void GridView::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint pt = e->position().toPoint();
  const QRect body = BodyRect();
  if (!body.contains(pt)) return;
  const int position = verticalScrollBar()->value() + (pt.y() - body.top()) / rowHeight_;
  const int column = ColumnAt(pt.x());
  if (position >= grid_->GetShownRowCount()) return;
  // The first click of the pair has normally selected the cell already; the test avoids selecting
  // it a second time.
  if (grid_->m_nSelPosition != position || grid_->m_nSelColumn != column) grid_->SetCurSel(position, column);
  if (column >= 0 && !grid_->IsWholeRowSel()) BeginEdit(position, column, nullptr);
}

void GridView::keyPressEvent(QKeyEvent* e) {
  const int count = grid_->GetShownRowCount();
  int pos = grid_->m_nSelPosition;
  int col = grid_->m_nSelColumn;
  switch (e->key()) {
    // With no selection pos is -1, so Down goes to row 0. In an empty grid the minimum is -1,
    // which stands for no selection.
    case Qt::Key_Down: grid_->SetCurSel(std::min(count - 1, pos + 1), col); return;
    case Qt::Key_Up: if (pos > 0) grid_->SetCurSel(pos - 1, col); return;
    case Qt::Key_PageDown: grid_->SetCurSel(std::min(count - 1, pos + VisibleRows()), col); return;
    // The count is checked because the lower limit of 0 would name a row even in an empty grid.
    case Qt::Key_PageUp: if (count) grid_->SetCurSel(std::max(0, pos - VisibleRows()), col); return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      if (pos < 0 || grid_->IsWholeRowSel()) return;
      const CBCGPGridColumnsInfo& info = grid_->GetColumnsInfo();
      const int step = e->key() == Qt::Key_Left ? -1 : 1;
      // Steps over hidden columns; if no visible one follows in that direction, the selection
      // stays.
      for (int c = col + step; c >= 0 && c < info.GetColumnCount(); c += step)
        if (info.GetColumnVisible(c)) {
          grid_->SetCurSel(pos, c);
          break;
        }
      return;
    }
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (pos >= 0 && col >= 0 && !grid_->IsWholeRowSel()) BeginEdit(pos, col, nullptr);
      return;
    default: break;
  }
  const QString typed = e->text();
  // A printable character starts the edit and becomes its first text. Other keys, and typing
  // without a selected cell, go on to the base class.
  if (!typed.isEmpty() && typed[0].isPrint() && pos >= 0 && col >= 0 && !grid_->IsWholeRowSel()) {
    BeginEdit(pos, col, &typed);
    return;
  }
  QAbstractScrollArea::keyPressEvent(e);
}

void GridView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  Relayout();
}

// The offsets are ignored: header and filter bar share the viewport with the rows and must not
// move vertically, so everything is repainted from the scroll bar values.
void GridView::scrollContentsBy(int, int) {
  grid_->OnPosSizeChanged();
  PlaceEditorAgain();
  viewport()->update();
}

// ---- editors ---------------------------------------------------------------------------------
bool GridView::BeginEdit(int position, int column, const QString* typed) {
  // The previous edit is applied before the row is looked up, since applying it may change which
  // row stands at this position.
  EndEdit(true);
  CBCGPGridRow* row = grid_->GetShownRow(position);
  if (!grid_->CanEditItem(row, column)) return false;
  if (grid_->m_nSelPosition != position || grid_->m_nSelColumn != column) grid_->SetCurSel(position, column);
  QScrollBar* bar = verticalScrollBar();
  // Scrolls just far enough, so that CellRect finds the row: with 10 visible rows from 0, position
  // 12 sets the bar to 3 and shows rows 3 to 12.
  if (position < bar->value()) bar->setValue(position);
  else if (position >= bar->value() + VisibleRows()) bar->setValue(position - VisibleRows() + 1);
  const QRect r = CellRect(position, column);
  if (r.isNull()) return false;
  auto* edit = new QLineEdit(viewport());
  edit->setFrame(false);
  edit->setFont(font());
  edit->setGeometry(r);
  edit->setText(typed ? *typed : ToQ(row->GetItem(column)->GetLabel()));
  // Selected old text is replaced by the next key. Text that came from a key stays unselected, so
  // further typing adds to it.
  if (!typed) edit->selectAll();
  edit->installEventFilter(this);
  editor_ = edit;
  editPosition_ = position;
  editColumn_ = column;
  edit->show();
  edit->setFocus();
  return true;
}

bool GridView::BeginFilterEdit(int column) {
  EndEdit(true);
  const QRect r = FilterRect(column);
  if (r.isNull()) return false;
  auto* edit = new QLineEdit(viewport());
  edit->setFrame(false);
  edit->setFont(font());
  edit->setGeometry(r.adjusted(2, 2, -2, -2));
  edit->setText(ToQ(grid_->GetFilterBarText(column)));
  edit->installEventFilter(this);
  editor_ = edit;
  // A negative position marks the editor as a filter box for PlaceEditorAgain and EndEdit.
  editPosition_ = -1;
  editColumn_ = column;
  if (grid_->IsFilterOnTyping())
    connect(edit, &QLineEdit::textEdited, this, [this, column](const QString& text) {
      grid_->SetFilterBarText(column, FromQ(text));
    });
  edit->show();
  edit->setFocus();
  return true;
}

// Closes the cell or filter editor and, if asked, applies its text. The editor is detached before
// the grid is called, so hooks that lay out the view again or ask IsEditing find no open edit.
// inEnd_ stops a nested call.
void GridView::EndEdit(bool apply) {
  if (!editor_ || inEnd_) return;
  inEnd_ = true;
  QLineEdit* edit = editor_;
  editor_ = nullptr;
  const QString text = edit->text();
  const int position = editPosition_, column = editColumn_;
  // Hiding the editor or moving the focus sends it a FocusOut; without the filter that event no
  // longer comes back here.
  edit->removeEventFilter(this);
  edit->hide();
  // Deletion is postponed because this can run inside the editor's own event, as when Return is
  // pressed.
  edit->deleteLater();
  setFocus();
  if (apply) {
    if (position < 0) {
      grid_->SetFilterBarText(column, FromQ(text));
    } else if (CBCGPGridRow* row = grid_->GetShownRow(position)) {
      CBCGPGridItem* item = row->GetItem(column);
      const CString before = item ? item->GetLabel() : CString();
      const CString after = FromQ(text);
      // The grid is told only of a real change: equal text is skipped, and so is text that
      // SetLabel refuses.
      if (item && after != before && item->SetLabel(after)) grid_->OnItemChanged(item, row->GetRowId(), column);
    }
  }
  inEnd_ = false;
  viewport()->update();
}

bool GridView::eventFilter(QObject* watched, QEvent* e) {
  if (watched == editor_) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        EndEdit(true);
        // The key stops here. A Return that reached keyPressEvent would open the selected cell
        // again.
        return true;
      }
      if (k->key() == Qt::Key_Escape) {
        EndEdit(false);
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      // Leaving the editor applies its text. The event itself is passed on, so the line edit still
      // handles its loss of focus.
      EndEdit(true);
    }
  }
  return QAbstractScrollArea::eventFilter(watched, e);
}
