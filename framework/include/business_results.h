#pragma once
// Save and delete results of the web API taken back into the list controls,
// the delete posts of the chosen rows, and the reader of group nodes.
//
// Result list: the save reply's "results"."ids" (else "data"."result-ids"),
// entries separated by ',', each "row:item:text": the row index the request
// sent as "in_row_%d", the index the server gave or used (not above 0: the
// row was not saved or deleted) and a text (cut at 199 characters). The list
// is read whole, however long. A reply that is no XML, has no "data" root or
// no result list changes nothing and gives 0; an error number beside a list
// does not stop the list from being applied.
//
// Controls are addressed by row index as they show their rows (report and
// track: the populated rows; grid: the grid's rows). An index outside the
// rows is skipped. Every function runs on the UI thread.
#include <map>

#include "brennic_api.h"
#include "login_info.h"
#include "member_records.h"
#include "platform/base/types.h"

class CMyReportCtrl;
class CMyTrackCtrl;
class CMyGridCtrl;
class TiXmlElement;

// ---- save results: the number of entries applied (item index above 0)
// Per entry: the item index into `itemColumn` (an integer cell), the text
// into `textColumn` and the empty text into `clearColumn` (each -1 for none),
// and the row's dirty marks cleared (SetModified(0, 0, 0): the mark in column
// 0 emptied). Then the control is redrawn (not repopulated). A null control
// still counts the entries.
BRENNIC_CAPI int GfxParseSaveResultXMLWithReport(CMyReportCtrl* report, const char* reply, int itemColumn,
                                                 int textColumn, int clearColumn);
BRENNIC_CAPI int GfxParseSaveResultXMLWithTrack(CMyTrackCtrl* track, const char* reply, int itemColumn,
                                                int textColumn, int clearColumn);
// Grid: an entry counts only when its row has a cell in `itemColumn`; that
// cell gets the item index (VT_I4), the text cell a text, the clear cell the
// empty text, the row is marked not modified; the grid window is invalidated.
BRENNIC_CAPI int GfxParseSaveResultXMLWithGrid(CMyGridCtrl* grid, const char* reply, int itemColumn, int textColumn,
                                               int clearColumn);

// ---- delete results: the number of entries with an item index above 0 and
// a row index of 0 or more
// Report: their records are hidden (they stay in the record collection) and
// the control is redrawn and repopulated.
BRENNIC_CAPI int GfxParseDeleteResultXMLWithReport(CMyReportCtrl* report, const char* reply);
// Grid: the rows are removed highest index first, so the lower ones stay valid.
BRENNIC_CAPI int GfxParseDeleteResultXMLWithGrid(CMyGridCtrl* grid, const char* reply);
// Track: every block (of the track cells in `column` of every row; -1: of
// every track cell) whose key, its data value, is not 0 and equals the item
// index of one of the entries is removed, whatever the order of blocks and
// entries.
BRENNIC_CAPI int GfxParseDeleteResultXMLWithTrack(CMyTrackCtrl* track, const char* reply, int column);

// ---- delete posts (form post, 10 s, the login fields, "rsp" xml, "nth" -1,
// "op" 4, then per row N from 1 "in_row_%d", "in_pk_%d", ..., and "in_cnt")
// Result and *outDeleted: the rows taken out (0 when nothing was sent);
// *outSecond: 0. Both outputs are written whenever given. Nothing is sent
// without a control or a URL, or when no chosen row has a key (0).
// Report: the selected rows with a key (the key column's number, truncated)
// send "in_row" = row index, "in_pk" = key, "in_co" = the user's company,
// "in_prj" = the project column's number (0 for -1); `unused` is not read.
BRENNIC_CAPI int GfxDeleteReportItemsFromServer(CMyReportCtrl* report, const char* url, const login_info_s* login,
                                                int keyColumn, int projectColumn, int unused, int* outDeleted,
                                                int* outSecond);
// Grid: the selected rows; the key cell read as an unsigned 32-bit value, the
// project cell as an integer (a cell that does not convert reads 0).
BRENNIC_CAPI int GfxDeleteGridItemsFromServer(CMyGridCtrl* grid, const char* url, const login_info_s* login,
                                              int keyColumn, int projectColumn, int unused, int* outDeleted,
                                              int* outSecond);
// Track: the selected blocks. A block with key 0 is removed at once and
// counted; the others send "in_row" = their row's key-column number,
// "in_pk" = the block key, "in_grp" = that number again, "in_prj". The
// result is the blocks removed unsent when nothing was posted, else the
// result of GfxParseDeleteResultXMLWithTrack over every track cell (so the
// confirmed blocks leave whichever column holds them). The block
// selection is cleared; the control is redrawn when `redraw` is not 0.
BRENNIC_CAPI int GfxDeleteTrackSelectedItemsFromServer(CMyTrackCtrl* track, const char* url,
                                                       const login_info_s* login, int keyColumn, int projectColumn,
                                                       int redraw, int* outDeleted, int* outSecond);

// ---- group nodes
// Empties the map (GfxGroupListClear), then reads, from the parent's first
// child named `listName`, its children named `itemName` from the first one
// through its following siblings of that name: "idx", "co" (com_idx) and
// "parent-idx" (parent), "lec-groupl" (lec_group), the texts "id"
// (GROUP_INFO_TEXT_ID), "title" (GROUP_INFO_TEXT_NAME), "brief"
// (GROUP_INFO_TEXT_BRIEF) and the element's own text (GROUP_INFO_TEXT_BODY).
// A group whose idx is in the map already is freed, the first stays; both
// count. Result: the elements read (0 without map, parent, list or item).
enum : int { GROUP_INFO_TEXT_ID = 0, GROUP_INFO_TEXT_BRIEF = 5 };
BRENNIC_CAPI int GfxParseGroupNodes(const TiXmlElement* parent, group_info_map_t* groups, const TCHAR* listName,
                                    const TCHAR* itemName);
