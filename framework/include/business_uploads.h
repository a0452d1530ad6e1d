#pragma once
// Business clients and money-log rows read from Excel workbooks and uploaded
// to the web API row by row ("erp/clients_up", "erp/money_log_up"), one MIME
// post a row on one HTTP handle a sheet. Run on a worker thread of a view:
// the job touches only its arguments, its own handles and the callback.
//
// Arguments: the workbook paths (processed in order; .xlsx in any letter case
// is read as a package, anything else as a binary workbook), the stop byte
// (read before each row; 0 ends the current sheet; null: never stops), the
// first data row (0-based; the rows above are headers), the run settings, the
// logged-in user, the callback's context and the progress callback (may be
// null). The callback gets 0 for every number, one text line, its length in
// characters (0 for the money-log rows and the missing-base message) and a
// null pointer:
//   "..Parsing %d file (%s).\r\n-----------\r\n"              file start
//   "> [%d/%d](%d) : 0:Sheet:%s [User(%s) Tel:%s] --> ERR:%s/%s\r\n"
//                                                             each posted row
//   "-----------------\r\nFinished. %s : (%d)\r\n"          file end
// Only the first sheet (in sheet order) of the job's names is read. A row is
// counted only when its post answered with status 200; the line of a row
// whose post failed names its own outcome (ERR:-1 or the HTTP status).
// The resident registration number goes only to an https or loopback web
// API; elsewhere it is left out (one note a sheet) and it never appears in a
// progress line.
//
// Result: -1, or 404 once a workbook had no sheet of the job's names (or no
// HTTP handle could be made for it). No web-API base: the callback gets
// "--WEB-API not defined---------------\r\n" and nothing is read.
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"
#include "work_progress.h"

struct app_run_setting_s;
struct login_info_s;

// Sheets "고객관리", "고객리스트", "고객목록", "고객정보": B registration date
// (O as text when B has none), C name (rows without one are skipped), D
// patent user id, E agency code, F business number, G manager, H resident
// registration number, I mobile, J e-mail, M telephone, N fax.
BRENNIC_CAPI int ErpParseMembersAndUpload(std::vector<TCHAR*>* paths, BYTE* stop, int firstRow,
                                          const app_run_setting_s* settings, const login_info_s* login,
                                          void* context, callbackdef_work_progress progress);

// Sheets "비용관리", "자금관리", "입출금관리": B base date, C document number,
// D application number, E title, G client name, H reference document number,
// I application date, then 13 money blocks of 8 columns from N (five
// amounts, request date, deposit date, comment). Rows without document
// number, title or client name are skipped.
BRENNIC_CAPI int ErpParseMoneyLogAndUpload(std::vector<TCHAR*>* paths, BYTE* stop, int firstRow,
                                           const app_run_setting_s* settings, const login_info_s* login,
                                           void* context, callbackdef_work_progress progress);
