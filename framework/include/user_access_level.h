#pragma once
// The system's user level of a user known to an issue tracker or the company
// server, from the level that product keeps.
#include "brennic_api.h"

// Tracker kinds of GfxGetUserAccessLevelByApp.
#define GFX_LEVEL_APP_MANTIS 1   // Mantis access_level
#define GFX_LEVEL_APP_REDMINE 2  // Redmine admin flag
#define GFX_LEVEL_APP_WXUSER 5   // user_group_id of the company server's wx_user

// Kind 1 maps 5->2, 10->3, 15->6, 25->5, 40->4, 55->50, 70->80, 90->99 and
// keeps any other level; kind 2 maps 1->99 and anything else to 50; kind 5
// maps 1->99, 10->3 and anything else to 50; any other kind keeps the level.
BRENNIC_CAPI int GfxGetUserAccessLevelByApp(int kind, int level);
