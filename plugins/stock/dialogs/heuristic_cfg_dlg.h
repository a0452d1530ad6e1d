#pragma once
// HeuristicCfgDlg: the adaptive (heuristic) stop-loss window of the stock
// view (template 3169, caption "휴리스틱 학습/적용 옵션 설정(특허 출원)"). It
// shows the heuristic level table of the options record as two rows over the
// eleven levels -5 .. +5 (thresholds above, values below) and the switch that
// turns the heuristic technique on for automatic selling. Edits of the table
// go back into the record (the thresholds stay ascending); "초기화" puts the
// view's defaults back. Closing only hides the window.
#include <string>

#include "heuristic_levels.h"
#include "my_report_ctrl.h"
#include "my_report_record.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"

struct app_run_setting_s;
struct login_info_s;
struct stock_option_s;
class CStockView;

#define IDD_STOCK_HEURISTIC_DLG 3169
#define IDC_HEURISTIC_GROUP 3409
#define IDC_HEURISTIC_CHECK 3399
#define IDC_HEURISTIC_PICTURE 3371
#define IDC_HEURISTIC_RESET 1336
#define IDC_HEURISTIC_TABLE 1335
#define IDB_HEURISTIC_PICTURE 3372

// The threshold row: a hidden text cell, then the eleven levels as numbers
// with 4 decimals ("%.4lf"; the base level a plain toolkit number).
class HeuristicRangeRecord : public CMyReportRecordBase {
 public:
  explicit HeuristicRangeRecord(const double* values);
  ~HeuristicRangeRecord() override;
};

// The value row: the same layout with 1 decimal ("%.1lf").
class HeuristicOptRecord : public CMyReportRecordBase {
 public:
  explicit HeuristicOptRecord(const double* values);
  ~HeuristicOptRecord() override;
};

class HeuristicCfgDlg : public CDialog {
 public:
  // The records are lent by the view (never freed here).
  HeuristicCfgDlg(CWnd* parent, CStockView* view, login_info_s* loginInfo, app_run_setting_s* runSetting,
                  stock_option_s* option);
  ~HeuristicCfgDlg() override;

  // Creates the window from template 3169 over the parent, hidden, owned by
  // `owner` (the view's window); TRUE when made.
  virtual BOOL CreateHidden(CWnd* owner);
  // Check box 3399: modified_state := 1; heuristic_trading_mode := its state.
  virtual void OnHeuristicCheck();
  // A cell of the table was edited: the value goes into the record (a
  // threshold only while the row stays ascending; else the cell reverts and
  // the error is shown). TRUE when the record took it.
  virtual BOOL OnTableValueChanged(CXTPReportRecord* record, int column);
  // Button 1336: the view's default table into the record and the rows.
  virtual void OnResetLevels();
  // Both rows again from the record.
  virtual void RefreshRows();

  CStockView* m_pView = nullptr;
  CWnd* m_pParent = nullptr;
  login_info_s* m_pLoginInfo = nullptr;
  app_run_setting_s* m_pRunSetting = nullptr;
  stock_option_s* m_pOption = nullptr;
  CMyReportCtrl m_wndTable;                        // 1335
  HeuristicRangeRecord* m_pRangeRecord = nullptr;  // owned by the table once added
  HeuristicOptRecord* m_pOptRecord = nullptr;
  CButton m_chkHeuristic;        // 3399
  HBITMAP m_hPicture = nullptr;  // bitmap 3372 of the picture control
  // The text of the last refused edit (empty: none).
  std::u16string m_strLastError;

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override {}
  void OnCancel() override;
};
