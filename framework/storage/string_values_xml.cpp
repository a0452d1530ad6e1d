// Reader of XML value files over TinyXML.
#include "string_values_xml.h"

#include <tinyxml.h>

#include <cstring>
#include <set>

#include "platform/base/codepage.h"
#include "str_encoding.h"
#include "xml_guard.h"

namespace kv_string_values {
namespace {

// A document type declaration is where a DTD and its entities would come
// from; TinyXML keeps one as an unknown node. Refuse it outright.
bool DeclaresDocumentType(const TiXmlDocument& doc) {
  // Only the document's direct children are looked at, since TinyXML hangs a declaration there as
  // a sibling of the root element. The names match by prefix and exact case.
  for (const TiXmlNode* node = doc.FirstChild(); node; node = node->NextSibling()) {
    if (node->Type() == TiXmlNode::TINYXML_UNKNOWN) {
      const char* v = node->Value();
      if (v && (strncmp(v, "!DOCTYPE", 8) == 0 || strncmp(v, "!ENTITY", 7) == 0)) return true;
    }
  }
  return false;
}

// The limit counts UTF-16 units. With limit 99 and a high surrogate as the 99th unit, 98 units are
// kept.
std::u16string Cut(std::u16string s, size_t limit) {
  if (s.size() > limit) {
    size_t n = limit;
    if (n > 0 && s[n - 1] >= 0xD800 && s[n - 1] <= 0xDBFF) --n;  // never split a surrogate pair
    s.resize(n);
  }
  return s;
}

std::u16string Wide(const char* utf8) { return utf8 ? platform::Utf8ToWide(utf8) : std::u16string(); }

}  // namespace

bool ParseStringValues(const char* bytes, size_t size, const char* root, const char* item, const char* attr,
                       const char* lineTag, Entries* out) {
  out->clear();
  // The output is cleared first, so each false return leaves it empty. A null lineTag is allowed
  // and selects the single-text branch below.
  if (!bytes || !root || !item || !attr) return false;
  std::string text(bytes, size);
  text.resize(strnlen(text.c_str(), text.size()));  // a loaded text ends at its first zero byte
  if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
      static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF) {
    text.erase(0, 3);
  }
  if (!StrIsUTF8TextDetected(text.c_str())) text = platform::WideToUtf8(platform::AnsiToWide(text));
  // This check must precede Parse, because TinyXML descends into nested elements recursively and
  // deep nesting would use up the stack.
  if (!kv_xml::IsBoundedXml(text, kMaxDepth)) return false;

  TiXmlDocument doc;
  doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
  if (doc.Error() || DeclaresDocumentType(doc)) return false;

  const TiXmlElement* rootEl = doc.FirstChildElement(root);
  // A well-formed document without the root element is a success with no entries.
  if (!rootEl) return true;
  std::set<std::u16string> seen;
  for (const TiXmlElement* el = rootEl->FirstChildElement(item); el; el = el->NextSiblingElement(item)) {
    const char* keyText = el->Attribute(attr);
    if (!keyText) continue;
    std::u16string key = Cut(Wide(keyText), kMaxKey);
    // Keys are compared after the cut, so two keys that agree in their first 299 units count as
    // one; the first in the document wins.
    if (!seen.insert(key).second) continue;
    std::u16string value;
    if (lineTag) {
      for (const TiXmlElement* line = el->FirstChildElement(lineTag); line;
           line = line->NextSiblingElement(lineTag)) {
        value += Cut(Wide(line->GetText()), kMaxLine);
        value += u'\n';
        // Thirty full lines of 99 units plus a newline make 3000, so the loop stops there and the
        // final Cut drops the last newline.
        if (value.size() >= kMaxValue) break;
      }
    } else {
      value = Wide(el->GetText());
    }
    out->emplace_back(std::move(key), Cut(std::move(value), kMaxValue));
  }
  return true;
}

}  // namespace kv_string_values
