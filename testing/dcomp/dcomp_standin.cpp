// The composition module's one entry point: a device that counts its
// references and commits nothing.
#include "tenvory/dcomp.h"

namespace {

class Device final : public IDCompositionDevice {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IDCompositionDevice)) return E_NOINTERFACE;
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
  HRESULT Commit() override { return S_OK; }

 private:
  ULONG refs_ = 1;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) HRESULT DCompositionCreateDevice2(IUnknown* renderingDevice,
                                                                                   REFIID iid, void** device) {
  (void)renderingDevice;
  if (!device) return E_POINTER;
  *device = nullptr;
  if (!IsEqualIID(iid, IID_IDCompositionDevice)) return E_NOINTERFACE;
  *device = static_cast<IDCompositionDevice*>(new Device);
  return S_OK;
}
