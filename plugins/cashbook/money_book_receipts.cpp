// The card-receipt import: a receipt listing copied from a card company's
// page, recognised by the framework's parser, becomes outgoing money rows of
// the money list, modified so that the next save sends them.
//
// Lines and fields are read whole, whatever their length. Amounts are read
// exactly (ParseMilli); a field that is no amount counts as 0.
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "card_statement.h"
#include "money_book.h"
#include "my_report_ctrl.h"
#include "str_date.h"

namespace quordel {

namespace {

constexpr DWORD kOutgoing = 2;
constexpr DWORD kReceiptCategory = 2;
constexpr DWORD kPayByCard = 1;
constexpr char16_t kTaxDeductible[] = u"공제";

// The pieces of `text` between the separators (empty pieces kept).
std::vector<std::u16string_view> Split(std::u16string_view text, char16_t separator) {
  std::vector<std::u16string_view> parts;
  size_t from = 0;
  for (;;) {
    const size_t at = text.find(separator, from);
    if (at == std::u16string_view::npos) {
      parts.push_back(text.substr(from));
      return parts;
    }
    parts.push_back(text.substr(from, at - from));
    from = at + 1;
  }
}

CString Text(std::u16string_view view) { return CString(std::u16string(view).c_str()); }

int64_t Amount(std::u16string_view field) {
  int64_t milli = 0;
  return ParseMilli(field, &milli) ? milli : 0;
}

}  // namespace

uint32_t CMoneyBook::ReceiptKey(const SYSTEMTIME& date) {
  return (static_cast<uint32_t>(date.wYear) << 16) | ((static_cast<uint32_t>(date.wMonth) & 0xFF) << 8) |
         (static_cast<uint32_t>(date.wDay) & 0xFF);
}

std::u16string CMoneyBook::ReceiptTextKey(const CString& parsed) {
  return std::u16string(parsed.GetString(), static_cast<size_t>(parsed.GetLength()));
}

int CMoneyBook::ImportReceiptText(const CString& clipboard, int cardCompany, const TCHAR* aliases) {
  if (clipboard.IsEmpty()) return 0;
  CString parsed;
  SYSTEMTIME first{}, last{};
  double amount = 0;
  const int receipts = StrParseCardReceiptDataKOR(clipboard.GetString(), &parsed, &first, &last, &amount, cardCompany,
                                                  aliases, u'\t', FALSE);
  if (receipts <= 0 || !(amount > 0)) return 0;
  std::u16string key = ReceiptTextKey(parsed);
  if (!m_receiptKeys.insert(std::move(key)).second) return -1;
  return ImportReceiptLines(parsed, u'\t', TRUE);
}

int CMoneyBook::ImportReceiptLines(const CString& text, TCHAR separator, BOOL populate) {
  if (!m_pMoneyReport) return 0;
  const std::u16string_view all(text.GetString(), static_cast<size_t>(text.GetLength()));
  const login_info_s empty{};
  const login_info_s& login = m_pBookLogin ? *m_pBookLogin : empty;
  const CString userName(LOGIN_INFO_GET_W(login, user_name).c_str());
  int added = 0;
  for (std::u16string_view line : Split(all, u'\n')) {
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    const std::vector<std::u16string_view> fields = Split(line, separator);
    if (fields.size() <= 5) continue;
    auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : std::u16string_view(); };
    const int64_t milli = Amount(field(6));
    if (milli == 0) continue;
    SYSTEMTIME date{};
    Str2Date(Text(field(2)).GetString(), &date, 1, 0, nullptr, nullptr);
    const int64_t taxMilli = Amount(field(7));
    const UINT64 taxWhole = taxMilli > 0 ? static_cast<UINT64>(taxMilli / kMilli) : 0;
    const int taxIncluded = field(10) == kTaxDeductible ? 1 : 0;
    const CString cardName = Text(field(0)), cardNum = Text(field(1)), comment = Text(field(5));
    auto* row = new CMoneyRptCtlRecord(0, static_cast<int>(login.com_idx), static_cast<int>(login.branch_idx),
                                       m_nSelType, static_cast<int>(login.user_idx), &date, &date, kOutgoing,
                                       kReceiptCategory, cardNum.GetString(), userName.GetString(),
                                       cardName.GetString(), MilliToDouble(milli), taxWhole, 0, comment.GetString(), 0,
                                       Text(field(4)).GetString(), Text(field(3)).GetString(), u"", kPayByCard,
                                       comment.GetString(), MilliToDouble(milli), MilliToDouble(taxMilli), taxIncluded,
                                       0, cardName.GetString(), cardNum.GetString(), u"", u"", 0, 0, 0, 0, 1);
    row->SetOutlayMilli(milli);
    m_pMoneyReport->AddRecord(row);
    ++added;
  }
  if (populate) m_pMoneyReport->Populate();
  return added;
}

}  // namespace quordel
