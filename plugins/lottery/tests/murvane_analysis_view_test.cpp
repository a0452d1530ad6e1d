// The generator view's combination, search and analysis commands, with Murvane loaded from the stage as the
// launcher loads it: commands sent to the view's window, questions answered by the message-box hook, the past
// draws in the view's own data.db.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <sys/stat.h>
#include <cstring>
#include <filesystem>
#include <string>

#include "app_run_setting.h"
#include "base_views.h"
#include "event_spin.h"
#include "login_info.h"
#include "lotto_records.h"
#include "message_boxes.h"
#include "murvane_dlg.h"
#include "murvane_test_host.h"
#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "str_webapi.h"
#include "test_env.h"
#include "vexa_contract.h"
#include "webapi_standin.h"
#include "win_analysis.h"

namespace {

using korvath::testing::MessageBoxes;
using korvath::testing::Spin;
using murvane_test::Dup;
using murvane_test::ListText;
using murvane_test::WithoutCr;

const std::u16string kMurvane = platform::Utf8ToWide(KV_MURVANE_PLUGIN);

// Brings up a host with the lottery view in a program folder of its own. The loader owns the view,
// so view_ is only borrowed and must not be used after CloseHost.
class MurvaneAnalysisViewTest : public murvane_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  // The order matters: the folder is made, filled and set as the program folder before the host
  // opens and the plugin loads, because the view reads from it while it starts. The server address
  // also has to be in the settings before the view is created.
  void SetUp() override {
    platform::ui::EnsureApplication();
    WebApiTest::SetUp();
    dir_ = murvane_test::MakeProgramFolder("murvane_analysis_view");
    // A generator module in the program's PlugIn folder: the view loads it at start.
    if (StagesModule()) murvane_test::StageFakeModule(dir_);
    platform::SetProgramFolderForTesting(dir_);
    ASSERT_NO_FATAL_FAILURE(OpenHost());
    murvane_test::UseWebApi(settings_, api_.base_url());
    std::memset(&user_, 0, sizeof(user_));
    ASSERT_NE(h_ = murvane_test::LoadMurvane(loader_), nullptr);
    ASSERT_EQ(murvane_test::CreateModules(loader_, h_, &main_, &shared_, "lotto"), 1);
    // The cast is unchecked. It holds because only the lotto module was created, so window 0 is
    // the generator view.
    view_ = static_cast<murvane::CMurvaneDlg*>(loader_.GetNthWndPtr(h_, 0));
    ASSERT_NE(view_, nullptr);
    // The view starts a refresh by itself. It gets a short time to end and is then stopped, so
    // that it cannot change the store or the controls during a test.
    Spin(200, [this] { return !view_->m_refresh.Running(); });
    view_->m_refresh.Stop();
    ASSERT_TRUE(view_->Store().IsOpen());
    view_->Store().SetGameType(1);
  }
  // The default leaves the view without a module, so the built-in combination is used. Overriding
  // works although SetUp calls it, because SetUp runs after the object is fully constructed.
  virtual bool StagesModule() const { return false; }
  void TearDown() override {
    // The host closes while the program folder is still set, since the view's database lies in it;
    // the setting is cleared afterwards.
    CloseHost();
    platform::SetProgramFolderForTesting("");
    WebApiTest::TearDown();
  }
  // SendMessage returns only when the handler is done, so message boxes can be checked straight
  // after it. Work handed to a job still needs WaitForJob.
  void Command(int id, int code = BN_CLICKED) {
    ::SendMessage(view_->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, code), 0);
  }
  // The numbers are stored split and as a text joined with commas, such as 4,11,20,30,1,2. Prize
  // money is not set, and bat_type 1 matches the kind chosen in SetUp.
  void SaveDraw(int nth, std::array<int, 6> n, int bonus) {
    murvane::LottoDrawRow row;
    row.nth = nth;
    row.bat_type = 1;
    for (int i = 0; i < 6; ++i) {
      row.num[i] = n[i];
      row.nums += (i ? "," : "") + std::to_string(n[i]);
    }
    row.num7 = bonus;
    ASSERT_TRUE(view_->Store().SaveDraw(row));
  }
  // Candidates in list 3021, all selected.
  void Candidates(const std::vector<int>& numbers) {
    HWND list = ::GetDlgItem(view_->GetSafeHwnd(), IDC_LOTTO_NUM_LIST);
    ASSERT_NE(list, nullptr);
    ::SendMessage(list, LB_RESETCONTENT, 0, 0);
    for (int n : numbers) {
      const std::u16string text = platform::Utf8ToWide(std::to_string(n));
      // The index returned by LB_ADDSTRING is used for the number and the selection, as a sorted
      // list need not put the new entry last.
      const LRESULT i = ::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      ::SendMessage(list, LB_SETITEMDATA, static_cast<WPARAM>(i), n);
      ::SendMessage(list, LB_SETSEL, TRUE, i);
    }
  }
  // One entry of the draw combo, selected.
  void ChooseDraw(int nth) {
    HWND combo = ::GetDlgItem(view_->GetSafeHwnd(), IDC_LOTTO_RESULT_COMBO);
    ASSERT_NE(combo, nullptr);
    ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
    // The caption does not matter; the draw number is carried in the item data. CB_SETCURSEL sends
    // no CBN_SELCHANGE, so choosing a draw here does not start the view's handler.
    const LRESULT i = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"draw"));
    ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(i), nth);
    ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
  }
  void WaitForJob() {
    // Both the job runner and the view's own job mark must be idle, as the view still has results
    // to take over once the work is done. The short spin after it lets remaining messages through.
    Spin(5000, [this] { return view_->m_jobs.Kind() == murvane::kJobIdle && view_->m_nJobKind == 0; });
    Spin(50);
  }

  std::string dir_;
  murvane::CMurvaneDlg* view_ = nullptr;
};

}  // namespace

TEST_F(MurvaneAnalysisViewTest, CombiningAppendsGamesExcludesPastDrawsAndMarksThemNew) {
  SaveDraw(1100, {4, 11, 20, 30, 1, 2}, 9);
  view_->m_bNewGames = 0;
  view_->SetDlgItemText(IDC_LOTTO_GAMES, u"[01, 02, 03, 04, 05, 06]\r\n");
  ::SendDlgItemMessage(view_->GetSafeHwnd(), IDC_LOTTO_ODD_COMBINE, BM_SETCHECK, BST_UNCHECKED, 0);
  // 99 is above the upper limit of 30, and both the question and the value used must show 30.
  view_->SetDlgItemText(IDC_LOTTO_OPTION1, u"99");
  Candidates({4, 11, 20, 30, 39, 44, 45});
  MessageBoxes boxes;
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_COMBINE);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_NE(boxes.Last().find(u"옵션값1 : 30 (1~30"), std::u16string::npos);  // clamped
  WaitForJob();
  EXPECT_EQ(view_->m_nMaxBlankGap, 30);
  // The four games without four of the draw's numbers follow the generated one.
  EXPECT_EQ(WithoutCr(view_->GetDlgItemText(IDC_LOTTO_GAMES)),
            u"[01, 02, 03, 04, 05, 06]\n[04,11,20,39,44,45]\n[04,11,30,39,44,45]\n[04,20,30,39,44,45]\n"
            u"[11,20,30,39,44,45]");
  EXPECT_EQ(view_->m_bNewGames, 1);
  EXPECT_EQ(view_->m_nGameCnt, 5);
  EXPECT_EQ(view_->m_nLineCnt, 5);
  EXPECT_EQ(view_->GetDlgItemText(IDC_LOTTO_LINE_COUNT), u"5");
  EXPECT_EQ(view_->GetDlgItemText(IDC_LOTTO_GAME_COUNT), u"5");
  // Five games give 0.5, which is 0.1 for each game.
  EXPECT_EQ(view_->GetDlgItemText(IDC_LOTTO_AMOUNT), u"0.5");
  // Seven candidates make 7 games of six. Leaving out 39, 44 or 45 keeps all of 4, 11, 20 and 30,
  // four numbers of draw 1100, so those 3 are excluded. Leaving out one of those four keeps only
  // three matches, which gives the 4 new games.
  EXPECT_EQ(view_->m_nRedundantCnt, 3);
  // The buffer holds the game that was there before, without brackets and blanks.
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(view_->m_pModuleOutput)), u"01,02,03,04,05,06");

  // No selection: the question is asked and nothing changes.
  ::SendDlgItemMessage(view_->GetSafeHwnd(), IDC_LOTTO_NUM_LIST, LB_SETSEL, FALSE, -1);
  // Cleared again, so that the next command would be caught if it marked the unchanged games as
  // new.
  view_->m_bNewGames = 0;
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_COMBINE);
  WaitForJob();
  EXPECT_EQ(view_->m_bNewGames, 0);
  EXPECT_EQ(view_->m_nGameCnt, 5);
}

TEST_F(MurvaneAnalysisViewTest, SearchListsMatchingLinesOrSaysNone) {
  MessageBoxes boxes;
  // Blanks and a line break alone count as no games.
  view_->SetDlgItemText(IDC_LOTTO_GAMES, u"  \r\n");
  Command(IDC_LOTTO_SEARCH);
  EXPECT_EQ(boxes.Last(), murvane::kSearchEmptyMessage);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");

  // Against 1 to 6, the first line matches three numbers, the second five and the third only the
  // 1. With the limit of three set below, two lines are listed.
  view_->SetDlgItemText(IDC_LOTTO_GAMES, u"[01, 02, 03, 10, 11, 12]\r\n[01, 02, 03, 04, 05, 07]\r\n[20, 21, 22, 23, 24, 1]");
  view_->SetDlgItemText(IDC_LOTTO_WIN_NUMS, u"1,2,3,4,5,6");
  ::SendDlgItemMessage(view_->GetSafeHwnd(), IDC_LOTTO_SHOW_FROM3, BM_SETCHECK, BST_CHECKED, 0);
  view_->m_bNewGames = 0;
  // Answering no must leave the list empty, so the search may start only after the answer.
  boxes.answers = {IDNO};
  Command(IDC_LOTTO_SEARCH);
  EXPECT_EQ(boxes.Last(), murvane::kSearchQuestion);
  EXPECT_EQ(::SendDlgItemMessage(view_->GetSafeHwnd(), IDC_LOTTO_LIST_3028, LB_GETCOUNT, 0, 0), 0);
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_SEARCH);
  HWND list = ::GetDlgItem(view_->GetSafeHwnd(), IDC_LOTTO_LIST_3028);
  ASSERT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 2);
  EXPECT_EQ(ListText(list, 1), u"1 P/2행/5개 : [01, 02, 03, 04, 05, 07]*(2등)");
  // The item data is the line number counted from 1, which leads from a hit back to its line among
  // the games.
  EXPECT_EQ(::SendMessage(list, LB_GETITEMDATA, 1, 0), 2);
  EXPECT_EQ(view_->m_bNewGames, 1);

  // The 5 is repeated, so nothing is found although the second line holds 1 to 5. One line saying
  // so replaces the two earlier hits.
  view_->SetDlgItemText(IDC_LOTTO_WIN_NUMS, u"1,2,3,4,5,5");
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_SEARCH);
  ASSERT_EQ(::SendMessage(list, LB_GETCOUNT, 0, 0), 1);
  EXPECT_EQ(ListText(list, 0), u"없음 : 1,2,3,4,5,5");
}

TEST_F(MurvaneAnalysisViewTest, AnalysingAllBetsRanksTheRowsAgainstTheChosenDraw) {
  SaveDraw(1100, {3, 11, 19, 27, 35, 43}, 7);
  CXTPReportRecords* rows = view_->m_reportBets.GetRecords();
  // The first game has all six numbers and counts for rank 1; the second has 3, 11 and 19 and
  // counts for rank 5. The total expected below, 1000005000, covers both. The other row shares no
  // number with the draw.
  auto* win = new murvane::CLottoBatNumRecord(1, u"25.01.01", 1100, u"[03,11,19,27,35,43]\r\n[03,11,19,01,02,04]", 2, 0,
                                              u"3,9", u"", 0);
  auto* lose = new murvane::CLottoBatNumRecord(2, u"25.01.01", 1100, u"[01,02,04,05,06,08]", 1, 0, u"", u"", 0);
  // The report takes over the records, so they are not deleted here. The pointers stay usable
  // while the report holds the rows.
  view_->m_reportBets.AddRecord(win);
  view_->m_reportBets.AddRecord(lose);
  ASSERT_EQ(rows->GetCount(), 2);
  MessageBoxes boxes;

  // Nothing chosen: the error, no question.
  ::SendDlgItemMessage(view_->GetSafeHwnd(), IDC_LOTTO_RESULT_COMBO, CB_RESETCONTENT, 0, 0);
  Command(IDC_LOTTO_ANALYSE);
  EXPECT_EQ(boxes.Last(), murvane::kAnalyseNoDrawMessage);
  // A single box proves that the error came instead of the question, not before it.
  ASSERT_EQ(boxes.shown.size(), 1u);

  ChooseDraw(1100);
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_ANALYSE);
  EXPECT_EQ(boxes.Last(), u"전체 배팅번호를 로또 1100 회차를 기준으로 당첨을 분석할까요?");
  WaitForJob();
  EXPECT_EQ(view_->m_nSelDrawNth, 1100);
  EXPECT_EQ(view_->m_szDrawNums, u"3,11,19,27,35,43");
  // The cast is valid only for number columns, so it must not be used for text cells.
  const auto number = [](CXTPReportRecord* r, int col) {
    return static_cast<CXTPReportRecordItemNumber*>(r->GetItem(col))->GetValue();
  };
  EXPECT_EQ(number(win, murvane::kBatColRank1), 1);
  EXPECT_EQ(number(win, murvane::kBatColRank5), 1);
  EXPECT_EQ(number(win, murvane::kBatColTotalPrize), 1000005000);
  EXPECT_EQ(number(lose, murvane::kBatColTotalPrize), 0);
  EXPECT_TRUE(lose->IsVisible());

  // A draw the store lacks leaves nothing of the earlier one: the rows are cleared, not ranked against 1100.
  ChooseDraw(999);
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_ANALYSE);
  WaitForJob();
  EXPECT_EQ(view_->m_szDrawNums, u"");
  EXPECT_EQ(number(win, murvane::kBatColRank1), 0);
  EXPECT_EQ(number(win, murvane::kBatColTotalPrize), 0);
  ChooseDraw(1100);

  // Choosing the draw with "즉시 분석" and "3등이상만" set analyses at once and hides the row without a win.
  ::SendDlgItemMessage(view_->GetSafeHwnd(), IDC_LOTTO_ANALYSE_AT_ONCE, BM_SETCHECK, BST_CHECKED, 0);
  ::SendDlgItemMessage(view_->GetSafeHwnd(), IDC_LOTTO_RANK3_ONLY, BM_SETCHECK, BST_CHECKED, 0);
  // No answer is queued and WaitForJob is not called, so the ranking has to be finished when the
  // message returns. The rows were cleared by the analysis before, which means the visible row
  // must have been ranked anew.
  Command(IDC_LOTTO_RESULT_COMBO, CBN_SELCHANGE);
  EXPECT_EQ(view_->GetDlgItemText(IDC_LOTTO_WIN_NUMS), u"3,11,19,27,35,43");
  EXPECT_TRUE(win->IsVisible());
  EXPECT_FALSE(lose->IsVisible());
}

class MurvaneModuleCombineTest : public MurvaneAnalysisViewTest {
 protected:
  bool StagesModule() const override { return true; }
};

TEST_F(MurvaneModuleCombineTest, ALoadedModuleCombinesAndItsGamesAreNew) {
  // Without the staged module the built-in combination would run, and the checks below would test
  // the wrong path.
  ASSERT_EQ(view_->m_szModuleName, u"Fake");
  view_->m_bNewGames = 0;
  view_->SetDlgItemText(IDC_LOTTO_GAMES, u"[07, 08, 09, 10, 11, 12]\r\n");
  // 0 is below the lower limit, so the module must be given 1, the middle value of opts=20,1,3.
  view_->SetDlgItemText(IDC_LOTTO_OPTION2, u"0");
  // Three candidates cannot fill a game of six, yet the module is still called: it decides itself
  // what to make of them.
  Candidates({3, 14, 25});
  MessageBoxes boxes;
  boxes.answers = {IDYES};
  Command(IDC_LOTTO_COMBINE);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.Last().find(u"* 조합 모듈 : Fake"), std::u16string::npos);
  WaitForJob();
  // The module's text replaces the games: its own game, then the normalised list it was given.
  EXPECT_EQ(WithoutCr(view_->GetDlgItemText(IDC_LOTTO_GAMES)), u"[01, 02, 03, 04, 05, 06]\n07,08,09,10,11,12");
  EXPECT_EQ(view_->m_bNewGames, 1);
  EXPECT_EQ(view_->m_nGameCnt, 2);
  // What the module was handed: the kind, the chosen numbers, the clamped options and the existing games.
  const std::u16string told(reinterpret_cast<const char16_t*>(view_->m_pModuleOutput2));
  // 3..25 is the smallest and the largest of the chosen numbers.
  EXPECT_NE(told.find(u"kind=1 3..25 per=6"), std::u16string::npos) << platform::WideToUtf8(told);
  EXPECT_NE(told.find(u"opts=20,1,3"), std::u16string::npos) << platform::WideToUtf8(told);
  EXPECT_NE(told.find(u"chosen=3;14;25;"), std::u16string::npos);
  EXPECT_NE(told.find(u"existing=1 first=07,08,09,10,11,12:1"), std::u16string::npos);
}

TEST_F(MurvaneModuleCombineTest, TheModuleStaysBoundWhileAJobRuns) {
  ASSERT_FALSE(view_->m_szModuleInfo.empty());
  std::atomic<bool> running{false};
  // The job does nothing but wait for its stop flag, which keeps the view busy for as long as the
  // test needs.
  ASSERT_TRUE(view_->m_jobs.Start(murvane::kJobCombine, [&running](const std::atomic<bool>& stop) {
    running = true;
    while (!stop) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }));
  // Waits until the job's thread has really started, so that the module change below meets a
  // running job.
  Spin(2000, [&running] { return running.load(); });
  HWND modules = ::GetDlgItem(view_->GetSafeHwnd(), 3055);
  ASSERT_NE(modules, nullptr);
  ::SendMessage(modules, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  MessageBoxes boxes;
  // Setting the selection by message does not notify the view, so the notification is sent by
  // hand.
  Command(3055, CBN_SELCHANGE);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_FALSE(view_->m_szModuleInfo.empty());
  EXPECT_EQ(view_->m_szModuleName, u"Fake");
  // A refused change must also be undone in the combo, or it would show no module while Fake is
  // still bound.
  EXPECT_EQ(::SendMessage(modules, CB_GETCURSEL, 0, 0), 0) << "the bound module's entry is shown again";
  // Sets the flag the job polls; otherwise its loop would never end.
  view_->m_jobs.Stop();
}
