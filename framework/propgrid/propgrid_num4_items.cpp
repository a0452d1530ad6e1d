// Four-number items of the property grid: a record as "a; b; c; d" and as
// four child rows.
#include "propgrid_num4_items.h"


#include "platform/base/tchar.h"
#include "propgrid_text_fields.h"

using propgrid_detail::ReadInt;
using propgrid_detail::SplitFields;

namespace {

CString FourInts(LPCTSTR format, int a, int b, int c, int d) {
  CString s;
  s.Format(format, a, b, c, d);
  return s;
}

// The child caption format kept in a buffer of 30 characters (null: "Num %d").
void StoreFormat(TCHAR (&buffer)[30], LPCTSTR format) {
  if (!format) format = u"Num %d";
  tcsncpy(buffer, format, 29);
  buffer[29] = 0;
}

CString ChildCaption(const TCHAR* format, int index) {
  CString s;
  s.Format(format, index);
  return s;
}

}  // namespace

// ---------------------------------------------------------------------------
// Box

IMPLEMENT_DYNAMIC(CMyPropertyGridItemBox, CXTPPropertyGridItem)

CMyPropertyGridItemBox::CCustomItemChildsPad::CCustomItemChildsPad(LPCTSTR caption, int* component)
    : CXTPPropertyGridItemNumber(caption), m_pValue(component) {}

void CMyPropertyGridItemBox::CCustomItemChildsPad::OnValueChanged(CString value) {
  CXTPPropertyGridItemNumber::SetValue(value);
  if (m_pValue) *m_pValue = static_cast<int>(GetNumber());
  if (auto* parent = dynamic_cast<CMyPropertyGridItemBox*>(GetParentItem())) parent->OnValueChanged(parent->BoxToString());
}

CMyPropertyGridItemBox::CMyPropertyGridItemBox(LPCTSTR caption, Box_s value, Box_s* bound)
    : CXTPPropertyGridItem(caption), m_value(value) {
  CXTPPropertyGridItem::SetValue(BoxToString());
  m_pBind = bound;
}

void CMyPropertyGridItemBox::SetValue(CString value) { SetBox(StringToBox(value)); }

void CMyPropertyGridItemBox::OnAddChildItem() {
  if (HasChilds()) return;
  static const TCHAR* const captions[4] = {u"X", u"Y", u"Width", u"Height"};
  int* parts[4] = {&m_value.x, &m_value.y, &m_value.width, &m_value.height};
  for (int i = 0; i < 4; ++i) {
    m_pChild[i] = new CCustomItemChildsPad(captions[i], parts[i]);
    AddChildItem(m_pChild[i]);
  }
  UpdateChilds();
}

void CMyPropertyGridItemBox::SetBox(Box_s value) {
  m_value = value;
  if (m_pBind) *m_pBind = m_value;
  CXTPPropertyGridItem::SetValue(BoxToString());
  UpdateChilds();
}

Box_s CMyPropertyGridItemBox::GetBox() const { return m_value; }

void CMyPropertyGridItemBox::BindToBox(Box_s* bound) {
  m_pBind = bound;
  if (bound) *bound = m_value;
}

CString CMyPropertyGridItemBox::BoxToString() const {
  return FourInts(u"%i; %i; %i; %i", m_value.x, m_value.y, m_value.width, m_value.height);
}

Box_s CMyPropertyGridItemBox::StringToBox(const CString& text) {
  CString f[4];
  SplitFields(text, f, 4);
  return Box_s{ReadInt(f[0]), ReadInt(f[1]), ReadInt(f[2]), ReadInt(f[3])};
}

void CMyPropertyGridItemBox::UpdateChilds() {
  for (CCustomItemChildsPad* child : m_pChild)
    if (child && child->m_pValue) child->SetNumber(*child->m_pValue);
}

// ---------------------------------------------------------------------------
// Point2

IMPLEMENT_DYNAMIC(CMyPropertyGridItemPoint2, CXTPPropertyGridItem)

CMyPropertyGridItemPoint2::CCustomItemChildsPad::CCustomItemChildsPad(LPCTSTR caption, int* component)
    : CXTPPropertyGridItemNumber(caption), m_pValue(component) {}

void CMyPropertyGridItemPoint2::CCustomItemChildsPad::OnValueChanged(CString value) {
  CXTPPropertyGridItemNumber::SetValue(value);
  if (m_pValue) *m_pValue = static_cast<int>(GetNumber());
  if (auto* parent = dynamic_cast<CMyPropertyGridItemPoint2*>(GetParentItem()))
    parent->OnValueChanged(parent->Point2ToString());
}

CMyPropertyGridItemPoint2::CMyPropertyGridItemPoint2(LPCTSTR caption, Point2_s value, Point2_s* bound)
    : CXTPPropertyGridItem(caption), m_value(value) {
  CXTPPropertyGridItem::SetValue(Point2ToString());
  m_pBind = bound;
}

void CMyPropertyGridItemPoint2::SetValue(CString value) { SetPoint2(StringToPoint2(value)); }

void CMyPropertyGridItemPoint2::OnAddChildItem() {
  if (HasChilds()) return;
  static const TCHAR* const captions[4] = {u"From-X", u"From-Y", u"To-X", u"To-Y"};
  int* parts[4] = {&m_value.from_x, &m_value.from_y, &m_value.to_x, &m_value.to_y};
  for (int i = 0; i < 4; ++i) {
    m_pChild[i] = new CCustomItemChildsPad(captions[i], parts[i]);
    AddChildItem(m_pChild[i]);
  }
  UpdateChilds();
}

void CMyPropertyGridItemPoint2::SetPoint2(Point2_s value) {
  m_value = value;
  if (m_pBind) *m_pBind = m_value;
  CXTPPropertyGridItem::SetValue(Point2ToString());
  UpdateChilds();
}

Point2_s CMyPropertyGridItemPoint2::GetPoint2() const { return m_value; }

void CMyPropertyGridItemPoint2::BindToPoint2(Point2_s* bound) {
  m_pBind = bound;
  if (bound) *bound = m_value;
}

CString CMyPropertyGridItemPoint2::Point2ToString() const {
  return FourInts(u"%i; %i; %i; %i", m_value.from_x, m_value.from_y, m_value.to_x, m_value.to_y);
}

// Fields are taken one after another: blanks skipped, the text up to the
// next ";" (at most 49 characters of it, trailing blanks removed) read as a
// decimal number; fields after the fourth are ignored.
Point2_s CMyPropertyGridItemPoint2::StringToPoint2(const CString& text) {
  CString f[4];
  propgrid_detail::CutFields(text, f, 4);
  return Point2_s{ReadInt(f[0]), ReadInt(f[1]), ReadInt(f[2]), ReadInt(f[3])};
}

void CMyPropertyGridItemPoint2::UpdateChilds() {
  for (CCustomItemChildsPad* child : m_pChild)
    if (child && child->m_pValue) child->SetNumber(*child->m_pValue);
}

// ---------------------------------------------------------------------------
// Rect

IMPLEMENT_DYNAMIC(CMyPropertyGridItemRect, CXTPPropertyGridItem)

CMyPropertyGridItemRect::CCustomItemChildsPad::CCustomItemChildsPad(LPCTSTR caption, LONG* component)
    : CXTPPropertyGridItemNumber(caption), m_pValue(component) {}

void CMyPropertyGridItemRect::CCustomItemChildsPad::OnValueChanged(CString value) {
  CXTPPropertyGridItemNumber::SetValue(value);
  if (m_pValue) *m_pValue = static_cast<LONG>(GetNumber());
  if (auto* parent = dynamic_cast<CMyPropertyGridItemRect*>(GetParentItem()))
    parent->OnValueChanged(parent->RectToString());
}

CMyPropertyGridItemRect::CMyPropertyGridItemRect(LPCTSTR caption, RECT value, RECT* bound)
    : CXTPPropertyGridItem(caption), m_value(value) {
  CXTPPropertyGridItem::SetValue(RectToString());
  m_pBind = bound;
}

void CMyPropertyGridItemRect::SetValue(CString value) { SetRect(StringToRect(value)); }

void CMyPropertyGridItemRect::OnAddChildItem() {
  if (HasChilds()) return;
  static const TCHAR* const captions[4] = {u"Left", u"Top", u"Right", u"Bottom"};
  LONG* parts[4] = {&m_value.left, &m_value.top, &m_value.right, &m_value.bottom};
  for (int i = 0; i < 4; ++i) {
    m_pChild[i] = new CCustomItemChildsPad(captions[i], parts[i]);
    AddChildItem(m_pChild[i]);
  }
  UpdateChilds();
}

void CMyPropertyGridItemRect::SetRect(RECT value) {
  m_value = value;
  if (m_pBind) *m_pBind = m_value;
  CXTPPropertyGridItem::SetValue(RectToString());
  UpdateChilds();
}

RECT CMyPropertyGridItemRect::GetRect() const { return m_value; }

void CMyPropertyGridItemRect::BindToRect(RECT* bound) {
  m_pBind = bound;
  if (bound) *bound = m_value;
}

CString CMyPropertyGridItemRect::RectToString() const {
  return FourInts(u"%i; %i; %i; %i", m_value.left, m_value.top, m_value.right, m_value.bottom);
}

RECT CMyPropertyGridItemRect::StringToRect(const CString& text) {
  CString f[4];
  SplitFields(text, f, 4);
  RECT r{};
  r.left = ReadInt(f[0]);
  r.top = ReadInt(f[1]);
  r.right = ReadInt(f[2]);
  r.bottom = ReadInt(f[3]);
  return r;
}

void CMyPropertyGridItemRect::UpdateChilds() {
  for (CCustomItemChildsPad* child : m_pChild)
    if (child && child->m_pValue) child->SetNumber(*child->m_pValue);
}

// ---------------------------------------------------------------------------
// Num4

IMPLEMENT_DYNAMIC(CMyPropertyGridItemNum4, CXTPPropertyGridItem)

CMyPropertyGridItemNum4::CCustomItemChildsPad::CCustomItemChildsPad(LPCTSTR caption, int* component)
    : CXTPPropertyGridItemNumber(caption), m_pValue(component) {}

void CMyPropertyGridItemNum4::CCustomItemChildsPad::OnValueChanged(CString value) {
  CXTPPropertyGridItemNumber::SetValue(value);
  if (m_pValue) *m_pValue = static_cast<int>(GetNumber());
  if (auto* parent = dynamic_cast<CMyPropertyGridItemNum4*>(GetParentItem()))
    parent->OnValueChanged(parent->Num4ToString());
}

CMyPropertyGridItemNum4::CMyPropertyGridItemNum4(LPCTSTR caption, LPCTSTR childFormat, Num4_s value, Num4_s* bound)
    : CXTPPropertyGridItem(caption), m_value(value) {
  StoreFormat(m_szChildFormat, childFormat);
  CXTPPropertyGridItem::SetValue(Num4ToString());
  m_pBind = bound;
}

void CMyPropertyGridItemNum4::SetValue(CString value) { SetNum4(StringToNum4(value), 0, 1); }

void CMyPropertyGridItemNum4::OnAddChildItem() {
  if (HasChilds()) return;
  for (int i = 0; i < 4; ++i) {
    m_pChild[i] = new CCustomItemChildsPad(ChildCaption(m_szChildFormat, i + 1), &m_value.n[i]);
    AddChildItem(m_pChild[i]);
  }
  UpdateChilds();
}

void CMyPropertyGridItemNum4::SetNum4(Num4_s value, int setDefault, int writeBound) {
  m_value = value;
  if (writeBound && m_pBind) *m_pBind = m_value;
  Refresh(setDefault);
}

Num4_s CMyPropertyGridItemNum4::GetNum4() const { return m_value; }

void CMyPropertyGridItemNum4::BindToNum4(Num4_s* bound) {
  m_pBind = bound;
  if (bound) *bound = m_value;
}

void CMyPropertyGridItemNum4::Refresh(int setDefault) {
  const CString text = Num4ToString();
  CXTPPropertyGridItem::SetValue(text);
  if (setDefault) SetDefaultValue(text);
  UpdateChilds();
}

void CMyPropertyGridItemNum4::RefreshByBindedPtr(int setDefault) {
  if (m_pBind) m_value = *m_pBind;
  Refresh(setDefault);
}

CString CMyPropertyGridItemNum4::Num4ToString() const {
  return FourInts(u"%d; %d; %d; %d", m_value.n[0], m_value.n[1], m_value.n[2], m_value.n[3]);
}

Num4_s CMyPropertyGridItemNum4::StringToNum4(const CString& text) {
  CString f[4];
  SplitFields(text, f, 4);
  return Num4_s{{ReadInt(f[0]), ReadInt(f[1]), ReadInt(f[2]), ReadInt(f[3])}};
}

void CMyPropertyGridItemNum4::UpdateChilds() {
  for (CCustomItemChildsPad* child : m_pChild)
    if (child && child->m_pValue) child->SetNumber(*child->m_pValue);
}

// ---------------------------------------------------------------------------
// Float4

IMPLEMENT_DYNAMIC(CMyPropertyGridItemFloat4, CXTPPropertyGridItem)

CMyPropertyGridItemFloat4::CCustomItemChildsPad::CCustomItemChildsPad(LPCTSTR caption, double* component)
    : CXTPPropertyGridItemDouble(caption, component ? *component : 0.0, u"%.2lf"), m_pValue(component) {}

void CMyPropertyGridItemFloat4::CCustomItemChildsPad::OnValueChanged(CString value) {
  CXTPPropertyGridItemDouble::SetValue(value);
  if (m_pValue) *m_pValue = GetDouble();
  if (auto* parent = dynamic_cast<CMyPropertyGridItemFloat4*>(GetParentItem()))
    parent->OnValueChanged(parent->Float4ToString());
}

CMyPropertyGridItemFloat4::CMyPropertyGridItemFloat4(LPCTSTR caption, LPCTSTR childFormat, Float4_s value,
                                                     Float4_s* bound)
    : CXTPPropertyGridItem(caption), m_value(value) {
  StoreFormat(m_szChildFormat, childFormat);
  CXTPPropertyGridItem::SetValue(Float4ToString());
  m_pBind = bound;
}

void CMyPropertyGridItemFloat4::SetValue(CString value) { SetFloat4(StringToFloat4(value), 0, 1); }

void CMyPropertyGridItemFloat4::OnAddChildItem() {
  if (HasChilds()) return;
  for (int i = 0; i < 4; ++i) {
    m_pChild[i] = new CCustomItemChildsPad(ChildCaption(m_szChildFormat, i + 1), &m_value.f[i]);
    AddChildItem(m_pChild[i]);
  }
  UpdateChilds();
}

void CMyPropertyGridItemFloat4::SetFloat4(Float4_s value, int setDefault, int writeBound) {
  m_value = value;
  if (writeBound && m_pBind) *m_pBind = m_value;
  Refresh(setDefault);
}

Float4_s CMyPropertyGridItemFloat4::GetFloat4() const { return m_value; }

void CMyPropertyGridItemFloat4::BindToFloat4(Float4_s* bound) {
  m_pBind = bound;
  if (bound) *bound = m_value;
}

void CMyPropertyGridItemFloat4::Refresh(int setDefault) {
  const CString text = Float4ToString();
  CXTPPropertyGridItem::SetValue(text);
  if (setDefault) SetDefaultValue(text);
  UpdateChilds();
}

void CMyPropertyGridItemFloat4::RefreshByBindedPtr(int setDefault) {
  if (m_pBind) m_value = *m_pBind;
  Refresh(setDefault);
}

CString CMyPropertyGridItemFloat4::Float4ToString() const {
  CString s;
  s.Format(u"%.2lf; %.2lf; %.2lf; %.2lf", m_value.f[0], m_value.f[1], m_value.f[2], m_value.f[3]);
  return s;
}

void CMyPropertyGridItemFloat4::Float4ToString(TCHAR* out, int size) const {
  if (!out || size <= 0) return;
  const CString s = Float4ToString();
  tcsncpy(out, s.GetString(), static_cast<size_t>(size - 1));
  out[size - 1] = 0;
}

Float4_s CMyPropertyGridItemFloat4::StringToFloat4(const CString& text) {
  CString f[4];
  SplitFields(text, f, 4);
  Float4_s r{};
  for (int i = 0; i < 4; ++i) r.f[i] = CXTPPropertyGridItemDouble::ParseDouble(f[i].GetString());
  return r;
}

void CMyPropertyGridItemFloat4::UpdateChilds() {
  for (CCustomItemChildsPad* child : m_pChild)
    if (child && child->m_pValue) child->SetDouble(*child->m_pValue);
}
