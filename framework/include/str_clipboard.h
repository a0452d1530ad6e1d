#pragma once
// Texts to and from the clipboard, for the list and table exports and the
// edit commands.
//
// Each function opens the clipboard for the owner window (may be null) and
// closes it again on every path; they give 0 (or an empty text) when the
// clipboard could not be opened (another caller holds it open).
//   - StrCopyTextToClipboard: empties the clipboard and puts the text as
//     Unicode text (CF_UNICODETEXT); an empty text puts an empty text, a null
//     text gives 0 and leaves the clipboard alone. 1 when placed.
//   - StrCopyHTMLToClipboard: empties the clipboard and puts the fragment,
//     converted to UTF-8, in the registered "HTML Format" as the window
//     layer's CF_HTML record (platform::ui::MakeCfHtml). No plain text goes with it. A null or empty text
//     gives 0 and leaves the clipboard alone.
//   - StrGetTextFromClipboard2: the clipboard's Unicode text as a new malloc
//     text in *out (the caller frees it) and its length; null and 0 when the
//     clipboard holds no text or an empty one. With emptyAfter the clipboard
//     is emptied once a text was found.
//   - StrGetTextFromClipboard: the same text as a string (empty when none).
#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

BRENNIC_CAPI int StrCopyTextToClipboard(const TCHAR* text, HWND owner);
BRENNIC_CAPI int StrCopyHTMLToClipboard(const TCHAR* html, HWND owner);
BRENNIC_CAPI int StrGetTextFromClipboard2(TCHAR** out, HWND owner, BOOL emptyAfter);
BRENNIC_API CString StrGetTextFromClipboard(HWND owner, BOOL emptyAfter);
