// Command 1171 and job kind 77 offscreen: a small Qt project, its string-table
// workbook, the parameter editor answered in the dialog, the real lupdate-pro
// and lrelease of Qt 6; the database rows, the Linguist and ".qm" files, the
// copies, the workbook written back, compile mode 3, missing files, a stop
// from the command, and the Qt generation's shared steps.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <QApplication>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "codegen_string_table.h"
#include "editor_fixture.h"
#include "event_spin.h"
#include "message_boxes.h"
#include "param_edit_dlg.h"
#include "platform/base/codepage.h"
#include "platform/base/systime.h"
#include "platform/kits/workbook.h"
#include "platform/sys/profile.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "string_table_db.h"
#include "test_env.h"
#include "ui_layout_model.h"
#include "ui_layout_workbook.h"
#include "ximage_view.h"
#include "vexa_contract.h"

namespace {

using korvath::testing::MessageBoxes;
using korvath::testing::Spin;
using platform::workbook::Book;
using platform::workbook::Sheet;

namespace fs = std::filesystem;

// Paths and expected texts are UTF-8 in these tests while the dialog works with wide strings;
// these two convert at the border.
std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }
std::string U8(const std::u16string& s) { return platform::WideToUtf8(s); }

// Rows of a table of the database: "class|title|kor|eng" (ERROR_CODE: category).
std::vector<std::string> DbRows(const std::string& path, const char* table) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  // Opened read-only and without the create flag, so that looking for a database that is not there
  // does not make one.
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite can hand out a handle even when opening fails, so it is closed here too; closing null
    // does nothing.
    sqlite3_close(db);
    return {"<no database>"};
  }
  const std::string group = std::string(table) == "STRING_TABLE" ? "class_name" : "category";
  // Ordered by idx, so the expected rows can be compared as a list. The table name is pasted in
  // because SQL parameters cannot stand for identifiers.
  const std::string sql = "SELECT " + group + ", title, title_kor, title_eng FROM " + table + " ORDER BY idx";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
    while (sqlite3_step(st) == SQLITE_ROW) {
      std::string row;
      for (int c = 0; c < 4; ++c) {
        // A NULL column becomes an empty field: a string without translations reads
        // "MainWnd|Quit||".
        const unsigned char* t = sqlite3_column_text(st, c);
        row += (c ? "|" : "") + std::string(t ? reinterpret_cast<const char*>(t) : "");
      }
      rows.push_back(row);
    }
  } else {
    // The marker keeps a missing table apart from an empty one, so an empty result proves that the
    // table exists and has no rows.
    rows.push_back("<no table>");
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

// The translation of a ".qm" file, through Qt's own translator.
std::string QmText(const std::string& qm, const char* context, const char* source) {
  QTranslator tr;
  // A file that fails to load gives this marker, while a loaded file without the translation gives
  // an empty string; the tests rely on the difference.
  if (!tr.load(QString::fromStdString(qm))) return "<not loaded>";
  return tr.translate(context, source).toStdString();
}

// Globals, because the callback is a plain function; the test that installs it resets the count
// and the texts first.
int g_notifyCalls = 0;
std::vector<std::string> g_notifyTexts;
// Starts at -1, so that the expected level 0 can only come from a real call.
int g_notifyLevel = -1;
// Stands in for the host. It records only calls of kind 2 with code 86 that carry data, and
// answers everything with 0, so other notifications do not disturb the count.
int OnNotify(void*, int kind, int code, DWORD, double, double, LPCTSTR text1, LPCTSTR, void* data, int, int*, int*,
             TCHAR*, int e, int, CWnd*, callbackdef_vexa_result, int) {
  if (kind == 2 && code == 86 && data) {
    ++g_notifyCalls;
    g_notifyTexts.push_back(text1 ? U8(text1) : "");
    g_notifyLevel = e;
  }
  return 0;
}

// Each test gets a small project and a workbook on disk and a dialog set to compile mode 2 with
// two languages. A test then sets the parameter text, runs the command, waits for the worker and
// compares files, database and log.
class StringTableJobTest : public korvath::testing::EditorDialogTest<> {
 protected:
  void SetUp() override {
    // The base helper reports fatal failures only to its own scope; this stops SetUp before it
    // uses a dialog that was not made.
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("strtable-job"));
    root_ = dir_ + "/work";
    proDir_ = root_ + "/src/App";
    fs::create_directories(proDir_);
    // Only two Linguist files are named here, which later decides which ".ts" files lupdate makes.
    korvath::testing::WriteFile(proDir_ + "/App.pro",
                                "QT += widgets\nSOURCES = main.cpp\nTRANSLATIONS = lang/ko_KR.ts lang/en_US.ts\n");
    // The source has two strings: "Hello" is also in the workbook, while "Quit" is not and can
    // only come in through lupdate.
    korvath::testing::WriteFile(proDir_ + "/main.cpp",
                                "#include <QWidget>\nclass MainWnd : public QWidget {\n  Q_OBJECT\n public:\n"
                                "  MainWnd() { setWindowTitle(tr(\"Hello\")); setToolTip(tr(\"Quit\")); }\n};\n");
    workbook_ = root_ + "/ui/string_table.xlsx";
    fs::create_directories(root_ + "/ui");
    WriteWorkbook();
    out1_ = root_ + "/out/Debug";
    out2_ = root_ + "/out/Release";
    dlg_->m_nCompileMode = 2;
    SetLanguages(u"kor,eng");
    // Static, so a result from an earlier test would still be there and could pass for this one's.
    CPng9EditorDlg::s_nResultCode = 0;
  }
  void TearDown() override {
    // The worker gets up to five seconds to end before the dialog is destroyed; the pointer is
    // null when a test has already deleted the dialog.
    if (dlg_) Spin(5000, [this] { return !dlg_->IsWorkerRunning(); });
    korvath::testing::EditorDialogTest<>::TearDown();
  }

  void WriteWorkbook() {
    auto book = Book::CreateForPath(W(workbook_));
    Sheet* s = book->addSheet(u"String Table");
    const char16_t* titles[] = {u"Use", u"Class", u"Key", u"Line", u"Comment", u"Locations", u"ko_KR", u"en_US"};
    // Titles go to row index 3 and the data starts at index 4; the three rows above stay empty.
    for (int c = 0; c < 8; ++c) s->writeStr(3, c, titles[c]);
    // A null cell is left unwritten, so Line, Comment and Locations are empty in the file and do
    // not hold empty texts.
    auto row = [](Sheet* sh, int r, std::vector<const char16_t*> cells) {
      for (int c = 0; c < static_cast<int>(cells.size()); ++c)
        if (cells[c]) sh->writeStr(r, c, cells[c]);
    };
    row(s, 4, {u"O", u"MainWnd", u"Hello", nullptr, nullptr, nullptr, u"안녕하세요", u"Hello there"});
    // This entry has no counterpart in the source, so it shows that workbook rows survive the
    // merge with what lupdate finds.
    row(s, 5, {u"O", u"Setup", u"저장", nullptr, nullptr, nullptr, u"저장", u"Save"});
    Sheet* e = book->addSheet(u"Error Code");
    for (int c = 0; c < 8; ++c) e->writeStr(3, c, titles[c]);
    row(e, 4, {u"O", u"NET", u"E_TIMEOUT", nullptr, nullptr, nullptr, u"시간 초과", u"Timeout"});
    ASSERT_TRUE(book->save(W(workbook_)));
  }
  void SetLanguages(const char16_t* text) { ::SetWindowText(::GetDlgItem(dlg_->m_hWnd, 1132), text); }
  std::u16string Languages() const { return platform::ui::GetWindowTextString(::GetDlgItem(dlg_->m_hWnd, 1132)); }
  std::string LogText() const { return U8(platform::ui::GetWindowTextString(::GetDlgItem(dlg_->m_hWnd, 748))); }
  // Sets the text the command offers in the parameter editor, in place of typing it there.
  void SetParams(const std::string& text) { dlg_->m_strQtStringFiles = W(text); }
  std::string AllParams() const {
    return "pro.file=" + proDir_ + "/App.pro;string.table=" + workbook_ + ";output.dir=" + out1_ +
           ";output.dir2=" + out2_;
  }

  // Runs command 1171 with the parameter editor answered: OK (its question
  // answered by the boxes) or Cancel. `seen` receives the editor's text.
  void RunCommand(bool ok, std::u16string* seen = nullptr, std::u16string* path = nullptr) {
    bool answered = false;
    // The command does not return while the modal editor is open, so the answer has to come from a
    // timer that fires inside the editor's own event loop.
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      CParameterEditDlg* editor = nullptr;
      for (QWidget* w : QApplication::topLevelWidgets()) {
        HWND h = w->isVisible() ? platform::ui::WindowOf(w) : nullptr;
        // Only permanent window objects are considered, so the cast finds the editor's real C++
        // object or gives null.
        if (auto* e = h ? dynamic_cast<CParameterEditDlg*>(CWnd::FromHandlePermanent(h)) : nullptr) editor = e;
      }
      // With no editor on screen yet this tick does nothing and the next one tries again.
      if (!editor || answered) return;
      answered = true;
      // Stopped before the answer is given, so that no further tick comes while the OK handler
      // runs and shows its own message box.
      poll.stop();
      // Text and path are copied while the editor is still open, before it is answered.
      if (seen) *seen = editor->GetParamText().GetString();
      if (path) *path = editor->GetPathEdit()->GetPath().GetString();
      // OK goes through the dialog's handler so that its path check and its question run; Cancel
      // just ends the dialog.
      if (ok)
        editor->OnBnClickedOk();
      else
        editor->EndDialog(IDCANCEL);
    });
    poll.start();
    QTimer guard;  // never left waiting: an editor not answered in time is cancelled
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* e = dynamic_cast<CParameterEditDlg*>(CWnd::FromHandlePermanent(platform::ui::WindowOf(w))))
          if (!answered) e->EndDialog(IDCANCEL);
    });
    guard.start(20000);
    // Returns once the editor is closed; after OK the job goes on in the worker, so callers that
    // need its results use WaitJob.
    dlg_->RouteCommand(1171, 0);
    poll.stop();
    EXPECT_TRUE(answered) << "the parameter editor was not shown";
  }
  // Waits for the worker and its end-of-job report.
  void WaitJob() {
    Spin(60000, [this] { return !dlg_->IsWorkerRunning(); });
    ASSERT_FALSE(dlg_->IsWorkerRunning());
    Spin(300);
  }

  std::string root_, proDir_, workbook_, out1_, out2_;
};

TEST_F(StringTableJobTest, BuildsDatabaseLinguistAndQmFilesAndCopiesThem) {
  // Both locals are only borrowed by the dialog, which is why this test deletes the dialog itself
  // before it returns.
  SharedWnds_s shared{};
  int context = 0;
  shared.notiwnd = &context;
  shared.OnNotifyMsg = &OnNotify;
  // The host's callback is handed over in the constructor, so the fixture's dialog is replaced by
  // one built with it.
  delete dlg_;
  dlg_ = new CPng9EditorDlg(nullptr, nullptr, &settings_, &shared);
  dlg_->SetExeDir(W(dir_ + "/").c_str());
  ASSERT_TRUE(dlg_->Create(nullptr));
  // The new dialog has none of the settings SetUp made, so mode and languages are set again.
  dlg_->m_nCompileMode = 2;
  SetLanguages(u"kor,eng");
  g_notifyCalls = 0;
  g_notifyTexts.clear();

  SetParams(AllParams());
  MessageBoxes boxes;
  RunCommand(true);
  ASSERT_FALSE(boxes.shown.empty());
  // Only the first output folder is named in the question, although the files are copied to both.
  EXPECT_EQ(U8(boxes.shown.back().text), "스트링테이블을 다국어 파일을 변환할까요?\n----\n프로젝트 : App.pro\n"
                                         "스트링테이블 정의 : string_table.xlsx\n결과물 복사 폴더 : " + out1_);
  ASSERT_NO_FATAL_FAILURE(WaitJob());
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1) << LogText();
  const std::string log = LogText();
  EXPECT_EQ(log.rfind("..String Table Generate QT++...", 0), 0u);
  // Two strings come from the workbook and one, "Quit", from the source, which gives the total of
  // 3.
  EXPECT_NE(log.find("> Qt Language File Generating(Total=3 [2 + 1]). Please wait..."), std::string::npos) << log;
  EXPECT_NE(log.find("> Language Table(3) + Error Code(1) -> DB Generating. Please wait..."), std::string::npos);
  EXPECT_NE(log.find("ⓘ다국어 파일을 생성했습니다. (다국어 스트링 = 3 개, 에러코드 정의 = 1 개)"), std::string::npos);
  // The three names appear twice, once for each output folder.
  EXPECT_NE(log.find("자동 복사된 파일 : app_cfg.db, ko_KR.qm, en_US.qm, app_cfg.db, ko_KR.qm, en_US.qm"),
            std::string::npos)
      << log;

  // The database: the workbook's rows merged with what lupdate found ("Quit"), the error table.
  EXPECT_EQ(DbRows(proDir_ + "/db/app_cfg.db", "STRING_TABLE"),
            (std::vector<std::string>{"MainWnd|Hello|안녕하세요|Hello there", "MainWnd|Quit||", "Setup|저장|저장|Save"}));
  EXPECT_EQ(DbRows(proDir_ + "/db/app_cfg.db", "ERROR_CODE"), (std::vector<std::string>{"NET|E_TIMEOUT|시간 초과|Timeout"}));
  EXPECT_EQ(g_notifyCalls, 3);  // the host's lookup for every string, with its Korean text
  // The calls follow the order of the rows, so the first text belongs to "Hello".
  EXPECT_EQ(g_notifyTexts.empty() ? "<none>" : g_notifyTexts.front(), "안녕하세요");
  EXPECT_EQ(g_notifyLevel, 0);

  // The Linguist files carry the workbook's texts; lrelease built them; both output folders have copies.
  multilingual_values_map_t ts;
  // Three entries again: "Quit" is in the file although it has no English text.
  EXPECT_EQ(CodeGenLoadStringTableFromQtTsFile(&ts, W(proDir_ + "/lang").c_str(), u"en_US", u';', nullptr, 0, 0), 3);
  GfxLanguageCodeMapClear(&ts);
  // A copied ".qm" is loaded through Qt and not merely looked for, so a damaged or stale copy
  // would be noticed.
  for (const std::string& out : {out1_, out2_}) {
    EXPECT_EQ(QmText(out + "/lang/en_US.qm", "MainWnd", "Hello"), "Hello there") << out;
    EXPECT_EQ(QmText(out + "/lang/ko_KR.qm", "Setup", "저장"), "저장") << out;
    EXPECT_EQ(DbRows(out + "/db/app_cfg.db", "STRING_TABLE").size(), 3u) << out;
  }
  // The job leaves none of its batch files behind in the project folder.
  EXPECT_FALSE(fs::exists(proDir_ + "/1.run_lang_update.bat"));
  EXPECT_FALSE(fs::exists(proDir_ + "/2.run_lang_build.bat"));

  // The workbook written back (with the entry lupdate found) and a dated copy beside it.
  multilingual_values_map_t back;
  // The workbook had two rows before the job; the third is the one written back for "Quit".
  EXPECT_EQ(CodeGenLoadStringTableFromExcelFile(&back, W(workbook_).c_str(), u"String Table", nullptr, 4, FALSE, TRUE), 3);
  GfxLanguageCodeMapClear(&back);
  int dated = 0;
  // The "2" is the first digit of the year in the dated name. The workbook itself does not match,
  // since a dot follows "string_table" there.
  for (const auto& e : fs::directory_iterator(root_ + "/ui"))
    if (e.path().filename().string().rfind("string_table_2", 0) == 0 && e.path().extension() == ".xlsx") ++dated;
  EXPECT_EQ(dated, 1);
  // The profile keeps the parameter text and the folders.
  EXPECT_EQ(U8(platform::AppProfile().GetProfileString(u"Settings", u"IMG-EDIT-m_szQtStringOutputDir2", u"")), out2_);
  const std::string saved = U8(platform::AppProfile().GetProfileString(u"Settings", u"IMG-EDIT-m_szQtStringFiles", u""));
  EXPECT_NE(saved.find("pro.file=" + proDir_ + "/App.pro;"), std::string::npos) << saved;
  EXPECT_NE(saved.find("output.dir2=" + out2_), std::string::npos) << saved;
  // The callback data ends with this function, so the dialog must not live until TearDown.
  delete dlg_;
  dlg_ = nullptr;
}

// Compile mode 3 and an empty language edit: the eight default codes; the
// update runs and the workbook is rewritten, but no rows, no error sheet, no
// Linguist files of our own.
TEST_F(StringTableJobTest, CompileModeThreeWritesNoRows) {
  dlg_->m_nCompileMode = 3;
  SetLanguages(u"");
  SetParams(AllParams());
  MessageBoxes boxes;
  RunCommand(true);
  // The command itself fills the empty edit with the codes, so they can be checked before the job
  // has ended.
  EXPECT_EQ(U8(Languages()), "ko_KR;en_US;ja_JP;zh_CN;vi_VN;th_TH;es_ES;id_ID;");
  ASSERT_NO_FATAL_FAILURE(WaitJob());
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1) << LogText();
  // Empty and not a marker: the database and its table are made in this mode too, only without
  // rows.
  EXPECT_TRUE(DbRows(proDir_ + "/db/app_cfg.db", "STRING_TABLE").empty());
  EXPECT_TRUE(DbRows(proDir_ + "/db/app_cfg.db", "ERROR_CODE").empty());
  EXPECT_EQ(LogText().find("Error Code DB Generating"), std::string::npos);
  // The Linguist files are lupdate's: no translation of the workbook in them.
  EXPECT_EQ(QmText(out1_ + "/lang/en_US.qm", "MainWnd", "Hello"), "");
  // The files follow the TRANSLATIONS line of the project, not the language edit: en_US is listed
  // there, ja_JP is only among the default codes.
  EXPECT_TRUE(fs::exists(proDir_ + "/lang/en_US.ts"));
  EXPECT_FALSE(fs::exists(proDir_ + "/lang/ja_JP.ts"));
  multilingual_values_map_t back;
  // "Quit" has reached the workbook in this mode as well, so the count rises from 2 to 3.
  EXPECT_EQ(CodeGenLoadStringTableFromExcelFile(&back, W(workbook_).c_str(), u"String Table", nullptr, 4, FALSE, TRUE), 3);
  GfxLanguageCodeMapClear(&back);
}

TEST_F(StringTableJobTest, MissingFilesAndCancelStartNothing) {
  {  // Only the two files: both output items are appended; Cancel ends the command.
    SetParams("pro.file=" + proDir_ + "/App.pro;string.table=" + workbook_);
    std::u16string seen;
    MessageBoxes boxes;
    RunCommand(false, &seen);
    // The defaults are appended with output.dir2 in front of output.dir, and they stay relative
    // because no document is open to take a folder from.
    EXPECT_EQ(U8(seen), "pro.file=" + proDir_ + "/App.pro;string.table=" + workbook_ +
                            ";output.dir2=src\\bin\\Release;output.dir=src\\bin\\Debug");
    EXPECT_TRUE(boxes.shown.empty());
    EXPECT_FALSE(dlg_->IsWorkerRunning());
  }
  {
    // Only the project file is missing; the workbook exists, so one bad path is enough to refuse
    // the job.
    SetParams("pro.file=" + proDir_ + "/Missing.pro;string.table=" + workbook_ + ";output.dir=" + out1_);
    MessageBoxes boxes;
    RunCommand(true);
    EXPECT_EQ(U8(boxes.Last()), "프로젝트 파일과 스트링 테이블의 경로를 다시 확인해 주세요");
    EXPECT_EQ(U8(boxes.LastCaption()), "ERROR");
    EXPECT_FALSE(dlg_->IsWorkerRunning());
    // The check comes before any output is made, so not even the database folder appears.
    EXPECT_FALSE(fs::exists(proDir_ + "/db"));
  }
}

// With a current package the parameters come from its document: the project
// under "src/<app>/" of the document folder's parent, the workbook beside the
// document, the output folders under "src/bin/".
TEST_F(StringTableJobTest, DefaultsComeFromTheCurrentPackagesDocument) {
  // A layout with one package, scene, group and control is built in memory, saved as a workbook
  // and loaded into the image view, because the command takes its defaults from the view's current
  // package.
  CxUILayoutModel layout;
  ui_res_info_list_pkg_s* pkg = layout.AddNewUICtrlPkg(1);
  ASSERT_NE(pkg, nullptr);
  auto text = [](const char16_t* t) {
    // Zeroed memory for 32 characters, of which at most 31 are copied, so the text stays
    // terminated.
    auto* p = static_cast<TCHAR*>(std::calloc(32, sizeof(TCHAR)));
    std::u16string(t).copy(p, 31);
    return p;
  };
  pkg->sheet_name = text(u"Main");
  pkg->class_name = text(u"MainWnd");
  // The application name gives both the folder and the file name of the project: "Kiosk" becomes
  // "src\Kiosk\Kiosk.pro".
  pkg->app_name = text(u"Kiosk");
  ASSERT_NE(layout.AddNewUIScene(1, 1, u"Main", 0, 0, 800, 480), nullptr);
  ASSERT_NE(layout.AddNewUIGroup(1, 1, 1, u"MainWnd", 0, 0, 800, 480), nullptr);
  ASSERT_NE(layout.AddNewUICtrl(1, 1, 1, 1, 0, u"bg", u"Background", u"m_bg", 0, 0, 800, 480), nullptr);
  const std::u16string guide = W(root_ + "/ui/ui_guide.xlsx");
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  ASSERT_EQ(CodeGenSaveUILayoutToExcel(guide.c_str(), guide.c_str(), layout.GetCurPkgs(), nullptr, &now, nullptr, FALSE,
                                       0, FALSE, TRUE, FALSE),
            1);
  ASSERT_GT(dlg_->GetImageView()->LoadUILayoutFromExcel(guide.c_str(), u"Main", nullptr, FALSE), 0);
  ASSERT_NE(dlg_->GetImageView()->GetCurPkg(), nullptr);
  dlg_->SetDocPath(guide.c_str());
  // Folders and last document folder are emptied, so that the command has to work out its defaults
  // and cannot reuse stored ones.
  std::memset(dlg_->m_szQtStringOutputDir, 0, sizeof dlg_->m_szQtStringOutputDir);
  std::memset(dlg_->m_szQtStringOutputDir2, 0, sizeof dlg_->m_szQtStringOutputDir2);
  dlg_->m_strQtStringLastDir.clear();
  std::u16string seen, path;
  MessageBoxes boxes;
  RunCommand(false, &seen, &path);
  const std::string parent = root_ + "/", doc = root_ + "/ui/";
  // The parent part keeps its forward slashes and the appended part uses backslashes, so both
  // kinds appear in one path.
  EXPECT_EQ(U8(seen), "pro.file=" + parent + "src\\Kiosk\\Kiosk.pro;string.table=" + doc +
                          "string_table.xlsx; output.dir=" + parent + "src\\bin\\Debug; output.dir2=" + parent +
                          "src\\bin\\Release;");
  EXPECT_EQ(U8(path), parent + "src\\bin\\Debug\\");
  // The command remembers the document's folder. While it stays the same the parameter text is
  // kept, which the second run shows.
  EXPECT_EQ(U8(dlg_->m_strQtStringLastDir), doc);
  // The same folder again keeps an edited parameter text.
  dlg_->m_strQtStringFiles = u"pro.file=x.pro;string.table=y.xlsx;output.dir=a;output.dir2=b";
  RunCommand(false, &seen);
  EXPECT_EQ(U8(seen), "pro.file=x.pro;string.table=y.xlsx;output.dir=a;output.dir2=b");
}

// A stop from the command: the job ends at its next step and writes nothing after it.
TEST_F(StringTableJobTest, StopFromTheCommandEndsTheJob) {
  const std::string qt = dir_ + "/qt";
  // Takes the place of the real tool: the first marker shows that it is running, and the long
  // sleep keeps the job busy until the stop arrives.
  korvath::testing::WriteFile(qt + "/bin/lupdate-pro", "#!/bin/sh\ntouch started\nsleep 20\ntouch finished\n");
  ::chmod((qt + "/bin/lupdate-pro").c_str(), 0755);
  // The folder ends with a slash, as "bin/lupdate-pro" is found beneath it.
  std::u16string core = W(qt + "/");
  core.copy(settings_.qt_core_dir, core.size());
  SetParams(AllParams());
  MessageBoxes boxes;
  RunCommand(true);
  // Without this wait the stop could arrive before the tool was started, and the test would not
  // cover ending a running process.
  Spin(10000, [this] { return fs::exists(proDir_ + "/started"); });
  ASSERT_TRUE(fs::exists(proDir_ + "/started"));
  ASSERT_TRUE(dlg_->IsWorkerRunning());
  // Drops the question that started the job, so that the count below covers the stop question
  // alone.
  boxes.shown.clear();
  // The same command asks to stop when a worker is running, and does not open the parameter
  // editor.
  dlg_->RouteCommand(1171, 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U8(boxes.Last()), "스트링테이블 생성을 중지할까요?\n\nStop?");
  // Checked without waiting: the worker has ended by the time the command returns.
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  Spin(1500);
  EXPECT_FALSE(fs::exists(proDir_ + "/finished"));  // the update was ended with the job
  // The table is already there when the update runs, but its rows come later, so the stop leaves
  // it empty.
  EXPECT_TRUE(DbRows(proDir_ + "/db/app_cfg.db", "STRING_TABLE").empty());
  EXPECT_FALSE(fs::exists(out1_ + "/lang"));
  // This message comes after the update step, so it must be missing from the log.
  EXPECT_EQ(LogText().find("Qt Language File Generating"), std::string::npos);
  std::memset(settings_.qt_core_dir, 0, sizeof settings_.qt_core_dir);
}

// The Qt generation's steps: the variant workbook, the database beside the
// work folder copied into the mode folder, the Linguist files in the work folder.
TEST_F(StringTableJobTest, QtGenerationStepsShareTheTables) {
  fs::copy_file(workbook_, root_ + "/ui/string_table_kiosk.xlsx");
  // With the plain workbook gone, only the variant named after the application can be found.
  fs::remove(workbook_);
  multilingual_values_map_t strings, errors;
  const std::u16string folder = W(root_ + "/ui/");
  EXPECT_EQ(U8(dlg_->LoadQtStringTables(folder.c_str(), u"kiosk", nullptr, &strings, &errors)),
            root_ + "/ui/string_table_kiosk.xlsx");
  // Two strings and not three: these steps read the workbook only and do not run lupdate.
  EXPECT_EQ(strings.size(), 2u);
  EXPECT_EQ(errors.size(), 1u);
  // The codes come from the language edit, where "kor,eng" was entered.
  EXPECT_EQ(U8(dlg_->GetStringTableLanguages(FALSE)), "ko_KR;en_US");
  // Blanks around a name, both separators and empty items are accepted: " kor, eng;;" gives
  // exactly two files.
  EXPECT_EQ(U8(dlg_->BuildQtTranslationList(u" kor, eng;;")), "lang/ko_KR.ts lang/en_US.ts");
  // The mode folder lies inside the work folder, while the database is first made in "ui/db"
  // beside it and then copied.
  const std::u16string work = W(root_ + "/ui/app_qt_work/"), mode = W(root_ + "/ui/app_qt_work/release/");
  const std::u16string book = W(root_ + "/ui/string_table_kiosk.xlsx");
  EXPECT_EQ(dlg_->WriteQtStringTableFiles(folder.c_str(), work.c_str(), mode.c_str(), book.c_str(), 1, &strings, &errors),
            1);
  // The call empties both maps, so a caller that still needs the strings has to load them again.
  EXPECT_TRUE(strings.empty());
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(DbRows(root_ + "/ui/app_qt_work/release/db/app_cfg.db", "STRING_TABLE").size(), 2u);
  EXPECT_EQ(DbRows(root_ + "/ui/app_qt_work/release/db/app_cfg.db", "ERROR_CODE").size(), 1u);
  EXPECT_TRUE(fs::exists(root_ + "/ui/app_qt_work/lang/ko_KR.ts"));
  EXPECT_TRUE(fs::exists(root_ + "/ui/app_qt_work/lang/en_US.ts"));
  EXPECT_NE(LogText().find("> Language Table File+DB Generating(Count=2). Please wait..."), std::string::npos);

  // Mode 3: the database is made and copied, with no rows.
  fs::remove_all(root_ + "/ui/db");
  multilingual_values_map_t none;
  // A null error map is accepted, and an empty string map is no failure.
  EXPECT_EQ(dlg_->WriteQtStringTableFiles(folder.c_str(), work.c_str(), mode.c_str(), book.c_str(), 3, &none, nullptr), 1);
  // The mode folder held two rows after the first run, so an empty table also proves that the old
  // copy was replaced.
  EXPECT_TRUE(DbRows(root_ + "/ui/app_qt_work/release/db/app_cfg.db", "STRING_TABLE").empty());
}

}  // namespace
