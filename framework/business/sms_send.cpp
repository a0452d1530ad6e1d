// One SMS through the web API, and a module resource copied into a buffer.
#include "sms_send.h"

#include <json/json.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "business_call.h"
#include "file_checks.h"
#include "http_form.h"
#include "platform/sys/resources.h"

namespace {

bool Empty(const char* t) { return !t || !*t; }

// A JSON value as a number: numbers as they are, texts that hold one.
bool JsonNumber(const Json::Value& v, long long* out) {
  if (v.isIntegral()) {
    *out = v.isUInt64() && !v.isInt64() ? static_cast<long long>(v.asUInt64()) : v.asInt64();
    return true;
  }
  if (v.isDouble()) {
    *out = static_cast<long long>(v.asDouble());
    return true;
  }
  if (v.isString()) {
    const std::string s = v.asString();
    char* end = nullptr;
    const long long n = std::strtoll(s.c_str(), &end, 10);
    if (end == s.c_str()) return false;
    *out = n;
    return true;
  }
  return false;
}

// The sender of a message without one: the mobile number, else the telephone
// number, when it looks like a Korean number (starts with '0' or '1').
std::u16string DefaultSender(const login_info_s* login) {
  if (!login) return {};
  for (const std::u16string& number : {LOGIN_INFO_GET_W(*login, hphone), LOGIN_INFO_GET_W(*login, tel)})
    if (!number.empty() && (number[0] == u'0' || number[0] == u'1')) return number;
  return {};
}

int SendSms(const char* url, int os, int osVersion, login_info_s* login, int it, int seq, const char* title,
            const char* message, const char* from, const char* to, int ssx, const char* key, const char* rsp,
            LPCTSTR imagePath, BOOL noConversion, int* outCredit, int* outStatus) {
  kv_business::FormRequest form;
  form.Begin(login, Empty(rsp) ? nullptr : rsp);
  form.Int("ssx", ssx);
  form.Int("cnt", 1);
  form.Int("it", it);
  form.Int("seq", seq);
  CURL_FORMADD_TEXTA(form.first(), form.last(), "msg", message, !noConversion);
  CURL_FORMADD_TEXTA(form.first(), form.last(), "tit", title, !noConversion);
  form.Int("msglen", 0);
  if (!Empty(key)) form.Ansi("key", key);
  if (!Empty(from)) {
    form.Ansi("from", from);
  } else {
    const std::u16string sender = DefaultSender(login);
    if (!sender.empty()) form.Text("from", sender.c_str());
  }
  if (!Empty(to)) form.Ansi("to", to);
  form.Int("os", os);
  form.Int("osver", osVersion);
  if (imagePath && FILEEXISTS_W(imagePath)) CURL_FORMADD_FILE(form.first(), form.last(), "img", imagePath);

  kv_business::PostedReply reply;
  form.Post(&reply, url, kv_business::kSaveTimeoutMs);
  if (reply.status == 404) {
    if (outStatus) *outStatus = -5;
    return 0;
  }
  if (reply.result != 1 || !reply.body || reply.length == 0) return 0;  // status stays -2

  if (Empty(rsp) || std::strcmp(rsp, "json") == 0) {
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    builder["stackLimit"] = 64;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const std::string text = kv_business::ReplyToUtf8(reply.body, reply.length);
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) return 0;
    long long status = 0;
    if (!JsonNumber(root["err"], &status)) return 0;
    if (outStatus) *outStatus = static_cast<int>(status);
    long long remain = 0;
    if (outCredit && JsonNumber(root["sms_remain"], &remain)) *outCredit = static_cast<int>(remain);
    return 0;
  }

  kv_business::ReplyReader xml;
  xml.Read(reply, kv_business::ReplyCodes::kPlain);
  if (!xml.data() || !xml.has_error_element()) return 0;
  if (outStatus) *outStatus = xml.code();
  if (xml.code() != 0) return 0;
  const TiXmlElement* data = xml.data();
  if (login) {
    login->sms_cash = kv_business::AttrULong(data, "cash");
    login->com_sms_cash = kv_business::AttrULong(data, "com_cash");
  }
  if (outCredit) *outCredit = static_cast<int>(kv_business::AttrULong(data, "cash"));
  return kv_business::AttrInt(data, "idx");
}

}  // namespace

int GfxSMSSend(const char* url, int os, int osVersion, int /*unused*/, login_info_s* login, int it, int seq,
               const char* title, const char* message, const char* from, const char* to, int ssx,
               const char* /*sessionKey*/, const char* key, const char* rsp, LPCTSTR imagePath, BOOL noConversion,
               int* outCredit, int* outStatus) {
  if (outStatus) *outStatus = -1;
  if (Empty(url) || Empty(message) || Empty(title)) return 0;
  if (outStatus) *outStatus = -2;
  try {
    return SendSms(url, os, osVersion, login, it, seq, title, message, from, to, ssx, key, rsp, imagePath,
                   noConversion, outCredit, outStatus);
  } catch (...) {
    return 0;
  }
}

int GfxExtractResourceToBuffer(HMODULE module, UINT id, LPCTSTR type, BYTE** outBuffer, DWORD* outSize) {
  if (outBuffer) *outBuffer = nullptr;
  if (outSize) *outSize = 0;
  if (!type) return 0;
  HRSRC found = FindResource(module, MAKEINTRESOURCEW(id & 0xFFFF), type);
  if (!found) return 0;
  HGLOBAL loaded = LoadResource(module, found);
  const void* bytes = loaded ? LockResource(loaded) : nullptr;
  const DWORD size = SizeofResource(module, found);
  if (!bytes || size == 0 || size == 0xFFFFFFFFu) return 0;
  if (outSize) *outSize = size;
  if (!outBuffer) return 0;
  auto* copy = static_cast<BYTE*>(std::malloc(size_t(size) + 1));
  if (!copy) {
    if (outSize) *outSize = 0;
    return 0;
  }
  std::memcpy(copy, bytes, size);
  copy[size] = 0;
  *outBuffer = copy;
  return 1;
}
