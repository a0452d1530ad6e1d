#pragma once
// Controls of Gantt task dialogs and tips: the date-time picker
// (CBCGPDateTimeCtrl, also the flags of date cells), the colour button
// (CBCGPColorButton), the edit (CBCGPEdit) and the tooltip with a label, a
// description and an icon (CBCGPToolTipCtrl). They build on the window
// layer's picker, button, edit and tooltip.
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/ctrls.h"
#include "platform/ui/dc.h"
#include "platform/ui/geometry.h"

// ---- date-time picker ----------------------------------------------------------------------------

// A date and/or time picker over the layer's picker window. Its state flags
// say what it shows (date, time), how it is changed (a drop-down calendar or
// a spin), and whether it has a check box and the box is ticked. Date cells
// of the Gantt grid take the same DTM_DATE / DTM_TIME flags.
class PLATFORM_API CBCGPDateTimeCtrl : public CDateTimeCtrl {
 public:
  enum {
    DTM_SPIN = 0x01,
    DTM_DATE = 0x02,
    DTM_TIME = 0x04,
    DTM_CHECKBOX = 0x08,
    DTM_DROPCALENDAR = 0x10,
    DTM_CHECKED = 0x20,
  };
  static constexpr UINT kAllStates = DTM_SPIN | DTM_DATE | DTM_TIME | DTM_CHECKBOX | DTM_DROPCALENDAR | DTM_CHECKED;

  CBCGPDateTimeCtrl();
  using CWnd::Create;
  // A picker window of the state's kind (the styles follow the state).
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

  // The flags in `mask` take their value from `flags`; the window (when
  // there is one) follows: its display format, and an empty value when a
  // check box is on and not ticked.
  void SetState(UINT flags, UINT mask);
  UINT GetState() const { return state_; }
  // The shown date and time (seconds kept); an invalid date is refused.
  BOOL SetDate(const COleDateTime& date);
  // The value; an invalid date ("null") when the check box is on and not
  // ticked.
  COleDateTime GetDate() const;
  // The display format of the state: "yyyy-MM-dd", "HH:mm" or both.
  CString GetFormat() const;

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  void Apply();
  UINT state_ = DTM_DATE | DTM_TIME | DTM_DROPCALENDAR | DTM_CHECKED;
  COleDateTime date_;
};

// ---- colour button -------------------------------------------------------------------------------

// A push button showing a colour. A click opens a menu of the automatic
// entry (when enabled), a palette of colours and an "Other" entry that opens
// the colour chooser; the choice becomes the button's colour before the
// owner gets the click.
class PLATFORM_API CBCGPColorButton : public CButton {
 public:
  // Command ids of the button's menu (palette entries follow kPaletteCmd).
  enum { kAutomaticCmd = 1, kOtherCmd = 2, kPaletteCmd = 100 };

  CBCGPColorButton();
  // The automatic entry: its label and the colour it stands for.
  void EnableAutomaticButton(LPCTSTR label, COLORREF automatic, BOOL enable = TRUE);
  void EnableOtherButton(LPCTSTR label, BOOL enable = TRUE);
  // A colour equal to the automatic colour (or (COLORREF)-1) shows the
  // automatic entry.
  void SetColor(COLORREF colour);
  // The colour; the automatic colour when the automatic entry is chosen.
  COLORREF GetColor() const;
  BOOL IsAutomatic() const { return automatic_; }
  COLORREF GetAutomaticColor() const { return autoColour_; }
  CString GetAutomaticLabel() const { return autoLabel_; }
  CString GetOtherLabel() const { return otherLabel_; }
  BOOL HasAutomaticButton() const { return autoEnabled_; }
  BOOL HasOtherButton() const { return otherEnabled_; }
  // The palette of the menu.
  static const std::vector<COLORREF>& GetPalette();
  // Opens the menu at the button and applies the choice; FALSE when nothing
  // was chosen.
  virtual BOOL ChooseColor();

  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  // The button draws itself.
  void PreSubclassWindow() override;

 private:
  COLORREF colour_ = 0;
  BOOL automatic_ = FALSE;
  COLORREF autoColour_ = (COLORREF)0xFF000000;
  CString autoLabel_;
  CString otherLabel_;
  BOOL autoEnabled_ = FALSE;
  BOOL otherEnabled_ = FALSE;
  BOOL choosing_ = FALSE;
};

// ---- edit ----------------------------------------------------------------------------------------

// An edit with a prompt shown while it is empty.
class PLATFORM_API CBCGPEdit : public CEdit {
 public:
  void SetPrompt(LPCTSTR prompt);
  CString GetPrompt() const { return prompt_; }
  void PreSubclassWindow() override;

 private:
  CString prompt_;
};

// ---- tooltip -------------------------------------------------------------------------------------

// A tooltip of a label (bold, first line), a description and an icon of its
// own size. When the tip is about to show (TTN_SHOW, reflected from its
// owner), OnShow takes the tool's text as the description
// (SetDescription), asks for the label (GetLabel) and makes the text shown:
// the label, a new line and the description (either alone when the other is
// empty). Derived tips override the four hooks.
class PLATFORM_API CBCGPToolTipCtrl : public CToolTipCtrl, public CObject {
  DECLARE_DYNCREATE(CBCGPToolTipCtrl)

 public:
  CBCGPToolTipCtrl();
  ~CBCGPToolTipCtrl() override;

  virtual void SetDescription(const CString& description);
  CString GetDescription() const { return description_; }
  // No icon by default.
  virtual CSize GetIconSize();
  // The tooltip's window text by default.
  virtual CString GetLabel();
  // Draws the icon into `rect`; FALSE when there is none.
  virtual BOOL OnDrawIcon(CDC* dc, CRect rect);
  // The tip is about to show for the tool of `owner` / `id`.
  virtual void OnShow(NMHDR* hdr, LRESULT* result);

  // What the last show made: the label and the text shown.
  CString GetShownLabel() const { return label_; }
  CString GetShownText() const { return shown_; }
  // Paints the tip as shown into `rect`: the icon, the label and the
  // description; the size it needs.
  CSize Draw(CDC* dc, const CRect& rect);

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 protected:
  CString description_;
  CString label_;
  CString shown_;
};
