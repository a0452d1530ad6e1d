// The generator view's generator modules: the module combo (3055), loading
// and freeing a module. The jobs reach the loaded module through SubModules().
#include "murvane_dlg.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "platform/ui/controls.h"
#include "platform/ui/msgbox.h"
#include "sub_modules.h"

namespace murvane {

// Keeps one module host for the view and binds it to the generator module picked in the combo. The
// generate job calls the bound module on a worker thread, and its reports and result come back to
// the two Apply methods on the UI thread. The binding must not change while a job runs, so a new
// selection is refused until the jobs are idle.
void CMurvaneDlg::SubModuleHostDeleter::operator()(SubModuleHost* host) const { delete host; }

// Creates the host on first use. The two output buffers are handed over only then, so they must be
// set before the first call.
SubModuleHost* CMurvaneDlg::SubModules() {
  if (!m_pSubModules)
    m_pSubModules.reset(new SubModuleHost(reinterpret_cast<char16_t*>(m_pModuleOutput),
                                          reinterpret_cast<char16_t*>(m_pModuleOutput2)));
  return m_pSubModules.get();
}

// Asks without creating a host; OnGenerateGames chooses between the module and the built-in
// generator by it.
bool CMurvaneDlg::HasSubModule() const { return m_pSubModules && m_pSubModules->Handle(); }

void CMurvaneDlg::OnSelectSubModule() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LOTTO_MODULE));
  if (!combo) return;
  // A running generation or combination calls into the bound module: it stays
  // bound until the job ends.
  if (m_jobs.Kind() != kJobIdle) {
    // The combo already shows the new choice here, so the bound module's entry is selected again;
    // -1 clears the selection.
    const int kept = m_szModuleName.empty() ? -1 : combo->FindStringExact(-1, m_szModuleName.c_str());
    combo->SetCurSel(kept);
    ::MessageBox(m_hWnd, u"작업이 끝난 뒤에 모듈을 바꾸십시오.", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const int sel = combo->GetCurSel();
  std::u16string name = sel >= 0 ? combo->GetLBText(sel) : std::u16string();
  if (name.size() > static_cast<std::size_t>(kModuleNameMax)) name.resize(kModuleNameMax);
  // An empty name must not get through, because LoadSubModule takes it as a request to search for
  // modules.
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

// The host and the module name stay, ready for a later Bind.
void CMurvaneDlg::FreeSubModule() {
  if (m_pSubModules) m_pSubModules->Free();
  m_szModuleInfo.clear();
}

void CMurvaneDlg::ApplyModuleProgress(int report, double value, const std::u16string& text) {
  ::SendDlgItemMessage(m_hWnd, IDC_LOTTO_PROGRESS, PBM_SETPOS, static_cast<WPARAM>(static_cast<int>(value)), 0);
  // Every report moves the bar; only kinds 2 and 3 also deliver text, and an empty text leaves the
  // old one standing.
  if (report == 2 && !text.empty()) SetDlgItemText(IDC_LOTTO_EDIT_1063, text.c_str());
  if (report == 3 && !text.empty()) FillNumberList(text);
}

void CMurvaneDlg::ApplyModuleGenerateResult(const ModuleGenerateResult& result) {
  m_szGames = result.games;
  if (result.listed) {
    CListBox* list = static_cast<CListBox*>(GetDlgItem(IDC_LOTTO_NUM_LIST));
    if (list) list->ResetContent();
    for (const Candidate& c : result.candidates) {
      if (!list) break;
      const std::u16string text = platform::Utf8ToWide(c.text);
      const int i = list->AddString(text.c_str());
      if (i < 0) continue;
      list->SetItemData(i, static_cast<DWORD_PTR>(c.number));
      if (c.selected) list->SetSel(i, TRUE);
      // The number itself is the index: 45 needs at least 46 entries. numChecked is read at the
      // same index, so it has to be as long as numHits.
      if (c.number >= 0 && static_cast<std::size_t>(c.number) < result.numHits.size())
        SetNumCount(c.number, result.numHits[static_cast<std::size_t>(c.number)],
                    result.numChecked[static_cast<std::size_t>(c.number)] ? 1 : 0);
    }
    CopySelectedNumsToClipboard();
    SetDlgItemText(IDC_LOTTO_CHECKED_NUMS, m_szCheckedNums.c_str());
  }
  if (result.newGames) m_bNewGames = 1;
}

void CMurvaneDlg::FillModuleCombo() {
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LOTTO_MODULE));
  if (!combo) return;
  combo->ResetContent();
  std::size_t start = 0;
  while (start < m_szModuleList.size()) {
    std::size_t end = m_szModuleList.find(u';', start);
    // The last name needs no ';' after it, and empty pieces are skipped: "a;;b" gives a and b.
    if (end == std::u16string::npos) end = m_szModuleList.size();
    const std::u16string name = m_szModuleList.substr(start, end - start);
    if (!name.empty()) combo->AddString(name.c_str());
    start = end + 1;
  }
  if (!m_szModuleName.empty()) {
    const int i = combo->FindStringExact(-1, m_szModuleName.c_str());
    // SetCurSel sends no selection notice, so the module is not loaded again.
    if (i >= 0) combo->SetCurSel(i);
  }
}

}  // namespace murvane
