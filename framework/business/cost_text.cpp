// The cost text of a document: cost lines of a report control to and from
// tab-separated lines with their totals.
#include <string>
#include <string_view>
#include <vector>

#include "doc_records.h"
#include "../report/row_helpers.h"
#include "doc_numbers.h"
#include "platform/kits/report/report_control.h"
#include "platform/ui/gdi.h"
#include "str_date.h"
#include "str_number.h"

namespace {

constexpr int kMaxColumnWidth = 10000;

using doc::Finite;

// A text as one field of a line: its tabs and line ends would split the
// field or the line, so they become blanks.
CString FieldText(CString text) {
  text.Replace(u'\t', u' ');
  text.Replace(u'\r', u' ');
  text.Replace(u'\n', u' ');
  return text;
}

TCHAR AlignmentChar(const CXTPReportColumn* column) {
  const int alignment = column->GetAlignment();
  if (alignment & DT_CENTER) return u'-';
  if (alignment & DT_RIGHT) return u'>';
  return u'<';
}

void WriteHeader(CXTPReportColumns* columns, CString* text) {
  for (int i = 0; i < columns->GetCount(); ++i) {
    const CXTPReportColumn* column = columns->GetAt(i);
    const int width = column->IsVisible() ? column->GetWidth() : 0;
    text->AppendFormat(i == 0 ? u"#%s:%c%d" : u"\t%s:%c%d", FieldText(column->GetCaption()).GetString(),
                       AlignmentChar(column), width);
  }
  *text += u'\n';
}

std::vector<std::u16string_view> SplitFields(std::u16string_view line) {
  std::vector<std::u16string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find(u'\t', start);
    fields.push_back(line.substr(start, tab == std::u16string_view::npos ? std::u16string_view::npos : tab - start));
    if (tab == std::u16string_view::npos) return fields;
    start = tab + 1;
  }
}

// The digits from the first one in `layout`, held to the widths a column may have.
int WidthFromDigits(std::u16string_view layout) {
  size_t k = 0;
  while (k < layout.size() && !(layout[k] >= u'0' && layout[k] <= u'9')) ++k;
  int width = 0;
  for (; k < layout.size() && layout[k] >= u'0' && layout[k] <= u'9'; ++k) {
    width = width * 10 + (layout[k] - u'0');
    if (width > kMaxColumnWidth) width = kMaxColumnWidth;
  }
  return width;
}

// One header field ("caption:layout", or a bare width) onto a column.
void ApplyHeaderField(CXTPReportColumn* column, std::u16string_view field) {
  int width = 0;
  int alignment = -1;
  const size_t colon = field.rfind(u':');
  if (colon == std::u16string_view::npos) {
    width = TtoN(std::u16string(field).c_str(), FALSE);
  } else {
    std::u16string_view layout = field.substr(colon + 1);
    const bool hidden = !layout.empty() && layout[0] == u'?';
    if (hidden) layout.remove_prefix(1);
    if (!layout.empty()) {
      switch (layout[0]) {
        case u'-': alignment = DT_CENTER; break;
        case u'<': alignment = DT_LEFT; break;
        case u'>': alignment = DT_RIGHT; break;
        default: break;
      }
      if (alignment >= 0) layout.remove_prefix(1);
    }
    width = hidden ? 0 : WidthFromDigits(layout);
  }
  if (width < 0) width = 0;
  if (width > kMaxColumnWidth) width = kMaxColumnWidth;
  column->SetWidth(width);
  column->SetVisible(width > 0);
  if (alignment >= 0) column->SetAlignment(alignment | DT_VCENTER | DT_SINGLELINE);
}

void ApplyHeader(CXTPReportColumns* columns, std::u16string_view header) {
  const std::vector<std::u16string_view> fields = SplitFields(header);
  for (size_t i = 0; i < fields.size() && static_cast<int>(i) < columns->GetCount(); ++i)
    ApplyHeaderField(columns->GetAt(static_cast<int>(i)), fields[i]);
}

struct Sums {
  int lines = 0;
  double totals = 0;
  double taxes = 0;
};

// The fields of one cost line onto a new row with the reader's defaults.
CDocCostRecord* ReadCostLine(std::u16string_view line, Sums& sums) {
  auto* record = new CDocCostRecord(0, u"", u"", u"", u"", u"", 1, 0, 0, 0, 0, 0, 7, nullptr);
  const std::vector<std::u16string_view> fields = SplitFields(line);
  for (size_t f = 0; f < fields.size() && f < 16; ++f) {
    const std::u16string text(fields[f]);
    const TCHAR* s = text.c_str();
    switch (f) {
      case 0: record->SetItemMark(s); break;
      case 1: break;  // the index: a line read back is a new line of the document
      case 2: {
        SYSTEMTIME day{};
        Str2Date(s, &day, 1, 0, nullptr, nullptr);
        if (day.wYear != 0) record->SetItemDate(day);
        break;
      }
      case 3: record->SetItemCompany(s); break;
      case 4: record->SetItemTitle(s); break;
      case 5: record->SetSubTitle(s); break;
      case 6: record->SetMaterial(s); break;
      case 7: record->SetItemCount(Finite(TtoF(s, FALSE))); break;
      case 8: record->SetUnitCostOrg(Finite(TtoF(s, FALSE))); break;
      case 9: record->SetUnitCost(Finite(TtoF(s, FALSE))); break;
      case 10: {
        const double total = Finite(TtoF(s, FALSE));
        record->SetTotalCost(total);
        sums.totals += total;
        break;
      }
      case 11: record->SetDCRate(Finite(TtoF(s, FALSE))); break;
      case 12: record->SetTaxIncluded(TtoN(s, FALSE)); break;
      case 13: {
        const int tax = TtoN(s, FALSE);
        record->SetTotalTax(tax);
        sums.taxes += tax;
        break;
      }
      case 14: record->SetMoneyType(TtoN(s, FALSE)); break;
      case 15: record->SetItemComment(s); break;
      default: break;
    }
  }
  return record;
}

void GiveOut(const Sums& sums, double* totalSum, double* taxSum, double* average) {
  const double totals = Finite(sums.totals);
  const double taxes = Finite(sums.taxes);
  if (totalSum) *totalSum = totals;
  if (taxSum) *taxSum = taxes;
  if (average) *average = sums.lines > 0 ? Finite(totals / sums.lines) : 0;
}

}  // namespace

int GfxCalcCostSum(CXTPReportControl* ctrl, CString* text, double* totalSum, double* taxSum, double* average) {
  if (text) text->Empty();
  Sums sums;
  if (ctrl) {
    if (text && ctrl->GetColumns()->GetCount() > 0) WriteHeader(ctrl->GetColumns(), text);
    CXTPReportRows* rows = ctrl->GetRows();
    for (int i = 0; i < rows->GetCount(); ++i) {
      auto* record = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(i)->GetRecord());
      if (!record) continue;
      SYSTEMTIME day{};
      record->GetDateValue(2, day, nullptr, u'-');
      const CString title = record->GetTextValue(4);
      const double total = Finite(record->GetNumberValue(10));
      const int taxIncluded = record->GetCheckValue(12);
      double tax = 0;
      if (total > 0) {
        ++sums.lines;
        sums.totals += total;
        if (!taxIncluded) {
          tax = total * 0.1;
          sums.taxes += tax;
        }
      }
      if (!text || (title.IsEmpty() && !(total > 0))) continue;
      CString date;
      date.Format(u"%04d-%02d-%02d", day.wYear, day.wMonth, day.wDay);
      text->AppendFormat(u"%s\t%d\t%s\t%s\t%s\t%s\t%s\t%.1lf\t%lf\t%lf\t%lf\t%lf\t%d\t%lf\t%d\t%s\n",
                         FieldText(record->GetTextValue(0)).GetString(), report::TruncToInt(record->GetNumberValue(1)),
                         date.GetString(), FieldText(record->GetTextValue(3)).GetString(),
                         FieldText(title).GetString(), FieldText(record->GetTextValue(5)).GetString(),
                         FieldText(record->GetTextValue(6)).GetString(), Finite(record->GetNumberValue(7)),
                         Finite(record->GetNumberValue(8)), Finite(record->GetNumberValue(9)), total,
                         Finite(record->GetNumberValue(11)), taxIncluded, tax,
                         static_cast<int>(record->GetOptionsValue(14)),
                         FieldText(record->GetTextValue(15)).GetString());
    }
  }
  GiveOut(sums, totalSum, taxSum, average);
  return 0;
}

CDocCostRecord* GfxFillCostDetailsToReport(CXTPReportControl* ctrl, LPCTSTR costText, int* lines, double* totalSum,
                                           double* taxSum, double* average) {
  Sums sums;
  CDocCostRecord* last = nullptr;
  if (ctrl && costText) {
    const std::u16string_view all(costText);
    bool first = true;
    size_t pos = 0;
    while (pos < all.size()) {
      size_t end = all.find(u'\n', pos);
      if (end == std::u16string_view::npos) end = all.size();
      std::u16string_view line = all.substr(pos, end - pos);
      pos = end + 1;
      if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
      if (line.empty()) continue;
      const bool header = first && line[0] == u'#';
      first = false;
      if (header) {
        ApplyHeader(ctrl->GetColumns(), line.substr(1));
        continue;
      }
      last = ReadCostLine(line, sums);
      ctrl->AddRecord(last);
      ++sums.lines;
    }
  }
  if (lines) *lines = sums.lines;
  GiveOut(sums, totalSum, taxSum, average);
  return last;
}
