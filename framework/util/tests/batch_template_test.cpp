#include "batch_template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;
using korvath::testing::Lines;
using korvath::testing::ReadFile;
using korvath::testing::W;
using korvath::testing::WriteFile;

// The arguments by name; unset texts are null.
struct Batch {
  std::u16string tool, group, model, exe, pkg, res, git, so, resRel, subRel, exe2, pkg2, res2, git2, so2, resRel2,
      subRel2, cur, src, out, copyOrg, copyTarget, device, param, param2;
  std::vector<std::u16string*> given;
  SYSTEMTIME time{2024, 3, 4, 7, 9, 5, 6, 0};
  BOOL commentOut = TRUE;
  int wildcard = 0, runMode = 3;
  BOOL scan = FALSE;
  int refused = -1;

  void Set(std::u16string* field, const std::string& value) {
    *field = W(value);
    given.push_back(field);
  }
  LPCTSTR P(std::u16string* field) const {
    return std::find(given.begin(), given.end(), field) != given.end() ? field->c_str() : nullptr;
  }
  int Run(const std::string& templ, const std::string& output) {
    std::u16string t = W(templ), o = W(output);
    return GfxRemovePauseCmdInBathcFile(
        t.c_str(), o.c_str(), P(&tool), P(&group), P(&model), P(&exe), P(&pkg), P(&res), P(&git), P(&so), P(&resRel),
        P(&subRel), P(&exe2), P(&pkg2), P(&res2), P(&git2), P(&so2), P(&resRel2), P(&subRel2), P(&cur), P(&src),
        P(&out), P(&copyOrg), P(&copyTarget), P(&device), P(&param), P(&param2), &time, commentOut, wildcard, runMode,
        scan, &refused);
  }
};

class BatchTemplate : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = korvath::testing::MakeTempDir("batch-template"); }
  // Runs a template text and gives the output lines.
  std::vector<std::string> RunLines(Batch& b, const std::string& templ, int* kept = nullptr) {
    WriteFile(dir_ + "/t.bat", templ);
    int n = b.Run(dir_ + "/t.bat", dir_ + "/out.bat");
    if (kept) *kept = n;
    return Lines(ReadFile(dir_ + "/out.bat"));
  }
  std::string dir_;
};

TEST_F(BatchTemplate, DropsPauseAndCommentLines) {
  Batch b;
  b.Set(&b.out, "C:\\out");
  int kept = 0;
  std::vector<std::string> lines =
      RunLines(b, "  pause\npause > nul\r\nrem build\nREM  x\nremark\n\n   \n@echo off\ncopy {EXE_FILE_NAME} {OUT_DIR}\n",
               &kept);
  EXPECT_EQ(kept, 4);
  EXPECT_EQ(lines, (std::vector<std::string>{"pause > nul", "remark", "@echo off", "REM copy {EXE_FILE_NAME} C:\\out"}));
  EXPECT_EQ(b.refused, 0);

  // Without the comment-out flag the placeholder just stays.
  b.commentOut = FALSE;
  lines = RunLines(b, "copy {EXE_FILE_NAME} {OUT_DIR}\n");
  EXPECT_EQ(lines, std::vector<std::string>{"copy {EXE_FILE_NAME} C:\\out"});
}

TEST_F(BatchTemplate, EveryPlainPlaceholder) {
  Batch b;
  b.Set(&b.tool, "C:\\tools");
  b.Set(&b.group, "G1");
  b.Set(&b.model, "M7");
  b.Set(&b.exe, "app.exe");
  b.Set(&b.exe2, "app2.exe");
  b.Set(&b.cur, "C:\\cur");
  b.Set(&b.src, "C:\\src");
  b.Set(&b.out, "C:\\out");
  b.Set(&b.copyOrg, "D:\\org");
  b.Set(&b.copyTarget, "E:\\tgt");
  b.Set(&b.device, "/sdcard/app");
  b.Set(&b.param, "-v");
  b.Set(&b.param2, "-q");
  b.Set(&b.git, "C:\\git");
  b.Set(&b.subRel, "sub");
  struct Case {
    const char* line;
    const char* expected;
  } cases[] = {
      {"{YYYY}/{YY}/{MM}/{DD}", "2024/24/03/07"},
      {"{DATE} {BASE_DATE} {DATE2} {TIME}", "2024-03-07 2024-03-07 24-03-07 090506"},
      {"{MODEL} {MODEL_GROUP} {MODEL}", "M7 G1 M7"},
      {"{CUR_DIR} {SRC_DIR} {OUT_DIR}", "C:\\cur C:\\src C:\\out"},
      {"{COPY_ORG_DIR}|{COPY_SRC_DIR}|{COPY_ORG_DRIVE}|{COPY_SRC_DRIVE}", "D:\\org\\|D:\\org\\|D|D"},
      {"{COPY_TARGET_DIR}|{COPY_OUT_DIR}|{DEVICE_TARGET_DIR}", "E:\\tgt|E:\\tgt|/sdcard/app"},
      {"run {PARAM} {PARAM2} {RUN_MODE}", "run -v -q 3"},
      {"{TOOL_PATH}\\x {EXE_FILE_NAME} {EXE_FILE_NAME2}", "C:\\tools\\x app.exe app2.exe"},
      {"copy x {GIT_TARGET_DIR}\\{SUB_RELEASE_DIR} {SO_DIST_DIR}", "copy x C:\\git\\sub {SO_DIST_DIR}"},
      {"copy x {RELEASE_DIR} {RELEASE_DIR2}", "copy x {RELEASE_DIR} {RELEASE_DIR2}"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = RunLines(b, std::string(c.line) + "\n");
    EXPECT_EQ(lines, std::vector<std::string>{c.expected}) << c.line;
  }
  // {TOOL_PATH} without a tool path is emptied.
  Batch none;
  EXPECT_EQ(RunLines(none, "x{TOOL_PATH}y {MODEL}\n"), std::vector<std::string>{"xy {MODEL}"});
}

TEST_F(BatchTemplate, EncodingsOfTemplateAndOutput) {
  Batch b;
  b.Set(&b.model, "모델");
  const std::string ansi = platform::WideToAnsi(W("복사 모델"));
  struct Case {
    std::string templ;
    std::string expected;
  } cases[] = {
      {"\xEF\xBB\xBF" "복사 {MODEL}\n", "\xEF\xBB\xBF" "복사 모델\r\n"},
      {"복사 {MODEL}\n", "복사 모델\r\n"},  // UTF-8 without its mark stays so
      {platform::WideToAnsi(W("복사 {MODEL}\n")), ansi + "\r\n"},
  };
  for (const Case& c : cases) {
    WriteFile(dir_ + "/e.bat", c.templ);
    EXPECT_EQ(b.Run(dir_ + "/e.bat", dir_ + "/e.out"), 1);
    EXPECT_EQ(ReadFile(dir_ + "/e.out"), c.expected);
  }
  // Lines are cut at 999 characters.
  WriteFile(dir_ + "/long.bat", std::string(1200, 'x') + "\n");
  EXPECT_EQ(b.Run(dir_ + "/long.bat", dir_ + "/long.out"), 1);
  EXPECT_EQ(ReadFile(dir_ + "/long.out"), std::string(999, 'x') + "\r\n");
}

TEST_F(BatchTemplate, FilesAndFoldersOfTheCopySource) {
  std::string org = dir_ + "/org";
  WriteFile(org + "/a.png", "1");
  WriteFile(org + "/btn_n.png", "1");
  WriteFile(org + "/img/b.png", "1");
  WriteFile(org + "/img/c_n.png", "1");
  fs::create_directories(org + "/empty");
  Batch b;
  b.Set(&b.copyOrg, org);
  b.scan = TRUE;
  std::vector<std::string> lines = RunLines(b, "copy {COPY_ORG_FILES} T:\\{SUB_DIRW}\\{REL_PATH} x/{SUB_DIRS}\n");
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "copy " + org + "\\a.png T:\\a.png x",
                       "copy " + org + "\\btn_n.png T:\\btn_n.png x",
                       "copy " + org + "\\img\\b.png T:\\img\\img\\b.png x/img",
                       "copy " + org + "\\img\\c_n.png T:\\img\\img\\c_n.png x/img",
                   }));
  // Subfolders alone: one line per subfolder of the copy source.
  lines = RunLines(b, "mkdir T:\\{SUB_DIRW}\n");
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"mkdir T:\\empty", "mkdir T:\\img"}));

  // Clock controls: few files on top, the hand folders are gathered too.
  std::string clock = dir_ + "/clock";
  WriteFile(clock + "/face.png", "1");
  WriteFile(clock + "/hour/h.png", "1");
  WriteFile(clock + "/minute/m.png", "1");
  Batch c;
  c.Set(&c.copyOrg, clock);
  lines = RunLines(c, "copy {COPY_ORG_FILES}\n");
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"copy " + clock + "\\face.png", "copy " + clock + "\\hour\\h.png",
                                             "copy " + clock + "\\minute\\m.png"}));
}

TEST_F(BatchTemplate, ListPlaceholders) {
  Batch b;
  b.Set(&b.pkg, "a.pkg; b.pkg");
  b.Set(&b.git, "G:\\git");
  b.Set(&b.so, "S:\\so");
  b.Set(&b.res2, "r.res");
  b.Set(&b.resRel2, "R:\\rel2");
  int kept = 0;
  std::vector<std::string> lines = RunLines(b,
                                            "copy {UI_PKG_FILES} {GIT_TARGET_DIR} {SO_DIST_DIR}\n"
                                            "copy {UI_RES_FILES2} {RES_RELEASE_DIR2}\n"
                                            "copy {UI_RES_FILES} {GIT_TARGET_DIR}\n",
                                            &kept);
  EXPECT_EQ(kept, 3);
  EXPECT_EQ(lines, (std::vector<std::string>{"copy a.pkg G:\\git S:\\so", "copy b.pkg G:\\git S:\\so",
                                             "copy r.res R:\\rel2", "REM copy {UI_RES_FILES} G:\\git"}));
}

TEST_F(BatchTemplate, WildcardLines) {
  std::string src = dir_ + "/w";
  WriteFile(src + "/a.txt", "1");
  WriteFile(src + "/b.log", "1");
  WriteFile(src + "/s/c.txt", "1");
  Batch b;
  b.Set(&b.cur, dir_);
  b.wildcard = 2;
  std::vector<std::string> lines = RunLines(b, "copy w\\*.txt out\\\n");
  EXPECT_EQ(lines, std::vector<std::string>{"copy w\\a.txt out\\"});
  lines = RunLines(b, "copy \"" + src + "\\*.*d2\" \"out\\*.dir\"\n");
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"copy \"" + src + "\\a.txt\" \"out\\*.dir\"",
                                             "copy \"" + src + "\\b.log\" \"out\\*.dir\"",
                                             "copy \"" + src + "\\s\\c.txt\" \"out\\s/\""}));
  // Nothing matches: the line is written commented out; mode 0 leaves "*." alone.
  lines = RunLines(b, "del w\\*.obj\n");
  EXPECT_EQ(lines, std::vector<std::string>{"REM del w\\*.obj"});
  b.wildcard = 0;
  lines = RunLines(b, "del w\\*.obj\n");
  EXPECT_EQ(lines, std::vector<std::string>{"del w\\*.obj"});
}

TEST_F(BatchTemplate, ValuesThatChangeACommandLineAreRefused) {
  Batch b;
  b.Set(&b.model, "x & del /q C:\\");
  b.Set(&b.out, "C:\\out");
  b.Set(&b.param, "%PATH%");
  b.Set(&b.pkg, "ok.pkg;bad|x.pkg");
  int kept = 0;
  std::vector<std::string> lines =
      RunLines(b, "echo {MODEL} {OUT_DIR}\necho {OUT_DIR}\nrun {PARAM}\ncopy {UI_PKG_FILES} T:\\\n", &kept);
  EXPECT_EQ(kept, 4);
  EXPECT_EQ(lines, (std::vector<std::string>{"REM echo {MODEL} C:\\out", "echo C:\\out", "REM run {PARAM}",
                                             "copy ok.pkg T:\\", "REM copy {UI_PKG_FILES} T:\\"}));
  EXPECT_EQ(b.refused, 3);

  // Names found in a folder.
  std::string org = dir_ + "/org";
  WriteFile(org + "/good.png", "1");
  WriteFile(org + "/100%.png", "1");
  WriteFile(org + "/a;b.png", "1");
  Batch c;
  c.Set(&c.copyOrg, org);
  lines = RunLines(c, "copy {COPY_ORG_FILES} T:\\\n");
  std::sort(lines.begin(), lines.end());
  EXPECT_EQ(lines, (std::vector<std::string>{"REM copy {COPY_ORG_FILES} T:\\", "REM copy {COPY_ORG_FILES} T:\\",
                                             "copy " + org + "\\good.png T:\\"}));
  EXPECT_EQ(c.refused, 2);
  for (const char* bad : {"\"", "&", "|", "<", ">", "^", "%", "`", "$", ";", "\r", "\n"}) {
    Batch d;
    d.Set(&d.model, std::string("a") + bad + "b");
    EXPECT_EQ(RunLines(d, "echo {MODEL}\n"), std::vector<std::string>{"REM echo {MODEL}"}) << bad;
    EXPECT_EQ(d.refused, 1);
  }
}

TEST_F(BatchTemplate, BadInputWritesNothing) {
  Batch b;
  WriteFile(dir_ + "/good.out", "keep");
  EXPECT_EQ(b.Run(dir_ + "/missing.bat", dir_ + "/good.out"), 0);
  EXPECT_EQ(ReadFile(dir_ + "/good.out"), "keep");
  WriteFile(dir_ + "/t.bat", "echo\n");
  EXPECT_EQ(b.Run(dir_ + "/t.bat", dir_ + "/no/such/folder/out.bat"), 0);
  EXPECT_FALSE(fs::exists(dir_ + "/no"));
  EXPECT_EQ(b.Run(dir_ + "/t.bat", dir_ + "/" + std::string(300, 'n') + ".bat"), 0);
  std::u16string t = W(dir_ + "/t.bat");
  EXPECT_EQ(GfxRemovePauseCmdInBathcFile(t.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr, nullptr, TRUE, 0, 0, FALSE),
            0);
  // An empty template gives an empty output.
  WriteFile(dir_ + "/empty.bat", "");
  EXPECT_EQ(b.Run(dir_ + "/empty.bat", dir_ + "/empty.out"), 0);
  EXPECT_EQ(ReadFile(dir_ + "/empty.out"), "");
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_EQ(e.path().extension().string() == ".tmp", false) << e.path();
}

}  // namespace
