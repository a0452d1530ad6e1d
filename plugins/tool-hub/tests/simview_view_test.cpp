// The command simulator view under the test hub (offscreen Qt): its toolbar
// and controls, settings over a reopen, the COM port on a pty pair, the mode
// switches, drops, the layout, and the command list from a workbook written
// by python3-openpyxl, the profile text or blank rows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "cmd_message_record.h"
#include "message_boxes.h"
#include "platform/fs/path.h"
#include "platform/sys/profile.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "pty_link.h"
#include "serial_comm.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"
#include "toolbar_helpers.h"

namespace {

using korvath::testing::W;
using siltra::CUARTSimulateWnd;

// The profile section that Profile() and ProfileInt() read, and that tests write to when they
// prepare keys for the view's next start.
constexpr char16_t kSection[] = u"Settings";

std::u16string S(const CString& text) { return std::u16string(text.GetString()); }

bool HavePython(const std::string& module) {
  // A missing interpreter and a missing module both end in a non-zero status, so both give false
  // and the caller can skip instead of failing.
  return std::system(("/usr/bin/python3 -c 'import " + module + "' >/dev/null 2>&1").c_str()) == 0;
}
// Runs a python script with one argument; its exit status and output.
std::pair<int, std::string> RunPython(const std::string& dir, const std::string& script, const std::string& arg) {
  const std::string path = korvath::testing::WriteFile(dir + "/script.py", script);
  std::string output;
  // The script's error output is joined to its normal output, so a failed check can print the
  // Python traceback. Both paths stand in single quotes: spaces are fine, a single quote inside a
  // path is not.
  FILE* pipe = ::popen(("/usr/bin/python3 '" + path + "' '" + arg + "' 2>&1").c_str(), "r");
  if (!pipe) return {-1, ""};
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // This is the raw status from pclose, not a decoded exit code; callers compare it with 0 only,
  // which means a normal exit with success. The pair {-1, ""} above stands for a pipe that could
  // not be opened.
  return {::pclose(pipe), output};
}

// A commands workbook in the simulator form: two command rows and one row
// with neither a command text nor a type (not a row).
constexpr char kMakeCommands[] = R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "시리얼통신 명령"
ws.cell(row=5, column=1, value="No")
def put(r, values):
    for c, v in values.items():
        ws.cell(row=r, column=c + 1, value=v)
put(6, {0: 1, 1: "O", 2: "1.통신", 3: "Receive", 5: 2, 6: "ping", 7: "01 02", 8: "O", 11: "01 02 03", 20: 0.5,
        21: "A1 B2", 22: "OK", 23: 1.25})
put(7, {0: 2, 1: "X", 2: "1.통신", 3: "Send", 5: 2, 11: "HELLO"})
put(8, {0: 3, 1: "O", 6: "nothing to send"})
wb.save(sys.argv[1])
)PY";

// Opens the host and the hub, brings the simulator view to the front and drives it with the
// messages its own controls would send. Subclasses prepare settings, profile keys or files in
// BeforeHub, which runs after the profile and program folder exist and before the view reads them.
// Message boxes are caught by `boxes`, so a test can read their texts and choose the answers
// without anything waiting for a user.
class SimView : public siltra_test::HubFixture {
 protected:
  void SetUp() override {
    HubFixture::SetUp();
    // A failed ASSERT in the base's SetUp or OpenHub leaves only that function, not this one.
    // Without this check Show would go on with a hub that did not open completely.
    if (HasFatalFailure()) return;
    hub().Show(siltra_test::TestHub::kSimulator);
  }
  void TearDown() override {
    // Hooks set by the tests often capture locals of the test body by reference, and those are
    // gone by now. They are cleared before the hub closes, so nothing in the closing can call into
    // them.
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    platform::ui::SetPopupMenuTestHook(nullptr);
    HubFixture::TearDown();
  }
  void BeforeOpen() override { BeforeHub(); }
  virtual void BeforeHub() {}
  // The old hub object is deleted and a new one made, so a reference or pointer taken from sim(),
  // Tool() or Row() before this call is dead afterwards and has to be fetched again.
  void Reopen() {
    CloseHub();
    OpenHub();
    hub().Show(siltra_test::TestHub::kSimulator);
  }

  CUARTSimulateWnd& sim() { return hub().simulator; }
  CXTPControl* Tool(UINT id) { return sim().ToolControl(id); }
  // Gives null both for an id the toolbar lacks and for a control that is no combo box, since
  // dynamic_cast passes a null pointer through.
  CXTPControlComboBox* Combo(UINT id) { return dynamic_cast<CXTPControlComboBox*>(Tool(id)); }
  bool Visible(UINT id) { return Tool(id) && Tool(id)->IsVisible(); }
  // Selects the item whose data is `value` and sends the combo's choice.
  void Choose(UINT id, int value) {
    // The ASSERTs here end only this helper; the calling test runs on, with the failure recorded.
    ASSERT_NE(Combo(id), nullptr) << id;
    ASSERT_GE(GfxXTPComboBoxSetCurSelByValue(Combo(id), value), 0) << id << " " << value;
    // Selecting an item and telling the view about it are separate steps. Tests that only call
    // GfxXTPComboBoxSetCurSelByValue count on the view reading the combo later, when it connects
    // or saves its settings.
    NMXTPCONTROL nm{};
    nm.hdr.idFrom = id;
    nm.hdr.code = CBN_XTP_EXECUTE;
    nm.pControl = Tool(id);
    sim().SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm));
  }
  void Command(UINT id) { sim().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  void Click(CButton& box) {
    // The check is flipped before the command is sent, as an automatic check box does it, because
    // the view's handler reads the new state from the box. Sent the other way round, the handler
    // would store the old value.
    box.SetCheck(box.GetCheck() == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
    sim().SendMessage(WM_COMMAND, MAKEWPARAM(box.GetDlgCtrlID(), BN_CLICKED), 0);
  }
  // The update pass over one toolbar id: enabled, checked (-1 for a control without a check).
  std::pair<bool, int> Update(UINT id) {
    CXTPControl* control = Tool(id);
    if (!control) return {false, -1};
    CCmdUI ui(id, control);
    // The pass is run for this one id at the moment of the call, so the result reflects the
    // members a test has just changed, not the state left by an earlier pass.
    sim().SendMessage(WM_XTP_UPDATECMDUI, 0, reinterpret_cast<LPARAM>(&ui));
    auto* button = dynamic_cast<CXTPControlButton*>(control);
    return {control->GetEnabled() != FALSE, button ? (button->GetChecked() ? 1 : 0) : -1};
  }
  int RowCount() { return sim().m_wndCmdList.GetRecords()->GetCount(); }
  CCmdMessageRecord* Row(int index) {
    // The index counts records in the order they were added, which is not the order on screen once
    // the list is sorted or grouped; RowIndexOf translates a record into its shown row.
    return dynamic_cast<CCmdMessageRecord*>(sim().m_wndCmdList.GetRecords()->GetAt(index));
  }
  // The shown row of a record.
  int RowIndexOf(CXTPReportRecord* record) {
    CXTPReportRows* rows = sim().m_wndCmdList.GetRows();
    for (int i = 0; i < rows->GetCount(); ++i)
      if (rows->GetAt(i)->GetRecord() == record) return i;
    // The record is not among the shown rows. Callers that pass the result on to GetAt need a row
    // that is really there.
    return -1;
  }
  std::u16string Profile(const char16_t* key) {
    return platform::AppProfile().GetProfileString(kSection, key, u"<none>");
  }
  int ProfileInt(const char16_t* key) {
    // An absent key reads as -1, which differs from the 0 and 1 stored for the check boxes, so a
    // key that was not written cannot pass for an unchecked box.
    return static_cast<int>(platform::AppProfile().GetProfileInt(kSection, key, -1));
  }
  CRect RectOf(CWnd& wnd) {
    CRect r;
    // GetWindowRect gives screen coordinates; the conversion makes them relative to the view's
    // client area, so the layout checks do not depend on where the host window stands.
    wnd.GetWindowRect(&r);
    sim().ScreenToClient(&r);
    return r;
  }

  // Each box shown takes the next entry of `answers`; once that list is used up, the questions in
  // these tests count as accepted. A test that expects a refusal therefore queues IDNO just before
  // the command.
  korvath::testing::MessageBoxes boxes;
};

// ---- toolbar, controls, defaults ---------------------------------------------------------------------

TEST_F(SimView, ToolbarShowsThePortControlsAndHidesTheRest) {
  struct Case {
    UINT id;
    bool visible;
  } cases[] = {{296, false}, {409, false}, {836, false},  {947, false},  {586, false}, {390, false}, {399, false},
               {417, false}, {419, false}, {303, false},  {302, true},   {413, true},  {400, true},  {404, true},
               {420, true},  {412, true},  {406, true},   {416, true},   {418, true},  {405, true},  {415, true},
               {379, true},  {1539, true}, {57601, true}, {57603, true}, {899, true}};
  // Visible is also false for an id that is not on the toolbar at all, so a false row proves only
  // that nothing is shown; a true row proves that the control exists too.
  for (const Case& c : cases) EXPECT_EQ(Visible(c.id), c.visible) << c.id;
  // The combos hold their items with the loaded values selected.
  ASSERT_NE(Combo(413), nullptr);
  EXPECT_EQ(Combo(413)->GetCount(), 39);
  EXPECT_EQ(S(Combo(413)->GetEditText()), u"COM 6");
  EXPECT_EQ(Combo(413)->GetWidth(), 125);
  EXPECT_EQ(GfxXTPComboBoxGetCurValue(Combo(400), 0), 115200);
  EXPECT_EQ(GfxXTPComboBoxGetCurValue(Combo(404), 0), 8);
  EXPECT_EQ(S(Combo(416)->GetEditText()), u"일반 Serial 통신");
  EXPECT_EQ(S(Combo(412)->GetLBText(4)), u"Space");
  EXPECT_EQ(S(Combo(420)->GetLBText(1)), u"1.5");
  EXPECT_EQ(S(Tool(296)->GetTooltip()), u"Select Operation Mode (Android or Serial communication");
  EXPECT_EQ(S(Tool(415)->GetTooltip()), u"Start or Stop Simulation");
  auto* sot = dynamic_cast<CXTPControlEdit*>(Tool(418));
  ASSERT_NE(sot, nullptr);
  EXPECT_EQ(S(sot->GetEditText()), u"#02 #03");
  EXPECT_EQ(S(Tool(405)->GetTooltip()), u"Enter End Of Text Character (0x##)");
}

TEST_F(SimView, StatusRowCaptionsAndInitialTexts) {
  struct Case {
    CWnd* wnd;
    const char16_t* text;
  } cases[] = {{&sim().m_lbl3659, u"시뮬레이션 로그"},
               {&sim().m_chkRun, u"시뮬레이션 ON"},
               {&sim().m_chkReverse, u"리버스 ON"},
               {&sim().m_btnSkip, u"SKIP"},
               {&sim().m_chkLogFull, u"로그 FULL"},
               {&sim().m_lblCount, u"--/--"},
               {&sim().m_lblValue, u"0"},
               {&sim().m_lblStatus, u""},
               {&sim().m_lblDelay, u"지연"},
               {&sim().m_editDelay, u"0"},
               {&sim().m_chkConfirm, u"확인 팝업"},
               {&sim().m_btnClipLog, u"클립보드 로그"},
               {&sim().m_chkWaitRecv, u"명령 대기"},
               {&sim().m_btnFileLog, u"파일 로그"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.wnd->GetSafeHwnd());
    EXPECT_EQ(c.wnd->GetWindowText(), std::u16string(c.text));
  }
  EXPECT_EQ(sim().m_chkConfirm.GetCheck(), BST_CHECKED);
  EXPECT_EQ(sim().m_chkWaitRecv.GetCheck(), BST_CHECKED);
  EXPECT_EQ(sim().m_chkReverse.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(sim().m_chkLogFull.GetCheck(), BST_CHECKED);
  // The main tab's pages and the log tab.
  ASSERT_EQ(sim().m_wndMainTab.GetItemCount(), 2);
  EXPECT_EQ(S(sim().m_wndMainTab.GetItem(0)->GetCaption()), u"시뮬레이션 명령");
  EXPECT_EQ(S(sim().m_wndMainTab.GetItem(1)->GetCaption()), u"ADB 로그");
  EXPECT_TRUE(sim().m_wndLogcat.GetSafeHwnd());
  EXPECT_EQ(sim().m_wndLogcat.GetDlgCtrlID(), 2020);
  EXPECT_EQ(sim().m_wndLogcat.GetColumnCount(), kvlog::kLogcatColumnCount);
  EXPECT_EQ(sim().m_wndLogcat.GetRowCount(), 0);
  // Guards against the child controls being built a second time when the view is shown after
  // having been created hidden.
  EXPECT_EQ(sim().m_nControlsBuiltCount, 1);
}

// A right click on the toolbar lists the items hidden at start; choosing the
// reply server's shows it, choosing it again hides it.
TEST_F(SimView, ToolbarMenuShowsAndHidesTheItemsHiddenAtStart) {
  ASSERT_NE(Tool(417), nullptr);
  EXPECT_FALSE(Tool(417)->IsVisible());
  std::vector<UINT> checked;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& request) -> UINT {
    // The hook stands in for the user: it finds the item by its caption, notes its check mark as
    // the menu opens, and returns it as the choice. The marks collected are 0 for the hidden item,
    // then MF_CHECKED once the first choice has shown it.
    const UINT item = platform::ui::FindMenuCommand(request.menu, u"응답 대기모드 시작/중지");
    checked.push_back(::GetMenuState(request.menu, item, MF_BYCOMMAND) & MF_CHECKED);
    return item;
  });
  MSG msg{sim().m_wndToolBar.GetSafeHwnd(), WM_CONTEXTMENU, 0, MAKELPARAM(40, 20), 0, {40, 20}};
  // The message is handed to PreTranslateMessage directly, because the view takes the toolbar's
  // right click there, before any dispatch; a true result means it was consumed.
  EXPECT_TRUE(sim().PreTranslateMessage(&msg));
  EXPECT_TRUE(Tool(417)->IsVisible());
  EXPECT_TRUE(sim().PreTranslateMessage(&msg));
  EXPECT_FALSE(Tool(417)->IsVisible());
  EXPECT_EQ(checked, (std::vector<UINT>{0, MF_CHECKED}));
}

TEST_F(SimView, ToolbarUpdateFollowsModeAndPort) {
  struct Case {
    UINT id;
    bool enabled;
    int checked;
  } idle[] = {{302, true, 0}, {413, true, -1}, {400, true, -1}, {418, true, -1}, {415, true, 0},
              {417, true, 0}, {419, true, 0},  {1539, true, 0}, {379, true, 0}};
  // Buttons give 0 or 1 as their second value, while the combos and the edit field give -1, so the
  // table also pins down which kind of control each id has.
  for (const Case& c : idle) EXPECT_EQ(Update(c.id), std::make_pair(c.enabled, c.checked)) << c.id;
  // The state is set by hand, so no run is started and only the update handlers are tested. Button
  // 415 is checked for the reply server as well, while 417 is checked for that state alone and
  // drops back to 0 during playback.
  sim().m_nRunState = siltra::kRunReplyServer;
  EXPECT_EQ(Update(415).second, 1);
  EXPECT_EQ(Update(417).second, 1);
  sim().m_nRunState = siltra::kRunPlayback;
  EXPECT_EQ(Update(417).second, 0);
  sim().m_nRunState = siltra::kRunIdle;
  // The command is sent to an item that is still hidden; it changes the state behind it all the
  // same. The item itself appears only further down, when the switch back to mode 1 shows the port
  // controls.
  Command(399);
  EXPECT_EQ(Update(399).second, 1);
  settings_.uart_option.use_stx_etx = 1;
  EXPECT_EQ(Update(419).second, 1);
  // Android mode: the port controls are off, the device list and DB sync show.
  Choose(296, 2);
  EXPECT_EQ(sim().m_nOperationMode, 2);
  for (UINT id : {302u, 413u, 400u, 404u, 405u, 406u, 412u, 418u, 420u, 419u}) EXPECT_FALSE(Update(id).first) << id;
  EXPECT_TRUE(Visible(409));
  EXPECT_TRUE(Visible(390));
  EXPECT_FALSE(Visible(413));
  EXPECT_FALSE(Visible(399));
  Choose(296, 1);
  EXPECT_TRUE(Visible(413));
  EXPECT_TRUE(Visible(399));
  EXPECT_FALSE(Visible(409));
  EXPECT_TRUE(Update(302).first);
}

// ---- settings ------------------------------------------------------------------------------------------

class SimViewBaud : public SimView {
 protected:
  // Runs before the view is made, so the view finds a rate of zero in the run settings and no
  // saved rate in the fresh profile, which leaves only its own default to use.
  void BeforeHub() override { settings_.uart_option.baud_rate = 0; }
};

TEST_F(SimViewBaud, ZeroBaudRateBecomes115200ThenTheSavedValueWins) {
  EXPECT_EQ(settings_.uart_option.baud_rate, 115200u);
  EXPECT_EQ(sim().m_nBaudRate, 115200);
  EXPECT_EQ(settings_.uart_option.data_bit, 8);
  CloseHub();
  // Written after the hub has closed, because closing saves the current rate: written earlier,
  // 57600 would be replaced by 115200. The run setting is then zeroed again, so that 57600 can
  // come only from the profile.
  platform::AppProfile().WriteProfileInt(kSection, u"UART_ComBaudRate", 57600);
  settings_.uart_option.baud_rate = 0;
  OpenHub();
  EXPECT_EQ(sim().m_nBaudRate, 57600);
  EXPECT_EQ(settings_.uart_option.baud_rate, 57600u);
  EXPECT_EQ(GfxXTPComboBoxGetCurValue(Combo(400), 0), 57600);
}

TEST_F(SimView, SettingsRoundTripOverAReopen) {
  // The texts, the reverse box and the combos are changed without a notification to the view, so
  // nothing stores them yet. They reach the profile because closing the hub reads the controls;
  // only the two Click calls below write their keys at once.
  sim().m_editServer.SetWindowText(u"C:\\logs\\run.xlsx");
  sim().m_chkReverse.SetCheck(BST_CHECKED);
  sim().m_editDelay.SetWindowText(u"250");
  dynamic_cast<CXTPControlEdit*>(Tool(418))->SetEditText(u"#41 B");
  dynamic_cast<CXTPControlEdit*>(Tool(405))->SetEditText(u"0x0d");
  GfxXTPComboBoxSetCurSelByValue(Combo(413), 9);
  GfxXTPComboBoxSetCurSelByValue(Combo(400), 9600);
  GfxXTPComboBoxSetCurSelByValue(Combo(404), 7);
  GfxXTPComboBoxSetCurSelByValue(Combo(420), 2);
  GfxXTPComboBoxSetCurSelByValue(Combo(412), 2);
  GfxXTPComboBoxSetCurSelByValue(Combo(406), 1);
  Click(sim().m_chkConfirm);
  Click(sim().m_chkWaitRecv);
  EXPECT_EQ(ProfileInt(u"UART_ConfirmPopup"), 0);  // written at once
  EXPECT_EQ(ProfileInt(u"UART_WaitRecvPkt"), 0);
  CloseHub();

  struct Text {
    const char16_t* key;
    const char16_t* value;
  } texts[] = {{u"UART_SimulateLogFilePath", u"C:\\logs\\run.xlsx"},
               {u"UART_Com_SOT", u"#41 B"},
               {u"UART_Com_EOT", u"0x0d"},
               {u"UART_WeeklyReportFilePath", u"C:\\WORK\\WeeklyReport_{DATE}.xlsx"},
               {u"UART_ApkFile", u""}};
  // Two of these texts were never touched by the test: the report path and the empty apk path are
  // saved with the values they were loaded with, and an empty value still counts as written.
  for (const Text& t : texts) EXPECT_EQ(Profile(t.key), std::u16string(t.value)) << korvath::testing::U(t.key);
  struct Number {
    const char16_t* key;
    int value;
  } numbers[] = {{u"UART_SimulateReverseRunMode", 1}, {u"UART_SimulateMustDelay", 250}, {u"UART_ComPort", 9},
                 {u"UART_ComBaudRate", 9600},         {u"UART_Com_data_bit", 7},        {u"UART_Com_stop_bit", 2},
                 {u"UART_Com_parity_bit", 2},         {u"UART_Com_flow_control", 1},    {u"UART_LogFullWndMode", 1},
                 {u"UART_m_nSerialCommMode", 1},      {u"UART_ConfirmPopup", 0},        {u"UART_WaitRecvPkt", 0}};
  // The last two numbers were already stored by the clicks; finding 0 here as well shows that the
  // save on closing does not undo them.
  for (const Number& n : numbers) EXPECT_EQ(ProfileInt(n.key), n.value) << n.value;
  // Keys that are only loaded are not written.
  EXPECT_EQ(Profile(u"UART_TombstoneLogCheck"), u"<none>");

  OpenHub();
  EXPECT_EQ(sim().m_editServer.GetWindowText(), u"C:\\logs\\run.xlsx");
  EXPECT_EQ(sim().m_chkReverse.GetCheck(), BST_CHECKED);
  EXPECT_EQ(sim().m_editDelay.GetWindowText(), u"250");
  // The text "250" is expected in the edit field and as a number in the member, so the loaded
  // value has to reach both.
  EXPECT_EQ(sim().m_nForcedDelay, 250);
  EXPECT_EQ(sim().m_chkConfirm.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(GfxXTPComboBoxGetCurValue(Combo(413), 0), 9);
  EXPECT_EQ(GfxXTPComboBoxGetCurValue(Combo(400), 0), 9600);
  EXPECT_EQ(GfxXTPComboBoxGetCurValue(Combo(412), 0), 2);
  EXPECT_EQ(GfxXTPComboBoxGetCurValue(Combo(420), -1), 2);
  EXPECT_EQ(settings_.uart_option.data_bit, 7);
  EXPECT_EQ(settings_.uart_option.flow_control, 1);
  // The marks as parsed from the texts: "#41" a hex byte, "B" the character.
  sim().ApplyToolbarSettings();
  EXPECT_EQ(sim().m_nSotCount, 2);
  EXPECT_EQ(sim().m_sotBytes[0], 0x41);
  EXPECT_EQ(sim().m_sotBytes[1], 'B');
  // Both hex spellings are accepted: "0x0d" gives one mark with the value 0x0D, just as "#41"
  // gives 0x41. A bare character such as "B" stands for its own code.
  EXPECT_EQ(sim().m_nEotCount, 1);
  EXPECT_EQ(sim().m_eotBytes[0], 0x0D);
}

TEST_F(SimView, DefaultMarksParseIntoTwoBytesEach) {
  sim().ApplyToolbarSettings();
  // The count says how many entries of the byte array are in use, so it is checked before the
  // bytes. The text "#02 #03" shown in the toolbar gives count 2 with 0x02 and 0x03.
  EXPECT_EQ(sim().m_nSotCount, 2);
  EXPECT_EQ((std::vector<int>{sim().m_sotBytes[0], sim().m_sotBytes[1]}), (std::vector<int>{0x02, 0x03}));
  EXPECT_EQ(sim().m_nEotCount, 2);
  EXPECT_EQ((std::vector<int>{sim().m_eotBytes[0], sim().m_eotBytes[1]}), (std::vector<int>{0x0C, 0x0A}));
  // An empty text gives no mark; more than two items keep the first two.
  dynamic_cast<CXTPControlEdit*>(Tool(418))->SetEditText(u"");
  dynamic_cast<CXTPControlEdit*>(Tool(405))->SetEditText(u"#01 #02 #03");
  sim().ApplyToolbarSettings();
  // Clearing the text has to bring the count down from 2 to 0; bytes left in the array from the
  // earlier parse do not matter then. For "#01 #02 #03" the count stops at 2 and the second byte
  // is 0x02.
  EXPECT_EQ(sim().m_nSotCount, 0);
  EXPECT_EQ(sim().m_nEotCount, 2);
  EXPECT_EQ(sim().m_eotBytes[1], 0x02);
}

// ---- the port --------------------------------------------------------------------------------------------

TEST_F(SimView, InvalidConfigurationsAreRefusedBeforeTheQuestion) {
  struct Case {
    const char* name;
    int port, baud, dataBits;
    const char16_t* values;
  } cases[] = {
      {"port 0", 0, 115200, 8, u"Port : COM0\nBaud rate : 115200\nData bit size : 8\n"},
      {"2400 baud", 6, 2400, 8, u"Port : COM6\nBaud rate : 2400\nData bit size : 8\n"},
      {"6 data bits", 6, 115200, 6, u"Port : COM6\nBaud rate : 115200\nData bit size : 6\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Values the combos cannot offer: their selections cleared, the members set.
    Combo(413)->SetCurSel(-1);
    // A combo with a selection would put its own value over the member when the command reads the
    // toolbar, and the bad value set below would never be checked.
    Combo(400)->SetCurSel(-1);
    Combo(404)->SetCurSel(-1);
    sim().m_nComPort = c.port;
    sim().m_nBaudRate = c.baud;
    settings_.uart_option.data_bit = static_cast<BYTE>(c.dataBits);
    boxes.shown.clear();
    Command(302);
    // Exactly one box means that the configuration is checked before the user is asked to connect:
    // the error comes alone, with no question ahead of it.
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
    const std::u16string text = boxes.Last();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix. The values and the closing sentence are looked for separately, which leaves the
    // text between them free.
    EXPECT_EQ(text.rfind(u"Invalid configuration.\n----------------------\n", 0), 0u);
    EXPECT_NE(text.find(c.values), std::u16string::npos);
    EXPECT_NE(text.find(u"\n\nPlease modify configuration."), std::u16string::npos);
    EXPECT_FALSE(sim().m_pSerial->IsOpened());
  }
}

TEST_F(SimView, ConnectsToAPtyAsComNAndDisconnects) {
  testing_support::PtyLink link;
  ASSERT_TRUE(link.ok());
  // This section maps a COM number to a device path, which lets the view open the pty as COM7. The
  // entry has to be there before the connect command runs.
  ASSERT_TRUE(platform::AppProfile().WriteProfileString(u"SerialPorts", u"COM7", W(link.PortPath()).c_str()));
  // Only the combo is set, not m_nComPort. The connect command takes the port from the toolbar,
  // which is why the question below names COM7.
  GfxXTPComboBoxSetCurSelByValue(Combo(413), 7);
  // No: nothing opens.
  boxes.answers = {IDNO};
  Command(302);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_EQ(boxes.Last(),
            u"Connect to COM port?\n-------------\nPort : COM7\nBaud rate : 115200\nData bit size : 8\nParity bit : "
            u"0\nFlow control : 0\n*Warning* : Start & End mark was not enabled or not defined.\n\nConnect ?");
  EXPECT_FALSE(sim().m_pSerial->IsOpened());
  // Yes, with the marks on: the other question, then the success.
  settings_.uart_option.use_stx_etx = 1;
  settings_.uart_option.start_mark = 0xFD;
  settings_.uart_option.end_mark = 0xFE;
  boxes.shown.clear();
  Command(302);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text.rfind(u"COM 7포트에 연결할까요?\n-------------\nPort : COM7\n", 0), 0u);
  EXPECT_NE(boxes.shown[0].text.find(u"STX : 0xFD\nETX : 0xFE\n\nConnect ?"), std::u16string::npos);
  EXPECT_EQ(boxes.Last(), u"연결되었습니다(Connected.)");
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  ASSERT_TRUE(sim().m_pSerial->IsOpened());
  EXPECT_EQ(sim().m_pSerial->m_nMarkMode, 3);
  EXPECT_EQ(sim().m_pSerial->m_nSOTMark, 0xFD);
  // Connect and disconnect share one place on the toolbar: 302 gives way to 303 while the port is
  // open, and the settings that the open port depends on are locked until it closes.
  EXPECT_FALSE(Visible(302));
  EXPECT_TRUE(Visible(303));
  EXPECT_FALSE(Tool(413)->GetEnabled());
  EXPECT_FALSE(Update(302).first);
  EXPECT_FALSE(Update(400).first);
  // Bytes the device sends reach the port's reader.
  ASSERT_TRUE(
      link.PeerWrite("\xFD"
                     "AB\xFE",
                     4));
  // Disconnect: No keeps the port, Yes closes it.
  boxes.shown.clear();
  boxes.answers = {IDNO};
  Command(303);
  EXPECT_EQ(boxes.Last(), u"연결을 해제할까요?\n(Do you want to disconnect?)");
  EXPECT_TRUE(sim().m_pSerial->IsOpened());
  // The single IDNO was used up by the first attempt, so this second one is accepted and closes
  // the port.
  Command(303);
  EXPECT_FALSE(sim().m_pSerial->IsOpened());
  EXPECT_TRUE(Visible(302));
  EXPECT_FALSE(Visible(303));
  EXPECT_TRUE(Tool(413)->GetEnabled());
  // A null key removes the whole section, so the COM number no longer points to the pty, which
  // goes away with `link` at the end of the test.
  platform::AppProfile().WriteProfileString(u"SerialPorts", nullptr, nullptr);
}

// Frames are binary: XON and XOFF bytes reach the receive path like any
// other byte, and the send thread runs from the start.
TEST_F(SimView, FramesWithXonAndXoffBytesArriveWhole) {
  testing_support::PtyLink link;
  ASSERT_TRUE(link.ok());
  ASSERT_TRUE(platform::AppProfile().WriteProfileString(u"SerialPorts", u"COM3", W(link.PortPath()).c_str()));
  // The thread belongs to the view and not to the connection: it already runs although no port has
  // been opened yet.
  EXPECT_TRUE(sim().m_sendThread.joinable());
  // ConnectComPort uses the member as it stands; reading the toolbar is left to the command. The
  // combo may therefore still show another port here.
  sim().m_nComPort = 3;
  ASSERT_EQ(sim().ConnectComPort(FALSE, FALSE), 1);
  // All four bytes are written as escapes: in "\x11A" the A would be read as a further hex digit
  // of the first escape. The first and third bytes are XON and XOFF, which a port with software
  // flow control would swallow.
  ASSERT_TRUE(link.PeerWrite("\x11\x41\x13\x42", 4));
  bool seen = false;
  // The bytes arrive on another thread, so the log is polled. WaitIdle gives posted results time
  // to be applied, and up to 300 rounds with a pause of 10 ms allow at least three seconds before
  // the test gives up.
  for (int i = 0; i < 300 && !seen; ++i) {
    sim().WaitIdle(10);
    const std::u16string log(sim().LogBuffer().Data(), sim().LogBuffer().Length());
    // The log shows received bytes as hex text, and the four have to stand side by side. With the
    // control bytes lost, the log would hold "41 42" and the search would fail.
    seen = log.find(u"11 41 13 42") != std::u16string::npos;
    if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_TRUE(seen) << korvath::testing::U(std::u16string(sim().LogBuffer().Data(), sim().LogBuffer().Length()));
  sim().DisconnectComPort(FALSE);
  platform::AppProfile().WriteProfileString(u"SerialPorts", nullptr, nullptr);
}

TEST_F(SimView, APortThatFailsShowsItsErrorAndStaysDisconnected) {
  sim().m_nComPort = 38;  // ttyS37: not there
  Combo(413)->SetCurSel(-1);
  Command(302);
  // The first box is the question, accepted because no answer is queued; the second is the error.
  // The 2 in its text is the system code for a file that was not found.
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.Last(), u"COM-PORT(\\\\.\\COM38) CreateFile ERROR.(2)\n");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_TRUE(Visible(302));
  EXPECT_FALSE(Visible(303));
  EXPECT_TRUE(Tool(413)->GetEnabled());
  // Without asking and reporting nothing is shown.
  boxes.shown.clear();
  // The two FALSE arguments switch off the question and the report, so the result value is the
  // only sign of the failure: 0 here, 1 for a port that opened.
  EXPECT_EQ(sim().ConnectComPort(FALSE, FALSE), 0);
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(SimView, ClosingTheHubClosesAnOpenPort) {
  testing_support::PtyLink link;
  ASSERT_TRUE(link.ok());
  platform::AppProfile().WriteProfileString(u"SerialPorts", u"COM5", W(link.PortPath()).c_str());
  sim().m_nComPort = 5;
  ASSERT_EQ(sim().ConnectComPort(FALSE, FALSE), 1);
  CloseHub();  // the views' windows go with the hub's
  CSerialComm again;
  TCHAR message[100] = {};
  // The view is gone together with the hub and cannot be asked any more, so a second port object
  // opens the same device to show that it can be taken again.
  EXPECT_EQ(again.OpenPort(5, 115200, 8, 0, 0, 0, nullptr, -1, message), 1);
  again.ClosePort();
  platform::AppProfile().WriteProfileString(u"SerialPorts", nullptr, nullptr);
}

TEST_F(SimView, DestroyWindowEndsTheThreadClosesThePortAndSaves) {
  testing_support::PtyLink link;
  ASSERT_TRUE(link.ok());
  platform::AppProfile().WriteProfileString(u"SerialPorts", u"COM4", W(link.PortPath()).c_str());
  sim().m_nComPort = 4;
  ASSERT_EQ(sim().ConnectComPort(FALSE, FALSE), 1);
  sim().m_editServer.SetWindowText(u"/tmp/last.csv");
  ASSERT_TRUE(sim().m_sendThread.joinable());
  // Only the view's window is destroyed here. The object itself belongs to the hub and lives on,
  // so its thread, port and handle can still be inspected; the fixture later closes a hub whose
  // simulator window is already gone.
  EXPECT_TRUE(sim().DestroyWindow());
  EXPECT_FALSE(sim().m_sendThread.joinable());
  EXPECT_FALSE(sim().m_pSerial->IsOpened());
  EXPECT_EQ(sim().GetSafeHwnd(), nullptr);
  // The text was set just before the window was destroyed and never announced to the view, so the
  // save must have read the edit field while it still existed.
  EXPECT_EQ(Profile(u"UART_SimulateLogFilePath"), u"/tmp/last.csv");
  platform::AppProfile().WriteProfileString(u"SerialPorts", nullptr, nullptr);
}

TEST_F(SimView, CommModeSwitchesModbusAndWritesItsKey) {
  Choose(416, 2);
  EXPECT_EQ(sim().m_nCommMode, 2);
  // The key is checked without closing the hub: the choice writes it at once, and the serial
  // object changes its mode in the same step, with no port open.
  EXPECT_EQ(ProfileInt(u"UART_m_nSerialCommMode"), 2);
  EXPECT_NE(sim().m_pSerial->m_nModbusMode, 0);
  Choose(416, 1);
  EXPECT_EQ(sim().m_nCommMode, 1);
  EXPECT_EQ(ProfileInt(u"UART_m_nSerialCommMode"), 1);
  EXPECT_EQ(sim().m_pSerial->m_nModbusMode, 0);
  // A view opened in Modbus mode starts its port in Modbus mode.
  Choose(416, 2);
  Reopen();
  EXPECT_EQ(sim().m_nCommMode, 2);
  EXPECT_NE(sim().m_pSerial->m_nModbusMode, 0);
}

TEST_F(SimView, ModbusButtonRunsTheDialog) {
  bool ran = false;
  // The timer has to be queued before the command, because the command does not return while the
  // modal dialog is open. The dialog's own event loop then fires it, and the lambda presses Cancel
  // to let the command finish.
  QTimer::singleShot(0, [&] {
    ran = sim().m_dlgModbus.m_hWnd != nullptr;
    if (sim().m_dlgModbus.m_hWnd) ::SendMessage(::GetDlgItem(sim().m_dlgModbus.m_hWnd, IDCANCEL), BM_CLICK, 0, 0);
  });
  Command(1539);
  EXPECT_TRUE(ran);
  EXPECT_EQ(sim().m_nLastModbusResult, IDCANCEL);
}

// ---- drops and check boxes ---------------------------------------------------------------------------

TEST_F(SimView, DropsTakeTheFirstWorkbookOrCsv) {
  struct Case {
    std::vector<std::u16string> paths;
    const char16_t* taken;  // null: refused
  } cases[] = {
      {{u"/tmp/a.txt"}, nullptr},
      {{u"/tmp/b.CSV"}, u"/tmp/b.CSV"},
      {{u"/tmp/c.txt", u"/tmp/d.Xls", u"/tmp/e.xlsx"}, u"/tmp/d.Xls"},
      {{u"/tmp/f.xlsx.bak"}, nullptr},
  };
  // The extension is compared without regard to case, and only the last one counts: "b.CSV" is
  // taken, "f.xlsx.bak" is not. In the third case the text file is passed over and d.Xls wins over
  // e.xlsx because it comes first.
  for (const Case& c : cases) {
    boxes.shown.clear();
    const std::u16string before = sim().m_szSimLogPath;
    sim().OnDroppedFiles(c.paths);
    ASSERT_EQ(boxes.shown.size(), 1u);
    if (!c.taken) {
      EXPECT_EQ(boxes.Last(), u"엑셀/CSV 파일만 가능합니다.\n------\n" + c.paths.back());
      EXPECT_EQ(boxes.LastCaption(), u"ERROR");
      // A refused drop leaves the path of the previous case in place. For the last case that is
      // "/tmp/d.Xls", so a refusal that cleared the path would be noticed.
      EXPECT_EQ(sim().m_szSimLogPath, before);
      continue;
    }
    EXPECT_EQ(boxes.Last(), std::u16string(u"로그 파일이 선택되었습니다.\n------\n파일 : ") + c.taken);
    EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
    EXPECT_EQ(sim().m_editServer.GetWindowText(), std::u16string(c.taken));
    EXPECT_EQ(Profile(u"UART_SimulateLogFilePath"), std::u16string(c.taken));
  }
}

TEST_F(SimView, DropWhileRunningAsksAndStopsOnYes) {
  sim().OnDroppedFiles({u"/tmp/first.xlsx"});
  // Setting the state directly makes the view believe that a playback runs, without a port or a
  // thread behind it. The drop then has to ask before it may replace the file.
  sim().m_nRunState = siltra::kRunPlayback;
  boxes.shown.clear();
  boxes.answers = {IDNO};
  sim().OnDroppedFiles({u"/tmp/second.csv"});
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(),
            u"시뮬레이션이 구동중입니다.\n시뮬레이션을 중지하고, 로그 파일을 변경할까요?\n------\n현재 : "
            u"/tmp/first.xlsx\n변경 : /tmp/second.csv");
  EXPECT_EQ(sim().m_nRunState.load(), siltra::kRunPlayback);
  EXPECT_EQ(sim().m_szSimLogPath, u"/tmp/first.xlsx");
  boxes.shown.clear();
  // The queued IDNO is spent, so the same question is now accepted. The stop and the change of
  // file follow without a box of their own.
  sim().OnDroppedFiles({u"/tmp/second.csv"});
  EXPECT_EQ(boxes.shown.size(), 1u);  // the question only
  EXPECT_EQ(sim().m_nRunState.load(), siltra::kRunIdle);
  EXPECT_EQ(sim().m_szSimLogPath, u"/tmp/second.csv");
}

TEST_F(SimView, CheckBoxesStoreTheirStateAndKey) {
  struct Case {
    CButton* box;
    int* member;
    const char16_t* key;
  } cases[] = {{&sim().m_chkReverse, &sim().m_bReverseMode, u"UART_SimulateReverseRunMode"},
               {&sim().m_chkConfirm, &sim().m_bConfirmPopup, u"UART_ConfirmPopup"},
               {&sim().m_chkWaitRecv, &sim().m_bWaitRecvPkt, u"UART_WaitRecvPkt"}};
  for (const Case& c : cases) {
    // Two rounds take each box to the other state and back. Both 0 and 1 are thus checked for
    // every box, although the reverse box starts unchecked and the other two start checked.
    for (int round = 0; round < 2; ++round) {
      Click(*c.box);
      const int on = c.box->GetCheck() == BST_CHECKED ? 1 : 0;
      EXPECT_EQ(*c.member, on);
      EXPECT_EQ(ProfileInt(c.key), on);
    }
  }
}

TEST_F(SimView, RunCheckBoxShowsWhetherThePlaybackRuns) {
  // A start that ends at the port question leaves the box unchecked.
  boxes.answers = {IDNO};
  // The click itself has already checked the box when the view starts to connect. Since the
  // question is refused, the view has to take the check mark back to match the idle state.
  Click(sim().m_chkRun);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_EQ(sim().m_nRunState.load(), siltra::kRunIdle);
  EXPECT_EQ(sim().m_chkRun.GetCheck(), BST_UNCHECKED);
  // 415 while the playback runs: No keeps it (box checked), Yes stops it.
  sim().m_nRunState = siltra::kRunPlayback;
  boxes.answers = {IDNO};
  Command(415);
  EXPECT_EQ(sim().m_chkRun.GetCheck(), BST_CHECKED);
  boxes.answers = {IDYES};
  Command(415);
  EXPECT_EQ(sim().m_nRunState.load(), siltra::kRunIdle);
  EXPECT_EQ(sim().m_chkRun.GetCheck(), BST_UNCHECKED);
  // The command list is locked during a run, so stopping has to enable it again and not only reset
  // the state.
  EXPECT_TRUE(sim().m_wndCmdList.IsWindowEnabled());
}

// ---- layout ------------------------------------------------------------------------------------------

TEST_F(SimView, LayoutPlacesTheRowsFromTheRightAndTheTabs) {
  CRect client;
  sim().GetClientRect(&client);
  const int W = client.Width(), B = client.bottom;
  // The leftmost control placed from the right begins at W - 650. In a view much narrower than
  // this it would cross the left edge, and the positions expected below would no longer make
  // sense.
  ASSERT_GT(W, 660);
  // The toolbar: in a view this narrow its controls take further rows, every
  // one inside the bar, and the rows under it move down by what it grew.
  const int T = sim().ToolBarHeight(), T2 = T + 24;
  EXPECT_GT(T, 42);
  EXPECT_EQ(RectOf(sim().m_wndToolBar), CRect(0, 0, W, T));
  CXTPControls* controls = sim().m_wndToolBar.GetControls();
  for (int i = 0; i < controls->GetCount(); ++i) {
    const CRect r = sim().m_wndToolBar.GetControlRect(i);
    // Hidden controls have an empty rectangle and take no part in the wrapping, so only the shown
    // ones are checked against the edges of the bar.
    if (r.IsRectEmpty()) continue;  // hidden
    EXPECT_LE(r.right, W) << controls->GetAt(i)->GetID();
    EXPECT_LE(r.bottom, T) << controls->GetAt(i)->GetID();
  }
  // Log full (the default): the main tab is hidden, the log tab fills below the second row.
  EXPECT_FALSE(sim().m_wndMainTab.IsWindowVisible());
  EXPECT_EQ(RectOf(sim().m_wndLogTab), CRect(0, T2, W, B));
  // Each row is packed from the right, so a left edge is the sum of all widths up to it: 105, then
  // 105 + 80 = 185, then 185 + 40 = 225. Changing one width moves every control further left in
  // that row. The path field takes what remains; for W = 690 it is 145 wide, from 95 to 240, which
  // leaves a gap of 20 before the log box at 260.
  struct Case {
    CWnd* wnd;
    int left, top, width;
  } cases[] = {{&sim().m_chkRun, W - 105, T, 105},       {&sim().m_chkReverse, W - 185, T, 80},
               {&sim().m_btnSkip, W - 225, T, 40},       {&sim().m_wndProgress, W - 275, T + 3, 50},
               {&sim().m_lblCount, W - 350, T + 3, 75},  {&sim().m_chkLogFull, W - 430, T, 80},
               {&sim().m_btnFileLog, W - 90, T2, 90},    {&sim().m_btnClipLog, W - 210, T2, 120},
               {&sim().m_chkWaitRecv, W - 280, T2, 70},  {&sim().m_lblStatus, W - 405, T2 + 1, 125},
               {&sim().m_lblValue, W - 495, T2 + 1, 90}, {&sim().m_lblDelay, W - 525, T2 + 1, 30},
               {&sim().m_editDelay, W - 570, T2, 45},    {&sim().m_chkConfirm, W - 650, T2, 80},
               {&sim().m_lbl3659, 0, T + 3, 95},         {&sim().m_editServer, 95, T, W - 430 - 20 - 95}};
  for (const Case& c : cases) {
    const CRect r = RectOf(*c.wnd);
    EXPECT_EQ(r.left, c.left) << c.wnd->GetDlgCtrlID();
    EXPECT_EQ(r.top, c.top) << c.wnd->GetDlgCtrlID();
    EXPECT_EQ(r.Width(), c.width) << c.wnd->GetDlgCtrlID();
  }
  // Log full off: the main tab from the second row to 120 above the bottom, the log tab under it.
  Click(sim().m_chkLogFull);
  EXPECT_EQ(ProfileInt(u"UART_LogFullWndMode"), 0);
  EXPECT_TRUE(sim().m_wndMainTab.IsWindowVisible());
  EXPECT_EQ(RectOf(sim().m_wndMainTab), CRect(0, T2, W, B - 120));
  // The log tab keeps a fixed height of 120 at the bottom, and the main tab ends exactly where it
  // begins, so the two neither overlap nor leave a gap.
  EXPECT_EQ(RectOf(sim().m_wndLogTab), CRect(0, B - 120, W, B));
}

TEST_F(SimView, LogFullModeHidesTheMainTabAndSurvivesARestart) {
  Click(sim().m_chkLogFull);  // off
  ASSERT_TRUE(sim().m_wndMainTab.IsWindowVisible());
  Click(sim().m_chkLogFull);  // on again
  // A size message makes the view lay itself out again; the main tab has to stay hidden through
  // that too, not only right after the click.
  sim().SendMessage(WM_SIZE, 0, 0);
  EXPECT_FALSE(sim().m_wndMainTab.IsWindowVisible());
  EXPECT_EQ(ProfileInt(u"UART_LogFullWndMode"), 1);
  Reopen();
  EXPECT_EQ(sim().m_bLogFullMode, 1);
  EXPECT_EQ(sim().m_chkLogFull.GetCheck(), BST_CHECKED);
  EXPECT_FALSE(sim().m_wndMainTab.IsWindowVisible());
  // The second restart uses the value that differs from the default. Only a 0 that comes back
  // proves that the key is read, since a 1 would also appear with nothing saved.
  Click(sim().m_chkLogFull);
  Reopen();
  EXPECT_EQ(sim().m_bLogFullMode, 0);
  EXPECT_TRUE(sim().m_wndMainTab.IsWindowVisible());
}

// ---- the command list ----------------------------------------------------------------------------------

TEST_F(SimView, WithoutWorkbookOrProfileTextTheListHoldsTwoBlankRows) {
  // Blank rows are not empty records: they carry a running number, a delay of 2.01 and their
  // switches turned on, so a user can type a command and run it straight away.
  ASSERT_EQ(RowCount(), 2);
  for (int i = 0; i < 2; ++i) {
    CCmdMessageRecord* r = Row(i);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetNumberValue(1), i + 1);
    EXPECT_DOUBLE_EQ(r->GetSleppTime(), 2.01);
    EXPECT_EQ(r->IsCopyMode(), 1);
    EXPECT_EQ(r->IsUse(), 1);
    EXPECT_EQ(r->IsRepoUpdate(), 1);
    EXPECT_EQ(r->IsNewGUIType(), 1);
    EXPECT_EQ(r->GetCmdCodeLength(), 2);
    EXPECT_EQ(r->GetCmdType(), 0u);
    SYSTEMTIME date{};
    EXPECT_EQ(r->GetBaseDate(date), 1);
  }
  // The columns: captions, hidden ones and the type choices.
  CXTPReportColumns* columns = sim().m_wndCmdList.GetColumns();
  ASSERT_EQ(columns->GetCount(), 45);
  struct Column {
    int item;
    const char16_t* caption;
    bool visible;
  } expected[] = {{2, u"그룹", true},
                  {3, u"사용", true},
                  {4, u"종류/수신", true},
                  {12, u"실행 명령/배치파일 등", true},
                  {17, u"모델명", false},
                  {27, u"필요 파일", true},
                  {40, u"파라미터(명령/응답)", true},
                  {41, u"응답후 지연시간", true},
                  {44, u"sent-time", true},
                  {38, u"응답전 지연시간", false}};
  for (const Column& c : expected) {
    // Find looks a column up by its item index, not by its place on screen, so the expectations
    // hold even if columns are moved.
    CXTPReportColumn* column = columns->Find(c.item);
    ASSERT_NE(column, nullptr) << c.item;
    EXPECT_EQ(S(column->GetCaption()), std::u16string(c.caption)) << c.item;
    EXPECT_EQ(column->IsVisible() != FALSE, c.visible) << c.item;
  }
  // Reload appends two further blank rows each time.
  Command(379);
  EXPECT_EQ(RowCount(), 4);
  Command(379);
  EXPECT_EQ(RowCount(), 6);
  // The numbering runs on over the reloads: the rows grow from 2 to 4 to 6, and the last one has
  // number 6.
  EXPECT_EQ(Row(5)->GetNumberValue(1), 6);
}

class SimViewBook : public SimView {
 protected:
  void SetUp() override {
    // The skip leaves SetUp before any hub exists, but gtest still calls TearDown. CloseHub
    // therefore has to cope with an empty hub_.
    if (!HavePython("openpyxl")) GTEST_SKIP() << "python3-openpyxl is missing";
    SimView::SetUp();
  }
  void BeforeHub() override {
    // The book has to lie in the program folder under this name before the hub opens, because the
    // view looks for it while it is being made.
    const auto r = RunPython(programFolder_, kMakeCommands, programFolder_ + "/commands.xlsx");
    ASSERT_EQ(r.first, 0) << r.second;
    // The profile rows are not used when the workbook gives rows.
    platform::AppProfile().WriteProfileString(kSection, u"LOG-UART-CMDS", u"g\t1\t1\t0\t0\t0\tfrom profile");
  }
};

TEST_F(SimViewBook, ListFillsFromTheCommandsWorkbook) {
  // Two rows come from the sheet and two blank ones follow. The sheet's third row has a title but
  // neither command text nor type and is left out, and the profile row is ignored.
  ASSERT_EQ(RowCount(), 4);
  CCmdMessageRecord* recv = Row(0);
  // The script's keys count columns from 0: key 11 is the command, 6 the title, 22 the reply, 20
  // the delay before it and 23 the delay after it. The code bytes come from key 7, not from the
  // command text.
  EXPECT_EQ(S(recv->GetCmd()), u"01 02 03");
  EXPECT_EQ(recv->GetCmdType(), 4u);
  EXPECT_EQ(recv->IsUse(), 1);
  EXPECT_EQ(recv->IsHexValueOn(), 1);
  EXPECT_EQ(S(recv->GetCommandTitle()), u"ping");
  EXPECT_EQ(S(recv->GetPostCmd()), u"OK");
  EXPECT_DOUBLE_EQ(recv->GetResponseDelayTime(), 0.5);
  EXPECT_DOUBLE_EQ(recv->GetSleppTime(), 1.25);
  BYTE code[8] = {};
  recv->GetCmdCode(code);
  EXPECT_EQ(code[0], 0x01);
  EXPECT_EQ(code[1], 0x02);
  EXPECT_EQ(S(Row(1)->GetCmd()), u"HELLO");
  // The use column holds "O" or "X"; the second sheet row has "X" and is loaded but switched off.
  EXPECT_EQ(Row(1)->IsUse(), 0);
  EXPECT_EQ(Row(2)->GetNumberValue(1), 3);  // the blank rows follow
  EXPECT_DOUBLE_EQ(Row(3)->GetSleppTime(), 2.01);
  // Reload reads the book again: its two rows and two blank rows.
  Command(379);
  // With a workbook the reload replaces the rows, so the count stays at 4. Without one, as in the
  // blank-row test, each reload adds to the list.
  EXPECT_EQ(RowCount(), 4);
}

TEST_F(SimViewBook, SaveWritesTheWorkbookThatTheNextViewReads) {
  Row(0)->SetCmd(u"AA BB");
  // Row 2 is the first blank row. Giving it a command turns it into a row worth saving, while the
  // other blank row stays without one.
  Row(2)->SetCmd(u"new row");
  boxes.shown.clear();
  // Ctrl+S: the book exists, no dialog.
  platform::ui::SetFileDialogTestHook([](const platform::ui::FileDialogRequest&, std::vector<std::u16string>&) {
    ADD_FAILURE() << "no dialog expected";
    return false;
  });
  Command(57603);
  EXPECT_EQ(boxes.Last(), u"Saved");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  // The saved file is read by openpyxl and not by the view, so an error made alike in writing and
  // reading would still show. Column 12 is the command column and row 6 the first data row, as in
  // the script that made the book.
  const auto check = RunPython(programFolder_, R"PY(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1])["시리얼통신 명령"]
print(*[ws.cell(row=r, column=12).value for r in (6, 7, 8)], sep="|")
)PY",
                               programFolder_ + "/commands.xlsx");
  EXPECT_EQ(check.first, 0) << check.second;
  // In the order shown: the rows without a group first.
  EXPECT_EQ(check.second, "new row|AA BB|HELLO\n");
  Reopen();
  // Three rows with a command come back from the book and two blank ones are added, so the blank
  // row that was left empty before saving did not return as a data row.
  ASSERT_EQ(RowCount(), 5);
  EXPECT_EQ(S(Row(0)->GetCmd()), u"new row");
  EXPECT_EQ(S(Row(1)->GetCmd()), u"AA BB");
  EXPECT_EQ(S(Row(2)->GetCmd()), u"HELLO");
}

TEST_F(SimView, SaveAsksForThePathWhenTheBookIsMissing) {
  const std::u16string target = programFolderW_ + u"saved.xlsx";
  std::vector<platform::ui::FileDialogRequest> asked;
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        asked.push_back(r);
        chosen = {target};
        return true;
      });
  Row(0)->SetCmd(u"X");
  Command(57603);
  ASSERT_EQ(asked.size(), 1u);
  // A false `open` marks a request for a save dialog. The name offered is that of the usual
  // workbook, although no such file exists in this test's program folder.
  EXPECT_FALSE(asked[0].open);
  EXPECT_EQ(asked[0].initialName, u"commands.xlsx");
  EXPECT_EQ(boxes.Last(), u"Saved");
  EXPECT_EQ(::access((programFolder_ + "/saved.xlsx").c_str(), F_OK), 0);
  // The chosen file becomes the current workbook, so a further save would go there without asking.
  // That is why the path is set to a missing file below, to bring the dialog up again.
  EXPECT_NE(sim().m_szCommandsPath.find(u"saved.xlsx"), std::u16string::npos);
  // Cancel ends the command without a message.
  sim().m_szCommandsPath = W(programFolder_ + "/missing.xlsx");
  platform::ui::SetFileDialogTestHook(
      [](const platform::ui::FileDialogRequest&, std::vector<std::u16string>&) { return false; });
  boxes.shown.clear();
  Command(57603);
  EXPECT_TRUE(boxes.shown.empty());
  // Open: it starts in the folder of the commands workbook (the program
  // folder); a chosen book without rows reports so.
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        EXPECT_TRUE(r.open);
        EXPECT_EQ(platform::NativePath(r.initialDir), programFolder_ + "/");
        // The fixture wrote this file empty when it made the program folder: it exists and can be
        // opened, yet it yields no rows.
        chosen = {W(programFolder_ + "/.keep")};
        return true;
      });
  Command(57601);
  EXPECT_EQ(boxes.Last(), u"불러들인 데이터가 없습니다");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

TEST_F(SimView, OpenAndSaveOnTheOtherTabs) {
  std::vector<platform::ui::FileDialogRequest> asked;
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
        asked.push_back(r);
        chosen = {programFolderW_ + u".keep"};
        return true;
      });
  // Open and save act on the page that is selected, so the same two commands take other paths
  // here: a dialog for several files with another default name, and a save that fails without a
  // dialog.
  sim().m_wndMainTab.SetCurSel(1);
  Command(57601);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].multiSelect);
  EXPECT_EQ(asked[0].initialName, u"String_Table_Matching.xlsx");
  EXPECT_EQ(boxes.Last(), u"불러들인 데이터가 없습니다");
  Command(57603);
  EXPECT_EQ(boxes.Last(), u"Failed");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(asked.size(), 1u);  // saving there asks for no file
  // The command list keeps its two blank rows; an open on the other page must not touch it.
  EXPECT_EQ(RowCount(), 2);
}

class SimViewProfileRows : public SimView {
 protected:
  void BeforeHub() override {
    std::u16string text;
    // group, use, type, HEX, console, update, command, model, date, src, out,
    // copy src, copy dst, pre, reply, title, param, delay before, delay after,
    // count, sent, new UI, needed files
    text +=
        u"A\t1\t4\t1\t0\t1\t01 "
        u"02\tM1\t2024-03-05\ts\to\tcs\tct\tpre\tR$(PARAM)\tping\tp\t0.25\t1.5\t3\tsent\t0\tf.bin\r\n";
    // This row ends after four fields and with a bare line feed, while the first one has all its
    // fields and ends with a carriage return and line feed. Both forms have to load.
    text += u"B\t0\t1\t0\n";
    text += u"\n";
    // Together with A and B these make six usable rows, two more than the view takes. The empty
    // line before them does not count as a row.
    for (int i = 0; i < 4; ++i) text += u"C\t1\t2\t0\t0\t0\techo more\n";
    platform::AppProfile().WriteProfileString(kSection, u"LOG-UART-CMDS", text.c_str());
  }
};

TEST_F(SimViewProfileRows, AtMostFourProfileRowsThenTwoBlankRows) {
  // The four profile rows are A, B and two of the C rows; two blank rows follow. The other two C
  // rows are dropped.
  ASSERT_EQ(RowCount(), 6);
  CCmdMessageRecord* a = Row(0);
  EXPECT_EQ(S(a->GetGroupTitle()), u"A");
  EXPECT_EQ(a->IsUse(), 1);
  EXPECT_EQ(a->GetCmdType(), 4u);
  EXPECT_EQ(a->IsHexValueOn(), 1);
  EXPECT_EQ(a->IsCopyMode(), 0);
  EXPECT_EQ(a->IsRepoUpdate(), 1);
  EXPECT_EQ(S(a->GetCmd()), u"01 02");
  EXPECT_EQ(S(a->GetModel()), u"M1");
  SYSTEMTIME date{};
  // The return value tells whether the row has a date at all, so the fields of `date` are read
  // only after it is 1.
  ASSERT_EQ(a->GetBaseDate(date), 1);
  EXPECT_EQ(date.wYear, 2024);
  EXPECT_EQ(date.wMonth, 3);
  EXPECT_EQ(date.wDay, 5);
  const std::vector<std::pair<int, std::u16string>> texts = {
      {22, u"s"},         {23, u"o"},   {24, u"cs"}, {25, u"ct"},   {37, u"pre"},
      {40, u"R$(PARAM)"}, {9, u"ping"}, {21, u"p"},  {43, u"sent"}, {27, u"f.bin"}};
  // These fields have no accessor of their own in the test and are read by item index; the index
  // is printed on failure to show which field went to the wrong place.
  for (const auto& t : texts) EXPECT_EQ(S(a->GetTextValue(t.first)), t.second) << t.first;
  EXPECT_DOUBLE_EQ(a->GetResponseDelayTime(), 0.25);
  EXPECT_DOUBLE_EQ(a->GetSleppTime(), 1.5);
  EXPECT_EQ(a->GetSentCount(), 3);
  EXPECT_EQ(a->IsNewGUIType(), 0);
  // Missing fields: the console window and new UI default to on.
  CCmdMessageRecord* b = Row(1);
  EXPECT_EQ(S(b->GetGroupTitle()), u"B");
  EXPECT_EQ(b->IsCopyMode(), 1);
  EXPECT_EQ(b->IsNewGUIType(), 1);
  EXPECT_EQ(S(Row(3)->GetGroupTitle()), u"C");
  // Blank rows continue the numbering after the loaded ones, so the first of them is number 5.
  EXPECT_EQ(Row(4)->GetNumberValue(1), 5);  // a blank row after four profile rows
  EXPECT_TRUE(S(Row(4)->GetCmd()).empty());
}

// Sends the list's notification for cell (row, item) as the report control does.
LRESULT NotifyCell(CUARTSimulateWnd& view, UINT code, int row, int item) {
  XTP_NM_REPORTRECORDITEM nm{};
  nm.hdr.hwndFrom = view.m_wndCmdList.GetSafeHwnd();
  nm.hdr.idFrom = siltra::kCmdListId;
  nm.hdr.code = code;
  nm.pRow = view.m_wndCmdList.GetRows()->GetAt(row);
  nm.pColumn = view.m_wndCmdList.GetColumns()->Find(item);
  // The item is taken from the shown row and not from the record at the same index, so callers
  // pass a row from RowIndexOf. With no such row the item stays null.
  nm.pItem = nm.pRow ? nm.pRow->GetRecord()->GetItem(item) : nullptr;
  // The structure lives on the stack, which is enough because SendMessage returns only after the
  // view has handled it.
  return view.SendMessage(WM_NOTIFY, siltra::kCmdListId, reinterpret_cast<LPARAM>(&nm));
}

TEST_F(SimView, HexTypingIsNormalisedOnlyWithTheHexFlag) {
  CCmdMessageRecord* r = Row(0);
  const int index = RowIndexOf(r);
  // SetCmd alone changes only the stored text. The rewriting happens in the view's handler, so
  // each change is followed by the notification that an edit in the list would send.
  r->SetCmd(u"0a 1b ff");
  NotifyCell(sim(), XTP_NM_REPORT_VALUECHANGED, index, 12);
  EXPECT_EQ(S(r->GetCmd()), u"0a 1b ff");
  r->SetCheckValue(5, 1);
  NotifyCell(sim(), XTP_NM_REPORT_CHECKED, index, 5);
  // Turning the flag on converts the text that is already there: "0a 1b ff" becomes "0A-1B-FF"
  // without being typed again.
  EXPECT_EQ(S(r->GetCmd()), u"0A-1B-FF");
  r->SetCmd(u"de ad be ef");
  NotifyCell(sim(), XTP_NM_REPORT_VALUECHANGED, index, 12);
  EXPECT_EQ(S(r->GetCmd()), u"DE-AD-BE-EF");
  EXPECT_TRUE(r->IsModified());
}

TEST_F(SimView, RightClickOffersTheTypesPopupAndRunsWithItsOptions) {
  CCmdMessageRecord* r = Row(0);
  r->SetCmdType(11);
  // The list is filled again after the type has changed, so the rows exist and are in their
  // current order when the index is looked up below.
  sim().m_wndCmdList.Populate();
  HMENU asked = nullptr;
  UINT answer = 1348;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& request) -> UINT {
    asked = request.menu;
    return answer;
  });
  const int index = RowIndexOf(r);
  ASSERT_GE(index, 0);
  sim().m_wndCmdList.RightClick(sim().m_wndCmdList.GetRows()->GetAt(index), sim().m_wndCmdList.GetColumns()->Find(12),
                                POINT{10, 10});
  // The popup is chosen by the type of the clicked row, and the test compares the menu handle
  // itself, not just the captions.
  EXPECT_EQ(asked, ::GetSubMenu(sim().m_menuContext.GetSafeHmenu(), 34));
  EXPECT_EQ(sim().m_nClickedRow, index);
  struct Case {
    UINT id;
    int run, console;
    UINT menu;
  } cases[] = {{866, 0, 0, 0},     {1356, 0, 2, 0},  {1350, 0, 1, 1350}, {1348, 8, 0, 1348}, {1318, 2, 0, 1318},
               {1319, 1, 0, 1319}, {374, 1, 0, 374}, {783, 1, 0, 783},   {639, 1, 0, 639}};
  for (const Case& c : cases) {
    // The members start from values that no case expects, so a command that forgets to set one of
    // them fails. Command 866, for instance, has to bring all three to 0.
    sim().m_nRowRunOption = sim().m_nRowConsoleOption = -1;
    sim().m_nRowMenuCommand = 9999;
    sim().OnContextCommand(c.id);
    EXPECT_EQ(sim().m_nRowRunOption, c.run) << c.id;
    EXPECT_EQ(sim().m_nRowConsoleOption, c.console) << c.id;
    EXPECT_EQ(sim().m_nRowMenuCommand, c.menu) << c.id;
  }
}

TEST_F(SimView, ChoosingRunInThePopupWritesTheRowsFrame) {
  testing_support::PtyLink link;
  ASSERT_TRUE(link.ok());
  platform::AppProfile().WriteProfileString(u"SerialPorts", u"COM2", W(link.PortPath()).c_str());
  sim().m_nComPort = 2;
  // The port has to be open before the row runs; with it closed the view only shows a message and
  // sends nothing.
  ASSERT_EQ(sim().ConnectComPort(FALSE, FALSE), 1);
  CCmdMessageRecord* r = Row(0);
  r->SetCmdType(11);
  r->SetCheckValue(5, 1);
  r->SetCmd(u"01 02 03");
  sim().m_wndCmdList.Populate();
  platform::ui::SetPopupMenuTestHook([](const platform::ui::PopupMenuRequest&) -> UINT { return 866; });
  sim().m_wndCmdList.RightClick(sim().m_wndCmdList.GetRows()->GetAt(RowIndexOf(r)),
                                sim().m_wndCmdList.GetColumns()->Find(12), POINT{10, 10});
  // With the hex flag set, the text "01 02 03" goes out as three bytes, not as eight characters.
  // The expected string is built with its length, so it is compared byte by byte, and the row
  // notes the sent frame as "01-02-03".
  EXPECT_EQ(link.PeerRead(3), std::string("\x01\x02\x03", 3));
  EXPECT_EQ(S(r->GetSentMsg()), u"01-02-03");
  sim().DisconnectComPort(FALSE);
  platform::AppProfile().WriteProfileString(u"SerialPorts", nullptr, nullptr);
}

TEST_F(SimView, OpenCellFolderUsesTheFileFolderAndRefusesQuotes) {
  std::vector<platform::ui::ShellExecuteRequest> shell;
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    // The request is only recorded and reported as done, so no file manager is started by the
    // test.
    shell.push_back(r);
    return true;
  });
  const std::string file = korvath::testing::WriteFile(programFolder_ + "/tools/run.cmd", "echo\n");
  CCmdMessageRecord* r = Row(0);
  // A right click would normally set the clicked row and column. They are set by hand here because
  // OnContextCommand is called without opening the popup.
  sim().m_nClickedRow = RowIndexOf(r);
  struct Case {
    std::u16string text;
    std::u16string opened;    // empty: nothing opened
    const char16_t* message;  // null: none
  } cases[] = {
      {programFolderW_ + u"tools\\run.cmd", programFolderW_ + u"tools\\", nullptr},
      {programFolderW_ + u"tools", programFolderW_ + u"tools\\", nullptr},
      {u"  ", u"", u"선택된 셀의 값이 없습니다"},
      {u"C:\\a\" & calc", u"", u"셀의 값에 따옴표(\")나 줄바꿈이 있어 열 수 없습니다.\n------\nC:\\a\" & calc"},
      {u"C:\\a\nb", u"", u"셀의 값에 따옴표(\")나 줄바꿈이 있어 열 수 없습니다.\n------\nC:\\a\nb"},
  };
  // A path to a file opens the folder that holds it, a path to a folder opens that folder, and
  // both end in a backslash. A cell with only spaces counts as empty. A quote or a line break is
  // refused with the text shown, and nothing is opened.
  for (const Case& c : cases) {
    shell.clear();
    boxes.shown.clear();
    r->SetTextValue(22, c.text.c_str());
    sim().m_nClickedColumn = 22;
    sim().OnContextCommand(1349);
    if (c.message) {
      EXPECT_TRUE(shell.empty());
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.Last(), std::u16string(c.message));
      EXPECT_EQ(boxes.LastCaption(), u"ERROR");
    } else {
      ASSERT_EQ(shell.size(), 1u);
      EXPECT_EQ(shell[0].file, c.opened);
      EXPECT_TRUE(boxes.shown.empty());
    }
  }
}

TEST_F(SimView, DuplicateButtonAppendsACopyWithFreshState) {
  CCmdMessageRecord* r = Row(0);
  r->SetCmd(u"  run.bat  ");
  r->SetCommandTitle(u"title");
  r->SetModel(u"M");
  r->SetTextValue(40, u"reply");
  r->SetTextValue(27, u"needed.txt");
  r->SetCmdType(3);
  r->SetCheckValue(6, 0);
  // The last argument is the number of the button in the cell: 2 makes a copy of the row and 1
  // runs it. The result says whether the view took the click as its own.
  ASSERT_TRUE(sim().OnReportItemButton(siltra::kCmdListId, r, r->GetItem(12), 12, 2));
  ASSERT_EQ(RowCount(), 3);
  CCmdMessageRecord* copy = Row(2);
  // The copy is the third row but has number 1, the same as the row it was made from. Its command
  // has lost the spaces around it.
  EXPECT_EQ(copy->GetNumberValue(1), 1);
  EXPECT_EQ(S(copy->GetCmd()), u"run.bat");
  EXPECT_EQ(S(copy->GetCommandTitle()), u"title");
  EXPECT_EQ(S(copy->GetModel()), u"M");
  EXPECT_EQ(S(copy->GetPostCmd()), u"reply");
  EXPECT_EQ(S(copy->GetExeFileName()), u"needed.txt");
  EXPECT_EQ(copy->GetCmdType(), 3u);
  EXPECT_EQ(copy->IsCopyMode(), 0);
  EXPECT_EQ(copy->IsUse(), 1);
  // This switch, the delay of 1.0 and the missing date do not come from the source row, which as a
  // blank row had 1, 2.01 and a date. They are the copy's own starting values.
  EXPECT_EQ(copy->IsNewGUIType(), 0);
  EXPECT_DOUBLE_EQ(copy->GetSleppTime(), 1.0);
  SYSTEMTIME date{};
  EXPECT_EQ(copy->GetBaseDate(date), 0);
  // "Run " runs the row without options: with the port closed it says so.
  sim().m_nRowRunOption = 5;
  r->SetCmdType(1);
  r->SetCmd(u"PING");
  boxes.shown.clear();
  ASSERT_TRUE(sim().OnReportItemButton(siltra::kCmdListId, r, r->GetItem(12), 12, 1));
  EXPECT_EQ(sim().m_nRowRunOption, 0);
  EXPECT_EQ(boxes.Last(), u"Please connect COM PORT or Android Device");
  // Other buttons and other columns are not the list's.
  EXPECT_FALSE(sim().OnReportItemButton(siltra::kCmdListId, r, r->GetItem(12), 11, 2));
  EXPECT_FALSE(sim().OnReportItemButton(siltra::kCmdListId, r, r->GetItem(12), 12, 7));
}

TEST_F(SimView, TheListIsLockedWhileARunIsActive) {
  CMyReportCtrl& list = sim().m_wndCmdList;
  sim().LockCommandList(true);
  // Three switches change together: the window takes no input, cells cannot be edited, and the
  // header does not sort. A sort during a run would change the order of the rows being worked
  // through.
  EXPECT_FALSE(list.IsWindowEnabled());
  EXPECT_FALSE(list.IsAllowEdit());
  EXPECT_FALSE(list.GetReportHeader()->IsAllowColumnSort());
  sim().LockCommandList(false);
  EXPECT_TRUE(list.IsWindowEnabled());
  EXPECT_TRUE(list.IsAllowEdit());
  EXPECT_TRUE(list.GetReportHeader()->IsAllowColumnSort());
}

}  // namespace
