// The lawsuit workbook model of the court-document view (no windows).
#include "court_book.h"

#include <cstdlib>

#include "platform/base/tchar.h"
#include "report_excel.h"
#include "str_parts.h"

namespace siltra::court {
namespace {

// Keeps the four maps of the lawsuit workbook and converts between their stored texts and the
// lines, rows and questions of the view. Map keys and values are heap copies that LawsuitBook
// frees, so changes go through its methods, which duplicate the new text before releasing the old.
// A stored value becomes a list line and is split into pieces again from that line. Edited rows
// are joined back into one text per case or category, and UpdateExact compares it with the stored
// text to tell whether anything changed. Typed lawsuits enter through ParseNewLawsuit.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

std::u16string Trim(std::u16string_view s) {
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  return std::u16string(s.substr(b, e - b));
}

std::u16string TrimRight(std::u16string_view s) {
  size_t e = s.size();
  while (e > 0 && IsBlank(s[e - 1])) --e;
  return std::u16string(s.substr(0, e));
}

// A cell text as the save gathers it: no-break spaces made spaces, trimmed.
std::u16string CellClean(std::u16string s) {
  // The replacement comes first because Trim does not count a no-break space as blank and would
  // leave it at the ends of the text.
  for (char16_t& c : s)
    if (c == u'\u00A0') c = u' ';
  return Trim(s);
}

// Exact lookup by key text.
StrMap::const_iterator FindKey(const StrMap& map, const std::u16string& key) {
  // The map's key type is a non-const pointer, hence the cast; the lookup does not store the
  // pointer, so a temporary string will do as key.
  return map.find(const_cast<TCHAR*>(key.c_str()));
}

// Replaces the value of `key` when it differs exactly (letter case counts);
// a missing key is added only with `addMissing` and a non-empty value.
bool UpdateExact(StrMap& map, const std::u16string& key, const std::u16string& value, bool addMissing) {
  if (key.empty()) return false;
  auto it = map.find(const_cast<TCHAR*>(key.c_str()));
  if (it == map.end()) {
    if (!addMissing || value.empty()) return false;
    // The map keeps both pointers, so both copies must exist before the insert; if either fails,
    // the other is freed (free accepts null) and the map stays as it was.
    TCHAR* k = tcsdup(key.c_str());
    TCHAR* v = tcsdup(value.c_str());
    if (!k || !v) {
      std::free(k);
      std::free(v);
      return false;
    }
    map.emplace(k, v);
    return true;
  }
  // A null stored value counts as empty, so an empty new text is no change to it. The whole text
  // is compared, so a difference in spacing alone is a change.
  const std::u16string stored = it->second ? it->second : u"";
  if (stored == value) return false;
  // Copied before the old value is freed: when memory runs out, the entry keeps its old text
  // instead of a dangling pointer.
  TCHAR* v = tcsdup(value.c_str());
  if (!v) return false;
  std::free(it->second);
  it->second = v;
  return true;
}

// Replaces each "%s" from left to right. Inserted text is not scanned again, so a title that
// itself contains "%s" appears as typed; placeholders beyond the last argument stay in the text.
std::u16string Fill(std::u16string format, std::initializer_list<std::u16string> args) {
  std::u16string out;
  auto arg = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's' && arg != args.end()) {
      out += *arg++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace

// The maps hold raw pointers and would not free the texts themselves, so they are released here;
// this is also why the class cannot be copied.
LawsuitBook::~LawsuitBook() { Clear(); }

void LawsuitBook::Clear() {
  for (StrMap* m : {&lawsuits, &keywords, &plaintiffs, &defendants}) StrFreeStrStrMapList(m);
}

std::vector<std::u16string> LawsuitBook::LawsuitLines(std::u16string* lastKey) const {
  std::vector<std::u16string> lines;
  if (lastKey) lastKey->clear();
  for (const auto& [key, value] : lawsuits) {
    // An empty value passes this test and is still listed, since its first character is the
    // terminator and not the mark. `lastKey` follows listed lines only and stays empty when all
    // lawsuits are completed.
    if (!key || !value || value[0] == kCompletedMark) continue;
    lines.push_back(LawsuitLine(key, value));
    if (lastKey) *lastKey = key;
  }
  return lines;
}

bool LawsuitBook::HasLawsuit(const std::u16string& caseNo) const {
  return !caseNo.empty() && FindKey(lawsuits, caseNo) != lawsuits.end();
}

std::u16string LawsuitBook::LawsuitValue(const std::u16string& caseNo) const {
  auto it = FindKey(lawsuits, caseNo);
  // A missing case and a null value both come back empty; HasLawsuit tells whether the key exists.
  return it != lawsuits.end() && it->second ? std::u16string(it->second) : std::u16string();
}

void LawsuitBook::PutLawsuit(const std::u16string& caseNo, const std::u16string& value) {
  if (caseNo.empty()) return;
  // The copy is made before the map is touched, so a failed allocation leaves the stored value in
  // place. The same copy then serves either the replacement or the new entry.
  TCHAR* v = tcsdup(value.c_str());
  if (!v) return;
  auto it = lawsuits.find(const_cast<TCHAR*>(caseNo.c_str()));
  if (it != lawsuits.end()) {
    std::free(it->second);
    it->second = v;
    return;
  }
  if (TCHAR* k = tcsdup(caseNo.c_str())) {
    lawsuits.emplace(k, v);
  } else {
    std::free(v);
  }
}

bool LawsuitBook::Complete(const std::u16string& caseNo) {
  if (!HasLawsuit(caseNo)) return false;
  std::u16string value = LawsuitValue(caseNo);
  // Completing a case twice adds no second mark: "T : A; B" becomes "*T : A; B" and then stays so.
  // LawsuitLines leaves the case out from then on.
  if (value.empty() || value[0] != kCompletedMark) value.insert(value.begin(), kCompletedMark);
  PutLawsuit(caseNo, value);
  return true;
}

bool LawsuitBook::UpdateParties(const std::u16string& caseNo, const std::u16string& plaintiffText,
                                const std::u16string& defendantText) {
  if (caseNo.empty()) return false;
  const bool known = HasLawsuit(caseNo);
  // Both updates run before the results are combined; joined directly in one || expression, a
  // changed plaintiff text would skip the defendant update.
  const bool p = UpdateExact(plaintiffs, caseNo, plaintiffText, known);
  const bool d = UpdateExact(defendants, caseNo, defendantText, known);
  return p || d;
}

bool LawsuitBook::UpdateKeywords(const std::vector<std::u16string>& texts) {
  bool changed = false;
  // Texts are matched to categories by index, and the shorter of the two lists ends the loop. The
  // update stands left of || so that it runs even after an earlier change.
  for (size_t i = 0; i < kCategories.size() && i < texts.size(); ++i)
    changed = UpdateExact(keywords, kCategories[i], texts[i], false) || changed;
  return changed;
}

int LawsuitBook::Write(const std::u16string& path, bool writeLawsuits, bool writeKeywords) {
  return GfxExportLawDocDataFromExcel(path.c_str(), &lawsuits, &keywords, &plaintiffs, &defendants, kLawsuitSheet,
                                      writeLawsuits ? 1 : 0, kKeywordSheet, writeKeywords ? 1 : 0);
}

std::u16string LawsuitLine(const std::u16string& key, const std::u16string& value) {
  std::u16string line = key + u" / " + value;
  // Cuts at the last bar, which hides the folder: key "17" with value "T : A; B @ P | F" gives "17
  // / T : A; B @ P ", the blank before the bar included.
  if (size_t bar = line.rfind(u'|'); bar != std::u16string::npos) line.resize(bar);
  return line;
}

LawsuitParts SplitLawsuitLine(const std::u16string& line) {
  LawsuitParts p;
  if (line.empty()) return p;
  // Any one piece can be as long as the whole line, so each buffer has room for the line and its
  // terminator.
  std::vector<TCHAR> a(line.size() + 1), b(line.size() + 1), c(line.size() + 1), d(line.size() + 1), e(line.size() + 1);
  const int n = StrSplitText4(line.c_str(), a.data(), u'/', b.data(), u':', c.data(), u';', d.data(), u'@', e.data());
  if (n == 0) return p;
  p.caseNo = a.data();
  p.title = b.data();
  p.plaintiff = c.data();
  p.defendant = d.data();
  p.period = e.data();
  // A line without the period ("case / title : plaintiff; defendant", as a
  // lawsuit added in the view shows) keeps its last parts: the piece whose
  // closing separator is missing runs to the end of the line.
  const size_t slash = line.find(u'/');
  // Without a slash, npos + 1 wraps to 0 and the search begins at the start of the line.
  const size_t colon = line.find(u':', slash + 1);
  // A separator counts only behind the one before it, so npos is passed along. For "7 / T : A; B"
  // the colon and semicolon are found but no '@', and the defendant becomes " B", its blank kept.
  const size_t semi = colon == std::u16string::npos ? colon : line.find(u';', colon + 1);
  const size_t at = semi == std::u16string::npos ? semi : line.find(u'@', semi + 1);
  if (colon == std::u16string::npos) {
    p.title = line.substr(slash + 1);
  } else if (semi == std::u16string::npos) {
    p.plaintiff = line.substr(colon + 1);
  } else if (at == std::u16string::npos) {
    p.defendant = line.substr(semi + 1);
  }
  return p;
}

std::u16string CaseNoOfLine(const std::u16string& line) { return Trim(line.substr(0, line.find(u'/'))); }

std::vector<PartyRow> PartyRowsOf(const StrMap& map, const std::u16string& caseNo) {
  std::vector<PartyRow> rows;
  if (caseNo.empty()) return rows;
  for (const auto& [key, value] : map) {
    // Walks the whole map instead of using find, since letter case is ignored here; if several
    // keys match, the rows of all of them are collected in map order.
    if (!key || !value || tcsicmp(key, caseNo.c_str()) != 0) continue;
    const std::u16string text = value;
    size_t start = 0;
    // The <= admits one last empty piece at the end of the text, which the empty check drops;
    // after that `start` lies past the end and the loop stops.
    while (start <= text.size()) {
      size_t end = text.find(u';', start);
      if (end == std::u16string::npos) end = text.size();
      const std::u16string piece = Trim(std::u16string_view(text).substr(start, end - start));
      start = end + 1;
      if (piece.empty()) continue;
      std::vector<TCHAR> name(piece.size() + 1), number(piece.size() + 1), address(piece.size() + 1);
      StrSplitText3(piece.c_str(), name.data(), number.data(), address.data(), u':', u'/', 0);
      rows.push_back({name.data(), number.data(), address.data()});
    }
  }
  return rows;
}

std::u16string PartyText(const std::vector<PartyRow>& rows) {
  std::u16string text;
  for (const PartyRow& r : rows) {
    const std::u16string name = CellClean(r.name);
    // A row without a name is dropped with its number and address. The separator depends on the
    // text so far, so skipped rows leave no stray one: A/1/X, a nameless row and B give "A:1/X;
    // B:/".
    if (name.empty()) continue;
    if (!text.empty()) text += u"; ";
    text += name + u":" + CellClean(r.number) + u"/" + CellClean(r.address);
  }
  return text;
}

std::u16string KeywordText(const std::vector<KeywordRow>& rows, const std::u16string& category) {
  std::u16string text;
  for (const KeywordRow& r : rows) {
    // The row's category is trimmed but must otherwise equal the category exactly, letter case
    // included.
    if (Trim(r.category) != category) continue;
    const std::u16string t = Trim(r.text);
    if (t.empty()) continue;
    if (!text.empty()) text += u";";
    text += t;
  }
  return text;
}

std::vector<std::u16string> KeywordTexts(const std::vector<KeywordRow>& rows) {
  std::vector<std::u16string> texts;
  // A category without rows still adds an empty text, which keeps the index of each text equal to
  // that of its category; UpdateKeywords relies on this.
  for (const char16_t* category : kCategories) texts.push_back(KeywordText(rows, category));
  return texts;
}

NewLawsuit ParseNewLawsuit(const std::u16string& text) {
  NewLawsuit n;
  const size_t slash = text.find(u'/');
  n.caseNo = Trim(std::u16string_view(text).substr(0, slash));
  if (slash != std::u16string::npos) {
    // A second slash ends the value: "5 / T : A; B / x" stores "T : A; B" under "5".
    const size_t second = text.find(u'/', slash + 1);
    n.value = Trim(std::u16string_view(text).substr(
        slash + 1, second == std::u16string::npos ? std::u16string::npos : second - slash - 1));
  }
  // The prompt's prefilled example begins with this word as its case number, so input left
  // unedited is rejected just like an empty number.
  n.ok = !n.caseNo.empty() && tcsicmp(n.caseNo.c_str(), u"소송번호") != 0;
  std::u16string_view shown = n.value;
  // Only the shown pieces lose the period; `value` keeps it for storing. Cutting it before the
  // parties are split keeps it out of the defendant.
  if (size_t at = shown.rfind(u'@'); at != std::u16string_view::npos) shown = shown.substr(0, at);
  const size_t colon = shown.find(u':');
  n.title = TrimRight(shown.substr(0, colon));
  if (colon != std::u16string_view::npos) {
    const std::u16string_view parties = shown.substr(colon + 1);
    const size_t semi = parties.find(u';');
    n.plaintiff = Trim(parties.substr(0, semi));
    if (semi != std::u16string_view::npos) n.defendant = Trim(parties.substr(semi + 1));
  }
  return n;
}

// Separators are written even around empty pieces, and there is no period; SplitLawsuitLine has
// its own handling for lines of this shape.
std::u16string NewLawsuitLine(const NewLawsuit& n) {
  return n.caseNo + u" / " + n.title + u" : " + n.plaintiff + u"; " + n.defendant;
}

std::u16string NewLawsuitQuestion(const NewLawsuit& n) {
  return Fill(u"소송번호 정보를 입력할까요?\n-----\n소송번호 : %s\n제목 : %s\n원고 : %s\n피고 : %s\n\n변경할까요?",
              {n.caseNo, n.title, n.plaintiff, n.defendant});
}

std::u16string ReplaceLawsuitQuestion(const NewLawsuit& n) {
  return Fill(
      u"소송번호 중복됩니다.\n아래의 정보로 변경할까요?\n-----\n소송번호 : %s\n제목 : %s\n원고 : %s\n피고 : "
      u"%s\n-----\n\n정보를 변경할까요?",
      {n.caseNo, n.title, n.plaintiff, n.defendant});
}

std::u16string CompleteQuestion(const std::u16string& caseNo) {
  return Fill(
      u"%s 소송을 완료처리 할까요?\n완료처리 하면, 엑셀에 완료로 저장되며, 목록에만 표시되지 않습니다.\n\n소송을 "
      u"완료처리 할까요?",
      {caseNo});
}

// With no change at all the text is still a question, one that offers to save the lawsuit part
// anyway.
std::u16string SaveQuestion(bool partyChanged, bool keywordChanged) {
  if (partyChanged && keywordChanged) return u"소송정보 + 키워드 정보를 모두 저장할까요?";
  if (partyChanged) return u"소송정보를 저장할까요?";
  if (keywordChanged) return u" 키워드 정보를 저장할까요?";
  return u"변경된 것이 없습니다.\n소송 정보 부분만이라도 저장할까요?";
}

}  // namespace siltra::court
