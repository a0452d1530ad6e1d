#pragma once
// The fixed vocabularies of the business columns: for each coded field (a
// document type, a task state, a payment method, a work position ...) the
// texts shown for its numbers, in the order the user sees them. Every plug-in
// and dialog fills its report columns and toolbar combo boxes through these
// functions so that one number always shows one text.
//
// Constraint fillers take the column's edit options first and the allow-edit
// and constraint-edit flags last (stored unchanged, constraint-edit first).
// Each empties the constraint list, adds its choices in order and returns the
// count of its table, a constant that for some tables is not the number of
// choices added (stated below). Null options do nothing and return 0.
// Choice values are stored as their 32-bit pattern (-20 as 0xFFFFFFEC), the
// form a cell's DWORD value takes, so FindConstraint(DWORD(v)) finds them.
//
// Texts are UTF-16; an empty text is a choice of its own. Language code 2 is
// Korean, any other value English (only the payment methods have both).
#include <map>

#include "brennic_api.h"
#include "platform/base/types.h"

class CXTPReportRecordItemEditOptions;
class CXTPControlComboBox;
struct group_info_s;

// 0 "승인/합의", 1 "승인", 2 "합의"; returns 3.
BRENNIC_CAPI int GfxApprovalTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                            int constraintEdit);
// 0 (empty), 1 "신규", 2 "진행중", 3 "해결", 4 "의견/리뷰", 5 "완료", 6 "반려"; returns 7.
BRENNIC_CAPI int GfxFillEDMApprovalStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                     int constraintEdit);
// 0 (empty), 1 "제출요망", 2 "확인됨"; returns 3.
BRENNIC_CAPI int GfxFillEDMDocReceiptStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                       int constraintEdit);
// 0 (empty), 1 "임시저장", 2 "보고됨", 8 "리뷰 요청"; returns 4.
BRENNIC_CAPI int GfxFillEDMDocSentStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                    int constraintEdit);
// The 21 document types 1 "품의서" .. 20 "부동산 임대차 계약서" and 22
// "개발 용역 계약서" (there is no 21); returns 21.
BRENNIC_CAPI int GfxFillEDMDocTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                              int constraintEdit);
// 0 (empty), 1 "요청", 2 "리뷰 완료"; returns 3.
BRENNIC_CAPI int GfxFillEDMReviewStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                   int constraintEdit);
// 0 (empty), 1 "정규직", 2 "비정규직", 3 "계약직", 4 "일용직", 5 "인턴": six
// choices; returns 5.
BRENNIC_CAPI int GfxFillEmployeeTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                int constraintEdit);
// 1 "인건비", 2 "직접비", 3 "간접비"; returns 3.
BRENNIC_CAPI int GfxFillExpenditureCateConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                   int constraintEdit);
// 1 "인건비", 2 "재료비", 3 "활동/운영비", 4 "인증/검증비"; returns 4.
BRENNIC_CAPI int GfxFillExpenditureTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                   int constraintEdit);
// For i = 1 .. count the value 30 * i with the text "<value>일" (30일, 60일,
// ...); nothing for a count of 0 or less. Returns 0.
BRENNIC_CAPI int GfxFillLecDaysToConstraints(CXTPReportRecordItemEditOptions* options, int count, int allowEdit,
                                             int constraintEdit);
// The project types 2 "앱 개발" .. 10 "자금 관리", and with `wps` 11 "WPS 관리".
// Both return 10, with or without the WPS choice.
BRENNIC_CAPI int GfxFillOrganizeTypeConstraints(CXTPReportRecordItemEditOptions* options, int wps, int allowEdit,
                                                int constraintEdit);
BRENNIC_CAPI int GfxFillProjectTypeConstraints(CXTPReportRecordItemEditOptions* options, int wps, int allowEdit,
                                               int constraintEdit);
// 0 (empty) and the payment methods 1 .. 6, 8, 9 (no 7) in Korean for
// language 2, else in English ("CASH" ... "HiPass", "Mobile Payment", "Bit
// Coin"). `unused` is not read. Returns 9.
BRENNIC_CAPI int GfxFillPayMethodsConstraints(CXTPReportRecordItemEditOptions* options, int unused, int allowEdit,
                                              int constraintEdit, int language);
// One choice per set bit of the product mask, bits 0 to 7 and 11 to 15 in
// bit order (bit 0: 1 "교과 강의" ... bit 15: 210 "법률 관련 서류"); bits 8 to
// 10 add nothing. Returns 13 whatever the mask.
BRENNIC_CAPI int GfxFillProductTypeToConstraints(CXTPReportRecordItemEditOptions* options, WORD mask,
                                                 int allowEdit, int constraintEdit);
// 1 "낮음", 2 "일반", 3 "높음", 4 "긴급"; returns 4.
BRENNIC_CAPI int GfxFillTaskPriorityConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                int constraintEdit);
// 1 "1.시작안함" .. 6 "6.검토중"; returns 6.
BRENNIC_CAPI int GfxFillTaskStatusConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                              int constraintEdit);
// 1 "로그인등급", 2 "시험자", 3 "관찰자", 4 "편집자", 6 "할당자"; then with
// `full` 5 "리포터", 50 "개발자", 80 "매니저", 90 "CEO" (returns 9), without
// it only 80 "매니저" (six choices; returns 7).
BRENNIC_CAPI int GfxFillUserLevelConstraints(CXTPReportRecordItemEditOptions* options, int full, int allowEdit,
                                             int constraintEdit);
// 1 "회원", 2 "직원"; returns 2.
BRENNIC_CAPI int GfxFillUserTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                            int constraintEdit);
// 1 "식비" .. 11 "기타"; returns 11.
BRENNIC_CAPI int GfxMoneyExpenseTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                int constraintEdit);
// 1 "출석", 4 "결석/불참", 3 "지각", 10 "조퇴", 14 "로그인", 16 "휴가/휴무",
// 15 "VOD"; returns 7.
BRENNIC_CAPI int GfxUserAttendanceTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                  int constraintEdit);
// 0 (empty), -20 "사장", -19 "지점장", -7 "CFO", -6 "CTO", -5 "본부장",
// -4 "연구소장", -3 "실장", -2 "팀장", -1 "조장"; returns 10.
BRENNIC_CAPI int GfxWorkPositionNameConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                int constraintEdit);

// The groups of a map (index -> group; the name text, slot
// GROUP_INFO_TEXT_NAME, null shown as empty) as choices with the index as
// value, in index order. With a combo box, the combo is emptied, gets
// `firstText` (value 0, selected) when it is not empty, then every group with
// its index as item data, the group whose index equals `curValue` selected.
// `firstIndex` (may be null) receives the first group's index, 0 for an empty
// or null map. Null options: nothing is filled, not even the combo;
// `firstIndex` gets 0 and the result is 0. Returns the number of groups.
BRENNIC_CAPI int GfxFillGroupsToConstraints(CXTPReportRecordItemEditOptions* options,
                                            std::map<int, group_info_s*>* groups, CXTPControlComboBox* combo,
                                            const TCHAR* firstText, DWORD curValue, DWORD* firstIndex,
                                            int allowEdit, int constraintEdit);

// Empties the combo and adds "*NONE*" (0) and the payment methods with their
// values, Korean for language 2, else English (here 6 is "HiPass Card" and 8
// "Mobile Phone"); the item whose value equals `curValue` is selected, none
// for another value. `unused` is not read. The item count; 0 for a null combo.
BRENNIC_CAPI int GfxFillPayMethodsToCombo(CXTPControlComboBox* combo, int curValue, int unused, int language);
// Empties the combo and adds the project types 2 .. 10, and with `wps` 11
// "WPS 관리"; selects the item whose value equals `curValue`. The item count;
// 0 for a null combo.
BRENNIC_CAPI int GfxFillProjectTypesToCombo(CXTPControlComboBox* combo, int curValue, int wps);

// Writes the text of a vacation type into `buffer` (room for 6 characters)
// and returns the type: 1 "연차" for one day or more, else "반차"; 2 "월차";
// 3 "인정 휴가"; 4 "청원 휴가"; 5 "출산 휴가"; 6 "육아 휴직". Another type
// writes an empty text and returns -1; a null buffer writes nothing and
// returns -1.
BRENNIC_CAPI int GfxVacationTypeName(UINT type, double days, TCHAR* buffer);
