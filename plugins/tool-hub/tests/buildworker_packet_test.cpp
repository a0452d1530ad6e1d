// Packets made from the build bot's schedule rows (the UI thread's side of a
// build): which rows give one, what is copied, and the row's results cleared.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "build_bot_wnd.h"
#include "cmd_message_record.h"
#include "platform/base/codepage.h"

namespace {

using siltra::tool_packet_s;

// A null pointer becomes the text <null>, so a missing string can be told from an empty one and a
// failed check prints something readable. Building a std::u16string from null would be undefined
// behaviour.
std::u16string Str(const TCHAR* t) { return t ? std::u16string(t) : std::u16string(u"<null>"); }

struct row_s {
  int use;
  DWORD type;
  const char16_t* command;
};

// Builds a row whose texts mostly carry stray blanks, so that trimming shows, and whose result
// columns 42 to 44 are already filled, so that a test can tell cleared results from kept ones.
std::unique_ptr<CCmdMessageRecord> Row(const row_s& r) {
  auto rec = std::make_unique<CCmdMessageRecord>();
  rec->SetNumberValue(1, 12);
  rec->SetCheckValue(3, r.use);
  rec->SetCmdType(r.type);
  rec->SetCmd(r.command);
  rec->SetAppCode(u"  APP1 ");
  rec->SetAppName(u" Tool");
  rec->SetBuildTarget(u"x64 ");
  rec->SetBuildMode(u" Debug");
  rec->SetModel(u" Tool ");
  rec->SetModelVersion(u"${DATE}_${TIME}_${COMMIT_ID}");
  rec->SetVersionFile(u" inc/version_info.h ");
  rec->SetOutDir(u" bin/${BUILDMODE}/${PRJ_NAME}.exe");
  rec->SetTextValue(37, u" make-pre a b ");
  rec->SetTextValue(40, u" post ");
  rec->SetNumberValue(38, 0.25);
  // The two delays are in seconds and the packet also carries them in milliseconds. 2.01 is chosen
  // with care: as a double, 2.01 * 1000 comes out just below 2010, so plain truncation would give
  // 2009 instead of the expected 2010.
  rec->SetNumberValue(41, 2.01);
  rec->SetNumberValue(42, 9);
  rec->SetTextValue(43, u"/old/App.sln");
  rec->SetTextValue(44, u"12:00");
  return rec;
}

TEST(BuildPacketFromRow, WhichRowsGiveAPacket) {
  siltra::CBuildBotWnd bot(0);
  struct {
    row_s row;
    int made;
  } cases[] = {
      {{1, 18, u"Main > /src/App.sln ? p=1"}, 1},
      {{0, 18, u"Main > /src/App.sln"}, 0},  // not in use
      {{1, 18, u"   "}, 0},                  // empty command text
      {{1, 11, u""}, 1},                     // command type 11 needs none
  };
  for (const auto& c : cases) {
    auto rec = Row(c.row);
    // Starts as a non-null dummy, so the check below passes for a refused row only if
    // MakeBuildPacket itself writes null.
    tool_packet_s* packet = reinterpret_cast<tool_packet_s*>(1);
    EXPECT_EQ(bot.MakeBuildPacket(nullptr, &packet, rec.get()), c.made) << platform::WideToUtf8(c.row.command);
    EXPECT_EQ(packet != nullptr, c.made == 1);
    // A row that gives no packet keeps its results.
    EXPECT_EQ(std::u16string(rec->GetSentMsg()), c.made ? u"" : u"/old/App.sln");
    EXPECT_EQ(rec->GetSentCount(), c.made ? 0.0 : 9.0);
    // Refused rows reach this call with a null packet, so FreeToolPacket has to accept null.
    siltra::FreeToolPacket(packet);
  }
  // A null record gives no packet, and the call must cope with having no list and no out pointer
  // either.
  EXPECT_EQ(bot.MakeBuildPacket(nullptr, nullptr, nullptr), 0);
}

TEST(BuildPacketFromRow, CopiesTheTrimmedTextsAndClearsTheResults) {
  siltra::CBuildBotWnd bot(0);
  // The label and '>' are dropped, then the ':' after it, then the blanks. The first '?' splits
  // the rest into /src/App.sln, 12 characters long, and p=1.
  auto rec = Row({1, 4, u"  Main >: /src/App.sln ?p=1 "});
  tool_packet_s* p = nullptr;
  ASSERT_EQ(bot.MakeBuildPacket(nullptr, &p, rec.get()), 1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(Str(p->pszCmdBody), u"/src/App.sln");
  EXPECT_EQ(p->nSendLength, 12);
  EXPECT_EQ(Str(p->pszCmdArgs), u"p=1");
  EXPECT_EQ(Str(p->pszAppCode), u"APP1");
  EXPECT_EQ(Str(p->pszAppName), u"Tool");
  EXPECT_EQ(Str(p->pszBuildTarget), u"x64");
  EXPECT_EQ(Str(p->pszBuildMode), u"Debug");
  EXPECT_EQ(Str(p->pszModel), u"Tool");
  EXPECT_EQ(Str(p->pszModelVersion), u"${DATE}_${TIME}_${COMMIT_ID}");
  EXPECT_EQ(Str(p->pszVersionFile), u"inc/version_info.h");
  EXPECT_EQ(Str(p->pszOutDir), u"bin/${BUILDMODE}/${PRJ_NAME}.exe");
  EXPECT_EQ(Str(p->pszPreCmd), u"make-pre a b");
  EXPECT_EQ(Str(p->pszPostCmd), u"post");
  EXPECT_EQ(p->bCmdType4, 1);
  EXPECT_EQ(p->nRowNo, 12);
  EXPECT_DOUBLE_EQ(p->dResponseDelayTime, 0.25);
  EXPECT_EQ(p->nResponseDelayMs, 250);
  EXPECT_DOUBLE_EQ(p->dSleepTime, 2.01);
  EXPECT_EQ(p->nSleepMs, 2010);
  // The packet points back to the row and the window without owning them, so rec is still usable
  // after the packet is freed.
  EXPECT_EQ(p->pRecord, rec.get());
  EXPECT_EQ(p->pOwner, &bot);
  EXPECT_EQ(p->nAppIndex, 0);
  // The row's old results are wiped when the packet is made, before any build has run.
  EXPECT_EQ(std::u16string(rec->GetSentMsg()), u"");
  EXPECT_EQ(std::u16string(rec->GetSentTime()), u"");
  EXPECT_EQ(rec->GetSentCount(), 0.0);
  siltra::FreeToolPacket(p);

  // Without a '>' the whole text is the path, '?' included.
  auto plain = Row({1, 18, u" /src/App.sln?p=1"});
  ASSERT_EQ(bot.MakeBuildPacket(nullptr, &p, plain.get()), 1);
  EXPECT_EQ(Str(p->pszCmdBody), u"/src/App.sln?p=1");
  // With no parameters the pointer stays null rather than pointing to an empty string.
  EXPECT_EQ(Str(p->pszCmdArgs), u"<null>");
  siltra::FreeToolPacket(p);

  // Into a list; with neither a list nor an out pointer the packet is freed.
  std::vector<tool_packet_s*> list;
  EXPECT_EQ(bot.MakeBuildPacket(&list, nullptr, rec.get()), 1);
  EXPECT_EQ(bot.MakeBuildPacket(nullptr, nullptr, rec.get()), 1);
  // Only the call that was given the list adds to it. The check is an ASSERT because list[0] is
  // read next.
  ASSERT_EQ(list.size(), 1u);
  siltra::FreeToolPacket(list[0]);
}

TEST(BuildPacketFromRow, TheBuildEnvironmentComesFromTheRunSettings) {
  siltra::CBuildBotWnd bot(0);
  app_run_setting_s settings{};
  // The settings keep raw pointers into these strings, so the strings must live as long as the bot
  // reads the settings.
  std::u16string devenv = u"/opt/vs/devenv", git = u"/usr/bin/git";
  settings.vc_build_tool = devenv.data();
  settings.git_exe_path = git.data();
  bot.SetRunSettings(&settings);
  bot.TakeBuildEnvSnapshot(bot.m_buildEnv);
  EXPECT_EQ(bot.m_buildEnv.devenvPath, devenv);
  EXPECT_EQ(bot.m_buildEnv.gitPath, git);
  // Nothing here sets a time limit, so this is the default of two hours.
  EXPECT_EQ(bot.m_buildEnv.devenvTimeoutSec, 7200u);
  // The environment points at the bot's own stop flag instead of copying it, so setting the flag
  // later still reaches a running build. The manual environment below shares the same flag.
  EXPECT_EQ(bot.m_buildEnv.stop, &bot.m_bStopJobs);
  // A manual packet takes its own snapshot.
  auto rec = Row({1, 18, u"/src/App.sln"});
  tool_packet_s* p = nullptr;
  ASSERT_EQ(bot.MakeBuildPacket(nullptr, &p, rec.get()), 1);
  EXPECT_EQ(bot.m_manualEnv.devenvPath, devenv);
  EXPECT_EQ(bot.m_manualEnv.stop, &bot.m_bStopJobs);
  siltra::FreeToolPacket(p);
  settings.git_exe_path = nullptr;  // no Git: the commit stays empty
  bot.TakeBuildEnvSnapshot(bot.m_buildEnv);
  // A null path in the settings turns into an empty string, and the value from the earlier
  // snapshot does not linger.
  EXPECT_EQ(bot.m_buildEnv.gitPath, u"");
}

}  // namespace
