#pragma once
// Keyword texts of the organisation and member dialogs: the owner view's host
// answers a dotted key in a language; a view without a host (or a host that
// answers nothing) gives the text of the language itself, the English one
// when the Korean one is empty or the language is neither.
#include "db_view_base.h"
#include "platform/base/cstring.h"

namespace gelphin {

// The text of `key` in `language` (below 1: the view's current language),
// asked with `company` as the company index.
CString LookUpDialogText(CDbViewBase* view, DWORD company, LPCTSTR key, LPCTSTR english, LPCTSTR korean,
                         int language);

}  // namespace gelphin
