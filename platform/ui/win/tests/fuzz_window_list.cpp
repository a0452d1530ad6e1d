// libFuzzer target: another process's window-list file (<pid>.windows) as
// FindWindow reads it. Any bytes must give a window or none, never a fault;
// a window found is found again by its own class and title, also after it is
// written back as a list line.
#include <cstddef>
#include <cstdint>

#include "../src/ipc_wire.h"

using platform::ui::detail::FindInWindowList;
using platform::ui::detail::PeerWindowEntry;
using platform::ui::detail::WindowListLine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  PeerWindowEntry first;
  if (!FindInWindowList(bytes, size, nullptr, nullptr, &first)) return 0;
  // A name with a NUL in it cannot be asked for through a C text.
  if (first.className.find(u'\0') != std::u16string::npos || first.title.find(u'\0') != std::u16string::npos) return 0;

  PeerWindowEntry again;
  if (!FindInWindowList(bytes, size, first.className.c_str(), nullptr, &again)) __builtin_trap();
  if (again.handle != first.handle) __builtin_trap();
  if (!FindInWindowList(bytes, size, first.className.c_str(), first.title.c_str(), &again)) __builtin_trap();
  if (again.title != first.title) __builtin_trap();

  const std::string line = WindowListLine(first.handle, first.className, first.title);
  PeerWindowEntry back;
  if (!FindInWindowList(line.data(), line.size(), nullptr, nullptr, &back)) __builtin_trap();
  if (back.handle != first.handle || back.className != first.className || back.title != first.title) __builtin_trap();
  return 0;
}
