// Build-time maker of the shipped slip-layout workbook
// template/lotto/lotto_ui_guide.xlsx: one sheet per lottery kind of the kind
// combo, named as the settings dialog looks it up, with the layout cells
// written by the slip layout's own writer and captions beside them.
//
// Geometry is that of the kind's slip picture (res/lotto/lotto_<kind>.bmp) in
// pixels of 0.1 mm, so the sheet scale 10 gives 1/100 mm on the page; the
// background row's width gives the automatic scale that fits the slip to an
// A4 page. Areas A to E lie side by side, each the kind's number grid.
//
// Usage: make_lotto_ui_guide <output.xlsx>; exit code 0 when written.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "lotto_kinds.h"
#include "platform/base/codepage.h"
#include "platform/kits/workbook.h"
#include "slip_layout.h"

namespace {

// The slip of one kind: its picture, the first game area, the step to the
// next area and the number grid (columns x rows of cells).
struct KindSlip {
  int kind;
  const char16_t* slipName;  // the second title
  double bgWidth, bgHeight;
  double firstX, firstY, stepX;
  int cols, rows;
  double cellWidth, cellHeight;
  bool specialGrid;  // a second grid of special numbers below the main one
};

const KindSlip kSlips[] = {
    {1, u"Lotto 6/45", 1900, 825, 450.2, 143.0, 276.5, 7, 7, 39.5, 64.3, false},
    {4, u"Vietlott Mega 6/45", 1900, 825, 420.0, 160.0, 276.5, 7, 7, 39.5, 64.3, false},
    {5, u"Powerball", 2200, 900, 250.0, 120.0, 380.0, 10, 7, 36.0, 40.0, true},
    {6, u"Powerball (Washington)", 1900, 900, 350.0, 100.0, 300.0, 7, 10, 40.0, 36.0, true},
    {7, u"Mega Millions", 2200, 900, 250.0, 120.0, 380.0, 12, 7, 30.0, 40.0, true},
    {8, u"Mega Millions (Washington)", 2300, 800, 200.0, 100.0, 410.0, 16, 5, 25.0, 50.0, true},
};

constexpr double kSheetScale = 10.0;

murvane::LottoSlipLayout LayoutOf(const KindSlip& slip, const std::u16string& title) {
  murvane::LottoSlipLayout layout;
  layout.szTitle1 = title;
  layout.szTitle2 = slip.slipName;
  layout.dSheetScale = kSheetScale;
  layout.dAutoScale = murvane::kA4Width / slip.bgWidth;
  // The advertisement box and the page-number box in the slip's left margin.
  const double margin = 40.0, boxWidth = slip.firstX - 2 * margin;
  layout.rcAdArea = {margin, slip.firstY, margin + boxWidth, slip.firstY + 300.0};
  layout.rcSecondArea = {margin, slip.firstY + 320.0, margin + boxWidth, slip.firstY + 370.0};
  layout.nGridValue1 = 0;
  layout.nGridValue2 = 0;
  layout.dBoxWidth = 2.0;
  layout.dBoxHeight = 4.0;
  layout.bgPos = {0, 0};
  layout.bgSize = {slip.bgWidth, slip.bgHeight};
  const double width = slip.cols * slip.cellWidth, height = slip.rows * slip.cellHeight;
  for (int k = 0; k < murvane::kMaxSlipAreas; ++k) {
    murvane::LottoGameArea& area = layout.areas[k];
    area.pos = {slip.firstX + k * slip.stepX, slip.firstY};
    area.size = {width, height};
    // The special grid (or, without one, the automatic-choice mark) below the numbers.
    area.point2 = {area.pos.x, area.pos.y + height + (slip.specialGrid ? 20.0 : 30.0)};
    area.offset = {0, 0};
    area.row = -1;  // not read from a sheet: the writer names it A to E in rows 18 on
  }
  layout.nAreaCount = murvane::kMaxSlipAreas;
  return layout;
}

// Captions in cells the layout never reads: column D beside the top cells and
// row 17 (Excel) over the area rows.
bool WriteCaptions(platform::workbook::Sheet& sheet) {
  namespace cells = murvane::slip_cells;
  constexpr int kCaptionCol = 3;  // D
  bool ok = sheet.writeStr(cells::kTitle1.row, kCaptionCol, u"제목 (E: 종류, F: 용지)");
  ok = sheet.writeStr(cells::kSheetScale.row, kCaptionCol, u"배율") && ok;
  ok = sheet.writeStr(cells::kAdArea.row, kCaptionCol, u"광고 영역 / 페이지 번호 영역 (x, y, 폭 x 높이)") && ok;
  ok = sheet.writeStr(cells::kGridValues.row, kCaptionCol, u"격자 값 (a,b) / 마킹 박스 (폭 x 높이)") && ok;
  const int header = cells::kAreaFirstRow - 1;
  ok = sheet.writeStr(header, cells::kAreaKindCol, u"구분") && ok;
  ok = sheet.writeStr(header, cells::kAreaPosCol, u"위치 (x , y)") && ok;
  ok = sheet.writeStr(header, cells::kAreaSizeCol, u"크기 (폭 x 높이)") && ok;
  ok = sheet.writeStr(header, cells::kAreaPoint2Col, u"두번째 점 (x , y)") && ok;
  ok = sheet.writeStr(header, cells::kAreaOffsetCol, u"보정 (x , y)") && ok;
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_lotto_ui_guide <output.xlsx>\n");
    return 2;
  }
  const std::string out = argv[1];
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
  auto book = platform::workbook::Book::Create(platform::workbook::BookKind::Xml);
  for (const murvane::LotteryKindEntry& kind : murvane::LotteryKinds()) {
    const KindSlip* slip = nullptr;
    for (const KindSlip& s : kSlips)
      if (s.kind == kind.kind) slip = &s;
    if (!slip) {
      std::fprintf(stderr, "make_lotto_ui_guide: no slip for kind %d\n", kind.kind);
      return 1;
    }
    platform::workbook::Sheet* sheet = book->addSheet(murvane::SlipSheetName(kind.title));
    if (!sheet || !murvane::WriteSlipLayoutSheet(*sheet, LayoutOf(*slip, kind.title), true) || !WriteCaptions(*sheet)) {
      std::fprintf(stderr, "make_lotto_ui_guide: sheet of kind %d not written\n", kind.kind);
      return 1;
    }
  }
  if (!book->saveUtf8(out)) {
    std::fprintf(stderr, "make_lotto_ui_guide: %s not saved: %s\n", out.c_str(), book->errorMessage());
    return 1;
  }
  return 0;
}
