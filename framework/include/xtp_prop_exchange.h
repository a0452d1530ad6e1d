#pragma once
// CXTPPropExchangeXMLNode: one element of an XML document read as a tree of
// sections with named entries. An entry is the element's attribute of that
// name or, without one, the text of its child element of that name. A node
// made by LoadFromString owns the document; sections share it and must not
// outlive the node they came from.
#include <memory>

#include "brennic_api.h"
#include "platform/base/cstring.h"
#include "platform/base/types.h"

class TiXmlDocument;
class TiXmlElement;

class BRENNIC_API CXTPPropExchangeXMLNode {
 public:
  CXTPPropExchangeXMLNode();
  ~CXTPPropExchangeXMLNode();
  CXTPPropExchangeXMLNode(const CXTPPropExchangeXMLNode&) = delete;
  CXTPPropExchangeXMLNode& operator=(const CXTPPropExchangeXMLNode&) = delete;

  // Parses UTF-8 XML (at most 64 levels deep); the node becomes its root
  // element. FALSE for null, unparsable or too deep text (the node is empty then).
  BOOL LoadFromString(const char* utf8);
  // The first child element named `name` as a new node (the caller deletes
  // it); null when there is none or the node is empty.
  CXTPPropExchangeXMLNode* GetSection(LPCTSTR name) const;
  // Reads the entry `name`: TRUE and the value when present, else FALSE and
  // the value untouched. A number that does not parse whole is not present.
  BOOL ReadString(LPCTSTR name, CString& value) const;
  BOOL ReadLong(LPCTSTR name, long& value) const;
  BOOL IsEmpty() const { return m_element == nullptr; }

 private:
  std::shared_ptr<TiXmlDocument> m_doc;
  TiXmlElement* m_element = nullptr;
};
