#pragma once
// The document table-of-contents download from the web API: documents and
// their contents entries merged into WX_DOCUMENTS and WX_DOCUMENT_TOC of the
// caller's database (rows updated when they exist, inserted otherwise).
#include "brennic_api.h"
#include "platform/base/types.h"

struct sqlite3;
struct login_info_s;

// The number of rows stored (read, with a null database); see the source for
// every argument.
BRENNIC_CAPI int GfxDocTocDataDownload(sqlite3* db, const char* url, const login_info_s* user, int* lastDoc, int appIdx,
                                       int all, int prj2, DWORD* version, int unused, const TCHAR* apiKey,
                                       const TCHAR* apiUser);
