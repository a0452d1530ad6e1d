#include "platform/sys/components.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Probe {
  std::u16string made_as;
};

TEST(Components, MakerByClassIdReplacedAndRemoved) {
  const std::u16string id = u"{0A1B2C3D-0000-4000-8000-00000000ABCD}";
  EXPECT_EQ(platform::CreateComponent(id), nullptr);  // nothing registered

  int made = 0;
  EXPECT_FALSE(platform::SetComponentMaker(id, [&made](const std::u16string& asked) {
    ++made;
    auto p = std::make_shared<Probe>();
    p->made_as = asked;
    return std::shared_ptr<void>(p);
  }));
  // The id is matched without regard to case; the maker sees the id asked for.
  std::shared_ptr<void> c = platform::CreateComponent(u"{0a1b2c3d-0000-4000-8000-00000000abcd}");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(static_cast<Probe*>(c.get())->made_as, u"{0a1b2c3d-0000-4000-8000-00000000abcd}");
  EXPECT_EQ(made, 1);
  EXPECT_EQ(platform::CreateComponent(u"{other}"), nullptr);

  // A maker that makes none; the old one comes back to the caller.
  platform::ComponentMaker old = platform::SetComponentMaker(id, [](const std::u16string&) { return nullptr; });
  ASSERT_TRUE(old);
  EXPECT_EQ(platform::CreateComponent(id), nullptr);
  EXPECT_NE(old(id), nullptr);
  EXPECT_EQ(made, 2);

  EXPECT_TRUE(platform::SetComponentMaker(id, nullptr));
  EXPECT_FALSE(platform::SetComponentMaker(id, nullptr));
  EXPECT_EQ(platform::CreateComponent(id), nullptr);
}

}  // namespace
