// The editor's sheet commands on real .xlsx and .xls GUI_LAYOUT workbooks,
// read back through the workbook layer: add, copy and delete a sheet, the
// start-class switch and the copy of another class's controls. Input boxes
// are answered through their edit field, questions through the message box
// recorder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "editor_fixture.h"
#include "message_boxes.h"
#include "msg_input_box.h"
#include "my_report_ctrl.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/workbook.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "test_helpers.h"
#include "ui_ctl_def_record.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using korvath::testing::MessageBoxes;
using platform::workbook::Book;
using platform::workbook::Sheet;

// Answers the input box titled `title` once its modal loop runs: types the
// text and presses OK, or CANCEL for a null text. `shownPrompt` receives the prompt.
void AnswerInputBox(const QString& title, const char16_t* text, std::u16string* shownPrompt = nullptr,
                    int triesLeft = 250) {
  QTimer::singleShot(10, [title, text, shownPrompt, triesLeft] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == title) {
        HWND box = platform::ui::WindowOf(w);
        if (shownPrompt) {
          TCHAR prompt[512] = {};
          ::GetDlgItemText(box, CMsgInputBox::IDC_PROMPT, prompt, 512);
          *shownPrompt = prompt;
        }
        if (text) {
          auto* edit = qobject_cast<QLineEdit*>(platform::ui::WidgetOf(::GetDlgItem(box, CMsgInputBox::IDC_EDIT)));
          if (edit) edit->setText(QString::fromUtf16(text));
        }
        ::PostMessage(box, WM_COMMAND, text ? IDOK : IDCANCEL, 0);
        return;
      }
    if (triesLeft > 0) return AnswerInputBox(title, text, shownPrompt, triesLeft - 1);
    ADD_FAILURE() << "no box titled " << title.toStdString();
  });
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The value right of the label `label` in rows 0..15, or "<none>".
std::u16string HeaderValue(const Sheet* s, const std::u16string& label) {
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c + 1 < 8; ++c)
      if (const char16_t* t = s->readStr(r, c); t && label == t) {
        const char16_t* v = s->readStr(r, c + 1);
        return v ? v : u"";
      }
  return u"<none>";
}

class WorksheetsTest : public korvath::testing::EditorDialogTest<::testing::TestWithParam<const char*>> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("editor-sheets"));
    path_ = dir_ + "/layout." + GetParam();
    WriteLayoutBook();
    Open(u"Main");
  }
  static std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

  // Sheet "Main": groups Main (background and two texts) and Second
  // (background and one text); sheet "Other": group Other (two controls).
  void WriteLayoutBook() const {
    auto book = Book::Create(Book::KindForPathUtf8(path_));
    const char16_t* titles[] = {u"No", u"Scene", u"Group", u"Title", u"Type", u"위치", u"크기"};
    using Row = std::vector<std::u16string>;
    const std::vector<Row> main = {{u"1", u"1=A:Home", u"1=D:Main", u"bg", u"Background", u"0, 0", u"800 x 480"},
                                   {u"2", u"", u"", u"ok", u"7", u"10, 10", u"40 x 20"},
                                   {u"3", u"", u"", u"no", u"7", u"60, 10", u"40 x 20"},
                                   {u"4", u"", u"2=D:Second", u"bg2", u"Background", u"0, 0", u"800 x 480"},
                                   {u"5", u"", u"", u"go", u"7", u"5, 5", u"20 x 20"}};
    const std::vector<Row> other = {{u"1", u"1=A:Other", u"1=D:Other", u"bg", u"Background", u"0, 0", u"100 x 100"},
                                    {u"2", u"", u"", u"x", u"7", u"5, 5", u"20 x 20"}};
    for (const auto& [name, rows] : {std::pair{u"Main", main}, std::pair{u"Other", other}}) {
      Sheet* s = book->addSheet(name);
      s->writeStr(0, 0, u"GUI_LAYOUT");
      s->writeStr(4, 0, u"Package Name/App Name/Version");
      s->writeStr(4, 1, u"com.kv.app");
      s->writeStr(5, 0, u"Screen Size");
      s->writeStr(5, 1, u"800 x 480");
      s->writeStr(9, 0, u"App. Name");
      s->writeStr(9, 1, u"KvApp");
      s->writeStr(12, 0, u"모델명");
      s->writeStr(12, 1, u"M-1");
      for (int c = 0; c < 7; ++c) s->writeStr(16, c, titles[c]);
      for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 7; ++c)
          if (!rows[r][c].empty()) s->writeStr(17 + static_cast<int>(r), c, rows[r][c]);
    }
    ASSERT_TRUE(book->saveUtf8(path_));
  }
  // The workbook with `sheet` loaded through the sheet combo.
  void Open(const char16_t* sheet) {
    dlg_->SetDocPath(U16(path_).c_str());
    CXTPControlComboBox* module = Module();
    module->ResetContent();
    module->AddString(u"Main");
    module->AddString(u"Other");
    Select(sheet);
    ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0));
    ASSERT_NE(dlg_->m_pCurPkg, nullptr);
    ASSERT_EQ(std::u16string(dlg_->m_pCurPkg->sheet_name), sheet);
  }
  CXTPControlComboBox* Module() const {
    return static_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(IDC_PNG9_TB_MODULE));
  }
  void Select(const std::u16string& text) const {
    CXTPControlComboBox* module = Module();
    for (int i = 0; i < module->GetCount(); ++i)
      if (std::u16string(module->GetLBText(i).GetString()) == text) {
        module->SetCurSel(i);
        return;
      }
    // The combo is a drop-down list: a name it lacks is added as an item.
    module->SetCurSel(text.empty() ? -1 : module->AddString(text.c_str()));
  }
  std::unique_ptr<Book> Reload() const {
    auto book = Book::CreateForPath(U16(path_));
    EXPECT_TRUE(book->loadUtf8(path_));
    return book;
  }
  std::vector<std::u16string> SheetNames() const {
    std::vector<std::u16string> names;
    auto book = Reload();
    for (int i = 0; i < book->sheetCount(); ++i) names.emplace_back(book->sheet(i)->name());
    return names;
  }
  ui_res_group_info_s* Group(const char16_t* name) const {
    ui_res_group_info_s* group = nullptr;
    CodeGenCheckExistClassByGroupName(dlg_->GetImageView()->GetCurPkgs(), name, nullptr, &group);
    return group;
  }
  void SetCheck(int id, bool on) const {
    ::SendMessage(::GetDlgItem(dlg_->m_hWnd, id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
  }
  bool IsChecked(int id) const {
    return ::SendMessage(::GetDlgItem(dlg_->m_hWnd, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
  }
  int ReportRows() const { return dlg_->GetDesignReport()->GetRecords()->GetCount(); }

  std::string path_;
};

TEST_P(WorksheetsTest, AddWritesANewPackageHeaderIntoTheWorkbook) {
  dlg_->m_nOutSrcType = 5;  // Qt
  MessageBoxes boxes;
  boxes.answer = IDNO;  // no reload
  std::u16string prompt;
  AnswerInputBox("새 시트 추가", u"Detail View", &prompt);
  ASSERT_TRUE(dlg_->RouteCommand(385, 0));
  EXPECT_EQ(prompt, u"새롭게 추가할 시트 이름을 적어주세요.\n - 한글/띄어쓰기 입력 가능\n - 슬래쉬/특수문자는 불가능");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"성공적으로 추가했습니다.\n\n추가 시트 : Detail View\n\n파일을 새로 읽어들일까요?");
  EXPECT_EQ(boxes.LastCaption(), u"QUESTION");

  auto book = Reload();
  ASSERT_EQ(book->sheetCount(), 3);
  const Sheet* added = book->findSheet(u"Detail View");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(std::u16string(added->readStr(0, 0)), u"GUI_LAYOUT");
  EXPECT_EQ(HeaderValue(added, u"Class Name"), u"Detail View");
  EXPECT_EQ(HeaderValue(added, u"Base Class"), u"QDialog");
  EXPECT_EQ(HeaderValue(added, u"Module Name/Type"), u"detail view");
  EXPECT_EQ(HeaderValue(added, u"Package Name/App Name/Version"), u"com.kv.app");
  EXPECT_EQ(HeaderValue(added, u"App. Name"), u"KvApp");
  EXPECT_EQ(HeaderValue(added, u"모델명"), u"M-1");
  EXPECT_EQ(HeaderValue(added, u"Screen Size"), u"800 x 480");
  EXPECT_EQ(std::u16string(added->readStr(16, 0)), u"No");
  EXPECT_EQ(std::u16string(added->readStr(17, 6)), u"Background");  // the default background row
  // The sheets that were there are untouched.
  EXPECT_EQ(std::u16string(book->findSheet(u"Main")->readStr(18, 3)), u"ok");
  EXPECT_EQ(std::u16string(book->findSheet(u"Other")->readStr(18, 3)), u"x");

  // The parent class follows the code target.
  for (const auto& [kind, base] : {std::pair{1, u"BaseClass"}, std::pair{2, u"CWnd"}, std::pair{6, u"QDialog"}}) {
    dlg_->m_nOutSrcType = kind;
    const std::u16string name = u"K" + std::u16string(1, static_cast<char16_t>(u'0' + kind));
    AnswerInputBox("새 시트 추가", name.c_str());
    dlg_->RouteCommand(385, 0);
    EXPECT_EQ(HeaderValue(Reload()->findSheet(name), u"Base Class"), base) << kind;
  }
}

TEST_P(WorksheetsTest, AddRefusesAnExistingNameAndLeavesTheFileAlone) {
  const std::string before = Bytes(path_);
  MessageBoxes boxes;
  struct Case {
    const char16_t* typed;  // null: cancelled
    const char16_t* message;  // null: silent
  };
  const Case cases[] = {
      {u"oTHER", u"시트(oTHER)가 존재하여, 시트를 추가하지 못했습니다.\n"},
      {u"a/b", u"시트(a/b)를 추가하지 못했습니다.\n"},  // no valid sheet name
      {u"MAIN", nullptr},                               // the current name
      {u"", nullptr},
      {nullptr, nullptr},
  };
  for (const Case& c : cases) {
    boxes.shown.clear();
    AnswerInputBox("새 시트 추가", c.typed);
    dlg_->RouteCommand(385, 0);
    if (c.message) {
      ASSERT_EQ(boxes.shown.size(), 1u);
      EXPECT_EQ(boxes.Last(), c.message);
      EXPECT_EQ(boxes.LastCaption(), u"ERROR");
    } else {
      EXPECT_TRUE(boxes.shown.empty());
    }
    EXPECT_EQ(Bytes(path_), before);
  }
  // Without an open package.
  boxes.shown.clear();
  dlg_->m_pCurPkg = nullptr;
  dlg_->RouteCommand(385, 0);
  EXPECT_EQ(boxes.Last(), u"파일을 먼저 열고 작업해 주세요");
  EXPECT_EQ(Bytes(path_), before);
}

TEST_P(WorksheetsTest, CopyAddsACopyOfTheCurrentSheet) {
  MessageBoxes boxes;
  boxes.answer = IDYES;  // reload
  std::u16string prompt;
  AnswerInputBox("새 시트 복사", u"Main Copy", &prompt);
  ASSERT_TRUE(dlg_->RouteCommand(1129, 0));
  EXPECT_EQ(prompt,
            u"복사하여 새롭게 추가할 시트 이름을 적어주세요.\n - 한글/띄어쓰기 입력 가능\n - 슬래쉬/특수문자는 불가능");
  EXPECT_EQ(boxes.Last(), u"성공적으로 추가했습니다.\n\n추가 시트 : Main Copy\n\n파일을 새로 읽어들일까요?");
  auto book = Reload();
  EXPECT_EQ(SheetNames(), (std::vector<std::u16string>{u"Main", u"Other", u"Main Copy"}));
  const Sheet* copy = book->findSheet(u"Main Copy");
  for (int r = 17; r < 22; ++r) EXPECT_EQ(copy->readStrUtf8(r, 3), book->findSheet(u"Main")->readStrUtf8(r, 3)) << r;
  // Reloaded: the copy is a package the editor can load.
  int info = 0, count = 0;
  ui_res_pkg_map_t pkgs;
  ASSERT_NE(CodeGenLoadUILayoutFromExcel(U16(path_).c_str(), u"Main Copy", &info, FALSE, &pkgs, nullptr, nullptr,
                                         nullptr, &count, 1, 1),
            nullptr);
  EXPECT_EQ(count, 5);
  for (auto& [n, pkg] : pkgs) GfxDeleteUIResPkgInfo(pkg);

  const std::string before = Bytes(path_);
  boxes.shown.clear();
  AnswerInputBox("새 시트 복사", u"main");
  dlg_->RouteCommand(1129, 0);
  EXPECT_EQ(boxes.Last(), u"현재 이름과 다른 시트명을 입력해 주세요");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  AnswerInputBox("새 시트 복사", u"Other");
  dlg_->RouteCommand(1129, 0);
  EXPECT_EQ(boxes.Last(), u"시트(Other)가 존재하여, 시트를 추가하지 못했습니다.\n");
  // A current sheet that the file no longer has.
  dlg_->SetCurSheetName(u"Gone");
  AnswerInputBox("새 시트 복사", u"Fresh");
  dlg_->RouteCommand(1129, 0);
  EXPECT_EQ(boxes.Last(), u"시트(Fresh)를 추가하지 못했습니다.\n");
  boxes.shown.clear();
  AnswerInputBox("새 시트 복사", nullptr);
  dlg_->RouteCommand(1129, 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(Bytes(path_), before);
}

TEST_P(WorksheetsTest, DeleteTakesTheSheetNamedInTheCombo) {
  MessageBoxes boxes;
  // The sheet-name cache says "Main"; the combo names "other" (an item of another case).
  Select(u"other");
  boxes.answer = IDNO;
  dlg_->RouteCommand(1130, 0);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"other 시트를 삭제할까요?");
  EXPECT_EQ(SheetNames().size(), 2u);

  boxes.answer = IDYES;
  boxes.shown.clear();
  dlg_->RouteCommand(1130, 0);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.Last(), u"성공적으로 삭제했습니다.\n새로고침 할까요?");
  EXPECT_EQ(SheetNames(), std::vector<std::u16string>{u"Main"});
  EXPECT_EQ(std::u16string(Reload()->findSheet(u"Main")->readStr(18, 3)), u"ok");
  Open(u"Main");

  // A missing sheet, the last sheet and a corrupt file all fail without a change.
  const std::string before = Bytes(path_);
  for (const char16_t* name : {u"Nope", u"Main"}) {
    Select(name);
    dlg_->RouteCommand(1130, 0);
    EXPECT_EQ(boxes.Last(), u"삭제하지 못했습니다.");
    EXPECT_EQ(boxes.LastCaption(), u"ERROR");
    EXPECT_EQ(Bytes(path_), before);
  }
  Select(u"");
  dlg_->RouteCommand(1130, 0);
  EXPECT_EQ(boxes.Last(), u"파일을 열지 않았거나, 시트 이름을 적지 않았습니다.");
  {
    std::ofstream(path_, std::ios::binary | std::ios::trunc) << "not a workbook";
  }
  Select(u"Main");
  dlg_->RouteCommand(1130, 0);
  EXPECT_EQ(boxes.Last(), u"삭제하지 못했습니다.");
  EXPECT_EQ(Bytes(path_), "not a workbook");
}

TEST_P(WorksheetsTest, StartClassSwitchSetsThePackageStartClassAndSavesTheSheet) {
  ui_res_group_info_s* second = Group(u"Second");
  ASSERT_NE(second, nullptr);
  dlg_->m_pCurGroup = second;
  ui_res_info_list_pkg_s* pkg = dlg_->m_pCurPkg;
  MessageBoxes boxes;

  // No: nothing switches, the box is cleared again.
  boxes.answer = IDNO;
  SetCheck(1057, true);
  SetCheck(1133, true);
  ASSERT_TRUE(dlg_->RouteCommand(1057, 0));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(),
            u"첫 화면(부팅) 클래스를 설정할까요?\n------------\n현재 : \n변경 : Second\n------------\n(변경후, 전체 시트를 "
            u"저장해야 합니다)\n\n첫 화면(부팅) 클래스를 설정할까요?");
  EXPECT_FALSE(IsChecked(1057));
  EXPECT_EQ(pkg->start_class, nullptr);
  EXPECT_EQ(second->is_start_group, 0);
  EXPECT_EQ(second->is_sub_widget, 1);
  EXPECT_EQ(second->group_kind, 4);

  // Yes and Yes: switched and the sheet saved, which says so.
  boxes.answer = IDYES;
  boxes.shown.clear();
  SetCheck(1057, true);
  SetCheck(1133, false);
  dlg_->RouteCommand(1057, 0);
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.shown[1].text, u"현재 화면(시트)을 파일에 저장할까요?\n------------\n부팅클래스 : Second");
  EXPECT_EQ(boxes.LastCaption(), u"SUCCESS");
  ASSERT_NE(pkg->start_class, nullptr);
  EXPECT_EQ(std::u16string(pkg->start_class), u"Second");
  EXPECT_EQ(second->is_start_group, 1);
  EXPECT_EQ(Group(u"Main")->is_start_group, 0);
  EXPECT_EQ(second->group_kind, 3);
  EXPECT_FALSE(dlg_->IsModified());  // saved
  auto book = Reload();
  EXPECT_EQ(HeaderValue(book->findSheet(u"Main"), u"시작클래스"), u"Second");
  EXPECT_EQ(std::u16string(book->findSheet(u"Other")->readStr(18, 3)), u"x");  // the other sheet as it was

  // The same class again asks nothing; clearing the box clears the start class.
  boxes.shown.clear();
  dlg_->RouteCommand(1057, 0);
  EXPECT_TRUE(boxes.shown.empty());
  SetCheck(1057, false);
  dlg_->RouteCommand(1057, 0);
  EXPECT_EQ(pkg->start_class, nullptr);
  EXPECT_TRUE(dlg_->IsModified());
  EXPECT_TRUE(boxes.shown.empty());
}

// The start class's save of the sheet failing (the file became unreadable): the editor says so and the
// change stays unsaved.
TEST_P(WorksheetsTest, StartClassSaveThatFailsIsReported) {
  ui_res_group_info_s* second = Group(u"Second");
  ASSERT_NE(second, nullptr);
  dlg_->m_pCurGroup = second;
  korvath::testing::WriteFile(path_, "not a workbook");
  const std::string before = Bytes(path_);
  MessageBoxes boxes;
  boxes.answer = IDYES;
  SetCheck(1057, true);
  dlg_->RouteCommand(1057, 0);
  ASSERT_EQ(boxes.shown.size(), 3u);
  EXPECT_EQ(boxes.Last(), u"Cannot Save File.\n파일 경로 : " + U16(path_));
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_TRUE(dlg_->IsModified());
  EXPECT_EQ(Bytes(path_), before);
}

// The sheet the commands take as the current one is the sheet on show, also after a reload that showed
// another sheet than the one last chosen in the combo (here: the combo's choice gone, the first sheet shown).
TEST_P(WorksheetsTest, CopyAfterAReloadOfAnotherSheetCopiesTheSheetOnShow) {
  Open(u"Other");
  Module()->SetCurSel(-1);
  dlg_->Refresh(0);
  ASSERT_NE(dlg_->m_pCurPkg, nullptr);
  ASSERT_EQ(std::u16string(dlg_->m_pCurPkg->sheet_name), u"Main");
  MessageBoxes boxes;
  boxes.answer = IDNO;  // no reload
  AnswerInputBox("새 시트 복사", u"Shown Copy");
  ASSERT_TRUE(dlg_->RouteCommand(1129, 0));
  EXPECT_EQ(boxes.Last(), u"성공적으로 추가했습니다.\n\n추가 시트 : Shown Copy\n\n파일을 새로 읽어들일까요?");
  auto book = Reload();
  const Sheet* copy = book->findSheet(u"Shown Copy");
  ASSERT_NE(copy, nullptr);
  for (int r = 17; r < 22; ++r) EXPECT_EQ(copy->readStrUtf8(r, 3), book->findSheet(u"Main")->readStrUtf8(r, 3)) << r;
}

// A start class changed and not saved is a change of the sheet: switching to another sheet offers to save it.
TEST_P(WorksheetsTest, AnUnsavedStartClassChangeIsOfferedForSavingAtTheSheetSwitch) {
  ui_res_group_info_s* second = Group(u"Second");
  ASSERT_NE(second, nullptr);
  for (bool set : {true, false}) {
    dlg_->m_pCurGroup = Group(u"Second");
    MessageBoxes boxes;
    boxes.answer = IDNO;  // the start class: not set; or set, but the sheet not saved
    if (set) {
      // Yes to the question, No to saving: a custom answer per box.
      platform::ui::SetMessageBoxTestHook([&boxes](const platform::ui::MessageBoxRequest& r) {
        boxes.shown.push_back(r);
        return boxes.shown.size() == 1 ? IDYES : IDNO;
      });
    }
    SetCheck(1057, set);
    dlg_->RouteCommand(1057, 0);
    ASSERT_EQ(boxes.shown.size(), set ? 2u : 0u);
    boxes.shown.clear();
    Select(u"Other");
    platform::ui::SetMessageBoxTestHook([&boxes](const platform::ui::MessageBoxRequest& r) {
      boxes.shown.push_back(r);
      return IDCANCEL;
    });
    ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0));
    ASSERT_EQ(boxes.shown.size(), 1u) << (set ? "set" : "cleared");
    EXPECT_EQ(boxes.shown[0].text.rfind(u"현재 시트가 변경되었습니다.\n", 0), 0u);
    // Cancelled: the sheet with the change stays.
    ASSERT_NE(dlg_->m_pCurPkg, nullptr);
    EXPECT_EQ(std::u16string(dlg_->m_pCurPkg->sheet_name), u"Main");
  }
}

TEST_P(WorksheetsTest, UiCopyReplacesTheGroupsControlsByTheOtherClasss) {
  ui_res_group_info_s* second = Group(u"Second");
  ASSERT_NE(second, nullptr);
  dlg_->m_pCurGroup = second;
  const int rowsBefore = ReportRows();
  const std::string fileBefore = Bytes(path_);
  MessageBoxes boxes;

  boxes.answer = IDNO;  // copy, then do not save
  std::u16string prompt;
  AnswerInputBox("UI 데이터를 복사", u"main", &prompt);
  ASSERT_TRUE(dlg_->RouteCommand(1144, 0));
  EXPECT_EQ(prompt, u"Second로 UI 데이터를 복사합니다.\n - 존재하는 클래스 명을 입력해주세요");
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"Main -> Second클래스로 3개의 UI 데이터를 복사할까요?");
  EXPECT_EQ(second->ctrls->size(), 2u);  // No: unchanged

  boxes.answer = IDYES;
  boxes.shown.clear();
  AnswerInputBox("UI 데이터를 복사", u"main");
  dlg_->RouteCommand(1144, 0);
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(boxes.Last(),
            u"Main -> Second클래스로 3개의 UI 데이터가 복사 되었습니다.\n\n파일에는 저장되지 않았습니다.\n엑셀을 저장할까요?");
  ASSERT_EQ(second->ctrls->size(), 3u);
  const char16_t* titles[] = {u"bg", u"ok", u"no"};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::u16string((*second->ctrls)[i]->title), titles[i]);
    EXPECT_EQ((*second->ctrls)[i]->group_num, 2);
  }
  EXPECT_EQ(Group(u"Main")->ctrls->size(), 3u);  // the source keeps its own
  EXPECT_EQ(ReportRows(), rowsBefore + 1);        // two rows out, three in
  // Every row of the report is a control of the model (none is left on a freed one).
  std::set<const ui_res_info_s*> live;
  for (const auto& [sn, scene] : *dlg_->m_pCurPkg->scenes)
    for (const auto& [gn, group] : *scene->groups)
      if (group->ctrls) live.insert(group->ctrls->begin(), group->ctrls->end());
  for (int i = 0; i < ReportRows(); ++i) {
    auto* rec = static_cast<CxUICtlDefRecord*>(dlg_->GetDesignReport()->GetRecords()->GetAt(i));
    if (rec->GetCtrl()) {
      EXPECT_TRUE(live.count(rec->GetCtrl())) << i;
    }
  }
  // Saved on Yes: the sheet now has Second's three copied rows.
  int info = 0, count = 0;
  ui_res_pkg_map_t pkgs;
  ASSERT_NE(CodeGenLoadUILayoutFromExcel(U16(path_).c_str(), u"Main", &info, FALSE, &pkgs, nullptr, nullptr, nullptr,
                                         &count, 1, 1),
            nullptr);
  EXPECT_EQ(count, 6);
  for (auto& [n, pkg] : pkgs) GfxDeleteUIResPkgInfo(pkg);
  EXPECT_NE(Bytes(path_), fileBefore);

  // Unknown class, and the group itself.
  const std::string saved = Bytes(path_);
  AnswerInputBox("UI 데이터를 복사", u"Nope");
  dlg_->RouteCommand(1144, 0);
  EXPECT_EQ(boxes.Last(), u"Nope클래스가 존재하지 않습니다.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  AnswerInputBox("UI 데이터를 복사", u"Second");
  dlg_->RouteCommand(1144, 0);
  EXPECT_EQ(boxes.Last(), u"Second -> Second클래스로 복사된 UI 데이터가 없습니다.");
  EXPECT_EQ(second->ctrls->size(), 3u);
  EXPECT_EQ(Bytes(path_), saved);
}

INSTANTIATE_TEST_SUITE_P(Formats, WorksheetsTest, ::testing::Values("xlsx", "xls"));

}  // namespace
