#pragma once
// Device addresses written without CUPS (see print.h): the parsed form and
// the one-shot write of a whole document. Internal to the print kit.
#include <string>

namespace platform::print::detail {

struct DeviceUri {
  enum Kind { kNone, kSocket, kFile } kind = kNone;
  std::string host;  // kSocket: a name or an address (IPv6 without brackets)
  int port = 9100;   // kSocket
  std::string path;  // kFile: absolute
};

// kNone for anything that is not a well-formed "socket://" or "file:" address.
DeviceUri ParseDeviceUri(const std::string& name);
// True for a name that starts as a device address does, well-formed or not.
bool LooksLikeDeviceUri(const std::string& name);
// Writes the document to the device; true when every byte was taken.
bool WriteToDevice(const DeviceUri& device, const std::string& bytes);

}  // namespace platform::print::detail
