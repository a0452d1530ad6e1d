#pragma once
// CMyGridCtrl: the framework's grid on the grid control kit, with a header of
// several lines whose cells span columns and lines (the extended column
// information takes the place of the grid's own), columns declared by the
// report control's column-definition texts and five per-language lists, and
// its column layout kept under the name "MultiLineHeaderGrid".
//
// Contract:
//  - Created by name as "CMyGridCtrl" (CRuntimeClass). On creation: sort mark
//    on, header with flags 5, read-only off, whole-row selection on, a row
//    header 30 pixels wide, then the saved layout restored (a layout of other
//    columns is ignored). On destruction the layout is saved.
//  - The header is one header line times the line count of GetColumnsInfoEx()
//    tall; its cells are laid out before every drawing and printing of the
//    header and placed again after every change of position, size or scroll.
//    The user cannot drag column edges (OnTrackHeader answers FALSE).
//  - AllowEdit(non-zero) clears read-only and the whole-row selection;
//    AllowEdit(0) sets read-only.
//  - The column set-up functions of namespace gridcols serve every grid class
//    of the framework; the members of the same names forward to them.
#include "brennic_api.h"
#include "platform/base/types.h"
#include "platform/kits/grid/grid_ctrl.h"
#include "platform/sys/runtime_class.h"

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

class BRENNIC_API CMyGridCtrl : public CBCGPGridCtrl, public CObject {
  DECLARE_DYNCREATE(CMyGridCtrl)

 public:
  static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(CMyGridCtrl); }
  CMyGridCtrl();
  ~CMyGridCtrl() override;

  CBCGPGridColumnsInfo& GetColumnsInfo() override { return m_ColumnsEx; }
  const CBCGPGridColumnsInfo& GetColumnsInfo() const override { return m_ColumnsEx; }
  CBCGPGridColumnsInfoEx& GetColumnsInfoEx() { return m_ColumnsEx; }

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnPosSizeChanged() override;
  void OnDrawHeader(CDC* dc) override;
  CRect OnGetHeaderRect(CDC* dc, const CRect& rectGrid) override;
  void OnPrintHeader(CDC* dc, CPrintInfo* info) override;
  BOOL OnTrackHeader() override { return FALSE; }

  void AllowEdit(int allow);
  void ResetContent() { RemoveAll(); }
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
    return gridcols::AddNewColumn(this, itemIndex, caption, spec, specEnd, defaultWidth, insideDefault, hiddenIndex);
  }
  const TCHAR* AddNewColumn2(int itemIndex, LPCTSTR caption, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers,
                             int width, int visible) {
    return gridcols::AddNewColumn2(this, itemIndex, caption, constraints, types, modifiers, width, visible);
  }
  int InitReportColumns2(LPCTSTR text, int defaultWidth, TCHAR separator, int insideDefault, int hiddenIndex,
                         int leadingColumns) {
    return gridcols::InitReportColumns2(this, text, defaultWidth, separator, insideDefault, hiddenIndex,
                                        leadingColumns);
  }
  int InitReportColumns(LPCTSTR captions, LPCTSTR specs, int defaultWidth, TCHAR separator, int insideDefault,
                        int hiddenIndex, int leadingColumns) {
    return gridcols::InitReportColumns(this, captions, specs, defaultWidth, separator, insideDefault, hiddenIndex,
                                       leadingColumns);
  }
  int InitReportColumns3(LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, LPCTSTR widths,
                         int defaultWidth, int leadingColumns, int build) {
    return gridcols::InitReportColumns3(this, captions, constraints, types, modifiers, widths, defaultWidth,
                                        leadingColumns, build);
  }
  int ResetColumns(LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, LPCTSTR widths,
                   int defaultWidth, int leadingColumns) {
    return gridcols::ResetColumns(this, captions, constraints, types, modifiers, widths, defaultWidth,
                                  leadingColumns);
  }
  int InitReportColumnsByLangId(sqlite3* db, int company, LPCTSTR menuCode, int language, int line, int* childCount,
                                int* childColumnCount, int defaultWidth, int leadingColumns, int build) {
    return gridcols::InitReportColumnsByLangId(this, db, company, menuCode, language, line, childCount,
                                               childColumnCount, defaultWidth, leadingColumns, build);
  }
  int ResetColumnsByLangId(sqlite3* db, int company, LPCTSTR menuCode, int line, int* childCount,
                           int* childColumnCount, int language, int defaultWidth, int leadingColumns) {
    return gridcols::ResetColumnsByLangId(this, db, company, menuCode, line, childCount, childColumnCount, language,
                                          defaultWidth, leadingColumns);
  }
  int ResetColumnsCaptionAndWidth(LPCTSTR list, int defaultWidth, int leadingWidth) {
    return gridcols::ResetColumnsCaptionAndWidth(this, list, defaultWidth, leadingWidth);
  }
  int ResetColumnWidthByText(LPCTSTR list, int firstColumn, int emptyWidth, int zeroWidth) {
    return gridcols::ResetColumnWidthByText(this, list, firstColumn, emptyWidth, zeroWidth);
  }

 protected:
  CBCGPGridColumnsInfoEx m_ColumnsEx;
};
