#pragma once
// The painted Qt view of CBCGPGridCtrl (private to the kit).
#include <QAbstractScrollArea>
#include <QPointer>

#include "platform/kits/grid/grid_ctrl.h"

class QLineEdit;

class GridView : public QAbstractScrollArea {
 public:
  GridView(CBCGPGridCtrl* grid, QWidget* parent);
  ~GridView() override;

  // Header, filter bar and body rectangles, scroll ranges; the grid's header
  // rectangle and header cells follow.
  void Relayout();
  int RowHeight() const { return rowHeight_; }
  int FilterBarHeight() const;
  QRect BodyRect() const;
  int VisibleRows() const;
  // Left edge of a visible column in viewport coordinates (-1 hidden).
  bool ColumnEdges(int column, int* left, int* right) const;
  QRect CellRect(int position, int column) const;
  QRect FilterRect(int column) const;
  void PlaceEditorAgain();
  bool BeginEdit(int position, int column, const QString* typed);
  bool BeginFilterEdit(int column);
  bool IsEditing() const { return editor_ != nullptr; }
  void EndEdit(bool apply);
  QLineEdit* Editor() const { return editor_; }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  int ColumnAt(int x) const;
  int ResizeEdgeAt(int x) const;
  void PaintRow(QPainter& p, int position, const QRect& rect);
  void PaintFilterBar(QPainter& p, const QRect& rect);

  CBCGPGridCtrl* grid_;
  int rowHeight_ = 20;
  int resizing_ = -1;
  int resizeStartX_ = 0;
  int resizeStartWidth_ = 0;
  QPointer<QLineEdit> editor_;
  int editPosition_ = -1;  // -1 with editColumn_ >= 0: a filter box
  int editColumn_ = -1;
  bool inEnd_ = false;
};
