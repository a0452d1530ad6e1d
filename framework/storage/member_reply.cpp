#include "member_reply.h"

#include <climits>

#include <json/json.h>
#include <tinyxml.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "platform/base/codepage.h"
#include "str_encoding.h"
#include "xml_guard.h"

namespace kv_member {
namespace {

constexpr int kMaxDepth = 32;

TCHAR* HeapText(const char* utf8) {
  if (!utf8) return nullptr;
  const std::u16string w = platform::Utf8ToWide(utf8);
  auto* t = static_cast<TCHAR*>(std::malloc((w.size() + 1) * sizeof(TCHAR)));
  if (!t) return nullptr;
  std::memcpy(t, w.c_str(), (w.size() + 1) * sizeof(TCHAR));
  return t;
}

unsigned long long Number(const TiXmlElement* el, const char* name) {
  const char* v = el->Attribute(name);
  if (!v) return 0;
  // Negative numbers wrap as the server's signed values do.
  return static_cast<unsigned long long>(std::strtoll(v, nullptr, 10));
}

group_info_s* ReadGroup(const TiXmlElement* el) {
  auto* g = static_cast<group_info_s*>(std::calloc(1, sizeof(group_info_s)));
  if (!g) return nullptr;
  g->idx = static_cast<uint32_t>(Number(el, "idx"));
  g->parent = static_cast<uint32_t>(Number(el, "parent"));
  g->com_idx = static_cast<uint32_t>(Number(el, "com_idx"));
  g->seq = static_cast<uint64_t>(Number(el, "seq"));
  g->text[GROUP_INFO_TEXT_NAME] = HeapText(el->Attribute("name"));
  g->text[GROUP_INFO_TEXT_BODY] = HeapText(el->GetText());
  return g;
}

user_info_s* ReadUser(const TiXmlElement* el, bool buddy) {
  auto* u = static_cast<user_info_s*>(std::calloc(1, sizeof(user_info_s)));
  if (!u) return nullptr;
  u->idx = static_cast<uint32_t>(Number(el, "idx"));
  u->com_idx = static_cast<uint32_t>(Number(el, "com_idx"));
  u->branch_idx = static_cast<uint32_t>(Number(el, "branch_idx"));
  u->team = static_cast<uint32_t>(Number(el, "team"));
  u->div = static_cast<uint32_t>(Number(el, "div"));
  u->dept = static_cast<uint32_t>(Number(el, "dept"));
  if (buddy) {
    u->group = static_cast<uint32_t>(Number(el, "group"));
    u->kisu = static_cast<uint16_t>(Number(el, "kisu"));
    u->is_public = static_cast<uint8_t>(Number(el, "public"));
  }
  u->text[USER_INFO_TEXT_NAME] = HeapText(el->Attribute("name"));
  u->text[USER_INFO_TEXT_TEL] = HeapText(el->Attribute("tel"));
  u->text[USER_INFO_TEXT_MOBILE] = HeapText(el->Attribute("mobile"));
  u->text[USER_INFO_TEXT_EMAIL] = HeapText(el->Attribute("email"));
  return u;
}

}  // namespace

void FreeUserRecord(user_info_s* u) {
  if (!u) return;
  // Packed record: the pointers are read and written in place, never bound by reference.
  for (size_t i = 0; i < sizeof u->text / sizeof u->text[0]; ++i) {
    std::free(u->text[i]);
    u->text[i] = nullptr;
  }
  std::free(u);
}

void FreeGroupRecord(group_info_s* g) {
  GfxGroupInfoClear(g);
  std::free(g);
}

namespace {

int AddUsers(const TiXmlElement* list, const char* child, bool buddy, user_info_map_t* users) {
  int added = 0;
  for (const TiXmlElement* el = list ? list->FirstChildElement(child) : nullptr; el;
       el = el->NextSiblingElement(child)) {
    user_info_s* u = ReadUser(el, buddy);
    if (!u) continue;
    if (users->emplace(u->idx, u).second) ++added;
    else FreeUserRecord(u);
  }
  return added;
}

}  // namespace

namespace {
long long JsonNumber(const Json::Value& v) {
  if (v.isIntegral()) return v.isInt64() ? v.asInt64() : static_cast<long long>(v.asUInt64());
  if (v.isDouble()) {
    // Held at the ends of the range: a number past them cannot be converted.
    const double d = v.asDouble();
    if (!(d == d)) return 0;
    if (d <= -9.2233720368547758e18) return LLONG_MIN;
    if (d >= 9.2233720368547758e18) return LLONG_MAX;
    return static_cast<long long>(d);
  }
  if (v.isString()) return std::strtoll(v.asCString(), nullptr, 10);
  if (v.isBool()) return v.asBool() ? 1 : 0;
  return 0;
}

const Json::Value* JsonMember(const Json::Value& object, const char* name) {
  return object.find(name, name + std::strlen(name));
}

}  // namespace

UploadReply ReadUploadReply(const char* body, size_t length) {
  UploadReply out;
  if (!body || length == 0) return out;
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  builder["stackLimit"] = 64;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value root;
  std::string errors;
  const char* begin = body;
  if (length >= 3 && std::memcmp(begin, "\xEF\xBB\xBF", 3) == 0) begin += 3;
  // Nesting beyond the stack limit makes the parser throw: such a reply is no reply.
  bool parsed = false;
  try {
    parsed = reader->parse(begin, body + length, &root, &errors);
  } catch (const std::exception&) {
    parsed = false;
  }
  if (!parsed || !root.isObject()) return out;
  if (const Json::Value* v = JsonMember(root, "err")) {
    out.hasErr = true;
    out.err = static_cast<int>(JsonNumber(*v));
  }
  if (const Json::Value* v = JsonMember(root, "idx")) out.idx = static_cast<int>(JsonNumber(*v));
  if (const Json::Value* v = JsonMember(root, "msg"); v && v->isString()) out.msg = v->asString();
  return out;
}


std::string ReplyBytesToUtf8(const char* body, size_t length) {
  if (!body || length == 0) return {};
  std::string_view bytes(body, length);
  if (bytes.size() >= 3 && std::memcmp(bytes.data(), "\xEF\xBB\xBF", 3) == 0) return std::string(bytes.substr(3));
  const std::string copy(bytes);
  if (StrIsUTF8TextDetected(copy.c_str())) return copy;
  return platform::AnsiToUtf8(copy);
}

bool ReadBuddyReply(std::string_view utf8, BuddyReply kind, bool clear, group_info_map_t* groups,
                    user_info_map_t* users, int* added) {
  if (added) *added = 0;
  if (!groups || !users || utf8.empty() || !kv_xml::IsBoundedXml(utf8, kMaxDepth)) return false;
  TiXmlDocument doc;
  const std::string text(utf8);
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error()) return false;
  const TiXmlElement* root = doc.RootElement();
  if (!root || std::strcmp(root->Value(), "data") != 0) return false;
  const TiXmlElement* error = root->FirstChildElement("error");
  if (!error || !error->Attribute("num")) return false;

  if (clear) {
    GfxGroupListClear(groups);
    GfxUserListClear(users);
  }
  int count = 0;
  if (const TiXmlElement* list = root->FirstChildElement("groups")) {
    for (const TiXmlElement* el = list->FirstChildElement("group"); el; el = el->NextSiblingElement("group")) {
      group_info_s* g = ReadGroup(el);
      if (!g) continue;
      if (groups->emplace(g->idx, g).second) ++count;
      else FreeGroupRecord(g);
    }
  }
  if (kind == BuddyReply::kGroupList) {
    count += AddUsers(root->FirstChildElement("users"), "user", false, users);
  } else if (const TiXmlElement* items = root->FirstChildElement("items")) {
    GfxUserListClear(users);
    count += AddUsers(items, "item", true, users);
  }
  if (added) *added = count;
  return true;
}

}  // namespace kv_member

// ---- Clear functions

void GfxGroupInfoClear(group_info_s* group) {
  if (!group) return;
  for (size_t i = 0; i < sizeof group->text / sizeof group->text[0]; ++i) {
    std::free(group->text[i]);
    group->text[i] = nullptr;
  }
  // The narrow text may hold a password and the token a secret: wiped before
  // they go back to the heap.
  if (group->text_a) {
    volatile char* p = group->text_a;
    while (*p) *p++ = 0;
    std::free(group->text_a);
    group->text_a = nullptr;
  }
  if (group->chat_token) {
    volatile uint8_t* p = group->chat_token;
    for (uint32_t i = 0; i < group->chat_token_len; ++i) p[i] = 0;
    std::free(group->chat_token);
    group->chat_token = nullptr;
  }
  group->chat_token_len = 0;
  std::free(group->ps_rates);
  group->ps_rates = nullptr;
  std::free(group->manager_tel);
  group->manager_tel = nullptr;
  group->manager_tel_len = 0;
  for (TCHAR** text : {&group->title, &group->admin_url, &group->manager_name, &group->sub_manager_ids}) {
    std::free(*text);
    *text = nullptr;
  }
}

void GfxGroupListClear(group_info_map_t* groups) {
  if (!groups) return;
  for (auto& [idx, g] : *groups) kv_member::FreeGroupRecord(g);
  groups->clear();
}

void GfxUserInfoClear(user_info_s* user) {
  if (!user) return;
  for (int i = 0; i < 22; ++i) {
    if (i == 3 || (i >= 12 && i <= 14) || i == 21) continue;
    std::free(user->text[i]);
    user->text[i] = nullptr;
  }
}

void GfxUserListClear(user_info_map_t* users) {
  if (!users) return;
  for (auto& [idx, u] : *users) kv_member::FreeUserRecord(u);
  users->clear();
}
