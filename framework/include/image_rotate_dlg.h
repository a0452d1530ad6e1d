#pragma once
// CImageRotateDlg: the needle rotation utility of an analogue clock or gauge
// control. From one background picture and one upright needle picture it
// writes the needle turned to every scale position ("<prefix>_%03d.png" in the
// needle's folder), steps or animates through the positions over the
// background in an embedded canvas, keeps a per-position offset correction and
// bakes it into the position's file. It also measures the angle between the
// two scale ends around the centre.
//
//   auto* dlg = new CImageRotateDlg(editor, runSettings);
//   dlg->Create(editor);                                   // modeless, hidden
//   dlg->SetBaseImagePath(workDir, imageDir, u"gauge_*", TRUE);
//   dlg->CenterWindow(); dlg->ShowWindow(SW_SHOW);
//
// Settings live in the application profile, section "Setting". The private
// messages 11019 / 11021 of an outside test program are honoured only from
// windows of this system's processes, and the answer 11020 goes to that
// window alone. UI thread only.
#include <map>
#include <memory>
#include <string>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/ui/dialog.h"

struct app_run_setting_s;
class CTextProgressCtrl;
class CXTPBrowseEdit;
class CxImageView;

#define IDD_IMAGE_ROTATE_DLG 131
#define IDC_ROTATE_BG_PATH 1000
#define IDC_ROTATE_NEEDLE_PATH1 1001
#define IDC_ROTATE_NEEDLE_PATH2 1002
#define IDC_ROTATE_NEEDLE_PATH3 1003
#define IDC_ROTATE_START_PT 1020
#define IDC_ROTATE_END_PT 1011
#define IDC_ROTATE_CENTER_PT 1008
#define IDC_ROTATE_OFFSET_X 1015
#define IDC_ROTATE_SPIN_X 1016
#define IDC_ROTATE_OFFSET_Y 1017
#define IDC_ROTATE_SPIN_Y 1018
#define IDC_ROTATE_FIRST_NUM 1019
#define IDC_ROTATE_LAST_NUM 1010
#define IDC_ROTATE_NEEDLE_CNT 1009
#define IDC_ROTATE_TOTAL_ANGLE 1021
#define IDC_ROTATE_ONE_ANGLE 1005
#define IDC_ROTATE_PROGRESS 980
#define IDC_ROTATE_ZOOM 999
#define IDC_ROTATE_SHOW_CENTER 1006
#define IDC_ROTATE_SPEED_UP 1022
#define IDC_ROTATE_LOG 748
#define IDC_ROTATE_INFO 1013
#define IDC_ROTATE_PREVIEW 823
#define IDC_ROTATE_CANVAS 540
#define IDC_ROTATE_KIND 393
// Commands.
#define IDC_ROTATE_CALC_ANGLE 1004
#define IDC_ROTATE_SIMULATE 687
#define IDC_ROTATE_NEXT 616
#define IDC_ROTATE_PREV 642
#define IDC_ROTATE_REFRESH 481
#define IDC_ROTATE_APPLY 1007
#define IDC_ROTATE_APPLY2 320
#define IDC_ROTATE_SWAP 1012
#define IDC_ROTATE_SAVE 1014
#define IDC_ROTATE_ZOOM_IN 726
#define IDC_ROTATE_ZOOM_OUT 727

// The outside test program's handshake.
#define WM_ROTATE_TEST_START 11019  // wParam: the program's window
#define WM_ROTATE_TEST_STEP 11020   // wParam: step, lParam: this dialog's window
#define WM_ROTATE_TEST_RESULT 11021 // wParam: the step answered

class BRENNIC_API CImageRotateDlg : public CDialog {
 public:
  static constexpr UINT_PTR kSimTimer = 2;
  static constexpr int kTestLastStep = 5;

  CImageRotateDlg(CWnd* parent = nullptr, app_run_setting_s* settings = nullptr);
  ~CImageRotateDlg() override;
  // The run settings the dialog was made with (not owned; may be null).
  app_run_setting_s* GetRunSettings() const { return m_pSettings; }
  CImageRotateDlg(const CImageRotateDlg&) = delete;
  CImageRotateDlg& operator=(const CImageRotateDlg&) = delete;

  // The modeless dialog (template 131), hidden.
  BOOL Create(CWnd* parent);
  using CDialog::Create;

  // folder = base + '\\' (+ sub + '\\'); with `apply` and a '*' in `name`, the
  // background becomes folder + name('*' -> "bg.png") and needle 1 folder +
  // name('*' -> "00.png"), and the view is refreshed.
  void SetBaseImagePath(const TCHAR* baseDir, const TCHAR* subDir, const TCHAR* name, BOOL apply);
  // Into the log box, time-stamped when asked, replacing or appended; 0 for an empty text, else 1.
  int AddLogMsg(const TCHAR* text, const TCHAR* text2 = nullptr, BOOL timeStamp = FALSE, BOOL replace = FALSE);
  // One step (+1 / -1) through the numbers; unless forced only after the step interval.
  // The canvas load result, -1 when the file is missing.
  int ShowNextImage(int step, BOOL force);

  // The actions of the commands (each reads the boxes first).
  int CalcAngle();          // 1004; 1 when computed
  int GenerateNeedles();    // 1; the number of files saved
  int ToggleSimulation();   // 687; 1 while running afterwards
  int RefreshView();        // 481, 1007
  int SaveCorrection();     // 1014; 1 when baked
  void ZoomBy(int delta);   // 726 / 727
  void MoveCorrection(int dx, int dy);  // the spin buttons

  // Reading and writing the boxes.
  void ReadBoxes();
  void WriteBoxes();
  void LoadSettings();
  void SaveSettings();

  // "x, y" -> point; a part that cannot be read counts as 0.
  static POINT ParsePoint(const CString& text);
  // The signed angle at `centre` from `start` to `end`, clockwise on screen, in 0..360.
  static double TotalAngle(POINT start, POINT centre, POINT end);
  // "<needle folder><prefix>_%03d.png".
  std::u16string NeedleFile(int number) const;

  CxImageView* GetCanvas() const { return m_pView; }
  // The picture boxes: 0 background, 1..3 needles (null before the window exists).
  CXTPBrowseEdit* GetPathEdit(int index) const { return index >= 0 && index < 4 ? m_pPathEdits[index].get() : nullptr; }
  int GetCurNum() const { return m_nCurNum; }
  void SetCurNum(int number) { m_nCurNum = number; }
  SIZE GetCorrection(int number) const;
  void SetCorrection(int number, SIZE offset);
  BOOL IsSimulating() const { return m_nTimer != 0; }
  int GetStepInterval() const { return m_nStepMs; }
  HWND GetTestWnd() const { return m_hTestWnd; }
  int GetTestStep() const { return m_nTestStep; }

  // Members with their profile keys.
  CString m_szNeedleStartPt = u"50, 112";
  CString m_szNeedleEndPt = u"299, 307";
  CString m_szNeedleCenterPt = u"180, 187";
  CString m_szGaugeBgPath;
  CString m_szGaugeNeedlePath, m_szGaugeNeedlePath2, m_szGaugeNeedlePath3;
  CString m_szGaugeInnerAngleTotal;
  CString m_szGaugeOneAngle;
  int m_nNeedleStartNum = 0;
  int m_nNeedleEndNum = 59;
  int m_nNeedleCnt = 60;
  int m_bShowCenterMark = 0;
  int m_bNeedleSpeedUp = 1;
  int m_nOffsetX = 0, m_nOffsetY = 0;

 protected:
  void DoDataExchange(CDataExchange*) override {}
  BOOL OnInitDialog() override;
  void OnOK() override {}
  void OnCancel() override { ShowWindow(SW_HIDE); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  BOOL HandleCommand(UINT id, UINT code);
  LRESULT OnTestStart(WPARAM wParam);
  LRESULT OnTestResult(WPARAM wParam);
  // A window of this system that the message's sender owns.
  static bool IsSenderWindow(HWND wnd);
  void ShowSizes(SIZE bg, SIZE fg);
  void PrepareCanvas();
  void LayoutPreview(int cx, int cy);

  app_run_setting_s* m_pSettings;
  CxImageView* m_pView = nullptr;  // a child view: deletes itself with its window
  std::unique_ptr<CXTPBrowseEdit> m_pPathEdits[4];  // background, needles 1..3
  std::unique_ptr<CTextProgressCtrl> m_pProgress;
  std::map<int, SIZE> m_mapOffsets;
  std::u16string m_strBgDir, m_strNeedleDir, m_strNeedleTitle;
  int m_nCurNum = -1;
  UINT_PTR m_nTimer = 0;
  int m_nStepMs = 1000;
  ULONGLONG m_tLastStep = 0;
  HWND m_hTestWnd = nullptr;
  DWORD m_dwTestPid = 0;
  int m_nTestStep = 0;
  int m_nTestLastStep = kTestLastStep;
};
