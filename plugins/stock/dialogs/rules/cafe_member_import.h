#pragma once
// The expert group window's member import and group pages, without a
// window: which workbook kind a file opens as, the member kind of a sheet,
// the member rows of a sheet, the import's log lines, the query texts of the
// group pages and the rule for the group's administration page.
#include <string>
#include <string_view>
#include <vector>

#include "platform/kits/workbook.h"

namespace talvoro {

// Member kinds of an import: 1 users (customers), 2 staff.
inline constexpr int kCafeMemberUsers = 1;
inline constexpr int kCafeMemberStaff = 2;

// The size of the name buffer of the open-file dialog.
inline constexpr int kCafeMemberFileBuffer = 200000;

// Xml for an extension "xlsx" in any letter case, Binary for any other.
platform::workbook::BookKind CafeMemberBookKind(std::u16string_view path);
// 1 for a sheet named "고객목록", 2 for "직원명부" or "직원목록", else
// `commandKind`.
int CafeMemberKindOfSheet(std::u16string_view sheetName, int commandKind);

// One member row of a workbook: column 1 name, 2 telephone, 3 registration
// date ("%04d-%02d-%02d" or empty).
struct CafeMemberRow {
  int row = 0;
  std::u16string name;
  std::u16string tel;
  std::u16string regDate;
};
// The registration date of a cell: a date cell (CodeGenGetDateValueFromExcelCell),
// else the cell's text through Str2Date; empty when neither gives a year.
std::u16string CafeMemberDate(const platform::workbook::Sheet* sheet, int row, int col);
// The rows from `firstRow` (below 0: 0) up to the sheet's last row that
// have a name, in order; a null sheet has none.
std::vector<CafeMemberRow> ReadCafeMemberRows(const platform::workbook::Sheet* sheet, int firstRow);

// "> [%d/%d](%d) : %d:%s [%s / %s] --> ERR:%hs/%hs\r\n" (file number, file
// count, running count, sheet index, sheet name, name, telephone, err, msg).
std::u16string CafeMemberLogLine(int file, int files, int count, int sheetIndex, std::u16string_view sheetName,
                                 std::u16string_view name, std::u16string_view tel, std::string_view err,
                                 std::string_view msg);
// "-----------------\r\nFinished. %s : (%d)\r\n".
std::u16string CafeMemberFinishedLine(std::u16string_view fileName, int count);

// The identity values of the group pages' queries.
struct CafePageIdentity {
  int co = 0;
  int agc = 0;
  int gdp = 0;
  int deployer = 0;
  int uidx = 0;
  std::string tk;
  std::u16string uid2;
  std::u16string uname2;
};
// The queries behind the pages' addresses (every value escaped), "?..." included.
std::string CafeAddGroupQuery(const CafePageIdentity& id);
std::string CafeGroupStocksQuery(const CafePageIdentity& id, int group);
std::string CafeJoinGroupQuery(const CafePageIdentity& id, int group);

// The group's administration page: its address with
// "?co=%d&agc=%d&gdp=%d&deployer=%d&cafe=%d&tk=%s" (values escaped), but only
// when the admin address is http or https on the host of the web API's
// address `apiUrl` (and, for the token, https or this machine); empty
// otherwise, and nothing may be opened.
std::string CafeAdminPageUrl(std::string_view adminUrl, std::string_view apiUrl, int co, int agc, int gdp, int deployer,
                             int group, std::string_view token);

}  // namespace talvoro
