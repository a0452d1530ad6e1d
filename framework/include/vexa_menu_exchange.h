#pragma once
// Exchange of the plug-in menu tables and the word table of the settings
// database with the maker's web API (C linkage).
//
// The caller opens the settings database and passes its handle; each function
// runs to completion on the calling thread (the requests block it) and shows
// no message. The user's level is checked here as a courtesy to the user; the
// web API must check it again, since a client check protects nothing.
#include "brennic_api.h"
#include "platform/base/types.h"

struct sqlite3;
struct login_info_s;

// User level needed for the menu download and the word upload.
constexpr int kVexaExchangeMinLevel = 80;
// Menu rows per form of the menu upload.
constexpr int kVexaMenuRowsPerPost = 7;
// Error codes of the menu upload (besides the server's own "err" values).
constexpr int kVexaUploadNoDatabase = 1501;
constexpr int kVexaUploadNoUser = 1403;
constexpr int kVexaUploadGroupQuery = 1502;
constexpr int kVexaUploadMenuQuery = 1503;
constexpr int kVexaUploadSubMenuQuery = 1504;
constexpr int kVexaUploadNoRows = -1;  // no group row, or a reply without an "err" value

// Fetches the menu tree of a project and replaces the local rows of
// APP_MENU_GROUP, APP_MENU_INFO and APP_MENU_SUB with it.
//   url        null: the default menu-list URL on the user's web API host
//              ("http://" + api_server + "/api/app/menu-list.aspx?co=..."),
//              every query value percent-escaped
//   appIdx     app_idx of the replaced rows and of the APP_LIST row that gets
//              the version as last_version; "appx" of the default URL
//   all        "all" of the default URL
//   prj2       "prj2" of the default URL; project_idx of the deleted and of
//              every inserted row
//   outVersion (may be null) the menu version: 0 before a parsed reply, -1 for
//              an error reply or when the rows could not be stored
//   wipeAll    delete every local menu row instead of those of the user's
//              company, prj2 and appIdx
// Needs a database, a user of level 80 or more and a non-empty URL. The old
// rows are deleted, the new ones inserted and last_version set in one
// transaction: a failing statement leaves the tables as they were. A reply
// tree without rows changes nothing (0, the reply's version as outVersion).
// Returns the number of rows inserted; 0 on failure.
BRENNIC_CAPI int GfxVexaMenuDataDownload(sqlite3* db, const char* url, const login_info_s* user, int appIdx, int all,
                                         int prj2, DWORD* outVersion, BOOL wipeAll);

// Sends the local menu groups, menus (through APP_MENU_INFO_VIEW, in forms of
// at most seven rows) and sub-menus to their three scripts as numbered
// multipart fields. appIdx below 1 sends every application's rows ("all" = 1).
// A null or empty subMenuUrl skips the sub-menus. `project` goes out as
// "prj_%d" of every row, `version` as "v", `reset` as "reset" of the first form
// of each kind.
//   outError  (may be null) 0, one of the codes above, or the server's first
//             nonzero "err"; a nonzero error stops the later kinds of rows
//   outFailed (may be null) the sum of the replies' failed counts
//   text, textLength  accepted and not used
// Returns the sum of the replies' success counts. When it is above 0, the
// error is 0 and the version is not 0, last_revision of the user's company's
// APP_LIST rows becomes the version.
BRENNIC_CAPI int GfxVexaMenuDataUploadToServer(sqlite3* db, const char* groupUrl, const char* menuUrl,
                                               const char* subMenuUrl, const TCHAR* b2b, const login_info_s* user,
                                               int appIdx, int project, DWORD version, int reset, int* outError,
                                               int* outFailed, TCHAR* text, int textLength);

// Sends the user's company's WORD_CODE rows to the word-table script.
//   appIdx    fills the user record's app_idx when that is below 1 (1 when
//             appIdx is below 1 too)
//   unused    accepted and not used
//   outError  (may be null) the reply's error number; -1 when nothing was
//             posted or parsed
//   msg, msgLength  the reply's error text when the error is not 0 (cut to
//             msgLength-1 characters and terminated)
// Needs a database, a non-empty URL and a user of level 80 or more. Returns
// the number of rows the server added; 0 on failure.
BRENNIC_CAPI int GfxVexaKeywordDataUploadToServer(sqlite3* db, const char* url, login_info_s* user, int appIdx,
                                                  int unused, DWORD version, int* outError, TCHAR* msg, int msgLength);
