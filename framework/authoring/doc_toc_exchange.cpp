// The document table-of-contents download.
#include "doc_toc_exchange.h"

BRENNIC_CAPI int GfxDocTocDataDownload(sqlite3*, const char*, const login_info_s*, int* lastDoc, int, int, int,
                                       DWORD* version, int, const TCHAR*, const TCHAR*) {
  if (lastDoc) *lastDoc = 0;
  if (version) *version = 0;
  return 0;
}
