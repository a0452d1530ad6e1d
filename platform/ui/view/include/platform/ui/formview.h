#pragma once
// CScrollView: a view with a logical size (the scroll sizes); CFormView: a
// view whose child controls come from a dialog template of the current
// resource module, exchanged with members through DoDataExchange as in a dialog.
#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/dialog.h"
#include "platform/ui/view.h"

class PLATFORM_API CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)

 public:
  CScrollView();
  // Sizes in logical units of the mapping mode (MM_TEXT: pixels). The view
  // does not scroll its contents yet; the sizes are kept for derived views.
  void SetScrollSizes(int mapMode, SIZE total, SIZE page = SIZE{0, 0}, SIZE line = SIZE{0, 0});
  CSize GetTotalSize() const { return CSize(m_totalLog.cx, m_totalLog.cy); }
  int GetMapMode() const { return m_nMapMode; }
  CPoint GetScrollPosition() const { return CPoint(0, 0); }
  void OnDraw(CDC* dc) override {}

 protected:
  int m_nMapMode = 0;
  SIZE m_totalLog{0, 0};
  SIZE m_pageDev{0, 0};
  SIZE m_lineDev{0, 0};
};

class PLATFORM_API CFormView : public CScrollView {
  DECLARE_DYNAMIC(CFormView)

 public:
  // Template 0: a form without controls.
  explicit CFormView(UINT templateId);

  // Creates the window and then the template's controls (ids, classes, texts,
  // styles; dialog units converted with the dialog base units). A template id
  // that names no template fails the creation.
  BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              LPVOID param = nullptr) override;
  void OnInitialUpdate() override;  // UpdateData(FALSE), then the view's default
  virtual void DoDataExchange(CDataExchange* dx) {}
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  UINT GetTemplateId() const { return m_nIDTemplate; }

 protected:
  UINT m_nIDTemplate;
};
