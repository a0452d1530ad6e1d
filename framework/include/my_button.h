#pragma once
// CMyButton: a button drawn entirely from caller-supplied skin bitmaps, the
// skinned button of the framework's own dialogs. Created by name as
// "CMyButton" (CRuntimeClass), attached to a template's button (SubclassWindow,
// DDX_Control) or made with the shared Create form of the framework controls.
//
// Contract:
//  - Bitmaps passed to SetSkin are kept as handles, never copied nor deleted;
//    they must outlive the button. The button's own font and border pen are its own.
//  - State word: low four bits are the look (0 normal, 1 pressed from normal,
//    2 pushed, 4 pressed from pushed or checked, 8 checked / pushed in); 0x40
//    disabled. Style word: 1 push-up, 2 pushed (latching), 4 radio, 8 group
//    member, 0x10 check style, 0x20 (with 0x10) a click sets the checked look.
//  - A press inside calls the click callback (context, id, 1, new state, null)
//    and plays the sound; a release inside posts WM_COMMAND (low word = control
//    id) to the owner, or the parent when no owner was given. A release outside
//    posts nothing and puts back the look from before the press.
//  - Creation flags of Create: 0x20 visible, 0x40 disabled, 0x4 radio style
//    (window type BS_AUTORADIOBUTTON before the owner-draw type is applied),
//    0x2 and 0x4000 add the pushed style, 0x2000 the group member style and
//    WS_GROUP, 0x200000 makes the base style pushed instead of push-up. Other
//    bits are ignored; the trailing CWnd* is not used.
//  - Texts printed by SetTextWithInt/SetTextWithDouble are cut at 29 characters
//    (a 30-character buffer with its terminator). Face names are cut at 31.
//  - SetBorderType only stores the border settings; painting never draws that
//    border. SendUserDecision and SetBitmap do nothing and return 0.
//  - Painting happens in WM_PAINT only; images are drawn unscaled at (0, 0).
#include "brennic_api.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"

// The control callback of the framework controls: context, control id, code
// (1 = pressed), value (the new state), spare pointer. The result is not used.
using KvControlCallback = int (*)(void* context, UINT id, int code, int value, void* extra);

class BRENNIC_API CMyButton : public CWnd, public CObject {
  DECLARE_DYNCREATE(CMyButton)

 public:
  explicit CMyButton(CWnd* owner = nullptr);
  ~CMyButton() override;

  void PreSubclassWindow() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* msg) override;

  // pressed -1 takes the normal colour; -1 for normal keeps the DC's colour.
  virtual void SetTextColor(COLORREF normal, COLORREF pressed = CLR_INVALID, BOOL repaint = TRUE);
  virtual int SetBitmap(LPCTSTR path, BYTE mode);  // placeholder of the control interface: 0
  using CWnd::Create;
  virtual BOOL Create(int x, int y, int width, int height, CWnd* parent, UINT id, int flags,
                      CWnd* unused = nullptr);
  virtual BOOL Create(const RECT& rect, CWnd* parent, UINT id, int flags, const CWnd* unused = nullptr);
  virtual void ShowWindow2(int show);
  using CWnd::RedrawWindow;
  virtual BOOL RedrawWindow(BOOL erase);  // invalidates the whole window; 0
  virtual int SendUserDecision(int decision);  // placeholder of the control interface: 0
  // Weight 700 or 400, ANSI character set, Swiss family; TRUE when the font was made.
  virtual BOOL SetFontFace(LPCTSTR face, int height, BOOL bold = FALSE, BYTE italic = 0, BYTE underline = 0,
                           BYTE strikeOut = 0);

  // Images 2 to 6 are drawn (normal, pressed, pushed/checked, pressed checked,
  // disabled); images 1 and 7 are kept only.
  void SetSkin(HBITMAP b1, HBITMAP b2, HBITMAP b3, HBITMAP b4, HBITMAP b5, HBITMAP b6, HBITMAP b7, int mode = 0);
  void SetTextArea(int x, int y, int w, int h, UINT format = 37);
  void SetTextArea(const RECT& rect, UINT format = 37);
  void SetTextAreaWithMargin(const RECT& margins, UINT format = 37);
  void SetTextWithMargin(LPCTSTR text, const RECT& margins, UINT format = 37, BOOL repaint = TRUE);
  void SetText(LPCTSTR text, BOOL repaint = TRUE);
  void SetTextWithInt(int value, BOOL repaint = TRUE);
  void SetTextWithDouble(LPCTSTR format, double value, BOOL repaint = TRUE);

  void SetPushUpButtonStyle() { m_nStyle = 1; }
  void SetPushedButtonStyle() { m_nStyle = 2; }
  void SetRadioButtonStyle(BOOL alone = TRUE) { m_nStyle = alone ? 4 : 12; }
  void SetCheckButtonStyle(BOOL setsCheckedLook = TRUE) { m_nStyle = setsCheckedLook ? 0x30 : 0x10; }
  void SetButtonStyle(int style) { m_nStyle = style; }
  BOOL IsCheckButtonStyle() const { return (m_nStyle & 0x10) ? TRUE : FALSE; }
  BOOL IsRadioButtonStyle() const { return (m_nStyle & 0x4) ? TRUE : FALSE; }

  void SetCheck(int check, BOOL repaint = TRUE, BOOL playSound = FALSE);
  int GetCheck() const { return m_nCheck; }
  // 0: state 0; 1: state 8; other values toggle between 8 (from 0) and 0.
  void SetState(int state, BOOL repaint = TRUE);
  void SetNormalState(BOOL repaint = TRUE) { SetState(0, repaint); }
  int GetState() const { return m_nState; }
  int GetButtonStyle() const { return m_nStyle; }
  // Returns the previous enable state.
  BOOL EnableWindow(BOOL enable = TRUE);

  void SetClickedCallback(CWnd* context, KvControlCallback fn) {
    m_pCallbackContext = context;
    m_pfnClicked = fn;
  }
  // An in-memory wave played on every press with `flags` plus SND_MEMORY (not owned).
  void SetSoundData(BYTE* wave, UINT flags = 1) {
    m_pSound = wave;
    m_nSoundFlags = flags;
  }
  // The play result; 0 without a wave.
  int BtnPlay();
  void SetDrawFocusedRectOnClicked(BOOL on) { m_bDrawFocusOnClick = on; }
  void ShowBorder(BOOL show) { m_bShowBorder = show; }
  void SetBorderType(int width, int corner, COLORREF color, int penStyle);
  void SetDblClickAsPress(BOOL on) { m_bDblClickAsPress = on; }

  void MoveWindow(int x, int y, int w, int h, BOOL repaint = TRUE);
  void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);

  void InitToolTip();
  void SetTooltipText(LPCTSTR text, BOOL activate = TRUE);
  void ActivateTooltip(BOOL activate = TRUE);
  // Adds the balloon style (0x40) to the tooltip; only before it exists. 0.
  int EnableBalloonTooltip();
  CToolTipCtrl* GetToolTip() { return &m_ToolTip; }

  LRESULT OnBMSetCheck(WPARAM wParam, LPARAM lParam);
  LRESULT OnBMGetCheck(WPARAM wParam, LPARAM lParam);

  // Index 1..7 of the image the next paint draws (0 for none), and whether it
  // adds the focus mark; for tests and owners that mirror the look.
  int PaintImageIndex(bool* focusMark = nullptr) const;

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(HDC dc) override;
  void OnKillFocus(CWnd* newWnd) override;
  void OnMouseMove(UINT flags, CPoint point) override;
  void OnLButtonDown(UINT flags, CPoint point) override;
  void OnLButtonUp(UINT flags, CPoint point) override;
  void OnLButtonDblClk(UINT flags, CPoint point) override;

 private:
  bool Inside(CPoint p) const;
  void Press();
  void Repaint();
  HBITMAP Image(int index) const;
  CWnd* Target() const;

 public:
  CWnd* m_pOwner = nullptr;
  UINT m_nID = 0;
  int m_nX = 0;
  int m_nY = 0;
  CRect m_rcWindow;
  HBITMAP m_hBitmap1 = nullptr;
  COLORREF m_crText = CLR_INVALID;
  COLORREF m_crTextPressed = CLR_INVALID;
  CFont* m_pFallbackFont = nullptr;
  int m_nWidth = 0;
  int m_nHeight = 0;
  CFont m_Font;
  DWORD m_dwToolTipStyle = 0;
  CToolTipCtrl m_ToolTip;
  BOOL m_bDblClickAsPress = TRUE;
  int m_nStyle = 1;
  int m_nSavedState = 0;
  int m_nState = 0;
  int m_nCheck = 0;
  int m_nSkinMode = 0;
  BOOL m_bMouseInside = FALSE;
  BOOL m_bClicked = FALSE;
  CWnd* m_pCallbackContext = nullptr;
  KvControlCallback m_pfnClicked = nullptr;
  BOOL m_bShowBorder = FALSE;
  int m_nBorderWidth = 2;
  int m_nPenStyle = 0;
  COLORREF m_crPen = 0xFFC0C0;
  CPen m_BorderPen;
  int m_nCornerW = 5;
  int m_nCornerH = 5;
  BOOL m_bDrawFocusOnClick = TRUE;
  UINT m_nTextFormat = 37;
  CRect m_rcText;
  HBITMAP m_hBitmap2 = nullptr;
  HBITMAP m_hBitmap3 = nullptr;
  HBITMAP m_hBitmap4 = nullptr;
  HBITMAP m_hBitmap5 = nullptr;
  HBITMAP m_hBitmap6 = nullptr;
  HBITMAP m_hBitmap7 = nullptr;
  BYTE* m_pSound = nullptr;
  UINT m_nSoundFlags = 1;
};
