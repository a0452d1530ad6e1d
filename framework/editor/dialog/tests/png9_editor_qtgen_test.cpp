// Command 232 and job kind 7 offscreen: a small GUI_LAYOUT workbook becomes a
// Qt widgets project that qmake6 and make build here (once for the program),
// and the built program shows its start window offscreen and exits 0; a
// repeated class name stops before the worker; a job stopped by its start
// command ends at its next step and leaves the editor controls unlocked; the
// login gate; command 1179.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <QColor>
#include <QImage>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "codegen_qt_project.h"
#include "event_spin.h"
#include "login_info.h"
#include "platform/base/tchar.h"
#include "platform/fs/path.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "run_settings.h"
#include "test_env.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::Spin;

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
TCHAR* Heap(const char16_t* t) { return tcsdup(t); }
// The system form of a path, as the file dialog hands it out.
std::u16string Sys(const std::string& s) {
  std::u16string out = U16(s);
  for (auto& c : out)
    if (c == u'/') c = u'\\';
  return out;
}

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

ui_res_info_s* AddCtrl(ui_res_info_list_pkg_s* p, ui_res_group_info_s* g, int type, const char16_t* var,
                       const char16_t* caption, const char16_t* image, int x, int y, int w, int h) {
  ui_res_info_s* c = GfxNewUIResInfoDefault();
  c->ctrl_type = type;
  c->in_layout = 1;
  c->scene_num = g->scene_num;
  c->group_num = g->group_num;
  c->ctrl_num = static_cast<int>(p->ctrls->size()) + 1;
  c->var_name = Heap(var);
  c->ctrl_id_text = Heap(var);
  c->title = Heap(var);
  if (caption) c->caption = Heap(caption);
  if (image) c->image_path = Heap(image);
  c->pos = {x, y};
  c->size = {w, h};
  c->type_name = Heap(type == 1 ? u"Background" : u"Button");
  g->ctrls->push_back(c);
  p->ctrls->push_back(c);
  if (type == 1 && !g->bg_ctrl) g->bg_ctrl = c;
  return c;
}

ui_res_group_info_s* AddGroup(ui_res_scene_info_s* s, int num, const char16_t* name) {
  ui_res_group_info_s* g = GfxNewUIResGroupInfo();
  g->group_num = num;
  g->scene_num = static_cast<BYTE>(s->scene_num);
  g->name = Heap(name);
  g->rect[2] = 320;
  g->rect[3] = 240;
  g->scene = s;
  (*s->groups)[num] = g;
  return g;
}

// One sheet: scene "Home" with the start window "Main" (background, button,
// text, edit, check box) and "Settings" (background, slider); or, with
// `secondMain`, a second sheet whose group is named "Main" too.
void WriteWorkbook(const std::string& path, const std::string& dir, bool secondMain,
                   const char16_t* appName = u"KvShop", const char16_t* startGroup = u"Main") {
  ui_res_pkg_map_t pkgs;
  for (int n = 1; n <= (secondMain ? 2 : 1); ++n) {
    ui_res_info_list_pkg_s* p = GfxNewUIResPkgInfo();
    p->pkg_num = n;
    p->sheet_name = Heap(n == 1 ? u"HOME" : u"MORE");
    p->class_name = Heap(u"HomeWnd");
    p->base_class = Heap(u"QWidget");
    p->module_name = Heap(n == 1 ? u"home" : u"more");
    p->package_name = Heap(u"com.korvath.shop");
    p->app_name = Heap(appName);
    p->start_class = Heap(startGroup);
    p->screen_size[0] = 320;
    p->screen_size[1] = 240;
    p->layout_dir = Heap(U16(dir + "/").c_str());
    ui_res_scene_info_s* s = GfxNewUIResSceneInfo();
    s->scene_num = 1;
    s->name = Heap(u"Home");
    s->pkg = p;
    s->rect[2] = 320;
    s->rect[3] = 240;
    (*p->scenes)[1] = s;
    ui_res_group_info_s* main = AddGroup(s, 1, startGroup);
    main->is_start_group = n == 1 ? 1 : 0;
    AddCtrl(p, main, 1, u"m_bg", nullptr, u"bg.png", 0, 0, 320, 240);
    if (n == 1) {
      AddCtrl(p, main, 12, u"m_ok", u"확인", nullptr, 10, 10, 80, 30);
      AddCtrl(p, main, 7, u"m_title", u"Shop <&> \"1\"", nullptr, 10, 50, 200, 20);
      AddCtrl(p, main, 14, u"m_name", u"", nullptr, 10, 80, 120, 24);
      AddCtrl(p, main, 23, u"m_agree", u"Agree", nullptr, 10, 110, 120, 24);
      ui_res_group_info_s* settings = AddGroup(s, 2, u"Settings");
      AddCtrl(p, settings, 1, u"m_bg", nullptr, u"bg.png", 0, 0, 320, 240);
      AddCtrl(p, settings, 25, u"m_volume", nullptr, nullptr, 20, 20, 200, 20);
    }
    pkgs[n] = p;
  }
  ASSERT_GT(CodeGenSaveUILayoutToExcel(nullptr, U16(path).c_str(), &pkgs, nullptr, nullptr, nullptr, FALSE, 1, FALSE,
                                       TRUE, FALSE),
            0);
  CodeGenClearUICtrlsAll(&pkgs);
  QImage bg(320, 240, QImage::Format_ARGB32);
  bg.fill(QColor(20, 40, 200));
  ASSERT_TRUE(bg.save(QString::fromStdString(dir + "/bg.png")));
}

struct Box {
  std::u16string text, caption;
};

class QtGenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("qtgen");
    platform::SetRegistryFileForTesting(dir_ + "/registry.db");
    platform::ui::SetMessageBoxTestHook([this](const platform::ui::MessageBoxRequest& r) {
      boxes_.push_back({r.text, r.caption});
      if (onBox_) onBox_(r.text);
      return answer_;
    });
    // The end-of-job report offers to run the program: recorded, never opened.
    platform::ui::SetShellExecuteTestHook([this](const platform::ui::ShellExecuteRequest& r) {
      opened_.push_back(r.file);
      return true;
    });
    GfxClearAppRunSettings(&settings_, 0);
    tcsncpy(settings_.qt_core_dir, u"/usr/lib/qt6/", 259);
    tcsncpy(settings_.qt_tools_dir, u"/usr/", 259);
    tcsncpy(settings_.qt_version, u"6.4.2", 19);
    std::memset(&login_, 0, sizeof login_);
    login_.user_idx = 7;
    login_.agency_idx = 0;
    login_.level = 10;
    settings_.stock_agency = 3;
    dlg_ = new CPng9EditorDlg(nullptr, &login_, &settings_, nullptr);
    dlg_->SetExeDir(U16(dir_ + "/").c_str());
    ASSERT_TRUE(dlg_->Create(nullptr));
  }
  void TearDown() override {
    Spin(60000, [this] { return !dlg_->IsWorkerRunning(); });
    delete dlg_;
    GfxClearAppRunSettings(&settings_, 0);
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::ui::SetShellExecuteTestHook(nullptr);
    platform::SetRegistryFileForTesting("");
  }
  // Opens the workbook in the editor (the canvas then holds its packages).
  void Open(const std::string& path) {
    dlg_->SetDocPath(U16(path).c_str());
    dlg_->ImportUIDataFromExcel(U16(path).c_str(), nullptr, nullptr, nullptr, TRUE, TRUE);
    ASSERT_NE(dlg_->GetImageView()->GetCurPkgs(), nullptr);
    ASSERT_FALSE(dlg_->GetImageView()->GetCurPkgs()->empty());
  }
  std::string BuildLog() const {
    std::string all;
    const fs::path logs = fs::path(dir_) / "ui_guide_shop_logs";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(logs, ec))
      if (e.path().filename().string().find("_ERROR") == std::string::npos) all += ReadAll(e.path());
    return all;
  }

  std::string dir_;
  app_run_setting_s settings_{};
  login_info_s login_{};
  CPng9EditorDlg* dlg_ = nullptr;
  std::vector<Box> boxes_;
  std::vector<std::u16string> opened_;
  std::function<void(const std::u16string&)> onBox_;
  int answer_ = IDYES;
};

// The whole run: files of the project, the build by qmake6 and make, the
// result code, the output edits, and the built program offscreen.
TEST_F(QtGenTest, GeneratesBuildsAndStartsTheProgram) {
  const std::string book = dir_ + "/ui_guide_shop.xlsx";
  ASSERT_NO_FATAL_FAILURE(WriteWorkbook(book, dir_, false));
  ASSERT_NO_FATAL_FAILURE(Open(book));
  CPng9EditorDlg::s_nResultCode = 0;
  dlg_->RouteCommand(232, 0);
  EXPECT_EQ(login_.agency_idx, 3);  // the AGENCY_IDX setting for a user without one
  ASSERT_FALSE(boxes_.empty());
  // "(*)" follows "빌드" when the key state of an earlier test still shows Shift or Ctrl held.
  EXPECT_EQ(boxes_.back().text.rfind(u"QT 소스를 생성하고, 프로그램을 빌드", 0), 0u);
  EXPECT_NE(boxes_.back().text.find(u"\nQT-SDK : /usr/lib/qt6/\n"), std::u16string::npos);
  EXPECT_TRUE(dlg_->IsLockedForBuild());
  Spin(150000, [this] { return !dlg_->IsWorkerRunning(); });
  ASSERT_FALSE(dlg_->IsWorkerRunning());
  Spin(2000, [this] { return !dlg_->IsLockedForBuild(); });
  EXPECT_FALSE(dlg_->IsLockedForBuild());

  const fs::path work = fs::path(dir_) / "ui_guide_shop_qt_work";
  const std::string log = BuildLog();
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1) << log;
  for (const char* f : {"KvShop.pro", "KvShop.qrc", "main.cpp", "KvShop.sln", "KvShop.vcxproj",
                        "KvShop.vcxproj.filters", "wnd_main.h", "wnd_main.ui", "wnd_main.cpp", "wnd_settings.h",
                        "wnd_settings.cpp", "wnd_settings.ui", "common/main_api.h", "common/main_api.cpp", "common/app_config.h",
                        "common/app_config.cpp", "ui_wnd_main.h", "res/bg.png", "lang/ko_KR.ts"})
    EXPECT_TRUE(fs::exists(work / f)) << f;
  // The scripts are gone after the build; the project and resource list name their parts.
  EXPECT_FALSE(fs::exists(work / "1.run_qmake.bat"));
  EXPECT_FALSE(fs::exists(work / "2.run_qt_build.bat"));
  const std::string pro = ReadAll(work / "KvShop.pro");
  EXPECT_NE(pro.find("TARGET = KvShop\nTEMPLATE = app\nCONFIG += c++11\n"), std::string::npos);
  EXPECT_NE(pro.find("\tmain.cpp"), std::string::npos);
  EXPECT_NE(pro.find("\twnd_settings.ui"), std::string::npos);
  EXPECT_NE(pro.find("RESOURCES += KvShop.qrc"), std::string::npos);
  EXPECT_NE(pro.find("lang/ko_KR.ts"), std::string::npos);
  EXPECT_EQ(ReadAll(work / "KvShop.qrc"),
            "<RCC>\n\t<qresource prefix=\"/\">\n\t\t<file>res/bg.png</file>\n\t</qresource>\n</RCC>\n");
  EXPECT_EQ(ReadAll(work / "main.cpp").substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(ReadAll(work / "main.cpp").find("GfxGetMainDialogById(\"home.Main\")"), std::string::npos);
  EXPECT_NE(ReadAll(work / "wnd_main.ui").find("Shop &lt;&amp;&gt; &quot;1&quot;"), std::string::npos);
  EXPECT_NE(log.find("●>> Qt UI Compile....(BEGIN)"), std::string::npos);
  EXPECT_NE(log.find("■>> Run qmake..."), std::string::npos);
  EXPECT_NE(log.find("●>> Build QT("), std::string::npos);
  EXPECT_TRUE(fs::exists(fs::path(dir_) / "db" / "app_cfg.db"));
  EXPECT_TRUE(fs::exists(work / "debug" / "db" / "app_cfg.db"));
  // lrelease built the languages of the project, copied beside the program.
  EXPECT_TRUE(fs::exists(work / "debug" / "lang" / "ko_KR.qm")) << log;
  EXPECT_NE(log.find("■>> Run language build(/usr/lib/qt6/bin/lrelease)"), std::string::npos);

  const fs::path program = work / "debug" / "KvShop";
  ASSERT_TRUE(fs::exists(program)) << log;
  EXPECT_EQ(platform::NativePath(platform::ui::GetWindowTextString(::GetDlgItem(dlg_->m_hWnd, 1065))),
            program.string());
  // The end-of-job report: success, and the offer to run the program (answered Yes).
  Spin(3000, [this] { return !opened_.empty(); });
  ASSERT_EQ(opened_.size(), 1u);
  EXPECT_EQ(platform::NativePath(opened_[0]), program.string());
  EXPECT_NE(boxes_.back().text.find(u"◎작업이 끝났습니다(Operation was successfully finished.)"), std::u16string::npos);

  // The program offscreen: it shows the start window and ends by its time limit with 0.
  const std::string report = dir_ + "/shown.txt";
  const std::string cmd = "cd '" + program.parent_path().string() + "' && QT_QPA_PLATFORM=offscreen "
                          "KORVATH_QT_SHOWN_REPORT='" + report + "' timeout 30 '" + program.string() +
                          "' --quit-after=300 >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  const std::string shown = ReadAll(report);
  EXPECT_EQ(shown.rfind("shown Main home.Main 320x240 children=", 0), 0u) << shown;
  // The built program made its configuration database in its own folder.
  EXPECT_TRUE(fs::exists(program.parent_path() / "db" / "app_cfg.db"));
}

// A class name given twice across the sheets: code 1001, its message, no worker, nothing locked.
TEST_F(QtGenTest, RepeatedClassNameStopsBeforeTheJob) {
  const std::string book = dir_ + "/ui_guide_shop.xlsx";
  ASSERT_NO_FATAL_FAILURE(WriteWorkbook(book, dir_, true));
  ASSERT_NO_FATAL_FAILURE(Open(book));
  CPng9EditorDlg::s_nResultCode = 0;
  dlg_->RouteCommand(232, 0);
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1001);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].caption, u"ERROR");
  EXPECT_EQ(boxes_[0].text.rfind(u"■ERROR(1) : ", 0), 0u);
  EXPECT_NE(boxes_[0].text.find(u"(** 클래스 이름이 중복됩니다 **)"), std::u16string::npos);
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  EXPECT_FALSE(dlg_->IsLockedForBuild());
  EXPECT_FALSE(fs::exists(fs::path(dir_) / "ui_guide_shop_qt_work"));
}

// Command 232 while the job runs: on Yes the job ends at its next step, the
// controls are unlocked at once, and the job posts nothing later.
TEST_F(QtGenTest, StopByTheStartCommandEndsTheJobWithoutLock) {
  const std::string book = dir_ + "/ui_guide_shop.xlsx";
  ASSERT_NO_FATAL_FAILURE(WriteWorkbook(book, dir_, false));
  ASSERT_NO_FATAL_FAILURE(Open(book));
  dlg_->RouteCommand(232, 0);
  ASSERT_TRUE(dlg_->IsWorkerRunning());
  EXPECT_TRUE(dlg_->IsLockedForBuild());
  boxes_.clear();
  dlg_->RouteCommand(232, 0);
  ASSERT_FALSE(boxes_.empty());
  EXPECT_EQ(boxes_.back().text, u"QT 빌드를 중지할까요?\n\nStop?");
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  EXPECT_FALSE(dlg_->IsLockedForBuild());
  // The stopped job comes to its end without building the program, and posts no unlock later.
  Spin(2000);
  EXPECT_FALSE(dlg_->IsLockedForBuild());
  EXPECT_FALSE(fs::exists(fs::path(dir_) / "ui_guide_shop_qt_work" / "debug" / "KvShop"));
}

// Without a logged-in developer the command offers the login and starts nothing.
TEST_F(QtGenTest, LoginGate) {
  const std::string book = dir_ + "/ui_guide_shop.xlsx";
  ASSERT_NO_FATAL_FAILURE(WriteWorkbook(book, dir_, false));
  ASSERT_NO_FATAL_FAILURE(Open(book));
  login_.level = 3;
  answer_ = IDNO;
  dlg_->RouteCommand(232, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find(u"로그인"), std::u16string::npos);
  EXPECT_FALSE(dlg_->IsWorkerRunning());
  // A developer without an open document gets the open-first message.
  login_.level = 10;
  boxes_.clear();
  dlg_->SetDocPath(u"");
  dlg_->RouteCommand(232, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"먼저 디자인 파일을 열고 시도해 주세요");
}

// A user of level 0 gets the generated files deleted at the end; the
// workbook's own pictures that the cut read stay. (A Windows kit here: nothing
// is built.)
TEST_F(QtGenTest, LevelZeroDeletesOnlyGeneratedFiles) {
  const std::string book = dir_ + "/ui_guide_shop.xlsx";
  ASSERT_NO_FATAL_FAILURE(WriteWorkbook(book, dir_, false));
  QImage sheet(320, 240, QImage::Format_ARGB32);
  sheet.fill(QColor(200, 40, 20));
  ASSERT_TRUE(sheet.save(QString::fromStdString(dir_ + "/bg_ui_ctrls_n.png")));
  ASSERT_NO_FATAL_FAILURE(Open(book));
  tcsncpy(settings_.qt_core_dir, u"/nonexistent/Qt/5.13.0/mingw73_64/", 259);
  tcsncpy(settings_.qt_tools_dir, u"/nonexistent/Qt/Tools/", 259);
  dlg_->RouteCommand(232, 0);
  login_.level = 0;
  Spin(60000, [this] { return !dlg_->IsWorkerRunning(); });
  ASSERT_FALSE(dlg_->IsWorkerRunning());
  const fs::path work = fs::path(dir_) / "ui_guide_shop_qt_work";
  EXPECT_TRUE(fs::exists(work / "KvShop.pro"));
  EXPECT_FALSE(fs::exists(work / "wnd_main.cpp"));
  EXPECT_FALSE(fs::exists(work / "common" / "main_api.h"));
  EXPECT_TRUE(fs::exists(fs::path(dir_) / "bg_ui_ctrls_n.png"));
  EXPECT_TRUE(fs::exists(fs::path(dir_) / "bg.png"));
  const std::string log = BuildLog();
  EXPECT_NE(log.find("■>> Failed to run qmake.."), std::string::npos) << log;
  EXPECT_NE(log.find("■>> No Qt Core. Please check Qt Core Directory(/nonexistent/Qt/5.13.0/mingw73_64/)"),
            std::string::npos);
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, -7);
}

// The work folder is emptied as itself: when it is a link, the folder it points
// to keeps its files. An app name with folder parts names files inside the work
// folder only.
TEST_F(QtGenTest, WorkFolderLinkAndAppNameStayInside) {
  const std::string book = dir_ + "/ui_guide_shop.xlsx";
  ASSERT_NO_FATAL_FAILURE(WriteWorkbook(book, dir_, false, u"../Escaped"));
  const fs::path elsewhere = fs::path(dir_) / "elsewhere";
  korvath::testing::WriteFile((elsewhere / "keep.txt").string(), "keep");
  fs::create_directory_symlink(elsewhere, fs::path(dir_) / "ui_guide_shop_qt_work");
  ASSERT_NO_FATAL_FAILURE(Open(book));
  tcsncpy(settings_.qt_core_dir, u"/nonexistent/Qt/5.13.0/mingw73_64/", 259);
  tcsncpy(settings_.qt_tools_dir, u"/nonexistent/Qt/Tools/", 259);
  dlg_->RouteCommand(232, 0);
  Spin(60000, [this] { return !dlg_->IsWorkerRunning(); });
  ASSERT_FALSE(dlg_->IsWorkerRunning());
  EXPECT_TRUE(fs::exists(elsewhere / "keep.txt"));
  const fs::path work = fs::path(dir_) / "ui_guide_shop_qt_work";
  EXPECT_FALSE(fs::is_symlink(work));
  EXPECT_TRUE(fs::exists(work / ".._Escaped.pro")) << BuildLog();
  EXPECT_TRUE(fs::exists(work / ".._Escaped.qrc"));
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_NE(e.path().filename().string().rfind("Escaped", 0), 0u) << e.path();
}

// Workbook names that are not identifiers: the app name reaches qmake as
// plain text (never expanded, so "$$system(...)" runs nothing), and a start
// window named with a blank is the class made from it; the project builds.
TEST_F(QtGenTest, WorkbookNamesNeitherRunInQmakeNorBreakTheBuild) {
  const std::string book = dir_ + "/ui_guide_shop.xlsx";
  ASSERT_NO_FATAL_FAILURE(WriteWorkbook(book, dir_, false, u"Kv$$system(touch pwned)", u"Main Window"));
  ASSERT_NO_FATAL_FAILURE(Open(book));
  dlg_->RouteCommand(232, 0);
  Spin(150000, [this] { return !dlg_->IsWorkerRunning(); });
  ASSERT_FALSE(dlg_->IsWorkerRunning());
  const fs::path work = fs::path(dir_) / "ui_guide_shop_qt_work";
  EXPECT_FALSE(fs::exists(work / "pwned"));
  EXPECT_EQ(CPng9EditorDlg::s_nResultCode, 1) << BuildLog();
  const std::string main = ReadAll(work / "main.cpp");
  EXPECT_NE(main.find("Main_Window *w = (Main_Window*)GfxGetMainDialogById(\"home.Main_Window\");"),
            std::string::npos)
      << main;
}

// Command 1179: the chosen project file becomes a Visual Studio project beside
// it; a file that cannot be read gives the failure box with its path.
TEST_F(QtGenTest, QtProjectToVisualStudio) {
  const std::string pro = korvath::testing::WriteFile(dir_ + "/tool.pro", "TARGET = tool\nSOURCES += a.cpp\n");
  std::string chosen = pro;
  std::vector<std::u16string> filters;
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    for (const auto& f : r.filters) filters.push_back(f.first);
    out = {U16(chosen)};
    return true;
  });
  dlg_->RouteCommand(1179, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"파일을 성공적으로 변환했습니다\n----\n파일 : " + Sys(pro));
  EXPECT_EQ(boxes_[0].caption, u"INFORMATION");
  EXPECT_TRUE(fs::exists(dir_ + "/tool.vcxproj"));
  EXPECT_NE(ReadAll(dir_ + "/tool.vcxproj").find("5.13.0_msvc2017_64"), std::string::npos);
  ASSERT_FALSE(filters.empty());
  chosen = dir_ + "/missing.PRO";
  boxes_.clear();
  dlg_->RouteCommand(1179, 0);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, u"파일을 변환하지 못했습니다\n----\n파일 : " + Sys(chosen));
  EXPECT_EQ(boxes_[0].caption, u"ERROR");
  platform::ui::SetFileDialogTestHook(nullptr);
}

}  // namespace
