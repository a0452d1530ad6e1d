// A generator module for the tests: answers every export of the module
// contract in a way a test can check, and writes into each buffer only
// within the capacity it was given.
#include <algorithm>
#include <cstdio>
#include <string>

#include "sub_module_abi.h"

namespace {

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

void Put(char16_t* target, int capacity, const std::u16string& text) {
  if (!target || capacity < 1) return;
  const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(capacity - 1));
  text.copy(target, n);
  target[n] = 0;
}

std::u16string g_programFolder;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int TARVEL_STK_SetDirs(const char16_t* programFolder, char16_t* viewFolder,
                                                              int viewFolderCapacity) {
  g_programFolder = programFolder ? programFolder : u"";
  Put(viewFolder, viewFolderCapacity, u"fake-dir");
  return 1;
}

__attribute__((visibility("default"))) int TARVEL_STK_GetModuleInfo(char16_t* name1, int name1Capacity, int* zero,
                                                                    char16_t* text1, int text1Capacity, uint8_t* block,
                                                                    int32_t* viewValue, char16_t* name2,
                                                                    int name2Capacity, char16_t* text2,
                                                                    int text2Capacity, char16_t* text3,
                                                                    int text3Capacity, void*, int) {
  Put(name1, name1Capacity, u"Fake");
  Put(text1, text1Capacity, u"1.0");
  Put(name2, name2Capacity, u"Maker");
  // Longer than any buffer: the capacity decides where it ends.
  Put(text2, text2Capacity, std::u16string(200, u'x'));
  Put(text3, text3Capacity, g_programFolder);
  if (zero) *zero = *zero == 0 ? 0 : -1;
  if (block) block[0] = 1;
  if (viewValue) *viewValue = 5;
  return 1;
}

__attribute__((visibility("default"))) int TARVEL_STK_GenerateLottoBatNum(
    int kind, int low, int high, int perGame, int wanted, int mode, TqlCountMap* counts, char16_t* out1,
    int out1Capacity, char16_t* out2, int out2Capacity, void* context, TqlCheckFn check, TqlProgressFn progress,
    int level) {
  std::string games;
  for (int g = 0; g < wanted; ++g) {
    games += "[";
    for (int k = 0; k < perGame; ++k) {
      char n[8];
      std::snprintf(n, sizeof n, "%02d", low + (g + k) % (high - low + 1));
      games += (k ? ", " : "") + std::string(n);
    }
    games += "]\r\n";
  }
  Put(out1, out1Capacity, Wide(games));
  if (counts && counts->capacity > 9) {
    counts->counts[3] = 7;
    counts->counts[9] = 7;
    counts->counts[5] = 2;
  }
  int six[6] = {1, 2, 3, 4, 5, 6};
  TqlNumberSet set{six, 6, 6};
  int nth = 0;
  char16_t nums[64] = {};
  const int match = check ? check(context, &set, 0, nullptr, 0, &nth, nums, 64) : -1;
  const int found = check ? check(context, nullptr, 0, u"7,8,9,10,11,12", 1, nullptr, nullptr, 0) : -1;
  char report[160];
  std::snprintf(report, sizeof report, "kind=%d mode=%d level=%d match=%d nth=%d found=%d nums=", kind, mode, level,
                match, nth, found);
  std::u16string text = Wide(report);
  for (char16_t* p = nums; *p; ++p) text += *p;
  Put(out2, out2Capacity, text);
  if (progress) {
    progress(context, 2, 12.7, 0, 0, 0, 0, u"working");
    progress(context, 3, 20, 0, 0, 0, 0, u"3, 9");
  }
  return 1;
}

__attribute__((visibility("default"))) int TARVEL_STK_CombineLottoNum(
    int kind, int smallest, int largest, int perGame, int wanted, TqlNumberSet* spare, char16_t* out1,
    int out1Capacity, char16_t* out2, int out2Capacity, const TqlNumberSet* chosen, const TqlTextMap* existing, int o1,
    int o2, int o3, void*, TqlCheckFn, TqlProgressFn, int level) {
  std::u16string before;
  for (char16_t* p = out1; p && *p; ++p) before += *p;
  std::string head;
  char line[160];
  std::snprintf(line, sizeof line, "kind=%d %d..%d per=%d wanted=%d opts=%d,%d,%d level=%d spare=%d chosen=", kind,
                smallest, largest, perGame, wanted, o1, o2, o3, level, spare ? spare->capacity : -1);
  head = line;
  for (int i = 0; chosen && i < chosen->count; ++i) head += std::to_string(chosen->numbers[i]) + ";";
  head += " existing=" + std::to_string(existing ? existing->count : -1);
  if (existing && existing->count > 0) {
    std::u16string first = existing->texts[0];
    head += " first=" + std::string(first.begin(), first.end()) + ":" + std::to_string(existing->values[0]);
  }
  Put(out2, out2Capacity, Wide(head));
  Put(out1, out1Capacity, u"[01, 02, 03, 04, 05, 06]\r\n" + before);
  return 1;
}

__attribute__((visibility("default"))) int TARVEL_STK_ModuleClose() { return 0; }

}  // extern "C"
