#pragma once
// Groups and users as the member web API lists them (buddy groups, buddy
// lists, organisation groups), their maps and the calls that fill them, and
// the reader of the standard save-result reply.
//
// Records: byte-packed, heap-allocated per item (calloc: zero-filled before
// any member is set). Every TCHAR* member is null or a malloc block owned by
// the record. Maps own their records: an item whose index is already in a
// map is dropped, the first one stays.
#include <cstdint>
#include <map>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/types.h"

#pragma pack(push, 1)
// One group (organisation group, buddy group, category).
struct group_info_s {
  uint32_t idx;       // "idx": key of the group map
  uint32_t com_idx;   // "com_idx"
  uint32_t idx3;      // set by other readers
  uint32_t parent;    // "parent": 0 for a top group
  uint8_t category;   // category, type and valid: set by other readers
  uint8_t type;
  uint8_t valid;
  uint8_t lec_group;  // "lec-groupl": a group of lectures (GfxParseGroupNodes)
  double amount[3];   // set by other readers
  SYSTEMTIME date[2];  // set by other readers
  uint64_t seq;       // "seq"
  // Owned texts; [4] the name ("name"), [6] the element's own text.
  TCHAR* text[10];
  // Expert groups and account entries of the stock plug-in (owned; null when
  // not set). Byte blocks come Base64-decoded with their lengths.
  uint32_t chat_id;
  uint8_t* chat_token;
  uint32_t chat_token_len;
  char* ps_rates;
  uint8_t* manager_tel;
  uint32_t manager_tel_len;
  char* text_a;  // the first narrow text (an account entry: its saved password)
  TCHAR* title;
  TCHAR* admin_url;
  TCHAR* manager_name;
  TCHAR* sub_manager_ids;
};

// One user of a buddy or member list.
struct user_info_s {
  uint32_t com_idx;     // "com_idx"
  uint32_t branch_idx;  // "branch_idx"
  uint32_t idx;         // "idx": key of the user map
  uint32_t div;         // "div"
  uint32_t team;        // "team"
  uint32_t dept;        // "dept"
  uint32_t group;       // "group"
  uint8_t is_public;    // "public"
  uint16_t kisu;        // "kisu": term number
  uint32_t seq_no;      // sequence number of a user list text
  uint32_t number3;     // the further number of a user list text
  // Owned texts: [0] user id, [1] name ("name"), [2] "tel", [4] "mobile",
  // [5] "email"; the others are filled by other readers.
  TCHAR* text[22];
};
#pragma pack(pop)

// Slots of user_info_s::text that the member readers fill.
enum : int {
  USER_INFO_TEXT_UID = 0,
  USER_INFO_TEXT_NAME = 1,
  USER_INFO_TEXT_TEL = 2,
  USER_INFO_TEXT_MOBILE = 4,
  USER_INFO_TEXT_EMAIL = 5,
};
enum : int { GROUP_INFO_TEXT_NAME = 4, GROUP_INFO_TEXT_BODY = 6 };

using group_info_map_t = std::map<uint32_t, group_info_s*>;
using user_info_map_t = std::map<uint32_t, user_info_s*>;

// Releases the ten texts and every other owned member of a group and nulls
// them; the narrow text and the chat token are wiped first (null record:
// nothing).
BRENNIC_CAPI void GfxGroupInfoClear(group_info_s* group);
// Clears and frees every group and empties the map (null map: nothing).
BRENNIC_API void GfxGroupListClear(group_info_map_t* groups);
// Releases 17 of the 22 texts of a user (all but slots 3, 12, 13, 14 and 21,
// which their owners release) and nulls them.
BRENNIC_CAPI void GfxUserInfoClear(user_info_s* user);
// Frees every user of the map with all 22 of its texts and empties it (null
// map: nothing). A record in a map owns all its texts, so none is left behind.
BRENNIC_API void GfxUserListClear(user_info_map_t* users);

// Buddy groups and users of the logged-in user ("member/buddy_group_list")
// and the buddy list ("member/buddy_list"), on the caller's libcurl handle
// (reset afterwards), 10 s time-out. Form: the login fields, then "rsp" xml,
// "b2b", ("grp_in" for the buddy list), "full" 1, "page", "os", "osver".
// Only a reply with HTTP 200 whose root "data" parses and carries an
// "error" element with "num" is read; then both maps are emptied first when
// `clear` is not 0, the "group" children of "groups" are added, and the
// "user" children of "users" (group list) or, when there is an "items"
// element, the "item" children of it after the user map is emptied (buddy
// list). Any other reply changes no map.
// Result: groups plus users added; *outCode 0 after a reply that was read,
// -1 otherwise (no handle, record or URL: nothing is sent).
BRENNIC_API int GfxLoadBuddyGroupList(CURL* curl, app_run_setting_s* settings, login_info_s* login, int os,
                                      int osver, int unused, group_info_map_t* groups, user_info_map_t* users,
                                      int page, BYTE clear, void* context, void* callback, int* outCode,
                                      const char* userAgent);
BRENNIC_API int GfxLoadBuddyList(CURL* curl, app_run_setting_s* settings, login_info_s* login, int os, int osver,
                                 int unused, group_info_map_t* groups, user_info_map_t* users, int page, int grpIn,
                                 BYTE clear, void* context, void* callback, int* outCode, const char* userAgent);

// Capacity in TCHARs (with the NUL) of the id, name and result-ids outputs
// of GfxParseSimpleErrorAndResult.
constexpr int kSimpleResultTextCapacity = 256;

// The standard save-result reply: root "data" with "idx", "id", "name" and
// "result-ids" (or the "ids" of a "results" child, which wins), and an
// "error" child with "num" and the message as its text.
// *outErr: the "num" (-1 without an error element or without a reply; 1 for
// a reply that does not parse). When it is not 0 the error text goes to
// `outMsg` (zero-filled first, at most msgCapacity-1 characters); when it is
// 0 the result is the root's "add_cnt", else 0. Texts are cut to
// kSimpleResultTextCapacity. Every output may be null; outputs are written
// only after a reply that parses (the index and result are 0 otherwise).
BRENNIC_CAPI int GfxParseSimpleErrorAndResult(const TCHAR* reply, int* outIdx, TCHAR* outId, TCHAR* outName,
                                              TCHAR* outResultIds, int* outErr, TCHAR* outMsg, int msgCapacity);

// Capacity in TCHARs (with the NUL) of every text output of the member
// look-up and queries below: copies are cut to it.
constexpr int kMemberTextCapacity = 256;

// Looks up a login id ("member/id_check", 5 s; a handle of its own when
// `curl` is null). Form: "rsp" xml, "b2b", "co" (companyIdx, below 1 the run
// settings' site_idx), "br", "agc" (the run settings' stock_agency), "op" 7,
// "uidx", "exact", "uid", "ut", "if_exist_err", "chktype", "os", "osver".
// Read only from an HTTP 200 reply that parses with root "data" (or "users")
// and an "error" element with "num": the "user" child fills the index,
// position, level and texts (a missing attribute: empty), "detail" becomes a
// new malloc text in *outDetail (the caller frees it), and a non-zero number
// copies the error text to `outMsg`. Result and *outCode: the error number,
// -1 without one (no login id, transfer failure, HTTP error, bad reply),
// when the text outputs are left as they were. Index, position and level are
// always written (0 when not found).
BRENNIC_CAPI int GfxLoginIdExistCheck(CURL* curl, app_run_setting_s* settings, login_info_s* login, int os,
                                      int osver, int unused, int companyIdx, int branchIdx, int userIdx,
                                      LPCTSTR loginId, TCHAR* outUid, TCHAR* outName, TCHAR* outRegNum,
                                      TCHAR* outTel, TCHAR* outHphone, TCHAR* outEmail, TCHAR* outPosName,
                                      TCHAR* unusedText, TCHAR* outAddress, TCHAR** outDetail, int checkType,
                                      int exact, int ifExistError, int userType, int* outIdx, BYTE* outPos,
                                      BYTE* outLevel, int* outCode, TCHAR* outMsg, const char* userAgent);

// Vacation days of a user in a year ("erp/vacation_check", 10 s). Form: the
// login fields, "rsp" xml, "b2b", "year", "uidx0". A reply that parses with an
// "error" number fills the four outputs from the root's "base_cnt",
// "added_cnt", "used_cnt" and "remain_cnt" (0 when absent) and sets *outCode
// -2; any other reply leaves them and gives -1. Result: always 0.
BRENNIC_CAPI int GfxUserVacationCheck(CURL* curl, app_run_setting_s* settings, login_info_s* login, int userIdx,
                                      int year, double* outBase, double* outAdded, double* outUsed,
                                      double* outRemain, int* outCode, char* unused, const char* userAgent);

// Exam score ("exam/score_check", 10 s). Form: the login fields, "rsp" xml,
// "b2b", "today", "finish", "px", "os", "osver". The "score" child gives
// "idx" (the result), "score", "cor_rate", "check_cnt" and "p_code"; *outCode
// -2 after a reply that parses with an error number, -1 otherwise (outputs
// left as they were).
BRENNIC_CAPI int GfxUserExamScoreCheck(CURL* curl, app_run_setting_s* settings, login_info_s* login, int os,
                                       int osver, int unused1, int unused2, UINT px, BYTE today, int finish,
                                       int* outPCode, double* outScore, double* outCorRate, int* outCheckCnt,
                                       int* outCode, char* unused, const char* userAgent);

// Uploads of a design or an analysis with an image and a data file
// ("stock/user_eq_pr_up", 20 s, user agent "TARVEL-PC-AGENT-TOOL-by HTTP", on
// the caller's handle). Form: "rsp" json, "b2b", "op" 1, "co" and "agc" of the
// record, "uidx" (user_idx2 when not 0, else user_idx), "uid", "tk" (token),
// then the call's own fields; "imgfile" and "datafile" only for a path that
// names a file. The reply's top-level "err" is the result, "idx" goes to
// *outIdx and "msg" to `outMsg` (kMemberTextCapacity) when "err" is present.
// No handle, run settings or record: -1.
// Design ("model", "file_pwd", "valid" 1, "pr_type" 20, "nth", "f_cnt", "tit",
// "cts"): without a reply body the HTTP status (-1 for 200); a reply without
// "err" (or not a JSON object) gives 801.
BRENNIC_CAPI int GfxUploadAppDesignData(CURL* curl, app_run_setting_s* settings, login_info_s* login,
                                        LPCTSTR model, const char* filePwd, int nth, int fileCount, LPCTSTR title,
                                        LPCTSTR contents, LPCTSTR imagePath, LPCTSTR dataPath, int* outIdx,
                                        TCHAR* outMsg);
// Analysis ("eq_idx", "eq_name", "eq2_idx", "eq2_name", "eq3_idx", "eq3_name",
// "file_pwd", "valid" 1, "pr_type", "nth", "f_cnt", "tit", "cts", "eq_names",
// "profit_rate", "profit_rate_min", "profit_rate_max"): -1 without a reply
// body; 0 for a reply without "err".
BRENNIC_CAPI int GfxUploadEqAnalyzeData(CURL* curl, app_run_setting_s* settings, login_info_s* login, int eqIdx,
                                        LPCTSTR eqName, int eq2Idx, LPCTSTR eq2Name, int eq3Idx, LPCTSTR eq3Name,
                                        const char* filePwd, int prType, int nth, int fileCount, LPCTSTR title,
                                        LPCTSTR contents, LPCTSTR eqNames, double profitRate, double profitRateMin,
                                        double profitRateMax, LPCTSTR imagePath, LPCTSTR dataPath, int* outIdx,
                                        TCHAR* outMsg);

// Employee sign-up or update ("erp/employee_up", 5 s; a handle of its own when
// `curl` is null). Needs "user_login", "user_pass" and "uname". Form: the login
// fields, "rsp" xml, "b2b", "dtp", "op", "idx", then the values in the order of
// the arguments (texts as UTF-8, dates "yyyy-mm-dd hh:mm:ss", times
// "hh:mm:ss", the image paths as files). *outCode: 0 after a reply that
// parses and carries an error number, else -1; the result and *outIdx: the
// root's "idx" when that number is 0, else 0.
BRENNIC_CAPI int GfxUserJoinOrUpdate(CURL* curl, app_run_setting_s* settings, login_info_s* login, int unused, int dtp,
                        int op, int idx, LPCTSTR employeeNum, LPCTSTR userLogin, LPCTSTR userPass, LPCTSTR uname,
                        LPCTSTR nickName, int workRole, LPCTSTR tel, LPCTSTR inlineTel, LPCTSTR mobile,
                        LPCTSTR email, int valid, int deleted, int accessLevel, int officePos,
                        LPCTSTR officePosName, LPCTSTR description, LPCTSTR designation, int unused2,
                        int deptIdx, LPCTSTR location, int hireState, int hireType, const SYSTEMTIME* hireDate,
                        const SYSTEMTIME* resignDate, const SYSTEMTIME* birthDate, int lunarBirthday,
                        double payRate, int payType, int status, const SYSTEMTIME* workStartTime,
                        const SYSTEMTIME* deleteDate, LPCTSTR profileImgPath, int workingDays, int workingYears,
                        int tardyAllowSeconds, const SYSTEMTIME* workEndTime, LPCTSTR carNum, LPCTSTR ssnNum,
                        LPCTSTR passCardNum, LPCTSTR signImgPath, LPCTSTR mapImgPath, LPCTSTR logoImgPath,
                        int* outIdx, int* outCode, const char* userAgent);

// Company sign-up or update ("erp/company_v_up", 10 s). Sends nothing (result
// 0, *outCode -1) unless the record is logged in, "dtp" is above 0, "op" is 2
// or 1 with an "admin_pwd", and "co_id" and "tit" are given. Form: the login
// fields, "rsp" xml, "b2b", "op", "dtp", "idx", "com_idx" (the record's), then
// the values in the order of the arguments (the image paths as texts).
// *outCode: -2 without a usable reply, -5 for HTTP 404, 1 for a reply that
// does not parse, else the error number; when it is 0 the root's "idx" is the
// result and *outIdx.
BRENNIC_CAPI int GfxCompanyJoinOrUpdate(
    CURL* curl, app_run_setting_s* settings, login_info_s* login, int unused, int dtp, int op, int idx,
    LPCTSTR sector, LPCTSTR coId, LPCTSTR adminPwd, LPCTSTR title, LPCTSTR brandName, LPCTSTR engName,
    LPCTSTR ceoName, LPCTSTR tel, LPCTSTR mobile, LPCTSTR fax, LPCTSTR email, int vacationBaseMonth, LPCTSTR country,
    LPCTSTR postalCode, LPCTSTR region, LPCTSTR addr1, LPCTSTR addr2, double lng, double lat, LPCTSTR description,
    LPCTSTR bizLicenseImg, LPCTSTR corpLicenseImg, LPCTSTR bankBookImg, int isValid, const SYSTEMTIME* regDate,
    const SYSTEMTIME* modDate, int isDeleted, LPCTSTR bizNum, LPCTSTR saleBizNum, LPCTSTR financeBizNum,
    LPCTSTR corpNum, int mouType, int score, int bizCateIdx, LPCTSTR bizCategory, LPCTSTR bizItem, LPCTSTR homepage,
    LPCTSTR mapUrl, LPCTSTR prUrl, int onContract, int saleItemType, int shopSize, int managerIdx, LPCTSTR manager,
    LPCTSTR patentUid, LPCTSTR agencyCode, LPCTSTR csTel, LPCTSTR smsTel, LPCTSTR ssnNum, int webHardType,
    LPCTSTR apiKeyData, const SYSTEMTIME* apiKeyDate, LPCTSTR employees, LPCTSTR signImgPath, LPCTSTR mapImgPath,
    LPCTSTR logoImgPath, int* outIdx, int* outCode, const char* userAgent);

struct sqlite3;

// The per-user secret data: an enciphered text (text_cipher.h, settings key,
// all-zero IV, key date = year, month and day of `date`) of tab-separated
// lines. The line of `key` is found by the key between two tabs; counting the
// empty text before the tab in front of the key as field 1 and the key as
// field 2, field `column` goes to out1, fields 8 to 11 to out2..out5 and field
// 16 to out6 (missing fields: empty). Every output (may be null) holds
// kMemberTextCapacity TCHARs and is emptied first. 1 found; -1 without a text,
// a date or a key, when the text does not decipher, or the key is not in it.
BRENNIC_CAPI int GfxGetSecretDataByKey(const char* crypted, const SYSTEMTIME* date, LPCTSTR key, int column,
                                       TCHAR* out1, TCHAR* out2, TCHAR* out3, TCHAR* out4, TCHAR* out5,
                                       TCHAR* out6);
// As above with the first output only.
BRENNIC_CAPI int GfxGetSecretDataOneByKey(const char* crypted, const SYSTEMTIME* date, LPCTSTR key, int column,
                                          TCHAR* out);
// As above from the row "private.login.info" of the record's company and user
// in WX_USER_DATA (its mod_date is the key date). -1 without a database, a
// record, a user index or a row.
BRENNIC_CAPI int GfxGetSecretDataLocalDb(sqlite3* db, const login_info_s* login, LPCTSTR key, int column,
                                         TCHAR* out1, TCHAR* out2, TCHAR* out3, TCHAR* out4, TCHAR* out5,
                                         TCHAR* out6);
