// The editor's view switches on an offscreen dialog: the display check boxes
// and combos reaching the canvas, the state and sheet combos, the path typed
// by hand, the splitter drag and the lock of the editing controls.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "editor_fixture.h"
#include "event_spin.h"
#include "message_boxes.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/workbook.h"
#include "platform/kits/ximage.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/messages.h"
#include "platform/ui/window.h"
#include "my_report_ctrl.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "ui_layout_workbook.h"
#include "ui_res_records.h"
#include "ximage_view.h"

namespace {

using korvath::testing::MessageBoxes;
using platform::workbook::Book;
using platform::workbook::BookKind;

class EditorViewTest : public korvath::testing::EditorDialogTest<> {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MakeEditorDialog("editor-view"));
    dlg_->MoveWindow(0, 0, 1400, 800, TRUE);
  }
  static std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }
  std::u16string P(const std::string& name) const { return U16(dir_ + "/" + name); }
  void WritePicture(const std::string& name, int w, int h, QColor colour) const {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(dir_ + "/" + name)));
  }
  // A GUI_LAYOUT workbook with the sheets "Main" (three controls) and "Other" (two).
  void WriteLayoutBook(const std::string& name) const {
    auto book = Book::Create(Book::KindForPathUtf8(name));
    const char16_t* titles[] = {u"No", u"Scene", u"Group", u"Title", u"Type", u"위치/크기(Position)"};
    struct Row {
      const char16_t* cells[6];
    };
    const std::vector<Row> main = {{{u"1", u"1=A:Home", u"1=D:Main", u"bg", u"Background", u"0, 0, 300 x 200"}},
                                   {{u"2", u"", u"", u"ok", u"Text", u"10, 10, 40 x 20"}},
                                   {{u"3", u"", u"", u"no", u"Text", u"60, 10, 40 x 20"}}};
    const std::vector<Row> other = {{{u"1", u"1=A:Other", u"1=D:Other", u"bg", u"Background", u"0, 0, 100 x 100"}},
                                    {{u"2", u"", u"", u"go", u"Text", u"5, 5, 20 x 20"}}};
    for (const auto& [sheetName, rows] : {std::pair{u"Main", main}, std::pair{u"Other", other}}) {
      auto* s = book->addSheet(sheetName);
      for (int c = 0; c < 6; ++c) s->writeStr(16, c, titles[c]);
      for (size_t r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 6; ++c)
          if (rows[r].cells[c][0]) s->writeStr(17 + static_cast<int>(r), c, rows[r].cells[c]);
      // The background row's image, under the sheet's own folder.
      s->writeStr(16, 6, u"이미지 경로");
      s->writeStr(17, 6, std::u16string(u"res/") + sheetName + u"_bg.png");
    }
    ASSERT_TRUE(book->saveUtf8(dir_ + "/" + name));
  }
  CxImageView* View() const { return dlg_->GetImageView(); }
  CXTPControlComboBox* Combo(UINT id) const {
    return static_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(id));
  }
  HWND Item(int id) const { return ::GetDlgItem(dlg_->m_hWnd, id); }
  void Click(int id, bool on) const {
    ::SendMessage(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    ASSERT_TRUE(dlg_->RouteCommand(static_cast<UINT>(id), 0)) << id;
  }
  static void Select(CXTPControlComboBox* combo, const std::u16string& text) {
    for (int i = 0; i < combo->GetCount(); ++i)
      if (std::u16string(combo->GetLBText(i).GetString()) == text) {
        combo->SetCurSel(i);
        return;
      }
    FAIL() << "no item";
  }
  static int ProfileInt(const char16_t* key) {
    return static_cast<int>(platform::AppProfile().GetProfileInt(u"Settings", key, -1));
  }
};

TEST_F(EditorViewTest, DisplayCheckBoxesSetTheEditorAndTheCanvas) {
  struct Case {
    int id;
    BOOL CPng9EditorDlg::*editor;
    int (CxImageView::*canvas)() const;  // null: the canvas is not told
  };
  const Case cases[] = {
      {551, &CPng9EditorDlg::m_bBgToTop, &CxImageView::GetBgToTop},
      {685, &CPng9EditorDlg::m_bShowOptimizedRect, &CxImageView::GetShowOptimizedRect},
      {678, &CPng9EditorDlg::m_bShowCtrlsLayout, &CxImageView::GetShowCtrlsLayout},
      {1162, &CPng9EditorDlg::m_bZoom1x1, &CxImageView::GetDrawRatioMode},
      {777, &CPng9EditorDlg::m_bBgGenerateOn, nullptr},
  };
  for (const Case& c : cases) {
    for (bool on : {true, false, true}) {
      Click(c.id, on);
      EXPECT_EQ(dlg_->*c.editor, on ? TRUE : FALSE) << c.id;
      if (c.canvas) {
        EXPECT_EQ((View()->*c.canvas)(), on ? 1 : 0) << c.id;
      }
    }
  }
  // The editor's own outline switch is stored without reaching the canvas.
  dlg_->ShowCtrlsLayout(FALSE);
  EXPECT_FALSE(dlg_->m_bShowCtrlsLayout);
  EXPECT_EQ(View()->GetShowCtrlsLayout(), 1);
}

TEST_F(EditorViewTest, QualityAndFlagCombosTakeNumbersFrom10To100) {
  CXTPControlComboBox* quality = Combo(IDC_PNG9_TB_QUALITY);
  CXTPControlComboBox* hflag = Combo(IDC_PNG9_TB_HALIGN);
  CXTPControlComboBox* vflag = Combo(IDC_PNG9_TB_VALIGN);
  ASSERT_TRUE(quality && hflag && vflag);
  struct Case {
    CXTPControlComboBox* combo;
    UINT id;
    const char16_t* text;
    int editorAfter;  // the editor's quality after the selection
    int canvasAfter;  // the canvas's quality after it
  };
  const Case cases[] = {
      {quality, IDC_PNG9_TB_QUALITY, u"80", 80, 80},    {quality, IDC_PNG9_TB_QUALITY, u"9", 80, 80},
      {quality, IDC_PNG9_TB_QUALITY, u"101", 80, 80},   {hflag, IDC_PNG9_TB_HALIGN, u"10", 10, 10},
      {hflag, IDC_PNG9_TB_HALIGN, u"Left", 10, 10},     {quality, IDC_PNG9_TB_QUALITY, u"100", 100, 100},
      {vflag, IDC_PNG9_TB_VALIGN, u"Top", 100, 100},
  };
  for (const Case& c : cases) {
    c.combo->ResetContent();
    c.combo->SetCurSel(c.combo->AddString(c.text));
    ASSERT_TRUE(dlg_->RouteCommand(c.id, 0));
    EXPECT_EQ(dlg_->m_nQuality, c.editorAfter) << std::string(c.text, c.text + 1);
    EXPECT_EQ(View()->GetJPEGQuality(), c.canvasAfter) << std::string(c.text, c.text + 1);
  }
  // The vertical combo gives the canvas the editor's quality again, not its own number.
  View()->SetJPEGQuality(33);
  vflag->ResetContent();
  vflag->SetCurSel(vflag->AddString(u"50"));
  dlg_->RouteCommand(IDC_PNG9_TB_VALIGN, 0);
  EXPECT_EQ(View()->GetJPEGQuality(), 100);
  EXPECT_EQ(dlg_->m_nQuality, 100);
}

TEST_F(EditorViewTest, ZoomComboAcceptsTenToOneThousand) {
  CXTPControlComboBox* zoom = Combo(IDC_PNG9_TB_ZOOM);
  ASSERT_NE(zoom, nullptr);
  zoom->SetCurSel(-1);
  const std::pair<const char16_t*, double> cases[] = {{u"10", 0.1}, {u"5", 0.1}, {u"1000", 10.0}, {u"1005", 10.0}};
  for (const auto& [text, expected] : cases) {
    zoom->SetEditText(text);
    dlg_->RouteCommand(IDC_PNG9_TB_ZOOM, 0);
    EXPECT_DOUBLE_EQ(View()->GetZoomFactor(), expected) << std::string(text, text + 2);
  }
}

TEST_F(EditorViewTest, StateComboReloadsTheGroupBackgroundInThatState) {
  WritePicture("page.png", 80, 60, QColor(0, 128, 0));
  CxImageView* view = View();
  view->AddNewUICtrlPkg(1);
  view->AddNewUIScene(1, 1, u"Main", 0, 0, 80, 60);
  ui_res_group_info_s* group = view->AddNewUIGroup(1, 1, 1, u"Page", 0, 0, 80, 60);
  ui_res_info_s* bg = view->AddNewUICtrl(1, 1, 1, 1, 0, u"bg", u"", u"", 0, 0, 80, 60);
  ASSERT_TRUE(group && bg);
  group->bg_ctrl = bg;
  CXTPControlComboBox* state = Combo(IDC_PNG9_TB_ITEM_STATE);
  ASSERT_NE(state, nullptr);

  // Without a current group only the letter changes.
  Select(state, u"OFF-눌림 *P");
  ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_ITEM_STATE, 0));
  EXPECT_EQ(dlg_->m_nItemState, 'p');
  EXPECT_EQ(dlg_->ReloadImageWithBg(0), 0);
  EXPECT_EQ(view->GetStateLetter(), 0);

  dlg_->m_pCurPkg = view->GetUIPkgObj(1);
  dlg_->m_pCurGroup = group;
  const std::u16string dir = U16(dir_ + "/");
  std::char_traits<char16_t>::copy(dlg_->m_szBgImageDir, dir.c_str(), dir.size() + 1);
  std::char_traits<char16_t>::copy(dlg_->m_szBgImageFile, u"page.png", 9);
  Select(state, u"사용불가 *D");
  ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_ITEM_STATE, 0));
  EXPECT_EQ(dlg_->m_nItemState, 'd');
  EXPECT_EQ(view->GetStateLetter(), u'd');
  ASSERT_NE(view->GetBgImage(), nullptr);
  EXPECT_EQ(static_cast<int>(view->GetBgImage()->GetWidth()), 80);
  // Letter 0 is the current state.
  EXPECT_EQ(dlg_->ReloadImageWithBg(0), 1);
  EXPECT_EQ(view->GetStateLetter(), u'd');
}

TEST_F(EditorViewTest, SheetComboLoadsTheChosenSheetWhateverTheExtensionCase) {
  for (const std::string name : {"layout.xlsx", "LAYOUT2.XLSX", "layout3.xls"}) {
    WriteLayoutBook(name);
    dlg_->SetDocPath(P(name).c_str());
    CXTPControlComboBox* module = Combo(IDC_PNG9_TB_MODULE);
    module->ResetContent();
    module->AddString(u"Main");
    module->AddString(u"Other");
    for (const auto& [sheet, count] : {std::pair{u"Other", 2}, std::pair{u"Main", 3}}) {
      Select(module, sheet);
      ::SendMessage(Item(1057), BM_SETCHECK, BST_CHECKED, 0);
      ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0));
      EXPECT_EQ(std::u16string(dlg_->GetCurSheetName()), sheet) << name;
      EXPECT_EQ(dlg_->m_nLastCtrlNum, count) << name;
      ASSERT_NE(View()->GetCurPkg(), nullptr) << name;
      EXPECT_EQ(std::u16string(View()->GetCurPkg()->sheet_name), sheet) << name;
      // The loaded group is no start window: its check box shows that.
      EXPECT_EQ(::SendMessage(Item(1057), BM_GETCHECK, 0, 0), BST_UNCHECKED) << name;
      // Its background's path went into the background buffers.
      EXPECT_EQ(std::u16string(dlg_->m_szBgImageFile), std::u16string(sheet) + u"_bg.png") << name;
      const std::u16string folder = dlg_->m_szBgImageDir;
      ASSERT_GT(folder.size(), 4u) << name;
      EXPECT_EQ(folder.substr(folder.size() - 4, 3), u"res") << name;  // with its trailing separator
    }
  }
}

// The sheet switch loads through the documents' import: the class found by
// the class search becomes the current group of the loaded sheet.
TEST_F(EditorViewTest, SheetSwitchSelectsTheSearchedClassGroup) {
  auto book = Book::Create(Book::KindForPathUtf8("groups.xlsx"));
  auto* sheet = book->addSheet(u"Main");
  const char16_t* titles[] = {u"No", u"Scene", u"Group", u"Title", u"Type", u"위치/크기(Position)"};
  const char16_t* rows[][6] = {{u"1", u"1=A:Home", u"1=D:Front", u"bg", u"Background", u"0, 0, 300 x 200"},
                               {u"2", u"", u"", u"ok", u"Text", u"10, 10, 40 x 20"},
                               {u"3", u"", u"2=D:Side", u"bg2", u"Background", u"0, 0, 100 x 100"},
                               {u"4", u"", u"", u"go", u"Text", u"5, 5, 20 x 20"}};
  for (int c = 0; c < 6; ++c) sheet->writeStr(16, c, titles[c]);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 6; ++c)
      if (rows[r][c][0]) sheet->writeStr(17 + r, c, rows[r][c]);
  ASSERT_TRUE(book->saveUtf8(dir_ + "/groups.xlsx"));
  dlg_->SetDocPath(P("groups.xlsx").c_str());
  CXTPControlComboBox* module = Combo(IDC_PNG9_TB_MODULE);
  module->ResetContent();
  module->AddString(u"Main");
  Select(module, u"Main");
  // No class searched: the first group.
  ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0));
  ASSERT_NE(dlg_->m_pCurGroup, nullptr);
  EXPECT_EQ(std::u16string(dlg_->m_pCurGroup->name), u"Front");
  std::char_traits<char16_t>::copy(dlg_->m_szSearchedClassName, u"side", 5);
  ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0));
  EXPECT_EQ(dlg_->m_nLastCtrlNum, 4);
  ASSERT_NE(dlg_->m_pCurGroup, nullptr);
  EXPECT_EQ(std::u16string(dlg_->m_pCurGroup->name), u"Side");
  EXPECT_EQ(View()->GetCurGroupObj(), dlg_->m_pCurGroup);
}

TEST_F(EditorViewTest, AChangedSheetIsOfferedForSavingAndCancelKeepsIt) {
  WriteLayoutBook("layout.xlsx");
  dlg_->SetDocPath(P("layout.xlsx").c_str());
  CXTPControlComboBox* module = Combo(IDC_PNG9_TB_MODULE);
  module->ResetContent();
  module->AddString(u"Main");
  module->AddString(u"Other");
  Select(module, u"Main");
  dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0);
  ASSERT_EQ(dlg_->m_nLastCtrlNum, 3);

  // The question has three answers: the recorder of the tests answers two.
  std::vector<platform::ui::MessageBoxRequest> shown;
  int answer = IDCANCEL;
  platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
    shown.push_back(r);
    return answer;
  });
  struct Unhook {
    ~Unhook() { platform::ui::SetMessageBoxTestHook(nullptr); }
  } unhook;
  dlg_->m_bSheetChanged = TRUE;
  Select(module, u"Other");
  dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].caption, u"QUESTION");
  EXPECT_EQ(shown[0].type & 0xF, static_cast<UINT>(MB_YESNOCANCEL));
  EXPECT_EQ(shown[0].text.rfind(u"현재 시트가 변경되었습니다.\n------------------\n경로: " + P("layout.xlsx"), 0), 0u);
  // Cancelled: the sheet on show stays, the combo names it again, the flag stays.
  EXPECT_EQ(std::u16string(dlg_->GetCurSheetName()), u"Main");
  EXPECT_EQ(std::u16string(View()->GetCurPkg()->sheet_name), u"Main");
  EXPECT_EQ(std::u16string(module->GetLBText(module->GetCurSel()).GetString()), u"Main");
  EXPECT_TRUE(dlg_->m_bSheetChanged);

  // No: the other sheet is loaded without saving, the flag cleared.
  answer = IDNO;
  Select(module, u"Other");
  dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(std::u16string(View()->GetCurPkg()->sheet_name), u"Other");
  EXPECT_FALSE(dlg_->m_bSheetChanged);

  // Yes: the changed sheet is written first, then the chosen one loads.
  ui_res_info_list_pkg_s* other = View()->GetCurPkg();
  ASSERT_EQ(other->ctrls->size(), 2u);
  (*other->ctrls)[1]->pos.x = 77;
  dlg_->m_bSheetChanged = TRUE;
  answer = IDYES;
  Select(module, u"Main");
  dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0);
  // The document's save reports what it wrote.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[3].caption, u"SUCCESS");
  EXPECT_EQ(shown[3].text.rfind(u"1개 시트가 저장되었습니다.", 0), 0u);
  EXPECT_EQ(std::u16string(View()->GetCurPkg()->sheet_name), u"Main");
  EXPECT_FALSE(dlg_->m_bSheetChanged);
  ui_res_pkg_map_t pkgs;
  int count = 0;
  ui_res_info_list_pkg_s* saved = CodeGenLoadUILayoutFromExcel(P("layout.xlsx").c_str(), u"Other", nullptr, FALSE,
                                                               &pkgs, nullptr, nullptr, nullptr, &count, 1, 1);
  ASSERT_NE(saved, nullptr);
  ASSERT_EQ(count, 2);
  EXPECT_EQ((*saved->ctrls)[1]->pos.x, 77);
  for (auto& [n, pkg] : pkgs) GfxDeleteUIResPkgInfo(pkg);

  // A save that fails keeps the changed sheet on show, with its combo entry.
  (*View()->GetCurPkg()->ctrls)[1]->pos.x = 66;
  dlg_->m_bSheetChanged = TRUE;
  // (the file on disk is no workbook any more: the writer cannot load it)
  {
    QFile f(QString::fromStdString(dir_ + "/layout.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("not a workbook");
  }
  Select(module, u"Other");
  dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0);
  // The question, then the save's error: the user learns the sheet was not written.
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[4].caption, u"QUESTION");
  EXPECT_EQ(shown[5].caption, u"ERROR");
  EXPECT_EQ(shown[5].text.rfind(u"Cannot Save File.", 0), 0u);
  EXPECT_EQ(std::u16string(View()->GetCurPkg()->sheet_name), u"Main");
  EXPECT_EQ((*View()->GetCurPkg()->ctrls)[1]->pos.x, 66);
  EXPECT_EQ(std::u16string(module->GetLBText(module->GetCurSel()).GetString()), u"Main");
  EXPECT_TRUE(dlg_->m_bSheetChanged);
}

TEST_F(EditorViewTest, APictureDocumentTakesTheChosenDecorationAsBackground) {
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir_ + "/decoration")));
  WritePicture("decoration/frame.png", 50, 30, QColor(200, 0, 0));
  WritePicture("shot.png", 60, 40, QColor(0, 0, 200));
  dlg_->SetDocPath(P("shot.png").c_str());
  dlg_->Refresh(0);
  CXTPControlComboBox* module = Combo(IDC_PNG9_TB_MODULE);
  Select(module, u"frame.png");
  // The canvas's background needs a package to hold it.
  View()->AddNewUICtrlPkg(1);
  View()->GetGroupObj(1, 0, 0, TRUE);
  dlg_->m_pCurPkg = View()->GetUIPkgObj(1);
  ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_MODULE, 0));
  EXPECT_EQ(std::u16string(dlg_->GetCurSheetName()), u"frame.png");
  ASSERT_NE(View()->GetBgImage(), nullptr);
  EXPECT_EQ(static_cast<int>(View()->GetBgImage()->GetWidth()), 50);
}

TEST_F(EditorViewTest, SplitterDropsWithinRangeAndRestoresOutsideIt) {
  dlg_->SetTrackerPos(500);
  const CRect bar = dlg_->GetSplitterRect();
  struct Case {
    int dx;
    int expectedPos;
  };
  // Moved right: the bar's left edge (3 left of the split); else its centre.
  const Case cases[] = {{+100, 597}, {-200, 397}, {0, 397}, {-307, 397}, {+706, 1100}, {+50, 1100}};
  for (const Case& c : cases) {
    const int before = dlg_->GetTrackerPos();
    const CPoint start(dlg_->GetSplitterRect().left + 1, 300);
    ASSERT_TRUE(dlg_->BeginSplitterDrag(start));
    EXPECT_EQ(dlg_->GetSplitterDragBar().left, before - 3);
    EXPECT_EQ(dlg_->GetSplitterDragBar().top, PNG9_TOOLBAR_HEIGHT);
    dlg_->MoveSplitterDrag(CPoint(start.x + c.dx, 300));
    EXPECT_EQ(dlg_->GetSplitterDragBar().left, before - 3 + c.dx);
    dlg_->EndSplitterDrag(CPoint(start.x + c.dx, 300));
    EXPECT_FALSE(dlg_->IsSplitterDragging());
    EXPECT_EQ(dlg_->GetTrackerPos(), c.expectedPos) << c.dx;
    EXPECT_TRUE(dlg_->GetSplitterDragBar().IsRectEmpty());
  }
  // The last good drop is the stored one; the canvas follows the split.
  EXPECT_EQ(ProfileInt(u"UI-Editor-TrackerPos"), 1100);
  EXPECT_EQ(ProfileInt(u"UI-Editor-TrackerWidth"), 1100);
  CRect canvas;
  View()->GetWindowRect(&canvas);
  dlg_->ScreenToClient(&canvas);
  EXPECT_EQ(canvas.right, 1100);
  // A drop at an absolute x of 90 keeps the split.
  dlg_->SetTrackerPos(200);
  ASSERT_TRUE(dlg_->BeginSplitterDrag(CPoint(201, 300)));
  dlg_->EndSplitterDrag(CPoint(201 - 110, 300));
  EXPECT_EQ(dlg_->GetTrackerPos(), 200);
  EXPECT_EQ(ProfileInt(u"UI-Editor-TrackerPos"), 1100);
  // A press outside the splitter starts nothing.
  EXPECT_FALSE(dlg_->BeginSplitterDrag(CPoint(bar.left - 50, 300)));
  // Through the mouse messages.
  ::SendMessage(dlg_->m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(201, 300));
  EXPECT_TRUE(dlg_->IsSplitterDragging());
  ::SendMessage(dlg_->m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(301, 300));
  ::SendMessage(dlg_->m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(301, 300));
  EXPECT_EQ(dlg_->GetTrackerPos(), 297);
}

TEST_F(EditorViewTest, TheBuildLockDisablesTheEditingControlsAndReleasesThem) {
  const int panelIds[] = {384,  385,  1129, 1130, 1135, 1137, 1193, 1142, 1144, 1171, 1143, 1078, 600,
                          608,  610,  607,  611,  1168, 1128, 1057, 1133, 1163, 1164, 1155, 1156, 1157,
                          1158, 1125, 221,  1139, 638,  1070, 553,  1054, 578,  1058, 1141, 1132, 786,
                          818,  820};
  const UINT toolbarIds[] = {IDC_PNG9_TB_MODULE, IDC_PNG9_TB_ITEM_STATE, IDC_PNG9_TB_ZOOM};
  for (BOOL on : {FALSE, TRUE}) {
    dlg_->LockUiCtrlsForBuild(on);
    EXPECT_EQ(dlg_->IsLockedForBuild(), !on);
    for (int id : panelIds) {
      ASSERT_NE(Item(id), nullptr) << id;
      EXPECT_EQ(::IsWindowEnabled(Item(id)) ? TRUE : FALSE, on) << id;
    }
    for (UINT id : toolbarIds) EXPECT_EQ(dlg_->FindToolbarControl(id)->GetEnabled(), on) << id;
    EXPECT_EQ(::IsWindowEnabled(View()->m_hWnd) ? TRUE : FALSE, on);
    EXPECT_EQ(::IsWindowEnabled(Item(IDC_PNG9_TAB)) ? TRUE : FALSE, on);
  }
  // Controls outside the list stay as they were.
  dlg_->LockUiCtrlsForBuild(FALSE);
  EXPECT_TRUE(::IsWindowEnabled(Item(1159)));
  EXPECT_TRUE(::IsWindowEnabled(Item(580)));
}

TEST_F(EditorViewTest, APathTypedByTheUserReloadsAndBecomesTheRecentFile) {
  WritePicture("typed.png", 70, 50, QColor(0, 200, 0));
  WritePicture("own.png", 30, 20, QColor(0, 200, 0));
  // The editor's own write loads nothing and stores nothing.
  dlg_->SetDocPath(P("own.png").c_str());
  int w = 0, h = 0;
  View()->GetImageSize(&w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(platform::AppProfile().GetProfileString(u"Settings", u"IMG-EDIT-MRU-FILE", u"-"), u"-");
  // Typed into the edit: reloaded and remembered.
  ::SetWindowText(Item(IDC_PNG9_FILE_EDIT), P("typed.png").c_str());
  View()->GetImageSize(&w, &h);
  EXPECT_EQ(w, 70);
  EXPECT_EQ(platform::AppProfile().GetProfileString(u"Settings", u"IMG-EDIT-MRU-FILE", u"-"), P("typed.png"));
  EXPECT_EQ(dlg_->m_strMruFile, P("typed.png"));
  // The reload went through the documents' picture loader.
  EXPECT_TRUE(dlg_->m_bBgFromFile);
  EXPECT_EQ(platform::ui::GetWindowTextString(dlg_->m_hWnd), u"Image Editor");
  for (int col : {6, 9, 10, 31, 36}) EXPECT_TRUE(dlg_->GetDesignReport()->GetColumns()->Find(col)->IsVisible()) << col;
}

// Writes of the path box under the refresh guard (the documents' open and
// drop) are the editor's own: no reload, no recent-file entry, so the reload
// they start cannot call itself again.
TEST_F(EditorViewTest, APathWrittenUnderTheRefreshGuardReloadsNothing) {
  WritePicture("guarded.png", 40, 30, QColor(0, 0, 200));
  WritePicture("typed.png", 70, 50, QColor(0, 200, 0));
  dlg_->m_bRefreshGuard = TRUE;
  ::SetWindowText(Item(IDC_PNG9_FILE_EDIT), P("guarded.png").c_str());
  dlg_->m_bRefreshGuard = FALSE;
  int w = 0, h = 0;
  View()->GetImageSize(&w, &h);
  EXPECT_EQ(w, 0);
  EXPECT_EQ(platform::AppProfile().GetProfileString(u"Settings", u"IMG-EDIT-MRU-FILE", u"-"), u"-");
  // The guard lifted, the next typed path reloads as before.
  ::SetWindowText(Item(IDC_PNG9_FILE_EDIT), P("typed.png").c_str());
  View()->GetImageSize(&w, &h);
  EXPECT_EQ(w, 70);
}

// The screen combo names every monitor from 1 and keeps its place in the
// enumeration as item data, which the screen capture reads back.
TEST_F(EditorViewTest, ScreenComboItemsCarryTheirMonitorIndex) {
  HWND combo = Item(1125);
  ASSERT_NE(combo, nullptr);
  const int count = static_cast<int>(::SendMessage(combo, CB_GETCOUNT, 0, 0));
  ASSERT_GE(count, 1);
  for (int i = 0; i < count; ++i) {
    TCHAR text[80] = {};
    ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    const std::u16string t = text;
    ASSERT_NE(t.find(u':'), std::u16string::npos) << i;
    const int number = std::stoi(std::string(t.begin(), t.begin() + static_cast<long>(t.find(u':'))));
    EXPECT_EQ(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0), number - 1) << i;
  }
  // The capture's question names the monitor of the chosen item's data (answered No: nothing captured).
  MessageBoxes boxes;
  boxes.answer = IDNO;
  ui_res_info_s bg{};
  ::SendMessage(combo, CB_SETCURSEL, 0, 0);
  EXPECT_EQ(dlg_->CaptureBgImageFile(nullptr, &bg, 20, 20, U16(dir_ + "/").c_str(), u"cap.png", nullptr), -1);
  EXPECT_EQ(boxes.Last().rfind(u"화면1(", 0), 0u);
  ::SendMessage(combo, CB_SETITEMDATA, 0, 6);
  EXPECT_EQ(dlg_->CaptureBgImageFile(nullptr, &bg, 20, 20, U16(dir_ + "/").c_str(), u"cap.png", nullptr), -1);
  EXPECT_EQ(boxes.Last().rfind(u"화면7(0,0,0x0)", 0), 0u);
}

}  // namespace
