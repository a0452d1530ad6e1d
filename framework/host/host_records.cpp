// Release functions of the host's records.
#include "host_records.h"

#include "shared_records.h"

void GfxFreeStringMapList(std::map<DWORD, TCHAR*>* map) { StrClearStringList(map); }
