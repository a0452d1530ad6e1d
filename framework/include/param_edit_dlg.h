#pragma once
// CParameterEditDlg: a modal, skinned dialog in which the user reviews and
// edits a list of named parameters (a parameter text, see param_edit_text.h)
// before a tool runs. Callers fill the members with the setters, run DoModal
// and read the results back after IDOK; the object keeps every member after
// the dialog ends. Template 142.
//
// The skin: res/download_bg.png (or the background file) with its opaque
// pixels as the window's shape, else the built-in PNG resource 101; the two
// close pictures res/wnd_close_n.png and res/wnd_close_p.png; the loading
// strip res/loading_images.bmp. Settings live in the application profile,
// section "Settings". A background command is a thread that only posts
// WM_BACKGROUND_CMD_THREAD_FINISHED and is joined on the UI thread.
#include <atomic>
#include <thread>
#include <vector>

#include "app_run_setting.h"
#include "brennic_api.h"
#include "login_info.h"
#include "my_report_ctrl.h"
#include "my_report_record.h"
#include "param_edit_text.h"
#include "picture_ctrl.h"
#include "platform/base/cstring.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"
#include "search_condition.h"

#define IDD_PARAMETER_EDIT_DLG 142
#define IDB_PARAMETER_EDIT_BG 101
#define IDC_PARAM_EDIT_LIST 441
#define IDC_PARAM_EDIT_PATH 284
#define IDC_PARAM_EDIT_PATH_LABEL 298
#define IDC_PARAM_EDIT_DATE 706
#define IDC_PARAM_EDIT_LOADING 985
#define IDC_PARAM_EDIT_DAY_COUNT 788
#define IDC_PARAM_EDIT_TIME_ZONE 1177
#define IDC_PARAM_EDIT_DATA_TYPE 393
#define IDC_PARAM_EDIT_ONLY_MINE 683
#define IDC_PARAM_EDIT_SKIP_REDUNDANT 1175
#define IDC_PARAM_EDIT_DATA_SUM 1178
#define WM_BACKGROUND_CMD_THREAD_FINISHED 0x800B
#define PARAM_EDIT_DRAG_FORMAT u"ParamEditorDlgReport"
#define PARAM_EDIT_COLUMN_MODE_COMPACT 101

// A text lookup: key, English text, Korean text, two unused texts, the output
// buffer (at least 64 characters).
typedef int (*param_keyword_callback_t)(void* context, const TCHAR* key, const TCHAR* english, const TCHAR* korean,
                                        const TCHAR* reserved1, const TCHAR* reserved2, TCHAR* out);

// One row of the list (items 0 to 20).
class BRENNIC_API CParamsDataRecord : public CMyReportRecordBase {
 public:
  CParamsDataRecord(int use, UINT index, int sectorKind, LPCTSTR name, LPCTSTR param, int moduleId, int x, int y,
                    LPCTSTR size, int padLeft, int padTop, int padRight, int padBottom, LPCTSTR title,
                    LPCTSTR align, LPCTSTR font, LPCTSTR bgColor, LPCTSTR textColor, UINT textSize,
                    LPCTSTR borderColor, LPCTSTR borderFlags, BYTE dirty);
  explicit CParamsDataRecord(const kv_params::ParamRow& row);
  ~CParamsDataRecord() override;

  BOOL IsUse() { return GetCheckValue(1) != 0; }
  UINT GetFileIndex() { return static_cast<UINT>(GetNumberValue(2)); }
  CString GetSectorName() { return GetTextValue(3); }
  void SetSectorName(LPCTSTR text) { SetTextValue(3, text ? text : u""); }
  CString GetClassNameW() { return GetTextValue(4); }
  void SetClassName(LPCTSTR text) { SetTextValue(4, text ? text : u""); }
  int GetModuleId() { return static_cast<int>(GetNumberValue(5)); }
  int GetPosX() { return static_cast<int>(GetNumberValue(6)); }
  int GetPosY() { return static_cast<int>(GetNumberValue(7)); }
  CString GetWidthAndHeight() { return GetTextValue(8); }
  CString GetTitle() { return GetTextValue(9); }
  void SetTitle(LPCTSTR text) { SetTextValue(9, text ? text : u""); }
  CString GetTextAlign() { return GetTextValue(10); }
  CString GetFontName() { return GetTextValue(11); }
  CString GetBgColor() { return GetTextValue(12); }
  CString GetTextColor() { return GetTextValue(13); }
  UINT GetTextSize() { return static_cast<UINT>(GetNumberValue(14)); }
  CString GetBorderColor() { return GetTextValue(15); }
  CString GetBorderFlag() { return GetTextValue(16); }
  int GetPaddingLeft() { return static_cast<int>(GetNumberValue(17)); }
  int GetPaddingTop() { return static_cast<int>(GetNumberValue(18)); }
  int GetPaddingRight() { return static_cast<int>(GetNumberValue(19)); }
  int GetPaddingBottom() { return static_cast<int>(GetNumberValue(20)); }

  // The row's cells as the text functions take them.
  kv_params::ParamRow ToRow();
};

class BRENNIC_API CParameterEditDlg : public CDialog {
 public:
  CParameterEditDlg(CWnd* parent, app_run_setting_s* settings, LPCTSTR exeFolder, login_info_s* login,
                    search_condition_s* search);
  ~CParameterEditDlg() override;

  BOOL DestroyWindow() override;

  // ---- what callers set
  void SetParamText(LPCTSTR text, int format, int columnMode, TCHAR nameSep, int sectorWidth, int mainWidth,
                    int initialRows, TCHAR fieldSep);
  void SetDataType(int dataType, int sectorKind);
  void SetDataFilePath(LPCTSTR path, BOOL isFolder, BOOL required);
  void SetBaseDate(const SYSTEMTIME& date) { m_baseDate = date; }
  SYSTEMTIME GetBaseDate() const { return m_baseDate; }
  void SetSkipRedundant(BOOL on) { m_bSkipRedundant = on; }
  void SetDataSumOn(BOOL on) { m_bDataSumOn = on; }
  void SetMainColWidth(int width) { m_nMainColWidth = width; }
  void SetFontName(LPCTSTR name) { m_fontName = name ? name : u""; }
  void SetFontSize(int size) { m_nFontSize = size; }
  void SetBackgroundFile(LPCTSTR file) { m_bgFile = file ? file : u""; }
  void SetSkipRedundantText(LPCTSTR text) { m_skipRedundantText = Cut(text, 30); }
  void SetSumValueText(LPCTSTR text) { m_sumText = Cut(text, 30); }
  void SetAskMsg(LPCTSTR text) { m_askMsg = Cut(text, 500); }
  void SetWndTitle(LPCTSTR text) { m_wndTitle = Cut(text, 64); }
  void SetButtonText(LPCTSTR okText, LPCTSTR cancelText);
  void SetKeywordCheckCallback(void* context, param_keyword_callback_t callback);
  // Stored for the caller only.
  void SetCallbackFx(void* context, void* callback) { m_fxContext = context, m_fx = callback; }
  void SetConfigPtr(app_run_setting_s* settings, int value) { m_settings = settings, m_configValue = value; }
  void SetCtrlTextColor(COLORREF color) { m_ctrlTextColor = color; }
  void SetCurAppInfo(LPCTSTR a, LPCTSTR b, LPCTSTR c);
  void SetTitleBoxArea(const RECT& area) { m_titleBox = area; }
  void SetTitleBoxArea(int x, int y, int w, int h) { m_titleBox = {x, y, w, h}; }
  void SetLoginInfoPtr(login_info_s* login) { m_login = login; }
  void SetComment(LPCTSTR) {}
  void ShowComment(BOOL) {}

  // ---- results
  int GetDayCount() const { return m_nDayCnt; }
  int GetTimeZoneHour() const { return m_nTimeZoneHour; }
  BOOL IsOnlyMyItems() const { return m_bOnlyMyItems; }
  BOOL IsSkipRedundant() const { return m_bSkipRedundant; }
  BOOL IsDataSumOn() const { return m_bDataSumOn; }
  int GetDataType() const { return m_nDataType; }
  LPCTSTR GetDataFilePath() const { return m_dataFilePath.GetString(); }
  CString GetParamText() const { return m_paramText; }

  // The list's rows as a parameter text (column -1) or a checked list of one item's texts.
  CString GetParamsText(CString* checkedList, int column, int* checkedCount, int* entryCount, TCHAR* firstChecked);
  // Empties the list and loads `text`; the rows added.
  int ParseParamsText(LPCTSTR text, int unused);
  CParamsDataRecord* AddAppReleasedItem(int use, UINT index, int moduleId, int sectorKind, LPCTSTR, LPCTSTR, int,
                                        LPCTSTR, LPCTSTR name, LPCTSTR param, LPCTSTR, int, LPCTSTR, LPCTSTR, int,
                                        CXTPReportRecord* parent, BOOL populate);
  CParamsDataRecord* GetEmptyRecord(int* rowIndex);
  int CreateReportCtrl(const RECT& rect);
  int CreateReportCtrl() { return CreateReportCtrl(RECT{}); }
  void ResetReportColumnSize();
  CMyReportCtrl* GetReportCtrl() { return &m_report; }
  CXTPBrowseEdit* GetPathEdit() { return &m_pathEdit; }

  // ---- skin
  int LoadImages();
  int CreateBmpRegion(int* width, int* height);
  static HBITMAP LoadBitmapFromPNG(HMODULE module, UINT id, BOOL* alpha);
  void Clear();
  HRGN GetRegion() const { return m_region; }

  // ---- background command
  int StartBackgroundCmdByThread();
  void StopBackgroundCmd();
  void SetBackgroundCmdEnded();
  int StartBackgroundCmd() { return 0; }
  BOOL IsBackgroundCmdRunning() const { return (m_cmdState.load() & kCmdRunning) != 0; }
  BOOL WasStoppedByRequest() const { return (m_cmdState.load() & kCmdStopped) != 0; }
  // libcurl's write function for a transfer run for the dialog (`dialog` is the dialog).
  static size_t callback_curl_response_write(void* data, size_t size, size_t count, void* dialog);
  FILE* m_outFile = nullptr;           // the transfer's output file; opened by whoever runs the transfer
  std::atomic<bool> m_transferCancel{false};

  // Enter and Escape key-downs are swallowed: they neither confirm nor close.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnPaint() override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnClose() override;
  void OnTimer(UINT_PTR id) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnDropFiles(HDROP drop) override;
  void OnWindowPosChanging(WINDOWPOS* pos) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override {}
  void OnCancel() override {}

 public:
  void OnBnClickedOk();
  void OnBnClickedExit();
  LRESULT OnBackgroundCmdThreadFinished(WPARAM wParam, LPARAM lParam);
  void ResizeCtrls();
  void LoadSettings();
  void SaveSettings();

  // ---- members (public, as callers fill and read them)
  CString m_paramText;
  kv_params::ParamTextLayout m_layout;
  int m_nColumnMode = 0;
  int m_nSectorColWidth = 70;
  int m_nMainColWidth = 200;
  int m_nInitEmptyRows = -1;
  int m_nDataType = 0;
  int m_nSectorKind = 0;
  CString m_dataFilePath;
  BOOL m_bPathIsFolder = FALSE;
  BOOL m_bPathRequired = FALSE;
  SYSTEMTIME m_baseDate{};
  int m_nDayCnt = 7;
  int m_nTimeZoneHour = 0;
  BOOL m_bOnlyMyItems = FALSE;
  BOOL m_bSkipRedundant = FALSE;
  BOOL m_bDataSumOn = TRUE;
  CString m_skipRedundantText, m_sumText, m_askMsg, m_okText, m_cancelText, m_wndTitle;
  CString m_fontName = u"Times New Roman";
  int m_nFontSize = 17;
  CString m_bgFile;
  CString m_exeFolder;
  int m_nParsedRows = 0;
  RECT m_closeBox{};

 private:
  static CString Cut(LPCTSTR text, int width);
  std::vector<kv_params::ParamRow> Rows();
  void MakeFont();
  void FillCombos();

  static constexpr unsigned kCmdRunning = 1, kCmdStopRequest = 2, kCmdStopped = 4;
  CWnd* m_parent = nullptr;
  app_run_setting_s* m_settings = nullptr;
  login_info_s* m_login = nullptr;
  search_condition_s* m_search = nullptr;
  void* m_keywordContext = nullptr;
  param_keyword_callback_t m_keywordCallback = nullptr;
  void* m_fxContext = nullptr;
  void* m_fx = nullptr;
  int m_configValue = 0;
  COLORREF m_ctrlTextColor = 0;
  CString m_appInfo[3];
  RECT m_titleBox{18, 11, 200, 40};

  CMyReportCtrl m_report;
  CXTPBrowseEdit m_pathEdit;  // 284: the data file path, with its folder or file button
  CStatic m_pathLabel;
  CDateTimeCtrl m_date;
  CPictureCtrl m_loading;
  CComboBox m_dayCombo, m_zoneCombo, m_typeCombo;
  HFONT m_font = nullptr;
  HBITMAP m_bg = nullptr, m_closeN = nullptr, m_closeP = nullptr, m_loadingStrip = nullptr;
  BOOL m_bgAlpha = FALSE;
  int m_bgWidth = 0, m_bgHeight = 0;
  HRGN m_region = nullptr;
  BOOL m_bShow = TRUE;

  std::atomic<unsigned> m_cmdState{0};
  std::thread m_cmdThread;
};
