// The window-free parts of the simulator's row runs: keywords and kinds, the
// Android parameter split, argument vectors, frames, the copied command line,
// the private batch file, markers and the console text.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "cmd_message_record.h"
#include "platform/base/codepage.h"
#include "platform/fs/copy.h"
#include "platform/fs/path.h"
#include "rel_path.h"
#include "row_run.h"
#include "test_env.h"
#include "test_helpers.h"

namespace {

using namespace siltra;
using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::W;
using korvath::testing::WriteFile;

TEST(RowRunKeywords, KindOfEveryKeywordForm) {
  const struct {
    const char16_t* keyword;
    int kind;
  } cases[] = {
      {u"tap", 1},
      {u"TAP", 1},
      {u"터치", 1},
      {u"Click", 1},
      {u"swipe", 2},
      {u"스크롤", 2},
      {u"android-br", 3},
      {u"BR", 3},
      {u"텍스트", 4},
      {u"캡쳐", 5},
      {u"영역비교", 6},
      {u"Android-PUSH", 7},
      {u"pull", 8},
      {u"INSTALL", 9},
      {u"install2", 10},
      {u"Android-MemCheck", 11},
      {u"SMS", 12},
      {u"Android-RUN", 13},
      {u"DosBatchCmd", 14},
      {u"conversion", 14},
      {u"UiResVerifyCmd", 15},
      {u"MakeJar", 16},
      {u"Send", 0},
      {u"RECV", 0},
      {u"", 0},
      {u"tapx", 0},
      {u"Android-TAP", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(AndroidKindOfKeyword(c.keyword), c.kind) << platform::WideToUtf8(c.keyword);
}

TEST(RowRunKeywords, WhatFitsARowType) {
  const struct {
    const char16_t* keyword;
    int type;
    bool fits;
  } cases[] = {
      {u"tap", 0, true},
      {u"anything", 2, true},
      {u"send", 1, true},
      {u"SEND(송신명령)", 1, true},
      {u"tap", 1, false},
      {u"RECV(수신명령)", 4, true},
      {u"Android-PUSH", 7, true},
      {u"android-sms", 12, true},
      {u"Android-CONVERSION", 5, false},
      {u"통신로그", 20, true},
      {u"x.bat", 3, false},
      {u"MakeJar", 16, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KeywordFitsRowType(c.keyword, c.type), c.fits) << platform::WideToUtf8(c.keyword) << " " << c.type;
}

TEST(RowRunAndroid, ParsesKeywordKindAndParameters) {
  const struct {
    const char* name;
    const char16_t* text;
    int type;
    const char16_t* title;
    bool ok;
    const char16_t* keyword;
    int kind;
    const char16_t* param1;
    const char16_t* param2;
  } cases[] = {
      {"one point", u"tap 100,200", 0, u"", true, u"tap", 1, u"100,200", u""},
      {"two points", u"TOUCH  1,2 3,4", 0, u"", true, u"TOUCH", 1, u"1,2", u"3,4"},
      {"colon form, '?' ends the first", u"SWIPE:0,0,100,50?10,10,20,20", 0, u"", true, u"SWIPE", 2, u"0,0,100,50",
       u"10,10,20,20"},
      {"push with '>' between blanks", u"PUSH a.txt > /sdcard/a.txt", 7, u"", true, u"PUSH", 7, u"a.txt",
       u"/sdcard/a.txt"},
      {"push with '>' only", u"Android-PUSH a.txt>/sdcard/b", 7, u"", true, u"Android-PUSH", 7, u"a.txt", u"/sdcard/b"},
      {"memcheck: whole text, '>' cuts it", u"MEMCHECK com.app>-a", 11, u"", true, u"MEMCHECK", 11, u"com.app", u"-a"},
      {"memcheck with a title keeps the text", u"MEMCHECK com.app>-a", 11, u"T", true, u"MEMCHECK", 11, u"com.app>-a",
       u"T"},
      {"type decides a foreign keyword", u"run.bat --x", 3, u"title", true, u"DosBatchCmd", 14, u"run.bat --x",
       u"title"},
      {"broadcast from the title", u"BR", 6, u"s:key=value", true, u"BR", 3, u"BR", u" --es key value"},
      {"no separator: no keyword", u"CAPTURE", 0, u"", true, u"", 0, u"CAPTURE", u""},
      {"no parameters end silently", u"tap ", 0, u"", false, u"tap", 0, u"", u""},
      {"conversion runs without", u"", 5, u"", true, u"CONVERSION", 14, u"", u""},
      {"a leading '?' is skipped", u"TEXT ?hello", 0, u"", true, u"TEXT", 4, u"hello", u""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    android_cmd_s cmd;
    ASSERT_EQ(ParseAndroidCommand(c.text, c.type, c.title, &cmd), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(platform::WideToUtf8(cmd.keyword), platform::WideToUtf8(c.keyword));
    EXPECT_EQ(cmd.kind, c.kind);
    EXPECT_EQ(platform::WideToUtf8(cmd.param1), platform::WideToUtf8(c.param1));
    EXPECT_EQ(platform::WideToUtf8(cmd.param2), platform::WideToUtf8(c.param2));
  }
}

TEST(RowRunAndroid, PointsRectanglesAndLongKeywords) {
  android_cmd_s cmd;
  ASSERT_TRUE(ParseAndroidCommand(u"tap 1,2 3,4", 0, u"", &cmd));
  EXPECT_EQ(cmd.pt[0].x, 1);
  EXPECT_EQ(cmd.pt[0].y, 2);
  EXPECT_EQ(cmd.pt[1].x, 3);
  EXPECT_EQ(cmd.pt[1].y, 4);
  ASSERT_TRUE(ParseAndroidCommand(u"COMPARE 10,20,30,40 1,2,3,4", 0, u"", &cmd));
  EXPECT_EQ(cmd.kind, kAndroidCompare);
  EXPECT_EQ(cmd.rc[0].left, 10);
  EXPECT_EQ(cmd.rc[0].bottom, 40);
  EXPECT_EQ(cmd.rc[1].right, 3);
  // A keyword longer than the limit is cut there and names no kind.
  const std::u16string longText = std::u16string(400, u'x') + u" 1,2";
  ASSERT_TRUE(ParseAndroidCommand(longText, 0, u"", &cmd));
  EXPECT_EQ(cmd.keyword.size(), kAndroidKeywordMax);
  EXPECT_EQ(cmd.kind, 0);
  ASSERT_TRUE(ParseAndroidCommand(std::u16string(kAndroidKeywordMax, u'y') + u"tap 1,2", 0, u"", &cmd));
  EXPECT_EQ(cmd.kind, 0);
}

TEST(RowRunAndroid, ScheduleEntryGetsKindPointsAndParameters) {
  uart_sim_item_s item;
  ASSERT_TRUE(BuildAndroidItem(u"SCROLL 0,0,10,10 5,5,6,6", 0, u"", &item));
  EXPECT_EQ(item.kind, kAndroidSwipe);
  EXPECT_EQ(item.rc[0].right, 10);
  EXPECT_EQ(item.rc[1].left, 5);
  EXPECT_EQ(platform::WideToUtf8(item.param1), "0,0,10,10");
  EXPECT_EQ(platform::WideToUtf8(item.param2), "5,5,6,6");
  uart_sim_item_s untouched;
  untouched.kind = 9;
  EXPECT_FALSE(BuildAndroidItem(u"CAPTURE", 0, u"", &untouched));  // no keyword
  EXPECT_FALSE(BuildAndroidItem(u"tap ", 0, u"", &untouched));     // no parameters
  EXPECT_EQ(untouched.kind, 9);
}

TEST(RowRunPrograms, ArgumentVectors) {
  const struct {
    const char* name;
    const char16_t* program;
    const char16_t* parameter;
    bool parameterIsFile;
    bool ok;
    std::vector<std::string> argv;
    bool detached;
  } cases[] = {
      {".cmd by the shell", u"/p/run.cmd", u"", false, true, {"/bin/sh", "/p/run.cmd"}, false},
      {"parameter stays one argument",
       u"/p/run.CMD",
       u"x y; rm -rf z",
       false,
       true,
       {"/bin/sh", "/p/run.CMD", "x y; rm -rf z"},
       false},
      {".bat detached without parameter", u"/p/go.bat", u"ignored", false, true, {"/bin/sh", "/p/go.bat"}, true},
      {".bat ignores a quoted parameter", u"/p/go.BAT", u"a\"b", false, true, {"/bin/sh", "/p/go.BAT"}, true},
      {"program and file parameter, system form",
       u"C:\\p\\tool",
       u"C:\\p\\in.txt",
       true,
       true,
       {"/p/tool", "/p/in.txt"},
       false},
      {"quote in the parameter", u"/p/tool", u"a\"b", false, false, {}, false},
      {"line break in the program", u"/p/to\nol", u"", false, false, {}, false},
      {"carriage return in the parameter", u"/p/tool", u"a\rb", false, false, {}, false},
      {"no program", u"", u"x", false, false, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    row_program_run_s run;
    ASSERT_EQ(BuildProgramRun(c.program, c.parameter, c.parameterIsFile, &run), c.ok);
    EXPECT_EQ(run.argv, c.argv);
    EXPECT_EQ(run.detached, c.detached);
  }
  row_program_run_s bat;
  ASSERT_TRUE(BuildProgramRun(u"C:\\p\\go.bat", u"x", false, &bat));
  EXPECT_EQ(platform::WideToUtf8(bat.display), "start \"C:\\p\\go.bat\"");
}

TEST(RowRunPrograms, ProgramAndParameterResolveAgainstTheirFolders) {
  const std::string dir = MakeTempDir("rowrun-resolve");
  WriteFile(dir + "/app/tools/run.cmd", "echo\n");
  WriteFile(dir + "/app/tools/in.txt", "x");
  const std::u16string app = W(dir) + u"/app\\";
  EXPECT_EQ(platform::NativePath(ResolveRowProgram(u"tools\\run.cmd", app)), dir + "/app/tools/run.cmd");
  const std::u16string full = W(dir) + u"/app/tools/run.cmd";
  EXPECT_EQ(ResolveRowProgram(full, app), full);
  bool isFile = false;
  EXPECT_EQ(platform::NativePath(ResolveRowParameter(u"in.txt", full, &isFile)), dir + "/app/tools/in.txt");
  EXPECT_TRUE(isFile);
  EXPECT_EQ(ResolveRowParameter(u"--fast", full, &isFile), u"--fast");
  EXPECT_FALSE(isFile);
  EXPECT_TRUE(IsRowProgramFile(u"a\\b.EXE"));
  EXPECT_FALSE(IsRowProgramFile(u"a.bat\\b"));
  EXPECT_FALSE(IsRowProgramFile(u"run.sh"));
}

TEST(RowRunFrames, HexWithAndWithoutMarksAndText) {
  const struct {
    const char* name;
    const char16_t* text;
    bool hex, marks;
    std::vector<BYTE> frame;
  } cases[] = {
      {"three bytes in marks", u"0a 1B-2c", true, true, {0xFD, 0x0A, 0x1B, 0x2C, 0xFE}},
      {"no marks", u"01:02", true, false, {0x01, 0x02}},
      {"text in the ANSI code page", u"AT가", false, true, {'A', 'T', 0xB0, 0xA1}},
      {"no hex digits", u"zz", true, true, {}},
      {"empty", u"", false, false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BuildRowFrame(c.text, c.hex, c.marks, 0x12FD, 0x34FE), c.frame);
  }
  const BYTE five[] = {0xFD, 0x0A, 0x1B, 0x2C, 0xFE};
  EXPECT_EQ(platform::WideToUtf8(FrameHexText(five, 5)), "FD-0A-1B-2C-FE");
  EXPECT_EQ(platform::WideToUtf8(FrameHexText(five, 0)), "");
}

TEST(RowRunCopy, CommandLineQuotesWhatExists) {
  const std::string dir = MakeTempDir("rowrun-copy");
  WriteFile(dir + "/app/bin/tool.sh", "#!/bin/sh\n");
  WriteFile(dir + "/app/bin/needed.txt", "x");
  const std::u16string app = W(dir) + u"/app/";
  const std::u16string tool = W(dir) + u"/app/bin/tool.sh";
  const struct {
    const char* name;
    std::u16string command, needed, reply;
    bool exists;
    std::u16string text;
    std::string shell;
  } cases[] = {
      {"program as given", tool, u"", u"-v", true, u"\"" + tool + u"\" -v", "'" + dir + "/app/bin/tool.sh' -v"},
      {"program under the application folder, needed file quoted", u"bin/tool.sh", u"needed.txt", u"", true,
       u"\"" + Rel2Abs(u"bin/tool.sh", app) + u"\" \"needed.txt\"",
       "'" + dir + "/app/bin/tool.sh' '" + dir + "/app/bin/needed.txt'"},
      {"nothing exists", u"adb devices", u"missing.txt", u"-l", false, u"adb devices missing.txt -l",
       "adb devices missing.txt -l"},
      {"empty command", u"", u"x", u"y", false, u"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    row_run_row_s row;
    row.command = c.command;
    row.neededFiles = c.needed;
    row.reply = c.reply;
    const copy_command_s copy = BuildCopyCommandLine(row, app);
    EXPECT_EQ(copy.programExists, c.exists);
    EXPECT_EQ(platform::WideToUtf8(copy.text), platform::WideToUtf8(c.text));
    EXPECT_EQ(copy.shellLine, c.shell);
  }
}

TEST(RowRunCopy, BatchFileIsPrivateAndGoesAway) {
  std::string path;
  {
    PrivateBatchFile file;
    ASSERT_TRUE(file.Create(CopyBatchText("'/x/y z' -v")));
    path = file.Path();
    EXPECT_EQ(path.rfind(platform::TempFolder() + "/", 0), 0u) << path;
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(ReadFile(path), "#!/bin/sh\n'/x/y z' -v\n");
    PrivateBatchFile other;
    ASSERT_TRUE(other.Create("true\n"));
    EXPECT_NE(other.Path(), path);
  }
  struct stat st {};
  EXPECT_NE(::stat(path.c_str(), &st), 0);  // removed with the object
}

TEST(RowRunConsole, MarkersAndSplitCharacters) {
  const SYSTEMTIME t = korvath::testing::SysTime(2026, 3, 4, 5, 6, 7, 89);
  EXPECT_EQ(ProcessMarkerLine(t, true, 0), "\r\n03-04 05:06:07.089 I/ZUVAZAVURA( 0): PROCESS STARTED(0)\r\n");
  EXPECT_EQ(ProcessMarkerLine(t, false, 3), "\r\n03-04 05:06:07.089 I/ZUVAZAVURA( 3): PROCESS STARTING(3)\r\n");

  platform::SetAnsiCodeSetForTesting("CP949");
  ConsoleTextDecoder d;
  EXPECT_EQ(d.Complete("a\xB0", 2), "a");  // the lead byte waits
  EXPECT_EQ(d.Complete("\xA1z\xB0\xA1", 4), "\xB0\xA1z\xB0\xA1");
  EXPECT_EQ(d.Complete("\xB0", 1), "");
  d.Reset();
  EXPECT_EQ(d.Complete("q", 1), "q");
  platform::SetAnsiCodeSetForTesting("");
}

TEST(RowRunOptions, ContextCommands) {
  const struct {
    UINT command;
    bool known;
    int run, console;
  } cases[] = {{866, true, 0, 0},  {1356, true, 0, 2}, {1350, true, 0, 1}, {1348, true, 8, 0}, {1318, true, 2, 0},
               {1319, true, 1, 0}, {374, true, 1, 0},  {783, true, 1, 0},  {639, true, 1, 0},  {1349, false, -1, -1}};
  for (const auto& c : cases) {
    int run = -1, console = -1;
    EXPECT_EQ(RowRunOptionsForCommand(c.command, &run, &console), c.known) << c.command;
    EXPECT_EQ(run, c.run) << c.command;
    EXPECT_EQ(console, c.console) << c.command;
  }
}

TEST(RowRunRunner, OneJobAtATimeAndStopEndsIt) {
  RowRunner runner;
  std::atomic<bool> sawStop{false};
  ASSERT_TRUE(runner.Start([&](std::atomic<bool>* stop) {
    while (!stop->load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    sawStop = true;
  }));
  EXPECT_TRUE(runner.Busy());
  EXPECT_FALSE(runner.Start([](std::atomic<bool>*) {}));
  runner.Stop();
  EXPECT_TRUE(sawStop);
  EXPECT_FALSE(runner.Busy());
  std::atomic<int> ran{0};
  ASSERT_TRUE(runner.Start([&](std::atomic<bool>*) { ++ran; }));
  runner.Stop();
  EXPECT_EQ(ran, 1);
}

TEST(RowRunRow, ReadsTheRecordTrimmed) {
  CCmdMessageRecord record;
  record.SetCmd(u"  run.cmd \t");
  record.SetCommandTitle(u" title ");
  record.SetTextValue(40, u" in.txt ");
  record.SetTextValue(27, u"needed.dll");
  record.SetCheckValue(5, 1);
  record.SetCheckValue(6, 1);
  record.SetCmdType(3);
  const row_run_row_s row = ReadRunRow(&record, nullptr);
  EXPECT_EQ(platform::WideToUtf8(row.command), "run.cmd");
  EXPECT_EQ(platform::WideToUtf8(row.title), "title");
  EXPECT_EQ(platform::WideToUtf8(row.reply), "in.txt");
  EXPECT_EQ(platform::WideToUtf8(row.neededFiles), "needed.dll");
  EXPECT_TRUE(row.hex);
  EXPECT_TRUE(row.consoleWindow);
  EXPECT_EQ(row.type, 3);
  EXPECT_FALSE(row.hasBaseDate);
}

TEST(RowRunAndroid, ConfirmationTexts) {
  android_confirm_s c;
  c.reverse = true;
  c.keyword = u"DosBatchCmd";
  c.modelGroup = u"G";
  c.model = u"M";
  c.date = korvath::testing::SysTime(2026, 1, 2);
  c.consoleWindow = true;
  c.srcDir = u"S";
  c.copySource = u"CS";
  c.copyTarget = u"CT";
  c.param1 = u"p1";
  c.param2 = u"p2";
  EXPECT_EQ(platform::WideToUtf8(AndroidConfirmQuestion(c)),
            "명령어를 *반대 모드로* 실행할까요 ?\n - 명령종류 : DosBatchCmd\n - 장치 : \n - 모델 : G / M\n"
            " - 기준일 : 2026-01-02\n-------------------\n주의 : 파일 복사됨\n소스(C++) 위치  : S\n"
            "파라미터/함수명 : p2\n복사 원본 : CS\n복사 타겟 : CT\n-------------------\n파일 : p1\np2\n\n"
            "명령을 *반대 모드로* 실행할까요 ?");
  c.consoleWindow = false;
  const std::string log = platform::WideToUtf8(AndroidConfirmLog(c));
  EXPECT_EQ(log.rfind("실행한 명령의 정보는 아래와 같습니다.\r\n명령 종류 : DosBatchCmd\r\n", 0), 0u);
  EXPECT_NE(log.find("주의 : 파일 이동됨( * 주의필요. 원본 삭제됨* )\r\n"), std::string::npos);
  EXPECT_EQ(log.find("반대"), std::string::npos);
  EXPECT_EQ(platform::WideToUtf8(UnsupportedCommandText(u"DOS/CMD 명령", 2, u"foo bar")),
            "Unsupported command type\n--------------------\nType = DOS/CMD 명령(2)\nParams = foo bar)");
  EXPECT_EQ(platform::WideToUtf8(AndroidConfirmDone(c)).find("Success"), std::string::npos);
}

}  // namespace
