// The Modbus poll dialog (through the hub's button 1539) and the caller-ID
// window (over a settings database of a few calls) tried as a new user
// would, on a private Xvfb desktop. PNG files go to the folder KORVATH_SHOTS
// names (the tests are skipped when it is not set).
#include <sqlite3.h>

#include <QApplication>
#include <QImage>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "cid_records.h"
#include "cid_recv_wnd.h"
#include "digit_window.h"
#include "message_boxes.h"
#include "platform/base/codepage.h"
#include "platform/sys/registry.h"
#include "platform/ui/sound.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"
#include "window_shot.h"
#include "xvfb_display.h"

// The X server only when pictures are asked for (the tests are skipped otherwise).
class TryXvfbEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const char* folder = std::getenv("KORVATH_SHOTS");
    // A variable that is set but empty counts as unset, the same rule ShotsFolder() applies, so
    // the server starts exactly when the fixtures find a folder.
    if (folder && *folder) korvath::testing::XvfbDisplay::Start();
  }
};
// Registered during static initialization, before the tests run, so the display is up before a
// fixture's SetUp looks for it. GoogleTest takes ownership of the environment; it must not be
// deleted here.
const ::testing::Environment* const kTryXvfb [[maybe_unused]] =
    ::testing::AddGlobalTestEnvironment(new TryXvfbEnvironment);

namespace {

namespace fs = std::filesystem;
using korvath::testing::SettleScreen;
using siltra::CCIDRecvWnd;
using siltra::ModbusPollDefDlg;

const char* ShotsFolder() {
  const char* folder = std::getenv("KORVATH_SHOTS");
  return folder && *folder ? folder : nullptr;
}
// Needs a non-null ShotsFolder(), since a path cannot be built from a null pointer. The fixtures'
// SetUp ensures this by skipping first.
fs::path Shot(const std::string& name) { return fs::path(ShotsFolder()) / name; }
// The ASSERT leaves only this helper when the grab is null; the calling test goes on with its next
// step. With zoom 2 a 300x200 window is saved as 600x400.
void SaveWnd(HWND hwnd, const std::string& name, int zoom = 1) {
  SettleScreen();
  QImage shot = korvath::testing::GrabImage(hwnd);
  ASSERT_FALSE(shot.isNull()) << name;
  if (zoom > 1) shot = shot.scaled(shot.width() * zoom, shot.height() * zoom);
  EXPECT_TRUE(shot.save(QString::fromStdString(Shot(name).string()), "PNG"));
}
// Looked up afresh on each call, because a reopened dialog has new window handles.
HWND Item(const CWnd& dlg, int id) { return ::GetDlgItem(dlg.m_hWnd, id); }
std::string Text(HWND hwnd) { return platform::WideToUtf8(platform::ui::GetWindowTextString(hwnd)); }
// Replaces the whole text of the control, so no earlier digits have to be deleted first.
void Type(const CWnd& dlg, int id, const std::u16string& text) { ::SetWindowText(Item(dlg, id), text.c_str()); }
// SendMessage returns only after the click has been handled, including any message box the handler
// raises.
void Press(const CWnd& dlg, int id) { ::SendMessage(Item(dlg, id), BM_CLICK, 0, 0); }

class TryModbusShots : public siltra_test::HubFixture {
 protected:
  // GTEST_SKIP returns from SetUp and keeps the test body from running, so the folder is created
  // only when it has a name. TearDown still runs after a skip, which is why the base SetUp comes
  // first.
  void SetUp() override {
    siltra_test::HubFixture::SetUp();
    KORVATH_SKIP_WITHOUT_XVFB();
    if (!ShotsFolder()) GTEST_SKIP() << "KORVATH_SHOTS is not set";
    fs::create_directories(ShotsFolder());
  }
};

TEST_F(TryModbusShots, Command1539AsANewUserUsesIt) {
  korvath::testing::MessageBoxes boxes;
  boxes.answers = {IDNO, IDYES};  // the first "설정할까요?" refused, the second taken
  main_.ShowWindow(SW_SHOW);
  hub().ShowWindow(SW_SHOW);
  hub().Show(siltra_test::TestHub::kSimulator);
  // The same dialog object serves both openings. Its members outlive its window, which is what
  // lets the values be checked after it closes and shown again later.
  ModbusPollDefDlg& dlg = hub().simulator.m_dlgModbus;
  // The simulator's toolbar command.
  auto command = [&] { hub().simulator.SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kCmdModbusPoll, BN_CLICKED), 0); };
  std::string first, second;
  bool ran = false;
  // Queued before the command is sent, because command() does not return until the dialog ends.
  // The timer fires inside the dialog's own event loop and drives it from there; queued
  // afterwards, nothing would press its buttons.
  QTimer::singleShot(0, [&] {
    ran = true;
    SaveWnd(dlg.m_hWnd, "try_modbus_1_opened.png", 2);
    for (int id : {siltra::kModbusSlaveIdEdit, siltra::kModbusAddressEdit, siltra::kModbusLengthEdit,
                   siltra::kModbusScanRateEdit})
      first += Text(Item(dlg, id)) + ";";
    ::SendMessage(Item(dlg, siltra::kModbusFunctionCombo), CB_SETCURSEL, 2, 0);
    Type(dlg, siltra::kModbusSlaveIdEdit, u"17");
    Type(dlg, siltra::kModbusLengthEdit, u"20");
    Press(dlg, IDOK);  // No: stays open
    SaveWnd(dlg.m_hWnd, "try_modbus_2_after_no.png", 2);
    Press(dlg, IDOK);  // Yes: ends
  });
  command();
  // Shows that the steps really ran inside the dialog; the lambda's own checks would be silently
  // missing otherwise.
  EXPECT_TRUE(ran);
  EXPECT_EQ(first, "1;1;10;100;");
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  // CB_SETCURSEL counts from 0, so index 2 picks the third entry, read back as function 3.
  EXPECT_EQ(dlg.m_nFunction, 3);
  EXPECT_EQ(dlg.m_nSlaveId, 17);
  EXPECT_EQ(dlg.m_nLength, 20);
  // Again: the confirmed values.
  QTimer::singleShot(0, [&] {
    for (int id : {siltra::kModbusSlaveIdEdit, siltra::kModbusAddressEdit, siltra::kModbusLengthEdit,
                   siltra::kModbusScanRateEdit})
      second += Text(Item(dlg, id)) + ";";
    SaveWnd(dlg.m_hWnd, "try_modbus_3_reopened.png", 2);
    Press(dlg, IDCANCEL);
  });
  command();
  // Only the slave id and the length were typed in the first run, so address 1 and scan rate 100
  // return unchanged.
  EXPECT_EQ(second, "17;1;20;100;");
  EXPECT_EQ(dlg.m_nSlaveId, 17);
  EXPECT_EQ(dlg.m_hWnd, nullptr);
  // Both boxes belong to the first opening, one per OK press; leaving with Cancel asks nothing.
  EXPECT_EQ(boxes.shown.size(), 2u);
}

class TryCallerIdShots : public ::testing::Test {
 protected:
  void SetUp() override {
    KORVATH_SKIP_WITHOUT_XVFB();
    if (!ShotsFolder()) GTEST_SKIP() << "KORVATH_SHOTS is not set";
    fs::create_directories(ShotsFolder());
    platform::ui::EnsureApplication();
    root_ = korvath::testing::MakeTempDir("try-cid");
    // Redirected before any window exists, so that settings read or written by the test stay in
    // the temporary folder.
    platform::SetRegistryFileForTesting(root_ + "/registry.dat");
    program_ = root_ + "/program";
    fs::create_directories(program_);
    ASSERT_TRUE(parent_.CreateEx(0, AfxRegisterWndClass(0), u"Caller-ID", WS_POPUP | WS_VISIBLE, 0, 0, 900, 640,
                                 nullptr, nullptr));
    ASSERT_EQ(sqlite3_open((root_ + "/settings.db").c_str(), &db_), SQLITE_OK);
    // The rows cover the edge cases: a doubled quote that SQL stores as one, double quotes in a
    // name, empty recording paths and a zero date. Columns left out of the insert, such as
    // port_idx, are NULL.
    ASSERT_EQ(sqlite3_exec(db_,
                           "CREATE TABLE WX_CALL_LOG (call_idx INTEGER PRIMARY KEY, base_year INTEGER, call_time "
                           "TEXT, call_type INTEGER, port_idx INTEGER, ch_idx INTEGER, call_status INTEGER, "
                           "talk_time INTEGER, user_idx INTEGER, user_name TEXT, client_idx INTEGER, client_name "
                           "TEXT, tel TEXT, out_tel TEXT, talk_msg TEXT, rec_file TEXT);"
                           "insert into WX_CALL_LOG (call_idx, base_year, call_time, call_type, ch_idx, user_name, "
                           "tel, talk_msg, rec_file, talk_time) values "
                           "(1, 2024, '2024-06-01 09:15:00', 1, 1, '김민수', '010-1234-5678', '주문 문의', "
                           "'wavfiles\\1.wav', 35),"
                           "(2, 2024, '2024-06-01 10:02:30', 1, 2, '이영희', '02-555-0101', '배송', '', 12),"
                           "(3, 2024, '2024-06-02 14:40:10', 2, 1, 'O''Neil \"Jr\"', '031-777-8888', '', '', 0),"
                           "(4, 0, '0000-00-00 00:00:00', 1, 1, 'year zero', '', '', '', 0);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
  }
  // Runs even when SetUp skipped or failed halfway, hence the checks on each handle. The hook goes
  // first because it refers to a vector local to the finished test. The child window goes before
  // its parent, and the database closes only after the window using it is gone.
  void TearDown() override {
    platform::ui::SetPlaySoundTestHook(nullptr);
    if (wnd_ && wnd_->GetSafeHwnd()) wnd_->DestroyWindow();
    wnd_.reset();
    if (parent_.GetSafeHwnd()) parent_.DestroyWindow();
    if (db_) sqlite3_close_v2(db_);
    platform::SetRegistryFileForTesting("");
  }
  void Command(UINT id) { wnd_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  std::string root_, program_;
  CWnd parent_;
  std::unique_ptr<CCIDRecvWnd> wnd_;
  // Opened in SetUp and closed in TearDown; the window only borrows it.
  sqlite3* db_ = nullptr;
};

TEST_F(TryCallerIdShots, AsANewUserSeesTheCalls) {
  korvath::testing::MessageBoxes boxes;
  std::vector<platform::ui::SoundRequest> sounds;
  platform::ui::SetPlaySoundTestHook([&](const platform::ui::SoundRequest& r) { sounds.push_back(r); });
  wnd_ = std::make_unique<CCIDRecvWnd>(7);
  wnd_->SetProgramFolder(korvath::testing::W(program_) + u"\\");
  ASSERT_TRUE(wnd_->Create(&parent_));
  wnd_->SetSettingsDb(db_);
  // Needs the database set just before. The count of 4 includes the year-0 call, so a zero date
  // does not drop a row.
  EXPECT_EQ(wnd_->LoadCallLog(), 4);
  SettleScreen();
  SaveWnd(parent_.GetSafeHwnd(), "try_cid_1_received_calls.png");
  CMyReportCtrl& list = wnd_->m_wndRecvList;
  std::string rows;
  // Walks the rows in display order, one text line per row with "|" after each caption, so the
  // checks below can test order as well as content.
  for (int i = 0; i < list.GetRows()->GetCount(); ++i) {
    CXTPReportRecord* rec = list.GetRows()->GetAt(i)->GetRecord();
    for (int item : {siltra::kCidCallIndexItem, siltra::kCidDateItem, siltra::kCidNameItem, siltra::kCidRecvTelItem,
                     siltra::kCidTalkTimeItem, siltra::kCidFilePathItem})
      rows += platform::WideToUtf8(std::u16string(rec->GetItem(item)->GetCaption(nullptr).GetString())) + "|";
    rows += "\n";
  }
  // Newest first; the year-0 call has an empty date.
  EXPECT_EQ(rows.find("3|"), 0u) << rows;
  // The two adjacent bars are the empty date caption between call index 4 and the name.
  EXPECT_NE(rows.find("4||year zero"), std::string::npos) << rows;
  // The "..." of call 1's file path (row 3) and of call 3's number (row 1), as a user clicks them.
  auto click = [&](int rowIndex, int item) {
    // Builds the notification the list would send its parent. The structures can live on the stack
    // because SendMessage finishes before the lambda returns.
    CXTPReportRecordItemControl control;
    XTP_NM_REPORTITEMCONTROL nm{};
    nm.hdr.hwndFrom = list.m_hWnd;
    nm.hdr.idFrom = siltra::kCidRecvListId;
    nm.hdr.code = XTP_NM_REPORT_ITEMBUTTONCLICK;
    nm.pRow = list.GetRows()->GetAt(rowIndex);
    nm.pColumn = list.GetColumns()->Find(item);
    nm.pItem = nm.pRow->GetRecord()->GetItem(item);
    nm.pItemControl = &control;
    wnd_->SendMessage(WM_NOTIFY, siltra::kCidRecvListId, reinterpret_cast<LPARAM>(&nm));
  };
  // Indexes count from 0 here: the order is calls 3, 2, 1, 4, so index 2 is call 1, the only one
  // with a recording.
  click(2, siltra::kCidFilePathItem);
  click(0, siltra::kCidRecvTelItem);
  // One sound for two clicks: the button on the number plays nothing.
  EXPECT_EQ(sounds.size(), 1u);
  // EXPECT does not stop the test, so an empty list must be kept from being indexed.
  if (!sounds.empty()) {
    EXPECT_NE(platform::WideToUtf8(sounds[0].name).find(program_), std::string::npos)
        << "the recording is not looked up under the program folder: " << platform::WideToUtf8(sounds[0].name);
  }
  // The web toggle: kept in the profile at once.
  Command(siltra::kCidWebBrowserId);
  // The other tabs as a user clicks them.
  Command(siltra::kCidTabStatusId);
  SettleScreen();
  SaveWnd(parent_.GetSafeHwnd(), "try_cid_2_status_tab.png");
  Command(siltra::kCidTabConfigId);
  SettleScreen();
  SaveWnd(parent_.GetSafeHwnd(), "try_cid_3_config_tab.png");
  Command(siltra::kCidTabRecvId);
  // The device switch without a device: the Part's failure, no crash.
  Command(siltra::kCidRecvOnId);
  SettleScreen();
  SaveWnd(parent_.GetSafeHwnd(), "try_cid_4_recv_on_without_device.png");
  // Gathers the rows, log, boxes and sounds into one text to read beside the pictures; nothing
  // here is asserted.
  std::string texts = "[rows]\n" + rows + "\n[log]\n" + Text(Item(*wnd_, siltra::kCidLogEditId)) + "\n[boxes]\n";
  for (const auto& box : boxes.shown)
    texts += "[" + platform::WideToUtf8(box.caption) + "] " + platform::WideToUtf8(box.text) + "\n";
  texts += "[sounds] " + std::to_string(sounds.size()) + "\n";
  for (const auto& s : sounds) texts += platform::WideToUtf8(s.name) + "\n";
  std::FILE* f = std::fopen(Shot("try_cid_texts.txt").c_str(), "wb");
  if (f) {
    std::fwrite(texts.data(), 1, texts.size(), f);
    std::fclose(f);
  }
}

}  // namespace
