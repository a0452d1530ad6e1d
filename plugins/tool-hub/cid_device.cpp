// The caller-ID device layer.
#include "cid_device.h"

namespace siltra {

cid_channel_tick_s TickChannel(cid_channel_s& ch) {
  cid_channel_tick_s out;
  if (ch.ring) {
    // Counts before comparing, so ticks 1 to 7 leave the ring on and the eighth clears it.
    if (++ch.ringTicks > kCidTickLimit) {
      ch.ring = FALSE;
      ch.lineBusy = FALSE;
      ch.ringTicks = 0;
      ch.lineTicks = 0;
      out.status = u"Idle";
      out.counter = 0;
    }
    // Leaves before the line branch: line ticks stand still while the channel rings.
    return out;
  }
  if (ch.lineBusy) {
    if (++ch.lineTicks > kCidTickLimit) {
      ch.lineBusy = FALSE;
      ch.lineTicks = 0;
      if (ch.notConnected) {
        ch.disconnected = TRUE;
        out.status = u"Not Connected";
      } else {
        out.status = u"Ready...";
      }
    }
    // Set after the reset above, so the tick that times out reports 0 together with its new
    // status.
    out.counter = ch.lineTicks;
  }
  return out;
}

void FreeCidChannels(CidChannelMap& channels) {
  // Records may be null here, as deleting null does nothing.
  for (auto& [number, record] : channels) delete record;
  channels.clear();
}

CidDevice::~CidDevice() = default;

int CidDevice::Open(int, CidChannelMap*) { return 0; }

int CidDevice::Read(CidChannelMap*) { return 0; }

void CidDevice::Close(CidChannelMap*) {}

std::u16string CidDevice::LastError() const { return u"no caller-ID device driver on this system"; }

}  // namespace siltra
