#pragma once
// Gelphin's user management view (module 1): organisation tree, employee, client, attendance and vacation lists.
#include "base_views.h"
#include "login_info.h"
#include "user_records.h"

struct app_run_setting_s;

namespace gelphin {

class CGelphinView : public CDbBaseNormalView {
  DECLARE_DYNCREATE(CGelphinView)

 public:
  CGelphinView();
  ~CGelphinView() override;

  int OnReqSetZoom(int zoom) override;
  int OnReqGetZoom() override;

  login_info_s* m_pLoginInfo = nullptr;         // from the shared record at the first initial update
  app_run_setting_s* m_pAppSetting = nullptr;   // likewise
  CAVLTree<CUserCntTree> m_userCntTree;         // filled and emptied within one organisation fetch
  int m_nUnorganizedCnt = 0;                    // the last organisation fetch's un-organised count
  int m_nListKind = 0;                          // 255: host-driven fetches fill the employee list
  BYTE m_bBusy = 0;                             // a list fetch runs
  BYTE m_nLevelMark = 0;                        // 3: at least a branch manager
  BYTE m_bFetched = 0;

 protected:
  int m_nZoom = 100;
};

}  // namespace gelphin
