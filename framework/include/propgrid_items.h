#pragma once
// Property-grid items bound to a caller's variable of a small fixed type: a
// BYTE shown as a two-state choice or a check box, a BYTE or DWORD chosen from
// the item's constraints, BYTE/WORD/int/DWORD numbers in decimal or hex, and
// option lists (a column of check boxes or radio buttons in the item's row).
//
// Binding, the same for every item:
//   - Set<Value> stores the value, writes it into the bound variable (the
//     number setters only when their write-bound argument is non-zero) and
//     rebuilds the value text;
//   - BindTo<Value>(pointer) replaces the bound pointer; a non-null pointer
//     gets the item's current value (item to variable);
//   - OnBeforeInsert (the grid calls it before the item enters the grid)
//     takes the variable's value when it differs (variable to item; the
//     default-value text stays);
//   - the constructors store the pointer first and then set the initial value
//     through the setter, so the variable gets the initial value too, and the
//     default-value text is the initial value text.
// The variable stays the caller's: an item never frees or touches it after
// its last setter call. Null bound pointers are allowed everywhere.
//
// Value texts and parsing of edited text (SetValue):
//   two-state   true caption when non-zero, else false caption; a text equal
//               to the true caption (case ignored) gives 1, any other 0
//   enum        caption of the constraint whose data is the value (empty when
//               none); a text that is no constraint's caption changes nothing
//   NumberByte  "%i"; a decimal number from the start (blanks, sign), mod 256
//   NumberInt   "%i"; every "," removed, then a decimal number
//   NumberDWord "%u"; every "," removed, then an unsigned decimal number (a
//               '-' negates in 32 bits, above 4294967295 clamps)
//   HexByte     "0x%X"; hex (below), mod 256
//   HexWord     "0x%04X"; hex, mod 65536
//   Option      "%i"; a decimal number (the DWORD item removes "," first);
//               the byte item keeps the low 8 bits
// Hex texts: at most the first 19 characters count; a leading "#", or "0x" /
// "0X", is skipped, then hex digits are read up to the first non-digit (none
// gives 0): "0x1F", "#1F" and "1F" give 31.
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"
#include "platform/kits/propgrid/propgrid_item.h"

namespace propgrid_detail {
// The shared state behind the items' bodies (propgrid_items.cpp).
template <class Item>
struct TwoState;
template <class Item>
struct EnumOps;
template <class Item>
struct NumberOps;
template <class Item>
struct OptionOps;
}  // namespace propgrid_detail

// Declares the item's friends that carry the shared bodies.
#define KV_PROPGRID_ITEM_FRIENDS                  \
  template <class>                                \
  friend struct ::propgrid_detail::TwoState;      \
  template <class>                                \
  friend struct ::propgrid_detail::EnumOps;       \
  template <class>                                \
  friend struct ::propgrid_detail::NumberOps;     \
  template <class>                                \
  friend struct ::propgrid_detail::OptionOps;

// ---------------------------------------------------------------------------
// Two-state items. Constraints: the true caption, then the false caption
// (data 0, image -1); flags 5 (edit box and combo button) with constraint edit
// on. In check-box style (flags 0) the row shows only a box 15 pixels wide at
// the left of the value area: a click in it, a double click anywhere in the
// value area or the space key toggles it (when editing is allowed).

class BRENNIC_API CXTPPropertyGridItemByte : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemByte)
  KV_PROPGRID_ITEM_FRIENDS
 public:
  CXTPPropertyGridItemByte(UINT id, BYTE value, BYTE* bound, LPCTSTR trueText, LPCTSTR falseText);
  CXTPPropertyGridItemByte(LPCTSTR caption, BYTE value, BYTE* bound, LPCTSTR trueText, LPCTSTR falseText);
  ~CXTPPropertyGridItemByte() override;

  void SetValue(CString value) override;
  BOOL OnDrawItemValue(CDC& dc, CRect value) override;
  CString GetViewValue() override;
  BOOL OnLButtonDblClk(UINT flags, CPoint point) override;
  BOOL OnLButtonDown(UINT flags, CPoint point) override;
  BOOL OnKeyDown(UINT key) override;
  void OnBeforeInsert() override;

  virtual void SetBool(BYTE value);
  virtual BYTE GetBool() const;
  virtual void BindToBool(BYTE* bound);

  // 1 when both captions were found among the constraints and replaced; 0 as
  // soon as one is not (the false caption then stays).
  int SetTrueFalseText(LPCTSTR trueText, LPCTSTR falseText);
  void SetCheckBoxStyle(int on);
  int IsCheckBoxStyle() const { return m_bCheckBoxStyle ? 1 : 0; }

 protected:
  int PtInCheckBoxRect(CPoint point);

  BYTE m_bValue = 0;
  BYTE* m_pBindBool = nullptr;
  CString m_strTrueText;
  CString m_strFalseText;
  BOOL m_bCheckBoxStyle = FALSE;
};

// The same two-state item with Byte-named accessors; every constructor
// argument of the caption form has a default.
class BRENNIC_API CXTPPropertyGridItemBoolByte : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemBoolByte)
  KV_PROPGRID_ITEM_FRIENDS
 public:
  CXTPPropertyGridItemBoolByte(UINT id, BYTE value, BYTE* bound, LPCTSTR trueText, LPCTSTR falseText);
  explicit CXTPPropertyGridItemBoolByte(LPCTSTR caption = u"", BYTE value = 0, BYTE* bound = nullptr,
                                        LPCTSTR trueText = u"True", LPCTSTR falseText = u"False");
  ~CXTPPropertyGridItemBoolByte() override;

  void SetValue(CString value) override;
  BOOL OnDrawItemValue(CDC& dc, CRect value) override;
  CString GetViewValue() override;
  BOOL OnLButtonDblClk(UINT flags, CPoint point) override;
  BOOL OnLButtonDown(UINT flags, CPoint point) override;
  BOOL OnKeyDown(UINT key) override;
  void OnBeforeInsert() override;

  virtual void SetByte(BYTE value);
  virtual BYTE GetByte() const;
  virtual void BindToByte(BYTE* bound);

  int SetTrueFalseText(LPCTSTR trueText, LPCTSTR falseText);
  void SetCheckBoxStyle(BYTE on);
  int IsCheckBoxStyle() const { return m_bCheckBoxStyle ? 1 : 0; }

 protected:
  int PtInCheckBoxRect(CPoint point);

  BYTE m_bValue = 0;
  BYTE* m_pBindBool = nullptr;
  CString m_strTrueText;
  CString m_strFalseText;
  BOOL m_bCheckBoxStyle = FALSE;
};

// ---------------------------------------------------------------------------
// Enum items: the value is the data of one constraint (flags 5, constraint
// edit on). A new item has no constraints, so its text stays empty until
// they are added; then OnConstraintsChanged fills the value and default texts.

class BRENNIC_API CXTPPropertyGridItemEnumByte : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemEnumByte)
  KV_PROPGRID_ITEM_FRIENDS
 public:
  // `description` is set when not null.
  CXTPPropertyGridItemEnumByte(UINT id, BYTE value, BYTE* bound, LPCTSTR description = nullptr);
  CXTPPropertyGridItemEnumByte(LPCTSTR caption, BYTE value, BYTE* bound, LPCTSTR description = nullptr);
  ~CXTPPropertyGridItemEnumByte() override;

  void SetValue(CString value) override;
  void OnBeforeInsert() override;
  void OnConstraintsChanged() override;

  // The constraint's data (low byte) becomes the value; null changes nothing.
  virtual void SetEnum(CXTPPropertyGridItemConstraint* constraint);
  virtual void SetEnum(BYTE value);
  virtual BYTE GetEnum() const;
  virtual void BindToEnum(BYTE* bound);

 protected:
  BYTE m_value = 0;
  BYTE* m_pBindEnum = nullptr;
};

class BRENNIC_API CXTPPropertyGridItemEnumDWord : public CXTPPropertyGridItem {
  DECLARE_DYNAMIC(CXTPPropertyGridItemEnumDWord)
  KV_PROPGRID_ITEM_FRIENDS
 public:
  CXTPPropertyGridItemEnumDWord(UINT id, DWORD value, DWORD* bound);
  CXTPPropertyGridItemEnumDWord(LPCTSTR caption, DWORD value, DWORD* bound);
  ~CXTPPropertyGridItemEnumDWord() override;

  void SetValue(CString value) override;
  void OnBeforeInsert() override;
  void OnConstraintsChanged() override;

  virtual void SetEnum(CXTPPropertyGridItemConstraint* constraint);
  virtual void SetEnum(DWORD value);
  virtual DWORD GetEnum() const;
  virtual void BindToEnum(DWORD* bound);

 protected:
  DWORD m_value = 0;
  DWORD* m_pBindEnum = nullptr;
};

// ---------------------------------------------------------------------------
// Number items. SetNumber(value, setDefault, writeBound): stores the value,
// writes the bound variable when writeBound is non-zero, sets the value text
// and, when setDefault is non-zero, the default-value text. Editing calls it
// with (parsed, 0, 1), OnBeforeInsert with (variable, 0, 1).

#define KV_PROPGRID_NUMBER_ITEM(class_name, type)                              \
  class BRENNIC_API class_name : public CXTPPropertyGridItem {                 \
    DECLARE_DYNAMIC(class_name)                                                \
    KV_PROPGRID_ITEM_FRIENDS                                                   \
   public:                                                                     \
    using value_type = type;                                                   \
    class_name(UINT id, type value, type* bound);                              \
    class_name(LPCTSTR caption, type value, type* bound);                      \
    ~class_name() override;                                                    \
    void SetValue(CString value) override;                                     \
    void OnBeforeInsert() override;                                            \
    virtual void SetNumber(type value, int setDefault, int writeBound);        \
    virtual type GetNumber() const;                                            \
    virtual void BindToNumber(type* bound);                                    \
                                                                               \
   protected:                                                                  \
    type m_value = 0;                                                          \
    type* m_pBindNumber = nullptr;                                             \
  };

KV_PROPGRID_NUMBER_ITEM(CXTPPropertyGridItemNumberByte, BYTE)
KV_PROPGRID_NUMBER_ITEM(CXTPPropertyGridItemHexByte, BYTE)
KV_PROPGRID_NUMBER_ITEM(CXTPPropertyGridItemHexWord, WORD)
KV_PROPGRID_NUMBER_ITEM(CXTPPropertyGridItemNumberInt, int)
KV_PROPGRID_NUMBER_ITEM(CXTPPropertyGridItemNumberDWord, DWORD)

// ---------------------------------------------------------------------------
// Option list items: one line per constraint, a check box (check-box style:
// the value is the OR of the checked lines' bit masks) or a radio mark
// (radio style, the default: the value is one line's data). Flags 0, no edit
// box: the list is edited in the row by the mouse (a click or double click
// toggles the line under it) and the keyboard (Up/Down move the focused line,
// Space or Enter toggle it; Tab and Shift+Tab walk into and through the
// lines). The constraints' current index is the focused line (-1 none). A
// disabled constraint or a read-only item cannot be toggled. The row is
// n * (h - 3) + 4 pixels high for n lines (at least 1) and a single-line
// height h.

#define KV_PROPGRID_OPTION_ITEM(class_name, type)                              \
  class BRENNIC_API class_name : public CXTPPropertyGridItem {                 \
    DECLARE_DYNAMIC(class_name)                                                \
    KV_PROPGRID_ITEM_FRIENDS                                                   \
   public:                                                                     \
    using value_type = type;                                                   \
    class_name(UINT id, type value, type* bound);                              \
    class_name(LPCTSTR caption, type value, type* bound);                      \
    ~class_name() override;                                                    \
    void SetValue(CString value) override;                                     \
    BOOL OnDrawItemValue(CDC& dc, CRect value) override;                       \
    int MeasureItem() override;                                                \
    void OnDeselect() override;                                                \
    BOOL OnLButtonDblClk(UINT flags, CPoint point) override;                   \
    BOOL OnLButtonDown(UINT flags, CPoint point) override;                     \
    BOOL OnKeyDown(UINT key) override;                                         \
    void OnBeforeInsert() override;                                            \
    BOOL OnInpaceControlFocus(BOOL forward) override;                          \
    void SetOption(type value);                                                \
    type GetOption() const { return m_value; }                                 \
    void BindToOption(type* bound);                                            \
    void SetCheckBoxStyle(int on) { m_bCheckBoxStyle = on; }                   \
    int IsCheckBoxStyle() const { return m_bCheckBoxStyle; }                   \
                                                                               \
    /* Written directly by the builders after creating the item. */            \
    int m_bCheckBoxStyle = 0;                                                  \
                                                                               \
   protected:                                                                  \
    /* An index past the end is the last line. */                              \
    void ToggleConstraint(type index);                                         \
    type m_value = 0;                                                          \
    type* m_pBindOption = nullptr;                                             \
  };

KV_PROPGRID_OPTION_ITEM(CXTPPropertyGridItemOptionByte, BYTE)
KV_PROPGRID_OPTION_ITEM(CXTPPropertyGridItemOptionDWord, DWORD)
