// Bet-slip printing: page ranges, the advertisement text, the mark cells and
// the drawing of slips on a DC.
#include "slip_print.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "platform/base/format.h"
#include "platform/base/systime.h"
#include "slip_layout.h"

namespace murvane {

namespace {

// Turns bet sheets or generated test games into slip pages on a GDI device context.
// PrintSheetsOnDC sets the mapping, opens the document and lets DrawSheetPages run the page range,
// while PrintPage draws one page per call on a DC that is already mapped, for instance by
// PrepareMetricDC. Both paths convert their input to SlipGame, store the advertisement text in
// adText and end in DrawSlip, which refreshes layout and boxes through source and has
// DrawSlipMarks place the numbers. These two fields keep their values from one slip to the next.
// testPage_ and aborted_ carry the test mode down and a page failure back up.
int ToInt(double v) { return static_cast<int>(v); }

// A rectangle of the layout (y down from the top edge) on a y-up page.
RECT PageRect(double left, double top, double right, double bottom) {
  return RECT{ToInt(left), -ToInt(top), ToInt(right), -ToInt(bottom)};
}

RECT FlipY(const RECT& r) { return RECT{r.left, -r.top, r.right, -r.bottom}; }

// Selects an object for the life of the guard and puts the previous one back.
class Selected {
 public:
  // A null object selects nothing, and a failed SelectObject also leaves old_ null, so the
  // destructor then has nothing to put back.
  Selected(HDC dc, HGDIOBJ object) : dc_(dc), old_(object ? SelectObject(dc, object) : nullptr) {}
  ~Selected() {
    if (old_) SelectObject(dc_, old_);
  }
  Selected(const Selected&) = delete;
  Selected& operator=(const Selected&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_;
};

// The box is taken by value because DrawText wants a writable rectangle; the caller's copy stays
// as it was.
void DrawTextIn(HDC dc, const std::u16string& text, RECT box, UINT format) {
  DrawText(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &box, format);
}

}  // namespace

// ---- games -----------------------------------------------------------------------------------------

SlipGame SlipGameOf(const LottoGame& game) {
  SlipGame out;
  // A negative count gives an empty game and a count above the limit is cut, so the copy below
  // stays within kLottoGameMaxNums entries.
  const int cnt = std::clamp<int>(game.numCnt, 0, kLottoGameMaxNums);
  out.nums.assign(game.nums, game.nums + cnt);
  out.special = game.bSpecial != 0;
  if (out.special) out.specials.push_back(game.special);
  return out;
}

std::vector<SlipGame> MakeSpacingTestGames(int limitEndNum, int bonusNumLimit) {
  SlipGame game;
  // A limit of 0 or less leaves the list empty, and DrawSlipMarks then draws nothing for that
  // grid.
  const int nums = std::clamp(limitEndNum, 0, kSlipTestMaxNums);
  for (int n = 1; n <= nums; ++n) game.nums.push_back(n);
  if (bonusNumLimit > 0) {
    game.special = true;
    for (int n = 1; n <= std::min(bonusNumLimit, kSlipTestMaxSpecials); ++n) game.specials.push_back(n);
  }
  return std::vector<SlipGame>(kSlipTestGames, game);
}

// ---- pages and texts -------------------------------------------------------------------------------

SlipPageRange ClampPageRange(int fromPage, int toPage, int sheetCnt) {
  // The default range 0..-1 is the empty one, and a loop from first to last does not run on it.
  // With 12 sheets, pages 1 to -1 give 0..11, pages 3 to 40 give 2..11, and a first page of 13
  // falls back to the empty range.
  SlipPageRange range;
  if (sheetCnt <= 0) return range;
  range.first = std::max(0, fromPage - 1);
  const int last = toPage - 1;
  range.last = last < 0 ? sheetCnt - 1 : std::min(last, sheetCnt - 1);
  if (range.first > sheetCnt - 1) range = SlipPageRange{};
  return range;
}

int AskedLastPage(int fromPage, int toPage, int gameCnt) {
  return (toPage <= 0 || toPage < fromPage) ? gameCnt / kLottoSheetMaxGames : toPage;
}

// Index 18 gives 19 / 20 + 1 = 1 and index 19 gives 20 / 20 + 1 = 2, so the number steps up at
// page 20, then at page 40.
int SlipGroupNumber(int sheetIndex) { return (sheetIndex + 1) / 20 + 1; }

std::u16string FormatSlipDate(const SYSTEMTIME& date, bool fourDigitYear) {
  if (fourDigitYear) return platform::StrFormatT(u"%04d.%02d.%02d", date.wYear, date.wMonth, date.wDay);
  return platform::StrFormatT(u"%02d.%02d.%02d", date.wYear % 100, date.wMonth, date.wDay);
}

SYSTEMTIME SlipDateOf(const SYSTEMTIME& sheetDate, const SYSTEMTIME& today) {
  // A zeroed date has year 0 and so becomes today.
  return sheetDate.wYear < 2001 ? today : sheetDate;
}

std::u16string FormatAdText(std::u16string_view format, std::u16string_view text, std::u16string_view date, int a,
                            int b, int c) {
  // The views need not end in a terminator, so they are copied into strings before formatting.
  // Arguments fill the format in order: with kSlipAdFormat and 1, 3, 12 the date is followed by
  // "(1@3/12)".
  const std::u16string fmt(format);
  return platform::StrFormatT(fmt.c_str(), std::u16string(text), std::u16string(date), a, b, c);
}

// This just builds the text; showing it and acting on the answer is up to the caller.
std::u16string PrintQuestionText(int drawNth, int gameCnt, const std::u16string& kindTitle, int fromPage,
                                 int lastPage, const std::u16string& adState, double amount, int sheetCnt,
                                 int sheetsInMap) {
  const std::u16string rule = u"---------------------";
  std::u16string q = platform::StrFormatT(u"%d회차 %d개의 [%s] 번호를 %d쪽~%d쪽까지 인쇄할까요?", drawNth, gameCnt,
                                          kindTitle, fromPage, lastPage);
  q += u"\n" + rule;
  q += u"\n" + platform::StrFormatT(u"광고 : %s", adState);
  q += u"\n" + rule;
  q += u"\n" + platform::StrFormatT(u"예상 금액 : %.1f 만원", amount);
  q += u"\n" + platform::StrFormatT(u"필요 용지 개수 : %d장(%d)", sheetCnt, sheetsInMap);
  q += u"\n" + rule;
  q += u"\n";
  q += u"\n※최고의 로또 인쇄 서비스 입니다.";
  q += u"\n※인쇄용지는 여러번 사용할 수 있는 장점이 있습니다.";
  q += u"\n※앱의 유용성 평가를 위해 추출된 번호는 서버에 저장되지만,";
  q += u"\n분석외에 다른 용도로 재활용되지 않습니다.";
  q += u"\n※용지 하단의 [취소]를 마킹하시면, 금액이 지불되지 않습니다.";
  q += u"\n";
  q += u"\n인쇄를 시작할까요?";
  return q;
}

SlipBlockLayout DefaultSlipLayout() {
  // Width and height stay 0, so without a queryBlock the block rectangle in DrawSlip shrinks to
  // the point (50, 0).
  SlipBlockLayout layout;
  layout.x = 50.7;
  layout.pitchX = 4.1;
  layout.pitchY = 6.8;
  layout.offsetX = 28.9;
  layout.offsetY = 17.8;
  layout.markWidth = 2.0;
  layout.markHeight = 4.0;
  return layout;
}

LOGFONT SlipPrintFont() {
  LOGFONT font{};
  font.lfHeight = 330;
  font.lfWidth = 140;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  const char16_t face[] = u"Arial";
  // The size includes the terminator: 6 units of 2 bytes, 12 bytes in all.
  std::memcpy(font.lfFaceName, face, sizeof face);
  return font;
}

// ---- the settings dialog's answers ------------------------------------------------------------------

SlipLayoutSource SlipSourceOf(const SlipSettings& settings) {
  SlipLayoutSource source;
  source.queryBlock = [&settings](int block, SlipBlockLayout& layout) {
    // The origins and the block size go in with their current values, so the query can build on
    // them. Gaps and mark size are not taken from the layout beforehand; they are just read back
    // afterwards.
    SlipGeometry g;
    g.x = layout.x;
    g.y = layout.y;
    g.x2 = layout.specialX;
    g.y2 = layout.specialY;
    g.areaWidth = layout.width;
    g.areaHeight = layout.height;
    settings.GetSlipLayout(g, block, 1);
    layout.x = g.x;
    layout.y = g.y;
    layout.specialX = g.x2;
    layout.specialY = g.y2;
    layout.offsetX = g.gameGapX;
    layout.offsetY = g.gameGapY;
    layout.width = g.areaWidth;
    layout.height = g.areaHeight;
    layout.pitchX = g.cellGapX;
    layout.pitchY = g.cellGapY;
    layout.markWidth = g.boxWidth;
    layout.markHeight = g.boxHeight;
  };
  source.queryBoxes = [&settings](SlipPageBoxes& boxes) {
    const LottoSlipLayout& l = settings.m_layout;
    const double s = l.dSheetScale;
    // Scaling comes before truncation, so fractions of the sheet's own unit survive: 10.5 at a
    // scale of 100 gives 1050, not 1000. The edges still run y down here; DrawSlip flips them.
    auto scaled = [s](const tagFRECT& r) {
      return RECT{ToInt(r.left * s), ToInt(r.top * s), ToInt(r.right * s), ToInt(r.bottom * s)};
    };
    boxes.adBox = scaled(l.rcAdArea);
    boxes.pageBox = scaled(l.rcSecondArea);
    boxes.mainNumOffset = l.nGridValue1;
    boxes.specialNumOffset = l.nGridValue2;
  };
  return source;
}

// ---- mark cells ------------------------------------------------------------------------------------

bool SlipMarkCell(const SlipGrid& grid, int n, RECT* cell) {
  // The cell is left untouched on this path, so a caller must test the result before using it.
  if (n < 1 || !cell) return false;
  *cell = RECT{0, 0, 0, 0};
  // The fallback also keeps the column count from being 0 in the modulo and division below.
  const int cols = grid.cols > 0 ? grid.cols : kSlipDefaultGrid;
  const int rows = grid.rows > 0 ? grid.rows : kSlipDefaultGrid;
  if (grid.block) {
    CalcSlipCellRect(n, *grid.block, rows, cols, grid.markWidth, grid.markHeight, cell, -1);
    return true;
  }
  // Numbers run row by row from 1, and rows go down the page by subtracting. With 7 columns, pitch
  // 400 x 600 and origin (5000, -2000), number 10 is in column 2, row 1, which gives dx = 5800 and
  // dy = -2600.
  const int dx = grid.pitchX * ((n - 1) % cols) + grid.originX;
  const int dy = grid.originY - grid.pitchY * ((n - 1) / cols);
  *cell = RECT{grid.mark.left + dx, grid.mark.top + dy, grid.mark.right + dx, grid.mark.bottom + dy};
  return true;
}

// ---- SlipPrinter -----------------------------------------------------------------------------------

SYSTEMTIME SlipPrinter::Today() const {
  if (today) return today();
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return now;
}

const LottoBetSheet* SlipPrinter::SheetAt(int index) const {
  if (!sheets || index < 0 || index >= static_cast<int>(sheets->size())) return nullptr;
  // The index is a position in the map's order, not a key, and is reached by stepping from the
  // beginning. The map keeps ownership, so the pointer is good just as long as the sheet stays in
  // it.
  return std::next(sheets->begin(), index)->second.get();
}

void SlipPrinter::SetAdText(std::u16string text, bool show) {
  // The text is stored even when it is not shown, because the callers hand adText to DrawSlip
  // next.
  adText = std::move(text);
  if (show && showAdText) showAdText(adText);
}

int SlipPrinter::LastPage(bool atLeastOne) const {
  if (printKind != kPrintBetSheets) return 1;
  // sheetCnt is a field of its own and may differ from the map's size. PrintPage draws nothing for
  // a page that has no sheet in the map.
  return atLeastOne ? std::max(1, sheetCnt) : sheetCnt;
}

int SlipPrinter::PrintSheetsOnDC(HDC dc, SIZE client, bool printing, bool test) {
  if (!dc) return 0;
  // Unsupported modes leave before SaveDC, so the DC is not changed at all.
  if (mapMode != MM_TEXT && mapMode != MM_HIMETRIC && mapMode != MM_ISOTROPIC) return 0;
  // From here on, each way out has to go through RestoreDC with this value, or the caller gets the
  // DC back with a changed mapping.
  const int saved = SaveDC(dc);
  // A view without a size (hidden, not laid out yet) measures as the device.
  if (client.cx <= 0 || client.cy <= 0) client = SIZE{GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES)};
  // The lower bound of 1 keeps the divisions below defined even if the device reports no size.
  const double cx = std::max<LONG>(1, client.cx);
  const double horzRes = std::max(1, GetDeviceCaps(dc, HORZRES));
  double scaleX = 1.0;
  double scaleY = 1.0;
  // The mode has to be set before the extents, since GDI ignores extent calls in the fixed modes.
  // The scales worked out below do not move any coordinates: DrawSheetPages uses them for the pen
  // width and the font height.
  SetMapMode(dc, mapMode);
  switch (mapMode) {
    case MM_TEXT:
      if (printing) scaleX = scaleY = horzRes / cx;
      break;
    case MM_HIMETRIC:
      if (printing) {
        // HORZSIZE is in millimetres, so times 100 it is in the mode's 0.01 mm units. A 210 mm
        // page and a client width of 1000 give 21.0; the y scale is negative because y points up.
        scaleX = GetDeviceCaps(dc, HORZSIZE) * 100.0 / cx;
        scaleY = -scaleX;
        SetViewportOrgEx(dc, 20, 20, nullptr);
      } else {
        POINT pts[2] = {{0, 0}, {100, 100}};
        // Converting two device points and dividing their distance by 100 gives logical units per
        // pixel, and any origin offset cancels out. At 96 dpi 100 pixels are about 2646 units, so
        // the scale is about 26.46.
        DPtoLP(dc, pts, 2);
        scaleX = (pts[1].x - pts[0].x) / 100.0;
        scaleY = (pts[1].y - pts[0].y) / 100.0;
        SetViewportOrgEx(dc, 0, 0, nullptr);
      }
      break;
    default:  // MM_ISOTROPIC
      if (printing) {
        // The height gives the client width the page's proportions: 4800 x 6600 dots and a width
        // of 1200 give 1650. Window and viewport extents have the same size, so the negative one
        // merely turns the y axis up.
        const int height = static_cast<int>(GetDeviceCaps(dc, VERTRES) * static_cast<double>(client.cx) / horzRes);
        SetWindowExtEx(dc, client.cx, height, nullptr);
        SetViewportExtEx(dc, client.cx, -height, nullptr);
        scaleX = horzRes / cx;
        scaleY = -scaleX;
      } else {
        SetWindowExtEx(dc, client.cx, client.cy, nullptr);
        SetViewportExtEx(dc, client.cx, client.cy, nullptr);
      }
      SetViewportOrgEx(dc, 0, 0, nullptr);
      break;
  }
  int result = 1;
  if (printing) {
    DOCINFO doc;
    doc.lpszDocName = reinterpret_cast<LPCWSTR>(kSlipDocName);
    if (StartDoc(dc, &doc) <= 0) {
      RestoreDC(dc, saved);
      return 0;
    }
    // The flag is cleared for each job because the printer object can be used again.
    // DrawSheetPages returns nothing, so this is how a failed page reaches the result, and EndDoc
    // is skipped when it is set.
    aborted_ = false;
    DrawSheetPages(dc, scaleX, scaleY, printing, test);
    // A job that was cancelled or could not be written is no success.
    if (aborted_) result = 0;
    else if (EndDoc(dc) <= 0) result = 0;
  } else {
    DrawSheetPages(dc, scaleX, scaleY, printing, test);
  }
  RestoreDC(dc, saved);
  return result;
}

void SlipPrinter::DrawSheetPages(HDC dc, double scaleX, double scaleY, bool printing, bool test) {
  if (!dc) return;
  // The height is scaled on a copy; scaling style.font itself would enlarge the font again with
  // each job.
  LOGFONT pageFont = style.font;
  if (printing) pageFont.lfHeight = static_cast<LONG>(pageFont.lfHeight * std::fabs(scaleY));
  HFONT font = CreateFontIndirect(&pageFont);
  // A scale below 1 truncates to width 0, which GDI draws as a one-pixel line.
  HPEN pen = CreatePen(PS_SOLID, ToInt(scaleX), style.box);
  {
    // The guards live in this inner scope so that font and pen are deselected before DeleteObject,
    // which fails on an object still selected in a DC.
    Selected fontSel(dc, font);
    Selected penSel(dc, pen);
    // The date is read once, so a job that runs past midnight uses one value of today throughout.
    const SYSTEMTIME now = Today();
    // A page ends the job when the printer or the user cancelled it.
    auto startPage = [&] { return !printing || StartPage(dc) > 0; };
    // A failed EndPage sets aborted_ here, but startPage just reports, so its callers set the flag
    // themselves. Without printing both succeed at once and leave the DC alone.
    auto endPage = [&] {
      if (!printing) return true;
      if (EndPage(dc) > 0) return true;
      aborted_ = true;
      return false;
    };
    if (test) {
      const std::vector<SlipGame> games = MakeSpacingTestGames(style.limitEndNum, style.bonusNumLimit);
      SetAdText(FormatAdText(adFormat, userText, FormatSlipDate(now, false), 1, 1, 1), true);
      if (startPage()) {
        // The flag makes DrawSlip mark bonusNumLimit special numbers instead of bonusCnt. It must
        // be cleared again, or the next real sheet would use the test count.
        testPage_ = true;
        DrawSlip(dc, 0, games, style.limitEndNum, style.slipCols, style.slipRows, adText, true);
        testPage_ = false;
        endPage();
      } else {
        aborted_ = true;
      }
    } else {
      // The range is limited by the sheets in the map, while sheetCnt is just the total printed in
      // the text. An empty range prints no page and does not set aborted_.
      const SlipPageRange range = ClampPageRange(fromPage, toPage, SheetsInMap());
      for (int e = range.first; e <= range.last; ++e) {
        const LottoBetSheet* sheet = SheetAt(e);
        if (!sheet) break;
        if (!startPage()) {
          aborted_ = true;
          break;
        }
        const std::u16string date = FormatSlipDate(SlipDateOf(sheet->date, now), false);
        // For index 24 and a sheetCnt of 30 the three numbers are 2, 25 and 30: group, page
        // counted from 1, and total.
        SetAdText(FormatAdText(adFormat, userText, date, SlipGroupNumber(e), e + 1, sheetCnt), true);
        std::vector<SlipGame> games;
        for (const LottoGame& g : sheet->games) games.push_back(SlipGameOf(g));
        DrawSlip(dc, e, games, style.extractNumCnt, style.slipCols, style.slipRows, adText, true);
        if (!endPage()) break;
      }
    }
  }
  DeleteObject(pen);
  DeleteObject(font);
}

void SlipPrinter::DrawSlip(HDC dc, int page, const std::vector<SlipGame>& games, int count, int cols, int rows,
                           const std::u16string& text, bool advertisement) {
  if (!dc) return;
  const RECT mark{0, 0, ToInt(layout.markWidth), ToInt(layout.markHeight)};
  HFONT font = CreateFontIndirect(&style.font);
  {
    Selected fontSel(dc, font);
    // With a transparent background the text leaves what lies beneath it visible. Both old
    // settings are put back at the end because the same DC goes on to the next page.
    const int oldBk = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldText = SetTextColor(dc, style.text);
    const bool aid = style.kindPrintMode != 0;
    for (size_t i = 0; i < games.size(); ++i) {
      const SlipGame& game = games[i];
      // The game's index is its block number. The query updates layout in place, so each block
      // starts from the values the block before it left; without a query all games are drawn at
      // the same position.
      if (source.queryBlock) source.queryBlock(static_cast<int>(i), layout);
      // The boxes are fetched once per slip, and before the first marks, because the number
      // offsets come with them. A slip without games keeps the boxes from earlier.
      if (i == 0 && source.queryBoxes) source.queryBoxes(boxes);
      // A block at y 2000 with height 3000 gets top -2000 and bottom -5000.
      const RECT block = PageRect(layout.x, layout.y, layout.x + layout.width, layout.y + layout.height);
      DrawSlipMarks(dc, 0, game.nums, count, cols, rows, mark, ToInt(layout.x), -ToInt(layout.y),
                    boxes.mainNumOffset, ToInt(layout.pitchX), ToInt(layout.pitchY), &block, aid, aid, false);
      // The limit decides here, not the game's special flag. A game without special numbers passes
      // an empty list, and DrawSlipMarks returns on it before drawing even the frame.
      if (style.bonusNumLimit > 0) {
        const RECT area = PageRect(layout.specialX, layout.specialY, layout.specialX + layout.width,
                                   layout.specialY + layout.height);
        const int specials = testPage_ ? style.bonusNumLimit : style.bonusCnt;
        DrawSlipMarks(dc, 1, game.specials, specials, cols, rows, mark, ToInt(layout.specialX),
                      -ToInt(layout.specialY), boxes.specialNumOffset, ToInt(layout.pitchX), ToInt(layout.pitchY),
                      &area, aid, aid, false);
      }
    }
    const RECT pageBox = FlipY(boxes.pageBox);
    // A box with no height, such as the zero default, suppresses the number. DT_BOTTOM takes
    // effect just together with DT_SINGLELINE.
    if (advertisement && style.printAdMsg && pageBox.top != pageBox.bottom)
      DrawTextIn(dc, platform::StrFormatT(u"(%d) ", page + 1), pageBox, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    if (style.printAdMsg) {
      const RECT adBox = FlipY(boxes.adBox);
      {
        // The null brush leaves the inside unpainted, so the call draws an outline only.
        Selected brush(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, adBox.left, adBox.top, adBox.right, adBox.bottom);
      }
      if (!text.empty() && adBox.top != adBox.bottom) DrawTextIn(dc, text, adBox, DT_WORDBREAK);
    }
    SetTextColor(dc, oldText);
    SetBkMode(dc, oldBk);
  }
  DeleteObject(font);
}

void SlipPrinter::DrawSlipMarks(HDC dc, int kind, const std::vector<int>& nums, int count, int cols, int rows,
                                const RECT& mark, int originX, int originY, int numOffset, int pitchX, int pitchY,
                                const RECT* block, bool frame, bool numberText, bool joinedText) {
  (void)kind;  // the main and the special grid are placed alike
  if (!dc || nums.empty() || count <= 0) return;
  SlipGrid grid;
  grid.cols = cols > 0 ? cols : kSlipDefaultGrid;
  grid.rows = rows > 0 ? rows : kSlipDefaultGrid;
  // The mark rectangle, origin and pitch count just when there is no block. With a block,
  // SlipMarkCell takes the size from markWidth and markHeight and the position from the block
  // rectangle.
  grid.mark = mark;
  grid.originX = originX;
  grid.originY = originY;
  grid.pitchX = pitchX;
  grid.pitchY = pitchY;
  grid.markWidth = style.markWidth;
  grid.markHeight = style.markHeight;
  grid.block = block;
  // The frame comes first so that the marks lie on top of it.
  if (block && frame) {
    Selected brush(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, block->left, block->top, block->right, block->bottom);
  }
  // The numbers the game holds, never more.
  const int cnt = std::min(count, static_cast<int>(nums.size()));
  // The brush also selects the shape: when it is null, because filling is off or creation failed,
  // the loop draws ellipses.
  HBRUSH fill = style.fillMarks ? CreateSolidBrush(style.box) : nullptr;
  for (int k = 0; k < cnt; ++k) {
    RECT cell;
    // An empty slot (0) or a number pushed below 1 by its offset has no cell.
    if (!SlipMarkCell(grid, nums[k] + numOffset, &cell)) continue;
    if (fill) {
      FillRect(dc, &cell, fill);
    } else {
      Selected brush(dc, GetStockObject(BLACK_BRUSH));
      Ellipse(dc, cell.left, cell.top, cell.right, cell.bottom);
    }
    if (numberText) {
      // The label shows the game's own number, while the cell was found with the offset added: 10
      // with an offset of -1 sits in cell 9 but reads "10".
      const std::u16string label = platform::StrFormatT(u"%d", nums[k]);
      TextOut(dc, cell.left, cell.bottom, reinterpret_cast<LPCWSTR>(label.c_str()), static_cast<int>(label.size()));
    }
  }
  if (fill) DeleteObject(fill);
  if (joinedText && block) {
    std::u16string joined;
    // At most one grid row's worth of numbers is joined, for example "3,11,20"; the first has no
    // comma before it.
    for (int k = 0; k < std::min(cnt, grid.cols); ++k)
      joined += platform::StrFormatT(k == 0 ? u"%d" : u",%d", nums[k]);
    TextOut(dc, block->left, block->top - kSlipJoinedTextDrop, reinterpret_cast<LPCWSTR>(joined.c_str()),
            static_cast<int>(joined.size()));
  }
}

void SlipPrinter::PrepareMetricDC(HDC dc) {
  if (!dc) return;
  SetMapMode(dc, MM_ISOTROPIC);
  // A 210 x 297 mm page gives extents of 21000 x -29700, and the minus turns y up. In isotropic
  // mode the window extent has to be set before the viewport extent, because GDI adjusts the
  // viewport to keep both axes at the same scale.
  SetWindowExtEx(dc, GetDeviceCaps(dc, HORZSIZE) * 100, -GetDeviceCaps(dc, VERTSIZE) * 100, nullptr);
  SetViewportExtEx(dc, GetDeviceCaps(dc, HORZRES), GetDeviceCaps(dc, VERTRES), nullptr);
  SetViewportOrgEx(dc, 0, 0, nullptr);
}

void SlipPrinter::PrintPage(HDC dc, int curPage) {
  if (!dc) return;
  const SYSTEMTIME now = Today();
  // The first-sheet kind falls back to the spacing test when there are no sheets, so a page is
  // still drawn.
  if (printKind == kPrintSpacingTest || (printKind == kPrintFirstSheet && SheetsInMap() == 0)) {
    const std::vector<SlipGame> games = MakeSpacingTestGames(style.limitEndNum, style.bonusNumLimit);
    // Unlike DrawSheetPages, this path stores the text without calling showAdText. It also makes
    // no StartPage or EndPage calls, so the caller has to frame the page.
    SetAdText(FormatAdText(adFormat, userText, FormatSlipDate(now, false), 1, 1, sheetCnt), false);
    testPage_ = true;
    DrawSlip(dc, 0, games, style.limitEndNum, style.slipCols, style.slipRows, adText, true);
    testPage_ = false;
    return;
  }
  // Pages count from 1 and sheets from 0. Page 0 becomes -1, for which SheetAt returns null, and
  // nothing is drawn.
  const int n = printKind == kPrintFirstSheet ? 0 : curPage - 1;
  const LottoBetSheet* sheet = SheetAt(n);
  if (!sheet) return;
  std::vector<SlipGame> games;
  for (const LottoGame& g : sheet->games) games.push_back(SlipGameOf(g));
  const std::u16string date = FormatSlipDate(sheet->date, false);
  // The first-sheet kind takes its text from the sheet's own header instead of userText and is
  // numbered as a single page.
  if (printKind == kPrintFirstSheet)
    SetAdText(FormatAdText(adFormat, sheet->header[0], date, 1, 1, 1), false);
  else
    SetAdText(FormatAdText(adFormat, userText, date, 1, n, sheetCnt), false);
  DrawSlip(dc, n, games, style.extractNumCnt, style.slipCols, style.slipRows, adText, true);
}

}  // namespace murvane
