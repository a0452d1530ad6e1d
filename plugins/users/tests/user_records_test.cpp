// The user view's rows (organisation and employee) and the user-count tree.
#include "user_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "my_report_items.h"
#include "test_helpers.h"

namespace {

using gelphin::CAVLNode;
using gelphin::CAVLTree;
using gelphin::CUserCntTree;
using korvath::testing::U;

std::string Caption(CXTPReportRecord& row, int column) {
  return U(std::u16string(row.GetItem(column)->GetCaption(nullptr)));
}

// ---- the count tree

// Height of a subtree, checking on the way that balances, parents and the
// order (first subtree: larger keys) hold.
int CheckedHeight(const CAVLNode<CUserCntTree>* node, const CAVLNode<CUserCntTree>* parent) {
  if (!node) return 0;
  EXPECT_EQ(node->m_pParent, parent);
  if (node->m_pFirst) {
    EXPECT_EQ(node->m_pEntry->Compare(node->m_pFirst->m_pEntry), 1);
  }
  if (node->m_pSecond) {
    EXPECT_EQ(node->m_pEntry->Compare(node->m_pSecond->m_pEntry), -1);
  }
  const int first = CheckedHeight(node->m_pFirst, node);
  const int second = CheckedHeight(node->m_pSecond, node);
  EXPECT_EQ(node->m_nBalance, second - first);
  EXPECT_LE(std::abs(second - first), 1);
  return std::max(first, second) + 1;
}

TEST(UserCntTree, CompareOrdersTheFiveKeysAsSignedNumbersFieldByField) {
  struct Case {
    int a[5], b[5], expected;
  } cases[] = {
      {{1, 5, 0, 0, 0}, {2, 0, 0, 0, 0}, 1},    // depth decides before branch
      {{2, 0, 0, 0, 0}, {1, 5, 0, 0, 0}, -1},
      {{0, 0, 0, 0, 7}, {0, 0, 0, 0, 7}, 0},
      {{0, -3, 0, 0, 0}, {0, 2, 0, 0, 0}, 1},   // signed
      {{3, 1, 2, 9, 0}, {3, 1, 2, 4, 99}, -1},  // team before department
  };
  for (const Case& c : cases) {
    CUserCntTree a(c.a[0], c.a[1], c.a[2], c.a[3], c.a[4], 0), b(c.b[0], c.b[1], c.b[2], c.b[3], c.b[4], 0);
    EXPECT_EQ(a.Compare(&b), c.expected);
  }
}

TEST(UserCntTree, KeepsTheFirstOfEqualKeysAndStaysBalanced) {
  CAVLTree<CUserCntTree> tree;
  EXPECT_EQ(FindUserCount(tree, 0, 0, 0, 0, 0), 0);
  EXPECT_TRUE(tree.Insert(new CUserCntTree(1, 2, 3, 4, 5, 11)));
  EXPECT_FALSE(tree.Insert(new CUserCntTree(1, 2, 3, 4, 5, 99)));  // dropped (and freed)
  EXPECT_EQ(FindUserCount(tree, 1, 2, 3, 4, 5), 11);

  // Ascending, descending and shuffled keys, each rotation kind on the way.
  std::vector<int> keys;
  for (int i = -200; i < 200; ++i) keys.push_back(i);
  std::mt19937 random(7);
  std::vector<int> shuffled = keys;
  std::shuffle(shuffled.begin(), shuffled.end(), random);
  for (const std::vector<int>& order : {keys, std::vector<int>(keys.rbegin(), keys.rend()), shuffled}) {
    CAVLTree<CUserCntTree> t;
    for (int k : order) ASSERT_TRUE(t.Insert(new CUserCntTree(k % 3, k, 0, 0, 0, k * 10)));
    const int height = CheckedHeight(t.Root(), nullptr);
    EXPECT_LE(height, 12);  // 1.44 log2(400)
    for (int k : order) EXPECT_EQ(FindUserCount(t, k % 3, k, 0, 0, 0), k * 10);
    EXPECT_EQ(t.Find(std::make_unique<CUserCntTree>(5, 0, 0, 0, 0, 0).get()), nullptr);
    t.Clear();
    EXPECT_EQ(t.Root(), nullptr);
    EXPECT_EQ(FindUserCount(t, 0, 0, 0, 0, 0), 0);
  }
}

// ---- organisation rows

TEST(OrgRecord, CellsFollowTheArgumentsAndOnlyTheManagerCellHasAButton) {
  gelphin::CComOrgRptCtlRecord row(7, 1, 2, 3, 4, 7, 2, 3, 1, u"Sales (4)", u"02-123", 55, u"Kim", 0);
  ASSERT_EQ(row.GetItemCount(), gelphin::kOrgColCount);
  const std::vector<std::string> expected = {"", "7", "1", "2", "3", "4", "7", "2", "3", "", "Sales (4)", "02-123",
                                             "55", "Kim"};
  for (int i = 0; i < gelphin::kOrgColCount; ++i)
    if (i != gelphin::kOrgColCheck) {
      EXPECT_EQ(Caption(row, i), expected[i]) << i;
    }
  EXPECT_EQ(row.GetCheckValue(gelphin::kOrgColCheck), 1);
  EXPECT_EQ(row.GetNumberValue(gelphin::kOrgColDepth), 3.0);
  EXPECT_FALSE(row.IsModified());
  for (int i = 0; i < gelphin::kOrgColCount; ++i)
    EXPECT_EQ(row.GetItem(i)->HasItemControls(), i == gelphin::kOrgColManagerName) << i;
  CXTPReportRecordItemControl* button = row.GetItem(gelphin::kOrgColManagerName)->GetItemControls()->GetAt(0);
  EXPECT_EQ(U(std::u16string(button->m_strCaption)), "...");
  EXPECT_EQ(button->m_size.cx, 22);

  gelphin::CComOrgRptCtlRecord added(0, 1, 0, 0, 0, 0, 0, 1, 1, u"New", nullptr, 0, nullptr, 1);
  EXPECT_TRUE(added.IsModified());
}

// ---- employee rows

gelphin::EmployeeFields SampleEmployee() {
  gelphin::EmployeeFields f;
  f.idx = 901;
  f.co = 3;
  f.refComIdx = 4;
  f.br = 5;
  f.dept = 6;
  f.userNum = 77;
  f.employeeNum = u"E-77";
  f.userLogin = u"kim";
  f.userPass = u"s3cret";
  f.uname = u"김철수";
  f.nickName = u"chul";
  f.workRole = 2;
  f.sessionToken = u"tok-abc";
  f.tel = u"02-1";
  f.inlineTel = u"301";
  f.mobile = u"010-2";
  f.email = u"kim@example.com";
  f.isValid = 1;
  f.accessLevel = 80;
  f.officePos = 9;
  f.officePosName = u"Lead";
  f.description = u"desc";
  f.designation = 12;
  f.location = 13;
  f.hireState = 1;
  f.hireType = 2;
  f.hireDate = SYSTEMTIME{2020, 3, 0, 2, 0, 0, 0, 0};
  f.birthDate = SYSTEMTIME{1990, 12, 0, 31, 0, 0, 0, 0};
  f.lunarBirthday = 1;
  f.payRate = 12.5;
  f.payType = u"hour";
  f.status = u"ok";
  f.workStartTime = SYSTEMTIME{0, 0, 0, 0, 9, 30, 15, 0};
  f.regDate = SYSTEMTIME{2024, 1, 0, 5, 0, 0, 0, 0};
  f.profileImgPath = u"/img/p.png";
  f.workingDays = 5;
  f.workingYears = 4;
  f.tardyAllowSeconds = 600;
  f.workEndTime = SYSTEMTIME{0, 0, 0, 0, 18, 0, 0, 0};
  f.authState = 3;
  f.carNum = u"12가3456";
  f.ssnNum = u"900101-1234567";
  f.passCardNum = u"PC1";
  f.signImgPath = u"/img/s.png";
  f.mapImgPath = u"/img/m.png";
  f.logoImgPath = u"/img/l.png";
  return f;
}

TEST(UserRecord, CellsHoldTheFieldsInOrderAndReadBack) {
  const gelphin::EmployeeFields f = SampleEmployee();
  gelphin::CUserRptCtlRecord row(f, 0);
  ASSERT_EQ(row.GetItemCount(), gelphin::kUserColCount);
  EXPECT_FALSE(row.IsModified());
  EXPECT_EQ(row.GetNumberValue(gelphin::kUserColIdx), 901.0);
  EXPECT_EQ(Caption(row, gelphin::kUserColLogin), "kim");
  EXPECT_EQ(Caption(row, gelphin::kUserColName), "김철수");
  EXPECT_EQ(Caption(row, gelphin::kUserColHireDate), "2020-03-02");
  EXPECT_EQ(Caption(row, gelphin::kUserColResignDate), "");  // absent
  EXPECT_EQ(row.GetOptionsValue(gelphin::kUserColAccessLevel), 80u);
  EXPECT_EQ(row.GetCheckValue(gelphin::kUserColValid), 1);
  EXPECT_EQ(row.GetCheckValue(gelphin::kUserColDeleted), 0);
  EXPECT_EQ(row.GetTimeSeconds(gelphin::kUserColWorkStartTime), 9u * 3600 + 30 * 60 + 15);

  const gelphin::EmployeeFields back = gelphin::ReadEmployeeFields(&row);
  EXPECT_EQ(back.idx, f.idx);
  EXPECT_EQ(back.dept, f.dept);
  EXPECT_EQ(back.userPass, f.userPass);
  EXPECT_EQ(back.sessionToken, f.sessionToken);
  EXPECT_EQ(back.ssnNum, f.ssnNum);
  EXPECT_EQ(back.payRate, f.payRate);
  EXPECT_EQ(back.hireDate.wYear, 2020);
  EXPECT_EQ(back.hireDate.wDay, 2);
  EXPECT_EQ(back.resignDate.wYear, 0);
  EXPECT_EQ(back.workStartTime.wMinute, 30);
  EXPECT_EQ(back.workEndTime.wHour, 18);
  EXPECT_EQ(back.authState, 3);
  EXPECT_EQ(back.logoImgPath, f.logoImgPath);

  // The 49-value constructor builds the same row.
  gelphin::CUserRptCtlRecord listed(
      f.idx, f.co, f.refComIdx, f.br, 0x106, f.userNum, u"E-77", u"kim", u"s3cret", u"김철수", u"chul", 2,
      u"tok-abc", u"02-1", u"301", u"010-2", u"kim@example.com", 1, 0, 80, 9, u"Lead", u"desc", 12, 13, 1, 2,
      &f.hireDate, nullptr, &f.birthDate, 1, 12.5, u"hour", u"ok", &f.workStartTime, nullptr, &f.regDate,
      u"/img/p.png", 5, 4, 600, &f.workEndTime, 3, u"12가3456", u"900101-1234567", u"PC1", u"/img/s.png",
      u"/img/m.png", u"/img/l.png", 1);
  EXPECT_TRUE(listed.IsModified());
  EXPECT_EQ(listed.GetOptionsValue(gelphin::kUserColDept), 6u);  // the low byte counts
  for (int i = 1; i < gelphin::kUserColCount; ++i)
    EXPECT_EQ(U(std::u16string(listed.GetItem(i)->GetCaption(nullptr))), Caption(row, i)) << i;
}

TEST(UserRecord, ButtonsOnlyOnTheImageCellsAndSecretsMasked) {
  gelphin::CUserRptCtlRecord row(SampleEmployee(), 0);
  const std::vector<int> withButton = {gelphin::kUserColProfileImg, gelphin::kUserColSignImg,
                                       gelphin::kUserColMapImg, gelphin::kUserColLogoImg};
  for (int i = 0; i < gelphin::kUserColCount; ++i) {
    const bool expected = std::find(withButton.begin(), withButton.end(), i) != withButton.end();
    EXPECT_EQ(row.GetItem(i)->HasItemControls(), expected) << i;
  }
  // Password, token and social security number never show (so never copy or print) in clear.
  for (int column : {gelphin::kUserColPass, gelphin::kUserColSessionToken, gelphin::kUserColSsnNum}) {
    const std::string caption = Caption(row, column);
    EXPECT_EQ(caption.find_first_not_of('*'), std::string::npos) << column << " " << caption;
    EXPECT_FALSE(caption.empty());
  }
  EXPECT_FALSE(row.GetItem(gelphin::kUserColSessionToken)->IsEditable());
  EXPECT_TRUE(row.GetItem(gelphin::kUserColTel)->IsEditable());
}

}  // namespace
