// The network adapter list: its filter rules on injected adapter tables, the
// descriptions from a network class folder, and the PC's own table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "ftp_client.h"
#include "platform/sys/adapters.h"
#include "test_env.h"

namespace {

namespace fs = std::filesystem;
using platform::NetworkAdapter;

NetworkAdapter Adapter(const std::string& description, std::vector<uint8_t> mac, std::vector<std::string> ip) {
  return NetworkAdapter{"if", description, std::move(mac), std::move(ip)};
}

struct Listing {
  int result = -1;
  std::string mac, ip, list;
  UINT64 first = 9, second = 9, third = 9;
};

Listing List(std::vector<NetworkAdapter> table, bool readable = true) {
  platform::ScopedNetworkAdapterTable scoped(std::move(table), readable);
  Listing l;
  char mac[24] = "junk", ip[16] = "junk", list[512] = "junk";
  l.result = GfxGetMacAddressListOnPC(mac, ip, &l.first, list, &l.second, &l.third);
  l.mac = mac;
  l.ip = ip;
  l.list = list;
  return l;
}

const std::vector<uint8_t> kMacA = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
const std::vector<uint8_t> kMacB = {0xa0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5};
const std::vector<uint8_t> kMacC = {0x02, 0, 0, 0, 0, 0x01};
const std::vector<uint8_t> kMacD = {0x02, 0, 0, 0, 0, 0x02};

TEST(MacAddressListTest, FilterRules) {
  struct Case {
    const char* what;
    std::vector<NetworkAdapter> table;
    int result;
    std::string list;
    UINT64 first, second, third;
  } cases[] = {
      {"no IP first, then one with an IP",
       {Adapter("e1000e Ethernet Adapter", kMacA, {"0.0.0.0"}), Adapter("igb Ethernet Adapter", kMacB, {"10.1.2.3"})},
       1, "A0-B1-C2-D3-E4-F5@10.1.2.3", 0xA0B1C2D3E4F5ULL, 0, 0},
      {"only the adapter without an IP",
       {Adapter("e1000e Ethernet Adapter", kMacA, {"0.0.0.0"})}, 0, "", 0x001A2B3C4D5EULL, 0, 0},
      {"virtual, Bluetooth, no address and zero address left out",
       {Adapter("veth0 Virtual Adapter", kMacC, {"172.17.0.2"}), Adapter("bnep0 Bluetooth Adapter", kMacD, {"10.0.0.9"}),
        Adapter("tun Ethernet Adapter", {}, {"10.8.0.1"}), Adapter("x Ethernet Adapter", {0, 0, 0, 0, 0, 0}, {"10.0.0.1"}),
        Adapter("igb Ethernet Adapter", kMacA, {"192.168.0.5", "192.168.0.6"})},
       1, "00-1A-2B-3C-4D-5E@192.168.0.5", 0x001A2B3C4D5EULL, 0, 0},
      {"four listed: numbers of the first three",
       {Adapter("a Ethernet Adapter", kMacA, {"10.0.0.1"}), Adapter("b Wireless Adapter", kMacB, {"10.0.0.2"}),
        Adapter("c Ethernet Adapter", kMacC, {"10.0.0.3"}), Adapter("d Ethernet Adapter", kMacD, {"10.0.0.4"})},
       4,
       "00-1A-2B-3C-4D-5E@10.0.0.1;A0-B1-C2-D3-E4-F5@10.0.0.2;02-00-00-00-00-01@10.0.0.3;02-00-00-00-00-02@10.0.0.4",
       0x001A2B3C4D5EULL, 0xA0B1C2D3E4F5ULL, 0x020000000001ULL},
      {"empty table", {}, 0, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Listing l = List(c.table);
    EXPECT_EQ(l.result, c.result);
    EXPECT_EQ(l.list, c.list);
    EXPECT_EQ(l.first, c.first);
    EXPECT_EQ(l.second, c.second);
    EXPECT_EQ(l.third, c.third);
    const std::string firstEntry = c.list.substr(0, c.list.find(';'));
    EXPECT_EQ(l.mac + (l.mac.empty() ? "" : "@" + l.ip), firstEntry);
  }
}

TEST(MacAddressListTest, ListStopsGrowingAt450Characters) {
  std::vector<NetworkAdapter> table;
  for (int i = 1; i <= 40; ++i)
    table.push_back(Adapter("e Ethernet Adapter", {0x02, 0, 0, 0, 0, static_cast<uint8_t>(i)}, {"10.0.0." + std::to_string(i)}));
  const Listing l = List(table);
  // Each entry is 27-28 characters with its ';': the one that starts at 450 or beyond is left out.
  EXPECT_GE(l.list.size(), 450u);
  EXPECT_LT(l.list.size(), 450u + 30u);
  EXPECT_EQ(l.result, static_cast<int>(std::count(l.list.begin(), l.list.end(), '@')));
  // Without a list buffer the work buffer takes the text; the count stays.
  platform::ScopedNetworkAdapterTable scoped(table);
  EXPECT_EQ(GfxGetMacAddressListOnPC(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), l.result);
}

TEST(MacAddressListTest, UnreadableTableClearsTheOutputs) {
  const Listing l = List({Adapter("a Ethernet Adapter", kMacA, {"10.0.0.1"})}, false);
  EXPECT_EQ(l.result, 0);
  EXPECT_EQ(l.mac, "");
  EXPECT_EQ(l.ip, "");
  EXPECT_EQ(l.list, "");
  EXPECT_EQ(l.first, 0u);
  EXPECT_EQ(l.second, 0u);
  EXPECT_EQ(l.third, 0u);
}

TEST(MacAddressListTest, DescriptionsFromTheNetworkClass) {
  const fs::path root = korvath::testing::MakeTempDir("sysfs");
  const fs::path net = root / "class/net";
  fs::create_directories(net);
  auto device = [&](const std::string& name, const std::string& at, const std::string& devtype, const char* driver) {
    const fs::path dev = root / at / name;
    fs::create_directories(dev);
    if (!devtype.empty()) korvath::testing::WriteFile((dev / "uevent").string(), "INTERFACE=" + name + "\nDEVTYPE=" + devtype + "\n");
    if (driver) {
      fs::create_directories(root / "drivers" / driver);
      fs::create_directories(dev / "device");
      fs::create_symlink(root / "drivers" / driver, dev / "device" / "driver");
    }
    fs::create_symlink(dev, net / name);
  };
  device("lo", "devices/virtual/net", "", nullptr);
  device("docker0", "devices/virtual/net", "bridge", nullptr);
  device("enp3s0", "devices/pci0000:00/net", "", "e1000e");
  device("wlp2s0", "devices/pci0000:00/net", "wlan", "iwlwifi");
  device("bnep0", "devices/usb1/net", "bluetooth", nullptr);
  device("usb0", "devices/usb2/net", "", nullptr);
  const std::pair<std::string, std::string> cases[] = {
      {"lo", "lo Virtual Adapter"},           {"docker0", "docker0 Virtual Adapter"},
      {"enp3s0", "e1000e Ethernet Adapter"},  {"wlp2s0", "iwlwifi Wireless Adapter"},
      {"bnep0", "bnep0 Bluetooth Adapter"},   {"usb0", "usb0 Ethernet Adapter"},
  };
  for (const auto& [name, description] : cases) EXPECT_EQ(platform::DescribeNetworkAdapter(net.string(), name), description);
}

TEST(MacAddressListTest, ThePcsOwnTable) {
  std::vector<NetworkAdapter> table;
  ASSERT_TRUE(platform::ReadNetworkAdapters(table));
  bool loopback = false;
  for (const NetworkAdapter& a : table) {
    EXPECT_FALSE(a.ipv4.empty());
    EXPECT_LE(a.address.size(), 8u);
    if (a.name == "lo") {
      loopback = true;
      EXPECT_EQ(a.description, "lo Virtual Adapter");
      EXPECT_EQ(a.ipv4.front(), "127.0.0.1");
    }
  }
  EXPECT_TRUE(loopback);
  char mac[24], ip[16], list[512];
  UINT64 first = 0;
  const int n = GfxGetMacAddressListOnPC(mac, ip, &first, list, nullptr, nullptr);
  EXPECT_GE(n, 0);
  if (n > 0) {
    // "XX-XX-...": pairs of upper-case hex digits joined by '-'.
    const std::string m = mac;
    EXPECT_EQ(m.size() % 3, 2u) << m;
    for (size_t i = 0; i < m.size(); ++i)
      EXPECT_TRUE(i % 3 == 2 ? m[i] == '-' : std::isxdigit(static_cast<unsigned char>(m[i])) && !std::islower(m[i])) << m;
    EXPECT_EQ(std::count(ip, ip + std::strlen(ip), '.'), 3) << ip;
    EXPECT_NE(first, 0u);
  } else {
    EXPECT_STREQ(list, "");
  }
}

}  // namespace
