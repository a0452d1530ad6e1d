#pragma once
// The command packet a tool view makes from one list row and hands to its
// worker: the framework's packet with what a build adds (times, ticks,
// result, application index). Made zeroed with `new`, freed with
// FreeToolPacket (the heap texts through GfxClearCmdMsgRecPacket, then the
// packet itself).
#include "cmd_message_record.h"
#include "platform/base/systime.h"

namespace siltra {

struct tool_packet_s : cmd_msg_rec_pkt_s {
  DWORD dwStartTick = 0;     // noted when the packet became current
  DWORD dwDeadlineTick = 0;  // start tick + delay after
  SYSTEMTIME stStart{};      // the build's start and end
  SYSTEMTIME stEnd{};
  int nAppIndex = 0;
  int nResult = 0;
  tool_packet_s() : cmd_msg_rec_pkt_s{} {}
};

inline void FreeToolPacket(tool_packet_s* packet) {
  if (!packet) return;
  GfxClearCmdMsgRecPacket(packet);
  delete packet;
}

}  // namespace siltra
