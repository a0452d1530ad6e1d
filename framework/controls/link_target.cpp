// The address schemes a control link may open.
#include "link_target.h"

#include <initializer_list>

namespace brennic::controls {

namespace {
// Case-insensitive ASCII prefix test; returns the length matched or 0.
size_t PrefixLength(LPCTSTR text, const char* prefix) {
  size_t i = 0;
  for (; prefix[i]; ++i) {
    TCHAR c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<TCHAR>(c - u'A' + u'a');
    if (c != static_cast<TCHAR>(prefix[i])) return 0;
  }
  return i;
}
}  // namespace

BOOL IsOpenableLinkTarget(LPCTSTR target) {
  if (!target) return FALSE;
  for (const char* scheme : {"http:", "https:", "ftp:", "mailto:"}) {
    const size_t n = PrefixLength(target, scheme);
    if (n && target[n] != 0) return TRUE;
  }
  return FALSE;
}

}  // namespace brennic::controls
