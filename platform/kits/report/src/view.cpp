// The painted view of the report control: a scroll area that draws only the
// rows on screen, from the model, and turns mouse and keys into the model's
// user actions. Vertical scrolling is by rows, horizontal by pixels; frozen
// columns stay at the left edge.
#include "view.h"

#include <QAbstractItemView>
#include <QImage>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QToolTip>
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi.h"
#include "platform/ui/gdi_qt.h"
#include "platform/ui/shell.h"

namespace {

QColor ToQ(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
// The length goes along in both directions, so a text is not cut at a null character inside it.
QString ToQ(const CString& s) { return QString::fromUtf16(s.GetString(), s.GetLength()); }
CString FromQ(const QString& s) { return CString(reinterpret_cast<const char16_t*>(s.utf16()), static_cast<int>(s.size())); }

constexpr int kButtonWidth = 17;
// Used through CheckRect by painting and by the mouse, which keeps the drawn box and the clickable
// one the same size.
constexpr int kCheckSize = 13;

// An unknown style draws solid. The style for no lines also ends up there, so callers test for it
// before they ask for a pen.
Qt::PenStyle PenOf(int gridStyle) {
  switch (gridStyle) {
    case xtpReportGridSmallDots: return Qt::DotLine;
    case xtpReportGridLargeDots: return Qt::DashDotLine;
    case xtpReportGridDashes: return Qt::DashLine;
    default: return Qt::SolidLine;
  }
}

// The DC of one paint over the view's painter. The view keeps drawing on the
// painter between the cells' own drawings, so the DC shares it: whatever a
// cell changes on the painter is undone when the view takes it back.
class CellDC {
 public:
  // Both handles name the same DC, so output and attribute queries agree. Sharing is asked for
  // only when the DC could be made.
  CellDC(QPainter* painter, QPaintDevice* device) {
    dc_.m_hDC = dc_.m_hAttribDC = platform::ui::CreatePainterDC(painter, device);
    if (dc_.m_hDC) platform::ui::SharePainterDC(dc_.m_hDC);
  }
  // Detach takes the handle out of the CDC first, so the deletion below is the one place that
  // frees it.
  ~CellDC() {
    if (dc_.m_hDC) platform::ui::DeletePainterDC(dc_.Detach());
  }
  // A copy would hold the same handle and delete it a second time.
  CellDC(const CellDC&) = delete;
  CellDC& operator=(const CellDC&) = delete;
  // Null when no DC could be made. Cells then get a null pDC in their arguments, and PaintHeader
  // does not offer the header to the control.
  CDC* Get() { return dc_.m_hDC ? &dc_ : nullptr; }

 private:
  CDC dc_;
};

}  // namespace

// ---- layout ----------------------------------------------------------------------
ReportView::ReportView(CXTPReportControl* control, QWidget* parent) : QAbstractScrollArea(parent), ctrl_(control) {
  setFrameShape(QFrame::NoFrame);
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves arrive only while a button is down, and the resize cursor over a
  // header edge would not appear.
  viewport()->setMouseTracking(true);
  // Holds because paintEvent fills the whole viewport first. Painting that leaves a part out would
  // show old pixels there.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QFont f = font();
  // A font given in points and larger than 10 is brought to 9; one given in pixels is left as it
  // is.
  if (f.pixelSize() <= 0 && f.pointSizeF() > 10) f.setPointSizeF(9);
  setFont(f);
}

// An edit still open is dropped without being committed.
ReportView::~ReportView() { CancelEdit(); }

// One height serves all rows: painting, hit testing and scrolling divide and multiply by it, so
// rows of differing height would need changes in each of them. Without a fixed setting it is the
// font height plus 6, at least 20; a font 17 high gives 23.
int ReportView::RowHeight() const {
  const int fixed = ctrl_->GetPaintManager()->m_nFixedRowHeight;
  if (fixed > 0) return fixed;
  return std::max(20, fontMetrics().height() + 6);
}

int ReportView::HeaderHeight() const { return ctrl_->IsHeaderVisible() ? std::max(22, fontMetrics().height() + 8) : 0; }

// The 2 extra pixels are room for the divider under the rows: three rows of 20 take 62. Without
// rows the divider goes too.
int ReportView::PinnedHeaderHeight() const {
  if (!ctrl_->IsHeaderRowsVisible()) return 0;
  const int n = ctrl_->GetHeaderRows()->GetCount();
  return n ? n * RowHeight() + 2 : 0;
}

// Same sum as for the header rows, but here the 2 pixels lie above the rows, which is why
// RowRectOf and RowAt add 2 to the top.
int ReportView::PinnedFooterHeight() const {
  if (!ctrl_->IsFooterRowsVisible()) return 0;
  const int n = ctrl_->GetFooterRows()->GetCount();
  return n ? n * RowHeight() + 2 : 0;
}

// What is left between the header with its pinned rows and the pinned footer. In a very low window
// the height stops at 0 and does not go negative.
QRect ReportView::BodyRect() const {
  const QRect r = viewport()->rect();
  const int top = HeaderHeight() + PinnedHeaderHeight();
  const int bottom = r.height() - PinnedFooterHeight();
  return QRect(0, top, r.width(), std::max(0, bottom - top));
}

// Counts whole rows only: a body 205 high with rows of 20 gives 10, though an eleventh shows in
// part. The least is 1, so paging moves even in a tiny window.
int ReportView::VisibleRows() const { return std::max(1, BodyRect().height() / RowHeight()); }

// Rebuilds cols_, frozenWidth_, contentWidth_ and both scroll ranges from the model. Painting, hit
// testing and the editor's place read these, so they have to be current before use. Pointers
// obtained from GeomOf end here, because the vector is refilled.
void ReportView::Relayout() {
  // Column geometry: frozen columns first at the left edge, the others after
  // them shifted by the horizontal offset.
  cols_.clear();
  CXTPReportColumns* columns = ctrl_->GetColumns();
  const int count = columns->GetCount();
  const int freeze = ctrl_->GetFreezeColumnsCount();
  int total = 0;
  int autoTotal = 0;
  for (int i = 0; i < count; ++i) {
    CXTPReportColumn* c = columns->GetAt(i);
    if (!c->IsVisible() || c->GetWidth() <= 0) continue;
    total += c->GetWidth();
    if (c->IsAutoSize()) autoTotal += c->GetWidth();
  }
  const int available = viewport()->width();
  const bool autoSize = ctrl_->GetReportHeader()->IsAutoColumnSizing() && autoTotal > 0 && available > 0;
  // The automatic columns share what the fixed ones leave. With 500 pixels available, one fixed
  // column of 100 and two automatic ones of 100 each, total is 300 and autoTotal 200, so the scale
  // is (500 - 100) / 200 = 2. If the fixed columns alone are too wide, the scale is 0.
  const double scale = autoSize ? std::max(0.0, double(available - (total - autoTotal))) / autoTotal : 1.0;
  int x = 0;
  frozenWidth_ = 0;
  for (int i = 0; i < count; ++i) {
    CXTPReportColumn* c = columns->GetAt(i);
    if (!c->IsVisible() || c->GetWidth() <= 0) continue;
    int w = c->GetWidth();
    // The scaled width goes into the geometry and not back into the column, so the next layout
    // starts again from the stored width. At least one pixel remains.
    if (autoSize && c->IsAutoSize()) w = std::max(1, int(w * scale + 0.5));
    // Freezing goes by the index among all columns, so a hidden column before the limit uses up
    // one of the frozen places.
    ColumnGeom g{c, x, w, i < freeze};
    cols_.push_back(g);
    x += w;
    if (i < freeze) frozenWidth_ = x;
  }
  contentWidth_ = x;
  QScrollBar* h = horizontalScrollBar();
  // With automatic sizing the columns are fitted to the window, so horizontal scrolling is turned
  // off.
  h->setRange(0, autoSize ? 0 : std::max(0, contentWidth_ - available));
  h->setPageStep(std::max(1, available - frozenWidth_));
  h->setSingleStep(20);
  QScrollBar* v = verticalScrollBar();
  const int rows = ctrl_->GetRows()->GetCount();
  // The scroll value is the index of the first row shown: 100 rows with 10 visible give 0 to 90,
  // and at 90 the last row is the last whole one.
  v->setRange(0, std::max(0, rows - VisibleRows()));
  v->setPageStep(VisibleRows());
  v->setSingleStep(1);
}

// Scrolling shifts the columns that are not frozen; a stored x is the place at offset 0.
int ReportView::ColumnX(const ColumnGeom& g) const { return g.frozen ? g.x : g.x - horizontalScrollBar()->value(); }

// The result points into cols_ and holds until the next Relayout. A hidden column, or null, gives
// null.
const ReportView::ColumnGeom* ReportView::GeomOf(const CXTPReportColumn* column) const {
  for (const auto& g : cols_)
    if (g.column == column) return &g;
  return nullptr;
}

// Pinned rows are placed by their index within their own collection, body rows by their distance
// from the scroll value. A null rectangle means the row is off screen.
QRect ReportView::RowRectOf(const CXTPReportRow* row) const {
  if (!row) return QRect();
  const int h = RowHeight();
  if (row->IsHeaderRow()) return QRect(0, HeaderHeight() + row->GetIndex() * h, viewport()->width(), h);
  if (row->IsFooterRow()) {
    const int top = viewport()->height() - PinnedFooterHeight() + 2;
    return QRect(0, top + row->GetIndex() * h, viewport()->width(), h);
  }
  const QRect body = BodyRect();
  const int i = row->GetIndex() - verticalScrollBar()->value();
  // Equality is let through because one more row may show in part below the whole ones.
  if (i < 0 || i > VisibleRows()) return QRect();
  return QRect(0, body.top() + i * h, viewport()->width(), h);
}

// Null when the row is off screen or the column has no geometry. For a scrolled column the result
// may lie partly under the frozen ones.
QRect ReportView::CellRect(const CXTPReportRow* row, const CXTPReportColumn* column) const {
  const QRect r = RowRectOf(row);
  const ColumnGeom* g = GeomOf(column);
  if (r.isNull() || !g) return QRect();
  return QRect(ColumnX(*g), r.top(), g->width, r.height());
}

// ---- hit testing ---------------------------------------------------------------
CXTPReportRow* ReportView::RowAt(const QPoint& p) const {
  const int h = RowHeight();
  if (p.y() < HeaderHeight()) return nullptr;
  const int headerRowsBottom = HeaderHeight() + PinnedHeaderHeight();
  if (p.y() < headerRowsBottom) return ctrl_->GetHeaderRows()->GetAt((p.y() - HeaderHeight()) / h);
  const int footerTop = viewport()->height() - PinnedFooterHeight();
  if (PinnedFooterHeight() && p.y() >= footerTop + 2)
    return ctrl_->GetFooterRows()->GetAt((p.y() - footerTop - 2) / h);
  const QRect body = BodyRect();
  if (!body.contains(p)) return nullptr;
  return ctrl_->GetRows()->GetAt(verticalScrollBar()->value() + (p.y() - body.top()) / h);
}

CXTPReportColumn* ReportView::ColumnAt(int x) const {
  // Frozen columns are drawn over the scrolled ones.
  for (const auto& g : cols_)
    if (g.frozen && x >= g.x && x < g.x + g.width) return g.column;
  for (const auto& g : cols_) {
    if (g.frozen) continue;
    const int cx = ColumnX(g);
    // Pixels left of frozenWidth_ belong to the frozen columns, even where a scrolled column
    // reaches beneath them.
    if (x >= cx && x < cx + g.width && x >= frozenWidth_) return g.column;
  }
  return nullptr;
}

// An edge can be caught within 3 pixels on either side. The edge of a scrolled column counts only
// while it lies right of the frozen block, since otherwise it is covered. Where two edges are
// close, the column that comes first wins.
CXTPReportColumn* ReportView::ResizeEdgeAt(int x) const {
  for (const auto& g : cols_) {
    const int right = ColumnX(g) + g.width;
    if (std::abs(x - right) <= 3 && (g.frozen || right > frozenWidth_)) return g.column;
  }
  return nullptr;
}

// Serves both painting and clicking, so the box drawn is the box hit. The depth shifts it: with a
// tree indent of 16, a row at depth 2 has its box at 2 + 32 = 34 pixels from the cell's left edge.
QRect ReportView::TreeBoxRect(const CXTPReportRow* row, const QRect& cell) const {
  const int indent = ctrl_->GetTreeIndent() * row->GetTreeDepth();
  return QRect(cell.left() + 2 + indent, cell.center().y() - 4, 9, 9);
}

// Takes the left end of the free space, because a tree box may already have used part of the cell;
// the check box starts 3 pixels after it.
QRect ReportView::CheckRect(const QRect& cell, int left) const {
  return QRect(left + 3, cell.center().y() - kCheckSize / 2, kCheckSize, kCheckSize);
}

// Buttons exist just for the focused cell. PaintRow draws from this list and mousePressEvent tests
// against it, so places and order agree. The options come from the item and may have no buttons,
// which gives an empty list.
std::vector<std::pair<CXTPReportInplaceButton*, QRect>> ReportView::InplaceButtons(const CXTPReportRow* row,
                                                                                     CXTPReportColumn* column) const {
  std::vector<std::pair<CXTPReportInplaceButton*, QRect>> out;
  if (!row || !column || row != ctrl_->GetFocusedRow() || column != ctrl_->GetFocusedColumn()) return out;
  if (!row->GetRecord()) return out;
  CXTPReportRecordItem* item = row->GetRecord()->GetItem(column);
  if (!item) return out;
  CXTPReportRecordItemEditOptions* options = item->GetEditOptions(column);
  if (!options || !options->GetButtonCount()) return out;
  const QRect cell = CellRect(row, column);
  if (cell.isNull()) return out;
  // Two running edges start at the cell's right side. Inside buttons fill leftwards, outside ones
  // rightwards: with the edge at 100, two inside buttons start at 83 and 66, while two outside
  // ones start at 100 and 117.
  int insideRight = cell.right() + 1;
  int outsideLeft = cell.right() + 1;
  for (int i = 0; i < options->GetButtonCount(); ++i) {
    CXTPReportInplaceButton* b = options->GetButton(i);
    QRect r;
    if (b->IsInsideCellButton()) {
      insideRight -= kButtonWidth;
      r = QRect(insideRight, cell.top(), kButtonWidth, cell.height());
    } else {
      r = QRect(outsideLeft, cell.top(), kButtonWidth, cell.height());
      outsideLeft += kButtonWidth;
    }
    out.emplace_back(b, r);
  }
  return out;
}

// Lays out the small buttons within a cell from both ends, in the order of the collection, so the
// first right-aligned one is the outermost. With the cell at 0, a left one 20 wide covers 1 to 20
// and the next starts at 22. Painting and clicking both use this list. A null item gives an empty
// one.
std::vector<std::pair<CXTPReportRecordItemControl*, QRect>> ReportView::ItemControls(CXTPReportRecordItem* item,
                                                                                       const QRect& cell) const {
  std::vector<std::pair<CXTPReportRecordItemControl*, QRect>> out;
  if (!item || !item->HasItemControls()) return out;
  CXTPReportRecordItemControls* controls = item->GetItemControls();
  int right = cell.right() - 1;
  int left = cell.left() + 1;
  for (int i = 0; i < controls->GetSize(); ++i) {
    CXTPReportRecordItemControl* c = controls->GetAt(i);
    const QString caption = ToQ(c->GetCaption());
    // A size of 0 means automatic: the caption's width plus 12, and the cell's height less 2.
    int w = c->GetSize().cx > 0 ? static_cast<int>(c->GetSize().cx) : fontMetrics().horizontalAdvance(caption) + 12;
    int h = c->GetSize().cy > 0 ? static_cast<int>(c->GetSize().cy) : cell.height() - 2;
    QRect r;
    if (c->GetAlignment() & DT_RIGHT) {
      r = QRect(right - w + 1, cell.top() + (cell.height() - h) / 2, w, h);
      right -= w + 1;
    } else {
      r = QRect(left, cell.top() + (cell.height() - h) / 2, w, h);
      left += w + 1;
    }
    out.emplace_back(c, r);
  }
  return out;
}

// ---- painting ------------------------------------------------------------------
void ReportView::paintEvent(QPaintEvent*) {
  // ApplyGroupCollapse removes rows and leaves only this flag, so the scroll range has to be
  // brought up to date before the first row to draw is read from the scroll bar.
  if (layoutDirty_) {
    Relayout();
    layoutDirty_ = false;
  }
  QPainter p(viewport());
  CXTPReportPaintManager* pm = ctrl_->GetPaintManager();
  const QRect all = viewport()->rect();
  // Covers the entire viewport, as the opaque paint attribute set in the constructor demands.
  p.fillRect(all, ToQ(pm->m_clrControlBack));
  p.setFont(font());
  // One DC over the painter for the whole paint: every cell gets it in its draw
  // arguments, and cells that paint themselves draw through it.
  CellDC cellDC(&p, viewport());
  // Points at a local object, so it is valid only during this call; PaintRow and PaintHeader read
  // it from here. The DC is declared after the painter and so is destroyed before it.
  paintDC_ = cellDC.Get();

  // Body rows.
  const QRect body = BodyRect();
  CXTPReportRows* rows = ctrl_->GetRows();
  const int h = RowHeight();
  const int first = verticalScrollBar()->value();
  p.save();
  // The last body row may reach past the body; the clip keeps it off the pinned footer.
  p.setClipRect(body);
  if (rows->GetCount() == 0) {
    p.setPen(ToQ(RGB(0x80, 0x80, 0x80)));
    p.drawText(body.adjusted(4, 8, -4, 0), Qt::AlignHCenter | Qt::AlignTop, ToQ(pm->m_strNoItems));
  }
  // Starts at the scroll value and stops at the bottom edge, so the cost depends on the window and
  // not on the number of rows.
  for (int i = first, y = body.top(); i < rows->GetCount() && y < body.bottom(); ++i, y += h)
    PaintRow(p, rows->GetAt(i), QRect(0, y, all.width(), h));
  // Drawn after the rows, so that they do not cover it, and still within the body's clip.
  PaintDropMarker(p);
  p.restore();

  // Pinned header rows under the column header.
  if (const int ph = PinnedHeaderHeight()) {
    CXTPReportRows* hr = ctrl_->GetHeaderRows();
    for (int i = 0; i < hr->GetCount(); ++i) PaintRow(p, hr->GetAt(i), QRect(0, HeaderHeight() + i * h, all.width(), h));
    QPen pen(ToQ(pm->m_clrHeaderRowsDivider));
    // The style value serves as the line's width here, with at least one pixel.
    pen.setWidth(std::max(1, pm->m_nHeaderRowsDividerStyle));
    p.setPen(pen);
    p.drawLine(0, HeaderHeight() + ph - 1, all.width(), HeaderHeight() + ph - 1);
  }
  // Pinned footer rows at the bottom.
  if (const int fh = PinnedFooterHeight()) {
    CXTPReportRows* fr = ctrl_->GetFooterRows();
    const int top = all.height() - fh;
    QPen pen(ToQ(pm->m_clrFooterRowsDivider));
    pen.setWidth(std::max(1, pm->m_nFooterRowsDividerStyle));
    p.setPen(pen);
    p.drawLine(0, top, all.width(), top);
    for (int i = 0; i < fr->GetCount(); ++i) PaintRow(p, fr->GetAt(i), QRect(0, top + 2 + i * h, all.width(), h));
  }
  PaintHeader(p);
  // The DC goes away with this function, so the pointer must not outlive it.
  paintDC_ = nullptr;
}

// The back colour runs across the full width first, so the part right of the last column is filled
// too. Then come the scrolled columns and last the frozen ones.
void ReportView::PaintHeader(QPainter& p) {
  const int hh = HeaderHeight();
  if (!hh) return;
  CXTPReportPaintManager* pm = ctrl_->GetPaintManager();
  const QRect r(0, 0, viewport()->width(), hh);
  p.fillRect(r, ToQ(pm->m_clrHeaderBack));
  CXTPReportColumnOrder* sort = ctrl_->GetColumns()->GetSortOrder();
  auto paintOne = [&](const ColumnGeom& g) {
    const QRect cell(ColumnX(g), 0, g.width, hh);
    p.fillRect(cell, ToQ(pm->m_clrHeaderBack));
    p.setPen(ToQ(pm->m_clrHeaderBorder));
    p.drawLine(cell.right(), cell.top() + 3, cell.right(), cell.bottom() - 3);
    p.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    if (paintDC_) {
      // The control is offered the cell after background and borders are down, so its drawing lies
      // on top of them. With TRUE the sort mark and caption below are left out.
      const bool own = ctrl_->DrawColumnHeader(paintDC_, g.column, RECT{cell.left(), cell.top(), cell.right(), cell.bottom()});
      // Needed after a refusal as well, since the painter is used again right below.
      HandBackPainter();
      if (own) return;
    }
    QRect text = cell.adjusted(4, 0, -4, 0);
    if (sort->IndexOf(g.column) >= 0) {
      // A small triangle for the sort direction.
      const int cx = text.right() - 5, cy = cell.center().y();
      QPolygon tri;
      // The tip points up for increasing order, y growing downwards. Its 12 pixels are then taken
      // from the caption, so text and mark do not meet.
      if (g.column->IsSortedIncreasing())
        tri << QPoint(cx - 4, cy + 2) << QPoint(cx + 4, cy + 2) << QPoint(cx, cy - 2);
      else
        tri << QPoint(cx - 4, cy - 2) << QPoint(cx + 4, cy - 2) << QPoint(cx, cy + 2);
      p.setBrush(ToQ(RGB(0x60, 0x60, 0x60)));
      p.setPen(Qt::NoPen);
      p.drawPolygon(tri);
      p.setBrush(Qt::NoBrush);
      text.setRight(text.right() - 12);
    }
    p.setPen(ToQ(pm->m_clrHeaderText));
    const int a = g.column->GetHeaderAlignment();
    const Qt::Alignment align =
        ((a & DT_RIGHT) ? Qt::AlignRight : (a & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
    p.drawText(text, align, fontMetrics().elidedText(ToQ(g.column->GetCaption()), Qt::ElideRight, text.width()));
  };
  p.save();
  // Scrolled columns are clipped to the part right of the frozen block; the frozen ones follow
  // without that clip.
  p.setClipRect(QRect(frozenWidth_, 0, viewport()->width() - frozenWidth_, hh));
  for (const auto& g : cols_)
    if (!g.frozen) paintOne(g);
  p.restore();
  for (const auto& g : cols_)
    if (g.frozen) paintOne(g);
}

// Draws one row, in the body or pinned. A group row is drawn whole and returns early. Otherwise
// the scrolled cells come first under a clip, then the frozen cells, then the lines along the row.
// The rectangle comes from the caller, so the same code serves body, header and footer rows.
void ReportView::PaintRow(QPainter& p, CXTPReportRow* row, const QRect& rect) {
  if (!row) return;
  CXTPReportPaintManager* pm = ctrl_->GetPaintManager();
  const bool selected = row->IsSelected();
  const QColor highlight = ToQ(pm->m_clrHighlight);
  // Without a text colour set, the choice follows the highlight: black on a light one, white on a
  // dark one, split at a lightness of 140.
  QColor highlightText = pm->m_clrHighlightText != XTP_REPORT_COLOR_DEFAULT
                             ? ToQ(pm->m_clrHighlightText)
                             : (highlight.lightness() > 140 ? QColor(Qt::black) : QColor(Qt::white));

  if (row->IsGroupRow()) {
    XTP_REPORTRECORDITEM_DRAWARGS args;
    // No cell is involved, so just the control and the row are filled in; code behind
    // GetItemMetrics cannot count on a column or item for a group row.
    args.pControl = ctrl_;
    args.pRow = row;
    XTP_REPORTRECORDITEM_METRICS metrics;
    metrics.clrBackground = pm->m_clrGroupRowBack;
    ctrl_->GetItemMetrics(&args, &metrics);
    p.fillRect(rect, selected ? highlight : ToQ(metrics.clrBackground));
    // mousePressEvent works out the same indent to decide whether the box was hit, so the two have
    // to change together.
    const int indent = 4 + row->GetGroupLevel() * ctrl_->GetTreeIndent();
    const QRect box(rect.left() + indent, rect.center().y() - 4, 9, 9);
    p.setPen(ToQ(RGB(0x70, 0x70, 0x70)));
    p.drawRect(box);
    p.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
    // The upright stroke turns the minus into a plus, which marks a collapsed group.
    if (!row->IsExpanded()) p.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
    QFont bold = font();
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(selected ? highlightText : ToQ(metrics.clrForeground != XTP_REPORT_COLOR_DEFAULT ? metrics.clrForeground
                                                                                               : pm->m_clrWindowText));
    const auto* group = static_cast<CXTPReportGroupRow*>(row);
    p.drawText(rect.adjusted(indent + 14, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
               ToQ(group->GetCaption()) + QString(" (%1)").arg(group->GetChildCount()));
    p.setFont(font());
    p.setPen(ToQ(pm->m_clrGridLine));
    p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    return;
  }

  CXTPReportRecord* record = row->GetRecord();
  const int vGrid = pm->GetGridStyle(TRUE);
  const int hGrid = pm->GetGridStyle(FALSE);
  // The control's own drawing of a cell: background, tree box, check box, icon,
  // item controls and caption.
  auto paintContent = [&](const ColumnGeom& g, const QRect& cell, CXTPReportRecordItem* item,
                          XTP_REPORTRECORDITEM_DRAWARGS& args, XTP_REPORTRECORDITEM_METRICS& metrics) {
    // The default value stands for no colour given and is replaced by the paint manager's.
    // Selection overrides both colours, even those an item has set for itself.
    QColor back = metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT ? ToQ(metrics.clrBackground)
                                                                   : ToQ(pm->m_clrControlBack);
    QColor fore = metrics.clrForeground != XTP_REPORT_COLOR_DEFAULT ? ToQ(metrics.clrForeground)
                                                                   : ToQ(pm->m_clrWindowText);
    if (selected) {
      back = highlight;
      fore = highlightText;
    }
    p.fillRect(cell, back);
    // The item may paint over its background before its caption is drawn.
    if (item) {
      // Both colours have been read by now, so a change to them in this call has no effect. Text,
      // alignment and font style are read from the metrics further down and can still be changed.
      item->OnDrawCaption(&args, &metrics);
      HandBackPainter();
    }
    // Narrow columns (the marker column) use their whole width.
    const bool narrow = g.width < 20;
    // The rectangle left for the caption. Tree box, check box, icon and item controls each take
    // their share of it, so their order below is their order in the cell.
    QRect text = narrow ? cell : cell.adjusted(3, 0, -3, 0);
    // Tree: indent and the expand box in the tree column.
    if (g.column->IsTreeColumn()) {
      const QRect box = TreeBoxRect(row, cell);
      if (row->HasChildren()) {
        p.setPen(ToQ(RGB(0x70, 0x70, 0x70)));
        p.drawRect(box);
        p.drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
        if (!row->IsExpanded()) p.drawLine(box.center().x(), box.top() + 2, box.center().x(), box.bottom() - 2);
      }
      // Also done for a row without children, so captions at the same depth line up whether or not
      // a box is shown.
      text.setLeft(box.right() + 4);
    }
    if (item && item->GetHasCheckbox()) {
      // CheckRect adds 3 to the left end it is given, which is why 3 is taken off. In the tree
      // column this comes to box.right() + 1, the value mousePressEvent passes too.
      const QRect box = CheckRect(cell, text.left() - 3);
      p.setPen(ToQ(RGB(0x60, 0x60, 0x60)));
      p.setBrush(Qt::white);
      // drawRect paints one pixel more than the rectangle's size, hence the adjustment that keeps
      // the outline within the 13 pixels.
      p.drawRect(box.adjusted(0, 0, -1, -1));
      p.setBrush(Qt::NoBrush);
      const int state = item->GetCheckedState();
      // State 1 gets a tick and state 2 a filled square; other values leave the box empty.
      if (state == 1) {
        QPen pen(ToQ(RGB(0x20, 0x20, 0x20)));
        pen.setWidth(2);
        p.setPen(pen);
        p.drawLine(box.left() + 3, box.center().y(), box.left() + 5, box.bottom() - 3);
        p.drawLine(box.left() + 5, box.bottom() - 3, box.right() - 3, box.top() + 3);
      } else if (state == 2) {
        p.fillRect(box.adjusted(3, 3, -3, -3), ToQ(RGB(0x60, 0x60, 0x60)));
      }
      text.setLeft(box.right() + 4);
    }
    // The item's icon from the control's strip.
    if (item && item->GetIconIndex() >= 0) {
      const QImage* strip = ReportIconStrip(ctrl_);
      const int size = ctrl_->GetIconSize();
      // The strip holds square icons side by side. An index past its end is skipped and takes no
      // room: at size 16, index 3 needs a strip at least 64 wide.
      if (strip && size > 0 && (item->GetIconIndex() + 1) * size <= strip->width()) {
        const QRect target(text.left(), cell.center().y() - size / 2, size, size);
        p.drawImage(target, *strip, QRect(item->GetIconIndex() * size, 0, size, std::min(size, strip->height())));
        text.setLeft(target.right() + 3);
      }
    }
    for (const auto& [control, r] : ItemControls(item, cell)) {
      QStyleOptionButton opt;
      opt.rect = r;
      opt.text = ToQ(control->GetCaption());
      opt.state = QStyle::State_Raised | (control->GetEnable() ? QStyle::State_Enabled : QStyle::State_None);
      opt.palette = palette();
      style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
      // The caption gives way to the button. Taking the smaller right and the larger left end
      // keeps earlier cuts in force.
      if (control->GetAlignment() & DT_RIGHT)
        text.setRight(std::min(text.right(), r.left() - 2));
      else
        text.setLeft(std::max(text.left(), r.right() + 2));
    }
    if (!metrics.strText.IsEmpty() && text.width() > 0) {
      QFont f = font();
      // The bits are 1 for bold, 2 for strike-out and 4 for italic, and they may be combined. The
      // painter's font is put back after the text, so the next cell starts with the plain one.
      if (metrics.fontStyle) {
        f.setBold(metrics.fontStyle & 1);
        f.setStrikeOut(metrics.fontStyle & 2);
        f.setItalic(metrics.fontStyle & 4);
        p.setFont(f);
      }
      p.setPen(fore);
      const int a = metrics.nColumnAlignment;
      const bool wrap = (a & DT_WORDBREAK) != 0;
      // In a narrow column the text is centred whatever its alignment says; elsewhere right goes
      // before centre, and left is the rest.
      const Qt::Alignment align =
          (narrow ? Qt::AlignHCenter
                  : (a & DT_RIGHT) ? Qt::AlignRight : (a & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) |
          Qt::AlignVCenter;
      const QString caption = ToQ(metrics.strText);
      if (item && item->IsMarkup()) {
        // Rich-text cell: the caption is the system's own markup.
        QTextDocument doc;
        doc.setDefaultFont(f);
        doc.setHtml(caption);
        doc.setTextWidth(text.width());
        p.save();
        // Centred vertically when the document is lower than the cell. A taller one starts at the
        // top and is cut at the bottom by the rectangle given to drawContents.
        p.translate(text.left(), text.top() + std::max(0, (text.height() - int(doc.size().height())) / 2));
        doc.drawContents(&p, QRectF(0, 0, text.width(), text.height()));
        p.restore();
      } else if (wrap) {
        p.drawText(text, align | Qt::TextWordWrap, caption);
      } else {
        QFontMetrics fm(f);
        p.drawText(text, align | Qt::TextSingleLine, fm.elidedText(caption, Qt::ElideRight, text.width()));
      }
      if (metrics.fontStyle) p.setFont(font());
    }
  };
  auto paintCell = [&](const ColumnGeom& g) {
    const QRect cell(ColumnX(g), rect.top(), g.width, rect.height());
    CXTPReportRecordItem* item = record ? record->GetItem(g.column) : nullptr;
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pControl = ctrl_;
    args.pRow = row;
    args.pColumn = g.column;
    args.pItem = item;
    // A QRect's right() and bottom() are the last pixels inside, while a RECT ends one past them:
    // a cell at 10 with width 50 has right() 59 and rcItem.right 60.
    args.rcItem = RECT{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1};
    XTP_REPORTRECORDITEM_METRICS metrics;
    // The column's and item's own settings go in first, so that GetItemMetrics, called with them,
    // has the last word.
    metrics.nColumnAlignment = g.column->GetAlignment();
    if (item) {
      metrics.clrForeground = item->GetTextColor();
      metrics.clrBackground = item->GetBackgroundColor();
      if (item->IsBold()) metrics.fontStyle |= 1;
    }
    // The DC must be in the arguments before GetItemMetrics and Draw run, because both receive
    // them.
    args.pDC = paintDC_;
    ctrl_->GetItemMetrics(&args, &metrics);
    // A cell that draws itself replaces the control's drawing of it; the grid
    // line and the focus frame are still the control's.
    const bool ownDrawing = item && item->Draw(&args) >= 0;
    // Done even when the item declined to draw, as it may have touched the painter before
    // returning a negative value.
    HandBackPainter();
    if (!ownDrawing) paintContent(g, cell, item, args, metrics);
    if (vGrid != xtpReportGridNoLines) {
      QPen pen(ToQ(pm->m_clrGridLine));
      pen.setStyle(PenOf(vGrid));
      p.setPen(pen);
      p.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    }
    // The focused cell gets a frame and its in-place buttons.
    if (row == ctrl_->GetFocusedRow() && g.column == ctrl_->GetFocusedColumn() && ctrl_->IsFocusSubItems()) {
      QPen pen(ToQ(RGB(0x40, 0x40, 0x40)));
      pen.setStyle(Qt::DotLine);
      p.setPen(pen);
      p.drawRect(cell.adjusted(0, 0, -1, -1));
      for (const auto& [button, r] : InplaceButtons(row, g.column)) {
        QStyleOptionButton opt;
        opt.rect = r;
        opt.state = QStyle::State_Enabled | QStyle::State_Raised;
        opt.palette = palette();
        style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
        p.setPen(Qt::black);
        p.setBrush(Qt::black);
        const QPoint c = r.center();
        // The spin button's two triangles stand for the halves that a press tells apart: above the
        // middle counts up, below it down. A button with another id shows three dots.
        if (button->GetID() == XTP_ID_REPORT_COMBOBUTTON) {
          p.drawPolygon(QPolygon() << QPoint(c.x() - 3, c.y() - 1) << QPoint(c.x() + 3, c.y() - 1) << QPoint(c.x(), c.y() + 2));
        } else if (button->GetID() == XTP_ID_REPORT_SPINBUTTON) {
          p.drawPolygon(QPolygon() << QPoint(c.x() - 3, c.y() - 2) << QPoint(c.x() + 3, c.y() - 2) << QPoint(c.x(), c.y() - 5));
          p.drawPolygon(QPolygon() << QPoint(c.x() - 3, c.y() + 2) << QPoint(c.x() + 3, c.y() + 2) << QPoint(c.x(), c.y() + 5));
        } else {
          p.drawText(r, Qt::AlignCenter, QStringLiteral("..."));
        }
        p.setBrush(Qt::NoBrush);
      }
    }
  };

  p.save();
  // Keeps the scrolled cells from painting into the frozen block.
  p.setClipRect(QRect(frozenWidth_, rect.top(), rect.width() - frozenWidth_, rect.height()));
  int right = 0;
  for (const auto& g : cols_) {
    if (g.frozen) continue;
    const int x = ColumnX(g);
    // Columns wholly outside the visible part are skipped, so their items are not asked for
    // metrics or drawing.
    if (x + g.width < frozenWidth_ || x > rect.width()) continue;
    paintCell(g);
    // Remembers how far the scrolled cells reach; the highlight and the grid line below go by it.
    right = std::max(right, x + g.width);
  }
  p.restore();
  for (const auto& g : cols_)
    if (g.frozen) paintCell(g);
  if (selected && right < rect.width()) p.fillRect(QRect(right, rect.top(), rect.width() - right, rect.height()), highlight);
  if (hGrid != xtpReportGridNoLines) {
    QPen pen(ToQ(pm->m_clrGridLine));
    pen.setStyle(PenOf(hGrid));
    p.setPen(pen);
    p.drawLine(rect.left(), rect.bottom(), std::max(right, frozenWidth_), rect.bottom());
  }
  if (frozenWidth_ > 0) {
    // Marks the border between the frozen and the scrolled columns.
    p.setPen(ToQ(RGB(0x90, 0x90, 0x90)));
    p.drawLine(frozenWidth_ - 1, rect.top(), frozenWidth_ - 1, rect.bottom());
  }
}

// ---- input ---------------------------------------------------------------------
void ReportView::mousePressEvent(QMouseEvent* e) {
  // Takes the focus from an open editor, whose FocusOut then commits it. That commit is queued by
  // eventFilter, so it runs after this handler.
  setFocus(Qt::MouseFocusReason);
  const QPoint pos = e->position().toPoint();
  const bool control = e->modifiers() & Qt::ControlModifier;
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  // A press on the header just records what was hit. Resizing goes on in mouseMoveEvent, and
  // sorting waits for the release. An edge goes before the column it belongs to.
  if (pos.y() < HeaderHeight()) {
    if (e->button() == Qt::LeftButton) {
      CXTPReportColumn* edge = ctrl_->GetReportHeader()->IsAllowColumnResize() ? ResizeEdgeAt(pos.x()) : nullptr;
      if (edge) {
        resizing_ = edge;
        resizeStartX_ = pos.x();
        // The width on screen is taken, which under automatic sizing differs from the stored one;
        // the column would jump at the first move otherwise.
        resizeStartWidth_ = GeomOf(edge) ? GeomOf(edge)->width : edge->GetWidth();
      } else {
        pressedHeader_ = ColumnAt(pos.x());
      }
    }
    return;
  }
  CXTPReportRow* row = RowAt(pos);
  CXTPReportColumn* column = ColumnAt(pos.x());
  if (e->button() != Qt::LeftButton) {
    // A right press on an unselected row selects it, so that the menu applies to it. On a selected
    // row the selection stays, so a menu can work on several rows. The notification itself follows
    // at the release.
    if (e->button() == Qt::RightButton && row && !row->IsSelected()) ctrl_->ClickRow(row, column, false, false);
    return;
  }
  // An in-place button of the focused cell (it may lie outside the cell).
  if (CXTPReportRow* focused = ctrl_->GetFocusedRow()) {
    // Tested before the row, because a button may lie to the right of the cell, where no column or
    // a different one would be found.
    for (const auto& [button, r] : InplaceButtons(focused, ctrl_->GetFocusedColumn())) {
      if (r.contains(pos)) {
        PressButton(focused, ctrl_->GetFocusedColumn(), button, pos.y() < r.center().y());
        return;
      }
    }
  }
  if (!row) return;
  if (row->IsGroupRow()) {
    // The same indent as in PaintRow: at level 1 with a tree indent of 16 it is 20, the box covers
    // 20 to 28, and a press left of 34 opens or closes the group.
    const int indent = 4 + row->GetGroupLevel() * ctrl_->GetTreeIndent();
    ctrl_->ClickRow(row, column, control, shift);
    if (pos.x() < indent + 14) ToggleExpand(row);
    return;
  }
  const QRect cell = CellRect(row, column);
  CXTPReportRecordItem* item = row->GetRecord() && column ? row->GetRecord()->GetItem(column) : nullptr;
  // The box reacts 2 pixels beyond its outline. Such a press opens or closes the row without
  // selecting it or starting an edit.
  if (column && column->IsTreeColumn() && row->HasChildren() &&
      TreeBoxRect(row, cell).adjusted(-2, -2, 2, 2).contains(pos)) {
    ToggleExpand(row);
    return;
  }
  for (const auto& [ctl, r] : ItemControls(item, cell)) {
    if (r.contains(pos)) {
      // generation_ goes up each time ModelChanged reports new rows. If it differs after a call
      // into the control, row and item pointers taken before may be dead and must not be used. The
      // same test recurs in the handlers below.
      const unsigned generation = generation_;
      ctrl_->ClickRow(row, column, false, false);
      CXTPReportRecordItemControl* clicked = ctl;
      if (generation != generation_) {
        // The owner rebuilt the rows on the selection change: the button under
        // the pointer now, if there still is one.
        clicked = nullptr;
        row = RowAt(pos);
        CXTPReportRecordItem* now = row && row->GetRecord() && column ? row->GetRecord()->GetItem(column) : nullptr;
        for (const auto& [again, area] : ItemControls(now, CellRect(row, column)))
          if (area.contains(pos)) clicked = again;
      }
      if (clicked) ctrl_->ClickItemControl(row, column, clicked);
      return;
    }
  }
  // Has to be read before ClickRow, which moves the focus. It lets a second press on a focused
  // cell start its editor when editing on the first click is off.
  const bool wasFocusedCell = row == ctrl_->GetFocusedRow() && column == ctrl_->GetFocusedColumn();
  const bool drags = DragsRows() && row->GetRecord();
  if (drags) {
    // Everything needed at the release is kept here, with the row generation, so that
    // mouseReleaseEvent can tell whether pendingRow_ still exists.
    dragArmed_ = true;
    dragStart_ = pos;
    pendingRow_ = row;
    pendingColumn_ = column;
    pendingGeneration_ = generation_;
    pendingClick_ = pendingEdit_ = false;
  }
  if (drags && !control && !shift && row->IsSelected() && ctrl_->GetSelectedRows()->GetCount() > 1) {
    // A press on one of several selected rows may drag them all: the click
    // that would select this row alone waits for the release.
    pendingClick_ = true;
    return;
  }
  const unsigned generation = generation_;
  ctrl_->ClickRow(row, column, control, shift);
  if (generation != generation_) {  // the owner rebuilt the rows on the selection change
    dragArmed_ = false;
    return;
  }
  if (item && item->GetHasCheckbox()) {
    // Finds the box's left end as painting does: the cell's edge, or one past the tree box in the
    // tree column.
    int left = cell.left();
    if (column->IsTreeColumn()) left = TreeBoxRect(row, cell).right() + 1;
    if (CheckRect(cell, left).adjusted(-2, -2, 2, 2).contains(pos)) {
      ctrl_->ToggleCheck(row, column);
      return;
    }
  }
  // With Ctrl or Shift the press changes the selection and does not edit.
  if (!control && !shift && column && (ctrl_->IsEditOnClick() || wasFocusedCell)) {
    if (drags)
      pendingEdit_ = true;  // opened at the release unless the press becomes a drag
    else
      BeginEdit(row, column, nullptr);
  }
}

// Both are needed: a format to offer the records in, and the flag that permits dragging.
bool ReportView::DragsRows() const {
  return ctrl_->GetDragDropFormat() && (ctrl_->GetDragDropFlags() & xtpReportAllowDrag);
}

// A gap is numbered by the row below it, so 0 is above the first row and count is below the last.
// The half of the row decides: with first = 10 and rows of 20, an offset of 47 gives 10 + 2 + 0 =
// 12, and 52 gives 10 + 2 + 1 = 13. Points outside the body are brought to its edge first.
int ReportView::DropGapAt(const QPoint& p) const {
  const int count = ctrl_->GetRows()->GetCount();
  const QRect body = BodyRect();
  const int h = RowHeight();
  const int first = verticalScrollBar()->value();
  if (count == 0 || h <= 0) return 0;
  const int y = std::clamp(p.y(), body.top(), std::max(body.top(), body.bottom()));
  const int offset = y - body.top();
  int gap = first + offset / h + ((offset % h) >= h / 2 ? 1 : 0);
  return std::clamp(gap, 0, count);
}

// Moves by one row per call when the pointer is within half a row of the body's top or bottom, at
// least 4 pixels. Scrolling on takes repeated calls. The scroll bar holds the value to its range,
// so the ends need no test.
void ReportView::ScrollForDrag(const QPoint& p) {
  if (layoutDirty_) {  // the scroll range of rows added since the last paint
    Relayout();
    layoutDirty_ = false;
  }
  const QRect body = BodyRect();
  const int edge = std::max(4, RowHeight() / 2);
  QScrollBar* bar = verticalScrollBar();
  if (p.y() < body.top() + edge)
    bar->setValue(bar->value() - 1);
  else if (p.y() >= body.bottom() - edge)
    bar->setValue(bar->value() + 1);
}

// Repaints only on a change, as the gap stays the same over many moves. A negative gap removes the
// marker, since PaintDropMarker draws nothing for it.
void ReportView::SetDropMarker(int gap) {
  if (gap == dropGap_) return;
  dropGap_ = gap;
  viewport()->update();
}

void ReportView::PaintDropMarker(QPainter& p) {
  const int count = ctrl_->GetRows()->GetCount();
  if (dropGap_ < 0 || dropGap_ > count) return;
  const DWORD flags = ctrl_->GetDropMarkerFlags();
  const QRect body = BodyRect();
  const int h = RowHeight();
  // The gap's line on screen, counted from the first row shown. It may lie outside the body when
  // the target is scrolled away; the clip set by paintEvent then cuts the frame.
  const int y = body.top() + (dropGap_ - verticalScrollBar()->value()) * h;
  const QColor color = ToQ(ctrl_->GetPaintManager()->m_clrDropMarker);
  if (flags & xtpReportDropSelect) {
    // The target row framed: the row below the gap, or the last row below the end.
    const int top = dropGap_ < count ? y : y - h;
    p.setPen(QPen(color, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(1, top + 1, body.width() - 2, h - 2));
  }
  // The line is also the fallback when neither flag is set, so a drop target is marked in every
  // case. With both flags set, frame and line are drawn.
  if (flags & xtpReportDropBetween || !(flags & xtpReportDropSelect)) {
    // A line across the gap with a small tick at each end.
    const int line = std::clamp(y, body.top() + 1, std::max(body.top() + 1, body.bottom() - 1));
    p.fillRect(QRect(0, line - 1, body.width(), 2), color);
    p.fillRect(QRect(0, line - 4, 2, 8), color);
    p.fillRect(QRect(body.width() - 2, line - 4, 2, 8), color);
  }
}

void ReportView::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  if (dragArmed_ && (e->buttons() & Qt::LeftButton)) {
    const QPoint moved = pos - dragStart_;
    // Movement within the system's drag distance still counts as a click, so a slight shake of the
    // hand does not start a drag.
    if (std::abs(moved.x()) > GetSystemMetrics(SM_CXDRAG) || std::abs(moved.y()) > GetSystemMetrics(SM_CYDRAG)) {
      // Disarmed before the drag starts, so that neither the held-back click nor the edit can
      // follow it at the release.
      dragArmed_ = false;
      pendingClick_ = pendingEdit_ = false;
      ctrl_->DragSelectedRecords();
    }
    return;
  }
  // Reached when the left button is no longer down, or no drag was armed: an old press must not
  // turn into a drag later.
  dragArmed_ = false;
  if (resizing_) {
    // Counted from the press and not from the last move, so rounding does not add up: a column 80
    // wide, caught at 200 and pulled to 230, becomes 110. Left of its start the width ends at 0.
    const int w = std::max(0, resizeStartWidth_ + pos.x() - resizeStartX_);
    resizing_->SetWidth(w);  // the notification comes when the drag ends
    return;
  }
  // The cursor uses the same test as the press, so it shows exactly where a resize would begin.
  const bool edge = pos.y() < HeaderHeight() && ctrl_->GetReportHeader()->IsAllowColumnResize() && ResizeEdgeAt(pos.x());
  viewport()->setCursor(edge ? Qt::SplitHCursor : Qt::ArrowCursor);
}

void ReportView::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  if (e->button() == Qt::LeftButton && dragArmed_) {
    // The press did not become a drag: what it held back happens now.
    dragArmed_ = false;
    // Taken over and cleared before the control is called, so an event arriving during that call
    // finds nothing pending.
    const bool click = pendingClick_, edit = pendingEdit_;
    pendingClick_ = pendingEdit_ = false;
    if (pendingGeneration_ != generation_) return;
    CXTPReportRow* row = pendingRow_;
    CXTPReportColumn* column = pendingColumn_;
    if (click) {
      ctrl_->ClickRow(row, column, false, false);
      // Selecting the row may make the owner rebuild the rows, so the test is repeated before the
      // editor opens on it.
      if (pendingGeneration_ != generation_) return;
      if (column && ctrl_->IsEditOnClick()) BeginEdit(row, column, nullptr);
    } else if (edit) {
      BeginEdit(row, column, nullptr);
    }
    return;
  }
  if (resizing_ && e->button() == Qt::LeftButton) {
    CXTPReportColumn* column = resizing_;
    resizing_ = nullptr;
    const int w = column->GetWidth();
    // The start width goes back first, so ResizeColumn sees the change from the old to the new
    // width as one step, whatever the moves in between have set.
    column->SetWidth(resizeStartWidth_);
    ctrl_->ResizeColumn(column, w);
    return;
  }
  if (e->button() == Qt::LeftButton && pressedHeader_) {
    CXTPReportColumn* column = pressedHeader_;
    pressedHeader_ = nullptr;
    // Sorting needs press and release on the same column, so sliding off the header calls it off.
    if (pos.y() < HeaderHeight() && ColumnAt(pos.x()) == column && ctrl_->GetReportHeader()->IsAllowColumnSort()) {
      // Sorting reorders the rows, so an open edit is given up here and its text is not committed.
      CancelEdit();
      ctrl_->SortByColumn(column);
    }
    return;
  }
  // The point is handed on in screen coordinates, while the row and column are found with the
  // view's own.
  if (e->button() == Qt::RightButton) {
    const QPoint global = e->globalPosition().toPoint();
    if (pos.y() < HeaderHeight())
      ctrl_->HeaderRightClick(ColumnAt(pos.x()), POINT{global.x(), global.y()});
    else
      ctrl_->RightClick(RowAt(pos), ColumnAt(pos.x()), POINT{global.x(), global.y()});
  }
}

void ReportView::mouseDoubleClickEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  CXTPReportRow* row = RowAt(pos);
  CXTPReportColumn* column = ColumnAt(pos.x());
  if (!row || e->button() != Qt::LeftButton) return;
  if (row->IsGroupRow()) {
    ToggleExpand(row);
    return;
  }
  XTP_NM_REPORTRECORDITEM nm{};
  nm.pRow = row;
  nm.pColumn = column;
  nm.pItem = row->GetRecord() && column ? row->GetRecord()->GetItem(column) : nullptr;
  nm.nHyperlink = -1;
  ctrl_->SendNotifyMessage(NM_DBLCLK, &nm.hdr);
  // The press before may already have opened the editor; a second call would commit and reopen it.
  if (column && !editor_) BeginEdit(row, column, nullptr);
}

void ReportView::keyPressEvent(QKeyEvent* e) {
  CXTPReportRows* rows = ctrl_->GetRows();
  CXTPReportRow* focused = ctrl_->GetFocusedRow();
  // -1 stands for no starting point, also when a pinned row has the focus. Down then leads to row
  // 0, and Up to -2, which is brought to 0 below.
  int index = focused && !focused->IsHeaderRow() && !focused->IsFooterRow() ? focused->GetIndex() : -1;
  int target = index;
  switch (e->key()) {
    case Qt::Key_Up: target = index - 1; break;
    case Qt::Key_Down: target = index + 1; break;
    case Qt::Key_PageUp: target = index - VisibleRows(); break;
    case Qt::Key_PageDown: target = index + VisibleRows(); break;
    case Qt::Key_Home: target = 0; break;
    case Qt::Key_End: target = rows->GetCount() - 1; break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
      if (cols_.empty()) return;
      // If the focused column is hidden or missing, the step counts from the first visible one.
      // Left and Right move among visible columns and stop at the ends.
      int at = 0;
      for (size_t i = 0; i < cols_.size(); ++i)
        if (cols_[i].column == ctrl_->GetFocusedColumn()) at = static_cast<int>(i);
      at += e->key() == Qt::Key_Left ? -1 : 1;
      at = std::clamp(at, 0, static_cast<int>(cols_.size()) - 1);
      ctrl_->SetFocusedColumn(cols_[static_cast<size_t>(at)].column);
      viewport()->update();
      return;
    }
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The key is used up even when no editor opens, so it does not travel on to the parent.
      if (focused && ctrl_->GetFocusedColumn()) BeginEdit(focused, ctrl_->GetFocusedColumn(), nullptr);
      return;
    case Qt::Key_Space:
      if (focused && ctrl_->GetFocusedColumn() && focused->GetRecord()) {
        // Space toggles a check box. On a cell without one it goes on to the typing branch below
        // and starts the editor with a blank.
        CXTPReportRecordItem* item = focused->GetRecord()->GetItem(ctrl_->GetFocusedColumn());
        if (item && item->GetHasCheckbox()) {
          ctrl_->ToggleCheck(focused, ctrl_->GetFocusedColumn());
          return;
        }
      }
      break;
    case Qt::Key_C:
      // Without Ctrl the letter is ordinary typing and falls through.
      if (e->modifiers() & Qt::ControlModifier) {
        if (ctrl_->CanCopy()) ctrl_->Copy();
        return;
      }
      break;
    default: break;
  }
  if (target != index) {
    if (rows->GetCount() == 0) return;
    // A step past either end stops there: PageDown from row 95 of 100 with 10 visible aims at 105
    // and lands on 99.
    target = std::clamp(target, 0, rows->GetCount() - 1);
    CXTPReportRow* row = rows->GetAt(target);
    ctrl_->ClickRow(row, ctrl_->GetFocusedColumn(), false, e->modifiers() & Qt::ShiftModifier);
    ctrl_->EnsureVisible(row);
    return;
  }
  // Typing on a focused cell starts its editor with what was typed.
  const QString typed = e->text();
  // Control characters and shortcuts with Ctrl or Alt are left to the base class.
  if (!typed.isEmpty() && typed.at(0).isPrint() && focused && ctrl_->GetFocusedColumn() &&
      !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    BeginEdit(focused, ctrl_->GetFocusedColumn(), &typed);
    return;
  }
  QAbstractScrollArea::keyPressEvent(e);
}

void ReportView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // The layout comes first, because the editor's place is computed from the new column geometry.
  Relayout();
  PlaceEditor();
}

// Repaints instead of shifting pixels, since the header, the pinned rows and the frozen columns
// stay in place. The editor is a child widget and has to be moved along by hand.
void ReportView::scrollContentsBy(int, int) {
  PlaceEditor();
  viewport()->update();
}

bool ReportView::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    CXTPReportRow* row = RowAt(help->pos());
    CXTPReportColumn* column = ColumnAt(help->pos().x());
    CXTPReportRecordItem* item = row && row->GetRecord() && column ? row->GetRecord()->GetItem(column) : nullptr;
    QString tip;
    if (item) {
      tip = ToQ(item->GetTooltip());
      if (tip.isEmpty()) {
        // The whole caption when the cell cuts it.
        const QString caption = ToQ(item->GetCaption(column));
        const QRect cell = CellRect(row, column);
        // Mirrors the painting, which keeps 3 pixels free on each side of the caption. A cell that
        // shows its text in full gives no tooltip.
        if (fontMetrics().horizontalAdvance(caption) > cell.width() - 6) tip = caption;
      }
    } else if (help->pos().y() < HeaderHeight() && column) {
      tip = ToQ(column->GetCaption());
    }
    if (tip.isEmpty()) {
      // Hides the tip of the cell the pointer has left; it would stay up over an empty one.
      QToolTip::hideText();
    } else {
      // Cell texts are the user's data: never let the tooltip read them as markup.
      QToolTip::showText(help->globalPos(), ToolTipHtml(tip), this);
    }
    // Reported as handled in both cases, so the base class adds no tooltip of its own.
    return true;
  }
  return QAbstractScrollArea::viewportEvent(e);
}

// The text is escaped before it goes into the paragraph, so angle brackets in a cell appear as
// typed. The pre setting keeps its line breaks and runs of spaces.
QString ReportView::ToolTipHtml(const QString& plain) {
  return QStringLiteral("<p style='white-space:pre'>") + plain.toHtmlEscaped() + QStringLiteral("</p>");
}

void ReportView::ToggleExpand(CXTPReportRow* row) {
  // An open editor refers to a row that may be deleted below, so it goes first.
  CancelEdit();
  if (row->IsGroupRow()) {
    // Group rows: hide or show the rows after it up to the next group of its level.
    row->m_nFlags ^= CXTPReportRow::kCollapsed;
    // Rebuilding keeps the records; collapsed groups are kept by caption.
    const CString caption = static_cast<CXTPReportGroupRow*>(row)->GetCaption();
    // The flag has just been flipped. Collapsing can delete the rows in place; expanding needs
    // them made anew, which is left to Populate. The caption has to leave the set before that, or
    // the group would be collapsed again.
    if (!row->IsExpanded()) {
      collapsedGroups_.insert(caption.ToStdString());
      ApplyGroupCollapse();
    } else {
      collapsedGroups_.erase(caption.ToStdString());
      ctrl_->Populate();
    }
    return;
  }
  // A tree row keeps its state itself, and the rows are then rebuilt to match.
  row->SetExpanded(!row->IsExpanded());
  ctrl_->Populate();
}

void ReportView::ApplyGroupCollapse() {
  // Removes the rows under collapsed groups from the rows collection.
  CXTPReportRows* rows = ctrl_->GetRows();
  auto& items = rows->items_;
  std::vector<CXTPReportRow*> kept;
  kept.reserve(items.size());
  // -1 means nothing is being hidden. After a collapsed group of level 0 it is 0: data rows and
  // groups of level 1 or deeper go, until the next group of level 0 ends it. Rows must therefore
  // come in display order, groups before their contents.
  int hideBelow = -1;  // group level under which rows are hidden
  for (CXTPReportRow* r : items) {
    if (r->IsGroupRow()) {
      if (hideBelow >= 0 && r->GetGroupLevel() > hideBelow) {
        // The control drops its references to the row before it is deleted. A nested group goes
        // without a look at its own state, which stays in collapsedGroups_ for the time its parent
        // is opened again.
        ctrl_->ForgetRow(r);
        delete static_cast<CXTPReportGroupRow*>(r);
        continue;
      }
      hideBelow = -1;
      // The state is found by caption alone, so groups with the same caption are collapsed
      // together.
      const bool collapsed = collapsedGroups_.count(static_cast<CXTPReportGroupRow*>(r)->GetCaption().ToStdString()) > 0;
      if (collapsed) {
        r->m_nFlags |= CXTPReportRow::kCollapsed;
        hideBelow = r->GetGroupLevel();
      }
      kept.push_back(r);
      continue;
    }
    if (hideBelow >= 0) {
      ctrl_->ForgetRow(r);
      delete r;
      continue;
    }
    kept.push_back(r);
  }
  // The removed rows are already deleted; the old list that now sits in kept ends with this
  // function without touching them.
  items.swap(kept);
  // A row's index is its place in the body: RowRectOf and the arrow keys count with it, so it must
  // have no holes after the removal.
  for (size_t i = 0; i < items.size(); ++i) items[i]->m_nIndex = static_cast<int>(i);
  // The scroll range is now too long for the rows left. It is corrected at the next paint, or by
  // ScrollForDrag if that comes first.
  layoutDirty_ = true;
  viewport()->update();
}

// The owner is notified first, and the built-in action follows only if it returned 0, the rows are
// still the same and the cell has an item. The built-in actions ask RequestEdit for permission, as
// typing does.
void ReportView::PressButton(CXTPReportRow* row, CXTPReportColumn* column, CXTPReportInplaceButton* button, bool upperHalf) {
  CancelEdit();
  XTP_NM_REPORTINPLACEBUTTON nm{};
  nm.pRow = row;
  nm.pColumn = column;
  nm.pItem = row->GetRecord() ? row->GetRecord()->GetItem(column) : nullptr;
  nm.nHyperlink = -1;
  nm.pButton = button;
  const unsigned generation = generation_;
  const LRESULT handled = ctrl_->SendNotifyMessage(XTP_NM_REPORT_INPLACEBUTTONDOWN, &nm.hdr);
  if (handled || !nm.pItem || generation != generation_) return;
  // Unhandled: the combo button opens the constraint list, the spin button steps a number.
  if (button->GetID() == XTP_ID_REPORT_COMBOBUTTON) {
    CXTPReportRecordItemEditOptions* options = nm.pItem->GetEditOptions(column);
    // Opened with its list down, as a press on the arrow expects. Without constraints there is no
    // list, and the press has no further effect.
    if (options && options->GetConstraints()->GetCount() > 0 && ctrl_->RequestEdit(row, column))
      OpenEditor(row, column, nullptr, true);
  } else if (button->GetID() == XTP_ID_REPORT_SPINBUTTON && ctrl_->RequestEdit(row, column)) {
    double value = 0;
    const CString text = nm.pItem->GetEditText(column);
    // Text that is no number reads as 0 and is stepped from there. With a step of 5 and a maximum
    // of 10, a cell showing 9 goes to 14 and is held to 10. The clamp needs a minimum not above
    // the maximum.
    value = QString::fromUtf16(text.GetString(), text.GetLength()).toDouble();
    value += upperHalf ? button->m_nSpinStep : -button->m_nSpinStep;
    value = std::clamp(value, double(button->m_nSpinMin), double(button->m_nSpinMax));
    // Committed at once without an editor, along the same way as typed text.
    ctrl_->CommitEdit(row, column, FromQ(QString::number(value)));
  }
}

// ---- in-place editor -------------------------------------------------------------
bool ReportView::BeginEdit(CXTPReportRow* row, CXTPReportColumn* column, const QString* typed) {
  if (editor_) CommitOpenEdit();
  // Group rows and rows without a record have nothing to edit.
  if (!row || !column || row->IsGroupRow() || !row->GetRecord()) return false;
  CXTPReportRecordItem* item = row->GetRecord()->GetItem(column);
  // Cells with a check box are changed by toggling and get no text editor.
  if (!item || item->GetHasCheckbox()) return false;
  const unsigned generation = generation_;
  // The owner may refuse here, before a widget exists.
  if (!ctrl_->RequestEdit(row, column)) return false;
  if (generation != generation_) return false;  // the owner rebuilt the rows
  OpenEditor(row, column, typed, false);
  return editor_ != nullptr;
}

// Expects a row with a record and an item in the column, which both callers have checked. The cell
// is remembered in editRow_ and editColumn_ before the widget is placed, because PlaceEditor reads
// them. Constraints give a combo box, anything else a line edit; dropDown matters for the combo
// alone. With typed set, that text replaces the cell's own.
void ReportView::OpenEditor(CXTPReportRow* row, CXTPReportColumn* column, const QString* typed, bool dropDown) {
  CXTPReportRecordItem* item = row->GetRecord()->GetItem(column);
  CXTPReportRecordItemEditOptions* options = item->GetEditOptions(column);
  // Must come before PlaceEditor, which finds no rectangle for a row that is off screen.
  ctrl_->EnsureVisible(row);
  editRow_ = row;
  editColumn_ = column;
  const QString start = ToQ(item->GetEditText(column));
  if (options && options->GetConstraints()->GetCount() > 0) {
    auto* combo = new QComboBox(viewport());
    // With m_bConstraintEdit the user can just pick from the list; otherwise free text is allowed
    // too.
    combo->setEditable(!options->m_bConstraintEdit);
    CXTPReportRecordItemConstraints* cs = options->GetConstraints();
    int current = -1;
    for (int i = 0; i < cs->GetCount(); ++i) {
      const QString caption = ToQ(cs->GetAt(i)->m_strConstraint);
      combo->addItem(caption);
      // The first match wins if an entry occurs twice. Without a match the index stays -1, and a
      // combo that is not editable starts with nothing chosen.
      if (caption == start && current < 0) current = i;
    }
    if (combo->isEditable()) {
      combo->setEditText(typed ? *typed : start);
    } else {
      combo->setCurrentIndex(current);
    }
    // The commit takes the combo down, so it is queued and runs once the combo's own signal has
    // been dealt with.
    connect(combo, QOverload<int>::of(&QComboBox::activated), this, [this](int) {
      if (!inCommit_) QMetaObject::invokeMethod(this, [this] { CommitOpenEdit(); }, Qt::QueuedConnection);
    });
    editor_ = combo;
    combo->installEventFilter(this);
    // In an editable combo the keys and the focus go to the inner line edit, so the filter has to
    // sit there as well; eventFilter accepts children of the editor for this reason.
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
    PlaceEditor();
    combo->show();
    combo->setFocus();
    if (dropDown) combo->showPopup();
  } else {
    auto* edit = new QLineEdit(viewport());
    edit->setFrame(false);
    if (options && (options->m_dwEditStyle & ES_PASSWORD)) edit->setEchoMode(QLineEdit::Password);
    if (options && options->m_nMaxLength > 0) edit->setMaxLength(options->m_nMaxLength);
    // Opens read-only, so the text can still be marked and copied.
    if (options && !options->m_bAllowEdit) edit->setReadOnly(true);
    const int a = column->GetAlignment();
    edit->setAlignment((a & DT_RIGHT) ? Qt::AlignRight : (a & DT_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft);
    edit->setText(typed ? *typed : start);
    // The old text is marked, so typing replaces it. After a typed start nothing is marked, or the
    // second key would wipe out the first.
    if (!typed) edit->selectAll();
    editor_ = edit;
    edit->installEventFilter(this);
    PlaceEditor();
    edit->show();
    edit->setFocus();
  }
  viewport()->update();
}

// Called when the editor opens and after scrolling or resizing. A cell that has left the screen
// hides the widget, and it is shown again whenever there is a rectangle for it. One pixel is kept
// free around it, so the cell's lines stay visible.
void ReportView::PlaceEditor() {
  if (!editor_ || !editRow_ || !editColumn_) return;
  const QRect cell = CellRect(editRow_, editColumn_);
  if (cell.isNull()) {
    editor_->hide();
    return;
  }
  editor_->setGeometry(cell.adjusted(1, 1, -1, -1));
  editor_->show();
}

// Without an editor both casts give null, and the result is an empty string.
QString ReportView::EditorText() const {
  if (auto* combo = qobject_cast<QComboBox*>(editor_)) return combo->currentText();
  if (auto* edit = qobject_cast<QLineEdit*>(editor_)) return edit->text();
  return QString();
}

// Text, row and column are read before DropEditor clears them. The editor is gone before the
// control hears of the value, so an owner that opens something or rebuilds rows in its handler
// finds no edit in progress. inCommit_ stops a second commit from within that call.
void ReportView::CommitOpenEdit() {
  if (!editor_ || inCommit_) return;
  inCommit_ = true;
  const QString text = EditorText();
  CXTPReportRow* row = editRow_;
  CXTPReportColumn* column = editColumn_;
  DropEditor();
  // The owner may rebuild the rows from its notification: nothing after this uses them.
  ctrl_->CommitEdit(row, column, FromQ(text));
  inCommit_ = false;
  viewport()->update();
}

// Ends the edit without handing its text to the control.
void ReportView::CancelEdit() {
  if (!editor_) return;
  DropEditor();
}

void ReportView::DropEditor() {
  QWidget* e = editor_;
  // The members are cleared before the widget is touched, so that events caused by hiding it find
  // no open editor.
  editor_ = nullptr;
  editRow_ = nullptr;
  editColumn_ = nullptr;
  if (e) {
    e->removeEventFilter(this);
    e->hide();
    // Deleted later, since this may run from within the editor's own event, as with Escape in
    // eventFilter.
    e->deleteLater();
    if (isVisible()) setFocus(Qt::OtherFocusReason);
  }
}

bool ReportView::eventFilter(QObject* watched, QEvent* e) {
  // Covers the editor itself and a direct child such as the combo's line edit; events of other
  // objects go to the base class.
  if (editor_ && (watched == editor_ || watched->parent() == editor_)) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() == Qt::Key_Escape) {
        CancelEdit();
        // True uses the key up, so the widget does not act on it as well.
        return true;
      }
      // Tab ends the edit like Return, and being used up here it does not move the focus on.
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) {
        CommitOpenEdit();
        return true;
      }
    } else if (e->type() == QEvent::FocusOut) {
      auto* combo = qobject_cast<QComboBox*>(editor_);
      // The combo's own list takes the focus while it is open.
      if (!(combo && combo->view() && combo->view()->isVisible()))
        QMetaObject::invokeMethod(this, [this] {
          // Looked at once the focus has settled: it may have moved within the editor or come back
          // to it, and then the edit goes on. The editor may also be gone by the time this runs,
          // hence the first test.
          if (editor_ && !editor_->hasFocus() && !(editor_->focusWidget() && editor_->focusWidget()->hasFocus()))
            CommitOpenEdit();
        }, Qt::QueuedConnection);
    }
  }
  return QAbstractScrollArea::eventFilter(watched, e);
}

// How the control tells the view of a change. New rows raise the generation before anything else,
// so code that called into the control sees on return that its pointers are old. New rows or
// columns renew the layout; other changes just repaint.
void ReportView::ModelChanged(ReportChange change) {
  if (change == ReportChange::Rows) ++generation_;
  if (change == ReportChange::Rows || change == ReportChange::Columns) {
    if (change == ReportChange::Rows && !inCommit_) {
      // Rows are rebuilt: an open editor points at a row that is gone.
      if (editor_) DropEditor();
      if (!collapsedGroups_.empty()) {
        ApplyGroupCollapse();
        // ApplyGroupCollapse has already marked the layout and asked for a repaint, so nothing is
        // left to do here.
        return;
      }
    }
    layoutDirty_ = true;
    // Done at once and not left to the next paint, so that scroll ranges and cell rectangles are
    // right for calls that follow immediately.
    Relayout();
    layoutDirty_ = false;
  }
  viewport()->update();
}
