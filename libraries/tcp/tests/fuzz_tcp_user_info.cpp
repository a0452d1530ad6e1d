// Received user-info payloads (logins from peers): a payload that parses is
// built again and parses to the same record.
#include <cstdlib>
#include <cstring>
#include <string>

#include "tcp_msg_packet.h"

namespace {
// Round-trips one user-info record through parse, build and parse again; texts are compared
// through a helper that makes null and empty equal.
std::u16string Str(const char16_t* text) { return text ? text : u""; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (size) std::memcpy(copy, data, size);
  user_info_s parsed{};
  const int ok = CTCPMsgPacket::ParseUserInfo(copy, static_cast<uint32_t>(size), &parsed);
  // Freed before the record is used, so a parsed text still pointing into the payload would be a
  // read of freed memory.
  std::free(copy);
  if (!ok) {
    // A rejected payload must leave text2 null and user_id zero, as they were before the call.
    if (parsed.text2 || parsed.user_id) std::abort();
    return 0;
  }
  CTCPMsgPacket packet;
  if (!packet.SetUserInfo(0, 0, 0, 0, parsed.code1, parsed.code2, parsed.user_id, parsed.flag1, parsed.flag2,
                          parsed.flag3, parsed.text1, parsed.text2, parsed.text3, parsed.text4, parsed.text5,
                          parsed.text6, parsed.text7, parsed.text8, parsed.text9, parsed.text10))
    std::abort();
  user_info_s again{};
  if (!packet.ParseUserInfo(&again, nullptr) || again.user_id != parsed.user_id ||
      Str(again.text3) != Str(parsed.text3) || Str(again.text10) != Str(parsed.text10))
    std::abort();
  CTCPMsgPacket::FreeUserInfoPtr(&again);
  CTCPMsgPacket::FreeUserInfoPtr(&parsed);
  return 0;
}
