// Release functions of the host's records.
#include "host_records.h"

#include <type_traits>

#include "shared_records.h"
#include "vexa_contract.h"

// The string maps of the shared record are released with the same function.
static_assert(std::is_same_v<vexa_string_map_t, std::map<DWORD, TCHAR*>>);

void GfxFreeStringMapList(std::map<DWORD, TCHAR*>* map) { StrClearStringList(map); }
