#pragma once
// CWaitConfirmDlg: the framework's shaped popup asking for a yes/no decision
// or showing a wait state (the shared mechanics are in shaped_popup.h). It has
// two skinned buttons, OK (id 1) and Cancel (id 2), made from the images
// "<resource folder>res\\confirm_ok_n.png" / "_p.png" and
// "...confirm_cancel_n.png" / "_p.png", shown only while the window is shown
// modally, and a Close box with the countdown.
//
//  - OK: the decision callback gets (context, 1, 0, 0x4000, "CONFIRMED", null,
//    null, null), then Hide(FALSE, 1). Cancel: (context, 1, 0, 0x800000,
//    "CANCELLED", ...), then Hide(FALSE, 2).
//  - The countdown's end: Hide(destroy-on-hide, the modal result on timeout
//    given to Show). A click inside the shown Close box: Hide(destroy-on-hide,
//    2); elsewhere the body drags the window.
//  - Style 0x20 closes on clicks and keys (Hide(destroy-on-hide, 2)) only while
//    no Close box is shown.
//  - The button images and a strip the window loaded itself are released with
//    the window object.
#include "my_button.h"
#include "shaped_popup.h"

struct app_run_setting_s;

class BRENNIC_API CWaitConfirmDlg : public CKvShapedPopup {
  DECLARE_DYNAMIC(CWaitConfirmDlg)

 public:
  explicit CWaitConfirmDlg(BOOL autoDelete = 1, HWND parent = nullptr, app_run_setting_s* settings = nullptr,
                           LPCTSTR resourceFolder = nullptr);
  ~CWaitConfirmDlg() override;

  BOOL Create(HWND parent, LPCTSTR className, LPCTSTR text, DWORD countdownSeconds, DWORD style) override;
  // The last argument is the modal result when the countdown ends.
  int Show(BOOL modal, int workMs, int countdownSeconds, DWORD framePeriodMs, int fadeMode,
           int timeoutResult) override;
  void Hide(BOOL destroy, int modalResult);

  using CKvShapedPopup::SetBitmap;
  // As the shared form; the picture is also kept for the crops of SetBgImageAndFgByGif.
  BOOL SetBitmap(LPCTSTR file, COLORREF key, int = 0, int = 0) override;

  void SetCloseButtonText(LPCTSTR text, BOOL show);
  void SetConfirmNotiCallback(CWnd* context, callbackdef_on_work_noti callback);
  using CKvShapedPopup::SetTextRect;
  // With belowForeground: (strip x, strip y + frame height, strip x + frame
  // width, background height - 10); otherwise as the shared form.
  void SetTextRect(int left, int top, int right, int bottom, BOOL redraw, BOOL belowForeground);
  void SetTextRect2(int x, int y, int width, int height, BOOL redraw, BOOL belowForeground) {
    SetTextRect(x, y, x + width, y + height, redraw, belowForeground);
  }
  // Background from `backgroundFile` and a foreground strip made from the
  // frames of `gifFile`, kept in `stripFile` (a BMP; built when missing or with
  // rebuild). Frames wider than 200 pixels are scaled to 200. 1 on success; 0
  // for a missing background or GIF, a GIF that does not load or a strip that
  // cannot be written (the background set first stays).
  int SetBgImageAndFgByGif(LPCTSTR backgroundFile, COLORREF key, LPCTSTR gifFile, LPCTSTR stripFile, BOOL rebuild,
                           BOOL blendBackground, int cropX, int cropY, int offsetX, int offsetY, int maxFrameHeight);
  void SetAppRunSettingInfo(app_run_setting_s* settings) { m_pSettings = settings; }

  BOOL PreTranslateMessage(MSG* msg) override;

  CMyButton m_btnOk;
  CMyButton m_btnCancel;
  int m_nOkX = 0, m_nOkY = 0, m_nCancelX = 0, m_nCancelY = 0;
  int m_nOkWidth = 0, m_nOkHeight = 0, m_nCancelWidth = 0, m_nCancelHeight = 0;
  HBITMAP m_hOkNormal = nullptr, m_hOkPressed = nullptr, m_hCancelNormal = nullptr, m_hCancelPressed = nullptr;
  app_run_setting_s* m_pSettings = nullptr;
  WCHAR m_szResFolder[kPathSize] = {};
  int m_bShownModally = 0;
  int m_nTimeoutResult = 2;
  CxImage* m_pBgImage = nullptr;  // owned
  int m_bCloseBox = 0;
  CWnd* m_pConfirmContext = nullptr;
  callbackdef_on_work_noti m_pfnConfirm = nullptr;

 protected:
  bool HasBoxes() const override { return m_bCloseBox != 0; }
  void DrawBoxes(HDC dc) override;
  void PlaceBoxes(int width, int height) override;
  void OnCountdownEnd() override;
  void OnShowValues(BOOL modal, int timeoutResult) override;
  void OnBackgroundTaken() override;
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void Decide(bool ok);
  void PlaceButtons();
};
