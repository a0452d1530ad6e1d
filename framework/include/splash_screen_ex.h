#pragma once
// CSplashScreenEx: the framework's borderless notice window (shaped by its
// background picture; see shaped_popup.h for the shared mechanics), with up to
// two drawn boxes, OK and Close, and a result callback.
//
//  - Button bits: 1 the OK box takes clicks, 2 the Close box takes clicks; any
//    non-zero value draws the boxes (OK box (c - 75, h - 35, c + 45, h - 5),
//    Close box (c + 75, h - 35, c + 195, h - 5) with c = width / 2, h = height).
//    A click inside the OK box (edges included) hides with Hide(destroy-on-hide,
//    2, 1), inside the Close box with Hide(destroy-on-hide, 2, 0); elsewhere it
//    drags the window.
//  - The countdown's end hides with Hide(destroy-on-hide, 2, 0). With style
//    0x20 and no boxes any click or key press does the same.
//  - Hide calls the result callback (context, code, notify value, 0, source
//    file path, null, null, null) when callback, context and code are set and
//    the notify value is >= 0. The login record stays with the window
//    (GetLoginInfo); it is never passed as a text.
#include "shaped_popup.h"

class BRENNIC_API CSplashScreenEx : public CKvShapedPopup {
  DECLARE_DYNAMIC(CSplashScreenEx)

 public:
  explicit CSplashScreenEx(int autoDelete = 1, HWND parent = nullptr);
  ~CSplashScreenEx() override;

  BOOL Create(HWND parent, LPCTSTR className, LPCTSTR text, DWORD countdownSeconds, DWORD style) override;
  int Show(BOOL modal, int workMs, int countdownSeconds, DWORD framePeriodMs, int fadeMode, int extra) override;
  void Hide(BOOL destroy, int modalResult, int notifyValue);

  void SetBitmapSrcFilePath(LPCTSTR file, BYTE type);
  void SetOkCloseButtonText(LPCTSTR okText, LPCTSTR closeText, int buttonBits, CWnd* context,
                            callbackdef_on_work_noti callback, int code);
  void SetWorkEndedCallback(CWnd* context, callbackdef_on_work_noti callback, UINT code);

  BOOL PreTranslateMessage(MSG* msg) override;

  BYTE m_nSrcType = 0;
  WCHAR m_szSrcPath[kPathSize] = {};
  int m_nButtons = 0;
  CRect m_rcOk{0, 0, 100, 30};
  WCHAR m_szOkText[kBoxTextSize] = {};
  callbackdef_on_work_noti m_pfnCallback = nullptr;
  CWnd* m_pCallbackContext = nullptr;
  int m_nCallbackCode = 0;

 protected:
  bool HasBoxes() const override { return m_nButtons != 0; }
  void DrawBoxes(HDC dc) override;
  void PlaceBoxes(int width, int height) override;
  void OnCountdownEnd() override;
  void OnLButtonDown(UINT flags, CPoint point) override;
};
