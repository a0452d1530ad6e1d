// The generator view's stored settings (the application profile, section
// "Setting") and its dialog data exchange.
#include "murvane_dlg.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/base/codepage.h"
#include "platform/sys/profile.h"
#include "platform/ui/dialog.h"

namespace murvane {
namespace {

// Moves the view's settings between the dialog controls, the view's members and the application
// profile. DoDataExchange binds the control members and exchanges the data-bound fields,
// LoadViewSettings fills the members from the profile, and SaveViewSettings goes the other way. A
// save first takes what the existing controls show into the members and then writes the members,
// so the profile gets what the user last typed or picked there. A stored value is found again only
// when the reading and the writing side spell its key alike.
const char16_t kSection[] = u"Setting";

// The field's present value goes in as the default, so a key not yet in the profile leaves the
// field as it was.
std::u16string ReadText(const char16_t* key, const std::u16string& current) {
  return platform::AppProfile().GetProfileString(kSection, key, current.c_str());
}

// A template because the fields differ in type; each one travels as an int and is cast back. As in
// ReadText, the present value is the default.
template <class T>
void ReadInt(const char16_t* key, T& field) {
  field = static_cast<T>(platform::AppProfile().GetProfileInt(kSection, key, static_cast<int>(field)));
}

void WriteText(const char16_t* key, const std::u16string& value) {
  platform::AppProfile().WriteProfileString(kSection, key, value.c_str());
}

void WriteInt(const char16_t* key, int value) { platform::AppProfile().WriteProfileInt(kSection, key, value); }

// A stored text is cut to its field's width (the NUL included).
std::u16string Cut(std::u16string text, size_t width) {
  // With width 260 a text of 260 characters becomes 259, and one of 259 stays whole. The width
  // must be at least 1, because width - 1 would wrap around at 0.
  if (text.size() >= width) text.resize(width - 1);
  return text;
}

}  // namespace

void CMurvaneDlg::DoDataExchange(CDataExchange* dx) {
  CDbBaseFormView::DoDataExchange(dx);
  // The controls the view drives by their members, subclassed on the first exchange.
  struct Bound {
    // The dialog control's id, paired below with the member of this view that takes it over.
    int id;
    CWnd* control;
  } const bound[] = {
      {IDC_LOTTO_GAMES, &m_editGames},          {IDC_LOTTO_AD_TEXT, &m_editAdText},
      {IDC_LOTTO_AD_RESULT, &m_editAdResult},   {IDC_LOTTO_MIN_HITS, &m_editMinHits},
      {IDC_LOTTO_LINE_COUNT, &m_editLineCnt},   {IDC_LOTTO_AMOUNT, &m_editAmount},
      {IDC_LOTTO_GAME_COUNT, &m_editGameCount}, {IDC_LOTTO_WIN_NUMS, &m_editWinNums},
      {IDC_LOTTO_NICKNAME, &m_editNickName},    {IDC_LOTTO_CHECKED_NUMS, &m_editCheckedNums},
      {IDC_LOTTO_LATEST_NUMS, &m_editLatestNums}, {IDC_LOTTO_CUR_DRAW, &m_editCurDraw},
      {IDC_LOTTO_FROM_PAGE, &m_editFromPage},   {IDC_LOTTO_TO_PAGE, &m_editToPage},
      {IDC_LOTTO_OPTION1, &m_editOption[0]},    {IDC_LOTTO_OPTION2, &m_editOption[1]},
      {IDC_LOTTO_OPTION3, &m_editOption[2]},    {IDC_LOTTO_OPTION4, &m_editOption[3]},
      {IDC_LOTTO_EDIT_1063, &m_edit1063},       {IDC_LOTTO_RESULT_COMBO, &m_comboResult},
      {IDC_LOTTO_KIND, &m_comboKind},           {IDC_LOTTO_MATCH_EXCLUDE, &m_comboMatch},
      {IDC_LOTTO_MODULE, &m_comboModule},       {IDC_LOTTO_PRINTERS, &m_comboPrinters},
      {IDC_LOTTO_LIST_3014, &m_list3014},       {IDC_LOTTO_NUM_LIST, &m_listNums},
      {IDC_LOTTO_LIST_3028, &m_list3028},       {IDC_LOTTO_COUNT_SPIN, &m_spinCount},
      {IDC_LOTTO_SPIN_3035, &m_spin3035},       {IDC_LOTTO_PROGRESS, &m_progress},
      {IDC_LOTTO_PRINT_NUMS, &m_btnPrintNums},  {IDC_LOTTO_COMBINE, &m_btnCombine},
      {IDC_LOTTO_TEST_SPACING, &m_btnTestSpacing}, {IDC_LOTTO_SAVE_SERVER, &m_btnSaveServer},
      {IDC_LOTTO_GENERATE, &m_btnGenerate},     {IDC_LOTTO_OPEN_FILE, &m_btnOpenFile},
      {IDC_LOTTO_SAVE_FILE, &m_btnSaveFile},    {IDC_LOTTO_ANALYSE, &m_btnAnalyse},
      {IDC_LOTTO_PRINT_SETTINGS, &m_btnPrintSettings}, {IDC_LOTTO_SEARCH, &m_btnSearch},
      {IDC_LOTTO_REFRESH_LOG, &m_btnRefreshLog}, {IDC_LOTTO_SHOW_ALL, &m_btnShowAll},
      {IDC_LOTTO_ANALYSE_AT_ONCE, &m_checkAnalyseAtOnce}, {IDC_LOTTO_RANK3_ONLY, &m_checkRank3Only},
      {IDC_LOTTO_ONLY_MINE, &m_checkOnlyMine},  {IDC_LOTTO_LINK, &m_link},
      {IDC_LOTTO_GROUP, &m_staticGroup},        {IDC_LOTTO_STATE, &m_staticState},
      {IDC_LOTTO_CHECKED_CNT, &m_staticCheckedCnt},
  };
  // A member that already has a window is passed over, so later exchanges do not subclass it
  // twice. An id that this dialog does not have is passed over too, and its member stays without a
  // window, which is why other methods test GetSafeHwnd() before using one.
  for (const Bound& b : bound)
    if (!b.control->GetSafeHwnd() && ::GetDlgItem(m_hWnd, b.id)) DDX_Control(dx, b.id, *b.control);
  // The data-bound checks and edits.
  DDX_Check(dx, IDC_LOTTO_PRINT_AD, m_bPrintAdMsg);
  DDX_Check(dx, IDC_LOTTO_SWAP_NAME, m_bSwapEnglishLastName);
  DDX_Check(dx, IDC_LOTTO_AUTO_SCALE, m_bAutoScale);
  DDX_Check(dx, IDC_LOTTO_PRINT_PREVIEW, m_bPrintPreview);
  DDX_Check(dx, IDC_LOTTO_RANDOM_MODE2, m_bRandomMode2);
  DDX_Check(dx, IDC_LOTTO_ODD_COMBINE, m_bOddCombine);
  DDX_Check(dx, IDC_LOTTO_SHOW_FROM3, m_bShowFrom3);
  // OnGenerateGames calls UpdateData(TRUE) first so that this edit and the next two reach the
  // request's low, high and perGame.
  DDX_Text(dx, IDC_LOTTO_START_NUM, m_nLimitStartNum);
  DDX_Text(dx, IDC_LOTTO_END_NUM, m_nLimitEndNum);
  DDX_Text(dx, IDC_LOTTO_EXTRACT_CNT, m_nExtractNumCnt);
  DDX_Text(dx, IDC_LOTTO_SHOP_TEL, m_szAdComTel);
}

// Fills members only; no control is touched here. On a first run with an empty profile every field
// keeps the value it had before the call.
void CMurvaneDlg::LoadViewSettings() {
  m_szAdComTel = ReadText(u"Lotto-AdComTel", m_szAdComTel);
  m_szDataFilePath = Cut(ReadText(u"Lotto-m_szDataFilePath", m_szDataFilePath), 260);
  m_szExcelDataFile = Cut(ReadText(u"Lotto-m_szExcelDataFile", m_szExcelDataFile), 260);
  m_szUserPPLText = ReadText(u"Lotto-m_szUserPPLText", m_szUserPPLText);
  m_szNickName = ReadText(u"Lotto-m_szNickName", m_szNickName);
  m_szCurGameTitle = Cut(ReadText(u"Lotto-m_szCurGameTitle", m_szCurGameTitle), 200);
  // The width of 100 leaves at most 99 characters; SaveViewSettings cuts the module name to the
  // same width.
  m_szCurGameDllName = Cut(ReadText(u"Lotto-m_szCurGameDllName", m_szCurGameDllName), 100);
  ReadInt(u"Lotto-m_nGameType", m_nGameType);
  ReadInt(u"Lotto-m_nMaxBlankGap", m_nMaxBlankGap);
  ReadInt(u"Lotto-m_nGapMax", m_nGapMax);
  ReadInt(u"Lotto-m_nGapCnt", m_nGapCnt);
  ReadInt(u"Lotto-m_bPrintAdMsg", m_bPrintAdMsg);
  ReadInt(u"Lotto-m_rgbBox", m_rgbBox);
  ReadInt(u"Lotto-m_nLimitStartNum", m_nLimitStartNum);
  ReadInt(u"Lotto-m_nLimitEndNum", m_nLimitEndNum);
  // This key, like "LottoMaxCnt" and "m_bSwapEnglishLastName" below, does not follow the
  // "Lotto-member" pattern. SaveViewSettings writes the same spelling; changing it on one side
  // would lose the user's stored value.
  ReadInt(u"Lotto_ExtractNumCnt", m_nExtractNumCnt);
  ReadInt(u"Lotto-m_nLineCnt", m_nLineCnt);
  ReadInt(u"LottoMaxCnt", m_nLottoMaxCnt);
  ReadInt(u"Lotto-m_nBonusNumLimit", m_nBonusNumLimit);
  ReadInt(u"m_bSwapEnglishLastName", m_bSwapEnglishLastName);
  // Set after the last read, so the flag is not up while the fields are half filled.
  m_bSettingsLoaded = true;
}

// Returns false and leaves the field alone when the window or the edit does not exist, or when the
// text is empty or holds nothing but commas.
bool CMurvaneDlg::ReadOptionEdit(int id, int& field) const {
  HWND edit = m_hWnd ? ::GetDlgItem(m_hWnd, id) : nullptr;
  if (!edit) return false;
  std::u16string text = platform::ui::GetWindowTextString(edit);
  // The cut comes before the commas are dropped, so commas count towards the 49 characters.
  if (text.size() > 49) text.resize(49);
  std::u16string digits;
  // Commas are taken as digit grouping: "1,234" becomes "1234" and is stored as 1234.
  for (char16_t c : text)
    if (c != u',') digits += c;
  if (digits.empty()) return false;
  // Read as atoi reads (blanks, a sign, digits, anything after ignored), but
  // a number out of the int range is held at its end instead of overflowing.
  const long long v = std::strtoll(platform::WideToUtf8(digits).c_str(), nullptr, 10);
  // "3,000,000,000" is read as 3000000000 and stored as 2147483647. A text without a leading
  // number, such as "abc", gives 0 and still counts as read.
  field = static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
  return true;
}

void CMurvaneDlg::SaveViewSettings() {
  // 1 to 3: the controls that still exist give their fields.
  if (m_editAdText.GetSafeHwnd()) m_szUserPPLText = m_editAdText.GetWindowText();
  // With nothing selected GetCurSel is negative, and both the game type and its title keep their
  // earlier values.
  if (m_comboKind.GetSafeHwnd()) {
    const int sel = m_comboKind.GetCurSel();
    if (sel >= 0) {
      // The type comes from the item's data and not from its position, so the order of the combo's
      // entries does not matter.
      m_nGameType = static_cast<int>(m_comboKind.GetItemData(sel));
      m_szCurGameTitle = Cut(m_comboKind.GetLBText(sel), 200);
    }
  }
  if (m_comboModule.GetSafeHwnd()) {
    const int sel = m_comboModule.GetCurSel();
    if (sel >= 0) m_szCurGameDllName = Cut(m_comboModule.GetLBText(sel), 100);
  }
  // The results are ignored on purpose of the fallback: an absent or empty edit keeps the field's
  // earlier value, and that value is what gets written below.
  ReadOptionEdit(IDC_LOTTO_OPTION1, m_nMaxBlankGap);
  ReadOptionEdit(IDC_LOTTO_OPTION2, m_nGapMax);
  ReadOptionEdit(IDC_LOTTO_OPTION3, m_nGapCnt);
  ReadOptionEdit(IDC_LOTTO_OPTION4, m_nOption4);
  // 4. The writes.
  if (m_pConfigDlg) SavePrintOptions();
  WriteInt(u"m_bSwapEnglishLastName", m_bSwapEnglishLastName);
  // WriteInt takes an int; ReadInt casts the number back to the field's own type on loading.
  WriteInt(u"Lotto-m_rgbBox", static_cast<int>(m_rgbBox));
  WriteText(u"Lotto-m_szDataFilePath", m_szDataFilePath);
  WriteText(u"Lotto-m_szExcelDataFile", m_szExcelDataFile);
  WriteText(u"Lotto-m_szUserPPLText", m_szUserPPLText);
  WriteText(u"Lotto-m_szCurGameTitle", m_szCurGameTitle);
  WriteText(u"Lotto-m_szCurGameDllName", m_szCurGameDllName);
  WriteInt(u"Lotto-m_nGameType", m_nGameType);
  WriteInt(u"Lotto-m_nMaxBlankGap", m_nMaxBlankGap);
  WriteInt(u"Lotto-m_nGapMax", m_nGapMax);
  WriteInt(u"Lotto-m_nGapCnt", m_nGapCnt);
  // The nickname edit is not read in this method, so the member's last value is stored, for
  // instance the trimmed one from OnSaveNewGames.
  WriteText(u"Lotto-m_szNickName", m_szNickName);
  WriteInt(u"Lotto-m_bPrintAdMsg", m_bPrintAdMsg);
  WriteInt(u"Lotto-m_nLimitStartNum", m_nLimitStartNum);
  WriteInt(u"Lotto-m_nLimitEndNum", m_nLimitEndNum);
  WriteInt(u"Lotto_ExtractNumCnt", m_nExtractNumCnt);
  WriteInt(u"Lotto-m_nLineCnt", m_nLineCnt);
  WriteInt(u"LottoMaxCnt", m_nLottoMaxCnt);
  WriteInt(u"Lotto-m_nBonusNumLimit", m_nBonusNumLimit);
}

}  // namespace murvane
