// The court-document view under the test hub (offscreen Qt): the first start,
// the layout, the log window switch, the toolbar, the page link, the zip
// option, the list notifications, WM_VEXA_INITIALIZED and the settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "court_book_fixture.h"
#include "message_boxes.h"
#include "platform/sys/profile.h"
#include "platform/ui/shell.h"
#include "platform/ui/win_qt.h"
#include "siltra_test_hub.h"
#include "value_records.h"
#include "vexa_codes.h"

namespace {

using siltra::CSCourtDocWnd;

// Drives the court-document view through a test hub and checks its controls, its public members
// and the values it stores in the profile. The fixture clears the stored settings before the view
// is created, so a test starts from the defaults unless it stores something itself. Input arrives
// as clicks, window messages or key presses, and message boxes and shell launches are captured for
// comparison. Some tests create a second view or reopen the hub to see what was kept. Derived
// fixtures put a workbook or an icon bitmap in the program folder before opening, because the view
// reads them while it is being built.
constexpr char16_t kSection[] = u"Settings";
// Stored values take precedence over the defaults, so each of these has to be gone before a first
// start can be tested. A new stored setting of this view belongs in the list as well.
const char16_t* const kCourtKeys[] = {u"SCOURT_DOC_DocOutDir", u"SCOURT_DOC_DocSrcDir", u"SCOURT_DOC_WebReportUrl",
                                      u"SCOURT_DOC_LogWndOn", u"SCOURT_DOC_m_bZipBackupOn"};

std::u16string Profile(const char16_t* key) {
  return platform::AppProfile().GetProfileString(kSection, key, u"<none>");
}
// The switches are stored as 0 or 1, so the fallback -7 can only mean that nothing has been
// written yet.
int ProfileInt(const char16_t* key) {
  return static_cast<int>(platform::AppProfile().GetProfileInt(kSection, key, -7));
}

// A window's rectangle in the client coordinates of `parent`.
CRect RectIn(const CWnd& parent, const CWnd& wnd) {
  // GetWindowRect answers in screen coordinates. The rectangle is then mapped as 2 points, its
  // top-left and bottom-right corners; with a count of 1 the right and bottom edges would stay in
  // screen coordinates.
  CRect r;
  ::GetWindowRect(wnd.GetSafeHwnd(), &r);
  ::MapWindowPoints(nullptr, parent.GetSafeHwnd(), reinterpret_cast<LPPOINT>(&r), 2);
  return r;
}

class CourtView : public siltra_test::HubFixture {
 protected:
  // Has to run before the view is created, since the view reads its settings then. Writing a null
  // value deletes the key, which is different from storing an empty string.
  void BeforeOpen() override {
    for (const char16_t* key : kCourtKeys) platform::AppProfile().WriteProfileString(kSection, key, nullptr);
    UseWebApi("http://127.0.0.1:9");
  }
  CSCourtDocWnd& court() { return hub().court; }
  // The view shown at a known size (the hub places it right of its panel).
  void Resize(int width, int height) {
    hub().Show(siltra_test::TestHub::kCourtDoc);
    // Comes after Show, because the hub gives the view its own place and size when it shows it.
    // The events are processed last so that pending layout work is done before a test measures
    // anything.
    court().MoveWindow(0, 0, width, height, TRUE);
    QApplication::processEvents();
  }
  std::vector<platform::ui::ShellExecuteRequest> opened_;
  // The hook holds `this` and appends to `opened_`, so it must not outlive the fixture. TearDown
  // removes it before the base class takes the hub down.
  void HookShell() {
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      opened_.push_back(r);
      return true;
    });
  }
  void TearDown() override {
    platform::ui::SetShellExecuteTestHook(nullptr);
    siltra_test::HubFixture::TearDown();
  }
};

TEST_F(CourtView, FirstStartShowsTheLogPaneNoZipAndTheWebApiBase) {
  CSCourtDocWnd& v = court();
  ASSERT_TRUE(v.GetSafeHwnd());
  EXPECT_EQ(v.m_bLogWndOn, 1);
  EXPECT_EQ(v.m_chkLogFull.GetCheck(), BST_CHECKED);
  EXPECT_EQ(v.m_chkLogFull.GetWindowText(), u"로그창");
  EXPECT_EQ(v.m_bZipBackupOn, 0);
  EXPECT_EQ(v.m_chkZip.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(v.m_chkZip.GetWindowText(), u"ZIP 보관");
  EXPECT_EQ(v.m_editWebUrl.GetWindowText(), std::u16string(settings_.web_api_url));
  EXPECT_EQ(v.m_szWebReportUrl, std::u16string(settings_.web_api_url));
  EXPECT_EQ(v.m_lbl3679.GetWindowText(), u"doc/law_doc.php");
  EXPECT_EQ(v.m_szWorkbookPath, v.ProgramFolder() + u"law_doc_config.xlsx");
  // The view has to be on screen for the visibility checks below: a child of a hidden window
  // reports itself as not visible, and the two delay controls would then pass without being hidden
  // themselves.
  Resize(1000, 700);
  EXPECT_TRUE(v.m_wndLogTab.IsWindowVisible());
  // The court view has no worker, no 3658, 3660 or 3680; 3668 "지연" and 3669 stay hidden.
  EXPECT_EQ(v.Worker(), nullptr);
  // These three are never created, so they have no window handle. The delay label and edit do
  // exist and are merely hidden, which is why they are checked by visibility.
  EXPECT_FALSE(v.m_editServer.GetSafeHwnd());
  EXPECT_FALSE(v.m_chkRun.GetSafeHwnd());
  EXPECT_FALSE(v.m_btnGo.GetSafeHwnd());
  EXPECT_FALSE(v.m_lblDelay.IsWindowVisible());
  EXPECT_FALSE(v.m_editDelay.IsWindowVisible());
  EXPECT_EQ(v.m_lblCount.GetWindowText(), u"--/--");
  EXPECT_EQ(v.m_lblValue.GetWindowText(), u"0");
}

TEST_F(CourtView, ControlsTabsAndListsAreThoseOfTheView) {
  CSCourtDocWnd& v = court();
  struct Caption {
    CWnd* wnd;
    UINT id;
    const char16_t* text;
  };
  // The ID 3668 belongs to both folder titles here and to the delay label as well, so a lookup by
  // that ID cannot tell them apart; the members must be used. A null text means that only the ID
  // is checked.
  const Caption captions[] = {
      {&v.m_lbl3659, 3659, u"소송"},
      {&v.m_btnNewLawsuit, 3698, u"새 소송"},
      {&v.m_btnComplete, 3700, u"완료처리"},
      {&v.m_btnSeizure, 3705, u"채권압류 신청"},
      {&v.m_btnPageLink, 3702, u"업로드"},
      {&v.m_lblSourceTitle, 3668, u"문서폴더"},
      {&v.m_btnRefreshDocs, 3696, u"새로고침"},
      {&v.m_btnClassify, 3695, u"문서분류"},
      {&v.m_lblResultTitle, 3668, u"결과"},
      {&v.m_btnOpenResult, 3694, u"GO"},
      {&v.m_cmbLawsuits, 3697, nullptr},
      {&v.m_editWebUrl, 3701, nullptr},
      {&v.m_editSourceFolder, 3692, nullptr},
      {&v.m_editResultFolder, 3693, nullptr},
  };
  for (const Caption& c : captions) {
    SCOPED_TRACE(c.id);
    ASSERT_TRUE(c.wnd->GetSafeHwnd());
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(c.wnd->GetSafeHwnd())), c.id);
    if (c.text) {
      EXPECT_EQ(c.wnd->GetWindowText(), c.text);
    }
  }
  // The combo box: drop-down with an edit, not sorted.
  const DWORD combo = v.m_cmbLawsuits.GetStyle();
  // The low two bits hold the combo type as a number, not as flags. CBS_DROPDOWNLIST is 3 and
  // contains the bit of CBS_DROPDOWN (2), so testing that bit alone would also accept a list
  // without an edit field.
  EXPECT_EQ(combo & 0x3, static_cast<DWORD>(CBS_DROPDOWN));
  EXPECT_EQ(combo & CBS_SORT, 0u);
  // The three buttons with a picture.
  for (CButton* b : {&v.m_btnNewLawsuit, &v.m_btnSeizure, &v.m_btnClassify})
    EXPECT_NE(b->SendMessage(BM_GETIMAGE, IMAGE_BITMAP, 0), 0);

  // Each tab control holds exactly one page, and the window of that page is the list itself. The
  // list ID matters beyond the control: notifications carry it, and `ReportById` must lead from it
  // back to the same list.
  struct Page {
    CXTPTabControl* tab;
    UINT tabId;
    const char16_t* caption;
    int icon;
    CMyReportCtrl* list;
    UINT listId;
    int columns;
  };
  const Page pages[] = {{&v.m_wndMainTab, 906, u"소송문서", 0, &v.m_wndDocList, 3062, 9},
                        {&v.m_wndPlaintiffTab, 3686, u"원고 당사자/변호인", 1, &v.m_wndPlaintiffs, 3063, 9},
                        {&v.m_wndDefendantTab, 3687, u"피고 당사자/변호인", 2, &v.m_wndDefendants, 3064, 9},
                        {&v.m_wndKeywordTab, 3691, u"소송 관련 문서 타이틀", 3, &v.m_wndKeywords, 3065, 9}};
  for (const Page& p : pages) {
    SCOPED_TRACE(p.tabId);
    ASSERT_TRUE(p.tab->GetSafeHwnd());
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(p.tab->GetSafeHwnd())), p.tabId);
    ASSERT_EQ(p.tab->GetItemCount(), 1);
    EXPECT_EQ(std::u16string(p.tab->GetItem(0)->GetCaption().GetString()), p.caption);
    EXPECT_EQ(p.tab->GetItem(0)->GetImageIndex(), p.icon);
    EXPECT_EQ(p.tab->GetItem(0)->GetHandle(), p.list->GetSafeHwnd());
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(p.list->GetSafeHwnd())), p.listId);
    EXPECT_EQ(p.list->GetColumns()->GetCount(), p.columns);
    EXPECT_EQ(v.ReportById(p.listId), p.list);
  }
  EXPECT_EQ(std::u16string(v.m_wndDocList.GetColumns()->Find(6)->GetCaption().GetString()), u"파일명");
  EXPECT_EQ(std::u16string(v.m_wndPlaintiffs.GetColumns()->Find(6)->GetCaption().GetString()), u"원고측(이름/법인)");
  EXPECT_EQ(std::u16string(v.m_wndDefendants.GetColumns()->Find(7)->GetCaption().GetString()), u"주민번호");
  EXPECT_EQ(std::u16string(v.m_wndKeywords.GetColumns()->Find(6)->GetCaption().GetString()), u"문서명");
  ASSERT_NE(v.m_pLogPage, nullptr);
  EXPECT_EQ(v.m_pLogPage->GetImageIndex(), 4);
  EXPECT_EQ(std::u16string(v.m_pLogPage->GetCaption().GetString()), u"로그 텍스트(Logs-Text)");
}

TEST_F(CourtView, LayoutOfAThousandPixelWideView) {
  CSCourtDocWnd& v = court();
  Resize(1000, 700);
  CRect client;
  v.GetClientRect(&client);
  ASSERT_EQ(client.Width(), 1000);
  // The lower part is measured from the bottom edge. At a height of 700 the documents tab ends at
  // 578 and the log pane covers 580 to 700, leaving a gap of 2 pixels. The upper rows have fixed
  // positions.
  const int B = client.bottom;
  struct Place {
    const char* name;
    CWnd* wnd;
    CRect rect;  // left, top, right, bottom
  };
  const Place places[] = {
      {"toolbar", &v.m_wndToolBar, {0, 0, 1000, 42}},
      {"3659", &v.m_lbl3659, {0, 42, 30, 66}},
      {"3697", &v.m_cmbLawsuits, {30, 42, 390, 66}},
      {"3698", &v.m_btnNewLawsuit, {390, 42, 460, 66}},
      {"3700", &v.m_btnComplete, {460, 42, 520, 66}},
      {"3705", &v.m_btnSeizure, {520, 42, 620, 66}},
      {"3701", &v.m_editWebUrl, {620, 42, 720, 66}},
      {"3679", &v.m_lbl3679, {720, 42, 810, 66}},
      {"3702", &v.m_btnPageLink, {810, 42, 850, 66}},
      {"3699", &v.m_chkZip, {850, 42, 915, 66}},
      {"3663", &v.m_chkLogFull, {915, 42, 975, 66}},
      {"3668 delay", &v.m_lblDelay, {650, 66, 680, 84}},
      {"3669", &v.m_editDelay, {680, 66, 730, 84}},
      {"3665", &v.m_lblCount, {730, 45, 805, 63}},
      {"3666", &v.m_lblValue, {710, 68, 755, 86}},
      {"3664", &v.m_wndProgress, {755, 68, 815, 86}},
      {"3667", &v.m_lblStatus, {815, 68, 1010, 86}},
      {"3686", &v.m_wndPlaintiffTab, {0, 66, 200, 226}},
      {"3687", &v.m_wndDefendantTab, {200, 66, 400, 226}},
      {"3691", &v.m_wndKeywordTab, {400, 66, 1000, 226}},
      {"906", &v.m_wndMainTab, {0, 226, 1000, B - 122}},
      {"308", &v.m_wndLogTab, {0, B - 120, 1000, B}},
      {"문서폴더", &v.m_lblSourceTitle, {200, 227, 250, 247}},
      {"3692", &v.m_editSourceFolder, {250, 227, 430, 247}},
      {"3696", &v.m_btnRefreshDocs, {450, 227, 505, 247}},
      {"3695", &v.m_btnClassify, {508, 227, 593, 247}},
      {"결과", &v.m_lblResultTitle, {596, 227, 626, 247}},
      {"3693", &v.m_editResultFolder, {626, 227, 806, 247}},
      {"3694", &v.m_btnOpenResult, {826, 227, 861, 247}},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    ASSERT_TRUE(p.wnd->GetSafeHwnd());
    const CRect r = RectIn(v, *p.wnd);
    EXPECT_EQ(r.left, p.rect.left);
    EXPECT_EQ(r.top, p.rect.top);
    EXPECT_EQ(r.right, p.rect.right);
    // A combo box keeps the height of its edit field.
    if (p.wnd == &v.m_cmbLawsuits) {
      EXPECT_LE(r.bottom, p.rect.bottom);
    } else {
      EXPECT_EQ(r.bottom, p.rect.bottom);
    }
  }
  // The folder row lies above the documents tab (z-order): the first child at
  // its place is the row's control, not the tab.
  EXPECT_EQ(::ChildWindowFromPoint(v.GetSafeHwnd(), CPoint(260, 235)), v.m_editSourceFolder.GetSafeHwnd());
  // The progress and the status text lie over the keyword tab's header.
  EXPECT_EQ(::ChildWindowFromPoint(v.GetSafeHwnd(), CPoint(780, 75)), v.m_wndProgress.GetSafeHwnd());
  // The point (900, 75) lies in the status text (815 to 1010) and also in the keyword tab (400 to
  // 1000, from 66 down). The topmost child is returned, so a changed z-order would yield the tab
  // and hide the text.
  EXPECT_EQ(::ChildWindowFromPoint(v.GetSafeHwnd(), CPoint(900, 75)), v.m_lblStatus.GetSafeHwnd());
}

TEST_F(CourtView, ClearingTheLogWindowHidesItAndIsWrittenAtOnce) {
  CSCourtDocWnd& v = court();
  Resize(1000, 700);
  v.m_chkLogFull.Click();
  EXPECT_EQ(v.m_bLogWndOn, 0);
  // This switch is written at the click, whereas the ZIP option waits for the close. A view that
  // never closes normally therefore still leaves the right value for the next start, which the
  // second view below relies on.
  EXPECT_EQ(ProfileInt(u"SCOURT_DOC_LogWndOn"), 0);  // before any close
  EXPECT_FALSE(v.m_wndLogTab.IsWindowVisible());
  const CRect docs = RectIn(v, v.m_wndMainTab);
  EXPECT_EQ(docs.top, 226);
  // Without the log pane the documents tab takes over its 120 pixels and the gap, reaching the
  // bottom edge at 700.
  EXPECT_EQ(docs.bottom, 700);
  EXPECT_TRUE(v.m_wndMainTab.IsWindowVisible());
  // The template's log-full mode is not touched by this view's check box.
  EXPECT_EQ(v.m_bLogFullMode, 0);
  EXPECT_EQ(Profile(u"SCOURT_DOC_LogFullWndMode"), u"<none>");

  // A second start while the first view never closed normally.
  CSCourtDocWnd second(0);
  // Shared windows, settings, login and program folder have to be set before Create, because
  // Create already loads the workbook and lists the documents.
  second.SetSharedWnds(&shared_);
  second.SetRunSettings(&settings_);
  second.SetLoginCopy(user_);
  second.SetProgramFolder(v.ProgramFolder());
  ASSERT_TRUE(second.Create(3, &main_, nullptr, 0, 3685, 0, 59, 1, 0));
  second.MoveWindow(0, 0, 1000, 700, TRUE);
  EXPECT_EQ(second.m_bLogWndOn, 0);
  EXPECT_EQ(second.m_chkLogFull.GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(second.m_wndLogTab.IsWindowVisible());
  EXPECT_EQ(RectIn(second, second.m_wndMainTab).bottom, 700);
  second.DestroyWindow();

  // And back on.
  v.m_chkLogFull.Click();
  EXPECT_EQ(v.m_bLogWndOn, 1);
  EXPECT_EQ(ProfileInt(u"SCOURT_DOC_LogWndOn"), 1);
  EXPECT_TRUE(v.m_wndLogTab.IsWindowVisible());
  EXPECT_EQ(RectIn(v, v.m_wndMainTab).bottom, 700 - 122);
}

TEST_F(CourtView, ToolbarShowsOnlyRefreshAndSave) {
  CSCourtDocWnd& v = court();
  CXTPControls* controls = v.m_wndToolBar.GetControls();
  ASSERT_NE(controls, nullptr);
  // More than two controls must exist, so the check below proves that the others are hidden and
  // not that the toolbar is nearly empty. The IDs are sorted, which keeps the test independent of
  // the button order.
  ASSERT_GT(controls->GetCount(), 2);
  std::vector<int> shown;
  for (int i = 0; i < controls->GetCount(); ++i)
    if (CXTPControl* c = controls->GetAt(i); c && c->IsVisible() && c->GetID() != 0) shown.push_back(c->GetID());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<int>{379, 57603}));
}

TEST_F(CourtView, PageLinkOpensTheJoinedAddress) {
  CSCourtDocWnd& v = court();
  HookShell();
  v.m_editWebUrl.SetWindowText(u"http://court.example/");
  v.m_btnPageLink.Click();
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(opened_[0].operation, u"open");
  // The address is the edit text followed by the label text. The slash at the end of the edit is
  // the only one between them.
  EXPECT_EQ(opened_[0].file, u"http://court.example/doc/law_doc.php");
  EXPECT_EQ(opened_[0].show, SW_SHOWNORMAL);
  EXPECT_EQ(v.m_szWebReportUrl, u"http://court.example/");  // the member follows the edit

  // An address longer than 200 characters is cut there.
  const std::u16string longUrl = u"http://" + std::u16string(250, u'a');
  v.m_editWebUrl.SetWindowText(longUrl.c_str());
  v.m_btnPageLink.Click();
  EXPECT_EQ(v.m_szWebReportUrl, longUrl.substr(0, 200));

  // Nothing to open: nothing opened.
  opened_.clear();
  // Both halves are emptied, since the address is joined from the edit and the label and either
  // one alone would leave some text.
  v.m_editWebUrl.SetWindowText(u"");
  v.m_lbl3679.SetWindowText(u"");
  v.m_btnPageLink.Click();
  EXPECT_TRUE(opened_.empty());
}

TEST_F(CourtView, ZipOptionTogglesAndWarnsWhenTurnedOn) {
  CSCourtDocWnd& v = court();
  korvath::testing::MessageBoxes boxes;
  v.m_chkZip.Click();
  EXPECT_EQ(v.m_bZipBackupOn, 1);
  EXPECT_EQ(v.m_chkZip.GetCheck(), BST_CHECKED);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"NOTIFICATION");
  // The icon is a number in bits 4 to 7 of the type, so these bits are masked out and compared as
  // a whole; the button flags do not matter here.
  EXPECT_EQ(boxes.shown[0].type & 0xF0, static_cast<UINT>(MB_ICONWARNING));
  EXPECT_EQ(boxes.Last(),
            u"ZIP 파일로 보관하면, 원본 파일은 분리된 폴더로 이동됩니다.\n원본파일은 ZIP 파일로 보관되므로, 압축 "
            u"해제하시면 됩니다.");
  v.m_chkZip.Click();
  EXPECT_EQ(v.m_bZipBackupOn, 0);
  EXPECT_EQ(v.m_chkZip.GetCheck(), BST_UNCHECKED);
  EXPECT_EQ(boxes.shown.size(), 1u);  // turning it off says nothing
  // The option waits for the close to be written.
  EXPECT_EQ(ProfileInt(u"SCOURT_DOC_m_bZipBackupOn"), -7);
}

TEST_F(CourtView, ListChangesMarkTheRowAndTheRightClickOnlyRemembers) {
  CSCourtDocWnd& v = court();
  Resize(1000, 700);
  for (CMyReportCtrl* list : {&v.m_wndDocList, &v.m_wndPlaintiffs, &v.m_wndKeywords}) {
    const UINT id = static_cast<UINT>(::GetDlgCtrlID(list->GetSafeHwnd()));
    SCOPED_TRACE(id);
    auto* record = new CNameValueRecord(1, 1, u"홍길동", u"원고", u"P1", u"value", u"900101-1234567", u"");
    list->AddRecord(record);
    // A record has no row until the list is populated, and the notifications below need that row.
    list->Populate();
    CXTPReportRow* row = list->GetRows()->Find(record);
    ASSERT_NE(row, nullptr);
    for (UINT code : {static_cast<UINT>(XTP_NM_REPORT_VALUECHANGED), static_cast<UINT>(XTP_NM_REPORT_CHECKED)}) {
      // Clears the mark first, so that a set mark afterwards can only come from the notification
      // just sent. Without this the second code would pass on the mark left by the first.
      list->SetModified(record, 0, 0, 0, 0, 0, 0, nullptr);
      ASSERT_EQ(list->IsModified(record), 0);
      XTP_NM_REPORTRECORDITEM nm{};
      nm.hdr.hwndFrom = list->GetSafeHwnd();
      nm.hdr.idFrom = id;
      nm.hdr.code = code;
      nm.pRow = row;
      // The two codes are sent with the cell they would come from: a check change with column 2,
      // an edited value with column 3.
      nm.pItem = record->GetItem(code == static_cast<UINT>(XTP_NM_REPORT_CHECKED) ? 2 : 3);
      nm.pColumn = list->GetColumns()->Find(code == static_cast<UINT>(XTP_NM_REPORT_CHECKED) ? 2 : 3);
      // The result 1 reports the notification as handled. The same message without an item returns
      // 0 and must leave the record unmarked.
      EXPECT_EQ(v.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm)), 1);
      EXPECT_NE(list->IsModified(record), 0);
      // Without an item nothing is done.
      list->SetModified(record, 0, 0, 0, 0, 0, 0, nullptr);
      nm.pItem = nullptr;
      EXPECT_EQ(v.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&nm)), 0);
      EXPECT_EQ(list->IsModified(record), 0);
    }
    // A right click remembers where it was and opens no menu.
    XTP_NM_REPORTRECORDITEM click{};
    click.hdr.hwndFrom = list->GetSafeHwnd();
    click.hdr.idFrom = id;
    click.hdr.code = static_cast<UINT>(NM_RCLICK);
    click.pRow = row;
    click.pItem = record->GetItem(3);
    click.pColumn = list->GetColumns()->Find(3);
    v.SendMessage(WM_NOTIFY, id, reinterpret_cast<LPARAM>(&click));
    // The place is kept as list ID, column index and row index, not as pointers to the list
    // objects.
    EXPECT_EQ(v.m_nClickedList, id);
    EXPECT_EQ(v.m_nClickedColumn, click.pColumn->GetIndex());
    EXPECT_EQ(v.m_nClickedRow, row->GetIndex());
  }
}

TEST_F(CourtView, KeywordDetailButtonOpensTheWideEditPopup) {
  CSCourtDocWnd& v = court();
  Resize(1000, 700);
  v.ShowWindow(SW_SHOW);
  auto* record = new CNameValueRecord(1, 1, u"서증", u"서증", u"K1", u"갑 제1호증", u"", u"", u"상세");
  v.m_wndKeywords.AddRecord(record);
  v.m_wndKeywords.Populate();
  int popupWidth = 0;
  // The timer is set before the call because the popup keeps `OnReportItemButton` from returning
  // until it is closed. The lambda runs inside that wait, measures the window around the focused
  // edit and closes it with Escape. If nothing has the focus, the width stays 0 and the check
  // fails.
  QTimer::singleShot(50, [&popupWidth] {
    QWidget* edit = QApplication::focusWidget();
    if (!edit) return;
    popupWidth = edit->window()->width();
    QTest::keyClick(edit, Qt::Key_Escape);
  });
  EXPECT_TRUE(v.OnReportItemButton(siltra::kKeywordListId, record, record->GetItem(6), 6, 0));
  EXPECT_GE(popupWidth, 400);
  // Other columns and other lists have no such button.
  EXPECT_FALSE(v.OnReportItemButton(siltra::kKeywordListId, record, record->GetItem(3), 3, 0));
  EXPECT_FALSE(v.OnReportItemButton(siltra::kPlaintiffListId, record, record->GetItem(6), 6, 0));
}

TEST_F(CourtView, ColoursOfTheStatusTextTheDelayAndTheZipOption) {
  CSCourtDocWnd& v = court();
  struct Colour {
    CWnd* wnd;
    COLORREF text;
    bool transparent;
  };
  // The last row is the counter-check: RGB(1, 2, 3) is the colour put into each new device context
  // beforehand, so a control without a colour of its own must leave both text colour and
  // background mode as they were.
  const Colour colours[] = {{&v.m_lblStatus, RGB(0, 0, 255), true},
                            {&v.m_editDelay, RGB(255, 0, 0), true},
                            {&v.m_chkZip, RGB(255, 0, 255), false},
                            {&v.m_chkLogFull, RGB(1, 2, 3), false}};
  for (const Colour& c : colours) {
    SCOPED_TRACE(::GetDlgCtrlID(c.wnd->GetSafeHwnd()));
    HDC dc = ::CreateCompatibleDC(nullptr);
    ::SetTextColor(dc, RGB(1, 2, 3));
    ::SetBkMode(dc, OPAQUE);
    v.OnCtlColor(dc, c.wnd, CTLCOLOR_STATIC);
    EXPECT_EQ(::GetTextColor(dc), c.text);
    EXPECT_EQ(::GetBkMode(dc), c.transparent ? TRANSPARENT : OPAQUE);
    ::DeleteDC(dc);
  }
}

// The view's commands reach the parts that do the work.
class CountingCourt : public CSCourtDocWnd {
 public:
  std::vector<std::string> calls;
  // The comma expression records the call and then yields 0 as the result, so no workbook is read.
  int LoadLawsuitBook() override { return calls.push_back("load"), 0; }
  void SaveLawsuitBook() override { calls.push_back("save"); }
  void OnLawsuitChosen() override { calls.push_back("chosen"); }
  void OnNewLawsuit() override { calls.push_back("new"); }
  void OnCompleteLawsuit() override { calls.push_back("complete"); }
  int RefreshDocuments(const std::u16string& filter) override {
    // The filter becomes part of the recorded name, so ".pdf." gives "refresh.pdf.". Copying unit
    // by unit narrows the text and only works for ASCII filters.
    calls.push_back("refresh" + std::string(filter.begin(), filter.end()));
    return 0;
  }
  void OnClassifyDocuments() override { calls.push_back("classify"); }
  void OnOpenResultFolder() override { calls.push_back("go"); }
  void OnSeizureClaim() override { calls.push_back("seizure"); }
};

TEST_F(CourtView, CommandsReachTheirHandlers) {
  CountingCourt view;
  view.SetSharedWnds(&shared_);
  view.SetRunSettings(&settings_);
  view.SetLoginCopy(user_);
  view.SetProgramFolder(programFolderW_);
  ASSERT_TRUE(view.Create(3, &main_, nullptr, 0, 3685, 0, 59, 1, 0));
  // Built: the workbook first, then the documents of the source folder.
  EXPECT_EQ(view.calls, (std::vector<std::string>{"load", "refresh.pdf."}));
  struct Command {
    UINT id;
    UINT code;
    const char* call;  // null: nothing
  };
  // Pairs of control ID and notification code with the one handler each must reach. Typing into
  // the combo box (CBN_EDITCHANGE) must not count as choosing a lawsuit, which is why that row
  // expects no call.
  const Command commands[] = {{379, BN_CLICKED, "load"},          {57603, BN_CLICKED, "save"},
                              {3697, CBN_SELCHANGE, "chosen"},    {3697, CBN_EDITCHANGE, nullptr},
                              {3698, BN_CLICKED, "new"},          {3700, BN_CLICKED, "complete"},
                              {3696, BN_CLICKED, "refresh.pdf."}, {3695, BN_CLICKED, "classify"},
                              {3694, BN_CLICKED, "go"},           {3705, BN_CLICKED, "seizure"}};
  for (const Command& c : commands) {
    SCOPED_TRACE(c.id);
    // Emptied for each command, so the comparison with a one-element list also catches a handler
    // that runs twice or brings in another.
    view.calls.clear();
    view.SendMessage(WM_COMMAND, MAKEWPARAM(c.id, c.code), 0);
    if (c.call) {
      EXPECT_EQ(view.calls, std::vector<std::string>{c.call});
    } else {
      EXPECT_TRUE(view.calls.empty());
    }
  }
  view.DestroyWindow();
}

TEST_F(CourtView, VexaInitializedChangesNothing) {
  CSCourtDocWnd& v = court();
  Resize(1000, 700);
  // A snapshot of what the message could plausibly change: addresses, folders, switches and
  // layout. The defaulted comparison covers each member, so a field added here is compared without
  // further code.
  struct State {
    std::u16string url, link, src, out, workbook;
    int log, zip, shown;
    CRect docs, log308;
    bool operator==(const State&) const = default;
  };
  auto state = [&v] {
    return State{v.m_szWebReportUrl,
                 v.m_lbl3679.GetWindowText(),
                 std::u16string(v.m_editSourceFolder.GetPath().GetString()),
                 std::u16string(v.m_editResultFolder.GetPath().GetString()),
                 v.m_szWorkbookPath,
                 v.m_bLogWndOn,
                 v.m_bZipBackupOn,
                 v.m_wndLogTab.IsWindowVisible() ? 1 : 0,
                 RectIn(v, v.m_wndMainTab),
                 RectIn(v, v.m_wndLogTab)};
  };
  const State before = state();
  // The message carries a bare pointer to this text, so the string must live until SendMessage
  // returns. A null pointer is sent afterwards and has to be accepted with the same result.
  const std::u16string start = u"http://elsewhere.example/";
  EXPECT_EQ(v.SendMessage(WM_VEXA_INITIALIZED, reinterpret_cast<WPARAM>(start.c_str()), 0), 0);
  EXPECT_EQ(v.SendMessage(WM_VEXA_INITIALIZED, 0, 0), 0);
  EXPECT_TRUE(state() == before);
}

TEST_F(CourtView, SettingsRoundTripThroughTheHubClose) {
  {
    CSCourtDocWnd& v = court();
    korvath::testing::MessageBoxes boxes;
    const std::u16string longFolder = u"C:\\" + std::u16string(300, u'd');
    v.m_editSourceFolder.SetPath(u"C:\\court\\in");
    v.m_editResultFolder.SetPath(longFolder.c_str());
    v.m_chkZip.Click();
    v.m_chkLogFull.Click();
    v.m_editWebUrl.SetWindowText(u"http://saved.example/");
    HookShell();
    // The click carries the typed address into `m_szWebReportUrl`. The block ends before the hub
    // closes, so the reference to the view is not used after its window is gone.
    v.m_btnPageLink.Click();
  }
  CloseHub();
  EXPECT_EQ(Profile(u"SCOURT_DOC_DocSrcDir"), u"C:\\court\\in");
  // The folder has 303 characters, "C:\" and 300 letters; 260 of them are stored, so 257 letters
  // remain.
  EXPECT_EQ(Profile(u"SCOURT_DOC_DocOutDir"), (u"C:\\" + std::u16string(300, u'd')).substr(0, 260));
  EXPECT_EQ(Profile(u"SCOURT_DOC_WebReportUrl"), u"http://saved.example/");
  EXPECT_EQ(ProfileInt(u"SCOURT_DOC_LogWndOn"), 0);
  EXPECT_EQ(ProfileInt(u"SCOURT_DOC_m_bZipBackupOn"), 1);

  OpenHub();
  CSCourtDocWnd& v = court();
  EXPECT_EQ(v.m_szDocSrcDir, u"C:\\court\\in");
  EXPECT_EQ(std::u16string(v.m_editSourceFolder.GetPath().GetString()), u"C:\\court\\in");
  EXPECT_EQ(v.m_szDocOutDir.size(), 260u);
  EXPECT_EQ(v.m_szWebReportUrl, u"http://saved.example/");  // a stored address wins over the web-API base
  EXPECT_EQ(v.m_editWebUrl.GetWindowText(), u"http://saved.example/");
  EXPECT_EQ(v.m_bZipBackupOn, 1);
  EXPECT_EQ(v.m_chkZip.GetCheck(), BST_CHECKED);
  EXPECT_EQ(v.m_bLogWndOn, 0);
  EXPECT_EQ(v.m_chkLogFull.GetCheck(), BST_UNCHECKED);
}

// A workbook in the program folder before the view opens (python3-openpyxl).
class CourtViewWithBook : public CourtView {
 protected:
  // The book must exist before the view opens, because it is loaded during creation. The base call
  // comes first to clear the settings. Without openpyxl `book_` stays empty, and the test takes
  // that as its sign to skip.
  void BeforeOpen() override {
    CourtView::BeforeOpen();
    if (!court_test::HaveOpenpyxl()) return;
    book_ = programFolder_ + "/law_doc_config.xlsx";
    ASSERT_TRUE(court_test::RunPython(programFolder_, court_test::kMakeBook, book_));
  }
  std::string book_;
};

TEST_F(CourtViewWithBook, CtrlSSavesTheWorkbook) {
  if (book_.empty()) GTEST_SKIP() << "python3-openpyxl is missing";
  CSCourtDocWnd& v = court();
  Resize(1000, 700);
  ASSERT_GT(v.m_cmbLawsuits.GetCount(), 0);  // the book was loaded at start-up
  korvath::testing::MessageBoxes boxes;
  // The answer is set in advance, since a question asked while saving would be raised inside the
  // key press below.
  boxes.answer = IDYES;
  const auto before = std::filesystem::last_write_time(book_);
  // A party typed into the first lawsuit's plaintiff list, then Ctrl+S in the address edit.
  v.m_cmbLawsuits.SetCurSel(0);
  // SetCurSel does not notify the parent, so the selection message is sent by hand; otherwise the
  // party lists would not be filled for the chosen lawsuit.
  v.SendMessage(WM_COMMAND, MAKEWPARAM(siltra::kLawsuitComboId, CBN_SELCHANGE),
                reinterpret_cast<LPARAM>(v.m_cmbLawsuits.GetSafeHwnd()));
  QWidget* edit = platform::ui::WidgetOf(v.m_editWebUrl.GetSafeHwnd());
  ASSERT_NE(edit, nullptr);
  const std::u16string url = v.m_editWebUrl.GetWindowText();
  // The key goes to the address edit, not to the view, which shows that the shortcut works while a
  // child control has the focus.
  QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(v.m_editWebUrl.GetWindowText(), url);  // the key was consumed
  EXPECT_NE(std::filesystem::last_write_time(book_), before);
  // Reads the file back independently of the view. Both lawsuits must still be there although only
  // one was chosen, along with at least two keyword rows.
  EXPECT_TRUE(court_test::RunPython(programFolder_,
                                    std::string(court_test::kReadBook) + "r = rows(law)\n"
                                                                         "assert '2023가합100' in r, r.keys()\n"
                                                                         "assert '2023가단200' in r, r.keys()\n"
                                                                         "assert len(rows(kw)) >= 2\n",
                                    book_));
}

// A 24-bit bitmap file of `w` x 16 pixels: 16-pixel icons, green (the mask
// colour) and blue halves.
std::string IconStrip(int w) {
  const int h = 16;
  // Bitmap rows are padded to a multiple of 4 bytes. A width of 80 needs 240 bytes and no padding,
  // a width of 5 needs 15 and gets 16. The 54 bytes in front are the 14-byte file header and the
  // 40-byte info header.
  const int row = (w * 3 + 3) / 4 * 4;
  const int size = 54 + row * h;
  std::string b(static_cast<size_t>(size), '\0');
  auto put32 = [&](int at, int v) {
    // Header numbers are little-endian, so the lowest byte is written first, whatever the byte
    // order of the machine.
    for (int i = 0; i < 4; ++i) b[static_cast<size_t>(at + i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  b[0] = 'B';
  b[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  b[26] = 1;
  b[28] = 24;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const size_t at = static_cast<size_t>(54 + y * row + x * 3);
      // Pixels are stored as blue, green, red. Columns 0 to 7 of each icon get green 255, columns
      // 8 to 15 blue 255, and red keeps the 0 the string was filled with. All rows are alike, so
      // the bottom-up row order of the format makes no difference.
      b[at] = static_cast<char>(x % 16 < 8 ? 0 : 255);
      b[at + 1] = static_cast<char>(x % 16 < 8 ? 255 : 0);
    }
  return b;
}

class CourtViewWithIcons : public CourtView {
 protected:
  void BeforeOpen() override {
    CourtView::BeforeOpen();
    // Five icons of 16 pixels make a strip 80 wide, enough for the image indexes 0 to 4 that the
    // four lists and the log page use.
    WriteProgramFile("res/tab_icons.bmp", IconStrip(5 * 16));
  }
};

TEST_F(CourtView, WithoutTheIconBitmapTheTabsHaveNoIcons) {
  // The image managers exist even without the file and are just empty. The pages keep their image
  // indexes all the same, as the test of the captions and tabs runs without the bitmap too.
  for (CXTPTabControl* tab : {&court().m_wndPlaintiffTab, &court().m_wndDefendantTab, &court().m_wndKeywordTab})
    EXPECT_EQ(tab->GetImageManager()->GetCount(), 0);
}

TEST_F(CourtViewWithIcons, EveryTabControlSharesTheFiveIcons) {
  CSCourtDocWnd& v = court();
  for (CXTPTabControl* tab :
       {&v.m_wndMainTab, &v.m_wndLogTab, &v.m_wndPlaintiffTab, &v.m_wndDefendantTab, &v.m_wndKeywordTab}) {
    SCOPED_TRACE(::GetDlgCtrlID(tab->GetSafeHwnd()));
    EXPECT_EQ(tab->GetImageManager()->GetCount(), 5);
    // The index stored in the page has to lead to an image, which the count alone would not show.
    EXPECT_NE(tab->GetImageManager()->GetImage(static_cast<UINT>(tab->GetItem(0)->GetImageIndex())), nullptr);
  }
}

}  // namespace
