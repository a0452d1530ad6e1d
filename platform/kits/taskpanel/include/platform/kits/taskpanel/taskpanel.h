#pragma once
// The task panel: a child window of groups, each a caption bar over link
// items that show an icon and a caption. A click on a group's caption folds
// or unfolds it; a click on a link item tells the notify window. Groups and
// items are owned by the panel.
//
// Notifications go to the notify window (m_hNotifyWnd; the parent when it is
// not set) as XTPWM_TASKPANEL_NOTIFY, sent: wParam is one of the XTP_TPN_*
// codes, lParam the item (a CXTPTaskPanelItem*) unless the code says
// otherwise. For the codes that ask, the answer XTP_ACTION_CANCEL stops what
// the panel was about to do; any other answer lets it go on.
//
// Behaviours: explorer (link items underline their caption under the mouse),
// list (items are rows of a list: the row under the mouse is lit, the last
// clicked row stays selected) and toolbox (as list, and unfolding a group
// folds the others).
//
// Dragging (AllowDrag): a link item pressed and moved by a few pixels is
// dragged through the window layer's drag and drop (platform/ui/dragdrop.h),
// carrying its caption as CF_UNICODETEXT. Released over the panel, it moves to
// the place under the mouse (before or after the item there, or to the end of
// the group whose caption is there); other windows' drop targets take its
// caption text, and the item stays where it was.
//
// Keys: Up and Down move the focus over the group captions and the link items
// of unfolded groups, Home and End to the first and last; Left folds the
// focused group (from an item: moves to its group), Right unfolds it; Enter
// and Space click the focused item or fold/unfold the focused group.
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/imagemanager/image_manager.h"
#include "platform/ui/geometry.h"
#include "platform/ui/imagelist.h"
#include "platform/ui/wnd.h"

#define XTPWM_TASKPANEL_NOTIFY 10220

#define XTP_TPN_CLICK 1               // a link item was clicked (mouse, Enter or Space)
#define XTP_TPN_RCLICK 2              // the right button was released over an item or a group caption
#define XTP_TPN_STARTDRAG 3           // a link item is about to be dragged; may be cancelled
#define XTP_TPN_ITEMDROP 5            // a dragged item was dropped at its new place in the panel
#define XTP_TPN_GROUPEXPANDING 6      // lParam: XTP_TPNGROUPEXPANDING*; may be cancelled
#define XTP_TPN_GROUPEXPANDED 7       // lParam: the group, folded or unfolded
#define XTP_TPN_DBLCLICK 8            // a link item was double-clicked
#define XTP_TPN_FOCUSEDITEMCHANGED 9  // lParam: the newly focused item (null: none)

#define XTP_ACTION_CANCEL (-1)

enum XTPTaskPanelBehaviour {
  xtpTaskPanelBehaviourExplorer = 0,
  xtpTaskPanelBehaviourList = 1,
  xtpTaskPanelBehaviourToolbox = 2,
};

enum XTPTaskPanelItemType {
  xtpTaskItemTypeGroup = 0,
  xtpTaskItemTypeLink = 1,
  xtpTaskItemTypeText = 2,
};

class CXTPTaskPanel;
class CXTPTaskPanelGroup;
class CToolTipCtrl;

struct XTP_TPNGROUPEXPANDING {
  BOOL bExpanding;  // TRUE: the group is about to unfold
  CXTPTaskPanelGroup* pGroup;
};

// What groups and items share.
class PLATFORM_API CXTPTaskPanelItem {
 public:
  virtual ~CXTPTaskPanelItem() = default;
  CXTPTaskPanelItem(const CXTPTaskPanelItem&) = delete;
  CXTPTaskPanelItem& operator=(const CXTPTaskPanelItem&) = delete;

  int GetID() const { return id_; }
  void SetID(int id) { id_ = id; }
  XTPTaskPanelItemType GetType() const { return type_; }
  BOOL IsGroup() const { return type_ == xtpTaskItemTypeGroup; }
  CString GetCaption() const { return caption_; }
  void SetCaption(LPCTSTR caption);
  // Shown as the panel's tip while the mouse is over the item (empty: none).
  CString GetTooltip() const { return tooltip_; }
  void SetTooltip(LPCTSTR tooltip);
  // The command id of the item's icon in the panel's image manager (-1: none).
  int GetIconIndex() const { return iconIndex_; }
  void SetIconIndex(int index);
  // A disabled item is drawn grey and takes no clicks, keys or drags.
  BOOL GetEnabled() const { return enabled_; }
  void SetEnabled(BOOL enabled);
  DWORD_PTR GetItemData() const { return data_; }
  void SetItemData(DWORD_PTR data) { data_ = data; }
  CXTPTaskPanel* GetTaskPanel() const { return panel_; }

  BOOL IsItemHot() const;
  BOOL IsItemPressed() const;
  BOOL IsItemFocused() const;
  // Where the item is drawn, in the panel's client coordinates (a group: its
  // caption bar); empty while it is not shown (an item of a folded group) or
  // when the panel has no window.
  CRect GetItemRect() const;

 protected:
  CXTPTaskPanelItem(CXTPTaskPanel* panel, XTPTaskPanelItemType type, int id) : id_(id), type_(type), panel_(panel) {}
  void Redraw() const;

 private:
  friend class CXTPTaskPanel;
  friend class CXTPTaskPanelGroup;
  int id_;
  XTPTaskPanelItemType type_;
  CXTPTaskPanel* panel_;
  CString caption_, tooltip_;
  int iconIndex_ = -1;
  BOOL enabled_ = TRUE;
  DWORD_PTR data_ = 0;
  CRect rect_;  // content coordinates (before scrolling), set by the layout
};

class PLATFORM_API CXTPTaskPanelGroupItem : public CXTPTaskPanelItem {
 public:
  CXTPTaskPanelGroup* GetItemGroup() const { return group_; }
  // An icon of the item's own, drawn instead of the image manager's (the
  // panel does not own it).
  HICON GetIcon() const { return icon_; }
  void SetIcon(HICON icon);
  // The selected row of the list and toolbox behaviours.
  BOOL IsItemSelected() const { return selected_; }
  void SetItemSelected(BOOL selected);

 private:
  friend class CXTPTaskPanelGroup;
  friend class CXTPTaskPanel;
  CXTPTaskPanelGroupItem(CXTPTaskPanel* panel, CXTPTaskPanelGroup* group, XTPTaskPanelItemType type, int id)
      : CXTPTaskPanelItem(panel, type, id), group_(group) {}
  CXTPTaskPanelGroup* group_;
  HICON icon_ = nullptr;
  BOOL selected_ = FALSE;
};

class PLATFORM_API CXTPTaskPanelGroup : public CXTPTaskPanelItem {
 public:
  ~CXTPTaskPanelGroup() override;
  BOOL IsExpanded() const { return expanded_; }
  // Folds or unfolds the group at once (no notifications; see
  // CXTPTaskPanel::ExpandGroup).
  void SetExpanded(BOOL expanded);
  // A group that is not expandable keeps its state against clicks and keys.
  BOOL IsExpandable() const { return expandable_; }
  void SetExpandable(BOOL expandable) { expandable_ = expandable; }

  CXTPTaskPanelGroupItem* AddLinkItem(int id, int iconIndex = -1);
  // A line of text (not clickable, not focusable, not dragged).
  CXTPTaskPanelGroupItem* AddTextItem(LPCTSTR text);
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  CXTPTaskPanelGroupItem* GetItem(int index) const;
  CXTPTaskPanelGroupItem* GetAt(int index) const { return GetItem(index); }
  CXTPTaskPanelGroupItem* FindItem(int id) const;
  int IndexOf(const CXTPTaskPanelGroupItem* item) const;
  // Deletes the item; FALSE when it is not one of this group's.
  BOOL RemoveItem(CXTPTaskPanelGroupItem* item);
  void RemoveAllItems();

 private:
  friend class CXTPTaskPanel;
  CXTPTaskPanelGroup(CXTPTaskPanel* panel, int id) : CXTPTaskPanelItem(panel, xtpTaskItemTypeGroup, id) {}
  CXTPTaskPanelGroupItem* Add(XTPTaskPanelItemType type, int id, int iconIndex);
  BOOL expanded_ = FALSE;
  BOOL expandable_ = TRUE;
  std::vector<CXTPTaskPanelGroupItem*> items_;
  CRect body_;  // content coordinates of the unfolded items' area
};

// The colours the panel paints with (changes show at the next paint).
struct CXTPTaskPanelColors {
  COLORREF back = RGB(214, 223, 247);           // the panel behind the groups
  COLORREF captionBack = RGB(49, 106, 197);     // a group's caption bar
  COLORREF captionHotBack = RGB(66, 128, 222);  // the caption bar under the mouse
  COLORREF captionText = RGB(255, 255, 255);
  COLORREF groupBack = RGB(239, 243, 255);      // behind a group's items
  COLORREF itemText = RGB(33, 93, 198);
  COLORREF itemDisabledText = RGB(141, 141, 141);
  COLORREF hotBack = RGB(255, 238, 194);        // the row under the mouse (list, toolbox)
  COLORREF pressedBack = RGB(254, 128, 62);     // the row held down
  COLORREF selectedBack = RGB(255, 192, 111);   // the selected row
  COLORREF frame = RGB(0, 0, 128);              // around a lit row
  COLORREF dropMarker = RGB(0, 0, 0);           // where a dragged item would land
};

class PLATFORM_API CXTPTaskPanel : public CWnd {
 public:
  CXTPTaskPanel();
  ~CXTPTaskPanel() override;
  using CWnd::Create;
  // A child window of the panel's own class.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  XTPTaskPanelBehaviour GetBehaviour() const { return behaviour_; }
  void SetBehaviour(XTPTaskPanelBehaviour behaviour);
  BOOL IsAllowDrag() const { return allowDrag_ != 0; }
  void AllowDrag(long allow = TRUE) { allowDrag_ = allow; }

  CXTPTaskPanelGroup* AddGroup(int id, int iconIndex = -1);
  int GetGroupCount() const { return static_cast<int>(groups_.size()); }
  CXTPTaskPanelGroup* GetAt(int index) const;
  CXTPTaskPanelGroup* FindGroup(int id) const;
  // The first link or text item with the id, in any group.
  CXTPTaskPanelGroupItem* FindItem(int id) const;
  BOOL RemoveGroup(CXTPTaskPanelGroup* group);
  void RemoveAllGroups();

  // Folds or unfolds a group as a click on its caption does: asks the notify
  // window (XTP_TPN_GROUPEXPANDING), changes the group (the toolbox behaviour
  // folds the others), then tells it (XTP_TPN_GROUPEXPANDED). FALSE when the
  // group stays as it was (cancelled, not expandable, not the panel's, or
  // already so).
  BOOL ExpandGroup(CXTPTaskPanelGroup* group, BOOL expand);
  BOOL IsGroupExpanded(const CXTPTaskPanelGroup* group) const { return group && group->IsExpanded(); }

  // Icons of the items and groups, by their icon index. The panel owns its
  // manager; SetImageManager replaces it (null: a new empty one).
  CXTPImageManager* GetImageManager() const { return images_; }
  void SetImageManager(CXTPImageManager* manager);
  // The images of the list become icons 0, 1, ... of the image manager, at
  // `itemIcon` (0 x 0: the list's size), which also becomes the items' icon size.
  void SetImageList(CImageList* imageList, CSize itemIcon = CSize(0, 0));
  CSize GetIconSize() const { return iconSize_; }
  void SetIconSize(CSize size);

  CXTPTaskPanelItem* GetHotItem() const { return hot_; }
  CXTPTaskPanelItem* GetPressedItem() const { return pressed_; }
  CXTPTaskPanelItem* GetFocusedItem() const { return focused_; }
  // Moves the focus (a group or a link item of the panel; null: none),
  // scrolls it into view and tells the notify window.
  void SetFocusedItem(CXTPTaskPanelItem* item);
  // The group caption or shown item at `point` (client coordinates); null
  // when there is none.
  CXTPTaskPanelItem* HitTestItem(CPoint point) const;
  // Scrolls so that the item is in view.
  void EnsureVisible(CXTPTaskPanelItem* item);
  int GetScrollOffset() const { return scroll_; }
  // The height of all groups and margins, in pixels.
  int GetContentHeight() const { return contentHeight_; }
  // Lays the groups out again after changes, sets the scroll bar and repaints.
  void Reposition();

  // The tip of the item under the mouse; null without a window.
  CToolTipCtrl* GetToolTip() const { return tip_; }

  CXTPTaskPanelColors& GetColors() { return colors_; }
  CRect GetMargins() const { return margins_; }
  void SetMargins(int left, int top, int right, int bottom);

  // The clipboard format under which a drag names the dragged item (with the
  // panel it comes from); only that panel takes the drop as a move.
  static UINT GetItemClipboardFormat();

  HWND m_hNotifyWnd = nullptr;  // where the owner wants the panel's notifications
  int m_nLayout1 = 0, m_nLayout2 = 0;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;
  void OnRButtonUp(UINT flags, CPoint point) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;
  void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
  void OnVScroll(UINT code, UINT pos, CWnd* scrollBar) override;
  void OnSetFocus(CWnd* oldWnd) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnDestroy() override;

 private:
  friend class CXTPTaskPanelItem;
  friend class CXTPTaskPanelGroup;
  friend class CXTPTaskPanelGroupItem;
  struct DropPlace {
    CXTPTaskPanelGroup* group = nullptr;
    int index = -1;  // insert before this index of the group
    int markerY = 0;  // content coordinates
    int markerLeft = 0, markerRight = 0;
  };

  LRESULT Notify(WPARAM code, LPARAM lParam);
  void Layout();
  void UpdateScrollBar();
  void ScrollTo(int offset);
  void Changed();      // layout to be made again before the next use
  void EnsureLayout();
  CRect ClientOf(const CRect& content) const;
  int ItemHeight() const;
  int CaptionHeight() const;
  HFONT Font() const;
  HFONT BoldFont();
  std::vector<CXTPTaskPanelItem*> FocusOrder() const;
  void SetHot(CXTPTaskPanelItem* item);
  void UpdateTip();
  void Click(CXTPTaskPanelItem* item);
  void Select(CXTPTaskPanelGroupItem* item);
  void ForgetItem(const CXTPTaskPanelItem* item);
  class Target;
  BOOL FindDropPlace(CPoint point, DropPlace* place) const;
  void RunDrag();
  BOOL DropAt(CPoint point);
  void ShowDropPlace(BOOL has, const DropPlace& place);
  void ScrollForDrag(CPoint point);
  void DrawGroup(HDC dc, CXTPTaskPanelGroup* group, const CRect& clip);
  void DrawItem(HDC dc, CXTPTaskPanelGroupItem* item);

  XTPTaskPanelBehaviour behaviour_ = xtpTaskPanelBehaviourExplorer;
  long allowDrag_ = 0;
  std::vector<CXTPTaskPanelGroup*> groups_;
  CXTPImageManager* images_;
  CSize iconSize_{16, 16};
  CXTPTaskPanelColors colors_;
  CRect margins_{6, 6, 6, 6};
  int groupSpacing_ = 6;
  int contentHeight_ = 0;
  int scroll_ = 0;
  CXTPTaskPanelItem* hot_ = nullptr;
  CXTPTaskPanelItem* pressed_ = nullptr;
  CXTPTaskPanelItem* focused_ = nullptr;
  bool tracking_ = false;  // WM_MOUSELEAVE asked for
  bool dragging_ = false;
  bool hasDrop_ = false;
  DropPlace drop_;
  CPoint pressPoint_;
  HFONT boldFont_ = nullptr;
  CToolTipCtrl* tip_ = nullptr;
  Target* target_ = nullptr;  // the panel's drop target while it has a window
  bool layoutDirty_ = true;
  bool inLayout_ = false;
  bool dragRefused_ = false;  // the notify window cancelled this press's drag
};
