// Placeholder: the tool view owner replaces it.
#include "tool_view.h"

#include "platform/sys/profile.h"

namespace siltra {

IMPLEMENT_DYNAMIC(CToolViewBase, CDbBaseFormView)

CToolViewBase::CToolViewBase(UINT templateId)
    : CDbBaseFormView(templateId), m_nTemplateId(templateId), m_logBuffer(kLogBufferChars, kLogWrapChars) {}
CToolViewBase::~CToolViewBase() {
  FreePackets();
  SetSinglePacket(nullptr);
}
BOOL CToolViewBase::Create(int module, CWnd* parent, login_info_s* user, int, UINT id, int, int, int, int) {
  SetModuelID(static_cast<DWORD>(module));
  m_pUser = user;
  return CDbBaseFormView::Create(nullptr, u"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), parent, id);
}
int CToolViewBase::OnCreate(LPCREATESTRUCT cs) { return CDbBaseFormView::OnCreate(cs); }
void CToolViewBase::OnInitialUpdate() { CDbBaseFormView::OnInitialUpdate(); }
BOOL CToolViewBase::DestroyWindow() {
  SaveViewSettings(1);
  return CDbBaseFormView::DestroyWindow();
}
LRESULT CToolViewBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  return CDbBaseFormView::WindowProc(message, wParam, lParam);
}
BOOL CToolViewBase::OnCommand(WPARAM wParam, LPARAM lParam) { return CDbBaseFormView::OnCommand(wParam, lParam); }
BOOL CToolViewBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CDbBaseFormView::OnNotify(wParam, lParam, result);
}
void CToolViewBase::OnTimer(UINT_PTR id) { OnToolTimer(id); }
void CToolViewBase::OnDropFiles(HDROP) {}
void CToolViewBase::CreateViewControls() {}
void CToolViewBase::SaveViewSettings(int) {}
std::vector<UINT> CToolViewBase::VisibleToolbarIds() const { return {415, 379, 899, 57601, 57603}; }
void CToolViewBase::CreateStatusRow() {}
void CToolViewBase::RecalcLayout() {}
}  // namespace siltra
