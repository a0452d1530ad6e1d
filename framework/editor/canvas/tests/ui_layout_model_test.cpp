// The canvas's layout model without a window: numbering, names, lookups, hit
// tests, removal and clearing (no pointer of the model may outlive its control).
#include "ui_layout_model.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A null pointer becomes the text "(null)", since building a std::u16string from null is
// undefined. A name that was not set then fails its comparison with readable text instead of
// stopping the whole run.
std::u16string Text(const TCHAR* t) { return t ? std::u16string(t) : std::u16string(u"(null)"); }

// The model with its current-control pointers reachable, as the canvas's
// mouse handling sets them.
class Model : public CxUILayoutModel {
 public:
  using CxUILayoutModel::bg_ui_ctrl;
  using CxUILayoutModel::cur_ctrl;
  using CxUILayoutModel::EnsureBgUICtrl;
  using CxUILayoutModel::hover_ctrl;
  using CxUILayoutModel::last_bg_source;
  using CxUILayoutModel::pressed_ctrl;
};

// Each test starts with package 1, scene 1 and group 1, the scene and the group both 800 x 480,
// and no control. Tests rely on this: the first control made gets id 1, and the next free scene
// number is 2.
class LayoutModel : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order is fixed: a scene needs its package and a group needs its scene, otherwise the add
    // answers null. A failed ASSERT here also keeps the test body from running with a null group.
    ASSERT_NE(m.AddNewUICtrlPkg(1), nullptr);
    ASSERT_NE(m.AddNewUIScene(1, 1, u"Main", 0, 0, 800, 480), nullptr);
    group = m.AddNewUIGroup(1, 1, 1, u"Page", 0, 0, 800, 480);
    ASSERT_NE(group, nullptr);
  }
  Model m;
  ui_res_group_info_s* group = nullptr;
};

TEST_F(LayoutModel, PackagesKeepTheirNumbersAndParameters) {
  ui_res_info_list_pkg_s* pkg = m.AddNewUICtrlPkg(7, 1, 2, 3, 4, 5, 6);
  ASSERT_NE(pkg, nullptr);
  EXPECT_EQ(pkg->pkg_num, 7);
  // The six values 1 to 6 were passed in order, so slot i must hold i + 1; a swapped pair would
  // show.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(pkg->init_params[i], i + 1);
  ASSERT_NE(pkg->scenes, nullptr);
  EXPECT_TRUE(pkg->scenes->empty());
  // Whatever the getter's name says, the answer here is a package number: package 7 has no groups
  // and the only group of the test has number 1.
  EXPECT_EQ(m.GetLastGroupId(), 7);
  EXPECT_EQ(m.AddNewUICtrlPkg(7, 9, 9, 9, 9, 9, 9), pkg);  // the existing one, unchanged
  EXPECT_EQ(pkg->init_params[0], 1);
  EXPECT_EQ(m.GetUIPkgObj(7), pkg);
  EXPECT_EQ(m.GetUICtrlsPkgById(7), pkg);
  EXPECT_EQ(m.GetUIPkgObj(8), nullptr);
  // The two are package 1 from SetUp and package 7; the repeated add made no third one.
  EXPECT_EQ(m.GetCurPkgs()->size(), 2u);
  EXPECT_EQ(m.GetUIPkgResDir(8), nullptr);
}

TEST_F(LayoutModel, SceneNumbersFollowTheHighestOne) {
  ASSERT_NE(m.AddNewUIScene(1, 3, u"Third", 1, 2, 3, 4), nullptr);
  ui_res_scene_info_s* three = m.GetSceneObj(1, 3);
  // Number 0 asks for the next free number. It is counted from the highest one used, so after
  // scenes 1 and 3 it is 4, and the gap at 2 stays open.
  ui_res_scene_info_s* next = m.AddNewUIScene(1, 0, nullptr, 0, 0, 10, 10);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->scene_num, 4);
  EXPECT_EQ(m.GetUIPkgObj(1)->last_scene_num, 4);
  // An existing number answers the scene unchanged, its name and rect included.
  EXPECT_EQ(m.AddNewUIScene(1, 3, u"Other", 9, 9, 9, 9), three);
  EXPECT_EQ(Text(three->name), u"Third");
  // The slots hold left, top, width and height in the order given, so slot 3 is the height 4 and
  // not a bottom edge of 2 + 4. The later add with 9, 9, 9, 9 must not have touched them.
  EXPECT_EQ(three->rect[0], 1);
  EXPECT_EQ(three->rect[3], 4);
  EXPECT_EQ(three->pkg, m.GetUIPkgObj(1));
  EXPECT_EQ(m.AddNewUIScene(9, 1, u"x", 0, 0, 1, 1), nullptr);  // no package
  EXPECT_EQ(m.GetSceneObj(9, 1), nullptr);
}

TEST_F(LayoutModel, NextNumbersStopAtTheLargestInt) {
  // 2147483647 is the largest int, and adding one would overflow, which is undefined for signed
  // numbers. The add has to see this beforehand and answer null.
  m.GetUIPkgObj(1)->last_scene_num = 2147483647;
  EXPECT_EQ(m.AddNewUIScene(1, 0, nullptr, 0, 0, 1, 1), nullptr);
  m.GetSceneObj(1, 1)->last_group_num = 2147483647;
  EXPECT_EQ(m.AddNewUIGroup(1, 1, 0, nullptr, 0, 0, 1, 1), nullptr);
  // One more than -5 is -4, which is no usable number either. The request comes with -1 instead of
  // 0, so a negative request does not get a group with a negative number.
  m.GetSceneObj(1, 1)->last_group_num = -5;
  EXPECT_EQ(m.AddNewUIGroup(1, 1, -1, nullptr, 0, 0, 1, 1), nullptr);
}

TEST_F(LayoutModel, NamesOfScenesAndGroups) {
  // In the given names every space, sign and control character turns into one underscore and the
  // first letter becomes a capital. Characters are replaced one for one: the pair \r\n gives two
  // underscores, so "g\r\nh" ends as "g__h". A null or empty name is built from the number
  // instead.
  struct Case {
    const char16_t* given;
    int num;
    const char16_t* name;
    const char16_t* lower;
  } cases[] = {
      {u"My scene#1", 5, u"My_scene_1", u"my_scene_1"},
      {nullptr, 6, u"Scene_6", u"scene_6"},
      {u"", 7, u"Scene_7", u"scene_7"},
      {u"a-b;c*d^e&f\tg\r\nh", 8, u"A_b_c_d_e_f_g__h", u"a_b_c_d_e_f_g__h"},
  };
  for (const Case& c : cases) {
    ui_res_scene_info_s* s = m.AddNewUIScene(1, c.num, c.given, 0, 0, 1, 1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Text(s->name), c.name);
    // The lower-case form is kept beside the name and has to follow the cleaned name, not the
    // given text: "My scene#1" gives "my_scene_1".
    EXPECT_EQ(Text(s->name_lower), c.lower);
  }
  ui_res_group_info_s* g = m.AddNewUIGroup(1, 1, 4, nullptr, 0, 0, 1, 1);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(Text(g->name), u"Group_Wnd_4");
  EXPECT_EQ(Text(g->name_lower), u"group_wnd_4");
  // An explicit number moves the scene's counter too. Group 4 was made straight after group 1, so
  // the counter jumps to 4 and the next automatic number cannot collide with it.
  EXPECT_EQ(m.GetSceneObj(1, 1)->last_group_num, 4);
}

TEST_F(LayoutModel, GroupsTakeTheSceneRectUnlessBothSizesAreGiven) {
  // The width is 0, so the whole given rectangle is dropped, not just the width: left 5, top 6 and
  // height 300 give way to the scene's 0, 0, 800, 480.
  ui_res_group_info_s* g = m.AddNewUIGroup(1, 1, 2, u"g", 5, 6, 0, 300);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->rect[0], 0);
  EXPECT_EQ(g->rect[2], 800);
  EXPECT_EQ(g->rect[3], 480);
  // With both sizes above zero the rectangle is kept as given, and slot 3 is the height 8.
  ui_res_group_info_s* own = m.AddNewUIGroup(1, 1, 3, u"g", 5, 6, 7, 8);
  EXPECT_EQ(own->rect[0], 5);
  EXPECT_EQ(own->rect[3], 8);
  EXPECT_EQ(own->scene, m.GetSceneObj(1, 1));
  EXPECT_EQ(own->scene_num, 1);
  EXPECT_EQ(m.AddNewUIGroup(1, 9, 1, u"g", 0, 0, 1, 1), nullptr);  // no scene
  // A number in use answers the existing group; the new name and the 1 x 1 size are ignored.
  EXPECT_EQ(m.AddNewUIGroup(1, 1, 3, u"again", 0, 0, 1, 1), own);
}

TEST_F(LayoutModel, ControlsGetTheNextIdAndTheirValues) {
  ui_res_info_s* a = m.AddNewUICtrl(12, 1, 1, 1, 0, u"OK", u"Button", u"m_ok", 10, 20, 30, 40);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->ctrl_num, 1);
  EXPECT_EQ(a->ctrl_type, 12);
  // The type is stored twice, in ctrl_type and in type_at_creation; both start with the same
  // value.
  EXPECT_EQ(a->type_at_creation, 12);
  EXPECT_EQ(a->in_layout, 1);
  EXPECT_EQ(a->is_used, 1);
  EXPECT_EQ(a->scale_percent, 100.0);
  EXPECT_EQ(a->scene_num, 1);
  EXPECT_EQ(a->group_num, 1);
  EXPECT_EQ(a->pos.x, 10);
  // Position and size also exist twice, as the working values and as the originals. Checking x in
  // one and y in the other covers both fields with few lines.
  EXPECT_EQ(a->pos_orig.y, 20);
  EXPECT_EQ(a->size.cx, 30);
  EXPECT_EQ(a->size_orig.cy, 40);
  EXPECT_EQ(Text(a->title), u"OK");
  EXPECT_EQ(Text(a->type_name), u"Button");
  EXPECT_EQ(Text(a->var_name), u"m_ok");
  // The RECT form turns edges into a size. The width is 25 - 5 = 20; top 50 lies below bottom 10,
  // so the height would be -40 without the absolute value. The null texts must stay null and not
  // become empty strings.
  ui_res_info_s* b = m.AddNewUICtrl(7, 1, 1, 1, 0, nullptr, nullptr, nullptr, RECT{5, 50, 25, 10});
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ctrl_num, 2);
  EXPECT_EQ(b->title, nullptr);
  EXPECT_EQ(b->size.cx, 20);
  EXPECT_EQ(b->size.cy, 40);  // |bottom - top|
  EXPECT_EQ(m.GetLastCtrlId(), 2);
  ASSERT_EQ(group->ctrls->size(), 2u);
  EXPECT_EQ((*group->ctrls)[1], b);

  // A missing group makes nothing and uses no id.
  EXPECT_EQ(m.AddNewUICtrl(7, 1, 1, 9, 0, u"x", u"x", u"x", 0, 0, 1, 1), nullptr);
  // The counter is still at 2, so the copy made next gets 3 without a gap.
  EXPECT_EQ(m.GetLastCtrlId(), 2);

  // A copy takes over values such as the position but gets an id of its own. The title is a
  // separate buffer, so changing or freeing one control's text leaves the other's alone.
  ui_res_info_s* copy = m.AddNewUICtrlFrom(a, 1, 1, 1, 0);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->title, a->title);  // its own text
  EXPECT_EQ(Text(copy->title), u"OK");
  EXPECT_EQ(copy->ctrl_num, 3);
  EXPECT_EQ(copy->pos.x, 10);
  EXPECT_EQ(m.GetLastCtrlId(), 3);
  EXPECT_EQ(m.AddNewUICtrlFrom(a, 1, 1, 8, 0), nullptr);

  EXPECT_EQ(m.GetUICtrlById(1, 1, 1, 2), b);
  EXPECT_EQ(m.GetUICtrlById(1, 1, 1, 9), nullptr);
  // The lookup goes by id and not by place in the list: id 3 stands at index 2. A null list simply
  // finds nothing.
  EXPECT_EQ(CxUILayoutModel::FindUICtrlById(group->ctrls, 3), copy);
  EXPECT_EQ(CxUILayoutModel::FindUICtrlById(nullptr, 3), nullptr);
}

TEST_F(LayoutModel, GroupLookupCanMakeTheGroupCurrent) {
  // The last argument makes the result of the lookup the current group.
  EXPECT_EQ(m.GetGroupObj(1, 1, 1, TRUE), group);
  EXPECT_EQ(m.GetCurGroupObj(), group);
  EXPECT_EQ(m.GetGroupObj(1, 1, 5, FALSE), nullptr);
  EXPECT_EQ(m.GetCurGroupObj(), group);
  // With TRUE the result is taken over even when nothing was found, so a failed lookup clears the
  // current group. With FALSE, as above, the current group stays.
  EXPECT_EQ(m.GetGroupObj(1, 1, 5, TRUE), nullptr);
  EXPECT_EQ(m.GetCurGroupObj(), nullptr);
  // The test sets bg_ctrl itself, and GetGroupsBgObj has to answer just that pointer.
  group->bg_ctrl = m.AddNewUICtrl(1, 1, 1, 1, 0, u"bg", u"Background", u"m_bg", 0, 0, 800, 480);
  EXPECT_EQ(m.GetGroupsBgObj(1, 1, 1), group->bg_ctrl);
  EXPECT_EQ(m.GetGroupsBgObj(1, 1, 2), nullptr);
}

TEST_F(LayoutModel, HitTestsTakeTheTopmostControlWithInclusiveEdges) {
  m.AddNewUICtrl(1, 1, 1, 1, 0, u"bg", u"Background", u"m_bg", 0, 0, 800, 480);
  // The first control covers x 10 to 110 and y 10 to 60, the second x 60 to 160 and y 30 to 80.
  // They overlap in x 60 to 110 and y 30 to 60.
  ui_res_info_s* under = m.AddNewUICtrl(12, 1, 1, 1, 0, u"under", u"", u"", 10, 10, 100, 50);
  ui_res_info_s* over = m.AddNewUICtrl(12, 1, 1, 1, 0, u"over", u"", u"", 60, 30, 100, 50);
  EXPECT_EQ(m.GetUICtrlByPos(70, 40, FALSE), nullptr);  // no current group yet
  m.SetCurGroupObj(group);
  // Point (110, 60) is the right-bottom corner of the first control and also inside the second, so
  // the later one wins. Point (161, 80) is one pixel past the second control's right edge, 60 +
  // 100 = 160, and hits nothing although the background lies there.
  struct Case {
    int x, y;
    ui_res_info_s* want;
  } cases[] = {
      {70, 40, over},    // inside both: the later one
      {20, 20, under},   {110, 60, over},  {10, 10, under},   // the left-top corner
      {160, 80, over},   // right and bottom edges still hit
      {161, 80, nullptr}, {700, 400, nullptr},  // only the background is there
  };
  for (const Case& c : cases) EXPECT_EQ(m.GetUICtrlByPos(POINT{c.x, c.y}, FALSE), c.want) << c.x << "," << c.y;
}

TEST_F(LayoutModel, RemovingAControlForgetsEveryPointerToIt) {
  ui_res_info_s* a = m.AddNewUICtrl(12, 1, 1, 1, 0, u"a", u"", u"", 0, 0, 10, 10);
  ui_res_info_s* b = m.AddNewUICtrl(12, 1, 1, 1, 0, u"b", u"", u"", 0, 0, 10, 10);
  ui_res_info_s* c = m.AddNewUICtrl(12, 1, 1, 1, 0, u"c", u"", u"", 0, 0, 10, 10);
  m.cur_ctrl = b;
  m.hover_ctrl = b;
  m.pressed_ctrl = b;
  // The answer 1 does not mean that a control was removed, only that the call had no group to look
  // for or found it. A caller who needs to know must compare the list's size.
  EXPECT_EQ(m.RemoveUICtrlById(group->ctrls, 99), 1);  // no match: nothing changes
  EXPECT_EQ(group->ctrls->size(), 3u);
  EXPECT_EQ(m.cur_ctrl, b);
  EXPECT_EQ(m.RemoveUICtrlById(1, 1, 1, b->ctrl_num), 1);
  ASSERT_EQ(group->ctrls->size(), 2u);
  // The remaining controls keep their order, which matters because hit tests take the later
  // control as the upper one.
  EXPECT_EQ((*group->ctrls)[0], a);
  EXPECT_EQ((*group->ctrls)[1], c);
  EXPECT_EQ(m.cur_ctrl, nullptr);
  EXPECT_EQ(m.hover_ctrl, nullptr);
  EXPECT_EQ(m.pressed_ctrl, nullptr);
  EXPECT_EQ(m.RemoveUICtrlById(1, 1, 9, 1), 0);  // no group
  // The list form answers 1 for a null list too; 0 came only from the form that looks up the group
  // by its numbers.
  EXPECT_EQ(m.RemoveUICtrlById(nullptr, 1), 1);

  m.cur_ctrl = a;
  m.hover_ctrl = c;
  m.ClearUICtrls(group->ctrls);
  EXPECT_TRUE(group->ctrls->empty());
  EXPECT_EQ(m.cur_ctrl, nullptr);
  EXPECT_EQ(m.hover_ctrl, nullptr);
}

// The workbook loader puts each control in its group's list and in the
// package's flat list, and a background control also in the group's bg_ctrl:
// a control removed or cleared through one list leaves no pointer in another
// (a later clear of the package would free it a second time).
TEST_F(LayoutModel, RemovedControlsLeaveNoOtherListPointingToThem) {
  ui_res_group_info_s* other = m.AddNewUIGroup(1, 1, 2, u"Other", 0, 0, 800, 480);
  ASSERT_NE(other, nullptr);
  ui_res_info_list_pkg_s* pkg = m.GetUIPkgObj(1);
  ui_res_info_s* bg = m.AddNewUICtrl(1, 1, 1, 2, 0, u"bg", u"", u"", 0, 0, 800, 480);
  ui_res_info_s* a = m.AddNewUICtrl(12, 1, 1, 2, 0, u"a", u"", u"", 0, 0, 10, 10);
  ui_res_info_s* b = m.AddNewUICtrl(12, 1, 1, 1, 0, u"b", u"", u"", 0, 0, 10, 10);
  ui_res_info_s* c = m.AddNewUICtrl(12, 1, 1, 1, 0, u"c", u"", u"", 0, 0, 10, 10);
  // AddNewUICtrl fills only the group's list, so the test adds the controls to the flat list by
  // hand: four go in here, and after one removal the size must be 3.
  for (ui_res_info_s* ctrl : {bg, a, b, c}) pkg->ctrls->push_back(ctrl);
  other->bg_ctrl = bg;
  pkg->bg_ctrl = bg;
  m.GetSceneObj(1, 1)->bg_ctrl = bg;
  // The background belongs to group 2 while group 1 is current, so a removal that looked only at
  // the current group would leave other->bg_ctrl dangling.
  m.SetCurGroupObj(group);  // not the group the background is in

  EXPECT_EQ(m.RemoveUICtrlById(1, 1, 2, bg->ctrl_num), 1);
  EXPECT_EQ(other->bg_ctrl, nullptr);
  EXPECT_EQ(pkg->bg_ctrl, nullptr);
  EXPECT_EQ(m.GetSceneObj(1, 1)->bg_ctrl, nullptr);
  ASSERT_EQ(pkg->ctrls->size(), 3u);
  EXPECT_EQ((*pkg->ctrls)[0], a);

  // Through the flat list: the group's list loses the control too.
  m.SetCurCtrls(pkg->ctrls);
  EXPECT_EQ(m.RemoveUICtrlById(pkg->ctrls, a->ctrl_num), 1);
  // The background was removed from this group earlier, so without the second control the list is
  // empty.
  EXPECT_TRUE(other->ctrls->empty());
  ASSERT_EQ(pkg->ctrls->size(), 2u);

  // Clearing a group's list takes its controls out of the flat list.
  m.ClearUICtrls(group->ctrls);
  EXPECT_TRUE(group->ctrls->empty());
  EXPECT_TRUE(pkg->ctrls->empty());
  (void)b;
  (void)c;

  // What is left is freed once (the sanitizer build checks it).
  m.AddNewUICtrl(12, 1, 1, 1, 0, u"d", u"", u"", 0, 0, 10, 10);
  // The control now stands in both lists, as the loader would leave it. If clearing the flat list
  // left it in the group's list, ClearUICtrlsAll below would free it again.
  pkg->ctrls->push_back(group->ctrls->back());
  m.ClearUICtrls(pkg->ctrls);
  EXPECT_TRUE(group->ctrls->empty());
  m.ClearUICtrlsAll();
  EXPECT_TRUE(m.GetCurPkgs()->empty());
}

TEST_F(LayoutModel, ClearingEverythingResetsCountersAndPointers) {
  ui_res_info_s* a = m.AddNewUICtrl(12, 1, 1, 1, 0, u"a", u"", u"", 0, 0, 10, 10);
  m.SetCurGroupObj(group);
  m.SetCurCtrls(group->ctrls);
  m.cur_ctrl = a;
  m.hover_ctrl = a;
  m.pressed_ctrl = a;
  m.last_bg_source = a;
  // EnsureBgUICtrl makes the model's own background record, of control type 1, so the clear has
  // one more pointer to reset.
  ASSERT_NE(m.EnsureBgUICtrl(), nullptr);
  EXPECT_EQ(m.bg_ui_ctrl->ctrl_type, 1);
  m.ClearUICtrlsAll();
  EXPECT_TRUE(m.GetCurPkgs()->empty());
  EXPECT_EQ(m.GetLastCtrlId(), 0);
  EXPECT_EQ(m.GetLastGroupId(), 0);
  EXPECT_EQ(m.GetMaxCtrlId(), 0);
  EXPECT_EQ(m.GetLayoutCount(), 0);
  // The current list belonged to a group that is gone now; a kept pointer would lead into freed
  // memory.
  EXPECT_EQ(m.GetCurCtrls(), nullptr);
  EXPECT_EQ(m.GetCurGroupObj(), nullptr);
  EXPECT_EQ(m.GetBgUICtrl(), nullptr);
  EXPECT_EQ(m.cur_ctrl, nullptr);
  EXPECT_EQ(m.hover_ctrl, nullptr);
  EXPECT_EQ(m.pressed_ctrl, nullptr);
  EXPECT_EQ(m.last_bg_source, nullptr);
  // The model is usable again after a clear.
  EXPECT_NE(m.AddNewUICtrlPkg(2), nullptr);
  EXPECT_NE(m.AddNewUIScene(2, 1, nullptr, 0, 0, 1, 1), nullptr);
}

TEST_F(LayoutModel, ClearingAPackageKeepsTheRecordEmpty) {
  m.AddNewUICtrl(12, 1, 1, 1, 0, u"a", u"", u"", 0, 0, 10, 10);
  m.SetCurGroupObj(group);
  ui_res_info_list_pkg_s* pkg = m.GetUIPkgObj(1);
  // The package record itself survives with its old address, but its scenes and groups are gone.
  // The group member of this test class must not be used from here on.
  m.ClearUICtrlsPkg(pkg);
  EXPECT_EQ(m.GetUIPkgObj(1), pkg);
  // Both a null list and an empty one are accepted, so code that reads the scenes after this clear
  // has to cope with either.
  EXPECT_TRUE(pkg->scenes == nullptr || pkg->scenes->empty());
  EXPECT_EQ(m.GetCurGroupObj(), nullptr);
  EXPECT_EQ(m.GetSceneObj(1, 1), nullptr);
}

TEST_F(LayoutModel, ClearingImagesKeepsTheCounters) {
  m.AddNewUICtrl(12, 1, 1, 1, 0, u"a", u"", u"", 0, 0, 10, 10);
  m.EnsureBgUICtrl();
  // The packages go as well, not only the images. The difference from ClearUICtrlsAll is the id
  // counter, which stays at 1 here and is set to 0 there.
  m.ClearUICtrlImagesAll();
  EXPECT_TRUE(m.GetCurPkgs()->empty());
  EXPECT_EQ(m.GetLastCtrlId(), 1);
  EXPECT_EQ(m.GetBgUICtrl(), nullptr);
}

}  // namespace
