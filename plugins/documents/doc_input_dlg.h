#pragma once
// hestral::CDocInputDlg: the window in which a user writes a new electronic
// document or opens a stored one. A resizable dialog (template 6006, built in
// code, no controls of its own) that makes everything at creation: the
// toolbar (resource 1205) with the save commands and the document-type
// combo; the approver tab (2025: the approver list 2026 and the referer list
// 2028 as two pages), the information tab (2027: the form grid 365), the cost
// tab (2029: the cost list 2030) and the file tab (2031: the file list 2032).
//
// The document view makes one dialog, keeps it hidden, hands it the document
// to open (m_nDocIdx, m_nDocType, m_pDocData) and shows it for each add or
// edit; a successful save hides it and calls the work-ended callback
// (context, 1005, 1, 0, "SAVED", 0, 0, 0). Enter never closes it; cancel
// ends it and, when a modal loop runs on it, ends the loop with IDCANCEL.
//
// Files: doc_input_dlg.cpp (window, layout, commands), doc_input_grid.cpp
// (the form grid and the leave-day count), doc_input_lists.cpp (the four
// lists), doc_input_save.cpp (the save). The grid's table, its captions by
// type and the leave-day count are the framework's (doc_grid_items.h).
//
// The class lives in the plug-in; the operations the tests reach across the
// plug-in's boundary are virtual.
#include <map>

#ifndef CURL_DISABLE_DEPRECATION
#define CURL_DISABLE_DEPRECATION
#endif
#include <curl/curl.h>

#include "app_run_setting.h"
#include "business_lists.h"
#include "business_money.h"
#include "doc_records.h"
#include "doc_grid_items.h"
#include "edm_docs.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/systime.h"
#include "platform/base/types.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/menu.h"
#include "propgrid_builders.h"
#include "vexa_result_pkt.h"
#include "xtp_resize_dialog.h"

class CMyHtmlView;

namespace hestral {

class CEDMDocView;

// Resources and control ids of the input dialog.
inline constexpr UINT kInputDlgTemplate = 6006;
inline constexpr UINT kInputToolBarId = 0xE800;
inline constexpr UINT kInputToolBarResource = 1205;
inline constexpr UINT kInputApproverTabId = 2025;
inline constexpr UINT kInputApproverListId = 2026;
inline constexpr UINT kInputInfoTabId = 2027;
inline constexpr UINT kInputRefererListId = 2028;
inline constexpr UINT kInputCostTabId = 2029;
inline constexpr UINT kInputCostListId = 2030;
inline constexpr UINT kInputFileTabId = 2031;
inline constexpr UINT kInputFileListId = 2032;
inline constexpr UINT kInputGridId = 365;
// Toolbar commands and controls.
inline constexpr UINT kInputCmdSave = 366;
inline constexpr UINT kInputCmdSaveTemp = 367;
inline constexpr UINT kInputCmdSave2 = 57603;
inline constexpr UINT kInputCmdPreview = 643;
inline constexpr UINT kInputCmdPrint = 470;
inline constexpr UINT kInputCmdPageSetup = 464;
inline constexpr UINT kInputCmdRefresh = 290;
inline constexpr UINT kInputTypeComboId = 557;
inline constexpr UINT kInputKeywordEditId = 597;
inline constexpr UINT kInputEndDateId = 434;
inline constexpr UINT kInputStartDateId = 899;
inline constexpr UINT kInputSpareComboId = 586;
inline constexpr UINT kInputFormComboId = 715;
inline constexpr UINT kInputPageComboId = 787;
// Report numbers of the four lists under the module key "doc.approval".
inline constexpr int kInputApproverTable = 3;
inline constexpr int kInputRefererTable = 4;
inline constexpr int kInputCostTable = 5;
inline constexpr int kInputFileTable = 6;
inline constexpr int kInputListWidth = 208;
inline constexpr int kInputListHeight = 154;
inline constexpr int kInputEmptyCostRows = 200;
// Scene flag bits of the four tabs.
inline constexpr DWORD kInputSceneApprovers = 0x10;
inline constexpr DWORD kInputSceneInfo = 0x20;
inline constexpr DWORD kInputSceneCost = 0x40;
inline constexpr DWORD kInputSceneFiles = 0x80;
// List option bits.
inline constexpr DWORD kInputBlankApproverCostRow = 0x1;
inline constexpr DWORD kInputBlankRefererFileRow = 0x2;

// Grid item ids: categories and items (see doc_input_grid.cpp for the table).
enum InputGridId : DWORD {
  kCatBasic = 1,
  kCatReporter = 2,
  kCatClient = 3,
  kCatBank = 46,
  kItemCode = 4,
  kItemTitle = 5,
  kItemContent = 6,
  kItemStartDate = 8,
  kItemEndDate = 9,
  kItemBaseDate = 10,
  kItemValue = 11,
  kItemOldValue = 12,
  kItemMaxValue = 13,
  kItemSubstituterIdx = 14,
  kItemSubstituter = 15,
  kItemDestination = 16,
  kItemLeaveType = 49,
  kItemHalfType = 50,
  kItemFree = 51,
  kItemBonusRequest = 52,
  kItemPayMethod = 53,
  kItemPreserveDays = 54,
  kItemPreserveYears = 55,
  kItemPreserveEnd = 56,
  kItemImportance = 57,
  kItemUse = 58,
  kItemMyName = 59,
  kItemMyTel = 60,
  kItemMyAddress = 61,
  kItemClientIdx = 62,
  kItemClientCompany = 63,
  kItemClientCeo = 64,
  kItemClientBizNum = 65,
  kItemClientCorpNum = 66,
  kItemClientDept = 67,
  kItemClientPosition = 68,
  kItemClientName = 69,
  kItemClientNameEng = 70,
  kItemClientTel = 71,
  kItemClientMobile = 72,
  kItemClientFax = 73,
  kItemClientHomepage = 74,
  kItemClientEmail = 75,
  kItemClientPostCode = 76,
  kItemClientAddress = 77,
  kItemBankIdx = 78,
  kItemBankName = 79,
  kItemBankAccNum = 80,
  kItemBankOwner = 81,
  kItemBankBranch = 82,
  kItemBankTel = 83,
};

// The work-ended callback: (context, callback id, code, value, text, data,
// out buffer, out length). The view's CEDMDocView::OnApproveDlgEnded fits.
using DocInputEndedFn = int (*)(CWnd* context, void* callbackId, int code, int value, const TCHAR* text, void* data,
                                void* outBuffer, void* outLength);

class CDocInputDlg : public CXTPResizeDialog {
 public:
  // `reserved` is not read. The review flag becomes (mode == 3) and the
  // document index is then 0. Creates no window.
  CDocInputDlg(CEDMDocView* view, app_run_setting_s* settings, login_info_s* login, int docIdx, BYTE reserved,
               BYTE docType, BYTE mode, CMyHtmlView* htmlView);
  ~CDocInputDlg() override;

  // The modeless window from template 6006 under `parent`; 0 on failure.
  BOOL Create(CWnd* parent);
  using CXTPResizeDialog::Create;
  void InitVars();

  // ---- links and texts
  void SetWorkEndedNotiCallback(CWnd* context, DocInputEndedFn callback, int callbackId);
  // For a language above 0: stored, the grid re-titled. 0.
  virtual int RefreshUITextByLanguageId(int language);
  // The view's column definitions (CDbViewBase::GetDataFromDbByLanguage).
  int GetDataFromDbByLanguage(DWORD company, DWORD user, const TCHAR* key, int table, int language,
                              VexaResultPkt_s* out);
  // A keyword's text in the dialog's language (the view's keyword service;
  // the default of the language when the view has none).
  CString Keyword(const TCHAR* key, const TCHAR* english, const TCHAR* korean);
  // The grid builders' caption lookup; `context` is the dialog.
  static int KeywordLookup(void* context, DWORD passThrough, DWORD reserved, const TCHAR* key, const TCHAR* english,
                           const TCHAR* korean, int reserved2, int language, TCHAR* out, long* outCode);

  // ---- layout and scenes
  // The rectangles of a client area `width` x `height` with cost add `costAdd`.
  void CalcCtrlPosition(int width, int height, BOOL costAdd, CRect* toolbar, CRect* info, CRect* approvers,
                        CRect* files, CRect* cost);
  // Moves the windows to the rectangles of the client area (the cost tab
  // shown with `option`, hidden without).
  virtual void ReArrangeCtrlsByOption(BYTE option, BOOL changed);
  // Shows and enables the tabs of `flags` for `scene`; records the scene.
  int RefreshCtrls(int scene, DWORD flags, int showCmd);
  int ChangeSceneMode(int scene, DWORD flags, BOOL place);

  // ---- commands
  void OnDataInsertButton();
  void OnDataInsertTempButton();
  void OnComboChanged();
  void OnRefreshButtonClicked();
  void OnBnClickedDataPreviewButton();
  void OnBnClickedDataPrintButton();
  void OnBnClickedDataPageSetupButton();
  BOOL OnCreateControl(LPCREATECONTROLSTRUCT cs);
  // Refills `combo` from the view's document forms (title, item data = index),
  // selecting the entry of `typeIdx`.
  void FillTypeCombo(UINT typeIdx);

  // ---- form grid (doc_input_grid.cpp)
  // The grid on `parent` in `rect`, filled; the approvers fetched. 0 when the grid cannot be made.
  int CreateDataGrid(const CRect& rect, CWnd* parent);
  // Rebuilds the grid; for a document index other than 0 loads it first. 1.
  virtual int FillDocDataToGrid();
  // Loads document m_nDocIdx into the members: 1 when read, else 0 (the
  // body emptied, m_bLoadFailed set and the error shown).
  int LoadDocument(CURL* curl);
  virtual void RefreshUIByDocType(UINT typeIdx, BOOL selectInCombo);
  void RefreshDocDataGridCellsByType(BYTE docType);
  virtual void ResetDocDataGrid();
  // The item of `id`, or null.
  CXTPPropertyGridItem* GetPropGridItemById(DWORD id) const {
    auto it = m_gridItems.find(id);
    return it == m_gridItems.end() ? nullptr : it->second;
  }
  CXTPPropertyGridItemNumber* GetPropGridItemNumberById(DWORD id) const {
    return dynamic_cast<CXTPPropertyGridItemNumber*>(GetPropGridItemById(id));
  }
  LRESULT OnGridNotify(WPARAM code, LPARAM item);
  int CalcWorkDaysFromStartToEndById(DWORD id, CXTPPropertyGridItem* item, BYTE halfFlags, BOOL forced);
  // The leave days of `start` to `end`; with `fixEnd` an end before the start
  // becomes the start (`*fixed` 1).
  virtual double CalcWorkDaysFromStartToEnd(COleDateTime start, COleDateTime end, BOOL fixEnd, BOOL* fixed,
                                    BYTE halfFlags);

  // ---- lists and save (doc_input_lists.cpp, doc_input_save.cpp)
  virtual int LoadApproversReport(int companyIdx, int userIdx);
  virtual int ParseApproversXMLData(const TCHAR* reply, int encoding);
  virtual CXTPReportRecord* Load_RefererRptCtl_List(CURL* curl, int approverIdx, BOOL readRange, BOOL addBlank,
                                                    DWORD conditions, summary_data_group_map_t* sumGroups,
                                                    tax_rate_list_t* taxRates, int* rowCount, int* totalCount);
  // 200 empty cost rows (the last the blank row), the list repopulated.
  void AddEmptyCostRows(int count);
  // Column 7's number format of every cost row ("%.1lf" for type 13, else "%.0lf").
  void SetCostQuantityFormat(BYTE docType);
  // Column 2 of every cost row becomes `date`.
  void SetCostRowsDate(const COleDateTime& date);
  void OnDropFiles(HDROP drop) override;
  // The list notifications (id 2026, 2028, 2030, 2032); TRUE when handled.
  virtual BOOL OnListNotify(UINT id, NMHDR* hdr, LRESULT* result);
  void _OnReportInPlaceButtonClick(UINT id, NMHDR* hdr, LRESULT* result);
  void _OnReportButtonClick(UINT id, NMHDR* hdr, LRESULT* result);
  void _OnReportValueChanged(UINT id, NMHDR* hdr, LRESULT* result);
  void _OnReportValueChecked(UINT id, NMHDR* hdr, LRESULT* result);
  void _OnReportRequestEdit(UINT id, NMHDR* hdr, LRESULT* result);
  void _OnReportSelChanged(UINT id, NMHDR* hdr, LRESULT* result);
  void _OnReportItemRClick(UINT id, NMHDR* hdr, LRESULT* result);
  void _OnReportHeaderRClick(UINT id, NMHDR* hdr, LRESULT* result);
  void _ShowReportContextMenu(UINT id, int subMenu, POINT at);
  BOOL _IsReportItemCellEditable(CMyReportCtrl* report, UINT id, CXTPReportRow* row, int column);
  int _OnNewItemParsed(UINT id, int n, CXTPReportRecord* record);
  BOOL _OnReportRowRClicked(UINT id, CXTPReportRow* row, CXTPReportRecordItem* item, POINT at);
  BOOL OnReportRowSelChanged(CMyReportCtrl* report, UINT id, CXTPReportRow* row, CXTPReportRecord* record);
  BOOL OnReportItemComboBoxClicked(CMyReportCtrl* report, UINT id, CXTPReportRow* row, int column);
  BOOL OnReportItemInPlaceButtonClicked(CMyReportCtrl* report, UINT id, CXTPReportRow* row, int column);
  // 1 when the document was saved (and its added files sent), then the grid
  // is emptied; -1 when the question was not answered Yes (nothing saved,
  // nothing to show, the document and the dialog stay as they are); 0 when
  // nothing was saved (`msg` says why, empty for a failed server save) or a
  // file upload failed after the save (`msg` names the files; the dialog
  // keeps the document, now under the saved index).
  virtual int SaveDocData(CString* msg, BYTE mode1, BYTE mode2, BYTE mode3, BYTE review);
  virtual int GetApproveRouteString(CMyReportCtrl* report, int* firstUserIdx, CString* firstName, CString* ids,
                                    CString* names, CString* flags);
  // Route and cost values the save prepares.
  CString m_strRouteIds, m_strRouteNames, m_strRouteFlags;
  int m_nFirstApproverIdx = 0;
  CString m_strFirstApproverName;
  BYTE m_nApproverCount = 0;
  CString m_strRefRouteIds, m_strRefRouteNames;
  double m_fCostSum2 = 0;
  BYTE m_nSaveFlag = 0;
  BOOL m_bSaved = FALSE;
  // The referer fetch's further conditions (0 at construction, never changed).
  int m_nFetchCt0 = 0, m_nFetchPrj0 = 0, m_nFetchPtp0 = 0, m_nFetchCo2 = 0, m_nFetchBr2 = 0, m_nFetchDiv2 = 0,
      m_nFetchTeam2 = 0, m_nFetchDept2 = 0, m_nFetchAll = 0, m_nFetchYear = 0, m_nFetchMonth = 0;
  BOOL m_bRefererLoading = FALSE;
  int m_nSelApproverIdx = 0;
  // The last right click on a list: list id, column, row (-1 on a header), record.
  UINT m_nRClickListId = 0;
  int m_nRClickColumn = -1;
  int m_nRClickRow = -1;
  CXTPReportRecord* m_pRClickRecord = nullptr;

  // ---- links
  CEDMDocView* m_pDocView = nullptr;               // owner, not owned
  app_run_setting_s* m_pRunSetting = nullptr;      // not owned
  login_info_s* m_pLoginInfo = nullptr;            // not owned
  int m_nLanguageId = 0;
  CMyHtmlView* m_pHtmlView = nullptr;              // not owned, may be null
  CWnd* m_pNotiContext = nullptr;
  DocInputEndedFn m_pfnWorkEnded = nullptr;
  int m_nNotiCallbackId = 0;

  // ---- windows
  CXTPToolBar m_wndToolBar;
  CXTPTabControl m_wndApproverTab;  // 2025
  CXTPTabControl m_wndInfoTab;      // 2027
  CXTPTabControl m_wndCostTab;      // 2029
  CXTPTabControl m_wndFileTab;      // 2031
  CMyReportCtrl m_rptApprovers;     // 2026
  CMyReportCtrl m_rptReferers;      // 2028
  CMyReportCtrl m_rptCosts;         // 2030
  CMyReportCtrl m_rptFiles;         // 2032
  CXTPPropertyGrid m_wndGrid;       // 365
  CDateTimeCtrl m_dtcStart, m_dtcEnd;
  SYSTEMTIME m_stRangeStart{}, m_stRangeEnd{};  // the date-range pair
  CXTPControlComboBox* m_cbDocType = nullptr;   // 557, owned by the toolbar
  CXTPControlEdit* m_editKeyword = nullptr;     // 597, owned by the toolbar
  CMenu m_menuContext;  // never loaded
  CFont m_font;

  // ---- the document handed over by the view
  int m_nDocIdx = 0;                            // 0: a new document
  BYTE m_nDocType = 0;
  UINT m_nDocTypeIdx = 0;
  DocsRptCtlRecordData_s* m_pDocData = nullptr;  // the view's detail record, not owned
  BYTE m_nReview = 0;
  BOOL m_bModified = FALSE;
  // Set by a failed load; the save refuses until a load succeeds.
  BOOL m_bLoadFailed = FALSE;

  // ---- document values (grid items in brackets)
  CString m_strCode;                    // 4
  CString m_strTitle;                   // 5
  CString m_strContent;                 // 6
  COleDateTime m_dtStart;               // 8
  COleDateTime m_dtEnd;                 // 9
  COleDateTime m_dtBase;                // 10
  double m_fValue = 0;                  // 11
  double m_fOldValue = 0;               // 12
  double m_fMaxValue = 0;               // 13
  DWORD m_nSubstituterIdx = 0;          // 14
  CString m_strSubstituter;             // 15
  CString m_strDestination;             // 16
  BYTE m_nLeaveType = 1;                // 49
  BYTE m_nHalfType = 0;                 // 50
  BYTE m_nFree = 0;                     // 51
  BYTE m_nBonusRequest = 0;             // 52
  BYTE m_nPayMethod = 1;                // 53
  BYTE m_nPayByte = 7;                  // the byte before the pay method
  long m_nPreserveDays = 1825;          // 54
  double m_fPreserveYears = 5.0;        // 55
  COleDateTime m_dtPreserveEnd;         // 56
  BYTE m_nImportance = 0;               // 57
  int m_nUse = 1;                       // 58
  CString m_strMyName, m_strMyTel, m_strMyAddress;  // 59-61
  DWORD m_nClientIdx = 0;               // 62
  CString m_strClientCompany, m_strClientCeo, m_strClientBizNum, m_strClientCorpNum, m_strClientDept,
      m_strClientPosition, m_strClientName, m_strClientNameEng, m_strClientTel, m_strClientMobile, m_strClientFax,
      m_strClientHomepage, m_strClientEmail, m_strClientPostCode, m_strClientAddress;  // 63-77
  DWORD m_nBankIdx = 0;                 // 78
  CString m_strBankName, m_strBankAccNum, m_strBankOwner, m_strBankBranch, m_strBankTel;  // 79-83
  // Held without an item.
  UINT m_nUserIdx = 0;                  // the reporter
  BYTE m_nApproveState = 0, m_nSentState = 0, m_nAgreeState = 0, m_nFinishedState = 0, m_nReviewState = 0;
  CString m_strApproverIds, m_strApproverNames, m_strApproveStates, m_strApproveComments, m_strApproveDates,
      m_strRefererIds, m_strRefererNames;
  CString m_strCostDetail;
  double m_fCostTotal = 0;
  // The chosen document type's values.
  CString m_strFormCode, m_strFormText, m_strPrintForm, m_strColTitle, m_strCostForm, m_strFormApproverIds,
      m_strFormApproverNames, m_strFormExtra;
  BYTE m_nFormImportance = 0;
  BYTE m_nPrintFormType = 1;
  BYTE m_nCostAdd = 1;
  BYTE m_nOldCostAdd = 1;

  // ---- work state
  VexaResultPkt_s m_resultPkt{};
  PropGridItemMap m_gridItems;
  edm_doc_info_s m_docInfo{};
  CXTPReportRecord* m_pBlankApprover = nullptr;
  CXTPReportRecord* m_pBlankReferer = nullptr;
  CXTPReportRecord* m_pBlankCost = nullptr;
  CXTPReportRecord* m_pBlankFile = nullptr;
  int m_nScene = 0;
  DWORD m_dwSceneFlags = 0;
  DWORD m_dwListOptions = 0;

 protected:
  BOOL OnInitDialog() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;      // nothing: Enter does not close the dialog
  void OnCancel() override;  // ends the dialog (and a modal loop on it) with IDCANCEL

 private:
  // One list on `parent` (step 4 of the creation); FALSE when it cannot be made.
  BOOL CreateList(CMyReportCtrl& report, CWnd& parent, int table, UINT id, const char* dragName);
  void SetTabCaptions();
  // The member grid item `id` is bound to (doc_grid_items.h), or null.
  void* BoundMember(DWORD id);
  // The leave-type choices of item 49.
  static const DocGridOption* LeaveTypeChoices();
  // A print command of the print view; nothing without one.
  void RunPrintView(int (CMyHtmlView::*command)());
  // The message box of a failed save.
  void ShowSaveError(const CString& msg, BOOL tryAgainWhenEmpty);
};

}  // namespace hestral
