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

// TinyXML steps over a whole UTF-8 sequence at once, by its lead byte alone.
// Where the continuation bytes are missing it takes the bytes that follow
// instead: past the end of the text (kEndCut), or over a '<', a quote or the
// start of a comment (kBroken), so that it reads another tree than the check.
// Every sequence must therefore be complete: its lead byte (as TinyXML counts
// it: C2..DF two bytes, E0..EF three, F0..F4 four) followed by continuation
// bytes 80..BF.
enum class Sequences { kSound, kEndCut, kBroken };
Sequences CheckSequences(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const size_t n = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 1;
    if (n == 1) continue;
    for (size_t k = 1; k < n; ++k) {
      if (i + k >= s.size()) return Sequences::kEndCut;
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return Sequences::kBroken;
    }
    i += n - 1;
  }
  return Sequences::kSound;
}

}  // namespace

bool CheckXmlText(std::string_view xml, std::string* error) {
  auto refuse = [error](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  if (HasMarkupDeclaration(xml)) return refuse("document type declaration refused");
  if (HasSplitInstruction(xml)) return refuse("'>' inside a processing instruction");
  switch (CheckSequences(xml)) {
    case Sequences::kEndCut: return refuse("text ends inside a UTF-8 sequence");
    case Sequences::kBroken: return refuse("UTF-8 sequence without its continuation bytes");
    case Sequences::kSound: break;
  }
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
