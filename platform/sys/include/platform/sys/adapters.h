#pragma once
// The PC's network adapters, as the machine-identification code reads them:
// hardware address, a description and the IPv4 addresses of each, in the
// order of the kernel's interface indexes.
//
// Built on getifaddrs (addresses) and the kernel's network class in sysfs
// (/sys/class/net/<name>) for the description, which says what kind of
// adapter it is:
//   "<name> Virtual Adapter"     a device of /sys/devices/virtual (loopback,
//                                bridges, veth, tun/tap, docker, ...)
//   "<name> Bluetooth Adapter"   DEVTYPE=bluetooth in the device's uevent
//   "<driver> Wireless Adapter"  DEVTYPE=wlan (driver: the device's driver link)
//   "<driver> Ethernet Adapter"  any other device ("<name>" without a driver)
// Hardware addresses are cut to 8 bytes; an adapter without one has an empty
// address. An adapter without an IPv4 address lists "0.0.0.0".
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/api.h"

namespace platform {

struct NetworkAdapter {
  std::string name;                // interface name ("eth0")
  std::string description;         // see above
  std::vector<uint8_t> address;    // hardware address, at most 8 bytes
  std::vector<std::string> ipv4;   // dotted, in the order getifaddrs gives them
};

// The adapter table; false (and an empty table) when it cannot be read.
PLATFORM_API bool ReadNetworkAdapters(std::vector<NetworkAdapter>& out);

// The description of adapter `name` from a network class folder laid out as
// /sys/class/net (tests give a folder of their own).
PLATFORM_API std::string DescribeNetworkAdapter(const std::string& classFolder, const std::string& name);

// Tests: while an object lives, ReadNetworkAdapters returns its table (or
// fails, when made unreadable) instead of the PC's.
class PLATFORM_API ScopedNetworkAdapterTable {
 public:
  explicit ScopedNetworkAdapterTable(std::vector<NetworkAdapter> table, bool readable = true);
  ~ScopedNetworkAdapterTable();
  ScopedNetworkAdapterTable(const ScopedNetworkAdapterTable&) = delete;
  ScopedNetworkAdapterTable& operator=(const ScopedNetworkAdapterTable&) = delete;
};

}  // namespace platform
