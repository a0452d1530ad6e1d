#pragma once
// Pieces of the binary (.xls) writer shared by its source files.
#include <string>
#include <string_view>

namespace platform::workbook::detail {

// Compiles a cell formula (without its leading '=') into the token bytes of a
// FORMULA record. False for a formula it does not understand: names, other
// sheets, whole rows or columns, functions outside its table, addresses
// beyond 65,536 rows or 256 columns, texts longer than 255 characters.
bool CompileXlsFormula(std::u16string_view text, std::string* tokens);

}  // namespace platform::workbook::detail
