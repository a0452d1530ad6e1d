// libFuzzer target: replies of the employee list, the organisation list and
// the employee upload, parsed into rows and into the organisation tree.
// Checks: no memory fault, no text longer than the reply, no more rows than
// the reply has bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

#include "user_server.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::vector<gelphin::EmployeeFields> rows;
  gelphin::ParseEmployeeList(body, &rows);
  if (rows.size() > size) abort();
  for (const gelphin::EmployeeFields& f : rows) {
    if (f.uname.size() > size || f.userPass.size() > size || f.logoImgPath.size() > size) abort();
    gelphin::CUserRptCtlRecord row(f, 0);
  }
  gelphin::DeptListReply depts;
  gelphin::ParseDeptList(body, &depts);
  if (depts.units.size() + depts.counts.size() > size) abort();
  int unorganized = 0;
  std::unique_ptr<gelphin::CComOrgRptCtlRecord> tree(gelphin::BuildOrgTree(depts, 1, u"co", &unorganized));
  if (!tree) abort();
  gelphin::EmployeeUpReply up;
  gelphin::ParseEmployeeUp(body, &up);
  if (up.errorMsg.size() > size) abort();
  return 0;
}
