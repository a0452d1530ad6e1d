// The report model without a window: rows from records (sort, groups, tree
// children, header and footer rows), selection kept across a rebuild, the
// notifications of user actions and the pooled text.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "platform/kits/report/report_model.h"

namespace {

CXTPReportRecord* MakeRecord(const char16_t* name, double amount, const char16_t* group) {
  auto* r = new CXTPReportRecord;
  r->AddItem(new CXTPReportRecordItemText(name));
  r->AddItem(new CXTPReportRecordItemNumber(amount));
  r->AddItem(new CXTPReportRecordItemText(group));
  return r;
}

class Model : public ::testing::Test {
 protected:
  void SetUp() override {
    model.AddColumn(new CXTPReportColumn(0, u"Name", 80));
    model.AddColumn(new CXTPReportColumn(1, u"Amount", 60));
    model.AddColumn(new CXTPReportColumn(2, u"Group", 60));
    model.AddRecord(MakeRecord(u"b", 30, u"x"));
    model.AddRecord(MakeRecord(u"a", 10, u"y"));
    model.AddRecord(MakeRecord(u"c", 20, u"x"));
    model.SetNotifyHandler([this](UINT code, NMHDR* nm) {
      codes.push_back(code);
      // The owner refuses an edit through the record's cancel flag.
      if (refuse && code == XTP_NM_REPORT_REQUESTEDIT) reinterpret_cast<XTP_NM_REPORTREQUESTEDIT*>(nm)->bCancel = TRUE;
      return LRESULT{1};
    });
    model.Populate();
  }
  std::u16string Order() {
    std::u16string out;
    for (int i = 0; i < model.GetRows()->GetCount(); ++i) {
      CXTPReportRow* row = model.GetRows()->GetAt(i);
      if (row->IsGroupRow()) {
        out += u'[';
        out += static_cast<CXTPReportGroupRow*>(row)->GetCaption().ToStdString();
        out += u']';
      } else {
        out += static_cast<CXTPReportRecordItemText*>(row->GetRecord()->GetItem(0))->GetValue().ToStdString();
      }
    }
    return out;
  }
  CXTPReportModel model;
  std::vector<UINT> codes;
  bool refuse = false;
};

TEST_F(Model, RowsFollowRecordsSortAndGroups) {
  EXPECT_EQ(Order(), u"bac");
  model.SortByColumn(model.GetColumns()->Find(1));
  EXPECT_EQ(Order(), u"acb");
  model.SortByColumn(model.GetColumns()->Find(1));  // again: reversed
  EXPECT_EQ(Order(), u"bca");
  model.GetColumns()->GetSortOrder()->Clear();
  model.GetColumns()->GetSortOrder()->Add(model.GetColumns()->Find(0));
  model.GetColumns()->GetGroupsOrder()->Add(model.GetColumns()->Find(2));
  model.Populate();
  EXPECT_EQ(Order(), u"[Group: x]bc[Group: y]a");
  auto* group = static_cast<CXTPReportGroupRow*>(model.GetRows()->GetAt(0));
  EXPECT_EQ(group->GetChildCount(), 2);
  EXPECT_EQ(model.GetRows()->GetAt(1)->GetParentRow(), group);
  model.GetRecords()->GetAt(0)->SetVisible(FALSE);
  model.Populate();
  EXPECT_EQ(Order(), u"[Group: x]c[Group: y]a");
}

TEST_F(Model, TreeChildrenHeaderAndFooterRows) {
  CXTPReportRecord* parent = model.GetRecords()->GetAt(0);
  parent->GetChilds()->Add(MakeRecord(u"b1", 1, u""));
  parent->GetChilds()->Add(MakeRecord(u"b2", 2, u""));
  model.GetHeaderRecords()->Add(MakeRecord(u"H", 0, u""));
  model.GetFooterRecords()->Add(MakeRecord(u"F", 0, u""));
  model.Populate();
  EXPECT_EQ(Order(), u"bb1b2ac");
  EXPECT_EQ(model.GetRows()->GetAt(1)->GetTreeDepth(), 1);
  EXPECT_EQ(model.GetRows()->GetAt(1)->GetParentRow(), model.GetRows()->GetAt(0));
  EXPECT_EQ(parent->GetChilds()->GetAt(1)->GetParentRecord(), parent);
  parent->SetExpanded(FALSE);
  model.Populate();
  EXPECT_EQ(Order(), u"bac");
  ASSERT_EQ(model.GetHeaderRows()->GetCount(), 1);
  EXPECT_TRUE(model.GetHeaderRows()->GetAt(0)->IsHeaderRow());
  EXPECT_TRUE(model.GetFooterRows()->GetAt(0)->IsFooterRow());
  EXPECT_EQ(model.GetRows()->GetAt(2)->GetNextRow(), nullptr);
  EXPECT_EQ(model.GetRows()->GetAt(1)->GetNextRow(), model.GetRows()->GetAt(2));
}

TEST_F(Model, AddRecordExPlacesTheRecordAndGivesItsRow) {
  CXTPReportRecord* parent = model.GetRecords()->GetAt(0);
  CXTPReportRecord* child = MakeRecord(u"b1", 1, u"");
  CXTPReportRow* row = model.AddRecordEx(child, parent, -1, -1);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetRecord(), child);
  EXPECT_EQ(child->GetParentRecord(), parent);
  EXPECT_EQ(row->GetTreeDepth(), 1);
  EXPECT_EQ(Order(), u"bb1ac");
  // At a record index at the top level; an index past the end appends.
  EXPECT_NE(model.AddRecordEx(MakeRecord(u"d", 0, u""), nullptr, -1, 0), nullptr);
  EXPECT_NE(model.AddRecordEx(MakeRecord(u"e", 0, u""), nullptr, -1, 99), nullptr);
  EXPECT_EQ(Order(), u"dbb1ace");
  // Under a collapsed parent the record has no row.
  parent->SetExpanded(FALSE);
  EXPECT_EQ(model.AddRecordEx(MakeRecord(u"b2", 2, u""), parent), nullptr);
  EXPECT_EQ(parent->GetChilds()->GetCount(), 2);
  EXPECT_EQ(model.AddRecordEx(nullptr), nullptr);
}

TEST_F(Model, SelectionAndFocusSurviveARebuild) {
  CXTPReportRecord* a = model.GetRecords()->GetAt(1);
  model.ClickRow(model.GetRows()->GetAt(1), model.GetColumns()->GetAt(0), false, false);
  model.ClickRow(model.GetRows()->GetAt(2), nullptr, true, false);
  EXPECT_EQ(model.GetSelectedRows()->GetCount(), 2);
  model.SortByColumn(model.GetColumns()->Find(1));
  EXPECT_EQ(model.GetSelectedRows()->GetCount(), 2);
  EXPECT_EQ(model.GetFocusedRow()->GetRecord(), model.GetRecords()->GetAt(2));
  EXPECT_TRUE(model.GetRows()->Find(a)->IsSelected());
  model.ClickRow(model.GetRows()->GetAt(0), nullptr, false, true);  // shift: a range from the focus
  EXPECT_EQ(model.GetSelectedRows()->GetCount(), 2);
  model.RemoveRecordEx(a);
  EXPECT_EQ(model.GetRecords()->GetCount(), 2);
  EXPECT_EQ(model.GetRows()->GetCount(), 2);
  EXPECT_EQ(model.GetSelectedRows()->GetCount(), 1);
}

TEST_F(Model, EditingCheckingAndTheirNotifications) {
  CXTPReportRow* row = model.GetRows()->GetAt(0);
  CXTPReportColumn* name = model.GetColumns()->GetAt(0);
  EXPECT_FALSE(model.RequestEdit(row, name));  // editing is off
  model.AllowEdit(TRUE);
  EXPECT_TRUE(model.RequestEdit(row, name));
  refuse = false;
  model.CommitEdit(row, name, u"b");  // unchanged text: no notification
  model.CommitEdit(row, name, u"bb");
  EXPECT_EQ(static_cast<CXTPReportRecordItemText*>(row->GetRecord()->GetItem(0))->GetValue(), u"bb");
  name->SetEditable(FALSE);
  EXPECT_FALSE(model.RequestEdit(row, name));
  name->SetEditable(TRUE);
  model.CommitEdit(row, model.GetColumns()->GetAt(1), u"12.5");
  EXPECT_DOUBLE_EQ(static_cast<CXTPReportRecordItemNumber*>(row->GetRecord()->GetItem(1))->GetValue(), 12.5);

  auto* check = new CXTPReportRecordItem;
  check->HasCheckbox(TRUE);
  row->GetRecord()->AddItem(check);
  auto* checkColumn = model.AddColumn(new CXTPReportColumn(3, u"On", 30));
  EXPECT_TRUE(model.ToggleCheck(row, checkColumn));
  EXPECT_TRUE(check->IsChecked());
  EXPECT_FALSE(model.ToggleCheck(row, name));  // no check box there
  CXTPReportInplaceButton* combo = name->GetEditOptions()->AddComboButton();
  model.PressInplaceButton(row, name, combo);
  CXTPReportRecordItemControl* button = check->GetItemControls()->AddControl();
  model.ClickItemControl(row, checkColumn, button);
  model.RightClick(row, name, POINT{1, 2});
  model.HeaderRightClick(name, POINT{3, 4});
  model.ResizeColumn(name, 95);
  model.ResizeColumn(name, 95);  // same width: nothing
  refuse = true;
  EXPECT_FALSE(model.RequestEdit(row, name));
  const std::vector<UINT> expected{XTP_NM_REPORT_REQUESTEDIT, XTP_NM_REPORT_VALUECHANGED,
                                   XTP_NM_REPORT_VALUECHANGED, XTP_NM_REPORT_CHECKED,
                                   XTP_NM_REPORT_INPLACEBUTTONDOWN, XTP_NM_REPORT_ITEMBUTTONCLICK,
                                   NM_RCLICK, XTP_NM_REPORT_HEADER_RCLICK,
                                   XTP_NM_REPORT_COLUMNWIDTHCHANGED, XTP_NM_REPORT_REQUESTEDIT};
  EXPECT_EQ(codes, expected);
  EXPECT_EQ(name->GetWidth(), 95);
}

TEST(ItemState, SideStateOnlyWhenSet) {
  CXTPReportRecordItemText item(u"x");
  EXPECT_EQ(item.GetTextColor(), XTP_REPORT_COLOR_DEFAULT);
  EXPECT_EQ(item.GetIconIndex(), XTP_REPORT_NOICON);
  item.SetCaption(u"shown");
  EXPECT_EQ(item.GetCaption(nullptr), u"shown");
  item.SetCaption(u"");
  EXPECT_EQ(item.GetCaption(nullptr), u"x");
  item.HasCheckbox(TRUE, TRUE);
  item.SetCheckedState(2);
  EXPECT_EQ(item.GetCheckedState(), 2);
  item.HasCheckbox(TRUE, FALSE);
  item.SetCheckedState(2);
  EXPECT_EQ(item.GetCheckedState(), 1);
  CXTPReportColumn column(0, u"c", 10);
  column.GetEditOptions()->AddConstraint(u"one", 1);
  EXPECT_EQ(item.GetEditOptions(&column), column.GetEditOptions());
  EXPECT_NE(item.GetOwnEditOptions(true), column.GetEditOptions());
  EXPECT_EQ(item.GetEditOptions(&column), item.GetOwnEditOptions(false));
}

TEST(RecordItems, SetItemAndMove) {
  CXTPReportRecords records;
  CXTPReportRecord* r0 = records.Add(MakeRecord(u"0", 0, u""));
  CXTPReportRecord* r1 = records.Add(MakeRecord(u"1", 1, u""));
  CXTPReportRecord* r2 = records.Add(MakeRecord(u"2", 2, u""));
  r0->SetItem(5, new CXTPReportRecordItemText(u"five"));
  EXPECT_EQ(r0->GetItemCount(), 6);
  EXPECT_EQ(r0->IndexOf(r0->GetItem(5)), 5);
  CXTPReportRecords moving(TRUE);
  moving.Add(r2);
  records.Move(0, &moving);
  EXPECT_EQ(records.GetAt(0), r2);
  EXPECT_EQ(r2->GetIndex(), 0);
  EXPECT_TRUE(records.MoveRecord(3, r2));
  EXPECT_EQ(records.GetAt(2), r2);
  EXPECT_EQ(records.IndexOf(r1), 1);
  EXPECT_FALSE(moving.IsOwner());
}

// A record that builds its cells in its own item blocks, as rows of many
// cells do; each cell counts its destruction.
int g_cellsGone = 0;
class CountedText : public CXTPReportRecordItemText {
 public:
  explicit CountedText(const char16_t* text) : CXTPReportRecordItemText(text) {}
  ~CountedText() override { ++g_cellsGone; }
};
class BlockRecord : public CXTPReportRecord {
 public:
  // `room` sizes the first block: a small one makes the cells spill over
  // into further blocks.
  BlockRecord(int cells, size_t room) {
    ReserveItems(cells);
    ReserveItemRoom(room);
    for (int i = 0; i < cells; ++i) AddInPlace(std::u16string(1, static_cast<char16_t>(u'a' + i % 26)).c_str());
  }
  CXTPReportRecordItem* AddInPlace(const char16_t* text) {
    return AddItem(::new (ItemRoom(sizeof(CountedText))) CountedText(text));
  }
};

TEST(RecordItems, CellsBuiltInTheRecordsOwnBlocks) {
  for (size_t room : {size_t{0}, sizeof(CountedText) * 3, sizeof(CountedText) * 64}) {
    SCOPED_TRACE(room);
    g_cellsGone = 0;
    auto* record = new BlockRecord(40, room);
    ASSERT_EQ(record->GetItemCount(), 40);
    EXPECT_EQ(static_cast<CXTPReportRecordItemText*>(record->GetItem(27))->GetValue(), u"b");
    // Replacing an in-place cell destroys it; the new heap cell is owned.
    record->SetItem(3, new CountedText(u"heap"));
    EXPECT_EQ(g_cellsGone, 1);
    EXPECT_EQ(record->GetItem(3)->GetCaption(), u"heap");
    // A record cleared and refilled (as loading from an archive does).
    record->RemoveAll();
    EXPECT_EQ(g_cellsGone, 41);
    record->AddInPlace(u"again");
    record->AddItem(new CountedText(u"heap again"));
    EXPECT_EQ(record->GetItem(0)->GetCaption(), u"again");
    // In a model, reset with the rest.
    CXTPReportModel model;
    model.AddColumn(new CXTPReportColumn(0, u"c", 10));
    model.AddRecord(record);
    model.Populate();
    EXPECT_EQ(model.GetRows()->GetCount(), 1);
    model.ResetContent(FALSE);
    EXPECT_EQ(g_cellsGone, 43);
  }
}

// Cells of many rows ask for the same few texts in turn (button captions,
// formats): each comes back sharing one copy of its characters.
TEST(ShareText, TextsAskedInTurnShareTheirCharacters) {
  const char16_t* captions[] = {u"M.", u"분할", u"최적", u"보기", u"...", u"자름",
                                u"디밍", u"생성", u"상세", u"Fit", u"x", u"y"};
  std::vector<CString> first;
  for (const char16_t* c : captions) first.push_back(platform::report::ShareText(c));
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < first.size(); ++i) {
      const CString again = platform::report::ShareText(captions[i]);
      EXPECT_EQ(again, captions[i]);
      EXPECT_EQ(again.GetString(), first[i].GetString()) << i;
    }
  EXPECT_TRUE(platform::report::ShareText(u"").IsEmpty());
  EXPECT_TRUE(platform::report::ShareText(nullptr).IsEmpty());
  // A text that begins like a kept one is its own.
  EXPECT_EQ(platform::report::ShareText(u"M"), u"M");
  EXPECT_EQ(platform::report::ShareText(u"M.."), u"M..");
}

TEST(CompactText, CopiesAndSizes) {
  platform::report::CompactText a(u"한글 text");
  EXPECT_EQ(a.size(), 7);
  platform::report::CompactText b = a;
  a.Assign(u"");
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(std::u16string(b.c_str()), u"한글 text");
  b.Assign(b.c_str() + 3, 2);  // a part of itself
  EXPECT_EQ(b.Str(), u"te");
  const char16_t withNul[] = {u'a', 0, u'b'};
  a.Assign(withNul, 3);
  EXPECT_EQ(a.size(), 1);
  std::u16string longText(1000, u'z');
  a.Assign(longText.c_str());
  EXPECT_EQ(a.size(), 1000);
}

}  // namespace
