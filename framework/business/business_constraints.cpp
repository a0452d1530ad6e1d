#include "business_constraints.h"

#include <iterator>
#include <span>

#include "member_records.h"
#include "platform/base/cstring.h"
#include "platform/base/tchar.h"
#include "platform/kits/commandbars/commandbars.h"
#include "platform/kits/report/report_model.h"
#include "toolbar_helpers.h"

namespace {

struct Choice {
  int value;
  LPCTSTR caption;
};

// Choice values keep their 32-bit pattern, the form of a cell's DWORD value.
DWORD_PTR DataOf(int value) { return static_cast<DWORD_PTR>(static_cast<DWORD>(value)); }

void Add(CXTPReportRecordItemEditOptions* options, std::span<const Choice> choices) {
  for (const Choice& c : choices) options->AddConstraint(c.caption, DataOf(c.value));
}

int Finish(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit, int result) {
  options->m_bConstraintEdit = constraintEdit;
  options->m_bAllowEdit = allowEdit;
  return result;
}

int Fill(CXTPReportRecordItemEditOptions* options, std::span<const Choice> choices, int allowEdit,
         int constraintEdit, int result) {
  if (!options) return 0;
  options->GetConstraints()->RemoveAll();
  Add(options, choices);
  return Finish(options, allowEdit, constraintEdit, result);
}

void AddToCombo(CXTPControlComboBox* combo, std::span<const Choice> choices, int curValue) {
  for (const Choice& c : choices) GfxXTPComboBoxAddTextValue(combo, c.caption, DataOf(c.value), curValue);
}

const Choice kApprovalTypes[] = {{0, u"승인/합의"}, {1, u"승인"}, {2, u"합의"}};

const Choice kEdmApprovalStatus[] = {{0, u""},          {1, u"신규"}, {2, u"진행중"}, {3, u"해결"},
                                     {4, u"의견/리뷰"}, {5, u"완료"}, {6, u"반려"}};

const Choice kEdmDocReceiptStatus[] = {{0, u""}, {1, u"제출요망"}, {2, u"확인됨"}};

const Choice kEdmDocSentStatus[] = {{0, u""}, {1, u"임시저장"}, {2, u"보고됨"}, {8, u"리뷰 요청"}};

const Choice kEdmDocTypes[] = {
    {1, u"품의서"},          {2, u"지출 결의서"},          {3, u"휴가신청서"},       {4, u"견적서"},
    {5, u"여비교통비"},      {6, u"통신비"},               {7, u"학자금 신청서"},    {8, u"경조금 신청서"},
    {9, u"파견수당 신청서"}, {10, u"접대비"},              {11, u"출장 신청서"},     {12, u"외근 신청서"},
    {13, u"휴일근무 신청서"}, {14, u"야근신청서"},          {15, u"복지비 신청서"},   {16, u"결근/지각/조퇴 사유서"},
    {17, u"업무인수 인계서"}, {18, u"교육결과 보고서"},     {19, u"용역 계약서"},     {20, u"부동산 임대차 계약서"},
    {22, u"개발 용역 계약서"}};

const Choice kEdmReviewStatus[] = {{0, u""}, {1, u"요청"}, {2, u"리뷰 완료"}};

const Choice kEmployeeTypes[] = {{0, u""},       {1, u"정규직"}, {2, u"비정규직"},
                                 {3, u"계약직"}, {4, u"일용직"}, {5, u"인턴"}};

const Choice kExpenditureCategories[] = {{1, u"인건비"}, {2, u"직접비"}, {3, u"간접비"}};

const Choice kExpenditureTypes[] = {{1, u"인건비"}, {2, u"재료비"}, {3, u"활동/운영비"}, {4, u"인증/검증비"}};

const Choice kProjectTypes[] = {{2, u"앱 개발"},   {3, u"앱 개발(테스트)"}, {4, u"일정 관리"},
                                {5, u"외주 개발"}, {6, u"문서 관리"},       {7, u"이력 관리"},
                                {8, u"견적 관리"}, {9, u"계약 관리"},       {10, u"자금 관리"}};
const Choice kProjectTypeWps[] = {{11, u"WPS 관리"}};

const Choice kPayMethodsKorean[] = {{1, u"현금"},          {2, u"카드-개인"}, {3, u"카드-법인"},
                                    {4, u"체크카드-개인"}, {5, u"체크카드-법인"}, {6, u"교통카드"},
                                    {8, u"핸드폰 결제"},   {9, u"비트코인"}};
// The column list and the combo box differ in the English texts of 6 and 8.
const Choice kPayMethodsEnglish[] = {{1, u"CASH"},       {2, u"Credit Card"},     {3, u"Credit Card-Corp"},
                                     {4, u"Check Card"}, {5, u"Check Card-Corp"}, {6, u"HiPass"},
                                     {8, u"Mobile Payment"}, {9, u"Bit Coin"}};
const Choice kPayMethodsEnglishCombo[] = {{1, u"CASH"},       {2, u"Credit Card"},     {3, u"Credit Card-Corp"},
                                          {4, u"Check Card"}, {5, u"Check Card-Corp"}, {6, u"HiPass Card"},
                                          {8, u"Mobile Phone"}, {9, u"Bit Coin"}};
const Choice kEmptyChoice[] = {{0, u""}};
const Choice kNoneChoice[] = {{0, u"*NONE*"}};

constexpr int kKorean = 2;

struct ProductBit {
  WORD bit;
  Choice choice;
};
const ProductBit kProductTypes[] = {
    {0x0001, {1, u"교과 강의"}},        {0x0002, {10, u"컴퓨터 강의"}},   {0x0004, {50, u"공무원 시험"}},
    {0x0008, {60, u"공인중개사"}},      {0x0010, {20, u"앱 개발 강의"}},  {0x0020, {250, u"제품 생산"}},
    {0x0040, {70, u"쇼핑몰 상품"}},     {0x0080, {80, u"웹툰 이미지"}},   {0x0800, {100, u"PAY-PAL"}},
    {0x1000, {61, u"부동산 매물 영상"}}, {0x2000, {99, u"설명 영상"}},     {0x4000, {200, u"개인 서류"}},
    {0x8000, {210, u"법률 관련 서류"}}};

const Choice kTaskPriorities[] = {{1, u"낮음"}, {2, u"일반"}, {3, u"높음"}, {4, u"긴급"}};

const Choice kTaskStatus[] = {{1, u"1.시작안함"}, {2, u"2.진행중"}, {3, u"3.연기됨"},
                              {4, u"4.취소됨"},   {5, u"5.완료"},   {6, u"6.검토중"}};

const Choice kUserLevels[] = {{1, u"로그인등급"}, {2, u"시험자"}, {3, u"관찰자"}, {4, u"편집자"}, {6, u"할당자"}};
const Choice kUserLevelsFull[] = {{5, u"리포터"}, {50, u"개발자"}, {80, u"매니저"}, {90, u"CEO"}};
const Choice kUserLevelsShort[] = {{80, u"매니저"}};

const Choice kUserTypes[] = {{1, u"회원"}, {2, u"직원"}};

const Choice kMoneyExpenseTypes[] = {{1, u"식비"},   {2, u"의료비"}, {3, u"교통비"}, {4, u"교육비"},
                                     {5, u"의류비"}, {6, u"월세"},   {7, u"관리비"}, {8, u"통신비"},
                                     {9, u"급여"},   {10, u"생활비"}, {11, u"기타"}};

const Choice kAttendanceTypes[] = {{1, u"출석"},   {4, u"결석/불참"}, {3, u"지각"}, {10, u"조퇴"},
                                   {14, u"로그인"}, {16, u"휴가/휴무"}, {15, u"VOD"}};

const Choice kWorkPositions[] = {{0, u""},      {-20, u"사장"},    {-19, u"지점장"}, {-7, u"CFO"}, {-6, u"CTO"},
                                 {-5, u"본부장"}, {-4, u"연구소장"}, {-3, u"실장"},   {-2, u"팀장"}, {-1, u"조장"}};

// Project and organisation types share one list and one count.
int FillProjectTypes(CXTPReportRecordItemEditOptions* options, int wps, int allowEdit, int constraintEdit) {
  if (!options) return 0;
  options->GetConstraints()->RemoveAll();
  Add(options, kProjectTypes);
  if (wps) Add(options, kProjectTypeWps);
  return Finish(options, allowEdit, constraintEdit, 10);
}

}  // namespace

int GfxApprovalTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kApprovalTypes, allowEdit, constraintEdit, 3);
}

int GfxFillEDMApprovalStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kEdmApprovalStatus, allowEdit, constraintEdit, 7);
}

int GfxFillEDMDocReceiptStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                          int constraintEdit) {
  return Fill(options, kEdmDocReceiptStatus, allowEdit, constraintEdit, 3);
}

int GfxFillEDMDocSentStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kEdmDocSentStatus, allowEdit, constraintEdit, 4);
}

int GfxFillEDMDocTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kEdmDocTypes, allowEdit, constraintEdit, 21);
}

int GfxFillEDMReviewStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kEdmReviewStatus, allowEdit, constraintEdit, 3);
}

int GfxFillEmployeeTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kEmployeeTypes, allowEdit, constraintEdit, 5);
}

int GfxFillExpenditureCateConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kExpenditureCategories, allowEdit, constraintEdit, 3);
}

int GfxFillExpenditureTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kExpenditureTypes, allowEdit, constraintEdit, 4);
}

int GfxFillLecDaysToConstraints(CXTPReportRecordItemEditOptions* options, int count, int allowEdit,
                                int constraintEdit) {
  if (!options) return 0;
  options->GetConstraints()->RemoveAll();
  for (long long i = 1; i <= count; ++i) {
    const long long days = 30 * i;
    CString text;
    text.Format(u"%lld일", days);
    options->AddConstraint(text, static_cast<DWORD_PTR>(static_cast<DWORD>(days)));
  }
  return Finish(options, allowEdit, constraintEdit, 0);
}

int GfxFillOrganizeTypeConstraints(CXTPReportRecordItemEditOptions* options, int wps, int allowEdit,
                                   int constraintEdit) {
  return FillProjectTypes(options, wps, allowEdit, constraintEdit);
}

int GfxFillProjectTypeConstraints(CXTPReportRecordItemEditOptions* options, int wps, int allowEdit,
                                  int constraintEdit) {
  return FillProjectTypes(options, wps, allowEdit, constraintEdit);
}

int GfxFillPayMethodsConstraints(CXTPReportRecordItemEditOptions* options, int /*unused*/, int allowEdit,
                                 int constraintEdit, int language) {
  if (!options) return 0;
  options->GetConstraints()->RemoveAll();
  Add(options, kEmptyChoice);
  if (language == kKorean) Add(options, kPayMethodsKorean);
  else Add(options, kPayMethodsEnglish);
  return Finish(options, allowEdit, constraintEdit, 9);
}

int GfxFillProductTypeToConstraints(CXTPReportRecordItemEditOptions* options, WORD mask, int allowEdit,
                                    int constraintEdit) {
  if (!options) return 0;
  options->GetConstraints()->RemoveAll();
  for (const ProductBit& p : kProductTypes)
    if (mask & p.bit) Add(options, {&p.choice, 1});
  return Finish(options, allowEdit, constraintEdit, 13);
}

int GfxFillTaskPriorityConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kTaskPriorities, allowEdit, constraintEdit, 4);
}

int GfxFillTaskStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kTaskStatus, allowEdit, constraintEdit, 6);
}

int GfxFillUserLevelConstraints(CXTPReportRecordItemEditOptions* options, int full, int allowEdit,
                                int constraintEdit) {
  if (!options) return 0;
  options->GetConstraints()->RemoveAll();
  Add(options, kUserLevels);
  if (full) Add(options, kUserLevelsFull);
  else Add(options, kUserLevelsShort);
  return Finish(options, allowEdit, constraintEdit, full ? 9 : 7);
}

int GfxFillUserTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kUserTypes, allowEdit, constraintEdit, 2);
}

int GfxMoneyExpenseTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kMoneyExpenseTypes, allowEdit, constraintEdit, 11);
}

int GfxUserAttendanceTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kAttendanceTypes, allowEdit, constraintEdit, 7);
}

int GfxWorkPositionNameConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kWorkPositions, allowEdit, constraintEdit, 10);
}

int GfxFillGroupsToConstraints(CXTPReportRecordItemEditOptions* options, std::map<int, group_info_s*>* groups,
                               CXTPControlComboBox* combo, const TCHAR* firstText, DWORD curValue,
                               DWORD* firstIndex, int allowEdit, int constraintEdit) {
  if (firstIndex) *firstIndex = 0;
  if (!options) return 0;
  options->GetConstraints()->RemoveAll();
  if (combo) {
    combo->ResetContent();
    if (firstText && *firstText) {
      const int index = combo->AddString(firstText);
      combo->SetItemData(index, 0);
      combo->SetCurSel(index);
    }
  }
  int count = 0;
  DWORD first = 0;
  if (groups) {
    for (const auto& [index, group] : *groups) {
      const TCHAR* name = group ? group->text[GROUP_INFO_TEXT_NAME] : nullptr;
      if (!name) name = u"";
      options->AddConstraint(name, DataOf(index));
      if (combo) GfxXTPComboBoxAddTextValue(combo, name, DataOf(index), static_cast<int>(curValue));
      if (count++ == 0) first = static_cast<DWORD>(index);
    }
  }
  Finish(options, allowEdit, constraintEdit, count);
  if (firstIndex) *firstIndex = first;
  return count;
}

int GfxFillPayMethodsToCombo(CXTPControlComboBox* combo, int curValue, int /*unused*/, int language) {
  if (!combo) return 0;
  combo->ResetContent();
  AddToCombo(combo, kNoneChoice, curValue);
  AddToCombo(combo, language == kKorean ? std::span<const Choice>(kPayMethodsKorean)
                                        : std::span<const Choice>(kPayMethodsEnglishCombo),
             curValue);
  return combo->GetCount();
}

int GfxFillProjectTypesToCombo(CXTPControlComboBox* combo, int curValue, int wps) {
  if (!combo) return 0;
  combo->ResetContent();
  AddToCombo(combo, kProjectTypes, curValue);
  if (wps) AddToCombo(combo, kProjectTypeWps, curValue);
  return combo->GetCount();
}

int GfxVacationTypeName(UINT type, double days, TCHAR* buffer) {
  static const LPCTSTR kNames[] = {u"월차", u"인정 휴가", u"청원 휴가", u"출산 휴가", u"육아 휴직"};
  if (!buffer) return -1;
  LPCTSTR name = u"";
  if (type == 1) name = days >= 1.0 ? u"연차" : u"반차";
  else if (type >= 2 && type <= 6) name = kNames[type - 2];
  tcscpy(buffer, name);
  return type >= 1 && type <= 6 ? static_cast<int>(type) : -1;
}
