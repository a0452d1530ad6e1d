#pragma once
// Choice lists of the business columns: each filler empties the edit
// options' constraint list, adds its choices in order, sets the
// constraint-edit and then the allow-edit flag, and returns the list's count.
// Null options do nothing and return 0.
#include "brennic_api.h"
#include "platform/base/types.h"

class CXTPReportRecordItemEditOptions;

// 0 "승인/합의", 1 "승인", 2 "합의"; returns 3.
BRENNIC_CAPI int GfxApprovalTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                            int constraintEdit);
// 0 (empty), -20 "사장", -19 "지점장", -7 "CFO", -6 "CTO", -5 "본부장",
// -4 "연구소장", -3 "실장", -2 "팀장", -1 "조장"; returns 10.
BRENNIC_CAPI int GfxWorkPositionNameConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit,
                                                int constraintEdit);
