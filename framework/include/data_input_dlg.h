#pragma once
// CDataInputDlg: the entry dialog of one asset (kind 1), one asset
// reservation (kind 2) or reservation data (kind 3): a property grid over the
// dialog's public members and OK / Cancel (template 128).
//
// The creator sets the members (kind, add or edit, values, dates) and the
// keyword callback before DoModal; every caption comes from that callback
// (the English text without one). The grid's items are bound to the members,
// so an edit lands in its member at once; OK applies an editor still open,
// takes every item's value into its member (the type, the valid flag and the
// description too, which have no binding) and ends the dialog with IDOK.
// Cancel ends it with IDCANCEL. The creator reads the members afterwards.
// Nothing is sent anywhere: the asset data callback is only stored.
#include <map>

#include "asset_records.h"
#include "brennic_api.h"
#include "login_info.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/kits/propgrid/propgrid.h"
#include "xtp_resize_dialog.h"

#define IDD_DATA_INPUT_DLG 128
#define IDC_DATA_INPUT_GRID 365

// Ids of the grid's items (the category and one per row, in row order).
enum : UINT {
  IDP_DATA_INPUT_CATEGORY = 1000,
  IDP_DATA_INPUT_ASSET_IDX,
  IDP_DATA_INPUT_RESERVE_IDX,
  IDP_DATA_INPUT_MANAGER_IDX,
  IDP_DATA_INPUT_TYPE,
  IDP_DATA_INPUT_TITLE,
  IDP_DATA_INPUT_MODEL_NAME,
  IDP_DATA_INPUT_SERIAL_NUMBER,
  IDP_DATA_INPUT_VALID,
  IDP_DATA_INPUT_CODE,
  IDP_DATA_INPUT_MANUFACTURER,
  IDP_DATA_INPUT_CAPACITY,
  IDP_DATA_INPUT_START_DATE,
  IDP_DATA_INPUT_END_DATE,
  IDP_DATA_INPUT_START_TIME,
  IDP_DATA_INPUT_END_TIME,
  IDP_DATA_INPUT_DURATION,
  IDP_DATA_INPUT_DESCRIPTION,
};

// Kinds of entry.
#define DATA_INPUT_KIND_ASSET 1
#define DATA_INPUT_KIND_RESERVATION 2
#define DATA_INPUT_KIND_RESERVATION_DATA 3

// The caption lookup: context, keyword ("asset.add"), English text, Korean
// text, a fourth text (null), 0, the language code, out (a zeroed buffer of
// CDataInputDlg::kKeywordChars characters) and null. Writes the text to show
// into `out`; the result is not used.
typedef int (*data_input_keyword_callback_t)(void* context, const TCHAR* keyword, const TCHAR* english,
                                             const TCHAR* korean, const TCHAR* text4, int reserved, int language,
                                             TCHAR* out, long* outCode);

class BRENNIC_API CDataInputDlg : public CXTPResizeDialog {
 public:
  static constexpr int kKeywordChars = 1000;

  // Creates no window; the login record stays the caller's.
  CDataInputDlg(CWnd* parent, login_info_s* login);
  ~CDataInputDlg() override;

  // Both only store what they get.
  void SetKeywordCheckCallback(void* context, data_input_keyword_callback_t callback);
  void SetCallbackFx(void* context, asset_data_callback_t callback);

  // Start date from (year, month, day); end date from the last three when all
  // are above 0, else the start date. A date that does not exist stays
  // invalid. `hideEndDate` hides the end-date item.
  void SetDates(int year, int month, int day, int hideEndDate, int endYear, int endMonth, int endDay);

  // The grid (control 365) in `rect`, then its items; 1, or 0 when the grid
  // cannot be made.
  int CreateDataGrid(RECT rect);
  // Empties the grid and builds the items of the present kind; 1 (0 without a grid).
  int CreateItemControlGrid();
  // Grid notifications: a changed value (code 3) recomputes the duration
  // from the slots. Always 0.
  LRESULT OnGridNotify(WPARAM code, LPARAM item);

  CXTPPropertyGrid* GetGrid() { return m_grid.GetSafeHwnd() ? &m_grid : nullptr; }
  // The item of an IDP_DATA_INPUT_* id (null when not made).
  CXTPPropertyGridItem* GetGridItem(UINT id) const;

  // ---- the creator's members ---------------------------------------------------
  CWnd* m_pParent;
  login_info_s* m_pLoginInfo;
  BYTE m_nKind = DATA_INPUT_KIND_ASSET;
  BYTE m_bAdd = 1;         // 1 add, 0 edit
  int m_nUpdate = 0;       // 0: the OK button reads "Insert", else "Update"
  int m_nLanguage = 0;     // given to the keyword callback
  DWORD m_dwAssetIdx = 0;
  DWORD m_dwReserveIdx = 0;
  DWORD m_dwManagerIdx = 0;
  int m_nCapacity = 10;
  CString m_strTitle, m_strCode, m_strManufacturer, m_strModelName, m_strSerialNumber;
  COleDateTime m_dtStart = COleDateTime(DATE(0));
  COleDateTime m_dtEnd = COleDateTime(DATE(0));
  int m_nHideEndDate = 0;
  BYTE m_nStartSlot = 0;  // half-hour slots 0 to 47 of a day
  BYTE m_nEndSlot = 0;
  double m_dDuration = 0;  // hours
  // Taken from the grid by OK (the items have no binding of their own).
  int m_nAssetType = 7;
  int m_bValid = 1;
  CString m_strDescription;

  void* m_pKeywordContext = nullptr;
  data_input_keyword_callback_t m_pKeywordCallback = nullptr;
  void* m_pCallbackContext = nullptr;
  asset_data_callback_t m_pCallbackFx = nullptr;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnDestroy() override;  // the grid goes first (its rows are drawn on a widget of its own)
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The callback's text for the triple, `fallback` when there is no callback
  // (or, with `needContext`, no context).
  CString Keyword(const TCHAR* keyword, const TCHAR* english, const TCHAR* korean, bool needContext,
                  const TCHAR* fallback) const;
  // The item captions: the callback's text (also with a null context), else English.
  CString Caption(const TCHAR* keyword, const TCHAR* english, const TCHAR* korean) const;
  void UpdateDuration();
  void TakeGridValues();

  CXTPPropertyGrid m_grid;
  std::map<DWORD, CXTPPropertyGridItem*> m_items;
  CButton m_buttonOk;
  CButton m_buttonCancel;
};
