#include "sub_modules.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/base/codepage.h"
#include "platform/fs/path.h"
#include "platform/sys/module.h"

namespace murvane {

namespace {

constexpr char kPlugInFolder[] = "PlugIn";

// Owned by the user or by root and writable by nobody else.
bool OwnerOnlyWritable(const struct stat& st) {
  return (st.st_uid == ::getuid() || st.st_uid == 0) && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

std::string RealFolder(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

bool EndsWithNoCase(const std::string& s, const char* tail) {
  const std::size_t n = std::char_traits<char>::length(tail);
  if (s.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != tail[i]) return false;
  return true;
}

bool IsModuleFileName(const std::string& name) {
  return name.size() > 4 && name.compare(0, 4, "TQL_") == 0 && (EndsWithNoCase(name, ".so") || EndsWithNoCase(name, ".dll"));
}

std::string NativePlugInFolder(const std::u16string& programFolder) {
  std::string folder = platform::NativePath(programFolder);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + kPlugInFolder;
}

// Copies a text into a module's buffer of `capacity` characters, always terminated.
void CopyInto(char16_t* target, int capacity, const std::u16string& text) {
  if (!target || capacity < 1) return;
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1));
  std::copy_n(text.data(), n, target);
  target[n] = 0;
}

std::u16string TextOf(const char16_t* buffer, std::size_t capacity) {
  std::size_t n = 0;
  while (n < capacity && buffer[n]) ++n;
  return std::u16string(buffer, n);
}

// What a module call carries back into the callbacks.
struct CallContext {
  const DrawSnapshot* draws = nullptr;
  const ModuleProgress* progress = nullptr;
};

int CheckCallback(void* context, const TqlNumberSet* numbers, int, const char16_t* numsText, int mode, int* outNth,
                  char16_t* outNums, int outNumsCapacity) {
  auto* call = static_cast<CallContext*>(context);
  if (!call || !call->draws) return 0;
  if ((mode & 0xff) != 0) {
    const std::u16string text = numsText ? std::u16string(numsText) : std::u16string();
    return call->draws->FindByNums(platform::WideToUtf8(text));
  }
  std::array<int, 6> six{};
  if (numbers && numbers->numbers)
    for (int i = 0; i < 6 && i < numbers->count; ++i) six[static_cast<std::size_t>(i)] = numbers->numbers[i];
  int nth = 0;
  std::string nums;
  const int match = call->draws->MaxMatch(six, &nth, &nums);
  if (outNth) *outNth = nth;
  CopyInto(outNums, outNumsCapacity, platform::Utf8ToWide(nums));
  return match;
}

int ProgressCallback(void* context, int report, double value, int, int, int, int, const char16_t* text) {
  auto* call = static_cast<CallContext*>(context);
  if (call && call->progress && *call->progress)
    (*call->progress)(report, value, text ? std::u16string(text) : std::u16string());
  return 0;
}

template <class Fn>
Fn Bound(HMODULE module, const char* name) {
  return reinterpret_cast<Fn>(GetProcAddress(module, name));
}

}  // namespace

std::string ModuleFileRefusal(const std::string& nativePath, const std::string& plugInFolder) {
  struct stat folder {};
  if (::stat(plugInFolder.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) return "no PlugIn folder";
  if (!OwnerOnlyWritable(folder)) return "the PlugIn folder is writable by others";
  struct stat file {};
  if (::lstat(nativePath.c_str(), &file) != 0) return "missing";
  if (S_ISLNK(file.st_mode)) return "a link";
  if (!S_ISREG(file.st_mode)) return "not a regular file";
  if (!OwnerOnlyWritable(file)) return "owned by another user or writable by others";
  const std::size_t slash = nativePath.rfind('/');
  const std::string parent = slash == std::string::npos ? std::string(".") : nativePath.substr(0, slash);
  const std::string realParent = RealFolder(parent);
  if (realParent.empty() || realParent != RealFolder(plugInFolder)) return "outside the PlugIn folder";
  return {};
}

std::vector<std::u16string> ListSubModules(const std::u16string& programFolder) {
  std::vector<std::u16string> names;
  const std::string folder = NativePlugInFolder(programFolder);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string file = entry->d_name;
    if (file == "." || file == ".." || !IsModuleFileName(file)) continue;
    if (!ModuleFileRefusal(folder + "/" + file, folder).empty()) continue;
    const std::string stem = file.substr(4, file.rfind('.') - 4);
    std::u16string name = platform::Utf8ToWide(stem);
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
  }
  ::closedir(dir);
  return names;
}

void FindSubModules(std::u16string& list, std::u16string& firstName) {
  list.clear();
  firstName.clear();
  const std::vector<std::u16string> names = ListSubModules(platform::ProgramFolderW());
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) list += u';';
    list += names[i];
  }
  if (!names.empty()) firstName = names.front();
}

std::u16string SubModulePath(const std::u16string& name) {
  return platform::ProgramFolderW() + u"PlugIn\\TQL_" + name + u".dll";
}

std::vector<RankedCount> RankModuleCounts(const std::vector<std::pair<int, int>>& counts) {
  std::vector<std::pair<int, int>> ordered = counts;
  std::sort(ordered.begin(), ordered.end());
  std::map<double, RankedCount> byKey;
  for (const auto& [number, count] : ordered) {
    double key = static_cast<double>(count);
    int tries = 0;
    while (byKey.count(key) && tries < 98) {
      key += 0.01;
      ++tries;
    }
    if (byKey.count(key)) continue;
    byKey.emplace(key, RankedCount{key, number, count});
  }
  std::vector<RankedCount> ranked;
  for (auto it = byKey.rbegin(); it != byKey.rend(); ++it) ranked.push_back(it->second);
  return ranked;
}

void SubModuleHost::FreeDeleter::operator()(char16_t* p) const { std::free(p); }

SubModuleHost::SubModuleHost()
    : output_(static_cast<char16_t*>(std::calloc(kModuleOutputChars, sizeof(char16_t)))),
      output2_(static_cast<char16_t*>(std::calloc(kModuleOutputChars, sizeof(char16_t)))),
      out1_(output_.get()),
      out2_(output2_.get()) {}

SubModuleHost::SubModuleHost(char16_t* output, char16_t* output2) : out1_(output), out2_(output2) {}

SubModuleHost::~SubModuleHost() { Free(); }

void SubModuleHost::Free() {
  if (!module_) return;
  generate_ = nullptr;
  combine_ = nullptr;
  close_ = nullptr;
  setDirs_ = nullptr;
  moduleInfo_ = nullptr;
  candidate_ = nullptr;
  FreeLibrary(module_);
  module_ = nullptr;
  info_.clear();
}

HMODULE SubModuleHost::Bind(const std::u16string& path) {
  Free();
  name1_.fill(0);
  name2_.fill(0);
  text1_.fill(0);
  text2_.fill(0);
  text3_.fill(0);
  if (path.empty()) return nullptr;
  // LoadLibrary's own order: the name as given, then with ".dll" replaced by ".so".
  std::string native = platform::ResolveExisting(platform::NativePath(path));
  struct stat st {};
  if (::lstat(native.c_str(), &st) != 0 && EndsWithNoCase(native, ".dll"))
    native = platform::ResolveExisting(native.substr(0, native.size() - 4) + ".so");
  if (!ModuleFileRefusal(native, NativePlugInFolder(platform::ProgramFolderW())).empty()) return nullptr;
  const std::u16string absolute = platform::Utf8ToWide(RealFolder(native.substr(0, native.rfind('/'))) + "/" +
                                                        native.substr(native.rfind('/') + 1));
  module_ = LoadLibrary(reinterpret_cast<LPCWSTR>(absolute.c_str()));
  if (!module_) return nullptr;
  generate_ = Bound<TqlGenerateFn>(module_, "TARVEL_STK_GenerateLottoBatNum");
  combine_ = Bound<TqlCombineFn>(module_, "TARVEL_STK_CombineLottoNum");
  close_ = Bound<TqlPlainFn>(module_, "TARVEL_STK_ModuleClose");
  setDirs_ = Bound<TqlSetDirsFn>(module_, "TARVEL_STK_SetDirs");
  moduleInfo_ = Bound<TqlGetModuleInfoFn>(module_, "TARVEL_STK_GetModuleInfo");
  candidate_ = Bound<TqlPlainFn>(module_, "TARVEL_STK_CalcLottoCandidateNum");
  if (setDirs_) {
    viewDir_.fill(0);
    const std::u16string folder = platform::ProgramFolderW();
    setDirs_(folder.c_str(), viewDir_.data(), static_cast<int>(viewDir_.size()));
    viewDir_.back() = 0;
  }
  RefreshInfo();
  return module_;
}

bool SubModuleHost::HasExport(const char* name) const {
  const std::string n = name;
  if (n == "TARVEL_STK_GenerateLottoBatNum") return generate_;
  if (n == "TARVEL_STK_CombineLottoNum") return combine_;
  if (n == "TARVEL_STK_ModuleClose") return close_;
  if (n == "TARVEL_STK_SetDirs") return setDirs_;
  if (n == "TARVEL_STK_GetModuleInfo") return moduleInfo_;
  if (n == "TARVEL_STK_CalcLottoCandidateNum") return candidate_;
  return false;
}

std::u16string SubModuleHost::RefreshInfo() {
  if (!module_) return info_ = {};
  if (moduleInfo_) {
    int zero = 0;
    moduleInfo_(name1_.data(), kModuleTextChars, &zero, text1_.data(), kModuleTextChars, block_.data(), &viewValue_,
                name2_.data(), kModuleTextChars, text2_.data(), kModuleTextChars, text3_.data(), kModuleTextChars,
                viewArea_.data(), static_cast<int>(viewArea_.size()));
    for (auto* text : {&name1_, &name2_, &text1_, &text2_, &text3_}) text->back() = 0;
  }
  info_ = TextOf(name1_.data(), name1_.size()) + u"(" + TextOf(text1_.data(), text1_.size()) + u") - " +
          TextOf(name2_.data(), name2_.size()) + u"(" + TextOf(text2_.data(), text2_.size()) + u")";
  if (info_.size() > static_cast<std::size_t>(kModuleInfoMax)) info_.resize(kModuleInfoMax);
  return info_;
}

bool SubModuleHost::Generate(const GeneratorRequest& r, bool randomMode2, const DrawSnapshot& draws,
                             const ModuleProgress& progress, ModuleGenerateResult& result) {
  if (!CanGenerate() || !out1_ || !out2_) return false;
  std::vector<int> counts(kModuleCountSlots, 0);
  TqlCountMap map{counts.data(), static_cast<int>(counts.size())};
  CallContext call{&draws, &progress};
  out1_[0] = 0;
  generate_(r.kind, r.low, r.high, r.perGame, r.wanted, randomMode2 ? 0 : 2, &map, out1_, kModuleOutputChars,
            out2_, kModuleOutputChars, &call, &CheckCallback, &ProgressCallback, 5);
  out1_[kModuleOutputChars - 1] = 0;
  out2_[kModuleOutputChars - 1] = 0;
  if (progress) progress(1, r.wanted, {});
  result = {};
  result.games = out1_;
  result.newGames = true;
  const int high = std::clamp(r.high, 0, kMaxUpper);
  result.numHits.assign(static_cast<std::size_t>(high) + 1, 0);
  result.numChecked.assign(static_cast<std::size_t>(high) + 1, false);
  if (!KindTalliesAcceptedGames(r.kind)) return true;
  result.listed = true;
  std::vector<std::pair<int, int>> entries;
  for (int n = 0; n < kModuleCountSlots; ++n)
    if (counts[static_cast<std::size_t>(n)] != 0) entries.emplace_back(n, counts[static_cast<std::size_t>(n)]);
  int position = 0;
  for (const RankedCount& ranked : RankModuleCounts(entries)) {
    ++position;
    const bool selected = ranked.count >= r.minHits && position <= kLastSelectedPosition;
    char line[64];
    std::snprintf(line, sizeof line, "%02d : %d회 검출", ranked.number, ranked.count);
    result.candidates.push_back({line, ranked.number, selected});
    if (ranked.number >= 0 && ranked.number <= high) {
      result.numHits[static_cast<std::size_t>(ranked.number)] = ranked.count;
      result.numChecked[static_cast<std::size_t>(ranked.number)] = selected;
    }
  }
  return true;
}

std::string RunModuleGenerateJob(SubModuleHost& host, const GeneratorRequest& request, bool randomMode2,
                                 const DrawStore& store, const ModuleProgress& progress, ModuleGenerateResult& result) {
  std::string error = CheckGeneratorBounds(request.low, request.high, request.perGame);
  if (!error.empty()) return error;
  if (!host.Generate(request, randomMode2, DrawSnapshot::Take(store, request.kind), progress, result))
    return "no generator module";
  return {};
}

bool SubModuleHost::Combine(int kind, int perGame, int wanted, const std::u16string& existing,
                            const std::vector<int>& chosen,
                            const std::vector<std::pair<std::u16string, int>>& existingGames, int option1,
                            int option2, int option3, const DrawSnapshot& draws, const ModuleProgress& progress,
                            std::u16string& games) {
  if (!CanCombine() || !out1_ || !out2_) return false;
  CopyInto(out1_, kModuleOutputChars, existing);
  std::vector<int> ordered = chosen;
  std::sort(ordered.begin(), ordered.end());
  TqlNumberSet chosenSet{ordered.data(), static_cast<int>(ordered.size()), static_cast<int>(ordered.size())};
  std::vector<int> spareRoom(kModuleCountSlots, 0);
  TqlNumberSet spare{spareRoom.data(), 0, static_cast<int>(spareRoom.size())};
  std::vector<const char16_t*> texts;
  std::vector<int> values;
  for (const auto& [text, value] : existingGames) {
    texts.push_back(text.c_str());
    values.push_back(value);
  }
  TqlTextMap map{texts.data(), values.data(), static_cast<int>(texts.size())};
  CallContext call{&draws, &progress};
  const int smallest = ordered.empty() ? 0 : ordered.front();
  const int largest = ordered.empty() ? 0 : ordered.back();
  if (progress) progress(1, 0, {});
  combine_(kind, smallest, largest, perGame, wanted, &spare, out1_, kModuleOutputChars, out2_,
           kModuleOutputChars, &chosenSet, &map, option1, option2, option3, &call, &CheckCallback,
           &ProgressCallback, 5);
  out1_[kModuleOutputChars - 1] = 0;
  out2_[kModuleOutputChars - 1] = 0;
  if (progress) progress(1, static_cast<double>(ordered.size()), {});
  games = out1_;
  return true;
}

}  // namespace murvane
