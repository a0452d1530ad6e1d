// The editor's control list: the rows of a small layout with their 57 cells,
// the scene, group and type lists beside them, grouping, new and copied
// controls, caption updates, controls rebuilt from rows and rows unlinked
// when their controls go.
#include <filesystem>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "editor_fixture.h"
#include "message_boxes.h"
#include "my_report_ctrl.h"
#include "platform/base/tchar.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "ui_ctl_def_record.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using korvath::testing::MessageBoxes;

// Widens each byte to one UTF-16 unit, which is right for ASCII such as the digits from
// std::to_string. It does not decode UTF-8: a multi-byte character would come out as several
// units.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Gives each test the same starting layout of one package, two scenes and three groups, with no
// controls and no rows. A test adds controls to the model with NewCtrl, turns them into rows
// through dlg_, then compares the model, the rows and the option lists.
class EditorReportTest : public korvath::testing::EditorDialogTest<> {
 protected:
  void SetUp() override {
    // Must come first, because the lines below already use view_. The macro leaves SetUp if the
    // dialog could not be made, so they do not run on a null view.
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("editor-report"));
    // Package 1: scene 1 "Main" (group 1 "Top", group 2 "#Draft"), scene 2 "Setup" (group 1 "Panel").
    pkg_ = view_->AddNewUICtrlPkg(1);
    pkg_->screen_size[0] = 800;
    pkg_->screen_size[1] = 480;
    // Text fields of these records hold heap strings, which are released with free before they are
    // replaced. Tests therefore assign tcsdup copies and not literals.
    pkg_->core_class = tcsdup(u"CoreApp");
    view_->AddNewUIScene(1, 1, u"Main", 0, 0, 800, 480);
    view_->AddNewUIScene(1, 2, u"Setup", 0, 0, 800, 480);
    // Group numbers repeat between scenes: "Top" and "Panel" are both group 1, so a lookup that
    // ignores the scene would find the wrong one.
    top_ = view_->AddNewUIGroup(1, 1, 1, u"Top", 0, 0, 800, 480);
    draft_ = view_->AddNewUIGroup(1, 1, 2, u"Draft", 0, 0, 800, 480);
    // The group is renamed after creation, so the old heap name has to be freed first. The leading
    // # is what makes the rows of this group start hidden.
    free(draft_->name);
    draft_->name = tcsdup(u"#Draft");
    panel_ = view_->AddNewUIGroup(1, 2, 1, u"Panel", 0, 0, 800, 480);
  }
  // Adds a type 12 control of package 1 to the model only. It has no row until
  // AddUICtrlDataToReport is called with it, and its number is read back from ctrl_num where a
  // test needs it.
  ui_res_info_s* NewCtrl(int scene, int group, const char16_t* title, int x, int y, int cx, int cy) {
    return view_->AddNewUICtrl(12, 1, scene, group, 0, title, u"CButton", u"m_btn", x, y, cx, cy);
  }
  // A cell as text: checks "1"/"0", options their value, others their caption.
  static std::u16string Cell(CxUICtlDefRecord* row, int col) {
    // Check and option columns do not keep their state as a caption, so each kind is read through
    // its own getter. For the group column this gives the stored number, such as "201", and not
    // the caption shown in the list.
    switch (col) {
      case UICTL_COL_ON: case UICTL_COL_BORDER: case UICTL_COL_MENU: case UICTL_COL_NO_DISABLED:
      case UICTL_COL_INDICATOR: case UICTL_COL_BG_ON:
        return row->GetCheckValue(col) ? u"1" : u"0";
      case UICTL_COL_SCENE: case UICTL_COL_GROUP: case UICTL_COL_TYPE:
        return U16(std::to_string(row->GetOptionsValue(col)));
      default:
        return row->GetItem(col)->GetCaption(nullptr).GetString();
    }
  }
  // Reads a column's choices as caption and value pairs in list order. The captions are copied
  // into strings, so a result stays usable after the list is rebuilt.
  static std::vector<std::pair<std::u16string, DWORD_PTR>> Options(CMyReportCtrl* report, int col) {
    std::vector<std::pair<std::u16string, DWORD_PTR>> out;
    CXTPReportRecordItemConstraints* c = report->GetColumns()->Find(col)->GetEditOptions()->GetConstraints();
    for (int i = 0; i < c->GetCount(); ++i) out.emplace_back(c->GetAt(i)->m_strConstraint.GetString(), c->GetAt(i)->m_dwData);
    return out;
  }
  // Borrowed pointers into the layout; the fixture does not free them.
  ui_res_info_list_pkg_s* pkg_ = nullptr;
  ui_res_group_info_s *top_ = nullptr, *draft_ = nullptr, *panel_ = nullptr;
};

TEST_F(EditorReportTest, RowOfAControlShowsEveryField) {
  ui_res_info_s* c = NewCtrl(2, 1, u"Start", 10, 20, 120, 40);
  ASSERT_NE(c, nullptr);
  c->ctrl_id_text = tcsdup(u"IDC_START");
  // A bare line feed here is expected as a carriage return and line feed in the cell.
  c->caption = tcsdup(u"Line1\nLine2");
  c->offset_pt = {3, 4};
  c->crop_pos = {5, 6};
  c->scale_percent = 150;
  // The cell cuts the fraction off and does not round: 33.7 shows as "33", where rounding would
  // give "34".
  c->anim_delay = 33.7;
  c->sleep_time = 250;
  c->has_border = 1;
  c->has_menu = 1;
  c->indicator_on = 1;
  // The four numbers are left, top, width and height, so 1, 2, 30, 40 reads "1,2, 30x40".
  c->optimized_box[0] = 1; c->optimized_box[1] = 2; c->optimized_box[2] = 30; c->optimized_box[3] = 40;
  c->indicator_size = {16, 8};
  c->ui_flags = 5;
  c->image_path = tcsdup(u"img/start.png");
  c->sub_image_path = tcsdup(u"img/sub.png");
  c->click_script = tcsdup(u"go()");
  c->params = tcsdup(u"a=1");
  c->header_css = tcsdup(u"h1{}");
  c->bg_type = 2;
  c->xml_background = tcsdup(u"#FFFFFF");
  c->border_color_text = tcsdup(u"#000000");
  c->text_area[1][0] = 1; c->text_area[1][1] = 2; c->text_area[1][2] = 3; c->text_area[1][3] = 4;
  // Each of these areas gets one non-zero number in a different place, so a swapped column or a
  // swapped field shows up: 7 as width gives "0,0, 7x0", 9 as height "0,0, 0x9" and 11 as left
  // "11,0, 0x0".
  c->text_area[2][2] = 7; c->text_area[3][3] = 9; c->text_area[4][0] = 11;
  c->mid_gap = {2, 3};
  c->font_name = tcsdup(u"Arial");
  c->color_text_normal = tcsdup(u"#111111");
  c->color_text_pressed = tcsdup(u"#222222");
  c->color_text_check = tcsdup(u"#333333");
  c->color_text_check_push = tcsdup(u"#444444");
  c->color_text_disabled = tcsdup(u"#555555");
  c->text_bg_refill_dir = u'H';
  c->text_padding[0] = 1; c->text_padding[1] = 2; c->text_padding[2] = 3; c->text_padding[3] = 4;
  // The two sizes go to separate cells, 12 to column 46 and 9 to column 54.
  c->font_size[0] = 12;
  c->font_size[1] = 9;
  c->max_chars = 20;
  c->line_spacing = 2;
  // RGB keeps red in the lowest byte, so the number itself is 0x563412, while the cell must read
  // red first as "#123456". Three different bytes make a wrong order visible.
  UIResTextColors(c)[1] = RGB(0x12, 0x34, 0x56);
  c->comment = tcsdup(u"note");

  CxUICtlDefRecord* row = dlg_->AddUICtrlDataToReport(c, 1, 2, panel_);
  ASSERT_NE(row, nullptr);
  // The link runs both ways: the control knows its row and the row knows its control.
  EXPECT_EQ(c->report_record, row);
  EXPECT_EQ(row->GetCtrl(), c);
  EXPECT_TRUE(row->IsVisible());
  ASSERT_EQ(row->GetItemCount(), UICTL_COLUMNS);
  const std::u16string n = U16(std::to_string(c->ctrl_num));
  // Expected text by column number. Column 5 is scene times 100 plus group, 2 * 100 + 1 = 201.
  // Points read "x, y" and boxes "x,y, WxH", so the spacing is part of what is checked.
  const struct { int col; std::u16string text; } kCells[] = {
      {0, u""}, {1, n}, {2, u"1"}, {3, u"1"}, {4, u"2"}, {5, u"201"}, {6, u"Start"}, {7, u"IDC_START"},
      {8, u"Line1\r\nLine2"}, {9, u"m_btn"}, {10, u"3, 4"}, {11, u"5, 6"}, {12, u"150"}, {13, u"33"},
      {14, u"250"}, {15, u"12"}, {16, u"CButton"}, {17, u"10,20, 120x40"}, {18, u"1"}, {19, u"1"}, {20, u"0"},
      {21, u"1"}, {22, u"10,20, 120x40"}, {23, u"1,2, 30x40"}, {24, u"16x8"}, {25, u"5"}, {27, u"img/start.png"},
      {28, u"img/start.png"}, {29, u"img/sub.png"}, {30, u"go()"}, {31, u"a=1"}, {32, u"h1{}"}, {33, u"1"},
      {34, u"#FFFFFF"}, {35, u"#000000"}, {36, u"1,2, 3x4"}, {37, u"2, 3"}, {38, u"Arial"}, {39, u"#111111"},
      {40, u"#222222"}, {41, u"#333333"}, {42, u"#444444"}, {43, u"#555555"}, {44, u"H"}, {45, u"1, 2, 3, 4"},
      {46, u"12"}, {48, u"20"}, {49, u"2"}, {50, u"0,0, 7x0"}, {51, u"0,0, 0x9"}, {52, u"11,0, 0x0"},
      {53, u"#123456"}, {54, u"9"}, {56, u"note"}};
  // EXPECT rather than ASSERT lets one run report every wrong column, each by its number.
  for (const auto& cell : kCells) EXPECT_EQ(Cell(row, cell.col), cell.text) << "column " << cell.col;
  // Flag words and style texts come from the code generator's own formatting.
  EXPECT_FALSE(Cell(row, 26).empty());
  // The group number within its scene, 1, and not the 201 held in the group cell.
  EXPECT_EQ(row->GetGroupIdx(), 1);
  // The rectangle has edges, not a size: right is 10 + 120 = 130.
  RECT r = row->GetRect();
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.right, 130);
}

TEST_F(EditorReportTest, HiddenGroupsHideTheirRowsAndBareLineFeedsOnly) {
  ui_res_info_s* a = NewCtrl(1, 2, u"Draft", 0, 0, 10, 10);
  ui_res_info_s* b = NewCtrl(1, 1, u"Shown", 0, 0, 10, 10);
  b->caption = tcsdup(u"A\r\nB\nC");
  EXPECT_FALSE(dlg_->AddUICtrlDataToReport(a, 1, 1, draft_)->IsVisible());
  CxUICtlDefRecord* shown = dlg_->AddUICtrlDataToReport(b, 1, 1, top_);
  EXPECT_TRUE(shown->IsVisible());
  EXPECT_EQ(Cell(shown, UICTL_COL_CAPTION), u"A\r\nB\nC");  // a carriage return anywhere: unchanged
  // A group without a name hides its rows just as one marked with # does. The heap name is freed
  // before the pointer is cleared.
  free(top_->name);
  top_->name = nullptr;
  EXPECT_FALSE(dlg_->AddUICtrlDataToReport(NewCtrl(1, 1, u"T", 0, 0, 1, 1), 1, 1, top_)->IsVisible());
  // A null control yields a null row, so callers have to check the result.
  EXPECT_EQ(dlg_->AddUICtrlDataToReport(nullptr, 1, 1, top_), nullptr);
}

TEST_F(EditorReportTest, SceneGroupAndTypeListsAndFields) {
  dlg_->RefreshUICtrlGroups(pkg_, TRUE, TRUE);
  using Entries = std::vector<std::pair<std::u16string, DWORD_PTR>>;
  // The caption is the two-digit scene number and the name; the value is the plain scene number.
  EXPECT_EQ(Options(report_, UICTL_COL_SCENE), (Entries{{u"01 / Main", 1}, {u"02 / Setup", 2}}));
  // Group 1 of scene 1 and group 1 of scene 2 carry distinct values.
  EXPECT_EQ(Options(report_, UICTL_COL_GROUP),
            (Entries{{u"01 / Top", 101}, {u"02 / #Draft", 102}, {u"01 / Panel", 201}}));
  EXPECT_EQ(std::u16string(dlg_->GetReportFieldText(786)), u"800 x 480");
  EXPECT_EQ(std::u16string(dlg_->GetReportFieldText(1173)), u"CoreApp");
  // A known field without text gives an empty string, while an unknown id gives null. The null
  // case is compared as a pointer because a string must not be built from it.
  EXPECT_EQ(std::u16string(dlg_->GetReportFieldText(1054)), u"");
  EXPECT_EQ(dlg_->GetReportFieldText(9999), nullptr);

  const auto types = Options(report_, UICTL_COL_TYPE);
  // ASSERT, because the checks below index into the list. The entries checked stand in order of
  // caption, not of type number: 11 comes first, then 1, and 24 is last.
  ASSERT_EQ(types.size(), 61u);
  EXPECT_EQ(types.front(), (std::pair<std::u16string, DWORD_PTR>{u"Atlas Image", 11}));
  EXPECT_EQ(types[1], (std::pair<std::u16string, DWORD_PTR>{u"Background", 1}));
  EXPECT_EQ(types[26], (std::pair<std::u16string, DWORD_PTR>{u"Function Name", 100}));
  EXPECT_EQ(types.back(), (std::pair<std::u16string, DWORD_PTR>{u"VScrollBar", 24}));
  dlg_->RefreshUICtrlTypes();
  EXPECT_EQ(Options(report_, UICTL_COL_TYPE).size(), 61u);  // rebuilt, not appended
}

TEST_F(EditorReportTest, CaptionUpdatesOfSceneAndGroupEntries) {
  EXPECT_EQ(dlg_->UpdateReportGroupClassName(1, -1, nullptr, u"Home"), -1);  // no records yet
  dlg_->AddUICtrlDataToReport(NewCtrl(1, 1, u"A", 0, 0, 5, 5), 1, 1, top_);
  dlg_->RefreshUICtrlGroups(pkg_, FALSE, TRUE);
  // Scene 0 and an empty caption are both refused with -1, and the entry keeps its old text.
  EXPECT_EQ(dlg_->UpdateReportGroupClassName(0, -1, nullptr, u"Home"), -1);
  EXPECT_EQ(dlg_->UpdateReportGroupClassName(1, -1, nullptr, u""), -1);
  // A group of -1 addresses the scene's own entry. The caption passed in is the bare name; the "01
  // / " in front is kept.
  EXPECT_EQ(dlg_->UpdateReportGroupClassName(1, -1, nullptr, u"Home"), 1);
  // Group 1 exists in both scenes, so the scene number decides which entry changes: the third,
  // with value 201, and not the first.
  EXPECT_EQ(dlg_->UpdateReportGroupClassName(2, 1, nullptr, u"Board"), 1);
  EXPECT_EQ(dlg_->UpdateReportGroupClassName(3, 1, nullptr, u"None"), -1);
  EXPECT_EQ(Options(report_, UICTL_COL_SCENE)[0].first, u"01 / Home");
  EXPECT_EQ(Options(report_, UICTL_COL_GROUP)[2].first, u"01 / Board");
}

TEST_F(EditorReportTest, GroupingSwitchesGroupOrderAndColumns) {
  dlg_->AddUICtrlDataToReport(NewCtrl(1, 1, u"A", 0, 0, 5, 5), 1, 1, top_);
  dlg_->AddUICtrlDataToReport(NewCtrl(2, 1, u"B", 0, 0, 5, 5), 1, 2, panel_);
  CXTPReportColumns* cols = report_->GetColumns();
  dlg_->EnableUICtrlGroupingOnOff(TRUE);  // the editor starts grouped
  // ASSERT, because GetAt(0) and GetAt(1) below need both entries. Scene has to come before group,
  // so that groups nest inside their scene.
  ASSERT_EQ(cols->GetGroupsOrder()->GetCount(), 2);
  EXPECT_EQ(cols->GetGroupsOrder()->GetAt(0)->GetItemIndex(), UICTL_COL_SCENE);
  EXPECT_EQ(cols->GetGroupsOrder()->GetAt(1)->GetItemIndex(), UICTL_COL_GROUP);
  EXPECT_FALSE(cols->Find(UICTL_COL_SCENE)->IsVisible());
  EXPECT_GT(report_->GetRows()->GetCount(), 2);  // group rows among the two rows
  dlg_->EnableUICtrlGroupingOnOff(FALSE);
  EXPECT_EQ(cols->GetGroupsOrder()->GetCount(), 0);
  // Columns that left the grouping must be put back on show with a usable width.
  for (int c : {UICTL_COL_SCENE, UICTL_COL_GROUP}) {
    EXPECT_TRUE(cols->Find(c)->IsVisible());
    EXPECT_EQ(cols->Find(c)->GetWidth(), 40);
  }
  // Without group rows there is again one row for each record.
  EXPECT_EQ(report_->GetRows()->GetCount(), 2);
  EXPECT_FALSE(dlg_->IsUICtrlGroupingOn());
}

TEST_F(EditorReportTest, NewControlFromAnEmptyRectangleAndRefusedGroup) {
  // The rectangle has no width or height, so the control keeps the corner 30,40 and gets a default
  // size of 60 by 60. The 7 is the number that goes into its title, variable name and file name.
  CxUICtlDefRecord* row = dlg_->AddFileToList(u"/res", 12, 1, 1, 1, 7, RECT{30, 40, 30, 40}, FALSE);
  ASSERT_NE(row, nullptr);
  ui_res_info_s* c = row->GetCtrl();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->report_record, row);
  EXPECT_EQ(c->pos.x, 30);
  EXPECT_EQ(c->pos.y, 40);
  EXPECT_EQ(c->size.cx, 60);
  EXPECT_EQ(c->size.cy, 60);
  EXPECT_EQ(std::u16string(c->image_path), u"/res/ctrl_7_*.png");
  EXPECT_EQ(Cell(row, UICTL_COL_TITLE), u"Btn 7");
  EXPECT_EQ(Cell(row, UICTL_COL_VAR), u"m_ctrl_7_btn");
  EXPECT_EQ(Cell(row, UICTL_COL_POS), u"30,40, 60x60");
  // A new control's optimized box starts as its whole position, and its indicator size as its
  // whole size.
  EXPECT_EQ(Cell(row, UICTL_COL_OPTIMIZED), u"30,40, 60x60");
  EXPECT_EQ(Cell(row, UICTL_COL_INDICATOR_SIZE), u"60x60");
  EXPECT_EQ(Cell(row, UICTL_COL_STYLE), u"L+VC");
  EXPECT_EQ(Cell(row, UICTL_COL_FILE_NAME), u"/res/ctrl_7_*.png");
  EXPECT_EQ(Cell(row, UICTL_COL_SCALE), u"100");
  EXPECT_EQ(Cell(row, UICTL_COL_GROUP), u"101");
  // Adding a row also makes it the current record and moves the focus to it.
  EXPECT_EQ(dlg_->GetCurRecord(), row);
  ASSERT_NE(report_->GetFocusedRow(), nullptr);
  EXPECT_EQ(report_->GetFocusedRow()->GetRecord(), row);

  // Group 100 of scene 1 would read as group 0 of scene 2: refused, nothing made.
  MessageBoxes boxes;
  // Taken before the refused calls, to show that they leave no control behind in the model.
  const size_t before = top_->ctrls->size();
  // 1 * 100 + 100 is 200, the value of scene 2 with group 0. On refusal this call hands back the
  // row that was already there, whereas AddFileToListFromObj gives null, so a non-null result here
  // does not prove that a row was added.
  EXPECT_EQ(dlg_->AddFileToList(u"/res", 12, 1, 1, 100, 8, RECT{0, 0, 10, 10}, FALSE), row);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.Last().find(u"100"), std::u16string::npos);
  EXPECT_EQ(dlg_->AddFileToListFromObj(c, 1, 1, 100, 9, FALSE, TRUE), nullptr);
  EXPECT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(top_->ctrls->size(), before);
  EXPECT_EQ(report_->GetRecords()->GetCount(), 1);

  // A copy into another scene's group gets its own row and control.
  CxUICtlDefRecord* copy = dlg_->AddFileToListFromObj(c, 1, 2, 1, 0, FALSE, TRUE);
  ASSERT_NE(copy, nullptr);
  // The copy must not share the source's control, or an edit in one row would change the other.
  EXPECT_NE(copy->GetCtrl(), c);
  EXPECT_EQ(copy->GetCtrl()->report_record, copy);
  EXPECT_EQ(Cell(copy, UICTL_COL_GROUP), u"201");
  EXPECT_EQ(Cell(copy, UICTL_COL_TITLE), u"Btn 7");
  EXPECT_EQ(dlg_->GetCurRecord(), copy);
}

TEST_F(EditorReportTest, GroupBackgroundTakesTheGroupRectangleAsBox) {
  ui_res_group_info_s* g = view_->AddNewUIGroup(1, 2, 5, u"Side", 50, 60, 200, 100);
  ASSERT_NE(g, nullptr);
  // The group stores an origin and a size, not edges. Taken as a right and bottom edge, 200 and
  // 100 would give a box of 150 by 40.
  CxUICtlDefRecord* row = dlg_->AddGroupBgToList(u"/res", 1, g, 9);
  ASSERT_NE(row, nullptr);
  ui_res_info_s* bg = row->GetCtrl();
  ASSERT_NE(bg, nullptr);
  EXPECT_EQ(bg->ctrl_type, 1);
  EXPECT_EQ(bg->pos.x, 50);
  EXPECT_EQ(bg->pos.y, 60);
  EXPECT_EQ(bg->size.cx, 200);  // not 200 - 50
  EXPECT_EQ(bg->size.cy, 100);  // not 100 - 60
  EXPECT_EQ(Cell(row, UICTL_COL_POS), u"50,60, 200x100");
  EXPECT_EQ(Cell(row, UICTL_COL_GROUP), u"205");
}

TEST_F(EditorReportTest, RemovingAGroupUnlinksItsRows) {
  ui_res_info_s* a = NewCtrl(1, 1, u"A", 0, 0, 5, 5);
  ui_res_info_s* b = NewCtrl(2, 1, u"B", 0, 0, 5, 5);
  dlg_->AddUICtrlDataToReport(a, 1, 1, top_);
  dlg_->AddUICtrlDataToReport(b, 1, 2, panel_);
  // Added last so that a row of the group is the current record, which the unlinking then has to
  // clear.
  CxUICtlDefRecord* added = dlg_->AddFileToList(u"/res", 12, 1, 1, 1, 3, RECT{0, 0, 10, 10}, FALSE);
  ASSERT_EQ(dlg_->GetCurRecord(), added);
  // Two rows go, those of a and of the control just added. The row of b is in another scene's
  // group and stays.
  EXPECT_EQ(dlg_->UnlinkReportRowsOfGroup(top_), 2);
  EXPECT_EQ(a->report_record, nullptr);
  EXPECT_EQ(dlg_->GetCurRecord(), nullptr);
  ASSERT_EQ(report_->GetRecords()->GetCount(), 1);
  EXPECT_EQ(static_cast<CxUICtlDefRecord*>(report_->GetRecords()->GetAt(0))->GetCtrl(), b);
  // The model may now free the group's controls: no row points at them.
  EXPECT_EQ(view_->RemoveUICtrlById(1, 1, 1, a->ctrl_num), 1);
  // Rows can also be unlinked by a list of controls; the result is the number of rows removed, 0
  // for an empty list.
  EXPECT_EQ(dlg_->UnlinkReportRows({b}), 1);
  EXPECT_EQ(report_->GetRecords()->GetCount(), 0);
  EXPECT_EQ(dlg_->UnlinkReportRows({}), 0);
}

TEST_F(EditorReportTest, ControlsRebuiltFromRowsSkipUntitledAndUnused) {
  ui_res_info_s* a = NewCtrl(1, 1, u"Keep", 10, 20, 30, 40);
  ui_res_info_s* b = NewCtrl(1, 1, u"Off", 0, 0, 5, 5);
  ui_res_info_s* c = NewCtrl(1, 1, u"", 0, 0, 5, 5);
  a->params = tcsdup(u"p=1");
  a->comment = tcsdup(u"c");
  // Of the three rows, this one is skipped as unused and the next control for its empty title,
  // which leaves one to rebuild.
  b->is_used = 0;
  CxUICtlDefRecord* ra = dlg_->AddUICtrlDataToReport(a, 1, 1, top_);
  dlg_->AddUICtrlDataToReport(b, 1, 1, top_);
  dlg_->AddUICtrlDataToReport(c, 1, 1, top_);
  // Ungrouped, the report has one row for each record and no group rows in between.
  dlg_->EnableUICtrlGroupingOnOff(FALSE);
  dlg_->ReportDataToUICtrls();
  UICtrlList* list = view_->GetCurCtrls();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 1u);
  ui_res_info_s* k = (*list)[0];
  EXPECT_NE(k, a);
  EXPECT_EQ(ra->GetCtrl(), a);  // the row stays on the layout's control
  // The link is one-way here: the rebuilt control points at the row, but the row still points at
  // the layout's control.
  EXPECT_EQ(k->report_record, ra);
  EXPECT_EQ(std::u16string(k->title), u"Keep");
  EXPECT_EQ(std::u16string(k->params), u"p=1");
  EXPECT_EQ(std::u16string(k->comment), u"c");
  EXPECT_EQ(k->ctrl_type, 12);
  EXPECT_EQ(k->pos.x, 10);
  EXPECT_EQ(k->pos.y, 20);
  EXPECT_EQ(k->size.cx, 30);
  EXPECT_EQ(k->size.cy, 40);
  // The original size is not a cell of its own in this test; it comes out equal to the control's
  // size.
  EXPECT_EQ(k->size_orig.cx, 30);
  EXPECT_DOUBLE_EQ(k->scale_percent, 100.0);
  // The layout's controls stay, each row on its own.
  for (int i = 0; i < report_->GetRecords()->GetCount(); ++i) {
    auto* row = static_cast<CxUICtlDefRecord*>(report_->GetRecords()->GetAt(i));
    EXPECT_TRUE(row->GetCtrl() == a || row->GetCtrl() == b || row->GetCtrl() == c);
  }
  dlg_->ReportDataToUICtrls();  // again: the first rebuild's controls are replaced
  EXPECT_EQ(view_->GetCurCtrls()->size(), 1u);
  // The report emptied and refilled with a new row; the rebuilt controls go without touching dropped rows.
  report_->ResetContent(FALSE);
  // Gives the report a row that the earlier rebuild has never seen, so the next result can be told
  // from the old one by its title.
  CxUICtlDefRecord* fresh = dlg_->AddUICtrlDataToReport(NewCtrl(1, 1, u"Fresh", 1, 2, 3, 4), 1, 1, top_);
  ASSERT_NE(fresh, nullptr);
  report_->Populate();  // rows are taken in the report's row order
  dlg_->ReportDataToUICtrls();
  ASSERT_EQ(view_->GetCurCtrls()->size(), 1u);
  EXPECT_EQ(std::u16string((*view_->GetCurCtrls())[0]->title), u"Fresh");
}

TEST_F(EditorReportTest, ControlsRebuiltFromRowsLeaveTheLayoutAsItWas) {
  ui_res_info_s* a = NewCtrl(1, 1, u"Keep", 10, 20, 30, 40);
  ui_res_info_s* p = NewCtrl(2, 1, u"Other", 1, 2, 3, 4);
  CxUICtlDefRecord* ra = dlg_->AddUICtrlDataToReport(a, 1, 1, top_);
  CxUICtlDefRecord* rp = dlg_->AddUICtrlDataToReport(p, 1, 2, panel_);
  dlg_->EnableUICtrlGroupingOnOff(FALSE);
  // Sets the editor's current records, so that the checks below can show the rebuild leaves them
  // in place.
  dlg_->m_pCurPkg = pkg_;
  dlg_->m_pCurScene = view_->GetSceneObj(1, 1);
  dlg_->m_pCurGroup = top_;
  view_->SetCurGroupObj(top_);
  dlg_->ReportDataToUICtrls();
  // The flat writer's controls are the editor's own: every package, scene,
  // group and control of the layout is still there, the editor's current
  // records among them, and each row still on its control.
  EXPECT_EQ(view_->GetUIPkgObj(1), pkg_);
  EXPECT_EQ(view_->GetSceneObj(1, 1), dlg_->m_pCurScene);
  EXPECT_EQ(view_->GetGroupObj(1, 1, 1), top_);
  EXPECT_EQ(view_->GetGroupObj(1, 2, 1), panel_);
  // ASSERT, because front() on an empty list is undefined.
  ASSERT_EQ(top_->ctrls->size(), 1u);
  EXPECT_EQ(top_->ctrls->front(), a);
  EXPECT_EQ(std::u16string(a->title), u"Keep");
  EXPECT_EQ(ra->GetCtrl(), a);
  EXPECT_EQ(rp->GetCtrl(), p);
  EXPECT_EQ(a->report_record, ra);
  ASSERT_NE(view_->GetCurCtrls(), nullptr);
  // The flat list holds the controls of both scenes together, one from each.
  EXPECT_EQ(view_->GetCurCtrls()->size(), 2u);
  EXPECT_NE(view_->GetCurCtrls()->front(), a);
  // The canvas's selection on a rebuilt control is forgotten when they go.
  view_->SetTrackerPos(view_->GetCurCtrls()->front(), u"Keep", RECT{10, 20, 40, 60}, FALSE);
  // Called twice: the first call drops the control the selection was on, and the second must work
  // without meeting it again.
  dlg_->ReportDataToUICtrls();
  dlg_->ReportDataToUICtrls();
  EXPECT_EQ(view_->GetCurCtrls()->size(), 2u);
  EXPECT_EQ(ra->GetCtrl(), a);
}

// Writing the flat design text rebuilds the controls from the rows, then gives
// the canvas its own list back: a later edit on the canvas reaches the layout.
TEST_F(EditorReportTest, FlatDesignTextLeavesTheCanvasOnItsOwnList) {
  ui_res_info_s* a = NewCtrl(1, 1, u"Keep", 10, 20, 30, 40);
  dlg_->AddUICtrlDataToReport(a, 1, 1, top_);
  dlg_->EnableUICtrlGroupingOnOff(FALSE);
  dlg_->m_pCurPkg = pkg_;
  view_->SetCurGroupObj(top_);
  // Puts the canvas on the group's own list, the one it has to be back on after the write.
  view_->SetCurCtrls(top_->ctrls);
  const std::string path = (std::filesystem::temp_directory_path() / "korvath_flat_ui_pos.txt").string();
  const std::u16string wide(path.begin(), path.end());
  EXPECT_EQ(dlg_->WriteUIDesignTextFile(wide.c_str(), nullptr, nullptr, FALSE), 1);
  // Compares pointers, since an equal copy of the list would not carry later canvas edits into the
  // layout.
  EXPECT_EQ(view_->GetCurCtrls(), top_->ctrls);
  std::filesystem::remove(path);
}

}  // namespace
