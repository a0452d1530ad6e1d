#pragma once
// The forms the approval view sends to the maker's web service: the row
// upload of the document list, the deletion of its selected rows, the
// document save and a document's file. Window-free: the view
// (doc_view_save.cpp) gives its report, login and addresses; these functions
// check the rights, build the forms and post them.
//
// The folder tree is the view's own fixed tree: its rows are never sent, so
// nothing here posts to the client service (kFolderRowsPath names it only).
//
// Row uploads are curl_formadd forms built with the CURL_FORMADD_* helpers:
// a header (DocRowHeader) and, per modified row n (1-based), the row's cells.
// Numbers are decimal; costs are unsigned 64-bit and go out as they are.
//
// UI thread only; every post blocks until its reply or time-out. Nothing is
// logged: the forms carry the login's token.
#include <cstdint>
#include <string>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "edm_docs.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CMyReportCtrl;
class CXTPReportRecord;

namespace hestral {

// Service paths of the maker's web service (base: the maker's service setting).
inline constexpr char kFolderRowsPath[] = "api/member/com-clients-up.aspx";
inline constexpr char kDocRowsPath[] = "api/groupware/edm-update.aspx";
inline constexpr char kDocFilePath[] = "api/file/upload-ex.aspx";
// The document save's web-API path keyword.
inline constexpr char16_t kDocSaveKeyword[] = u"erp/docs_up";
// The user agent of the row uploads, deletions and file uploads.
inline constexpr char kUploadUserAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
inline constexpr long kRowUploadTimeoutMs = 10000;
// Lowest user level that may upload rows or delete folders.
inline constexpr int kRowUploadLevel = 4;

// The header values of a row upload, from the view's filters.
struct DocRowHeader {
  int folderType = 0;   // "ct0": the selected folder's type
  int docType = 0;      // "tp0"
  int docCategory = 0;  // "prj0"
  int project2 = 10;    // "ptp0"
  int company2 = 0, branch2 = 0, division2 = 0, team2 = 0, dept2 = 0;  // "co2" ... "dept2"
};

// Rows may be uploaded (and folders deleted) from user level 4 up; documents
// saved and deleted by editors (above VEXA_USER_LEVEL_EDITOR, also 4 and up).
// These are the client's checks only: the server enforces its own.
bool MayUploadRows(const login_info_s* login);
bool IsDocEditor(const login_info_s* login);

// Adds the login fields and the header (without "in_cnt").
void AddDocRowHeader(curl_httppost** first, curl_httppost** last, const login_info_s* login,
                     const DocRowHeader& header);
// One document row as row n: the cells of columns 1 to 24 and 26 (column 25,
// the text, is not sent); `position` is the row's place in the report.
// Numbers go out truncated to unsigned integers, the cost (column 12) as its
// unsigned 64-bit value.
void AddDocRowFields(curl_httppost** first, curl_httppost** last, int n, int position, CXTPReportRecord* record);

// One form of every modified row of `report` in display order, posted to
// `url`; the reply (or its absence) applied to the report by the save-result
// parser. Nothing is sent below MayUploadRows or without a modified row (0).
// The result: the rows the server confirmed.
int UploadDocRows(CMyReportCtrl* report, const std::string& url, const login_info_s* login,
                  const DocRowHeader& header);

// The selected rows of the document list deleted on the server (key column 1),
// editors only; *deleted the rows taken out, *failed the second count.
int DeleteDocRows(CMyReportCtrl* report, const std::string& url, const login_info_s* login, int* deleted,
                  int* failed);

// A document's file as a file part "file" with its metadata ("co", "rsp",
// "comment", "br", "gr", "it", "dt", "uidx", "uid", "tk", "cvc", "cvc2"),
// posted to `url`. 1 for HTTP 200, else 0. Nothing is sent without a login
// with a user index, or for a path that is no readable regular file.
int UploadDocFileTo(const std::string& url, const login_info_s* login, int docIndex, int fileIndex,
                    const TCHAR* path, const TCHAR* comment);
// 1 when `path` names an existing regular file the process can read.
int IsReadableFile(const TCHAR* path);

// The values of one document save, in the order the input dialog hands them
// over (company and branch 0: the login's).
struct DocSaveFields {
  uint32_t company = 0, branch = 0;
  int docIndex = 0;  // 0: a new document
  int docType = 0;
  int reserved5 = 0;
  BYTE leaveType = 0;
  CString formCode;
  CString text8;
  CString title, body;
  int value11 = 1;
  CString costDetail;
  CString text13;
  double costTotal = 0;
  BYTE saveFlag = 1;
  double costSum2 = 0;
  BYTE moneyType = 7;
  BYTE payMethod = 0;
  double oldValue = 0, value = 0, maxValue = 0;
  SYSTEMTIME baseDate{}, startDate{}, endDate{};
  BYTE bonusRequest = 0, importance = 0, halfDay = 0, freeFlag = 0;
  int preserveDays = 0;
  double preserveYears = 0;
  SYSTEMTIME preserveEndDate{};
  BYTE byte32 = 0;
  int substituteIdx = 0;
  int reporterIdx = 0;
  int value35 = 0;
  int firstApproverIdx = 0;
  CString firstApproverName;
  BYTE approverCount = 0;
  CString approverIds, approverNames, approverFlags;
  CString refererIds, refererNames;
  CString destination;
  CString text45, text46;
  BYTE mode1 = 0, mode2 = 0, mode3 = 0, review = 0;
  int clientIdx = 0;
  CString clientCompany, clientCeo, clientPostcode, clientBizNum, clientDept, clientName, clientNameEng,
      clientTel, clientMobile, clientFax, clientEmail, clientUrl, clientAddress, clientBank, clientAccount,
      clientAccountOwner;
};

// The request of a save: texts point into `fields` and `body`, which must
// outlive it. The wire has no place for the form code, the two leading
// empty texts (8, 13 goes as "msg"), the save flag, the preserve end date,
// byte 32, the reporter, the client's department and English contact name:
// those are not sent. The client company goes as "client_name2".
edm_doc_save_s DocSaveRequest(const DocSaveFields& fields, const CString& body);

// Saves one document (editors only): company 0 and branch 0 become the
// login's, kind 2 for an existing document (index not 0) else 1, the body
// rebuilt from the details, posted with GfxSaveEDMDocData to `url`. The
// index the server gave (0: not saved); *outAdd the server's added count.
uint32_t SaveDocument(CURL* curl, const char* url, app_run_setting_s* settings, const login_info_s* login,
                      const DocSaveFields& fields, int* outAdd);

// GfxUserVacationCheck for a user and a year (no handle of the caller's):
// its base days into *first, its used days into *second and its added days
// into *third, half days kept; outputs stay as they were when no reply was
// read. Its result.
int UserVacationDays(app_run_setting_s* settings, login_info_s* login, int userIndex, int year, double* first,
                     double* second, double* third);

}  // namespace hestral
