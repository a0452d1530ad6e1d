// The stock view's switches: the market-list search, the price simulation,
// the liquidation sale, the all-holdings switches, the per-stock and
// new-stock options, the split amount, the sell settings of all holdings,
// the toolbar controls and timer 18.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "dialogs/order_dlg.h"
#include "message_boxes.h"
#include "records/stock_list_records.h"
#include "stock_view.h"
#include "stock_view_fixture.h"
#include "toolbar_helpers.h"
#include "trade_options.h"
#include "varnock/stock_records.h"
#include "vexa_codes.h"
#include "view_switches.h"

namespace {

using namespace talvoro_test;

char16_t* Dup(const std::u16string& text) {
  auto* p = static_cast<char16_t*>(std::calloc(text.size() + 1, sizeof(char16_t)));
  text.copy(p, text.size());
  return p;
}

class StockViewSwitchesTest : public StockViewBrokerTest {
 protected:
  void SetUp() override {
    StockViewBrokerTest::SetUp();
    view_ = OpenView();
    ASSERT_NE(view_, nullptr);
    host_.Clear();
  }
  Stock_s* AddStock(const char16_t* code, const char16_t* name, double price) {
    Stock_s* stock = view_->m_stocks.AddStock(code);
    stock->market = '1';
    stock->price = price;
    stock->base_price = price;
    stock->name = Dup(name);
    return stock;
  }
  StockTrade_s* AddHolding(const char16_t* code, double quantity) {
    Stock_s* stock = view_->FindStock(code);
    return view_->AddHoldingEntry(stock, 0, 0, 1, code, 2, 1, -1, 1, 0, 0, 1, 5, -3, quantity,
                                  stock ? stock->price : 1000, quantity * 1000, quantity * 1000, 0, 0, 0, 2, 1);
  }
  BOOL Command(UINT id) { return view_->OnCommand(MAKEWPARAM(id, 0), 0); }
  // A toolbar combo chooses the item whose data is `value`.
  void Choose(int id, int value) {
    auto* combo = static_cast<CXTPControlComboBox*>(view_->FindToolbarControl(id));
    ASSERT_NE(combo, nullptr) << id;
    ASSERT_GE(GfxXTPComboBoxSetCurSelByValue(combo, value), 0) << id << " " << value;
    NMXTPCONTROL nm{};
    nm.hdr.hwndFrom = view_->m_wndToolBar.m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(id);
    nm.hdr.code = CBN_XTP_EXECUTE;
    nm.pControl = combo;
    view_->SendMessage(WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&nm));
  }
  void SetEdit(int id, const char16_t* text) {
    auto* edit = static_cast<CXTPControlEdit*>(view_->FindToolbarControl(id));
    ASSERT_NE(edit, nullptr) << id;
    edit->SetEditText(text);
  }
  std::vector<std::pair<std::string, int>> Events() const {
    std::vector<std::pair<std::string, int>> out;
    for (const auto& e : view_->m_arEvents) out.emplace_back(U(e.text), e.kind);
    return out;
  }
  bool HasEvent(const char* text, int kind) const {
    for (const auto& e : Events())
      if (e.first == text && e.second == kind) return true;
    return false;
  }
  std::vector<gelphin_test::HostCall> Notices(int kind) { return host_.Find(VEXA_NOTI_MAIN_FRAME, kind); }
  // The codes of the market rows on show, in order.
  std::vector<std::string> ShownMarketCodes() {
    std::vector<std::string> codes;
    CXTPReportRecords* records = view_->m_wndMarketList.GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) {
      auto* row = static_cast<CMyReportRecordBase*>(records->GetAt(i));
      if (row->IsVisible() && static_cast<CStockRecord*>(records->GetAt(i))->m_pStock)
        codes.push_back(U(std::u16string(row->GetTextValue(talvoro::kStockCellCode).GetString())));
    }
    return codes;
  }
  void FillMarket() {
    AddStock(u"005930", u"삼성전자", 70000);
    AddStock(u"000660", u"SK하이닉스", 120000);
    AddStock(u"028260", u"삼성물산", 70000);
    AddStock(u"207940", u"삼성바이오로직스", 800000);
    AddStock(u"000990", u"000660 펀드", 1000);
    view_->PopulateMarketGrid(FALSE);
  }

  CStockView* view_ = nullptr;
};

// ---- the toolbar ---------------------------------------------------------------------------------

TEST_F(StockViewSwitchesTest, TheToolbarControlsAreMadeWithTheirIdsKindsWidthsCaptionsAndTips) {
  struct Expect {
    int id;
    XTPControlType type;
    int width;
    const char* caption;
    const char* tooltip;
  };
  const Expect expects[] = {
      {233, xtpControlComboBox, 65, "종료", "주식시장 종료 시각을 설정합니다"},
      {720, xtpControlComboBox, 140, "", ""},
      {317, xtpControlProgress, 25, "조회", "Progress"},
      {378, xtpControlComboBox, 80, "간격", "수익 구간 체크 간격을 설정합니다. 1.5%혹은 2%를 권장합니다."},
      {436, xtpControlEdit, 90, "Error", "Error or Status"},
      {597, xtpControlEdit, 90, "종목", "코드/종목명"},
      {618, xtpControlEdit, 60, "높은가격", ""},
      {619, xtpControlEdit, 60, "낮은가격", ""},
      {697, xtpControlComboBox, 90, "분할", "분할 매도 금액을 설정합니다"},
      {980, xtpControlProgress, 25, "----", "작업진행률"},
      {1239, xtpControlCheckBox, 128, "신규스탑로스 ON |", "신규 편입 종목 스탑로스 기능을 ON 시킵니다"},
      {3174, xtpControlComboBox, 130, "청산", "장 후반, 청산 매도를 설정합니다(주의 필요)"},
      {3445, xtpControlCheckBox, 90, "종목별 설정", "매도 옵션을 전체 종목에 일괄 적용합니다"},
  };
  for (const Expect& e : expects) {
    CXTPControl* c = view_->FindToolbarControl(e.id);
    ASSERT_NE(c, nullptr) << e.id;
    EXPECT_EQ(c->GetType(), e.type) << e.id;
    EXPECT_EQ(c->GetWidth(), e.width) << e.id;
    EXPECT_EQ(U(std::u16string(c->GetCaption().GetString())), e.caption) << e.id;
    EXPECT_EQ(U(std::u16string(c->GetTooltip().GetString())), e.tooltip) << e.id;
  }
  EXPECT_EQ(view_->m_wndToolBar.GetControls()->GetCount(), 60 - 7);  // less the separators
  // The date fields are custom controls; the plain commands buttons.
  EXPECT_EQ(view_->FindToolbarControl(434)->GetType(), xtpControlCustom);
  EXPECT_EQ(view_->FindToolbarControl(3175)->GetType(), xtpControlButton);
  // The option lists are filled: the split amounts with 50 selected.
  auto* split = static_cast<CXTPControlComboBox*>(view_->FindToolbarControl(697));
  ASSERT_GT(split->GetCount(), 0);
  EXPECT_EQ(U(std::u16string(split->GetLBText(split->GetCurSel()))), "50만원씩 분할매도");
  // Hidden at creation, and the rows follow their switches.
  EXPECT_FALSE(view_->FindToolbarControl(3175)->IsVisible());
  EXPECT_FALSE(view_->FindToolbarControl(618)->IsVisible());
  EXPECT_TRUE(view_->FindToolbarControl(697)->IsVisible());
  EXPECT_TRUE(Command(3206));
  EXPECT_TRUE(view_->FindToolbarControl(618)->IsVisible());
  EXPECT_TRUE(view_->FindToolbarControl(619)->IsVisible());
  EXPECT_TRUE(Command(3207));
  EXPECT_TRUE(view_->FindToolbarControl(3175)->IsVisible());
  EXPECT_TRUE(view_->FindToolbarControl(3174)->IsVisible());
  EXPECT_TRUE(Command(3208));
  EXPECT_TRUE(view_->FindToolbarControl(896)->IsVisible());
  EXPECT_TRUE(Command(3206));
  EXPECT_FALSE(view_->FindToolbarControl(618)->IsVisible());
}

TEST_F(StockViewSwitchesTest, SimpleSwitchesToggleTheirSettingsAndTellTheHost) {
  EXPECT_EQ(view_->m_settings.show_top_panel, 1);
  Command(3197);
  ASSERT_EQ(Notices(10).size(), 1u);
  EXPECT_EQ(Notices(10).back().n, 40);
  Command(3197);
  EXPECT_EQ(Notices(10).back().n, 39);
  struct Case {
    UINT id;
    BYTE stock_view_settings_s::*member;
  };
  const Case cases[] = {
      {1262, &stock_view_settings_s::realtime_with_favor}, {1271, &stock_view_settings_s::realtime_foreign},
      {1250, &stock_view_settings_s::auto_upload_trade},   {1287, &stock_view_settings_s::show_trade_popup},
      {1317, &stock_view_settings_s::play_trade_sound},    {3437, &stock_view_settings_s::show_comment_column}};
  for (const Case& c : cases) {
    const BYTE before = view_->m_settings.*c.member;
    EXPECT_TRUE(Command(c.id));
    EXPECT_EQ(view_->m_settings.*c.member, before ? 0 : 1) << c.id;
  }
  Command(1290);
  EXPECT_EQ(view_->m_settings.my_stock_sms_time, 0);
  Command(1292);
  EXPECT_EQ(view_->m_settings.my_stock_sms_time, 1600);
  Command(1291);
  EXPECT_EQ(view_->m_settings.my_stock_sms_time, 1500);
  Command(987);
  EXPECT_EQ(view_->m_settings.show_left_panel, 0);
  EXPECT_EQ(view_->m_wndFoldCheck.GetCheck(), 0);
  Command(1245);
  EXPECT_EQ(view_->m_marketFilter.score_mode, 2);
}

TEST_F(StockViewSwitchesTest, PeriodicSyncSwitchStartsAndStopsTimer18) {
  view_->m_bSettingsChanged = 0;
  view_->m_nSyncCount = 0;
  view_->m_dwRequestWord = 2;
  view_->m_settings.trade_web_sync = 0;
  Command(3170);
  EXPECT_EQ(view_->m_settings.trade_web_sync, 1);
  AdvanceMs(29000);
  EXPECT_EQ(view_->m_dwRequestWord & 2, 2u);  // not yet
  AdvanceMs(1000);
  EXPECT_EQ(view_->m_dwRequestWord & 2, 0u);  // timer 18 ran the periodic sync
  Command(3170);
  EXPECT_EQ(view_->m_settings.trade_web_sync, 0);
  view_->m_dwRequestWord = 2;
  AdvanceMs(31000);
  EXPECT_EQ(view_->m_dwRequestWord & 2, 2u);  // stopped
}

TEST_F(StockViewSwitchesTest, RecommendationWindowAndMarketSelection) {
  ASSERT_NE(view_->m_pCafeDlg, nullptr);
  Command(3385);
  EXPECT_EQ(view_->m_bRecommendWindowOn, 1);
  EXPECT_EQ(view_->m_pCafeDlg->m_nApplyWatchList, 1);
  const BOOL shown = view_->m_pCafeDlg->IsShown();
  Command(3385);
  EXPECT_EQ(view_->m_bRecommendWindowOn, 0);
  // A group dialog on show stays on show; a hidden one stays hidden.
  EXPECT_EQ(view_->m_pCafeDlg->IsShown(), shown);

  FillMarket();
  Stock_s* stock = view_->FindStock(u"000660");
  CXTPReportRow* row = view_->m_wndMarketList.GetRows()->Find(
      static_cast<CStockRecord*>(static_cast<CMyReportRecordBase*>(stock->grid_row)));
  ASSERT_NE(row, nullptr);
  view_->m_wndMarketList.GetSelectedRows()->Select(row);
  NMHDR nm{};
  nm.hwndFrom = view_->m_wndMarketList.m_hWnd;
  nm.idFrom = IDC_STOCK_MARKET_LIST;
  nm.code = XTP_NM_REPORT_SELCHANGED;
  view_->SendMessage(WM_NOTIFY, IDC_STOCK_MARKET_LIST, reinterpret_cast<LPARAM>(&nm));
  ASSERT_NE(view_->m_pOrderDlg, nullptr);
  EXPECT_EQ(U(view_->m_pOrderDlg->SelectedCode()), "000660");
}

// ---- the market-list search ------------------------------------------------------------------------

TEST_F(StockViewSwitchesTest, SearchByNameAndPriceByCodeAndWithLimits) {
  FillMarket();
  korvath::testing::MessageBoxes boxes;
  view_->m_wndListTab.SetCurSel(1);
  SetEdit(597, u" 삼성:70000 ");
  Command(670);
  EXPECT_EQ(view_->m_wndListTab.GetCurSel(), 0);
  EXPECT_EQ(ShownMarketCodes(), (std::vector<std::string>{"005930", "028260"}));
  EXPECT_EQ(view_->m_strSearchText, u"삼성:70000");
  // A code match hides every later row, even one whose name contains it.
  SetEdit(597, u"000660");
  Command(670);
  EXPECT_EQ(ShownMarketCodes(), (std::vector<std::string>{"000660"}));
  // The limits of the fields "낮은가격" and "높은가격".
  SetEdit(597, u"삼성");
  SetEdit(619, u"70,001");
  SetEdit(618, u" 900,000 ");
  Command(670);
  EXPECT_EQ(view_->m_marketFilter.price_min, 70001);
  EXPECT_EQ(view_->m_marketFilter.price_max, 900000);
  EXPECT_EQ(ShownMarketCodes(), (std::vector<std::string>{"207940"}));
  EXPECT_TRUE(boxes.shown.empty());
  // Nothing found: the ERROR text with the search text.
  SetEdit(597, u"LG");
  Command(670);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(boxes.Last()), "종목코드/종목명에서 (LG)이 검색되지 않았습니다.");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  EXPECT_TRUE(ShownMarketCodes().empty());
  // The execute notification of the search field searches too.
  SetEdit(597, u"SK");
  SetEdit(618, u"");
  SetEdit(619, u"");
  NMXTPCONTROL nm{};
  nm.hdr.hwndFrom = view_->m_wndToolBar.m_hWnd;
  nm.hdr.idFrom = 597;
  nm.hdr.code = CBN_XTP_EXECUTE;
  nm.pControl = view_->FindToolbarControl(597);
  view_->SendMessage(WM_NOTIFY, 597, reinterpret_cast<LPARAM>(&nm));
  EXPECT_EQ(ShownMarketCodes(), (std::vector<std::string>{"000660"}));
  // An empty search and the reset show the rows by the other filters.
  SetEdit(597, u"  ");
  Command(670);
  EXPECT_EQ(ShownMarketCodes().size(), 5u);
  SetEdit(597, u"SK");
  SetEdit(619, u"5");
  Command(3195);
  EXPECT_EQ(ShownMarketCodes().size(), 5u);
  EXPECT_EQ(view_->m_marketFilter.price_min, 0);
  EXPECT_EQ(U(std::u16string(static_cast<CXTPControlEdit*>(view_->FindToolbarControl(597))->GetEditText())), "");
}

TEST_F(StockViewSwitchesTest, RefreshWritesTheAverageGapAndScoreCellsAndDeleteRemovesSelectedRows) {
  FillMarket();
  Stock_s* stock = view_->FindStock(u"005930");
  stock->ma5 = 1.5;
  stock->ma20_gap = -2.5;
  stock->trade_score = 77;
  Command(481);
  auto* row = static_cast<CMyReportRecordBase*>(stock->grid_row);
  EXPECT_EQ(row->GetNumberValue(talvoro::kStockCellMa5), 1.5);
  EXPECT_EQ(row->GetNumberValue(talvoro::kStockCellPrediction4), -2.5);
  EXPECT_EQ(row->GetNumberValue(talvoro::kStockCellScore), 77);

  korvath::testing::MessageBoxes boxes;
  boxes.answer = IDYES;
  Command(451);  // nothing selected: the ERROR form
  ASSERT_EQ(boxes.shown.size(), 2u);
  EXPECT_EQ(U(boxes.shown[0].text), "IDS_MSG_CONFIRM_DELETE");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  view_->m_wndMarketList.GetSelectedRows()->Select(view_->m_wndMarketList.GetRows()->Find(row));
  Command(451);
  EXPECT_EQ(U(boxes.LastCaption()), "INFORMATION");
  EXPECT_EQ(view_->m_wndMarketList.GetRecords()->GetCount(), 4);
  EXPECT_EQ(stock->grid_row, nullptr);
  EXPECT_EQ(view_->FindStock(u"005930"), stock);  // the stock stays
  EXPECT_TRUE(Command(57634));
}

// ---- price simulation and closing-price analysis ------------------------------------------------

TEST_F(StockViewSwitchesTest, SimulationNeedsHoldingsAndWritesItsEvents) {
  korvath::testing::MessageBoxes boxes;
  ASSERT_EQ(view_->m_requests.m_nHoldingsRowTotal, -1);
  Command(687);
  EXPECT_EQ(U(boxes.Last()), "보유 종목이 없어서,\n가격 시뮬레이션을 시작할 수 없습니다");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  EXPECT_EQ(view_->m_requests.m_bPriceSimulation, 0);

  Stock_s* stock = AddStock(u"005930", u"삼성전자", 70000);
  AddHolding(u"005930", 10);
  view_->m_requests.m_nHoldingsRowTotal = 1;
  boxes.answers = {IDNO};
  Command(687);
  EXPECT_EQ(view_->m_requests.m_bPriceSimulation, 0);
  EXPECT_NE(U(boxes.Last()).find("가격 시뮬레이션을 시작할까요?"), std::string::npos);
  Command(687);
  EXPECT_EQ(view_->m_requests.m_bPriceSimulation, 1);
  EXPECT_TRUE(HasEvent("가격 시뮬레이션 시작", 64));
  stock->tick_count = 9;
  const size_t asked = boxes.shown.size();
  Command(687);  // switching off does not ask
  EXPECT_EQ(boxes.shown.size(), asked);
  EXPECT_EQ(view_->m_requests.m_bPriceSimulation, 0);
  EXPECT_EQ(stock->tick_count, 0);
  EXPECT_TRUE(HasEvent("가격 시뮬레이션 해제", 65));
}

TEST_F(StockViewSwitchesTest, ClosingAnalysisOnlyForAdministratorsWithCodes) {
  korvath::testing::MessageBoxes boxes;
  view_->m_requests.m_nCodeCount = 0;
  Command(1230);
  EXPECT_EQ(U(boxes.Last()), "종가 분석은 시간이 오래걸리므로, 관리자만 가능합니다.\n너그러이 이해 부탁드립니다");
  EXPECT_EQ(view_->m_bFullCloseAnalysis, 0);
  view_->m_requests.m_nCodeCount = 100;
  ASSERT_NE(view_->m_pLoginInfo, nullptr);
  view_->m_pLoginInfo->level = 90;
  Command(1241);
  EXPECT_EQ(U(boxes.Last()), "종가 분석을 시작할까요?");
  EXPECT_EQ(view_->m_bTodayCloseAnalysis, 1);
  Command(1241);
  EXPECT_EQ(U(boxes.Last()), "종가 분석을 중지할까요?");
  EXPECT_EQ(view_->m_bTodayCloseAnalysis, 0);
  view_->m_pLoginInfo->level = 89;
  Command(1230);
  EXPECT_EQ(view_->m_bFullCloseAnalysis, 0);
  // The main tick ends the full analysis in market hours (the test clock is
  // a Tuesday at 10:00).
  view_->m_bFullCloseAnalysis = 1;
  Tick();
  EXPECT_EQ(view_->m_bFullCloseAnalysis, 0);
}

// ---- liquidation ---------------------------------------------------------------------------------

TEST_F(StockViewSwitchesTest, LiquidationNeedsATimeThenArmsAndDisarms) {
  korvath::testing::MessageBoxes boxes;
  view_->m_settings.sell_all_time = 0;
  Command(3175);
  EXPECT_EQ(U(boxes.Last()).rfind("옆 청산매도 시작 시간을 설정해 주세요.", 0), 0u);
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  EXPECT_EQ(view_->m_bLiquidationArmed, 0);

  view_->m_nLiquidationDay = 20261229;
  Choose(3174, 1510);
  EXPECT_EQ(view_->m_settings.sell_all_time, 1510);
  EXPECT_EQ(view_->m_nLiquidationHour, 15);
  EXPECT_EQ(view_->m_nLiquidationMinute, 10);
  EXPECT_EQ(view_->m_nLiquidationDay, 0);  // not armed
  view_->m_settings.order_delay_sec = 20;
  boxes.answers = {IDNO};
  Command(3175);
  EXPECT_EQ(view_->m_bLiquidationArmed, 0);
  EXPECT_EQ(U(boxes.Last()), U(talvoro::LiquidationQuestionText(15, 10, 20)));
  Command(3175);
  EXPECT_EQ(view_->m_bLiquidationArmed, 1);
  EXPECT_TRUE(HasEvent("장후반 청산매도.설정", 46));
  view_->m_nLiquidationDay = 20261229;
  Command(3175);
  EXPECT_EQ(view_->m_bLiquidationArmed, 0);
  EXPECT_EQ(view_->m_nLiquidationDay, 0);
  EXPECT_TRUE(HasEvent("장후반 자동매도.해제", 47));
}

// ---- the all-holdings switches -------------------------------------------------------------------

TEST_F(StockViewSwitchesTest, AllHoldingsMessagesWithoutAMobileNumberOpenTheMemberPage) {
  korvath::testing::MessageBoxes boxes;
  std::u16string base = u"https://api.example.test/";
  ASSERT_NE(view_->m_pAppSetting, nullptr);
  view_->m_pAppSetting->web_api_url = base.data();
  view_->m_pAppSetting->server_script_type = 3;
  std::memset(view_->m_pLoginInfo->hphone, 0, sizeof view_->m_pLoginInfo->hphone);
  Command(1282);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(boxes.Last()), "홈페이지에 가입하지 않으셨거나, 등록된 휴대전화번호가 없습니다.");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  EXPECT_EQ(view_->m_bAllHoldingsSms, 0);
  const auto pages = Notices(16);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(U(pages.back().t1), "회원가입하기");
  EXPECT_NE(U(pages.back().t2).find("member/joinfrm"), std::string::npos);
  view_->m_pAppSetting->web_api_url = nullptr;
}

TEST_F(StockViewSwitchesTest, AllHoldingsMessagesAndRebuySetEveryRowWithItsColourAndEvent) {
  korvath::testing::MessageBoxes boxes;
  AddStock(u"005930", u"삼성전자", 70000);
  AddStock(u"000660", u"SK하이닉스", 120000);
  StockTrade_s* a = AddHolding(u"005930", 10);
  StockTrade_s* b = AddHolding(u"000660", 4);
  ASSERT_TRUE(a && b);
  const std::u16string phone = u"010-1234-5678";
  std::memset(view_->m_pLoginInfo->hphone, 0, sizeof view_->m_pLoginInfo->hphone);
  std::memcpy(view_->m_pLoginInfo->hphone, phone.data(), phone.size() * sizeof(char16_t));
  boxes.answers = {IDNO};
  Command(1282);
  EXPECT_EQ(view_->m_bAllHoldingsSms, 0);
  EXPECT_NE(U(boxes.Last()).find("수신 전화번호 : 010-1234-5678"), std::string::npos);
  EXPECT_NE(U(boxes.Last()).find("이익구간을 30 단계로"), std::string::npos);
  Command(1282);
  EXPECT_EQ(view_->m_bAllHoldingsSms, 1);
  for (StockTrade_s* e : {a, b}) {
    auto* row = static_cast<CStockTradeResultRecord*>(e->grid_row);
    EXPECT_EQ(row->GetCheckValue(talvoro::kTradeCellSms), 1);
    EXPECT_EQ(row->GetItem(talvoro::kTradeCellSms)->GetBackgroundColor(), 0x00FFFFu);
    EXPECT_EQ(e->notify_only, 1);
  }
  ASSERT_FALSE(Notices(8).empty());
  EXPECT_EQ(U(Notices(8).back().t1), "전체 종목 문자 송신");
  EXPECT_EQ(U(Notices(8).back().t2), "전체 보유 종목이 [문자 송신] *설정* 되었습니다.");
  EXPECT_TRUE(HasEvent("전종목 문자송신.설정", 57));
  const size_t asked = boxes.shown.size();
  Command(1282);  // off: no question
  EXPECT_EQ(boxes.shown.size(), asked);
  EXPECT_EQ(a->notify_only, 0);
  EXPECT_EQ(static_cast<CStockTradeResultRecord*>(a->grid_row)->GetItem(talvoro::kTradeCellSms)->GetBackgroundColor(),
            0xFFFFFFu);
  EXPECT_EQ(U(Notices(8).back().t2), "전체 보유 종목이 [문자 송신] *취소(Cancel)* 되었습니다.");
  EXPECT_TRUE(HasEvent("전종목 문자송신.해제", 58));

  // The re-buy switch of the list handler.
  EXPECT_EQ(view_->ToggleAllHoldingsSwitch(1), 1);
  EXPECT_EQ(U(boxes.Last()).rfind("전체 종목 자동 재매수를 설정할까요?", 0), 0u);
  EXPECT_EQ(b->rebuy_on, 1);
  EXPECT_EQ(static_cast<CStockTradeResultRecord*>(b->grid_row)->GetItem(talvoro::kTradeCellRebuy)->GetBackgroundColor(),
            0x00B3B3u);
  EXPECT_EQ(b->rebuy_base_qty, 4);
  EXPECT_TRUE(HasEvent("전종목 재매수.설정", 26));
  EXPECT_EQ(view_->ToggleAllHoldingsSwitch(1), 1);
  EXPECT_TRUE(HasEvent("전종목 재매수.해제", 27));
  EXPECT_EQ(b->rebuy_on, 0);
}

// ---- per-stock options, new-stock stop-loss, split amount ---------------------------------------

TEST_F(StockViewSwitchesTest, PerStockSellOptionsAskAndTheCheckBoxShowsTheResult) {
  korvath::testing::MessageBoxes boxes;
  auto* box = static_cast<CXTPControlCheckBox*>(view_->FindToolbarControl(3445));
  ASSERT_NE(box, nullptr);
  view_->m_settings.sell_opt_one_by_one = 0;
  box->SetChecked(TRUE);  // the toolbar flips the box before the command
  boxes.answers = {IDNO};
  Command(3445);
  EXPECT_EQ(U(boxes.Last()).rfind("매도 옵션을 개별적으로 설정할까요?", 0), 0u);
  EXPECT_EQ(view_->m_settings.sell_opt_one_by_one, 0);
  EXPECT_FALSE(box->GetChecked());
  Command(3445);
  EXPECT_EQ(view_->m_settings.sell_opt_one_by_one, 1);
  EXPECT_TRUE(box->GetChecked());
  Command(3445);
  EXPECT_EQ(U(boxes.Last()), "매도 옵션을 전체적으로 설정할까요?");
  EXPECT_EQ(view_->m_settings.sell_opt_one_by_one, 0);
}

TEST_F(StockViewSwitchesTest, NewStockStopLossTextsAndEvents) {
  korvath::testing::MessageBoxes boxes;
  view_->m_settings.auto_sell_if_added = 0;
  view_->m_settings.base_profit_rate = 5;
  view_->m_settings.losscut_rate_new = -2.5;
  boxes.answers = {IDNO};
  Command(1239);
  EXPECT_EQ(view_->m_settings.auto_sell_if_added, 0);
  const std::string question = U(boxes.Last());
  EXPECT_NE(question.find("익절(+) 기준률 : 5.0% 이상 수익시"), std::string::npos);
  EXPECT_NE(question.find("손절(-) 기준률 : -2.5% 이상 하락시"), std::string::npos);
  Command(1239);
  EXPECT_EQ(view_->m_settings.auto_sell_if_added, 1);
  EXPECT_EQ(U(Notices(8).back().t2),
            "★신규 매수★(잔고 편입) 종목 수신시, [자동 매매] *설정* 됩니다. 편리하지만, 주의가 필요합니다.");
  EXPECT_TRUE(HasEvent("잔고편입(신규매수).자동매도.설정", 30));
  EXPECT_TRUE(static_cast<CXTPControlCheckBox*>(view_->FindToolbarControl(1239))->GetChecked());
  const size_t asked = boxes.shown.size();
  Command(1239);
  EXPECT_EQ(boxes.shown.size(), asked);
  EXPECT_EQ(view_->m_settings.auto_sell_if_added, 0);
  EXPECT_EQ(U(Notices(8).back().t2), "★신규 매수★(잔고 편입) 종목에 대한 [자동 매매]가 *해제* 되었습니다");
  EXPECT_TRUE(HasEvent("신규매수.자동매도.해제", 31));
  EXPECT_FALSE(static_cast<CXTPControlCheckBox*>(view_->FindToolbarControl(1239))->GetChecked());
}

TEST_F(StockViewSwitchesTest, SplitAmountIsKeptWrittenAtOnceAndRecomputesTheHoldings) {
  AddStock(u"005930", u"삼성전자", 10000);
  StockTrade_s* entry = AddHolding(u"005930", 100);
  ASSERT_NE(entry, nullptr);
  view_->m_settings.sell_opt_one_by_one = 0;
  view_->m_stockOption.changed = 0;
  Choose(697, 100);
  EXPECT_EQ(view_->m_settings.split_order_10k, 100);
  EXPECT_EQ(view_->m_settings.split_order_won, 1000000);
  EXPECT_EQ(view_->m_stockOption.split_sell_money, 1000000);
  EXPECT_EQ(view_->m_stockOption.changed, 1);
  EXPECT_EQ(ProfileValue(u"Stock-SplitOrderBaseMoney10k"), 100);
  ASSERT_NE(view_->m_pOrderDlg, nullptr);
  EXPECT_EQ(view_->m_pOrderDlg->m_nSplitAmount, 100);
  EXPECT_EQ(entry->rebuy_base_qty, 100);  // the sell base was recomputed
  // A share of the sellable quantity (a negative item) stays as it is.
  Choose(697, -5);
  EXPECT_EQ(view_->m_settings.split_order_10k, -5);
  EXPECT_EQ(view_->m_settings.split_order_won, -5);
  EXPECT_EQ(ProfileValue(u"Stock-SplitOrderBaseMoney10k"), -5);
}

TEST_F(StockViewSwitchesTest, OtherCombosTakeTheirSettings) {
  Choose(695, 30);
  EXPECT_EQ(view_->m_settings.order_delay_sec, 30);
  EXPECT_EQ(view_->m_settings.order_delay_ms, 30000);
  Choose(3438, 90);
  EXPECT_EQ(view_->m_settings.sell_rate_new_items, 90);
  Choose(646, 200);
  EXPECT_EQ(view_->m_settings.auto_buy_quota_10k, 200);
  EXPECT_EQ(view_->m_settings.auto_buy_quota_won, 2000000);
  Choose(622, 1);
  EXPECT_EQ(view_->m_settings.sell_if_end_time, 1);
  // These keys wait for the settings saver; only the split amount is
  // written at once.
  EXPECT_NE(ProfileValue(u"Stock-OrderDelayTimeCnt"), 30);
  Choose(719, -25);
  EXPECT_EQ(view_->m_settings.losscut_rate_new, -2.5);
  Choose(378, 15);
  EXPECT_EQ(view_->m_settings.profit_rate_gap, 1.5);
  Choose(369, 3);
  EXPECT_DOUBLE_EQ(view_->m_settings.profit_rate_margin, 0.3);
  Choose(233, 1600);
  EXPECT_EQ(view_->m_nMarketCloseTime, 1600);
}

// ---- the sell settings of all holdings -----------------------------------------------------------

TEST_F(StockViewSwitchesTest, SellSettingsCommandsAskWithTheirRatesAndShares) {
  korvath::testing::MessageBoxes boxes;
  boxes.answer = IDNO;
  struct Case {
    UINT id;
    double rate, gap;
    bool takeProfit;
  };
  const Case rates[] = {{3184, -2, -2, true},     {3187, 3, -200, true},     {3188, 5, -200, true},
                        {3201, 7.5, -200, true},  {3199, 10, -200, true},    {3198, 50, -200, true},
                        {3203, 100, -200, true},  {3204, 200, -200, true},   {3185, -3, -3, false},
                        {3189, -5, -5, false},    {3202, -7.5, -7.5, false}, {3200, -10, -10, false},
                        {3186, -100, -100, false}};
  for (const Case& c : rates) {
    EXPECT_TRUE(Command(c.id));
    EXPECT_EQ(U(boxes.Last()), U(talvoro::RatesQuestionText(u"[전체]", c.rate, c.gap, c.takeProfit))) << c.id;
  }
  Command(3191);
  EXPECT_EQ(U(boxes.Last()), U(talvoro::SellWeightQuestionText(95)));
  Command(3190);
  EXPECT_EQ(U(boxes.Last()), U(talvoro::SellWeightQuestionText(100)));
  EXPECT_EQ(boxes.shown.size(), std::size(rates) + 2);

  // Yes applies the rate: the minimum take-profit rate of every holding.
  AddStock(u"005930", u"삼성전자", 10000);
  StockTrade_s* entry = AddHolding(u"005930", 10);
  ASSERT_NE(entry, nullptr);
  boxes.answer = IDYES;
  Command(3188);
  EXPECT_EQ(entry->option.min_take_profit_rate, 5);
  Command(3186);  // stop-loss off
  EXPECT_EQ(entry->option.stop_loss_rate, -100);
}

}  // namespace
