#pragma once
// Names of the user's named objects (mutexes, file mappings) as file names.
#include <string>

namespace platform::detail {

// `prefix` and the name: letters, digits, '.', '-', '_' kept, other bytes of
// its UTF-8 form as %XX. With `oneNamespace`, "Global\" and "Local\" prefixes
// name the same thing (objects are the user's own).
std::string ObjectFileName(const char* prefix, std::u16string name, bool oneNamespace = true);

}  // namespace platform::detail
