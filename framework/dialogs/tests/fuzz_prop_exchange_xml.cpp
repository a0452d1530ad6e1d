// Fuzz target: the XML node reader of server replies on arbitrary bytes. The
// first line of the input names one more entry and section to look for; the
// rest is the reply, walked a few sections deep with every reader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/codepage.h"
#include "xtp_prop_exchange.h"

namespace {

constexpr const char16_t* kNames[] = {u"error", u"msg", u"num", u"data", u"user", u"idx", u""};

void Walk(const CXTPPropExchangeXMLNode& node, const std::u16string& extra, int depth) {
  CString text;
  long number = 0;
  for (const char16_t* name : kNames) {
    node.ReadString(name, text);
    node.ReadLong(name, number);
  }
  node.ReadString(extra.c_str(), text);
  node.ReadLong(extra.c_str(), number);
  node.ReadString(nullptr, text);
  node.ReadLong(nullptr, number);
  if (depth == 0) return;
  for (const char16_t* name : {u"error", u"data", u"user", extra.c_str()}) {
    std::unique_ptr<CXTPPropExchangeXMLNode> section(node.GetSection(name));
    if (section) Walk(*section, extra, depth - 1);
  }
  std::unique_ptr<CXTPPropExchangeXMLNode> none(node.GetSection(nullptr));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t line = input.find('\n');
  const std::u16string extra = platform::Utf8ToWide(line == std::string::npos ? std::string() : input.substr(0, line));
  // A NUL inside ends the reply, as it does for the callers' texts.
  const std::string reply = line == std::string::npos ? input : input.substr(line + 1);
  CXTPPropExchangeXMLNode node;
  node.LoadFromString(reply.c_str());
  Walk(node, extra, 4);
  node.LoadFromString(nullptr);
  return 0;
}
