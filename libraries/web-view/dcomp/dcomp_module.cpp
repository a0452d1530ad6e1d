// The composition module "dcomp.dll" of the stage (dcomp.so in the program
// folder): the web view hosts ask it for a composition device before they
// start a web view. On this system the engine's own widgets compose the page
// inside the host window, so a device holds no visual tree of its own and
// has no pending changes to commit; what it promises is the counted object
// of dcomp.h, made only for the interfaces it has.
#include <new>

#include "tenvory/dcomp.h"

namespace {

// {00000000-0000-0000-C000-000000000046}
constexpr IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

bool DeviceInterface(REFIID iid) { return IsEqualIID(iid, IID_IDCompositionDevice) || IsEqualIID(iid, kIidUnknown); }

class CompositionDevice final : public IDCompositionDevice {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!DeviceInterface(iid)) return E_NOINTERFACE;
    AddRef();
    *object = static_cast<IDCompositionDevice*>(this);
    return S_OK;
  }
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override {
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
  }
  // Nothing is pending: the page is on screen as soon as the engine paints it.
  HRESULT Commit() override { return S_OK; }

 private:
  ~CompositionDevice() override = default;
  ULONG refs_ = 1;
};

}  // namespace

// A device for `iid` (IDCompositionDevice or IUnknown) in `*device`: S_OK;
// E_POINTER without an output, E_NOINTERFACE for another interface (output
// null). There are no rendering devices here (no DXGI or Direct2D), so only
// the device without one is made: a rendering device given is E_INVALIDARG.
extern "C" __attribute__((visibility("default"))) HRESULT DCompositionCreateDevice2(IUnknown* renderingDevice,
                                                                                   REFIID iid, void** device) {
  if (!device) return E_POINTER;
  *device = nullptr;
  if (renderingDevice) return E_INVALIDARG;
  if (!DeviceInterface(iid)) return E_NOINTERFACE;
  *device = static_cast<IDCompositionDevice*>(new (std::nothrow) CompositionDevice);
  return *device ? S_OK : E_OUTOFMEMORY;
}
