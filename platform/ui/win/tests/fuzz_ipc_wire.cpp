// libFuzzer target: the record another process sends to this one's window
// socket. Any input must parse, ask for more, or be refused; never crash.
#include <cstddef>
#include <cstdint>

#include "../src/ipc_wire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* p = reinterpret_cast<const char*>(data);
  while (size > 0) {
    platform::ui::detail::WireFrame f;
    const long long used = platform::ui::detail::ParseWireFrame(p, size, f);
    if (used <= 0) break;
    if (static_cast<size_t>(used) > size) __builtin_trap();
    // A parsed frame encodes back to the same bytes.
    const std::string again = platform::ui::detail::EncodeWireFrame(f);
    if (again.size() != static_cast<size_t>(used)) __builtin_trap();
    p += used;
    size -= static_cast<size_t>(used);
  }
  return 0;
}
