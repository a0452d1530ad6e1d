// The layout records (make, copy, clear, free), the control-list row and the
// generators' text helpers.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/workbook.h"
#include "platform/kits/ximage.h"
#include "test_env.h"
#include "ui_ctl_def_record.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"

namespace {

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
TCHAR* Heap(const char16_t* t) { return tcsdup(t); }

ui_res_info_s* NewCtrl(int num, const char16_t* title) {
  ui_res_info_s* c = GfxNewUIResInfoDefault();
  c->ctrl_num = num;
  c->title = Heap(title);
  return c;
}

TEST(UIResRecordsTest, MakersZeroFillAndGiveContainers) {
  ui_res_info_s* c = GfxNewUIResInfo();
  EXPECT_EQ(c->title, nullptr);
  EXPECT_EQ(c->image, nullptr);
  EXPECT_EQ(c->is_used, 0);
  EXPECT_EQ(c->image_missing, 0);
  ui_res_info_s* d = GfxNewUIResInfoDefault();
  EXPECT_EQ(d->is_used, 1);
  EXPECT_DOUBLE_EQ(d->scale_percent, 100.0);
  ui_res_group_info_s* g = GfxNewUIResGroupInfo();
  ASSERT_NE(g->ctrls, nullptr);
  EXPECT_TRUE(g->ctrls->empty());
  ui_res_scene_info_s* s = GfxNewUIResSceneInfo();
  ASSERT_NE(s->groups, nullptr);
  ui_res_info_list_pkg_s* p = GfxNewUIResPkgInfo();
  ASSERT_NE(p->ctrls, nullptr);
  ASSERT_NE(p->scenes, nullptr);
  EXPECT_DOUBLE_EQ(p->px_dp_ratio, 1.0);
  // The two bit fields sit where the flag bytes have them.
  ui_res_info_s bits{};
  bits.image_missing = 1;
  EXPECT_EQ(reinterpret_cast<const BYTE*>(&bits)[offsetof(ui_res_info_s, no_disabled_image) + 1], 0x02);
  EXPECT_EQ(UIResTextColors(d) + 1, &d->text_color_pressed);
  EXPECT_EQ(UIResTextColors(d) + 4, &d->text_color_disabled);
  GfxFreeUIResInfo(c);
  GfxFreeUIResInfo(d);
  GfxDeleteUIResGroupInfo(g);
  GfxDeleteUIResSceneInfo(s);
  GfxDeleteUIResPkgInfo(p);
}

// A copy owns its own texts and no images; the source keeps everything.
TEST(UIResRecordsTest, CopyDuplicatesTextsNotImages) {
  ui_res_info_s* src = NewCtrl(7, u"Title");
  src->caption = Heap(u"${NAME}");
  src->drawable_prefix = Heap(u"btn");
  src->print_post_params = Heap(u"&a=b");
  src->pos = POINT{3, 4};
  src->font_size[2] = 11;
  src->image = new CxImage();
  src->state_images[3] = new CxImage();
  ui_res_info_s* dst = NewCtrl(1, u"Old");
  dst->image_pressed = new CxImage();  // cleared by the copy
  ASSERT_EQ(CodeGenCopyUICtrl(src, dst), 1);
  ASSERT_NE(dst->title, nullptr);
  EXPECT_NE(dst->title, src->title);
  EXPECT_EQ(std::u16string(dst->title), u"Title");
  EXPECT_EQ(std::u16string(dst->caption), u"${NAME}");
  EXPECT_NE(dst->caption, src->caption);
  EXPECT_EQ(std::u16string(dst->drawable_prefix), u"btn");
  EXPECT_EQ(std::u16string(dst->print_post_params), u"&a=b");
  EXPECT_EQ(dst->ctrl_num, 7);
  EXPECT_EQ(dst->pos.y, 4);
  EXPECT_EQ(dst->font_size[2], 11);
  EXPECT_EQ(dst->image, nullptr);
  EXPECT_EQ(dst->state_images[3], nullptr);
  EXPECT_EQ(dst->image_pressed, nullptr);
  EXPECT_EQ(dst->var_name, nullptr);
  EXPECT_NE(src->image, nullptr);

  EXPECT_EQ(CodeGenCopyUICtrl(nullptr, dst), 0);
  EXPECT_EQ(CodeGenCopyUICtrl(src, nullptr), 0);
  EXPECT_EQ(CodeGenCopyUICtrl(src, src), 1);
  EXPECT_EQ(std::u16string(src->title), u"Title");

  CodeGenClearUICtrl(src);
  EXPECT_EQ(src->title, nullptr);
  EXPECT_EQ(src->caption, nullptr);
  EXPECT_EQ(src->image, nullptr);
  EXPECT_EQ(src->state_images[3], nullptr);
  EXPECT_EQ(src->ctrl_num, 7);  // values stay
  CodeGenClearUICtrl(nullptr);
  CodeGenClearUICtrls(nullptr);
  CodeGenClearUICtrlsPkg(nullptr);
  CodeGenClearUICtrlsAll(nullptr);
  GfxClearUIResGroup(nullptr, TRUE);
  GfxFreeUIResGroupInfo(nullptr);
  GfxFreeUIResInfo(nullptr);
  GfxFreeUIResInfo(src);
  GfxFreeUIResInfo(dst);
}

// A background control outside the list is freed with the group's texts; one
// inside the list leaves the list when the controls stay.
TEST(UIResRecordsTest, ClearGroupLeavesNoDanglingBackground) {
  for (bool bgInList : {false, true}) {
    SCOPED_TRACE(bgInList);
    ui_res_group_info_s* g = GfxNewUIResGroupInfo();
    g->name = Heap(u"Main");
    g->gen_text = Heap(u"buffer");
    g->cell_text_3 = Heap(u"desc");
    ui_res_info_s* bg = NewCtrl(1, u"bg");
    ui_res_info_s* a = NewCtrl(2, u"a");
    a->owner_group = g;
    g->bg_ctrl = bg;
    if (bgInList) g->ctrls->push_back(bg);
    g->ctrls->push_back(a);
    GfxClearUIResGroup(g, FALSE);
    EXPECT_EQ(g->name, nullptr);
    EXPECT_EQ(g->gen_text, nullptr);
    EXPECT_EQ(g->cell_text_3, nullptr);
    EXPECT_EQ(g->bg_ctrl, nullptr);
    ASSERT_EQ(g->ctrls->size(), 1u);
    EXPECT_EQ((*g->ctrls)[0], a);
    GfxClearUIResGroup(g, TRUE);
    EXPECT_TRUE(g->ctrls->empty());
    GfxDeleteUIResGroupInfo(g);
  }
}

// A package whose flat list holds the same controls as its groups frees each
// once and keeps its record with empty containers.
TEST(UIResRecordsTest, ClearPackageFreesSharedControlsOnce) {
  ui_res_pkg_map_t pkgs;
  for (int n = 1; n <= 2; ++n) {
    ui_res_info_list_pkg_s* pkg = GfxNewUIResPkgInfo();
    pkg->pkg_num = n;
    pkg->sheet_name = Heap(u"GUI_LAYOUT");
    pkg->class_name = Heap(u"MainWnd");
    pkg->printer_name = Heap(u"KVQ");
    pkg->text_maps[2] = new ui_res_text_map_t();
    (*pkg->text_maps[2])[Heap(u"key")] = Heap(u"value");
    ui_res_scene_info_s* scene = GfxNewUIResSceneInfo();
    scene->name = Heap(u"Scene_1");
    scene->pkg = pkg;
    (*pkg->scenes)[1] = scene;
    ui_res_group_info_s* g = GfxNewUIResGroupInfo();
    g->name = Heap(u"Group_Wnd_1");
    g->scene = scene;
    (*scene->groups)[1] = g;
    for (int i = 0; i < 3; ++i) {
      ui_res_info_s* c = NewCtrl(i + 1, u"c");
      c->owner_group = g;
      g->ctrls->push_back(c);
      pkg->ctrls->push_back(c);
    }
    g->bg_ctrl = (*g->ctrls)[0];
    scene->bg_ctrl = pkg->bg_ctrl = g->bg_ctrl;
    pkgs[n] = pkg;
  }
  ui_res_info_list_pkg_s* first = pkgs[1];
  CodeGenClearUICtrlsPkg(first);
  EXPECT_EQ(first->sheet_name, nullptr);
  EXPECT_EQ(first->class_name, nullptr);
  EXPECT_EQ(first->printer_name, nullptr);
  EXPECT_EQ(first->text_maps[2], nullptr);
  EXPECT_EQ(first->bg_ctrl, nullptr);
  ASSERT_NE(first->scenes, nullptr);
  EXPECT_TRUE(first->scenes->empty());
  EXPECT_TRUE(first->ctrls->empty());
  CodeGenClearUICtrlsAll(&pkgs);
  EXPECT_TRUE(pkgs.empty());
}

TEST(UIResRecordsTest, ClearControlListFreesDuplicatesOnce) {
  std::vector<ui_res_info_s*> list;
  ui_res_info_s* c = NewCtrl(1, u"twice");
  list = {c, nullptr, c, NewCtrl(2, u"other")};
  CodeGenClearUICtrls(&list);
  EXPECT_TRUE(list.empty());
}

// ---- the control-list row

std::u16string Cell(CxUICtlDefRecord& row, int col) { return std::u16string(row.GetTextValue(col).GetString()); }

ui_res_info_s* SampleCtrl() {
  ui_res_info_s* c = NewCtrl(12, u"Btn 12");
  c->ctrl_type = 12;
  c->type_name = Heap(u"Button");
  c->var_name = Heap(u"m_ctrl_12_btn");
  c->caption = Heap(u"one\ntwo");
  c->image_path = Heap(u"res/ctrl_12_*.png");
  c->pos = POINT{10, 20};
  c->size = SIZE{30, 40};
  c->offset_pt = POINT{1, 2};
  c->crop_pos = POINT{5, 6};
  c->mid_gap = POINT{7, 8};
  c->indicator_size = SIZE{9, 10};
  c->optimized_box[0] = 11, c->optimized_box[1] = 12, c->optimized_box[2] = 13, c->optimized_box[3] = 14;
  c->text_area[1][0] = 1, c->text_area[1][1] = 2, c->text_area[1][2] = 3, c->text_area[1][3] = 4;
  c->text_area[4][2] = 50;
  c->text_padding[0] = 2, c->text_padding[3] = 4;
  c->font_size[0] = 12;
  c->font_size[1] = 9;
  c->font_style[0] = UI_FONT_BOLD;
  c->text_format[0] = UI_TEXT_CENTER | UI_TEXT_VCENTER;
  c->text_color_pressed = RGB(0x12, 0x34, 0x56);
  c->ui_flags = UI_FLAG_VISIBLE | UI_FLAG_CLICK;
  c->anim_delay = 33.9;
  c->sleep_time = 250;
  c->has_border = 1;
  c->bg_type = 2;
  c->text_bg_refill_dir = u'H';
  c->line_spacing = 1.5;
  c->max_chars = 16;
  return c;
}

TEST(UICtlDefRecordTest, RowOfAControl) {
  ui_res_info_s* c = SampleCtrl();
  ui_res_group_info_s group{};
  group.group_num = 3;
  group.name = Heap(u"Main");
  std::unique_ptr<CxUICtlDefRecord> row(CodeGenMakeUICtlDefRecord(c, 2, 4, &group));
  ASSERT_NE(row, nullptr);
  ASSERT_EQ(row->GetItemCount(), UICTL_COLUMNS);
  EXPECT_EQ(c->report_record, row.get());
  EXPECT_EQ(row->GetCtrl(), c);
  EXPECT_TRUE(row->IsVisible());
  EXPECT_FALSE(row->IsModified());
  EXPECT_EQ(row->GetNumberValue(UICTL_COL_NO), 12);
  EXPECT_EQ(row->GetCheckValue(UICTL_COL_ON), 1);
  EXPECT_EQ(row->GetPkgIdx(), 2);
  EXPECT_EQ(row->GetOptionsValue(UICTL_COL_SCENE), 4u);
  EXPECT_EQ(row->GetOptionsValue(UICTL_COL_GROUP), 403u);
  EXPECT_EQ(row->GetGroupIdx(), 3);
  EXPECT_EQ(row->GetOptionsValue(UICTL_COL_TYPE), 12u);
  const struct {
    int col;
    const char16_t* text;
  } texts[] = {{UICTL_COL_MARK, u""},
               {UICTL_COL_TITLE, u"Btn 12"},
               {UICTL_COL_CAPTION, u"one\r\ntwo"},
               {UICTL_COL_VAR, u"m_ctrl_12_btn"},
               {UICTL_COL_TYPE_NAME, u"Button"},
               {UICTL_COL_POS_ORG, u"10,20, 30x40"},
               {UICTL_COL_POS, u"10,20, 30x40"},
               {UICTL_COL_OPTIMIZED, u"11,12, 13x14"},
               {UICTL_COL_INDICATOR_SIZE, u"9x10"},
               {UICTL_COL_FLAG_TEXT, u"visible,click"},
               {UICTL_COL_FILE_NAME, u"res/ctrl_12_*.png"},
               {UICTL_COL_FILE_PATH, u"res/ctrl_12_*.png"},
               {UICTL_COL_TEXT_AREA1, u"1,2, 3x4"},
               {UICTL_COL_TEXT_AREA4, u"0,0, 50x0"},
               {UICTL_COL_REFILL_DIR, u"H"},
               {UICTL_COL_STYLE, u"B+C+VC"},
               {UICTL_COL_STYLE2, u"L+T"},
               {UICTL_COL_COLOR2, u"#123456"}};
  for (const auto& t : texts) EXPECT_EQ(Cell(*row, t.col), t.text) << "column " << t.col;
  EXPECT_EQ(row->GetNumberValue(UICTL_COL_FLAG), UI_FLAG_VISIBLE | UI_FLAG_CLICK);
  EXPECT_EQ(row->GetNumberValue(UICTL_COL_FRAME_RATE), 33);
  EXPECT_EQ(row->GetAnimationOneLoopDelay(), 250u);
  EXPECT_EQ(row->GetTextSize(), 12);
  EXPECT_EQ(row->GetNumberValue(UICTL_COL_FONT_SIZE2), 9);
  EXPECT_EQ(row->GetNumberValue(UICTL_COL_LINE_SPACING), 1.5);
  EXPECT_EQ(row->GetCheckValue(UICTL_COL_BORDER), 1);
  EXPECT_EQ(row->GetCheckValue(UICTL_COL_BG_ON), 1);
  EXPECT_EQ(row->GetCheckValue(UICTL_COL_MENU), 0);
  POINT pt{};
  ASSERT_EQ(row->GetOffsetByPoint(UICTL_COL_OFFSET, &pt), 1);
  EXPECT_EQ(pt.x, 1);
  EXPECT_EQ(pt.y, 2);
  ASSERT_EQ(row->GetOffsetByPoint(UICTL_COL_SLICE, &pt), 1);
  EXPECT_EQ(pt.x, 5);
  SIZE gap{};
  ASSERT_EQ(row->GetSizeFrom(UICTL_COL_GAP, &gap), 1);
  EXPECT_EQ(gap.cx, 7);
  EXPECT_EQ(gap.cy, 8);
  Box_s pad{};
  ASSERT_EQ(row->GetBoxFrom(UICTL_COL_PADDING, &pad), 1);
  EXPECT_EQ(pad.x, 2);
  EXPECT_EQ(pad.height, 4);
  Box_s area{};
  ASSERT_EQ(row->GetBoxFrom(UICTL_COL_TEXT_AREA1, &area), 1);
  EXPECT_EQ(area.width, 3);
  EXPECT_EQ(row->GetRect().right, 40);
  EXPECT_EQ(row->GetRect().bottom, 60);
  // Colours and in-cell buttons.
  EXPECT_EQ(row->GetItem(UICTL_COL_POS)->GetTextColor(), RGB(0, 0, 255));
  EXPECT_EQ(row->GetItem(UICTL_COL_BORDER)->GetBackgroundColor(), RGB(255, 0, 0));
  EXPECT_EQ(row->GetItem(UICTL_COL_COLOR2)->GetTextColor(), RGB(0x12, 0x34, 0x56));
  const struct {
    int col, buttons;
  } buttons[] = {{UICTL_COL_CAPTION, 1}, {UICTL_COL_POS, 3},       {UICTL_COL_FILE_PATH, 4}, {UICTL_COL_PARAMS, 1},
                 {UICTL_COL_HEADER_CSS, 1}, {UICTL_COL_FONT_SIZE, 1}, {UICTL_COL_FONT_SIZE2, 1}};
  for (const auto& b : buttons) EXPECT_EQ(row->GetItem(b.col)->GetItemControls()->GetSize(), b.buttons) << b.col;
  EXPECT_EQ(std::u16string(row->GetItem(UICTL_COL_FILE_PATH)->GetItemControls()->GetAt(1)->GetCaption().GetString()),
            u"자름");
  TCHAR out[260];
  EXPECT_EQ(row->GetTextValue(out, UICTL_COL_FILE_PATH), 17);
  EXPECT_EQ(std::u16string(out), u"res/ctrl_12_*.png");
  GfxFreeUIResInfo(c);
  std::free(group.name);
}

TEST(UICtlDefRecordTest, HiddenRowsAndNullControl) {
  EXPECT_EQ(CodeGenMakeUICtlDefRecord(nullptr, 1, 1, nullptr), nullptr);
  const char16_t* names[] = {nullptr, u"", u"#Hidden", u"Shown"};
  for (const char16_t* name : names) {
    ui_res_info_s c{};
    ui_res_group_info_s group{};
    group.name = name ? Heap(name) : nullptr;
    std::unique_ptr<CxUICtlDefRecord> row(CodeGenMakeUICtlDefRecord(&c, 1, 1, &group));
    EXPECT_EQ(row->IsVisible(), name && std::u16string(name) == u"Shown") << (name ? "named" : "null");
    std::free(group.name);
  }
  ui_res_info_s c{};
  std::unique_ptr<CxUICtlDefRecord> row(CodeGenMakeUICtlDefRecord(&c, 1, 1, nullptr));
  EXPECT_FALSE(row->IsVisible());
}

// Box texts: the size form and four edges; with write-back four edges become
// the size form, negative sizes shown as 0.
TEST(UICtlDefRecordTest, BoxTextParseAndWrite) {
  const struct {
    const char16_t* text;
    BOOL writeBack;
    int result;
    RECT rect;
    const char16_t* after;
  } cases[] = {{u"10,20, 30x40", TRUE, 1, {10, 20, 40, 60}, u"10,20, 30x40"},
               {u"0, 0, 600 x 400", TRUE, 1, {0, 0, 600, 400}, u"0, 0, 600 x 400"},
               {u"10,20,40,60", FALSE, 1, {10, 20, 40, 60}, u"10,20,40,60"},
               {u"10,20,40,60", TRUE, 1, {10, 20, 40, 60}, u"10,20, 30x40"},
               {u"50,60,10,10", TRUE, 1, {50, 60, 10, 10}, u"50,60, 0x0"},
               {u"-5,-6,5,6", TRUE, 1, {-5, -6, 5, 6}, u"-5,-6, 10x12"},
               {u"1,2", TRUE, 0, {7, 7, 7, 7}, u"1,2"},
               {u"", TRUE, 0, {7, 7, 7, 7}, u""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + tcslen(c.text)));
    ui_res_info_s ctrl{};
    std::unique_ptr<CxUICtlDefRecord> row(CodeGenMakeUICtlDefRecord(&ctrl, 1, 1, nullptr));
    row->SetTextValue(UICTL_COL_POS, c.text);
    RECT r{7, 7, 7, 7};
    TCHAR text[260];
    EXPECT_EQ(row->GetPositionByRect(UICTL_COL_POS, &r, text, c.writeBack), c.result);
    EXPECT_EQ(r.left, c.rect.left);
    EXPECT_EQ(r.top, c.rect.top);
    EXPECT_EQ(r.right, c.rect.right);
    EXPECT_EQ(r.bottom, c.rect.bottom);
    EXPECT_EQ(Cell(*row, UICTL_COL_POS), c.after);
    EXPECT_EQ(std::u16string(text), c.after);
  }
  ui_res_info_s ctrl{};
  std::unique_ptr<CxUICtlDefRecord> row(CodeGenMakeUICtlDefRecord(&ctrl, 1, 1, nullptr));
  row->SetPosition(UICTL_COL_POS, 1, 2, 3, -4);
  EXPECT_EQ(Cell(*row, UICTL_COL_POS), u"1,2, 3x4");
  EXPECT_EQ(row->GetRect().bottom, 6);
  const RECT rc{5, 6, 15, 26};
  row->SetPosition(UICTL_COL_POS_ORG, rc);
  EXPECT_EQ(Cell(*row, UICTL_COL_POS_ORG), u"5,6, 10x20");
  RECT org{};
  EXPECT_EQ(row->GetOrgPositionByRect(&org), 1);
  EXPECT_EQ(org.right, 15);
  row->SetPosition(UICTL_COL_TEXT_AREA2, &rc);
  EXPECT_EQ(Cell(*row, UICTL_COL_TEXT_AREA2), u"5,6, 10x20");
  row->SetPosition(UICTL_COL_TEXT_AREA2, static_cast<const RECT*>(nullptr));
  EXPECT_EQ(Cell(*row, UICTL_COL_TEXT_AREA2), u"5,6, 10x20");
  EXPECT_EQ(row->GetPositionByRect(99, &org), 0);
}

// ---- text helpers

TEST(UIResCodeGenTest, FlagWords) {
  const struct {
    const char16_t* text;
    UINT flags;
  } cases[] = {{u"visible, click", UI_FLAG_VISIBLE | UI_FLAG_CLICK},
               {u"BORDER+ReadOnly", UI_FLAG_BORDER | UI_FLAG_READONLY},
               {u"vertical horizontal", UI_FLAG_VERTICAL | UI_FLAG_HORIZONTAL},
               {u"password;fill", UI_FLAG_PASSWORD | UI_FLAG_FILL},
               {u"invisible", 0},
               {u"hidden", 0},
               {u"hidden,invisible", UI_FLAG_HIDDEN},
               {u"visible hidden invisible", UI_FLAG_VISIBLE | UI_FLAG_HIDDEN},
               {u"clicks unvisible", 0},
               {u"", 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(GetUICtrlFlagNumFromText(c.text), c.flags) << std::string(c.text, c.text + tcslen(c.text));
    TCHAR words[128];
    GetUICtrlFlagTextFromNum(c.flags, words);
    EXPECT_EQ(GetUICtrlFlagNumFromText(words), c.flags);  // the words read back
  }
  EXPECT_EQ(GetUICtrlFlagNumFromText(nullptr), 0u);
  TCHAR words[128];
  GetUICtrlFlagTextFromNum(0, words);
  EXPECT_EQ(std::u16string(words), u"hidden");
}

TEST(UIResCodeGenTest, StyleTexts) {
  const struct {
    const char16_t* text;
    UINT font, format;
    const char16_t* written;
  } cases[] = {{u"L+VC", 0, UI_TEXT_VCENTER, u"L+VC"},
               {u"b + c + vc", UI_FONT_BOLD, UI_TEXT_CENTER | UI_TEXT_VCENTER, u"B+C+VC"},
               {u"XB+I+U+S+R+VB", UI_FONT_EXTRABOLD | UI_FONT_ITALIC | UI_FONT_UNDERLINE | UI_FONT_STRIKEOUT,
                UI_TEXT_RIGHT | UI_TEXT_BOTTOM, u"XB+I+U+S+R+VB"},
               {u"W+SL+NP+E+TAB+CALC+BG", 0,
                UI_TEXT_WORDBREAK | UI_TEXT_SINGLELINE | UI_TEXT_NOPREFIX | UI_TEXT_ENDELLIPSIS | UI_TEXT_TABSTOP |
                    UI_TEXT_CALCRECT | UI_TEXT_BG,
                u"L+T+W+SL+NP+E+TAB+CALC+BG"},
               {u"12pt+zz+C", 0, UI_TEXT_CENTER, u"C+T"},
               {u"", 0, 0, u"L+T"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text, c.text + tcslen(c.text)));
    UINT font = 99, format = 99;
    CodeGenGetFontAndTextStyleFromText(c.text, &font, &format);
    EXPECT_EQ(font, c.font);
    EXPECT_EQ(format, c.format);
    TCHAR out[52];
    CodeGenGetFontAndTextStyleByText(out, 0, font, format);
    EXPECT_EQ(std::u16string(out), c.written);
  }
  TCHAR out[52];
  CodeGenGetFontAndTextStyleByText(out, 12, UI_FONT_BOLD, UI_TEXT_CENTER);
  EXPECT_EQ(std::u16string(out), u"12pt+B+C+T");
  UINT font = 0, format = 0;
  EXPECT_EQ(CodeGenGetFontAndTextStyleFromText(out, &font, &format), 3);
  EXPECT_EQ(font, UI_FONT_BOLD);
  EXPECT_EQ(CodeGenGetFontAndTextStyleFromText(nullptr, nullptr, nullptr), 0);
}

TEST(UIResCodeGenTest, TypeNamesAndCodes) {
  const struct {
    int type;
    const char16_t *name, *code;
  } cases[] = {{1, u"Background", u"bm"}, {2, u"Background", u"bm"}, {7, u"TextView", u"L"},
               {10, u"ImageView", u"i"},  {12, u"Button", u"b"},      {14, u"EditText", u"e"},
               {0, u"", u""},             {9999, u"", u""}};
  for (const auto& c : cases) {
    TCHAR name[64] = u"x", code[3] = u"x";
    DWORD flags = 77;
    CodeGenGetUIVarClassNameByType(c.type, name, &flags);
    CodeGenGetVarTypeCode(c.type, code);
    EXPECT_EQ(std::u16string(name), c.name) << c.type;
    EXPECT_EQ(std::u16string(code), c.code) << c.type;
    if (!*c.name) {
      EXPECT_EQ(flags, 0u);
    }
  }
  DWORD flags = 0;
  CodeGenGetUIVarClassNameByType(1, nullptr, &flags);
  EXPECT_EQ(flags & 1u, 1u);
}

int g_logged8 = 0, g_logged16 = 0, g_lastProgress = 0;
std::string g_last8;
int Log8(void* ctx, const char* text) {
  ++*static_cast<int*>(ctx);
  ++g_logged8;
  g_last8 = text;
  return 0;
}
int Log16(void*, const TCHAR*, int progress, int) {
  ++g_logged16;
  g_lastProgress = progress;
  return 0;
}

TEST(UIResCodeGenTest, LogCallbacks) {
  int context = 0;
  CodeGenSetCallbackPtr(&context, Log8, Log16);
  EXPECT_EQ(CodeGenLogText(u"생성 완료", 50, 1), 1);
  EXPECT_EQ(context, 1);
  EXPECT_EQ(g_last8, "생성 완료");
  EXPECT_EQ(g_logged16, 1);
  EXPECT_EQ(g_lastProgress, 50);
  CodeGenSetCallbackPtr(nullptr, nullptr, nullptr);
  EXPECT_EQ(CodeGenLogText(u"x", 0, 0), 0);
  EXPECT_EQ(g_logged8, 1);
}

// One line a name, whether the names are kept in a map or read back from the stream.
TEST(UIResCodeGenTest, ResourceListLineOncePerName) {
  const std::string dir = korvath::testing::MakeTempDir("qrclist");
  const std::string src = korvath::testing::WriteFile(dir + "/bg.png", "PNGDATA");
  for (bool withMap : {false, true}) {
    SCOPED_TRACE(withMap);
    const std::string list = dir + (withMap ? "/map.qrc" : "/scan.qrc");
    FILE* f = std::fopen(list.c_str(), "w+");
    ASSERT_NE(f, nullptr);
    codegen_res_name_map_t names;
    codegen_res_name_map_t* map = withMap ? &names : nullptr;
    const std::u16string out = U16(dir + (withMap ? "/proj1" : "/proj2"));
    EXPECT_EQ(CodeGenUIResCopyOrWrite(f, u"bg.png", map, U16(src).c_str(), out.c_str()), 1);
    EXPECT_EQ(CodeGenUIResCopyOrWrite(f, u"bg.png", map, U16(src).c_str(), out.c_str()), 0);
    EXPECT_EQ(CodeGenUIResCopyOrWrite(f, u"btn_n.png", map), 1);
    EXPECT_EQ(CodeGenUIResCopyOrWrite(f, u"bg.png", map), 0);
    EXPECT_EQ(CodeGenUIResCopyOrWrite(f, u"", map), -1);
    for (const char16_t* bad : {u"../up.png", u"a/../../up.png", u"/abs.png", u"\\abs.png", u"C:x.png"})
      EXPECT_EQ(CodeGenUIResCopyOrWrite(f, bad, map, U16(src).c_str(), out.c_str()), -1);
    EXPECT_EQ(CodeGenUIResCopyOrWrite(f, u"a&b.png", map), 1);
    EXPECT_EQ(CodeGenUIResCopyOrWrite(f, u"새이미지.png", map, (U16(dir) + u"/missing.png").c_str(), out.c_str()), -1);
    std::fclose(f);
    EXPECT_EQ(korvath::testing::ReadFile(list),
              "\t\t<file>res/bg.png</file>\n\t\t<file>res/btn_n.png</file>\n\t\t<file>res/a&amp;b.png</file>\n"
              "\t\t<file>res/새이미지.png</file>\n");
    EXPECT_EQ(korvath::testing::ReadFile(dir + (withMap ? "/proj1" : "/proj2") + "/res/bg.png"), "PNGDATA");
    if (withMap) {
      EXPECT_EQ(names.size(), 4u);
      for (auto& [k, v] : names) std::free(k);
    }
  }
  EXPECT_EQ(CodeGenUIResCopyOrWrite(nullptr, u"bg.png"), -1);
}

TEST(UIResCodeGenTest, SheetNamesFromAWorkbook) {
  const std::string dir = korvath::testing::MakeTempDir("sheetnames");
  auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
  for (const char16_t* name : {u"GUI_LAYOUT", u"쿠폰인쇄", u"Strings"}) book->addSheet(name)->writeStr(0, 0, u"x");
  ASSERT_TRUE(book->saveUtf8(dir + "/layout.xlsx"));
  const std::u16string path = U16(dir + "/layout.xlsx");
  CXTPControlComboBox combo;
  combo.AddString(u"stale");
  TCHAR selected[260] = u"old";
  EXPECT_EQ(CodeGenFillExcelSheetNames2(path.c_str(), &combo, u"strings", selected, 0), 3);
  ASSERT_EQ(combo.GetCount(), 3);
  EXPECT_EQ(std::u16string(combo.GetLBText(1).GetString()), u"쿠폰인쇄");
  EXPECT_EQ(combo.GetCurSel(), 2);
  EXPECT_EQ(std::u16string(selected), u"Strings");
  // An unknown sheet: nothing selected, or the first with flag 1.
  EXPECT_EQ(CodeGenFillExcelSheetNames2(path.c_str(), &combo, u"none", selected, 0), 3);
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(std::u16string(selected), u"");
  EXPECT_EQ(CodeGenFillExcelSheetNames2(path.c_str(), &combo, u"none", selected, 1), 3);
  EXPECT_EQ(std::u16string(selected), u"GUI_LAYOUT");
  EXPECT_EQ(CodeGenFillExcelSheetNames2(path.c_str(), &combo, nullptr, nullptr, 0), 3);
  EXPECT_EQ(combo.GetCurSel(), 0);
  // A missing or corrupt workbook empties the combo.
  const std::string bad = korvath::testing::WriteFile(dir + "/bad.xlsx", "PK\x03\x04 broken");
  for (const std::string& p : {dir + "/missing.xlsx", bad}) {
    EXPECT_EQ(CodeGenFillExcelSheetNames2(U16(p).c_str(), &combo, u"x", selected, 1), -1);
    EXPECT_EQ(combo.GetCount(), 0);
  }
  EXPECT_EQ(CodeGenFillExcelSheetNames2(path.c_str(), nullptr, nullptr, selected, 0), -1);
}

}  // namespace

namespace {

// Three rows at (10,10 20x10), (50,30 10x20), (100,5 30x30), relative to the first in order.
TEST(UICtlDefRecordTest, MatchPositionModes) {
  const struct {
    int horizontal, vertical, mode, changed;
    const char16_t* second;
    const char16_t* third;
  } cases[] = {{-1, 0, 1, 2, u"10,30, 10x20", u"10,5, 30x30"},   // left edges
               {1, 0, 1, 2, u"20,30, 10x20", u"0,5, 30x30"},     // right edges
               {0, -1, 1, 2, u"10,5, 20x10", u"50,5, 10x20"},    // top edges (ordered by top: 5, 10, 30)
               {0, 1, 1, 2, u"10,25, 20x10", u"50,15, 10x20"},   // bottom edges of the row at the top
               {1, 0, 3, 2, u"50,30, 20x20", u"100,5, 20x30"},   // widths
               {0, 1, 3, 2, u"10,10, 20x30", u"50,30, 10x30"},   // heights
               {1, 0, 2, 2, u"30,30, 10x20", u"40,5, 30x30"},    // one after the other, rightwards
               {0, 1, 2, 2, u"10,35, 20x10", u"50,45, 10x20"}};  // downwards
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.horizontal << "," << c.vertical << " mode " << c.mode);
    ui_res_info_s ctrls[3] = {};
    const RECT start[3] = {{100, 5, 130, 35}, {10, 10, 30, 20}, {50, 30, 60, 50}};
    std::vector<std::unique_ptr<CxUICtlDefRecord>> own;
    std::vector<CxUICtlDefRecord*> rows;
    for (int i = 0; i < 3; ++i) {
      own.emplace_back(CodeGenMakeUICtlDefRecord(&ctrls[i], 1, 1, nullptr));
      own.back()->SetPosition(UICTL_COL_POS, start[i]);
      rows.push_back(own.back().get());
    }
    EXPECT_EQ(GfxReportUIRecordMatchPosition(&rows, c.horizontal, c.vertical, c.mode), c.changed);
    // Rows in the order of the position they started from: the second and third of that order.
    std::vector<std::u16string> cells;
    for (auto& r : own) cells.push_back(Cell(*r, UICTL_COL_POS));
    const bool byX = c.horizontal != 0;
    const std::u16string second = byX ? cells[2] : cells[1];  // by x: 10, 50, 100; by y: 5, 10, 30
    const std::u16string third = byX ? cells[0] : cells[2];
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(third, c.third);
  }
  // The linked control follows its row; fewer than two rows change nothing.
  ui_res_info_s a{}, b{};
  std::unique_ptr<CxUICtlDefRecord> ra(CodeGenMakeUICtlDefRecord(&a, 1, 1, nullptr));
  std::unique_ptr<CxUICtlDefRecord> rb(CodeGenMakeUICtlDefRecord(&b, 1, 1, nullptr));
  ra->SetPosition(UICTL_COL_POS, 0, 0, 10, 10);
  rb->SetPosition(UICTL_COL_POS, 40, 40, 5, 5);
  std::vector<CxUICtlDefRecord*> rows = {rb.get(), ra.get()};
  EXPECT_EQ(GfxReportUIRecordMatchPosition(&rows, -1, -1, 1), 1);
  EXPECT_EQ(b.pos.x, 0);
  EXPECT_EQ(b.pos.y, 0);
  EXPECT_EQ(b.size.cx, 5);
  std::vector<CxUICtlDefRecord*> one = {ra.get()};
  EXPECT_EQ(GfxReportUIRecordMatchPosition(&one, 1, 0, 2), 0);
  EXPECT_EQ(GfxReportUIRecordMatchPosition(nullptr, 1, 0, 2), 0);
}

}  // namespace
