#pragma once
// Texts to the clipboard, for the list and table exports.
//
// Both functions open the clipboard for the owner window (may be null),
// empty it, put the one format on it and close it again; they give 1 when
// the text is on the clipboard and 0 when the clipboard could not be opened
// (another caller holds it open) or there was nothing to put.
//   - StrCopyTextToClipboard: the text as Unicode text (CF_UNICODETEXT); an
//     empty text empties the clipboard and puts an empty text, a null text
//     gives 0 and leaves the clipboard alone.
//   - StrCopyHTMLToClipboard: the text (an HTML fragment or a whole page) in
//     the registered "HTML Format" (CF_HTML): converted to UTF-8 and wrapped
//     in the description header ("Version:0.9", StartHTML, EndHTML,
//     StartFragment, EndFragment as eight-digit byte offsets into the UTF-8
//     record) around "<html><body>", "<!--StartFragment-->", the text,
//     "<!--EndFragment-->", "</body>" and "</html>". No plain text goes with
//     it. A null or empty text gives 0 and leaves the clipboard alone.
#include "brennic_api.h"
#include "platform/base/types.h"

BRENNIC_CAPI int StrCopyTextToClipboard(const TCHAR* text, HWND owner);
BRENNIC_CAPI int StrCopyHTMLToClipboard(const TCHAR* html, HWND owner);
