// Network adapters over getifaddrs and /sys/class/net.
#include "platform/sys/adapters.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr size_t kMaxAddressBytes = 8;

struct Override {
  std::vector<NetworkAdapter> table;
  bool readable = true;
};

std::mutex g_overrideMutex;
std::optional<Override> g_override;

// The DEVTYPE line of a uevent file ("" when there is none).
std::string DevType(const fs::path& uevent) {
  std::ifstream in(uevent);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("DEVTYPE=", 0) == 0) return line.substr(8);
  return std::string();
}

}  // namespace

std::string DescribeNetworkAdapter(const std::string& classFolder, const std::string& name) {
  std::error_code ec;
  const fs::path link = fs::path(classFolder) / name;
  const fs::path device = fs::canonical(link, ec);
  const std::string where = ec ? std::string() : device.generic_string();
  if (where.find("/devices/virtual/") != std::string::npos) return name + " Virtual Adapter";
  const std::string type = DevType(link / "uevent");
  if (type == "bluetooth") return name + " Bluetooth Adapter";
  std::string driver;
  const fs::path drv = fs::read_symlink(link / "device" / "driver", ec);
  if (!ec) driver = drv.filename().string();
  if (driver.empty()) driver = name;
  if (type == "wlan") return driver + " Wireless Adapter";
  return driver + " Ethernet Adapter";
}

bool ReadNetworkAdapters(std::vector<NetworkAdapter>& out) {
  out.clear();
  {
    std::lock_guard<std::mutex> lock(g_overrideMutex);
    if (g_override) {
      if (!g_override->readable) return false;
      out = g_override->table;
      return true;
    }
  }
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  // By interface index, which is the kernel's table order.
  std::map<unsigned, NetworkAdapter> byIndex;
  for (const ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_name) continue;
    const unsigned index = if_nametoindex(a->ifa_name);
    if (index == 0) continue;
    NetworkAdapter& ad = byIndex[index];
    ad.name = a->ifa_name;
    if (!a->ifa_addr) continue;
    if (a->ifa_addr->sa_family == AF_PACKET) {
      const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
      const size_t n = std::min<size_t>(ll->sll_halen, kMaxAddressBytes);
      ad.address.assign(ll->sll_addr, ll->sll_addr + n);
    } else if (a->ifa_addr->sa_family == AF_INET) {
      char text[INET_ADDRSTRLEN] = {};
      const auto* in4 = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
      if (inet_ntop(AF_INET, &in4->sin_addr, text, sizeof text)) ad.ipv4.emplace_back(text);
    }
  }
  ::freeifaddrs(list);
  for (auto& [index, ad] : byIndex) {
    (void)index;
    ad.description = DescribeNetworkAdapter("/sys/class/net", ad.name);
    if (ad.ipv4.empty()) ad.ipv4.emplace_back("0.0.0.0");
    out.push_back(std::move(ad));
  }
  return true;
}

ScopedNetworkAdapterTable::ScopedNetworkAdapterTable(std::vector<NetworkAdapter> table, bool readable) {
  std::lock_guard<std::mutex> lock(g_overrideMutex);
  g_override = Override{std::move(table), readable};
}

ScopedNetworkAdapterTable::~ScopedNetworkAdapterTable() {
  std::lock_guard<std::mutex> lock(g_overrideMutex);
  g_override.reset();
}

}  // namespace platform
