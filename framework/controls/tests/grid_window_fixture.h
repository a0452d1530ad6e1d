#pragma once
// What the grid-control tests share: a visible popup owner for grid windows
// of its size, the grids' profile sections cleared before and after each
// test, and the check of the columns a grid has.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "platform/kits/grid/grid_ctrl.h"
#include "platform/sys/profile.h"
#include "platform/ui/app.h"
#include "platform/ui/window.h"

namespace grid_test {

class GridWindowTest : public ::testing::Test {
 protected:
  // Owner and grids width x height; Create without an id gives `defaultId`;
  // `sections` are the profile sections the grids keep their layout in.
  GridWindowTest(int width, int height, UINT defaultId, std::initializer_list<const TCHAR*> sections)
      : m_width(width), m_height(height), m_defaultId(defaultId), m_sections(sections) {}

  void SetUp() override {
    platform::ui::EnsureApplication();
    ClearProfile();
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), u"o", WS_POPUP | WS_VISIBLE, 0, 0, m_width, m_height,
                               nullptr, nullptr));
  }
  void TearDown() override {
    owner.DestroyWindow();
    ClearProfile();
  }
  void ClearProfile() const {
    for (const TCHAR* section : m_sections) platform::AppProfile().WriteProfileString(section, nullptr, nullptr);
  }
  bool Create(CBCGPGridCtrl& grid) { return Create(grid, m_defaultId); }
  bool Create(CBCGPGridCtrl& grid, UINT id) {
    return grid.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, m_width, m_height}, &owner, id) != FALSE;
  }

  struct Col {
    const char16_t* caption;
    int width;
    BOOL visible;
    int align;
    BOOL editable;
  };
  // The grid's columns are `expected`, in order.
  static void ExpectColumns(const CBCGPGridCtrl& grid, std::initializer_list<Col> expected) {
    ASSERT_EQ(grid.GetColumnCount(), static_cast<int>(expected.size()));
    const CBCGPGridColumnsInfo& info = grid.GetColumnsInfo();
    int i = 0;
    for (const Col& c : expected) {
      EXPECT_EQ(info.GetColumnName(i), CString(c.caption)) << i;
      EXPECT_EQ(info.GetColumnWidth(i), c.width) << i;
      EXPECT_EQ(info.GetColumnVisible(i), c.visible) << i;
      EXPECT_EQ(info.GetColumnAlign(i), c.align) << i;
      EXPECT_EQ(info.GetColumnEditable(i), c.editable) << i;
      ++i;
    }
  }

  CWnd owner;

 private:
  int m_width;
  int m_height;
  UINT m_defaultId;
  std::vector<const TCHAR*> m_sections;
};

}  // namespace grid_test
