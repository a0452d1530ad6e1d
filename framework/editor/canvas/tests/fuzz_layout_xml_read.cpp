// The canvas's layout XML reader on arbitrary bytes: the code page guess, the
// XML check, TinyXML and the element walk into packages. Beside it, the
// promise of the check itself: text it lets through never nests deeper in
// TinyXML's tree than its bound.
#include <tinyxml.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/kits/workbook.h"
#include "ximage_view.h"

namespace {

// The view is made once; each input clears and refills its model.
class FuzzView : public CxImageView {
 public:
  void PostNcDestroy() override {}
};

// The deepest element of the tree, walked without recursion.
int Depth(const TiXmlElement* root) {
  int deepest = 0;
  std::vector<std::pair<const TiXmlElement*, int>> open{{root, 1}};
  while (!open.empty()) {
    auto [e, depth] = open.back();
    open.pop_back();
    if (depth > deepest) deepest = depth;
    for (const TiXmlElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) open.push_back({c, depth + 1});
  }
  return deepest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 18)) return 0;
  static FuzzView* view = new FuzzView();
  view->LoadUILayoutXMLText(reinterpret_cast<const char*>(data), size);

  const std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\0') == std::string::npos && platform::workbook::CheckXmlText(text)) {
    TiXmlDocument doc;
    doc.Parse(text.c_str(), nullptr, TIXML_ENCODING_UTF8);
    if (!doc.Error() && doc.RootElement() && Depth(doc.RootElement()) > 256) __builtin_trap();
  }
  return 0;
}
