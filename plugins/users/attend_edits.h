#pragma once
// What an edit of a client or project row changes in its other cells.
//
// By the changed cell: 11 (status) 1 sets progress 0, 2 halves a progress of
// 100 or more, 5 sets 100; 12 (progress) sets status 5 for 100 or more (a
// negative number counts as more), 1 for 0 and 2 otherwise, and the progress
// is kept within 0 to 100 (a negative one shows 100, as its status says);
// 19 and 21 recompute days left (cell 20) and days overdue (cell 22) as the
// row's constructor does; 23 and 24 recompute total (25) = price - discount,
// VAT (26) = total x 0.1 truncated and total + VAT (27); 26 recomputes 27.
// Other cells change nothing.
#include "attend_records.h"

namespace gelphin {

inline constexpr int kMaxProgress = 100;

// Returns true when a dependent cell was written.
bool RecomputeClientCells(CMyReportRecordBase* record, int changedCell);

}  // namespace gelphin
