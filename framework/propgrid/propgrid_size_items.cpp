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
const TCHAR kChildDoubleFormat[] = u"%.3lf";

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

// Makes the missing child rows of `item` (component order), fills them and
// takes their filled texts as their defaults.
template <class Parent, class Child, int N>
void AddChildRows(Parent& item, Child* (&children)[N], const CString (&captions)[N]) {
  bool all = true;
  for (Child* child : children) all = all && child;
  if (all) return;
  for (int i = 0; i < N; ++i) {
    if (children[i]) continue;
    children[i] = new Child(captions[i], i);
    item.AddChildItem(children[i]);
  }
  item.UpdateChilds();
  for (Child* child : children) child->SetDefaultValue(child->GetValue());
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
// Rectangle of doubles

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemFRect, CXTPPropertyGridItem)

CXTPPropertyGridItemFRect::CXTPPropertyGridItemRectItem::CXTPPropertyGridItemRectItem(LPCTSTR caption, int index)
    : CXTPPropertyGridItemDouble(caption, 0, kChildDoubleFormat, nullptr), m_nIndex(index) {}

BOOL CXTPPropertyGridItemFRect::CXTPPropertyGridItemRectItem::GetReadOnly() const {
  return ParentReadOnly(*this, CXTPPropertyGridItemDouble::GetReadOnly());
}

void CXTPPropertyGridItemFRect::CXTPPropertyGridItemRectItem::OnValueChanged(CString value) {
  if (auto* parent = dynamic_cast<CXTPPropertyGridItemFRect*>(GetParentItem()))
    parent->SetNthValue(m_nIndex, value);
  else
    CXTPPropertyGridItemDouble::OnValueChanged(value);
}

CXTPPropertyGridItemFRect::CXTPPropertyGridItemFRect(UINT id, CStringArray* captions, tagFRECT value,
                                                     tagFRECT* bound)
    : CXTPPropertyGridItem(id) {
  InitRect(captions, value, bound);
}

CXTPPropertyGridItemFRect::CXTPPropertyGridItemFRect(LPCTSTR caption, CStringArray* captions, tagFRECT value,
                                                     tagFRECT* bound)
    : CXTPPropertyGridItem(caption) {
  InitRect(captions, value, bound);
}

void CXTPPropertyGridItemFRect::InitRect(CStringArray* captions, tagFRECT value, tagFRECT* bound) {
  for (int i = 0; i < 4; ++i) m_strCaption4[i] = ChildCaption(captions, kRectCaptions, i);
  m_pBind = bound;
  SetRect(value, 1, 1);
}

void CXTPPropertyGridItemFRect::SetValue(CString value) { SetRect(StringToRect(value), 0, 1); }

void CXTPPropertyGridItemFRect::OnAddChildItem() { AddChildRows(*this, m_pChild, m_strCaption4); }

void CXTPPropertyGridItemFRect::OnBeforeInsert() {
  if (!m_pBind) return;
  const tagFRECT r = GetRect();
  if (m_pBind->left != r.left || m_pBind->top != r.top || m_pBind->right != r.right || m_pBind->bottom != r.bottom)
    SetRect(*m_pBind, 0, 1);
}

void CXTPPropertyGridItemFRect::SetRect(tagFRECT value, int setDefault, int writeBound) {
  m_value[0] = value.left;
  m_value[1] = value.top;
  m_value[2] = value.right;
  m_value[3] = value.bottom;
  if (writeBound && m_pBind) *m_pBind = value;
  Refresh(setDefault);
}

tagFRECT CXTPPropertyGridItemFRect::GetRect() const { return tagFRECT{m_value[0], m_value[1], m_value[2], m_value[3]}; }

void CXTPPropertyGridItemFRect::BindToRect(tagFRECT* bound) {
  m_pBind = bound;
  if (bound) *bound = GetRect();
}

void CXTPPropertyGridItemFRect::Refresh(int setDefault) {
  const CString text = RectToString();
  CXTPPropertyGridItem::SetValue(text);
  if (setDefault) SetDefaultValue(text);
  UpdateChilds();
}

void CXTPPropertyGridItemFRect::RefreshByBindedPtr(int setDefault) {
  if (m_pBind) {
    const tagFRECT r = *m_pBind;
    m_value[0] = r.left;
    m_value[1] = r.top;
    m_value[2] = r.right;
    m_value[3] = r.bottom;
  }
  Refresh(setDefault);
}

void CXTPPropertyGridItemFRect::UpdateChilds() {
  for (int i = 0; i < 4; ++i)
    if (m_pChild[i]) m_pChild[i]->SetDouble(m_value[i]);
  if (m_pCallbackContext && m_pCallback) m_pCallback(m_pCallbackContext, 0, 1, u"xxx", this);
}

void CXTPPropertyGridItemFRect::SetValueChangedCallback(void* context, XTPPropertyGridValueChangedCallback callback) {
  m_pCallbackContext = context;
  m_pCallback = callback;
}

void CXTPPropertyGridItemFRect::SetNthValue(int index, const CString& text) {
  if (index < 0 || index > 3) return;
  m_value[index] = CXTPPropertyGridItemDouble::ParseDouble(text.GetString());
  OnValueChanged(RectToString());
}

CString CXTPPropertyGridItemFRect::RectToString() const { return FourDoubles(m_value); }

tagFRECT CXTPPropertyGridItemFRect::StringToRect(const CString& text) {
  const TCHAR* p = text.GetString();
  double v[4];
  for (double& d : v) d = ScanNumber(&p);
  return tagFRECT{v[0], v[1], v[2], v[3]};
}

// ---------------------------------------------------------------------------
// Box of integers

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemBox, CXTPPropertyGridItem)

CXTPPropertyGridItemBox::CXTPPropertyGridItemBoxItem::CXTPPropertyGridItemBoxItem(LPCTSTR caption, int index)
    : CXTPPropertyGridItemNumber(caption, 0, nullptr), m_nIndex(index) {}

BOOL CXTPPropertyGridItemBox::CXTPPropertyGridItemBoxItem::GetReadOnly() const {
  return ParentReadOnly(*this, CXTPPropertyGridItemNumber::GetReadOnly());
}

void CXTPPropertyGridItemBox::CXTPPropertyGridItemBoxItem::OnValueChanged(CString value) {
  if (auto* parent = dynamic_cast<CXTPPropertyGridItemBox*>(GetParentItem()))
    parent->SetNthValue(m_nIndex, value);
  else
    CXTPPropertyGridItemNumber::OnValueChanged(value);
}

CXTPPropertyGridItemBox::CXTPPropertyGridItemBox(UINT id, CStringArray* captions, int x, int y, int width,
                                                 int height, Box_s* bound)
    : CXTPPropertyGridItem(id) {
  InitBox(captions, x, y, width, height, bound);
}

CXTPPropertyGridItemBox::CXTPPropertyGridItemBox(LPCTSTR caption, CStringArray* captions, int x, int y, int width,
                                                 int height, Box_s* bound)
    : CXTPPropertyGridItem(caption) {
  InitBox(captions, x, y, width, height, bound);
}

void CXTPPropertyGridItemBox::InitBox(CStringArray* captions, int x, int y, int width, int height, Box_s* bound) {
  for (int i = 0; i < 4; ++i) m_strCaption4[i] = ChildCaption(captions, kBoxCaptions, i);
  m_pBind = bound;
  SetBox(x, y, width, height);
}

void CXTPPropertyGridItemBox::SetValue(CString value) {
  const Box_s b = StringToBox(value);
  SetBox(b.x, b.y, b.width, b.height);
}

void CXTPPropertyGridItemBox::OnAddChildItem() { AddChildRows(*this, m_pChild, m_strCaption4); }

void CXTPPropertyGridItemBox::OnBeforeInsert() {
  if (!m_pBind) return;
  const Box_s b = *m_pBind;
  if (b.x != m_value[0] || b.y != m_value[1] || b.width != m_value[2] || b.height != m_value[3])
    SetBox(b.x, b.y, b.width, b.height);
}

void CXTPPropertyGridItemBox::SetBox(int x, int y, int width, int height) {
  m_value[0] = x;
  m_value[1] = y;
  m_value[2] = width;
  m_value[3] = height;
  if (m_pBind) *m_pBind = GetBox();
  Refresh(0);
}

Box_s CXTPPropertyGridItemBox::GetBox() const { return Box_s{m_value[0], m_value[1], m_value[2], m_value[3]}; }

void CXTPPropertyGridItemBox::BindToBox(Box_s* bound) {
  m_pBind = bound;
  if (bound) *bound = GetBox();
}

void CXTPPropertyGridItemBox::Refresh(int setDefault) {
  const CString text = BoxToString();
  CXTPPropertyGridItem::SetValue(text);
  if (setDefault) SetDefaultValue(text);
  UpdateChilds();
}

void CXTPPropertyGridItemBox::RefreshByBindedPtr(int setDefault) {
  if (m_pBind) {
    const Box_s b = *m_pBind;
    m_value[0] = b.x;
    m_value[1] = b.y;
    m_value[2] = b.width;
    m_value[3] = b.height;
  }
  Refresh(setDefault);
}

void CXTPPropertyGridItemBox::UpdateChilds() {
  for (int i = 0; i < 4; ++i)
    if (m_pChild[i]) m_pChild[i]->SetNumber(m_value[i]);
  if (m_pCallbackContext && m_pCallback) {
    const CString text = BoxToString();
    m_pCallback(m_pCallbackContext, 0, 3, text.GetString(), this);
  }
}

void CXTPPropertyGridItemBox::SetValueChangedCallback(void* context, XTPPropertyGridValueChangedCallback callback) {
  m_pCallbackContext = context;
  m_pCallback = callback;
}

void CXTPPropertyGridItemBox::SetNthValue(int index, const CString& text) {
  if (index < 0 || index > 3) return;
  m_value[index] = ttoi(text.GetString());
  OnValueChanged(BoxToString());
}

CString CXTPPropertyGridItemBox::BoxToString() const { return FourInts(m_value); }

Box_s CXTPPropertyGridItemBox::StringToBox(const CString& text) {
  const TCHAR* p = text.GetString();
  int v[4];
  for (int& n : v) n = TruncToInt(ScanNumber(&p));
  return Box_s{v[0], v[1], v[2], v[3]};
}

// ---------------------------------------------------------------------------
// Box of doubles

IMPLEMENT_DYNAMIC(CXTPPropertyGridItemFBox, CXTPPropertyGridItem)

CXTPPropertyGridItemFBox::CXTPPropertyGridItemBoxItem::CXTPPropertyGridItemBoxItem(LPCTSTR caption, int index)
    : CXTPPropertyGridItemDouble(caption, 0, kChildDoubleFormat, nullptr), m_nIndex(index) {}

BOOL CXTPPropertyGridItemFBox::CXTPPropertyGridItemBoxItem::GetReadOnly() const {
  return ParentReadOnly(*this, CXTPPropertyGridItemDouble::GetReadOnly());
}

void CXTPPropertyGridItemFBox::CXTPPropertyGridItemBoxItem::OnValueChanged(CString value) {
  if (auto* parent = dynamic_cast<CXTPPropertyGridItemFBox*>(GetParentItem()))
    parent->SetNthValue(m_nIndex, value);
  else
    CXTPPropertyGridItemDouble::OnValueChanged(value);
}

CXTPPropertyGridItemFBox::CXTPPropertyGridItemFBox(UINT id, CStringArray* captions, double x, double y,
                                                   double width, double height, FBox_s* bound)
    : CXTPPropertyGridItem(id) {
  InitBox(captions, x, y, width, height, bound);
}

CXTPPropertyGridItemFBox::CXTPPropertyGridItemFBox(LPCTSTR caption, CStringArray* captions, double x, double y,
                                                   double width, double height, FBox_s* bound)
    : CXTPPropertyGridItem(caption) {
  InitBox(captions, x, y, width, height, bound);
}

void CXTPPropertyGridItemFBox::InitBox(CStringArray* captions, double x, double y, double width, double height,
                                       FBox_s* bound) {
  for (int i = 0; i < 4; ++i) m_strCaption4[i] = ChildCaption(captions, kBoxCaptions, i);
  m_pBind = bound;
  SetBox(x, y, width, height);
}

void CXTPPropertyGridItemFBox::SetValue(CString value) {
  const FBox_s b = StringToBox(value);
  SetBox(b.x, b.y, b.width, b.height);
}

void CXTPPropertyGridItemFBox::OnAddChildItem() { AddChildRows(*this, m_pChild, m_strCaption4); }

void CXTPPropertyGridItemFBox::OnBeforeInsert() {
  if (!m_pBind) return;
  const FBox_s b = *m_pBind;
  if (b.x != m_value[0] || b.y != m_value[1] || b.width != m_value[2] || b.height != m_value[3])
    SetBox(b.x, b.y, b.width, b.height);
}

void CXTPPropertyGridItemFBox::SetBox(double x, double y, double width, double height) {
  m_value[0] = x;
  m_value[1] = y;
  m_value[2] = width;
  m_value[3] = height;
  if (m_pBind) *m_pBind = GetBox();
  Refresh(0);
}

FBox_s CXTPPropertyGridItemFBox::GetBox() const { return FBox_s{m_value[0], m_value[1], m_value[2], m_value[3]}; }

void CXTPPropertyGridItemFBox::BindToBox(FBox_s* bound) {
  m_pBind = bound;
  if (bound) *bound = GetBox();
}

void CXTPPropertyGridItemFBox::Refresh(int setDefault) {
  const CString text = BoxToString();
  CXTPPropertyGridItem::SetValue(text);
  if (setDefault) SetDefaultValue(text);
  UpdateChilds();
}

void CXTPPropertyGridItemFBox::RefreshByBindedPtr(int setDefault) {
  if (m_pBind) {
    const FBox_s b = *m_pBind;
    m_value[0] = b.x;
    m_value[1] = b.y;
    m_value[2] = b.width;
    m_value[3] = b.height;
  }
  Refresh(setDefault);
}

void CXTPPropertyGridItemFBox::UpdateChilds() {
  for (int i = 0; i < 4; ++i)
    if (m_pChild[i]) m_pChild[i]->SetDouble(m_value[i]);
  if (m_pCallbackContext && m_pCallback) {
    const CString text = BoxToString();
    m_pCallback(m_pCallbackContext, 0, 3, text.GetString(), this);
  }
}

void CXTPPropertyGridItemFBox::SetValueChangedCallback(void* context, XTPPropertyGridValueChangedCallback callback) {
  m_pCallbackContext = context;
  m_pCallback = callback;
}

void CXTPPropertyGridItemFBox::SetNthValue(int index, const CString& text) {
  if (index < 0 || index > 3) return;
  m_value[index] = CXTPPropertyGridItemDouble::ParseDouble(text.GetString());
  OnValueChanged(BoxToString());
}

CString CXTPPropertyGridItemFBox::BoxToString() const { return FourDoubles(m_value); }

FBox_s CXTPPropertyGridItemFBox::StringToBox(const CString& text) {
  const TCHAR* p = text.GetString();
  double v[4];
  for (double& d : v) d = ScanNumber(&p);
  return FBox_s{v[0], v[1], v[2], v[3]};
}
