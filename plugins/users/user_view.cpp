// Gelphin's user management view (module 1): organisation tree, employee, client, attendance and vacation lists.
#include "user_view.h"

namespace gelphin {

IMPLEMENT_DYNCREATE(CGelphinView, CDbBaseNormalView)

CGelphinView::CGelphinView() = default;
CGelphinView::~CGelphinView() = default;
int CGelphinView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CGelphinView::OnReqGetZoom() { return m_nZoom; }

}  // namespace gelphin
