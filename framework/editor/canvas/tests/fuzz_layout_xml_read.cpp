// The canvas's layout XML reader on arbitrary bytes: the code page guess, the
// XML check, TinyXML and the element walk into packages.
#include <cstddef>
#include <cstdint>

#include "ximage_view.h"

namespace {

// The view is made once; each input clears and refills its model.
class FuzzView : public CxImageView {
 public:
  void PostNcDestroy() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 18)) return 0;
  static FuzzView* view = new FuzzView();
  view->LoadUILayoutXMLText(reinterpret_cast<const char*>(data), size);
  return 0;
}
