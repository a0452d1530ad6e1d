// The generator view's server commands and refresh thread, with Murvane loaded
// from the stage as the launcher loads it: commands sent to the view's
// window, questions answered by the message-box hook, the server played by
// the web-API stand-in.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "app_run_setting.h"
#include "base_views.h"
#include "event_spin.h"
#include "login_info.h"
#include "message_boxes.h"
#include "msg_input_box.h"
#include "lotto_records.h"
#include "murvane_dlg.h"
#include "murvane_test_host.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/kits/workbook.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "sealed_text.h"
#include "search_condition.h"
#include "str_webapi.h"
#include "test_env.h"
#include "vexa_contract.h"
#include "webapi_standin.h"

namespace {

using korvath::testing::MessageBoxes;
using korvath::testing::Reply;
using korvath::testing::Spin;
using murvane_test::Dup;
using namespace std::chrono_literals;

const std::u16string kMurvane = platform::Utf8ToWide(KV_MURVANE_PLUGIN);

constexpr char kDraws[] =
    "{\"total_cnt\":\"2\",\"list\":["
    "{\"nth\":\"1101\",\"bat_type\":\"1\",\"bat_date\":\"2024-01-06\",\"nums\":\"01,02,03,04,05,06\",\"num7\":\"7\"},"
    "{\"nth\":\"1102\",\"bat_type\":\"1\",\"bat_date\":\"2024-01-13\",\"nums\":\"11,12,13,14,15,16\",\"num7\":\"17\"}"
    "]}";

struct NotifySeen {
  int kind = 0, code = 0;
  DWORD value = 0;
  int calls = 0;
};
int RecordNotify(void* ctx, int kind, int code, DWORD value, double, double, LPCTSTR, LPCTSTR, void*, int, int*,
                 int*, TCHAR*, int, int, CWnd*, callbackdef_vexa_result, int) {
  auto* seen = static_cast<NotifySeen*>(ctx);
  seen->kind = kind;
  seen->code = code;
  seen->value = value;
  ++seen->calls;
  return 1;
}

// Answers the next input box titled `title` with `answer` once its loop runs.
void AnswerInputBox(const std::u16string& title, const std::u16string& answer) {
  const QString t = QString::fromStdU16String(title);
  auto poll = std::make_shared<std::function<void(int)>>();
  *poll = [t, answer, poll](int left) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == t) {
        HWND dlg = platform::ui::WindowOf(w);
        if (auto* edit = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT))))
          edit->setText(QString::fromStdU16String(answer));
        PostMessage(dlg, WM_COMMAND, IDOK, 0);
        *poll = nullptr;
        return;
      }
    if (left > 0)
      QTimer::singleShot(20, [poll, left] {
        if (*poll) (*poll)(left - 1);
      });
  };
  QTimer::singleShot(20, [poll] {
    if (*poll) (*poll)(250);
  });
}

class MurvaneWorkViewTest : public murvane_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    WebApiTest::SetUp();
    dir_ = murvane_test::MakeProgramFolder("murvane_work_view");
    // A generator module in the program's PlugIn folder: the view loads it at start.
    if (StagesModule()) murvane_test::StageFakeModule(dir_);
    platform::SetProgramFolderForTesting(dir_);
    ASSERT_NO_FATAL_FAILURE(OpenHost());
    murvane_test::UseWebApi(settings_, api_.base_url());
    std::memset(&user_, 0, sizeof(user_));
    shared_.notiwnd = &notify_;
    shared_.OnNotifyMsg = RecordNotify;
    // The games upload is signed with the agreed text, kept sealed in the profile.
    std::u16string sealed;
    ASSERT_TRUE(GfxSealText(u"seven77", &sealed));
    platform::AppProfile().WriteProfileString(murvane::kLottoProfileSection, murvane::kLottoCksEntry, sealed.c_str());
    ASSERT_NE(h_ = murvane_test::LoadMurvane(loader_), nullptr);
    ASSERT_EQ(murvane_test::CreateModules(loader_, h_, &main_, &shared_, "lotto"), 1);
    // The view's members are read through its own header (the plug-in exports no symbols).
    view_ = static_cast<murvane::CMurvaneDlg*>(loader_.GetNthWndPtr(h_, 0));
    ASSERT_NE(view_, nullptr);
    if (!view_->m_pRunSetting) view_->m_pRunSetting = &settings_;
    if (!view_->m_pLoginInfo) view_->m_pLoginInfo = &user_;
    // The view's start-up refresh (nothing scripted yet) ends before a test begins.
    Spin(5000, [this] { return !view_->m_refresh.Running() && view_->m_pWorkMail->Pending() == 0; });
    api_.ClearRequests();
  }
  void TearDown() override {
    CloseHost();
    platform::SetProgramFolderForTesting("");
    WebApiTest::TearDown();
  }
  virtual bool StagesModule() const { return false; }
  void LogIn() {
    user_.user_idx = 12;
    std::strcpy(user_.token, "tok");
  }
  void Command(int id) { ::SendMessage(view_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // Generates `games` games through command 3013 and waits for the job.
  void Generate(MessageBoxes& boxes, int games) {
    view_->SetDlgItemText(IDC_LOTTO_GAME_COUNT, platform::Utf8ToWide(std::to_string(games)).c_str());
    boxes.answers.push_back(IDYES);
    Command(IDC_LOTTO_GENERATE);
    Spin(20000, [this] { return view_->m_nJobKind == 0 && view_->m_jobs.Kind() == 0 && view_->m_nGameCnt > 0; });
  }

  std::string dir_;
  NotifySeen notify_;
  murvane::CMurvaneDlg* view_ = nullptr;
};

TEST_F(MurvaneWorkViewTest, GeneratedGamesAreSavedOnceAndOnlyAnIndexClearsTheMark) {
  api_.AddSequence("lotto/log_up", {Reply::Status(500), Reply::Ok("{\"err\":\"0\",\"idx\":\"77\"}", "application/json")});
  LogIn();
  MessageBoxes boxes;
  boxes.answer = IDNO;
  // Nothing generated yet: refused without a request.
  Command(IDC_LOTTO_SAVE_SERVER);
  EXPECT_EQ(boxes.Last(), murvane::kNoNewGamesText);

  Generate(boxes, 6);
  ASSERT_EQ(view_->m_bNewGames, 1);  // the generate job marks its games as new
  EXPECT_EQ(view_->m_nGameCnt, 6);
  const std::u16string shown = view_->GetDlgItemText(IDC_LOTTO_GAMES);
  EXPECT_EQ(std::count(shown.begin(), shown.end(), u'['), 6);
  EXPECT_EQ(view_->GetDlgItemText(IDC_LOTTO_LINE_COUNT), u"6");

  // A failed upload says so and keeps the games new.
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_SAVE_SERVER);
  EXPECT_EQ(boxes.Last(), murvane::kSaveGamesFailed);
  EXPECT_EQ(view_->m_bNewGames, 1);
  // The second one gets index 77: the mark is cleared, the texts kept in the profile.
  view_->SetDlgItemText(IDC_LOTTO_NICKNAME, u"  kim ");
  boxes.answers = {IDYES};
  const size_t shownBefore = boxes.shown.size();
  Command(IDC_LOTTO_SAVE_SERVER);
  ASSERT_EQ(boxes.shown.size(), shownBefore + 1);  // only the question
  EXPECT_EQ(boxes.shown.back().caption, std::u16string(u"QUESTION"));
  EXPECT_EQ(view_->m_bNewGames, 0);
  EXPECT_EQ(platform::AppProfile().GetProfileString(u"Setting", u"Lotto-m_szNickName"), u"kim");
  const auto ups = api_.RequestsTo("lotto/log_up");
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_EQ(ups[1].Field("uidx").value_or(""), "12");
  EXPECT_EQ(ups[1].Field("num_cnt").value_or(""), "6");
  EXPECT_EQ(ups[1].Field("founders").value_or(""), "kim");
  EXPECT_EQ(ups[1].Field("printed").value_or(""), "0");
  // Saving again without new games sends nothing.
  Command(IDC_LOTTO_SAVE_SERVER);
  EXPECT_EQ(boxes.Last(), murvane::kNoNewGamesText);
  EXPECT_EQ(api_.RequestsTo("lotto/log_up").size(), 2u);
}

TEST_F(MurvaneWorkViewTest, GeneratingWhileAJobRunsStartsNothing) {
  MessageBoxes boxes;
  std::atomic<bool> release{false};
  ASSERT_TRUE(view_->m_jobs.Start(murvane::kJobAnalyse, [&](const std::atomic<bool>&) {
    while (!release.load()) std::this_thread::sleep_for(1ms);
  }));
  boxes.answer = IDYES;
  Command(IDC_LOTTO_GENERATE);
  EXPECT_TRUE(boxes.shown.empty());  // not even the question
  EXPECT_EQ(view_->m_jobs.Kind(), murvane::kJobAnalyse);
  release = true;
  view_->m_jobs.Wait();
  EXPECT_EQ(view_->m_jobs.Kind(), murvane::kJobIdle);
  // Once it ended the command runs again (and is answered No here).
  boxes.answer = IDNO;
  Command(IDC_LOTTO_GENERATE);
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(MurvaneWorkViewTest, SavingAndWinningUploadsWithoutAMemberAskForTheLogin) {
  MessageBoxes boxes;
  Generate(boxes, 5);
  ASSERT_EQ(view_->m_bNewGames, 1);
  const int ids[] = {IDC_LOTTO_SAVE_SERVER, IDC_LOTTO_UPLOAD_WIN, IDC_LOTTO_UPLOAD_EXCEL};
  for (int id : ids) {
    notify_ = {};
    boxes.answers = {IDYES};
    Command(id);
    EXPECT_EQ(boxes.Last(), murvane::kAskLoginText) << id;
    EXPECT_EQ(notify_.calls, 1) << id;
    EXPECT_EQ(notify_.kind, 3);
    EXPECT_EQ(notify_.code, 15);
    EXPECT_EQ(notify_.value, 77u);
  }
  // A member with a file that is no workbook: told so, nothing sent.
  LogIn();
  const std::string junk = dir_ + "/results.xlsx";
  { std::FILE* f = std::fopen(junk.c_str(), "wb"); std::fputs("not a workbook", f); std::fclose(f); }
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    EXPECT_TRUE(r.open);
    out.push_back(platform::Utf8ToWide(junk));
    return true;
  });
  Command(IDC_LOTTO_UPLOAD_EXCEL);
  platform::ui::SetFileDialogTestHook(nullptr);
  EXPECT_EQ(boxes.Last(), murvane::kBadWorkbookText);
  user_.user_idx = 0;
  // No: nobody is asked.
  notify_ = {};
  boxes.answers = {IDNO};
  Command(IDC_LOTTO_UPLOAD_WIN);
  EXPECT_EQ(notify_.calls, 0);
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(MurvaneWorkViewTest, TypedWinningNumbersGoToTheServer) {
  api_.AddRoute("lotto/nums_up", Reply::Ok("{\"err\":\"0\"}", "application/json"));
  LogIn();
  view_->SetDlgItemText(IDC_LOTTO_CUR_DRAW, u"1103");
  MessageBoxes boxes;
  // A repeated number is refused.
  AnswerInputBox(u"1103회 로또 당첨 번호", u"1, 2, 3, 4, 5, 5, 7");
  Command(IDC_LOTTO_UPLOAD_WIN);
  EXPECT_EQ(boxes.Last(), murvane::kWinNumsCountText);
  EXPECT_EQ(api_.request_count(), 0u);
  // Blanks only, unsorted: asked with the sorted numbers, stored once.
  boxes.answers = {IDYES};
  AnswerInputBox(u"1103회 로또 당첨 번호", u"6 5 4 3 2 1 7");
  Command(IDC_LOTTO_UPLOAD_WIN);
  ASSERT_GE(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[boxes.shown.size() - 2].text, murvane::WinNumsQuestionText(1103, (const int[6]){1, 2, 3, 4, 5, 6}, 7));
  EXPECT_EQ(boxes.Last(), u"1개가 입력되었습니다.");
  const auto ups = api_.RequestsTo("lotto/nums_up");
  ASSERT_EQ(ups.size(), 1u);
  EXPECT_EQ(ups[0].QueryParam("nth").value_or(""), "1103");
  EXPECT_EQ(ups[0].QueryParam("nums").value_or(""), "01,02,03,04,05,06");
  EXPECT_EQ(ups[0].QueryParam("num7").value_or(""), "7");
  EXPECT_EQ(ups[0].QueryParam("uidx").value_or(""), "12");
}

TEST_F(MurvaneWorkViewTest, RefreshStoresDrawsAndSetsTheNextDraw) {
  api_.AddRoute("lotto/nums", Reply::Ok(kDraws, "application/json"));
  api_.AddRoute("lotto/log_list", Reply::Ok("{\"total_cnt\":\"0\"}", "application/json"));
  MessageBoxes boxes;
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_REFRESH_LOG);
  EXPECT_EQ(boxes.Last(), u"다른 지점번호까지 새로고침 할까요?");
  Spin(5000, [this] { return view_->m_nCurDrawNth == 1103 && view_->m_bServerBusy == 0; });
  EXPECT_EQ(view_->m_nCurDrawNth, 1103);
  EXPECT_EQ(view_->GetDlgItemText(IDC_LOTTO_CUR_DRAW), u"1103");
  EXPECT_EQ(view_->m_bServerBusy, 0);
  EXPECT_EQ(view_->Store().LoadKindDraws(1).size(), 2u);
  EXPECT_NE(view_->m_szLogListUrl.find(u"lotto/log_list.php?rsp=html"), std::u16string::npos);
}

TEST_F(MurvaneWorkViewTest, ClosingDuringAHangingRefreshTakesUnderASecond) {
  api_.AddRoute("lotto/nums", Reply::NeverAnswer());
  MessageBoxes boxes;
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_REFRESH_LOG);
  ASSERT_TRUE(api_.WaitForRequests(1, 5s));
  ASSERT_TRUE(view_->m_refresh.Running());
  std::this_thread::sleep_for(300ms);  // the worker waits inside curl
  const auto before = std::chrono::steady_clock::now();
  loader_.UnloadAllDLLs();  // the view's window goes first
  EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
  view_ = nullptr;
}

TEST_F(MurvaneWorkViewTest, ResultsWorkbookRowsGoToTheServerThenTheNumberCounts) {
  namespace wb = platform::workbook;
  api_.AddRoute("lotto/nums_up", Reply::Ok("{\"err\":\"0\"}", "application/json"));
  api_.AddRoute("lotto/nums_n_up", Reply::Ok("{}", "application/json"));
  LogIn();
  const std::u16string full = platform::Utf8ToWide(dir_ + "/results.xlsx");
  const std::u16string headings = platform::Utf8ToWide(dir_ + "/headings.xlsx");
  {
    auto book = wb::Book::Create(wb::BookKind::Xml);
    wb::Sheet* sheet = book->addSheet(u"results");
    for (int r = 0; r < 3; ++r) sheet->writeStr(r, 0, u"heading");
    ASSERT_TRUE(book->save(headings));
    for (int r = 3; r < 5; ++r) {
      sheet->writeNum(r, 0, 2024);
      sheet->writeNum(r, 1, 1100 + r);
      sheet->writeStr(r, 2, r == 3 ? u"2024.01.06" : u"2024.01.13");
      for (int i = 0; i < 6; ++i) sheet->writeNum(r, 13 + i, r == 3 ? 1 + i : 4 + i);  // 4, 5, 6 in both
      sheet->writeNum(r, 19, 40);
    }
    ASSERT_TRUE(book->save(full));
  }
  std::u16string chosen;
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest&, std::vector<std::u16string>& out) {
    out.push_back(chosen);
    return true;
  });
  MessageBoxes boxes;
  // Headings only: asked about 0 numbers, nothing sent on Yes.
  chosen = headings;
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_UPLOAD_EXCEL);
  ASSERT_GE(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, u"0 개의 당첨 번호를 서버에 입력할까요?");
  EXPECT_EQ(boxes.Last(), murvane::kNothingStoredText);
  EXPECT_EQ(api_.request_count(), 0u);

  chosen = full;
  boxes.shown.clear();
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_UPLOAD_EXCEL);
  platform::ui::SetFileDialogTestHook(nullptr);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, u"2 개의 당첨 번호를 서버에 입력할까요?");
  EXPECT_EQ(boxes.Last(), u"2개가 입력되었습니다.");
  const auto rows = api_.RequestsTo("lotto/nums_up");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].QueryParam("nth").value_or(""), "1103");
  EXPECT_EQ(rows[1].QueryParam("bat_date").value_or(""), "2024-01-13");
  const auto counts = api_.RequestsTo("lotto/nums_n_up");
  ASSERT_EQ(counts.size(), 9u);  // numbers 1 to 9, in increasing order
  EXPECT_EQ(counts[0].QueryParam("num").value_or(""), "1");
  EXPECT_EQ(counts[4].QueryParam("num").value_or(""), "5");
  EXPECT_EQ(counts[4].QueryParam("cnt").value_or(""), "2");
  EXPECT_EQ(counts[8].QueryParam("num").value_or(""), "9");
}

TEST_F(MurvaneWorkViewTest, AWantedCountAboveTheCapRunsAsTheCapAndShowsIt) {
  MessageBoxes boxes;
  Generate(boxes, 40000);
  ASSERT_EQ(view_->m_jobs.Kind(), murvane::kJobIdle);
  EXPECT_EQ(view_->m_nLottoMaxCnt, murvane::kMaxGames);
  EXPECT_EQ(view_->GetDlgItemText(IDC_LOTTO_GAME_COUNT), u"30000");
  EXPECT_EQ(view_->m_nGameCnt, murvane::kMaxGames);
  EXPECT_EQ(view_->m_bNewGames, 1);
}

TEST_F(MurvaneWorkViewTest, ClosingDuringAGenerateJobStopsItAndLeavesNothingQueued) {
  MessageBoxes boxes;
  view_->SetDlgItemText(IDC_LOTTO_GAME_COUNT, u"30000");
  boxes.answers.push_back(IDYES);
  Command(IDC_LOTTO_GENERATE);
  ASSERT_EQ(view_->m_jobs.Kind(), murvane::kJobGenerate);
  HWND hwnd = view_->GetSafeHwnd();
  const auto before = std::chrono::steady_clock::now();
  loader_.UnloadAllDLLs();  // the view's window goes first, then its code
  EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
  view_ = nullptr;
  EXPECT_FALSE(::IsWindow(hwnd));
  // Whatever the job posted before it stopped reaches no window and runs no code of the unloaded plug-in.
  Spin(200);
}

class MurvaneWorkModuleViewTest : public MurvaneWorkViewTest {
 protected:
  bool StagesModule() const override { return true; }
};

TEST_F(MurvaneWorkModuleViewTest, ALoadedModuleGeneratesInsteadAndItsGamesAreNew) {
  MessageBoxes boxes;
  Generate(boxes, 5);
  ASSERT_FALSE(boxes.shown.empty());
  // The question names the module's information, refreshed before it is asked.
  EXPECT_NE(boxes.shown[0].text.find(u"* 모듈 정보 : "), std::u16string::npos);
  EXPECT_FALSE(view_->m_szModuleInfo.empty());
  EXPECT_EQ(view_->m_jobs.Kind(), murvane::kJobIdle);
  // The module's games (the fake writes consecutive numbers) replace the text and are new.
  EXPECT_EQ(view_->m_szGames.rfind(u"[01, 02, 03, 04, 05, 06]\r\n[02, 03, 04, 05, 06, 07]\r\n", 0), 0u);
  EXPECT_EQ(view_->m_nGameCnt, 5);
  EXPECT_EQ(view_->GetDlgItemText(IDC_LOTTO_LINE_COUNT), u"5");
  EXPECT_EQ(view_->m_bNewGames, 1);
}

std::string DrawsOfKind(int kind) {
  const std::string k = std::to_string(kind);
  return "{\"total_cnt\":\"1\",\"list\":[{\"nth\":\"" + std::to_string(kind * 100 + 3) + "\",\"bat_type\":\"" + k +
         "\",\"bat_date\":\"2024-01-06\",\"nums\":\"01,02,03,04,05,06\",\"num7\":\"7\"}]}";
}

TEST_F(MurvaneWorkViewTest, KindChangeDuringAHangingRefreshLoadsTheNewKind) {
  api_.AddHandler("lotto/nums", [](const korvath::testing::RecordedRequest& r) {
    if (r.QueryParam("gt").value_or("") == "1") return Reply::NeverAnswer();
    return Reply::Ok(DrawsOfKind(std::atoi(r.QueryParam("gt").value_or("0").c_str())), "application/json");
  });
  api_.AddRoute("lotto/log_list", Reply::Ok("{\"total_cnt\":\"0\"}", "application/json"));
  MessageBoxes boxes;
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_REFRESH_LOG);  // kind 1: the request hangs
  ASSERT_TRUE(api_.WaitForRequests(1, 5s));
  ASSERT_TRUE(view_->m_refresh.Running());
  // The user picks the entry of another kind in combo 3050.
  HWND combo = ::GetDlgItem(view_->GetSafeHwnd(), IDC_LOTTO_KIND);
  ASSERT_NE(combo, nullptr);
  int other = -1, otherKind = 0;
  const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count && other < 0; ++i) {
    const int kind = static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, i, 0));
    if (kind != 1) other = i, otherKind = kind;
  }
  ASSERT_GE(other, 0);
  ::SendMessage(combo, CB_SETCURSEL, other, 0);
  const auto before = std::chrono::steady_clock::now();
  ::SendMessage(view_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_LOTTO_KIND, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(combo));
  EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);  // the hanging request was aborted
  Spin(5000, [&] { return view_->m_nCurDrawNth == otherKind * 100 + 4 && !view_->m_refresh.Running(); });
  EXPECT_EQ(view_->m_nGameType, otherKind);
  EXPECT_EQ(view_->m_nCurDrawNth, otherKind * 100 + 4);
  EXPECT_EQ(view_->Store().LoadKindDraws(otherKind).size(), 1u);
  EXPECT_TRUE(view_->Store().LoadKindDraws(1).empty());
}

// A click on an in-cell button of a bet row, as the bet list sends it.
struct BetRowClick {
  explicit BetRowClick(const char16_t* games)
      : record(new murvane::CLottoBatNumRecord(5, u"2024/01/02 10:30:00", 1102, games, 6, 0, u"01,02", u"kim", 0)),
        row(record.get()) {}
  void Send(murvane::CMurvaneDlg* view, int column, int button) {
    CXTPReportColumn col(column, u"", 100);
    XTP_NM_REPORTITEMCONTROL nm{};
    nm.hdr.hwndFrom = view->GetSafeHwnd();
    nm.hdr.idFrom = IDC_LOTTO_BET_LIST;
    nm.hdr.code = XTP_NM_REPORT_ITEMBUTTONCLICK;
    nm.pRow = &row;
    nm.pItem = record->GetItem(murvane::kBatColGamesShort);
    nm.pColumn = &col;
    nm.pItemControl = nm.pItem->GetItemControls()->GetAt(button);
    ::SendMessage(view->GetSafeHwnd(), WM_NOTIFY, IDC_LOTTO_BET_LIST, reinterpret_cast<LPARAM>(&nm));
  }
  std::unique_ptr<murvane::CLottoBatNumRecord> record;
  CXTPReportRow row;
};

TEST_F(MurvaneWorkViewTest, BetRowButtonsReloadAskAndExportOnlyInTheGamesColumns) {
  const char16_t* games = u"[01, 02, 03, 04, 05, 06]\r\n[07, 08, 09, 10, 11, 12]\r\n";
  BetRowClick click(games);
  MessageBoxes boxes;
  view_->m_bNewGames = 1;
  // Another column: not handled, nothing asked.
  click.Send(view_, murvane::kBatColTargetNth, murvane::kBatButtonPrint);
  EXPECT_TRUE(boxes.shown.empty());
  // " 인쇄 ": the row's games and base numbers come back; they are not new games.
  boxes.answers = {IDYES};
  click.Send(view_, murvane::kBatColGamesShort, murvane::kBatButtonPrint);
  EXPECT_EQ(boxes.Last(), murvane::kBetRowReprintQuestion);
  EXPECT_EQ(view_->m_bNewGames, 0);
  EXPECT_EQ(view_->m_szGames, games);
  EXPECT_EQ(view_->m_szCheckedNums, u"01,02");
  EXPECT_EQ(view_->GetDlgItemText(IDC_LOTTO_CHECKED_NUMS), u"01,02");
  // " 분석 ": asked for the typed draw and the selected draw's numbers; the games go to the work text.
  view_->SetDlgItemText(IDC_LOTTO_CUR_DRAW, u"1103");
  view_->m_szDrawNums = u"01,02,03,04,05,06";
  view_->m_nDrawBonus = 7;
  boxes.answers = {IDYES};
  click.Send(view_, murvane::kBatColGames, murvane::kBatButtonAnalyse);
  EXPECT_EQ(boxes.Last(), murvane::BetRowAnalyseQuestion(1103, u"01,02,03,04,05,06", 7));
  EXPECT_STREQ(view_->m_pWorkText, "[01, 02, 03, 04, 05, 06]\r\n[07, 08, 09, 10, 11, 12]\r\n");
  view_->m_jobs.Wait();  // the analysis job of the row, when the analysis topic hooked one
  Spin(200, [this] { return view_->m_pWorkMail->Pending() == 0; });
  // "엑셀저장": the save dialog proposes the row's name; cancelled, nothing more happens.
  platform::ui::FileDialogRequest seen{};
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>&) {
    seen = r;
    return false;
  });
  const size_t shown = boxes.shown.size();
  click.Send(view_, murvane::kBatColGamesShort, murvane::kBatButtonSaveExcel);
  platform::ui::SetFileDialogTestHook(nullptr);
  EXPECT_FALSE(seen.open);
  EXPECT_EQ(seen.initialName, u"LOTTO_1102회(6게임)_2024.01.02 10.30.00.xlsx");
  EXPECT_EQ(seen.defaultExt, u"xlsx");
  EXPECT_EQ(boxes.shown.size(), shown);
  // Chosen: the checked-bet workbook is written with the row's sheet title, then asked whether to open it.
  const std::u16string path = platform::Utf8ToWide(dir_ + "/bet.xlsx");
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest&, std::vector<std::u16string>& out) {
    out.push_back(path);
    return true;
  });
  boxes.answers = {IDNO};
  click.Send(view_, murvane::kBatColGamesShort, murvane::kBatButtonSaveExcel);
  platform::ui::SetFileDialogTestHook(nullptr);
  EXPECT_EQ(boxes.Last().rfind(u"엑셀을 열어볼까요?\n\n파일 : ", 0), 0u);  // the path in the layer's own form
  EXPECT_NE(boxes.Last().find(u"bet.xlsx\n\n엑셀이 설치되어 있으면"), std::u16string::npos);
  auto book = platform::workbook::Book::CreateForPath(path);
  ASSERT_TRUE(book->load(path));
  EXPECT_NE(book->findSheet(u"LOTTO_1102회_2024.01.02 10.30.00"), nullptr);
}

}  // namespace
