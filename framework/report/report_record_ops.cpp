// Exchanging, moving and re-casing whole rows of a report.
#include "report_record_ops.h"

#include <utility>
#include <vector>

namespace {

// The return value only says whether a is a T, which ends the || chain in ExchangeCells; whether
// anything was exchanged goes into *handled. A text cell paired with a number cell returns true
// with *handled false, so no later type is tried and the pair is not counted.
template <class T>
bool SwapAs(CXTPReportRecordItem* a, CXTPReportRecordItem* b, bool* handled, void (*exchange)(T*, T*)) {
  auto* first = dynamic_cast<T*>(a);
  if (!first) return false;
  *handled = false;
  auto* second = dynamic_cast<T*>(b);
  if (!second) return true;  // a cell of another kind: left as it is
  if (first != second) exchange(first, second);
  *handled = true;
  return true;
}

// The time and the kind of a are saved before a is first written, because b receives them last.
// Each cell gets its new kind before its new time.
void ExchangeTime(CMyReportRecordItemTimeNum* a, CMyReportRecordItemTimeNum* b) {
  const SYSTEMTIME timeA = a->GetTime();
  const BYTE kindA = a->GetKind();
  const SYSTEMTIME timeB = b->GetTime();
  a->SetKind(b->GetKind());
  a->SetValue(timeB);
  b->SetKind(kindA);
  b->SetValue(timeA);
}

// The value and the part count travel together, so a three-part and a four-part version trade
// their lengths as well as their numbers.
void ExchangeVersion(CMyReportRecordItemVersionNum* a, CMyReportRecordItemVersionNum* b) {
  const UINT64 valueA = a->GetValue();
  const int partsA = a->GetPartCount();
  a->SetPartCount(b->GetPartCount());
  a->SetValue(b->GetValue());
  b->SetPartCount(partsA);
  b->SetValue(valueA);
}

// The cells whose whole content is one value (text, number, date, option,
// 64-bit number) exchange that value.
template <class Item>
void ExchangeValue(Item* a, Item* b) {
  const auto valueA = a->GetValue();
  a->SetValue(b->GetValue());
  b->SetValue(valueA);
}

void ExchangeCheck(CMyReportRecordItemCheck* a, CMyReportRecordItemCheck* b) {
  const int stateA = a->GetCheckedState();
  a->SetCheckedState(b->GetCheckedState());
  b->SetCheckedState(stateA);
}

// Exchanges one pair of cells; false when nothing was exchanged.
bool ExchangeCells(CXTPReportRecordItem* a, CXTPReportRecordItem* b) {
  if (!a || !b) return false;
  bool done = false;
  // dynamic_cast also accepts derived classes, so the order of this list decides which exchange is
  // used for a cell that fits more than one entry.
  if (SwapAs<CMyReportRecordItemTimeNum>(a, b, &done, ExchangeTime) ||
      SwapAs<CMyReportRecordItemVersionNum>(a, b, &done, ExchangeVersion) ||
      SwapAs<CXTPReportRecordItemText>(a, b, &done, ExchangeValue<CXTPReportRecordItemText>) ||
      SwapAs<CXTPReportRecordItemNumber>(a, b, &done, ExchangeValue<CXTPReportRecordItemNumber>) ||
      SwapAs<CXTPReportRecordItemDateTime>(a, b, &done, ExchangeValue<CXTPReportRecordItemDateTime>) ||
      SwapAs<CMyReportRecordItemCheck>(a, b, &done, ExchangeCheck) ||
      SwapAs<CMyRecItemOptions>(a, b, &done, ExchangeValue<CMyRecItemOptions>) ||
      SwapAs<CMyReportRecordItemUInt64>(a, b, &done, ExchangeValue<CMyReportRecordItemUInt64>))
    return done;
  if (a != b) {
    const CString captionA = a->GetCaption(nullptr);
    a->SetCaption(b->GetCaption(nullptr));
    b->SetCaption(captionA);
  }
  return true;
}

// The records of the selected rows, in selection order (group rows have none).
std::vector<CXTPReportRecord*> SelectedRecords(CMyReportCtrl* report) {
  std::vector<CXTPReportRecord*> records;
  if (!report) return records;
  CXTPReportSelectedRows* selected = report->GetSelectedRows();
  if (!selected) return records;
  for (int i = 0; i < selected->GetCount(); ++i) {
    CXTPReportRow* row = selected->GetAt(i);
    if (row && row->GetRecord()) records.push_back(row->GetRecord());
  }
  return records;
}

// Going down adds 2 because the target is the place to insert before, counted while the moved
// record still holds its own place: from index 3, down gives 5 and up gives 2. Direction 0 counts
// as down.
int TargetIndex(int index, int direction) { return direction < 0 ? index - 1 : index + 2; }

}  // namespace

// The records keep their places in the list and only cell contents change hands. The result counts
// the exchanged pairs, and is 0 for a null record or unequal cell counts. The report is needed
// only for the redraw and may be null.
int GfxReportSwapRecords(CMyReportCtrl* report, CMyReportRecordBase* first, CMyReportRecordBase* second,
                         int skipColumn, int redraw) {
  if (!first || !second || first->GetItemCount() != second->GetItemCount()) return 0;
  int exchanged = 0;
  for (int i = 0; i < first->GetItemCount(); ++i) {
    if (i == skipColumn) continue;
    if (ExchangeCells(first->GetItem(i), second->GetItem(i))) ++exchanged;
  }
  if (redraw && report) report->RedrawControl();
  return exchanged;
}

// The selection moves as one block whose target comes from the first selected record alone. Every
// path returns -1, so a caller learns the outcome through *position.
int GfxReportMoveRecordsUpOrDown(CMyReportCtrl* report, int direction, int* position) {
  if (position) *position = -1;
  const std::vector<CXTPReportRecord*> records = SelectedRecords(report);
  // A null report also ends here, since SelectedRecords gives an empty list for it; the code below
  // relies on that.
  if (records.empty()) return -1;
  // A list that only points at the records (it deletes none of them).
  CXTPReportRecords moving(TRUE);
  for (CXTPReportRecord* record : records) moving.Add(record);
  const int target = TargetIndex(records.front()->GetIndex(), direction);
  if (position) *position = target;
  report->GetRecords()->Move(target, &moving);
  // The rows are built from the records, so they must be rebuilt once the record order has
  // changed.
  report->Populate();
  return -1;
}

// Only the first selected record moves. Unlike in the block move, *position receives the index
// before the move, not the target.
int GfxReportMoveSingleRecordUpOrDown(CMyReportCtrl* report, int direction, int* position) {
  if (position) *position = -1;
  const std::vector<CXTPReportRecord*> records = SelectedRecords(report);
  if (records.empty()) return -1;
  CXTPReportRecord* record = records.front();
  const int index = record->GetIndex();
  if (position) *position = index;
  const BOOL moved = report->GetRecords()->MoveRecord(TargetIndex(index, direction), record, 1);
  report->Populate();
  return moved;
}

int GfxReportCellToUpperOrLower(CMyReportCtrl* report, int column, int upper) {
  const std::vector<CXTPReportRecord*> records = SelectedRecords(report);
  if (records.empty()) return -1;
  // The first selected record decides for the whole selection: if its cell in this column is not a
  // text cell, nothing is changed.
  if (!dynamic_cast<CXTPReportRecordItemText*>(records.front()->GetItem(column))) return 0;
  int changed = 0;
  for (CXTPReportRecord* r : records) {
    auto* record = dynamic_cast<CMyReportRecordBase*>(r);
    if (!record) continue;
    CString text = record->GetTextValue(column);
    // Blanks at both ends are removed too, so a text can change even when its letters already have
    // the wanted case.
    text.Trim();
    if (upper)
      text.MakeUpper();
    else
      text.MakeLower();
    if (record->SetTextValue(column, text)) ++changed;
  }
  if (changed) report->RedrawControl();
  return changed;
}
