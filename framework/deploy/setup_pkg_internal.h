#pragma once
// Field access of setup_pkg_info_s by offset (its members may be misaligned),
// shared by the description reader and the builder.
#include <cstddef>
#include <string>
#include <string_view>

#include "setup_pkg.h"

namespace setup_pkg {

// The text of the field at `offset` (width in characters, terminator
// included); a field without terminator is read to width - 1.
std::u16string FieldText(const setup_pkg_info_s* info, size_t offset, int width);
// Stores the value cut to width - 1 characters (never half a surrogate pair)
// and zero-fills the rest of the field.
void SetFieldText(setup_pkg_info_s* info, size_t offset, int width, std::u16string_view value);

}  // namespace setup_pkg

// The field's offset and width, for FieldText / SetFieldText.
#define SETUP_PKG_FIELD(field) \
  offsetof(setup_pkg_info_s, field), static_cast<int>(sizeof(setup_pkg_info_s::field) / sizeof(TCHAR))
