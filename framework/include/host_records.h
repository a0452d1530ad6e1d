#pragma once
// Records and release functions that belong to the plug-in host and the view
// framework and that framework functions take or hand out.
//
// cgroup_info_s (a menu-group entry) and cwnd_info_s (a window entry of the
// menu settings) are the host's records: the host fills and releases them.
// Framework functions only pass maps of them through (see
// GfxLoadMenuSettingsFromFile in str_value_maps.h), so they are opaque here.
#include <map>

#include "brennic_api.h"
#include "platform/base/types.h"

struct cgroup_info_s;
struct cwnd_info_s;

// A string map: a 32-bit number (a user index, a member id ...) -> a text on
// the C heap. Frees every text with free() and empties the map; a null map
// does nothing. Name maps that framework functions hand back are released
// with it.
BRENNIC_CAPI void GfxFreeStringMapList(std::map<DWORD, TCHAR*>* map);
