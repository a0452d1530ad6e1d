// The approval view made by the staged plug-in: its right panel holds the
// document list and, as tabs 1 to 5, the five money charts with their ids,
// titles, images and series.
#include <gtest/gtest.h>

#include <string>

#include "app_run_setting.h"
#include "base_views.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/kits/charts/chart.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"

namespace {

const std::u16string kHestral = platform::Utf8ToWide(KV_HESTRAL_PLUGIN);

std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

TEST(ApprovalViewCharts, TheRightPanelHoldsTheFiveChartsAsTabsOneToFive) {
  platform::ui::EnsureApplication();
  CWnd main;
  ASSERT_TRUE(main.CreateEx(0, AfxRegisterWndClass(0), u"main", WS_POPUP, 0, 0, 820, 720, nullptr, nullptr));
  app_run_setting_s settings{};
  GfxClearAppRunSettings(&settings, 0);
  login_info_s user{};
  search_condition_s search{};
  SharedWnds_s shared{};
  shared.mainwnd = &main;
  shared.user = &user;
  shared.config_data = &settings;
  shared.search = &search;
  CPluginLoader loader;
  int code = -1;
  HINSTANCE h = loader.LoadDLL(kHestral.c_str(), &code, nullptr);
  ASSERT_NE(h, nullptr) << code;
  ASSERT_EQ(loader.CreateAllSubModules(h, kHestral.c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main, &shared, 0, "doc", u"",
                                       nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1),
            1);
  CWnd* view = loader.GetWndPtrById(h, 1);
  ASSERT_NE(view, nullptr);
  auto* tab = dynamic_cast<CXTPTabControl*>(view->GetDlgItem(2022));
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(tab->GetItemCount(), 6);
  struct Want {
    UINT id;
    const char16_t* title;
    int series;
  };
  const Want want[] = {{1021, u"Moneys by Month", 2},
                       {1010, u"Moneys by Income/Outgoing", 1},
                       {1022, u"Moneys by Category", 1},
                       {1024, u"Moneys by Store", 1},
                       {1023, u"Moneys by User", 1}};
  for (int i = 0; i < 5; ++i) {
    CXTPTabManagerItem* item = tab->GetItem(i + 1);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(S(item->GetCaption()), want[i].title) << i;
    EXPECT_EQ(item->GetImageIndex(), i + 1);
    auto* chart = dynamic_cast<CXTPChartControl*>(CWnd::FromHandle(item->GetHandle()));
    ASSERT_NE(chart, nullptr) << i;
    EXPECT_EQ(static_cast<UINT>(chart->GetDlgCtrlID()), want[i].id);
    EXPECT_EQ(chart->GetOwner(), view);
    EXPECT_EQ(chart->GetContent()->GetSeries()->GetCount(), want[i].series);
    EXPECT_EQ(S(chart->GetContent()->GetTitles()->GetAt(0)->GetText()), want[i].title);
  }
  auto* month = dynamic_cast<CXTPChartControl*>(CWnd::FromHandle(tab->GetItem(1)->GetHandle()));
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(S(month->GetContent()->GetSeries()->GetAt(0)->GetName()), u"Income");
  EXPECT_EQ(S(month->GetContent()->GetSeries()->GetAt(1)->GetName()), u"Outgoing");
  loader.UnloadAllDLLs();
  main.DestroyWindow();
  GfxClearAppRunSettings(&settings, 0);
}

}  // namespace
