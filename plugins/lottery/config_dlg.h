#pragma once
// CConfigDlg: the lottery settings dialog (template 2999, "환경 설정"). It holds
// what places numbers on a printed bet slip: the print options, games per
// slip, the scale, the print font and, per lottery kind, the slip layout of
// the layout workbook (SlipSettings, slip_layout.h). The generator view
// creates it hidden as a modeless child at its initial update, shows it with
// its command 3001 and asks it for each game area's geometry when printing.
// The dialog lists the layout as editable rows (report 2014), shows a picture
// of the kind's slip, saves the layout back into the workbook and prints a
// millimetre test page.
#include <string>

#include "my_report_ctrl.h"
#include "platform/base/logfont.h"
#include "platform/ui/dc.h"
#include "platform/ui/dialog.h"
#include "slip_layout.h"

#define IDD_LOTTO_CONFIG 2999

// Controls of template 2999.
#define IDC_CFG_NUM1_X 3047        // X of number 1 of game A
#define IDC_CFG_PAPER_SHIFT 3039   // paper shift (landscape only)
#define IDC_CFG_NUM1_Y 3048        // Y of number 1 of game A
#define IDC_CFG_GAME_GAP_X 3013    // game spacing X
#define IDC_CFG_GAME_GAP_Y 3014    // game spacing Y
#define IDC_CFG_CELL_GAP_X 3049    // cell spacing X
#define IDC_CFG_CELL_GAP_Y 3010    // cell spacing Y
#define IDC_CFG_BOX_WIDTH 3999     // marking box width
#define IDC_CFG_BOX_HEIGHT 3004    // marking box height
#define IDC_CFG_PORTRAIT 3034      // radio "세로" (first of the group)
#define IDC_CFG_LANDSCAPE 3036     // radio "가로"
#define IDC_CFG_GAMES 3027         // games per slip
#define IDC_CFG_GAMES_SPIN 3028    // its spin, 1 to 5
#define IDC_CFG_SCALE 3038         // "배율"
#define IDC_CFG_FONT_FACE 3018     // print font face
#define IDC_CFG_FONT_HEIGHT 3033   // print font height
#define IDC_CFG_FONT_CHOOSE 3032   // "선택"
#define IDC_CFG_LOGIN_ID 3030      // the two texts beside "Login"
#define IDC_CFG_LOGIN_PW 3031
#define IDC_CFG_LOGIN 3029         // "Login"
#define IDC_CFG_SAVE 3011          // "저장(&O)"
#define IDC_CFG_REFRESH 3012       // "새로고침"
#define IDC_CFG_DEFAULTS 3015      // "초기값(&D)"
#define IDC_CFG_PLUS 3017          // "+"
#define IDC_CFG_TEST_PRINT 3037    // "시험인쇄"
#define IDC_CFG_KIND 4016          // lottery-kind combo
#define IDC_CFG_LAYOUT_LIST 2014   // the layout list (made at OnInitDialog)
// Spins of the eight position and spacing edits (range 0 to 10000), in the
// order of kConfigSpinBuddies (config_dlg.cpp).
#define IDC_CFG_SPIN_NUM1_X 3040
#define IDC_CFG_SPIN_NUM1_Y 3041
#define IDC_CFG_SPIN_GAME_GAP_X 3042
#define IDC_CFG_SPIN_GAME_GAP_Y 3043
#define IDC_CFG_SPIN_CELL_GAP_X 3044
#define IDC_CFG_SPIN_CELL_GAP_Y 3045
#define IDC_CFG_SPIN_BOX_WIDTH 3046
#define IDC_CFG_SPIN_BOX_HEIGHT 3050

namespace murvane {

// The kind combo's entries of the dialog (value, text), in order; kind 1 first.
struct ConfigKindEntry {
  int kind;
  const char16_t* title;
};
extern const ConfigKindEntry kConfigKinds[6];

// The columns of the layout list.
extern const char16_t kLayoutListColumns[];

class CConfigDlg : public CDialog, public SlipSettings {
 public:
  CConfigDlg();
  ~CConfigDlg() override;

  // Creates the window from template 2999 (modeless).
  BOOL Create(CWnd* parent);
  using CDialog::Create;
  // The program folder (with its trailing separator): pictures under
  // "res\lotto\", the profile value read at OnInitDialog.
  void SetExeDir(const std::u16string& dir) { m_szExeDir = dir; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override {}      // Enter does not close the modeless dialog
  void OnCancel() override;    // controls to fields, then hidden

  // The layout as rows of the list (CXYRectRecord): box size, advertisement
  // area, areas A to E.
  void FillLayoutList();
  // "%sres\lotto\lotto_%d.bmp" of the kind, else of kind 0; repaints.
  void LoadKindPicture();
  // Selects the kind combo's entry of that kind value; the dialog's kind and
  // title follow. False when the combo has no such entry.
  BOOL SelectKindByValue(int kind);
  // A value edited in the layout list (row number from 1, column).
  void OnLayoutCellEdited(int rowNum, int column, double value);
  // The test page on `dc` (already in the metric mapping mode): lines every
  // 10 mm with 1 mm ticks over width x height in 0.01 mm.
  void DrawTestPage(CDC* dc, int width, int height);

  // Command handlers.
  void OnRefreshList();     // 3012
  void OnKindChanged();     // 4016 selection change
  void OnSaveLayout();      // 3011
  void OnResetOptions();    // 3015
  void OnOrientation(int landscape);  // 3034 / 3036
  void OnChooseFont();      // 3032
  void OnTestPrint();       // 3037
  void OnLogin();           // 3029
  void OnPaint() override;

  std::u16string m_szExeDir;
  int m_nGameType = 1;              // the dialog's kind (combo 4016 item data)
  std::u16string m_szGameTitle;     // its title
  int m_nGamesPerSlip = 5;          // edit 3027, 1 to 5
  double m_dScale = 1.0;            // edit 3038
  int m_nOrientation = 0;           // radio group 3034/3036, mirrors byte 72
  LOGFONT m_lfPrintFont{};          // face "굴림체", height -11
  std::u16string m_szLoginId;       // edit 3030
  std::u16string m_szLoginPw;       // edit 3031
  std::u16string m_szAdText;        // the view's advertisement text, kept for it
  CMyReportCtrl m_wndLayoutList;    // 2014
  HBITMAP m_hKindPicture = nullptr;
  std::u16string m_szPicturePath;   // the picture file loaded last
  RECT m_rcPicture{};               // client area where the picture is drawn

 protected:
  void UpdateOrientationControls();
  void StepEdit(int editId, int delta);
};

// Scales `size` by the device's pixels per inch over the screen's, in each
// direction, when either differs; true when scaled.
bool ScaleToPrinterDpi(HDC dc, SIZE* size);

}  // namespace murvane
