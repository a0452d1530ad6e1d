// Exchanging, moving and re-casing the selected rows of a report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/codepage.h"
#include "report_record_ops.h"

namespace {

enum Col { kMark, kKey, kText, kCheck, kColor, kTime, kVersion, kSecret, kDate, kOption, kBig, kNumber, kIcon, kCount };

class Row : public CMyReportRecordBase {
 public:
  Row(int key, LPCTSTR text, int checked, COLORREF color, int seconds, UINT64 version, LPCTSTR secret,
      const COleDateTime& date, DWORD option, UINT64 big, double number, int read) {
    AddItem(new CXTPReportRecordItemText(u""));
    AddItem(new CMyReportRecordItemNumber(key));
    AddItem(new CXTPReportRecordItemText(text));
    AddItem(new CMyReportRecordItemCheck(checked));
    AddItem(new CMyReportRecordItemColor(color));
    AddItem(new CMyReportRecordItemTimeNum(seconds, static_cast<BYTE>(key % 2 ? 3 : 2), 0xE0E0E0));
    AddItem(new CMyReportRecordItemVersionNum(version, 3 + key, 0xE0E0E0));
    AddItem(new CMyReportRecordItemPassword(secret, 0));
    AddItem(new CMyReportRecordItemDate(date, u"%Y-%m-%d"));
    AddItem(new CMyRecItemOptions(option));
    AddItem(new CMyReportRecordItemUInt64(big));
    AddItem(new CXTPReportRecordItemNumber(number, u"%g"));
    AddItem(new CMyReportRecordItemIcon(read));
  }
};

std::string U8(const CString& text) {
  return platform::WideToUtf8(std::u16string_view(text.GetString(), static_cast<size_t>(text.GetLength())));
}

Row* MakeRow(int key) {
  const COleDateTime date(2026, 1 + key, 10 + key, 0, 0, 0);
  CString text;
  text.Format(u"text %d", key);
  return new Row(key, text, key % 2, RGB(key, 0, 255), 60 * key + 1, (UINT64{1} << 16) * (key + 1), u"secret",
                 date, static_cast<DWORD>(key + 10), UINT64{1} << (40 + key), key + 0.5, key % 2);
}

class RecordOps : public ::testing::Test {
 protected:
  void SetUp() override {
    report.InitReportColumns2(u":#5;Key:40;Text:80;On:30;Colour:40;Time:40;Ver:40;Pw:40;Date:40;Opt:40;Big:40;"
                              u"Num:40;Icon:20",
                              80, u';', 0, -1, 0);
    report.SetChangeHandler([this](ReportChange change) {
      if (change == ReportChange::Redraw) ++redraws;
    });
    AddRows();
  }
  // The rows of keys 0 to 4, shown.
  void AddRows() {
    for (int k = 0; k < 5; ++k) report.AddRecord(MakeRow(k));
    report.Populate();
  }
  // The same five rows afresh, in a report emptied first.
  void Refill() {
    report.ResetContent();
    AddRows();
  }
  Row* At(int index) { return static_cast<Row*>(report.GetRecords()->GetAt(index)); }
  static char KeyOf(CXTPReportRecord* record) {
    return static_cast<char>('0' + static_cast<int>(static_cast<Row*>(record)->GetNumberValue(kKey)));
  }
  // The keys of the records, then of the rows ("01234|01234").
  std::string Keys() {
    std::string keys;
    for (int i = 0; i < report.GetRecords()->GetCount(); ++i) keys += KeyOf(At(i));
    keys += '|';
    for (int i = 0; i < report.GetRows()->GetCount(); ++i) keys += KeyOf(report.GetRows()->GetAt(i)->GetRecord());
    return keys;
  }
  void Select(const std::vector<int>& recordIndexes) {
    report.GetSelectedRows()->Clear();
    for (int index : recordIndexes) report.GetSelectedRows()->Add(report.GetRows()->Find(At(index)));
  }
  CMyReportCtrl report;
  int redraws = 0;
};

TEST_F(RecordOps, SwapExchangesValuesByCellKind) {
  Row* a = At(1);
  Row* b = At(2);
  a->SetBackgroundColorByIndex(kText, 0x00FFFF);
  a->SetModified(1, 0, -1);
  const CString colorCaptionA = a->GetItem(kColor)->GetCaption(nullptr);
  const CString colorCaptionB = b->GetItem(kColor)->GetCaption(nullptr);

  EXPECT_EQ(GfxReportSwapRecords(&report, a, b, kKey, 1), kCount - 1);
  EXPECT_EQ(redraws, 1);
  struct {
    Col col;
    CString a, b;  // the captions after the exchange
  } cases[] = {
      {kKey, u"1", u"2"},  // the skipped column stays
      {kText, u"text 2", u"text 1"},
      {kTime, u"00:02", u"00:01:01"},  // the display kind travels with the time
      {kVersion, u"0.3", u"0.2"},
      {kSecret, u"******", u"******"},
      {kDate, u"2026-03-12", u"2026-02-11"},
      {kBig, u"4398046511104", u"2199023255552"},
      {kNumber, u"2.5", u"1.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(U8(a->GetItem(c.col)->GetCaption(nullptr)), U8(c.a)) << c.col;
    EXPECT_EQ(U8(b->GetItem(c.col)->GetCaption(nullptr)), U8(c.b)) << c.col;
  }
  EXPECT_EQ(a->GetCheckValue(kCheck), 0);
  EXPECT_EQ(b->GetCheckValue(kCheck), 1);
  EXPECT_EQ(a->GetOptionsValue(kOption), 12u);
  EXPECT_EQ(b->GetOptionsValue(kOption), 11u);
  EXPECT_EQ(a->GetTimeSeconds(kTime), 121u);
  EXPECT_EQ(static_cast<CMyReportRecordItemTimeNum*>(a->GetItem(kTime))->GetKind(), 2);
  EXPECT_EQ(static_cast<CMyReportRecordItemVersionNum*>(a->GetItem(kVersion))->GetPartCount(), 5);
  EXPECT_EQ(a->GetVersionNumValue(kVersion), UINT64{3} << 16);
  // Colour cells exchange their captions; their values, the cell colours and the dirty flags stay.
  EXPECT_EQ(a->GetItem(kColor)->GetCaption(nullptr), colorCaptionB);
  EXPECT_EQ(b->GetItem(kColor)->GetCaption(nullptr), colorCaptionA);
  EXPECT_EQ(a->GetColorValue(kColor), RGB(1, 0, 255));
  EXPECT_EQ(a->GetItem(kText)->GetBackgroundColor(), 0x00FFFFu);
  EXPECT_EQ(a->IsModified(), 1);
  EXPECT_EQ(b->IsModified(), 0);
  // The icon cell (another kind) exchanged its caption.
  EXPECT_EQ(a->GetItem(kIcon)->GetCaption(nullptr), b->GetItem(kIcon)->GetCaption(nullptr));

  // Without the skipped column every cell; without redraw no redraw.
  EXPECT_EQ(GfxReportSwapRecords(&report, a, b, -1, 0), kCount);
  EXPECT_EQ(a->GetNumberValue(kKey), 2);
  EXPECT_EQ(a->GetTextValue(kText), u"text 1");
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(GfxReportSwapRecords(nullptr, a, b, -1, 1), kCount);  // no control: no redraw
}

TEST_F(RecordOps, SwapRefusesWhatDoesNotMatch) {
  Row* a = At(0);
  Row shorter(9, u"short", 1, 0, 0, 0, u"", COleDateTime(), 0, 0, 0, 0);
  shorter.SetItem(kCount, new CXTPReportRecordItemText(u"extra"));
  EXPECT_EQ(GfxReportSwapRecords(&report, a, &shorter, -1, 1), 0);
  EXPECT_EQ(a->GetTextValue(kText), u"text 0");
  EXPECT_EQ(shorter.GetTextValue(kText), u"short");
  EXPECT_EQ(GfxReportSwapRecords(&report, a, nullptr, -1, 1), 0);
  EXPECT_EQ(GfxReportSwapRecords(&report, nullptr, a, -1, 1), 0);
  EXPECT_EQ(redraws, 0);

  // A cell of another kind in the second record: that pair is left.
  Row* b = At(1);
  b->SetItem(kText, new CXTPReportRecordItemNumber(7));
  EXPECT_EQ(GfxReportSwapRecords(&report, a, b, kKey, 0), kCount - 2);
  EXPECT_EQ(a->GetTextValue(kText), u"text 0");
  EXPECT_EQ(b->GetNumberValue(kText), 7);
  EXPECT_EQ(a->GetCheckValue(kCheck), 1);
}

TEST_F(RecordOps, MoveSelectedRecords) {
  struct {
    std::vector<int> selected;  // record indexes in selection order
    int direction;
    int position;
    const char* keys;  // records | rows
  } cases[] = {
      {{2}, -1, 1, "02134|02134"},
      {{2}, 1, 4, "01324|01324"},
      {{0}, -1, -1, "01234|01234"},  // the first record moved up stays first
      {{4}, 1, 6, "01234|01234"},    // the last moved down stays last
      {{1, 3}, -1, 0, "13024|13024"},
      {{3, 1}, 1, 5, "02431|02431"},
      {{}, -1, -1, "01234|01234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << c.keys << " dir " << c.direction);
    Refill();
    Select(c.selected);
    int position = 99;
    EXPECT_EQ(GfxReportMoveRecordsUpOrDown(&report, c.direction, &position), -1);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(Keys(), c.keys);
    // The moved records stay selected.
    EXPECT_EQ(report.GetSelectedRows()->GetCount(), static_cast<int>(c.selected.size()));
  }
  int position = 99;
  EXPECT_EQ(GfxReportMoveRecordsUpOrDown(nullptr, 1, &position), -1);
  EXPECT_EQ(position, -1);
  EXPECT_EQ(GfxReportMoveRecordsUpOrDown(&report, 1, nullptr), -1);
}

TEST_F(RecordOps, MoveSingleRecord) {
  struct {
    std::vector<int> selected;
    int direction;
    int result;
    int position;
    const char* keys;
  } cases[] = {
      {{2}, -1, 1, 2, "02134|02134"},
      {{2}, 1, 1, 2, "01324|01324"},
      {{0}, -1, 1, 0, "01234|01234"},
      {{4}, 1, 1, 4, "01234|01234"},
      {{1, 3}, 1, 1, 1, "02134|02134"},  // only the first selected record moves
      {{}, 1, -1, -1, "01234|01234"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << c.keys << " dir " << c.direction);
    Refill();
    Select(c.selected);
    int position = 99;
    EXPECT_EQ(GfxReportMoveSingleRecordUpOrDown(&report, c.direction, &position), c.result);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(Keys(), c.keys);
  }
  int position = 99;
  EXPECT_EQ(GfxReportMoveSingleRecordUpOrDown(nullptr, -1, &position), -1);
  EXPECT_EQ(position, -1);
}

TEST_F(RecordOps, UpperAndLowerCase) {
  At(0)->SetTextValue(kText, u"  Mixed Case 1 ");
  At(2)->SetTextValue(kText, u"\tabc-DEF ");
  At(3)->SetItem(kText, new CMyReportRecordItemCheck(1));
  struct {
    std::vector<int> selected;
    int column;
    int upper;
    int result;
    const char16_t* first;   // record 0's text after
    const char16_t* second;  // record 2's text after
  } cases[] = {
      {{0, 2}, kText, 1, 2, u"MIXED CASE 1", u"ABC-DEF"},
      {{2, 0}, kText, 0, 2, u"mixed case 1", u"abc-def"},
      {{0, 3}, kText, 1, 1, u"MIXED CASE 1", u"abc-def"},  // the check cell of record 3 is left
      {{3, 0}, kText, 0, 0, u"MIXED CASE 1", u"abc-def"},  // the first cell is a check cell: nothing
      {{0}, kCheck, 1, 0, u"MIXED CASE 1", u"abc-def"},
      {{0}, 99, 1, 0, u"MIXED CASE 1", u"abc-def"},
      {{0}, kSecret, 1, 1, u"MIXED CASE 1", u"abc-def"},  // a password cell is a text cell
      {{}, kText, 0, -1, u"MIXED CASE 1", u"abc-def"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "column " << c.column << " result " << c.result);
    Select(c.selected);
    const int before = redraws;
    EXPECT_EQ(GfxReportCellToUpperOrLower(&report, c.column, c.upper), c.result);
    EXPECT_EQ(redraws - before, c.result > 0 ? 1 : 0);
    EXPECT_EQ(At(0)->GetTextValue(kText), c.first);
    EXPECT_EQ(At(2)->GetTextValue(kText), c.second);
  }
  EXPECT_EQ(At(0)->GetTextValue(kSecret), u"SECRET");
  EXPECT_EQ(At(3)->GetCheckValue(kText), 1);
  EXPECT_EQ(GfxReportCellToUpperOrLower(nullptr, kText, 1), -1);
}

}  // namespace
