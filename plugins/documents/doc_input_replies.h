#pragma once
// The web-API traffic of the document input dialog's lists, window-free: the
// approver list query and its reply, the referer list that a chosen approver
// brings, and the file facts of a dropped path. The dialog turns what these
// give into the rows of its lists.
//
// Replies are bytes as they came: UTF-8 when StrIsUTF8TextDetected says so
// (a byte-order mark dropped), else the ANSI code page. A reply that nests
// deeper than kInputReplyDepth or declares a document type is refused before
// it is parsed. A missing or unreadable attribute reads as 0 or the empty
// text. Addresses carry the login token and are never written to a log.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "business_lists.h"
#include "doc_fetch.h"
#include "login_info.h"
#include "platform/base/systime.h"
#include "platform/base/types.h"

struct app_run_setting_s;

namespace hestral {

inline constexpr int kInputReplyDepth = 32;
inline constexpr int kApproverTimeoutMs = 5000;
inline constexpr int kRefererTimeoutMs = 3000;
inline constexpr char kApproverAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";

// ---- the approver list ("erp/approver_list")

// One person of an approval line as the approver reply gives it.
struct RouteUser {
  int userIdx = 0;     // "idx" (approvers only; referers carry none)
  int seq = 0;         // "seq"
  int approveType = 0; // "approve-type"
  int officePos = 0;   // "office-pos"
  std::u16string name; // "name"
};

struct ApproverReply {
  bool ok = false;     // a "data" root and no non-zero "error" "num"
  int companyIdx = 0;  // "approvers" "co"
  std::vector<RouteUser> approvers;
  std::vector<RouteUser> referers;
};

// The query address: the script address of "erp/approver_list", then tk, cvc,
// cvc2 (the login's token and check codes), ut (user type), co, uidx and
// rsp=xml, every value percent-escaped. Empty without a web-API base.
std::string ApproverListUrl(const DocServiceBases& bases, const login_info_s& login, int companyIdx, int userIdx);
// Reads an approver reply (UTF-8 text).
ApproverReply ParseApproverReply(std::string_view utf8);
// Reply bytes as UTF-8 text (see above; the bytes end at a NUL).
std::string InputReplyText(const char* body, size_t length);
// GETs the approver list (5000 ms, the run settings' web-API headers, the
// agent above) and gives the reply bytes; an empty text without a reply.
std::string FetchApproverReply(const app_run_setting_s* settings, const login_info_s& login, int companyIdx,
                               int userIdx);

// ---- the referer list ("erp/docs_list" for one approver)

// One referer row of a document-list reply.
struct RefererItem {
  int userIdx = 0;      // "uidx"
  int companyIdx = 0;   // "co"
  int seq = 0;          // "seq"
  int on = 0;           // "on"
  int officePos = 0;    // "office-pos"
  int approveType = 0;  // "approve-type"
  std::u16string name;     // "user-name"
  std::u16string state;    // "approve-state"
  std::u16string comment;  // "comment"
  std::optional<SYSTEMTIME> agreeDate;  // "agree-date"; none when missing or unreadable
};

struct RefererReply {
  bool ok = false;  // status 200, a "data" root, no error number
  int total = 0;    // "items" "total_cnt"
  std::vector<RefererItem> items;
};

// The further fields of the referer fetch (the dialog's members; 0 unless set).
struct RefererFetchFields {
  int ct0 = 0, tp0 = 0, prj0 = 0, ptp0 = 0;
  int co2 = 0, br2 = 0, div2 = 0, team2 = 0, dept2 = 0;
  int all = 0, year = 0, month = 0;
};

// Reads a document-list reply (UTF-8 text). With `groups` given it is freed
// and refilled from "sum_groups"; with `rates` given the same from
// "tax_rates". Both are only touched when the reply has no error number.
RefererReply ParseRefererReply(std::string_view utf8, summary_data_group_map_t* groups, tax_rate_list_t* rates);
// Posts the referer query on `curl` (the login fields with the login's
// contract and corporation values, the fetch condition "grp" = approver index,
// page 1, the date range when given, then grp0 and the further fields) to
// "erp/docs_list" (3000 ms, the web-API headers) and reads the reply of
// status 200. A null handle or no web-API base sends nothing.
RefererReply FetchRefererReply(CURL* curl, const app_run_setting_s* settings, const login_info_s& login,
                               int approverIdx, const SYSTEMTIME* start, const SYSTEMTIME* end,
                               const RefererFetchFields& fields, summary_data_group_map_t* groups,
                               tax_rate_list_t* rates);

// ---- dropped files

inline constexpr size_t kDropPathChars = 260;

// What a file row takes of a dropped path.
struct DroppedFile {
  std::u16string path;
  std::u16string name;    // GfxSplitFileName: the part after the last separator
  int64_t size = 0;       // bytes
  SYSTEMTIME modified{};  // the last change, local time
};
// The facts of a regular, non-empty file whose status can be read; none for
// a folder, an empty or missing file, or a path longer than kDropPathChars.
std::optional<DroppedFile> ReadDroppedFile(std::u16string_view path);

}  // namespace hestral
