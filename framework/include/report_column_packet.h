#pragma once
// The host's answer to a view's column request (VEXA_SVC_GET_DATA): the
// column lists of a plug-in menu entry of the settings database put into a
// result packet, in the buffers the views' column builder reads
// (VEXA_PKT_BUF_COL_*).
#include "brennic_api.h"
#include "platform/base/types.h"
#include "vexa_result_pkt.h"

struct sqlite3;

// Child window `set` (1 the first) of the menu entry `key` (its menu code) in
// `language`: captions, constraint lists, type letters and widths, each a heap
// text the packet's holder frees (VEXA_RESULT_PKT_FREE); buffers the entry
// does not give stay null. The packet's earlier buffers are released first.
// TRUE when the entry has captions for that child window.
BRENNIC_CAPI BOOL GfxFillColumnDefsPacket(sqlite3* db, int company, const TCHAR* key, int set, int language,
                                          VexaResultPkt_s* pkt);
