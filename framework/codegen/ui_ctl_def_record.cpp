// The control-list row of the UI resource editor.
#include "ui_ctl_def_record.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <new>
#include <charconv>
#include <string>
#include <utility>

#include "platform/base/tchar.h"
#include "platform/kits/report/report_model.h"
#include "report_cell_buttons.h"
#include "ui_res_codegen.h"

namespace {

constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kCream = RGB(252, 243, 207);
constexpr COLORREF kMint = RGB(234, 250, 241);
constexpr COLORREF kGrey = RGB(226, 226, 226);
constexpr COLORREF kSky = RGB(214, 234, 248);
// Longest text, in characters, that GetPositionByRect and GetTextValue copy out. The terminator
// comes on top, so a caller's buffer must hold 260 characters.
constexpr int kTextMax = 259;

// A short cell text built in place from literal pieces and numbers (the
// rows are made by the thousand: no printf, no heap).
class CellText {
 public:
  // Appending past kMax drops the rest without an error. Each char is widened on its own, so the
  // literals must be plain ASCII. Returning *this lets the pieces be chained.
  CellText& Lit(const char* s) {
    while (*s && n_ < kMax) buf_[n_++] = static_cast<char16_t>(*s++);
    buf_[n_] = 0;
    return *this;
  }
  CellText& Int(long long v) {
    // std::to_chars writes no terminator and reports its end in r.ptr. The longest 64-bit value
    // takes 20 characters with its sign, so 24 are enough and the error code needs no check.
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, v);
    for (const char* p = digits; p < r.ptr && n_ < kMax; ++p) buf_[n_++] = static_cast<char16_t>(*p);
    buf_[n_] = 0;
    return *this;
  }
  // Two lower-case hexadecimal digits.
  CellText& Hex2(unsigned v) {
    static constexpr char kDigits[] = "0123456789abcdef";
    // Both digits go in or neither does, so a full buffer never ends in half a byte. Only the low
    // eight bits of v are used.
    if (n_ + 2 <= kMax) {
      buf_[n_++] = static_cast<char16_t>(kDigits[(v >> 4) & 0xF]);
      buf_[n_++] = static_cast<char16_t>(kDigits[v & 0xF]);
    }
    buf_[n_] = 0;
    return *this;
  }
  // Points into this object, so the text is gone once the CellText is; keep it in a named local
  // while the pointer is in use.
  const char16_t* c_str() const { return buf_; }
  size_t size() const { return static_cast<size_t>(n_); }

 private:
  // The array has one element more than this, which leaves a place for the terminator even when
  // the text is full.
  static constexpr int kMax = 95;
  char16_t buf_[kMax + 1] = {};
  int n_ = 0;
};

// "%d,%d, %dx%d"
CellText BoxText(int x, int y, int w, int h) {
  // For example 10, 20, 100, 50 gives "10,20, 100x50". The 'x' matters: GetPositionByRect takes it
  // as the mark that the last two numbers are a size and not the right and bottom edges. Four ints
  // and the separators need at most 48 characters, so nothing is cut here.
  CellText t;
  t.Int(x).Lit(",").Int(y).Lit(", ").Int(w).Lit("x").Int(h);
  return t;
}

// A row's 57 cells are built in place in the row's own item block (one
// allocation a row): `room` gives the space for one.
template <class T, class Room, class... Args>
T* Make(Room& room, Args&&... args) {
  // Placement new: the object is built in the bytes that room returns, so the space must be large
  // enough and aligned for T.
  return ::new (room(sizeof(T))) T(std::forward<Args>(args)...);
}

template <class Room>
CXTPReportRecordItem* Text(Room& room, LPCTSTR text) {
  // A null text becomes an empty cell, so the constructor's string arguments may be null.
  return Make<CXTPReportRecordItemText>(room, text ? text : u"");
}
template <class Room>
CXTPReportRecordItem* Number(Room& room, double value) {
  return Make<CXTPReportRecordItemNumber>(room, value);
}

template <class Room>
CXTPReportRecordItem* Check(Room& room, BOOL on, COLORREF onColor, COLORREF offColor) {
  auto* item = Make<CMyReportRecordItemCheck>(room, on ? 1 : 0);
  item->SetBackgroundColor(on ? onColor : offColor);
  return item;
}

template <class Room>
CXTPReportRecordItem* Option(Room& room, DWORD value) {
  return Make<CMyRecItemOptions>(room, value);
}

// The bytes of the row's cells, in the order and kinds the row makes them.
constexpr size_t RoomOf(size_t bytes) {
  // Rounds up to the strictest ordinary alignment, so cells of different types can follow one
  // another in the block. With an alignment of 16, a 40-byte cell takes (40 + 15) / 16 * 16 = 48
  // bytes.
  constexpr size_t kAlign = alignof(std::max_align_t);
  return (bytes + kAlign - 1) / kAlign * kAlign;
}
// The counts must match the cells that the constructor makes: 34 + 10 + 6 + 3 + 2 + 1 + 1 = 57.
// When a column is added, removed or given another cell type, change this sum along with it.
constexpr size_t kRowItemBytes = 34 * RoomOf(sizeof(CXTPReportRecordItemText)) +
                                 10 * RoomOf(sizeof(CXTPReportRecordItemNumber)) +
                                 6 * RoomOf(sizeof(CMyReportRecordItemCheck)) + 3 * RoomOf(sizeof(CMyRecItemOptions)) +
                                 2 * RoomOf(sizeof(CMyReportRecordItemPoint)) +
                                 RoomOf(sizeof(CMyReportRecordItemSize)) + RoomOf(sizeof(CMyReportRecordItemRect));

CXTPReportRecordItem* Buttons(CXTPReportRecordItem* cell, std::initializer_list<std::pair<LPCTSTR, int>> buttons) {
  // Buttons are numbered from 0 in the order of the list, so reordering a list changes the index
  // of its buttons. The cell is handed back so that the call can be nested inside Colored or
  // AddItem.
  int index = 0;
  for (const auto& [caption, width] : buttons) REPORT_CELL_ADD_BUTTON(cell, caption, index++, width, 0, 2, 0);
  return cell;
}

CXTPReportRecordItem* Colored(CXTPReportRecordItem* cell, COLORREF text, COLORREF background) {
  // XTP_REPORT_COLOR_DEFAULT means "leave this colour as the cell has it", which lets a caller set
  // just the text or just the background.
  if (text != XTP_REPORT_COLOR_DEFAULT) cell->SetTextColor(text);
  if (background != XTP_REPORT_COLOR_DEFAULT) cell->SetBackgroundColor(background);
  return cell;
}

// A caption with bare line feeds shows them as CR LF; `converted` holds the
// text when it had to change, else the caption is given back as it is.
LPCTSTR CaptionText(LPCTSTR caption, std::u16string* converted) {
  if (!caption) return u"";
  const std::u16string_view s(caption);
  // One carriage return anywhere leaves the whole caption as it is, so text that already has CR LF
  // does not get a second CR. Otherwise "a\nb" becomes "a\r\nb".
  if (s.find(u'\r') != std::u16string_view::npos || s.find(u'\n') == std::u16string_view::npos) return caption;
  converted->clear();
  for (char16_t c : s) {
    if (c == u'\n') *converted += u'\r';
    *converted += c;
  }
  // The result points into *converted, so it holds only until that string is changed or destroyed.
  return converted->c_str();
}

// "#rrggbb" as a colour; false when it is not one.
bool ParseHexColor(LPCTSTR text, COLORREF* out) {
  // Exactly '#' and six digits are accepted; short forms and trailing characters are refused. On
  // failure *out is left untouched.
  if (!text || text[0] != u'#' || tcslen(text) != 7) return false;
  unsigned v = 0;
  // Red is read first and ends in the high byte of v, while a COLORREF keeps red in its low byte,
  // hence the split through RGB below. "#ff8000" gives v = 0xff8000 and the colour RGB(255, 128,
  // 0).
  for (int i = 1; i < 7; ++i) {
    const char16_t c = text[i];
    int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'a' && c <= u'f' ? c - u'a' + 10 : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
    if (d < 0) return false;
    v = v * 16 + static_cast<unsigned>(d);
  }
  *out = RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  return true;
}

// The integers of a text (a sign belongs to the number after it); whether it holds 'x' or 'X'.
int ReadNumbers(const std::u16string& text, long long* values, int max, bool* sizeForm) {
  // Counts all the numbers found, also those past max that are not stored, so the result can be
  // larger than max. Callers compare it with the least count they need.
  int n = 0;
  *sizeForm = false;
  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    if (c == u'x' || c == u'X') *sizeForm = true;
    // A sign counts only when a digit comes right after it; otherwise it is a separator like other
    // characters. "10,-5" gives 10 and -5, "10 - 5" gives 10 and 5, and "10-5" gives 10 and -5.
    const bool sign = (c == u'-' || c == u'+') && i + 1 < text.size() && text[i + 1] >= u'0' && text[i + 1] <= u'9';
    if (!sign && !(c >= u'0' && c <= u'9')) {
      ++i;
      continue;
    }
    const bool negative = c == u'-';
    if (sign) ++i;
    long long v = 0;
    // Once v reaches 1000000000 further digits are passed over but not added, so v stays below
    // 10000000000 and a long run of digits can't overflow. The run is still consumed whole and
    // counts as one number.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
      if (v < 1000000000LL) v = v * 10 + (text[i] - u'0');
    if (n < max) values[n] = negative ? -v : v;
    ++n;
  }
  return n;
}

// The limits lie inside the range of a 32-bit int, so the cast keeps the value. Sums such as left
// + width are made in long long first and clamped afterwards.
int Clamp(long long v) { return static_cast<int>(std::clamp<long long>(v, -2000000000LL, 2000000000LL)); }

}  // namespace

// The AddItem calls follow column order, and the numbers at the line ends are the column indexes
// by which GetItem finds the cells later. Inserting or moving a call shifts the columns after it.
// The row keeps the ctrl pointer.
CxUICtlDefRecord::CxUICtlDefRecord(
    int ctrlNum, ui_res_info_s* ctrl, BOOL isUsed, BOOL hasBorder, BOOL noDisabledImage, BOOL indicatorOn, int pkgNum,
    int sceneNum, int groupNum, LPCTSTR title, LPCTSTR ctrlId, LPCTSTR caption, LPCTSTR varName, int typeCode,
    LPCTSTR typeName, double scale, int frameRate, int loopDelay, const POINT* offset, const POINT* gap,
    const POINT* slicePt, LPCTSTR posOrgText, LPCTSTR posText, LPCTSTR optimizedText, LPCTSTR indicatorSizeText,
    DWORD flags, LPCTSTR fileName, LPCTSTR filePath, LPCTSTR subImage, BOOL bgOn, LPCTSTR bgColorText,
    LPCTSTR borderColorText, LPCTSTR textArea1Text, LPCTSTR fontName, LPCTSTR colorNormal, LPCTSTR colorPressed,
    LPCTSTR colorCheck, LPCTSTR colorCheckPush, LPCTSTR colorDisabled, const RECT* padding, TCHAR refillDir,
    int fontSize, LPCTSTR styleText, int maxChars, double lineSpacing, LPCTSTR textArea2Text, LPCTSTR textArea3Text,
    LPCTSTR textArea4Text, LPCTSTR color2Text, int fontSize2, LPCTSTR style2Text, LPCTSTR clickScript, LPCTSTR params,
    LPCTSTR comment, LPCTSTR headerCss, BOOL hasMenu, BOOL modified)
    : ctrl_(ctrl) {
  const COLORREF none = XTP_REPORT_COLOR_DEFAULT;
  ReserveItems(UICTL_COLUMNS);
  // This must come before the first cell is made, because room takes each cell's bytes through
  // ItemRoom from the space reserved here.
  ReserveItemRoom(kRowItemBytes);
  auto room = [this](size_t bytes) { return ItemRoom(bytes); };
  AddItem(Text(room, u""));                                                       // 0
  AddItem(Number(room, ctrlNum));                                                 // 1
  AddItem(Check(room, isUsed, RGB(213, 245, 227), RGB(253, 235, 208)));           // 2
  AddItem(Number(room, pkgNum));                                                  // 3
  AddItem(Option(room, static_cast<DWORD>(sceneNum)));                            // 4
  // Scene and group share one value: scene 3 and group 7 give 307. The remainder keeps the group
  // within two digits so it does not run into the scene part, and GetGroupIdx takes it out again
  // with % 100.
  AddItem(Option(room, static_cast<DWORD>(sceneNum * 100 + groupNum % 100)));     // 5
  AddItem(Text(room, title));                                                     // 6
  AddItem(Text(room, ctrlId));                                                    // 7
  // Declared outside the call below because CaptionText may return a pointer into it.
  std::u16string converted;
  AddItem(Colored(Buttons(Text(room, CaptionText(caption, &converted)), {{u"M.", 20}}), none, kMint));  // 8
  AddItem(Text(room, varName));                                                   // 9
  AddItem(Make<CMyReportRecordItemPoint>(room, offset));                          // 10
  AddItem(Make<CMyReportRecordItemPoint>(room, slicePt));                         // 11
  AddItem(Number(room, scale));                                                   // 12
  AddItem(Number(room, frameRate));                                               // 13
  AddItem(Number(room, loopDelay));                                               // 14
  AddItem(Option(room, static_cast<DWORD>(typeCode)));                            // 15
  AddItem(Text(room, typeName));                                                  // 16
  AddItem(Colored(Text(room, posOrgText), kBlue, none));                          // 17
  AddItem(Check(room, hasBorder, kRed, kCream));                                  // 18
  AddItem(Check(room, hasMenu, RGB(235, 222, 240), RGB(235, 222, 240)));          // 19
  AddItem(Check(room, noDisabledImage, kSky, kSky));                              // 20
  AddItem(Check(room, indicatorOn, kRed, kCream));                                // 21
  AddItem(Colored(Buttons(Text(room, posText), {{u"분할", 28}, {u"최적", 26}, {u"보기", 28}}), kBlue, none));  // 22
  AddItem(Text(room, optimizedText));                                             // 23
  AddItem(Text(room, indicatorSizeText));                                         // 24
  // A double holds every 32-bit value exactly, so no flag bit is lost in the number cell.
  AddItem(Number(room, static_cast<double>(flags)));                              // 25
  TCHAR words[128];
  GetUICtrlFlagTextFromNum(flags, words);
  AddItem(Text(room, words));                                                     // 26
  AddItem(Text(room, fileName));                                                  // 27
  AddItem(Colored(Buttons(Text(room, filePath), {{u"...", 20}, {u"자름", 28}, {u"디밍", 28}, {u"생성", 28}}), kBlue,
                  none));                                                         // 28
  AddItem(Text(room, subImage));                                                  // 29
  AddItem(Colored(Text(room, clickScript), kBlue, kCream));                       // 30
  AddItem(Buttons(Text(room, params), {{u"상세", 26}}));                            // 31
  AddItem(Buttons(Text(room, headerCss), {{u"상세", 26}}));                         // 32
  AddItem(Check(room, bgOn, kRed, kSky));                                         // 33
  AddItem(Colored(Text(room, bgColorText), none, kCream));                        // 34
  AddItem(Text(room, borderColorText));                                           // 35
  AddItem(Colored(Text(room, textArea1Text), none, kGrey));                       // 36
  // A null gap counts as 0 by 0. The local is needed because the gap comes as a POINT while the
  // cell is made from a SIZE.
  const SIZE gapSize{gap ? gap->x : 0, gap ? gap->y : 0};
  AddItem(Make<CMyReportRecordItemSize>(room, &gapSize));                         // 37
  AddItem(Text(room, fontName));                                                  // 38
  AddItem(Colored(Text(room, colorNormal), none, kMint));                         // 39
  AddItem(Text(room, colorPressed));                                              // 40
  AddItem(Text(room, colorCheck));                                                // 41
  AddItem(Colored(Text(room, colorCheckPush), none, kGrey));                      // 42
  AddItem(Text(room, colorDisabled));                                             // 43
  // Turns the single character into a terminated string; a direction of 0 gives an empty cell.
  const TCHAR dir[2] = {refillDir, 0};
  AddItem(Text(room, dir));                                                       // 44
  AddItem(Make<CMyReportRecordItemRect>(room, padding));                          // 45
  AddItem(Colored(Buttons(Number(room, fontSize), {{u"Fit", 22}}), kBlue, kMint));  // 46
  AddItem(Text(room, styleText));                                                 // 47
  AddItem(Number(room, maxChars));                                                // 48
  AddItem(Number(room, lineSpacing));                                             // 49
  AddItem(Colored(Text(room, textArea2Text), none, kGrey));                       // 50
  AddItem(Colored(Text(room, textArea3Text), none, kGrey));                       // 51
  AddItem(Text(room, textArea4Text));                                             // 52
  CXTPReportRecordItem* color2 = Text(room, color2Text);
  COLORREF c2 = 0;
  // The cell shows its text in the colour it names. White, or a text that is no "#rrggbb" colour,
  // leaves the text colour as it was.
  if (ParseHexColor(color2Text, &c2) && c2 != RGB(255, 255, 255)) color2->SetTextColor(c2);
  AddItem(color2);                                                                // 53
  AddItem(Buttons(Number(room, fontSize2), {{u"Fit", 22}}));                      // 54
  AddItem(Text(room, style2Text));                                                // 55
  AddItem(Text(room, comment));                                                   // 56
  // Fills the cached rectangle from the text of the position cell, so it has to follow the AddItem
  // calls. If the text holds fewer than four numbers, rect_ is not changed here.
  GetPositionByRect(UICTL_COL_POS, &rect_);
  SetModified(modified ? 1 : 0, -1, -1);
}

CxUICtlDefRecord::~CxUICtlDefRecord() = default;

// Reads four numbers from a text cell and returns 1, or 0 when the column is no text cell or holds
// fewer. On 0, *rect and the cell stay unchanged. A text buffer, if given, must hold 260
// characters.
int CxUICtlDefRecord::GetPositionByRect(int column, RECT* rect, TCHAR* text, BOOL writeBack) {
  if (text) text[0] = 0;
  auto* item = dynamic_cast<CXTPReportRecordItemText*>(GetItem(column));
  if (!item) return 0;
  const std::u16string value(item->GetValue().GetString());
  // The copy is made before the numbers are checked, so a caller gets the raw text even when the
  // result is 0.
  if (text) {
    const size_t n = std::min<size_t>(value.size(), kTextMax);
    std::copy_n(value.c_str(), n, text);
    text[n] = 0;
  }
  long long v[4] = {};
  bool sizeForm = false;
  if (ReadNumbers(value, v, 4, &sizeForm) < 4) return 0;
  RECT r{Clamp(v[0]), Clamp(v[1]), 0, 0};
  // Two notations give the same rectangle: "10,20, 100x50" is position and size, so right is 10 +
  // 100 = 110 and bottom 20 + 50 = 70, while "10,20,110,70" names the edges directly.
  if (sizeForm) {
    r.right = Clamp(v[0] + v[2]);
    r.bottom = Clamp(v[1] + v[3]);
  } else {
    r.right = Clamp(v[2]);
    r.bottom = Clamp(v[3]);
    // With writeBack the edge form is replaced in the cell by the size form, "10,20,110,70"
    // becoming "10,20, 100x50", and the caller's text is refreshed to match. Text already in size
    // form is not rewritten.
    if (writeBack) {
      const CellText box = BoxText(r.left, r.top, std::max<LONG>(0, r.right - r.left),
                                   std::max<LONG>(0, r.bottom - r.top));
      item->SetValue(box.c_str());
      if (text) {
        const size_t n = std::min<size_t>(box.size(), kTextMax);
        std::copy_n(box.c_str(), n, text);
        text[n] = 0;
      }
    }
  }
  if (rect) *rect = r;
  // rect_ mirrors the position column alone; reading another column, such as the original
  // position, must not disturb it.
  if (column == UICTL_COL_POS) rect_ = r;
  return 1;
}

int CxUICtlDefRecord::GetOrgPositionByRect(RECT* rect) { return GetPositionByRect(UICTL_COL_POS_ORG, rect); }

// Writes the cell in size form and keeps rect_ in step with it. A negative height loses its sign
// first: 10, 20, 100, -50 is stored as "10,20, 100x50" with bottom 70. A column that is no text
// cell is ignored.
void CxUICtlDefRecord::SetPosition(int column, int x, int y, int width, int height) {
  auto* item = dynamic_cast<CXTPReportRecordItemText*>(GetItem(column));
  if (!item) return;
  const int h = height < 0 ? -height : height;
  item->SetValue(BoxText(x, y, width, h).c_str());
  if (column == UICTL_COL_POS) rect_ = RECT{x, y, x + width, y + h};
}

void CxUICtlDefRecord::SetPosition(int column, const RECT& rect) {
  SetPosition(column, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void CxUICtlDefRecord::SetPosition(int column, const RECT* rect) {
  if (rect) SetPosition(column, *rect);
}

// The two numbers of a text cell ("x, y" or "w x h"); false when the cell is
// no text cell or holds fewer than two.
static bool ReadTextPair(CXTPReportRecordItem* item, long long v[2]) {
  // dynamic_cast gives null for a null item as well as for another cell type, so a column without
  // a cell also ends in false.
  auto* t = dynamic_cast<CXTPReportRecordItemText*>(item);
  if (!t) return false;
  bool sizeForm = false;
  return ReadNumbers(std::u16string(t->GetValue().GetString()), v, 2, &sizeForm) >= 2;
}

// Works for both kinds of cell: a point cell hands over its value directly, a text cell is parsed
// for its first two numbers. On 0, *out is left as it was.
int CxUICtlDefRecord::GetOffsetByPoint(int column, POINT* out) {
  if (!out) return 0;
  CXTPReportRecordItem* item = GetItem(column);
  if (auto* p = dynamic_cast<CMyReportRecordItemPoint*>(item)) {
    *out = p->GetPoint();
    return 1;
  }
  long long v[2] = {};
  if (!ReadTextPair(item, v)) return 0;
  *out = POINT{Clamp(v[0]), Clamp(v[1])};
  return 1;
}

int CxUICtlDefRecord::GetSizeFrom(int column, SIZE* out) {
  if (!out) return 0;
  CXTPReportRecordItem* item = GetItem(column);
  if (auto* s = dynamic_cast<CMyReportRecordItemSize*>(item)) {
    *out = s->GetSize();
    return 1;
  }
  long long v[2] = {};
  if (!ReadTextPair(item, v)) return 0;
  *out = SIZE{Clamp(v[0]), Clamp(v[1])};
  return 1;
}

int CxUICtlDefRecord::GetBoxFrom(int column, Box_s* out) {
  if (!out) return 0;
  CXTPReportRecordItem* item = GetItem(column);
  if (auto* r = dynamic_cast<CMyReportRecordItemRect*>(item)) {
    const RECT rc = r->GetRect();
    *out = Box_s{rc.left, rc.top, rc.right, rc.bottom};
    return 1;
  }
  auto* t = dynamic_cast<CXTPReportRecordItemText*>(item);
  if (!t) return 0;
  long long v[4] = {};
  bool sizeForm = false;
  // The numbers are taken in the order written and an 'x' has no effect, unlike in
  // GetPositionByRect. "10,20, 100x50" therefore gives 10, 20, 100, 50, with the size in the last
  // two places, while a rect cell gives its four edges.
  if (ReadNumbers(std::u16string(t->GetValue().GetString()), v, 4, &sizeForm) < 4) return 0;
  *out = Box_s{Clamp(v[0]), Clamp(v[1]), Clamp(v[2]), Clamp(v[3])};
  return 1;
}

int CxUICtlDefRecord::GetTextSize() { return static_cast<int>(GetNumberValue(UICTL_COL_FONT_SIZE)); }

int CxUICtlDefRecord::GetGroupIdx() { return static_cast<int>(GetOptionsValue(UICTL_COL_GROUP) % 100); }

int CxUICtlDefRecord::GetPkgIdx() { return static_cast<int>(GetNumberValue(UICTL_COL_PKG)); }

UINT CxUICtlDefRecord::GetAnimationOneLoopDelay() {
  const double v = GetNumberValue(UICTL_COL_LOOP_DELAY);
  // Negative values are caught before the cast, since converting a negative double to an unsigned
  // type is undefined. Fractions are cut off.
  return v <= 0 ? 0u : static_cast<UINT>(v);
}

// Returns the number of characters copied, without the terminator. The text is cut at kTextMax, so
// out needs room for 260 characters; it is left empty when the cell has no text.
int CxUICtlDefRecord::GetTextValue(TCHAR* out, int column) {
  if (!out) return 0;
  out[0] = 0;
  // Kept in a local so that the pointer from GetString stays valid during the copy.
  const CString value = GetTextValue(column);
  const int n = std::min(static_cast<int>(value.GetLength()), kTextMax);
  std::copy_n(value.GetString(), n, out);
  out[n] = 0;
  return n;
}

// Returns a row made with new, or null without a control. Row and control are linked both ways:
// the row holds ctrl, and ctrl->report_record points to the row.
CxUICtlDefRecord* CodeGenMakeUICtlDefRecord(ui_res_info_s* ctrl, int pkgNum, int sceneNum,
                                            const ui_res_group_info_s* group) {
  if (!ctrl) return nullptr;
  const ui_res_info_s& c = *ctrl;
  // These texts are named locals because the constructor gets bare pointers into them; they must
  // live until the call has finished.
  const CellText pos = BoxText(c.pos.x, c.pos.y, c.size.cx, c.size.cy);
  const CellText optimized = BoxText(c.optimized_box[0], c.optimized_box[1], c.optimized_box[2], c.optimized_box[3]);
  CellText indicator;
  indicator.Int(c.indicator_size.cx).Lit("x").Int(c.indicator_size.cy);
  auto area = [&c](int i) {
    return BoxText(c.text_area[i][0], c.text_area[i][1], c.text_area[i][2], c.text_area[i][3]);
  };
  const CellText a1 = area(1), a2 = area(2), a3 = area(3), a4 = area(4);
  const UINT rgb2 = c.text_color_pressed;
  CellText color2;
  // Each channel is taken out separately because a COLORREF has red in its low byte. The value
  // 0x000000FF gives "#ff0000", the form that ParseHexColor reads back in the constructor.
  color2.Lit("#").Hex2(GetRValue(rgb2)).Hex2(GetGValue(rgb2)).Hex2(GetBValue(rgb2));
  TCHAR style[52], style2[52];
  CodeGenGetFontAndTextStyleByText(style, 0, c.font_style[0], c.text_format[0]);
  CodeGenGetFontAndTextStyleByText(style2, 0, c.font_style[1], c.text_format[1]);
  const RECT padding{c.text_padding[0], c.text_padding[1], c.text_padding[2], c.text_padding[3]};
  // The same position text goes in twice, so the original and the current position start out
  // equal. The group's own number is preferred, and the control's is used when there is no group.
  // The row starts as not modified.
  auto* row = new CxUICtlDefRecord(
      c.ctrl_num, ctrl, c.is_used, c.has_border, c.no_disabled_image, c.indicator_on, pkgNum, sceneNum,
      group ? group->group_num : c.group_num, c.title, c.ctrl_id_text, c.caption, c.var_name, c.ctrl_type,
      c.type_name, c.scale_percent, static_cast<int>(c.anim_delay), c.sleep_time, &c.offset_pt, &c.mid_gap,
      &c.crop_pos, pos.c_str(), pos.c_str(), optimized.c_str(), indicator.c_str(), c.ui_flags, c.image_path,
      c.image_path, c.sub_image_path, c.bg_type != 0, c.xml_background, c.border_color_text, a1.c_str(),
      c.font_name, c.color_text_normal, c.color_text_pressed, c.color_text_check, c.color_text_check_push,
      c.color_text_disabled, &padding, c.text_bg_refill_dir, c.font_size[0], style, c.max_chars, c.line_spacing,
      a2.c_str(), a3.c_str(), a4.c_str(), color2.c_str(), c.font_size[1], style2, c.click_script, c.params,
      c.comment, c.header_css, c.has_menu, FALSE);
  // A row stays hidden when it has no group, or when the group's name is missing, empty or starts
  // with '#'. It is still created, linked and returned.
  if (!group || !group->name || !group->name[0] || group->name[0] == u'#') row->SetVisible(FALSE);
  ctrl->report_record = row;
  return row;
}

// Lines up or resizes the rows against the first one in sorted order and returns how many changed.
// The signs of horizontal and vertical choose the side; 0 leaves that axis alone. Mode 1 aligns
// edges, mode 3 copies the size, and other values place the rows edge to edge.
int GfxReportUIRecordMatchPosition(std::vector<CxUICtlDefRecord*>* rows, int horizontal, int vertical, int mode) {
  if (!rows) return 0;
  struct Item {
    CxUICtlDefRecord* row;
    RECT rect;
  };
  std::vector<Item> items;
  for (CxUICtlDefRecord* row : *rows) {
    RECT r{};
    // Null rows and rows whose position can't be read are left out, and do not count towards the
    // two that are needed.
    if (row && row->GetPositionByRect(UICTL_COL_POS, &r)) items.push_back(Item{row, r});
  }
  if (items.size() < 2) return 0;
  // Along the direction of the move: by left edge for horizontal work, else by top edge.
  const bool byX = horizontal != 0;
  // Equal first edges are decided by the other axis, and the stable sort keeps rows with the same
  // corner in the order of the list.
  std::stable_sort(items.begin(), items.end(), [byX](const Item& a, const Item& b) {
    return byX ? (a.rect.left != b.rect.left ? a.rect.left < b.rect.left : a.rect.top < b.rect.top)
               : (a.rect.top != b.rect.top ? a.rect.top < b.rect.top : a.rect.left < b.rect.left);
  });
  // The first row is the fixed reference and is not moved. Modes 1 and 3 measure against it, while
  // edge-to-edge placing measures against prev, the row handled just before.
  const RECT first = items[0].rect;
  RECT prev = first;
  int changed = 0;
  for (size_t i = 1; i < items.size(); ++i) {
    const RECT old = items[i].rect;
    LONG x = old.left, y = old.top, w = old.right - old.left, h = old.bottom - old.top;
    if (mode == 1) {
      // The row keeps its size and only moves. With first.right = 200 and w = 30, aligning to the
      // right gives x = 170.
      if (horizontal < 0) x = first.left;
      if (horizontal > 0) x = first.right - w;
      if (vertical < 0) y = first.top;
      if (vertical > 0) y = first.bottom - h;
    } else if (mode == 3) {
      if (horizontal) w = first.right - first.left;
      if (vertical) h = first.bottom - first.top;
    } else {
      // Each row starts where the previous one now ends: widths of 10, 30 and 20 starting at 0
      // give left edges of 0, 10 and 40. A negative direction builds the chain towards the left or
      // the top instead.
      if (horizontal > 0) x = prev.right;
      if (horizontal < 0) x = prev.left - w;
      if (vertical > 0) y = prev.bottom;
      if (vertical < 0) y = prev.top - h;
    }
    const RECT now{x, y, x + w, y + h};
    // Set before the test below, so a row that is already in place still serves as the reference
    // for the next one.
    prev = now;
    if (now.left == old.left && now.top == old.top && now.right == old.right && now.bottom == old.bottom) continue;
    items[i].row->SetPosition(UICTL_COL_POS, x, y, w, h);
    // The control's own position and size are updated along with the cell, so the two agree. The
    // height drops its sign here just as it does in SetPosition.
    if (ui_res_info_s* c = items[i].row->GetCtrl()) {
      c->pos = POINT{x, y};
      c->size = SIZE{w, h < 0 ? -h : h};
    }
    ++changed;
  }
  return changed;
}
