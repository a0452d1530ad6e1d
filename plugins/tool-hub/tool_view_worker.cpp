// Placeholder: the tool view owner replaces it.
#include "tool_view.h"

namespace siltra {
void CToolViewBase::PostLogLine(std::u16string, bool, bool) {}
void CToolViewBase::PostCellText(int, int, std::u16string) {}
void CToolViewBase::PostToUi(std::function<void()>) {}
void CToolViewBase::DrainPosted() {}
void CToolViewBase::SignalStop() {}
void CToolViewBase::SignalRunAll() {}
void CToolViewBase::SignalRunOne() {}
void CToolViewBase::FreePackets() {
  for (tool_packet_s* p : m_packets) FreeToolPacket(p);
  m_packets.clear();
}
void CToolViewBase::SetSinglePacket(tool_packet_s* packet) {
  FreeToolPacket(m_pSinglePacket);
  m_pSinglePacket = packet;
}
}  // namespace siltra
