#pragma once
// CImageColorizeDlg: the colour-tone tool window. It changes the tone of an
// image either by a hue/saturation replacement blended with the unchanged
// pixels (type 1) or by shifting the red, green and blue channels by
// -255..255 (type 2), showing the source and a live preview side by side.
//
// Contract:
// - With an owner callback (the UI resource editor) every change is handed to
//   the owner at once (scope 0), and Save / Save All / Restore ask the owner to
//   write the colorized backgrounds of the current group (scope 3) or of the
//   whole workbook (scope 5), or to rename the backups tagged with the work
//   time back (operation 9).
// - In file mode (check box 457) the owner is never called: Save writes the
//   preview over the file of the path box. The old file is first copied to
//   "<folder><title>.bak.<ext>"; the preview is saved to a temporary file beside
//   it and moved over the file only when that save succeeded, so a failed save
//   leaves the file as it was.
// - The settings live in the application profile, section "Settings", keys
//   "IMG-COLORIZE-m_*"; the type is not stored and starts at 2.
// - Messages use the boxes of platform/ui/msgbox.h (captions "QUESTION",
//   "INFORMATION", "ERROR").
#include "app_run_setting.h"
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/browseedit/browseedit.h"
#include "platform/kits/ximage.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dialog.h"

// The owner callback: owner, operation (1 hue/saturation/blend, 2 RGB shift,
// 9 restore), three values (hue, saturation, blend percent; or the red, green
// and blue shifts), reload switch (1 reload the current background first),
// scope (0 canvas only, 1 current group and state, 3 current group in all six
// states, 5 every group of the workbook), time stamp, backup tag, out-count and
// a reserved pointer. Positive (nonzero) on success.
using image_colorize_callback_fn = int (*)(CWnd* owner, int operation, int a, int b, int c, int reload, int scope,
                                           SYSTEMTIME* time, const TCHAR* tag, int* count, int* reserved);

// The dialog's template of Brennic's resources and its controls.
#define IDD_IMAGE_COLORIZE_DLG 112
enum : UINT {
  IDC_COLORIZE_CHK_FILE = 457,
  IDC_COLORIZE_PATH = 469,
  IDC_COLORIZE_BTN_OPEN = 600,
  IDC_COLORIZE_RADIO_HSB = 1046,
  IDC_COLORIZE_EDIT_HUE = 1034,
  IDC_COLORIZE_SPIN_HUE = 1183,
  IDC_COLORIZE_SLIDER_HUE = 1037,
  IDC_COLORIZE_EDIT_SAT = 1035,
  IDC_COLORIZE_SPIN_SAT = 1184,
  IDC_COLORIZE_SLIDER_SAT = 1038,
  IDC_COLORIZE_EDIT_BLEND = 1036,
  IDC_COLORIZE_SPIN_BLEND = 1185,
  IDC_COLORIZE_SLIDER_BLEND = 1039,
  IDC_COLORIZE_RADIO_RGB = 1047,
  IDC_COLORIZE_EDIT_RED = 1040,
  IDC_COLORIZE_SPIN_RED = 1180,
  IDC_COLORIZE_SLIDER_RED = 1043,
  IDC_COLORIZE_EDIT_GREEN = 1041,
  IDC_COLORIZE_SPIN_GREEN = 1181,
  IDC_COLORIZE_SLIDER_GREEN = 1044,
  IDC_COLORIZE_EDIT_BLUE = 1042,
  IDC_COLORIZE_SPIN_BLUE = 1182,
  IDC_COLORIZE_SLIDER_BLUE = 1045,
  IDC_COLORIZE_BTN_SAVE = 492,
  IDC_COLORIZE_BTN_SAVE_ALL = 486,
  IDC_COLORIZE_EDIT_WORK_TIME = 706,
  IDC_COLORIZE_BTN_RESTORE = 334,
  IDC_COLORIZE_BTN_COLORS = 1032,
  IDC_COLORIZE_FRAME_SOURCE = 722,
  IDC_COLORIZE_FRAME_PREVIEW = 643,
};

// Colorize types.
#define IMG_COLORIZE_TYPE_HSB 1
#define IMG_COLORIZE_TYPE_RGB 2

class BRENNIC_API CImageColorizeDlg : public CDialog {
 public:
  explicit CImageColorizeDlg(CWnd* parent = nullptr, app_run_setting_s* settings = nullptr);
  ~CImageColorizeDlg() override;

  BOOL DestroyWindow() override;
  // The modeless window from template 112; nonzero on success.
  virtual BOOL Create(CWnd* parent);
  using CDialog::Create;

  void SetCallbackPtr(CWnd* owner, image_colorize_callback_fn callback);
  void SetFilePath(LPCTSTR path);
  // File mode (check box 457): the owner is never called; Save writes the file of the path box.
  void SetFileMode(BOOL on);
  // Loads `path` as source and preview (the current effect applied once).
  BOOL LoadFile(LPCTSTR path);

  void LoadSettings();
  void SaveSettings();
  void ShowValues(int unused = 0);
  void UpdateValues(int unused = 0);
  void Refresh();
  void CheckColorizeType(int type);
  void UpdateValueBySliderCtrl(CSliderCtrl* slider);
  int RunColorizeCallback(int operation, int reload, int scope, SYSTEMTIME* time, LPCTSTR tag, int* count,
                          int* reserved);

  // The buttons' actions (the command handlers call these).
  void OnBnClickedApply();
  void OnBnClickedSave();
  void OnBnClickedSaveAll();
  void OnBnClickedRestore();
  void OnBnClickedOpen();
  void OnBnClickedFileMode();
  // Button 1032: the values taken from a colour of the colour dialog.
  void OnBnClickedColors();
  // The first dropped file ending in "png" or "xlsx" (any case) becomes the last
  // image path and is loaded; TRUE when one was taken.
  BOOL DropFile(const CString* files, int count);

  // State for callers and tests.
  BYTE GetColorizeType() const { return m_nColorizeType; }
  BYTE GetHue() const { return m_nHue; }
  BYTE GetSaturation() const { return m_nSat; }
  BYTE GetBlend() const { return m_nBlend; }
  int GetRed() const { return m_nRed; }
  int GetGreen() const { return m_nGreen; }
  int GetBlue() const { return m_nBlue; }
  LPCTSTR GetWorkTime() const { return m_szWorkTime; }
  LPCTSTR GetLastImgPath() const { return m_szLastImgPath; }
  BOOL IsFileMode() const { return m_bFileMode; }
  const CxImage& GetSourceImage() const { return m_imgSource; }
  const CxImage& GetPreviewImage() const { return m_imgPreview; }

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnHScroll(UINT code, UINT pos, CWnd* scrollBar) override;
  void OnPaint() override;
  void OnClose() override;
  void OnDropFiles(HDROP drop) override;

 private:
  // Applies the effect of `operation` (1 colorize, else RGB shift) to `image`.
  void ApplyEffect(CxImage& image, int operation) const;
  void OnValueEdited(UINT editId);
  int AskMode(LPCTSTR format);
  void ReportSaveResult(int result, int count, const SYSTEMTIME& time);
  // Asks with `ask`, then has the owner save the recoloured images of `scope` and shows the result.
  void SaveThroughOwner(LPCTSTR ask, int scope);
  BOOL SaveFileMode();
  void RedrawFrames();
  int ReadTypeFromRadios() const;

  app_run_setting_s* m_pRunSettings = nullptr;  // kept, not used
  BYTE m_nColorizeType = IMG_COLORIZE_TYPE_RGB;
  BYTE m_nHue = 0;
  BYTE m_nSat = 0;
  BYTE m_nBlend = 50;
  int m_nRed = 0;
  int m_nGreen = 0;
  int m_nBlue = 0;
  TCHAR m_szWorkTime[31] = {};
  TCHAR m_szLastImgPath[260] = {};
  BOOL m_bFileMode = FALSE;
  CWnd* m_pOwner = nullptr;
  image_colorize_callback_fn m_pfnCallback = nullptr;
  SYSTEMTIME m_time = {};
  CxImage m_imgSource;
  CxImage m_imgPreview;
  RECT m_rcSource = {};
  RECT m_rcPreview = {};

  CXTPBrowseEdit m_pathEdit;
  CSliderCtrl m_sliders[6];
  CSpinButtonCtrl m_spins[6];
};
