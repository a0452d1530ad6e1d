#pragma once
// Writing a compound file (the container of binary Office documents) that
// holds one stream.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace platform::workbook::detail {

// Writes to `out` a compound file (512-byte sectors) whose root storage holds
// the single stream `name`, the pieces of `data` one after the other. A stream under 4096 bytes is padded
// with zero bytes to 4096 so that it lives in ordinary sectors (no mini
// stream). False when writing fails.
bool WriteCompoundFile(FILE* out, std::u16string_view name, const std::vector<std::string_view>& data);

}  // namespace platform::workbook::detail
