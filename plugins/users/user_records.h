#pragma once
// The rows of the user management view: the organisation tree's nodes and the
// employees, and the user counts of the organisation units looked up during
// an organisation fetch. Each row builds all its cells in its constructor.
#include <string>

#include "my_report_record.h"
#include "platform/base/types.h"

namespace gelphin {

// ---- organisation rows

// The cells of an organisation row.
enum OrgColumn {
  kOrgColBlank = 0,
  kOrgColNode,        // node index (the company index for the company and the un-organised row)
  kOrgColCompany,     // company index
  kOrgColBranch,      // branch index
  kOrgColDivision,    // division index (the parent index for a row from the server)
  kOrgColTeam,        // team index
  kOrgColDepartment,  // department index (the node's own index for a row from the server)
  kOrgColKind,        // OrgNodeKind
  kOrgColDepth,       // 0 company, the unit's depth from the server, 5 un-organised, 1 a node added in the view
  kOrgColCheck,
  kOrgColTitle,       // the tree column: the title with the user count in parentheses
  kOrgColTel,
  kOrgColManagerIdx,
  kOrgColManagerName,  // with a "..." button
  kOrgColCount
};
// What an organisation row stands for (cell kOrgColKind).
enum OrgNodeKind { kOrgKindOther = 0, kOrgKindCompany = 1, kOrgKindUnit = 2 };
// The depth of the un-organised row.
inline constexpr int kOrgDepthUnorganized = 5;

class CComOrgRptCtlRecord : public CMyReportRecordBase {
 public:
  // The eight integers fill cells 1 to 8 in order; `dirty` is the row's
  // modified state (0 for rows from the server, 1 for a node added in the view).
  CComOrgRptCtlRecord(int n1, int n2, int n3, int n4, int n5, int n6, int n7, int n8, BYTE check, LPCTSTR title,
                      LPCTSTR tel, int managerIdx, LPCTSTR managerName, int dirty);
  ~CComOrgRptCtlRecord() override;
};

// ---- employee rows

// The values of one employee, in the order of the cells 1 to 49 of an employee
// row (and of an "item" of the employee list). A date or time whose wYear and
// wHour, wMinute, wSecond are all 0 (the default) is absent.
struct EmployeeFields {
  int idx = 0;             // "idx", the member index
  int co = 0;              // "co"
  int refComIdx = 0;       // "ref_com_idx"
  int br = 0;              // "br"
  BYTE dept = 0;           // "dept" (the upload's "dept_idx")
  int userNum = 0;         // "user_num"
  std::u16string employeeNum;   // "employee_num"
  std::u16string userLogin;     // "user_login"
  std::u16string userPass;      // "user_pass"
  std::u16string uname;         // "uname"
  std::u16string nickName;      // "nick_name"
  BYTE workRole = 0;            // "work_role"
  std::u16string sessionToken;  // "session_token"
  std::u16string tel;           // "tel"
  std::u16string inlineTel;     // "inline_tel"
  std::u16string mobile;        // "mobile"
  std::u16string email;         // "email"
  int isValid = 0;              // "is_valid" (the upload's "valid")
  int isDeleted = 0;            // "is_deleted" (the upload's "deleted")
  BYTE accessLevel = 0;         // "access_level"
  int officePos = 0;            // "office_pos"
  std::u16string officePosName;  // "office_pos_name"
  std::u16string description;    // "description"
  int designation = 0;           // "designation"
  int location = 0;              // "location"
  BYTE hireState = 0;            // "hire_state"
  BYTE hireType = 0;             // "hire_type"
  SYSTEMTIME hireDate{};         // "hire_date"
  SYSTEMTIME resignDate{};       // "resign_date"
  SYSTEMTIME birthDate{};        // "birth_date"
  int lunarBirthday = 0;         // "lunar_birthday"
  double payRate = 0;            // "pay_rate"
  std::u16string payType;        // "pay_type"
  std::u16string status;         // "status"
  SYSTEMTIME workStartTime{};    // "work_start_time"
  SYSTEMTIME deleteDate{};       // "delete_date"
  SYSTEMTIME regDate{};          // "reg_date"
  std::u16string profileImgPath;  // "profile_img_path"
  int workingDays = 0;            // "working_days"
  int workingYears = 0;           // "working_years"
  int tardyAllowSeconds = 0;      // "tardy_allow_seconds"
  SYSTEMTIME workEndTime{};       // "work_end_time"
  BYTE authState = 0;             // "auth_state"
  std::u16string carNum;          // "car_num"
  std::u16string ssnNum;          // "ssn_num"
  std::u16string passCardNum;     // "pass_card_num"
  std::u16string signImgPath;     // "sign_img_path"
  std::u16string mapImgPath;      // "map_img_path"
  std::u16string logoImgPath;     // "logo_img_path"
};

// The cells of an employee row (cell n holds the n-th field of EmployeeFields).
enum UserColumn {
  kUserColBlank = 0,
  kUserColIdx, kUserColCo, kUserColRefComIdx, kUserColBr, kUserColDept, kUserColUserNum, kUserColEmployeeNum,
  kUserColLogin, kUserColPass, kUserColName, kUserColNickName, kUserColWorkRole, kUserColSessionToken, kUserColTel,
  kUserColInlineTel, kUserColMobile, kUserColEmail, kUserColValid, kUserColDeleted, kUserColAccessLevel,
  kUserColOfficePos, kUserColOfficePosName, kUserColDescription, kUserColDesignation, kUserColLocation,
  kUserColHireState, kUserColHireType, kUserColHireDate, kUserColResignDate, kUserColBirthDate, kUserColLunarBirthday,
  kUserColPayRate, kUserColPayType, kUserColStatus, kUserColWorkStartTime, kUserColDeleteDate, kUserColRegDate,
  kUserColProfileImg, kUserColWorkingDays, kUserColWorkingYears, kUserColTardyAllowSeconds, kUserColWorkEndTime,
  kUserColAuthState, kUserColCarNum, kUserColSsnNum, kUserColPassCardNum, kUserColSignImg, kUserColMapImg,
  kUserColLogoImg,
  kUserColCount
};

class CUserRptCtlRecord : public CMyReportRecordBase {
 public:
  // The 49 values in the order of the cells 1 to 49 (dates and times may be
  // null: absent), then the row's modified state.
  CUserRptCtlRecord(int idx, int co, int refComIdx, int br, int dept, int userNum, LPCTSTR employeeNum,
                    LPCTSTR userLogin, LPCTSTR userPass, LPCTSTR uname, LPCTSTR nickName, int workRole,
                    LPCTSTR sessionToken, LPCTSTR tel, LPCTSTR inlineTel, LPCTSTR mobile, LPCTSTR email, int isValid,
                    int isDeleted, int accessLevel, int officePos, LPCTSTR officePosName, LPCTSTR description,
                    int designation, int location, int hireState, int hireType, const SYSTEMTIME* hireDate,
                    const SYSTEMTIME* resignDate, const SYSTEMTIME* birthDate, int lunarBirthday, double payRate,
                    LPCTSTR payType, LPCTSTR status, const SYSTEMTIME* workStartTime, const SYSTEMTIME* deleteDate,
                    const SYSTEMTIME* regDate, LPCTSTR profileImgPath, int workingDays, int workingYears,
                    int tardyAllowSeconds, const SYSTEMTIME* workEndTime, int authState, LPCTSTR carNum,
                    LPCTSTR ssnNum, LPCTSTR passCardNum, LPCTSTR signImgPath, LPCTSTR mapImgPath,
                    LPCTSTR logoImgPath, int dirty);
  // The same from one record of values.
  CUserRptCtlRecord(const EmployeeFields& f, int dirty);
  ~CUserRptCtlRecord() override;

 private:
  void Build(const EmployeeFields& f, int dirty);
};

// The values of an employee row read back from its cells (the inverse of the
// constructor; the cells a user edited give their current values).
EmployeeFields ReadEmployeeFields(CMyReportRecordBase* rec);

// ---- user counts by organisation unit

// One user count; depth, branch, division, team and department are the key.
class CUserCntTree {
 public:
  CUserCntTree(int depth, int branch, int division, int team, int department, int count);
  virtual ~CUserCntTree();
  // 1 when this key is the smaller at the first field that differs (in the
  // order depth, branch, division, team, department; signed), -1 when it is
  // the larger, 0 when all five are equal.
  virtual int Compare(const CUserCntTree* other) const;

  int m_nDepth;
  int m_nBranch;
  int m_nDivision;
  int m_nTeam;
  int m_nDepartment;
  int m_nCount;
};

template <class T>
class CAVLNode {
 public:
  explicit CAVLNode(T* entry, CAVLNode* parent = nullptr) : m_pEntry(entry), m_pParent(parent) {}
  // Deletes both children and the entry.
  virtual ~CAVLNode() {
    delete m_pFirst;
    delete m_pSecond;
    delete m_pEntry;
  }
  CAVLNode(const CAVLNode&) = delete;
  CAVLNode& operator=(const CAVLNode&) = delete;

  T* m_pEntry;             // owned
  int m_nBalance = 0;      // -1 the first subtree is the higher, +1 the second
  CAVLNode* m_pParent;
  CAVLNode* m_pFirst = nullptr;   // the larger keys
  CAVLNode* m_pSecond = nullptr;  // the smaller keys
};

// A balanced tree of entries that order themselves with Compare. The first
// subtree of a node holds the larger keys.
template <class T>
class CAVLTree {
 public:
  CAVLTree() = default;
  virtual ~CAVLTree() { Clear(); }
  CAVLTree(const CAVLTree&) = delete;
  CAVLTree& operator=(const CAVLTree&) = delete;

  // The node whose entry equals `key`, null when none.
  virtual CAVLNode<T>* Find(const T* key) const;
  // Takes `entry` (the tree owns it from now on). An entry whose key is
  // already present is deleted and nothing is inserted; false then.
  bool Insert(T* entry);
  // Deletes every node and entry.
  void Clear() {
    delete m_pRoot;
    m_pRoot = nullptr;
  }
  CAVLNode<T>* Root() const { return m_pRoot; }

 private:
  void RotateUp(CAVLNode<T>* child);  // child takes its parent's place
  CAVLNode<T>* m_pRoot = nullptr;
};

// The count kept under the five coordinates, 0 when the tree lacks them.
int FindUserCount(const CAVLTree<CUserCntTree>& tree, int depth, int branch, int division, int team, int department);

}  // namespace gelphin

#include "user_records_avl.inl"
