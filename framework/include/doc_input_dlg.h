#pragma once
// CDocInputDlg: the dialog in which a user writes a new electronic document.
// A modeless, resizable dialog (template 121) that builds all its controls in
// code: a toolbar (resource 208) with the document-type, form and page combos,
// the keyword edit and two date controls; four tab controls, each holding a
// list or the property grid (approvers and referers, document information,
// cost table, files). The owner constructs it, configures it through the
// setters (login, tab icons, keyword lookup, work-ended notice, the map of
// document types and the current form) and creates it under its own window.
//
// Scenes: RefreshCtrls / ChangeSceneMode show, hide and enable the tab
// controls by group bit (0x10 approvers and referers, 0x20 document
// information, 0x40 cost table, 0x80 files) for a scene mode; only the full
// screen mode (1) holds controls.
//
// A document key given at construction is kept (GetDocKey) and that document
// is loaded when the dialog is created.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "doc_input_records.h"
#include "edm_docs.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/base/systime.h"
#include "platform/base/types.h"
#include "platform/kits/commandbars/toolbar.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/kits/tabcontrol/tabcontrol.h"
#include "propgrid_builders.h"
#include "report_list_scaffold.h"
#include "vexa_result_pkt.h"
#include "xtp_resize_dialog.h"

class CMyHtmlView;
struct sqlite3;

#define IDD_DOC_INPUT_DLG 121
#define IDR_DOC_INPUT_TOOLBAR 208
#define IDC_DOC_INPUT_APPROVER_TAB 2025
#define IDC_DOC_INPUT_APPROVER_RPT 2026
#define IDC_DOC_INPUT_DOCINFO_TAB 2027
#define IDC_DOC_INPUT_REFERER_RPT 2028
#define IDC_DOC_INPUT_COST_TAB 2029
#define IDC_DOC_INPUT_COST_RPT 2030
#define IDC_DOC_INPUT_FILES_TAB 2031
#define IDC_DOC_INPUT_FILES_RPT 2032
#define IDC_DOC_INPUT_GRID 365
#define IDC_DOC_INPUT_SAVE 366
#define IDC_DOC_INPUT_SAVE_TEMP 367
#define IDC_DOC_INPUT_REFRESH 290
#define IDC_DOC_INPUT_PREVIEW 643
#define IDC_DOC_INPUT_PRINT 470
#define IDC_DOC_INPUT_PAGE_SETUP 464
#define IDC_DOC_INPUT_TOOLBAR_SAVE 57603
#define IDC_DOC_INPUT_DOCTYPE_COMBO 557
#define IDC_DOC_INPUT_FORM_COMBO 715
#define IDC_DOC_INPUT_PAGE_COMBO 787
#define IDC_DOC_INPUT_SPARE_COMBO 586
#define IDC_DOC_INPUT_KEYWORD_EDIT 597
#define IDC_DOC_INPUT_END_DATE 434
#define IDC_DOC_INPUT_START_DATE 899

// The popup menu of the lists and its commands.
#define IDR_DOC_INPUT_POPUP_MENU 210
#define IDZ_ITEM_HIDE_COLUMN 592
#define IDZ_ITEM_SHOW_ALL_HIDDEN_COLUMN 679
#define IDZ_COPY_COL_CAPTION 309
#define IDZ_COPY_COL_CAPTIONS_WITH_WIDTH 311
#define IDZ_ITEM_LIST 599
#define IDZ_ITEM_ADD 542
#define IDZ_ITEM_VIEW 722
#define IDZ_ITEM_EDIT 578
#define IDZ_FILE_DELETE 451
#define IDZ_ITEM_APPROVE 548
#define IDZ_ITEM_REVIEW 665
#define IDZ_ITEM_REJECT 651
#ifndef ID_FILE_PRINT
#define ID_FILE_PRINT 0xE107
#endif

#define SCENE_MODE_FULLSCREEN 1
#define SCENE_MODE_PIP2 2
#define SCENE_MODE_PIP3 3
#define SCENE_MODE_PIP4 4

// The scene group bits of the four tab controls.
#define DOC_INPUT_GROUP_APPROVERS 0x10
#define DOC_INPUT_GROUP_DOCINFO 0x20
#define DOC_INPUT_GROUP_COST 0x40
#define DOC_INPUT_GROUP_FILES 0x80

// The display text of `keyword` in `language` into `out` (200 wide
// characters); the English and Korean built-in texts, an extra text, flags
// and an out length (the dialog passes null, 0 and null).
typedef int (*doc_keyword_check_callback_t)(void* context, const TCHAR* keyword, const TCHAR* english,
                                            const TCHAR* korean, const TCHAR* extra, int flags, int language,
                                            TCHAR* out, int* outLength);
// The end of the dialog's work: owner window, owner value, two integers
// (1, 0 after a save), a text ("SAVED"), a second text and two out pointers.
typedef int (*doc_input_work_ended_callback_t)(CWnd* owner, unsigned value, int result, int reserved,
                                               const TCHAR* text, const TCHAR* text2, BYTE** data, int* length);

// A tab control that hands its pages' report notifications (controls
// 2021-2032) on to its own parent, the dialog.
class BRENNIC_API CDocInputTabCtrl : public CXTPTabControl {
 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class BRENNIC_API CDocInputDlg : public CXTPResizeDialog, public CReportListScaffold {
 public:
  // Creates no window. `settings` must be given and outlive the dialog; the
  // login and print view are borrowed. `docKey` not 0 opens that document.
  CDocInputDlg(CWnd* parent = nullptr, app_run_setting_s* settings = nullptr, login_info_s* login = nullptr,
               uint32_t docKey = 0, BYTE extra = 0, BYTE docType = 0, BYTE mode = 0, CMyHtmlView* view = nullptr);
  ~CDocInputDlg() override;

  // The modeless dialog from template 121; the dialog base's result.
  BOOL Create(CWnd* parent);
  using CXTPResizeDialog::Create;
  BOOL DestroyWindow() override;

  void InitVars();

  // ---- owner's setters and getters
  void SetLoginData(login_info_s* login) {
    m_pLoginInfo = login;
    CReportListScaffold::m_pLoginInfo = login;  // the lists' requests
  }
  login_info_s* GetLoginData() const { return m_pLoginInfo; }
  void SetCurCompany(long company) { m_nCurCompany = company; }
  long GetCurCompany() const { return m_nCurCompany; }
  // The bitmap resource of the tab icons (16 pixels, magenta key); before Create.
  void SetTabIconsIndex(int bitmapId) { m_nTabIconsIndex = bitmapId; }
  int GetTabIconsIndex() const { return m_nTabIconsIndex; }
  void SetKeywordCheckCallback(void* context, doc_keyword_check_callback_t callback);
  int GetKeywordFromDbByLanguage(const TCHAR* keyword, const TCHAR* english, const TCHAR* korean,
                                 const TCHAR* extra, int flags, int language, TCHAR* out, int* outLength);
  int GetDataFromDbByLanguage() { return 0; }
  void SetWorkEndedNotiCallback(CWnd* owner, doc_input_work_ended_callback_t callback, unsigned value);
  // The map of document types (borrowed; fills the type combo) and the
  // current document form (borrowed; may be null). Either may be reset at
  // any time; the combo is refilled by OnRefreshButtonClicked.
  void SetDocFormMap(const doc_form_map_t* forms) { m_pDocFormMap = forms; }
  const doc_form_map_t* GetDocFormMap() const { return m_pDocFormMap; }
  void SetCurDocForm(const doc_form_data_s* form) { m_pCurDocForm = form; }
  const doc_form_data_s* GetCurDocForm() const { return m_pCurDocForm; }
  int RefreshUITextByLanguageId(int language);
  int GetLanguageId() const { return m_nLanguageId; }
  void OnVexaModuleColumnDefine() {}

  // The values of the document being written (bound to the grid and lists).
  struct DocValues {
    uint32_t type_idx = 0;   // no document type
    BYTE leave_type = 1;
    BYTE half_day = 0;
    BYTE pay_method = 1;
    BYTE importance = 0;
    BYTE use_flag = 1;
    double preserve_year = 5;
    int32_t preserve_days = 1825;
    double cost_total = 0, value_use = 0, amount = 0;
    SYSTEMTIME start_date{}, end_date{}, base_date{}, preserve_end_date{};
    CString code, title, contents, destination, comment;
  };
  DocValues m_doc;

  // The document read for the kept key (empty when none was read).
  struct LoadedDoc {
    int idx = 0;
    uint32_t type_idx = 0, company = 0;
    BYTE type = 0, importance = 0, approve_state = 0, review_state = 0;
    int32_t preserve_days = 0;
    double preserve_year = 0, cost_total = 0;
    CString title, code, contents, approver_ids, approver_names, referer_ids, referer_names, cost_detail;
    SYSTEMTIME base_date{}, start_date{}, end_date{};
  };
  const LoadedDoc& GetLoadedDoc() const { return m_loaded; }
  uint32_t GetDocKey() const { return m_nDocKey; }
  BYTE GetExtraByte() const { return m_nExtra; }  // kept for the owner
  BYTE GetDocTypeCode() const { return m_nDocTypeCode; }
  BOOL IsReviewMode() const { return m_bReview; }
  edm_doc_info_s* GetDocInfo() const { return m_pDocInfo; }

  // ---- scenes and layout
  void CalcCtrlPosition(int width, int height, CRect* grid, CRect* approvers, CRect* files, CRect* cost,
                        CRect* spare1, CRect* spare2, BOOL costShown) const;
  void ReArrangeCtrlsByOption(int width, int height, BOOL costShown);
  void ReArrangeCtrlsByOption(BOOL costShown, BOOL unused = FALSE);
  int RefreshCtrls(int nCurMode, int nCurGroup = -1, int nShowMode = SW_SHOW, int nEnableGroup = 0xFF,
                   int nHideGroup = 0xFF, BOOL bRefresh = TRUE);
  int ChangeSceneMode(int nCurMode, int nOldMode = -1, int nCurGroup = 0xFF, int nShowUI = SW_SHOW,
                      BOOL bMoveWnd = FALSE, HWND hWndPos = nullptr, BOOL bForce = FALSE);
  int GetCurSceneMode() const { return m_nCurSceneMode; }
  int GetCurSceneGroup() const { return m_nCurSceneGroup; }
  int GetUICtrlState() const { return m_nUICtrlState; }
  const CRect& GetWndRect() const { return m_rcWnd; }
  BOOL IsCostTableShown() const { return m_bShowCostTable; }
  void SetCostTableShown(BOOL shown);

  // ---- controls (for the owner and the grid, list and save code)
  CXTPToolBar& GetToolBar() { return m_wndToolBar; }
  CXTPTabControl* GetTabCtrl(int group);
  CMyReportCtrl& GetApproverReport() { return m_wndApproverRpt; }
  CMyReportCtrl& GetRefererReport() { return m_wndRefererRpt; }
  CMyReportCtrl& GetCostReport() { return m_wndCostRpt; }
  CMyReportCtrl& GetFilesReport() { return m_wndFilesRpt; }
  CXTPPropertyGrid& GetPropertyGrid() { return m_wndPropGrid; }
  CXTPControlComboBox* GetDocTypeCombo() const { return m_pDocTypeCombo; }

  // With a document type chosen in the combo (non-zero item data), a parent
  // and type code 1: asks the "delete.fmt" question for the type's name
  // (Yes/No; the answer is not used). The answer, or 0 when nothing is asked.
  int OnDelButtonClicked();
  // Refills the document-type combo from the map, selecting the current type.
  void OnRefreshButtonClicked();
  void OnComboChanged();
  uint32_t GetCurDocTypeIdx() const { return m_nCurDocTypeIdx; }
  int IsGridChanged() const { return m_bGridChanged; }
  int IsListChanged() const { return m_bListChanged; }
  UINT GetRClickedCtrlID() const { return m_nRClickedCtrlID; }

  // The text of `keyword` (or the built-in text for the interface language).
  CString LookupText(const TCHAR* keyword, const TCHAR* english, const TCHAR* korean);

  // ---- document data grid and its item adders (doc_input_grid.cpp, doc_input_adders.cpp)
  // Grid item ids: categories 1 (basic), 2 (reporter, hidden), 3 (client), 46
  // (bank); items 4-16 and 49-83 (see doc_input_grid.cpp). The grid shows
  // m_doc's texts, numbers and bytes directly; its dates, preservation days
  // and use flag are held in m_grid in the items' own types and copied back
  // into m_doc after every change (SyncGridToDocValues).
  struct GridValues {
    COleDateTime start_date, end_date, base_date, preserve_end_date;
    long preserve_days = 1825;
    int use_flag = 1;
    double old_value = 0;  // the maximum value (item 13) is m_doc.amount
    DWORD substituter_idx = 0;
    CString substituter;
    BYTE free_flag = 0;      // leave not deducted
    BYTE bonus_request = 0;  // vacation bonus requested
    CString my_name, my_tel, my_address;
    DWORD client_idx = 0;
    CString client_company, client_ceo, client_biz_num, client_corp_num, client_dept, client_position,
        client_name, client_name_eng, client_tel, client_mobile, client_fax, client_homepage, client_email,
        client_postcode, client_address;
    DWORD bank_idx = 0;
    CString bank_name, bank_acc_num, bank_owner, bank_branch, bank_tel;
  };
  GridValues m_grid;
  // What the document read for the kept key gives beside GetLoadedDoc().
  struct LoadedDocExtra {
    BYTE option_flag = 0, free_flag = 0, req_type = 0;
    double value_use = 0;
    CString user_name, substituter_name, destination, client_company, client_com_ceo, client_biz_num, client_dept,
        client_name, client_tel, client_hphone, client_fax, client_email, client_url, client_postcode,
        client_address, client_bank, client_bank_acc_num, client_bank_owner, approve_states, approve_comments,
        approve_dates;
    SYSTEMTIME last_updated{};
  };
  const LoadedDocExtra& GetLoadedDocExtra() const { return m_loadedExtra; }
  // The current form's texts and flags, taken by RefreshUIByDocType.
  struct DocFormValues {
    CString code, title, col_title, description, table_caption, printform, costform;
    BYTE cost_add = 0, printform_type = 0, importance = 0;
  };
  const DocFormValues& GetDocFormValues() const { return m_form; }

  // The grid (control 365) in `rect` under `parent`, filled; 1, or 0 when it cannot be created.
  int CreateDataGrid(const CRect& rect, CWnd* parent);
  int FillDocDataToGrid();
  void RefreshDocDataGridCellsByType(BYTE typeCode);
  void RefreshUIByDocType(uint32_t typeIdx, BOOL selectCombo);
  void ResetDocDataGrid();
  // Every item's caption again in the interface language, then the titles of the type.
  void RefreshDocDataGridTitles();
  void SyncDocValuesToGrid();
  void SyncGridToDocValues();
  CXTPPropertyGridItem* GetPropGridItemById(DWORD id) const;
  CXTPPropertyGridItemNumber* GetPropGridItemNumberById(DWORD id) const;
  // The number of a number item (long, DWORD, int or byte); -1 without such an item.
  long GetPropGridItemNumberValue(DWORD id) const;
  CXTPPropertyGridItem* SetPropGridItemValue(DWORD id, const TCHAR* value, int readOnly, int hidden);
  CXTPPropertyGridItem* SetPropGridItemTitleAndValue(DWORD id, const TCHAR* title, const TCHAR* value, int readOnly,
                                                     int hidden);
  void AddConstraintByLang(CXTPPropertyGridItemConstraints* list, const TCHAR* keyword, const TCHAR* english,
                           const TCHAR* korean, DWORD value);
  // The grid's notification (XTPWM_PROPERTYGRID_NOTIFY): code and item; 0.
  LRESULT OnGridNotify(WPARAM code, LPARAM item);
  PropGridItemMap* GetGridItemMap() const { return m_pGridItems.get(); }

  // One typed item under `parent`, bound to `bound`, captioned by the lookup
  // of `key` (else `english`), entered in `map` under `id` unless the id is
  // there already. Nothing (null) without an English caption or a parent.
  CXTPPropertyGridItemBool* _PROPERTY_GRID_ADD_ITEM_BOOL(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                         int* bound, const TCHAR* key, const TCHAR* english, DWORD id,
                                                         int readOnly, int hidden);
  CXTPPropertyGridItemNumberByte* _PROPERTY_GRID_ADD_ITEM_BYTECOUNT(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                                    BYTE* bound, const TCHAR* key,
                                                                    const TCHAR* english, int minimum, int maximum,
                                                                    DWORD id, int readOnly, int hidden);
  CXTPPropertyGridItemDate* _PROPERTY_GRID_ADD_ITEM_DATE(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                         COleDateTime* bound, const TCHAR* key, const TCHAR* english,
                                                         DWORD id, int readOnly, int hidden);
  void _PROPERTY_GRID_ADD_ITEM_DOUBLE(PropGridItemMap* map, CXTPPropertyGridItem* parent, double* bound,
                                      const TCHAR* key, const TCHAR* english, const TCHAR* format, DWORD id,
                                      int readOnly, int hidden);
  CXTPPropertyGridItemNumberDWord* _PROPERTY_GRID_ADD_ITEM_DWORD(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                                 DWORD* bound, const TCHAR* key, const TCHAR* english,
                                                                 DWORD id, int readOnly, int hidden);
  CXTPPropertyGridItemOptionByte* _PROPERTY_GRID_ADD_ITEM_ENUM_BYTE(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                                    BYTE* bound, const TCHAR* key,
                                                                    const TCHAR* english, const TCHAR* key1,
                                                                    const TCHAR* text1, BYTE value1, DWORD id,
                                                                    int checkStyle, int readOnly, int hidden);
  CXTPPropertyGridItemOptionByte* _PROPERTY_GRID_ADD_ITEM_ENUM_BYTE2(
      PropGridItemMap* map, CXTPPropertyGridItem* parent, BYTE* bound, const TCHAR* key, const TCHAR* english,
      const TCHAR* key1, const TCHAR* text1, const TCHAR* key2, const TCHAR* text2, DWORD id, int checkStyle,
      int readOnly, int hidden);
  // Options 1, 2, 4, 8, or 16, 32, 64, 128 with `highNibble`.
  CXTPPropertyGridItemOptionByte* _PROPERTY_GRID_ADD_ITEM_ENUM_BYTE4(
      PropGridItemMap* map, CXTPPropertyGridItem* parent, BYTE* bound, const TCHAR* key, const TCHAR* english,
      const TCHAR* key1, const TCHAR* text1, const TCHAR* key2, const TCHAR* text2, const TCHAR* key3,
      const TCHAR* text3, const TCHAR* key4, const TCHAR* text4, BOOL highNibble, DWORD id, int checkStyle,
      int readOnly, int hidden);
  CXTPPropertyGridItemNumber* _PROPERTY_GRID_ADD_ITEM_NUMBER(PropGridItemMap* map, CXTPPropertyGridItem* parent,
                                                             long* bound, const TCHAR* key, const TCHAR* english,
                                                             DWORD id, int readOnly, int hidden);
  // Radio choices 0 to 8.
  CXTPPropertyGridItemOptionByte* _PROPERTY_GRID_ADD_ITEM_RADIO_BYTE8(
      PropGridItemMap* map, CXTPPropertyGridItem* parent, BYTE* bound, const TCHAR* key, const TCHAR* english,
      const TCHAR* key0, const TCHAR* text0, const TCHAR* key1, const TCHAR* text1, const TCHAR* key2,
      const TCHAR* text2, const TCHAR* key3, const TCHAR* text3, const TCHAR* key4, const TCHAR* text4,
      const TCHAR* key5, const TCHAR* text5, const TCHAR* key6, const TCHAR* text6, const TCHAR* key7,
      const TCHAR* text7, const TCHAR* key8, const TCHAR* text8, DWORD id, int readOnly, int hidden);
  void _PROPERTY_GRID_ADD_ITEM_TEXT(PropGridItemMap* map, CXTPPropertyGridItem* parent, CString* bound,
                                    const TCHAR* key, const TCHAR* english, DWORD id, int readOnly, int hidden);
  void _PROPERTY_GRID_ADD_ITEM_TEXT_MULTILINE(PropGridItemMap* map, CXTPPropertyGridItem* parent, CString* bound,
                                              const TCHAR* key, const TCHAR* english, int lines, DWORD id,
                                              int readOnly, int hidden);
  CXTPPropertyGridItemCustomButton* _PROPERTY_GRID_ADD_ITEM_TEXT_WITH_BTN(PropGridItemMap* map,
                                                                         CXTPPropertyGridItem* parent, CString* bound,
                                                                         const TCHAR* key, const TCHAR* english,
                                                                         DWORD id, int readOnly, int hidden);

  // The framework adders' caption lookup (context: the dialog as CWnd*).
  static int callback_get_keyword_by_language(void* context, DWORD passThrough, DWORD reserved, const TCHAR* key,
                                              const TCHAR* english, const TCHAR* korean, int reserved2, int language,
                                              TCHAR* out, long* outCode);
  // A user picked for an approver row (`data`, a CMyReportRecordBase): name
  // into column 5, user index into column 1; 0.
  static int callback_doc_approve_user_selected(void* context, void* data, BYTE picked, DWORD userIdx, BYTE b1,
                                                BYTE b2, BYTE b3, LPCTSTR name, LPCTSTR text, DWORD value);
  static int callback_work_substitute_user_selected(void* context, DWORD* userIdx, LPCTSTR name, LPCTSTR text,
                                                    void* data);

 private:
  // The detail load's places for the LoadedDocExtra values.
  void BindLoadedDocExtra(edm_doc_detail_out_s* out, LoadedDocExtra* extra);
  // The loaded document's values into m_doc and m_grid (before the items are added).
  void TakeLoadedDocValues();
  // Option captions of the adders: the lookup of (key, text, text), else the text.
  void AddLookedUpConstraint(CXTPPropertyGridItemConstraints* list, const TCHAR* key, const TCHAR* text,
                             DWORD value);
  // The adders' shared tail: hidden, read-only, id, and the map entry.
  template <class Item>
  Item* FinishAddedItem(PropGridItemMap* map, Item* item, DWORD id, int readOnly, int hidden);
  CString AdderCaption(const TCHAR* key, const TCHAR* english);
  LoadedDocExtra m_loadedExtra;
  DocFormValues m_form;

 public:
  // ---- popup menu of the lists and toolbar texts (doc_input_menu.cpp)
  // Loads menu resource IDR_DOC_INPUT_POPUP_MENU into m_popup_menu (once; at
  // creation): submenu 0 for column headers, 1-4 for the approvers,
  // referers, cost and files lists. TRUE when the menu is loaded.
  BOOL LoadPopupMenu();
  // Rebuilds the items of submenus 0, 1 and 2 in language `nLanguageIdx`
  // (1 English, 2 Korean ...) through the keyword lookup; submenus 3 and 4
  // keep the resource's items. Nothing without a loaded menu.
  void _ResetContextMenuItems(int nLanguageIdx);
  // The toolbar keeps the tooltips its controls were made with.
  void _ResetToolbarTooltips(int) {}
  // The column-header commands on the list last right-clicked: hide its
  // column, show its hidden columns, copy the column's caption or every
  // caption with its width (the column-definition text "caption:width;...",
  // "?" before a hidden width, the marker column 0 left out) to the
  // clipboard. TRUE when `id` is one of them.
  BOOL OnHeaderMenuCommand(UINT id);

  // ---- approval route, work days, the approver and referer lists (doc_input_route.cpp)
  // The route texts of the counted rows of `report` in display order (a row
  // counts with a user index or a name): ids ".12.34.", names "A;B", types
  // 'a' (type 1), 'g' (type 2), 'x' (any other); the first counted row's
  // user index and name. Every out pointer may be null; the texts given are
  // emptied first. The number of counted rows (0 without a control).
  int GetApproveRouteString(CXTPReportControl* report, int* userIdx, CString* userName, CString* ids,
                            CString* names, CString* types);

  // The leave days from `start` to `end`, both days counted: 1 for every
  // Monday to Friday, 0 for Saturdays and Sundays (no holidays); a span
  // within one day counts that weekday once. The half-day flags (item 50)
  // 1 and 2 (start day AM/PM) and 16 and 32 (end day AM/PM) each take 0.5
  // off; a single counted day with any half is 0.5, no counted day is 0. With
  // `correctEnd` an end before the start becomes the start (and *corrected,
  // when given, 1). Invalid or missing dates: 0.
  double CalcWorkDaysFromStartToEnd(const SYSTEMTIME* start, SYSTEMTIME* end, BOOL correctEnd, int* corrected,
                                    BYTE halfFlags);
  // The grid's reaction to its item `id` (`item`, may be null) having
  // changed; `halfFlags` the current half-day flags:
  //   8  start date: every cost row's date (column 2) becomes it, then the
  //      days are counted with the end corrected (item 9 shows a moved end);
  //   9  end date: the days are counted;
  //   50 half-day flags: the days are counted with the item's flags;
  //   15 substitute's name: the member check fills items 14 (index) and, for
  //      a member found, 15 (the member's name); nothing is counted;
  //   any other id: nothing, unless `force` (the days are counted).
  // The days go into item 11 and need items 8, 9 and 11. 1 when item 11 was
  // written, else 0. The grid's notification handler calls it for every
  // changed item: CalcWorkDaysFromStartToEndById(id, item, m_doc.half_day, FALSE).
  int CalcWorkDaysFromStartToEndById(UINT id, CXTPPropertyGridItem* item, BYTE halfFlags, BOOL force);
  // Fetches the user's default route (GET "erp/approver_list" with the
  // login's token, check codes, company and user index) and fills the
  // approvers and referers lists from it. The login supplies every value
  // sent; the arguments are the caller's view of the same user. Returns 0.
  int LoadApproversReport(int companyIdx, int userIdx);
  // Both lists emptied, then filled from a route reply ("data" with
  // "error"."num" 0 or no "error": "approvers" (attribute "co") with
  // "approver" elements, "referers" with "referer" elements; attributes
  // "idx", "seq", "approve-type", "office-pos", "name"). Both lists are
  // populated. The number of approver rows added (0 for a refused reply).
  int ParseApproversXMLData(const TCHAR* xml, int parseFlag);
  // One approver row per entry of the route texts: ids ".12.34." (a leading
  // '.' skipped, pieces up to '.'), names up to ';', one type letter per
  // entry ('A'/'a' 1, 'G'/'g' 2, 'i' 3, others 0), dates up to ';', comments
  // up to a line feed; a text missing or used up gives empty pieces. An
  // entry with a user index above 0 or a name becomes a row (the login's
  // company, sequence from 1, on, the approval date when its piece reads).
  // Pieces longer than their fields (id and name 19, date 30, comment 511
  // characters) are cut. The list is populated; the number of rows added.
  int FillApproveRouteToReport(CXTPReportControl* report, const TCHAR* ids, const TCHAR* names, const TCHAR* types,
                               const TCHAR* comments, const TCHAR* dates);
  // The referers of a route text into `report`: ids and names as above, each
  // entry a referer row (the login's company, sequence from 1, on); the number
  // of rows added.
  int FillRefererRouteToReport(CXTPReportControl* report, const TCHAR* ids, const TCHAR* names);

  // The approvers (2026) and referers (2028) lists of the scaffold; an
  // approver selection reloads the referers.
  REPORT_LIST_MEMBERS_MIME(ApproverRptCtl, IDC_DOC_INPUT_APPROVER_RPT)
  REPORT_LIST_MEMBERS_MIME(RefererRptCtl, IDC_DOC_INPUT_REFERER_RPT)
  CXTPReportRecord* m_pAddedApproverRptCtlRec = nullptr;
  CXTPReportRecord* m_pAddedRefererRptCtlRec = nullptr;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;  // nothing: Enter does not close the dialog
  void OnCancel() override;
  HWND ScaffoldOwnerWindow() override { return m_hWnd; }

  // The in-place button, combo and selection hooks keep the scaffold's 0.

  BOOL OnCreateControl(LPCREATECONTROLSTRUCT cs);
  void OnBnClickedDataPreviewButton();
  void OnBnClickedDataPrintButton();
  void OnBnClickedDataPageSetupButton();
  // Reads document `docKey` from the server ("erp/docs_list", full detail):
  // 1 when it was read, else 0 (nothing kept).
  virtual int LoadDocument(uint32_t docKey);

 private:
  // Report notifications of the four lists to the scaffold's handlers; TRUE when handled.
  BOOL OnReportNotify(UINT id, NMHDR* hdr, LRESULT* result);
  int CreateReportTab(CXTPTabControl& tab, UINT tabId, CMyReportCtrl& report, UINT reportId, int list,
                      const char* clipboardFormat);
  void InsertTabItems();
  struct TabGroup {
    CXTPTabControl* tab;
    int group;
  };

  // owner links (borrowed)
  CWnd* m_pParent;
  app_run_setting_s* m_pRunSetting;
  login_info_s* m_pLoginInfo;
  CMyHtmlView* m_pHtmlView;
  int m_nLanguageId = 0;
  void* m_pKeywordContext = nullptr;
  doc_keyword_check_callback_t m_pfnKeywordCheck = nullptr;
  CWnd* m_pNotiOwner = nullptr;
  unsigned m_nNotiValue = 0;
  doc_input_work_ended_callback_t m_pfnWorkEnded = nullptr;
  long m_nCurCompany = 0;

  // controls
  CXTPToolBar m_wndToolBar;
  CDocInputTabCtrl m_wndApproverTab, m_wndDocInfoTab, m_wndCostTab, m_wndFilesTab;
  CMyReportCtrl m_wndApproverRpt, m_wndRefererRpt, m_wndCostRpt, m_wndFilesRpt;
  CXTPPropertyGrid m_wndPropGrid;
  CDateTimeCtrl m_dtStart, m_dtEnd;
  CFont m_font;
  CMenu& m_menu = m_popup_menu;  // the dialog's menu is the lists' popup menu
  CXTPControlComboBox* m_pDocTypeCombo = nullptr;
  CXTPControlComboBox* m_pFormCombo = nullptr;
  CXTPControlComboBox* m_pPageCombo = nullptr;
  CXTPControlComboBox* m_pSpareCombo = nullptr;
  CXTPControlEdit* m_pKeywordEdit = nullptr;
  int m_nTabIconsIndex = 0;

  // grid and document
  std::unique_ptr<std::map<uint32_t, CXTPPropertyGridItem*>> m_pGridItems;
  edm_doc_info_s* m_pDocInfo = nullptr;
  uint32_t m_nDocKey = 0;
  BYTE m_nExtra = 0;
  BYTE m_nDocTypeCode = 0;
  uint32_t m_nCurDocTypeIdx = 0;
  const doc_form_map_t* m_pDocFormMap = nullptr;
  const doc_form_data_s* m_pCurDocForm = nullptr;

  // state
  int m_bGridChanged = 0;
  int m_bListChanged = 0;
  BOOL m_bReview = FALSE;
  BOOL m_bShowCostTable = FALSE;
  BOOL m_bOldShowCostTable = FALSE;
  int m_nCurSceneMode = 0;
  int m_nCurSceneGroup = 0;
  int m_nUICtrlState = 0;
  CRect m_rcWnd{0, 0, 0, 0};
  VexaResultPkt_s m_resultPkt{};
  LoadedDoc m_loaded;

  // ---- approval route and work days (doc_input_route.cpp)
  // The grid item of `id`: from the id map, else searched in the grid.
  CXTPPropertyGridItem* RouteGridItem(UINT id);
  // The leave days from items 8 and 9 into item 11 (1 when written).
  int WriteLeaveDays(BOOL correctEnd, BYTE halfFlags);
  int CheckSubstitute(CXTPPropertyGridItem* nameItem);
  // Describes the approvers and referers lists to the scaffold (constructor).
  void AddRouteLists();

  // ---- cost table, files, list set-up and saving
 public:
  REPORT_LIST_MEMBERS_MIME(DocCostRptCtl, IDC_DOC_INPUT_COST_RPT)
  REPORT_LIST_MEMBERS_MIME(FilesRptCtl, IDC_DOC_INPUT_FILES_RPT)
  // The settings database (borrowed) whose "doc.approval" lists 3 to 6 give
  // the four lists their columns; set it before Create. Without one the
  // lists stay without columns and without drag and drop.
  void SetSettingsDb(sqlite3* db) { m_pSettingsDb = db; }
  sqlite3* GetSettingsDb() const { return m_pSettingsDb; }
  // The cost table's summary row (the totals): made on request at the end of
  // the cost list, which owns it; the dialog forgets it when the list frees
  // it (a reload). The row, or null before creation.
  CDocCostRptCtlRecord* AddCostSummaryRecord();
  CDocCostRptCtlRecord* GetCostSummaryRecord() const { return m_pCostSum ? *m_pCostSum : nullptr; }
  double GetCostTotal() const { return m_fCostTotal; }
  double GetVatTotal() const { return m_fVatTotal; }
  double GetCostAverage() const { return m_fCostAverage; }
  const CString& GetCostText() const { return m_strCostText; }
  CXTPReportRecord* GetCostDummyRecord() const { return m_pAddedDocCostRptCtlRec; }

  // The arithmetic of an edit of `column` in cost row `rec` (a cost row of
  // either cost class: the columns are the same).
  void ApplyReportRecordChanged(CXTPReportRow* row, CMyReportRecordBase* rec, int column);
  void OnCostReportCheckItem(NMHDR* hdr, LRESULT* result);
  void OnCostReportRequestEdit(NMHDR* hdr, LRESULT* result);
  void OnDocFilesReportButtonClick(NMHDR* hdr, LRESULT* result);
  void OnUserListReportDrop(UINT id, NMHDR* hdr, LRESULT* result);
  // The cost table from a stored cost text; the rows added, the totals out.
  int FillCostDetailsToReport(LPCTSTR costText, double* total, double* vat);
  // File rows for `paths` (in order; unreadable and empty files skipped);
  // the rows added. OnDropFiles reads the dropped paths into it.
  int AddFileRows(const std::vector<std::u16string>& paths);
  // Stores and sends the document: 1 when the server confirmed it, 0 with
  // `msg` (may be null) when it cannot be saved or the server refused it,
  // -1 when the user answered No (nothing changes).
  int SaveDocData(CString* msg, BYTE unused1 = 0, BYTE unused2 = 0, BYTE unused3 = 0, BYTE review = 0);
  void OnDataInsertButton();
  void OnDataInsertTempButton();
  // The index the server gave the last saved document (0: none saved).
  uint32_t GetSavedDocIdx() const { return m_nSavedDocIdx; }
  BOOL IsSaveRequested() const { return m_bSaveRequested; }

 protected:
  void OnDropFiles(HDROP drop) override;

 private:
  void InitCostAndFilesLists();
  // Creates list `report` (control `id` under `parent`) with the columns of
  // settings list `list` and, when it has columns, drag and drop; 0 when the
  // window cannot be made.
  int InitListReport(CMyReportCtrl& report, UINT id, CWnd* parent, int list, const char* clipboardFormat);
  // The cost table's totals (and cost text when `text` is given), the summary row left out.
  void CalcCostSums(CString* text);
  // The cost table's empty rows when the dialog opens (the last is the dummy row).
  static constexpr int kEmptyCostRows = 200;
  void AddEmptyCostRows(int count);
  CDocCostRptCtlRecord* NewCostRow();
  // The quantity cell (column 7) of a cost row again, with one decimal or none.
  static void SetCostQuantityDecimals(CMyReportRecordBase* rec, bool oneDecimal);
  // The opened document's route, referers and cost lines into the lists.
  void FillLoadedDocLists();
  // TRUE once the document of the kept key was read.
  BOOL m_bDocLoaded = FALSE;
  // The list notifications the dialog handles after the scaffold; TRUE when handled.
  BOOL OnListNotified(UINT id, NMHDR* hdr, LRESULT* result);
  void WriteCostSummary();
  sqlite3* m_pSettingsDb = nullptr;
  CXTPReportRecord* m_pAddedDocCostRptCtlRec = nullptr;
  CXTPReportRecord* m_pAddedFilesRptCtlRec = nullptr;
  // The summary row; the row clears it when freed (while the dialog lives).
  std::shared_ptr<CDocCostRptCtlRecord*> m_pCostSum;
  double m_fCostTotal = 0, m_fVatTotal = 0, m_fCostAverage = 0;
  CString m_strCostText;
  BOOL m_bSaveRequested = FALSE;
  uint32_t m_nSavedDocIdx = 0;
  // ---- end of cost table, files, list set-up and saving
};
