#pragma once
// The tab control: a painted child window with a row of tabs on top (an icon
// and a caption each) over a page area. A tab may carry a page window, which
// the control moves into the page area and shows while its tab is selected
// (the others are hidden). A click on a tab, or Left/Right while the control
// has the focus, selects it and sends the parent WM_NOTIFY TCN_SELCHANGE
// (idFrom: the control's id); selecting from code notifies nobody.
// With SetForwardPageMessages the WM_NOTIFY and WM_COMMAND messages of the
// pages (and their children) go on to the control's parent as they came, so
// the window that owns the pages answers its lists and buttons itself.
//
// Icons come from the control's image manager by image index (index i is
// the manager's command i); SetIcons cuts them from a strip bitmap whose key
// colour (magenta by default) is transparent. With tool tips on, a tab's
// tool tip (its caption when it has none of its own) is a tool over the tab
// (tool id: the tab's index + 1).
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/imagemanager/image_manager.h"
#include "platform/ui/geometry.h"
#include "platform/ui/wnd.h"

class CToolTipCtrl;
class CXTPTabControl;

enum XTPTabPosition { xtpTabPositionTop = 0, xtpTabPositionLeft = 1, xtpTabPositionBottom = 2, xtpTabPositionRight = 3 };

class PLATFORM_API CXTPTabManagerItem {
 public:
  CXTPTabManagerItem(const CXTPTabManagerItem&) = delete;
  CXTPTabManagerItem& operator=(const CXTPTabManagerItem&) = delete;
  CString GetCaption() const { return caption_; }
  void SetCaption(LPCTSTR caption);
  CString GetTooltip() const { return tooltip_; }
  void SetTooltip(LPCTSTR tooltip);
  int GetImageIndex() const { return image_; }
  void SetImageIndex(int index);
  HWND GetHandle() const { return page_; }
  int GetIndex() const;
  DWORD_PTR GetData() const { return data_; }
  void SetData(DWORD_PTR data) { data_ = data; }
  BOOL IsSelected() const;
  void Select();
  // The tab, in the control's client coordinates.
  CRect GetRect() const { return rect_; }

 private:
  friend class CXTPTabControl;
  CXTPTabManagerItem(CXTPTabControl* owner, LPCTSTR caption, HWND page, int image)
      : owner_(owner), caption_(caption ? caption : u""), image_(image), page_(page) {}
  CXTPTabControl* owner_;
  CString caption_, tooltip_;
  int image_;
  HWND page_;
  DWORD_PTR data_ = 0;
  CRect rect_;
};

class PLATFORM_API CXTPTabControl : public CWnd {
 public:
  CXTPTabControl();
  ~CXTPTabControl() override;

  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // Inserts before `index` (past the end or -1: appends); the new tab. The
  // first tab becomes the selection.
  CXTPTabManagerItem* InsertItem(int index, LPCTSTR caption, HWND page = nullptr, int image = -1);
  BOOL DeleteItem(int index);
  void DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  CXTPTabManagerItem* GetItem(int index) const;
  CXTPTabManagerItem* GetSelectedItem() const { return GetItem(cur_); }
  int GetCurSel() const { return cur_; }
  // Selects a tab from code (no notification); -1 for an index out of range.
  int SetCurSel(int index);
  // The tab under a client point; -1 when none.
  int HitTest(CPoint point) const;

  CXTPImageManager* GetImageManager() { return &images_; }
  // Cuts the strip into images `size` wide as image indexes 0, 1, ...; the
  // number of images; 0 for a null strip.
  int SetIcons(HBITMAP strip, CSize size = CSize(16, 16), COLORREF mask = RGB(255, 0, 255));
  // The same from a bitmap resource (found through the resource chain).
  int SetIcons(UINT bitmapResource, CSize size = CSize(16, 16), COLORREF mask = RGB(255, 0, 255));

  void EnableToolTips(BOOL enable = TRUE);
  CToolTipCtrl* GetToolTips() const { return tip_; }
  // Only tabs on top are drawn; the other positions are kept and read back.
  void SetPosition(XTPTabPosition position) { position_ = position; }
  XTPTabPosition GetPosition() const { return position_; }
  // The page area, in client coordinates.
  CRect GetPageRect() const;
  void Reposition();
  // Off by default.
  void SetForwardPageMessages(BOOL forward) { forward_ = forward; }
  BOOL GetForwardPageMessages() const { return forward_; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnDestroy() override;

 private:
  friend class CXTPTabManagerItem;
  void Select(int index, bool notify);
  void ShowPages();
  HFONT Font() const;

  std::vector<CXTPTabManagerItem*> items_;
  CXTPImageManager images_;
  CSize iconSize_{16, 16};
  int cur_ = -1;
  XTPTabPosition position_ = xtpTabPositionTop;
  CToolTipCtrl* tip_ = nullptr;
  BOOL tooltips_ = FALSE;
  int tools_ = 0;
  BOOL forward_ = FALSE;
};
