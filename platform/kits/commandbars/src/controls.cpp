#include "platform/kits/commandbars/commandbars.h"

#include "platform/base/tchar.h"

int CXTPControlComboBox::AddString(LPCTSTR text) { return InsertString(-1, text); }

int CXTPControlComboBox::InsertString(int index, LPCTSTR text) {
  Touch();
  if (index < 0 || index > GetCount()) index = GetCount();
  items_.insert(items_.begin() + index, Item{text ? text : u"", 0});
  if (cur_ >= index) ++cur_;
  return index;
}

int CXTPControlComboBox::DeleteItem(int index) {
  if (index < 0 || index >= GetCount()) return -1;
  Touch();
  items_.erase(items_.begin() + index);
  if (cur_ == index) cur_ = -1;
  else if (cur_ > index) --cur_;
  return GetCount();
}

void CXTPControlComboBox::ResetContent() {
  Touch();
  items_.clear();
  cur_ = -1;
}

CString CXTPControlComboBox::GetLBText(int index) const {
  return index >= 0 && index < GetCount() ? CString(items_[index].text.c_str()) : CString();
}

DWORD_PTR CXTPControlComboBox::GetItemData(int index) const {
  return index >= 0 && index < GetCount() ? items_[index].data : static_cast<DWORD_PTR>(-1);
}

int CXTPControlComboBox::SetItemData(int index, DWORD_PTR data) {
  if (index < 0 || index >= GetCount()) return -1;
  items_[index].data = data;
  Touch();
  return 0;
}

int CXTPControlComboBox::SetCurSel(int index) {
  Touch();
  if (index < 0 || index >= GetCount()) {
    cur_ = -1;
    return -1;
  }
  cur_ = index;
  editText_ = items_[index].text;
  return index;
}

int CXTPControlComboBox::FindStringExact(int after, LPCTSTR text) const {
  if (!text) return -1;
  for (int i = after < 0 ? 0 : after + 1; i < GetCount(); ++i)
    if (tcsicmp(items_[i].text.c_str(), text) == 0) return i;
  return -1;
}

CString CXTPControlComboBox::GetEditText() const {
  if (dropDownList_) return GetLBText(cur_);
  return CString(editText_.c_str());
}

CXTPControlCustom* CXTPControlCustom::CreateControlCustom(CWnd* control) {
  auto* custom = new CXTPControlCustom;
  custom->control_ = control;
  return custom;
}

CXTPControl* CXTPControls::Add(CXTPControl* control, int id) {
  if (!control) return nullptr;
  if (id != 0) control->SetID(id);
  control->parent_ = this;
  items_.push_back(control);
  return control;
}

CXTPControl* CXTPControls::GetAt(int index) const {
  return index >= 0 && index < GetCount() ? items_[index] : nullptr;
}

CXTPControl* CXTPControls::FindControl(XTPControlType type, int id, BOOL visibleOnly) const {
  for (CXTPControl* c : items_)
    if (c->GetID() == id && (type == xtpControlError || c->GetType() == type) && (!visibleOnly || c->IsVisible()))
      return c;
  return nullptr;
}

void CXTPControls::Remove(CXTPControl* control) {
  for (auto it = items_.begin(); it != items_.end(); ++it)
    if (*it == control) {
      delete control;
      items_.erase(it);
      return;
    }
}

void CXTPControls::RemoveAll() {
  for (CXTPControl* c : items_) delete c;
  items_.clear();
}
