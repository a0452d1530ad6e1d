// TEMP-RELEASE: local stand-ins, never committed.
#include "str_split_lists.h"
#include <cstdlib>
#include <map>
#include "shared_records.h"
template <class M> static void FreeKeys(M* m) { if (!m) return; for (auto& e : *m) std::free(e.first); m->clear(); }
BRENNIC_CAPI void StrFreeStrIntMapList(std::map<TCHAR*, int, cmp_str>* map) { FreeKeys(map); }
BRENNIC_CAPI void StrFreeStrIntMap2List(std::map<TCHAR*, int, cmp_str_nocase>* map) { FreeKeys(map); }
BRENNIC_CAPI void GfxCpuRamUsageMapClear(std::map<TCHAR*, cpu_mem_usage_s*, cmp_str>* map) { if (!map) return; for (auto& e : *map) { std::free(e.first); delete e.second; } map->clear(); }
BRENNIC_CAPI void StrClearStringList(std::map<DWORD, TCHAR*>* map) { for (auto& e : *map) std::free(e.second); map->clear(); }
BRENNIC_CAPI void StrFreeCellRefsMap(std::map<TCHAR*, cell_ref_s*, cmp_str>* map) { if (!map) return; for (auto& e : *map) { std::free(e.first); delete e.second; } map->clear(); }
BRENNIC_CAPI void StrFreeStringList(std::vector<TCHAR*>* v) { if (!v) return; for (auto* t : *v) std::free(t); v->clear(); }
BRENNIC_CAPI void StrFreeRowColumnTextMatrixList(std::vector<std::vector<TCHAR*>*>* rows) { if (!rows) return; for (auto* r : *rows) { for (auto* t : *r) std::free(t); delete r; } rows->clear(); }
