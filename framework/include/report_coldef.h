#pragma once
// The column-definition text of the report control, read without a window:
// one text such as ":?;No:25;데이터:250;정보:500" gives the columns of a list.
// Items are separated by a separator character (';' or ','); each item is a
// caption, optionally followed by ':' and its options:
//
//   [$|?][#][@][g|t][type letter][*][- _ > <][width]   or   modifiers/field/size
//
// '$' fixed width, '?' hidden, '#' read-only, '@' password, 'g' group-by,
// 't' tree column; type letters C/c D/d (combo button, 'C' and 'D' outside
// the cell), r (spin), K/X/k/x (default width at most 30), P/p (password),
// U/Z/u/z with an optional hex digit and B/b/F/N/Q/f/n/q (accepted, no
// effect); '*' a strict constraint list; '-' or '_' centred, '>' right, '<'
// left; the width a decimal number (1 to 39 characters are read; a text that
// is no number reads 0, which hides the column). With '/' (else ':') in the
// options, the part after the second one is the size part that gives
// alignment and width ("Date:d/recv_date/90").
//
// Constraint lists (the choices of a combo column): "number:text" items
// separated by ';'.
#include <string>
#include <string_view>
#include <vector>

#include "brennic_api.h"
#include "platform/base/types.h"

namespace report {

struct ColumnSpec {
  int width = 80;
  bool autoSize = true;   // off with '$'
  bool hidden = false;    // '?' (a width of 0 or less hides the column too)
  bool readOnly = false;  // '#'
  bool password = false;  // '@', 'P', 'p'
  bool groupBy = false;   // 'g'
  bool tree = false;      // 't'
  bool combo = false;     // 'C', 'c', 'D', 'd'
  bool comboOutside = false;  // 'C', 'D': the button outside the cell whatever the caller's default
  bool spin = false;      // 'r'
  bool strict = false;    // '*'
  int align = 0;          // 0 none or left, 1 centre, 2 right
};

// Reads one column entry (null: defaults only).
BRENNIC_API ColumnSpec ParseColumnSpec(const TCHAR* spec, const TCHAR* end, int defaultWidth);

struct ColumnItem {
  std::u16string caption;
  std::u16string spec;
  bool hasSpec = false;
};
// Splits a column-definition text into its items as the one-text builder
// reads them: an empty item between two separators is an item, the text after
// the last separator only when its caption is not blank.
BRENNIC_API std::vector<ColumnItem> SplitColumnDefinition(const TCHAR* text, TCHAR separator);

struct Constraint {
  int value = 0;
  std::u16string text;
};
// Reads a constraint list; returns the number of ';' items walked (skipped
// ones included). Items whose number part does not start with a digit are
// skipped; an item without ':' gives an empty text.
BRENNIC_API int ParseConstraintList(const TCHAR* list, std::vector<Constraint>* out);

// Trims TAB, CR, LF and blanks at both ends.
BRENNIC_API std::u16string TrimWhite(std::u16string_view text);

}  // namespace report
