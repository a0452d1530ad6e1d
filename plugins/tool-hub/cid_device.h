#pragma once
// The caller-ID device layer of the caller-ID window: the telephony device
// (GX-Voice or Tansonic caller-ID box) and the state of its channels.
//
// No telephony device driver or call-signalling link exists on this system,
// so CidDevice::Open reports failure (0) and the window retries it each
// second. A device layer that can talk to a box derives from CidDevice, opens
// it, fills the channel map and sets the flags from its read step.
//
// The channel rules (TickChannel, once a second while the device is open) are
// window-free:
//  - a ringing channel counts ring ticks; past kCidTickLimit ticks its ring,
//    busy flag and both counters are cleared and its status shows "Idle" with
//    the counter 0;
//  - a channel whose line is busy without a ring counts line ticks, shown every
//    tick; past kCidTickLimit they are cleared and its status shows "Not
//    Connected" (a channel marked not connected, which then becomes
//    disconnected) or "Ready...".
#include <map>
#include <string>

#include "platform/base/types.h"

namespace siltra {

inline constexpr int kCidTickLimit = 7;
inline constexpr int kCidDeviceGxVoice = 1;
inline constexpr int kCidDeviceTansonic = 2;

struct cid_channel_s {
  int channel = 0;
  BOOL ring = FALSE;
  int ringTicks = 0;
  BOOL lineBusy = FALSE;
  BOOL notConnected = FALSE;
  BOOL disconnected = FALSE;
  int lineTicks = 0;
  int statusRow = -1;  // the channel's row in the status list
};

// What one tick changed: the status text for the row's cell 5 (null: none)
// and the counter for cell 6 (-1: none).
struct cid_channel_tick_s {
  const char16_t* status = nullptr;
  int counter = -1;
  bool Changed() const { return status || counter >= 0; }
};

cid_channel_tick_s TickChannel(cid_channel_s& channel);

// The channel map, owned: every record is deleted by FreeCidChannels.
using CidChannelMap = std::map<int, cid_channel_s*>;
void FreeCidChannels(CidChannelMap& channels);

class CidDevice {
 public:
  CidDevice() = default;
  virtual ~CidDevice();
  CidDevice(const CidDevice&) = delete;
  CidDevice& operator=(const CidDevice&) = delete;

  // Opens the device of that type (kCidDeviceGxVoice, kCidDeviceTansonic) and
  // fills `channels`; 1 when it opened, 0 when not. Here always 0.
  virtual int Open(int deviceType, CidChannelMap* channels);
  // The read step of the 100 ms timer; 1 when something was read.
  virtual int Read(CidChannelMap* channels);
  // Releases the channels of an open device.
  virtual void Close(CidChannelMap* channels);
  virtual BOOL IsOpen() const { return FALSE; }
  // Why the last open failed.
  virtual std::u16string LastError() const;
};

}  // namespace siltra
