#pragma once
// A look over XML text before it reaches TinyXML, which parses elements
// recursively: a reply or file from outside that nests a million elements
// would exhaust the stack. Internal to libBrennic.so.
#include <string>
#include <string_view>

namespace kv_xml {

// True when the elements of `text` nest at most `maxDepth` deep and it holds
// no document type or entity declaration (where a DTD and its entities would
// come from), and no UTF-8 sequence is cut off by the end of the text. Quoted attribute values, comments, CDATA sections and
// processing instructions are passed over as the parser passes over them, so
// markup inside them neither raises nor lowers the count. Text the parser
// will refuse anyway (an unterminated tag or comment) is let through.
bool IsBoundedXml(std::string_view text, int maxDepth);

// TinyXML folds every run of white space in element text into one blank
// (a process-wide parser setting that other readers rely on), which would
// join the lines of a multi-line text. So blanks, tabs, CRs and LFs of text runs
// that hold more than white space are handed to it as character references,
// which it keeps as they are. Markup (tags with their quoted attribute
// values, comments, CDATA sections, processing instructions, declarations)
// is copied unchanged; white space between elements is left to be dropped.
std::string KeepTextWhiteSpace(const std::string& xml);

}  // namespace kv_xml
