#pragma once
// The painted Qt view of CXTPReportControl (private to the kit).
#include <QAbstractScrollArea>
#include <QPointer>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/kits/report/report_control.h"
#include "platform/ui/dc.h"
#include "platform/ui/gdi_qt.h"

// The icon strip of a control; null when it has none.
const QImage* ReportIconStrip(const CXTPReportControl* control);

class ReportView : public QAbstractScrollArea {
 public:
  ReportView(CXTPReportControl* control, QWidget* parent);
  ~ReportView() override;

  void ModelChanged(ReportChange change);
  void Relayout();
  int RowHeight() const;
  int HeaderHeight() const;
  int VisibleRows() const;
  QRect BodyRect() const;
  QRect RowRectOf(const CXTPReportRow* row) const;
  QRect CellRect(const CXTPReportRow* row, const CXTPReportColumn* column) const;
  QRect ColumnRectOf(const CXTPReportColumn* column) const {
    for (const auto& g : cols_)
      if (g.column == column) return QRect(ColumnX(g), HeaderHeight(), g.width, viewport()->height() - HeaderHeight());
    return QRect();
  }
  bool BeginEdit(CXTPReportRow* row, CXTPReportColumn* column, const QString* typed);
  bool IsEditing() const { return editor_ != nullptr; }
  void CommitOpenEdit();
  void CancelEdit();
  QWidget* Editor() const { return editor_; }
  // The gap between body rows nearest the point: 0 above the first row, the
  // row count below the last.
  int DropGapAt(const QPoint& p) const;
  // Scrolls a row when a drag is near the top or bottom edge of the body.
  void ScrollForDrag(const QPoint& p);
  // Shows the drop marker at a gap (-1 hides it).
  void SetDropMarker(int gap);
  static QString ToolTipHtml(const QString& plain);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool viewportEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  struct ColumnGeom {
    CXTPReportColumn* column;
    int x;      // in content coordinates (frozen: viewport coordinates)
    int width;  // as drawn
    bool frozen;
  };
  int PinnedHeaderHeight() const;
  int PinnedFooterHeight() const;
  int ColumnX(const ColumnGeom& g) const;
  const ColumnGeom* GeomOf(const CXTPReportColumn* column) const;
  CXTPReportRow* RowAt(const QPoint& p) const;
  CXTPReportColumn* ColumnAt(int x) const;
  CXTPReportColumn* ResizeEdgeAt(int x) const;
  QRect TreeBoxRect(const CXTPReportRow* row, const QRect& cell) const;
  QRect CheckRect(const QRect& cell, int left) const;
  std::vector<std::pair<CXTPReportInplaceButton*, QRect>> InplaceButtons(const CXTPReportRow* row,
                                                                         CXTPReportColumn* column) const;
  std::vector<std::pair<CXTPReportRecordItemControl*, QRect>> ItemControls(CXTPReportRecordItem* item,
                                                                           const QRect& cell) const;
  void PaintHeader(QPainter& p);
  void PaintRow(QPainter& p, CXTPReportRow* row, const QRect& rect);
  // Takes the painter back from the paint's DC after a cell drew through it.
  void HandBackPainter() {
    if (paintDC_) platform::ui::HandBackPainter(paintDC_->m_hDC);
  }
  void ToggleExpand(CXTPReportRow* row);
  void ApplyGroupCollapse();
  void PressButton(CXTPReportRow* row, CXTPReportColumn* column, CXTPReportInplaceButton* button, bool upperHalf);
  void OpenEditor(CXTPReportRow* row, CXTPReportColumn* column, const QString* typed, bool dropDown);
  void PlaceEditor();
  QString EditorText() const;
  void DropEditor();

  CXTPReportControl* ctrl_;
  std::vector<ColumnGeom> cols_;
  int frozenWidth_ = 0;
  int contentWidth_ = 0;
  bool layoutDirty_ = true;
  unsigned generation_ = 0;  // counts row rebuilds: row pointers of an older one are gone
  CXTPReportColumn* resizing_ = nullptr;
  int resizeStartX_ = 0;
  int resizeStartWidth_ = 0;
  CXTPReportColumn* pressedHeader_ = nullptr;
  QPointer<QWidget> editor_;
  CXTPReportRow* editRow_ = nullptr;
  CXTPReportColumn* editColumn_ = nullptr;
  bool inCommit_ = false;
  std::set<std::u16string> collapsedGroups_;
  CDC* paintDC_ = nullptr;  // the DC of the paint under way (null outside paintEvent)
  // Dragging rows: a left press on a row of a control that drags arms it; the
  // click that would collapse a selection and the editor that a click opens
  // wait for the release, so that a drag can take the selected rows.
  bool dragArmed_ = false;
  QPoint dragStart_;
  CXTPReportRow* pendingRow_ = nullptr;  // valid while generation_ is pendingGeneration_
  CXTPReportColumn* pendingColumn_ = nullptr;
  unsigned pendingGeneration_ = 0;
  bool pendingClick_ = false;
  bool pendingEdit_ = false;
  int dropGap_ = -1;
  bool DragsRows() const;
  void PaintDropMarker(QPainter& p);
};
