#pragma once
// A look over XML text before it reaches TinyXML, which parses elements
// recursively: a reply or file from outside that nests a million elements
// would exhaust the stack. The depth check is exported (xml_bounds.h); the
// rest is internal to libBrennic.so.
#include <string>
#include <string_view>

#include "xml_bounds.h"

namespace kv_xml {

// TinyXML folds every run of white space in element text into one blank
// (a process-wide parser setting that other readers rely on), which would
// join the lines of a multi-line text. So blanks, tabs, CRs and LFs of text runs
// that hold more than white space are handed to it as character references,
// which it keeps as they are. Markup (tags with their quoted attribute
// values, comments, CDATA sections, processing instructions, declarations)
// is copied unchanged; white space between elements is left to be dropped.
std::string KeepTextWhiteSpace(const std::string& xml);

}  // namespace kv_xml
