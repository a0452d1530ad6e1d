#pragma once
// The web API's menu-list address of a project, shared by the menu download
// and the column-definition dialog's server commands. Internal to the
// framework library.
#include <string>

struct login_info_s;

namespace kv_authoring {

// "http://" (unless the login's api_server names its scheme), the host,
// "api/app/menu-list.aspx" and the query of the user's company, branch and
// project, `prj2`, the application index and `all`, then the login id (ANSI
// code page), user index and type, token, cvc and cvc2; every text
// percent-escaped. Empty when the login names no host.
std::string MenuListUrl(const login_info_s& user, int appIdx, int all, int prj2);

}  // namespace kv_authoring
