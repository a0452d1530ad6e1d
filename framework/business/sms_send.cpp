// One SMS through the web API, and a module resource copied into a buffer.
#include "sms_send.h"

#include <json/json.h>
#include <tinyxml.h>

#include <cerrno>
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

// A JSON value as a 32-bit number: integers, whole parts of fractions, texts
// that start with one (as "%d" reads them). A value outside the 32-bit range
// counts as none.
bool JsonNumber(const Json::Value& v, int* out) {
  constexpr long long kMin = -2147483647LL - 1, kMax = 2147483647LL;
  long long n = 0;
  if (v.isInt64()) {
    n = v.asInt64();
  } else if (v.isUInt64()) {
    return false;  // above the signed 64-bit range
  } else if (v.isDouble()) {
    const double d = v.asDouble();
    if (!(d >= static_cast<double>(kMin) && d < static_cast<double>(kMax) + 1.0)) return false;
    n = static_cast<long long>(d);
  } else if (v.isString()) {
    const std::string s = v.asString();
    char* end = nullptr;
    errno = 0;
    n = std::strtoll(s.c_str(), &end, 10);
    if (end == s.c_str() || errno == ERANGE) return false;
  } else {
    return false;
  }
  if (n < kMin || n > kMax) return false;
  *out = static_cast<int>(n);
  return true;
}

// A sender number as it goes out: its digits and '-' (every other byte is
// dropped; no byte of a multi-byte character is a digit or '-'); empty when
// no digit remains.
template <class Char>
std::string SenderDigits(const Char* text, size_t length) {
  std::string out;
  bool digit = false;
  for (size_t i = 0; i < length; ++i) {
    const Char c = text[i];
    if (c >= '0' && c <= '9') {
      out += static_cast<char>(c);
      digit = true;
    } else if (c == '-') {
      out += '-';
    }
  }
  return digit ? out : std::string();
}

// The sender of a message without one: the mobile number, else the telephone
// number, when it looks like a Korean number (starts with '0' or '1').
std::string DefaultSender(const login_info_s* login) {
  if (!login) return {};
  for (const std::u16string& number : {LOGIN_INFO_GET_W(*login, hphone), LOGIN_INFO_GET_W(*login, tel)})
    if (!number.empty() && (number[0] == u'0' || number[0] == u'1')) return SenderDigits(number.data(), number.size());
  return {};
}

struct SendOutcome {
  int result = 0;
  int messageIdx = 0;
};

// The JSON reply of a send: "err" the status, "sms_remain" the credit, "idx"
// the message index of an accepted send.
void ReadJsonReply(const kv_business::PostedReply& reply, int* outCredit, int* outStatus, SendOutcome* out) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["stackLimit"] = 64;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  const std::string text = kv_business::ReplyToUtf8(reply.body, reply.length);
  if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) return;
  int remain = 0;
  if (outCredit && JsonNumber(root["sms_remain"], &remain)) *outCredit = remain;
  int status = 0;
  if (!JsonNumber(root["err"], &status)) return;  // the status stays -2
  if (outStatus) *outStatus = status;
  if (status != 0) return;
  int idx = 0;
  if (JsonNumber(root["idx"], &idx) && idx > 0) out->messageIdx = idx;
  out->result = out->messageIdx > 0 ? out->messageIdx : 1;
}

// The XML reply of a send: "data" with "error"."num" as the status.
void ReadXmlReply(const kv_business::PostedReply& reply, login_info_s* login, int* outCredit, int* outStatus,
                  SendOutcome* out) {
  kv_business::ReplyReader xml;
  xml.ReadBody(reply.body, reply.length, kv_business::ReplyCodes::kPlain);
  const TiXmlElement* data = xml.data();
  if (!data) {  // not XML, or no "data" root
    if (outStatus) *outStatus = 1;
    return;
  }
  const TiXmlElement* error = data->FirstChildElement("error");
  const int status = error ? kv_business::AttrInt(error, "num") : 0;
  if (outStatus) *outStatus = status;
  if (status != 0) return;
  const uint32_t cash = kv_business::AttrULong(data, "cash");
  if (login) {
    login->sms_cash = cash;
    login->com_sms_cash = kv_business::AttrULong(data, "com_cash");
  }
  if (outCredit) *outCredit = static_cast<int>(cash);
  out->result = kv_business::AttrInt(data, "idx");
  out->messageIdx = out->result > 0 ? out->result : 0;
}

SendOutcome SendSms(const char* url, int os, int osVersion, login_info_s* login, int it, int seq, const char* title,
                    const char* message, const char* from, const char* to, int ssx, const char* key, const char* rsp,
                    LPCTSTR imagePath, BOOL noConversion, int* outCredit, int* outStatus) {
  SendOutcome outcome;
  kv_business::FormRequest form;
  form.Begin(login, Empty(rsp) ? nullptr : rsp);
  form.Int("ssx", ssx);
  form.Int("cnt", 1);
  form.Int("it", it);
  form.Int("seq", seq);
  CURL_FORMADD_TEXTA(form.first(), form.last(), "msg", message, !noConversion);
  CURL_FORMADD_TEXTA(form.first(), form.last(), "tit", title, !noConversion);
  form.Int("msglen", 0);
  if (!Empty(key)) CURL_FORMADD_TEXTA(form.first(), form.last(), "key", key, TRUE);
  const std::string sender = !Empty(from) ? SenderDigits(from, std::strlen(from)) : DefaultSender(login);
  if (!sender.empty()) form.Ansi("from", sender.c_str());
  if (!Empty(to)) CURL_FORMADD_TEXTA(form.first(), form.last(), "to", to, TRUE);
  form.Int("os", os);
  form.Int("osver", osVersion);
  if (imagePath && FILEEXISTS_W(imagePath)) CURL_FORMADD_FILE(form.first(), form.last(), "img", imagePath);

  kv_business::PostedReply reply;
  form.Post(&reply, url, kv_business::kSaveTimeoutMs);
  if (reply.status == 404) {
    if (outStatus) *outStatus = -5;
    return outcome;
  }
  // A failed post, another status or an empty reply: the status stays -2.
  if (reply.result != 1 || reply.status != 200 || !reply.HasBody() || reply.length == 0) return outcome;
  if (!Empty(rsp) && std::strcmp(rsp, "json") == 0)
    ReadJsonReply(reply, outCredit, outStatus, &outcome);
  else
    ReadXmlReply(reply, login, outCredit, outStatus, &outcome);
  return outcome;
}

}  // namespace

int GfxSMSSendEx(const char* url, int os, int osVersion, int /*unused*/, login_info_s* login, int it, int seq,
                 const char* title, const char* message, const char* from, const char* to, int ssx,
                 const char* /*sessionKey*/, const char* key, const char* rsp, LPCTSTR imagePath, BOOL noConversion,
                 int* outCredit, int* outStatus, int* outMessageIdx) {
  if (outStatus) *outStatus = -1;
  if (outCredit) *outCredit = 0;
  if (outMessageIdx) *outMessageIdx = 0;
  if (Empty(url) || Empty(message) || Empty(title)) return 0;
  if (outStatus) *outStatus = -2;
  try {
    const SendOutcome outcome = SendSms(url, os, osVersion, login, it, seq, title, message, from, to, ssx, key, rsp,
                                        imagePath, noConversion, outCredit, outStatus);
    if (outMessageIdx) *outMessageIdx = outcome.messageIdx;
    return outcome.result;
  } catch (...) {
    return 0;
  }
}

int GfxSMSSend(const char* url, int os, int osVersion, int unused, login_info_s* login, int it, int seq,
               const char* title, const char* message, const char* from, const char* to, int ssx,
               const char* sessionKey, const char* key, const char* rsp, LPCTSTR imagePath, BOOL noConversion,
               int* outCredit, int* outStatus) {
  return GfxSMSSendEx(url, os, osVersion, unused, login, it, seq, title, message, from, to, ssx, sessionKey, key, rsp,
                      imagePath, noConversion, outCredit, outStatus, nullptr);
}

int GfxMailSend() { return 0; }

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
