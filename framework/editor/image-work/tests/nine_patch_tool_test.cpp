// The outside nine-patch drawing tool: which Java program and archive are
// taken, the argument vector it is started with, and the refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui_nine_patch.h"

namespace {

class NinePatchTool : public testing::Test {
 protected:
  void SetUp() override {
    record_ = dir_.path() + "/record";
    setenv("KORVATH_STANDIN_RECORD", record_.toUtf8().constData(), 1);
    // A JDK folder holding bin/java (the stand-in) and an SDK with the archive.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("jdk/bin"));
    ASSERT_TRUE(QFile::copy(QString(KV_STANDIN_DIR) + "java", dir_.path() + "/jdk/bin/java"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath("sdk/tools/lib"));
    Touch("sdk/tools/lib/draw9patch.jar");
    ASSERT_TRUE(QDir(dir_.path()).mkpath("exe"));
    Touch("exe/draw9patch.jar");
    Touch("btn.9.png");
  }
  void TearDown() override { unsetenv("KORVATH_STANDIN_RECORD"); }
  void Touch(const char* name) {
    QFile f(dir_.path() + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  std::u16string P(const char* name) const { return (dir_.path() + "/" + name).toStdU16String(); }
  // The argument vector the stand-in recorded (it starts without waiting).
  std::vector<std::string> Recorded() {
    QElapsedTimer t;
    t.start();
    QFile f(record_);
    while (t.elapsed() < 5000) {
      if (f.exists() && f.open(QIODevice::ReadOnly)) {
        const QByteArray all = f.readAll();
        f.close();
        if (all.endsWith('\n')) {
          std::vector<std::string> args;
          for (const QByteArray& a : all.chopped(1).split('\0'))
            if (!a.isEmpty()) args.push_back(a.toStdString());
          QFile::remove(record_);
          return args;
        }
      }
      QThread::msleep(10);
    }
    return {};
  }
  QTemporaryDir dir_;
  QString record_;
};

TEST_F(NinePatchTool, DefaultPathsFromTheJdkAndSdkFolders) {
  // "<jdk>\bin\java.exe" is found as ".../bin/java".
  const std::u16string jdk = P("jdk"), sdk = P("sdk") + u"\\", exe = P("exe");
  ASSERT_EQ(GfxOpenNinePatchTool(P("btn.9.png").c_str(), nullptr, nullptr, jdk.c_str(), sdk.c_str(), exe.c_str()), 1);
  const std::vector<std::string> want{(dir_.path() + "/jdk/bin/java").toStdString(), "-jar",
                                      (dir_.path() + "/sdk/tools/lib/draw9patch.jar").toStdString(),
                                      (dir_.path() + "/btn.9.png").toStdString()};
  EXPECT_EQ(Recorded(), want);
  // Without the SDK's archive, the program folder's.
  QFile::remove(dir_.path() + "/sdk/tools/lib/draw9patch.jar");
  ASSERT_EQ(GfxOpenNinePatchTool(P("btn.9.png").c_str(), nullptr, nullptr, jdk.c_str(), sdk.c_str(), exe.c_str()), 1);
  const std::vector<std::string> args = Recorded();
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[2], (dir_.path() + "/exe/draw9patch.jar").toStdString());
  // Whether both are there, without starting anything.
  EXPECT_EQ(GfxNinePatchToolExists(nullptr, nullptr, jdk.c_str(), sdk.c_str(), exe.c_str()), 1);
  QFile::remove(dir_.path() + "/exe/draw9patch.jar");
  EXPECT_EQ(GfxNinePatchToolExists(nullptr, nullptr, jdk.c_str(), sdk.c_str(), exe.c_str()), 0);
  // No Java in the JDK folder and none on PATH.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", "/nonexistent-korvath", 1);
  EXPECT_EQ(GfxNinePatchToolExists(nullptr, P("btn.9.png").c_str(), P("nojdk").c_str(), nullptr, nullptr), 0);
  setenv("PATH", oldPath.c_str(), 1);
  EXPECT_FALSE(QFile::exists(record_));
}

TEST_F(NinePatchTool, GivenPathsPathLookupAndRefusals) {
  Touch("my tool.jar");
  const std::u16string java = P("jdk/bin/java.exe"), jar = P("my tool.jar");
  // A name with a blank stays one argument.
  ASSERT_EQ(GfxOpenNinePatchTool(P("btn.9.png").c_str(), java.c_str(), jar.c_str(), nullptr, nullptr, nullptr), 1);
  std::vector<std::string> args = Recorded();
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[2], (dir_.path() + "/my tool.jar").toStdString());

  // A Java program that is nowhere: found as "java" on PATH.
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir_.path() + "/jdk/bin:" + QString::fromStdString(oldPath)).toUtf8().constData(), 1);
  EXPECT_EQ(GfxOpenNinePatchTool(P("btn.9.png").c_str(), u"C:\\NoJdk\\bin\\java.exe", jar.c_str(), nullptr, nullptr,
                                 nullptr),
            1);
  args = Recorded();
  ASSERT_EQ(args.size(), 4u);
  EXPECT_EQ(args[0], (dir_.path() + "/jdk/bin/java").toStdString());
  setenv("PATH", "/nonexistent-korvath", 1);
  EXPECT_EQ(GfxOpenNinePatchTool(P("btn.9.png").c_str(), u"C:\\NoJdk\\bin\\java.exe", jar.c_str(), nullptr, nullptr,
                                 nullptr),
            0);
  setenv("PATH", oldPath.c_str(), 1);

  // Missing image, archive or program: not started.
  EXPECT_EQ(GfxOpenNinePatchTool(P("none.9.png").c_str(), java.c_str(), jar.c_str(), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(GfxOpenNinePatchTool(nullptr, java.c_str(), jar.c_str(), nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(GfxOpenNinePatchTool(P("btn.9.png").c_str(), java.c_str(), P("none.jar").c_str(), nullptr, nullptr,
                                 nullptr),
            0);
  // A plain file that is no program does not count as Java.
  EXPECT_EQ(GfxOpenNinePatchTool(P("btn.9.png").c_str(), jar.c_str(), jar.c_str(), nullptr, nullptr, nullptr), 0);
  EXPECT_FALSE(QFile::exists(record_));
}

}  // namespace
