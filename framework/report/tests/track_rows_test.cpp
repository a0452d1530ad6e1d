// Schedule rows: blocks filled from parallel arrays, the booked-entry list kept
// with a lane, and the asset-reservation row whose blocks are its booked (the
// highlighted owner's in their own colour).
#include <gtest/gtest.h>

#include <QString>
#include <string>
#include <vector>

#include "my_track_ctrl.h"
#include "str_dup.h"

namespace {

std::string Text(const CString& s) { return QString::fromUtf16(s.GetString(), s.GetLength()).toStdString(); }

// A row of a text cell and a track cell.
CMyReportRecordBase* LaneRow() {
  // The record belongs to whoever calls this: a test deletes it itself unless it has been handed
  // to a control with AddRecord.
  auto* record = new CMyReportRecordBase;
  record->AddItem(new CXTPReportRecordItemText(u"room"));
  record->AddItem(new CXTPTrackControlItem);
  return record;
}

// The four lists are filled independently, so a test can make them differ in length on purpose.
// The fill methods take them by pointer, so the object has to live through the call.
struct Arrays {
  CDWordArray ids;
  CUIntArray starts, ends;
  CStringArray captions;
  Arrays(std::vector<DWORD> i, std::vector<UINT> s, std::vector<UINT> e, std::vector<const char16_t*> c) {
    for (DWORD v : i) ids.Add(v);
    for (UINT v : s) starts.Add(v);
    for (UINT v : e) ends.Add(v);
    for (const char16_t* v : c) captions.Add(CString(v));
  }
};

TEST(TrackScheduleRows, FillTimeScheduleAddsOneBlockPerSlot) {
  CMyReportRecordBase* row = LaneRow();
  // Starts and ends are positions, and the length is their difference: 6 - 2 = 4, 11 - 10 = 1, 40
  // - 30 = 10.
  Arrays a({11, 12, 13}, {2, 10, 30}, {6, 11, 40}, {u"아침", u"b", u""});
  EXPECT_EQ(row->FillTimeSchedule(1, &a.ids, &a.starts, &a.ends, &a.captions, 0x123456), 1);
  CXTPTrackControlItem* lane = row->GetTrackControlItem(1);
  ASSERT_EQ(lane->GetBlockCount(), 3);
  const struct {
    DWORD id;
    int position, length;
    const char* caption;
  } want[] = {{11, 2, 4, "아침"}, {12, 10, 1, "b"}, {13, 30, 10, ""}};
  for (int i = 0; i < 3; ++i) {
    CXTPTrackBlock* b = lane->GetBlock(i);
    // This method makes blocks of the base type, so the id is read with GetItemData; the asset row
    // built from arrays further down makes extended ones.
    EXPECT_EQ(dynamic_cast<CXTPTrackBlockEx*>(b), nullptr) << "a plain block";
    EXPECT_EQ(b->GetItemData(), want[i].id);
    EXPECT_EQ(b->GetPosition(), want[i].position);
    EXPECT_EQ(b->GetLength(), want[i].length);
    EXPECT_EQ(Text(b->GetCaption()), want[i].caption);
    EXPECT_EQ(Text(b->GetTooltip()), want[i].caption);
    EXPECT_EQ(b->GetColor(), 0x123456u);
    EXPECT_EQ(b->GetMinLength(), 1);
    EXPECT_EQ(b->GetMaxLength(), 48);
  }
  // The lane overload does the same.
  EXPECT_EQ(row->FillTimeSchedule(lane, &a.ids, &a.starts, &a.ends, &a.captions, 0), 1);
  // A second fill appends: the three blocks already there stay, and nothing is replaced.
  EXPECT_EQ(lane->GetBlockCount(), 6);
  delete row;
}

TEST(TrackScheduleRows, FillTimeScheduleRefusesMissingOrUnequalArrays) {
  CMyReportRecordBase* row = LaneRow();
  CXTPTrackControlItem* lane = row->GetTrackControlItem(1);
  // A matching set, used below with one argument missing at a time; each of the next three has one
  // list that is an entry short.
  Arrays three({1, 2, 3}, {1, 2, 3}, {2, 3, 4}, {u"a", u"b", u"c"});
  Arrays twoStarts({1, 2, 3}, {1, 2}, {2, 3, 4}, {u"a", u"b", u"c"});
  Arrays twoCaptions({1, 2, 3}, {1, 2, 3}, {2, 3, 4}, {u"a", u"b"});
  Arrays twoIds({1, 2}, {1, 2, 3}, {2, 3, 4}, {u"a", u"b", u"c"});
  for (Arrays* a : {&twoStarts, &twoCaptions, &twoIds})
    EXPECT_EQ(row->FillTimeSchedule(lane, &a->ids, &a->starts, &a->ends, &a->captions, 0), 0);
  // A literal nullptr selects the overload that takes a lane, while the 0 and 7 further down
  // select the one that takes a column.
  EXPECT_EQ(row->FillTimeSchedule(nullptr, &three.ids, &three.starts, &three.ends, &three.captions, 0), 0);
  EXPECT_EQ(row->FillTimeSchedule(lane, nullptr, &three.starts, &three.ends, &three.captions, 0), 0);
  EXPECT_EQ(row->FillTimeSchedule(lane, &three.ids, nullptr, &three.ends, &three.captions, 0), 0);
  EXPECT_EQ(row->FillTimeSchedule(lane, &three.ids, &three.starts, nullptr, &three.captions, 0), 0);
  EXPECT_EQ(row->FillTimeSchedule(lane, &three.ids, &three.starts, &three.ends, nullptr, 0), 0);
  // A column without a track cell, and one past the last.
  EXPECT_EQ(row->FillTimeSchedule(0, &three.ids, &three.starts, &three.ends, &three.captions, 0), 0);
  EXPECT_EQ(row->FillTimeSchedule(7, &three.ids, &three.starts, &three.ends, &three.captions, 0), 0);
  // The count is still 0 after the refusals: unequal lists are turned down as a whole, without
  // adding the entries that would have matched.
  EXPECT_EQ(lane->GetBlockCount(), 0);
  // Empty arrays are equal: nothing to add, and done.
  Arrays none({}, {}, {}, {});
  EXPECT_EQ(row->FillTimeSchedule(lane, &none.ids, &none.starts, &none.ends, &none.captions, 0), 1);
  EXPECT_EQ(lane->GetBlockCount(), 0);
  delete row;
}

TEST(TrackScheduleRows, AddTimeScheduleKeepsANegativeLength) {
  CMyReportRecordBase* row = LaneRow();
  CXTPTrackBlockEx* b = row->AddTimeSchedule(1, 5, 20, 14, u"back", u"t", u"d", 3, 9, 0xABCDEF);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetPosition(), 20);
  // The end lies before the start, and 14 - 20 = -6 is stored as it is, neither swapped nor raised
  // to a minimum.
  EXPECT_EQ(b->GetLength(), -6);
  EXPECT_EQ(b->m_nFlag, 3);
  EXPECT_EQ(b->m_bHighlight, 0);
  EXPECT_EQ(b->m_pReserve, nullptr);
  EXPECT_EQ(Text(b->GetDescriptionText()), "d");
  // The 9 is kept on the lane, not on the block, while the flag 3 beside it in the call belongs to
  // the block.
  EXPECT_EQ(row->GetTrackControlItem(1)->GetLaneValue(), 9);
  // Column 0 is a text cell, so there is no lane, and the result is null.
  EXPECT_EQ(row->AddTimeSchedule(0, 5, 1, 2, u"", u"", u"", 0, 0, 0), nullptr);
  delete row;
}

// A schedule placed on the control with its reservation entry, the list kept
// with the lane and found again through the row.
TEST(TrackScheduleRows, ReserveListKeptWithTheLane) {
  CMyTrackCtrl track;
  CMyReportRecordBase* row = LaneRow();
  track.AddRecord(row);
  std::vector<reserve_time_s*> list;
  // The lane starts without a list, so the pointer must be set before it is dereferenced in the
  // call that places the schedule.
  EXPECT_EQ(row->GetTrackReserveData(1), nullptr);
  row->SetTrackReserveData(1, &list);
  row->SetTrackReserveData(0, &list);  // no track cell there: nothing
  row->SetTrackReserveData(-1, &list);
  EXPECT_EQ(row->GetTrackReserveData(0), nullptr);
  EXPECT_EQ(row->GetTrackReserveData(9), nullptr);
  SYSTEMTIME s{}, e{};
  // One date for both ends. 14:00 is position 28 and 15:30 is 31, which gives the length 3 checked
  // below.
  s.wYear = e.wYear = 2026, s.wMonth = e.wMonth = 5, s.wDay = e.wDay = 4;
  s.wHour = 14, e.wHour = 15, e.wMinute = 30;
  CXTPTrackBlockEx* b = GfxAddTrackTimeScheduleTo(&track, *row->GetTrackReserveData(1), row, 1, nullptr, 31, &s, &e,
                                                  u"review", u"tip");
  ASSERT_NE(b, nullptr);
  std::vector<reserve_time_s*>* kept = row->GetTrackReserveData(1);
  // The lane keeps the address and no copy, so the vector has to outlive its use through the row.
  ASSERT_EQ(kept, &list);
  ASSERT_EQ(kept->size(), 1u);
  reserve_time_s* entry = kept->front();
  EXPECT_EQ(entry->block, b);
  EXPECT_EQ(b->m_pReserve, entry);
  EXPECT_EQ(entry->asset, 31);
  EXPECT_EQ(b->GetPosition(), 28);
  EXPECT_EQ(b->GetLength(), 3);
  // Detaching the list frees nothing; its entry is released by the clear that follows, when the
  // lane no longer refers to the vector.
  row->SetTrackReserveData(1, nullptr);
  EXPECT_EQ(row->GetTrackReserveData(1), nullptr);
  GfxReserveTimeListClear(&list);
}

reserve_time_s* Entry(int seat, int idx, int owner, double start, double end, const char16_t* title) {
  // The braces zero the remaining fields. The block pointer therefore starts as null, and the
  // check on the entry that is not shown relies on that. Times are hours as decimals, 10.5 being
  // 10:30.
  auto* entry = new reserve_time_s{};
  entry->seat = seat;
  entry->idx = idx;
  entry->owner_idx = owner;
  entry->start_time = start;
  entry->end_time = end;
  entry->title = title ? StrDup2W(title, 0, nullptr, 0, nullptr, FALSE) : nullptr;
  return entry;
}

TEST(TrackScheduleRows, AssetRowShowsItsSeatsSlotsWithTheOwnerHighlighted) {
  // Five slots with a null in the middle, which has to be passed over, and one entry of seat 3, so
  // three blocks are left for seat 2.
  std::vector<reserve_time_s*> booked = {Entry(2, 101, 7, 9.0, 10.5, u"내 회의"), Entry(3, 102, 7, 11.0, 12.0, u"x"),
                                        Entry(2, 103, 8, 13.25, 15.0, u"남의 회의"), nullptr,
                                        Entry(2, 104, 9, 16.0, 16.2, nullptr)};
  // Owner 7 highlighted, seat 2 (the first number), two positions an hour.
  CAssetReserveRecord row(7, 40, 2, u"Room A", u"3F", &booked, 2, 0x00AA00);
  // 24 hours at two positions each.
  EXPECT_EQ(row.m_nBlockLayout, 48);
  ASSERT_EQ(row.GetItemCount(), 6);
  EXPECT_EQ(Text(row.GetTextValue(0)), "");
  EXPECT_EQ(row.GetNumberValue(1), 2);
  EXPECT_EQ(row.GetNumberValue(2), 40);
  EXPECT_EQ(Text(row.GetTextValue(3)), "Room A");
  EXPECT_EQ(Text(row.GetTextValue(4)), "3F");
  EXPECT_TRUE(row.GetItem(0)->IsEditable());
  for (int c : {3, 4, 5}) EXPECT_FALSE(row.GetItem(c)->IsEditable()) << c;
  CXTPTrackControlItem* lane = row.GetTrackControlItem(5);
  ASSERT_NE(lane, nullptr);
  ASSERT_EQ(lane->GetBlockCount(), 3);
  const struct {
    reserve_time_s* entry;
    int position, length;
    COLORREF color;
    BYTE highlight;
    // The entry of owner 7 gets the highlight colour in place of the one passed in, and its flag
    // is set. Its hours 9.0 to 10.5 become 18 to 21, length 3. An entry without a title gives an
    // empty caption.
    const char* caption;
  } want[] = {{booked[0], 18, 3, 0xFFC0C0, 1, "내 회의"},
              {booked[2], 26, 4, 0x00AA00, 0, "남의 회의"},  // 2 * 13.25 = 26.5 truncated; 30 - 26
              {booked[4], 32, 0, 0x00AA00, 0, ""}};         // 32.4 - 32 truncated
  for (int i = 0; i < 3; ++i) {
    auto* b = dynamic_cast<CXTPTrackBlockEx*>(lane->GetBlock(i));
    ASSERT_NE(b, nullptr) << i;
    EXPECT_EQ(b->GetPosition(), want[i].position) << i;
    EXPECT_EQ(b->GetLength(), want[i].length) << i;
    EXPECT_EQ(b->GetColor(), want[i].color) << i;
    EXPECT_EQ(b->m_bHighlight, want[i].highlight) << i;
    EXPECT_EQ(b->m_dwData, static_cast<DWORD>(want[i].entry->idx)) << i;
    EXPECT_EQ(b->m_nFlag, 0) << i;
    EXPECT_EQ(Text(b->GetCaption()), want[i].caption) << i;
    EXPECT_EQ(Text(b->GetTooltip()), want[i].caption) << i;
    EXPECT_EQ(b->GetMinLength(), 1);
    EXPECT_EQ(b->GetMaxLength(), 48);
    EXPECT_EQ(b->m_pReserve, want[i].entry);
    EXPECT_EQ(want[i].entry->block, b);
  }
  // This has to be checked before the seat 0 row is made below, because that row shows every
  // entry, this one included.
  EXPECT_EQ(booked[1]->block, nullptr) << "another seat's entry is not shown";

  // Seat 0 takes every entry; an empty or missing list adds nothing.
  CAssetReserveRecord all(8, 0, 0, u"", u"", &booked, 1, 0);
  EXPECT_EQ(all.GetTrackControlItem(5)->GetBlockCount(), 4);
  // Four entries remain without the null. Index 2 is the one of owner 8, the owner this row
  // highlights.
  EXPECT_EQ(dynamic_cast<CXTPTrackBlockEx*>(all.GetTrackControlItem(5)->GetBlock(2))->m_bHighlight, 1);
  std::vector<reserve_time_s*> empty;
  CAssetReserveRecord none(7, 0, 0, nullptr, nullptr, &empty, 2, 0);
  EXPECT_EQ(none.GetTrackControlItem(5)->GetBlockCount(), 0);
  CAssetReserveRecord missing(7, 0, 0, u"", u"", nullptr, 2, 0);
  EXPECT_EQ(missing.GetTrackControlItem(5)->GetBlockCount(), 0);
  // A entry of a reply with times beyond any position does not wrap round.
  std::vector<reserve_time_s*> wild = {Entry(0, 1, 0, 1e300, 1e300, u"w")};
  CAssetReserveRecord far(5, 0, 0, u"", u"", &wild, 2, 0);
  // The product is far outside the range of int, where a plain cast would be undefined; the
  // position stops at the largest int.
  EXPECT_EQ(far.GetTrackControlItem(5)->GetBlock(0)->GetPosition(), 2147483647);
  GfxReserveTimeListClear(&wild);
  // Index 3 is the null slot, taken out so that the clear is handed real entries alone. The rows
  // above still exist at this point, so their blocks must not be followed to m_pReserve any more.
  booked.erase(booked.begin() + 3);
  GfxReserveTimeListClear(&booked);
}

TEST(TrackScheduleRows, AssetRowFromArraysMakesExtendedBlocks) {
  Arrays a({7, 8}, {4, 12}, {9, 20}, {u"a", u"b"});
  CAssetReserveRecord row(5, 6, u"t3", u"t4", &a.ids, &a.starts, &a.ends, &a.captions, 0x0000FF);
  // The first two arguments land in reverse order in the cells: 6 in column 1 and 5 in column 2.
  EXPECT_EQ(row.GetNumberValue(1), 6);
  EXPECT_EQ(row.GetNumberValue(2), 5);
  CXTPTrackControlItem* lane = row.GetTrackControlItem(5);
  ASSERT_EQ(lane->GetBlockCount(), 2);
  auto* b = dynamic_cast<CXTPTrackBlockEx*>(lane->GetBlock(1));
  ASSERT_NE(b, nullptr);
  // Extended blocks carry the id in m_dwData. They come from plain arrays, so there is no entry
  // behind them and m_pReserve is null.
  EXPECT_EQ(b->m_dwData, 8u);
  EXPECT_EQ(b->GetPosition(), 12);
  EXPECT_EQ(b->GetLength(), 8);
  EXPECT_EQ(b->GetColor(), 0x0000FFu);
  EXPECT_EQ(b->GetMaxLength(), row.m_nBlockLayout);
  EXPECT_EQ(Text(b->GetTooltip()), "b");
  EXPECT_EQ(b->m_pReserve, nullptr);
  // One id against two of everything else. A constructor has no result to report this with, so the
  // row is made with an empty lane.
  Arrays bad({7}, {4, 12}, {9, 20}, {u"a", u"b"});
  CAssetReserveRecord none(5, 6, u"", u"", &bad.ids, &bad.starts, &bad.ends, &bad.captions, 0);
  EXPECT_EQ(none.GetTrackControlItem(5)->GetBlockCount(), 0);
}

}  // namespace
