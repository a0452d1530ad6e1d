// The caller-ID window under offscreen Qt: created in a plain top-level
// window, with a profile, a program folder and a settings database of its own.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cid_records.h"
#include "cid_recv_wnd.h"
#include "event_spin.h"
#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/sound.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::U;
using korvath::testing::W;
using siltra::CCIDRecvWnd;

// A device layer that opens and counts what the window asks of it.
struct DeviceCounts {
  int opens = 0, reads = 0, closes = 0, deleted = 0;
};
// The window takes ownership of the device and deletes it, so the counts live in a shared object
// that the test can still read afterwards.
class OpeningDevice : public siltra::CidDevice {
 public:
  explicit OpeningDevice(std::shared_ptr<DeviceCounts> counts) : counts_(std::move(counts)) {}
  ~OpeningDevice() override { ++counts_->deleted; }
  // Counts the call and returns 1 for an opened device, whereas the plain CidDevice returns 0.
  int Open(int, siltra::CidChannelMap*) override { return ++counts_->opens, 1; }
  int Read(siltra::CidChannelMap*) override { return ++counts_->reads, 0; }
  void Close(siltra::CidChannelMap*) override { ++counts_->closes; }

 private:
  std::shared_ptr<DeviceCounts> counts_;
};

class CallerIdWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The Qt application must exist before the first window is created.
    platform::ui::EnsureApplication();
    root_ = korvath::testing::MakeTempDir("cid-wnd");
    // Each test gets a registry file in its own new folder, so options saved by one test are not
    // the start values of the next.
    platform::SetRegistryFileForTesting(root_ + "/registry.dat");
    program_ = root_ + "/program";
    fs::create_directories(program_);
    // The trailing backslash is part of the value, because names such as wavfiles are appended to
    // it directly.
    programW_ = W(program_) + u"\\";
    // The current folder is not the program folder.
    fs::create_directories(root_ + "/elsewhere");
    oldCwd_ = fs::current_path();
    // A path wrongly resolved against the current folder would now end up under elsewhere, where
    // the tests can notice it.
    fs::current_path(root_ + "/elsewhere");
    ASSERT_TRUE(
        parent_.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 900, 640, nullptr, nullptr));
  }
  void TearDown() override {
    // The hook goes first because it captures local variables of a test body that has already
    // returned.
    platform::ui::SetPlaySoundTestHook(nullptr);
    // The window goes before its parent and before the database is closed, since it was handed the
    // raw db_ pointer.
    wnd_.reset();
    parent_.DestroyWindow();
    if (db_) sqlite3_close_v2(db_);
    platform::ui::UseManualTimerClock(false);
    // The old folder is restored for the whole process, as the test's own folder is of no use to
    // later tests.
    fs::current_path(oldCwd_);
    platform::SetRegistryFileForTesting("");
  }

  CCIDRecvWnd& Open(std::unique_ptr<siltra::CidDevice> device = nullptr) {
    // Assigning here destroys a window from an earlier Open, so references returned before become
    // invalid. The argument 7 is the owner's value that the creation test reads back.
    wnd_ = std::make_unique<CCIDRecvWnd>(7);
    wnd_->SetProgramFolder(programW_);
    // The program folder and the device must be set before Create, because creation already makes
    // the wavfiles folder and tries to open the device.
    if (device) wnd_->SetDevice(std::move(device));
    EXPECT_TRUE(wnd_->Create(&parent_));
    return *wnd_;
  }
  void Close() {
    // Options are saved by DestroyWindow, so it is called explicitly before the object is deleted.
    // The handle check skips it for a window that is already gone.
    if (wnd_ && wnd_->GetSafeHwnd()) wnd_->DestroyWindow();
    wnd_.reset();
  }
  // Sends the same message as a button click. SendMessage returns only after the handler has run,
  // so the result can be checked on the next line.
  void Command(UINT id) { wnd_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // IsWindowVisible also looks at the parents. The owner window is created visible, so the answer
  // depends on the child window and the control.
  bool Visible(UINT id) { return ::IsWindowVisible(::GetDlgItem(wnd_->m_hWnd, static_cast<int>(id))) != FALSE; }
  // The unusual default tells a key that was never written from one that was saved as 0.
  static int ProfileInt(const char16_t* key, int missing = -12345) {
    return static_cast<int>(platform::AppProfile().GetProfileInt(siltra::kCidSection, key, missing));
  }

  // A settings database with WX_CALL_LOG (the prepared database's table).
  void MakeDb() {
    // Only creates the database. A window reads from it after SetSettingsDb, so a test can also
    // check the state before that; TearDown closes the handle.
    ASSERT_EQ(sqlite3_open((root_ + "/settings.db").c_str(), &db_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db_,
                           "CREATE TABLE WX_CALL_LOG (call_idx INTEGER PRIMARY KEY, base_year INTEGER, call_time "
                           "TEXT, call_type INTEGER, port_idx INTEGER, ch_idx INTEGER, call_status INTEGER, "
                           "talk_time INTEGER, user_idx INTEGER, user_name TEXT, client_idx INTEGER, client_name "
                           "TEXT, tel TEXT, out_tel TEXT, talk_msg TEXT, rec_file TEXT)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  void AddCall(int idx, const char* time, const char* name, const char* tel, const char* file) {
    sqlite3_stmt* st = nullptr;
    // Channel 2, the text memo and a talk time of 42 are the same for every call, and the list
    // test looks for exactly these values. The columns not named here stay NULL.
    ASSERT_EQ(sqlite3_prepare_v2(db_,
                                 "insert into WX_CALL_LOG (call_idx, base_year, call_time, ch_idx, user_name, tel, "
                                 "talk_msg, rec_file, talk_time) values (?1, 2024, ?2, 2, ?3, ?4, 'memo', ?5, 42)",
                                 -1, &st, nullptr),
              SQLITE_OK);
    sqlite3_bind_int(st, 1, idx);
    sqlite3_bind_text(st, 2, time, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, name, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 4, tel, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 5, file, -1, SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
    sqlite3_finalize(st);
  }

  // Clicks the "..." button of a cell of the received-call list.
  void ClickCellButton(int row, int item) {
    CMyReportCtrl& list = wnd_->m_wndRecvList;
    CXTPReportRecordItemControl control;
    // Value initialization sets every field that is not assigned below to zero, so the handler
    // reads no leftover stack contents.
    XTP_NM_REPORTITEMCONTROL click{};
    click.hdr.hwndFrom = list.m_hWnd;
    click.hdr.idFrom = siltra::kCidRecvListId;
    click.hdr.code = XTP_NM_REPORT_ITEMBUTTONCLICK;
    // The row is a display position, not a call id: row 0 is the newest call. The row must exist,
    // as its record is used without a check.
    click.pRow = list.GetRows()->GetAt(row);
    click.pColumn = list.GetColumns()->Find(item);
    click.pItem = click.pRow->GetRecord()->GetItem(item);
    click.pItemControl = &control;
    // The notification points at local objects. That works because SendMessage is synchronous and
    // the handler is done before they go out of scope.
    wnd_->SendMessage(WM_NOTIFY, siltra::kCidRecvListId, reinterpret_cast<LPARAM>(&click));
  }

  std::string root_, program_;
  std::u16string programW_;
  fs::path oldCwd_;
  CWnd parent_;
  std::unique_ptr<CCIDRecvWnd> wnd_;
  sqlite3* db_ = nullptr;
};

TEST_F(CallerIdWindowTest, CreationMakesTheChildWithItsControlsListsAndTheReceivedCallsTab) {
  // Made from its run-time class as well as directly.
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CCIDRecvWnd)->CreateObject());
  // The object made through its run-time class has no window yet, so this also covers destroying
  // one that was never created.
  EXPECT_NE(dynamic_cast<CCIDRecvWnd*>(made.get()), nullptr);
  CCIDRecvWnd& w = Open();
  TCHAR cls[64] = {};
  ::GetClassName(w.m_hWnd, cls, 64);
  EXPECT_EQ(std::u16string(cls), u"CCIDRecvWnd");
  EXPECT_EQ(w.GetParent(), &parent_);
  EXPECT_TRUE(w.GetStyle() & WS_CHILD);
  CRect r;
  w.GetWindowRect(&r);
  // GetWindowRect returns screen coordinates, so they are converted to the parent's before being
  // compared with a fixed rectangle.
  parent_.ScreenToClient(&r);
  EXPECT_EQ(r, CRect(0, 0, 600, 206));
  for (UINT id = 6089; id <= 6110; ++id) EXPECT_NE(::GetDlgItem(w.m_hWnd, static_cast<int>(id)), nullptr) << id;

  // Received-calls tab: the tabs and the list with its search box and button.
  EXPECT_EQ(w.Layout(), 1);
  // The flag word has bit 1 set for every tab and one more bit for the tab itself: 1 + 2 = 3 for
  // settings, 1 + 4 = 5 for received calls and 1 + 8 = 9 for status.
  EXPECT_EQ(w.LayoutFlags(), 5u);
  EXPECT_TRUE(w.m_btnTabRecv.GetCheck());
  EXPECT_FALSE(w.m_btnTabConfig.GetCheck());

  // Lists: 13 columns over the 13 cells; the status list's first column frozen, 20 placeholder rows.
  EXPECT_EQ(w.m_wndRecvList.GetColumns()->GetCount(), 13);
  EXPECT_EQ(U(w.m_wndRecvList.GetColumns()->Find(siltra::kCidRecvTelItem)->GetCaption().GetString()), "Recv. Call");
  // The base year and port columns exist but are hidden, so they still count among the 13 and keep
  // the item numbers in place.
  EXPECT_FALSE(w.m_wndRecvList.GetColumns()->Find(siltra::kCidBaseYearItem)->IsVisible());
  EXPECT_FALSE(w.m_wndRecvList.GetColumns()->Find(siltra::kCidPortItem)->IsVisible());
  EXPECT_EQ(U(w.m_wndStatusList.GetColumns()->Find(4)->GetCaption().GetString()), "파일경로");
  EXPECT_EQ(w.m_wndStatusList.GetFreezeColumnsCount(), 1);
  // Asserted because the next line takes record 0 from the list.
  ASSERT_EQ(w.m_wndStatusList.GetRecords()->GetCount(), 20);
  auto* placeholder = dynamic_cast<siltra::CRecvCallListRecord*>(w.m_wndStatusList.GetRecords()->GetAt(0));
  ASSERT_NE(placeholder, nullptr);
  EXPECT_EQ(placeholder->GetItemCount(), 5);
  EXPECT_EQ(placeholder->IsModified(), 0);
  EXPECT_EQ(w.m_wndRecvList.GetRecords()->GetCount(), 0);  // no database yet

  // The device types, the TCP port, the read-only address box and the owner's value.
  ASSERT_EQ(w.m_cbDeviceType.GetCount(), 2);
  EXPECT_EQ(w.m_cbDeviceType.GetItemData(0), 1u);
  EXPECT_EQ(w.m_cbDeviceType.GetItemData(1), 2u);
  EXPECT_EQ(U(w.GetDlgItemText(siltra::kCidTcpPortEditId)), "5002");
  EXPECT_TRUE(w.m_edWebUrl.GetStyle() & ES_READONLY);
  // This is the 7 that Open passes to the constructor.
  EXPECT_EQ(w.m_dwOwnerValue, 7u);
  EXPECT_TRUE(w.IsRunning());

  // "wavfiles" under the program folder, not the current folder.
  EXPECT_TRUE(fs::is_directory(program_ + "/wavfiles"));
  EXPECT_FALSE(fs::exists(root_ + "/elsewhere/wavfiles"));
  EXPECT_EQ(w.WavFolder(), programW_ + u"wavfiles\\");
  // The window keeps the folder a second time as 8-bit text, and both forms must name the same
  // place with the backslash at the end.
  EXPECT_EQ(std::string(w.m_pszWavFolder), U(programW_) + "wavfiles\\");

  // Resizing: the call combo, the log box and the lists follow the width.
  w.MoveWindow(0, 0, 700, 600);
  CRect combo, log, list;
  w.m_cbCall.GetWindowRect(&combo);
  w.m_edLog.GetWindowRect(&log);
  w.m_wndRecvList.GetWindowRect(&list);
  EXPECT_EQ(combo.Width(), 490);
  EXPECT_EQ(log.Width(), 697);
  EXPECT_EQ(log.Height(), 405);
  EXPECT_EQ(list.Width(), 697);
  EXPECT_EQ(list.Height(), 505);
}

TEST_F(CallerIdWindowTest, EachTabShowsItsControlsAndRecordsItsFlagWord) {
  CCIDRecvWnd& w = Open();
  struct Case {
    UINT tab;
    DWORD flags;
    // Controls that must be hidden are listed as well, since a tab that failed to hide the
    // previous tab's controls would pass a check of the shown ones alone.
    std::vector<UINT> shown, hidden;
  } cases[] = {
      {6089, 3, {6089, 6090, 6106, 6108, 6092, 6093, 6098, 6099, 6102, 6107, 6103}, {6104, 6105, 6109, 6110, 6091}},
      {6106, 9, {6089, 6090, 6106, 6105}, {6104, 6109, 6110, 6108, 6103, 6107, 6091}},
      {6090, 5, {6089, 6090, 6106, 6104, 6109, 6110}, {6105, 6108, 6092, 6093, 6103, 6107, 6091}},
  };
  for (const Case& c : cases) {
    Command(c.tab);
    EXPECT_EQ(w.LayoutFlags(), c.flags) << c.tab;
    for (UINT id : c.shown) EXPECT_TRUE(Visible(id)) << c.tab << " shows " << id;
    for (UINT id : c.hidden) EXPECT_FALSE(Visible(id)) << c.tab << " hides " << id;
    // The three checks together show that exactly one tab button is pressed after each command.
    EXPECT_EQ(w.m_btnTabConfig.GetCheck(), c.tab == 6089 ? 1 : 0);
    EXPECT_EQ(w.m_btnTabStatus.GetCheck(), c.tab == 6106 ? 1 : 0);
    EXPECT_EQ(w.m_btnTabRecv.GetCheck(), c.tab == 6090 ? 1 : 0);
  }
  // A mouse click on the settings tab button reaches the window as its command.
  const HWND tab = w.m_btnTabConfig.m_hWnd;
  ::SendMessage(tab, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  ::SendMessage(tab, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  // The loop ended on the received-calls tab with flags 5, so a change to 3 can only come from
  // this click. The wait allows for messages that are delivered later.
  korvath::testing::Spin(2000, [&] { return w.LayoutFlags() == 3u; });
  EXPECT_EQ(w.LayoutFlags(), 3u);

  // Hiding without SW_SHOW keeps the recorded layout; placing moves the window.
  w.SwitchLayout(1, 0x1F, SW_HIDE);
  EXPECT_EQ(w.LayoutFlags(), 3u);
  EXPECT_FALSE(Visible(6104));
  w.SwitchLayout(3, 0, SW_SHOW, 0xFF, 0xFF, TRUE);
  CRect r;
  w.GetWindowRect(&r);
  parent_.ScreenToClient(&r);
  // The rectangle starts at x = 200 and is 600 wide and 480 high, which makes its right edge 800.
  EXPECT_EQ(r, CRect(200, 0, 800, 480));
  EXPECT_EQ(w.Layout(), 3);
  Command(6150);  // another id in the range does nothing
  EXPECT_EQ(w.Layout(), 3);
}

TEST_F(CallerIdWindowTest, TheListShowsTheNewestTwoHundredCallsWithDatesAndCellButtons) {
  MakeDb();
  // All inserts share one transaction, which spares a commit for each of the 202 calls.
  ASSERT_EQ(sqlite3_exec(db_, "begin", nullptr, nullptr, nullptr), SQLITE_OK);
  for (int i = 0; i <= 200; ++i) {
    char time[32];
    // i = 200 gives day 1 + 200 / 60 = 4 and minute 200 % 60 = 20, which is the 09:20:07(05-04)
    // expected for call 201.
    std::snprintf(time, sizeof time, "2024-05-%02d %02d:%02d:07", 1 + i / 60, 9, i % 60);
    AddCall(i + 1, time, i == 200 ? "홍 \"길동\" O'Neil" : "caller", "010-1111", "");
  }
  // As text "0000" sorts below "2024", so this call is the oldest despite its high id. Of 202
  // calls the limit drops this one and call 1.
  AddCall(500, "0000-00-00 00:00:00", "year zero", "", "");
  ASSERT_EQ(sqlite3_exec(db_, "commit", nullptr, nullptr, nullptr), SQLITE_OK);

  CCIDRecvWnd& w = Open();
  // The window returns 0 when it has no database, unlike the free function LoadCallLog, which
  // returns -1 for a null handle.
  EXPECT_EQ(w.LoadCallLog(), 0);  // no database: nothing read, the list stays empty
  EXPECT_EQ(w.m_wndRecvList.GetRows()->GetCount(), 0);
  w.SetSettingsDb(db_);
  ASSERT_EQ(w.LoadCallLog(), 200);
  // Loading twice would show 400 rows if the list were not emptied first.
  ASSERT_EQ(w.LoadCallLog(), 200);  // a reload replaces the rows
  CXTPReportRows* rows = w.m_wndRecvList.GetRows();
  ASSERT_EQ(rows->GetCount(), 200);
  auto* newest = dynamic_cast<siltra::CReceivedCallRecord*>(rows->GetAt(0)->GetRecord());
  ASSERT_NE(newest, nullptr);
  EXPECT_EQ(newest->GetCallIdx(), 201);
  EXPECT_EQ(U(newest->GetCallerName().GetString()), "홍 \"길동\" O'Neil");
  EXPECT_EQ(U(newest->GetDateText().GetString()), "09:20:07(05-04)");
  EXPECT_EQ(newest->GetNumberValue(siltra::kCidChannelItem), 2);
  EXPECT_EQ(newest->GetNumberValue(siltra::kCidTalkTimeItem), 42);
  // AddCall leaves the port NULL, and the list shows that as 0.
  EXPECT_EQ(newest->GetNumberValue(siltra::kCidPortItem), 0);
  EXPECT_EQ(U(newest->GetMemo().GetString()), "memo");
  EXPECT_EQ(U(newest->GetOutTel().GetString()), "");
  // The oldest kept is call 2; call 1 and the year-0 call (oldest as text) are left out.
  EXPECT_EQ(dynamic_cast<siltra::CReceivedCallRecord*>(rows->GetAt(199)->GetRecord())->GetCallIdx(), 2);
  struct Button {
    int item;
    int width;
  } buttons[] = {{7, 20}, {8, 20}, {11, 22}, {12, 20}};
  for (const Button& b : buttons) {
    CXTPReportRecordItemControls* controls = newest->GetItem(b.item)->GetItemControls();
    // Asserted because the following lines read control 0 of the cell.
    ASSERT_EQ(controls->GetSize(), 1) << b.item;
    EXPECT_EQ(U(controls->GetAt(0)->GetCaption().GetString()), "...");
    EXPECT_EQ(controls->GetAt(0)->GetSize().cx, b.width) << b.item;
  }
  // These cells take no button, so a click on one of them has nothing to start.
  for (int item : {0, 2, 9, 10}) EXPECT_EQ(newest->GetItem(item)->GetItemControls()->GetSize(), 0) << item;

  // A year-0 call shows an empty date.
  ASSERT_EQ(sqlite3_exec(db_, "delete from WX_CALL_LOG where call_idx < 150", nullptr, nullptr, nullptr), SQLITE_OK);
  // The delete leaves calls 150 to 201, which are 52, plus call 500. That is 53 rows, with the
  // year-zero call last at index 52.
  EXPECT_EQ(w.LoadCallLog(), 53);
  auto* zero = dynamic_cast<siltra::CReceivedCallRecord*>(rows->GetAt(52)->GetRecord());
  ASSERT_NE(zero, nullptr);
  EXPECT_EQ(zero->GetCallIdx(), 500);
  EXPECT_EQ(U(zero->GetDateText().GetString()), "");
}

TEST_F(CallerIdWindowTest, TheWebToggleMakesTheAddressEditableAtOnceAndIsStoredOnClose) {
  CCIDRecvWnd& w = Open();
  Command(siltra::kCidTabConfigId);  // the switch and the box are on the settings tab
  // Keyboard focus can only move to the address box while its top-level window is active, so the
  // window is brought forward and given time to settle.
  parent_.SetForegroundWindow();
  korvath::testing::Spin(200);
  EXPECT_TRUE(w.m_edWebUrl.GetStyle() & ES_READONLY);
  Command(siltra::kCidWebBrowserId);
  // Focus may arrive with a later event, so the test waits up to half a second and stops as soon
  // as the box has it.
  korvath::testing::Spin(500, [&] { return ::GetFocus() == w.m_edWebUrl.m_hWnd; });
  EXPECT_EQ(w.m_nOpenWebBrowserOnCallRecved, 1u);
  EXPECT_EQ(w.m_chkWebBrowser.GetCheck(), 1);
  EXPECT_FALSE(w.m_edWebUrl.GetStyle() & ES_READONLY);
  EXPECT_EQ(::GetFocus(), w.m_edWebUrl.m_hWnd);
  // The default value coming back shows that the key has not been written yet.
  EXPECT_EQ(ProfileInt(siltra::kCidProfileOpenWeb), -12345);  // kept in memory until the window closes
  Command(siltra::kCidWebBrowserId);
  EXPECT_TRUE(w.m_edWebUrl.GetStyle() & ES_READONLY);
  EXPECT_EQ(w.m_nOpenWebBrowserOnCallRecved, 0u);
  // The third toggle leaves the switch on, so closing stores 1 and the reopened window starts with
  // an editable box.
  Command(siltra::kCidWebBrowserId);
  w.m_edWebUrl.SetWindowText(u"http://127.0.0.1/caller?tel=");
  Close();
  EXPECT_EQ(ProfileInt(siltra::kCidProfileOpenWeb), 1);
  EXPECT_EQ(U(platform::AppProfile().GetProfileString(siltra::kCidSection, siltra::kCidProfileWebUrl, u"?")),
            "http://127.0.0.1/caller?tel=");
  // Opened again: editable from the start.
  CCIDRecvWnd& again = Open();
  EXPECT_FALSE(again.m_edWebUrl.GetStyle() & ES_READONLY);
  EXPECT_EQ(U(again.m_edWebUrl.GetWindowText()), "http://127.0.0.1/caller?tel=");
}

TEST_F(CallerIdWindowTest, OptionsHaveTheirDefaultsAndRoundTripThroughTheProfile) {
  {
    // The block limits the reference to this window, since Close deletes the object it refers to.
    CCIDRecvWnd& w = Open();
    EXPECT_EQ(w.m_nDevCheckTimerOn, 1u);
    EXPECT_EQ(w.m_nRecvCheckTimerOn, 1u);
    EXPECT_EQ(w.m_nVoiceRecord, 0u);
    EXPECT_EQ(w.m_nAbsentMode, 0u);
    EXPECT_EQ(w.m_nOpenWebBrowserOnCallRecved, 0u);
    EXPECT_EQ(w.m_nAutoSMSResponse, 1u);
    EXPECT_EQ(w.m_nAutoTCPConnect, 1u);
    EXPECT_EQ(w.m_nTCPPort, 5002);
    EXPECT_EQ(w.m_chkRecvOn.GetCheck(), 1);
    EXPECT_EQ(w.m_chkSmsResponse.GetCheck(), 1);
    // Each switch flips its option and its button.
    for (UINT id : {6091u, 6094u, 6096u, 6097u, 6098u}) Command(id);
    // One command was sent to each switch, so every option checked here is the opposite of its
    // default. The device check has no command in the loop and keeps its 1.
    EXPECT_EQ(w.m_nRecvCheckTimerOn, 0u);
    EXPECT_EQ(w.m_nVoiceRecord, 1u);
    EXPECT_EQ(w.m_nAbsentMode, 1u);
    EXPECT_EQ(w.m_nAutoTCPConnect, 0u);
    EXPECT_EQ(w.m_nAutoSMSResponse, 0u);
    EXPECT_EQ(w.m_chkRecvOn.GetCheck(), 0);
    EXPECT_EQ(w.m_chkVoiceRecord.GetCheck(), 1);
    EXPECT_EQ(w.m_chkAbsent.GetCheck(), 1);
    EXPECT_EQ(w.m_chkTcpConnect.GetCheck(), 0);
    // The new port is only typed into the box; it is read from there when the window closes.
    w.m_edTcpPort.SetWindowText(u"6003");
    Close();
  }
  const std::pair<const char16_t*, int> saved[] = {
      {siltra::kCidProfileVoiceRecord, 1},    {siltra::kCidProfileDevCheckTimer, 1},
      {siltra::kCidProfileRecvCheckTimer, 0}, {siltra::kCidProfileTcpPort, 6003},
      {siltra::kCidProfileAbsentMode, 1},     {siltra::kCidProfileOpenWeb, 0},
      {siltra::kCidProfileAutoSms, 0}};
  // The keys are read straight from the profile, so this checks what was stored and not what the
  // window still had in memory.
  for (const auto& [key, value] : saved) EXPECT_EQ(ProfileInt(key), value) << U(key);
  {
    CCIDRecvWnd& w = Open();
    EXPECT_EQ(w.m_nRecvCheckTimerOn, 0u);
    EXPECT_EQ(w.m_nVoiceRecord, 1u);
    EXPECT_EQ(w.m_nAbsentMode, 1u);
    EXPECT_EQ(w.m_nAutoSMSResponse, 0u);
    // Nothing stores this option, so the 0 set in the first window is lost and the constructor's 1
    // is back.
    EXPECT_EQ(w.m_nAutoTCPConnect, 1u);  // not saved: back to its start value
    EXPECT_EQ(w.m_chkVoiceRecord.GetCheck(), 1);
    EXPECT_EQ(w.m_chkRecvOn.GetCheck(), 0);
    EXPECT_EQ(U(w.GetDlgItemText(siltra::kCidTcpPortEditId)), "6003");
    // A port the box cannot hold keeps the last good one.
    w.m_edTcpPort.SetWindowText(u"70000");
    Close();
  }
  EXPECT_EQ(ProfileInt(siltra::kCidProfileTcpPort), 6003);
  // Out-of-range profile values: the default port; an address cut at 260 characters.
  platform::AppProfile().WriteProfileInt(siltra::kCidSection, siltra::kCidProfileTcpPort, 0);
  // The address is 17 + 300 = 317 characters long, so 57 of them have to be cut to reach 260.
  const std::u16string longUrl = u"http://127.0.0.1/" + std::u16string(300, u'a');
  platform::AppProfile().WriteProfileString(siltra::kCidSection, siltra::kCidProfileWebUrl, longUrl.c_str());
  CCIDRecvWnd& w = Open();
  // A stored port of 0 lies outside the valid range and is replaced by the default.
  EXPECT_EQ(w.m_nTCPPort, 5002);
  EXPECT_EQ(std::u16string(w.m_szWebUrl), longUrl.substr(0, 260));
}

TEST_F(CallerIdWindowTest, DestroyedWithItsParentItSavesNothingAndGoesCleanly) {
  CCIDRecvWnd& w = Open();
  // Changes an option first, so there is something that a save would have written.
  Command(siltra::kCidAbsentId);
  // Destroying the parent destroys the child window with it, but the C++ object stays alive until
  // wnd_ is reset below.
  parent_.DestroyWindow();
  EXPECT_EQ(w.GetSafeHwnd(), nullptr);
  wnd_.reset();
  EXPECT_EQ(ProfileInt(siltra::kCidProfileAbsentMode), -12345);  // only DestroyWindow saves
}

TEST(CallerIdRowsTest, GoodsAndBoardRowsTakeTheirEightBitTextsInTheAnsiCodePage) {
  // The row constructors take 8-bit texts, so the test encodes the word in the ANSI code page;
  // UTF-8 bytes would be read as other characters.
  const std::string goods = korvath::testing::Ansi(u"상품");
  // The third text is a null pointer, which must give an empty cell and still leave the row with
  // its five items.
  siltra::CGoodsRecord g(3, goods.c_str(), "b", nullptr, "d");
  ASSERT_EQ(g.GetItemCount(), 5);
  EXPECT_EQ(g.GetNumberValue(0), 3);
  EXPECT_EQ(U(g.GetTextValue(1).GetString()), "상품");
  EXPECT_EQ(U(g.GetTextValue(3).GetString()), "");
  // The fourth value is a number among the texts, so the items after it check that the order is
  // not shifted.
  siltra::CBbsRecord b(4, "t", goods.c_str(), 9, "x", "y", "z");
  ASSERT_EQ(b.GetItemCount(), 7);
  EXPECT_EQ(b.GetNumberValue(3), 9);
  EXPECT_EQ(U(b.GetTextValue(2).GetString()), "상품");
  EXPECT_EQ(U(b.GetTextValue(6).GetString()), "z");
}

TEST_F(CallerIdWindowTest, WithoutADeviceTheCheckTimersRetryTheOpenOnlyWhenTheCheckIsOn) {
  // The manual clock is switched on before the window is created, so its timers already run on it
  // and the test never waits in real time.
  platform::ui::UseManualTimerClock(true);
  CCIDRecvWnd& w = Open();
  EXPECT_FALSE(w.DeviceOpened());
  // This one attempt comes from creating the window, before any timer has fired.
  EXPECT_EQ(w.OpenAttempts(), 1);
  platform::ui::AdvanceTimerClock(3000);
  // Three seconds add three attempts to the first one: 1 + 3 = 4.
  EXPECT_EQ(w.OpenAttempts(), 4);  // once a second
  EXPECT_EQ(w.m_nReadSteps, 0);    // no read step without a device
  // KillTimer succeeds only for a timer that exists, so it is used here to ask which timers were
  // running.
  EXPECT_TRUE(w.KillTimer(siltra::kCidReadTimer));
  EXPECT_TRUE(w.KillTimer(siltra::kCidDeviceCheckTimer));
  EXPECT_TRUE(w.KillTimer(siltra::kCidIdleTimer));
  Close();

  platform::AppProfile().WriteProfileInt(siltra::kCidSection, siltra::kCidProfileDevCheckTimer, 0);
  // The option is read when the window is created, so the profile had to be changed before this
  // call.
  CCIDRecvWnd& off = Open();
  platform::ui::AdvanceTimerClock(3000);
  EXPECT_EQ(off.OpenAttempts(), 1);
  EXPECT_FALSE(off.KillTimer(siltra::kCidReadTimer));
  EXPECT_FALSE(off.KillTimer(siltra::kCidDeviceCheckTimer));
  // The idle timer runs whether or not the device check is on.
  EXPECT_TRUE(off.KillTimer(siltra::kCidIdleTimer));
  Close();

  // A device that opens starts the timers even with the check off; the read
  // step runs every 100 ms and the open is not retried.
  auto d = std::make_shared<DeviceCounts>();
  // The check is still off: the last window loaded 0 from the profile and stored it again when it
  // closed.
  CCIDRecvWnd& opened = Open(std::make_unique<OpeningDevice>(d));
  EXPECT_TRUE(opened.DeviceOpened());
  platform::ui::AdvanceTimerClock(1000);
  EXPECT_EQ(d->opens, 1);
  // One second holds ten steps of 100 ms, so ten reads are expected and the single open stays at
  // one.
  EXPECT_EQ(d->reads, 10);
  Close();
  EXPECT_EQ(d->closes, 1);  // released by DestroyWindow, then deleted with the window
  // Resetting the window deletes the device with it, and only the shared counts remain to be read.
  EXPECT_EQ(d->deleted, 1);
}

TEST_F(CallerIdWindowTest, ARecordingPlaysThroughTheSoundLayerWithoutWaitingAndBlankCellsDoNothing) {
  MakeDb();
  // The number ends with a space on purpose, to show that the lookup message uses it trimmed.
  AddCall(1, "2024-06-01 10:00:00", "a", "010-2222 ", "wavfiles\\call 1.wav");
  AddCall(2, "2024-06-01 09:00:00", "b", "   ", "  ");
  AddCall(3, "2024-06-01 08:00:00", "c", "", "/srv/rec/3.wav");
  std::vector<platform::ui::SoundRequest> sounds;
  // The hook collects requests in a local list, so nothing needs a sound device; TearDown removes
  // the hook before another test can call it.
  platform::ui::SetPlaySoundTestHook([&](const platform::ui::SoundRequest& r) { sounds.push_back(r); });
  korvath::testing::MessageBoxes boxes;
  CCIDRecvWnd& w = Open();
  w.SetSettingsDb(db_);
  // The times fall from call 1 to call 3, so list rows 0, 1 and 2 are calls 1, 2 and 3.
  ASSERT_EQ(w.LoadCallLog(), 3);

  ClickCellButton(0, siltra::kCidFilePathItem);
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].source, platform::ui::SoundSource::File);
  // A relative recording path is completed with the program folder, not with the current folder.
  EXPECT_EQ(sounds[0].name, programW_ + u"wavfiles\\call 1.wav");
  // SND_ASYNC makes the play call return at once, so the window does not stand still for the
  // length of the recording.
  EXPECT_TRUE(sounds[0].flags & SND_ASYNC);
  ClickCellButton(1, siltra::kCidFilePathItem);  // blank path: nothing
  EXPECT_EQ(sounds.size(), 1u);
  ClickCellButton(2, siltra::kCidFilePathItem);  // a full path as it is
  ASSERT_EQ(sounds.size(), 2u);
  EXPECT_EQ(U(sounds[1].name), "/srv/rec/3.wav");
  EXPECT_TRUE(sounds[1].flags & SND_ASYNC);

  // The numbers: the announced web lookup with the trimmed number; blank or empty ones nothing.
  ClickCellButton(0, siltra::kCidRecvTelItem);
  ClickCellButton(1, siltra::kCidRecvTelItem);
  ClickCellButton(0, siltra::kCidOutTelItem);
  // Three cells were clicked but only one box appears: the number in row 1 is blanks, and the
  // outgoing number in row 0 is NULL.
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(boxes.Last()), ".. Get user from web by tel number (010-2222)");
  EXPECT_TRUE(boxes.shown[0].type & MB_ICONERROR);
  // Cells without a button do nothing.
  ClickCellButton(0, siltra::kCidNameItem);
  // Both counts are as before, so the click on the name cell neither showed a box nor played a
  // sound.
  EXPECT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(CallerIdWindowTest, TheMemoButtonOpensTheTextEditorOverTheCell) {
  MakeDb();
  AddCall(1, "2024-06-01 10:00:00", "a", "010", "");
  CCIDRecvWnd& w = Open();
  w.SetSettingsDb(db_);
  ASSERT_EQ(w.LoadCallLog(), 1);
  int width = 0, height = 0;
  bool opened = false;
  // The timer is set before the click because the click does not return until the editor is
  // closed. The lambda runs inside the editor's own event loop, so the locals it refers to are
  // still alive.
  QTimer::singleShot(50, [&] {
    auto* edit = qobject_cast<QPlainTextEdit*>(QApplication::focusWidget());
    // An ASSERT in a lambda leaves only the lambda, so the test body relies on the opened flag to
    // notice a failure.
    ASSERT_NE(edit, nullptr);
    opened = true;
    width = edit->window()->width();
    height = edit->window()->height();
    QTest::keyClicks(edit, "changed");
    // Escape cancels the edit, so the typed text must not reach the record.
    QTest::keyClick(edit, Qt::Key_Escape);
  });
  ClickCellButton(0, siltra::kCidMemoItem);
  EXPECT_TRUE(opened);
  // The editor is much larger than the cell it belongs to, at least 600 by 400.
  EXPECT_GE(width, 600);
  EXPECT_GE(height, 400);
  auto* call = dynamic_cast<siltra::CReceivedCallRecord*>(w.m_wndRecvList.GetRows()->GetAt(0)->GetRecord());
  EXPECT_EQ(U(call->GetMemo().GetString()), "memo");  // cancelled
}

TEST_F(CallerIdWindowTest, LinkEventsAreLoggedAndTheUserRegistryGetsNoMadeUpUsers) {
  CCIDRecvWnd& w = Open();
  // Of the three messages only the one of kind 2 is logged; kinds 3 and 4 leave no line.
  w.OnLinkMessage(2, u"1 call from 010");
  w.OnLinkMessage(3, u"3 not a call line");
  w.OnLinkMessage(4, u"");
  // For kind 1 the second argument selects the text and the third is the number shown in it: 9
  // with 12 reports a sending error 12, and 37 with 5 reports channel 5. An unknown code such as
  // 99 is logged as it is.
  w.OnLinkNotify(1, 9, 12, 0);
  w.OnLinkNotify(1, 10, 13, 0);
  w.OnLinkNotify(1, 37, 5, 0);
  w.OnLinkNotify(1, 17, 0, 0);
  w.OnLinkNotify(1, 99, 0, 0);
  // The last argument is a time in milliseconds and the log shows seconds, so 1234.0 becomes
  // 1.234.
  w.OnLinkNotify(5, 0, 7, 1234.0);
  w.OnLinkNotify(14, 0, 0, 0);
  w.OnLinkNotify(3, 0, 0, 0);  // ignored
  std::u16string log = w.LogText();
  log.erase(std::remove(log.begin(), log.end(), u'\r'), log.end());  // the edit box keeps line feeds
  EXPECT_EQ(U(log),
            " << 수신(2) : 1 call from 010\n"
            "* 메시지 송신중 Error 발생 : 12 *\n"
            "* 메시지 수신중 Error 발생 : 13 *\n"
            "* Channel(5) *\n"
            "*  *\n"
            "* Notify : 99 *\n"
            "* Ping (7 : 1.234 s) *\n"
            "*  *\n");

  // Both lists start with an entry, so finding them empty afterwards shows that the handler clears
  // what it is given.
  std::vector<siltra::cid_registry_group_s> groups{{1, u"stale"}};
  std::vector<siltra::cid_registry_user_s> users{{30, u"user30", u"user"}};
  EXPECT_EQ(w.OnLinkUserRegistryRequest(&groups, &users), 0);
  EXPECT_TRUE(groups.empty());
  EXPECT_TRUE(users.empty());
  // Null lists are accepted and give the same result of 0.
  EXPECT_EQ(w.OnLinkUserRegistryRequest(nullptr, nullptr), 0);
}

TEST_F(CallerIdWindowTest, SkinsAndTheBackgroundComeFromTheProgramFolderAndMissingOnesDrawPlain) {
  {
    CCIDRecvWnd& w = Open();
    EXPECT_EQ(w.m_btnTabConfig.m_hBitmap2, nullptr);
    EXPECT_EQ(w.m_hBackground, nullptr);
    // Without pictures the tabs and switches get a bordered face with a caption.
    EXPECT_TRUE(w.m_btnTabConfig.m_bShowBorder);
    EXPECT_EQ(w.m_btnTabConfig.GetWindowText(), u"Config");
    EXPECT_TRUE(w.m_chkAbsent.m_bShowBorder);
    EXPECT_EQ(w.m_chkAbsent.GetWindowText(), u"Absent");
    // Plain drawing without any picture.
    EXPECT_EQ(w.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(w.GetDC()), 0), TRUE);
    Close();
  }
  // The pictures are written only after the first window has closed, because they are looked up
  // when a window is created.
  fs::create_directories(program_ + "/res/cti");
  QImage skin(61, 27, QImage::Format_RGB32);
  skin.fill(Qt::red);
  ASSERT_TRUE(skin.save(QString::fromStdString(program_ + "/res/cti/tab_main_n.bmp"), "BMP"));
  skin.fill(Qt::blue);
  ASSERT_TRUE(skin.save(QString::fromStdString(program_ + "/res/cti/recv_on_n.bmp"), "BMP"));
  QImage bg(900, 630, QImage::Format_RGB32);
  bg.fill(QColor(10, 200, 30));
  ASSERT_TRUE(bg.save(QString::fromStdString(program_ + "/res/cti/bg.png"), "PNG"));
  // A new window is needed to pick up the pictures, as the earlier one was created before they
  // existed.
  CCIDRecvWnd& w = Open();
  EXPECT_NE(w.m_btnTabConfig.m_hBitmap2, nullptr);
  EXPECT_FALSE(w.m_btnTabConfig.m_bShowBorder);       // drawn from its picture
  // Only the tab's _n picture was saved, so its pressed slot stays null while the normal slot is
  // filled.
  EXPECT_EQ(w.m_btnTabConfig.m_hBitmap3, nullptr);  // its pressed image is missing
  // The picture recv_on_n.bmp fills the slot for the checked state, and the switch is checked by
  // default.
  EXPECT_NE(w.m_chkRecvOn.m_hBitmap4, nullptr);     // RECV-ON's checked look
  EXPECT_NE(w.m_hBackground, nullptr);
}

}  // namespace
