// The generator view as the launcher gets it: Murvane loaded from the stage,
// its view created by the plug-in frame under a real (offscreen) host window,
// seen through its controls, its reports and the application profile.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "base_views.h"
#include "button_st.h"
#include "murvane_dlg.h"
#include "login_info.h"
#include "lotto_kinds.h"
#include "platform/base/codepage.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/kits/report/report_control.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/dc.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "murvane_test_host.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "str_clipboard.h"
#include "test_env.h"

namespace {

const std::u16string kMurvane = platform::Utf8ToWide(KV_MURVANE_PLUGIN);
const char16_t kSection[] = u"Setting";

// The host's main window; it records the messages posted to it.
class HostWnd : public CWnd {
 public:
  std::vector<MSG> received;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_NCLBUTTONDOWN) received.push_back(MSG{m_hWnd, message, wParam, lParam, 0, {}});
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

using murvane_test::Pump;

std::u16string Text(HWND h) { return platform::ui::GetWindowTextString(h); }

CRect ChildRect(HWND parent, HWND child) {
  RECT r{};
  ::GetWindowRect(child, &r);
  POINT a{r.left, r.top}, b{r.right, r.bottom};
  ::ScreenToClient(parent, &a);
  ::ScreenToClient(parent, &b);
  return CRect(a.x, a.y, b.x, b.y);
}

std::u16string ProfileText(const char16_t* key) {
  return platform::AppProfile().GetProfileString(kSection, key, u"(none)");
}
int ProfileInt(const char16_t* key) {
  return static_cast<int>(platform::AppProfile().GetProfileInt(kSection, key, -12345));
}

class MurvaneViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    platform::AppProfile().WriteProfileString(kSection, nullptr, nullptr);
    dir_ = murvane_test::MakeProgramFolder("murvane_view");
    platform::SetProgramFolderForTesting(dir_);
    ASSERT_NO_FATAL_FAILURE(murvane_test::OpenHost(host_, settings_, user_, search_, shared_));
  }
  void TearDown() override {
    Close();
    murvane_test::CloseHost(loader_, host_, settings_);
    platform::SetProgramFolderForTesting("");
  }

  // The generator view in the host's area under the title bar (820 x 684).
  HWND Open() {
    CWnd* view = murvane_test::OpenGeneratorView(loader_, h_, &host_, &shared_);
    view_ = view ? view->GetSafeHwnd() : nullptr;
    Pump();
    return view_;
  }
  // Unloading destroys the view, which saves its settings.
  void Close() {
    if (!h_) return;
    loader_.UnloadAllDLLs();
    h_ = nullptr;
    view_ = nullptr;
  }
  HWND Item(int id) const { return ::GetDlgItem(view_, id); }
  CXTPReportControl* Report(int id) const {
    return dynamic_cast<CXTPReportControl*>(CWnd::FromHandle(Item(id)));
  }
  void Command(int id, UINT code) {
    ::SendMessage(view_, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(Item(id)));
  }

  std::string dir_;
  HostWnd host_;
  CPluginLoader loader_;
  HINSTANCE h_ = nullptr;
  HWND view_ = nullptr;
  app_run_setting_s settings_{};
  login_info_s user_{};
  search_condition_s search_{};
  SharedWnds_s shared_{};
};

// Every control of form 3007.
const int kFormIds[] = {3000, 3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010, 3011, 3012, 3013, 3014,
                        3015, 3016, 3017, 3018, 3019, 3020, 3021, 3022, 3024, 3025, 3026, 3027, 3028, 3029, 3030,
                        3031, 3032, 3033, 3034, 3035, 3037, 3038, 3039, 3040, 3043, 3044, 3045, 3046, 3047, 3048,
                        3049, 3050, 3051, 3052, 3053, 3054, 3055, 3056, 3057, 3058, 3059, 3060, 3061, 3062, 3063,
                        3065, 3502, 3503, 3504, 4016, 4017, 1059, 1061, 1063, 1067, 1068};

TEST_F(MurvaneViewTest, TheFormAndItsTabsFitTheHostArea) {
  ASSERT_NE(Open(), nullptr);
  CRect client;
  ::GetClientRect(view_, &client);
  ASSERT_EQ(client.Width(), 820);
  ASSERT_EQ(client.Height(), 684);
  // The lower tab's top-edge row is laid out by pixels below; the rest of the form lies in the view.
  const int row[] = {3045, 3052, 3065, 3053, 3054, 3061, 3046, 3029, 3030};
  for (int id : kFormIds) {
    HWND h = Item(id);
    ASSERT_NE(h, nullptr) << id;
    if (std::find(std::begin(row), std::end(row), id) != std::end(row)) continue;
    const CRect r = ChildRect(view_, h);
    EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= client.right && r.bottom <= client.bottom)
        << id << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
  }
  // The upper tab ends at the group box's left and bottom edges, the lower tab
  // takes the full width from one pixel below it.
  const CRect group = ChildRect(view_, Item(1059));
  const CRect upper = ChildRect(view_, Item(2010));
  const CRect lower = ChildRect(view_, Item(2015));
  EXPECT_EQ(upper, CRect(0, 0, group.left, group.bottom));
  EXPECT_EQ(lower, CRect(0, group.bottom + 1, client.right, client.bottom));
  // The toolbar lies above the group box, beside the upper tab, inside the view.
  const CRect bar = ChildRect(view_, Item(0xE800));
  EXPECT_EQ(bar.left, upper.right);
  EXPECT_LE(bar.bottom, group.top + 4);  // the group's frame runs through its caption
  EXPECT_LE(bar.right, client.right);
  // The row: 200 pixels right of the tab's left edge, 5 pixels apart, 23 high.
  const int widths[] = {260, 50, 50, 70, 80, 70, 60, 100, 50};
  int x = lower.left + 200;
  for (size_t i = 0; i < std::size(row); ++i) {
    const CRect r = ChildRect(view_, Item(row[i]));
    EXPECT_EQ(r.left, x) << row[i];
    EXPECT_EQ(r.top, lower.top) << row[i];
    EXPECT_EQ(r.Width(), widths[i]) << row[i];
    if (row[i] != 3045) {
      EXPECT_EQ(r.Height(), 23) << row[i];
    }
    x += widths[i] + 5;
  }
  // A larger host area: the lower tab keeps its corner and stretches.
  ::MoveWindow(view_, 0, 36, 1000, 800, TRUE);
  Pump();
  EXPECT_EQ(ChildRect(view_, Item(2015)), CRect(lower.left, lower.top, 1000, 800));
  EXPECT_EQ(ChildRect(view_, Item(2010)), upper);
}

TEST_F(MurvaneViewTest, StartUpFillsCombosListsAndEditsFromTheStoredSettings) {
  platform::ApplicationProfile& profile = platform::AppProfile();
  profile.WriteProfileInt(kSection, u"Lotto-m_nGameType", 5);
  profile.WriteProfileInt(kSection, u"Lotto-m_nMaxBlankGap", 7);
  profile.WriteProfileInt(kSection, u"Lotto-m_nGapMax", 11);
  profile.WriteProfileInt(kSection, u"Lotto-m_nGapCnt", 4);
  profile.WriteProfileInt(kSection, u"Lotto-m_nLineCnt", 12);
  profile.WriteProfileInt(kSection, u"Lotto-m_nLimitEndNum", 69);
  profile.WriteProfileString(kSection, u"Lotto-m_szUserPPLText", u"line one\r\r\nline two");
  ASSERT_NE(Open(), nullptr);

  // The lottery kinds, the stored kind selected.
  HWND kinds = Item(3050);
  const std::vector<murvane::LotteryKindEntry> entries = murvane::LotteryKinds();
  ASSERT_EQ(::SendMessage(kinds, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(entries.size()));
  const int sel = static_cast<int>(::SendMessage(kinds, CB_GETCURSEL, 0, 0));
  ASSERT_GE(sel, 0);
  EXPECT_EQ(::SendMessage(kinds, CB_GETITEMDATA, sel, 0), 5);
  // The match limit shows 6 of 4, 5, 6.
  HWND match = Item(3051);
  ASSERT_EQ(::SendMessage(match, CB_GETCOUNT, 0, 0), 3);
  const int matchSel = static_cast<int>(::SendMessage(match, CB_GETCURSEL, 0, 0));
  EXPECT_EQ(::SendMessage(match, CB_GETITEMDATA, matchSel, 0), 6);
  CComboBox* matchCombo = static_cast<CComboBox*>(CWnd::FromHandle(match));
  EXPECT_EQ(matchCombo->GetLBText(matchSel), u"6개 일치 제외");

  // The number list: 45 unchecked numbers over the hidden candidate list.
  CXTPReportControl* nums = Report(2017);
  ASSERT_NE(nums, nullptr);
  EXPECT_EQ(nums->GetRecords()->GetCount(), 45);
  EXPECT_FALSE(::IsWindowVisible(Item(3021)) && ::IsWindowVisible(Item(2017)) &&
               ChildRect(view_, Item(3021)) != ChildRect(view_, Item(2017)));
  EXPECT_EQ(ChildRect(view_, Item(2017)), ChildRect(view_, Item(3021)));
  for (int id : {2011, 2016}) EXPECT_NE(Report(id), nullptr) << id;

  // Edits: option 1 starts at 20 whatever was stored, the others show the stored values.
  EXPECT_EQ(Text(Item(3057)), u"20");
  EXPECT_EQ(Text(Item(3058)), u"11");
  EXPECT_EQ(Text(Item(3059)), u"4");
  EXPECT_EQ(Text(Item(3025)), u"12");
  EXPECT_EQ(Text(Item(3032)), u"69");
  EXPECT_EQ(Text(Item(3049)), u"닉네임");
  EXPECT_EQ(Text(Item(3503)), u"1");
  EXPECT_EQ(Text(Item(3504)), u"-1");
  // The edit shows the stored advertisement text, line by line.
  std::u16string ad = Text(Item(3018));
  std::erase(ad, u'\r');
  EXPECT_EQ(ad, u"line one\nline two");
  EXPECT_EQ(::SendMessage(Item(3012), EM_GETLIMITTEXT, 0, 0), 0x7FFFFFFE);
  int lower = 0, upper = 0;
  ::SendMessage(Item(3019), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
  EXPECT_EQ(lower, 5);
  EXPECT_EQ(upper, 30000);
  // The draw store lies in the program's Settings folder.
  EXPECT_TRUE(std::filesystem::exists(dir_ + "/Settings/data.db"));

  // A second initial update does nothing.
  ::SetWindowText(Item(3057), u"33");
  ::SendMessage(view_, WM_INITIALUPDATE, 0, 0);
  EXPECT_EQ(Text(Item(3057)), u"33");
  EXPECT_EQ(::SendMessage(kinds, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(entries.size()));
  EXPECT_EQ(::SendMessage(match, CB_GETCOUNT, 0, 0), 3);
}

TEST_F(MurvaneViewTest, AKindChangeSetsTheKindsValuesAndIsSaved) {
  ASSERT_NE(Open(), nullptr);
  HWND kinds = Item(3050);
  EXPECT_EQ(Text(Item(3032)), u"45");
  int powerBall = -1;
  for (int i = 0; i < ::SendMessage(kinds, CB_GETCOUNT, 0, 0); ++i)
    if (::SendMessage(kinds, CB_GETITEMDATA, i, 0) == 5) powerBall = i;
  ASSERT_GE(powerBall, 0);
  ::SendMessage(kinds, CB_SETCURSEL, powerBall, 0);
  Command(3050, CBN_SELCHANGE);
  // An option past the int range is held at its end.
  ::SetWindowText(Item(3059), u"99,999,999,999");
  EXPECT_EQ(Text(Item(3033)), u"1");
  EXPECT_EQ(Text(Item(3032)), u"69");
  EXPECT_EQ(Text(Item(3034)), u"5");
  Close();
  EXPECT_EQ(ProfileInt(u"Lotto-m_nGameType"), 5);
  EXPECT_EQ(ProfileText(u"Lotto-m_szCurGameTitle"), u"5.US-PowerBall");
  EXPECT_EQ(ProfileInt(u"Lotto-m_nLimitEndNum"), 69);
  EXPECT_EQ(ProfileInt(u"Lotto_ExtractNumCnt"), 5);
  EXPECT_EQ(ProfileInt(u"Lotto-m_nGapCnt"), INT_MAX);
}

TEST_F(MurvaneViewTest, AnEmptyProfileGivesTheDefaultsAndTheSaveWritesThemBack) {
  platform::AppProfile().WriteProfileInt(kSection, u"Lotto-m_nMaxBlankGap", 7);
  platform::AppProfile().WriteProfileString(kSection, u"Lotto-m_szDataFilePath", u"/elsewhere/data.db");
  ASSERT_NE(Open(), nullptr);
  // Options come from their edits, commas removed; an empty edit keeps the field.
  ::SetWindowText(Item(3058), u"1,2");
  ::SetWindowText(Item(3059), u"");
  // The host's close command saves at once.
  platform::AppProfile().WriteProfileString(kSection, u"LottoMaxCnt", nullptr);
  loader_.SendMessageToAllModule(2, 109, 0, 0, nullptr);
  EXPECT_EQ(ProfileInt(u"LottoMaxCnt"), 30);
  Close();

  struct Key {
    const char16_t* key;
    int value;
  } const ints[] = {{u"Lotto-m_nGameType", 1},       {u"Lotto-m_nMaxBlankGap", 20},  {u"Lotto-m_nGapMax", 12},
                    {u"Lotto-m_nGapCnt", 3},         {u"Lotto-m_bPrintAdMsg", 1},    {u"Lotto-m_rgbBox", 0x00FF0000},
                    {u"Lotto-m_nLimitStartNum", 1},  {u"Lotto-m_nLimitEndNum", 45},  {u"Lotto_ExtractNumCnt", 6},
                    {u"Lotto-m_nLineCnt", 0},        {u"LottoMaxCnt", 30},           {u"Lotto-m_nBonusNumLimit", 0},
                    {u"m_bSwapEnglishLastName", 0}};
  for (const Key& k : ints) EXPECT_EQ(ProfileInt(k.key), k.value) << platform::WideToUtf8(k.key);
  EXPECT_EQ(ProfileText(u"Lotto-m_szDataFilePath"), platform::ProgramFolderW() + u"Settings\\data.db");
  EXPECT_EQ(ProfileText(u"Lotto-m_szNickName"), u"닉네임");
  EXPECT_EQ(ProfileText(u"Lotto-m_szCurGameTitle"), u"1.KR-로또(6/45)");
  EXPECT_EQ(ProfileText(u"Lotto-m_szUserPPLText"), u"");
  EXPECT_EQ(ProfileText(u"Lotto-m_szExcelDataFile"), u"");
}

TEST_F(MurvaneViewTest, ChosenNumbersFromTheNumberListAndTheCandidateList) {
  ASSERT_NE(Open(), nullptr);
  CXTPReportControl* nums = Report(2017);
  ASSERT_NE(nums, nullptr);
  ASSERT_EQ(nums->GetRows()->GetCount(), 45);
  // Checking the cells of 4 and 17 (column 3), each as the report tells it.
  for (int index : {3, 16}) {
    CXTPReportRow* row = nums->GetRows()->GetAt(index);
    ASSERT_NE(row, nullptr);
    CXTPReportRecordItem* item = row->GetRecord()->GetItem(3);
    ASSERT_NE(item, nullptr);
    item->SetChecked(TRUE);
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = nums->GetSafeHwnd();
    nm.hdr.idFrom = 2017;
    nm.hdr.code = XTP_NM_REPORT_CHECKED;
    nm.pRow = row;
    nm.pItem = item;
    nm.pColumn = nums->GetColumns()->GetAt(3);
    ::SendMessage(view_, WM_NOTIFY, 2017, reinterpret_cast<LPARAM>(&nm));
  }
  EXPECT_EQ(Text(Item(1068)), u"조합할 전체숫자: 2");
  EXPECT_EQ(Text(Item(3060)), u"4,17");

  // The candidate list: its selected numbers, once each and ascending, no 0.
  HWND list = Item(3021);
  const int data[] = {12, 3, 0, 7, 12};
  for (int d : data) {
    const int i = static_cast<int>(::SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"n")));
    ::SendMessage(list, LB_SETITEMDATA, i, d);
    ::SendMessage(list, LB_SETSEL, TRUE, i);
  }
  ::SendMessage(list, LB_SETSEL, FALSE, 3);  // 7 not selected
  Command(3021, LBN_SELCHANGE);
  EXPECT_EQ(Text(Item(3060)), u"3,12");
  EXPECT_EQ(std::u16string(StrGetTextFromClipboard(nullptr, FALSE).GetString()), u"3,12");
  // Nothing selected: an empty text, the clipboard left alone.
  ::SendMessage(list, LB_SETSEL, FALSE, -1);
  Command(3021, LBN_SELCHANGE);
  EXPECT_EQ(Text(Item(3060)), u"");
  EXPECT_EQ(std::u16string(StrGetTextFromClipboard(nullptr, FALSE).GetString()), u"3,12");
}

TEST_F(MurvaneViewTest, TextColoursAndTheHostDrag) {
  ASSERT_NE(Open(), nullptr);
  struct Case {
    int id;
    COLORREF colour;
  } const cases[] = {{1061, 0x000000FF}, {3017, 0x000000FF}, {3024, 0x000000FF}, {3026, 0x000000FF},
                     {3062, 0x000000FF}, {3049, 0x00FF0000}, {3060, 0x00FF0000}, {3502, 0x00FF0000},
                     {3057, 0x00FF00FF}, {3058, 0x00FF00FF}, {3059, 0x00FF00FF}, {3063, 0x00FF00FF},
                     {3025, 0x00123456}};
  HDC dc = ::CreateCompatibleDC(nullptr);
  for (const Case& c : cases) {
    ::SetTextColor(dc, 0x00123456);
    ::SendMessage(view_, WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(Item(c.id)));
    EXPECT_EQ(::GetTextColor(dc), c.colour) << c.id;
  }
  ::DeleteDC(dc);

  // A press on the background asks the host to move as by its caption.
  ::SendMessage(view_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 300));
  Pump();
  ASSERT_EQ(host_.received.size(), 1u);
  EXPECT_EQ(host_.received[0].wParam, static_cast<WPARAM>(HTCAPTION));
  EXPECT_EQ(host_.received[0].lParam, MAKELPARAM(5, 300));
  // A host message of type 1 goes to the view's window as it came.
  loader_.SendMessageToModule(1, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(7, 8), nullptr, h_, 0);
  Pump();
  ASSERT_EQ(host_.received.size(), 2u);
  EXPECT_EQ(host_.received[1].lParam, MAKELPARAM(7, 8));
}

TEST_F(MurvaneViewTest, ButtonImagesAndTheMakersLink) {
  ASSERT_NE(Open(), nullptr);
  for (int id : {3010, 3016, 3015, 3002, 3013, 3000, 3004, 3046}) {
    auto* button = dynamic_cast<CButtonST*>(CWnd::FromHandle(Item(id)));
    ASSERT_NE(button, nullptr) << id;
    EXPECT_NE(button->GetIconHandle(0), nullptr) << id;
  }
  // The toolbar with its images under the print commands.
  auto* toolbar = dynamic_cast<CXTPToolBar*>(CWnd::FromHandle(Item(0xE800)));
  ASSERT_NE(toolbar, nullptr);
  for (UINT command : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW, ID_FILE_PAGE_SETUP})
    EXPECT_NE(toolbar->GetImageManager()->GetImage(command), nullptr) << command;
  // A click on the link label opens the maker's site with the shell.
  std::vector<platform::ui::ShellExecuteRequest> opened;
  platform::ui::SetShellExecuteTestHook([&](const platform::ui::ShellExecuteRequest& r) {
    opened.push_back(r);
    return true;
  });
  Command(3044, STN_CLICKED);
  platform::ui::SetShellExecuteTestHook(nullptr);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].operation, u"open");
  EXPECT_EQ(opened[0].file.rfind(u"https://", 0), 0u);
}

TEST_F(MurvaneViewTest, AClickOnATabShowsItsPageOverThePageArea) {
  ASSERT_NE(Open(), nullptr);
  auto* tab = dynamic_cast<CXTPTabControl*>(CWnd::FromHandle(Item(2010)));
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->GetItemCount(), 3);
  EXPECT_EQ(std::u16string(tab->GetItem(0)->GetCaption().GetString()), u"새 번호");
  EXPECT_EQ(std::u16string(tab->GetItem(1)->GetCaption().GetString()), u"당첨 번호");
  EXPECT_EQ(std::u16string(tab->GetItem(2)->GetCaption().GetString()), u"제외");
  auto shown = [](HWND h) { return (::GetWindowLong(h, GWL_STYLE) & WS_VISIBLE) != 0; };
  HWND games = Item(3012), draws = Item(2011);
  EXPECT_TRUE(shown(games));
  EXPECT_FALSE(shown(draws));
  // The page area of the tab, in the view's coordinates, holds the shown page.
  CRect page = tab->GetPageRect();
  const CRect outer = ChildRect(view_, tab->GetSafeHwnd());
  page.OffsetRect(outer.left, outer.top);
  EXPECT_EQ(ChildRect(view_, games), page);

  const CRect second = tab->GetItem(1)->GetRect();
  const CPoint at = second.CenterPoint();
  ::SendMessage(tab->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  EXPECT_EQ(tab->GetCurSel(), 1);
  EXPECT_FALSE(shown(games));
  EXPECT_TRUE(shown(draws));
  EXPECT_EQ(ChildRect(view_, draws), page);
  // The lower tab's web page is not made until its tab is shown.
  EXPECT_EQ(Item(975), nullptr);
}

TEST(MurvanePrintRange, IsKeptToTheSheetsThereAre) {
  struct Case {
    int from, to, sheets;
    bool ok;
    int first, last;
  } const cases[] = {
      {1, -1, 4, true, 1, 4},  // -1: to the last
      {2, 3, 4, true, 2, 3},   {0, 9, 4, true, 1, 4},   // past the last: the last
      {7, -1, 4, true, 4, 4},  // a start past the end prints the last sheet
      {3, 2, 4, true, 2, 2},   {-5, 0, 1, true, 1, 1}, {1, -1, 0, false, 99, 99},  // no sheet: nothing
  };
  for (const Case& c : cases) {
    int first = 99, last = 99;
    EXPECT_EQ(murvane::ClampPrintRange(c.from, c.to, c.sheets, &first, &last), c.ok) << c.from << "-" << c.to;
    EXPECT_EQ(first, c.first) << c.from << "-" << c.to;
    EXPECT_EQ(last, c.last) << c.from << "-" << c.to;
  }
}

}  // namespace
