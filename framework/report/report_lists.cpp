// Columns from the five per-language lists, width lists, caption-and-width
// texts, the settings-database column source and the edit commands.
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "my_report_ctrl.h"
#include "report_coldef.h"
#include "report_list_text.h"
#include "report_shared_ops.h"
#include "settings_words.h"

using report::IsWhite;
using report::ListCursor;
using report::ReadInt;
using report::SkipWhite;

// With build set the columns are made anew; without it, existing columns are found by their index
// and changed in place. The result is the index after the last caption, not the number of columns
// made.
int report::ColInitReportColumns3(CXTPReportControl* self, LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, LPCTSTR widths, int defaultWidth, int leadingColumns, int build) {
  // Limited to 0 to 2, the leading columns the code below can make: 5 becomes 2, and -1 becomes 0.
  const int leading = leadingColumns < 0 ? 0 : (leadingColumns > 2 ? 2 : leadingColumns);
  CXTPReportColumns* columns = self->GetColumns();
  if (build) {
    columns->Clear();
    // Column 0 is a narrow one that cannot be edited, and column 1 is hidden. They take the first
    // indices, so the listed columns start behind them.
    if (leading >= 1) columns->Add(new CXTPReportColumn(0, u"", 8, FALSE))->SetEditable(FALSE);
    if (leading >= 2) columns->Add(new CXTPReportColumn(1, u"", 0, FALSE))->SetVisible(FALSE);
  }
  // With 2 leading columns, three captions get the indices 2, 3 and 4, and the result is 5. Null
  // captions give just the leading count, after a build has already cleared the old columns.
  int index = leading;
  if (!captions) return index;
  report::ForEachListColumn(captions, constraints, types, modifiers, widths, defaultWidth, 999,
                            [&](const report::ListColumnItem& item) {
    // A blank item and the literal text "(null)" both mean no constraints and are passed on as a
    // null pointer.
    const std::u16string trimmedConstraint = report::TrimWhite(item.constraint);
    const bool noConstraints = trimmedConstraint.empty() || item.constraint == u"(null)";
    if (build) {
      // A blank caption makes no column, except at index 0, but its index is still used up: "A;;C"
      // without leading columns makes the columns 0 and 2. The later reset then finds nothing at 1
      // and skips it.
      if (index == 0 || !item.blankCaption)
        ColAddNewColumn2(self, index, item.caption.c_str(), noConstraints ? nullptr : item.constraint.c_str(),
                         item.type.c_str(), item.modifier.c_str(), item.width, item.visible ? 1 : 0);
    } else if (CXTPReportColumn* c = columns->Find(index)) {
      // On a reset a blank caption empties the column's caption; the column stays.
      c->SetCaption(item.blankCaption ? u"" : item.caption.c_str());
      c->SetWidth(item.width);
      c->SetVisible(item.visible && item.width > 0 ? TRUE : FALSE);
      ColResetColumnConstraints(self, c, noConstraints ? nullptr : item.constraint.c_str(), u"");
    }
    // Counted in both modes, whether or not a column was made or found, so that the indices match
    // the places in the lists.
    ++index;
  });
  return index;
}

int report::ColResetColumns(CXTPReportControl* self, LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, LPCTSTR widths, int defaultWidth, int leadingColumns) {
  // Build is 0, so no column is added or removed. Captions beyond the existing columns change
  // nothing but are still counted in the result.
  return ColInitReportColumns3(self, captions, constraints, types, modifiers, widths, defaultWidth, leadingColumns, 0);
}

// Goes through the columns by position, one item each, and stops at the end of the shorter of the
// two. The result is the position after the last column changed.
int report::ColResetColumnWidthByText(CXTPReportControl* self, LPCTSTR widths, int firstColumn, int defaultWidth, int fallbackWidth, int setCaption, TCHAR separator, bool skipMark) {
  CXTPReportColumns* columns = self->GetColumns();
  int index = std::max(0, firstColumn);
  if (!widths) return index;
  ListCursor items(widths, separator, 79);
  while (index < columns->GetCount()) {
    bool had = false;
    const std::u16string item = items.Next(&had);
    if (!had) break;
    // Without a ':' the whole item serves as caption and as width: "Name" starts with no digit, so
    // it gets the default width and, with setCaption, the caption "Name".
    const size_t colon = item.find(u':');
    const std::u16string_view caption = colon == std::u16string::npos ? std::u16string_view(item)
                                                                       : std::u16string_view(item).substr(0, colon);
    std::u16string_view spec = colon == std::u16string::npos ? std::u16string_view(item)
                                                              : std::u16string_view(item).substr(colon + 1);
    spec = SkipWhite(spec);
    // A default width of 0 means none was given, and the fallback takes its place.
    const int byDefault = defaultWidth ? defaultWidth : fallbackWidth;
    int width = byDefault;
    bool visible = true;
    if (!spec.empty()) {
      // One mark in front of the width is passed over: ">80" gives 80. Without skipMark the '>' is
      // not a digit, and the item gets the default width.
      if (skipMark && (spec[0] == u'-' || spec[0] == u'>' || spec[0] == u'c' || spec[0] == u'g' || spec[0] == u'n'))
        spec.remove_prefix(1);
      // A hidden column still gets the fallback width, so it has one when it is shown again. A
      // number after the '?' is not read here.
      if (!spec.empty() && spec[0] == u'?') {
        width = fallbackWidth;
        visible = false;
      } else if (!spec.empty() && IsDigit(spec[0])) {
        width = ReadInt(spec);
        // "0" means the fallback width, not a hidden column; hiding takes a '?' or a fallback that
        // is itself not positive.
        if (width == 0) width = fallbackWidth;
      } else {
        width = byDefault;
      }
    }
    CXTPReportColumn* c = columns->GetAt(index);
    c->SetVisible(visible && width > 0 ? TRUE : FALSE);
    c->SetWidth(width);
    if (setCaption && width > 0 && !caption.empty()) c->SetCaption(std::u16string(caption).c_str());
    ++index;
  }
  return index;
}

int report::ColResetColumnWidthByText2(CXTPReportControl* self, LPCTSTR captions, LPCTSTR widths, int firstColumn, int defaultWidth, int fallbackWidth, int setCaption, TCHAR separator) {
  CXTPReportColumns* columns = self->GetColumns();
  int index = std::max(0, firstColumn);
  ListCursor caps(captions, separator, 79);
  ListCursor wids(widths, separator, 79);
  while (index < columns->GetCount()) {
    bool hadCaption = false, hadWidth = false;
    const std::u16string caption = caps.Next(&hadCaption);
    const std::u16string width = wids.Next(&hadWidth);
    // The walk ends here only when both lists are used up; one list may still supply this column.
    if (!hadCaption && !hadWidth) break;
    // A missing or empty width gives the default. A zero, whether read or from the default, then
    // becomes the fallback.
    int w = width.empty() ? defaultWidth : ReadInt(SkipWhite(width));
    if (w == 0) w = fallbackWidth;
    CXTPReportColumn* c = columns->GetAt(index);
    c->SetVisible(w > 0 ? TRUE : FALSE);
    c->SetWidth(w);
    const std::u16string_view text = SkipWhite(caption);
    if (setCaption && w > 0 && !text.empty()) c->SetCaption(std::u16string(text).c_str());
    ++index;
    // The first column for which one list had nothing is still set, and then the walk stops.
    // Captions "A;B;C" with widths "50;60" give C the default width, and a fourth caption would
    // not be reached.
    if (!hadCaption || !hadWidth) break;
  }
  return index;
}

int report::ColResetColumnsCaptionAndWidth(CXTPReportControl* self, LPCTSTR text, int defaultWidth, int leadingWidth) {
  CXTPReportColumns* columns = self->GetColumns();
  // The grouping is rebuilt from the 'g' marks below, so the old one goes first. This happens even
  // when text is null and the columns stay as they are.
  columns->GetGroupsOrder()->Clear();
  if (!text) return 0;
  const std::u16string_view all(text);
  // One separator is chosen for the whole text: ';' if there is one, else a tab, else a comma. A
  // caption may therefore contain commas when the list uses ';'.
  const TCHAR sep = all.find(u';') != std::u16string_view::npos    ? u';'
                    : all.find(u'\t') != std::u16string_view::npos ? u'\t'
                                                                   : u',';
  int position = 0;
  if (leadingWidth >= 1) {
    columns->Add(new CXTPReportColumn(columns->GetCount(), u"", leadingWidth, TRUE));
    position = 1;
  }
  ListCursor items(text, sep, 79);
  for (;;) {
    bool had = false;
    const std::u16string item = items.Next(&had);
    if (!had) break;
    const size_t colon = item.find(u':');
    const std::u16string caption(SkipWhite(colon == std::u16string::npos ? std::u16string_view(item)
                                                                         : std::u16string_view(item).substr(0, colon)));
    std::u16string_view spec = colon == std::u16string::npos ? std::u16string_view() : std::u16string_view(item).substr(colon + 1);
    spec = SkipWhite(spec);
    bool hidden = false, group = false;
    // -1 stands for no mark, since 0 is itself an alignment (left, from '<').
    int align = -1;
    // The marks are read in a fixed order, each at most once: '?', then 'g', then the alignment.
    // "Name:g>80" groups by the column, aligns it right and makes it 80 wide.
    if (!spec.empty() && spec[0] == u'?') hidden = true, spec.remove_prefix(1);
    if (!spec.empty() && spec[0] == u'g') group = true, spec.remove_prefix(1);
    if (!spec.empty()) {
      if (spec[0] == u'-' || spec[0] == u'_') align = DT_CENTER, spec.remove_prefix(1);
      else if (spec[0] == u'<') align = 0, spec.remove_prefix(1);
      else if (spec[0] == u'>') align = DT_RIGHT, spec.remove_prefix(1);
    }
    // The width: the first number in the rest.
    int width = defaultWidth;
    // Anything before the first digit is passed over, so "x120" gives 120; without a digit the
    // default width stays.
    for (size_t i = 0; i < spec.size(); ++i) {
      if (IsDigit(spec[i])) {
        width = ReadInt(spec.substr(i));
        break;
      }
    }
    // Width 0 is what hides the column further down, so a number after '?' is not kept.
    if (hidden) width = 0;
    // Columns that exist are used again by position; a new one is added only where GetAt gives
    // none.
    CXTPReportColumn* c = columns->GetAt(position);
    if (c) {
      c->SetWidth(width);
      c->SetCaption(caption.c_str());
    } else {
      c = columns->Add(new CXTPReportColumn(position, caption.c_str(), width, TRUE));
    }
    if (group) columns->GetGroupsOrder()->Add(c);
    c->SetVisible(width > 0 ? TRUE : FALSE);
    // The two lowest bits hold left, center or right (0, 1, 2). They are cleared before the new
    // value goes in, since right (2) and center (1) would otherwise combine to 3; the other
    // alignment flags are kept.
    if (align >= 0) c->SetAlignment((c->GetAlignment() & ~3) | align);
    ++position;
  }
  while (columns->GetCount() > position) columns->Remove(columns->GetAt(columns->GetCount() - 1));
  // The count includes the leading column, if there is one.
  return position;
}

int GfxReportGetColumnWidth(CMyReportCtrl* report, int* firstColumn, CString& out) {
  out.Empty();
  if (!report) return 0;
  CXTPReportColumns* columns = report->GetColumns();
  // Column 0 is left out of the text. Widths of 50 and a hidden 60 behind it give "50;?60", the
  // form ReadWidthItem reads, where '?' keeps the width.
  for (int i = 1; i < columns->GetCount(); ++i) {
    CXTPReportColumn* c = columns->GetAt(i);
    if (i > 1) out += u';';
    out.AppendFormat(c->IsVisible() ? u"%d" : u"?%d", c->GetWidth());
  }
  if (firstColumn) *firstColumn = 1;
  // The count includes the column left out above, so the example gives 3. A null report gives 0
  // and leaves firstColumn unset.
  return columns->GetCount();
}

// ---- columns from the settings database ---------------------------------------------------
namespace {

// Line n (1 the first) of a text of LF-ended lines, without its CR/LF.
std::u16string LineOf(const std::u16string& text, int n) {
  if (n < 1) return std::u16string();
  size_t start = 0;
  for (int i = 1; i < n; ++i) {
    const size_t lf = text.find(u'\n', start);
    if (lf == std::u16string::npos) return std::u16string();
    start = lf + 1;
  }
  size_t end = text.find(u'\n', start);
  if (end == std::u16string::npos) end = text.size();
  std::u16string line = text.substr(start, end - start);
  while (!line.empty() && line.back() == u'\r') line.pop_back();
  return line;
}

}  // namespace

bool report::ReadLangColumnLists(sqlite3* db, int company, const TCHAR* menuCode, int language, int line,
                                 int* childCount, int* childColumnCount, LangColumnLists* out) {
  if (!out || !db || !menuCode || !*menuCode) return false;
  // The code is given, so the buffer is only read.
  std::u16string code(menuCode);
  // The texts received through these pointers belong to this function, which frees them below. All
  // start as null, so that what is not filled in can be told apart and freed without harm.
  TCHAR* titles[7] = {};  // kor, eng, jpn, chn, vtn, tai, my
  TCHAR* widths = nullptr;
  TCHAR* types = nullptr;
  TCHAR* constraintText = nullptr;
  int children = 0, childColumns = 0;
  const int menuIndex = GfxVexaGetChildTitlesAll(
      db, company, 0, 0, code.data(), nullptr, &children, &childColumns, nullptr, nullptr, nullptr, &widths, nullptr,
      nullptr, &types, nullptr, &constraintText, &titles[0], &titles[1], &titles[2], &titles[3], &titles[4],
      &titles[5], &titles[6]);
  // The language numbers do not follow the order of the array: 3 (Chinese) is slot 3, but 4
  // (Japanese) is slot 2. Unknown numbers take slot 1, English.
  const int slot = language == 2   ? 0
                   : language == 3 ? 3
                   : language == 4 ? 2
                   : language == 5 ? 4
                   : language == 6 ? 5
                   : language == 7 ? 6
                                   : 1;
  const std::u16string titleText = titles[slot] ? titles[slot] : u"";
  // Noted while the pointer is still valid, since the texts are copied here and then freed.
  const bool hasConstraints = constraintText != nullptr;
  const std::u16string constraintAll = hasConstraints ? constraintText : u"";
  const std::u16string widthText = widths ? widths : u"";
  const std::u16string typeText = types ? types : u"";
  for (TCHAR* p : titles) free(p);
  free(widths);
  free(types);
  free(constraintText);
  // Tested only after the frees, so that the way out without a row releases the texts too.
  if (!menuIndex) return false;

  *out = LangColumnLists();
  out->menuIndex = menuIndex;
  if (childCount) *childCount = children;
  if (childColumnCount) *childColumnCount = childColumns;
  const std::u16string captions = LineOf(titleText, line);
  // Still true: the entry exists, and its index and counts are already set, but the four lists
  // stay empty.
  if (captions.empty()) return true;
  std::u16string constraints = hasConstraints ? LineOf(constraintAll, line) : std::u16string();
  // An '@' anywhere in the line makes it a word reference: "A12 @ x;y" looks up "A12" with the
  // default "x;y". A line without one is used as it stands.
  const size_t at = constraints.find(u'@');
  if (at != std::u16string::npos) {
    // "key @ default": the constraints are that word's text in the language.
    std::u16string key = constraints.substr(0, at);
    while (!key.empty() && IsWhite(key.back())) key.pop_back();
    if (key.size() > 99) key.resize(99);
    const std::u16string fallback(SkipWhite(std::u16string_view(constraints).substr(at + 1)));
    TCHAR* word =
        GfxVexaGetTextByLangId(db, company, 3, key.c_str(), fallback.c_str(), nullptr, 0, language, TRUE, 0, nullptr);
    // The returned text is copied and then freed here; a null one gives empty constraints.
    constraints = word ? word : u"";
    free(word);
  }
  out->captions = captions;
  out->constraints = constraints;
  out->types = LineOf(typeText, line);
  out->widths = LineOf(widthText, line);
  return true;
}

int report::ColInitReportColumnsByLangId(CXTPReportControl* self, sqlite3* db, int company, LPCTSTR menuCode,
                                         int language, int line, int* childCount, int* childColumnCount,
                                         int defaultWidth, int leadingColumns, int build) {
  report::LangColumnLists lists;
  // The result is the menu index, not a number of columns: 0 says there is no row.
  if (!report::ReadLangColumnLists(db, company, menuCode, language, line, childCount, childColumnCount, &lists))
    return 0;
  // An entry without captions for the line leaves the control's columns as they are, even with
  // build set.
  if (lists.captions.empty()) return lists.menuIndex;
  // The modifiers have no column in the database, so null goes in, and ListCursor turns that into
  // empty items.
  ColInitReportColumns3(self, lists.captions.c_str(), lists.constraints.empty() ? nullptr : lists.constraints.c_str(),
                        lists.types.c_str(), nullptr, lists.widths.c_str(), defaultWidth, leadingColumns, build);
  return lists.menuIndex;
}

int report::ColResetColumnsByLangId(CXTPReportControl* self, sqlite3* db, int company, LPCTSTR menuCode, int line, int* childCount, int* childColumnCount, int language, int defaultWidth, int leadingColumns) {
  // The arguments change places on the way: language comes late in this function's list but right
  // after menuCode in the call. Several are plain ints, so the compiler would not notice a mix-up.
  return ColInitReportColumnsByLangId(self, db, company, menuCode, language, line, childCount, childColumnCount, defaultWidth,
                                   leadingColumns, 0);
}

// ---- edit commands ------------------------------------------------------------------------
int report::EditCommand(CXTPReportControl* self, UINT id, BOOL allowCut, BOOL allowPaste) {
  // 1 means that the id is one of the three edit commands, not that something happened: a cut with
  // allowCut off changes nothing and still gives 1.
  switch (id) {
    case ID_EDIT_CUT:
      if (allowCut) self->Cut();
      return 1;
    case ID_EDIT_COPY:
      self->Copy();
      return 1;
    case ID_EDIT_PASTE:
      if (allowPaste) self->Paste();
      return 1;
    default: return 0;
  }
}

BOOL report::IsEditCommandEnabled(CXTPReportControl* self, UINT id, BOOL allowCut, BOOL allowPaste) {
  // Covers the same three ids as EditCommand and should stay in step with it. Where the caller's
  // flag is off, the control is not asked.
  switch (id) {
    case ID_EDIT_CUT: return allowCut && self->CanCut();
    case ID_EDIT_COPY: return self->CanCopy();
    case ID_EDIT_PASTE: return allowPaste && self->CanPaste();
    default: return FALSE;
  }
}

