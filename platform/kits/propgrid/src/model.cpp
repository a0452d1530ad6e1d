// The property grid's items, constraints, buttons and stock items.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/kits/propgrid/propgrid.h"
#include "platform/ui/msgbox.h"

// Holds the values a property grid shows as a tree of items, keeps each typed value in step with
// its text, and carries edits from mouse, keyboard and buttons to bound variables. A typed item
// stores a native value beside m_strValue, and its setter writes the native value, then the bound
// variable, then the text. A committed edit passes OnAfterEdit, which may correct or refuse the
// text, and then OnValueChanged, which calls the virtual SetValue to parse it before notifying the
// grid. Construction and the BindTo methods push an item's value to its variable, while
// OnBeforeInsert pulls the variable's value in when the item joins a grid. A parent owns its
// children, and m_pGrid stays null until SetGridRecursive hands the view down the tree, so redraw,
// layout and selection calls do nothing before that.
IMPLEMENT_DYNAMIC(CXTPPropertyGridItem, CObject)
IMPLEMENT_DYNAMIC(CXTPPropertyGridItemCategory, CXTPPropertyGridItem)
IMPLEMENT_DYNAMIC(CXTPPropertyGridItemBool, CXTPPropertyGridItem)
IMPLEMENT_DYNAMIC(CXTPPropertyGridItemNumber, CXTPPropertyGridItem)
IMPLEMENT_DYNAMIC(CXTPPropertyGridItemDouble, CXTPPropertyGridItem)
IMPLEMENT_DYNAMIC(CXTPPropertyGridItemEnum, CXTPPropertyGridItem)
IMPLEMENT_DYNAMIC(CXTPPropertyGridItemDate, CXTPPropertyGridItem)
IMPLEMENT_DYNAMIC(CXTPPropertyGridItemColor, CXTPPropertyGridItem)
IMPLEMENT_DYNAMIC(CXTPPropertyGridItemFont, CXTPPropertyGridItem)
IMPLEMENT_DYNAMIC(CXTPPropertyGridItemMultilineString, CXTPPropertyGridItem)
IMPLEMENT_DYNAMIC(CXTPPropertyGridItemMaskEdit, CXTPPropertyGridItem)

namespace {
// Both tests are false for the terminating zero, which lets the parsers below loop on them without
// a separate end check. IsDigit takes ASCII digits only, so subtracting u'0' gives 0 to 9.
bool IsBlank(TCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
bool IsDigit(TCHAR c) { return c >= u'0' && c <= u'9'; }
}  // namespace

// ---- constraints ----------------------------------------------------------------------

CXTPPropertyGridItemConstraint* CXTPPropertyGridItemConstraints::AddConstraint(LPCTSTR text, DWORD_PTR data, int image) {
  auto c = std::make_unique<CXTPPropertyGridItemConstraint>();
  c->m_strConstraint = text ? text : u"";
  c->m_dwData = data;
  c->m_nImage = image;
  // The index is the count before the push, so it equals the choice's position. RemoveAt has to
  // renumber to keep that true, because the enum item passes m_nIndex straight to SetCurrent.
  c->m_nIndex = GetCount();
  CXTPPropertyGridItemConstraint* result = c.get();
  m_items.push_back(std::move(c));
  Changed();
  // The list owns the choice through a unique_ptr, so this pointer survives growth of the vector
  // and dies when the choice is removed. Duplicate captions are accepted; the searches then return
  // the first one.
  return result;
}

// An index out of range gives an empty string, so callers can pass on the -1 of a failed search
// without testing it. GetCaptionOf and the enum item's SetEnum do so.
CString CXTPPropertyGridItemConstraints::GetAt(int index) const {
  const CXTPPropertyGridItemConstraint* c = GetConstraintAt(index);
  return c ? c->m_strConstraint : CString();
}

CXTPPropertyGridItemConstraint* CXTPPropertyGridItemConstraints::GetConstraintAt(int index) const {
  return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

void CXTPPropertyGridItemConstraints::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return;
  m_items.erase(m_items.begin() + index);
  for (int i = 0; i < GetCount(); ++i) m_items[static_cast<size_t>(i)]->m_nIndex = i;
  // Keeps the current choice on the same entry after the shift. With current 3, removing 1 makes
  // it 2, removing 3 makes it -1, and removing 5 leaves it alone.
  if (m_nCurrent == index)
    m_nCurrent = -1;
  else if (m_nCurrent > index)
    --m_nCurrent;
  // Comes last because the item may search the list from the callback, and must find the indexes
  // and the current choice already settled.
  Changed();
}

void CXTPPropertyGridItemConstraints::RemoveAll() {
  m_items.clear();
  m_nCurrent = -1;
  Changed();
}

int CXTPPropertyGridItemConstraints::FindConstraint(LPCTSTR text) const {
  const CString t(text);
  for (int i = 0; i < GetCount(); ++i)
    if (m_items[static_cast<size_t>(i)]->m_strConstraint == t) return i;
  return -1;
}

int CXTPPropertyGridItemConstraints::FindConstraint(DWORD_PTR data) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_items[static_cast<size_t>(i)]->m_dwData == data) return i;
  return -1;
}

// Returns the first match when captions differ only in case. OnAfterEdit tries the exact search
// first, so this one decides only when no caption matches exactly.
int CXTPPropertyGridItemConstraints::FindConstraintNoCase(LPCTSTR text) const {
  const CString t(text);
  for (int i = 0; i < GetCount(); ++i)
    if (m_items[static_cast<size_t>(i)]->m_strConstraint.CompareNoCase(t) == 0) return i;
  return -1;
}

CString CXTPPropertyGridItemConstraints::GetCaptionOf(DWORD_PTR data) const { return GetAt(FindConstraint(data)); }

void CXTPPropertyGridItemConstraints::Changed() {
  if (m_pItem) m_pItem->OnConstraintsChanged();
}

// ---- in-place buttons ---------------------------------------------------------------------

void CXTPPropertyGridInplaceSpinButton::SetRange(int minimum, int maximum) {
  // Swapped limits are put in order, so SetRange(10, 0) means 0 to 10. Step depends on this, since
  // std::clamp is undefined when the low bound is above the high one.
  m_nMin = std::min(minimum, maximum);
  m_nMax = std::max(minimum, maximum);
}

int CXTPPropertyGridInplaceSpinButton::Step(const CString& text, BOOL up) const {
  // Text without a leading number counts as 0. The sum is done in long long so that a step at the
  // edge of the number range cannot overflow before it is clamped: with a range of 0 to 10, "10"
  // stepped up stays 10 and "abc" stepped up gives 1.
  const long long current = CXTPPropertyGridItemNumber::ParseNumber(text.GetString());
  return static_cast<int>(std::clamp<long long>(current + (up ? 1 : -1), m_nMin, m_nMax));
}

// Takes ownership, so the button must come from new and must not be added twice. The back pointer
// to the item is set before the redraw is requested.
CXTPPropertyGridInplaceButton* CXTPPropertyGridInplaceButtons::AddButton(CXTPPropertyGridInplaceButton* button) {
  if (!button) return nullptr;
  button->m_pItem = m_pItem;
  m_buttons.emplace_back(button);
  if (m_pItem) m_pItem->RedrawItem();
  return button;
}

CXTPPropertyGridInplaceButton* CXTPPropertyGridInplaceButtons::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_buttons[static_cast<size_t>(index)].get() : nullptr;
}

CXTPPropertyGridInplaceButton* CXTPPropertyGridInplaceButtons::Find(UINT id) const {
  for (const auto& b : m_buttons)
    if (b->m_nID == id) return b.get();
  return nullptr;
}

// Erasing the entry destroys the button, so the caller's pointer is dead afterwards. A button that
// is not in the list is ignored.
void CXTPPropertyGridInplaceButtons::Remove(CXTPPropertyGridInplaceButton* button) {
  auto it = std::find_if(m_buttons.begin(), m_buttons.end(), [button](const auto& b) { return b.get() == button; });
  if (it != m_buttons.end()) m_buttons.erase(it);
}

// ---- item lists ---------------------------------------------------------------------------

CXTPPropertyGridItems::~CXTPPropertyGridItems() { Clear(); }

CXTPPropertyGridItem* CXTPPropertyGridItems::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)] : nullptr;
}

// Searches depth first: an item is tested, then its whole subtree, then its next sibling. With
// duplicate ids, a match deep under the first item wins over a later top-level one. The caption
// search below follows the same order.
CXTPPropertyGridItem* CXTPPropertyGridItems::FindItem(UINT id) const {
  for (CXTPPropertyGridItem* item : m_items) {
    if (item->m_nID == id) return item;
    if (CXTPPropertyGridItem* found = item->m_pChilds->FindItem(id)) return found;
  }
  return nullptr;
}

CXTPPropertyGridItem* CXTPPropertyGridItems::FindItem(LPCTSTR caption) const {
  const CString c(caption);
  for (CXTPPropertyGridItem* item : m_items) {
    if (item->m_strCaption == c) return item;
    if (CXTPPropertyGridItem* found = item->m_pChilds->FindItem(caption)) return found;
  }
  return nullptr;
}

int CXTPPropertyGridItems::IndexOf(const CXTPPropertyGridItem* item) const {
  auto it = std::find(m_items.begin(), m_items.end(), item);
  return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void CXTPPropertyGridItems::Clear() {
  std::vector<CXTPPropertyGridItem*> items;
  // The list is emptied before the first delete, so code reached from an item's destructor that
  // looks here finds no pointers to items already gone.
  items.swap(m_items);
  for (CXTPPropertyGridItem* item : items) {
    // Cuts the link upwards, so the item being destroyed does not reach an owner that may itself
    // be in its destructor.
    item->m_pParent = nullptr;
    delete item;
  }
}

void CXTPPropertyGridItems::Insert(int index, CXTPPropertyGridItem* item) {
  // An index out of range means append rather than an error. The list stores the raw pointer and
  // deletes it in Clear unless Detach takes it out first.
  if (index < 0 || index > GetCount()) index = GetCount();
  m_items.insert(m_items.begin() + index, item);
}

// Hands ownership back to the caller without deleting. Null means the item was not in this list,
// which Remove uses to tell whether an item is one of the grid's top-level entries.
CXTPPropertyGridItem* CXTPPropertyGridItems::Detach(CXTPPropertyGridItem* item) {
  auto it = std::find(m_items.begin(), m_items.end(), item);
  if (it == m_items.end()) return nullptr;
  m_items.erase(it);
  return item;
}

// ---- the item -------------------------------------------------------------------------------

CXTPPropertyGridItem::CXTPPropertyGridItem(UINT id, LPCTSTR value, CString* bind) : m_nID(id) {
  Init();
  m_strValue = value ? value : u"";
  m_pBindString = bind;
  // At construction the value argument wins and overwrites the bound string. Later, in
  // OnBeforeInsert, the bound string wins, so a change the program makes in between is picked up.
  if (bind) *bind = m_strValue;
  m_strDefaultValue = m_strValue;
}

CXTPPropertyGridItem::CXTPPropertyGridItem(LPCTSTR caption, LPCTSTR value, CString* bind)
    : m_strCaption(caption ? caption : u"") {
  Init();
  m_strValue = value ? value : u"";
  m_pBindString = bind;
  if (bind) *bind = m_strValue;
  m_strDefaultValue = m_strValue;
}

void CXTPPropertyGridItem::Init() {
  m_pChilds = std::make_unique<CXTPPropertyGridItems>();
  m_pConstraints = std::make_unique<CXTPPropertyGridItemConstraints>(this);
  m_pInplaceButtons = std::make_unique<CXTPPropertyGridInplaceButtons>(this);
}

CXTPPropertyGridItem::~CXTPPropertyGridItem() {
  // The view is told first, while the item still has its children and its parent link.
  if (m_pGrid) m_pGrid->ItemRemoving(this);
  // Children first (they may look at their parent while going).
  m_pChilds->Clear();
  // No notifications from the constraint list while the item goes.
  m_pConstraints = std::make_unique<CXTPPropertyGridItemConstraints>(nullptr);
}

void CXTPPropertyGridItem::SetCaption(LPCTSTR caption) {
  m_strCaption = caption ? caption : u"";
  RedrawItem();
}

void CXTPPropertyGridItem::SetDescription(LPCTSTR description) {
  m_strDescription = description ? description : u"";
  if (m_pGrid && m_pGrid->GetPropertyGrid() && IsSelected()) m_pGrid->GetPropertyGrid()->RedrawControl();
}

// Changes only the text and the display: no bound string, no choice lookup, no notification. The
// typed setters use it because their SetValue overrides call them in turn; going through SetValue
// here would recurse, for instance SetNumber to SetValue to SetNumber.
void CXTPPropertyGridItem::SetValueText(const CString& text) {
  m_strValue = text;
  RedrawItem();
}

void CXTPPropertyGridItem::SetValue(CString value) {
  if (m_pBindString) *m_pBindString = value;
  SetValueText(value);
  // An exact match selects that choice; free text gives -1, meaning no current choice.
  const int index = m_pConstraints->FindConstraint(value.GetString());
  m_pConstraints->SetCurrent(index);
}

// The password test comes first, so a masked value shows one mask character per stored character,
// even across line breaks. Otherwise a multi-line item shows its first line: "ab\r\ncd" appears as
// "ab...".
CString CXTPPropertyGridItem::GetViewValue() {
  if (m_bPassword) return CString(m_chPassword, m_strValue.GetLength());
  if (IsMultiLine()) {
    const int eol = m_strValue.FindOneOf(u"\r\n");
    if (eol >= 0) return m_strValue.Left(eol) + u"...";
  }
  return m_strValue;
}

void CXTPPropertyGridItem::BindToString(CString* bind) {
  m_pBindString = bind;
  if (bind) *bind = m_strValue;
}

void CXTPPropertyGridItem::OnBeforeInsert() {
  if (m_pBindString && *m_pBindString != m_strValue) m_strValue = *m_pBindString;
}

void CXTPPropertyGridItem::SetFlags(UINT flags) {
  m_nFlags = flags;
  RedrawItem();
}

void CXTPPropertyGridItem::SetReadOnly(BOOL readOnly) {
  m_bReadOnly = readOnly;
  RedrawItem();
}

void CXTPPropertyGridItem::SetHidden(BOOL hidden) {
  // The double negation compares truth rather than numbers, so changing from 1 to 2 does not count
  // as a change and causes no new layout.
  if (!!m_bHidden == !!hidden) return;
  m_bHidden = hidden;
  NotifyStructure();
}

// An item's own expansion does not matter here, only that of its ancestors. One collapsed or
// hidden ancestor at any level is enough to hide it.
BOOL CXTPPropertyGridItem::IsVisible() const {
  if (m_bHidden) return FALSE;
  for (const CXTPPropertyGridItem* p = m_pParent; p; p = p->m_pParent)
    if (p->m_bHidden || !p->m_bExpanded) return FALSE;
  return TRUE;
}

void CXTPPropertyGridItem::Expand() {
  if (m_bExpanded) return;
  m_bExpanded = TRUE;
  NotifyStructure();
}

void CXTPPropertyGridItem::Collapse() {
  if (!m_bExpanded) return;
  m_bExpanded = FALSE;
  if (m_pGrid && m_pGrid->m_pSelected) {
    // The walk starts at the selected item's parent, so it finds this item only when the selection
    // lies somewhere beneath it. The selection then moves up here, because its row is about to
    // disappear; a selection elsewhere, or on this item, is kept.
    for (CXTPPropertyGridItem* p = m_pGrid->m_pSelected->m_pParent; p; p = p->m_pParent)
      if (p == this) {
        m_pGrid->SetSelectedItem(this);
        break;
      }
  }
  NotifyStructure();
}

// Hidden children do not count, so an item whose children are all hidden is not expandable
// although its child list is not empty.
BOOL CXTPPropertyGridItem::IsExpandable() const {
  for (int i = 0; i < m_pChilds->GetCount(); ++i)
    if (!m_pChilds->GetAt(i)->m_bHidden) return TRUE;
  return FALSE;
}

BOOL CXTPPropertyGridItem::IsSelected() const { return m_pGrid && m_pGrid->GetSelectedItem() == this; }

void CXTPPropertyGridItem::Select() {
  if (m_pGrid) m_pGrid->SetSelectedItem(this);
}

void CXTPPropertyGridItem::SetPasswordMask(TCHAR mask) {
  m_bPassword = TRUE;
  m_chPassword = mask ? mask : u'*';
  RedrawItem();
}

void CXTPPropertyGridItem::SetMultiLinesCount(int lines) {
  m_nLinesCount = std::max(1, lines);
  NotifyStructure();
}

// Metrics are made on first demand. Without the create flag the result is null for an item that
// has had none set, so a reader can fall back to defaults without allocating for each item.
CXTPPropertyGridItemMetrics* CXTPPropertyGridItem::GetMetrics(BOOL valueMetrics, BOOL create) {
  std::unique_ptr<CXTPPropertyGridItemMetrics>& m = valueMetrics ? m_pValueMetrics : m_pCaptionMetrics;
  if (!m && create) m = std::make_unique<CXTPPropertyGridItemMetrics>();
  return m.get();
}

CXTPPropertyGridInplaceSpinButton* CXTPPropertyGridItem::AddSpinButton(int minimum, int maximum) {
  auto* spin = new CXTPPropertyGridInplaceSpinButton(minimum, maximum);
  m_pInplaceButtons->AddButton(spin);
  return spin;
}

CXTPPropertyGridItem* CXTPPropertyGridItem::AddChildItem(CXTPPropertyGridItem* item) {
  return InsertChildItem(m_pChilds->GetCount(), item);
}

CXTPPropertyGridItem* CXTPPropertyGridItem::InsertChildItem(int index, CXTPPropertyGridItem* item) {
  // An item that already has a parent or a grid is returned without being moved; both are tested
  // because a top-level item has a grid but no parent. A null return means the item was null or
  // was this item itself, so a non-null result does not prove an insertion.
  if (!item || item == this || item->m_pParent || item->m_pGrid) return item == this ? nullptr : item;
  m_pChilds->Insert(index, item);
  item->m_pParent = this;
  item->m_nIndent = m_nIndent + 1;
  // Without a grid, only the link and this one indent are set. SetGridRecursive later recomputes
  // the indents of the whole subtree, so a tree can be built in any order before it is inserted.
  if (m_pGrid) {
    item->SetGridRecursive(m_pGrid, this, m_nIndent + 1);
    NotifyStructure();
  }
  return item;
}

void CXTPPropertyGridItem::SetGridRecursive(CXTPPropertyGridView* grid, CXTPPropertyGridItem* parent, int indent) {
  m_pParent = parent;
  m_nIndent = indent;
  // Runs before m_pGrid is set, so the value pulled from the bound variable triggers no redraw of
  // an item that has no row yet.
  OnBeforeInsert();
  m_pGrid = grid;
  // Runs after m_pGrid is set, so children added from the hook through AddChildItem enter the grid
  // at once. The loop below skips them by their grid pointer and reads the count afresh on each
  // pass.
  OnAddChildItem();
  // Children added before the item reached the grid go in with it (those that
  // OnAddChildItem just added are in already).
  for (int i = 0; i < m_pChilds->GetCount(); ++i) {
    CXTPPropertyGridItem* child = m_pChilds->GetAt(i);
    if (!child->m_pGrid) child->SetGridRecursive(grid, this, indent + 1);
  }
}

void CXTPPropertyGridItem::NotifyStructure() {
  if (m_pGrid) m_pGrid->Reposition();
}

// Deletes the item, so the caller must not touch it afterwards. It is taken out of its owner's
// list first; otherwise that list would keep a dead pointer and delete it a second time in Clear.
void CXTPPropertyGridItem::Remove() {
  if (m_pParent) {
    m_pParent->m_pChilds->Detach(this);
    // Saved in a local because members cannot be read after the delete. The new layout is
    // requested only once the item is gone.
    CXTPPropertyGridItem* parent = m_pParent;
    m_pParent = nullptr;
    delete this;
    parent->NotifyStructure();
    return;
  }
  CXTPPropertyGrid* grid = GetPropertyGrid();
  if (grid && grid->m_categories.Detach(this)) {
    delete this;
    grid->m_view.Reposition();
    return;
  }
  delete this;
}

CXTPPropertyGrid* CXTPPropertyGridItem::GetPropertyGrid() const { return m_pGrid ? m_pGrid->GetPropertyGrid() : nullptr; }

int CXTPPropertyGridItem::GetIndex() const { return m_pGrid ? m_pGrid->IndexOf(this) : -1; }

CRect CXTPPropertyGridItem::GetItemRect() const { return m_pGrid ? m_pGrid->GetItemRect(this) : CRect(); }

CRect CXTPPropertyGridItem::GetValueRect() { return m_pGrid ? m_pGrid->GetValueRect(this) : CRect(); }

void CXTPPropertyGridItem::RedrawItem() {
  if (m_pGrid) m_pGrid->RedrawItem(this);
}

int CXTPPropertyGridItem::GetSingleLineHeight() const {
  if (m_nHeight > 0) return m_nHeight;
  return m_pGrid ? m_pGrid->GetDefaultItemHeight() : 18;
}

// A multi-line item takes a whole number of lines: with a line height of 18 and three lines, its
// row is 54 high. This is why SetMultiLinesCount asks for a new layout and not just a redraw.
int CXTPPropertyGridItem::MeasureItem() { return GetSingleLineHeight() * (IsMultiLine() ? m_nLinesCount : 1); }

// The path for changes made by the user. SetValue alone is silent; here the native value and the
// bound variable are already updated when the notification goes out, so a handler can read either.
void CXTPPropertyGridItem::OnValueChanged(CString value) {
  SetValue(value);
  if (CXTPPropertyGrid* grid = GetPropertyGrid()) grid->SendNotifyMessage(XTP_PGN_ITEMVALUE_CHANGED, this);
}

BOOL CXTPPropertyGridItem::OnRequestEdit() { return !GetReadOnly(); }

BOOL CXTPPropertyGridItem::OnAfterEdit(CString& value) {
  // Only items limited to their choices are checked, and an empty list accepts anything. Text that
  // differs only in case is replaced by the listed spelling, so "red" becomes "Red" when that is
  // the choice; other text is refused with FALSE.
  if (m_bLimitToConstraints && m_pConstraints->GetCount() > 0 && m_pConstraints->FindConstraint(value.GetString()) < 0) {
    const int i = m_pConstraints->FindConstraintNoCase(value.GetString());
    if (i < 0) return FALSE;
    value = m_pConstraints->GetAt(i);
  }
  return TRUE;
}

BOOL CXTPPropertyGridItem::OnDrawItemValue(CDC&, CRect) { return FALSE; }

BOOL CXTPPropertyGridItem::OnDrawItemConstraint(CDC*, CXTPPropertyGridItemConstraint*, CRect, BOOL) { return FALSE; }

void CXTPPropertyGridItem::OnSelect() {}

void CXTPPropertyGridItem::OnDeselect() {
  // The grid's editor is shared, so it is closed only if it is open on this item.
  if (m_pGrid && m_pGrid->GetActiveEdit() && m_pGrid->GetActiveEdit()->GetItem() == this) m_pGrid->EndEdit(TRUE);
}

BOOL CXTPPropertyGridItem::OnLButtonDown(UINT, CPoint point) {
  if (!m_pGrid) return FALSE;
  Select();
  if (m_bCategory) return TRUE;
  const CRect value = GetValueRect();
  // OnRequestEdit is asked last, so an override is called only for a click that would really open
  // the editor. The item is selected even when editing is refused.
  if (value.PtInRect(point) && (m_nFlags & xtpGridItemHasEdit) && OnRequestEdit()) m_pGrid->EditItem(this);
  return TRUE;
}

BOOL CXTPPropertyGridItem::OnLButtonDblClk(UINT flags, CPoint point) {
  if (!m_pGrid) return FALSE;
  // A category toggles wherever it is hit. Another item with children toggles only outside its
  // value area, so a double click on the value can still step through choices or edit.
  if (m_bCategory || (HasChilds() && !GetValueRect().PtInRect(point))) {
    if (m_bExpanded)
      Collapse();
    else
      Expand();
    return TRUE;
  }
  if (m_pConstraints->GetCount() > 0 && (m_nFlags & xtpGridItemHasComboButton) && OnRequestEdit()) {
    // The first click of the pair may have opened the editor through OnLButtonDown, so it is
    // closed before the value changes beneath it.
    if (m_pGrid->IsEditing()) m_pGrid->EndEdit(FALSE);
    SelectNextConstraint();
    return TRUE;
  }
  return OnLButtonDown(flags, point);
}

BOOL CXTPPropertyGridItem::SelectNextConstraint() {
  const int n = m_pConstraints->GetCount();
  if (n == 0) return FALSE;
  int current = m_pConstraints->FindConstraint(m_strValue.GetString());
  for (int step = 1; step <= n; ++step) {
    // Wraps round the list and also handles text that matches no choice. With three choices,
    // current 2 goes to 6 % 3 = 0, and current -1 goes to 3 % 3 = 0, the first one. Disabled
    // choices are passed over, and the last step returns to the starting choice.
    const int i = (current + step + n) % n;
    CXTPPropertyGridItemConstraint* c = m_pConstraints->GetConstraintAt(i);
    if (!c->m_bEnabled) continue;
    CString text = c->m_strConstraint;
    if (!OnAfterEdit(text)) return FALSE;
    OnValueChanged(text);
    // SetValue looks a choice up by its text or value and may settle on an earlier duplicate, so
    // the exact position is set again here.
    m_pConstraints->SetCurrent(i);
    return TRUE;
  }
  return FALSE;
}

BOOL CXTPPropertyGridItem::OnKeyDown(UINT) { return FALSE; }

BOOL CXTPPropertyGridItem::OnChar(UINT) { return FALSE; }

void CXTPPropertyGridItem::OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) {
  if (!m_pGrid) return;
  // A null button stands for the item's built-in button. With the combo flag and at least one
  // choice it opens the list and sends no notification; in other cases the program is told and has
  // to act itself.
  if (!button && (m_nFlags & xtpGridItemHasComboButton) && m_pConstraints->GetCount() > 0) {
    m_pGrid->ShowConstraintList(this);
    return;
  }
  if (CXTPPropertyGrid* grid = GetPropertyGrid()) grid->SendNotifyMessage(XTP_PGN_INPLACEBUTTONDOWN, this);
}

CXTPPropertyGridInplaceEdit& CXTPPropertyGridItem::GetInplaceEdit() {
  static CXTPPropertyGridInplaceEdit orphan;  // items outside a grid have no editor to open
  return m_pGrid ? m_pGrid->GetInplaceEdit() : orphan;
}

// ---- category ---------------------------------------------------------------------------------

CXTPPropertyGridItemCategory::CXTPPropertyGridItemCategory(LPCTSTR caption) : CXTPPropertyGridItem(caption) {
  m_bCategory = TRUE;
  m_bExpanded = TRUE;
  // No flags means no editor and no combo button.
  m_nFlags = 0;
}

CXTPPropertyGridItemCategory::CXTPPropertyGridItemCategory(UINT id) : CXTPPropertyGridItem(id) {
  m_bCategory = TRUE;
  m_bExpanded = TRUE;
  m_nFlags = 0;
}

// ---- bool ---------------------------------------------------------------------------------------

CXTPPropertyGridItemBool::CXTPPropertyGridItemBool(UINT id, BOOL value, BOOL* bind) : CXTPPropertyGridItem(id) {
  m_pBindBool = bind;
  // The bound pointer must be set first, because InitBool ends in SetBool, which writes the
  // starting value through it.
  InitBool(value);
}

CXTPPropertyGridItemBool::CXTPPropertyGridItemBool(LPCTSTR caption, BOOL value, BOOL* bind)
    : CXTPPropertyGridItem(caption) {
  m_pBindBool = bind;
  InitBool(value);
}

void CXTPPropertyGridItemBool::InitBool(BOOL value) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasComboButton;
  m_bConstraintEdit = TRUE;
  // The order is fixed: SetBool selects index 0 for true and 1 for false.
  m_pConstraints->AddConstraint(m_strTrueText);
  m_pConstraints->AddConstraint(m_strFalseText);
  SetBool(value);
  m_strDefaultValue = m_strValue;
}

void CXTPPropertyGridItemBool::SetBool(BOOL value) {
  // Normalised to TRUE or FALSE, so that comparing it with another normalised value in
  // OnBeforeInsert is reliable when the program stores some other non-zero number.
  m_bValue = value ? TRUE : FALSE;
  if (m_pBindBool) *m_pBindBool = m_bValue;
  SetValueText(m_bValue ? m_strTrueText : m_strFalseText);
  m_pConstraints->SetCurrent(m_bValue ? 0 : 1);
}

void CXTPPropertyGridItemBool::BindToBool(BOOL* bind) {
  m_pBindBool = bind;
  if (bind) *bind = m_bValue;
}

// Anything but the true text, an empty string included, means false. Case is ignored.
void CXTPPropertyGridItemBool::SetValue(CString value) { SetBool(value.CompareNoCase(m_strTrueText) == 0); }

void CXTPPropertyGridItemBool::OnBeforeInsert() {
  if (m_pBindBool && (*m_pBindBool ? TRUE : FALSE) != m_bValue) SetBool(*m_pBindBool);
}

BOOL CXTPPropertyGridItemBool::SetTrueFalseText(LPCTSTR trueText, LPCTSTR falseText) {
  CString* current[2] = {&m_strTrueText, &m_strFalseText};
  LPCTSTR next[2] = {trueText, falseText};
  for (int k = 0; k < 2; ++k) {
    // A null argument leaves that caption alone. The current text and the default text are renamed
    // along with the choice, so they still match it and the value itself does not change.
    if (!next[k]) continue;
    const int i = m_pConstraints->FindConstraint(current[k]->GetString());
    if (i < 0) return FALSE;
    if (m_strValue == *current[k]) m_strValue = next[k];
    if (m_strDefaultValue == *current[k]) m_strDefaultValue = next[k];
    *current[k] = next[k];
    m_pConstraints->GetConstraintAt(i)->m_strConstraint = next[k];
  }
  RedrawItem();
  return TRUE;
}

// The space bar flips the value along the same path as a typed edit. The key counts as handled
// even if OnAfterEdit refuses the new text, but not when the item is read-only.
BOOL CXTPPropertyGridItemBool::OnKeyDown(UINT vk) {
  if (vk == 0x20 && OnRequestEdit()) {
    CString text = m_bValue ? m_strFalseText : m_strTrueText;
    if (OnAfterEdit(text)) OnValueChanged(text);
    return TRUE;
  }
  return FALSE;
}

// ---- number ----------------------------------------------------------------------------------------

CXTPPropertyGridItemNumber::CXTPPropertyGridItemNumber(UINT id, long value, long* bind) : CXTPPropertyGridItem(id) {
  m_pBindNumber = bind;
  SetNumber(value);
  m_strDefaultValue = m_strValue;
}

CXTPPropertyGridItemNumber::CXTPPropertyGridItemNumber(LPCTSTR caption, long value, long* bind)
    : CXTPPropertyGridItem(caption) {
  m_pBindNumber = bind;
  SetNumber(value);
  m_strDefaultValue = m_strValue;
}

void CXTPPropertyGridItemNumber::SetNumber(long value) {
  m_nValue = value;
  if (m_pBindNumber) *m_pBindNumber = value;
  CString text;
  text.Format(u"%ld", value);
  SetValueText(text);
}

void CXTPPropertyGridItemNumber::BindToNumber(long* bind) {
  m_pBindNumber = bind;
  if (bind) *bind = m_nValue;
}

// Reads an optional sign and leading digits and ignores what follows: " -12px" gives -12, and
// empty or null text gives 0.
long CXTPPropertyGridItemNumber::ParseNumber(LPCTSTR text) {
  if (!text) return 0;
  const TCHAR* p = text;
  while (IsBlank(*p)) ++p;
  bool negative = false;
  if (*p == u'-' || *p == u'+') negative = *p++ == u'-';
  long long v = 0;
  while (IsDigit(*p)) {
    v = v * 10 + (*p++ - u'0');
    // Stops long before another multiplication by ten could overflow the 64-bit value.
    if (v > 0x7FFFFFFFFFFFLL) break;
  }
  if (negative) v = -v;
  return static_cast<long>(v);
}

void CXTPPropertyGridItemNumber::SetValue(CString value) { SetNumber(ParseNumber(value.GetString())); }

void CXTPPropertyGridItemNumber::OnBeforeInsert() {
  if (m_pBindNumber && *m_pBindNumber != m_nValue) SetNumber(*m_pBindNumber);
}

// ---- double -----------------------------------------------------------------------------------------

CXTPPropertyGridItemDouble::CXTPPropertyGridItemDouble(UINT id, double value, LPCTSTR format, double* bind)
    : CXTPPropertyGridItem(id) {
  if (format && *format) m_strFormat = format;
  m_pBindDouble = bind;
  SetDouble(value);
  m_strDefaultValue = m_strValue;
}

CXTPPropertyGridItemDouble::CXTPPropertyGridItemDouble(LPCTSTR caption, double value, LPCTSTR format, double* bind)
    : CXTPPropertyGridItem(caption) {
  if (format && *format) m_strFormat = format;
  m_pBindDouble = bind;
  SetDouble(value);
  m_strDefaultValue = m_strValue;
}

CString CXTPPropertyGridItemDouble::FormatDouble(double value) const {
  CString text;
  // The value goes through a variable argument list, so the format must contain exactly one
  // conversion that takes a double, as "%0.2f" does.
  text.Format(m_strFormat.GetString(), value);
  return text;
}

void CXTPPropertyGridItemDouble::SetFormat(LPCTSTR format) {
  m_strFormat = format && *format ? format : u"%0.2f";
  SetValueText(FormatDouble(m_fValue));
}

void CXTPPropertyGridItemDouble::SetDouble(double value) {
  // Keeps full precision while the text is rounded. With "%0.2f", 1.239 is stored as is and shown
  // as 1.24; a later SetValue with that text parses it back, and the stored value becomes 1.24.
  m_fValue = value;
  if (m_pBindDouble) *m_pBindDouble = value;
  SetValueText(FormatDouble(value));
}

void CXTPPropertyGridItemDouble::BindToDouble(double* bind) {
  m_pBindDouble = bind;
  if (bind) *bind = m_fValue;
}

double CXTPPropertyGridItemDouble::ParseDouble(LPCTSTR text) {
  if (!text) return 0;
  std::string ascii;
  const TCHAR* p = text;
  while (IsBlank(*p)) ++p;
  for (; *p && ascii.size() < 64; ++p) {
    const TCHAR c = *p;
    // The filter keeps out spellings strtod would otherwise accept, such as "inf", "nan" and
    // hexadecimal. Reading ends at the first other character, so "1.5kg" gives 1.5.
    if (!(IsDigit(c) || c == u'-' || c == u'+' || c == u'.' || c == u'e' || c == u'E')) break;
    ascii.push_back(static_cast<char>(c));
  }
  const double v = std::strtod(ascii.c_str(), nullptr);
  // A number too large for a double, such as "1e999", comes back as infinity and is turned into 0.
  return std::isfinite(v) ? v : 0;
}

void CXTPPropertyGridItemDouble::SetValue(CString value) { SetDouble(ParseDouble(value.GetString())); }

void CXTPPropertyGridItemDouble::OnBeforeInsert() {
  if (m_pBindDouble && *m_pBindDouble != m_fValue) SetDouble(*m_pBindDouble);
}

// ---- enum ----------------------------------------------------------------------------------------------

CXTPPropertyGridItemEnum::CXTPPropertyGridItemEnum(UINT id, int value, int* bind) : CXTPPropertyGridItem(id) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasComboButton;
  m_bConstraintEdit = TRUE;
  m_pBindEnum = bind;
  // The choice list is still empty here, so the text and the default start empty.
  // OnConstraintsChanged fills them once the matching choice is added.
  SetEnum(value);
  m_strDefaultValue = m_strValue;
}

CXTPPropertyGridItemEnum::CXTPPropertyGridItemEnum(LPCTSTR caption, int value, int* bind)
    : CXTPPropertyGridItem(caption) {
  m_nFlags = xtpGridItemHasEdit | xtpGridItemHasComboButton;
  m_bConstraintEdit = TRUE;
  m_pBindEnum = bind;
  SetEnum(value);
  m_strDefaultValue = m_strValue;
}

namespace {
// The choice whose data, read as a 32-bit number, is `value`: negative data
// may have been stored sign-extended or as its 32-bit pattern.
int FindEnumConstraint(const CXTPPropertyGridItemConstraints* list, int value) {
  // The value -1 matches data held as 0xFFFFFFFF as well as data with all 64 bits set, since both
  // have the same low 32 bits. The first match wins.
  for (int i = 0; i < list->GetCount(); ++i)
    if (static_cast<int>(static_cast<uint32_t>(list->GetConstraintAt(i)->m_dwData)) == value) return i;
  return -1;
}
}  // namespace

void CXTPPropertyGridItemEnum::SetEnum(int value) {
  m_nValue = value;
  if (m_pBindEnum) *m_pBindEnum = value;
  // A value with no matching choice is kept and written to the bound variable; only the text is
  // empty and the current choice -1.
  const int i = FindEnumConstraint(m_pConstraints.get(), value);
  m_pConstraints->SetCurrent(i);
  SetValueText(m_pConstraints->GetAt(i));
}

void CXTPPropertyGridItemEnum::SetEnum(CXTPPropertyGridItemConstraint* constraint) {
  if (!constraint) return;
  m_nValue = static_cast<int>(static_cast<uint32_t>(constraint->m_dwData));
  if (m_pBindEnum) *m_pBindEnum = m_nValue;
  // Uses the choice's own index instead of a search, so the picked entry stays current even if
  // another one has the same data. The choice must therefore belong to this item's list.
  m_pConstraints->SetCurrent(constraint->m_nIndex);
  SetValueText(constraint->m_strConstraint);
}

void CXTPPropertyGridItemEnum::BindToEnum(int* bind) {
  m_pBindEnum = bind;
  if (bind) *bind = m_nValue;
}

void CXTPPropertyGridItemEnum::SetValue(CString value) {
  const int i = m_pConstraints->FindConstraint(value.GetString());
  if (i >= 0) SetEnum(m_pConstraints->GetConstraintAt(i));
}

void CXTPPropertyGridItemEnum::OnBeforeInsert() {
  if (m_pBindEnum && *m_pBindEnum != m_nValue) SetEnum(*m_pBindEnum);
}

// Finds the text again for an unchanged m_nValue. With value 2, adding "One" for 1 leaves the text
// empty, and adding "Two" for 2 makes it "Two". The bound variable is not written.
void CXTPPropertyGridItemEnum::OnConstraintsChanged() {
  if (!m_pConstraints) return;
  const CString before = m_strValue;
  const int i = FindEnumConstraint(m_pConstraints.get(), m_nValue);
  m_pConstraints->SetCurrent(i);
  m_strValue = m_pConstraints->GetAt(i);
  // The default follows the text if it was equal to it or still empty, so an item whose choices
  // arrive after construction does not look modified.
  if (m_strDefaultValue == before || m_strDefaultValue.IsEmpty()) m_strDefaultValue = m_strValue;
  RedrawItem();
}

// ---- date ------------------------------------------------------------------------------------------------

CXTPPropertyGridItemDate::CXTPPropertyGridItemDate(UINT id, const COleDateTime& value, COleDateTime* bind)
    : CXTPPropertyGridItem(id) {
  m_pBindDate = bind;
  SetDate(value);
  m_strDefaultValue = m_strValue;
}

CXTPPropertyGridItemDate::CXTPPropertyGridItemDate(LPCTSTR caption, const COleDateTime& value, COleDateTime* bind)
    : CXTPPropertyGridItem(caption) {
  m_pBindDate = bind;
  SetDate(value);
  m_strDefaultValue = m_strValue;
}

void CXTPPropertyGridItemDate::SetDate(const COleDateTime& value) {
  m_oleDate = value;
  if (m_pBindDate) *m_pBindDate = value;
  // A date that is not valid is stored and passed to the bound variable, but shown as empty text.
  SetValueText(value.GetStatus() == COleDateTime::valid ? value.Format(m_strFormat.GetString()) : CString());
}

void CXTPPropertyGridItemDate::BindToDate(COleDateTime* bind) {
  m_pBindDate = bind;
  if (bind) *bind = m_oleDate;
}

void CXTPPropertyGridItemDate::SetDateFormat(LPCTSTR format) {
  m_strFormat = format && *format ? format : u"%Y-%m-%d";
  // Setting the same date again rebuilds the text in the new format.
  SetDate(m_oleDate);
}

// Reads three groups of digits in the order the date format gives, with any separators. With
// "%d/%m/%y", "05/03/24" yields day 5, month 3 and year 2024. On failure it returns FALSE and
// leaves the result untouched.
BOOL CXTPPropertyGridItemDate::ParseDateTime(COleDateTime& result, LPCTSTR text) const {
  if (!text) return FALSE;
  // The order of year, month and day as the format writes them.
  char order[3] = {'Y', 'm', 'd'};
  int n = 0;
  const CString& f = m_strFormat;
  for (int i = 0; i + 1 < f.GetLength() && n < 3; ++i) {
    if (f[i] != u'%') continue;
    const TCHAR c = f[i + 1];
    if (c == u'Y' || c == u'y') order[n++] = 'Y';
    else if (c == u'm' || c == u'b' || c == u'B') order[n++] = 'm';
    else if (c == u'd') order[n++] = 'd';
    // Steps over the letter after the percent sign, so the second half of "%%" is not taken for
    // the start of a new field.
    ++i;
  }
  // A format that names fewer than three date fields falls back to year, month, day, discarding
  // what was found.
  if (n < 3) {
    order[0] = 'Y';
    order[1] = 'm';
    order[2] = 'd';
  }
  int parts[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  const TCHAR* p = text;
  for (int k = 0; k < 3; ++k) {
    while (*p && !IsDigit(*p)) ++p;
    if (!*p) return FALSE;
    // Nine digits are the most that always fit in an int.
    while (IsDigit(*p) && digits[k] < 9) {
      parts[k] = parts[k] * 10 + (*p++ - u'0');
      ++digits[k];
    }
  }
  int year = 0, month = 0, day = 0;
  for (int k = 0; k < 3; ++k) {
    // The number of digits decides, not the value: "24" means 2024, while "0024" means the year
    // 24.
    if (order[k] == 'Y') year = digits[k] <= 2 ? 2000 + parts[k] : parts[k];
    else if (order[k] == 'm') month = parts[k];
    else day = parts[k];
  }
  COleDateTime date;
  date.SetDate(year, month, day);
  if (date.GetStatus() != COleDateTime::valid) return FALSE;
  result = date;
  return TRUE;
}

void CXTPPropertyGridItemDate::SetValue(CString value) {
  COleDateTime date;
  // Text that is not a date leaves the old date and its text in place.
  if (ParseDateTime(date, value.GetString())) SetDate(date);
}

void CXTPPropertyGridItemDate::OnBeforeInsert() {
  // The status is compared first, so a bound date that has become invalid, or valid again, is
  // noticed without relying on a comparison of date values.
  if (m_pBindDate && (m_pBindDate->GetStatus() != m_oleDate.GetStatus() || *m_pBindDate != m_oleDate))
    SetDate(*m_pBindDate);
}

// ---- colour ------------------------------------------------------------------------------------------------

CXTPPropertyGridItemColor::CXTPPropertyGridItemColor(UINT id, COLORREF value, COLORREF* bind)
    : CXTPPropertyGridItem(id) {
  m_pBindColor = bind;
  SetColor(value);
  m_strDefaultValue = m_strValue;
}

CXTPPropertyGridItemColor::CXTPPropertyGridItemColor(LPCTSTR caption, COLORREF value, COLORREF* bind)
    : CXTPPropertyGridItem(caption) {
  m_pBindColor = bind;
  SetColor(value);
  m_strDefaultValue = m_strValue;
}

CString CXTPPropertyGridItemColor::RGBToString(COLORREF clr) {
  CString text;
  text.Format(u"%d; %d; %d", static_cast<int>(GetRValue(clr)), static_cast<int>(GetGValue(clr)),
              static_cast<int>(GetBValue(clr)));
  return text;
}

// Takes the first three runs of digits as red, green and blue, whatever separates them. Missing
// parts are 0, so "12; 40" gives RGB(12, 40, 0), and null text gives black.
COLORREF CXTPPropertyGridItemColor::StringToRGB(LPCTSTR text) {
  int parts[3] = {0, 0, 0};
  const TCHAR* p = text ? text : u"";
  for (int k = 0; k < 3; ++k) {
    while (*p && !IsDigit(*p)) ++p;
    int v = 0;
    while (IsDigit(*p)) {
      // Clamping after each digit keeps a long run from overflowing: "999" goes 9, 99, 255 and
      // stays there.
      v = std::min(255, v * 10 + (*p++ - u'0'));
    }
    parts[k] = v;
  }
  return RGB(parts[0], parts[1], parts[2]);
}

void CXTPPropertyGridItemColor::SetColor(COLORREF value) {
  m_clrValue = value;
  if (m_pBindColor) *m_pBindColor = value;
  SetValueText(RGBToString(value));
}

void CXTPPropertyGridItemColor::BindToColor(COLORREF* bind) {
  m_pBindColor = bind;
  if (bind) *bind = m_clrValue;
}

void CXTPPropertyGridItemColor::SetValue(CString value) { SetColor(StringToRGB(value.GetString())); }

void CXTPPropertyGridItemColor::OnBeforeInsert() {
  if (m_pBindColor && *m_pBindColor != m_clrValue) SetColor(*m_pBindColor);
}

BOOL CXTPPropertyGridItemColor::OnDrawItemValue(CDC& dc, CRect rect) {
  // A swatch, then the text.
  CRect swatch(rect.left + 2, rect.top + 3, rect.left + 22, rect.bottom - 3);
  // A row of six pixels or less leaves no height for the swatch. FALSE reports that nothing was
  // drawn, the same answer the base class gives.
  if (swatch.bottom <= swatch.top) return FALSE;
  dc.FillSolidRect(&swatch, m_clrValue);
  dc.Draw3dRect(&swatch, RGB(0, 0, 0), RGB(0, 0, 0));
  CRect text(rect.left + 26, rect.top, rect.right, rect.bottom);
  dc.DrawText(GetViewValue(), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  return TRUE;
}

// ---- font ----------------------------------------------------------------------------------------------------

CXTPPropertyGridItemFont::CXTPPropertyGridItemFont(UINT id, const LOGFONT& font) : CXTPPropertyGridItem(id) {
  m_nFlags = xtpGridItemHasExpandButton;
  SetFont(font);
  m_strDefaultValue = m_strValue;
}

CXTPPropertyGridItemFont::CXTPPropertyGridItemFont(LPCTSTR caption, const LOGFONT& font) : CXTPPropertyGridItem(caption) {
  m_nFlags = xtpGridItemHasExpandButton;
  SetFont(font);
  m_strDefaultValue = m_strValue;
}

CString CXTPPropertyGridItemFont::FontToString(const LOGFONT& font) {
  WCHAR face[LF_FACESIZE + 1] = {};
  // The buffer is one longer than the face name and starts zeroed, so the copy ends in a zero even
  // when the name fills its whole array.
  for (int i = 0; i < LF_FACESIZE && font.lfFaceName[i]; ++i) face[i] = font.lfFaceName[i];
  const long h = font.lfHeight < 0 ? -font.lfHeight : font.lfHeight;
  // Converts pixels at 96 per inch to points, rounded to the nearest: a height of -13 gives (13 *
  // 72 + 48) / 96 = 10. The sign is dropped above because a negative LOGFONT height means
  // character height.
  const int points = static_cast<int>((h * 72 + 48) / 96);
  CString text;
  text.Format(u"%s; %dpt", CString(reinterpret_cast<const TCHAR*>(face)).GetString(), points);
  return text;
}

void CXTPPropertyGridItemFont::SetFont(const LOGFONT& font) {
  m_lfValue = font;
  m_lfValue.lfFaceName[LF_FACESIZE - 1] = 0;
  SetValueText(FontToString(m_lfValue));
}

void CXTPPropertyGridItemFont::GetFont(LOGFONT* font) const {
  if (font) *font = m_lfValue;
}

// The text is made from the font; an edited text is not read back.
void CXTPPropertyGridItemFont::SetValue(CString) { SetValueText(FontToString(m_lfValue)); }

void CXTPPropertyGridItemFont::OnInplaceButtonDown(CXTPPropertyGridInplaceButton* button) {
  // The base class runs first, so the program receives the button notification even for a
  // read-only item, for which the dialog is then not opened.
  CXTPPropertyGridItem::OnInplaceButtonDown(button);
  if (!OnRequestEdit()) return;
  CFontDialog dlg(&m_lfValue, CF_EFFECTS | CF_SCREENFONTS, nullptr, m_pGrid);
  if (dlg.DoModal() != IDOK) return;
  LOGFONT font;
  dlg.GetCurrentFont(&font);
  SetFont(font);
  // The font is already stored by SetFont; this call is here for the notification. The SetValue
  // inside it only rebuilds the same text from the font.
  OnValueChanged(GetValue());
}

// ---- multi-line text ---------------------------------------------------------------------------------------------

CXTPPropertyGridItemMultilineString::CXTPPropertyGridItemMultilineString(UINT id, LPCTSTR value, CString* bind)
    : CXTPPropertyGridItem(id, value, bind) {
  m_dwEditStyle = 0x1044;  // ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN
}

CXTPPropertyGridItemMultilineString::CXTPPropertyGridItemMultilineString(LPCTSTR caption, LPCTSTR value, CString* bind)
    : CXTPPropertyGridItem(caption, value, bind) {
  m_dwEditStyle = 0x1044;
}

// ---- masked text --------------------------------------------------------------------

CXTPPropertyGridItemMaskEdit::CXTPPropertyGridItemMaskEdit(UINT id, LPCTSTR value, CString* bind)
    : CXTPPropertyGridItem(id, value, bind) {}

CXTPPropertyGridItemMaskEdit::CXTPPropertyGridItemMaskEdit(LPCTSTR caption, LPCTSTR value, CString* bind)
    : CXTPPropertyGridItem(caption, value, bind) {}

// The present value is not checked against the new mask; the mask applies from the next
// OnAfterEdit.
void CXTPPropertyGridItemMaskEdit::SetMask(LPCTSTR mask, LPCTSTR literal, TCHAR prompt) {
  m_strMask = mask ? mask : u"";
  m_strLiteral = literal ? literal : u"";
  m_chPrompt = prompt;
}

BOOL CXTPPropertyGridItemMaskEdit::OnAfterEdit(CString& value) {
  // The base check may replace the text with a listed choice, so the mask is tested on the final
  // text.
  if (!CXTPPropertyGridItem::OnAfterEdit(value)) return FALSE;
  if (value.IsEmpty() || m_strMask.IsEmpty()) return TRUE;
  if (value.GetLength() != m_strMask.GetLength()) return FALSE;
  for (int i = 0; i < value.GetLength(); ++i) {
    const TCHAR m = m_strMask[i], c = value[i];
    // A 0 in the mask takes a digit or the prompt character, and any other mask character must
    // appear as it is. With mask "000-00" and prompt '_', "123-45" and "12_-45" pass, while
    // "12-345" has the right length but fails at its third character.
    if (m == u'0' ? !(IsDigit(c) || c == m_chPrompt) : c != m) return FALSE;
  }
  return TRUE;
}
