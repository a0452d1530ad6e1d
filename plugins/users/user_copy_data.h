#pragma once
// The packets that reach the user management view by WM_COPYDATA. A packet
// of kind kCopyDataNoticeKind carries a notice: a record whose UTF-16 text
// starts kCopyDataNoticeTextOffset bytes in. The sender's length (cbData) is
// the bound of every read: the text ends at its first NUL or at the end of
// the packet, whichever comes first; an odd last byte is not read.
#include <cstddef>
#include <string>

#include "platform/ui/messages.h"

namespace gelphin {

inline constexpr ULONG_PTR kCopyDataNoticeKind = 43;
inline constexpr size_t kCopyDataNoticeTextOffset = 92;

// The notice text of `packet`; empty for a null packet or data, another kind,
// or a packet that ends at or before the text.
std::u16string ReadCopyDataNotice(const COPYDATASTRUCT* packet);

}  // namespace gelphin
