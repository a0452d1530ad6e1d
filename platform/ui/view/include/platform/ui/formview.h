#pragma once
// CScrollView: a view with a logical size (the scroll sizes) that scrolls its
// contents with the window's scroll bars; CFormView: a view whose child
// controls come from a dialog template of the current resource module,
// exchanged with members through DoDataExchange as in a dialog.
#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/ui/dialog.h"
#include "platform/ui/view.h"

class PLATFORM_API CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)

 public:
  // The default page (a tenth of the total) and line (a tenth of the page) sizes.
  static constexpr SIZE sizeDefault{0, 0};

  CScrollView();
  // Sizes in logical units of the mapping mode; MM_TEXT (pixels) is the mode
  // scrolled here, other modes are kept and scrolled as pixels. A page or
  // line size of 0 takes the default. With a window the bars follow at once:
  // shown while the total is larger than the client area, the position kept
  // inside the new range.
  void SetScrollSizes(int mapMode, SIZE total, SIZE page = sizeDefault, SIZE line = sizeDefault);
  CSize GetTotalSize() const { return CSize(m_totalLog.cx, m_totalLog.cy); }
  int GetMapMode() const { return m_nMapMode; }
  void GetDeviceScrollSizes(int& mapMode, SIZE& total, SIZE& page, SIZE& line) const;
  // The scroll bars' positions ((0, 0) without a window).
  CPoint GetScrollPosition() const;
  CPoint GetDeviceScrollPosition() const { return GetScrollPosition(); }
  // Moves the bars to the point (kept inside the range) and repaints.
  void ScrollToPosition(POINT pt);
  void OnDraw(CDC* dc) override {}
  // Screen DCs get the viewport origin at minus the scroll position, so
  // that OnDraw paints in document coordinates; printer DCs are left alone.
  void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;

  // A bar's message: OnScroll(MAKEWORD(code, 0xFF)) for the horizontal bar,
  // MAKEWORD(0xFF, code) for the vertical one, as the framework passes them.
  void OnHScroll(UINT code, UINT pos, CWnd* scrollBar) override;
  void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
  virtual BOOL OnScroll(UINT scrollCode, UINT pos, BOOL doScroll = TRUE);
  // Scrolls by the size (kept inside the range); FALSE when nothing moved.
  virtual BOOL OnScrollBy(CSize size, BOOL doScroll = TRUE);
  void OnSize(UINT type, int cx, int cy) override;
  // Without Ctrl or Shift: three lines a notch vertically (horizontally when
  // only the horizontal bar scrolls).
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

 protected:
  void UpdateBars();
  CSize PageSize() const;
  CSize LineSize() const;

  int m_nMapMode = 0;
  SIZE m_totalLog{0, 0};
  SIZE m_pageDev{0, 0};
  SIZE m_lineDev{0, 0};
  bool m_bInsideUpdate = false;
  // Whether the window's bars follow the scroll sizes. Form views keep their
  // template's size as the scroll sizes without bars (their pages are laid
  // out to fit the window).
  bool m_bScrollBars = true;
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
