// Gelphin's vacation view (module 3): the vacation grid and chart.
#include "vocation_view.h"

namespace gelphin {

IMPLEMENT_DYNCREATE(CVocationManageView, CDbBaseNormalView)

CVocationManageView::CVocationManageView() = default;
CVocationManageView::~CVocationManageView() = default;
int CVocationManageView::OnReqSetZoom(int zoom) { return m_nZoom = zoom; }
int CVocationManageView::OnReqGetZoom() { return m_nZoom; }

}  // namespace gelphin
