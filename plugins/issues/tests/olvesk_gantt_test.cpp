// The schedule view (demonstration tasks, commands and their enabling, the
// chart's context menu, date-only cells, the saved state, printing) and the
// companion classes for a Gantt view: the task dialog, the task tooltip and
// the progress cell. The plug-in's sources are compiled into this program;
// the view is made from its run-time class as the issue list view makes it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "base_views.h"
#include "gantt_dlg.h"
#include "gantt_tooltip.h"
#include "issue_gantt_view.h"
#include "message_boxes.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/menu.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "progress_item.h"
#include "test_env.h"

namespace {

using olvesk::CIssueGanttView;

// Runs a command and returns what it wrote to standard output, read in blocks of up to 4096 bytes.
// The result is empty when the pipe cannot be opened, and the exit status is not reported, so
// callers judge by the text.
std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* p = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    ::pclose(p);
  }
  return out;
}

// A null entry name removes the whole section. Run before and after each view test, this keeps a
// zoom step or column width saved by one view from being loaded by the next test's view.
void ForgetSavedStates() {
  for (LPCTSTR section : {u"Demo-BCGPGanttControl-0", u"TODOLIST-BCGPGanttControl-0"})
    platform::AppProfile().WriteProfileString(section, nullptr, nullptr);
}

// Counts from the same midnight that the view uses, so expected dates can be compared exactly with
// those of the tasks.
COleDateTime Day(int offset) { return CIssueGanttView::TodayMidnight() + COleDateTimeSpan(offset, 0, 0, 0); }

// Makes the view inside a plain popup window and keeps shortcuts to its chart and item storage.
// Both pointers belong to the view and die with it. Rows are counted from 0 while the task names
// count from 1, so row 3 is "Task #4" until something is deleted.
class GanttViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    // Has to happen before MakeView, because a new view loads its saved state.
    ForgetSavedStates();
    ASSERT_TRUE(
        host.CreateEx(0, AfxRegisterWndClass(0), u"host", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 500, nullptr, nullptr));
    view = MakeView();
    ASSERT_NE(view, nullptr);
    chart = view->GetChart();
    storage = view->GetControl().GetStorage();
  }
  void TearDown() override {
    // The view is null if SetUp failed early, or if a test destroyed it and could not make
    // another.
    if (view) view->DestroyWindow();  // the view deletes itself
    host.DestroyWindow();
    // A test's hook captures that test's local variables, so it must not stay installed for the
    // next one.
    platform::ui::SetPopupMenuTestHook(nullptr);
    ForgetSavedStates();
  }
  // Creates the view from its run-time class. Null when the creation fails or gives another type.
  CIssueGanttView* MakeView() {
    return dynamic_cast<CIssueGanttView*>(GfxCreateEmbededView(
        nullptr, RUNTIME_CLASS(CIssueGanttView), CRect(0, 0, 1000, 500), &host, 2502, WS_CHILD | WS_VISIBLE, nullptr));
  }
  // Replaces the selection. The order of the rows matters, since linking starts from the item
  // selected first.
  void Select(std::initializer_list<int> rows) {
    chart->ClearSelection();
    for (int r : rows) chart->SetItemSelected(storage->GetItem(r), TRUE);
  }
  // Centre of the item's bar in screen coordinates, which is what WM_CONTEXTMENU carries. The
  // point is useful only while the bar is scrolled into view.
  CPoint ScreenCentreOf(CBCGPGanttItem* item) {
    const CRect bar = chart->GetLayout().BarRect(*item, item->GetRow());
    CPoint p((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2);
    chart->ClientToScreen(&p);
    return p;
  }

  CWnd host;
  CIssueGanttView* view = nullptr;
  CBCGPGanttChart* chart = nullptr;
  CBCGPGanttItemStorage* storage = nullptr;
};

// ---- the schedule view ---------------------------------------------------------------------------

TEST_F(GanttViewTest, ShowsTheElevenDemonstrationTasksDatedFromToday) {
  CBCGPGanttControl& gantt = view->GetControl();
  // Already cleared, because creating the view ran its first initial update.
  EXPECT_FALSE(view->m_bFirstUpdate);
  EXPECT_EQ(gantt.GetScrollBarsStyle(), 1);
  const struct {
    LPCTSTR caption;
    int width;
  } columns[] = {{u"해야할 일", 100}, {u"시작일", 80}, {u"종료일", 80}, {u"진행률", 60}};
  ASSERT_EQ(gantt.GetGrid()->GetColumnCount(), 4);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(gantt.GetGrid()->GetColumnName(c), CString(columns[c].caption));
    EXPECT_EQ(gantt.GetGrid()->GetColumnWidth(c), columns[c].width);
  }
  EXPECT_EQ(gantt.GetNameColumnIndex(), 0);
  EXPECT_EQ(gantt.GetStartDateColumnIndex(), 1);
  EXPECT_EQ(gantt.GetFinishDateColumnIndex(), 2);
  EXPECT_EQ(gantt.GetProgressColumnIndex(), 3);

  // Start and finish are days from today, progress is in percent. "Task #4" with 2, 6 and 70 runs
  // from the day after tomorrow to six days from today and is 0.7 done.
  const struct {
    LPCTSTR name;
    bool group;
    int level, start, finish, progress;
  } want[] = {
      {u"Project #1", true, 0, 3, 4, 32}, {u"Task #2", false, 1, 5, 7, 10},   {u"Project #3", true, 0, 2, 10, 0},
      {u"Task #4", false, 1, 2, 6, 70},   {u"Task #5", false, 1, 8, 8, 0},    {u"Task #6", false, 1, 5, 9, 0},
      {u"Task #7", false, 1, 4, 7, 40},   {u"Project #8", true, 1, 8, 10, 0}, {u"Task #9", false, 2, 9, 10, 50},
      {u"Task #10", false, 0, 1, 1, 100}, {u"Task #11", false, 0, 0, 5, 80},
  };
  ASSERT_EQ(storage->GetCount(), 11);
  for (int i = 0; i < 11; ++i) {
    const CBCGPGanttItem* item = storage->GetItem(i);
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(item->GetName(), CString(want[i].name));
    EXPECT_EQ(item->IsGroupItem() != FALSE, want[i].group);
    EXPECT_EQ(item->GetHierarchyLevel(), want[i].level);
    EXPECT_EQ(item->GetStartTime(), Day(want[i].start));
    EXPECT_EQ(item->GetFinishTime(), Day(want[i].finish));
    EXPECT_NEAR(item->GetProgress(), want[i].progress / 100.0, 1e-9);
    // Rows 4 and 9 are the two whose start and finish offsets are equal, 8 and 8, 1 and 1.
    EXPECT_EQ(item->IsMilestone() != FALSE, i == 4 || i == 9);  // tasks 5 and 10: zero length
    // Start and finish cells show dates without times.
    CBCGPGridRow* row = gantt.GetRow(item)->pGridRow;
    EXPECT_EQ(row->GetItem(1)->GetLabel(), Day(want[i].start).Format(u"%Y-%m-%d"));
    EXPECT_EQ(row->GetItem(2)->GetLabel(), Day(want[i].finish).Format(u"%Y-%m-%d"));
  }
  // A second initial update adds nothing; a double click is answered as handled.
  view->OnInitialUpdate();
  EXPECT_EQ(storage->GetCount(), 11);
  EXPECT_EQ(view->SendMessage(BCGM_GANTT_CHART_DBLCLICKITEM, MK_LBUTTON, reinterpret_cast<LPARAM>(storage->GetItem(1))),
            TRUE);
}

// What an update pass asks of one command.
struct RecordedCmdUI : CCmdUI {
  explicit RecordedCmdUI(UINT id) : CCmdUI(id, nullptr) {}
  int enabled = -1;
  void Enable(BOOL on) override { enabled = on ? 1 : 0; }
};

// Calls the update handler directly, so no menu has to be open.
int UpdatePass(CIssueGanttView* view, UINT id) {
  RecordedCmdUI cmd(id);
  view->OnUpdateGanttCommand(&cmd);
  return cmd.enabled;
}

TEST_F(GanttViewTest, LinkAndUnlinkFollowTheSelection) {
  Select({1});
  EXPECT_EQ(UpdatePass(view, olvesk::kGanttLinkCmd), 0);
  EXPECT_EQ(UpdatePass(view, olvesk::kGanttUnlinkCmd), 0);
  EXPECT_EQ(UpdatePass(view, olvesk::kGanttDeleteCmd), 1);
  // The command is sent although its update pass disabled it; the view must refuse it by itself
  // and add no connection.
  view->SendMessage(WM_COMMAND, olvesk::kGanttLinkCmd);
  EXPECT_EQ(storage->GetConnectionCount(), 0);

  // Row 3 is selected first, so it is linked with row 1 and with row 6. That makes two
  // connections: rows 1 and 6 are not joined to each other.
  Select({3, 1, 6});
  EXPECT_EQ(UpdatePass(view, olvesk::kGanttLinkCmd), 1);
  view->SendMessage(WM_COMMAND, olvesk::kGanttLinkCmd);
  ASSERT_EQ(storage->GetConnectionCount(), 2);
  for (int other : {1, 6}) {
    const CBCGPGanttConnection* link = storage->FindConnection(storage->GetItem(3), storage->GetItem(other));
    ASSERT_NE(link, nullptr) << other;
    EXPECT_EQ(link->m_LinkType, 4);
  }
  // Unlink removes a connection whichever of the two items it starts from.
  chart->AddConnection(storage->GetItem(7), storage->GetItem(2), BCGPGANTTLINK_FINISH_TO_START);
  Select({2, 7});
  view->SendMessage(WM_COMMAND, olvesk::kGanttUnlinkCmd);
  EXPECT_EQ(storage->GetConnectionCount(), 2);
  EXPECT_EQ(storage->FindConnection(storage->GetItem(7), storage->GetItem(2)), nullptr);
  // Takes away the link between rows 3 and 1 and leaves the one between 3 and 6.
  Select({1, 3});
  view->SendMessage(WM_COMMAND, olvesk::kGanttUnlinkCmd);
  EXPECT_EQ(storage->GetConnectionCount(), 1);
  EXPECT_NE(storage->FindConnection(storage->GetItem(3), storage->GetItem(6)), nullptr);
}

// An item that notes whether the Gantt control's window painted while it was removed.
struct WatchedItem : CBCGPGanttItem {
  QWidget* control = nullptr;
  std::vector<bool>* paintsOn = nullptr;
  ~WatchedItem() override {
    if (paintsOn) paintsOn->push_back(control->updatesEnabled());
  }
};

TEST_F(GanttViewTest, DeleteRemovesTheSelectionInOneRedrawAndCompleteMarksIt) {
  // With nothing selected, neither command has anything to work on.
  EXPECT_FALSE(view->IsGanttCommandEnabled(olvesk::kGanttDeleteCmd));
  EXPECT_FALSE(view->IsGanttCommandEnabled(olvesk::kGanttCompleteCmd));
  QWidget* control = platform::ui::WidgetOf(view->GetControl().GetSafeHwnd());
  ASSERT_NE(control, nullptr);
  std::vector<bool> paintsOn;
  std::vector<CBCGPGanttItem*> added;
  // The three watched items follow the eleven demonstration tasks, as rows 11, 12 and 13.
  for (int i = 0; i < 3; ++i) {
    auto* item = new WatchedItem;
    item->control = control;
    item->paintsOn = &paintsOn;
    item->SetInterval(Day(i), Day(i + 2));
    ASSERT_TRUE(chart->AddItem(item));
    added.push_back(item);
  }
  // One demonstration task and the first and last watched items. The count goes from 14 back to
  // 11, and two destructors report.
  Select({0, 11, 13});
  view->SendMessage(WM_COMMAND, olvesk::kGanttDeleteCmd);
  EXPECT_EQ(paintsOn, (std::vector<bool>{false, false}));  // both gone while painting was held
  EXPECT_TRUE(control->updatesEnabled());
  // Fatal, because the next line writes to this item and may do so only while it exists.
  ASSERT_TRUE(storage->Contains(added[1]));
  // The remaining item is deleted in TearDown, when the local vector is gone, so its pointer is
  // cleared now.
  static_cast<WatchedItem*>(added[1])->paintsOn = nullptr;  // it goes with the view
  ASSERT_EQ(storage->GetCount(), 11);
  // Row 0 was the group "Project #1". Its child moved up into that place, so deleting a group does
  // not delete the tasks under it.
  EXPECT_EQ(storage->GetItem(0)->GetName(), CString(u"Task #2"));
  EXPECT_EQ(chart->GetSelectedItemsCount(), 0);

  Select({0, 2});
  // Refused with these two rows selected and allowed with row 1 alone, further down.
  EXPECT_TRUE(view->IsGanttCommandEnabled(32852) == FALSE);
  view->SendMessage(WM_COMMAND, olvesk::kGanttCompleteCmd);
  EXPECT_TRUE(storage->GetItem(0)->IsCompleted());
  EXPECT_TRUE(storage->GetItem(2)->IsCompleted());
  EXPECT_FALSE(storage->GetItem(1)->IsCompleted());
  Select({1});
  EXPECT_TRUE(view->IsGanttCommandEnabled(32852));
  // Sent with one task selected, so a command that did act would show in the item count or in the
  // selection.
  for (UINT id : olvesk::kGanttNoEffectCmds) view->SendMessage(WM_COMMAND, id);
  EXPECT_EQ(storage->GetCount(), 11);
  EXPECT_EQ(chart->GetSelectedItemsCount(), 1);
}

TEST_F(GanttViewTest, ZoomAndTodayMoveTheTimeScale) {
  CBCGPGanttTimeScale& scale = chart->GetTimeScale();
  const int step = scale.GetStep();
  EXPECT_TRUE(view->IsGanttCommandEnabled(olvesk::kGanttZoomInCmd));
  view->SendMessage(WM_COMMAND, olvesk::kGanttZoomInCmd);
  EXPECT_EQ(scale.GetStep(), step + 1);
  // Twice: the first undoes the zoom above, the second goes one step below the start.
  view->SendMessage(WM_COMMAND, olvesk::kGanttZoomOutCmd);
  view->SendMessage(WM_COMMAND, olvesk::kGanttZoomOutCmd);
  EXPECT_EQ(scale.GetStep(), step - 1);
  // Scrolls thirty days back, so the command has a real distance to cover.
  chart->GotoDateTime(Day(-30));
  view->SendMessage(WM_COMMAND, olvesk::kGanttTodayCmd);
  EXPECT_NEAR(scale.GetLeftDate().m_dt, Day(0).m_dt, 1e-6);
}

// The same message gives three outcomes, depending on the point: no menu over the grid, a general
// menu over an empty part of the chart, and the task menu over a bar.
TEST_F(GanttViewTest, ContextMenuOverTheChartOnlyWithTheItemSubMenu) {
  std::vector<std::vector<UINT>> shown;
  UINT answer = 0;
  // The hook takes the place of the real pop-up, which would wait for a user. Its return value
  // counts as the chosen command, and 0 as none. Since answer is captured by reference, the test
  // sets the next choice just before opening a menu.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
    std::vector<UINT> ids;
    for (int i = 0; i < ::GetMenuItemCount(r.menu); ++i) {
      const UINT id = ::GetMenuItemID(r.menu, i);
      // Separators have id 0 and are left out here and below. The bitwise test binds tighter than
      // the logical one, so the state is masked first.
      if (id && ::GetMenuState(r.menu, id, MF_BYCOMMAND) & MF_GRAYED) continue;  // only the enabled ones
      if (id) ids.push_back(id);
    }
    shown.push_back(ids);
    return answer;
  });
  // Over the grid: nothing.
  CRect gridRect;
  view->GetControl().GetGrid()->GetWindowRect(&gridRect);
  view->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(gridRect.left + 20, gridRect.top + 60));
  EXPECT_TRUE(shown.empty());
  // Over an empty place of the chart: sub-menu 0.
  CRect chartRect;
  chart->GetWindowRect(&chartRect);
  // The bottom right corner lies below the last task, so no bar is under it.
  view->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(chartRect.right - 5, chartRect.bottom - 5));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], (std::vector<UINT>{olvesk::kGanttZoomInCmd, olvesk::kGanttZoomOutCmd, olvesk::kGanttTodayCmd,
                                         ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW}));
  // Over a task, with two selected: sub-menu 1; the chosen command runs on the view.
  chart->GotoDateTime(Day(-1));
  Select({1, 3});
  const CPoint at = ScreenCentreOf(storage->GetItem(3));
  answer = olvesk::kGanttLinkCmd;
  view->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(at.x, at.y));
  QCoreApplication::processEvents();  // the chosen command is posted
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1], (std::vector<UINT>{olvesk::kGanttLinkCmd, olvesk::kGanttUnlinkCmd, olvesk::kGanttCompleteCmd,
                                         olvesk::kGanttDeleteCmd, olvesk::kGanttZoomInCmd, olvesk::kGanttZoomOutCmd,
                                         olvesk::kGanttTodayCmd}));
  // The link exists just because the posted command reached the view, so this checks the whole
  // path from menu to action.
  EXPECT_NE(storage->FindConnection(storage->GetItem(1), storage->GetItem(3)), nullptr);
  // With one selected, link and unlink are greyed.
  Select({3});
  // No choice this time, so that opening the menu changes nothing.
  answer = 0;
  view->SendMessage(WM_CONTEXTMENU, 0, MAKELPARAM(at.x, at.y));
  ASSERT_EQ(shown.size(), 3u);
  // The hook drops greyed entries, so the first one left is the entry after link and unlink.
  EXPECT_EQ(shown[2].front(), olvesk::kGanttCompleteCmd);
}

TEST_F(GanttViewTest, TheLayoutIsSavedUnderDemoAndLoadedByTheNextView) {
  view->SendMessage(WM_COMMAND, olvesk::kGanttZoomInCmd);
  view->SendMessage(WM_COMMAND, olvesk::kGanttZoomInCmd);
  // The step is read before the view goes, because chart points into it.
  const int step = chart->GetTimeScale().GetStep();
  view->GetControl().GetGrid()->SetColumnWidth(0, 150);
  // Destroying the view is what saves its state.
  view->DestroyWindow();
  // Keeps TearDown from destroying the old view again if the next one cannot be made.
  view = nullptr;
  const std::u16string saved = platform::AppProfile().GetProfileString(u"Demo-BCGPGanttControl-0", u"State", u"");
  EXPECT_EQ(saved.substr(0, 7), u"GANTT1 ");
  view = MakeView();
  ASSERT_NE(view, nullptr);
  // Asked of the new view: the fixture's chart and storage still point into the destroyed one.
  EXPECT_EQ(view->GetChart()->GetTimeScale().GetStep(), step);
  EXPECT_EQ(view->GetControl().GetGrid()->GetColumnWidth(0), 150);
}

TEST_F(GanttViewTest, PrintsTheTasksInsideHalfInchMargins) {
  const std::string dir = korvath::testing::MakeTempDir("olvesk_gantt");
  const std::string file = dir + "/schedule.pdf";
  // Widens the path unit by unit, which is right for ASCII paths.
  const std::u16string port(file.begin(), file.end());
  // Answers the print dialog without showing it: the PDF device is chosen with the file as its
  // port. If the device is refused, the dialog counts as cancelled and no file appears.
  platform::ui::SetPrintDialogHook([port](CPrintDialog& dlg) -> INT_PTR {
    return dlg.SetPrinter(PRINTER_PDF_DEVICE, port.c_str()) ? IDOK : IDCANCEL;
  });
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
  platform::ui::SetPrintDialogHook(nullptr);
  // The tool's errors are discarded. A pdfinfo that is not installed also gives empty text and
  // ends in the same failure message.
  const std::string info = Shell("pdfinfo '" + file + "' 2>/dev/null");
  ASSERT_NE(info.find("Pages:"), std::string::npos) << "no PDF written";
  const std::string boxes = Shell("pdftotext -bbox '" + file + "' - 2>/dev/null");
  // Every word lies at least half an inch (36 points) from the page's edges.
  double minX = 1e9, minY = 1e9;
  int words = 0;
  // Walks through the word entries of the box listing and keeps the smallest left and top
  // coordinates. An entry from which two numbers cannot be read is passed over and not counted.
  for (size_t at = boxes.find("<word "); at != std::string::npos; at = boxes.find("<word ", at + 1)) {
    double x = 0, y = 0;
    if (std::sscanf(boxes.c_str() + at, "<word xMin=\"%lf\" yMin=\"%lf\"", &x, &y) == 2) {
      minX = std::min(minX, x);
      minY = std::min(minY, y);
      ++words;
    }
  }
  // Without this check a page with no words would pass, since both minima would still be 1e9.
  ASSERT_GT(words, 10);
  EXPECT_GE(minX, 36.0);
  EXPECT_GE(minY, 36.0);
  // The gaps between words come out as control bytes.
  std::string text;
  // Drops blanks along with the control bytes, so "Project #1" is looked for as "Project#1" and
  // the tags lose their blanks too. Bytes above 127 count as large values through the unsigned
  // cast and stay.
  for (char ch : boxes)
    if (static_cast<unsigned char>(ch) > ' ' || ch == '\n') text += ch;
  EXPECT_NE(text.find(">Project#1</word>"), std::string::npos);
  EXPECT_NE(text.find(">Task#11</word>"), std::string::npos);
  // The date holds digits and hyphens, so narrowing it to char below loses nothing.
  const std::u16string start = Day(3).Format(u"%Y-%m-%d").GetString();  // a date-only start cell
  EXPECT_NE(text.find(">" + std::string(start.begin(), start.end()) + "</word>"), std::string::npos);

  // The preview command opens the print preview of the view's pages.
  view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  CPrintPreviewWnd* preview = CPrintPreviewWnd::GetActive();
  ASSERT_NE(preview, nullptr);
  EXPECT_GE(preview->GetPageCount(), 1);
  // The preview is a window of its own and is closed before the view it shows is destroyed.
  preview->Close();
}

// ---- the task dialog -----------------------------------------------------------------------------

namespace dialog_tests {

using olvesk::CGanttDlg;

// Minutes that are not zero, and a different time at each end, show whether a save joins the right
// date with the right time.
const COleDateTime kStart(2026, 3, 2, 9, 15, 0);
const COleDateTime kFinish(2026, 3, 5, 17, 45, 0);

// Runs the dialog modally; `act` sees it initialised and ends it.
INT_PTR RunDialog(CGanttDlg& dlg, const std::function<void(CGanttDlg&)>& act) {
  bool acted = false;
  QTimer::singleShot(0, [&] {
    acted = true;
    act(dlg);
    // A dialog that `act` left open is cancelled.
    QTimer::singleShot(0, [&] {
      if (dlg.GetSafeHwnd()) dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    });
  });
  const INT_PTR result = dlg.DoModal();
  // Fails if DoModal returned without running its loop, in which case the checks inside act never
  // took place.
  EXPECT_TRUE(acted);
  return result;
}

// Sends the click notice straight to the dialog, so it arrives even when the button is disabled.
// The read-only test depends on that.
void Press(CGanttDlg& dlg, int id) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// A task with a name, an interval, a progress and a bar colour, but no colour for its completed
// part. It lives in the fixture and not in a chart, so the tests see exactly what the dialog
// writes back.
class GanttDlgTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    item.SetName(u"Write the report");
    item.SetInterval(kStart, kFinish);
    item.SetProgress(0.4);
    item.SetPrimaryColor(RGB(10, 20, 30));
  }
  CBCGPGanttItem item;
  korvath::testing::MessageBoxes boxes;
};

TEST_F(GanttDlgTest, ShowsTheTaskAndSaveWritesItBack) {
  // The first flag is TRUE in the milestone test, the second in the read-only test; both are off
  // for an ordinary editable task.
  CGanttDlg dlg(item, FALSE, FALSE);
  EXPECT_FALSE(dlg.m_bDeleted);
  EXPECT_FALSE(dlg.m_bCompleted);
  const INT_PTR result = RunDialog(dlg, [](CGanttDlg& d) {
    EXPECT_EQ(d.GetWindowText(), u"Edit Task");
    EXPECT_EQ(d.GetDlgItemText(olvesk::IDC_GANTT_NAME), u"Write the report");
    EXPECT_EQ(d.GetDlgItemText(olvesk::IDC_GANTT_PROGRESS), u"40");
    // Masks out other bits, so the two comparisons cover exactly the style flags: calendar, spin
    // and check box for a date, no calendar for a time.
    const UINT all = CBCGPDateTimeCtrl::kAllStates;
    EXPECT_EQ(d.m_wndStartDate.GetState() & all,
              UINT(CBCGPDateTimeCtrl::DTM_DROPCALENDAR | CBCGPDateTimeCtrl::DTM_DATE | CBCGPDateTimeCtrl::DTM_CHECKED |
                   CBCGPDateTimeCtrl::DTM_SPIN));
    EXPECT_EQ(d.m_wndEndTime.GetState() & all,
              UINT(CBCGPDateTimeCtrl::DTM_TIME | CBCGPDateTimeCtrl::DTM_CHECKED | CBCGPDateTimeCtrl::DTM_SPIN));
    EXPECT_EQ(d.m_wndStartDate.GetDate(), kStart);
    EXPECT_EQ(d.m_wndEndTime.GetDate(), kFinish);
    EXPECT_FALSE(d.m_wndBarColor.IsAutomatic());
    EXPECT_EQ(d.m_wndBarColor.GetColor(), RGB(10, 20, 30));
    // SetUp gave no complete colour, so this button stays on automatic while the bar colour shows
    // a fixed one.
    EXPECT_TRUE(d.m_wndCompleteColor.IsAutomatic());
    EXPECT_EQ(d.m_wndCompleteColor.GetAutomaticLabel(), CString(u"Automatic"));
    EXPECT_EQ(d.m_wndCompleteColor.GetOtherLabel(), CString(u"Other"));
    for (int id :
         {IDOK, int(olvesk::IDC_GANTT_DELETE), int(olvesk::IDC_GANTT_END_TIME), int(olvesk::IDC_GANTT_PROGRESS)})
      EXPECT_TRUE(d.GetDlgItem(id)->IsWindowEnabled()) << id;
    // The user's changes.
    d.SetDlgItemText(olvesk::IDC_GANTT_NAME, u"Send the report");
    d.SetDlgItemText(olvesk::IDC_GANTT_PROGRESS, u"75");
    // Changes the day alone. The time of the finish still comes from the other control, which
    // shows 17:45.
    d.m_wndEndDate.SetDate(COleDateTime(2026, 3, 9, 0, 0, 0));
    d.m_wndStartTime.SetDate(COleDateTime(2000, 1, 1, 8, 5, 42));  // only its hour and minute count
    d.m_wndBarColor.SetColor(BCGP_GANTT_AUTO_COLOR);
    d.m_wndCompleteColor.SetColor(RGB(255, 0, 0));
    Press(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(item.GetName(), CString(u"Send the report"));
  // The day comes from the untouched date control, 8:05 from the time control; the year 2000 and
  // the 42 seconds are dropped.
  EXPECT_EQ(item.GetStartTime(), COleDateTime(2026, 3, 2, 8, 5, 0));
  EXPECT_EQ(item.GetFinishTime(), COleDateTime(2026, 3, 9, 17, 45, 0));
  EXPECT_NEAR(item.GetProgress(), 0.75, 1e-9);
  EXPECT_EQ(item.GetPrimaryColor(), BCGP_GANTT_AUTO_COLOR);
  EXPECT_EQ(item.GetCompleteColor(), RGB(255, 0, 0));
}

// The start is 9:15 on 2 March. The first case finishes 15 minutes earlier, the second at the same
// minute: equal times are refused as well.
TEST_F(GanttDlgTest, AFinishNotAfterTheStartIsRefusedAndTheDialogStays) {
  const struct {
    COleDateTime endTime;
  } cases[] = {{COleDateTime(2026, 3, 2, 9, 0, 0)}, {COleDateTime(2026, 3, 2, 9, 15, 0)}};
  for (const auto& c : cases) {
    // The recorder serves both cases, and each must show exactly one box.
    boxes.shown.clear();
    CGanttDlg dlg(item, FALSE, FALSE);
    const INT_PTR result = RunDialog(dlg, [&](CGanttDlg& d) {
      d.m_wndEndDate.SetDate(c.endTime);
      d.m_wndEndTime.SetDate(c.endTime);
      Press(d, IDOK);
    });
    EXPECT_EQ(result, IDCANCEL);  // still open after Save: the test's cancel closed it
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.Last(), u"The finish must be later than the start.");
    // A refused save is all or nothing: the item keeps both its finish and its name.
    EXPECT_EQ(item.GetFinishTime(), kFinish);
    EXPECT_EQ(item.GetName(), CString(u"Write the report"));
  }
}

TEST_F(GanttDlgTest, AMilestoneHidesItsEndAndProgressAndKeepsItsCompletion) {
  // Start equal to finish is what makes the item a milestone.
  item.SetInterval(kStart, kStart);
  item.SetCompleted(TRUE);
  CGanttDlg dlg(item, TRUE, FALSE);
  EXPECT_TRUE(dlg.m_bCompleted);
  // A completed item is shown as 100 percent, set by the constructor before any window exists.
  EXPECT_EQ(dlg.m_nProgress, 100);
  const INT_PTR result = RunDialog(dlg, [](CGanttDlg& d) {
    // Hidden controls are disabled too, so the Tab key cannot reach them.
    for (UINT id : {olvesk::IDC_GANTT_END_LABEL, olvesk::IDC_GANTT_END_DATE, olvesk::IDC_GANTT_END_TIME,
                    olvesk::IDC_GANTT_PROGRESS_LABEL, olvesk::IDC_GANTT_PROGRESS, olvesk::IDC_GANTT_PROGRESS_SPIN}) {
      CWnd* control = d.GetDlgItem(static_cast<int>(id));
      ASSERT_NE(control, nullptr) << id;
      EXPECT_FALSE(control->IsWindowVisible()) << id;
      EXPECT_FALSE(control->IsWindowEnabled()) << id;
    }
    // Moves the day and leaves the time control at 9:15.
    d.m_wndStartDate.SetDate(COleDateTime(2026, 4, 1, 0, 0, 0));
    Press(d, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(item.GetStartTime(), COleDateTime(2026, 4, 1, 9, 15, 0));
  // The end controls are hidden, so the finish has to follow the start; otherwise the interval
  // would no longer be empty.
  EXPECT_TRUE(item.IsMilestone());
  EXPECT_TRUE(item.IsCompleted());
}

TEST_F(GanttDlgTest, ReadOnlyDisablesSaveAndDelete) {
  CGanttDlg dlg(item, FALSE, TRUE);
  const INT_PTR result = RunDialog(dlg, [](CGanttDlg& d) {
    EXPECT_FALSE(d.GetDlgItem(IDOK)->IsWindowEnabled());
    EXPECT_FALSE(d.GetDlgItem(olvesk::IDC_GANTT_DELETE)->IsWindowEnabled());
    EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->IsWindowEnabled());
    d.SetDlgItemText(olvesk::IDC_GANTT_NAME, u"changed");
    // Arrives although the button is disabled. The dialog must refuse it by itself, stay open and
    // be cancelled by RunDialog.
    Press(d, IDOK);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_FALSE(dlg.m_bDeleted);
  EXPECT_EQ(item.GetName(), CString(u"Write the report"));
}

// Delete does not touch the item. It raises m_bDeleted and closes as a cancel, so a caller has to
// look at the flag as well as at the result.
TEST_F(GanttDlgTest, DeleteSetsTheFlagAndCancels) {
  CGanttDlg dlg(item, FALSE, FALSE);
  EXPECT_EQ(RunDialog(dlg, [](CGanttDlg& d) { Press(d, olvesk::IDC_GANTT_DELETE); }), IDCANCEL);
  EXPECT_TRUE(dlg.m_bDeleted);
  EXPECT_EQ(item.GetName(), CString(u"Write the report"));
}

// Typing 50 over 100 both sets the progress and takes the completed state away.
TEST_F(GanttDlgTest, ACompletedTaskTakesTheProgressTyped) {
  item.SetCompleted(TRUE);
  CGanttDlg dlg(item, FALSE, FALSE);
  EXPECT_EQ(RunDialog(dlg,
                      [](CGanttDlg& d) {
                        d.SetDlgItemText(olvesk::IDC_GANTT_PROGRESS, u"50");
                        Press(d, IDOK);
                      }),
            IDOK);
  EXPECT_NEAR(item.GetProgress(), 0.5, 1e-9);
  EXPECT_FALSE(item.IsCompleted());
}

}  // namespace dialog_tests

// ---- the task tip --------------------------------------------------------------------------------

namespace tooltip_tests {

using olvesk::CGanttTooltipCtrl;

// A Gantt control of its own in a plain window, with the plug-in's tooltip class set on its chart.
// The tests move the mouse over bars and read the tip's text.
class GanttTipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    // The tips contain dates in the locale's short form, so a fixed locale is needed for texts
    // such as "3/6/26". TearDown puts the system's back.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(
        owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 400, nullptr, nullptr));
    ASSERT_TRUE(gantt.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 400), &owner, 7));
    gantt.InsertColumn(0, u"Task", 100);
    gantt.SetNameColumnIndex(0);
    chart = gantt.GetChart();
    // The test items lie in the first days of March, so their bars are in view from here and can
    // be hovered over.
    chart->GotoDateTime(COleDateTime(2026, 3, 1, 0, 0, 0));
    ASSERT_TRUE(chart->SetToolTipClass(RUNTIME_CLASS(CGanttTooltipCtrl)));
    // The chart makes and keeps the tip; this is a borrowed pointer to it.
    tip = dynamic_cast<CGanttTooltipCtrl*>(chart->GetToolTip());
    ASSERT_NE(tip, nullptr);
  }
  void TearDown() override {
    // The child window goes before its owner, and both before the fixture's members are destroyed.
    gantt.DestroyWindow();
    owner.DestroyWindow();
    QLocale::setDefault(QLocale::system());
  }
  // Adds an item at the end of the chart and returns it for later hovering. The chart has it from
  // then on; the tests never delete it.
  CBCGPGanttItem* Add(LPCTSTR name, const COleDateTime& start, const COleDateTime& finish, double progress) {
    auto* item = new CBCGPGanttItem;
    item->SetName(name);
    item->SetInterval(start, finish);
    item->SetProgress(progress);
    chart->AddItem(item);
    return item;
  }
  // The mouse over a client point of the chart, as the window system moves it.
  CString HoverAt(CPoint p) {
    CPoint screen = p;
    chart->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    ::SendMessage(chart->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(p.x, p.y));
    return CString(tip->GetText(chart).c_str());
  }
  // Aims at the middle of the bar, which for a milestone is its date.
  CString Hover(CBCGPGanttItem* item) {
    const CRect bar = chart->GetLayout().BarRect(*item, item->GetRow());
    return HoverAt(CPoint((bar.left + bar.right) / 2, (bar.top + bar.bottom) / 2));
  }

  CWnd owner;
  CBCGPGanttControl gantt;
  CBCGPGanttChart* chart = nullptr;
  CGanttTooltipCtrl* tip = nullptr;
};

TEST_F(GanttTipTest, DescribesTasksMilestonesAndCompletedItems) {
  EXPECT_EQ(tip->m_pChart, chart);  // the chart it belongs to, from its creation
  // No icons are loaded yet. The sizes expected below still differ by kind, so the size does not
  // depend on an icon being there.
  EXPECT_EQ(tip->m_hCompletedIcon, nullptr);
  const COleDateTime day(2026, 3, 2, 0, 0, 0);
  // 0.057 is shown as 6%, so the share is rounded and not cut off.
  CBCGPGanttItem* task = Add(u"Build", day, COleDateTime(2026, 3, 4, 0, 0, 0), 0.057);
  CBCGPGanttItem* milestone = Add(u"Ship", COleDateTime(2026, 3, 6, 0, 0, 0), COleDateTime(2026, 3, 6, 0, 0, 0), 0);
  // An empty name appears as "Unnamed", and a time other than midnight is added after the date.
  CBCGPGanttItem* timed = Add(u"", COleDateTime(2026, 3, 7, 14, 30, 0), COleDateTime(2026, 3, 7, 14, 30, 0), 0);
  CBCGPGanttItem* done = Add(u"Plan", day, COleDateTime(2026, 3, 3, 0, 0, 0), 1.0);
  CBCGPGanttItem* doneMilestone = Add(u"Go", COleDateTime(2026, 3, 9, 0, 0, 0), COleDateTime(2026, 3, 9, 0, 0, 0), 1.0);
  // The icon side is 0 for an unfinished task and 32 for milestones and for anything completed.
  const struct {
    CBCGPGanttItem* item;
    LPCTSTR text;
    int icon;
  } cases[] = {
      {task, u"Task\nName: Build\n 6% complete", 0},
      {milestone, u"Milestone\nName: Ship\n3/6/26", 32},
      {timed, u"Milestone\nName: Unnamed\n3/7/26 14:30", 32},
      {done, u"Task\nName: Plan\nCompleted!", 32},
      {doneMilestone, u"Milestone\nName: Go\n3/9/26\nCompleted!", 32},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Hover(c.item), CString(c.text)) << c.item->GetRow();
    EXPECT_EQ(tip->GetItem(), c.item);
    EXPECT_EQ(tip->GetIconSize(), CSize(c.icon, c.icon));
  }
}

TEST_F(GanttTipTest, DrawsTheIconOfTheKindAndForgetsARemovedItem) {
  tip->LoadDefaultIcons();
  ASSERT_NE(tip->m_hCompletedIcon, nullptr);
  ASSERT_NE(tip->m_hMilestoneIcon, nullptr);
  ASSERT_NE(tip->m_hCompletedMilestoneIcon, nullptr);
  CBCGPGanttItem* task = Add(u"Build", COleDateTime(2026, 3, 2, 0, 0, 0), COleDateTime(2026, 3, 4, 0, 0, 0), 0.5);
  CBCGPGanttItem* milestone = Add(u"Ship", COleDateTime(2026, 3, 6, 0, 0, 0), COleDateTime(2026, 3, 6, 0, 0, 0), 0);
  HDC mem = ::CreateCompatibleDC(nullptr);
  // All white, so any icon pixel drawn over it can be told apart.
  HBITMAP bitmap = platform::ui::CreateBitmap32(40, 40, RGB(255, 255, 255), 255);
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  Hover(task);
  // The return value tells whether an icon was drawn.
  EXPECT_FALSE(tip->OnDrawIcon(CDC::FromHandle(mem), CRect(0, 0, 32, 32)));  // an unfinished task has none
  Hover(milestone);
  EXPECT_TRUE(tip->OnDrawIcon(CDC::FromHandle(mem), CRect(0, 0, 32, 32)));
  // The centre is no longer white, so the milestone icon really reached the bitmap.
  EXPECT_NE(::GetPixel(mem, 16, 16), RGB(255, 255, 255));
  ::SelectObject(mem, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(mem);

  // The tip was last shown for this very item. It must let go of the pointer, because the item
  // does not outlive its removal.
  chart->RemoveItem(milestone);
  EXPECT_EQ(tip->GetItem(), nullptr);
  EXPECT_EQ(tip->GetIconSize(), CSize(0, 0));
  EXPECT_EQ(tip->GetLabel(), CString(tip->GetWindowText().c_str()));
  // Without an item the given text is the description.
  tip->SetDescription(CString(u"plain text"));
  EXPECT_EQ(tip->GetDescription(), CString(u"plain text"));
  // A corner without any bar: the text set before must not remain.
  EXPECT_EQ(HoverAt(CPoint(790, 390)), CString(u""));
}

}  // namespace tooltip_tests

// ---- the progress cell ---------------------------------------------------------------------------

namespace progress_tests {

using olvesk::CProgressItem;

// The cell keeps a share from 0 to 1 but shows and edits whole percent, so the value is converted
// on the way in and out.
TEST(GanttProgressCell, FormatsWholePercentAndEditsTheNumber) {
  const struct {
    double value;
    // 0.333 rounds down to 33% and 0.505 up to 51%; 1.7 is held at 100%.
    LPCTSTR text;
  } cases[] = {{0, u"0%"}, {0.333, u"33%"}, {0.505, u"51%"}, {1, u"100%"}, {1.7, u"100%"}};
  for (const auto& c : cases) EXPECT_EQ(CProgressItem(c.value).FormatItem(), CString(c.text)) << c.value;

  platform::ui::EnsureApplication();
  CWnd grid;
  ASSERT_TRUE(
      grid.CreateEx(0, AfxRegisterWndClass(0), u"grid", WS_POPUP | WS_VISIBLE, 0, 0, 200, 40, nullptr, nullptr));
  CProgressItem cell(0.42);
  ASSERT_TRUE(cell.OnEdit(&grid, CRect(0, 0, 100, 20)));
  ASSERT_NE(cell.GetInPlaceEdit(), nullptr);
  EXPECT_EQ(cell.GetInPlaceEdit()->GetWindowText(), u"42");
  // While the edit is open the percent sign is left out, so the user changes a bare number. It
  // returns once the edit has ended.
  EXPECT_EQ(cell.FormatItem(), CString(u"42"));
  cell.GetInPlaceEdit()->SetWindowText(u"65");
  EXPECT_TRUE(cell.OnEndEdit());
  EXPECT_NEAR(cell.GetPercent(), 0.65, 1e-9);
  EXPECT_EQ(cell.FormatItem(), CString(u"65%"));
  ASSERT_TRUE(cell.OnEdit(&grid, CRect(0, 0, 100, 20)));
  // Text that is no number is refused, and the stored share must be left as it was.
  cell.GetInPlaceEdit()->SetWindowText(u"lots");
  EXPECT_FALSE(cell.OnEndEdit());  // refused: the value stays
  EXPECT_NEAR(cell.GetPercent(), 0.65, 1e-9);
  grid.DestroyWindow();
}

TEST(GanttProgressCell, DrawsTheLabelAndABarRightOfTheWidestText) {
  platform::ui::EnsureApplication();
  HDC mem = ::CreateCompatibleDC(nullptr);
  HBITMAP bitmap = platform::ui::CreateBitmap32(240, 30, RGB(255, 255, 255), 255);
  HGDIOBJ old = ::SelectObject(mem, bitmap);
  // "100%" is the longest label, so measuring it gives the bar the same left edge in cells of any
  // value.
  SIZE widest{};
  ::GetTextExtentPoint32(mem, u"100%", 4, &widest);
  CProgressItem cell(0.25);
  cell.OnDrawValue(CDC::FromHandle(mem), CRect(0, 0, 240, 30));
  EXPECT_FALSE(cell.IsValueTruncated());
  // The bar runs from the width of "100%" to the cell's right edge less 3.
  const int barLeft = 3 + widest.cx, barRight = 237;
  // Takes the fill colour from a point just inside the bar, which is filled at 25 percent, so the
  // test need not know the colour.
  const COLORREF fill = ::GetPixel(mem, barLeft + 3, 15);
  int filled = 0;
  // Counts along the middle line and leaves out the frame on both sides. The tolerance of 3 allows
  // for rounding at the end of the fill.
  for (int x = barLeft + 1; x < barRight - 1; ++x)
    if (::GetPixel(mem, x, 15) == fill) ++filled;
  EXPECT_NEAR(filled, (barRight - barLeft - 2) / 4.0, 3);
  // Left of the bar is label space, which the fill must not reach.
  EXPECT_EQ(::GetPixel(mem, barLeft - 2, 15) == fill, false);
  // Too narrow for its label: marked truncated.
  cell.OnDrawValue(CDC::FromHandle(mem), CRect(0, 0, 12, 30));
  EXPECT_TRUE(cell.IsValueTruncated());
  ::SelectObject(mem, old);
  ::DeleteObject(bitmap);
  ::DeleteDC(mem);
}

TEST(GanttProgressCell, AGanttControlWithItEditsProgressInPlace) {
  platform::ui::EnsureApplication();
  CWnd owner;
  ASSERT_TRUE(
      owner.CreateEx(0, AfxRegisterWndClass(0), u"owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 300, nullptr, nullptr));
  CBCGPGanttControl gantt;
  ASSERT_TRUE(gantt.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 300), &owner, 7));
  gantt.InsertColumn(0, u"Task", 100);
  gantt.InsertColumn(1, u"Done", 60);
  gantt.SetNameColumnIndex(0);
  gantt.SetProgressColumnIndex(1);
  auto* item = new CBCGPGanttItem;
  item->SetInterval(COleDateTime(2026, 3, 2, 0, 0, 0), COleDateTime(2026, 3, 4, 0, 0, 0));
  item->SetProgress(0.2);
  gantt.GetChart()->AddItem(item);
  // A class that is not a grid cell is refused, so the columns keep working with the cell they
  // had.
  EXPECT_FALSE(gantt.SetProgressItemClass(RUNTIME_CLASS(CBCGPToolTipCtrl)));  // no cell
  ASSERT_TRUE(gantt.SetProgressItemClass(RUNTIME_CLASS(CProgressItem)));
  // The item was added before the class was set, so this also shows that existing rows get the new
  // cell.
  auto* cell = dynamic_cast<CProgressItem*>(gantt.GetRow(item)->pGridRow->GetItem(1));
  ASSERT_NE(cell, nullptr);
  const CRect row = gantt.GetChart()->GetLayout().RowRect(0);
  // The chart's row rectangle also serves for clicks in the grid, because the rows of both stand
  // side by side.
  const int y = (row.top + row.bottom) / 2;
  HWND grid = gantt.GetGrid()->GetSafeHwnd();
  ::SendMessage(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(130, y));
  // x = 130 falls into the second column, which spans 100 to 160 after the first one's 100 pixels.
  ASSERT_EQ(gantt.GetGrid()->GetEditedCell(), cell);
  EXPECT_EQ(cell->GetInPlaceEdit()->GetWindowText(), u"20");
  // Clicking the first column, at x = 20, ends the edit and commits it: 60 reaches the item as
  // 0.6.
  cell->GetInPlaceEdit()->SetWindowText(u"60");
  ::SendMessage(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, y));
  EXPECT_EQ(gantt.GetGrid()->GetEditedCell(), nullptr);
  EXPECT_NEAR(item->GetProgress(), 0.6, 1e-9);
  // An edit whose row goes closes without a value.
  ::SendMessage(grid, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(130, y));
  ASSERT_NE(gantt.GetGrid()->GetEditedCell(), nullptr);
  // Removes the row while its cell is being edited. The grid must drop the edit first, or it would
  // keep a pointer to a deleted cell.
  gantt.GetChart()->RemoveItem(item);
  EXPECT_EQ(gantt.GetGrid()->GetEditedCell(), nullptr);
  gantt.DestroyWindow();
  owner.DestroyWindow();
}

}  // namespace progress_tests

}  // namespace
