#pragma once
// The start-up release check against the web API ("app/release_check2") and
// the identity of the PC that goes with it.
#include <cstddef>
#include <string>

#include "platform/base/types.h"

struct app_run_setting_s;
struct login_info_s;

// MAC text, local IPv4 text and two 64-bit ids of the PC's first two network
// adapters with a hardware address (each id the 48-bit address as a number).
struct kv_pc_identity_s {
  std::string mac;
  std::string ip;
  long long macId = 0;
  long long macId2 = 0;
};
kv_pc_identity_s KvReadPcIdentity();

struct kv_release_check_s {
  bool asked = false;      // a request was sent (the settings name a web API)
  int result = 0;          // the HTTP client's result: 1 for status 200
  int status = -1;         // HTTP status, 0 when no reply came
  char* reply = nullptr;   // malloc; released by KvFreeReleaseCheck
  size_t length = 0;
  int totalCount = 0;      // total_cnt="n", 0 when absent
  int pkgVersion = 0;      // pkg_version="n"
  int minAccessLevel = -1; // min_access_level="n", -1 when absent
};

// The request address: the web API base of the settings with the path
// keyword, then the query of the user, the application and the PC.
std::string KvReleaseCheckUrl(const app_run_setting_s& settings, const login_info_s& user,
                              const kv_pc_identity_s& pc);
// Asks the web API (time-out in milliseconds, the settings' key, user, user
// index and token as identity headers) and reads the reply's counts. Nothing
// is sent when the settings name no web API.
void KvReleaseCheck(const app_run_setting_s& settings, const login_info_s& user, const kv_pc_identity_s& pc,
                    int timeoutMs, kv_release_check_s* out);
void KvFreeReleaseCheck(kv_release_check_s* check);
// The text between double quotes after `key` (e.g. total_cnt=) in the reply.
bool KvReplyValue(const char* reply, size_t length, const char* key, std::string* value);
// The counts of a reply (the first `length` bytes; null reads as no reply):
// totalCount, pkgVersion and minAccessLevel get the values the reply names and
// keep what they hold otherwise.
void KvReadReleaseCounts(const char* reply, size_t length, kv_release_check_s* out);
