// The report model: items, columns, records, rows, populate, sort, group and
// the user actions with their notifications.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_set>

#include "platform/kits/report/report_model.h"
#include "platform/sys/archive.h"

// ---- edit options ------------------------------------------------------------------
CXTPReportRecordItemConstraints::~CXTPReportRecordItemConstraints() { RemoveAll(); }

// Any index outside 0 to GetCount() - 1 gives null instead of reaching into the vector, so callers
// can probe freely but must test the result. The other indexed getters in this file keep the same
// rule.
CXTPReportRecordItemConstraint* CXTPReportRecordItemConstraints::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : nullptr;
}

// The collection owns its constraints. After this call the pointers handed out by Add, GetAt and
// FindConstraint dangle.
void CXTPReportRecordItemConstraints::RemoveAll() {
  for (auto* c : items_) delete c;
  items_.clear();
}

CXTPReportRecordItemConstraint* CXTPReportRecordItemConstraints::Add(LPCTSTR caption, DWORD_PTR data) {
  auto* c = new CXTPReportRecordItemConstraint;
  c->m_strConstraint = caption;
  c->m_dwData = data;
  // The count is read before the push, so the index equals the position: 0 for the first
  // constraint, 1 for the second.
  c->m_nIndex = GetCount();
  items_.push_back(c);
  return c;
}

// Scans in insertion order, so when two constraints carry the same data the earlier one is
// returned.
CXTPReportRecordItemConstraint* CXTPReportRecordItemConstraints::FindConstraint(DWORD_PTR data) const {
  for (auto* c : items_)
    if (c->m_dwData == data) return c;
  return nullptr;
}

CXTPReportRecordItemConstraint* CXTPReportRecordItemConstraints::FindConstraint(LPCTSTR caption) const {
  // A null caption is searched for as an empty text and therefore matches the first constraint
  // whose text is empty, not nothing.
  for (auto* c : items_)
    if (c->m_strConstraint == (caption ? caption : u"")) return c;
  return nullptr;
}

CXTPReportRecordItemEditOptions::~CXTPReportRecordItemEditOptions() { RemoveButtons(); }

// The options keep ownership of the button; the returned pointer is for further setup and dies
// with RemoveButtons or the options themselves. The other two Add methods work the same way.
CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::AddComboButton(BOOL inside) {
  m_buttons.push_back(new CXTPReportInplaceButton(XTP_ID_REPORT_COMBOBUTTON, inside));
  return m_buttons.back();
}
CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::AddExpandButton(BOOL inside) {
  m_buttons.push_back(new CXTPReportInplaceButton(XTP_ID_REPORT_EXPANDBUTTON, inside));
  return m_buttons.back();
}
CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::AddSpinButton(BOOL inside) {
  m_buttons.push_back(new CXTPReportInplaceButton(XTP_ID_REPORT_SPINBUTTON, inside));
  return m_buttons.back();
}
CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::GetButton(int index) const {
  return index >= 0 && index < GetButtonCount() ? m_buttons[static_cast<size_t>(index)] : nullptr;
}
// With two buttons of one kind the ids are equal and the first added is found; the second can be
// reached by position through GetButton.
CXTPReportInplaceButton* CXTPReportRecordItemEditOptions::FindButton(int id) const {
  for (auto* b : m_buttons)
    if (b->m_nID == id) return b;
  return nullptr;
}
void CXTPReportRecordItemEditOptions::RemoveButtons() {
  for (auto* b : m_buttons) delete b;
  m_buttons.clear();
}

CXTPReportRecordItemControls::~CXTPReportRecordItemControls() { RemoveAll(); }
CXTPReportRecordItemControl* CXTPReportRecordItemControls::AddControl(int type, int index) {
  auto* c = new CXTPReportRecordItemControl;
  c->m_nType = type;
  // Cells carry one to four buttons: room for four at the first.
  if (items_.empty()) items_.reserve(4);
  // An index outside the list, -1 included, means append. An index equal to the size is already
  // the end position and passes unchanged.
  if (index < 0 || index > GetSize()) index = GetSize();
  items_.insert(items_.begin() + index, c);
  // An insertion in the middle shifts the controls behind it, so the stored indexes are
  // renumbered: inserting at 1 into three controls turns the old 1 and 2 into 2 and 3.
  for (int i = 0; i < GetSize(); ++i) items_[static_cast<size_t>(i)]->m_nIndex = i;
  return c;
}
CXTPReportRecordItemControl* CXTPReportRecordItemControls::GetAt(int index) const {
  return index >= 0 && index < GetSize() ? items_[static_cast<size_t>(index)] : nullptr;
}
void CXTPReportRecordItemControls::RemoveAll() {
  for (auto* c : items_) delete c;
  items_.clear();
}

// ---- items -------------------------------------------------------------------------
struct CXTPReportRecordItem::Extra : CXTPHeapObject {
  // The optional part of an item, allocated on demand by ExtraOf, so an item with nothing but
  // defaults pays for one null pointer. The initial values below must equal what the getters
  // return for a null m_pExtra; otherwise setting a tooltip, say, would also change the colour or
  // icon the cell reports.
  CString caption;
  CString tooltip;
  COLORREF text = XTP_REPORT_COLOR_DEFAULT;
  COLORREF back = XTP_REPORT_COLOR_DEFAULT;
  int icon = XTP_REPORT_NOICON;
  DWORD_PTR data = 0;
  CXTPReportRecordItemEditOptions* editOptions = nullptr;
  CXTPReportRecordItemControls* controls = nullptr;
  // Both objects belong to this item alone. Options inherited from the column are never stored
  // here, so they are not deleted with a cell.
  ~Extra() {
    delete editOptions;
    delete controls;
  }
};

IMPLEMENT_SERIAL(CXTPReportRecordItem, CObject, VERSIONABLE_SCHEMA | 1)

CXTPReportRecordItem::CXTPReportRecordItem() = default;
CXTPReportRecordItem::~CXTPReportRecordItem() { delete m_pExtra; }

// Both branches must handle the same fields in the same order and with the same widths, because
// the stream carries no field names. Item data and the item's own edit options are not part of it.
void CXTPReportRecordItem::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<DWORD>(m_nFlags);
    ar << static_cast<BYTE>(m_pExtra ? 1 : 0);
    // An item without extras ends after the flags and a zero byte. Derived classes write their own
    // fields straight after this, so the loading branch has to stop at exactly the same place.
    if (!m_pExtra) return;
    ar << m_pExtra->caption << m_pExtra->tooltip << static_cast<DWORD>(m_pExtra->text)
       << static_cast<DWORD>(m_pExtra->back) << m_pExtra->icon;
    CXTPReportRecordItemControls* controls = m_pExtra->controls;
    const int count = controls ? controls->GetSize() : 0;
    ar << count;
    for (int i = 0; i < count; ++i) {
      const CXTPReportRecordItemControl* c = controls->GetAt(i);
      ar << c->m_strCaption << c->m_nType << static_cast<int>(c->m_size.cx) << static_cast<int>(c->m_size.cy)
         << c->m_nAlignment << c->m_bEnabled << c->m_nIconIndex[0] << c->m_nIconIndex[1] << c->m_nIconIndex[2]
         << c->m_nFlags;
    }
    return;
  }
  DWORD flags = 0;
  BYTE hasExtra = 0;
  ar >> flags >> hasExtra;
  m_nFlags = flags;
  // The item being loaded may already have extras. They are dropped so that it ends in the stored
  // state, not in a mix of old and new.
  if (!hasExtra) {
    delete m_pExtra;
    m_pExtra = nullptr;
    return;
  }
  Extra* e = ExtraOf(true);
  DWORD text = 0, back = 0;
  int count = 0;
  ar >> e->caption >> e->tooltip >> text >> back >> e->icon >> count;
  e->text = text;
  e->back = back;
  // Storing writes a size, which cannot be negative, so a negative count means a damaged stream.
  // Loading stops here, before the existing controls are removed.
  if (count < 0) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  // Loading replaces the controls. Without this step, reading into an item that already has two
  // buttons would append to them.
  if (e->controls) e->controls->RemoveAll();
  for (int i = 0; i < count; ++i) {
    // The type passed here is a placeholder that the read of m_nType overwrites; -1 appends, which
    // keeps the stream order. GetItemControls creates the collection at the first control, so an
    // item stored without controls gets none.
    CXTPReportRecordItemControl* c = GetItemControls()->AddControl(xtpItemControlTypeButton, -1);
    int cx = 0, cy = 0;
    ar >> c->m_strCaption >> c->m_nType >> cx >> cy >> c->m_nAlignment >> c->m_bEnabled >> c->m_nIconIndex[0] >>
        c->m_nIconIndex[1] >> c->m_nIconIndex[2] >> c->m_nFlags;
    c->m_size = SIZE{cx, cy};
  }
}

// With create set the result is never null and callers dereference it directly. Without it, null
// means that the item still has all its defaults.
CXTPReportRecordItem::Extra* CXTPReportRecordItem::ExtraOf(bool create) {
  if (!m_pExtra && create) m_pExtra = new Extra;
  return m_pExtra;
}

CString CXTPReportRecordItem::GetCaption(CXTPReportColumn*) { return m_pExtra ? m_pExtra->caption : CString(); }

void CXTPReportRecordItem::SetCaption(LPCTSTR caption) {
  // The getter already reports an empty caption when there are no extras, so nothing needs
  // allocating. Once extras exist the value is written even if it is the default, which is how a
  // caption gets cleared. The tooltip, colour, icon and data setters follow the same pattern.
  if (!m_pExtra && (!caption || !*caption)) return;
  ExtraOf(true)->caption = caption;
}

BOOL CXTPReportRecordItem::HasCaption() const { return m_pExtra && !m_pExtra->caption.IsEmpty(); }

void CXTPReportRecordItem::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) {
  metrics->strText = GetCaption(args ? args->pColumn : nullptr);
}

CString CXTPReportRecordItem::GetGroupCaption(CXTPReportColumn* column) { return GetCaption(column); }
int CXTPReportRecordItem::GetGroupCaptionID(CXTPReportColumn*) { return 0; }
// BuildRows starts a new group when this is not zero, and SortRecords orders group keys by it. An
// override must serve both: records that belong together have to compare as 0 and end up next to
// each other, or one group splits into several.
int CXTPReportRecordItem::CompareGroupCaption(CXTPReportColumn* column, CXTPReportRecordItem* item) {
  if (!item) return 1;
  return GetGroupCaption(column).Compare(item->GetGroupCaption(column));
}
// The base comparison works on the displayed text, where "10" comes before "9". Item types with a
// numeric value override it for that reason. A missing item sorts before an existing one.
int CXTPReportRecordItem::Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) {
  if (!item) return 1;
  return GetCaption(column).Compare(item->GetCaption(column));
}
void CXTPReportRecordItem::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) { SetCaption(text); }

CString CXTPReportRecordItem::GetTooltip() const { return m_pExtra ? m_pExtra->tooltip : CString(); }
void CXTPReportRecordItem::SetTooltip(LPCTSTR text) {
  if (!m_pExtra && (!text || !*text)) return;
  ExtraOf(true)->tooltip = text;
}
COLORREF CXTPReportRecordItem::GetTextColor() const { return m_pExtra ? m_pExtra->text : XTP_REPORT_COLOR_DEFAULT; }
void CXTPReportRecordItem::SetTextColor(COLORREF color) {
  if (!m_pExtra && color == XTP_REPORT_COLOR_DEFAULT) return;
  ExtraOf(true)->text = color;
}
COLORREF CXTPReportRecordItem::GetBackgroundColor() const {
  return m_pExtra ? m_pExtra->back : XTP_REPORT_COLOR_DEFAULT;
}
void CXTPReportRecordItem::SetBackgroundColor(COLORREF color) {
  if (!m_pExtra && color == XTP_REPORT_COLOR_DEFAULT) return;
  ExtraOf(true)->back = color;
}
int CXTPReportRecordItem::GetIconIndex() const { return m_pExtra ? m_pExtra->icon : XTP_REPORT_NOICON; }
void CXTPReportRecordItem::SetIconIndex(int icon) {
  if (!m_pExtra && icon == XTP_REPORT_NOICON) return;
  ExtraOf(true)->icon = icon;
}
// Values are forced into 0 to 2, and 2 is kept only by a tristate item. On a plain checkbox a
// state of 5 becomes 2 and then 1.
void CXTPReportRecordItem::SetCheckedState(int state) {
  if (state < 0) state = 0;
  if (state > 2) state = 2;
  if (state == 2 && !IsTristate()) state = 1;
  // The state shares m_nFlags with other bits, so its own bits are cleared first and the rest stay
  // untouched.
  m_nFlags = (m_nFlags & ~kCheckMask) | (static_cast<uint32_t>(state) << kCheckShift);
}

// The cell's own options win over those of the column. The fallback returns the column's object
// itself, so a change made through this pointer applies to the column; use GetOwnEditOptions(true)
// to change one cell. The result can be null when no column is given.
CXTPReportRecordItemEditOptions* CXTPReportRecordItem::GetEditOptions(CXTPReportColumn* column) {
  if (m_pExtra && m_pExtra->editOptions) return m_pExtra->editOptions;
  return column ? column->GetEditOptions() : nullptr;
}
CXTPReportRecordItemEditOptions* CXTPReportRecordItem::GetOwnEditOptions(bool create) {
  Extra* e = ExtraOf(create);
  if (!e) return nullptr;
  if (!e->editOptions && create) e->editOptions = new CXTPReportRecordItemEditOptions;
  return e->editOptions;
}
// Asking for the collection creates it, along with the extras. Use HasItemControls for a mere
// test, since it allocates nothing.
CXTPReportRecordItemControls* CXTPReportRecordItem::GetItemControls() {
  Extra* e = ExtraOf(true);
  if (!e->controls) e->controls = new CXTPReportRecordItemControls;
  return e->controls;
}
BOOL CXTPReportRecordItem::HasItemControls() const {
  return m_pExtra && m_pExtra->controls && m_pExtra->controls->GetSize() > 0;
}
DWORD_PTR CXTPReportRecordItem::GetItemData() const { return m_pExtra ? m_pExtra->data : 0; }
void CXTPReportRecordItem::SetItemData(DWORD_PTR data) {
  if (!m_pExtra && !data) return;
  ExtraOf(true)->data = data;
}

// Text
IMPLEMENT_SERIAL(CXTPReportRecordItemText, CXTPReportRecordItem, VERSIONABLE_SCHEMA | 1)
CXTPReportRecordItemText::CXTPReportRecordItemText(LPCTSTR value) : m_strText(value) {}
void CXTPReportRecordItemText::Serialize(CArchive& ar) {
  // The base part comes first in both directions; its flags and optional extras precede the text
  // in the stream.
  CXTPReportRecordItem::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_strText.Str();
  } else {
    CString text;
    ar >> text;
    m_strText.Assign(text.GetString(), text.GetLength());
  }
}
CString CXTPReportRecordItemText::GetCaption(CXTPReportColumn* column) {
  // An explicit caption takes precedence over the value, for display and for the caption-based
  // comparison alike.
  if (HasCaption()) return CXTPReportRecordItem::GetCaption(column);
  return m_strText.Str();
}
void CXTPReportRecordItemText::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  SetValue(text);
  // An explicit caption would hide the new value.
  if (HasCaption()) CXTPReportRecordItem::SetCaption(u"");
}
int CXTPReportRecordItemText::Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) {
  auto* other = dynamic_cast<CXTPReportRecordItemText*>(item);
  // The direct comparison below is valid only when both cells show their own text. With another
  // item type or an explicit caption on either side, the displayed captions have to be compared
  // instead.
  if (!other || HasCaption() || other->HasCaption()) return CXTPReportRecordItem::Compare(column, item);
  const char16_t* a = m_strText.c_str();
  const char16_t* b = other->m_strText.c_str();
  while (*a && *a == *b) ++a, ++b;
  // The terminator takes part in the difference, so a prefix sorts first: "ab" against "abc" gives
  // 0 - 99 = -99. Reading the characters in place spares building two strings per comparison
  // during a sort.
  return static_cast<int>(*a) - static_cast<int>(*b);
}

// Number
namespace {
// Lists give thousands of cells the same format text or button caption: the
// last few are kept per thread and shared (CString copies share their
// characters). A row's cells ask for several in turn, so one is not enough.
CString SharedText(LPCTSTR text) {
  constexpr int kKept = 16;
  // One cache per thread means no locking is needed around the search or the replacement.
  thread_local CString kept[kKept];
  thread_local int next = 0;
  if (!text || !*text) return CString();
  for (const CString& k : kept) {
    const char16_t *a = k.GetString(), *b = text;
    while (*a && *a == *b) ++a, ++b;
    // The loop above stops at the first difference or at the end of the kept text, so equality
    // here means that both strings ended together. A kept "ab" does not match "abc".
    if (*a == *b) return k;
  }
  CString& slot = kept[next];
  // Slots are reused in turn: after sixteen different texts the seventeenth overwrites slot 0.
  // Cells that already hold the old text keep their own CString, so replacing a slot does not
  // affect them.
  next = (next + 1) % kKept;
  slot = text;
  return slot;
}
}  // namespace

CString platform::report::ShareText(LPCTSTR text) { return SharedText(text); }

namespace {
double ReadDouble(LPCTSTR text) {
  if (!text) return 0;
  std::string narrow;
  // At most 64 characters are copied, and anything outside ASCII becomes '?', which ends the
  // number for strtod. Trailing text is therefore ignored, so "12 kg" reads as 12, and text with
  // no leading number gives 0.
  for (const char16_t* p = text; *p && narrow.size() < 64; ++p) narrow += *p < 128 ? static_cast<char>(*p) : '?';
  return std::strtod(narrow.c_str(), nullptr);
}
}  // namespace

IMPLEMENT_SERIAL(CXTPReportRecordItemNumber, CXTPReportRecordItem, VERSIONABLE_SCHEMA | 1)
CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double value) : m_dValue(value) {}
CXTPReportRecordItemNumber::CXTPReportRecordItemNumber(double value, LPCTSTR format)
    : m_dValue(value), m_strFormatString(SharedText(format)) {}
void CXTPReportRecordItemNumber::Serialize(CArchive& ar) {
  CXTPReportRecordItem::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_dValue << m_strFormatString;
  } else {
    CString format;
    ar >> m_dValue >> format;
    // A loaded format is a fresh string for each cell; passing it through SharedText makes loaded
    // cells share it just as constructed ones do.
    m_strFormatString = SharedText(format);
  }
}
CString CXTPReportRecordItemNumber::GetCaption(CXTPReportColumn* column) {
  if (HasCaption()) return CXTPReportRecordItem::GetCaption(column);
  CString out;
  // The value is passed as a double, so a custom format must contain exactly one floating-point
  // conversion. Without a format, 1234.56 is shown as "1235"; the stored value keeps its fraction.
  out.Format(m_strFormatString.IsEmpty() ? u"%.0f" : m_strFormatString.GetString(), m_dValue);
  return out;
}
void CXTPReportRecordItemNumber::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  SetValue(ReadDouble(text));
}
int CXTPReportRecordItemNumber::Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) {
  double other = 0;
  // Any item that offers a sort number is compared by value, so 9 comes before 10. Otherwise the
  // base class compares captions, and it also handles a null item.
  if (!item || !item->GetSortNumber(&other)) return CXTPReportRecordItem::Compare(column, item);
  return m_dValue < other ? -1 : (m_dValue > other ? 1 : 0);
}

// Date and time
IMPLEMENT_SERIAL(CXTPReportRecordItemDateTime, CXTPReportRecordItem, VERSIONABLE_SCHEMA | 1)
CXTPReportRecordItemDateTime::CXTPReportRecordItemDateTime(COleDateTime value)
    : m_odtValue(value), m_strFormatString(SharedText(u"%Y-%m-%d %H:%M:%S")) {}
void CXTPReportRecordItemDateTime::Serialize(CArchive& ar) {
  CXTPReportRecordItem::Serialize(ar);
  if (ar.IsStoring()) {
    ar << m_odtValue.m_dt << static_cast<int>(m_odtValue.GetStatus()) << m_strFormatString;
    return;
  }
  int status = 0;
  CString format;
  ar >> m_odtValue.m_dt >> status >> format;
  // The status arrives as a plain integer. A number outside the enumeration is turned into invalid
  // before the cast, so a damaged stream cannot leave an undefined state in the date.
  if (status < COleDateTime::valid || status > COleDateTime::error) status = COleDateTime::invalid;
  m_odtValue.SetStatus(static_cast<COleDateTime::DateTimeStatus>(status));
  m_strFormatString = SharedText(format);
}
CString CXTPReportRecordItemDateTime::GetCaption(CXTPReportColumn* column) {
  if (HasCaption()) return CXTPReportRecordItem::GetCaption(column);
  return m_odtValue.Format(m_strFormatString);
}
// Reads up to six runs of digits in the order year, month, day, hour, minute, second, whatever the
// display format is. "2024-03-05 14:30" gives 2024, 3, 5, 14, 30 and leaves the seconds at 0.
void CXTPReportRecordItemDateTime::OnEditChanged(XTP_REPORTRECORDITEM_DRAWARGS*, LPCTSTR text) {
  if (!text) return;
  int parts[6] = {0, 0, 0, 0, 0, 0};
  int count = 0;
  const char16_t* p = text;
  while (*p == u' ') ++p;
  while (*p && count < 6) {
    if (*p < u'0' || *p > u'9') break;
    int v = 0;
    while (*p >= u'0' && *p <= u'9') v = v * 10 + (*p++ - u'0');
    parts[count++] = v;
    // One separator is skipped, then any number of spaces. A character that is neither digit nor
    // separator ends the parsing at the top of the loop, and the parts read so far still count.
    if (*p == u'-' || *p == u'/' || *p == u':' || *p == u' ' || *p == u'T' || *p == u'.') ++p;
    while (*p == u' ') ++p;
  }
  // A date needs at least year, month and day. An entry such as "12:30" yields two parts and
  // leaves the old value in place.
  if (count < 3) return;
  COleDateTime value(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]);
  // The parts are not range-checked while reading; COleDateTime does that. A month of 13 gives a
  // status other than valid, and the cell keeps its previous date.
  if (value.GetStatus() == COleDateTime::valid) m_odtValue = value;
}
int CXTPReportRecordItemDateTime::Compare(CXTPReportColumn* column, CXTPReportRecordItem* item) {
  double other = 0;
  if (!item || !item->GetSortNumber(&other)) return CXTPReportRecordItem::Compare(column, item);
  return m_odtValue.m_dt < other ? -1 : (m_odtValue.m_dt > other ? 1 : 0);
}

// ---- columns ----------------------------------------------------------------------
CXTPReportColumn::CXTPReportColumn(int itemIndex, LPCTSTR caption, int width, BOOL autoSize, int iconId,
                                   BOOL sortable, BOOL visible)
    : m_nItemIndex(itemIndex),
      m_strCaption(caption),
      m_nWidth(width),
      m_bAutoSize(autoSize),
      m_nIconID(iconId),
      m_bSortable(sortable),
      m_bVisible(visible) {}
CXTPReportColumn::~CXTPReportColumn() = default;

// The position is searched for on each call rather than stored, so it cannot go stale when other
// columns are added or removed. A column outside a collection reports -1.
int CXTPReportColumn::GetIndex() const { return m_pColumns ? m_pColumns->IndexOf(this) : -1; }
void CXTPReportColumn::SetCaption(LPCTSTR caption) {
  m_strCaption = caption;
  // A column can be set up before it is added to a collection. Until then there is no model to
  // tell, and the change is silent.
  if (m_pColumns) m_pColumns->Changed();
}
void CXTPReportColumn::SetWidth(int width) {
  m_nWidth = width;
  if (m_pColumns) m_pColumns->Changed();
}
void CXTPReportColumn::SetVisible(BOOL visible) {
  m_bVisible = visible ? TRUE : FALSE;
  if (m_pColumns) m_pColumns->Changed();
}
void CXTPReportColumn::SetAlignment(int alignment) {
  m_nAlignment = alignment;
  if (m_pColumns) m_pColumns->Changed();
}
void CXTPReportColumn::SetExpanded(BOOL expanded) {
  m_bExpanded = expanded ? TRUE : FALSE;
  // The state is stored for any column, but only an attached plus/minus column passes it on to its
  // neighbours.
  if (!m_pColumns || !m_bPlusMinus) return;
  // The block after the column follows its state.
  const int first = GetIndex() + 1;
  // A column at index 2 with a block of 3 shows or hides columns 3, 4 and 5; the second condition
  // cuts the block off at the last column. m_bVisible is written directly, not through SetVisible,
  // so the whole block causes one notification.
  for (int i = first; i < first + m_nNextVisualBlock && i < m_pColumns->GetCount(); ++i)
    m_pColumns->GetAt(i)->m_bVisible = m_bExpanded;
  m_pColumns->Changed();
}
CXTPReportModel* CXTPReportColumn::GetModel() const { return m_pColumns ? m_pColumns->GetModel() : nullptr; }
CXTPReportControl* CXTPReportColumn::GetControl() const {
  CXTPReportModel* m = GetModel();
  return m ? m->AsControl() : nullptr;
}

int CXTPReportColumnOrder::Add(CXTPReportColumn* column, BOOL sortIncreasing) {
  if (!column) return -1;
  // The direction lives in the column, not in this list, so a column used for both grouping and
  // sorting has one direction for both. It is updated even when the column is already listed, and
  // the column then keeps its place among the keys.
  column->SetSortIncreasing(sortIncreasing);
  const int existing = IndexOf(column);
  if (existing >= 0) return existing;
  items_.push_back(column);
  return GetCount() - 1;
}
// The order lists only refer to columns; the column collection owns and deletes them.
void CXTPReportColumnOrder::Clear() { items_.clear(); }
CXTPReportColumn* CXTPReportColumnOrder::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : nullptr;
}
int CXTPReportColumnOrder::IndexOf(const CXTPReportColumn* column) const {
  for (int i = 0; i < GetCount(); ++i)
    if (items_[static_cast<size_t>(i)] == column) return i;
  return -1;
}
void CXTPReportColumnOrder::RemoveAt(int index) {
  if (index >= 0 && index < GetCount()) items_.erase(items_.begin() + index);
}
// A column that is not listed gives index -1, which RemoveAt ignores, so this can be called
// without checking first.
void CXTPReportColumnOrder::Remove(CXTPReportColumn* column) { RemoveAt(IndexOf(column)); }

CXTPReportColumns::CXTPReportColumns(CXTPReportModel* model)
    : m_pModel(model), m_groupsOrder(this), m_sortOrder(this) {}
CXTPReportColumns::~CXTPReportColumns() {
  m_groupsOrder.Clear();
  m_sortOrder.Clear();
  for (auto* c : items_) delete c;
}
CXTPReportColumn* CXTPReportColumns::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : nullptr;
}
// Looks up the index of the record item that the column shows, which is independent of the
// column's position. Use GetAt for positions.
CXTPReportColumn* CXTPReportColumns::Find(int itemIndex) const {
  for (auto* c : items_)
    if (c->GetItemIndex() == itemIndex) return c;
  return nullptr;
}
CXTPReportColumn* CXTPReportColumns::Find(LPCTSTR caption) const {
  for (auto* c : items_)
    if (c->GetCaption() == (caption ? caption : u"")) return c;
  return nullptr;
}
int CXTPReportColumns::IndexOf(const CXTPReportColumn* column) const {
  for (int i = 0; i < GetCount(); ++i)
    if (items_[static_cast<size_t>(i)] == column) return i;
  return -1;
}
// Takes ownership. The back pointer set here is what lets the column's setters reach the model, so
// a column must belong to one collection at a time.
CXTPReportColumn* CXTPReportColumns::Add(CXTPReportColumn* column) {
  if (!column) return nullptr;
  column->m_pColumns = this;
  items_.push_back(column);
  Changed();
  return column;
}
void CXTPReportColumns::Remove(CXTPReportColumn* column) {
  const int index = IndexOf(column);
  if (index < 0) return;
  // The group order, the sort order and the focus hold plain pointers to the column. All three
  // have to let go before the delete below, or the next sort or focus query would read freed
  // memory.
  m_groupsOrder.Remove(column);
  m_sortOrder.Remove(column);
  if (m_pModel && m_pModel->GetFocusedColumn() == column) m_pModel->SetFocusedColumn(nullptr);
  items_.erase(items_.begin() + index);
  delete column;
  Changed();
}
void CXTPReportColumns::Clear() {
  m_groupsOrder.Clear();
  m_sortOrder.Clear();
  if (m_pModel) m_pModel->SetFocusedColumn(nullptr);
  for (auto* c : items_) delete c;
  items_.clear();
  Changed();
}
int CXTPReportColumns::GetVisibleColumnsCount() const {
  int n = 0;
  for (auto* c : items_) n += c->IsVisible() ? 1 : 0;
  return n;
}
void CXTPReportColumns::Changed() {
  if (m_pModel) m_pModel->Changed(ReportChange::Columns);
}

// ---- records -----------------------------------------------------------------------
IMPLEMENT_SERIAL(CXTPReportRecord, CObject, VERSIONABLE_SCHEMA | 1)

CXTPReportRecord::CXTPReportRecord() = default;
CXTPReportRecord::~CXTPReportRecord() {
  RemoveAll();
  delete m_pChildren;
}

void CXTPReportRecord::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(m_nCount);
    for (int i = 0; i < m_nCount; ++i) ar.WriteObject(m_ppItems[i]);
    ar << static_cast<WORD>(m_nFlags) << m_vtBookmark.lVal;
    const int children = m_pChildren ? m_pChildren->GetCount() : 0;
    ar << children;
    for (int i = 0; i < children; ++i) ar.WriteObject(m_pChildren->GetAt(i));
    return;
  }
  // Loading replaces the record's content: old items and children go first, so reading into a used
  // record does not append to them.
  RemoveAll();
  if (m_pChildren) m_pChildren->RemoveAll();
  int count = 0;
  ar >> count;
  // AddItem refuses an item once 0xFFFF are held. This limit ends below that, so no addition in
  // the loop can be refused.
  if (count < 0 || count > 0xFFFE) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  for (int i = 0; i < count; ++i) {
    CObject* object = ar.ReadObject(RUNTIME_CLASS(CXTPReportRecordItem));
    // A null item keeps the column: an empty text takes its place.
    AddItem(object ? static_cast<CXTPReportRecordItem*>(object) : new CXTPReportRecordItemText);
  }
  WORD flags = 0;
  int children = 0;
  ar >> flags >> m_vtBookmark.lVal >> children;
  m_nFlags = flags;
  if (children < 0) AfxThrowArchiveException(CArchiveException::badIndex, ar.m_strFileName);
  for (int i = 0; i < children; ++i) {
    CObject* object = ar.ReadObject(RUNTIME_CLASS(CXTPReportRecord));
    if (object) GetChilds()->Add(static_cast<CXTPReportRecord*>(object));
  }
}

namespace {
// Item arrays grow by 4 up to 16 and then by half: lists rarely have more
// than a few dozen columns and the array is part of every row's memory.
uint16_t GrowCapacity(uint16_t capacity) {
  // From empty, the capacities run 4, 8, 12, 16, 24, 36, 54. The last step is held at 0xFFFF
  // because the capacity must fit in 16 bits.
  if (capacity < 16) return static_cast<uint16_t>(capacity + 4);
  const unsigned next = capacity + capacity / 2u;
  return static_cast<uint16_t>(next > 0xFFFFu ? 0xFFFFu : next);
}
}  // namespace

// A block of in-place items: a header, then the items one after another.
struct CXTPReportRecord::ItemBlock {
  // Blocks form a list with the newest at the head, and new room is taken from the head alone. The
  // bytes array marks where the storage starts; the allocation is larger than the declared size.
  ItemBlock* next;
  size_t used;
  size_t capacity;
  alignas(std::max_align_t) unsigned char bytes[1];

  // Tells by address whether an item was built inside this block. Only the used part counts.
  bool Holds(const void* p) const {
    const auto* b = static_cast<const unsigned char*>(p);
    return b >= bytes && b < bytes + used;
  }
};

// Existing items cannot be moved because m_ppItems points at them, so a block that is too small is
// left as it is and a new one goes in front. Calling this early with the total size keeps a
// record's items in one block.
void CXTPReportRecord::ReserveItemRoom(size_t bytes) {
  if (m_pItemBlocks && m_pItemBlocks->capacity - m_pItemBlocks->used >= bytes) return;
  auto* b = static_cast<ItemBlock*>(std::malloc(offsetof(ItemBlock, bytes) + (bytes ? bytes : 1)));
  if (!b) throw std::bad_alloc();
  b->next = m_pItemBlocks;
  b->used = 0;
  b->capacity = bytes;
  m_pItemBlocks = b;
}

void* CXTPReportRecord::ItemRoom(size_t bytes) {
  constexpr size_t kAlign = alignof(std::max_align_t);
  // Sizes are rounded up so that the next object also starts on an aligned address: with an
  // alignment of 16, a request for 40 bytes takes 48.
  bytes = (bytes + kAlign - 1) / kAlign * kAlign;
  if (!m_pItemBlocks || m_pItemBlocks->capacity - m_pItemBlocks->used < bytes)
    ReserveItemRoom(std::max<size_t>(bytes, 1024));
  void* p = m_pItemBlocks->bytes + m_pItemBlocks->used;
  m_pItemBlocks->used += bytes;
  return p;
}

// An item built in a block gets its destructor call and nothing more, because its memory is part
// of the block and returns with it in RemoveAll; deleting it would pass the heap an address it
// never gave out. Other items are deleted normally.
void CXTPReportRecord::DestroyItem(CXTPReportRecordItem* item) {
  if (!item) return;
  for (const ItemBlock* b = m_pItemBlocks; b; b = b->next) {
    if (b->Holds(item)) {
      item->~CXTPReportRecordItem();
      return;
    }
  }
  delete item;
}

// Ownership passes to the record in any case. When the record is full at 0xFFFF items the argument
// is destroyed and null comes back, so callers must go on with the result and not with the pointer
// they passed.
CXTPReportRecordItem* CXTPReportRecord::AddItem(CXTPReportRecordItem* item) {
  if (!item) return nullptr;
  if (m_nCount == 0xFFFF) {
    DestroyItem(item);
    return nullptr;
  }
  if (m_nCount == m_nCapacity) {
    const uint16_t capacity = GrowCapacity(m_nCapacity);
    auto** grown = static_cast<CXTPReportRecordItem**>(platform::report::PoolAlloc(capacity * sizeof(void*)));
    if (m_nCount) std::memcpy(grown, m_ppItems, m_nCount * sizeof(void*));
    // The pool is told the size of the memory it takes back, so this has to use the old capacity
    // and must run before m_nCapacity is updated.
    platform::report::PoolFree(m_ppItems, m_nCapacity * sizeof(void*));
    m_ppItems = grown;
    m_nCapacity = capacity;
  }
  m_ppItems[m_nCount++] = item;
  return item;
}

// Allocates exactly the requested count, which saves a record with a known number of columns the
// repeated copies of gradual growth. It never shrinks the array.
void CXTPReportRecord::ReserveItems(int count) {
  if (count <= m_nCapacity) return;
  const uint16_t capacity = static_cast<uint16_t>(count > 0xFFFF ? 0xFFFF : count);
  auto** grown = static_cast<CXTPReportRecordItem**>(platform::report::PoolAlloc(capacity * sizeof(void*)));
  if (m_nCount) std::memcpy(grown, m_ppItems, m_nCount * sizeof(void*));
  platform::report::PoolFree(m_ppItems, m_nCapacity * sizeof(void*));
  m_ppItems = grown;
  m_nCapacity = capacity;
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(int index) const {
  return index >= 0 && index < m_nCount ? m_ppItems[index] : nullptr;
}
CXTPReportRecordItem* CXTPReportRecord::GetItem(CXTPReportColumn* column) const {
  // Cells are found through the column's item index, not its position, so moving or hiding columns
  // needs no change to the records.
  return column ? GetItem(column->GetItemIndex()) : nullptr;
}
int CXTPReportRecord::IndexOf(const CXTPReportRecordItem* item) const {
  for (int i = 0; i < m_nCount; ++i)
    if (m_ppItems[i] == item) return i;
  return -1;
}
void CXTPReportRecord::SetItem(int index, CXTPReportRecordItem* item) {
  // As in AddItem, the item belongs to the record from the call on, so one that cannot be placed
  // is destroyed here.
  if (index < 0 || !item) {
    DestroyItem(item);
    return;
  }
  // Gaps are filled with empty text items so that no slot stays null. Setting index 3 on a record
  // with one item adds items 1, 2 and 3, and the last of them is then replaced.
  while (m_nCount <= index) {
    if (!AddItem(new CXTPReportRecordItemText)) {
      DestroyItem(item);
      return;
    }
  }
  DestroyItem(m_ppItems[index]);
  m_ppItems[index] = item;
}
void CXTPReportRecord::RemoveAll() {
  // Items must go before the blocks are freed: DestroyItem searches the block list to learn how
  // each one was allocated, and the destructors still run inside that memory.
  for (int i = 0; i < m_nCount; ++i) DestroyItem(m_ppItems[i]);
  platform::report::PoolFree(m_ppItems, m_nCapacity * sizeof(void*));
  m_ppItems = nullptr;
  m_nCount = m_nCapacity = 0;
  while (ItemBlock* b = m_pItemBlocks) {
    m_pItemBlocks = b->next;
    std::free(b);
  }
}
CXTPReportRecords* CXTPReportRecord::GetChilds() {
  // Created at first use, so records without children carry just a null pointer. HasChildren
  // answers the question without creating anything.
  if (!m_pChildren) m_pChildren = new CXTPReportRecords(this, m_pRecords ? m_pRecords->GetModel() : nullptr);
  return m_pChildren;
}
BOOL CXTPReportRecord::HasChildren() const { return m_pChildren && m_pChildren->GetCount() > 0; }
CXTPReportRecord* CXTPReportRecord::GetParentRecord() const {
  return m_pRecords ? m_pRecords->GetOwnerRecord() : nullptr;
}

CXTPReportRecords::CXTPReportRecords(BOOL array) : m_bArray(array) {}
CXTPReportRecords::CXTPReportRecords(CXTPReportRecord* ownerRecord, CXTPReportModel* model)
    : m_bArray(FALSE), m_pOwnerRecord(ownerRecord), m_pModel(model) {}
CXTPReportRecords::~CXTPReportRecords() { RemoveAll(); }
CXTPReportRecord* CXTPReportRecords::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : nullptr;
}
CXTPReportRecord* CXTPReportRecords::Add(CXTPReportRecord* record) {
  if (!record) return nullptr;
  // In array mode the collection is a plain list of records owned elsewhere. Their back pointer
  // and index describe their place in the owning collection and must not be overwritten.
  if (!m_bArray) {
    record->m_pRecords = this;
    record->m_nIndex = GetCount();
  }
  items_.push_back(record);
  return record;
}
void CXTPReportRecords::InsertAt(int index, CXTPReportRecord* record) {
  if (!record) return;
  if (index < 0) index = 0;
  if (index > GetCount()) index = GetCount();
  if (!m_bArray) record->m_pRecords = this;
  items_.insert(items_.begin() + index, record);
  if (!m_bArray) UpdateIndexes(index);
}
void CXTPReportRecords::RemoveAt(int index) {
  if (index < 0 || index >= GetCount()) return;
  CXTPReportRecord* r = items_[static_cast<size_t>(index)];
  items_.erase(items_.begin() + index);
  // An owning collection deletes the record and closes the gap in the indexes; an array merely
  // forgets it. The caller's pointer therefore stays valid only in the second case.
  if (!m_bArray) {
    delete r;
    UpdateIndexes(index);
  }
}
void CXTPReportRecords::RemoveAll() {
  if (!m_bArray)
    for (auto* r : items_) delete r;
  items_.clear();
}
int CXTPReportRecords::IndexOf(const CXTPReportRecord* record) const {
  // The stored index usually answers at once, but it is verified first: MoveRecord can leave
  // indexes outdated when updateIndexes is off. The scan below covers that case and arrays.
  if (!m_bArray && record && record->m_pRecords == this) {
    const int i = record->m_nIndex;
    if (i >= 0 && i < GetCount() && items_[static_cast<size_t>(i)] == record) return i;
  }
  for (int i = 0; i < GetCount(); ++i)
    if (items_[static_cast<size_t>(i)] == record) return i;
  return -1;
}
void CXTPReportRecords::UpdateIndexes(int start) {
  if (m_bArray) return;
  for (int i = start < 0 ? 0 : start; i < GetCount(); ++i) items_[static_cast<size_t>(i)]->m_nIndex = i;
}
void CXTPReportRecords::Move(int index, CXTPReportRecords* records) {
  if (!records) return;
  std::vector<CXTPReportRecord*> moving;
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    const int at = IndexOf(r);
    if (at < 0) continue;
    // The target index refers to the list before the move, so each record taken from in front of
    // it shifts it down by one. Moving B and D to 4 in A B C D E lowers it to 3 and then 2, giving
    // A C B D E.
    if (at < index) --index;
    items_.erase(items_.begin() + at);
    moving.push_back(r);
  }
  if (index < 0) index = 0;
  if (index > GetCount()) index = GetCount();
  items_.insert(items_.begin() + index, moving.begin(), moving.end());
  UpdateIndexes(0);
}
BOOL CXTPReportRecords::MoveRecord(int index, CXTPReportRecord* record, BOOL updateIndexes) {
  const int at = IndexOf(record);
  if (at < 0) return FALSE;
  items_.erase(items_.begin() + at);
  // The index counts positions before the removal. Moving record 1 to 3 in A B C D inserts at 2
  // and gives A C B D.
  if (at < index) --index;
  if (index < 0) index = 0;
  if (index > GetCount()) index = GetCount();
  items_.insert(items_.begin() + index, record);
  // A caller that moves many records can skip the renumbering and call UpdateIndexes once at the
  // end. In between, IndexOf still finds records by scanning.
  if (updateIndexes) UpdateIndexes(0);
  return TRUE;
}

// ---- rows --------------------------------------------------------------------------
CXTPReportModel* CXTPReportRow::GetModel() const { return m_pRows ? m_pRows->m_pModel : nullptr; }
CXTPReportControl* CXTPReportRow::GetControl() const {
  CXTPReportModel* m = GetModel();
  return m ? m->AsControl() : nullptr;
}
void CXTPReportRow::SetSelected(BOOL selected) {
  CXTPReportModel* m = GetModel();
  // With a model, the selection list makes the change so that the flag and the list agree and the
  // change is announced. A row without a model has only its flag.
  if (m) {
    if (selected)
      m->GetSelectedRows()->Add(this);
    else
      m->GetSelectedRows()->Remove(this);
  } else {
    m_nFlags = selected ? (m_nFlags | kSelected) : (m_nFlags & ~kSelected);
  }
}
BOOL CXTPReportRow::IsFocused() const {
  CXTPReportModel* m = GetModel();
  return m && m->GetFocusedRow() == this;
}
// The state is also kept in the record because rows are thrown away and rebuilt from records by
// Populate. The call itself neither adds nor removes child rows; that takes a Populate.
void CXTPReportRow::SetExpanded(BOOL expanded) {
  m_nFlags = expanded ? (m_nFlags & ~kCollapsed) : (m_nFlags | kCollapsed);
  if (m_pRecord) m_pRecord->SetExpanded(expanded);
}
BOOL CXTPReportRow::HasChildren() const {
  if (IsGroupRow()) return static_cast<const CXTPReportGroupRow*>(this)->GetChildCount() > 0;
  return m_pRecord && m_pRecord->HasChildren();
}
CXTPReportRow* CXTPReportRow::GetNextRow() const {
  if (!m_pRows) return nullptr;
  return m_pRows->GetAt(m_nIndex + 1);
}

CXTPReportRows::~CXTPReportRows() { Clear(); }
CXTPReportRow* CXTPReportRows::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : nullptr;
}
CXTPReportRow* CXTPReportRows::Find(const CXTPReportRecord* record) const {
  // Rows without a record, such as group rows, hold null there. Leaving early keeps a null
  // argument from matching one of them.
  if (!record) return nullptr;
  for (auto* r : items_)
    if (r->m_pRecord == record) return r;
  return nullptr;
}
// Each row is deleted as the type it was created with, so a group row's own members are released
// too. Selection and focus are not touched here and would dangle; Populate, ForgetRows and
// ResetContent drop them before calling this.
void CXTPReportRows::Clear() {
  for (auto* r : items_) {
    if (r->IsGroupRow())
      delete static_cast<CXTPReportGroupRow*>(r);
    else
      delete r;
  }
  items_.clear();
}

CXTPReportRow* CXTPReportSelectedRows::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : nullptr;
}
void CXTPReportSelectedRows::Add(CXTPReportRow* row) {
  // The flag on the row doubles as the membership test, so a row is never listed twice and no
  // search is needed. Flag and list must therefore be changed together.
  if (!row || row->IsSelected()) return;
  row->m_nFlags |= CXTPReportRow::kSelected;
  items_.push_back(row);
  m_pModel->Changed(ReportChange::Selection);
}
void CXTPReportSelectedRows::Remove(CXTPReportRow* row) {
  if (!row || !row->IsSelected()) return;
  row->m_nFlags &= static_cast<uint16_t>(~CXTPReportRow::kSelected);
  items_.erase(std::remove(items_.begin(), items_.end(), row), items_.end());
  m_pModel->Changed(ReportChange::Selection);
}
void CXTPReportSelectedRows::Select(CXTPReportRow* row) {
  // The old rows lose their flags before the new one gains its own, so selecting a row that was
  // already selected works as well. There is one notification however many rows change.
  for (auto* r : items_) r->m_nFlags &= static_cast<uint16_t>(~CXTPReportRow::kSelected);
  items_.clear();
  if (row) {
    row->m_nFlags |= CXTPReportRow::kSelected;
    items_.push_back(row);
  }
  m_pModel->Changed(ReportChange::Selection);
}
void CXTPReportSelectedRows::Clear() { Select(nullptr); }
BOOL CXTPReportSelectedRows::Contains(const CXTPReportRow* row) const { return row && row->IsSelected(); }

// ---- the model ---------------------------------------------------------------------
CXTPReportModel::CXTPReportModel()
    : m_columns(this),
      m_records(nullptr, this),
      m_headerRecords(nullptr, this),
      m_footerRecords(nullptr, this),
      m_rows(this),
      m_headerRows(this),
      m_footerRows(this),
      m_selectedRows(this) {}

CXTPReportModel::~CXTPReportModel() {
  // The callbacks go first so that nothing during teardown calls back into an owner that may be
  // half destroyed. Selection and focus follow, then the rows, which still point at records that
  // the member destructors delete later.
  m_changed = nullptr;
  m_notify = nullptr;
  m_selectedRows.items_.clear();
  m_pFocusedRow = nullptr;
  m_rows.Clear();
  m_headerRows.Clear();
  m_footerRows.Clear();
}

void CXTPReportModel::ForgetRows(CXTPReportRows* rows) {
  if (rows == &m_rows || rows == &m_headerRows || rows == &m_footerRows) {
    // Selection and focus point at rows; drop those of this collection.
    auto& sel = m_selectedRows.items_;
    sel.erase(std::remove_if(sel.begin(), sel.end(), [rows](CXTPReportRow* r) { return r->m_pRows == rows; }),
              sel.end());
    // Selection and focus in the other two row collections are left alone; only what points into
    // the rows about to be deleted is dropped.
    if (m_pFocusedRow && m_pFocusedRow->m_pRows == rows) m_pFocusedRow = nullptr;
  }
  rows->Clear();
}

void CXTPReportModel::SortRecords(std::vector<CXTPReportRecord*>& records) {
  std::vector<CXTPReportColumn*> keys;
  std::vector<char> groupKey;  // per key: a group key (not a sort key)
  // Group columns come before sort columns. This brings the records of one group next to each
  // other, which BuildRows relies on, and the sort columns then order them inside the group.
  for (int i = 0; i < m_columns.GetGroupsOrder()->GetCount(); ++i) {
    keys.push_back(m_columns.GetGroupsOrder()->GetAt(i));
    groupKey.push_back(true);
  }
  for (int i = 0; i < m_columns.GetSortOrder()->GetCount(); ++i) {
    keys.push_back(m_columns.GetSortOrder()->GetAt(i));
    groupKey.push_back(false);
  }
  if (keys.empty() || records.size() < 2) return;

  // One number key (the usual click on a number column): sort on extracted values.
  if (keys.size() == 1 && !groupKey[0]) {
    CXTPReportColumn* col = keys[0];
    const int idx = col->GetItemIndex();
    struct Key {
      double value;
      CXTPReportRecord* record;
    };
    std::vector<Key> extracted;
    extracted.reserve(records.size());
    bool numeric = true;
    for (auto* r : records) {
      double v = 0;
      CXTPReportRecordItem* item = r->GetItem(idx);
      // A single cell that is missing, carries an explicit caption, has no number or holds NaN
      // sends the whole list to the general comparison. NaN has to be excluded because it compares
      // false with everything and would break the ordering the sort needs.
      if (item && !item->HasCaption() && item->GetSortNumber(&v) && !std::isnan(v)) {
        extracted.push_back({v, r});
      } else {
        numeric = false;
        break;
      }
    }
    if (numeric) {
      const bool up = col->IsSortedIncreasing();
      // Descending order swaps the operands instead of negating the result. Equal values still
      // compare false both ways, so the stable sort keeps their previous order in either
      // direction.
      std::stable_sort(extracted.begin(), extracted.end(), [up](const Key& a, const Key& b) {
        return up ? a.value < b.value : b.value < a.value;
      });
      for (size_t i = 0; i < records.size(); ++i) records[i] = extracted[i].record;
      return;
    }
  }

  // Keys are tried in turn and the first difference decides. A missing cell counts as less than a
  // present one (0 - 1 = -1), so such records come first when ascending and last when descending.
  auto before = [&](CXTPReportRecord* a, CXTPReportRecord* b) {
    for (size_t k = 0; k < keys.size(); ++k) {
      CXTPReportColumn* col = keys[k];
      CXTPReportRecordItem* ia = a->GetItem(col->GetItemIndex());
      CXTPReportRecordItem* ib = b->GetItem(col->GetItemIndex());
      int c = 0;
      if (!ia || !ib)
        c = (ia ? 1 : 0) - (ib ? 1 : 0);
      else
        c = groupKey[k] ? ia->CompareGroupCaption(col, ib) : ia->Compare(col, ib);
      if (c != 0) return col->IsSortedIncreasing() ? c < 0 : c > 0;
    }
    // Records equal in all keys must compare false in both directions; returning true here would
    // violate the strict ordering the standard sorts require.
    return false;
  };
  // Records are mostly added in their group order: a list already in order
  // stays as it is (a stable sort would not move it) after one pass.
  if (std::is_sorted(records.begin(), records.end(), before)) return;
  std::stable_sort(records.begin(), records.end(), before);
}

// Turns records into a flat list of rows in display order, where parent and depth express the
// tree. Hidden records get no row. Sorting and grouping apply to the body rows alone; header and
// footer rows keep the record order.
void CXTPReportModel::BuildRows(CXTPReportRecords* records, CXTPReportRows* rows, uint16_t flags) {
  std::vector<CXTPReportRecord*> ordered;
  ordered.reserve(static_cast<size_t>(records->GetCount()));
  for (int i = 0; i < records->GetCount(); ++i) {
    CXTPReportRecord* r = records->GetAt(i);
    if (r->IsVisible()) ordered.push_back(r);
  }
  if (rows == &m_rows) SortRecords(ordered);
  rows->items_.reserve(ordered.size() + 16);

  CXTPReportColumnOrder* groups = m_columns.GetGroupsOrder();
  const int levels = rows == &m_rows ? groups->GetCount() : 0;
  // For each level, open holds the group row currently being filled and openFirst the record that
  // started it. That record serves as the group's sample when the next one is compared.
  std::vector<CXTPReportGroupRow*> open(static_cast<size_t>(levels), nullptr);
  std::vector<CXTPReportRecord*> openFirst(static_cast<size_t>(levels), nullptr);

  auto push = [rows](CXTPReportRow* row) {
    row->m_pRows = rows;
    // A row's index is its position in the list. GetNextRow, RemoveRecordEx and the range
    // selection in ClickRow depend on that.
    row->m_nIndex = static_cast<int>(rows->items_.size());
    rows->items_.push_back(row);
  };
  // A std::function and not a plain lambda, because the body has to call itself by name for the
  // children.
  std::function<void(CXTPReportRecord*, CXTPReportRow*, int)> addTree = [&](CXTPReportRecord* rec,
                                                                             CXTPReportRow* parent, int depth) {
    auto* row = new CXTPReportRow(rec);
    row->m_nFlags = flags;
    row->m_pParent = parent;
    row->m_nDepth = static_cast<uint16_t>(depth);
    if (!rec->IsExpanded()) row->m_nFlags |= CXTPReportRow::kCollapsed;
    push(row);
    // A collapsed record gets its own row but none for its children, so they cannot be found in
    // the rows, selected or focused until it is expanded and the rows are rebuilt.
    if (rec->HasChildren() && rec->IsExpanded()) {
      std::vector<CXTPReportRecord*> kids;
      CXTPReportRecords* childs = rec->GetChilds();
      for (int i = 0; i < childs->GetCount(); ++i)
        if (childs->GetAt(i)->IsVisible()) kids.push_back(childs->GetAt(i));
      if (m_bSortRecordChilds) SortRecords(kids);
      for (auto* k : kids) addTree(k, row, depth + 1);
    }
  };

  for (CXTPReportRecord* rec : ordered) {
    // Open a new group row at the first level whose caption differs.
    int changed = levels;
    // With groups Country and City and Germany/Berlin open, a record for Germany/Munich differs at
    // level 1 and opens only a new City row. One for France/Paris differs at level 0 and opens
    // both.
    for (int l = 0; l < levels; ++l) {
      CXTPReportColumn* col = groups->GetAt(l);
      CXTPReportRecordItem* item = rec->GetItem(col->GetItemIndex());
      CXTPReportRecordItem* prev = openFirst[static_cast<size_t>(l)]
                                       ? openFirst[static_cast<size_t>(l)]->GetItem(col->GetItemIndex())
                                       : nullptr;
      if (!open[static_cast<size_t>(l)] || !item || !prev || item->CompareGroupCaption(col, prev) != 0) {
        changed = l;
        break;
      }
    }
    // Every level below the changed one is reopened as well, even if its caption is the same: a
    // Berlin under another country is another group. Going from the outside in ensures that the
    // parent row exists when it is linked.
    for (int l = changed; l < levels; ++l) {
      CXTPReportColumn* col = groups->GetAt(l);
      CXTPReportRecordItem* item = rec->GetItem(col->GetItemIndex());
      CString caption = col->GetCaption() + u": " + (item ? item->GetGroupCaption(col) : CString());
      auto* g = new CXTPReportGroupRow(caption);
      g->m_nDepth = static_cast<uint16_t>(l);
      g->m_pParent = l > 0 ? open[static_cast<size_t>(l - 1)] : nullptr;
      push(g);
      open[static_cast<size_t>(l)] = g;
      openFirst[static_cast<size_t>(l)] = rec;
    }
    // The record counts in its group at each level, so with two levels both rows go up by one.
    // Child records get their rows through addTree and are not counted.
    for (int l = 0; l < levels; ++l) open[static_cast<size_t>(l)]->m_nChildren++;
    CXTPReportRow* parent = levels ? open[static_cast<size_t>(levels - 1)] : nullptr;
    if (rec->HasChildren()) {
      addTree(rec, parent, levels);
      continue;
    }
    // A flat record (the usual case): its row without the tree walk.
    auto* row = new CXTPReportRow(rec);
    // These settings repeat what addTree does for a row; a change to one has to be made in the
    // other, or records with and without children will differ.
    row->m_nFlags = flags;
    row->m_pParent = parent;
    row->m_nDepth = static_cast<uint16_t>(levels);
    if (!rec->IsExpanded()) row->m_nFlags |= CXTPReportRow::kCollapsed;
    push(row);
  }
}

// Deletes all rows and builds new ones, so row pointers taken before this call are invalid
// afterwards. Anything that must outlive it has to be remembered by record, as the selection and
// focus are here.
void CXTPReportModel::Populate() {
  // Keep selection and focus by record across the rebuild.
  std::unordered_set<const CXTPReportRecord*> selected;
  for (auto* r : m_selectedRows.items_)
    if (r->m_pRecord) selected.insert(r->m_pRecord);
  const CXTPReportRecord* focused = m_pFocusedRow ? m_pFocusedRow->m_pRecord : nullptr;
  // Emptied before the rows are deleted, since both refer to them. The lists are cleared directly,
  // without a selection notification for what is only a rebuild.
  m_selectedRows.items_.clear();
  m_pFocusedRow = nullptr;
  m_rows.Clear();
  m_headerRows.Clear();
  m_footerRows.Clear();

  BuildRows(&m_records, &m_rows, 0);
  BuildRows(&m_headerRecords, &m_headerRows, CXTPReportRow::kHeader);
  BuildRows(&m_footerRecords, &m_footerRows, CXTPReportRow::kFooter);

  if (!selected.empty() || focused) {
    // Selection returns in row order, not in the order the rows were selected. A record that no
    // longer has a row, because it is hidden or its parent is collapsed, drops out, and so does a
    // selected or focused group row, which has no record.
    for (CXTPReportRows* rows : {&m_rows, &m_headerRows, &m_footerRows}) {
      for (auto* r : rows->items_) {
        if (!r->m_pRecord) continue;
        if (selected.count(r->m_pRecord)) {
          r->m_nFlags |= CXTPReportRow::kSelected;
          m_selectedRows.items_.push_back(r);
        }
        if (r->m_pRecord == focused) m_pFocusedRow = r;
      }
    }
  }
  Changed(ReportChange::Rows);
}

// Removes the references to a row and stays silent; the row itself is not deleted. Suited to code
// that is about to destroy the row itself.
void CXTPReportModel::ForgetRow(CXTPReportRow* row) {
  if (!row) return;
  if (row->IsSelected()) {
    row->m_nFlags &= static_cast<uint16_t>(~CXTPReportRow::kSelected);
    auto& sel = m_selectedRows.items_;
    sel.erase(std::remove(sel.begin(), sel.end(), row), sel.end());
  }
  if (m_pFocusedRow == row) m_pFocusedRow = nullptr;
}

CXTPReportRow* CXTPReportModel::AddRecordEx(CXTPReportRecord* record, CXTPReportRecord* parent, int,
                                            int recordChildIndex) {
  if (!record) return nullptr;
  CXTPReportRecords* owner = parent ? parent->GetChilds() : &m_records;
  // An index outside the present records, -1 or the count itself included, appends; any other
  // inserts in front of the record at that place.
  if (recordChildIndex < 0 || recordChildIndex >= owner->GetCount())
    owner->Add(record);
  else
    owner->InsertAt(recordChildIndex, record);
  Populate();
  // Null does not mean that adding failed: a hidden record, or one under a collapsed parent, is in
  // the model but has no row. Earlier row pointers are invalid after the Populate above.
  return m_rows.Find(record);
}

void CXTPReportModel::RemoveRecordEx(CXTPReportRecord* record) {
  if (!record) return;
  for (CXTPReportRows* rows : {&m_rows, &m_headerRows, &m_footerRows}) {
    CXTPReportRow* row = rows->Find(record);
    if (!row) continue;
    m_selectedRows.Remove(row);
    if (m_pFocusedRow == row) m_pFocusedRow = nullptr;
    auto& v = rows->items_;
    // Erases at the row's own index without a search, which is correct only while the indexes
    // match the positions. Hence the renumbering after the removal.
    v.erase(v.begin() + row->m_nIndex);
    delete row;
    for (int i = 0; i < rows->GetCount(); ++i) v[static_cast<size_t>(i)]->m_nIndex = i;
  }
  CXTPReportRecords* owner = record->GetRecords();
  // A collection that owns its records deletes this one here, so the caller's pointer must not be
  // used afterwards. The row went first because it points at the record.
  if (owner) owner->RemoveAt(owner->IndexOf(record));
  Changed(ReportChange::Rows);
}

void CXTPReportModel::ResetContent(BOOL updateControl) {
  m_selectedRows.items_.clear();
  m_pFocusedRow = nullptr;
  // Rows are deleted before the records they point to. Columns and the header and footer records
  // stay.
  m_rows.Clear();
  m_records.RemoveAll();
  if (updateControl) Changed(ReportChange::Rows);
}

BOOL CXTPReportModel::SetFocusedRow(CXTPReportRow* row, BOOL control) {
  if (!row) return FALSE;
  m_pFocusedRow = row;
  // With control set, only the focus moves and the selection stays as it was; otherwise the row
  // becomes the sole selected one.
  if (!control) m_selectedRows.Select(row);
  Changed(ReportChange::Focus);
  return TRUE;
}

void CXTPReportModel::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) {
  if (args && args->pRow && args->pRow->GetRecord()) args->pRow->GetRecord()->GetItemMetrics(args, metrics);
}

LRESULT CXTPReportModel::SendNotifyMessage(UINT code, NMHDR* nm) {
  // The code is filled in here, so callers leave it alone. Without a handler the result is 0 and
  // the message has no effect.
  if (nm) nm->code = code;
  return m_notify ? m_notify(code, nm) : 0;
}

void CXTPReportModel::FillNotify(XTP_NM_REPORTRECORDITEM& nm, CXTPReportRow* row, CXTPReportColumn* column) {
  nm = XTP_NM_REPORTRECORDITEM{};
  nm.pRow = row;
  nm.pColumn = column;
  // The item stays null for a group row, for a click outside the columns and for the header, so
  // handlers have to test it.
  nm.pItem = row && row->GetRecord() && column ? row->GetRecord()->GetItem(column) : nullptr;
  nm.nHyperlink = -1;
}

bool CXTPReportModel::RequestEdit(CXTPReportRow* row, CXTPReportColumn* column) {
  if (!row || !column || row->IsGroupRow() || !row->GetRecord()) return false;
  // Header and footer rows have their own switches and may be editable even while the body is not.
  // If editing is allowed in general, this test passes for them too, so the next two lines check
  // their own switches again.
  if (!m_bAllowEdit && !(row->IsHeaderRow() && m_bHeaderRowsAllowEdit) &&
      !(row->IsFooterRow() && m_bFooterRowsAllowEdit))
    return false;
  if (row->IsHeaderRow() && !m_bHeaderRowsAllowEdit) return false;
  if (row->IsFooterRow() && !m_bFooterRowsAllowEdit) return false;
  CXTPReportRecord* record = row->GetRecord();
  CXTPReportRecordItem* item = record->GetItem(column);
  // Column, record and item must all agree; any one of them can lock the cell.
  if (!item || !column->IsEditable() || !record->IsEditable() || !item->IsEditable()) return false;
  XTP_NM_REPORTREQUESTEDIT nm{};
  nm.pRow = row;
  nm.pColumn = column;
  nm.pItem = item;
  nm.nHyperlink = -1;
  nm.bCancel = FALSE;
  SendNotifyMessage(XTP_NM_REPORT_REQUESTEDIT, &nm.hdr);
  // The handler vetoes through the bCancel field, not through its return value. Without a handler
  // the field stays FALSE and the edit goes ahead.
  return !nm.bCancel;
}

void CXTPReportModel::CommitEdit(CXTPReportRow* row, CXTPReportColumn* column, LPCTSTR text) {
  if (!row || !column || !row->GetRecord()) return;
  CXTPReportRecordItem* item = row->GetRecord()->GetItem(column);
  if (!item) return;
  // Closing an editor without a change sends no notification. It also spares the value a trip
  // through its text form, which could lose digits that the display does not show.
  if (item->GetEditText(column) == (text ? text : u"")) return;  // nothing changed
  XTP_REPORTRECORDITEM_DRAWARGS args;
  args.pControl = AsControl();
  args.pRow = row;
  args.pColumn = column;
  args.pItem = item;
  // The item interprets the text itself: a number is parsed, a date is taken over only if valid, a
  // plain text is stored as it is.
  item->OnEditChanged(&args, text ? text : u"");
  XTP_NM_REPORTRECORDITEM nm;
  FillNotify(nm, row, column);
  SendNotifyMessage(XTP_NM_REPORT_VALUECHANGED, &nm.hdr);
  Changed(ReportChange::Redraw);
}

bool CXTPReportModel::ToggleCheck(CXTPReportRow* row, CXTPReportColumn* column) {
  if (!row || !column || !row->GetRecord()) return false;
  CXTPReportRecordItem* item = row->GetRecord()->GetItem(column);
  if (!item || !item->GetHasCheckbox()) return false;
  if (!item->IsEditable() || !column->IsEditable() || !row->GetRecord()->IsEditable()) return false;
  int state = item->GetCheckedState();
  // A tristate box runs 0, 1, 2 and back to 0; a plain one flips between 0 and 1, and any nonzero
  // state goes to 0.
  state = item->IsTristate() ? (state + 1) % 3 : (state ? 0 : 1);
  item->SetCheckedState(state);
  XTP_NM_REPORTRECORDITEM nm;
  FillNotify(nm, row, column);
  SendNotifyMessage(XTP_NM_REPORT_CHECKED, &nm.hdr);
  Changed(ReportChange::Redraw);
  return true;
}

void CXTPReportModel::PressInplaceButton(CXTPReportRow* row, CXTPReportColumn* column,
                                         CXTPReportInplaceButton* button) {
  if (!row || !column || !button) return;
  XTP_NM_REPORTINPLACEBUTTON nm{};
  nm.pRow = row;
  nm.pColumn = column;
  nm.pItem = row->GetRecord() ? row->GetRecord()->GetItem(column) : nullptr;
  nm.nHyperlink = -1;
  nm.pButton = button;
  SendNotifyMessage(XTP_NM_REPORT_INPLACEBUTTONDOWN, &nm.hdr);
}

void CXTPReportModel::ClickItemControl(CXTPReportRow* row, CXTPReportColumn* column,
                                       CXTPReportRecordItemControl* control) {
  // A disabled control swallows the click: no message is sent.
  if (!row || !column || !control || !control->GetEnable()) return;
  XTP_NM_REPORTITEMCONTROL nm{};
  nm.pRow = row;
  nm.pColumn = column;
  nm.pItem = row->GetRecord() ? row->GetRecord()->GetItem(column) : nullptr;
  nm.nHyperlink = -1;
  nm.pItemControl = control;
  SendNotifyMessage(XTP_NM_REPORT_ITEMBUTTONCLICK, &nm.hdr);
}

void CXTPReportModel::RightClick(CXTPReportRow* row, CXTPReportColumn* column, POINT screenPoint) {
  XTP_NM_REPORTRECORDITEM nm;
  FillNotify(nm, row, column);
  nm.pt = screenPoint;
  SendNotifyMessage(NM_RCLICK, &nm.hdr);
}

void CXTPReportModel::HeaderRightClick(CXTPReportColumn* column, POINT screenPoint) {
  XTP_NM_REPORTRECORDITEM nm;
  FillNotify(nm, nullptr, column);
  nm.pt = screenPoint;
  SendNotifyMessage(XTP_NM_REPORT_HEADER_RCLICK, &nm.hdr);
}

void CXTPReportModel::ClickRow(CXTPReportRow* row, CXTPReportColumn* column, bool control, bool shift) {
  if (!row) return;
  if (column) m_pFocusedColumn = column;
  // Indexes can only be compared within one row collection, so a shift click in the body while a
  // header row has the focus is treated as an ordinary or control click.
  if (shift && m_bMultipleSelection && m_pFocusedRow && m_pFocusedRow->m_pRows == row->m_pRows) {
    const int a = std::min(m_pFocusedRow->GetIndex(), row->GetIndex());
    const int b = std::max(m_pFocusedRow->GetIndex(), row->GetIndex());
    // The range replaces the old selection. With the focus on row 5, a shift click on row 2
    // selects rows 2 to 5, group rows in between included.
    m_selectedRows.Select(nullptr);
    for (int i = a; i <= b; ++i) m_selectedRows.Add(row->m_pRows->GetAt(i));
  } else if (control && m_bMultipleSelection) {
    if (row->IsSelected())
      m_selectedRows.Remove(row);
    else
      m_selectedRows.Add(row);
  } else {
    m_selectedRows.Select(row);
  }
  // Set after the selection, because the range above needs the previous focus. The message below
  // goes out last, so a handler sees the final state.
  m_pFocusedRow = row;
  Changed(ReportChange::Focus);
  XTP_NM_REPORTRECORDITEM nm;
  FillNotify(nm, row, column);
  SendNotifyMessage(XTP_NM_REPORT_SELCHANGED, &nm.hdr);
}

void CXTPReportModel::ResizeColumn(CXTPReportColumn* column, int width) {
  if (!column) return;
  if (width < 0) width = 0;
  const int previous = column->GetWidth();
  // An unchanged width sends nothing. Negative widths were raised to 0 before this test, so
  // dragging a column that is already at 0 further to the left stays silent as well.
  if (previous == width) return;
  column->SetWidth(width);
  XTP_NM_REPORTCOLUMNRESIZE nm{};
  nm.pColumn = column;
  nm.nPrevWidth = previous;
  nm.nNewWidth = width;
  SendNotifyMessage(XTP_NM_REPORT_COLUMNWIDTHCHANGED, &nm.hdr);
}

void CXTPReportModel::SortByColumn(CXTPReportColumn* column) {
  if (!column || !column->IsSortable()) return;
  CXTPReportColumnOrder* order = m_columns.GetSortOrder();
  const bool same = order->GetCount() == 1 && order->GetAt(0) == column;
  // The first click sorts ascending, and another click on the same sole sort column reverses it.
  // This must be worked out before the order is cleared; if several columns were sorted, the
  // clicked one starts ascending again as the only key.
  const BOOL increasing = same ? !column->IsSortedIncreasing() : TRUE;
  order->Clear();
  order->Add(column, increasing);
  Populate();
}
