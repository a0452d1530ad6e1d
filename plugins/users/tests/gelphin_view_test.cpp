// The user management view made under the host: Gelphin from the stage, module 1
// created by the modules-on text "user".
#include <gtest/gtest.h>

#include "gelphin_test_host.h"
#include "user_view.h"

namespace {

using gelphin::CGelphinView;

class GelphinViewTest : public gelphin_test::HostFixture<> {
 protected:
  void SetUp() override {
    gelphin_test::ClearGelphinProfile();
    OpenHost();
    ASSERT_TRUE(LoadGelphin());
  }
  void TearDown() override { CloseHost(); }
};

TEST_F(GelphinViewTest, ModuleOneIsTheUserView) {
  ASSERT_EQ(CreateModules("user"), 1);
  auto* view = ModuleView<CGelphinView>(0, "CGelphinView");
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(::IsWindow(view->m_hWnd));
  EXPECT_EQ(ModuleWnd(1), view);  // the only module: every later index names it too
}

}  // namespace
