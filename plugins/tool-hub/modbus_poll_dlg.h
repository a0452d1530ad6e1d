#pragma once
// ModbusPollDefDlg: the modal dialog "데이터 조회 주기 설정" of the serial
// command simulator (what it polls from a Modbus slave).
#include <string>

#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"

namespace siltra {

inline constexpr UINT kModbusPollTemplate = 3640;

// ---- modbus (modbus_poll_dlg.cpp)
// The controls of template 3640 ("MS Shell Dlg" 8, 211 x 102 dialog units).
inline constexpr int kModbusSlaveIdEdit = 3656;
inline constexpr int kModbusAddressEdit = 3657;
inline constexpr int kModbusFunctionCombo = 3658;
inline constexpr int kModbusLengthEdit = 3659;
inline constexpr int kModbusScanRateEdit = 3660;
inline constexpr int kModbusAutoReadCheck = 3661;  // shown, neither bound nor read
inline constexpr int kModbusReadOnceButton = 3;    // "1회 읽기"
inline constexpr short kModbusPollWidth = 211;
inline constexpr short kModbusPollHeight = 102;

// The function list: item data 1 to 4 are the Modbus function codes.
inline constexpr const char16_t* kModbusFunctionList =
    u"1:01 COIL STATUS;2:02 INPUT STATUS;3:03 HOLDING REGISTER;4:04 INPUT REGISTER;";
inline constexpr const char16_t* kModbusConfirmText = u"설정할까요?";

// What a Modbus read request can carry. A number typed outside its range is
// taken as the nearest end of it.
inline constexpr int kModbusSlaveIdMin = 1;  // 0 is the broadcast address, which no slave answers
inline constexpr int kModbusSlaveIdMax = 247;
inline constexpr int kModbusAddressMin = 0;
inline constexpr int kModbusAddressMax = 65535;
inline constexpr int kModbusLengthMin = 1;
inline constexpr int kModbusBitLengthMax = 2000;      // functions 1 and 2 (coils, inputs)
inline constexpr int kModbusRegisterLengthMax = 125;  // functions 3 and 4 (registers)
inline constexpr int kModbusScanRateMin = 1;          // milliseconds

// The whole text as one decimal number: blanks around it, an optional sign,
// then digits, plain ("5000") or grouped by ',' in threes ("5,000", as the
// edit boxes show numbers above 1,000). False for anything else ("", "12abc",
// "1,2", "5 000"). Values beyond the 32-bit range saturate.
bool ModbusParseNumber(const std::u16string& text, long long* value);

// One edit box's text taken as a value: the number clamped to [lo, hi], or
// `current` when the text is not one whole number.
int ModbusTakeNumber(const std::u16string& text, int current, int lo, int hi);

// The longest read for a function from a start address: the protocol's
// limit for the function, and no register beyond 65535.
int ModbusLengthMax(int function, int address);

class ModbusPollDefDlg : public CDialog {
 public:
  explicit ModbusPollDefDlg(CWnd* parent = nullptr);
  ~ModbusPollDefDlg() override;

  using CDialog::Create;
  // Modeless, from a template (kModbusPollTemplate for this dialog's own).
  BOOL Create(UINT templateId, CWnd* parent = nullptr) override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  // "확인": takes the controls' values, then asks "설정할까요?"; yes ends
  // the dialog with IDOK, no leaves it open with the values taken.
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // Controls to members: the selected function (the current one when none is
  // selected), the four numbers (the current value for a missing control or
  // a text that is not a number; clamped to the ranges above); the boxes then
  // show what was taken.
  void ReadControls();
  // Members to controls.
  void ShowValues();

  // The dialog's result for its owner, kept between runs.
  int m_nFunction = 1;
  int m_nSlaveId = 1;
  int m_nScanRate = 100;
  int m_nAddress = 1;
  int m_nLength = 10;

  CEdit m_edSlaveId;
  CComboBox m_cbFunction;
  CEdit m_edAddress;
  CEdit m_edLength;
  CEdit m_edScanRate;
};

}  // namespace siltra
