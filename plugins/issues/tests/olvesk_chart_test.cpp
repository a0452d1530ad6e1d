// The issue chart of the staged plug-in's view: one titled pie of the issues
// per member, one point per member record in member id order; filled by the
// issue read from the Redmine stand-in (one server for the program).
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gelphin_test_host.h"
#include "issue_view.h"
#include "platform/kits/charts/chart.h"
#include "redmine_server.h"
#include "score_maps.h"

namespace {

using korvath::testing::RedmineServer;
using korvath::testing::WebApiStandIn;
using olvesk::CIssueListView;

WebApiStandIn* g_api = nullptr;
RedmineServer* g_redmine = nullptr;

class RedmineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    g_api = new WebApiStandIn();
    ASSERT_TRUE(g_api->Start());
    g_redmine = new RedmineServer(*g_api);
    g_redmine->Seed();
  }
  void TearDown() override {
    delete g_redmine;
    delete g_api;
  }
};
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new RedmineEnvironment);

std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

TCHAR* HeapCopy(const std::u16string& text) {
  auto* copy = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(TCHAR));
  return copy;
}

class OlveskChartView : public gelphin_test::HostFixture<> {
 protected:
  void SetUp() override {
    OpenHost();
    ASSERT_TRUE(LoadPlugin(platform::Utf8ToWide(KV_OLVESK_PLUGIN)));
    ASSERT_GE(CreatePluginModules("issue.manage"), 1);
    view = PluginView<CIssueListView>(0, "CIssueListView");
    ASSERT_NE(view, nullptr);
  }
  void TearDown() override {
    if (view) GfxFreeUserScoresMapList(&view->m_mapMemberScores);
    CloseHost();
  }
  // A member record as the member fetch makes it (id, name, issue count).
  void Member(uint32_t id, const std::u16string& name, int count, int second = 0) {
    auto* rec = new user_scores_s{};
    rec->user_idx = id;
    rec->name = HeapCopy(name);
    rec->count = count;
    rec->kept = second;
    delete view->m_mapMemberScores[id];
    view->m_mapMemberScores[id] = rec;
  }
  CXTPChartSeries* Series() { return view->m_wndChart.GetContent()->GetSeries()->GetAt(0); }
  struct Point {
    std::u16string legend;
    double value, second;
    bool operator==(const Point&) const = default;
    friend void PrintTo(const Point& p, std::ostream* os) {
      *os << platform::WideToUtf8(p.legend) << ":" << p.value << "/" << p.second;
    }
  };
  std::vector<Point> Points() {
    std::vector<Point> out;
    if (!Series()) return {{u"<no series>", -1, -1}};
    CXTPChartSeriesPointCollection* points = Series()->GetPoints();
    for (int i = 0; i < points->GetCount(); ++i) {
      CXTPChartSeriesPoint* p = points->GetAt(i);
      EXPECT_TRUE(p->IsArgumentNumeric());
      EXPECT_EQ(p->GetArgumentValue(), 9);
      out.push_back({S(p->GetLegendText()), p->GetValue(0), p->GetValue(1)});
    }
    return out;
  }
  CIssueListView* view = nullptr;
};

TEST_F(OlveskChartView, TheChartIsOneTitledPieWithLegendAndLabelsOfNameAndCount) {
  ASSERT_TRUE(view->m_wndChart.GetSafeHwnd());
  EXPECT_EQ(static_cast<UINT>(view->m_wndChart.GetDlgCtrlID()), olvesk::kChartId);
  CXTPChartContent* content = view->m_wndChart.GetContent();
  EXPECT_TRUE(content->GetLegend()->IsVisible());
  ASSERT_EQ(content->GetTitles()->GetCount(), 1);
  EXPECT_EQ(S(content->GetTitles()->GetAt(0)->GetText()), u"담당자별 이슈");
  ASSERT_EQ(content->GetSeries()->GetCount(), 1);
  EXPECT_EQ(S(Series()->GetName()), u"담당자별 이슈");
  ASSERT_EQ(Series()->GetStyle()->GetKind(), xtpChartStylePie);
  const CXTPChartNumberFormat* format = Series()->GetStyle()->GetLabel()->GetFormat();
  EXPECT_EQ(S(format->GetPattern()), u"{L}:{V} ");
  EXPECT_EQ(S(format->FormatValue(4, u"Kim")), u"Kim:4 ");  // as a slice shows it
  EXPECT_EQ(Series()->GetPoints()->GetCount(), 0);

  view->SetUpUserIssueChart();  // a second set-up does not stack titles or series
  EXPECT_EQ(content->GetTitles()->GetCount(), 1);
  EXPECT_EQ(content->GetSeries()->GetCount(), 1);
}

TEST_F(OlveskChartView, OnePointPerMemberInIdOrderAMemberWithoutIssuesCountsZero) {
  Member(30, u"이영희", 0);
  Member(7, u"Kim", 4);
  Member(12, u"Park", 2, 1);
  view->FillUserIssueChart();
  EXPECT_EQ(Points(), (std::vector<Point>{{u"Kim", 4, 0}, {u"Park", 2, 1}, {u"이영희", 0, 0}}));
}

TEST_F(OlveskChartView, TheCountsStayUntilTheNextFillWhichReplacesEveryPoint) {
  Member(7, u"Kim", 4);
  Member(12, u"Park", 2);
  view->FillUserIssueChart();
  // Another project's members arrive (no issue fetch yet): the pie keeps the last counts.
  GfxFreeUserScoresMapList(&view->m_mapMemberScores);
  Member(40, u"Choi", 9);
  EXPECT_EQ(Points(), (std::vector<Point>{{u"Kim", 4, 0}, {u"Park", 2, 0}}));
  view->FillUserIssueChart();
  EXPECT_EQ(Points(), (std::vector<Point>{{u"Choi", 9, 0}}));
  // A project without members: an empty pie.
  GfxFreeUserScoresMapList(&view->m_mapMemberScores);
  view->FillUserIssueChart();
  EXPECT_TRUE(Points().empty());
}

TEST_F(OlveskChartView, TheIssueReadFillsThePieWithTheMembersIssueCounts) {
  // The view against the Redmine stand-in, every request with the administrator's key.
  const std::string base = g_redmine->base_url();
  std::snprintf(user_.issue_server, sizeof user_.issue_server, "%s", base.c_str());
  std::snprintf(user_.issue_access_key, sizeof user_.issue_access_key, "%s", korvath::testing::kRedmineAdminKey);
  settings_.issue_svr_type = olvesk::kRedmineServerType;
  const std::u16string key = platform::Utf8ToWide(korvath::testing::kRedmineAdminKey);
  std::copy(key.begin(), key.end(), settings_.issue_access_key);
  view->m_pLogin = &user_;
  view->m_pAppSettings = &settings_;

  view->FetchProjectMembers(korvath::testing::kRedminePublicProject);
  EXPECT_TRUE(Points().empty());  // members alone do not fill it
  ASSERT_EQ(view->FetchRedmineIssues(0, korvath::testing::kRedminePublicProject, 100, 1, u""), 30);
  // The seeded project: the developer (named as the memberships name him) wrote 15
  // of its issues; the group, a member, none.
  EXPECT_EQ(Points(), (std::vector<Point>{{u"지수 김", 15, 0}, {u"개발팀", 0, 0}}));
  // Another project's members: the last counts stay until its issues are read.
  view->FetchProjectMembers(korvath::testing::kRedminePrivateProject);
  EXPECT_EQ(Points(), (std::vector<Point>{{u"지수 김", 15, 0}, {u"개발팀", 0, 0}}));
  view->FetchRedmineIssues(0, korvath::testing::kRedminePrivateProject, 100, 1, u"");
  std::vector<Point> want;
  for (const auto& [id, member] : view->m_mapMemberScores) want.push_back({member->name, double(member->count), 0});
  EXPECT_EQ(Points(), want);
  EXPECT_NE(Points(), (std::vector<Point>{{u"지수 김", 15, 0}, {u"개발팀", 0, 0}}));
}

}  // namespace
