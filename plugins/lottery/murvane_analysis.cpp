// The generator view's combination and analysis commands: combining the chosen candidates (3002), the
// winning-number search (3030), the draw combo (3045) and the analysis of the bet rows (3046, and the bet
// list's analyse button).
//
// The combination and the analysis job run on the job worker: they read copies made here on the UI thread
// and hand their results back through the view's mailbox; only the UI thread touches controls and rows.
#include "murvane_dlg.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "lotto_records.h"
#include "platform/base/codepage.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "platform/ui/window.h"
#include "sub_modules.h"
#include "win_analysis.h"

namespace murvane {
namespace {

const TCHAR* T(const std::u16string& s) { return reinterpret_cast<const TCHAR*>(s.c_str()); }

std::u16string Trimmed(std::u16string_view s) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  return std::u16string(s);
}

int Ask(HWND owner, const std::u16string& text) {
  return ::MessageBox(owner, T(text), kAnalysisQuestionTitle, MB_YESNO | MB_ICONQUESTION);
}
void Error(HWND owner, const std::u16string& text) {
  ::MessageBox(owner, T(text), kAnalysisErrorTitle, MB_OK | MB_ICONERROR);
}

std::u16string Decimal(int value) { return platform::Utf8ToWide(std::to_string(value)); }

std::u16string Amount(int games) {
  char text[64];
  std::snprintf(text, sizeof text, "%.1f", GamesAmount(games));
  return platform::Utf8ToWide(text);
}

// Item data of the selected entries of a multi-selection list box.
std::vector<int> SelectedItemData(HWND list) {
  std::vector<int> data;
  if (!list) return data;
  const LRESULT count = ::SendMessage(list, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return data;
  std::vector<int> indexes(static_cast<std::size_t>(count));
  const LRESULT got = ::SendMessage(list, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                    reinterpret_cast<LPARAM>(indexes.data()));
  for (LRESULT i = 0; i < got && i < count; ++i)
    data.push_back(static_cast<int>(::SendMessage(list, LB_GETITEMDATA, static_cast<WPARAM>(indexes[i]), 0)));
  return data;
}

// The item data of the draw combo's selection, 0 when nothing is selected.
int SelectedDrawNth(HWND combo) {
  if (!combo) return 0;
  const LRESULT sel = ::SendMessage(combo, CB_GETCURSEL, 0, 0);
  if (sel < 0) return 0;
  return static_cast<int>(::SendMessage(combo, CB_GETITEMDATA, static_cast<WPARAM>(sel), 0));
}

bool IsChecked(HWND dialog, int id) {
  HWND box = ::GetDlgItem(dialog, id);
  return box && ::SendMessage(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// The base numbers cell of a bet row.
std::u16string BaseNumbers(CLottoBatNumRecord* row) {
  auto* cell = row ? dynamic_cast<CXTPReportRecordItemText*>(row->GetItem(kBatColBaseNums)) : nullptr;
  return cell ? std::u16string(cell->GetValue().GetString()) : std::u16string();
}

std::u16string Games(CLottoBatNumRecord* row) {
  return row ? std::u16string(row->GetGames().GetString()) : std::u16string();
}

bool HoldsRecord(CXTPReportRecords* records, CXTPReportRecord* row) {
  if (!records || !row) return false;
  for (int i = 0; i < records->GetCount(); ++i)
    if (records->GetAt(i) == row) return true;
  return false;
}

// The bet list's analyse button: the row's games are in m_pWorkText.
bool AnalyseOneBetRow(CMurvaneDlg& view, CLottoBatNumRecord* row, int gameCnt) {
  view.m_bAnalyseAll = 0;
  view.m_pAnalyseRow = row;
  view.m_nBetGameCnt = gameCnt;
  return view.StartAnalyseJob();
}

[[maybe_unused]] const bool kBetRowAnalyseHooked = (CMurvaneDlg::s_pfnBetRowAnalyse = &AnalyseOneBetRow, true);

}  // namespace

// ---- combination ------------------------------------------------------------------------------------

void CMurvaneDlg::OnCombineCheckedNums() {
  HWND self = GetSafeHwnd();
  UpdateData(TRUE);
  if (::GetDlgItem(self, IDC_LOTTO_ODD_COMBINE)) m_bOddCombine = IsChecked(self, IDC_LOTTO_ODD_COMBINE) ? 1 : 0;
  if (::GetDlgItem(self, IDC_LOTTO_MIN_HITS))
    m_nMinHits = ReadIntOption(GetDlgItemText(IDC_LOTTO_MIN_HITS), m_nMinHits);
  CopySelectedNumsToClipboard();
  if (m_jobs.Kind() == kJobIdle) {
    if (HasSubModule()) m_szModuleInfo = SubModules()->RefreshInfo();
    const int ids[4] = {IDC_LOTTO_OPTION1, IDC_LOTTO_OPTION2, IDC_LOTTO_OPTION3, IDC_LOTTO_OPTION4};
    int* values[4] = {&m_nMaxBlankGap, &m_nGapMax, &m_nGapCnt, &m_nOption4};
    for (int i = 0; i < 4; ++i)
      if (::GetDlgItem(self, ids[i])) *values[i] = ReadIntOption(GetDlgItemText(ids[i]), *values[i]);
    const CombineOptions options = ClampCombineOptions({m_nMaxBlankGap, m_nGapMax, m_nGapCnt, m_nOption4});
    m_nMaxBlankGap = options.maxBlankGap;
    m_nGapMax = options.gapMax;
    m_nGapCnt = options.gapCnt;
    if (Ask(self, CombineQuestion(m_nMinHits, m_szModuleName, m_szModuleInfo, options, m_szCheckedNums)) == IDYES) {
      // The job works on copies: the selection, the games text and the view's values as they are now.
      CombineJobInput input;
      input.selected = SelectedItemData(::GetDlgItem(self, IDC_LOTTO_NUM_LIST));
      input.limitEnd = m_nLimitEndNum;
      input.kind = m_nGameType;
      input.settings.oddCombine = m_bOddCombine != 0;
      input.settings.maxGap = m_nMaxGap;
      input.settings.minSpan = m_nMinSpan;
      input.settings.maxMatchExclude = m_nMaxMatchExclude;
      input.games = GetDlgItemText(IDC_LOTTO_GAMES);
      if (HasSubModule() && SubModules()->CanCombine()) {
        // The module combines on the job's worker; the view stops the job before the module goes.
        SubModuleHost* host = SubModules();
        const int kind = m_nGameType, perGame = m_nExtractNumCnt, wanted = m_nLottoMaxCnt;
        input.module = [host, kind, perGame, wanted, options](
                           const std::string& normalised, const std::unordered_map<std::string, int>& seen,
                           const std::vector<int>& chosen, const DrawSnapshot& draws, const GeneratorHooks& hooks,
                           std::string& games) {
          std::vector<std::pair<std::u16string, int>> existing;
          for (const auto& [text, line] : seen) existing.emplace_back(platform::Utf8ToWide(text), line);
          std::sort(existing.begin(), existing.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
          const int range = static_cast<int>(chosen.size());
          const ModuleProgress progress = [&hooks, range](int, double value, const std::u16string&) {
            if (hooks.progress) hooks.progress(static_cast<int>(value), range);
          };
          std::u16string out;
          if (!host->Combine(kind, perGame, wanted, platform::Utf8ToWide(normalised), chosen, existing,
                             options.maxBlankGap, options.gapMax, options.gapCnt, draws, progress, out))
            return false;
          games = platform::WideToUtf8(out);
          return true;
        };
      }
      const int chosen = static_cast<int>(ChosenNumbers(input.selected, input.limitEnd).size());
      SendDlgItemMessage(IDC_LOTTO_PROGRESS, PBM_SETRANGE32, 0, chosen);
      SendDlgItemMessage(IDC_LOTTO_PROGRESS, PBM_SETPOS, 0, 0);
      const std::u16string dbPath = m_store.IsOpen() ? m_szDataFilePath : std::u16string();
      auto barProgress = ProgressToBar();
      StartJob(kJobCombine, [this, input = std::move(input), dbPath, barProgress](const std::atomic<bool>& stop) {
        // The job reads the kind's draws through a connection of its own.
        DrawStore store;
        if (!dbPath.empty()) store.OpenDataDb(dbPath, false);
        GeneratorHooks hooks;
        hooks.stop = &stop;
        hooks.progress = barProgress;
        CombineJobResult result = RunCombineJob(input, store, hooks);
        if (stop.load()) return;
        PostToView([this, result = std::move(result)] { OnCombineJobDone(result); });
      });
    }
  }
  UpdateData(FALSE);
}

void CMurvaneDlg::OnCombineJobDone(const CombineJobResult& r) {
  if (!r.ran) return;
  // The built-in walk leaves its normalised list in the module's first buffer (a module leaves its games there),
  // cut to the buffer's capacity.
  if (!r.byModule) {
    if (char16_t* out = SubModules()->Output()) {
      const std::u16string list = platform::Utf8ToWide(r.moduleInput);
      const std::size_t n = std::min(list.size(), static_cast<std::size_t>(kModuleOutputChars) - 1);
      std::copy_n(list.data(), n, out);
      out[n] = u'\0';
    }
  }
  if (!r.run.excluded.empty() && m_reportExcluded.GetSafeHwnd()) {
    for (const ExcludedGame& g : r.run.excluded)
      m_reportExcluded.AddRecord(new CRedundantLottoNumRecord(m_nRedundantCnt + g.no,
                                                              T(platform::Utf8ToWide(g.key)), g.shared, g.nth,
                                                              T(platform::Utf8ToWide(g.reason))));
    m_reportExcluded.Populate();
  }
  m_nRedundantCnt += static_cast<int>(r.run.excluded.size());
  SendDlgItemMessage(IDC_LOTTO_PROGRESS, PBM_SETPOS, r.chosen.size(), 0);
  m_szGames = r.games;
  SetDlgItemText(IDC_LOTTO_GAMES, T(m_szGames));
  // Every generation path marks its games as not yet uploaded.
  if (r.newGames) m_bNewGames = 1;
  int gameCnt = 0;
  m_nSheetCnt = ParseGameList(m_szGames, &gameCnt);
  m_nGameCnt = gameCnt;
  m_nLineCnt = m_nGameCnt;
  SetDlgItemText(IDC_LOTTO_AMOUNT, T(Amount(m_nGameCnt)));
  SetDlgItemText(IDC_LOTTO_GAME_COUNT, T(Decimal(m_nLineCnt)));
  SetDlgItemText(IDC_LOTTO_LINE_COUNT, T(Decimal(m_nLineCnt)));
}

// ---- the winning-number search ----------------------------------------------------------------------

void CMurvaneDlg::OnSearchWinningNums() {
  HWND self = GetSafeHwnd();
  m_szGames = Trimmed(GetDlgItemText(IDC_LOTTO_GAMES));
  UpdateData(TRUE);
  if (::GetDlgItem(self, IDC_LOTTO_SHOW_FROM3)) m_bShowFrom3 = IsChecked(self, IDC_LOTTO_SHOW_FROM3) ? 1 : 0;
  if (m_szGames.empty()) {
    Error(self, kSearchEmptyMessage);
    return;
  }
  if (Ask(self, kSearchQuestion) != IDYES) return;
  const std::vector<SearchRow> rows = SearchWinningNums(m_szGames, GetDlgItemText(IDC_LOTTO_WIN_NUMS),
                                                        m_bShowFrom3 != 0);
  SendDlgItemMessage(IDC_LOTTO_LIST_3028, LB_RESETCONTENT, 0, 0);
  const bool report = m_reportDetected.GetSafeHwnd() != nullptr;
  if (report) m_reportDetected.ResetContent(FALSE);
  for (const SearchRow& row : rows) {
    const LRESULT index =
        SendDlgItemMessage(IDC_LOTTO_LIST_3028, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(T(row.text)));
    if (index >= 0 && row.no > 0)
      SendDlgItemMessage(IDC_LOTTO_LIST_3028, LB_SETITEMDATA, static_cast<WPARAM>(index), row.line);
    if (report)
      m_reportDetected.AddRecord(new CResultLottoNumRecord(row.no, T(row.game), row.sheet, row.line, row.matched,
                                                           row.prize, T(row.label)));
  }
  if (report) m_reportDetected.Populate();
  m_bNewGames = 1;
}

// ---- the draw combo and the analysis ----------------------------------------------------------------

void CMurvaneDlg::OnSelectDraw() {
  HWND self = GetSafeHwnd();
  m_szDrawNums.clear();
  m_nDrawBonus = 0;
  HWND combo = ::GetDlgItem(self, IDC_LOTTO_RESULT_COMBO);
  if (combo && ::SendMessage(combo, CB_GETCURSEL, 0, 0) >= 0) {
    m_nSelDrawNth = SelectedDrawNth(combo);
    m_store.LoadDrawByNth(m_nSelDrawNth, &m_szDrawNums, &m_nDrawBonus, nullptr);
    SetDlgItemText(IDC_LOTTO_WIN_NUMS, T(m_szDrawNums));
  }
  m_bRank3Only = IsChecked(self, IDC_LOTTO_RANK3_ONLY) ? 1 : 0;
  m_bAnalyseAtOnce = IsChecked(self, IDC_LOTTO_ANALYSE_AT_ONCE) ? 1 : 0;
  if (m_bAnalyseAtOnce) AnalyseBetRows();
}

void CMurvaneDlg::OnAnalyseAllBets() {
  HWND self = GetSafeHwnd();
  const int nth = SelectedDrawNth(::GetDlgItem(self, IDC_LOTTO_RESULT_COMBO));
  // A draw that is not stored leaves no numbers of an earlier choice behind.
  m_szDrawNums.clear();
  m_nDrawBonus = 0;
  if (nth > 0) m_store.LoadDrawByNth(nth, &m_szDrawNums, &m_nDrawBonus, nullptr);
  if (nth <= 0) {
    Error(self, kAnalyseNoDrawMessage);
    return;
  }
  m_nSelDrawNth = nth;
  if (Ask(self, AnalyseAllQuestion(nth)) != IDYES) return;
  m_bAnalyseAll = 1;
  m_pAnalyseRow = nullptr;
  StartAnalyseJob();
}

int CMurvaneDlg::AnalyseBetRows() {
  const int rows = murvane::AnalyseBetRows(*m_reportBets.GetRecords(), m_szDrawNums, m_nDrawBonus, m_bRank3Only != 0);
  if (m_reportBets.GetSafeHwnd()) m_reportBets.Populate();
  return rows;
}

int CMurvaneDlg::AnalyseGameList(const std::u16string& games, int, CLottoBatNumRecord* row, int* wins1To3,
                                 BOOL redraw) {
  // The job's row only while it is still in the bet list (a fetch replaces the rows).
  CLottoBatNumRecord* jobRow = HoldsRecord(m_reportBets.GetRecords(), m_pAnalyseRow) ? m_pAnalyseRow : nullptr;
  const RowAnalysis analysis = AnalyseGames(games, m_szDrawNums, m_nDrawBonus, BaseNumbers(row ? row : jobRow));
  // The job's own row only when games were checked; a row passed in is always written.
  CLottoBatNumRecord* target = row ? row : analysis.checked ? jobRow : nullptr;
  if (target) ApplyRowAnalysis(*target, analysis);
  if (wins1To3) *wins1To3 = analysis.totals.Wins1To3();
  if (redraw && m_reportBets.GetSafeHwnd()) m_reportBets.Populate();
  return analysis.games;
}

bool CMurvaneDlg::StartAnalyseJob() {
  if (m_jobs.Kind() != kJobIdle) return false;
  // Copies of the rows' texts; the rows themselves are written back on the UI thread.
  std::vector<BetRowInput> inputs;
  std::vector<CLottoBatNumRecord*> rows;
  const bool all = m_bAnalyseAll != 0;
  if (all) {
    CXTPReportRecords* records = m_reportBets.GetRecords();
    for (int i = 0; i < records->GetCount(); ++i)
      if (auto* row = dynamic_cast<CLottoBatNumRecord*>(records->GetAt(i))) {
        rows.push_back(row);
        inputs.push_back({Games(row), BaseNumbers(row)});
      }
  } else {
    const std::u16string games = m_pWorkText ? platform::Utf8ToWide(m_pWorkText) : std::u16string();
    rows.push_back(m_pAnalyseRow);
    inputs.push_back({games, BaseNumbers(m_pAnalyseRow)});
  }
  const std::u16string drawNums = m_szDrawNums;
  const int bonus = m_nDrawBonus;
  const bool rank3Only = m_bRank3Only != 0;
  HCURSOR previous = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
  const bool started = StartJob(kJobAnalyse, [this, inputs = std::move(inputs), rows = std::move(rows), drawNums, bonus, all,
                                rank3Only, previous](const std::atomic<bool>& stop) {
    std::vector<RowAnalysis> results = AnalyseRows(inputs, drawNums, bonus, &stop);
    if (stop.load()) return;
    PostToView([this, rows, results = std::move(results), all, rank3Only, previous] {
      // A fetch may have replaced the bet rows meanwhile: only rows still in the list are written.
      CXTPReportRecords* records = m_reportBets.GetRecords();
      for (std::size_t i = 0; i < rows.size() && i < results.size(); ++i) {
        CLottoBatNumRecord* row = rows[i];
        // The job's own row is written only when games were checked.
        if (!HoldsRecord(records, row) || (!all && !results[i].checked)) continue;
        ApplyRowAnalysis(*row, results[i]);
        if (all) row->SetVisible(!rank3Only || results[i].totals.Wins1To3() > 0);
      }
      if (m_reportBets.GetSafeHwnd()) m_reportBets.Populate();
      ::SetCursor(previous);
    });
  });
  if (!started) ::SetCursor(previous);
  return started;
}

}  // namespace murvane
