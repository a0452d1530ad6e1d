// The grid inside a modal dialog: Enter and Escape typed into its cell editor
// end the edit, not the dialog.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <iterator>

#include "platform/kits/grid/grid_ctrl.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"OK", IDOK, 130, 100, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 185, 100, 50, 14, kChild | WS_TABSTOP, 0},
    {WC_EDIT, u"", 1001, 5, 100, 60, 12, kChild | WS_TABSTOP, 0},
};
const platform::ui::DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 240, 120, u"Sheet",
                                                nullptr, 0, kItems, static_cast<UINT>(std::size(kItems))};

class SheetDialog : public CDialog {
 public:
  SheetDialog() : CDialog(&kTemplate, nullptr) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    grid.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{5, 5, 300, 150}, this, 88);
    grid.InsertColumn(0, u"Name", 100);
    for (const char16_t* name : {u"first", u"second"}) {
      CBCGPGridRow* row = grid.CreateRow(1);
      row->GetItem(0)->SetValue(_variant_t(name));
      grid.AddRow(row, FALSE);
    }
    grid.AdjustLayout();
    return TRUE;
  }
  // The open cell editor (an ended one may linger hidden until it is deleted).
  QLineEdit* Editor() {
    QWidget* viewport = platform::ui::WidgetOf(grid.GetSafeHwnd())->findChild<QAbstractScrollArea*>()->viewport();
    for (QLineEdit* e : viewport->findChildren<QLineEdit*>())
      if (e->isVisible()) return e;
    return nullptr;
  }
  CBCGPGridCtrl grid;
};

TEST(GridInModalDialog, TheCellEditorTakesEnterAndEscape) {
  platform::ui::EnsureApplication();
  SheetDialog dlg;
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    ASSERT_TRUE(dlg.grid.EditItem(dlg.grid.GetRow(0), 0));
    ASSERT_NE(dlg.Editor(), nullptr);
    dlg.Editor()->setText(u"renamed"_qs);
    QTest::keyClick(dlg.Editor(), Qt::Key_Return);
    EXPECT_FALSE(dlg.grid.IsEditing());
    EXPECT_EQ(dlg.grid.GetRow(0)->GetItem(0)->GetLabel(), CString(u"renamed"));
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));

    ASSERT_TRUE(dlg.grid.EditItem(dlg.grid.GetRow(1), 0));
    dlg.Editor()->setText(u"dropped"_qs);
    QTest::keyClick(dlg.Editor(), Qt::Key_Escape);
    EXPECT_FALSE(dlg.grid.IsEditing());
    EXPECT_EQ(dlg.grid.GetRow(1)->GetItem(0)->GetLabel(), CString(u"second"));
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));

    // A plain edit of the dialog leaves Enter to the default button.
    CWnd* plain = dlg.GetDlgItem(1001);
    ::SetFocus(plain->m_hWnd);
    QTest::keyClick(platform::ui::WidgetOf(plain->m_hWnd), Qt::Key_Return);
    if (::IsWindowVisible(dlg.m_hWnd)) dlg.EndDialog(IDRETRY);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(ran);
}

}  // namespace
