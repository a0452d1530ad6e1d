// The document writing dialog's approval route and leave days: the approver
// and referer rows, the route texts both ways, the default route from the
// web-API stand-in, the leave-day table and the grid's reaction, and the
// approver and referer lists on the wire.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "business_replies.h"
#include "business_test_env.h"
#include "doc_input_dlg.h"
#include "doc_input_records.h"
#include "platform/base/codepage.h"
#include "run_settings.h"
#include "webapi_standin.h"

using namespace korvath::testing;

namespace {

std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }

SYSTEMTIME Day(int y, int m, int d) {
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(y);
  t.wMonth = static_cast<WORD>(m);
  t.wDay = static_cast<WORD>(d);
  return t;
}

// Approver rows (index, name, type) in a bare list, populated.
void FillApprovers(CMyReportCtrl& report, std::initializer_list<std::tuple<int, const char16_t*, int>> rows) {
  for (const auto& [idx, name, type] : rows)
    report.AddRecord(new CApproverRptCtlRecord(idx, 9, 0, 1, name, 0, type));
  report.Populate();
}

TEST(DocInputRowsTest, ApproverAndRefererRowsHoldTheirColumns) {
  const SYSTEMTIME approved = Day(2024, 3, 5), agreed = Day(2024, 3, 6);
  CApproverRptCtlRecord a(12, 9, 3, 1, u"김결재", 4, 2, 1, u"좋음", &approved, &agreed, TRUE);
  EXPECT_EQ(a.GetItemCount(), 12);
  EXPECT_EQ(U8(a.GetTextValue(0)), "*");  // marked modified
  EXPECT_EQ(a.GetUserIdx(), 12);
  EXPECT_EQ(a.GetCompanyIdx(), 9);
  EXPECT_EQ(a.GetSeq(), 3);
  EXPECT_EQ(a.IsOn(), 1);
  EXPECT_EQ(U8(a.GetUserName()), "김결재");
  EXPECT_EQ(a.GetOfficePos(), 4);
  EXPECT_EQ(a.GetApproveType(), 2);
  EXPECT_EQ(a.GetApproveState(), 1);
  EXPECT_EQ(U8(a.GetComment()), "좋음");
  EXPECT_EQ(U8(a.GetDateValueAsText(10)), "2024-03-05");
  EXPECT_EQ(U8(a.GetDateValueAsText(11)), "2024-03-06");
  EXPECT_TRUE(a.IsModified());
  auto* key = dynamic_cast<CMyReportRecordItemNumber*>(a.GetItem(1));
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(U8(key->GetCaption(nullptr)), "12");

  CApproverRptCtlRecord plain;
  EXPECT_FALSE(plain.IsModified());
  SYSTEMTIME none{};
  EXPECT_EQ(plain.GetApproveDate(none), 0);
  EXPECT_EQ(U8(plain.GetDateValueAsText(10)), "");

  CRefererRptCtlRecord r(34, 9, 2, 0, u"이참조", 1, 1, u"읽음", u"", &agreed);
  EXPECT_EQ(r.GetItemCount(), 11);
  EXPECT_FALSE(r.IsModified());
  EXPECT_EQ(r.GetUserIdx(), 34);
  EXPECT_EQ(r.IsOn(), 0);
  EXPECT_EQ(U8(r.GetApproveState()), "읽음");
  EXPECT_EQ(U8(r.GetDateValueAsText(10)), "2024-03-06");
}

class DocInputRouteTest : public BusinessApiTest {
 protected:
  void SetUp() override {
    BusinessApiTest::SetUp();
    login_.level = 5;
    dlg_ = std::make_unique<CDocInputDlg>(nullptr, &settings_, &login_);
  }
  void TearDown() override {
    dlg_.reset();
    BusinessApiTest::TearDown();
  }
  std::unique_ptr<CDocInputDlg> dlg_;
};

TEST_F(DocInputRouteTest, RouteTextsFromTheCountedRows) {
  CMyReportCtrl list;
  FillApprovers(list, {{12, u"A", 1}, {0, u"", 1}, {34, u"B", 2}, {56, u"C", 3}});
  int first = -1;
  CString firstName, ids = u"old", names = u"old", types = u"old";
  EXPECT_EQ(dlg_->GetApproveRouteString(&list, &first, &firstName, &ids, &names, &types), 3);
  EXPECT_EQ(U8(ids), ".12.34.56.");
  EXPECT_EQ(U8(names), "A;B;C");
  EXPECT_EQ(U8(types), "agx");
  EXPECT_EQ(first, 12);
  EXPECT_EQ(U8(firstName), "A");

  // A name alone counts (index 0); only the wanted texts are written.
  CMyReportCtrl named;
  FillApprovers(named, {{0, u"외부", 2}});
  ids = u"old";
  EXPECT_EQ(dlg_->GetApproveRouteString(&named, nullptr, nullptr, &ids, nullptr, nullptr), 1);
  EXPECT_EQ(U8(ids), ".0.");

  CMyReportCtrl empty;
  names = u"old";
  EXPECT_EQ(dlg_->GetApproveRouteString(&empty, &first, nullptr, nullptr, &names, nullptr), 0);
  EXPECT_EQ(U8(names), "");
  EXPECT_EQ(dlg_->GetApproveRouteString(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

}  // namespace
