#pragma once
// The lists of the attendance view and their traffic with the maker's web
// API: the client, project and attendance lists fetched as XML list replies,
// the blank row each editable list keeps at its end, and (attend_uploads.h)
// the saves of modified rows and the delete of chosen money rows.
// Window-free: the view hands its reports, login record and run settings in
// and shows the results; everything runs on the caller's (UI) thread and a
// request blocks it.
//
// Requests (GET, user agent kAttendGetAgent, the run settings' web-API
// headers): base + path keyword + script extension, then
// "?co=&br=&prjc=&prj=&uid=&uidx=&ut=&tk=&cvc=&cvc2=&rsp=xml" from the login
// record, texts percent-escaped (UTF-8), and the list's own keys. An address
// longer than its limit is refused whole: nothing is sent and the list keeps
// its rows. No address is written to a log (it carries the token).
//
// Replies: "data" with "error"."num" (0 or no element: success) and "items";
// the first "item" child of "items" and every following sibling element are
// rows. Bodies are bytes: well-formed UTF-8 is read as it is, anything else
// as the ANSI code page. A reply that is not XML (or nests deeper than
// kAttendMaxDepth, or declares a document type), lacks "data" or carries an
// error number leaves the list with only its blank row.
#include <cstddef>
#include <string>
#include <string_view>

#include "attend_records.h"
#include "login_info.h"

struct app_run_setting_s;
class CMyReportCtrl;
class CXTPReportRow;

namespace gelphin {

inline constexpr char kAttendGetAgent[] = "TARVEL-PC-AGENT-TOOL-by HTTP";
inline constexpr char kAttendPostAgent[] =
    "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 10.0; WOW64; Trident/7.0; NP02; rv:11.0) like Gecko";
inline constexpr int kClientListTimeoutMs = 5000;
inline constexpr int kProjectListTimeoutMs = 50000;
inline constexpr int kAttendListTimeoutMs = 5000;
inline constexpr int kAttendUploadTimeoutMs = 10000;
// Longest request: the address, and the address with its query.
inline constexpr size_t kProjectUrlLimit = 199;
inline constexpr size_t kListUrlLimit = 299;
inline constexpr size_t kListQueryLimit = 1023;
inline constexpr int kAttendMaxDepth = 64;
// The page of the right tab whose rows the money delete may take.
inline constexpr int kAttendancePage = 0;

// What the view hands over. The reports own their rows; the blank-row
// pointers are valid until the next reset of their report.
class CAttendanceLists {
 public:
  CAttendanceLists() = default;
  CAttendanceLists(const CAttendanceLists&) = delete;
  CAttendanceLists& operator=(const CAttendanceLists&) = delete;
  virtual ~CAttendanceLists() = default;

  login_info_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pAppSetting = nullptr;
  CMyReportCtrl* m_wndClientReport = nullptr;
  CMyReportCtrl* m_wndProjectReport = nullptr;
  CMyReportCtrl* m_wndAttendReport = nullptr;
  CMyReportCtrl* m_wndAttendReport2 = nullptr;
  int m_nYear = 0;
  int m_nMonth = 0;
  COLORREF m_crNewRecord = kAttendBlue;
  int m_nCurProjectIdx = 0;
  int m_nRightTabPage = kAttendancePage;  // the current page of the right tab
  CComClientRecord2* m_pBlankClientRecord = nullptr;
  CLectureInfoRecord* m_pBlankProjectRecord = nullptr;
  CAttendInfoRecord* m_pBlankAttendRecord = nullptr;
  CAttendInfoRecord* m_pBlankAttendRecord2 = nullptr;

  // Above level 3 (in-place editing, save and delete).
  virtual BOOL IsUserLevelEditor() const;

  // ---- blank rows for the user to fill in
  // A new client row (status colour m_crNewRecord) as the last child of
  // `parentRecord` (the top level without one) of the client list. With
  // `beginEdit`: the list is re-populated, the parent row expanded (both
  // parents given) and the cell of the column showing item `editColumn`
  // (above 0) edited.
  CComClientRecord2* AddNewClientRecord(LPCTSTR name, LPCTSTR desc, DWORD comIdx, int editColumn,
                                        CXTPReportRow* parentRow, CXTPReportRecord* parentRecord, BOOL beginEdit);
  // The same for a new attendance row (the user's company and branch,
  // m_nYear, m_nMonth) in the attendance list; a parent record that is not
  // a row of the attendance list is not taken (the row goes to the top level).
  CAttendInfoRecord* AddNewAttendRecord(int editColumn, CXTPReportRow* parentRow, CXTPReportRecord* parentRecord,
                                        BOOL beginEdit);

  // ---- fetches (each returns 0; no body: the list keeps its rows)
  int FetchAllFromServer(DWORD comIdx, DWORD branchIdx, int n3, DWORD userIdx, int n5, const SYSTEMTIME* from,
                         const SYSTEMTIME* to, BOOL flag);
  int FetchClientList();
  // The year and month asked for; co, br and prj come from the login record.
  int FetchAttendList(DWORD comIdx, DWORD branchIdx, DWORD projectIdx, int year, int month, int n6 = 0, int n7 = 0,
                      int n8 = 0);
  int FetchProjectList();
  // Empties the second attendance list and gives an editor one blank row in it.
  int ResetAttendReport();

  // ---- parsers: reply bytes to rows; the rows built from items (the blank
  // row not counted). Each replaces the whole content of its list.
  int ParseClientListXml(const char* reply, size_t length);
  int ParseProjectListXml(const char* reply, size_t length);
  int ParseAttendListXml(const char* reply, size_t length);

  // The full request of a list (empty when it would be too long).
  std::string MakeListRequest(std::u16string_view pathKeyword, std::string_view extraQuery, size_t urlLimit) const;

  // ---- edits (attend_edits.cpp): the blank-row rule. The changed row is
  // marked updated (its marker "*"); when it was the list's blank row, or the
  // list has none, a new blank row is appended and the list re-populated.
  // Client and attendance lists go on only when the mark changed.
  void MarkClientRecordModified(CXTPReportRow* row, CXTPReportRecord* record, int cell);
  void MarkProjectRecordModified(CXTPReportRow* row, CXTPReportRecord* record, int cell);
  // The attendance list (and any report given); returns the blank row afterwards.
  CAttendInfoRecord* MarkRecordModified(CMyReportCtrl* report, CXTPReportRow* row, CXTPReportRecord* record,
                                        CAttendInfoRecord* blank, int cell);

  // ---- uploads (attend_uploads.cpp)
  int SaveModifiedItems(DWORD comIdx, int n2 = 0, int n3 = 0, int n4 = 0, int n5 = 0);
  int UploadClients(void* curl, DWORD comIdx, int* saved, int* second, int* third);
  int UploadProjects(void* curl, DWORD comIdx, int* saved, int* second, int* third);
  int UploadInOutItems(void* curl, DWORD comIdx, int* saved, int* second, int* third);
  // The selected money rows of the attendance list that the delete below
  // would send (saved rows only; 0 as soon as an attendance row is
  // selected, for a viewer, or on another page of the right tab).
  int CountInOutItemsToDelete() const;
  int DeleteInOutItemsFromServer(int* deleted, int* second);

 protected:
  // GETs `request`; true with the body when one came back.
  bool GetList(const std::string& request, int timeoutMs, std::string* body) const;
  CComClientRecord2* MakeBlankClient() const;
  CLectureInfoRecord* MakeBlankProject() const;
  CAttendInfoRecord* MakeBlankAttend() const;
};

}  // namespace gelphin
