// Placeholder: the build worker owner replaces it.
#include "build_bot_wnd.h"

namespace siltra {
int CBuildBotWnd::MakeBuildPacket(std::vector<tool_packet_s*>*, tool_packet_s**, CCmdMessageRecord*) { return 0; }
int CBuildBotWnd::MakeBuildPacketList(CCmdMessageRecord*) { return 0; }
int CBuildBotWnd::RunPacket(tool_packet_s*, int, bool) { return 0; }
}  // namespace siltra
