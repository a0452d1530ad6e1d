#pragma once
// The column set-up of the framework's grids on the grid control kit
// (CMyGridCtrl, CFilterBarGridCtrl): columns declared by the report
// control's column-definition texts, its five per-language lists, and
// caption-and-width and width lists.
//
// Contract:
//  - The functions of namespace gridcols take the grid first; a null grid
//    gives 0 (or null), null texts give the neutral result noted. They build
//    platform grid columns (InsertColumn with image -1 and the caption hidden
//    by an image) and touch nothing else of the grid.
//  - Alignments are the header-control values: left 0, HDF_RIGHT 1,
//    HDF_CENTER 2. Texts longer than the formats' item limits are cut.
//  - CGridColumnSetup<Grid> gives a grid class the members of the same names
//    (forwarding to gridcols with the grid itself) and the members that the
//    report control has and a grid keeps only for the same calls: AllowEdit,
//    ResetContent, SetModified, SetRecordModified, ResetColumnConstraints.
#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/kits/grid/grid_ctrl.h"

struct sqlite3;

namespace gridcols {

// Columns from a column-definition text (the report control's grammar; in the
// grid only '?', '#', the alignment marks, the width and the width cap of the
// K/X/k/x letters take effect). Inserted at `itemIndex`; hidden when marked,
// when `itemIndex` is `hiddenIndex` or the width is 0 or less. Returns where
// the next column's definition starts (null without a definition).
BRENNIC_API const TCHAR* AddNewColumn(CBCGPGridCtrl* grid, int itemIndex, LPCTSTR caption, LPCTSTR spec,
                                      LPCTSTR specEnd, int defaultWidth, int insideDefault, int hiddenIndex);
BRENNIC_API int InitReportColumns2(CBCGPGridCtrl* grid, LPCTSTR text, int defaultWidth, TCHAR separator,
                                   int insideDefault, int hiddenIndex, int leadingColumns);
BRENNIC_API int InitReportColumns(CBCGPGridCtrl* grid, LPCTSTR captions, LPCTSTR specs, int defaultWidth,
                                  TCHAR separator, int insideDefault, int hiddenIndex, int leadingColumns);
// One column of the five lists: its caption, width and visibility; of the
// modifiers only '?' and the alignment marks; the header text centred.
// Returns the text after the type letter (null without types).
BRENNIC_API const TCHAR* AddNewColumn2(CBCGPGridCtrl* grid, int itemIndex, LPCTSTR caption, LPCTSTR constraints,
                                       LPCTSTR types, LPCTSTR modifiers, int width, int visible);
BRENNIC_API int InitReportColumns3(CBCGPGridCtrl* grid, LPCTSTR captions, LPCTSTR constraints, LPCTSTR types,
                                   LPCTSTR modifiers, LPCTSTR widths, int defaultWidth, int leadingColumns, int build);
BRENNIC_API int ResetColumns(CBCGPGridCtrl* grid, LPCTSTR captions, LPCTSTR constraints, LPCTSTR types,
                             LPCTSTR modifiers, LPCTSTR widths, int defaultWidth, int leadingColumns);
BRENNIC_API int InitReportColumnsByLangId(CBCGPGridCtrl* grid, sqlite3* db, int company, LPCTSTR menuCode,
                                          int language, int line, int* childCount, int* childColumnCount,
                                          int defaultWidth, int leadingColumns, int build);
BRENNIC_API int ResetColumnsByLangId(CBCGPGridCtrl* grid, sqlite3* db, int company, LPCTSTR menuCode, int line,
                                     int* childCount, int* childColumnCount, int language, int defaultWidth,
                                     int leadingColumns);
// "caption:[?][g][-_<>]width" items separated by ';', else TAB, else ','; the
// number of columns inserted (the leading one of `leadingWidth` included).
BRENNIC_API int ResetColumnsCaptionAndWidth(CBCGPGridCtrl* grid, LPCTSTR list, int defaultWidth, int leadingWidth);
// Widths from ';' items from `firstColumn` on: an empty item `emptyWidth`, 0
// or no number `zeroWidth`. The index after the last column set.
BRENNIC_API int ResetColumnWidthByText(CBCGPGridCtrl* grid, LPCTSTR list, int firstColumn, int emptyWidth,
                                       int zeroWidth);

}  // namespace gridcols

// Derive a grid class `Grid` (a CBCGPGridCtrl) from CGridColumnSetup<Grid>.
template <class Grid>
class CGridColumnSetup {
 public:
  // AllowEdit(non-zero) clears read-only and the whole-row selection;
  // AllowEdit(0) sets read-only.
  void AllowEdit(int allow) {
    Self()->SetReadOnly(allow ? FALSE : TRUE);
    if (allow) Self()->SetWholeRowSel(FALSE);
  }
  void ResetContent() { Self()->RemoveAll(); }
  // The grid keeps no modified state: both do nothing and return 0.
  int SetModified(CBCGPGridItem* item, BYTE modified, int, int, BYTE redraw, int, DWORD, LPCTSTR) { return 0; }
  int SetRecordModified(UINT commandId, CBCGPGridRow* row, CBCGPGridItem* item, int updated, int added,
                        int markerColumn, BYTE* lastRow = nullptr) {
    return 0;
  }
  // Grid columns have no constraint lists: nothing done, 0.
  int ResetColumnConstraints(int column, LPCTSTR list) { return 0; }

  const TCHAR* AddNewColumn(int itemIndex, LPCTSTR caption, LPCTSTR spec, LPCTSTR specEnd, int defaultWidth,
                            int insideDefault, int hiddenIndex) {
    return gridcols::AddNewColumn(Self(), itemIndex, caption, spec, specEnd, defaultWidth, insideDefault, hiddenIndex);
  }
  const TCHAR* AddNewColumn2(int itemIndex, LPCTSTR caption, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers,
                             int width, int visible) {
    return gridcols::AddNewColumn2(Self(), itemIndex, caption, constraints, types, modifiers, width, visible);
  }
  int InitReportColumns2(LPCTSTR text, int defaultWidth, TCHAR separator, int insideDefault, int hiddenIndex,
                         int leadingColumns) {
    return gridcols::InitReportColumns2(Self(), text, defaultWidth, separator, insideDefault, hiddenIndex,
                                        leadingColumns);
  }
  int InitReportColumns(LPCTSTR captions, LPCTSTR specs, int defaultWidth, TCHAR separator, int insideDefault,
                        int hiddenIndex, int leadingColumns) {
    return gridcols::InitReportColumns(Self(), captions, specs, defaultWidth, separator, insideDefault, hiddenIndex,
                                       leadingColumns);
  }
  int InitReportColumns3(LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, LPCTSTR widths,
                         int defaultWidth, int leadingColumns, int build) {
    return gridcols::InitReportColumns3(Self(), captions, constraints, types, modifiers, widths, defaultWidth,
                                        leadingColumns, build);
  }
  int ResetColumns(LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, LPCTSTR widths,
                   int defaultWidth, int leadingColumns) {
    return gridcols::ResetColumns(Self(), captions, constraints, types, modifiers, widths, defaultWidth,
                                  leadingColumns);
  }
  int InitReportColumnsByLangId(sqlite3* db, int company, LPCTSTR menuCode, int language, int line, int* childCount,
                                int* childColumnCount, int defaultWidth, int leadingColumns, int build) {
    return gridcols::InitReportColumnsByLangId(Self(), db, company, menuCode, language, line, childCount,
                                               childColumnCount, defaultWidth, leadingColumns, build);
  }
  int ResetColumnsByLangId(sqlite3* db, int company, LPCTSTR menuCode, int line, int* childCount,
                           int* childColumnCount, int language, int defaultWidth, int leadingColumns) {
    return gridcols::ResetColumnsByLangId(Self(), db, company, menuCode, line, childCount, childColumnCount, language,
                                          defaultWidth, leadingColumns);
  }
  int ResetColumnsCaptionAndWidth(LPCTSTR list, int defaultWidth, int leadingWidth) {
    return gridcols::ResetColumnsCaptionAndWidth(Self(), list, defaultWidth, leadingWidth);
  }
  int ResetColumnWidthByText(LPCTSTR list, int firstColumn, int emptyWidth, int zeroWidth) {
    return gridcols::ResetColumnWidthByText(Self(), list, firstColumn, emptyWidth, zeroWidth);
  }

 private:
  Grid* Self() { return static_cast<Grid*>(this); }
};
