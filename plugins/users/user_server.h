#pragma once
// The user management view's traffic with the maker's web API: the
// organisation list (with the user counts of its units), the employee list,
// the employee upload and the deletion of employees. Window-free: the view
// hands in its connection and lists and shows what these functions return.
//
// Requests are multipart forms posted on the caller's connection: the
// logged-in user's fields, "rsp" = "xml", "b2b", then the request's own
// fields; 10 s, the browser user agent. Addresses are StrMakeScriptApiUrl
// over the web-API base, the path keyword and the script type, built to the
// length they need; an address longer than kMaxUserUrlBytes is refused
// (nothing is sent), never cut. No address is ever written to a log.
//
// Replies are XML: the root "data", every value an attribute. The parsers
// take the reply's bytes to rows; missing attributes read as 0 or empty
// texts, a broken document is a failure, never a crash.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "login_info.h"
#include "platform/base/types.h"
#include "user_records.h"

struct app_run_setting_s;
class CMyReportCtrl;

namespace gelphin {

inline constexpr char kUserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
inline constexpr int kUserRequestTimeoutMs = 10000;
// Path keywords of the web API.
inline constexpr char16_t kEmployeeListPath[] = u"erp/employee_list";
inline constexpr char16_t kDeptListPath[] = u"erp/dept_list";
inline constexpr char16_t kEmployeeUpPath[] = u"erp/employee_up";
// The fixed path of the deletion on the maker's web service.
inline constexpr char kUserUpdateServicePath[] = "api/member/user-update.aspx";
// The longest address a request sends.
inline constexpr size_t kMaxUserUrlBytes = 4096;
// The page and count of an employee fetch while the view base keeps its initial ones.
inline constexpr int kEmployeeListPage = 1;
inline constexpr int kEmployeeListCount = 10;

// Titles of the tree's rows.
inline constexpr char16_t kCountTitleFmt[] = u"%s (%d)";
inline constexpr char16_t kUnorganizedTitleFmt[] = u"Un-Organized Users (%d)";

// What the requests need of the run settings.
struct UserServerSettings {
  std::u16string webApiBase;   // empty: nothing is sent
  int scriptType = 0;
  std::u16string b2b;          // "b2b" of every form
  std::u16string apiKey;
  std::u16string apiUser;
  int apiUserIdx = 0;
  int apiToken = 0;
  // Base address of the maker's web service (the deletion's host); empty:
  // no deletion is sent.
  std::u16string serviceBase;
};
// From the host's run settings (web_api_url, server_script_type, b2b_mode,
// the API identity, app_server as the web service base); defaults for null.
UserServerSettings MakeUserServerSettings(const app_run_setting_s* run);

// The outcome of a reply: kReplyOk when it was parsed.
enum UserReplyCode {
  kReplyOk = 1,
  kReplyFailed = 0,     // no transfer, no body, a status other than 200, or no XML
  kReplyNotFound = -5,  // status 404
};

// One organisation unit of the organisation list ("data"/"items"/"item").
struct OrgUnitItem {
  int idx = 0;
  int br = 0;
  int pidx = 0;
  int branchDepth = 0;    // read, not used
  int depth = 0;
  int userCnt = 0;
  int branchUserCnt = 0;  // read, not used
  int leaderIdx = 0;
  std::u16string title;
  std::u16string tel;
  std::u16string fax;     // read, not used
  std::u16string leaderName;
};
// One user count of the organisation list ("data"/"counts"/"count").
struct UserCountItem {
  int depth = 0;
  int br = 0;
  int div = 0;
  int team = 0;
  int dept = 0;
  int cnt = 0;
};
struct DeptListReply {
  std::vector<OrgUnitItem> units;
  std::vector<UserCountItem> counts;
};
// The upload's answer: "data" and "data"/"error".
struct EmployeeUpReply {
  int delCnt = 0;
  int addCnt = 0;
  int upCnt = 0;
  int idx = 0;
  int errorNum = 0;
  int errorCnt = 0;
  std::u16string errorMsg;
};

// ---- parsers (bytes to rows)

// Reply handling common to the requests: `posted` is the post's result (1
// success), `status` the HTTP status, `body` the reply. kReplyOk and the
// decoded text (UTF-8 when it is well-formed UTF-8, else the ANSI code page)
// of a 200 reply that has a body.
int CheckReply(int posted, int status, std::string_view body, std::u16string* text);
// The items of an employee list reply, in document order; kReplyFailed for a
// document that does not parse (rows untouched). No "items": kReplyOk, no row.
int ParseEmployeeList(std::string_view body, std::vector<EmployeeFields>* rows);
int ParseDeptList(std::string_view body, DeptListReply* reply);
int ParseEmployeeUp(std::string_view body, EmployeeUpReply* reply);

// ---- rows of the organisation tree

// The company row with its units below it, as the organisation fetch adds it:
// the counts go through a CUserCntTree tree (a repeated key keeps its first
// count); the company row's title is `companyName` with the count of
// (0, 0, 0, 0, 0); each unit goes under the unit named by its "pidx" when that
// unit came earlier in the reply, else under the company row; an
// "Un-Organized Users (n)" row closes the company's children when the count
// of (5, 0, 0, 0, 0) is above 0. `unorganizedCnt` (may be null) gets that
// count. New object: the caller (the organisation list) owns it.
CComOrgRptCtlRecord* BuildOrgTree(const DeptListReply& reply, int companyIdx, const std::u16string& companyName,
                                  int* unorganizedCnt);

// ---- requests

class UserServerSync {
 public:
  // `login` is the host's record, read at every call (may be null).
  UserServerSync(UserServerSettings settings, const login_info_s* login);

  const UserServerSettings& Settings() const { return m_settings; }
  bool IsMemberLoggedIn() const { return m_pLoginInfo && m_pLoginInfo->user_idx != 0; }
  // The address of a path keyword; empty without a base or when it would be
  // longer than kMaxUserUrlBytes.
  std::string MakeUrl(std::u16string_view keyword) const;
  // The deletion's address (service base + kUserUpdateServicePath), empty as MakeUrl.
  std::string DeleteUrl() const;

  // "erp/dept_list" with "all" = 1 and the date filter ("st", "end"; a null
  // or absent date is left out). The code of the reply; nothing is sent
  // (kReplyFailed) without a logged-in user, a connection or an address.
  int FetchDeptList(CURL* curl, const SYSTEMTIME* start, const SYSTEMTIME* end, DeptListReply* reply) const;
  // "erp/employee_list" with "page", "cnt", "st", "end".
  int FetchEmployeeList(CURL* curl, int page, int count, const SYSTEMTIME* start, const SYSTEMTIME* end,
                        std::vector<EmployeeFields>* rows) const;
  // "erp/employee_up" with "nth" -1, "op" 1 and the employee's fields: the
  // new member index of the reply, 0 on any failure or error reply (nothing
  // is sent without a logged-in user, a connection or an address). `reply`
  // (may be null) gets the whole answer.
  int UploadEmployee(CURL* curl, const EmployeeFields& f, EmployeeUpReply* reply = nullptr) const;
  // The selected rows of `list` (key cell 1) deleted on the maker's web
  // service when `editor` is set; both counts 0 otherwise. Returns the
  // deleted count; both outputs are written when given.
  int DeleteEmployees(CMyReportCtrl* list, bool editor, int* deleted, int* failed) const;
  // A row upload to `keyword` in the form of UploadEmployee: the common
  // fields, "nth" -1, "op" 1, then what `fields` adds. The index of the
  // reply, 0 on any failure or error reply (nothing is sent without a
  // logged-in user, a connection or an address); `reply` (may be null) gets
  // the whole answer. (user_saves.cpp)
  int UploadRow(CURL* curl, std::u16string_view keyword, const std::function<void(curl_mime*)>& fields,
                EmployeeUpReply* reply = nullptr) const;

 private:
  // A form on `curl` with the common fields: the login fields, "rsp", "b2b".
  curl_mime* StartForm(CURL* curl) const;
  // Posts and frees `mime`; the reply's code, and its body when kReplyOk.
  int Post(CURL* curl, const std::string& url, curl_mime* mime, std::string* body) const;

  UserServerSettings m_settings;
  const login_info_s* m_pLoginInfo;
};

// ---- the view's list fetches

// The organisation fetch on the organisation list (the view's control 3217).
// Refused, nothing changed, false: no logged-in user or `*busy` set.
// Otherwise `*busy` is set, the list emptied and its column 10 made the tree
// column, "erp/dept_list" sent; a parsed reply adds the company row (with its
// units and the un-organised row, BuildOrgTree) at the top level and sets
// `*unorganizedCnt`. In every case then the list is repopulated and `*busy`
// cleared; true.
bool LoadDeptListInto(const UserServerSync& sync, CURL* curl, CMyReportCtrl* orgList, const SYSTEMTIME* start,
                      const SYSTEMTIME* end, int companyIdx, const std::u16string& companyName, BYTE* busy,
                      int* unorganizedCnt);
// The employee fetch into `target` (whichever list the view names): refused
// (0, nothing changed) as above; otherwise the list is emptied, each item of a
// parsed reply added as a CUserRptCtlRecord (dirty 0), the list repopulated
// and `*busy` cleared. 1 when the reply was parsed, else 0.
int LoadEmployeeListInto(const UserServerSync& sync, CURL* curl, CMyReportCtrl* target, int page, int count,
                         const SYSTEMTIME* start, const SYSTEMTIME* end, BYTE* busy);
// The company name of the login record (its fixed field, up to its first NUL).
std::u16string LoginCompanyName(const login_info_s* login);

}  // namespace gelphin
