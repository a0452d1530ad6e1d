// The court-document view's lawsuit workbook: loading it into the four maps,
// the lawsuit list box and the party and keyword lists; the lawsuit choice,
// new and completed lawsuits, and Save.
#include "choice_helpers.h"
#include "court_book.h"
#include "court_doc_wnd.h"
#include "file_checks.h"
#include "msg_input_box.h"
#include "platform/ui/msgbox.h"
#include "report_excel.h"
#include "value_records.h"

namespace siltra {
namespace {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr UINT kErrorBox = MB_OK | MB_ICONSTOP | MB_SETFOREGROUND;
constexpr UINT kQuestionBox = MB_YESNO | MB_ICONQUESTION;
constexpr int kEditTextMax = 200;
constexpr int kCompleteLineMax = 500;
constexpr char16_t kSaveFilter[] = u"Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||";

std::u16string Trimmed(const std::u16string& s) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

std::u16string Cut(std::u16string s, int max) {
  if (max > 0 && s.size() > static_cast<size_t>(max)) s.resize(max);
  return s;
}

CMyReportRecordBase* RowRecord(CXTPReportRows* rows, int i) {
  CXTPReportRow* row = rows->GetAt(i);
  return row ? dynamic_cast<CMyReportRecordBase*>(row->GetRecord()) : nullptr;
}

std::u16string Text(CMyReportRecordBase* record, int item) { return record->GetTextValue(item).GetString(); }

}  // namespace

int CSCourtDocWnd::LoadLawsuitBook() {
  int counts[3] = {0, 0, 0};
  const int read = GfxImportLawDocDataFromExcel(
      m_szWorkbookPath.c_str(), court::kLawsuitSheet, court::kKeywordSheet, 1, &m_book.lawsuits, court::kCompletedMark,
      &m_book.keywords, &m_book.plaintiffs, &m_book.defendants, &m_wndPlaintiffs, &m_wndDefendants, &m_wndKeywords,
      &counts[0], &counts[1], &counts[2], 1, court::kFirstDataRow, 1);

  m_cmbLawsuits.ResetContent();
  std::u16string lastKey;
  for (const std::u16string& line : m_book.LawsuitLines(&lastKey)) m_cmbLawsuits.AddString(line.c_str());
  if (m_cmbLawsuits.GetCount() > 0) m_cmbLawsuits.SetCurSel(m_cmbLawsuits.GetCount() - 1);
  ShowParties(Trimmed(lastKey));

  CXTPReportRecords* records = m_wndKeywords.GetRecords();
  for (int n = records ? records->GetCount() : court::kKeywordRowsShown; n < court::kKeywordRowsShown; ++n)
    m_wndKeywords.AddRecord(new CNameValueRecord(n + 1, 1, u"", u"", u"", u"", u"", u"", court::kKeywordButton,
                                                 court::kKeywordButtonWidth, kWhite));
  m_wndKeywords.Populate();
  return read;
}

void CSCourtDocWnd::ShowParties(const std::u16string& caseNo) {
  m_wndPlaintiffs.ResetContent();
  m_wndDefendants.ResetContent();
  // The lists now belong to this case; an empty one leaves them to no case,
  // so that a save cannot empty the parties of the case shown before.
  m_szShownCaseNo = caseNo;
  if (!caseNo.empty()) {
    for (auto [map, list] : {std::pair{&m_book.plaintiffs, &m_wndPlaintiffs}, {&m_book.defendants, &m_wndDefendants}}) {
      int no = 0;
      for (const court::PartyRow& p : court::PartyRowsOf(*map, caseNo)) {
        ++no;
        list->AddRecord(new CNameValueRecord(no, 1, caseNo.c_str(), u"", u"", p.name.c_str(), p.number.c_str(),
                                             p.address.c_str(), nullptr, 0, kWhite));
      }
      while (no < court::kPartyRowsShown) {
        ++no;
        list->AddRecord(new CNameValueRecord(no, 1, u"", u"", u"", u"", u"", u"", nullptr, 0, kWhite));
      }
    }
  }
  m_wndPlaintiffs.Populate();
  m_wndDefendants.Populate();
}

std::u16string CSCourtDocWnd::PartyTextOf(CMyReportCtrl& list) {
  // The cells are read whole: the report's row-text helper cuts each at 499.
  std::vector<court::PartyRow> rows;
  CXTPReportRows* shown = list.GetRows();
  for (int i = 0; shown && i < shown->GetCount(); ++i)
    if (CMyReportRecordBase* r = RowRecord(shown, i)) rows.push_back({Text(r, 6), Text(r, 7), Text(r, 8)});
  return court::PartyText(rows);
}

std::vector<std::u16string> CSCourtDocWnd::KeywordTextsByCategory() {
  std::vector<court::KeywordRow> rows;
  CXTPReportRows* shown = m_wndKeywords.GetRows();
  for (int i = 0; shown && i < shown->GetCount(); ++i)
    if (CMyReportRecordBase* r = RowRecord(shown, i)) rows.push_back({Text(r, 3), Text(r, 6)});
  return court::KeywordTexts(rows);
}

std::u16string CSCourtDocWnd::CurrentLawsuitText(int maxChars) {
  const int sel = m_cmbLawsuits.GetCurSel();
  if (sel >= 0) return Cut(m_cmbLawsuits.GetLBText(sel), maxChars);
  return Cut(m_cmbLawsuits.GetWindowText(), kEditTextMax);
}

void CSCourtDocWnd::OnLawsuitChosen() {
  m_curLawsuit = court::SplitLawsuitLine(CurrentLawsuitText());
  ShowParties(Trimmed(m_curLawsuit.caseNo));
}

void CSCourtDocWnd::OnNewLawsuit() {
  std::vector<TCHAR> text(court::kNewLawsuitMaxChars + 1, 0);
  std::u16string initial = court::kNewLawsuitInitial;
  std::copy(initial.begin(), initial.end(), text.begin());
  if (CMsgInputBox::InputBox(m_hWnd, court::kNewLawsuitTitle, court::kNewLawsuitPrompt, text.data(),
                             static_cast<DWORD>(text.size()), 0) != 1)
    return;
  const court::NewLawsuit n = court::ParseNewLawsuit(text.data());
  if (!n.ok) {
    ::MessageBox(m_hWnd, court::kMsgNoCaseNo, u"ERROR", kErrorBox);
    return;
  }
  const std::u16string line = court::NewLawsuitLine(n);
  int selected = -1;
  if (!m_book.HasLawsuit(n.caseNo)) {
    if (::MessageBox(m_hWnd, court::NewLawsuitQuestion(n).c_str(), u"QUESTION", kQuestionBox) != IDYES) return;
    m_book.PutLawsuit(n.caseNo, n.value);
    selected = m_cmbLawsuits.AddString(line.c_str());
  } else {
    if (::MessageBox(m_hWnd, court::ReplaceLawsuitQuestion(n).c_str(), u"QUESTION", kQuestionBox) != IDYES) return;
    m_book.PutLawsuit(n.caseNo, n.value);
    const int old = GfxComboBoxFindText(&m_cmbLawsuits, n.caseNo.c_str(), nullptr, FALSE);
    const bool wasSelected = old >= 0 && m_cmbLawsuits.GetCurSel() == old;
    if (old >= 0) m_cmbLawsuits.DeleteString(old);
    const int added = m_cmbLawsuits.AddString(line.c_str());
    if (wasSelected) selected = added;
  }
  if (selected >= 0) {
    // The party lists follow the selected line, so that parties typed in
    // now are saved under the new lawsuit.
    m_cmbLawsuits.SetCurSel(selected);
    OnLawsuitChosen();
  }
  if (m_book.Write(m_szWorkbookPath, true, false) < 1)
    ::MessageBox(m_hWnd, court::kMsgWriteFailed, u"ERROR", kErrorBox);
}

void CSCourtDocWnd::OnCompleteLawsuit() {
  const int sel = m_cmbLawsuits.GetCurSel();
  if (sel < 0) {
    ::MessageBox(m_hWnd, court::kMsgNoLawsuit, u"ERROR", kErrorBox);
    return;
  }
  const std::u16string caseNo = court::CaseNoOfLine(Cut(m_cmbLawsuits.GetLBText(sel), kCompleteLineMax));
  if (!m_book.HasLawsuit(caseNo)) {
    ::MessageBox(m_hWnd, court::kMsgNoMatchingLawsuit, u"ERROR", kErrorBox);
    return;
  }
  if (::MessageBox(m_hWnd, court::CompleteQuestion(caseNo).c_str(), u"QUESTION", kQuestionBox) != IDYES) return;
  m_book.Complete(caseNo);
  m_cmbLawsuits.DeleteString(sel);
  m_cmbLawsuits.SetCurSel(-1);
  if (m_book.Write(m_szWorkbookPath, true, false) < 1)
    ::MessageBox(m_hWnd, court::kMsgWriteFailed, u"ERROR", kErrorBox);
}

void CSCourtDocWnd::SaveLawsuitBook() {
  if (m_szWorkbookPath.empty() || !GfxIsExistFile(m_szWorkbookPath.c_str())) {
    CFileDialog dialog(FALSE, u"xls", court::kWorkbookName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kSaveFilter, this);
    if (dialog.DoModal() != IDOK) return;
    m_szWorkbookPath = dialog.GetPathName();
  }
  const std::u16string plaintiffs = PartyTextOf(m_wndPlaintiffs);
  const std::u16string defendants = PartyTextOf(m_wndDefendants);
  const bool partyChanged = m_book.UpdateParties(m_szShownCaseNo, plaintiffs, defendants);
  const bool keywordChanged = m_book.UpdateKeywords(KeywordTextsByCategory());
  const std::u16string ask = court::SaveQuestion(partyChanged, keywordChanged);
  if (::MessageBox(m_hWnd, ask.c_str(), u"QUESTION", kQuestionBox) != IDYES) return;
  const bool writeLawsuits = partyChanged || !keywordChanged;
  if (m_book.Write(m_szWorkbookPath, writeLawsuits, keywordChanged) >= 1)
    ::MessageBox(m_hWnd, u"Saved", u"INFORMATION", MB_OK | MB_ICONINFORMATION);
  else
    ::MessageBox(m_hWnd, u"Failed", u"ERROR", kErrorBox);
}

}  // namespace siltra
