// The chosen blocks of a track control: kept in the blocks, gathered in row
// and lane order, never left behind by a removed block.
#include <gtest/gtest.h>

#include <vector>

#include "platform/kits/report/report_track.h"

TEST(TrackSelection, BlocksAreGatheredInRowOrderAndRemovedOnesDrop) {
  CXTPTrackControl t;
  std::vector<CXTPTrackBlock*> blocks;
  for (int r = 0; r < 2; ++r) {
    auto* record = new CXTPReportRecord;
    auto* lane = new CXTPTrackControlItem;
    record->AddItem(new CXTPReportRecordItemText(u"row"));
    record->AddItem(lane);
    for (int b = 0; b < 3; ++b) {
      auto* block = lane->Add(new CXTPTrackBlock);
      block->SetItemData(static_cast<DWORD_PTR>(r * 10 + b));
      blocks.push_back(block);
    }
    t.AddRecord(record);
  }
  t.Populate();
  for (int i : {4, 0, 2}) blocks[static_cast<size_t>(i)]->SetSelected(TRUE);
  std::vector<DWORD_PTR> chosen;
  for (CXTPTrackBlock* b : t.GetSelectedBlocks()) chosen.push_back(b->GetItemData());
  EXPECT_EQ(chosen, (std::vector<DWORD_PTR>{0, 2, 11}));
  CXTPTrackControlItem* lane = blocks[0]->GetItem();
  EXPECT_TRUE(lane->RemoveBlock(blocks[0]));
  EXPECT_FALSE(lane->RemoveBlock(blocks[4]));  // another lane's block
  EXPECT_EQ(lane->GetBlockCount(), 2);
  EXPECT_EQ(t.GetSelectedBlocks().size(), 2u);
  t.ClearBlockSelection();
  EXPECT_TRUE(t.GetSelectedBlocks().empty());
}
