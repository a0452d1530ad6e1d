// CStockView: broker login, accounts and the daily record.
#include "host_records.h"
#include "stock_view.h"

void CStockView::OnBrokerLoginCompleted(LPCTSTR userId, LPCTSTR userName, LPCTSTR accountList, int /*spare*/,
                                        int serverKind) {
  SetBrokerLogin(userId, userName, accountList, serverKind);
}

void CStockView::PrepareLoginQueryTexts() { BuildBrokerIdentityTexts(); }

int CStockView::ParseAccountList(LPCTSTR /*list*/, int /*setCurrent*/) { return 0; }

void CStockView::SetCurrentAccount(LPCTSTR /*account*/, int /*refresh*/, int /*sync*/, int /*resetAll*/) {}

void CStockView::ResetAccountState() {}

group_info_s* CStockView::FindAccountEntry(LPCTSTR /*account*/) const { return nullptr; }

std::u16string CStockView::ShortAccountText(const std::u16string& account) { return account; }

int CStockView::SaveDailyRecord(const SYSTEMTIME& /*date*/, int /*agc*/, int /*mode*/, int /*spare*/, DWORD /*flags*/,
                                LPCTSTR /*loginId*/, LPCTSTR /*password*/, LPCTSTR /*certPassword*/, int /*force*/) {
  return 0;
}

int CStockView::CompareDailyRecord(const char* record, const SYSTEMTIME& date, LPCTSTR loginId, LPCTSTR password,
                                   LPCTSTR certPassword) {
  return TestDailyLoginRecord(record, date, loginId, password, certPassword);
}

int CStockView::ShowBrokerAccountWindow(int /*open*/, int /*showError*/) { return 0; }

int CStockView::LoginToWebApi(int type, LPCTSTR loginId, LPCTSTR password, LPCTSTR certPassword, int loginType,
                              DWORD optionsWord, int* result) {
  return CheckServerLogin(type, loginId, password, certPassword, loginType, optionsWord, result);
}

int CStockView::OnLoginNotice(void* context, int code, DWORD value, LPCTSTR text, void* data) {
  return LoginCallback(context, code, value, text, data);
}

void CStockView::FreeAccountMap() { GfxGroupInfoMapClear(&m_mapAccounts); }
