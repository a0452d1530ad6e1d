// GUI_LAYOUT workbooks: a layout saved and read back (.xlsx and .xls), the
// sheet checked by independent readers (openpyxl, xlrd), sheets laid out by
// hand, bad workbooks, and the package services.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/tchar.h"
#include "platform/kits/workbook.h"
#include "platform/kits/ximage.h"
#include "test_env.h"
#include "design_text.h"
#include "ui_layout_workbook.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"

namespace {

using platform::workbook::Book;
using platform::workbook::BookKind;
using platform::workbook::Sheet;

// Widens one byte to one char16_t with no UTF-8 decoding, so it is exact for ASCII only. Korean
// text in these tests comes from u"" literals instead.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
// Null and empty text both become an empty string, so EXPECT_TEXT treats an unset field and an
// empty one as equal.
std::u16string V(const TCHAR* t) { return t ? std::u16string(t) : std::u16string(); }
// Keeps the low byte of each unit, so it is meant for ASCII names such as those shown in traces.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }
// The copy comes from malloc, so whoever replaces such a field must release the old text with
// std::free first, as the tests below do.
TCHAR* Heap(const char16_t* t) { return t ? tcsdup(t) : nullptr; }

// A package map that frees what it holds.
struct Model {
  ui_res_pkg_map_t pkgs;
  // Filled by the loader. Keys and values are separate heap strings that belong to this object,
  // hence the two frees per entry.
  ui_res_text_map_t maps[3];
  ~Model() {
    CodeGenClearUICtrlsAll(&pkgs);
    for (auto& m : maps) {
      // The keys dangle from the first free until the map itself is destroyed, so no lookup or
      // insertion may follow this loop.
      for (auto& [k, v] : m) {
        std::free(k);
        std::free(v);
      }
    }
  }
};

// A control whose every written field has a value of its own, from `k`.
ui_res_info_s* MakeCtrl(int k, int type, int sceneNum, int groupNum) {
  // Nearly every field gets its own formula of k, so a value that lands in the wrong column shows
  // up as a mismatch. For k = 1 the position is 10, 21 and the size 101 x 41, the numbers the
  // Python script expects in row 17.
  ui_res_info_s* c = GfxNewUIResInfoDefault();
  const std::string n = std::to_string(k);
  c->ctrl_num = k;
  c->ctrl_type = type;
  c->scene_num = static_cast<BYTE>(sceneNum);
  c->group_num = groupNum;
  c->title = Heap((u"제목" + U16(n)).c_str());
  c->caption = Heap(U16("Caption " + n).c_str());
  c->is_used = k % 2;
  c->ctrl_id_text = Heap(U16("IDC_" + n).c_str());
  c->var_name = Heap(U16("m_v" + n).c_str());
  // Three flag patterns: k = 5 has a bare number instead of the named flags, multiples of three
  // lack the border, and the rest have all three named flags. The round trip thus covers both
  // named and unnamed bits.
  c->ui_flags = k == 5 ? 0x40u : (UI_FLAG_VISIBLE | UI_FLAG_CLICK | (k % 3 ? UI_FLAG_BORDER : 0));
  c->has_border = (k + 1) % 2;
  c->pos = {10 * k, 20 + k};
  c->size = {100 + k, 40 + k};
  c->no_disabled_image = k % 3 == 0;
  c->indicator_on = k % 4 == 0;
  c->indicator_size = {k, k + 1};
  c->sub_image_path = Heap(U16("sub/" + n + "_*.png").c_str());
  c->image_path = Heap(U16("img/" + n + "_*.png").c_str());
  c->sleep_time = 100 + k;
  // Halves here and eighths in line_spacing are exact in binary, so a trip through a cell can be
  // compared closely: k = 3 gives 1.5 and 1.375.
  c->anim_delay = 0.5 * k;
  c->bg_type = static_cast<BYTE>(k % 5);
  c->max_chars = 30 + k;
  // Areas count from 1 and entry 0 keeps its default. For k = 1 area 1 holds 104 to 107 and area 2
  // holds 204 to 207, which the script expects as "204, 205, 206 x 207".
  for (int a = 1; a <= 4; ++a)
    for (int i = 0; i < 4; ++i) c->text_area[a][i] = a * 100 + k * 4 + i;
  c->font_name = Heap(u"맑은 고딕");
  // The | binds tighter than ?:, so odd k gets bold alone and even k gets italic with underline.
  // The text format on the next line is chosen the same way.
  c->font_style[0] = k % 2 ? UI_FONT_BOLD : UI_FONT_ITALIC | UI_FONT_UNDERLINE;
  c->text_format[0] = k % 2 ? UI_TEXT_CENTER | UI_TEXT_VCENTER : UI_TEXT_RIGHT | UI_TEXT_WORDBREAK;
  for (int i = 0; i < 4; ++i) c->text_padding[i] = k + i;
  c->font_size[0] = 9 + k;
  c->line_spacing = 1.0 + k / 8.0;
  c->text_bg_refill_dir = k % 2 ? u'H' : u'V';
  // Three different bytes make a swap of red and blue visible. For k = 1 the value is 0x010203
  // with red in the low byte, which the sheet shows as "#030201".
  c->text_color = 0x010203u * static_cast<UINT>(k);
  c->bg_color = 0x00A0B0C0u + static_cast<UINT>(k);
  c->border_color = 0x00102030u + static_cast<UINT>(k);
  c->text_color_check = 0x00300000u + static_cast<UINT>(k);
  c->text_color_check_push = 0x00003000u + static_cast<UINT>(k);
  c->text_color_disabled = 0x00808080u + static_cast<UINT>(k);
  c->text_color_selected[0] = 0x00FF0000u + static_cast<UINT>(k);
  c->text_color_pressed = 0x0000FF00u + static_cast<UINT>(k);
  // The negative y checks that a sign survives the cell text.
  c->offset_pt = {k, -k};
  c->crop_pos = {2 * k, 3 * k};
  c->mid_gap = {k + 2, k + 3};
  c->click_script = Heap(U16("OnClick" + n + "();").c_str());
  // The text contains the separator set on the next line, so the parameter string must come back
  // whole and not cut at ";".
  c->params = Heap(U16("p" + n + ";q").c_str());
  c->param_separator = u';';
  c->comment = Heap((u"메모 " + U16(n)).c_str());
  c->header_css = Heap(U16("h" + n + " { color: red }").c_str());
  // Derived from the type and not from k, because the same code has to come out for a control that
  // was read back.
  CodeGenGetVarTypeCode(type, c->var_type_code);
  c->has_menu = k % 2 == 0;
  c->type_name = Heap(U16("Kind" + n).c_str());
  // ExpectCtrl demands 1 for each control that was read, so the built ones carry it too.
  c->in_layout = 1;
  return c;
}

// Builds one group with three controls, hooks it into the scene and returns it so that the caller
// can set extra fields. The counter k is advanced through the pointer, so control numbers run on
// from group to group.
ui_res_group_info_s* AddGroup(ui_res_info_list_pkg_s* pkg, ui_res_scene_info_s* scene, int num, BYTE kind,
                              const char16_t* name, int* k) {
  ui_res_group_info_s* g = GfxNewUIResGroupInfo();
  g->group_num = num;
  g->group_kind = kind;
  g->scene_num = static_cast<BYTE>(scene->scene_num);
  g->name = Heap(name);
  g->scene = scene;
  // Group 1 gets 1, 2, 800, 479, which the sheet shows as "1, 2, 800 x 479".
  g->rect[0] = num;
  g->rect[1] = 2 * num;
  g->rect[2] = 800;
  g->rect[3] = 480 - num;
  (*scene->groups)[num] = g;
  // The background type comes first because the front control is taken as bg_ctrl below, and
  // ExpectGroup checks the same after reading.
  const int types[] = {1, 7, 12};
  for (int type : types) {
    ui_res_info_s* c = MakeCtrl((*k)++, type, scene->scene_num, num);
    g->ctrls->push_back(c);
    // Group and package hold the same pointer, not two copies. Removing a control therefore means
    // taking it out of both lists and freeing it once.
    pkg->ctrls->push_back(c);
  }
  g->bg_ctrl = g->ctrls->front();
  return g;
}

// One package: scene 1 "Home" (groups 1 "Main" and 2 "Popup"), scene 3
// "Detail" (groups 1 "Info" and 4 "Menu"), three controls a group.
ui_res_info_list_pkg_s* MakePackage(Model* m, int pkgNum, const char16_t* sheet, const std::string& dir) {
  // Control numbers come out as Main 1 to 3, Popup 4 to 6, Info 7 to 9 and Menu 10 to 12. Later
  // tests rely on this, for example when they look for m_v12 in Menu. Two packages built this way
  // share group names, control numbers and image names.
  ui_res_info_list_pkg_s* p = GfxNewUIResPkgInfo();
  p->pkg_num = pkgNum;
  p->sheet_name = Heap(sheet);
  p->class_name = Heap(u"HomeWnd");
  p->base_class = Heap(u"QDialog");
  p->module_name = Heap(u"home");
  p->package_name = Heap(u"com.tarvel.home");
  p->screen_size[0] = 800;
  p->screen_size[1] = 480;
  p->base_screen_size[0] = 1024;
  p->base_screen_size[1] = 600;
  // Both folders lie under layout_dir, so the sheet can store them relative to it: the script
  // expects "res/home" and "out".
  p->res_dir = Heap(U16(dir + "/res/home").c_str());
  p->output_dir = Heap(U16(dir + "/out").c_str());
  p->app_name = Heap(u"홈 앱");
  p->languages = Heap(u"ko;en");
  p->start_class = Heap(u"Main");
  p->model_name = Heap(u"KV-100");
  p->core_class = Heap(u"CoreWnd");
  p->inherit_option = Heap(u"public");
  p->broadcast_msg = Heap(u"MSG_A;MSG_B");
  p->px_dp_text = Heap(u"1.5");
  // Must agree with px_dp_text above, since ExpectPackage compares the text and the number
  // separately.
  p->px_dp_ratio = 1.5;
  p->orientation = 1;
  p->singleton_mode = 2;
  p->is_live_wallpaper = 1;
  p->use_serial = 1;
  // A zero among ones shows a reader that sets each switch without looking at its cell.
  p->use_splash = 0;
  p->use_db = 1;
  p->db_script = Heap(u"init.sql");
  p->fullscreen_images = Heap(u"full_*.png");
  p->layout_dir = Heap(U16(dir + "/").c_str());
  int k = 1;
  // Scene numbers 1 and 3 leave a gap, so code that uses a scene's position as its number fails
  // the comparison.
  const struct {
    int num;
    BYTE kind;
    const char16_t* name;
  } scenes[] = {{1, 1, u"Home"}, {3, 5, u"Detail"}};
  for (const auto& s : scenes) {
    ui_res_scene_info_s* scene = GfxNewUIResSceneInfo();
    scene->scene_num = s.num;
    scene->scene_kind = s.kind;
    scene->name = Heap(s.name);
    scene->pkg = p;
    (*p->scenes)[s.num] = scene;
  }
  ui_res_group_info_s* main = AddGroup(p, p->scenes->at(1), 1, 1, u"Main", &k);
  // Main is the one group flagged as start group, in line with start_class above.
  main->is_start_group = 1;
  main->cell_text_1 = Heap(u"t1");
  main->cell_text_2 = Heap(u"t2");
  main->cell_num_1 = 1;
  main->cell_num_2 = 2;
  // Group numbers are unique only within a scene: both scenes have a group 1, so a group is found
  // by scene and number together.
  AddGroup(p, p->scenes->at(1), 2, 3, u"Popup", &k)->is_sub_widget = 1;
  AddGroup(p, p->scenes->at(3), 1, 4, u"Info", &k)->cell_num_4 = 9;
  AddGroup(p, p->scenes->at(3), 4, 6, u"Menu", &k)->cell_text_3 = Heap(u"third");
  // From here the Model frees the package. The returned pointer is borrowed and ends with the
  // Model.
  m->pkgs[pkgNum] = p;
  return p;
}

// Both macros need variables named got and want in scope. They print the field name, since one
// function holds dozens of such checks.
#define EXPECT_FIELD(f) EXPECT_EQ(got->f, want->f) << #f
#define EXPECT_TEXT(f) EXPECT_EQ(V(got->f), V(want->f)) << #f

// Compares one control that was read with the one that was written. The trace carries the control
// number, so a failure can be tied to its row.
void ExpectCtrl(const ui_res_info_s* got, const ui_res_info_s* want) {
  SCOPED_TRACE(want->ctrl_num);
  EXPECT_FIELD(ctrl_num);
  EXPECT_FIELD(ctrl_type);
  EXPECT_FIELD(scene_num);
  EXPECT_FIELD(group_num);
  EXPECT_EQ(got->in_layout, 1);
  EXPECT_TEXT(title);
  EXPECT_TEXT(caption);
  EXPECT_FIELD(is_used);
  EXPECT_TEXT(ctrl_id_text);
  EXPECT_TEXT(var_name);
  EXPECT_FIELD(ui_flags);
  EXPECT_FIELD(has_border);
  EXPECT_FIELD(pos.x);
  EXPECT_FIELD(pos.y);
  EXPECT_FIELD(size.cx);
  EXPECT_FIELD(size.cy);
  // pos_orig, size_orig and rect are not set by MakeCtrl. The reader has to derive them, so they
  // are compared with the written position and size: for k = 1 the right edge is 10 + 101 = 111.
  EXPECT_EQ(got->pos_orig.x, want->pos.x);
  EXPECT_EQ(got->size_orig.cy, want->size.cy);
  EXPECT_EQ(got->rect.right, want->pos.x + want->size.cx);
  EXPECT_FIELD(no_disabled_image);
  EXPECT_FIELD(indicator_on);
  EXPECT_FIELD(indicator_size.cx);
  EXPECT_FIELD(indicator_size.cy);
  EXPECT_TEXT(sub_image_path);
  EXPECT_TEXT(image_path);
  EXPECT_FIELD(sleep_time);
  EXPECT_DOUBLE_EQ(got->anim_delay, want->anim_delay);
  EXPECT_FIELD(bg_type);
  EXPECT_FIELD(max_chars);
  for (int a = 1; a <= 4; ++a)
    for (int i = 0; i < 4; ++i) EXPECT_EQ(got->text_area[a][i], want->text_area[a][i]) << "text area " << a;
  EXPECT_TEXT(font_name);
  EXPECT_FIELD(font_style[0]);
  EXPECT_FIELD(text_format[0]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(got->text_padding[i], want->text_padding[i]) << "padding " << i;
  EXPECT_FIELD(font_size[0]);
  EXPECT_DOUBLE_EQ(got->line_spacing, want->line_spacing);
  EXPECT_FIELD(text_bg_refill_dir);
  EXPECT_FIELD(text_color);
  EXPECT_FIELD(bg_color);
  EXPECT_FIELD(border_color);
  EXPECT_FIELD(text_color_check);
  EXPECT_FIELD(text_color_check_push);
  EXPECT_FIELD(text_color_disabled);
  EXPECT_FIELD(text_color_selected[0]);
  EXPECT_FIELD(text_color_pressed);
  EXPECT_FIELD(offset_pt.x);
  EXPECT_FIELD(offset_pt.y);
  EXPECT_FIELD(crop_pos.x);
  EXPECT_FIELD(crop_pos.y);
  EXPECT_FIELD(mid_gap.x);
  EXPECT_FIELD(mid_gap.y);
  EXPECT_TEXT(click_script);
  EXPECT_TEXT(params);
  EXPECT_FIELD(param_separator);
  EXPECT_TEXT(comment);
  EXPECT_TEXT(header_css);
  // A character array, so both sides are turned into strings; comparing the arrays directly would
  // compare addresses.
  EXPECT_EQ(std::u16string(got->var_type_code), std::u16string(want->var_type_code));
  EXPECT_FIELD(has_menu);
  EXPECT_TEXT(type_name);
}

// Compares a group's own fields, then its controls pair by pair, so the order of controls must
// survive as well.
void ExpectGroup(const ui_res_group_info_s* got, const ui_res_group_info_s* want) {
  SCOPED_TRACE(Narrow(V(want->name)));
  EXPECT_TEXT(name);
  EXPECT_FIELD(group_num);
  EXPECT_FIELD(group_kind);
  EXPECT_FIELD(scene_num);
  EXPECT_TEXT(cell_text_1);
  EXPECT_TEXT(cell_text_2);
  EXPECT_TEXT(cell_text_3);
  EXPECT_TEXT(cell_text_4);
  EXPECT_FIELD(cell_num_1);
  EXPECT_FIELD(cell_num_2);
  EXPECT_FIELD(cell_num_3);
  EXPECT_FIELD(cell_num_4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(got->rect[i], want->rect[i]) << "rect " << i;
  EXPECT_FIELD(is_start_group);
  EXPECT_FIELD(is_sub_widget);
  // Fatal on purpose: with fewer controls than expected, the at() calls of the next loop would
  // throw.
  ASSERT_EQ(got->ctrls->size(), want->ctrls->size());
  for (size_t i = 0; i < want->ctrls->size(); ++i) ExpectCtrl(got->ctrls->at(i), want->ctrls->at(i));
  // Compared within the group that was read, since the written group's pointers mean nothing
  // there.
  EXPECT_EQ(got->bg_ctrl, got->ctrls->front());
}

// Compares a whole package from its header block down to the controls, and the back pointers from
// group to scene and from scene to package.
void ExpectPackage(const ui_res_info_list_pkg_s* got, const ui_res_info_list_pkg_s* want) {
  EXPECT_TEXT(sheet_name);
  EXPECT_TEXT(class_name);
  EXPECT_TEXT(base_class);
  EXPECT_TEXT(module_name);
  EXPECT_TEXT(package_name);
  EXPECT_FIELD(screen_size[0]);
  EXPECT_FIELD(screen_size[1]);
  EXPECT_FIELD(base_screen_size[0]);
  EXPECT_FIELD(base_screen_size[1]);
  EXPECT_TEXT(res_dir);
  EXPECT_TEXT(output_dir);
  EXPECT_TEXT(app_name);
  EXPECT_TEXT(languages);
  EXPECT_TEXT(start_class);
  EXPECT_TEXT(model_name);
  EXPECT_TEXT(core_class);
  EXPECT_TEXT(inherit_option);
  EXPECT_TEXT(broadcast_msg);
  EXPECT_TEXT(px_dp_text);
  EXPECT_DOUBLE_EQ(got->px_dp_ratio, want->px_dp_ratio);
  EXPECT_FIELD(orientation);
  EXPECT_FIELD(singleton_mode);
  EXPECT_FIELD(is_live_wallpaper);
  EXPECT_FIELD(use_serial);
  EXPECT_FIELD(use_splash);
  EXPECT_FIELD(use_db);
  EXPECT_TEXT(db_script);
  EXPECT_TEXT(fullscreen_images);
  EXPECT_TEXT(layout_dir);
  ASSERT_EQ(got->scenes->size(), want->scenes->size());
  for (const auto& [num, ws] : *want->scenes) {
    // Stops before at() is asked for a number that is not there. The equal sizes checked above
    // also rule out additional scenes.
    ASSERT_EQ(got->scenes->count(num), 1u) << "scene " << num;
    const ui_res_scene_info_s* gs = got->scenes->at(num);
    EXPECT_EQ(V(gs->name), V(ws->name));
    EXPECT_EQ(gs->scene_kind, ws->scene_kind);
    EXPECT_EQ(gs->pkg, got);
    ASSERT_EQ(gs->groups->size(), ws->groups->size());
    for (const auto& [gnum, wg] : *ws->groups) {
      ASSERT_EQ(gs->groups->count(gnum), 1u) << "group " << gnum;
      ExpectGroup(gs->groups->at(gnum), wg);
      EXPECT_EQ(gs->groups->at(gnum)->scene, gs);
    }
  }
  // Only the length is needed, because the controls themselves were compared group by group.
  EXPECT_EQ(got->ctrls->size(), want->ctrls->size());
}

// python3 run from an argument vector, its output collected.
struct ChildRun {
  // -1 stands for a run without an exit code, such as a failed pipe or a child killed by a signal.
  int status = -1;
  std::string output;
};
// Runs argv[0] directly with no shell between, so paths need no quoting. No PATH search takes
// place, so argv[0] must be a full path, as Python() returns.
ChildRun RunArgv(const std::vector<std::string>& argv) {
  ChildRun r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    dup2(fds[1], 2);
    close(fds[0]);
    close(fds[1]);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // Returns only on failure. The child then leaves through _exit, so it does not run the test
    // process's exit handlers or flush its copied buffers a second time.
    execv(args[0], args.data());
    _exit(127);
  }
  // The parent must give up its write end, or the read loop below would never see the end of the
  // output.
  close(fds[1]);
  char buf[4096];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) r.output.append(buf, static_cast<size_t>(n));
  close(fds[0]);
  int status = 0;
  // Called after the output is drained, because a child blocked on a full pipe would never exit.
  waitpid(pid, &status, 0);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}
// Empty when neither path exists, and the calling test then skips itself.
std::string Python() {
  for (const char* p : {"/usr/bin/python3", "/bin/python3"})
    if (std::filesystem::exists(p)) return p;
  return {};
}

// A fixed time keeps the title row predictable. The single-digit hour, minute and second show the
// zero padding: 9, 8, 7 must be written as 09:08:07.
SYSTEMTIME Stamp() {
  SYSTEMTIME t{};
  t.wYear = 2026;
  t.wMonth = 12;
  t.wDay = 20;
  t.wHour = 9;
  t.wMinute = 8;
  t.wSecond = 7;
  return t;
}

// The parameter is the file extension, so the same test body covers both workbook formats.
class LayoutWorkbookTest : public ::testing::TestWithParam<const char*> {};

// The model written and read back: every field written compares equal.
TEST_P(LayoutWorkbookTest, RoundTripKeepsEveryField) {
  const std::string dir = korvath::testing::MakeTempDir("layoutbook_rt");
  const std::u16string path = U16(dir + "/ui_guide" + GetParam());
  Model src;
  MakePackage(&src, 1, u"HOME", dir);
  ui_res_info_list_pkg_s* second = MakePackage(&src, 2, u"둘째 화면", dir);
  // The package owns its texts, so the old one is freed before it is replaced. The new class name
  // sets the second sheet apart from the first.
  std::free(second->class_name);
  second->class_name = Heap(u"SecondWnd");
  const SYSTEMTIME now = Stamp();
  // The path is source and target at once although no such file exists yet, so the save has to
  // start a new book. The result is the number of packages written.
  ASSERT_EQ(CodeGenSaveUILayoutToExcel(path.c_str(), path.c_str(), &src.pkgs, nullptr, &now, nullptr, FALSE, 1, FALSE,
                                       TRUE, TRUE),
            2);
  Model got;
  int info = -1, count = -1;
  // The TRUE asks for every sheet, while the name only picks the package that is returned. info
  // receives the number of packages and count the number of controls.
  ui_res_info_list_pkg_s* pkg = CodeGenLoadUILayoutFromExcel(path.c_str(), u"둘째 화면", &info, TRUE, &got.pkgs,
                                                             &got.maps[0], &got.maps[1], &got.maps[2], &count, 1, 1);
  ASSERT_NE(pkg, nullptr);
  EXPECT_EQ(info, 2);
  // Two packages of four groups with three controls each: 2 x 4 x 3 = 24.
  EXPECT_EQ(count, 24);
  EXPECT_EQ(V(pkg->sheet_name), u"둘째 화면");  // the named sheet, not the first
  ASSERT_EQ(got.pkgs.size(), 2u);
  ExpectPackage(got.pkgs.at(1), src.pkgs.at(1));
  ExpectPackage(got.pkgs.at(2), src.pkgs.at(2));
  // The text maps: group class -> sheet, image -> variable, group.variable -> title.
  EXPECT_EQ(V(got.maps[0].at(const_cast<TCHAR*>(u"Popup"))), u"HOME");
  // Keys are character pointers, so a lookup by literal needs a map that compares text and not
  // addresses. Both packages hold Popup, and the lookup above expects the sheet of the first.
  EXPECT_EQ(V(got.maps[1].at(const_cast<TCHAR*>(u"img/2_*.png"))), u"m_v2");
  EXPECT_EQ(V(got.maps[2].at(const_cast<TCHAR*>(u"Menu.m_v12"))), u"제목12");

  // Only one package, into the same workbook: the other sheet stays as it was.
  std::free(src.pkgs.at(1)->app_name);
  src.pkgs.at(1)->app_name = Heap(u"바뀐 앱");
  // Control 12 is last in the group's list and in the package's list, since Menu was added last.
  // One free and two pop_back calls therefore remove the same control, and bg_ctrl stays valid
  // because it points to the front.
  GfxFreeUIResInfo(src.pkgs.at(1)->scenes->at(3)->groups->at(4)->ctrls->back());
  src.pkgs.at(1)->scenes->at(3)->groups->at(4)->ctrls->pop_back();
  src.pkgs.at(1)->ctrls->pop_back();
  // Naming a package limits the save to it, hence 1 although the map holds two.
  ASSERT_EQ(CodeGenSaveUILayoutToExcel(path.c_str(), path.c_str(), &src.pkgs, src.pkgs.at(1), &now, nullptr, FALSE, 1,
                                       FALSE, FALSE, TRUE),
            1);
  Model again;
  // Loads into a fresh Model, so nothing from the first read can hide a difference.
  EXPECT_NE(CodeGenLoadUILayoutFromExcel(path.c_str(), u"", &info, TRUE, &again.pkgs, nullptr, nullptr, nullptr,
                                         &count, 1, 1),
            nullptr);
  EXPECT_EQ(count, 23);  // the removed control's row is gone, no stale row left behind
  ExpectPackage(again.pkgs.at(1), src.pkgs.at(1));
  // The second package was left out of the last save, so its sheet must still match the model in
  // full.
  ExpectPackage(again.pkgs.at(2), src.pkgs.at(2));
}

// Test names may not contain a dot, so the first character is skipped: ".xlsx" becomes "xlsx".
INSTANTIATE_TEST_SUITE_P(Kinds, LayoutWorkbookTest, ::testing::Values(".xlsx", ".xls"),
                         [](const auto& info) { return std::string(info.param + 1); });

// openpyxl and xlrd read the merges, the header block, row 16 and row 17 and
// the fonts of what was written.
TEST(LayoutWorkbookReaders, IndependentReadersSeeTheSheet) {
  // Reading with other libraries catches mistakes that the writer and reader under test might
  // share, which a round trip cannot show.
  const std::string python = Python();
  if (python.empty()) GTEST_SKIP() << "python3 is not installed";
  const std::string dir = korvath::testing::MakeTempDir("layoutbook_py");
  Model src;
  MakePackage(&src, 1, u"HOME", dir);
  const SYSTEMTIME now = Stamp();
  for (const char* ext : {".xlsx", ".xls"}) {
    const std::u16string path = U16(dir + "/ui_guide" + ext);
    // A null source means a new book, so the file holds the HOME sheet and nothing else, which the
    // script checks by the sheet names.
    ASSERT_EQ(CodeGenSaveUILayoutToExcel(nullptr, path.c_str(), &src.pkgs, nullptr, &now, nullptr, FALSE, 1, FALSE,
                                         TRUE, TRUE),
              1);
  }
  // Takes the kind and the file path as arguments, gathers all mismatches before it prints, and
  // exits with 1 if there are some. The expected merges follow from twelve controls in rows 17 to
  // 28: six rows per scene and three per group. Cells below the first of a merged run must read as
  // empty, for instance row 18, column 1. Rows and columns count from 0 as in the C++ code, so 1
  // is added for openpyxl.
  const char* script = R"PY(
import sys
problems = []
def check(name, got, want):
    if got != want:
        problems.append("%s: got %r, want %r" % (name, got, want))
# Merged runs, 0-based inclusive (first row, last row, column): scene cells in
# column 1, group cells and their rects in columns 2 and 3.
want_merges = sorted([(17, 22, 1), (23, 28, 1)] +
                     [(a, a + 2, c) for a in (17, 20, 23, 26) for c in (2, 3)])
cells = {
  (0, 0): "GUI_LAYOUT", (0, 1): "2026-12-20 09:08:07",
  (1, 0): "Class Name", (1, 1): "HomeWnd", (4, 0): "Package Name/App Name/Version", (4, 1): "com.tarvel.home",
  (5, 0): "Screen Size", (5, 1): "800 x 480", (6, 1): "1024 x 600", (7, 1): "res/home", (8, 1): "out",
  (11, 0): "시작클래스", (11, 1): "Main", (1, 3): "핵심클래스", (6, 4): "landscape, singleton2, live.wallpaper",
  (1, 6): "UI/데이터 형태", (2, 6): "클래스 타이틀",
  (16, 0): "No", (16, 1): "Scene", (16, 2): "Group", (16, 6): "Type", (16, 46): "메뉴", (16, 49): "텍스트영역4",
  (17, 1): "1=A:Home", (17, 2): "1=A:Main@t1@t2/1/2", (17, 3): "1, 2, 800 x 479", (17, 4): "제목1",
  (17, 6): "Background", (17, 7): "O", (17, 12): "10, 21", (17, 13): "101 x 41", (17, 18): "img/1_*.png",
  (17, 30): "#030201", (17, 46): "X", (17, 47): "204, 205, 206 x 207",
  (18, 6): 7.0, (18, 1): "", (20, 2): "2=D:Popup", (23, 1): "3=P:Detail",
}
kind = sys.argv[1]
if kind == "xlsx":
    import openpyxl
    wb = openpyxl.load_workbook(sys.argv[2])
    check("sheets", wb.sheetnames, ["HOME"])
    ws = wb["HOME"]
    merges = sorted((r.min_row - 1, r.max_row - 1, r.min_col - 1) for r in ws.merged_cells.ranges
                    if r.min_col == r.max_col)
    check("merges", merges, want_merges)
    for (r, c), want in cells.items():
        v = ws.cell(row=r + 1, column=c + 1).value
        check("cell %d,%d" % (r, c), "" if v is None else v, want)
    title, cell = ws.cell(row=1, column=1).font, ws.cell(row=18, column=5).font
    check("title font", (title.name, title.sz), ("굴림", 16))
    check("cell font", (cell.name, cell.sz), ("바탕", 11))
    check("label bold", ws.cell(row=2, column=1).font.b, True)
else:
    import xlrd
    book = xlrd.open_workbook(sys.argv[2], formatting_info=True)
    check("sheets", book.sheet_names(), ["HOME"])
    sh = book.sheet_by_name("HOME")
    merges = sorted((rlo, rhi - 1, clo) for rlo, rhi, clo, chi in sh.merged_cells if chi - clo == 1)
    check("merges", merges, want_merges)
    for (r, c), want in cells.items():
        check("cell %d,%d" % (r, c), sh.cell_value(r, c), want)
    def font(r, c):
        f = book.font_list[book.xf_list[sh.cell_xf_index(r, c)].font_index]
        return (f.name, f.height // 20)
    check("title font", font(0, 0), ("굴림", 16))
    check("cell font", font(17, 4), ("바탕", 11))
    check("label bold", book.font_list[book.xf_list[sh.cell_xf_index(1, 0)].font_index].bold, 1)
print("\n".join(problems) if problems else "OK")
sys.exit(1 if problems else 0)
)PY";
  const std::string scriptPath = korvath::testing::WriteFile(dir + "/check.py", script);
  for (const char* kind : {"xlsx", "xls"}) {
    SCOPED_TRACE(kind);
    // The path is rebuilt from the kind and must match the names that the save loop above
    // produced.
    const ChildRun r = RunArgv({python, scriptPath, kind, dir + "/ui_guide." + kind});
    // The script's list of mismatches becomes the failure message.
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output, "OK\n");
  }
}

// A sheet laid out by hand: columns in another order, some missing, merged
// runs with empty cells below their first, a row without a type, extra
// labels of the package block elsewhere in rows 0..15.
TEST(LayoutWorkbookRead, TitlesFindMovedAndMissingColumns) {
  const std::string dir = korvath::testing::MakeTempDir("layoutbook_hand");
  // The old binary format is used here, so the file must be named .xls below.
  auto book = Book::Create(BookKind::Binary);
  Sheet* s = book->addSheet(u"Hand");
  s->writeStr(0, 0, u"GUI_LAYOUT");
  // Spaces around the label, lower case and an unusual place: the label must still be found, with
  // its value in the cell to the right.
  s->writeStr(3, 8, u" class name ");
  s->writeStr(3, 9, u"HandWnd");
  s->writeStr(4, 0, u"Screen Size");
  // Written without spaces around the x, unlike the form the writer produces. No base screen size
  // is given, so that has to fall back to this one.
  s->writeStr(4, 1, u"640x360");
  s->writeStr(5, 0, u"Image Folder Name");
  s->writeStr(5, 1, u"res");
  // Column titles belong in row 16 and controls start in row 17. There is no "No" column, so
  // control numbers have to be counted.
  const char16_t* titles[] = {u"Type", u"Title", u"Group", u"Scene", u"위치", u"크기", u"UI-Flags", u"변수명"};
  for (int c = 0; c < 8; ++c) s->writeStr(16, c, titles[c]);
  // The first row opens scene 2 and group 1, and blank scene and group cells continue the run
  // above. The last row opens group 3 and leaves the scene blank, so it stays in scene 2. In
  // "3=W:second/4/5" the number comes before "=", the kind letter before ":", and the slashes lead
  // the two cell numbers.
  const std::vector<std::vector<std::u16string>> rows = {
      {u"Background", u"bg", u"1=L:first@a", u"2=F:scene", u"0, 0", u"640 x 360", u"", u"m_bg"},
      {u"12", u"ok", u"", u"", u"5,6", u"7x8", u"visible,click", u""},
      {u"", u"no type", u"", u"", u"1,1", u"1x1", u"", u""},
      {u"7", u"next", u"3=W:second/4/5", u"", u"9,9", u"2 x 3", u"0x21", u""}};
  // Empty strings are not written, so those cells are truly absent, as in a sheet made by hand.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      if (!rows[r][c].empty()) s->writeStr(17 + static_cast<int>(r), static_cast<int>(c), rows[r][c]);
  // Row 20 is the fourth data row. This replaces its text "7", so types are read from a name, a
  // digit text and a number in one sheet.
  s->writeNum(20, 0, 7);  // a number type cell
  const std::string path = dir + "/hand.xls";
  ASSERT_TRUE(book->saveUtf8(path));

  Model m;
  int info = 0, count = 0;
  // The sheet is called "Hand" and asked for as "HAND", so the name must match without regard to
  // case.
  ui_res_info_list_pkg_s* pkg = CodeGenLoadUILayoutFromExcel(U16(path).c_str(), u"HAND", &info, FALSE, &m.pkgs,
                                                             nullptr, nullptr, nullptr, &count, 1, 1);
  ASSERT_NE(pkg, nullptr);
  // Four rows minus the one without a type.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(V(pkg->class_name), u"HandWnd");
  EXPECT_EQ(pkg->screen_size[0], 640);
  EXPECT_EQ(pkg->base_screen_size[1], 360);
  // The sheet says only "res", so the reader has to join it to the folder of the workbook.
  EXPECT_EQ(V(pkg->res_dir), U16(dir + "/res"));
  ASSERT_EQ(pkg->scenes->count(2), 1u);
  const ui_res_scene_info_s* scene = pkg->scenes->at(2);
  // The letter F gives kind 4 for a scene; below, L gives 2 and W gives 6 for groups.
  EXPECT_EQ(scene->scene_kind, 4);
  // The cell says "scene", so the reader raises the first letter. The same happens to the group
  // name "first".
  EXPECT_EQ(V(scene->name), u"Scene");
  ASSERT_EQ(scene->groups->size(), 2u);
  const ui_res_group_info_s* first = scene->groups->at(1);
  EXPECT_EQ(first->group_kind, 2);
  EXPECT_EQ(V(first->name), u"First");
  EXPECT_EQ(V(first->cell_text_1), u"a");
  // The background and the "12" row; the row without a type adds no control.
  ASSERT_EQ(first->ctrls->size(), 2u);
  const ui_res_info_s* ok = first->ctrls->at(1);
  EXPECT_EQ(ok->ctrl_type, 12);
  EXPECT_EQ(ok->ctrl_num, 2);  // no "No" column: counted
  EXPECT_EQ(ok->pos.x, 5);
  EXPECT_EQ(ok->size.cy, 8);
  EXPECT_EQ(ok->ui_flags, UI_FLAG_VISIBLE | UI_FLAG_CLICK);
  EXPECT_EQ(ok->font_size[0], 10);  // missing column: the default
  EXPECT_EQ(ok->is_used, 1);
  EXPECT_EQ(ok->in_layout, 1);
  const ui_res_group_info_s* second = scene->groups->at(3);
  EXPECT_EQ(second->group_kind, 6);
  EXPECT_EQ(second->cell_num_1, 4);
  EXPECT_EQ(second->cell_num_2, 5);
  ASSERT_EQ(second->ctrls->size(), 1u);
  // Flags may also stand in the cell as a hexadecimal number instead of names.
  EXPECT_EQ(second->ctrls->front()->ui_flags, 0x21u);
  // The first background control found serves the group, the scene and the package alike.
  EXPECT_EQ(scene->bg_ctrl, first->ctrls->front());
  EXPECT_EQ(pkg->bg_ctrl, first->ctrls->front());
}

// The header writer's default background row reads back as the background
// control the new-document command describes.
TEST(LayoutWorkbookWrite, HeaderWithInformationBlockAndDefaultRow) {
  const std::string dir = korvath::testing::MakeTempDir("layoutbook_hdr");
  auto book = Book::Create(BookKind::Xml);
  Sheet* s = book->addSheet(u"MAIN_MENU_2");
  UILayoutFormats_s formats{};
  // Formats belong to one book, so they are made from the book whose sheet is about to be written.
  ASSERT_EQ(CodeGenMakeUILayoutFormats(book.get(), nullptr, &formats), 1);
  ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
  pkg->res_dir = Heap(U16(dir + "/main_menu_2").c_str());
  // The result 18 is the row after the last one written: row 16 has the column titles and row 17
  // the default background.
  EXPECT_EQ(CodeGenWriteUILayoutPkgHeaderToExcel(s, pkg, u"GUI_LAYOUT", u"MAIN_MENU_2", u"com.tarvel.main_menu_2",
                                                 u"MAIN_MENU_2", u"main_menu_2", u"CxWallpadWnd", u"main_menu_2",
                                                 1280, 720, U16(dir + "/").c_str(), &formats, TRUE, TRUE),
            18);
  GfxDeleteUIResPkgInfo(pkg);
  EXPECT_EQ(std::u16string(s->readStr(7, 1)), u"main_menu_2");  // relative to the folder given
  EXPECT_EQ(std::u16string(s->readStr(1, 6)), u"UI/데이터 형태");
  // The cell has to carry the very format object made above, so pointers are compared.
  EXPECT_EQ(s->cellFormat(16, 5), formats.column_title);
  // With no sheet the writer returns 0 and must not touch its other arguments, which are null as
  // well.
  EXPECT_EQ(CodeGenWriteUILayoutPkgHeaderToExcel(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, 0, 0, nullptr, nullptr, FALSE, FALSE),
            0);
  const std::string path = dir + "/ui_guide.xlsx";
  ASSERT_TRUE(book->saveUtf8(path));

  Model m;
  int count = 0;
  ui_res_info_list_pkg_s* got = CodeGenLoadUILayoutFromExcel(U16(path).c_str(), u"MAIN_MENU_2", nullptr, FALSE,
                                                             &m.pkgs, nullptr, nullptr, nullptr, &count, 1, 1);
  ASSERT_NE(got, nullptr);
  // The default row is the only control, and it has to be a complete one that the loader accepts.
  ASSERT_EQ(count, 1);
  EXPECT_EQ(V(got->class_name), u"main_menu_2");
  EXPECT_EQ(V(got->base_class), u"CxWallpadWnd");
  EXPECT_EQ(V(got->package_name), u"com.tarvel.main_menu_2");
  EXPECT_EQ(got->screen_size[0], 1280);
  // Stored relative in the sheet, so the loader has to make it absolute again from the workbook's
  // folder.
  EXPECT_EQ(V(got->res_dir), U16(dir + "/main_menu_2"));
  const ui_res_scene_info_s* scene = got->scenes->at(1);
  // Only the first letter is raised; the remainder of main_menu_2 stays as it is.
  EXPECT_EQ(V(scene->name), u"Main_menu_2");
  const ui_res_group_info_s* group = scene->groups->at(1);
  // The default group spans the 1280 x 720 screen passed to the header writer, and so does the
  // background control below.
  EXPECT_EQ(group->rect[2], 1280);
  EXPECT_EQ(group->rect[3], 720);
  const ui_res_info_s* bg = group->ctrls->front();
  EXPECT_EQ(bg->ctrl_type, 1);
  EXPECT_EQ(bg->ctrl_num, 1);
  EXPECT_EQ(V(bg->title), u"배경");
  EXPECT_EQ(V(bg->ctrl_id_text), u"bg");
  EXPECT_EQ(V(bg->var_name), u"m_bg");
  EXPECT_EQ(V(bg->image_path), u"bg.png");
  EXPECT_EQ(bg->size.cx, 1280);
  EXPECT_EQ(bg->size.cy, 720);
  EXPECT_EQ(bg->is_used, 1);
  EXPECT_EQ(bg->ui_flags, UI_FLAG_CLICK);
  // The type code is not in question only for built controls: for type 1 read from the default row
  // it has to come out as "bm".
  EXPECT_EQ(std::u16string(bg->var_type_code), u"bm");
}

// Unreadable workbooks and missing sheets: the map is left as it was; a save
// over a source that cannot be read writes nothing.
TEST(LayoutWorkbookRead, BadWorkbooksAndMissingSheets) {
  const std::string dir = korvath::testing::MakeTempDir("layoutbook_bad");
  // Starts like a zip archive and then breaks off, so looking at the first bytes alone is not
  // enough to accept it. The .xls beside it is 600 equal bytes.
  const std::string corrupt = korvath::testing::WriteFile(dir + "/corrupt.xlsx", "PK\x03\x04 broken");
  const std::string binary = korvath::testing::WriteFile(dir + "/corrupt.xls", std::string(600, '\xD0'));
  Model src;
  MakePackage(&src, 1, u"HOME", dir);
  const std::string good = dir + "/good.xlsx";
  ASSERT_EQ(CodeGenSaveUILayoutToExcel(nullptr, U16(good).c_str(), &src.pkgs, nullptr, nullptr, nullptr, FALSE, 1,
                                       FALSE, TRUE, FALSE),
            1);
  struct Case {
    std::string path;
    const char16_t* sheet;
    int count;
  } cases[] = {{corrupt, u"HOME", -1}, {binary, u"HOME", -1}, {dir + "/none.xlsx", u"HOME", -1},
               {good, u"NOPE", 0},     {good, nullptr, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Model m;
    // A package already in the map must survive the failed load, so the size is still 1
    // afterwards.
    m.pkgs[7] = GfxNewUIResPkgInfo();
    // Start values that the loader never reports here, so the checks below prove that it sets both
    // outputs on failure too.
    int info = -5, count = -5;
    EXPECT_EQ(CodeGenLoadUILayoutFromExcel(U16(c.path).c_str(), c.sheet, &info, FALSE, &m.pkgs, nullptr, nullptr,
                                           nullptr, &count, 1, 1),
              nullptr);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(info, 0);
    EXPECT_EQ(m.pkgs.size(), 1u);
  }
  // A save whose source cannot be read, and saves without a map or target.
  const std::string before = korvath::testing::ReadFile(good);
  // The source is corrupt and the target is a good file. The save must give up before it touches
  // the target, so its bytes stay the same and no backup appears.
  EXPECT_EQ(CodeGenSaveUILayoutToExcel(U16(corrupt).c_str(), U16(good).c_str(), &src.pkgs, nullptr, nullptr, nullptr,
                                       TRUE, 1, TRUE, TRUE, TRUE),
            0);
  EXPECT_EQ(korvath::testing::ReadFile(good), before);
  EXPECT_FALSE(std::filesystem::exists(good + ".bak"));
  // Without a package map there is nothing to save; the next call has a map but an empty target
  // name. Both return 0.
  EXPECT_EQ(CodeGenSaveUILayoutToExcel(nullptr, U16(good).c_str(), nullptr, nullptr, nullptr, nullptr, FALSE, 1, FALSE,
                                       TRUE, TRUE),
            0);
  EXPECT_EQ(CodeGenSaveUILayoutToExcel(nullptr, u"", &src.pkgs, nullptr, nullptr, nullptr, FALSE, 1, FALSE, TRUE,
                                       TRUE),
            0);
  // A target in a folder that does not exist: nothing written, 0.
  EXPECT_EQ(CodeGenSaveUILayoutToExcel(nullptr, U16(dir + "/no/such/dir/x.xlsx").c_str(), &src.pkgs, nullptr, nullptr,
                                       nullptr, FALSE, 1, FALSE, TRUE, TRUE),
            0);
}

// Saving into a workbook of other sheets: they stay, the package's sheet is
// replaced, the old file is kept as ".bak", the design text is written.
TEST(LayoutWorkbookWrite, SaveKeepsOtherSheetsBackupAndDesignText) {
  const std::string dir = korvath::testing::MakeTempDir("layoutbook_save");
  const std::string path = dir + "/ui_guide.xlsx";
  {
    auto book = Book::Create(BookKind::Xml);
    book->addSheet(u"Notes")->writeStr(2, 2, u"keep me");
    Sheet* old = book->addSheet(u"home");  // the package's sheet, another case
    // A remark typed in by a user, placed where the save must not wipe it although the rest of the
    // sheet is rewritten.
    old->writeStr(1, 7, u"작성자 메모");    // the information block's value column
    // Rows 17 to 59 are far more than the twelve controls to come, so leftovers would show in
    // lastRow.
    for (int r = 17; r < 60; ++r) old->writeStr(r, 6, u"Background");
    // The inner block ends right after this, which releases the book before the save opens the
    // same file.
    ASSERT_TRUE(book->saveUtf8(path));
  }
  // The bytes are kept now because the backup has to equal the old file exactly.
  const std::string before = korvath::testing::ReadFile(path);
  Model src;
  MakePackage(&src, 1, u"HOME", dir);
  // Here the last argument is FALSE, which turns merging off; the Python test passes TRUE and
  // expects merges.
  ASSERT_EQ(CodeGenSaveUILayoutToExcel(U16(path).c_str(), U16(path).c_str(), &src.pkgs, nullptr, nullptr, nullptr,
                                       TRUE, 1, TRUE, TRUE, FALSE),
            1);
  EXPECT_EQ(korvath::testing::ReadFile(path + ".bak"), before);
  auto book = Book::Create(BookKind::Xml);
  ASSERT_TRUE(book->loadUtf8(path));
  // The package's sheet "HOME" has to take the place of "home" and not be added as a third sheet.
  ASSERT_EQ(book->sheetCount(), 2);
  EXPECT_EQ(std::u16string(book->sheet(0)->readStr(2, 2)), u"keep me");
  const Sheet* home = book->sheet(1);
  // The sheet keeps the spelling it had in the workbook.
  EXPECT_EQ(std::u16string(home->name()), u"home");
  EXPECT_EQ(std::u16string(home->readStr(1, 7)), u"작성자 메모");
  // lastRow is one past the last used row: twelve controls in rows 17 to 28 give 29.
  EXPECT_EQ(home->lastRow(), 17 + 12);  // the 43 old rows are gone
  EXPECT_EQ(home->mergeCount(), 0);     // no merges without the switch

  const std::string text = korvath::testing::ReadFile(dir + "/HOME_home_ui_pos.txt");
  EXPECT_NE(text.find("class = HomeWnd"), std::string::npos);
  // Scene 3 is the last scene of the package, so finding it shows that the text goes beyond the
  // first one.
  EXPECT_NE(text.find("++SCENE-NUM = 3"), std::string::npos);
  ui_res_info_list_pkg_s* read = GfxNewUIResPkgInfo();
  // The text is read back through its own reader, which returns the number of controls: four
  // groups of three.
  EXPECT_EQ(DesignTextReadFile(U16(dir + "/HOME_home_ui_pos.txt").c_str(), U16(dir + "/").c_str(), read, nullptr),
            12);
  GfxDeleteUIResPkgInfo(read);
}

// A workbook is saved in the format its name says: a loaded book of the
// other kind is refused (nothing written, an existing file kept); without a
// source the book is made for the name written.
TEST(LayoutWorkbookWrite, SaveUnderNameOfOtherKindIsRefused) {
  const std::string dir = korvath::testing::MakeTempDir("layoutbook_kind");
  Model src;
  MakePackage(&src, 1, u"HOME", dir);
  // The first bytes tell the real format whatever the name says: .xlsx is a zip archive, .xls a
  // compound file.
  const std::string zipMagic = "PK\x03\x04", cfbMagic = "\xD0\xCF\x11\xE0";
  for (const char* ext : {".xlsx", ".xls"}) {
    const std::u16string path = U16(dir + "/src" + ext);
    ASSERT_EQ(CodeGenSaveUILayoutToExcel(nullptr, path.c_str(), &src.pkgs, nullptr, nullptr, nullptr, FALSE, 1, FALSE,
                                         TRUE, TRUE),
              1);
  }
  EXPECT_EQ(korvath::testing::ReadFile(dir + "/src.xlsx").substr(0, 4), zipMagic);
  EXPECT_EQ(korvath::testing::ReadFile(dir + "/src.xls").substr(0, 4), cfbMagic);
  // Each direction is tried twice, once with a free target name and once with a file already
  // there.
  struct Case {
    const char* source;
    const char* target;
  } cases[] = {{"src.xlsx", "new.xls"}, {"src.xls", "new.xlsx"}, {"src.xlsx", "old.xls"}, {"src.xls", "old.xlsx"}};
  korvath::testing::WriteFile(dir + "/old.xls", "old bytes");
  korvath::testing::WriteFile(dir + "/old.xlsx", "old bytes");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const std::string target = dir + "/" + c.target;
    // Must be noted before the save; afterwards a file made by mistake would look as if it had
    // been there all along.
    const bool existed = std::filesystem::exists(target);
    EXPECT_EQ(CodeGenSaveUILayoutToExcel(U16(dir + "/" + c.source).c_str(), U16(target).c_str(), &src.pkgs, nullptr,
                                         nullptr, nullptr, TRUE, 1, FALSE, TRUE, TRUE),
              0);
    // The refusal has to leave the folder as it was: old contents unchanged, a free name still
    // free and no backup made.
    if (existed)
      EXPECT_TRUE(korvath::testing::ReadFile(target) == "old bytes") << "the file there was replaced";
    else
      EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists(target + ".bak"));
  }
  // A file already named against its kind is saved over itself as it is:
  // the save makes no file of a new mismatch and the document stays savable.
  std::filesystem::copy_file(dir + "/src.xlsx", dir + "/misnamed.xls");
  // A zip workbook under an .xls name. Source and target are the same file, so the save is allowed
  // and must return 1.
  const std::u16string misnamed = U16(dir + "/misnamed.xls");
  EXPECT_EQ(CodeGenSaveUILayoutToExcel(misnamed.c_str(), misnamed.c_str(), &src.pkgs, nullptr, nullptr, nullptr, FALSE,
                                       1, FALSE, TRUE, TRUE),
            1);
  // The content stays a zip archive, so the format follows the loaded book here and not the name.
  EXPECT_EQ(korvath::testing::ReadFile(dir + "/misnamed.xls").substr(0, 4), zipMagic);
  // A source that does not exist yet: the file written has the kind of its name.
  for (const char* ext : {".xlsx", ".xls"}) {
    SCOPED_TRACE(ext);
    const std::string target = dir + "/fresh" + ext;
    // The missing source carries the opposite extension, so a save that took the format from the
    // source name would fail the check of the first bytes.
    const std::string other = std::string(ext) == ".xls" ? "/absent.xlsx" : "/absent.xls";
    ASSERT_EQ(CodeGenSaveUILayoutToExcel(U16(dir + other).c_str(), U16(target).c_str(), &src.pkgs, nullptr, nullptr,
                                         nullptr, FALSE, 1, FALSE, TRUE, TRUE),
              1);
    EXPECT_EQ(korvath::testing::ReadFile(target).substr(0, 4), std::string(ext) == ".xls" ? cfbMagic : zipMagic);
    Model m;
    int count = 0;
    // The right first bytes do not prove a whole workbook, so the file is loaded as well and must
    // give its twelve controls.
    EXPECT_NE(CodeGenLoadUILayoutFromExcel(U16(target).c_str(), u"HOME", nullptr, FALSE, &m.pkgs, nullptr, nullptr,
                                           nullptr, &count, 1, 1),
              nullptr);
    EXPECT_EQ(count, 12);
  }
}

// Saving again and again reuses the fonts and formats a save made before:
// the book does not grow towards the layer's format limit.
TEST(LayoutWorkbookWrite, RepeatedSavesReuseFormats) {
  const std::string dir = korvath::testing::MakeTempDir("layoutbook_fmt");
  Model src;
  MakePackage(&src, 1, u"HOME", dir);
  for (const char* ext : {".xlsx", ".xls"}) {
    SCOPED_TRACE(ext);
    const std::u16string path = U16(dir + "/ui_guide" + ext);
    int formats = -1, fonts = -1;
    // Four saves onto the same path. The first makes the file, and each later one loads what the
    // save before it left.
    for (int round = 0; round < 4; ++round) {
      ASSERT_EQ(CodeGenSaveUILayoutToExcel(path.c_str(), path.c_str(), &src.pkgs, nullptr, nullptr, nullptr, FALSE, 1,
                                           FALSE, TRUE, TRUE),
                1);
      auto book = Book::CreateForPath(path);
      ASSERT_TRUE(book->load(path));
      // Round 0 only sets the baseline, so the -1 start values are never compared.
      if (round > 0) {
        EXPECT_EQ(book->formatCount(), formats) << "save " << round;
        EXPECT_EQ(book->fontCount(), fonts) << "save " << round;
      }
      // Each round is compared with the one before it, so even a single added format fails at the
      // round that added it.
      formats = book->formatCount();
      fonts = book->fontCount();
    }
  }
  // The same book given the formats twice (a sheet added to a loaded book).
  auto book = Book::Create(BookKind::Binary);
  UILayoutFormats_s first{}, second{};
  ASSERT_EQ(CodeGenMakeUILayoutFormats(book.get(), nullptr, &first), 1);
  // Taken after the first set was made, so the second request must add nothing.
  const int formats = book->formatCount(), fonts = book->fontCount();
  ASSERT_EQ(CodeGenMakeUILayoutFormats(book.get(), nullptr, &second), 1);
  EXPECT_EQ(book->formatCount(), formats);
  EXPECT_EQ(book->fontCount(), fonts);
  // Equal pointers mean that the existing format was found again and not made a second time.
  EXPECT_EQ(second.label, first.label);
  EXPECT_EQ(second.cell, first.cell);
  // Reuse must not go too far: formats that differ in font have to remain different objects.
  EXPECT_NE(second.label, second.value);  // a bold label and a plain value stay apart
  EXPECT_NE(second.header_title, second.cell);
  UserFontNames_s other{};
  CodeGenDefaultUserFontNames(&other);
  // Only this size departs from the defaults. The cell format has to change with it, while the
  // title format must still be the first one.
  other.font_size_1 = 9;
  UILayoutFormats_s third{};
  ASSERT_EQ(CodeGenMakeUILayoutFormats(book.get(), &other, &third), 1);
  EXPECT_NE(third.cell, first.cell);
  EXPECT_EQ(third.cell->font()->size(), 9);
  EXPECT_EQ(third.header_title, first.header_title);  // the title font did not change
}

// Every sheet read and every package saved: a sheet of the workbook that is
// no GUI_LAYOUT sheet (a string table beside the layout) reads as a package
// without controls, and the save leaves it as it was.
TEST(LayoutWorkbookWrite, AllPackagesSaveLeavesOtherSheetsAlone) {
  const std::string dir = korvath::testing::MakeTempDir("layoutbook_other");
  for (const char* ext : {".xlsx", ".xls"}) {
    SCOPED_TRACE(ext);
    const std::u16string path = U16(dir + "/ui_guide" + ext);
    {
      // The inner block releases the model and the book before the file is loaded anew below.
      Model src;
      MakePackage(&src, 1, u"HOME", dir);
      ASSERT_EQ(CodeGenSaveUILayoutToExcel(nullptr, path.c_str(), &src.pkgs, nullptr, nullptr, nullptr, FALSE, 1,
                                           FALSE, TRUE, TRUE),
                1);
      auto book = Book::CreateForPath(path);
      ASSERT_TRUE(book->load(path));
      Sheet* strings = book->addSheet(u"STRINGS");
      // Forty rows run through the header block, the title row 16 and the control rows from 17 on,
      // so a layout written over this sheet would damage some of them.
      for (int r = 0; r < 40; ++r) {
        strings->writeStr(r, 0, U16("IDS_" + std::to_string(r)));
        strings->writeStr(r, 1, U16("text " + std::to_string(r)));
      }
      ASSERT_TRUE(book->save(path));
    }
    Model m;
    int info = 0, count = 0;
    ASSERT_NE(CodeGenLoadUILayoutFromExcel(path.c_str(), u"HOME", &info, TRUE, &m.pkgs, nullptr, nullptr, nullptr,
                                           &count, 1, 1),
              nullptr);
    // Both sheets count as packages, but only HOME brings controls.
    ASSERT_EQ(info, 2);
    EXPECT_EQ(count, 12);
    // No single package is named, so both are offered for saving, yet 1 is returned because only
    // the layout sheet is written.
    EXPECT_EQ(CodeGenSaveUILayoutToExcel(path.c_str(), path.c_str(), &m.pkgs, nullptr, nullptr, nullptr, FALSE, 1,
                                         FALSE, TRUE, TRUE),
              1);
    auto book = Book::CreateForPath(path);
    ASSERT_TRUE(book->load(path));
    const Sheet* strings = book->findSheet(u"STRINGS");
    ASSERT_NE(strings, nullptr);
    // An exclusive bound like lastRow elsewhere: rows 0 to 39 give 40 and two columns give 2.
    EXPECT_EQ(strings->lastRow(), 40);
    EXPECT_EQ(strings->lastCol(), 2);
    // Rows around the borders of the layout's areas: the end of the header block, the title row
    // and the first control row, plus both ends of the sheet.
    for (int r : {0, 1, 15, 16, 17, 39}) {
      EXPECT_EQ(V(strings->readStr(r, 0)), U16("IDS_" + std::to_string(r))) << "row " << r;
      EXPECT_EQ(V(strings->readStr(r, 1)), U16("text " + std::to_string(r))) << "row " << r;
    }
    Model again;
    EXPECT_NE(CodeGenLoadUILayoutFromExcel(path.c_str(), u"HOME", &info, FALSE, &again.pkgs, nullptr, nullptr, nullptr,
                                           &count, 1, 1),
              nullptr);
    EXPECT_EQ(count, 12);
  }
}

// ---- package services

TEST(LayoutPkgServices, StartClassAndClassLookup) {
  Model m;
  // "/tmp" only fills the path texts here; this test calls no function that is given a file to
  // read or write.
  MakePackage(&m, 1, u"HOME", "/tmp");
  ui_res_info_list_pkg_s* pkg = m.pkgs.at(1);
  ui_res_group_info_s* popup = pkg->scenes->at(1)->groups->at(2);
  ui_res_group_info_s* main = pkg->scenes->at(1)->groups->at(1);
  // The cases run in order on one package, so each starts from the state the previous one left.
  // Case 3 switches Popup off while Main is the start class, so nothing changes and the result is
  // 0.
  struct StartCase {
    ui_res_group_info_s* group;
    const char16_t* name;
    BOOL on;
    int result;
    const char16_t* start;
  } starts[] = {{popup, u"Popup", TRUE, 1, u"Popup"},
                {main, nullptr, TRUE, 1, u"Main"},
                {popup, u"Popup", FALSE, 0, u"Main"},
                {nullptr, nullptr, TRUE, 0, u"Main"}};
  for (const StartCase& c : starts) {
    EXPECT_EQ(CodeGenSetPkgStartClass(&m.pkgs, pkg, c.group, c.name, c.on), c.result);
    EXPECT_EQ(V(pkg->start_class), c.start);
    // The flag and the start class text must move together: setting one group has to clear the
    // flag of the other.
    EXPECT_EQ(main->is_start_group, V(pkg->start_class) == u"Main");
    EXPECT_EQ(popup->is_start_group, V(pkg->start_class) == u"Popup");
  }
  struct FindCase {
    const char16_t* name;
    int result;
    // The search ignores case and surrounding spaces: "popup" and " Main " are both found.
    ui_res_group_info_s* group;
  } finds[] = {{u"popup", 1, popup}, {u" Main ", 1, main}, {u"Nope", 0, nullptr}, {nullptr, 0, nullptr}};
  for (const FindCase& c : finds) {
    // Both outputs start out set, so a miss has to reset them to null rather than leave them
    // alone.
    ui_res_info_list_pkg_s* outPkg = pkg;
    ui_res_group_info_s* outGroup = main;
    EXPECT_EQ(CodeGenCheckExistClassByGroupName(&m.pkgs, c.name, &outPkg, &outGroup), c.result);
    EXPECT_EQ(outGroup, c.group);
    EXPECT_EQ(outPkg, c.group ? pkg : nullptr);
  }
}

TEST(LayoutPkgServices, CopyGroupReplacesWithOwnedCopies) {
  Model m;
  MakePackage(&m, 1, u"HOME", "/tmp");
  ui_res_info_list_pkg_s* pkg = m.pkgs.at(1);
  // Menu in scene 3 with controls 10 to 12 is copied over Popup in scene 1 with controls 4 to 6,
  // so scene and group numbers have to be rewritten in the copies.
  ui_res_group_info_s* source = pkg->scenes->at(3)->groups->at(4);
  ui_res_group_info_s* target = pkg->scenes->at(1)->groups->at(2);
  // An image on one source control shows that copies start without one: two controls must not hold
  // the same image pointer.
  source->ctrls->at(1)->image = new CxImage();
  ASSERT_EQ(CodeGenCopyGroupClassUiRes(source, target), 3);
  ASSERT_EQ(target->ctrls->size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const ui_res_info_s* c = target->ctrls->at(i);
    const ui_res_info_s* s = source->ctrls->at(i);
    EXPECT_NE(c, s);
    EXPECT_NE(c->title, s->title);  // owned text
    EXPECT_EQ(V(c->title), V(s->title));
    EXPECT_EQ(c->image, nullptr);
    EXPECT_EQ(c->in_layout, 1);
    // The numbers of the target, not those of the source, which were 3 and 4.
    EXPECT_EQ(c->scene_num, 1);
    EXPECT_EQ(c->group_num, 2);
  }
  // The old background control went with the replaced ones, so this pointer has to be set anew.
  EXPECT_EQ(target->bg_ctrl, target->ctrls->front());
  // The package's flat list holds exactly the groups' controls: the copies
  // once each, none of the freed ones.
  std::multiset<const ui_res_info_s*> inGroups;
  // A multiset keeps repeats, so a control listed twice fails the comparison. Pointers are only
  // compared and never followed, so a stale one is reported without being read.
  for (const auto& [sn, scene] : *pkg->scenes)
    for (const auto& [gn, g] : *scene->groups) inGroups.insert(g->ctrls->begin(), g->ctrls->end());
  EXPECT_EQ(std::multiset<const ui_res_info_s*>(pkg->ctrls->begin(), pkg->ctrls->end()), inGroups);
  // Three controls went and three came, so the total is still twelve.
  EXPECT_EQ(pkg->ctrls->size(), 12u);
  // Copying a group onto itself must do nothing, because replacing the target would free the
  // controls about to be copied.
  EXPECT_EQ(CodeGenCopyGroupClassUiRes(source, source), 0);
  EXPECT_EQ(CodeGenCopyGroupClassUiRes(nullptr, target), 0);
}

TEST(LayoutPkgServices, RedundantClassesAndResourcePass) {
  Model m;
  MakePackage(&m, 1, u"HOME", "/tmp");
  MakePackage(&m, 2, u"OTHER", "/tmp");
  ui_res_info_list_pkg_s* other = m.pkgs.at(2);
  std::free(other->module_name);
  // The two packages now have different module names, home and other, which matters for the prefix
  // case below.
  other->module_name = Heap(u"other");
  for (auto& [sn, scene] : *other->scenes)
    for (auto& [gn, g] : *scene->groups) {
      // Overwrites the first letter in place, so "Main" becomes "#ain". Without this each class of
      // the second package would clash with its twin in the first.
      g->name[0] = u'#';  // commented-out classes pass
      // Leaves HOME's Main as the only flagged start group, which the resource pass below has to
      // find.
      g->is_start_group = 0;
    }
  // Filled with "x" so that the empty results below prove the buffers are cleared.
  TCHAR text[8] = u"x", msg[512] = u"x";
  ui_res_info_list_pkg_s* outPkg = nullptr;
  ui_res_group_info_s* outGroup = nullptr;
  EXPECT_EQ(CodeGenCheckPkgClassRedundant(&m.pkgs, FALSE, &outPkg, &outGroup, text, msg), 0);
  EXPECT_EQ(V(msg), u"");
  ui_res_group_info_s* info = other->scenes->at(3)->groups->at(1);
  std::free(info->name);
  // Clashes with HOME's Popup in spite of the case and the different scene.
  info->name = Heap(u"POPUP");
  struct Case {
    BOOL prefix;
    // The same pair counts as a clash without the prefix and as two separate classes with it.
    int result;
  } cases[] = {{FALSE, 1}, {TRUE, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(CodeGenCheckPkgClassRedundant(&m.pkgs, c.prefix, &outPkg, &outGroup, text, msg), c.result);
    EXPECT_EQ(V(text), u"");
    // The later of the two groups is reported, and null when there is no clash, even though the
    // case before had set it.
    EXPECT_EQ(outGroup, c.result ? info : nullptr);
    // The message names the class as the later group spells it, then the sheets in map order.
    EXPECT_EQ(V(msg), c.result ? u"클래스 이름이 중복되었습니다.\n클래스 : POPUP\n시트 : HOME / OTHER" : u"");
  }

  ui_res_info_list_pkg_s* home = m.pkgs.at(1);
  ui_res_group_info_s* menu = home->scenes->at(3)->groups->at(4);
  // A lost back pointer, which the resource pass is expected to restore on its way through the
  // groups.
  menu->scene = nullptr;
  ui_res_info_list_pkg_s* startPkg = nullptr;
  ui_res_group_info_s* startGroup = nullptr;
  // Returns the number of controls it went through: two packages of twelve.
  EXPECT_EQ(CodeGenSetPkgResAppliedFlag(&m.pkgs, 1, &startPkg, &startGroup), 24);
  EXPECT_EQ(startGroup, home->scenes->at(1)->groups->at(1));  // marked as start group
  EXPECT_EQ(startPkg, home);
  EXPECT_EQ(menu->scene, home->scenes->at(3));
  for (const auto& [n, p] : m.pkgs)
    for (const ui_res_info_s* c : *p->ctrls) EXPECT_EQ(c->res_applied, 1);
  // With no group flagged, the start group has to be found by the package's start class, here
  // Menu.
  home->scenes->at(1)->groups->at(1)->is_start_group = 0;
  std::free(home->start_class);
  home->start_class = Heap(u"Menu");
  // The second argument is the value stored in each control, so 0 takes the marks away again.
  EXPECT_EQ(CodeGenSetPkgResAppliedFlag(&m.pkgs, 0, &startPkg, &startGroup), 24);
  EXPECT_EQ(startGroup, menu);  // by the package's start class
  EXPECT_EQ(home->ctrls->front()->res_applied, 0);
  // Without a map the count is 0, and the group found by the call before must not linger in the
  // output.
  EXPECT_EQ(CodeGenSetPkgResAppliedFlag(nullptr, 1, &startPkg, &startGroup), 0);
  EXPECT_EQ(startGroup, nullptr);
}

TEST(LayoutPkgServices, MergeFilesOntoBackground) {
  const std::string dir = korvath::testing::MakeTempDir("layoutbook_merge");
  CxImage bg;
  ASSERT_TRUE(bg.Create(4, 4, 32));
  // RGBQUAD lists blue, green, red and then the fourth byte, so 0, 0, 255 is red here and 255, 0,
  // 0 below is blue.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) bg.SetPixelColor(x, y, RGBQUAD{0, 0, 255, 255});  // red
  CxImage blue;
  ASSERT_TRUE(blue.Create(2, 2, 32));
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 2; ++x) blue.SetPixelColor(x, y, RGBQUAD{255, 0, 0, 255});
  // The upper-case extension shows whether patterns match without regard to case.
  for (const char* name : {"a_n.png", "b_n.PNG"})
    ASSERT_TRUE(blue.Save(U16(dir + "/" + name).c_str(), CXIMAGE_FORMAT_PNG));
  korvath::testing::WriteFile(dir + "/notes.txt", "x");
  struct Case {
    const char16_t* pattern;
    const char16_t* ext;
    int result;
  } cases[] = {{u"*_n.png", u"bmp", 2}, {u"a*", u".bmp", 1}, {u"*.png", u"png", 0} /* b_n.PNG: the same name but for case */, {u"zz*", u"bmp", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)));
    // The last two arguments place each image at 1, 1, so a 2 x 2 image covers columns and rows 1
    // and 2 of the 4 x 4 background.
    EXPECT_EQ(CodeGenMergeMultiFiles(&bg, U16(dir).c_str(), c.pattern, CXIMAGE_FORMAT_PNG, CXIMAGE_FORMAT_BMP, c.ext,
                                     1, 1),
              c.result);
  }
  CxImage out;
  ASSERT_TRUE(out.Load(U16(dir + "/a_n.bmp").c_str(), CXIMAGE_FORMAT_BMP));
  // The covered square lies in the middle, so the check holds whether rows are counted from the
  // top or from the bottom. 1, 2 is inside it and 0, 0 is plain background.
  const RGBQUAD inside = out.GetPixelColor(1, 2, false), outside = out.GetPixelColor(0, 0, false);
  EXPECT_EQ(inside.rgbBlue, 255);
  EXPECT_EQ(inside.rgbRed, 0);
  EXPECT_EQ(outside.rgbRed, 255);
  EXPECT_EQ(outside.rgbBlue, 0);
  // The source was b_n.PNG: its extension is replaced and its base name kept.
  EXPECT_TRUE(std::filesystem::exists(dir + "/b_n.bmp"));
  // A missing background or folder gives -1, which keeps an error apart from the 0 of a pattern
  // that matches nothing.
  EXPECT_EQ(CodeGenMergeMultiFiles(nullptr, U16(dir).c_str(), u"*", 0, 0, u"bmp", 0, 0), -1);
  EXPECT_EQ(CodeGenMergeMultiFiles(&bg, U16(dir + "/none").c_str(), u"*", 0, 0, u"bmp", 0, 0), -1);
}

}  // namespace
