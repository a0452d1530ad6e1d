// The recommendation list actions of the expert group window: the menus,
// the market buys through the order gate, the sell and re-buy preparation,
// the proof page, the summary text and the interest check.
#include <string>
#include <vector>

#include "cafe_dlg_fixture.h"
#include "cafe_list_events.h"
#include "filtered_stock_record.h"
#include "message_boxes.h"
#include "platform/ui/menu.h"
#include "str_clipboard.h"

namespace talvoro_test {
namespace {

using namespace talvoro;

constexpr char16_t kAccount[] = u"8012345611";
const char kBuyQuestion100[] =
    "삼성전자(005930)종목을 시장가 매수할까요?\n---------\n현재가 : 10000원 정도\n수량 : 100주(약 "
    "1,000,000원)\n--------\n시장가 매수할까요? (소액이므로 시장가 권장)";

class CafeActionsTest : public CafeDlgTest {
 protected:
  void SetUp() override {
    CafeDlgTest::SetUp();
    LogInUser(7);
    dlg_ = cafe();
    ASSERT_NE(dlg_, nullptr);
    for (CMyReportCtrl* list : {&dlg_->m_wndRecList, &dlg_->m_wndOpenList}) EnsureColumns(*list, kCafeCellTotal);
    EnsureColumns(dlg_->m_wndWatchList, kFilteredCellTotal);
    view_->m_stockOption.max_buy_money_a_item = 100;  // 1,000,000 won an order
    view_->m_requests.m_strAccount = kAccount;
    view_->m_requests.m_arLoginAccounts = {kAccount};
    view_->m_requests.m_bConnected = 1;
    samsung_ = ViewStock(view_, u"005930", u"삼성전자", 10000);
    hynix_ = ViewStock(view_, u"000660", u"SK하이닉스", 20000);
    dlg_->m_nGroup = 12;
  }
  void TearDown() override {
    platform::ui::SetPopupMenuTestHook(nullptr);
    view_->m_stocks.Monitored().clear();
    CafeDlgTest::TearDown();
  }
  // A recommendation row: state 1 open, buy/sell, approved, manager flag.
  CCafeStockRecord* Rec(CMyReportCtrl& list, int index, const char16_t* code, int state = 1, int buySell = 1,
                        int approved = 1, BYTE manager = 0, double profit = 2.5) {
    auto* row = new CCafeStockRecord(index, 12, state, "KR", '1', code, u"", buySell, 0, 3, 10, 0, 9800, 10, 10, 20,
                                     10780, -5, 8820, u"", u"이유", u"", 7, u"전문가", 0, u"2026-12-01", u"", nullptr,
                                     approved, 0, profit, 0, 0, 0, 0, manager);
    list.AddRecord(row);
    list.Populate();
    return row;
  }
  // A right-click on the row; the commands the menu offered (none: no menu).
  std::vector<UINT> RightClick(CMyReportCtrl& list, UINT id, CMyReportRecordBase* row, UINT choose) {
    std::vector<UINT> offered;
    platform::ui::SetPopupMenuTestHook([&](const platform::ui::PopupMenuRequest& r) -> UINT {
      for (int i = 0; i < ::GetMenuItemCount(r.menu); ++i) offered.push_back(::GetMenuItemID(r.menu, i));
      return choose;
    });
    XTP_NM_REPORTRECORDITEM nm{};
    nm.hdr.idFrom = id;
    nm.hdr.code = NM_RCLICK;
    nm.pRow = ShownRow(list, row);
    LRESULT result = -1;
    EXPECT_TRUE(dlg_->OnListNotify(id, &nm.hdr, &result));
    platform::ui::SetPopupMenuTestHook(nullptr);
    return offered;
  }
  size_t Orders() const { return broker_.CallsOf("SendOrder").size(); }

  CCafeDlg* dlg_ = nullptr;
  Stock_s* samsung_ = nullptr;
  Stock_s* hynix_ = nullptr;
};

TEST_F(CafeActionsTest, MenuOnlyOnApprovedRecommendations) {
  CCafeStockRecord* pending = Rec(dlg_->m_wndRecList, 4, u"005930", 1, 1, 0);
  CCafeStockRecord* approved = Rec(dlg_->m_wndOpenList, 5, u"005930");
  EXPECT_TRUE(RightClick(dlg_->m_wndRecList, IDC_CAFE_REC_LIST, pending, 0).empty());
  EXPECT_EQ(dlg_->m_nMenuListId, static_cast<UINT>(IDC_CAFE_REC_LIST));
  EXPECT_EQ(RightClick(dlg_->m_wndOpenList, IDC_CAFE_OPEN_LIST, approved, 0),
            (std::vector<UINT>{3418, 3419, 3420, 623, 565}));
  EXPECT_EQ(dlg_->m_nMenuListId, static_cast<UINT>(IDC_CAFE_OPEN_LIST));
}

TEST_F(CafeActionsTest, MarketBuyOfTheBuyButton) {
  struct Case {
    const char* what;
    double price;
    int maxBuy;
    int simulation;
    int answer;
    std::vector<std::string> boxes;
    size_t orders;
  } cases[] = {
      {"no price",
       0,
       100,
       0,
       IDYES,
       {"현재 시세가 조회되지 않아서, 시세 요청했습니다.\n잠시후 다시 시도해 주세요."},
       0},
      {"below one share", 20000, 1, 0, IDYES, {"주문 수량이 0 이하입니다. 설정을 변경해 주세요."}, 0},
      {"refused", 10000, 100, 0, IDNO, {kBuyQuestion100}, 0},
      {"gate", 10000, 100, 1, IDYES, {kBuyQuestion100, "에러(-307)가 발생했습니다."}, 0},
      {"sent",
       10000,
       100,
       0,
       IDYES,
       {kBuyQuestion100, "주문이 접수 되었습니다.\n실제 주문 성공여부는 몇초후에 반영될수 있습니다."},
       1},
  };
  CCafeStockRecord* row = Rec(dlg_->m_wndRecList, 5, u"005930");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    samsung_->price = c.price;
    view_->m_stockOption.max_buy_money_a_item = c.maxBuy;
    view_->m_requests.m_bPriceSimulation = c.simulation;
    const size_t before = Orders();
    korvath::testing::MessageBoxes boxes;
    boxes.answer = c.answer;
    PressButton(dlg_, dlg_->m_wndRecList, IDC_CAFE_REC_LIST, row, kCafeCellName, kCafeButtonBuy);
    std::vector<std::string> shown;
    for (const auto& t : boxes.Texts()) shown.push_back(U(t));
    EXPECT_EQ(shown, c.boxes);
    EXPECT_EQ(Orders() - before, c.orders);
  }
  const auto orders = broker_.CallsOf("SendOrder");
  ASSERT_EQ(orders.size(), 1u);
  EXPECT_EQ(U(orders[0].Arg(4)), "005930");
  EXPECT_EQ(U(orders[0].Arg(5)), "100");
}

TEST_F(CafeActionsTest, MenuBuyAsksBeforeSendingOneShare) {
  CCafeStockRecord* row = Rec(dlg_->m_wndRecList, 5, u"005930");
  korvath::testing::MessageBoxes boxes;
  boxes.answers = {IDNO, IDYES};
  RightClick(dlg_->m_wndRecList, IDC_CAFE_REC_LIST, row, ID_CAFE_BUY_ONE);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(U(boxes.Last()),
            "삼성전자(005930)종목을 시장가 매수할까요?\n---------\n현재가 : 10000원 정도\n수량 : 1주(약 "
            "10,000원)\n--------\n시장가 매수할까요? (소액이므로 시장가 권장)");
  EXPECT_EQ(Orders(), 0u);
  RightClick(dlg_->m_wndRecList, IDC_CAFE_REC_LIST, row, ID_CAFE_BUY_ONE);
  ASSERT_EQ(Orders(), 1u);
  EXPECT_EQ(U(broker_.CallsOf("SendOrder")[0].Arg(5)), "1");
}

TEST_F(CafeActionsTest, SellAndRebuyPrepareTheComposer) {
  CCafeStockRecord* open = Rec(dlg_->m_wndRecList, 5, u"005930", 1, 1, 1, 1);
  CCafeStockRecord* closed = Rec(dlg_->m_wndRecList, 6, u"000660", 2, 2, 1, 1);
  korvath::testing::MessageBoxes boxes;
  PressButton(dlg_, dlg_->m_wndRecList, IDC_CAFE_REC_LIST, open, kCafeCellName, kCafeButtonSell);
  EXPECT_EQ(
      U(boxes.Last()),
      "[매도] 삼성전자(005930)\n상단의 정보창에서 \n익절시에는 가격을 9800보다 크게 입력하신후,\n손절(Losscut)시에는 "
      "가격을 9800보다 낮게 입력하신후,\n매도 문자 송신을 눌러주세요.");
  ASSERT_NE(dlg_->m_pComposer, nullptr);
  EXPECT_EQ(dlg_->m_pComposer->m_pStock, samsung_);
  PressButton(dlg_, dlg_->m_wndRecList, IDC_CAFE_REC_LIST, closed, kCafeCellName, kCafeButtonRebuy);
  EXPECT_EQ(U(boxes.Last()).rfind("[재매수 추천] SK하이닉스(000660)\n", 0), 0u) << U(boxes.Last());
  EXPECT_EQ(dlg_->m_pComposer->m_pStock, hynix_);
  // The sell needs a price first.
  samsung_->price = 0;
  PressButton(dlg_, dlg_->m_wndRecList, IDC_CAFE_REC_LIST, open, kCafeCellName, kCafeButtonSell);
  EXPECT_EQ(U(boxes.LastCaption()), "NOTIFICATION");
  EXPECT_EQ(dlg_->m_pComposer->m_pStock, hynix_);
}

TEST_F(CafeActionsTest, ProofPageOnlyForARecommendation) {
  CCafeStockRecord* summary = Rec(dlg_->m_wndRecList, 0, u"");
  CCafeStockRecord* row = Rec(dlg_->m_wndRecList, 5, u"005930");
  korvath::testing::MessageBoxes boxes;
  host_.Clear();
  PressButton(dlg_, dlg_->m_wndRecList, IDC_CAFE_REC_LIST, summary, kCafeCellName, kCafeButtonProof);
  EXPECT_EQ(U(boxes.Last()), "추천된 것만 인증 파일을 업로드 가능합니다.");
  EXPECT_EQ(U(boxes.LastCaption()), "ERROR");
  PressButton(dlg_, dlg_->m_wndRecList, IDC_CAFE_REC_LIST, row, kCafeCellName, kCafeButtonProof);
  gelphin_test::Pump();
  const auto pages = host_.Find(VEXA_NOTI_MAIN_FRAME, 16);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(U(pages[0].t1), "추천종목 결과 인증");
  const std::string url = U(pages[0].t2);
  EXPECT_NE(url.find("/stock/cafe_rec_items_result"), std::string::npos) << url;
  EXPECT_NE(url.find("&cafe=12&rec=5"), std::string::npos) << url;
  EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST_F(CafeActionsTest, SummaryOfTheBuyRecommendations) {
  CMyReportCtrl& list = dlg_->m_wndRecList;
  Rec(list, 5, u"005930");
  Rec(list, 6, u"000660", 2, 2);  // sold
  Rec(list, 7, u"123456");        // the view does not know it
  view_->m_strSmsFooter = u"-끝-";
  StrCopyTextToClipboard(u"before", nullptr);
  // Not a manager: nothing.
  EXPECT_EQ(dlg_->BuildRecommendationSummary(&list, list.GetRows(), nullptr, 0, 1), 0);
  EXPECT_EQ(U(std::u16string(StrGetTextFromClipboard(nullptr, FALSE))), "before");

  dlg_->m_bIsManager = 1;
  dlg_->m_pMenuRecord = nullptr;
  dlg_->m_nMenuListId = IDC_CAFE_REC_LIST;
  EXPECT_TRUE(dlg_->OnListCommand(ID_CAFE_COPY_SUMMARY));
  const std::string all = U(std::u16string(StrGetTextFromClipboard(nullptr, FALSE)));
  EXPECT_EQ(all,
            "추천종목 현황\n▶종목 1 : 삼성전자(005930)\n◈현재가 : 10,000원 ( : 2.5%)\n♥추천가 : "
            "9,800원(최저익절:10.0% / 손절: -5.0%)\n\n\n\n-끝-");

  // Sent: the selected rows only, to the group; none left: nothing copied.
  api_.AddRoute("sms/sms_send",
                korvath::testing::Reply::Ok("{\"err\":\"0\",\"sms_remain\":\"9\"}", "application/json"));
  StrCopyTextToClipboard(u"before", nullptr);
  list.GetRows()->GetAt(1)->SetSelected(TRUE);
  list.GetRows()->GetAt(2)->SetSelected(TRUE);
  EXPECT_TRUE(dlg_->OnListCommand(ID_CAFE_SEND_SUMMARY));
  EXPECT_EQ(U(std::u16string(StrGetTextFromClipboard(nullptr, FALSE))), "before");
  EXPECT_TRUE(api_.requests().empty());
  list.GetRows()->GetAt(0)->SetSelected(TRUE);
  EXPECT_TRUE(dlg_->OnListCommand(ID_CAFE_SEND_SUMMARY));
  const auto sent = api_.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].Field("cafe").value_or(""), "12");
  EXPECT_EQ(sent[0].Field("msg").value_or(""), all);
  EXPECT_EQ(U(std::u16string(StrGetTextFromClipboard(nullptr, FALSE))), all);
}

TEST_F(CafeActionsTest, InterestCheckNeedsAnApprovedRecommendation) {
  CCafeStockRecord* approved = Rec(dlg_->m_wndRecList, 5, u"005930");
  CCafeStockRecord* pending = Rec(dlg_->m_wndRecList, 6, u"000660", 1, 1, 0);
  korvath::testing::MessageBoxes boxes;
  ClickCheck(dlg_, dlg_->m_wndRecList, IDC_CAFE_REC_LIST, approved, kCafeCellInterest, 1);
  EXPECT_GE(view_->FindInterestStock(u"005930"), 0);
  EXPECT_TRUE(dlg_->m_wndRecList.IsModified(approved));
  EXPECT_TRUE(boxes.shown.empty());
  boxes.answer = IDNO;
  ClickCheck(dlg_, dlg_->m_wndRecList, IDC_CAFE_REC_LIST, pending, kCafeCellInterest, 1);
  EXPECT_LT(view_->FindInterestStock(u"000660"), 0);
  EXPECT_EQ(U(boxes.Last()).rfind("카페에 가입하지 않으면, 관심종목에 추가할 수 없습니다.\n", 0), 0u);
}

TEST_F(CafeActionsTest, DeleteButtonOfAWatchRow) {
  dlg_->ApplyViewStocks(nullptr);
  CMyReportCtrl& list = dlg_->m_wndWatchList;
  auto* row = dynamic_cast<CFilteredStockRecord*>(list.GetRecords()->GetAt(0));
  TypeText(dlg_, list, IDC_CAFE_WATCH_LIST, row, kFilteredCellCode, u"005930");
  view_->AddMyStock(samsung_, 1, 0, 0, 0, 0, 0);
  korvath::testing::MessageBoxes boxes;
  boxes.answers = {IDNO, IDYES};
  PressButton(dlg_, list, IDC_CAFE_WATCH_LIST, row, kFilteredCellName, kFilteredButtonDelete);
  EXPECT_EQ(U(boxes.Last()), "삼성전자(을)를 자동매수 목록에서 해제/삭제할까요?");
  EXPECT_EQ(list.GetRecords()->GetCount(), 40);
  PressButton(dlg_, list, IDC_CAFE_WATCH_LIST, row, kFilteredCellName, kFilteredButtonDelete);
  EXPECT_EQ(list.GetRecords()->GetCount(), 39);
  EXPECT_EQ(view_->FindMyStock(u"005930"), nullptr);
  EXPECT_EQ(samsung_->watch_row2, nullptr);
}

}  // namespace
}  // namespace talvoro_test
