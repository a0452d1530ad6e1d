#include "business_constraints.h"

#include <iterator>

#include "platform/kits/report/report_model.h"

namespace {

struct Choice {
  long value;
  LPCTSTR caption;
};

int Fill(CXTPReportRecordItemEditOptions* options, const Choice* choices, size_t count, int allowEdit,
         int constraintEdit, int result) {
  if (!options) return 0;
  options->GetConstraints()->RemoveAll();
  for (size_t i = 0; i < count; ++i)
    options->AddConstraint(choices[i].caption, static_cast<DWORD_PTR>(static_cast<DWORD>(choices[i].value)));
  options->m_bConstraintEdit = constraintEdit;
  options->m_bAllowEdit = allowEdit;
  return result;
}

const Choice kApprovalTypes[] = {{0, u"승인/합의"}, {1, u"승인"}, {2, u"합의"}};
const Choice kWorkPositions[] = {{0, u""},      {-20, u"사장"},    {-19, u"지점장"}, {-7, u"CFO"}, {-6, u"CTO"},
                                 {-5, u"본부장"}, {-4, u"연구소장"}, {-3, u"실장"},   {-2, u"팀장"}, {-1, u"조장"}};

}  // namespace

int GfxApprovalTypeConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kApprovalTypes, std::size(kApprovalTypes), allowEdit, constraintEdit, 3);
}

int GfxWorkPositionNameConstraints(CXTPReportRecordItemEditOptions* options, int allowEdit, int constraintEdit) {
  return Fill(options, kWorkPositions, std::size(kWorkPositions), allowEdit, constraintEdit, 10);
}
