#pragma once
// Programs that start with the desktop session: desktop entries in
// $XDG_CONFIG_HOME/autostart ($HOME/.config/autostart when it is not set),
// the mirror of the registry's Run values (the registry keeps the value; the
// session reads the entry).
//
// The entry of a value name is "korvath-<name>.desktop", the name with every
// byte but letters, digits, '.', '-' and '_' written as %XX of its UTF-8 form,
// so that no name can leave the folder. The command is a command line in the
// system's form: the whole text when it names an existing file, otherwise
// split at blanks outside double quotes. Its Exec line quotes every argument
// that holds a reserved character by the Desktop Entry rules (double quotes,
// '"', '`', '$' and '\' escaped with '\', then the string escapes of the file
// format) and doubles '%'. Entries are written through a temporary file.
#include <string>

#include "platform/base/api.h"

namespace platform {

PLATFORM_API std::string AutostartFolder();
PLATFORM_API std::string AutostartEntryPath(const std::u16string& valueName);
// The Exec value (as it stands in the file) for a command line.
PLATFORM_API std::string AutostartExecLine(const std::u16string& command);
// False when the folder or the file cannot be written; an empty name gives false.
PLATFORM_API bool WriteAutostartEntry(const std::u16string& valueName, const std::u16string& command);
// True when the entry is gone (also when there was none).
PLATFORM_API bool RemoveAutostartEntry(const std::u16string& valueName);

}  // namespace platform
