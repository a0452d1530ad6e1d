#pragma once
// Property-grid items that put a real control, a dialog or a popup into their
// row: a push button, a check box, a slider, a spin button, an IP-address
// field, an upper-case editor, colour popups, file, folder and icon pickers, a
// small choice menu and an edit stub. Every in-place control is a child window
// of the grid view (CXTPPropertyGridView), created when the item is selected
// (or drawn) and destroyed or hidden when it is deselected, hidden or removed.
//
// Colour texts of the two colour items here: six hex digits RRGGBB ("010203"
// for red 1, green 2, blue 3); a text is read as one hex number up to the
// first non-hex character ("#00FF00" gives black).
//
// IP address: the value text is the dotted address "a.b.c.d"; a bound UINT64
// holds the address in its low 32 bits (a << 24 | b << 16 | c << 8 | d; the
// high 32 bits are left as they are).
//
// The pickers go through the platform's file dialog and folder browser (and
// so through their test hooks): on OK the chosen path goes to OnValueChanged.
#include <functional>
#include <memory>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/propgrid/propgrid.h"
#include "platform/kits/propgrid/propgrid_controls.h"
#include "platform/kits/propgrid/propgrid_item.h"
#include "platform/kits/report/report_popups.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"

class CCustomItemButton;
class CCustomItemCheckBox;
class CCustomItemSlider;
class CCustomItemSpin;
class CCustomItemColor;
class CXTPPropertyGridItemColorCustom;

// ---- in-place controls -------------------------------------------------------------

// The button of CCustomItemButton: a click toggles the item.
class BRENNIC_API CInplaceButton : public CXTPButton {
 public:
  CCustomItemButton* m_pItem = nullptr;
  // BN_CLICKED reflected from the grid view.
  void OnClicked();
  BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// The check box of CCustomItemCheckBox: BM_SETCHECK sets the item.
class BRENNIC_API CInplaceCheckBox : public CButton {
 public:
  CCustomItemCheckBox* m_pItem = nullptr;
  COLORREF m_clrBack = static_cast<COLORREF>(-1);
  CBrush m_brBack;
  LRESULT OnCheck(WPARAM wParam, LPARAM lParam);
  HBRUSH CtlColor(CDC* dc, UINT kind);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// The slider of CCustomItemSlider: each pre-paint reads its position.
class BRENNIC_API CInplaceSlider : public CSliderCtrl {
 public:
  CCustomItemSlider* m_pItem = nullptr;
  COLORREF m_clrBack = static_cast<COLORREF>(-1);
  CBrush m_brBack;
  int m_nValue = -1;  // the last position seen
  HBRUSH CtlColor(CDC* dc, UINT kind);
  void OnCustomDraw(NMHDR* nmhdr, LRESULT* result);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// The spin button of CCustomItemSpin.
class BRENNIC_API CCustomItemSpinInplaceButton : public CSpinButtonCtrl {
 public:
  CCustomItemSpin* m_pItem = nullptr;
  void OnDeltapos(NMHDR* nmhdr, LRESULT* result);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

// An editor that types upper case.
class BRENNIC_API CInplaceUpperCase : public CXTPPropertyGridInplaceEdit {
 public:
  void OnChar(UINT ch, UINT repeat, UINT flags) override;
  // The first typed character (that opened the editor) in upper case too.
  void SetTypedText(const CString& typed) override;
};

// The colour popup of CCustomItemColor: a pick is an edit of the item.
class BRENNIC_API CCustomItemColorPopup : public CXTPColorPopup {
 public:
  CCustomItemColor* m_pItem = nullptr;
  LRESULT OnSelEndOK(WPARAM color, LPARAM lParam) override;
};

// The colour popup of CXTPPropertyGridItemColorCustom: a pick sets the colour
// without a change notification.
class BRENNIC_API CXTPPropertyGridItemColorPicker : public CXTPColorPopup {
 public:
  CXTPPropertyGridItemColorCustom* m_pItem = nullptr;
  LRESULT OnSelEndOK(WPARAM color, LPARAM lParam) override;
};

// ---- items ----------------------------------------------------------------------------

// A push button in the value area (or, full-row, over the whole row); a click
// toggles the checked state and reports the value as changed.
class BRENNIC_API CCustomItemButton : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CCustomItemButton)
 public:
  CCustomItemButton(CString caption, BOOL fullRow, BOOL checked);
  ~CCustomItemButton() override;

  BOOL OnDrawItemValue(CDC& dc, CRect rect) override;
  void SetVisible(BOOL visible) override;
  void OnIndexChanged() override;
  BOOL IsValueChanged() const override;
  BOOL GetBool() const { return m_bValue; }
  void SetBool(BOOL value);
  CInplaceButton& GetButton() { return m_wndButton; }
  // The button's rectangle in the grid view (empty when the row is not shown).
  CRect GetButtonRect();

 protected:
  friend class CInplaceButton;
  void CreateButton();

  CInplaceButton m_wndButton;
  CString m_strButtonText;
  BOOL m_bValue;
  BOOL m_bFullRowButton;
  CFont m_fntButton;
};

// A real check box left of the value text while the item is selected.
class BRENNIC_API CCustomItemCheckBox : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CCustomItemCheckBox)
 public:
  explicit CCustomItemCheckBox(CString caption);
  ~CCustomItemCheckBox() override;

  CRect GetValueRect() override;
  BOOL OnDrawItemValue(CDC& dc, CRect rect) override;
  void OnSelect() override;
  void OnDeselect() override;
  // A scroll or tree change moves the box with its row.
  void OnIndexChanged() override;
  BOOL IsValueChanged() const override;
  BOOL GetBool() const { return m_bValue; }
  void SetBool(BOOL value);
  CInplaceCheckBox& GetCheckBox() { return m_wndCheckBox; }

 protected:
  friend class CInplaceCheckBox;
  CRect GetCheckBoxRect();
  CInplaceCheckBox m_wndCheckBox;
  BOOL m_bValue = FALSE;
};

// A number with a slider (0 to 100) right of its label while selected.
class BRENNIC_API CCustomItemSlider : public CXTPPropertyGridItemNumber {
  DECLARE_DYNAMIC(CCustomItemSlider)
 public:
  explicit CCustomItemSlider(CString caption);
  ~CCustomItemSlider() override;

  void OnSelect() override;
  void OnDeselect() override;
  // A scroll or tree change moves the slider with its row.
  void OnIndexChanged() override;
  CInplaceSlider& GetSlider() { return m_wndSlider; }

 protected:
  friend class CInplaceSlider;
  CRect GetSliderRect();
  CInplaceSlider m_wndSlider;
  int m_nWidth = 0;  // the number label's width in pixels
};

// A number with a spin button (0 to 100) at the row's right end while selected.
class BRENNIC_API CCustomItemSpin : public CXTPPropertyGridItemNumber {
  DECLARE_DYNAMIC(CCustomItemSpin)
 public:
  explicit CCustomItemSpin(CString caption);
  ~CCustomItemSpin() override;

  CRect GetValueRect() override;
  void OnSelect() override;
  void OnDeselect() override;
  // A scroll or tree change moves the spin with its row.
  void OnIndexChanged() override;
  CCustomItemSpinInplaceButton& GetSpin() { return m_wndSpin; }

 protected:
  friend class CCustomItemSpinInplaceButton;
  CRect GetSpinRect();
  CCustomItemSpinInplaceButton m_wndSpin;
};

// A dotted IP address edited in the window layer's IP-address control.
class BRENNIC_API CCustomItemIPAddress : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CCustomItemIPAddress)
 public:
  class BRENNIC_API CInplaceEditIPAddress : public CXTPPropertyGridInplaceEdit {
   public:
    BOOL CreateEditWindow(DWORD style, const RECT& rect, CWnd* parent, UINT id) override;
  };

  explicit CCustomItemIPAddress(CString caption);
  // The address (a << 24 | b << 16 | c << 8 | d) and a variable holding it in
  // its low 32 bits (null: none); the variable gets the address at once.
  CCustomItemIPAddress(CString caption, DWORD address, UINT64* bound);
  ~CCustomItemIPAddress() override;

  CXTPPropertyGridInplaceEdit& GetInplaceEdit() override;
  // Edited or given text: a dotted address (missing or bad parts 0, each
  // part kept to 0..255); the bound variable's low 32 bits are written.
  void SetValue(CString value) override;
  void OnBeforeInsert() override;
  void SetAddress(DWORD address);
  DWORD GetAddress() const { return m_dwAddress; }
  // Binds the variable (null unbinds); a non-null variable gets the address.
  void BindToAddress(UINT64* bound);
  UINT64* GetBindAddress() const { return m_pBindAddress; }
  static CString AddressToString(DWORD address);
  static DWORD StringToAddress(LPCTSTR text);

 protected:
  CInplaceEditIPAddress m_wndEdit;
  DWORD m_dwAddress = 0;
  UINT64* m_pBindAddress = nullptr;
};

// A text typed in upper case.
class BRENNIC_API CCustomItemUpperCase : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CCustomItemUpperCase)
 public:
  explicit CCustomItemUpperCase(CString caption);
  ~CCustomItemUpperCase() override;
  CXTPPropertyGridInplaceEdit& GetInplaceEdit() override;

 protected:
  CInplaceUpperCase m_wndEdit;
};

// A colour as RRGGBB with a colour popup on the combo button.
class BRENNIC_API CCustomItemColor : public CXTPPropertyGridItemColor {
  DECLARE_DYNAMIC(CCustomItemColor)
 public:
  CCustomItemColor(CString caption, COLORREF color);
  ~CCustomItemColor() override;

  void SetValue(CString value) override;
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;
  void SetColor(COLORREF color) override;
  static CString RGBToString(COLORREF color);
  static COLORREF StringToRGB(LPCTSTR text);
  // The popup opened last (null before the first).
  CCustomItemColorPopup* GetPopup() const { return m_pPopup.get(); }

 protected:
  COLORREF m_clr = 0;
  std::unique_ptr<CCustomItemColorPopup> m_pPopup;
};

// A colour as RRGGBB bound to a COLORREF, with a colour popup that sets it.
class BRENNIC_API CXTPPropertyGridItemColorCustom : public CXTPPropertyGridItemColor {
  DECLARE_DYNAMIC(CXTPPropertyGridItemColorCustom)
 public:
  CXTPPropertyGridItemColorCustom(CString caption, COLORREF color, COLORREF* bound);
  ~CXTPPropertyGridItemColorCustom() override;

  void SetValue(CString value) override;
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;
  void SetColor(COLORREF color) override;
  void OnBeforeInsert() override;
  static CString RGBToString(COLORREF color);
  static COLORREF StringToRGB(LPCTSTR text);
  CXTPPropertyGridItemColorPicker* GetPopup() const { return m_pPopup.get(); }

 protected:
  COLORREF m_clr = 0;
  std::unique_ptr<CXTPPropertyGridItemColorPicker> m_pPopup;
};

// An icon (a copy owned by the item) drawn in the value area; the browse
// button loads another from an .ico file.
class BRENNIC_API CCustomItemIcon : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CCustomItemIcon)
 public:
  CCustomItemIcon(CString caption, HICON icon);
  ~CCustomItemIcon() override;
  BOOL OnDrawItemValue(CDC& dc, CRect rect) override;
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;
  HICON GetIcon() const { return m_hIcon; }

 protected:
  HICON m_hIcon = nullptr;
};

// The receiver of a custom-button item's result: called with the item's
// 32-bit value, 0 and 1 after the button gave a text; the result is ignored.
class BRENNIC_API CPropGridButtonTarget {
 public:
  virtual ~CPropGridButtonTarget() = default;
  virtual int OnPropGridButtonResult(DWORD value, int reserved, int changed) = 0;
};

// The button callback of a custom-button item: the item's context, its 32-bit
// value, its text buffer (kTextChars characters, NUL included), a pointer (0)
// and an out integer (starts 0, not read). Non-zero: the buffer's text
// becomes the item's value.
typedef int (*propgrid_custom_button_fn)(DWORD context, DWORD* value, TCHAR* text, void* reserved, int32_t* out);

// A text with an edit box and a browse button (flags 3). The button runs the
// owner's handler when one is attached (SetButtonHandler); otherwise, with a
// callback and a non-zero context, the callback fills the item's text buffer
// and a non-zero result makes that text the value (OnValueChanged), tells the
// target (when set) and repaints the grid. With neither nothing happens.
class BRENNIC_API CXTPPropertyGridItemCustomButton : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemCustomButton)
 public:
  static constexpr int kTextChars = 30;
  CXTPPropertyGridItemCustomButton(UINT id, LPCTSTR value, CString* bound);
  CXTPPropertyGridItemCustomButton(LPCTSTR caption, LPCTSTR value, CString* bound);
  ~CXTPPropertyGridItemCustomButton() override;
  void SetButtonHandler(std::function<void(CXTPPropertyGridItemCustomButton*)> handler) {
    m_onButton = std::move(handler);
  }
  void SetButtonCallback(DWORD context, propgrid_custom_button_fn callback) {
    m_dwContext = context;
    m_pfnButton = callback;
  }
  void SetButtonTarget(CPropGridButtonTarget* target) { m_pTarget = target; }
  void SetButtonValue(DWORD value) { m_dwValue = value; }
  DWORD GetButtonValue() const { return m_dwValue; }
  const TCHAR* GetButtonText() const { return m_szText; }
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;

 private:
  std::function<void(CXTPPropertyGridItemCustomButton*)> m_onButton;
  TCHAR m_szText[kTextChars] = {};
  DWORD m_dwValue = 0;
  DWORD m_dwContext = 0;
  CPropGridButtonTarget* m_pTarget = nullptr;
  propgrid_custom_button_fn m_pfnButton = nullptr;
};

// A combo button that opens a menu of three choices.
class BRENNIC_API CCustomItemMenu : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CCustomItemMenu)
 public:
  explicit CCustomItemMenu(CString caption);
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;
};

// A value with the choice "<Edit...>", which shows the edit dialog's stub.
class BRENNIC_API CCustomItemEdit : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CCustomItemEdit)
 public:
  CCustomItemEdit(CString caption, CString value);
  void OnValueChanged(CString value) override;
};

// A file path bound to a CString; the browse button opens a file dialog.
class BRENNIC_API CCustomItemFileBox : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CCustomItemFileBox)
 public:
  CCustomItemFileBox(CString caption, CString value, CString* bound);
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;
};

// A folder path bound to a CString; the browse button opens the shell's folder browser.
class BRENNIC_API CCustomItemFolderBox : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CCustomItemFolderBox)
 public:
  CCustomItemFolderBox(CString caption, CString value, CString* bound);
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;

 protected:
  TCHAR m_szPath[262] = {};
};

// A file path (images, XML or any file) bound to a CString.
class BRENNIC_API CXTPPropertyGridItemFile : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemFile)
 public:
  CXTPPropertyGridItemFile(UINT id, LPCTSTR value, CString* bound);
  CXTPPropertyGridItemFile(LPCTSTR caption, LPCTSTR value, CString* bound);
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;
};

// A folder path bound to a CString, chosen in the toolkit's browse dialog.
class BRENNIC_API CXTPPropertyGridItemPath : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemPath)
 public:
  CXTPPropertyGridItemPath(UINT id, LPCTSTR value, CString* bound);
  CXTPPropertyGridItemPath(LPCTSTR caption, LPCTSTR value, CString* bound);
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;
  // The browse flags the dialog was given last (0x25 once browsed).
  UINT GetBrowseFlags() const { return m_nBrowseFlags; }

 protected:
  UINT m_nBrowseFlags = 0;
};
