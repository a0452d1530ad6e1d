#pragma once
// Addresses of the maker's web API and the escaping of query and form values.
//
// An address is base + "/" + path keyword + "." + script extension, then the
// caller's query ("?..."). The base is a run setting with or without a scheme
// ("http://" is put in front when it has none); the extension follows the
// server's script technology:
#include "brennic_api.h"
#include "platform/base/types.h"

enum {
  SCRIPT_TYPE_ASP = 1,   // "asp"
  SCRIPT_TYPE_ASPX = 2,  // "aspx"
  SCRIPT_TYPE_PHP = 3,   // "php"
  SCRIPT_TYPE_JSP = 4,   // "jsp"
  SCRIPT_TYPE_DO = 5,    // "do"; any other type: no extension
};

// Writes the extension of the script type (only its low 8 bits count), behind
// `prefix` when that is not 0; leaves the buffer untouched for other types.
BRENNIC_CAPI void StrGetScriptFileExt(int scriptType, char* out, char prefix);
// Builds the address into `outUrl` (sized by the caller for base + path +
// extension + query). `extOut` and `serverOut` are optional.
BRENNIC_CAPI void StrMakeScriptApiUrlA(char* outUrl, const char* base, const char* pathKeyword, int scriptType,
                                       const char* query, char* extOut, char* serverOut);
BRENNIC_CAPI void StrMakeScriptApiUrl(char* outUrl, const TCHAR* base, const TCHAR* pathKeyword, int scriptType,
                                      const char* query, char* extOut, char* serverOut);
// The host part of an address (behind "://" when present, up to the first '/').
BRENNIC_CAPI TCHAR* StrGetServerName(const TCHAR* url, TCHAR* out);
BRENNIC_CAPI char* StrGetServerNameA(const char* url, char* out);
// Remove ".." and "." segments in place ('\' separators, '/' separators).
BRENNIC_CAPI void StrRefineRelativeFullPath(char* path);
BRENNIC_CAPI void StrRefineRelativeFullUrl(char* url);
// Percent-escapes an 8-bit parameter list, keeping letters, digits and
// @ . = \ - _ : & (so "a=1&b=x y" stays a list). New text; free() it.
BRENNIC_CAPI char* StrEncodeHttpUrlParam(const char* text);
// Percent-escapes a value, keeping letters, digits, '-' and '_'. The new text
// goes to *outText and is returned; null when outText is null.
BRENNIC_CAPI char* StrReplaceUsingPercentEscapes(const char* text, int byteCount, char** outText, int* outLen);
// Escapes TAB, LF, CR, space, & + = ? into `target` (3 bytes per input byte);
// returns how many were escaped.
BRENNIC_CAPI int StrReplaceAsciiToHexCode(const char* text, char* target);
