// The stage's composition module as the hosts load it: by name, from the
// program folder, through the layer's LoadLibrary.
#include <gtest/gtest.h>

#include "platform/fs/path.h"
#include "platform/sys/module.h"
#include "tenvory/dcomp.h"

namespace {

// {00000000-0000-0000-C000-000000000046}
constexpr IID kIidUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

class DcompModuleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::SetProgramFolderForTesting(KV_STAGE_DIR);
    module_ = ::LoadLibrary(u"dcomp.dll");
    ASSERT_NE(module_, nullptr) << platform::LastLoadErrorText();
    create_ = reinterpret_cast<DCompositionCreateDevice2Function>(::GetProcAddress(module_, "DCompositionCreateDevice2"));
    ASSERT_NE(create_, nullptr);
  }
  void TearDown() override {
    if (module_) ::FreeLibrary(module_);
    platform::SetProgramFolderForTesting("");
  }
  HMODULE module_ = nullptr;
  DCompositionCreateDevice2Function create_ = nullptr;
};

TEST_F(DcompModuleTest, IsTheStagesModule) {
  EXPECT_EQ(platform::ModulePath(module_), std::string(KV_STAGE_DIR) + "/dcomp.so");
}

// A device for IDCompositionDevice or IUnknown, one object whichever is asked
// for, counted and freed by its last Release; Commit has nothing pending.
TEST_F(DcompModuleTest, DeviceIsOneCountedObject) {
  for (const IID& iid : {IID_IDCompositionDevice, kIidUnknown}) {
    IUnknown* object = nullptr;
    ASSERT_EQ(create_(nullptr, iid, reinterpret_cast<void**>(&object)), S_OK);
    ASSERT_NE(object, nullptr);
    IDCompositionDevice* device = nullptr;
    ASSERT_EQ(object->QueryInterface(IID_IDCompositionDevice, reinterpret_cast<void**>(&device)), S_OK);
    EXPECT_EQ(static_cast<void*>(device), static_cast<void*>(object));
    EXPECT_EQ(device->Commit(), S_OK);
    void* same = nullptr;
    ASSERT_EQ(device->QueryInterface(kIidUnknown, &same), S_OK);
    EXPECT_EQ(same, static_cast<void*>(object));
    EXPECT_EQ(device->Release(), 2U);
    EXPECT_EQ(device->AddRef(), 3U);
    EXPECT_EQ(device->Release(), 2U);
    void* other = &same;
    EXPECT_EQ(object->QueryInterface(IID{}, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(object->QueryInterface(kIidUnknown, nullptr), E_POINTER);
    EXPECT_EQ(object->Release(), 1U);
    EXPECT_EQ(object->Release(), 0U);  // freed: the sanitizer build sees a leak otherwise
  }
}

// Refusals leave the output null: another interface, a rendering device
// (there are none here), no output at all.
TEST_F(DcompModuleTest, RefusesWhatItCannotMake) {
  IDCompositionDevice* rendering = nullptr;
  ASSERT_EQ(create_(nullptr, IID_IDCompositionDevice, reinterpret_cast<void**>(&rendering)), S_OK);
  const IID otherIid = {0x5F4633FE, 0x1E08, 0x4CB8, {0x8C, 0x75, 0xCE, 0x24, 0x33, 0x3F, 0x56, 0x02}};
  struct Case {
    IUnknown* renderingDevice;
    IID iid;
    HRESULT result;
  };
  const Case cases[] = {
      {nullptr, IID{}, E_NOINTERFACE},
      {nullptr, otherIid, E_NOINTERFACE},
      {rendering, IID_IDCompositionDevice, E_INVALIDARG},
      {rendering, kIidUnknown, E_INVALIDARG},
  };
  for (const Case& c : cases) {
    void* out = &rendering;
    EXPECT_EQ(create_(c.renderingDevice, c.iid, &out), c.result);
    EXPECT_EQ(out, nullptr);
  }
  EXPECT_EQ(create_(nullptr, IID_IDCompositionDevice, nullptr), E_POINTER);
  EXPECT_EQ(rendering->Release(), 0U);
}

}  // namespace
