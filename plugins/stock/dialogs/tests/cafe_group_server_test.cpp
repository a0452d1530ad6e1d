// The expert group window's loads against the group server stand-in: the
// replies the stand-in makes are the ones the window reads.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cafe_dlg_fixture.h"
#include "cafe_server.h"
#include "platform/base/codepage.h"

namespace talvoro_test {
namespace {

using korvath::testing::CafeServer;

class CafeGroupServerTest : public CafeDlgTest {};

std::string CellText(CXTPReportRecord* row, int cell) {
  return platform::WideToUtf8(std::u16string(row->GetItem(cell)->GetCaption(nullptr)));
}

TEST_F(CafeGroupServerTest, GroupsMembersAndRecommendationsLoadFromTheServer) {
  CafeServer server(api_);
  server.AddGroup({.idx = 5, .title = "단타", .manager_name = "박", .manager_uidx = 50});
  server.AddGroup({.idx = 7,
                   .title = "가치투자",
                   .manager_name = "김전문",
                   .manager_uidx = 40,
                   .sub_manager_uidx = 41,
                   .admin_url = "https://x/admin",
                   .chat_token = "ab"});
  server.AddGroup({.idx = 9, .title = "관리자 없음"});  // dropped by the client
  server.AddMember({.uidx = 100, .uid = "member1", .uname = "홍길동", .cafe = 7, .order_money = 33000});
  server.AddRecommendation({.idx = 11,
                            .cafe = 7,
                            .stock_code = "999999",
                            .stock_name = "모르는종목",
                            .author_idx = 40,
                            .buy_price_cur = 1000,
                            .buy_or_sell = 1});
  LogInUser(41);

  group_info_s* record = nullptr;
  int group = 0, manager = 0, sub = 0;
  // The record, the group and both manager ids come back through the pointers; the dialog's own
  // fields are set by the test further down.
  cafe()->LoadGroupList(nullptr, 7, &record, &group, &manager, &sub);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(group, 7);
  EXPECT_EQ(manager, 40);
  EXPECT_EQ(sub, 41);
  EXPECT_EQ(platform::WideToUtf8(record->admin_url), "https://x/admin");
  ASSERT_EQ(record->chat_token_len, 2u);
  // Built from pointer and length, so the token needs no terminating zero; the length check before
  // it keeps the read within two bytes.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(record->chat_token), 2), "ab");
  // Three groups were added, but the one without a manager is left out of the map.
  EXPECT_EQ(cafe()->m_mapGroups.size(), 2u);

  // These must be set before the member load: user 41 matches the sub-manager id, and so gets the
  // paid amount.
  cafe()->m_nGroup = group;
  cafe()->m_nManager = manager;
  cafe()->m_nSubManager = sub;
  cafe()->LoadMembers(nullptr, 7, 1, 0);
  ASSERT_EQ(cafe()->m_wndMemberList.GetRecords()->GetCount(), 1);
  CXTPReportRecord* member = cafe()->m_wndMemberList.GetRecords()->GetAt(0);
  // The first two characters of the user id stay and the rest is masked.
  EXPECT_EQ(CellText(member, talvoro::kCafeUserId), "me***");
  EXPECT_EQ(CellText(member, talvoro::kCafeUserPaid), "33000");  // a sub-manager sees the paid amount

  EXPECT_EQ(cafe()->LoadRecommendedStocks(nullptr, 7, 1, 0, nullptr, nullptr), 1);
  ASSERT_GE(cafe()->m_wndRecList.GetRecords()->GetCount(), 1);
  EXPECT_EQ(CellText(cafe()->m_wndRecList.GetRecords()->GetAt(0), talvoro::kCafeCellCode), "999999");
}

}  // namespace
}  // namespace talvoro_test
