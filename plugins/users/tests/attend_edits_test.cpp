// The cells recomputed when a client cell changes, and the rule that keeps
// one blank row at the end of each list.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "attend_edits.h"
#include "attend_fetch.h"
#include "my_report_ctrl.h"

using namespace gelphin;

namespace {

CComClientRecord2* Row(DWORD status, int progress, int price = 0, int discount = 0, int vat = 0) {
  const COleDateTime none = InvalidAttendDate();
  return new CComClientRecord2(5, 9, 1, 1, 2, 2, u"", status, u"이름", u"", none, none, none, none, progress, u"", 0,
                               u"", u"", u"", price, discount, vat, 0, 0, 0, 0);
}

TEST(AttendEdits, StatusAndProgressFollowEachOther) {
  struct Case {
    int cell;
    DWORD status;
    int progress;
    DWORD wantStatus;
    int wantProgress;
  } cases[] = {
      {kClientStatus, 1, 60, 1, 0},      {kClientStatus, 2, 100, 2, 50},   {kClientStatus, 2, 60, 2, 60},
      {kClientStatus, 5, 10, 5, 100},    {kClientStatus, 3, 60, 3, 60},    {kClientStatus, 2, -8, 2, 50},
      {kClientProgress, 1, 40, 2, 40},   {kClientProgress, 2, 0, 1, 0},    {kClientProgress, 1, 100, 5, 100},
      {kClientProgress, 1, 250, 5, 100}, {kClientProgress, 1, -3, 5, 100},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CComClientRecord2> r(Row(c.status, 0));
    r->SetNumberValue(kClientProgress, static_cast<double>(c.progress));
    EXPECT_TRUE(RecomputeClientCells(r.get(), c.cell));
    EXPECT_EQ(r->GetOptionsValue(kClientStatus), c.wantStatus) << c.cell << " " << c.status << " " << c.progress;
    EXPECT_EQ(r->GetNumberValue(kClientProgress), c.wantProgress) << c.cell << " " << c.status << " " << c.progress;
    EXPECT_GE(r->GetNumberValue(kClientProgress), 0);
    EXPECT_LE(r->GetNumberValue(kClientProgress), 100);
  }
}

TEST(AttendEdits, AmountsDatesAndCellsThatChangeNothing) {
  std::unique_ptr<CComClientRecord2> r(Row(1, 0, 1000, 100, 90));
  r->SetNumberValue(kClientDiscount, 250.0);
  EXPECT_TRUE(RecomputeClientCells(r.get(), kClientDiscount));
  EXPECT_EQ(r->GetNumberValue(kClientTotal), 750);
  EXPECT_EQ(r->GetNumberValue(kClientVat), 75);
  EXPECT_EQ(r->GetNumberValue(kClientTotalVat), 825);
  r->SetNumberValue(kClientPrice, 1005.0);
  r->SetNumberValue(kClientDiscount, 0.0);
  RecomputeClientCells(r.get(), kClientPrice);
  EXPECT_EQ(r->GetNumberValue(kClientVat), 100);  // 100.5 truncated
  r->SetNumberValue(kClientVat, 7.0);
  RecomputeClientCells(r.get(), kClientVat);
  EXPECT_EQ(r->GetNumberValue(kClientTotalVat), 1012);

  r->SetDateValue(kClientDeadline, SYSTEMTIME{2024, 5, 0, 31, 0, 0, 0, 0});
  RecomputeClientCells(r.get(), kClientDeadline);
  EXPECT_LT(r->GetNumberValue(kClientDaysLeft), 0);
  EXPECT_EQ(r->GetItem(kClientDaysLeft)->GetTextColor(), kAttendRed);
  r->SetDateValue(kClientEndDate, SYSTEMTIME{2024, 6, 0, 2, 0, 0, 0, 0});
  RecomputeClientCells(r.get(), kClientEndDate);
  EXPECT_EQ(r->GetNumberValue(kClientDaysOverdue), 2);
  EXPECT_EQ(r->GetItem(kClientDaysOverdue)->GetTextColor(), kAttendRed);

  const double before = r->GetNumberValue(kClientTotal);
  EXPECT_FALSE(RecomputeClientCells(r.get(), kClientName));
  EXPECT_EQ(r->GetNumberValue(kClientTotal), before);
}

TEST(AttendEdits, TypingIntoTheBlankRowAddsANewOne) {
  CMyReportCtrl clients, attends;
  login_info_s login{};
  login.com_idx = 9;
  login.branch_idx = 3;
  login.level = 5;
  CAttendanceLists lists;
  lists.m_pLoginInfo = &login;
  lists.m_wndClientReport = &clients;
  lists.m_wndAttendReport = &attends;
  lists.m_nYear = 2024;
  lists.m_nMonth = 2;
  const std::string reply = "<data><items><item idx=\"4\" title=\"a\"/></items></data>";
  lists.ParseClientListXml(reply.data(), reply.size());
  ASSERT_EQ(clients.GetRecords()->GetCount(), 2);
  CComClientRecord2* blank = lists.m_pBlankClientRecord;

  // An existing row: marked, no row added.
  CXTPReportRecord* first = clients.GetRecords()->GetAt(0);
  lists.MarkClientRecordModified(clients.GetRows()->Find(first), first, kClientName);
  EXPECT_TRUE(dynamic_cast<CMyReportRecordBase*>(first)->IsModified());
  EXPECT_EQ(clients.GetRecords()->GetCount(), 2);
  EXPECT_EQ(lists.m_pBlankClientRecord, blank);

  // The blank row: marked, and a fresh white blank row below it.
  lists.MarkClientRecordModified(clients.GetRows()->Find(blank), blank, kClientName);
  EXPECT_TRUE(blank->IsModified());
  ASSERT_EQ(clients.GetRecords()->GetCount(), 3);
  ASSERT_NE(lists.m_pBlankClientRecord, blank);
  EXPECT_EQ(clients.GetRecords()->GetAt(2), lists.m_pBlankClientRecord);
  EXPECT_EQ(lists.m_pBlankClientRecord->GetItem(kClientTotal)->GetBackgroundColor(), kAttendWhite);
  EXPECT_FALSE(lists.m_pBlankClientRecord->IsModified());
  EXPECT_EQ(clients.GetRows()->GetCount(), 3);

  // A second edit of the same row changes no mark: no further row.
  lists.MarkClientRecordModified(clients.GetRows()->Find(blank), blank, kClientDesc);
  EXPECT_EQ(clients.GetRecords()->GetCount(), 3);

  // The attendance list without a blank row gets one.
  attends.AddRecord(new CAttendInfoRecord(8, 9, 3, 2024, 2, u"kim", u"AAA"));
  attends.Populate();
  CXTPReportRecord* a = attends.GetRecords()->GetAt(0);
  CAttendInfoRecord* fresh = lists.MarkRecordModified(&attends, attends.GetRows()->Find(a), a, nullptr, 9);
  ASSERT_NE(fresh, nullptr);
  ASSERT_EQ(attends.GetRecords()->GetCount(), 2);
  EXPECT_EQ(attends.GetRecords()->GetAt(1), fresh);
  EXPECT_EQ(fresh->GetNumberValue(kAttendBranch), 3);
  EXPECT_EQ(fresh->GetItem(kAttendDay1 + 2)->GetBackgroundColor(), kAttendWhite);
  EXPECT_EQ(lists.MarkRecordModified(&attends, attends.GetRows()->Find(a), a, fresh, 10), fresh);
}

}  // namespace
