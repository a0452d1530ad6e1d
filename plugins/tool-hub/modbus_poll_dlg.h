#pragma once
// ModbusPollDefDlg: the modal dialog "데이터 조회 주기 설정" of the serial
// command simulator (what it polls from a Modbus slave).
#include "platform/ui/dialog.h"

namespace siltra {

inline constexpr UINT kModbusPollTemplate = 3640;

// ---- modbus (modbus_poll_dlg.cpp)
class ModbusPollDefDlg : public CDialog {
 public:
  explicit ModbusPollDefDlg(CWnd* parent = nullptr);
  ~ModbusPollDefDlg() override;

  int m_nFunction = 1;
  int m_nSlaveId = 1;
  int m_nScanRate = 100;
  int m_nAddress = 1;
  int m_nLength = 10;
};

}  // namespace siltra
