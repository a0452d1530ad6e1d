// COrderDlg: the manual orders of the order panel.
#include "manual_order_rules.h"
#include "order_dlg.h"

int COrderDlg::SubmitManualOrder(int, int) { return -998; }
int COrderDlg::SendNextSplitPart(int) { return -1; }
int COrderDlg::SetOrder(Stock_s* stock, int, int side, int, const std::u16string& code, const std::u16string& name,
                        const std::u16string& note, int, int quantity, int price, int, const std::u16string&, int,
                        StockTrade_s* entry) {
  if (code.empty()) return 0;
  if (stock) m_pOrderStock = stock;
  m_nOrderSide = side == 1 ? 1 : 2;
  m_strCode = code;
  m_strOrderName = name;
  m_strOrderNote = note;
  m_nOrderQuantity = quantity;
  m_nOrderPrice = price;
  m_pOrderEntry = entry;
  return 0;
}
void COrderDlg::SetSide(int, int) {}
void COrderDlg::SetOrderAmount(int) {}
void COrderDlg::UpdateTotalAmount(int) {}
void COrderDlg::GetCreditKindText(std::u16string*, int) {}
void COrderDlg::GetLoanDate(const std::u16string&, std::u16string*, int32_t*) {}
void COrderDlg::OnSplitTimer() {}
void COrderDlg::OnSearchStock() {}
void COrderDlg::OnOrderButton() {}
int COrderDlg::RunOrderCommand(UINT) { return 0; }
void COrderDlg::OnCancelOrder() {}
void COrderDlg::OnSideRadio() {}
void COrderDlg::OnPriceTypeChanged() {}
void COrderDlg::OnAmountPreset() {}
std::u16string COrderDlg::GetFormText(int id) const {
  auto it = m_formTexts.find(id);
  return it == m_formTexts.end() ? std::u16string() : it->second;
}
void COrderDlg::SetFormText(int id, const std::u16string& text) { m_formTexts[id] = text; }
