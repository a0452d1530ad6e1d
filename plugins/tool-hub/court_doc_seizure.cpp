// The court-document view's seizure claim: the parameter editor with the
// claim's values, then the delay interest and the amount to seize.
#include "court_doc_wnd.h"
#include "param_edit_dlg.h"
#include "platform/base/systime.h"
#include "platform/ui/msgbox.h"
#include "seizure_calc.h"

namespace siltra {

void CSCourtDocWnd::OnSeizureClaim() {
  if (!m_cmbLawsuits.GetSafeHwnd() || m_cmbLawsuits.GetCurSel() < 0) {
    ::MessageBox(m_hWnd, court::kSeizureNoLawsuit, MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  const court::CivilDate today{now.wYear, now.wMonth, now.wDay};
  // The documents' case number; the selected lawsuit's when no document gave one.
  std::u16string caseNo = m_szDocCaseNo2;
  if (caseNo.empty()) caseNo = CurrentLawsuitPieces().caseNo;

  CParameterEditDlg dlg(this, m_pRunSettings, nullptr, nullptr, nullptr);
  dlg.SetParamText(court::InitialSeizureText(caseNo, today).c_str(), 3, 0, u'=', 110, 400, 10, u'|');
  dlg.SetDataType(1, 0);
  dlg.SetSkipRedundantText(u"개별파일");
  dlg.SetSumValueText(u"부서");
  dlg.SetSkipRedundant(TRUE);
  dlg.SetDataSumOn(FALSE);
  dlg.SetAskMsg(court::kSeizureAsk);
  if (dlg.DoModal() != IDOK) return;
  // What the dialog's OK took from its rows.
  m_szSeizureParams = dlg.GetParamText().GetString();

  const court::SeizureParams params = court::ParseSeizureParams(m_szSeizureParams, today);
  const court::SeizureResult result = court::ComputeSeizure(params);
  const std::u16string text = court::SeizureMessage(params, result);
  if (result.refusal != court::SeizureRefusal::kNone) {
    ::MessageBox(m_hWnd, text.c_str(), MSGBOX_CAPTION_ERROR, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return;
  }
  ::MessageBox(m_hWnd, text.c_str(), MSGBOX_CAPTION_INFORMATION, MB_OK | MB_ICONINFORMATION);
}

}  // namespace siltra
