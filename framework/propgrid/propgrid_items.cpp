// Bound value items and option list items of the property grid.
#include "propgrid_items.h"

#include "platform/base/tchar.h"
#include "platform/kits/propgrid/propgrid.h"

namespace {

// Hex texts of the hex items: a working copy of at most 19 characters, a
// leading "#" or "0x"/"0X" skipped, then hex digits up to the first other
// character. The sum wraps, so its low bits are exact for any length.
DWORD ReadHexText(const CString& text) {
  // The prefix counts towards the 19 characters. "0x1F" skips two, then gives 1 and 1 * 16 + 15 =
  // 31. An empty text, or one whose first character after the prefix is no hex digit, gives 0.
  CString work = text.Left(19);
  const TCHAR* p = work.GetString();
  if (*p == u'#') {
    ++p;
  } else if (p[0] == u'0' && (p[1] == u'x' || p[1] == u'X')) {
    p += 2;
  }
  DWORD value = 0;
  for (;; ++p) {
    const TCHAR c = *p;
    DWORD digit;
    if (c >= u'0' && c <= u'9') {
      digit = static_cast<DWORD>(c - u'0');
    } else if (c >= u'a' && c <= u'f') {
      digit = static_cast<DWORD>(c - u'a' + 10);
    } else if (c >= u'A' && c <= u'F') {
      digit = static_cast<DWORD>(c - u'A' + 10);
    } else {
      break;
    }
    // Each digit pushes the older ones up by four bits, so a ninth digit drops the first:
    // "123456789" ends as 0x23456789.
    value = (value << 4) | digit;
  }
  return value;
}

// Thousands separators are not part of the number.
CString WithoutCommas(CString text) {
  // Works on the by-value copy, leaving the caller's text as it was: "1,234,567" becomes
  // "1234567".
  text.Replace(u",", u"");
  return text;
}

// The text forms and readers of the number items, one per class.
template <class Item>
struct NumberForm;

template <>
struct NumberForm<CXTPPropertyGridItemNumberByte> {
  static CString Text(BYTE v) {
    CString s;
    s.Format(u"%i", static_cast<int>(v));
    return s;
  }
  // Keeps the low eight bits of the parsed number, so "300" reads as 300 - 256 = 44 and is then
  // shown as "44".
  static BYTE Read(const CString& t) { return static_cast<BYTE>(ttoi(t.GetString())); }
};

template <>
struct NumberForm<CXTPPropertyGridItemHexByte> {
  static CString Text(BYTE v) {
    CString s;
    // No leading zeros here: 10 becomes "0xA". ReadHexText accepts any number of digits, so the
    // missing zero does not matter on the way back.
    s.Format(u"0x%X", static_cast<unsigned>(v));
    return s;
  }
  static BYTE Read(const CString& t) { return static_cast<BYTE>(ReadHexText(t)); }
};

template <>
struct NumberForm<CXTPPropertyGridItemHexWord> {
  static CString Text(WORD v) {
    CString s;
    // Writes the high and low byte with two digits each, which fixes the width at four: 10 becomes
    // "0x000A".
    s.Format(u"0x%02X%02X", static_cast<unsigned>(v >> 8), static_cast<unsigned>(v & 0xFF));
    return s;
  }
  // Only the low 16 bits survive the cast: "0x12345" reads as 0x2345.
  static WORD Read(const CString& t) { return static_cast<WORD>(ReadHexText(t)); }
};

template <>
struct NumberForm<CXTPPropertyGridItemNumberInt> {
  static CString Text(int v) {
    CString s;
    s.Format(u"%i", v);
    return s;
  }
  // ttoi stops at the first character that is not a digit, so "1,234" would read as 1 if the
  // commas stayed.
  static int Read(const CString& t) { return ttoi(WithoutCommas(t).GetString()); }
};

// Unsigned both ways, so values above 2147483647 show and read back.
template <>
struct NumberForm<CXTPPropertyGridItemNumberDWord> {
  static CString Text(DWORD v) {
    CString s;
    s.Format(u"%u", static_cast<unsigned>(v));
    return s;
  }
  static DWORD Read(const CString& t) {
    // tcstoul covers the upper half of the range, which a signed reader such as ttoi cannot
    // represent.
    return static_cast<DWORD>(tcstoul(WithoutCommas(t).GetString(), nullptr, 10));
  }
};

template <>
struct NumberForm<CXTPPropertyGridItemOptionByte> {
  // Borrows the number item's form, so an option value of 5 is the plain text "5".
  static CString Text(BYTE v) { return NumberForm<CXTPPropertyGridItemNumberByte>::Text(v); }
  static BYTE Read(const CString& t) { return static_cast<BYTE>(ttoi(t.GetString())); }
};

// The value text is "%i" as the owner has always received it; the reader
// takes that signed form and the unsigned one alike (a '-' negates in 32
// bits), so every DWORD reads back.
template <>
struct NumberForm<CXTPPropertyGridItemOptionDWord> {
  static CString Text(DWORD v) {
    CString s;
    // For example 4294967295 is written as "-1", and Read turns "-1" back into 4294967295.
    s.Format(u"%i", static_cast<int>(v));
    return s;
  }
  static DWORD Read(const CString& t) {
    return static_cast<DWORD>(tcstoul(WithoutCommas(t).GetString(), nullptr, 10));
  }
};

// Editing is allowed on an item that is not read-only.
BOOL AllowEdit(const CXTPPropertyGridItem& item) { return !item.GetReadOnly(); }

// Null while the item is in no view, so callers test the result before painting.
CXTPPropertyGridPaintManager* PaintManagerOf(const CXTPPropertyGridItem& item) {
  CXTPPropertyGridView* view = item.GetGrid();
  return view ? view->GetPaintManager() : nullptr;
}

// The value text of an item chosen from its constraints; the list's current
// choice follows it, as the drop-down list opens on it.
// (The platform's own SetValue, not the item's parsing one.)
void ShowChoice(CXTPPropertyGridItem& item, const CString& text) { item.CXTPPropertyGridItem::SetValue(text); }

}  // namespace

namespace propgrid_detail {

// ---------------------------------------------------------------------------
// Two-state items.
template <class Item>
struct TwoState {
  // The captions have to be stored before Set, which shows one of them, and the default is taken
  // after it, so that a new item counts as being at its default. As the constructors have already
  // stored the bound pointer, Set also writes the start value to the bound variable.
  static void Init(Item& item, BYTE value, LPCTSTR trueText, LPCTSTR falseText) {
    item.m_strTrueText = trueText ? trueText : u"";
    item.m_strFalseText = falseText ? falseText : u"";
    Set(item, value);
    item.SetFlags(xtpGridItemHasEdit | xtpGridItemHasComboButton);
    CXTPPropertyGridItemConstraints* list = item.GetConstraints();
    // Exactly two entries are added, which is what lets LButtonDblClk toggle by stepping to the
    // next constraint.
    list->AddConstraint(item.m_strTrueText, 0, -1);
    list->AddConstraint(item.m_strFalseText, 0, -1);
    item.SetConstraintEdit(TRUE);
    item.SetDefaultValue(item.GetValue());
    item.m_bCheckBoxStyle = FALSE;
  }

  // The byte is kept as given, not reduced to 0 or 1: a 2 shows the true caption and stays 2 in
  // both the item and the bound variable.
  static void Set(Item& item, BYTE value) {
    item.m_bValue = value;
    if (item.m_pBindBool) *item.m_pBindBool = value;
    ShowChoice(item, value ? item.m_strTrueText : item.m_strFalseText);
  }

  // Binding copies the item's value into the variable, not the other way round. A value that the
  // owner stores there afterwards is picked up by Pull when the item is inserted.
  static void Bind(Item& item, BYTE* bound) {
    item.m_pBindBool = bound;
    if (bound) *bound = item.m_bValue;
  }

  // The variable's value when it differs, through the item's setter.
  template <class Setter>
  static void Pull(Item& item, Setter set) {
    // The setter comes in as a member pointer because the two classes name it differently, SetBool
    // and SetByte.
    if (item.m_pBindBool && *item.m_pBindBool != item.m_bValue) (item.*set)(*item.m_pBindBool);
  }

  // Ignores case. Any text that is not the true caption counts as false, including an empty or
  // unknown one.
  template <class Setter>
  static void Parse(Item& item, const CString& text, Setter set) {
    (item.*set)(text.CompareNoCase(item.m_strTrueText) == 0 ? 1 : 0);
  }

  // With the flags at 0 the item has neither an edit field nor a combo button; the box itself
  // becomes the control. Switching back restores the flags that Init had set.
  static void SetCheckBox(Item& item, BOOL on) {
    item.m_bCheckBoxStyle = on;
    item.SetFlags(on ? 0u : static_cast<UINT>(xtpGridItemHasEdit | xtpGridItemHasComboButton));
  }

  // Only the displayed text is emptied, so that no caption is drawn beside the box. GetValue still
  // returns the stored caption.
  static CString ViewValue(Item& item) {
    if (item.m_bCheckBoxStyle) return CString();
    return item.CXTPPropertyGridItem::GetViewValue();
  }

  static BOOL Draw(Item& item, CDC& dc, CRect value) {
    if (!item.m_bCheckBoxStyle) return item.CXTPPropertyGridItem::OnDrawItemValue(dc, value);
    CXTPPropertyGridPaintManager* paint = PaintManagerOf(item);
    CRect box = value;
    // The width of 15 has to match CheckBoxRect, or the clickable area and the drawn box drift
    // apart.
    box.right = box.left + 15;
    // Without a paint manager nothing is drawn, yet TRUE is still returned and the base drawing is
    // not used instead.
    if (paint) paint->DrawCheckMark(&dc, box, AllowEdit(item), item.m_bValue ? TRUE : FALSE);
    return TRUE;
  }

  static CRect CheckBoxRect(Item& item) {
    CRect rc = item.GetValueRect();
    rc.right = rc.left + 15;
    return rc;
  }

  static int PtInCheckBox(Item& item, CPoint point) { return CheckBoxRect(item).PtInRect(point) ? 1 : 0; }

  static BOOL LButtonDown(Item& item, UINT flags, CPoint point) {
    if (!item.CXTPPropertyGridItem::OnLButtonDown(flags, point)) return FALSE;
    // A single click has to land on the box itself. It is passed to the double-click handler,
    // which holds the toggle, so mouse and keyboard share one path.
    if (item.m_bCheckBoxStyle && AllowEdit(item) && PtInCheckBox(item, point)) item.OnLButtonDblClk(flags, point);
    return TRUE;
  }

  static BOOL LButtonDblClk(Item& item, UINT flags, CPoint point) {
    // A double click counts anywhere in the value area, not just on the box. If the item is
    // read-only or not in check-box style, the base class handles it.
    if (item.m_bCheckBoxStyle && AllowEdit(item) && item.GetValueRect().PtInRect(point)) {
      item.Select();
      item.SelectNextConstraint();  // the toggle
      return TRUE;
    }
    return item.CXTPPropertyGridItem::OnLButtonDblClk(flags, point);
  }

  static BOOL KeyDown(Item& item, UINT key) {
    if (!item.m_bCheckBoxStyle || !AllowEdit(item) || key != VK_SPACE) return FALSE;
    // The centre of the value rectangle is passed because LButtonDblClk tests that the point lies
    // inside that rectangle before it toggles.
    item.OnLButtonDblClk(0, item.GetValueRect().CenterPoint());
    return TRUE;
  }

  // Replaces one caption: the constraint with the old caption takes the new
  // one, and so does the value text when it showed the old caption.
  static bool Retitle(Item& item, CString& caption, LPCTSTR replacement) {
    // The order matters: the list lookup and the comparison with the value text both need the old
    // caption, so `caption` is replaced after them. When the old caption is not in the list,
    // nothing is changed.
    CXTPPropertyGridItemConstraints* list = item.GetConstraints();
    const int index = list->FindConstraint(caption);
    if (index < 0) return false;
    if (item.GetValue() == caption) item.SetValueText(replacement);
    caption = replacement;
    list->GetConstraintAt(index)->m_strConstraint = replacement;
    return true;
  }

  // Returns 1 only when both captions were found and replaced. A null text is refused before
  // anything is touched.
  static int SetTrueFalse(Item& item, LPCTSTR trueText, LPCTSTR falseText) {
    if (!trueText || !falseText) return 0;
    if (!Retitle(item, item.m_strTrueText, trueText)) return 0;
    if (!Retitle(item, item.m_strFalseText, falseText)) return 0;
    return 1;
  }
};

// ---------------------------------------------------------------------------
// Enum items.
template <class Item>
struct EnumOps {
  using T = decltype(Item::m_value);

  // Run from a constructor, usually before the owner has added constraints, so there may be no
  // caption to show yet. ConstraintsChanged fills in the text and the default later.
  static void Init(Item& item, T value) {
    Set(item, value);
    item.SetFlags(xtpGridItemHasEdit | xtpGridItemHasComboButton);
    item.SetConstraintEdit(TRUE);
    item.SetDefaultValue(item.GetValue());
  }

  static CString CaptionOf(Item& item, T value) {
    return item.GetConstraints()->GetCaptionOf(static_cast<DWORD_PTR>(value));
  }

  // Sets the value even when the list has no entry for it; value and variable change, and the text
  // is whatever CaptionOf returns.
  static void Set(Item& item, T value) {
    item.m_value = value;
    if (item.m_pBindEnum) *item.m_pBindEnum = value;
    ShowChoice(item, CaptionOf(item, value));
  }

  // Takes the caption from the chosen entry instead of searching by value. If two entries carry
  // the same data, the one picked is the one shown. A null entry changes nothing.
  static void SetConstraint(Item& item, CXTPPropertyGridItemConstraint* c) {
    if (!c) return;
    item.m_value = static_cast<T>(c->m_dwData);
    if (item.m_pBindEnum) *item.m_pBindEnum = item.m_value;
    ShowChoice(item, c->m_strConstraint);
  }

  static void Parse(Item& item, const CString& text) {
    CXTPPropertyGridItemConstraints* list = item.GetConstraints();
    const int index = list->FindConstraint(text);
    // A text that matches no entry leaves the value, the variable and the shown caption as they
    // were.
    if (index >= 0) item.SetEnum(list->GetConstraintAt(index));
  }

  // The item's value wins at the moment of binding and overwrites the variable; null ends the
  // binding.
  static void Bind(Item& item, T* bound) {
    item.m_pBindEnum = bound;
    if (bound) *bound = item.m_value;
  }

  static void Pull(Item& item) {
    if (item.m_pBindEnum && *item.m_pBindEnum != item.m_value) item.SetEnum(*item.m_pBindEnum);
  }

  // Acts only while the value text is empty, as after a construction without constraints. With
  // value 2, adding an entry for 1 still finds no caption; adding the one for 2 shows it and makes
  // it the default. Later list changes no longer alter the text.
  static void ConstraintsChanged(Item& item) {
    if (!item.GetValue().IsEmpty()) return;
    const CString caption = CaptionOf(item, item.m_value);
    if (caption.IsEmpty()) return;
    ShowChoice(item, caption);
    item.SetDefaultValue(caption);
  }
};

// ---------------------------------------------------------------------------
// Number items.
template <class Item>
struct NumberOps {
  using T = typename Item::value_type;

  // With writeBound 0 the item changes but the variable does not. If the two then differ when the
  // item is inserted, Pull takes the variable's value back.
  static void Set(Item& item, T value, int setDefault, int writeBound) {
    item.m_value = value;
    if (item.m_pBindNumber && writeBound) *item.m_pBindNumber = value;
    const CString text = NumberForm<Item>::Text(value);
    // The item's own SetValue would parse this text and call SetNumber again without end. As the
    // text is built from the stored number, typed input is normalised: "1,234" in an int item is
    // shown as "1234".
    item.SetValueText(text);
    if (setDefault) item.SetDefaultValue(text);
  }

  // The current number is written to the new variable at once, so whatever it held before is lost.
  static void Bind(Item& item, T* bound) {
    item.m_pBindNumber = bound;
    if (bound) *bound = item.m_value;
  }

  static void Pull(Item& item) {
    // Passes setDefault 0, so a value changed through the variable does not become the default.
    if (item.m_pBindNumber && *item.m_pBindNumber != item.m_value) item.SetNumber(*item.m_pBindNumber, 0, 1);
  }
};

// ---------------------------------------------------------------------------
// Option list items.
template <class Item>
struct OptionOps {
  using T = typename Item::value_type;

  // The flags of 0 leave out the edit field and the combo button; the value changes through the
  // drawn entries, in Toggle. The default is read after SetOption has produced the text.
  static void Init(Item& item, T value) {
    item.SetOption(value);
    item.SetFlags(0);
    item.SetDefaultValue(item.GetValue());
  }

  // Stores any value, even one that matches no entry; Draw then simply shows no radio mark set.
  static void Set(Item& item, T value) {
    item.m_value = value;
    if (item.m_pBindOption) *item.m_pBindOption = value;
    item.SetValueText(NumberForm<Item>::Text(value));
  }

  // As with the other item kinds, the item's value replaces the variable's at binding, and later
  // changes to the variable are taken over by Pull at insertion.
  static void Bind(Item& item, T* bound) {
    item.m_pBindOption = bound;
    if (bound) *bound = item.m_value;
  }

  static void Pull(Item& item) {
    if (item.m_pBindOption && *item.m_pBindOption != item.m_value) item.SetOption(*item.m_pBindOption);
  }

  static int Count(Item& item) { return item.GetConstraints()->GetCount(); }

  // Check boxes treat the data as a bit mask, radio marks compare the whole value. With value 5,
  // the boxes for 1 and 4 are checked and the one for 2 is not; as radio marks only data 5 would
  // be. In check-box style an entry with data 0 is never checked.
  static bool Checked(Item& item, DWORD data) {
    const DWORD value = static_cast<DWORD>(item.m_value);
    return item.m_bCheckBoxStyle ? (value & data) != 0 : value == data;
  }

  // One line per entry, each three pixels lower than a normal line, plus four for the margins:
  // three entries at a line height of 17 need 3 * 14 + 4 = 46. An empty list still takes one line.
  static int Measure(Item& item) {
    const int h = item.GetSingleLineHeight();
    int n = Count(item);
    if (n < 1) n = 1;
    return n * (h - 3) + 4;
  }

  static BOOL Draw(Item& item, CDC& dc, CRect rc) {
    CXTPPropertyGridItemConstraints* list = item.GetConstraints();
    const int n = list->GetCount();
    CXTPPropertyGridPaintManager* paint = PaintManagerOf(item);
    if (n == 0 || !paint) return TRUE;
    // The division cannot fail, as an empty list has returned above. For a rectangle 46 high with
    // three entries this gives 43 / 3 = 14.
    const int lineHeight = (rc.bottom - rc.top - 3) / n;
    const BOOL itemEnabled = !item.GetReadOnly();
    CFont* font = paint->GetItemFont(&item, TRUE);
    CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.GetTextColor();
    COLORREF disabled = paint->m_clrDisabledText;
    // A disabled colour of -1 means that none is set, so the read-only colour stands in for it.
    if (disabled == static_cast<COLORREF>(-1)) disabled = paint->m_clrReadOnlyText;
    // The focus frame needs the keyboard focus on the grid window itself, not just a selected
    // item, and it goes around the list's current entry.
    const bool focused = item.IsSelected() && item.GetGrid() && ::GetFocus() == item.GetGrid()->GetSafeHwnd();
    for (int i = 0; i < n; ++i) {
      CXTPPropertyGridItemConstraint* c = list->GetConstraintAt(i);
      const int top = rc.top + 2 + i * lineHeight;
      const int bottom = top + lineHeight;
      const int middle = (top + bottom) / 2;
      const BOOL enabled = itemEnabled && c->m_bEnabled;
      // A square of 13 by 13 pixels centred on the line. With rc.top 100 and lines of 14, the
      // second entry spans 116 to 130, its middle is 123 and the mark runs from 116 to 129.
      const CRect mark(rc.left - 1, middle - 7, rc.left + 12, middle + 6);
      const BOOL checked = Checked(item, static_cast<DWORD>(c->m_dwData)) ? TRUE : FALSE;
      if (item.m_bCheckBoxStyle) {
        paint->DrawCheckMark(&dc, mark, enabled, checked);
      } else {
        paint->DrawRadioMark(&dc, mark, enabled, checked);
      }
      CRect text(rc.left + 14, top, rc.right, bottom);
      dc.SetTextColor(enabled ? paint->m_clrText : disabled);
      dc.DrawText(c->m_strConstraint, &text, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_LEFT);
      if (focused && i == list->GetCurrent()) {
        const CSize extent = dc.GetTextExtent(c->m_strConstraint);
        const CRect focus(text.left - 1, top, text.left + extent.cx + 2, bottom);
        dc.DrawFocusRect(&focus);
      }
    }
    // Colour, background mode and font are put back because the device context belongs to the
    // caller.
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    if (oldFont) dc.SelectObject(oldFont);
    return TRUE;
  }

  // Mouse and keyboard both end here. The new value is worked out first and travels as text
  // through OnAfterEdit and OnValueChanged, like an edit typed by the user, so m_value is not
  // written directly.
  static void Toggle(Item& item, T index) {
    CXTPPropertyGridItemConstraints* list = item.GetConstraints();
    const int n = list->GetCount();
    if (n == 0) return;
    // An index past the end means the last entry. LButtonDown can produce one when the division
    // leaves spare pixels at the bottom.
    int i = static_cast<DWORD>(index) >= static_cast<DWORD>(n) ? n - 1 : static_cast<int>(index);
    CXTPPropertyGridItemConstraint* c = list->GetConstraintAt(i);
    if (!c || !c->m_bEnabled || !item.OnRequestEdit()) return;
    const T data = static_cast<T>(c->m_dwData);
    T next;
    if (item.m_bCheckBoxStyle) {
      // If any bit of the entry is set, all of its bits are cleared; otherwise all are set. Value
      // 5 with data 4 becomes 1, and with data 2 becomes 7.
      next = (item.m_value & data) ? static_cast<T>(item.m_value & ~data) : static_cast<T>(item.m_value | data);
    } else {
      next = data;
    }
    CString text = NumberForm<Item>::Text(next);
    // The current entry moves only after the edit was accepted, so a refusal leaves both the value
    // and the focus frame where they were.
    if (!item.OnAfterEdit(text)) return;
    list->SetCurrent(i);
    item.OnValueChanged(text);
  }

  // The macro also routes double clicks here, so the second press of a quick pair toggles again
  // instead of being lost.
  static BOOL LButtonDown(Item& item, UINT flags, CPoint point) {
    if (!item.CXTPPropertyGridItem::OnLButtonDown(flags, point)) return FALSE;
    const int n = Count(item);
    if (n == 0 || !AllowEdit(item)) return TRUE;
    CRect rc = item.GetValueRect();
    // Leaves out two pixels at the top and one at the bottom, which also keeps the row calculation
    // below from going negative.
    const CRect hit(rc.left, rc.top + 2, rc.right, rc.bottom - 1);
    if (!hit.PtInRect(point)) return TRUE;
    // With a height of 46 and three entries a line is 14; a click 32 pixels below the top gives
    // (32 - 2) / 14 = 2, the third entry. The minimum of 1 avoids dividing by zero when the area
    // is too low for its entries.
    int lineHeight = (rc.bottom - rc.top - 2) / n;
    if (lineHeight < 1) lineHeight = 1;
    item.ToggleConstraint(static_cast<T>((point.y - (rc.top + 2)) / lineHeight));
    return TRUE;
  }

  static BOOL KeyDown(Item& item, UINT key) {
    if (!AllowEdit(item)) return FALSE;
    CXTPPropertyGridItemConstraints* list = item.GetConstraints();
    const int current = list->GetCurrent();
    const int n = list->GetCount();
    // Until FocusEntry or a click has made an entry current, the keys are left to the caller.
    if (current < 0 || current >= n) return FALSE;
    switch (key) {
      case VK_DOWN:
        // Arrow keys move only the current entry and leave the value alone. At either end the key
        // still counts as handled, so the focus stays inside the item.
        if (current < n - 1) list->SetCurrent(current + 1);
        item.RedrawItem();
        return TRUE;
      case VK_UP:
        if (current > 0) list->SetCurrent(current - 1);
        item.RedrawItem();
        return TRUE;
      case VK_SPACE:
      case VK_RETURN:
        item.ToggleConstraint(static_cast<T>(current));
        return TRUE;
      default:
        return FALSE;
    }
  }

  // Steps through the entries one call at a time. With three entries and none current, forward
  // calls go to 0, 1 and 2, and the fourth returns FALSE; backward starts at 2.
  static BOOL FocusEntry(Item& item, BOOL forward) {
    CXTPPropertyGridItemConstraints* list = item.GetConstraints();
    const int n = list->GetCount();
    if (n == 0 || !AllowEdit(item)) return FALSE;
    const int current = list->GetCurrent();
    if (current < 0) {
      list->SetCurrent(forward ? 0 : n - 1);
    } else if (forward && current < n - 1) {
      list->SetCurrent(current + 1);
    } else if (!forward && current > 0) {
      list->SetCurrent(current - 1);
    } else {
      // FALSE tells the caller that there is no further entry in this direction; the current entry
      // stays as it is.
      return FALSE;
    }
    item.RedrawItem();
    return TRUE;
  }

  static void Deselect(Item& item) {
    item.CXTPPropertyGridItem::OnDeselect();
    CXTPPropertyGridItemConstraints* list = item.GetConstraints();
    // Clearing the current entry removes the focus frame and makes the next FocusEntry start from
    // an end again. The test avoids a needless redraw.
    if (list->GetCurrent() != -1) {
      list->SetCurrent(-1);
      item.RedrawItem();
    }
  }
};

}  // namespace propgrid_detail

using propgrid_detail::EnumOps;
using propgrid_detail::NumberOps;
using propgrid_detail::OptionOps;
using propgrid_detail::TwoState;

// ---------------------------------------------------------------------------
// The two two-state classes share every body; they differ in the names of
// their accessors and the type of the check-box flag.
#define KV_TWO_STATE_BODIES(cls, SetName, GetName, BindName, FlagType)                              \
  IMPLEMENT_DYNAMIC(cls, CXTPPropertyGridItem)                                                     \
  cls::cls(UINT id, BYTE value, BYTE* bound, LPCTSTR trueText, LPCTSTR falseText)                  \
      : CXTPPropertyGridItem(id), m_pBindBool(bound) {                                             \
    TwoState<cls>::Init(*this, value, trueText, falseText);                                        \
  }                                                                                                \
  cls::cls(LPCTSTR caption, BYTE value, BYTE* bound, LPCTSTR trueText, LPCTSTR falseText)          \
      : CXTPPropertyGridItem(caption), m_pBindBool(bound) {                                        \
    TwoState<cls>::Init(*this, value, trueText, falseText);                                        \
  }                                                                                                \
  cls::~cls() = default;                                                                           \
  void cls::SetValue(CString value) { TwoState<cls>::Parse(*this, value, &cls::SetName); }                        \
  BOOL cls::OnDrawItemValue(CDC& dc, CRect value) { return TwoState<cls>::Draw(*this, dc, value); } \
  CString cls::GetViewValue() { return TwoState<cls>::ViewValue(*this); }                          \
  BOOL cls::OnLButtonDblClk(UINT flags, CPoint point) { return TwoState<cls>::LButtonDblClk(*this, flags, point); } \
  BOOL cls::OnLButtonDown(UINT flags, CPoint point) { return TwoState<cls>::LButtonDown(*this, flags, point); } \
  BOOL cls::OnKeyDown(UINT key) { return TwoState<cls>::KeyDown(*this, key); }                     \
  void cls::OnBeforeInsert() {                                                                     \
    CXTPPropertyGridItem::OnBeforeInsert();                                                        \
    TwoState<cls>::Pull(*this, &cls::SetName);                                                     \
  }                                                                                                \
  void cls::SetName(BYTE value) { TwoState<cls>::Set(*this, value); }                              \
  BYTE cls::GetName() const { return m_bValue; }                                                   \
  void cls::BindName(BYTE* bound) { TwoState<cls>::Bind(*this, bound); }                           \
  int cls::SetTrueFalseText(LPCTSTR trueText, LPCTSTR falseText) {                                 \
    return TwoState<cls>::SetTrueFalse(*this, trueText, falseText);                                \
  }                                                                                                \
  void cls::SetCheckBoxStyle(FlagType on) { TwoState<cls>::SetCheckBox(*this, on ? TRUE : FALSE); } \
  int cls::PtInCheckBoxRect(CPoint point) { return TwoState<cls>::PtInCheckBox(*this, point); }

// The names passed in must match the declarations of each class. SetName also serves as the member
// pointer for Parse and Pull, so text input and the bound variable go through the class's own
// setter.
KV_TWO_STATE_BODIES(CXTPPropertyGridItemByte, SetBool, GetBool, BindToBool, int)
KV_TWO_STATE_BODIES(CXTPPropertyGridItemBoolByte, SetByte, GetByte, BindToByte, BYTE)

#define KV_ENUM_BODIES(cls, T)                                                                  \
  IMPLEMENT_DYNAMIC(cls, CXTPPropertyGridItem)                                                  \
  cls::~cls() = default;                                                                        \
  void cls::SetValue(CString value) { EnumOps<cls>::Parse(*this, value); }                      \
  void cls::OnBeforeInsert() {                                                                  \
    CXTPPropertyGridItem::OnBeforeInsert();                                                     \
    EnumOps<cls>::Pull(*this);                                                                  \
  }                                                                                             \
  void cls::OnConstraintsChanged() {                                                            \
    CXTPPropertyGridItem::OnConstraintsChanged();                                               \
    EnumOps<cls>::ConstraintsChanged(*this);                                                    \
  }                                                                                             \
  void cls::SetEnum(CXTPPropertyGridItemConstraint* constraint) { EnumOps<cls>::SetConstraint(*this, constraint); } \
  void cls::SetEnum(T value) { EnumOps<cls>::Set(*this, value); }                               \
  T cls::GetEnum() const { return m_value; }                                                    \
  void cls::BindToEnum(T* bound) { EnumOps<cls>::Bind(*this, bound); }

KV_ENUM_BODIES(CXTPPropertyGridItemEnumByte, BYTE)
KV_ENUM_BODIES(CXTPPropertyGridItemEnumDWord, DWORD)

CXTPPropertyGridItemEnumByte::CXTPPropertyGridItemEnumByte(UINT id, BYTE value, BYTE* bound, LPCTSTR description)
    : CXTPPropertyGridItem(id), m_pBindEnum(bound) {
  // The bound pointer is already set by the initialiser list, so Init writes the start value into
  // the variable; what it held before is not read.
  EnumOps<CXTPPropertyGridItemEnumByte>::Init(*this, value);
  if (description) SetDescription(description);
}
CXTPPropertyGridItemEnumByte::CXTPPropertyGridItemEnumByte(LPCTSTR caption, BYTE value, BYTE* bound,
                                                           LPCTSTR description)
    : CXTPPropertyGridItem(caption), m_pBindEnum(bound) {
  EnumOps<CXTPPropertyGridItemEnumByte>::Init(*this, value);
  if (description) SetDescription(description);
}
CXTPPropertyGridItemEnumDWord::CXTPPropertyGridItemEnumDWord(UINT id, DWORD value, DWORD* bound)
    : CXTPPropertyGridItem(id), m_pBindEnum(bound) {
  // Same sequence as for the byte item, but with full 32-bit values, so constraint data above 255
  // is kept.
  EnumOps<CXTPPropertyGridItemEnumDWord>::Init(*this, value);
}
CXTPPropertyGridItemEnumDWord::CXTPPropertyGridItemEnumDWord(LPCTSTR caption, DWORD value, DWORD* bound)
    : CXTPPropertyGridItem(caption), m_pBindEnum(bound) {
  EnumOps<CXTPPropertyGridItemEnumDWord>::Init(*this, value);
}

// Text input goes SetValue, NumberForm::Read, SetNumber, NumberOps::Set, and comes back as text
// through NumberForm::Text. The constructors pass setDefault 1, SetValue passes 0, so later edits
// can be told from the default.
#define KV_NUMBER_BODIES(cls)                                                                   \
  IMPLEMENT_DYNAMIC(cls, CXTPPropertyGridItem)                                                  \
  cls::cls(UINT id, value_type value, value_type* bound) : CXTPPropertyGridItem(id), m_pBindNumber(bound) { \
    SetNumber(value, 1, 1);                                                                     \
  }                                                                                             \
  cls::cls(LPCTSTR caption, value_type value, value_type* bound)                                \
      : CXTPPropertyGridItem(caption), m_pBindNumber(bound) {                                   \
    SetNumber(value, 1, 1);                                                                     \
  }                                                                                             \
  cls::~cls() = default;                                                                        \
  void cls::SetValue(CString value) { SetNumber(NumberForm<cls>::Read(value), 0, 1); }          \
  void cls::OnBeforeInsert() {                                                                  \
    CXTPPropertyGridItem::OnBeforeInsert();                                                     \
    NumberOps<cls>::Pull(*this);                                                                \
  }                                                                                             \
  void cls::SetNumber(value_type value, int setDefault, int writeBound) {                       \
    NumberOps<cls>::Set(*this, value, setDefault, writeBound);                                  \
  }                                                                                             \
  cls::value_type cls::GetNumber() const { return m_value; }                                    \
  void cls::BindToNumber(value_type* bound) { NumberOps<cls>::Bind(*this, bound); }

// Each class used here needs its own NumberForm specialisation, as the general template is only
// declared; a class without one does not compile.
KV_NUMBER_BODIES(CXTPPropertyGridItemNumberByte)
KV_NUMBER_BODIES(CXTPPropertyGridItemHexByte)
KV_NUMBER_BODIES(CXTPPropertyGridItemHexWord)
KV_NUMBER_BODIES(CXTPPropertyGridItemNumberInt)
KV_NUMBER_BODIES(CXTPPropertyGridItemNumberDWord)

#define KV_OPTION_BODIES(cls)                                                                   \
  IMPLEMENT_DYNAMIC(cls, CXTPPropertyGridItem)                                                  \
  cls::cls(UINT id, value_type value, value_type* bound) : CXTPPropertyGridItem(id), m_pBindOption(bound) { \
    OptionOps<cls>::Init(*this, value);                                                         \
  }                                                                                             \
  cls::cls(LPCTSTR caption, value_type value, value_type* bound)                                \
      : CXTPPropertyGridItem(caption), m_pBindOption(bound) {                                   \
    OptionOps<cls>::Init(*this, value);                                                         \
  }                                                                                             \
  cls::~cls() = default;                                                                        \
  void cls::SetValue(CString value) { SetOption(NumberForm<cls>::Read(value)); }                \
  BOOL cls::OnDrawItemValue(CDC& dc, CRect value) { return OptionOps<cls>::Draw(*this, dc, value); } \
  int cls::MeasureItem() { return OptionOps<cls>::Measure(*this); }                             \
  void cls::OnDeselect() { OptionOps<cls>::Deselect(*this); }                                   \
  BOOL cls::OnLButtonDblClk(UINT flags, CPoint point) { return OptionOps<cls>::LButtonDown(*this, flags, point); } \
  BOOL cls::OnLButtonDown(UINT flags, CPoint point) { return OptionOps<cls>::LButtonDown(*this, flags, point); } \
  BOOL cls::OnKeyDown(UINT key) { return OptionOps<cls>::KeyDown(*this, key); }                \
  void cls::OnBeforeInsert() {                                                                  \
    CXTPPropertyGridItem::OnBeforeInsert();                                                     \
    OptionOps<cls>::Pull(*this);                                                                \
  }                                                                                             \
  BOOL cls::OnInpaceControlFocus(BOOL forward) { return OptionOps<cls>::FocusEntry(*this, forward); } \
  void cls::SetOption(value_type value) { OptionOps<cls>::Set(*this, value); }                  \
  void cls::BindToOption(value_type* bound) { OptionOps<cls>::Bind(*this, bound); }             \
  void cls::ToggleConstraint(value_type index) { OptionOps<cls>::Toggle(*this, index); }

KV_OPTION_BODIES(CXTPPropertyGridItemOptionByte)
KV_OPTION_BODIES(CXTPPropertyGridItemOptionDWord)
