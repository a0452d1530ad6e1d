// The field-definition and tab-title grids as the core sets them up without a
// window, and the tab list.
#include <gtest/gtest.h>

#include <string>

#include "coldef_records.h"
#include "plugin_coldef_dlg.h"

namespace {

std::u16string S(const CString& text) { return std::u16string(text.GetString(), text.GetLength()); }

TEST(FieldGrids, ColumnsAndRowsWithoutAWindow) {
  // Both constructor arguments are null; the grids and their records have to work without a window
  // behind them.
  CPlugInColDefCore core(nullptr, nullptr);
  core.m_strScreenTabTitles[0] = u"Left";
  core.m_pszKept[COLDEF_TEXT_ENG] = static_cast<TCHAR*>(calloc(32, sizeof(TCHAR)));
  const char16_t eng[] = u"l0\nTab:x;Name";
  // The size of the array includes the terminator, so the kept text ends properly.
  std::char_traits<char16_t>::copy(core.m_pszKept[COLDEF_TEXT_ENG], eng, std::size(eng));
  for (int round = 0; round < 2; ++round) {  // a second set-up replaces the first
    core.SetUpFieldGrids();
    CXTPReportColumns* columns = core.m_wndFieldGrid.GetColumns();
    ASSERT_EQ(columns->GetCount(), 130);
    const char16_t* fixed[] = {u"", u"IDX", u"사용", u"Language", u"Title"};  // captions come trimmed
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(columns->GetAt(i)->GetItemIndex(), i);
      EXPECT_EQ(S(columns->GetAt(i)->GetCaption()), fixed[i]);
    }
    EXPECT_FALSE(columns->GetAt(1)->IsVisible());
    EXPECT_FALSE(columns->GetAt(3)->IsEditable());
    // Numbered captions start at item index 5: caption 1 is cell 5 and caption 125 is cell 129.
    for (int n = 1; n <= 125; ++n) {
      CXTPReportColumn* c = columns->GetAt(n + 4);
      ASSERT_EQ(c->GetItemIndex(), n + 4);
      ASSERT_EQ(S(c->GetCaption()), std::u16string(CString(std::to_string(n).c_str())));
      ASSERT_EQ(c->GetWidth(), 70);
      ASSERT_TRUE(c->IsVisible());
    }
    EXPECT_EQ(core.m_wndFieldGrid.GetFreezeColumnsCount(), 5);
    ASSERT_EQ(core.m_wndFieldGrid.GetRecords()->GetCount(), 12);
    ASSERT_EQ(core.m_wndFieldGrid.GetRows()->GetCount(), 12);
    const char16_t* titles[] = {u"English",    u"한국어(KOR)", u"中國語(CHN)", u"日本語(JPN)",
                                u"Vietnamese", u"Thailand",    u"My Locale",   u"Cell-Type",
                                u"DB-필드명",  u"폭(Width)",   u"Flags",       u"Constraints"};
    for (int i = 0; i < 12; ++i) {
      CVexaColsRecord* row = core.m_pColsRows[i];
      ASSERT_NE(row, nullptr);
      // The core keeps its own pointers to rows that stand in the grid. After the second set-up
      // they must point to the new records, not to those that were replaced.
      EXPECT_EQ(core.m_wndFieldGrid.GetRecords()->GetAt(i), row);
      EXPECT_EQ(S(row->GetLangTitle()), titles[i]);
      // The seven language rows count from 1, while the five definition rows below them share one
      // index.
      EXPECT_EQ(row->GetFileIdx(), i < 7 ? static_cast<DWORD>(i + 1) : 90u);
      EXPECT_EQ(row->GetModuleCheck(), 1);
      EXPECT_FALSE(row->IsModified());
    }
    // The language rows start from line "code" of their kept text.
    EXPECT_EQ(S(core.m_pColsRows[COLDEF_ROW_ENG]->GetTextValue(4)), u"Tab");
    EXPECT_EQ(S(core.m_pColsRows[COLDEF_ROW_ENG]->GetTextValue(5)), u"Name");

    CXTPReportColumns* tabColumns = core.m_wndTabTitleGrid.GetColumns();
    ASSERT_EQ(tabColumns->GetCount(), 4);
    EXPECT_EQ(S(tabColumns->GetAt(3)->GetCaption()), u"Context Menus");
    EXPECT_EQ(tabColumns->GetAt(2)->GetWidth(), 250);
    ASSERT_EQ(core.m_wndTabTitleGrid.GetRecords()->GetCount(), 7);
    for (int i = 0; i < 7; ++i) {
      ASSERT_NE(core.m_pTabRows[i], nullptr);
      EXPECT_EQ(S(core.m_pTabRows[i]->GetTextValue(1)), titles[i]);
    }
    EXPECT_EQ(S(core.m_pTabRows[0]->GetTitle()), u"Left");
    // Only the first screen title was set, so the second language starts empty.
    EXPECT_EQ(S(core.m_pTabRows[1]->GetTitle()), u"");
  }
}

TEST(FieldGrids, TabListForTheScreenCount) {
  CPlugInColDefCore core(nullptr, nullptr);
  core.m_nScreenCount = 2;
  core.m_nTabIdx = 3;
  // Each screen brings two entries, left and right. The data of an entry counts from 1 while the
  // selection counts from 0, so index 3 is stored as the value 4.
  core.ResetTabList();
  ASSERT_EQ(core.m_lstTabs.Count(), 4);
  const char16_t* texts[] = {u"1. 화면(1)-좌측 탭(*필수)", u"2. 화면(1)-우측 탭(*필수)", u"3. 화면(2)-좌측 탭",
                             u"4. 화면(2)-우측 탭"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(S(core.m_lstTabs.items[i].text), texts[i]);
    EXPECT_EQ(core.m_lstTabs.items[i].data, static_cast<DWORD_PTR>(i + 1));
  }
  EXPECT_EQ(core.m_lstTabs.sel, 3);
  EXPECT_EQ(core.m_nTabValue, 4);
  // A tab past the list selects the first entry.
  core.m_nScreenCount = 1;
  // One screen leaves two entries, so index 3 no longer exists. Selection, index and value are all
  // reset together and do not point past the list.
  core.ResetTabList();
  EXPECT_EQ(core.m_lstTabs.Count(), 2);
  EXPECT_EQ(core.m_lstTabs.sel, 0);
  EXPECT_EQ(core.m_nTabIdx, 0);
  EXPECT_EQ(core.m_nTabValue, 1);
  core.m_nScreenCount = 4;
  // With four screens 7 is the last valid index, so it is kept.
  core.m_nTabIdx = 7;
  core.ResetTabList();
  EXPECT_EQ(core.m_lstTabs.Count(), 8);
  EXPECT_EQ(core.m_lstTabs.sel, 7);
  EXPECT_EQ(S(core.m_lstTabs.SelText()), u"8. 화면(4)-우측 탭");
}

}  // namespace
