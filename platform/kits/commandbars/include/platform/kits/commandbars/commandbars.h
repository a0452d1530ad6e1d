#pragma once
// Toolbar controls. A control is made unattached (new CXTPControlComboBox),
// configured, then handed to a toolbar's CXTPControls, which owns it from then
// on. A custom control wraps a child window of the toolbar's owner.
#include <string>
#include <vector>

#include "platform/base/api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class CWnd;
class CXTPControls;

enum XTPControlType {
  xtpControlError = 0,
  xtpControlButton = 1,
  xtpControlComboBox = 5,
  xtpControlEdit = 6,
  xtpControlCustom = 7,
  xtpControlCheckBox = 10,
  xtpControlProgress = 12,
};

enum XTPButtonStyle {
  xtpButtonAutomatic = 0,
  xtpButtonCaption = 1,
  xtpButtonIcon = 2,
  xtpButtonIconAndCaption = 3,
  xtpButtonIconAndCaptionBelow = 4,
  xtpButtonCaptionAndDescription = 5,
};

// Control flags.
#define xtpFlagRightAlign 0x0001
#define xtpFlagSkipFocus 0x0002
#define xtpFlagManualUpdate 0x0008
#define xtpFlagNoMovable 0x0010

// Options of a toolbar edit box (which buttons it shows beside its text).
enum XTPEditOption { xtpEditOptionNone = 0, xtpEditOptionSpin = 1, xtpEditOptionBuddyButton = 2 };

class PLATFORM_API CXTPControl {
 public:
  virtual ~CXTPControl() = default;
  CXTPControl(const CXTPControl&) = delete;
  CXTPControl& operator=(const CXTPControl&) = delete;

  XTPControlType GetType() const { return type_; }
  int GetID() const { return id_; }
  void SetID(int id) { id_ = id; }
  CString GetCaption() const { return caption_; }
  void SetCaption(LPCTSTR caption) { caption_ = caption ? caption : u"", Touch(); }
  CString GetTooltip() const { return tooltip_; }
  void SetTooltip(LPCTSTR tooltip) { tooltip_ = tooltip ? tooltip : u"", Touch(); }
  XTPButtonStyle GetStyle() const { return style_; }
  void SetStyle(XTPButtonStyle style) { style_ = style; }
  int GetWidth() const { return width_; }
  void SetWidth(int width) { width_ = width, Touch(); }
  BOOL IsVisible() const { return visible_; }
  void SetVisible(BOOL visible) { visible_ = visible, Touch(); }
  BOOL GetEnabled() const { return enabled_; }
  void SetEnabled(BOOL enabled) {
    if (enabled_ != enabled) enabled_ = enabled, Touch();
  }
  DWORD GetFlags() const { return flags_; }
  void SetFlags(DWORD flags) { flags_ = flags; }
  CXTPControls* GetControls() const { return parent_; }
  // A separator is drawn before a control that begins a group.
  BOOL GetBeginGroup() const { return beginGroup_; }
  void SetBeginGroup(BOOL beginGroup) { beginGroup_ = beginGroup, Touch(); }
  // Counts the changes a toolbar window shows (text, items, selection, state).
  unsigned GetRevision() const { return revision_; }

 protected:
  explicit CXTPControl(XTPControlType type) : type_(type) {}
  void Touch() { ++revision_; }

 private:
  friend class CXTPControls;
  XTPControlType type_;
  int id_ = 0;
  CString caption_, tooltip_;
  XTPButtonStyle style_ = xtpButtonAutomatic;
  int width_ = 0;
  BOOL visible_ = TRUE;
  BOOL enabled_ = TRUE;
  DWORD flags_ = 0;
  CXTPControls* parent_ = nullptr;
  BOOL beginGroup_ = FALSE;
  unsigned revision_ = 0;
};

// A push button of a toolbar: its command goes to the owner when clicked.
class PLATFORM_API CXTPControlButton : public CXTPControl {
 public:
  CXTPControlButton() : CXTPControl(xtpControlButton) {}
  BOOL GetChecked() const { return checked_; }
  void SetChecked(BOOL checked) {
    if (checked_ != checked) checked_ = checked, Touch();
  }

 private:
  BOOL checked_ = FALSE;
};

// A combo box: a list of texts with item data, a selection and, unless it is a
// drop-down list, an edit text.
class PLATFORM_API CXTPControlComboBox : public CXTPControl {
 public:
  CXTPControlComboBox() : CXTPControl(xtpControlComboBox) {}
  int AddString(LPCTSTR text);
  // Inserts before `index` (-1 or past the end: appends); the new index.
  int InsertString(int index, LPCTSTR text);
  int DeleteItem(int index);
  void ResetContent();
  int GetCount() const { return static_cast<int>(items_.size()); }
  // The text of the item; empty out of range.
  CString GetLBText(int index) const;
  DWORD_PTR GetItemData(int index) const;
  int SetItemData(int index, DWORD_PTR data);
  int GetCurSel() const { return cur_; }
  // Selects an item (-1 clears); CB_ERR (-1) for an index out of range.
  int SetCurSel(int index);
  // The first item from `after` + 1 whose text equals `text` ignoring case; -1 when none.
  int FindStringExact(int after, LPCTSTR text) const;
  BOOL GetDropDownListStyle() const { return dropDownList_; }
  void SetDropDownListStyle(BOOL dropDownList = TRUE) { dropDownList_ = dropDownList, Touch(); }
  int GetDropDownWidth() const { return dropDownWidth_; }
  void SetDropDownWidth(int width) { dropDownWidth_ = width; }
  // The edit text: the selected item's text in a drop-down list.
  CString GetEditText() const;
  void SetEditText(LPCTSTR text) { editText_ = text ? text : u"", Touch(); }

 private:
  struct Item {
    std::u16string text;
    DWORD_PTR data = 0;
  };
  std::vector<Item> items_;
  int cur_ = -1;
  BOOL dropDownList_ = FALSE;
  int dropDownWidth_ = 0;
  std::u16string editText_;
};

class PLATFORM_API CXTPControlEdit : public CXTPControl {
 public:
  CXTPControlEdit() : CXTPControl(xtpControlEdit) {}
  CString GetEditText() const { return text_; }
  void SetEditText(LPCTSTR text) { text_ = text ? text : u"", Touch(); }
  CString GetEditHint() const { return hint_; }
  void SetEditHint(LPCTSTR hint) { hint_ = hint ? hint : u"", Touch(); }
  BOOL GetReadOnly() const { return readOnly_; }
  void SetReadOnly(BOOL readOnly = TRUE) { readOnly_ = readOnly, Touch(); }
  DWORD GetEditStyle() const { return editStyle_; }
  void SetEditStyle(DWORD style) { editStyle_ = style; }
  int GetEditOption() const { return option_; }
  void SetEditOption(int option) { option_ = option; }

 private:
  CString text_, hint_;
  BOOL readOnly_ = FALSE;
  DWORD editStyle_ = 0;
  int option_ = xtpEditOptionNone;
};

class PLATFORM_API CXTPControlCheckBox : public CXTPControl {
 public:
  CXTPControlCheckBox() : CXTPControl(xtpControlCheckBox) {}
  BOOL GetChecked() const { return checked_; }
  void SetChecked(BOOL checked) {
    if (checked_ != checked) checked_ = checked, Touch();
  }

 private:
  BOOL checked_ = FALSE;
};

class PLATFORM_API CXTPControlProgress : public CXTPControl {
 public:
  CXTPControlProgress() : CXTPControl(xtpControlProgress) {}
  void SetRange(int lower, int upper) { lower_ = lower, upper_ = upper, Touch(); }
  void GetRange(int& lower, int& upper) const { lower = lower_, upper = upper_; }
  int GetPos() const { return pos_; }
  void SetPos(int pos) { pos_ = pos < lower_ ? lower_ : pos > upper_ ? upper_ : pos, Touch(); }

 private:
  int lower_ = 0, upper_ = 100, pos_ = 0;
};

// A child window shown in a toolbar; the window stays the caller's.
class PLATFORM_API CXTPControlCustom : public CXTPControl {
 public:
  static CXTPControlCustom* CreateControlCustom(CWnd* control);
  CWnd* GetControl() const { return control_; }

 private:
  CXTPControlCustom() : CXTPControl(xtpControlCustom) {}
  CWnd* control_ = nullptr;
};

// The controls of a toolbar, in order; owns them.
class PLATFORM_API CXTPControls {
 public:
  CXTPControls() = default;
  ~CXTPControls() { RemoveAll(); }
  CXTPControls(const CXTPControls&) = delete;
  CXTPControls& operator=(const CXTPControls&) = delete;

  // Appends the control (taking it), with `id` when it is not 0; the control.
  CXTPControl* Add(CXTPControl* control, int id = 0);
  int GetCount() const { return static_cast<int>(items_.size()); }
  CXTPControl* GetAt(int index) const;
  // The first control with that id (of that type unless xtpControlError); null when none.
  CXTPControl* FindControl(XTPControlType type, int id, BOOL visibleOnly = FALSE) const;
  CXTPControl* FindControl(int id) const { return FindControl(xtpControlError, id); }
  void Remove(CXTPControl* control);
  void RemoveAll();

 private:
  std::vector<CXTPControl*> items_;
};
