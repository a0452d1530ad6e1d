// The rows of the user management view and the user-count tree.
#include "user_records.h"

#include <string>

#include "my_report_items.h"
#include "report_cell_buttons.h"

namespace gelphin {
namespace {

LPCTSTR OrEmpty(LPCTSTR text) { return text ? text : u""; }

CXTPReportRecordItem* TextCell(CXTPReportRecord* row, LPCTSTR text) {
  return row->AddItem(new CXTPReportRecordItemText(OrEmpty(text)));
}
CXTPReportRecordItem* NumberCell(CXTPReportRecord* row, double value) {
  return row->AddItem(new CMyReportRecordItemNumber(value, 0, u"%.0lf", u"", 0xE0E0E0));
}
CXTPReportRecordItem* CheckCell(CXTPReportRecord* row, int value) {
  return row->AddItem(new CMyReportRecordItemCheck(static_cast<BYTE>(value)));
}
CXTPReportRecordItem* OptionCell(CXTPReportRecord* row, int value) {
  return row->AddItem(new CMyRecItemOptions(static_cast<BYTE>(value)));
}
CXTPReportRecordItem* DateCell(CXTPReportRecord* row, const SYSTEMTIME* time) {
  return row->AddItem(new CMyReportRecordItemDate(time, u"%Y-%m-%d"));
}
CXTPReportRecordItem* TimeCell(CXTPReportRecord* row, const SYSTEMTIME* time) {
  return row->AddItem(new CMyReportRecordItemTimeNum(time, 1, 0xE0E0E0));
}
// A secret: shown masked in every column, and so copied and printed masked.
CXTPReportRecordItem* SecretCell(CXTPReportRecord* row, LPCTSTR text) {
  auto* cell = new CMyReportRecordItemPassword(OrEmpty(text), 0.0);
  cell->SetMaskAlways(TRUE);  // whatever the column's edit style: the print and the screen show the mask
  return row->AddItem(cell);
}
// The "..." button of a cell.
void AddDotsButton(CXTPReportRecordItem* cell) { REPORT_CELL_ADD_BUTTON(cell, u"...", 0, 22, 0, 2, 1); }

const SYSTEMTIME* OrNull(const SYSTEMTIME& t) {
  const bool absent = t.wYear == 0 && t.wMonth == 0 && t.wDay == 0 && t.wHour == 0 && t.wMinute == 0 &&
                      t.wSecond == 0;
  return absent ? nullptr : &t;
}
SYSTEMTIME OrAbsent(const SYSTEMTIME* t) { return t ? *t : SYSTEMTIME{}; }
std::u16string Str(LPCTSTR text) { return OrEmpty(text); }

}  // namespace

// ---- organisation rows

CComOrgRptCtlRecord::CComOrgRptCtlRecord(int n1, int n2, int n3, int n4, int n5, int n6, int n7, int n8, BYTE check,
                                         LPCTSTR title, LPCTSTR tel, int managerIdx, LPCTSTR managerName,
                                         int dirty) {
  ReserveItems(kOrgColCount);
  TextCell(this, u"");
  for (int n : {n1, n2, n3, n4, n5, n6, n7, n8}) NumberCell(this, n);
  CheckCell(this, check);
  TextCell(this, title);
  TextCell(this, tel);
  NumberCell(this, managerIdx);
  AddDotsButton(TextCell(this, managerName));
  SetModified(dirty, 0, -1);
}

CComOrgRptCtlRecord::~CComOrgRptCtlRecord() = default;

// ---- employee rows

CUserRptCtlRecord::CUserRptCtlRecord(
    int idx, int co, int refComIdx, int br, int dept, int userNum, LPCTSTR employeeNum, LPCTSTR userLogin,
    LPCTSTR userPass, LPCTSTR uname, LPCTSTR nickName, int workRole, LPCTSTR sessionToken, LPCTSTR tel,
    LPCTSTR inlineTel, LPCTSTR mobile, LPCTSTR email, int isValid, int isDeleted, int accessLevel, int officePos,
    LPCTSTR officePosName, LPCTSTR description, int designation, int location, int hireState, int hireType,
    const SYSTEMTIME* hireDate, const SYSTEMTIME* resignDate, const SYSTEMTIME* birthDate, int lunarBirthday,
    double payRate, LPCTSTR payType, LPCTSTR status, const SYSTEMTIME* workStartTime, const SYSTEMTIME* deleteDate,
    const SYSTEMTIME* regDate, LPCTSTR profileImgPath, int workingDays, int workingYears, int tardyAllowSeconds,
    const SYSTEMTIME* workEndTime, int authState, LPCTSTR carNum, LPCTSTR ssnNum, LPCTSTR passCardNum,
    LPCTSTR signImgPath, LPCTSTR mapImgPath, LPCTSTR logoImgPath, int dirty) {
  EmployeeFields f;
  f.idx = idx;
  f.co = co;
  f.refComIdx = refComIdx;
  f.br = br;
  f.dept = static_cast<BYTE>(dept);
  f.userNum = userNum;
  f.employeeNum = Str(employeeNum);
  f.userLogin = Str(userLogin);
  f.userPass = Str(userPass);
  f.uname = Str(uname);
  f.nickName = Str(nickName);
  f.workRole = static_cast<BYTE>(workRole);
  f.sessionToken = Str(sessionToken);
  f.tel = Str(tel);
  f.inlineTel = Str(inlineTel);
  f.mobile = Str(mobile);
  f.email = Str(email);
  f.isValid = isValid;
  f.isDeleted = isDeleted;
  f.accessLevel = static_cast<BYTE>(accessLevel);
  f.officePos = officePos;
  f.officePosName = Str(officePosName);
  f.description = Str(description);
  f.designation = designation;
  f.location = location;
  f.hireState = static_cast<BYTE>(hireState);
  f.hireType = static_cast<BYTE>(hireType);
  f.hireDate = OrAbsent(hireDate);
  f.resignDate = OrAbsent(resignDate);
  f.birthDate = OrAbsent(birthDate);
  f.lunarBirthday = lunarBirthday;
  f.payRate = payRate;
  f.payType = Str(payType);
  f.status = Str(status);
  f.workStartTime = OrAbsent(workStartTime);
  f.deleteDate = OrAbsent(deleteDate);
  f.regDate = OrAbsent(regDate);
  f.profileImgPath = Str(profileImgPath);
  f.workingDays = workingDays;
  f.workingYears = workingYears;
  f.tardyAllowSeconds = tardyAllowSeconds;
  f.workEndTime = OrAbsent(workEndTime);
  f.authState = static_cast<BYTE>(authState);
  f.carNum = Str(carNum);
  f.ssnNum = Str(ssnNum);
  f.passCardNum = Str(passCardNum);
  f.signImgPath = Str(signImgPath);
  f.mapImgPath = Str(mapImgPath);
  f.logoImgPath = Str(logoImgPath);
  Build(f, dirty);
}

CUserRptCtlRecord::CUserRptCtlRecord(const EmployeeFields& f, int dirty) { Build(f, dirty); }

CUserRptCtlRecord::~CUserRptCtlRecord() = default;

void CUserRptCtlRecord::Build(const EmployeeFields& f, int dirty) {
  ReserveItems(kUserColCount);
  TextCell(this, u"");
  NumberCell(this, f.idx);
  NumberCell(this, f.co);
  NumberCell(this, f.refComIdx);
  NumberCell(this, f.br);
  OptionCell(this, f.dept);
  NumberCell(this, f.userNum);
  TextCell(this, f.employeeNum.c_str());
  TextCell(this, f.userLogin.c_str());
  SecretCell(this, f.userPass.c_str());
  TextCell(this, f.uname.c_str());
  TextCell(this, f.nickName.c_str());
  OptionCell(this, f.workRole);
  // The member's session token: masked and never edited in the list.
  SecretCell(this, f.sessionToken.c_str())->SetEditable(FALSE);
  TextCell(this, f.tel.c_str());
  TextCell(this, f.inlineTel.c_str());
  TextCell(this, f.mobile.c_str());
  TextCell(this, f.email.c_str());
  CheckCell(this, f.isValid);
  CheckCell(this, f.isDeleted);
  OptionCell(this, f.accessLevel);
  NumberCell(this, f.officePos);
  TextCell(this, f.officePosName.c_str());
  TextCell(this, f.description.c_str());
  NumberCell(this, f.designation);
  NumberCell(this, f.location);
  OptionCell(this, f.hireState);
  OptionCell(this, f.hireType);
  DateCell(this, OrNull(f.hireDate));
  DateCell(this, OrNull(f.resignDate));
  DateCell(this, OrNull(f.birthDate));
  CheckCell(this, f.lunarBirthday);
  NumberCell(this, f.payRate);
  TextCell(this, f.payType.c_str());
  TextCell(this, f.status.c_str());
  TimeCell(this, OrNull(f.workStartTime));
  DateCell(this, OrNull(f.deleteDate));
  DateCell(this, OrNull(f.regDate));
  AddDotsButton(TextCell(this, f.profileImgPath.c_str()));
  NumberCell(this, f.workingDays);
  NumberCell(this, f.workingYears);
  NumberCell(this, f.tardyAllowSeconds);
  TimeCell(this, OrNull(f.workEndTime));
  OptionCell(this, f.authState);
  TextCell(this, f.carNum.c_str());
  SecretCell(this, f.ssnNum.c_str());
  TextCell(this, f.passCardNum.c_str());
  AddDotsButton(TextCell(this, f.signImgPath.c_str()));
  AddDotsButton(TextCell(this, f.mapImgPath.c_str()));
  AddDotsButton(TextCell(this, f.logoImgPath.c_str()));
  SetModified(dirty, 0, -1);
}

namespace {

std::u16string TextOf(CMyReportRecordBase* rec, int column) { return rec->GetTextValue(column).GetString(); }
int IntOf(CMyReportRecordBase* rec, int column) { return static_cast<int>(rec->GetNumberValue(column)); }
BYTE ByteOf(CMyReportRecordBase* rec, int column) { return static_cast<BYTE>(rec->GetOptionsValue(column)); }
SYSTEMTIME DateOf(CMyReportRecordBase* rec, int column) {
  SYSTEMTIME st{};
  rec->GetDateValue(column, st);
  return st;
}
SYSTEMTIME TimeOf(CMyReportRecordBase* rec, int column) {
  const DWORD seconds = rec->GetTimeSeconds(column);
  SYSTEMTIME st{};
  st.wHour = static_cast<WORD>(seconds / 3600);
  st.wMinute = static_cast<WORD>(seconds / 60 % 60);
  st.wSecond = static_cast<WORD>(seconds % 60);
  return st;
}

}  // namespace

EmployeeFields ReadEmployeeFields(CMyReportRecordBase* rec) {
  EmployeeFields f;
  if (!rec || rec->GetItemCount() < kUserColCount) return f;
  f.idx = IntOf(rec, kUserColIdx);
  f.co = IntOf(rec, kUserColCo);
  f.refComIdx = IntOf(rec, kUserColRefComIdx);
  f.br = IntOf(rec, kUserColBr);
  f.dept = ByteOf(rec, kUserColDept);
  f.userNum = IntOf(rec, kUserColUserNum);
  f.employeeNum = TextOf(rec, kUserColEmployeeNum);
  f.userLogin = TextOf(rec, kUserColLogin);
  f.userPass = TextOf(rec, kUserColPass);
  f.uname = TextOf(rec, kUserColName);
  f.nickName = TextOf(rec, kUserColNickName);
  f.workRole = ByteOf(rec, kUserColWorkRole);
  f.sessionToken = TextOf(rec, kUserColSessionToken);
  f.tel = TextOf(rec, kUserColTel);
  f.inlineTel = TextOf(rec, kUserColInlineTel);
  f.mobile = TextOf(rec, kUserColMobile);
  f.email = TextOf(rec, kUserColEmail);
  f.isValid = rec->GetCheckValue(kUserColValid);
  f.isDeleted = rec->GetCheckValue(kUserColDeleted);
  f.accessLevel = ByteOf(rec, kUserColAccessLevel);
  f.officePos = IntOf(rec, kUserColOfficePos);
  f.officePosName = TextOf(rec, kUserColOfficePosName);
  f.description = TextOf(rec, kUserColDescription);
  f.designation = IntOf(rec, kUserColDesignation);
  f.location = IntOf(rec, kUserColLocation);
  f.hireState = ByteOf(rec, kUserColHireState);
  f.hireType = ByteOf(rec, kUserColHireType);
  f.hireDate = DateOf(rec, kUserColHireDate);
  f.resignDate = DateOf(rec, kUserColResignDate);
  f.birthDate = DateOf(rec, kUserColBirthDate);
  f.lunarBirthday = rec->GetCheckValue(kUserColLunarBirthday);
  f.payRate = rec->GetNumberValue(kUserColPayRate);
  f.payType = TextOf(rec, kUserColPayType);
  f.status = TextOf(rec, kUserColStatus);
  f.workStartTime = TimeOf(rec, kUserColWorkStartTime);
  f.deleteDate = DateOf(rec, kUserColDeleteDate);
  f.regDate = DateOf(rec, kUserColRegDate);
  f.profileImgPath = TextOf(rec, kUserColProfileImg);
  f.workingDays = IntOf(rec, kUserColWorkingDays);
  f.workingYears = IntOf(rec, kUserColWorkingYears);
  f.tardyAllowSeconds = IntOf(rec, kUserColTardyAllowSeconds);
  f.workEndTime = TimeOf(rec, kUserColWorkEndTime);
  f.authState = ByteOf(rec, kUserColAuthState);
  f.carNum = TextOf(rec, kUserColCarNum);
  f.ssnNum = TextOf(rec, kUserColSsnNum);
  f.passCardNum = TextOf(rec, kUserColPassCardNum);
  f.signImgPath = TextOf(rec, kUserColSignImg);
  f.mapImgPath = TextOf(rec, kUserColMapImg);
  f.logoImgPath = TextOf(rec, kUserColLogoImg);
  return f;
}

// ---- user counts

CUserCntTree::CUserCntTree(int depth, int branch, int division, int team, int department, int count)
    : m_nDepth(depth), m_nBranch(branch), m_nDivision(division), m_nTeam(team), m_nDepartment(department),
      m_nCount(count) {}

CUserCntTree::~CUserCntTree() = default;

int CUserCntTree::Compare(const CUserCntTree* other) const {
  const int mine[5] = {m_nDepth, m_nBranch, m_nDivision, m_nTeam, m_nDepartment};
  const int theirs[5] = {other->m_nDepth, other->m_nBranch, other->m_nDivision, other->m_nTeam,
                         other->m_nDepartment};
  for (int i = 0; i < 5; ++i) {
    if (mine[i] < theirs[i]) return 1;
    if (mine[i] > theirs[i]) return -1;
  }
  return 0;
}

int FindUserCount(const CAVLTree<CUserCntTree>& tree, int depth, int branch, int division, int team, int department) {
  const CUserCntTree key(depth, branch, division, team, department, 0);
  const CAVLNode<CUserCntTree>* node = tree.Find(&key);
  return node ? node->m_pEntry->m_nCount : 0;
}

}  // namespace gelphin
