#pragma once
// Attribute and list readers shared by the authoring tools' XML reply readers.
// Internal to the framework library.
#include <tinyxml.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "../storage/server_list_reply.h"
#include "../storage/xml_guard.h"
#include "platform/base/codepage.h"

namespace kv_authoring {

// TinyXML recurses once per level: a reply nesting deeper is refused.
constexpr int kMaxReplyXmlDepth = 64;

// A decimal number, clamped to int; 0 for none.
inline int ReplyToInt(const char* text) {
  if (!text) return 0;
  const long long n = std::strtoll(text, nullptr, 10);
  return n > INT_MAX ? INT_MAX : n < INT_MIN ? INT_MIN : static_cast<int>(n);
}

// A server's reply decoded and parsed: false when it is not text, nests too
// deep or holds a DTD, or is not well-formed XML.
inline bool ParseReplyXml(std::string_view bytes, TiXmlDocument* doc) {
  const std::u16string wide = kv_lists::DecodeReply(bytes);
  if (wide.empty()) return false;
  const std::string utf8 = platform::WideToUtf8(wide);
  if (!kv_xml::IsBoundedXml(utf8, kMaxReplyXmlDepth)) return false;
  doc->Parse(kv_xml::KeepTextWhiteSpace(utf8).c_str(), nullptr, TIXML_ENCODING_UTF8);
  return !doc->Error();
}

inline int AttrInt(const TiXmlElement* e, const char* name) { return ReplyToInt(e->Attribute(name)); }

inline std::string AttrText(const TiXmlElement* e, const char* name) {
  const char* v = e->Attribute(name);
  return v ? std::string(v) : std::string();
}

// A list: its first element of `itemName`, then every following sibling
// element whatever its name.
template <typename Row, typename Reader>
void ReadList(const TiXmlElement* root, const char* listName, const char* itemName, std::vector<Row>& out,
              Reader read) {
  const TiXmlElement* list = root->FirstChildElement(listName);
  if (!list) return;
  for (const TiXmlElement* e = list->FirstChildElement(itemName); e; e = e->NextSiblingElement())
    out.push_back(read(e));
}

}  // namespace kv_authoring
