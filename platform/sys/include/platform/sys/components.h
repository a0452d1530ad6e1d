#pragma once
// Components by class id: the process-wide table behind controls that Windows
// programs create from their CLSID (an ActiveX control hosted in a window).
// A module that can make such a component registers a maker for its class id;
// any module of the process (the launcher, a plug-in, a test program) then
// creates it by that id. Without a maker nothing is created, which is the
// normal case for components that ship only for Windows.
//
// The component travels as a shared pointer without type: the maker and the
// user agree on its interface through the header that declares it (the class
// id stands for that interface).
//
//   platform::SetComponentMaker(u"{...}", [] { return
//   std::shared_ptr<void>(std::make_shared<Fake>()); }); std::shared_ptr<void>
//   c = platform::CreateComponent(u"{...}");  // null: none registered
#include <functional>
#include <memory>
#include <string>

#include "platform/base/api.h"

namespace platform {

using ComponentMaker = std::function<std::shared_ptr<void>(const std::u16string& class_id)>;

// Registers the maker of a class id (case-insensitive, braces as given);
// null removes it. Returns the maker it replaced. Any thread.
PLATFORM_API ComponentMaker SetComponentMaker(const std::u16string& class_id, ComponentMaker maker);
// A new component of the class id, or null when no maker is registered or the
// maker made none. The maker runs outside the table's lock.
PLATFORM_API std::shared_ptr<void> CreateComponent(const std::u16string& class_id);

}  // namespace platform
