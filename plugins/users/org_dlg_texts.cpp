// Keyword texts of the user-management dialogs.
#include "org_dlg_texts.h"

#include "vexa_codes.h"

namespace gelphin {

CString LookUpDialogText(CDbViewBase* view, DWORD company, LPCTSTR key, LPCTSTR english, LPCTSTR korean,
                         int language) {
  if (language < 1) language = view ? view->GetCurLanguage() : VEXA_LANG_ENGLISH;
  // The host writes at most this many characters (its keyword text limit).
  TCHAR out[1024] = {};
  long code = 0;
  if (view && view->GetKeywordFromDbByLanguage(company, 0, key, english, korean, 0, language, out, &code, nullptr)) {
    out[1023] = 0;
    if (out[0]) return CString(out);
  }
  if (language == VEXA_LANG_KOREAN && korean && korean[0]) return CString(korean);
  return CString(english ? english : u"");
}

}  // namespace gelphin
