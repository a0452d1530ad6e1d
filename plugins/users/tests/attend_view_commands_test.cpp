// The attendance view's commands and list reactions in the real plug-in:
// Gelphin loaded from the stage, its attendance view created under the host,
// commands and list notifications sent as the toolbar and the lists send
// them; message boxes, file dialogs and popup menus answered by test hooks,
// the maker's services played by the web-API stand-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "attend_records.h"
#include "attend_view.h"
#include "business_replies.h"
#include "gelphin_test_host.h"
#include "message_boxes.h"
#include "my_report_items.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "report_list_scaffold.h"
#include "test_env.h"
#include "test_helpers.h"
#include "webapi_standin.h"

using namespace gelphin;
using korvath::testing::MessageBoxes;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;

namespace {

// A money in/out row: cell 1 its index, 3 its project.
class MoneyRow : public CMyReportRecordBase {
 public:
  explicit MoneyRow(double idx) {
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CXTPReportRecordItemNumber(idx));
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CXTPReportRecordItemNumber(5));
  }
};

CComClientRecord2* ClientRow(DWORD idx, DWORD company, LPCTSTR name) {
  const COleDateTime none = InvalidAttendDate();
  return new CComClientRecord2(idx, company, 1, 1, 2, 2, u"", kStatusNotStarted, name, u"", none, none, none, none, 0,
                               u"", 0, u"", u"", u"", 0, 0, 0, 0, 0, 0, 0xFF0000);
}

class AttendViewCommandsTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    gelphin_test::ClearGelphinProfile();
    ASSERT_NO_FATAL_FAILURE(OpenHost());
    ASSERT_TRUE(LoadGelphin());
    ASSERT_EQ(CreateModules("attend"), 1);
    // Module 2 alone: the view is the main window's child of its class.
    HWND hwnd = ::FindWindowEx(main_.m_hWnd, nullptr, kAttendViewClassName, nullptr);
    auto* view = dynamic_cast<CView*>(CWnd::FromHandlePermanent(hwnd));
    ASSERT_NE(view, nullptr);
    ASSERT_STREQ(view->GetRuntimeClass()->m_lpszClassName, "CAttendanceManageView");
    view_ = static_cast<CAttendanceManageView*>(view);
    ASSERT_NE(view_, nullptr);
    hwnd_ = view_->GetSafeHwnd();
    // Two saved clients and the blank row; a sheet of two people and its blank row.
    view_->m_wndClientReport.ResetContent(FALSE);
    view_->m_wndClientReport.AddRecord(ClientRow(41, 3, u"Alpha"));
    view_->m_wndClientReport.AddRecord(ClientRow(42, 3, u"Beta"));
    view_->m_pBlankClientRecord = ClientRow(0, 0, u"");
    view_->m_wndClientReport.AddRecord(view_->m_pBlankClientRecord);
    view_->m_wndClientReport.Populate();
    view_->m_wndAttendReport.ResetContent(FALSE);
    view_->m_wndAttendReport.AddRecord(new CAttendInfoRecord(71, 3, 0, 2024, 2, u"Kim", u"AAAA"));
    view_->m_wndAttendReport.AddRecord(new CAttendInfoRecord(72, 3, 0, 2024, 2, u"Lee", u"aaaa"));
    view_->m_pBlankAttendRecord = new CAttendInfoRecord(0, 3, 0, 2024, 2, u"", u"");
    view_->m_wndAttendReport.AddRecord(view_->m_pBlankAttendRecord);
    view_->m_wndAttendReport.Populate();
  }
  void TearDown() override {
    platform::ui::SetFileDialogTestHook(nullptr);
    platform::ui::SetPopupMenuTestHook(nullptr);
    GfxSetReportListScriptHost(nullptr);
    CloseHost();
    WebApiTest::TearDown();
  }

  void Command(UINT id) { ::SendMessage(hwnd_, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // A list notification naming a row and a cell, as the list sends it.
  LRESULT Notify(CMyReportCtrl& report, UINT id, UINT code, CXTPReportRow* row, int cell) {
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.hwndFrom = report.GetSafeHwnd();
    nm.hdr.idFrom = id;
    nm.hdr.code = code;
    nm.pRow = row;
    nm.pColumn = report.GetColumns()->Find(cell);
    nm.pItem = row && row->GetRecord() ? row->GetRecord()->GetItem(cell) : nullptr;
    return ::SendMessage(hwnd_, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm));
  }
  // Whether the list lets the user start editing the cell.
  bool EditAllowed(CMyReportCtrl& report, UINT id, int row, int cell) {
    XTP_NM_REPORTREQUESTEDIT nm{};
    nm.hdr.hwndFrom = report.GetSafeHwnd();
    nm.hdr.idFrom = id;
    nm.hdr.code = XTP_NM_REPORT_REQUESTEDIT;
    nm.pRow = report.GetRows()->GetAt(row);
    nm.pColumn = report.GetColumns()->Find(cell);
    ::SendMessage(hwnd_, WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm));
    return !nm.bCancel;
  }
  CXTPReportRow* ClientRowAt(int i) { return view_->m_wndClientReport.GetRows()->GetAt(i); }
  CMyReportRecordBase* Client(int i) { return dynamic_cast<CMyReportRecordBase*>(ClientRowAt(i)->GetRecord()); }
  void SelectSheetRow(CXTPReportRecord* record) {
    view_->m_wndAttendReport.GetSelectedRows()->Select(view_->m_wndAttendReport.GetRows()->Find(record));
  }
  // The toolbar's update pass; the control of `id`.
  CXTPControl* Updated(UINT id) {
    view_->m_wndToolBar.OnUpdateCmdUI();
    return view_->m_wndToolBar.GetControls()->FindControl(static_cast<int>(id));
  }

  CAttendanceManageView* view_ = nullptr;
  HWND hwnd_ = nullptr;
};

TEST_F(AttendViewCommandsTest, CommandTable) {
  MessageBoxes boxes;
  CMyReportCtrl& clients = view_->m_wndClientReport;
  CMyReportCtrl& sheet = view_->m_wndAttendReport;
  const int clientRows = clients.GetRecords()->GetCount();
  const int sheetRows = sheet.GetRecords()->GetCount();

  // 3021: a new top-level client row.
  Command(kAttendCmdAddClient);
  ASSERT_EQ(clients.GetRecords()->GetCount(), clientRows + 1);
  auto* added = dynamic_cast<CComClientRecord2*>(clients.GetRecords()->GetAt(clientRows));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->GetNumberValue(kClientIdx), 0);
  EXPECT_EQ(added->GetNumberValue(kClientCompany), 0);

  // 3022 with a client selected: the row goes to the sheet, not under the client.
  clients.GetSelectedRows()->Select(ClientRowAt(0));
  Command(kAttendCmdAddAttend);
  EXPECT_EQ(sheet.GetRecords()->GetCount(), sheetRows + 1);
  EXPECT_NE(dynamic_cast<CAttendInfoRecord*>(sheet.GetRecords()->GetAt(sheetRows)), nullptr);
  EXPECT_FALSE(Client(0)->HasChildren());
  EXPECT_EQ(clients.GetRecords()->GetCount(), clientRows + 1);
  // 32775 and without a selection: also into the sheet.
  Command(kAttendCmdAddAttendToParent);
  clients.GetSelectedRows()->Clear();
  Command(kAttendCmdAddAttend);
  EXPECT_EQ(sheet.GetRecords()->GetCount(), sheetRows + 3);
  auto* fresh = dynamic_cast<CAttendInfoRecord*>(sheet.GetRecords()->GetAt(sheetRows + 2));
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->GetNumberValue(kAttendYear), view_->m_nYear);
  EXPECT_EQ(fresh->GetNumberValue(kAttendMonth), view_->m_nMonth);

  // 2021 toggles the flag and its check mark; 3019 and 3027 do nothing.
  const int depth = view_->m_bShowOnlyDepth1;
  Command(kAttendCmdShowOnlyDepth1);
  EXPECT_EQ(view_->m_bShowOnlyDepth1, !depth);
  CXTPControl* depthButton = Updated(kAttendCmdShowOnlyDepth1);
  ASSERT_NE(depthButton, nullptr);
  auto* depthCheck = dynamic_cast<CXTPControlButton*>(depthButton);
  ASSERT_NE(depthCheck, nullptr);
  EXPECT_EQ(depthCheck->GetChecked(), view_->m_bShowOnlyDepth1 ? TRUE : FALSE);
  Command(kAttendCmdShowOnlyDepth1);
  EXPECT_EQ(view_->m_bShowOnlyDepth1, depth);
  Command(kAttendCmdNone1);
  Command(kAttendCmdNone2);
  EXPECT_EQ(sheet.GetRecords()->GetCount(), sheetRows + 3);
  EXPECT_TRUE(boxes.shown.empty());

  // Delete and save follow the editor rule; the others stay enabled.
  struct Case {
    BYTE level;
    UINT id;
    BOOL enabled;
  };
  const Case cases[] = {{90, kAttendCmdDelete, TRUE},  {90, kAttendCmdSave, TRUE},  {3, kAttendCmdDelete, FALSE},
                        {3, kAttendCmdSave, FALSE},    {3, kAttendCmdRefresh, TRUE}, {3, kAttendCmdExportPdf, TRUE},
                        {4, kAttendCmdSave, TRUE}};
  for (const Case& c : cases) {
    user_.level = c.level;
    CXTPControl* control = Updated(c.id);
    ASSERT_NE(control, nullptr) << c.id;
    EXPECT_EQ(control->GetEnabled(), c.enabled) << "level " << int(c.level) << " command " << c.id;
  }
}

TEST_F(AttendViewCommandsTest, EditingNeedsAnEditorInEveryList) {
  EXPECT_TRUE(EditAllowed(view_->m_wndClientReport, kAttendClientReportId, 0, kClientName));
  EXPECT_TRUE(EditAllowed(view_->m_wndAttendReport, kAttendSheetReportId, 0, kAttendName));
  user_.level = 3;
  EXPECT_FALSE(EditAllowed(view_->m_wndClientReport, kAttendClientReportId, 0, kClientName));
  EXPECT_FALSE(EditAllowed(view_->m_wndAttendReport, kAttendSheetReportId, 0, kAttendName));
  view_->m_wndProjectReport.ResetContent(FALSE);
  view_->m_wndProjectReport.AddRecord(ClientRow(5, 3, u"Prj"));
  view_->m_wndProjectReport.Populate();
  EXPECT_FALSE(EditAllowed(view_->m_wndProjectReport, kAttendProjectReportId, 0, kClientName));
  user_.level = 4;
  EXPECT_TRUE(EditAllowed(view_->m_wndProjectReport, kAttendProjectReportId, 0, kClientName));
  EXPECT_TRUE(EditAllowed(view_->m_wndClientReport, kAttendClientReportId, 0, kClientName));
}

TEST_F(AttendViewCommandsTest, DeleteConfirmsTheRowsItSends) {
  api_.AddHandler("", korvath::testing::SaveResultHandler());
  GfxSetReportListScriptHost(platform::Utf8ToWide(api_.base_url()).c_str());
  CMyReportCtrl& sheet = view_->m_wndAttendReport;

  // Clients and attendance rows selected: nothing would be sent, nothing is asked.
  {
    MessageBoxes boxes;
    view_->m_wndClientReport.GetSelectedRows()->Select(ClientRowAt(0));
    SelectSheetRow(sheet.GetRecords()->GetAt(0));
    Command(kAttendCmdDelete);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.Last(), u"No Items are selected");
    EXPECT_EQ(boxes.shown[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(api_.request_count(), 0u);
  }

  // Two saved money rows and an unsaved one selected: the prompt names two.
  sheet.ResetContent(FALSE);
  view_->m_pBlankAttendRecord = nullptr;
  sheet.AddRecord(new MoneyRow(1000));
  sheet.AddRecord(new MoneyRow(1001));
  sheet.AddRecord(new MoneyRow(0));
  sheet.Populate();
  for (int i = 0; i < 3; ++i) sheet.GetSelectedRows()->Add(sheet.GetRows()->GetAt(i));
  {
    MessageBoxes boxes;
    boxes.answer = IDNO;
    Command(kAttendCmdDelete);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.Last(), u"Do you want to delete for seleted 2 items?");
    EXPECT_EQ(boxes.shown[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(api_.request_count(), 0u);
    EXPECT_EQ(sheet.GetRows()->GetCount(), 3);
  }
  {
    MessageBoxes boxes;
    boxes.answer = IDYES;
    Command(kAttendCmdDelete);
    ASSERT_EQ(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text, u"Do you want to delete for seleted 2 items?");
    ASSERT_EQ(api_.request_count(), 1u);
    const RecordedRequest r = api_.requests().at(0);
    EXPECT_NE(r.path.find("/api/money/inout-update.aspx"), std::string::npos) << r.path;
    EXPECT_EQ(r.Field("in_pk_1").value_or(""), "1000");
    EXPECT_EQ(r.Field("in_pk_2").value_or(""), "1001");
    EXPECT_FALSE(r.Field("in_pk_3").has_value());
    EXPECT_EQ(boxes.Last(), u"Total 2 items saved(deleted : 2, added : 0, updated : 0, failed : 0, Error : 0)");
    EXPECT_EQ(boxes.shown[1].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
  }
}

TEST_F(AttendViewCommandsTest, ValueChangesRecomputeTheRowsCells) {
  struct Case {
    const char* what;
    int cell;
    double value;
    int checkCell;
    double expected;
    int checkCell2;
    double expected2;
  };
  const Case cases[] = {
      {"price 1000 less 100", kClientDiscount, 100, kClientTotal, 900, kClientTotalVat, 990},
      {"vat of 900", kClientDiscount, 100, kClientVat, 90, kClientTotalVat, 990},
      {"no discount", kClientDiscount, 0, kClientTotal, 1000, kClientTotalVat, 1100},
      {"price 1005: vat truncated", kClientPrice, 1005, kClientVat, 100, kClientTotalVat, 1105},
      {"vat typed", kClientVat, 7, kClientTotalVat, 1012, kClientVat, 7},
      {"progress 40", kClientProgress, 40, kClientStatus, kStatusRunning, kClientProgress, 40},
      {"progress 0", kClientProgress, 0, kClientStatus, kStatusNotStarted, kClientProgress, 0},
      {"progress 250", kClientProgress, 250, kClientStatus, kStatusDone, kClientProgress, 100},
      {"progress -3", kClientProgress, -3, kClientStatus, kStatusDone, kClientProgress, 100},
      {"status done", kClientStatus, kStatusDone, kClientProgress, 100, kClientStatus, kStatusDone},
      {"status not started", kClientStatus, kStatusNotStarted, kClientProgress, 0, kClientStatus, kStatusNotStarted},
  };
  CMyReportRecordBase* row = Client(0);
  row->SetNumberValue(kClientPrice, 1000);
  for (const Case& c : cases) {
    if (c.cell == kClientStatus)
      row->SetOptionsValue(kClientStatus, static_cast<DWORD>(c.value));
    else
      row->SetNumberValue(c.cell, c.value);
    Notify(view_->m_wndClientReport, kAttendClientReportId, XTP_NM_REPORT_VALUECHANGED, ClientRowAt(0), c.cell);
    const auto read = [&](int cell) {
      return cell == kClientStatus ? static_cast<double>(row->GetOptionsValue(cell)) : row->GetNumberValue(cell);
    };
    EXPECT_EQ(read(c.checkCell), c.expected) << c.what;
    EXPECT_EQ(read(c.checkCell2), c.expected2) << c.what;
  }
  EXPECT_TRUE(view_->m_wndClientReport.IsUpdated(row));

  // A deadline three days ago: -3 days left, in red.
  COleDateTime past = COleDateTime::GetCurrentTime() - COleDateTimeSpan(3, 0, 0, 0);
  SYSTEMTIME st{};
  past.GetAsSystemTime(st);
  row->SetDateValue(kClientDeadline, st);
  Notify(view_->m_wndClientReport, kAttendClientReportId, XTP_NM_REPORT_VALUECHANGED, ClientRowAt(0),
         kClientDeadline);
  EXPECT_EQ(row->GetNumberValue(kClientDaysLeft), -3);
  EXPECT_EQ(row->GetItem(kClientDaysLeft)->GetTextColor(), static_cast<COLORREF>(0x0000FF));
}

// The date cells' buttons open the picker; a picked deadline or end date
// recomputes days left and days overdue.
TEST_F(AttendViewCommandsTest, PickedDatesRecomputeDaysLeftAndOverdue) {
  const auto pick = [&](int cell, const QDate& day) {
    QTimer::singleShot(50, [day] {
      QWidget* popup = QApplication::activePopupWidget();
      ASSERT_NE(popup, nullptr);
      auto* calendar = popup->findChild<QCalendarWidget*>();
      ASSERT_NE(calendar, nullptr);
      calendar->setSelectedDate(day);
      QTest::keyClick(popup, Qt::Key_Return);
    });
    return Notify(view_->m_wndClientReport, kAttendClientReportId, XTP_NM_REPORT_INPLACEBUTTONDOWN, ClientRowAt(0),
                  cell);
  };
  view_->m_wndLeftTab.SetCurSel(0);  // the client list's page
  CMyReportRecordBase* row = Client(0);
  const QDate today = QDate::currentDate();
  EXPECT_EQ(pick(kClientDeadline, today.addDays(-3)), 1);
  EXPECT_EQ(row->GetNumberValue(kClientDaysLeft), -3);
  EXPECT_EQ(row->GetItem(kClientDaysLeft)->GetTextColor(), static_cast<COLORREF>(0x0000FF));
  EXPECT_EQ(pick(kClientEndDate, today.addDays(-1)), 1);
  EXPECT_EQ(row->GetNumberValue(kClientDaysOverdue), 2);
  EXPECT_EQ(row->GetItem(kClientDaysOverdue)->GetTextColor(), static_cast<COLORREF>(0x0000FF));
  EXPECT_TRUE(view_->m_wndClientReport.IsUpdated(row));
  // Another cell's button is the kit's own.
  EXPECT_EQ(Notify(view_->m_wndClientReport, kAttendClientReportId, XTP_NM_REPORT_INPLACEBUTTONDOWN, ClientRowAt(0),
                   kClientStatus),
            0);
}

TEST_F(AttendViewCommandsTest, TypingIntoTheBlankRowAddsAFreshBlankRow) {
  CMyReportCtrl& clients = view_->m_wndClientReport;
  const int rows = clients.GetRecords()->GetCount();
  // An existing row: no row is added.
  Client(1)->SetNumberValue(kClientPrice, 10);
  Notify(clients, kAttendClientReportId, XTP_NM_REPORT_VALUECHANGED, ClientRowAt(1), kClientPrice);
  EXPECT_EQ(clients.GetRecords()->GetCount(), rows);
  // The blank row: marked, and a white blank row below it.
  CComClientRecord2* blank = view_->m_pBlankClientRecord;
  CXTPReportRow* blankRow = clients.GetRows()->Find(blank);
  ASSERT_NE(blankRow, nullptr);
  Notify(clients, kAttendClientReportId, XTP_NM_REPORT_VALUECHANGED, blankRow, kClientName);
  EXPECT_TRUE(clients.IsModified(blank));
  ASSERT_EQ(clients.GetRecords()->GetCount(), rows + 1);
  ASSERT_NE(view_->m_pBlankClientRecord, blank);
  EXPECT_EQ(clients.GetRecords()->GetAt(rows), view_->m_pBlankClientRecord);
  EXPECT_EQ(view_->m_pBlankClientRecord->GetItem(kClientName)->GetBackgroundColor(), static_cast<COLORREF>(0xFFFFFF));
  // The sheet's blank row, through a check-box change.
  CMyReportCtrl& sheet = view_->m_wndAttendReport;
  const int sheetRows = sheet.GetRecords()->GetCount();
  CAttendInfoRecord* sheetBlank = view_->m_pBlankAttendRecord;
  Notify(sheet, kAttendSheetReportId, XTP_NM_REPORT_CHECKED, sheet.GetRows()->Find(sheetBlank), kAttendName);
  EXPECT_EQ(sheet.GetRecords()->GetCount(), sheetRows + 1);
  EXPECT_NE(view_->m_pBlankAttendRecord, sheetBlank);
}

TEST_F(AttendViewCommandsTest, ADropChangesNoClientCell) {
  MessageBoxes boxes;
  CMyReportCtrl& sheet = view_->m_wndAttendReport;
  const double company0 = Client(0)->GetNumberValue(kClientCompany);
  const double company1 = Client(1)->GetNumberValue(kClientCompany);
  auto* moved = dynamic_cast<CMyReportRecordBase*>(sheet.GetRecords()->GetAt(1));
  auto* target = dynamic_cast<CMyReportRecordBase*>(sheet.GetRecords()->GetAt(0));
  const double movedCompany = moved->GetNumberValue(kAttendCompany);

  XTP_NM_REPORTDRAGDROP begin{};
  begin.hdr = {sheet.GetSafeHwnd(), kAttendSheetReportId, XTP_NM_REPORT_BEGINDRAG};
  ::SendMessage(hwnd_, WM_NOTIFY, kAttendSheetReportId, reinterpret_cast<LPARAM>(&begin));
  EXPECT_EQ(view_->m_pDragRows, view_->m_wndClientReport.GetSelectedRows());

  CXTPReportRecords dropped(TRUE);
  dropped.Add(moved);
  XTP_NM_REPORTDRAGDROP drop{};
  drop.hdr = {sheet.GetSafeHwnd(), kAttendSheetReportId, XTP_NM_REPORT_RECORDS_DROPPED};
  drop.pRecords = &dropped;
  drop.pTargetRecord = target;
  drop.nDropPos = xtpReportDropBefore;
  ::SendMessage(hwnd_, WM_NOTIFY, kAttendSheetReportId, reinterpret_cast<LPARAM>(&drop));

  EXPECT_EQ(Client(0)->GetNumberValue(kClientCompany), company0);
  EXPECT_EQ(Client(1)->GetNumberValue(kClientCompany), company1);
  EXPECT_FALSE(view_->m_wndClientReport.IsModified(Client(0)));
  EXPECT_FALSE(view_->m_wndClientReport.IsModified(Client(1)));
  EXPECT_EQ(moved->GetNumberValue(kAttendCompany), movedCompany);
  EXPECT_TRUE(sheet.IsModified(moved));
  EXPECT_EQ(boxes.Last(), u"Above : 1/0/1 --> 0");

  // Without a target nothing happens.
  boxes.shown.clear();
  drop.pTargetRecord = nullptr;
  ::SendMessage(hwnd_, WM_NOTIFY, kAttendSheetReportId, reinterpret_cast<LPARAM>(&drop));
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(AttendViewCommandsTest, SaveAndRefreshAskOnlyWhenSomethingChanged) {
  UseWebApi(api_.base_url());
  {
    MessageBoxes boxes;
    Command(kAttendCmdSave);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.Last(), u"Nothing changed");
    host_.Clear();
    Command(kAttendCmdRefresh);
    EXPECT_EQ(boxes.shown.size(), 1u);  // fetched without asking
    EXPECT_EQ(host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND).size() +
                  host_.Find(VEXA_NOTI_SERVICE, VEXA_SVC_SHOW_WAITING_WND2).size(),
              1u);
    EXPECT_EQ(host_.waitingShown, 0);
    EXPECT_FALSE(api_.RequestsTo("erp/attend_list").empty());
  }
  // One modified sheet row: refresh asks and stops on No; save asks with the counts.
  view_->m_wndAttendReport.AddRecord(new CAttendInfoRecord(80, 3, 0, 2024, 2, u"Park", u"A"));
  view_->m_wndAttendReport.Populate();
  auto* row = dynamic_cast<CMyReportRecordBase*>(
      view_->m_wndAttendReport.GetRecords()->GetAt(view_->m_wndAttendReport.GetRecords()->GetCount() - 1));
  view_->m_wndAttendReport.SetRecordModified(80, nullptr, row, 1, 0, 0, nullptr);
  MessageBoxes boxes;
  boxes.answer = IDNO;
  api_.ClearRequests();
  Command(kAttendCmdRefresh);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"Do you want to refresh?\nModified 1 items will be discarded.\n\nDo you want to refresh?");
  EXPECT_EQ(api_.request_count(), 0u);
  Command(kAttendCmdSave);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.Last().substr(0, 75), std::u16string(u"Do you want to save changes ? \nLeft Modified : 0\nLeft 2 "
                                                      u"Modified : 0\nRight Changed = 1(Add")
                                            .substr(0, 75));
  EXPECT_EQ(api_.request_count(), 0u);

  // The refresh reloads all three lists: edited client and project rows
  // are discarded too, so they are counted and asked about as well.
  view_->m_wndAttendReport.SetRecordModified(80, nullptr, row, 0, 0, 0, nullptr);
  view_->m_wndClientReport.SetRecordModified(0, nullptr, Client(0), 1, 0, 0, nullptr);
  Command(kAttendCmdRefresh);
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.Last(), u"Do you want to refresh?\nModified 1 items will be discarded.\n\nDo you want to refresh?");
  EXPECT_EQ(api_.request_count(), 0u);
  EXPECT_TRUE(Client(0)->IsModified());
  auto* project = new CLectureInfoRecord(5, 3, 1, 1, 2, 2, u"", 1, u"Lesson", u"", InvalidAttendDate(),
                                         InvalidAttendDate(), InvalidAttendDate(), InvalidAttendDate(), 0, u"", 0,
                                         u"", u"", u"", 0, 0, 0, 0, 0, 0);
  view_->m_wndProjectReport.AddRecord(project);
  view_->m_wndProjectReport.Populate();
  view_->m_wndProjectReport.SetRecordModified(0, nullptr, project, 1, 0, 0, nullptr);
  Command(kAttendCmdRefresh);
  ASSERT_EQ(boxes.shown.size(), 4u);
  EXPECT_EQ(boxes.Last(), u"Do you want to refresh?\nModified 2 items will be discarded.\n\nDo you want to refresh?");
  EXPECT_EQ(api_.request_count(), 0u);
}

TEST_F(AttendViewCommandsTest, SelectingAClientReloadsTheSheetOfTheMonth) {
  UseWebApi(api_.base_url());
  view_->m_nYear = 2023;
  view_->m_nMonth = 11;
  view_->m_wndClientReport.GetSelectedRows()->Select(ClientRowAt(1));
  Notify(view_->m_wndClientReport, kAttendClientReportId, XTP_NM_REPORT_SELCHANGED, ClientRowAt(1), kClientName);
  EXPECT_EQ(view_->m_nCurClientIdx, 42);
  const auto sent = api_.RequestsTo("erp/attend_list");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].target.find("&y=2023&mon=11"), std::string::npos) << sent[0].target;
  // The blank client row (index 0) changes the selection index but fetches nothing.
  api_.ClearRequests();
  view_->m_wndClientReport.GetSelectedRows()->Select(ClientRowAt(2));
  Notify(view_->m_wndClientReport, kAttendClientReportId, XTP_NM_REPORT_SELCHANGED, ClientRowAt(2), kClientName);
  EXPECT_EQ(view_->m_nCurClientIdx, 0);
  EXPECT_EQ(api_.request_count(), 0u);

  // The toolbar's year and month pickers set the sheet's month and reload it.
  struct Picker {
    CXTPControlComboBox* combo;
    int pick;  // item
    const char* query;
  };
  ASSERT_NE(view_->m_pYearCombo, nullptr);
  ASSERT_NE(view_->m_pMonthCombo, nullptr);
  const Picker pickers[] = {{view_->m_pYearCombo, 0, "&y="}, {view_->m_pMonthCombo, 4, "&mon=5"}};
  for (const Picker& p : pickers) {
    api_.ClearRequests();
    p.combo->SetCurSel(p.pick);
    NMXTPCONTROL nm{};
    nm.hdr = {view_->m_wndToolBar.GetSafeHwnd(), static_cast<UINT_PTR>(p.combo->GetID()), CBN_XTP_EXECUTE};
    nm.pControl = p.combo;
    ::SendMessage(hwnd_, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    const auto reload = api_.RequestsTo("erp/attend_list");
    ASSERT_EQ(reload.size(), 1u) << p.query;
    EXPECT_NE(reload[0].target.find(p.query), std::string::npos) << reload[0].target;
  }
  EXPECT_EQ(view_->m_nYear, static_cast<int>(view_->m_pYearCombo->GetItemData(0)));
  EXPECT_EQ(view_->m_nMonth, 5);
}

TEST_F(AttendViewCommandsTest, ExportWritesThePdfAndCopiesTheSheet) {
  const std::string dir = korvath::testing::MakeTempDir("attend_export");
  std::u16string chosen = platform::Utf8ToWide(dir + "/sheet.pdf");
  std::vector<platform::ui::FileDialogRequest> asked;
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    asked.push_back(r);
    out.push_back(chosen);
    return true;
  });
  LOGIN_INFO_SET_W(user_, favor_font, u"");
  MessageBoxes boxes;
  Command(kAttendCmdExportPdf);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_FALSE(asked[0].open);
  EXPECT_EQ(asked[0].initialName, u"export.pdf");
  EXPECT_TRUE(boxes.shown.empty()) << platform::WideToUtf8(boxes.Last());
  std::ifstream pdf(dir + "/sheet.pdf", std::ios::binary);
  std::string head(4, '\0');
  pdf.read(head.data(), 4);
  EXPECT_EQ(head, "%PDF");
  EXPECT_EQ(LOGIN_INFO_GET_W(user_, favor_font), u"Times New Roman");
  const std::string html = platform::ui::GetClipboardHtml();
  EXPECT_NE(html.find("ATTENDANCE"), std::string::npos);
  EXPECT_NE(html.find("Kim"), std::string::npos);

  // A folder that does not exist: nothing written, and the box says why.
  chosen = platform::Utf8ToWide(dir + "/missing/sheet.pdf");
  Command(kAttendCmdExportPdf);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.Last().find(u"was not written"), std::u16string::npos);
  EXPECT_NE(boxes.Last().find(u"does not exist"), std::u16string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir + "/missing"));
}

TEST_F(AttendViewCommandsTest, RightClickOnARowShowsTheMenuAndEnterStopsAtTheView) {
  std::vector<platform::ui::PopupMenuRequest> menus;
  std::vector<int> items;
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    menus.push_back(r);
    items.push_back(::GetMenuItemCount(r.menu));
    return 0u;
  });
  Notify(view_->m_wndClientReport, kAttendClientReportId, NM_RCLICK, ClientRowAt(0), kClientName);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0].owner, hwnd_);
  EXPECT_EQ(menus[0].flags & TPM_RIGHTBUTTON, static_cast<UINT>(TPM_RIGHTBUTTON));
  EXPECT_EQ(items[0], 1);  // "1-left Header": a separator
  Notify(view_->m_wndClientReport, kAttendClientReportId, NM_RCLICK, nullptr, kClientName);
  EXPECT_EQ(menus.size(), 1u);

  MSG enter{};
  enter.hwnd = view_->m_wndClientReport.GetSafeHwnd();
  enter.message = WM_KEYDOWN;
  enter.wParam = VK_RETURN;
  EXPECT_TRUE(view_->PreTranslateMessage(&enter));
  MSG other = enter;
  other.wParam = VK_TAB;
  EXPECT_FALSE(view_->PreTranslateMessage(&other));
}

}  // namespace
