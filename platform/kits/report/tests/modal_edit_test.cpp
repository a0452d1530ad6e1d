// The report control inside a modal dialog: Enter and Escape in its cell
// editors (text and choice) end the edit, not the dialog.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <iterator>

#include "platform/kits/report/report_control.h"
#include "platform/ui/dialog.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
const platform::ui::DialogItemTemplate kItems[] = {
    {WC_BUTTON, u"OK", IDOK, 130, 100, 50, 14, kChild | WS_TABSTOP | BS_DEFPUSHBUTTON, 0},
    {WC_BUTTON, u"Cancel", IDCANCEL, 185, 100, 50, 14, kChild | WS_TABSTOP, 0},
};
const platform::ui::DialogTemplate kTemplate = {WS_POPUP | WS_CAPTION | DS_MODALFRAME, 0, 0, 0, 240, 120, u"List",
                                                nullptr, 0, kItems, static_cast<UINT>(std::size(kItems))};

class ListDialog : public CDialog {
 public:
  ListDialog() : CDialog(&kTemplate, nullptr) {}
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    report.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, RECT{5, 5, 300, 150}, this, 99);
    report.AllowEdit(TRUE);
    report.AddColumn(new CXTPReportColumn(0, u"Name", 120));
    CXTPReportColumn* kind = report.AddColumn(new CXTPReportColumn(1, u"Kind", 120));
    kind->GetEditOptions()->AddConstraint(u"staff", 1);
    kind->GetEditOptions()->AddConstraint(u"manager", 2);
    kind->GetEditOptions()->m_bConstraintEdit = TRUE;
    auto* record = new CXTPReportRecord;
    record->AddItem(new CXTPReportRecordItemText(u"first"));
    record->AddItem(new CXTPReportRecordItemText(u"staff"));
    report.AddRecord(record);
    report.Populate();
    return TRUE;
  }
  template <class W>
  W* Editor() {
    QWidget* viewport = platform::ui::WidgetOf(report.GetSafeHwnd())->findChild<QAbstractScrollArea*>()->viewport();
    for (W* e : viewport->findChildren<W*>())
      if (e->isVisible()) return e;
    return nullptr;
  }
  CString Cell(int column) { return report.GetRecords()->GetAt(0)->GetItem(column)->GetCaption(); }
  CXTPReportControl report;
};

TEST(ReportInModalDialog, CellEditorsTakeEnterAndEscape) {
  platform::ui::EnsureApplication();
  ListDialog dlg;
  bool ran = false;
  QTimer::singleShot(0, [&] {
    ran = true;
    CXTPReportRow* row = dlg.report.GetRows()->GetAt(0);
    CXTPReportColumns* columns = dlg.report.GetColumns();
    ASSERT_TRUE(dlg.report.EditItem(row, columns->GetAt(0)));
    QLineEdit* edit = dlg.Editor<QLineEdit>();
    ASSERT_NE(edit, nullptr);
    edit->setText(u"renamed"_qs);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(dlg.report.IsEditMode());
    EXPECT_EQ(dlg.Cell(0), CString(u"renamed"));
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));

    ASSERT_TRUE(dlg.report.EditItem(row, columns->GetAt(1)));
    QComboBox* choice = dlg.Editor<QComboBox>();
    ASSERT_NE(choice, nullptr);
    choice->setCurrentIndex(1);
    QTest::keyClick(choice, Qt::Key_Escape);
    EXPECT_FALSE(dlg.report.IsEditMode());
    EXPECT_EQ(dlg.Cell(1), CString(u"staff"));
    EXPECT_TRUE(::IsWindowVisible(dlg.m_hWnd));
    dlg.EndDialog(IDOK);
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(ran);
}

}  // namespace
