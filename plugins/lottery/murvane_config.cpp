// The generator view's side of the lottery settings dialog: creating and
// deleting it, command 3001 that shows it, checks 3038 and 3039 that set its
// switches, and the copies between the view and the dialog.
#include "config_dlg.h"
#include "file_checks.h"
#include "murvane_dlg.h"
#include "platform/sys/profile.h"

namespace murvane {

// The order matters: the kind and the workbook's layout for the current title go into the dialog's
// fields first, and only then does UpdateData(FALSE) carry them to the controls. Without a
// workbook the dialog keeps the layout it had.
void CMurvaneDlg::OnPrintSettings() {
  if (!m_pConfigDlg) return;
  m_pConfigDlg->SelectKindByValue(m_nGameType);
  const std::u16string workbook = m_szExeDir + kSlipLayoutWorkbook;
  if (FILEEXISTS_W(workbook.c_str())) m_pConfigDlg->LoadSlipLayout(workbook, m_szCurGameTitle);
  m_pConfigDlg->UpdateData(FALSE);
  m_pConfigDlg->FillLayoutList();
  m_pConfigDlg->LoadKindPicture();
  m_pConfigDlg->ShowWindow(SW_SHOW);
}

void CMurvaneDlg::OnAutoScale() {
  // Reads the controls into the view's fields first; without it the dialog would get the state
  // from before the click.
  UpdateData(TRUE);
  if (m_pConfigDlg) m_pConfigDlg->m_bAutoScale = m_bAutoScale;
}

void CMurvaneDlg::OnPrintPreviewCheck() {
  UpdateData(TRUE);
  if (m_pConfigDlg) m_pConfigDlg->m_bPrintPreview = m_bPrintPreview;
}

void CMurvaneDlg::CreateConfigDlg() {
  if (m_pConfigDlg) return;
  m_pConfigDlg = new CConfigDlg;
  m_pConfigDlg->SetExeDir(m_szExeDir);
  // A dialog whose window could not be made is freed and the pointer cleared, because the other
  // methods take a non-null pointer as a usable dialog.
  if (!m_pConfigDlg->Create(this)) {
    delete m_pConfigDlg;
    m_pConfigDlg = nullptr;
    return;
  }
  m_pConfigDlg->CenterWindow();
  m_pConfigDlg->ShowWindow(SW_HIDE);
}

// Runs from DestroyWindow and again from the destructor; the pointer cleared at the end turns the
// second call into a no-op. The window goes before the object that serves it.
void CMurvaneDlg::DeleteConfigDlg() {
  if (!m_pConfigDlg) return;
  if (m_pConfigDlg->GetSafeHwnd()) m_pConfigDlg->DestroyWindow();
  delete m_pConfigDlg;
  m_pConfigDlg = nullptr;
}

std::u16string CMurvaneDlg::ConfigDlgAdText() const {
  return m_pConfigDlg ? m_pConfigDlg->m_szAdText : std::u16string();
}

void CMurvaneDlg::SetConfigDlgAdText(const std::u16string& text) {
  if (m_pConfigDlg) m_pConfigDlg->m_szAdText = text;
}

bool CMurvaneDlg::LoadConfigSlipLayout(const std::u16string& workbook, const std::u16string& title) {
  // False covers both a missing dialog and a layout that did not load.
  return m_pConfigDlg && m_pConfigDlg->LoadSlipLayout(workbook, title);
}

void CMurvaneDlg::CopySlipLayoutFromConfigDlg() {
  if (!m_pConfigDlg) return;
  ViewSlipLayout& s = m_slip;
  // The dialog writes straight into m_slip through these pointers, so their order has to match the
  // parameters of GetSlipLayout.
  m_pConfigDlg->GetSlipLayout(&s.x, &s.y, &s.x2, &s.y2, &s.gameSpacingX, &s.gameSpacingY, &s.areaWidth,
                              &s.areaHeight, &s.colPitch, &s.rowPitch, &s.markWidth, &s.markHeight, 0, 1);
}

void CMurvaneDlg::SavePrintOptions() {
  if (!m_pConfigDlg) return;
  auto bytes = PrintOptionsToBytes(m_pConfigDlg->m_options);
  platform::AppProfile().WriteProfileBinary(kPrintOptionsSection, kPrintOptionsEntry, bytes.data(),
                                            static_cast<UINT>(bytes.size()));
}

}  // namespace murvane
