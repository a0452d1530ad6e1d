// Gelphin's module windows: creation and the host's zoom requests.
#include "gelphin_views.h"

namespace gelphin {

IMPLEMENT_DYNCREATE(CGelphinView, CDbBaseNormalView)
IMPLEMENT_DYNCREATE(CAttendanceManageView, CDbBaseNormalView)
IMPLEMENT_DYNCREATE(CVocationManageView, CDbBaseNormalView)

CGelphinView::CGelphinView() = default;
CGelphinView::~CGelphinView() = default;
int CGelphinView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CGelphinView::OnReqGetZoom() { return m_nZoom; }

CAttendanceManageView::CAttendanceManageView() = default;
CAttendanceManageView::~CAttendanceManageView() = default;
int CAttendanceManageView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CAttendanceManageView::OnReqGetZoom() { return m_nZoom; }

CVocationManageView::CVocationManageView() = default;
CVocationManageView::~CVocationManageView() = default;
int CVocationManageView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CVocationManageView::OnReqGetZoom() { return m_nZoom; }

}  // namespace gelphin
