// The check in front of the DOM parser for XML text from outside.
#include <string>
#include <string_view>

#include "platform/kits/workbook.h"
#include "xml_pull.h"

namespace platform::workbook {
namespace {

// Refuses markup declarations, so no DTD and no entity definition ever reaches
// a parser.
bool HasMarkupDeclaration(std::string_view xml) {
  size_t i = 0;
  while ((i = xml.find("<!", i)) != std::string_view::npos) {
    if (xml.compare(i, 4, "<!--") == 0) {
      const size_t e = xml.find("-->", i + 4);
      if (e == std::string_view::npos) return true;
      i = e + 3;
    } else if (xml.compare(i, 9, "<![CDATA[") == 0) {
      const size_t e = xml.find("]]>", i + 9);
      if (e == std::string_view::npos) return true;
      i = e + 3;
    } else {
      return true;
    }
  }
  return false;
}

// TinyXML ends a processing instruction (the XML declaration too) at its first
// '>', the pull parser at its "?>". A '>' before the "?>" would make the two
// read different trees: what TinyXML takes for elements after that '>' the
// check would pass over unseen, their nesting unbounded. Such an instruction
// is refused. Comments and CDATA sections are stepped over as both parsers do.
bool HasSplitInstruction(std::string_view xml) {
  size_t i = 0;
  while ((i = xml.find('<', i)) != std::string_view::npos) {
    if (xml.compare(i, 4, "<!--") == 0) {
      const size_t e = xml.find("-->", i + 4);
      if (e == std::string_view::npos) return false;  // refused as unterminated
      i = e + 3;
    } else if (xml.compare(i, 9, "<![CDATA[") == 0) {
      const size_t e = xml.find("]]>", i + 9);
      if (e == std::string_view::npos) return false;
      i = e + 3;
    } else if (xml.compare(i, 2, "<?") == 0) {
      const size_t gt = xml.find('>', i + 2);
      if (gt == std::string_view::npos) return false;  // refused as unterminated
      if (gt < i + 3 || xml[gt - 1] != '?') return true;
      i = gt + 1;
    } else {
      ++i;
    }
  }
  return false;
}

// True when a multi-byte UTF-8 lead byte claims more bytes than the text has
// left: TinyXML steps over a whole sequence at once and would be carried past
// the end of the text.
bool EndsInsideASequence(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    if (i + n > s.size()) return true;
  }
  return false;
}

}  // namespace

bool CheckXmlText(std::string_view xml, std::string* error) {
  auto refuse = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (HasMarkupDeclaration(xml)) return refuse("document type declaration refused");
  if (HasSplitInstruction(xml)) return refuse("'>' inside a processing instruction");
  if (EndsInsideASequence(xml)) return refuse("text ends inside a UTF-8 sequence");
  detail::XmlPull check(xml.data(), xml.size());
  std::string scratch;
  for (detail::XmlPull::Event e = check.next(); e != detail::XmlPull::kDone; e = check.next()) {
    if (e == detail::XmlPull::kError) return refuse(check.error());
    // Attribute values are decoded only on request; a reference the pull
    // parser cannot decode (an undeclared entity) gives no value at all.
    if (e == detail::XmlPull::kStart)
      for (size_t i = 0; i < check.attrCount(); ++i)
        if (!check.attrValue(i, scratch).data()) return refuse("undeclared entity or stray '&' in an attribute");
  }
  if (error) error->clear();
  return true;
}

}  // namespace platform::workbook
