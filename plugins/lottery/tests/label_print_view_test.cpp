// The label-print view as the launcher shows it: Murvane loaded from the stage,
// its module 2 created under a real window (offscreen), label workbooks made
// through the workbook layer and printed to the socket printer stand-in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "base_views.h"
#include "cups_fixture.h"
#include "free_port.h"
#include "login_info.h"
#include "murvane_test_host.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/print.h"
#include "platform/kits/workbook.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "platform/ui/shell.h"
#include "platform/ui/controls.h"
#include "platform/ui/view.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "platform/ui/wnd.h"
#include "plugin_loader.h"
#include "run_settings.h"
#include "search_condition.h"
#include "socket_printer.h"
#include "test_env.h"

namespace {

using platform::workbook::Book;
using platform::workbook::BookKind;

const std::u16string kMurvane = platform::Utf8ToWide(KV_MURVANE_PLUGIN);

// libcups reads CUPS_SERVER once: no server answers in these tests, so the
// default printer is no queue and the printer list is empty.
::testing::Environment* const kNoCups = ::testing::AddGlobalTestEnvironment(new korvath::testing::NoCupsEnvironment);

std::u16string U16(const std::string& s) { return platform::Utf8ToWide(s); }

// A label workbook: printer cell (may be empty), a 60 x 40 mm label, a QR code
// of QTY and the text NAME; one data row a label.
std::string MakeLabelBook(const std::string& path, const std::u16string& printerCell,
                          const std::vector<std::pair<std::u16string, std::u16string>>& rows,
                          const std::u16string& codeHeader = u"QTY(QR:100,100,300,300)@12p",
                          const std::u16string& nameHeader = u"NAME(100,100,200x200)") {
  auto book = Book::Create(BookKind::Xml);
  auto* sheet = book->addSheet(u"Labels");
  const std::u16string head[] = {printerCell, u"LABEL[600 x 400]", codeHeader, nameHeader};
  for (int c = 0; c < 4; ++c)
    if (!head[c].empty()) sheet->writeStr(0, c, head[c]);
  for (size_t r = 0; r < rows.size(); ++r) {
    sheet->writeStr(static_cast<int>(r + 1), 2, rows[r].first);
    sheet->writeStr(static_cast<int>(r + 1), 3, rows[r].second);
  }
  EXPECT_TRUE(book->saveUtf8(path));
  return path;
}

struct Box {
  std::u16string text, caption;
};

class LabelPrintViewTest : public murvane_test::HostFixture<> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(OpenHost());
    settings_.app_server = tcsdup(u"https://www.maker.example/");
    dir_ = korvath::testing::MakeTempDir("labelview");
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back({r.text, r.caption});
      return r.caption == u"QUESTION" ? answer_ : IDOK;
    });
  }
  void TearDown() override {
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetFileDialogTestHook(nullptr);
    CloseHost();
    platform::AppProfile().WriteProfileString(u"Settings", u"LabelPrint_ExcelDataFile", nullptr);
  }

  // Murvane's label module, created alone ("label") and shown.
  HWND LabelView() {
    h_ = murvane_test::LoadMurvane(loader_);
    if (!h_) return nullptr;
    if (murvane_test::CreateModules(loader_, h_, &main_, &shared_, "label") != 1) return nullptr;
    CWnd* view = loader_.GetNthWndPtr(h_, 1);
    if (!view) return nullptr;
    main_.ShowWindow(SW_SHOW);
    view->ShowWindow(SW_SHOW);
    return view->GetSafeHwnd();
  }
  static CMyReportCtrl* Report(HWND view) {
    HWND tab = ::GetDlgItem(view, 2013);
    return tab ? dynamic_cast<CMyReportCtrl*>(CWnd::FromHandle(::GetDlgItem(tab, 2012))) : nullptr;
  }
  // The list's rows as "number|data|information".
  static std::vector<std::u16string> Rows(HWND view) {
    std::vector<std::u16string> out;
    CMyReportCtrl* report = Report(view);
    if (!report) return out;
    CXTPReportRecords* records = report->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) {
      auto* row = static_cast<CMyReportRecordBase*>(records->GetAt(i));
      out.push_back(platform::Utf8ToWide(std::to_string(static_cast<int>(row->GetNumberValue(1)))) + u"|" +
                    row->GetTextValue(2).GetString() + u"|" + row->GetTextValue(3).GetString());
    }
    return out;
  }
  static void SetDataFile(HWND view, const std::string& path) {
    ::SetWindowText(::GetDlgItem(view, 3037), U16(path).c_str());
  }
  static void Click(HWND view, int id) { ::SendMessage(view, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  std::string dir_;
  std::vector<Box> boxes_;
  int answer_ = IDYES;
};

const char kTsplHeader[] =
    "SIZE 60mm, 40mm\r\nGAP 2mm, 0mm\r\nDIRECTION 1, 0\r\nREFERENCE 0, 0\r\nOFFSET 0mm\r\nSET PEEL OFF\r\n"
    "SET TEAR OFF\r\nSET CUTTER OFF\r\n";
std::string Page(const std::string& code, const std::string& name) {
  return "CLS\r\nQRCODE 81,81,H,7,M,0,M1,S1,\"" + code + "\"\r\nTEXT 81,81,\"K\",0,1,1,\"" + name + "\"\r\nPRINT 1\r\n";
}

TEST_F(LabelPrintViewTest, BothPluginsCarryTheLabelViewAsModuleTwo) {
  for (const char* plugin : {KV_MURVANE_PLUGIN, KV_FREWMONT_PLUGIN}) {
    CPluginLoader loader;
    int code = -1;
    HINSTANCE h = loader.LoadDLL(U16(plugin).c_str(), &code, nullptr);
    ASSERT_NE(h, nullptr) << plugin;
    CRuntimeClass* cls = loader.GetPlugInRuntimeClass(h, 1, nullptr);
    ASSERT_NE(cls, nullptr) << plugin;
    EXPECT_STREQ(cls->m_lpszClassName, "CLabelPrintDlg") << plugin;
    loader.UnloadAllDLLs();
  }
}

// The whole road: the workbook names the socket printer; parse lists the two
// sized elements, print asks, sends header and both pages as one job and lists each.
TEST_F(LabelPrintViewTest, WorkbookPrintedToTheSocketPrinter) {
  korvath::testing::SocketPrinter printer;
  ASSERT_TRUE(printer.Start());
  const std::string book = MakeLabelBook(dir_ + "/coupons.xlsx", u"PRINTER=" + U16(printer.Uri()),
                                         {{u"A1", u"Kim"}, {u"B2", u"Lee"}});
  HWND view = LabelView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(Report(view), nullptr);
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(view, 3044)), u"https://www.maker.example/");

  SetDataFile(view, book);
  Click(view, 1052);
  std::vector<std::u16string> rows = Rows(view);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], u"1|${QTY}|100, 100 (200 x 200)");
  EXPECT_EQ(rows[1], u"2|${NAME}|100, 100 (200 x 200)");
  EXPECT_EQ(rows[2].substr(0, 8), u"0|파싱 결과(");
  EXPECT_NE(rows[2].find(u"|UI 개수 = 2, 데이터 개수 = 2, 프린터 = " + U16(printer.Uri()) +
                         u", 용지크기 = 60 mm x 40 mm"),
            std::u16string::npos);
  EXPECT_TRUE(boxes_.empty());

  Click(view, 3009);
  ASSERT_TRUE(printer.WaitForJobs(1));
  const std::string expected = kTsplHeader + Page("A1", "Kim") + '\0' + Page("B2", "Lee") + '\0';
  EXPECT_EQ(printer.Jobs(), std::vector<std::string>{expected});
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[0].caption, u"QUESTION");
  EXPECT_EQ(boxes_[0].text, u"2 개(페이지) 라벨을 인쇄할까요?\n------------\n파일 = " + U16(book) +
                                u"\n------------\n프린터 = " + U16(printer.Uri()) +
                                u"\nUI 개수 : 2\n용지 크기 : 60 mm x 40 mm\n------------\n\n라벨을 인쇄할까요?");
  EXPECT_EQ(boxes_[1].caption, u"INFORMATION");
  EXPECT_EQ(boxes_[1].text, u"인쇄가 완료 되었습니다.\n------\n인쇄 페이지 : 2\n용지 크기 : 60 mm x 40 mm\n------");
  // The header and each page as sent, then the summary.
  rows = Rows(view);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], u"1|" + U16(kTsplHeader) + u"|");
  EXPECT_EQ(rows[1], u"2|" + U16(Page("A1", "Kim")) + u"|");
  EXPECT_EQ(rows[2], u"3|" + U16(Page("B2", "Lee")) + u"|");
  EXPECT_EQ(rows[3].substr(0, 8), u"0|인쇄 결과(");
  EXPECT_NE(rows[3].find(u"|데이터 개수 = 2, 프린터 = " + U16(printer.Uri()) + u", 용지크기 = 60 mm x 40 mm"),
            std::u16string::npos);

  // The view as shown (kept beside the test program for a look).
  EXPECT_TRUE(platform::ui::SaveWindowPng(main_.GetSafeHwnd(), std::string(KV_SCREENSHOT_DIR) + "/label_view.png"));

  // Answering no sends nothing.
  boxes_.clear();
  answer_ = IDNO;
  Click(view, 3009);
  EXPECT_EQ(boxes_.size(), 1u);
  EXPECT_FALSE(printer.WaitForJobs(2, 1));
}

// Without a printer cell the labels go to "Xprinter XP-370B", which is no
// queue here: the view says it printed nothing instead of reporting success.
TEST_F(LabelPrintViewTest, UnreachablePrinterIsAnErrorNotACompletion) {
  const std::string book = MakeLabelBook(dir_ + "/default.xlsx", u"", {{u"A1", u"Kim"}});
  HWND view = LabelView();
  ASSERT_NE(view, nullptr);
  SetDataFile(view, book);
  Click(view, 3009);
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_NE(boxes_[0].text.find(u"\n프린터 = Xprinter XP-370B\n"), std::u16string::npos);
  EXPECT_EQ(boxes_[1].caption, u"ERROR");
  EXPECT_EQ(boxes_[1].text, u"라벨을 인쇄하지 못했습니다.\n------\n프린터 = Xprinter XP-370B\n------");
  EXPECT_TRUE(platform::print::ListPrinters().empty());
}

TEST_F(LabelPrintViewTest, PrintRefusalsAndTheirBoxes) {
  HWND view = LabelView();
  ASSERT_NE(view, nullptr);
  // No file given and none chosen.
  std::vector<platform::ui::FileDialogRequest> asked;
  platform::ui::SetFileDialogTestHook([&asked](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>&) {
    asked.push_back(r);
    return false;
  });
  SetDataFile(view, "");
  Click(view, 3009);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_TRUE(asked[0].open);
  EXPECT_EQ(asked[0].initialName, u"쿠폰번호.xlsx");
  EXPECT_EQ(asked[0].defaultExt, u"xlsx");
  const std::vector<std::pair<std::u16string, std::u16string>> filters = {{u"Excel Files (*.xls;*.xlsx)",
                                                                            u"*.xls;*.xlsx"},
                                                                           {u"All Files (*.*)", u"*.*"}};
  EXPECT_EQ(asked[0].filters, filters);

  // A missing file; a layout whose only element has no size (the footer row
  // alone after parsing, and the workbook refused when printing).
  const std::string missing = dir_ + "/missing.xlsx";
  SetDataFile(view, missing);
  Click(view, 3009);
  const std::string flat = MakeLabelBook(dir_ + "/flat.xlsx", u"", {{u"A1", u"Kim"}}, u"QTY(QR:100,100,0,0)",
                                      u"NAME(100,100,0x0)");
  SetDataFile(view, flat);
  Click(view, 1052);
  const std::vector<std::u16string> rows = Rows(view);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find(u"|UI 개수 = 0, 데이터 개수 = 1, 프린터 = , 용지크기 = 60 mm x 40 mm"), std::u16string::npos);
  Click(view, 3009);

  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[0].text, u"파일을 선택해 주세요");
  EXPECT_EQ(boxes_[1].text, u"파일이 존재하지 않습니다.\n------\n파일 = " + U16(missing) + u"\n------");
  EXPECT_EQ(boxes_[2].text, u"엑셀 정보가 잘못되었습니다.\n------\n파일 = " + U16(flat) +
                                u"\n------\nUI 좌표 수 : 0\n데이터 수 : 1\n용지 크기 : 60 mm x 40 mm\n------\n\n엑셀을 수정해 주세요");
  for (const Box& b : boxes_) EXPECT_EQ(b.caption, u"ERROR");
}

// Dropped files: the first of an accepted kind wins; a text file is only taken
// as the path, a workbook is parsed at once.
TEST_F(LabelPrintViewTest, DroppedFilesTakeTheFirstAcceptedOne) {
  const std::string book = MakeLabelBook(dir_ + "/drop.xlsx", u"", {{u"A1", u"Kim"}});
  const std::string text = dir_ + "/codes.TXT";
  HWND view = LabelView();
  ASSERT_NE(view, nullptr);
  QWidget* widget = platform::ui::WidgetOf(view);
  ASSERT_NE(widget, nullptr);
  auto drop = [widget](const std::vector<std::string>& files) {
    QMimeData mime;
    QList<QUrl> urls;
    for (const std::string& f : files) urls.push_back(QUrl::fromLocalFile(QString::fromStdString(f)));
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 60), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    QDropEvent event(QPointF(5, 60), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  };
  drop({dir_ + "/picture.png", text, book});
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(view, 3037)), U16(text));
  EXPECT_TRUE(Rows(view).empty());
  drop({book, text});
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(view, 3037)), U16(book));
  EXPECT_EQ(Rows(view).size(), 3u);  // two elements and the summary
}

// The data file outlives the view in the profile and is parsed when the view
// comes again; the tab control fills the view below y = 40.
TEST_F(LabelPrintViewTest, DataFilePersistsAndTabFollowsTheSize) {
  const std::string book = MakeLabelBook(dir_ + "/kept.xlsx", u"", {{u"A1", u"Kim"}, {u"B2", u"Lee"}});
  HWND view = LabelView();
  ASSERT_NE(view, nullptr);
  SetDataFile(view, book);
  ::MoveWindow(view, 0, 36, 700, 500, TRUE);
  RECT tab{};
  ::GetWindowRect(::GetDlgItem(view, 2013), &tab);
  POINT origin{0, 0};
  ::ClientToScreen(view, &origin);
  EXPECT_EQ(tab.left - origin.x, 0);
  EXPECT_EQ(tab.top - origin.y, 40);
  EXPECT_EQ(tab.right - tab.left, 700);
  EXPECT_EQ(tab.bottom - tab.top, 460);
  Click(view, 1052);  // takes the typed path
  loader_.UnloadAllDLLs();
  EXPECT_EQ(platform::AppProfile().GetProfileString(u"Settings", u"LabelPrint_ExcelDataFile", u""), U16(book));

  view = LabelView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(platform::ui::GetWindowTextString(::GetDlgItem(view, 3037)), U16(book));
  const std::vector<std::u16string> rows = Rows(view);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(rows[2].find(u"데이터 개수 = 2"), std::u16string::npos);
}

// The frame's preview command: one page (the view's count when set), drawn
// on the printer's page as the view prepares it.
TEST_F(LabelPrintViewTest, PreviewHasTheViewsPageCount) {
  CWinApp app(u"labelviewtest");
  HWND view = LabelView();
  ASSERT_NE(view, nullptr);
  platform::ui::PrinterInfo pdf;
  pdf.deviceName = PRINTER_PDF_DEVICE;
  pdf.driverName = PRINTER_PDF_DRIVER;
  pdf.portName = U16(dir_ + "/preview.pdf");
  app.SelectPrinter(platform::ui::MakeDevNames(pdf), platform::ui::MakeDevMode(pdf));
  ::SendMessage(view, WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
  CPrintPreviewWnd* preview = CPrintPreviewWnd::GetActive();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->GetPageCount(), 1);
  preview->Close();
  EXPECT_TRUE(boxes_.empty());
}

// Ctrl+C and Ctrl+V in the data-file edit copy and paste, once each.
TEST_F(LabelPrintViewTest, CtrlCAndCtrlVReachTheFocusedEdit) {
  HWND view = LabelView();
  ASSERT_NE(view, nullptr);
  auto* browse = dynamic_cast<CXTPBrowseEdit*>(CWnd::FromHandle(::GetDlgItem(view, 3037)));
  ASSERT_TRUE(browse && browse->GetEdit());
  HWND edit = browse->GetEdit()->GetSafeHwnd();
  ::SetWindowText(edit, u"book.xlsx");
  QWidget* w = platform::ui::WidgetOf(edit);
  ASSERT_NE(w, nullptr);
  w->activateWindow();
  w->setFocus();
  for (int i = 0; i < 50 && ::GetFocus() != edit; ++i) platform::ui::PumpMessages();
  ASSERT_EQ(::GetFocus(), edit);
  platform::ui::SetClipboardText(u"");
  ::SendMessage(edit, EM_SETSEL, 0, 4);
  QTest::keyClick(w, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(platform::ui::GetClipboardText(), u"book");
  ::SendMessage(edit, EM_SETSEL, 9, 9);
  QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(platform::ui::GetWindowTextString(edit), u"book.xlsxbook");
}

// Form 3008: every named control is there and lies inside an 820 x 720 view, the top row above the tab control.
TEST_F(LabelPrintViewTest, EveryControlOfTheFormFitsTheView) {
  HWND view = LabelView();
  ASSERT_NE(view, nullptr);
  ::MoveWindow(view, 0, 36, 820, 720, TRUE);
  POINT origin{0, 0};
  ::ClientToScreen(view, &origin);
  for (int id : {3037, 3015, 1052, 3009, 3044, 2013}) {
    HWND item = ::GetDlgItem(view, id);
    ASSERT_NE(item, nullptr) << id;
    RECT r{};
    ::GetWindowRect(item, &r);
    EXPECT_GE(r.left - origin.x, 0) << id;
    EXPECT_GE(r.top - origin.y, 0) << id;
    EXPECT_LE(r.right - origin.x, 820) << id;
    EXPECT_LE(r.bottom - origin.y, 720) << id;
    EXPECT_GT(r.right - r.left, 0) << id;
    if (id != 2013) {
      EXPECT_LE(r.bottom - origin.y, 40) << id;
    }
  }
}

}  // namespace
