// The generator view's small commands: the reset question, the two web pages,
// the linked games-text, game-count and amount edits, the advertisement text,
// the past-draw match limit, the rank-3 filter and the mark colour.
#include <chrono>
#include <thread>

#include "murvane_dlg.h"
#include "platform/sys/profile.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/shell.h"
#include "view_rules.h"

namespace murvane {
namespace {

constexpr char16_t kSettingSection[] = u"Setting";
// How long a linked edit's guard stays cleared after writing into the other edit.
constexpr auto kGuardPause = std::chrono::milliseconds(50);

}  // namespace

void CMurvaneDlg::OnFilePageSetup() {}

void CMurvaneDlg::OnResetNums() {
  if (MessageBox(u"현재 로또 번호를 삭제할까요?\n\n이전 자료는 삭제됩니다.", u"QUESTION", MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  m_szGames.clear();
  SetDlgItemText(IDC_LOTTO_GAMES, u"");
}

void CMurvaneDlg::OnBuyPrinter() {
  ShellExecute(GetSafeHwnd(), u"open", m_szPrinterShopUrl.c_str(), nullptr, m_szExeDir.c_str(), SW_SHOWNORMAL);
}

void CMurvaneDlg::OnClickLogo() {
  ShellExecute(GetSafeHwnd(), u"open", m_szMakerSiteUrl.c_str(), nullptr, m_szExeDir.c_str(), SW_SHOWNORMAL);
}

void CMurvaneDlg::OnChangeGamesText() {
  if (!::GetDlgItem(GetSafeHwnd(), IDC_LOTTO_GAMES)) return;
  m_nLineCnt = static_cast<int>(SendDlgItemMessage(IDC_LOTTO_GAMES, EM_GETLINECOUNT));
  m_dPrice = AmountOfGames(m_nLineCnt);
  SetDlgItemText(IDC_LOTTO_LINE_COUNT, CountText(m_nLineCnt).c_str());
  SetDlgItemText(IDC_LOTTO_AMOUNT, AmountText(m_dPrice).c_str());
}

void CMurvaneDlg::OnUpdateGameCount() {
  if (!m_bCountGuard) return;
  const std::optional<int> count = ReadGameCountText(GetDlgItemText(IDC_LOTTO_GAME_COUNT));
  if (!count) return;
  m_nLottoMaxCnt = *count;
  m_dPrice = AmountOfGames(m_nLottoMaxCnt);
  m_bPriceGuard = 0;
  SetDlgItemText(IDC_LOTTO_AMOUNT, AmountText(m_dPrice).c_str());
  std::this_thread::sleep_for(kGuardPause);
  m_bPriceGuard = 1;
}

void CMurvaneDlg::OnUpdateAmount() {
  if (!m_bPriceGuard) return;
  const std::optional<double> amount = ReadAmountText(GetDlgItemText(IDC_LOTTO_AMOUNT));
  if (!amount) return;
  m_nLineCnt = GamesOfAmount(*amount);
  m_bCountGuard = 0;
  SetDlgItemText(IDC_LOTTO_GAME_COUNT, CountText(m_nLineCnt).c_str());
  std::this_thread::sleep_for(kGuardPause);
  m_bCountGuard = 1;
}

void CMurvaneDlg::OnKillFocusAdText() {
  const HWND edit = ::GetDlgItem(GetSafeHwnd(), IDC_LOTTO_AD_TEXT);
  if (!edit || ::GetFocus() == edit) return;
  const std::optional<std::u16string> text = ChangedAdText(GetDlgItemText(IDC_LOTTO_AD_TEXT), m_szUserPPLText);
  if (!text) return;
  m_szUserPPLText = *text;
  platform::AppProfile().WriteProfileString(kSettingSection, u"Lotto-m_szUserPPLText", m_szUserPPLText.c_str());
}

void CMurvaneDlg::OnDeltaPosCountSpin(NMHDR*, LRESULT* result) {
  if (result) *result = 0;
}

void CMurvaneDlg::OnShopTelCommand() { UpdateData(TRUE); }

void CMurvaneDlg::OnSelChangeMatchExclude() {
  const LRESULT sel = SendDlgItemMessage(IDC_LOTTO_MATCH_EXCLUDE, CB_GETCURSEL);
  if (sel == CB_ERR) return;
  const LRESULT data = SendDlgItemMessage(IDC_LOTTO_MATCH_EXCLUDE, CB_GETITEMDATA, static_cast<WPARAM>(sel));
  if (data == CB_ERR) return;
  m_nMaxMatchExclude = static_cast<int>(data);
}

void CMurvaneDlg::OnRank3Only() {
  m_bRank3Only = IsDlgButtonChecked(IDC_LOTTO_RANK3_ONLY) == BST_CHECKED ? 1 : 0;
  ApplyRank3Only(m_reportBets, m_bRank3Only != 0);
  if (m_reportBets.GetSafeHwnd()) m_reportBets.Populate();
}

void CMurvaneDlg::OnSelChangeColour() {
  m_rgbBox = SelectedColour();
  m_rgbText = m_rgbBox;
  platform::AppProfile().WriteProfileInt(kSettingSection, u"Lotto-m_rgbBox", static_cast<int>(m_rgbBox));
}

}  // namespace murvane
