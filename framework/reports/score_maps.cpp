// Reset, average and release of the user score and sum/average maps.
#include "score_maps.h"

#include <cstdlib>

void GfxFreeUserScoresMapList(user_scores_map_t* map) {
  if (!map) return;
  for (auto& [key, r] : *map) {
    if (!r) continue;
    std::free(r->name);
    std::free(r->text2);
    delete r;
  }
  // The records are gone by now; dropping the entries keeps a second call from freeing them again.
  map->clear();
}

void GfxResetUserScoresMapList(user_scores_map_t* map) {
  if (!map) return;
  for (auto& [key, r] : *map) {
    if (!r) continue;
    r->count = 0;
    for (int& c : r->counts) c = 0;
    r->score = 0.0;
  }
}

int GfxCalculateAverage(sum_avg_map_t* map) {
  if (!map) return 0;
  int computed = 0;
  for (auto& [key, r] : *map) {
    // An entry without samples would divide by zero, so it keeps its old average and is not
    // counted.
    if (!r || r->count == 0) continue;
    r->avg = r->sum / static_cast<double>(r->count);
    ++computed;
  }
  return computed;
}

void GfxFreeSumAvgMapList(sum_avg_map_t* map, int mallocated) {
  if (!map) return;
  for (auto& [key, r] : *map) {
    // One flag covers the whole map, so records from malloc and from new must not be mixed in it.
    if (mallocated) {
      std::free(r);
    } else {
      delete r;
    }
  }
  map->clear();
}
