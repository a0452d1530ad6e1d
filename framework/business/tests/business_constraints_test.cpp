/*
 * Fills choice lists and combo boxes from the fixed tables and from group maps, then reads them
 * back and compares values, texts and order. Both kinds of target are reduced to the same list of
 * value and text pairs, so one expected table can serve several fillers. The tests start from
 * targets with old contents, because a fill must replace and not append. Returned counts, edit
 * flags and the selection are checked apart from the contents, as a count can differ from the
 * number of choices. Null targets must be accepted throughout.
 */
#include "business_constraints.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "member_records.h"
#include "platform/base/codepage.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/report/report_model.h"

namespace {

using Choices = std::vector<std::pair<int, std::string>>;

// The length is taken from the CString itself, so the conversion does not depend on finding a
// terminator.
std::string U8(const CString& s) { return platform::WideToUtf8(std::u16string(s.GetString(), s.GetLength())); }

// Reads the choices back in list order, so that one comparison covers values, texts and order
// together.
Choices ListOf(CXTPReportRecordItemEditOptions* options) {
  Choices out;
  CXTPReportRecordItemConstraints* list = options->GetConstraints();
  for (int i = 0; i < list->GetCount(); ++i) {
    CXTPReportRecordItemConstraint* c = list->GetAt(i);
    // Values are kept as their 32-bit pattern, nothing above it.
    EXPECT_EQ(c->m_dwData >> 32, 0u) << i;
    // The value goes through DWORD to get its sign back: -20 is stored as 0xFFFFFFEC and turns
    // into -20 again as an int.
    out.emplace_back(static_cast<int>(static_cast<DWORD>(c->m_dwData)), U8(c->m_strConstraint));
  }
  return out;
}

// The combo version returns the same type, which lets the project table be compared with a combo
// and an options list alike.
Choices ListOf(CXTPControlComboBox* combo) {
  Choices out;
  for (int i = 0; i < combo->GetCount(); ++i)
    out.emplace_back(static_cast<int>(combo->GetItemData(i)), U8(combo->GetLBText(i)));
  return out;
}

using Filler = std::function<int(CXTPReportRecordItemEditOptions*, int allowEdit, int constraintEdit)>;

// The result is kept apart from the choices because it cannot be derived from them: the day tables
// return 0 with three choices, and the product types return 13 however few are listed.
struct TableCase {
  const char* name;
  Filler fill;
  int result;
  Choices choices;
};

// Nine entries with values 2 to 10. The organize and project fillers share it with the project
// combo, so an edit here changes what is expected of all three.
const Choices kProjectTypes = {{2, "앱 개발"},   {3, "앱 개발(테스트)"}, {4, "일정 관리"},
                               {5, "외주 개발"}, {6, "문서 관리"},       {7, "이력 관리"},
                               {8, "견적 관리"}, {9, "계약 관리"},       {10, "자금 관리"}};

// The base is taken by value, so adding a line for one case leaves the shared table untouched.
Choices With(Choices base, const Choices& more) {
  base.insert(base.end(), more.begin(), more.end());
  return base;
}

// There is no value 7, so from there on value and position differ: 8 stands at index 7 and 9 at
// index 8.
const Choices kPayKorean = {{0, ""},
                            {1, "현금"},
                            {2, "카드-개인"},
                            {3, "카드-법인"},
                            {4, "체크카드-개인"},
                            {5, "체크카드-법인"},
                            {6, "교통카드"},
                            {8, "핸드폰 결제"},
                            {9, "비트코인"}};

// Lambdas bind the extra argument of some fillers, which gives them all one signature. For product
// types that argument is a bit mask: three of its 16 bits, 0x0700, select nothing, so 0xFFFF gives
// 13 choices. The mask 0x8821 has four bits set and gives four choices, in table order. The list
// is built once, on the first call.
const std::vector<TableCase>& Tables() {
  using O = CXTPReportRecordItemEditOptions*;
  static const std::vector<TableCase> cases = {
      {"ApprovalType", GfxApprovalTypeConstraints, 3, {{0, "승인/합의"}, {1, "승인"}, {2, "합의"}}},
      {"EDMApprovalStatus",
       GfxFillEDMApprovalStatusConstraints,
       7,
       {{0, ""}, {1, "신규"}, {2, "진행중"}, {3, "해결"}, {4, "의견/리뷰"}, {5, "완료"}, {6, "반려"}}},
      {"EDMDocReceiptStatus", GfxFillEDMDocReceiptStatusConstraints, 3, {{0, ""}, {1, "제출요망"}, {2, "확인됨"}}},
      {"EDMDocSentStatus",
       GfxFillEDMDocSentStatusConstraints,
       4,
       {{0, ""}, {1, "임시저장"}, {2, "보고됨"}, {8, "리뷰 요청"}}},
      {"EDMDocType",
       GfxFillEDMDocTypeConstraints,
       21,
       {{1, "품의서"},           {2, "지출 결의서"},     {3, "휴가신청서"},       {4, "견적서"},
        {5, "여비교통비"},       {6, "통신비"},          {7, "학자금 신청서"},    {8, "경조금 신청서"},
        {9, "파견수당 신청서"},  {10, "접대비"},         {11, "출장 신청서"},     {12, "외근 신청서"},
        {13, "휴일근무 신청서"}, {14, "야근신청서"},     {15, "복지비 신청서"},   {16, "결근/지각/조퇴 사유서"},
        {17, "업무인수 인계서"}, {18, "교육결과 보고서"}, {19, "용역 계약서"},     {20, "부동산 임대차 계약서"},
        {22, "개발 용역 계약서"}}},
      {"EDMReviewStatus", GfxFillEDMReviewStatusConstraints, 3, {{0, ""}, {1, "요청"}, {2, "리뷰 완료"}}},
      // Six choices, a count of 5.
      {"EmployeeType",
       GfxFillEmployeeTypeConstraints,
       5,
       {{0, ""}, {1, "정규직"}, {2, "비정규직"}, {3, "계약직"}, {4, "일용직"}, {5, "인턴"}}},
      {"ExpenditureCate", GfxFillExpenditureCateConstraints, 3, {{1, "인건비"}, {2, "직접비"}, {3, "간접비"}}},
      {"ExpenditureType",
       GfxFillExpenditureTypeConstraints,
       4,
       {{1, "인건비"}, {2, "재료비"}, {3, "활동/운영비"}, {4, "인증/검증비"}}},
      {"LecDays3", [](O o, int a, int c) { return GfxFillLecDaysToConstraints(o, 3, a, c); }, 0,
       {{30, "30일"}, {60, "60일"}, {90, "90일"}}},
      {"LecDays0", [](O o, int a, int c) { return GfxFillLecDaysToConstraints(o, 0, a, c); }, 0, {}},
      {"LecDaysNegative", [](O o, int a, int c) { return GfxFillLecDaysToConstraints(o, -4, a, c); }, 0, {}},
      {"OrganizeType", [](O o, int a, int c) { return GfxFillOrganizeTypeConstraints(o, 0, a, c); }, 10,
       kProjectTypes},
      {"OrganizeTypeWps", [](O o, int a, int c) { return GfxFillOrganizeTypeConstraints(o, 1, a, c); }, 10,
       With(kProjectTypes, {{11, "WPS 관리"}})},
      {"ProjectType", [](O o, int a, int c) { return GfxFillProjectTypeConstraints(o, 0, a, c); }, 10,
       kProjectTypes},
      {"ProjectTypeWps", [](O o, int a, int c) { return GfxFillProjectTypeConstraints(o, 5, a, c); }, 10,
       With(kProjectTypes, {{11, "WPS 관리"}})},
      {"PayMethodsKorean", [](O o, int a, int c) { return GfxFillPayMethodsConstraints(o, 123, a, c, 2); }, 9,
       kPayKorean},
      {"PayMethodsEnglish",
       [](O o, int a, int c) { return GfxFillPayMethodsConstraints(o, 2, a, c, 1); },
       9,
       {{0, ""},
        {1, "CASH"},
        {2, "Credit Card"},
        {3, "Credit Card-Corp"},
        {4, "Check Card"},
        {5, "Check Card-Corp"},
        {6, "HiPass"},
        {8, "Mobile Payment"},
        {9, "Bit Coin"}}},
      {"ProductTypeAllBits",
       [](O o, int a, int c) { return GfxFillProductTypeToConstraints(o, 0xFFFF, a, c); },
       13,
       {{1, "교과 강의"},
        {10, "컴퓨터 강의"},
        {50, "공무원 시험"},
        {60, "공인중개사"},
        {20, "앱 개발 강의"},
        {250, "제품 생산"},
        {70, "쇼핑몰 상품"},
        {80, "웹툰 이미지"},
        {100, "PAY-PAL"},
        {61, "부동산 매물 영상"},
        {99, "설명 영상"},
        {200, "개인 서류"},
        {210, "법률 관련 서류"}}},
      {"ProductTypeSomeBits",
       [](O o, int a, int c) { return GfxFillProductTypeToConstraints(o, 0x8821, a, c); },
       13,
       {{1, "교과 강의"}, {250, "제품 생산"}, {100, "PAY-PAL"}, {210, "법률 관련 서류"}}},
      {"ProductTypeNoBits", [](O o, int a, int c) { return GfxFillProductTypeToConstraints(o, 0, a, c); }, 13, {}},
      {"ProductTypeUnusedBits", [](O o, int a, int c) { return GfxFillProductTypeToConstraints(o, 0x0700, a, c); },
       13, {}},
      {"TaskPriority", GfxFillTaskPriorityConstraints, 4, {{1, "낮음"}, {2, "일반"}, {3, "높음"}, {4, "긴급"}}},
      {"TaskStatus",
       GfxFillTaskStatusConstraints,
       6,
       {{1, "1.시작안함"}, {2, "2.진행중"}, {3, "3.연기됨"}, {4, "4.취소됨"}, {5, "5.완료"}, {6, "6.검토중"}}},
      {"UserLevelFull",
       [](O o, int a, int c) { return GfxFillUserLevelConstraints(o, 1, a, c); },
       9,
       {{1, "로그인등급"},
        {2, "시험자"},
        {3, "관찰자"},
        {4, "편집자"},
        {6, "할당자"},
        {5, "리포터"},
        {50, "개발자"},
        {80, "매니저"},
        {90, "CEO"}}},
      // Six choices, a count of 7.
      {"UserLevelShort",
       [](O o, int a, int c) { return GfxFillUserLevelConstraints(o, 0, a, c); },
       7,
       {{1, "로그인등급"}, {2, "시험자"}, {3, "관찰자"}, {4, "편집자"}, {6, "할당자"}, {80, "매니저"}}},
      {"UserType", GfxFillUserTypeConstraints, 2, {{1, "회원"}, {2, "직원"}}},
      {"MoneyExpenseType",
       GfxMoneyExpenseTypeConstraints,
       11,
       {{1, "식비"},
        {2, "의료비"},
        {3, "교통비"},
        {4, "교육비"},
        {5, "의류비"},
        {6, "월세"},
        {7, "관리비"},
        {8, "통신비"},
        {9, "급여"},
        {10, "생활비"},
        {11, "기타"}}},
      {"UserAttendanceType",
       GfxUserAttendanceTypeConstraints,
       7,
       {{1, "출석"}, {4, "결석/불참"}, {3, "지각"}, {10, "조퇴"}, {14, "로그인"}, {16, "휴가/휴무"}, {15, "VOD"}}},
      {"WorkPositionName",
       GfxWorkPositionNameConstraints,
       10,
       {{0, ""},
        {-20, "사장"},
        {-19, "지점장"},
        {-7, "CFO"},
        {-6, "CTO"},
        {-5, "본부장"},
        {-4, "연구소장"},
        {-3, "실장"},
        {-2, "팀장"},
        {-1, "조장"}}},
  };
  return cases;
}

// Every table: its choices in order with their values, its count, both flags
// stored as given, a stale list replaced, and null options left alone.
TEST(ConstraintTables, EveryTableFillsItsChoices) {
  for (const TableCase& t : Tables()) {
    // The checks are shared by all tables, so this name is what tells in a failure which table was
    // being filled.
    SCOPED_TRACE(t.name);
    // Without options the count is 0, even for tables that otherwise return a fixed count whatever
    // they list.
    EXPECT_EQ(t.fill(nullptr, 1, 1), 0);

    // A column's options that never had a choice.
    CXTPReportColumn column(0, u"c", 80);
    // The options belong to the column here, so this covers filling them in place and not just a
    // separate object.
    EXPECT_EQ(t.fill(column.GetEditOptions(), 1, 1), t.result);
    EXPECT_EQ(ListOf(column.GetEditOptions()), t.choices);

    CXTPReportRecordItemEditOptions options;
    options.AddConstraint(u"stale", 999);
    // The 5 must be stored as 5. A filler that turned the flag into a plain 0 or 1 would fail
    // below.
    EXPECT_EQ(t.fill(&options, 0, 5), t.result);
    EXPECT_EQ(ListOf(&options), t.choices);
    EXPECT_EQ(options.m_bAllowEdit, 0);
    EXPECT_EQ(options.m_bConstraintEdit, 5);
    // Filled again: the same list, not twice; the flags swap.
    EXPECT_EQ(t.fill(&options, 3, 0), t.result);
    // The second fill starts from a full list. Were the old choices not removed first, each would
    // now be there twice.
    EXPECT_EQ(ListOf(&options), t.choices);
    EXPECT_EQ(options.m_bAllowEdit, 3);
    EXPECT_EQ(options.m_bConstraintEdit, 0);
    // Indexes run in the order of adding.
    for (int i = 0; i < options.GetConstraints()->GetCount(); ++i)
      EXPECT_EQ(options.GetConstraints()->GetAt(i)->GetIndex(), i);
  }
}

// Negative values are found by the DWORD value a cell holds.
TEST(ConstraintTables, NegativeValuesFoundByCellValue) {
  CXTPReportRecordItemEditOptions options;
  GfxWorkPositionNameConstraints(&options, 1, 1);
  // The lookup by value needs the unsigned pattern that a cell holds, so -19 is cast. A filler
  // that stored a sign-extended 64-bit value would not be found this way.
  ASSERT_NE(options.FindConstraint(static_cast<DWORD>(-19)), nullptr);
  EXPECT_EQ(U8(options.FindConstraint(static_cast<DWORD>(-19))->m_strConstraint), "지점장");
  ASSERT_NE(options.FindConstraint(u"조장"), nullptr);
  // The stored value is narrowed to 32 bits before the comparison, so both sides have the same
  // width.
  EXPECT_EQ(static_cast<DWORD>(options.FindConstraint(u"조장")->m_dwData), static_cast<DWORD>(-1));
}

// No separate count is needed as with TableCase: the combo fillers return the number of items they
// added.
struct ComboCase {
  const char* name;
  std::function<int(CXTPControlComboBox*)> fill;
  Choices items;
  int selected;  // index, -1 for none
};

// The combo forms: items and data in order, the selection by value (none for
// a value not in the list), a previous content replaced, the item count.
TEST(ConstraintCombos, PayMethodsAndProjectTypes) {
  // The combo texts are not those of the choice table: the first line reads "*NONE*" instead of
  // being empty, and the texts for 6 and 8 differ too. The two lists therefore cannot be merged.
  const Choices payEnglish = {{0, "*NONE*"},        {1, "CASH"},         {2, "Credit Card"},
                              {3, "Credit Card-Corp"}, {4, "Check Card"},  {5, "Check Card-Corp"},
                              {6, "HiPass Card"},   {8, "Mobile Phone"}, {9, "Bit Coin"}};
  Choices payKorean = kPayKorean;
  // Only the first text differs from the Korean choice table, so a copy is changed and the shared
  // constant stays as it is.
  payKorean[0].second = "*NONE*";
  // The selection is asked for by value and checked by index. Payment 9 is at index 8 because 7 is
  // missing, and asking for 7 selects nothing. Project types start at 2, so 4 is at index 2, and
  // 11 is found at index 9 only when the extra line is switched on.
  const std::vector<ComboCase> cases = {
      {"PayKoreanSelect6", [](CXTPControlComboBox* c) { return GfxFillPayMethodsToCombo(c, 6, 0, 2); }, payKorean,
       6},
      {"PayKoreanSelect9", [](CXTPControlComboBox* c) { return GfxFillPayMethodsToCombo(c, 9, 77, 2); },
       payKorean, 8},
      {"PayEnglishSelectNone", [](CXTPControlComboBox* c) { return GfxFillPayMethodsToCombo(c, 0, 0, 0); },
       payEnglish, 0},
      {"PayEnglishNoSeven", [](CXTPControlComboBox* c) { return GfxFillPayMethodsToCombo(c, 7, 0, 1); }, payEnglish,
       -1},
      {"ProjectTypes", [](CXTPControlComboBox* c) { return GfxFillProjectTypesToCombo(c, 4, 0); }, kProjectTypes,
       2},
      {"ProjectTypesNoWps", [](CXTPControlComboBox* c) { return GfxFillProjectTypesToCombo(c, 11, 0); },
       kProjectTypes, -1},
      {"ProjectTypesWps", [](CXTPControlComboBox* c) { return GfxFillProjectTypesToCombo(c, 11, 1); },
       With(kProjectTypes, {{11, "WPS 관리"}}), 9},
  };
  for (const ComboCase& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(t.fill(nullptr), 0);
    CXTPControlComboBox combo;
    combo.AddString(u"old");
    // The old line is selected on purpose. In the cases that expect -1, a selection left over from
    // before the fill would show up.
    combo.SetCurSel(0);
    EXPECT_EQ(t.fill(&combo), static_cast<int>(t.items.size()));
    EXPECT_EQ(ListOf(&combo), t.items);
    EXPECT_EQ(combo.GetCurSel(), t.selected);
  }
}

// The map owns records made with calloc, and TearDown releases them. Tests only add groups and
// leave the freeing to the fixture.
class GroupsToConstraints : public ::testing::Test {
 protected:
  void Put(int index, const char16_t* name) {
    // The zeroed memory leaves the text pointers null, so a group put in without a name has a null
    // name and not an empty one.
    auto* g = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
    g->idx = static_cast<uint32_t>(index);
    if (name) {
      // The count includes the terminator, which the copy below therefore carries along.
      const size_t n = std::char_traits<char16_t>::length(name) + 1;
      g->text[GROUP_INFO_TEXT_NAME] = static_cast<TCHAR*>(std::malloc(n * sizeof(TCHAR)));
      std::memcpy(g->text[GROUP_INFO_TEXT_NAME], name, n * sizeof(TCHAR));
    }
    // An index must be used once per test: a second record under the same index would replace the
    // pointer and leave the first one unfreed.
    groups_[index] = g;
  }
  void TearDown() override {
    for (auto& [index, g] : groups_) {
      // The contents are cleared first, while the record that points to them still exists.
      GfxGroupInfoClear(g);
      std::free(g);
    }
  }
  // A std::map is sorted by key, so groups put in as 9, 2, 5 are visited as 2, 5, 9. The expected
  // order of lines rests on that.
  std::map<int, group_info_s*> groups_;
};

// Groups in index order as choices and combo items, the first text on top,
// the selected value, the first index handed back.
TEST_F(GroupsToConstraints, FillsListAndCombo) {
  Put(9, u"영업팀");
  Put(2, u"개발팀");
  Put(5, nullptr);  // a group without a name shows an empty line
  CXTPReportRecordItemEditOptions options;
  options.AddConstraint(u"stale", 1);
  CXTPControlComboBox combo;
  combo.AddString(u"old");
  // A value that no group has, so the checks can tell whether the call wrote the index at all.
  DWORD first = 77;
  // The result counts the groups and leaves out the extra top line: 3, while the combo has four
  // lines.
  EXPECT_EQ(GfxFillGroupsToConstraints(&options, &groups_, &combo, u"전체", 9, &first, 0, 1), 3);
  EXPECT_EQ(ListOf(&options), (Choices{{2, "개발팀"}, {5, ""}, {9, "영업팀"}}));
  EXPECT_EQ(ListOf(&combo), (Choices{{0, "전체"}, {2, "개발팀"}, {5, ""}, {9, "영업팀"}}));
  // Group 9 is third among the groups, and the line on top moves it from index 2 to index 3.
  EXPECT_EQ(combo.GetCurSel(), 3);
  EXPECT_EQ(first, 2u);
  EXPECT_EQ(options.m_bAllowEdit, 0);
  EXPECT_EQ(options.m_bConstraintEdit, 1);

  // No first text, a value no group has: nothing selected; no combo, no first-index place.
  EXPECT_EQ(GfxFillGroupsToConstraints(&options, &groups_, &combo, u"", 4, &first, 1, 0), 3);
  EXPECT_EQ(ListOf(&combo), (Choices{{2, "개발팀"}, {5, ""}, {9, "영업팀"}}));
  EXPECT_EQ(combo.GetCurSel(), -1);
  EXPECT_EQ(GfxFillGroupsToConstraints(&options, &groups_, nullptr, nullptr, 5, nullptr, 1, 0), 3);
  EXPECT_EQ(ListOf(&options).size(), 3u);
  EXPECT_EQ(options.m_bAllowEdit, 1);
  EXPECT_EQ(options.m_bConstraintEdit, 0);
}

TEST_F(GroupsToConstraints, EmptyMapAndNullArguments) {
  CXTPReportRecordItemEditOptions options;
  options.AddConstraint(u"stale", 1);
  CXTPControlComboBox combo;
  combo.AddString(u"old");
  DWORD first = 77;
  // An empty map with a first text: only the first text, selected.
  EXPECT_EQ(GfxFillGroupsToConstraints(&options, &groups_, &combo, u"전체", 0, &first, 1, 1), 0);
  EXPECT_EQ(ListOf(&combo), (Choices{{0, "전체"}}));
  EXPECT_EQ(combo.GetCurSel(), 0);
  EXPECT_TRUE(ListOf(&options).empty());
  // With no group to report, the first index is set to 0 and does not keep the caller's old value.
  EXPECT_EQ(first, 0u);
  // A null map reads as an empty one.
  first = 77;
  EXPECT_EQ(GfxFillGroupsToConstraints(&options, nullptr, &combo, nullptr, 0, &first, 1, 1), 0);
  EXPECT_EQ(combo.GetCount(), 0);
  EXPECT_EQ(first, 0u);
  // Null options: the combo stays as it is, the first index is 0.
  Put(3, u"a");
  combo.AddString(u"kept");
  first = 77;
  // Missing options end the call before the combo is touched, even though there is a group to show
  // and a top line is given. The first index is still reset, so callers can rely on it.
  EXPECT_EQ(GfxFillGroupsToConstraints(nullptr, &groups_, &combo, u"전체", 3, &first, 1, 1), 0);
  EXPECT_EQ(ListOf(&combo), (Choices{{0, "kept"}}));
  EXPECT_EQ(first, 0u);
  EXPECT_EQ(GfxFillGroupsToConstraints(nullptr, &groups_, nullptr, nullptr, 0, nullptr, 1, 1), 0);
}

// Only type 1 depends on the days: 1.0 and 2.5 give the full-day name, while 0.5 and 0.0 give the
// half-day one. Types 2 to 6 have one name each, and the result repeats the type. Anything outside
// 1 to 6 gives -1.
TEST(VacationTypeName, EveryType) {
  struct Case {
    UINT type;
    double days;
    int result;
    const char* text;
  };
  const Case cases[] = {{1, 1.0, 1, "연차"},      {1, 2.5, 1, "연차"},      {1, 0.5, 1, "반차"},
                        {1, 0.0, 1, "반차"},      {2, 0, 2, "월차"},        {3, 1, 3, "인정 휴가"},
                        {4, 1, 4, "청원 휴가"},   {5, 1, 5, "출산 휴가"},   {6, 9, 6, "육아 휴직"},
                        {0, 1, -1, ""},           {7, 1, -1, ""},           {0xFFFFFFFFu, 1, -1, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The function is not told the buffer size, so the caller has to provide enough room. Six is
    // an exact fit: the longest names here have five characters and need one more for the
    // terminator.
    TCHAR buffer[6];
    // The filler makes a missing terminator visible. It also proves that an unknown type writes an
    // empty string and does not leave the buffer alone.
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    EXPECT_EQ(GfxVacationTypeName(c.type, c.days, buffer), c.result);
    EXPECT_EQ(U8(CString(buffer)), c.text);
  }
  // Type 1 is valid, so the -1 comes from the null buffer alone.
  EXPECT_EQ(GfxVacationTypeName(1, 1.0, nullptr), -1);
}

}  // namespace
