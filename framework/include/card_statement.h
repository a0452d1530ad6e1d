#pragma once
// Korean credit-card usage statements, as copied from a card company's web
// page or export (the clipboard), turned into expense rows for a ledger.
//
// Statement types: 1 Hana SK Card ("하나SK카드", two lines per transaction,
// with a "조회기간 ... ~ ... 작성일" period line), 2 Lotte Card ("롯데카드",
// one line per transaction). Any other type ("기타카드") reads nothing.
//
// Output: rows are appended to *out, one per transaction that has both a
// business registration number and a merchant name:
//   card company, card number, approval date (YYYY-MM-DD), business number,
//   merchant name, type text, supply value, tax, service charge (0), amount
//   (two decimals), "공제" when the tax is above 0 else "불공제"
// joined by the column separator: ',' or ';', any other character means TAB.
// With `header` the column titles (ending with an item column that rows leave
// without a value) are appended first. Supply value = (int)(amount / 1.1 + 0.5)
// and tax = the rest, except for merchants whose name holds "병원", "의원" or
// "약국": supply = the amount, tax 0.
//
// Other outputs (each may be null): *total gets the sum of every amount read,
// also of lines that gave no row; *periodFrom/*periodTo the period of a type 1
// statement, zero-filled when none was found and for other types.
//
// Card alias list (may be null): lines separated by LF, each
// "card-number part;name;type text". In a type 1 statement the first line
// whose card-number part occurs in the card number replaces the card number
// by the name and gives the row's type text.
//
// Limits: the text is read up to its NUL and never past it; any length is
// accepted. Every field (card number, business number, merchant name, dates,
// amounts, alias name and type text) is cut at 49 characters after trimming;
// an alias line is cut at 299 characters.
//
// Result: the number of rows appended; 0 (and zeroed total and period outs)
// for a null or empty text or a null output.
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

BRENNIC_CAPI int StrParseCardReceiptDataKOR(const TCHAR* text, CString* out, SYSTEMTIME* periodFrom,
                                            SYSTEMTIME* periodTo, double* total, int type, const TCHAR* aliasList,
                                            TCHAR separator, BOOL header);
