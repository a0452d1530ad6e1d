// Size, rectangle and box items of the property grid: a record as one line of
// text and as one child row per number.
#include "propgrid_size_items.h"

#include "platform/base/tchar.h"
#include "propgrid_text_fields.h"

using propgrid_detail::ChildCaption;
using propgrid_detail::ReadInt;
using propgrid_detail::ScanNumber;
using propgrid_detail::TruncToInt;

namespace {

const TCHAR* const kSizeCaptions[2] = {u"Width", u"Height"};
const TCHAR* const kRectCaptions[4] = {u"Left", u"Top", u"Right", u"Bottom"};
const TCHAR* const kBoxCaptions[4] = {u"x", u"y", u"Width", u"Height"};

CString FourDoubles(const double (&v)[4]) {
  CString s;
  s.Format(u"%.3lf; %.3lf; %.3lf; %.3lf", v[0], v[1], v[2], v[3]);
  return s;
}

CString FourInts(const int (&v)[4]) {
  CString s;
  s.Format(u"%d; %d; %d; %d", v[0], v[1], v[2], v[3]);
  return s;
}

// A child row is read-only with its parent.
BOOL ParentReadOnly(const CXTPPropertyGridItem& child, BOOL own) {
  const CXTPPropertyGridItem* parent = child.GetParentItem();
  return parent ? parent->GetReadOnly() : own;
}

}  // namespace

// ---------------------------------------------------------------------------
// Size

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemSize2, CXTPPropertyGridItem)

CXTPPropertyGridItemSize2::CXTPPropertyGridItemSizeWidth::CXTPPropertyGridItemSizeWidth(LPCTSTR caption)
    : CXTPPropertyGridItemNumber(caption, 0, nullptr) {}

BOOL CXTPPropertyGridItemSize2::CXTPPropertyGridItemSizeWidth::GetReadOnly() const {
  return ParentReadOnly(*this, CXTPPropertyGridItemNumber::GetReadOnly());
}

void CXTPPropertyGridItemSize2::CXTPPropertyGridItemSizeWidth::OnValueChanged(CString value) {
  if (auto* parent = dynamic_cast<CXTPPropertyGridItemSize2*>(GetParentItem()))
    parent->SetWidth(value);
  else
    CXTPPropertyGridItemNumber::OnValueChanged(value);
}

CXTPPropertyGridItemSize2::CXTPPropertyGridItemSizeHeight::CXTPPropertyGridItemSizeHeight(LPCTSTR caption)
    : CXTPPropertyGridItemNumber(caption, 0, nullptr) {}

BOOL CXTPPropertyGridItemSize2::CXTPPropertyGridItemSizeHeight::GetReadOnly() const {
  return ParentReadOnly(*this, CXTPPropertyGridItemNumber::GetReadOnly());
}

void CXTPPropertyGridItemSize2::CXTPPropertyGridItemSizeHeight::OnValueChanged(CString value) {
  if (auto* parent = dynamic_cast<CXTPPropertyGridItemSize2*>(GetParentItem()))
    parent->SetHeight(value);
  else
    CXTPPropertyGridItemNumber::OnValueChanged(value);
}

CXTPPropertyGridItemSize2::CXTPPropertyGridItemSize2(UINT id, SIZE value, SIZE* bound)
    : CXTPPropertyGridItem(id), m_strWidthCaption(kSizeCaptions[0]), m_strHeightCaption(kSizeCaptions[1]) {
  m_pBind = bound;
  SetSize(value, 1, 1);
}

CXTPPropertyGridItemSize2::CXTPPropertyGridItemSize2(LPCTSTR caption, SIZE value, SIZE* bound,
                                                     LPCTSTR widthCaption, LPCTSTR heightCaption)
    : CXTPPropertyGridItem(caption),
      m_strWidthCaption(widthCaption ? widthCaption : kSizeCaptions[0]),
      m_strHeightCaption(heightCaption ? heightCaption : kSizeCaptions[1]) {
  m_pBind = bound;
  SetSize(value, 1, 1);
}

void CXTPPropertyGridItemSize2::SetValue(CString value) {
  CString f[2];
  propgrid_detail::SplitFields(value, f, 2);
  SIZE size{ReadInt(f[0]), ReadInt(f[1])};
  SetSize(size, 0, 1);
}

void CXTPPropertyGridItemSize2::OnAddChildItem() {
  if (m_pWidth && m_pHeight) return;
  if (!m_pWidth) AddChildItem(m_pWidth = new CXTPPropertyGridItemSizeWidth(m_strWidthCaption));
  if (!m_pHeight) AddChildItem(m_pHeight = new CXTPPropertyGridItemSizeHeight(m_strHeightCaption));
  UpdateChilds();
  m_pWidth->SetDefaultValue(m_pWidth->GetValue());
  m_pHeight->SetDefaultValue(m_pHeight->GetValue());
}

void CXTPPropertyGridItemSize2::OnBeforeInsert() {
  if (m_pBind && (m_pBind->cx != m_cx || m_pBind->cy != m_cy)) SetSize(*m_pBind, 0, 1);
}

void CXTPPropertyGridItemSize2::SetSize(SIZE value, int setDefault, int writeBound) {
  m_cx = value.cx;
  m_cy = value.cy;
  if (writeBound && m_pBind) *m_pBind = SIZE{m_cx, m_cy};
  Refresh(setDefault);
}

SIZE CXTPPropertyGridItemSize2::GetSize() const { return SIZE{m_cx, m_cy}; }

void CXTPPropertyGridItemSize2::BindToSize(SIZE* bound) {
  m_pBind = bound;
  if (bound) *bound = GetSize();
}

void CXTPPropertyGridItemSize2::Refresh(int setDefault) {
  CString text;
  text.Format(u"%d; %d", m_cx, m_cy);
  CXTPPropertyGridItem::SetValue(text);
  if (setDefault) SetDefaultValue(text);
  UpdateChilds();
}

void CXTPPropertyGridItemSize2::RefreshByBindedPtr(int setDefault) {
  if (m_pBind) {
    m_cx = m_pBind->cx;
    m_cy = m_pBind->cy;
  }
  Refresh(setDefault);
}

void CXTPPropertyGridItemSize2::UpdateChilds() {
  if (m_pWidth) m_pWidth->SetNumber(m_cx);
  if (m_pHeight) m_pHeight->SetNumber(m_cy);
}

void CXTPPropertyGridItemSize2::SetWidth(const CString& text) {
  CString value;
  value.Format(u"%d; %d", ttoi(text.GetString()), m_cy);
  OnValueChanged(value);
}

void CXTPPropertyGridItemSize2::SetHeight(const CString& text) {
  CString value;
  value.Format(u"%d; %d", m_cx, ttoi(text.GetString()));
  OnValueChanged(value);
}

// ---------------------------------------------------------------------------
// Rectangle and boxes: four numbers and their child rows

namespace {

// The record's four numbers in component order.
template <class Record, class Number>
void Unpack(const Record& record, Number (&out)[4]) {
  const auto& [a, b, c, d] = record;
  out[0] = a;
  out[1] = b;
  out[2] = c;
  out[3] = d;
}

// Through the item's own setter, so that a class overriding it sees the change.
void Apply(CXTPPropertyGridItemFRect& item, const tagFRECT& r) { item.SetRect(r, 0, 1); }
void Apply(CXTPPropertyGridItemBox& item, const Box_s& b) { item.SetBox(b.x, b.y, b.width, b.height); }
void Apply(CXTPPropertyGridItemFBox& item, const FBox_s& b) { item.SetBox(b.x, b.y, b.width, b.height); }

CString FourNumbers(const double (&v)[4]) { return FourDoubles(v); }
CString FourNumbers(const int (&v)[4]) { return FourInts(v); }

template <class Number>
Number ParseComponent(const CString& text) {
  if constexpr (std::is_same_v<Number, int>)
    return ttoi(text.GetString());
  else
    return CXTPPropertyGridItemDouble::ParseDouble(text.GetString());
}

template <class Number>
Number ScanComponent(const TCHAR** pos) {
  if constexpr (std::is_same_v<Number, int>)
    return TruncToInt(ScanNumber(pos));
  else
    return ScanNumber(pos);
}

void ShowComponent(CXTPPropertyGridItemNumber& child, int value) { child.SetNumber(value); }
void ShowComponent(CXTPPropertyGridItemDouble& child, double value) { child.SetDouble(value); }

}  // namespace

template <class Item, class Record, class Number, class ChildBase>
BOOL CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::ChildRow::GetReadOnly() const {
  return ParentReadOnly(*this, ChildBase::GetReadOnly());
}

template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::ChildRow::OnValueChanged(CString value) {
  if (auto* parent = dynamic_cast<Item*>(this->GetParentItem()))
    parent->SetNthValue(m_nIndex, value);
  else
    ChildBase::OnValueChanged(value);
}

template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::TakeCaptions(CStringArray* captions,
                                                                             const TCHAR* const* defaults) {
  for (int i = 0; i < 4; ++i) m_strCaption4[i] = ChildCaption(captions, defaults, i);
}

template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::SetValue(CString value) {
  Apply(static_cast<Item&>(*this), FromText(value));
}

template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::OnAddChildItem() {
  using Row = typename Item::Row;
  bool all = true;
  for (ChildRow* child : m_pChild) all = all && child;
  if (all) return;
  for (int i = 0; i < 4; ++i) {
    if (m_pChild[i]) continue;
    m_pChild[i] = new Row(m_strCaption4[i], i);
    AddChildItem(m_pChild[i]);
  }
  UpdateChilds();
  for (ChildRow* child : m_pChild) child->SetDefaultValue(child->GetValue());
}

template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::OnBeforeInsert() {
  if (!m_pBind) return;
  Number v[4];
  Unpack(*m_pBind, v);
  if (v[0] != m_value[0] || v[1] != m_value[1] || v[2] != m_value[2] || v[3] != m_value[3])
    Apply(static_cast<Item&>(*this), *m_pBind);
}

template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::StoreRecord(const Record& value, int setDefault,
                                                                            int writeBound) {
  Unpack(value, m_value);
  if (writeBound && m_pBind) *m_pBind = value;
  Refresh(setDefault);
}

template <class Item, class Record, class Number, class ChildBase>
Record CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::ToRecord() const {
  return Record{m_value[0], m_value[1], m_value[2], m_value[3]};
}

template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::Bind(Record* bound) {
  m_pBind = bound;
  if (bound) *bound = ToRecord();
}

template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::Refresh(int setDefault) {
  const CString text = ToText();
  CXTPPropertyGridItem::SetValue(text);
  if (setDefault) SetDefaultValue(text);
  UpdateChilds();
}

template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::RefreshByBindedPtr(int setDefault) {
  if (m_pBind) Unpack(*m_pBind, m_value);
  Refresh(setDefault);
}

// The rectangle tells its callback kind 1 and "xxx", the boxes kind 3 and
// their value text.
template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::UpdateChilds() {
  for (int i = 0; i < 4; ++i)
    if (m_pChild[i]) ShowComponent(*m_pChild[i], m_value[i]);
  if (!m_pCallbackContext || !m_pCallback) return;
  Item* self = static_cast<Item*>(this);
  if constexpr (std::is_same_v<Record, tagFRECT>) {
    m_pCallback(m_pCallbackContext, 0, 1, u"xxx", self);
  } else {
    const CString text = ToText();
    m_pCallback(m_pCallbackContext, 0, 3, text.GetString(), self);
  }
}

template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::SetValueChangedCallback(
    void* context, XTPPropertyGridValueChangedCallback callback) {
  m_pCallbackContext = context;
  m_pCallback = callback;
}

template <class Item, class Record, class Number, class ChildBase>
void CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::SetNthValue(int index, const CString& text) {
  if (index < 0 || index > 3) return;
  m_value[index] = ParseComponent<Number>(text);
  OnValueChanged(ToText());
}

template <class Item, class Record, class Number, class ChildBase>
CString CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::ToText() const {
  return FourNumbers(m_value);
}

template <class Item, class Record, class Number, class ChildBase>
Record CXTPPropertyGridItemFour<Item, Record, Number, ChildBase>::FromText(const CString& text) {
  const TCHAR* p = text.GetString();
  Number v[4];
  for (Number& n : v) n = ScanComponent<Number>(&p);
  return Record{v[0], v[1], v[2], v[3]};
}

template class CXTPPropertyGridItemFour<CXTPPropertyGridItemFRect, tagFRECT, double, CXTPPropertyGridItemDouble>;
template class CXTPPropertyGridItemFour<CXTPPropertyGridItemBox, Box_s, int, CXTPPropertyGridItemNumber>;
template class CXTPPropertyGridItemFour<CXTPPropertyGridItemFBox, FBox_s, double, CXTPPropertyGridItemDouble>;

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemFRect, CXTPPropertyGridItem)

CXTPPropertyGridItemFRect::CXTPPropertyGridItemFRect(UINT id, CStringArray* captions, tagFRECT value,
                                                     tagFRECT* bound)
    : CXTPPropertyGridItemFour(id) {
  TakeCaptions(captions, kRectCaptions);
  m_pBind = bound;
  SetRect(value, 1, 1);
}

CXTPPropertyGridItemFRect::CXTPPropertyGridItemFRect(LPCTSTR caption, CStringArray* captions, tagFRECT value,
                                                     tagFRECT* bound)
    : CXTPPropertyGridItemFour(caption) {
  TakeCaptions(captions, kRectCaptions);
  m_pBind = bound;
  SetRect(value, 1, 1);
}

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemBox, CXTPPropertyGridItem)

CXTPPropertyGridItemBox::CXTPPropertyGridItemBox(UINT id, CStringArray* captions, int x, int y, int width,
                                                 int height, Box_s* bound)
    : CXTPPropertyGridItemFour(id) {
  TakeCaptions(captions, kBoxCaptions);
  m_pBind = bound;
  SetBox(x, y, width, height);
}

CXTPPropertyGridItemBox::CXTPPropertyGridItemBox(LPCTSTR caption, CStringArray* captions, int x, int y, int width,
                                                 int height, Box_s* bound)
    : CXTPPropertyGridItemFour(caption) {
  TakeCaptions(captions, kBoxCaptions);
  m_pBind = bound;
  SetBox(x, y, width, height);
}

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemFBox, CXTPPropertyGridItem)

CXTPPropertyGridItemFBox::CXTPPropertyGridItemFBox(UINT id, CStringArray* captions, double x, double y,
                                                   double width, double height, FBox_s* bound)
    : CXTPPropertyGridItemFour(id) {
  TakeCaptions(captions, kBoxCaptions);
  m_pBind = bound;
  SetBox(x, y, width, height);
}

CXTPPropertyGridItemFBox::CXTPPropertyGridItemFBox(LPCTSTR caption, CStringArray* captions, double x, double y,
                                                   double width, double height, FBox_s* bound)
    : CXTPPropertyGridItemFour(caption) {
  TakeCaptions(captions, kBoxCaptions);
  m_pBind = bound;
  SetBox(x, y, width, height);
}
