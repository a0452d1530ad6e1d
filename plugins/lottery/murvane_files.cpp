// The generator view's files: the list workbook and game text files (3015,
// 3016), dropped files, name cards (3008) and the colour combo (4017).
#include "color_combo.h"
#include "murvane_dlg.h"
#include "num_files.h"
#include "platform/base/systime.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#if __has_include("win_analysis.h")
#include "win_analysis.h"
#define KV_MURVANE_WIN_ANALYSIS 1
#endif

namespace murvane {

namespace {

constexpr char16_t kNumFileFilter[] = u"텍스트 파일(*.txt)|*.txt|모든 파일(*.*)|*.*||";

#ifdef KV_MURVANE_WIN_ANALYSIS
// Button "엑셀저장" of a bet row: the row's games checked against the selected draw into a workbook.
int WriteBetRowWorkbook(CMurvaneDlg& view, const std::u16string& path, int targetNth, const std::u16string& dateText,
                        const std::u16string& games, const std::u16string& sheetTitle, int gameCnt) {
  BetCheckBook book;
  book.path = path;
  book.betDrawNth = targetNth;
  book.extractDate = dateText;
  book.games = games;
  book.checkDrawNth = view.m_nSelDrawNth;
  book.checkDrawNums = view.m_szDrawNums;
  book.specialNum = view.m_nDrawBonus;
  book.sheetName = sheetTitle;
  book.gameCount = gameCnt;
  const std::u16string drawNums = view.m_szDrawNums;
  const int bonus = view.m_nDrawBonus;
  return WriteBetCheckWorkbook(book, [&drawNums, bonus](const std::u16string& numbers) {
    RankTotals totals;
    GameCheck check;
    check.match = CheckGameAgainstDraw(numbers, drawNums, bonus, &totals, &check.rank, &check.prize);
    return check;
  });
}
[[maybe_unused]] const bool kBetRowWorkbookHooked = (CMurvaneDlg::s_pfnBetRowWorkbook = &WriteBetRowWorkbook, true);
#endif

}  // namespace

int CMurvaneDlg::ImportListFromExcel(const std::u16string& path) {
  FreeBetSheets();
  int rows = 0;
  const std::u16string games = ListWorkbookGames(path, &rows);
  SetDlgItemText(IDC_LOTTO_GAMES, games.c_str());
  return rows;
}

void CMurvaneDlg::OnOpenNumFile() {
  std::u16string book = GetDlgItemText(IDC_LOTTO_EXCEL_FILE);
  if (book.size() > static_cast<std::size_t>(kDroppedPathMax)) book.resize(kDroppedPathMax);
  m_szExcelDataFile = book;
  if (!m_szExcelDataFile.empty()) ImportListFromExcel(m_szExcelDataFile);

  CFileDialog dialog(TRUE, u"txt", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, kNumFileFilter,
                     this);
  dialog.m_ofn.lpstrTitle = u"로또 번호를 읽어들일 파일...";
  if (dialog.DoModal() != IDOK) return;
  std::u16string games = GetDlgItemText(IDC_LOTTO_GAMES);
  AppendGameTextFile(dialog.GetPathName(), games);
  SetDlgItemText(IDC_LOTTO_GAMES, games.c_str());
  m_szGames = games;
}

void CMurvaneDlg::OnSaveNumFile() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const std::u16string name =
      DefaultGameFileName(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  CFileDialog dialog(FALSE, u"txt", name.c_str(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kNumFileFilter, this);
  dialog.m_ofn.lpstrTitle = u"저장할 로또번호 파일...";
  if (dialog.DoModal() != IDOK) return;
  // The games as the edit shows them: typed or imported games are not in the field yet.
  m_szGames = GetDlgItemText(IDC_LOTTO_GAMES);
  WriteGameTextFile(dialog.GetPathName(), m_szGames);
}

void CMurvaneDlg::TakeDroppedFiles(const std::vector<std::u16string>& paths) {
  const int pick = PickDroppedFile(paths);
  if (pick < 0) return;
  m_szExcelDataFile = paths[static_cast<std::size_t>(pick)];
  SetDlgItemText(IDC_LOTTO_EXCEL_FILE, m_szExcelDataFile.c_str());
  if (IsListWorkbookPath(m_szExcelDataFile)) ImportListFromExcel(m_szExcelDataFile);
}

void CMurvaneDlg::OnDropFiles(HDROP drop) {
  std::vector<std::u16string> paths;
  const UINT count = ::DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = ::DragQueryFile(drop, i, nullptr, 0);
    std::u16string path(static_cast<std::size_t>(length) + 1, u'\0');
    path.resize(::DragQueryFile(drop, i, path.data(), length + 1));
    paths.push_back(std::move(path));
  }
  ::DragFinish(drop);
  TakeDroppedFiles(paths);
}

void CMurvaneDlg::OnPrintNameCards() {
  UpdateData(TRUE);
  CFileDialog dialog(TRUE, u"xlsx", u"명함고객정보파일.xlsx", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                     u"Excel Files (*.xls;*.xlsx)|*.xls;*.xlsx|All Files (*.*)|*.*||", this);
  if (dialog.DoModal() != IDOK) return;
  const NameCardRun run = MakeNameCards(dialog.GetPathName(), m_bSwapEnglishLastName != 0);
  if (run.made <= 0) {
    ::MessageBox(m_hWnd, run.message.c_str(), u"ERROR", MB_OK | MB_ICONERROR);
    return;
  }
  const std::u16string question = NameCardsQuestion(run.sheets, run.cards, run.folder, run.file);
  if (::MessageBox(m_hWnd, question.c_str(), u"QUESTION", MB_YESNO | MB_ICONQUESTION) == IDYES)
    ::ShellExecute(m_hWnd, u"open", run.folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CMurvaneDlg::SetUpColourCombo() {
  if (m_pComboColour) return;
  HWND combo = ::GetDlgItem(m_hWnd, IDC_LOTTO_COLOUR);
  if (!combo) return;
  m_pComboColour = new CColorPickerCB;
  if (!m_pComboColour->SubclassWindow(combo)) {
    delete m_pComboColour;
    m_pComboColour = nullptr;
    return;
  }
  m_pComboColour->FillColourList();
  m_pComboColour->SelectColour(m_rgbBox);
}

void CMurvaneDlg::FreeColourCombo() {
  if (!m_pComboColour) return;
  if (m_pComboColour->GetSafeHwnd()) m_pComboColour->UnsubclassWindow();
  delete m_pComboColour;
  m_pComboColour = nullptr;
}

COLORREF CMurvaneDlg::SelectedColour() const {
  return m_pComboColour && m_pComboColour->GetSafeHwnd() ? m_pComboColour->GetSelColour() : m_rgbBox;
}

}  // namespace murvane
