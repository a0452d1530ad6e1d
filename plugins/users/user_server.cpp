// The user management view's requests and reply parsers.
#include "user_server.h"

namespace gelphin {

UserServerSettings MakeUserServerSettings(const app_run_setting_s*) { return {}; }
int CheckReply(int, int, std::string_view, std::u16string*) { return kReplyFailed; }
int ParseEmployeeList(std::string_view, std::vector<EmployeeFields>*) { return kReplyFailed; }
int ParseDeptList(std::string_view, DeptListReply*) { return kReplyFailed; }
int ParseEmployeeUp(std::string_view, EmployeeUpReply*) { return kReplyFailed; }
CComOrgRptCtlRecord* BuildOrgTree(const DeptListReply&, int, const std::u16string&, int*) { return nullptr; }

UserServerSync::UserServerSync(UserServerSettings settings, const login_info_s* login)
    : m_settings(std::move(settings)), m_pLoginInfo(login) {}
std::string UserServerSync::MakeUrl(std::u16string_view) const { return {}; }
std::string UserServerSync::DeleteUrl() const { return {}; }
int UserServerSync::FetchDeptList(CURL*, const SYSTEMTIME*, const SYSTEMTIME*, DeptListReply*) const {
  return kReplyFailed;
}
int UserServerSync::FetchEmployeeList(CURL*, int, int, const SYSTEMTIME*, const SYSTEMTIME*,
                                      std::vector<EmployeeFields>*) const {
  return kReplyFailed;
}
int UserServerSync::UploadEmployee(CURL*, const EmployeeFields&, EmployeeUpReply*) const { return 0; }
int UserServerSync::DeleteEmployees(CMyReportCtrl*, bool, int* deleted, int* failed) const {
  if (deleted) *deleted = 0;
  if (failed) *failed = 0;
  return 0;
}
int UserServerSync::Post(CURL*, std::u16string_view, curl_mime*, std::string*, int*) const { return kReplyFailed; }

}  // namespace gelphin
