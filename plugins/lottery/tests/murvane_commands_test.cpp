// The generator view's small commands in the real plug-in: Murvane loaded from
// the stage, its view created under a window, commands sent as the controls
// send them; message boxes and the shell answered by their test hooks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <string>
#include <vector>

#include "app_run_setting.h"
#include "base_views.h"
#include "login_info.h"
#include "lotto_records.h"
#include "murvane_dlg.h"
#include "murvane_test_host.h"
#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"

namespace {

const std::u16string kMurvane = platform::Utf8ToWide(KV_MURVANE_PLUGIN);

// Each test runs against a freshly loaded plug-in: the inherited host opens, the loader creates
// the modules under main_, and window 0 becomes view_. The tests then send window messages to
// hwnd_ and read the results from the controls as well as from the view's own members, so a
// handler that updates only one of the two is noticed.
class MurvaneCommandsTest : public murvane_test::HostFixture<> {
 protected:
  void SetUp() override {
    // A fatal assertion inside a helper only returns from that helper. The wrapper makes SetUp
    // stop too, so no plug-in is loaded into a host that failed to open.
    ASSERT_NO_FATAL_FAILURE(OpenHost());
    ASSERT_NE(h_ = murvane_test::LoadMurvane(loader_), nullptr);
    ASSERT_EQ(murvane_test::CreateModules(loader_, h_, &main_, &shared_, "lotto"), 1);
    CWnd* wnd = loader_.GetNthWndPtr(h_, 0);
    ASSERT_NE(wnd, nullptr);
    // The cast checks nothing by itself. The class name compared next confirms the type before a
    // test touches any CMurvaneDlg member.
    view_ = static_cast<murvane::CMurvaneDlg*>(wnd);
    ASSERT_STREQ(view_->GetRuntimeClass()->m_lpszClassName, "CMurvaneDlg");
    hwnd_ = view_->GetSafeHwnd();
    ASSERT_NE(hwnd_, nullptr);
  }
  // The hooks are lambdas that capture locals of the test body by reference, and those locals are
  // gone by now. They are removed before CloseHost so that nothing running during the close can
  // call into them. GoogleTest also runs this when SetUp failed.
  void TearDown() override {
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    platform::ui::SetPrintDialogHook(nullptr);
    platform::ui::SetPageSetupDialogHook(nullptr);
    CloseHost();
  }
  // WM_COMMAND as control `id` sends it.
  void Command(int id, UINT code) {
    ::SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(::GetDlgItem(hwnd_, id)));
  }
  void SetText(int id, const std::u16string& text) {
    // A missing control ends only this helper; the calling test goes on with the failure recorded.
    ASSERT_NE(::GetDlgItem(hwnd_, id), nullptr) << id;
    ::SetDlgItemText(hwnd_, id, text.c_str());
  }
  std::u16string Text(int id) { return view_->GetDlgItemText(id); }

  murvane::CMurvaneDlg* view_ = nullptr;
  HWND hwnd_ = nullptr;
};

TEST_F(MurvaneCommandsTest, ResetAsksAndEmptiesTheGamesOnlyOnYes) {
  std::vector<platform::ui::MessageBoxRequest> asked;
  // Captured by reference below, so changing it between two clicks changes the reply without
  // installing another hook.
  int answer = IDNO;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    asked.push_back(r);
    return answer;
  });
  const std::u16string games = u"1,2,3,4,5,6\r\n7,8,9,10,11,12";
  // The member and the edit are filled separately because the test checks both: No must leave both
  // alone, and Yes must empty both.
  view_->m_szGames = games;
  SetText(IDC_LOTTO_GAMES, games);
  Command(IDC_LOTTO_RESET, BN_CLICKED);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, u"현재 로또 번호를 삭제할까요?\n\n이전 자료는 삭제됩니다.");
  EXPECT_EQ(asked[0].caption, u"QUESTION");
  // The low four bits of a message box type hold the button set. The mask drops the icon and
  // default-button flags, which this test leaves open.
  EXPECT_EQ(asked[0].type & 0xF, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(view_->m_szGames, games);
  // The edit gives its lines back with LF ends although CR LF was put in, while m_szGames keeps
  // the CR LF. The two expectations therefore differ in form, not in content.
  EXPECT_EQ(platform::WideToUtf8(Text(IDC_LOTTO_GAMES)), "1,2,3,4,5,6\n7,8,9,10,11,12");

  answer = IDYES;
  Command(IDC_LOTTO_RESET, BN_CLICKED);
  // The total over both clicks: the second click asked once more and did not reuse the earlier No.
  EXPECT_EQ(asked.size(), 2u);
  EXPECT_EQ(view_->m_szGames, u"");
  EXPECT_EQ(Text(IDC_LOTTO_GAMES), u"");
}

TEST_F(MurvaneCommandsTest, ShopAndLogoOpenTheirPagesInTheProgramFolder) {
  std::vector<platform::ui::ShellExecuteRequest> opened;
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(r);
    return true;
  });
  // Set by hand after the view exists, so the expected folder and addresses do not depend on
  // stored settings. The two addresses differ, which ties each request to the control that caused
  // it.
  view_->m_szExeDir = u"/opt/korvath/";
  view_->m_szPrinterShopUrl = u"https://shop.example.com/printer?id=370";
  view_->m_szMakerSiteUrl = u"https://maker.example.com/";
  Command(IDC_LOTTO_BUY_PRINTER, BN_CLICKED);
  Command(IDC_LOTTO_LOGO, STN_CLICKED);
  // Fatal, because the lines below index both entries.
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].operation, u"open");
  EXPECT_EQ(opened[0].file, u"https://shop.example.com/printer?id=370");
  EXPECT_EQ(opened[0].directory, u"/opt/korvath/");
  EXPECT_EQ(opened[1].operation, u"open");
  EXPECT_EQ(opened[1].file, u"https://maker.example.com/");
  EXPECT_EQ(opened[1].directory, u"/opt/korvath/");
}

// One game costs 0.1 in the amount's unit, so 3 lines give 0.3, 1,000 games give 100.0 and an
// amount of 2.5 gives back 25 games. The steps share one view and build on each other: later
// expectations rely on values left by earlier ones.
TEST_F(MurvaneCommandsTest, GamesTextCountAndAmountEditsFollowEachOther) {
  // An empty games text counts one line and shows the amount 0.1.
  SetText(IDC_LOTTO_GAMES, u"");
  Command(IDC_LOTTO_GAMES, EN_CHANGE);
  EXPECT_EQ(view_->m_nLineCnt, 1);
  EXPECT_EQ(Text(IDC_LOTTO_LINE_COUNT), u"1");
  EXPECT_EQ(Text(IDC_LOTTO_AMOUNT), u"0.1");
  SetText(IDC_LOTTO_GAMES, u"1,2,3,4,5,6\r\n7,8,9,10,11,12\r\n13,14,15,16,17,18");
  Command(IDC_LOTTO_GAMES, EN_CHANGE);
  EXPECT_EQ(view_->m_nLineCnt, 3);
  EXPECT_EQ(Text(IDC_LOTTO_LINE_COUNT), u"3");
  EXPECT_EQ(Text(IDC_LOTTO_AMOUNT), u"0.3");

  // Typing 1,000 games shows the amount 100.0 and leaves the typed text alone.
  SetText(IDC_LOTTO_GAME_COUNT, u"1,000");
  Command(IDC_LOTTO_GAME_COUNT, EN_UPDATE);
  // The thousands separator is accepted: "1,000" is read as 1000, not as 1.
  EXPECT_EQ(view_->m_nLottoMaxCnt, 1000);
  EXPECT_DOUBLE_EQ(view_->m_dPrice, 100.0);
  EXPECT_EQ(Text(IDC_LOTTO_AMOUNT), u"100.0");
  EXPECT_EQ(Text(IDC_LOTTO_GAME_COUNT), u"1,000");
  // The guard has to stand at 1 again after the count handler has written the amount; at 0 the
  // amount edit would be ignored, as the last step shows.
  EXPECT_EQ(view_->m_bPriceGuard, 1);

  // Typing the amount 2.5 shows 25 games and leaves the typed amount alone.
  SetText(IDC_LOTTO_AMOUNT, u"2.5");
  Command(IDC_LOTTO_AMOUNT, EN_UPDATE);
  // The line count now follows the amount, although the games text still holds three lines.
  EXPECT_EQ(view_->m_nLineCnt, 25);
  EXPECT_EQ(Text(IDC_LOTTO_GAME_COUNT), u"25");
  EXPECT_EQ(Text(IDC_LOTTO_AMOUNT), u"2.5");
  EXPECT_EQ(view_->m_bCountGuard, 1);

  // An empty text changes nothing; a cleared guard ignores the edit.
  SetText(IDC_LOTTO_GAME_COUNT, u"");
  Command(IDC_LOTTO_GAME_COUNT, EN_UPDATE);
  // Still 1000 from the typed count: the amount edit changed m_nLineCnt and the shown count, but
  // not this member.
  EXPECT_EQ(view_->m_nLottoMaxCnt, 1000);
  EXPECT_EQ(Text(IDC_LOTTO_AMOUNT), u"2.5");
  // m_bPriceGuard gates the amount edit's handler. An amount of 9 would mean 90 games, so a line
  // count that stays at 25 proves the edit was ignored.
  view_->m_bPriceGuard = 0;
  SetText(IDC_LOTTO_AMOUNT, u"9");
  Command(IDC_LOTTO_AMOUNT, EN_UPDATE);
  EXPECT_EQ(view_->m_nLineCnt, 25);
  view_->m_bPriceGuard = 1;
}

TEST_F(MurvaneCommandsTest, TypingIntoTheGameCountUpdatesTheAmount) {
  // Keys typed into the real edit, with no notification sent by the test.
  SetText(IDC_LOTTO_GAME_COUNT, u"");
  // Key events go to the Qt widget behind the window handle, so the edit itself has to produce the
  // notification that the other tests send by hand.
  QWidget* edit = platform::ui::WidgetOf(::GetDlgItem(hwnd_, IDC_LOTTO_GAME_COUNT));
  ASSERT_NE(edit, nullptr);
  // A hidden window cannot take the keyboard focus, so the host is shown first and the pending
  // events are processed before the focus is checked.
  main_.ShowWindow(SW_SHOW);
  ::SetFocus(::GetDlgItem(hwnd_, IDC_LOTTO_GAME_COUNT));
  QApplication::processEvents();
  ASSERT_EQ(::GetFocus(), ::GetDlgItem(hwnd_, IDC_LOTTO_GAME_COUNT));
  for (const char* key : {"4", "0"}) {
    // The key code and the text must agree: for "4" the code is Qt::Key_0 + 4, which is Qt::Key_4,
    // and the text is what the edit inserts.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (key[0] - '0'), Qt::NoModifier, QString::fromLatin1(key));
    QApplication::sendEvent(edit, &press);
  }
  EXPECT_EQ(Text(IDC_LOTTO_GAME_COUNT), u"40");
  // After both keys the text is "40", and 40 games at 0.1 each give 4.0.
  EXPECT_EQ(view_->m_nLottoMaxCnt, 40);
  EXPECT_EQ(Text(IDC_LOTTO_AMOUNT), u"4.0");
}

TEST_F(MurvaneCommandsTest, AdTextIsStoredAtOnceOnlyWhenItChanged) {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileString(u"Setting", u"Lotto-m_szUserPPLText", nullptr);
  view_->m_szUserPPLText = u"행운 복권방";
  ::SetFocus(main_.GetSafeHwnd());
  // Differs from the current text only by the spaces around it. Trimmed, it is equal, so losing
  // the focus must not write the profile.
  SetText(IDC_LOTTO_AD_TEXT, u"  행운 복권방 ");
  Command(IDC_LOTTO_AD_TEXT, EN_KILLFOCUS);
  EXPECT_EQ(profile.GetProfileString(u"Setting", u"Lotto-m_szUserPPLText", u"<none>"), u"<none>");
  EXPECT_EQ(view_->m_szUserPPLText, u"행운 복권방");

  // The leading space and the trailing line end are trimmed before the text is kept and stored.
  SetText(IDC_LOTTO_AD_TEXT, u" 대박 복권방\r\n");
  Command(IDC_LOTTO_AD_TEXT, EN_KILLFOCUS);
  EXPECT_EQ(view_->m_szUserPPLText, u"대박 복권방");
  EXPECT_EQ(profile.GetProfileString(u"Setting", u"Lotto-m_szUserPPLText", u"<none>"), u"대박 복권방");
}

TEST_F(MurvaneCommandsTest, MatchLimitIsTheChosenItemsData) {
  const HWND combo = ::GetDlgItem(hwnd_, IDC_LOTTO_MATCH_EXCLUDE);
  ASSERT_NE(combo, nullptr);
  ::SendMessage(combo, CB_RESETCONTENT, 0, 0);
  // The data differ from the positions (position 1 carries 5), so a handler that used the selected
  // index instead of the item data would fail.
  for (int n : {4, 5, 6}) {
    const std::u16string item = platform::Utf8ToWide(std::to_string(n) + "개 일치 제외");
    // The data are attached at the index the combo returns, which stays right even if the combo
    // places the item elsewhere than at the end.
    const LRESULT i = ::SendMessage(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    ::SendMessage(combo, CB_SETITEMDATA, static_cast<WPARAM>(i), n);
  }
  view_->m_nMaxMatchExclude = 4;
  ::SendMessage(combo, CB_SETCURSEL, 1, 0);
  Command(IDC_LOTTO_MATCH_EXCLUDE, CBN_SELCHANGE);
  EXPECT_EQ(view_->m_nMaxMatchExclude, 5);
  ::SendMessage(combo, CB_SETCURSEL, 2, 0);
  Command(IDC_LOTTO_MATCH_EXCLUDE, CBN_SELCHANGE);
  EXPECT_EQ(view_->m_nMaxMatchExclude, 6);
  ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(-1), 0);  // no selection: kept
  Command(IDC_LOTTO_MATCH_EXCLUDE, CBN_SELCHANGE);
  EXPECT_EQ(view_->m_nMaxMatchExclude, 6);
}

TEST_F(MurvaneCommandsTest, Rank3OnlyHidesBetRowsWithoutARank1To3Win) {
  CXTPReportModel& bets = view_->m_reportBets;
  const char16_t* captions[] = {u"1등당첨", u"2등당첨", u"3등당첨"};
  // Only columns not found by caption are added, so the view's own columns are not doubled.
  for (int k = 0; k < 3; ++k)
    if (!bets.GetColumns()->Find(captions[k]))
      bets.AddColumn(new CXTPReportColumn(murvane::kBatColRank1 + k, captions[k], 50));
  // Clicking on an empty list changes nothing.
  ::CheckDlgButton(hwnd_, IDC_LOTTO_RANK3_ONLY, BST_CHECKED);
  Command(IDC_LOTTO_RANK3_ONLY, BN_CLICKED);
  EXPECT_EQ(view_->m_bRank3Only, 1);
  EXPECT_EQ(bets.GetRecords()->GetCount(), 0);

  // Wins of rank 1 to 3 for each row. Rows 2 and 3 have one of them, which gives the pattern
  // "0110" once the filter runs.
  const int ranks[][3] = {{0, 0, 0}, {0, 0, 2}, {1, 0, 0}, {0, 0, 0}};
  for (const auto& r : ranks) {
    auto* row = new murvane::CLottoBatNumRecord(bets.GetRecords()->GetCount() + 1, u"2026-12-19", 1150,
                                                u"1,2,3,4,5,6", 1, 0, u"", u"", 0);
    // Ranks count from 1 in SetRankCount and from 0 in the table, hence k + 1.
    for (int k = 0; k < 3; ++k) row->SetRankCount(k + 1, r[k]);
    row->SetRankCount(5, 3);  // rank 5 does not count
    bets.GetRecords()->Add(row);
  }
  auto visible = [&] {
    std::string out;
    // Hidden rows stay in the record list, so the string has one digit for every row, in order.
    for (int i = 0; i < bets.GetRecords()->GetCount(); ++i) out += bets.GetRecords()->GetAt(i)->IsVisible() ? '1' : '0';
    return out;
  };
  // The box is still checked from the empty-list step; the click is sent again so that the filter
  // runs over the rows added since.
  Command(IDC_LOTTO_RANK3_ONLY, BN_CLICKED);
  EXPECT_EQ(visible(), "0110");
  ::CheckDlgButton(hwnd_, IDC_LOTTO_RANK3_ONLY, BST_UNCHECKED);
  Command(IDC_LOTTO_RANK3_ONLY, BN_CLICKED);
  EXPECT_EQ(view_->m_bRank3Only, 0);
  EXPECT_EQ(visible(), "1111");
}

TEST_F(MurvaneCommandsTest, ChosenColourMarksAndIsStoredAtOnce) {
  platform::ApplicationProfile& profile = platform::AppProfile();
  // Removed first, so the value read at the end can only come from this selection; the default -7
  // would show that nothing was stored.
  profile.WriteProfileString(u"Setting", u"Lotto-m_rgbBox", nullptr);
  const HWND combo = ::GetDlgItem(hwnd_, IDC_LOTTO_COLOUR);
  ASSERT_NE(combo, nullptr);
  // The colour combo's item for red (COLORREF 0x000000FF).
  int red = -1;
  const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count && red < 0; ++i)
    if (static_cast<COLORREF>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == 0x000000FFu) red = i;
  ASSERT_GE(red, 0);
  // If the mark were red already, the checks below would pass without the handler doing anything.
  ASSERT_NE(view_->m_rgbBox, 0x000000FFu);
  ::SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(red), 0);
  Command(IDC_LOTTO_COLOUR, CBN_SELCHANGE);
  EXPECT_EQ(view_->m_rgbBox, 0x000000FFu);
  EXPECT_EQ(view_->m_rgbText, 0x000000FFu);
  EXPECT_EQ(profile.GetProfileInt(u"Setting", u"Lotto-m_rgbBox", -7), 0x000000FFu);
}

// A click on a toolbar button, as the mouse gives it.
void ClickToolbarButton(CXTPToolBar& bar, int id) {
  CXTPControls* controls = bar.GetControls();
  for (int i = 0; i < controls->GetCount(); ++i) {
    if (controls->GetAt(i)->GetID() != id) continue;
    // A button without a laid-out rectangle could not be hit, so an empty one fails here and not
    // as a click that silently misses.
    const CRect r = bar.GetControlRect(i);
    ASSERT_FALSE(r.IsRectEmpty()) << id;
    const LPARAM at = MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y);
    ::SendMessage(bar.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessage(bar.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    return;
  }
  FAIL() << "no toolbar button " << id;
}

TEST_F(MurvaneCommandsTest, TheToolbarsPrintButtonRunsThePrintCommandAndPageSetupDoesNothing) {
  ASSERT_NE(view_->m_wndToolBar.GetSafeHwnd(), nullptr);
  int printDialogs = 0, pageSetups = 0;
  // Counts the call and answers Cancel, so the print command ends without a dialog or a printer.
  platform::ui::SetPrintDialogHook([&](CPrintDialog&) -> INT_PTR {
    ++printDialogs;
    return IDCANCEL;
  });
  platform::ui::SetPageSetupDialogHook([&](CPageSetupDialog&) -> INT_PTR {
    ++pageSetups;
    return IDCANCEL;
  });
  platform::ui::SetMessageBoxTestHook([](const platform::ui::MessageBoxRequest&) { return IDCANCEL; });
  // Lays the buttons out before their rectangles are used for the clicks.
  view_->m_wndToolBar.RecalcLayout();
  ClickToolbarButton(view_->m_wndToolBar, ID_FILE_PRINT);
  EXPECT_EQ(printDialogs, 1);
  ClickToolbarButton(view_->m_wndToolBar, ID_FILE_PAGE_SETUP);
  // The count stays at 1, so the page setup button did not run the print command either.
  EXPECT_EQ(printDialogs, 1);
  EXPECT_EQ(pageSetups, 0);
}

}  // namespace
