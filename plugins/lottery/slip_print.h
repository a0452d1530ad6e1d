#pragma once
// Bet-slip printing: the games of the bet sheets marked in the number grids of
// a pre-printed lottery slip, one page per sheet, with the advertisement box
// and the page number.
//
// Units: the slip's layout is in 0.01 mm measured from the page's top-left
// corner. On a DC whose y axis points up (MM_HIMETRIC, or the isotropic
// mapping the view's print loop sets) a position y lies at -y; the printer
// keeps that rule for every rectangle it draws (blocks, boxes).
//
// SlipPrinter holds a copy of what the view gives a job (its fields, the
// sheets, the layout answers of the settings dialog) so that the pages can be
// drawn on any DC: a printer DC, a preview page or a recording device.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bet_sheets.h"
#include "platform/base/logfont.h"
#include "platform/base/types.h"
#include "platform/ui/gdi.h"

namespace murvane {

// m_nPrintKind.
enum SlipPrintKind { kPrintBetSheets = 0, kPrintSpacingTest = 1, kPrintFirstSheet = 2 };

// The spacing test marks every number of the kind, at most these.
inline constexpr int kSlipTestMaxNums = 100;
inline constexpr int kSlipTestMaxSpecials = 30;
inline constexpr int kSlipTestGames = 5;
// A grid of 0 or fewer columns or rows has this many.
inline constexpr int kSlipDefaultGrid = 7;
// The joined numbers of a block are written this far below its top-left corner.
inline constexpr int kSlipJoinedTextDrop = 350;
// The document name of direct printing.
inline constexpr char16_t kSlipDocName[] = u"Quentaris : Printing...";
// m_szAdFormat: user text, date, group number, page, sheet count.
inline constexpr char16_t kSlipAdFormat[] = u"%s\r\n\r\n%s(%d@%d/%d)\r\n1등 당첨을 기원합니다.";

// Texts of the print commands.
inline constexpr char16_t kPrintMemberOnlyText[] =
    u"무료 회원 가입후 가능한 기능입니다.\n(Sorry. For member only.)\nPlease join us~\n\n로그인 할까요?";
inline constexpr char16_t kPrintNoSharedText[] = u"에러가 발생했습니다.\n-------\nPlease contact to ";
inline constexpr char16_t kPrintNoGamesText[] =
    u"인쇄할 로또 번호가 없습니다.\n먼저 번호를 생성하거나, 번호 불러오기를 하세요.";
inline constexpr char16_t kPrintUploadFailedText[] = u"인쇄한 번호를 서버에 저장하지 못했습니다.";
// The slip-layout workbook's messages; %s is the program folder.
inline constexpr char16_t kSlipLayoutMissingFmt[] =
    u"설정파일이 없습니다.(Setting file does not exist)\n-------\n%stemplate\\lotto\\lotto_ui_guide.xlsx\n\n"
    u"Please copy 'lotto_ui_guide.xlsx' file or create 'lotto_ui_guide.xlsx' file.";
inline constexpr char16_t kSlipLayoutInvalidFmt[] =
    u"잘못된 설정 파일입니다.(Invalid setting file)\n-------\n%stemplate\\lotto\\lotto_ui_guide.xlsx\n\n"
    u"Please modify 'lotto_ui_guide.xlsx' file.";
inline constexpr char16_t kCouponPrintedFmt[] =
    u"Printing Page : %d\nPaper Size : %d mm x %d mm\n\nYou can print all or selected items.\n\nPlease right click.";
// Coupon labels the printer did not take (the printer's name).
inline constexpr char16_t kCouponNotPrintedFmt[] = u"라벨을 인쇄하지 못했습니다.\n------\n프린터 = %s\n------";

// The question of the main print command: draw, game count, kind title,
// pages, the advertisement state, the amount (10,000 won) and the sheets.
std::u16string PrintQuestionText(int drawNth, int gameCnt, const std::u16string& kindTitle, int fromPage,
                                 int lastPage, const std::u16string& adState, double amount, int sheetCnt,
                                 int sheetsInMap);

// One printed game.
struct SlipGame {
  std::vector<int> nums;      // main numbers in line order (0: an empty slot)
  bool special = false;       // the special flag
  std::vector<int> specials;  // special numbers
};
// A sheet's game as printed: its numCnt main numbers, the special number when flagged.
SlipGame SlipGameOf(const LottoGame& game);
// The five games of the spacing test: every number 1..min(limitEndNum, 100) and,
// when bonusNumLimit > 0, the special flag with 1..min(bonusNumLimit, 30).
std::vector<SlipGame> MakeSpacingTestGames(int limitEndNum, int bonusNumLimit);

// Sheet indices (from 0) that direct printing prints: first = fromPage - 1 (at
// least 0), last = toPage - 1, or the last sheet when that is below 0; both
// kept to the sheets that exist. Empty when no sheet is in the range.
struct SlipPageRange {
  int first = 0;
  int last = -1;
  bool Empty() const { return last < first; }
  int Count() const { return Empty() ? 0 : last - first + 1; }
};
SlipPageRange ClampPageRange(int fromPage, int toPage, int sheetCnt);
// The last page the print question names: toPage, or gameCnt / 5 when toPage
// is 0 or less or below fromPage.
int AskedLastPage(int fromPage, int toPage, int gameCnt);
// The group number of a sheet index in the advertisement text: (e + 1) / 20 + 1.
int SlipGroupNumber(int sheetIndex);

// "%02d.%02d.%02d" (two-digit year) or "%04d.%02d.%02d".
std::u16string FormatSlipDate(const SYSTEMTIME& date, bool fourDigitYear);
// A sheet's date, or `today` when its year is before 2001.
SYSTEMTIME SlipDateOf(const SYSTEMTIME& sheetDate, const SYSTEMTIME& today);
// `format` (m_szAdFormat) filled with the text, the date and three numbers;
// typed, so that a format whose specifiers do not match prints them as they stand.
std::u16string FormatAdText(std::u16string_view format, std::u16string_view text, std::u16string_view date, int a,
                            int b, int c);

// The layout values of one block as the settings dialog's layout query gives
// them (the view's LottoSlipLayout values).
struct SlipBlockLayout {
  double x = 0, y = 0;                // origin of the block
  double specialX = 0, specialY = 0;  // origin of its special-number area
  double width = 0, height = 0;       // block size
  double pitchX = 0, pitchY = 0;      // column and row pitch of the number grid
  double markWidth = 0, markHeight = 0;
  double offsetX = 0, offsetY = 0;  // the two block offsets
};
// ResetSlipLayout: origin x 50.7, column pitch 4.1, row pitch 6.8, block
// offsets 28.9 and 17.8, mark 2.0 x 4.0, all else 0.
SlipBlockLayout DefaultSlipLayout();

// What the page takes from the settings dialog itself at its first game.
struct SlipPageBoxes {
  RECT adBox{0, 0, 0, 0};    // advertisement box: left, top, right, bottom (0.01 mm from the top-left)
  RECT pageBox{0, 0, 0, 0};  // page-number box
  int mainNumOffset = 0;     // added to a main number before its grid cell is found
  int specialNumOffset = 0;  // the same for the special grid
};

// The settings dialog's answers. Either may be empty: the values stay as they are.
struct SlipLayoutSource {
  std::function<void(int block, SlipBlockLayout& layout)> queryBlock;
  std::function<void(SlipPageBoxes& boxes)> queryBoxes;
};
class SlipSettings;
// The settings dialog's answers: each block from its layout query (the
// workbook's areas, else the print options); the advertisement box and the
// page-number box are the layout's two areas times the sheet scale, the
// number offsets its two grid values. `settings` must outlive the source.
SlipLayoutSource SlipSourceOf(const SlipSettings& settings);

// The view's drawing fields.
struct SlipStyle {
  COLORREF box = 0x00FF0000;   // m_rgbBox: marks and pen
  COLORREF text = 0x00FF0000;  // m_rgbText
  bool fillMarks = true;       // m_bFillMarks: rectangles, else ellipses with the black stock brush
  int kindPrintMode = 0;       // m_nKindPrintMode: frames and each mark's number too
  bool printAdMsg = true;      // m_bPrintAdMsg
  LOGFONT font{};              // the print font (SlipPrintFont)
  int markWidth = 100;         // m_nMarkWidth, m_nMarkHeight: the grid's mark cell
  int markHeight = 150;
  int slipCols = kSlipDefaultGrid;  // m_nSlipCols, m_nSlipRows
  int slipRows = kSlipDefaultGrid;
  int limitEndNum = 45;   // m_nLimitEndNum
  int extractNumCnt = 6;  // m_nExtractNumCnt
  int bonusNumLimit = 0;  // m_nBonusNumLimit
  int bonusCnt = 0;       // m_nBonusCnt
};
// Arial, height 330, width 140, default character set.
LOGFONT SlipPrintFont();

// One number's mark cell in a block's grid, as DrawSlipMarks places it.
// With a block: the cell of n in the grid (CalcSlipCellRect, y up); without:
// the mark rectangle moved by pitchX * ((n - 1) mod cols) + originX and
// originY - pitchY * ((n - 1) div cols). False for n below 1.
struct SlipGrid {
  int cols = kSlipDefaultGrid, rows = kSlipDefaultGrid;
  RECT mark{0, 0, 0, 0};
  int originX = 0, originY = 0;
  int pitchX = 0, pitchY = 0;
  int markWidth = 100, markHeight = 150;
  const RECT* block = nullptr;
};
bool SlipMarkCell(const SlipGrid& grid, int n, RECT* cell);

class SlipPrinter {
 public:
  SlipStyle style;
  SlipLayoutSource source;
  SlipBlockLayout layout = DefaultSlipLayout();  // the current layout values, refreshed per block
  SlipPageBoxes boxes;
  const LottoBetSheetMap* sheets = nullptr;  // the view's bet sheets (not owned)
  int sheetCnt = 0;                          // m_nSheetCnt
  int fromPage = 1, toPage = -1;             // m_nPrintFromPage, m_nPrintToPage
  int printKind = kPrintBetSheets;
  int mapMode = MM_HIMETRIC;  // m_nMapMode of direct printing
  std::u16string adFormat = kSlipAdFormat;
  std::u16string userText;  // m_szUserPPLText
  std::u16string adText;    // m_szAdText: the last text made
  std::function<void(const std::u16string&)> showAdText;  // edit 3022
  std::function<SYSTEMTIME()> today;                       // null: the local date

  // Direct printing on `dc` by mapMode (1, 3 or 7; any other: nothing, 0).
  // The DC's state is saved first and restored last. Printing: the document
  // kSlipDocName around the pages; 0 when it cannot start.
  int PrintSheetsOnDC(HDC dc, SIZE client, bool printing, bool test);
  // The pages: the font scaled by |scaleY| when printing, a pen of width scaleX.
  // Test: one spacing-test page; else the sheets of the clamped page range.
  void DrawSheetPages(HDC dc, double scaleX, double scaleY, bool printing, bool test);
  // One slip: the games' marks block by block, the page number and the advertisement box.
  void DrawSlip(HDC dc, int page, const std::vector<SlipGame>& games, int count, int cols, int rows,
                const std::u16string& text, bool advertisement);
  // The marks of one grid; kind 0 main, 1 special.
  void DrawSlipMarks(HDC dc, int kind, const std::vector<int>& nums, int count, int cols, int rows, const RECT& mark,
                     int originX, int originY, int numOffset, int pitchX, int pitchY, const RECT* block, bool frame,
                     bool numberText, bool joinedText);

  // The view's print loop: the last page (1 for a test kind, else the sheet count, at least 1 when asked).
  int LastPage(bool atLeastOne) const;
  // OnPrepareDC of a printing DC: isotropic 0.01 mm units, y up, origin at the top-left.
  static void PrepareMetricDC(HDC dc);
  // OnPrint of page `curPage` (from 1).
  void PrintPage(HDC dc, int curPage);

  // The sheet at index e (map order), null when there is none.
  const LottoBetSheet* SheetAt(int index) const;
  int SheetsInMap() const { return sheets ? static_cast<int>(sheets->size()) : 0; }
  SYSTEMTIME Today() const;

 private:
  // m_szAdText; `show` also hands it to showAdText.
  void SetAdText(std::u16string text, bool show);

  bool testPage_ = false;  // the page drawn is a spacing test: every special number is marked
  bool aborted_ = false;   // a page of the job failed or was cancelled
};

}  // namespace murvane
