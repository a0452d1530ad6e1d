// The .pro reader on arbitrary bytes: never a crash, names fit for a file
// name, entries unique and well-formed, every item text escaped.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "qt_project.h"

namespace {

// Aborts on a repeated entry, a missing tab and tag, an empty item or a character that should have
// been escaped.
void CheckEntries(const std::vector<std::string>& entries) {
  std::set<std::string> seen;
  for (const std::string& e : entries) {
    if (!seen.insert(e).second) abort();
    // The searched text is 10 characters long, so open + 10 is where the item starts.
    const size_t open = e.find(" Include=\"");
    if (e.rfind("\t<", 0) != 0 || open == std::string::npos) abort();
    const size_t close = e.find('"', open + 10);
    if (close == std::string::npos || close == open + 10) abort();
    const std::string item = e.substr(open + 10, close - open - 10);
    // Escaping can turn one character into six, as with &quot;, hence the factor of 6 on the line
    // limit.
    if (item.find_first_of("<>'") != std::string::npos || item.size() > 6 * QT_PRO_LINE_MAX) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  qt_pro_info_s info;
  QtProReadText(reinterpret_cast<const char*>(data), size, &info);
  if (info.name.find_first_of("/\\\"") != std::string::npos || info.name.find("..") != std::string::npos) abort();
  // The flag and the name must agree: this fires when a target is claimed with an empty name, or a
  // name is set without the flag.
  if (info.hasTarget == info.name.empty()) abort();
  if (info.name.size() > QT_PRO_LINE_MAX || info.templ.size() > QT_PRO_LINE_MAX) abort();
  if (info.filterEntries.size() > info.projectEntries.size()) abort();
  CheckEntries(info.projectEntries);
  CheckEntries(info.filterEntries);
  return 0;
}
