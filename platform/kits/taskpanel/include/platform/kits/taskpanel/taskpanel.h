#pragma once
// The task panel: a child window holding groups, each with link items that
// show an icon and a caption. Groups and items are owned by the panel.
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/wnd.h"

enum XTPTaskPanelBehaviour {
  xtpTaskPanelBehaviourExplorer = 0,
  xtpTaskPanelBehaviourList = 1,
  xtpTaskPanelBehaviourToolbox = 2,
};

class PLATFORM_API CXTPTaskPanelGroupItem {
 public:
  int GetID() const { return id_; }
  int GetIconIndex() const { return iconIndex_; }
  CString GetCaption() const { return caption_; }
  void SetCaption(LPCTSTR caption) { caption_ = caption ? caption : u""; }
  HICON GetIcon() const { return icon_; }
  void SetIcon(HICON icon) { icon_ = icon; }

 private:
  friend class CXTPTaskPanelGroup;
  int id_ = 0, iconIndex_ = -1;
  CString caption_;
  HICON icon_ = nullptr;
};

class PLATFORM_API CXTPTaskPanelGroup {
 public:
  ~CXTPTaskPanelGroup();
  int GetID() const { return id_; }
  CString GetCaption() const { return caption_; }
  void SetCaption(LPCTSTR caption) { caption_ = caption ? caption : u""; }
  BOOL IsExpanded() const { return expanded_; }
  void SetExpanded(BOOL expanded) { expanded_ = expanded; }
  CXTPTaskPanelGroupItem* AddLinkItem(int id, int iconIndex = -1);
  int GetItemCount() const { return static_cast<int>(items_.size()); }
  CXTPTaskPanelGroupItem* GetItem(int index) const;

 private:
  friend class CXTPTaskPanel;
  int id_ = 0;
  CString caption_;
  BOOL expanded_ = FALSE;
  std::vector<CXTPTaskPanelGroupItem*> items_;
};

class PLATFORM_API CXTPTaskPanel : public CWnd {
 public:
  CXTPTaskPanel() = default;
  ~CXTPTaskPanel() override;
  using CWnd::Create;
  // A child window of the panel's own class.
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  XTPTaskPanelBehaviour GetBehaviour() const { return behaviour_; }
  void SetBehaviour(XTPTaskPanelBehaviour behaviour) { behaviour_ = behaviour; }
  BOOL IsAllowDrag() const { return allowDrag_; }
  void AllowDrag(BOOL allow = TRUE) { allowDrag_ = allow; }
  CXTPTaskPanelGroup* AddGroup(int id);
  int GetGroupCount() const { return static_cast<int>(groups_.size()); }
  CXTPTaskPanelGroup* GetAt(int index) const;
  CXTPTaskPanelGroup* FindGroup(int id) const;

  HWND m_hNotifyWnd = nullptr;  // where the owner wants the panel's notifications
  int m_nLayout1 = 0, m_nLayout2 = 0;

 private:
  XTPTaskPanelBehaviour behaviour_ = xtpTaskPanelBehaviourExplorer;
  BOOL allowDrag_ = FALSE;
  std::vector<CXTPTaskPanelGroup*> groups_;
};
