// Separated texts into arrays, maps and tables, and the lookups over such
// lists. Items are read through views over the caller's text (bounded by its
// measured length) and copied into bounded texts of their own before they are
// stored, so no work limit can be overrun.
#include "str_split_lists.h"
#include "text_common.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "platform/base/tchar.h"
#include "str_search.h"

namespace {

using View = std::u16string_view;
using brennic_text::IsBlank;
constexpr size_t kNone = View::npos;

constexpr size_t kNumberItemMax = 127;
constexpr size_t kNameItemMax = 199;
constexpr size_t kNameNumberMax = 999;
constexpr size_t kPtrItemMax = 499;
constexpr size_t kBriefMax = 99;
constexpr size_t kIdTextMax = 99;
constexpr size_t kFileNameMax = 259;
constexpr size_t kRowMax = 49999;
constexpr size_t kCellMax = 4999;

template <class C>
std::basic_string_view<C> TrimLeftV(std::basic_string_view<C> v) {
  size_t b = 0;
  while (b < v.size() && IsBlank(v[b])) ++b;
  return v.substr(b);
}
template <class C>
std::basic_string_view<C> TrimRightV(std::basic_string_view<C> v) {
  size_t e = v.size();
  while (e > 0 && IsBlank(v[e - 1])) --e;
  return v.substr(0, e);
}
template <class C>
std::basic_string_view<C> TrimV(std::basic_string_view<C> v) {
  return TrimRightV(TrimLeftV(v));
}

View Cut(View v, size_t max) { return v.size() > max ? v.substr(0, max) : v; }

// An item as most functions take it: from its first non-blank, trimmed at its
// end, cut at the work limit.
View Item(View raw, size_t max) { return TrimRightV(Cut(TrimV(raw), max)); }

View Whole(const TCHAR* text) { return text ? View(text, tcslen(text)) : View(); }

// A malloc copy (the containers own their texts); null when out of memory.
template <class C>
C* Dup(std::basic_string_view<C> v) {
  C* p = static_cast<C*>(std::malloc((v.size() + 1) * sizeof(C)));
  if (!p) return nullptr;
  if (!v.empty()) std::memcpy(p, v.data(), v.size() * sizeof(C));
  p[v.size()] = 0;
  return p;
}

// Calls f(piece, isLast) for every piece between separators; the piece behind
// the last separator only when it is not empty.
template <class F>
void ForEachPiece(View text, TCHAR sep, F f) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(sep, pos);
    if (end == kNone) end = text.size();
    if (!f(text.substr(pos, end - pos), end == text.size())) return;
    pos = end + 1;
  }
}

// The same with a set of separators.
template <class F>
void ForEachPieceOneOf(View text, View seps, F f) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find_first_of(seps, pos);
    if (end == kNone) end = text.size();
    if (!f(text.substr(pos, end - pos))) return;
    pos = end + 1;
  }
}

template <class Map>
bool InsertKey(Map* map, View key, typename Map::mapped_type value) {
  std::u16string probe(key);
  if (map->find(probe.data()) != map->end()) return false;
  TCHAR* copy = Dup(key);
  if (!copy) return false;
  map->emplace(copy, value);
  return true;
}

std::u16string ToNumberText(View item) { return std::u16string(Cut(item, kNumberItemMax)); }

// ---- name-and-number lists

template <class Map>
int TextAndNumberList(const TCHAR* text, Map* map, TCHAR numberSep, TCHAR itemSep, BOOL keep, size_t max) {
  int count = 0;
  ForEachPiece(Whole(text), itemSep, [&](View raw, bool) {
    const View item = Item(raw, max);
    if (item.empty()) return true;
    View key = item;
    int number = 0;
    const size_t sep = item.find(numberSep);
    if (sep != kNone) {
      number = ttoi(std::u16string(Cut(item.substr(sep + 1), kNumberItemMax)).c_str());
      if (!keep || number < 1) key = TrimRightV(item.substr(0, sep));
    }
    InsertKey(map, key, number);
    ++count;
    return true;
  });
  return count;
}

// ---- positions

template <class Map, class MakeValue>
int PosIndexList(const TCHAR* text, Map* map, TCHAR sep, TCHAR comment, MakeValue make) {
  int count = 0;
  ForEachPiece(Whole(text), sep, [&](View raw, bool) {
    const View item = Item(raw, kNameItemMax);
    if (item.empty() || (comment && item[0] == comment)) return true;
    std::u16string probe(item);
    if (map->find(probe.data()) == map->end()) {
      TCHAR* key = Dup(item);
      if (key) {
        auto value = make(count);
        if (value) {
          map->emplace(key, value);
        } else {
          std::free(key);
        }
      }
    }
    ++count;
    return true;
  });
  return count;
}

// ---- path components

template <class C>
bool IsParentPart(std::basic_string_view<C> v) {
  constexpr C a[] = {'.', '.', 0}, b[] = {'\\', '.', '.', 0}, c[] = {'\\', '.', '.', '\\', 0};
  return v == a || v == b || v == c;
}
template <class C>
bool IsSelfPart(std::basic_string_view<C> v, bool lastToo) {
  constexpr C a[] = {'.', 0}, b[] = {'\\', '.', 0}, c[] = {'\\', '.', '\\', 0};
  return v == a || v == b || (lastToo && v == c);
}

template <class C>
int SplitPath(C* path, C sep, std::vector<C*>* parts, BOOL copy, bool eightBit) {
  if (!path || !parts) return 0;
  const size_t len = brennic_text::Len(path);
  size_t pushed = 0;
  size_t pos = 0;
  while (pos < len) {
    size_t end = pos;
    while (end < len && path[end] != sep) ++end;
    const std::basic_string_view<C> part(path + pos, end - pos);
    const bool lastPart = end >= len;
    if (!copy && end < len) path[end] = 0;
    pos = end + 1;
    if (part.empty() || IsSelfPart(part, eightBit && lastPart)) continue;
    if (IsParentPart(part)) {
      if (pushed == 0) break;
      if (copy) std::free(parts->back());
      parts->pop_back();
      --pushed;
      continue;
    }
    C* item = copy ? Dup(part) : path + (part.data() - path);
    if (!item) break;
    parts->push_back(item);
    ++pushed;
  }
  return static_cast<int>(parts->size());
}

// ---- file names

bool StartsNoCase(View text, View prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (totlower(text[i]) != totlower(prefix[i])) return false;
  }
  return true;
}

bool PatternMatches(View pattern, const std::u16string& title, View ext) {
  const size_t star = pattern.find(u'*');
  const size_t dot = pattern.rfind(u'.');
  View name = pattern;
  if (star != kNone && dot != kNone && star < dot) {
    name = pattern.substr(0, star);
  } else if (dot != kNone) {
    name = pattern.substr(0, dot);
  }
  if (!name.empty()) {
    const std::u16string n(name);
    if (StrComparePathNoCase(title.c_str(), n.c_str(), static_cast<int>(n.size())) != 0) return false;
  }
  if (dot == kNone) return true;
  View extPart = pattern.substr(dot + 1);
  const size_t lastStar = extPart.rfind(u'*');
  if (lastStar != kNone) extPart = extPart.substr(0, lastStar);
  return extPart.empty() || StartsNoCase(ext, extPart);
}

int FileNameDetected(std::vector<TCHAR*>* patterns, const TCHAR* fileName) {
  const View name = Cut(Whole(fileName), kFileNameMax);
  const size_t dot = name.rfind(u'.');
  const std::u16string title(dot == kNone ? name : name.substr(0, dot));
  const std::u16string ext(dot == kNone ? View() : name.substr(dot + 1));
  return StrIsFileNameDetected2(patterns, title.c_str(), ext.c_str());
}

// Base of a path for StrIsLinkedFileTypes: before its last '.', "\.\" as "\".
std::u16string LinkBase(View path) {
  const size_t dot = path.rfind(u'.');
  const View in = dot == kNone ? View() : path.substr(0, dot);
  std::u16string base;
  base.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    base.push_back(in[i]);
    if (in[i] == u'\\' && in.substr(i, 3) == u"\\.\\") i += 2;  // "\.\" -> "\"
  }
  return base;
}

bool EqualNoCase(View a, View b) { return a.size() == b.size() && StartsNoCase(a, b); }

// ---- two parts

bool IsQuote(TCHAR c) { return c == u'"' || c == u'\''; }

}  // namespace

// ---------------------------------------------------------------- arrays

int StrSplitText2StringArray(const TCHAR* text, CStringArray* array, TCHAR separator, BOOL trim,
                             BOOL keepEmptyLast) {
  if (!text || !*text || !array) return 0;
  try {
    const View all = Whole(text);
    int count = 0;
    size_t pos = 0;
    for (;;) {
      size_t end = all.find(separator, pos);
      const bool last = end == kNone;
      if (last) end = all.size();
      CString item(all.substr(pos, end - pos));
      if (trim) item.Trim();
      if (!last || !item.IsEmpty() || keepEmptyLast) {
        array->Add(item);
        ++count;
      }
      if (last) break;
      pos = end + 1;
    }
    return count;
  } catch (...) {
    return 0;
  }
}

int StrSplitText2StringPtr(const TCHAR* text, CString* items, TCHAR separator, int count) {
  if (!text || !items || count < 1) return 0;
  int stored = 0;
  try {
    ForEachPiece(Whole(text), separator, [&](View raw, bool) {
      items[stored] = CString(Item(raw, kPtrItemMax));
      return ++stored < count;
    });
  } catch (...) {
  }
  return stored;
}

namespace {
template <class Array, class Read>
int NumberArray(const TCHAR* text, Array* array, TCHAR separator, Read read) {
  if (!text || !array) return 0;
  int count = 0;
  try {
    ForEachPiece(Whole(text), separator, [&](View raw, bool last) {
      const View item = TrimV(raw);
      if (last && item.empty()) return false;
      array->Add(read(ToNumberText(item).c_str()));
      ++count;
      return true;
    });
  } catch (...) {
  }
  return count;
}
}  // namespace

int StrSplitText2DWordArray(const TCHAR* text, CDWordArray* array, TCHAR separator) {
  return NumberArray(text, array, separator, [](const TCHAR* s) { return static_cast<DWORD>(ttol(s)); });
}

int StrSplitText2UIntArray(const TCHAR* text, CUIntArray* array, TCHAR separator) {
  return NumberArray(text, array, separator, [](const TCHAR* s) { return static_cast<UINT>(ttoi(s)); });
}

int StrSplitTextToStringArrays(TCHAR* path, TCHAR separator, std::vector<TCHAR*>* parts, BOOL copy) {
  try {
    return SplitPath(path, separator, parts, copy, false);
  } catch (...) {
    return parts ? static_cast<int>(parts->size()) : 0;
  }
}

int StrSplitTextToStringArraysA(char* path, char separator, std::vector<char*>* parts, BOOL copy) {
  try {
    return SplitPath(path, separator, parts, copy, true);
  } catch (...) {
    return parts ? static_cast<int>(parts->size()) : 0;
  }
}

int StrSplitTextToCStringWithFormat(CString* out, const TCHAR* text, const TCHAR* separators, const TCHAR* format,
                                    const TCHAR* remove, const TCHAR* joiner) {
  if (!out || !text || !separators || !*separators) return 0;
  int count = 0;
  try {
    ForEachPieceOneOf(Whole(text), Whole(separators), [&](View raw) {
      const View item = Item(raw, kPtrItemMax);
      if (item.empty()) return true;
      CString piece;
      if (count > 0 && joiner && *joiner) piece = joiner;
      const std::u16string itemText(item);
      CString formatted;
      if (format) {
        formatted.Format(format, itemText.c_str());
      } else {
        formatted = itemText.c_str();
      }
      piece += formatted;
      if (piece.GetLength() > static_cast<int>(kPtrItemMax)) piece.Truncate(static_cast<int>(kPtrItemMax));
      if (remove && *remove) piece.Replace(remove, nullptr);
      if (!piece.IsEmpty() && out->Find(piece.GetString()) < 0) {
        *out += piece;
        ++count;
      }
      return true;
    });
  } catch (...) {
  }
  return count;
}

// ---------------------------------------------------------------- maps

int StrSplitText2IntMap(const TCHAR* text, std::map<int, int>* map, TCHAR separator, int value) {
  if (!text || !map) return 0;
  int count = 0;
  try {
    ForEachPiece(Whole(text), separator, [&](View raw, bool last) {
      const View item = TrimV(raw);
      if (last && item.empty()) return false;
      map->emplace(ttoi(ToNumberText(item).c_str()), value);  // keeps a present key
      ++count;
      return true;
    });
  } catch (...) {
  }
  return count;
}

int StrSplitTextAndNumberList(const TCHAR* text, std::map<TCHAR*, int, cmp_str>* map, TCHAR numberSeparator,
                              TCHAR itemSeparator, TCHAR unused, BOOL keep) {
  (void)unused;
  if (!map) return 0;
  StrFreeStrIntMapList(map);
  if (!text) return 0;
  try {
    return TextAndNumberList(text, map, numberSeparator, itemSeparator, keep, kNameNumberMax);
  } catch (...) {
    return 0;
  }
}

int StrSplitTextAndNumberList2(const TCHAR* text, std::map<TCHAR*, int, cmp_str_nocase>* map,
                               TCHAR numberSeparator, TCHAR itemSeparator, TCHAR unused, BOOL keep) {
  (void)unused;
  if (!map) return 0;
  StrFreeStrIntMap2List(map);
  if (!text) return 0;
  try {
    return TextAndNumberList(text, map, numberSeparator, itemSeparator, keep, kNameItemMax);
  } catch (...) {
    return 0;
  }
}

int StrSplitTextAndPosIndexList(const TCHAR* text, std::map<TCHAR*, int, cmp_str>* map, TCHAR separator,
                                TCHAR comment, BOOL withIndex) {
  if (!map) return 0;
  StrFreeStrIntMapList(map);
  if (!text) return 0;
  try {
    int count = 0;
    ForEachPiece(Whole(text), separator, [&](View raw, bool) {
      const View item = Item(raw, kNameItemMax);
      if (item.empty() || (comment && item[0] == comment)) return true;
      InsertKey(map, item, withIndex ? count : 0);
      ++count;
      return true;
    });
    return count;
  } catch (...) {
    return 0;
  }
}

int StrSplitCpuMemUsageTextAndPosIndexList(const TCHAR* text, std::map<TCHAR*, cpu_mem_usage_s*, cmp_str>* map,
                                           TCHAR separator, TCHAR comment, BOOL withIndex) {
  if (!map) return 0;
  GfxCpuRamUsageMapClear(map);
  if (!text) return 0;
  try {
    return PosIndexList(text, map, separator, comment, [withIndex](int pos) {
      cpu_mem_usage_s* rec = new (std::nothrow) cpu_mem_usage_s();
      if (rec && withIndex) rec->pos_index = rec->list_index = pos;
      return rec;
    });
  } catch (...) {
    return 0;
  }
}

int StrSplitIdTextList(const TCHAR* text, std::map<DWORD, TCHAR*>* map, TCHAR idSeparator, TCHAR itemSeparator,
                       const TCHAR* prefix) {
  if (!map) return 0;
  StrClearStringList(map);
  if (!text) return 0;
  int number = 0;
  try {
    const View pre = Whole(prefix);
    ForEachPiece(Whole(text), itemSeparator, [&](View raw, bool) {
      ++number;
      const View item = Cut(raw, kNameItemMax);
      DWORD id = static_cast<DWORD>(number);
      View body = item;
      const size_t sep = idSeparator ? item.find(idSeparator) : kNone;
      if (sep != kNone) {
        id = static_cast<DWORD>(ttoi(std::u16string(Cut(item.substr(0, sep), kNumberItemMax)).c_str()));
        body = item.substr(sep + 1);
      }
      body = TrimLeftV(body);
      if (body.empty() || map->count(id)) return true;
      std::u16string value(pre);
      value += body;
      const View stored = TrimRightV(Cut(View(value), kIdTextMax));
      if (TCHAR* copy = Dup(stored)) map->emplace(id, copy);
      return true;
    });
  } catch (...) {
  }
  return number;
}

int StrSplitTextToCellRefs(const TCHAR* text, std::map<TCHAR*, cell_ref_s*, cmp_str>* map, TCHAR separator,
                           BOOL clear) {
  if (!map) return 0;
  if (clear) StrFreeCellRefsMap(map);
  if (!text) return 0;
  int added = 0;
  try {
    ForEachPiece(Whole(text), separator, [&](View raw, bool) {
      const View item = Item(raw, kNameItemMax);
      if (item.empty()) return true;
      std::u16string probe(item);
      if (map->find(probe.data()) != map->end()) return true;
      cell_ref_s* rec = new (std::nothrow) cell_ref_s();
      TCHAR* key = rec ? Dup(item) : nullptr;
      if (!key) {
        delete rec;
        return false;
      }
      rec->index = added;
      rec->number = added + 1;
      std::fill(std::begin(rec->refs), std::end(rec->refs), -1);
      map->emplace(key, rec);
      ++added;
      return true;
    });
  } catch (...) {
  }
  return added;
}

// ---------------------------------------------------------------- two parts

int StrSplitText2_(const TCHAR* text, CString* first, CString* second, const TCHAR* separators, BOOL stripQuotes,
                   CString* rest) {
  if (first) first->Empty();
  if (second) second->Empty();
  if (rest) rest->Empty();
  if (!first || !second || !separators || !text) return 0;
  try {
    const View all = Whole(text);
    const View seps = Whole(separators);
    int count = 0;
    size_t pos = 0;
    for (;;) {
      while (pos < all.size() && IsBlank(all[pos])) ++pos;
      if (pos >= all.size()) break;
      const size_t start = pos;
      View token;
      size_t next;  // behind the token's end character
      if (IsQuote(all[pos])) {
        const size_t close = all.find(all[pos], pos + 1);
        const size_t bodyEnd = close == kNone ? all.size() : close;
        token = stripQuotes ? all.substr(pos + 1, bodyEnd - pos - 1) : all.substr(pos, bodyEnd - pos);
        next = close == kNone ? all.size() : close + 1;
      } else {
        size_t end = all.find_first_of(seps, pos);
        if (end == kNone) end = all.size();
        token = all.substr(pos, end - pos);
        next = end + 1;
      }
      if (count == 0) {
        *first = CString(token);
        count = 1;
      } else if (!seps.empty() && all[start] == seps[0]) {
        // a separator standing alone between the parts
      } else if (count == 1) {
        *second = CString(token);
        count = 2;
      } else {
        if (rest) {
          const size_t from = (stripQuotes && IsQuote(all[start])) ? start + 1 : start;
          *rest = CString(all.substr(from));
        }
        break;
      }
      pos = next;
    }
    return count;
  } catch (...) {
    return 0;
  }
}

// ---------------------------------------------------------------- lookups

int StrFindNameIndexFromString(const TCHAR* list, const TCHAR* name, TCHAR itemSeparator, TCHAR indexSeparator) {
  if (!list || !*list || !name || !*name) return -1;
  if (!itemSeparator) itemSeparator = u';';
  if (!indexSeparator) indexSeparator = u':';
  const View wanted = Whole(name);
  int found = -1;
  int number = 0;
  try {
    ForEachPiece(Whole(list), itemSeparator, [&](View raw, bool) {
      const View item = Item(raw, kNameItemMax);
      if (item.empty()) return true;
      ++number;
      int index = number;
      View itemName = item;
      const size_t sep = item.find(indexSeparator);
      if (sep != kNone) {
        index = ttoi(std::u16string(Cut(item.substr(0, sep), kNumberItemMax)).c_str());
        itemName = TrimLeftV(item.substr(sep + 1));
      }
      if (EqualNoCase(itemName, wanted)) {
        found = index;
        return false;
      }
      return true;
    });
  } catch (...) {
  }
  return found;
}

int StrFindFullNameByBriefWord(const TCHAR* text, std::vector<TCHAR*>* entries, TCHAR* fullName, TCHAR* kind) {
  if (!text || !entries || !fullName) return -1;
  const View all = Whole(text);
  for (size_t i = 0; i < entries->size(); ++i) {
    const View entry = Whole((*entries)[i]);
    const size_t semi = entry.find(u';');
    if (semi == kNone) continue;
    const View brief = TrimRightV(Cut(entry.substr(0, semi), kBriefMax));
    if (brief.empty() || all.find(brief) == kNone) continue;
    View full = TrimLeftV(entry.substr(semi + 1));
    const bool company = !full.empty() && full[0] == u'$';
    if (company) full.remove_prefix(1);
    full = Cut(full, kBriefMax);
    std::copy(full.begin(), full.end(), fullName);
    fullName[full.size()] = 0;
    if (kind) tcscpy(kind, company ? u"기업" : u"개인");
    return static_cast<int>(i);
  }
  return -1;
}

int StrIsFileNameDetected2(std::vector<TCHAR*>* patterns, const TCHAR* title, const TCHAR* ext) {
  if (!patterns) return 0;
  try {
    const std::u16string t(Cut(Whole(title), kFileNameMax));
    const View e = Cut(Whole(ext), kFileNameMax);
    for (const TCHAR* p : *patterns) {
      if (p && PatternMatches(Cut(Whole(p), kFileNameMax), t, e)) return 1;
    }
  } catch (...) {
  }
  return 0;
}

int StrIsFileNameDetected(std::vector<TCHAR*>* patterns, const TCHAR* fileName) {
  try {
    return FileNameDetected(patterns, fileName);
  } catch (...) {
    return 0;
  }
}

int StrIsFilePathDetected(std::vector<TCHAR*>* patterns, const TCHAR* filePath) {
  try {
    return FileNameDetected(patterns, filePath);
  } catch (...) {
    return 0;
  }
}

int StrIsLinkedFileTypes(const TCHAR* first, const TCHAR* second, const TCHAR* extensions) {
  if (!first || !second) return 0;
  try {
    const View a = Cut(Whole(first), kFileNameMax), b = Cut(Whole(second), kFileNameMax);
    const std::u16string baseA = LinkBase(a), baseB = LinkBase(b);
    if (baseA.size() != baseB.size()) return 0;
    const size_t dotA = a.rfind(u'.'), dotB = b.rfind(u'.');
    if (dotA == kNone && dotB == kNone) return EqualNoCase(a, b) ? 1 : 0;
    if (extensions) {
      const std::u16string ext(dotA == kNone ? View() : a.substr(dotA));
      if (!tcsistr(extensions, ext.c_str())) return 0;
    }
    return EqualNoCase(baseA, baseB) ? 1 : 0;
  } catch (...) {
    return 0;
  }
}

// ---------------------------------------------------------------- table

int StrParseCsvTextByRowAndColumns(const TCHAR* text, std::vector<std::vector<TCHAR*>*>* rows,
                                   std::map<TCHAR*, int, cmp_str>* keys, TCHAR rowSeparator,
                                   TCHAR columnSeparator, int keyStartRow, int keyColumn) {
  if (!text || !*text || !rows || !rowSeparator || !columnSeparator) return 0;
  const TCHAR* p = text;
  int count = 0;
  try {
    while (*p) {
      const TCHAR* end = p;
      while (*end && *end != rowSeparator) ++end;
      View row(p, static_cast<size_t>(end - p));
      p = *end ? end + 1 : end;
      row = Cut(row, kRowMax);
      if (!row.empty() && row.back() == u'\r') row.remove_suffix(1);
      ++count;
      auto owned = std::make_unique<std::vector<TCHAR*>>();
      std::vector<TCHAR*>* cells = owned.get();
      rows->push_back(cells);
      owned.release();
      int column = 0;
      size_t pos = 0;
      while (!row.empty()) {
        size_t cut = row.find(columnSeparator, pos);
        const bool last = cut == kNone;
        if (last) cut = row.size();
        const View cell = TrimV(Cut(row.substr(pos, cut - pos), kCellMax));
        TCHAR* copy = Dup(cell);
        if (copy) {
          try {
            cells->push_back(copy);
          } catch (...) {
            std::free(copy);
            throw;
          }
          if (keys && column == keyColumn && count > keyStartRow && !cell.empty()) InsertKey(keys, cell, keyColumn);
        }
        ++column;
        if (last) break;
        pos = cut + 1;
      }
    }
  } catch (...) {
  }
  return count;
}
