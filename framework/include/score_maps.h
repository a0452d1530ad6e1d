#pragma once
// Per-user score totals and sum/average records that the plug-in views keep in
// ordered maps keyed by a 32-bit number, with their reset, average and
// release.
//
// Ownership: a map owns its records; a user_scores_s owns its two texts
// (malloc'd UTF-16 or null). Records of a user score map are made with `new`;
// sum/average records with `new` or `malloc` (the release is told which).
// The map objects themselves are the caller's: the releases only empty them.
#include <cstdint>
#include <map>

#include "brennic_api.h"
#include "platform/base/types.h"

struct user_scores_s {
  uint32_t user_idx;  // the user's number (also the map key)
  TCHAR* name;        // user name (owned)
  TCHAR* text2;       // a further text of the user (owned)
  int count;          // cleared by a reset
  int kept;           // left by a reset
  int counts[5];      // cleared by a reset
  double score;       // cleared by a reset
  int64_t value;      // left by a reset
};

struct sum_avg_s {
  uint64_t key;     // the caller's key part; left alone here
  double sum;       // sum of the values
  double avg;       // sum / count, written by GfxCalculateAverage
  uint32_t count;   // number of values
};

using user_scores_map_t = std::map<uint32_t, user_scores_s*>;
using sum_avg_map_t = std::map<uint32_t, sum_avg_s*>;

// Frees every record with its two texts and empties the map; null: nothing.
BRENNIC_CAPI void GfxFreeUserScoresMapList(user_scores_map_t* map);
// Clears count, counts and score of every record; the user number, texts,
// `kept` and `value` stay. Null or empty: nothing.
BRENNIC_CAPI void GfxResetUserScoresMapList(user_scores_map_t* map);
// avg = sum / count for every record with a count; returns how many were
// computed (records with count 0 keep their average). Null or empty: 0.
BRENNIC_CAPI int GfxCalculateAverage(sum_avg_map_t* map);
// Frees every record (with free when `mallocated` is non-zero, else delete)
// and empties the map; null: nothing.
BRENNIC_CAPI void GfxFreeSumAvgMapList(sum_avg_map_t* map, int mallocated);
