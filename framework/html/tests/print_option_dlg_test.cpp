// The print option dialog over the presets of a throw-away MariaDB server,
// with its preview view on Qt WebEngine.
#include <gtest/gtest.h>

#include "web_engine_env.h"
#include <mysql.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "html_view.h"
#include "login_info.h"
#include "mariadb_server.h"
#include "mysql_login.h"
#include "platform/base/codepage.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/kits/web/browser.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/print.h"
#include "platform/ui/printer.h"
#include "print_option_dlg.h"
#include "propgrid_items.h"
#include "test_env.h"
#include "text_cipher.h"
#include "wx_print_cfg.h"

using korvath::testing::MariaDbServer;

namespace {

std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }
std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

// Two presets belong to company 7 and one to company 9, which must never show up. Most values
// differ between the rows, so a test can tell which one was loaded. The highest idx of company 7
// is 4, which makes 5 the next one when a preset is saved.
const char* const kPresets = R"SQL(
INSERT INTO kvcompany.WX_PRINT_CFG (idx, com_idx, preset_idx, device_name, title, header_text, footer_text,
  demo_text, grid_size, start_pos, page_margin, grid_cols, font_sizes, grid_row_height, print_copies,
  max_text_length, print_scale, print_with_demo_text) VALUES
 (2, 7, 1, 'Zebra', 'Label A', 'Head A', 'Foot A', 'Demo A', '2, 10', '3, 4', '11.00,12.00,13.00,14.00',
  '40.00,41.00,0.00,0.00', '8, 9,10, 11', 12.5, 4, 30, 1.25, 1),
 (4, 7, 2, 'Office', 'Label B', 'Head B', 'Foot B', '', '4, 20', '1, 2', '5.00,6.00,7.00,8.00',
  '30.00,31.00,32.00,0.00', '6, 6,6, 6', 8, 9, 0, 0.5, 0),
 (1, 9, 1, 'Other', 'Other company', '', '', '', '1, 1', '1, 1', '1.00,1.00,1.00,1.00',
  '1.00,0.00,0.00,0.00', '5, 5,5, 5', 5, 1, 0, 1, 0);
)SQL";

// The third field is the weekday, left at 0, and the fourth is the day. Cipher and the login in
// SetUp both take the date from here, so the two sides always agree on it.
constexpr SYSTEMTIME kCipherDate{2024, 5, 0, 17, 0, 0, 0, 0};

// Enciphers a login text the way GfxMySqlConnect2 expects it in SetUp, with the settings key and
// kCipherDate. The returned buffer belongs to the caller and is freed here; a null result becomes
// an empty text.
std::u16string Cipher(const char* plain) {
  char key[GFX_CIPHER_BASE_KEY_MAX + 1];
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  char* c = GfxCipherEncrypt2A(plain, key, &n, kCipherDate.wYear, kCipherDate.wMonth, kCipherDate.wDay, 0, 0, 0, 0,
                               0, 0, FALSE);
  std::u16string text = c ? W(c) : std::u16string();
  std::free(c);
  return text;
}

// The keyword lookup marks every text it gives, so a label that bypassed it shows.
int Keyword(void* context, const TCHAR* key, const TCHAR* english, const TCHAR* korean, const TCHAR*, int, int,
            TCHAR* out, long*) {
  // The context is the fixture's asked_, as passed in Open. The tests look there for the keys that
  // were looked up.
  auto* asked = static_cast<std::vector<std::u16string>*>(context);
  asked->push_back(key ? key : u"");
  // The star stands before the Korean text, so an expected "*..." proves both that the lookup was
  // used and which language was taken.
  const std::u16string text = u"*" + std::u16string(korean ? korean : u"");
  text.copy(out, text.size());
  return 1;
}

// Keeps the arguments of one Generate call that the tests check; the others are dropped.
struct GenCall {
  std::u16string path;
  int startColumn, startRow, copies, rows, columns;
  double gridCol0, margin0;
  BYTE demoOn;
};

// Writes a small page of the settings it was given.
int Generate(void* context1, void* context2, const TCHAR* path, int, int, int startColumn, int startRow, int copies,
             int, int rows, int columns, const double* gridCols, double, const int*, SIZE, const double*,
             const double*, tagFRECT* margin, double, BYTE demoOn, const TCHAR*) {
  auto* calls = static_cast<std::vector<GenCall>*>(context1);
  // EXPECT and not ASSERT, because ASSERT contains a plain return and does not compile in a
  // function that returns a value.
  EXPECT_EQ(context2, nullptr);
  // Recorded before the page is written, so the first page is already headed "Labels 1".
  calls->push_back({path, startColumn, startRow, copies, rows, columns, gridCols[0], margin->left, demoOn});
  korvath::testing::WriteFile(U(path), "<html><body><h1>Labels " + std::to_string(calls->size()) + "</h1><p>" +
                                           std::to_string(rows) + " x " + std::to_string(columns) +
                                           "</p></body></html>");
  return 1;
}

const TCHAR* const kPageSetupKey = u"Software\\Microsoft\\Internet Explorer\\PageSetup";

// A value of the page-setup key; "<missing>" when absent.
std::u16string PageSetup(const TCHAR* name) {
  // A missing key and a missing value give different texts, so a failed comparison shows which of
  // the two was absent.
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, kPageSetupKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return u"<no key>";
  TCHAR text[200] = {};
  // The size offered is one character less than the zeroed buffer, so a value stored without its
  // terminator still ends properly.
  DWORD type = 0, size = sizeof text - sizeof(TCHAR);
  const bool found = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return found ? std::u16string(text) : u"<missing>";
}

// A null value deletes the entry, which is how a test sets up a missing one. The ASSERT leaves
// only this helper, not the test that called it.
void SetPageSetup(const TCHAR* name, const TCHAR* value) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, kPageSetupKey, &key), ERROR_SUCCESS);
  // The registry counts bytes and the terminator belongs to the text: "no" is stored as (2 + 1) *
  // 2 = 6 bytes.
  if (value)
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                  static_cast<DWORD>((std::char_traits<char16_t>::length(value) + 1) * sizeof(TCHAR)));
  else
    RegDeleteValue(key, name);
  RegCloseKey(key);
}

// Pages of a PDF file as pdfinfo counts them; -1 when it is none.
int PdfPages(const std::string& path) {
  FILE* p = popen(("pdfinfo '" + path + "' 2>/dev/null").c_str(), "r");
  if (!p) return -1;
  char line[512];
  // Stays -1 when no "Pages:" line comes. popen itself succeeds even if pdfinfo is absent or the
  // file is no PDF, because it only starts a shell.
  int pages = -1;
  while (fgets(line, sizeof line, p))
    if (std::sscanf(line, "Pages: %d", &pages) == 1) break;
  pclose(p);
  return pages;
}

// One database server serves the whole suite, while the rows, the connection and the dialog are
// made anew for each test. The dialog's callbacks and message boxes are recorded in members, so a
// test drives the dialog and then reads those vectors, the dialog's record, its grid items or the
// table.
class PrintOptionDlgTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new MariaDbServer;
    // The user created here must match the login in SetUp. USE comes last, so that the table
    // statement appended to it creates the table in kvcompany.
    const std::string seed = std::string(R"SQL(
CREATE DATABASE kvcompany CHARACTER SET utf8mb4;
CREATE USER 'kvdb'@'127.0.0.1' IDENTIFIED BY 'db-secret';
GRANT ALL PRIVILEGES ON kvcompany.* TO 'kvdb'@'127.0.0.1';
USE kvcompany;
)SQL") + korvath::testing::kWxPrintCfgTableSql;
    // A failed start is only printed here. SetUp asserts that the server runs, so the tests then
    // fail with the server's error.
    if (!server_->Start(seed)) std::fprintf(stderr, "MariaDB not started: %s\n", server_->Error().c_str());
  }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server_->Running()) << server_->Error();
    // The table is emptied and filled again because tests add and change rows in it.
    ASSERT_TRUE(server_->AdminQuery("DELETE FROM kvcompany.WX_PRINT_CFG"));
    ASSERT_TRUE(server_->AdminQuery(kPresets)) << server_->Error();
    const std::u16string u = Cipher("kvdb"), p = Cipher("db-secret");
    settings_.company_db = GfxMySqlConnect2(nullptr, u"127.0.0.1", u.c_str(), p.c_str(), u"kvcompany",
                                            server_->Port(), 1, &kCipherDate, 5, TRUE);
    ASSERT_NE(settings_.company_db, nullptr);
    // Selects the company whose presets the dialog offers: the rows with idx 2 and 4.
    login_.com_idx = 7;
    dir_ = korvath::testing::MakeTempDir("print_option_dlg");
    // Keeps message boxes from waiting for a user. answer_ is read when a box comes up, so a test
    // can change its reply between two calls.
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back(r);
      return answer_;
    });
  }
  void TearDown() override {
    // The dialog goes first, while the connection, the hooks and the recording vectors it was
    // given still exist. The hooks are global and capture this fixture or a test's locals, so they
    // must be cleared before the next test.
    dlg_.reset();
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetPrintDialogHook(nullptr);
    platform::web::SetPrintPreviewHook(nullptr);
    platform::ui::UseManualTimerClock(false);
    // TearDown also runs after a SetUp that failed half-way, when there may be no connection yet.
    if (settings_.company_db) mysql_close(settings_.company_db);
  }

  // The callbacks are set before Create because the grid's labels are looked up while it is built.
  // Without the lookup the grid stays empty. The fixture keeps ownership of the returned dialog.
  CPrintOptionDlg* Open(bool withKeywords = true) {
    dlg_ = std::make_unique<CPrintOptionDlg>(nullptr, &settings_, &login_, nullptr);
    if (withKeywords) dlg_->SetKeywordCheckCallback(&asked_, &Keyword);
    dlg_->SetHtmlDocGenCallback(&calls_, nullptr, &Generate);
    EXPECT_TRUE(dlg_->Create(nullptr));
    dlg_->ShowWindow(SW_SHOW);
    return dlg_.get();
  }
  CString Value(UINT id) {
    CXTPPropertyGridItem* item = dlg_->FindGridItem(id);
    return item ? item->GetValue() : CString(u"<none>");
  }
  static std::string Cell(const std::string& sql) {
    auto rows = server_->AdminQuery(sql);
    if (!rows || rows->empty() || rows->front().empty()) return "<none>";
    return rows->front().front().value_or("<null>");
  }

  static MariaDbServer* server_;
  app_run_setting_s settings_{};
  login_info_s login_{};
  // Members are destroyed in reverse order, so the vectors below would go before the dialog that
  // holds pointers to them. The reset in TearDown prevents that.
  std::unique_ptr<CPrintOptionDlg> dlg_;
  std::vector<std::u16string> asked_;
  std::vector<GenCall> calls_;
  std::vector<platform::ui::MessageBoxRequest> boxes_;
  int answer_ = IDYES;
  std::string dir_;
};
MariaDbServer* PrintOptionDlgTest::server_ = nullptr;

TEST_F(PrintOptionDlgTest, GridShowsTheCompanysFirstPresetWithLookedUpLabels) {
  CPrintOptionDlg* dlg = Open();
  EXPECT_EQ(dlg->GetWindowText(), u"*인쇄 옵션");
  ASSERT_NE(dlg->GetPropertyGrid(), nullptr);
  EXPECT_EQ(::GetDlgCtrlID(dlg->GetPropertyGrid()->GetSafeHwnd()), IDC_PRINT_OPTION_GRID);
  EXPECT_EQ(::GetParent(dlg->GetPropertyGrid()->GetSafeHwnd()), dlg->GetOptionsTab().GetSafeHwnd());
  EXPECT_EQ(dlg->GetOptionsTab().GetItemCount(), 2);

  // The presets of company 7 only; the first is loaded into the record.
  auto* preset = dlg->FindGridItem(CPrintOptionDlg::kItemPreset);
  ASSERT_NE(preset, nullptr);
  // Three presets are in the table, but the one of company 9 must not be offered.
  ASSERT_EQ(preset->GetConstraints()->GetCount(), 2);
  EXPECT_EQ(std::u16string(preset->GetConstraints()->GetAt(0)), u"Label A");
  EXPECT_EQ(std::u16string(preset->GetConstraints()->GetAt(1)), u"Label B");
  // This is the preset's idx in the table, not its position in the list: the first entry has idx
  // 2.
  EXPECT_EQ(dlg->GetSelectedPreset(), 2u);
  const print_option_s* o = dlg->GetPrintOption();
  EXPECT_EQ(o->idx, 2);
  EXPECT_EQ(o->com_idx, 7);
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemTitle)), u"Label A");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemPrinter)), u"Zebra");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemHeader)), u"Head A");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemCopies)), u"4");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemRowHeight)), u"12.5");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemScale)), u"1.25");
  // Lists are stored with commas and shown with semicolons. Margins get three decimals, so '11.00'
  // appears as 11.000.
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemGridSize)), u"2; 10");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemMargin)), u"11.000; 12.000; 13.000; 14.000");

  // Every label went through the lookup; the four sub-categories are fixed.
  for (const char16_t* key : {u"print.option", u"print.margin", u"printer.device", u"grid.preset", u"column.count",
                              u"row.start", u"col.start", u"print.demo.text", u"text.limit", u"font.size"}) {
    EXPECT_NE(std::find(asked_.begin(), asked_.end(), key), asked_.end()) << U(key);
  }
  EXPECT_EQ(std::u16string(dlg->FindGridItem(CPrintOptionDlg::kItemCopies)->GetCaption()), u"*인쇄 개수");
  // Has no star, so this caption did not come from the lookup.
  EXPECT_EQ(std::u16string(dlg->FindGridItem(CPrintOptionDlg::kItemGridOption)->GetCaption()), u"Grid Option");
  EXPECT_TRUE(dlg->FindGridItem(CPrintOptionDlg::kItemTop)->IsExpanded());
  EXPECT_TRUE(dlg->FindGridItem(CPrintOptionDlg::kItemGridOption)->IsExpanded());
  EXPECT_TRUE(dlg->FindGridItem(CPrintOptionDlg::kItemStart)->IsExpanded());
  EXPECT_FALSE(dlg->FindGridItem(CPrintOptionDlg::kItemInner)->IsExpanded());
  // Demo printing is on in this preset: its text is editable.
  EXPECT_FALSE(dlg->FindGridItem(CPrintOptionDlg::kItemDemoText)->GetReadOnly());
}

// The grid control exists but has no items, so saving has to work although FindGridItem finds
// nothing.
TEST_F(PrintOptionDlgTest, WithoutAKeywordLookupTheGridStaysEmpty) {
  CPrintOptionDlg* dlg = Open(false);
  ASSERT_NE(dlg->GetPropertyGrid(), nullptr);
  EXPECT_EQ(dlg->GetPropertyGrid()->GetCategories()->GetCount(), 0);
  EXPECT_EQ(dlg->FindGridItem(CPrintOptionDlg::kItemPreset), nullptr);
  // Save still answers, with the English texts.
  dlg->OnItemSave();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"No items changed");
}

TEST_F(PrintOptionDlgTest, ChoosingAPresetShowsItsCaptionAtOnceAndItsValues100msLater) {
  // Must be switched on before the dialog starts its timer, or real time would decide when the
  // values arrive.
  platform::ui::UseManualTimerClock(true);
  CPrintOptionDlg* dlg = Open();
  CXTPPropertyGridItem* preset = dlg->FindGridItem(CPrintOptionDlg::kItemPreset);
  preset->OnValueChanged(u"Label B");
  // For the next 100 ms the dialog is between two presets: the selection and the title are already
  // those of idx 4, while the record still holds idx 2 with its 4 copies.
  EXPECT_EQ(dlg->GetSelectedPreset(), 4u);
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemTitle)), u"Label B");
  EXPECT_EQ(std::u16string(dlg->m_strTitle), u"Label B");
  EXPECT_EQ(dlg->GetPrintOption()->print_copies, 4);  // still preset 2
  // The document made for the old preset no longer counts as current.
  EXPECT_EQ(dlg->IsDocGenerated(), 0);
  EXPECT_EQ(dlg->GetPrintOption()->changed, 1);

  // 99 ms must change nothing; the one that follows completes the 100 and loads the preset.
  platform::ui::AdvanceTimerClock(99);
  EXPECT_EQ(dlg->GetPrintOption()->idx, 2);
  platform::ui::AdvanceTimerClock(1);
  const print_option_s* o = dlg->GetPrintOption();
  EXPECT_EQ(o->idx, 4);
  EXPECT_EQ(o->print_copies, 9);
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemCopies)), u"9");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemPrinter)), u"Office");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemFooter)), u"Foot B");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemGridSize)), u"4; 20");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemMargin)), u"5.000; 6.000; 7.000; 8.000");
  // The scale is shown with two decimals, so the stored 0.5 appears as 0.50.
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemScale)), u"0.50");
  // The timer ran once.
  platform::ui::AdvanceTimerClock(500);
  EXPECT_EQ(o->idx, 4);
}

TEST_F(PrintOptionDlgTest, DemoTextIsReadOnlyWhileDemoPrintingIsOff) {
  CPrintOptionDlg* dlg = Open();
  CXTPPropertyGridItem* on = dlg->FindGridItem(CPrintOptionDlg::kItemDemoOn);
  CXTPPropertyGridItem* text = dlg->FindGridItem(CPrintOptionDlg::kItemDemoText);
  // The loaded preset has demo printing on, so "False" is a real change. It reaches the record and
  // locks the text item at once.
  on->OnValueChanged(u"False");
  EXPECT_EQ(dlg->GetPrintOption()->print_with_demo_text, 0);
  EXPECT_TRUE(text->GetReadOnly());
  on->OnValueChanged(u"True");
  EXPECT_FALSE(text->GetReadOnly());
}

// Save checks in this order: whether anything changed, whether the title holds more than blanks,
// and then the user's answer. Nothing is written until all three are passed. boxes_ grows through
// the whole test, so each step looks at the next index.
TEST_F(PrintOptionDlgTest, SaveAsksAndWritesOnlyAChangedPresetWithATitle) {
  CPrintOptionDlg* dlg = Open();
  const std::string count = "SELECT COUNT(*) FROM kvcompany.WX_PRINT_CFG";
  // Unchanged: an error box and nothing written.
  dlg->OnItemSave();
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"*변경된 것이 없습니다");
  EXPECT_EQ(boxes_[0].caption, u"ERROR");
  EXPECT_EQ(boxes_[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));

  // A new preset, refused at the question.
  dlg->OnItemNew();
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemTitle)), u"New Setting");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemDemoText)), u"");
  // An idx of 0 marks a record that is not in the table yet.
  EXPECT_EQ(dlg->GetPrintOption()->idx, 0);
  EXPECT_EQ(dlg->GetPrintOption()->preset_idx, 0);  // so the preset it came from is not overwritten
  answer_ = IDNO;
  dlg->OnItemSave();
  ASSERT_EQ(boxes_.size(), 2u);
  EXPECT_EQ(boxes_[1].caption, u"QUESTION");
  EXPECT_EQ(boxes_[1].text, u"*데이터를 저장할까요?");
  EXPECT_EQ(boxes_[1].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));
  EXPECT_EQ(Cell(count), "3");

  // An empty title (blanks only) is refused before the question.
  dlg->FindGridItem(CPrintOptionDlg::kItemTitle)->OnValueChanged(u"   ");
  dlg->OnItemSave();
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[2].text, u"*타이틀을 적지 않았습니다.");
  EXPECT_EQ(boxes_[2].caption, u"ERROR");
  EXPECT_NE(boxes_[2].type & MB_SETFOREGROUND, 0u);

  // Yes: a new row with the next index of the company and the dialog's texts.
  dlg->FindGridItem(CPrintOptionDlg::kItemTitle)->OnValueChanged(u"  Shelf labels ");
  // The title before this was set with blanks around it, and the row must hold it trimmed.
  dlg->FindGridItem(CPrintOptionDlg::kItemFooter)->OnValueChanged(u"Page &p");
  dlg->FindGridItem(CPrintOptionDlg::kItemCopies)->OnValueChanged(u"6");
  answer_ = IDYES;
  dlg->OnItemSave();
  // The fourth box is the question; a successful save shows no further box.
  EXPECT_EQ(boxes_.size(), 4u);
  EXPECT_EQ(Cell(count), "4");
  // The new index is the company's highest plus one, 4 + 1 = 5.
  const std::string row = " FROM kvcompany.WX_PRINT_CFG WHERE com_idx = 7 AND idx = 5";
  EXPECT_EQ(Cell("SELECT title" + row), "Shelf labels");
  EXPECT_EQ(Cell("SELECT preset_idx" + row), "5");
  EXPECT_EQ(Cell("SELECT footer_text" + row), "Page &p");
  // The printer was not touched after OnItemNew, so it still comes from the preset the new one was
  // made from.
  EXPECT_EQ(Cell("SELECT device_name" + row), "Zebra");
  EXPECT_EQ(Cell("SELECT print_copies" + row), "6");
  EXPECT_EQ(Cell("SELECT demo_text" + row), "");
  EXPECT_EQ(dlg->GetPrintOption()->changed, 0);
  EXPECT_EQ(std::u16string(dlg->GetPrintOption()->title), u"Shelf labels");
  // The preset that served as the pattern must keep its own row unchanged.
  EXPECT_EQ(Cell("SELECT title FROM kvcompany.WX_PRINT_CFG WHERE com_idx = 7 AND idx = 2"), "Label A");
}

TEST_F(PrintOptionDlgTest, DocumentPathIsCutAndPreviewNeedsAPathAndAGenerator) {
  CPrintOptionDlg* dlg = Open();
  const std::u16string longPath(300, u'x');
  dlg->SetDocFilePath(longPath.c_str());
  // 259 characters and the terminator fill a path buffer of 260.
  EXPECT_EQ(std::u16string(dlg->GetDocFilePath()), longPath.substr(0, 259));
  dlg->SetDocFilePath(nullptr);
  EXPECT_EQ(std::u16string(dlg->GetDocFilePath()), u"");
  // Without a path neither preview nor print calls the generator.
  dlg->OnPrintPreview();
  dlg->OnPrint();
  EXPECT_TRUE(calls_.empty());

  const std::string page = dir_ + "/preview.html";
  dlg->SetDocFilePath(W(page).c_str());
  dlg->OnPrintPreview();
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].path, W(page));
  // Start (row 3, column 4) goes as column, row; the grid as rows, columns.
  EXPECT_EQ(calls_[0].startColumn, 4);
  EXPECT_EQ(calls_[0].startRow, 3);
  EXPECT_EQ(calls_[0].rows, 10);
  EXPECT_EQ(calls_[0].columns, 2);
  EXPECT_DOUBLE_EQ(calls_[0].gridCol0, 40.0);
  EXPECT_DOUBLE_EQ(calls_[0].margin0, 11.0);
  CMyHtmlView2* view = dlg->GetPreviewView();
  ASSERT_NE(view, nullptr);
  // Loading runs in the background, so the address is read only after the page has arrived.
  ASSERT_TRUE(view->GetBrowser()->WaitForLoad(20000));
  EXPECT_NE(U(std::u16string(view->GetLocationURL())).find("preview.html"), std::string::npos);
    dlg->OnPrintPreview();  // always generates again
  EXPECT_EQ(calls_.size(), 2u);

  // The path is still set, so this shows that a missing generator alone is enough to stop the
  // preview from generating.
  dlg->SetHtmlDocGenCallback(nullptr, nullptr, nullptr);
  dlg->OnPrintPreview();
  EXPECT_EQ(calls_.size(), 2u);
}

TEST_F(PrintOptionDlgTest, PrintPreviewsAndPrintsToPdfAndPutsTheUsersPageSetupBack) {
  // The user's own page setup: one value missing, one of the defaults changed.
  SetPageSetup(u"Print_Background", u"no");
  SetPageSetup(u"Shrink_To_Fit", nullptr);
  SetPageSetup(u"margin_left", u"0.333");
  SetPageSetup(u"margin_top", u"0.75");
  SetPageSetup(u"margin_right", u"0.75");
  SetPageSetup(u"margin_bottom", u"0.75");
  SetPageSetup(u"header", u"My header &p");
  SetPageSetup(u"footer", u"My footer");

  // The document exists before the dialog opens and no value has been changed, so the first print
  // has no reason to call the generator.
  const std::string page = korvath::testing::WriteFile(dir_ + "/labels.html",
                                                       "<html><body><h1>Owner's labels</h1></body></html>");
  const std::string pdf = dir_ + "/labels.pdf";
  int previews = 0, dialogs = 0;
  std::u16string headerDuringJob, marginDuringJob;
  // The preview is answered in code: IDOK goes on to the print dialog, IDCANCEL ends the job
  // there.
  platform::web::SetPrintPreviewHook([&](int) {
    ++previews;
    return IDOK;  // print what the preview shows
  });
  platform::ui::SetPrintDialogHook([&](CPrintDialog& d) {
    ++dialogs;
    // The registry is read inside the hook because the job's own setup is in place only while the
    // job runs.
    headerDuringJob = PageSetup(u"header");
    marginDuringJob = PageSetup(u"margin_left");
    d.SetPrinter(PRINTER_PDF_DEVICE, W(pdf).c_str());
    return static_cast<INT_PTR>(IDOK);
  });

  CPrintOptionDlg* dlg = Open();
  dlg->SetDocFilePath(W(page).c_str());
  CMyHtmlView2* view = dlg->GetPreviewView();
  ASSERT_NE(view, nullptr);
  // Loading and printing go on in the message loop, so messages must be pumped until the view is
  // idle. The limit of 2000 rounds turns a job that hangs into a failed check instead of an
  // endless wait.
  auto settle = [&] {
    view->GetBrowser()->WaitForLoad(20000);
    for (int i = 0; i < 2000 && (view->GetBrowser()->IsPrinting() || view->GetBusy()); ++i) {
      platform::ui::PumpMessages();
      view->GetBrowser()->WaitForLoad(10);
    }
    platform::ui::PumpMessages();
  };
  settle();  // the blank page the dialog opened with
  dlg->OnPrint();
  settle();
  // The first print takes the owner's document as it is.
  EXPECT_TRUE(calls_.empty());
  EXPECT_EQ(previews, 1);
  EXPECT_EQ(dialogs, 1);
  EXPECT_GE(PdfPages(pdf), 1);
  // The job ran with its own page setup (the preset's 11 mm, no header) ...
  EXPECT_EQ(headerDuringJob, u"");
  // The preset's margin is in millimetres and the registry value in inches: 11 / 25.4 = 0.43307.
  // Comparing five characters leaves the further decimals open.
  EXPECT_EQ(marginDuringJob.substr(0, 5), u"0.433");
  // ... and the user's came back whole.
  EXPECT_EQ(PageSetup(u"Print_Background"), u"no");
  EXPECT_EQ(PageSetup(u"Shrink_To_Fit"), u"yes");  // a missing value comes back as its default
  EXPECT_EQ(PageSetup(u"margin_left"), u"0.333");
  EXPECT_EQ(PageSetup(u"header"), u"My header &p");
  EXPECT_EQ(PageSetup(u"footer"), u"My footer");

  // A changed value makes the next print generate the document once.
  dlg->FindGridItem(CPrintOptionDlg::kItemCopies)->OnValueChanged(u"5");
  platform::web::SetPrintPreviewHook([&](int) {
    ++previews;
    return IDCANCEL;  // closed without printing
  });
  dlg->OnPrint();
  settle();
  dlg->OnPrint();
  settle();
  // Two prints, but one generation: the first makes the document with 5 copies and the second
  // finds it current.
  ASSERT_EQ(calls_.size(), 1u);
  EXPECT_EQ(calls_[0].copies, 5);
  // One preview from the first print and two from the cancelled ones. The print dialog stays at 1,
  // since a cancelled preview never reaches it.
  EXPECT_EQ(previews, 3);
  EXPECT_EQ(dialogs, 1);
  // The user's setup must also come back when the preview is closed without printing.
  EXPECT_EQ(PageSetup(u"header"), u"My header &p");
  EXPECT_EQ(PageSetup(u"margin_left"), u"0.333");
  EXPECT_EQ(PageSetup(u"Print_Background"), u"no");
}

TEST_F(PrintOptionDlgTest, RefreshReloadsThePresetAndChoicesCanBeReplaced) {
  CPrintOptionDlg* dlg = Open();
  // Changes the row behind the dialog's back, over the server's admin connection.
  ASSERT_TRUE(server_->AdminQuery("UPDATE kvcompany.WX_PRINT_CFG SET print_copies = 12, device_name = 'Moved' "
                                  "WHERE com_idx = 7 AND idx = 2"));
  // The button reloads the record only; RefreshValues shows it too.
  dlg->OnRefresh();
  EXPECT_EQ(dlg->GetPrintOption()->print_copies, 12);
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemCopies)), u"4");
  dlg->RefreshValues();
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemCopies)), u"12");
  EXPECT_EQ(std::u16string(Value(CPrintOptionDlg::kItemPrinter)), u"Moved");

  // The list is emptied and refilled in place, so this pointer stays good through both calls.
  CXTPPropertyGridItemConstraints* choices = dlg->FindGridItem(CPrintOptionDlg::kItemPreset)->GetConstraints();
  dlg->ResetUsersInGridItem();
  EXPECT_EQ(choices->GetCount(), 0);
  dlg->AddUserToGridItem(31, u"Thirty-one");
  ASSERT_EQ(choices->GetCount(), 1);
  // The number given with the entry is kept beside its text; it takes the place of the preset's
  // idx.
  EXPECT_EQ(choices->GetConstraintAt(0)->m_dwData, 31u);
}

TEST_F(PrintOptionDlgTest, ResizingKeepsTheButtonsAtTheBottomAndStretchesTheTabs) {
  CPrintOptionDlg* dlg = Open();
  // Window rectangles come in screen coordinates. They are turned into client coordinates so that
  // positions before and after the resize can be compared.
  auto rectOf = [&](HWND h) {
    CRect r;
    ::GetWindowRect(h, &r);
    dlg->ScreenToClient(&r);
    return r;
  };
  CRect client;
  dlg->GetClientRect(&client);
  const CRect print = rectOf(::GetDlgItem(dlg->GetSafeHwnd(), IDC_PRINT_OPTION_PRINT));
  const CRect save = rectOf(::GetDlgItem(dlg->GetSafeHwnd(), IDC_PRINT_OPTION_SAVE));
  const CRect options = rectOf(dlg->GetOptionsTab().GetSafeHwnd());
  const CRect preview = rectOf(dlg->GetPreviewTab().GetSafeHwnd());
  // The options tab keeps 5 pixels to the left and leaves 40 at the bottom for the buttons, and
  // the preview begins a third of the way down.
  EXPECT_EQ(options.left, 5);
  EXPECT_EQ(options.bottom, client.bottom - 40);
  EXPECT_EQ(preview.top, client.Height() / 3);

  ::MoveWindow(dlg->GetSafeHwnd(), 0, 0, client.Width() + 200, client.Height() + 100, TRUE);
  platform::ui::PumpMessages();
  CRect bigger;
  dlg->GetClientRect(&bigger);
  // The growth is measured from the client area instead of taken as 200 and 100, so the checks
  // hold for whatever size the window really got.
  const int dx = bigger.Width() - client.Width(), dy = bigger.Height() - client.Height();
  ASSERT_GT(dx, 0);
  const CRect print2 = rectOf(::GetDlgItem(dlg->GetSafeHwnd(), IDC_PRINT_OPTION_PRINT));
  const CRect save2 = rectOf(::GetDlgItem(dlg->GetSafeHwnd(), IDC_PRINT_OPTION_SAVE));
  // Each width is halved on its own, as halving the difference could be one pixel off: for 501 and
  // 700 it is 350 - 250 = 100, but 199 / 2 = 99.
  EXPECT_EQ(print2.left - print.left, bigger.Width() / 2 - client.Width() / 2);  // the bottom centre
  EXPECT_EQ(print2.top - print.top, dy);
  EXPECT_EQ(save2.left, save.left);  // the bottom left
  EXPECT_EQ(save2.top - save.top, dy);
  const CRect options2 = rectOf(dlg->GetOptionsTab().GetSafeHwnd());
  EXPECT_EQ(options2.Width() - options.Width(), dx);
  // The options tab only gets wider; the extra height goes to the preview.
  EXPECT_EQ(options2.Height(), options.Height());
  const CRect preview2 = rectOf(dlg->GetPreviewTab().GetSafeHwnd());
  EXPECT_EQ(preview2.Width() - preview.Width(), dx);
  EXPECT_EQ(preview2.Height() - preview.Height(), dy);
}

// The cancel click is posted before Show starts, so it waits in the queue until the loop inside
// Show takes it out. Without it Show would not return.
TEST_F(PrintOptionDlgTest, ShowRunsItsOwnLoopUntilCancel) {
  CPrintOptionDlg* dlg = Open();
  ::PostMessage(dlg->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  EXPECT_EQ(dlg->Show(), IDCANCEL);
  EXPECT_FALSE(::IsWindowVisible(dlg->GetSafeHwnd()));
  // Cancel hides the dialog but does not destroy its window, so it can be used again.
  EXPECT_TRUE(::IsWindow(dlg->GetSafeHwnd()));
  // Hide passes its argument back as the result.
  EXPECT_EQ(dlg->Hide(77), 77u);
}

}  // namespace
