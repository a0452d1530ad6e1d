#include "platform/kits/taskpanel/taskpanel.h"

CXTPTaskPanelGroup::~CXTPTaskPanelGroup() {
  for (CXTPTaskPanelGroupItem* item : items_) delete item;
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::AddLinkItem(int id, int iconIndex) {
  auto* item = new CXTPTaskPanelGroupItem;
  item->id_ = id;
  item->iconIndex_ = iconIndex;
  items_.push_back(item);
  return item;
}

CXTPTaskPanelGroupItem* CXTPTaskPanelGroup::GetItem(int index) const {
  return index >= 0 && index < GetItemCount() ? items_[index] : nullptr;
}

CXTPTaskPanel::~CXTPTaskPanel() {
  for (CXTPTaskPanelGroup* group : groups_) delete group;
}

BOOL CXTPTaskPanel::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  LPCTSTR cls = AfxRegisterWndClass(0);
  return CWnd::Create(cls, u"", style, rect, parent, id);
}

CXTPTaskPanelGroup* CXTPTaskPanel::AddGroup(int id) {
  auto* group = new CXTPTaskPanelGroup;
  group->id_ = id;
  groups_.push_back(group);
  return group;
}

CXTPTaskPanelGroup* CXTPTaskPanel::GetAt(int index) const {
  return index >= 0 && index < GetGroupCount() ? groups_[index] : nullptr;
}

CXTPTaskPanelGroup* CXTPTaskPanel::FindGroup(int id) const {
  for (CXTPTaskPanelGroup* g : groups_)
    if (g->GetID() == id) return g;
  return nullptr;
}
