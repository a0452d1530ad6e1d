#pragma once
// Exchange of the plug-in menu tables and the word table of the settings
// database with the maker's web API (C linkage).
#include "brennic_api.h"
#include "platform/base/types.h"

struct sqlite3;
struct login_info_s;
