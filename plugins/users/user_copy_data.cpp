// WM_COPYDATA notices, read within the packet's length.
#include "user_copy_data.h"

#include <cstring>

namespace gelphin {

std::u16string ReadCopyDataNotice(const COPYDATASTRUCT* packet) {
  if (!packet || packet->dwData != kCopyDataNoticeKind || !packet->lpData) return {};
  if (packet->cbData <= kCopyDataNoticeTextOffset) return {};
  const auto* bytes = static_cast<const unsigned char*>(packet->lpData) + kCopyDataNoticeTextOffset;
  const size_t units = (packet->cbData - kCopyDataNoticeTextOffset) / sizeof(char16_t);
  std::u16string text;
  for (size_t i = 0; i < units; ++i) {
    char16_t c;
    std::memcpy(&c, bytes + i * sizeof(char16_t), sizeof c);  // the sender's data need not be aligned
    if (!c) break;
    text.push_back(c);
  }
  return text;
}

}  // namespace gelphin
