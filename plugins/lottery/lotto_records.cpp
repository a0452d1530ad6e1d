// The rows of the generator view's reports.
#include "lotto_records.h"

#include <string>

#include "my_report_items.h"

namespace murvane {
namespace {

// Builds report rows by appending cells one after another, so the order of the calls in a
// constructor is the column numbering that getters and setters later use. TextCell and NumberCell
// also fix each cell's type, and the setters cast to that type without a check; moving a cell or
// changing its type means changing the column enum and the setters too. Null texts become empty
// ones on the way in.
LPCTSTR OrEmpty(LPCTSTR text) { return text ? text : u""; }

CXTPReportRecordItem* TextCell(CXTPReportRecord* row, LPCTSTR text) {
  return row->AddItem(new CXTPReportRecordItemText(OrEmpty(text)));
}

CXTPReportRecordItem* NumberCell(CXTPReportRecord* row, double value, LPCTSTR format = u"%.0lf") {
  return row->AddItem(new CXTPReportRecordItemNumber(value, format));
}

// An in-place button of a cell.
void AddButton(CXTPReportRecordItem* cell, int index, LPCTSTR caption, int width) {
  CXTPReportRecordItemControl* button = cell->GetItemControls()->AddControl(xtpItemControlTypeButton, index);
  button->m_strCaption = caption;
  button->m_nIndex = index;
  button->m_size = SIZE{width, 0};
}

}  // namespace

CLottoNumRecord::CLottoNumRecord(int nth, LPCTSTR nums, int bonus, LPCTSTR date) {
  TextCell(this, u"");
  NumberCell(this, nth);
  TextCell(this, nums);
  NumberCell(this, bonus);
  TextCell(this, date);
}

CLottoBatNumRecord::CLottoBatNumRecord(int rowNo, LPCTSTR regDate, int targetNth, LPCTSTR games, int gameCnt,
                                       int printCnt, LPCTSTR baseNums, LPCTSTR founders, double rank1Money) {
  // Goes through OrEmpty because building a u16string from a null pointer is undefined.
  const std::u16string all = OrEmpty(games);
  // Counts UTF-16 units, so a long text may be cut in the middle of a game; a shorter one is taken
  // whole.
  const std::u16string cut = all.substr(0, kBatGamesShortChars);
  TextCell(this, u"");
  NumberCell(this, rowNo);
  TextCell(this, regDate);
  // As a COLORREF, 0xE9F2FD is blue E9, green F2 and red FD, a pale orange.
  NumberCell(this, targetNth)->SetBackgroundColor(0xE9F2FD);
  CXTPReportRecordItem* gamesCell = TextCell(this, cut.c_str());
  AddButton(gamesCell, kBatButtonAnalyse, u" 분석 ", 36);
  AddButton(gamesCell, kBatButtonPrint, u" 인쇄 ", 36);
  AddButton(gamesCell, kBatButtonSaveExcel, u"엑셀저장", 52);
  // The uncut text has a cell of its own, from which GetGames reads; the short cell would lose
  // games.
  TextCell(this, all.c_str());
  AddItem(new CMyReportRecordItemNumber(gameCnt))->SetBackgroundColor(0xF7ECF4);
  NumberCell(this, printCnt);
  CXTPReportRecordItem* base = TextCell(this, baseNums);
  base->SetBackgroundColor(0xE7F9FE);
  AddButton(base, 0, u"...", 0);
  CXTPReportRecordItem* matched = TextCell(this, u"");
  matched->SetBackgroundColor(0xD0FDF5);
  matched->SetTextColor(kLottoBlue);
  AddButton(TextCell(this, founders), 0, u"...", 0);
  NumberCell(this, rank1Money)->SetTextColor(kLottoRed);
  // One entry for each of ranks 1 to 5, in the order of columns kBatColRank1 to kBatColRank5.
  const COLORREF rankColors[5] = {kLottoRed, XTP_REPORT_COLOR_DEFAULT, XTP_REPORT_COLOR_DEFAULT, kLottoMagenta,
                                  kLottoBlue};
  for (COLORREF color : rankColors) {
    CXTPReportRecordItem* cell = NumberCell(this, 0);
    if (color != XTP_REPORT_COLOR_DEFAULT) cell->SetTextColor(color);
  }
  NumberCell(this, 0)->SetTextColor(kLottoMagenta);
  CXTPReportRecordItem* prize = NumberCell(this, 0);
  prize->SetBackgroundColor(0xD0EBFD);
  prize->SetTextColor(kLottoBlue);
}

CString CLottoBatNumRecord::GetGames() {
  auto* cell = static_cast<CXTPReportRecordItemText*>(GetItem(kBatColGames));
  return cell ? cell->GetValue() : CString();
}

void CLottoBatNumRecord::SetRankCount(int rank, int count) {
  // The neighbours are number cells too, so a wrong rank would overwrite them unnoticed: rank 0
  // would reach column 11, the rank-1 prize, and rank 6 column 17, the total prize.
  if (rank < 1 || rank > 5) return;
  if (auto* cell = static_cast<CXTPReportRecordItemNumber*>(GetItem(kBatColRank1 + rank - 1))) cell->SetValue(count);
}

void CLottoBatNumRecord::SetTotalPrize(double total, double rank1To4) {
  static_cast<CXTPReportRecordItemNumber*>(GetItem(kBatColTotalPrize))->SetValue(total);
  static_cast<CXTPReportRecordItemNumber*>(GetItem(kBatColPrize1To4))->SetValue(rank1To4);
}

void CLottoBatNumRecord::SetBaseMatched(LPCTSTR text) {
  // The constructor adds this cell as an empty text cell, which the cast relies on.
  static_cast<CXTPReportRecordItemText*>(GetItem(kBatColBaseMatched))->SetValue(OrEmpty(text));
}

CResultLottoNumRecord::CResultLottoNumRecord(int rowNo, LPCTSTR game, int sheet, int line, int matched, double prize,
                                             LPCTSTR rankLabel) {
  TextCell(this, u"");
  NumberCell(this, rowNo);
  TextCell(this, game);
  NumberCell(this, sheet);
  NumberCell(this, line);
  NumberCell(this, matched);
  NumberCell(this, prize);
  NumberCell(this, 0);
  TextCell(this, rankLabel);
}

CRedundantLottoNumRecord::CRedundantLottoNumRecord(int no, LPCTSTR game, int shared, int nthOrReason,
                                                   LPCTSTR reason) {
  TextCell(this, u"");
  NumberCell(this, no);
  TextCell(this, game);
  NumberCell(this, shared);
  NumberCell(this, nthOrReason);
  TextCell(this, reason);
}

}  // namespace murvane
