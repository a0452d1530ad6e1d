#include "xtp_prop_exchange.h"

#include <tinyxml.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "../storage/xml_guard.h"
#include "platform/base/codepage.h"

CXTPPropExchangeXMLNode::CXTPPropExchangeXMLNode() = default;
CXTPPropExchangeXMLNode::~CXTPPropExchangeXMLNode() = default;

BOOL CXTPPropExchangeXMLNode::LoadFromString(const char* utf8) {
  m_element = nullptr;
  m_doc.reset();
  if (!utf8 || !kv_xml::IsBoundedXml(utf8, 64)) return FALSE;
  auto doc = std::make_shared<TiXmlDocument>();
  doc->Parse(utf8, nullptr, TIXML_ENCODING_UTF8);
  if (doc->Error() || !doc->RootElement()) return FALSE;
  m_doc = std::move(doc);
  m_element = m_doc->RootElement();
  return TRUE;
}

CXTPPropExchangeXMLNode* CXTPPropExchangeXMLNode::GetSection(LPCTSTR name) const {
  if (!m_element || !name) return nullptr;
  TiXmlElement* child = m_element->FirstChildElement(platform::WideToUtf8(name).c_str());
  if (!child) return nullptr;
  auto* node = new CXTPPropExchangeXMLNode();
  node->m_doc = m_doc;
  node->m_element = child;
  return node;
}

namespace {
bool Entry(const TiXmlElement* element, LPCTSTR name, std::string* out) {
  if (!element || !name) return false;
  const std::string key = platform::WideToUtf8(name);
  if (const char* attribute = element->Attribute(key.c_str())) {
    *out = attribute;
    return true;
  }
  if (const TiXmlElement* child = element->FirstChildElement(key.c_str())) {
    const char* text = child->GetText();
    *out = text ? text : "";
    return true;
  }
  return false;
}
}  // namespace

BOOL CXTPPropExchangeXMLNode::ReadString(LPCTSTR name, CString& value) const {
  std::string text;
  if (!Entry(m_element, name, &text)) return FALSE;
  value = platform::Utf8ToWide(text).c_str();
  return TRUE;
}

BOOL CXTPPropExchangeXMLNode::ReadLong(LPCTSTR name, long& value) const {
  std::string text;
  if (!Entry(m_element, name, &text) || text.empty()) return FALSE;
  errno = 0;
  char* end = nullptr;
  const long n = std::strtol(text.c_str(), &end, 10);
  if (errno || !end || *end) return FALSE;
  value = n;
  return TRUE;
}
