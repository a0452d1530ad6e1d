// The PC's network adapters as "MAC@IP" entries for the machine identification.
#include <cstdio>
#include <cstring>
#include <string>

#include "ftp_client.h"
#include "platform/sys/adapters.h"

namespace {

constexpr size_t kListLimit = 450;       // no entry is added once the list is this long
constexpr size_t kWorkBufferBytes = 1024;  // the list when the caller keeps none

std::string MacText(const std::vector<uint8_t>& address) {
  std::string text;
  char part[4];
  for (size_t i = 0; i < address.size(); ++i) {
    std::snprintf(part, sizeof part, i == 0 ? "%02X" : "-%02X", address[i]);
    text += part;
  }
  return text;
}

UINT64 MacNumber(const std::vector<uint8_t>& address) {
  UINT64 n = 0;
  for (uint8_t b : address) n = (n << 8) | b;
  return n;
}

}  // namespace

BRENNIC_CAPI int GfxGetMacAddressListOnPC(char* outMac, char* outIp, UINT64* outMacNumber, char* list,
                                          UINT64* outMacNumber2, UINT64* outMacNumber3) {
  if (outMac) *outMac = 0;
  if (outIp) *outIp = 0;
  if (outMacNumber) *outMacNumber = 0;
  if (outMacNumber2) *outMacNumber2 = 0;
  if (outMacNumber3) *outMacNumber3 = 0;
  if (list) *list = 0;
  std::vector<platform::NetworkAdapter> table;
  if (!platform::ReadNetworkAdapters(table)) return 0;

  std::string text;
  int listed = 0;
  UINT64 firstSeen = 0;
  bool seen = false;
  for (const platform::NetworkAdapter& a : table) {
    if (a.description.find(" Virtual") != std::string::npos || a.description.find("Bluetooth") != std::string::npos ||
        a.address.empty())
      continue;
    const std::string mac = MacText(a.address);
    const UINT64 number = MacNumber(a.address);
    if (!seen) {
      firstSeen = number;
      seen = true;
    }
    const std::string ip = a.ipv4.empty() ? std::string("0.0.0.0") : a.ipv4.front();
    if (number == 0 || text.size() >= kListLimit || ip.rfind("0.", 0) == 0) continue;
    ++listed;
    if (listed == 1) {
      if (outMac && outIp && outMacNumber) {
        std::snprintf(outMac, 24, "%s", mac.c_str());
        std::snprintf(outIp, 16, "%s", ip.c_str());
        *outMacNumber = number;
      }
    } else if (listed == 2) {
      if (outMacNumber2) *outMacNumber2 = number;
    } else if (listed == 3) {
      if (outMacNumber3) *outMacNumber3 = number;
    }
    text += (listed == 1 ? "" : ";") + mac + "@" + ip;
  }
  if (outMacNumber && *outMacNumber == 0) *outMacNumber = firstSeen;
  char work[kWorkBufferBytes];
  char* into = list ? list : work;
  std::memcpy(into, text.data(), text.size());
  into[text.size()] = 0;
  return listed;
}
