// The editor's options offscreen: first start with an empty profile, what
// SaveSettings(0) and SaveSettings(1) write and a new editor reads back, cut
// texts, and the switches over the current package and group.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/sys/profile.h"
#include "platform/sys/registry.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window.h"
#include "png9_editor_dlg.h"
#include "test_env.h"
#include "ui_res_records.h"

namespace {

// Section under which the stored options are looked up; the keys themselves carry their own
// prefixes.
const char16_t* const kSection = u"Settings";

// Each test gets its own registry file and its own dialog, so an option saved by one test is not
// seen by the next.
class EditorSettingsTest : public ::testing::Test {
 protected:
  // The registry file has to be switched before the dialog is made, because a new editor reads its
  // options from the profile at that point.
  void SetUp() override {
    platform::ui::EnsureApplication();
    platform::SetRegistryFileForTesting(korvath::testing::MakeTempDir("editor-settings") + "/registry.db");
    dlg_ = MakeDialog();
  }
  // The dialog goes first: its window stores its rectangle when it closes, and that write must
  // still land in the test's registry file.
  void TearDown() override {
    delete dlg_;
    platform::ui::SetMessageBoxTestHook(nullptr);
    platform::SetRegistryFileForTesting("");
  }
  static CPng9EditorDlg* MakeDialog() {
    auto* dlg = new CPng9EditorDlg(nullptr, nullptr, nullptr, nullptr);
    dlg->SetExeDir(u"/nonexistent/");
    // EXPECT and not ASSERT, because a fatal gtest assertion can only be used in a function that
    // returns void.
    EXPECT_TRUE(dlg->Create(nullptr));
    return dlg;
  }
  HWND Item(UINT id) const { return ::GetDlgItem(dlg_->m_hWnd, static_cast<int>(id)); }
  // BM_SETCHECK only changes the button and sends no command, so the command is routed by hand
  // afterwards. The order matters: the handler takes the new option from the check state it finds.
  void Click(UINT id, bool on) {
    ::SendMessage(Item(id), BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    ASSERT_TRUE(dlg_->RouteCommand(id, 0)) << id;
  }
  // Selects the item with that data and sends the selection change.
  void Choose(UINT id, int value) {
    HWND h = Item(id);
    const int n = static_cast<int>(::SendMessage(h, CB_GETCOUNT, 0, 0));
    // Stays -1 when no item carries the value; with duplicates the last match wins.
    int found = -1;
    for (int i = 0; i < n; ++i)
      if (static_cast<int>(::SendMessage(h, CB_GETITEMDATA, i, 0)) == value) found = i;
    // Checked before the selection is set, since CB_SETCURSEL with -1 would clear the combo. The
    // failure ends this helper only; the calling test goes on.
    ASSERT_GE(found, 0) << id << " has no item " << value;
    ::SendMessage(h, CB_SETCURSEL, found, 0);
    // CB_SETCURSEL does not send CBN_SELCHANGE, so the notification a user's choice would cause is
    // routed here.
    ASSERT_TRUE(dlg_->RouteCommand(id, CBN_SELCHANGE)) << id;
  }
  // Returns the value attached to the selected item, not its index, so it can be compared with a
  // model field; -1 means no selection.
  int Selected(UINT id) const {
    HWND h = Item(id);
    const LRESULT sel = ::SendMessage(h, CB_GETCURSEL, 0, 0);
    return sel < 0 ? -1 : static_cast<int>(::SendMessage(h, CB_GETITEMDATA, sel, 0));
  }
  // The odd default marks a key that was not written: a result of -12345 means absent, while a
  // stored 0 still comes back as 0.
  static int StoredInt(const char16_t* key) {
    return static_cast<int>(platform::AppProfile().GetProfileInt(kSection, key, -12345));
  }
  // Same idea for texts: the marker tells an absent key from a stored empty string.
  static std::u16string StoredText(const char16_t* key) {
    return platform::AppProfile().GetProfileString(kSection, key, u"<missing>");
  }
  // Owned by the fixture. A test may delete it and put in a new one, as long as it leaves a live
  // dialog or null for TearDown.
  CPng9EditorDlg* dlg_ = nullptr;
};

TEST_F(EditorSettingsTest, FirstStartWithEmptyProfileUsesTheDefaults) {
  EXPECT_EQ(dlg_->GetTrackerPos(), 200);
  EXPECT_TRUE(dlg_->m_bShowLogWnd);
  EXPECT_TRUE(dlg_->m_bUICtrlMultiSelectOn);
  EXPECT_TRUE(dlg_->m_bExcelCellMergeOn);
  EXPECT_EQ(dlg_->m_nQuality, 75);
  EXPECT_EQ(dlg_->m_nZoomFactor, 100);
  EXPECT_EQ(dlg_->m_nOutSrcType, 1);
  EXPECT_EQ(dlg_->m_nCompileMode, 2);
  EXPECT_EQ(std::u16string(dlg_->m_strQtStringFiles), u"pro.file=; string.table=;output.dir=; output.dir2=");
  // The controls show the options.
  EXPECT_EQ(::SendMessage(Item(1134), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(::SendMessage(Item(612), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(::SendMessage(Item(1169), BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(::SendMessage(Item(602), BM_GETCHECK, 0, 0), BST_UNCHECKED);
  auto* output = static_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(IDC_PNG9_TB_OUTPUT_TYPE));
  ASSERT_NE(output, nullptr);
  ASSERT_EQ(output->GetCount(), 4);
  EXPECT_EQ(std::u16string(output->GetLBText(output->GetCurSel()).GetString()), u"Android");
  auto* compile = static_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(IDC_PNG9_TB_COMPILE_MODE));
  ASSERT_NE(compile, nullptr);
  ASSERT_EQ(compile->GetCount(), 6);
  // The item's data is compared, because the position in the list and the compile mode are
  // different numbers: in this combo index 4 stands for mode 6.
  EXPECT_EQ(static_cast<int>(compile->GetItemData(compile->GetCurSel())), 2);
  EXPECT_EQ(std::u16string(compile->GetLBText(compile->GetCurSel()).GetString()), u"Debug");
}

// Sets options of both groups, saves with 0, checks that the second group's keys are still absent,
// then saves with 1 and lets a new editor read the result.
TEST_F(EditorSettingsTest, LauncherSaveWritesTheFirstGroupOnlyAndWindowCloseWritesAll) {
  dlg_->m_nZoomFactor = 250;
  dlg_->m_nOutSrcType = 5;
  dlg_->m_bVarSuffixOn = TRUE;
  dlg_->m_strMruFile = u"/work/a.xlsx";
  // The member and the edit get different texts on purpose: the stored "typed mark" shows that
  // saving takes the text from the control and not from the member.
  tcscpy(dlg_->m_szWaterMarkText, u"loaded text");
  ::SetWindowText(Item(1127), u"typed mark");
  ::SendMessage(Item(1169), BM_SETCHECK, BST_UNCHECKED, 0);
  ::SendMessage(Item(1168), BM_SETCHECK, BST_CHECKED, 0);

  dlg_->SaveSettings(0);
  EXPECT_EQ(StoredInt(u"UI-Editor-OutSrcType"), 5);
  EXPECT_EQ(StoredText(u"IMG-EDIT-WaterMarkText"), u"typed mark");
  EXPECT_EQ(StoredInt(u"IMG-EDIT-ExcelCellMergeOn"), 0);
  EXPECT_EQ(StoredInt(u"IMG-EDIT-ResourceFolderNameAllowed"), 1);
  EXPECT_EQ(StoredText(u"IMG-EDIT-m_szQtStringFiles"), u"pro.file=; string.table=;output.dir=; output.dir2=");
  // Not written by the launcher's save.
  EXPECT_EQ(StoredInt(u"IMG-EDIT-ZoomFactor"), -12345);
  // The option is TRUE in the dialog here, so the absent marker means the key was skipped and not
  // that a default was stored.
  EXPECT_EQ(StoredInt(u"IMG-EDIT-VAR-SUFFIX"), -12345);
  EXPECT_EQ(StoredText(u"IMG-EDIT-MRU-FILE"), u"<missing>");

  dlg_->m_rcSavedWnd = CRect(10, 20, 910, 720);
  dlg_->SaveSettings(1);
  EXPECT_EQ(StoredInt(u"IMG-EDIT-ZoomFactor"), 250);
  EXPECT_EQ(StoredInt(u"IMG-EDIT-VAR-SUFFIX"), 1);
  EXPECT_EQ(StoredText(u"IMG-EDIT-MRU-FILE"), u"/work/a.xlsx");
  EXPECT_EQ(StoredText(u"IMG-EDIT-WND-RECT"), u"10,20,910,720");
  EXPECT_EQ(StoredInt(u"IMG-EDIT-ShowLogWnd"), 1);

  // A new editor reads everything back (the window's own close stores its real rectangle).
  delete dlg_;
  // Nulled while no dialog exists, so that TearDown can never delete the old pointer again.
  dlg_ = nullptr;
  // These writes must come after the delete, otherwise the closing window would replace the
  // rectangle, and before MakeDialog, which reads them.
  platform::AppProfile().WriteProfileString(kSection, u"IMG-EDIT-WND-RECT", u"10,20,910,720");
  // 45 characters for a buffer that keeps 29 and the terminator, to show that a long stored text
  // is shortened and does not run over.
  platform::AppProfile().WriteProfileString(kSection, u"IMG-BASE-RATIO", std::u16string(45, u'b').c_str());
  platform::AppProfile().WriteProfileInt(kSection, u"UI-Editor-TrackerPos", 150);
  dlg_ = MakeDialog();
  EXPECT_EQ(dlg_->m_nZoomFactor, 250);
  EXPECT_EQ(dlg_->m_nOutSrcType, 5);
  EXPECT_TRUE(dlg_->m_bVarSuffixOn);
  EXPECT_FALSE(dlg_->m_bExcelCellMergeOn);
  EXPECT_TRUE(dlg_->m_bResourceFolderNameAllowed);
  EXPECT_EQ(std::u16string(dlg_->m_szWaterMarkText), u"typed mark");
  EXPECT_EQ(dlg_->m_rcSavedWnd.left, 10);
  EXPECT_EQ(dlg_->m_rcSavedWnd.top, 20);
  EXPECT_EQ(dlg_->m_rcSavedWnd.right, 910);
  EXPECT_EQ(dlg_->m_rcSavedWnd.bottom, 720);
  EXPECT_EQ(dlg_->GetTrackerPos(), 150);  // a stored value is used as stored
  EXPECT_EQ(std::u16string(dlg_->m_szBaseRatio), std::u16string(29, u'b'));  // cut to its buffer
  // "typed mark" has 10 characters, so the loaded text has reached the edit control as well as the
  // member.
  EXPECT_EQ(::SendMessage(Item(1127), WM_GETTEXTLENGTH, 0, 0), 10);
  EXPECT_EQ(::SendMessage(Item(602), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(EditorSettingsTest, OptionSwitchesStoreTheirCheckState) {
  struct Case {
    UINT id;
    // A pointer to member lets one loop check every option against its control id.
    BOOL CPng9EditorDlg::*option;
  };
  const Case cases[] = {
      {1195, &CPng9EditorDlg::m_bCrLfAfterSpcRemove}, {1174, &CPng9EditorDlg::m_bCtrlUidAutoGen},
      {650, &CPng9EditorDlg::m_bAutoCalcImageBoundBox}, {1121, &CPng9EditorDlg::m_bSrcUtf8ModeOn},
      {602, &CPng9EditorDlg::m_bVarSuffixOn},          {1168, &CPng9EditorDlg::m_bResourceFolderNameAllowed},
      {1169, &CPng9EditorDlg::m_bExcelCellMergeOn},    {582, &CPng9EditorDlg::m_bGridColumnExpand},
      {1134, &CPng9EditorDlg::m_bShowLogWnd},
  };
  for (const Case& c : cases) {
    // The flip starts from the current value, so the loop works for options that are on by default
    // as well as off, and the second click puts the option back.
    const BOOL before = dlg_->*c.option;
    Click(c.id, !before);
    EXPECT_EQ(dlg_->*c.option, before ? FALSE : TRUE) << c.id;
    Click(c.id, before);
    EXPECT_EQ(dlg_->*c.option, before) << c.id;
  }
  // The log switch lays the window out again: the log pane hides.
  Click(1134, false);
  // Reads the pane's own style bit, which does not depend on whether the parent windows are shown.
  EXPECT_FALSE(::GetWindowLong(Item(IDC_PNG9_LOG_EDIT), GWL_STYLE) & WS_VISIBLE);
  Click(1134, true);
  EXPECT_TRUE(::GetWindowLong(Item(IDC_PNG9_LOG_EDIT), GWL_STYLE) & WS_VISIBLE);
}

// Unlike the check boxes, command 457 carries no state: each call inverts the option, so two calls
// lead back to the start.
TEST_F(EditorSettingsTest, LockMenuItemTogglesTheOptionAndThePasswordEdit) {
  auto* pwd = dlg_->FindToolbarControl(IDC_PNG9_TB_ZIP_PWD);
  ASSERT_NE(pwd, nullptr);
  EXPECT_FALSE(pwd->GetEnabled());
  ASSERT_TRUE(dlg_->RouteCommand(457, 0));
  EXPECT_TRUE(dlg_->m_bLockPwdEnable);
  EXPECT_TRUE(pwd->GetEnabled());
  ASSERT_TRUE(dlg_->RouteCommand(457, 0));
  EXPECT_FALSE(dlg_->m_bLockPwdEnable);
  EXPECT_FALSE(pwd->GetEnabled());
}

TEST_F(EditorSettingsTest, ToolbarCombosStoreTheItemValue) {
  auto* output = static_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(IDC_PNG9_TB_OUTPUT_TYPE));
  output->SetCurSel(3);
  ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_OUTPUT_TYPE, 0));
  // The item at index 3 carries the value 6; the option takes the value, not the index.
  EXPECT_EQ(dlg_->m_nOutSrcType, 6);
  auto* compile = static_cast<CXTPControlComboBox*>(dlg_->FindToolbarControl(IDC_PNG9_TB_COMPILE_MODE));
  compile->SetCurSel(4);
  ASSERT_TRUE(dlg_->RouteCommand(IDC_PNG9_TB_COMPILE_MODE, 0));
  EXPECT_EQ(dlg_->m_nCompileMode, 6);
}

// A package and a group of the layout model, as the loaders make them.
struct ModelFixture {
  ui_res_info_list_pkg_s pkg{};
  ui_res_group_info_s group{};
  // Allocated on the heap because the dialog can replace this text, as the change to QDialog
  // shows; the destructor frees whatever pointer is there at the end.
  ModelFixture() { group.cell_text_1 = tcsdup(u"QWidget"); }
  ~ModelFixture() { free(group.cell_text_1); }
};

TEST_F(EditorSettingsTest, ModelSwitchesDoNothingWithoutPackageOrGroup) {
  // Cleared first, so that the later check measures only the choices made in this test.
  dlg_->SetModified(FALSE);
  Choose(1157, 2048);
  Choose(1155, 2);
  Choose(221, 3);
  Click(1163, true);
  Click(1133, true);
  EXPECT_FALSE(dlg_->IsModified());
  EXPECT_FALSE(dlg_->m_bSheetChanged);
  EXPECT_FALSE(dlg_->m_bStackedWnd);
  // The DB flag is the editor's too: set without a package.
  Click(902, true);
  EXPECT_TRUE(dlg_->m_bDbUse);
}

TEST_F(EditorSettingsTest, ModelSwitchesSetTheirFieldsAndMarks) {
  ModelFixture m;
  dlg_->m_pCurPkg = &m.pkg;
  dlg_->m_pCurGroup = &m.group;
  Choose(221, 2);
  EXPECT_EQ(m.pkg.singleton_mode, 2);
  // A change to the package marks the sheet as changed but leaves the document's modified flag
  // alone; the choice on the group further down sets that flag.
  EXPECT_TRUE(dlg_->m_bSheetChanged);
  EXPECT_FALSE(dlg_->IsModified());
  Click(1163, true);
  Click(1164, true);
  Click(902, true);
  EXPECT_EQ(m.pkg.use_serial, 1);
  EXPECT_EQ(m.pkg.use_splash, 1);
  EXPECT_EQ(m.pkg.use_db, 1);
  Click(1133, true);
  EXPECT_EQ(m.group.stacked_wnd, 1);
  // Switching on gives kind 4 and switching off gives 3, not the 0 the group started with.
  EXPECT_EQ(m.group.group_kind, 4);
  Click(1133, false);
  EXPECT_EQ(m.group.group_kind, 3);
  EXPECT_FALSE(dlg_->m_bStackedWnd);

  Choose(1155, 6);
  EXPECT_EQ(m.group.cell_num_1, 6);
  EXPECT_TRUE(dlg_->IsModified());
  Choose(1157, 0x800D000);
  EXPECT_EQ(m.group.cell_num_3, 0x800D000);
  Choose(1157, 2050);
  EXPECT_EQ(m.group.cell_num_3, 2050);
  Choose(1158, 0x4000000 | 0x400000);
  // 0x4000000 is 67108864 and 0x400000 is 4194304; their sum 71303168 shows that both bits are
  // stored together.
  EXPECT_EQ(m.group.cell_num_4, 71303168);
  // The model is destroyed when the test body ends, but the dialog lives on until TearDown.
  dlg_->m_pCurPkg = nullptr;
  dlg_->m_pCurGroup = nullptr;
}

TEST_F(EditorSettingsTest, ModalModeOfQtTargetsAsksForQDialogBase) {
  struct Case {
    int outputType;
    const char16_t* base;
    int answer;  // 0: no question expected
    int expectedMode;
    const char16_t* expectedBase;
  };
  // The first row refuses the question, so mode and base stay as they were; the second accepts it,
  // so both change. The third shows that the base name is compared without regard to case.
  const Case cases[] = {
      {5, u"QWidget", IDNO, 0, u"QWidget"},
      {6, u"QWidget", IDYES, 1, u"QDialog"},
      {5, u"qdialog", 0, 1, u"QWidget"},   // already a dialog: no question, model text untouched
      {1, u"QWidget", 0, 1, u"QWidget"},   // Android: no rule
  };
  for (const Case& c : cases) {
    ModelFixture m;
    dlg_->m_pCurGroup = &m.group;
    dlg_->m_nOutSrcType = c.outputType;
    ::SetWindowText(Item(1141), c.base);
    std::u16string asked;
    // The hook writes to a local by reference, so it is removed before that local ends. An
    // unexpected question is answered No, which would also show up as a wrong mode.
    platform::ui::SetMessageBoxTestHook([&](const platform::ui::MessageBoxRequest& r) {
      asked = r.text;
      EXPECT_EQ(r.caption, u"QUESTION");
      return c.answer ? c.answer : IDNO;
    });
    Choose(1156, 1);
    platform::ui::SetMessageBoxTestHook(nullptr);
    if (c.answer) {
      EXPECT_NE(asked.find(std::u16string(u"상속 : ") + c.base + u" -> QDialog"), std::u16string::npos);
    } else {
      EXPECT_TRUE(asked.empty()) << c.outputType;
    }
    EXPECT_EQ(m.group.cell_num_2, c.expectedMode) << c.outputType;
    // The combo has to agree with the model: after a No the selection goes back from 1 to 0.
    EXPECT_EQ(Selected(1156), c.expectedMode);
    EXPECT_EQ(std::u16string(m.group.cell_text_1), c.expectedBase);
    if (c.answer == IDYES) {
      EXPECT_EQ(platform::ui::GetWindowTextString(Item(1141)), u"QDialog");
    }
    // The group is detached first, so that resetting the combo for the next row does not touch
    // this row's model.
    dlg_->m_pCurGroup = nullptr;
    Choose(1156, 0);
  }
}

}  // namespace
