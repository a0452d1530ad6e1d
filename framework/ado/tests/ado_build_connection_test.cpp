// adoBuildConnection's dialog under offscreen Qt: the installed drivers and
// data sources are listed, clicks and keys build the string, Test Connection
// tries it, OK hands it out and Cancel leaves the caller's text alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>

#include "ado_database.h"
#include "odbc_fixture.h"
#include "platform/ui/controls.h"
#include "platform/ui/win_qt.h"
#include "platform/ui/window.h"
#include "test_env.h"

namespace {

// Registered during static initialisation, before the tests start, so the ODBC set-up runs ahead
// of the first one. GoogleTest takes ownership of the object; the pointer is never read.
[[maybe_unused]] ::testing::Environment* const kOdbc =
    ::testing::AddGlobalTestEnvironment(new korvath::testing::OdbcEnvironment);

template <typename T>
T* Control(HWND dlg, int id) {
  // qobject_cast gives null when the widget is of another class than T, so a wrong id or type
  // shows up as a null pointer.
  return qobject_cast<T*>(platform::ui::WidgetOf(GetDlgItem(dlg, id)));
}

// Runs `drive` on the dialog once its modal loop runs.
void WhenShown(std::function<void(HWND)> drive) {
  // Must be queued before adoBuildConnection is called, because that call blocks in the modal loop
  // which fires this timer. The tests' lambdas capture locals by reference; that holds since the
  // blocking call is made in the same scope.
  QTimer::singleShot(0, [drive] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == "Connection Properties") return drive(platform::ui::WindowOf(w));
    ADD_FAILURE() << "no dialog";
  });
}

// The ASSERT macros return from this helper only, so after a failed click the calling lambda still
// goes on.
void ClickRow(QListWidget* list, const QString& text) {
  ASSERT_NE(list, nullptr);
  auto found = list->findItems(text, Qt::MatchExactly);
  ASSERT_EQ(found.size(), 1) << text.toStdString();
  // The rectangle is in viewport coordinates, which is why the click goes to the viewport and not
  // to the list itself.
  QRect r = list->visualItemRect(found.front());
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

class AdoBuildConnection : public ::testing::Test {
 protected:
  void SetUp() override {
    // Qt needs its application object before any widget is created.
    platform::ui::EnsureApplication();
    dir_ = korvath::testing::MakeTempDir("build_conn");
    korvath::testing::OdbcDrivers::AddDsn("KvShop", korvath::testing::kSqliteDriver, {{"Database", dir_ + "/shop.db"}});
  }
  std::string dir_;
};

TEST_F(AdoBuildConnection, ADriverAndTypedPartsMakeTheString) {
  CString result = u"before";
  std::string path = dir_ + "/typed.db";
  QString status;
  QStringList drivers, dsns;
  // Only stored here; it runs inside the adoBuildConnection call below. The lists and the status
  // are copied out because they are compared after the dialog has closed.
  WhenShown([&](HWND dlg) {
    auto* driverList = Control<QListWidget>(dlg, CADOTool::IDC_ADO_DRIVER_LIST);
    auto* dsnList = Control<QListWidget>(dlg, CADOTool::IDC_ADO_DSN_LIST);
    ASSERT_NE(driverList, nullptr);
    for (int i = 0; i < driverList->count(); ++i) drivers << driverList->item(i)->text();
    for (int i = 0; i < dsnList->count(); ++i) dsns << dsnList->item(i)->text();
    ClickRow(dsnList, "KvShop");
    ClickRow(driverList, "SQLite3");  // takes the place of the data source
    QTest::keyClicks(Control<QLineEdit>(dlg, CADOTool::IDC_ADO_DATABASE), QString::fromStdString(path));
    // The semicolon would end the value in a connection string, so the password must come out in
    // braces, as Pwd={se;cret}.
    QTest::keyClicks(Control<QLineEdit>(dlg, CADOTool::IDC_ADO_PASSWORD), "se;cret");
    QTest::mouseClick(Control<QPushButton>(dlg, CADOTool::IDC_ADO_TEST), Qt::LeftButton);
    status = Control<QLabel>(dlg, CADOTool::IDC_ADO_STATUS)->text();
    QTest::mouseClick(Control<QPushButton>(dlg, IDOK), Qt::LeftButton);
  });
  ASSERT_TRUE(CADOTool::adoBuildConnection(result));
  EXPECT_EQ(drivers, (QStringList{"SQLite3", "MariaDB"}));
  EXPECT_EQ(dsns, (QStringList{"KvShop"}));
  EXPECT_EQ(status, "Test connection succeeded.");
  // The earlier click on KvShop must leave no DSN part, and the server and port, left blank here,
  // add no part either. %hs takes the narrow path into the wide format.
  CString expected;
  expected.Format(u"Driver={SQLite3};Database=%hs;Pwd={se;cret};", path.c_str());
  EXPECT_EQ(result, expected);
  // Matching text is not enough: the driver has to accept the built string as well.
  CADODatabase db;
  EXPECT_TRUE(db.Open(result));
}

TEST_F(AdoBuildConnection, ADataSourceOpensAndAFailedTestIsShownMasked) {
  CString result;
  QString status;
  WhenShown([&](HWND dlg) {
    // OK without a choice keeps the dialog open.
    QTest::mouseClick(Control<QPushButton>(dlg, IDOK), Qt::LeftButton);
    EXPECT_EQ(Control<QLabel>(dlg, CADOTool::IDC_ADO_STATUS)->text(), "Choose a data source or a driver first.");
    ClickRow(Control<QListWidget>(dlg, CADOTool::IDC_ADO_DRIVER_LIST), "MariaDB");
    QTest::keyClicks(Control<QLineEdit>(dlg, CADOTool::IDC_ADO_SERVER), "127.0.0.1");
    // The failure relies on no database server listening on port 1 of the local machine.
    QTest::keyClicks(Control<QLineEdit>(dlg, CADOTool::IDC_ADO_PORT), "1");
    QTest::keyClicks(Control<QLineEdit>(dlg, CADOTool::IDC_ADO_PASSWORD), "hush");
    QTest::mouseClick(Control<QPushButton>(dlg, CADOTool::IDC_ADO_TEST), Qt::LeftButton);
    status = Control<QLabel>(dlg, CADOTool::IDC_ADO_STATUS)->text();
    // Choosing a data source drops the driver but keeps the typed fields, hence Server and Port
    // after DSN=KvShop in the expected result.
    ClickRow(Control<QListWidget>(dlg, CADOTool::IDC_ADO_DSN_LIST), "KvShop");
    QLineEdit* password = Control<QLineEdit>(dlg, CADOTool::IDC_ADO_PASSWORD);
    // With the field empty again, no Pwd part is written.
    password->clear();
    // Return in the connection field accepts the dialog just as OK does; nothing clicks OK a
    // second time.
    QTest::keyClick(Control<QLineEdit>(dlg, CADOTool::IDC_ADO_CONNECTION), Qt::Key_Return);
  });
  ASSERT_TRUE(CADOTool::adoBuildConnection(result));
  EXPECT_TRUE(status.startsWith("Test connection failed: ")) << status.toStdString();
  EXPECT_FALSE(status.contains("hush"));
  EXPECT_EQ(result, CString(u"DSN=KvShop;Server=127.0.0.1;Port=1;"));
}

TEST_F(AdoBuildConnection, CancelLeavesTheTextUnchanged) {
  CString result = u"kept";
  WhenShown([&](HWND dlg) {
    // A choice is made first so that there is something for Cancel to discard.
    ClickRow(Control<QListWidget>(dlg, CADOTool::IDC_ADO_DSN_LIST), "KvShop");
    QTest::keyClick(Control<QListWidget>(dlg, CADOTool::IDC_ADO_DSN_LIST), Qt::Key_Escape);
  });
  const int before = CoInitializeCount();
  EXPECT_FALSE(CADOTool::adoBuildConnection(result));
  EXPECT_EQ(result, CString(u"kept"));
  EXPECT_EQ(CoInitializeCount(), before + 1);  // left initialised for the thread
}

}  // namespace
