// The expert group window as the view makes it.
#include "cafe_dlg_fixture.h"

namespace talvoro_test {
namespace {

TEST_F(CafeDlgTest, ViewMakesTheWindowHidden) {
  LogInUser(7);
  ASSERT_NE(cafe(), nullptr);
  EXPECT_FALSE(cafe()->IsShown());
  EXPECT_EQ(cafe()->UserIndex(), 7);
  EXPECT_EQ(cafe()->ViewLoginState(), 1);
}

}  // namespace
}  // namespace talvoro_test
