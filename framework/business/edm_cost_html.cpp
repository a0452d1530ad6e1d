// A document's cost text as the HTML table of its print form.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

#include "edm_docs.h"
#include "html_text.h"
#include "str_number.h"

namespace {

using kv_business::HtmlEscaped;

constexpr int kMaxColumns = 50;
constexpr size_t kCaptionChars = 49;
constexpr size_t kHeaderRowChars = 1024;
constexpr size_t kCellChars = 1023;

enum class Align { kLeft, kCentre, kRight };

struct Column {
  int width = 0;
  Align align = Align::kLeft;
};

// "caption:[?][-_<>]width", a leading '#' skipped.
Column ReadHeaderCell(std::u16string_view cell, std::u16string* caption) {
  Column column;
  if (!cell.empty() && cell.front() == u'#') cell.remove_prefix(1);
  const size_t colon = cell.find(u':');
  caption->clear();
  if (colon == std::u16string_view::npos) return column;
  *caption = std::u16string(cell.substr(0, std::min(colon, kCaptionChars)));
  std::u16string_view layout = cell.substr(colon + 1);
  bool hidden = false;
  if (!layout.empty() && layout.front() == u'?') {
    hidden = true;
    layout.remove_prefix(1);
  }
  if (!layout.empty()) {
    switch (layout.front()) {
      case u'-':
      case u'_': column.align = Align::kCentre; layout.remove_prefix(1); break;
      case u'>': column.align = Align::kRight; layout.remove_prefix(1); break;
      case u'<': layout.remove_prefix(1); break;
      default: break;
    }
  }
  int width = 0;
  for (char16_t c : layout) {
    if (c < u'0' || c > u'9') break;
    width = width * 10 + (c - u'0');
    if (width > 100000) width = 100000;
  }
  column.width = hidden ? 0 : width;
  return column;
}

std::u16string Formatted(double value) {
  TCHAR text[96] = {};
  StrFormatNumber2(value, 0, text, nullptr);
  return text;
}

// What a data cell of a column holds.
enum class Kind { kText, kDecimal, kTax, kTaxTight, kInteger, kCurrency };

// The two column layouts of a cost text: the document list's (the columns of
// the cost lines of a report) and the approval dialog's print form.
enum class Layout { kDocument, kPrintForm, kProductPage };

// The product pages know two more currencies than the documents.
const TCHAR* CurrencyName(int code, Layout layout) {
  if (layout == Layout::kProductPage && code == 8) return u"THB";
  if (layout == Layout::kProductPage && code == 9) return u"VND";
  return GfxDocCurrencyName(code);
}

class CostTable {
 public:
  CostTable(CString& out, int minWidth, Layout layout) : out_(out), min_(minWidth), layout_(layout) {}

  void Cell(std::u16string_view cell) {
    if (cell.size() > kCellChars) cell = cell.substr(0, kCellChars);
    if (line_ == 0)
      HeaderCell(cell);
    else
      DataCell(cell);
    ++column_;
  }

  void EndLine() {
    if (rowOpen_) out_ += u"</tr>";
    rowOpen_ = false;
    if (line_ > 0 && lineShown_) firstDataLine_ = false;
    lineShown_ = false;
    ++line_;
    column_ = 0;
  }

  void Finish() {
    if (!opened_) return;
    if (rowOpen_) out_ += u"</tr>";
    out_ += u"</table>";
  }

 private:
  bool Shown(int d) const { return d < kMaxColumns && columns_[d].width > min_; }

  void HeaderCell(std::u16string_view cell) {
    std::u16string caption;
    const Column column = ReadHeaderCell(cell, &caption);
    if (column_ >= kMaxColumns) return;
    columns_[column_] = column;
    if (!Shown(column_)) return;
    CString col;
    if (!opened_) {
      col.Format(u"<table border=1 cellSpacing=0 cellPadding=0 class=box width=100%%><colgroup><col width=%d "
                 u"align=right>",
                 column.width);
      opened_ = true;
    } else {
      col.Format(u"<col width=%d>", column.width);
    }
    out_ += col;
    const std::u16string td =
        u"<td class=boxLB align=center>" + (caption.empty() ? std::u16string(u"&nbsp;") : HtmlEscaped(caption)) + u"</td>";
    if (headerRow_.size() + td.size() <= kHeaderRowChars) headerRow_ += td;
  }

  void DataCell(std::u16string_view cell) {
    const int d = column_;
    if (!Shown(d)) return;
    if (!lineShown_) {
      out_ += firstDataLine_ ? (u"</colgroup><tr>" + headerRow_ + u"</tr><tr>").c_str() : u"<tr>";
      lineShown_ = true;
      rowOpen_ = true;
    }
    const char16_t* align = columns_[d].align == Align::kCentre  ? u" align=center"
                            : columns_[d].align == Align::kRight ? u" align=right"
                                                                 : u"";
    const std::u16string text(cell);
    std::u16string td;
    const std::u16string a(align);
    switch (KindOf(d)) {
      case Kind::kDecimal:
        td = u"<td class=boxLB " + a + u">" + Formatted(std::strtod(Ascii(text).c_str(), nullptr)) + u"</td>";
        break;
      case Kind::kTax:
        td = text == u"1" ? u"<td " + a + u">포함</td>" : u"<td class=boxLB " + a + u">별도</td>";
        break;
      case Kind::kTaxTight:
        td = text == u"1" ? u"<td" + a + u">포함</td>" : u"<td class=boxLB" + a + u">별도</td>";
        break;
      case Kind::kInteger:
        td = u"<td class=boxLB " + a + u">" +
             Formatted(static_cast<double>(std::strtoll(Ascii(text).c_str(), nullptr, 10))) + u"</td>";
        break;
      case Kind::kCurrency:
        td = u"<td class=boxLB" + a + u">" +
             CurrencyName(static_cast<int>(std::strtol(Ascii(text).c_str(), nullptr, 10)), layout_) + u"</td>";
        break;
      case Kind::kText:
        td = u"<td class=boxLB " + a + u">" + (text.empty() ? u"&nbsp;" : HtmlEscaped(text)) + u"</td>";
        break;
    }
    out_ += td.c_str();
  }

  Kind KindOf(int d) const {
    if (layout_ == Layout::kDocument) {
      switch (d) {
        case 8: case 9: case 10: return Kind::kDecimal;
        case 12: return Kind::kTax;
        case 13: return Kind::kInteger;
        case 14: return Kind::kCurrency;
        default: return Kind::kText;
      }
    }
    switch (d) {
      case 3: case 4: case 5: return Kind::kDecimal;
      case 6: return Kind::kTaxTight;
      case 7: return Kind::kInteger;
      case 8: return Kind::kCurrency;
      default: return Kind::kText;
    }
  }

  // The leading ASCII part of a cell, for the number readers.
  static std::string Ascii(const std::u16string& text) {
    std::string out;
    for (char16_t c : text) {
      if (c > 0x7F) break;
      out += static_cast<char>(c);
    }
    return out;
  }

  CString& out_;
  int min_;
  Layout layout_;
  Column columns_[kMaxColumns];
  std::u16string headerRow_;
  int line_ = 0;
  int column_ = 0;
  bool opened_ = false;
  bool lineShown_ = false;
  bool rowOpen_ = false;
  bool firstDataLine_ = true;
};

}  // namespace

BRENNIC_CAPI const TCHAR* GfxDocCurrencyName(int code) {
  switch (code) {
    case 1: return u"USD";
    case 2: return u"EURO";
    case 3: return u"CNY";
    case 4: return u"JPY";
    case 5: return u"HKD";
    case 7: return u"원/KRW";
    default: return u"원/KRW(?)";
  }
}

namespace {
void Convert(const TCHAR* costText, CString& out, int minWidth, Layout layout) {
  if (!costText) return;
  try {
    CostTable table(out, minWidth, layout);
    const std::u16string_view text(costText);
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
      const char16_t c = text[i];
      if (c != u'\t' && c != u'\n') continue;
      table.Cell(text.substr(start, i - start));
      start = i + 1;
      if (c == u'\n') table.EndLine();
    }
    table.Finish();
  } catch (...) {
  }
}
}  // namespace

BRENNIC_CAPI void GfxReformatTextToHTML(const TCHAR* costText, const TCHAR*, CString& out, int minWidth) {
  Convert(costText, out, minWidth, Layout::kDocument);
}

BRENNIC_CAPI void GfxReformatTextToHTMLForPrintForm(const TCHAR* costText, CString& out) {
  Convert(costText, out, 2, Layout::kPrintForm);
}

// ---- lecture manager: product pages
BRENNIC_CAPI void GfxReformatTextToHTMLForProductPage(const TCHAR* costText, CString& out) {
  Convert(costText, out, 2, Layout::kProductPage);
}
