// The generator view's generator modules: the module combo (3055), loading
// and freeing a module. The jobs reach the loaded module through SubModules().
#include "murvane_dlg.h"
#include "sub_modules.h"

namespace murvane {

void CMurvaneDlg::SubModuleHostDeleter::operator()(SubModuleHost* host) const { delete host; }

SubModuleHost* CMurvaneDlg::SubModules() {
  if (!m_pSubModules)
    m_pSubModules.reset(new SubModuleHost(reinterpret_cast<char16_t*>(m_pModuleOutput),
                                          reinterpret_cast<char16_t*>(m_pModuleOutput2)));
  return m_pSubModules.get();
}

bool CMurvaneDlg::HasSubModule() const { return m_pSubModules && m_pSubModules->Handle(); }

void CMurvaneDlg::OnSelectSubModule() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LOTTO_MODULE));
  if (!combo) return;
  const int sel = combo->GetCurSel();
  std::u16string name = sel >= 0 ? combo->GetLBText(sel) : std::u16string();
  if (name.size() > static_cast<std::size_t>(kModuleNameMax)) name.resize(kModuleNameMax);
  if (!name.empty()) LoadSubModule(name);
}

void CMurvaneDlg::LoadSubModule(const std::u16string& name) {
  if (!name.empty()) {
    m_szModuleName = name.substr(0, kModuleNameMax);
  } else {
    FindSubModules(m_szModuleList, m_szModuleName);
    if (m_szModuleName.size() > static_cast<std::size_t>(kModuleNameMax)) m_szModuleName.resize(kModuleNameMax);
    m_nModuleSel = 0;
  }
  SubModuleHost* host = SubModules();
  host->Bind(SubModulePath(m_szModuleName));
  m_szModuleInfo = host->Info();
}

void CMurvaneDlg::FreeSubModule() {
  if (m_pSubModules) m_pSubModules->Free();
  m_szModuleInfo.clear();
}

void CMurvaneDlg::FillModuleCombo() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LOTTO_MODULE));
  if (!combo) return;
  combo->ResetContent();
  std::size_t start = 0;
  while (start < m_szModuleList.size()) {
    std::size_t end = m_szModuleList.find(u';', start);
    if (end == std::u16string::npos) end = m_szModuleList.size();
    const std::u16string name = m_szModuleList.substr(start, end - start);
    if (!name.empty()) combo->AddString(name.c_str());
    start = end + 1;
  }
  if (!m_szModuleName.empty()) {
    const int i = combo->FindStringExact(-1, m_szModuleName.c_str());
    if (i >= 0) combo->SetCurSel(i);
  }
}

}  // namespace murvane
