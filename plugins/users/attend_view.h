#pragma once
// Gelphin's attendance view (module 2): clients, projects and a month's attendance sheet.
#include "base_views.h"

namespace gelphin {

class CAttendanceManageView : public CDbBaseNormalView {
  DECLARE_DYNCREATE(CAttendanceManageView)

 public:
  CAttendanceManageView();
  ~CAttendanceManageView() override;

  int OnReqSetZoom(int zoom) override;
  int OnReqGetZoom() override;

 protected:
  int m_nZoom = 100;
};

}  // namespace gelphin
