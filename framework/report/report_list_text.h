#pragma once
// Text helpers of the column set-up that the report control, the track control
// and the framework's grids share (private to the framework): blanks, leading
// numbers, list walking, width items and the caption-and-entry walk.
#include <string>
#include <string_view>

#include "platform/base/types.h"
#include "report_coldef.h"

struct sqlite3;

namespace report {

// The column lists of child window `line` (1 the first) of a plug-in menu
// entry in the language, read by its menu code through
// GfxVexaGetChildTitlesAll (settings_words.h): the captions are that line of
// the language's child titles; the constraints that line of col_constraints,
// or, for a line "key @ default", that word's text in the language
// (GfxVexaGetTextByLangId, group 3, adding a missing word with the default);
// types and widths that line of col_types and child_cols. False when the
// entry has no row; the lists are empty when it has no titles for that line.
struct LangColumnLists {
  int menuIndex = 0;
  std::u16string captions, constraints, types, widths;
};
bool ReadLangColumnLists(sqlite3* db, int company, const TCHAR* menuCode, int language, int line, int* childCount,
                         int* childColumnCount, LangColumnLists* out);

inline bool IsWhite(TCHAR c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
inline bool IsDigit(TCHAR c) { return c >= u'0' && c <= u'9'; }

inline std::u16string_view SkipWhite(std::u16string_view s) {
  size_t i = 0;
  while (i < s.size() && IsWhite(s[i])) ++i;
  return s.substr(i);
}

// Leading decimal digits (none gives 0), at most 1000000.
inline int ReadInt(std::u16string_view s) {
  long long v = 0;
  for (TCHAR c : s) {
    if (!IsDigit(c)) break;
    v = v * 10 + (c - u'0');
    if (v > 1000000) v = 1000000;
  }
  return static_cast<int>(v);
}

// Walks a list item by item, each cut to `limit` characters; an exhausted
// list gives empty items, and the text after the last separator is an item
// only when it is not empty.
class ListCursor {
 public:
  ListCursor(LPCTSTR text, TCHAR sep, size_t limit) : text_(text ? text : u""), sep_(sep), limit_(limit) {}
  bool AtEnd() const { return pos_ >= text_.size() && done_; }
  // The next item; `had` tells whether there was one.
  std::u16string Next(bool* had = nullptr) {
    if (done_) {
      if (had) *had = false;
      return std::u16string();
    }
    const size_t at = text_.find(sep_, pos_);
    std::u16string_view item;
    if (at == std::u16string_view::npos) {
      item = text_.substr(pos_);
      done_ = true;
      pos_ = text_.size();
      if (item.empty()) {
        if (had) *had = false;
        return std::u16string();
      }
    } else {
      item = text_.substr(pos_, at - pos_);
      pos_ = at + 1;
    }
    if (had) *had = true;
    if (item.size() > limit_) item = item.substr(0, limit_);
    return std::u16string(item);
  }
  bool Done() const { return done_; }

 private:
  std::u16string_view text_;
  TCHAR sep_;
  size_t limit_;
  size_t pos_ = 0;
  bool done_ = false;
};

// A trimmed width item of the five lists: '?' hides the column (the width
// after it, the default when there is none), digits are the width, an empty
// item the default.
inline void ReadWidthItem(const std::u16string& item, int defaultWidth, int* width, bool* visible) {
  *width = defaultWidth;
  *visible = true;
  if (item.empty()) return;
  if (item[0] == u'?') {
    *visible = false;
    const std::u16string rest = TrimWhite(std::u16string_view(item).substr(1));
    *width = rest.empty() ? defaultWidth : ReadInt(rest);
  } else {
    *width = ReadInt(item);
  }
}

// Walks the captions (cut to 39 characters) with their column entries of the
// spec list, both split at `separator`: add(caption, spec, specEnd) is called
// a column and gives where its entry ended; the next entry starts after this
// one's separator, none after the list's end.
template <class Add>
void ForEachCaptionAndSpec(LPCTSTR captions, LPCTSTR specs, TCHAR separator, Add&& add) {
  const TCHAR* spec = specs && *specs ? specs : nullptr;
  const std::u16string_view all(captions);
  size_t start = 0;
  for (;;) {
    const size_t at = all.find(separator, start);
    const bool last = at == std::u16string_view::npos;
    std::u16string_view caption = all.substr(start, last ? std::u16string_view::npos : at - start);
    if (last && caption.empty()) break;
    if (caption.size() > 39) caption = caption.substr(0, 39);  // the format's caption limit
    const TCHAR* specEnd = nullptr;
    if (spec) {
      specEnd = spec;
      while (*specEnd && *specEnd != separator) ++specEnd;
    }
    const std::u16string captionText(caption);
    const TCHAR* next = add(captionText.c_str(), spec, spec && *specEnd ? specEnd : nullptr);
    spec = (spec && *specEnd && next && *next) ? next : nullptr;
    if (last) break;
    start = at + 1;
  }
}

// One column of the five lists: the caption (leading blanks passed over), its
// constraint, type and modifier items, the width item read as above.
struct ListColumnItem {
  std::u16string caption, constraint, type, modifier;
  int width = 0;
  bool visible = true;
  bool blankCaption = false;  // the caption is blank
};

// Walks the five lists a caption at a time (captions and widths, types and
// modifiers split at ';', constraints at tabs; captions cut to 3047
// characters, the other items to itemLimit): column(item) is called a caption.
template <class Column>
void ForEachListColumn(LPCTSTR captions, LPCTSTR constraints, LPCTSTR types, LPCTSTR modifiers, LPCTSTR widths,
                       int defaultWidth, size_t itemLimit, Column&& column) {
  ListCursor cap(captions, u';', 3047);
  ListCursor con(constraints, u'\t', itemLimit);
  ListCursor typ(types, u';', itemLimit);
  ListCursor mod(modifiers, u';', itemLimit);
  ListCursor wid(widths, u';', itemLimit);
  for (;;) {
    bool had = false;
    const std::u16string captionItem = cap.Next(&had);
    if (!had) break;
    ListColumnItem item;
    item.caption = std::u16string(SkipWhite(captionItem));
    item.constraint = con.Next();
    item.type = typ.Next();
    item.modifier = mod.Next();
    ReadWidthItem(TrimWhite(wid.Next()), defaultWidth, &item.width, &item.visible);
    item.blankCaption = TrimWhite(item.caption).empty();
    column(static_cast<const ListColumnItem&>(item));
  }
}

}  // namespace report
