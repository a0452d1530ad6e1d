// The JSON reply of the web-API id check.
#include "login_json_reply.h"

#include <json/json.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>

#include "platform/base/codepage.h"
#include "str_encoding.h"

namespace kv_login {
namespace {

// A member as text: strings as they are, numbers in decimal; empty otherwise.
std::string TextOf(const Json::Value& object, const char* name) {
  const Json::Value* v = object.find(name, name + std::strlen(name));
  if (!v) return {};
  if (v->isString()) return v->asString();
  if (v->isBool()) return v->asBool() ? "1" : "0";
  if (v->isIntegral()) return v->isInt64() ? std::to_string(v->asInt64()) : std::to_string(v->asUInt64());
  if (v->isDouble()) {
    // Whole part, held to the range of a 64-bit number (NaN: nothing).
    const double d = v->asDouble();
    if (!(d == d)) return {};
    if (d >= 9.2e18) return std::to_string(INT64_MAX);
    if (d <= -9.2e18) return std::to_string(INT64_MIN);
    return std::to_string(static_cast<long long>(d));
  }
  return {};
}
bool Has(const Json::Value& object, const char* name) { return object.find(name, name + std::strlen(name)) != nullptr; }
long long NumberOf(const Json::Value& object, const char* name) {
  const std::string t = TextOf(object, name);
  return t.empty() ? 0 : std::strtoll(t.c_str(), nullptr, 10);
}
std::string FirstOf(const Json::Value& object, const char* a, const char* b) {
  return Has(object, a) ? TextOf(object, a) : TextOf(object, b);
}
long long FirstNumberOf(const Json::Value& object, const char* a, const char* b) {
  return Has(object, a) ? NumberOf(object, a) : NumberOf(object, b);
}

void CopyA(char* field, size_t size, const std::string& text) {
  const size_t n = std::min(size - 1, text.size());
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), n);
}

template <typename T>
T Clamp(long long v) {
  return v < 0 ? 0 : static_cast<unsigned long long>(v) > static_cast<unsigned long long>(static_cast<T>(~T{0}))
                         ? static_cast<T>(~T{0})
                         : static_cast<T>(v);
}


// Out codes of a JSON reply.
constexpr int kNoErrMember = -2;     // no "err"
constexpr int kNoUsersOrData = -401;  // neither "users" nor "data"
// Room of the base64 text of the user name (bytes).
constexpr size_t kNameBase64Room = 100;

int Read(const char* body, size_t length, login_info_s* login, LoginJsonIdentity* identity) {
  int code = kNoErrMember;
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["allowSpecialFloats"] = false;
  builder["stackLimit"] = 64;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  bool parsed = false;
  try {
    parsed = reader->parse(body, body + length, &root, &errors) && root.isObject();
  } catch (const std::exception&) {
    parsed = false;  // nested deeper than the reader allows
  }
  if (parsed && Has(root, "err")) code = static_cast<int>(NumberOf(root, "err"));
  if (!parsed || (!Has(root, "users") && !Has(root, "data"))) {
    return kNoUsersOrData;
  }
  LOGIN_INFO_SET_W(*login, login_id, std::u16string());
  LOGIN_INFO_SET_W(*login, user_name, std::u16string());
  const long long approved = Has(root, "approved") ? NumberOf(root, "approved") : 1;
  // The byte keeps the server's value, but never reads as approved (1) for a
  // value that is not exactly 1 (257 would).
  const auto byte = static_cast<uint8_t>(approved);
  login->approved = approved != 1 && byte == 1 ? 0 : byte;
  if (approved != 1) return code;  // an account not (yet) approved: nothing else is taken
  login->user_idx = Clamp<uint32_t>(FirstNumberOf(root, "uidx", "idx"));
  login->com_idx = Clamp<uint32_t>(NumberOf(root, "co"));
  login->level = static_cast<uint8_t>(NumberOf(root, "level"));
  login->login_level = login->level;
  LOGIN_INFO_SET_W(*login, login_id, platform::Utf8ToWide(FirstOf(root, "uid", "id")));
  login->agency_idx = static_cast<int32_t>(NumberOf(root, "agency_idx"));
  login->hire_state = static_cast<uint8_t>(NumberOf(root, "hire_state"));
  login->user_type = static_cast<uint8_t>(NumberOf(root, "utype"));
  std::string name64 = FirstOf(root, "uname", "name");
  if (name64.size() > kNameBase64Room) name64.resize(kNameBase64Room);
  if (!name64.empty()) {
    int n = 0;
    TCHAR* name = StrUTF8toTCHARWithBase64Decode(name64.c_str(), &n);
    LOGIN_INFO_SET_W(*login, user_name, name ? std::u16string(name) : std::u16string());
    std::free(name);
  }
  LOGIN_INFO_SET_W(*login, email, platform::Utf8ToWide(TextOf(root, "email")));
  const std::string token = TextOf(root, "token");
  CopyA(login->token3, sizeof login->token3, token);
  CopyA(login->token, sizeof login->token, token);
  CopyA(login->cvc, sizeof login->cvc, TextOf(root, "cvc1"));
  CopyA(login->cvc2, sizeof login->cvc2, TextOf(root, "cvc2"));
  if (!login->api_server[0]) CopyA(login->api_server, sizeof login->api_server, TextOf(root, "api_server"));
  identity->present = true;
  identity->token = NumberOf(root, "web_api_token");
  identity->key = TextOf(root, "web_api_key");
  return code;
}

}  // namespace

int ReadLoginJsonReply(const char* body, size_t length, login_info_s* login, LoginJsonIdentity* identity) {
  LoginJsonIdentity unused;
  if (!identity) identity = &unused;
  *identity = LoginJsonIdentity{};
  if (!body || !login) return kNoUsersOrData;
  try {
    return Read(body, length, login, identity);
  } catch (...) {
    *identity = LoginJsonIdentity{};
    return kNoUsersOrData;
  }
}

}  // namespace kv_login
