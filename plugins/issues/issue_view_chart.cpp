// The issue chart (issues per member of the selected project) and the weekly
// report workbook of the current week.
#include <cstring>
#include <filesystem>
#include <string>

#include "app_run_setting.h"
#include "issue_view.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/fs/path.h"
#include "platform/ui/msgbox.h"
#include "redmine_io.h"
#include "work_issue_report.h"

namespace olvesk {
namespace {

constexpr char16_t kChartTitle[] = u"담당자별 이슈";
constexpr char16_t kPointLabelFormat[] = u"{L}:{V} ";
// The same for each point, so slices differ only in their values and legend text, not in their
// argument.
constexpr double kPointArgument = 9;

constexpr char16_t kReportExtension[] = u"xlsx";
constexpr char16_t kReportFilter[] = u"XLS files (*.xls; *.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||";
constexpr char16_t kReviewer[] = u"Manager";
// The workbook's layout and rows: the weekly layout, every status, from the
// first row, at most 500 rows, a 14-day period, open issues in the details.
constexpr int kWeeklyLayout = 1;
constexpr int kEveryStatus = 0;
constexpr int kFirstRow = 0;
constexpr int kMaxRows = 500;
constexpr double kPeriodDays = 14.0;
constexpr int kDetailOpen = 1;

}  // namespace

// Rebuilds the chart's title and its one pie series from nothing. Clearing both collections first
// lets it run again without stacking a second title or series. FillUserIssueChart looks up the
// series at index 0, so this has to run before it.
void CIssueListView::SetUpUserIssueChart() {
  CXTPChartContent* content = m_wndChart.GetContent();
  content->GetLegend()->SetVisible(TRUE);
  content->GetTitles()->RemoveAll();
  content->GetTitles()->Add(new CXTPChartTitle)->SetText(kChartTitle);
  content->GetSeries()->RemoveAll();
  CXTPChartSeries* series = content->GetSeries()->Add(new CXTPChartSeries);
  series->SetName(kChartTitle);
  auto* style = new CXTPChartPieSeriesStyle;
  style->GetLabel()->GetFormat()->SetPattern(kPointLabelFormat);
  series->SetStyle(style);
}

// Replaces the points with one per member record in m_mapMemberScores; an empty map leaves an
// empty pie. Without a series it returns and changes nothing.
void CIssueListView::FillUserIssueChart() {
  CXTPChartSeries* series = m_wndChart.GetContent()->GetSeries()->GetAt(0);
  if (!series) return;
  CXTPChartSeriesPointCollection* points = series->GetPoints();
  points->RemoveAll();
  // The map is ordered by member id.
  for (const auto& [id, member] : m_mapMemberScores) {
    // An id can be mapped to a null record; it gets no slice.
    if (!member) continue;
    CXTPChartSeriesPoint* point =
        points->Add(new CXTPChartSeriesPoint(kPointArgument, member->count, static_cast<double>(member->kept)));
    point->SetLegendText(member->name ? member->name : u"");
  }
  // The points belong to the content, not the window, so they can be filled before the control has
  // one; only the redraw needs it.
  if (m_wndChart.GetSafeHwnd()) m_wndChart.RedrawControl();
}

// Reads the clock once, so the question, the period and the file name all come from the same
// moment even if midnight passes while a dialog is open. Answering anything but Yes, or giving no
// path, ends it before anything is written.
void CIssueListView::ExportWeeklyReport() {
  SYSTEMTIME now{};
  LocalNow(&now);
  WeeklyPeriod week = WeekOf(now);
  const std::u16string period = WeeklyPeriodText(week);
  if (::MessageBox(GetSafeHwnd(), WeeklyReportQuestion(week).c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;

  // Kept as locals because the writer below gets raw pointers into these strings. Without a login
  // record both are empty and the tracker user id is 0.
  const std::u16string userName = m_pLogin ? LOGIN_INFO_GET_W(*m_pLogin, user_name) : std::u16string();
  const std::u16string loginId = m_pLogin ? LOGIN_INFO_GET_W(*m_pLogin, login_id) : std::u16string();
  const CString path = AskReportPath(CString(WeeklyReportFileName(userName, now).c_str()));
  if (path.IsEmpty()) return;

  const int trackerType = m_pAppSettings ? m_pAppSettings->issue_svr_type : 0;
  const int rows = GfxSaveWorkIssueToFile(
      m_pAppSettings, m_pIssueDb, path.GetString(), trackerType, nullptr, &week.start, &week.end, nullptr, nullptr,
      m_pLogin, m_pLogin ? IssueTrackerUserId(*m_pLogin) : 0, loginId.c_str(), userName.c_str(), kReviewer,
      kWeeklyLayout, kEveryStatus, kFirstRow, kMaxRows, kPeriodDays, kDetailOpen, 1, 1, period.c_str(), 0);
  // The writer shows nothing itself: a workbook that was not written is told.
  std::error_code ec;
  // The error_code overload does not throw: a path that cannot be checked counts as absent, so the
  // message still appears.
  if (rows <= 0 && !std::filesystem::exists(std::filesystem::path(platform::NativePath(path.GetString())), ec))
    ::MessageBox(GetSafeHwnd(),
                 Keyword(u"weekly.report.failed", u"The weekly report could not be written.").GetString(), u"ERROR",
                 MB_OK | MB_ICONERROR);
}

void CIssueListView::LocalNow(SYSTEMTIME* now) {
  if (m_pfnClockHook)
    m_pfnClockHook(now);
  else
    ::GetLocalTime(now);
}

// An empty result means cancelled. With the hook set no dialog opens, so the overwrite prompt is
// skipped too.
CString CIssueListView::AskReportPath(const CString& fileName) {
  if (m_pfnReportPathHook) return m_pfnReportPathHook(m_pReportPathHookContext, fileName);
  CFileDialog dialog(FALSE, kReportExtension, fileName.GetString(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     kReportFilter, this);
  if (dialog.DoModal() != IDOK) return CString();
  return CString(dialog.GetPathName().c_str());
}

}  // namespace olvesk
