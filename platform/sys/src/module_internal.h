#pragma once
// Between the module table, the class registry and the resource registry.
#include <functional>

#include "platform/base/types.h"

namespace platform::detail {

// Order in which modules are searched for a class or resource by name:
// 0 the current resource module, 1 the program, 2 libraries the program was
// linked with, 3 + n the n-th library still loaded through LoadLibrary.
int ModuleSearchRank(HMODULE module);

// Remove a module's entries; the returned function puts them back (used when
// the library stays mapped after FreeLibrary).
std::function<void()> DetachModuleClasses(HMODULE module);
std::function<void()> DetachModuleResources(HMODULE module);

// The current resource module (AfxGetResourceHandle).
HMODULE CurrentResourceModule();

// The resource handle goes back to the program when its module is unloaded.
void ForgetResourceModule(HMODULE module);

}  // namespace platform::detail
