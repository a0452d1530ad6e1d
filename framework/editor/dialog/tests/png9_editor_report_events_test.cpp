// The control list's events driven through the report as a user drives it:
// edited cells, check boxes, the selection, in-cell buttons, dropped rows,
// the right-click menu and the canvas's tracker callback, with the layout
// control's fields checked afterwards.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <algorithm>
#include <QImage>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "editor_fixture.h"
#include "image_rotate_dlg.h"
#include "event_spin.h"
#include "message_boxes.h"
#include "msg_input_box.h"
#include "my_report_ctrl.h"
#include "platform/base/tchar.h"
#include "platform/kits/ximage.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "ui_ctl_def_record.h"
#include "ui_res_codegen.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using korvath::testing::MessageBoxes;
using korvath::testing::Spin;

// Each byte becomes one UTF-16 unit with no decoding, so the text must be ASCII. That covers the
// folder paths and the built names passed here, not Korean text.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Answers the input box titled `title` once its modal loop runs: types the
// text and presses OK, or Cancel for a null text.
void AnswerInputBox(const QString& title, const char16_t* text, int triesLeft = 250) {
  // The timer is armed and the function returns at once, because the caller then presses a button
  // that blocks in the box's modal loop. The lambda captures by value as it outlives this call,
  // but `text` is a bare pointer, so pass a literal or something that lives as long. With 250
  // retries 20 ms apart the search goes on for about five seconds.
  QTimer::singleShot(20, [title, text, triesLeft] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == title) {
        HWND box = platform::ui::WindowOf(w);
        if (text)
          if (auto* edit = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(GetDlgItem(box, CMsgInputBox::IDC_EDIT))))
            edit->setText(QString::fromUtf16(text));
        // Posted rather than sent, so this timer callback returns first and the box's own loop
        // then closes it.
        PostMessage(box, WM_COMMAND, text ? IDOK : IDCANCEL, 0);
        return;
      }
    // Arms a new timer rather than looping, so the event loop runs between tries and can bring the
    // box up. The stack does not grow, as each try starts from the loop.
    if (triesLeft > 0) return AnswerInputBox(title, text, triesLeft - 1);
    ADD_FAILURE() << "no box titled " << title.toStdString();
  });
}

// The editor with image steps of its own, to see what the cell buttons hand on.
class StepDlg : public CPng9EditorDlg {
 public:
  using CPng9EditorDlg::CPng9EditorDlg;
  // The test sets these before it presses a button: `optimizeResult` and `optimized` feed
  // Optimize, while `count` is the result of Split, Pressed and Dim alike. The steps hide nothing
  // virtual. They run only once a test has put their member pointer into ImageSteps(), cast to the
  // base class, which is valid because the fixture's dialog is a StepDlg.
  int optimizeResult = 0;
  RECT optimized{};
  int count = 0;
  std::u16string baseName, folder, file;
  // `out` is written whatever the result is, so a test for a failed step can still have a
  // rectangle lying in it.
  int Optimize(CxUICtlDefRecord*, const RECT&, RECT* out) {
    *out = optimized;
    return optimizeResult;
  }
  // Null pointers are stored as empty strings, so a test cannot tell a null argument from an empty
  // one here.
  int Split(CxUICtlDefRecord*, ui_res_info_s*, const TCHAR* dir, const TCHAR* path, const TCHAR* base, RECT) {
    folder = dir ? dir : u"";
    file = path ? path : u"";
    baseName = base ? base : u"";
    return count;
  }
  int Pressed(ui_res_info_s*, ui_res_info_s*, const TCHAR*, BOOL, BOOL) { return count; }
  // The -1 values lie outside what a real call would hand on, so a Dim that never ran shows up.
  // Dim also writes `file`, the field Split uses, and the later of the two calls wins.
  int dimWidth = -1, dimHeight = -1, dimAlpha = -1, dimCalls = 0;
  int Dim(ui_res_group_info_s*, ui_res_info_s*, const TCHAR*, const TCHAR* name, int w, int h, BYTE, BYTE, BYTE,
          BYTE a, int*, int*) {
    ++dimCalls;
    file = name ? name : u"";
    dimWidth = w;
    dimHeight = h;
    dimAlpha = a;
    return count;
  }
};

// Builds one package with one scene, two groups and three controls: `ok_` and `label_` in `top_`,
// `other_` in `side_`. The rows therefore start as ok, label, other at positions 0, 1 and 2, and
// the menu and drop tests count on that order.
class ReportEventsTest : public korvath::testing::EditorDialogTest<::testing::Test, StepDlg> {
 protected:
  void SetUp() override {
    // A failure inside the helper must end SetUp here, since the next lines use `view_` and `dlg_`
    // without a check.
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("editor-report-events"));
    pkg_ = view_->AddNewUICtrlPkg(1);
    // Strings of the model are malloc-style heap copies. The tests swap such fields with free()
    // and tcsdup(), so a literal or a new[] buffer must not be stored in them.
    pkg_->layout_dir = tcsdup(U16(dir_).c_str());
    pkg_->base_class = tcsdup(u"CBaseWnd");
    view_->AddNewUIScene(1, 1, u"Main", 0, 0, 320, 240);
    top_ = view_->AddNewUIGroup(1, 1, 1, u"Top", 0, 0, 320, 240);
    side_ = view_->AddNewUIGroup(1, 1, 2, u"Side", 0, 0, 320, 240);
    ok_ = NewCtrl(12, 1, u"OK", 20, 30, 40, 20);
    label_ = NewCtrl(7, 1, u"Name", 70, 30, 80, 20);
    other_ = NewCtrl(12, 2, u"Far", 10, 10, 30, 30);
    // The rows are built from the groups' control lists, so this comes after the last NewCtrl. A
    // test that adds a control later and wants its row calls Rows() again.
    Rows();
    dlg_->EnableUICtrlGroupingOnOff(FALSE);
  }
  void TearDown() override {
    // The steps and both hooks are global and would leak into the next test. The hooks also hold
    // references to locals of a test body that has already ended, so they are taken out before the
    // base class tears the dialog down.
    CPng9EditorDlg::ImageSteps() = CPng9EditorDlg::DefaultImageSteps();
    platform::ui::SetPopupMenuTestHook(nullptr);
    platform::ui::SetFileDialogTestHook(nullptr);
    EditorDialogTest::TearDown();
  }
  // The rows of both groups' controls, in list order, grouping off.
  void Rows() {
    // The old rows are dropped first, otherwise a second call would list each control twice.
    // Record pointers taken before the call are not to be used after it; ask RowOf again.
    report_->ResetContent(FALSE);
    for (ui_res_group_info_s* g : {top_, side_})
      for (ui_res_info_s* c : *g->ctrls) dlg_->AddUICtrlDataToReport(c, 1, 1, g);
    dlg_->EnableUICtrlGroupingOnOff(FALSE);
    // Populate turns the records into the view rows that ViewRow looks up, so a record added
    // without it cannot be clicked or edited.
    report_->Populate();
  }
  ui_res_info_s* NewCtrl(int type, int group, const char16_t* title, int x, int y, int cx, int cy) {
    // The class name is looked up from the type number, so a new control starts with a `type_name`
    // that fits its type. Its variable name is "m_v" for all controls, which the ID test relies on
    // as the untouched value.
    TCHAR name[100] = {};
    DWORD flags = 0;
    CodeGenGetUIVarClassNameByType(type, name, &flags);
    ui_res_info_s* c = view_->AddNewUICtrl(type, 1, 1, group, 0, title, name, u"m_v", x, y, cx, cy);
    // EXPECT is used because ASSERT needs a void function. A null control is reported and still
    // returned.
    EXPECT_NE(c, nullptr);
    return c;
  }
  // Finds the row by the control's address, passing over records of another class. It gives null
  // when no row has that control, and most callers use the result unchecked, so the control must
  // have a row.
  CxUICtlDefRecord* RowOf(const ui_res_info_s* c) const {
    CXTPReportRecords* records = report_->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      if (auto* r = dynamic_cast<CxUICtlDefRecord*>(records->GetAt(i)); r && r->GetCtrl() == c) return r;
    return nullptr;
  }
  CXTPReportRow* ViewRow(CXTPReportRecord* record) const { return report_->GetRows()->Find(record); }
  CXTPReportColumn* Column(int col) const { return report_->GetColumns()->Find(col); }
  // Types `text` into the cell as the in-place editor ends.
  void Edit(const ui_res_info_s* c, int col, const char16_t* text) {
    // ASSERT leaves only this helper. The test body runs on after a failure here.
    CXTPReportRow* row = ViewRow(RowOf(c));
    ASSERT_NE(row, nullptr);
    report_->CommitEdit(row, Column(col), text);
  }
  void Check(const ui_res_info_s* c, int col) { report_->ToggleCheck(ViewRow(RowOf(c)), Column(col)); }
  // `button` is the position of the button inside the cell. In the file path cell 0 is "...", 1
  // "자름", 2 "디밍" and 3 "생성"; in the position cell 0 is "분할", 1 "최적" and 2 the view button; in the
  // font size cell 0 is "Fit". A new button put in front of these shifts the numbers.
  void Press(const ui_res_info_s* c, int col, int button) {
    CxUICtlDefRecord* record = RowOf(c);
    CXTPReportRecordItemControl* control = record->GetItem(col)->GetItemControls()->GetAt(button);
    ASSERT_NE(control, nullptr);
    report_->ClickItemControl(ViewRow(record), Column(col), control);
  }
  void Select(const ui_res_info_s* c) { report_->ClickRow(ViewRow(RowOf(c)), Column(UICTL_COL_TITLE), false, false); }
  static std::u16string Text(CxUICtlDefRecord* row, int col) {
    return row->GetItem(col)->GetCaption(nullptr).GetString();
  }
  std::u16string LogText() const {
    return platform::ui::GetWindowTextString(::GetDlgItem(dlg_->m_hWnd, IDC_PNG9_LOG_EDIT));
  }
  // The picture goes into the folder that SetUp also made the package's `layout_dir`, so a control
  // can name it by its bare file name, such as "bg.png".
  void WritePicture(const std::string& name, int w, int h) const {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    ASSERT_TRUE(image.save(QString::fromStdString(dir_ + "/" + name)));
  }
  // Gives the control numbers in list order, so a test can compare a group's order without holding
  // on to the list itself.
  std::vector<int> Order(ui_res_group_info_s* g) const {
    std::vector<int> out;
    for (ui_res_info_s* c : *g->ctrls) out.push_back(c->ctrl_num);
    return out;
  }

  ui_res_info_list_pkg_s* pkg_ = nullptr;
  ui_res_group_info_s *top_ = nullptr, *side_ = nullptr;
  ui_res_info_s *ok_ = nullptr, *label_ = nullptr, *other_ = nullptr;
};

// Runs one edit per column on the same control. Nothing is put back between the cases, so a later
// case sees the fields earlier ones left: the ID case writes "m_ok_btn" as the variable name
// before the variable case replaces it with "m_go".
TEST_F(ReportEventsTest, EditedCellsGoToTheirControlFields) {
  dlg_->m_bVarSuffixOn = TRUE;
  ui_res_info_s* c = ok_;
  const struct {
    int col;
    const char16_t* text;
    std::function<void()> check;
  } kCases[] = {
      {UICTL_COL_TITLE, u"Okay", [c] { EXPECT_EQ(std::u16string(c->title), u"Okay"); }},
      {UICTL_COL_ID, u"  ok  ",
       [this, c] {
         // The blanks around the ID are trimmed, and the variable name is rebuilt from it: "m_",
         // then "ok", then "_btn", the suffix of type 12 while `m_bVarSuffixOn` is set.
         EXPECT_EQ(std::u16string(c->ctrl_id_text), u"ok");
         EXPECT_EQ(std::u16string(c->var_name), u"m_ok_btn");
         EXPECT_EQ(Text(RowOf(c), UICTL_COL_VAR), u"m_ok_btn");
       }},
      {UICTL_COL_CAPTION, u"Press", [c] { EXPECT_EQ(std::u16string(c->caption), u"Press"); }},
      {UICTL_COL_VAR, u"m_go", [c] { EXPECT_EQ(std::u16string(c->var_name), u"m_go"); }},
      {UICTL_COL_OFFSET, u"3, 4", [c] { EXPECT_EQ(c->offset_pt.x, 3); EXPECT_EQ(c->offset_pt.y, 4); }},
      {UICTL_COL_SLICE, u"5, 6", [c] { EXPECT_EQ(c->crop_pos.x, 5); EXPECT_EQ(c->crop_pos.y, 6); }},
      {UICTL_COL_FRAME_RATE, u"25", [c] { EXPECT_DOUBLE_EQ(c->anim_delay, 25.0); }},
      {UICTL_COL_LOOP_DELAY, u"700", [c] { EXPECT_EQ(c->sleep_time, 700); }},
      {UICTL_COL_POS, u"5, 6, 25, 46",
       [this, c] {
         // Four plain numbers are read as edges: 25 - 5 gives the width 20 and 46 - 6 the height
         // 40. The original position and size take the same values as the current ones.
         EXPECT_EQ(c->pos.x, 5);
         EXPECT_EQ(c->pos.y, 6);
         EXPECT_EQ(c->size.cx, 20);
         EXPECT_EQ(c->size.cy, 40);
         EXPECT_EQ(c->size_orig.cy, 40);
         EXPECT_EQ(c->pos_orig.x, 5);
         EXPECT_EQ(Text(RowOf(c), UICTL_COL_POS), u"5,6, 20x40");  // four edges rewritten as a box
       }},
      {UICTL_COL_INDICATOR_SIZE, u"16x8",
       [c] { EXPECT_EQ(c->indicator_size.cx, 16); EXPECT_EQ(c->indicator_size.cy, 8); }},
      {UICTL_COL_FLAG_TEXT, u"click border",
       [this, c] {
         // Both words end up in one mask with two bits set, and the numeric flag column has to
         // show the same number as the field.
         EXPECT_EQ(c->ui_flags, 0x11u);
         EXPECT_DOUBLE_EQ(RowOf(c)->GetNumberValue(UICTL_COL_FLAG), static_cast<double>(c->ui_flags));
       }},
      {UICTL_COL_CLICK, u"go()", [c] { EXPECT_EQ(std::u16string(c->click_script), u"go()"); }},
      {UICTL_COL_PARAMS, u"a=1", [c] { EXPECT_EQ(std::u16string(c->params), u"a=1"); }},
      {UICTL_COL_HEADER_CSS, u"h1{}", [c] { EXPECT_EQ(std::u16string(c->header_css), u"h1{}"); }},
      {UICTL_COL_BG_COLOR, u"#FF0000", [c] { EXPECT_EQ(c->bg_color, RGB(255, 0, 0)); }},
      {UICTL_COL_BORDER_COLOR, u"#00FF00", [c] { EXPECT_EQ(c->border_color, RGB(0, 255, 0)); }},
      {UICTL_COL_COLOR_N, u"#010203", [c] { EXPECT_EQ(c->text_color, RGB(1, 2, 3)); }},
      {UICTL_COL_COLOR_P, u"#040506",
       [c] {
         // The colour is checked in its own field and through UIResTextColors at index 1, so the
         // two ways of reading it must stay in step.
         EXPECT_EQ(c->text_color_selected[0], RGB(4, 5, 6));
         EXPECT_EQ(UIResTextColors(c)[1], RGB(4, 5, 6));
       }},
      {UICTL_COL_COLOR_C, u"#070809", [c] { EXPECT_EQ(c->text_color_check, RGB(7, 8, 9)); }},
      {UICTL_COL_COLOR_Q, u"#0A0B0C", [c] { EXPECT_EQ(c->text_color_check_push, RGB(10, 11, 12)); }},
      {UICTL_COL_COLOR_D, u"#0D0E0F", [c] { EXPECT_EQ(c->text_color_disabled, RGB(13, 14, 15)); }},
      {UICTL_COL_TEXT_AREA1, u"1,2, 3x4",
       [c] { EXPECT_EQ((std::vector<int>(c->text_area[1], c->text_area[1] + 4)), (std::vector<int>{1, 2, 3, 4})); }},
      {UICTL_COL_TEXT_AREA3, u"5,6, 7x8",
       [c] { EXPECT_EQ((std::vector<int>(c->text_area[3], c->text_area[3] + 4)), (std::vector<int>{5, 6, 7, 8})); }},
      {UICTL_COL_GAP, u"2, 3", [c] { EXPECT_EQ(c->mid_gap.x, 2); EXPECT_EQ(c->mid_gap.y, 3); }},
      {UICTL_COL_FONT_NAME, u"Arial", [c] { EXPECT_EQ(std::u16string(c->font_name), u"Arial"); }},
      {UICTL_COL_REFILL_DIR, u"  h ", [c] { EXPECT_EQ(c->text_bg_refill_dir, u'H'); }},
      {UICTL_COL_PADDING, u"1, 2, 3, 4",
       [c] { EXPECT_EQ((std::vector<int>(c->text_padding, c->text_padding + 4)), (std::vector<int>{1, 2, 3, 4})); }},
      {UICTL_COL_FONT_SIZE, u"14", [c] { EXPECT_EQ(c->font_size[0], 14); }},
      {UICTL_COL_STYLE, u"B+C",
       [c] {
         // The expected values come from the same parser the dialog's result is compared with. The
         // check against zero keeps the case from passing merely because the parser yields nothing
         // and the fields are still 0.
         UINT style = 0, format = 0;
         CodeGenGetFontAndTextStyleFromText(u"B+C", &style, &format);
         EXPECT_NE(style | format, 0u);
         EXPECT_EQ(c->font_style[0], style);
         EXPECT_EQ(c->text_format[0], format);
       }},
      {UICTL_COL_MAX_CHARS, u"12", [c] { EXPECT_EQ(c->max_chars, 12); }},
      {UICTL_COL_LINE_SPACING, u"1.5", [c] { EXPECT_DOUBLE_EQ(c->line_spacing, 1.5); }},
      {UICTL_COL_COMMENT, u"note", [c] { EXPECT_EQ(std::u16string(c->comment), u"note"); }},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.col);
    // Both marks are cleared before each edit. Otherwise the first edit would leave the dialog
    // modified and the "*" in place, and the later cases would pass without setting either.
    dlg_->SetModified(FALSE);
    RowOf(c)->SetModified(0, -1, -1);
    Edit(c, k.col, k.text);
    k.check();
    EXPECT_TRUE(dlg_->IsModified());
    EXPECT_EQ(Text(RowOf(c), UICTL_COL_MARK), u"*");
  }
  // Columns that carry no control field leave the control alone.
  const std::u16string title = c->title;
  Edit(c, UICTL_COL_SUB_IMAGE, u"sub.png");
  EXPECT_EQ(std::u16string(c->title), title);
}

TEST_F(ReportEventsTest, TypeChangesMakeAndDropTheGroupBackground) {
  // The typed name is turned into a type number, here 1, and the control also becomes the group's
  // background. Further down "Image" gives 10 and "Button" gives 12.
  Edit(label_, UICTL_COL_TYPE, u"Background");
  EXPECT_EQ(label_->ctrl_type, 1);
  EXPECT_EQ(top_->bg_ctrl, label_);
  TCHAR name[100] = {};
  DWORD flags = 0;
  CodeGenGetUIVarClassNameByType(1, name, &flags);
  EXPECT_EQ(std::u16string(label_->type_name), std::u16string(name));
  // Leaving the background type has to clear `bg_ctrl`, or the group would go on using a control
  // that is no longer a background.
  Edit(label_, UICTL_COL_TYPE, u"Image");
  EXPECT_EQ(label_->ctrl_type, 10);
  EXPECT_EQ(top_->bg_ctrl, nullptr);
  // A loaded background of the second kind is let go as well once it gets another type.
  label_->ctrl_type = 2;
  top_->bg_ctrl = label_;
  Edit(label_, UICTL_COL_TYPE, u"Button");
  EXPECT_EQ(label_->ctrl_type, 12);
  EXPECT_EQ(top_->bg_ctrl, nullptr);
}

// The scale works on the original size, not the current one: with 10x20 as the original, 10
// percent gives 1x2 and 500 percent gives 50x100, while the current 40x20 plays no part. The
// corner stays at 100,50 instead of moving to the original's 0,0. Both limits are themselves
// accepted.
TEST_F(ReportEventsTest, ScaleOutsideATenthToFiveTimesChangesNothing) {
  CxUICtlDefRecord* row = RowOf(ok_);
  const struct { const char16_t* percent; const char16_t* pos; int width, height; } kCases[] = {
      {u"5", nullptr, 40, 20}, {u"10", u"100,50, 1x2", 1, 2}, {u"500", u"100,50, 50x100", 50, 100},
      {u"600", nullptr, 40, 20}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(std::string(k.percent, k.percent + std::char_traits<char16_t>::length(k.percent)));
    // Cells and size are put back for each case, since an accepted scale leaves its own result
    // behind. The control's size is set apart from the cell because both are checked.
    row->SetTextValue(UICTL_COL_POS_ORG, u"0,0, 10x20");
    row->SetTextValue(UICTL_COL_POS, u"100,50, 40x20");
    ok_->size = SIZE{40, 20};
    row->SetNumberValue(UICTL_COL_SCALE, 100.0);
    Edit(ok_, UICTL_COL_SCALE, k.percent);
    EXPECT_EQ(Text(row, UICTL_COL_POS), k.pos ? k.pos : u"100,50, 40x20");
    EXPECT_EQ(ok_->size.cx, k.width);
    EXPECT_EQ(ok_->size.cy, k.height);
    // The control's `pos` is not reset by the loop. In the first, refused case it is still the 20
    // from SetUp, so it can only be compared after an accepted scale.
    if (k.pos) {
      EXPECT_EQ(ok_->pos.x, 100);
      EXPECT_EQ(view_->GetTrackerRect().Width(), k.width);
    }
  }
}

TEST_F(ReportEventsTest, ChecksSetTheirFlagsAndTheOnCellColour) {
  // The field is read through a function because it is needed before and after each toggle; a
  // stored value would not show the change.
  const struct { int col; std::function<BYTE()> field; } kCases[] = {
      {UICTL_COL_ON, [this] { return ok_->is_used; }},
      {UICTL_COL_BORDER, [this] { return ok_->has_border; }},
      {UICTL_COL_MENU, [this] { return ok_->has_menu; }},
      {UICTL_COL_NO_DISABLED, [this] { return ok_->no_disabled_image; }},
      {UICTL_COL_INDICATOR, [this] { return ok_->indicator_on; }},
      {UICTL_COL_BG_ON, [this] { return ok_->bg_type; }},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.col);
    const BYTE before = k.field();
    Check(ok_, k.col);
    EXPECT_EQ(k.field(), before ? 0 : 1);
    EXPECT_EQ(RowOf(ok_)->GetCheckValue(k.col) ? 1 : 0, k.field());
    // The second toggle proves the way back and leaves the control as it was for the next case and
    // for the colour checks below, which need `is_used` to start out on.
    Check(ok_, k.col);
    EXPECT_EQ(k.field(), before);
  }
  Check(ok_, UICTL_COL_ON);  // on -> off
  EXPECT_EQ(ok_->is_used, 0);
  EXPECT_EQ(RowOf(ok_)->GetItem(UICTL_COL_ON)->GetBackgroundColor(), RGB(253, 235, 208));
  Check(ok_, UICTL_COL_ON);
  EXPECT_EQ(RowOf(ok_)->GetItem(UICTL_COL_ON)->GetBackgroundColor(), RGB(213, 245, 227));
}

TEST_F(ReportEventsTest, ARowWhoseControlWentChangesOnlyItself) {
  CxUICtlDefRecord* row = RowOf(ok_);
  // The number is read first, as `ok_` must not be dereferenced after the removal. The row is
  // fetched beforehand for a like reason: RowOf searches by the control's address.
  const int num = ok_->ctrl_num;
  // The control goes from the model behind the report's back: the row keeps a stale link.
  view_->RemoveUICtrlById(1, 1, 1, num);
  ok_ = nullptr;
  report_->CommitEdit(ViewRow(row), Column(UICTL_COL_TITLE), u"Gone");
  report_->ToggleCheck(ViewRow(row), Column(UICTL_COL_BORDER));
  // The cell is still normalised without a control: the edges 1, 2, 11, 12 become the box 1,2,
  // 10x10.
  report_->CommitEdit(ViewRow(row), Column(UICTL_COL_POS), u"1, 2, 11, 12");
  EXPECT_EQ(Text(row, UICTL_COL_TITLE), u"Gone");
  EXPECT_EQ(Text(row, UICTL_COL_POS), u"1,2, 10x10");
  EXPECT_EQ(dlg_->GetRowCtrl(row), nullptr);
}

// The ID is the file name without its extension and its "_*" ending. The folder goes in front when
// `folderOn` is set, and stands in alone when the name is just "*", so "img\\*.png" gives "img".
// Characters unfit for a name each become "_": "a b(1)&c" turns into "a_b_1__c". An ID already
// there stays unless `force` is set, and a path without a usable name changes nothing even then.
TEST_F(ReportEventsTest, IdAndVariableNameFollowTheFileName) {
  const struct {
    const char16_t* path;
    BOOL folderOn, suffixOn, force;
    int type;
    const char16_t* idBefore;
    // 1 when the names were rewritten, 0 when ID and variable name were both left as they were.
    int result;
    const char16_t* id;
    const char16_t* var;
  } kCases[] = {
      {u"img/btn_ok_*.png", FALSE, FALSE, FALSE, 12, u"", 1, u"btn_ok", u"m_btn_ok"},
      {u"img/btn_ok_*.png", TRUE, FALSE, FALSE, 12, u"", 1, u"img_btn_ok", u"m_img_btn_ok"},
      {u"img/btn_ok_*.png", FALSE, FALSE, FALSE, 12, u"kept", 0, u"kept", u"m_v"},
      {u"img/btn_ok_*.png", FALSE, TRUE, TRUE, 13, u"kept", 1, u"btn_ok", u"m_btn_ok_btn"},
      {u"img\\*.png", FALSE, FALSE, FALSE, 12, u"", 1, u"img", u"m_img"},
      {u"a b(1)&c.png", TRUE, TRUE, FALSE, 15, u"", 1, u"a_b_1__c", u"m_a_b_1__c_ctrl"},
      {u"pics/title.png", FALSE, TRUE, FALSE, 8, u"", 1, u"title", u"m_title_text"},
      {u"", FALSE, FALSE, TRUE, 12, u"", 0, u"", u"m_v"},
      {u"dir/.png", FALSE, FALSE, TRUE, 12, u"", 0, u"", u"m_v"},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(std::string(k.path, k.path + std::char_traits<char16_t>::length(k.path)));
    CxUICtlDefRecord* row = RowOf(ok_);
    ok_->ctrl_type = k.type;
    free(ok_->ctrl_id_text);
    ok_->ctrl_id_text = tcsdup(k.idBefore);
    free(ok_->var_name);
    ok_->var_name = tcsdup(u"m_v");
    // The ID is set in the cell as well as in the control, so both start each case with the same
    // text.
    row->SetTextValue(UICTL_COL_ID, k.idBefore);
    dlg_->m_bResourceFolderNameAllowed = k.folderOn;
    dlg_->m_bVarSuffixOn = k.suffixOn;
    EXPECT_EQ(dlg_->UpdateVarNameAndIdByFileName(row, ok_, k.path, k.force), k.result);
    EXPECT_EQ(std::u16string(ok_->ctrl_id_text), k.id);
    EXPECT_EQ(std::u16string(ok_->var_name), k.var);
    // The cells are compared only after a rewrite. The loop does not reset the variable cell, so
    // after a refused case it may still show the name of an earlier one.
    if (k.result) {
      EXPECT_EQ(Text(row, UICTL_COL_ID), k.id);
      EXPECT_EQ(Text(row, UICTL_COL_VAR), k.var);
    }
  }
  // Typed into the file path column, with the auto-ID switch off and an ID already there: nothing follows.
  dlg_->m_bCtrlUidAutoGen = FALSE;
  RowOf(ok_)->SetTextValue(UICTL_COL_ID, u"kept");
  free(ok_->ctrl_id_text);
  ok_->ctrl_id_text = tcsdup(u"kept");
  Edit(ok_, UICTL_COL_FILE_PATH, u"img/next_*.png");
  EXPECT_EQ(std::u16string(ok_->image_path), u"img/next_*.png");
  EXPECT_EQ(std::u16string(ok_->ctrl_id_text), u"kept");
  // With the switch on, the existing ID gives way to the new file name. The result is "go" and not
  // "img_go" because the last case of the table left the folder switch off.
  dlg_->m_bCtrlUidAutoGen = TRUE;
  RowOf(ok_)->SetTextValue(UICTL_COL_ID, u"old");
  Edit(ok_, UICTL_COL_FILE_PATH, u"img/go_*.png");
  EXPECT_EQ(std::u16string(ok_->ctrl_id_text), u"go");
}

// One click has to update the current group, the tracker, the dialog's fields and the background
// image together. The second half selects a row of the other group to show that nothing of the
// first one lingers.
TEST_F(ReportEventsTest, SelectingARowMakesItsGroupCurrentAndShowsItsBackground) {
  WritePicture("bg.png", 64, 48);
  ui_res_info_s* bg = NewCtrl(1, 1, u"BG", 0, 0, 64, 48);
  bg->image_path = tcsdup(u"bg.png");
  top_->bg_ctrl = bg;
  free(top_->cell_text_1);
  top_->cell_text_1 = tcsdup(u"first");
  top_->is_start_group = 1;
  // The background was added after SetUp built the list, so the list is made anew before a row is
  // clicked.
  Rows();
  RowOf(ok_)->SetTextValue(UICTL_COL_POS, u"20,30, 40x20");
  Select(ok_);
  EXPECT_EQ(dlg_->GetCurRecord(), RowOf(ok_));
  EXPECT_EQ(dlg_->m_pCurGroup, top_);
  EXPECT_EQ(view_->GetCurGroupObj(), top_);
  EXPECT_EQ(std::u16string(view_->GetTrackerLabel()), u"OK");
  // The position cell holds a corner and a size, the tracker a rectangle with edges: 20,30, 40x20
  // becomes 20, 30, 60, 50.
  EXPECT_EQ(view_->GetTrackerRect(), CRect(20, 30, 60, 50));
  EXPECT_EQ(std::u16string(dlg_->GetReportFieldText(1054)), u"Main");
  EXPECT_EQ(std::u16string(dlg_->GetReportFieldText(1058)), std::u16string(top_->name));
  EXPECT_EQ(std::u16string(dlg_->GetReportFieldText(1141)), u"first");
  EXPECT_EQ(std::u16string(dlg_->GetReportFieldText(1139)), u"CBaseWnd");
  EXPECT_EQ(::SendMessage(::GetDlgItem(dlg_->m_hWnd, 1057), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(std::u16string(dlg_->m_szBgImageFile), u"bg.png");
  ASSERT_NE(view_->GetBgImage(), nullptr);
  EXPECT_EQ(view_->GetBgImage()->GetWidth(), 64u);

  // A group without a background control gets a blank one of its size.
  Select(other_);
  EXPECT_EQ(dlg_->m_pCurGroup, side_);
  ASSERT_NE(view_->GetBgImage(), nullptr);
  EXPECT_EQ(view_->GetBgImage()->GetWidth(), 320u);
  EXPECT_EQ(::SendMessage(::GetDlgItem(dlg_->m_hWnd, 1057), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ReportEventsTest, TheTrackerFeedsBackIntoTheRow) {
  CxUICtlDefRecord* row = RowOf(ok_);
  // The second argument tells the kind of event: 1 carries a rectangle as four edges, 2 a zoom.
  // Here 75 - 15 gives the width 60 and 55 - 25 the height 30, and the focus moves to the
  // control's row.
  CPng9EditorDlg::callback_tracker_wnd_resized(dlg_, 1, ok_, 0, 1.0, 15, 25, 75, 55);
  EXPECT_EQ(ok_->pos.x, 15);
  EXPECT_EQ(ok_->size.cx, 60);
  EXPECT_EQ(ok_->size_orig.cy, 30);
  EXPECT_EQ(ok_->rect.bottom, 55);
  EXPECT_EQ(Text(row, UICTL_COL_POS), u"15,25, 60x30");
  ASSERT_NE(report_->GetFocusedRow(), nullptr);
  EXPECT_EQ(report_->GetFocusedRow()->GetRecord(), row);

  // 2 by 50 on a button: the skip line, the control as it was, the rectangle still in the row.
  CPng9EditorDlg::callback_tracker_wnd_resized(dlg_, 1, ok_, 0, 1.0, 50, 50, 52, 100);
  EXPECT_EQ(ok_->pos.x, 15);
  EXPECT_EQ(ok_->size.cx, 60);
  EXPECT_EQ(Text(row, UICTL_COL_POS), u"50,50, 2x50");
  // Gives the event loop a turn before the log window's text is read.
  Spin(20);
  EXPECT_NE(LogText().find(u" >> UI MODIFY SKIPPED*****"), std::u16string::npos);

  // The optimised rectangle, when shown and found, goes into column 23.
  dlg_->optimizeResult = 1;
  dlg_->optimized = RECT{16, 26, 70, 50};
  // The cast turns the StepDlg member into a pointer of the base class's type, as ImageSteps()
  // requires. Result and rectangle are set beforehand because the callback below runs the step at
  // once.
  CPng9EditorDlg::ImageSteps().optimizeRect =
      static_cast<int (CPng9EditorDlg::*)(CxUICtlDefRecord*, const RECT&, RECT*)>(&StepDlg::Optimize);
  CPng9EditorDlg::callback_tracker_wnd_resized(dlg_, 1, ok_, 0, 1.0, 15, 25, 75, 55);
  EXPECT_EQ(Text(row, UICTL_COL_OPTIMIZED), u"16,26, 54x24");

  // Without a control the first selected row takes the rectangle; a background control changes nothing.
  Select(label_);
  // Only the cell changes here. The width of `label_` stays 80, so a rectangle that arrives
  // without a control never reaches the model.
  CPng9EditorDlg::callback_tracker_wnd_resized(dlg_, 1, nullptr, 0, 1.0, 1, 2, 31, 42);
  EXPECT_EQ(Text(RowOf(label_), UICTL_COL_POS), u"1,2, 30x40");
  EXPECT_EQ(label_->size.cx, 80);
  // The type is set directly to make `ok_` count as a background. Focus is put on another row
  // first, so the check can show that the callback did not move it, although the text of the
  // control's own row does change.
  ok_->ctrl_type = 1;
  report_->SetFocusedRowByRecord(RowOf(label_), 0);
  CPng9EditorDlg::callback_tracker_wnd_resized(dlg_, 1, ok_, 0, 1.0, 0, 0, 100, 100);
  EXPECT_EQ(ok_->size.cx, 60);
  EXPECT_EQ(report_->GetFocusedRow()->GetRecord(), RowOf(label_));
  EXPECT_EQ(Text(row, UICTL_COL_POS), u"0,0, 100x100");

  // The zoom arrives as a factor and is kept in percent: 1.5 becomes 150.
  CPng9EditorDlg::callback_tracker_wnd_resized(dlg_, 2, nullptr, 0, 1.5, 0, 0, 0, 0);
  EXPECT_EQ(dlg_->m_nZoomFactor, 150);
}

// Despite its name the call moves one control next to the other instead of exchanging them. From
// ok, label, third the result is third, ok, label, where an exchange would give third, label, ok.
// It returns the first control on success and null when a record is missing or the groups differ,
// leaving the order alone.
TEST_F(ReportEventsTest, SwapMovesControlsOnlyInsideOneGroup) {
  ui_res_info_s* third = NewCtrl(12, 1, u"Third", 0, 100, 10, 10);
  Rows();
  const std::vector<int> start = Order(top_);
  ASSERT_EQ(start.size(), 3u);
  EXPECT_EQ(dlg_->SwapTwoUiCtrlsByRecord(RowOf(ok_), RowOf(third), TRUE), ok_);
  EXPECT_EQ(Order(top_), (std::vector<int>{third->ctrl_num, ok_->ctrl_num, label_->ctrl_num}));
  EXPECT_EQ(dlg_->SwapTwoUiCtrlsByRecord(RowOf(ok_), RowOf(other_), TRUE), nullptr);
  EXPECT_EQ(dlg_->SwapTwoUiCtrlsByRecord(nullptr, RowOf(ok_), TRUE), nullptr);
  EXPECT_EQ(Order(top_), (std::vector<int>{third->ctrl_num, ok_->ctrl_num, label_->ctrl_num}));
}

TEST_F(ReportEventsTest, DroppedRowsMoveTheControlOfASingleRow) {
  auto drop = [this](std::vector<CXTPReportRecord*> records, CXTPReportRecord* target, int pos) {
    // The list dies when the lambda returns while the records live on in the report, so it has to
    // hold them without owning them.
    CXTPReportRecords list(TRUE);
    for (CXTPReportRecord* r : records) list.Add(r);
    XTP_NM_REPORTDRAGDROP nm{};
    nm.pRecords = &list;
    nm.pTargetRecord = target;
    nm.nDropPos = pos;
    // The return value is the dialog's answer: 1 for a drop it took, 0 when the records or the
    // target are missing. A drop of two rows also answers 1, yet no control is moved.
    return report_->SendNotifyMessage(XTP_NM_REPORT_RECORDS_DROPPED, &nm.hdr);
  };
  const std::vector<int> start = Order(top_);  // ok, label
  EXPECT_EQ(drop({RowOf(ok_), RowOf(label_)}, RowOf(label_), xtpReportDropBefore), 1);
  EXPECT_EQ(Order(top_), start);
  EXPECT_EQ(drop({}, RowOf(label_), xtpReportDropBefore), 0);
  EXPECT_EQ(drop({RowOf(ok_)}, nullptr, xtpReportDropBefore), 0);
  RowOf(ok_)->SetModified(0, -1, -1);
  EXPECT_EQ(drop({RowOf(ok_)}, RowOf(label_), xtpReportDropAfter), 1);
  EXPECT_EQ(Text(RowOf(ok_), UICTL_COL_MARK), u"*");
  EXPECT_EQ(Order(top_), (std::vector<int>{label_->ctrl_num, ok_->ctrl_num}));
}

TEST_F(ReportEventsTest, TheRightClickMenuRunsTheChosenCommand) {
  std::vector<HMENU> shown;
  UINT choice = 0;
  // The hook stands in for the user. It notes which popup was asked for and returns `choice`,
  // captured by reference, so setting the variable before a click picks the command; 0 picks none.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) {
    shown.push_back(r.menu);
    return choice;
  });
  CMenu* menu = dlg_->GetPopupMenu();
  ASSERT_NE(menu, nullptr);
  auto rclick = [this](const ui_res_info_s* c, CXTPReportColumn* column) {
    report_->RightClick(ViewRow(RowOf(c)), column, POINT{10, 10});
  };

  // Without a column no menu shows; the click is stored all the same.
  rclick(ok_, nullptr);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(dlg_->m_nRClickReportId, static_cast<UINT>(IDC_PNG9_DESIGN_RPT));
  // A click outside the columns is stored as column -1.
  EXPECT_EQ(dlg_->m_nRClickColumn, -1);

  // A command of the table: grouping (591) switches.
  const BOOL grouping = dlg_->IsUICtrlGroupingOn();
  choice = 591;
  rclick(ok_, Column(UICTL_COL_TITLE));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.back(), menu->GetSubMenu(3)->m_hMenu);
  EXPECT_EQ(dlg_->m_nRClickColumn, UICTL_COL_TITLE);
  EXPECT_NE(dlg_->IsUICtrlGroupingOn(), grouping);
  // Undoes the switch just tested, because the moves further down check rows by their position in
  // the ungrouped list.
  dlg_->EnableUICtrlGroupingOnOff(FALSE);

  // The print-data list shows its own popup.
  CMyReportCtrl* print = dlg_->GetPrintDataReport();
  auto* record = new CMyReportRecordBase();
  record->AddItem(new CXTPReportRecordItemText(u"x"));
  print->AddRecord(record);
  print->Populate();
  choice = 0;
  print->RightClick(print->GetRows()->GetAt(0), print->GetColumns()->GetAt(0), POINT{5, 5});
  // `shown` is not cleared between clicks, so the expected size counts the design list's popup as
  // well.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown.back(), menu->GetSubMenu(4)->m_hMenu);
  EXPECT_EQ(dlg_->m_nRClickReportId, static_cast<UINT>(IDC_PNG9_PRINT_DATA_RPT));

  // Up (611) and down (607): the row moves and its control follows inside the group.
  Select(label_);
  choice = 611;
  rclick(label_, Column(UICTL_COL_TITLE));
  EXPECT_EQ(report_->GetRecords()->GetAt(0), RowOf(label_));
  EXPECT_EQ(Order(top_), (std::vector<int>{label_->ctrl_num, ok_->ctrl_num}));
  Select(label_);
  choice = 607;
  rclick(label_, Column(UICTL_COL_TITLE));
  EXPECT_EQ(report_->GetRecords()->GetAt(1), RowOf(label_));
  EXPECT_EQ(Order(top_), (std::vector<int>{ok_->ctrl_num, label_->ctrl_num}));
  // The row below belongs to another group: the row moves, no control does.
  Select(label_);
  choice = 607;
  rclick(label_, Column(UICTL_COL_TITLE));
  EXPECT_EQ(report_->GetRecords()->GetAt(2), RowOf(label_));
  EXPECT_EQ(Order(top_), (std::vector<int>{ok_->ctrl_num, label_->ctrl_num}));
  EXPECT_EQ(Order(side_), (std::vector<int>{other_->ctrl_num}));
}

TEST_F(ReportEventsTest, CellButtonsOfSizeFileAndFont) {
  MessageBoxes boxes;
  // "Fit": the font size from the position height.
  RowOf(label_)->SetTextValue(UICTL_COL_POS, u"0,0, 100x40");
  Press(label_, UICTL_COL_FONT_SIZE, 0);
  // Three quarters of the height, divided by the points factor and cut to a whole number: 40 gives
  // 30 at a factor of 1. The literal is checked only at that factor.
  const int fit = static_cast<int>(40 * 0.75 / dlg_->GetPointsFactor());
  EXPECT_EQ(label_->font_size[0], fit);
  EXPECT_DOUBLE_EQ(RowOf(label_)->GetNumberValue(UICTL_COL_FONT_SIZE), fit);
  if (dlg_->GetPointsFactor() == 1) {
    EXPECT_EQ(fit, 30);
  }

  // "...": the chosen file relative to the layout folder.
  platform::ui::FileDialogRequest asked{};
  // Answers the file dialog with a path inside the layout folder, and returning true stands for
  // OK. The request is copied out so that its filters and default name can be checked afterwards.
  platform::ui::SetFileDialogTestHook([&](const platform::ui::FileDialogRequest& r, std::vector<std::u16string>& out) {
    asked = r;
    out.push_back(U16(dir_ + "/img/pic.png"));
    return true;
  });
  Press(ok_, UICTL_COL_FILE_PATH, 0);
  EXPECT_TRUE(asked.open);
  EXPECT_EQ(asked.defaultExt, u"png");
  EXPECT_EQ(asked.initialName, u"newfile.png");
  EXPECT_EQ(asked.filters.size(), 4u);
  std::u16string rel = ok_->image_path;
  // Both kinds of slash are accepted in the stored path, so they are made alike before comparing.
  std::replace(rel.begin(), rel.end(), u'\\', u'/');
  EXPECT_EQ(rel, u"img/pic.png");
  EXPECT_EQ(ok_->image_status, 1);
  EXPECT_EQ(Text(RowOf(ok_), UICTL_COL_FILE_PATH), std::u16string(ok_->image_path));

  // "생성" reports the count of the pressed-state images, or the failure without any.
  boxes.shown.clear();
  // No step of the test is installed yet, so this press runs the default one and ends in the error
  // message.
  Press(ok_, UICTL_COL_FILE_PATH, 3);
  EXPECT_EQ(boxes.Last(), u"생성하지 못했습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  CPng9EditorDlg::ImageSteps().generatePressedImages =
      static_cast<int (CPng9EditorDlg::*)(ui_res_info_s*, ui_res_info_s*, const TCHAR*, BOOL, BOOL)>(
          &StepDlg::Pressed);
  dlg_->count = 3;
  Press(ok_, UICTL_COL_FILE_PATH, 3);
  EXPECT_EQ(boxes.Last(), u"3개 파일을 생성 성공 했습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");

  // "자름": asked first; the base name is the title of the group's background image ("bg" without one).
  CPng9EditorDlg::ImageSteps().splitImageFile =
      static_cast<int (CPng9EditorDlg::*)(CxUICtlDefRecord*, ui_res_info_s*, const TCHAR*, const TCHAR*, const TCHAR*,
                                          RECT)>(&StepDlg::Split);
  boxes.answer = IDNO;
  boxes.shown.clear();
  Press(ok_, UICTL_COL_FILE_PATH, 1);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");
  // After No the step must not have run, which shows in the base name still being empty. `count`
  // is 3 from the block above, so the later Yes reports success until it is set to 0.
  EXPECT_TRUE(dlg_->baseName.empty());
  boxes.answer = IDYES;
  Press(ok_, UICTL_COL_FILE_PATH, 1);
  EXPECT_EQ(dlg_->baseName, u"bg");
  EXPECT_EQ(boxes.Last(), u"성공 했습니다");
  ui_res_info_s* bg = NewCtrl(1, 1, u"BG", 0, 0, 64, 48);
  bg->image_path = tcsdup(u"screens/home_bg.png");
  top_->bg_ctrl = bg;
  dlg_->count = 0;
  Press(ok_, UICTL_COL_FILE_PATH, 1);
  // Folder and extension are dropped: "screens/home_bg.png" gives "home_bg".
  EXPECT_EQ(dlg_->baseName, u"home_bg");
  EXPECT_EQ(boxes.Last(), u"실패 했습니다");

  // "디밍" refuses an empty path or one holding '*'.
  RowOf(ok_)->SetTextValue(UICTL_COL_FILE_PATH, u"img/ok_*.png");
  Press(ok_, UICTL_COL_FILE_PATH, 2);
  EXPECT_EQ(boxes.Last(), u"이미지 경로가 비어 있거나, *를 포함하고 있습니다.");
}

TEST_F(ReportEventsTest, DimmingAsksForTheSizeAndKeepsTheAnswer) {
  MessageBoxes boxes;
  CPng9EditorDlg::ImageSteps().createDimmingImage =
      static_cast<int (CPng9EditorDlg::*)(ui_res_group_info_s*, ui_res_info_s*, const TCHAR*, const TCHAR*, int, int,
                                          BYTE, BYTE, BYTE, BYTE, int*, int*)>(&StepDlg::Dim);
  const QString title = QString::fromUtf16(u"외부 영역을 디밍(Dimming, 반투명)처리(이미지 가운데 정렬) 할까요?");
  RowOf(ok_)->SetTextValue(UICTL_COL_FILE_PATH, u" img/ok.png ");
  EXPECT_EQ(std::u16string(dlg_->m_szDimmingSize), u"640 x 480 @ 127");
  // The answer has to be armed before Press, which returns only once the box is closed. Cancel
  // must neither run the step nor show a message.
  AnswerInputBox(title, nullptr);
  Press(ok_, UICTL_COL_FILE_PATH, 2);
  EXPECT_EQ(dlg_->dimCalls, 0);
  EXPECT_TRUE(boxes.shown.empty());

  dlg_->count = 2;
  // The star stays in the remembered text but is skipped when the size is read. The path handed on
  // has lost the blanks that were put around it in the cell.
  AnswerInputBox(title, u"*800 x 600 @ 50");
  Press(ok_, UICTL_COL_FILE_PATH, 2);
  EXPECT_EQ(dlg_->dimCalls, 1);
  EXPECT_EQ(dlg_->file, u"img/ok.png");
  EXPECT_EQ(dlg_->dimWidth, 800);
  EXPECT_EQ(dlg_->dimHeight, 600);
  EXPECT_EQ(dlg_->dimAlpha, 50);
  EXPECT_EQ(std::u16string(dlg_->m_szDimmingSize), u"*800 x 600 @ 50");
  EXPECT_EQ(boxes.Last(), u"2개의 이미지를 디밍(Dimming, 반투명)처리 성공 했습니다.");

  dlg_->count = 0;
  // Without an "@" part the alpha is 0; neither the first default of 127 nor the 50 of the answer
  // before is carried over.
  AnswerInputBox(title, u"320 x 200");
  Press(ok_, UICTL_COL_FILE_PATH, 2);
  EXPECT_EQ(dlg_->dimAlpha, 0);
  EXPECT_EQ(boxes.Last(), u"디밍(Dimming, 반투명)처리 하지 못했습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
}

TEST_F(ReportEventsTest, ViewButtonOfThePositionCellShowsTheNeedleDialogOverTheRowsPictures) {
  MessageBoxes boxes;
  WritePicture("bg.png", 64, 48);
  WritePicture("gauge_bg.png", 64, 48);
  WritePicture("gauge_00.png", 10, 30);
  ui_res_info_s* bg = NewCtrl(1, 1, u"BG", 0, 0, 64, 48);
  bg->image_path = tcsdup(u"bg.png");
  top_->bg_ctrl = bg;
  Rows();
  dlg_->EnableUICtrlGroupingOnOff(FALSE);
  Select(label_);
  CImageRotateDlg* needle = dlg_->GetRotateDlg();
  ASSERT_NE(needle, nullptr);
  EXPECT_FALSE(needle->IsWindowVisible());  // made hidden with the editor
  // The "*" is filled in twice: with "bg" for the dial's picture and with "00" for the first
  // needle.
  RowOf(label_)->SetTextValue(UICTL_COL_FILE_PATH, u"gauge_*");
  Press(label_, UICTL_COL_POS, 2);
  EXPECT_TRUE(needle->IsWindowVisible());
  // The path is what tells the dial from the group's own background, because both pictures were
  // written at 64x48 and the size line below would look the same for either.
  EXPECT_EQ(needle->GetDlgItemText(IDC_ROTATE_BG_PATH), U16(dir_ + "\\gauge_bg.png"));
  EXPECT_EQ(needle->GetDlgItemText(IDC_ROTATE_NEEDLE_PATH1), U16(dir_ + "\\gauge_00.png"));
  EXPECT_EQ(needle->GetCurNum(), 0);  // refreshed: the first number
  EXPECT_EQ(needle->GetDlgItemText(IDC_ROTATE_INFO), u"BG: 64x48\nFG: 10x30\n");
}

TEST_F(ReportEventsTest, OptimiseAndSplitButtonsOfThePositionCell) {
  MessageBoxes boxes;
  // Without a current group holding a background image path: the path error.
  Press(label_, UICTL_COL_POS, 1);
  EXPECT_EQ(boxes.Last(), u"파일 경로가 정의되지 않았습니다.");

  WritePicture("bg.png", 64, 48);
  ui_res_info_s* bg = NewCtrl(1, 1, u"BG", 0, 0, 64, 48);
  bg->image_path = tcsdup(u"bg.png");
  top_->bg_ctrl = bg;
  Rows();
  dlg_->EnableUICtrlGroupingOnOff(FALSE);
  Select(label_);
  ASSERT_EQ(dlg_->m_pCurGroup, top_);

  // "최적" without an optimiser: the "None images generated" error.
  RowOf(label_)->SetTextValue(UICTL_COL_POS, u"70,30, 80x20");
  Press(label_, UICTL_COL_POS, 1);
  // rfind with position 0 tests for a prefix, so whatever follows the first sentence of the
  // message is left open.
  EXPECT_EQ(boxes.Last().rfind(u"None images generated.", 0), 0u);
  // With one: the rectangle goes to both cells and the control; a Label of font size 0 gets one.
  CPng9EditorDlg::ImageSteps().optimizeRect =
      static_cast<int (CPng9EditorDlg::*)(CxUICtlDefRecord*, const RECT&, RECT*)>(&StepDlg::Optimize);
  dlg_->optimizeResult = 1;
  dlg_->optimized = RECT{72, 31, 142, 47};
  // The font size cell is set to 0 because that is the case in which a size is filled in. It comes
  // from the optimised height, not the old one: 16 * 0.75 is 12 at a factor of 1.
  RowOf(label_)->SetNumberValue(UICTL_COL_FONT_SIZE, 0);
  Press(label_, UICTL_COL_POS, 1);
  EXPECT_EQ(Text(RowOf(label_), UICTL_COL_POS), u"72,31, 70x16");
  EXPECT_EQ(Text(RowOf(label_), UICTL_COL_OPTIMIZED), u"72,31, 70x16");
  EXPECT_EQ(label_->pos.x, 72);
  EXPECT_EQ(label_->size.cy, 16);
  // The box is kept as corner and size, unlike the RECT the step returned: the edges 72, 31, 142,
  // 47 become 72, 31, 70, 16.
  EXPECT_EQ((std::vector<int>(label_->optimized_box, label_->optimized_box + 4)), (std::vector<int>{72, 31, 70, 16}));
  EXPECT_EQ(label_->font_size[0], static_cast<int>(16 * 0.75 / dlg_->GetPointsFactor()));
  EXPECT_EQ(boxes.Last(), u"Origin Rect : 70, 30, 80 x 20\nOptimized Rect : 72, 31, 70 x 16\nSuccessfully Optimized. ");
  EXPECT_EQ(view_->GetTrackerRect(), CRect(72, 31, 142, 47));

  // A background is measured from its image.
  Select(bg);
  // The optimiser is still installed and would answer 72,31, 70x16. The message with 0, 0, 64 x 48
  // shows that a background takes the picture's size instead.
  Press(bg, UICTL_COL_POS, 1);
  EXPECT_EQ(boxes.Last(), u"Background area(0, 0, 64 x 48) was calculated.");
  EXPECT_EQ(bg->size.cx, 64);

  // "분할" of a control: an empty path gets its pattern, the question names the output folder; no cuts, the error.
  Select(ok_);
  RowOf(ok_)->SetTextValue(UICTL_COL_FILE_PATH, u"");
  boxes.answer = IDNO;
  boxes.shown.clear();
  Press(ok_, UICTL_COL_POS, 0);
  // The pattern is written before the question is asked, so it stays in the cell even though the
  // answer is No.
  EXPECT_EQ(Text(RowOf(ok_), UICTL_COL_FILE_PATH), U16("ctrl_" + std::to_string(ok_->ctrl_num) + "_*.png"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.Last().find(u"_qt_work/res/"), std::u16string::npos);
  boxes.answer = IDYES;
  Press(ok_, UICTL_COL_POS, 0);
  EXPECT_EQ(boxes.Last().rfind(u"None images generated.", 0), 0u);
}

// ParseDimmingSize is static, so no dialog or fixture is needed. The alpha is cut to one byte: 300
// & 0xFF is 44.
TEST(ReportDimmingSize, AlphaAfterTheAtAndTheSizeAfterTheStar) {
  const struct { const char16_t* text; int width, height, alpha; } kCases[] = {
      {u"*800 x 600 @ 50", 800, 600, 50}, {u"800 x 600", 800, 600, 0}, {u"640 x 480 @ 127", 640, 480, 127},
      {u"320x200@300", 320, 200, 300 & 0xFF}};
  for (const auto& k : kCases) {
    // The start values differ from the expected results, so an output left unwritten fails the
    // case; `a` starts at 1 because a missing "@" has to yield 0.
    int w = -1, h = -1;
    BYTE a = 1;
    CPng9EditorDlg::ParseDimmingSize(k.text, &w, &h, &a);
    EXPECT_EQ(w, k.width);
    EXPECT_EQ(h, k.height);
    EXPECT_EQ(a, k.alpha);
  }
}

}  // namespace
