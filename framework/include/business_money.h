#pragma once
// The money-log categories, the business clients and the electronic
// documents of the company, read from the web API into the views of the
// groupware and money status plug-ins (MIME posts on the caller's curl
// handle, run on the caller's thread), and the changed client rows sent back.
//
// Rows made here belong to the report control they were added to. A list
// call that is asked for a parent row (flags bit 2) puts an empty row of the
// list's record class first, expanded, and every item row and the trailing
// row under it. Failures are not shown to the user and not reported: the list
// keeps only the parent and trailing rows that were asked for, the counts are
// 0.
#include <cstdint>
#include <map>

#include "brennic_api.h"
#include "business_lists.h"
#include "login_info.h"
#include "member_records.h"
#include "platform/base/types.h"

struct app_run_setting_s;
class CMyReportCtrl;
class CClientsRptCtlRecord;
class CDocsRptCtlRecord;

// Flags of the list calls: a parent (group) row above the list.
#define ERP_LIST_FLAG_PARENT_ROW 2

// The detail texts of one document. The nine texts are null or malloc'd
// UTF-16 copies owned by the record (GfxFreeDocsRptCtlRecordData).
struct DocsRptCtlRecordData_s {
  int idx;      // kept by the caller; these calls neither read nor write it
  int com_idx;  // likewise
  TCHAR* code;
  TCHAR* title;
  TCHAR* reporter;
  TCHAR* approval_line;
  TCHAR* next_approver;
  TCHAR* last_approver;
  TCHAR* attachment;
  TCHAR* doc_print;
  TCHAR* contents;  // the document's own text
};

// Frees each of the nine texts that is set and nulls it (null: nothing).
BRENNIC_CAPI void GfxFreeDocsRptCtlRecordData(DocsRptCtlRecordData_s* data);

// The money-log categories at `url` ("erp/money_inout"): page `page` of
// `count` rows, "q" = `find` when given. A parsed reply empties `categories`
// (GfxGroupListClear) and, when it has "data" and its "error", adds one
// zero-filled group per "item" of "items" under its "idx" (a repeated idx
// keeps the first): idx, com_idx ("co"), type, category ("cate"), valid,
// text[4] the "title", text[6] the item's own text. `reserved` is not used.
// *status (may be null): -1 when nothing was sent, the post failed, the
// status was not 200, the reply was no XML or the error number is -1, else 0.
// Returns the number of items read (repeats included).
BRENNIC_CAPI int ErpFetchMoneyLogs(void* curl, const char* url, int reserved, const app_run_setting_s* settings,
                                   const login_info_s* login, group_info_map_t* categories, int* status,
                                   const TCHAR* find, int page, int count);

// The business clients ("erp/clients_list", 3 s) into `report`, emptied
// first; `trailingRow` adds an empty row last and returns it (else null).
// `summary` and `taxRates` (may be null) receive the reply's summary groups
// and tax brackets. *loaded: the item rows added; *total: "total_cnt".
BRENNIC_CAPI CClientsRptCtlRecord* ErpLoad_Clients_List(
    void* curl, CMyReportCtrl* report, const app_run_setting_s* settings, const login_info_s* login, int category,
    int grade, int type, int group, int item, int listAll, BOOL trailingRow, int count, int page, const TCHAR* find,
    const SYSTEMTIME* start, const SYSTEMTIME* end, int baseYear, int baseMonth, DWORD flags,
    summary_data_group_map_t* summary, tax_rate_list_t* taxRates, int* loaded, int* total);

// The documents of the company ("erp/docs_list", 8 s). `item` 0 or less:
// the list into `report` as the client list does (the trailing row is
// returned). `item` above 0: one document; the control is left alone, the
// nine texts of the first item go into `detail` (when given; its earlier
// texts are not freed here) and the result is null.
BRENNIC_CAPI CDocsRptCtlRecord* ErpLoad_DocsList(void* curl, CMyReportCtrl* report, const app_run_setting_s* settings,
                                                 const login_info_s* login, int category, int grade, int type,
                                                 int group, int item, int listAll, BOOL trailingRow, int count,
                                                 int page, const TCHAR* find, const SYSTEMTIME* start,
                                                 const SYSTEMTIME* end, int baseYear, int baseMonth, DWORD flags,
                                                 DocsRptCtlRecordData_s* detail, summary_data_group_map_t* summary,
                                                 tax_rate_list_t* taxRates, int* loaded, int* total);

// For the framework's own use: the modified client rows of `report` (display
// order) to "erp/clients_up" as "in_row_%d" ... "in_reg_date_%d" with
// "in_cnt", the reply applied with GfxParseSaveResultXMLWithReport (item
// index into column 1). Only users above level 3 may save; no changed row
// posts nothing. Returns the confirmed count (also into *saved); *second and
// *third receive 0.
BRENNIC_CAPI int ErpSave_Clients_List(void* curl, CMyReportCtrl* report, const app_run_setting_s* settings,
                                      const login_info_s* login, int category, int type, int project,
                                      int projectType, int* saved, int* second, int* third);
