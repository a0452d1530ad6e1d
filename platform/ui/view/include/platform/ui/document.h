#pragma once
// CDocument: the data object that views show. A document keeps the list of
// its views (a view joins when it is created with a creation context naming
// the document, and leaves when it is destroyed) and tells them of changes.
#include <string>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/types.h"
#include "platform/sys/runtime_class.h"

class CView;
class CDocTemplate;  // document templates are not part of this layer; a document may name one

class PLATFORM_API CDocument : public CObject {
  DECLARE_DYNCREATE(CDocument)

 public:
  CDocument();
  ~CDocument() override;  // views still attached forget the document

  // POSITION is an index + 1 into the view list (0 = end).
  using POSITION = uintptr_t;
  POSITION GetFirstViewPosition() const { return m_viewList.empty() ? 0 : 1; }
  CView* GetNextView(POSITION& pos) const;
  void AddView(CView* view);     // also sets the view's document
  void RemoveView(CView* view);  // also clears it
  size_t GetViewCount() const { return m_viewList.size(); }
  // Calls OnUpdate of every view except `sender`.
  void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* hintObject = nullptr);
  virtual void OnChangedViewList() {}

  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
  const std::u16string& GetTitle() const { return m_strTitle; }
  virtual void SetTitle(LPCTSTR title) { m_strTitle = title ? title : u""; }
  const std::u16string& GetPathName() const { return m_strPathName; }
  virtual void SetPathName(LPCTSTR path) { m_strPathName = path ? path : u""; }
  BOOL IsModified() const { return m_bModified; }
  void SetModifiedFlag(BOOL modified = TRUE) { m_bModified = modified; }

  CDocTemplate* m_pDocTemplate = nullptr;

 protected:
  std::vector<CView*> m_viewList;
  std::u16string m_strTitle;
  std::u16string m_strPathName;
  BOOL m_bModified = FALSE;
};
