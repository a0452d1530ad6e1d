#pragma once
// The log grid of the tool plug-ins: a grid with a filter bar and the eight
// columns of a logcat line (Line, Date, Time, LogLV, PID, Thread, Tag,
// Message), its layout kept under "FilterBarGrid".
//
// One source compiled into each plug-in that shows logcat lines (Siltra,
// Phelmor), never exported: the framework's own CFilterBarGridCtrl is a
// different class with other filter rules, so this one lives in kvlog.
#include "logcat_record.h"
#include "platform/kits/grid/grid_ctrl.h"
#include "platform/sys/runtime_class.h"

namespace kvlog {

inline constexpr int kLogcatColumnCount = 8;

// ---- loggrid (logcat_grid.cpp)
class CFilterBarGridCtrl : public CBCGPGridCtrl, public CObject {
  DECLARE_DYNCREATE(CFilterBarGridCtrl)

 public:
  CFilterBarGridCtrl() = default;
  ~CFilterBarGridCtrl() override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  BOOL OnTrackHeader() override { return FALSE; }
  // TRUE when the row of `item` is to be hidden by `filter` in `column`.
  BOOL IsItemFilteredByFilterBar(CBCGPGridItem* item, int column, const CString& filter) override;
};

// Filter rules (letter case ignored):
//  - Time: alternatives separated by the word "or" between blanks
//    ("07:33 or 08:01"), each trimmed; the row stays when its label contains
//    a non-empty one. A filter without a non-empty alternative hides nothing.
//  - LogLV: levels compared by logcat priority V < D < I < W < E < F; the
//    filter is a level letter or Android's priority number (2 V .. 7 F),
//    after leading blanks and '<', '>', '=': with a '<' the rows below it
//    stay, else with a '>' those above it, else those equal to it. A cell
//    that holds no level letter counts as below V. A filter that names no
//    level is matched as in any other column.
//  - Other columns: the grid's own rule (the label contains the text).

// Adds `record` as the grid's last row (cell 0 the line index as an
// integer, then date, time, level, pid, tid, tag, message as texts); when
// the row is shown it is selected and scrolled to. 1 (0 for a null grid or
// record). A text that cannot be allocated throws, and no row is added.
int AddLogcatRecordRow(CBCGPGridCtrl* grid, const logcat_record_s* record, BOOL redraw);
// Adds records [first, last) of a batch (null entries skipped) without a
// redraw each, then lays out once and selects and shows the newest shown
// row. The number added. Called on the UI thread only.
int AddLogcatRecordRows(CBCGPGridCtrl* grid, const logcat_record_s* const* first, const logcat_record_s* const* last);

}  // namespace kvlog
