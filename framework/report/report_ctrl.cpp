// CMyReportCtrl: modified tracking, columns from the column-definition text
// and from the five column lists, width lists, edit commands.
#include <algorithm>
#include <string>

#include "my_report_ctrl.h"
#include "platform/kits/report/report_popups.h"
#include "report_coldef.h"
#include "report_list_text.h"
#include "report_shared_ops.h"

using report::IsDigit;
using report::IsWhite;
using report::SkipWhite;

namespace {

// Items of a list cut at `sep`; the text after the last separator is an item
// when it is not empty.
[[maybe_unused]] std::vector<std::u16string_view> SplitList(LPCTSTR text, TCHAR sep, size_t limit) {
  std::vector<std::u16string_view> out;
  if (!text) return out;
  std::u16string_view all(text);
  size_t start = 0;
  while (start <= all.size()) {
    size_t at = all.find(sep, start);
    if (at == std::u16string_view::npos) {
      if (start < all.size()) out.push_back(all.substr(start, std::min(limit, all.size() - start)));
      break;
    }
    out.push_back(all.substr(start, std::min(limit, at - start)));
    start = at + 1;
  }
  return out;
}

// A constraints item that gives none: blank, or exactly "(null)".
bool IsNoConstraints(LPCTSTR text) {
  // The "(null)" test uses the untrimmed text, so the same word with a blank around it counts as
  // real constraints.
  if (!text) return true;
  const std::u16string trimmed = report::TrimWhite(text);
  return trimmed.empty() || std::u16string_view(text) == u"(null)";
}


// The two leading columns of the builders.
void AddLeadingColumns(CXTPReportColumns* columns, int count, BOOL firstReadOnly) {
  // The builders pass a count already limited to 0, 1 or 2. A count of 1 gives just the narrow
  // first column, and the caller decides whether that one can be edited.
  if (count >= 1) {
    auto* c = columns->Add(new CXTPReportColumn(0, u"", 8, FALSE));
    c->SetEditable(!firstReadOnly);
  }
  // Item 1 of the records stays readable by index although its column is hidden and has no width.
  if (count >= 2) {
    auto* c = columns->Add(new CXTPReportColumn(1, u"", 0, FALSE));
    c->SetVisible(FALSE);
  }
}

}  // namespace

CMyReportCtrl::CMyReportCtrl() {
  // -1 marks a level without a colour of its own, so GetItemMetrics keeps the normal background.
  for (auto& c : m_groupRowColors) c = static_cast<COLORREF>(-1);
}

// The window is destroyed here, while the members of this class still exist and its own overrides
// still apply. The popup pointer is cleared before that, so nothing called during the destruction
// can meet a freed popup.
CMyReportCtrl::~CMyReportCtrl() {
  delete m_pColorPopup;
  m_pColorPopup = nullptr;
  DestroyWindow();
}

// Created at the first call and kept until the destructor deletes it, so callers must not delete
// the pointer they get.
CXTPColorPopup* CMyReportCtrl::GetColorPopup() {
  if (!m_pColorPopup) m_pColorPopup = new CXTPColorPopup;
  return m_pColorPopup;
}

// Replaces all four levels at once. Pass 0xFFFFFFFF for a level that is to keep the normal
// background.
void CMyReportCtrl::SetGroupRowColor(DWORD level0, DWORD level1, DWORD level2, DWORD level3) {
  m_groupRowColors[0] = level0;
  m_groupRowColors[1] = level1;
  m_groupRowColors[2] = level2;
  m_groupRowColors[3] = level3;
}

// The base class must fill the metrics first, as the group colour only overwrites the background
// afterwards. Group levels deeper than 3 have no entry in the array and keep what the base class
// chose.
void CMyReportCtrl::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* args, XTP_REPORTRECORDITEM_METRICS* metrics) {
  CXTPReportControl::GetItemMetrics(args, metrics);
  if (!args || !args->pRow || !args->pRow->IsGroupRow()) return;
  const int level = args->pRow->GetGroupLevel();
  if (level >= 0 && level <= 3 && m_groupRowColors[level] != static_cast<COLORREF>(-1))
    metrics->clrBackground = m_groupRowColors[level];
}

// Works through the row that shows the record; a record with no row in the present list gives 0
// and the focus does not move. The last argument is ignored.
int CMyReportCtrl::SetFocusedRowByRecord(CXTPReportRecord* record, int control, int) {
  if (!record) return 0;
  CXTPReportRow* row = GetRows()->Find(record);
  if (!row) return 0;
  return SetFocusedRow(row, control);
}

// Looks through the rows, not the records, so the result depends on what the list holds at the
// moment. The search includes startRow itself; to find the next match, pass the index after the
// last hit. A negative start counts as 0.
CXTPReportRecord* CMyReportCtrl::FindRecordByNum(int startRow, int column, int value) {
  CXTPReportRows* rows = GetRows();
  for (int i = std::max(0, startRow); i < rows->GetCount(); ++i) {
    // The cast gives null for rows without a record and for records of other classes, and both are
    // passed over.
    auto* record = dynamic_cast<CMyReportRecordBase*>(rows->GetAt(i)->GetRecord());
    if (record && record->GetNumberValue(column) == static_cast<double>(value)) return record;
  }
  return nullptr;
}

// Hides the chosen bar and leaves it enabled, so it is usable when it is shown again. A bar value
// of 0 is horizontal, 1 is vertical and any other value means both.
void report::ResetScrollBar(CXTPReportControl* self, int bar) {
  const UINT which = bar == 0 ? SB_HORZ : (bar == 1 ? SB_VERT : SB_BOTH);
  self->ShowScrollBar(which, FALSE);
  self->EnableScrollBar(which, TRUE);
}

void report::SetColumnVisibleWithRange(CXTPReportControl* self, int first, int last, int excluded, int visible,
                                       int width) {
  CXTPReportColumns* columns = self->GetColumns();
  // These are positions in the column list, not item indexes. Both ends are limited to the
  // existing columns, and an excluded value of -1 leaves no column out.
  for (int i = std::max(0, first); i <= last && i < columns->GetCount(); ++i) {
    if (i == excluded) continue;
    CXTPReportColumn* c = columns->GetAt(i);
    // A negative width keeps each column's own width; 0 is applied like any other value.
    if (width >= 0) c->SetWidth(width);
    c->SetVisible(visible ? TRUE : FALSE);
  }
}

void CMyReportCtrl::SetPlusMinusColumn(int column, int blockSize, int plusMinus, int expanded) {
  CXTPReportColumn* c = GetColumns()->GetAt(column);
  if (!c) return;
  c->SetPlusMinus(plusMinus);
  c->SetNextVisualBlock(blockSize);
  // Values other than 0 and 1, such as -1, leave the expanded state as it is.
  if (expanded == 0 || expanded == 1) c->SetExpanded(expanded);
}

// Takes the end as an index, where SetPlusMinusColumn takes a block size: column 3 with endColumn
// 7 gives a block of 4. The last argument is also reversed, so collapsed 1 sets expanded to 0.
void CMyReportCtrl::SetPlusMinusColumnWithIndex(int column, int endColumn, int plusMinus, int collapsed) {
  CXTPReportColumn* c = GetColumns()->GetAt(column);
  if (!c) return;
  c->SetPlusMinus(plusMinus);
  c->SetNextVisualBlock(endColumn - column);
  if (collapsed == 0 || collapsed == 1) c->SetExpanded(!collapsed);
}

namespace report {
// ---- modified tracking (shared by the report and the track control) ----------------------------------------------------------------
int IsModified(CXTPReportRecord* record, BYTE* newRow) {
  if (!record) return 0;
  // The change flags live as bits in the record's bookmark value, and the functions below all read
  // or write that same number. Other code must not use the bookmark of these records for something
  // else.
  const LONG f = record->m_vtBookmark.lVal;
  if (newRow) *newRow = (f & MY_REPORT_FLAG_NEWROW) ? 1 : 0;
  return (f & MY_REPORT_FLAG_MODIFIED_MASK) ? 1 : 0;
}
int IsAdded(CXTPReportRecord* record) {
  // Both bits are required, unlike the checks below that test one bit each; a record with ADDED
  // alone is not reported as added.
  const LONG want = MY_REPORT_FLAG_ADDED | MY_REPORT_FLAG_NEWROW;
  return record && (record->m_vtBookmark.lVal & want) == want ? 1 : 0;
}
int IsUpdated(CXTPReportRecord* record) {
  return record && (record->m_vtBookmark.lVal & MY_REPORT_FLAG_UPDATED) ? 1 : 0;
}
int IsDeleted(CXTPReportRecord* record) {
  return record && (record->m_vtBookmark.lVal & MY_REPORT_FLAG_DELETED) ? 1 : 0;
}
int IsRedundant(CXTPReportRecord* record) {
  return record && (record->m_vtBookmark.lVal & MY_REPORT_FLAG_REDUNDANT) ? 1 : 0;
}
int IsInvalid(CXTPReportRecord* record) {
  return record && (record->m_vtBookmark.lVal & MY_REPORT_FLAG_INVALID) ? 1 : 0;
}

int SetModified(CXTPReportControl* control, CXTPReportRecord* record, BYTE modified, BYTE redraw) {
  if (!record) return 0;
  TCHAR marker[2] = {0, 0};
  int changed = 0;
  // The rules for combining old flags and the new state lie in _GetReportDirtyFlag. The marker
  // text and the changed value it fills in are not used here, so this call alone does not update a
  // marker cell.
  const int flags = _GetReportDirtyFlag(record->m_vtBookmark.lVal, modified, -1, &changed, marker);
  // Equal flags end the call before the redraw, so 1 means that the stored flags really changed.
  // The control is used only for the redraw.
  if (flags == record->m_vtBookmark.lVal) return 0;
  record->m_vtBookmark.lVal = flags;
  if (redraw) control->RedrawControl();
  return 1;
}

// updated and added have three states: 1 sets the bit, 0 clears it, and any other value leaves it.
// A markerColumn below 0 means that there is no marker cell.
int SetRecordModified(CXTPReportControl* control, CXTPReportRow* row, CXTPReportRecord* record, int updated, int added,
                                     int markerColumn, BYTE* lastRow) {
  if (!record) return 0;
  CXTPReportRecordItem* marker = markerColumn >= 0 ? record->GetItem(markerColumn) : nullptr;
  // A reference, so the changes below go straight into the record.
  LONG& flags = record->m_vtBookmark.lVal;
  const bool hasUpdated = (flags & MY_REPORT_FLAG_UPDATED) != 0;
  const bool hasAdded = (flags & MY_REPORT_FLAG_ADDED) != 0;
  const bool flagged = (flags & MY_REPORT_FLAG_FLAGGED) != 0;
  const bool changes = (updated == 1 && !hasUpdated) || (updated == 0 && hasUpdated) || (added == 1 && !hasAdded) ||
                       (added == 0 && hasAdded);
  // FLAGGED can let a call through that changes neither bit: added 1 on an unflagged record that
  // is already ADDED still rewrites the marker, redraws and returns 1.
  if (!changes && !(flagged && added == 0) && !(!flagged && added == 1)) return 0;
  if (updated == 1) flags |= MY_REPORT_FLAG_UPDATED;
  if (updated == 0) flags &= ~MY_REPORT_FLAG_UPDATED;
  if (added == 1) flags |= MY_REPORT_FLAG_ADDED;
  if (added == 0) flags &= ~MY_REPORT_FLAG_ADDED;
  if (marker) {
    // Every updated value except 0 writes the star, so -1, which leaves the bit alone, writes it
    // as well.
    const TCHAR* text = updated != 0 ? u"*" : u"";
    // The value exists only on text cells, while the caption is set on any kind of cell.
    if (auto* t = dynamic_cast<CXTPReportRecordItemText*>(marker)) t->SetValue(text);
    marker->SetCaption(text);
  }
  // Only ever set to 1 and never cleared, so the caller has to start it at 0.
  if (row && lastRow && !row->GetNextRow()) *lastRow = 1;
  control->RedrawControl();
  return 1;
}

// Counts over the rows now in the list and returns the number of modified ones. Every output
// pointer may be null. The check, flag and sum results cover modified rows only.
int GetModifiedCount(CXTPReportControl* control, int* added, int* updated, int* deleted, int checkColumn, int* checked,
                                    int* flagged, int sumColumn, double* sum, double divisor, BOOL sum64) {
  int nAdded = 0, nUpdated = 0, nDeleted = 0, nChecked = 0, nFlagged = 0, nModified = 0;
  double total = 0;
  CXTPReportRows* rows = control->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRecord* record = rows->GetAt(i)->GetRecord();
    if (!record) continue;
    const LONG f = record->m_vtBookmark.lVal;
    if (!(f & MY_REPORT_FLAG_MODIFIED_MASK)) continue;
    if (checkColumn >= 0) {
      CXTPReportRecordItem* item = record->GetItem(checkColumn);
      if (item && item->IsChecked()) ++nChecked;
    }
    // An added record is not counted again as updated or deleted: with both ADDED and UPDATED set
    // it raises only the added count. A record that is updated and deleted, but not added, raises
    // both of the others.
    if (f & MY_REPORT_FLAG_ADDED) {
      ++nAdded;
    } else {
      if (f & MY_REPORT_FLAG_UPDATED) ++nUpdated;
      if (f & MY_REPORT_FLAG_DELETED) ++nDeleted;
    }
    if (f & MY_REPORT_FLAG_FLAGGED) ++nFlagged;
    ++nModified;
    if (sumColumn >= 0 && sum) {
      CXTPReportRecordItem* item = record->GetItem(sumColumn);
      double value = 0;
      // The caller must know the cell type of the column. A cell that does not match the chosen
      // branch, or a missing one, adds 0 and raises no error.
      if (sum64) {
        if (auto* u = dynamic_cast<CMyReportRecordItemUInt64*>(item)) value = static_cast<double>(u->GetValue());
      } else if (auto* n = dynamic_cast<CXTPReportRecordItemNumber*>(item)) {
        value = n->GetValue();
      }
      // Divides each value before it is added, for example 1536 by 1024 to add 1.5. A divisor of 0
      // or less means no division.
      if (divisor > 0) value /= divisor;
      total += value;
    }
  }
  // Written even when sumColumn is negative; the caller then gets 0.
  if (sum) *sum = total;
  if (added) *added = nAdded;
  if (updated) *updated = nUpdated;
  if (deleted) *deleted = nDeleted;
  if (checked) *checked = nChecked;
  if (flagged) *flagged = nFlagged;
  return nModified;
}

// Counts rows whose text in the column, trimmed at both ends, has at least minLength characters. A
// minLength of 0 therefore counts blank text cells too. Cells that are not text cells are never
// counted.
int GetValidRowsCount(CXTPReportControl* control, int column, BYTE minLength) {
  if (column < 0) return 0;
  int count = 0;
  CXTPReportRows* rows = control->GetRows();
  for (int i = 0; i < rows->GetCount(); ++i) {
    CXTPReportRecord* record = rows->GetAt(i)->GetRecord();
    auto* item = record ? dynamic_cast<CXTPReportRecordItemText*>(record->GetItem(column)) : nullptr;
    if (!item) continue;
    CString text = item->GetValue();
    text.Trim();
    if (text.GetLength() >= minLength) ++count;
  }
  return count;
}

}  // namespace report

// Sorts the selected rows into counts. A row with a nonzero value counts in withValue and, if
// modified, in modifiedWithValue too; a modified row with 0 counts in modifiedWithoutValue; an
// unmodified row with 0 counts nowhere. The return value is always 0, so the results come only
// through the pointers, which get zeros when report is null.
int GfxCheckModifiedOfReport(CMyReportCtrl* report, int column, int* withValue, int* modifiedWithValue,
                             int* modifiedWithoutValue) {
  int a = 0, b = 0, c = 0;
  if (report) {
    CXTPReportSelectedRows* sel = report->GetSelectedRows();
    for (int i = 0; i < sel->GetCount(); ++i) {
      auto* record = dynamic_cast<CMyReportRecordBase*>(sel->GetAt(i)->GetRecord());
      if (!record) continue;
      const DWORD value = record->GetDWordValue(column);
      const int modified = record->IsModified();
      if (value) {
        ++a;
        if (modified) ++b;
      } else if (modified) {
        ++c;
      }
    }
  }
  if (withValue) *withValue = a;
  if (modifiedWithValue) *modifiedWithValue = b;
  if (modifiedWithoutValue) *modifiedWithoutValue = c;
  return 0;
}

// ---- the column-definition text -------------------------------------------------------
const TCHAR* report::ColAddNewColumn(CXTPReportControl* self, int itemIndex, LPCTSTR caption, LPCTSTR spec, LPCTSTR specEnd, int defaultWidth, int insideDefault, int hiddenIndex) {
  // A null spec is fine and yields a plain column of the default width. With specEnd null, the
  // specification runs to the end of its string.
  const report::ColumnSpec s = report::ParseColumnSpec(spec, specEnd, defaultWidth);
  auto* column = new CXTPReportColumn(itemIndex, caption ? caption : u"", s.width, s.autoSize ? TRUE : FALSE,
                                      XTP_REPORT_NOICON, TRUE, TRUE);
  self->GetColumns()->Add(column);
  // The bits are added to the column's present alignment, and left (0) changes nothing. DT_VCENTER
  // works only together with DT_SINGLELINE, so they are set as a pair.
  if (s.align == 1) column->SetAlignment(column->GetAlignment() | DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  if (s.align == 2) column->SetAlignment(column->GetAlignment() | DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
  if (s.password) options->m_dwEditStyle |= ES_PASSWORD;
  if (s.combo) {
    // The type letters 'C' and 'D' put the button outside whatever insideDefault says.
    options->AddComboButton(s.comboOutside ? FALSE : (insideDefault ? TRUE : FALSE));
    options->m_bConstraintEdit = s.strict ? TRUE : FALSE;
  }
  if (s.spin) options->AddSpinButton(insideDefault ? TRUE : FALSE);
  if (s.groupBy) self->GetColumns()->GetGroupsOrder()->Add(column);
  column->SetTreeColumn(s.tree ? TRUE : FALSE);
  // hiddenIndex is an item index and includes the leading columns: with two of them, the first
  // column of the text is 2.
  if (s.hidden || itemIndex == hiddenIndex || s.width <= 0) column->SetVisible(FALSE);
  column->SetEditable(s.readOnly ? FALSE : TRUE);
  if (!spec) return nullptr;
  // Steps over the separator, so specEnd must point at one. ColInitReportColumns passes this
  // result back to ForEachCaptionAndSpec; without an end, the result is the closing NUL.
  if (specEnd) return specEnd + 1;
  const TCHAR* p = spec;
  while (*p) ++p;
  return p;
}

int report::ColInitReportColumns2(CXTPReportControl* self, LPCTSTR text, int defaultWidth, TCHAR separator, int insideDefault, int hiddenIndex, int leadingColumns) {
  self->GetColumns()->Clear();
  // A negative count means one leading column here but none in ColInitReportColumns, so the two
  // builders are not interchangeable for callers that pass -1.
  const int leading = leadingColumns > 2 ? 2 : (leadingColumns < 0 ? 1 : leadingColumns);
  AddLeadingColumns(self->GetColumns(), leading, TRUE);
  int index = leading;
  // The item index goes on after the leading columns and also counts items with a blank caption,
  // so a column keeps its number when the caption next to it is empty.
  for (const report::ColumnItem& item : report::SplitColumnDefinition(text, separator)) {
    ColAddNewColumn(self, index++, item.caption.c_str(), item.hasSpec ? item.spec.c_str() : nullptr, nullptr, defaultWidth,
                 insideDefault, hiddenIndex);
  }
  // The count includes the leading columns.
  return self->GetColumns()->GetCount();
}

int report::ColInitReportColumns(CXTPReportControl* self, LPCTSTR captions, LPCTSTR specs, int defaultWidth, TCHAR separator, int insideDefault, int hiddenIndex, int leadingColumns) {
  self->GetColumns()->Clear();
  const int leading = leadingColumns > 2 ? 2 : (leadingColumns < 0 ? 0 : leadingColumns);
  AddLeadingColumns(self->GetColumns(), leading, FALSE);
  // The old columns are already gone at this point, so null captions leave just the leading
  // columns.
  if (!captions) return self->GetColumns()->GetCount();
  int index = leading;
  report::ForEachCaptionAndSpec(captions, specs, separator, [&](LPCTSTR caption, LPCTSTR spec, LPCTSTR specEnd) {
    return ColAddNewColumn(self, index++, caption, spec, specEnd, defaultWidth, insideDefault, hiddenIndex);
  });
  return self->GetColumns()->GetCount();
}

int report::ColResetColumnConstraints(CXTPReportControl* self, int column, LPCTSTR list, LPCTSTR firstText, int allowEdit) {
  // Find takes the item index, which stays with a column when the user moves it, while GetAt takes
  // the position.
  CXTPReportColumn* c = self->GetColumns()->Find(column);
  if (!c) return 0;
  c->GetEditOptions()->m_bAllowEdit = allowEdit ? TRUE : FALSE;
  return ColResetColumnConstraints(self, c, list, firstText);
}

int report::ColResetColumnConstraints(CXTPReportControl* self, CXTPReportColumn* column, LPCTSTR list, LPCTSTR firstText) {
  if (!column) return 0;
  CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
  // The old choices go first, so repeated calls do not pile up entries. A null list thus just
  // empties the choices, apart from firstText.
  options->GetConstraints()->RemoveAll();
  // The extra first choice has the value 0 and is not part of the returned count.
  if (firstText && *firstText) options->AddConstraint(firstText, 0);
  std::vector<report::Constraint> items;
  // This is the number of entries in the list, including those without a number, and so can be
  // higher than the number of choices added.
  const int count = report::ParseConstraintList(list, &items);
  for (const auto& c : items) options->AddConstraint(c.text.c_str(), static_cast<DWORD_PTR>(c.value));
  return count;
}

int GfxFillStringConstraints(std::map<DWORD, TCHAR*>* map, CXTPReportRecordItemEditOptions* options, int allowEdit,
                             int strict) {
  if (!map || !options) return 0;
  options->GetConstraints()->RemoveAll();
  int count = 0;
  // A std::map runs in rising key order, so the choices appear by key and not by text. A null text
  // becomes an empty caption and is still counted.
  for (const auto& [key, text] : *map) {
    options->AddConstraint(text ? text : u"", key);
    ++count;
  }
  options->m_bConstraintEdit = strict ? TRUE : FALSE;
  options->m_bAllowEdit = allowEdit ? TRUE : FALSE;
  return count;
}

// ---- the five column lists ------------------------------------------------------------
const TCHAR* report::ColAddNewColumn2(CXTPReportControl* self, int itemIndex, LPCTSTR caption, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, int width, int visible) {
  bool fixed = false, hidden = false, readOnly = false, password = false, wordBreak = false, group = false,
       tree = false, strict = false;
  int align = 0;
  if (modifiers) {
    // The modifiers are read in a fixed order, each stage once: '$' or '?', '#', '@', one of 'M',
    // 'g' and 't', '*', then the alignment sign. "?#>" gives hidden, read-only and right-aligned.
    // A sign in the wrong place is ignored together with all that follows it. The type letter and
    // the width come through their own arguments.
    std::u16string_view m = SkipWhite(modifiers);
    size_t i = 0;
    auto at = [&](size_t k) -> TCHAR { return k < m.size() ? m[k] : u'\0'; };
    if (at(i) == u'$') fixed = true, ++i;
    else if (at(i) == u'?') hidden = true, ++i;
    if (at(i) == u'#') readOnly = true, ++i;
    if (at(i) == u'@') password = true, ++i;
    if (at(i) == u'M' || at(i) == u'm') wordBreak = true, ++i;
    else if (at(i) == u'g') group = true, ++i;
    else if (at(i) == u't') tree = true, ++i;
    if (at(i) == u'*') strict = true, ++i;
    if (at(i) == u'-' || at(i) == u'_') align = DT_CENTER, ++i;
    else if (at(i) == u'>') align = DT_RIGHT, ++i;
    else if (at(i) == u'<') ++i;
  }
  bool combo = false, spin = false;
  // Moves past this column's type and is returned, so that a run of types can be read column by
  // column: from "cu8r" the first call takes "c", the next "u8" and the third "r". Null types
  // return null.
  const TCHAR* after = types;
  if (types) {
    const TCHAR* t = types;
    while (IsWhite(*t)) ++t;
    switch (*t) {
      case u'C': case u'c': case u'D': case u'd': combo = true; ++t; break;
      case u'r': spin = true; ++t; break;
      case u'P': case u'p': password = true; ++t; break;
      case u'U': case u'Z': case u'u': case u'z':
        ++t;
        // The letters a to f count as the digit too, so "ub" is one type and not a 'u' followed by
        // a 'b'. At the end of the text the NUL fails the test and t stays on it.
        if (IsDigit(*t) || (*t >= u'a' && *t <= u'f') || (*t >= u'A' && *t <= u'F')) ++t;
        break;
      case u'K': case u'X': case u'k': case u'x': case u'B': case u'b': case u'F': case u'N': case u'Q': case u'f':
      case u'n': case u'q': ++t; break;
      // An unknown character is not consumed, so the returned pointer still stands on it.
      default: break;
    }
    after = t;
  }
  auto* column = new CXTPReportColumn(itemIndex, caption ? caption : u"", width, fixed ? FALSE : TRUE);
  self->GetColumns()->Add(column);
  if (align || wordBreak) {
    int a = column->GetAlignment() | align;
    // Centred and right-aligned columns become single-line as well; word break alone adds none of
    // these bits.
    if (align) a |= DT_VCENTER | DT_SINGLELINE;
    if (wordBreak) a |= DT_WORDBREAK;
    column->SetAlignment(a);
  }
  CXTPReportRecordItemEditOptions* options = column->GetEditOptions();
  if (password) options->m_dwEditStyle |= ES_PASSWORD;
  if (combo) {
    // The button is always placed outside here, as there is no insideDefault argument.
    options->AddComboButton(FALSE);
    options->m_bConstraintEdit = strict ? TRUE : FALSE;
  }
  if (spin) options->AddSpinButton(FALSE);
  if (group) self->GetColumns()->GetGroupsOrder()->Add(column);
  column->SetTreeColumn(tree ? TRUE : FALSE);
  // Any one of the three is enough, so visible 1 does not show a column with width 0 or the '?'
  // modifier.
  if (hidden || width <= 0 || !visible) column->SetVisible(FALSE);
  column->SetEditable(readOnly ? FALSE : TRUE);
  // The empty first text means that no extra choice with the value 0 is put in front.
  if (!IsNoConstraints(constraints)) ColResetColumnConstraints(self, column, constraints, u"");
  return after;
}
