#pragma once
// What the user management view sends back to the web API: the employee
// list's added and updated rows, and a new organisation node. Window-free
// over the lists: the view hands in its connection and list and shows what
// these functions return.
//
// Both go in the row-upload form of UserServerSync::UploadEmployee (the
// common fields, "nth" -1, "op" 1, then the row's fields) and are answered by
// the upload's reply ("data" with "idx", "data"/"error" with "num" and "cnt"):
// a row counts as saved only when the reply names an index and no error.
#include <curl/curl.h>

#include "user_server.h"

class CMyReportCtrl;
class CXTPReportRecord;

namespace gelphin {

inline constexpr char16_t kDeptUpPath[] = u"erp/dept_up";

struct EmployeeSaveCounts {
  int added = 0;    // rows marked added that the server took
  int updated = 0;  // rows marked updated (and not added) that the server took
  int failed = 0;   // rows the server refused or that could not be sent
};

// Uploads every row of `list` that is marked added or updated (through
// "erp/employee_up", one request a row, in list order); rows marked only
// deleted or flagged are not sent. A row the server takes has its marks
// cleared, and an added row takes the index of the reply in cell 1 (the
// member index); a refused row keeps its marks and cells. Redraws the list
// when anything changed. Returns the number of rows saved; `counts` (may be
// null) gets the split.
int SaveEmployeeRows(const UserServerSync& sync, CURL* curl, CMyReportCtrl* list, EmployeeSaveCounts* counts);

// The fields of an organisation row (CComOrgRptCtlRecord) as
// "erp/dept_up" takes them: "idx" (cell 1), "co" (2), "br" (3), "div_idx"
// (4), "team_idx" (5), "dept_idx" (6), "parent_idx" (the unit it goes under:
// cell 6, the selected unit's own index, or 0 under the company), "kind" (7),
// "depth" (8), "title" (10), "tel" (11), "leader_idx" (12), "leader_name"
// (13). The unit fields carry "_idx" because the login fields of every form
// already hold the user's own "div", "team", "dept" and "pidx".
// The node's new index, 0 when nothing was sent or the server refused it.
int AddOrgNode(const UserServerSync& sync, CURL* curl, CXTPReportRecord* node, EmployeeUpReply* reply = nullptr);

}  // namespace gelphin
