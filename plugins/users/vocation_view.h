#pragma once
// Gelphin's vacation view (module 3): the vacation grid and chart.
#include "base_views.h"

namespace gelphin {

class CVocationManageView : public CDbBaseNormalView {
  DECLARE_DYNCREATE(CVocationManageView)

 public:
  CVocationManageView();
  ~CVocationManageView() override;

  int OnReqSetZoom(int zoom) override;
  int OnReqGetZoom() override;

 protected:
  int m_nZoom = 100;
};

}  // namespace gelphin
