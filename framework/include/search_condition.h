#pragma once
// search_condition_s: the host's search and filter record. The launcher keeps
// one, lends it to the plug-in views (through SharedWnds_s) and to framework
// dialogs by pointer; it stays inside the process, so it uses native types.
// Fields are those the system reads; later needs append fields at the end.
#include "platform/base/types.h"

struct search_condition_s {
  DWORD com_idx;     // company index; a view takes its current company from it
  DWORD branch_idx;  // branch index; a view takes its current branch from it
  TCHAR text1[MAX_PATH];  // first text: the document folder ("${DOC}"); sample views copy it
  TCHAR text2[MAX_PATH];  // the settings folder ("${CFG}")
  TCHAR text3[MAX_PATH];  // the text that replaces "${VEXA}"
};
