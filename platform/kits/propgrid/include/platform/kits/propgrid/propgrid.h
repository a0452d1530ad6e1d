#pragma once
// The property grid window: categories of items (propgrid_item.h) in a tree
// of rows, a caption column and a value column split by a divider, and a
// description panel under them. The rows are drawn by a painted view (only
// those on screen); in-place editors (edit box, constraint list) and items'
// own controls are child windows of the view (CXTPPropertyGridView). A changed
// value reaches the owner (the parent window) as WM_NOTIFY with an
// NMXTPPROPERTYGRID record (code XTP_PGN_ITEMVALUE_CHANGED, 3) and as the
// XTPWM_PROPERTYGRID_NOTIFY message (wParam the code, lParam the item).
// Qt-free.
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/api.h"
#include "platform/kits/propgrid/propgrid_item.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/gdi.h"
#include "platform/ui/messages.h"
#include "platform/ui/wnd.h"

#ifndef XTPWM_PROPERTYGRID_NOTIFY
#define XTPWM_PROPERTYGRID_NOTIFY (WM_USER + 9951)  // 0x2ADF
#endif

struct NMXTPPROPERTYGRID {
  NMHDR hdr;
  CXTPPropertyGridItem* pItem;
};

// The in-place edit box: a child edit window of the grid view over the value
// area of the item being edited. Enter applies, Escape cancels; leaving it applies.
class PLATFORM_API CXTPPropertyGridInplaceEdit : public CEdit {
 public:
  CXTPPropertyGridInplaceEdit() = default;
  ~CXTPPropertyGridInplaceEdit() override;
  // Opens over `rect` for `item` (creating the window when needed).
  virtual void Create(CXTPPropertyGridItem* item, CRect rect);
  // Creates the edit window (items' editors may make another control).
  virtual BOOL CreateEditWindow(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  virtual void HideWindow();
  CXTPPropertyGridItem* GetItem() const { return m_pItem; }
  CString GetEditText() const;
  void SetEditText(LPCTSTR text);
  // Editing started by typing: `typed` (the first character) replaces the
  // text and the caret goes to its end. Editors that change what is typed
  // override it.
  virtual void SetTypedText(const CString& typed);
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  void OnKillFocus(CWnd* newWnd) override;

 protected:
  CXTPPropertyGridItem* m_pItem = nullptr;
  CXTPPropertyGridView* m_pView = nullptr;
  DWORD m_dwCreatedStyle = 0;
  BOOL m_bClosing = FALSE;
};

// The drop-down list of an item's constraints: a child list box of the grid view.
class PLATFORM_API CXTPPropertyGridInplaceList : public CListBox {
 public:
  ~CXTPPropertyGridInplaceList() override;
  void Create(CXTPPropertyGridItem* item, CRect valueRect);
  void Apply();
  void Cancel();
  CXTPPropertyGridItem* GetItem() const { return m_pItem; }
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnKillFocus(CWnd* newWnd) override;

 protected:
  CXTPPropertyGridItem* m_pItem = nullptr;
  BOOL m_bClosing = FALSE;
};

struct PropGridCanvas;  // the handle of the painted Qt widget (src/)

// Colours and fonts of the one look the grid draws.
class PLATFORM_API CXTPPropertyGridPaintManager {
 public:
  COLORREF m_clrBack = RGB(255, 255, 255);         // value area
  COLORREF m_clrLine = RGB(0xF0, 0xF0, 0xF0);      // left band, category rows, grid lines
  COLORREF m_clrCategoryText = RGB(0x40, 0x40, 0x40);
  COLORREF m_clrText = RGB(0, 0, 0);
  COLORREF m_clrReadOnlyText = RGB(0x80, 0x80, 0x80);
  COLORREF m_clrDisabledText = RGB(0x80, 0x80, 0x80);
  COLORREF m_clrHighlight = RGB(0x33, 0x99, 0xFF);  // selected caption
  COLORREF m_clrHighlightText = RGB(255, 255, 255);
  COLORREF m_clrHelpBack = RGB(0xF0, 0xF0, 0xF0);
  COLORREF m_clrHelpFore = RGB(0, 0, 0);
  COLORREF m_clrDivider = RGB(0xC0, 0xC0, 0xC0);
  CFont* GetItemFont(CXTPPropertyGridItem* item, BOOL valueFont);
  // The check box of a two-state item (checked) in `rect`.
  void DrawCheckMark(CDC* dc, CRect rect, BOOL enabled, BOOL checked);
  void DrawRadioMark(CDC* dc, CRect rect, BOOL enabled, BOOL checked);

  CFont m_fontNormal;
  CFont m_fontBold;
};

// The rows window: a child of CXTPPropertyGrid; parent of the in-place controls.
class PLATFORM_API CXTPPropertyGridView : public CWnd {
 public:
  CXTPPropertyGridView();
  ~CXTPPropertyGridView() override;

  CXTPPropertyGrid* GetPropertyGrid() const { return m_pGrid; }
  CXTPPropertyGridPaintManager* GetPaintManager();
  // Visible rows (expanded tree, hidden items left out), top to bottom.
  int GetCount();
  CXTPPropertyGridItem* GetItem(int index);
  int IndexOf(const CXTPPropertyGridItem* item);
  CXTPPropertyGridItem* GetSelectedItem() const { return m_pSelected; }
  void SetSelectedItem(CXTPPropertyGridItem* item);
  // The row at a client point; null when none.
  CXTPPropertyGridItem* ItemFromPoint(CPoint point);
  // Client rectangle of a row; empty when not on the row list.
  CRect GetItemRect(const CXTPPropertyGridItem* item);
  CRect GetValueRect(const CXTPPropertyGridItem* item);
  // The caption column's width in pixels.
  int GetDividerPos();
  // The line height measured from the font (rows without an own height).
  int GetDefaultItemHeight() const { return m_nLineHeight; }
  int GetTopIndex() const { return m_nTopIndex; }
  void SetTopIndex(int index);
  void EnsureVisible(CXTPPropertyGridItem* item);
  // Starts editing the selected item (typed: the first character); FALSE when it may not be edited.
  BOOL EditItem(CXTPPropertyGridItem* item, const CString* typed = nullptr);
  BOOL IsEditing() const;
  void EndEdit(BOOL apply);
  void ShowConstraintList(CXTPPropertyGridItem* item);
  BOOL IsListOpen() const;
  // The grid's shared edit box (items may bring their own, see
  // CXTPPropertyGridItem::GetInplaceEdit) and the editor open now (null: none).
  CXTPPropertyGridInplaceEdit& GetInplaceEdit() { return m_wndEdit; }
  CXTPPropertyGridInplaceEdit* GetActiveEdit() const { return IsEditing() ? m_pActiveEdit : nullptr; }
  CXTPPropertyGridInplaceList& GetInplaceList() { return m_wndList; }
  // Repaints now (not waiting for the event loop).
  void UpdateNow();
  // The tree or a row height changed: rows are laid out again before the next use.
  void Reposition();
  void RedrawItem(const CXTPPropertyGridItem* item);
  // Paints rows [first, last) of `clip` (client coordinates) into `dc`.
  void PaintRows(CDC* dc, const CRect& clip);

  // Window handlers.
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnRButtonDown(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
  void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Rectangles of the in-place buttons of a row (right to left: own buttons, then combo or browse).
  struct ButtonRect {
    CXTPPropertyGridInplaceButton* button;  // null: the combo or browse button
    CRect rect;
  };
  std::vector<ButtonRect> InplaceButtonRects(CXTPPropertyGridItem* item);

 private:
  friend class CXTPPropertyGrid;
  friend class CXTPPropertyGridItem;
  friend class CXTPPropertyGridInplaceEdit;
  friend class CXTPPropertyGridInplaceList;
  friend struct PropGridCanvas;
  BOOL CreateView(CXTPPropertyGrid* grid, const CRect& rect);
  void Layout();
  void ItemRemoving(CXTPPropertyGridItem* item);
  void UpdateScroll();
  void PaintRow(CDC* dc, CXTPPropertyGridItem* item, const CRect& row);
  void ToggleExpand(CXTPPropertyGridItem* item);
  void MoveSelection(int delta);
  // `point` and `rect`: where the button was hit (spin buttons step by the half hit).
  void PressButton(CXTPPropertyGridItem* item, CXTPPropertyGridInplaceButton* button, CPoint point = CPoint(0, 0),
                   CRect rect = CRect());
  int HitDivider(CPoint point);

  CXTPPropertyGrid* m_pGrid = nullptr;
  std::vector<CXTPPropertyGridItem*> m_rows;
  std::vector<int> m_tops;  // top of every row in content pixels; one more entry: the total
  bool m_bDirty = true;
  int m_nTopIndex = 0;  // first row shown
  int m_nLineHeight = 18;
  CXTPPropertyGridItem* m_pSelected = nullptr;
  CXTPPropertyGridInplaceEdit m_wndEdit;
  CXTPPropertyGridInplaceEdit* m_pActiveEdit = nullptr;
  CXTPPropertyGridInplaceList m_wndList;
  BOOL m_bTracking = FALSE;  // dragging the divider
  PropGridCanvas* m_pCanvas = nullptr;
};

class PLATFORM_API CXTPPropertyGrid : public CWnd {
 public:
  CXTPPropertyGrid();
  ~CXTPPropertyGrid() override;

  // Creates the child window (with the view and the help panel).
  using CWnd::Create;
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP);
  BOOL DestroyWindow() override;

  // ---- content -----------------------------------------------------------------
  // A top-level category (`category` taken over when given, else a new one
  // captioned `caption`); returns it.
  CXTPPropertyGridItem* AddCategory(LPCTSTR caption, CXTPPropertyGridItem* category = nullptr);
  CXTPPropertyGridItem* AddCategory(UINT id, CXTPPropertyGridItem* category = nullptr);
  CXTPPropertyGridItem* InsertCategory(int index, LPCTSTR caption, CXTPPropertyGridItem* category = nullptr);
  CXTPPropertyGridItems* GetCategories() { return &m_categories; }
  // The first item with this id (or caption), depth first; null when none.
  CXTPPropertyGridItem* FindItem(UINT id) const;
  CXTPPropertyGridItem* FindItem(LPCTSTR caption) const;
  // Removes every item.
  void ResetContent();
  void ExpandAll();
  void CollapseAll();
  CXTPPropertyGridItem* GetSelectedItem() const { return m_view.GetSelectedItem(); }
  CXTPPropertyGridView& GetGridView() { return m_view; }
  CXTPPropertyGridPaintManager* GetPaintManager() { return &m_paintManager; }

  // ---- layout and look ------------------------------------------------------------
  // The divider as the caption column's share of the width (0.1 to 0.9).
  void SetViewDivider(double ratio);
  double GetViewDivider() const { return m_dDivider; }
  // Rows measure themselves (MeasureItem: own heights, multi-line, option lists).
  void SetVariableItemsHeight(BOOL variable = TRUE);
  BOOL IsVariableItemsHeight() const { return m_bVariableHeight; }
  // The description panel under the rows (the selected item's caption and description).
  void ShowHelp(BOOL show = TRUE);
  BOOL IsHelpVisible() const { return m_bHelpVisible; }
  void SetHelpHeight(int height);
  int GetHelpHeight() const { return m_nHelpHeight; }
  void ShowToolBar(BOOL show = TRUE) { m_bToolBarVisible = show; }
  BOOL IsToolBarVisible() const { return m_bToolBarVisible; }
  // Look numbers, stored (the grid draws its one look): theme, in-place button
  // theme, sort order (0 categorized).
  void SetTheme(int theme) { m_nTheme = theme; }
  int GetCurrentTheme() const { return m_nTheme; }
  void SetInplaceButtonTheme(int theme) { m_nButtonTheme = theme; }
  int GetInplaceButtonTheme() const { return m_nButtonTheme; }
  void SetPropertySort(int sort) { m_nSort = sort; }
  int GetPropertySort() const { return m_nSort; }
  // Re-lays out and repaints (after the tree or values changed).
  void Refresh();
  void RedrawControl();
  CRect GetHelpRect() const;

  // Sends the notification to the owner: WM_NOTIFY (NMXTPPROPERTYGRID) and
  // XTPWM_PROPERTYGRID_NOTIFY; returns the owner's WM_NOTIFY result.
  LRESULT SendNotifyMessage(UINT code, CXTPPropertyGridItem* item);
  // Every notification also goes here (tests, owners without a window).
  void SetNotifyHandler(std::function<void(UINT, CXTPPropertyGridItem*)> handler) { m_notify = std::move(handler); }

  void OnSize(UINT type, int cx, int cy) override;
  void OnPaint() override;

 protected:
  friend class CXTPPropertyGridItem;
  friend class CXTPPropertyGridView;
  void Inserted(CXTPPropertyGridItem* item);
  CXTPPropertyGridItems m_categories;
  CXTPPropertyGridView m_view;
  CXTPPropertyGridPaintManager m_paintManager;
  double m_dDivider = 0.5;
  BOOL m_bVariableHeight = FALSE;
  BOOL m_bHelpVisible = TRUE;
  int m_nHelpHeight = 58;
  BOOL m_bToolBarVisible = FALSE;
  int m_nTheme = 0;
  int m_nButtonTheme = 0;
  int m_nSort = 0;
  std::function<void(UINT, CXTPPropertyGridItem*)> m_notify;
};
