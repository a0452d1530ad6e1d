// The issue chart of the staged plug-in's view: one titled pie of the issues
// per member, one point per member record in member id order.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gelphin_test_host.h"
#include "issue_view.h"
#include "platform/kits/charts/chart.h"
#include "score_maps.h"

namespace {

using olvesk::CIssueListView;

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

}  // namespace
