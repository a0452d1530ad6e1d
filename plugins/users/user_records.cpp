// The rows of the user management view and the user-count tree.
#include "user_records.h"

namespace gelphin {

CComOrgRptCtlRecord::CComOrgRptCtlRecord(int, int, int, int, int, int, int, int, BYTE, LPCTSTR, LPCTSTR, int, LPCTSTR,
                                         int) {}
CComOrgRptCtlRecord::~CComOrgRptCtlRecord() = default;

CUserRptCtlRecord::CUserRptCtlRecord(int, int, int, int, int, int, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, int,
                                     LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, int, int, int, int, LPCTSTR, LPCTSTR,
                                     int, int, int, int, const SYSTEMTIME*, const SYSTEMTIME*, const SYSTEMTIME*, int,
                                     double, LPCTSTR, LPCTSTR, const SYSTEMTIME*, const SYSTEMTIME*,
                                     const SYSTEMTIME*, LPCTSTR, int, int, int, const SYSTEMTIME*, int, LPCTSTR,
                                     LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, LPCTSTR, int) {}
CUserRptCtlRecord::CUserRptCtlRecord(const EmployeeFields& f, int dirty) { Build(f, dirty); }
CUserRptCtlRecord::~CUserRptCtlRecord() = default;
void CUserRptCtlRecord::Build(const EmployeeFields&, int) {}

EmployeeFields ReadEmployeeFields(CMyReportRecordBase*) { return {}; }

CUserCntTree::CUserCntTree(int depth, int branch, int division, int team, int department, int count)
    : m_nDepth(depth), m_nBranch(branch), m_nDivision(division), m_nTeam(team), m_nDepartment(department),
      m_nCount(count) {}
CUserCntTree::~CUserCntTree() = default;
int CUserCntTree::Compare(const CUserCntTree*) const { return 0; }

int FindUserCount(const CAVLTree<CUserCntTree>&, int, int, int, int, int) { return 0; }

}  // namespace gelphin
