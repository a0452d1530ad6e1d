// The nine-patch commands of the editor: their routes, the refusals without
// an image, and the check in the drawing tool through the Java stand-in.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app_run_setting.h"
#include "message_boxes.h"
#include "platform/ui/app.h"
#include "png9_editor_dlg.h"

namespace {

class NinePatchCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::ui::EnsureApplication();
    // The settings are a plain struct, so clearing the bytes makes every path in it empty. The
    // dialog receives its address and sees what a test writes there later.
    std::memset(&settings_, 0, sizeof(settings_));
    dlg_ = new CPng9EditorDlg(nullptr, nullptr, &settings_, nullptr);
    dlg_->SetExeDir(u"/nonexistent/");
    ASSERT_TRUE(dlg_->Create(nullptr));
  }
  void TearDown() override {
    delete dlg_;
    // The variable belongs to the whole process and would otherwise reach programs started by
    // later tests.
    unsetenv("KORVATH_STANDIN_RECORD");
  }
  // Cuts the text to size - 1 characters and always ends it with a zero, so size must be at least
  // 1.
  static void Copy(WCHAR* field, size_t size, const std::u16string& text) {
    const size_t n = std::min(size - 1, text.size());
    std::copy(text.begin(), text.begin() + static_cast<long>(n), field);
    field[n] = 0;
  }
  app_run_setting_s settings_;
  CPng9EditorDlg* dlg_ = nullptr;
};

TEST_F(NinePatchCommands, RoutesAndRefusalsWithoutAnImage) {
  // The routes are checked first, then three of the commands are refused, each with its own
  // wording.
  for (UINT id : {487u, 488u, 489u, 490u, 455u, 456u, 961u}) EXPECT_TRUE(CPng9EditorDlg::HasCommandRoute(id)) << id;
  korvath::testing::MessageBoxes boxes;
  dlg_->SetDocPath(u"");
  dlg_->RouteCommand(487);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.Last(), u"Please first open file or edit image.");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_TRUE(boxes.shown.back().type & MB_ICONERROR);
  dlg_->RouteCommand(455);
  EXPECT_EQ(boxes.Last(), u"Please first open file");
  dlg_->SetDocPath(u"/tmp/some_n.png");
  dlg_->RouteCommand(456);
  EXPECT_EQ(boxes.Last(), u"Please open file first.");
  EXPECT_EQ(boxes.shown.size(), 3u);
}

TEST_F(NinePatchCommands, CheckStartsTheDrawingToolWithTheSettingsFolders) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath("jdk/bin"));
  // QFile::copy carries the permissions over, so the copy can still be started.
  ASSERT_TRUE(QFile::copy(QString(KV_STANDIN_DIR) + "java", dir.path() + "/jdk/bin/java"));
  ASSERT_TRUE(QDir(dir.path()).mkpath("sdk/tools/lib"));
  for (const char* n : {"/sdk/tools/lib/draw9patch.jar", "/btn_n.9.png"}) {
    QFile f(dir.path() + n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  Copy(settings_.jdk_path, MAX_PATH, (dir.path() + "/jdk").toStdU16String());
  Copy(settings_.android_sdk_dir, MAX_PATH, (dir.path() + "/sdk").toStdU16String());
  const QString record = dir.path() + "/record";
  // Set before the command, because the started program takes its environment at launch.
  setenv("KORVATH_STANDIN_RECORD", record.toUtf8().constData(), 1);
  korvath::testing::MessageBoxes boxes;
  dlg_->SetDocPath((dir.path() + "/btn_n.9.png").toStdU16String().c_str());
  dlg_->RouteCommand(961);
  QElapsedTimer t;
  t.start();
  QByteArray got;
  // The tool runs as a process of its own, so the record is polled for up to 5 seconds. The
  // closing newline tells a finished record from a half-written one.
  while (t.elapsed() < 5000) {
    QFile f(record);
    if (f.open(QIODevice::ReadOnly) && (got = f.readAll()).endsWith('\n')) break;
    QThread::msleep(10);
  }
  // Each argument ends with a zero byte, which keeps paths with spaces in one piece.
  const QByteArray want = (dir.path() + "/jdk/bin/java").toUtf8() + '\0' + "-jar" + '\0' +
                          (dir.path() + "/sdk/tools/lib/draw9patch.jar").toUtf8() + '\0' +
                          (dir.path() + "/btn_n.9.png").toUtf8() + '\0' + '\n';
  EXPECT_EQ(got, want);
  EXPECT_TRUE(boxes.shown.empty());  // the result is not shown
}

}  // namespace
