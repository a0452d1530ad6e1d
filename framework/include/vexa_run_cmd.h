#pragma once
// VexaRunCmdParams_s: the parameter block that WM_VEXA_RUN_CMD carries in
// lParam (wParam: the command). The host fills the whole record; a view reads
// only the fields it needs, and texts only within their fields (a text that
// fills its field without a terminator ends at the field's end).
//
// Layout (bytes): company index at 0, branch index at 4, user index at 8,
// the wide URL text of an HTML view at 1076 (HTMLVIEW_RUN_CMD_URL_OFFSET),
// the wide project code at 1588. The bytes between are the host's.
#include <cstddef>
#include <string>

#include "platform/base/types.h"

#define VEXA_RUN_CMD_URL_LEN 256
#define VEXA_RUN_CMD_PRJ_CODE_LEN 64

struct VexaRunCmdParams_s {
  DWORD com_idx;
  DWORD branch_idx;
  DWORD user_idx;
  BYTE reserved[1064];
  TCHAR url[VEXA_RUN_CMD_URL_LEN];
  TCHAR prj_code[VEXA_RUN_CMD_PRJ_CODE_LEN];
};
static_assert(offsetof(VexaRunCmdParams_s, url) == 1076, "the URL of an HTML view's run command");
static_assert(offsetof(VexaRunCmdParams_s, prj_code) == 1588, "the project code of the run command");

// The project code, never read past its field.
inline std::u16string VexaRunCmdProjectCode(const VexaRunCmdParams_s& block) {
  size_t n = 0;
  while (n < VEXA_RUN_CMD_PRJ_CODE_LEN && block.prj_code[n]) ++n;
  return std::u16string(block.prj_code, n);
}
