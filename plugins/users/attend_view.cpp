// Gelphin's attendance view (module 2): clients, projects and a month's attendance sheet.
#include "attend_view.h"

namespace gelphin {

IMPLEMENT_DYNCREATE(CAttendanceManageView, CDbBaseNormalView)

CAttendanceManageView::CAttendanceManageView() = default;
CAttendanceManageView::~CAttendanceManageView() = default;
int CAttendanceManageView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CAttendanceManageView::OnReqGetZoom() { return m_nZoom; }

}  // namespace gelphin
