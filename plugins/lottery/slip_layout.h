#pragma once
// Where numbers go on a printed bet slip: the print options block and, per
// lottery kind, the slip layout kept in the layout workbook
// "template\lotto\lotto_ui_guide.xlsx" of the program folder (one sheet per
// kind). Window-free: the settings dialog (config_dlg.h) derives from
// SlipSettings, bet-slip printing asks it for each game area's geometry, and
// the build makes the shipped workbook with WriteSlipLayoutSheet.
//
// Units are 1/100 mm ("100 = 1mm"). Workbooks go through the workbook layer
// (platform/kits/workbook.h) only. Numbers are written to cells in the "C"
// notation (a point before the decimals) whatever the process locale.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/base/types.h"
#include "str_geometry.h"

namespace platform::workbook {
class Sheet;
}

namespace murvane {

// The layout workbook, relative to the program folder.
inline constexpr char16_t kSlipLayoutWorkbook[] = u"template\\lotto\\lotto_ui_guide.xlsx";

// ---- print options: the 80-byte profile value "Lotto_PrintOptions" (section "Setting")

inline constexpr size_t kPrintOptionsBytes = 80;
inline constexpr char16_t kPrintOptionsSection[] = u"Setting";
inline constexpr char16_t kPrintOptionsEntry[] = u"Lotto_PrintOptions";

struct LottoPrintOptions {
  double dNum1X = 45.02;       // offset 0: X of number 1 of game A (edit 3047)
  double dPaperShift = 130.0;  // offset 8: paper shift, landscape only (edit 3039)
  double dNum1Y = 14.3;        // offset 16: Y of number 1 of game A (edit 3048)
  double dGameGapX = 27.65;    // offset 24: game spacing X, A to B (edit 3013)
  double dGameGapY = 0;        // offset 32: game spacing Y (edit 3014)
  double dCellGapX = 3.95;     // offset 40: cell spacing X, number 1 to 2 (edit 3049)
  double dCellGapY = 6.43;     // offset 48: cell spacing Y (edit 3010)
  double dBoxWidth = 2.0;      // offset 56: marking box width (edit 3999)
  double dBoxHeight = 4.0;     // offset 64: marking box height (edit 3004)
  uint8_t nOrientation = 0;    // offset 72: 0 portrait, 1 landscape (radios 3034/3036)
  uint8_t reserved[7] = {};    // offset 73
};

// The stored form: the nine doubles as IEEE 754 little-endian, then the
// orientation byte and the seven reserved bytes, 80 bytes on every host.
std::array<uint8_t, kPrintOptionsBytes> PrintOptionsToBytes(const LottoPrintOptions& options);
// A stored value over `options`: one of at most 80 bytes is copied over the
// block from its start (the rest of the block stays); a longer one (or none)
// is ignored. True when copied.
bool ApplyPrintOptionsBytes(LottoPrintOptions& options, const uint8_t* data, size_t size);
// The defaults of every option but the orientation.
void ResetPrintOptions(LottoPrintOptions& options);

// ---- the layout workbook's cells (rows and columns from 0)

struct SlipCell {
  int row;
  int col;
};

namespace slip_cells {
inline constexpr SlipCell kTitle1{4, 4};       // E5: first title (text)
inline constexpr SlipCell kTitle2{4, 5};       // F5: second title (text)
inline constexpr SlipCell kSheetScale{12, 5};  // F13: sheet scale (number)
inline constexpr SlipCell kAdArea{13, 5};      // F14: advertisement area (rectangle text)
inline constexpr SlipCell kSecondArea{13, 6};  // G14: second area, the page-number box (rectangle text)
inline constexpr SlipCell kGridValues{14, 5};  // F15: two integers "a,b"
inline constexpr SlipCell kBoxSize{14, 6};     // G15: marking box size "w x h"
// Background and game-area rows: from row 17 (Excel 18) on; column 6 (G)
// "Background" (any case) marks the background row, any other row is the next
// game area; L position, M size, N second point, O offset.
inline constexpr int kAreaFirstRow = 17;
inline constexpr int kAreaKindCol = 6;      // G
inline constexpr int kAreaPosCol = 11;      // L: point
inline constexpr int kAreaSizeCol = 12;     // M: size
inline constexpr int kAreaPoint2Col = 13;   // N: point
inline constexpr int kAreaOffsetCol = 14;   // O: point
inline constexpr char16_t kBackground[] = u"Background";
// The shipped template's rows: the background row 17, game areas A to E in
// rows 18 to 22.
inline constexpr int kTemplateBackgroundRow = 17;
inline constexpr int kTemplateAreaFirstRow = 18;
}  // namespace slip_cells

// A4 page width over which the background's width gives the automatic scale.
inline constexpr double kA4Width = 21000.0;
inline constexpr int kMaxSlipAreas = 5;

// Cell texts as the layout writes them: "%.1f , %.1f", "%.1f x %.1f",
// "%.1f, %.1f, %.1f x %.1f" (x, y, width, |height|) and "%d,%d".
std::u16string FormatSlipPoint(const FPoint_s& p);
std::u16string FormatSlipSize(const FSize_s& s);
std::u16string FormatSlipRect(const tagFRECT& r);
// Readers of those texts (the text helpers of str_geometry.h): a point is two
// numbers split by ','; a size two split by 'x' or ','; a rectangle four split
// by ',' as left, top, right, bottom, or with an 'x' (or 'X') as x, y, width,
// height. False when the text does not hold them; the output is then as the
// helpers leave it (values missing read 0).
bool ParseSlipPoint(const std::u16string& text, FPoint_s* out);
bool ParseSlipSize(const std::u16string& text, FSize_s* out);
bool ParseSlipRect(const std::u16string& text, tagFRECT* out);

// ---- the slip layout of one kind

struct LottoGameArea {
  FPoint_s pos{0, 0};     // L: position of the area
  FSize_s size{0, 0};     // M: width and height
  FPoint_s point2{0, 0};  // N: the special-number area's point
  FPoint_s offset{0, 0};  // O: correction added to both points
  int row = -1;           // the sheet row it was read from (-1: not read)
};

struct LottoSlipLayout {
  std::u16string szTitle1;  // E5
  std::u16string szTitle2;  // F5
  double dSheetScale = 1.0;  // F13; 1.0 until a sheet gives one
  double dAutoScale = 1.0;   // 21000 / background width, or the sheet scale
  tagFRECT rcAdArea{0, 0, 0, 0};      // F14: advertisement box
  tagFRECT rcSecondArea{0, 0, 0, 0};  // G14: page-number box
  // F15: printing uses them as the number offsets of the main and the special grid.
  int nGridValue1 = 0;
  int nGridValue2 = 0;
  double dBoxWidth = 2.0;  // G15: marking box (replaces the print options' box size when read)
  double dBoxHeight = 4.0;
  FPoint_s bgPos{0, 0};  // the background row: position and size
  FSize_s bgSize{0, 0};
  LottoGameArea areas[kMaxSlipAreas];
  int nAreaCount = 0;
  std::u16string szPath;  // the workbook last read
};

// Reads the cells of the table from `sheet` into `layout` (game areas only
// when the sheet's last row is above 17). The box size falls back to 2 by 4
// for a width, height of 0 or less. `layout.szPath` is left alone.
void ReadSlipLayoutSheet(const platform::workbook::Sheet& sheet, LottoSlipLayout& layout);
// Writes the editable cells as the dialog's save does: F14, G14, G15 and each
// game area read (at the row it came from; areas of a layout not read from a
// sheet go to rows 18 on). With `whole`, every cell of the table too (titles,
// sheet scale, grid values, the background row 17 with "Background"): the
// shipped template is made this way. False when a write fails.
bool WriteSlipLayoutSheet(platform::workbook::Sheet& sheet, const LottoSlipLayout& layout, bool whole);
// The sheet name of a kind title: every '/' becomes '-'.
std::u16string SlipSheetName(const std::u16string& kindTitle);

// The layout query's answer for one game area (null outputs are skipped).
struct SlipGeometry {
  double x = 0, y = 0;          // origin of number 1
  double x2 = 0, y2 = 0;        // origin of the special-number area
  double gameGapX = 0, gameGapY = 0;
  double areaWidth = 0, areaHeight = 0;
  double cellGapX = 0, cellGapY = 0;
  double boxWidth = 0, boxHeight = 0;
};

// The options, the layout and the two switches the view sets, with the
// layout workbook's load and save and the layout query.
class SlipSettings {
 public:
  virtual ~SlipSettings() = default;

  // The game-area count becomes 0 and the path is remembered; false for a
  // missing file, a file the workbook layer cannot read or a book without
  // sheets. The sheet: the first named (any case) as the title with '/' as
  // '-', else the first sheet. The box size read replaces the options' one.
  bool LoadSlipLayout(const std::u16string& path, const std::u16string& kindTitle);
  // Opens the workbook as LoadSlipLayout does, writes the editable cells
  // (WriteSlipLayoutSheet without `whole`, the box size being the options'
  // one in use) and saves it under the same path; the save's result.
  bool SaveSlipLayout(const std::u16string& path, const std::u16string& kindTitle);
  // With `useWorkbook` and an index below the area count: s = the automatic
  // scale when m_bAutoScale is set, else the sheet scale; the area's size, its
  // points plus its offset, and the options' spacings and box size, all times
  // s. Otherwise the options unscaled (x, y = number 1; x2, y2 and the area
  // size left as they were). Null outputs are skipped; returns 1.
  int GetSlipLayout(double* x, double* y, double* x2, double* y2, double* gameGapX, double* gameGapY,
                    double* areaWidth, double* areaHeight, double* cellGapX, double* cellGapY, double* boxWidth,
                    double* boxHeight, int index, int useWorkbook) const;
  int GetSlipLayout(SlipGeometry& out, int index, int useWorkbook) const;
  void ResetPrintOptions() { murvane::ResetPrintOptions(m_options); }

  // An edit of the layout list (rows 1 box size, 2 advertisement area, 3 to 7
  // areas A to E; columns 5 X, 6 Y, 7 width, 8 height, 9 and 10 offset X/Y).
  // True when the value changed the layout.
  bool ApplyLayoutEdit(int rowNum, int column, double value);

  LottoPrintOptions m_options;
  LottoSlipLayout m_layout;
  int m_bAutoScale = 0;     // the view's check 3038: the query uses the automatic scale
  int m_bPrintPreview = 0;  // the view's check 3039: kept, not used here
};

// The rectangle of number n (from 1) in a grid of `rows` x `cols` cells over
// `area` (ints); `direction` < 0 counts rows downwards in y-up units. Each
// step is cut to an integer in the order of the formula.
void CalcSlipCellRect(int n, const RECT& area, int rows, int cols, int boxWidth, int boxHeight, RECT* out,
                      int direction);

}  // namespace murvane
