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
//  - The column set-up members and AllowEdit come from CGridColumnSetup
//    (grid_column_setup.h), shared with the framework's other grids.
#include "brennic_api.h"
#include "grid_column_setup.h"
#include "platform/base/types.h"
#include "platform/kits/grid/grid_ctrl.h"
#include "platform/sys/runtime_class.h"

class BRENNIC_API CMyGridCtrl : public CBCGPGridCtrl, public CObject, public CGridColumnSetup<CMyGridCtrl> {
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

 protected:
  CBCGPGridColumnsInfoEx m_ColumnsEx;
};
