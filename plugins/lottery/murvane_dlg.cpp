// The lottery number generator view: construction, start-up, the command
// table, keys, mouse, colours, the number list and the kind change.
#include "murvane_dlg.h"

#include <cstring>

#include "number_list.h"
#include "platform/fs/path.h"
#include "platform/sys/resources.h"
#include "platform/ui/controls.h"
#include "platform/ui/dialog.h"
#include "platform/ui/view.h"

namespace murvane {

IMPLEMENT_DYNCREATE(CMurvaneDlg, CDbBaseFormView)

CMurvaneDlg::CMurvaneDlg() : CDbBaseFormView(IDD_MURVANE_FORM) {
  m_pModuleOutput = new char[kModuleOutputBytes]();
  m_pModuleOutput2 = new char[kModuleOutputBytes]();
  m_pWorkText = new char[kWorkTextBytes]();
  m_szAdFormat = u"%s\r\n\r\n%s(%d@%d/%d)\r\n1등 당첨을 기원합니다.";
  m_szToday = TodayText();
  ResetSlipLayout();
}

CMurvaneDlg::~CMurvaneDlg() {
  delete[] m_pModuleOutput;
  delete[] m_pModuleOutput2;
  delete[] m_pWorkText;
  FreeBetSheets();
  DeleteConfigDlg();
  FreeColourCombo();
}

std::u16string CMurvaneDlg::TodayText() { return u""; }

void CMurvaneDlg::ResetSlipLayout() {
  m_slip = ViewSlipLayout{};
  m_slip.x = 50.7;
  m_slip.colPitch = 4.1;
  m_slip.rowPitch = 6.8;
  m_slip.gameSpacingX = 28.9;
  m_slip.gameSpacingY = 17.8;
  m_slip.markWidth = 2.0;
  m_slip.markHeight = 4.0;
}

int CMurvaneDlg::SetModuleValue(DWORD value, HWND hostWnd) {
  m_dwModuleValue = value;
  m_hHostWnd = hostWnd;
  return 0;
}

void CMurvaneDlg::OnInitialUpdate() {
  CDbBaseFormView::OnInitialUpdate();
  if (m_bSetUp) return;
  m_bSetUp = true;
  // The program folder ends in '\'; the draw store lies in its Settings folder.
  m_szExeDir = platform::ProgramFolderW();
  m_szDataFilePath = m_szExeDir + u"Settings\\data.db";
  m_store.SetGameType(m_nGameType);
  OpenDataDb(true);
}

BOOL CMurvaneDlg::DestroyWindow() {
  FreeBetSheets();
  m_store.Close();
  return CDbBaseFormView::DestroyWindow();
}

void CMurvaneDlg::PostNcDestroy() { CDbBaseFormView::PostNcDestroy(); }

int CMurvaneDlg::OnReceivedMsgFromManager(int, UINT, WPARAM, LPARAM, void*) { return 1; }

BOOL CMurvaneDlg::PreTranslateMessage(MSG* msg) { return CDbBaseFormView::PreTranslateMessage(msg); }

void CMurvaneDlg::OnWindowPosChanged(WINDOWPOS* pos) { CDbBaseFormView::OnWindowPosChanged(pos); }

void CMurvaneDlg::OnLButtonDown(UINT flags, CPoint point) { CDbBaseFormView::OnLButtonDown(flags, point); }

HBRUSH CMurvaneDlg::OnCtlColor(HDC dc, CWnd* control, UINT kind) {
  return CDbBaseFormView::OnCtlColor(dc, control, kind);
}

// The command table of form 3007 and of toolbar 3500.
BOOL CMurvaneDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case ID_FILE_PAGE_SETUP: OnFilePageSetup(); return TRUE;
    case ID_FILE_PRINT:
    case ID_FILE_PRINT_DIRECT: OnFilePrintCmd(id); return TRUE;
    case ID_FILE_PRINT_PREVIEW: OnFilePrintPreview(); return TRUE;
    default: break;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case IDC_LOTTO_PRINT_NUMS: OnPrintLottoNums(); return TRUE;
      case IDC_LOTTO_PRINT_SETTINGS: OnPrintSettings(); return TRUE;
      case IDC_LOTTO_COMBINE: OnCombineCheckedNums(); return TRUE;
      case IDC_LOTTO_RESET: OnResetNums(); return TRUE;
      case IDC_LOTTO_TEST_SPACING: OnTestPrintSpacing(); return TRUE;
      case IDC_LOTTO_SAVE_NUMS: OnSaveNums(); return TRUE;
      case IDC_LOTTO_TEST_FIRST: OnTestPrintFirstSheet(); return TRUE;
      case IDC_LOTTO_PREVIEW_SPACING: OnPreviewPrintSpacing(); return TRUE;
      case IDC_LOTTO_NAME_CARDS: OnPrintNameCards(); return TRUE;
      case IDC_LOTTO_COUPONS: OnPrintCouponLabels(); return TRUE;
      case IDC_LOTTO_SAVE_SERVER: OnSaveNewGames(); return TRUE;
      case IDC_LOTTO_BUY_PRINTER: OnBuyPrinter(); return TRUE;
      case IDC_LOTTO_GENERATE: OnGenerateGames(); return TRUE;
      case IDC_LOTTO_OPEN_FILE: OnOpenNumFile(); return TRUE;
      case IDC_LOTTO_SAVE_FILE: OnSaveNumFile(); return TRUE;
      case IDC_LOTTO_SEARCH: OnSearchWinningNums(); return TRUE;
      case IDC_LOTTO_AUTO_SCALE: OnAutoScale(); return TRUE;
      case IDC_LOTTO_PRINT_PREVIEW: OnPrintPreviewCheck(); return TRUE;
      case IDC_LOTTO_ANALYSE: OnAnalyseAllBets(); return TRUE;
      case IDC_LOTTO_UPLOAD_EXCEL: OnUploadWinNumsFromExcel(); return TRUE;
      case IDC_LOTTO_REFRESH_LOG: OnRefreshLogList(); return TRUE;
      case IDC_LOTTO_RANK3_ONLY: OnRank3Only(); return TRUE;
      case IDC_LOTTO_UPLOAD_WIN: OnUploadWinNums(); return TRUE;
      case IDC_LOTTO_ONLY_MINE: OnOnlyMine(); return TRUE;
      case IDC_LOTTO_SHOW_ALL: OnShowAll(); return TRUE;
      default: break;
    }
  }
  // STN_CLICKED is 0, the code of every plain command: the logo is a picture.
  if (id == IDC_LOTTO_LOGO && code == STN_CLICKED) {
    OnClickLogo();
    return TRUE;
  }
  if (id == IDC_LOTTO_SHOP_TEL) {
    OnShopTelCommand();
    return TRUE;
  }
  if (code == EN_CHANGE && id == IDC_LOTTO_GAMES) {
    OnChangeGamesText();
    return TRUE;
  }
  if (code == EN_UPDATE && id == IDC_LOTTO_GAME_COUNT) {
    OnUpdateGameCount();
    return TRUE;
  }
  if (code == EN_UPDATE && id == IDC_LOTTO_AMOUNT) {
    OnUpdateAmount();
    return TRUE;
  }
  if (code == EN_KILLFOCUS && id == IDC_LOTTO_AD_TEXT) {
    OnKillFocusAdText();
    return TRUE;
  }
  if (code == LBN_SELCHANGE && id == IDC_LOTTO_NUM_LIST) {
    OnSelChangeNumList();
    return TRUE;
  }
  if (code == LBN_DBLCLK && id == IDC_LOTTO_LIST_3028) {
    OnDblClkList3028();
    return TRUE;
  }
  if (code == CBN_SELCHANGE) {
    switch (id) {
      case IDC_LOTTO_RESULT_COMBO: OnSelectDraw(); return TRUE;
      case IDC_LOTTO_KIND: SelectLotteryKind(); return TRUE;
      case IDC_LOTTO_MATCH_EXCLUDE: OnSelChangeMatchExclude(); return TRUE;
      case IDC_LOTTO_MODULE: OnSelectSubModule(); return TRUE;
      case IDC_LOTTO_COLOUR: OnSelChangeColour(); return TRUE;
      default: break;
    }
  }
  return CDbBaseFormView::OnCommand(wParam, lParam);
}

BOOL CMurvaneDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  NMHDR* nm = reinterpret_cast<NMHDR*>(lParam);
  if (nm) {
    const UINT_PTR id = nm->idFrom;
    if (id == IDC_LOTTO_COUNT_SPIN && nm->code == UDN_DELTAPOS) {
      OnDeltaPosCountSpin(nm, result);
      return TRUE;
    }
    if (id >= IDC_LOTTO_PAST_DRAWS && id <= IDC_LOTTO_NUM_REPORT) {
      if (nm->code == XTP_NM_REPORT_CHECKED) {
        OnReportItemCheck(nm, result);
        return TRUE;
      }
      if (nm->code == XTP_NM_REPORT_ITEMBUTTONCLICK) {
        OnBetRowButton(nm, result);
        return TRUE;
      }
    }
  }
  return CDbBaseFormView::OnNotify(wParam, lParam, result);
}

bool CMurvaneDlg::OpenDataDb(bool create) { return m_store.OpenDataDb(m_szDataFilePath, create); }

void CMurvaneDlg::ChooseLotteryKind(int kind, const std::u16string& title) {
  m_szCurGameTitle = title;
  ApplyLotteryKind(*this, kind);
  m_store.SetGameType(kind);
}

int CMurvaneDlg::LoadPastDraws(int lowerNth, int limit) {
  return murvane::LoadPastDraws(m_store, lowerNth, limit, nullptr, nullptr, *this);
}

int CMurvaneDlg::ParseGameList(const std::u16string& games, int* gameCnt) {
  m_nSheetCnt = murvane::ParseGameList(games, LottoParseKind{m_nExtractNumCnt, m_nBonusCnt}, m_mapBetSheets,
                                       &m_nGameCnt);
  if (gameCnt) *gameCnt = m_nGameCnt;
  return m_nSheetCnt;
}

void CMurvaneDlg::SelectLotteryKind() {}
void CMurvaneDlg::OnSelChangeNumList() {}
void CMurvaneDlg::OnReportItemCheck(NMHDR*, LRESULT*) {}
void CMurvaneDlg::FillNumberList(const std::u16string&) {}
void CMurvaneDlg::MarkNumsOfText() {}
bool CMurvaneDlg::SetNumCount(int, int, int) { return false; }
int CMurvaneDlg::CollectCheckedNums() { return 0; }
int CMurvaneDlg::OnNumberListCheck(int) { return -1; }
int CMurvaneDlg::CopySelectedNumsToClipboard() { return 0; }
void CMurvaneDlg::LoadKindSlipLayout() {}

}  // namespace murvane
