// The login-id suffix list after a login.
#include "login_id_suffixes.h"

#include <algorithm>

namespace {

void ReplaceAll(std::u16string& text, const std::u16string& from, const std::u16string& to) {
  if (from.empty()) return;
  // The search resumes behind the inserted text, so a `to` that contains `from` ("*@a.com;" for
  // "@a.com;") is not found again and the loop ends.
  for (size_t at = text.find(from); at != std::u16string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::u16string KvNextLoginIdSuffixes(const std::u16string& list, const std::u16string& loginId) {
  const size_t at = loginId.find(u'@');
  if (at == std::u16string::npos || list.empty()) return list;
  const std::u16string suffix = loginId.substr(at);
  const bool known = list.find(suffix) != std::u16string::npos;
  std::u16string next = list;
  next.erase(std::remove(next.begin(), next.end(), u'*'), next.end());
  const std::u16string entry = suffix + u";";
  const std::u16string starred = u"*" + entry;
  if (known) {
    ReplaceAll(next, entry, starred);
  } else if (next.size() + starred.size() < 25) {
    // "@a.com;@b.com;" (14) and "*@c.net;" (8) make 22 characters, so the entry is appended.
    next += starred;
  } else {
    const size_t first = next.find(u';');
    // A later "@d.org" would make 21 + 8 = 29, which gives "*@d.org;@b.com;@c.net;".
    next = first == std::u16string::npos ? starred : starred + next.substr(first + 1);
  }
  return next;
}
