#pragma once
// Cell makers of the business and value rows (not exported), beside the
// helpers that every row class of the library shares (row_helpers.h).
#include "my_report_items.h"
#include "row_helpers.h"

namespace report {

// The index kind of the business rows: a grey-keyed integer with no decimals.
inline CMyReportRecordItemNumber* NewIndexCell(int value) {
  return new CMyReportRecordItemNumber(value, 0, u"%.0lf", u"", 0xE0E0E0, 0);
}

// A secret text (card number, card key): the value is kept as given, every
// caption (list, printout, export) shows one '*' per character.
inline CMyReportRecordItemPassword* NewSecretCell(LPCTSTR text) {
  auto* cell = new CMyReportRecordItemPassword(text ? text : u"", 0);
  cell->SetMaskAlways(TRUE);
  return cell;
}

}  // namespace report
