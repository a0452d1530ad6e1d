// The property grid inside a modal dialog: the keys typed into its in-place
// editor (Enter, Escape, Tab) are the editor's, not the dialog's default and
// cancel buttons, and the dialog still closes by them once no editor is open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <iterator>

#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/dialog.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

std::u16string S(const CString& s) { return std::u16string(s.GetString(), static_cast<size_t>(s.GetLength())); }

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"OK", IDOK, 130, 100, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 185, 100, 50, 14, kChild | WS_TABSTOP, 0},
};
const platform::ui::DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 240, 120, u"Form",
                                                nullptr, 0, kItems, static_cast<UINT>(std::size(kItems))};

class FormDialog : public CDialog {
 public:
  FormDialog() : CDialog(&kTemplate, nullptr) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    grid.Create(RECT{5, 5, 300, 150}, this, 77);
    CXTPPropertyGridItem* general = grid.AddCategory(u"General");
    name = general->AddChildItem(new CXTPPropertyGridItem(u"Name", u"first"));
    memo = general->AddChildItem(new CXTPPropertyGridItem(u"Memo", u"one"));
    general->Expand();
    return TRUE;
  }
  QWidget* Editor() { return platform::ui::WidgetOf(grid.GetGridView().GetInplaceEdit().GetSafeHwnd()); }
  CXTPPropertyGrid grid;
  CXTPPropertyGridItem* name = nullptr;
  CXTPPropertyGridItem* memo = nullptr;
};

TEST(PropGridInModalDialog, TheEditorTakesEnterEscapeAndTab) {
  platform::ui::EnsureApplication();
  FormDialog dlg;
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    CXTPPropertyGridView& view = dlg.grid.GetGridView();
    // Enter applies the edit and leaves the dialog open.
    ASSERT_TRUE(view.EditItem(dlg.name));
    QTest::keyClicks(dlg.Editor(), u"second"_qs);
    QTest::keyClick(dlg.Editor(), Qt::Key_Return);
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(S(dlg.name->GetValue()), u"second");
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
    // Escape drops the edit and leaves the dialog open.
    ASSERT_TRUE(view.EditItem(dlg.name));
    QTest::keyClicks(dlg.Editor(), u"dropped"_qs);
    QTest::keyClick(dlg.Editor(), Qt::Key_Escape);
    EXPECT_FALSE(view.IsEditing());
    EXPECT_EQ(S(dlg.name->GetValue()), u"second");
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
    // Tab applies and moves the editor to the next item.
    ASSERT_TRUE(view.EditItem(dlg.name));
    QTest::keyClicks(dlg.Editor(), u"third"_qs);
    QTest::keyClick(dlg.Editor(), Qt::Key_Tab);
    EXPECT_EQ(S(dlg.name->GetValue()), u"third");
    EXPECT_EQ(view.GetSelectedItem(), dlg.memo);
    EXPECT_TRUE(view.IsEditing());
    view.EndEdit(FALSE);
    // With no editor open, Escape is the dialog's again.
    ::SetFocus(dlg.GetDlgItem(IDOK)->m_hWnd);
    QTest::keyClick(platform::ui::WidgetOf(dlg.GetDlgItem(IDOK)->m_hWnd), Qt::Key_Escape);
    if (::IsWindowVisible(dlg.m_hWnd)) dlg.EndDialog(IDRETRY);
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(ran);
}

}  // namespace
