// The broker login of the stock view: the account map, the current and short
// account, the identity texts, the host's notices, the queued deposit query,
// the enciphered daily record with its account lines, the broker's
// automatic-login file and its account-password window.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "login_rules.h"
#include "md5_text.h"
#include "message_boxes.h"
#include "stock_view_fixture.h"
#include "text_cipher.h"

namespace talvoro_test {
namespace {

std::string Md5(const std::string& text) {
  char out[33] = {};
  MD5EncodeText(text.c_str(), out);
  return out;
}

SYSTEMTIME Date(WORD y, WORD m, WORD d) {
  SYSTEMTIME t{};
  t.wYear = y;
  t.wMonth = m;
  t.wDay = d;
  return t;
}

// The record deciphered as the start-up reader does: the settings key and
// the record's date.
std::string Decipher(const char* cipher, const SYSTEMTIME& date) {
  if (!cipher) return "<none>";
  char key[GFX_CIPHER_BASE_KEY_MAX + 1] = {};
  GfxGetCipherBaseKey(GFX_CIPHER_KEY_SETTINGS, key);
  int n = 0;
  char* plain = GfxCipherDecrypt2A(cipher, key, &n, date.wYear, date.wMonth, date.wDay, 0, 0, 0, 0, 0, 0, FALSE);
  if (!plain) return "<undecipherable>";
  std::string text(plain, static_cast<size_t>(n));
  std::free(plain);
  return text;
}

std::vector<std::u16string> AccountKeys(const CStockView* view) {
  std::vector<std::u16string> keys;
  for (const auto& [key, entry] : view->m_mapAccounts) keys.push_back(entry->text[GROUP_INFO_TEXT_NAME]);
  return keys;
}

class StockViewLoginTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
  }
  void TearDown() override {
    if (db_) {
      view_->m_pSettingsDb = ownDb_;
      sqlite3_close(db_);
    }
    StockViewBrokerTest::TearDown();
  }
  // A settings database of the view's own with the row of application 1.
  void UseSettingsDb() {
    ASSERT_EQ(sqlite3_open((folder_ + "/settings.db").c_str(), &db_), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db_,
                           "CREATE TABLE APP_LIST (app_idx INTEGER PRIMARY KEY, crypted_data BLOB, crypt_time TEXT);"
                           "INSERT INTO APP_LIST (app_idx) VALUES (1);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ownDb_ = view_->m_pSettingsDb;
    view_->m_pSettingsDb = db_;
  }
  // The stored record of application 1 and its time.
  std::pair<std::string, std::string> StoredRecord() {
    sqlite3_stmt* q = nullptr;
    std::pair<std::string, std::string> row{"<no row>", ""};
    sqlite3_prepare_v2(db_, "SELECT crypted_data, crypt_time FROM APP_LIST WHERE app_idx = 1", -1, &q, nullptr);
    if (q && sqlite3_step(q) == SQLITE_ROW) {
      const auto* data = static_cast<const char*>(sqlite3_column_blob(q, 0));
      row.first.assign(data ? data : "", static_cast<size_t>(sqlite3_column_bytes(q, 0)));
      const auto* time = reinterpret_cast<const char*>(sqlite3_column_text(q, 1));
      row.second = time ? time : "";
    }
    sqlite3_finalize(q);
    return row;
  }
  CStockView* view_ = nullptr;
  sqlite3* db_ = nullptr;
  sqlite3* ownDb_ = nullptr;
};

// ---- the login --------------------------------------------------------------------------------------

TEST_F(StockViewLoginTest, ALoginSetsUpAccountsIdentityNoticesAndTheDepositQuery) {
  struct Case {
    const char* name;
    std::u16string accounts;
    int serverKind;
    std::vector<std::u16string> keys;
    std::u16string current, shortForm;
    DWORD serverBit;
  } cases[] = {
      {"two accounts", u"8012345611;8012345622", 1, {u"8012345611", u"8012345622"}, u"8012345611", u"3456", 0x100},
      {"empty pieces and a trailing ';'",
       u";8012345611;;8012345622;",
       2,
       {u"8012345611", u"8012345622"},
       u"8012345611",
       u"3456",
       0x200},
      {"seven characters", u"1234567", 1, {u"1234567"}, u"1234567", u"1234567", 0x100},
      {"the same account in two cases", u"ab12345678;AB12345678", 2, {u"ab12345678"}, u"ab12345678", u"3456", 0x200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host_.calls.clear();
    view_->m_arCmdQueue.clear();
    broker_.RaiseLogin(u"tester", u"테스터", c.accounts, c.serverKind);
    broker_.Deliver();
    EXPECT_EQ(AccountKeys(view_), c.keys);
    EXPECT_EQ(view_->m_requests.m_arLoginAccounts, c.keys);
    EXPECT_EQ(view_->m_requests.m_strAccount, c.current);
    EXPECT_EQ(view_->m_strAccountLast4, c.shortForm);
    EXPECT_EQ(view_->m_strAccountList, c.accounts);
    EXPECT_EQ(view_->m_dwAccountFlags & 0x300, c.serverBit);
    EXPECT_EQ(view_->ServerKind(), c.serverKind);
    EXPECT_TRUE(view_->m_dwBrokerFlags & STOCK_BROKER_CONNECTED);
    EXPECT_EQ(view_->m_requests.m_bLoggedIn, 1);
    EXPECT_EQ(view_->m_bLoginReported, 1);
    // The identity texts.
    EXPECT_EQ(view_->m_strBrokerIdBase64, "dGVzdGVy");
    EXPECT_EQ(view_->m_strBrokerIdMd5, Md5("tester"));
    EXPECT_EQ(view_->m_strBrokerIdBase64Md5, Md5("dGVzdGVy"));
    EXPECT_EQ(view_->m_strBrokerNameBase64, "7YWM7Iqk7YSw");  // UTF-8 of "테스터"
    EXPECT_EQ(view_->m_strBrokerIdQuery, u"uid2=dGVzdGVy");
    // The host: notice 3 (code 7, 1, the server kind), then the login window.
    const auto notices = host_.Find(VEXA_NOTI_MAIN_FRAME, 3);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].d1, 7u);
    EXPECT_EQ(notices[0].a, 1);
    EXPECT_EQ(notices[0].b, c.serverKind);
    const auto logins = host_.Find(VEXA_NOTI_SERVICE, 79);
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0].t1, u"로그인");
    EXPECT_EQ(logins[0].t3, u"공인인증서 암호");
    EXPECT_EQ(logins[0].cb_context, view_);
    ASSERT_NE(logins[0].cb, nullptr);
    EXPECT_EQ(logins[0].cb(view_, 83, 0, nullptr, nullptr), 1);  // the view's login notice: a logout
    EXPECT_EQ(logins[0].cb(view_, 5, 0, nullptr, nullptr), 0);
    // The deposit query, once, two ticks later.
    EXPECT_EQ(Queue(view_), std::vector<int32_t>{6013});
    EXPECT_EQ(view_->m_nCmdCountdown, 2);
  }
  // No user id: nothing.
  host_.calls.clear();
  view_->OnBrokerLoginCompleted(u"", u"x", u"1111111111", 0, 1);
  EXPECT_TRUE(host_.calls.empty());
  EXPECT_EQ(view_->m_requests.m_strAccount, u"ab12345678");
  // Server kind -1 keeps the server; the name stands in by the id.
  view_->OnBrokerLoginCompleted(u"kim", nullptr, u"5512345678", 0, -1);
  EXPECT_EQ(view_->ServerKind(), 2);
  EXPECT_EQ(view_->m_strBrokerUserName, u"kim");
}

TEST_F(StockViewLoginTest, SavedPasswordsGoToTheirAccountsAndAnOverlongOneEndsTheList) {
  // Only a line that begins with the account counts; the first one wins.
  view_->m_strSavedAccountPasswords = u"x8012345622\tnot-mine\n8012345611\tpw-a\n8012345611\tlater\n";
  EXPECT_EQ(view_->ParseAccountList(u"8012345611;8012345622", 1), 2);
  group_info_s* a = view_->FindAccountEntry(u"8012345611");
  group_info_s* b = view_->FindAccountEntry(u"8012345622");
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a->text_a, nullptr);
  EXPECT_STREQ(a->text_a, "pw-a");
  EXPECT_EQ(b->text_a, nullptr);
  // A password of 200 bytes ends the parsing before its account.
  view_->m_strSavedAccountPasswords = u"8012345622\t" + std::u16string(200, u'p') + u"\n";
  EXPECT_EQ(view_->ParseAccountList(u"8012345611;8012345622;8012345633", 0), 1);
  EXPECT_EQ(AccountKeys(view_), std::vector<std::u16string>{u"8012345611"});
  // So does a piece of 100 characters.
  EXPECT_EQ(view_->ParseAccountList((u"1111111111;" + std::u16string(100, u'9') + u";2222222222").c_str(), 0), 1);
  EXPECT_EQ(view_->ParseAccountList(nullptr, 1), 0);
  EXPECT_TRUE(view_->m_mapAccounts.empty());
}

TEST_F(StockViewLoginTest, TheCurrentAccountSetsTheCaptionTheUploadAndTheHoldings) {
  view_->m_requests.m_nBalanceRequestCount = 7;
  view_->m_requests.m_nHoldingsRowTotal = 12;
  view_->m_nHoldingsModified = 2;
  view_->SetCurrentAccount(u"5512345678", 0, 1, 1);
  EXPECT_EQ(view_->m_requests.m_strAccount, u"5512345678");
  EXPECT_EQ(view_->m_strAccountLast4, u"3456");
  EXPECT_EQ(view_->m_requests.m_nHoldingsRowTotal, 0);
  EXPECT_EQ(view_->m_nHoldingsModified & 2, 0);
  CXTPTabManagerItem* item = view_->m_wndListTab.GetItem(1);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(std::u16string(item->GetCaption()), u"계좌@3456.보유주식.자동매도:0개(R:7/0)");
  // refresh with resetAll empties the holdings of the old account.
  StockTrade_s* entry = static_cast<StockTrade_s*>(std::calloc(1, sizeof(StockTrade_s)));
  view_->m_stocks.Holdings().push_back(entry);
  view_->SetCurrentAccount(u"5512345679", 1, 0, 1);
  EXPECT_TRUE(view_->m_stocks.Holdings().empty());
  view_->SetCurrentAccount(nullptr, 0, 0, 0);
  EXPECT_TRUE(view_->m_requests.m_strAccount.empty());
  EXPECT_TRUE(view_->m_strAccountLast4.empty());
}

TEST_F(StockViewLoginTest, ResetAccountStateLetsEveryOptionApplyAgain) {
  talvoro::TradeRulesContext& ctx = view_->TradeRules();
  int created = 0;
  trade_opt_s* option =
      talvoro::FindOrCreateTradeOption(ctx, nullptr, u"005930", 1, 0, 2, 1, &created, 0, 3, -5, 100, 1, 0, -1);
  ASSERT_NE(option, nullptr);
  option->set_once = 1;
  view_->ResetAccountState();
  EXPECT_EQ(option->set_once, 0);
}

// ---- the daily record -------------------------------------------------------------------------------

TEST_F(StockViewLoginTest, TheDailyRecordRoundTripsThroughTheStartUpReader) {
  UseSettingsDb();
  view_->m_nMacId = 4242;
  view_->m_nServerCo = 3;
  view_->m_nServerUidx = 77;
  view_->m_dwLoginUserType = 5;
  view_->m_strSavedAccountPasswords = u"8012345611\tacc-pw\n";
  view_->ParseAccountList(u"8012345611;8012345622", 1);
  const SYSTEMTIME day = Date(2026, 12, 29);
  const DWORD flags = 0x80 | 0x800 | 0x100;
  view_->m_dwAccountFlags = flags;
  EXPECT_EQ(view_->SaveDailyRecord(day, 1, -1, 0, flags, u"kiwoom", u"pw\t1", u"cert-2", 0), 1);
  const char* cipher = view_->m_pAppSetting->crypted_data;
  ASSERT_NE(cipher, nullptr);
  EXPECT_EQ(std::strstr(cipher, "kiwoom"), nullptr);
  EXPECT_EQ(Decipher(cipher, day),
            "002432000001\tkiwoom\tpw1\tcert-2\t4242\n3\t77\t5\n8012345611\tacc-pw\n8012345622\t\n");
  const auto stored = StoredRecord();
  EXPECT_EQ(stored.first, cipher);
  EXPECT_EQ(stored.second, "2026-12-29 00:00:00");
  EXPECT_EQ(view_->CompareDailyRecord(cipher, day, u"kiwoom", u"pw1", u"cert-2"), 7);
  EXPECT_EQ(view_->CompareDailyRecord(cipher, day, u"kiwoom", nullptr, u"cert-2"), 5);
  // The start-up reader takes it back.
  const std::string copy = cipher;
  std::fill(std::begin(view_->m_szLoginId), std::end(view_->m_szLoginId), u'\0');
  view_->m_strSavedAccountPasswords.clear();
  view_->m_dwAccountFlags = 0;
  int agc = 0;
  view_->ReadDailyLoginRecord(copy.c_str(), day, &agc);
  EXPECT_EQ(agc, 1);
  EXPECT_EQ(view_->m_dwAccountFlags, flags);
  EXPECT_EQ(std::u16string(view_->m_szLoginId), u"kiwoom");
  EXPECT_EQ(std::u16string(view_->m_szPassword2), u"cert-2");
  EXPECT_EQ(view_->m_strSavedAccountPasswords, u"8012345611\tacc-pw\n8012345622\t\n");
  // The same texts again: nothing is written.
  sqlite3_exec(db_, "UPDATE APP_LIST SET crypted_data = 'untouched'", nullptr, nullptr, nullptr);
  EXPECT_EQ(view_->SaveDailyRecord(day, 1, -1, 0, flags, u"kiwoom", u"pw1", u"cert-2", 0), 1);
  EXPECT_EQ(StoredRecord().first, "untouched");
}

TEST_F(StockViewLoginTest, TheDailyRecordIsKeptOnlyWithTheLoginOptions) {
  UseSettingsDb();
  view_->m_nMacId = 0;
  view_->m_nServerCo = view_->m_nServerUidx = 0;
  view_->m_dwLoginUserType = 0;
  const SYSTEMTIME day = Date(2026, 12, 29);
  // Neither automatic login nor saved passwords: no record, none stored.
  view_->m_dwAccountFlags = 0x100;
  EXPECT_EQ(view_->SaveDailyRecord(day, 1, -1, 0, view_->m_dwAccountFlags, u"kiwoom", u"pw", u"cert", 0), 1);
  EXPECT_EQ(view_->m_pAppSetting->crypted_data, nullptr);
  EXPECT_EQ(StoredRecord().first, "");
  // Saved passwords without automatic login: the accounts, no login texts.
  view_->ParseAccountList(u"8012345611", 1);
  view_->m_dwAccountFlags = 0x800;
  EXPECT_EQ(view_->SaveDailyRecord(day, 1, -1, 0, view_->m_dwAccountFlags, u"kiwoom", u"pw", u"cert", 1), 1);
  EXPECT_EQ(Decipher(view_->m_pAppSetting->crypted_data, day), "002048000001\t\t\t\t0\n0\t0\t0\n8012345611\t\n");
  // A failed store: 0 and the modified byte.
  view_->m_pSettingsDb = nullptr;
  view_->m_pAppSetting->change_flags = 0;
  EXPECT_EQ(view_->SaveDailyRecord(day, 1, 1, 0, 0x80, u"a", u"b", u"c", 1), 0);
  EXPECT_EQ(view_->m_pAppSetting->change_flags, 1);
}

TEST_F(StockViewLoginTest, AutomaticLoginWritesTheAccountLinesAndItsEndRemovesTheRecord) {
  UseSettingsDb();
  const SYSTEMTIME day = Date(2026, 12, 28);
  view_->m_nMacId = 9;
  view_->m_nServerCo = view_->m_nServerUidx = 0;
  view_->m_dwLoginUserType = 0;
  view_->m_dwAccountFlags = 0x80;
  view_->m_nAgc = 1;
  ASSERT_EQ(view_->SaveDailyRecord(day, 1, 1, 0, 0x80, u"id", u"pw", u"cert", 1), 1);
  // Two accounts, one with a saved password.
  view_->ParseAccountList(u"8012345611;8012345622", 1);
  group_info_s* second = view_->FindAccountEntry(u"8012345622");
  ASSERT_NE(second, nullptr);
  second->text_a = static_cast<char*>(std::calloc(8, 1));
  std::strcpy(second->text_a, "1234");
  EXPECT_EQ(view_->SaveAccountOptions(1, 1), 2);
  EXPECT_EQ(view_->m_dwAccountFlags & 0x880, 0x880u);
  EXPECT_EQ(view_->m_nSavePasswords, 1);
  // The head follows the options, the two lines stay, the accounts follow in
  // map order; the record keeps its date.
  EXPECT_EQ(Decipher(view_->m_pAppSetting->crypted_data, day),
            "002176000001\tid\tpw\tcert\t9\n0\t0\t0\n8012345611\t\n8012345622\t1234\n");
  EXPECT_EQ(StoredRecord().first, view_->m_pAppSetting->crypted_data);
  // Off: the record goes.
  EXPECT_EQ(view_->SaveAccountOptions(0, -1), 0);
  EXPECT_EQ(view_->m_pAppSetting->crypted_data, nullptr);
  EXPECT_EQ(StoredRecord().first, "");
  EXPECT_EQ(view_->m_dwAccountFlags & 0x880, 0x800u);
  // On again without a record: two empty lines, then the accounts.
  EXPECT_EQ(view_->SaveAccountOptions(1, -1), 2);
  SYSTEMTIME today{};
  GetLocalTime(&today);
  EXPECT_EQ(Decipher(view_->m_pAppSetting->crypted_data, today), "\n\n8012345611\t\n8012345622\t1234\n");
}

// ---- the broker's own login state ---------------------------------------------------------------------

TEST_F(StockViewLoginTest, ResettingAutomaticLoginDeletesOnlyTheBrokersFile) {
  const std::string folder = broker_.MakeModuleFolder();
  ASSERT_FALSE(folder.empty());
  const std::string file = folder + "/system/Autologin.dat";
  const std::string sibling = folder + "/system/Other.dat";
  std::ofstream(sibling) << "kept";
  korvath::testing::MessageBoxes boxes;
  // Asked and refused: kept.
  boxes.answers = {IDNO};
  EXPECT_EQ(view_->ResetBrokerAutoLogin(TRUE, -1, -1, -1), 0);
  EXPECT_TRUE(Exists(file));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].caption, u"QUESTION");
  // Asked and agreed: deleted, the log tells why, the user is told to restart.
  boxes.answers = {IDYES};
  EXPECT_EQ(view_->ResetBrokerAutoLogin(TRUE, 1, 2, 3), 1);
  EXPECT_FALSE(Exists(file));
  EXPECT_TRUE(Exists(sibling));
  EXPECT_EQ(boxes.LastCaption(), u"INFORMATION");
  EXPECT_NE(view_->m_wndLog.GetWindowText().find(u"자동로그인.해제.수행 (원인:1, 로컬:2, 리모트:3)"),
            std::u16string::npos);
  // No file: the error names the path looked for.
  EXPECT_EQ(view_->ResetBrokerAutoLogin(TRUE, -1, -1, -1), 0);
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  EXPECT_NE(boxes.Last().find(platform::Utf8ToWide(folder) + u"\\system\\Autologin.dat"), std::u16string::npos);
  // Nothing outside the folder: parent steps, a link as the file, a link as
  // the folder.
  const std::string outside = folder_ + "/outside";
  ::mkdir(outside.c_str(), 0700);
  std::ofstream(outside + "/Autologin.dat") << "x";
  broker_.module_path = platform::Utf8ToWide(folder + "/system/../../" + outside.substr(outside.rfind('/') + 1));
  EXPECT_EQ(view_->ResetBrokerAutoLogin(FALSE, 0, 0, 0), 0);
  broker_.module_path = platform::Utf8ToWide(folder);
  ASSERT_EQ(::symlink((outside + "/Autologin.dat").c_str(), file.c_str()), 0);
  EXPECT_EQ(view_->ResetBrokerAutoLogin(FALSE, 0, 0, 0), 0);
  ::unlink(file.c_str());
  const std::string linked = folder_ + "/linked";
  ::mkdir(linked.c_str(), 0700);
  ASSERT_EQ(::symlink(outside.c_str(), (linked + "/system").c_str()), 0);
  broker_.module_path = platform::Utf8ToWide(linked);
  EXPECT_EQ(view_->ResetBrokerAutoLogin(FALSE, 0, 0, 0), 0);
  EXPECT_TRUE(Exists(outside + "/Autologin.dat"));
}

TEST_F(StockViewLoginTest, TheAccountWindowOpensOnceAfterTheLogin) {
  korvath::testing::MessageBoxes boxes;
  view_->m_requests.m_dwDepositBusy = 3;
  EXPECT_EQ(view_->ShowBrokerAccountWindow(1, 1), 0);
  EXPECT_EQ(view_->m_requests.m_dwDepositBusy, 0u);
  EXPECT_EQ(broker_.account_window_shows, 0);
  EXPECT_EQ(boxes.Last(), u"(주)키움증권 Open-API 로그인을 먼저 진행해 주세요");
  EXPECT_EQ(boxes.LastCaption(), u"ERROR");
  broker_.RaiseLogin(u"tester", u"", u"8012345611", 1);
  broker_.Deliver();
  EXPECT_EQ(view_->ShowBrokerAccountWindow(1, 1), 0);
  EXPECT_TRUE(broker_.account_window_open);
  ASSERT_EQ(broker_.CallsOf("KOA_Functions").back().args, (std::vector<std::u16string>{u"ShowAccountWindow", u""}));
  // Open already: not asked again; open 0 asks nothing.
  view_->ShowBrokerAccountWindow(1, 1);
  view_->ShowBrokerAccountWindow(0, 1);
  EXPECT_EQ(broker_.account_window_shows, 1);
  // Without a broker control: only the message.
  talvoro::BrokerControl* control = view_->m_requests.m_pControl;
  view_->m_requests.m_pControl = nullptr;
  boxes.shown.clear();
  view_->ShowBrokerAccountWindow(1, 0);
  EXPECT_TRUE(boxes.shown.empty());
  view_->ShowBrokerAccountWindow(1, 1);
  EXPECT_EQ(boxes.Last(), u"(주)키움증권 Open-API가 설치되어 있는지 확인 부탁드립니다");
  view_->m_requests.m_pControl = control;
}

// ---- the window-free rules ----------------------------------------------------------------------------

TEST(LoginRules, AccountListsAndShortForms) {
  struct Case {
    std::u16string list;
    std::vector<std::u16string> accounts;
    bool cut;
  } cases[] = {
      {u"", {}, false},
      {u";;", {}, false},
      {u"a;;b;", {u"a", u"b"}, false},
      {u"a;" + std::u16string(99, u'x'), {u"a", std::u16string(99, u'x')}, false},
      {u"a;" + std::u16string(100, u'x') + u";b", {u"a"}, true},
  };
  for (const Case& c : cases) {
    bool cut = !c.cut;
    EXPECT_EQ(talvoro::SplitAccountList(c.list, &cut), c.accounts);
    EXPECT_EQ(cut, c.cut);
  }
  EXPECT_EQ(talvoro::ShortAccountText(u"8012345611"), u"3456");
  EXPECT_EQ(talvoro::ShortAccountText(u"12345678"), u"3456");
  EXPECT_EQ(talvoro::ShortAccountText(u"1234567"), u"1234567");
  EXPECT_EQ(talvoro::ShortAccountText(u""), u"");
}

TEST(LoginRules, RecordHeadsLinesAndTheirLimit) {
  struct Case {
    std::string plain, expected;
  } cases[] = {
      {"", "000128000002\n\n"},
      {"x", "000128000002\n\n"},
      {"000000000000\tid", "000128000002\tid\n\n"},
      {"000000000000\tid\nline2", "000128000002\tid\nline2\n"},
      {"000000000000\tid\nline2\nacc\tpw\n", "000128000002\tid\nline2\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(talvoro::DailyRecordWithNewHead(c.plain, 0x80, 2), c.expected);
  EXPECT_EQ(talvoro::DailyRecordHead(1234567, 12), "234567000012");
  // 1,000 bytes at most: an account that would not fit is left out.
  std::string text(980, 'h');
  EXPECT_EQ(talvoro::AppendDailyRecordAccounts(&text, {{"8012345611", "pw"}, {"12345", "1"}, {"1", ""}}), 2);
  EXPECT_EQ(text.size(), 980u + 14 + 3);
  EXPECT_EQ(talvoro::DailyRecordField("a\tb\r\nc" + std::string(200, 'd')).size(), 99u);
}

TEST(LoginRules, TheAutoLoginFileStaysInsideTheBrokersFolder) {
  EXPECT_EQ(talvoro::AutoLoginFilePath(u"C:\\OpenAPI\\"), u"C:\\OpenAPI\\system\\Autologin.dat");
  EXPECT_EQ(talvoro::AutoLoginFilePath(u"/opt/api"), u"/opt/api\\system\\Autologin.dat");
  EXPECT_EQ(talvoro::AutoLoginFilePath(u""), u"");
  EXPECT_EQ(talvoro::AutoLoginFilePath(u"C:\\OpenAPI\\..\\Windows"), u"");
  EXPECT_EQ(talvoro::AutoLoginFilePath(u"../x/"), u"");
}

}  // namespace
}  // namespace talvoro_test
