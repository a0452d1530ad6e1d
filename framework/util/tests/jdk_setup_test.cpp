#include "jdk_setup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::ReadFile;
using korvath::testing::W;

std::string U(const TCHAR* s) { return platform::WideToUtf8(s); }

// Keeps an environment variable and gives it back afterwards.
class SavedEnv {
 public:
  explicit SavedEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) value_ = v;
  }
  ~SavedEnv() {
    if (value_)
      setenv(name_, value_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

class JdkSetup : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = korvath::testing::MakeTempDir("jdk");
    setenv("XDG_CONFIG_HOME", (dir_ + "/config").c_str(), 1);
    unsetenv("JAVA_HOME");
    setenv("PATH", "/usr/bin:/bin", 1);
    fs::create_directories(dir_ + "/Java/jdk-17.0.2/bin");
    fs::create_directories(dir_ + "/Java/jre-8");
    Patterns(dir_ + "/Java/jdk*.*");
  }
  void TearDown() override { GfxJDKSetKitPatterns(nullptr); }
  void Patterns(const std::string& p) { GfxJDKSetKitPatterns(W(p).c_str()); }
  std::string UserFile() const { return dir_ + "/config/environment.d/60-korvath-jdk.conf"; }
  std::string Kit() const { return dir_ + "/Java/jdk-17.0.2"; }

  SavedEnv xdg_{"XDG_CONFIG_HOME"}, home_{"JAVA_HOME"}, path_{"PATH"};
  std::string dir_;
};

TEST_F(JdkSetup, NoKitAndNoForce) {
  Patterns(dir_ + "/none/jdk*.*");
  TCHAR folder[260] = u"stale";
  int changed = 7;
  CString message(u"untouched");
  EXPECT_EQ(GfxJDKDirCheckAndRegist(u"/some/kit", folder, FALSE, &message, &changed), 0);
  EXPECT_EQ(folder[0], 0);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(U(message), "untouched");
  EXPECT_FALSE(fs::exists(UserFile()));
}

TEST_F(JdkSetup, SettingsAlreadyNameTheKit) {
  TCHAR folder[260] = {};
  int changed = 7;
  EXPECT_EQ(GfxJDKDirCheckAndRegist(W(Kit()).c_str(), folder, FALSE, nullptr, &changed), 1);
  EXPECT_EQ(U(folder), Kit());
  EXPECT_EQ(changed, 0);
  EXPECT_FALSE(fs::exists(UserFile()));
}

TEST_F(JdkSetup, RegistersANewKitInTheUserFileAndTheProcess) {
  TCHAR folder[260] = {};
  int changed = 0;
  CString message;
  EXPECT_EQ(GfxJDKDirCheckAndRegist(u"/old/jdk", folder, FALSE, &message, &changed), 1);
  EXPECT_EQ(U(folder), Kit());
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(ReadFile(UserFile()), "JAVA_HOME=" + Kit() + "\nPATH=${PATH}:" + Kit() + "/bin\n");
  EXPECT_EQ(std::string(std::getenv("JAVA_HOME")), Kit());
  EXPECT_EQ(std::string(std::getenv("PATH")), "/usr/bin:/bin:" + Kit() + "/bin");
  EXPECT_NE(U(message).find("JAVA_HOME=" + Kit()), std::string::npos);
  for (const auto& e : fs::directory_iterator(dir_ + "/config/environment.d"))
    EXPECT_EQ(e.path().filename().string(), "60-korvath-jdk.conf") << "no temporary file left";

  // Run again from other settings: the user file names the kit already.
  changed = 7;
  EXPECT_EQ(GfxJDKDirCheckAndRegist(u"/old/jdk", folder, FALSE, nullptr, &changed), 1);
  EXPECT_EQ(changed, 0);
}

TEST_F(JdkSetup, JavaHomeOrPathAlreadySet) {
  setenv("JAVA_HOME", Kit().c_str(), 1);
  int changed = 7;
  EXPECT_EQ(GfxJDKDirCheckAndRegist(u"/old/jdk", nullptr, FALSE, nullptr, &changed), 1);
  EXPECT_EQ(changed, 0);
  EXPECT_FALSE(fs::exists(UserFile()));

  // A JAVA_HOME naming a missing folder counts as missing; PATH holding the
  // kit's bin (with a trailing '/') gets no PATH line.
  setenv("JAVA_HOME", (dir_ + "/gone").c_str(), 1);
  setenv("PATH", ("/usr/bin:" + Kit() + "/bin/").c_str(), 1);
  EXPECT_EQ(GfxJDKDirCheckAndRegist(u"/old/jdk", nullptr, FALSE, nullptr, &changed), 1);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(ReadFile(UserFile()), "JAVA_HOME=" + Kit() + "\n");
  EXPECT_EQ(std::string(std::getenv("PATH")), "/usr/bin:" + Kit() + "/bin/");
}

TEST_F(JdkSetup, ForceWithoutAFind) {
  Patterns(dir_ + "/none/jdk*.*");
  std::string given = dir_ + "/Java/jre-8";
  TCHAR folder[260] = {};
  int changed = 0;
  EXPECT_EQ(GfxJDKDirCheckAndRegist(W(given).c_str(), folder, TRUE, nullptr, &changed), 0);
  EXPECT_EQ(U(folder), given);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(ReadFile(UserFile()), "JAVA_HOME=" + given + "\nPATH=${PATH}:" + given + "/bin\n");
}

TEST_F(JdkSetup, FoldersThatCannotBeWrittenAreRefused) {
  fs::remove_all(dir_ + "/Java");
  for (const char* name : {"jdk$x", "jdk`x", "jdk\"x", "jdk'x", "jdk\nx"}) fs::create_directories(dir_ + "/Java/" + name);
  TCHAR folder[260] = {};
  int changed = 7;
  EXPECT_EQ(GfxJDKDirCheckAndRegist(u"/old", folder, FALSE, nullptr, &changed), 0);
  EXPECT_EQ(folder[0], 0);
  EXPECT_EQ(GfxJDKDirCheckAndRegist(W(dir_ + "/Java/jdk$x").c_str(), folder, TRUE, nullptr, &changed), 0);
  EXPECT_EQ(folder[0], 0);
  EXPECT_EQ(changed, 0);
  EXPECT_FALSE(fs::exists(UserFile()));
  // A good kit beside them is found.
  fs::create_directories(dir_ + "/Java/jdk-21");
  EXPECT_EQ(GfxJDKDirCheckAndRegist(u"/old", folder, FALSE, nullptr, &changed), 1);
  EXPECT_EQ(U(folder), dir_ + "/Java/jdk-21");
}

TEST_F(JdkSetup, PatternsAreASetting) {
  TCHAR buffer[300];
  GfxJDKSetKitPatterns(nullptr);
  const std::string def = GFX_JDK_DEFAULT_PATTERNS;
  EXPECT_EQ(GfxJDKGetKitPatterns(buffer, 300), static_cast<int>(def.size()));
  EXPECT_EQ(U(buffer), def);
  EXPECT_EQ(GfxJDKGetKitPatterns(buffer, 5), static_cast<int>(def.size()));
  EXPECT_EQ(U(buffer), "C:\\P");
  // The second pattern is tried when the first finds nothing; over-long ones are passed over.
  fs::create_directories(dir_ + "/x86/Java/jdk1.8.0");
  Patterns(dir_ + "/" + std::string(300, 'l') + "/jdk*.*;" + dir_ + "/none/jdk*.*; " + dir_ + "/x86/Java/jdk*.*");
  TCHAR folder[260] = {};
  EXPECT_EQ(GfxJDKDirCheckAndRegist(nullptr, folder, FALSE, nullptr, nullptr), 1);
  EXPECT_EQ(U(folder), dir_ + "/x86/Java/jdk1.8.0");
}

TEST_F(JdkSetup, LongKitFolderIsCutInTheOutput) {
  std::string deep = dir_ + "/" + std::string(100, 'a') + "/Java";
  std::string kit = deep + "/jdk-" + std::string(200, 'b');
  fs::create_directories(kit);
  Patterns(deep + "/jdk*.*");
  TCHAR folder[270];
  for (TCHAR& c : folder) c = u'#';
  EXPECT_EQ(GfxJDKDirCheckAndRegist(nullptr, folder, FALSE, nullptr, nullptr), 1);
  EXPECT_EQ(folder[259], 0);
  EXPECT_EQ(folder[260], u'#');
  EXPECT_EQ(U(folder), kit.substr(0, 259));
}

}  // namespace
