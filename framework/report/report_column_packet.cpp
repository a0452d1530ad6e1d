// The column lists of a menu entry into a result packet (the host's side of a
// column request).
#include "report_column_packet.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "report_list_text.h"

namespace {

TCHAR* HeapCopy(const std::u16string& text) {
  auto* out = static_cast<TCHAR*>(std::malloc((text.size() + 1) * sizeof(TCHAR)));
  if (!out) return nullptr;
  std::memcpy(out, text.data(), text.size() * sizeof(TCHAR));
  out[text.size()] = 0;
  return out;
}

}  // namespace

BOOL GfxFillColumnDefsPacket(sqlite3* db, int company, const TCHAR* key, int set, int language, VexaResultPkt_s* pkt) {
  if (!pkt) return FALSE;
  VEXA_RESULT_PKT_FREE(pkt);
  report::LangColumnLists lists;
  if (!report::ReadLangColumnLists(db, company, key, language, set, nullptr, nullptr, &lists)) return FALSE;
  if (lists.captions.empty()) return FALSE;
  pkt->pBuf[VEXA_PKT_BUF_COL_CAPTIONS] = HeapCopy(lists.captions);
  if (!lists.constraints.empty()) pkt->pBuf[VEXA_PKT_BUF_COL_OPTIONS] = HeapCopy(lists.constraints);
  pkt->pBuf[VEXA_PKT_BUF_COL_TYPES] = HeapCopy(lists.types);
  pkt->pBuf[VEXA_PKT_BUF_COL_WIDTHS] = HeapCopy(lists.widths);
  return pkt->pBuf[VEXA_PKT_BUF_COL_CAPTIONS] ? TRUE : FALSE;
}
