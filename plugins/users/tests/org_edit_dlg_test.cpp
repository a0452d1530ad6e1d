// The organisation edit dialog, run modally under the offscreen platform: its
// two modes, the empty-text refusal and the texts it hands back.
#include "dialog_test_host.h"

#include <QTest>

#include "org_edit_dlg.h"
#include "platform/ui/win_qt.h"
#include "platform/kits/propgrid/propgrid.h"

namespace {

using gelphin::COrganizationEditDlg;

class OrgEditDlgTest : public gelphin_test::DialogTest {
 protected:
  void PressOk(COrganizationEditDlg& dlg) { dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }
  std::u16string ButtonText(COrganizationEditDlg& dlg, int id) {
    CWnd* button = dlg.GetDlgItem(id);
    return button ? std::u16string(button->GetWindowText()) : u"<none>";
  }
};

TEST_F(OrgEditDlgTest, AddAndEditModesShowTheirTitleButtonAndTexts) {
  struct Row {
    BYTE edit;
    const char16_t* title;
    const char16_t* button;
    const char16_t* values[3];
  } rows[] = {
      {0, u"Add New Organiztion", u"Insert", {u"", u"", u""}},
      {1, u"Edit Organiztion's Infomation", u"Update", {u"Sales", u"02-123", u"Park"}},
  };
  for (const Row& r : rows) {
    COrganizationEditDlg dlg(&view_);
    dlg.m_bEdit = r.edit;
    // Add mode ignores texts the caller left in the dialog.
    dlg.m_strName = u"Sales";
    dlg.m_strTel = u"02-123";
    dlg.m_strManager = u"Park";
    std::u16string title, category, button;
    std::vector<std::u16string> captions, values;
    bool expanded = false;
    Run(dlg, [&] {
      title = dlg.GetWindowText();
      category = dlg.m_pCategory->GetCaption();
      expanded = dlg.m_pCategory->IsExpanded();
      button = ButtonText(dlg, IDOK);
      for (CXTPPropertyGridItem* item : {dlg.m_pItemName, dlg.m_pItemTel, dlg.m_pItemManager}) {
        captions.push_back(std::u16string(item->GetCaption()));
        values.push_back(std::u16string(item->GetValue()));
      }
    });
    EXPECT_EQ(title, r.title);
    EXPECT_EQ(category, r.title);
    EXPECT_TRUE(expanded);
    EXPECT_EQ(button, r.button);
    EXPECT_EQ(captions, (std::vector<std::u16string>{u"Name", u"Telephone", u"Manager Name"}));
    EXPECT_EQ(values, (std::vector<std::u16string>{r.values[0], r.values[1], r.values[2]}));
  }
}

TEST_F(OrgEditDlgTest, OkIsRefusedWhileATextIsEmptyAndThenHandsTheTextsBack) {
  COrganizationEditDlg dlg(&view_);
  bool openAfterFirst = false;
  const INT_PTR result = Run(dlg, [&] {
    dlg.m_pItemName->OnValueChanged(u"Research");
    dlg.m_pItemManager->OnValueChanged(u"Lee");
    PressOk(dlg);
    openAfterFirst = ::IsWindowVisible(dlg.m_hWnd) != FALSE;
    // A single blank is content.
    dlg.m_pItemTel->OnValueChanged(u" ");
    PressOk(dlg);
  });
  EXPECT_TRUE(openAfterFirst);
  ASSERT_EQ(boxes_.shown.size(), 1u);
  EXPECT_EQ(boxes_.shown[0].text, u"Incorrect data. Please check it!");
  EXPECT_EQ(boxes_.shown[0].type & MB_ICONMASK, 0u);
  EXPECT_FALSE(stillOpen_);
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(std::u16string(dlg.m_strName), u"Research");
  EXPECT_EQ(std::u16string(dlg.m_strTel), u" ");
  EXPECT_EQ(std::u16string(dlg.m_strManager), u"Lee");
}

TEST_F(OrgEditDlgTest, EditedTextsReplaceTheNodesTextsAndCancelEndsWithCancel) {
  COrganizationEditDlg dlg(&view_);
  dlg.m_bEdit = 1;
  dlg.m_strName = u"Sales";
  dlg.m_strTel = u"02-123";
  dlg.m_strManager = u"Park";
  EXPECT_EQ(Run(dlg, [&] {
              dlg.m_pItemTel->OnValueChanged(u"02-999");
              PressOk(dlg);
            }),
            IDOK);
  EXPECT_EQ(std::u16string(dlg.m_strName), u"Sales");
  EXPECT_EQ(std::u16string(dlg.m_strTel), u"02-999");
  EXPECT_EQ(std::u16string(dlg.m_strManager), u"Park");
  EXPECT_TRUE(boxes_.shown.empty());

  COrganizationEditDlg cancelled(&view_);
  EXPECT_EQ(Run(cancelled, [&] { cancelled.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }),
            IDCANCEL);
}

}  // namespace

namespace {

// The Enter key runs the same check as the OK button.
TEST_F(OrgEditDlgTest, EnterKeyGoesThroughTheCheck) {
  COrganizationEditDlg dlg(&view_);
  Run(dlg, [&] { QTest::keyClick(platform::ui::WidgetOf(dlg.m_hWnd), Qt::Key_Return); });
  EXPECT_TRUE(stillOpen_);
  EXPECT_EQ(boxes_.Last(), u"Incorrect data. Please check it!");
}

}  // namespace
