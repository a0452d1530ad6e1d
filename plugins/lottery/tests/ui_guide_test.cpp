// The shipped slip-layout workbook of the stage, read as the settings dialog
// reads it: a sheet for every kind of the kind combo, five game areas inside
// the slip's background, the automatic scale from the background's width.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "lotto_kinds.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "slip_layout.h"

namespace {

const std::string kGuide = std::string(KV_STAGE_DIR) + "/template/lotto/lotto_ui_guide.xlsx";

TEST(ShippedUiGuide, OneSheetPerKindNamedAsTheDialogLooksItUp) {
  ASSERT_TRUE(std::filesystem::is_regular_file(kGuide)) << kGuide;
  auto book = platform::workbook::Book::CreateForPath(platform::Utf8ToWide(kGuide));
  ASSERT_TRUE(book->loadUtf8(kGuide)) << book->errorMessage();
  const auto kinds = murvane::LotteryKinds();
  ASSERT_EQ(book->sheetCount(), static_cast<int>(kinds.size()));
  std::set<std::u16string> names;
  for (int i = 0; i < book->sheetCount(); ++i) names.insert(book->sheet(i)->name());
  EXPECT_TRUE(names.count(u"1.KR-로또(6-45)"));
  for (const auto& kind : kinds) EXPECT_TRUE(names.count(murvane::SlipSheetName(kind.title))) << kind.kind;
}

TEST(ShippedUiGuide, EveryKindReadsItsOwnLayoutWithFiveAreasOnTheSlip) {
  for (const auto& kind : murvane::LotteryKinds()) {
    SCOPED_TRACE(kind.kind);
    murvane::SlipSettings settings;
    ASSERT_TRUE(settings.LoadSlipLayout(platform::Utf8ToWide(kGuide), kind.title));
    const murvane::LottoSlipLayout& layout = settings.m_layout;
    EXPECT_EQ(layout.szTitle1, kind.title);  // its own sheet, not the first one
    EXPECT_EQ(layout.nAreaCount, murvane::kMaxSlipAreas);
    EXPECT_DOUBLE_EQ(layout.dSheetScale, 10.0);
    ASSERT_GT(layout.bgSize.cx, 0);
    EXPECT_NEAR(layout.dAutoScale, 21000.0 / layout.bgSize.cx, 1e-9);
    EXPECT_DOUBLE_EQ(layout.dBoxWidth, 2.0);
    EXPECT_DOUBLE_EQ(layout.dBoxHeight, 4.0);
    double lastRight = 0;
    for (int i = 0; i < layout.nAreaCount; ++i) {
      const murvane::LottoGameArea& a = layout.areas[i];
      EXPECT_GT(a.size.cx, 0) << i;
      EXPECT_GT(a.size.cy, 0) << i;
      EXPECT_GE(a.pos.x, lastRight) << i;  // side by side, no overlap
      EXPECT_LE(a.pos.x + a.size.cx, layout.bgSize.cx) << i;
      EXPECT_LE(a.pos.y + a.size.cy, layout.bgSize.cy) << i;
      EXPECT_LE(a.point2.y, layout.bgSize.cy) << i;
      lastRight = a.pos.x + a.size.cx;
    }
    // The advertisement and page-number boxes lie left of game A.
    EXPECT_LT(layout.rcAdArea.left, layout.rcAdArea.right);
    EXPECT_LE(layout.rcAdArea.right, layout.areas[0].pos.x);
    EXPECT_LE(layout.rcSecondArea.right, layout.areas[0].pos.x);
    // The query of area A: the sheet scale over its position.
    murvane::SlipGeometry g;
    settings.GetSlipLayout(g, 0, 1);
    EXPECT_DOUBLE_EQ(g.x, 10.0 * layout.areas[0].pos.x);
    EXPECT_DOUBLE_EQ(g.areaWidth, 10.0 * layout.areas[0].size.cx);
  }
}

}  // namespace
