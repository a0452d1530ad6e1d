// The result-and-error reply reader and the small element readers.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <tinyxml.h>

#include "platform/base/codepage.h"
#include "str_date.h"
#include "xml_guard.h"
#include "xml_reply.h"
#include "xml_reply_detail.h"

namespace xml_reply_detail {

bool ParseWide(TiXmlDocument& doc, const TCHAR* reply) {
  std::u16string_view text = reply ? std::u16string_view(reply) : std::u16string_view();
  if (!text.empty() && text.front() == 0xFEFF) text.remove_prefix(1);
  const std::string utf8 = platform::WideToUtf8(text);
  // A reply nests a few levels; one from outside that nests thousands would
  // run the recursive parser off its stack.
  if (!kv_xml::IsBoundedXml(utf8, 64)) return false;
  doc.Parse(utf8.c_str(), nullptr, TIXML_ENCODING_UTF8);
  return !doc.Error();
}

const char* Attr(const TiXmlElement* el, const char* name) { return el ? el->Attribute(name) : nullptr; }

namespace {
// Length of the longest prefix of `w` that has at most `maxUnits` units and
// does not end inside a surrogate pair.
size_t CutUnits(const std::u16string& w, size_t maxUnits) {
  if (w.size() <= maxUnits) return w.size();
  size_t n = maxUnits;
  if (n > 0 && w[n - 1] >= 0xD800 && w[n - 1] <= 0xDBFF) --n;
  return n;
}
}  // namespace

void CopyUtf8AsWide(TCHAR* out, size_t capacity, const char* utf8) {
  if (!out || capacity == 0) return;
  const std::u16string w = platform::Utf8ToWide(utf8 ? utf8 : "");
  const size_t n = CutUnits(w, capacity - 1);
  std::memcpy(out, w.data(), n * sizeof(TCHAR));
  out[n] = 0;
}

void CopyUtf8AsAnsi(char* out, size_t capacity, const char* utf8) {
  if (!out || capacity == 0) return;
  std::u16string w = platform::Utf8ToWide(utf8 ? utf8 : "");
  // Every unit gives at least half a byte (a surrogate pair gives one '?'),
  // so no more than 2*(capacity-1) units can fit.
  w.resize(CutUnits(w, 2 * (capacity - 1)));
  std::string a = platform::WideToAnsi(w);
  while (a.size() > capacity - 1) {
    w.resize(CutUnits(w, w.size() - 1));
    a = platform::WideToAnsi(w);
  }
  std::memcpy(out, a.data(), a.size());
  std::memset(out + a.size(), 0, capacity - a.size());
}

}  // namespace xml_reply_detail

namespace {

using xml_reply_detail::Attr;

int AttrInt(const TiXmlElement* el, const char* name) {
  const char* v = Attr(el, name);
  return v ? static_cast<int>(std::strtoll(v, nullptr, 10)) : 0;
}

TCHAR* NewWideCopy(const char* utf8) {
  if (!utf8 || !*utf8) return nullptr;
  const std::u16string w = platform::Utf8ToWide(utf8);
  TCHAR* copy = static_cast<TCHAR*>(std::malloc((w.size() + 1) * sizeof(TCHAR)));
  if (!copy) return nullptr;
  std::memcpy(copy, w.data(), w.size() * sizeof(TCHAR));
  copy[w.size()] = 0;
  return copy;
}

void GetTextAt(const TiXmlElement* el, TCHAR** outText, const char* attrName, TCHAR** outAttr) {
  if (!el) return;
  *outText = NewWideCopy(el->GetText());
  if (attrName && outAttr) *outAttr = NewWideCopy(el->Attribute(attrName));
}

const TiXmlElement* Child(const TiXmlElement* el, const char* name) {
  return (el && name) ? el->FirstChildElement(name) : nullptr;
}

}  // namespace

BRENNIC_CAPI int XMLParseResultAndErrorCode(const TCHAR* reply, int encoding, int* outErrorNum, char* outCode,
                                            char* outMessage, int* outYear, int* outIdx, int* outSeq, int* outCnt,
                                            int* outTotalCnt, SYSTEMTIME* outDate) {
  if (outErrorNum) *outErrorNum = -1;
  if (outCode) *outCode = 0;
  if (outMessage) *outMessage = 0;
  for (int* p : {outYear, outIdx, outSeq, outCnt, outTotalCnt})
    if (p) *p = 0;
  if (outDate) std::memset(outDate, 0, sizeof *outDate);

  TiXmlDocument doc;
  if (!xml_reply_detail::ParseWide(doc, reply)) return 0;
  const TiXmlElement* root = doc.FirstChildElement("data");
  if (!root) return 0;
  if (outYear) *outYear = AttrInt(root, "year");
  if (outIdx) *outIdx = AttrInt(root, "idx");
  if (outCnt) *outCnt = AttrInt(root, "cnt");
  if (outSeq) *outSeq = AttrInt(root, "seq");
  if (outTotalCnt) *outTotalCnt = AttrInt(root, "total-cnt");
  if (outDate) {
    if (const char* date = Attr(root, "date")) {
      const std::u16string w = platform::Utf8ToWide(date);
      Str2DateTimeW(w.c_str(), outDate, nullptr, 0, nullptr, 0);
    }
  }
  if (const TiXmlElement* error = root->FirstChildElement("error")) {
    if (outErrorNum) *outErrorNum = AttrInt(error, "num");
    if (outCode) xml_reply_detail::CopyUtf8AsAnsi(outCode, kXmlReplyTextCapacity, Attr(error, "code"));
    if (outMessage) xml_reply_detail::CopyUtf8AsAnsi(outMessage, kXmlReplyTextCapacity, error->GetText());
  }
  return 1;
}

BRENNIC_CAPI int XML_GET_TEXT(const TiXmlElement* element, const char* child, TCHAR** outText, const char* attrName,
                              TCHAR** outAttr) {
  if (!outText) return 0;
  *outText = nullptr;
  GetTextAt(Child(element, child), outText, attrName, outAttr);
  return 0;
}

BRENNIC_CAPI int XML_GET_TEXT2(const TiXmlElement* element, const char* child, const char* grandchild,
                               TCHAR** outText, const char* attrName, TCHAR** outAttr) {
  if (!outText) return 0;
  *outText = nullptr;
  GetTextAt(Child(Child(element, child), grandchild), outText, attrName, outAttr);
  return 0;
}

BRENNIC_CAPI int XML_GET_TEXT_INT(const TiXmlElement* element, const char* child, TCHAR** outText,
                                  const char* attrName, int* outValue) {
  if (outText) *outText = nullptr;
  if (outValue) *outValue = 0;
  const TiXmlElement* el = Child(element, child);
  if (!el) return 0;
  if (outText) *outText = NewWideCopy(el->GetText());
  if (attrName && outValue) *outValue = AttrInt(el, attrName);
  return 0;
}

BRENNIC_CAPI const char* GfxGetXmlNodesText(const TiXmlElement* element, const char* child) {
  const TiXmlElement* el = Child(element, child);
  return el ? el->GetText() : nullptr;
}
