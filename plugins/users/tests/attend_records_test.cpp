// The attendance view's rows: day codes, weekend colours, days left and
// overdue, totals, the client row's status drawing and the two add operations.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "attend_fetch.h"
#include "attend_records.h"
#include "my_report_ctrl.h"
#include "platform/base/codepage.h"

using namespace gelphin;

namespace {

std::string Narrow(const CString& s) { return platform::WideToUtf8(std::u16string_view(s.GetString(), s.GetLength())); }

COleDateTime Day(int y, int m, int d) { return COleDateTime(y, m, d, 0, 0, 0); }

CComClientRecord2* Client(const COleDateTime& deadline, const COleDateTime& end, DWORD status = 1, int price = 0,
                          int discount = 0, int vat = 0) {
  const COleDateTime none = InvalidAttendDate();
  return new CComClientRecord2(7, 9, 1, 1, 2, 2, u"", status, u"고객", u"", none, none, end, deadline, 0, u"", 0,
                               u"", u"", u"", price, discount, vat, 0, 0, 0, 0x123456);
}

TEST(AttendRecords, DayCodesFromTheAttendanceText) {
  struct Case {
    const char16_t* text;
    std::vector<DWORD> first;  // the values of day 1 on; every later day 0
  } cases[] = {
      {u"Aa<>@$ ", {1, 4, 3, 5, 14, 15, 0}},
      {u"Z9z0#5", {1, 1, 4, 4, 0, 1}},
      {u"", {}},
      {nullptr, {}},
  };
  for (const Case& c : cases) {
    CAttendInfoRecord row(3, 9, 2, 2024, 5, u"이름", c.text);
    ASSERT_EQ(row.GetItemCount(), kAttendCellCount);
    for (int day = 1; day <= 31; ++day) {
      const DWORD want = day <= static_cast<int>(c.first.size()) ? c.first[day - 1] : 0;
      EXPECT_EQ(row.GetOptionsValue(kAttendDay1 + day - 1), want) << "day " << day;
    }
  }
  // Only the first 31 characters count.
  const std::u16string forty = std::u16string(31, u'A') + std::u16string(9, u'a');
  CAttendInfoRecord long_row(0, 0, 0, 2024, 5, u"", forty.c_str());
  for (int day = 1; day <= 31; ++day) EXPECT_EQ(long_row.GetOptionsValue(kAttendDay1 + day - 1), 1u);
  EXPECT_EQ(long_row.GetItemCount(), kAttendCellCount);
  EXPECT_EQ(long_row.GetNumberValue(kAttendYear), 2024);
  EXPECT_EQ(long_row.GetNumberValue(kAttendMonth), 5);
}

TEST(AttendRecords, WeekendsOfFebruary2024AndDaysThatDoNotExist) {
  CAttendInfoRecord row(0, 0, 0, 2024, 2, u"", u"");
  auto cell = [&](int day) { return row.GetItem(kAttendDay1 + day - 1); };
  EXPECT_EQ(cell(3)->GetBackgroundColor(), kAttendWeekendBack);  // Saturday
  EXPECT_EQ(cell(3)->GetTextColor(), kAttendBlue);
  EXPECT_EQ(cell(4)->GetBackgroundColor(), kAttendWeekendBack);  // Sunday
  EXPECT_EQ(cell(4)->GetTextColor(), kAttendRed);
  EXPECT_EQ(cell(29)->GetBackgroundColor(), kAttendWhite);       // a Thursday
  EXPECT_NE(cell(29)->GetTextColor(), kAttendRed);
  for (int day : {30, 31}) {
    EXPECT_EQ(cell(day)->GetBackgroundColor(), kAttendWhite) << day;
    EXPECT_NE(cell(day)->GetTextColor(), kAttendRed) << day;
    EXPECT_NE(cell(day)->GetTextColor(), kAttendBlue) << day;
  }
  EXPECT_TRUE(AttendDayDate(2024, 2, 29, nullptr));
  EXPECT_FALSE(AttendDayDate(2024, 2, 30, nullptr));
  EXPECT_FALSE(AttendDayDate(2023, 2, 29, nullptr));
  // A month of 0 has no valid day: every cell white.
  CAttendInfoRecord none(0, 0, 0, 2024, 0, u"", u"");
  for (int day = 1; day <= 31; ++day) EXPECT_EQ(none.GetItem(kAttendDay1 + day - 1)->GetBackgroundColor(), kAttendWhite);
}

TEST(AttendRecords, DaysLeftAndOverdue) {
  const COleDateTime none = InvalidAttendDate();
  std::unique_ptr<CComClientRecord2> blank(Client(none, none));
  EXPECT_EQ(blank->GetNumberValue(kClientDaysLeft), 0);
  EXPECT_EQ(blank->GetNumberValue(kClientDaysOverdue), 0);
  EXPECT_EQ(blank->GetItem(kClientDaysLeft)->GetTextColor(), kAttendBlack);
  EXPECT_EQ(blank->GetItem(kClientDaysOverdue)->GetTextColor(), kAttendBlack);

  const COleDateTime now = COleDateTime::GetCurrentTime();
  const COleDateTime today = Day(now.GetYear(), now.GetMonth(), now.GetDay());
  if (now.m_dt - today.m_dt > 1.0 / 1440) {  // not in the first minute of the day
    std::unique_ptr<CComClientRecord2> late(Client(COleDateTime(today.m_dt - 1), none));
    EXPECT_EQ(late->GetNumberValue(kClientDaysLeft), -1);
    EXPECT_EQ(late->GetItem(kClientDaysLeft)->GetTextColor(), kAttendRed);
    std::unique_ptr<CComClientRecord2> soon(Client(COleDateTime(today.m_dt + 1), none));
    EXPECT_EQ(soon->GetNumberValue(kClientDaysLeft), 0);
    EXPECT_EQ(soon->GetItem(kClientDaysLeft)->GetTextColor(), kAttendBlack);
  }
  std::unique_ptr<CComClientRecord2> over(Client(Day(2024, 5, 31), Day(2024, 6, 3)));
  EXPECT_EQ(over->GetNumberValue(kClientDaysOverdue), 3);
  EXPECT_EQ(over->GetItem(kClientDaysOverdue)->GetTextColor(), kAttendRed);
  std::unique_ptr<CComClientRecord2> early(Client(Day(2024, 5, 31), Day(2024, 5, 29)));
  EXPECT_EQ(early->GetNumberValue(kClientDaysOverdue), -2);
  EXPECT_EQ(early->GetItem(kClientDaysOverdue)->GetTextColor(), kAttendBlack);
  // An end date without a deadline: no overdue days.
  std::unique_ptr<CComClientRecord2> noDeadline(Client(none, Day(2024, 6, 3)));
  EXPECT_EQ(noDeadline->GetNumberValue(kClientDaysOverdue), 0);

  // Half a second rounds away from zero; dates before 30 December 1899 are
  // on the continuous scale (-1.25 is 29 December, 06:00: 0.75 days before 0).
  struct Case {
    double to, from;
    int days;
  } cases[] = {{10.0, 0.0, 10}, {1.0 - 1.0 / 172800 / 2, 0.0, 1}, {0.99, 0.0, 0}, {-1.25, 0.0, 0},
               {0.0, -1.25, 0}, {-2.5, 0.0, -1}, {-0.99, 0.0, 0}};
  for (const Case& c : cases) EXPECT_EQ(AttendDayDiff(COleDateTime(c.to), COleDateTime(c.from)), c.days) << c.to;
  EXPECT_EQ(AttendDayDiff(none, COleDateTime(0.0)), 0);
}

TEST(AttendRecords, TotalsAndTheirBackground) {
  std::unique_ptr<CComClientRecord2> row(Client(InvalidAttendDate(), InvalidAttendDate(), 1, 1000, 100, 90));
  ASSERT_EQ(row->GetItemCount(), kClientCellCount);
  EXPECT_EQ(row->GetNumberValue(kClientTotal), 900);
  EXPECT_EQ(row->GetNumberValue(kClientTotalVat), 990);
  EXPECT_EQ(row->GetItem(kClientTotal)->GetBackgroundColor(), kAttendTotalBack);
  EXPECT_EQ(row->GetItem(kClientTotalVat)->GetBackgroundColor(), kAttendTotalBack);
  EXPECT_EQ(row->GetNumberValue(kClientMoneyUnit), 1000);
  EXPECT_EQ(Narrow(row->GetItem(kClientMoneyUnit)->GetCaption(nullptr)), "1,000");
  EXPECT_EQ(row->GetCheckValue(kClientInUse), 1);
  EXPECT_EQ(row->GetOptionsValue(kClientStatus), 1u);
  EXPECT_EQ(Narrow(row->GetTextValue(kClientName)), "고객");
  // The PM and member cells carry their buttons.
  EXPECT_EQ(row->GetItem(kClientPmName)->GetItemControls()->GetSize(), 1);
  EXPECT_EQ(row->GetItem(kClientMembers)->GetItemControls()->GetSize(), 1);
}

TEST(AttendRecords, ClientStatusDrawing) {
  struct Case {
    DWORD status;
    COLORREF fg;
    BYTE style;
  } cases[] = {{1, XTP_REPORT_COLOR_DEFAULT, 0}, {2, 0x123456, 0}, {3, kAttendGrey, 0},
               {4, kAttendGrey, 2},            {5, XTP_REPORT_COLOR_DEFAULT, 1}, {6, XTP_REPORT_COLOR_DEFAULT, 0}};
  for (const Case& c : cases) {
    std::unique_ptr<CComClientRecord2> row(Client(InvalidAttendDate(), InvalidAttendDate(), c.status));
    XTP_REPORTRECORDITEM_DRAWARGS args;
    args.pItem = row->GetItem(kClientName);
    XTP_REPORTRECORDITEM_METRICS metrics;
    row->GetItemMetrics(&args, &metrics);
    EXPECT_EQ(metrics.clrForeground, c.fg) << c.status;
    EXPECT_EQ(metrics.fontStyle, c.style) << c.status;
  }
}

TEST(AttendRecords, AddedRowsGoToTheirOwnLists) {
  CMyReportCtrl clients, attends;
  login_info_s login{};
  login.com_idx = 9;
  login.branch_idx = 4;
  CAttendanceLists lists;
  lists.m_pLoginInfo = &login;
  lists.m_wndClientReport = &clients;
  lists.m_wndAttendReport = &attends;
  lists.m_nYear = 2024;
  lists.m_nMonth = 2;
  CAttendInfoRecord* a = lists.AddNewAttendRecord(6, nullptr, nullptr, TRUE);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(clients.GetRecords()->GetCount(), 0);
  ASSERT_EQ(attends.GetRecords()->GetCount(), 1);
  EXPECT_EQ(attends.GetRecords()->GetAt(0), a);
  EXPECT_EQ(a->GetNumberValue(kAttendCompany), 9);
  EXPECT_EQ(a->GetNumberValue(kAttendBranch), 4);
  EXPECT_EQ(a->GetNumberValue(kAttendYear), 2024);
  EXPECT_EQ(a->GetNumberValue(kAttendMonth), 2);
  EXPECT_NE(attends.GetRows()->Find(a), nullptr);  // populated

  CComClientRecord2* parent = lists.AddNewClientRecord(u"상위", u"", 9, 0, nullptr, nullptr, FALSE);
  CComClientRecord2* child = lists.AddNewClientRecord(u"하위", u"설명", 9, 6, nullptr, parent, TRUE);
  ASSERT_EQ(clients.GetRecords()->GetCount(), 1);
  ASSERT_EQ(parent->GetChilds()->GetCount(), 1);
  EXPECT_EQ(parent->GetChilds()->GetAt(0), child);
  EXPECT_EQ(child->GetStatusColor(), lists.m_crNewRecord);
  EXPECT_EQ(child->GetItem(kClientTotal)->GetBackgroundColor(), kAttendTotalBack);
  EXPECT_EQ(Narrow(child->GetTextValue(kClientDesc)), "설명");
}

}  // namespace
