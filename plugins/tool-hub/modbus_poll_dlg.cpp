// The Modbus poll definition dialog: template 3640, the function list, the
// values shown and taken, and the three buttons.
#include "modbus_poll_dlg.h"

#include <algorithm>
#include <climits>
#include <iterator>

#include "choice_helpers.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/styles.h"

namespace siltra {
namespace {

using platform::ui::DialogItemTemplate;
using platform::ui::DialogTemplate;

// Builds the dialog template as constant data, registers it as a resource and carries the poll
// settings between the dialog's members and its controls. OnInitDialog fills and selects the
// function list, then ShowValues writes the four edit boxes. ReadControls goes the other way and
// ends with ShowValues, so a clamped number becomes visible at once. Edit text passes through
// ModbusTakeNumber, which relies on ModbusParseNumber and keeps the current value when parsing
// fails. OnOK and the read-once branch of OnCommand both begin with ReadControls.
constexpr DWORD kLabel = WS_VISIBLE | SS_LEFT;
// ES_NUMBER is left out: it would stop the user from typing the ',' and the sign that
// ModbusParseNumber accepts. The boxes therefore take free text, which is checked when it is read.
constexpr DWORD kEdit = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kDropList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// Labels left, values in the middle column, the buttons on the right; the
// tab order runs down the values, then the check box and the buttons.
const DialogItemTemplate kItems[] = {
    {WC_STATIC, u"Slave ID:", -1, 7, 9, 46, 8, kLabel, 0},
    {WC_EDIT, u"", kModbusSlaveIdEdit, 56, 7, 40, 12, kEdit, 0},
    {WC_STATIC, u"Function :", -1, 7, 25, 46, 8, kLabel, 0},
    {WC_COMBOBOX, u"", kModbusFunctionCombo, 56, 23, 86, 64, kDropList, 0},
    {WC_STATIC, u"Address :", -1, 7, 41, 46, 8, kLabel, 0},
    {WC_EDIT, u"", kModbusAddressEdit, 56, 39, 40, 12, kEdit, 0},
    {WC_STATIC, u"Length :", -1, 7, 57, 46, 8, kLabel, 0},
    {WC_EDIT, u"", kModbusLengthEdit, 56, 55, 40, 12, kEdit, 0},
    {WC_STATIC, u"Scan Rate :", -1, 7, 73, 46, 8, kLabel, 0},
    {WC_EDIT, u"", kModbusScanRateEdit, 56, 71, 40, 12, kEdit, 0},
    {WC_STATIC, u"ms", -1, 99, 73, 14, 8, kLabel, 0},
    {WC_BUTTON, u"Auto Read Enable", kModbusAutoReadCheck, 7, 88, 90, 10, kCheck, 0},
    {WC_BUTTON, u"확인", IDOK, 150, 7, 54, 14, kPush | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"1회 읽기", kModbusReadOnceButton, 150, 25, 54, 14, kPush, 0},
    {WC_BUTTON, u"취소", IDCANCEL, 150, 81, 54, 14, kPush, 0},
};
const DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
                                  0,
                                  0,
                                  0,
                                  kModbusPollWidth,
                                  kModbusPollHeight,
                                  u"데이터 조회 주기 설정",
                                  u"MS Shell Dlg",
                                  8,
                                  kItems,
                                  static_cast<UINT>(std::size(kItems))};
// The constructor hands the same number, kModbusPollTemplate, to CDialog, so the two must stay
// equal. kItems and kTemplate are static and defined above, which keeps the address passed here
// valid for the whole run.
const platform::ResourceRegistration kTemplateResource(RT_DIALOG, MAKEINTRESOURCE(kModbusPollTemplate), &kTemplate,
                                                       sizeof kTemplate);

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

bool ModbusParseNumber(const std::u16string& text, long long* value) {
  size_t i = 0, end = text.size();
  while (i < end && IsBlank(text[i])) ++i;
  while (end > i && IsBlank(text[end - 1])) --end;
  bool negative = false;
  if (i < end && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  if (i >= end || !IsDigit(text[i])) return false;
  // Digits, and when grouped, every ',' followed by exactly three digits
  // with at most three before the first.
  constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
  long long n = 0;
  int run = 0;  // digits since the start or the last ','
  bool grouped = false;
  for (; i < end; ++i) {
    const char16_t c = text[i];
    if (IsDigit(c)) {
      // Capping at each digit keeps a long row of digits from overflowing: n stays at or below
      // 2147483648, so n * 10 + 9 fits a long long. The cap is INT_MAX + 1 so that "-2147483648"
      // comes out exact; the positive side is cut to INT_MAX at the end.
      n = std::min(kLimit, n * 10 + (c - u'0'));
      ++run;
      if (grouped && run > 3) return false;
    } else if (c == u',') {
      if ((grouped && run != 3) || (!grouped && run > 3)) return false;
      grouped = true;
      run = 0;
    } else {
      return false;
    }
  }
  // The last group is checked here because no ',' follows it: "1,2" arrives with run 1 and "1,"
  // with run 0. "1234,567" has already failed at its ',' with run 4.
  if (grouped && run != 3) return false;
  if (value) *value = negative ? -n : std::min<long long>(n, INT_MAX);
  return true;
}

int ModbusTakeNumber(const std::u16string& text, int current, int lo, int hi) {
  long long n = 0;
  if (!ModbusParseNumber(text, &n)) return current;
  // Clamped as long long, then narrowed. With the range 1 to 247, "300" gives 247 and "-5" gives
  // 1.
  return static_cast<int>(std::clamp<long long>(n, lo, hi));
}

int ModbusLengthMax(int function, int address) {
  const int limit = function == 3 || function == 4 ? kModbusRegisterLengthMax : kModbusBitLengthMax;
  // Counts the start address itself: from 65530 there are 6 left, so function 3 gets min(125, 6) =
  // 6. Clamping the address first keeps room between 1 and 65536.
  const int room = kModbusAddressMax + 1 - std::clamp(address, kModbusAddressMin, kModbusAddressMax);
  return std::max(kModbusLengthMin, std::min(limit, room));
}

ModbusPollDefDlg::ModbusPollDefDlg(CWnd* parent) : CDialog(kModbusPollTemplate, parent) {}

ModbusPollDefDlg::~ModbusPollDefDlg() {
  // A dialog opened with Create may still have its window here. It goes while the control members
  // exist, since they are destroyed after this body.
  if (m_hWnd) DestroyWindow();
}

BOOL ModbusPollDefDlg::Create(UINT templateId, CWnd* parent) { return CDialog::Create(templateId, parent); }

void ModbusPollDefDlg::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, kModbusSlaveIdEdit, m_edSlaveId);
  DDX_Control(dx, kModbusFunctionCombo, m_cbFunction);
  DDX_Control(dx, kModbusAddressEdit, m_edAddress);
  DDX_Control(dx, kModbusLengthEdit, m_edLength);
  DDX_Control(dx, kModbusScanRateEdit, m_edScanRate);
}

BOOL ModbusPollDefDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_cbFunction.m_hWnd) {
    GfxComboBoxResetConstraints(&m_cbFunction, kModbusFunctionList, nullptr, m_nFunction, nullptr, nullptr, FALSE);
    GfxComboBoxSetCurSelByValue(&m_cbFunction, m_nFunction);
  }
  ShowValues();
  return TRUE;
}

void ModbusPollDefDlg::ShowValues() {
  const std::pair<CEdit*, int> boxes[] = {
      {&m_edSlaveId, m_nSlaveId}, {&m_edAddress, m_nAddress}, {&m_edLength, m_nLength}, {&m_edScanRate, m_nScanRate}};
  for (const auto& [edit, value] : boxes)
    if (edit->m_hWnd) GfxEditSetIntValue(edit, value);
}

void ModbusPollDefDlg::ReadControls() {
  m_nFunction = GfxComboBoxGetSelectedItemData(m_cbFunction.m_hWnd ? &m_cbFunction : nullptr, m_nFunction);
  // A box without a window keeps its value; a number shown with thousands
  // separators ("5,000") is read whole.
  auto take = [](const CEdit& edit, int current, int lo, int hi) {
    return edit.m_hWnd ? ModbusTakeNumber(edit.GetWindowText(), current, lo, hi) : current;
  };
  m_nSlaveId = take(m_edSlaveId, m_nSlaveId, kModbusSlaveIdMin, kModbusSlaveIdMax);
  m_nAddress = take(m_edAddress, m_nAddress, kModbusAddressMin, kModbusAddressMax);
  // Function and address have to be taken before this line because they set the upper limit.
  // Switching from function 1 to 3 turns a length of 2000 into 125.
  m_nLength = take(m_edLength, m_nLength, kModbusLengthMin, ModbusLengthMax(m_nFunction, m_nAddress));
  m_nScanRate = take(m_edScanRate, m_nScanRate, kModbusScanRateMin, INT_MAX);
  ShowValues();
}

void ModbusPollDefDlg::OnOK() {
  // The members change before the question is asked and no copy of the old values is kept, so
  // answering no and then cancelling leaves the new values in place.
  ReadControls();
  if (MessageBox(kModbusConfirmText, MSGBOX_CAPTION_QUESTION, MB_YESNO | MB_ICONQUESTION) == IDYES) EndDialog(IDOK);
}

BOOL ModbusPollDefDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kModbusReadOnceButton && HIWORD(wParam) == BN_CLICKED) {
    // Takes the values without a question and leaves the dialog open.
    ReadControls();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

}  // namespace siltra
