// The input dialog's lists and save, made by the approval view under the
// host (Hestral from the stage) against the web-API stand-in: the approver
// and referer replies into the lists, dropped files, and the save sequence
// with its question, route texts, posted values and file uploads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QTimer>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Hestral's own dialog header (the framework has one of the same name).
#include "../doc_input_dlg.h"
#include "doc_input_records.h"
#include "doc_view.h"
#include "gelphin_test_host.h"
#include "message_boxes.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "webapi_standin.h"

namespace {

using hestral::CDocInputDlg;
using hestral::CEDMDocView;
using korvath::testing::MessageBoxes;
using korvath::testing::RecordedRequest;
using korvath::testing::Reply;
namespace fs = std::filesystem;

const std::u16string kHestral = platform::Utf8ToWide(KV_HESTRAL_PLUGIN);

std::string Narrow(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString(), s.GetLength())); }

class DocInputListsTest : public gelphin_test::HostFixture<korvath::testing::WebApiTest> {
 protected:
  void SetUp() override {
    WebApiTest::SetUp();
    OpenHost();
    UseWebApi(api_.base_url());
    int code = -1;
    h_ = loader_.LoadDLL(kHestral.c_str(), &code, nullptr);
    ASSERT_NE(h_, nullptr) << code;
    ASSERT_EQ(loader_.CreateAllSubModules(h_, kHestral.c_str(), tagMenuPos{1, 1, 1, 0, 0}, &main_, &shared_, 0, "doc",
                                          u"", nullptr, u'\t', 0, RECT{0, 36, 820, 720}, 0, 0, 0, 0, -1),
              1);
    auto* view = dynamic_cast<CView*>(loader_.GetNthWndPtr(h_, 0));
    ASSERT_NE(view, nullptr);
    ASSERT_STREQ(view->GetRuntimeClass()->m_lpszClassName, "CEDMDocView");
    view_ = static_cast<CEDMDocView*>(view);
    dlg_ = view_->m_pDocInputDlg;
    ASSERT_NE(dlg_, nullptr);
    dir_ = fs::temp_directory_path() / ("hestral_input_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    fs::remove_all(dir_);
    CloseHost();
    WebApiTest::TearDown();
  }
  std::string WriteFile(const std::string& name, const std::string& bytes) {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }
  void Drop(const std::vector<std::string>& paths) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& p : paths) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(p)));
    mime.setUrls(urls);
    QWidget* w = platform::ui::WidgetOf(dlg_->m_hWnd);
    ASSERT_NE(w, nullptr);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &drop);
  }
  std::vector<RecordedRequest> RequestsTo(const char* path) {
    std::vector<RecordedRequest> out;
    for (const RecordedRequest& r : api_.requests())
      if (r.path.find(path) != std::string::npos) out.push_back(r);
    return out;
  }
  // A typed document ready to be saved.
  void TypeDocument() {
    if (dlg_->m_cbDocType) dlg_->m_cbDocType->SetCurSel(-1);
    dlg_->m_nDocType = 4;
    dlg_->m_strTitle = u"Trip";
    dlg_->m_strContent = u"To Busan";
    dlg_->m_strDestination = u"Busan";
    dlg_->m_bModified = TRUE;
    dlg_->m_bLoadFailed = FALSE;
  }
  void AddApprover(int userIdx, int type, const char16_t* name) {
    dlg_->m_rptApprovers.AddRecord(new CApproverRptCtlRecord(userIdx, 3, 1, 1, name, 0, type));
    dlg_->m_rptApprovers.Populate();
  }
  void AddFileRow(const std::string& path, int fileIdx, const char16_t* name) {
    const std::u16string wide = platform::Utf8ToWide(path);
    dlg_->m_rptFiles.AddRecord(new CFilesRptCtlRecord(fileIdx, 3, wide.c_str(), name, u"", u"", 12, u"boss", u"", 5,
                                                      u"", u"c1", nullptr, TRUE));
    dlg_->m_rptFiles.Populate();
  }

  // Notification `code` of list `id` for a row and column; the result it set.
  LRESULT Notify(UINT id, CMyReportCtrl& report, UINT code, int row, int column) {
    if (!report.GetColumns()->Find(column)) report.AddColumn(new CXTPReportColumn(column, u"c", 40));
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.code = code;
    nm.hdr.idFrom = id;
    nm.pRow = report.GetRows()->GetAt(row);
    nm.pColumn = report.GetColumns()->Find(column);
    nm.pItem = nm.pRow && nm.pRow->GetRecord() ? nm.pRow->GetRecord()->GetItem(column) : nullptr;
    LRESULT result = -1;
    EXPECT_TRUE(dlg_->OnListNotify(id, &nm.hdr, &result));
    return result;
  }

  CEDMDocView* view_ = nullptr;
  CDocInputDlg* dlg_ = nullptr;
  fs::path dir_;
};

constexpr char kApprovers[] =
    "<data><error num=\"0\"/><approvers co=\"3\"><approver idx=\"12\" seq=\"1\" approve-type=\"1\" office-pos=\"2\" "
    "name=\"Kim\"/><approver idx=\"34\" seq=\"2\" approve-type=\"2\" name=\"Lee\"/></approvers>"
    "<referers><referer idx=\"9\" seq=\"1\" approve-type=\"0\" name=\"Park\"/></referers></data>";

TEST_F(DocInputListsTest, ApproverReplyFillsBothLists) {
  api_.AddRoute("erp/approver_list", Reply::Ok(kApprovers));
  EXPECT_EQ(dlg_->LoadApproversReport(3, 12), 0);
  const RecordedRequest r = RequestsTo("erp/approver_list").back();
  EXPECT_NE(r.query.find("&co=3&uidx=12&rsp=xml"), std::string::npos) << r.query;
  CMyReportCtrl& approvers = dlg_->m_rptApprovers;
  ASSERT_EQ(approvers.GetRecords()->GetCount(), 2);
  auto* first = dynamic_cast<CApproverRptCtlRecord*>(approvers.GetRecords()->GetAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetUserIdx(), 12);
  EXPECT_EQ(first->GetCompanyIdx(), 3);
  EXPECT_EQ(first->IsOn(), 1);
  EXPECT_EQ(Narrow(first->GetUserName()), "Kim");
  EXPECT_EQ(first->GetApproveType(), 1);
  EXPECT_EQ(first->GetOfficePos(), 2);
  EXPECT_FALSE(first->IsModified());
  ASSERT_EQ(dlg_->m_rptReferers.GetRecords()->GetCount(), 1);
  auto* referer = dynamic_cast<CRefererRptCtlRecord*>(dlg_->m_rptReferers.GetRecords()->GetAt(0));
  ASSERT_NE(referer, nullptr);
  EXPECT_EQ(referer->GetUserIdx(), 0);  // referers come without their index
  EXPECT_EQ(Narrow(referer->GetUserName()), "Park");

  // Erroneous and broken replies leave both lists empty.
  for (const char16_t* reply : {u"<data><error num=\"7\"/><approvers><approver idx=\"1\"/></approvers></data>",
                                u"<data><approvers><approver idx=\"1\"", u""}) {
    EXPECT_EQ(dlg_->ParseApproversXMLData(reply, 2), 0);
    EXPECT_EQ(approvers.GetRecords()->GetCount(), 0);
    EXPECT_EQ(dlg_->m_rptReferers.GetRecords()->GetCount(), 0);
  }
}

TEST_F(DocInputListsTest, RefererListOfAnApprover) {
  api_.AddRoute("erp/docs_list",
                Reply::Ok("<data><error num=\"0\"/><items total_cnt=\"5\"><item uidx=\"7\" co=\"3\" seq=\"1\" on=\"1\" "
                          "user-name=\"Choi\" approve-state=\"ok\" agree-date=\"2026-03-04\"/><item uidx=\"8\"/>"
                          "</items></data>"));
  int rows = -1, total = -1;
  EXPECT_EQ(dlg_->Load_RefererRptCtl_List(nullptr, 0, TRUE, TRUE, 0, nullptr, nullptr, &rows, &total), nullptr);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(total, 5);
  ASSERT_EQ(dlg_->m_rptReferers.GetRecords()->GetCount(), 2);
  auto* first = dynamic_cast<CRefererRptCtlRecord*>(dlg_->m_rptReferers.GetRecords()->GetAt(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetUserIdx(), 7);
  EXPECT_EQ(Narrow(first->GetUserName()), "Choi");
  EXPECT_EQ(Narrow(first->GetApproveState()), "ok");
  SYSTEMTIME agreed{};
  EXPECT_EQ(first->GetAgreeDate(agreed), 1);
  // Index 0 still fetches, without the date range.
  const RecordedRequest r = RequestsTo("erp/docs_list").back();
  EXPECT_EQ(r.Field("grp").value_or(""), "0");
  EXPECT_FALSE(r.Field("start").has_value());

  // A failed fetch empties the list.
  api_.AddRoute("erp/docs_list", Reply::Status(404));
  dlg_->Load_RefererRptCtl_List(nullptr, 12, TRUE, TRUE, 0, nullptr, nullptr, &rows, &total);
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(dlg_->m_rptReferers.GetRecords()->GetCount(), 0);
}

TEST_F(DocInputListsTest, CostListStartsWithEmptyRows) {
  EXPECT_EQ(dlg_->m_rptCosts.GetRecords()->GetCount(), hestral::kInputEmptyCostRows);
  EXPECT_EQ(dlg_->m_pBlankCost, dlg_->m_rptCosts.GetRecords()->GetAt(hestral::kInputEmptyCostRows - 1));
}

TEST_F(DocInputListsTest, DroppedFilesBecomeFileRows) {
  fs::create_directories(dir_ / "folder");
  const std::string empty = WriteFile("empty.txt", "");
  const std::string a = WriteFile("a.pdf", "12345"), b = WriteFile("b.txt", "xy"), c = WriteFile("c.png", "z");
  Drop({(dir_ / "folder").string(), empty, (dir_ / "gone.txt").string()});
  EXPECT_EQ(dlg_->m_rptFiles.GetRecords()->GetCount(), 0);
  Drop({a, b, c});
  CMyReportCtrl& files = dlg_->m_rptFiles;
  ASSERT_EQ(files.GetRecords()->GetCount(), 3);
  auto* row = dynamic_cast<CMyReportRecordBase*>(files.GetRecords()->GetAt(0));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetNumberValue(1), 0);   // not on the server yet
  EXPECT_EQ(row->GetNumberValue(2), 3);   // the login's company
  EXPECT_EQ(Narrow(row->GetTextValue(3)), a);
  EXPECT_EQ(Narrow(row->GetTextValue(4)), "a.pdf");
  EXPECT_EQ(row->GetNumberValue(7), 12);  // the login's user
  EXPECT_EQ(row->GetNumberValue(10), 5);
  for (int i = 0; i < 3; ++i) {
    auto* rec = dynamic_cast<CMyReportRecordBase*>(files.GetRecords()->GetAt(i));
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->GetBookMarkValue() & MY_REPORT_FLAG_ADDED) << i;  // marked as added
  }
}

TEST_F(DocInputListsTest, ListNotificationsMarkRowsAndAnswer) {
  using hestral::kInputApproverListId;
  using hestral::kInputCostListId;
  using hestral::kInputFileListId;
  using hestral::kInputRefererListId;
  constexpr UINT kChanged = XTP_NM_REPORT_VALUECHANGED, kChecked = XTP_NM_REPORT_CHECKED;
  AddApprover(12, 1, u"Kim");
  dlg_->m_rptReferers.AddRecord(new CRefererRptCtlRecord(9, 3, 1, 1, u"Park"));
  dlg_->m_rptReferers.Populate();
  AddFileRow(WriteFile("f.txt", "1"), 0, u"f.txt");
  struct Case {
    UINT id;
    UINT code;
    int column;
    LRESULT result;
  } cases[] = {
      {kInputApproverListId, kChanged, 9, 1}, {kInputApproverListId, kChanged, 6, 0},
      {kInputRefererListId, kChanged, 8, 1},  {kInputRefererListId, kChanged, 6, 0},
      {kInputCostListId, kChanged, 15, 1},    {kInputCostListId, kChanged, 14, 0},
      {kInputFileListId, kChanged, 13, 1},    {kInputApproverListId, kChecked, 4, 1},
      {kInputApproverListId, kChecked, 5, 0}, {kInputCostListId, kChecked, 12, 1},
      {kInputFileListId, kChecked, 4, 0},     {kInputFileListId, XTP_NM_REPORT_REQUESTEDIT, 2, 1},
      {kInputApproverListId, XTP_NM_REPORT_INPLACEBUTTONDOWN, 3, 0},
  };
  for (const Case& c : cases) {
    CMyReportCtrl& report = c.id == kInputApproverListId  ? dlg_->m_rptApprovers
                            : c.id == kInputRefererListId ? dlg_->m_rptReferers
                            : c.id == kInputCostListId    ? dlg_->m_rptCosts
                                                          : dlg_->m_rptFiles;
    EXPECT_EQ(Notify(c.id, report, c.code, 0, c.column), c.result) << c.id << " " << c.code << " " << c.column;
  }
  // A value change marks its row updated, whatever the column.
  EXPECT_TRUE(dlg_->m_rptApprovers.IsUpdated(dlg_->m_rptApprovers.GetRecords()->GetAt(0)));
  EXPECT_TRUE(dlg_->m_rptReferers.IsUpdated(dlg_->m_rptReferers.GetRecords()->GetAt(0)));

  // With the option bit, an edit of the blank last row appends another; an edit elsewhere does not.
  CMyReportCtrl& costs = dlg_->m_rptCosts;
  const int rows = costs.GetRecords()->GetCount();
  dlg_->m_dwListOptions = hestral::kInputBlankApproverCostRow;
  Notify(kInputCostListId, costs, XTP_NM_REPORT_VALUECHANGED, 0, 3);
  EXPECT_EQ(costs.GetRecords()->GetCount(), rows);
  CXTPReportRecord* blank = dlg_->m_pBlankCost;
  Notify(kInputCostListId, costs, XTP_NM_REPORT_VALUECHANGED, costs.GetRecords()->IndexOf(blank), 3);
  EXPECT_EQ(costs.GetRecords()->GetCount(), rows + 1);
  EXPECT_NE(dlg_->m_pBlankCost, blank);
  dlg_->m_dwListOptions = 0;

  // Right clicks remember where they were.
  Notify(kInputFileListId, dlg_->m_rptFiles, NM_RCLICK, 0, 2);
  EXPECT_EQ(dlg_->m_nRClickListId, kInputFileListId);
  EXPECT_EQ(dlg_->m_nRClickRow, 0);
  EXPECT_EQ(dlg_->m_nRClickColumn, 2);
  Notify(kInputCostListId, costs, XTP_NM_REPORT_HEADER_RCLICK, 0, 5);
  EXPECT_EQ(dlg_->m_nRClickRow, -1);
  EXPECT_EQ(dlg_->m_pRClickRecord, nullptr);

  // Choosing an approver fetches its referers.
  api_.AddRoute("erp/docs_list", Reply::Ok("<data><items><item uidx=\"40\" user-name=\"Jung\"/></items></data>"));
  CMyReportCtrl& approvers = dlg_->m_rptApprovers;
  approvers.SetFocusedRow(approvers.GetRows()->GetAt(0));
  Notify(kInputApproverListId, approvers, XTP_NM_REPORT_SELCHANGED, 0, 1);
  EXPECT_EQ(dlg_->m_nSelApproverIdx, 12);
  EXPECT_EQ(RequestsTo("erp/docs_list").back().Field("grp0").value_or(""), "12");
  ASSERT_EQ(dlg_->m_rptReferers.GetRecords()->GetCount(), 1);
  auto* referer = dynamic_cast<CRefererRptCtlRecord*>(dlg_->m_rptReferers.GetRecords()->GetAt(0));
  ASSERT_NE(referer, nullptr);
  EXPECT_EQ(Narrow(referer->GetUserName()), "Jung");
}

TEST_F(DocInputListsTest, DateCellPickerAndTheBlankRow) {
  AddFileRow(WriteFile("d.txt", "1"), 0, u"d.txt");
  dlg_->ShowWindow(SW_SHOW);
  dlg_->m_rptFiles.ShowWindow(SW_SHOW);
  dlg_->m_dwListOptions = hestral::kInputBlankRefererFileRow;
  ASSERT_EQ(dlg_->m_pBlankFile, nullptr);
  bool picked = false;
  QTimer::singleShot(50, [&] {
    QWidget* popup = QApplication::activePopupWidget();
    auto* calendar = popup ? popup->findChild<QCalendarWidget*>() : nullptr;
    if (!calendar) return;
    calendar->setSelectedDate(QDate(2026, 5, 6));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(popup, &enter);
    picked = true;
  });
  // Column 13 of the file list is its date column: the picker, then a new blank row.
  EXPECT_EQ(Notify(hestral::kInputFileListId, dlg_->m_rptFiles, XTP_NM_REPORT_INPLACEBUTTONDOWN, 0, 13), 1);
  ASSERT_TRUE(picked);
  auto* rec = dynamic_cast<CMyReportRecordBase*>(dlg_->m_rptFiles.GetRecords()->GetAt(0));
  SYSTEMTIME day{};
  ASSERT_EQ(rec->GetDateValue(13, day), 1);
  EXPECT_EQ(day.wDay, 6);
  EXPECT_EQ(dlg_->m_rptFiles.GetRecords()->GetCount(), 2);
  EXPECT_EQ(dlg_->m_pBlankFile, dlg_->m_rptFiles.GetRecords()->GetAt(1));
  dlg_->m_dwListOptions = 0;
}

TEST_F(DocInputListsTest, RouteTexts) {
  CString ids, names, flags, first;
  int firstIdx = -1;
  // Rows without a user index do not count.
  AddApprover(0, 1, u"Nobody");
  EXPECT_EQ(dlg_->GetApproveRouteString(&dlg_->m_rptApprovers, &firstIdx, &first, &ids, &names, &flags), 0);
  EXPECT_EQ(Narrow(ids), "");
  EXPECT_EQ(Narrow(names), "");
  AddApprover(12, 1, u"Kim");
  AddApprover(34, 2, u"Lee");
  AddApprover(56, 5, u"Park");
  EXPECT_EQ(dlg_->GetApproveRouteString(&dlg_->m_rptApprovers, &firstIdx, &first, &ids, &names, &flags), 3);
  EXPECT_EQ(Narrow(ids), ".12.34.56.");
  EXPECT_EQ(Narrow(names), "Kim;Lee;Park");
  EXPECT_EQ(Narrow(flags), "agx");
  EXPECT_EQ(firstIdx, 12);
  EXPECT_EQ(Narrow(first), "Kim");
  EXPECT_EQ(dlg_->GetApproveRouteString(&dlg_->m_rptApprovers, nullptr, nullptr, nullptr, nullptr, nullptr), 3);
}

TEST_F(DocInputListsTest, NoToTheQuestionKeepsTheDocument) {
  TypeDocument();
  MessageBoxes boxes;
  boxes.answer = IDNO;
  CString msg;
  EXPECT_EQ(dlg_->SaveDocData(&msg, 0, 0, 1, 0), -1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_EQ(boxes.Last(), u"Do you want to save the changes?");
  EXPECT_TRUE(msg.IsEmpty());
  EXPECT_EQ(Narrow(dlg_->m_strTitle), "Trip");
  EXPECT_TRUE(dlg_->m_bModified);
  EXPECT_TRUE(RequestsTo("erp/docs_up").empty());

  // The save command after No: the question alone, the dialog stays shown.
  dlg_->ShowWindow(SW_SHOW);
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(hestral::kInputCmdSave, BN_CLICKED), 0);
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  EXPECT_TRUE(dlg_->IsWindowVisible());
  EXPECT_TRUE(RequestsTo("erp/docs_up").empty());
}

TEST_F(DocInputListsTest, NothingToSaveOrLoadFailed) {
  struct Case {
    const char* name;
    BYTE type;
    BOOL modified, loadFailed;
    const char* msg;
  } cases[] = {
      {"no type", 0, TRUE, FALSE, "Please select the type of document"},
      {"no changes", 4, FALSE, FALSE, "No changes"},
      {"load failed", 4, TRUE, TRUE, "The document could not be loaded, so it cannot be saved"},
  };
  for (const Case& c : cases) {
    TypeDocument();
    dlg_->m_nDocType = c.type;
    dlg_->m_bModified = c.modified;
    dlg_->m_bLoadFailed = c.loadFailed;
    MessageBoxes boxes;
    CString msg;
    EXPECT_EQ(dlg_->SaveDocData(&msg, 0, 0, 1, 0), 0) << c.name;
    EXPECT_EQ(Narrow(msg), c.msg) << c.name;
    EXPECT_TRUE(boxes.shown.empty()) << c.name;
  }
  dlg_->m_bLoadFailed = FALSE;
  EXPECT_TRUE(RequestsTo("erp/docs_up").empty());
}

TEST_F(DocInputListsTest, SavePostsTheRoutesAndDatesAndUploadsAddedFiles) {
  api_.AddRoute("erp/docs_up", Reply::Ok("<data idx=\"77\" add-cnt=\"1\"><error num=\"0\"/></data>"));
  api_.AddRoute("file/upload-ex", Reply::Ok("<data><error num=\"0\"/></data>"));
  TypeDocument();
  dlg_->m_dtBase = COleDateTime(2026, 1, 2, 0, 0, 0);
  dlg_->m_dtStart = COleDateTime(2026, 3, 10, 0, 0, 0);
  dlg_->m_dtEnd = COleDateTime(2026, 3, 12, 0, 0, 0);
  dlg_->m_nPreserveDays = 40000;
  AddApprover(12, 1, u"Kim");
  AddApprover(0, 1, u"Skipped");
  AddApprover(34, 2, u"Lee");
  dlg_->m_rptReferers.AddRecord(new CRefererRptCtlRecord(9, 3, 1, 1, u"Park"));
  dlg_->m_rptReferers.Populate();
  const std::string file = WriteFile("plan.pdf", "%PDF-1");
  AddFileRow(file, 0, u"plan.pdf");
  MessageBoxes boxes;
  CString msg;
  ASSERT_EQ(dlg_->SaveDocData(&msg, 2, 2, 2, 0), 1) << Narrow(msg);
  EXPECT_TRUE(dlg_->m_bSaved);
  EXPECT_FALSE(dlg_->m_bModified);
  EXPECT_EQ(dlg_->m_nPreserveDays, 3650);

  const auto saves = RequestsTo("erp/docs_up");
  ASSERT_EQ(saves.size(), 1u);
  const RecordedRequest& s = saves[0];
  EXPECT_EQ(s.Field("tit").value_or(""), "Trip");
  EXPECT_EQ(s.Field("approver_ids").value_or(""), ".12.34.");
  EXPECT_EQ(s.Field("approver_names").value_or(""), "Kim;Lee");
  EXPECT_EQ(s.Field("approve_states").value_or(""), "ag");
  EXPECT_EQ(s.Field("approver_cnt").value_or(""), "2");
  EXPECT_EQ(s.Field("next_approver_idx").value_or(""), "12");
  EXPECT_EQ(s.Field("next_approver").value_or(""), "Kim");
  EXPECT_EQ(s.Field("referer_ids").value_or(""), ".9.");
  EXPECT_EQ(s.Field("referer_names").value_or(""), "Park");
  EXPECT_EQ(s.Field("base_date").value_or(""), "2026-01-02 00:00:00");
  EXPECT_EQ(s.Field("start_date").value_or(""), "2026-03-10 00:00:00");
  EXPECT_EQ(s.Field("end_date").value_or(""), "2026-03-12 00:00:00");
  EXPECT_EQ(s.Field("preserve_days").value_or(""), "3650");
  // The posted values keep the order of the save.
  std::vector<std::string> order;
  for (const auto& p : s.parts)
    for (const char* name : {"tit", "cts", "base_date", "start_date", "end_date", "preserve_days",
                             "next_approver_idx", "approver_ids", "referer_ids", "destination"})
      if (p.name == name) order.push_back(p.name);
  EXPECT_EQ(order, (std::vector<std::string>{"tit", "cts", "base_date", "start_date", "end_date", "preserve_days",
                                             "next_approver_idx", "approver_ids", "referer_ids", "destination"}));

  const auto uploads = RequestsTo("file/upload-ex");
  ASSERT_EQ(uploads.size(), 1u);
  EXPECT_EQ(uploads[0].Field("it").value_or(""), "77");
  EXPECT_EQ(uploads[0].Field("dt").value_or(""), "0");
  EXPECT_EQ(uploads[0].Field("comment").value_or(""), "c1");
}

TEST_F(DocInputListsTest, PreserveDaysAreKeptInBounds) {
  api_.AddRoute("erp/docs_up", Reply::Ok("<data idx=\"5\"><error num=\"0\"/></data>"));
  struct Case {
    int days, saved;
  } cases[] = {{-5, 0}, {0, 0}, {36499, 36499}, {36500, 3650}, {40000, 3650}};
  for (const Case& c : cases) {
    TypeDocument();
    dlg_->m_nPreserveDays = c.days;
    MessageBoxes boxes;
    CString msg;
    ASSERT_EQ(dlg_->SaveDocData(&msg, 0, 0, 1, 0), 1) << c.days;
    EXPECT_EQ(RequestsTo("erp/docs_up").back().Field("preserve_days").value_or(""), std::to_string(c.saved));
  }
}

TEST_F(DocInputListsTest, FailedUploadIsReportedAndTheDocumentKept) {
  api_.AddRoute("erp/docs_up", Reply::Ok("<data idx=\"88\"><error num=\"0\"/></data>"));
  api_.AddRoute("file/upload-ex", Reply::Status(500));
  TypeDocument();
  AddFileRow(WriteFile("ok.pdf", "1234"), 0, u"ok.pdf");
  AddFileRow((dir_ / "vanished.pdf").string(), 0, u"vanished.pdf");
  MessageBoxes boxes;
  CString msg;
  EXPECT_EQ(dlg_->SaveDocData(&msg, 0, 0, 1, 0), 0);
  EXPECT_EQ(Narrow(msg), "The document was saved, but these files could not be uploaded:\nok.pdf\nvanished.pdf");
  EXPECT_EQ(RequestsTo("file/upload-ex").size(), 1u);  // the vanished file is never sent
  // The dialog keeps the document, now under its saved index, for another try.
  EXPECT_EQ(dlg_->m_nDocIdx, 88);
  EXPECT_TRUE(dlg_->m_bModified);
  EXPECT_EQ(Narrow(dlg_->m_strTitle), "Trip");

  // Through the save command the failure shows as an error and the dialog stays.
  dlg_->ShowWindow(SW_SHOW);
  boxes.shown.clear();
  dlg_->SendMessage(WM_COMMAND, MAKEWPARAM(hestral::kInputCmdSave, BN_CLICKED), 0);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_EQ(platform::WideToUtf8(boxes.Last()),
            "The document was saved, but these files could not be uploaded:\nok.pdf\nvanished.pdf");
  EXPECT_TRUE(dlg_->IsWindowVisible());
  EXPECT_EQ(RequestsTo("erp/docs_up").back().Field("idx").value_or(""), "88");

  // Another try updates the document and sends the files still waiting.
  api_.AddRoute("file/upload-ex", Reply::Ok("<data/>"));
  WriteFile("vanished.pdf", "back");
  EXPECT_EQ(dlg_->SaveDocData(&msg, 0, 0, 1, 0), 1) << Narrow(msg);
  EXPECT_EQ(RequestsTo("erp/docs_up").back().Field("idx").value_or(""), "88");
  EXPECT_EQ(RequestsTo("file/upload-ex").size(), 4u);
}

TEST_F(DocInputListsTest, FailedServerSaveKeepsTheValues) {
  api_.AddRoute("erp/docs_up", Reply::Ok("<data><error num=\"3\"/></data>"));
  TypeDocument();
  MessageBoxes boxes;
  CString msg = u"old";
  EXPECT_EQ(dlg_->SaveDocData(&msg, 0, 0, 1, 0), 0);
  EXPECT_TRUE(msg.IsEmpty());
  EXPECT_FALSE(dlg_->m_bSaved);
  EXPECT_TRUE(dlg_->m_bModified);
  EXPECT_EQ(Narrow(dlg_->m_strTitle), "Trip");
}

}  // namespace
