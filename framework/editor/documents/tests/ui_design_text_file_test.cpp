// The editor's design text file: the structured form read back by the
// format's reader, the header block, the scene and group markers, the flat
// form, the ".bak" rule, a failed write that leaves the old file whole, and
// the dialog's writer without a canvas.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "design_text.h"
#include "platform/fs/copy.h"
#include "platform/kits/ximage.h"
#include "platform/ui/app.h"
#include "png9_editor_dlg.h"
#include "test_helpers.h"
#include "ui_design_text_file.h"
#include "ui_res_records.h"

using korvath::testing::HeapText;
using korvath::testing::Lines;
using korvath::testing::W;

namespace {

// Reads raw bytes, so CR LF pairs and the UTF-8 mark reach the checks unchanged. A file that
// cannot be opened comes back as an empty string and raises no failure here.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
// Turns a null text field into an empty string, so a table of expected values can write u"" for a
// null field and for an empty one alike.
std::u16string Str(const TCHAR* t) { return t ? std::u16string(t) : std::u16string(); }

// One package in a fresh folder, with the source record the writer takes. Tests fill the package
// through Group and Add, write to path_ and read the bytes back through native_. The map pkgs_
// holds the package and TearDown deletes it from there; source_ keeps a pointer to that map, so
// the map has to outlive every write.
class DesignTextFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X letters, so the template has to be a writable
    // array and not a pointer to a literal.
    char tmpl[] = "/tmp/dtext-doc-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    // The writer gets a drive prefix and a backslash while the checks open the plain path. Both
    // name one file, e.g. "C:/tmp/dtext-doc-ab12cd\main_ui_ui_pos.txt" and
    // "/tmp/dtext-doc-ab12cd/main_ui_ui_pos.txt".
    path_ = u"C:" + W(dir_) + u"\\main_ui_ui_pos.txt";
    native_ = dir_ + "/main_ui_ui_pos.txt";
    pkg_ = GfxNewUIResPkgInfo();
    pkg_->pkg_num = 1;
    // Image paths are relative to this folder. When the structured form is written with the base
    // C:\work\proj\, img\bg.png comes out as layout/img/bg.png and ..\shared\p.png as
    // shared/p.png.
    pkg_->layout_dir = HeapText(u"C:\\work\\proj\\layout\\");
    pkgs_[1] = pkg_;
    source_.header.class_name = u"MainWnd";
    source_.header.base_class = u"QWidget";
    source_.header.package_name = u"com.korvath.demo";
    source_.header.module = u"demo";
    source_.header.module_tag = u"D1";
    source_.header.inherit_option = u"1";
    // This text must not reach the file: the structured test expects a bare "broadcast_msg_id = "
    // line and an empty value after reading it back.
    source_.header.broadcast_msg_id = u"never written";
    source_.header.fullscreen_imgs = u"shot_*.png";
    source_.pkgs = &pkgs_;
  }
  void TearDown() override {
    for (auto& [n, p] : pkgs_) GfxDeleteUIResPkgInfo(p);
    korvath::testing::Shell("rm -rf '" + dir_ + "'");
  }
  // Finds the group or makes it together with its scene, so two calls with the same numbers give
  // the same group and a test need not keep the pointer.
  ui_res_group_info_s* Group(int scene, int group) {
    if (!pkg_->scenes) pkg_->scenes = new std::map<int, ui_res_scene_info_s*>();
    // For a new number operator[] puts a null pointer in the map, and s refers to that slot, so
    // the assignment below stores the new scene in the map. With a plain pointer copy the slot
    // would stay null. The group's reference g works the same way.
    ui_res_scene_info_s*& s = (*pkg_->scenes)[scene];
    if (!s) {
      s = GfxNewUIResSceneInfo();
      s->scene_num = scene;
    }
    if (!s->groups) s->groups = new std::map<int, ui_res_group_info_s*>();
    ui_res_group_info_s*& g = (*s->groups)[group];
    if (!g) {
      g = GfxNewUIResGroupInfo();
      g->group_num = group;
    }
    return g;
  }
  // Appends the control to the group's list, so the order of calls is the order in the file. The
  // texts are heap copies, as the record's fields are released with free. A null argument leaves
  // the field as the default record has it. The scene and group numbers are not stored in the
  // control here; the lists it hangs in give them.
  ui_res_info_s* Add(ui_res_group_info_s* g, int type, const char16_t* title, const char16_t* var, int x, int y,
                     int cx, int cy, const char16_t* image = nullptr, const char16_t* click = nullptr,
                     const char16_t* id = nullptr) {
    ui_res_info_s* c = GfxNewUIResInfoDefault();
    c->ctrl_type = type;
    if (title) c->title = HeapText(title);
    if (var) c->var_name = HeapText(var);
    if (image) c->image_path = HeapText(image);
    if (click) c->click_script = HeapText(click);
    if (id) c->ctrl_id_text = HeapText(id);
    c->pos = POINT{x, y};
    c->size = SIZE{cx, cy};
    GfxUIResGroupCtrls(g)->push_back(c);
    return c;
  }
  std::string dir_;
  std::u16string path_;
  std::string native_;
  ui_res_info_list_pkg_s* pkg_ = nullptr;
  ui_res_pkg_map_t pkgs_;
  UIDesignTextSource source_;
};

// Checks the writer on the bytes first and the reader on the same file afterwards, so a mistake
// that both sides share still shows in the text.
TEST_F(DesignTextFileTest, StructuredFileReadsBackWithHeaderMarkersAndControls) {
  ui_res_group_info_s* g1 = Group(1, 1);
  Add(g1, 1, u"배경", u"m_bg", 0, 0, 800, 480, u"img\\bg.png");
  Add(g1, 12, u"Ok", u"m_ok", 10, 20, 30, 40, u"img\\ok_*.png", u"close()");
  Add(g1, 7, u"제목", u"m_title", 5, 6, 70, 8);
  Add(g1, 31, u"Clock", u"m_clk", 1, 2, 3, 4, u"clock\\*.png", nullptr, u"clk");
  Add(g1, 36, u"Cal", u"m_cal", 1, 2, 3, 4, u"cal\\*.png", nullptr, u"cal");
  Add(g1, 3, u"Plain", u"m_p", -5, 7, 0, 0);  // no type code
  Add(g1, 12, nullptr, u"m_untitled", 0, 0, 1, 1);
  // The one control of group 5 has no title and is left out, but the group's block is still
  // written. The stored numbers 1, 5 and 9 become 1, 2 and 4 in the file, and group 3 of scene 2
  // becomes 1.
  Add(Group(1, 5), 12, nullptr, u"m_none", 0, 0, 1, 1);
  Add(Group(1, 9), 10, u"Pic", u"m_pic", 9, 9, 9, 9, u"..\\shared\\p.png");
  Add(Group(2, 3), 14, u"Edit", u"m_e", 1, 1, 2, 2);

  ASSERT_EQ(GfxWriteUIDesignText(path_.c_str(), u"C:\\work\\proj\\", &source_, TRUE), 1);
  const std::string bytes = ReadAll(native_);
  ASSERT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  const std::vector<std::string> lines = Lines(bytes.substr(3));
  const std::vector<std::string> head = {"//Auto-Generated : ",
                                         "class = MainWnd",
                                         "baseclass = QWidget",
                                         "package_name = com.korvath.demo",
                                         "module = demo",
                                         "module_tag = D1",
                                         "inherit_option = 1",
                                         "",
                                         "broadcast_msg_id = ",
                                         "",
                                         "#fullscreen images - n(off), p(off), m(ON-normal), q(ON-press), d.png",
                                         "FULL-SCREEN-IMGS = shot_*.png",
                                         "",
                                         "",
                                         "",
                                         "++SCENE-NUM = 1",
                                         "++SCENE-GROUP-NUM = 1",
                                         "",
                                         "\xEB\xB0\xB0\xEA\xB2\xBD:bm:m_bg \t= 0,0, 800x480  \t@ layout/img/bg.png "};
  // The loop below indexes lines by the length of head, so a shorter file has to stop the test
  // here.
  ASSERT_GE(lines.size(), head.size());
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(lines[i], head[i]) << i;
  EXPECT_NE(bytes.find("Ok:b:m_ok \t= 10,20, 30x40  \t@ layout/img/ok_*.png  //*CLK=close()\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("Plain:m_p \t= -5,7, 0x0 \r\n"), std::string::npos);
  // Groups of a scene are numbered 1, 2, 4; the untitled group keeps its lines.
  EXPECT_NE(bytes.find("#--END-GROUP\r\n\r\n++SCENE-GROUP-NUM = 2\r\n\r\n#--END-GROUP\r\n\r\n++SCENE-GROUP-NUM = 4"),
            std::string::npos);
  EXPECT_EQ(bytes.find("m_untitled"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n\r\n++SCENE-NUM = 2\r\n++SCENE-GROUP-NUM = 1\r\n"), std::string::npos);
  // One end-of-scene marker for the package, at the end.
  EXPECT_EQ(bytes.find("#--END-SCENE"), bytes.rfind("#--END-SCENE"));
  // The tail is 16 bytes: CR LF, the 12 characters of the marker, CR LF.
  EXPECT_EQ(bytes.substr(bytes.size() - 16), "\r\n#--END-SCENE\r\n");

  // Read back.
  ui_res_info_list_pkg_s* back = GfxNewUIResPkgInfo();
  DesignTextDocument doc;
  // Ten controls went in and the two without a title were not written, so eight come back. The
  // package read into is not in pkgs_, so the test deletes it itself at the end.
  ASSERT_EQ(DesignTextReadFile(path_.c_str(), nullptr, back, &doc), 8);
  EXPECT_EQ(doc.header.class_name, u"MainWnd");
  EXPECT_EQ(doc.header.base_class, u"QWidget");
  EXPECT_EQ(doc.header.package_name, u"com.korvath.demo");
  EXPECT_EQ(doc.header.module, u"demo");
  EXPECT_EQ(doc.header.module_tag, u"D1");
  EXPECT_EQ(doc.header.inherit_option, u"1");
  EXPECT_EQ(doc.header.broadcast_msg_id, u"");
  EXPECT_EQ(doc.header.fullscreen_imgs, u"shot_*.png");
  ASSERT_EQ(back->scenes->size(), 2u);
  auto* s1 = back->scenes->at(1);
  ASSERT_EQ(s1->groups->size(), 3u);
  EXPECT_TRUE(s1->groups->count(4));
  struct Want {
    const char16_t* title;
    const char16_t* code;
    const char16_t* var;
    int x, y, cx, cy;
    const char16_t* image;
    const char16_t* click;
  };
  // The "*.png" patterns of the clock and the calendar come back as a list of files. The first
  // entry carries the folder, the others are bare names that begin with "clk" and "cal", the ids
  // given to Add above.
  const Want want[] = {
      {u"배경", u"bm", u"m_bg", 0, 0, 800, 480, u"layout/img/bg.png", u""},
      {u"Ok", u"b", u"m_ok", 10, 20, 30, 40, u"layout/img/ok_*.png", u"close()"},
      {u"제목", u"L", u"m_title", 5, 6, 70, 8, u"", u""},
      {u"Clock", u"ct", u"m_clk", 1, 2, 3, 4,
       u"layout/clock/bg.png;clk_hour_nums10.png; clk_minute_nums10.png;clk_second_nums10.png; clk_ampm.png", u""},
      {u"Cal", u"dt", u"m_cal", 1, 2, 3, 4,
       u"layout/cal/bg.png;cal_year_nums10.png; cal_month_nums10.png;cal_day_nums10.png; cal_weeks.png", u""},
      // Without a type code the variable stands where the code is read: its
      // leading code letter ('m' keeps the type) is taken as the code.
      {u"Plain", u"m", u"_p", -5, 7, 0, 0, u"", u""},
  };
  const auto& got = *s1->groups->at(1)->ctrls;
  // The loop runs over what was read and indexes want with the same number, so the counts must
  // agree first.
  ASSERT_EQ(got.size(), std::size(want));
  for (size_t i = 0; i < got.size(); ++i) {
    const ui_res_info_s* c = got[i];
    EXPECT_EQ(Str(c->title), want[i].title) << i;
    EXPECT_EQ(Str(c->var_type_code), want[i].code) << i;
    EXPECT_EQ(Str(c->var_name), want[i].var) << i;
    EXPECT_EQ(c->pos.x, want[i].x) << i;
    EXPECT_EQ(c->pos.y, want[i].y) << i;
    EXPECT_EQ(c->size.cx, want[i].cx) << i;
    EXPECT_EQ(c->size.cy, want[i].cy) << i;
    EXPECT_EQ(Str(c->image_path), want[i].image) << i;
    EXPECT_EQ(Str(c->click_script), want[i].click) << i;
    EXPECT_EQ(c->scene_num, 1);
    EXPECT_EQ(c->group_num, 1);
  }
  // The picture was put in group 9 and is found under 4, the number in the file.
  EXPECT_EQ(Str(s1->groups->at(4)->ctrls->at(0)->image_path), u"shared/p.png");
  EXPECT_EQ(Str(back->scenes->at(2)->groups->at(1)->ctrls->at(0)->title), u"Edit");
  GfxDeleteUIResPkgInfo(back);
}

// The flat form takes its controls from a list in the source, not from the scenes. The list holds
// the pointers that the group has too. Image paths are written as they are stored, with
// backslashes and no layout folder, and the click script is dropped.
TEST_F(DesignTextFileTest, FlatFormPutsTheSizeAfterTheImage) {
  std::vector<ui_res_info_s*> flat;
  ui_res_group_info_s* g = Group(1, 1);
  flat.push_back(Add(g, 12, u"Ok", u"m_ok", 1, 2, 3, 4, u"img\\ok.png", u"ignored()"));
  flat.push_back(Add(g, 7, u"Lbl", u"m_l", 5, 6, 7, 8));
  flat.push_back(Add(g, 3, u"Raw", u"m_r", 9, 10, 11, 12, u"r.png"));
  flat.push_back(Add(g, 3, u"Bare", nullptr, 13, 14, 15, 16));
  flat.push_back(Add(g, 12, nullptr, u"m_skip", 0, 0, 0, 0));
  source_.ctrls = &flat;
  ASSERT_EQ(GfxWriteUIDesignText(path_.c_str(), u"C:\\work\\", &source_, FALSE), 1);
  const std::string bytes = ReadAll(native_);
  // 33 is the length of the text searched for: 29 characters and two CR LF pairs. The body
  // therefore starts at the first control line.
  const std::string body = bytes.substr(bytes.find("FULL-SCREEN-IMGS = shot_*.png\r\n\r\n") + 33);
  // With an image the size moves behind "//", as in "1,2  @ img\ok.png // 3x4"; without one it
  // follows the position, as in "5,6, 7x8". A null variable leaves nothing between the colon and
  // "=", and the fifth control has no title and no line.
  EXPECT_EQ(body,
            "Ok:b:m_ok = 1,2  @ img\\ok.png // 3x4 \r\n"
            "Lbl:L:m_l = 5,6, 7x8 \r\n"
            "Raw:m_r = 9,10  @ r.png //11x12 \r\n"
            "Bare: = 13,14, 15x16 \r\n");
  EXPECT_EQ(bytes.find("SCENE"), std::string::npos);
  // The reader takes the flat lines as controls; the size after "//" is a comment.
  ui_res_info_list_pkg_s* back = GfxNewUIResPkgInfo();
  ASSERT_EQ(DesignTextReadFile(path_.c_str(), nullptr, back, nullptr), 4);
  EXPECT_EQ(Str(back->ctrls->at(0)->image_path), u"img\\ok.png");
  EXPECT_EQ(back->ctrls->at(1)->size.cy, 8);
  EXPECT_EQ(Str(back->ctrls->at(3)->title), u"Bare");
  GfxDeleteUIResPkgInfo(back);
}

TEST_F(DesignTextFileTest, PreviousFileBecomesTheBackupOnlyAfterSuccess) {
  Add(Group(1, 1), 12, u"First", u"m_a", 0, 0, 1, 1);
  ASSERT_EQ(GfxWriteUIDesignText(path_.c_str(), nullptr, &source_, TRUE), 1);
  const std::string first = ReadAll(native_);
  // The first save finds no older file, so there is nothing to keep and no backup may appear.
  EXPECT_NE(access((native_ + ".bak").c_str(), F_OK), 0);
  // The title is a heap block that the record owns, so the old one is freed before the slot takes
  // a new one.
  free(pkg_->scenes->at(1)->groups->at(1)->ctrls->at(0)->title);
  pkg_->scenes->at(1)->groups->at(1)->ctrls->at(0)->title = HeapText(u"Second");
  ASSERT_EQ(GfxWriteUIDesignText(path_.c_str(), nullptr, &source_, TRUE), 1);
  EXPECT_EQ(ReadAll(native_ + ".bak"), first);
  EXPECT_NE(ReadAll(native_).find("Second:b:m_a"), std::string::npos);
  // The only files in the folder are the text and its backup.
  EXPECT_EQ(korvath::testing::Shell("ls -A '" + dir_ + "' | wc -l"), "2\n");
}

// The old text and the old backup must both survive, which holds only if neither is touched before
// the new text is completely on disk.
TEST_F(DesignTextFileTest, FailedWriteLeavesOldFileAndBackupWhole) {
  // The stream is a temporary and closes at the end of the statement, so the bytes are in the file
  // before the writer runs.
  std::ofstream(native_, std::ios::binary) << "old text";
  std::ofstream(native_ + ".bak", std::ios::binary) << "old backup";
  ui_res_group_info_s* g = Group(1, 1);
  // "Button:b:m_button" alone is 17 bytes, so 200 lines need more than 3400 bytes and pass the
  // limit of 1024 set below.
  for (int i = 0; i < 200; ++i) Add(g, 12, u"Button", u"m_button", i, i, 10, 10, u"img\\button.png");
  // Files of this process may not grow past 1 KiB: the new text cannot be written.
  struct rlimit old {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // By default SIGXFSZ ends the process. Once it is ignored, a write past the limit fails with an
  // error that the writer can report.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  // The copy keeps the hard limit and lowers the soft one alone, so the process may raise it again
  // afterwards.
  struct rlimit small = old;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const int rc = GfxWriteUIDesignText(path_.c_str(), nullptr, &source_, TRUE);
  // The limit goes back before the checks, because a failed check writes output that the limit
  // could cut off. The signal handler follows once no write can pass the limit any more.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(rc, 0);
  EXPECT_EQ(ReadAll(native_), "old text");
  EXPECT_EQ(ReadAll(native_ + ".bak"), "old backup");
  EXPECT_EQ(korvath::testing::Shell("ls -A '" + dir_ + "' | wc -l"), "2\n");
  // A folder that does not exist: nothing is written.
  EXPECT_EQ(GfxWriteUIDesignText((u"C:" + W(dir_) + u"\\missing\\x_ui_pos.txt").c_str(), nullptr, &source_, TRUE),
            0);
}

// The dialog's writer without a canvas, with the control list's rebuild step.
class TestEditorDlg : public CPng9EditorDlg {
 public:
  TestEditorDlg() : CPng9EditorDlg(nullptr, nullptr, nullptr, nullptr) {}
  // Takes the place of the dialog's own rebuild and just counts its calls, which shows whether the
  // writer asked for one.
  void Rebuild() { ++rebuilt; }
  int rebuilt = 0;
};

// Runs the dialog's writer on the base fixture's package. Hooks() gives a reference to state that
// outlives a single test, so SetUp saves the whole set and TearDown puts it back.
class DialogWriterTest : public DesignTextFileTest {
 protected:
  void SetUp() override {
    DesignTextFileTest::SetUp();
    platform::ui::EnsureApplication();
    saved_ = CPng9EditorDlg::Hooks();
    // The hook's type is a member function of the base class, hence the cast. Calling it is valid
    // only on an object that really is a TestEditorDlg, as dlg_ is.
    CPng9EditorDlg::Hooks().reportDataToUICtrls = static_cast<void (CPng9EditorDlg::*)()>(&TestEditorDlg::Rebuild);
    dlg_.m_pCurPkg = pkg_;
  }
  void TearDown() override {
    CPng9EditorDlg::Hooks() = saved_;
    DesignTextFileTest::TearDown();
  }
  CPng9EditorDlg::PartHooks saved_;
  TestEditorDlg dlg_;
};

TEST_F(DialogWriterTest, RebuildsTheControlListForTheFlatFormOnly) {
  Add(Group(1, 1), 7, u"Lbl", u"m_l", 1, 2, 3, 4);
  EXPECT_EQ(dlg_.WriteUIDesignTextFile(path_.c_str(), nullptr, nullptr, TRUE), 1);
  EXPECT_EQ(dlg_.rebuilt, 0);
  EXPECT_NE(ReadAll(native_).find("++SCENE-GROUP-NUM = 1\r\n\r\nLbl:L:m_l \t= 1,2, 3x4 "), std::string::npos);
  // Writes over the same path, so the bytes read next are the flat text and the search for
  // "++SCENE" must now fail.
  EXPECT_EQ(dlg_.WriteUIDesignTextFile(path_.c_str(), nullptr, nullptr, FALSE), 1);
  EXPECT_EQ(dlg_.rebuilt, 1);
  EXPECT_EQ(ReadAll(native_).find("++SCENE"), std::string::npos);
}

// The class and module lines are filled from the package's own fields here, since the call passes
// no header record.
TEST_F(DesignTextFileTest, DialogWithoutCanvasWritesTheCurrentPackage) {
  platform::ui::EnsureApplication();
  pkg_->class_name = HeapText(u"PkgClass");
  pkg_->module_name = HeapText(u"pkgmod");
  Add(Group(2, 7), 10, u"Pic", u"m_pic", 1, 2, 3, 4);
  {
    // The inner block ends the dialog's life while the package it points at still exists; TearDown
    // deletes the package later.
    CPng9EditorDlg dlg(nullptr, nullptr, nullptr, nullptr);
    dlg.m_pCurPkg = pkg_;
    EXPECT_EQ(dlg.WriteUIDesignTextFile(path_.c_str(), nullptr, nullptr, TRUE), 1);
    // No clipboard background without a canvas: nothing saved.
    EXPECT_EQ(dlg.WriteUIDesignTextFile(nullptr, nullptr, nullptr, TRUE), 0);
  }
  const std::string bytes = ReadAll(native_);
  EXPECT_NE(bytes.find("class = PkgClass\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("module = pkgmod\r\n"), std::string::npos);
  // Scene 2 keeps its number while group 7 is written as 1, as in the structured test above.
  EXPECT_NE(bytes.find("++SCENE-NUM = 2\r\n++SCENE-GROUP-NUM = 1\r\n\r\nPic:i:m_pic \t= 1,2, 3x4 "), std::string::npos);
}

}  // namespace
