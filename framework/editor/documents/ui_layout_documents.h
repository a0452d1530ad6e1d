#pragma once
// Internal to the editor's layout documents (framework/editor/documents).
#include <string>

#include "platform/base/types.h"
#include "ui_layout_workbook.h"

// The fonts the editor hands to the workbook writers: "바탕" 11, "굴림" 16, 0 and 5.
UserFontNames_s EditorWorkbookFonts();

// A picture's title as the new-document names take it: every character of
// " \t;-*^&#\r\n" replaced by '_', then lower-cased (`lower`) and upper-cased (`upper`).
void NewLayoutNamesFromTitle(const std::u16string& title, std::u16string* lower, std::u16string* upper);
