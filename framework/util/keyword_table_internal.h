#pragma once
// The command keyword table of keyword_table.cpp as the layout parser reads it
// (framework/codegen/ui_pos_parser.cpp). Internal to the library.
#include "platform/base/types.h"

// The identifier name of the row holding `keyword` exactly (case-sensitive),
// each table keyword taken with '_' in place of '.'; the layout parser's table
// lacks the two keywords of the left panel ("SHOW_LEFT", "SHOW_LEFT_PANEL").
// Null when no row holds it.
const TCHAR* KeywordTableFindLayoutKeyword(const TCHAR* keyword);
