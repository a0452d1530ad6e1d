#pragma once
// The contract between the lottery view and an outside generator module
// (PlugIn/TQL_<name>.so; a ".dll" name is accepted for the same library).
//
// A module is a shared library of C exports found by name. Every text is
// UTF-16 (char16_t), NUL-terminated. Every buffer the view hands over comes
// with its capacity in characters, NUL included: a module writes at most
// capacity - 1 characters and the NUL. The view terminates each buffer at its
// last character after the call whatever the module did.
//
// Containers cross the boundary as the plain records below; the view owns
// their memory, a module only reads them (or fills the room given).
//
// Threads: the generate and combine calls run on the view's job thread; the
// callbacks may only be called from inside those calls, with the context the
// call was given.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Ascending numbers. A set given to be filled has room for `capacity` numbers.
typedef struct TqlNumberSet {
  int* numbers;
  int count;
  int capacity;
} TqlNumberSet;

// Count per number: counts[n] for 0 <= n < capacity, zeroed by the view.
typedef struct TqlCountMap {
  int* counts;
  int capacity;
} TqlCountMap;

// Existing game texts and the number each maps to, in the texts' order.
typedef struct TqlTextMap {
  const char16_t* const* texts;
  const int* values;
  int count;
} TqlTextMap;

// Asks the draw store. Mode with a low byte not 0: the draw number whose
// numbers text equals `numsText` (0 when none). Otherwise: the largest count
// of the set's first six numbers held by one past draw; *outNth and outNums
// (capacity outNumsCapacity) get that draw's number and numbers text.
typedef int (*TqlCheckFn)(void* context, const TqlNumberSet* numbers, int unused, const char16_t* numsText, int mode,
                          int* outNth, char16_t* outNums, int outNumsCapacity);
// Reports progress. report 1: the value only; 2: with a status text; 3: a
// text of chosen numbers ("1, 2, 3"). Returns 0.
typedef int (*TqlProgressFn)(void* context, int report, double value, int unused1, int unused2, int unused3,
                             int unused4, const char16_t* text);

// "TARVEL_STK_SetDirs": the program folder and a folder text of the view.
typedef int (*TqlSetDirsFn)(const char16_t* programFolder, char16_t* viewFolder, int viewFolderCapacity);
// "TARVEL_STK_GetModuleInfo": two names and three texts, each buffer with its
// capacity; `zero` points to an int set to 0; `block` to 16 bytes; `viewValue`
// to 4 bytes of the view; `viewArea` to a block of viewAreaSize bytes.
typedef int (*TqlGetModuleInfoFn)(char16_t* name1, int name1Capacity, int* zero, char16_t* text1, int text1Capacity,
                                  uint8_t* block, int32_t* viewValue, char16_t* name2, int name2Capacity,
                                  char16_t* text2, int text2Capacity, char16_t* text3, int text3Capacity,
                                  void* viewArea, int viewAreaSize);
// "TARVEL_STK_GenerateLottoBatNum": makes `wanted` games of `perGame` numbers
// within low..high into out1 (the new games text, one game per line) and
// counts every number used into `counts`.
typedef int (*TqlGenerateFn)(int kind, int low, int high, int perGame, int wanted, int mode, TqlCountMap* counts,
                             char16_t* out1, int out1Capacity, char16_t* out2, int out2Capacity, void* context,
                             TqlCheckFn check, TqlProgressFn progress, int level);
// "TARVEL_STK_CombineLottoNum": combines the chosen numbers into games. out1
// holds the existing games (one per line) on entry and the whole new games
// text afterwards.
typedef int (*TqlCombineFn)(int kind, int smallest, int largest, int perGame, int wanted, TqlNumberSet* spare,
                            char16_t* out1, int out1Capacity, char16_t* out2, int out2Capacity,
                            const TqlNumberSet* chosen, const TqlTextMap* existing, int option1, int option2,
                            int option3, void* context, TqlCheckFn check, TqlProgressFn progress, int level);
// "TARVEL_STK_ModuleClose" and "TARVEL_STK_CalcLottoCandidateNum" are bound
// when present but never called.
typedef int (*TqlPlainFn)(void);

#ifdef __cplusplus
}
#endif
