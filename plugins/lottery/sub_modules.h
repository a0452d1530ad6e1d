#pragma once
// Outside generator modules of the lottery view (contract: sub_module_abi.h).
//
// Modules live in the program's PlugIn folder as "TQL_<name>.so" (or
// ".dll"). A file is listed and loaded only when it is a regular file (not a
// link) directly inside that folder, owned by the user or by root and not
// writable by group or others, and the folder itself passes the same owner
// and write checks: a file anyone else could have dropped there never runs.
//
// At most one module is loaded at a time; binding another frees the previous
// one. The module-close export is never called. No function shows a message:
// a refused or failing module simply leaves the view on its built-in code.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game_generator.h"
#include "platform/base/types.h"
#include "sub_module_abi.h"

namespace murvane {

constexpr int kModuleOutputChars = 5000000;  // each of the two text buffers
constexpr int kModuleNameMax = 100;          // m_szModuleName
constexpr int kModuleInfoMax = 300;          // m_szModuleInfo
constexpr int kModuleTextChars = 50;         // name buffers and information texts
constexpr int kModuleDirChars = 260;         // the view's folder text
constexpr int kModuleCountSlots = kMaxUpper + 1;

// Why a module file may not be loaded; empty when it may. `plugInFolder` is native ('/').
std::string ModuleFileRefusal(const std::string& nativePath, const std::string& plugInFolder);

// The module names of "<program folder>PlugIn\TQL_*.so|dll" that may be loaded, in listing order, each the
// file name from its fifth character on cut at its last '.'; a name found as both ".so" and ".dll" counts once.
std::vector<std::u16string> ListSubModules(const std::u16string& programFolder);
// The names joined by ";" into `list`, the first into `firstName` (both emptied first).
void FindSubModules(std::u16string& list, std::u16string& firstName);
// "%sPlugIn\TQL_%s.dll" of the program folder and the name.
std::u16string SubModulePath(const std::u16string& name);

// What a module call reports through the progress callback, handed on to the view (posted: the call runs on
// the job's thread). report 1: value only; 2: value and status text; 3: value and chosen numbers text.
using ModuleProgress = std::function<void(int report, double value, const std::u16string& text)>;

// One ranked number of a module's counts.
struct RankedCount {
  double key = 0;
  int number = 0;
  int count = 0;
};
// Every (number, count) entry in ascending number order keyed by its count; a key already taken gets 0.01
// more (at most 98 times, then the entry is dropped). Highest key first.
std::vector<RankedCount> RankModuleCounts(const std::vector<std::pair<int, int>>& counts);

// What a generation through a module gives the view.
struct ModuleGenerateResult {
  std::u16string games;              // m_szGames: the module's first buffer
  std::vector<Candidate> candidates;  // list 3021 (kinds 1, 2, 4 only)
  std::vector<int> numHits;          // per number 0..high: the count shown by the number list (kinds 1, 2, 4)
  std::vector<bool> numChecked;      // per number 0..high: its check in the number list
  bool listed = false;               // the kind lists candidates: copy the chosen numbers and show them
  bool newGames = false;             // the games text was replaced (every kind): the view marks it not uploaded
};

class SubModuleHost;
// The generate job through a module (in place of RunGenerateJob's loop): the bounds are checked as the built-in
// job checks them (the message is returned and nothing runs), the kind's draws are taken from the store once.
std::string RunModuleGenerateJob(SubModuleHost& host, const GeneratorRequest& request, bool randomMode2,
                                 const DrawStore& store, const ModuleProgress& progress, ModuleGenerateResult& result);

// The loaded module, its entry points and the view's buffers for it.
class SubModuleHost {
 public:
  SubModuleHost();  // allocates the two zeroed buffers
  // Works in the caller's two zeroed buffers of kModuleOutputChars characters each (the view's), kept by it.
  SubModuleHost(char16_t* output, char16_t* output2);
  ~SubModuleHost();
  SubModuleHost(const SubModuleHost&) = delete;
  SubModuleHost& operator=(const SubModuleHost&) = delete;

  // Frees any module, empties the name buffers, then loads `path` when it passes ModuleFileRefusal and binds
  // the exports found; calls set-dirs and module-info when bound. Null when nothing is loaded.
  HMODULE Bind(const std::u16string& path);
  void Free();
  HMODULE Handle() const { return module_; }
  bool CanGenerate() const { return module_ && generate_; }
  bool CanCombine() const { return module_ && combine_; }
  bool HasExport(const char* name) const;

  // Calls module-info (when bound) and gives "%s(%s) - %s(%s)" of the two names and first two texts, at most
  // kModuleInfoMax characters; empty without a module.
  std::u16string RefreshInfo();
  const std::u16string& Info() const { return info_; }

  // The generate export in place of the built-in loop; false (nothing done) without it. `randomMode2` gives
  // mode 0, else 2. The check callback answers from `draws`.
  bool Generate(const GeneratorRequest& request, bool randomMode2, const DrawSnapshot& draws,
                const ModuleProgress& progress, ModuleGenerateResult& result);
  // The combine export in place of the built-in walk: `existing` is the normalised games text (one game per
  // line), `chosen` the ordered chosen numbers, `existingGames` the map of existing game texts. Returns the
  // whole new games text; false without the export.
  bool Combine(int kind, int perGame, int wanted, const std::u16string& existing, const std::vector<int>& chosen,
               const std::vector<std::pair<std::u16string, int>>& existingGames, int option1, int option2,
               int option3, const DrawSnapshot& draws, const ModuleProgress& progress, std::u16string& games);

  // The two text buffers (m_pModuleOutput, m_pModuleOutput2), kModuleOutputChars characters each.
  char16_t* Output() { return out1_; }
  char16_t* Output2() { return out2_; }

 private:
  struct FreeDeleter {
    void operator()(char16_t* p) const;
  };
  HMODULE module_ = nullptr;
  TqlGenerateFn generate_ = nullptr;
  TqlCombineFn combine_ = nullptr;
  TqlPlainFn close_ = nullptr;
  TqlSetDirsFn setDirs_ = nullptr;
  TqlGetModuleInfoFn moduleInfo_ = nullptr;
  TqlPlainFn candidate_ = nullptr;
  std::unique_ptr<char16_t, FreeDeleter> output_;
  std::unique_ptr<char16_t, FreeDeleter> output2_;
  char16_t* out1_ = nullptr;
  char16_t* out2_ = nullptr;
  std::array<char16_t, kModuleTextChars> name1_{};
  std::array<char16_t, kModuleTextChars> name2_{};
  std::array<char16_t, kModuleTextChars> text1_{};
  std::array<char16_t, kModuleTextChars> text2_{};
  std::array<char16_t, kModuleTextChars> text3_{};
  std::array<char16_t, kModuleDirChars> viewDir_{};
  std::array<std::uint8_t, 16> block_{};
  std::int32_t viewValue_ = 0;
  std::array<std::uint8_t, 64> viewArea_{};
  std::u16string info_;
};

}  // namespace murvane
