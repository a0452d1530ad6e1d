// The release check and the PC identity it sends.
#include "release_check.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netpacket/packet.h>
#include <arpa/inet.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app_run_setting.h"
#include "http_client.h"
#include "login_info.h"
#include "platform/base/codepage.h"
#include "platform/base/format.h"
#include "str_webapi.h"

namespace {

std::string Utf8(const TCHAR* text) { return text ? platform::WideToUtf8(text) : std::string(); }

// Query values go out percent-escaped (all but letters, digits, '-' and '_')
// so that a value cannot add parameters.
std::string Escaped(const std::string& text) {
  char* e = nullptr;
  StrReplaceUsingPercentEscapes(text.c_str(), static_cast<int>(text.size()), &e, nullptr);
  if (!e) return std::string();
  std::string out = e;
  std::free(e);
  return out;
}

}  // namespace

kv_pc_identity_s KvReadPcIdentity() {
  kv_pc_identity_s pc;
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return pc;
  int macs = 0;
  for (ifaddrs* a = list; a; a = a->ifa_next) {
    if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
    if (a->ifa_addr->sa_family == AF_PACKET && macs < 2) {
      const auto* ll = reinterpret_cast<const sockaddr_ll*>(a->ifa_addr);
      if (ll->sll_halen != 6) continue;
      long long id = 0;
      for (int i = 0; i < 6; ++i) id = (id << 8) | ll->sll_addr[i];
      if (id == 0) continue;
      if (macs == 0) {
        char text[18];
        std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", ll->sll_addr[0], ll->sll_addr[1],
                      ll->sll_addr[2], ll->sll_addr[3], ll->sll_addr[4], ll->sll_addr[5]);
        pc.mac = text;
        pc.macId = id;
      } else {
        pc.macId2 = id;
      }
      ++macs;
    } else if (a->ifa_addr->sa_family == AF_INET && pc.ip.empty()) {
      char text[INET_ADDRSTRLEN] = {};
      const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
      if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) pc.ip = text;
    }
  }
  ::freeifaddrs(list);
  return pc;
}

std::string KvReleaseCheckUrl(const app_run_setting_s& s, const login_info_s& user, const kv_pc_identity_s& pc) {
  std::string base(2048, '\0');
  StrMakeScriptApiUrl(base.data(), s.web_api_url ? s.web_api_url : u"", u"app/release_check2", s.server_script_type,
                      nullptr, nullptr, nullptr);
  base.resize(std::strlen(base.c_str()));
  return platform::StrFormatA(
      "%s?rsp=xml&uidx=%d&gdp=%d&deployer=%d&beta=%d&app=%s&v=%d&v2=%s&apptype=2&uid=%s&fwver=0&fwver2=&macid=%lld"
      "&macid2=%lld&mac=%s&ip=%s&dllids=%s&dllvers=%s",
      base.c_str(), static_cast<int>(user.user_idx), s.g_deployer_idx, s.distributor_idx, static_cast<int>(s.beta_on),
      Escaped(Utf8(s.app_pkg_name)).c_str(), s.last_version, Escaped(Utf8(s.app_version)).c_str(),
      Escaped(platform::WideToUtf8(LOGIN_INFO_GET_W(user, login_id))).c_str(), pc.macId, pc.macId2, Escaped(pc.mac).c_str(), Escaped(pc.ip).c_str(), "",
      "");
}

bool KvReplyValue(const char* reply, size_t length, const char* key, std::string* value) {
  if (!reply || !key) return false;
  const std::string text(reply, length);
  const size_t at = text.find(key);
  if (at == std::string::npos) return false;
  const size_t open = text.find('"', at + std::strlen(key));
  if (open == std::string::npos) return false;
  const size_t close = text.find('"', open + 1);
  if (close == std::string::npos) return false;
  if (value) *value = text.substr(open + 1, close - open - 1);
  return true;
}

void KvReleaseCheck(const app_run_setting_s& s, const login_info_s& user, const kv_pc_identity_s& pc, int timeoutMs,
                    kv_release_check_s* out) {
  if (!out) return;
  *out = kv_release_check_s{};
  if (!s.web_api_url || !s.web_api_url[0]) return;  // no web API to ask
  const std::string url = KvReleaseCheckUrl(s, user, pc);
  out->asked = true;
  out->result = GfxHttpGetDataUsingCurl(url.c_str(), timeoutMs, &out->reply, &out->length, &out->status,
                                        s.http_c_api_key, s.http_c_api_uid, s.http_c_api_uidx, s.http_c_api_token,
                                        nullptr, nullptr, "TARVEL-PC-AGENT-TOOL-by HTTP", nullptr, nullptr);
  KvReadReleaseCounts(out->reply, out->length, out);
}

void KvReadReleaseCounts(const char* reply, size_t length, kv_release_check_s* out) {
  if (!out) return;
  std::string v;
  if (KvReplyValue(reply, length, "total_cnt=", &v)) out->totalCount = std::atoi(v.c_str());
  if (KvReplyValue(reply, length, "pkg_version=", &v)) out->pkgVersion = std::atoi(v.c_str());
  if (KvReplyValue(reply, length, "min_access_level=", &v)) out->minAccessLevel = std::atoi(v.c_str());
}

void KvFreeReleaseCheck(kv_release_check_s* check) {
  if (!check) return;
  std::free(check->reply);
  check->reply = nullptr;
  check->length = 0;
}
