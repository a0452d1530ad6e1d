// Placeholder: the tool view owner replaces it.
#include "log_buffer.h"

namespace siltra {
ToolLogBuffer::ToolLogBuffer(size_t capacity, size_t wrap) : capacity_(capacity), wrap_(wrap) {}
void ToolLogBuffer::Reset() {}
void ToolLogBuffer::Release() {}
bool ToolLogBuffer::Allocated() const { return false; }
bool ToolLogBuffer::Append(const char16_t*, size_t, int) { return false; }
const char16_t* ToolLogBuffer::Data() const { return u""; }
size_t ToolLogBuffer::Length() const { return 0; }
ToolLogBuffer::Change ToolLogBuffer::TakeChange() { return {}; }
}  // namespace siltra
