// The name-card view under the test hub (offscreen Qt): its list and
// controls, the capture windows' rows, the area watch with its questions and
// countdown on a manual clock, the hidden view, a capture taken by the
// worker, drops, the workbook read and written by python3-openpyxl, the log
// list page and the settings.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "capture_rect.h"
#include "message_boxes.h"
#include "ocr_capture_wnd.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "siltra_test_hub.h"
#include "test_env.h"
#include "test_helpers.h"
#include "tool_records.h"

namespace {

using korvath::testing::W;
using siltra::NameCardMngrWnd;

// The profile section where the fixtures store BUILDBOT_ keys before the hub opens, and where the
// settings tests read them back.
constexpr char16_t kSection[] = u"Settings";
// Shown when rows are in use but none of them has a position. A start with no row in use at all
// gives a different text, checked at the end of the toggle test.
constexpr char16_t kNoPositionText[] = u"캡쳐할 영역이 없습니다\n먼저 영역을 등록해 주세요";

std::u16string S(const CString& text) { return std::u16string(text.GetString()); }

// Reaches the view's two state words without making an object of this type. Naming the member
// through Words satisfies protected access, and the resulting member pointer can still be applied
// to a plain NameCardMngrWnd.
struct Words : NameCardMngrWnd {
  // The job word is 0 while no capture runs and 2 from the tick that starts one until it has
  // ended. Tests write 2 here to pretend that a capture is under way.
  static std::atomic<int>& Job(NameCardMngrWnd& v) { return v.*(&Words::m_nJobWord); }
  static std::atomic<int>& Armed(NameCardMngrWnd& v) { return v.*(&Words::m_nArmedMode); }
};

// Any exit status but 0 counts as missing, whether the interpreter or the module is absent. The
// name goes into the shell command as it is, so pass plain module names.
bool HavePython(const std::string& module) {
  return std::system(("/usr/bin/python3 -c 'import " + module + "' >/dev/null 2>&1").c_str()) == 0;
}
// The status stays -1 when the process could not be started. Otherwise it is the raw value from
// pclose, not an exit code (exit code 1 arrives as 256), so compare it with 0 only.
struct PyResult {
  int status = -1;
  std::string output;
};
// Runs the script with one argument, which it sees as sys.argv[1]. Standard error is merged into
// the output so that a traceback shows up in the failing assertion. Both paths are put in single
// quotes, so neither may contain one.
PyResult RunPython(const std::string& dir, const std::string& script, const std::string& arg) {
  const std::string path = korvath::testing::WriteFile(dir + "/script.py", script);
  PyResult r;
  FILE* pipe = ::popen(("/usr/bin/python3 '" + path + "' '" + arg + "' 2>&1").c_str(), "r");
  if (!pipe) return r;
  char buffer[512];
  while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) r.output.append(buffer, n);
  // Waits for the process to end, so a workbook the script saves is complete when this function
  // returns.
  r.status = ::pclose(pipe);
  return r;
}

// The date is fixed because the status texts print it: each expected "03-14" comes from here.
SYSTEMTIME At(int hour, int minute, int second) {
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 3;
  t.wDay = 14;
  t.wHour = static_cast<WORD>(hour);
  t.wMinute = static_cast<WORD>(minute);
  t.wSecond = static_cast<WORD>(second);
  return t;
}

// Tests by opening for reading, so a file that exists but can't be read counts as absent.
bool FileExists(const std::string& path) { return std::ifstream(path).good(); }

class NameCardView : public siltra_test::HubFixture {
 protected:
  // The hooks go first: the file-dialog hook holds this fixture and the log page test's hook holds
  // a local vector by reference, so neither may be called once the test is over.
  void TearDown() override {
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    HubFixture::TearDown();
  }
  // Runs before the hub is created, because the view picks up the server address, stored settings
  // and tessdata while it is being set up. Derived fixtures add their own preparation in
  // BeforeHub.
  void BeforeOpen() override {
    UseWebApi("http://127.0.0.1:9");
    BeforeHub();
  }
  virtual void BeforeHub() {}

  NameCardMngrWnd& view() { return hub().namecard; }
  CCheckAreaRecord* Row(int index) { return view().AreaRecordAt(index); }
  int RowCount() { return view().m_wndAreaList.GetRecords()->GetCount(); }
  // The hub never shows the view; a test that needs it shown does it itself.
  void ShowView() {
    view().ShowWindow(SW_SHOW);
    Pump();
  }
  // Takes several rounds because a dispatched message can post work and drained work can queue
  // messages. One round could leave the second half of such a chain waiting.
  void Pump() {
    for (int i = 0; i < 5; ++i) {
      MSG msg;
      while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
      }
      // Runs on the test's thread what was posted to the view. The worker depends on this thread
      // for the screen copy, so a capture can't finish unless the test pumps.
      view().DrainPosted();
    }
  }
  void SetClock(const SYSTEMTIME& now) {
    clock = now;
    // The lambda reads the member at each call, so a test moves time on by assigning to clock,
    // without calling SetClock again.
    view().m_fnLocalNow = [this] { return clock; };
  }
  void SetPicker(int hour, int minute, int second) {
    // The date part comes from clock, so SetClock must come first. With a zeroed clock the picker
    // would be given month 0 and day 0.
    SYSTEMTIME t = clock;
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(view().m_wndTimePicker.GetSafeHwnd());
    view().m_wndTimePicker.SetTime(&t);
  }
  // Runs a command of the view as its toolbar or control would.
  void Command(UINT id) { view().SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // A row in use with a position, ready for a watch.
  void Position(int index, const char16_t* pos) {
    ASSERT_NE(Row(index), nullptr);
    Row(index)->SetPos(pos);
  }
  // Starts the watch through command 415 with the start question answered Yes.
  void StartWatch() {
    // Queued before the command because SendMessage returns only after the question has been asked
    // and answered.
    boxes.answers.push_back(IDYES);
    Command(siltra::kCmdRunToggle);
    ASSERT_TRUE(view().Watching()) << boxes.Last().size();
    // The tests tick the watch themselves.
    view().KillTimer(siltra::kCardTimerId);
  }
  // The toolbar's update pass over command 415: its check state (-1 without the button).
  int UpdateRunCommand() {
    // Finds the button by its command id, then sends the update message by hand, since the check
    // state is refreshed by that message and not by the toggle itself.
    CXTPControl* control = nullptr;
    for (CXTPControl* c : view().m_pToolCtrl)
      if (c && c->GetID() == static_cast<int>(siltra::kCmdRunToggle)) control = c;
    auto* button = dynamic_cast<CXTPControlButton*>(control);
    if (!button) return -1;
    CCmdUI ui(siltra::kCmdRunToggle, control);
    view().SendMessage(WM_XTP_UPDATECMDUI, 0, reinterpret_cast<LPARAM>(&ui));
    return button->GetChecked() ? 1 : 0;
  }
  // Pumps until the capture in progress has ended.
  bool WaitCaptureDone(int ms) {
    // Call it after a tick: with no capture started the job word is already 0 and it returns true
    // at once. The deadline is looked at after a pump, so even a wait of 0 ms pumps once.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      Pump();
      if (view().JobWord() == 0) {
        // Delivers whatever was still queued when the job word fell to 0, so the counters and
        // texts checked next are settled.
        Pump();
        return true;
      }
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  // An empty list plays a cancelled dialog, because the hook then returns false. The answer holds
  // for every later dialog until replaced, while the recorded requests pile up across calls.
  void AnswerFileDialogs(std::vector<std::u16string> paths) {
    platform::ui::SetFileDialogTestHook(
        [this, paths](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& chosen) {
          dialogs.push_back(r);
          chosen = paths;
          return !paths.empty();
        });
  }
  std::string CaptureFile() const { return programFolder_ + "/temp_image.bmp"; }
  std::u16string Status() { return view().m_lblStatus.GetWindowText(); }

  korvath::testing::MessageBoxes boxes;
  std::vector<platform::ui::FileDialogRequest> dialogs;
  SYSTEMTIME clock{};
};

// ---- set-up, list, capture windows

TEST_F(NameCardView, StartsHiddenWithTwentyAreaRowsAndItsControls) {
  EXPECT_TRUE(hub().namecardCreated);
  EXPECT_FALSE(view().IsWindowVisible());
  EXPECT_EQ(view().GetDlgCtrlID(), 3690);
  EXPECT_EQ(view().m_nControlsBuiltCount, 1);
  ASSERT_EQ(RowCount(), 20);
  for (int i = 0; i < 20; ++i) {
    CCheckAreaRecord* row = Row(i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetNumberValue(1), i + 1);
    // Row index, number and id run in step: index 0 has number 1 and id 4000, index 19 has number
    // 20 and id 4019. Later tests rely on this to pick rows by id.
    EXPECT_EQ(row->GetKeyNum(), 4000 + i);
    EXPECT_TRUE(row->IsUse());
    EXPECT_EQ(S(row->GetAreaName()), u"5.캡쳐영역");
    EXPECT_EQ(S(row->GetPos()), u"");
    EXPECT_EQ(row->GetCatchType(), 0);
  }
  auto& list = view().m_wndAreaList;
  EXPECT_EQ(list.GetColumns()->GetCount(), 12);
  EXPECT_EQ(S(list.GetColumns()->Find(6)->GetCaption()), u"위치");
  EXPECT_FALSE(list.GetColumns()->Find(5)->IsVisible());
  EXPECT_EQ(list.GetDragDropFormatName(), u"CAPTURE_AREA_REPORT");
  ASSERT_EQ(view().m_wndMainTab.GetItemCount(), 1);
  EXPECT_EQ(S(view().m_wndMainTab.GetItem(0)->GetCaption()), u"캡쳐영역 설정");
  EXPECT_EQ(view().m_chkRun.GetWindowText(), u"변화 감시 시작");
  EXPECT_EQ(view().m_btnGo.GetWindowText(), u"감시창 표시");
  EXPECT_EQ(view().m_lbl3659.GetWindowText(), u"빌드 로그 서버");
  EXPECT_EQ(view().m_lbl3679.GetWindowText(), u"app/auto_build_log_up.php");
  EXPECT_EQ(view().m_editServer.GetWindowText(), u"http://127.0.0.1:9/api");  // the web-API base
  EXPECT_EQ(view().m_szCaptureFile, programFolderW_ + u"temp_image.bmp");
  EXPECT_EQ(view().m_szWorkbookPath, programFolderW_ + u"capture_setting.xlsx");
  EXPECT_TRUE(view().m_areaWnds.empty());  // no row has a position at set-up
  EXPECT_FALSE(view().HasEngine());        // no tessdata in the program folder
}

TEST_F(NameCardView, CaptureWindowsOnlyForIdsAboveTheDefaultAndTheirMovesGoIntoTheFirstRow) {
  Position(0, u"10, 10, 50 x 20");  // id 4000: never a window
  Position(1, u"30, 40, 60 x 25");  // id 4001: a window
  Position(2, u"30, 0, 60 x 25");   // id 4002: top 0
  Position(3, u"-4, 40, 60 x 25");  // id 4003: left below 0
  Position(4, u"50, 60, 70 x 30");  // id 4004: a window
  boxes.answer = IDOK;
  view().OnDroppedFiles({u"C:\\src\\a.sln"});  // a dropped row carries 4000
  ASSERT_EQ(RowCount(), 21);
  // The position itself would do for a window, so only the id 4000 keeps this row out.
  Row(20)->SetPos(u"5, 5, 20 x 20");
  // A second row of id 4001 after the first.
  view().m_wndAreaList.AddRecord(new CCheckAreaRecord(22, 1, u"second", 4001, u"", u"0, 0, 1 x 1"));
  view().m_wndAreaList.Populate();

  // Just rows 1 and 4 qualify: an id above 4000 together with a left and a top above 0.
  ASSERT_EQ(view().CreateCaptureWindows(), 2);
  ASSERT_EQ(view().m_areaWnds.size(), 2u);
  EXPECT_EQ(view().m_areaWnds[0]->m_nWndId, 4001);
  EXPECT_EQ(view().m_areaWnds[1]->m_nWndId, 4004);
  EXPECT_EQ(view().m_areaWnds[0]->Alpha(), 127);
  EXPECT_TRUE(view().m_areaWnds[0]->IsWindowVisible());

  // A move of the window writes its client rectangle into the first row of its id.
  siltra::OcrCaptureWnd* wnd = view().m_areaWnds[0];
  wnd->MoveWindow(200, 150, 90, 40);
  Pump();
  // The expected text is built from the window's own client rectangle, as a frame could make it
  // differ from the size passed to MoveWindow.
  const CRect area = wnd->AreaRect();
  EXPECT_EQ(S(Row(1)->GetPos()), siltra::CardPosText(area.left, area.top, area.right, area.bottom));
  EXPECT_NE(S(Row(1)->GetPos()), u"30, 40, 60 x 25");
  EXPECT_EQ(S(Row(21)->GetPos()), u"0, 0, 1 x 1");
  // The callback's own rule: absolute sizes, the first row only.
  EXPECT_EQ(view().OnCaptureWindowMoved(4001, 300, 200, 250, 180), 0);
  EXPECT_EQ(S(Row(1)->GetPos()), u"300, 200, 50 x 20");
  EXPECT_EQ(S(Row(21)->GetPos()), u"0, 0, 1 x 1");
  EXPECT_EQ(view().OnCaptureWindowMoved(4999, 1, 2, 3, 4), 0);  // no row: nothing
}

// ---- the watch

TEST_F(NameCardView, ToggleWithoutPositionsRefusesAndTheQuestionsDecide) {
  ShowView();
  Command(siltra::kCmdRunToggle);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), kNoPositionText);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_FALSE(view().Watching());
  EXPECT_EQ(view().m_chkRun.GetCheck(), BST_UNCHECKED);

  // One positioned row is enough to get as far as the question. The count in the question is still
  // 20, since it covers the rows in use and not just those with a position.
  Position(2, u"10, 10, 50 x 20");
  boxes.answers.push_back(IDNO);
  // The check box leads to the same toggle as command 415, so the question and the refusal work
  // alike from both.
  Command(siltra::kCheckRunId);
  ASSERT_EQ(boxes.shown.size(), 2u);
  const std::u16string question = boxes.Last();
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  // Finding the text at position 0 makes this a prefix check. It stops before the build time,
  // which depends on the picker and isn't fixed in this test.
  EXPECT_EQ(question.rfind(u"영역 감시를 시작할까요?\n------------------\n전체 빌드 개수: 20\n자동 빌드 시간: ", 0), 0u)
      << question.size();
  EXPECT_NE(question.find(u"업로드 서버 : http://127.0.0.1:9/api/app/auto_build_log_up.php\n"), std::u16string::npos);
  EXPECT_NE(question.find(u"\n\nStart?"), std::u16string::npos);
  EXPECT_FALSE(view().Watching());
  EXPECT_EQ(view().ArmedMode(), 0);

  EXPECT_EQ(UpdateRunCommand(), 0);
  StartWatch();
  EXPECT_EQ(view().ArmedMode(), 2);
  EXPECT_EQ(view().m_chkRun.GetCheck(), BST_CHECKED);
  EXPECT_EQ(UpdateRunCommand(), 1);
  EXPECT_FALSE(view().m_wndAreaList.IsWindowEnabled());
  EXPECT_EQ(view().m_wndAreaList.GetDragDropFormatName(), u"PLUGIN_WORD");
  EXPECT_EQ(view().m_wndAreaList.GetDragDropFlags(), 0u);
  EXPECT_EQ(view().m_lblCount.GetWindowText(), u"-1/20");
  const RECT capture = view().CaptureRect();
  EXPECT_EQ(capture.left, 10);
  // The position text holds left, top, width x height, so "10, 10, 50 x 20" gives a bottom of 10 +
  // 20 = 30.
  EXPECT_EQ(capture.bottom, 30);

  // Drops wait for the watch.
  view().OnDroppedFiles({u"C:\\src\\a.sln"});
  EXPECT_EQ(boxes.Last(), u"빌드가 진행중이거나 감시중입니다.");
  // The file is of an accepted type, so it is the running watch that turned it away.
  EXPECT_EQ(RowCount(), 20);

  boxes.answers.push_back(IDNO);
  Command(siltra::kCmdRunToggle);
  EXPECT_EQ(boxes.Last(), u"자동 빌드 감시모드를 해제할까요?\n(Stop Auto-Build mode?)");
  EXPECT_TRUE(view().Watching());
  boxes.answers.push_back(IDYES);
  Command(siltra::kCmdRunToggle);
  EXPECT_FALSE(view().Watching());
  EXPECT_EQ(view().ArmedMode(), 0);
  EXPECT_EQ(view().m_chkRun.GetCheck(), BST_UNCHECKED);
  EXPECT_TRUE(view().m_wndAreaList.IsWindowEnabled());
  EXPECT_EQ(view().m_wndAreaList.GetDragDropFormatName(), u"PLUGIN_WORD");
  EXPECT_NE(view().m_wndAreaList.GetDragDropFlags(), 0u);

  // A start with no row in use at all.
  for (int i = 0; i < RowCount(); ++i) Row(i)->SetCheckValue(2, FALSE);
  // Called directly, without the toggle, to check the return value of 0 for a refused start.
  EXPECT_EQ(view().StartAreaWatch(2, true), 0);
  EXPECT_EQ(boxes.Last(), u"영역이 없습니다\n먼저 영역을 등록해 주세요");
  EXPECT_EQ(view().m_lblCount.GetWindowText(), u"0/0");
  EXPECT_FALSE(view().Watching());
}

// The picker's time minus the clock gives 10 s at 00:00:00 and -5 s at 00:00:15. One second later
// the raw remainder would be -6 s, and the count runs to the same time of the next day: 86400 - 6
// = 86394 s, or 23:59:54.
TEST_F(NameCardView, CountdownOnAManualClockShowsTheNegativeRemainderOnce) {
  ShowView();
  SetClock(At(0, 0, 0));
  SetPicker(0, 0, 10);
  Position(0, u"10, 10, 50 x 20");
  StartWatch();
  // Set by hand, so no worker is involved: the tick sees a capture under way, updates the status
  // and starts none.
  Words::Job(view()) = 2;  // a capture in progress: the ticks only count down
  view().OnWatchTick();
  EXPECT_EQ(Status(), u"남은시간:0:0:10 (03-14 00:00:00)");
  clock = At(0, 0, 15);
  view().OnWatchTick();
  EXPECT_EQ(Status(), u"남은시간:0:0:-5 (03-14 00:00:15)");
  clock = At(0, 0, 16);
  view().OnWatchTick();
  EXPECT_EQ(Status(), u"남은시간:23:59:54 (03-14 00:00:16)");
  EXPECT_EQ(view().JobWord(), 2);
  // No worker will end the pretended capture, so the word is put back before the hub closes.
  Words::Job(view()) = 0;
}

class NameCardStoredTime : public NameCardView {
 protected:
  // The time is packed as hour * 10000 + minute * 100 + second. The first opening by the fixture
  // stores 0; the test then changes the value and opens again.
  void BeforeHub() override { platform::AppProfile().WriteProfileInt(kSection, u"BUILDBOT_AutoBuildHxMxS", stored); }
  int stored = 0;
};

// Each part wraps by itself without a carry: 250000 gives hour 25 mod 24 = 1, and 235960 gives
// second 60 mod 60 = 0 with the minute left at 59. As the clock stands at midnight, the remaining
// time equals the stored time.
TEST_F(NameCardStoredTime, StoredStartTimesWrapIntoTheDay) {
  struct Case {
    int stored;
    const char16_t* status;
  } cases[] = {
      {250000, u"남은시간:1:0:0 (03-14 00:00:00)"},    // 25 h → 01:00:00
      {235960, u"남은시간:23:59:0 (03-14 00:00:00)"},  // 60 s → 23:59:00
      {0, u"남은시간:0:0:0 (03-14 00:00:00)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // The order matters: the old hub must be gone before the key is written, and the key must be
    // there before the new hub reads it.
    CloseHub();
    stored = c.stored;
    BeforeHub();
    OpenHub();
    ShowView();
    SetClock(At(0, 0, 0));
    Position(0, u"10, 10, 50 x 20");
    StartWatch();
    Words::Job(view()) = 2;
    view().OnWatchTick();
    EXPECT_EQ(Status(), c.status);
    Words::Job(view()) = 0;
  }
}

class NameCardBadData : public NameCardView {
 protected:
  // The file is present but its content is not a language model, so the engine is tried and fails,
  // unlike the case where tessdata is missing.
  void BeforeHub() override { WriteProgramFile("tessdata/eng.traineddata", "not trained data"); }
};

TEST_F(NameCardBadData, AnEngineThatFailsToStartIsDeletedAndCapturesGoOn) {
  EXPECT_FALSE(view().HasEngine());
  ShowView();
  Position(0, u"10, 10, 50 x 20");
  StartWatch();
  view().OnWatchTick();
  ASSERT_TRUE(WaitCaptureDone(10000));
  // A capture counts as done without an engine; only the recognition step is left out.
  EXPECT_EQ(view().m_nCapturesDone.load(), 1);
  EXPECT_EQ(view().m_nRecognitions.load(), 0);
}

// ---- the hidden view

class NameCardRestore : public NameCardView {
 protected:
  // 2 is the mode a running watch reports through ArmedMode, so the hub opens as if the last
  // session had ended while watching.
  void BeforeHub() override { platform::AppProfile().WriteProfileInt(kSection, u"BUILDBOT_m_bAutoBuilding", 2); }
};

TEST_F(NameCardRestore, HiddenViewArmsNothingUntilItShows) {
  Pump();
  EXPECT_FALSE(view().Watching());
  EXPECT_EQ(view().ArmedMode(), 0);
  EXPECT_EQ(view().m_chkRun.GetCheck(), BST_UNCHECKED);
  // The stored watch is remembered here and carried out when the view is first shown.
  EXPECT_TRUE(view().m_bRestorePending);
  EXPECT_TRUE(boxes.shown.empty());
  // Gives a capture started by mistake time to show itself before the file is looked for.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Pump();
  EXPECT_FALSE(FileExists(CaptureFile()));
  // The stored watch is the build bot's as much as this view's: kept.
  view().SaveViewSettings(1);
  // A save with nothing armed and nothing pending writes 0, as the settings test shows. Here the
  // pending restore keeps the stored 2.
  EXPECT_EQ(platform::AppProfile().GetProfileInt(kSection, u"BUILDBOT_m_bAutoBuilding", -1), 2);

  // Shown, the view restores the watch without a question, over 20 rows
  // without positions: the empty capture rectangle.
  ShowView();
  EXPECT_TRUE(view().Watching());
  view().KillTimer(siltra::kCardTimerId);  // the test ticks itself
  EXPECT_EQ(view().ArmedMode(), 2);
  EXPECT_EQ(view().m_chkRun.GetCheck(), BST_CHECKED);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(view().m_lblCount.GetWindowText(), u"-1/20");
  const RECT capture = view().CaptureRect();
  // The OR of the four edges is 0 only if each of them is 0.
  EXPECT_EQ(capture.left | capture.top | capture.right | capture.bottom, 0);
  // A tick takes a capture that copies nothing: no picture, no file.
  view().OnWatchTick();
  ASSERT_TRUE(WaitCaptureDone(5000));
  EXPECT_EQ(view().m_nCapturesDone.load(), 1);
  // Done counts every capture that ended, saved only those that left a file, so an empty rectangle
  // raises just the first.
  EXPECT_EQ(view().m_nCapturesSaved.load(), 0);
  EXPECT_FALSE(FileExists(CaptureFile()));
  EXPECT_EQ(view().ArmedMode(), 2);  // the watch stays armed between captures
}

TEST_F(NameCardView, ATickWhileHiddenCapturesNothing) {
  ShowView();
  Position(0, u"10, 10, 50 x 20");
  StartWatch();
  view().ShowWindow(SW_HIDE);
  Pump();
  view().OnWatchTick();
  // The tick never raised the job word, so the worker was not asked for anything.
  EXPECT_EQ(view().JobWord(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  Pump();
  EXPECT_EQ(view().m_nCapturesDone.load(), 0);
  EXPECT_FALSE(FileExists(CaptureFile()));
  EXPECT_TRUE(view().Watching());  // the hub hid it: the watch waits
  // A capture already signalled when the view hid copies nothing either.
  EXPECT_EQ(view().CopyScreenToCaptureFile(10, 10, 50, 20), 0);
}

TEST_F(NameCardView, ATickOfAShownViewTakesOneCaptureAndClearsTheJobWord) {
  ShowView();
  Position(0, u"10, 10, 50 x 20");
  Position(1, u"100, 200, 30 x 40");
  StartWatch();
  // The rectangle encloses all positioned rows. Row 0 spans 10 to 60 by 10 to 30 and row 1 spans
  // 100 to 130 by 200 to 240, which together give 10, 10, 130, 240.
  const RECT capture = view().CaptureRect();
  EXPECT_EQ(capture.left, 10);
  EXPECT_EQ(capture.top, 10);
  EXPECT_EQ(capture.right, 130);
  EXPECT_EQ(capture.bottom, 240);
  view().OnWatchTick();
  // Can be checked without a race: the copy needs this thread, which has not pumped since the
  // tick.
  EXPECT_EQ(view().JobWord(), 2);
  ASSERT_TRUE(WaitCaptureDone(10000));
  EXPECT_EQ(view().m_nCapturesDone.load(), 1);
  EXPECT_EQ(view().ArmedMode(), 2);
  // Offscreen Qt may or may not give a picture: a saved capture is a BMP of
  // the capture rectangle's size; a failed copy leaves no file.
  if (view().m_nCapturesSaved.load() == 1) {
    std::ifstream in(CaptureFile(), std::ios::binary);
    // A BMP starts with a 14-byte file header and a 40-byte info header. Width is at offset 18,
    // height at 22 and bits per pixel at 28.
    std::string header(54, '\0');
    ASSERT_TRUE(in.read(header.data(), 54));
    EXPECT_EQ(header.substr(0, 2), "BM");
    auto le32 = [&](int at) {
      // Each byte is made unsigned before the shift; a plain char of 0x80 or more could be
      // negative and spoil the higher bytes.
      return static_cast<int>(static_cast<unsigned char>(header[at]) | static_cast<unsigned char>(header[at + 1]) << 8 |
                              static_cast<unsigned char>(header[at + 2]) << 16 |
                              static_cast<unsigned char>(header[at + 3]) << 24);
    };
    // The size follows from the enclosing rectangle: 130 - 10 = 120 wide and 240 - 10 = 230 high.
    // The height is compared without its sign because a BMP stored top-down has a negative one.
    EXPECT_EQ(le32(18), 120);
    EXPECT_EQ(std::abs(le32(22)), 230);
    EXPECT_EQ(header[28], 24);
  } else {
    EXPECT_FALSE(FileExists(CaptureFile()));
  }
  EXPECT_EQ(view().m_nRecognitions.load(), 0);  // no engine without tessdata
  // The next tick takes the next capture.
  view().OnWatchTick();
  ASSERT_TRUE(WaitCaptureDone(10000));
  EXPECT_EQ(view().m_nCapturesDone.load(), 2);
}

TEST_F(NameCardView, ClosingTheHubDuringACaptureEndsTheWorkerAndTheWindows) {
  ShowView();
  Position(0, u"10, 10, 50 x 20");
  Position(1, u"30, 40, 60 x 25");
  // Two rows have positions but only one window appears, as row 0 has the id 4000.
  ASSERT_EQ(view().CreateCaptureWindows(), 1);
  // The handle is kept because the window object can't be asked for it once the hub has closed.
  const HWND area = view().m_areaWnds[0]->GetSafeHwnd();
  StartWatch();
  view().OnWatchTick();  // the worker now waits for the UI thread's copy
  // Lets the worker reach its wait. The test doesn't pump here, so the capture is still unfinished
  // when the hub closes.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const auto start = std::chrono::steady_clock::now();
  CloseHub();
  // Closing blocks the very thread the worker waits for, so a close that merely waited for the
  // capture would hang. The limit turns such a wait into a failure.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
  EXPECT_FALSE(::IsWindow(area)) << "the capture windows go with the view";
}

// ---- drops, workbook, log page, settings

TEST_F(NameCardView, DropsAddRowsForProjectFilesOnly) {
  // Three of the four count: the extension is matched without regard to case and .vcxproj is taken
  // too. The text file is passed over silently because the drop also held usable files.
  view().OnDroppedFiles({u"C:\\src\\one.sln", u"/home/u/b/two.SLN", u"C:\\notes.txt", u"C:\\x\\p.vcxproj"});
  EXPECT_TRUE(boxes.shown.empty());
  ASSERT_EQ(RowCount(), 23);
  for (int i = 20; i < 23; ++i) {
    EXPECT_EQ(Row(i)->GetKeyNum(), 4000);
    EXPECT_EQ(Row(i)->GetNumberValue(1), 1);
    EXPECT_TRUE(Row(i)->IsUse());
    EXPECT_EQ(S(Row(i)->GetAreaName()), u"5.캡쳐영역");
  }
  view().OnDroppedFiles({u"C:\\notes.txt"});
  // A drop with no usable file at all is answered with a box that names what was dropped.
  EXPECT_EQ(boxes.Last(), u"솔루션 파일만 가능합니다.\n------\nC:\\notes.txt");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(RowCount(), 23);
}

// Builds a sheet with the title the import looks for and a heading in row 5, but no data below it.
constexpr char kEmptyBook[] = R"PY(
import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.title = "캡쳐영역 설정"
ws.cell(row=5, column=1, value="No")
wb.save(sys.argv[1])
)PY";

// Prints name, id and position from columns C, D and F. Asking for a number in column D skips the
// heading rows, so the output holds area rows only.
constexpr char kReadBook[] = R"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("|".join(wb.sheetnames))
ws = wb["캡쳐영역 설정"]
for row in ws.iter_rows(values_only=True):
    if row and row[2] and row[3] and isinstance(row[3], (int, float)):
        print(row[2], int(row[3]), row[5])
)PY";

TEST_F(NameCardView, ExportWritesTheSheetAndImportReadsItBack) {
  if (!HavePython("openpyxl")) GTEST_SKIP() << "python3-openpyxl is missing";
  // Cancelling the save dialog ends the command.
  AnswerFileDialogs({});
  view().SendMessage(WM_COMMAND, siltra::kCmdExport, 0);
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_FALSE(dialogs[0].open);
  EXPECT_EQ(dialogs[0].initialName, u"capture_setting.xlsx");
  EXPECT_EQ(dialogs[0].defaultExt, u"xls");
  EXPECT_TRUE(boxes.shown.empty());

  Position(1, u"11, 12, 40 x 30");
  Position(3, u"100, 200, 30 x 40");
  // Row 3 has a position but is out of use: the export must still write it, and the import must
  // bring back its unchecked state.
  Row(3)->SetCheckValue(2, FALSE);
  const std::string book = programFolder_ + "/out/areas.xlsx";
  // The placeholder file is there to create the "out" folder; an export into a folder that doesn't
  // exist fails, as the next test shows.
  korvath::testing::WriteFile(programFolder_ + "/out/.keep", "");
  AnswerFileDialogs({W(book)});
  view().SendMessage(WM_COMMAND, siltra::kCmdExport, 0);
  EXPECT_EQ(boxes.Last(), u"Saved");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  // The file is read by openpyxl and not by the view, so a mistake shared by the view's own writer
  // and reader can't hide.
  const PyResult read = RunPython(programFolder_, kReadBook, book);
  ASSERT_EQ(read.status, 0) << read.output;
  EXPECT_EQ(read.output, "캡쳐영역 설정\n5.캡쳐영역 4001 11, 12, 40 x 30\n5.캡쳐영역 4003 100, 200, 30 x 40\n");

  // The book back: its two rows replace the list.
  AnswerFileDialogs({W(book)});
  view().SendMessage(WM_COMMAND, siltra::kCmdImport, 0);
  // Three so far: the cancelled export, the real export and this import.
  ASSERT_GE(dialogs.size(), 3u);
  EXPECT_TRUE(dialogs.back().open);
  EXPECT_EQ(dialogs.back().initialName, u"auto_builds.xlsx");
  EXPECT_EQ(boxes.Last(), u"성공적으로 불러들였습니다");
  ASSERT_EQ(RowCount(), 2);
  EXPECT_EQ(Row(0)->GetKeyNum(), 4001);
  EXPECT_EQ(S(Row(1)->GetPos()), u"100, 200, 30 x 40");
  EXPECT_FALSE(Row(1)->IsUse());

  // A book without rows loads nothing; the list stays.
  const std::string empty = programFolder_ + "/empty.xlsx";
  const PyResult made = RunPython(programFolder_, kEmptyBook, empty);
  ASSERT_EQ(made.status, 0) << made.output;
  AnswerFileDialogs({W(empty)});
  view().SendMessage(WM_COMMAND, siltra::kCmdImport, 0);
  EXPECT_EQ(boxes.Last(), u"불러들인 데이터가 없습니다");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(RowCount(), 2);
  // Cancelling shows nothing.
  const size_t shown = boxes.shown.size();
  AnswerFileDialogs({});
  view().SendMessage(WM_COMMAND, siltra::kCmdImport, 0);
  EXPECT_EQ(boxes.shown.size(), shown);
}

TEST_F(NameCardView, ExportToAFolderThatDoesNotExistFails) {
  Position(1, u"11, 12, 40 x 30");
  AnswerFileDialogs({W(programFolder_ + "/missing/dir/a.xlsx")});
  view().SendMessage(WM_COMMAND, siltra::kCmdExport, 0);
  EXPECT_EQ(boxes.Last(), u"Failed");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

TEST_F(NameCardView, LogPageOpensTheServersListOrSaysThereIsNoServer) {
  std::vector<platform::ui::ShellExecuteRequest> shell;
  // Returning true reports the page as opened, so the view shows no error and no browser starts.
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    shell.push_back(r);
    return true;
  });
  Command(siltra::kButtonGoId);
  ASSERT_EQ(shell.size(), 1u);
  EXPECT_EQ(shell[0].operation, u"open");
  EXPECT_EQ(shell[0].file, u"http://127.0.0.1:9/api/app/auto_build_log_list.php");
  EXPECT_EQ(shell[0].show, SW_SHOWNORMAL);
  EXPECT_TRUE(boxes.shown.empty());

  // The address can come from the stored URL, the web-API setting or the edit box. All three are
  // emptied, since any one left would still give the view a server.
  view().m_szWebReportUrl.clear();
  std::free(settings_.web_api_url);
  // Nulled after the free so that the view finds no address instead of reading released memory.
  settings_.web_api_url = nullptr;
  view().m_editServer.SetWindowText(u"");
  Command(siltra::kButtonGoId);
  EXPECT_EQ(shell.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"서버 주소가 없습니다.");
}

TEST_F(NameCardView, SettingsGoUnderTheBuildBotsKeys) {
  SetClock(At(9, 0, 0));
  SetPicker(7, 8, 9);
  view().m_szWebReportUrl = u"http://example.test/base";
  view().m_szBuildLogFilePath = u"C:\\logs\\kept.txt";
  view().SaveViewSettings(1);
  auto& profile = platform::AppProfile();
  // 07:08:09 is packed as 7 * 10000 + 8 * 100 + 9 = 70809, the same form the stored-time tests
  // feed in.
  EXPECT_EQ(profile.GetProfileInt(kSection, u"BUILDBOT_AutoBuildHxMxS", -1), 70809);
  EXPECT_EQ(profile.GetProfileString(kSection, u"BUILDBOT_WebReportUrl", u""), u"http://example.test/base");
  EXPECT_EQ(profile.GetProfileString(kSection, u"BUILDBOT_BuildLogFilePath", u""), u"C:\\logs\\kept.txt");
  // No watch runs and none is waiting to be restored, so the save writes 0.
  EXPECT_EQ(profile.GetProfileInt(kSection, u"BUILDBOT_m_bAutoBuilding", -1), 0);
  // The log-full box writes its key at once.
  view().m_chkLogFull.SetCheck(BST_CHECKED);
  // SetCheck changes the box without notifying the view, so the click's command is sent
  // separately. No SaveViewSettings call follows before the key is read.
  Command(siltra::kCheckLogFullId);
  EXPECT_EQ(profile.GetProfileInt(kSection, u"BUILDBOT_LogFullWndMode", -1), 1);
}

}  // namespace
