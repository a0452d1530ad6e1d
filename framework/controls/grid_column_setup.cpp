// The column set-up of the framework's grids from column-definition texts,
// the five per-language lists, caption-and-width and width lists.
#include "grid_column_setup.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "../report/report_list_text.h"
#include "report_coldef.h"

namespace {

using report::IsDigit;
using report::IsWhite;
using report::ListCursor;
using report::ReadInt;
using report::SkipWhite;

std::u16string Trim(std::u16string_view s) { return report::TrimWhite(s); }

// 'Q' or 'q' where a type letter stands: in a grid no type letter, so the
// alignment and width are read from it (no alignment, width 0).
bool QuotesTypePosition(std::u16string_view spec) {
  // Any '/' or ':' in the text settles the answer as no. Otherwise the prefix marks are stepped
  // over in one fixed order, each at most once: "$#Q12" passes '$' and '#', stops on 'Q' and
  // answers yes, while "#$Q" stops on '$' and answers no.
  if (spec.find(u'/') != std::u16string_view::npos || spec.find(u':') != std::u16string_view::npos) return false;
  std::u16string_view m = SkipWhite(spec);
  size_t i = 0;
  auto at = [&](size_t k) -> TCHAR { return k < m.size() ? m[k] : u'\0'; };
  if (at(i) == u'$' || at(i) == u'?') ++i;
  if (at(i) == u'#') ++i;
  if (at(i) == u'@') ++i;
  if (at(i) == u'g' || at(i) == u't') ++i;
  return at(i) == u'Q' || at(i) == u'q';
}

}  // namespace

namespace gridcols {

// Inserts one column at itemIndex and takes its alignment, visibility and editing from the spec.
// The result is a position in the spec text, which InitReportColumns hands back to its list
// walker: null without a grid or a spec, one character past specEnd when an end is given,
// otherwise the terminating zero of spec.
const TCHAR* AddNewColumn(CBCGPGridCtrl* grid, int itemIndex, LPCTSTR caption, LPCTSTR spec, LPCTSTR specEnd,
                          int defaultWidth, int insideDefault, int hiddenIndex) {
  if (!grid) return nullptr;
  report::ColumnSpec s = report::ParseColumnSpec(spec, specEnd, defaultWidth);
  if (spec) {
    // An end that is null or lies before the start makes the whole zero-terminated text count as
    // the spec.
    const std::u16string_view text = specEnd && specEnd >= spec
                                         ? std::u16string_view(spec, static_cast<size_t>(specEnd - spec))
                                         : std::u16string_view(spec);
    // Must come after ParseColumnSpec because it overwrites what that call read. The width of 0
    // also makes the visibility test below hide the column.
    if (QuotesTypePosition(text)) {
      s.align = 0;
      s.width = 0;
    }
  }
  const int at = grid->InsertColumn(itemIndex, caption ? caption : u"", s.width, -1, TRUE);
  CBCGPGridColumnsInfo& info = grid->GetColumnsInfo();
  if (s.align == 1) info.SetColumnAlign(at, HDF_CENTER);
  if (s.align == 2) info.SetColumnAlign(at, HDF_RIGHT);
  // hiddenIndex is compared with the requested itemIndex, so it counts the leading columns too;
  // the settings themselves go to the index InsertColumn returned.
  if (s.hidden || itemIndex == hiddenIndex || s.width <= 0) info.SetColumnVisible(at, FALSE);
  info.SetColumnEditable(at, s.readOnly ? FALSE : TRUE);
  if (!spec) return nullptr;
  if (specEnd) return specEnd + 1;
  const TCHAR* p = spec;
  while (*p) ++p;
  return p;
}

// Rebuilds the grid from one text that holds captions and specs together: old columns go first,
// then up to two leading columns, then one column per definition. The result is the grid's column
// count, leading columns included.
int InitReportColumns2(CBCGPGridCtrl* grid, LPCTSTR text, int defaultWidth, TCHAR separator, int insideDefault,
                       int hiddenIndex, int leadingColumns) {
  if (!grid) return 0;
  grid->DeleteAllColumns();
  // A negative count means one leading column here, but none in InitReportColumns; anything above
  // 2 is cut to 2.
  const int leading = leadingColumns > 2 ? 2 : (leadingColumns < 0 ? 1 : leadingColumns);
  CBCGPGridColumnsInfo& info = grid->GetColumnsInfo();
  if (leading >= 1) info.SetColumnEditable(grid->InsertColumn(0, u"", 8, -1, TRUE), FALSE);
  // The second leading column has width 0 and is hidden, yet it takes an index: with two leading
  // columns the first definition lands at index 2.
  if (leading >= 2) info.SetColumnVisible(grid->InsertColumn(1, u"", 0, -1, TRUE), FALSE);
  int index = leading;
  for (const report::ColumnItem& item : report::SplitColumnDefinition(text, separator))
    AddNewColumn(grid, index++, item.caption.c_str(), item.hasSpec ? item.spec.c_str() : nullptr, nullptr,
                 defaultWidth, insideDefault, hiddenIndex);
  return grid->GetColumnCount();
}

// Does the same rebuild as InitReportColumns2, but with captions and specs in two separate texts
// that are walked side by side.
int InitReportColumns(CBCGPGridCtrl* grid, LPCTSTR captions, LPCTSTR specs, int defaultWidth, TCHAR separator,
                      int insideDefault, int hiddenIndex, int leadingColumns) {
  if (!grid) return 0;
  grid->DeleteAllColumns();
  const int leading = leadingColumns > 2 ? 2 : (leadingColumns < 0 ? 0 : leadingColumns);
  CBCGPGridColumnsInfo& info = grid->GetColumnsInfo();
  if (leading >= 1) grid->InsertColumn(0, u"", 8, -1, TRUE);  // its editable switch as the platform sets it
  if (leading >= 2) info.SetColumnVisible(grid->InsertColumn(1, u"", 0, -1, TRUE), FALSE);
  // Without captions the grid has already been emptied and keeps just its leading columns.
  if (!captions) return grid->GetColumnCount();
  int index = leading;
  report::ForEachCaptionAndSpec(captions, specs, separator, [&](LPCTSTR caption, LPCTSTR spec, LPCTSTR specEnd) {
    return AddNewColumn(grid, index++, caption, spec, specEnd, defaultWidth, insideDefault, hiddenIndex);
  });
  return grid->GetColumnCount();
}

// Inserts one column from separate constraint, type and modifier texts. Alignment and hiding come
// from the modifiers; the result points into `types` behind the white space and the type letter,
// or is null when `types` or the grid is null.
const TCHAR* AddNewColumn2(CBCGPGridCtrl* grid, int itemIndex, LPCTSTR caption, LPCTSTR constraints, LPCTSTR types,
                           LPCTSTR modifiers, int width, int visible) {
  if (!grid) return nullptr;
  bool hidden = false;
  int align = -1;
  if (modifiers) {
    // Modifier marks count only in this order, each at most once. "?#>" gives a hidden,
    // right-aligned column; in "@#>" the scan stops at '#', so the '>' is not reached and the
    // alignment stays unset.
    const std::u16string_view m = SkipWhite(modifiers);
    size_t i = 0;
    auto at = [&](size_t k) -> TCHAR { return k < m.size() ? m[k] : u'\0'; };
    if (at(i) == u'$') ++i;
    else if (at(i) == u'?') hidden = true, ++i;
    if (at(i) == u'#') ++i;
    if (at(i) == u'@') ++i;
    if (at(i) == u'M' || at(i) == u'm' || at(i) == u'g' || at(i) == u't') ++i;
    if (at(i) == u'*') ++i;
    if (at(i) == u'-' || at(i) == u'_') align = HDF_CENTER;
    else if (at(i) == u'>') align = HDF_RIGHT;
  }
  // The type letter is read and has no effect here.
  const TCHAR* after = types;
  if (types) {
    const TCHAR* t = types;
    while (IsWhite(*t)) ++t;
    switch (*t) {
      // These letters may carry one hexadecimal digit that belongs to the type: for "U8" the
      // result points behind the '8', for "N8" at the '8'.
      case u'U': case u'Z': case u'u': case u'z':
        ++t;
        if (IsDigit(*t) || (*t >= u'a' && *t <= u'f') || (*t >= u'A' && *t <= u'F')) ++t;
        break;
      case u'B': case u'C': case u'D': case u'F': case u'K': case u'N': case u'P': case u'Q': case u'X':
      case u'b': case u'c': case u'd': case u'f': case u'k': case u'n': case u'p': case u'q': case u'r': case u'x':
        ++t;
        break;
      default: break;
    }
    after = t;
  }
  const int at = grid->InsertColumn(itemIndex, caption ? caption : u"", width, -1, TRUE);
  CBCGPGridColumnsInfo& info = grid->GetColumnsInfo();
  // The header is centred whatever the modifiers say; the cells keep the grid's own alignment
  // while align is still -1.
  info.SetHeaderAlign(at, HDF_CENTER);
  if (align >= 0) info.SetColumnAlign(at, align);
  // Three things can each hide the column: the '?' mark, a width of 0 or less, and a zero
  // `visible`.
  info.SetColumnVisible(at, hidden || width <= 0 || !visible ? FALSE : TRUE);
  return after;
}

// Works in two modes on the same five lists. A nonzero `build` empties the grid and inserts
// columns; zero keeps the columns and rewrites their name, width and visibility, leaving alignment
// alone. The result is the index after the last list item, not the grid's column count.
int InitReportColumns3(CBCGPGridCtrl* grid, LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers,
                       LPCTSTR widths, int defaultWidth, int leadingColumns, int build) {
  if (!grid) return 0;
  const int leading = leadingColumns < 0 ? 0 : (leadingColumns > 2 ? 2 : leadingColumns);
  CBCGPGridColumnsInfo& info = grid->GetColumnsInfo();
  if (build) {
    grid->DeleteAllColumns();
    for (int i = 0; i < leading; ++i) info.SetColumnEditable(grid->InsertColumn(i, u"", 8, 0, TRUE), FALSE);
  }
  int index = leading;
  // Returns before AdjustLayout; in build mode the old columns are gone by now and the leading
  // ones are in place.
  if (!captions) return index;
  report::ForEachListColumn(captions, constraints, types, modifiers, widths, defaultWidth, 299,
                            [&](const report::ListColumnItem& item) {
    if (build) {
      // An item with a blank caption inserts nothing unless it stands at index 0.
      if (index == 0 || !item.blankCaption)
        AddNewColumn2(grid, index, item.caption.c_str(), item.constraint.c_str(), item.type.c_str(),
                      item.modifier.c_str(), item.width, item.visible ? 1 : 0);
    } else if (index < grid->GetColumnCount()) {
      // Items beyond the last existing column are passed over, and columns beyond the last item
      // keep their settings.
      info.SetColumnName(index, item.blankCaption ? u"" : item.caption.c_str());
      info.SetColumnWidth(index, item.width);
      info.SetColumnVisible(index, item.visible && item.width > 0 ? TRUE : FALSE);
    }
    // Advances for skipped items as well, so index follows the position in the lists.
    ++index;
  });
  grid->AdjustLayout();
  return index;
}

int ResetColumns(CBCGPGridCtrl* grid, LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers,
                 LPCTSTR widths, int defaultWidth, int leadingColumns) {
  return InitReportColumns3(grid, captions, constraints, types, modifiers, widths, defaultWidth, leadingColumns, 0);
}

// Reads the lists from the database and passes them to InitReportColumns3. The result is the menu
// index from the lists, not a column count; 0 also stands for a missing grid or a failed read.
int InitReportColumnsByLangId(CBCGPGridCtrl* grid, sqlite3* db, int company, LPCTSTR menuCode, int language,
                              int line, int* childCount, int* childColumnCount, int defaultWidth, int leadingColumns,
                              int build) {
  if (!grid) return 0;
  report::LangColumnLists lists;
  if (!report::ReadLangColumnLists(db, company, menuCode, language, line, childCount, childColumnCount, &lists))
    return 0;
  // Empty captions leave the grid untouched, even with `build` set, because the lists never reach
  // InitReportColumns3.
  if (lists.captions.empty()) return lists.menuIndex;
  InitReportColumns3(grid, lists.captions.c_str(), lists.constraints.empty() ? nullptr : lists.constraints.c_str(),
                     lists.types.c_str(), nullptr, lists.widths.c_str(), defaultWidth, leadingColumns, build);
  return lists.menuIndex;
}

// The language stands after the two count pointers here but before the line in
// InitReportColumnsByLangId. Both are plain ints, so the compiler would not notice them being
// swapped.
int ResetColumnsByLangId(CBCGPGridCtrl* grid, sqlite3* db, int company, LPCTSTR menuCode, int line, int* childCount,
                         int* childColumnCount, int language, int defaultWidth, int leadingColumns) {
  return InitReportColumnsByLangId(grid, db, company, menuCode, language, line, childCount, childColumnCount,
                                   defaultWidth, leadingColumns, 0);
}

// Inserts columns from position 0 without emptying the grid, so existing columns remain. In
// "Name:>80;Qty:?40" the first item gives a right-aligned column of width 80, the second a hidden
// one of width 0. The result counts the leading column, if there is one, plus the items.
int ResetColumnsCaptionAndWidth(CBCGPGridCtrl* grid, LPCTSTR list, int defaultWidth, int leadingWidth) {
  if (!grid || !list) return 0;
  const std::u16string_view all(list);
  // One separator serves the whole list: a ';' anywhere wins over a tab, and a tab over a comma.
  // In "a,b;c" the comma is therefore part of the first item.
  const TCHAR sep = all.find(u';') != std::u16string_view::npos    ? u';'
                    : all.find(u'\t') != std::u16string_view::npos ? u'\t'
                                                                   : u',';
  CBCGPGridColumnsInfo& info = grid->GetColumnsInfo();
  int position = 0;
  if (leadingWidth >= 1) {
    info.SetColumnVisible(grid->InsertColumn(0, u"", leadingWidth, -1, TRUE), TRUE);
    position = 1;
  }
  ListCursor items(list, sep, 79);
  for (;;) {
    bool had = false;
    const std::u16string item = items.Next(&had);
    if (!had) break;
    const size_t colon = item.find(u':');
    const std::u16string caption(
        SkipWhite(colon == std::u16string::npos ? std::u16string_view(item) : std::u16string_view(item).substr(0, colon)));
    int width = defaultWidth;
    int align = -1;
    if (colon != std::u16string::npos) {
      std::u16string_view spec = std::u16string_view(item).substr(colon + 1);
      bool hidden = false;
      if (!spec.empty() && spec[0] == u'?') hidden = true, spec.remove_prefix(1);
      if (!spec.empty() && spec[0] == u'g') spec.remove_prefix(1);
      if (!spec.empty()) {
        if (spec[0] == u'-' || spec[0] == u'_') align = HDF_CENTER, spec.remove_prefix(1);
        else if (spec[0] == u'<') align = HDF_LEFT, spec.remove_prefix(1);
        else if (spec[0] == u'>') align = HDF_RIGHT, spec.remove_prefix(1);
      }
      // The width starts at the first digit, whatever precedes it; without a digit the default
      // width stays.
      for (size_t i = 0; i < spec.size(); ++i)
        if (IsDigit(spec[i])) {
          width = ReadInt(spec.substr(i));
          break;
        }
      // Applied after the digits are read, so '?' overrides both a written width and the default.
      if (hidden) width = 0;
    }
    const int at = grid->InsertColumn(position, caption.c_str(), width, -1, TRUE);
    info.SetColumnVisible(at, width > 0 ? TRUE : FALSE);
    // The two low bits hold the justification; the other format bits of the column are kept.
    // HDF_LEFT is 0, which is why "no alignment given" has to be -1.
    if (align >= 0) info.SetColumnAlign(at, (info.GetColumnAlign(at) & ~3) | align);
    ++position;
  }
  grid->AdjustLayout();
  return position;
}

// Sets widths only, one item per column from firstColumn on. With firstColumn 1, emptyWidth 50 and
// zeroWidth 10, the list "80;;0" gives columns 1 to 3 the widths 80, 50 and 10 and returns 4.
int ResetColumnWidthByText(CBCGPGridCtrl* grid, LPCTSTR list, int firstColumn, int emptyWidth, int zeroWidth) {
  if (!grid) return 0;
  int index = std::max(0, firstColumn);
  if (!list) return index;
  ListCursor items(list, u';', 79);
  CBCGPGridColumnsInfo& info = grid->GetColumnsInfo();
  while (index < grid->GetColumnCount()) {
    bool had = false;
    const std::u16string item = Trim(items.Next(&had));
    // `had` tells the end of the list from an empty item, which still uses up a column and gets
    // emptyWidth.
    if (!had) break;
    int width = emptyWidth;
    if (!item.empty()) {
      std::u16string_view s(item);
      // A leading '?' is dropped and does not hide the column here; the number behind it is used
      // as the width.
      if (s[0] == u'?') s = SkipWhite(s.substr(1));
      width = ReadInt(s);
      if (width == 0) width = zeroWidth;
    }
    info.SetColumnWidth(index, width);
    ++index;
  }
  grid->AdjustLayout();
  return index;
}

}  // namespace gridcols
