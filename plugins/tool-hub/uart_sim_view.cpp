// The command simulator view: its controls and toolbar, its settings, the
// COM port and the mode switches, the layout, the commands and the window's end.
#include <algorithm>

#include "app_run_setting.h"
#include "file_checks.h"
#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "platform/sys/profile.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "serial_comm.h"
#include "str_hex.h"
#include "toolbar_helpers.h"
#include "uart_sim_wnd.h"

namespace siltra {

namespace {

constexpr char16_t kSection[] = u"Settings";
constexpr size_t kMarkTextMax = 20;
constexpr int kMinBaudRate = 4800;
constexpr int kMinDataBits = 7;
constexpr int kMaxComPort = 39;
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Control ids of the simulator's own controls.
constexpr UINT kCheckReverseId = 3661;
constexpr UINT kButtonSkipId = 3662;
constexpr UINT kCheckConfirmId = 3682;
constexpr UINT kButtonClipLogId = 3683;
constexpr UINT kCheckWaitRecvId = 3684;
constexpr UINT kButtonFileLogId = 3688;

// Toolbar ids.
constexpr UINT kToolOperationMode = 296;
constexpr UINT kToolConnect = 302;
constexpr UINT kToolDisconnect = 303;
constexpr UINT kToolDbSync = 390;
constexpr UINT kToolAutoConnect = 399;
constexpr UINT kToolBaud = 400;
constexpr UINT kToolDataBits = 404;
constexpr UINT kToolEot = 405;
constexpr UINT kToolFlow = 406;
constexpr UINT kToolDevices = 409;
constexpr UINT kToolParity = 412;
constexpr UINT kToolPort = 413;
constexpr UINT kToolReplyServer = 417;
constexpr UINT kToolSot = 418;
constexpr UINT kToolMarks = 419;
constexpr UINT kToolStopBits = 420;
constexpr UINT kToolCommMode = 416;
constexpr UINT kToolDate = 899;
constexpr UINT kFirstUpdateId = 272;
constexpr UINT kLastUpdateId = 1540;

// The toolbar ids hidden at start; every other id of the toolbar shows,
// except the port controls outside operation mode 1, the device list
// outside mode 2 and the connect button that does not fit the port's state.
constexpr UINT kHiddenAtStart[] = {296, 409, 836, 947, 586, 390, 399, 417, 419};
constexpr UINT kToolbarIds[] = {296, 409, 413, 836, 57601, 57603, 399,  947,  586,  379,  390,  302, 303,
                                415, 417, 400, 412, 404,   420,   406,  419,  416,  1539, 418,  405, 565,
                                899, 834, 597, 640, 3054,  670,   3055, 3056, 3057, 3058, 3059, 980};
constexpr UINT kPortControls[] = {413, 400, 404, 420, 412, 406, 416, 418, 405};

// The combo boxes the simulator makes (width, caption, tool tip) and their items.
struct ComboItem {
  const char16_t* text;
  int value;
};
struct ComboRow {
  UINT id;
  int width;
  const char16_t* caption;
  const char16_t* tip;
};
constexpr ComboRow kCombos[] = {
    {kToolOperationMode, 140, u"모드", u"Select Operation Mode (Android or Serial communication"},
    {kToolDevices, 200, u"Device", u"Device List"},
    {kToolPort, 125, u"포트", u"Select COM Ports"},
    {kToolBaud, 95, u"Baud", u"Select Baud Rate"},
    {kToolDataBits, 65, u"Data", u"Select Data Bit"},
    {kToolStopBits, 70, u"Stop", u"Select Stop Bit"},
    {kToolParity, 85, u"Parity", u"Select Parity Bit"},
    {kToolFlow, 85, u"Flow", u"Select Flow Control"},
    {kToolCommMode, 95, u"방식", u"Comm Mode (Modbus or serial)"},
};
constexpr ComboItem kOperationModes[] = {{u"RS-232/RS-485", 1}, {u"Android(ADB)", 2}};
constexpr int kBaudRates[] = {9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};
constexpr ComboItem kDataBits[] = {{u"7", 7}, {u"8", 8}};
constexpr ComboItem kStopBits[] = {{u"1", 0}, {u"1.5", 1}, {u"2", 2}};
constexpr ComboItem kParities[] = {{u"None", 0}, {u"Odd", 1}, {u"Even", 2}, {u"Mark", 3}, {u"Space", 4}};
constexpr ComboItem kFlows[] = {{u"None", 0}, {u"HW", 1}};
constexpr ComboItem kCommModes[] = {{u"일반 Serial 통신", 1}, {u"MODBUS 통신", 2}};

template <size_t N>
void AddItems(CXTPControlComboBox* combo, const ComboItem (&items)[N], int selected) {
  for (const ComboItem& item : items)
    GfxXTPComboBoxAddTextValue(combo, item.text, static_cast<DWORD_PTR>(item.value), selected);
}

void ApplyFont(CWnd& wnd, CFont& font) {
  if (wnd.GetSafeHwnd() && font.GetSafeHandle()) wnd.SetFont(static_cast<HFONT>(font));
}

bool IsChecked(CButton& box, int fallback) { return box.GetSafeHwnd() ? box.GetCheck() == BST_CHECKED : fallback != 0; }

std::u16string Key(const char16_t* name) { return std::u16string(u"UART_") + name; }

std::u16string LowerExt(const std::u16string& path) {
  const size_t slash = path.find_last_of(u"\\/");
  const size_t dot = path.rfind(u'.');
  if (dot == std::u16string::npos || (slash != std::u16string::npos && dot < slash)) return {};
  std::u16string ext = path.substr(dot + 1);
  for (char16_t& c : ext)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  return ext;
}

// The line settings of every open: no XON/XOFF either way. Frames are
// binary (Modbus requests, hex rows) and may hold 0x11 and 0x13, which a
// software flow control would take out of the stream.
constexpr dcb_opt_s kNoSoftwareFlow = {0, 0, 100, 100, 0x11, 0x13};

}  // namespace

IMPLEMENT_DYNCREATE(CUARTSimulateWnd, CToolViewBase)

CUARTSimulateWnd::CUARTSimulateWnd(int) : CToolViewBase(kFormUart) {
  m_szWeeklyReportPath = u"C:\\WORK\\WeeklyReport_{DATE}.xlsx";
  m_bLogFullMode = 1;
}

CUARTSimulateWnd::~CUARTSimulateWnd() {
  StopSendThread();
  if (m_pSerial) m_pSerial->ClosePort();
  ClearSimItems();
  kvlog::FreeLogcatRecords(&m_logcatRecords);
}

uint32_t CUARTSimulateWnd::Ticks() const { return m_fnTicks ? m_fnTicks() : GetTickCount(); }

SYSTEMTIME CUARTSimulateWnd::LocalNow() const {
  if (m_fnLocalNow) return m_fnLocalNow();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

BOOL CUARTSimulateWnd::CreateView(int module, CWnd* parent, int value, int, UINT id) {
  m_nCreateValue = value;
  return Create(module, parent, nullptr, 0, id);
}

// ---- settings ----------------------------------------------------------------------------------------

void CUARTSimulateWnd::LoadViewSettings() { LoadUartSettings(); }

void CUARTSimulateWnd::SaveViewSettings(int) { SaveUartSettings(TRUE); }

void CUARTSimulateWnd::LoadUartSettings() {
  auto& p = platform::AppProfile();
  auto text = [&](const char16_t* name, std::u16string& member) {
    member = p.GetProfileString(kSection, Key(name).c_str(), member.c_str());
  };
  auto number = [&](const char16_t* name, int& member) {
    member = static_cast<int>(p.GetProfileInt(kSection, Key(name).c_str(), member));
  };
  auto byteValue = [&](const char16_t* name, BYTE& member) {
    member = static_cast<BYTE>(p.GetProfileInt(kSection, Key(name).c_str(), member));
  };
  text(u"WeeklyReportFilePath", m_szWeeklyReportPath);
  text(u"SimulateLogFilePath", m_szSimLogPath);
  number(u"SimulateReverseRunMode", m_bReverseMode);
  number(u"LogFullWndMode", m_bLogFullMode);
  number(u"ConfirmPopup", m_bConfirmPopup);
  number(u"WaitRecvPkt", m_bWaitRecvPkt);
  number(u"m_nSerialCommMode", m_nCommMode);
  number(u"ComPort", m_nComPort);
  number(u"ComBaudRate", m_nBaudRate);
  number(u"SimulateMustDelay", m_nForcedDelay);
  text(u"Com_SOT", m_szSOT);
  text(u"Com_EOT", m_szEOT);
  if (m_szSOT.size() > kMarkTextMax) m_szSOT.resize(kMarkTextMax);
  if (m_szEOT.size() > kMarkTextMax) m_szEOT.resize(kMarkTextMax);
  if (m_pRunSettings) {
    uart_comm_option_s& uart = m_pRunSettings->uart_option;
    byteValue(u"Com_stop_bit", uart.stop_bit);
    byteValue(u"Com_data_bit", uart.data_bit);
    byteValue(u"Com_parity_bit", uart.parity_bit);
    byteValue(u"Com_flow_control", uart.flow_control);
  }
  number(u"DeviceImageCaptureOn", m_bDeviceImageCaptureOn);
  number(u"TombstoneLogCheck", m_bTombstoneLogCheck);
  number(u"ADB_TIMER_ON", m_bAdbTimerOn);
  number(u"ADB_LOG_SHOW_ON", m_bAdbLogShowOn);
  number(u"ShowSystemApp", m_bShowSystemApp);
  text(u"FileFilters", m_szFileFilters);
  text(u"AntDir", m_szAntDir);
  text(u"ApkFile", m_szApkFile);
  text(u"AndroidSdkDir", m_szAndroidSdkDir);
  text(u"AndroidNdkDir", m_szAndroidNdkDir);
  text(u"JarFile", m_szJarFile);
  text(u"LastDeviceId", m_szLastDeviceId);
  text(u"LastSelectedDeviceId", m_szLastSelectedDeviceId);
  text(u"LastAppModelId", m_szLastAppModelId);
}

void CUARTSimulateWnd::SaveUartSettings(BOOL takeControls) {
  if (takeControls && ControlsBuilt()) {
    if (m_editServer.GetSafeHwnd()) m_szSimLogPath = m_editServer.GetWindowText();
    if (m_chkReverse.GetSafeHwnd()) m_bReverseMode = m_chkReverse.GetCheck() == BST_CHECKED ? 1 : 0;
    if (m_editDelay.GetSafeHwnd()) {
      const std::u16string delay = m_editDelay.GetWindowText();
      // Decimal milliseconds; the digits up to the first other character.
      int delayMs = 0;
      size_t i = delay.find_first_not_of(u' ');
      for (; i != std::u16string::npos && i < delay.size() && delay[i] >= u'0' && delay[i] <= u'9'; ++i)
        if (delayMs < 100000000) delayMs = delayMs * 10 + (delay[i] - u'0');
      m_nForcedDelay = delayMs;
    }
    ApplyToolbarSettings();
  }
  auto& p = platform::AppProfile();
  auto text = [&](const char16_t* name, const std::u16string& value) {
    p.WriteProfileString(kSection, Key(name).c_str(), value.c_str());
  };
  auto number = [&](const char16_t* name, int value) { p.WriteProfileInt(kSection, Key(name).c_str(), value); };
  text(u"WeeklyReportFilePath", m_szWeeklyReportPath);
  text(u"SimulateLogFilePath", m_szSimLogPath);
  number(u"SimulateReverseRunMode", m_bReverseMode);
  number(u"LogFullWndMode", m_bLogFullMode);
  number(u"ConfirmPopup", m_bConfirmPopup);
  number(u"WaitRecvPkt", m_bWaitRecvPkt);
  number(u"m_nSerialCommMode", m_nCommMode);
  number(u"ComPort", m_nComPort);
  number(u"ComBaudRate", m_nBaudRate);
  number(u"SimulateMustDelay", m_nForcedDelay);
  text(u"Com_SOT", m_szSOT);
  text(u"Com_EOT", m_szEOT);
  if (m_pRunSettings) {
    const uart_comm_option_s& uart = m_pRunSettings->uart_option;
    number(u"Com_stop_bit", uart.stop_bit);
    number(u"Com_data_bit", uart.data_bit);
    number(u"Com_parity_bit", uart.parity_bit);
    number(u"Com_flow_control", uart.flow_control);
  }
  text(u"ApkFile", m_szApkFile);
  text(u"AndroidSdkDir", m_szAndroidSdkDir);
  text(u"AndroidNdkDir", m_szAndroidNdkDir);
  text(u"JarFile", m_szJarFile);
  text(u"LastDeviceId", m_szLastDeviceId);
  text(u"LastSelectedDeviceId", m_szLastSelectedDeviceId);
  text(u"LastAppModelId", m_szLastAppModelId);
}

// ---- building the view ----------------------------------------------------------------------------------

void CUARTSimulateWnd::ApplyRunSettingDefaults() {
  if (m_szCommandsPath.empty()) m_szCommandsPath = ProgramFolder() + u"commands.xlsx";
  // The port object, once: marks, Modbus mode and the receive callback.
  if (!m_pSerial) {
    m_pSerial = std::make_unique<CSerialComm>();
    m_pSerial->SetProgressCallback(this, &CUARTSimulateWnd::SerialReceiveThunk);
  }
  if (m_pRunSettings) {
    uart_comm_option_s& uart = m_pRunSettings->uart_option;
    uart.reserved2 = 2;
    m_pSerial->SetSOTAndEOTMark(uart.start_mark, uart.end_mark, uart.use_stx_etx == 1 ? 3 : 0);
  }
  m_pSerial->SetModbusMode(m_nCommMode == 2 ? 1 : 0, m_nCommMode == 2 ? 1 : 0);
}

std::vector<UINT> CUARTSimulateWnd::VisibleToolbarIds() const {
  const bool open = m_pSerial && m_pSerial->IsOpened();
  std::vector<UINT> ids;
  for (UINT id : kToolbarIds) {
    if (std::find(std::begin(kHiddenAtStart), std::end(kHiddenAtStart), id) != std::end(kHiddenAtStart)) continue;
    const bool port = std::find(std::begin(kPortControls), std::end(kPortControls), id) != std::end(kPortControls);
    if (port && m_nOperationMode != 1) continue;
    if (id == kToolConnect && open) continue;
    if (id == kToolDisconnect && !open) continue;
    ids.push_back(id);
  }
  if (m_nOperationMode == 2) ids.push_back(kToolDevices);
  return ids;
}

BOOL CUARTSimulateWnd::OnCreateToolControl(XTP_CREATECONTROLSTRUCT* cs) {
  if (!cs) return FALSE;
  const XTPButtonStyle style = xtpButtonCaption;
  const uart_comm_option_s* uart = m_pRunSettings ? &m_pRunSettings->uart_option : nullptr;
  if (cs->nID == kToolDate) {
    CXTPControlCustom* control =
        GfxCreateXTPToolbarDateCtrl(kToolDate, &m_wndTimePicker, this, 110, 22, style, -1, FALSE);
    if (!control) return FALSE;
    cs->pControl = control;
    return TRUE;
  }
  if (cs->nID == kToolSot || cs->nID == kToolEot) {
    const bool sot = cs->nID == kToolSot;
    CXTPControlEdit* edit =
        GfxCreateXTPToolbarEditCtrl(80, sot ? u"SOT" : u"EOT", sot ? m_szSOT.c_str() : m_szEOT.c_str(),
                                    sot ? u"Start Byte" : u"End Byte", style, TRUE, 0, FALSE, 0);
    if (!edit) return FALSE;
    edit->SetTooltip(sot ? u"Enter Start Of Text Character (0x##)" : u"Enter End Of Text Character (0x##)");
    cs->pControl = edit;
    return TRUE;
  }
  for (const ComboRow& row : kCombos) {
    if (row.id != cs->nID) continue;
    CXTPControlComboBox* combo = GfxCreateXTPToolbarComboBox(row.width, row.caption, row.tip, style, TRUE);
    if (!combo) return FALSE;
    switch (row.id) {
      case kToolOperationMode:
        AddItems(combo, kOperationModes, m_nOperationMode);
        break;
      case kToolPort:
        for (int port = 1; port <= kMaxComPort; ++port)
          GfxXTPComboBoxAddTextValue(combo, platform::StrFormatT(u"COM %d", port).c_str(), static_cast<DWORD_PTR>(port),
                                     m_nComPort);
        break;
      case kToolBaud:
        for (int rate : kBaudRates)
          GfxXTPComboBoxAddTextValue(combo, platform::StrFormatT(u"%d", rate).c_str(), static_cast<DWORD_PTR>(rate),
                                     m_nBaudRate);
        break;
      case kToolDataBits:
        AddItems(combo, kDataBits, uart ? uart->data_bit : 8);
        break;
      case kToolStopBits:
        AddItems(combo, kStopBits, uart ? uart->stop_bit : 0);
        break;
      case kToolParity:
        AddItems(combo, kParities, uart ? uart->parity_bit : 0);
        break;
      case kToolFlow:
        AddItems(combo, kFlows, uart ? uart->flow_control : 0);
        break;
      case kToolCommMode:
        AddItems(combo, kCommModes, m_nCommMode);
        break;
      default:  // the device list stays empty: this view lists no devices
        break;
    }
    cs->pControl = combo;
    return TRUE;
  }
  return CToolViewBase::OnCreateToolControl(cs);
}

CXTPControl* CUARTSimulateWnd::ToolControl(UINT id) const {
  if (!m_wndToolBar.GetSafeHwnd()) return nullptr;
  CXTPControls* controls = const_cast<CXTPToolBar&>(m_wndToolBar).GetControls();
  return controls ? controls->FindControl(static_cast<int>(id)) : nullptr;
}

void CUARTSimulateWnd::CreateStatusRow() {
  const CRect r(0, 0, 10, 10);
  const DWORD child = WS_CHILD | WS_VISIBLE;
  if (m_wndProgress.Create(child, r, this, kProgressId)) {
    m_wndProgress.SetShowText(TRUE, u"%.0f%%");
    m_wndProgress.SetBarColour(RGB(0, 0, 255));
    m_wndProgress.SetBgColour(RGB(255, 255, 255));
    m_wndProgress.SetTextColour(RGB(255, 255, 255), RGB(0, 0, 0));
    ApplyFont(m_wndProgress, m_font);
  }
  if (m_lbl3659.Create(u"시뮬레이션 로그", child, r, this, kLabel3659)) ApplyFont(m_lbl3659, m_font);
  if (m_editServer.Create(child | WS_BORDER | ES_AUTOHSCROLL, r, this, kEditServerId)) {
    m_editServer.SetWindowText(m_szSimLogPath.c_str());
    ApplyFont(m_editServer, m_font);
  }
  auto check = [&](CButton& box, const char16_t* caption, UINT id, int on) {
    if (box.Create(caption, child | BS_AUTOCHECKBOX, r, this, id)) {
      box.SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
      ApplyFont(box, m_font);
    }
  };
  auto button = [&](CButton& b, const char16_t* caption, UINT id) {
    if (b.Create(caption, child | BS_PUSHBUTTON, r, this, id)) ApplyFont(b, m_font);
  };
  check(m_chkRun, u"시뮬레이션 ON", kCheckRunId, m_nRunState.load() == kRunPlayback);
  check(m_chkReverse, u"리버스 ON", kCheckReverseId, m_bReverseMode);
  button(m_btnSkip, u"SKIP", kButtonSkipId);
  check(m_chkLogFull, LogFullCaption().c_str(), kCheckLogFullId, m_bLogFullMode);
  if (m_lblCount.Create(u"--/--", child, r, this, kLabelCountId)) ApplyFont(m_lblCount, m_font);
  if (m_lblValue.Create(u"0", child, r, this, kLabelValueId)) ApplyFont(m_lblValue, m_font);
  if (m_lblStatus.Create(u"", child | SS_LEFTNOWORDWRAP, r, this, kLabelStatusId)) ApplyFont(m_lblStatus, m_font);
  if (m_lblDelay.Create(u"지연", child, r, this, kLabelDelayId)) ApplyFont(m_lblDelay, m_font);
  if (m_editDelay.Create(child | WS_BORDER | ES_AUTOHSCROLL, r, this, kEditDelayId)) {
    m_editDelay.SetWindowText(platform::StrFormatT(u"%d", m_nForcedDelay).c_str());
    ApplyFont(m_editDelay, m_font);
  }
  check(m_chkConfirm, u"확인 팝업", kCheckConfirmId, m_bConfirmPopup);
  button(m_btnClipLog, u"클립보드 로그", kButtonClipLogId);
  check(m_chkWaitRecv, u"명령 대기", kCheckWaitRecvId, m_bWaitRecvPkt);
  button(m_btnFileLog, u"파일 로그", kButtonFileLogId);
}

HBRUSH CUARTSimulateWnd::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  HBRUSH brush = CToolViewBase::OnCtlColor(dc, control, kind);
  const int id = control && control->GetSafeHwnd() ? ::GetDlgCtrlID(control->GetSafeHwnd()) : 0;
  if (dc && id == static_cast<int>(kLabelValueId)) ::SetTextColor(dc, kMagenta);
  return brush;
}

void CUARTSimulateWnd::CreateViewReports() { CreateCommandList(); }

void CUARTSimulateWnd::FillMainTabPages() {
  if (!m_wndMainTab.GetSafeHwnd()) return;
  if (!m_wndLogcat.GetSafeHwnd())
    m_wndLogcat.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 100, 100), &m_wndMainTab, kLogcatGridId);
  if (m_wndCmdList.GetSafeHwnd()) m_wndMainTab.InsertItem(0, u"시뮬레이션 명령", m_wndCmdList.GetSafeHwnd(), 0);
  if (m_wndLogcat.GetSafeHwnd()) m_wndMainTab.InsertItem(1, u"ADB 로그", m_wndLogcat.GetSafeHwnd(), 1);
  m_wndMainTab.SetCurSel(0);
}

void CUARTSimulateWnd::OnControlsBuilt() {
  ShowPortState(m_pSerial && m_pSerial->IsOpened());
  StartSendThread();
}

// ---- the port --------------------------------------------------------------------------------------------

void CUARTSimulateWnd::ApplyToolbarSettings() {
  auto value = [&](UINT id, int fallback) {
    auto* combo = dynamic_cast<CXTPControlComboBox*>(ToolControl(id));
    return combo ? GfxXTPComboBoxGetCurValue(combo, fallback) : fallback;
  };
  uart_comm_option_s fallback{};
  uart_comm_option_s& uart = m_pRunSettings ? m_pRunSettings->uart_option : fallback;
  m_nComPort = value(kToolPort, m_nComPort);
  m_nBaudRate = value(kToolBaud, m_nBaudRate);
  m_nCommMode = value(kToolCommMode, m_nCommMode);
  uart.port = static_cast<BYTE>(m_nComPort);
  if (m_nBaudRate > 0) uart.baud_rate = static_cast<unsigned>(m_nBaudRate);
  uart.data_bit = static_cast<BYTE>(value(kToolDataBits, uart.data_bit));
  uart.stop_bit = static_cast<BYTE>(value(kToolStopBits, uart.stop_bit));
  uart.flow_control = static_cast<BYTE>(value(kToolFlow, uart.flow_control));
  uart.parity_bit = static_cast<BYTE>(value(kToolParity, uart.parity_bit));
  if (auto* sot = dynamic_cast<CXTPControlEdit*>(ToolControl(kToolSot))) m_szSOT = sot->GetEditText().GetString();
  if (auto* eot = dynamic_cast<CXTPControlEdit*>(ToolControl(kToolEot))) m_szEOT = eot->GetEditText().GetString();
  if (m_szSOT.size() > kMarkTextMax) m_szSOT.resize(kMarkTextMax);
  if (m_szEOT.size() > kMarkTextMax) m_szEOT.resize(kMarkTextMax);
  m_sotBytes[0] = m_sotBytes[1] = m_eotBytes[0] = m_eotBytes[1] = 0;
  m_nSotCount = StrHexTextToByteArray2W(m_szSOT.c_str(), m_sotBytes, 2, FALSE);
  m_nEotCount = StrHexTextToByteArray2W(m_szEOT.c_str(), m_eotBytes, 2, FALSE);
}

int CUARTSimulateWnd::ConnectComPort(BOOL ask, BOOL report) {
  if (!m_pSerial) return 0;
  uart_comm_option_s fallback{};
  uart_comm_option_s& uart = m_pRunSettings ? m_pRunSettings->uart_option : fallback;
  if (ask) {
    if (auto* mode = dynamic_cast<CXTPControlComboBox*>(ToolControl(kToolOperationMode)))
      m_nOperationMode = GfxXTPComboBoxGetCurValue(mode, m_nOperationMode);
    ApplyToolbarSettings();
    if (m_nComPort < 1 || m_nBaudRate < kMinBaudRate || uart.data_bit < kMinDataBits) {
      ShowMessage(platform::StrFormatT(u"Invalid configuration.\n----------------------\nPort : COM%d\nBaud rate : "
                                       u"%d\nData bit size : %d\nParity bit : %d\nFlow control : %d\n\nPlease "
                                       u"modify configuration.",
                                       m_nComPort, m_nBaudRate, uart.data_bit, uart.parity_bit, uart.flow_control),
                  u"ERROR", MB_OK | MB_ICONERROR);
      return 0;
    }
    std::u16string question;
    if (uart.use_stx_etx == 1)
      question = platform::StrFormatT(
          u"COM %d포트에 연결할까요?\n-------------\nPort : COM%d\nBaud rate : %d\nData bit size : %d\nParity bit : "
          u"%d\nFlow control : %d\nSTX : 0x%X\nETX : 0x%X\n\nConnect ?",
          m_nComPort, m_nComPort, m_nBaudRate, uart.data_bit, uart.parity_bit, uart.flow_control, uart.start_mark,
          uart.end_mark);
    else
      question = platform::StrFormatT(
          u"Connect to COM port?\n-------------\nPort : COM%d\nBaud rate : %d\nData bit size : %d\nParity bit : "
          u"%d\nFlow control : %d\n*Warning* : Start & End mark was not enabled or not defined.\n\nConnect ?",
          m_nComPort, m_nBaudRate, uart.data_bit, uart.parity_bit, uart.flow_control);
    if (ShowMessage(question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  }
  m_pSerial->SetSOTAndEOTMark(uart.start_mark, uart.end_mark, uart.use_stx_etx == 1 ? 3 : 0);
  ResetLogBuffers();
  TCHAR message[100] = {};
  const int opened =
      m_pSerial->OpenPort(static_cast<WORD>(m_nComPort), static_cast<DWORD>(m_nBaudRate), uart.data_bit,
                          uart.parity_bit, uart.stop_bit, uart.flow_control, &kNoSoftwareFlow, -1, message);
  const bool open = opened && m_pSerial->IsOpened();
  ShowPortState(open);
  if (report) {
    if (open)
      ShowMessage(u"연결되었습니다(Connected.)", u"SUCCESS", MB_OK | MB_ICONINFORMATION);
    else
      ShowMessage(message[0] ? std::u16string(message) : std::u16string(u"Failed"), u"ERROR", MB_OK | MB_ICONERROR);
  }
  return open ? 1 : 0;
}

void CUARTSimulateWnd::DisconnectComPort(BOOL ask) {
  if (ask && ShowMessage(u"연결을 해제할까요?\n(Do you want to disconnect?)", u"QUESTION",
                         MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (m_pSerial) m_pSerial->ClosePort();
  ShowPortState(false);
}

void CUARTSimulateWnd::ShowPortState(bool open) {
  if (!m_wndToolBar.GetSafeHwnd()) return;
  CXTPControls* controls = m_wndToolBar.GetControls();
  GfxXTPToolbarSetVisibleById(controls, static_cast<int>(kToolConnect), open ? FALSE : TRUE);
  GfxXTPToolbarSetVisibleById(controls, static_cast<int>(kToolDisconnect), open ? TRUE : FALSE);
  if (CXTPControl* port = ToolControl(kToolPort)) port->SetEnabled(open ? FALSE : TRUE);
}

void CUARTSimulateWnd::OnOperationModeChanged() {
  if (auto* mode = dynamic_cast<CXTPControlComboBox*>(ToolControl(kToolOperationMode)))
    m_nOperationMode = GfxXTPComboBoxGetCurValue(mode, m_nOperationMode);
  if (!m_wndToolBar.GetSafeHwnd()) return;
  CXTPControls* controls = m_wndToolBar.GetControls();
  const BOOL android = m_nOperationMode == 2 ? TRUE : FALSE;
  for (UINT id : {kToolDevices, kToolDbSync, static_cast<UINT>(kCmdRefresh)})
    GfxXTPToolbarSetVisibleById(controls, static_cast<int>(id), id == kCmdRefresh ? TRUE : android);
  for (UINT id : {kToolPort, kToolAutoConnect}) GfxXTPToolbarSetVisibleById(controls, static_cast<int>(id), !android);
}

void CUARTSimulateWnd::OnCommModeChanged() {
  if (auto* mode = dynamic_cast<CXTPControlComboBox*>(ToolControl(kToolCommMode)))
    m_nCommMode = GfxXTPComboBoxGetCurValue(mode, m_nCommMode);
  platform::AppProfile().WriteProfileInt(kSection, Key(u"m_nSerialCommMode").c_str(), m_nCommMode);
  if (m_pSerial) {
    if (m_nCommMode == 2)
      m_pSerial->SetModbusMode(1, 1);
    else if (m_nCommMode == 1)
      m_pSerial->SetModbusMode(0, 0);
  }
}

BOOL CUARTSimulateWnd::UpdateToolbarCommand(CCmdUI* ui) {
  if (!ui || ui->m_nID < kFirstUpdateId || ui->m_nID > kLastUpdateId) return FALSE;
  const bool open = m_pSerial && m_pSerial->IsOpened();
  const int run = m_nRunState.load();
  switch (ui->m_nID) {
    case kToolConnect:
    case kToolBaud:
    case kToolDataBits:
    case kToolEot:
    case kToolFlow:
    case kToolParity:
    case kToolPort:
    case kToolSot:
    case kToolStopBits:
      ui->Enable(m_nOperationMode == 1 && !open);
      break;
    case kToolAutoConnect:
      ui->Enable(TRUE);
      ui->SetCheck(m_bAutoConnect ? 1 : 0);
      break;
    case kCmdRunToggle:
      ui->Enable(TRUE);
      ui->SetCheck(run != kRunIdle ? 1 : 0);
      break;
    case kToolReplyServer:
      ui->Enable(TRUE);
      ui->SetCheck(run == kRunReplyServer ? 1 : 0);
      break;
    case kToolMarks:
      ui->SetCheck(m_pRunSettings && m_pRunSettings->uart_option.use_stx_etx == 1 ? 1 : 0);
      ui->Enable(m_nOperationMode == 1);
      break;
    default:
      ui->Enable(TRUE);
      break;
  }
  return TRUE;
}

// ---- layout ------------------------------------------------------------------------------------------

void CUARTSimulateWnd::RecalcLayout() {
  CRect client;
  GetClientRect(&client);
  const int W = client.Width();
  const int B = client.bottom;
  // The toolbar: 42 pixels, more when a narrow view wraps its controls.
  const int T = ToolBarHeight();
  const int T2 = T + 24;  // the second row
  if (m_wndToolBar.GetSafeHwnd()) m_wndToolBar.MoveWindow(0, 0, W, T);
  // The first row, from the right edge leftwards.
  int x = W;
  auto place = [&](CWnd& wnd, int width, int y, int height) {
    x -= width;
    MoveIfExists(wnd, x, y, width, height);
  };
  place(m_chkRun, 105, T, 24);
  place(m_chkReverse, 80, T, 24);
  place(m_btnSkip, 40, T, 24);
  place(m_wndProgress, 50, T + 3, 18);
  place(m_lblCount, 75, T + 3, 18);
  place(m_chkLogFull, 80, T, 24);
  const int groupLeft = x;
  MoveIfExists(m_lbl3659, 0, T + 3, 95, 18);
  MoveIfExists(m_editServer, 95, T, groupLeft - 20 - 95, 22);
  // The second row, under the first, from the right edge leftwards.
  x = W;
  place(m_btnFileLog, 90, T2, 21);
  place(m_btnClipLog, 120, T2, 21);
  place(m_chkWaitRecv, 70, T2, 20);
  place(m_lblStatus, 125, T2 + 1, 18);
  place(m_lblValue, 90, T2 + 1, 18);
  place(m_lblDelay, 30, T2 + 1, 18);
  place(m_editDelay, 45, T2, 20);
  place(m_chkConfirm, 80, T2, 20);
  if (!m_bLogFullMode) {
    if (m_wndMainTab.GetSafeHwnd()) {
      m_wndMainTab.ShowWindow(SW_SHOW);
      MoveIfExists(m_wndMainTab, 0, T2, W, B - 120 - T2);
    }
    MoveIfExists(m_wndLogTab, 0, B - 120, W, 120);
  } else {
    if (m_wndMainTab.GetSafeHwnd()) m_wndMainTab.ShowWindow(SW_HIDE);
    MoveIfExists(m_wndLogTab, 0, T2, W, B - T2);
  }
  // The second row stays over the tab strips it shares its height with.
  for (CWnd* top :
       {static_cast<CWnd*>(&m_btnFileLog), static_cast<CWnd*>(&m_btnClipLog), static_cast<CWnd*>(&m_chkWaitRecv),
        static_cast<CWnd*>(&m_lblStatus), static_cast<CWnd*>(&m_lblValue), static_cast<CWnd*>(&m_lblDelay),
        static_cast<CWnd*>(&m_editDelay), static_cast<CWnd*>(&m_chkConfirm)})
    if (top->GetSafeHwnd())
      ::SetWindowPos(top->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// ---- commands ------------------------------------------------------------------------------------------

BOOL CUARTSimulateWnd::OnViewCommand(UINT id, UINT code) {
  if (code != BN_CLICKED) return FALSE;
  auto storeCheck = [&](CButton& box, int& member, const char16_t* key) {
    member = IsChecked(box, !member) ? 1 : 0;
    platform::AppProfile().WriteProfileInt(kSection, Key(key).c_str(), member);
  };
  switch (id) {
    case kToolOperationMode:
      OnOperationModeChanged();
      return TRUE;
    case kToolConnect:
      ConnectComPort(TRUE, TRUE);
      return TRUE;
    case kToolDisconnect:
      DisconnectComPort(TRUE);
      return TRUE;
    case kCmdRefresh:
      if (CurrentMainPage() == 0) {
        ImportCommandFile(m_szCommandsPath);
        ShowAllCommandRows();
      }
      return TRUE;
    case kToolAutoConnect:
      m_bAutoConnect = !m_bAutoConnect;
      return TRUE;
    case kCmdRunToggle:
      StartStopRun(kRunPlayback, TRUE, nullptr, nullptr);
      if (m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(m_nRunState.load() == kRunPlayback ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case kToolCommMode:
      OnCommModeChanged();
      return TRUE;
    case kToolReplyServer:
      StartStopRun(kRunReplyServer, TRUE, nullptr, nullptr);
      return TRUE;
    case kToolMarks:
      m_bFlag419 = !m_bFlag419;
      return TRUE;
    case kCmdModbusPoll:
      m_nLastModbusResult = m_dlgModbus.DoModal();
      return TRUE;
    case kCheckRunId: {
      const bool checked = IsChecked(m_chkRun, m_nRunState.load() != kRunPlayback);
      m_bReverseMode = IsChecked(m_chkReverse, m_bReverseMode) ? 1 : 0;
      StartStopRun(kRunPlayback, TRUE, nullptr, nullptr);
      if (checked && m_nRunState.load() != kRunPlayback && m_chkRun.GetSafeHwnd()) m_chkRun.SetCheck(BST_UNCHECKED);
      return TRUE;
    }
    case kCheckReverseId:
      storeCheck(m_chkReverse, m_bReverseMode, u"SimulateReverseRunMode");
      return TRUE;
    case kCheckConfirmId:
      storeCheck(m_chkConfirm, m_bConfirmPopup, u"ConfirmPopup");
      return TRUE;
    case kCheckWaitRecvId:
      storeCheck(m_chkWaitRecv, m_bWaitRecvPkt, u"WaitRecvPkt");
      return TRUE;
    case kButtonSkipId:
      SkipCurrentItem();
      return TRUE;
    case kButtonClipLogId:
      ConvertCommLogFromClipboard();
      return TRUE;
    case kButtonFileLogId:
      ConvertCommLogFromFile();
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CUARTSimulateWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_XTP_UPDATECMDUI) {
    if (UpdateToolbarCommand(reinterpret_cast<CCmdUI*>(lParam))) return TRUE;
  } else if (message == WM_NOTIFY) {
    // A choice made in a toolbar combo box.
    const auto* nm = reinterpret_cast<const NMHDR*>(lParam);
    if (nm && nm->code == CBN_XTP_EXECUTE) {
      if (nm->idFrom == kToolOperationMode) {
        OnOperationModeChanged();
        return TRUE;
      }
      if (nm->idFrom == kToolCommMode) {
        OnCommModeChanged();
        return TRUE;
      }
    }
  } else if (message == WM_DESTROY) {
    // The hub destroys its views with its own window, without their
    // DestroyWindow: the same end here, once.
    if (!m_bTornDown) SaveUartSettings(TRUE);
    TearDownSimulator();
  }
  return CToolViewBase::WindowProc(message, wParam, lParam);
}

void CUARTSimulateWnd::TearDownSimulator() {
  if (m_bTornDown) return;
  m_bTornDown = true;
  StopSendThread();
  if (m_pSerial) m_pSerial->ClosePort();
}

BOOL CUARTSimulateWnd::DestroyWindow() {
  if (!m_bTornDown) {
    StopSendThread();
    if (m_pSerial) m_pSerial->ClosePort();
    SaveUartSettings(TRUE);
    m_bTornDown = true;
  }
  // The template's end (its settings hook runs once more: the same values).
  return CToolViewBase::DestroyWindow();
}

// ---- drops -----------------------------------------------------------------------------------------------

void CUARTSimulateWnd::OnDroppedFiles(const std::vector<std::u16string>& paths) {
  const std::u16string* chosen = nullptr;
  for (const std::u16string& path : paths) {
    const std::u16string ext = LowerExt(path);
    if (ext == u"xlsx" || ext == u"xls" || ext == u"csv") {
      chosen = &path;
      break;
    }
  }
  if (!chosen) {
    ShowMessage(
        platform::StrFormatT(u"엑셀/CSV 파일만 가능합니다.\n------\n%s", paths.empty() ? u"" : paths.back().c_str()),
        u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  if (m_nRunState.load() != kRunIdle) {
    const std::u16string question = platform::StrFormatT(
        u"시뮬레이션이 구동중입니다.\n시뮬레이션을 중지하고, 로그 파일을 변경할까요?\n------\n현재 : %s\n변경 : %s",
        m_szSimLogPath.c_str(), chosen->c_str());
    if (ShowMessage(question, u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    StopRun();
  } else {
    ShowMessage(platform::StrFormatT(u"로그 파일이 선택되었습니다.\n------\n파일 : %s", chosen->c_str()),
                u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  }
  m_szSimLogPath = *chosen;
  if (m_editServer.GetSafeHwnd()) m_editServer.SetWindowText(m_szSimLogPath.c_str());
  platform::AppProfile().WriteProfileString(kSection, Key(u"SimulateLogFilePath").c_str(), m_szSimLogPath.c_str());
}

int CUARTSimulateWnd::ShowMessage(const std::u16string& text, const char16_t* caption, UINT type) {
  return MessageBox(text.c_str(), caption, type);
}

// ---- the toolbar's own menu ------------------------------------------------------------------------

BOOL CUARTSimulateWnd::PreTranslateMessage(MSG* msg) {
  if (msg && msg->message == WM_CONTEXTMENU && m_wndToolBar.GetSafeHwnd() &&
      (msg->hwnd == m_wndToolBar.GetSafeHwnd() || ::IsChild(m_wndToolBar.GetSafeHwnd(), msg->hwnd))) {
    ShowToolbarItemsMenu(CPoint(static_cast<short>(LOWORD(msg->lParam)), static_cast<short>(HIWORD(msg->lParam))));
    return TRUE;
  }
  return CToolViewBase::PreTranslateMessage(msg);
}

void CUARTSimulateWnd::ShowToolbarItemsMenu(CPoint screenPoint) {
  CXTPControls* controls = m_wndToolBar.GetSafeHwnd() ? m_wndToolBar.GetControls() : nullptr;
  if (!controls) return;
  constexpr UINT kFirstItem = 0x7100;  // menu ids only: no view command answers them
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  std::vector<UINT> ids;
  for (UINT id : kHiddenAtStart) {
    CXTPControl* c = ToolControl(id);
    if (!c) continue;
    CString text = c->GetTooltip();
    if (text.IsEmpty()) text = c->GetCaption();
    if (text.IsEmpty()) text.Format(u"%u", id);
    menu.AppendMenu(MF_STRING | (c->IsVisible() ? MF_CHECKED : MF_UNCHECKED), kFirstItem + ids.size(), text);
    ids.push_back(id);
  }
  const UINT chosen = menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD, screenPoint.x, screenPoint.y, this);
  if (chosen < kFirstItem || chosen >= kFirstItem + ids.size()) return;
  const UINT id = ids[chosen - kFirstItem];
  CXTPControl* c = ToolControl(id);
  GfxXTPToolbarSetVisibleById(controls, static_cast<int>(id), c && !c->IsVisible());
  m_wndToolBar.RecalcLayout();
  RecalcLayout();
}

}  // namespace siltra
