// The column lists of a menu entry into a result packet (the host's side of a
// column request).
#include "report_column_packet.h"

#include "platform/base/tchar.h"
#include "report_list_text.h"

BOOL GfxFillColumnDefsPacket(sqlite3* db, int company, const TCHAR* key, int set, int language, VexaResultPkt_s* pkt) {
  if (!pkt) return FALSE;
  VEXA_RESULT_PKT_FREE(pkt);
  report::LangColumnLists lists;
  if (!report::ReadLangColumnLists(db, company, key, language, set, nullptr, nullptr, &lists)) return FALSE;
  if (lists.captions.empty()) return FALSE;
  pkt->pBuf[VEXA_PKT_BUF_COL_CAPTIONS] = tcsdup(lists.captions.c_str());
  if (!lists.constraints.empty()) pkt->pBuf[VEXA_PKT_BUF_COL_OPTIONS] = tcsdup(lists.constraints.c_str());
  pkt->pBuf[VEXA_PKT_BUF_COL_TYPES] = tcsdup(lists.types.c_str());
  pkt->pBuf[VEXA_PKT_BUF_COL_WIDTHS] = tcsdup(lists.widths.c_str());
  return pkt->pBuf[VEXA_PKT_BUF_COL_CAPTIONS] ? TRUE : FALSE;
}
