#pragma once
// CFilterBarGridCtrl: a grid on the grid control kit with the kit's filter
// bar (a row of filter boxes under the header; rows whose cells a filter text
// refuses are hidden), its own matching rules for columns 2 and 3, the column
// set-up of the framework's grids, and its column layout kept under the name
// "FilterBarGrid".
//
// Contract:
//  - Created by name as "CFilterBarGridCtrl" (CRuntimeClass). On creation:
//    sort mark on, header with flags 5, a row header 30 pixels wide,
//    whole-row selection on, the saved layout restored (a layout of other
//    columns is ignored), then the filter bar shown on every column with
//    "<all>" in its empty boxes, letter case ignored, filtering as the user
//    types. On destruction the layout is saved. The user cannot drag column
//    edges (OnTrackHeader answers FALSE).
//  - Column 2 reads its filter text as alternatives separated by the letters
//    "or" wherever they stand (also inside a word), letter case ignored: a row
//    is shown when its label contains one of the trimmed, non-empty pieces.
//    A text that ends in "or" hides the rows that contain none of the pieces
//    before it; a blank text shows every row.
//  - Column 3 compares the cell value with the number of the filter text
//    (after leading ' ', '<', '>', '=' are removed; nothing left shows every
//    row): a text with '<' shows the values below the number, else one with
//    '>' the values above it, else only the value equal to it. 32-bit signed
//    and unsigned and machine integer cells compare by their value (an
//    unsigned value above the signed range as the unsigned value); a cell of
//    any other type counts as 0.
//  - Every other column: the kit's rule (the label contains the text).
//  - The column set-up members and AllowEdit come from CGridColumnSetup
//    (grid_column_setup.h), shared with CMyGridCtrl.
#include "brennic_api.h"
#include "grid_column_setup.h"
#include "platform/base/types.h"
#include "platform/kits/grid/grid_ctrl.h"
#include "platform/sys/runtime_class.h"

class BRENNIC_API CFilterBarGridCtrl : public CBCGPGridCtrl,
                                       public CObject,
                                       public CGridColumnSetup<CFilterBarGridCtrl> {
  DECLARE_DYNCREATE(CFilterBarGridCtrl)

 public:
  static CRuntimeClass* GetThisClass() { return RUNTIME_CLASS(CFilterBarGridCtrl); }
  CFilterBarGridCtrl() = default;
  ~CFilterBarGridCtrl() override;

  int OnCreate(LPCREATESTRUCT cs) override;
  void OnDestroy() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnTrackHeader() override { return FALSE; }
  // TRUE when the row of `item` is to be hidden by `filter` in `column`.
  BOOL IsItemFilteredByFilterBar(CBCGPGridItem* item, int column, const CString& filter) override;
};
