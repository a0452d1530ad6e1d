#pragma once
// The UI position texts of a generated plug-in project: the main file
// "res-work\ui-pos.txt" with the project's settings and one include per
// module, the per-module layout files "res-work\<module>-ui-pos.txt", the
// project's "<identifier>.rc2" resource include file, and the per-module
// copies of the template's image resources ("res-work\<module>\<file>").
//
// Every text file is written in text mode (CR LF line ends) in the ANSI code
// page, through a temporary file beside the target that is renamed over it
// when complete: a file that cannot be written completely is not left behind
// half written.
#include <vector>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

// The forms of one module name ("doc list"): the identifier (DocList), the
// underscore identifier (Doc_List), and the hyphen forms in upper case
// (DOC-LIST) and lower case (doc-list).
struct ui_pos_module_forms_s {
  CString ident;
  CString underscored;
  CString upperHyphen;
  CString lowerHyphen;
};
BRENNIC_API ui_pos_module_forms_s UIPosModuleForms(LPCTSTR moduleName);

// The maker's web API base used in the report lines when none is set.
#define UI_POS_DEFAULT_API_BASE u"http://localhost/"

// Writes the main file, the ".rc2" file and every module file of the project
// in `projectFolder` (with or without a trailing separator). `dllVersion` is
// packed 8.8.8.8 (major in the top byte); `apiBase` is the maker's web API
// base of the report lines (a '/' is put behind it when it has none; null:
// UI_POS_DEFAULT_API_BASE). The number of files written (0 when the main file
// cannot be written or `identifier` is no C identifier). Module names of
// which no identifier can be made are passed over.
BRENNIC_API int GfxWriteUIPosMainTextFile(LPCTSTR projectFolder, LPCTSTR dottedName, LPCTSTR identifier,
                                          LPCTSTR modelId, const std::vector<CString>& moduleNames, DWORD dllVersion,
                                          LPCTSTR apiBase);
// Copies `count` bytes as the file `fileName` into every module's resource
// folder "res-work\<lower hyphen form>" (made one level deep when missing).
// The number of copies written.
BRENNIC_API int GfxWriteUIPosResourceFiles(LPCTSTR projectFolder, LPCTSTR fileName, const BYTE* bytes, size_t count,
                                           const std::vector<CString>& moduleNames);
