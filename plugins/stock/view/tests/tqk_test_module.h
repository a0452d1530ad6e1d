#pragma once
// The strategy module of the tests (TQK_Test.so, and TQK_NoCalc.so without
// the calculation): it keeps every argument of its last calculation for the
// test to read back and writes indicator values derived from them.
//
//   auto seen = reinterpret_cast<const tqk_seen_s* (*)()>(GetProcAddress(module, "TQK_Test_Seen"))();
#include <cstdint>

struct tqk_seen_s {
  int calls = 0;
  int closes = 0;
  char16_t program_folder[300] = {};
  char16_t log_folder[300] = {};
  // The 51 arguments of the last calculation, in order.
  int32_t value1 = 0;
  uint8_t flags = 0;
  const char16_t* code = nullptr;
  const char16_t* name = nullptr;
  const void* settings = nullptr;
  int32_t counts[3] = {};
  const double* series[3][5] = {};  // open, close, low, high, volume
  uint8_t gaps[2] = {};             // arguments 13 and 20
  double values[10] = {};           // 26-35
  double* out1 = nullptr;
  double buy2[5] = {};  // 37-41
  double* out2 = nullptr;
  double split_buy_money = 0;
  int32_t worker_value = 0, time_gap = 0, capacity = 0;
  void* area = nullptr;
  int32_t* out3 = nullptr;
  int32_t* out4 = nullptr;
  void* arg50 = nullptr;
  intptr_t arg51 = 0;
  // Copies of what the pointers showed during the call.
  char16_t code_text[32] = {};
  char16_t name_text[64] = {};
  int32_t settings_head = 0;  // the first four bytes behind argument 5
};

// How the next calculations answer: their result, whether they report a
// match (argument 49), and whether they write NaN / infinity into the daily
// RSI and the minute MFI and into out value 1.
struct tqk_config_s {
  int32_t result = 1;
  int32_t match = 0;
  int32_t write_non_finite = 0;
};

// The value the module's own library gives (it lies beside the module).
inline constexpr int32_t kTqkDependencyValue = 4242;
