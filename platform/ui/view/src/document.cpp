/*
 * Keeps the list of a document's views together with the document pointer in each view: AddView
 * and RemoveView change both sides and then call OnChangedViewList, while UpdateAllViews passes a
 * change on to the views' OnUpdate.
 */
#include "platform/ui/document.h"

#include <algorithm>

#include "platform/ui/view.h"

IMPLEMENT_DYNCREATE(CDocument, CObject)

CDocument::CDocument() = default;

CDocument::~CDocument() {
  for (CView* v : m_viewList) v->m_pDocument = nullptr;
  m_viewList.clear();
}

CView* CDocument::GetNextView(POSITION& pos) const {
  // A position is a one-based index with 0 as the end: with two views, 1 yields the first and
  // becomes 2, and 2 yields the second and becomes 0.
  if (pos == 0 || pos > m_viewList.size()) {
    pos = 0;
    return nullptr;
  }
  CView* v = m_viewList[pos - 1];
  pos = pos < m_viewList.size() ? pos + 1 : 0;
  return v;
}

void CDocument::AddView(CView* view) {
  if (!view || std::find(m_viewList.begin(), m_viewList.end(), view) != m_viewList.end()) return;
  if (view->m_pDocument && view->m_pDocument != this) view->m_pDocument->RemoveView(view);
  m_viewList.push_back(view);
  view->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* view) {
  auto it = std::find(m_viewList.begin(), m_viewList.end(), view);
  if (it == m_viewList.end()) return;
  m_viewList.erase(it);
  view->m_pDocument = nullptr;
  OnChangedViewList();
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* hintObject) {
  // A copy: a view may leave the document while it updates.
  const std::vector<CView*> views = m_viewList;
  for (CView* v : views)
    if (v != sender) v->OnUpdate(sender, hint, hintObject);
}
