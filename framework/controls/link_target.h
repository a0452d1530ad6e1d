#pragma once
// Which link targets the controls hand to the shell: web, file-transfer and
// mail addresses only. A label's text or a button's URL can come from
// settings or a server; a program or document path in it must not be run.
#include "platform/base/types.h"

namespace brennic::controls {

// TRUE when `target` starts with "http:", "https:", "ftp:" or "mailto:"
// (any case) and something follows the colon; FALSE for null and anything else.
BOOL IsOpenableLinkTarget(LPCTSTR target);

}  // namespace brennic::controls
