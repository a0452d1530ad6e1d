#include "autorun_app.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/sys/autostart.h"
#include "platform/sys/module.h"
#include "platform/sys/registry.h"
#include "platform/sys/resources.h"

namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

TEST(AutoRunApp, RegisterCheckAndRemoveWithTheDesktopEntry) {
  ASSERT_EQ(GfxRegistAutoRunAppUsingPath(u"MyTool", u"/usr/bin/mytool --tray"), 1);
  TCHAR* data = nullptr;
  DWORD size = 0;
  ASSERT_EQ(GfxIsRegisteredAutoRunApp(u"MyTool", &data, &size), 1);
  EXPECT_EQ(size, 44u);  // 22 characters, no terminator
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::u16string(data), u"/usr/bin/mytool --tray");
  std::free(data);
  EXPECT_EQ(GfxIsRegisteredAutoRunApp(u"MyTool", nullptr, nullptr), 1);

  const std::string entry = platform::AutostartEntryPath(u"MyTool");
  EXPECT_EQ(entry, platform::AutostartFolder() + "/korvath-mytool.desktop");
  EXPECT_NE(entry.find(std::getenv("XDG_CONFIG_HOME")), std::string::npos);
  const std::string text = ReadText(entry);
  EXPECT_NE(text.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
  EXPECT_NE(text.find("\nName=MyTool\n"), std::string::npos);
  EXPECT_NE(text.find("\nExec=/usr/bin/mytool --tray\n"), std::string::npos);

  EXPECT_EQ(GfxRegistAutoRunAppUsingPath(u"MyTool", u""), 1);
  EXPECT_FALSE(Exists(entry));
  EXPECT_EQ(GfxIsRegisteredAutoRunApp(u"MyTool", &data, &size), 0);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(GfxRegistAutoRunAppUsingPath(u"MyTool", nullptr), 0);
  EXPECT_EQ(GfxRegistAutoRunAppUsingPath(u"", u"/bin/true"), 0);
  EXPECT_EQ(GfxRegistAutoRunAppUsingPath(nullptr, u"/bin/true"), 0);
}

TEST(AutoRunApp, AFailedReRegistrationKeepsTheEarlierOne) {
  ASSERT_EQ(GfxRegistAutoRunAppUsingPath(u"Keeper", u"/usr/bin/keeper --first"), 1);
  const std::string entry = platform::AutostartEntryPath(u"Keeper");
  // An entry that cannot be replaced (a folder stands in its place).
  ASSERT_EQ(::rename(entry.c_str(), (entry + ".saved").c_str()), 0);
  ASSERT_EQ(::mkdir(entry.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((entry + "/x").c_str(), 0700), 0);
  EXPECT_EQ(GfxRegistAutoRunAppUsingPath(u"Keeper", u"/usr/bin/keeper --second"), 0);
  TCHAR* data = nullptr;
  DWORD size = 0;
  ASSERT_EQ(GfxIsRegisteredAutoRunApp(u"Keeper", &data, &size), 1);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(std::u16string(data), u"/usr/bin/keeper --first");
  std::free(data);
  // A name never registered before stays unregistered.
  const std::string fresh = platform::AutostartEntryPath(u"Fresh");
  ASSERT_EQ(::mkdir(fresh.c_str(), 0700), 0);
  ASSERT_EQ(::mkdir((fresh + "/x").c_str(), 0700), 0);
  EXPECT_EQ(GfxRegistAutoRunAppUsingPath(u"Fresh", u"/usr/bin/fresh"), 0);
  EXPECT_EQ(GfxIsRegisteredAutoRunApp(u"Fresh", nullptr, &size), 0);
  std::filesystem::remove_all(entry);
  std::filesystem::remove_all(fresh);
  ASSERT_EQ(::rename((entry + ".saved").c_str(), entry.c_str()), 0);
  EXPECT_EQ(GfxRegistAutoRunAppUsingPath(u"Keeper", u""), 1);
}

TEST(AutoRunApp, DeleteRunPathAndTheUsersRoot) {
  ASSERT_EQ(GfxRegistAutoRunAppUsingPath2(HKEY_CURRENT_USER, u"Mine", u"/bin/true"), 1);
  EXPECT_EQ(GfxIsRegisteredAutoRunApp2(HKEY_CURRENT_USER, u"Mine", nullptr, nullptr), 1);
  EXPECT_EQ(GfxIsRegisteredAutoRunApp(u"Mine", nullptr, nullptr), 0);  // another root
  EXPECT_TRUE(Exists(platform::AutostartEntryPath(u"Mine")));
  EXPECT_EQ(GfxRegistAutoRunAppUsingPath2(HKEY_CURRENT_USER, u"Mine", nullptr), 1);

  ASSERT_EQ(GfxRegistAutoRunAppUsingPath(u"Gone", u"/bin/true"), 1);
  EXPECT_EQ(GfxDeleteRunPath(u"Gone"), 1);
  EXPECT_FALSE(Exists(platform::AutostartEntryPath(u"Gone")));
  EXPECT_EQ(GfxIsRegisteredAutoRunApp(u"Gone", nullptr, nullptr), 0);
  EXPECT_EQ(GfxDeleteRunPath(u"NeverThere"), 1);
}

TEST(AutoRunApp, EntryFileNamesStayInTheFolder) {
  struct Row {
    std::u16string name;
    std::string file;
  } rows[] = {
      {u"../../evil", "korvath-..%2F..%2Fevil.desktop"},
      {u"a b/c", "korvath-a%20b%2Fc.desktop"},
      {u"\u00e9t\u00e9", "korvath-%C3%A9t%C3%A9.desktop"},
      // Value names compare without letter case; "Local\\" is part of the name.
      {u"MyTool", "korvath-mytool.desktop"},
      {u"\u00c9T\u00c9", "korvath-%C3%A9t%C3%A9.desktop"},
      {u"Local\\Foo", "korvath-local%5Cfoo.desktop"},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(platform::AutostartEntryPath(r.name), platform::AutostartFolder() + "/" + r.file);
    ASSERT_EQ(GfxRegistAutoRunAppUsingPath(r.name.c_str(), u"/bin/true"), 1);
    EXPECT_TRUE(Exists(platform::AutostartFolder() + "/" + r.file));
    EXPECT_EQ(GfxDeleteRunPath(r.name.c_str()), 1);
    EXPECT_FALSE(Exists(platform::AutostartFolder() + "/" + r.file));
  }
}

// One value in any letter case is one entry: registered as "MyTool", it is
// replaced by "MYTOOL" and removed by "mytool".
TEST(AutoRunApp, LetterCaseNamesOneEntry) {
  ASSERT_EQ(GfxRegistAutoRunAppUsingPath(u"MyTool", u"/bin/true"), 1);
  ASSERT_EQ(GfxRegistAutoRunAppUsingPath(u"MYTOOL", u"/bin/false"), 1);
  int entries = 0;
  if (DIR* d = ::opendir(platform::AutostartFolder().c_str())) {
    while (dirent* e = ::readdir(d)) entries += std::string(e->d_name).rfind("korvath-mytool", 0) == 0;
    ::closedir(d);
  }
  EXPECT_EQ(entries, 1);
  EXPECT_EQ(GfxDeleteRunPath(u"mytool"), 1);
  EXPECT_FALSE(Exists(platform::AutostartEntryPath(u"MyTool")));
}

TEST(AutoRunApp, ExecLineQuotesByTheDesktopEntryRules) {
  // A program whose path holds a blank, named as a whole.
  const std::string dir = std::string(std::getenv("HOME")) + "/my apps";
  ::mkdir(dir.c_str(), 0700);
  std::ofstream(dir + "/run it") << "#!/bin/sh\n";
  const std::u16string whole = platform::Utf8ToWide(dir + "/run it");
  struct Row {
    std::u16string command;
    std::string exec;
  } rows[] = {
      {u"/usr/bin/tool -x", "/usr/bin/tool -x"},
      {u"\"/opt/my tool/run\" --name \"a b\"", "\"/opt/my tool/run\" --name \"a b\""},
      {u"/bin/echo 100% $HOME", "/bin/echo 100%% \"\\\\$HOME\""},
      {u"/bin/echo C:\\dir", "/bin/echo \"C:\\\\\\\\dir\""},
      {u"/bin/echo it's", "/bin/echo \"it's\""},
      {u"/bin/echo \"\"", "/bin/echo \"\""},
      {whole, "\"" + dir + "/run it\""},
  };
  for (const auto& r : rows) EXPECT_EQ(platform::AutostartExecLine(r.command), r.exec) << r.exec;
}

TEST(AutoRunApp, ExtractResourceThroughATemporaryFile) {
  static const char kBytes[] = "\x01\x02payload\x00tail";
  HMODULE program = GetModuleHandle(nullptr);
  ASSERT_TRUE(platform::RegisterResource(program, u"BIN", MAKEINTRESOURCE(501), kBytes, sizeof kBytes - 1));
  ASSERT_TRUE(platform::RegisterResource(program, u"BIN", MAKEINTRESOURCE(502), kBytes, 0));
  const std::string file = std::string(std::getenv("HOME")) + "/extract.bin";
  const std::u16string path = platform::Utf8ToWide(file);
  std::ofstream(file) << "old";
  EXPECT_EQ(GfxExtractBinResourceToFile(program, u"BIN", 0x10000 + 501, path.c_str()), sizeof kBytes - 1);
  EXPECT_EQ(ReadText(file), std::string(kBytes, sizeof kBytes - 1));
  EXPECT_FALSE(Exists(file + ".tmp"));
  // Missing, empty and unwritable give 0 and leave the file.
  EXPECT_EQ(GfxExtractBinResourceToFile(program, u"BIN", 503, path.c_str()), 0u);
  EXPECT_EQ(GfxExtractBinResourceToFile(program, u"BIN", 502, path.c_str()), 0u);
  EXPECT_EQ(GfxExtractBinResourceToFile(program, u"BIN", 501, u"/no/such/folder/x.bin"), 0u);
  EXPECT_EQ(GfxExtractBinResourceToFile(program, u"BIN", 501, nullptr), 0u);
  EXPECT_EQ(ReadText(file), std::string(kBytes, sizeof kBytes - 1));
}

}  // namespace
