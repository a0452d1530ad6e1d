#pragma once
// The saves of the attendance view's modified rows and the delete of chosen
// money rows (members of CAttendanceLists, attend_fetch.h).
//
// A save posts one multipart form per list to its path keyword
// ("erp/clients_up", "erp/project_up", "erp/inout_up"): the login fields,
// "rsp" = "xml", "b2b" (when set), "nth" = -1, "op" = 1, then the fields of
// every qualifying row numbered k = 1, 2, ... in the list's row order, then
// "in_cnt" = k. A row qualifies when it is modified and its name cell,
// trimmed, has at least two characters. Empty texts are not sent; a date
// only when valid with a year from 1901 to 2899 ("%d-%02d-%02d"). The reply
// writes the server's index into cell 1 of the confirmed rows and clears
// their marks; the result is the number confirmed. Only editors save;
// nothing qualifying posts nothing.
//
// Client rows carry one contact field, "in_biz_num" (cell 5): they have no
// e-mail, telephone, fax or mobile cell. Project rows carry their account
// once, as "in_bank". Money rows are never read from attendance rows: an
// attendance row is neither uploaded as a money row nor sent to the money
// service's delete.
#include "attend_fetch.h"

namespace gelphin {

// The maker's money service script under the fixed-script host
// (GfxGetReportListScriptHost).
inline constexpr char16_t kMoneyInOutScript[] = u"api/money/inout-update.aspx";
// Shortest name that makes a row worth sending.
inline constexpr int kUploadMinNameChars = 2;

// "%d-%02d-%02d" of a valid date with a year from 1901 to 2899, else empty.
std::string AttendUploadDate(const COleDateTime& date);

}  // namespace gelphin
