// The rows of the words and error-code grids and the grids' columns.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app_run_setting.h"
#include "coldef_word_records.h"
#include "platform/base/codepage.h"
#include "platform/sys/archive.h"
#include "plugin_coldef_dlg.h"
#include "test_env.h"

namespace {

// Gives the cells distinct values where it can, so that two swapped constructor arguments show up
// as a wrong cell. The flags can only hold 0 or 1, so SHARE is the one that differs from the
// others.
TEST(WordRecords, WordRowCellsInColumnOrder) {
  CLanguageCodeRecord2 row(42, 7, 3, 2, 1, 1, 0, 1, 9, u"WD_OK", u"IDS_OK", u"comment", u"OK", u"확인", u"好", u"了解",
                           u"Được", u"ตกลง", u"Oke", u"ठीक", u"Vale", 0);
  ASSERT_EQ(row.GetItemCount(), WORD_CELL_COUNT);
  EXPECT_EQ(row.GetWordIdx(), 42u);
  EXPECT_EQ(row.GetCompany(), 7);
  EXPECT_EQ(row.GetNumberValue(WORD_CELL_SEQ), 3);
  EXPECT_EQ(row.GetCheckValue(WORD_CELL_USE), 1);
  EXPECT_EQ(row.GetCheckValue(WORD_CELL_SHARE), 0);
  EXPECT_EQ(row.GetCheckValue(WORD_CELL_REVIEW), 1);
  EXPECT_EQ(row.GetCheckValue(WORD_CELL_FLAG), 1);
  EXPECT_EQ(row.GetCode(), CString(u"WD_OK"));
  EXPECT_EQ(row.GetGroup(), 2);
  EXPECT_EQ(row.GetNumberValue(WORD_CELL_VALUE), 9);
  // The constructor has no argument for the filters cell; it starts empty.
  EXPECT_EQ(row.GetTextValue(WORD_CELL_FILTERS), CString(u""));
  EXPECT_EQ(row.GetTextValue(WORD_CELL_DEFNAME), CString(u"IDS_OK"));
  EXPECT_EQ(row.GetTextValue(WORD_CELL_COMMENT), CString(u"comment"));
  const char16_t* titles[] = {u"OK", u"확인", u"好", u"了解", u"Được", u"ตกลง", u"Oke", u"ठीक", u"Vale"};
  // The nine title cells must stay next to each other and in the order of the constructor's title
  // arguments, since they are addressed as WORD_CELL_ENG plus 0 to 8.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(row.GetTextValue(WORD_CELL_ENG + i), CString(titles[i])) << i;
  // The last constructor argument sets the modified state: 0 here for an unchanged row, 1 below
  // for an added one.
  EXPECT_FALSE(row.IsModified());

  // Null texts are accepted and read back as empty strings, so a new row can be made before
  // anything is typed into it.
  CLanguageCodeRecord2 added(0, 1, 1, 0, 1, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr, nullptr, nullptr, nullptr, 1);
  EXPECT_TRUE(added.IsModified());
  EXPECT_EQ(added.GetTextValue(WORD_CELL_CODE), CString(u""));
  // A default-built row already has its full set of cells, so the cell constants are valid indexes
  // on it as well.
  EXPECT_EQ(CLanguageCodeRecord2().GetItemCount(), WORD_CELL_COUNT);
}

// Languages 1 to 7 have a title cell of their own; any other number tried falls back to the
// English one. That includes 8, although the row holds nine title cells.
TEST(WordRecords, LanguageCells) {
  const int expected[][2] = {{1, WORD_CELL_ENG}, {2, WORD_CELL_KOR}, {3, WORD_CELL_CHN}, {4, WORD_CELL_JPN},
                             {5, WORD_CELL_VTN}, {6, WORD_CELL_THA}, {7, WORD_CELL_IDN}, {0, WORD_CELL_ENG},
                             {8, WORD_CELL_ENG}, {-1, WORD_CELL_ENG}};
  for (const auto& e : expected) EXPECT_EQ(CLanguageCodeRecord2::LanguageCell(e[0]), e[1]) << e[0];
}

// The constructor's order is not the order of the cells: both comments come before both titles,
// and the text "value" belongs to the local title cell, not to CODE_CELL_VALUE, which takes the
// -12.5.
TEST(WordRecords, CodeRowCellsInColumnOrder) {
  CDefineCodeRecord row(5, 3, 2, 4, 1, 1, -12.5, CODE_TYPE_DOUBLE, u"ERR_X", u"DEF_X", 77, u"eng comment",
                        u"local comment", u"Title", u"value", u"sample", 1, 2, 0);
  ASSERT_EQ(row.GetItemCount(), CODE_CELL_COUNT);
  EXPECT_EQ(row.GetCodeIdx(), 5u);
  EXPECT_EQ(row.GetNumberValue(CODE_CELL_COM), 3);
  EXPECT_EQ(row.GetNumberValue(CODE_CELL_SEQ), 2);
  EXPECT_EQ(row.GetGroup(), 4);
  EXPECT_EQ(row.GetNumberValue(CODE_CELL_SUB), 1);
  EXPECT_EQ(row.GetCheckValue(CODE_CELL_USE), 1);
  EXPECT_DOUBLE_EQ(row.GetNumberValue(CODE_CELL_VALUE), -12.5);
  EXPECT_EQ(row.GetDataType(), CODE_TYPE_DOUBLE);
  // The hex flag is the 1 that follows the sample text, well apart from the data type it goes
  // with; the 2 after it is the importance.
  EXPECT_EQ(row.GetCheckValue(CODE_CELL_HEX), 1);
  EXPECT_EQ(row.GetCode(), CString(u"ERR_X"));
  EXPECT_EQ(row.GetTextValue(CODE_CELL_DEFINE), CString(u"DEF_X"));
  EXPECT_EQ(row.GetNumberValue(CODE_CELL_REF), 77);
  EXPECT_EQ(row.GetTextValue(CODE_CELL_TITLE_ENG), CString(u"Title"));
  EXPECT_EQ(row.GetTextValue(CODE_CELL_TITLE), CString(u"value"));
  EXPECT_EQ(row.GetTextValue(CODE_CELL_COMMENT_ENG), CString(u"eng comment"));
  EXPECT_EQ(row.GetTextValue(CODE_CELL_COMMENT), CString(u"local comment"));
  EXPECT_EQ(row.GetTextValue(CODE_CELL_SAMPLE), CString(u"sample"));
  EXPECT_EQ(row.GetNumberValue(CODE_CELL_IMPORTANCE), 2);
  EXPECT_FALSE(row.IsModified());
  CDefineCodeRecord added(0, 0, 1, 1, 0, 0, 0, 0, nullptr, nullptr, 0, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                          0, 1);
  EXPECT_TRUE(added.IsModified());
  EXPECT_EQ(CDefineCodeRecord().GetItemCount(), CODE_CELL_COUNT);
}

// Rows travel between the dialogs' grids as archived records ("PLUGIN_WORD").
TEST(WordRecords, RowsComeBackFromAnArchive) {
  const std::u16string path = platform::Utf8ToWide(korvath::testing::MakeTempDir("words_archive") + "/rows.bin");
  CLanguageCodeRecord2 word(42, 7, 3, 2, 1, 1, 0, 1, 9, u"WD_OK", u"IDS_OK", u"comment", u"OK", u"확인", u"好", u"了解",
                            u"Được", u"ตกลง", u"Oke", u"ठीक", u"Vale", 0);
  CDefineCodeRecord code(5, 3, 2, 4, 1, 1, -12.5, CODE_TYPE_DOUBLE, u"ERR_X", u"DEF_X", 77, u"eng", u"local", u"Title",
                         u"value", u"sample", 1, 2, 0);
  {
    // The inner block ends the writing side before the same path is opened for reading. Closing
    // the archive flushes its buffer into the file, so it has to happen while the file is still
    // open.
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    // The casts select the archive's object operator, which stores the class along with the data.
    // The reading side depends on that, as it names no class.
    ar << static_cast<const CObject*>(&word) << static_cast<const CObject*>(&code);
    ar.Close();
  }
  CFile file(path.c_str(), CFile::modeRead);
  // Declared after the file, so it is destroyed before the file it reads from.
  CArchive ar(&file, CArchive::load);
  // Objects come back in the order they were written, the word row first. A null class accepts
  // whatever the archive holds, so the dynamic casts below are the actual type check. Each object
  // is newly allocated and belongs to the caller, hence the unique_ptr.
  std::unique_ptr<CObject> a(ar.ReadObject(nullptr));
  std::unique_ptr<CObject> b(ar.ReadObject(nullptr));
  auto* w = dynamic_cast<CLanguageCodeRecord2*>(a.get());
  auto* c = dynamic_cast<CDefineCodeRecord*>(b.get());
  ASSERT_NE(w, nullptr);
  ASSERT_NE(c, nullptr);
  // The cell count is asserted before cells are read by index. The cells checked after it cover a
  // number, a check box and non-Latin text.
  ASSERT_EQ(w->GetItemCount(), WORD_CELL_COUNT);
  EXPECT_EQ(w->GetWordIdx(), 42u);
  EXPECT_EQ(w->GetGroup(), 2);
  EXPECT_EQ(w->GetCheckValue(WORD_CELL_REVIEW), 1);
  EXPECT_EQ(w->GetTextValue(WORD_CELL_THA), CString(u"ตกลง"));
  ASSERT_EQ(c->GetItemCount(), CODE_CELL_COUNT);
  EXPECT_EQ(c->GetDataType(), CODE_TYPE_DOUBLE);
  EXPECT_DOUBLE_EQ(c->GetNumberValue(CODE_CELL_VALUE), -12.5);
  EXPECT_EQ(c->GetTextValue(CODE_CELL_SAMPLE), CString(u"sample"));
}

// Zeroed settings and a null second argument are enough to set up both grids; no dialog is opened
// for it.
TEST(WordGrids, ColumnsAndLists) {
  app_run_setting_s settings = {};
  CPlugInColDefCore core(&settings, nullptr);
  core.SetUpWordGrids();

  CXTPReportColumns* words = core.m_wndWordGrid.GetColumns();
  // There is one column for each cell of a row, so a cell added to the record needs a column as
  // well.
  ASSERT_EQ(words->GetCount(), WORD_CELL_COUNT);
  const struct {
    int index;
    const char16_t* caption;
    bool visible;
  } wordColumns[] = {{WORD_CELL_IDX, u"IDX", false},        {WORD_CELL_SEQ, u"Seq", true},
                     {WORD_CELL_FLAG, u"RTL", false},       {WORD_CELL_CODE, u"CODE", true},
                     {WORD_CELL_GROUP, u"Group", true},     {WORD_CELL_FILTERS, u"Filters", false},
                     {WORD_CELL_COMMENT, u"Comment", true}, {WORD_CELL_IDN, u"Indonesia", true},
                     {WORD_CELL_ESP, u"Espanya", true}};
  for (const auto& c : wordColumns) {
    // Looked up by the index of the cell it shows, not by its place on screen.
    CXTPReportColumn* column = words->Find(c.index);
    ASSERT_NE(column, nullptr) << c.index;
    EXPECT_EQ(column->GetCaption(), CString(c.caption));
    // BOOL is an integer type; the comparison turns it into a bool before it is matched with the
    // expected one.
    EXPECT_EQ(column->IsVisible() != FALSE, c.visible) << c.index;
  }
  EXPECT_FALSE(words->Find(WORD_CELL_SEQ)->IsEditable());
  EXPECT_EQ(core.m_wndWordGrid.GetFreezeColumnsCount(), 6);
  CXTPReportRecordItemEditOptions* groups = words->Find(WORD_CELL_GROUP)->GetEditOptions();
  ASSERT_EQ(groups->GetConstraints()->GetCount(), 7);
  // The number stored for a group is not its place in the list: Dimensions stands at position 5
  // with 6, and Colors at position 6 with 5. Code that turns a choice into a group must use
  // m_dwData.
  const struct {
    const char16_t* caption;
    DWORD data;
  } wordGroups[] = {{u"", 0},        {u"APP Menu", 1},   {u"Document", 2}, {u"Name List", 3},
                    {u"Strings", 4}, {u"Dimensions", 6}, {u"Colors", 5}};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(groups->GetConstraints()->GetAt(i)->m_strConstraint, CString(wordGroups[i].caption));
    EXPECT_EQ(groups->GetConstraints()->GetAt(i)->m_dwData, wordGroups[i].data);
  }
  // Word groups can only be chosen from the list, whereas the code grid below leaves its group
  // cell open to typing.
  EXPECT_TRUE(groups->m_bConstraintEdit);
  EXPECT_EQ(core.m_wndWordGrid.GetDragDropFormatName(), CString(u"PLUGIN_WORD"));

  CXTPReportColumns* codes = core.m_wndCodeGrid.GetColumns();
  ASSERT_EQ(codes->GetCount(), CODE_CELL_COUNT);
  EXPECT_EQ(codes->Find(CODE_CELL_CODE)->GetCaption(), CString(u"CODE"));
  EXPECT_EQ(codes->Find(CODE_CELL_HEX)->GetCaption(), CString(u"Hexa Decimal"));
  EXPECT_EQ(codes->Find(CODE_CELL_DEFINE)->GetCaption(), CString(u"Define Text"));
  EXPECT_FALSE(codes->Find(CODE_CELL_DEFINE)->IsVisible());
  EXPECT_EQ(codes->Find(CODE_CELL_IMPORTANCE)->GetCaption(), CString(u"Importance"));
  EXPECT_EQ(core.m_wndCodeGrid.GetFreezeColumnsCount(), 5);
  CXTPReportRecordItemEditOptions* codeGroups = codes->Find(CODE_CELL_GROUP)->GetEditOptions();
  // Code groups are plain numbers with two-digit captions, each one more than its position:
  // position 89 reads "90" and stores 90.
  ASSERT_EQ(codeGroups->GetConstraints()->GetCount(), 90);
  EXPECT_EQ(codeGroups->GetConstraints()->GetAt(0)->m_strConstraint, CString(u"01"));
  EXPECT_EQ(codeGroups->GetConstraints()->GetAt(89)->m_strConstraint, CString(u"90"));
  EXPECT_EQ(codeGroups->GetConstraints()->GetAt(89)->m_dwData, 90u);
  EXPECT_FALSE(codeGroups->m_bConstraintEdit);
  CXTPReportRecordItemConstraints* types = codes->Find(CODE_CELL_TYPE)->GetEditOptions()->GetConstraints();
  ASSERT_EQ(types->GetCount(), 6);
  // These are the type numbers the source reader gives, so int at position 2 stores 7. The list is
  // shorter than the set of types a row can hold: double, used in the code row above, is not
  // offered.
  const DWORD typeData[] = {3, 5, 7, 11, 10, 22};
  const char16_t* typeNames[] = {u"byte", u"short", u"int", u"long", u"int64", u"String"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(types->GetAt(i)->m_dwData, typeData[i]);
    EXPECT_EQ(types->GetAt(i)->m_strConstraint, CString(typeNames[i]));
  }
  // Both grids use one format name, the same as the word grid's above.
  EXPECT_EQ(core.m_wndCodeGrid.GetDragDropFormatName(), CString(u"PLUGIN_WORD"));
}

}  // namespace
