#pragma once
// What the rows of the stock lists share when they build their cells: the
// colours, the room of one cell, the price decimals of foreign markets, the
// widened country text, the sign colour and the cell makers. Internal to the
// row sources.
#include <cstddef>
#include <new>
#include <string>

#include "my_report_items.h"
#include "my_report_record.h"

namespace talvoro::row_cells {

inline constexpr COLORREF kFigureColor = 0xE0E0E0;  // RGB 224, 224, 224: colour argument of the framework numbers
inline constexpr COLORREF kRed = 0x0000FF;          // RGB 255, 0, 0
inline constexpr COLORREF kBlue = 0xFF0000;         // RGB 0, 0, 255
inline constexpr COLORREF kBlack = 0x000000;
inline constexpr size_t kCountryChars = 19;

inline constexpr size_t kCellBytes = sizeof(CMyReportRecordItemNumber) > sizeof(CXTPReportRecordItemNumber)
                                         ? sizeof(CMyReportRecordItemNumber)
                                         : sizeof(CXTPReportRecordItemNumber);

// Markets 'D', 'N', 'H' and 'A' show prices with two decimals.
inline bool TwoDecimalMarket(int market) { return market == 'D' || market == 'N' || market == 'H' || market == 'A'; }

// The 8-bit country text widened (each byte one character), at most 19.
inline std::u16string Country(const char* text) {
  std::u16string out;
  for (size_t i = 0; text && text[i] && i < kCountryChars; ++i)
    out.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
  return out;
}

// Text red at 0.1 or more, blue at -0.1 or less, else black.
inline COLORREF SignColour(double value) {
  if (value >= 0.1) return kRed;
  if (value <= -0.1) return kBlue;
  return kBlack;
}

// The cell makers of a row: each cell lives in the record's item room
// (`room` gives it, `add` appends the cell to the record).
template <typename RoomFn, typename AddFn>
class CellMaker {
 public:
  CellMaker(RoomFn room, AddFn add) : room_(room), add_(add) {}
  CXTPReportRecordItem* Text(LPCTSTR value) {
    return Add(::new (Room(sizeof(CXTPReportRecordItemText))) CXTPReportRecordItemText(value ? value : u""));
  }
  CXTPReportRecordItem* Number(double value, LPCTSTR format = nullptr) {
    void* room = Room(sizeof(CXTPReportRecordItemNumber));
    return Add(format ? ::new (room) CXTPReportRecordItemNumber(value, format)
                      : ::new (room) CXTPReportRecordItemNumber(value));
  }
  CXTPReportRecordItem* Figure(double value, int decimals, LPCTSTR format) {
    return Add(::new (Room(sizeof(CMyReportRecordItemNumber)))
                   CMyReportRecordItemNumber(value, decimals, format, u"", kFigureColor, BYTE{0}));
  }
  CXTPReportRecordItem* Option(DWORD value) {
    return Add(::new (Room(sizeof(CMyRecItemOptions))) CMyRecItemOptions(value));
  }
  CXTPReportRecordItem* Check(int state) {
    return Add(::new (Room(sizeof(CMyReportRecordItemCheck))) CMyReportRecordItemCheck(state ? 1 : 0));
  }

 private:
  void* Room(size_t size) { return room_(size); }
  CXTPReportRecordItem* Add(CXTPReportRecordItem* cell) { return add_(cell); }
  RoomFn room_;
  AddFn add_;
};

}  // namespace talvoro::row_cells
