#pragma once
// The look over XML text from outside that the framework makes before TinyXML
// reads it (TinyXML parses elements recursively, so a reply nesting a million
// elements would exhaust the stack), for plug-ins that parse replies
// themselves.
#include <string_view>

#include "brennic_api.h"

namespace kv_xml {

// True when the elements of `text` nest at most `maxDepth` deep and it holds
// no document type or entity declaration (where a DTD and its entities would
// come from), and no UTF-8 sequence is cut off by the end of the text. Quoted
// attribute values, comments, CDATA sections and processing instructions are
// passed over as the parser passes over them, so markup inside them neither
// raises nor lowers the count. Text the parser will refuse anyway (an
// unterminated tag or comment) is let through.
BRENNIC_API bool IsBoundedXml(std::string_view text, int maxDepth);

}  // namespace kv_xml
