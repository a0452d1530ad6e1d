// Cells and rows through an archive in a real file: every serial cell and
// row comes back equal; damaged archives fail with CArchiveException.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cmd_message_record.h"
#include "my_report_drawn.h"
#include "my_report_items.h"
#include "my_report_record.h"
#include "test_env.h"
#include "test_helpers.h"
#include "tool_records.h"

namespace {

using korvath::testing::MakeTempDir;
using korvath::testing::ReadFile;
using korvath::testing::W;
using korvath::testing::WriteFile;

// The directory is made on the first call and then shared by all tests of the run, so a repeated
// file name means the earlier file is overwritten.
std::string PathOf(const char* name) {
  static const std::string dir = MakeTempDir("report_archive");
  return dir + "/" + name;
}

// Writes the objects in list order into a fresh file. Going through CObject pointers makes the
// archive record each object's class, which lets Load rebuild it without being told the type.
void Store(const std::string& path, const std::vector<const CObject*>& objects) {
  CFile file(W(path).c_str(), CFile::modeCreate | CFile::modeWrite);
  CArchive ar(&file, CArchive::store);
  for (const CObject* o : objects) ar << o;
  // The archive buffers its output, so it is closed while the file is still open; the bytes are
  // then complete before a test reads the file back.
  ar.Close();
}

// The objects read back; the archive failure's cause in `cause` (none when all loaded).
std::vector<std::unique_ptr<CObject>> Load(const std::string& path, size_t count, int* cause = nullptr) {
  // Objects read before a failure stay in the list, so its length tells how far the load got, and
  // they are freed with it.
  std::vector<std::unique_ptr<CObject>> out;
  if (cause) *cause = CArchiveException::none;
  CFile file(W(path).c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  try {
    // A null class accepts whatever class the archive names. Each object is owned as soon as it
    // has been read, so a later failure does not leak it.
    for (size_t i = 0; i < count; ++i) out.emplace_back(ar.ReadObject(nullptr));
  } catch (CArchiveException* e) {
    if (cause) *cause = e->m_cause;
    // MFC throws exceptions by pointer, and the handler has to free them. Only archive exceptions
    // are caught; any other kind reaches the test and fails it.
    e->Delete();
  }
  return out;
}

// Gives the text the cell would paint, taken from the metrics it fills in. It is compared apart
// from the caption, because a cell may draw something other than its caption.
CString Drawn(CXTPReportRecordItem* item) {
  XTP_REPORTRECORDITEM_METRICS m;
  item->OnDrawCaption(nullptr, &m);
  return m.strText;
}

// What a list shows and keeps of a cell.
void ExpectSameItem(CXTPReportRecordItem* a, CXTPReportRecordItem* b, const std::string& where) {
  // A fatal assertion in a helper ends only the helper; the calling test carries on. The cast
  // result is checked here because the callers pass it on untested.
  ASSERT_NE(b, nullptr) << where;
  EXPECT_STREQ(a->GetRuntimeClass()->m_lpszClassName, b->GetRuntimeClass()->m_lpszClassName) << where;
  EXPECT_EQ(a->GetCaption(nullptr), b->GetCaption(nullptr)) << where;
  EXPECT_EQ(Drawn(a), Drawn(b)) << where;
  EXPECT_EQ(a->GetTextColor(), b->GetTextColor()) << where;
  EXPECT_EQ(a->GetBackgroundColor(), b->GetBackgroundColor()) << where;
  EXPECT_EQ(a->GetIconIndex(), b->GetIconIndex()) << where;
  EXPECT_EQ(a->GetCheckedState(), b->GetCheckedState()) << where;
  EXPECT_EQ(a->GetHasCheckbox(), b->GetHasCheckbox()) << where;
  EXPECT_EQ(a->IsEditable(), b->IsEditable()) << where;
  EXPECT_EQ(a->GetTooltip(), b->GetTooltip()) << where;
  EXPECT_EQ(a->HasItemControls(), b->HasItemControls()) << where;
  // GetItemControls makes the collection when a cell has none, as EveryCell relies on, so it is
  // called only when both cells already have one. Otherwise the comparison itself would alter the
  // cells.
  if (a->HasItemControls() && b->HasItemControls()) {
    CXTPReportRecordItemControls* ca = a->GetItemControls();
    CXTPReportRecordItemControls* cb = b->GetItemControls();
    // Equal sizes are required before the loop, which uses the index of a for b as well.
    ASSERT_EQ(ca->GetSize(), cb->GetSize()) << where;
    for (int i = 0; i < ca->GetSize(); ++i) {
      EXPECT_EQ(ca->GetAt(i)->GetCaption(), cb->GetAt(i)->GetCaption()) << where;
      EXPECT_EQ(ca->GetAt(i)->GetIconIndex(0), cb->GetAt(i)->GetIconIndex(0)) << where;
      EXPECT_EQ(ca->GetAt(i)->GetSize().cx, cb->GetAt(i)->GetSize().cx) << where;
      EXPECT_EQ(ca->GetAt(i)->GetAlignment(), cb->GetAt(i)->GetAlignment()) << where;
      EXPECT_EQ(ca->GetAt(i)->GetFlags(), cb->GetAt(i)->GetFlags()) << where;
    }
  }
}

// Compares class, cells, flag word and visibility. Of child rows only their presence is compared;
// the rows test checks the child itself.
void ExpectSameRecord(CXTPReportRecord* a, CXTPReportRecord* b, const std::string& where) {
  ASSERT_NE(b, nullptr) << where;
  EXPECT_STREQ(a->GetRuntimeClass()->m_lpszClassName, b->GetRuntimeClass()->m_lpszClassName) << where;
  // The loop below takes cells of both records by the same index, so unequal counts have to stop
  // here.
  ASSERT_EQ(a->GetItemCount(), b->GetItemCount()) << where;
  for (int i = 0; i < a->GetItemCount(); ++i)
    ExpectSameItem(a->GetItem(i), b->GetItem(i), where + " column " + std::to_string(i));
  EXPECT_EQ(a->m_vtBookmark.lVal, b->m_vtBookmark.lVal) << where;
  EXPECT_EQ(a->IsVisible(), b->IsVisible()) << where;
  EXPECT_EQ(a->HasChildren(), b->HasChildren()) << where;
}

// Storing the loaded copy gives the bytes of the original: nothing was lost or added.
void ExpectSameBytes(const CObject* copy, const std::string& originalPath) {
  // This also covers stored state that the getter comparisons above do not look at, such as the
  // height of a cell button.
  Store(PathOf("again.bin"), {copy});
  EXPECT_EQ(ReadFile(PathOf("again.bin")), ReadFile(originalPath));
}

// The order is part of the contract: the settings below and ArchiveCells pick cells by index, such
// as 6 for the first hex cell, 13 for the password and 23 for the plain text. New cells belong at
// the end, or those numbers must be changed too.
std::vector<std::unique_ptr<CXTPReportRecordItem>> EveryCell() {
  std::vector<std::unique_ptr<CXTPReportRecordItem>> cells;
  // The third field of SYSTEMTIME is the day of the week, so this is 19 December 2026, a Saturday
  // (6), at 10:20:30.
  SYSTEMTIME st{2026, 12, 6, 19, 10, 20, 30, 0};
  const BYTE bytes[] = {0x01, 0xA2, 0x33};
  // The negative coordinate shows whether the sign survives storing.
  POINT point{-3, 4};
  RECT rect{1, 2, 30, 40};
  SIZE size{640, 480};
  cells.emplace_back(new CMyRecItemOptions(5));
  cells.emplace_back(new CMyReportRecordItemCheck(1));
  cells.emplace_back(new CMyReportRecordItemColor(0x123456));
  cells.emplace_back(new CMyReportRecordItemDate(&st, u"%Y/%m/%d"));
  cells.emplace_back(new CMyReportRecordItemDate(nullptr, u"%Y-%m-%d"));  // invalid date
  cells.emplace_back(new CMyReportRecordItemDateTime(COleDateTime(2026, 1, 2, 3, 4, 5), u"%H:%M"));
  cells.emplace_back(new CMyReportRecordItemHexNum(bytes, 3, 0xABCDEF));
  cells.emplace_back(new CMyReportRecordItemHexNum(u"12 34 56 78 9A", 5, 0xE0E0E0));
  cells.emplace_back(new CMyReportRecordItemIcon(1));
  cells.emplace_back(new CMyReportRecordItemNumTextPair(12, 3));
  cells.emplace_back(new CMyReportRecordItemNumber(1234.5, 2, u"%.2lf", u"원", 0x111111, 0));
  cells.emplace_back(new CMyReportRecordItemNumber(0.256, 1, u"%.0lf", u"%", 0xE0E0E0, 15));
  cells.emplace_back(new CMyReportRecordItemNumber2(0.5, 0, 2, u"%.0lf", u"개", u"%%", 0x444444));
  {
    // The mask flag is set through the derived pointer before the list takes the cell over, since
    // the list knows only the base class.
    auto* secret = new CMyReportRecordItemPassword(u"secret-key", 0.25);
    secret->SetMaskAlways(TRUE);
    cells.emplace_back(secret);
  }
  cells.emplace_back(new CMyReportRecordItemPoint(&point));
  cells.emplace_back(new CMyReportRecordItemPrice(9900));
  cells.emplace_back(new CMyReportRecordItemRect(&rect));
  cells.emplace_back(new CMyReportRecordItemSize(&size));
  cells.emplace_back(new CMyReportRecordItemText(u"it's", u'\'', u'_'));
  cells.emplace_back(new CMyReportRecordItemTimeNum(3725, 3, 0x222222));
  cells.emplace_back(new CMyReportRecordItemTimeNum(&st, 2, 0x222222));
  // 1 << 40 does not fit in 32 bits, so a value cut to its low half would come back as 0.
  cells.emplace_back(new CMyReportRecordItemUInt64(1ull << 40, u"%llu"));
  cells.emplace_back(new CMyReportRecordItemVersionNum(u"1.2.3", 3, 0x333333));
  cells.emplace_back(new CXTPReportRecordItemText(u"plain"));
  cells.emplace_back(new CXTPReportRecordItemNumber(2.5, u"%.1f"));
  cells.emplace_back(new CXTPReportRecordItemDateTime(COleDateTime(2025, 5, 6, 7, 8, 9)));
  cells.emplace_back(new CXTPReportRecordItem);
  cells.emplace_back(new CMyReportRecordItemProgress(u"half", 0x00FF00, 4, 10, 20, 2, 15));
  cells.emplace_back(new CMyReportRecordItemChart(nullptr, 0, -5, 5, 0x0000FF, 2, 0, 0, 4, 3));
  cells.emplace_back(new CMyReportRecordItemPicture(nullptr, nullptr, 0, 0, u"picture"));
  // The toolkit item state on a few of them.
  cells[0]->SetTextColor(0x0000FF);
  cells[1]->SetBackgroundColor(0x00FF00);
  cells[2]->SetIconIndex(7);
  cells[3]->SetTooltip(u"tip");
  cells[23]->SetEditable(FALSE);
  cells[23]->SetBold();
  // Gives a number cell a caption set by hand, so the load has to bring back the caption as well
  // as the value 2.5.
  cells[24]->SetCaption(u"explicit");
  // This cell had no controls before; GetItemControls creates the collection that the button goes
  // into.
  CXTPReportRecordItemControl* button = cells[23]->GetItemControls()->AddControl(xtpItemControlTypeButton, 0);
  button->SetCaption(u"Go ");
  button->SetIconIndex(0, 4);
  button->SetSize(SIZE{30, 0});
  button->SetFlags(1);
  return cells;
}

TEST(ArchiveCells, EveryCellRoundTrips) {
  const auto cells = EveryCell();
  // Each cell first gets an archive of its own, so a failure names one class and one index.
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::string where = cells[i]->GetRuntimeClass()->m_lpszClassName + std::string(" #") + std::to_string(i);
    EXPECT_TRUE(cells[i]->IsSerializable()) << where;
    const std::string path = PathOf("cell.bin");
    Store(path, {cells[i].get()});
    int cause = 0;
    auto loaded = Load(path, 1, &cause);
    // Must be fatal: after a failed load the list is empty and loaded[0] would not exist.
    ASSERT_EQ(cause, CArchiveException::none) << where;
    auto* copy = dynamic_cast<CXTPReportRecordItem*>(loaded[0].get());
    // The copy is a plain pointer into loaded, which keeps ownership until the end of this pass.
    ExpectSameItem(cells[i].get(), copy, where);
    ExpectSameBytes(copy, path);
  }
  // Typed values that captions do not show whole.
  const std::string path = PathOf("cells.bin");
  // The second pass puts all cells into one archive, where a class that occurs again is referred
  // to instead of being described anew. The list holds plain pointers; cells still owns the
  // objects.
  std::vector<const CObject*> all;
  for (const auto& c : cells) all.push_back(c.get());
  Store(path, all);
  auto loaded = Load(path, all.size());
  // Guards the fixed indices below, which match the order in EveryCell.
  ASSERT_EQ(loaded.size(), cells.size());
  auto* hex = dynamic_cast<CMyReportRecordItemHexNum*>(loaded[6].get());
  ASSERT_NE(hex, nullptr);
  EXPECT_EQ(hex->GetByteValues()[1], 0xA2);
  EXPECT_EQ(hex->GetByteCount(), 3);
  // The caption of a masked cell need not show the key, so the value itself is read back.
  EXPECT_EQ(dynamic_cast<CMyReportRecordItemPassword*>(loaded[13].get())->GetValue(), u"secret-key");
  EXPECT_TRUE(dynamic_cast<CMyReportRecordItemPassword*>(loaded[13].get())->IsMaskAlways());
  EXPECT_EQ(dynamic_cast<CMyReportRecordItemRect*>(loaded[16].get())->GetRect().bottom, 40);
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, yet the stored number has to return as it
  // was.
  EXPECT_EQ(dynamic_cast<CMyReportRecordItemTimeNum*>(loaded[19].get())->GetSeconds(), 3725u);
  EXPECT_EQ(dynamic_cast<CMyReportRecordItemUInt64*>(loaded[21].get())->GetValue(), 1ull << 40);
  EXPECT_EQ(dynamic_cast<CMyReportRecordItemVersionNum*>(loaded[22].get())->GetValue(),
            dynamic_cast<CMyReportRecordItemVersionNum*>(cells[22].get())->GetValue());
  EXPECT_EQ(static_cast<CXTPReportRecordItem*>(loaded[23].get())->GetItemControls()->GetAt(0)->GetCaption(), u"Go ");
  EXPECT_TRUE(static_cast<CXTPReportRecordItem*>(loaded[23].get())->IsBold());
  EXPECT_EQ(static_cast<CXTPReportRecordItem*>(loaded[3].get())->GetTooltip(), u"tip");
  auto* progress = dynamic_cast<CMyReportRecordItemProgress*>(loaded[27].get());
  ASSERT_NE(progress, nullptr);
  int low = 0, high = 0;
  progress->GetProgressRange(low, high);
  EXPECT_EQ(low, 10);
  EXPECT_EQ(high, 20);
  EXPECT_EQ(progress->GetProgressPos(), 15);
  EXPECT_EQ(progress->GetProgressColor(), 0x00FF00u);
  EXPECT_EQ(progress->GetProgressWidth(), 4);
  auto* chart = dynamic_cast<CMyReportRecordItemChart*>(loaded[28].get());
  ASSERT_NE(chart, nullptr);
  // Overwrites the range left from the progress cell; the lower bound of -5 also tests a signed
  // value.
  chart->GetChartRange(low, high);
  EXPECT_EQ(low, -5);
  EXPECT_EQ(high, 5);
  EXPECT_EQ(chart->GetChartPos(), 3);
  EXPECT_EQ(chart->GetChartStep(), 4);
  EXPECT_EQ(chart->GetChartColor(), 0x0000FFu);
}

// Rows are addressed by position as well: 0 and 1 are the command rows, 2 the area, 3 the
// rectangle, 4 the log, 5 the number and 6 the plain record with a child. The casts below and both
// row tests depend on it.
std::vector<std::unique_ptr<CXTPReportRecord>> EveryRow() {
  std::vector<std::unique_ptr<CXTPReportRecord>> rows;
  SYSTEMTIME date{2026, 12, 6, 19, 0, 0, 0, 0};
  const BYTE code[] = {0x10, 0x20, 0x30};
  const BYTE after[] = {0x0A, 0x0B, 0x0C};
  // The two command rows differ in option mode, and only the second is given a date. That covers
  // both outcomes of GetBaseDate.
  for (int optionMode : {0, 1})
    rows.emplace_back(new CCmdMessageRecord(
        3, 11, optionMode, u"그룹", 1, 2, 1, 0, 1, 4, 3, u"title", code, u"AT+CMD", u"app", u"name", u"target",
        u"release", u"model", u"1.0", 1, u"a.exe", u"pkg", u"res", u"so", u"git", u"b.exe", u"pkg2", u"res2", u"so2",
        u"git2", optionMode ? &date : nullptr, u"src", u"out", u"org", u"tgt", u"dev", u"pre", after, u"post",
        u"ver.txt", 0.125, 2.5, 6, u"sent", u"10:00"));
  rows.emplace_back(new CCheckAreaRecord(1, 1, u"영역", 77, u"cat", u"1, 2, 3 x 4", 22, u"0", u"9", u"5", u"x",
                                         u"memo", u"det", u"...", 22, 0x00FFFF));
  // 4000000000 lies above the largest signed 32-bit number, 2147483647, so reading it back as
  // signed would show.
  rows.emplace_back(new CXYRectRecord(4000000000u, 2, u"rect", 1, 1.5, 2.5, 10, 20, 0.5, -0.5, 2, u"remark"));
  rows.emplace_back(new CLogMsgRecord(9, u"one", u"two", u"three", u"four", u"", u"", u"", u"", u"nine"));
  rows.emplace_back(new CNumCountSelRecord(4294967295u, 1, 12, u"text"));
  // A plain toolkit record with a child row.
  auto* plain = new CXTPReportRecord;
  plain->AddItem(new CXTPReportRecordItemText(u"parent"));
  // The child is added before the parent goes into the list, and is stored and loaded as part of
  // it.
  plain->GetChilds()->Add(new CNumCountSelRecord(5));
  rows.emplace_back(plain);
  // Only row 1 is marked modified, so its flag word differs from that of row 0, and the test can
  // tell a restored flag from a default one.
  static_cast<CMyReportRecordBase*>(rows[1].get())->SetModified(1, 0, 0);
  static_cast<CMyReportRecordBase*>(rows[2].get())->SetTextBold();
  static_cast<CNumCountSelRecord*>(rows[5].get())->SetNumSelected(1);
  return rows;
}

// Stores all rows in one archive, reads them back through typed pointers, and compares each with
// its original, first by getters and then by bytes.
TEST(ArchiveRows, EveryRowRoundTripsAsItsClass) {
  const auto rows = EveryRow();
  const std::string path = PathOf("rows.bin");
  std::vector<const CObject*> all;
  for (const auto& r : rows) all.push_back(r.get());
  Store(path, all);
  const std::string bytes = ReadFile(path);
  // Checks the archive's own class entry: the new-class tag FFFF, the schema number 2B 00, the
  // name length 11 00 (17, low byte first) and the 17 letters. The length 23 (2+2+2+17) is given
  // because the text contains zero bytes. The literal is split because the C of the name would
  // otherwise be read as another hex digit of \x00.
  EXPECT_NE(bytes.find(std::string("\xFF\xFF\x2B\x00\x11\x00" "CCmdMessageRecord", 23)), std::string::npos);

  // Each row read back through its own extraction operator.
  CFile file(W(path).c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  CCmdMessageRecord *cmdText = nullptr, *cmdOption = nullptr;
  CCheckAreaRecord* area = nullptr;
  CXYRectRecord* rect = nullptr;
  CLogMsgRecord* log = nullptr;
  CNumCountSelRecord* num = nullptr;
  CXTPReportRecord* plain = nullptr;
  // The order must be the one in which EveryRow lists the rows, because each operator accepts only
  // its own class.
  ar >> cmdText >> cmdOption >> area >> rect >> log >> num >> plain;
  // The extracted rows belong to the caller, so they are put under ownership before any check can
  // leave the test.
  std::unique_ptr<CObject> owned[] = {std::unique_ptr<CObject>(cmdText), std::unique_ptr<CObject>(cmdOption),
                                      std::unique_ptr<CObject>(area),    std::unique_ptr<CObject>(rect),
                                      std::unique_ptr<CObject>(log),     std::unique_ptr<CObject>(num),
                                      std::unique_ptr<CObject>(plain)};
  CXTPReportRecord* loaded[] = {cmdText, cmdOption, area, rect, log, num, plain};
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string where = rows[i]->GetRuntimeClass()->m_lpszClassName;
    ExpectSameRecord(rows[i].get(), loaded[i], where);
    // The row is stored again on its own, as ExpectSameBytes does with the copy. In the shared
    // archive a class already seen is written in a shorter form, so those bytes could not be
    // compared.
    Store(PathOf("row.bin"), {rows[i].get()});
    ExpectSameBytes(loaded[i], PathOf("row.bin"));
  }
  // The checks inside ExpectSameRecord end only that helper, so the pointers are tested again
  // before they are used.
  ASSERT_NE(cmdText, nullptr);
  ASSERT_NE(cmdOption, nullptr);
  EXPECT_EQ(cmdText->GetGroupIndex(), 11);  // the stored index, not a cell
  EXPECT_EQ(cmdText->GetGroupTitle(), u"그룹");
  EXPECT_EQ(cmdOption->GetGroupIndex(), 11);
  EXPECT_EQ(cmdOption->IsOptionMode(), 1);
  SYSTEMTIME out;
  EXPECT_EQ(cmdText->GetBaseDate(out), 0);
  // Fatal because the day is read from out next, and the call above, for the row without a date,
  // returned 0.
  ASSERT_EQ(cmdOption->GetBaseDate(out), 1);
  EXPECT_EQ(out.wDay, 19);
  TCHAR hex[24];
  cmdText->GetPostCmdCode(hex);
  EXPECT_EQ(std::u16string(hex), u"0A 0B 0C");
  EXPECT_DOUBLE_EQ(cmdText->GetSleppTime(), 2.5);
  EXPECT_EQ(cmdText->IsModified(), 0);
  EXPECT_EQ(cmdOption->IsModified(), 1);
  EXPECT_EQ(area->GetTextStyle(), 1);
  EXPECT_EQ(area->GetAreaName(), u"영역");
  EXPECT_EQ(area->GetItem(2)->GetBackgroundColor(), 0x0000FFu);
  EXPECT_EQ(rect->GetItem(5)->GetCaption(), u"1.50");
  EXPECT_EQ(log->GetText(11), u"nine");
  // The largest 32-bit unsigned value; a signed reading would make it -1.
  EXPECT_EQ(num->GetNum(), 4294967295u);
  ASSERT_TRUE(plain->HasChildren());
  auto* child = dynamic_cast<CNumCountSelRecord*>(plain->GetChilds()->GetAt(0));
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->GetNum(), 5u);
  // The link must lead to the loaded parent, not to the record that was stored.
  EXPECT_EQ(child->GetParentRecord(), plain);
}

TEST(ArchiveRows, ReadingAnotherClassFails) {
  // The temporary list of rows lives until the end of this statement, so the pointer stays valid
  // while Store runs.
  Store(PathOf("area.bin"), {EveryRow()[2].get()});
  CFile file(W(PathOf("area.bin")).c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  CCmdMessageRecord* row = nullptr;
  int cause = CArchiveException::none;
  try {
    ar >> row;
  } catch (CArchiveException* e) {
    cause = e->m_cause;
    e->Delete();
  }
  // The archive itself is sound; only the class it names differs from the one asked for.
  EXPECT_EQ(cause, CArchiveException::badClass);
  // The pointer keeps its initial null after the failure, so there is nothing to free.
  EXPECT_EQ(row, nullptr);
}

// Damages a single stored command row in two ways, by shortening it and by inverting one byte at a
// time. Both loops write and load the file once per byte of the row.
TEST(ArchiveRows, TruncatedAndCorruptArchivesFailCleanly) {
  const auto rows = EveryRow();
  const std::string path = PathOf("damaged.bin");
  Store(path, {rows[0].get()});
  const std::string good = ReadFile(path);
  // Keeps the loops from passing on a nearly empty file, where hardly any damage would be tried.
  ASSERT_GT(good.size(), 500u);
  // Every cut: an end-of-file failure and nothing left behind (ASan counts leaks).
  for (size_t cut = 0; cut < good.size(); ++cut) {
    WriteFile(path, good.substr(0, cut));
    int cause = 0;
    auto loaded = Load(path, 1, &cause);
    // The cause has to be the same wherever the cut falls, be it in the class name, in a length or
    // in a value.
    EXPECT_EQ(cause, CArchiveException::endOfFile) << cut;
    EXPECT_TRUE(loaded.empty()) << cut;
  }
  // Every byte inverted: a clean failure or some row, never a crash.
  int failed = 0;
  for (size_t at = 0; at < good.size(); ++at) {
    // Starts from the undamaged bytes each time, so exactly one byte differs: 2B, for example,
    // becomes D4.
    std::string bad = good;
    bad[at] = static_cast<char>(~bad[at]);
    WriteFile(path, bad);
    int cause = 0;
    // The result is dropped at once, so a row built from damaged bytes is also destroyed here.
    Load(path, 1, &cause);
    // Adds 1 for a load that failed and 0 for one that passed.
    failed += cause != CArchiveException::none;
  }
  // Only some failures are required, because an inverted byte inside a text or a number can still
  // load as a different value.
  EXPECT_GT(failed, 0);
}

}  // namespace
