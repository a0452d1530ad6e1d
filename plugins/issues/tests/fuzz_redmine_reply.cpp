// libFuzzer target: one body read by every Redmine reader (current user,
// users, projects, memberships, issues). Checks: no memory fault, no more
// entries than the body has bytes, names within their cut, no entries from a
// document that was refused.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "redmine_io.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  olvesk::redmine_user_s me;
  if (olvesk::ReadRedmineCurrentUser(body, &me) && me.name.size() > olvesk::kRedmineUserNameMax) abort();
  const auto users = olvesk::ReadRedmineUsers(body);
  for (const auto& u : users)
    if (u.id <= 0 || u.name.empty() || u.name.size() > olvesk::kRedmineUserNameMax) abort();
  const auto projects = olvesk::ReadRedmineProjects(body);
  if (!projects.parsed && !projects.projects.empty()) abort();
  const auto members = olvesk::ReadRedmineMemberships(body);
  if (!members.parsed && !members.members.empty()) abort();
  bool parsed = false;
  const auto issues = olvesk::ReadRedmineIssues(body, &parsed);
  if (!parsed && !issues.empty()) abort();
  for (const auto& is : issues)
    if (is.estimated_hours != static_cast<int>(is.estimated_hours_real)) abort();
  if (users.size() + projects.projects.size() + members.members.size() + issues.size() > size) abort();
  return 0;
}
