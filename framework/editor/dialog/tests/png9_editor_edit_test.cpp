// The editor's layout editing commands, run through the command table on a
// small layout in an offscreen editor: scenes, groups and controls added,
// removed, copied and pasted (also after the source went), aligned, moved and
// renamed; input boxes answered as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "editor_fixture.h"
#include "event_spin.h"
#include "msg_input_box.h"
#include "my_report_ctrl.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "message_boxes.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "ui_layout_workbook.h"
#include "ui_ctl_def_record.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

// Widens byte by byte without decoding UTF-8, so it gives correct text for ASCII input. The
// callers pass test paths, decimal numbers and position strings.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Message boxes recorded instead of shown; questions take the queued answers (then Yes).
using Boxes = korvath::testing::MessageBoxes;

// Answers the next input box titled `title` once its modal loop runs: the
// text it proposed goes to `proposal`, then `answer` is typed and OK pressed
// (Cancel for a null answer).
struct InputAnswer {
  // Stays empty until the box is found; it is read before the answer is typed, so it holds what
  // the command itself suggested.
  std::u16string proposal;
  // Tells a box that never came up from one that came up with an empty proposal.
  bool answered = false;
};
// Must be called before the command that opens the box: the command blocks in the modal loop, and
// the timer started here fires inside that loop. The first look comes after 20 ms and up to 250
// more follow, so about five seconds in total. A poll that has found no box keeps looking for that
// long, so an answer left over from one command could be given to a later box with the same title.
std::shared_ptr<InputAnswer> AnswerInputBox(const char16_t* title, const char16_t* answer) {
  auto state = std::make_shared<InputAnswer>();
  const QString t = QString::fromUtf16(title);
  // A null answer must not reach the string constructor, which would read through the pointer;
  // Cancel is carried by its own flag instead.
  const std::u16string text = answer ? answer : u"";
  const bool cancel = !answer;
  // The function lives behind a shared pointer so that it can capture itself and schedule its next
  // run. That makes it own itself, so each way out has to empty it or the closure would never be
  // released.
  auto poll = std::make_shared<std::function<void(int)>>();
  *poll = [state, t, text, cancel, poll](int left) {
    // The title is the sole key, so hidden windows are skipped: a closed box that still exists
    // under the same title must not take the answer.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == t) {
        HWND dlg = platform::ui::WindowOf(w);
        if (auto* edit = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(GetDlgItem(dlg, CMsgInputBox::IDC_EDIT)))) {
          state->proposal = edit->text().toStdU16String();
          if (!cancel) edit->setText(QString::fromStdU16String(text));
        }
        // Set even when the edit control was not found, since the box is still closed below.
        state->answered = true;
        // Posted rather than sent, so the box closes from its own message loop after this timer
        // callback has returned, not while the callback is still walking the widget list.
        PostMessage(dlg, WM_COMMAND, cancel ? IDCANCEL : IDOK, 0);
        *poll = nullptr;  // breaks the cycle
        // Emptying the function above ends the life of the running closure, captures included, so
        // the code has to leave here without touching any captured variable.
        return;
      }
    if (left > 0) {
      // Each round waits for the event loop again, which gives the box time to be created. When
      // the count runs out the state keeps its false flag, and the test sees that no box was
      // answered.
      QTimer::singleShot(20, [poll, left] {
        if (*poll) (*poll)(left - 1);
      });
    } else {
      *poll = nullptr;
    }
  };
  QTimer::singleShot(20, [poll] {
    if (*poll) (*poll)(250);
  });
  return state;
}

// An update request that records the check it is given.
struct CheckProbe : CCmdUI {
  explicit CheckProbe(UINT id) : CCmdUI(id, nullptr) {}
  void SetCheck(int check) override { this->check = check; }
  // Swallows enabling requests, because the probe has no control behind it and the tests look at
  // the check alone.
  void Enable(BOOL) override {}
  // The starting value -1 means that the update handler made no SetCheck call, which differs from
  // an explicit 0 for unchecked.
  int check = -1;
};

// Holds one small layout in three linked forms: the view's model, the report rows and the dialog's
// current selection. The raw pointers below point into the view's model, so once a test deletes a
// control or group, its pointer may be compared as an address but no longer read through.
class EditorEditTest : public korvath::testing::EditorDialogTest<> {
 protected:
  void SetUp() override {
    // Without this wrapper a fatal failure inside the helper would return from the helper alone,
    // and the lines below would go on to use a dialog that was not made.
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("editor-edit"));
    // The tests start from an ungrouped list; the menu test, which toggles grouping, switches it
    // off again before it goes on.
    dlg_->EnableUICtrlGroupingOnOff(FALSE);
    // Package 1 (sheet "Layout", screen 800 x 480): scene 1 "Main" with group 1
    // "Top" (a 400 x 300 background at 0, 0 and buttons A, B, C) and group 2 "Side".
    pkg_ = view_->AddNewUICtrlPkg(1);
    // The screen size enters the shift that the move command proposes: (800 - 400) / 2 = 200 and
    // (480 - 300) / 2 = 90 for the background made below.
    pkg_->screen_size[0] = 800;
    pkg_->screen_size[1] = 480;
    // Strings of the model are heap copies, because several tests free such a field and put a new
    // copy in its place; a literal here could not be freed.
    pkg_->sheet_name = tcsdup(u"Layout");
    pkg_->class_name = tcsdup(u"MainApp");
    pkg_->layout_dir = tcsdup(U16(dir_ + "/").c_str());
    scene_ = view_->AddNewUIScene(1, 1, u"Main", 0, 0, 800, 480);
    top_ = view_->AddNewUIGroup(1, 1, 1, u"Top", 0, 0, 400, 300);
    side_ = view_->AddNewUIGroup(1, 1, 2, u"Side", 0, 0, 200, 100);
    bg_ = view_->AddNewUICtrl(1, 1, 1, 1, 0, u"Bg", u"", u"m_bg", 0, 0, 400, 300);
    // This path serves two purposes: its folder "top" is where new controls of the group get their
    // image path, and the file it names is the one the enlarging command pads.
    bg_->image_path = tcsdup(u"top/bg.png");
    // The move and enlarge commands depend on this link; tests clear it to get a group without a
    // background.
    top_->bg_ctrl = bg_;
    // The coordinates make the left-edge order (A, C, B) differ from the top-edge order (A, B, C),
    // so an alignment that sorts by the wrong axis gives visibly wrong positions.
    a_ = Button(top_, u"A", 10, 10, 50, 20);
    b_ = Button(top_, u"B", 40, 60, 70, 30);
    c_ = Button(top_, u"C", 25, 120, 40, 10);
    s_ = Button(side_, u"S", 5, 5, 10, 10);
    // The order of these calls fixes the record order Bg, A, B, C, S that the list-moving test
    // starts from, and the total of five rows that other tests count down from.
    for (ui_res_info_s* c : *top_->ctrls) dlg_->AddUICtrlDataToReport(c, 1, 1, top_);
    dlg_->AddUICtrlDataToReport(s_, 1, 1, side_);
    // Rows are built from the records here. Select searches the rows, so a record added without
    // this step could not be selected.
    report_->Populate();
    auto* module = static_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(IDC_PNG9_TB_MODULE));
    ASSERT_NE(module, nullptr);
    module->ResetContent();
    // Both entries are needed by the class search test, which expects a hit in another package to
    // switch this box between "Layout" and "Second".
    module->SetCurSel(module->AddString(u"Layout"));
    module->AddString(u"Second");
  }
  // Adds a control of type 12 to the group. The member name is the same for every button, so the
  // texts that quote it tell controls apart by caption or title.
  ui_res_info_s* Button(ui_res_group_info_s* g, const char16_t* title, int x, int y, int cx, int cy) {
    ui_res_info_s* c = view_->AddNewUICtrl(12, 1, g->scene_num, g->group_num, 0, title, u"CButton", u"m_btn", x, y,
                                           cx, cy);
    // Set by hand to agree with position and size, for example 10, 10, 60, 30 for A; the moving
    // tests then check that this rectangle shifts by the same amount as the position.
    c->rect = RECT{x, y, x + cx, y + cy};
    return c;
  }
  CxUICtlDefRecord* RowOf(const ui_res_info_s* c) const { return dlg_->FindCtrlRow(c); }
  // Rows are selected in the order given, and the paste test relies on that order being kept. The
  // first control also becomes the dialog's focused record; an empty list leaves neither a
  // selection nor a focused record. A failed assertion in here ends the helper but not the calling
  // test.
  void Select(std::initializer_list<const ui_res_info_s*> ctrls) {
    report_->GetSelectedRows()->Clear();
    // Cleared before the loop, since the loop sets it just when it is null; a leftover from an
    // earlier selection would otherwise stay.
    dlg_->m_pFocusedRecord = nullptr;
    for (const ui_res_info_s* c : ctrls) {
      CxUICtlDefRecord* rec = RowOf(c);
      ASSERT_NE(rec, nullptr);
      // A record has no selected state of its own here, so its row is looked up by comparing
      // record pointers.
      for (int i = 0; i < report_->GetRows()->GetCount(); ++i)
        if (report_->GetRows()->GetAt(i)->GetRecord() == rec) report_->GetRows()->GetAt(i)->SetSelected(TRUE);
      if (!dlg_->m_pFocusedRecord) dlg_->m_pFocusedRecord = rec;
    }
  }
  // Writes the dialog's current package, scene and group directly. Commands such as adding or
  // deleting a group, moving and enlarging work from these pointers, while adding a scene or a
  // control goes by the selected row; tests call this helper, Select or both accordingly.
  void SetCurrent() {
    dlg_->m_pCurPkg = pkg_;
    dlg_->m_pCurScene = scene_;
    dlg_->m_pCurGroup = top_;
  }
  // Reads the text the list shows, not the model, so a test can check both sides of an edit.
  static std::u16string Cell(CxUICtlDefRecord* row, int col) {
    return row->GetItem(col)->GetCaption(nullptr).GetString();
  }
  // Reads at most 99 characters, since the buffer of 100 also holds the terminator.
  std::u16string Field(int id) const {
    TCHAR buf[100] = {};
    ::GetWindowText(::GetDlgItem(dlg_->m_hWnd, id), buf, 100);
    return buf;
  }
  // Changes the text alone. The model is written on focus loss, so a test has to route
  // EN_KILLFOCUS itself afterwards.
  void SetField(int id, const char16_t* text) { ::SetWindowText(::GetDlgItem(dlg_->m_hWnd, id), text); }
  // Every row's control is a live control of the model (or none).
  void ExpectRowsOnLiveControls() const {
    // Collects the addresses of the controls the model still has. Rows are checked by looking up
    // their pointer in this set, so a stale pointer is compared and never read through.
    std::set<const ui_res_info_s*> live;
    for (const auto& [pn, p] : *view_->GetCurPkgs())
      for (const auto& [sn, s] : *p->scenes)
        for (const auto& [gn, g] : *s->groups) live.insert(g->ctrls->begin(), g->ctrls->end());
    // Walks the records rather than the rows, so the result does not depend on selection, grouping
    // or a pending Populate.
    CXTPReportRecords* records = report_->GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) {
      auto* row = static_cast<CxUICtlDefRecord*>(records->GetAt(i));
      // A record without a control is accepted; what must not happen is a link to a control that
      // has left the model.
      if (row->GetCtrl()) {
        EXPECT_TRUE(live.count(row->GetCtrl())) << "row " << i << " on a freed control";
      }
    }
  }

  ui_res_info_list_pkg_s* pkg_ = nullptr;
  ui_res_scene_info_s* scene_ = nullptr;
  ui_res_group_info_s *top_ = nullptr, *side_ = nullptr;
  ui_res_info_s *bg_ = nullptr, *a_ = nullptr, *b_ = nullptr, *c_ = nullptr, *s_ = nullptr;
};

// Runs without SetCurrent, so the package of the new scene can come from the selected row alone.
// It follows one command through the model, the list and the choice lists of the columns.
TEST_F(EditorEditTest, NewSceneGetsGroupAndBackgroundOfSixtyPixels) {
  Boxes boxes;
  // The return value says that the command has a handler, not that it did something, which is why
  // the scene count is checked as well.
  EXPECT_TRUE(dlg_->RouteCommand(869));  // no selected row: nothing
  EXPECT_EQ(pkg_->scenes->size(), 1u);
  Select({a_});
  const int records = report_->GetRecords()->GetCount();
  ASSERT_TRUE(dlg_->RouteCommand(869));
  ui_res_scene_info_s* scene = view_->GetSceneObj(1, 2);
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(std::u16string(scene->name), u"Scene_2");
  ui_res_group_info_s* group = view_->GetGroupObj(1, 2, 1);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(std::u16string(group->name), u"Group_1");
  ASSERT_EQ(group->ctrls->size(), 1u);
  ui_res_info_s* bg = group->ctrls->front();
  EXPECT_EQ(group->bg_ctrl, bg);
  EXPECT_EQ(bg->ctrl_type, 1);
  EXPECT_EQ(bg->pos.x, 0);
  EXPECT_EQ(bg->pos.y, 0);
  EXPECT_EQ(bg->size.cx, 60);  // the scene's rectangle is empty
  EXPECT_EQ(bg->size.cy, 60);
  // The dialog keeps its own number counter next to the view's, and it has to follow the number
  // given to the background.
  EXPECT_EQ(dlg_->m_nLastCtrlNum, bg->ctrl_num);
  // The folder is the group's name, and the number in the file pattern must be the number the
  // control really got, so the expected text is built from it.
  EXPECT_EQ(std::u16string(bg->image_path), u"Group_1/ctrl_" + U16(std::to_string(bg->ctrl_num)) + u"_*.png");
  EXPECT_EQ(report_->GetRecords()->GetCount(), records + 1);
  CxUICtlDefRecord* row = RowOf(bg);
  ASSERT_NE(row, nullptr);
  // The group column stores scene and group in one value, scene * 100 + group: scene 2 and group 1
  // give 201. Group numbers of 100 or more would run into the next scene's values.
  EXPECT_EQ(row->GetOptionsValue(UICTL_COL_GROUP), 201);
  auto* scenes = report_->GetColumns()->Find(UICTL_COL_SCENE)->GetEditOptions();
  auto* groups = report_->GetColumns()->Find(UICTL_COL_GROUP)->GetEditOptions();
  // The cell values are shown through the columns' choice lists, so a new scene and group need an
  // entry there under the same numbers.
  ASSERT_NE(scenes->FindConstraint(2), nullptr);
  EXPECT_EQ(std::u16string(scenes->FindConstraint(2)->m_strConstraint.GetString()), u"02 / Scene_2");
  ASSERT_NE(groups->FindConstraint(201), nullptr);
  EXPECT_EQ(std::u16string(groups->FindConstraint(201)->m_strConstraint.GetString()), u"01 / Group_1");
  EXPECT_TRUE(dlg_->IsModified());
  EXPECT_TRUE(boxes.shown.empty());
}

// Covers the two command ids that ask for a name and the direct call that does not. They differ in
// how far they advance the scene's group counter and in whether they mark the document modified.
TEST_F(EditorEditTest, GroupAddAsksForANameAndNumbersAdvanceByTwo) {
  Boxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(509));  // nothing current
  EXPECT_EQ(boxes.Last(), u"파일을 열지 않았거나, 선택된 클래스가 없습니다.");
  SetCurrent();
  // The scene's rectangle is read as x, y, width, height by the new group's background.
  scene_->rect[0] = 10, scene_->rect[1] = 20, scene_->rect[2] = 300, scene_->rect[3] = 200;
  // Read from the scene instead of assumed, so the expected numbers are relative to whatever the
  // fixture's two groups left in the counter.
  const int n = scene_->last_group_num;
  auto first = AnswerInputBox(u"새 단위 클래스 추가", u"Popup");
  ASSERT_TRUE(dlg_->RouteCommand(509));
  ASSERT_TRUE(first->answered);
  // The proposed name begins with the sheet name of the current package; what follows the
  // underscore is left open.
  EXPECT_EQ(first->proposal.rfind(u"Layout_", 0), 0u) << std::string(first->proposal.begin(), first->proposal.end());
  auto second = AnswerInputBox(u"새 단위 클래스 추가", u"Menu");
  ASSERT_TRUE(dlg_->RouteCommand(1135));
  // Each asking command uses up two numbers: from counter n the first group gets n + 1 and leaves
  // the counter at n + 2, so the second gets n + 3.
  ui_res_group_info_s* popup = view_->GetGroupObj(1, 1, n + 1);
  ui_res_group_info_s* menu = view_->GetGroupObj(1, 1, n + 3);
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(std::u16string(popup->name), u"Popup");
  EXPECT_EQ(std::u16string(menu->name), u"Menu");
  EXPECT_EQ(view_->GetGroupObj(1, 1, n + 2), nullptr);
  ASSERT_NE(popup->bg_ctrl, nullptr);
  EXPECT_EQ(popup->bg_ctrl->pos.x, 10);
  EXPECT_EQ(popup->bg_ctrl->pos.y, 20);
  EXPECT_EQ(popup->bg_ctrl->size.cx, 300);
  EXPECT_EQ(popup->bg_ctrl->size.cy, 200);
  EXPECT_EQ(std::u16string(popup->bg_ctrl->image_path).rfind(u"Popup/", 0), 0u);
  EXPECT_TRUE(dlg_->IsModified());

  // Cancel changes nothing; a group number of 100 is refused before anything is made.
  const size_t groups = scene_->groups->size();
  AnswerInputBox(u"새 단위 클래스 추가", nullptr);
  ASSERT_TRUE(dlg_->RouteCommand(509));
  EXPECT_EQ(scene_->groups->size(), groups);
  // The next number would be 100, which no longer fits the two digits of the combined scene and
  // group value.
  scene_->last_group_num = 99;
  const size_t shown = boxes.shown.size();
  AnswerInputBox(u"새 단위 클래스 추가", u"Late");
  ASSERT_TRUE(dlg_->RouteCommand(509));
  EXPECT_EQ(scene_->groups->size(), groups);
  // Exactly one box more: the refusal. The group count checked before it shows that no half-made
  // group is left behind.
  ASSERT_EQ(boxes.shown.size(), shown + 1);
  EXPECT_EQ(boxes.Last().rfind(u"그룹 번호는 0 ~ 99 사이여야 합니다.", 0), 0u);

  // The quiet form for the selected row's scene: "Group_%d", no extra step, no modified flag.
  dlg_->SetModified(FALSE);
  // A counter of 10 gives group 11 and stays at 11, where the asking commands would have gone on
  // to 12.
  scene_->last_group_num = 10;
  Select({a_});
  dlg_->OnGroupWndAdd();
  ui_res_group_info_s* quiet = view_->GetGroupObj(1, 1, 11);
  ASSERT_NE(quiet, nullptr);
  EXPECT_EQ(std::u16string(quiet->name), u"Group_11");
  EXPECT_EQ(scene_->last_group_num, 11);
  EXPECT_FALSE(dlg_->IsModified());
}

// Deleting a group frees what rows, canvas and dialog may still point at. The test sets up each of
// those links first and then checks that it was cut.
TEST_F(EditorEditTest, DeletedGroupLeavesNoRowOnItsControls) {
  Boxes boxes;
  SetCurrent();
  Select({a_, b_});
  // Copied before the deletion, so that the paste at the end can work from nothing but the copies.
  EXPECT_EQ(dlg_->CopySelectedReportObjsToClipboard(FALSE), 2);
  boxes.answers = {IDNO};
  ASSERT_TRUE(dlg_->RouteCommand(1137));
  EXPECT_EQ(boxes.Last(), u"Top 클래스를 삭제할까요?");
  EXPECT_NE(view_->GetGroupObj(1, 1, 1), nullptr);
  // Points the canvas at the group and at its control list, so the deletion has real links to
  // clear; left alone, both would dangle afterwards.
  view_->SetCurGroupObj(top_);
  view_->SetCurCtrls(top_->ctrls);
  boxes.answers = {IDYES, IDNO};  // delete, but neither save nor refresh
  ASSERT_TRUE(dlg_->RouteCommand(1137));
  EXPECT_EQ(boxes.shown[boxes.shown.size() - 1].text.rfind(u"성공적으로 삭제했습니다.", 0), 0u);
  EXPECT_EQ(view_->GetGroupObj(1, 1, 1), nullptr);
  EXPECT_EQ(scene_->groups->count(1), 0u);
  EXPECT_EQ(dlg_->m_pCurGroup, nullptr);
  EXPECT_EQ(view_->GetCurGroupObj(), nullptr);
  EXPECT_EQ(view_->GetCurCtrls(), nullptr);
  EXPECT_TRUE(dlg_->IsModified());
  // Five rows less the background, A, B and C.
  EXPECT_EQ(report_->GetRecords()->GetCount(), 1);  // the row of S
  ExpectRowsOnLiveControls();
  // The copies outlive the group: they paste into the other group.
  Select({s_});
  ASSERT_TRUE(dlg_->RouteCommand(1167));
  // S and the two pasted copies, in the order in which they were selected for copying.
  ASSERT_EQ(side_->ctrls->size(), 3u);
  EXPECT_EQ(std::u16string((*side_->ctrls)[1]->title), u"A");
  EXPECT_EQ(std::u16string((*side_->ctrls)[2]->title), u"B");
  // The paste made the target's group current; without a current group: the error.
  EXPECT_EQ(dlg_->m_pCurGroup, side_);
  dlg_->m_pCurGroup = nullptr;
  ASSERT_TRUE(dlg_->RouteCommand(1137));
  EXPECT_EQ(boxes.Last(), u"파일을 열지 않았거나, 선택된 클래스가 없습니다.");
}

// Guards the order of save and reload: a reload is allowed after a successful save alone, because
// otherwise it would replace the edited layout with what is on disk.
TEST_F(EditorEditTest, AFailedSaveAfterAGroupDeletionKeepsTheLayoutInTheEditor) {
  Boxes boxes;
  SetCurrent();
  // The open workbook cannot be read back (so it cannot be saved into either).
  const std::string book = dir_ + "/layout.xlsx";
  {
    // A file that exists but has no workbook content makes the save fail without relying on file
    // permissions.
    std::FILE* f = std::fopen(book.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a workbook", f);
    std::fclose(f);
  }
  dlg_->SetDocPath(U16(book).c_str());
  boxes.answers = {IDYES, IDYES};  // delete, then save and refresh
  ASSERT_TRUE(dlg_->RouteCommand(1137));
  // The save failed: nothing is reloaded over the edited layout.
  EXPECT_EQ(view_->GetGroupObj(1, 1, 1), nullptr);
  // Compares the old addresses: a reload would have built new objects, so the same pointers show
  // that the model was left in place.
  EXPECT_EQ(view_->GetGroupObj(1, 1, 2), side_);
  EXPECT_EQ(view_->GetUIPkgObj(1), pkg_);
  EXPECT_EQ(report_->GetRecords()->GetCount(), 1);  // the row of S
  // The deletion has not reached the file, so the document must still count as modified.
  EXPECT_TRUE(dlg_->IsModified());
  ExpectRowsOnLiveControls();
}

// The same rule as after a group deletion, for the enlarging command. No answers are queued, so
// each question gets Yes, including any about saving.
TEST_F(EditorEditTest, AFailedSaveAfterEnlargingKeepsTheShiftedLayout) {
  Boxes boxes;
  SetCurrent();
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "/top")));
  // The image has the size of the background control, so the frame of 1000 x 700 leaves (1000 -
  // 400) / 2 = 300 pixels on the left, and A moves from 10 to 310.
  QImage source(400, 300, QImage::Format_ARGB32);
  source.fill(QColor(10, 200, 30, 255));
  ASSERT_TRUE(source.save(QString::fromStdString(dir_ + "/top/bg.png"), "PNG"));
  const std::string book = dir_ + "/layout.xlsx";
  {
    std::FILE* f = std::fopen(book.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("not a workbook", f);
    std::fclose(f);
  }
  dlg_->SetDocPath(U16(book).c_str());
  AnswerInputBox(u"외부 영역을 투명(혹은 반투명)처리 + 좌표 이동 할까요?", u"*1000 x 700 @ 64");
  ASSERT_TRUE(dlg_->RouteCommand(1193));
  EXPECT_EQ(view_->GetGroupObj(1, 1, 1), top_);
  EXPECT_EQ(a_->pos.x, 310);
  EXPECT_EQ(report_->GetRecords()->GetCount(), 5);
  EXPECT_TRUE(dlg_->IsModified());
  ExpectRowsOnLiveControls();
}

// Copies must own their data: the originals are deleted between copy and paste, and the same
// copies are pasted twice.
TEST_F(EditorEditTest, CopiesPasteAfterTheirControlsWereRemoved) {
  Boxes boxes;
  Select({});
  ASSERT_TRUE(dlg_->RouteCommand(1166));
  EXPECT_EQ(boxes.Last(), u"선택된 객체가 없어서, 클립보드에 복사하지 못했습니다");
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  ASSERT_TRUE(dlg_->RouteCommand(1167));
  EXPECT_EQ(boxes.Last(), u"복사된 객체가 없거나, 선택된 화면이 없습니다.\n-------\n복사된 객체 : 0");

  free(b_->caption);
  // Given so that the paste question can be seen to name a control by its caption "Go" and member
  // "m_btn" rather than by its title "B".
  b_->caption = tcsdup(u"Go");
  // B comes first on purpose. The list order is A, B, C, so the titles checked after the paste
  // show that the order of selection was kept.
  Select({b_, a_, c_});
  ASSERT_TRUE(dlg_->RouteCommand(1166));
  EXPECT_EQ(boxes.Last().rfind(u"3개의 객체를 클립보드에 복사했습니다.", 0), 0u);
  // Compares addresses: a copy that merely pointed at a model control would be left dangling by
  // the removal below.
  for (const auto& copy : dlg_->m_listCopiedCtrls)
    for (const ui_res_info_s* live : *top_->ctrls) EXPECT_NE(copy.get(), live);
  // The Delete key's removal (timer 999) takes the three controls and rows away.
  Select({a_, b_, c_});
  // Called directly instead of waiting for the timer. From here on the three fixture pointers
  // refer to removed controls and must not be read.
  dlg_->OnTimer(PNG9_TIMER_REMOVE_CTRLS);
  EXPECT_EQ(boxes.Last(), u"선택된 3개의 컨트롤을 삭제할까요?\n(Remove Selected Record?)");
  EXPECT_EQ(top_->ctrls->size(), 1u);  // the background
  ExpectRowsOnLiveControls();

  // Pasted into the group of the selected row, numbered after the larger counter, in copy order.
  view_->SetLastCtrlId(40);
  dlg_->m_nLastCtrlNum = 12;
  Select({s_});
  boxes.answers = {IDNO};
  ASSERT_TRUE(dlg_->RouteCommand(1167));
  EXPECT_EQ(boxes.Last(), u"복사된 객체 3개를 붙여넣기 할까요?\n-----\n객체(Go/m_btn) 외");
  EXPECT_EQ(side_->ctrls->size(), 1u);
  ASSERT_TRUE(dlg_->RouteCommand(1167));
  ASSERT_EQ(side_->ctrls->size(), 4u);
  const char16_t* titles[] = {u"B", u"A", u"C"};
  for (int i = 0; i < 3; ++i) {
    // Index 0 is S itself, so the copies start one further on.
    ui_res_info_s* p = (*side_->ctrls)[static_cast<size_t>(i) + 1];
    EXPECT_EQ(p->ctrl_num, 41 + i);
    EXPECT_EQ(std::u16string(p->title), titles[i]);
    EXPECT_EQ(p->group_num, 2);
    CxUICtlDefRecord* row = RowOf(p);
    ASSERT_NE(row, nullptr);
    // Scene 1 and group 2 in the combined form, 1 * 100 + 2. The copies came from group 1, so this
    // shows that the rows follow the target group.
    EXPECT_EQ(row->GetOptionsValue(UICTL_COL_GROUP), 102);
  }
  ui_res_info_s* lastPasted = side_->ctrls->back();
  // The two counters have to agree again after a paste, and the focus, the current record and the
  // canvas all move to the last control pasted.
  EXPECT_EQ(dlg_->m_nLastCtrlNum, 43);
  EXPECT_EQ(dlg_->GetCurRecord(), RowOf(lastPasted));
  EXPECT_EQ(dlg_->m_pLastRecord, RowOf(lastPasted));
  EXPECT_EQ(dlg_->m_pCurGroup, side_);
  EXPECT_TRUE(dlg_->m_bSheetChanged);
  ASSERT_NE(report_->GetFocusedRow(), nullptr);
  EXPECT_EQ(report_->GetFocusedRow()->GetRecord(), RowOf(lastPasted));
  EXPECT_EQ(view_->GetCurCtrl(), lastPasted);
  const CRect tracker = view_->GetTrackerRect();
  EXPECT_EQ(tracker.left, 5);  // the target row's rectangle
  EXPECT_EQ(tracker.right, 15);
  // A paste again gives new controls of the same copies.
  ASSERT_TRUE(dlg_->RouteCommand(1167));
  EXPECT_EQ(side_->ctrls->size(), 7u);
  // Three more controls after 43 end at 46; the copies are not used up by a paste.
  EXPECT_EQ(side_->ctrls->back()->ctrl_num, 46);
}

// Covers removal by selection and removal by group, including rows whose group the canvas does not
// know. The steps build on each other, so the counts hold in this order only.
TEST_F(EditorEditTest, RemovalAsksAndResetsTheCounterWhenNothingGoes) {
  Boxes boxes;
  dlg_->m_nLastCtrlNum = 9;
  Select({});
  EXPECT_EQ(dlg_->RemoveSelectedUICtrls(TRUE, TRUE), 0);
  EXPECT_EQ(boxes.Last(), u"선택된 컨트롤이 없습니다.");
  EXPECT_EQ(dlg_->m_nLastCtrlNum, 0);
  Select({a_, c_});
  boxes.answers = {IDNO};
  ASSERT_TRUE(dlg_->RouteCommand(652));
  EXPECT_EQ(top_->ctrls->size(), 4u);
  // A row of a group the canvas does not have finds nothing to remove.
  ui_res_group_info_s ghost{};
  ghost.group_num = 7;
  ghost.name = const_cast<TCHAR*>(u"Ghost");
  ui_res_info_s* orphan = view_->AddNewUICtrl(12, 1, 1, 2, 0, u"O", u"", u"", 0, 0, 5, 5);
  ASSERT_NE(dlg_->AddUICtrlDataToReport(orphan, 1, 1, &ghost), nullptr);
  report_->Populate();
  Select({a_, orphan, c_});
  // Read before the removal, since the control behind the pointer is gone afterwards.
  const int cNum = c_->ctrl_num;
  // Three rows are selected but two are counted: the orphan's row stays, because its control was
  // not found under group 7.
  EXPECT_EQ(dlg_->RemoveSelectedUICtrls(FALSE, TRUE), 2);
  EXPECT_EQ(top_->ctrls->size(), 2u);
  EXPECT_EQ(view_->GetUICtrlById(1, 1, 1, cNum), nullptr);
  // The row left selected becomes the focused and current row.
  EXPECT_EQ(dlg_->GetCurRecord(), RowOf(orphan));
  ASSERT_NE(report_->GetFocusedRow(), nullptr);
  EXPECT_EQ(report_->GetFocusedRow()->GetRecord(), RowOf(orphan));
  ExpectRowsOnLiveControls();

  // A group's rows: only the rows go (the controls stay), or with the canvas flag the controls too.
  boxes.answers = {IDNO};
  // The last two arguments say whether the controls go from the canvas too and whether to ask
  // first. Answered No, nothing is removed and the count is 0.
  EXPECT_EQ(dlg_->RemoveUICtrlsByGroup(1, 1, 1, FALSE, TRUE), 0);
  EXPECT_EQ(boxes.Last(), u"1그룹의 컨트롤을 삭제할까요?\n(Remove Selected Record?)");
  EXPECT_EQ(dlg_->RemoveUICtrlsByGroup(1, 1, 2, TRUE, FALSE), 1);  // S, with its control
  // The orphan is what remains in group 2; its row belongs to group 7 and was not matched.
  EXPECT_EQ(side_->ctrls->size(), 1u);
  EXPECT_EQ(dlg_->RemoveUICtrlsByGroup(1, 1, 1, FALSE, FALSE), 2);  // background and B rows
  EXPECT_EQ(top_->ctrls->size(), 2u);
  // The control stays in the model after its row is gone, so its link back to the row has to be
  // cleared.
  EXPECT_EQ(b_->report_record, nullptr);
  // With the canvas flag an unknown group stops the removal and the row stays; the next call,
  // without the flag, takes that same row away.
  EXPECT_EQ(dlg_->RemoveUICtrlsByGroup(1, 1, 7, TRUE, FALSE), 0);  // the canvas has no such group
  EXPECT_EQ(dlg_->RemoveUICtrlsByGroup(1, 1, 7, FALSE, FALSE), 1);
  EXPECT_EQ(report_->GetRecords()->GetCount(), 0);
  EXPECT_EQ(dlg_->RemoveUICtrlsByGroup(1, 1, 1, FALSE, TRUE), 0);  // no rows: not even asked
}

// The reference is the first control by position, not the first one selected: B is selected first,
// yet A keeps its place in each case. Two controls change, because the reference is not counted.
TEST_F(EditorEditTest, AlignmentModesAgainstTheFirstInOrder) {
  // A (10,10 50x20), B (40,60 70x30), C (25,120 40x10): by left edge A, C, B; by top edge A, B, C.
  struct Case {
    UINT id;
    POINT a, b, c;
    SIZE sb, sc;
    int changed;
  };
  // Edge alignments derive the position from A's edge and the control's own size. With A's right
  // edge at 60, B (width 70) goes to -10 and C (width 40) to 20. Stacking to the right puts C at
  // 60 and B at 60 + 40 = 100; stacking to the left puts C at 10 - 40 = -30 and B at -30 - 70 =
  // -100. Negative positions are valid results.
  const Case kCases[] = {
      {1148, {10, 10}, {10, 60}, {10, 120}, {70, 30}, {40, 10}, 2},   // left edges
      {1149, {10, 10}, {-10, 60}, {20, 120}, {70, 30}, {40, 10}, 2},  // right edges at 60
      {1150, {10, 10}, {40, 10}, {25, 10}, {70, 30}, {40, 10}, 2},    // top edges
      {1151, {10, 10}, {40, 0}, {25, 20}, {70, 30}, {40, 10}, 2},     // bottom edges at 30
      {1152, {10, 10}, {40, 60}, {25, 120}, {50, 30}, {50, 10}, 2},   // A's width
      {1153, {10, 10}, {40, 60}, {25, 120}, {70, 20}, {40, 20}, 2},   // A's height
      {1049, {10, 10}, {100, 60}, {60, 120}, {70, 30}, {40, 10}, 2},  // rightwards: A, C, B
      {1051, {10, 10}, {40, 30}, {25, 60}, {70, 30}, {40, 10}, 2},    // downwards: A, B, C
      {1048, {10, 10}, {-100, 60}, {-30, 120}, {70, 30}, {40, 10}, 2},
      {1050, {10, 10}, {40, -20}, {25, -30}, {70, 30}, {40, 10}, 2},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.id);
    // A fresh recorder for each case, so index 0 is the question of this case and not of an
    // earlier one.
    Boxes boxes;
    struct Orig { ui_res_info_s* c; POINT p; SIZE s; } orig[] = {{a_, {10, 10}, {50, 20}}, {b_, {40, 60}, {70, 30}},
                                                                 {c_, {25, 120}, {40, 10}}};
    // Each case starts from the same layout. The row is reset together with the control, because
    // the alignment takes positions from the row; a row left from the previous case would spoil
    // the next result.
    for (auto& o : orig) {
      o.c->pos = o.p;
      o.c->size = o.s;
      RowOf(o.c)->SetPosition(UICTL_COL_POS, o.p.x, o.p.y, o.s.cx, o.s.cy);
    }
    Select({b_, a_, c_});
    ASSERT_TRUE(dlg_->RouteCommand(k.id));
    ASSERT_GE(boxes.shown.size(), 2u);
    EXPECT_EQ(boxes.shown[0].text.rfind(u"3개를 ", 0), 0u);
    EXPECT_EQ(boxes.Last(), U16(std::to_string(k.changed)) + u"개를 정렬했습니다");
    EXPECT_EQ(a_->pos.x, k.a.x);
    EXPECT_EQ(a_->pos.y, k.a.y);
    EXPECT_EQ(b_->pos.x, k.b.x);
    EXPECT_EQ(b_->pos.y, k.b.y);
    EXPECT_EQ(c_->pos.x, k.c.x);
    EXPECT_EQ(c_->pos.y, k.c.y);
    EXPECT_EQ(b_->size.cx, k.sb.cx);
    EXPECT_EQ(b_->size.cy, k.sb.cy);
    EXPECT_EQ(c_->size.cx, k.sc.cx);
    EXPECT_EQ(c_->size.cy, k.sc.cy);
    // The list shows a position as "x,y, WxH", with no space after the first comma.
    EXPECT_EQ(Cell(RowOf(b_), UICTL_COL_POS),
              U16(std::to_string(k.b.x) + "," + std::to_string(k.b.y) + ", " + std::to_string(k.sb.cx) + "x" +
                  std::to_string(k.sb.cy)));
  }
  Boxes boxes;
  Select({b_});  // one row: asked, and the matcher changes nothing
  ASSERT_TRUE(dlg_->RouteCommand(1148));
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.shown[0].text, u"1개를 X 왼쪽 정렬으로 맞출까요?");
  EXPECT_EQ(boxes.Last(), u"적용된 것이 없습니다.");
  Select({});
  ASSERT_TRUE(dlg_->RouteCommand(1152));
  EXPECT_EQ(boxes.Last(), u"2개 이상 선택해 주세요. 적용된 것이 없습니다.");
  boxes.answers = {IDNO};
  Select({a_, b_});
  const POINT before = b_->pos;
  ASSERT_TRUE(dlg_->RouteCommand(1148));
  EXPECT_EQ(b_->pos.x, before.x);
}

// A row may keep a pointer to a control that no longer exists. The alignment therefore has to find
// the control through the row's package, scene, group and control numbers instead of following
// that pointer.
TEST_F(EditorEditTest, AlignmentWritesTheControlTheRowNamesNeverAFreedOne) {
  Boxes boxes;
  CxUICtlDefRecord* rowB = RowOf(b_);
  ASSERT_NE(rowB, nullptr);
  // Selected while B still exists, because Select finds the row through the control.
  Select({a_, b_});
  // B goes from the model behind the report's back (its row keeps the stale
  // link), and a new control takes its number in the same group.
  ui_res_info_s* d = Button(top_, u"D", 300, 200, 70, 30);
  const int num = b_->ctrl_num;
  view_->RemoveUICtrlById(1, 1, 1, num);
  b_ = nullptr;
  // Renumbered after the removal, so the two controls do not share a number and the removal cannot
  // take the wrong one.
  d->ctrl_num = num;
  ASSERT_TRUE(dlg_->RouteCommand(1148));
  EXPECT_EQ(boxes.Last(), u"1개를 정렬했습니다");
  EXPECT_EQ(Cell(rowB, UICTL_COL_POS), u"10,60, 70x30");
  EXPECT_EQ(d->pos.x, 10);  // the live control of the row's numbers
  // D stood at y = 200. It ends at 60, the y stored in the row, which shows that the row's
  // position is written to the control that was found.
  EXPECT_EQ(d->pos.y, 60);
  EXPECT_EQ(d->size.cx, 70);
  ExpectRowsOnLiveControls();
}

TEST_F(EditorEditTest, ArrowButtonsMoveSelectedControlsByOnePixel) {
  Select({a_, b_});
  // Differs from the main position of 10, 10, so the check can tell a shifted second position from
  // one copied from the first.
  a_->pos_2 = POINT{1, 1};
  const struct { UINT id; int dx, dy; } kMoves[] = {{608, -1, 0}, {610, 1, 0}, {611, 0, -1}, {607, 0, 1}};
  for (const auto& m : kMoves) {
    SCOPED_TRACE(m.id);
    // Taken before each command, so each move is checked against the state the previous one left
    // rather than against the start.
    const POINT p = a_->pos, p2 = a_->pos_2;
    const RECT r = a_->rect;
    const POINT pb = b_->pos;
    ASSERT_TRUE(dlg_->RouteCommand(m.id));
    EXPECT_EQ(a_->pos.x, p.x + m.dx);
    EXPECT_EQ(a_->pos.y, p.y + m.dy);
    EXPECT_EQ(a_->pos_2.x, p2.x + m.dx);
    EXPECT_EQ(a_->pos_2.y, p2.y + m.dy);
    EXPECT_EQ(a_->rect.left, r.left + m.dx);
    EXPECT_EQ(a_->rect.bottom, r.bottom + m.dy);
    EXPECT_EQ(b_->pos.x, pb.x + m.dx);
    EXPECT_EQ(Cell(RowOf(a_), UICTL_COL_POS),
              U16(std::to_string(a_->pos.x) + "," + std::to_string(a_->pos.y) + ", 50x20"));
  }
  const POINT c = c_->pos;
  // Two calls that must leave C alone: a shift of zero, and a real shift with nothing selected.
  dlg_->MoveUICtrls(0, 0);
  Select({});
  dlg_->MoveUICtrls(3, 3);
  EXPECT_EQ(c_->pos.x, c.x);
  EXPECT_TRUE(dlg_->IsModified());
}

TEST_F(EditorEditTest, NewControlTakesTheNextNumberAndTheBackgroundsFolder) {
  Boxes boxes;
  // Here the dialog's counter is ahead of the view's, 45 against 40, and the new control gets 46.
  view_->SetLastCtrlId(40);
  dlg_->m_nLastCtrlNum = 45;
  Select({a_});
  // The tracker covers the selected control.
  view_->SetTrackerPos(a_, u"A", 10, 10, 50, 20, FALSE);
  // The new control takes its place and size from the tracker, hence the 10 and 50 checked below.
  ASSERT_TRUE(dlg_->RouteCommand(313));
  ui_res_info_s* added = top_->ctrls->back();
  EXPECT_EQ(added->ctrl_num, 46);
  EXPECT_EQ(added->ctrl_type, 12);
  EXPECT_EQ(added->pos.x, 10);
  EXPECT_EQ(added->size.cx, 50);
  // The folder is the background's path up to the '/', here "top" from "top/bg.png".
  EXPECT_EQ(std::u16string(added->image_path), u"top/ctrl_46_*.png");
  EXPECT_EQ(dlg_->m_nLastCtrlNum, 46);
  EXPECT_EQ(dlg_->GetCurRecord(), RowOf(added));
  EXPECT_EQ(dlg_->m_pLastRecord, RowOf(added));
  EXPECT_EQ(dlg_->m_pCurGroup, top_);
  EXPECT_EQ(dlg_->m_pCurScene, scene_);
  EXPECT_EQ(view_->GetCurGroupObj(), top_);
  EXPECT_EQ(view_->GetCurCtrl(), added);
  EXPECT_EQ(std::u16string(view_->GetTrackerLabel()), std::u16string(added->title));
  EXPECT_TRUE(boxes.shown.empty());

  // Without a background image path: the group's lower-case name.
  Select({s_});
  ASSERT_TRUE(dlg_->RouteCommand(313));
  EXPECT_EQ(std::u16string(side_->ctrls->back()->image_path), u"side/ctrl_47_*.png");
  // A path written with '\' is used whole.
  free(bg_->image_path);
  // The folder is cut off at '/'. This path has none, so nothing is cut and the file name ends up
  // as part of the folder.
  bg_->image_path = tcsdup(u"top\\bg.png");
  Select({a_});
  ASSERT_TRUE(dlg_->RouteCommand(313));
  EXPECT_EQ(std::u16string(top_->ctrls->back()->image_path), u"top\\bg.png/ctrl_48_*.png");
}

// The shift applies to the group's controls and leaves backgrounds out, as they define the frame
// the others are placed in. The enlarging command differs: it shifts the background too.
TEST_F(EditorEditTest, MoveToShiftsTheGroupsControlsButNotItsBackground) {
  Boxes boxes;
  SetCurrent();
  // Half the free space around the 400 x 300 background on the 800 x 480 screen.
  auto half = AnswerInputBox(u"좌표를 이동 할까요?", u"5 , 7");
  ASSERT_TRUE(dlg_->RouteCommand(1194));
  ASSERT_TRUE(half->answered);
  EXPECT_EQ(half->proposal, u"200 , 90");
  EXPECT_EQ(a_->pos.x, 15);
  EXPECT_EQ(a_->pos.y, 17);
  EXPECT_EQ(a_->rect.left, 15);
  EXPECT_EQ(b_->pos.x, 45);
  EXPECT_EQ(bg_->pos.x, 0);
  EXPECT_EQ(Cell(RowOf(a_), UICTL_COL_POS), u"15,17, 50x20");
  EXPECT_EQ(boxes.Last(), u"3개의 컨트롤을 수정 처리 했습니다.");
  EXPECT_TRUE(dlg_->IsModified());
  // A window box other than the screen is the window's size.
  bg_->window_box = Box_s{0, 0, 600, 400};
  auto zero = AnswerInputBox(u"좌표를 이동 할까요?", u"0 , 0");
  const size_t shown = boxes.shown.size();
  ASSERT_TRUE(dlg_->RouteCommand(1194));
  EXPECT_EQ(zero->proposal, u"100 , 40");
  // A shift of zero ends without a result message, and it is not remembered either: the proposal
  // further down is still "5 , 7".
  EXPECT_EQ(boxes.shown.size(), shown);  // nothing shown
  EXPECT_EQ(a_->pos.x, 15);
  // Without a background the last answer is proposed; a group of backgrounds only moves nothing.
  top_->bg_ctrl = nullptr;
  // Type 2 counts as a background as well, so no control is left to move and the command reports
  // that it did nothing.
  for (ui_res_info_s* c : *top_->ctrls) c->ctrl_type = 2;
  auto last = AnswerInputBox(u"좌표를 이동 할까요?", u"1 , 1");
  ASSERT_TRUE(dlg_->RouteCommand(1194));
  EXPECT_EQ(last->proposal, u"5 , 7");
  EXPECT_EQ(boxes.Last(), u"좌표 이동 처리 못했습니다.");
}

// The image is handled first and the controls follow only if that worked. Each failing path here
// therefore checks that A has not moved.
TEST_F(EditorEditTest, EnlargePadsTheBackgroundAndShiftsEveryControl) {
  Boxes boxes;
  SetCurrent();
  // No background image yet: nothing made, nothing moved.
  auto none = AnswerInputBox(u"외부 영역을 투명(혹은 반투명)처리 + 좌표 이동 할까요?", u"800 x 600");
  ASSERT_TRUE(dlg_->RouteCommand(1193));
  ASSERT_TRUE(none->answered);
  EXPECT_NE(none->proposal.find(u" @ 0"), std::u16string::npos);
  EXPECT_EQ(boxes.Last(), u"디밍(Dimming, 반투명)처리 하지 못했습니다.");
  EXPECT_EQ(a_->pos.x, 10);

  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "/top")));
  QImage source(400, 300, QImage::Format_ARGB32);
  source.fill(QColor(10, 200, 30, 255));
  ASSERT_TRUE(source.save(QString::fromStdString(dir_ + "/top/bg.png"), "PNG"));
  // The padding's own question answered No: the controls stay too.
  boxes.answers = {IDNO};
  AnswerInputBox(u"외부 영역을 투명(혹은 반투명)처리 + 좌표 이동 할까요?", u"*1000 x 700 @ 64");
  ASSERT_TRUE(dlg_->RouteCommand(1193));
  EXPECT_EQ(boxes.Last(), u"디밍(Dimming, 반투명)처리 하지 못했습니다.");
  EXPECT_EQ(a_->pos.x, 10);

  // A size after '*' and the alpha after '@': centred on a 1000 x 700 frame, everything shifted by (300, 200).
  AnswerInputBox(u"외부 영역을 투명(혹은 반투명)처리 + 좌표 이동 할까요?", u"*1000 x 700 @ 64");
  ASSERT_TRUE(dlg_->RouteCommand(1193));
  EXPECT_EQ(boxes.Last(), u"1개의 이미지, 4개의 컨트롤을 수정 처리 했습니다.");
  // Loaded again from disk, because the command rewrites the background's image file in place.
  QImage padded(QString::fromStdString(dir_ + "/top/bg.png"));
  ASSERT_EQ(padded.size(), QSize(1000, 700));
  EXPECT_EQ(padded.pixelColor(0, 0).alpha(), 64);
  // The first pixel of the old image, now at the offset (300, 200), keeps its colour and full
  // alpha; the requested alpha of 64 applies to the added frame.
  EXPECT_EQ(padded.pixelColor(300, 200), QColor(10, 200, 30, 255));
  EXPECT_EQ(a_->pos.x, 310);
  EXPECT_EQ(a_->pos.y, 210);
  EXPECT_EQ(a_->rect.left, 310);
  EXPECT_EQ(bg_->pos.x, 300);
  EXPECT_EQ(bg_->rect.left, 300);  // the new rectangle 0, 0, 1000, 700, shifted with the rest
  EXPECT_EQ(bg_->rect.right, 1300);
  // An answer without '@' makes the frame transparent; Cancel does nothing.
  AnswerInputBox(u"외부 영역을 투명(혹은 반투명)처리 + 좌표 이동 할까요?", u"1200x700");
  ASSERT_TRUE(dlg_->RouteCommand(1193));
  // The second run starts from the padded image of 1000 x 700, so the extra shift is (1200 - 1000)
  // / 2 = 100 and A goes from 310 to 410.
  ASSERT_EQ(QImage(QString::fromStdString(dir_ + "/top/bg.png")).size(), QSize(1200, 700));
  EXPECT_EQ(QImage(QString::fromStdString(dir_ + "/top/bg.png")).pixelColor(0, 0).alpha(), 0);
  EXPECT_EQ(a_->pos.x, 410);
  const size_t shown = boxes.shown.size();
  AnswerInputBox(u"외부 영역을 투명(혹은 반투명)처리 + 좌표 이동 할까요?", nullptr);
  ASSERT_TRUE(dlg_->RouteCommand(1193));
  EXPECT_EQ(boxes.shown.size(), shown);
  // A group without a background.
  top_->bg_ctrl = nullptr;
  AnswerInputBox(u"외부 영역을 투명(혹은 반투명)처리 + 좌표 이동 할까요?", u"800 x 600");
  ASSERT_TRUE(dlg_->RouteCommand(1193));
  EXPECT_EQ(boxes.Last(), u"디밍(Dimming, 반투명)처리 하지 못했습니다.");
  EXPECT_EQ(a_->pos.x, 410);
}

// Runs one table of edit fields through the same sequence: trimmed text is written, the document
// becomes modified, and a second focus loss with the same text leaves the flag alone.
TEST_F(EditorEditTest, FieldsWriteTheirModelTextOnFocusLoss) {
  SetCurrent();
  top_->cell_text_1 = tcsdup(u"Base");
  // Needs a value beforehand, because the base class is replaced only where one exists, as the end
  // of this test shows.
  pkg_->base_class = tcsdup(u"CDialog");
  struct Case {
    int id;
    // The address of the model's pointer, not the string: the command may put a new string in
    // place, and the check has to read the pointer afterwards.
    TCHAR** field;
  };
  const Case kCases[] = {
      {1058, &top_->name},        {1186, &top_->cell_text_2}, {1191, &top_->cell_text_4},
      {1188, &top_->cell_text_3}, {1141, &top_->cell_text_1}, {1173, &pkg_->core_class},
      {820, &pkg_->module_name},  {818, &pkg_->res_dir},      {578, &pkg_->class_name},
      {1139, &pkg_->base_class},  {1054, &scene_->name},
  };
  for (const Case& k : kCases) {
    SCOPED_TRACE(k.id);
    dlg_->SetModified(FALSE);
    // Leading blanks and the trailing comma and tab are stripped before the text is compared or
    // stored.
    SetField(k.id, u"  NewText,\t");
    ASSERT_TRUE(dlg_->RouteCommand(static_cast<UINT>(k.id), EN_KILLFOCUS));
    ASSERT_NE(*k.field, nullptr);
    EXPECT_EQ(std::u16string(*k.field), u"NewText");
    EXPECT_TRUE(dlg_->IsModified());
    dlg_->SetModified(FALSE);
    ASSERT_TRUE(dlg_->RouteCommand(static_cast<UINT>(k.id), EN_KILLFOCUS));  // unchanged text
    EXPECT_FALSE(dlg_->IsModified());
  }
  // The scene name also names the package's class.
  EXPECT_EQ(std::u16string(pkg_->class_name), u"NewText");
  EXPECT_EQ(Field(578), u"NewText");
  // Empty texts, the refresh guard and a missing group write nothing.
  SetField(1186, u" ");
  // A single blank becomes empty after trimming, and an empty text does not overwrite the stored
  // one.
  dlg_->RouteCommand(1186, EN_KILLFOCUS);
  EXPECT_EQ(std::u16string(top_->cell_text_2), u"NewText");
  SetField(1186, u"Other");
  dlg_->m_bRefreshGuard = TRUE;
  dlg_->RouteCommand(1186, EN_KILLFOCUS);
  // Switched off again at once, so that the following call is stopped by the missing group and not
  // by the guard.
  dlg_->m_bRefreshGuard = FALSE;
  EXPECT_EQ(std::u16string(top_->cell_text_2), u"NewText");
  dlg_->m_pCurGroup = nullptr;
  dlg_->RouteCommand(1186, EN_KILLFOCUS);
  EXPECT_EQ(std::u16string(top_->cell_text_2), u"NewText");
  // A package without a base class keeps none.
  free(pkg_->base_class);
  pkg_->base_class = nullptr;
  SetField(1139, u"CWnd");
  dlg_->RouteCommand(1139, EN_KILLFOCUS);
  EXPECT_EQ(pkg_->base_class, nullptr);
}

// Follows the explicit rename commands, which check their preconditions in turn: a current class,
// then a name that is not blank, then the user's consent.
TEST_F(EditorEditTest, ClassNamesSavedAfterTheQuestion) {
  Boxes boxes;
  ASSERT_TRUE(dlg_->RouteCommand(1056));
  EXPECT_EQ(boxes.Last(), u"파일을 불러오지 않았거나, 컨트롤을 선택하지 않았습니다");
  SetCurrent();
  Select({a_});
  dlg_->SetDocPath(U16(dir_ + "/layout.xlsx").c_str());
  SetField(1054, u"  ");
  ASSERT_TRUE(dlg_->RouteCommand(1056));
  EXPECT_EQ(boxes.Last(), u"클래스 명을 입력해 주세요");
  // The line break and the blank are trimmed, so the question and the stored name both read
  // "Home".
  SetField(1054, u" Home\r\n");
  boxes.answers = {IDNO};
  ASSERT_TRUE(dlg_->RouteCommand(1056));
  EXPECT_EQ(boxes.Last(),
            u"Scene 클래스명을 변경할까요?\n-------\n현재 : Main\n변경 : Home\n\nScene 클래스명을 변경할까요?");
  EXPECT_EQ(std::u16string(scene_->name), u"Main");
  ASSERT_TRUE(dlg_->RouteCommand(1056));
  EXPECT_EQ(std::u16string(scene_->name), u"Home");

  SetField(1058, u"");
  ASSERT_TRUE(dlg_->RouteCommand(1060));
  EXPECT_EQ(boxes.Last(), u"단위 클래스 명을 입력해 주세요");
  SetField(1058, u"Header");
  SetField(1054, u"Start");
  // Remembers the position of the next box, since the command may show more than one and the
  // rename question is the first.
  const size_t before = boxes.shown.size();
  ASSERT_TRUE(dlg_->RouteCommand(1060));
  ASSERT_GT(boxes.shown.size(), before);
  EXPECT_NE(boxes.shown[before].text.find(u"현재 : Top\n변경 : Header"), std::u16string::npos);
  EXPECT_EQ(std::u16string(top_->name), u"Header");
  // Saving the unit class name also takes over the scene name from its field, so both fields need
  // valid text here.
  EXPECT_EQ(std::u16string(scene_->name), u"Start");
}

TEST_F(EditorEditTest, SceneKindsSwitchesAndTheirChecks) {
  SetCurrent();
  // Each entry gives the command, the scene kind it sets and the package's live wallpaper flag,
  // which 873 alone switches on.
  const struct { UINT id; int kind; int wallpaper; } kKinds[] = {
      {870, 1, 0}, {874, 5, 0}, {871, 4, 0}, {872, 2, 0}, {873, 6, 1}};
  for (const auto& k : kKinds) {
    SCOPED_TRACE(k.id);
    ASSERT_TRUE(dlg_->RouteCommand(k.id));
    EXPECT_EQ(scene_->scene_kind, k.kind);
    EXPECT_EQ(pkg_->is_live_wallpaper, k.wallpaper);
    for (const auto& other : kKinds) {
      // The five commands behave like radio buttons: after each choice the probe for the chosen
      // one must read 1 and the other four 0.
      CheckProbe probe(other.id);
      ASSERT_TRUE(dlg_->RouteUpdate(other.id, &probe));
      EXPECT_EQ(probe.check, other.id == k.id ? 1 : 0) << other.id;
    }
  }
  pkg_->use_serial = 1;
  CheckProbe serial(1163), splash(1164);
  dlg_->RouteUpdate(1163, &serial);
  dlg_->RouteUpdate(1164, &splash);
  EXPECT_EQ(serial.check, 1);
  EXPECT_EQ(splash.check, 0);
  dlg_->m_pCurScene = nullptr;
  CheckProbe none(870);
  dlg_->RouteUpdate(870, &none);
  // With no current scene the handler leaves the check untouched, so the probe keeps its starting
  // value.
  EXPECT_EQ(none.check, -1);

  // Editing mode: 580 toggles the check and the canvas; 609 only switches it on.
  EXPECT_FALSE(dlg_->m_bUICtrlEditing);
  ASSERT_TRUE(dlg_->RouteCommand(580));
  EXPECT_TRUE(dlg_->m_bUICtrlEditing);
  // The dialog and the canvas each keep a switch of their own. 580 changes the two together; the
  // second use of 609 below shows them apart.
  EXPECT_EQ(view_->GetUICtrlEditing(), 1);
  EXPECT_EQ(::IsDlgButtonChecked(dlg_->m_hWnd, 580), static_cast<UINT>(BST_CHECKED));
  CheckProbe editing(580);
  dlg_->RouteUpdate(580, &editing);
  EXPECT_EQ(editing.check, 1);
  ASSERT_TRUE(dlg_->RouteCommand(609));
  EXPECT_TRUE(dlg_->m_bUICtrlEditing);
  ASSERT_TRUE(dlg_->RouteCommand(580));
  EXPECT_FALSE(dlg_->m_bUICtrlEditing);
  EXPECT_EQ(view_->GetUICtrlEditing(), 0);
  ASSERT_TRUE(dlg_->RouteCommand(609));
  EXPECT_TRUE(dlg_->m_bUICtrlEditing);
  EXPECT_EQ(view_->GetUICtrlEditing(), 0);  // the canvas's own switch stays
  // Multiple selection follows 612.
  const BOOL multi = dlg_->m_bUICtrlMultiSelectOn;
  ASSERT_TRUE(dlg_->RouteCommand(612));
  EXPECT_NE(dlg_->m_bUICtrlMultiSelectOn, multi);
  EXPECT_EQ(report_->IsMultipleSelection(), dlg_->m_bUICtrlMultiSelectOn);
}

// An exact match in a later package has to win over a partial match in an earlier one, and the hit
// must switch the sheet shown.
TEST_F(EditorEditTest, ClassSearchPrefersTheExactName) {
  Boxes boxes;
  auto* search = static_cast<CXTPControlEdit*>(dlg_->FindToolbarControl(IDC_PNG9_TB_CLASS_SEARCH));
  ASSERT_NE(search, nullptr);
  search->SetEditText(u"");
  ASSERT_TRUE(dlg_->RouteCommand(670));
  EXPECT_EQ(boxes.Last(), u"검색어를 입력해 주세요.\nPlease enter keyword.");
  // Contains the search word and comes first in the packages, so a search that stopped at the
  // first partial match would end here instead of at "Login" in package 2.
  view_->AddNewUIGroup(1, 1, 3, u"LoginPopup", 0, 0, 10, 10);
  ui_res_info_list_pkg_s* second = view_->AddNewUICtrlPkg(2);
  second->sheet_name = tcsdup(u"Second");
  view_->AddNewUIScene(2, 1, u"Other", 0, 0, 10, 10);
  view_->AddNewUIGroup(2, 1, 1, u"Login", 0, 0, 10, 10);
  // Capitals and trailing blanks show that the comparison ignores case and that the input is
  // trimmed.
  search->SetEditText(u"LOGIN  ");
  ASSERT_TRUE(dlg_->RouteCommand(670));
  EXPECT_EQ(boxes.Last(),
            u"클래스(Login)가 검색되었습니다.\n시트명 :Second\n\n검색된 클래스는 스크롤해서 확인해 주세요");
  EXPECT_EQ(std::u16string(dlg_->m_szSearchedClassName), u"Login");
  EXPECT_EQ(std::u16string(dlg_->m_szCurSheetName), u"Second");
  EXPECT_EQ(dlg_->GetModuleComboText(), u"Second");
  search->SetEditText(u"popup");
  ASSERT_TRUE(dlg_->RouteCommand(670));
  EXPECT_EQ(std::u16string(dlg_->m_szSearchedClassName), u"LoginPopup");
  EXPECT_EQ(dlg_->GetModuleComboText(), u"Layout");
  // Enter in the search edit: its execute notification searches the same way.
  search->SetEditText(u"login");
  NMXTPCONTROL nm{};
  nm.hdr.idFrom = IDC_PNG9_TB_CLASS_SEARCH;
  nm.hdr.code = CBN_XTP_EXECUTE;
  nm.pControl = search;
  LRESULT result = 0;
  EXPECT_TRUE(dlg_->OnNotify(0, reinterpret_cast<LPARAM>(&nm), &result));
  EXPECT_EQ(std::u16string(dlg_->m_szSearchedClassName), u"Login");
  search->SetEditText(u"Nowhere");
  ASSERT_TRUE(dlg_->RouteCommand(670));
  EXPECT_EQ(boxes.Last(), u"클래스(Nowhere)가 검색되지 않았습니다.");
  // The rows go before the controls they point to, and the two record pointers are cleared because
  // their records went with the rows.
  report_->ResetContent(FALSE);
  dlg_->m_pFocusedRecord = dlg_->m_pLastRecord = nullptr;
  view_->ClearUICtrlsAll();
  ASSERT_TRUE(dlg_->RouteCommand(670));
  EXPECT_EQ(boxes.Last(), u"파일을 열지 않았습니다");
}

// Checks that a selection moves as a block and keeps its inner order; moving it row by row in the
// wrong order would mix the rows.
TEST_F(EditorEditTest, SelectedRecordsMoveTogetherInTheList) {
  // Records: bg, A, B, C, S.
  auto order = [this] {
    std::u16string s;
    for (int i = 0; i < report_->GetRecords()->GetCount(); ++i)
      s += static_cast<CxUICtlDefRecord*>(report_->GetRecords()->GetAt(i))->GetCtrl()->title;
    return s;
  };
  EXPECT_EQ(order(), u"BgABCS");
  Select({b_, c_});
  EXPECT_EQ(dlg_->MoveRecordsUpOrDown(report_, -1), 0);
  // B and C each move up one place, which carries A from before them to after them.
  EXPECT_EQ(order(), u"BgBCAS");
  Select({a_});
  // A passes S, which belongs to another group: the move follows the list and takes no account of
  // group borders.
  EXPECT_EQ(dlg_->MoveRecordsUpOrDown(report_, 1), 0);
  EXPECT_EQ(order(), u"BgBCSA");
  EXPECT_EQ(a_->pos.x, 10);  // the controls are not touched
}

// The control list's right-click menu runs the editing command of the chosen
// entry on the selected rows, as the command table does.
TEST_F(EditorEditTest, TheControlListMenuReachesTheEditingCommands) {
  SetCurrent();
  UINT choice = 0;
  // Replaces the real popup, which would block waiting for a click, and returns the id set by the
  // test. The hook refers to local variables of this test.
  platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest&) { return choice; });
  // Removes the hook on each way out, an early return from a failed assertion included; otherwise
  // it would outlive the variables it refers to.
  struct Unhook {
    ~Unhook() { platform::ui::SetPopupMenuTestHook(nullptr); }
  } unhook;
  // Right-clicks on A's row, whatever is selected. The removal at the end relies on this: B alone
  // is selected and B alone goes, so the click does not change the selection.
  auto choose = [&](UINT id) {
    choice = id;
    CXTPReportRow* row = report_->GetRows()->Find(RowOf(a_));
    ASSERT_NE(row, nullptr);
    report_->RightClick(row, report_->GetColumns()->Find(UICTL_COL_TITLE), POINT{5, 5});
  };
  // Every editing entry of the menu has its command in the table.
  for (UINT id : {609u, 1193u, 313u, 509u, 869u, 1166u, 1167u, 652u, 591u, 1194u, 1148u, 1149u, 1150u, 1151u, 1152u,
                  1153u, 1048u, 1049u, 1050u, 1051u, 870u, 871u, 872u, 873u, 874u})
    EXPECT_TRUE(CPng9EditorDlg::HasCommandRoute(id)) << id;
  Boxes boxes;
  const struct {
    UINT id;
    LONG bx, bcx;  // B's left and width afterwards
  } kCases[] = {{1148, 10, 70}, {1152, 10, 50}, {1149, 10, 50}};  // left edges, A's width, right edges at 60
  // The cases are not reset, so each starts from the last result. By the time the right edges are
  // aligned B is 50 wide, so its left is 60 - 50 = 10, not the -10 it would have at its first
  // width.
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.id);
    Select({a_, b_});
    choose(k.id);
    EXPECT_EQ(b_->pos.x, k.bx);
    EXPECT_EQ(b_->size.cx, k.bcx);
  }
  // Grouping switches.
  const BOOL grouping = dlg_->IsUICtrlGroupingOn();
  choose(591);
  EXPECT_NE(dlg_->IsUICtrlGroupingOn(), grouping);
  // Switched off explicitly, so the steps below do not depend on the state the toggle left.
  dlg_->EnableUICtrlGroupingOnOff(FALSE);
  // Copy, paste, remove.
  const size_t before = top_->ctrls->size();
  Select({a_, c_});
  choose(1166);
  EXPECT_EQ(dlg_->m_listCopiedCtrls.size(), 2u);
  choose(1167);
  EXPECT_EQ(top_->ctrls->size(), before + 2);
  Select({b_});
  choose(652);
  // Two pasted and one removed, against the count taken before the copy.
  EXPECT_EQ(top_->ctrls->size(), before + 1);
  EXPECT_EQ(std::count(top_->ctrls->begin(), top_->ctrls->end(), b_), 0);
  ExpectRowsOnLiveControls();
}

// The frame's keys and timers reach the commands built for them: Ctrl+S
// writes the workbook, Ctrl+C in the control list copies its selection,
// timer 2 focuses the row added last.
TEST_F(EditorEditTest, CtrlSCtrlCAndTimerTwoReachTheirCommands) {
  SetCurrent();
  Boxes boxes;
  const std::u16string book = U16(dir_ + "/layout.xlsx");
  dlg_->SetDocPath(book.c_str());
  SetField(1052, u"Layout");
  dlg_->ShowWindow(SW_SHOW);
  QWidget* widget = platform::ui::WidgetOf(dlg_->m_hWnd);
  ASSERT_NE(widget, nullptr);
  // Changed in memory after the layout was built, so the value found in the file must come from
  // this save.
  b_->pos.x = 77;
  QTest::keyClick(widget, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  ui_res_pkg_map_t pkgs;
  int count = 0;
  // Read into a map of its own, independent of the editor's model, so the check looks at the file
  // and not at what the editor still holds.
  ui_res_info_list_pkg_s* saved =
      CodeGenLoadUILayoutFromExcel(book.c_str(), u"Layout", nullptr, FALSE, &pkgs, nullptr, nullptr, nullptr, &count, 1, 1);
  ASSERT_NE(saved, nullptr);
  bool found = false;
  for (ui_res_info_s* c : *saved->ctrls)
    if (c->title && std::u16string(c->title) == u"B") found = c->pos.x == 77;
  EXPECT_TRUE(found);
  // The packages loaded here are not known to the view, so the test has to release them itself,
  // after the last read of them.
  for (auto& [n, pkg] : pkgs) GfxDeleteUIResPkgInfo(pkg);

  HWND report = report_->GetSafeHwnd();
  dlg_->SetForegroundWindow();
  ::SetFocus(report);
  // Focus may arrive only after events have been processed, so the test lets the loop run until
  // the list has it; the copy key is meant for the focused list.
  korvath::testing::Spin(50, [&] { return ::GetFocus() == report; });
  ASSERT_EQ(::GetFocus(), report);
  Select({a_, b_, c_});
  QWidget* reportWidget = platform::ui::WidgetOf(report);
  ASSERT_NE(reportWidget, nullptr);
  // Sent to the list's own widget, while Ctrl+S above went to the frame.
  QTest::keyClick(reportWidget, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(dlg_->m_listCopiedCtrls.size(), 3u);

  // Puts the focus on A first, so finding it on C afterwards proves that the timer moved it.
  report_->SetFocusedRow(report_->GetRows()->Find(RowOf(a_)));
  dlg_->m_pLastRecord = RowOf(c_);
  dlg_->OnTimer(PNG9_TIMER_FOCUS_ROW);
  ASSERT_NE(report_->GetFocusedRow(), nullptr);
  EXPECT_EQ(report_->GetFocusedRow()->GetRecord(), RowOf(c_));
}

}  // namespace
