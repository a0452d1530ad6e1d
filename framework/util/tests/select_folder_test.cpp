#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "file_checks.h"
#include "platform/ui/msgbox.h"

namespace {

TEST(SelectFolderTest, ReturnsTheChosenFolderOrCancel) {
  platform::ui::FileDialogRequest seen{};
  platform::ui::SetFileDialogTestHook(
      [&](const platform::ui::FileDialogRequest& req, std::vector<std::u16string>& chosen) {
        seen = req;
        if (req.initialDir == u"C:\\cancel") return false;
        chosen.push_back(u"C:\\work\\자료");
        return true;
      });
  TCHAR out[MAX_PATH + 1] = u"junk";
  EXPECT_EQ(GfxSelectFolder(nullptr, u"Pick", u"C:\\work", out), 1);
  EXPECT_EQ(std::u16string(out), u"C:\\work\\자료");
  EXPECT_TRUE(seen.folder);
  EXPECT_EQ(seen.title, u"Pick");
  EXPECT_EQ(seen.initialDir, u"C:\\work");
  EXPECT_EQ(GfxSelectFolder(nullptr, u"Pick", u"C:\\cancel", out), 2);
  EXPECT_EQ(GfxSelectFolder(nullptr, nullptr, nullptr, nullptr), 0);
  platform::ui::SetFileDialogTestHook(nullptr);
}

}  // namespace
