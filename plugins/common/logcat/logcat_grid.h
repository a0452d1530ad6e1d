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

// Adds `record` as the grid's last row, selects it and shows it; 1.
int AddLogcatRecordRow(CBCGPGridCtrl* grid, const logcat_record_s* record, BOOL redraw);
// Adds records [first, last) of a batch: one layout pass, the last row
// selected and shown. The number added.
int AddLogcatRecordRows(CBCGPGridCtrl* grid, const logcat_record_s* const* first, const logcat_record_s* const* last);

}  // namespace kvlog
