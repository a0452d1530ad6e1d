#pragma once
// The scaffold of a dialog with several server-backed report lists. A dialog
// derives from CReportListScaffold beside its window class, describes each of
// its lists once (ReportListDesc: control id, position, row factory, dummy
// and root masks, menu position, width slot, column roles, scripts, row
// fields) and routes the report notifications of its list controls to the
// _OnReport* handlers. Loads, saves, deletes and the selected count run per
// list on that description, in one of two request forms:
//   - kMime: MIME forms on the caller's transfer handle; scripts are web-API
//     keywords ("erp/docs_list") made into addresses with the run settings;
//     reply names with underscores; tax brackets read;
//   - kFormPost: form-post lists; scripts are paths on the maker's web
//     server; reply names with hyphens; no tax brackets.
// Deletes go to a path on the maker's web server in both forms. That server's
// scheme and host come from one setting (GfxSetReportListScriptHost):
// "https://" + the maker's web host (web_page_wnd.h) unless set.
// Every member runs on the dialog's UI thread.
#include <bitset>
#include <functional>
#include <string>
#include <vector>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "business_lists.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/base/types.h"
#include "platform/ui/menu.h"

class TiXmlElement;

// Scheme and host ("https://host" or "http://127.0.0.1:8080") of the fixed
// scripts; null or empty restores the default. The getter copies it (size
// characters, NUL included; cut to fit) and returns its length.
BRENNIC_CAPI void GfxSetReportListScriptHost(LPCTSTR schemeAndHost);
BRENNIC_CAPI int GfxGetReportListScriptHost(TCHAR* out, int size);

enum class ReportListForm { kMime, kFormPost };

// One form field of a saved row: "in_<name>_%d" from the record's column.
// kNumber sends the whole number ("%d"; a time cell its seconds), kDouble
// the amount ("%lf"), kWide the unsigned 64-bit value ("%llu") of a 64-bit
// count or version-number cell, or of a number (below 0 sends 0).
struct ReportRowField {
  enum Kind {
    kNumber, kText, kDate, kCheck, kOption, kDouble, kWide,
    kOptionText,  // SMS lists: the option cell's shown text (left out when empty)
  };
  const char* name;
  Kind kind;
  int column;
};

struct ReportListDesc {
  UINT id = 0;                        // control id
  int nth = -1;                       // position in the dialog's list order
  CMyReportCtrl* report = nullptr;    // the list's control
  // A row of the list's class: from an "item" element, or empty for null.
  std::function<CMyReportRecordBase*(const TiXmlElement*)> make;
  int dummyMask = 0;                  // bit of m_bAddDummyRecord
  int rootMask = 0;                   // bit of m_bRootNodeAdd
  int menuPos = 0;                    // submenu of m_popup_menu
  int widthSlot = 0;                  // number _GetReportColumnWidth reports
  std::vector<int> dateColumns, buttonColumns, comboColumns, checkColumns;
  std::bitset<128> handledEdits;      // columns whose value change is handled
  std::u16string loadScript;          // kMime: web-API keyword; kFormPost: path on the maker's server
  std::u16string saveScript;
  std::u16string deleteScript;        // path on the maker's server
  std::vector<ReportRowField> rowFields;
  int loadTimeoutMs = 30000;
  CXTPReportRecord** added = nullptr;  // the dialog's m_pAdded<List>Rec
  // SMS lists: the load's "tp0", and a form-post load addressed through the web API (run settings).
  int loadType = 0;
  bool loadThroughWebApi = false;
};

// The per-list members of a dialog, thin forwarders to the scaffold's family
// over the list of control id `id`, in the MIME form (with the transfer
// handle) and in the form-post form:
//   REPORT_LIST_MEMBERS_MIME(ApproverRptCtl, 2026)
//   REPORT_LIST_MEMBERS_FORM(ProductRptCtl, 440)
// declare Load_<List>_List, Save_<List>_List, Save_<List>_Record,
// Delete_<List>_List and Get_<List>_SelectedCount. A list the dialog has not
// described does nothing and gives 0 (null).
#define REPORT_LIST_MEMBERS_MIME(List, id)                                                                          \
  CXTPReportRecord* Load_##List##_List(CURL* curl, int _groupidx, BOOL bLoad, BOOL bAddDummyRecord,                \
                                       int nFetchCnt = 100, int nPage = 1, LPCTSTR szFind = nullptr,              \
                                       summary_data_group_map_t* sumGroupsList = nullptr,                         \
                                       tax_rate_list_t* taxRatesList = nullptr, int* pLoadedCnt = nullptr,        \
                                       int* pTotalCnt = nullptr) {                                                \
    const ReportListDesc* l = FindReportList(id);                                                                  \
    if (!l) return nullptr;                                                                                        \
    return LoadList(*l, curl, _groupidx, bLoad, bAddDummyRecord, nFetchCnt, nPage, szFind, sumGroupsList,          \
                    taxRatesList, pLoadedCnt, pTotalCnt);                                                          \
  }                                                                                                                \
  int Save_##List##_List(CURL* curl, int nCateIdx = -1, int nTypeIdx = -1, int nPrjIdx = -1, int nPrjType = -1,    \
                         int* pAddedCnt = nullptr, int* pUpdatedCnt = nullptr, int* pFailedCnt = nullptr,          \
                         int* pError = nullptr) {                                                                  \
    const ReportListDesc* l = FindReportList(id);                                                                  \
    return l ? SaveList(*l, curl, nCateIdx, nTypeIdx, nPrjIdx, nPrjType, pAddedCnt, pUpdatedCnt, pFailedCnt,       \
                        pError)                                                                                    \
             : 0;                                                                                                  \
  }                                                                                                                \
  int Save_##List##_Record(CURL* curl, CMyReportCtrl* pReport, int in_cnt, int nRow, int id_, CMyReportRecordBase* pRec, \
                           BOOL bSendToServer, int nCateIdx, int nTypeIdx, int nPrjIdx, int nPrjType,              \
                           curl_mime* form = nullptr, BOOL bFillLoginData = TRUE) {                                \
    const ReportListDesc* l = FindReportList(id);                                                                  \
    return l ? SaveRecord(*l, curl, pReport, in_cnt, nRow, id_, pRec, bSendToServer, nCateIdx, nTypeIdx, nPrjIdx,  \
                          nPrjType, form, bFillLoginData, nullptr, nullptr)                                        \
             : 0;                                                                                                  \
  }                                                                                                                \
  REPORT_LIST_MEMBERS_COMMON(List, id)

#define REPORT_LIST_MEMBERS_FORM(List, id)                                                                          \
  CXTPReportRecord* Load_##List##_List(int _groupidx, BOOL bLoad, BOOL bAddDummyRecord, int nFetchCnt = 100,       \
                                       int nPage = 1, LPCTSTR szFind = nullptr,                                    \
                                       summary_data_group_map_t* sumGroupsList = nullptr,                         \
                                       int* pLoadedCnt = nullptr, int* pTotalCnt = nullptr) {                     \
    const ReportListDesc* l = FindReportList(id);                                                                  \
    if (!l) return nullptr;                                                                                        \
    return LoadList(*l, nullptr, _groupidx, bLoad, bAddDummyRecord, nFetchCnt, nPage, szFind, sumGroupsList,       \
                    nullptr, pLoadedCnt, pTotalCnt);                                                               \
  }                                                                                                                \
  int Save_##List##_List(int nCateIdx = -1, int nTypeIdx = -1, int nPrjIdx = -1, int nPrjType = -1,                \
                         int* pAddedCnt = nullptr, int* pUpdatedCnt = nullptr, int* pFailedCnt = nullptr,          \
                         int* pError = nullptr) {                                                                  \
    const ReportListDesc* l = FindReportList(id);                                                                  \
    return l ? SaveList(*l, nullptr, nCateIdx, nTypeIdx, nPrjIdx, nPrjType, pAddedCnt, pUpdatedCnt, pFailedCnt,    \
                        pError)                                                                                    \
             : 0;                                                                                                  \
  }                                                                                                                \
  int Save_##List##_Record(CMyReportCtrl* pReport, int in_cnt, int nRow, int id_, CMyReportRecordBase* pRec,      \
                           BOOL bSendToServer, int nCateIdx, int nTypeIdx, int nPrjIdx, int nPrjType,              \
                           curl_httppost** post = nullptr, curl_httppost** last = nullptr) {                       \
    const ReportListDesc* l = FindReportList(id);                                                                  \
    return l ? SaveRecord(*l, nullptr, pReport, in_cnt, nRow, id_, pRec, bSendToServer, nCateIdx, nTypeIdx,        \
                          nPrjIdx, nPrjType, nullptr, FALSE, post, last)                                           \
             : 0;                                                                                                  \
  }                                                                                                                \
  REPORT_LIST_MEMBERS_COMMON(List, id)

#define REPORT_LIST_MEMBERS_COMMON(List, id)                                                                        \
  int Delete_##List##_List(int nPrjCol = -1, int* pFailedCnt = nullptr, int* pError = nullptr) {                   \
    const ReportListDesc* l = FindReportList(id);                                                                  \
    return l ? DeleteList(*l, nPrjCol, pFailedCnt, pError) : 0;                                                    \
  }                                                                                                                \
  int Get_##List##_SelectedCount(BOOL bSavedDataOnly = FALSE) {                                                    \
    const ReportListDesc* l = FindReportList(id);                                                                  \
    return l ? GetSelectedCount(*l, bSavedDataOnly) : 0;                                                           \
  }

class BRENNIC_API CReportListScaffold {
 public:
  explicit CReportListScaffold(ReportListForm form);
  virtual ~CReportListScaffold();
  CReportListScaffold(const CReportListScaffold&) = delete;
  CReportListScaffold& operator=(const CReportListScaffold&) = delete;

  // The dialog's lists, in position order.
  void AddReportList(ReportListDesc desc);
  const ReportListDesc* FindReportList(UINT id) const;
  const ReportListDesc* FindReportListAt(int nth) const;

  // ---- the per-list family (lists chosen by id)
  CXTPReportRecord* LoadList(const ReportListDesc& list, CURL* curl, int groupIdx, BOOL bLoad, BOOL bAddDummyRecord,
                             int nFetchCnt, int nPage, LPCTSTR szFind, summary_data_group_map_t* sumGroupsList,
                             tax_rate_list_t* taxRatesList, int* pLoadedCnt, int* pTotalCnt);
  int SaveList(const ReportListDesc& list, CURL* curl, int nCateIdx, int nTypeIdx, int nPrjIdx, int nPrjType,
               int* pAddedCnt, int* pUpdatedCnt, int* pFailedCnt, int* pError);
  // MIME form: `mime` (null: a fresh one on `curl`), `fillLogin` adds the
  // header fields. Form-post form: `post`/`last` (null: a fresh list),
  // header fields when sending. A handed request stays the caller's.
  int SaveRecord(const ReportListDesc& list, CURL* curl, CMyReportCtrl* pReport, int in_cnt, int nRow, int id,
                 CMyReportRecordBase* pRec, BOOL bSendToServer, int nCateIdx, int nTypeIdx, int nPrjIdx,
                 int nPrjType, curl_mime* mime, BOOL bFillLoginData, curl_httppost** post, curl_httppost** last);
  int DeleteList(const ReportListDesc& list, int nPrjCol, int* pFailedCnt, int* pError);
  // The rows of a load reply (HTTP status, body) added to the list, under
  // `root` when given; the number added, the server's total in *pTotalCnt.
  // LoadList posts and then reads its reply through this.
  int FillListFromReply(const ReportListDesc& list, CXTPReportRecord* root, int status, const char* body,
                        size_t length, summary_data_group_map_t* sumGroupsList, tax_rate_list_t* taxRatesList,
                        int* pTotalCnt);
  int GetSelectedCount(const ReportListDesc& list, BOOL bSavedDataOnly);

  // ---- dispatchers (nID > 0 chooses by id, else nth)
  CXTPReportRecord* _LoadList(CURL* curl, UINT nID, int nth = -1, int groupIdx = -1, BOOL bAddDummyRecord = FALSE,
                              int nFetchCnt = 100, int nPage = 1, LPCTSTR szFind = nullptr,
                              summary_data_group_map_t* sumGroupsList = nullptr,
                              tax_rate_list_t* taxRatesList = nullptr, int* pLoadedCnt = nullptr,
                              int* pTotalCnt = nullptr);
  int _SaveList(CURL* curl, UINT nID, int nth = -1, int* pAddedCnt = nullptr, int* pUpdatedCnt = nullptr,
                int* pFailedCnt = nullptr, int* pError = nullptr);
  int _DeleteList(UINT nID, int nth = -1, int nPrjCol = -1, int* pFailedCnt = nullptr, int* pError = nullptr);
  int _GetReportColumnWidth(UINT nID, int* nth, CString* widths);
  void _ShowReportContextMenu(UINT nID, CXTPReportRow* row, CXTPReportRecordItem* item, int nMenuPos, int offset,
                              POINT pt);
  void _OnScreenUICtrlButtonClicked(UINT) {}

  // ---- notification handlers (routed by the dialog's message map)
  void _OnReportInPlaceButtonClick(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportButtonClick(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportSelChanged(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportValueChecked(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportValueChanged(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportRecordBeginDrag(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportRecordDrop(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportRequestEdit(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportItemRClick(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportHeaderRClick(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportColumnWidthChanged(UINT nID, NMHDR* pNotifyStruct, LRESULT* pResult);
  void _OnReportItemDblClick(UINT, NMHDR*, LRESULT*) {}

  // ---- hooks
  virtual BOOL OnReportItemInPlaceButtonClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int, CXTPReportColumn*, int,
                                                int, CXTPReportRecord*, CXTPReportRecordItem*) {
    return FALSE;
  }
  virtual BOOL OnReportItemComboBoxClicked(CMyReportCtrl*, UINT, CXTPReportRow*, int, CXTPReportColumn*, int, int,
                                           CXTPReportRecord*, CXTPReportRecordItem*) {
    return FALSE;
  }
  virtual BOOL OnReportRowSelChanged(CMyReportCtrl*, UINT, CXTPReportRow*, CXTPReportRecord*) { return FALSE; }
  virtual BOOL _IsReportItemCellEditable(CMyReportCtrl*, UINT, CXTPReportRow*, int, CXTPReportColumn*,
                                         CXTPReportRecord*, CXTPReportRecordItem*) {
    return TRUE;
  }
  virtual int _OnNewItemParsed(UINT, int, CXTPReportRecord*) { return 0; }
  virtual BOOL _OnReportRowRClicked(UINT, CXTPReportRow*, CXTPReportRecordItem*, POINT) { return FALSE; }
  virtual void _OnNewDummyRecordAdded(UINT, CXTPReportRecord*, CXTPReportRecord*) {}
  // The window that owns popup-menu commands (null: none).
  virtual HWND ScaffoldOwnerWindow() { return nullptr; }

  // ---- members of the scaffold
  ReportListForm m_form;
  const login_info_s* m_pLoginInfo = nullptr;
  const app_run_setting_s* m_pAppRunSetting = nullptr;
  UINT m_nMasterListID = 0;  // the master list whose selection reloads the detail list
  UINT m_nDetailListID = 0;
  int m_bAddDummyRecord = 0;
  int m_bRootNodeAdd = 0;
  BOOL m_bIsWorking = FALSE;
  BOOL m_bColWidthChanged = FALSE;
  UINT m_nRClickedCtrlID = 0;
  int m_nRClickedCol = 0;
  int m_nRClickedRow = 0;
  CXTPReportRecord* m_pRClickedRec = nullptr;
  int m_nPopupMenuIdx = 0;
  CMenu m_popup_menu;
  int m_nGroupIdx = 0;
  int m_nFetchCnt = 0;
  int m_nCateIdx = 0, m_nTypeIdx = 0, m_nPrjIdx = 0, m_nPrjType = 0, m_nGradeIdx = 0;
  int m_nSelectedComIdx = 0, m_nSelectedBranchIdx = 0, m_nSelectedDivIdx = 0, m_nSelectedTeamIdx = 0,
      m_nSelectedDeptIdx = 0;
  int m_isListAll = 0, m_nBaseYear = 0, m_nBaseMonth = 0;
  // The start and end date controls' values; null pointer: the control holds no date.
  SYSTEMTIME m_tmStartDate{}, m_tmEndDate{};
  SYSTEMTIME* m_pStartDate = nullptr;
  SYSTEMTIME* m_pEndDate = nullptr;

  // The load's time range from the date controls: the start day at 00:00:00,
  // the end day at 23:59:59 (false: no such time).
  bool ListStartTime(SYSTEMTIME* out) const;
  bool ListEndTime(SYSTEMTIME* out) const;

 private:
  void DummyStep(const ReportListDesc& list, CXTPReportRecord* edited);
  void DateStep(const ReportListDesc& list, CXTPReportRow* row, CXTPReportColumn* column,
                CXTPReportRecord* record, CXTPReportRecordItem* item);
  void TrackSubmenu(int position, POINT pt);
  std::vector<ReportListDesc> lists_;
};
