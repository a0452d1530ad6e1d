// The draw store over SQLite.
#include "draw_store.h"

#include <sqlite3.h>

namespace murvane {

DrawStore::~DrawStore() { Close(); }
bool DrawStore::OpenDataDb(const std::u16string&, bool) { return false; }
void DrawStore::Close() {}
bool DrawStore::CreateLottoNumsTable() { return false; }
std::vector<LottoPastDraw> DrawStore::LoadPastDraws(int, int) const { return {}; }
bool DrawStore::LoadDrawByNth(int, std::u16string*, int*, std::u16string*) const { return false; }
double DrawStore::GetRank1Money(int) const { return 0; }
int DrawStore::FindDrawByNums(const std::u16string&) const { return 0; }
LottoDrawMatch DrawStore::GetMaxMatchWithDraws(const int[6]) const { return {}; }
std::vector<LottoDrawRow> DrawStore::LoadKindDraws(int) const { return {}; }
bool DrawStore::SaveDraw(const LottoDrawRow&) { return false; }
int DrawStore::SaveDraws(const std::vector<LottoDrawRow>&) { return 0; }

}  // namespace murvane
