// Generator modules: a fake module staged into a temporary PlugIn folder,
// the files that are refused, the calls and callbacks across the contract,
// and the ranking of a module's counts.
#include "sub_modules.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "test_env.h"

using namespace murvane;
namespace fs = std::filesystem;

namespace {

std::u16string W(const std::string& s) { return platform::Utf8ToWide(s); }
std::string U(const std::u16string& s) { return platform::WideToUtf8(s); }

// A program folder with a PlugIn folder holding copies of the fake module.
class SubModules : public ::testing::Test {
 protected:
  // The modes are set outright because the host judges folders by their permission bits, and what
  // a temporary folder starts with depends on how it was made. The program folder is switched
  // last, when the PlugIn folder already exists.
  void SetUp() override {
    root_ = korvath::testing::MakeTempDir("tql");
    ::chmod(root_.c_str(), 0755);
    plugIn_ = root_ + "/PlugIn";
    fs::create_directory(plugIn_);
    ::chmod(plugIn_.c_str(), 0755);
    platform::SetProgramFolderForTesting(root_);
  }
  // The program folder set in SetUp belongs to the process, not to the fixture object, so it has
  // to be set again before another test runs.
  void TearDown() override { platform::SetProgramFolderForTesting(""); }

  // Copies the fake module under the given file name and returns the native path. The mode is
  // applied by chmod after the copy because the umask does not filter chmod: a mode such as 0775
  // or 0757 arrives with its write bits intact.
  std::string Stage(const std::string& name, mode_t mode = 0755) {
    const std::string path = plugIn_ + "/" + name;
    fs::copy_file(KV_FAKE_TQL_MODULE, path, fs::copy_options::overwrite_existing);
    ::chmod(path.c_str(), mode);
    return path;
  }

  std::string root_, plugIn_;
};

TEST_F(SubModules, NamesComeFromTheFileNamesThatMayBeLoaded) {
  // Both outputs start with text so that an empty search has to clear them; leaving them alone
  // would fail.
  std::u16string list = u"old", first = u"old";
  FindSubModules(list, first);
  EXPECT_EQ(list, u"") << "no file matches";
  EXPECT_EQ(first, u"");

  // The inner dot belongs to the name: only the prefix and the last suffix are cut, which leaves
  // "a.b".
  Stage("TQL_a.b.dll");
  Stage("TQL_Fake.so");
  Stage("TQL_Fake.dll");                   // the same module under the other suffix: listed once
  Stage("TQL_Open.so", 0775);              // group-writable
  Stage("TQL_World.so", 0757);             // world-writable
  Stage("Other.so");                       // not the prefix
  // A folder and a symbolic link with matching names: the name alone is not enough to be listed.
  fs::create_directory(plugIn_ + "/TQL_Dir.so");
  fs::create_symlink(KV_FAKE_TQL_MODULE, plugIn_ + "/TQL_Link.so");
  // The order of a folder listing is not fixed, so the names are sorted before comparing.
  // Uppercase "F" sorts before lowercase "a".
  std::vector<std::u16string> names = ListSubModules(platform::ProgramFolderW());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Fake", u"a.b"}));
  // The joined text follows the listing order, so only order-free facts are checked: its length of
  // 8, a separator, and that it begins with the name returned as first.
  FindSubModules(list, first);
  EXPECT_EQ(list.size(), std::u16string(u"Fake;a.b").size());
  EXPECT_NE(list.find(u';'), std::u16string::npos);
  EXPECT_TRUE(first == u"Fake" || first == u"a.b");
  EXPECT_EQ(list.substr(0, first.size()), first);
  EXPECT_EQ(SubModulePath(u"a.b"), platform::ProgramFolderW() + u"PlugIn\\TQL_a.b.dll");
}

TEST_F(SubModules, RefusedFilesAreNeverLoaded) {
  const std::string outsideFolder = korvath::testing::MakeTempDir("tql-outside");
  ::chmod(outsideFolder.c_str(), 0755);
  // The copy is a proper module in a folder with mode 0755, so its location is what sets these
  // cases apart.
  fs::copy_file(KV_FAKE_TQL_MODULE, outsideFolder + "/TQL_Fake.so");
  Stage("TQL_Open.so", 0775);
  fs::create_symlink(KV_FAKE_TQL_MODULE, plugIn_ + "/TQL_Link.so");
  // The path through this link begins with the PlugIn folder's own text, yet the file lies
  // elsewhere; comparing path prefixes alone would let it through.
  fs::create_symlink(outsideFolder, plugIn_ + "/sub");
  struct Case {
    std::u16string path;
    const char* why;
  } cases[] = {
      {W(plugIn_) + u"\\TQL_Open.dll", "group-writable"},
      {W(plugIn_) + u"\\TQL_Link.dll", "a symbolic link"},
      {W(outsideFolder) + u"\\TQL_Fake.dll", "outside the PlugIn folder"},
      {W(plugIn_) + u"\\sub\\TQL_Fake.dll", "in a folder reached through the PlugIn folder"},
      {W(plugIn_) + u"\\TQL_None.dll", "missing"},
      {u"", "no path"},
  };
  // One host serves all cases, so each refusal must also leave it without a module, capabilities
  // or info text.
  SubModuleHost host;
  for (const Case& c : cases) {
    EXPECT_EQ(host.Bind(c.path), nullptr) << c.why;
    EXPECT_FALSE(host.CanGenerate()) << c.why;
    EXPECT_EQ(host.Info(), u"") << c.why;
  }
  EXPECT_NE(ModuleFileRefusal(plugIn_ + "/TQL_Open.so", plugIn_), "");

  // A PlugIn folder others may write into makes every module in it suspect.
  Stage("TQL_Fake.so");
  ::chmod(plugIn_.c_str(), 0777);
  // The file itself has mode 0755 here; only the folder's mode stands against it. The same path
  // binds below once the folder is back to 0755, so a refusal is not remembered.
  EXPECT_EQ(host.Bind(SubModulePath(u"Fake")), nullptr);
  ::chmod(plugIn_.c_str(), 0755);
  EXPECT_NE(host.Bind(SubModulePath(u"Fake")), nullptr);
}

TEST_F(SubModules, BindingCallsSetDirsAndModuleInfoWithinEachCapacity) {
  Stage("TQL_Fake.so");
  SubModuleHost host;
  ASSERT_NE(host.Bind(SubModulePath(u"Fake")), nullptr) << "the \".dll\" name finds the \".so\"";
  for (const char* name : {"TARVEL_STK_SetDirs", "TARVEL_STK_GetModuleInfo", "TARVEL_STK_GenerateLottoBatNum",
                           "TARVEL_STK_CombineLottoNum", "TARVEL_STK_ModuleClose"})
    EXPECT_TRUE(host.HasExport(name)) << name;
  EXPECT_FALSE(host.HasExport("TARVEL_STK_CalcLottoCandidateNum")) << "a missing export stays unbound";
  // The second text is 200 characters long in the module: the 50-character buffer ends it at 49.
  EXPECT_EQ(host.Info(), u"Fake(1.0) - Maker(" + std::u16string(49, u'x') + u")");

  // Loading another frees the first; freeing clears everything.
  Stage("TQL_Other.so");
  // Bound without a Free in between: the host itself has to let go of the module it already holds.
  EXPECT_NE(host.Bind(SubModulePath(u"Other")), nullptr);
  host.Free();
  EXPECT_EQ(host.Handle(), nullptr);
  EXPECT_FALSE(host.CanCombine());
  // Refreshing after Free must give an empty text, not the info read from the module that is gone.
  EXPECT_EQ(host.RefreshInfo(), u"");
}

// Fills the number array and the comma-separated text from the same numbers, so a lookup by either
// finds the same draw. The text has no padding: 1, 2, 3 becomes "1,2,3".
LottoDrawRow Draw(int nth, std::array<int, 6> nums) {
  LottoDrawRow row;
  row.nth = nth;
  row.bat_type = 1;
  std::string text;
  for (int i = 0; i < 6; ++i) {
    row.num[i] = nums[static_cast<std::size_t>(i)];
    text += (i ? "," : "") + std::to_string(nums[static_cast<std::size_t>(i)]);
  }
  row.nums = text;
  return row;
}

TEST_F(SubModules, GenerationReplacesTheGamesAndRanksTheModulesCounts) {
  Stage("TQL_Fake.so");
  SubModuleHost host;
  ASSERT_NE(host.Bind(SubModulePath(u"Fake")), nullptr);
  // Against the game 1 to 6 these draws share 3, 0 and 4 numbers, so draw 902 is the single best
  // match.
  const DrawSnapshot draws({Draw(900, {1, 2, 3, 10, 11, 12}), Draw(901, {7, 8, 9, 10, 11, 12}),
                            Draw(902, {1, 2, 3, 4, 20, 21})});
  GeneratorRequest request;
  request.low = 1;
  request.high = 45;
  request.perGame = 6;
  request.wanted = 2;
  // A limit of 5 lies between the module's counts of 7 and 2, so the result has both selected and
  // unselected candidates.
  request.minHits = 5;
  request.kind = 1;
  std::vector<std::tuple<int, double, std::u16string>> reports;
  ModuleProgress progress = [&](int report, double value, const std::u16string& text) {
    reports.emplace_back(report, value, text);
  };
  ModuleGenerateResult result;
  ASSERT_TRUE(host.Generate(request, true, draws, progress, result));
  EXPECT_EQ(result.games, u"[01, 02, 03, 04, 05, 06]\r\n[02, 03, 04, 05, 06, 07]\r\n");
  // The check callback answered from the draws: 4 shared with draw 902; "7,8,9,10,11,12" is draw 901.
  EXPECT_EQ(U(host.Output2()), "kind=1 mode=0 level=5 match=4 nth=902 found=901 nums=1,2,3,4,20,21");
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0], std::make_tuple(2, 12.7, std::u16string(u"working")));
  EXPECT_EQ(reports[1], std::make_tuple(3, 20.0, std::u16string(u"3, 9")));
  EXPECT_EQ(reports[2], std::make_tuple(1, 2.0, std::u16string()));  // progress at the wanted count

  EXPECT_TRUE(result.newGames);
  ASSERT_TRUE(result.listed);
  ASSERT_EQ(result.candidates.size(), 3u);
  // Number 3 takes key 7 first; 9 clashes with it and climbs to 7.01, which puts it ahead. The
  // text still shows the plain count, not the key.
  EXPECT_EQ(result.candidates[0].text, "09 : 7회 검출") << "equal counts: the larger number first";
  EXPECT_EQ(result.candidates[1].text, "03 : 7회 검출");
  EXPECT_EQ(result.candidates[2].text, "05 : 2회 검출");
  EXPECT_EQ(result.candidates[0].number, 9);
  EXPECT_TRUE(result.candidates[0].selected);
  EXPECT_FALSE(result.candidates[2].selected) << "below the minimum hits";
  // Both arrays are indexed by the lottery number itself, not by the position in the ranking.
  EXPECT_EQ(result.numHits[9], 7);
  EXPECT_TRUE(result.numChecked[3]);
  EXPECT_FALSE(result.numChecked[5]);

  // The other mode, and a kind that lists nothing.
  request.kind = 3;
  // The result object is reused on purpose: the list flag and the three candidates of the first
  // call must be gone afterwards. The empty progress function shows that a caller may go without
  // reports.
  ASSERT_TRUE(host.Generate(request, false, draws, {}, result));
  EXPECT_EQ(U(host.Output2()).substr(0, 19), "kind=3 mode=2 level");
  EXPECT_FALSE(result.listed);
  EXPECT_TRUE(result.candidates.empty());
  EXPECT_TRUE(result.newGames) << "new games whatever the kind, so that they can be saved";
}

TEST_F(SubModules, CombinationHandsOverTheChosenNumbersAndExistingGames) {
  Stage("TQL_Fake.so");
  SubModuleHost host;
  std::u16string games = u"unchanged";
  // On false the games text must stay as it was, since the caller then goes on with its own code.
  EXPECT_FALSE(host.Combine(1, 6, 5, u"", {}, {}, 0, 0, 0, DrawSnapshot(), {}, games)) << "no module: built-in code";
  EXPECT_EQ(games, u"unchanged");
  ASSERT_NE(host.Bind(SubModulePath(u"Fake")), nullptr);
  std::vector<double> progress;
  // The chosen numbers go in unsorted and reach the module as "3;7;12;". The call takes no range;
  // the 3..12 the module reports is the smallest and largest chosen number.
  ASSERT_TRUE(host.Combine(1, 6, 5, u"[07, 08, 09, 10, 11, 12]\r\n", {12, 3, 7}, {{u"[07, 08, 09, 10, 11, 12]", 1}}, 4,
                           5, 6, DrawSnapshot(), [&](int, double v, const std::u16string&) { progress.push_back(v); },
                           games));
  // The game passed in comes back after the module's new one, so existing games are kept.
  EXPECT_EQ(games, u"[01, 02, 03, 04, 05, 06]\r\n[07, 08, 09, 10, 11, 12]\r\n");
  EXPECT_EQ(U(host.Output2()),
            "kind=1 3..12 per=6 wanted=5 opts=4,5,6 level=5 spare=101 chosen=3;7;12; existing=1 "
            "first=[07, 08, 09, 10, 11, 12]:1");
  EXPECT_EQ(progress, (std::vector<double>{0, 3}));
}

TEST(SubModuleRanking, KeysClimbByAHundredthAndDropAfterNinetyEightClashes) {
  // In the third case the keys are 2 for number 1, then 5, 5.01 and 5.02 for numbers 2, 3 and 4,
  // which gives the order 4, 3, 2, 1.
  struct Case {
    std::vector<std::pair<int, int>> counts;
    std::vector<int> order;  // numbers, highest key first
  } cases[] = {
      {{{3, 7}, {9, 7}}, {9, 3}},
      {{{9, 7}, {3, 7}}, {9, 3}},  // ranked in ascending number order whatever the input order
      {{{1, 2}, {2, 5}, {3, 5}, {4, 5}}, {4, 3, 2, 1}},
      {{}, {}},
  };
  for (const Case& c : cases) {
    std::vector<int> order;
    for (const RankedCount& r : RankModuleCounts(c.counts)) order.push_back(r.number);
    EXPECT_EQ(order, c.order);
  }
  // 100 numbers with the same count: 99 keys (the count and 98 steps), the last number dropped.
  std::vector<std::pair<int, int>> same;
  // Numbers 1 to 99 take the keys 4.00 to 4.98, so 99 leads and 1 comes last with the bare count.
  // Number 100 finds no free key. As 4.98 is below 5, clashes never lift a number past a higher
  // count.
  for (int n = 1; n <= 100; ++n) same.emplace_back(n, 4);
  const std::vector<RankedCount> ranked = RankModuleCounts(same);
  ASSERT_EQ(ranked.size(), 99u);
  EXPECT_EQ(ranked.front().number, 99);
  EXPECT_EQ(ranked.back().number, 1);
  EXPECT_DOUBLE_EQ(ranked.back().key, 4.0);
}

}  // namespace

namespace {

TEST_F(SubModules, TheModuleJobRefusesBadBoundsBeforeCallingTheModule) {
  Stage("TQL_Fake.so");
  SubModuleHost host;
  const DrawStore store;  // not open: no past draws
  GeneratorRequest request;
  request.low = 10;
  request.high = 12;
  request.perGame = 6;  // more numbers than the range holds
  ModuleGenerateResult result;
  // This copy has valid bounds, 10 to 45, so the missing module is the only reason left for the
  // refusal.
  GeneratorRequest fine = request;
  fine.high = 45;
  EXPECT_EQ(RunModuleGenerateJob(host, fine, true, store, {}, result), "no generator module")
      << "without a module nothing runs";
  ASSERT_NE(host.Bind(SubModulePath(u"Fake")), nullptr);
  // The fake module writes its report into this buffer, so clearing the first character makes any
  // call to it visible.
  host.Output2()[0] = 0;
  // The range 10 to 12 holds 3 numbers and a game needs 6. The job returns the bounds check's own
  // message unchanged.
  EXPECT_EQ(RunModuleGenerateJob(host, request, true, store, {}, result), CheckGeneratorBounds(10, 12, 6));
  EXPECT_EQ(host.Output2()[0], 0) << "the module was not called";
  request.high = 45;
  request.wanted = 1;
  EXPECT_EQ(RunModuleGenerateJob(host, request, true, store, {}, result), "");
  EXPECT_EQ(result.games, u"[10, 11, 12, 13, 14, 15]\r\n");
  // A store that is not open counts as an empty history: the job still succeeds and the module's
  // query is answered with zeros.
  EXPECT_NE(U(host.Output2()).find("match=0 nth=0 found=0"), std::string::npos) << "no draws to match";
}

}  // namespace
