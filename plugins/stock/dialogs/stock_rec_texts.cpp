// The recommendation texts: title, message and notice of each kind.
#include <cstdint>
#include <iterator>

#include "platform/sys/profile.h"
#include "recommendation_texts.h"
#include "stock_rec_dlg.h"
#include "stock_view.h"
#include "stock_view_settings.h"
#include "str_clipboard.h"

namespace {

// A combo's selected item data, none without a selection.
std::optional<int> ComboValue(const CComboBox& combo) {
  // A combo whose window is not created yet reads as no selection, so the texts can be composed
  // without touching a control that does not exist.
  if (!combo.GetSafeHwnd()) return std::nullopt;
  const int sel = combo.GetCurSel();
  // GetCurSel gives -1 when nothing is selected, and -1 must not reach GetItemData as an index.
  if (sel < 0) return std::nullopt;
  return static_cast<int>(static_cast<intptr_t>(combo.GetItemData(sel)));
}

}  // namespace

// Copies the dialog's fields and control texts into one input, lets ComposeRecommendationTexts
// work on it without any window, then writes the result back, fields first and controls after. The
// range, the title, the message and several rates go in and come back out, so a call starts from
// what the last one left.
int CStockRecDlg::ComposeRecommendation(int kind, int flags) {
  m_strNotice.clear();
  talvoro::rec_text_input_s in;
  in.kind = kind;
  in.flags = flags;
  in.has_stock = m_pStock != nullptr;
  if (m_pStock) {
    in.name = m_pStock->name ? m_pStock->name : u"";
    const size_t width = std::size(m_pStock->code);
    // The code is a fixed array and may fill its whole width without a terminating zero, so the
    // scan is bounded by the width.
    size_t n = 0;
    while (n < width && m_pStock->code[n]) ++n;
    in.code.assign(m_pStock->code, n);
    in.market = m_pStock->market;
    in.stock_price = m_pStock->price;
  }
  in.price_edit = m_edtPrice.GetWindowText();
  in.rec_price = m_dRecPrice;
  in.unit = m_szUnit;
  in.free = m_bFree;
  in.comment = m_edtComment.GetWindowText();
  in.range_percent = m_nRangePercent;
  in.plus_rate = m_nPlusRate;
  in.plus_rate2 = m_nPlusRate2;
  in.cut_rate = m_nCutRate;
  // An unselected combo stays apart from a selected 0 here, because the value is optional.
  in.combo_plus_rate = ComboValue(m_cmbTarget1);
  in.combo_cut_rate = ComboValue(m_cmbCut);
  in.combo_invest_days = ComboValue(m_cmbDays);
  in.combo_invest_rate = ComboValue(m_cmbInvest);
  in.combo_sell_rate = ComboValue(m_cmbSellRate);
  in.take1_edit = m_edtTarget1.GetWindowText();
  in.take2_edit = m_edtTarget2.GetWindowText();
  in.cut_edit = m_edtCut.GetWindowText();
  in.range_low = m_dRangeLow;
  in.range_high = m_dRangeHigh;
  in.range_text = m_strRangeText;
  in.title = m_strTitle;
  in.message = m_strMessage;
  if (m_pView) {
    in.nickname = m_pView->m_strNickName;
    in.footer = m_pView->m_strSmsFooter;
  }
  in.site_host = StockSiteHost();
  in.manager = m_nManager;

  const talvoro::rec_text_output_s out = talvoro::ComposeRecommendationTexts(in);

  // The fields.
  m_dPrice = out.price;
  m_dProfitRate = out.profit_rate;
  m_dRangeLow = out.range_low;
  m_dRangeHigh = out.range_high;
  m_strRangeText = out.range_text;
  m_strRecPriceText = out.rec_price_text;
  m_dTakePrice1 = out.take_price1;
  m_dTakePrice2 = out.take_price2;
  m_dCutPrice = out.cut_price;
  m_dMinProfitRate = out.min_profit_rate;
  m_dCutPercent = out.cut_percent;
  m_nCutRate = out.cut_rate;
  // When the combos were not read, these four fields keep their earlier values; the cut rate above
  // is taken either way.
  if (out.combos_read) {
    m_nPlusRate = out.plus_rate;
    m_nInvestDays = out.invest_days;
    m_nInvestRate = out.invest_rate;
    m_nSellRate = out.sell_rate;
  }
  // Without a stock, the comment and the five price texts stay as they were.
  if (in.has_stock) {
    m_strComment = out.comment;
    m_strPriceTexts[0] = talvoro::FormatRecPrice(out.range_low, out.decimals);
    m_strPriceTexts[1] = talvoro::FormatRecPrice(out.range_high, out.decimals);
    m_strPriceTexts[2] = out.take1_text;
    m_strPriceTexts[3] = out.take2_text;
    m_strPriceTexts[4] = out.cut_text;
  }
  m_strTitle = out.title;
  m_strMessage = out.message;
  m_strNotice = out.notice;

  // The controls.
  if (out.comment_edit) m_edtComment.SetWindowText(out.comment_edit->c_str());
  if (out.free_changed) {
    // The field is set before the check box because the box is drawn from it.
    m_bFree = out.free;
    m_chkFree.SetCheck(m_bFree ? BST_CHECKED : BST_UNCHECKED);
  }
  if (out.range_label) m_lblRange.SetWindowText(out.range_label->c_str());
  if (out.rec_price_label) m_lblRecPrice.SetWindowText(out.rec_price_label->c_str());
  // An unset optional leaves the edit alone, so what the user typed there survives.
  if (out.take1_edit) m_edtTarget1.SetWindowText(out.take1_edit->c_str());
  if (out.take2_edit) m_edtTarget2.SetWindowText(out.take2_edit->c_str());
  if (out.cut_edit) m_edtCut.SetWindowText(out.cut_edit->c_str());
  // A failed copy (the clipboard held by another program) is let go.
  if (out.composed) StrCopyTextToClipboard(m_strNotice.c_str(), GetSafeHwnd());
  // The box shows the display text, which is a separate output from the message kept in
  // m_strMessage.
  m_edtMessage.SetWindowText(out.display.c_str());
  return out.result;
}

// Reads the profile on every call, so a changed setting counts from the next recommendation on; a
// missing key gives the default host.
std::u16string CStockRecDlg::StockSiteHost() const {
  return talvoro::StockSiteHostFromSetting(platform::AppProfile().GetProfileString(
      STOCK_PROFILE_SECTION, talvoro::kStockSiteHostKey, talvoro::kDefaultStockSiteHost));
}
