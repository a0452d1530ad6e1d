#pragma once
// The property grid's window-free model: items (a caption, a value text and
// its default, flags, constraints, in-place buttons, child items), their
// categories, and the stock items (bool, number, double, enum, date, colour,
// font, multi-line text) with their value texts and bindings to the caller's
// variables. Items override the On... hooks to draw, edit and react; the grid
// window (propgrid.h) calls them. Qt-free.
#include <memory>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/logfont.h"
#include "platform/base/oledatetime.h"
#include "platform/base/types.h"
#include "platform/sys/runtime_class.h"
#include "platform/ui/dc.h"
#include "platform/ui/geometry.h"

class CXTPPropertyGrid;
class CXTPPropertyGridView;
class CXTPPropertyGridItem;
class CXTPPropertyGridInplaceEdit;

// Item flags: what the value area offers for editing.
enum XTPPropertyGridItemFlags {
  xtpGridItemHasEdit = 1,           // an in-place edit box
  xtpGridItemHasExpandButton = 2,   // a browse ("...") button: OnInplaceButtonDown
  xtpGridItemHasComboButton = 4,    // a drop-down button listing the constraints
};

// Notification codes (WM_NOTIFY record NMXTPPROPERTYGRID and the
// XTPWM_PROPERTYGRID_NOTIFY message, whose wParam is the code and lParam the item).
enum XTPPropertyGridNotify {
  XTP_PGN_SORTORDER_CHANGED = 1,
  XTP_PGN_SELECTION_CHANGED = 2,
  XTP_PGN_ITEMVALUE_CHANGED = 3,
  XTP_PGN_EDIT_CHANGED = 4,
  XTP_PGN_INPLACEBUTTONDOWN = 5,
  XTP_PGN_ITEMEXPANDCHANGED = 6,
  XTP_PGN_DBLCLICK = 7,
  XTP_PGN_RCLICK = 8,
};

// One choice of an item: caption, data, image, enabled state.
class PLATFORM_API CXTPPropertyGridItemConstraint {
 public:
  CString m_strConstraint;
  DWORD_PTR m_dwData = 0;
  int m_nImage = -1;
  int m_nIndex = 0;  // position in its list
  BOOL m_bEnabled = TRUE;

  int GetIndex() const { return m_nIndex; }
  BOOL GetEnabled() const { return m_bEnabled; }
  void SetEnabled(BOOL enabled) { m_bEnabled = enabled; }
};

// The ordered choices of an item and the current one (-1: none).
class PLATFORM_API CXTPPropertyGridItemConstraints {
 public:
  explicit CXTPPropertyGridItemConstraints(CXTPPropertyGridItem* item = nullptr) : m_pItem(item) {}
  CXTPPropertyGridItemConstraints(const CXTPPropertyGridItemConstraints&) = delete;
  CXTPPropertyGridItemConstraints& operator=(const CXTPPropertyGridItemConstraints&) = delete;

  // Appends a choice (a null text gives an empty caption) and tells the item.
  CXTPPropertyGridItemConstraint* AddConstraint(LPCTSTR text, DWORD_PTR data = 0, int image = -1);
  int GetCount() const { return static_cast<int>(m_items.size()); }
  BOOL IsEmpty() const { return m_items.empty(); }
  // The caption at `index`; empty out of range.
  CString GetAt(int index) const;
  // The choice at `index`; null out of range.
  CXTPPropertyGridItemConstraint* GetConstraintAt(int index) const;
  void RemoveAt(int index);
  void RemoveAll();
  // Index of the first choice with this caption (exact) or data; -1 when none.
  int FindConstraint(LPCTSTR text) const;
  int FindConstraint(DWORD_PTR data) const;
  // Index of the first choice whose caption equals `text` ignoring case; -1 when none.
  int FindConstraintNoCase(LPCTSTR text) const;
  int GetCurrent() const { return m_nCurrent; }
  void SetCurrent(int index) { m_nCurrent = (index >= 0 && index < GetCount()) ? index : -1; }
  // The caption of the choice whose data is `data`; empty when none.
  CString GetCaptionOf(DWORD_PTR data) const;
  CXTPPropertyGridItem* GetItem() const { return m_pItem; }

 private:
  void Changed();
  CXTPPropertyGridItem* m_pItem;
  std::vector<std::unique_ptr<CXTPPropertyGridItemConstraint>> m_items;
  int m_nCurrent = -1;
};

// A button drawn at the right of an item's value area; a click calls the
// item's OnInplaceButtonDown with it.
class PLATFORM_API CXTPPropertyGridInplaceButton {
 public:
  explicit CXTPPropertyGridInplaceButton(UINT id, LPCTSTR caption = nullptr) : m_nID(id), m_strCaption(caption ? caption : u"") {}
  virtual ~CXTPPropertyGridInplaceButton() = default;
  UINT GetID() const { return m_nID; }
  CString GetCaption() const { return m_strCaption; }
  void SetCaption(LPCTSTR caption) { m_strCaption = caption ? caption : u""; }
  // Width in pixels: 15, or the caption's width and a margin.
  int GetWidth() const { return m_nWidth; }
  void SetWidth(int width) { m_nWidth = width; }
  BOOL GetEnabled() const { return m_bEnabled; }
  void SetEnabled(BOOL enabled) { m_bEnabled = enabled; }
  CXTPPropertyGridItem* GetItem() const { return m_pItem; }

  UINT m_nID;
  CString m_strCaption;
  int m_nWidth = 15;
  BOOL m_bEnabled = TRUE;
  CXTPPropertyGridItem* m_pItem = nullptr;
};

// Up and down arrows (one in-place button): a click in the upper half steps
// the item's number up by one, in the lower half down, kept within
// [minimum, maximum]; the new text goes to the item's OnValueChanged.
class PLATFORM_API CXTPPropertyGridInplaceSpinButton : public CXTPPropertyGridInplaceButton {
 public:
  static constexpr UINT kID = 0xE0F1;
  CXTPPropertyGridInplaceSpinButton(int minimum, int maximum) : CXTPPropertyGridInplaceButton(kID) {
    SetRange(minimum, maximum);
  }
  void SetRange(int minimum, int maximum);
  int GetMinimum() const { return m_nMin; }
  int GetMaximum() const { return m_nMax; }
  // The number one step from the one `text` starts with, in range.
  int Step(const CString& text, BOOL up) const;

 private:
  int m_nMin = 0;
  int m_nMax = 100;
};

class PLATFORM_API CXTPPropertyGridInplaceButtons {
 public:
  explicit CXTPPropertyGridInplaceButtons(CXTPPropertyGridItem* item) : m_pItem(item) {}
  CXTPPropertyGridInplaceButtons(const CXTPPropertyGridInplaceButtons&) = delete;
  CXTPPropertyGridInplaceButtons& operator=(const CXTPPropertyGridInplaceButtons&) = delete;
  // Takes the button over (null: nothing) and returns it.
  CXTPPropertyGridInplaceButton* AddButton(CXTPPropertyGridInplaceButton* button);
  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  CXTPPropertyGridInplaceButton* GetAt(int index) const;
  CXTPPropertyGridInplaceButton* Find(UINT id) const;
  void Remove(CXTPPropertyGridInplaceButton* button);
  void RemoveAll() { m_buttons.clear(); }

 private:
  CXTPPropertyGridItem* m_pItem;
  std::vector<std::unique_ptr<CXTPPropertyGridInplaceButton>> m_buttons;
};

// The child items of an item, or the categories of a grid; owns them.
class PLATFORM_API CXTPPropertyGridItems {
 public:
  CXTPPropertyGridItems() = default;
  CXTPPropertyGridItems(const CXTPPropertyGridItems&) = delete;
  CXTPPropertyGridItems& operator=(const CXTPPropertyGridItems&) = delete;
  ~CXTPPropertyGridItems();
  int GetCount() const { return static_cast<int>(m_items.size()); }
  CXTPPropertyGridItem* GetAt(int index) const;
  // Depth-first search of these items and their children.
  CXTPPropertyGridItem* FindItem(UINT id) const;
  CXTPPropertyGridItem* FindItem(LPCTSTR caption) const;
  int IndexOf(const CXTPPropertyGridItem* item) const;
  void Clear();

 private:
  friend class CXTPPropertyGridItem;
  friend class CXTPPropertyGrid;
  void Insert(int index, CXTPPropertyGridItem* item);
  CXTPPropertyGridItem* Detach(CXTPPropertyGridItem* item);  // removes without deleting
  std::vector<CXTPPropertyGridItem*> m_items;
};

// Colours and image of an item's caption or value (XTP_DEFAULT: the grid's).
#ifndef XTP_PROPERTYGRID_COLOR_DEFAULT
#define XTP_PROPERTYGRID_COLOR_DEFAULT ((COLORREF)-1)
#endif
struct PLATFORM_API CXTPPropertyGridItemMetrics {
  COLORREF m_clrFore = XTP_PROPERTYGRID_COLOR_DEFAULT;
  COLORREF m_clrBack = XTP_PROPERTYGRID_COLOR_DEFAULT;
  int m_nImage = -1;
  BOOL m_bBold = FALSE;
};

class PLATFORM_API CXTPPropertyGridItem : public CObject {
  DECLARE_DYNAMIC(CXTPPropertyGridItem)

 public:
  // A text item (value `value`, bound to `bind` when given: the value is
  // written into it on every change, and read from it when inserted).
  explicit CXTPPropertyGridItem(UINT id, LPCTSTR value = nullptr, CString* bind = nullptr);
  explicit CXTPPropertyGridItem(LPCTSTR caption, LPCTSTR value = nullptr, CString* bind = nullptr);
  ~CXTPPropertyGridItem() override;

  // ---- identity and texts ------------------------------------------------------
  UINT GetID() const { return m_nID; }
  void SetID(UINT id) { m_nID = id; }
  CString GetCaption() const { return m_strCaption; }
  void SetCaption(LPCTSTR caption);
  CString GetDescription() const { return m_strDescription; }
  void SetDescription(LPCTSTR description);
  CString GetValue() const { return m_strValue; }
  // Takes an edited or programmatic value text (typed items parse it).
  virtual void SetValue(CString value);
  CString GetDefaultValue() const { return m_strDefaultValue; }
  void SetDefaultValue(LPCTSTR value) { m_strDefaultValue = value ? value : u""; }
  // Back to the default value text (through SetValue).
  void ResetValue() { SetValue(m_strDefaultValue); }
  // A value that differs from the default (drawn bold).
  virtual BOOL IsValueChanged() const { return m_strValue != m_strDefaultValue; }
  // The text drawn in the value area (the mask in password mode).
  virtual CString GetViewValue();
  void BindToString(CString* bind);
  CString* GetBindString() const { return m_pBindString; }

  // ---- state --------------------------------------------------------------------
  UINT GetFlags() const { return m_nFlags; }
  void SetFlags(UINT flags);
  virtual BOOL GetReadOnly() const { return m_bReadOnly; }
  void SetReadOnly(BOOL readOnly = TRUE);
  BOOL IsHidden() const { return m_bHidden; }
  void SetHidden(BOOL hidden);
  virtual void SetVisible(BOOL visible) { SetHidden(!visible); }
  BOOL IsVisible() const;  // not hidden and every parent expanded
  BOOL IsExpanded() const { return m_bExpanded; }
  void Expand();
  void Collapse();
  BOOL IsExpandable() const;  // has visible children
  BOOL IsCategory() const { return m_bCategory; }
  BOOL IsSelected() const;
  void Select();
  // Password mode: the value is drawn and edited as `mask` characters.
  void SetPasswordMask(TCHAR mask = u'*');
  BOOL IsPasswordMask() const { return m_bPassword; }
  TCHAR GetPasswordMask() const { return m_chPassword; }
  // Edit-box style of the in-place editor (ES_MULTILINE 0x4, ES_AUTOVSCROLL 0x40, ES_WANTRETURN 0x1000 ...).
  void SetEditStyle(DWORD style) { m_dwEditStyle = style; }
  DWORD GetEditStyle() const { return m_dwEditStyle; }
  BOOL IsMultiLine() const { return (m_dwEditStyle & 0x4) != 0; }
  // Lines of the row (1 or more; the row is that many lines high in variable-height grids).
  void SetMultiLinesCount(int lines);
  int GetMultiLinesCount() const { return m_nLinesCount; }
  // Constraint edit on: the edit box is read-only; the value is chosen from
  // the constraints (drop-down, double click or Enter steps to the next one).
  void SetConstraintEdit(BOOL on) { m_bConstraintEdit = on; }
  BOOL GetConstraintEdit() const { return m_bConstraintEdit; }
  // On: an edited text that is no constraint's caption is refused.
  void SetEditLimitedToConstraints(BOOL on) { m_bLimitToConstraints = on; }
  BOOL GetEditLimitedToConstraints() const { return m_bLimitToConstraints; }
  // Own row height in pixels (0: the grid's).
  void SetHeight(int height) { m_nHeight = height > 0 ? height : 0; }
  int GetHeight() const { return m_nHeight; }
  // Item data of the caller.
  void SetItemData(DWORD_PTR data) { m_dwData = data; }
  DWORD_PTR GetItemData() const { return m_dwData; }
  CXTPPropertyGridItemMetrics* GetMetrics(BOOL valueMetrics, BOOL create = TRUE);

  // ---- tree ---------------------------------------------------------------------
  // Adds `item` (taken over; null: nothing) as the last child, inserting it
  // into the grid when this item is in one; returns it.
  CXTPPropertyGridItem* AddChildItem(CXTPPropertyGridItem* item);
  CXTPPropertyGridItem* InsertChildItem(int index, CXTPPropertyGridItem* item);
  BOOL HasChilds() const { return m_pChilds->GetCount() > 0; }
  CXTPPropertyGridItems* GetChilds() const { return m_pChilds.get(); }
  CXTPPropertyGridItem* GetParentItem() const { return m_pParent; }
  // Indent level: 0 for top-level categories.
  int GetIndent() const { return m_nIndent; }
  // Removes the item from its parent (or grid) and deletes it.
  void Remove();
  // The grid view (null before the item is in a grid) and grid.
  CXTPPropertyGridView* GetGrid() const { return m_pGrid; }
  CXTPPropertyGrid* GetPropertyGrid() const;
  CXTPPropertyGridItemConstraints* GetConstraints() const { return m_pConstraints.get(); }
  CXTPPropertyGridInplaceButtons* GetInplaceButtons() const { return m_pInplaceButtons.get(); }
  // Adds a spin button over [minimum, maximum] (swapped when reversed) and returns it.
  CXTPPropertyGridInplaceSpinButton* AddSpinButton(int minimum, int maximum);
  // Row index in the view's visible rows; -1 when not shown.
  int GetIndex() const;

  // ---- geometry (client coordinates of the grid view; empty when not shown) -------
  CRect GetItemRect() const;
  virtual CRect GetValueRect();
  // Redraws the item's row.
  void RedrawItem();
  // The row height for a grid whose line height is `lineHeight`: the item's
  // own height or `lineHeight`, times the line count (multi-line).
  int GetSingleLineHeight() const;
  virtual int MeasureItem();

  // ---- hooks ----------------------------------------------------------------------
  // The value changed by editing: applies it (SetValue), then tells the owner (code 3).
  virtual void OnValueChanged(CString value);
  // Asked before an edit starts or a value is applied; FALSE refuses it.
  virtual BOOL OnRequestEdit();
  // An edited text before it is applied; FALSE refuses it.
  virtual BOOL OnAfterEdit(CString& value);
  virtual void OnCancelEdit() {}
  // Draws the value in `rect`; TRUE when the item drew it (else the grid draws the text).
  virtual BOOL OnDrawItemValue(CDC& dc, CRect rect);
  // Draws one line of the drop-down list; FALSE lets the grid draw it.
  virtual BOOL OnDrawItemConstraint(CDC* dc, CXTPPropertyGridItemConstraint* constraint, CRect rect, BOOL selected);
  virtual void OnSelect();
  virtual void OnDeselect();
  // Mouse on the row (client point of the grid view); TRUE when handled.
  virtual BOOL OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonUp(UINT flags, CPoint point) {}
  virtual BOOL OnLButtonDblClk(UINT flags, CPoint point);
  virtual void OnRButtonDown(UINT flags, CPoint point) {}
  // Keys on the selected row; TRUE when consumed.
  virtual BOOL OnKeyDown(UINT vk);
  virtual BOOL OnChar(UINT ch);
  // A browse, combo or own in-place button was pressed.
  virtual void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button);
  // Tab or Shift+Tab moves the focus through the row's own controls; TRUE
  // keeps the focus in the item.
  virtual BOOL OnInpaceControlFocus(BOOL forward) { return FALSE; }
  // Called before the item enters a grid (bound items read their variable).
  virtual void OnBeforeInsert();
  // Called once the item is in a grid (items create their child rows here).
  virtual void OnAddChildItem() {}
  virtual void OnConstraintsChanged() {}
  // The row index changed (scroll or tree change), also when the row left
  // the list (GetIndex() is then -1).
  virtual void OnIndexChanged() {}
  // The in-place edit box of the item (the grid's shared one by default).
  virtual CXTPPropertyGridInplaceEdit& GetInplaceEdit();
  // Steps the value to the next (enabled) constraint; FALSE when none.
  BOOL SelectNextConstraint();

  // ---- fields (derived items may use them) ----------------------------------------
 protected:
  friend class CXTPPropertyGrid;
  friend class CXTPPropertyGridView;
  friend class CXTPPropertyGridItems;
  void Init();
  // Sets the value text without parsing (items' setters call it).
  void SetValueText(const CString& text);
  void SetGridRecursive(CXTPPropertyGridView* grid, CXTPPropertyGridItem* parent, int indent);
  void NotifyStructure();

 public:
  UINT m_nID = 0;
  CString m_strCaption;
  CString m_strDescription;
  CString m_strValue;
  CString m_strDefaultValue;
  UINT m_nFlags = xtpGridItemHasEdit;
  BOOL m_bReadOnly = FALSE;
  BOOL m_bHidden = FALSE;
  BOOL m_bExpanded = FALSE;
  BOOL m_bCategory = FALSE;
  BOOL m_bPassword = FALSE;
  TCHAR m_chPassword = u'*';
  BOOL m_bConstraintEdit = FALSE;
  BOOL m_bLimitToConstraints = FALSE;
  DWORD m_dwEditStyle = 0x80;  // ES_AUTOHSCROLL
  int m_nLinesCount = 1;
  int m_nHeight = 0;
  int m_nIndent = 0;
  int m_nRowIndex = -1;  // the view's row, or -1
  DWORD_PTR m_dwData = 0;
  CString* m_pBindString = nullptr;
  CXTPPropertyGridItem* m_pParent = nullptr;
  CXTPPropertyGridView* m_pGrid = nullptr;
  std::unique_ptr<CXTPPropertyGridItems> m_pChilds;
  std::unique_ptr<CXTPPropertyGridItemConstraints> m_pConstraints;
  std::unique_ptr<CXTPPropertyGridInplaceButtons> m_pInplaceButtons;
  std::unique_ptr<CXTPPropertyGridItemMetrics> m_pCaptionMetrics;
  std::unique_ptr<CXTPPropertyGridItemMetrics> m_pValueMetrics;
};

// A category row: a bold caption over its child items, no value.
class PLATFORM_API CXTPPropertyGridItemCategory : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemCategory)
 public:
  explicit CXTPPropertyGridItemCategory(LPCTSTR caption);
  explicit CXTPPropertyGridItemCategory(UINT id);
};

// Two states shown as the true and false captions ("True", "False"), chosen
// from the drop-down or stepped by double click; bound to a BOOL.
class PLATFORM_API CXTPPropertyGridItemBool : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemBool)
 public:
  explicit CXTPPropertyGridItemBool(UINT id, BOOL value = FALSE, BOOL* bind = nullptr);
  explicit CXTPPropertyGridItemBool(LPCTSTR caption, BOOL value = FALSE, BOOL* bind = nullptr);
  virtual void SetBool(BOOL value);
  virtual BOOL GetBool() const { return m_bValue; }
  virtual void BindToBool(BOOL* bind);
  // Replaces both captions (null: unchanged); FALSE when a caption is no longer found.
  BOOL SetTrueFalseText(LPCTSTR trueText, LPCTSTR falseText);
  CString GetTrueText() const { return m_strTrueText; }
  CString GetFalseText() const { return m_strFalseText; }
  // Space toggles the selected item.
  BOOL OnKeyDown(UINT vk) override;
  void SetValue(CString value) override;
  void OnBeforeInsert() override;

 protected:
  void InitBool(BOOL value);
  BOOL m_bValue = FALSE;
  BOOL* m_pBindBool = nullptr;
  CString m_strTrueText = u"True";
  CString m_strFalseText = u"False";
};

// A whole number ("%d"), bound to a long.
class PLATFORM_API CXTPPropertyGridItemNumber : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemNumber)
 public:
  explicit CXTPPropertyGridItemNumber(UINT id, long value = 0, long* bind = nullptr);
  explicit CXTPPropertyGridItemNumber(LPCTSTR caption, long value = 0, long* bind = nullptr);
  virtual void SetNumber(long value);
  virtual long GetNumber() const { return m_nValue; }
  virtual void BindToNumber(long* bind);
  void SetValue(CString value) override;
  void OnBeforeInsert() override;
  // The number at the start of `text` (blanks and a sign allowed; none: 0).
  static long ParseNumber(LPCTSTR text);

 protected:
  long m_nValue = 0;
  long* m_pBindNumber = nullptr;
};

// A floating-point number in a printf format (default "%0.2f"), bound to a double.
class PLATFORM_API CXTPPropertyGridItemDouble : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemDouble)
 public:
  explicit CXTPPropertyGridItemDouble(UINT id, double value = 0, LPCTSTR format = nullptr, double* bind = nullptr);
  explicit CXTPPropertyGridItemDouble(LPCTSTR caption, double value = 0, LPCTSTR format = nullptr,
                                      double* bind = nullptr);
  virtual void SetDouble(double value);
  virtual double GetDouble() const { return m_fValue; }
  virtual void BindToDouble(double* bind);
  // A printf format with one floating-point conversion (null: "%0.2f").
  void SetFormat(LPCTSTR format);
  CString GetFormat() const { return m_strFormat; }
  void SetValue(CString value) override;
  void OnBeforeInsert() override;
  CString FormatDouble(double value) const;
  // The number at the start of `text` (blanks, sign, fraction, exponent; none: 0).
  static double ParseDouble(LPCTSTR text);

 protected:
  double m_fValue = 0;
  double* m_pBindDouble = nullptr;
  CString m_strFormat = u"%0.2f";
};

// One of the constraints (its data is the value, its caption the text), bound to an int.
class PLATFORM_API CXTPPropertyGridItemEnum : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemEnum)
 public:
  explicit CXTPPropertyGridItemEnum(UINT id, int value = 0, int* bind = nullptr);
  explicit CXTPPropertyGridItemEnum(LPCTSTR caption, int value = 0, int* bind = nullptr);
  virtual void SetEnum(int value);
  virtual void SetEnum(CXTPPropertyGridItemConstraint* constraint);
  virtual int GetEnum() const { return m_nValue; }
  virtual void BindToEnum(int* bind);
  void SetValue(CString value) override;
  void OnBeforeInsert() override;
  void OnConstraintsChanged() override;

 protected:
  int m_nValue = 0;
  int* m_pBindEnum = nullptr;
};

// A date in a strftime-like format (%Y %m %d %y %b; default "%Y-%m-%d"), bound to a COleDateTime.
class PLATFORM_API CXTPPropertyGridItemDate : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemDate)
 public:
  CXTPPropertyGridItemDate(UINT id, const COleDateTime& value, COleDateTime* bind = nullptr);
  CXTPPropertyGridItemDate(LPCTSTR caption, const COleDateTime& value, COleDateTime* bind = nullptr);
  virtual void SetDate(const COleDateTime& value);
  virtual COleDateTime GetDate() const { return m_oleDate; }
  virtual void BindToDate(COleDateTime* bind);
  void SetDateFormat(LPCTSTR format);
  CString GetDateFormat() const { return m_strFormat; }
  // Reads year, month and day in the order of the format's fields; FALSE when
  // the text does not give a valid date.
  BOOL ParseDateTime(COleDateTime& result, LPCTSTR text) const;
  void SetValue(CString value) override;
  void OnBeforeInsert() override;

 protected:
  COleDateTime m_oleDate;
  COleDateTime* m_pBindDate = nullptr;
  CString m_strFormat = u"%Y-%m-%d";
};

// A colour shown as "R; G; B" (decimal) with a swatch, bound to a COLORREF.
class PLATFORM_API CXTPPropertyGridItemColor : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemColor)
 public:
  explicit CXTPPropertyGridItemColor(UINT id, COLORREF value = 0, COLORREF* bind = nullptr);
  explicit CXTPPropertyGridItemColor(LPCTSTR caption, COLORREF value = 0, COLORREF* bind = nullptr);
  virtual void SetColor(COLORREF value);
  virtual COLORREF GetColor() const { return m_clrValue; }
  virtual void BindToColor(COLORREF* bind);
  static CString RGBToString(COLORREF clr);
  // "R; G; B" (missing parts 0, each kept to 0..255).
  static COLORREF StringToRGB(LPCTSTR text);
  void SetValue(CString value) override;
  BOOL OnDrawItemValue(CDC& dc, CRect rect) override;
  void OnBeforeInsert() override;

 protected:
  COLORREF m_clrValue = 0;
  COLORREF* m_pBindColor = nullptr;
};

// A font shown as "Face; N pt" (points at 96 pixels an inch); the value is read-only text.
class PLATFORM_API CXTPPropertyGridItemFont : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemFont)
 public:
  CXTPPropertyGridItemFont(UINT id, const LOGFONT& font);
  CXTPPropertyGridItemFont(LPCTSTR caption, const LOGFONT& font);
  virtual void SetFont(const LOGFONT& font);
  void GetFont(LOGFONT* font) const;
  const LOGFONT& GetFont() const { return m_lfValue; }
  static CString FontToString(const LOGFONT& font);
  void SetValue(CString value) override;
  // The browse button opens the font chooser; a chosen font becomes the value.
  void OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) override;

 protected:
  LOGFONT m_lfValue{};
};

// A text of several lines: the row shows the first line, the editor all of them.
// A text in a fixed pattern: `mask` holds '0' where a digit goes and the
// pattern's own characters elsewhere; `literal` is the pattern as shown
// before input, whose `prompt` characters stand for the digits not typed. An
// edited text is taken when it is empty or has the mask's length with a
// digit or the prompt at each '0' and the mask's character everywhere else.
class PLATFORM_API CXTPPropertyGridItemMaskEdit : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemMaskEdit)
 public:
  explicit CXTPPropertyGridItemMaskEdit(UINT id, LPCTSTR value = nullptr, CString* bind = nullptr);
  explicit CXTPPropertyGridItemMaskEdit(LPCTSTR caption, LPCTSTR value = nullptr, CString* bind = nullptr);
  void SetMask(LPCTSTR mask, LPCTSTR literal, TCHAR prompt = u'_');
  CString GetMask() const { return m_strMask; }
  CString GetLiteral() const { return m_strLiteral; }
  TCHAR GetPromptChar() const { return m_chPrompt; }
  BOOL OnAfterEdit(CString& value) override;

 private:
  CString m_strMask;
  CString m_strLiteral;
  TCHAR m_chPrompt = u'_';
};

class PLATFORM_API CXTPPropertyGridItemMultilineString : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemMultilineString)
 public:
  explicit CXTPPropertyGridItemMultilineString(UINT id, LPCTSTR value = nullptr, CString* bind = nullptr);
  explicit CXTPPropertyGridItemMultilineString(LPCTSTR caption, LPCTSTR value = nullptr, CString* bind = nullptr);
};
