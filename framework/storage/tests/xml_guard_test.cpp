// The nesting and declaration check in front of the XML parser.
#include "../xml_guard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(XmlGuard, CountsElementsAsTheParserSeesThem) {
  // The limit passed below is 8, so eight open elements pass and nine do not. In "'/' before a
  // quoted '>'" the "/>" lies inside a value, so the nine tags stay open. With stray end tags the
  // depth must not drop below zero: counting 20 of them as -20 would let the nine elements after
  // them end at -11. An unterminated tag still passes, because the check bounds the nesting and
  // leaves syntax to the parser.
  const struct {
    const char* name;
    std::string text;
    bool bounded;
  } cases[] = {
      {"four deep", "<?xml version=\"1.0\"?><a><b><c><d/></c></b></a>", true},
      {"at the limit", Repeat("<a>", 8) + Repeat("</a>", 8), true},
      {"over the limit", Repeat("<a>", 9), false},
      {"siblings do not add up", "<r>" + Repeat("<a></a><b/>", 100) + "</r>", true},
      {"'>' and '/>' inside values", "<r><a x=\"1>2\" y='/>'>" + Repeat("<b/>", 10) + "</a></r>", true},
      {"'/>' in values does not end elements", "<r x=\"" + Repeat("/>", 20) + "\">" + Repeat("<a>", 10), false},
      {"'/' before a quoted '>'", Repeat("<a x=\"/>\">", 9), false},
      {"markup in comments and CDATA", "<r><!-- <a><a><a><a><a><a><a><a><a> --><![CDATA[<a><a><a><a><a><a><a><a><a>]]></r>",
       true},
      {"stray end tags make no room", Repeat("</x>", 20) + Repeat("<a>", 9), false},
      {"doctype", "<!DOCTYPE r [<!ENTITY x \"y\">]><r>&x;</r>", false},
      {"entity declaration", "<r><!ENTITY x \"y\"></r>", false},
      {"unterminated tag is the parser's to refuse", "<r><a x=\"", true},
      {"whole multi-byte characters", "<r a=\"\xED\x95\x9C\">\xF0\x9F\x98\x80\xC3\xA9</r>", true},
      {"a character cut off at the end", "<r>\xBC\xF0\xF0\x01", false},
      {"a cut-off name at the end", "<r><\xE2\x82", false},
  };
  for (const auto& c : cases) EXPECT_EQ(kv_xml::IsBoundedXml(c.text, 8), c.bounded) << c.name;
}

}  // namespace
