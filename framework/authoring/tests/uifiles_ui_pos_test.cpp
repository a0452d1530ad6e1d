// The UI position texts of a generated project: the main file, the ".rc2"
// include file and the module files against golden files, byte for byte, and
// the per-module copies of the template's resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "coldef_gen_ui_files.h"
#include "design_text.h"
#include "platform/base/codepage.h"
#include "plugin_coldef_dlg.h"
#include "test_env.h"
#include "ui_res_records.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::ReadFile;

std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString())); }
// The golden files are compared as raw bytes, so a change of line ends or code page in the
// writer's output fails as much as a change of wording.
std::string Golden(const char* name) { return ReadFile(std::string(KV_AUTHORING_TEST_DATA) + "/uifiles/" + name); }

// Every file below `folder`, relative, sorted.
std::vector<std::string> Listing(const std::string& folder) {
  // Folders are listed too, which is why "res-work" appears in the expected lists. Sorting is
  // needed because the order of a directory walk is not fixed.
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(folder)) out.push_back(fs::relative(e.path(), folder));
  std::sort(out.begin(), out.end());
  return out;
}

class UIPosFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    project_ = korvath::testing::MakeTempDir("uipos") + "/";
    // The writer does not create this folder; without it, it writes nothing at all (see
    // WithoutTheWorkFolderNothingIsWritten).
    fs::create_directory(project_ + "res-work");
  }
  // Returns the number of files written: one for each module put in place, plus the main file and
  // the ".rc2" file. The defaults match the golden files, with the version bytes standing for
  // 1.2.3.4.
  int Write(const std::vector<CString>& modules, LPCTSTR model = u"ANC_T1", DWORD version = 0x01020304) {
    return GfxWriteUIPosMainTextFile(W(project_).c_str(), u"task.board", u"TaskBoard", model, modules, version,
                                     u"http://maker.example");
  }
  std::string project_;
};

TEST_F(UIPosFilesTest, TwoModulesGiveTheGoldenFiles) {
  // Two module files, ui-pos.txt and TaskBoard.rc2 make 4.
  EXPECT_EQ(Write({u"task list", u"task detail"}), 4);
  EXPECT_EQ(ReadFile(project_ + "res-work/ui-pos.txt"), Golden("ui-pos.txt"));
  EXPECT_EQ(ReadFile(project_ + "res-work/task-list-ui-pos.txt"), Golden("task-list-ui-pos.txt"));
  EXPECT_EQ(ReadFile(project_ + "res-work/task-detail-ui-pos.txt"), Golden("task-detail-ui-pos.txt"));
  EXPECT_EQ(ReadFile(project_ + "TaskBoard.rc2"), Golden("TaskBoard.rc2"));
  // Nothing else is left beside them (no temporary files).
  EXPECT_EQ(Listing(project_), (std::vector<std::string>{"TaskBoard.rc2", "res-work", "res-work/task-detail-ui-pos.txt",
                                                         "res-work/task-list-ui-pos.txt", "res-work/ui-pos.txt"}));
}

TEST_F(UIPosFilesTest, AnEmptyModuleListWritesTheSettingsAndTheHeaderOnly) {
  // Without modules only the main file and the ".rc2" file remain to be counted.
  EXPECT_EQ(Write({}), 2);
  EXPECT_EQ(ReadFile(project_ + "res-work/ui-pos.txt"), Golden("empty-ui-pos.txt"));
  EXPECT_EQ(ReadFile(project_ + "TaskBoard.rc2"), Golden("empty.rc2"));
}

// The first run has one module more, so its main and include files differ from the golden ones.
// The second run must replace both in full; appending, or leaving an old tail, would break the
// comparison. The file of the dropped module is not looked at here.
TEST_F(UIPosFilesTest, RewritingReplacesTheFormerFiles) {
  ASSERT_EQ(Write({u"task list", u"task detail", u"task notes"}), 5);
  EXPECT_EQ(Write({u"task list", u"task detail"}), 4);
  EXPECT_EQ(ReadFile(project_ + "res-work/ui-pos.txt"), Golden("ui-pos.txt"));
  EXPECT_EQ(ReadFile(project_ + "TaskBoard.rc2"), Golden("TaskBoard.rc2"));
}

// The highest byte comes first: 0xFF000A00 splits into FF, 00, 0A and 00 and reads 255.0.10.0. A
// top byte of 255 also shows that the bytes are taken as unsigned.
TEST_F(UIPosFilesTest, TheVersionLineTakesTheFourBytesFromTheTop) {
  struct {
    DWORD packed;
    const char* line;
  } cases[] = {
      {0x01020304, "\r\ndll_version = 1.2.3.4\r\n"},
      {0xFF000A00, "\r\ndll_version = 255.0.10.0\r\n"},
      {0x00000000, "\r\ndll_version = 0.0.0.0\r\n"},
  };
  // The line ends at both sides of the searched text pin down the whole line, so a longer version
  // number would not match.
  for (const auto& c : cases) {
    Write({}, u"ANC_T1", c.packed);
    EXPECT_NE(ReadFile(project_ + "res-work/ui-pos.txt").find(c.line), std::string::npos) << c.line;
  }
}

TEST_F(UIPosFilesTest, TextsAreWrittenInTheAnsiCodePage) {
  Write({}, u"모델");
  // "모델" in CP949, one '%' of the suffix template.
  const std::string main = ReadFile(project_ + "res-work/ui-pos.txt");
  // The two Korean characters take two bytes each in this code page, where UTF-8 would need three.
  EXPECT_NE(main.find("\r\nmodel_id = \xB8\xF0\xB5\xA8\r\n"), std::string::npos);
  EXPECT_NE(main.find("new_filename_suffix = _%d_bg  //"), std::string::npos);
}

// Not even the ".rc2" file is written, although it belongs in the project folder itself, which
// still exists.
TEST_F(UIPosFilesTest, WithoutTheWorkFolderNothingIsWritten) {
  fs::remove(project_ + "res-work");
  EXPECT_EQ(Write({u"task list"}), 0);
  EXPECT_EQ(Listing(project_), std::vector<std::string>{});
}

TEST_F(UIPosFilesTest, NamesWithoutAnIdentifierArePassedOver) {
  // A name of which no identifier can be made would give "C View" and the
  // file "-ui-pos.txt": it is left out, and the others number on.
  EXPECT_EQ(Write({u"!!", u"task list"}), 3);
  // The same golden file as when "task list" is the first of the list, so the name passed over
  // uses up no number.
  EXPECT_EQ(ReadFile(project_ + "res-work/task-list-ui-pos.txt"), Golden("task-list-ui-pos.txt"));
  const std::string main = ReadFile(project_ + "res-work/ui-pos.txt");
  EXPECT_EQ(main.find("[-BEGIN]"), std::string::npos);
  EXPECT_NE(main.find("[TASK-LIST-BEGIN]"), std::string::npos);
  EXPECT_FALSE(fs::exists(project_ + "res-work/-ui-pos.txt"));
}

// The identifier becomes the name of the ".rc2" file, so "../Task" would lead out of the project
// folder. The other cases are an empty one, a blank, a leading digit and a backslash. A refusal
// must come before the first file is written, so the module file is missing as well.
TEST_F(UIPosFilesTest, TheProjectIdentifierMustBeAnIdentifier) {
  for (const char16_t* ident : {u"", u"../Task", u"Task Board", u"2Task", u"Task\\Board"}) {
    EXPECT_EQ(
        GfxWriteUIPosMainTextFile(W(project_).c_str(), u"task.board", ident, u"ANC_T1", {u"task list"}, 0, nullptr), 0);
    EXPECT_EQ(Listing(project_), std::vector<std::string>{"res-work"});
  }
}

// A blank and a dot both separate words, and each word gets a capital first letter. The forms
// serve different places: "TaskList" is part of the class name CTaskListView, "TASK-LIST" marks a
// section of the main file, and "task-list" names the module's file and folder.
TEST(UIPosModuleFormsTest, FormsOfAModuleName) {
  struct {
    const char16_t* name;
    const char *ident, *under, *upper, *lower;
  } cases[] = {
      {u"doc list", "DocList", "Doc_List", "DOC-LIST", "doc-list"},
      {u"task detail", "TaskDetail", "Task_Detail", "TASK-DETAIL", "task-detail"},
      {u"Order.Items", "OrderItems", "Order_Items", "ORDER-ITEMS", "order-items"},
  };
  for (const auto& c : cases) {
    const ui_pos_module_forms_s f = UIPosModuleForms(c.name);
    EXPECT_EQ(U8(f.ident), c.ident);
    EXPECT_EQ(U8(f.underscored), c.under);
    EXPECT_EQ(U8(f.upperHyphen), c.upper);
    EXPECT_EQ(U8(f.lowerHyphen), c.lower);
  }
}

TEST_F(UIPosFilesTest, ResourceFilesAreCopiedIntoEveryModuleFolder) {
  // The length is given because the bytes contain a NUL, at which a plain literal would end. The
  // CR LF and the lone LF would show any conversion of line ends during the copy.
  const std::string bytes("\x89PNG\r\n\x1a\n\0\x01\xff", 11);
  fs::create_directory(project_ + "res-work/task-list");  // an existing folder is used as it is
  EXPECT_EQ(
      GfxWriteUIPosResourceFiles(W(project_).c_str(), u"toolbar1_n.png", reinterpret_cast<const BYTE*>(bytes.data()),
                                 bytes.size(), {u"task list", u"task detail"}),
      2);
  // The result above counts copies, one for each module. The folder of "task detail" did not exist
  // and had to be created.
  EXPECT_EQ(ReadFile(project_ + "res-work/task-list/toolbar1_n.png"), bytes);
  EXPECT_EQ(ReadFile(project_ + "res-work/task-detail/toolbar1_n.png"), bytes);
}

// The file name must be a bare name: separators of either kind, ".." and an empty name are
// refused. A refused call creates no module folder either, as the listing shows.
TEST_F(UIPosFilesTest, ResourceCopiesFailWithoutTheWorkFolderOrWithAPathAsName) {
  const BYTE bytes[] = {1, 2, 3};
  struct {
    bool workFolder;
    const char16_t* name;
  } cases[] = {
      {false, u"toolbar1_n.png"},
      {true, u"../toolbar1_n.png"},
      {true, u"..\\toolbar1_n.png"},
      {true, u".."},
      {true, u""},
  };
  for (const auto& c : cases) {
    // Each case gets a project folder of its own, so that leftovers of one cannot hide or cause a
    // failure in the next.
    const std::string project = korvath::testing::MakeTempDir("uipos_res") + "/";
    if (c.workFolder) fs::create_directory(project + "res-work");
    EXPECT_EQ(GfxWriteUIPosResourceFiles(W(project).c_str(), c.name, bytes, sizeof bytes, {u"task list"}), 0);
    EXPECT_EQ(Listing(project), c.workFolder ? std::vector<std::string>{"res-work"} : std::vector<std::string>{});
  }
}

TEST_F(UIPosFilesTest, TheDialogWritesWithItsApiBase) {
  app_run_setting_s settings{};
  CPlugInColDefCore core(&settings, nullptr);
  core.m_strUIPosApiBase = u"maker.example";
  core.WriteUIPosMainTextFile(W(project_).c_str(), u"task.board", u"TaskBoard", u"ANC_T1",
                              {u"task list", u"task detail"}, 0x01020304);
  EXPECT_EQ(ReadFile(project_ + "res-work/task-detail-ui-pos.txt"), Golden("task-detail-ui-pos.txt"));
  EXPECT_EQ(ReadFile(project_ + "TaskBoard.rc2"), Golden("TaskBoard.rc2"));
  const BYTE bytes[] = {7, 8};
  core.WriteUIPosResourceFiles(W(project_).c_str(), u"task.board", u"bg.png", bytes, sizeof bytes, {u"task list"});
  // A plain literal is enough for these bytes, since neither of them is NUL.
  EXPECT_EQ(ReadFile(project_ + "res-work/task-list/bg.png"), std::string("\x07\x08"));
}

// The layout parser reads what the writers emit: the main file's settings and
// includes, and each module file's class, scene, groups and controls (the
// right report stays commented out).
TEST_F(UIPosFilesTest, TheLayoutParserReadsTheWrittenFiles) {
  // ASSERT, because the parsing below makes no sense unless the four files are there.
  ASSERT_EQ(Write({u"task list", u"task detail"}), 4);
  DesignTextDocument mainDoc;
  ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
  // For the main file a result of 0 is acceptable, while the module files below must give more
  // than 0.
  EXPECT_GE(DesignTextReadFile(W(project_ + "res-work/ui-pos.txt").c_str(), nullptr, pkg, &mainDoc), 0);
  // The package comes from GfxNewUIResPkgInfo() and has to be given back with its counterpart. The
  // header and includes are held in mainDoc, so they can be checked afterwards.
  GfxDeleteUIResPkgInfo(pkg);
  EXPECT_EQ(mainDoc.header.model_id, u"ANC_T1");
  EXPECT_EQ(mainDoc.header.class_name, u"CMyTesterDlg");
  EXPECT_EQ(mainDoc.header.base_class, u"CWnd");
  // The includes keep the order of the module list and name the files without the folder, as they
  // lie beside the main file.
  EXPECT_EQ(mainDoc.includes, (std::vector<std::u16string>{u"task-list-ui-pos.txt", u"task-detail-ui-pos.txt"}));

  struct {
    const char* file;
    const char16_t* className;
  } modules[] = {{"task-list-ui-pos.txt", u"CTaskListView"}, {"task-detail-ui-pos.txt", u"CTaskDetailView"}};
  for (const auto& m : modules) {
    SCOPED_TRACE(m.file);
    const std::string bytes = ReadFile(project_ + "res-work/" + m.file);
    std::vector<int> groups;
    std::vector<std::u16string> controls;
    int scenes = 0;
    // Each module file is checked twice: line by line, to count scenes, groups and controls, and
    // then as a whole document, to check its header.
    for (const std::u16string& line : DesignTextSplitLines(bytes)) {
      const DesignTextLine l = DesignTextParseLine(line);
      if (l.kind == DesignTextLineKind::kScene) ++scenes;
      if (l.kind == DesignTextLineKind::kGroup) groups.push_back(l.number);
      // Settings such as "start_index = 2000" read as controls without a variable.
      if (l.kind == DesignTextLineKind::kControl && !l.var_name.empty()) controls.push_back(l.var_name);
    }
    EXPECT_EQ(scenes, 1);
    EXPECT_EQ(groups, (std::vector<int>{1, 16, 32}));
    EXPECT_EQ(controls,
              (std::vector<std::u16string>{u"m_toolbar1", u"m_left_tab_ctl", u"m_left_rpt_ctl", u"m_right_tab_ctl"}));
    DesignTextDocument doc;
    pkg = GfxNewUIResPkgInfo();
    EXPECT_GT(DesignTextRead(bytes, nullptr, pkg, &doc), 0);
    GfxDeleteUIResPkgInfo(pkg);
    EXPECT_EQ(doc.header.class_name, m.className);
    EXPECT_EQ(doc.header.base_class, u"CDbBaseNormalView");
  }
}

// A module file that cannot be put in place (a folder holds its name) is not
// written, leaves nothing behind and does not advance the start index; the
// others are written as usual.
TEST_F(UIPosFilesTest, AModuleFileThatCannotBeWrittenKeepsTheStartIndex) {
  fs::create_directory(project_ + "res-work/task-list-ui-pos.txt");
  // The main file, the ".rc2" file and the file of "task detail" make 3; the blocked module is not
  // counted.
  EXPECT_EQ(Write({u"task list", u"task detail"}), 3);
  EXPECT_TRUE(fs::is_directory(project_ + "res-work/task-list-ui-pos.txt"));
  const std::string detail = ReadFile(project_ + "res-work/task-detail-ui-pos.txt");
  // "task detail" is second in the list but gets 2000, because the module before it was not
  // written and so used up no indexes.
  EXPECT_NE(detail.find("\r\nstart_index = 2000\r\n"), std::string::npos);
  EXPECT_NE(detail.find("(&task.board #3)"), std::string::npos);
  // The include file equals that of a complete run, so it does not depend on whether each module
  // file could be put in place.
  EXPECT_EQ(ReadFile(project_ + "TaskBoard.rc2"), Golden("TaskBoard.rc2"));
  // The entry task-list-ui-pos.txt is the folder made above. A temporary file left by the failed
  // write would show up in this list.
  EXPECT_EQ(Listing(project_), (std::vector<std::string>{"TaskBoard.rc2", "res-work", "res-work/task-detail-ui-pos.txt",
                                                         "res-work/task-list-ui-pos.txt", "res-work/ui-pos.txt"}));
}

}  // namespace
